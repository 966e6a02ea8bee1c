#pragma once

// The rules of the folder chooser without its window: the folder it starts
// in, the folders chosen earlier (kept in the personal settings, section
// "Directories", keys "PrevDir0" to "PrevDir9", newest first) and the
// message for a drive that is not ready.

#include <QString>
#include <QStringList>

class TTavIniFile;

// At most this many earlier folders are kept.
constexpr int MaxVorigeMappen = 10;

// The folders chosen earlier, in stored form without trailing separator,
// newest first. Two names compare as the file system does (with regard to
// case).
class TVorigeMappen {
public:
    const QStringList& Mappen() const { return m_mappen; }
    void Wis() { m_mappen.clear(); }
    // Moves the folder to the top, or puts it there when it is new.
    void ZetBovenaan(const QString& map);
    // Empties the list and, with a settings object, reads the keys; every
    // usable folder is added in stored form.
    void Lees(TTavIniFile* ini);
    // Writes the first ten folders (at most) under "PrevDir0", "PrevDir1", ...
    void Schrijf(TTavIniFile* ini) const;

private:
    QStringList m_mappen;
};

// Moves (or inserts) a display text at the top of a shown list.
void ZetBovenaanInLijst(QStringList& lijst, const QString& tekst);

// The display form of an earlier folder in the history list.
QString HistorieTekst(const QString& map);

// A default that is not a usable folder is dropped.
QString BruikbareStandaard(const QString& standaard);
// The folder the chooser starts in: the folder when usable, else the
// default when there is one, else the current working directory.
QString StartMap(const QString& map, const QString& standaard);

// The message for a drive that is not ready: the own message when given,
// otherwise "Station <drive>: is niet gereed".
QString StationNietGereedMelding(const QString& station, const QString& eigenMelding);
// A drive (the root of a mounted file system) is ready when it can be
// entered and read.
bool StationGereed(const QString& station);
