/*
 * Prints a checklist for each person from calculated figures, followed by the blocks about the
 * partners, the landlord levy and the allowances. SchrijfAandachtspunten runs the parts in their
 * printed order. Amounts are looked up by number through Item (calculation section, person block,
 * item), Invoer and cTotS, and the lines go one by one to the shared print buffer, so the order of
 * calls is the order on paper. The compensation schemes have a second route: they are also
 * registered as a section of the expected assessments, where they close with a total rule instead
 * of an empty line.
 */
#include "printparts/aandachtspunten.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/slotposten.h"
#include "calc/steps/winstpersoon.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aanslagen.h"
#include "printparts/heffingskortinguitleg.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/toeslagindicaties.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

// Column 43 takes the terms of an inner subtraction and column 55 its result. The landlord levy
// subtracts in column 67, which keeps the levy itself apart in 55.
constexpr int kKolom2 = 43;
constexpr int kKolom3 = 55;
constexpr int kKolom4 = 67;

constexpr int kVeldBsn = 10028;
constexpr int kKeuzeAlleenstaandeOuderen = 65;
// Tested with "greater than", so 64 is the first age that gets the extra checks for the elderly.
constexpr int kLeeftijdOuderen = 63;
constexpr int kLeeftijdGrens = 64;

QByteArray L(const QString& tekst) { return AfdrukDataTekst(tekst); }

int Sectie(int p) { return RekenToestand().Berekeningsvariant[p]; }
int32_t Leeftijd(int p) { return Codetotalen().Leeftijd[p]; }
// Compared below with the plain number 1, so renumbering the enumeration would change which
// remarks are printed. The same holds for the partner code and its switch.
int HuwelijkseStaat() { return static_cast<int>(BerekeningsvariantGegevens().HuwelijkseSituatie); }
int FiscalePartnerCode() { return static_cast<int>(RekenToestand().PartnerKeuzeStatus); }
// k counts from the person's first answer and is not an absolute answer number. An empty result is
// treated below as a question that was not answered.
QString Keuze(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k); }

QByteArray MetHoofdletter(const QString& tekst)
{
    if (tekst.isEmpty()) return {};
    return AfdrukDataTekst(tekst.left(1).toUpper() + tekst.mid(1));
}

void Regels(std::initializer_list<const char*> regels)
{
    for (const char* r : regels) VoegRegelToe(QByteArray(r));
}

// The label has to bring its own closing space: "... box " with 2 becomes "... box 2".
QByteArray MetBox(const char* label, int k) { return QByteArray(label) + QByteArray::number(k); }

// The caller pads naamLabel to 20 characters before the underscore, as in the line for the number,
// so that the values line up. The number is masked first and formatted afterwards.
void SchrijfPersoonKop(int p, const char* naamLabel)
{
    VoegRegelToe(QByteArray(naamLabel) + L(PersoonNaam(p)));
    VoegRegelToe("Burgerservicenummer _" + L(FormatteerBSN(MaskeerBSN(PersoonVeld(p, kVeldBsn)))));
}

void SchrijfResterendeVerliezen(int s, int p)
{
    // This one figure decides on the whole block: at zero even the heading is left out, whatever
    // the other amounts are. Past this test the lines drop out one by one when their amount is
    // nil.
    if (Invoer(p, 6192) == 0) return;
    SchrijfHoofdKop("Resterende verliezen");
    SchrijfLabelBedragNietNul("Verlies inkomen uit werk en woning dit jaar", kKolom3, Invoer(p, 6187));
    SchrijfLabelBedragNietNul("Dit jaar nog niet verrekend verlies voorgaande jaren", kKolom3, Invoer(p, 6188));
    SchrijfLabelBedragNietNul("Volgend jaar niet meer verrekenbaar ", kKolom3, Invoer(p, 6148));
    SchrijfLabelBedragNietNul("Onverrekende persoonsgebonden aftrek na dit jaar", kKolom3, Invoer(p, 6189));
    SchrijfLabelBedragNietNul("Verlies uit aanmerkelijk belang dit jaar", kKolom3, Invoer(p, 6190));
    SchrijfLabelBedragNietNul("Te verrekenen verlies aflopend aanmerkelijk belang", kKolom3, Invoer(p, 6191));
    // Unlike its neighbours, this amount depends on the calculation section; the others are looked
    // up by person alone.
    SchrijfLabelBedragNietNul("Nu nog te verrekenen verlies aanmerkelijk belang", kKolom3, Item(s, p, 198));
    SchrijfLabelBedragNietNul("Nu nog in aanmerking te nemen zelfstandigenaftrek", kKolom3, Invoer(p, 6757));
    LeegRegelBuffer();
}

// One block per box, with i as the offset into runs of three consecutive items and k as the
// printed box number. For box 2, i is 1 and the block reads items 562, 542, 559 and 556. The
// denominator and the tax are not consecutive and come from the two tables, here 554 and 613.
void SchrijfVerrekendeBronbelasting(int s, int p)
{
    // Denominator and income tax of the maximum, per box.
    constexpr int kNoemer[3] = {538, 554, 537};
    constexpr int kBelasting[3] = {599, 613, 621};
    for (int i = 0; i < 3; ++i) {
        const int k = i + 1;
        const auto item = [s, p](int n) { return Item(s, p, n); };
        // The amount left over decides: a box whose tax could be set off completely gets no block,
        // not even for the earlier year.
        if (item(561 + i) == 0) continue;
        SchrijfHoofdKop("Verrekening bronbelasting");
        // The earlier year appears when part of it remains: 800 to set off against 500 creditable
        // prints a remainder of 300. The remainder has no item of its own here, so it is
        // subtracted in 64 bits to rule out overflow.
        if (item(575 + i) != item(550 + i)) {
            SchrijfLabelBedrag(MetBox("Te verrekenen bronbelasting eerder jaar box ", k), kKolom3, item(575 + i));
            SchrijfLabelBedrag(MetBox("Verrekenbaar met belasting in box ", k), kKolom3, item(550 + i));
            SchrijfMinStreep(kKolom3);
            SchrijfLabelBedrag(MetBox("Onverrekende bronbelasting eerder jaar box ", k), kKolom3,
                               int64_t{item(575 + i)} - item(550 + i));
        }
        SchrijfLabelBedrag(MetBox("Te verrekenen bronbelasting box ", k), kKolom3, item(541 + i));
        SchrijfLabelBedrag(MetBox("Verrekenbaar met belasting in box ", k), kKolom3, item(558 + i));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedrag(MetBox("Onverrekende bronbelasting box ", k), kKolom3, item(561 + i));
        VoegLegeRegelToe();
        SchrijfLabelBedrag("A Inkomen met bronbelasting", kKolom3, item(555 + i));
        SchrijfLabelBedrag("B Noemer voor maximering", kKolom3, item(kNoemer[i]));
        SchrijfLabelBedrag("C Inkomstenbelasting", kKolom3, item(kBelasting[i]));
        // The letters refer to the three lines just above, so they must change together. With A
        // 10000, B 40000 and C 8000 the maximum is 2000.
        VoegRegelToe("Aftrek altijd maximaal A * C / B ");
        LeegRegelBuffer();
    }
}

// Item 541 + i serves two blocks: here it is taken off the tax withheld, and in
// SchrijfVerrekendeBronbelasting it is the amount still to be set off. A box is skipped when
// nothing is left that cannot be credited.
void SchrijfIngehoudenBronbelasting(int p)
{
    // Always the figures of the first section.
    for (int i = 0; i < 3; ++i) {
        const int k = i + 1;
        if (Item(0, p, 571 + i) == 0) continue;
        SchrijfHoofdKop("Ingehouden/verrekenbare bronbelasting");
        SchrijfLabelBedrag(MetBox("Ingehouden bronbelasting box ", k), kKolom3, Item(0, p, 568 + i));
        SchrijfLabelBedrag(MetBox("Verrekenbare bronbelasting box ", k), kKolom3, Item(0, p, 541 + i));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedrag(MetBox("Niet te verrekenen bronbelasting box ", k), kKolom3, Item(0, p, 571 + i));
        LeegRegelBuffer();
    }
}

// The shared end of the three compensation blocks; the choice of total rule or empty line comes
// from the caller of SchrijfCompensatieregelingen.
void TotaalOfLeeg(bool metTotaalstreep)
{
    if (metTotaalstreep)
        SchrijfTotaalStreep(kKolom3);
    else
        VoegLegeRegelToe();
    LeegRegelBuffer();
}

}  // namespace

// The label is passed in lower case because it is used twice: with a capital as the heading and
// unchanged within the sentence. With item a at 1200 and item b at 0 the remark is printed; with b
// at 50 there is a rebate and nothing appears.
void SchrijfNulKorting(int sectie, int persoon, int a, const QByteArray& label, int b)
{
    if (Item(sectie, persoon, a) <= 0 || Item(sectie, persoon, b) != 0) return;
    SchrijfHoofdKop(MetHoofdletter(QString::fromLatin1(label)));
    VoegRegelToe("Voldoet aan de situatie-voorwaarden voor " + label + ",");
    VoegRegelToe("maar de heffingskorting is nul i.v.m. het inkomen.");
    LeegRegelBuffer();
}

void SchrijfChecklistPersoon(int p)
{
    // The section follows the calculation variant of this person, so the two partners can be read
    // from different sections.
    const int s = Sectie(p);
    SchrijfHeffingskortingen(s, p);
    SchrijfNulKorting(s, p, 469, "combinatiekorting", 484);
    if (Leeftijd(p) > kLeeftijdOuderen) {
        const QString keuze = Keuze(p, kKeuzeAlleenstaandeOuderen);
        // This check and the next exclude each other: a missing answer matters when the marital
        // state is not 1, a "j" when it is 1. A different answer given in state 1 leads to no
        // remark.
        if (HuwelijkseStaat() != 1 && keuze.isEmpty()) {
            SchrijfHoofdKop("Alleenstaande ouderenkorting");
            Regels({"U heeft de vraag over alleenstaande ouderenkorting niet beantwoord.",
                    "Zie Aanslagen: Heffingskortingen."});
            LeegRegelBuffer();
        }
        if (HuwelijkseStaat() == 1 && keuze == QStringLiteral("j")) {
            SchrijfHoofdKop("Alleenstaande ouderenkorting");
            Regels({"U heeft de vraag over alleenstaande ouderenkorting met JA beantwoord,",
                    "controleer deze vraag (een voorwaarde is dat er recht bestaat op een AOW-",
                    "uitkering voor alleenstaanden of voor alleenstaande ouders).",
                    "Zie Aanslagen: Heffingskortingen"});
            LeegRegelBuffer();
        }
        SchrijfNulKorting(s, p, 472, "alleenstaande ouderenkorting", 489);
        // Still within the age test: the reminder is for persons of 64 and over for whom item 92
        // is nil.
        if (Item(s, p, 92) == 0) {
            SchrijfHoofdKop("Vroegere arbeid");
            Regels({"Controleer of u de inkomsten uit vroegere arbeid (bijv. AOW-uitkering,",
                    "en pensioenen wel op de juiste plaats heeft ingevuld. Er is hiervoor",
                    "een aparte rubriek."});
            LeegRegelBuffer();
        }
    }
    SchrijfResterendeVerliezen(s, p);
    VoegLegeRegelToe();
    SchrijfVerrekendeBronbelasting(s, p);
    SchrijfIngehoudenBronbelasting(p);
    LeegRegelBuffer();
    // With false the schemes are printed even when the refunds cancel out, and each block ends
    // with an empty line.
    SchrijfCompensatieregelingen(p, false);
    VoegLegeRegelToe();
}

// The three schemes are tested separately, so more than one block can be printed. Each sets the
// recalculated levy against the recalculated rebate in column 43 and carries the result to column
// 55, where the refund follows.
void SchrijfCompensatieregelingen(int p, bool metTotaalstreep)
{
    const int s = Sectie(p);
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // Refunds of 300 and 200 against -500 in item 784 cancel out and end the function. Three zeros
    // meet the test as well, so the assessment print then gets no block at all. The sum is made in
    // 64 bits to avoid overflow.
    if (metTotaalstreep && int64_t{item(784)} == -(int64_t{item(779)} + item(841))) return;
    if (CompensatieregelingBelgie(p)) {
        SchrijfHoofdKop("Algemene compensatieregeling België");
        SchrijfLabelBedrag("Belgische heffing", kKolom3, Invoer(p, 6433));
        SchrijfLabelBedragNietNul("Verschuldigde belasting/premie", kKolom3, item(777));
        SchrijfLabelBedrag("Herrekende inkomensheffing", kKolom2, item(781));
        SchrijfLabelBedrag("Herrekende heffingskorting", kKolom2, item(782));
        SchrijfMinStreep(kKolom2);
        SchrijfLabelBedrag("Herrekende belasting", kKolom3, item(783));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedrag("Teruggaaf wegens algemene compensatieregeling", kKolom3, item(779));
        TotaalOfLeeg(metTotaalstreep);
    }
    if (CompensatieregelingDuitsland(p)) {
        SchrijfHoofdKop("Compensatieregeling Duitsland");
        SchrijfLabelBedrag("Duitse lohnsteuer", kKolom3, Invoer(p, 6014));
        SchrijfLabelBedragNietNul("Verschuldigde belasting/premie", kKolom3, item(777));
        SchrijfLabelBedrag("Herrekende inkomensheffing", kKolom2, item(515));
        SchrijfLabelBedrag("Herrekende heffingskorting", kKolom2, item(516));
        SchrijfMinStreep(kKolom2);
        SchrijfLabelBedrag("Herrekende belasting", kKolom3, item(517));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedrag("Teruggaaf wegens compensatieregeling", kKolom3, item(841));
        TotaalOfLeeg(metTotaalstreep);
    }
    if (BijzondereCompensatieregeling(p)) {
        SchrijfHoofdKop("Bijzondere compensatieregeling");
        SchrijfLabelBedrag("Belgische heffing", kKolom3, Invoer(p, 6433));
        SchrijfLabelBedragNietNul("Verschuldigde belasting/premie", kKolom3, item(777));
        SchrijfLabelBedrag("Herrekende inkomensheffing", kKolom2, item(785));
        SchrijfLabelBedrag("Herrekende heffingskorting", kKolom2, item(786));
        SchrijfMinStreep(kKolom2);
        SchrijfLabelBedrag("Herrekende belasting", kKolom3, item(787));
        // The same figure that the Belgian block prints as its refund, shown here as a term above
        // the line.
        SchrijfLabelBedragNietNul("Algemene compensatieregeling", kKolom3, item(779));
        SchrijfMinStreep(kKolom3);
        SchrijfLabelBedrag("Teruggaaf wegens bijzondere compensatieregeling", kKolom3, item(784));
        TotaalOfLeeg(metTotaalstreep);
    }
}

// Ages 70 and 66 match, as do 40 and 60, while 70 and 60 do not. Exactly 64 belongs to neither
// group, so a person of that age gives false with any partner.
bool ZelfdeLeeftijdsgroep()
{
    const int32_t a = Leeftijd(pr::Aangever);
    const int32_t b = Leeftijd(pr::Partner);
    return (a > kLeeftijdGrens && b > kLeeftijdGrens) || (a < kLeeftijdGrens && b < kLeeftijdGrens);
}

// Reads section 1 throughout, whatever variant applies to the persons. Blocks 0 and 1 supply the
// two incomes, and rv::Samen the joint totals against which block 0 is compared.
void SchrijfPartnersituatie()
{
    constexpr int s = 1;
    const auto item = [](int blok, int n) { return Item(s, blok, n); };
    const int code = FiscalePartnerCode();
    SchrijfHoofdKop("Fiscale partnersituatie");
    switch (code) {
    case 0: VoegRegelToe("Geen fiscale partner."); break;
    case 1: VoegRegelToe("Niet gekozen om als fiscale jaarpartners te worden beschouwd."); break;
    case 2: VoegRegelToe("Gehuwden dus fiscale jaarpartners."); break;
    case 3: VoegRegelToe("Gekozen voor fiscaal jaarpartnerschap."); break;
    case 4:
    case 5:
    case 6: VoegRegelToe("Buitenlandse partners zonder BBP"); break;
    default: break;
    }
    LeegRegelBuffer();
    // The remaining text is about dividing items, which applies to codes 2 and 3.
    if (code != 2 && code != 3) return;
    Regels({"Fiscale jaarpartners hebben de mogelijkheid bepaalde posten te",
            "verdelen. Bij verschillen in inkomen kan dit voordelig zijn."});
    // Equality with the joint total means that the filer takes the whole amount. The test for zero
    // keeps out the case where both are nil.
    if (item(0, 424) != 0 && item(0, 424) == item(rv::Samen, 424))
        Regels({"Het totaalbedrag van de persoonsgebonden aftrek wordt door uzelf", "afgetrokken."});
    if (item(0, 139) != 0 && item(0, 139) == item(rv::Samen, 139))
        Regels({"Het totaalbedrag van de inkomsten uit eigen woning wordt door uzelf", "aangegeven. "});
    if (item(0, 193) != item(rv::Samen, 193))
        VoegRegelToe("U hebt een verdeling aangebracht bij de voordelen uit aanmerkelijk belang.");
    Regels({"Als u een verdeling aanbrengt tussen partners in box 1, box 2 of box 3",
            "moeten beide partners aangifte doen."});
    LeegRegelBuffer();
    const int32_t woning = item(rv::Samen, 410);
    const int32_t aftrek = item(rv::Samen, 411);
    if (woning == 0 && aftrek == 0) return;
    // The home item is split by sign: a positive amount is income to allocate (c), a negative one
    // enlarges the deductions (h). Home 3000 with deductions 5000 gives c 3000 and h 2000; home
    // -4000 with deductions 1000 gives c 0 and h 5000.
    const int32_t c = std::max<int32_t>(0, woning);
    const int32_t h = std::max<int64_t>(0, int64_t{aftrek} - woning);
    int32_t deelC = 0;
    int32_t deelH = 0;
    // deelC and deelH receive the results, which are printed below as the partner's percentages of
    // c and h.
    VerdeelOverPartners(item(0, 109), item(1, 109), c, deelC, deelH, h);
    if (!ZelfdeLeeftijdsgroep()) return;
    VoegLegeRegelToe();
    VoegRegelToe("Programmasuggestie voor de verdeling van de posten in box 1:");
    if (c > 0) {
        VoegRegelToe("Toerekening aan partner van " + QByteArray::number(deelC) + "% van de inkomsten ");
        VoegRegelToe("uit eigen woning.");
    }
    if (h > 0) {
        VoegRegelToe("Toerekening aan partner van " + QByteArray::number(deelH) + "% van de aftrekposten");
        VoegRegelToe("van box 1.");
        // A negative home amount is already included in h, so the percentage for the deductions
        // covers it too.
        if (woning < 0) VoegRegelToe("Dit geldt ook voor de aftrek eigen woning.");
    }
    Regels({"Deze suggestie verdeelt zodanig dat beide inkomens zoveel mogelijk",
            "gebruik maken van de lagere schijven van het schijventarief.",
            "Het onderdeel Aanslag/Verdeling bevat een rekentool voor verdeling."});
}

void SchrijfVerhuurderheffing(int p)
{
    if (cTotS(p, 1441) == 0) return;
    // Runs before Invoer 6008 to 6011 are read for the lines below; keep that order.
    BerekenOverschotTienmaalGemiddelde(p);
    SchrijfKaartenVanCode(p, KaartLettersPersoon(p), QStringLiteral("1441.00"));
    LeegRegelBuffer();
    VoegRegelToe("Aantal woningen  " + IntNaarTekstPunten(cTotS(p, 1442), 5).toLatin1());
    SchrijfLabelBedrag("Gemiddelde WOZ-waarde", kKolom3, Invoer(p, 6008));
    SchrijfLabelBedrag("10 x gemiddelde WOZ-waarde", kKolom4, Invoer(p, 6009));
    SchrijfMinStreep(kKolom4);
    SchrijfLabelBedrag("Verschil", kKolom4, Invoer(p, 6010));
    SchrijfLabelBedrag("Verschuldigde verhuurdersheffing ", kKolom3, Invoer(p, 6011));
    LeegRegelBuffer();
}

void SchrijfAandachtspunten()
{
    SchrijfHoofdKop("Algemene checklist");
    VoegRegelToe("Zie ook altijd de waarschuwingenlijst in het programma (F7)");
    VoegLegeRegelToe();
    SchrijfPersoonKop(pr::Aangever, "Naam aangever       _");
    VoegLegeRegelToe();
    LeegRegelBuffer();
    SchrijfChecklistPersoon(pr::Aangever);
    // Without a fiscal partner the second checklist is left out, but SchrijfPartnersituatie still
    // runs and reports the situation.
    if (RekenToestand().FiscalePartnerStatus != 0) {
        VoegLegeRegelToe();
        SchrijfHoofdKop("Checklist " + MetHoofdletter(PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort)));
        SchrijfPersoonKop(pr::Partner, "Naam                _");
        SchrijfChecklistPersoon(pr::Partner);
    }
    SchrijfPartnersituatie();
    SchrijfVerhuurderheffing(pr::Aangever);
    SchrijfToeslagen();
    LeegRegelBuffer();
}

void DrukAandachtspunten(int persoon)
{
    // The callback takes no arguments, so the part and the person have to be set before DrukAf
    // starts it.
    ZetAfdrukOnderdeel(onderdeel::Aandachtspunten, persoon);
    DrukAf(&SchrijfAandachtspunten);
}

void RegistreerCompensatieSectie()
{
    // The section number is dropped because SchrijfCompensatieregelingen looks up the section of
    // the person itself.
    RegistreerAanslagSectie(TAanslagSectie::Compensatieregelingen,
                            [](int /*sectie*/, int persoon) { SchrijfCompensatieregelingen(persoon, true); });
}
