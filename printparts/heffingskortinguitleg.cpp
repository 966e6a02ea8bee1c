/*
 * Explains in print how four levy rebates were reached. SchrijfHeffingskortingen fetches the
 * rebate table of the section and person and passes it to one function per rebate, in a fixed
 * order. Each of these compares the applied amount, an item, with the rebate at the person's
 * income, a table row, and stays silent when there is nothing to explain. Where the two differ,
 * SchrijfUitsplitsing shows the division over income tax and premiums. Amounts come from items,
 * table rows and fiscal parameters; just a few are derived here, so the rounding has to match
 * between lines.
 */
#include "printparts/heffingskortinguitleg.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/heffingskortingenstap.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "returndoc/persoonrecords.h"

#include <QString>

namespace {

constexpr int kKolom1 = 31;
constexpr int kKolom2 = 43;
constexpr int kKolom3 = 55;

constexpr int kEersteKorting = 100;
constexpr int kLaatsteKorting = 116;
constexpr int kKortingAlgemeen = 100;
constexpr int kKortingArbeid = 101;
constexpr int kKortingCombinatie = 103;
constexpr int kKortingOuderen = 107;
constexpr int kAfbouwAlgemeen = 113;
constexpr int kAfbouwArbeid = 115;

constexpr int kAntwKinderenOokVanPartner = 11022;  // "j": the same children
constexpr int kInvoerLeeftijdJongsteKind = 6020;
// The tests use "greater than", so the rules for older persons start at age 64.
constexpr int32_t kLeeftijdOuderen = 63;
// Serves as a printed figure only; whether the reduction applies is decided by the table row. It
// is fixed here, while the other thresholds are obtained through function calls.
constexpr int32_t kGrensarbeidsinkomen = 35652;

QByteArray L(const QString& tekst) { return AfdrukDataTekst(tekst); }

// The table starts at rebate 100, so rebate 113 is at index 13. The check comes before the
// subtraction, which keeps a number outside 100..116 from reaching the array.
const THeffingskorting& Rij(const THeffingskortingRecord& record, int k)
{
    return record[static_cast<int>(ib::ChkIndex(k, kEersteKorting, kLaatsteKorting)) - kEersteKorting];
}

QByteArray Waarde(const QString& tekst) { return AfdrukDataTekst(tekst); }
QByteArray Decimaal(long double x) { return Waarde(RealNaarTekstKomma(4, 2, x)); }
QByteArray Heel(int32_t x) { return Waarde(IntNaarTekst(x)); }

// The total is handed in by the caller and not summed from the split, so it can differ from the
// printed parts through rounding in between.
void Totaal(int32_t bedrag) { SchrijfLabelBedrag("Totaal (eventueel tussentijds afgerond)", kKolom3, bedrag); }

void AlgemeneHeffingskorting(int s, int p, const THeffingskortingRecord& r)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const QString p1 = RealNaarTekstPunten(5, 3, AfbouwpercentageAlgemeneHeffingskorting()).trimmed() + u'%';
    const int32_t x = StandaardbedragAlgemeneHeffingskorting();
    const QByteArray aftopping = L(QStringLiteral("Aftopping (") + p1 + QStringLiteral(" over het verschil)"));
    // The applied rebate is at least the standard amount, so no reduction has to be explained. At
    // most the remark on exempt international income is printed.
    if (item(481) >= x) {
        if (item(889) > 0) {
            SchrijfHoofdKop("Algemene heffingskorting");
            VoegRegelToe("Het vrijgestelde internationale inkomen wordt bij de berekening");
            VoegRegelToe("van het IB-deel buiten beschouwing gelaten:");
            LeegRegelBuffer();
        }
        return;
    }
    SchrijfHoofdKop("Berekening algemene heffingskorting");
    SchrijfLabelBedrag("Standaardbedrag algemene heffingkorting", kKolom3, x);
    // Row 113 holds the reduction and row 100 what remains. A standard amount of 3000 with a
    // reduction of 400 prints 2600, taken from row 100 and not worked out here.
    if (KortingHeel(r, kAfbouwAlgemeen) > 0) {
        SchrijfLabelBedrag("Belastbaar inkomen box 1", kKolom2, item(430));
        // The additions to the income are shown only if they make a difference; otherwise the box
        // 1 income is itself the income for the calculation.
        if (item(430) != item(638)) {
            SchrijfLabelBedragNietNul("Vrijgesteld loon intern. functionaris", kKolom2, item(51));
            SchrijfLabelBedragNietNul("Vrijgesteld inkomen vroegere arbeid EU", kKolom2, item(52));
            SchrijfLabelBedragNietNul("Inkomsten in wereldinkomen", kKolom2, item(639));
            SchrijfPlusStreep(kKolom2);
            SchrijfLabelBedrag("Inkomen voor berekening", kKolom2, item(638));
        }
        SchrijfLabelBedrag("Grensinkomen voor aftopping", kKolom2, GrensinkomenAlgemeneHeffingskorting());
        SchrijfLabelBedrag(aftopping, kKolom3, KortingHeel(r, kAfbouwAlgemeen));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedragOfNihil("Algemene heffingskorting bij inkomen", kKolom3, KortingHeel(r, kKortingAlgemeen));
    }
    // Exempt international income calls for a second calculation for the income-tax part, with
    // that income taken off: 50000 less 8000 leaves 42000 as the lower income.
    if (item(889) > 0) {
        VoegLegeRegelToe();
        VoegRegelToe("Het vrijgestelde internationale inkomen wordt bij de berekening");
        VoegRegelToe("van de afbouw van het IB-deel buiten beschouwing gelaten:");
        SchrijfLabelBedrag("Standaardbedrag algemene heffingkorting", kKolom3, x);
        SchrijfLabelBedrag("Inkomen voor berekening van PH-deel", kKolom2, item(638));
        SchrijfLabelBedrag("Vrijgesteld internationaal inkomen", kKolom2, item(889));
        SchrijfMinStreep(kKolom2);
        SchrijfLabelBedrag("Inkomen voor berekening IB-deel", kKolom2, item(886));
        // The lower income can stay free of reduction even when the first calculation had one; the
        // threshold lines are then left out.
        if (item(887) > 0) {
            SchrijfLabelBedrag("Grensinkomen voor aftopping", kKolom2, GrensinkomenAlgemeneHeffingskorting());
            SchrijfLabelBedrag(aftopping, kKolom3, item(887));
            SchrijfMinStreep(kKolom3);
        }
        SchrijfLabelBedragOfNihil("Algemene heffingskorting bij inkomen t.b.v. IB-deel", kKolom3, item(888));
        VoegLegeRegelToe();
    }
    // The split is skipped only when the rebate was applied in full and there is no exempt
    // international income. A rebate of 2600 applied for 2500 gets the split, and so does one
    // applied in full beside exempt income.
    if (!(item(481) >= KortingHeel(r, kKortingAlgemeen) && item(889) < 1)) {
        SchrijfUitsplitsing("Uitsplitsing", r, kKortingAlgemeen);
        SchrijfPlusStreep(kKolom3);
        Totaal(item(481));
    }
    LeegRegelBuffer();
}

void Arbeidskorting(int s, int p, const THeffingskortingRecord& r)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Labour income is enough to open the block, so a rebate that was reduced to zero is explained
    // as well.
    if (item(482) != 0 || item(637) >= 1) {
        const QString p2 = RealNaarTekstPunten(3, 1, AfbouwpercentageArbeidskorting()).trimmed() + u'%';
        SchrijfHoofdKop("Berekening arbeidskorting");
        // With an amount in item 14 the profit is shown as a subtraction, and its result is
        // printed even when nil. Without it one line is enough, left out when zero.
        if (item(14) != 0) {
            SchrijfLabelBedrag("Fiscale winst uit onderneming", kKolom3, item(7));
            SchrijfLabelBedrag("Winst uit medegerechtigdheid (cv e.d.)", kKolom3, item(14));
            SchrijfMinStreep(kKolom3);
            SchrijfLabelBedragOfNihil("Winst uit ondernemerschap (voor ondernemersaftrek)", kKolom3, item(8));
        } else {
            SchrijfLabelBedragNietNul("Winst uit ondernemerschap (voor ondernemersaftrek)", kKolom3, item(8));
        }
        SchrijfLabelBedragNietNul("Loon uit tegenwoordige arbeid", kKolom3, item(41));
        SchrijfLabelBedragNietNul("Fooien e.d.", kKolom3, item(43));
        SchrijfLabelBedragNietNul("Buitenlands inkomen uit tegenwoordige arbeid", kKolom3, item(45));
        SchrijfLabelBedragNietNul("Vrijgesteld loon internationale functionaris", kKolom3, item(51));
        SchrijfLabelBedragNietNul("Inkomsten uit overige werkzaamheden", kKolom3, item(61));
        SchrijfLabelBedragNietNul("Inkomsten tegenwoordige arbeid in wereldinkomen", kKolom3, item(640));
        SchrijfPlusStreep(kKolom3);
        SchrijfLabelBedragNietNul("Inkomsten uit tegenwoordige arbeid", kKolom3, item(637));
        VoegLegeRegelToe();
        const long double afbouw = Rij(r, kAfbouwArbeid).Bedrag;
        // The small margin keeps a rounding remnant in the floating-point value from counting as a
        // reduction.
        if (afbouw > 0.001L) {
            // Adds the reduction back to the reduced rebate. The sum is truncated once and the two
            // lines below separately, so they can be one euro apart: 1200.50 and 3400.50 print as
            // 4601, 1200 and 3400.
            SchrijfLabelBedrag("Arbeidskorting zonder aftopping", kKolom3,
                               ib::ChkTrunc(afbouw + Rij(r, kKortingArbeid).Bedrag + 0.001L));
            SchrijfLabelBedrag("Grensarbeidsinkomen voor aftopping", kKolom2, kGrensarbeidsinkomen);
            SchrijfLabelBedrag(L(QStringLiteral("Aftopping (") + p2 + QStringLiteral(" over het verschil)")), kKolom3,
                               KortingHeel(r, kAfbouwArbeid));
            SchrijfMinStreep(kKolom3);
        }
        SchrijfLabelBedragOfNihil("Arbeidskorting bij inkomen", kKolom3, KortingHeel(r, kKortingArbeid));
        // The split appears when item 511 is below the rebate at this income or below the applied
        // rebate. The second case also gets the remark about the payroll tax.
        if (item(511) < KortingHeel(r, kKortingArbeid) || item(511) < item(482)) {
            SchrijfUitsplitsing("Uitsplitsing", r, kKortingArbeid);
            Totaal(item(482));
            if (item(511) < item(482))
                VoegRegelToe("Met toepassing van regel dat arbeidskorting in loonheffing hoger is");
        }
    }
    // The labour rebate of the payroll tax is checked in every case.
    const int32_t loonheffing = Item(0, p, 47);
    // The payroll tax granted more than was applied. The reader is told either that this has no
    // effect because labour income is above the limit, or that the maximum was exceeded.
    if (item(482) < loonheffing) {
        VoegLegeRegelToe();
        SchrijfLabelBedrag("Bij loonheffing toegekende arbeidskorting ", kKolom2, loonheffing);
        if (AfbouwgrensArbeidskorting() < item(637)) {
            VoegRegelToe("is niet van belang, het inkomen uit tegenwoordige");
            SchrijfLabelBedrag("arbeid is hoger dan (artikel 8.11 2c):", kKolom2, AfbouwgrensArbeidskorting());
        } else {
            SchrijfLabelBedrag("Is hoger dan maximum (artikel 8.11 2.c)", kKolom2, item(512));
            if (Codetotalen().Leeftijd[p] > kLeeftijdOuderen) VoegRegelToe("(behorende bij de pensioenleeftijd)");
        }
    }
    // Stands outside the conditions because either part above may have put lines in the buffer.
    LeegRegelBuffer();
}

void Combinatiekorting(int s, int p, const THeffingskortingRecord& r)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Covers a rebate that was applied in part. If nothing was applied, or the whole amount, there
    // is no difference to split.
    if (item(484) > 0 && item(484) < KortingHeel(r, kKortingCombinatie)) {
        SchrijfHoofdKop("Inkomensafhankelijke combinatiekorting");
        SchrijfLabelBedragNietNul("Inkomsten uit tegenwoordige arbeid", kKolom2, item(637));
        SchrijfLabelBedragOfNihil("Combinatiekorting bij inkomen", kKolom3, KortingHeel(r, kKortingCombinatie));
        SchrijfUitsplitsing("Uitsplitsing", r, kKortingCombinatie);
        Totaal(item(484));
        LeegRegelBuffer();
    }
    // The answer about the children counts only while a partner is present; an old answer without
    // a partner has no effect.
    const bool ookVanPartner =
        RekenToestand().PartnerAanwezig && AlgemeenAntwoord(kAntwKinderenOokVanPartner).left(1) == QStringLiteral("j");
    // Looks at the input of pr::Aangever for whichever person is being explained. This notice is
    // separate from the block above, so both can be printed, each with its own heading.
    if (item(484) != 0 && !ookVanPartner && Invoervariabelen()(pr::Aangever, kInvoerLeeftijdJongsteKind) == 11) {
        SchrijfHoofdKop("Inkomensafhankelijke combinatiekorting");
        VoegRegelToe("De inkomensafhankelijke combinatiekorting zal volgend jaar vervallen, i.v.m.");
        VoegRegelToe("de leeftijd van het jongste kind (=11).");
        LeegRegelBuffer();
    }
}

void Ouderenkorting(int s, int p, const THeffingskortingRecord& r)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (Codetotalen().Leeftijd[p] <= kLeeftijdOuderen) return;
    const int32_t v = KortingHeel(r, kKortingOuderen);
    const bool afgebouwd = GrensinkomenOuderenkorting() < item(417);
    // An applied rebate of zero does not count as limited, so by itself it does not lead to a
    // split.
    const bool beperkt = item(488) > 0 && item(488) < v;
    if (!afgebouwd && !beperkt) return;
    SchrijfHoofdKop("Berekening ouderenkorting");
    if (afgebouwd) {
        SchrijfLabelBedrag("Standaardbedrag ouderenkorting", kKolom3, StandaardbedragOuderenkorting());
        SchrijfLabelBedrag("Verzamelinkomen", kKolom2, item(417));
        SchrijfLabelBedrag("Grensinkomen voor aftopping", kKolom2, GrensinkomenOuderenkorting());
        // The reduction is derived from the standard amount and the truncated rebate, which makes
        // the lines add up: 2000 with a rebate of 1499.60 prints a reduction of 501 and a rebate
        // of 1499.
        SchrijfLabelBedrag(L(QStringLiteral("Aftopping (") + TekstAfbouwpercentageOuderenkorting() +
                             QStringLiteral("% over het verschil)")),
                           kKolom3,
                           ib::ChkSub(StandaardbedragOuderenkorting(), ib::ChkTrunc(Rij(r, kKortingOuderen).Bedrag)));
        SchrijfMinStreep(kKolom3);
    }
    SchrijfLabelBedragOfNihil("Ouderenkorting bij inkomen", kKolom3, v);
    if (beperkt) {
        SchrijfUitsplitsing("Uitsplitsing", r, kKortingOuderen);
        Totaal(item(488));
    }
    LeegRegelBuffer();
}

}  // namespace

// The margin absorbs floating-point error just below a whole euro: 2599.9995 becomes 2600, while
// 2599.60 still becomes 2599.
int32_t KortingHeel(const THeffingskortingRecord& record, int k)
{
    return ib::ChkTrunc(Rij(record, k).Bedrag + 0.001L);
}

// Sets the calculated part of the rebate beside the part that was applied, the Kopie fields. The
// last column rounds the applied amounts up to whole euros.
void SchrijfUitsplitsing(const QByteArray& kop, const THeffingskortingRecord& record, int k)
{
    const THeffingskorting& r = Rij(record, k);
    const long double premies = r.KopieAOW + r.KopieAnw + r.KopieWlz;
    SchrijfLabel3Waarden(kop, Waarde(QStringLiteral("Deel")), kKolom1, Waarde(QStringLiteral("Toegepast")),
                         Waarde(QStringLiteral("Afgerond ^")));
    // Adding 0.999 before truncating rounds up but ignores a remnant under 0.001: 100.25 becomes
    // 101, 100.0005 stays 100.
    SchrijfLabel3Waarden("IB ", Decimaal(r.Belasting), kKolom1, Decimaal(r.KopieBelasting),
                         Heel(ib::ChkTrunc(r.KopieBelasting + 0.999L)));
    SchrijfLabel2Waarden("AOW ", Decimaal(r.AOW), kKolom1, Decimaal(r.KopieAOW));
    SchrijfLabel2Waarden("Anw ", Decimaal(r.Anw), kKolom1, Decimaal(r.KopieAnw));
    SchrijfLabel2Waarden("Wlz ", Decimaal(r.Wlz), kKolom1, Decimaal(r.KopieWlz));
    // The three premiums are rounded up once, as a sum: 10.30, 5.30 and 20.30 make 35.90 and print
    // as 36, where rounding them one by one would give 38.
    SchrijfLabel3Waarden("AOW+Anw+Wlz", Waarde({}), kKolom1, Decimaal(premies), Heel(ib::ChkTrunc(premies + 0.9999L)));
}

void SchrijfHeffingskortingen(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // The notice is closed as a block of its own before the rebates, so it comes first in the
    // output.
    if (item(673) == 1) {
        SchrijfHoofdKop("Gekozen aangifte");
        VoegRegelToe(L(QStringLiteral("Aangifte (") + BiljetOmschrijving(item(5)) + QStringLiteral(").")));
        VoegRegelToe(
            L(QStringLiteral("Kalvor drukt een ") + BiljetOmschrijving(item(674)) + QStringLiteral(" in concept af.")));
        VoegLegeRegelToe();
        LeegRegelBuffer();
    }
    // The four functions share this one table, so their splits and amounts belong to the same
    // section and person.
    const THeffingskortingRecord& r = Kortingtabel(s, p);
    AlgemeneHeffingskorting(s, p, r);
    Arbeidskorting(s, p, r);
    Combinatiekorting(s, p, r);
    Ouderenkorting(s, p, r);
}
