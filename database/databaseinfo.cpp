/*
 * Keeps the one information row of the database and the working copy of it in the module state in
 * step. The row is held there in two separate parts: a record of its columns, and its settings
 * text as an ini in memory. Reading a part replaces that part whole; writing the record or the
 * whole settings text sends what memory holds at that moment, so the matching read has to come
 * first. The updates carry no WHERE, because the table is taken to hold a single row. Reading or
 * writing one setting goes back to the stored text each time.
 */
#include "database/databaseinfo.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/modulestaat.h"
#include "database/schemaoperaties.h"
#include "database/tavdataset.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString kLeesRij = QStringLiteral(" SELECT *\r\n FROM TavDatabaseInfo");

// The stored settings text as lines; NULL gives no lines.
QStringList LeesInstellingenRegels(TTavDataModule& dm)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT Instellingen\r\n FROM TavDatabaseInfo"));
    if (rij.Eof() || rij.IsNull(QStringLiteral("Instellingen")))
        return {};
    const QString tekst = ib::VanCp1252(rij.Waarde(QStringLiteral("Instellingen")).toByteArray());
    // Each stored line ends in CR LF, so the split leaves one empty item at the end: "a\r\nb\r\n"
    // gives "a", "b" and "", and the last is dropped. An empty text likewise ends up as no lines.
    QStringList regels = tekst.split(QStringLiteral("\r\n"));
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    return regels;
}

// The reverse of LeesInstellingenRegels: the last line gets its CR LF too, so reading back gives
// the same list. Opens no transaction itself; both callers have one open.
void SchrijfInstellingenRegels(TTavDataModule& dm, const QStringList& regels)
{
    QString tekst;
    for (const QString& r : regels)
        tekst += r + QStringLiteral("\r\n");
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavDatabaseInfo SET Instellingen = ?"), {ib::NaarCp1252(tekst)}) < 0)
        throw ETavFout(dm.LaatsteFout());
}

}  // namespace

void LeesDatabaseInfo(TTavDataModule& dm)
{
    TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
    // Cleared first, so that a table without a row leaves defaults and not the values of an
    // earlier read.
    info = TDatabaseInfoRec{};
    TTavDataSet rij(cursorsoort::Vooruit, kLeesRij);
    if (rij.Eof())
        return;
    info.DbGUID = rij.Waarde(QStringLiteral("DbGUID")).toString().left(40);
    info.UpdateNummer = static_cast<int>(GetIntVeld(rij, QStringLiteral("UpdateNummer")));
    info.UpdateOk = rij.Waarde(QStringLiteral("UpdateOk")).toBool();
    info.MajorVersion = static_cast<int>(GetIntVeld(rij, QStringLiteral("MajorVersion")));
    info.MinorVersion = static_cast<int>(GetIntVeld(rij, QStringLiteral("MinorVersion")));
    info.Informatie = rij.Waarde(QStringLiteral("Informatie")).toString().left(255);
    info.IsBackUp = rij.Waarde(QStringLiteral("IsBackUp")).toBool();
    info.DatumBackUp = VeldNaarDatumTijd(rij.Waarde(QStringLiteral("DatumBackUp")), QStringLiteral("DatumBackUp"));
    info.DatumAanmaak = VeldNaarDatumTijd(rij.Waarde(QStringLiteral("DatumAanmaak")), QStringLiteral("DatumAanmaak"));
    info.DatumMutatie = VeldNaarDatumTijd(rij.Waarde(QStringLiteral("DatumMutatie")), QStringLiteral("DatumMutatie"));
}

void SchrijfDatabaseInfo(TTavDataModule& dm)
{
    TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
    // The new time goes into the record before the statement runs, so it stays there when the
    // update fails. Identity, creation date and backup fields are not written back.
    info.DatumMutatie = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavDatabaseInfo SET UpdateNummer = ?, UpdateOk = ?, MajorVersion = ?, MinorVersion = ?,"
                       " Informatie = ?, DatumMutatie = ?"),
        {info.UpdateNummer, info.UpdateOk, info.MajorVersion, info.MinorVersion, info.Informatie,
         DatumTijdNaarQDateTime(info.DatumMutatie)});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
}

// Looks at two columns only; any other missing column goes unnoticed here.
bool VeldenAanwezig(TTavDataModule& dm)
{
    return VeldBestaat(dm, QStringLiteral("TavVerzendInfo"), QStringLiteral("KlantID")) &&
           VeldBestaat(dm, QStringLiteral("TavCertificaten"), QStringLiteral("IdentNummer"));
}

void ControleerOfErVeldenOntbreken(TTavDataModule& dm)
{
    try {
        TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
        // Works on the number in memory, so LeesDatabaseInfo must have run. A database at 45 or
        // lower is left alone.
        if (info.UpdateNummer > 45 && !VeldenAanwezig(dm)) {
            info.UpdateNummer = 45;
            SchrijfDatabaseInfo(dm);
        }
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in ControleerOfErVeldenOntbreken:\r\n") + e.Melding());
    }
}

void LeesDatabaseInstellingen(TTavDataModule& dm)
{
    ModuleStaat(dm).DatabaseInstellingen.ZetRegels(LeesInstellingenRegels(dm));
}

// Replaces the stored text without reading it first, so keys that another workstation saved since
// the last load are overwritten. IniWriteString merges a single key instead.
void SchrijfDatabaseInstellingen(TTavDataModule& dm)
{
    const QStringList regels = ModuleStaat(dm).DatabaseInstellingen.Regels();
    dm.StartTransactie();
    try {
        SchrijfInstellingenRegels(dm, regels);
        dm.CommitTransactie();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
}

void IniReadString(TTavDataModule& dm, const QString& sectie, const QString& sleutel, QString& waarde,
                   const QString& standaard)
{
    LeesDatabaseInstellingen(dm);
    waarde = ModuleStaat(dm).DatabaseInstellingen.ReadString(sectie, sleutel, standaard);
}

int IniReadInteger(TTavDataModule& dm, const QString& sectie, const QString& sleutel, int standaard)
{
    try {
        QString tekst;
        IniReadString(dm, sectie, sleutel, tekst, QString::number(standaard));
        bool ok = false;
        const int n = tekst.trimmed().toInt(&ok);
        // " 12 " gives 12; "12a" or an empty text gives the default.
        return ok ? n : standaard;
    } catch (const std::exception&) {
        return standaard;
    }
}

void IniWriteString(TTavDataModule& dm, const QString& sectie, const QString& sleutel, const QString& waarde)
{
    TTavGeheugenIni& ini = ModuleStaat(dm).DatabaseInstellingen;
    try {
        // Stands outside the inner try, so a start that throws is not followed by a rollback.
        dm.StartTransactie();
        try {
            // Taking the row first (a write, as SELECT ... FOR UPDATE would on
            // the server) holds off every other writer until the commit; on
            // the file database the write lock is taken before anything is read.
            if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavDatabaseInfo SET DatumMutatie = DatumMutatie")) < 0)
                throw ETavFout(dm.LaatsteFout());
            ini.ZetRegels(LeesInstellingenRegels(dm));
            ini.WriteString(sectie, sleutel, waarde);
            SchrijfInstellingenRegels(dm, ini.Regels());
            dm.CommitTransactie();
        } catch (...) {
            dm.RollbackTransactie();
            throw;
        }
    } catch (const ETavFout& e) {
        // After a failed write the value still goes into the memory copy, where it lasts until the
        // next load replaces it.
        ini.WriteString(sectie, sleutel, waarde);
        ErrorMessage(QStringLiteral("Fout in IniWriteString:\r\n") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void IniWriteInteger(TTavDataModule& dm, const QString& sectie, const QString& sleutel, int waarde)
{
    IniWriteString(dm, sectie, sleutel, QString::number(waarde));
}
