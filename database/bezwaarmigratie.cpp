/*
 * Reads and writes objection rows and migration rows, and finds the document that belongs to a
 * return. The Select functions put a query on the wanted row, the Lees functions copy that row
 * into a record, and the Get functions join the two with a query of their own. The Berg functions
 * use the same Select to choose between a new row and a change of the existing one. An objection
 * is known by its return and its code together, a migration by its ID.
 */
#include "database/bezwaarmigratie.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "foundation/tavfout.h"

namespace {

const QString kBezwaar = QStringLiteral("TavBezwaar");
const QString kMigratie = QStringLiteral("TavMigratie");
// The order must match the pointer list in BezwaarDatum, as reading and writing pair the two by
// index: index 3 is DatumIngediend in both. A new date also needs the loop limit 6 raised in
// LeesBezwaarRec and BergBezwaar.
const char* const kBezwaarDatums[] = {"Dagtekening",    "DatumProForma", "IndienenVoor",
                                      "DatumIngediend", "UitspraakVoor", "DatumUitspraak"};

// Gives a pointer into the record itself, valid as long as the record lives. The index must be 0
// to 5; it is not checked.
QString* BezwaarDatum(TTavBezwaarRec& rec, int i)
{
    QString* const datums[] = {&rec.Dagtekening,    &rec.DatumProForma, &rec.IndienenVoor,
                               &rec.DatumIngediend, &rec.UitspraakVoor, &rec.DatumUitspraak};
    return datums[i];
}

// Tells the query its table and the two columns that identify a row. Both Select functions call it
// before opening, so the query they hand back already knows them when a caller goes on to edit.
void BezwaarSleutel(TTavAdoQuery& query)
{
    query.ZetTabel(kBezwaar);
    query.ZetSleutelVelden({QStringLiteral("AangifteID"), QStringLiteral("BezwBerpCode")});
}

}  // namespace

// ---- objections and appeals ----

bool SelectBezwaar(TTavDataModule&, TTavAdoQuery& query, qint32 aangifteID, qint32 bezwBerpCode)
{
    // A query that already stands on the wanted row is left as it is, which saves a read but also
    // means that later changes in the database are not seen. Close the query first to force a
    // fresh read.
    if (query.Active() && !query.Eof() && GetIntVeld(query, QStringLiteral("AangifteID")) == aangifteID &&
        GetIntVeld(query, QStringLiteral("BezwBerpCode")) == bezwBerpCode)
        return true;
    query.Close();
    BezwaarSleutel(query);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavBezwaar") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("AangifteID"), aangifteID),
                                             MaakIntGelijk(QStringLiteral("BezwBerpCode"), bezwBerpCode)})));
    return !query.Eof();
}

bool SelectActiefBezwaar(TTavDataModule&, TTavAdoQuery& query, qint32 aangifteID)
{
    // Always reads again: which objection is active depends on the status of the rows in the
    // table, which the row at hand cannot tell.
    query.Close();
    BezwaarSleutel(query);
    // With several active objections the highest code comes first, so of the codes 1 and 2 the
    // caller gets 2.
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavBezwaar") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("AangifteID"), aangifteID),
                                             MaakStrGelijk(QStringLiteral("BezwaarStatus"), QStringLiteral("j"), true)})) +
                  QStringLiteral("\r\n ORDER BY BezwBerpCode DESC"));
    return !query.Eof();
}

void LeesBezwaarRec(TTavDataModule&, const TTavAdoQuery& query, TTavBezwaarRec& rec)
{
    // Starts from an empty record so that nothing of an earlier objection stays behind.
    rec = TTavBezwaarRec{};
    rec.AangifteID = rijhulp::Int(query, QStringLiteral("AangifteID"));
    rec.BezwBerpCode = rijhulp::Int(query, QStringLiteral("BezwBerpCode"));
    rec.BezwaarStatus = query.Waarde(QStringLiteral("BezwaarStatus")).toString();
    rec.GebruikerID = rijhulp::Int(query, QStringLiteral("GebruikerID"));
    rec.AanslagID = rijhulp::Int(query, QStringLiteral("AanslagID"));
    rec.AanslagUitsprID = rijhulp::Int(query, QStringLiteral("AanslagUitsprID"));
    for (int i = 0; i < 6; ++i)
        *BezwaarDatum(rec, i) = GetDatumVeldOfWaarde(query, QLatin1String(kBezwaarDatums[i]));
    // NULL becomes -1 so that an empty result stays distinct from code 0. BergBezwaar turns a
    // negative code back into NULL, so both survive reading and storing.
    rec.ResultaatCode =
        query.IsNull(QStringLiteral("ResultaatCode")) ? -1 : rijhulp::Int(query, QStringLiteral("ResultaatCode"));
    rec.ProFormaBezwaarID = rijhulp::Int(query, QStringLiteral("ProFormaBezwaarID"));
    rec.BezwaarschriftID = rijhulp::Int(query, QStringLiteral("BezwaarschriftID"));
    rec.UitspraakID = rijhulp::Int(query, QStringLiteral("UitspraakID"));
    rec.Notitie = query.Waarde(QStringLiteral("Notitie")).toString();
}

bool GetBezwaarVanAangifte(TTavDataModule& dm, qint32 aangifteID, qint32 bezwBerpCode, TTavBezwaarRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectBezwaar(dm, query, aangifteID, bezwBerpCode))
        return false;
    LeesBezwaarRec(dm, query, rec);
    return true;
}

bool GetBezwaar(TTavDataModule& dm, qint32 aangifteID, TTavBezwaarRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectActiefBezwaar(dm, query, aangifteID))
        return false;
    LeesBezwaarRec(dm, query, rec);
    return true;
}

void BergBezwaar(TTavDataModule& dm, const TTavBezwaarRec& rec)
{
    // A return number of 0 is refused before any query runs, as the row would belong to no return.
    if (rec.AangifteID == 0)
        throw ETavFout(QStringLiteral("BergBezwaar: aangifteID = 0"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // The same search decides between adding and changing, so storing a record twice changes the
    // first row and adds no second one.
    const bool nieuw = !SelectBezwaar(dm, query, rec.AangifteID, rec.BezwBerpCode);
    if (nieuw) {
        query.Append();
    } else {
        query.Edit();
    }
    rijhulp::SchrijfRij(query, [&] {
        // The key columns are set only for a new row; an existing row was found by these very
        // values.
        if (nieuw) {
            query.ZetVeld(QStringLiteral("AangifteID"), rec.AangifteID);
            query.ZetVeld(QStringLiteral("BezwBerpCode"), rec.BezwBerpCode);
        }
        dm.ZetTekstWaarde(query, QStringLiteral("BezwaarStatus"), rec.BezwaarStatus);
        dm.ZetIntVeld(query, QStringLiteral("GebruikerID"), rec.GebruikerID);
        dm.ZetIntVeld(query, QStringLiteral("AanslagID"), rec.AanslagID);
        dm.ZetIntVeld(query, QStringLiteral("AanslagUitsprID"), rec.AanslagUitsprID);
        // BezwaarDatum needs a record it may change, and rec is const, so the dates are read from
        // a copy.
        TTavBezwaarRec kopie = rec;
        for (int i = 0; i < 6; ++i)
            dm.ZetDatumVeldUitTekst(query, QLatin1String(kBezwaarDatums[i]), *BezwaarDatum(kopie, i));
        dm.ZetIntVeld(query, QStringLiteral("ProFormaBezwaarID"), rec.ProFormaBezwaarID);
        dm.ZetIntVeld(query, QStringLiteral("BezwaarschriftID"), rec.BezwaarschriftID);
        dm.ZetIntVeld(query, QStringLiteral("UitspraakID"), rec.UitspraakID);
        // Written without the integer helper used for the other numbers, so that code 0 is stored
        // as 0 and only a negative code becomes NULL.
        if (rec.ResultaatCode < 0)
            query.ZetNull(QStringLiteral("ResultaatCode"));
        else
            query.ZetVeld(QStringLiteral("ResultaatCode"), rec.ResultaatCode);
        dm.ZetMemoVeld(query, QStringLiteral("Notitie"), rec.Notitie);
    });
}

// ---- migration rows ----

bool SelectMigratie(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    // ID 0 means not stored yet. BergMigratie relies on this answer to add a new row without
    // searching.
    if (id == 0)
        return false;
    query.ZetTabel(kMigratie);
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kMigratie, query);
}

void LeesMigratieRec(TTavDataModule&, const TTavAdoQuery& query, TTavMigratieRec& rec)
{
    rec.ID = rijhulp::Int(query, QStringLiteral("ID"));
    rec.DatumGemaakt = rijhulp::DatumTijd(query, QStringLiteral("DatumGemaakt"));
    rec.MigratieStatus = rijhulp::Int(query, QStringLiteral("MigratieStatus"));
    rec.AangifteDocID = rijhulp::Int(query, QStringLiteral("AangifteDocID"));
    rec.DatumMigratie = rijhulp::DatumTijd(query, QStringLiteral("DatumMigratie"));
    // At most 255 characters of the response reach the record.
    rec.ServerResponse = query.Waarde(QStringLiteral("ServerResponse")).toString().left(255);
}

bool GetMigratie(TTavDataModule& dm, qint32 id, TTavMigratieRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (!SelectMigratie(dm, query, id))
        return false;
    LeesMigratieRec(dm, query, rec);
    return true;
}

void BergMigratie(TTavDataModule& dm, TTavMigratieRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // A record whose ID is filled but no longer found is also treated as new, so its ID can differ
    // after the call.
    const bool nieuw = !SelectMigratie(dm, query, rec.ID);
    BereidRijVoor(dm, nieuw, query, kMigratie);
    rijhulp::SchrijfRij(query, [&] {
        query.ZetVeld(QStringLiteral("DatumGemaakt"), DatumTijdNaarQDateTime(rec.DatumGemaakt));
        query.ZetVeld(QStringLiteral("MigratieStatus"), rec.MigratieStatus);
        dm.ZetIntVeld(query, QStringLiteral("AangifteDocID"), rec.AangifteDocID);
        dm.ZetDatumVeld(query, QStringLiteral("DatumMigratie"), rec.DatumMigratie);
        dm.ZetTekstWaarde(query, QStringLiteral("ServerResponse"), rec.ServerResponse);
    });
    // Read back after the write so that the caller learns the number of a new row; this is why rec
    // is not const.
    rec.ID = rijhulp::Int(query, QStringLiteral("ID"));
}

qint32 ZoekMigratieVanDocument(TTavDataModule&, qint32 documentID)
{
    // Several migrations may name one document; only the first by ID is used, and 0 means there is
    // none.
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT ID\r\n FROM TavMigratie") +
                                              MaakWhere(MaakIntGelijk(QStringLiteral("AangifteDocID"), documentID)) +
                                              MaakOrderBy(QStringLiteral("ID")));
    return rij.Eof() ? 0 : rijhulp::Int(rij, QStringLiteral("ID"));
}

// ---- the document of a return ----

bool GetAangifteDocument(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                         qint32 subNummer, qint32& documentID, QString& bestandsnaam)
{
    // Both outputs are emptied first, but they can be filled although the answer is false, for
    // example for a document in the recycle bin. Callers must go by the result and not by the
    // outputs.
    bestandsnaam.clear();
    documentID = 0;
    TTavAangifteRec aangifte;
    if (!GetAangifteInfoOpSleutel(dm, klantID, jaar, periode, belastingMiddel, subNummer, aangifte))
        return false;
    documentID = aangifte.DocumentID;
    TTavDocumentRec document;
    if (!GetDocument(dm, documentID, document, true))
        return false;
    bestandsnaam = document.Bestandsnaam;
    if (document.Flag != 1)
        return false;
    bool resultaat = true;
    // Only for tax kind 1 must the client also be linked to the document; for the other kinds the
    // return itself is enough.
    if (belastingMiddel == 1) {
        TTavAdoQuery koppeling(cursorsoort::Vooruit);
        resultaat = SelectKlantDocument(dm, koppeling, klantID, documentID, false);
    }
    // The status is looked at only while the document is still accepted. A return without a
    // status, or whose status row is not found, keeps the result reached so far.
    if (resultaat && aangifte.HuidigeStatusID != 0) {
        TTavAdoQuery status(cursorsoort::Vooruit);
        if (SelectStatusregel(dm, status, aangifte.HuidigeStatusID, true) &&
            GetIntVeld(status, QStringLiteral("StatusCode")) == 2900) {
            // The return is to be made again: its document goes to the recycle bin.
            ZetDocumentFlag(dm, documentID, 0);
            // This lookup also writes: once the flag is 0, a next call already stops at the test
            // on Flag.
            return false;
        }
    }
    return resultaat;
}
