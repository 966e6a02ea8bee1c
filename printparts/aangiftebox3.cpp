/*
 * Prints the box-3 yield questions of the return form from figures the calculation has already
 * stored. Each section writer first decides whether it applies, then adds a heading and rows to
 * the shared line buffer and flushes it at the end. Values come from two places: the period table,
 * addressed by person and period kind, and the section items, addressed by section and block,
 * where the block is person plus period kind. The foreign accounts also go through the shared
 * specification table, which has to be filled just before it is read.
 */
#include "printparts/aangiftebox3.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftebox2box3.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/box3aanslag.h"
#include "xbrl/specificatieregels.h"

#include <QString>

#include <cstdint>

namespace {

using ak::Kolom2;
using ak::Kolom3;
using ak::Kolom4;

// Picks the year's row of category percentages in Rendement. The bracket shares and rates there
// are literals that do not follow this constant, so another year means changing both.
constexpr int kJaar = 2021;
// These flags are asked on different blocks: 34 on person plus period, 35 on the person, and 32 on
// the Dutch-period block for an M form.
constexpr int kVlagBezittingen = 32;
constexpr int kVlagBox3 = 34;
constexpr int kVlagBankrekeningen = 35;

// The value is already a percentage and is not multiplied by 100: 5.69 prints as 5,69%. Width 0
// means no padding; PercentageLabel supplies the fixed field.
QByteArray Procent(long double waarde) { return AfdrukDataTekst(RealNaarTekstPunten(0, 2, waarde) + u'%'); }

// " _" and a shaded field of 8 with the percentage, then the text.
QByteArray PercentageLabel(long double waarde, const char* nl, const char* en)
{
    return " _" + MaakGearceerdVeld(Procent(waarde), 8) + AangifteTekst(nl, en);
}

QByteArray SchijfLabel(int aandeel, int schijf, long double tarief) { return " _" + Box3SchijfTekst(aandeel, schijf, tarief); }

// Prints one of two layouts: yield per category when the person has restoration of rights,
// otherwise yield per bracket. The caller comes here only when the person's share of the basis,
// item 279, is positive.
void Rendement(int s, int p, int b, int d)
{
    // The period reader takes person and period kind apart, while the item reader takes block b,
    // which already includes the period. Passing b to the first would count the period twice.
    const auto periode = [p, d](int n) { return RekenwaardePeriode(p, n, d); };
    const auto item = [s, b](int n) { return Item(s, b, n); };
    if (Rechtsherstel(p)) {
        const TForfaitairRendement& pct = FiscaleFactoren().ForfaitairRendementCategorieen[kJaar];
        SchrijfAangifteRegel(" _Berekening rendement volgens Besluit Rechtsherstel",
                             " _Calculation of yield according to Restoration of Rights Decision");
        SchrijfLabel2GearceerdeBedragen(PercentageLabel(pct.Sparen, " van bankrekeningen", " of bankaccounts"), Kolom2,
                                        periode(891), periode(894));
        SchrijfLabel2GearceerdeBedragen(PercentageLabel(pct.Beleggen, " van overige bezittingen", " of other assets"),
                                        Kolom2, periode(892), periode(895));
        // The debts' yield is a deduction: printed negative, the column adds up.
        SchrijfLabel2GearceerdeBedragen(PercentageLabel(pct.Schulden, " van schulden", " of liabilities"), Kolom2,
                                        -static_cast<int64_t>(periode(272)), -static_cast<int64_t>(periode(897)));
        // Both columns are totalled, basis in Kolom2 and yield in Kolom3. That works because the
        // debts row above is negative in both: assets of 60,000 and 50,000 with debts of 10,000
        // lead to a basis of 100,000.
        SchrijfPlusStrepen2(Kolom2, Kolom3);
        SchrijfLabel2GearceerdeBedragen(AangifteTekst(" _Rendementsgrondslag en totaal rendement",
                                                      " _Basis of the return and total yield"),
                                        Kolom2, periode(273), periode(898));
        VoegLegeRegelToe();
        // The percentage is printed as text, below the total, so it takes no part in the column
        // sums.
        SchrijfLabelTekst(AangifteTekst(" _Toe te passen percentage", " _Applicable percentage"),
                          MaakGearceerdVeld(Procent(ToegepastRendementspercentage(s, b)), 8),
                          Kolom2);
        VoegLegeRegelToe();
        return;
    }
    // Each row shows the bracket amount, the part that falls under this share, and the yield on
    // that part. By the labels, 10,000 in bracket 1 splits into 6,700 at 0.03% and 3,300 at 5.69%.
    // The parts and yields are stored items; nothing is multiplied here.
    SchrijfLabel3GearceerdeBedragen(SchijfLabel(67, 1, 0.03L), Kolom2, item(844), item(847), item(851));
    SchrijfLabel3GearceerdeBedragen(SchijfLabel(33, 1, 5.69L), Kolom2, item(844), item(848), item(852));
    // Brackets 2 and 3 drop out when their part and yield are both zero, whereas bracket 1 is
    // printed regardless. Mind the argument order: this variant takes the first amount before the
    // column, and both are integers, so a swap would still compile.
    SchrijfLabel3GearceerdeBedragenAls(SchijfLabel(21, 2, 0.03L), item(845), Kolom2, item(849), item(853));
    SchrijfLabel3GearceerdeBedragenAls(SchijfLabel(79, 2, 5.69L), item(845), Kolom2, item(850), item(854));
    // Bracket 3 has a single share of 100%, so the part equals the bracket amount and item 846 is
    // passed twice.
    SchrijfLabel3GearceerdeBedragenAls(SchijfLabel(100, 3, 5.69L), item(846), Kolom2, item(846), item(855));
    // Only the yields are added up. The first column repeats a bracket amount for each of its
    // shares, so a sum there would count it double.
    SchrijfPlusStreep(Kolom4);
}

}  // namespace

// The share is padded to three positions so that 67 and 100 line up under each other. The rate
// goes through Procent unchanged, so it must be given as 0.03 for 0,03%.
QByteArray Box3SchijfTekst(int aandeel, int schijf, long double tarief)
{
    const QByteArray nl = "% van schijf " + QByteArray::number(schijf) + " a ";
    const QByteArray en = "% of bracket " + QByteArray::number(schijf) + " at ";
    return RealNaarTekstKomma(3, 0, aandeel).toLatin1() + AangifteTekst(nl.constData(), en.constData()) + Procent(tarief);
}

// The pairs used in this file are 278/921 for the yield, 284/922 for the reduction and 268/923 for
// the yield after correction.
int KiesItemNummer(bool vlag, int eerste, int tweede) { return vlag ? tweede : eerste; }

void SchrijfSparenBeleggen(int sectie, int biljet, int persoon, int periode)
{
    // Adding the period kind to the person gives the block of the items: person 1 in the Dutch
    // period (4) reads block 5, and for the whole year the block is the person itself.
    const int s = sectie, p = persoon, d = periode, b = p + d;
    // The flag is tested on the block including the period, so an M form can print one period and
    // leave out the other.
    if (!AangifteVlag(s, b, kVlagBox3)) return;
    // The list has one number per form kind, but the M form asks this question once per period, so
    // its foreign period gets 35 separately.
    const QByteArray nummer =
        biljet == rv::BiljetM && d == 8 ? QByteArray("35") : KiesVraagNummer({"29", "39", "40", "27", "34"}, biljet);
    SchrijfAangifteKop(nummer, " Voordeel uit sparen en beleggen", " Savings and investments");
    const bool samen = Box3PeriodeBlok(p, d) == rv::Samen;
    if (samen) VoegRegelToe(" _" + FiscalePartnerTekst(rv::Samen));
    if (!PeriodeKopTekst(d).isEmpty()) VoegRegelToe(" _" + PeriodeKopTekst(d));
    const auto periodeItem = [p, d](int n) { return RekenwaardePeriode(p, n, d); };
    const auto item = [s, b](int n) { return Item(s, b, n); };
    // Rows a to e and g print stored results, although their labels describe a subtraction. Row f
    // is the one amount worked out here.
    SchrijfAangifteBedrag("a_Waarde van de bezittingen", "a_Value of the assets", periodeItem(271));
    SchrijfAangifteBedrag("b_Waarde van de schulden", "b_Value of the liabilities", periodeItem(272));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("c_Trek af: a min b. Rendementsgrondslag", "c_Subtract: a - b. Basis of the return",
                          periodeItem(273));
    SchrijfAangifteBedrag("d_Heffingvrij vermogen", "d_Tax free allowance", periodeItem(274), Kolom3);
    SchrijfAangifteBedrag("e_Heffingvrij vermogen partner", "e_Tax free allowance partner", periodeItem(290), Kolom3);
    SchrijfPlusStreep(Kolom3);
    // The cast on the first term makes the whole addition 64-bit: 50,000 plus 50,000 gives
    // 100,000, and large allowances cannot overflow.
    SchrijfAangifteBedrag("f_Totaal heffingvrij vermogen", "f_Total tax free allowance",
                          static_cast<int64_t>(periodeItem(274)) + periodeItem(290));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("g_Trek af: c min f", "g_Subtract: c - f", periodeItem(277));
    // The letters are fixed in the labels, so without joint figures row h is absent and i follows
    // g directly.
    if (samen) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("h_Uw aandeel in de grondslag", "h_Allocated to yourself", item(279));
    }
    VoegLegeRegelToe();
    if (item(279) > 0) Rendement(s, p, b, d);

    // Rendement tests the same flag for its layout, so the yield in row i belongs to the
    // calculation printed above it.
    const bool rh = Rechtsherstel(p);
    SchrijfAangifteBedrag("i_Het voordeel uit sparen en beleggen", "i_Income from savings and investments",
                          item(KiesItemNummer(rh, 278, 921)));
    // Both branches use the letter j, for the corrected yield or for the share of the basis, so
    // they must stay exclusive.
    if (biljet == rv::BiljetC || d == 8) {
        SchrijfLabelGearceerdBedrag(" _" + AangifteTekst("Correctie bezit wegens verkoop", "Correction because of sale"),
                                    Kolom2, periodeItem(228));
        SchrijfLabelGearceerdBedrag(" _" + AangifteTekst("Bezittingen minus schulden", "Assets minus debts"), Kolom2,
                                    periodeItem(269));
        SchrijfLabelGearceerdBedrag("i_" + AangifteTekst("Vermindering voordeel", "Reduction income"), Kolom4,
                                    item(KiesItemNummer(rh, 284, 922)));
        SchrijfMinStreep(Kolom4);
        SchrijfAangifteBedrag("j_Het voordeel uit sparen en beleggen na correctie",
                              "j_Income from savings and investments after correction", item(KiesItemNummer(rh, 268, 923)));
    } else if (GrondslagVerdeeld()) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("j_Uw aandeel in de rendementgrondslag", "j_Basis of the return allocated to yourself",
                              item(270));
    }
    LeegRegelBuffer();
}

// Combines the two periods of an M form: per period the yield, its factor and the resulting part,
// then the person's total. The form kind is unused but keeps the signature that registration
// expects.
void SchrijfSparenBeleggenTijdsevenredig(int sectie, int /*biljet*/, int persoon)
{
    const int s = sectie, p = persoon;
    if (Item(s, p, 280) == 0) return;
    const int nl = p + rv::OffsetNederland, bl = p + rv::OffsetBuitenland;
    const int y = KiesItemNummer(Rechtsherstel(p), 278, 921);
    // Item 204 is taken as twelfths of a year: 9 gives 0,750. The cast comes before the division,
    // because integer division would turn 9/12 into 0.
    const auto factor = [s](int blok) {
        return AfdrukDataTekst(RealNaarTekstKomma(5, 3, static_cast<long double>(Item(s, blok, 204)) / 12));
    };
    SchrijfAangifteKop("36", " Berekening voordeel uit sparen en beleggen (tijdsevenredig)",
                       " Calculation savings and investments (time proportional)");
    SchrijfAangifteBedrag("a_Voordeel sparen / beleggen Nederlandse periode", "a_Income savings and investments Dutch period",
                          Item(s, nl, y), Kolom3);
    SchrijfLabelWaarde(AangifteTekst("b_Vermenigvuldigingsfactor voor Nederlandse periode", "b_Factor over the Dutch period"),
                       factor(nl), Kolom3);
    SchrijfAangifteBedrag("c_Uw voordeel uit sparen en beleggen over de Nederlandse periode",
                          "c_Income from savings and investments over the Dutch period", Item(s, nl, 280));
    SchrijfAangifteBedrag("d_Voordeel sparen / beleggen buitenlandse periode",
                          "d_Income savings and investments foreign period", Item(s, bl, y), Kolom3);
    SchrijfLabelWaarde(
        AangifteTekst("e_Vermenigvuldigingsfactor voor buitenlandse periode", "e_Factor over the foreign period"),
        factor(bl), Kolom3);
    SchrijfAangifteBedrag("f_Het voordeel uit sparen en beleggen over de buitenlandse periode",
                          "f_Income from savings and investments over the foreign period", Item(s, bl, 280));
    // The parts c and f stand in Kolom4 and are added; the yields and factors they derive from
    // stay in Kolom3, outside the sum.
    SchrijfPlusStreep(Kolom4);
    SchrijfAangifteBedrag("g_Tel op: c plus f. Uw totale voordeel uit sparen en beleggen",
                          "g_Add: c plus f. Your total income from savings and investments", Item(s, p, 280));
    LeegRegelBuffer();
}

void SchrijfBuitenlandseBankrekeningen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    const TRekenToestand& t = RekenToestand();
    if (t.IsCBiljet[p]) return;
    // An M form keeps its assets flag per period, and this question looks at the Dutch one. The
    // bank-account flag is kept per person.
    const int blok = t.IsMBiljet[p] ? p + rv::OffsetNederland : p;
    if (!AangifteVlag(s, blok, kVlagBezittingen) || !AangifteVlag(s, p, kVlagBankrekeningen)) return;
    SchrijfAangifteKop(KiesVraagNummer({"30", "40", "41", "-", "37"}, biljet),
                       " Buitenlandse bank- en spaartegoeden en premiedepots", " Foreign bank and saving accounts");
    const QByteArray kolom = KolomSpecRechts(Kolom4, AfdrukStaat().Bedraglengte);
    SchrijfKolomRegel(AangifteTekst("Waarde op", "Value on"), kolom);
    SchrijfKolomRegel(AangifteTekst("1 januari ", "1 January"), kolom);
    int aantal = 0;
    // This has to run before the loop, which reads the shared specification table by that table's
    // own count; the local count merely serves the call.
    VerzamelRubriek3010_10(p, aantal);
    const TSpecificatieRegels& regels = SpecificatieRegels();
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        SchrijfLabelGearceerdBedrag(" _" + MaakGearceerdVeld(AfdrukDataTekst(r.T(1)), 33) + "  _" +
                                        MaakGearceerdVeld(AfdrukDataTekst(r.T(2)), 24),
                                    Kolom4, r.B(2));
    }
    LeegRegelBuffer();
}

void RegistreerAangifteBox3Secties()
{
    using S = TAangifteSectie;
    // This writer also needs the period, so a lambda unpacks the call; the other two have the
    // plain three-argument form and are registered directly.
    RegistreerAangifteSectie(S::SparenBeleggen, [](const TSectieAanroep& a) {
        SchrijfSparenBeleggen(a.sectie, a.biljet, a.persoon, a.periode);
    });
    RegistreerAangifteSectie(S::SparenBeleggenTijdsevenredig, &SchrijfSparenBeleggenTijdsevenredig);
    RegistreerAangifteSectie(S::BuitenlandseBankrekeningen, &SchrijfBuitenlandseBankrekeningen);
}
