// Writers and readers of the code tables and the tax offices.
#include "database/codetabellen.h"

#include "foundation/belastingkantoren.h"
#include "foundation/codetabellen.h"
#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/documenten.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/idstringlist.h"

#include <vector>

namespace {

using rijhulp::InTransactie;
using rijhulp::SchrijfRij;

// The key column of the code tables in this unit; TavInspecties is the exception and is keyed by
// BeCode.
const QString kCode = QStringLiteral("Code");

// Opens the row of an integer code (0 included) for editing, or a new row
// carrying that code; answers whether it is new.
bool OpenCodeRij(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel, int code)
{
    query.ZetSleutelVelden({kCode});
    // The select decides between editing and adding: a row found by its code is opened for change,
    // otherwise BereidRijVoor prepares a new one. The caller still has to write the fields through
    // SchrijfRij.
    const bool nieuw = !dm.SelecteerOpVeld(code, kCode, tabel, query);
    BereidRijVoor(dm, nieuw, query, tabel);
    query.ZetSleutelVelden({kCode});
    // Only a new row gets its code written; an existing row was found by that code and already
    // carries it.
    if (nieuw)
        query.ZetVeld(kCode, code);
    return nieuw;
}

// Gives NULL as an empty text and cuts longer values without notice: with lengte 7, a stored text
// of 10 characters comes back as its first 7.
QString Tekst(const TTavDataSetBasis& data, const char* veld, int lengte)
{
    const QVariant w = data.Waarde(QLatin1String(veld));
    return w.isNull() ? QString() : w.toString().left(lengte);
}

}  // namespace

// ---- writing ----

void BergBelastingMiddel(TTavDataModule& dm, int code, const QString& omschrijving, const QString& afkorting)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    OpenCodeRij(dm, query, QStringLiteral("TavBelastingMiddel"), code);
    SchrijfRij(query, [&] {
        dm.ZetTekstWaarde(query, QStringLiteral("Omschrijving"), omschrijving);
        dm.ZetTekstWaarde(query, QStringLiteral("Afkorting"), afkorting);
    });
}

// Overwrites the description of the row with this code, or adds the row when it is missing, so
// filling a table twice gives no second row. The text is read as UTF-8.
void BergCodeRij(TTavDataModule& dm, const QString& tabel, const TCodeRij& rij)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    OpenCodeRij(dm, query, tabel, rij.Code);
    SchrijfRij(query, [&] { dm.ZetTekstWaarde(query, QStringLiteral("Omschrijving"), QString::fromUtf8(rij.Omschrijving)); });
}

void VulCodeTabel(TTavDataModule& dm, const QString& tabel, std::span<const TCodeRij> rijen)
{
    // One InTransactie call spans all rows, so the table is filled as a unit and not row by row.
    InTransactie(dm, [&] {
        for (const TCodeRij& rij : rijen)
            BergCodeRij(dm, tabel, rij);
    });
}

void VulBelastingMiddelTabel(TTavDataModule& dm)
{
    // These rows carry an abbreviation beside the description, so they cannot go through
    // VulCodeTabel. Mind the argument order: the struct has Afkorting before Omschrijving, the
    // writer takes them the other way round. Code 1 thus stores "Inkomstenbelasting" in
    // Omschrijving and "IB" in Afkorting.
    for (const TBelastingMiddelRij& rij : BelastingMiddelRijen())
        BergBelastingMiddel(dm, rij.Code, QString::fromUtf8(rij.Omschrijving), QString::fromUtf8(rij.Afkorting));
}

// The task, objection, period and status rows are the program's own code tables.
static std::vector<TCodeRij> AlsCodeRijen(std::span<const TNummerOmsRec> rijen)
{
    // Copies the code and the pointer to the text, not the text itself, so the source table must
    // outlive the result.
    std::vector<TCodeRij> uit;
    for (const TNummerOmsRec& r : rijen) uit.push_back({r.Code, r.Omschrijving});
    return uit;
}

void VulBezwaarBeroepCodeTabel(TTavDataModule& dm)
{
    // The temporary vector lives until the end of this full statement, so the span that
    // VulCodeTabel receives stays valid during the call. Keeping that span for later use would
    // leave it dangling.
    VulCodeTabel(dm, QStringLiteral("TavBezwaarBeroepCode"), AlsCodeRijen(BezwaarBeroepFasen()));
}
void VulPeriodeTabel(TTavDataModule& dm) { VulCodeTabel(dm, QStringLiteral("TavPeriode"), AlsCodeRijen(PeriodeCodes())); }
void VulTaakCodeTabel(TTavDataModule& dm) { VulCodeTabel(dm, QStringLiteral("TavTaakCode"), AlsCodeRijen(Taken())); }

void VulStatusCodeTabel(TTavDataModule& dm)
{
    InTransactie(dm, [&] {
        // Code 8400 stands twice in the table with the same row; the second
        // write finds the first and changes nothing.
        for (const TStatusCodeOmsRec& rij : StatusCodes()) {
            TTavAdoQuery query(cursorsoort::Bewerkbaar);
            OpenCodeRij(dm, query, QStringLiteral("TavStatusCode"), rij.Code);
            SchrijfRij(query, [&] {
                dm.ZetTekstWaarde(query, QStringLiteral("Omschrijving"), QString::fromUtf8(rij.Omschrijving));
                // The source field is called TaakCategorie, but it lands in TaakCode, the column
                // that GetTaakCodeVanStatusCode reads back.
                dm.ZetIntWaarde(query, QStringLiteral("TaakCode"), rij.TaakCategorie);
            });
            query.Close();
        }
    });
}

void VulAanslagCodeTabel(TTavDataModule& dm)
{
    InTransactie(dm, [&] {
        for (const TCodeOmsRec& rij : AanslagSoorten()) {
            const QString code = QString::fromUtf8(rij.Code);
            const QString omschrijving = QString::fromUtf8(rij.Omschrijving);
            TTavAdoQuery query(cursorsoort::Bewerkbaar);
            // Assessment codes are text, so the integer lookup of OpenCodeRij does not fit and the
            // same steps are written out here. SelectAanslagCode also finds a row whose code is
            // NULL or empty, so a built-in empty code is recognised again on a later run.
            const bool nieuw = !SelectAanslagCode(dm, query, code);
            BereidRijVoor(dm, nieuw, query, QStringLiteral("TavAanslagCode"));
            query.ZetSleutelVelden({kCode});
            // The row has already been prepared for writing at this point, so an unchanged
            // description must be cancelled before moving on to the next code.
            if (!nieuw && query.Waarde(QStringLiteral("Omschrijving")).toString() == omschrijving) {
                query.Cancel();
                continue;
            }
            SchrijfRij(query, [&] {
                if (nieuw)
                    query.ZetVeld(kCode, code);
                query.ZetVeld(QStringLiteral("Omschrijving"), omschrijving);
            });
        }
    });
}

void VulCodeTabellen(TTavDataModule& dm)
{
    VulBelastingMiddelTabel(dm);
    VulBezwaarBeroepCodeTabel(dm);
    VulPeriodeTabel(dm);
    // Task rows are written before the status rows, whose TaakCode column refers to them.
    VulTaakCodeTabel(dm);
    VulStatusCodeTabel(dm);
    VulAanslagCodeTabel(dm);
}

void VulInspecties(TTavDataModule& dm)
{
    for (const TBelastingkantoorRij& rij : Belastingkantoren()) {
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        query.ZetSleutelVelden({QStringLiteral("BeCode")});
        const bool nieuw = !SelectInspectie(dm, query, rij.BeCode);
        BereidRijVoor(dm, nieuw, query, QStringLiteral("TavInspecties"));
        query.ZetSleutelVelden({QStringLiteral("BeCode")});
        SchrijfRij(query, [&] {
            // The texts below are written for new and existing offices alike, so a changed address
            // of a built-in office returns to its built-in value; only the key is left alone on an
            // existing row.
            if (nieuw)
                query.ZetVeld(QStringLiteral("BeCode"), rij.BeCode);
            // Pairs each column with its built-in text. A new column has to be added here as well
            // as in LeesInspectieRec, or it is written but not read, or the reverse.
            const struct {
                const char* kolom;
                const char* waarde;
            } velden[] = {{"Plaats", rij.Plaats},         {"SoortInsp", rij.SoortInsp},   {"Regio", rij.Regio},
                          {"Straat", rij.Straat},         {"PcStraat", rij.PcStraat},     {"Postbus", rij.Postbus},
                          {"PcPostbus", rij.PcPostbus},   {"AntwoordNr", rij.AntwoordNr}, {"PcAntwNr", rij.PcAntwNr},
                          {"TelefoonNr", rij.TelefoonNr}, {"FaxNr", rij.FaxNr},           {"PostPlaats", rij.PostPlaats},
                          {"BezoekPlaats", rij.BezoekPlaats}};
            for (const auto& v : velden)
                dm.ZetTekstWaarde(query, QLatin1String(v.kolom), QString::fromUtf8(v.waarde));
        });
    }
}

// ---- reading ----

bool SelectPeriode(TTavDataModule& dm, TTavAdoQuery& query, int code)
{
    return dm.SelecteerOpVeld(code, kCode, QStringLiteral("TavPeriode"), query);
}

bool SelectStatusCode(TTavDataModule& dm, TTavAdoQuery& query, int code)
{
    query.ZetSleutelVelden({kCode});
    return dm.SelecteerOpVeld(code, kCode, QStringLiteral("TavStatusCode"), query);
}

bool SelectAanslagCode(TTavDataModule&, TTavAdoQuery& query, const QString& code)
{
    // The query may still hold an earlier result, so it is closed before it gets its new table and
    // SQL.
    query.Close();
    query.ZetTabel(QStringLiteral("TavAanslagCode"));
    query.ZetSleutelVelden({kCode});
    // An exact comparison; the entry with the empty code is the row whose
    // code is empty, never every row. The case-insensitive column is cast to
    // plain text, so that only the catalog's LENGTH matches it exactly.
    const QString conditie = code.isEmpty() ? QStringLiteral("(Code IS NULL OR LENGTH(CAST(Code AS TEXT)) = 0)")
                                            : MaakStrGelijk(kCode, code, true);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAanslagCode") + MaakWhere(conditie));
    return !query.Eof();
}

bool SelectInspectie(TTavDataModule& dm, TTavAdoQuery& query, qint32 beCode)
{
    // Zero and negative codes answer false without touching the query, so the caller must not read
    // from it after a false result.
    if (beCode <= 0)
        return false;
    query.ZetSleutelVelden({QStringLiteral("BeCode")});
    return dm.SelecteerOpVeld(beCode, QStringLiteral("BeCode"), QStringLiteral("TavInspecties"), query);
}

QString GetCodeOmschrijving(TTavDataModule& dm, int code, const QString& tabel)
{
    // Code 0 means no choice and gives an empty text, even for a table that has a row 0. An
    // unknown code gives the same empty text, so callers cannot tell the two apart.
    if (code == 0)
        return {};
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!dm.SelecteerOpVeld(code, kCode, tabel, query))
        return {};
    return Tekst(query, "Omschrijving", 255);
}

QString GetPeriodeOmschrijving(TTavDataModule& dm, int code)
{
    return GetCodeOmschrijving(dm, code, QStringLiteral("TavPeriode"));
}

QString GetStatusOmschrijving(TTavDataModule& dm, qint16 statusCode)
{
    return GetCodeOmschrijving(dm, statusCode, QStringLiteral("TavStatusCode"));
}

int GetTaakCodeVanStatusCode(TTavDataModule& dm, qint16 statusCode)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // An unknown status and a status without a task both answer 100. Unlike the description
    // lookup, status 0 is really looked up here.
    if (!SelectStatusCode(dm, query, statusCode) || query.IsNull(QStringLiteral("TaakCode")))
        return 100;
    return static_cast<int>(GetIntVeld(query, QStringLiteral("TaakCode")));
}

bool InspectieBestaat(TTavDataModule& dm, qint32 beCode)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return beCode > 0 && SelectInspectie(dm, query, beCode);
}

void LeesInspectieRec(TTavDataModule&, const TTavDataSetBasis& query, TTavInspectieRec& rec)
{
    // Reads the current row, so the caller must have positioned the data set on one. It takes the
    // base class because GetInspectie passes a query and VulInspectieLijst a data set.
    rec.BeCode = static_cast<qint32>(GetIntVeld(query, QStringLiteral("BeCode")));
    rec.Plaats = Tekst(query, "Plaats", 25);
    rec.SoortInsp = Tekst(query, "SoortInsp", 7);
    rec.Regio = Tekst(query, "Regio", 25);
    rec.Straat = Tekst(query, "Straat", 25);
    rec.PcStraat = Tekst(query, "PcStraat", 7);
    rec.Postbus = Tekst(query, "Postbus", 25);
    rec.PcPostbus = Tekst(query, "PcPostbus", 7);
    rec.AntwoordNr = Tekst(query, "AntwoordNr", 25);
    rec.PcAntwNr = Tekst(query, "PcAntwNr", 7);
    rec.TelefoonNr = Tekst(query, "TelefoonNr", 25);
    rec.FaxNr = Tekst(query, "FaxNr", 25);
    rec.PostPlaats = Tekst(query, "PostPlaats", 25);
    rec.BezoekPlaats = Tekst(query, "BezoekPlaats", 25);
}

bool GetInspectie(TTavDataModule& dm, qint32 beCode, TTavInspectieRec& rec)
{
    // Cleared first, so that after a false answer the caller holds code 0 and empty texts instead
    // of the previous office.
    rec = {};
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectInspectie(dm, query, beCode))
        return false;
    LeesInspectieRec(dm, query, rec);
    return true;
}

int VulInspectieLijst(TTavDataModule& dm, TIDstringlist& lijst, qint32 beCode, bool opCode, const QString& conditie)
{
    lijst.Clear();
    // This line takes index 0, which is why 0 can also serve as the answer for "not listed".
    lijst.Add(QStringLiteral("    (geen)"));
    // The condition is pasted into the SQL below as plain text, so this check has to stay ahead of
    // it.
    EisVeiligeConditie(QStringLiteral("VulInspectieLijst"), conditie);
    // BeCode follows Plaats in the sort so that several offices in one place keep a fixed order.
    TTavDataSet rijen(cursorsoort::Vooruit, QStringLiteral(" SELECT *\r\n FROM TavInspecties") + MaakWhere(conditie) +
                                               MaakOrderBy(opCode ? QStringLiteral("BeCode") : QStringLiteral("Plaats, BeCode")));
    int index = 0;
    for (; !rijen.Eof(); rijen.Next()) {
        TTavInspectieRec rec;
        LeesInspectieRec(dm, rijen, rec);
        const int regel = lijst.Add(BelastingkantoorTekst(rec.BeCode, rec.Plaats));
        // With offices 5, 9 and 12 listed in that order, beCode 9 answers 2. A beCode of 0 selects
        // no office and leaves the answer on the first line.
        if (rec.BeCode == beCode && beCode != 0)
            index = regel;
    }
    return index;
}
