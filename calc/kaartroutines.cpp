/*
 * Computes the derived columns of a box card from its entered amounts and texts, chosen by the
 * routine number of the box. BerekenKaart takes the current card and BerekenKaartOp a given one;
 * both end in one switch, where short routines stand in place and longer ones are functions over
 * TK. Statement order matters, since later lines read columns that earlier ones have just stored.
 * A separate table states which columns each routine fills and which it takes as input. Routine 30
 * also reads the shared calculation state through VerkoopCorrectie, so that state must be set
 * first.
 */
#include "calc/kaartroutines.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/adressen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/kaartenbak.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <initializer_list>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

const QString kJa = QStringLiteral("j");

// The working view of one card: amounts by column number, texts by meaning.
struct TK {
    // A reference, so a TK passed by value still writes straight into the caller's card.
    TKaart& k;
    int32_t operator[](int i) const { return k.Bedrag(i); }
    void Zet(int i, int32_t v) { k.ZetBedrag(i, v); }
    void Nul(std::initializer_list<int> kolommen)
    {
        for (int i : kolommen) k.ZetBedrag(i, 0);
    }
    // Case-sensitive: the card load turns the indicator into lower case before it runs the
    // routine, and any other caller has to do the same.
    bool Ja() const { return k.Indicator() == kJa; }
};

// Flags are stored as amounts of 1 or 0, so where a box gives the column a code, the total of the
// load counts the flagged cards.
int32_t Vlag(bool b) { return b ? 1 : 0; }
int32_t Max0(int32_t x) { return NietNegatief(x); }

// A percentage of 0 or less or above 100 counts as 100.
int32_t GeldigPercentage(int32_t p) { return (p <= 0 || p > 100) ? 100 : p; }

// Trunc(bedrag x 0.01 x percentage + 0.01): the share of a table amount.
int32_t Aandeel(int32_t bedrag, int32_t percentage) { return ChkTrunc(bedrag * 0.01L * percentage + 0.01L); }

const TTekenSet& LettersEnCijfers()
{
    static const TTekenSet set = TTekenSet::Bereik('0', '9').VoegBereik('A', 'Z').VoegBereik('a', 'z');
    return set;
}

const TTekenSet& KoersTekens()
{
    static const TTekenSet set = TTekenSet({',', '-', '.'}).VoegBereik('0', '9');
    return set;
}

// Address check of a dwelling card without a country.
void ControleerAdres(TKaart& k)
{
    // Both marks are cleared first, so that a corrected address loses the "?" of an earlier run.
    k.ZetPostcodeMerk(QString());
    k.ZetAdresMerk(QString());
    k.ZetHuisnr(AlleenCijfers(k.Huisnr()).left(10));
    k.ZetPostcode(Hoofdletters(k.Postcode()).left(10));
    // A filled postcode that does not clean up to a Dutch postcode (the
    // cleaned text of the filing builder is empty exactly when the
    // upper-cased text is no valid postcode).
    if (!k.Postcode().isEmpty() && !IsGeldigePostcode(k.Postcode())) k.ZetPostcodeMerk(QStringLiteral("?"));
    // An empty postcode is reported here, by the address mark; the postcode mark is only for a
    // filled but invalid one.
    if (k.Straat().isEmpty() || k.Huisnr().isEmpty() || k.Postcode().isEmpty() || k.Plaats().isEmpty())
        k.ZetAdresMerk(QStringLiteral("?"));
}

// 1: travel deduction for public transport.
void Reisaftrek(TK a)
{
    // The limited values are written back before the rule reads them: column 1 stays within 0 to
    // 7, column 2 at 0 or more.
    a.Zet(1, std::min(Max0(a[1]), 7));
    a.Zet(2, Max0(a[2]));
    int32_t dagen = 0, reisdagen = 0;
    // The rule also fills both day counts, so they can be stored only after this call.
    a.Zet(3, BerekenReisaftrek(a[2], a[1], a.k.Periode2(), dagen, reisdagen));
    a.Zet(4, dagen);
    a.Zet(5, reisdagen);
}

// 5: deemed rental value of the own home.
void EigenWoningforfait(TK a)
{
    TKaart& k = a.k;
    const QString soort = Hoofdletters(k.Periode1());
    k.ZetLand(Hoofdletters(k.Land()));
    // The text is reduced to one letter, and T wins when both occur: "lt" becomes "T".
    k.ZetPeriode1(soort.contains(u'T') ? QStringLiteral("T") : soort.contains(u'L') ? QStringLiteral("L") : QString());
    // Cleared up front, so a card without a value or period keeps no result of an earlier run.
    a.Nul({3, 6});
    if (a[1] > 0 && !k.Periode2().isEmpty()) {
        a.Zet(2, GeldigPercentage(a[2]));
        if (k.Periode1() == QStringLiteral("T")) {
            // Aandeel takes the percentage of the rule's amount: 1500 at 50% gives 750.01,
            // truncated to 750. The added 0.01 keeps a whole result from dropping by one when the
            // floating-point product falls just below it.
            a.Zet(3, Aandeel(WoningforfaitVast2021(a[1], k.Periode2()), a[2]));
        } else if (k.Periode1() == QStringLiteral("L")) {
            a.Zet(3, 0);
            // An L card gets no amount; column 6 only flags that it was met.
            a.Zet(6, 1);
        } else {
            const int32_t dagen = AantalDagenPeriode(k.Periode2(), QStringLiteral("2021"));
            a.Zet(3, Aandeel(WoningforfaitTabel2021(a[1], dagen), a[2]));
        }
    }
    k.ZetOmschrijving2(AlleenCijfers(k.Omschrijving2()));
    if (!k.Land().isEmpty())
        k.ZetPostcodeMerk(QString());
    else
        ControleerAdres(k);
}

// 15: dwelling in business premises.
void WoningInBedrijfspand(TK a)
{
    TKaart& k = a.k;
    k.ZetLand(Hoofdletters(k.Land()));
    k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()).contains(u'X') ? QStringLiteral("X") : QString());
    if (a[1] > 0 && !k.Periode2().isEmpty()) {
        a.Zet(2, GeldigPercentage(a[2]));
        // With "j" both the day count and the table are those of 2020, otherwise those of 2021;
        // the two must change together.
        if (!a.Ja()) {
            const int32_t dagen = AantalDagenPeriode(k.Periode2(), QStringLiteral("2021"));
            a.Zet(3, Aandeel(WoningforfaitTabelB2021(a[1], dagen), a[2]));
        } else {
            const int32_t dagen = AantalDagenPeriode(k.Periode2(), QStringLiteral("2020"));
            a.Zet(3, Aandeel(WoningforfaitTabel2020(a[1], dagen), a[2]));
        }
    } else {
        // Here the percentage is cleared as well, whereas routine 5 leaves it as entered.
        a.Nul({2, 3});
    }
}

// 27: tonnage profit.
void Tonnagewinst(TK a)
{
    TKaart& k = a.k;
    int32_t dagen = 0, centen = 0;
    const int32_t x = StaffelBedragNaarDagen(k.Indicator(), a[2], k.Periode2(), dagen, centen);
    a.Zet(4, dagen);
    a.Zet(10, centen);
    k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()));
    a.Zet(5, x);
    a.Zet(1, std::min(a[1], 1000));
    // Column 1 is a share in thousandths, and 0 stands for the whole amount. With x = 5000 and a
    // share of 250 this is 5000 / 1000 x 250 = 1250. A negative share ends as 0 through Max0
    // below.
    int32_t deel = a[1] != 0 ? ChkTrunc(x / 1000.0L * a[1] + 0.01L) : x;
    a.Zet(3, Max0(std::min(x, deel)));
    a.Nul({11, 12, 13, 14});
}

// 29: let dwelling with rent protection.
void VerhuurdeWoning(TK a)
{
    TKaart& k = a.k;
    if (k.Omschrijving().size() > 20) k.ZetOmschrijving(k.Omschrijving().left(20));
    // The percentage is only filled in for a card in use; otherwise the 100 that stands for an
    // empty percentage would appear on a blank card.
    if (ChkAdd(a[5], a[1]) != 0 || !k.Omschrijving().isEmpty()) {
        a.Zet(4, GeldigPercentage(a[4]));
    } else {
        a.Nul({4, 3});
    }
    a.Zet(8, ChkSub(a[5], a[7]));
    // Only the let share of column 8 goes to the rule: 60% of 10000 is 6000. At 100 the amount is
    // taken as it is, without a floating-point step.
    const int32_t v = a[4] == 100 ? a[8] : ChkTrunc(a[4] / 100.0L * a[8] + 0.01L);
    int32_t huur = 0;
    const int32_t waarde = WaardeVerhuurdeWoning(a[1], v, k.Indicator(), huur);
    a.Zet(6, huur);
    a.Zet(2, waarde);
    a.Zet(3, waarde);
    // The share that is not let is added back at its full value: in the example of 60%, 4000 plus
    // the value the rule gave for the 6000.
    if (a[4] < 100) a.Zet(3, ChkAdd(ChkTrunc((100 - a[4]) / 100.0L * a[8] + 0.01L), a[2]));
}

// 43: values at 1 January and 31 December less the share of others.
void WaardeMinAandeelDerden(TK a)
{
    // A share of others larger than the value gives 0, not a negative value: 100000 less 120000 is
    // stored as 0.
    a.Zet(8, Max0(ChkSub(a[6], a[7])));
    a.Zet(13, Max0(ChkSub(a[11], a[12])));
    // This sum is taken before the share of others is deducted, so it is not the sum of columns 8
    // and 13.
    a.Zet(3, ChkAdd(a[6], a[11]));
}

// 60: routine 43, then the green-investment columns.
void WaardeMetVrijstelling(TK a)
{
    // Must come first: columns 15 and 16 below are copies of the columns 8 and 13 it computes.
    WaardeMinAandeelDerden(a);
    a.Nul({14, 15, 16});
    if (a.Ja()) {
        a.Zet(14, a[5]);
        a.Zet(15, a[8]);
        a.Zet(16, a[13]);
    }
}

// 30: real estate and its debts in box 3.
void OnroerendeZaak(TK a)
{
    TKaart& k = a.k;
    WaardeMetVrijstelling(a);
    a.Zet(4, 0);
    const QString datum = k.Periode2();
    // Characters 5 to 8 of the date are the year. A date that is empty, invalid or outside 2021
    // leaves month 0, for which VerkoopCorrectie returns 0.
    if (IsGeldigeDatum(datum) && datum.mid(4, 4) == QStringLiteral("2021")) a.Zet(4, GeefMaand(datum));
    // Needs the net value in column 8 and the month in column 4, both set above.
    a.Zet(9, VerkoopCorrectie(a[8], a[4], k.Letter() == QStringLiteral("E") ? 1 : 0));
    if (k.Code() == QStringLiteral("3040.00")) k.ZetOmschrijving2(AlleenCijfers(k.Omschrijving2()));
    a.Nul({17, 18});
}

// 36: foreign profit at an exchange rate.
void WinstTegenKoers(TK a)
{
    TKaart& k = a.k;
    // An empty rate becomes 1 for a country whose currency is the euro; a rate that was entered is
    // never replaced here.
    if (k.Periode2().isEmpty() && ValutaBijLandCode(k.Omschrijving2()) == QStringLiteral("EUR"))
        k.ZetPeriode2(QStringLiteral("1,0"));
    QString tekst = HoudTekens(k.Periode2(), KoersTekens()).left(9);
    tekst.replace(u',', u'.');
    bool ok = false;
    long double koers = tekst.toDouble(&ok);
    if (!ok) {
        k.ZetPeriode2(QString());
        koers = 0;
    }
    const long double x = a[1] * koers;
    // A product outside the 32-bit range stays 0 and raises no error, unlike the Chk functions.
    int32_t bedrag = 0;
    if (std::fabs(x) < 2147483647.0L) {
        // Halves to even, whatever rounding mode the process is in.
        const int modus = std::fegetround();
        std::fesetround(FE_TONEAREST);
        // For example, 5 at a rate of 0.5 is 2.5 and gives 2, while 7 at 0.5 is 3.5 and gives 4.
        bedrag = static_cast<int32_t>(std::nearbyintl(x));
        // The rounding mode holds for the whole thread, so later calculations would be affected if
        // it were not put back.
        std::fesetround(modus);
    }
    a.Zet(2, bedrag);
}

// 46: activities outside the Netherlands.
void Werkzaamheden(TK a)
{
    TKaart& k = a.k;
    k.ZetPeriode2(Hoofdletters(k.Periode2()));
    a.Zet(3, Vlag(!k.Omschrijving().isEmpty() && !k.Periode2().isEmpty()));
    a.Zet(10, Vlag(!k.Plaats().isEmpty()));
    a.Zet(6, 0);
    // Reads the flag in column 10, so it has to follow the line that sets it. The amounts are
    // tested as a sum: negative ones can cancel positive ones, and then the flag stays 0.
    if (ChkSom({a[1], a[2], a[4], a[5], a[7], a[8], a[9]}) > 0) a.Zet(6, Vlag(a[10] > 0 || a.Ja()));
}

// 47: dividend tax of Belgium and Germany.
void DividendBelgieDuitsland(TK a)
{
    TKaart& k = a.k;
    a.Nul({3, 4, 5, 6, 7, 8});
    a.Zet(4, Max0(a[2]));
    k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()));
    // For any other country columns 5 to 8 stay 0, and only column 4 holds the amount.
    if (k.Omschrijving2() == QStringLiteral("BEL")) {
        a.Zet(5, a[4]);
        a.Zet(6, a[1]);
    } else if (k.Omschrijving2() == QStringLiteral("DEU")) {
        a.Zet(7, a[4]);
        a.Zet(8, a[1]);
    }
}

// 54: a card that needs a name and a personal or registration number.
void NummerVereist(TK a)
{
    TKaart& k = a.k;
    k.ZetOmschrijving2(AlleenCijfers(k.Omschrijving2()));
    a.Nul({4, 5});
    // Without an amount in column 3 nothing is required, and both flags stay 0.
    if (a[3] != 0) {
        a.Zet(4, Vlag(k.Omschrijving2().isEmpty()));
        // An empty number is always flagged. With "j" any filled number will do; otherwise it must
        // also pass the eleven test.
        a.Zet(5, Vlag(k.Periode2().isEmpty() || (!a.Ja() && !IsGeldigElfproefNummer(k.Periode2()))));
    }
}

// 55: company car.
void AutoVanDeZaak(TK a)
{
    TKaart& k = a.k;
    QString kenteken = k.Periode2();
    FormatteerKenteken(kenteken);
    k.ZetPeriode2(kenteken);
    const QString in2020 = Hoofdletters(k.Omschrijving2());
    // Anything but J or N is blanked, and a blank counts as 2021 in the choice of year below.
    k.ZetOmschrijving2(in2020 == QStringLiteral("J") || in2020 == QStringLiteral("N") ? in2020 : QString());
    const QString jaar = k.Omschrijving2() == QStringLiteral("J") ? QStringLiteral("2020") : QStringLiteral("2021");
    a.Zet(6, AantalDagenPeriode(k.Periode1(), jaar));
    // Taken for the same year as the days in column 6, so that their quotient is a true part of
    // that year.
    const int32_t jaarlengte = AantalDagenJaar(jaar);

    const QString ind = k.Indicator();
    // Indicators 1 and 2 are dropped in either year, 3 only outside 2020. This must precede the
    // percentage rule and the zero-emission test, which both read the indicator.
    if ((k.Omschrijving2() != QStringLiteral("J") && ind == QStringLiteral("3")) || ind == QStringLiteral("2") ||
        ind == QStringLiteral("1"))
        k.ZetIndicator(QStringLiteral(" "));

    a.Nul({7, 5, 10, 11, 12});
    // Columns 8 and 4 are limited before use: 8 to at most 1, 4 to the range 0 to 5.
    a.Zet(8, std::min(1, a[8]));
    a.Zet(4, Max0(std::min(a[4], 5)));
    if (ChkAdd(a[6], a[1]) > 0) {
        a.Zet(7, Vlag(a[2] == 0));
        const long double deel = jaarlengte > 0 ? static_cast<long double>(a[6]) / jaarlengte : 0.0L;
        const int32_t p = BijtellingPercentage(a[4], k.Indicator());
        a.Zet(10, p);
        // Percentage of the value, in proportion to the days: 22% of 30100 is 6622, and 73 of 365
        // days make it 1324.4, stored as 1324.
        a.Zet(5, Max0(ChkTrunc(p / 100.0L * a[1] * deel)));
        static constexpr struct {
            char teken;
            int jaar;
        } kNulEmissie[] = {{'6', 2019}, {'7', 2020}, {'8', 2021}};
        // Indicators 6, 7 and 8 select the zero-emission rule of their year, which replaces the
        // amount in column 5. It applies only when column 4 is 1 and column 8 is not 1. Column 10
        // keeps the general percentage. At most one row can match.
        for (const auto& paar : kNulEmissie) {
            if (k.Indicator() == QString(QLatin1Char(paar.teken)) && a[4] == 1 && a[8] != 1) {
                int32_t overschot = 0;
                // The rule gives an amount for the whole value; the part of the year is applied
                // afterwards, while the remainder in column 12 is stored without it.
                a.Zet(5, ChkTrunc(BijtellingNulEmissieAuto(paar.jaar, a[1], overschot) * deel));
                a.Zet(12, overschot);
            }
        }
        // Separators do not count: "AB-123-C" leaves six characters and passes. Missing days or a
        // missing value raise the same flag.
        a.Zet(11, Vlag(HoudTekens(k.Periode2(), LettersEnCijfers()).size() != 6 || a[6] == 0 || a[1] == 0));
    }
    // Stands outside the condition, so column 9 is also renewed when column 5 was just cleared.
    a.Zet(9, Max0(ChkSub(a[5], a[3])));
}

}  // namespace

namespace {

constexpr uint32_t K(std::initializer_list<int> kolommen)
{
    // Column k is bit k, so K({3, 6}) is 8 + 64 = 72. A column number above 31 does not fit and
    // would fail to compile in the constant table.
    uint32_t bits = 0;
    for (int k : kolommen) bits |= 1u << k;
    return bits;
}

// What each routine does to the card's amounts, read off the routines below.
// Routines 30 and 33 include the steps of 60, and 60 those of 43.
// clang-format off
constexpr TKaartRoutineKolommen kRoutineKolommen[] = {
    {1,  K({3, 4, 5}),                            K({1, 2})},
    {2,  K({8}),                                  K({1, 4, 5, 6, 7})},
    {5,  K({3, 6}),                               K({1, 2})},
    {7,  K({3}),                                  K({2})},
    {11, K({3}),                                  K({1, 2})},
    {14, K({0, 3}),                               K({1, 2, 4})},
    {15, K({3}),                                  K({1, 2})},
    {17, K({3}),                                  K({1, 2})},
    {22, K({3}),                                  K({1, 2, 4})},
    {25, K({3}),                                  K({})},
    {26, K({3, 4, 5}),                            K({2})},
    {27, K({3, 4, 5, 10, 11, 12, 13, 14}),        K({1, 2})},
    {28, K({2, 3, 4}),                            K({1})},
    {29, K({2, 3, 6, 8}),                         K({1, 4, 5, 7})},
    {30, K({3, 4, 8, 9, 13, 14, 15, 16, 17, 18}), K({5, 6, 7, 11, 12})},
    {31, K({3}),                                  K({1, 2})},
    {33, K({3, 8, 13, 14, 15, 16, 18}),           K({5, 6, 7, 11, 12})},
    {34, K({2, 4}),                               K({1})},
    {35, K({6, 7}),                               K({2})},
    {36, K({2}),                                  K({1})},
    {39, K({3, 4, 5}),                            K({1, 2})},
    {40, K({3, 4, 5}),                            K({1, 2})},
    {41, K({3}),                                  K({1, 2})},
    {42, K({}),                                   K({})},
    {43, K({3, 8, 13}),                           K({6, 7, 11, 12})},
    {44, K({3, 4}),                               K({2})},
    {45, K({3}),                                  K({1, 2, 4})},
    {46, K({3, 6, 10}),                           K({1, 2, 4, 5, 7, 8, 9})},
    {47, K({3, 4, 5, 6, 7, 8}),                   K({1, 2})},
    {48, K({3, 4}),                               K({2})},
    {49, K({}),                                   K({})},
    {50, K({5, 6}),                               K({1, 2})},
    {51, K({2}),                                  K({3})},
    {52, K({4, 5, 6, 7}),                         K({2, 3})},
    {53, K({5}),                                  K({4})},
    {54, K({4, 5}),                               K({3})},
    {55, K({5, 6, 7, 9, 10, 11, 12}),             K({1, 2, 3, 4, 8})},
    {56, K({5}),                                  K({2})},
    {58, K({5}),                                  K({1, 2, 3})},
    {59, K({4}),                                  K({1})},
    {60, K({3, 8, 13, 14, 15, 16}),               K({5, 6, 7, 11, 12})},
    {61, K({4}),                                  K({2, 3})},
    {62, K({1, 4}),                               K({2, 3})},
};
// clang-format on

}  // namespace

TKaartRoutineKolommen KolommenVanKaartRoutine(uint8_t routine)
{
    // The first mask of a row holds the columns the routine computes, the second its input. Input
    // that is tidied and written back, such as columns 1 and 2 of routine 1, stays in the second.
    // A change to a routine has to be made in its row too.
    for (const TKaartRoutineKolommen& r : kRoutineKolommen)
        if (r.routine == routine) return r;
    // An unknown number gets empty masks, in line with the switch in BerekenKaartOp, which leaves
    // such a card unchanged.
    return {routine, 0, 0};
}

std::span<const TKaartRoutineKolommen> KaartRoutineKolommen() { return kRoutineKolommen; }

// Returns the part of the value that falls in the months from the given month to the end of the
// period. Over a full year with month 4, n is 3 and d is 12, so 120000 gives 120000 x 9 / 12 =
// 90000. The result is 0 for month 0 or a person who is no KwalificatieKandidaat.
int32_t VerkoopCorrectie(int32_t waarde, int maand, int persoon)
{
    const TRekenToestand& t = RekenToestand();
    if (!t.KwalificatieKandidaat[persoon] || maand == 0) return 0;
    int32_t n = maand - 1;
    int32_t d = 12;
    if (t.IsMBiljet[persoon]) {
        // For an M-form filer only the months of the foreign period (block persoon + 8) count.
        d = Item(2, 8 + persoon, 204);
        // On emigration that period is the last d months of the year, otherwise the first d. With
        // d = 6 and month 9, emigration gives n = 9 + 6 - 13 = 2, so 4/6 of the value remains; in
        // the other direction n is limited to 6 and nothing remains.
        n = t.EmigratieRichting ? Max0(ChkSub(ChkAdd(maand, d), 13)) : Max0(std::min(maand - 1, d));
    }
    // A foreign period of no months would otherwise cause a division by zero.
    if (d == 0) return 0;
    return ChkTrunc(static_cast<long double>(waarde) * ChkSub(d, std::min(n, d)) / d + 0.05L);
}

// Works on the shared current card: the load copies a card there first and copies the result back
// to its slot afterwards.
void BerekenKaart(uint8_t routine) { BerekenKaartOp(HuidigeKaart(), routine); }

// Changes the given card in place and does not touch the code totals; adding the columns to those
// is left to the caller.
void BerekenKaartOp(TKaart& kaart, uint8_t routine)
{
    TK a{kaart};
    TKaart& k = kaart;
    switch (routine) {
    case 1:
        Reisaftrek(a);
        break;
    case 2:
        a.Zet(8, ChkSub(ChkSom({a[4], a[5], a[6], a[7]}), a[1]));
        break;
    case 5:
        EigenWoningforfait(a);
        break;
    case 7:
        // A negative amount counts in full, a positive one for 70%, rounded down: -500 stays -500
        // and 1001 gives 700.
        a.Zet(3, a[2] < 0 ? a[2] : ChkTrunc(a[2] * 0.7L));
        break;
    case 11:
        a.Zet(3, ChkSub(a[2], a[1]));
        break;
    case 14:
        a.Zet(3, ChkSom({a[2], a[1], a[4]}));
        // Copies the sum just stored in column 3, so the order of these two lines matters.
        a.Zet(0, a.Ja() ? a[3] : 0);
        break;
    case 15:
        WoningInBedrijfspand(a);
        break;
    case 17:
        a.Zet(3, ChkAdd(DagenMaalDagbedrag(a[1]), KilometersMaalTarief(a[2])));
        // Periode2 serves as a date of birth here; an age below 20 at the start of 2021 cancels
        // the amount computed above.
        if (LeeftijdBeginJaar(k.Periode2(), 2021) < 20) a.Zet(3, 0);
        break;
    case 22:
    case 45:
        a.Zet(3, EvenredigVerschil(a[4], a[1], a[2]));
        break;
    case 25:
        a.Zet(3, Vlag(!k.Omschrijving().isEmpty()));
        break;
    case 26:
        a.Zet(3, a.Ja() ? a[2] : 0);
        a.Zet(4, k.Indicator() == QStringLiteral("s") ? a[2] : 0);
        // Whatever is not claimed by "j" or "s" lands here, so columns 3, 4 and 5 always add up to
        // column 2.
        a.Zet(5, ChkSub(ChkSub(a[2], a[3]), a[4]));
        break;
    case 27:
        Tonnagewinst(a);
        break;
    case 28:
        a.Zet(3, a[1]);
        // With "j" one fifth remains, rounded down because the deducted 80% is rounded up: for
        // 1001 that is 801, which leaves 200.
        if (a.Ja()) a.Zet(3, Max0(ChkSub(a[1], ChkTrunc(a[1] * 0.8L + 0.99L))));
        a.Zet(4, Vlag(!k.Omschrijving().isEmpty()));
        a.Zet(2, 0);
        break;
    case 29:
        VerhuurdeWoning(a);
        break;
    case 30:
        OnroerendeZaak(a);
        break;
    case 31:
        a.Zet(3, a.Ja() ? ChkSub(a[2], a[1]) : 0);
        break;
    case 33:
        WaardeMetVrijstelling(a);
        k.ZetPostcodeMerk(QString());
        k.ZetAdresMerk(QString());
        // Tests the net value in column 8, so WaardeMetVrijstelling must have run.
        a.Zet(18, Vlag(a[8] != 0 && (k.Straat().isEmpty() || k.Plaats().isEmpty())));
        break;
    case 34: {
        a.Zet(4, Vlag(a[1] != 0 &&
                      (k.Omschrijving().isEmpty() || k.Omschrijving2().isEmpty() || k.Indicator().isEmpty())));
        const QString ind = k.Indicator();
        const bool soort = ind == QStringLiteral("a") || ind == QStringLiteral("b") || ind == QStringLiteral("c") ||
                           ind == QStringLiteral("d");
        // Only these four lower-case letters pass the amount on; with any other indicator column 2
        // is 0.
        a.Zet(2, soort ? a[1] : 0);
        break;
    }
    case 35:
        k.ZetIndicator(QString());
        k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()));
        a.Zet(6, k.Omschrijving2() == QStringLiteral("BEL") ? a[2] : 0);
        a.Zet(7, k.Omschrijving2() == QStringLiteral("DEU") ? a[2] : 0);
        break;
    case 36:
        WinstTegenKoers(a);
        break;
    case 39:
        a.Zet(4, Max0(a[2]));
        a.Zet(3, BronheffingBijLand(Max0(a[2]), a[1], k.Omschrijving2(), k.Indicator()));
        // Flags a computed withholding without a positive amount in column 2; it reads columns 3
        // and 4 as stored above.
        a.Zet(5, Vlag(a[4] == 0 && a[3] > 0));
        break;
    case 40:
        a.Zet(3, 0);
        a.Zet(4, Max0(a[2]));
        // The amount is limited to the box 2 tax on column 2 and is never below 0.
        a.Zet(5, Max0(std::min(a[1], BelastingBox2(a[2]))));
        break;
    case 41:
        a.Zet(3, a.Ja() ? ChkAdd(a[1], a[2]) : 0);
        break;
    case 42:
        break;
    case 43:
        WaardeMinAandeelDerden(a);
        break;
    case 44:
        a.Zet(2, Max0(a[2]));
        if (a.Ja()) {
            // One fifth, rounded down: 1003 gives 200.
            a.Zet(4, Max0(ChkTrunc(a[2] * 0.2L + 0.01L)));
            a.Zet(3, a[2]);
        } else {
            a.Nul({3, 4});
        }
        break;
    case 46:
        Werkzaamheden(a);
        break;
    case 47:
        DividendBelgieDuitsland(a);
        break;
    case 48: {
        // Upper case is used for the comparison only; unlike routine 35, the card keeps the text
        // as typed.
        const QString land = Hoofdletters(k.Omschrijving2());
        a.Zet(4, land == QStringLiteral("BEL") ? a[2] : 0);
        a.Zet(3, land == QStringLiteral("DEU") ? a[2] : 0);
        break;
    }
    case 49:
        k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()).left(40));
        break;
    case 50:
        k.ZetIndicator(QString());
        k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()));
        a.Zet(5, a[1]);
        a.Zet(6, Vlag(a[2] == 0 && a[1] != 0));
        break;
    case 51:
        a.Zet(2, Vlag(a[3] != 0 && (k.Omschrijving2().isEmpty() || k.Omschrijving().isEmpty())));
        break;
    case 52:
        a.Nul({4, 5, 6, 7});
        k.ZetOmschrijving2(QString());
        if (a.Ja()) {
            a.Zet(4, a[2]);
        } else if (a[3] > 0) {
            a.Zet(5, a[3]);
            a.Zet(6, a[2]);
            a.Zet(7, Vlag(TariefsaanpassingLager(a[2], a[3])));
        }
        break;
    case 53:
        k.ZetOmschrijving2(Hoofdletters(k.Omschrijving2()));
        // An empty country is not flagged, so it is treated like NLD.
        a.Zet(5, Vlag(!k.Omschrijving2().isEmpty() && k.Omschrijving2() != QStringLiteral("NLD") && a[4] > 0));
        break;
    case 54:
        NummerVereist(a);
        break;
    case 55:
        AutoVanDeZaak(a);
        break;
    case 56:
        a.Zet(5, Vlag(a[2] > 0 && k.Omschrijving2().isEmpty()));
        break;
    case 58:
        // The sum is tested, so amounts that cancel out, such as 100 and -100, require no
        // description.
        a.Zet(5, Vlag(ChkSom({a[1], a[2], a[3]}) != 0 && k.Omschrijving2().isEmpty()));
        break;
    case 59:
        a.Zet(4, Vlag(a[1] != 0 && k.Indicator().isEmpty()));
        break;
    case 60:
        WaardeMetVrijstelling(a);
        break;
    case 61:
        a.Zet(4, a.Ja() ? ChkSub(a[3], a[2]) : 0);
        break;
    case 62:
        // Column 1 is a result here, not input: both copies are cleared first, so they vanish once
        // the indicator is no longer "j".
        a.Nul({1, 4});
        if (a.Ja()) {
            a.Zet(1, a[2]);
            a.Zet(4, a[3]);
        }
        break;
    default:
        break;
    }
}
