#pragma once

// Packing returns for the cloud product. A migration file is a zip with a
// password and AES-256 encryption: per return document its migration XML
// ("<ten-digit id>.SaaS.xml") and a meta file, and, outside slave mode, the
// client records of those returns and a version file, nested as the cloud
// product expects. Every intermediate file is made in a private temporary
// folder (readable by the user only) and removed on every path; the zip
// itself is written to a temporary name and renamed into place, so that a
// failed or cancelled job leaves no zip behind. A log of "X ..." (error) and
// "O ..." (success) lines is written next to the zip.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The kinds of meta file this program writes.
namespace metasoort {
constexpr int Aangifte = 1;    // "orv"
constexpr int Klanten = 4;     // "dor"
}  // namespace metasoort
QString MigratieSoortNaam(int soort);

// The password of the migration zips: the setting "MigratieZipWachtwoord" of
// the cloud section, by default the value the cloud product reads. Never logged.
QString MigratieZipWachtwoord();

// Writes a zip of the files (stored under their names only) at map + zipNaam.
// Without a password the zip is not encrypted.
class TCompressie {
public:
    explicit TCompressie(QString wachtwoord) : m_wachtwoord(std::move(wachtwoord)) {}
    // Set by the caller (or its Stop button) to stop before the next file.
    const bool* Stop = nullptr;
    bool AppendFiles(const QString& zipNaam, const QString& map, QString& fout, const QStringList& bestanden);

private:
    QString m_wachtwoord;
};

bool MaakMetaBestand(const QString& pad, int soort, const QString& programmaNaam, QString& fout,
                     const QString& versie);
// Zips the files and deletes them afterwards.
bool ZipMigratieBestanden(const QStringList& bestanden, const QString& wachtwoord, QString& fout,
                          const QString& zipNaam, const QString& map);

// The job of one migration zip.
struct TZipInfo {
    QStringList DocumentIDs;  // one per line; empty lines are skipped
    QString ProgrammaNaam;
    QString Versie;
    QString ProgrammaSectie;  // the inner zip's name outside slave mode
    QString Wachtwoord;
    QString ZipPad;
    bool SlaafModus = false;
    const bool* Annuleer = nullptr;
    quint16* Voortgang = nullptr;
    // Writes the migration XML of a document into the folder; by default the
    // return's migration export. False with the reason.
    std::function<bool(const QString& map, qint32 documentID, QString& xmlPad, QString& reden)> MaakXML;
    // Lets the window system serve its messages between documents.
    std::function<void()> VerwerkBerichten;
};

// "<zip path without extension>.log"
QString LogBestandNaam(const QString& zipPad);
// Makes the zip and writes its log; false when it failed (the reason is in the log).
bool MaakMigratieZip(const TZipInfo& info);
// The slave's and the manager's entry: the job, then the log; on failure the
// error is the log's text.
bool MaakMigratieBestand(const QString& zipPad, const QStringList& documentIDs, QString& fout, quint16* voortgang,
                         const bool* annuleer, bool slaafModus);
// The migration file of one document in memory.
bool MaakSmfBestand(qint32 documentID, QByteArray& inhoud, QString& fout);

// Marks the documents as migrated in bulk (state 10, document Flag 3), in one transaction.
bool ZetMigratieRecordsKlaar(const QList<qint32>& documentIDs);
// The distinct clients linked to the documents, comma-separated.
QString KlantenVanDocumenten(const QList<qint32>& documentIDs);
