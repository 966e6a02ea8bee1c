#pragma once

// What the data module keeps about the current login, its rights, the
// database information row and the documents being stored. The state lives
// in one object attached to the data module as a QObject child, so it is made
// on first use and ends with the module; a new login clears its login part.

#include "database/gebruikers.h"
#include "foundation/datums.h"

#include "foundation/idstringlist.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>

class TTavDataModule;

// The values of the database information row.
struct TDatabaseInfoRec {
    QString DbGUID;  // at most 40 characters
    int UpdateNummer = 0;
    bool UpdateOk = false;
    int MajorVersion = 0;
    int MinorVersion = 0;
    QString Informatie;
    bool IsBackUp = false;
    TDatumTijd DatumBackUp = 0;
    TDatumTijd DatumAanmaak = 0;
    TDatumTijd DatumMutatie = 0;
};

// An in-memory settings file: sections and keys compared without case,
// lines kept in their order. Its whole text is replaced and taken at once.
class TTavGeheugenIni {
public:
    void ZetRegels(const QStringList& regels) { m_regels = regels; }
    const QStringList& Regels() const { return m_regels; }
    bool ValueExists(const QString& sectie, const QString& sleutel) const;
    QString ReadString(const QString& sectie, const QString& sleutel, const QString& standaard) const;
    void WriteString(const QString& sectie, const QString& sleutel, const QString& waarde);

private:
    // Index of the key's line, or -1; sectieEinde gets the line after the
    // section's last entry (-1 when the section is missing).
    qsizetype ZoekSleutel(const QString& sectie, const QString& sleutel, qsizetype& sectieEinde) const;
    QStringList m_regels;
};

class TTavModuleStaat : public QObject {
public:
    explicit TTavModuleStaat(QObject* ouder) : QObject(ouder) {}

    // ---- login ----
    TTavGebruikerRec HuidigeGebruiker;
    QString SlaveGebruiker;
    QString SlaveWachtwoord;  // in memory only
    bool OnthoudGelezen = false;
    int OnthoudWachtwoordWaarde = -1;

    // ---- rights and document groups ----
    QString HuidigeOpslagtabel;
    QStringList Documentgroepen;
    bool DocumentgroepenGeladen = false;
    QString BeheerderVoorLogin = QString(QChar(1));
    bool IsBeheerderCache = false;
    bool NAWoperatorZonderBeheer = false;
    bool LijstOperator = false;
    bool AutoFilter = false;
    bool AutoFilterTabel = false;
    bool AutoFilterPerWachtwoord = false;
    bool AutoFilterPerWachtwoordAlert = false;

    // ---- database information row and database-held settings ----
    TDatabaseInfoRec DatabaseInfo;
    TTavGeheugenIni DatabaseInstellingen;

    // ---- documents ----
    bool ConversieModus = false;

    // ---- schema upgrade ----
    // True while the schema upgrade runs: no error row is recorded in the
    // database meanwhile.
    bool FoutMeldingBezig = false;

    // ---- offices and users ----
    TIDstringlist Kantorenlijst;  // one line per office, its ID as the item id
    int AantalKantoren = 0;       // offices loaded; 0 while not loaded
    int EersteJaarCache = 0;

    // ---- personal client lists ----
    bool KlantenlijstBijgewerkt = false;  // rebuilt in this run
    bool KlantenlijstBezig = false;       // a rebuild is running
    int HuidigJaarCache = -1;             // -1 until first asked

    // ---- claims ----
    // The rows this session claimed (table and ID) with the user who holds
    // each; a normal end of the program releases those still held.
    QHash<QPair<QString, qint64>, qint64> Claims;

    // ---- workflow ----
    // The repair of returns wrongly left at the provisional-assessment task
    // ran for this module (once, before its first workflow state is read).
    bool TaakReparatieGedaan = false;

    // Clears what belongs to a login: the user, the document groups, the
    // chosen group and the administrator answer.
    void WisLogin();
};

// The state of the data module, made on first use.
TTavModuleStaat& ModuleStaat(TTavDataModule& dm);
