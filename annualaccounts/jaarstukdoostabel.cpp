/*
 * Builds the table of annual-accounts rows from the compact row data: each row gets its columns,
 * headings, item numbers, routine, group and screen. JaarstukDoostabel fills it and derives two
 * things from it, the list of agricultural codes and the calculation's own copy with converted
 * item numbers. The lookups by code read the same shared table, so they find nothing before it is
 * built or after VrijJaarstukDoostabel. References and pointers into the rows do not survive a
 * rebuild.
 */
#include "annualaccounts/jaarstukdoostabel.h"

#include "annualaccounts/veldberekening.h"
#include "calc/fiscal/jaarstuktotalen.h"

#include <algorithm>
#include <set>

namespace {

// One table for the whole program, made empty at the first call and filled by JaarstukDoostabel.
std::vector<TJaarstukCode>& Tabel()
{
    static std::vector<TJaarstukCode> tabel;
    return tabel;
}

std::vector<TAgrarischeCode>& Agrarisch()
{
    static std::vector<TAgrarischeCode> codes;
    return codes;
}

// The width given to a shown amount column; a width of 0 is how the table marks a hidden one.
constexpr int Bedragbreedte = 11;
const char* const HulpPost = "Vanaf de aangifte 2010 alleen verzending van totaalbedrag(en) fiscaal. ";
const char* const HulpActiva =
    "\r\nLet op: Zowel balanswaarden als afschrijvingen \r\nVanaf de aangifte 2010 alleen verzending van totaalbedrag(en) fiscaal. ";
const char* const NietNegatief = "Totaal (fiscaal)niet negatief!";
const char* const BedragEnOmschrijving = "Indien van toepassing, bedrag + omschrijving verplicht";

// Rows whose fiscal total may not be negative (not the depreciation rows
// that repeat the building codes).
const std::set<QString>& NietNegatiefCodes()
{
    // Codes are compared as exact text, so an entry must be spelled as in the row data, with both
    // decimals.
    static const std::set<QString> codes = {
        "301.00",  "302.00",  "303.00",  "305.00",  "305.10",  "306.00",  "401.10",  "401.20",  "401.25",
        "401.40",  "401.50",  "402.00",  "403.00",  "404.00",  "405.00",  "405.10",  "405.20",  "405.30",
        "406.00",  "601.00",  "603.00",  "604.00",  "604.10",  "604.20",  "604.30",  "604.40",  "604.50",
        "701.00",  "702.00",  "703.00",  "704.00",  "705.00",  "1306.00", "1400.10", "1401.00", "1403.00",
        "1403.50", "1409.00", "1410.00", "1601.00", "1603.00", "1806.00", "1901.00", "1901.10", "1902.50",
        "1903.00", "1904.00", "1905.00", "1905.10", "1906.00", "2051.00", "2051.10", "2051.20", "2055.00",
        "2056.00", "2057.00", "2100.50", "2100.70", "2101.00", "2102.00", "2102.10", "2102.20", "2102.30"};
    return codes;
}

const char* const AgrarischeCodeLijst[] = {"100.00",  "101.00",  "102.00",  "305.10",  "405.10",  "405.20",
                                           "405.30",  "604.10",  "604.20",  "604.30",  "604.40",  "604.50",
                                           "1613.10", "1613.20", "1613.30", "1905.10"};

struct TScherm {
    const char* code;
    int scherm;
};
// The numbers are stored in eight bits, so none may exceed 255; the highest here is 181.
const TScherm Schermen[] = {
    {"010.00", 151},  {"010.10", 172},  {"015.00", 178},  {"030.00", 179},  {"032.00", 181},  {"050.00", 177},
    {"060.00", 180},  {"100.00", 173},  {"102.00", 174},  {"200.00", 175},  {"300.00", 153},  {"400.00", 154},
    {"500.00", 155},  {"600.00", 156},  {"700.00", 157},  {"800.00", 158},  {"1100.00", 150}, {"1300.00", 159},
    {"1400.00", 160}, {"1406.50", 170}, {"1500.00", 176}, {"1600.00", 161}, {"1700.00", 163}, {"1800.00", 164},
    {"1900.00", 165}, {"1950.00", 162}, {"2000.00", 166}, {"2050.00", 167}, {"2100.00", 168}, {"2800.00", 171}};

// The group of the rows from a code on, in table order.
struct TGroepStart {
    const char* code;
    const char* groep;
};
// Only the first code of a group is listed. A row without an entry keeps the group of the rows
// before it: what lies between 300.00 and 1100.00 falls under Jaarstukken_Activa. The outcome thus
// depends on the order of the row data.
const TGroepStart Groepen[] = {{"010.00", "Jaarstukken_bedrijf"},
                               {"015.00", "Jaarstukken_algemeen"},
                               {"050.00", "Jaarstukken_staken"},
                               {"100.00", "Jaarstukken_Agrarisch"},
                               {"200.00", "Jaarstukken_balans"},
                               {"300.00", "Jaarstukken_Activa"},
                               {"1100.00", "Jaarstukken_Ondernemingsvermogen"},
                               {"1300.00", "Jaarstukken_Passiva"},
                               {"1500.00", "Jaarstukken_Resultatenrekening"},
                               {"2800.00", "Jaarstukken_Omzetbelasting"}};

// The column counts from 1, as the arrays of the code do, while Berekend counts from 0; hence the
// subtraction, and a column of 0 is not allowed. A hidden column keeps its item number, so it
// still takes part in the calculation, and a calculated one is made read-only.
void ZetKolom(TJaarstukCode& r, int kolom, int item, const QString& kop, bool getoond = true, bool berekend = false)
{
    r.Code.ItemNummers[kolom] = static_cast<uint16_t>(item);
    r.Code.KolomKop[kolom].vast = kop;
    r.Code.KolomLengte[kolom] = getoond ? Bedragbreedte : 0;
    r.Code.KolomAlleenLezen[kolom] = berekend ? 1 : 0;
    r.Berekend[static_cast<std::size_t>(kolom - 1)] = berekend;
}

void ZetOmschrijving(TJaarstukCode& r, const QString& kop, int breedte)
{
    r.Code.OmschrijvingKop = kop;
    r.Code.OmschrijvingLengte = static_cast<uint8_t>(breedte);
}

// NieuweJaarstukPostRij
void PostRij(TJaarstukCode& r, int b)
{
    ZetOmschrijving(r, QStringLiteral("Omschrijving"), 33);
    ZetKolom(r, 1, b + 1, QStringLiteral("+/- fisc."));
    ZetKolom(r, 2, b + 3, QStringLiteral("Comm.begin"));
    ZetKolom(r, 3, b + 4, QStringLiteral("+/- fisc."));
    ZetKolom(r, 4, b, QStringLiteral("Comm.eind"));
    ZetKolom(r, 5, b + 2, QString(), true, true);
    // The two fiscal columns are shown and calculated but have no fixed heading.
    ZetKolom(r, 6, b + 5, QString(), true, true);
    r.Code.Toelichting = QString::fromLatin1(HulpPost);
    r.Code.Routine = '<';
}

// NieuweJaarstukActivaRij
void ActivaRij(TJaarstukCode& r, int b, bool bodemwaarde)
{
    ZetOmschrijving(r, QStringLiteral("Omschrijving"), 33);
    ZetKolom(r, 1, b, QStringLiteral("Commercieel eind"));
    ZetKolom(r, 2, b + 1, QStringLiteral("+/- fisc."));
    ZetKolom(r, 3, b + 2, QStringLiteral("Fiscaal eind"), true, true);
    ZetKolom(r, 4, b + 3, QStringLiteral("Commercieel begin"));
    ZetKolom(r, 5, b + 4, QStringLiteral("+/- fisc."));
    ZetKolom(r, 6, b + 5, QStringLiteral("Fiscaal begin"), true, true);
    ZetKolom(r, 7, b - 3, QStringLiteral("Kostprijs"));
    ZetKolom(r, 8, b - 2, QStringLiteral("Restwaarde"));
    // Without a Bodemwaarde the column still carries item b - 1, but hidden and read-only, so
    // nothing can be typed there.
    if (bodemwaarde)
        ZetKolom(r, 9, b - 1, QStringLiteral("Bodemwaarde"));
    else
        ZetKolom(r, 9, b - 1, QString(), false, true);
    ZetKolom(r, 10, b + 6, QStringLiteral("Afschrijving comm"));
    ZetKolom(r, 11, b + 7, QStringLiteral("+/- fisc."));
    ZetKolom(r, 12, b + 8, QStringLiteral("Afschrijving fiscaal"), true, true);
    ZetKolom(r, 13, b + 9, QStringLiteral("Afschrijving vrg jaar comm"));
    ZetKolom(r, 14, b + 10, QStringLiteral("+/- fisc."));
    ZetKolom(r, 15, b + 11, QStringLiteral("Afschrijving vrg jaar fiscaal"), true, true);
    r.Code.Toelichting = QString::fromLatin1(HulpActiva);
    r.Code.Routine = 'C';
}

// NieuweJaarstukReserveRij
void ReserveRij(TJaarstukCode& r, int b)
{
    ZetOmschrijving(r, QStringLiteral("Omschrijving"), 33);
    ZetKolom(r, 1, b + 1, QStringLiteral("Voeg toe"));
    ZetKolom(r, 2, b + 2, QStringLiteral("Onttrek"));
    ZetKolom(r, 3, b + 3, QStringLiteral("Dit jaar"), true, true);
    ZetKolom(r, 4, b, QStringLiteral("Vorig jaar"));
    r.Code.Routine = '?';
}

// Question rows with a layout of their own; the other question rows carry
// their item in column 3, not shown.
void VraagRij(TJaarstukCode& r, const TJaarstukRijData& d)
{
    const QString code = r.Code.Code;
    // A default that branches with another heading or width replace.
    ZetOmschrijving(r, QStringLiteral("Omschrijving"), 33);
    if (code == QLatin1String("023.00")) {
        ZetKolom(r, 2, 17622, QStringLiteral("Boekwaarde"));
        ZetKolom(r, 3, 17623, QStringLiteral("Afschrijv."));
    } else if (code == QLatin1String("026.00")) {
        ZetOmschrijving(r, QStringLiteral("Aard schadeloosstellingen"), 25);
        r.Code.TekstKop = QStringLiteral("Uitkerende instantie");
        r.Code.TekstLengte = 25;
        ZetKolom(r, 3, 17619, QStringLiteral("Bedrag"));
    } else if (code == QLatin1String("035.00")) {
        ZetOmschrijving(r, QStringLiteral("Omschrijving"), 40);
        r.Code.VlagKop = QStringLiteral("Staking");
        r.Code.VlagLetters = QStringLiteral("jn");
        ZetKolom(r, 3, 17613, QStringLiteral("Onttrekking"));
        // A hidden, read-only item beside the visible withdrawal; it exists for the calculation
        // and not for input.
        ZetKolom(r, 4, 17614, QString(), false, true);
        r.Code.Routine = 'F';
        r.Waarschuwing = QStringLiteral("I.v.m. staking = JA");
    } else if (code == QLatin1String("038.00")) {
        ZetOmschrijving(r, QStringLiteral("Omschrijving"), 40);
        ZetKolom(r, 3, 17618, QStringLiteral("Inbreng"));
    } else if (code == QLatin1String("101.00")) {
        ZetKolom(r, 3, 17626, QStringLiteral("Bedrag"));
        r.Waarschuwing = QString::fromLatin1(BedragEnOmschrijving);
    } else if (code == QLatin1String("1110.50")) {
        ZetOmschrijving(r, QStringLiteral("Omschrijving"), 28);
        r.Code.Datum2Kop = QStringLiteral("Jaar");
        r.Code.Datum2Soort = 3;
        r.Code.Datum2Lengte = 3;
        // Item 0 means this percentage column has no total: the calculation's copy turns item
        // numbers below 17000 into 0.
        ZetKolom(r, 1, 0, QStringLiteral("Afs %"));
        ZetKolom(r, 2, 17697, QStringLiteral("Boekwinst"));
        ZetKolom(r, 3, 17698, QStringLiteral("Boekwaarde"));
        ZetKolom(r, 4, 17699, QString(), false, true);
        r.Code.Routine = '7';
        r.Waarschuwing = QStringLiteral("Indien van toepassing, bedrag + omschrijving verplicht incl. jaartal");
    } else {
        ZetKolom(r, 3, d.items[0], QString(), false);
    }
}

// An explanation row is text only. Its item sits in column 3, hidden and read-only, and the text
// width is 62 for 020.00 and 69 for other rows.
void ToelichtingRij(TJaarstukCode& r, int item)
{
    const bool kort = r.Code.Code == QLatin1String("020.00");
    ZetOmschrijving(r, QString(), kort ? 62 : 69);
    r.Code.Soort = 2;
    ZetKolom(r, 3, item, QString(), false, true);
    r.Code.Routine = 25;
}

// Works in passes: first the rows in data order, then the exceptions per code, the screens and
// finally the display codes. The later passes change what the row builders set, so they must come
// after them.
void BouwJaarstukDoostabel(std::vector<TJaarstukCode>& tabel)
{
    QString groep = QStringLiteral("Jaarstukken_bedrijf");
    for (const TJaarstukRijData& d : jdt::Rijen) {
        TJaarstukCode r;
        InitCode(r.Code);
        r.Code.Code = QString::fromLatin1(d.code);
        r.Code.Titel = QString::fromUtf8(d.titel);
        r.Soort = d.soort;
        r.Regelcode = QString::fromLatin1(d.regel);
        for (const TGroepStart& g : Groepen)
            if (r.Code.Code == QLatin1String(g.code)) groep = QString::fromLatin1(g.groep);
        r.Code.Groep = groep;
        // The navigation tree: a heading is a chapter, the rows after it its boxes.
        r.Code.Niveau = d.soort == TJaarstukRijSoort::Kop ? 2 : 3;
        switch (d.soort) {
        case TJaarstukRijSoort::Kop:
            ZetOmschrijving(r, QStringLiteral("Omschrijving"), 33);
            break;
        case TJaarstukRijSoort::Vraag:
            VraagRij(r, d);
            break;
        case TJaarstukRijSoort::Post:
            PostRij(r, d.items[0]);
            break;
        case TJaarstukRijSoort::Activa: {
            // The building rows repeat as depreciation rows under a display code of their own.
            const bool afschrijving = !tabel.empty() && std::any_of(tabel.begin(), tabel.end(), [&](const TJaarstukCode& t) {
                                          return t.Code.Code == r.Code.Code;
                                      });
            ActivaRij(r, d.items[0], r.Code.Code != QLatin1String("401.10"));
            // Takes what follows the point of a code with three digits before it: 401.25 gives
            // "25" and so 1902.25. The code itself stays 401.25.
            if (afschrijving) r.Code.KorteCode = QStringLiteral("1902.") + r.Code.Code.mid(4);
            break;
        }
        case TJaarstukRijSoort::Reserve:
            ReserveRij(r, d.items[0]);
            break;
        case TJaarstukRijSoort::Toelichting:
            ToelichtingRij(r, d.items[0]);
            break;
        }
        tabel.push_back(std::move(r));
    }

    // Column reductions of single item rows.
    for (TJaarstukCode& r : tabel) {
        const QString& c = r.Code.Code;
        // Only the widths become 0; the item numbers remain and still reach the calculation.
        auto verberg = [&](int a, int b) { r.Code.KolomLengte[a] = 0; r.Code.KolomLengte[b] = 0; };
        if (c == QLatin1String("1201.00")) {
            verberg(2, 4);
            r.Code.KolomKop[1].vast = QStringLiteral("Einde jr");
            r.Code.KolomKop[3].vast = QStringLiteral("Begin jr");
        } else if (c == QLatin1String("2100.70") || c == QLatin1String("2102.00") || c == QLatin1String("2102.10")) {
            verberg(2, 4);
            r.Code.KolomKop[1].vast = QStringLiteral("Dit jaar");
            r.Code.KolomKop[3].vast = QStringLiteral("Vorig jaar");
        } else if (c == QLatin1String("1101.00")) {
            verberg(1, 3);
            r.Code.Routine = 'B';
        } else if (c == QLatin1String("1104.00")) {
            verberg(1, 3);
            r.Code.Routine = '=';
        } else if (c == QLatin1String("1301.00") || c == QLatin1String("1306.00")) {
            r.Code.Routine = '@';
        }
        if (c == QLatin1String("1301.00")) r.Waarschuwing = QString::fromLatin1(BedragEnOmschrijving);
        // Keeps the warning off the repeated rows: the one shown as 1902.25 has code 401.25, which
        // is in the list, yet gets none. The display code of ordinary rows is still empty here, so
        // a row whose own code is 1902.50 does get it.
        const bool afschrijvingsrij = r.Code.KorteCode.startsWith(QLatin1String("1902.")) && r.Code.KorteCode != c;
        if (!afschrijvingsrij && NietNegatiefCodes().count(c)) r.Waarschuwing = QString::fromLatin1(NietNegatief);
    }

    // Asset rows are passed over, so they receive no screen number from this list even if a code
    // should match.
    for (const TScherm& s : Schermen)
        for (TJaarstukCode& r : tabel)
            if (r.Code.Code == QLatin1String(s.code) && r.Soort != TJaarstukRijSoort::Activa)
                r.Code.SchermNummer = static_cast<uint8_t>(s.scherm);

    // Comes last, because the passes above use a filled display code to recognise depreciation
    // rows.
    for (TJaarstukCode& r : tabel)
        if (r.Code.KorteCode.isEmpty()) r.Code.KorteCode = r.Code.Code;
}

}  // namespace

// May be called again, since the table and both derived lists are emptied before they are filled.
// Pointers from JaarstukRij are invalid after that.
void JaarstukDoostabel()
{
    std::vector<TJaarstukCode>& tabel = Tabel();
    tabel.clear();
    BouwJaarstukDoostabel(tabel);

    std::vector<TAgrarischeCode>& agrarisch = Agrarisch();
    agrarisch.clear();
    // Walks the table rather than the code list, so the agricultural codes come out in table
    // order. When a code occurs twice, only its first row is marked and it is listed once, with
    // its flag off.
    for (TJaarstukCode& r : tabel)
        for (const char* c : AgrarischeCodeLijst)
            if (r.Code.Code == QLatin1String(c) && !r.Agrarisch &&
                std::none_of(agrarisch.begin(), agrarisch.end(), [&](const TAgrarischeCode& a) { return a.Code == r.Code.Code; })) {
                r.Agrarisch = true;
                agrarisch.push_back({r.Code.Code, false});
            }

    // The calculation's copy, which totals the cards.
    TJaarstukGegevens& g = JaarstukGegevens();
    g.Doostabel.clear();
    for (const TJaarstukCode& r : tabel) {
        TJaarstukRegel regel;
        regel.Code = r.Code.Code;
        regel.VeldRoutine = r.Code.Routine;
        // Converts item numbers from 17000 up to the calculation's numbering: 17622 becomes
        // js::EersteTotaal + 622. Lower numbers, including the 0 of an unused column, become 0.
        // The columns shift from counting from 1 to counting from 0.
        for (int k = 1; k <= js::AantalKolommen; ++k) regel.Kolommen[static_cast<std::size_t>(k - 1)] = r.Code.ItemNummers[k] >= 17000 ? r.Code.ItemNummers[k] - 17000 + js::EersteTotaal : 0;
        g.Doostabel.push_back(regel);
    }
    g.VeldBerekening = JaarstukVeldBerekening;
}

// Empties the three lists but leaves the calculation's field routine set. Lookups then report not
// found until the table is built again.
void VrijJaarstukDoostabel()
{
    Tabel().clear();
    Agrarisch().clear();
    JaarstukGegevens().Doostabel.clear();
}

const std::vector<TJaarstukCode>& JaarstukRijen() { return Tabel(); }
// Returned for writing, so callers can set the flag of each code; a rebuild turns the flags off
// again.
std::vector<TAgrarischeCode>& AgrarischeCodes() { return Agrarisch(); }

// Gives the position counted from 1, leaving 0 free for not found. Only the first nine characters
// count, and the first match wins, so a code that occurs twice leads to its building row. Display
// codes are not searched: the depreciation row shown as 1902.25 cannot be found by that text here.
int IndexInCodelijst(const QString& code)
{
    const QString gezocht = code.left(9);
    const auto& tabel = Tabel();
    for (std::size_t i = 0; i < tabel.size(); ++i)
        if (tabel[i].Code.Code.left(9) == gezocht) return static_cast<int>(i) + 1;
    return 0;
}


QString JaarstukAlmanakTrefwoord(int pagina)
{
    // Each keyword covers the pages before the row that starts the next part.
    static const std::pair<const char*, const char*> delen[] = {
        {"020.00", "JSBedrijfsgegevens"}, {"200.00", "JSAlgemeen"}, {"1100.00", "JSActiva"},
        {"1500.00", "JSPassiva"},         {"1700.00", "JSOpbrengsten"}, {"2100.00", "JSKosten"},
        {"2800.00", "JSBuitengewoon"}};
    // The page is compared with the row's position counted from 1. If 020.00 were row 12, pages 1
    // to 11 would get the first keyword and page 12 would move on to the next part. A code absent
    // from the table has position 0, so no page from 0 up matches it and its part is skipped.
    for (const auto& [code, trefwoord] : delen)
        if (pagina < IndexInCodelijst(QLatin1String(code))) return QLatin1String(trefwoord);
    return QStringLiteral("JSBTW");
}

// The pointer leads into the shared table, so it must not be kept across a rebuild or a release;
// it is null for an unknown code.
const TJaarstukCode* JaarstukRij(const QString& code)
{
    const int i = IndexInCodelijst(code);
    return i > 0 ? &Tabel()[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Hands out a copy, which stays usable after the table changes. For an unknown code the caller's
// record is reset, so nothing of an earlier row remains in it.
bool LeesJaarstukCode(const QString& code, TCode& regel)
{
    const TJaarstukCode* r = JaarstukRij(code);
    if (!r) {
        InitCode(regel);
        return false;
    }
    regel = r->Code;
    return true;
}
