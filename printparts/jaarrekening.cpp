/*
 * Writes the commercial annual report as text lines into the shared print buffer and flushes them
 * block by block. DrukJaarrekening reads the options once, sets the two column titles and then
 * runs the balance, one of three profit and loss layouts and the optional extra parts. The balance
 * and the standard layout are tables of sections that DrukSectie walks, while models E and F are
 * written out line by line. Both write through the same routines, which share a line counter that
 * decides whether a following total appears. Column titles must be set before a part prints its
 * heading.
 */
#include "printparts/jaarrekening.h"

#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukstaat.h"
#include "foundation/belastingjaar.h"
#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/jaarstukcontroles.h"
#include "printparts/jaarstukvolledig.h"

#include <initializer_list>
#include <vector>

namespace {

// Start positions, counted from 1, of the percentage column and the two amount columns. The steps
// of 12 leave room for a field of 11 and one blank.
constexpr int K43 = 43, K55 = 55, K67 = 67;

// String literals here are UTF-8, so a label with an accent, such as "financiële", has to pass
// through this conversion before it is printed.
QByteArray L(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }

// Amounts arrive as 32 bits. The writers below widen them to int64_t before they calculate with
// them.
int32_t T(int item) { return JaarstukTotaal(item); }
int32_t Kolom(int rij, int kolom) { return Jaarstukdata().Post(rij, kolom); }
bool CommercieelGevuld(int rij) { return !JaarstukPostCommercieelLeeg(rij); }

// Filled at the start of DrukJaarrekening and kept until the next run. Before the first run every
// option has its default, off.
TJaarrekeningOpties g_opties;
// The titles of the two amount columns.
QByteArray g_kolom1, g_kolom2;

void ZetKolomteksten(const QString& eerste, const QString& tweede)
{
    // The titles are stored separately for the headings and also joined into one line in the
    // shared state: 54 blanks, then fields of 11 and 12, so the first title ends at 65 and the
    // second at 77.
    g_kolom1 = AfdrukDataTekst(eerste.left(15));
    g_kolom2 = AfdrukDataTekst(tweede.left(15));
    JaarstukStaatStaat().Kolomkopregel =
        LinksUitlijnen(QByteArray(), 54) + MaakRechtsVeld(g_kolom1, 11) + MaakRechtsVeld(g_kolom2, 12);
}

// The balance columns: the end of the financial year and the day before its first day.
void ZetDatumKolommen()
{
    // A year starting on 1 January gives 31 December of the year before as the second title.
    // VorigeDag is called only on a valid date; otherwise the second title stays empty.
    const QString begin = Jaarstukdata().Veld(2).trimmed();
    ZetKolomteksten(JaarstukDatumTekst(Jaarstukdata().Veld(3).trimmed()),
                    IsJaarstukDatum(begin) ? JaarstukDatumTekst(VorigeDag(begin)) : QString());
}

void ZetJaarKolommen() { ZetKolomteksten(Belastingjaar().JaarTekst, Belastingjaar().VorigJaarTekst); }

// A bold label with the two column texts at 55 and 67.
void SchrijfKolomKop(const char* label) { SchrijfLabel2Waarden(MaakVetTekst(label), g_kolom1, K55, g_kolom2); }

// Counts the lines printed since the last section title or total. It is a reference into the
// shared state, so callers can raise and clear it directly.
int& Regelteller() { return JaarstukStaatStaat().Regelteller; }

// Splits a label that would reach the split position at its last blank
// among positions P-2 down to 2; the first part keeps the blank.
void SplitsLabel(QString& label, QString& eersteRegel, int p)
{
    eersteRegel.clear();
    // With p at 55 a label of up to 53 characters stays whole; from 54 on it is split.
    if (label.size() < p - 1) return;
    // Positions count from 1, hence the index pos - 1. For p = 55 and a label of 60 characters
    // with blanks at 50 and 57, the scan starts at 53, stops at 50 and leaves 10 characters for
    // the second line. Without a blank in range eersteRegel stays empty, which the callers read as
    // "not split".
    for (int pos = p - 2; pos >= 2; --pos)
        if (label.at(pos - 1) == u' ') {
            eersteRegel = label.left(pos);
            label = label.mid(pos);
            return;
        }
}

// Reads an item pair directly: basis 17204 gives 17204 for this year and 17207 for the previous
// one. Only a line that is really printed raises the counter. The label is not split, so it must
// fit before position 55.
void SchrijfRapportItem(const char* label, int basis, bool vet = false)
{
    const int64_t a = T(basis), b = T(basis + 3);
    if (a == 0 && b == 0) return;
    SchrijfLabel2Bedragen(vet ? MaakVetTekst(L(label)) : L(label), K55, a, b);
    ++Regelteller();
}

// Prints only what follows the first ": ", so "Vlottende activa: Voorraden" becomes "Voorraden"; a
// title without it is printed whole. Clearing the counter here makes the total of a section depend
// on its own lines alone.
void SchrijfTitelKop(const char* titel)
{
    const QString t = QString::fromUtf8(titel);
    const qsizetype dubbelepunt = t.indexOf(QStringLiteral(": "));
    SchrijfHoofdKop(AfdrukDataTekst(dubbelepunt >= 0 ? t.mid(dubbelepunt + 2) : t));
    Regelteller() = 0;
}

// --- Sections ---------------------------------------------------------------------

enum class TSoort { Code, CodePct, Post, Totaal, Item, Leeg, MinStrepen };
// One line of a section table. The kind decides how the other fields are read: tekst is a box code
// for Code and CodePct and a label for Post and Item; waarde is a statement row for Post and
// Totaal and an item number for Item.
struct TRegel {
    TSoort soort;
    const char* tekst;
    int waarde;
};
TRegel C(const char* code) { return {TSoort::Code, code, 0}; }
TRegel CP(const char* code) { return {TSoort::CodePct, code, 0}; }
TRegel P(const char* label, int rij) { return {TSoort::Post, label, rij}; }
TRegel Tot(int rij) { return {TSoort::Totaal, "", rij}; }
TRegel I(const char* label, int item) { return {TSoort::Item, label, item}; }

void Schrijf(const TRegel& r)
{
    switch (r.soort) {
    case TSoort::Code: SchrijfRapportCode(QString::fromLatin1(r.tekst), false); break;
    // The percentage option is looked up at printing time, so a table does not have to be rebuilt
    // when the option changes.
    case TSoort::CodePct: SchrijfRapportCode(QString::fromLatin1(r.tekst), g_opties.MetPercentage); break;
    case TSoort::Post: SchrijfRapportPost(L(r.tekst), r.waarde, false); break;
    case TSoort::Totaal: SchrijfRapportPost(QByteArray(), r.waarde, true); break;
    case TSoort::Item: SchrijfRapportItem(r.tekst, r.waarde); break;
    case TSoort::Leeg: VoegLegeRegelToe(); break;
    case TSoort::MinStrepen: SchrijfMinStrepen2(K55, K67); break;
    }
}

enum class TAfsluiting { Sectie, Direct };
// The field rij is the row that decides whether the section appears at all. It need not be the row
// of the total: personnel costs are tested on 21014 but have their subtotal on 21023.
struct TSectie {
    const char* titel;
    int rij;
    std::vector<TRegel> regels;
    TAfsluiting afsluiting = TAfsluiting::Sectie;
    bool alleZesKolommen = false;  // skipped only when all six columns are zero
};

// The title goes first because it clears the counter that the total line tests. A section with one
// filled line therefore prints title and line without a total; with two filled lines the total
// follows under a rule.
void DrukSectie(const TSectie& s)
{
    if (s.alleZesKolommen ? !JaarstukRijGevuld(s.rij) : !CommercieelGevuld(s.rij)) return;
    SchrijfTitelKop(s.titel);
    for (const TRegel& r : s.regels) Schrijf(r);
    if (s.afsluiting == TAfsluiting::Direct)
        LeegRegelBuffer();
    else
        SluitSectieAf();
}

// A closing line of the balance: an empty line, the bold total and total rules.
void DrukSlotTotaal(const char* label, int rij)
{
    // The label goes to MaakVetTekst without passing through L, so it has to be plain ASCII. The
    // total is printed even when it is zero, and it stays in the buffer until a later flush.
    VoegLegeRegelToe();
    SchrijfRapportTotaal(MaakVetTekst(label), rij, false);
    SchrijfTotaalStrepen2(K55, K67);
}

void DrukActiva()
{
    // Built once and kept, which works because nothing in it depends on the options or the
    // amounts. A line that does would freeze in the state of the first run. The securities section
    // has a single line and so needs no total.
    static const std::vector<TSectie> secties = {
        {"Vaste activa: Immateriele vaste activa", 21001,
         {C("301.00"), C("302.00"), C("303.00"), C("305.00"), C("305.10"), C("306.00"), Tot(21001)},
         TAfsluiting::Direct},
        {"Vaste activa: Materiele vaste activa", 21002,
         {P("Bedrijfsgebouwen", 21045), C("401.50"), C("402.00"), C("403.00"), C("404.00"), C("405.00"), C("405.10"),
          C("405.20"), C("405.30"), C("406.00"), Tot(21002)}},
        {"Vaste activa: Financiele vaste activa", 21003, {C("503.00"), C("504.00"), C("505.00"), C("506.00"), Tot(21003)}},
        {"Vlottende activa: Voorraden", 21004,
         {C("600.50"), C("601.00"), C("603.00"), C("604.00"), C("604.10"), C("604.20"), C("604.30"), C("604.40"),
          C("604.50"), Tot(21004)}},
        {"Vlottende activa: Vorderingen en overlopende activa", 21005,
         {C("701.00"), C("702.00"), C("703.00"), C("704.00"), C("705.00"), C("707.00"), Tot(21005)}},
        {"Vlottende activa: Effecten", 21006, {C("801.00")}},
        {"Vlottende activa: Liquide middelen", 21007, {C("901.00"), C("902.00"), Tot(21007)}},
    };
    for (const TSectie& s : secties) DrukSectie(s);
    DrukSlotTotaal("Totaal activa", 21020);
}

void DrukPassiva()
{
    // The lines for the capital depend on MetFor, so this table is built anew on each call. With
    // the option the reserve and the capital come from rows 21052 and 21051, without it from the
    // single row 21033; the total is row 21035 either way.
    std::vector<TRegel> vermogen{C("1104.00")};
    if (g_opties.MetFor) {
        vermogen.push_back(P("Oudedagsreserve", 21052));
        vermogen.push_back(P("Ondernemingsvermogen", 21051));
    } else {
        vermogen.push_back(P("Ondernemingsvermogen", 21033));
    }
    vermogen.push_back(Tot(21035));
    const std::vector<TSectie> secties = {
        {"Passiva: Ondernemingsvermogen", 21035, vermogen},
        {"Passiva: Voorzieningen", 21037,
         {I("Garantievoorziening", 17204), I("Overige voorzieningen", 17210), Tot(21037)}},
        {"Langlopende schulden ", 21038, {C("1400.10"), C("1401.00"), C("1403.00"), C("1403.50"), Tot(21038)}},
        {"Kortlopende schulden ", 21039,
         {C("1405.00"), C("1406.00"), C("1409.00"), C("1410.00"), C("1411.70"), C("1411.80"), C("1412.00"),
          C("1413.00"), Tot(21039)}},
    };
    for (const TSectie& s : secties) DrukSectie(s);
    DrukSlotTotaal("Totaal passiva", 21021);
}

void DrukStandaardResultaat()
{
    std::vector<TRegel> personeel{CP("1801.00"), CP("1801.50"), CP("1802.00"), CP("1803.00"), CP("1804.00"),
                                  Tot(21023)};
    // Any non-zero amount among these items extends the section beyond its subtotal with box
    // 1806.00, a minus rule and the net row 21014.
    if (T(17790) != 0 || T(17791) != 0 || T(17792) != 0 || T(17793) != 0) {
        personeel.push_back(CP("1806.00"));
        personeel.push_back({TSoort::MinStrepen, "", 0});
        // An ordinary line and not a total: the subtotal has just set the counter to 0 and box
        // 1806.00 raises it to 1 at most, so a total would be suppressed.
        personeel.push_back(P("", 21014));
    }
    const std::vector<TSectie> secties = {
        {"Resultatenrekening: Opbrengsten", 21012,
         {CP("1601.00"), CP("1602.00"), CP("1603.00"), CP("1613.10"), CP("1613.20"), CP("1613.30"), CP("1614.00"),
          Tot(21012)},
         TAfsluiting::Direct},
        {"Resultatenrekening: Kosten grond- en hulpstoffen e.d.", 21013, {CP("1701.00"), CP("1702.00"), Tot(21013)},
         TAfsluiting::Direct},
        {"Resultatenrekening: Personeelskosten", 21014, personeel},
        {"Resultatenrekening: Afschrijvingen", 21015,
         {CP("1901.00"), CP("1901.10"), P("Bedrijfsgebouwen", 21046), CP("1902.50"), CP("1903.00"), CP("1904.00"),
          CP("1905.00"), CP("1905.10"), CP("1906.00"), Tot(21015)}},
        {"Overige waardeveranderingen vaste activa", 21113, {C("1951.00"), C("1951.10"), Tot(21113)},
         TAfsluiting::Sectie, true},
        {"Overige waardeveranderingen vlottende activa", 21114, {C("1961.00"), C("1961.10"), Tot(21114)},
         TAfsluiting::Sectie, true},
        {"Resultatenrekening: Overige bedrijfskosten", 21017,
         {CP("2001.00"), CP("2002.00"), CP("2003.00"), CP("2004.00"), CP("2014.00"), Tot(21017)}},
        {"Financiele baten en lasten", 21018,
         {CP("2051.00"), CP("2051.10"), CP("2051.20"), CP("2055.00"), CP("2056.00"), CP("2057.00"), CP("2060.00"),
          CP("2060.10"), CP("2070.00"), CP("2070.10"), CP("2080.00"), CP("2080.10"), CP("2080.20"), Tot(21018)}},
    };
    for (const TSectie& s : secties) DrukSectie(s);

    // Income and charges are tested separately, and the section is printed when either is filled.
    // It has no total line; a blank line closes the income part.
    const bool baten = CommercieelGevuld(21042), lasten = CommercieelGevuld(21043);
    if (baten || lasten) {
        SchrijfTitelKop("Resultatenrekening: Buitengewone resultaten");
        if (baten) {
            SchrijfRapportItem("Boekwinst op activa", 17576);
            SchrijfRapportItem("Buitengewone baten", 17588);
            VoegLegeRegelToe();
        }
        if (lasten) {
            SchrijfRapportItem("Boekverlies op activa", 17808);
            SchrijfRapportItem("Buitengewone lasten", 17814);
        }
        SluitSectieAf();
    }
    VoegLegeRegelToe();
    // Passed as an ordinary line, since printing it as a total would make it depend on the line
    // counter.
    SchrijfRapportPost(MaakVetTekst("Saldo winstberekening"), 21022, false);
    SchrijfTotaalStrepen2(K55, K67);
    // The job ends without flushing the block buffer: the result line goes
    // out now, as the closing blocks of models E and F do.
    LeegRegelBuffer();
}

// --- Models E and F -------------------------------------------------------------------

void SluitBlokAf()
{
    SchrijfTotaalStrepen2(K55, K67);
    LeegRegelBuffer();
}

// With totaal set, the line appears only after two or more counted lines. A bold label is never
// split by SchrijfRapportPost, so it must be short enough to stay before the amounts.
void PostRegel(const char* label, int rij, bool vet = false, bool totaal = false)
{
    SchrijfRapportPost(vet ? MaakVetTekst(L(label)) : L(label), rij, totaal);
}

void DrukBuitengewoonResultaat()
{
    if (!CommercieelGevuld(21069)) return;
    PostRegel("Buitengewone baten", 21068);
    // The net line and its minus rule follow only when there are charges; without them the income
    // line stands alone above the total rule.
    if (T(17814) != 0 || T(17815) != 0 || T(17816) != 0 || T(17817) != 0) {
        SchrijfRapportItem("Buitengewone lasten", 17814);
        SchrijfMinStrepen2(K55, K67);
        PostRegel("Buitengewoon resultaat", 21069, true);
    }
    SchrijfTotaalStrepen2(K55, K67);
}

// The financial income and charges of models E and F: the result before
// them in bold, the other operating income (row `overigeRij`, 0 for none),
// the four rows from `eersteRij` on and their balance on the row after them.
void DrukFinancieleBatenEnLasten(const char* resultaat, int resultaatRij, int overigeRij, int eersteRij)
{
    // The five rows must be consecutive. Model E passes 21061, so its balance is on 21065; model F
    // passes 21082 and gets 21086.
    const int saldoRij = eersteRij + 4;
    // An empty balance row drops the whole block, including the bold result line that opens it.
    // The result line of DrukResultaatSlot does not depend on this test.
    if (!CommercieelGevuld(saldoRij)) return;
    VoegLegeRegelToe();
    // This line raises the counter too when it is non-zero, so one further filled line is then
    // enough for the closing balance to print.
    PostRegel(resultaat, resultaatRij, true);
    SchrijfTotaalStrepen2(K55, K67);
    VoegLegeRegelToe();
    if (overigeRij != 0) PostRegel("Overige bedrijfsopbrengsten", overigeRij);
    PostRegel("Opbrengst van vorderingen die tot de vaste activa behoren en van effecten", eersteRij);
    PostRegel("Andere rentebaten en soortgelijke opbrengsten", eersteRij + 1);
    PostRegel("Waardeveranderingen van vorderingen die tot de vaste activa behoren en van effecten", eersteRij + 2);
    PostRegel("Rentelasten en soortgelijke kosten", eersteRij + 3);
    PostRegel("Saldo financiële baten en lasten", saldoRij, true, true);
    SluitBlokAf();
}

// The closing lines of models E and F: the result of ordinary operations,
// the extraordinary result and the final result.
void DrukResultaatSlot(const char* gewoon, int gewoonRij, const char* resultaat, int resultaatRij)
{
    VoegLegeRegelToe();
    PostRegel(gewoon, gewoonRij, true);
    SchrijfTotaalStrepen2(K55, K67);
    VoegLegeRegelToe();
    LeegRegelBuffer();
    DrukBuitengewoonResultaat();
    VoegLegeRegelToe();
    PostRegel(resultaat, resultaatRij, true);
    SluitBlokAf();
}

void DrukModelE()
{
    // The percentage applies only to the lines written from a box code; the item and row lines of
    // this model have no such column.
    const bool p = g_opties.MetPercentage;
    if (CommercieelGevuld(21053)) {
        VoegLegeRegelToe();
        SchrijfRapportItem("Netto-omzet", 17320, true);
        for (const char* c : {"1602.00", "1603.00", "1614.00", "2057.00"}) SchrijfRapportCode(QString::fromLatin1(c), p);
        PostRegel("Som der bedrijfsopbrengsten", 21053, true, true);
        SluitBlokAf();
    }
    if (CommercieelGevuld(21059)) {
        VoegLegeRegelToe();
        SchrijfRapportItem("Kosten van grond- en hulpstoffen", 17684);
        SchrijfRapportItem("Kosten uitbesteed werk en andere kosten", 17690);
        PostRegel("Lonen en salarissen", 21054);
        for (const char* c : {"1802.00", "1803.00", "1804.00"}) SchrijfRapportCode(QString::fromLatin1(c), p);
        PostRegel("Afschrijving op immateriële en materiële vaste activa", 21055);
        PostRegel("Overige waardeveranderingen van immateriële en materiële vaste activa", 21056);
        PostRegel("Bijzondere waardevermindering van vlottende activa", 21057);
        PostRegel("Overige bedrijfskosten", 21058);
        PostRegel("Som der bedrijfslasten", 21059, true, true);
        SluitBlokAf();
    }
    DrukFinancieleBatenEnLasten("Bedrijfsresultaat", 21060, 0, 21061);
    DrukResultaatSlot("Bedrijfsresultaat uit gewone bedrijfsuitoefening", 21067, "Netto resultaat", 21071);
}

// All lines come from statement rows or items and none from a box code, so the percentage column
// does not occur in this layout.
void DrukModelF()
{
    if (CommercieelGevuld(21074)) {
        VoegLegeRegelToe();
        PostRegel("Netto-omzet", 21072, true);
        PostRegel("Kostprijs van de omzet", 21073);
        PostRegel("Bruto-omzetresultaat", 21074, true, true);
        SluitBlokAf();
    }
    if (CommercieelGevuld(21079)) {
        VoegLegeRegelToe();
        PostRegel("Afschrijvingen", 21075);
        PostRegel("Salarissen en sociale lasten", 21076);
        PostRegel("Overige bedrijfslasten", 21077);
        SchrijfRapportItem("Verkoop- en beheerkosten", 17522);
        PostRegel("Som der kosten", 21079, true, true);
        SluitBlokAf();
    }
    DrukFinancieleBatenEnLasten("Netto-omzetresultaat", 21080, 21081, 21082);
    DrukResultaatSlot("Resultaat uit gewone bedrijfsuitoefening", 21087, "Resultaat", 21088);
}

// --- Explanations ----------------------------------------------------------------------

void DrukToelichtingCode(int rij) { DrukCodeSpecificatie(rij, 12, true, 6); }
void DrukToelichtingCodeFilter(int rij, int layout) { DrukCodeSpecificatie(rij, layout, true, layout); }

// Every row of the box table from the row of box `van` to that of box `tot`.
void Reeks(const char* van, const char* tot, int layout = 0)
{
    const int eerste = JaarstukCodeRij(QString::fromLatin1(van));
    const int laatste = JaarstukCodeRij(QString::fromLatin1(tot));
    // Row 0 stands for a code that was not found. One unknown end is enough to skip the whole
    // range.
    if (eerste == 0 || laatste == 0) return;
    // The range follows the order of the box table, so a box inserted between the two ends is
    // printed without a change here. Layout 0 selects the default form; another value is handed on
    // as it is.
    for (int rij = eerste; rij <= laatste; ++rij)
        if (layout == 0)
            DrukToelichtingCode(rij);
        else
            DrukToelichtingCodeFilter(rij, layout);
}

void DrukToelichtingBalans()
{
    SchrijfSubKop("Toelichting op de balans");
    LeegRegelBuffer();
    // The explanations test with JaarstukRijGevuld, not with the commercial columns alone as the
    // balance does, so they can appear for a side that the balance leaves out.
    if (JaarstukRijGevuld(21020)) {
        VoegLegeRegelToe();
        SchrijfKolomKop("ACTIVA");
        LeegRegelBuffer();
        Reeks("301.00", "306.00");
        Reeks("401.10", "401.25", 40);
        Reeks("401.40", "902.00");
    }
    if (!JaarstukRijGevuld(21021) && !JaarstukRijGevuld(21035)) return;
    // Unlike in the balance itself, the page ends here whether or not the assets were printed.
    LeegBufferEnEindePagina();
    VoegLegeRegelToe();
    SchrijfKolomKop("PASSIVA");
    LeegRegelBuffer();
    DrukToelichtingCode(JaarstukCodeRij(QStringLiteral("1101.00")));
    Reeks("1301.00", "1413.00");
}

void DrukToelichtingResultaat()
{
    SchrijfSubKop("Toelichting op de resultatenrekening");
    VoegLegeRegelToe();
    SchrijfLabel2Waarden(QByteArray(), g_kolom1, K55, g_kolom2);
    LeegRegelBuffer();
    Reeks("1601.00", "1901.10");
    // These boxes were already explained under the balance with layout 40. Here they return with
    // layout 30, at the place where the standard account has its line for buildings, between
    // 1901.10 and 1902.50.
    Reeks("401.10", "401.25", 30);
    Reeks("1902.50", "2101.00");
    DrukToelichtingCode(JaarstukCodeRij(QStringLiteral("2102.20")));
    DrukToelichtingCode(JaarstukCodeRij(QStringLiteral("2102.30")));
}

}  // namespace

std::function<TJaarrekeningOpties()>& JaarrekeningOptiesBron()
{
    // A static inside the function is created on first use, so start-up code in another source
    // file can register its source regardless of the order of initialisation.
    static std::function<TJaarrekeningOpties()> bron;
    return bron;
}

QString MutatiePercentage(int64_t ditJaar, int64_t vorigJaar)
{
    if (ditJaar == 0 || vorigJaar == 0 || !g_opties.MetPercentage) return {};
    // Equal signs also keep the subtraction below from overflowing, and the zero test above rules
    // out a division by zero.
    if ((ditJaar > 0) != (vorigJaar > 0)) return {};
    // The cast makes the division a floating one; in integers a change below 100% would become 0.
    // From 1000 to 1200 gives 20,00%. From -100 to -150 gives 50,00%, so a growing negative amount
    // shows as an increase.
    const long double verschil = static_cast<long double>(ditJaar - vorigJaar) / vorigJaar * 100;
    return RealNaarTekstKomma(0, 2, verschil).trimmed() + u'%';
}

void SchrijfRapportCode(const QString& code, bool percentage)
{
    // Selecting the code also fills the shared state with its first item and title, which the
    // lines below read. It has to come first, and an unknown code prints nothing.
    if (!KiesJaarstukCode(code)) return;
    const TJaarstukStaatStaat& s = JaarstukStaatStaat();
    const int64_t a = T(s.BasisItem), b = T(s.BasisItem + 3);
    if (a == 0 && b == 0) return;
    QString label = s.HuidigeCode.Titel.left(79), eersteRegel;
    // The percentage column starts at 43 instead of 55, so the label has to break earlier. The
    // first part gets a line of its own without amounts; the remainder carries them.
    SplitsLabel(label, eersteRegel, percentage ? 44 : K55);
    if (!eersteRegel.isEmpty()) VoegRegelToe(AfdrukDataTekst(eersteRegel.left(70)));
    const QByteArray l = AfdrukDataTekst(label.left(70));
    // The label takes 42 positions, the percentage 43 to 53 and a blank 54, which puts the first
    // amount at 55 as in lines without a percentage.
    if (percentage)
        VoegRegelToe(LinksUitlijnen(l, K43 - 1) + MaakRechtsVeld(AfdrukDataTekst(MutatiePercentage(a, b)), 11) + ' ' +
                     MaakBedragVeld(a) + ' ' + MaakBedragVeld(b));
    else
        SchrijfLabel2Bedragen(l, K55, a, b);
    ++Regelteller();
}

void SchrijfRapportPost(const QByteArray& label, int rij, bool alsTotaal)
{
    const int64_t a = Kolom(rij, 1), b = Kolom(rij, 4);
    if (alsTotaal) {
        const bool genoeg = Regelteller() >= 2;
        // The counter is cleared even when the total is suppressed; otherwise the lines of this
        // group would count towards the next total.
        Regelteller() = 0;
        if (!genoeg) return;
        SchrijfPlusStrepen2(K55, K67);
    } else {
        // A line with two zero amounts is neither printed nor counted, whereas a total is printed
        // even when it is zero.
        if (a == 0 && b == 0) return;
        ++Regelteller();
    }
    // The label arrives in the print encoding and is decoded so that the split counts characters.
    // Splitting a bold label could separate its start code from the rest. An unsplit label is
    // printed from its original bytes.
    QString tekst = ib::VanCp1252(label), eersteRegel;
    // A bold label keeps its codes whole.
    if (!label.contains(ac::VeldStart)) SplitsLabel(tekst, eersteRegel, K55);
    if (!eersteRegel.isEmpty()) VoegRegelToe(AfdrukDataTekst(eersteRegel));
    SchrijfLabel2Bedragen(eersteRegel.isEmpty() ? label : AfdrukDataTekst(tekst), K55, a, b);
}

void SchrijfRapportTotaal(const QByteArray& label, int rij, bool alsTotaal)
{
    if (alsTotaal) {
        const bool genoeg = Regelteller() >= 2;
        Regelteller() = 0;
        if (!genoeg) return;
        SchrijfPlusStrepen2(K55, K67);
    } else {
        // Counted without looking at the amounts, because this line is also printed when both are
        // zero.
        ++Regelteller();
    }
    SchrijfLabel2BedragenOfNihil(label, K55, Kolom(rij, 1), Kolom(rij, 4));
}

void DrukJaarrekening()
{
    // Without a registered source the defaults apply, which switch every option off.
    g_opties = JaarrekeningOptiesBron() ? JaarrekeningOptiesBron()() : TJaarrekeningOpties{};
    for (int i = 0; i < 8; ++i) VoegLegeRegelToe();
    // With a text in RKopVB both the title and the page end after it are left out, even if
    // MetVoorblad is on.
    if (AfdrukInstellingen().RKopVB.trimmed().isEmpty()) {
        SchrijfSubKop("Jaarrekening");
        LeegRegelBuffer();
        if (g_opties.MetVoorblad) LeegBufferEnEindePagina();
    }
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    s.Regelteller = 0;
    s.EersteSectieNaKop = false;
    // The headings below take their titles from the stored column texts, so these have to be set
    // first.
    ZetDatumKolommen();
    SchrijfSubKop("Balans");
    // Every page end first flushes the block buffer: the closing totals of
    // the balance and of the profit and loss account stay in it, and the
    // sub-heading of the next page would otherwise discard them.
    const bool activa = CommercieelGevuld(21020);
    if (activa) {
        VoegLegeRegelToe();
        SchrijfKolomKop("ACTIVA");
        DrukActiva();
    }
    if (CommercieelGevuld(21021) || CommercieelGevuld(21035)) {
        // Only needed when the assets are on the page; otherwise the liabilities follow the
        // heading directly.
        if (activa) LeegBufferEnEindePagina();
        VoegLegeRegelToe();
        SchrijfKolomKop("PASSIVA");
        DrukPassiva();
    }
    // The revenue row is tested as well, so an account whose result is exactly zero is still
    // printed.
    if (CommercieelGevuld(21022) || CommercieelGevuld(21012)) {
        ZetJaarKolommen();
        static const char* const koppen[] = {"Resultatenrekening", "Resultatenrekening Model E",
                                             "Resultatenrekening Model F"};
        // A value outside 0 to 2 falls back to the standard layout, which also keeps the index
        // into koppen within its three entries.
        const int vorm = g_opties.WelkeVorm >= 0 && g_opties.WelkeVorm <= 2 ? g_opties.WelkeVorm : 0;
        LeegBufferEnEindePagina();
        SchrijfSubKop(koppen[vorm]);
        VoegLegeRegelToe();
        SchrijfLabel2Waarden(QByteArray(), g_kolom1, K55, g_kolom2);
        if (vorm == 1)
            DrukModelE();
        else if (vorm == 2)
            DrukModelF();
        else
            DrukStandaardResultaat();
    }
    if (g_opties.MetSpecs) {
        LeegBufferEnEindePagina();
        // The profit and loss account may have left the years as titles, so the dates are set
        // again for the balance and the years once more for the results.
        ZetDatumKolommen();
        DrukToelichtingBalans();
        LeegBufferEnEindePagina();
        ZetJaarKolommen();
        DrukToelichtingResultaat();
    }
    if (g_opties.MetBtw) {
        LeegBufferEnEindePagina();
        DrukBTWBerekening();
    }
    // When the line count is below three, whatever still waits in the buffer is discarded instead
    // of being left for a later flush.
    if (AfdrukStaat().RegelAantal < 3) WisRegelBuffer();
}
