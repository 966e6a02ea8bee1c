#pragma once

// The one rule by which the program writes a file:
// - never through a symbolic link: the finished file is renamed into place,
//   which replaces a link at the target by a file of its own and never
//   touches what the link points to;
// - a symbolic link counts as an existing file, also one that leads nowhere
//   (PadBezet), so that a question "overwrite?" is asked for it too;
// - a read-only target is refused, with the message print output shows;
// - the file is written whole or not at all: into a temporary file beside
//   the target, on the disk, then renamed over it;
// - a new file with client data is private (0600), any other new file gets
//   0666 less the umask; a file that replaces an existing one keeps the
//   rights the user gave that one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QTemporaryFile;

enum class TBestandsToegang {
    Prive,   // client data: owner only
    Gedeeld  // program files, settings
};

// Whether a path is taken: a symbolic link counts too, also one that leads nowhere.
bool PadBezet(const QString& pad);
// A target that may not be replaced: a file without write rights. A symbolic
// link is never read-only: the link itself is replaced.
bool IsAlleenLezenDoel(const QString& pad);
// "Kon bestaand bestand niet vervangen:" + "Het bestand is alleen-lezen." + the path.
QString AlleenLezenMelding(const QString& pad);

// A file being written: Open, write to Apparaat, Bewaar. Destroyed without
// Bewaar (or after a failure) it leaves the target as it was.
class TVeiligBestand {
public:
    explicit TVeiligBestand(const QString& doel, TBestandsToegang toegang = TBestandsToegang::Prive);
    ~TVeiligBestand();
    TVeiligBestand(const TVeiligBestand&) = delete;
    TVeiligBestand& operator=(const TVeiligBestand&) = delete;

    // False with the reason for a read-only target or a temporary file that
    // cannot be made (also when the target's folder is missing).
    bool Open(QString& fout);
    QIODevice& Apparaat();
    // The temporary file's name, for a writer that writes by name.
    QString TijdelijkeNaam() const;
    // Puts the written file in place of the target; false with the reason.
    bool Bewaar(QString& fout);
    const QString& Doel() const { return m_doel; }

private:
    QString m_doel;
    TBestandsToegang m_toegang;
    std::unique_ptr<QTemporaryFile> m_tijdelijk;
};

// A new, open temporary file (0600) beside the target, in the same folder so
// that it can be renamed over it; nullptr with the reason.
std::unique_ptr<QTemporaryFile> TijdelijkBestandNaast(const QString& doel, QString& fout);

// The temporary files (regular files only) that writes of `doel` through
// TijdelijkBestandNaast left beside it when they were ended halfway.
QStringList AchtergelatenTijdelijkeBestanden(const QString& doel);

// The whole content in one call; false with the reason.
bool SchrijfBestandVeilig(const QString& doel, const QByteArray& inhoud, TBestandsToegang toegang, QString& fout);

// Puts a finished temporary file in place of its target: with its rights
// (see above), on the disk, then renamed over the target. False with errno
// set when a step failed.
bool ZetBestandInPlaats(const QString& tijdelijk, const QString& doel, TBestandsToegang toegang);

// Opens a file to append to (a log): never through a symbolic link, a new
// file private. -1 with the reason otherwise; the caller closes the
// descriptor.
int OpenVoorToevoegen(const QString& pad, bool overschrijven, QString& fout);
