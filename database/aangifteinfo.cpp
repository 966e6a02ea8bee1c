// Return-info rows.
#include "database/aangifteinfo.h"

#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/onderhoud.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/belastingjaar.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

const QString kAangifte = QStringLiteral("TavAangifte");

// SelectAangifteInfo and ZoekAangifteID both build their condition here, so that the same five key
// parts lead both to the same rows.
QString SleutelConditie(qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel, qint32 subNummer)
{
    return MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                      MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                      MaakIntGelijk(QStringLiteral("Periode"), periode),
                                      MaakIntGelijk(QStringLiteral("BelastingMiddel"), belastingMiddel),
                                      MaakIntGelijk(QStringLiteral("SubNummer"), subNummer)}));
}

bool HeeftSubNummers(qint32 belastingMiddel) { return belastingMiddel == 2 || belastingMiddel == 3 || belastingMiddel == 5; }

}  // namespace

// The client is tested first, so KlantID 0 gives false even when the year or period is out of
// range. Kind 2 with sub-number 0 raises, while kind 1 with sub-number 0 passes because it has no
// numbered returns. If several rows match, the query stands on the lowest ID.
bool SelectAangifteInfo(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 periode,
                        qint32 belastingMiddel, qint32 subNummer)
{
    if (klantID == 0)
        return false;
    if (jaar < 1981 || jaar > 2199)
        throw ETavFout(QStringLiteral("SelectAangifteInfo: Jaar (") + QString::number(jaar) + QStringLiteral(") onjuist"));
    if (periode < 1 || periode > 99)
        throw ETavFout(QStringLiteral("SelectAangifteInfo: Periode onjuist"));
    if (belastingMiddel < 1 || belastingMiddel > 13)
        throw ETavFout(QStringLiteral("SelectAangifteInfo: Belastingmiddel (") + QString::number(belastingMiddel) +
                       QStringLiteral(") onjuist"));
    if (HeeftSubNummers(belastingMiddel) && (subNummer < 1 || subNummer > 99))
        throw ETavFout(QStringLiteral("SelectAangifteInfo: Subnummer (") + QString::number(subNummer) +
                       QStringLiteral(") Onjuist)"));
    // The caller may hand over a query that is still open on another row, so it is closed before
    // its table and SQL change.
    query.Close();
    query.ZetTabel(kAangifte);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAangifte") +
                  SleutelConditie(klantID, jaar, periode, belastingMiddel, subNummer) + MaakOrderBy(QStringLiteral("ID")));
    return !query.Eof();
}

bool SelectAangifteInfoOpID(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kAangifte, query);
}

// The answer 0 covers both a missing client and a missing row; a key out of range raises in
// SelectAangifteInfo instead.
qint32 GetAangifteID(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                     qint32 subNummer)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectAangifteInfo(dm, query, klantID, jaar, periode, belastingMiddel, subNummer))
        return 0;
    return static_cast<qint32>(GetIntVeld(query, QStringLiteral("ID")));
}

// The query must stand on a row. Nieuw is not touched, and PeriodeTekst is no column of the row:
// it is looked up from the period code and cut at 255 characters.
void LeesAangifteInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavAangifteRec& rec)
{
    const auto getal = [&](const char* veld) { return static_cast<qint32>(GetIntVeld(query, QLatin1String(veld))); };
    rec.ID = getal("ID");
    rec.KlantID = getal("KlantID");
    rec.DocumentID = getal("DocumentID");
    rec.Jaar = getal("Jaar");
    rec.Periode = getal("Periode");
    rec.BelastingMiddel = getal("BelastingMiddel");
    rec.SubNummer = getal("SubNummer");
    rec.HuidigeStatusID = getal("HuidigeStatusID");
    rec.HuidigeTaakCode = getal("HuidigeTaakCode");
    rec.PeriodeTekst = GetPeriodeOmschrijving(dm, rec.Periode).left(255);
}

// When no row is found rec keeps its old contents, so a caller must test the answer before using
// it.
bool GetAangifteInfo(TTavDataModule& dm, qint32 id, TTavAangifteRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectAangifteInfoOpID(dm, query, id))
        return false;
    LeesAangifteInfoRec(dm, query, rec);
    return true;
}

bool GetAangifteInfoOpSleutel(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                              qint32 subNummer, TTavAangifteRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectAangifteInfo(dm, query, klantID, jaar, periode, belastingMiddel, subNummer))
        return false;
    LeesAangifteInfoRec(dm, query, rec);
    return true;
}

// An unknown code gets one second chance after VulPeriodeTabel has run. If it is still unknown the
// caller's variable is overwritten with 40, so a caller that ignores the answer, as
// BergAangifteInfo and BergBtwJaar do, goes on with 40.
bool ControleerPeriodeCode(TTavDataModule& dm, qint32& periode)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (SelectPeriode(dm, query, periode))
        return true;
    VulPeriodeTabel(dm);
    if (SelectPeriode(dm, query, periode))
        return true;
    periode = 40;
    return false;
}

// The values go in as given: the key ranges and the period code are not checked here, unlike in
// BergAangifteInfo, so the caller must bring a valid key.
bool VoegAangifteInfoToe(TTavDataModule&, const TTavAangifteRec& rec)
{
    QStringList velden{QStringLiteral("KlantID"),   QStringLiteral("Jaar"),
                       QStringLiteral("Periode"),   QStringLiteral("BelastingMiddel"),
                       QStringLiteral("SubNummer"), QStringLiteral("HuidigeStatusID"),
                       QStringLiteral("HuidigeTaakCode")};
    QStringList waarden{QString::number(rec.KlantID),   QString::number(rec.Jaar),
                        QString::number(rec.Periode),   QString::number(rec.BelastingMiddel),
                        QString::number(rec.SubNummer), QString::number(rec.HuidigeStatusID),
                        QString::number(rec.HuidigeTaakCode)};
    // Leaving the column out of the INSERT keeps a literal 0 from being stored as a document ID.
    if (rec.DocumentID != 0) {
        velden << QStringLiteral("DocumentID");
        waarden << QString::number(rec.DocumentID);
    }
    return InsertRecord(kAangifte, velden, waarden);
}

// Inserts or updates by key, not by rec.ID. The caller's record changes along: task code 0 becomes
// 100, an unknown period of a new row may become 40, and ID is filled in at the end.
void BergAangifteInfo(TTavDataModule& dm, TTavAangifteRec& rec)
{
    if (rec.HuidigeTaakCode == 0) {
        DebugMelding(QStringLiteral("BergAangifteInfo: HuidigeTaakCode = 0"));
        rec.HuidigeTaakCode = 100;
    }
    if (rec.KlantID == 0)
        throw ETavFout(QStringLiteral("BergAangifteInfo: KlantID = 0"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectAangifteInfo(dm, query, rec.KlantID, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer);
    // Only a new row stores its period, since an existing one was found by it. The check must come
    // before the columns are written because it can replace rec.Periode.
    if (rec.Nieuw)
        ControleerPeriodeCode(dm, rec.Periode);
    BereidRijVoor(dm, rec.Nieuw, query, kAangifte);
    try {
        // The key columns are written once, at insertion; an existing row already has them, as it
        // was selected by them.
        if (rec.Nieuw) {
            dm.ZetIntVeld(query, QStringLiteral("KlantID"), rec.KlantID);
            dm.ZetIntWaarde(query, QStringLiteral("Jaar"), rec.Jaar);
            dm.ZetIntWaarde(query, QStringLiteral("Periode"), rec.Periode);
            dm.ZetIntWaarde(query, QStringLiteral("BelastingMiddel"), rec.BelastingMiddel);
            dm.ZetIntWaarde(query, QStringLiteral("SubNummer"), rec.SubNummer);
        }
        dm.ZetIntWaarde(query, QStringLiteral("HuidigeStatusID"), rec.HuidigeStatusID);
        dm.ZetIntWaarde(query, QStringLiteral("HuidigeTaakCode"), rec.HuidigeTaakCode);
        dm.ZetIntVeld(query, QStringLiteral("DocumentID"), rec.DocumentID);
        query.Post();
    } catch (...) {
        // Ends the unfinished edit before the error goes on to the caller.
        query.Cancel();
        throw;
    }
    // Read back after Post, so that a new row's ID reaches the caller too.
    rec.ID = static_cast<qint32>(GetIntVeld(query, QStringLiteral("ID")));
    rec.Nieuw = false;
}

// Without ookAndereFlags only Flag 1 counts; with it Flag 0 counts as well, but a Flag of 2 is
// refused either way. On a refused flag the query stays open on the row that was found.
bool SelectKlantDocument(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, qint32 documentID, bool ookAndereFlags)
{
    if (klantID == 0 || documentID == 0)
        return false;
    query.Close();
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavKlantenDocumenten") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("DocumentID"), documentID)})));
    if (query.Eof())
        return false;
    const qint64 flag = GetIntVeld(query, QStringLiteral("Flag"));
    return ookAndereFlags ? (flag == 0 || flag == 1) : flag == 1;
}

// The order of the parameters differs from SelectAangifteInfo: tax kind and period come before the
// year. The key ranges are not checked and do not raise here. This search can also write, because
// a duplicate it meets is repaired at once.
qint32 ZoekAangifteID(qint32 klantID, qint32 belastingMiddel, qint32 periode, qint32 jaar, qint32 subNummer)
{
    if (klantID == 0 || !GetDataModule())
        return 0;
    if (jaar == 0)
        jaar = Belastingjaar().Jaar;
    TTavDataSet rijen(cursorsoort::Vooruit, QStringLiteral(" SELECT ID\r\n FROM TavAangifte") +
                                               SleutelConditie(klantID, jaar, periode, belastingMiddel, subNummer) +
                                               MaakOrderBy(QStringLiteral("ID")));
    if (rijen.Eof())
        return 0;
    const qint32 eerste = static_cast<qint32>(GetIntVeld(rijen, QStringLiteral("ID")));
    // A second row where one return is expected (sub-number 0 asked for a
    // kind that has no sub-numbers) is a duplicate that differs only in
    // sub-number: its tasks, notes, requests and status lines join the first
    // row and the duplicate goes. The numbered returns of a kind with
    // sub-numbers are distinct returns and stay as they are.
    rijen.Next();
    if (!rijen.Eof() && subNummer == 0 && !HeeftSubNummers(belastingMiddel)) {
        const qint32 dubbel = static_cast<qint32>(GetIntVeld(rijen, QStringLiteral("ID")));
        // The result set is closed before the repair alters the rows it was reading. Only the
        // second row is handled, so of three matching rows the third waits for a later call.
        rijen.Close();
        RepareerDubbeleAangifteInfo(*GetDataModule(), dubbel, eerste);
    }
    return eerste;
}
