// Status lines and tasks of a return.
#include "database/workflow.h"

#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/rijhulp.h"
#include "database/datumwaarden.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QDate>
#include <QDateTime>

namespace {

// Records the status history of a return and keeps its tasks and information requests in step with
// it. AddStatusregel is the central path: it derives the task a new status belongs to and the task
// that follows, then writes the status line, the task rows and the return's current status and
// task in one transaction. The Select functions position a query on a row, the Lees functions copy
// that row into a record, the Get functions combine both, and the Berg functions update or insert.
// Edits to an open row are cancelled and the exception rethrown, so a surrounding transaction can
// roll back.
const QString kStatusRegel = QStringLiteral("TavStatusRegel");
const QString kTaken = QStringLiteral("TavTaken");

using rijhulp::Int;

// A task row is identified by its return and task code together. The columns carry the table name,
// so the condition fits only statements that select from TavTaken under that name.
QString TaakConditie(qint32 aangifteID, qint32 taakCode)
{
    return MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("TavTaken.AangifteID"), aangifteID),
                                      MaakIntGelijk(QStringLiteral("TavTaken.TaakCode"), taakCode)}));
}

// Inside a writer a failed insert raises, so the surrounding transaction
// rolls back instead of committing a status change without its task row.
void VoegTaakToeOfFaal(TTavDataModule& dm, const TTavTaakRec& rec)
{
    // VoegTaakToe reports failure through its result, which a transaction would not notice.
    // Turning false into an exception is what makes AddStatusregel reach its rollback.
    if (!VoegTaakToe(dm, rec))
        throw ETavFout(QStringLiteral("Taak ") + QString::number(rec.TaakCode) +
                       QStringLiteral(" kon niet worden toegevoegd: ") + dm.LaatsteFout());
}

// Sets the status line a task points at, inserting the task if the return does not have it yet. A
// statusID of 0 means the task has no status line. On an existing row only StatusID changes, so a
// task taken out of the workflow stays out, while a new row starts with InWorkFlow true.
void TaakBijWerken(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, qint32 statusID)
{
    if (aangifteID == 0)
        throw ETavFout(QStringLiteral("TaakBijWerken: AangID = 0"));
    // Code 100 is what GetAangifteTaakCode answers when it finds no task and is not a task of its
    // own, so the lowest accepted code is 101. AddStatusregel replaces values up to 100 before it
    // calls this.
    if (taakCode < 101 || taakCode > 999)
        throw ETavFout(QStringLiteral("TaakBijWerken: Taakcode = ") + QString::number(taakCode));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    query.ZetTabel(kTaken);
    query.ZetSleutelVelden({QStringLiteral("AangifteID"), QStringLiteral("TaakCode")});
    query.OpenSQL(QStringLiteral(" SELECT AangifteID, TaakCode, StatusID\r\n FROM TavTaken") +
                  TaakConditie(aangifteID, taakCode));
    if (!query.Eof()) {
        query.Edit();
        try {
            dm.ZetIntVeld(query, QStringLiteral("StatusID"), statusID);
            query.Post();
        } catch (...) {
            query.Cancel();
            throw;
        }
        return;
    }
    TTavTaakRec rec;
    rec.AangifteID = aangifteID;
    rec.TaakCode = taakCode;
    rec.StatusID = statusID;
    rec.InWorkFlow = true;
    VoegTaakToeOfFaal(dm, rec);
}

// Points the return at its newest status line and current task. StatusID must be the ID of a
// status line that is already stored, because GetHuidigeStatusCode follows it to find the status
// code.
void AangifteInfoBijwerken(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, qint32 statusID)
{
    if (aangifteID == 0)
        throw ETavFout(QStringLiteral("AangifteInfoBijwerken: aangID = 0"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    query.ZetTabel(QStringLiteral("TavAangifte"));
    query.OpenSQL(QStringLiteral(" SELECT ID, HuidigeStatusID, HuidigeTaakCode\r\n FROM TavAangifte") +
                  MaakWhere(MaakIntGelijk(QStringLiteral("ID"), aangifteID)));
    // A return that does not exist raises instead of being skipped; within AddStatusregel this
    // undoes the status line and the task changes written just before.
    if (query.Eof())
        throw ETavFout(QStringLiteral("AangifteInfo met ID = ") + QString::number(aangifteID) +
                       QStringLiteral(" niet gevonden"));
    query.Edit();
    try {
        dm.ZetIntWaarde(query, QStringLiteral("HuidigeStatusID"), statusID);
        dm.ZetIntWaarde(query, QStringLiteral("HuidigeTaakCode"), taakCode);
        query.Post();
    } catch (...) {
        query.Cancel();
        throw;
    }
    query.Close();
}

}  // namespace

// Gives the task a status line is booked on, from the return's current task and the new status.
// Most listed statuses fix the task outright; 3000, 4000, 7000 and 8000 also depend on the current
// task, and an unlisted status outside 9000 to 9790 keeps it. For example, status 4100 gives 400
// whatever the current task is.
int TaakVanStatus(int cur, int status)
{
    int taak = cur;
    switch (status) {
    case 1000: case 2000: case 2050: case 2060: case 2100: taak = 200; break;
    case 3000: taak = cur == 300 ? 300 : 200; break;
    case 3300: taak = 300; break;
    // Status 4000 sits on the border of two tasks: with current task 400 it stays at 400, with 300
    // or anything else it is booked on 300. Statuses 3000 and 7000 work the same way.
    case 4000: taak = cur == 400 ? 400 : 300; break;
    case 4100: case 4200: taak = 400; break;
    case 5100: case 5150: case 5200: case 5300: case 5400: taak = 500; break;
    case 6100: case 6150: case 6200: case 6300: case 6350: case 6400: case 6500: case 6600: taak = 600; break;
    case 7000: taak = cur == 700 ? 700 : 600; break;
    case 7200: case 7300: case 7400: taak = 700; break;
    // Two current tasks are kept here: 700 stays 700 and 800 stays 800, while for instance 300 or
    // 999 gives 600.
    case 8000: taak = (cur == 700 || cur == 800) ? cur : 600; break;
    case 8200: case 8300: case 8400: case 8500: taak = 800; break;
    default:
        if (status >= 9000 && status <= 9790)
            taak = 900;
    }
    // Only a kept current task can still be 100 or less, or 999. A return without a task (100)
    // starts at 200, and a finished one (999) reopens at 600, so the result is a code
    // TaakBijWerken accepts.
    if (taak <= 100)
        taak = 200;
    else if (taak == 999)
        taak = 600;
    return taak;
}

// ---- status lines ----

int GetHuidgeTaakCode(TTavDataModule& dm, qint32 aangifteID, qint16 statusCode)
{
    // Gives the task that is current after a status, read from TavStatusCode, with 200 as the
    // answer when the code is not in that table. Unlike TaakVanStatus it looks at which tasks the
    // return has in its workflow.
    int taak = 200;
    try {
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT TaakCode\r\n FROM TavStatusCode") +
                                                 MaakWhere(MaakIntGelijk(QStringLiteral("Code"), statusCode)));
        if (!rij.Eof())
            taak = Int(rij, "TaakCode");
        // The order of these two tests matters, because the first can feed the second. With 400 in
        // the table and neither 400 nor 500 in the workflow, the task goes from 400 to 500 and
        // then to 600.
        if (taak == 400 && !TaakInWorkflow(dm, aangifteID, 400))
            taak = 500;
        if (taak == 500 && !TaakInWorkflow(dm, aangifteID, 500))
            taak = 600;
    } catch (const std::exception& e) {
        // A failure is reported and not passed on; the function returns the value reached so far,
        // which is 200 if the first lookup failed.
        FoutMelding(QStringLiteral("Fout in GetHuidgeTaakCode:\n") + QString::fromUtf8(e.what()));
    }
    return taak;
}

// Answers 100 for a zero ID or when the field lookup fails. The caller AddStatusregel accepts that
// value as "no task yet", and TaakVanStatus turns it into 200 unless the status itself fixes a
// task.
int GetAangifteTaakCode(TTavDataModule& dm, qint32 aangifteID)
{
    qint64 taak = 0;
    if (aangifteID == 0 || !dm.GetVeldOpID(QStringLiteral("TavAangifte"), QStringLiteral("HuidigeTaakCode"), taak, aangifteID))
        return 100;
    return static_cast<int>(taak);
}

// Answers 999 when there is no current status: a zero ID, a failed lookup, or a status line that
// is missing or marked deleted. Here 999 is a status code, not the finished task of the same
// number.
int GetHuidigeStatusCode(TTavDataModule& dm, qint32 aangifteID)
{
    qint64 statusID = 0;
    if (aangifteID == 0 ||
        !dm.GetVeldOpID(QStringLiteral("TavAangifte"), QStringLiteral("HuidigeStatusID"), statusID, aangifteID))
        return 999;
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectStatusregel(dm, query, static_cast<qint32>(statusID), false))
        return 999;
    return Int(query, "StatusCode");
}

// Adds a status line to a return and moves its tasks along, returning the ID of the new line. An
// empty date means today and user 0 means the current user. The tasks are worked out before the
// transaction starts; the writes inside it succeed together or are rolled back, after which the
// exception goes on to the caller.
qint32 AddStatusregel(TTavDataModule& dm, qint32 aangifteID, qint16 statusCode, const QString& datum,
                      qint32 gebruikerID, const QString& opmerking)
{
    if (aangifteID == 0)
        throw ETavFout(QStringLiteral("AddStatusregel: AangifteId is 0"));
    // Dates travel through these records as eight-digit text, day first: 1 February is 0102
    // followed by the year.
    const QString dag = datum.isEmpty() ? QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) : datum;
    if (gebruikerID == 0)
        gebruikerID = static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID);
    const int cur = GetAangifteTaakCode(dm, aangifteID);
    // The lower bound is 100 and not 101, so that a return without a task can receive its first
    // status line.
    if (cur < 100 || cur > 999)
        throw ERangeError();
    const bool wasGereed = cur == 999;
    const int taak = TaakVanStatus(cur, statusCode);
    int volgende = GetHuidgeTaakCode(dm, aangifteID, statusCode);
    // A table value of 100 or less names no usable task, so the return then stays on the task the
    // status line is booked on.
    if (volgende <= 100)
        volgende = taak;

    TTavStatusRegelRec regel;
    regel.AangifteID = aangifteID;
    regel.StatusCode = statusCode;
    regel.Datum = dag;
    regel.GebruikerID = gebruikerID;
    regel.Opmerking = opmerking.left(255);
    regel.TaakCode = taak;

    dm.StartTransactie();
    try {
        // The status line goes first because saving it fills regel.ID, which the task row and the
        // return refer to below.
        BergStatusregel(dm, regel);
        // A new status reopens a finished return, so task 999 loses its status line. TaakVanStatus
        // never returns 999, so the next write cannot be to this same row.
        if (wasGereed)
            TaakBijWerken(dm, aangifteID, 999, 0);
        TaakBijWerken(dm, aangifteID, taak, regel.ID);
        // The following task is opened without a status line. Without this comparison, a status
        // that leaves the task unchanged would overwrite the regel.ID just stored with 0.
        if (volgende != taak)
            TaakBijWerken(dm, aangifteID, volgende, 0);
        AangifteInfoBijwerken(dm, aangifteID, volgende, regel.ID);
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
    dm.CommitTransactie();
    return regel.ID;
}

// Positions the query on a status line. Flag 0 marks a deleted line, which counts as not found
// unless ookVerwijderd is set; the query then still stands on that row, so callers must go by the
// result.
bool SelectStatusregel(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookVerwijderd)
{
    if (!dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kStatusRegel, query))
        return false;
    return ookVerwijderd || GetIntVeld(query, QStringLiteral("Flag")) != 0;
}

// Finds a line that is not deleted by return, status and user, and gives the first in ID order or
// 0. An empty date supplies an empty condition in place of the date test.
qint32 ZoekStatusregel(TTavDataModule&, qint32 aangifteID, qint32 statusCode, qint32 gebruikerID, const QString& datum)
{
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT ID\r\n FROM TavStatusRegel") +
                        MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("AangifteID"), aangifteID),
                                                   MaakIntGelijk(QStringLiteral("StatusCode"), statusCode),
                                                   MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID),
                                                   datum.isEmpty() ? QString() : MaakDatumGelijk(QStringLiteral("Datum"), datum),
                                                   QStringLiteral("(Flag = 1)")})) +
                        MaakOrderBy(QStringLiteral("ID")));
    return rij.Eof() ? 0 : Int(rij, "ID");
}

// Fills the record from the current row without moving the query. StatusOmschrijving is not read
// from the row but looked up from the status code, and an empty DatumInvoer becomes 0.
void LeesStatusregelRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavStatusRegelRec& rec)
{
    rec.ID = Int(query, "ID");
    rec.AangifteID = Int(query, "AangifteID");
    rec.Datum = GetDatumVeldOfWaarde(query, QStringLiteral("Datum"));
    rec.StatusCode = Int(query, "StatusCode");
    rec.GebruikerID = Int(query, "GebruikerID");
    const QVariant opm = query.Waarde(QStringLiteral("Opmerking"));
    rec.Opmerking = opm.isNull() ? QString() : opm.toString().left(255);
    rec.TaakCode = Int(query, "TaakCode");
    const QVariant invoer = query.Waarde(QStringLiteral("DatumInvoer"));
    rec.DatumInvoer = invoer.isNull() ? 0 : QDateTimeNaarDatumTijd(invoer.toDateTime());
    rec.StatusOmschrijving = GetStatusOmschrijving(dm, static_cast<qint16>(rec.StatusCode));
    rec.Nieuw = false;
}

bool GetStatusregel(TTavDataModule& dm, qint32 id, TTavStatusRegelRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // Deleted lines are included, so a caller can still read a line that GetHuidigeStatusCode
    // ignores.
    if (!SelectStatusregel(dm, query, id, true))
        return false;
    LeesStatusregelRec(dm, query, rec);
    return true;
}

// Updates the line with rec.ID or inserts a new one, and leaves the stored ID in rec.
// StatusOmschrijving is not written, since it is derived on reading.
void BergStatusregel(TTavDataModule& dm, TTavStatusRegelRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // Deleted lines are searched too, so saving one updates the existing row instead of inserting
    // a second; writing Flag 1 below makes it active again.
    rec.Nieuw = !SelectStatusregel(dm, query, rec.ID, true);
    BereidRijVoor(dm, rec.Nieuw, query, kStatusRegel);
    try {
        dm.ZetIntVeld(query, QStringLiteral("AangifteID"), rec.AangifteID);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("Datum"), rec.Datum);
        dm.ZetIntWaarde(query, QStringLiteral("StatusCode"), rec.StatusCode);
        dm.ZetIntWaarde(query, QStringLiteral("GebruikerID"), rec.GebruikerID);
        dm.ZetTekstWaarde(query, QStringLiteral("Opmerking"), rec.Opmerking);
        dm.ZetIntWaarde(query, QStringLiteral("Flag"), 1);
        dm.ZetIntWaarde(query, QStringLiteral("TaakCode"), rec.TaakCode);
        // The entry time is set only on insertion, so later edits keep the moment the line was
        // first entered.
        if (rec.Nieuw)
            query.ZetVeld(QStringLiteral("DatumInvoer"), QDateTime::currentDateTime());
        query.Post();
    } catch (...) {
        query.Cancel();
        throw;
    }
    // The ID must be read after Post, when a new row has been stored, and before Close, while the
    // row is still available.
    rec.ID = Int(query, "ID");
    query.Close();
    rec.Nieuw = false;
}

qint32 GetLaatsteStatusregelID(TTavDataModule& dm, qint32 aangifteID)
{
    if (aangifteID == 0)
        return 0;
    return static_cast<qint32>(GetHoogsteWaarde(dm, kStatusRegel, QStringLiteral("ID"),
                                                QStringLiteral("AangifteID = ") + QString::number(aangifteID) +
                                                    QStringLiteral(" AND Flag = 1")));
}

// Gives the highest value of a column among the rows that meet the condition. Table and column
// names cannot be bound as parameters and are joined into the statement, so both must pass the
// identifier check, and the condition text must pass EisVeiligeConditie, before the query runs.
qint64 GetHoogsteWaarde(TTavDataModule&, const QString& tabel, const QString& veld, const QString& conditie)
{
    if (!IsGeldigeIdentifier(tabel) || !IsGeldigeIdentifier(veld))
        throw ETavFout(QStringLiteral("GetHoogsteWaarde: ongeldige naam"));
    EisVeiligeConditie(QStringLiteral("GetHoogsteWaarde"), conditie);
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT MAX(") + veld + QStringLiteral(") AS HoogsteWaarde\r\n FROM ") +
                                             tabel + MaakWhere(conditie));
    return rij.Eof() ? 0 : GetIntVeld(rij, QStringLiteral("HoogsteWaarde"));
}

TDatumTijd GetHoogsteDatum(TTavDataModule&, const QString& tabel, const QString& veld, const QString& conditie)
{
    if (!IsGeldigeIdentifier(tabel) || !IsGeldigeIdentifier(veld))
        throw ETavFout(QStringLiteral("GetHoogsteDatum: ongeldige naam"));
    EisVeiligeConditie(QStringLiteral("GetHoogsteDatum"), conditie);
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT MAX(") + veld + QStringLiteral(") AS HoogsteWaarde\r\n FROM ") +
                                             tabel + MaakWhere(conditie));
    // MAX over no matching rows still returns one row, holding NULL, so testing for the end of the
    // set is not enough; both cases give 0.
    return rij.Eof() || rij.IsNull(QStringLiteral("HoogsteWaarde"))
               ? 0
               : VeldNaarDatumTijd(rij.Waarde(QStringLiteral("HoogsteWaarde")), QStringLiteral("HoogsteWaarde"));
}

// ---- tasks ----

bool SelectTaak(TTavDataModule&, TTavAdoQuery& query, qint32 aangifteID, qint32 taakCode)
{
    if (aangifteID == 0)
        return false;
    query.ZetSleutelVelden({QStringLiteral("AangifteID"), QStringLiteral("TaakCode")});
    // TaakCode must be present before it is compared, because the caller's query may be open on a
    // different selection.
    if (query.Active() && !query.Eof() && query.HeeftVeld(QStringLiteral("TaakCode")) &&
        GetIntVeld(query, QStringLiteral("AangifteID")) == aangifteID &&
        GetIntVeld(query, QStringLiteral("TaakCode")) == taakCode)
        return true;
    query.Close();
    query.ZetTabel(kTaken);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavTaken") + TaakConditie(aangifteID, taakCode));
    return !query.Eof();
}

bool TaakBestaat(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectTaak(dm, query, aangifteID, taakCode);
}

// A task counts as in the workflow only if its row exists and InWorkFlow is filled and true.
// GetHuidgeTaakCode uses this to step over tasks.
bool TaakInWorkflow(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectTaak(dm, query, aangifteID, taakCode))
        return false;
    const QVariant w = query.Waarde(QStringLiteral("InWorkFlow"));
    return !w.isNull() && w.toBool();
}

void LeesTaakRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavTaakRec& rec)
{
    rec.AangifteID = Int(query, "AangifteID");
    rec.StatusID = Int(query, "StatusID");
    rec.ToegewezenAanID = Int(query, "ToegewezenAanID");
    rec.TaakCode = Int(query, "TaakCode");
    rec.TaakOmschrijving = GetCodeOmschrijving(dm, rec.TaakCode, QStringLiteral("TavTaakCode"));
    const QVariant w = query.Waarde(QStringLiteral("InWorkFlow"));
    rec.InWorkFlow = !w.isNull() && w.toBool();
    rec.Werklast = Int(query, "Werklast");
    rec.PlanningsDatum = GetDatumVeldOfWaarde(query, QStringLiteral("PlanningsDatum"));
    rec.Nieuw = false;
}

bool GetTaak(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, TTavTaakRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectTaak(dm, query, aangifteID, taakCode))
        return false;
    LeesTaakRec(dm, query, rec);
    return true;
}

// Returns an empty list for a zero ID. The statement has no ORDER BY, so callers should not rely
// on the order of the tasks.
QList<TTavTaakRec> GetTakenVanAangifte(TTavDataModule& dm, qint32 aangifteID)
{
    QList<TTavTaakRec> taken;
    if (aangifteID == 0)
        return taken;
    // All rows at once: reading a row looks up its task description.
    TTavAdoQuery query(cursorsoort::Statisch);
    query.ZetTabel(kTaken);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavTaken") +
                  MaakWhere(MaakIntGelijk(QStringLiteral("TavTaken.AangifteID"), aangifteID)));
    for (; !query.Eof(); query.Next()) {
        TTavTaakRec rec;
        LeesTaakRec(dm, query, rec);
        taken.append(rec);
    }
    return taken;
}

// Inserts a task and reports success as the result. Column names and values are built as two
// parallel lists, so each addition must go to both. Numbers that are 0 and an empty planning date
// are left out: with StatusID 12 and no other optional values, the columns are AangifteID,
// TaakCode, StatusID and InWorkFlow.
bool VoegTaakToe(TTavDataModule&, const TTavTaakRec& rec)
{
    QStringList velden{QStringLiteral("AangifteID"), QStringLiteral("TaakCode")};
    QStringList waarden{QString::number(rec.AangifteID), QString::number(rec.TaakCode)};
    const auto getal = [&](const char* veld, qint32 n) {
        if (n != 0) {
            velden << QLatin1String(veld);
            waarden << QString::number(n);
        }
    };
    getal("StatusID", rec.StatusID);
    getal("ToegewezenAanID", rec.ToegewezenAanID);
    velden << QStringLiteral("InWorkFlow");
    waarden << BoolLiteral(rec.InWorkFlow);
    getal("Werklast", rec.Werklast);
    if (!rec.PlanningsDatum.isEmpty()) {
        velden << QStringLiteral("PlanningsDatum");
        waarden << DatumLiteralUitTekst(rec.PlanningsDatum);
    }
    return InsertRecord(kTaken, velden, waarden);
}

// Saves a whole task by its return and task code. An existing row gets all five other columns, so
// the caller must fill the record completely, for instance with GetTaak, or stored values are
// overwritten by defaults.
void BergTaak(TTavDataModule& dm, TTavTaakRec& rec)
{
    if (rec.AangifteID == 0)
        throw ETavFout(QStringLiteral("AangifteID = 0"));
    if (rec.TaakCode == 0)
        throw ETavFout(QStringLiteral("Taakcode = 0"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (SelectTaak(dm, query, rec.AangifteID, rec.TaakCode)) {
        query.Edit();
        try {
            dm.ZetIntVeld(query, QStringLiteral("StatusID"), rec.StatusID);
            dm.ZetIntVeld(query, QStringLiteral("ToegewezenAanID"), rec.ToegewezenAanID);
            dm.ZetBoolWaarde(query, QStringLiteral("InWorkFlow"), rec.InWorkFlow);
            dm.ZetIntWaarde(query, QStringLiteral("Werklast"), rec.Werklast);
            dm.ZetDatumVeldUitTekst(query, QStringLiteral("PlanningsDatum"), rec.PlanningsDatum);
            query.Post();
        } catch (...) {
            query.Cancel();
            throw;
        }
    } else {
        query.Close();
        VoegTaakToeOfFaal(dm, rec);
    }
    rec.Nieuw = false;
}

// Changes the planning date and assignee of a task and leaves the status, workload and workflow
// flag of an existing row alone. A missing task is inserted as part of the workflow.
void BijwerkenPlanning(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, TDatumTijd planningsDatum,
                       qint32 toegewezenAanID)
{
    if (aangifteID == 0)
        throw ETavFout(QStringLiteral("BijwerkenPlanning: AangID = 0"));
    if (taakCode < 101 || taakCode > 999)
        throw ETavFout(QStringLiteral("BijwerkenPlanning: Taakcode = ") + QString::number(taakCode));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (SelectTaak(dm, query, aangifteID, taakCode)) {
        query.Edit();
        try {
            dm.ZetDatumVeld(query, QStringLiteral("PlanningsDatum"), planningsDatum);
            dm.ZetIntVeld(query, QStringLiteral("ToegewezenAanID"), toegewezenAanID);
            query.Post();
        } catch (...) {
            query.Cancel();
            throw;
        }
        return;
    }
    TTavTaakRec rec;
    rec.AangifteID = aangifteID;
    rec.TaakCode = taakCode;
    rec.InWorkFlow = true;
    rec.ToegewezenAanID = toegewezenAanID;
    // A null date leaves the text empty, which makes VoegTaakToe omit the column instead of
    // storing a date for zero.
    if (!IsNulDatumTijd(planningsDatum))
        rec.PlanningsDatum = DatumTijdNaarQDateTime(planningsDatum).date().toString(QStringLiteral("ddMMyyyy"));
    VoegTaakToeOfFaal(dm, rec);
}

// ---- information requests ----

bool SelectOpvraag(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), QStringLiteral("TavOpvraag"), query);
}

bool GetOpvraag(TTavDataModule& dm, qint32 id, TTavOpvraagRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectOpvraag(dm, query, id))
        return false;
    LeesOpvraagRec(dm, query, rec);
    return true;
}

void LeesOpvraagRec(TTavDataModule&, const TTavAdoQuery& query, TTavOpvraagRec& rec)
{
    const auto tekst = [&](const char* veld) {
        const QVariant w = query.Waarde(QLatin1String(veld));
        return w.isNull() ? QString() : w.toString();
    };
    rec.ID = Int(query, "ID");
    rec.AangifteID = Int(query, "AangifteID");
    rec.GebruikerID = Int(query, "GebruikerID");
    rec.OpvraagStatus = Int(query, "OpvraagStatus");
    rec.OpvragenBij = tekst("OpvragenBij");
    rec.GegKlantGevr = GetDatumVeldOfWaarde(query, QStringLiteral("GegKlantGevr"));
    rec.GegKlantOntv = GetDatumVeldOfWaarde(query, QStringLiteral("GegKlantOntv"));
    rec.DatumDeadline = GetDatumVeldOfWaarde(query, QStringLiteral("DatumDeadline"));
    rec.TaakCode = Int(query, "TaakCode");
    rec.OpvraagOmschr = tekst("OpvraagOmschr");
    rec.Samenvatting = tekst("Samenvatting");
    const QVariant mutatie = query.Waarde(QStringLiteral("DatumMutatie"));
    rec.DatumMutatie = mutatie.isNull() ? 0 : QDateTimeNaarDatumTijd(mutatie.toDateTime());
    rec.Nieuw = false;
}

// Updates the request with rec.ID or inserts it, and returns the stored ID in rec. DatumMutatie in
// rec is neither used nor refreshed; the stamp goes only to the row.
void BergOpvraag(TTavDataModule& dm, TTavOpvraagRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectOpvraag(dm, query, rec.ID);
    BereidRijVoor(dm, rec.Nieuw, query, QStringLiteral("TavOpvraag"));
    try {
        dm.ZetIntVeld(query, QStringLiteral("AangifteID"), rec.AangifteID);
        dm.ZetIntVeld(query, QStringLiteral("GebruikerID"), rec.GebruikerID);
        dm.ZetIntWaarde(query, QStringLiteral("OpvraagStatus"), rec.OpvraagStatus);
        // An empty text equals a NULL column: an unchanged request keeps its stamp.
        const auto zetTekst = [&](const QString& veld, const QString& waarde) {
            const QVariant w = query.Waarde(veld);
            if ((w.isNull() ? QString() : w.toString()) != waarde)
                dm.ZetTekstWaarde(query, veld, waarde);
        };
        zetTekst(QStringLiteral("OpvragenBij"), rec.OpvragenBij);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("GegKlantGevr"), rec.GegKlantGevr);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("GegKlantOntv"), rec.GegKlantOntv);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("DatumDeadline"), rec.DatumDeadline);
        zetTekst(QStringLiteral("OpvraagOmschr"), rec.OpvraagOmschr);
        zetTekst(QStringLiteral("Samenvatting"), rec.Samenvatting);
        dm.ZetIntWaarde(query, QStringLiteral("TaakCode"), rec.TaakCode);
        // This test follows the other columns because it depends on whether writing them changed
        // anything; moved up, it would miss later changes.
        if (rec.Nieuw || dm.IsGewijzigd)
            query.ZetVeld(QStringLiteral("DatumMutatie"), QDateTime::currentDateTime());
        query.Post();
    } catch (...) {
        query.Cancel();
        throw;
    }
    rec.ID = Int(query, "ID");
    rec.Nieuw = false;
}

// Collects who the requests with status 20 or 30 of a return are addressed to. Without such
// requests it returns false, with namen empty and soort 2.
bool ZoekOpvragen(TTavDataModule&, qint32 aangifteID, int taakCode, QString& namen, int32_t& soort)
{
    namen.clear();
    soort = 2;
    TTavAdoQuery query(cursorsoort::Statisch);
    query.OpenSQL(QStringLiteral(" SELECT OpvragenBij,TaakCode\r\n FROM TavOpvraag") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("AangifteID"), aangifteID),
                                             QStringLiteral("(OpvraagStatus in (") + QStringLiteral("20") +
                                                 QStringLiteral(", ") + QStringLiteral("30") + QStringLiteral("))")})) +
                  QStringLiteral(" ORDER BY ID"));
    if (query.Eof()) return false;
    for (; !query.Eof(); query.Next()) {
        // One request whose task is at or before taakCode is enough for 7, and later rows do not
        // set it back. With taakCode 400, a request for task 300 gives 7 and one for 500 leaves
        // soort as it was. An empty TaakCode reads as 0.
        if (taakCode >= query.Waarde(QStringLiteral("TaakCode")).toInt()) soort = 7;
        const QVariant bij = query.Waarde(QStringLiteral("OpvragenBij"));
        const QString naam = bij.isNull() ? QString() : bij.toString();
        if (!namen.contains(naam)) namen += QStringLiteral(", ") + naam;
    }
    // Each name was added with a separator in front, so ", A, B" becomes "A, B"; on an empty text
    // this does nothing.
    namen.remove(0, 2);
    return true;
}
