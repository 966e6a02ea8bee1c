/*
 * Turns the already calculated indication figures of one person into printed lines; it calculates
 * little more than signs, tests and the partner's percentage. DrukIndicatieVoorPersoon wraps the
 * person number in a TPersoon and passes that to the section functions, whose call order is the
 * order on paper. They read numbered values from the shared IndicatieGegevens() object and write
 * labels, amounts and rules to the block buffer. Several sections return at once when their key
 * figure is zero, so an absent subject leaves no heading. The shared object must be filled before
 * printing starts.
 */
#include "printparts/indicatieafdruk.h"

#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatieberekening.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftebox3.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace {

// Print columns, twelve positions apart. Parts of a sum stand in a left column and the outcome
// further right: in Winst the separate deductions stand at 55 and their total at 67.
constexpr int kKolom43 = 43;
constexpr int kKolom55 = 55;
constexpr int kKolom67 = 67;

TIndicatieGegevens& I() { return IndicatieGegevens(); }
bool MetPartner() { return I().Partners; }

// The common values form four groups of 16: the declarant's share, the
// partner's share, the joint figure and the declarant's percentage.
int32_t Groep(int groep, int n) { return I().Gemeen(groep * 16 + n); }
// Only these two groups need a name, because TPersoon uses the person number itself for groups 0
// and 1. Groep(kGezamenlijk, 13) reads common value 2 * 16 + 13 = 45; a position of 16 or more
// would land in the next group.
constexpr int kGezamenlijk = 2;
constexpr int kPercentage = 3;

// The values of one person; the household's own home and box-3 assets and
// debts are held at the declarant's positions.
struct TPersoon {
    // 0 or 1. It picks the person's values and credits and is also the group number of the
    // person's own share.
    int p;
    int32_t G(int n) const { return I().Waarde(p, n); }
    // Ignores p on purpose: the partner's statement shows the same household figure as the
    // declarant's.
    static int32_t G0(int n) { return I().Waarde(0, n); }
    // Works because the share groups are numbered like the persons: for the partner, Eigen(9)
    // reads common value 16 + 9 = 25.
    int32_t Eigen(int n) const { return Groep(p, n); }
    // Callers test MetPartner() before using this, since the other share has a meaning only when
    // there is a partner.
    int32_t Ander(int n) const { return Groep(AnderePersoonIndicatie(p), n); }
    const TIndicatieKortingen& K() const { return I().Kortingen[static_cast<std::size_t>(p)]; }
};

void Bedrag(const char* label, int kolom, int32_t bedrag) { SchrijfLabelBedrag(label, kolom, bedrag); }
void NietNul(const char* label, int kolom, int32_t bedrag) { SchrijfLabelBedragNietNul(label, kolom, bedrag); }

// Leads from the profit (value 2) to the taxable profit (value 10). The deductions at column 55
// add up to value 9, which is taken off at column 67 together with the MKB exemption. The rules
// only suggest the arithmetic; each total is a stored value, so a line added here must also be
// part of that stored total.
void Winst(const TPersoon& x)
{
    // Tests profit and taxable profit together, so a profit of 5000 that the deductions bring down
    // to 0 is still printed.
    if (ib::ChkAdd(x.G(10), x.G(2)) == 0) return;
    Bedrag("Winst uit onderneming", kKolom67, x.G(2));
    Bedrag("Zelfstandigenaftrek", kKolom55, x.G(3));
    NietNul("Dit jaar niet gerealiseerd", kKolom55, x.G(28));
    NietNul("Meewerkaftrek", kKolom55, x.G(4));
    NietNul("Aftrek speur- en ontwikkelingswerk", kKolom55, x.G(5));
    NietNul("Stakingsaftrek", kKolom55, x.G(6));
    NietNul("Startersaftrek arbeidsongeschiktheid", kKolom55, x.G(7));
    NietNul("Overige ondernemersaftrek", kKolom55, x.G(26));
    SchrijfPlusStreep(kKolom55);
    Bedrag("Ondernemersaftrek", kKolom67, x.G(9));
    NietNul("MKB-winstvrijstelling", kKolom67, x.G(30));
    SchrijfMinStreep(kKolom67);
    Bedrag("Belastbare winst uit onderneming", kKolom67, x.G(10));
    LeegRegelBuffer();
}

// Shows the household's amounts first and ends with this person's share of the joint result, the
// only figure here that differs between the two statements.
void EigenWoning(const TPersoon& x)
{
    if (Groep(kGezamenlijk, 1) == 0) return;
    QByteArray notitie;
    // The note is built only for a non-zero home value; whether it is empty decides below what
    // gets printed.
    if (x.G0(31) != 0) notitie = "(waarde peildatum 01-01-2021  = " + MaakValutaBedragVeld(9, x.G0(31)) + ")";
    VoegLegeRegelToe();
    Bedrag("Eigenwoningforfait ", kKolom55, x.G0(32));
    // One line is added in both cases, so the lines that follow keep their place with or without a
    // note.
    if (notitie.isEmpty())
        VoegLegeRegelToe();
    else
        VoegRegelToe(notitie);
    Bedrag("Aftrekbare kosten eigen woning", kKolom55, x.G0(33));
    Bedrag("Aftrek wegens geen/geringe eigenwoningschuld", kKolom55, x.G0(83));
    SchrijfMinStreep(kKolom55);
    if (MetPartner()) Bedrag("Gezamenlijk bedrag inkomsten uit eigen woning", kKolom55, Groep(kGezamenlijk, 1));
    // Item 501 and Eigen(1) belong together: PercentageAanduiding takes off 500 and reads position
    // 1 of the percentage group. Changing one number without the other would show a percentage
    // that does not fit the amount.
    SchrijfLabelBedrag(("Belastbare inkomsten uit eigen woning" + PercentageAanduiding(x.p, 501)).left(62), kKolom67,
                       x.Eigen(1));
    VoegLegeRegelToe();
}

// Lists the joint deduction items from a table of labels and positions in the joint group, then
// prints this person's part. A new item needs only a table entry, and the table order is the print
// order.
void PersoonsgebondenAftrek(const TPersoon& x)
{
    if (Groep(kGezamenlijk, 13) == 0) return;
    VoegLegeRegelToe();
    const struct {
        const char* label;
        int n;
    } posten[] = {{"Restant persoonsgebonden aftrek vorig jaar", 0},
                  {"Uitgaven voor onderhoudsverplichtingen", 12},
                  {"Weekenduitgaven gehandicapte kinderen", 5},
                  {"Specifieke zorgkosten", 4},
                  {"Studiekosten en scholingsuitgaven", 6},
                  {"Aftrekbare giften", 7}};
    int gedrukt = 0;
    for (const auto& post : posten) {
        const int32_t bedrag = Groep(kGezamenlijk, post.n);
        if (bedrag == 0) continue;
        Bedrag(post.label, kKolom55, bedrag);
        ++gedrukt;
    }
    // A single item needs no total, as the total would repeat it. With 300 for care costs and 200
    // for gifts, gedrukt is 2 and the rule appears, followed by the joint amount if there is a
    // partner.
    if (gedrukt >= 2) {
        SchrijfPlusStreep(kKolom55);
        if (MetPartner()) Bedrag("Gezamenlijk bedrag persoonsgebonden aftrek", kKolom55, Groep(kGezamenlijk, 13));
    }
    // The marker is added after the cut at 49, so a long label cannot push it out: 49 plus its 15
    // characters is 64, within the later limit of 74.
    const QByteArray label = ("Persoonsgebonden aftrek " + PercentageAanduiding(x.p, 504)).left(49) +
                             VerrekenbaarAanduiding(x.G(55), x.G(54));
    // Stored as a positive deduction and printed negative, because it stands among the incomes
    // that Box1 adds up: 1200 becomes -1200.
    SchrijfLabelBedrag(label.left(74), kKolom67, ib::ChkNeg(x.G(55)));
}

// Explains value 106, which Box1 has already printed as one line. A is the total of the
// deductions, B the income above the limit and C the lower of the two, to which the percentage is
// applied.
void Tariefsaanpassing(const TPersoon& x)
{
    if (x.G(106) <= 0) return;
    SchrijfHoofdKop("Tariefsaanpassing grondslagverminderende posten");
    NietNul("In aftrek gebrachte hypotheekrente eigen woning", kKolom55, x.G(36));
    NietNul("In aftrek gebrachte ondernemersaftrek", kKolom55, x.G(9));
    // A negative exemption counts as zero here, and the line then drops out: -300 becomes 0.
    NietNul("In aftrek gebrachte MKB-winstvrijstelling", kKolom55, std::max(x.G(30), 0));
    NietNul("In aftrek gebrachte terbeschikkingsvrijstelling", kKolom55, std::max(x.G(160), 0));
    NietNul("In aftrek gebrachte persoonsgebonden aftrek", kKolom55, x.G(55));
    SchrijfPlusStreep(kKolom55);
    Bedrag("A Totaal grondslagverminderende posten", kKolom55, x.G(159));
    Bedrag("Belastbaar inkomen", kKolom55, x.G(59));
    // The limit is printed negative so that the plus rule below holds: an income of 90000 and a
    // limit of 70000 stand as 90000 and -70000, leaving 20000 for B.
    Bedrag("Grens waarboven tariefsaanpassing geldt", kKolom55, ib::ChkNeg(x.G(164)));
    SchrijfPlusStreep(kKolom55);
    Bedrag("B Maximaal bedrag waarvoor tariefsaanpassing geldt", kKolom55, x.G(162));
    VoegLegeRegelToe();
    Bedrag("C Het minimum van deze bedragen (A en B)", kKolom55, x.G(163));
    SchrijfLabelBedrag("Tariefsaanpassing wegens grondslagverminderende posten (C x " +
                           AfdrukDataTekst(TekstPercentageTariefsaanpassing()) + "%)",
                       kKolom67, x.G(106));
    SchrijfTotaalStreep(kKolom67);
    LeegRegelBuffer();
}

// Prints the incomes in the 67 column down to the taxable income, then the tax on it in the 55
// column. The helpers Winst, EigenWoning and PersoonsgebondenAftrek add their results to the same
// 67 column, so they must stay above the total.
void Box1(const TPersoon& x)
{
    SchrijfHoofdKop("Inkomen uit werk en woning (box 1)");
    Winst(x);
    NietNul("Inkomsten uit tegenwoordige arbeid", kKolom67, x.G(11));
    NietNul("Inkomsten uit vroegere arbeid", kKolom67, x.G(12));
    NietNul("Buitenlandse inkomsten uit tegenwoordige arbeid", kKolom67, x.G(13));
    NietNul("Buitenlandse inkomsten uit vroegere arbeid", kKolom67, x.G(14));
    NietNul("Resultaat uit overige werkzaamheden ", kKolom67, x.G(15));
    NietNul("Inkomsten uit ter beschikking stellen van vermogen", kKolom67, x.G(16));
    NietNul("Terbeschikkingsvrijstelling", kKolom67, x.G(160));
    NietNul("Periodieke uitkeringen en verstrekkingen", kKolom67, x.G(17));
    NietNul("Overige inkomsten", kKolom67, x.G(18));
    EigenWoning(x);
    NietNul("Reisaftrek", kKolom67, ib::ChkNeg(x.G(21)));
    NietNul("Uitgaven voor inkomensvoorzieningen", kKolom67, ib::ChkNeg(x.G(37)));
    LeegRegelBuffer();
    PersoonsgebondenAftrek(x);

    if (x.G(57) != 0) SchrijfPlusStreep(kKolom67);
    // The income before losses is shown only when there is a loss to take off; otherwise the
    // taxable income follows directly under the plus rule.
    if (x.G(53) != 0) {
        Bedrag("Inkomen uit werk en woning", kKolom67, x.G(57));
        Bedrag("Te verrekenen verlies", kKolom67, x.G(53));
        SchrijfMinStreep(kKolom67);
    }
    Bedrag("Belastbaar inkomen uit werk en woning", kKolom67, x.G(59));
    SchrijfTotaalStreep(kKolom67);
    LeegRegelBuffer();

    // Without taxable income the split into tax and premium is left out, but the total below is
    // printed even when it is zero.
    if (x.G(59) != 0) {
        Bedrag("Inkomstenbelasting box 1", kKolom55, x.G(131));
        Bedrag("Premie volksverzekeringen", kKolom55, x.G(132));
        NietNul("Tariefsaanpassing grondslagverminderende posten", kKolom55, x.G(106));
        SchrijfPlusStreep(kKolom55);
    }
    Bedrag("Inkomstenbelasting en premieheffing box 1", kKolom55, x.G(100));
    // The balance, value 158, is printed only when a foreign-income reduction makes it differ from
    // the total above. Belasting starts from that same value 158.
    if (x.G(157) > 0) {
        Bedrag("Aftrek in verband met buitenlands inkomen", kKolom55, x.G(157));
        SchrijfMinStreep(kKolom55);
        Bedrag("Saldo belasting en premies box 1", kKolom55, x.G(158));
    }
    SchrijfTotaalStreep(kKolom55);
    LeegRegelBuffer();
    Tariefsaanpassing(x);
}

void Box2(const TPersoon& x)
{
    // The person's own share decides, so someone to whom nothing is allotted gets no box 2 section
    // even when the joint figure is filled.
    if (x.Eigen(9) == 0) return;
    SchrijfHoofdKop("Inkomsten uit aanmerkelijk belang (box 2)");
    // Works back from the joint figure to the own share: 10000 joint less 4000 for the other
    // person leaves the 6000 printed next. On the partner's statement the "partner" in the label
    // is the declarant.
    if (MetPartner() && x.Ander(9) != 0) {
        Bedrag("Gezamenlijk voordeel uit aanmerkelijk belang", kKolom55, Groep(kGezamenlijk, 9));
        Bedrag("Aandeel partner in voordeel uit aanmerkelijk belang", kKolom55, x.Ander(9));
        SchrijfMinStreep(kKolom55);
    }
    SchrijfLabelBedrag(("Voordeel uit aanmerkelijk belang" + PercentageAanduiding(x.p, 509)).left(57), kKolom67,
                       x.Eigen(9));
    if (x.G(68) != 0) {
        SchrijfLabelBedrag(("Restant persoonsgebonden aftrek" + VerrekenbaarAanduiding(x.G(68), x.G(87))).left(56),
                           kKolom67, x.G(68));
        SchrijfMinStreep(kKolom67);
        Bedrag("Inkomen uit aanmerkelijk belang", kKolom67, x.G(165));
    }
    // A loss to be set off adds one more step to value 69; without it the last amount above the
    // closing rule is already the result.
    if (x.G(166) > 0) {
        Bedrag("Verlies uit aanmerkelijk belang", kKolom67, x.G(166));
        SchrijfMinStreep(kKolom67);
        Bedrag("Belastbaar inkomen uit aanmerkelijk belang", kKolom67, x.G(69));
    }
    SchrijfTotaalStreep(kKolom67);
    if (x.G(168) > 0) Bedrag("Niet verrekenbaar verlies uit aanmerkelijk belang", kKolom55, x.G(168));
    Bedrag("Inkomstenbelasting box 2", kKolom55, x.G(101));
    SchrijfTotaalStreep(kKolom55);
    LeegRegelBuffer();
}

// Derives the base from household amounts, the same for both persons, and only then turns to the
// person's share. Box3 also calls it alone when no base remains.
void Box3Grondslag(const TPersoon& x)
{
    SchrijfHoofdKop("Inkomsten uit sparen en beleggen (box 3)");
    Bedrag("Bankrekeningen per 1-1-2022", kKolom55, x.G0(71));
    Bedrag("Overig bezit per 1-1-2022", kKolom55, x.G0(70));
    // The full debts stand at column 43, outside the sum; only the deductible part at 55 is
    // subtracted. Assets of 100000 with debts of 10000, of which 6800 deductible, leave 93200.
    if (x.G0(72) != 0 || x.G0(74) != 0) {
        Bedrag("Schulden per 1-1-2022", kKolom43, x.G0(72));
        Bedrag("Verrekenbare schulden per 1-1-2022", kKolom55, x.G0(74));
        SchrijfMinStreep(kKolom55);
    }
    Bedrag("Rendementsgrondslag", kKolom55, x.G0(78));
    Bedrag("Heffingvrij vermogen", kKolom55, x.G0(79));
    SchrijfMinStreep(kKolom55);
    Bedrag("Grondslag berekening voordeel sparen en beleggen", kKolom67, Groep(kGezamenlijk, 10));
    if (MetPartner() && x.Ander(10) != 0) {
        Bedrag("Aandeel partner in de grondslag", kKolom67, x.Ander(10));
        SchrijfMinStreep(kKolom67);
        Bedrag("Aandeel in de grondslag", kKolom67, x.Eigen(10));
    }
    SchrijfTotaalStreep(kKolom67);
    LeegRegelBuffer();
}

// The second calculation of the box 3 yield, printed under the statutory one. It goes from the
// household's yield per kind of asset, through the yield as a percentage of the base, to this
// person's share.
void Rechtsherstel(const TPersoon& x)
{
    LeegRegelBuffer();
    SchrijfHoofdKop("Voordeel sparen en beleggen volgens Besluit Rechtsherstel");
    SchrijfLabel2Bedragen("Bankrekeningen en forfaitair rendement", kKolom43, x.G0(71), x.G0(182));
    SchrijfLabel2Bedragen("Overig bezit en forfaitair rendement", kKolom43, x.G0(70), x.G0(183));
    // Debts and their yield are both printed negative, so that they lower the total under the plus
    // rule.
    SchrijfLabel2BedragenNietNul("Schulden en forfaitair rendement", kKolom43, ib::ChkNeg(x.G0(74)),
                                 ib::ChkNeg(x.G0(184)));
    SchrijfPlusStreep(kKolom55);
    Bedrag("Totaal forfaitair rendement volgens Besluit", kKolom55, x.G0(185));
    VoegLegeRegelToe();
    // Box3Percentage is held as a fraction and multiplied by 100 for print: 0.025 becomes 2.5.
    VoegRegelToe(AfdrukDataTekst(QStringLiteral("Is ") + RealNaarTekstKomma(3, 4, I().Box3Percentage * 100) +
                                 QStringLiteral("% van de rendementsgrondslag €") +
                                 RealNaarTekstPunten(12, 0, x.G0(78))));
    VoegLegeRegelToe();
    const QByteArray label = MetPartner() ? "Aandeel in grondslag" : "Grondslag berekening";
    SchrijfLabel2Bedragen(label + " en voordeel volgens Besluit", kKolom55, x.Eigen(10), x.G(181));
}

void Box3Voordeel(const TPersoon& x)
{
    SchrijfHoofdKop("Voordeel uit sparen en beleggen");
    // Each line shows the base of a bracket, the part of it that falls under the stated rate, and
    // the yield. The two parts of a bracket add up to 100: a first-bracket base of 30000 splits
    // into 20100 (67%) and 9900 (33%).
    SchrijfLabel3Bedragen(Box3SchijfTekst(67, 1, -0.01L), kKolom43, x.G(139), x.G(142), x.G(147));
    SchrijfLabel3Bedragen(Box3SchijfTekst(33, 1, 5.53L), kKolom43, x.G(139), x.G(143), x.G(148));
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(21, 2, -0.01L), kKolom43, x.G(140), x.G(144), x.G(149));
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(79, 2, 5.53L), kKolom43, x.G(140), x.G(145), x.G(150));
    // The third bracket has a single rate, so its base is also the full part and value 141 is
    // passed twice.
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(100, 3, 5.53L), kKolom43, x.G(141), x.G(141), x.G(151));
    SchrijfPlusStreep(kKolom67);
    Bedrag("Voordeel volgens wettelijk tarief", kKolom67, x.G(180));
    if (I().Box3Herstel[static_cast<std::size_t>(x.p)]) Rechtsherstel(x);

    if (x.G(86) != 0) {
        SchrijfLabelBedrag(("Restant persoonsgebonden aftrek" + VerrekenbaarAanduiding(x.G(86), x.G(56))).left(56),
                           kKolom67, x.G(86));
        SchrijfMinStreep(kKolom67);
    } else {
        VoegLegeRegelToe();
    }
    Bedrag("Belastbaar inkomen uit sparen en beleggen", kKolom67, x.G(88));
    SchrijfTotaalStreep(kKolom67);
    Bedrag("Inkomstenbelasting box 3 (31%)", kKolom55, x.G(102));
    // Value 102 is the tax before the foreign reductions and 153 the tax after them. When they are
    // equal nothing was taken off and the balance would only repeat the line above.
    if (x.G(102) != x.G(153)) {
        NietNul("Aftrek in verband met buitenlands bezit", kKolom55, x.G(152));
        NietNul("Aftrek in verband met buitenlandse bronbelasting", kKolom55, x.Eigen(15));
        SchrijfMinStreep(kKolom55);
        Bedrag("Saldo belasting box 3", kKolom55, x.G(153));
    }
    SchrijfTotaalStreep(kKolom55);
    LeegRegelBuffer();
}

void Box3(const TPersoon& x)
{
    if (ib::ChkAdd(x.G0(71), x.G0(70)) <= 0) return;
    // There are assets but no taxable base is left. The derivation is then shown once, on the
    // declarant's statement, and the yield and tax part is skipped.
    if (Groep(kGezamenlijk, 10) == 0) {
        if (x.p == 0) Box3Grondslag(x);
        return;
    }
    // A base exists but none of it is allotted to this person, so the whole section is left out
    // for them.
    if (x.Eigen(10) <= 0) return;
    Box3Grondslag(x);
    Box3Voordeel(x);
}

// Adds the tax of the three boxes, takes off the credits and then the tax withheld. It uses the
// closing figures of the box sections (158, 101 and 153), not the amounts before reductions.
void Belasting(const TPersoon& x)
{
    SchrijfHoofdKop("Berekening belasting");
    NietNul("Belasting en premies box 1", kKolom67, x.G(158));
    NietNul("Belasting box 2", kKolom67, x.G(101));
    NietNul("Belasting box 3", kKolom67, x.G(153));
    // Each comparison counts as 0 or 1 and the sum is compared with 1, so the total appears only
    // when at least two boxes carry tax.
    if ((x.G(158) != 0) + (x.G(101) != 0) + (x.G(153) != 0) > 1) {
        SchrijfPlusStreep(kKolom67);
        Bedrag("Totale belasting en premies", kKolom67, x.G(103));
    }
    const TIndicatieKortingen& k = x.K();
    Bedrag("Algemene heffingskorting", kKolom55, k.Algemeen);
    NietNul("Arbeidskorting", kKolom55, k.Arbeid);
    NietNul("Inkomensafhankelijke combinatiekorting", kKolom55, k.Combinatie);
    NietNul("Ouderenkorting", kKolom55, k.Ouderen);
    NietNul("Alleenstaande ouderenkorting", kKolom55, k.AlleenstaandeOuderen);
    NietNul("Jonggehandicaptenkorting", kKolom55, k.Jonggehandicapt);
    NietNul("Korting groen beleggen", kKolom55, k.GroeneBeleggingen);
    // Printed negative because it lowers the credits in this sum, while the next line raises them.
    NietNul("Af i.v.m. te weinig verschuldigde belasting", kKolom55, ib::ChkNeg(x.G(113)));
    NietNul("Bij in verband met voldoende belasting partner", kKolom55, x.G(120));
    SchrijfPlusStreep(kKolom55);
    Bedrag("Totale heffingskorting", kKolom67, x.G(104));
    SchrijfMinStreep(kKolom67);
    Bedrag("Verschuldigde belasting", kKolom67, x.G(122));
    // The three withholding amounts decide together whether there is a balance to show; with none,
    // the tax due is the closing figure.
    if (ib::ChkAdd(ib::ChkAdd(x.G(107), x.G(108)), x.G(123)) != 0) {
        NietNul("In te houden loonheffing tegenwoordige arbeid", kKolom67, x.G(107));
        NietNul("In te houden loonheffing vroegere arbeid", kKolom67, x.G(123));
        NietNul("In te houden dividendbelasting", kKolom67, x.G(108));
        SchrijfMinStreep(kKolom67);
        Bedrag("Saldo", kKolom67, x.G(109));
    }
    SchrijfTotaalStreep(kKolom67);
    LeegRegelBuffer();
}

void BijdrageZvw(const TPersoon& x)
{
    if (x.G(174) == 0) return;
    SchrijfHoofdKop("Berekening inkomensafhankelijke bijdrage Zvw");
    Bedrag("A Inkomen waarover Zvw kan worden berekend", kKolom55, x.G(174));
    // Income already charged with the contribution uses up part of the maximum: 60000 less 45000
    // leaves 15000 for B. Without such income, B is printed with no derivation.
    if (x.G(173) > 0) {
        Bedrag("Maximaal Zvw-inkomen 2022", kKolom43, x.G(175));
        Bedrag("Inkomen waarop Zvw is ingehouden", kKolom43, x.G(173));
        SchrijfMinStreep(kKolom43);
    }
    Bedrag("B Maximaal bedrag waarover Zvw kan worden berekend", kKolom55, x.G(176));
    VoegLegeRegelToe();
    Bedrag("Zvw-bijdrage wordt berekend over minimum van A en B", kKolom55, x.G(133));
    Bedrag("Verschuldigde bijdrage Zvw ", kKolom67, x.G(134));
    SchrijfTotaalStreep(kKolom67);
    LeegRegelBuffer();
}

}  // namespace

QByteArray PercentageAanduiding(int persoon, int post)
{
    // Comes before the partner test, so the item number is checked in a year without a partner
    // too.
    ib::ChkIndex(post, 500, 515);
    if (!MetPartner() || (persoon != 0 && persoon != 1)) return {};
    // Only the declarant's percentage is stored and the partner gets the rest. With 60 stored at
    // position 9, item 509 gives " (60%)" for person 0 and " (40%)" for person 1.
    const int32_t aangever = Groep(kPercentage, post - 500);
    const int32_t aandeel = persoon == 0 ? aangever : ib::ChkSub(100, aangever);
    return " (" + QByteArray::number(aandeel) + "%)";
}

QByteArray VerrekenbaarAanduiding(int32_t a, int32_t b) { return a != b ? QByteArray(" (verrekenbaar)") : QByteArray(); }

void DrukIndicatieVoorPersoon(int persoon)
{
    ib::ChkIndex(persoon, 0, 1);
    // Must come before any line of the partner is written, otherwise both statements would share a
    // page.
    if (persoon == 1) LeegBufferEnEindePagina();
    const TPersoon x{persoon};
    SchrijfTussenKop("Indicatie inkomsten en belasting 2022");
    LeegRegelBuffer();
    Box1(x);
    Box2(x);
    Box3(x);
    Belasting(x);
    BijdrageZvw(x);
}
