/*
 * Writes the tax and premium section of the expected assessment: the tax per box up to the
 * combined levy, then the rebates and prepayments down to the final balance, then the explanatory
 * blocks. Nearly all amounts are ready-made items fetched by number through Item(s, p, n); apart
 * from a few sums and minima nothing is calculated here. Lines collect in a shared line buffer
 * that a block empties when it is complete. SchrijfHeffingskortingenEnSaldo leaves it filled,
 * because its caller still has to measure it. Texts passed through N follow the language mode; the
 * other labels are fixed Dutch.
 */
#include "printparts/belastingenpremie.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/box3aanslag.h"
#include "printparts/heffingskortinguitleg.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

#include <QString>

#include <algorithm>

namespace {

// Three amount columns, 12 positions apart. Components of a sum stand in an inner column and its
// result one column further out, so the rule drawn under a column must use the same constant as
// the amounts above it.
constexpr int kKolom2 = 43;
constexpr int kBinnen = 55;
constexpr int kBuiten = 67;

// The kAntw values are offsets that Antwoord adds to pr::EerstePersoonAntwoord; they are not
// record numbers by themselves.
constexpr int kAntwSpaarvariant = 92;     // declarant: "j" compares the box-3 yield
constexpr int kAntwKortingen = 95;        // "j": the explanations of the levy rebates
constexpr int kAntwBox2Variant = 117;     // the rate variant of the expiring box-2 loss
constexpr int kInvoerInkomenBox3 = 6156;  // the actual box-3 income
// Compared with both the box 1 income and the work income to decide whether a labor rebate of zero
// is still printed.
constexpr int32_t kGrensArbeidskorting = 105735;

QByteArray L(const QString& tekst) { return AfdrukDataTekst(tekst); }
// The Dutch text, or its English text in the English mode.
QByteArray N(const char* nl, const char* en) { return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en)); }

QString Antwoord(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k); }

bool IsCofMBiljet(int p) { return RekenToestand().IsCBiljet[p] || RekenToestand().IsMBiljet[p]; }

// The number is formatted to a fixed width and then trimmed, so that it can stand inside a running
// label without padding.
QString MetPunten(int32_t bedrag) { return IntNaarTekstPunten(bedrag, 10).trimmed(); }
QString TweeDecimalen(long double x) { return RealNaarTekstPunten(6, 2, x).trimmed(); }

// The premium rates of the person, with two decimals each.
const TPremiePercentages& Premies(int p) { return BelastingPerBoxGegevens().PremiePercentages[p]; }

}  // namespace

// Decides whether the box 3 line gets an asterisk and the comparison section is written. The
// income test looks at declarant and partner together, and the "j" answer is the declarant's even
// when p is the partner; item 443, the box 3 income, is that of p.
bool SpaarvariantMarkering(int s, int p)
{
    return !IsCofMBiljet(p) &&
           ib::ChkAdd(Invoervariabelen()(pr::Aangever, kInvoerInkomenBox3),
                      Invoervariabelen()(pr::Partner, kInvoerInkomenBox3)) != 0 &&
           Item(s, p, 443) != 0 && Antwoord(pr::Aangever, kAntwSpaarvariant) == QStringLiteral("j");
}

// Takes the signed balance: -250 prints as 250 with a total rule below it, while zero or an amount
// to pay prints nothing. The widening to 64 bits comes before the negation, since the lowest
// 32-bit value has no positive counterpart.
void SchrijfTerugTeOntvangen(int32_t bedrag)
{
    if (bedrag >= 0) return;
    SchrijfLabelBedrag("Terug te ontvangen", kBinnen, -static_cast<int64_t>(bedrag));
    SchrijfTotaalStreep(kBinnen);
}

void SchrijfBelastingEnPremie(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Determined once, so that the asterisk on the box 3 line and the section at the end that it
    // refers to appear together or not at all.
    const bool spaarvariant = SpaarvariantMarkering(s, p);

    SchrijfHoofdKop("Belasting en premie volksverzekeringen 2021");
    // The first bracket is printed even when it is nil, so the section has an opening line for a
    // person without income; the higher brackets drop out at zero.
    SchrijfLabel2BedragenOfNihil(
        L(QStringLiteral("Inkomen 1e schijf en belasting (") + TekstTariefSchijf1() + QStringLiteral("%)")), kBinnen,
        item(641), item(645));
    SchrijfLabel2BedragenNietNul(
        L(QStringLiteral("Inkomen 2e schijf en belasting (") + TekstTariefSchijf2() + QStringLiteral("%)")), kBinnen,
        item(642), item(646));
    SchrijfLabel2BedragenNietNul(
        L(QStringLiteral("Inkomen 3e schijf en belasting (") + TekstTariefSchijf3() + QStringLiteral("%)")), kBinnen,
        item(643), item(647));
    SchrijfLabel2BedragenNietNul(
        L(QStringLiteral("Tariefsaanpassing grondslagvermindering (") + TekstTariefsaanpassing() + QStringLiteral(")")),
        kBinnen, item(622), item(629));
    // With full premium liability one rate applies to one income, so the line shows both, the
    // income being item 687. Otherwise just the premium is given, and SchrijfPremieplicht can
    // explain how it came about.
    if (BelastingPerBoxGegevens().VolledigePremieplicht(s, p))
        SchrijfLabel2BedragenOfNihil(
            L(QStringLiteral("Premie volksverzekeringen (") + TweeDecimalen(Premies(p).Totaal) + QStringLiteral("%)")),
            kBinnen, item(687), item(603));
    else
        SchrijfLabelBedragOfNihil("Premie volksverzekeringen", kBuiten, item(603));
    // The variant follows this person's own answer. SchrijfAflopendVerliesAB derives its
    // percentage from the same answer, which keeps both texts equal.
    const QString variant = TekstTariefBox2Variant(Antwoord(p, kAntwBox2Variant));
    SchrijfLabelBedragNietNul(L(QStringLiteral("Belastingkorting (") + variant +
                                QStringLiteral(") ivm aflopend verlies aanmerkelijk belang")),
                              kBuiten, -static_cast<int64_t>(item(606)));
    // Deductions are stored as positive amounts and negated for print, so that they count as
    // reductions above the plus rule. The cast to 64 bits must stay inside the minus sign.
    SchrijfLabelBedragNietNul("Aftrek wegens elders belast inkomen", kBuiten, -static_cast<int64_t>(item(546)));
    SchrijfLabelBedragNietNul("Aftrek buitenlandse bronbelasting", kBuiten, -static_cast<int64_t>(item(558)));
    SchrijfLabelBedragNietNul("Aftrek gestalde buitenlandse bronbelasting", kBuiten, -static_cast<int64_t>(item(550)));
    SchrijfLabelBedragNietNul("Correctie i.v.m. ander tarief", kBuiten, -static_cast<int64_t>(item(509)));
    SchrijfPlusStreep(kBuiten);
    SchrijfLabelBedragOfNihil("Totaal belasting en premie box 1", kBuiten, item(607));
    SchrijfLabel2BedragenNietNul("Inkomen naar afwijkend tarief box 2", kBinnen, item(519), item(521));
    SchrijfLabel2BedragenNietNul(
        L(QStringLiteral("Inkomen en belasting box 2 (") + TekstTariefBox2() + QStringLiteral(")")), kBinnen, item(611),
        item(612));
    SchrijfLabelBedragNietNul("Aftrek wegens elders belast inkomen", kBuiten, -static_cast<int64_t>(item(559)));
    SchrijfLabelBedragNietNul("Aftrek gestalde buitenlandse bronbelasting", kBuiten, -static_cast<int64_t>(item(551)));
    SchrijfLabel2BedragenNietNul(L(QStringLiteral("Inkomen en belasting box 3 (") + TekstTariefBox3() +
                                   QStringLiteral(") ") + (spaarvariant ? QStringLiteral("*") : QStringLiteral(""))),
                                 kBinnen, item(443), item(621));
    SchrijfLabelBedragNietNul("Aftrek wegens elders belaste onroerende zaken", kBuiten,
                              -static_cast<int64_t>(item(548)));
    SchrijfLabelBedragNietNul("Aftrek buitenlandse bronbelasting", kBuiten, -static_cast<int64_t>(item(560)));
    SchrijfLabelBedragNietNul("Aftrek gestalde buitenlandse bronbelasting", kBuiten, -static_cast<int64_t>(item(552)));
    // The combined levy gets its own line when there is box 2 income or box 3 tax; otherwise the
    // box 1 total serves as the starting point. The absolute value keeps the two from cancelling:
    // a box 2 income of -300 and a box 3 tax of 300 give 600, where a plain sum would give 0 and
    // drop the line.
    if (std::abs(static_cast<int64_t>(item(611))) + item(621) != 0) {
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedragOfNihil("Gecombineerde inkomensheffing", kBuiten, item(625));
    }
    // Empties the buffer before the rebates are written. The fit test below must measure the
    // rebate block alone, and WisRegelBuffer would otherwise throw away the box lines too.
    LeegRegelBuffer();

    // The levy rebates and the balance stay together: when they do not fit
    // the free lines, they are written again on the next page behind the
    // combined levy they start from.
    SchrijfHeffingskortingenEnSaldo(s, p);
    // The block is written on trial, counted, and discarded if it is too long. The second pass
    // repeats the combined levy as a lead line, so the reader of the new page sees the amount from
    // which the rebates are subtracted. This works because the routine called twice does nothing
    // but add lines.
    if (AfdrukStaat().RegelAantal > PassendeRegels()) {
        WisRegelBuffer();
        VoegLegeRegelToe();
        SchrijfLabelBedragOfNihil("Gecombineerde inkomensheffing", kBuiten, item(625));
        SchrijfHeffingskortingenEnSaldo(s, p);
    }
    LeegRegelBuffer();

    // The blocks from here to the premium liability are called without a condition, as each tests
    // its own items and returns when it has nothing to explain. A new block in this row needs such
    // a test of its own.
    SchrijfVerhogingMinstverdienende(s, p);
    SchrijfConserverendeAanslag(s, p);
    SchrijfVerzilveringsregeling(s, p);
    SchrijfTariefsaanpassing(s, p);
    SchrijfAflopendVerliesAB(s, p);
    SchrijfAfwijkendTarief(s, p);
    SchrijfPremiedelenArtikel89a(s, p);
    SchrijfPremieplicht(s, p);
    // The rebate explanations are optional and depend on the answer of the person printed, unlike
    // the box 3 comparison, which depends on the declarant's.
    if (Antwoord(p, kAntwKortingen) == QStringLiteral("j")) SchrijfHeffingskortingen(s, p);
    // Exactly one of the two box 3 deduction routines is called, chosen per person.
    if (Rechtsherstel(p))
        SchrijfAftrekOnroerendSpaarvariant(s, p);
    else
        SchrijfAftrekOnroerendBox3(s, p);
    if (spaarvariant) SchrijfBox3Spaarvariant(s, p);
}

// Walks down a chain of balances, items 505, 626, 587, 656, 657 and 660, and prints a step when it
// changes something. It must not empty the buffer itself: SchrijfBelastingEnPremie counts the
// buffered lines afterwards and may wipe them and call it again.
void SchrijfHeffingskortingenEnSaldo(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto min = [&item](int n) { return -static_cast<int64_t>(item(n)); };
    // The work income is mentioned when it differs from the box 1 income. With item 430 at 30000
    // and item 637 at 35000 the label names the 35000; with both at 30000 it stays bare.
    const QString w = item(430) != item(637)
                          ? QStringLiteral(" (arbeidsinkomen € ") + MetPunten(item(637)) + QStringLiteral(")")
                          : QString();

    SchrijfLabelBedrag("Algemene heffingskorting", kBinnen, item(481));
    // A labor rebate of zero normally leaves no line. It is printed as 0 when the work income lies
    // above the limit but the box 1 income below it, for the income shown would not explain the
    // missing rebate. With 90000 in box 1 and 110000 from work the line appears; with 110000 for
    // both it does not. Both comparisons are strict, so an income equal to the limit does not
    // trigger it.
    if (item(482) == 0 && item(430) < kGrensArbeidskorting && item(637) > kGrensArbeidskorting)
        SchrijfLabelBedrag(L(QStringLiteral("Arbeidskorting") + w), kBinnen, 0);
    else
        SchrijfLabelBedragNietNul(L(QStringLiteral("Arbeidskorting") + w), kBinnen, item(482));
    SchrijfLabelBedragNietNul("Inkomensafhankelijke combinatiekorting", kBinnen, item(484));
    SchrijfLabelBedragNietNul("Ouderenkorting", kBinnen, item(488));
    SchrijfLabelBedragNietNul("Alleenstaande ouderenkorting", kBinnen, item(489));
    SchrijfLabelBedragNietNul("Levensloopverlofkorting", kBinnen, item(491));
    SchrijfLabelBedragNietNul("Jonggehandicaptenkorting", kBinnen, item(490));
    SchrijfLabelBedragNietNul("Korting groene beleggingen", kBinnen, item(493));
    // Item 502 is stored as a positive amount and lowers the rebates, hence the minus sign within
    // the column that is totalled below.
    SchrijfLabelBedragNietNul("I.v.m. te weinig verschuldigde belasting", kBinnen, min(502));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedragOfNihil("Totaal heffingskortingen", kBuiten, item(503));
    SchrijfMinStreep(kBuiten);
    SchrijfLabelBedragOfNihil("Verschuldigde inkomstenbelasting en premie volksverzekeringen", kBuiten, item(505));
    // Item 626 is the balance after the partner increase. When it equals item 505 there is no step
    // to show, and a second balance line would repeat the first.
    if (item(505) != item(626)) {
        SchrijfLabelBedragNietNul("Verhoging heffingskorting bij minstverdienende partner", kBuiten, item(507));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag("Saldo", kBuiten, item(626));
    }
    // The total decides for the whole block: if item 580 is zero, the separate prepayments are
    // left out as well, along with the balance after them.
    if (item(580) != 0) {
        SchrijfLabelBedragNietNul("Algemene compensatieregeling Belgie", kBinnen, item(779));
        SchrijfLabelBedragNietNul("Bijzondere compensatieregeling Belgie", kBinnen, item(784));
        SchrijfLabelBedragNietNul("Algemene compensatieregeling Duitsland", kBinnen, item(841));
        SchrijfLabelBedragNietNul("Correctie overgangsregeling Duitsland", kBinnen, item(325));
        SchrijfLabelBedragNietNul("Ingehouden loonheffing", kBinnen, item(581));
        SchrijfLabelBedragNietNul("Ingehouden dividendbelasting", kBinnen, item(584));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag("Totaal voorheffingen", kBuiten, item(580));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag("Verschuldigd na verrekening van voorheffingen", kBuiten, item(587));
    }
    if (item(653) != 0) {
        SchrijfLabelBedrag("Voorlopige teruggaaf", kBuiten, item(653));
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedrag("Verschuldigd na bijtelling voorlopige teruggaaf", kBuiten, item(656));
    }
    // The rules on compulsory assessment are mentioned when they alter the balance. The total rule
    // closes the column first, because the amount below it replaces the previous balance and is
    // not a sum of the lines above.
    if (item(657) != item(656)) {
        SchrijfTotaalStreep(kBuiten);
        VoegLegeRegelToe();
        SchrijfLabelBedragOfNihil("Na toepassing van regels verplichte aanslag", kBuiten, item(657));
    }
    // The last step covers revision interest and the provisional assessment, the latter
    // subtracted. When items 657 and 660 are equal, the balance already printed is the final one.
    if (item(660) != item(657)) {
        SchrijfLabelBedragNietNul("Te betalen revisierente", kBuiten, item(798));
        SchrijfLabelBedragNietNul("Voorlopige aanslag", kBuiten, min(652));
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedragOfNihil("Saldo", kBuiten, item(660));
    }
    // Closes the column in every case. The refund line then restates a negative final balance as a
    // positive amount, so -250 ends as 250 to be refunded.
    SchrijfTotaalStreep(kBuiten);
    SchrijfTerugTeOntvangen(item(660));
}

// Builds a suffix for a rebate label, giving the percentage and the full amount it is taken of. It
// starts with a space so that it can be appended directly, and its wording follows the language
// mode, as the labels from N do.
QByteArray KortingsaandeelTekst(int s, int p, int n)
{
    return L(QStringLiteral(" (") + TekstPercentage1333().trimmed() + (EngelsAfdrukken() ? QStringLiteral("% of € ") : QStringLiteral("% van € ")) +
             MetPunten(Item(s, p, n)) + QStringLiteral(")"));
}

void SchrijfVerhogingMinstverdienende(int s, int p)
{
    if (!IsKortingBeperkt(s, p)) return;
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // The premium parts are kept under the person index raised by 4, with the same item numbers as
    // the person's own amounts.
    const auto premie = [s, p](int n) { return Item(s, p + 4, n); };
    SchrijfHoofdKop(N("Berekening verhoging heffingskorting bij minstverdienende partner", "Calculation increase levy rebate for the partner with the lower income"));
    // The share suffix is added when item 498 is 1; in other cases the general rebate stands
    // without a calculation.
    SchrijfLabelBedrag(N("Algemene heffingskorting", "General levy rebate") + (item(498) == 1 ? KortingsaandeelTekst(s, p, 481) : QByteArray()),
                       kBuiten, item(496));
    // Item 501 is the reference level and item 496 the general rebate within it. If the level is
    // no higher, other rebates add nothing, and the breakdown with its total is skipped.
    if (item(501) > item(496)) {
        SchrijfLabelBedragNietNul(N("Arbeidskorting", "Labor levy rebate") + KortingsaandeelTekst(s, p, 482), kBuiten, item(513));
        SchrijfLabelBedragNietNul(N("Inkomensafhankelijke combinatiekorting", "Income-related combined levy rebate") + KortingsaandeelTekst(s, p, 484), kBuiten,
                                  item(514));
        SchrijfLabelBedragNietNul(N("Levensloopverlofkorting", "Life-course savings scheme levy rebate"), kBuiten, item(491));
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedrag(N("Toetsniveau", "Reference level"), kBuiten, item(501));
    }
    SchrijfLabelBedrag(N("Eigen heffingskorting ", "Own levy rebate"), kBuiten, item(503));
    SchrijfMinStreep(kBuiten);
    // The steps between maximum and result are of use when the increase granted differs from the
    // maximum. If items 507 and 497 are equal, the closing line alone gives the amount.
    if (item(507) != item(497)) {
        SchrijfLabelBedrag(N("Heffingskorting kan maximaal worden verhoogd met", "Levy rebate can maximally be increased with "), kBuiten, item(497));
        if (item(689) == 1 && item(682) == 1) {
            SchrijfLabelBedrag(N("Verhoging i.v.m. toepassing artikel 8.9a", "Increase  based on article 8.9a"), kBuiten, premie(501));
            SchrijfLabelBedragNietNul(N("Premies indien premieplicht zou gelden", "Calculated premiums if premiums were due"), kBuiten,
                                      -static_cast<int64_t>(item(697)));
        }
        // The two tax amounts stand in the inner column as the derivation; the difference, item
        // 696, goes negated to the outer column, where it takes part in the subtraction.
        if (item(696) != 0) {
            SchrijfLabelBedragNietNul(N("Inkomstenbelasting over wereldinkomen", "Income tax on of world income"), kBinnen, item(694));
            SchrijfLabelBedragNietNul(N("Inkomstenbelasting", "Income tax"), kBinnen, item(602));
            SchrijfMinStreep(kBinnen);
            SchrijfLabelBedragNietNul(N("Belastingverschil component wereldinkomen", "Tax difference because of world income"), kBuiten,
                                      -static_cast<int64_t>(item(696)));
        }
        SchrijfLabelBedragNietNul(N("Af i.v.m. geringe inkomensheffing meestverdiener", "Less because of maximization on tax partner"), kBuiten, item(506));
        // Two deductions share one line, so they are added with the checked addition: 100 and 50
        // print as 150.
        SchrijfLabelBedragNietNul(N("Af i.v.m. aftrek elders belast", "Less because of double tax relief"), kBuiten, ib::ChkAdd(item(549), item(567)));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedrag(N("Verhoging gecombineerde heffingskorting", "Increase combined levy rebate"), kBuiten, item(507));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Announces a separate assessment and shows the income it is based on. The sentence is split over
// two lines by hand, so both halves must be changed together in either language.
void SchrijfConserverendeAanslag(int s, int p)
{
    const int32_t inkomen = Item(s, p, 678);
    if (inkomen == 0) return;
    SchrijfHoofdKop(N("Te conserveren inkomen", "Preserved income"));
    VoegRegelToe(N("In verband met te conserveren inkomen zal een", "Due to the preserved income, a preservative tax "));
    VoegRegelToe(N("conserverende aanslag worden opgelegd.", "assessment will be levied."));
    SchrijfLabelBedrag(N("Te conserveren inkomen", "Preserved income"), kBinnen, inkomen);
    LeegRegelBuffer();
}

void SchrijfVerzilveringsregeling(int s, int p)
{
    // The person's own amount decides, so someone to whom nothing is attributed gets no block even
    // if the calculation was a joint one.
    if (Item(s, p, 773) == 0) return;
    // Index 3 holds a flag under this item number: the value 1 means a joint calculation, whose
    // amounts stand under index 2. Otherwise the block reads the person's own amounts.
    const int b = Item(s, 3, 773) == 1 ? 2 : p;
    const auto blok = [s, b](int n) { return Item(s, b, n); };
    SchrijfHoofdKop(N("Tegemoetkoming uitgaven specifieke zorgkosten (verzilveringsregeling)", "Allowance expenses specific health care (cash out scheme)"));
    if (b == 2) VoegRegelToe(N("Gezamenlijke berekening", "Mutual calculation"));
    SchrijfLabelBedrag(N("Inkomensheffing zonder aftrek specifieke zorgkosten", "Income levy without deduction specific health care"), kBinnen, blok(774));
    SchrijfLabelBedrag(N("Heffingskorting", "Levy rebate"), kBinnen, blok(775));
    // The minimum is taken here and not read from an item. With 1200 in item 774 and 900 in item
    // 775 the line shows 900, from which the levy below it is then subtracted.
    SchrijfLabelBedrag(N("De laagste van beiden", "Minimum of these"), kBuiten, std::min(blok(774), blok(775)));
    SchrijfLabelBedragOfNihil(N("Inkomensheffing bij aftrek specifieke zorgkosten", "Income levy with deduction specific health care"), kBuiten, blok(776));
    SchrijfMinStreep(kBuiten);
    SchrijfLabelBedrag(N("Bedrag van de verzilveringsregeling", "Amount cash out scheme"), kBuiten, blok(773));
    // The block so far showed the joint amount, so the person's own share has to follow; it is
    // read with p and not through blok.
    if (b == 2) {
        VoegLegeRegelToe();
        SchrijfLabelBedrag(N("Toegerekend bedrag van de verzilveringsregeling", "Attributed amount cash out scheme"), kBuiten, Item(s, p, 773));
    }
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

void SchrijfTariefsaanpassing(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(629) <= 0) return;
    SchrijfHoofdKop("Berekening tariefsaanpassing grondslagverminderende posten");
    // Index 2 holds the joint amount for the home. With 8000 there and 5000 for this person, the
    // joint amount and the share are both printed; if the person deducts the full 8000, one line
    // suffices. The split is shown for s equal to 1 alone.
    const bool aandeel = item(138) > 0 && s == 1 && item(138) != Item(s, 2, 138);
    if (aandeel) {
        SchrijfLabelBedrag("Rente en kosten eigen woning", kKolom2, Item(s, 2, 138));
        SchrijfLabelBedrag("Aandeel in aftrek eigen woning", kBinnen, item(138));
    } else if (item(138) > 0) {
        SchrijfLabelBedrag("In aftrek gebrachte hypotheekrente eigen woning", kBinnen, item(138));
    }
    SchrijfLabelBedragNietNul("In aftrek gebrachte ondernemersaftrek", kBinnen, item(29));
    // This exemption and the next are cut off at zero: a negative value becomes 0 and then leaves
    // no line, so it cannot appear as a deduction.
    SchrijfLabelBedragNietNul("In aftrek gebrachte MKB-winstvrijstelling", kBinnen, std::max(item(30), 0));
    SchrijfLabelBedragNietNul("In aftrek gebrachte terbeschikkingsvrijstelling", kBinnen, std::max(item(60), 0));
    SchrijfLabelBedragNietNul("In aftrek gebrachte persoonsgebonden aftrek", kBinnen, item(425));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedrag("A Totaal aftrek grondslagverminderende posten", kBinnen, item(628));
    SchrijfLabelBedrag("Belastbaar inkomen box 1", kBinnen, item(430));
    SchrijfPlusStreep(kBinnen);
    // This sum is made here with the checked addition: 70000 of box 1 income and 10000 of
    // deductions give 80000. The amounts A, B and C come from items and are not recalculated.
    SchrijfLabelBedrag("Inkomen zonder aftrek grondslagverminderende posten", kBinnen,
                       ib::ChkAdd(item(430), item(628)));
    SchrijfLabelBedrag("Af: Grens waarboven tariefsaanpassing geldt", kBinnen, item(630));
    SchrijfMinStreep(kBinnen);
    SchrijfLabelBedrag("B Maximaal bedrag waarvoor tariefsaanpassing geldt", kBinnen, item(631));
    VoegLegeRegelToe();
    // Items 622 and 629 are also the two amounts on the adjustment line of the main section, so
    // this block ends on the figures it explains.
    SchrijfLabelBedrag("C Het minimum van deze bedragen (A en B)", kBinnen, item(622));
    SchrijfLabelBedrag(L(QStringLiteral("Tariefsaanpassing grondslagverminderende posten (C x ") +
                         TekstTariefsaanpassing() + QStringLiteral(")")),
                       kBuiten, item(629));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

void SchrijfAflopendVerliesAB(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(606) <= 0) return;
    // The details are written when the credit applied, item 606, equals the maximum for this
    // return, item 605. In other cases just the buffer is emptied.
    if (item(605) == item(606)) {
        SchrijfHoofdKop("Verrekening aflopend AB-verlies");
        SchrijfLabelBedrag("Aflopend verlies uit aanmerkelijk belang", kBinnen, item(194));
        SchrijfLabelBedrag(
            L(QStringLiteral("Belastingkorting van ") + TekstTariefBox2Variant(Antwoord(p, kAntwBox2Variant))), kBinnen,
            item(610));
        SchrijfLabelBedrag("In deze aangifte maximaal verrekenbaar", kBinnen, item(605));
        SchrijfLabelBedrag("In latere jaren te verrekenen aflopend AB-verlies", kBinnen, item(615));
        SchrijfLabelBedrag("In latere jaren verrekenbare belastingkorting", kBinnen, item(600));
    }
    LeegRegelBuffer();
}

void SchrijfAfwijkendTarief(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Item 509 is the correction that the main section subtracts from the box 1 tax. The block has
    // no heading of its own, so its first label must make clear what it is about.
    if (item(509) == 0) return;
    SchrijfLabelBedrag(N("Inkomsten belast met afwijkend tarief", "Income taxed with a lower rate"), kKolom2, item(518));
    SchrijfLabelBedrag(N("Belastingdruk hierover", "Tax calculated on this income"), kBinnen, item(508));
    SchrijfLabelBedrag(N("Maximale belastingdruk", "Maximal tax"), kBinnen, item(520));
    SchrijfMinStreep(kBinnen);
    SchrijfLabelBedrag(N("Correctie i.v.m. afwijkend tarief", "Correction because of lower tax rate"), kBinnen, item(509));
    LeegRegelBuffer();
}

void SchrijfPremiedelenArtikel89a(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto premie = [s, p](int n) { return Item(s, p + 4, n); };
    // Three conditions must hold together: an increase was granted, and items 682 and 665 are both
    // 1. Otherwise there are no premium parts to account for.
    if (item(507) == 0 || item(682) != 1 || item(665) != 1) return;
    SchrijfHoofdKop(N("Premiedelen heffingskorting i.v.m. artikel 8.9a", "Premium part levy rebate based on article 8.9a"));
    // The note about the reduction appears if the general rebate in the premium part was lowered,
    // for instance from 1000 to 800, or if one of the two work-related rebates contributes an
    // amount.
    if (premie(496) != premie(481) || ib::ChkAdd(premie(513), premie(514)) != 0)
        VoegRegelToe(N("(Verminderd ex. artikel 8.9 lid 1)", "(Reduced in connection with art. 8.9 - 1)"));
    SchrijfLabelBedrag(N("Algemene heffingskorting", "General levy rebate"), kBinnen, premie(496));
    SchrijfLabelBedragNietNul(N("Arbeidskorting", "Labor levy rebate"), kBinnen, premie(513));
    SchrijfLabelBedragNietNul(N("Inkomensafhankelijke combinatiekorting", "Income-related combined levy rebate"), kBinnen, premie(514));
    SchrijfLabelBedragNietNul(N("Levensloopverlofkorting", "Life-course savings scheme levy rebate"), kBinnen, premie(491));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedrag(N("Minimale heffingskorting premiedeel", "Minimum levy rebate premium part"), kBinnen, premie(501));
    // This last line reads the person's own item 501, while the lines above read the premium slot;
    // the two minimums are thus set side by side and not added.
    SchrijfLabelBedrag(N("Minimale heffingskorting IB-deel", "Minimum levy rebate personal income tax part"), kBinnen, item(501));
    LeegRegelBuffer();
}

void SchrijfPremieplicht(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    const int32_t d1 = periode.Dagen1;
    const int32_t d2 = periode.Dagen2;
    const int32_t d3 = periode.DagenVoorAOW;
    const int32_t d4 = periode.DagenDekking;
    if (item(683) == 1) return;
    // True when the Aow days form a real part of the first period: 200 of 360 days counts, 0 or
    // the full 360 does not.
    const bool aowDeel = d3 > 0 && d3 < d1;
    // At least one deviation must be present: a value of 2 in item 683 or 684, an income
    // correction, or a partial Aow period. Without one the premium needs no explanation.
    if (!(item(683) == 2 || item(684) == 2 || ib::ChkAdd(item(681), item(608)) != 0 || aowDeel)) return;

    const auto dagen = [](const char* label, int32_t d, const QString& begin, const QString& eind) {
        VoegRegelToe(L(QString::fromLatin1(label) + QString::number(d) + QStringLiteral(" (") + begin +
                       QStringLiteral("-") + eind + QStringLiteral(")")));
    };
    SchrijfHoofdKop("Berekening premie-inkomen/percentages bij afwijkende premieplicht");
    dagen("Aantal dagen Aow/Anw-plicht   _: ", d1, periode.Begin1, periode.Eind1);
    if (aowDeel) VoegRegelToe(L(QStringLiteral("Waarvan dagen Aow-plicht      _: ") + QString::number(d3)));
    dagen("Aantal dagen Wlz/Zvw-plicht   _: ", d2, periode.Begin2, periode.Eind2);
    // The combined number of days is worth a line if neither period covers it. With 100 and 150
    // days and 250 in total the line appears; with 150 in total the longer period already shows
    // it.
    if (std::max(d1, d2) < d4)
        VoegRegelToe(L(QStringLiteral("Aantal dagen premieplichtig   _: ") + QString::number(d4)));
    const TPremiePercentages& pct = Premies(p);
    VoegRegelToe(L(QStringLiteral("Premiepercentages: AOW ") + TweeDecimalen(pct.AOW) + QStringLiteral("% Anw ") +
                   TweeDecimalen(pct.Anw) + QStringLiteral("%  Wlz ") + TweeDecimalen(pct.Wlz) +
                   QStringLiteral("% Totaal ") + TweeDecimalen(pct.Totaal) + QStringLiteral("%")));
    // The premium income is derived in steps when there is a correction; otherwise the block
    // starts directly with the result, item 676.
    if (ib::ChkAdd(item(681), item(608)) != 0) {
        SchrijfLabelBedragOfNihil("Premie-inkomen uit werk en woning", kBinnen, item(677));
        SchrijfLabelBedragNietNul("Correctie inkomen tijdens periode premieplicht", kBinnen,
                                  -static_cast<int64_t>(item(681)));
        SchrijfLabelBedragNietNul("Vrijgesteld inkomen met premieplicht", kBinnen, item(608));
        SchrijfPlusStreep(kBinnen);
    }
    SchrijfLabelBedragOfNihil("Premie-inkomen", kBinnen, item(676));
    if (item(680) != 0) {
        SchrijfLabelBedrag("Correctie inkomen in periode zonder premieplicht", kBinnen, item(680));
        SchrijfMinStreep(kBinnen);
        SchrijfLabelBedragOfNihil("Premie-inkomen tijdens periode met premieplicht", kBinnen, item(712));
    }
    // The bracket limit depends on the person's age and is used in the text of both maximum lines
    // below.
    const QString grens = MetPunten(EersteSchijfgrensAOW(Codetotalen().Leeftijd[p]));
    // With equal day counts one income base serves all premiums, so the subheadings and the
    // separate Wlz calculation are left out.
    if (d1 != d2) VoegRegelToe("Aow/Anw-inkomen");
    // The label spells out the formula, for example the limit x 180/360 for half a year, while the
    // amount beside it comes from item 698. A change to the underlying calculation therefore has
    // to be carried into this text by hand.
    SchrijfLabelBedrag(L(QStringLiteral("Maximaal premie-inkomen (= ") + grens + QStringLiteral(" x ") +
                         QString::number(d1) + QStringLiteral("/360) ")),
                       kBinnen, item(698));
    SchrijfLabelBedragOfNihil("Toe te passen premie-inkomen (laagste van de twee)", kBuiten, item(687));
    if (d1 != d2) {
        VoegRegelToe("Wlz-inkomen");
        SchrijfLabelBedrag(L(QStringLiteral("Maximaal jaarpremie-inkomen (= ") + grens + QStringLiteral(" x ") +
                             QString::number(d2) + QStringLiteral("/360) ")),
                           kBinnen, item(699));
        SchrijfLabelBedragOfNihil("Toe te passen premie-inkomen (laagste van de twee)", kBuiten, item(675));
    }
    LeegRegelBuffer();
}
