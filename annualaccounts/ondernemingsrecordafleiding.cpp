/*
 * Fills the link record of one enterprise with values derived from the current annual accounts,
 * which are read through global data areas and not passed in. LeidOndernemingsrecordAf clears
 * figures, runs the investment deduction, settles owner and legal form, copies amounts, and ends
 * with the checks and the deduction figures per person. The annual accounts of this same
 * enterprise must therefore be the current, recalculated ones before the call. Two tables drive
 * the counts of negative amounts and the deduction figures.
 */
#include "annualaccounts/ondernemingsrecordafleiding.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukkaarten.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/checkedint.h"
#include "foundation/sofinummer.h"
#include "returndoc/ondernemingen.h"

#include <algorithm>
#include <vector>

namespace {

using ond::Figuur;

// The figures cleared before they are filled.
constexpr int GewisteFiguren[] = {0, 3, 4, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                  33, 34, 36, 37, 38, 39, 40, 45, 46, 56};

int32_t Totaal(int item) { return JaarstukTotaal(item); }
// Seen from an item's number, the fiscal end total stands 2 further and the fiscal start total 5
// further: item 17012 has them at 17014 and 17017.
int32_t FiscaalEind(int item) { return JaarstukTotaal(static_cast<int>(ib::ChkAdd(item, 2))); }
int32_t FiscaalBegin(int item) { return JaarstukTotaal(static_cast<int>(ib::ChkAdd(item, 5))); }
// Column 3 is the end of the year and column 6 the start, as the capital fields of the link record
// show.
int32_t Post(int item, int kolom) { return Jaarstukdata().Post(item, kolom); }

// One amount of a pair in the counts of negative amounts.
enum class TBron { FiscaalEind, FiscaalBegin, Totaal, Kolom3, Kolom6, Nul };
struct TWaarde {
    TBron bron;
    int item;
};
struct TPaar {
    TWaarde a, b;
};
constexpr TPaar I(int item) { return {{TBron::FiscaalEind, item}, {TBron::FiscaalBegin, item}}; }
constexpr TPaar D(int item) { return {{TBron::Kolom3, item}, {TBron::Kolom6, item}}; }
constexpr TPaar T(int a, int b) { return {{TBron::Totaal, a}, {TBron::Totaal, b}}; }
constexpr TWaarde E(int item) { return {TBron::FiscaalEind, item}; }
constexpr TWaarde Nul{TBron::Nul, 0};

int32_t Waarde(const TWaarde& w)
{
    switch (w.bron) {
    case TBron::FiscaalEind: return FiscaalEind(w.item);
    case TBron::FiscaalBegin: return FiscaalBegin(w.item);
    case TBron::Totaal: return Totaal(w.item);
    case TBron::Kolom3: return Post(w.item, 3);
    case TBron::Kolom6: return Post(w.item, 6);
    case TBron::Nul: return 0;
    }
    return 0;
}

// Figure 17 lists I(17576) and T(17576, 17579), which read totals 17578 and 17581, then 17576 and
// 17579. Its count can therefore be 0, 1 or 2.
struct TNegatiefCategorie {
    int figuur;
    std::vector<TPaar> paren;
};

// Per figure the pairs of amounts of which each counts once when one of its
// two amounts is negative.
const TNegatiefCategorie NegatiefCategorieen[] = {
    {14, {I(17012), I(17018), I(17006), I(17024), I(17036), I(17030)}},
    {15, {I(17114), I(17120), I(17138), I(17132), I(17126)}},
    {16, {I(17210)}},
    {17, {I(17576), T(17576, 17579)}},
    {12, {I(17808), T(17808, 17811)}},
    {18, {I(17450), I(17468), I(17474), I(17480), I(17486), I(17498)}},
    {19, {I(17582), I(17588)}},
    {20, {I(17802), I(17796), I(17814)}},
    {36, {D(21092), I(17054), D(21093)}},
    {37, {TPaar{E(17320), Nul}, TPaar{{TBron::Kolom3, 21104}, Nul}}},
    {38, {TPaar{E(17790), Nul}}},
    {39, {TPaar{{TBron::Kolom3, 21116}, E(17380)}, TPaar{E(17386), E(17392)}}},
    {40, {I(17222), D(21097)}},
    {45, {I(17332)}},
    {46, {D(21094)}},
};

// At most the previous balance plus the additions.
int32_t BeperkteOnttrekking(int onttrekking, int vorigSaldo, int toevoeging)
{
    // With a withdrawal of 500, a previous balance of 300 and additions of 100 the result is 400;
    // a withdrawal of 350 stays 350.
    return std::min(Totaal(onttrekking), ib::ChkAdd(Totaal(vorigSaldo), Totaal(toevoeging)));
}

// The fiscal end plus start totals of a box's item.
int32_t EindPlusBegin(int item) { return ib::ChkAdd(FiscaalEind(item), FiscaalBegin(item)); }

// "yyyymmdd" of a "ddmmyyyy" text, for comparing dates.
QString Sorteerbaar(const QString& datum) { return datum.mid(4, 4) + datum.mid(2, 2) + datum.left(2); }

// Per person the investment-deduction figures 61 + 20k + j: value j is the
// sum of the listed positions of the person's block of the work area.
struct TAftrekFiguur {
    // The values run from 0 to 19, so person 0 fills figures within 61..80 and person 1 within
    // 81..100. Values 8 and 12 have no entry, and their figures keep the 0 from the clearing loop.
    int j;
    std::vector<int> posities;
};
const TAftrekFiguur AftrekFiguren[] = {
    {0, {1016}},  {1, {1012}},          {2, {1017}},  {3, {1023}},  {4, {35, 58, 495, 518}}, {5, {1025}},
    {6, {12}},    {7, {472}},           {9, {0}},     {10, {460}},  {11, {1018}},          {13, {1027}},
    {14, {1026}}, {15, {1029}},         {16, {108, 568}}, {17, {1, 461}}, {18, {2, 462}}, {19, {23, 46, 483, 506}},
};

// Reads the shared investment totals, so BerekenInvesteringsaftrek must have run for this
// enterprise first; otherwise the sums belong to an earlier calculation.
int32_t Posities(int blok, const std::vector<int>& posities)
{
    int32_t som = 0;
    for (int positie : posities) som = ib::ChkAdd(som, Investeringstotalen().Positie(blok, positie));
    return som;
}

// Packs three checks into the decimal digits: units for the start year, tens for the end year,
// hundreds for an end before the start. A year from 01012021 to 31122020 gives 0 + 10 + 100 = 110.
// Two empty dates give 11, because equal texts do not count as reversed.
int32_t BoekjaarControle(const TJaarstukData& d)
{
    const QString begin = d.Veld(2), einde = d.Veld(3);
    int32_t uitkomst = 0;
    const QString beginJaar = begin.mid(4, 4);
    if (beginJaar != QLatin1String("2021") && beginJaar != QLatin1String("2020")) uitkomst += 1;
    if (einde.mid(4, 4) != QLatin1String("2021")) uitkomst += 10;
    if (Sorteerbaar(einde) < Sorteerbaar(begin)) uitkomst += 100;
    return uitkomst;
}

// A letter already present wins and sets the owner number; the number sets the letter when that is
// empty. An unknown letter changes neither.
void ZetEigenaar(ib::TRecordBytes& link)
{
    const QString letter = link.Tekst(ond::OffEigenaarLetter, 1);
    if (letter.isEmpty()) {
        const int eigenaar = link.Int32(olr::Eigenaar);
        link.ZetTekst(ond::OffEigenaarLetter, 1, QLatin1String(eigenaar == 1 ? "p" : eigenaar == 2 ? "b" : "a"));
    } else if (letter == QLatin1String("a")) {
        link.ZetInt32(olr::Eigenaar, 0);
    } else if (letter == QLatin1String("b")) {
        link.ZetInt32(olr::Eigenaar, 2);
    } else if (letter == QLatin1String("p")) {
        link.ZetInt32(olr::Eigenaar, 1);
    }
}

}  // namespace

void LeidOndernemingsrecordAf(TOnderneming& onderneming)
{
    ib::TRecordBytes& link = onderneming.Link;
    const TJaarstukData& d = Jaarstukdata();
    auto figuur = [&link](int index, int32_t waarde) { link.ZetInt32(Figuur(index), waarde); };

    // Figures 57, 59 and 60 are in neither clearing loop and must stay out of them, since nothing
    // below fills them again.
    for (int index : GewisteFiguren) figuur(index, 0);
    for (int index = 61; index <= 120; ++index) figuur(index, 0);

    // Must come before the last loop of this function, which sums the totals of this calculation.
    BerekenInvesteringsaftrek(onderneming);

    // Each field is a length byte plus one character, so the second starts 2 bytes after the
    // first.
    for (int offset : {ond::OffMedegerechtigd, ond::OffMedegerechtigd + 2})
        if (link.Tekst(offset, 1) == QLatin1String("j")) link.ZetTekst(offset, 1, QStringLiteral("a"));
    ZetEigenaar(link);

    // Kind of enterprise and legal form.
    const QString soort = d.Veld(1), vorm = d.Veld(14);
    // These values stand for a kind other than 1, 2 or 3 as well; such a kind leaves the legal
    // form text as it was.
    figuur(58, 1);
    figuur(10, 0);
    link.ZetTekst(olr::Naam, 40, d.Veld(4));
    if (soort == QLatin1String("1") || soort.isEmpty()) {
        link.ZetTekst(olr::Rechtsvorm, 2, QStringLiteral("EZ"));
    } else if (soort == QLatin1String("2")) {
        link.ZetTekst(olr::Rechtsvorm, 2, QStringLiteral("CV"));
        figuur(58, 2);
    } else if (soort == QLatin1String("3")) {
        link.ZetTekst(olr::Rechtsvorm, 2, QStringLiteral("SV"));
        // Form "3" gives figure 58 the value 33. An empty, longer or out-of-range form gives 30.
        const int v = vorm.size() == 1 ? vorm.at(0).unicode() - '0' : 0;
        figuur(58, v >= 1 && v <= 5 ? 30 + v : 30);
    }

    // Kind 3 with form 1 gets level 2 and with form 4 level 3; everything else gets level 1.
    const bool persoonlijk = !(soort == QLatin1String("3") && (vorm == QLatin1String("1") || vorm == QLatin1String("4")));
    link.ZetInt32(ond::OffStaatNiveau, persoonlijk ? 1 : vorm == QLatin1String("1") ? 2 : 3);
    const QString fiscaalNummer = d.Veld(42);
    // An empty number is not flagged, and neither is a wrong one for kinds other than 2 and 3.
    figuur(10, (soort == QLatin1String("2") || soort == QLatin1String("3")) && !fiscaalNummer.isEmpty() &&
                       !IsGeldigFiscaalNummer(fiscaalNummer)
                   ? 1
                   : 0);
    // This grouping differs from the level above: kind 2 and kind 3 with form 3 have level 1 but
    // still get the letter "3".
    const bool samenwerking = soort == QLatin1String("2") ||
                              (soort == QLatin1String("3") && (vorm == QLatin1String("1") || vorm == QLatin1String("3") ||
                                                               vorm == QLatin1String("4")));
    link.ZetTekst(ond::OffNiveauLetter, 1, QLatin1String(samenwerking ? "3" : "1"));

    link.ZetInt32(ond::OffKapitaalBegin, Post(21035, 6));
    link.ZetInt32(ond::OffKapitaalEind, Post(21035, 3));
    link.ZetInt32(ond::OffOverigeReservesEind, ib::ChkSub(Post(21031, 3), Post(21030, 3)));
    struct TBedrag {
        int offset, item, kolom;
    };
    // Eight int32 fields lie side by side from offset 272 up to 303, the start of the year before
    // the end for each item.
    static constexpr TBedrag bedragen[] = {{272, 21020, 6}, {276, 21020, 3}, {280, 21021, 6}, {284, 21021, 3},
                                           {288, 21030, 6}, {292, 21030, 3}, {296, 21022, 6}, {300, 21022, 3}};
    for (const TBedrag& b : bedragen) link.ZetInt32(b.offset, Post(b.item, b.kolom));

    // Reserves, cessation, agriculture and the checks of the return.
    figuur(1, Totaal(17175));
    figuur(2, BeperkteOnttrekking(17176, 17174, 17175));
    figuur(5, Totaal(17193));
    figuur(6, BeperkteOnttrekking(17194, 17192, 17193));
    figuur(7, Totaal(17766));
    figuur(31, Totaal(17199));
    figuur(32, Totaal(17200));
    figuur(0, Totaal(17621) > 0 ? 1 : 0);
    figuur(44, d.Nom(81));
    figuur(25, d.AgrarischeBedragen ? 1 : 0);
    figuur(26, d.AgrarischZonderVraag ? 1 : 0);
    // The provisions hold amounts but none of their cards a description.
    figuur(8, BedragZonderOmschrijving(EindPlusBegin(17204), QStringLiteral("1301.00")) ? 1 : 0);
    figuur(9, BedragZonderOmschrijving(EindPlusBegin(17210), QStringLiteral("1306.00")) ? 1 : 0);
    figuur(13, Post(21030, 3) == 0 && Post(21030, 6) == 0 ? 0 : 1);
    // Flags a positive fiscal end amount whose related total is still 0: here total 17866 is
    // compared with total 17863.
    figuur(3, FiscaalEind(17864) > 0 && Totaal(17863) == 0 ? 1 : 0);
    figuur(4, FiscaalEind(17884) > 0 && Totaal(17883) == 0 ? 1 : 0);
    figuur(11, FiscaalEind(17042) > 0 && d.Nom(11) == 0 ? 1 : 0);

    int32_t negatief = 0;
    // A pair with both amounts negative still adds 1. Each category stores its own count, and
    // figure 21 gets the sum of them.
    for (const TNegatiefCategorie& c : NegatiefCategorieen) {
        int32_t aantal = 0;
        for (const TPaar& p : c.paren)
            if (Waarde(p.a) < 0 || Waarde(p.b) < 0) ++aantal;
        figuur(c.figuur, aantal);
        negatief = ib::ChkAdd(negatief, aantal);
    }
    figuur(21, negatief);

    int32_t btw = 0;
    // Stays 0 unless one of the two balances is positive while the two VAT amounts add up to 0;
    // the answer in field 27 then chooses between 1 and 2.
    if ((FiscaalEind(17258) > 0 || FiscaalEind(17108) > 0) && ib::ChkAdd(d.Btw.Int32(48), d.Btw.Int32(64)) == 0)
        btw = d.Veld(27) == QLatin1String("j") ? 2 : 1;
    figuur(23, btw);
    // Counts how many of the two balances are filled, 0 to 2. Negative ones count here, unlike in
    // the test above.
    figuur(33, (FiscaalEind(17108) != 0 ? 1 : 0) + (FiscaalEind(17258) != 0 ? 1 : 0));
    figuur(22, Totaal(17632));
    figuur(34, Totaal(17697) != Post(21029, 3) ? 1 : 0);
    figuur(35, Totaal(17699));
    figuur(56, BoekjaarControle(d));
    // The dates that hold a text but no date, for the check before sending.
    figuur(55, JaarstukDatumFouten());

    for (int k = 0; k <= 1; ++k) {
        for (const TAftrekFiguur& f : AftrekFiguren) figuur(61 + 20 * k + f.j, Posities(k, f.posities));
        // Figures 101 and 102 follow directly on the last one of the table, 61 + 20 + 19 = 100.
        figuur(101 + k, Posities(k, {34, 57, 494, 517}));
    }
}
