/*
 * Prints the closing sections of the expected assessments as labelled amounts with rules between
 * them. The figures are read from calculation items, inputs and answers that must already be
 * filled, and little more than balances, sign changes and sums is worked out here. A section
 * writes its heading, then its rows from detail to result, and ends with LeegRegelBuffer. The
 * allowance sections first decide whether they print, and for which of the two persons, from the
 * answers and amounts received.
 */
#include "printparts/zvwtoeslagen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/toeslagen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/belastingenpremie.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

#include <QStringList>

namespace {

// Amount columns from left to right: details stand mostly in kBinnen and results in kBuiten. A
// rule needs the same column as the amounts it closes, or it ends up under the wrong figures.
constexpr int kKolom2 = 43;
constexpr int kBinnen = 55;
constexpr int kBuiten = 67;

// Answers.
constexpr int kAntwZorgtoeslag = 47;
constexpr int kAntwKindgebondenBudget = 109;
constexpr int kAntwOverleden = 104;
// These two numbers go through Keuze and hold for the whole return, while the answers above are
// looked up per person through Antwoord.
constexpr int kKeuzeZorgtoeslagGevraagd = 11004;
constexpr int kKeuzePartnerZorgtoeslag = 11005;

// Inputs.
constexpr int kInvoerPensioenDuitsland = 6012;
constexpr int kInvoerVerschilDuitsland = 6015;
constexpr int kInvoerKgbBerekend = 6472;
constexpr int kInvoerKgbVerschil = 6473;
constexpr int kInvoerKgbOntvangen = 6699;
constexpr int kInvoerOntvangenZorgtoeslag = 6609;
constexpr int kInvoerRekeninkomen = 6613;
constexpr int kInvoerToetsinkomenZorg = 6615;
constexpr int kInvoerToetsinkomenHuur = 6618;
constexpr int kInvoerMaandenZonderZorg = 6619;
// The rent-allowance amounts start at input 6636; the calculation rent is
// the fourth.
constexpr int kHuurSlotRekenhuur = 3;
// A field number for PersoonVeld, not an input number for Invoer.
constexpr int kVeldHuurGeboortedatum = 10150;

constexpr long double kHuurtoeslagGrens = 0.0001L;

// The number k is an offset from the first personal answer. An empty answer stays an empty string,
// which the partner tests below treat as a case of its own.
QString Antwoord(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k).left(1); }
QString Keuze(int nummer) { return AlgemeenAntwoord(nummer).left(1); }
int Ander(int p) { return p == pr::Aangever ? pr::Partner : pr::Aangever; }
// Widens before negating, because the lowest 32-bit value has no positive counterpart in 32 bits:
// -2147483648 becomes 2147483648 here.
int64_t Min(int32_t x) { return -static_cast<int64_t>(x); }

// Both conditions are needed: partner kind 1 alone does not tell whether the two are fiscal
// partners.
bool SamenwonerGeenFiscaalPartner()
{
    return BerekeningsvariantGegevens().PartnerSoort == 1 && RekenToestand().FiscalePartnerStatus == 0;
}

long double Maandtoeslag() { return ToeslagGegevens().HuurTotaal[0]; }

}  // namespace

// The terms go as one list to the checked sum, since overflow in a plain int addition would be
// undefined behaviour.
int32_t SomVanVijf(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) { return ib::ChkSom({a, b, c, d, e}); }

// The letters in the labels tie the rows together: C is A divided by B, and C x D gives the tax on
// the pension. Only the numbered items follow section s; A, the ratio and the final difference are
// the same for every section.
void SchrijfOvergangsregelingDuitsland(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    SchrijfHoofdKop("Berekening overgangsregeling bedrijfspensioen wonen in Duitsland");
    SchrijfLabelBedrag("A Bedrijfspensioen e.d.", kBinnen, Invoer(p, kInvoerPensioenDuitsland));
    SchrijfLabelBedrag("B Positief inkomen", kBinnen, item(322));
    SchrijfLabelTekst("C Verhouding A/B",
                      AfdrukDataTekst(RealNaarTekstKomma(3, 2, RekenToestand().DuitslandVerhouding[p])), kKolom2);
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Verschuldigde IB box 1", kBinnen, item(599));
    SchrijfLabelBedragNietNul("Aftrek elders belast box 1", kBinnen, item(546));
    SchrijfLabelBedrag("Aandeel heffingskorting IB box 1", kBinnen, item(320));
    SchrijfMinStreep(kBinnen);
    SchrijfLabelBedrag("D Relevante belasting box 1 ", kBinnen, item(321));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Belasting op bedrijfspensioen (C x D)", kBuiten, item(323));
    SchrijfLabelBedrag("Belasting op bedrijfspensioen overgangsregeling 30%", kBuiten, item(324));
    SchrijfMinStreep(kBuiten);
    SchrijfLabelBedrag("Verschil (indien positief)", kBuiten, Invoer(p, kInvoerVerschilDuitsland));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Works down from income A, through what is left of the maximum (B), to the lower of the two, the
// contribution and the assessment. By the labels, A of 30,000 and B of 20,000 give a minimum of
// 20,000 and a contribution of 1,150. The steps are separate calculation items, so changing a row
// here does not change the ones after it.
void SchrijfZvwBijdrage(int /*s*/, int p)
{
    const auto nul = [p](int n) { return Item(0, p, n); };
    SchrijfHoofdKop("Inkomensafhankelijke bijdrage Zorgverzekeringswet (Zvw) 2021");
    // The breakdown hangs on the total, not on its parts. With a total of 0 only line A remains,
    // shown as nil.
    if (nul(739) != 0) {
        SchrijfLabelBedragNietNul("Ontvangen alimentatie", kBuiten, nul(734));
        SchrijfLabelBedragNietNul("Buitenlandse inkomsten uit tegenwoordige arbeid", kBuiten, nul(736));
        SchrijfLabelBedragNietNul("Buitenlandse inkomsten uit vroegere arbeid", kBuiten, nul(46));
        SchrijfLabelBedragNietNul("Bijverdienste of inkomsten als freelancer of alfahulp", kBuiten, nul(61));
        SchrijfLabelBedragNietNul("Periodieke uitkeringen m.u.v. alimentatie", kBuiten, nul(86));
        SchrijfLabelBedragNietNul("Vrijgesteld inkomen internationale organisatie", kBuiten, nul(608));
        // The profit gets its own subtraction in the inner column only if there is wage or
        // deelvisser profit to take off. The result then prints even when nil, because a rule
        // stands above it; without the subtraction a zero profit is left out.
        if (ib::ChkAdd(nul(723), nul(757)) != 0) {
            SchrijfLabelBedragOfNihil("Belastbare winst uit onderneming", kBinnen, nul(11));
            SchrijfLabelBedragNietNul("In de winst begrepen loon", kBinnen, nul(723));
            SchrijfLabelBedragNietNul("Winst als deelvisser (geen eigenaar/mede eigenaar)", kBinnen, nul(757));
            SchrijfMinStreep(kBinnen);
            SchrijfLabelBedragOfNihil("Winst uit onderneming", kBuiten, nul(737));
        } else {
            SchrijfLabelBedragNietNul("Winst uit onderneming", kBuiten, nul(737));
        }
        // The deductions are negated because the column closes with a plus rule: an item of 500
        // has to appear as -500 for the rows to add up.
        SchrijfLabelBedragNietNul("Af i.v.m. afname oudedagsreserve en lijfrentepremies (niet staken)", kBuiten,
                                  Min(nul(78)));
        SchrijfLabelBedragNietNul("Af i.v.m. afname oudedagsreserve en lijfrentepremies (bij staken)", kBuiten,
                                  Min(nul(79)));
        SchrijfLabelBedragNietNul("Correctie bijdrage-inkomen i.v.m. buitenlands inkomen", kBuiten, Min(nul(716)));
        SchrijfLabelBedragNietNul("Deel wereldinkomen voor Zvw", kBuiten, nul(718));
        SchrijfPlusStreep(kBuiten);
    }
    SchrijfLabelBedragOfNihil("A Inkomen zonder inhouding inkomensafhankelijke bijdrage Zvw", kBuiten, nul(739));
    // A nonzero item 752 switches on the proportional reduction. The subtraction is shown only if
    // there is also a reduction income; the reduced income itself prints whenever 752 is set.
    if (nul(752) != 0 && nul(717) != 0) {
        SchrijfLabelBedrag("Inkomen zonder inhouding Zvw", kBinnen, nul(739));
        SchrijfLabelBedrag("Verminderingsinkomen", kBinnen, nul(717));
        SchrijfMinStreep(kBinnen);
    }
    if (nul(752) != 0) SchrijfLabelBedrag("A Inkomensevenredige herleiding Zvw-inkomen", kBuiten, nul(754));
    SchrijfTotaalStreep(kBuiten);
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Maximaal bedrag waarover de bijdrage is verschuldigd", kBuiten, MaximumBijdrageinkomenZvw());
    // The time-proportional maximum is the calculation's own item 748; the
    // print does not overwrite it (nor items 721 and 732), so what the
    // return form and the letters read never depends on a print.
    if (nul(752) != 0) SchrijfLabelBedrag("Tijdsevenredige herleiding maximum Zvw-inkomen", kBuiten, nul(748));
    // Item 827 is tested as well because it counts negatively in this column. If wages of 1,000
    // meet an 827 of 1,000, the total can be 0 while there are still parts to show.
    if (nul(749) != 0 || nul(827) != 0) {
        SchrijfLabelBedragNietNul("Loon uit dienstbetrekking", kBinnen, nul(41));
        SchrijfLabelBedragNietNul("Fooien e.d.", kBinnen, nul(43));
        SchrijfLabelBedragNietNul("Inkomsten uit vroegere dienstbetrekking", kBinnen, nul(92));
        SchrijfLabelBedragNietNul("Afkoop levensloopregeling", kBinnen, Min(nul(827)));
        SchrijfLabelBedragNietNul("Afkoopsommen lijfrente", kBinnen, nul(94));
        SchrijfLabelBedragNietNul("Loon e.d. uit het buitenland", kBinnen, nul(760));
        SchrijfLabelBedragNietNul("Winst als deelvisser", kBinnen, nul(757));
        SchrijfLabelBedragNietNul("Winst waarop Zvw-bijdrage is ingehouden", kBinnen, nul(723));
        SchrijfPlusStreep(kBinnen);
    }
    SchrijfLabelBedragOfNihil("Inkomen waarover Zvw-bijdrage is ingehouden", kBuiten, nul(749));
    SchrijfMinStreep(kBuiten);
    SchrijfLabelBedragOfNihil("B Positief verschil", kBuiten, nul(738));
    SchrijfTotaalStreep(kBuiten);
    VoegLegeRegelToe();
    SchrijfLabelBedragOfNihil("Minimum van A en B", kBuiten, nul(741));
    VoegLegeRegelToe();
    SchrijfLabelBedragOfNihil("Verschuldigde inkomensafhankelijke bijdrage Zvw (5,75%)", kBuiten, nul(742));
    // The extra line appears only if the assessment limit changed the amount. The test uses item
    // 743, not the item 742 printed above.
    if (nul(744) != nul(743)) {
        VoegLegeRegelToe();
        SchrijfLabelBedragOfNihil("Verschuldigd na toepassing aanslaggrens", kBuiten, nul(744));
    }
    // Without a provisional assessment there is nothing to subtract, so these rows drop out. The
    // closing text below uses item 746 in both cases.
    if (nul(745) != 0) {
        SchrijfLabelBedrag("Voorlopige aanslag zorgverzekering 2021", kBuiten, nul(745));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedragOfNihil("Aanslag zorgverzekering 2021", kBuiten, nul(746));
    }
    SchrijfTotaalStreep(kBuiten);
    SchrijfTerugTeOntvangen(nul(746));
    LeegRegelBuffer();
}

// The cash-out is stored as a positive amount and subtracted: 1,000 due and 300 cashed out leave
// 700. A negative result means money back.
int32_t TeBetalenBelasting(int s, int p) { return ib::ChkSub(Item(s, p, 660), Item(s, p, 773)); }

// Continuing that example, a Zvw assessment of 200 brings the balance to 900.
int32_t SaldoAanslagen(int s, int p) { return ib::ChkAdd(TeBetalenBelasting(s, p), Item(s, p, 746)); }

// Zero parts are left out but the balance always prints. Item 773 is negated so that the visible
// rows add up to it, as in 1,000 - 300 + 200 = 900. The closing text takes the same
// SaldoAanslagen, so it cannot contradict the printed balance.
void SchrijfTotaalAanslagen(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    SchrijfHoofdKop("Totaal aanslagen");
    SchrijfLabelBedragNietNul("Verschuldigde belasting en premie volksverzekeringen", kBuiten, item(660));
    SchrijfLabelBedragNietNul("Terug te ontvangen wegens verzilveringsregeling", kBuiten, Min(item(773)));
    SchrijfLabelBedragNietNul("Verschuldigde bijdrage Zorgverzekeringswet (Zvw)", kBuiten, item(746));
    SchrijfPlusStreep(kBuiten);
    SchrijfLabelBedrag("Saldo", kBuiten, SaldoAanslagen(s, p));
    SchrijfTotaalStreep(kBuiten);
    SchrijfTerugTeOntvangen(SaldoAanslagen(s, p));
    LeegRegelBuffer();
}

// Sets the contribution withheld against the most that could be withheld, and then takes off an
// advance if there is one.
void SchrijfTeVeelZvw(int /*s*/, int p)
{
    const auto nul = [p](int n) { return Item(0, p, n); };
    SchrijfHoofdKop("Te veel afgedragen inkomensafhankelijke bijdrage Zorgverzekeringswet");
    SchrijfLabel2Waarden({}, "Inkomsten", kBinnen, "Bijdrage");
    SchrijfLabel2Bedragen("Inkomen met 5,75% bijdrage", kBinnen, nul(725), nul(722));
    // True if less income may bear the contribution than actually did, for example 50,000 against
    // 60,000. If the two are equal, the row with the capped income is not needed and only the
    // maximum contribution prints.
    const bool begrensd = nul(720) < nul(725);
    // Shows where the cap comes from: a maximum of 58,000 less 8,000 with the 7.00% contribution
    // leaves the 50,000 of the next row.
    if (begrensd && nul(724) > 0) {
        SchrijfLabelBedrag("Maximaal Zvw-inkomen", kKolom2, MaximumBijdrageinkomenZvw());
        SchrijfLabelBedrag("Inkomen met 7,00% bijdrage", kKolom2, nul(724));
        SchrijfMinStreep(kKolom2);
    }
    if (begrensd) {
        SchrijfLabel2Bedragen("Inkomen waarover Zvw kan worden ingehouden", kBinnen, nul(720), nul(727));
        SchrijfMinStreep(kBuiten);
    } else {
        SchrijfLabelBedrag("Hierover maximaal in te houden", kBuiten, nul(727));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedrag("Te hoge inhouding Zvw", kBuiten, nul(728));
    if (nul(729) != 0) {
        SchrijfLabelBedrag("Voorschot inkomensafhankelijke bijdrage zorgverzekeringswet", kBuiten, nul(729));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag("Nog te ontvangen of te betalen (-/-) bedrag", kBuiten, nul(731));
    }
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// The cards come out in the order of this list of codes.
void SchrijfAanslagKaarten(int p)
{
    const QString letters = PersoonLetters(p);
    for (const char* code : {"5000.10", "5001.00", "5020.00", "5025.00"})
        SchrijfKaartenVanCode(p, letters, QString::fromLatin1(code));
}

// Works in three steps: pick the section and block of the figures, decide which person's part
// carries the section, then let the declarant's answer decide. An early return leaves Afdrukken
// false although section and block may already point to the joint figures, so callers must test
// Afdrukken first.
TZorgtoeslagKeuze ZorgtoeslagAfdrukken(int p)
{
    TZorgtoeslagKeuze k{false, 0, p};
    const QString gezamenlijk = Keuze(kKeuzePartnerZorgtoeslag);
    if (gezamenlijk == QStringLiteral("j")) {
        k.Sectie = 1;
        k.Blok = rv::Samen;
    }
    const bool naarStap5 = (SamenwonerGeenFiscaalPartner() && p == pr::Aangever) || gezamenlijk == QStringLiteral("w");
    // If only one person received the allowance, the section goes with that person: with 0 for the
    // declarant and 500 for the partner, the declarant's call stops here and the partner's goes
    // on.
    if (!naarStap5) {
        const bool eigen = Invoer(p, kInvoerOntvangenZorgtoeslag) != 0;
        const bool ander = Invoer(Ander(p), kInvoerOntvangenZorgtoeslag) != 0;
        if (!eigen && ander) return k;
        // If both or neither received it, the partner's answer decides: "p" holds back the
        // declarant, "a" or an empty answer holds back the partner. Another answer holds back
        // neither.
        if (eigen == ander) {
            const QString partner = Antwoord(pr::Partner, kAntwZorgtoeslag);
            if (p == pr::Aangever && partner == QStringLiteral("p")) return k;
            if (p == pr::Partner && (partner == QStringLiteral("a") || partner.isEmpty())) return k;
        }
    }
    // The declarant's answer counts for the partner's part too. "a" prints whatever the amount,
    // "j" only if the difference in item 706 is not zero.
    const QString aangever = Antwoord(pr::Aangever, kAntwZorgtoeslag);
    k.Afdrukken =
        aangever == QStringLiteral("a") || (aangever == QStringLiteral("j") && Item(k.Sectie, k.Blok, 706) != 0);
    return k;
}

// The answer passed in is tested by the same rule as the stored one, and both must pass. It can
// therefore suppress the section but never force it.
void SchrijfZorgtoeslag(int p, const QString& antwoord)
{
    const TZorgtoeslagKeuze k = ZorgtoeslagAfdrukken(p);
    if (!k.Afdrukken) return;
    const auto item = [&k](int n) { return Item(k.Sectie, k.Blok, n); };
    const QString a = antwoord.left(1);
    if (!(a == QStringLiteral("a") || (a == QStringLiteral("j") && item(706) != 0))) return;

    const bool gezamenlijk = Keuze(kKeuzePartnerZorgtoeslag) == QStringLiteral("j");
    int32_t toetsingsinkomen = Invoer(pr::Aangever, kInvoerToetsinkomenZorg);
    if (gezamenlijk) toetsingsinkomen = ib::ChkAdd(toetsingsinkomen, Invoer(pr::Partner, kInvoerToetsinkomenZorg));
    const bool aangeverOverleden = Antwoord(pr::Aangever, kAntwOverleden) == QStringLiteral("j");
    const bool partnerOverleden = Antwoord(pr::Partner, kAntwOverleden) == QStringLiteral("j");
    // Equal numbers of months count as false, so a tie falls to the partner's income below.
    const bool partnerLangerZonder =
        Invoer(pr::Partner, kInvoerMaandenZonderZorg) > Invoer(pr::Aangever, kInvoerMaandenZonderZorg);

    SchrijfHoofdKop("Ontvangen en berekende zorgtoeslag");
    SchrijfLabelBedrag(gezamenlijk ? "Op basis van gezamenlijk toetsingsinkomen" : "Op basis van toetsingsinkomen",
                       kBinnen, toetsingsinkomen);
    // At most one of these two lines prints. After one death it shows the survivor's income; after
    // two, that of the person with fewer months in this input. With 4 months for the declarant and
    // 2 for the partner, the partner's income is shown.
    if ((aangeverOverleden && !partnerOverleden) || (aangeverOverleden && partnerOverleden && !partnerLangerZonder))
        SchrijfLabelBedrag("en/of (ivm overlijden) op basis van inkomen partner", kBinnen,
                           Invoer(pr::Partner, kInvoerToetsinkomenZorg));
    if ((partnerOverleden && !aangeverOverleden) || (aangeverOverleden && partnerOverleden && partnerLangerZonder))
        SchrijfLabelBedrag("en/of (ivm overlijden) op basis van inkomen aangever", kBinnen,
                           Invoer(pr::Aangever, kInvoerToetsinkomenZorg));
    SchrijfLabelBedrag("Berekende zorgtoeslag", kBuiten, item(704));
    if (item(705) != 0) {
        SchrijfLabelBedrag("Ontvangen zorgtoeslag", kBuiten, item(705));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedragOfNihil("Verschil", kBuiten, item(706));
    }
    SchrijfTotaalStreep(kBuiten);
    // The sign of the difference picks the wording, and a repayment is shown as a positive amount:
    // -120 prints as 120. A positive difference is still to be received only if the allowance was
    // requested or partly paid; otherwise it is reported as not received. A zero difference prints
    // no line.
    if (item(706) < 0)
        SchrijfLabelBedrag("Terug te betalen", kBinnen, Min(item(706)));
    else if (Keuze(kKeuzeZorgtoeslagGevraagd) == QStringLiteral("j") || item(705) > 0)
        SchrijfLabelBedragNietNul("Nog te ontvangen", kBinnen, item(706));
    else
        SchrijfLabelBedragNietNul("Niet ontvangen", kBinnen, item(706));
    LeegRegelBuffer();
}

// First tests whether there is something to print, then whose part it belongs to. The difference
// is read from the declarant even when p is the partner.
bool KindgebondenBudgetAfdrukken(int p, const QString& antwoord)
{
    const QString a = antwoord.left(1);
    if (a == QStringLiteral("j")) {
        if (Invoer(pr::Aangever, kInvoerKgbVerschil) == 0) return false;
    } else if (a != QStringLiteral("a")) {
        return false;
    }
    // Without a fiscal partner there is no one to divide the section with, so the partner's answer
    // is not consulted.
    if (RekenToestand().FiscalePartnerStatus == 0) return true;
    const QString partner = Antwoord(pr::Partner, kAntwKindgebondenBudget);
    // "p" moves the section to the partner, while "a" or an empty answer keeps it with the
    // declarant. With another answer, such as "j", both persons get true.
    if (p == pr::Aangever) return partner != QStringLiteral("p");
    if (p == pr::Partner) return !(partner == QStringLiteral("a") || partner.isEmpty());
    return true;
}

// The person only decides whether the section prints; its amounts are the declarant's inputs in
// either case.
void SchrijfKindgebondenBudget(int p, const QString& antwoord)
{
    if (!KindgebondenBudgetAfdrukken(p, antwoord)) return;
    const int32_t ontvangen = Invoer(pr::Aangever, kInvoerKgbOntvangen);
    SchrijfHoofdKop("Ontvangen en berekend kindgebonden budget");
    SchrijfLabelBedrag("Berekend kindgebonden budget", kBinnen, Invoer(pr::Aangever, kInvoerKgbBerekend));
    if (ontvangen != 0) {
        SchrijfLabelBedrag("Ontvangen kindgebonden budget", kBinnen, ontvangen);
        SchrijfMinStreep(kBinnen);
        SchrijfLabelBedragOfNihil("Verschil", kBinnen, Invoer(pr::Aangever, kInvoerKgbVerschil));
    }
    SchrijfTotaalStreep(kBinnen);
    LeegRegelBuffer();
}

// For the declarant only. "a" prints even without an amount, "j" needs a monthly allowance above
// the threshold.
bool HuurtoeslagAfdrukken(int p, const QString& antwoord)
{
    const QString a = antwoord.left(1);
    if (p != pr::Aangever) return false;
    if (a == QStringLiteral("a")) return true;
    return a == QStringLiteral("j") && Maandtoeslag() > kHuurtoeslagGrens;
}

void SchrijfHuurtoeslag(int p, const QString& antwoord)
{
    const QString a = antwoord.left(1);
    const bool afdrukken = (p == pr::Aangever && a == QStringLiteral("a")) ||
                           (a == QStringLiteral("j") && Maandtoeslag() > kHuurtoeslagGrens);
    if (!afdrukken) return;
    const long double maand = Maandtoeslag();
    SchrijfHoofdKop("Berekende huurtoeslag");
    // If both incomes are equal, one person's income makes up the total and the label carries the
    // date from the declarant's field; otherwise the total calculation income is shown.
    if (Invoer(pr::Aangever, kInvoerRekeninkomen) == Invoer(pr::Aangever, kInvoerToetsinkomenHuur)) {
        const QString datum =
            DatumMetScheidingsteken(PersoonVeld(pr::Aangever, kVeldHuurGeboortedatum), QLatin1Char('-'));
        SchrijfLabelBedrag(AfdrukDataTekst(QStringLiteral("Toetsingsinkomen (") + datum + QStringLiteral(")")), kBinnen,
                           Invoer(pr::Aangever, kInvoerToetsinkomenHuur));
    } else {
        SchrijfLabelBedrag("Totaal rekeninkomen", kBinnen, Invoer(pr::Aangever, kInvoerRekeninkomen));
    }
    SchrijfLabelGetal2NietNul("Rekenhuur", kBinnen, RekenGegevens().Extended.Huurtoeslag(0, kHuurSlotRekenhuur));
    VoegLegeRegelToe();
    SchrijfLabelGetal2("Berekende huurtoeslag per maand ", kBinnen, maand);
    // Multiplies the unrounded monthly amount, so the year may differ from twelve times the
    // printed month: 100.004 a month gives 1,200.048, not 1,200.00.
    SchrijfLabelGetal2("Berekende huurtoeslag op jaarbasis ", kBuiten, maand * 12);
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}
