/*
 * Packs the migration XML of documents into one password-protected zip and logs how each step
 * went. MaakMigratieBestand fills a TZipInfo from the registered services and calls
 * MaakMigratieZip, which exports the documents one by one into a private folder and passes the
 * results to TCompressie. In slave mode that zip is the end product and the documents are marked
 * as migrated; otherwise it becomes the inner zip and MaakMigratieZipMetBijlagen wraps it with the
 * client records and a version file. MaakSmfBestand runs the same job for one document and returns
 * the bytes. Errors travel as text through reference parameters, and MaakMigratieZip gathers them
 * in its log.
 */
#include "migration/migratiezip.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/bestanden.h"
#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/programinfo.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"
#include "migration/dorrecordsxml.h"
#include "migration/klantsync.h"
#include "migration/migratiemapping.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>

namespace {

// Base name shared by the client records XML and the zip around it, so MaakDorZip and
// MaakMigratieZipMetBijlagen agree on the path.
const QString kDorNaam = QStringLiteral("Dorlin") + QStringLiteral("2022");
const QString kMeta = QStringLiteral("meta.txt");
const QString kVersie = QStringLiteral("Version.txt");

// The value the cloud product's reader expects; a deployment may set another.
const QString kStandaardZipWachtwoord = QStringLiteral(
    "Hq7=Tm2;Wd9|Kx4(Rf6)Np1[Gz8]Lc3&Vb5^Js0~Ye7`Mu2<Qa9>Ft4,Oh6.Ir1:Xw8'Dn3-Ek5_Sg0{Pl7}Cv2/Bo9?Ui4*Z");

TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

QString Pad(const QString& map, const QString& naam) { return QDir(map).filePath(naam); }

// Reads the message from the open archive handle, so call it before zip_discard, which frees that
// handle.
QString ZipFout(zip_t* za) { return QString::fromLocal8Bit(zip_strerror(za)); }

// A private folder for the files that are zipped: owner-only, removed with
// everything in it when it leaves its scope.
std::unique_ptr<QTemporaryDir> PriveMap(QString& fout)
{
    const QString basis = GeefTempMap();
    // QTemporaryDir replaces the XXXXXX with random characters, so two jobs running at once get
    // different folders.
    auto map = std::make_unique<QTemporaryDir>(
        (basis.isEmpty() ? QDir::tempPath() : basis) + QStringLiteral("/migratie-XXXXXX"));
    // The constructor does not throw when the folder can't be made; isValid is the only sign of
    // it. Callers get a null pointer and the reason.
    if (!map->isValid()) {
        fout = map->errorString();
        return nullptr;
    }
    // The caller must keep the pointer for as long as it needs the files, because destroying it
    // deletes the folder.
    return map;
}

bool IsDocumentID(const QString& tekst)
{
    // The empty check is needed because the loop below would accept a text without characters.
    if (tekst.isEmpty() || tekst.size() > 10) return false;
    // Only the ASCII digits pass, so "12" is accepted while "+12", "1 2" and digits of other
    // scripts are refused.
    for (const QChar c : tekst)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The migration export of one database document.
bool MaakMigratieXMLStandaard(const QString& map, qint32 documentID, QString& xmlPad, QString& reden)
{
    TMigratieMapping mapping;
    QString log;
    // The id is padded with zeros to ten digits for the file name: document 123 is exported as
    // 0000000123.
    const bool ok = mapping.Migreer(QString(), map, QStringLiteral("%1").arg(documentID, 10, 10, QLatin1Char('0')), xmlPad,
                                    log, documentID);
    if (!ok) reden = log;
    return ok;
}

QString Instelling(const QString& sleutel, const QString& standaard)
{
    TTarvonikINI ini;
    return ini.ReadString(QStringLiteral("VexilorSync"), sleutel, standaard);
}

// Releases the document's claim when this login holds it. A claim of another
// user is kept: the holder's edits would be missing from the export.
bool GeefDocumentVrij(qint32 documentID, QString& reden)
{
    TTavDataModule* dm = GetDataModule();
    // Without a data module there is no claim to release, so the export may go on.
    if (!dm) return true;
    TTavDocumentRec document;
    if (!GetDocument(*dm, documentID, document, true)) {
        reden = QStringLiteral("Document niet gevonden");
        return false;
    }
    // Holder 0 means that nobody has claimed the document.
    if (document.LockGebruikerID == 0) return true;
    // With user 7 logged in, a claim of user 7 is released below, while a claim of user 9 makes
    // MaakMigratieZip log the document and leave it out.
    if (document.LockGebruikerID != ModuleStaat(*dm).HuidigeGebruiker.ID) {
        reden = QStringLiteral("Document is in gebruik bij een andere gebruiker");
        return false;
    }
    VrijgevenDocument(*dm, documentID);
    return true;
}

bool MaakDorZip(const QString& map, const QList<qint32>& documentIDs, const TZipInfo& info, QString& fout)
{
    const QString xml = Pad(map, kDorNaam + QStringLiteral(".xml"));
    const QString meta = Pad(map, kMeta);
    // Removes both source files on each return below, including the early ones. After a zip
    // attempt ZipMigratieBestanden has already deleted them, and removing a missing file does no
    // harm.
    struct Opruimen {
        QStringList paden;
        ~Opruimen()
        {
            for (const QString& p : paden) QFile::remove(p);
        }
    } opruimen{{xml, meta}};
    QFile::remove(xml);
    const QString klanten = KlantenVanDocumenten(documentIDs);
    // A job outside slave mode needs at least one client linked to its documents: an empty list
    // stops here, and with it the whole zip.
    if (klanten.isEmpty() || !MaakDorRecordsXML(klanten, xml)) return false;
    if (!MaakMetaBestand(meta, metasoort::Klanten, info.ProgrammaNaam, fout, info.Versie)) return false;
    return ZipMigratieBestanden({xml, meta}, info.Wachtwoord, fout, kDorNaam + QStringLiteral(".zip"), map);
}

// Builds the outer zip in a fixed order: the inner zip must already be in the folder, then the
// client records zip and the version file are made beside it, and the three are packed together
// under the name and folder of info.ZipPad.
bool MaakMigratieZipMetBijlagen(const QString& map, const QString& binnenNaam, const QList<qint32>& documentIDs,
                                const TZipInfo& info, QString& fout)
{
    const QString binnen = Pad(map, binnenNaam);
    if (!QFile::exists(binnen)) {
        fout = QStringLiteral("Bestand ") + binnen + QStringLiteral(" niet gemaakt");
        return false;
    }
    const QString dorZip = kDorNaam + QStringLiteral(".zip");
    QString reden;
    // An older file with this name is removed first, so that what gets packed below can only come
    // from this run.
    if (QFile::exists(Pad(map, dorZip)) && !VerwijderBestand(Pad(map, dorZip), reden)) {
        fout = QStringLiteral("Kan niet ") + Pad(map, dorZip) + QStringLiteral(" verwijderen");
        return false;
    }
    if (!MaakDorZip(map, documentIDs, info, reden)) {
        fout = QStringLiteral("X Fout bij aanmaken ") + dorZip + QStringLiteral(" : ") + reden;
        return false;
    }
    const QString versie = Pad(map, kVersie);
    if (QFile::exists(versie) && !VerwijderBestand(versie, reden)) {
        fout = QStringLiteral("Kan niet ") + versie + QStringLiteral(" verwijderen");
        return false;
    }
    // The version file has the same layout as meta.txt and carries the kind of a return, not that
    // of the client records.
    if (!MaakMetaBestand(versie, metasoort::Aangifte, info.ProgrammaNaam, reden, info.Versie)) {
        fout = QStringLiteral("X ") + reden;
        return false;
    }
    const QFileInfo doel(info.ZipPad);
    // This is the only step here that writes outside the work folder. It deletes its three inputs
    // as well, whether or not the zip succeeds.
    if (!ZipMigratieBestanden({binnen, Pad(map, dorZip), versie}, info.Wachtwoord, reden, doel.fileName(),
                              doel.absolutePath())) {
        fout = QStringLiteral("X Fout bij comprimeren ") + doel.fileName() + QStringLiteral(" : ") + reden;
        return false;
    }
    return true;
}

}  // namespace

QString MigratieSoortNaam(int soort)
{
    // Entries 2, 3, 5 and 6 name data of other products.
    static const char* const namen[] = {"", "orv", "", "", "dor", "", ""};
    // The range test comes before the lookup, so kind 1 gives "orv", kind 4 gives "dor", and -1 or
    // 7 gives a null string instead of reading past the table.
    return soort >= 0 && soort < 7 ? QLatin1String(namen[soort]) : QString();
}

QString MigratieZipWachtwoord()
{
    const QString w = Instelling(QStringLiteral("MigratieZipWachtwoord"), QString());
    // An empty setting counts as not set. Passing it on would make AppendFiles write the zip
    // without encryption.
    return w.isEmpty() ? kStandaardZipWachtwoord : w;
}

// ---- zipping ----

bool TCompressie::AppendFiles(const QString& zipNaam, const QString& map, QString& fout, const QStringList& bestanden)
{
    fout.clear();
    if (bestanden.isEmpty()) {
        fout = QStringLiteral("Geen bestanden aanwezig om in te pakken");
        return false;
    }
    if (!EnsureDir(map, fout)) return false;
    if (zipNaam.isEmpty()) {
        fout = QStringLiteral("Naam ZipFile niet opgegeven");
        return false;
    }
    try {
        int code = 0;
        // libzip writes a temporary file and renames it at zip_close; a
        // discarded zip leaves nothing behind.
        zip_t* za = zip_open(QFile::encodeName(Pad(map, zipNaam)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        // There is no archive handle when opening fails, so the text has to be built from the
        // error code through a separate zip_error_t, which must be finalised again.
        if (!za) {
            zip_error_t z;
            zip_error_init_with_code(&z, code);
            fout = QStringLiteral("NewZip: ") + QString::fromLocal8Bit(zip_error_strerror(&z));
            zip_error_fini(&z);
            return false;
        }
        const QByteArray wachtwoord = m_wachtwoord.toUtf8();
        voortgang::TBereik voortgang(QStringLiteral("Inpakken bestanden"), static_cast<int>(bestanden.size()));
        for (const QString& bestand : bestanden) {
            // Stop is read again for each file, so the owner of the flag can set it while the loop
            // runs. Discarding drops the entries added so far.
            if (Stop && *Stop) {
                zip_discard(za);
                fout = QStringLiteral("Gestopt door gebruiker");
                return false;
            }
            // The source covers the whole file, from offset 0 to its end. libzip reads it only
            // during zip_close, so the files must stay on disk until then; callers delete them
            // after AppendFiles returns.
            zip_source_t* bron = zip_source_file(za, QFile::encodeName(bestand).constData(), 0, -1);
            zip_int64_t index = -1;
            if (bron) {
                index = zip_file_add(za, QFileInfo(bestand).fileName().toUtf8().constData(), bron,
                                     ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
                // A successful zip_file_add takes over the source; after a failed one it still
                // belongs to this code and must be freed here.
                if (index < 0) zip_source_free(bron);
            }
            // An index of -1 covers both a source that couldn't be made and an entry that couldn't
            // be added. Encryption is set per entry, so it has to be repeated for each file.
            if (index < 0 || (!wachtwoord.isEmpty() &&
                              zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                                      wachtwoord.constData()) < 0)) {
                // The error text is fetched before the discard, which destroys the handle it is
                // read from.
                fout = QStringLiteral("AppendOneFileOrDir: \r\n") + bestand + QStringLiteral("\r\n") + ZipFout(za);
                zip_discard(za);
                return false;
            }
            voortgang::Stap();
        }
        // Last chance to stop: the loop has only registered the files, and the reading,
        // compressing and writing happen in zip_close.
        if (Stop && *Stop) {
            zip_discard(za);
            fout = QStringLiteral("Gestopt door gebruiker");
            return false;
        }
        if (zip_close(za) < 0) {
            fout = QStringLiteral("WriteZipAndClose: ") + ZipFout(za);
            // A failed zip_close leaves the archive open, so it must still be discarded to release
            // it.
            zip_discard(za);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("TCompressie.AppendFiles()") + FoutTekst(e);
        return false;
    }
}

bool ZipMigratieBestanden(const QStringList& bestanden, const QString& wachtwoord, QString& fout,
                          const QString& zipNaam, const QString& map)
{
    bool ok = false;
    try {
        TCompressie compressie(wachtwoord);
        ok = compressie.AppendFiles(zipNaam, map, fout, bestanden);
    } catch (const std::exception& e) {
        fout = QStringLiteral("Zip: ") + FoutTekst(e);
        ok = false;
    }
    // The files are deleted after a failure or an exception too, so a caller can't retry with the
    // same files and must make them again.
    for (const QString& b : bestanden) QFile::remove(b);
    return ok;
}

bool MaakMetaBestand(const QString& pad, int soort, const QString& programmaNaam, QString& fout,
                     const QString& versie)
{
    // The kind is written as its short name: metasoort::Klanten (4) gives
    // <migrationtype>dor</migrationtype>. A kind without a name would leave that element empty.
    const QStringList regels{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<metabestand>"),
        QStringLiteral("<programma>") + programmaNaam + QStringLiteral("</programma>"),
        QStringLiteral("<versienummer>") + versie + QStringLiteral("</versienummer>"),
        QStringLiteral("<migrationtype>") + MigratieSoortNaam(soort) + QStringLiteral("</migrationtype>"),
        QStringLiteral("<aanmaakdatum>") + DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy hh:nn:ss"), Nu()) +
            QStringLiteral("</aanmaakdatum>"),
        QStringLiteral("</metabestand>"),
    };
    QString reden;
    if (!SchrijfMigratieBestand(pad, ib::NaarCp1252(regels.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), reden)) {
        fout = QStringLiteral("Fout bij aanmaken ") + pad + QStringLiteral(": ") + reden;
        return false;
    }
    return true;
}

// ---- the job ----

QString LogBestandNaam(const QString& zipPad)
{
    const QFileInfo f(zipPad);
    // Only the last extension is replaced: "a.b.zip" gets the log "a.b.log".
    return Pad(f.path(), f.completeBaseName() + QStringLiteral(".log"));
}

// Throws when the target folder or an old log stands in the way, since no log can be written yet
// at that point. Later failures that are reported by value return false and leave their reason in
// the log.
bool MaakMigratieZip(const TZipInfo& info)
{
    const QFileInfo zip(info.ZipPad);
    const QString map = zip.absolutePath();
    QString reden;
    if (zip.fileName().isEmpty() || !OKdir(map, true, true, reden))
        throw ETavFout(QStringLiteral("Opslaggebied ZIPdir:\r\n") + reden);
    const QString logPad = LogBestandNaam(info.ZipPad);
    // An old log has to go first, because MaakMigratieBestand takes the presence of the log as
    // proof that this job ran and shows its text on failure.
    if (QFile::exists(logPad) && !VerwijderBestand(logPad, reden))
        throw ETavFout(QStringLiteral("Kon Logfile niet verwijderen:\n\r") + reden);

    QStringList log;
    // Writes the log from its destructor, so each return below, and an exception too, leaves one
    // behind. It holds references to logPad and log, which must therefore be declared before it
    // and so outlive it.
    struct SchrijfLog {
        const QString& pad;
        QStringList& log;
        ~SchrijfLog()
        {
            QString fout;
            SchrijfMigratieBestand(pad, ib::NaarCp1252(log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), fout);
        }
    } schrijfLog{logPad, log};

    std::unique_ptr<QTemporaryDir> prive = PriveMap(reden);
    if (!prive) {
        log << QStringLiteral("X ") + reden;
        return false;
    }
    const QString werkMap = prive->path();
    const auto maakXML = info.MaakXML ? info.MaakXML : MaakMigratieXMLStandaard;

    // Both lists grow together, one entry per exported document. Later the meta file joins
    // bestanden only, so gemaakt stays a plain list of the document ids in the zip.
    QStringList bestanden;
    QList<qint32> gemaakt;
    for (qsizetype i = 0; i < info.DocumentIDs.size(); ++i) {
        if (info.Voortgang) *info.Voortgang = static_cast<quint16>(i);
        // Messages are served before the cancel flag is read, so that a click on a cancel button
        // can still stop the job ahead of this document.
        if (info.VerwerkBerichten) info.VerwerkBerichten();
        if (info.Annuleer && *info.Annuleer) {
            log << QStringLiteral("X Proces is geannuleerd.");
            // Also removes a zip that an earlier job left at this path, so after a cancel here
            // nobody can mistake it for the result.
            QFile::remove(info.ZipPad);
            return false;
        }
        const QString regel = info.DocumentIDs[i].trimmed();
        if (regel.isEmpty()) continue;
        // A bad line, a claimed document or a failed export is logged and skipped. The job goes on
        // and can still succeed with "X" lines in its log.
        if (!IsDocumentID(regel)) {
            log << QStringLiteral("X ") + regel + QStringLiteral(": ongeldig document-ID");
            continue;
        }
        const qint32 id = regel.toInt();
        const QString naam = QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0'));
        if (!GeefDocumentVrij(id, reden)) {
            log << QStringLiteral("X ") + naam + QStringLiteral(": ") + reden;
            continue;
        }
        QString xmlPad;
        if (maakXML(werkMap, id, xmlPad, reden)) {
            bestanden << xmlPad;
            gemaakt << id;
        } else {
            log << QStringLiteral("X ") + naam + QStringLiteral(": ") + reden;
        }
    }
    // One exported document is enough to continue; with none, a zip would hold nothing but the
    // meta file.
    if (bestanden.isEmpty()) {
        log << QStringLiteral("X Geen migratiebestanden aangemaakt");
        return false;
    }
    const QString meta = Pad(werkMap, kMeta);
    if (!MaakMetaBestand(meta, metasoort::Aangifte, info.ProgrammaNaam, reden, info.Versie)) {
        log << QStringLiteral("X ") + reden;
        return false;
    }
    bestanden << meta;
    // In slave mode the zip goes straight to its final place. Otherwise it is the inner zip in the
    // work folder: a section Abc gives Abc.Zip.
    const QString zipNaam = info.SlaafModus ? zip.fileName() : info.ProgrammaSectie + QStringLiteral(".Zip");
    TCompressie compressie(info.Wachtwoord);
    // The cancel flag of the job doubles as the stop flag of the packing, so a cancel after the
    // last export still takes effect.
    compressie.Stop = info.Annuleer;
    const bool gezipt = compressie.AppendFiles(zipNaam, info.SlaafModus ? map : werkMap, reden, bestanden);
    for (const QString& b : bestanden) QFile::remove(b);
    if (!gezipt) {
        log << QStringLiteral("X Fout bij comprimeren: ") + reden;
        return false;
    }
    if (info.SlaafModus) {
        // Only the documents whose migration XML is in the zip count as migrated.
        ZetMigratieRecordsKlaar(gemaakt);
    } else if (!MaakMigratieZipMetBijlagen(werkMap, zipNaam, gemaakt, info, reden)) {
        log << reden;
        return false;
    }
    log << QStringLiteral("O zipbestand ") + info.ZipPad + QStringLiteral(" is aangemaakt.");
    return true;
}

bool MaakMigratieBestand(const QString& zipPad, const QStringList& documentIDs, QString& fout, quint16* voortgang,
                         const bool* annuleer, bool slaafModus)
{
    fout.clear();
    try {
        // Each service is optional: a missing one gives an empty name or section, and for the
        // version that of the program itself.
        const TMigratieHoofdFormDiensten& d = MigratieHoofdFormDiensten();
        TZipInfo info;
        info.DocumentIDs = documentIDs;
        info.ProgrammaNaam = d.programmaNaam ? d.programmaNaam() : QString();
        info.Versie = d.versie ? d.versie() : ib::ProgrammaVersie();
        info.ProgrammaSectie = d.programmaSectie ? d.programmaSectie() : QString();
        info.Wachtwoord = MigratieZipWachtwoord();
        info.ZipPad = zipPad;
        info.SlaafModus = slaafModus;
        // The flag and the progress counter are passed as pointers to the caller's variables,
        // which must stay alive until the job returns.
        info.Annuleer = annuleer;
        info.Voortgang = voortgang;
        info.VerwerkBerichten = [] { QCoreApplication::processEvents(); };
        const bool ok = MaakMigratieZip(info);
        const QString logPad = LogBestandNaam(zipPad);
        QString reden;
        // The log is awaited after success too; if it doesn't appear, the job counts as failed
        // whatever it returned.
        if (!WaitForFile(logPad, 10, reden)) {
            fout = QStringLiteral("Onbekende fout bij aanmaken migratiebestand\r\n") + reden;
            return false;
        }
        if (!ok) {
            QFile f(logPad);
            // The whole log becomes the error, including lines about documents that were skipped
            // earlier.
            if (f.open(QIODevice::ReadOnly)) fout = ib::VanCp1252(f.readAll());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("TTavHoofdForm.MaakMigratieBestand: \r\n") + FoutTekst(e);
        return false;
    }
}

bool MaakSmfBestand(qint32 documentID, QByteArray& inhoud, QString& fout)
{
    inhoud.clear();
    fout.clear();
    QString reden;
    std::unique_ptr<QTemporaryDir> map = PriveMap(reden);
    if (!map) {
        // The temporary folder is not usable: a private folder under this
        // year's storage folder instead.
        const TMigratieHoofdFormDiensten& d = MigratieHoofdFormDiensten();
        const QString basis = Pad(d.opslagMap ? d.opslagMap() : QString(), QStringLiteral("tijdelijke bestanden"));
        if (!EnsureDir(basis, reden)) {
            fout = QStringLiteral("Fout bij aanmaken opslaggebied migratiebestanden:\r\n") + reden;
            return false;
        }
        map = std::make_unique<QTemporaryDir>(basis + QStringLiteral("/migratie-XXXXXX"));
        if (!map->isValid()) {
            fout = QStringLiteral("Fout bij aanmaken opslaggebied migratiebestanden:\r\n") + map->errorString();
            return false;
        }
    }
    const TMigratieHoofdFormDiensten& d = MigratieHoofdFormDiensten();
    // Drops the first character and makes the rest upper case: ".a21" becomes "A21", which starts
    // the file name before a timestamp in milliseconds.
    const QString soort = d.aangifteExtensie ? d.aangifteExtensie().mid(1).toUpper() : QString();
    const QString pad = Pad(map->path(), soort + QLatin1Char('_') +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
                                             QStringLiteral(".smf"));
    try {
        // Runs outside slave mode, so the result is the nested form and the document's migration
        // state is left alone. There is no progress counter or cancel flag.
        if (!MaakMigratieBestand(pad, {QString::number(documentID)}, fout, nullptr, nullptr, false)) return false;
        if (!WaitForFile(pad, 5, reden)) {
            fout = reden;
            return false;
        }
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly)) {
            fout = f.errorString();
            return false;
        }
        // The content must be read here, because the private folder disappears with the zip and
        // its log when this function returns.
        inhoud = f.readAll();
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("Fout bij aanmaken migratiebestand:\n\r") + pad + QStringLiteral("\n\r") + FoutTekst(e);
        return false;
    }
}

// ---- database ----

bool ZetMigratieRecordsKlaar(const QList<qint32>& documentIDs)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return false;
    dm->StartTransactie();
    try {
        for (const qint32 id : documentIDs) {
            // Id 0 stands for no document and is passed over without failing the rest.
            if (id == 0) continue;
            ZetMigratieStatus(id, 10, QString());
            UpdateTabelIntOpID(QStringLiteral("TavDocumenten"), QStringLiteral("Flag"), 3, id);
        }
        dm->CommitTransactie();
        return true;
    } catch (const std::exception& e) {
        // One failing document undoes the changes for the whole list, so state and Flag never
        // differ halfway through it.
        dm->RollbackTransactie();
        FoutMelding(QStringLiteral("Fout bij klaarzetten migratieRecords: \r\n") + FoutTekst(e));
        return false;
    }
}

QString KlantenVanDocumenten(const QList<qint32>& documentIDs)
{
    // The early return also avoids building an IN condition without values.
    if (documentIDs.isEmpty() || !GetDataModule()) return {};
    QList<qint64> ids;
    for (const qint32 id : documentIDs) ids << id;
    // DISTINCT is needed because documents can share a client: if documents 12 and 15 both belong
    // to clients 4 and 9, the result is "4,9". The ordering keeps the text the same from run to
    // run.
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT DISTINCT KlantID\r\n FROM TavKlantenDocumenten") +
                        MaakWhere(MaakInConditieInts(QStringLiteral("DocumentID"), ids)) + MaakOrderBy(QStringLiteral("KlantID")));
    QStringList klanten;
    for (; !rij.Eof(); rij.Next()) klanten << QString::number(rijhulp::Int(rij, "KlantID"));
    return klanten.join(QLatin1Char(','));
}
