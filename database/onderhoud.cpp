#include "database/onderhoud.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/schemadefinitie.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <vector>

namespace {

bool IsSQLite(const TTavDataModule& dm) { return dm.ProviderSoort() == providersoort::SQLite; }

// Raises with the module's last error when a statement failed.
int Eis(TTavDataModule& dm, int aantal)
{
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    return aantal;
}

// Makes the empty file a backup is written into, readable and writable by
// its owner only: the copy holds the same client data as the database and
// must never be open to more users than the database itself, not even for
// the time it is being written.
bool MaakLeegBestand(const QString& pad)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Gives a finished backup the rights of the database file (never more) and
// flushes it to the disk, so that a rename never makes a file visible whose
// content is still only in memory. The group's rights only go with the
// database's own group: in a folder of another group they are dropped.
bool RondBackupAf(const QString& pad, const struct stat& database)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat kopie {};
    mode_t modus = database.st_mode & 0666;
    if (::fstat(fd, &kopie) != 0 || (kopie.st_gid != database.st_gid && ::fchown(fd, static_cast<uid_t>(-1), database.st_gid) != 0))
        modus &= 0606;
    const bool goed = ::fchmod(fd, modus) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return goed;
}

// Inserts a copy of the current row with some columns replaced; an ID
// column is left to the database.
void VoegKopieToe(TTavDataModule& dm, const QString& tabel, const TTavDataSetBasis& rij,
                  const std::map<QString, QVariant>& vervang)
{
    QStringList kolommen, plaatsen;
    QVariantList waarden;
    for (const QString& veld : rij.VeldNamen()) {
        if (veld.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        ControleerSchemaNaam(veld);
        kolommen << veld;
        plaatsen << QStringLiteral("?");
        QVariant waarde = rij.Waarde(veld);
        for (const auto& [naam, nieuw] : vervang)
            if (naam.compare(veld, Qt::CaseInsensitive) == 0)
                waarde = nieuw;
        waarden << waarde;
    }
    ControleerSchemaNaam(tabel);
    if (Eis(dm, dm.ExecSQLAantal(QStringLiteral(" INSERT INTO ") + tabel + QStringLiteral(" (") +
                                     kolommen.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                     plaatsen.join(QLatin1Char(',')) + QLatin1Char(')'),
                                 waarden)) != 1)
        throw ETavFout(QStringLiteral("Kopie van een rij van ") + tabel + QStringLiteral(" niet gemaakt"));
}

bool Bestaat(const QString& sql)
{
    TTavDataSet q(cursorsoort::Vooruit, sql);
    return !q.Eof();
}

// Copies the rows of a return that the other return lacks: the key columns
// (besides AangifteID) decide whether a row is already there.
void KopieerAangifteRijen(TTavDataModule& dm, const QString& tabel, const QStringList& sleutel, qint32 van, qint32 naar)
{
    TTavDataSet rijen(cursorsoort::Statisch, QStringLiteral(" SELECT *\r\n FROM ") + tabel +
                                                 MaakWhere(MaakIntGelijk(QStringLiteral("AangifteID"), van)));
    for (; !rijen.Eof(); rijen.Next()) {
        QStringList condities{MaakIntGelijk(QStringLiteral("AangifteID"), naar)};
        for (const QString& k : sleutel) {
            const QVariant w = rijen.Waarde(k);
            condities << (w.typeId() == QMetaType::QString
                              ? QLatin1Char('(') + k + QStringLiteral(" = '") + VerdubbelQuotes(w.toString()) +
                                    QStringLiteral("')")
                              : QLatin1Char('(') + k + QStringLiteral(" = ") + QString::number(w.toLongLong()) +
                                    QLatin1Char(')'));
        }
        if (!Bestaat(QStringLiteral(" SELECT AangifteID\r\n FROM ") + tabel + MaakWhere(MaakAndConditie(condities))))
            VoegKopieToe(dm, tabel, rijen, {{QStringLiteral("AangifteID"), naar}});
    }
}

// The client the number lookup gives: among the clients with the number the
// active one with the lowest ID; 0 when no client with it is active.
qint32 KlantVanNummer(const QString& tabel, const QString& kolom, const QString& nummer)
{
    TTavDataSet q(cursorsoort::Vooruit,
                  QStringLiteral(" SELECT ") + tabel + QStringLiteral(".KlantID\r\n FROM ") +
                      MaakJoin(tabel, joinsoort::Inner, QStringLiteral("TavKlanten"),
                               tabel + QStringLiteral(".KlantID = TavKlanten.ID")) +
                      MaakWhere(MaakAndConditie({MaakStrGelijk(tabel + QLatin1Char('.') + kolom, nummer, true),
                                                 QStringLiteral("TavKlanten.Flag = 1")})) +
                      QStringLiteral(" ORDER BY ") + tabel + QStringLiteral(".KlantID"));
    return q.Eof() ? 0 : rijhulp::Int(q, QStringLiteral("KlantID"));
}

}  // namespace

// ---- backup and compaction ----

namespace {
long long BackupNummer(const QDateTime& moment)
{
    return std::llround(QDateTimeNaarDatumTijd(moment) * 1000000.0L);
}

QString BackupNaamVanNummer(long long nummer, const QString& databaseBestand)
{
    const QString extensie = QFileInfo(databaseBestand).suffix();
    return QStringLiteral("B") + QString::number(nummer) + (extensie.isEmpty() ? QString() : QLatin1Char('.') + extensie);
}
}  // namespace

QString BackupNaam(const QDateTime& moment, const QString& databaseBestand)
{
    return BackupNaamVanNummer(BackupNummer(moment), databaseBestand);
}

QString PlaatsBackup(const QString& tijdelijk, const QString& map, const QDateTime& moment,
                     const QString& databaseBestand)
{
    const QByteArray van = QFile::encodeName(tijdelijk);
    const long long nummer = BackupNummer(moment);
    for (int volgende = 0; volgende < 1000; ++volgende) {
        const QString doel = QDir(map).filePath(BackupNaamVanNummer(nummer + volgende, databaseBestand));
        const QByteArray naar = QFile::encodeName(doel);
        // RENAME_NOREPLACE moves the copy in one step and refuses an existing
        // name; a file system without it gets a check before the rename.
        int gelukt = ::renameat2(AT_FDCWD, van.constData(), AT_FDCWD, naar.constData(), RENAME_NOREPLACE);
        if (gelukt != 0 && (errno == EINVAL || errno == ENOSYS)) {
            if (QFileInfo::exists(doel))
                continue;
            gelukt = std::rename(van.constData(), naar.constData());
        }
        if (gelukt == 0)
            return doel;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

QString BackupMap(const QString& databaseBestand)
{
    const QString map = LeesInstelling(QStringLiteral("Algemeen"), QStringLiteral("SQLBackUp")).trimmed();
    if (!map.isEmpty() && IsSchrijfbareMap(map))
        return QDir(map).absolutePath();
    return QFileInfo(databaseBestand).absolutePath();
}

bool MaakBackUp(TTavDataModule& dm)
{
    if (!IsSQLite(dm))
        return true;
    try {
        voortgang::TBezig bezig(QStringLiteral("Back-up maken van de database"));
        const QString bestand = dm.ConStrInfo().DataSource;
        struct stat database {};
        if (::stat(QFile::encodeName(bestand).constData(), &database) != 0)
            return false;
        const QDateTime moment = QDateTime::currentDateTime();
        const QString map = BackupMap(bestand);
        const QString tijdelijk = QDir(map).filePath(BackupNaam(moment, bestand)) + QStringLiteral(".") +
                                  QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
        dm.CloseAllQuerys();
        if (!MaakLeegBestand(tijdelijk))
            throw ETavFout(QStringLiteral("De back-up kon niet worden aangemaakt als ") + tijdelijk + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(errno)));
        // VACUUM INTO copies what the database holds now, the not yet
        // checkpointed part of the write-ahead log included, into the empty file.
        if (dm.ExecSQLAantal(QStringLiteral("VACUUM INTO ?"), {tijdelijk}) < 0) {
            QFile::remove(tijdelijk);
            throw ETavFout(dm.LaatsteFout());
        }
        if (!RondBackupAf(tijdelijk, database) || PlaatsBackup(tijdelijk, map, moment, bestand).isEmpty()) {
            QFile::remove(tijdelijk);
            throw ETavFout(QStringLiteral("De back-up kon niet worden opgeslagen als ") +
                           QDir(map).filePath(BackupNaam(moment, bestand)));
        }
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij back-up maken database:\r\n") + e.Melding());
        return false;
    }
}

bool ComprimeerDatabase(TTavDataModule& dm, bool toonMelding)
{
    if (!IsSQLite(dm))
        return true;
    try {
        if (!MaakBackUp(dm))
            return false;
        // VACUUM rebuilds the file inside one transaction of its own: the
        // database is either compacted entirely or left as it was.
        {
            voortgang::TBezig bezig(QStringLiteral("Comprimeren database"));
            dm.CloseAllQuerys();
            if (!dm.ExecSQL(QStringLiteral("VACUUM"), false))
                throw ETavFout(dm.LaatsteFout());
        }
        if (toonMelding)
            ToonMelding(QStringLiteral("De database is gecomprimeerd."), TMsgDlgType::mtInformation, mb::OK, 0);
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij comprimeren database: \r\n") + e.Melding());
        return false;
    }
}

// ---- duplicate person clients ----

void GeefDubbeleSofinummers(TTavDataModule&, QStringList& lijst)
{
    lijst.clear();
    TTavDataSet q(cursorsoort::Vooruit,
                  QStringLiteral(" SELECT SoFiNummer\r\n FROM TavPersonen") +
                      MaakWhere(MaakAndConditie({QStringLiteral("SoFiNummer <> ''"), QStringLiteral("SoFiNummer IS NOT NULL ")})) +
                      QStringLiteral(" GROUP BY SoFiNummer HAVING COUNT(SoFiNummer) > 1 "));
    for (; !q.Eof(); q.Next())
        lijst << q.Waarde(QStringLiteral("SoFiNummer")).toString();
}

void OntdubbelSofinummers(TTavDataModule& dm)
{
    QStringList nummers;
    GeefDubbeleSofinummers(dm, nummers);
    QStringList resultaat;
    {
        voortgang::TBereik bereik(QStringLiteral("Verwijderen dubbele sofinummers"), static_cast<int>(nummers.size()));
        for (const QString& nummer : nummers) {
            OntdubbelOpNummer(dm, nummer, resultaat, false);
            voortgang::Stap();
        }
        VerXfinummers(dm, QStringLiteral("TavPersonen"), QStringLiteral("SoFiNummer"));
    }
    if (nummers.isEmpty())
        ToonMelding(QStringLiteral("Geen dubbele sofinummers aangetroffen in de database"), TMsgDlgType::mtInformation,
                    mb::OK, 0);
    else if (resultaat.isEmpty())
        ToonMelding(QString::number(nummers.size()) +
                        QStringLiteral(" dubbele sofinummers gevonden, ontdubbellen hiervan is niet nodig."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    else
        ToonResultatenMetKop(resultaat, QStringLiteral("Resultaten ontdubbelen personen"));
}

void OntdubbelOpNummer(TTavDataModule& dm, const QString& nummer, QStringList& resultaat, bool bedrijf)
{
    const QString tabel = bedrijf ? QStringLiteral("TavBedrijven") : QStringLiteral("TavPersonen");
    const QString kolom = bedrijf ? QStringLiteral("FiNummer") : QStringLiteral("SoFiNummer");
    const qint32 behouden = KlantVanNummer(tabel, kolom, nummer);
    if (behouden == 0)
        return;
    QList<qint32> dubbelen;
    {
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral(" SELECT KlantID\r\n FROM ") + tabel +
                                                MaakWhere(MaakAndConditie({MaakStrGelijk(kolom, nummer, true),
                                                                           MaakIntOngelijk(QStringLiteral("KlantID"), behouden)})));
        for (; !q.Eof(); q.Next())
            dubbelen << rijhulp::Int(q, QStringLiteral("KlantID"));
    }
    for (const qint32 dubbel : dubbelen)
        OntdubbelKlant(dm, dubbel, behouden, resultaat);
}

namespace {

// Inside a transaction: the user who holds the client row or one of its
// active documents, 0 when nobody does. The client row is held until the
// commit (an unchanged write), so that a claim taken meanwhile waits for it.
qint64 HouderVanKlant(TTavDataModule& dm, qint32 klantID)
{
    Eis(dm, dm.ExecSQLAantal(QStringLiteral(" UPDATE TavKlanten SET LockGebruikerID = LockGebruikerID WHERE ID = ?"),
                             {klantID}));
    TTavDataSet q(cursorsoort::Vooruit,
                  QStringLiteral(" SELECT LockGebruikerID FROM TavKlanten WHERE ID = ") + QString::number(klantID) +
                      QStringLiteral(" AND LockGebruikerID IS NOT NULL UNION ALL SELECT TavDocumenten.LockGebruikerID"
                                     " FROM TavDocumenten INNER JOIN TavKlantenDocumenten"
                                     " ON TavKlantenDocumenten.DocumentID = TavDocumenten.ID WHERE TavKlantenDocumenten.KlantID = ") +
                      QString::number(klantID) +
                      QStringLiteral(" AND TavKlantenDocumenten.Flag = 1 AND TavDocumenten.LockGebruikerID IS NOT NULL"));
    return q.Eof() ? 0 : GetIntVeld(q, QStringLiteral("LockGebruikerID"));
}

}  // namespace

void OntdubbelKlant(TTavDataModule& dm, qint32 dubbel, qint32 behouden, QStringList& resultaat)
{
    if (dubbel == behouden || dubbel == 0 || behouden == 0)
        return;
    qint64 kantoorDubbel = 0, kantoorBehouden = 0;
    if (dm.GetVeldOpID(QStringLiteral("TavKlanten"), QStringLiteral("KantoorID"), kantoorDubbel, dubbel) &&
        dm.GetVeldOpID(QStringLiteral("TavKlanten"), QStringLiteral("KantoorID"), kantoorBehouden, behouden) &&
        kantoorDubbel != kantoorBehouden)
        return;
    if (!KlantBestaat(dm, dubbel, false))
        return;
    QString naam;
    GetKlantNaam(dm, dubbel, naam);
    const QString vanDubbel = MaakWhere(MaakIntGelijk(QStringLiteral("KlantID"), dubbel));

    // One transaction: a failure anywhere leaves both clients as they were,
    // and a run after it finds the duplicate still active.
    bool inGebruik = false;
    rijhulp::InTransactie(dm, [&] {
        // A client that an adviser has open (his personal data or one of his
        // documents) is left alone: his next save would undo the merge.
        if (const qint64 houder = HouderVanKlant(dm, dubbel); houder != 0) {
            resultaat << QStringLiteral("Niet ontdubbeld: ") + naam + QStringLiteral(" (") + QString::number(dubbel) +
                             QStringLiteral(") is in gebruik bij ") + GetGebruikersNaam(dm, houder);
            inGebruik = true;
            return;
        }
        for (const char* t : {"TavEKA", "TavEkaStatus", "TavAanslagen", "TavVerzendInfo", "TavSBAstatus", "TavBtwJaar",
                               "TavAantekening"})
            Eis(dm, UpdateForeignKey(QLatin1String(t), QStringLiteral("KlantID"), dubbel, behouden));

        // Documents: the link moves, or goes when the kept client has it.
        {
            TTavDataSet q(cursorsoort::Statisch, QStringLiteral(" SELECT DocumentID\r\n FROM TavKlantenDocumenten") + vanDubbel);
            for (; !q.Eof(); q.Next()) {
                const qint64 doc = GetIntVeld(q, QStringLiteral("DocumentID"));
                const QString link = MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), dubbel),
                                                      MaakIntGelijk(QStringLiteral("DocumentID"), doc)});
                if (Bestaat(QStringLiteral(" SELECT KlantID\r\n FROM TavKlantenDocumenten") +
                            MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), behouden),
                                                       MaakIntGelijk(QStringLiteral("DocumentID"), doc)}))))
                    Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavKlantenDocumenten") + MaakWhere(link)));
                else
                    Eis(dm, UpdateTabelInt(QStringLiteral("TavKlantenDocumenten"), QStringLiteral("KlantID"), behouden, link));
            }
        }

        // Users: the kept client is linked where it was not yet.
        {
            TTavDataSet q(cursorsoort::Statisch, QStringLiteral(" SELECT GebruikerID,Relatie\r\n FROM TavKlantenGebruikers") +
                                                     vanDubbel);
            for (; !q.Eof(); q.Next()) {
                const qint32 gebruiker = rijhulp::Int(q, QStringLiteral("GebruikerID"));
                const QString relatie = q.Waarde(QStringLiteral("Relatie")).toString().trimmed();
                Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavKlantenGebruikers") +
                                         MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), dubbel),
                                                                    MaakIntGelijk(QStringLiteral("GebruikerID"), gebruiker)}))));
                if (relatie.isEmpty() ||
                    Bestaat(QStringLiteral(" SELECT KlantID\r\n FROM TavKlantenGebruikers") +
                            MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), behouden),
                                                       MaakIntGelijk(QStringLiteral("GebruikerID"), gebruiker)}))))
                    continue;
                Eis(dm, dm.ExecSQLAantal(QStringLiteral(" INSERT INTO TavKlantenGebruikers (KlantID,GebruikerID,Relatie,Flag)"
                                                        " VALUES (?,?,?,?)"),
                                         {behouden, gebruiker, relatie.left(1), 1}));
            }
        }

        // Returns. One the kept client lacks moves over as it is, with its
        // document, workflow, status lines, tasks, notes, objections,
        // requests and assessments: nothing of it stays behind with the
        // duplicate. Where the kept client has a return of the same key
        // (both had their return of that year), his stays his return, its
        // document and workflow as they were; the duplicate's status lines
        // and assessments move to it and its notes, objections and tasks are
        // copied where it lacks them. The duplicate's row keeps the rest but
        // no longer names its document: that document now belongs to the
        // kept client through its link (above), and opening it asks which of
        // the two documents is his return.
        QList<qint32> aangiften;
        {
            TTavDataSet q(cursorsoort::Statisch, QStringLiteral(" SELECT ID\r\n FROM TavAangifte") + vanDubbel);
            for (; !q.Eof(); q.Next())
                aangiften << rijhulp::Int(q, QStringLiteral("ID"));
        }
        for (const qint32 oud : aangiften) {
            TTavAangifteRec rec, bijBehouden;
            if (!GetAangifteInfo(dm, oud, rec))
                continue;
            if (!GetAangifteInfoOpSleutel(dm, behouden, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer,
                                          bijBehouden)) {
                Eis(dm, UpdateTabelIntOpID(QStringLiteral("TavAangifte"), QStringLiteral("KlantID"), behouden, oud));
                continue;
            }
            const qint32 nieuw = bijBehouden.ID;
            Eis(dm, UpdateForeignKey(QStringLiteral("TavStatusRegel"), QStringLiteral("AangifteID"), oud, nieuw));
            Eis(dm, UpdateForeignKey(QStringLiteral("TavAanslagen"), QStringLiteral("AangifteID"), oud, nieuw));
            KopieerAangifteRijen(dm, QStringLiteral("TavNotitie"),
                                 {QStringLiteral("SubForm"), QStringLiteral("Pagina"), QStringLiteral("Kenmerk")}, oud, nieuw);
            KopieerAangifteRijen(dm, QStringLiteral("TavBezwaar"), {QStringLiteral("BezwBerpCode")}, oud, nieuw);
            KopieerAangifteRijen(dm, QStringLiteral("TavTaken"), {QStringLiteral("TaakCode")}, oud, nieuw);
            Eis(dm, UpdateTabelNull(QStringLiteral("TavAangifte"), QStringLiteral("DocumentID"),
                                    MaakIntGelijk(QStringLiteral("ID"), oud)));
        }

        // Sub-companies the kept client lacks are copied; the duplicate's go.
        // A sub-company the kept client only has as deleted is lacking too:
        // the duplicate's active one takes the place of that row (the key
        // allows one row per client, sub-number and tax kind).
        {
            TTavDataSet q(cursorsoort::Statisch, QStringLiteral(" SELECT *\r\n FROM TavSubBedrijven") + vanDubbel);
            for (; !q.Eof(); q.Next()) {
                const qint32 sub = rijhulp::Int(q, QStringLiteral("SubNummer"));
                const qint32 middel = rijhulp::Int(q, QStringLiteral("BelastingMiddel"));
                const QString sleutel = MaakAndConditie({QStringLiteral("(SubNummer = ") + QString::number(sub) + QLatin1Char(')'),
                                                         QStringLiteral("(BelastingMiddel = ") + QString::number(middel) +
                                                             QLatin1Char(')')});
                const QString vanBehouden =
                    MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), behouden), sleutel}));
                const QString actief = QStringLiteral("(Flag IS NULL OR Flag <> 0)");
                const bool dubbelActief = q.IsNull(QStringLiteral("Flag")) || rijhulp::Int(q, QStringLiteral("Flag")) != 0;
                const QString bijBehouden = QStringLiteral(" SELECT KlantID\r\n FROM TavSubBedrijven") + vanBehouden;
                if (!Bestaat(bijBehouden)) {
                    VoegKopieToe(dm, QStringLiteral("TavSubBedrijven"), q, {{QStringLiteral("KlantID"), behouden}});
                } else if (dubbelActief && !Bestaat(bijBehouden + QStringLiteral(" AND ") + actief)) {
                    Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavSubBedrijven") + vanBehouden));
                    VoegKopieToe(dm, QStringLiteral("TavSubBedrijven"), q, {{QStringLiteral("KlantID"), behouden}});
                }
                const QString vanDeze = MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), dubbel), sleutel}));
                if (VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavSubBedrijven") + vanDeze) < 0)
                    Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE TavSubBedrijven SET Flag = 0") + vanDeze));
            }
        }

        // Client-year records: a year the kept client lacks is copied with
        // its blob; the duplicate's record stays, with its data, marked
        // deleted. It is not emptied: for a year the kept client has too,
        // nothing of it was copied, and it is the only place that still
        // holds what was entered under the duplicate.
        {
            TTavDataSet q(cursorsoort::Statisch, QStringLiteral(" SELECT *\r\n FROM TavUitSchatVelden") + vanDubbel);
            for (; !q.Eof(); q.Next()) {
                const qint32 jaar = rijhulp::Int(q, QStringLiteral("Jaar"));
                const QString vanJaar = QStringLiteral("(Jaar = ") + QString::number(jaar) + QLatin1Char(')');
                if (!Bestaat(QStringLiteral(" SELECT KlantID\r\n FROM TavUitSchatVelden") +
                             MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), behouden), vanJaar})))) {
                    // The copy holds no claim of the duplicate's row, and gets
                    // a blob row of its own, with the kept client and the year,
                    // as a new record of the kept client would: a later store
                    // of either record then never changes the other's content.
                    std::map<QString, QVariant> vervang{{QStringLiteral("KlantID"), behouden},
                                                        {QStringLiteral("Flag"), 1},
                                                        {QStringLiteral("LockGebruikerID"), QVariant()}};
                    const qint64 blobID = GetIntVeld(q, QStringLiteral("BlobID"));
                    QByteArray inhoud;
                    if (blobID != 0 && HaalBlobOp(dm, q.Waarde(QStringLiteral("Blobtabel")).toString(), blobID, inhoud)) {
                        const QString opslag = GetStandaardOpslagtabel(dm);
                        qint64 nieuw = 0;
                        BergNieuweBlob(dm, opslag, nieuw, inhoud, 0, behouden, jaar);
                        vervang[QStringLiteral("BlobID")] = nieuw;
                        vervang[QStringLiteral("Blobtabel")] = opslag;
                    }
                    VoegKopieToe(dm, QStringLiteral("TavUitSchatVelden"), q, vervang);
                }
                Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE TavUitSchatVelden SET Flag = 0") +
                                         MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), dubbel), vanJaar}))));
            }
        }

        // Last: the duplicate is marked deleted.
        if (Eis(dm, dm.ExecSQLAantal(QStringLiteral(" UPDATE TavKlanten SET Flag = 0 WHERE ID = ?"), {dubbel})) != 1)
            throw ETavFout(QStringLiteral("OntdubbelKlant: klant ") + QString::number(dubbel) +
                           QStringLiteral(" niet gemarkeerd"));
    });
    if (inGebruik)
        return;
    resultaat << QStringLiteral("Ontdubbeld: ") + naam + QStringLiteral(" (") + QString::number(dubbel) + QLatin1Char(')');
}

void VerXfinummers(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    try {
        ControleerSchemaNaam(tabel);
        ControleerSchemaNaam(kolom);
        std::vector<std::pair<qint32, QString>> rijen;
        {
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT ") + tabel + QStringLiteral(".KlantID, ") + tabel + QLatin1Char('.') + kolom +
                              QStringLiteral("\r\n FROM ") +
                              MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, tabel,
                                       QStringLiteral("TavKlanten.ID = ") + tabel + QStringLiteral(".KlantID")) +
                              MaakWhere(MaakAndConditie({QStringLiteral("(TavKlanten.Flag = 0)"),
                                                         QStringLiteral(" NOT (") + kolom + QStringLiteral(" IS NULL)"),
                                                         QStringLiteral(" NOT (") + kolom + QStringLiteral(" LIKE  '%X')")})));
            for (; !q.Eof(); q.Next())
                rijen.emplace_back(rijhulp::Int(q, QStringLiteral("KlantID")), q.Waarde(kolom).toString());
        }
        const QDateTime nu = DatumTijdNaarQDateTime(QDateTimeNaarDatumTijd(QDateTime::currentDateTime()));
        std::optional<voortgang::TBereik> bereik;
        if (!rijen.empty())
            bereik.emplace(QStringLiteral("Opschonen ") + tabel.mid(3), static_cast<int>(rijen.size()));
        for (const auto& [klantID, nummer] : rijen) {
            const QString bsn = NormaliseerBSN(nummer);
            const QVariant nieuw = bsn.isEmpty() ? QVariant() : QVariant(bsn.left(8) + QLatin1Char('X'));
            // A row that cannot be written is left as it is; the next follows.
            dm.ExecSQLAantal(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET ") + kolom +
                                 QStringLiteral(" = ?, DatumMutatie = ? WHERE KlantID = ? AND ") + kolom + QStringLiteral(" = ?"),
                             {nieuw, nu, klantID, nummer});
            voortgang::Stap();
        }
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("fout in VerXfinummers (") + tabel + QLatin1Char(',') + kolom + QStringLiteral("): \r\n") +
                    e.Melding());
    }
}

// ---- repairs ----

void RepareerDubbeleAangifteInfo(TTavDataModule& dm, qint32 dubbel, qint32 behouden)
{
    dm.CloseAllQuerys();
    if (dubbel == 0 || dubbel == behouden)
        return;
    try {
        rijhulp::InTransactie(dm, [&] {
            const QString vanDubbel = MaakWhere(MaakIntGelijk(QStringLiteral("AangifteID"), dubbel));
            KopieerAangifteRijen(dm, QStringLiteral("TavTaken"), {QStringLiteral("TaakCode")}, dubbel, behouden);
            Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavTaken") + vanDubbel));
            KopieerAangifteRijen(dm, QStringLiteral("TavNotitie"),
                                 {QStringLiteral("SubForm"), QStringLiteral("Pagina"), QStringLiteral("Kenmerk")}, dubbel,
                                 behouden);
            Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavNotitie") + vanDubbel));
            // The objections would go with the row through the cascade: the
            // kept return gets those of a code it does not have.
            KopieerAangifteRijen(dm, QStringLiteral("TavBezwaar"), {QStringLiteral("BezwBerpCode")}, dubbel, behouden);
            // The assessments move too: their AangifteID refers to the return
            // without a cascade rule, so deleting the duplicate would fail
            // while an assessment still points at it.
            for (const char* t : {"TavOpvraag", "TavStatusRegel", "TavAanslagen"})
                Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE ") + QLatin1String(t) + QStringLiteral(" SET AangifteID = ") +
                                         QString::number(behouden) + vanDubbel));
            Eis(dm, VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM TavAangifte") +
                                     MaakWhere(MaakIntGelijk(QStringLiteral("ID"), dubbel))));
            Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE TavAangifte SET SubNummer = 0 ") +
                                     MaakWhere(MaakIntGelijk(QStringLiteral("ID"), behouden))));
        });
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in RepareerDubbeleAangifteInfo:\r\n") + e.Melding());
    }
}

bool OntDubbelAangifteInfo(TTavDataModule& dm)
{
    try {
        TTavDataSet rijen(cursorsoort::Statisch, QStringLiteral(" SELECT KlantID,Jaar,Periode,BelastingMiddel\r\n FROM TavAangifte") +
                                                     MaakWhere(QStringLiteral("SubNummer IS NULL ")));
        voortgang::TBereik bereik(QStringLiteral("Ontdubbelen aangifteInfo"), rijen.RecordCount());
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        for (; !rijen.Eof(); rijen.Next()) {
            SelectAangifteInfo(dm, query, rijhulp::Int(rijen, QStringLiteral("KlantID")),
                               rijhulp::Int(rijen, QStringLiteral("Jaar")), rijhulp::Int(rijen, QStringLiteral("Periode")),
                               rijhulp::Int(rijen, QStringLiteral("BelastingMiddel")), 0);
            voortgang::Stap();
        }
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in OntDubbelAangifteInfo:\r\n") + e.Melding());
        return false;
    }
}

void RepareerVenOfBedr(TTavDataModule&)
{
    try {
        VoerSQLuitAantal(QStringLiteral(" UPDATE TavKlanten SET TypeKlant = 'b' WHERE ID IN ( SELECT TavKlanten.ID\r\n FROM ") +
                         MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, QStringLiteral("TavBedrijven"),
                                  QStringLiteral("TavKlanten.ID = TavBedrijven.KlantID")) +
                         MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("TavKlanten.TypeKlant"), QStringLiteral("v"), true),
                                                    MaakBoolConditie(QStringLiteral("TavBedrijven.BetaaltVPB"), false)})) +
                         QLatin1Char(')'));
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in RepareerVenOfBedr: \r\n") + e.Melding());
    }
}

void RepareerJaarinVerzendINfo(TTavDataModule&)
{
    static constexpr std::pair<int, int> kJaren[] = {{69, 2009}, {68, 2008}, {67, 2008}, {73, 2009},
                                                     {79, 2010}, {78, 2009}, {77, 2009}};
    try {
        for (const auto& [programma, jaar] : kJaren)
            VoerSQLuitAantal(QStringLiteral(" UPDATE TavVerzendInfo SET Jaar = ") + QString::number(jaar) +
                             QStringLiteral(" WHERE (WelkProgramma = ") + QString::number(programma) +
                             QStringLiteral(")  AND (Jaar <> ") + QString::number(jaar) + QLatin1Char(')'));
        VoerSQLuitAantal(QStringLiteral(" UPDATE TavVerzendInfo SET Jaar = 2009  WHERE (WelkProgramma = 23) AND ((Jaar = 0) OR "
                                        "(Jaar IS NULL)) "));
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in RepareerJaarinVerzendINfo: \r\n") + e.Melding());
    }
}
