/*
 * Adds warnings to the check passed in, covering loss set-off, box 2, box 3, foreign tax and the
 * allowances. The static rules read calculated items, input fields, answers and totals, and the
 * card rules walk the card store through one shared visitor. A rule usually runs for the declarant
 * and then for the partner, if there is one. The scan of country columns also writes: it stores
 * upper-cased countries on the cards and leaves a remark in the check that the country messages
 * after it append. The allowance rules in turn leave their section and block in the check.
 */
#include "filing/box23controle.h"

#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/controlewaarden.h"
#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/landen.h"
#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/buitenlandcontrole.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <array>

namespace {

// Section number as it appears in Berekeningsvariant and as the first argument of Item. Rules that
// read joint figures first test that the declarant is in this section.
constexpr int kFiscalePartnerSectie = 1;
// Block number that takes the place of the person index (0 or 1) in Item, so Item(1, 2, 243) reads
// the joint figure for item 243.
constexpr int kGezamenlijk = 2;
// Person answers.
constexpr int kVerplichteAanslagAf = 12020;
constexpr int kZorgtoeslagAfdruk = 12048;
constexpr int kPartieelBuitenlands = 12059;
constexpr int kRechtsherstelAf = 12094;  // the declarant's answer decides for both
constexpr int kAflopendAB = 12117;
// Return answers.
constexpr int kZorgtoeslagTijdig = 11004;
constexpr int kToeslagpartners = 11008;
constexpr int kToeslagenBerekend = 11019;

const QString kPadInkomen = QStringLiteral("\\Aanslagen\\Inkomen");
const QString kPadZorgtoeslag = QStringLiteral("\\Aanslagen\\Zorgtoeslag");
const QString kPadHuurtoeslag = QStringLiteral("\\Aanslagen\\Huurtoeslag");
const QString kPadKinderopvang = QStringLiteral("\\Aanslagen\\Kinderopvangtoeslag");
const QString kPadAanslagen = QStringLiteral("\\Aanslagen\\Aanslagen");
const QString kBronbelastingStalling =
    QStringLiteral("Aftrekbare bronbelasting vereist ook inkomen. Vul stalling in bij 4150.00.");
const QString kGeenAftrekEldersBelast = QStringLiteral("Wel buitenlands inkomen ingevuld, maar nog geen aftrek elders belast");
const QString kVerdelingToeslagen =
    QStringLiteral("Verdeling rendementsgrondslag kan van belang zijn voor toeslagen e.d. Overweeg ook niet kiezen voor "
                   "jaarpartnerschap");

// The section comes from the person's own entry in Berekeningsvariant, so the declarant and the
// partner can be read from different sections with one call.
int32_t EigenItem(int p, int item) { return Item(RekenToestand().Berekeningsvariant[p], p, item); }
bool Ja(const QString& a) { return a == QLatin1String("j"); }
// The declarant is calculated in the fiscal-partner section.
bool AangeverInPartnerSectie() { return RekenToestand().Berekeningsvariant[0] == kFiscalePartnerSectie; }

// The persons the rules run for: the declarant, and the partner when present.
int LaatstePersoon(const TAangifteControle& c) { return c.MetPartner() ? 1 : 0; }

// The program code goes directly before the formatted number, without a space added here. A
// message text must therefore supply its own separation before the amount.
QString Bedrag(int32_t bedrag, int breedte) { return ProgrammaCode() + IntNaarTekstPunten(bedrag, breedte); }

// Where a box keeps the country of a line: the column headed "Land" of the
// box table, or the description itself.
enum class TLandVeld { Omschrijving, Tekst, Extra1 };

// The choice of field comes from kLandKolommen, so a caller never needs to know which box keeps
// its country where.
QString LeesLand(const TKaart& k, TLandVeld veld)
{
    switch (veld) {
    case TLandVeld::Omschrijving: return k.Omschrijving();
    case TLandVeld::Tekst: return k.Omschrijving2();
    case TLandVeld::Extra1: return k.Extraveld1();  // the first date column
    }
    // Reached only with a value outside the enumerators. Leaving out a default lets compilers that
    // check switches on enums report an enumerator added later without a case.
    return QString();
}

// Must stay the mirror image of LeesLand. If a case wrote to another field than the one read, the
// upper-cased country would overwrite a different text on the card.
void SchrijfLand(TKaart& k, TLandVeld veld, const QString& land)
{
    switch (veld) {
    case TLandVeld::Omschrijving: k.ZetOmschrijving(land); break;
    case TLandVeld::Tekst: k.ZetOmschrijving2(land); break;
    case TLandVeld::Extra1: k.ZetExtraveld1(land); break;
    }
}

// One box with a country column. The fields nld and leeg go unchanged to LandCodeGeldig as its
// second and third argument, so they decide per box how strict the test is.
struct TLandKolom {
    const char* code;
    TLandVeld veld;
    bool nld;
    bool leeg;
};
// Keep the size equal to the number of rows: with fewer rows the remaining entries get a null
// code. Boxes 4530.00 and 4110.05 are not listed because Landcodes tests them separately through
// ControleerTekstLand, with messages of their own.
constexpr std::array<TLandKolom, 15> kLandKolommen = {{
    {"4110.00", TLandVeld::Tekst, false, false},
    {"4110.10", TLandVeld::Tekst, false, false},
    {"4110.20", TLandVeld::Tekst, false, false},
    {"4110.30", TLandVeld::Tekst, false, false},
    {"4120.00", TLandVeld::Tekst, false, false},
    {"4130.00", TLandVeld::Tekst, false, false},
    {"4131.00", TLandVeld::Tekst, false, false},
    {"3010.10", TLandVeld::Tekst, false, false},
    {"3050.00", TLandVeld::Tekst, false, false},
    {"0992.00", TLandVeld::Tekst, false, false},
    {"3805.00", TLandVeld::Extra1, true, false},
    {"3024.00", TLandVeld::Tekst, true, true},
    {"4530.10", TLandVeld::Tekst, true, true},
    {"3120.00", TLandVeld::Extra1, false, false},
    {"0996.00", TLandVeld::Omschrijving, false, false},
}};

// Compares the full code, so 4110.05 does not match the row 4110.00. The result points into the
// constant table and stays valid; nullptr tells the card scan to leave the card alone.
const TLandKolom* ZoekLandKolom(const QString& code)
{
    for (const TLandKolom& k : kLandKolommen)
        if (code == QLatin1String(k.code)) return &k;
    return nullptr;
}

// The person a card belongs to: A, B and C are the declarant's letters.
int KaartPersoon(const TKaart& k, const QString& eigenLetters = QStringLiteral("ABC"))
{
    // The test for an empty letter is needed because Qt finds an empty string in every string.
    // Without it a card with no letter would count as the declarant's; now it goes to index 1.
    // With the default letters "b" becomes B and gives 0, while "E" gives 1.
    const QString letter = k.Letter().toUpper();
    return !letter.isEmpty() && eigenLetters.contains(letter) ? 0 : 1;
}

// Visits every used card; `bezoek` gets the slot's card.
template <typename F>
void VoorElkeKaart(F bezoek)
{
    // A store that has not been created yields no visits, so the card rules then find nothing and
    // add no warning.
    TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return;
    // Slots count from 1. VolgendeVrij is an exclusive bound and Capaciteit an inclusive one: with
    // 4 and 10 the slots 1 to 3 are visited, with 11 and 10 the slots 1 to 10. The visits go in
    // rising slot order, which is what makes "the last card" in the rules mean the highest slot.
    for (int slot = 1; slot < bak.VolgendeVrij() && slot <= bak.Capaciteit(); ++slot)
        if (bak.Status(slot) == 1) bezoek(bak.Kaart(slot));
}

// The last card of the codes whose second text is not an accepted country.
void ControleerTekstLand(const QStringList& codes, bool landentabel, TFouteKaart fout[2])
{
    // Each failing card overwrites the entry of its person, so one warning per person remains
    // however many cards fail. Unlike the scan over kLandKolommen, this one takes the cards as
    // const and tests the text as it stands, without upper-casing or shortening it.
    VoorElkeKaart([&](const TKaart& k) {
        if (!codes.contains(k.Code())) return;
        QString land = k.Omschrijving2();
        if (LandCodeGeldig(land, false, false, landentabel)) return;
        fout[KaartPersoon(k)] = {k.Code(), land};
    });
}

// The persons are written out instead of looped because the partner's texts and the page for the
// same-year conflict differ from the declarant's.
void VerliesVerrekening(TAangifteControle& c)
{
    if (VerliesEnInkomenZelfdeJaar(0))
        c.VoegWaarschuwingToe(8, c.Prefix(0) + QStringLiteral("Verlies (bij Aangifte Verliezen) en inkomen (bij Aanslagen/Carry back)?"),
                              QStringLiteral("\\Aanslagen\\Verliesverrekening"), QString(), 0);
    const QString verrekend = QStringLiteral("In de aangifte is een verlies verrekend van ");
    const QString padBelastbaar = QStringLiteral("Aanslagen\\Belastbaar");
    // Any positive amount in item 428 is reported, as information with the amount in the text.
    // Zero means nothing was set off and gives no message.
    if (EigenItem(0, 428) > 0)
        c.VoegWaarschuwingToe(7, verrekend + Bedrag(EigenItem(0, 428), 12), padBelastbaar, QString(), 0);
    // The declarant's two rules are already done at this point; everything below reads the
    // partner's figures and needs a partner in the return.
    if (!c.MetPartner()) return;
    if (VerliesEnInkomenZelfdeJaar(1))
        c.VoegWaarschuwingToe(8, c.Prefix(1) + QStringLiteral("Verlies en inkomen in zelfde jaar?"), QStringLiteral("3850.00"),
                              QString(), 1);
    if (EigenItem(1, 428) > 0)
        c.VoegWaarschuwingToe(7, c.Prefix(1) + verrekend + Bedrag(EigenItem(1, 428), 12), padBelastbaar, QString(), 1);
}

// Reports three country tests in turn: the boxes of kLandKolommen, then 4530.00, then 4110.05. The
// first must come first because it fills c.XXXOpmerking, which the messages of all three append.
void Landcodes(TAangifteControle& c)
{
    // The scan looks at all used cards and can fill entry 1 even when the return has no partner.
    // The loop up to LaatstePersoon then leaves that entry unreported.
    TFouteKaart fout[2];
    ControleerLandcodesKaarten(c, fout);
    // The remark also decides the first argument of the warning. A failing "XXX" gives a remark
    // and so 8, while another failing code leaves it empty and gives KBeide().
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (fout[p].Gevonden())
            c.VoegWaarschuwingToe(c.XXXOpmerking.isEmpty() ? c.KBeide() : 8,
                                  c.Prefix(p) + QStringLiteral("Landcode (") + fout[p].Land + QStringLiteral(") bij ") +
                                      fout[p].Code + QStringLiteral(" niet OK") + c.XXXOpmerking,
                                  fout[p].Code, QString(), p);

    // The argument false becomes the last argument of LandCodeGeldig. AfwijkendeTarieven passes
    // the same value for its rates, and both messages ask for a treaty country. The neighbouring
    // box 4530.10 is in kLandKolommen and is tested with true.
    TFouteKaart verdrag[2];
    ControleerTekstLand({QStringLiteral("4530.00")}, false, verdrag);
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (verdrag[p].Gevonden())
            c.VoegWaarschuwingToe(c.KBeide(),
                                  c.Prefix(p) + QStringLiteral("Landcode (moet verdragsland zijn) bij ") + verdrag[p].Code +
                                      QStringLiteral(" niet bij elke ingevulde regel goed ingevuld") + c.XXXOpmerking,
                                  verdrag[p].Code, QString(), p);

    // Here the last argument is true, as in the general scan. The box is kept out of kLandKolommen
    // so that its message can speak of the country that levied the source tax.
    TFouteKaart bron[2];
    ControleerTekstLand({QStringLiteral("4110.05")}, true, bron);
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (bron[p].Gevonden())
            c.VoegWaarschuwingToe(c.KBeide(),
                                  c.Prefix(p) +
                                      (p == 0 ? QStringLiteral("Landcode van land met bronbelast bij ")
                                              : QStringLiteral("Landcode van land met bronbelasting bij ")) +
                                      bron[p].Code + QStringLiteral(" niet bij elke ingevulde regel goed ingevuld") +
                                      c.XXXOpmerking,
                                  bron[p].Code, QString(), p);
}

// Items 531 and 555: the deductions for foreign income (exemption and
// credit); item 44 the foreign income itself.
bool BuitenlandsInkomenZonderAftrek(int p) { return EigenItem(p, 44) > 0 && ib::ChkAdd(EigenItem(p, 531), EigenItem(p, 555)) == 0; }

// Only the 4110.05 rule covers both persons here. The partner's share of the other rules is in
// PartnerBronbelasting, which runs after Rechtsherstel, so moving those tests here would change
// the order of the warnings.
void Bronbelasting(TAangifteControle& c)
{
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (cTotS(p, 1098) > 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Aftrekbare bronbelasting vereist ook inkomen. "),
                                  QStringLiteral("4110.05"), QString(), p);
    if (cTotS(0, 1131) > 0)
        c.VoegWaarschuwingToe(8, c.Prefix(0) + kBronbelastingStalling, QStringLiteral("4110.20"), QString(), 0);
    // The share is read only after a division has been chosen.
    if (Box3VerdelingGekozen()) {
        const long double aandeel = Box3VerdelingAandeel();
        // Both bounds are exclusive. A share of 0.99 or 0.01 gives the advice, while 0.50 does
        // not. The advice concerns the division as a whole and is therefore given once, on the
        // declarant.
        if (aandeel > 0.98L || aandeel < 0.02L)
            c.VoegWaarschuwingToe(2,
                                  c.Prefix(0) + QStringLiteral("Bij geringe verdeling van box 3 kan het zinvol zijn om de "
                                                               "bronbelasting niet mee te verdelen"),
                                  QStringLiteral("4100.00"), QString(), 0);
    }
    if (cTotS(0, 1132) > 0)
        c.VoegWaarschuwingToe(8, c.Prefix(0) + kBronbelastingStalling, QStringLiteral("4130.00"), QString(), 0);
    // The two deductions are tested as a sum. Foreign income of 5000 with items 531 and 555 both 0
    // gives the warning; a credit of 300 in item 555 is enough to suppress it.
    if (BuitenlandsInkomenZonderAftrek(0))
        c.VoegWaarschuwingToe(8, c.Prefix(0) + kGeenAftrekEldersBelast, QStringLiteral("4100.00"), QString(), 0);
}

// Collects the advice on dividing box 3 between partners. The warnings all go to person 0 because
// they concern a choice made for the return and not for one person.
void VerdelingGrondslag(TAangifteControle& c)
{
    // Decides which advice fits in the first block below, and is also a condition of the last test
    // on item 279.
    const bool deelsPartner = RekenToestand().FiscalePartnerStatus == 1;
    // With status 1 the advice is about allowances. Otherwise the other text appears, and only
    // while input 6329 is still 0, so filling in that input makes it disappear.
    if (VerdelingGrondslagVanBelang()) {
        if (deelsPartner)
            c.VoegWaarschuwingToe(8, kVerdelingToeslagen, kPadInkomen, QString(), 0);
        else if (Invoer(0, 6329) == 0)
            c.VoegWaarschuwingToe(7,
                                  QStringLiteral("Belastingdienst vraagt (ondanks ontbreken van belastbaar bezit) om verdeling "
                                                 "van rendementsgrondslag"),
                                  kPadInkomen, QString(), 0);
    }
    // Item 243: the green-investment exemption; item 279: the yield base.
    if (AangeverInPartnerSectie() && Item(kFiscalePartnerSectie, kGezamenlijk, 243) > 0) {
        // Both tests in this block need a green exemption above zero in the joint block, and they
        // are independent: neither, one or both warnings can follow.
        if (VerdelingGrondslagVanBelang())
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Verdeling rendementsgrondslag kan (ook) van belang zijn voor heffingskorting "
                                                 "groen beleggen"),
                                  kPadInkomen, QString(), 0);
        if (VrijstellingGroenVanBelang())
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Zelf verdelen vrijstelling groene beleggingen kan van belang zijn voor "
                                                 "heffingskorting groen beleggen"),
                                  kPadInkomen, QString(), 0);
    }
    // This ground for the advice on allowances does not ask VerdelingGrondslagVanBelang. It needs
    // status 1, the declarant in the partner section and a joint yield base above zero.
    if (deelsPartner && AangeverInPartnerSectie() && Item(kFiscalePartnerSectie, kGezamenlijk, 279) > 0)
        c.VoegWaarschuwingToe(8, kVerdelingToeslagen, kPadInkomen, QString(), 0);
    if (PartnerregelsToeslagen())
        c.VoegWaarschuwingToe(8, QStringLiteral("Regels voor partnerschap in IB wijken vanaf 2021 af voor toeslagen"),
                              kPadZorgtoeslag, QString(), 0);
}

// Reports per person what the recalculation lowers, followed by a single remark on debts for the
// return. A person whose item 926 is zero or negative is skipped entirely.
void Rechtsherstel(TAangifteControle& c)
{
    for (int p = 0; p <= LaatstePersoon(c); ++p) {
        // Item 926: the lowering of the box-3 yield by the redress recalculation.
        if (EigenItem(p, 926) <= 0) continue;
        c.VoegWaarschuwingToe(2,
                              c.Prefix(p) +
                                  QStringLiteral("Herberekening volgens Besluit rechtsherstel box 3 levert verlaging voordeel "
                                                 "sparen en beleggen op van ") +
                                  Bedrag(EigenItem(p, 926), 12),
                              kPadInkomen, QString(), p);
        // Reached only for a person with a positive lowering, so switching the recalculation off
        // goes unmentioned when it would have changed nothing. The first argument is then c.K(p)
        // instead of the fixed 2 of the amount above.
        if (Ja(PersoonAntwoord(0, kRechtsherstelAf)))
            c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Herberekening volgens Besluit rechtsherstel box 3 is (nu) afgezet!!"),
                                  kPadInkomen, QString(), p);
    }
    // Stands outside the loop because it is a remark on the method and not on one person's amount.
    // It is the one warning here that also passes a help topic.
    if (SchuldenRechtsherstel())
        c.VoegWaarschuwingToe(7,
                              QStringLiteral("Bij aanwezigheid van schulden is de herberekening volgens het Besluit "
                                             "Rechtsherstel o.i. twijfelachtig"),
                              kPadInkomen, QStringLiteral("Rendement-op-schulden"), 0);
}

// The partner's counterpart of the second half of Bronbelasting. Total 1098 is left out because
// that function already tests it for both persons, and the advice on a small share is given to the
// declarant alone.
void PartnerBronbelasting(TAangifteControle& c)
{
    if (!c.MetPartner()) return;
    if (cTotS(1, 1131) > 0) c.VoegWaarschuwingToe(8, c.Prefix(1) + kBronbelastingStalling, QStringLiteral("4110.20"), QString(), 1);
    if (cTotS(1, 1132) > 0) c.VoegWaarschuwingToe(8, c.Prefix(1) + kBronbelastingStalling, QStringLiteral("4130.00"), QString(), 1);
    if (BuitenlandsInkomenZonderAftrek(1))
        c.VoegWaarschuwingToe(8, c.Prefix(1) + kGeenAftrekEldersBelast, QStringLiteral("4100.00"), QString(), 1);
}

// Gives at most one warning per person, naming the box of the last card without a description. The
// text says "not on every line" because more cards may be affected.
void Omschrijvingen(TAangifteControle& c)
{
    const QStringList codes = {QStringLiteral("3010.10"), QStringLiteral("3130.00"), QStringLiteral("3150.00"),
                               QStringLiteral("4130.00"), QStringLiteral("4131.00")};
    // Only the code is stored, with an empty country. That is enough, since Gevonden looks at the
    // code alone.
    TFouteKaart fout[2];
    VoorElkeKaart([&](const TKaart& k) {
        if (codes.contains(k.Code()) && k.Omschrijving().isEmpty()) fout[KaartPersoon(k)] = {k.Code(), QString()};
    });
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (fout[p].Gevonden())
            c.VoegWaarschuwingToe(c.KBeide(),
                                  c.Prefix(p) + QStringLiteral("Omschrijving bij ") + fout[p].Code +
                                      QStringLiteral(" niet bij elke regel ingevuld"),
                                  fout[p].Code, QString(), p);
}

// Each rule has its own loop, so the warnings come out per rule, declarant before partner. Merging
// the loops would group them per person and change the order of the list.
void PerPersoonBox3(TAangifteControle& c)
{
    const int laatste = LaatstePersoon(c);
    for (int p = 0; p <= laatste; ++p)
        if (cTotS(p, 1439) > 0)
            c.VoegWaarschuwingToe(c.KBeide(), c.Prefix(p) + QStringLiteral("Vul een bankrekeningnummer in bij groene aandelen"),
                                  QStringLiteral("3022.00"), QString(), p);
    for (int p = 0; p <= laatste; ++p)
        if (cTotS(p, 1440) > 0)
            c.VoegWaarschuwingToe(8,
                                  c.Prefix(p) + QStringLiteral("Vul buitenlandse bronbelasting op aandelen in bij Aftrek elders "
                                                               "belast, niet bij Nederlands dividend"),
                                  QStringLiteral("3024.00"), QString(), p);
    for (int p = 0; p <= laatste; ++p)
        if (Ja(PersoonAntwoord(p, kPartieelBuitenlands)))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + QStringLiteral("Partiële buitenlandse belastingplicht gemarkeerd."),
                                  QStringLiteral("3800.00"), QString(), p);
    // The string is created anew for each person, so the names that NegatieveBox3Totalen fills in
    // for the declarant cannot end up in the partner's message.
    for (int p = 0; p <= laatste; ++p) {
        QString namen;
        if (NegatieveBox3Totalen(p, namen))
            c.VoegWaarschuwingToe(c.K(p),
                                  c.Prefix(p) + QStringLiteral("Negatieve totalen bij box 3 (") + namen +
                                      QStringLiteral(") niet toegestaan "),
                                  QStringLiteral("3000.00"), QString(), p);
    }
    for (int p = 0; p <= laatste; ++p)
        if (ABZonderLoon(p))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + QStringLiteral("Inkomsten uit aanmerkelijk belang, maar geen looninkomsten ingevuld"),
                                  QStringLiteral("0110.00"), QString(), p);
}

// Unlike PerPersoonBox3 this is one loop, so all findings on substantial interest for the
// declarant come before those for the partner.
void AanmerkelijkBelang(TAangifteControle& c)
{
    const QString pad = QStringLiteral("2040.00");
    for (int p = 0; p <= LaatstePersoon(c); ++p) {
        const QString pre = c.Prefix(p);
        // Inputs 6402: income from substantial interest last year; 6744: the
        // loss of substantial interest carried over.
        const int32_t vorigJaar = Invoer(p, 6402), verlies = Invoer(p, 6744);
        // Two answers count below: "j" and "w". With any other answer, or none, only the clash
        // between last year's income and a carried-over loss can be reported.
        const QString aflopend = PersoonAntwoord(p, kAflopendAB);
        if (vorigJaar > 0 && verlies > 0)
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Verlies AB en inkomen AB vorig jaar niet logisch"), pad, QString(), p);
        // Applies to "j" alone, and any amount other than zero counts, also a negative one. With
        // answer "j", income of 1000 last year and a carried-over loss of 500, the person gets the
        // clash warning, this one and the advice to file a request.
        if (Ja(aflopend) && vorigJaar != 0)
            c.VoegWaarschuwingToe(7, pre + QStringLiteral("Aflopend aanmerkelijk belang en vorig jaar inkomsten uit AB gaat niet samen"),
                                  pad, QString(), p);
        // Leaves the loop body for this person only; the partner is still tested after the
        // declarant.
        if (!Ja(aflopend) && aflopend != QLatin1String("w")) continue;
        if (verlies > 0)
            c.VoegWaarschuwingToe(7,
                                  pre + QStringLiteral("Doe zelf het verzoek om aflopend aanmerkelijk belang met belasting in box "
                                                       "1 te verrekenen"),
                                  pad, QString(), p);
        // For the partner the income test follows only a carried-over loss.
        if ((p == 0 || verlies > 0) && Item(0, p, 193) != 0)
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Aflopend verlies en inkomen AB dit jaar niet logisch"), pad, QString(), p);
    }
}

}  // namespace

// Does two jobs in one pass: normalising the stored countries and collecting failures. Calling it
// therefore changes the return document, even when nothing is wrong. The array entries are written
// only on a failure, so the caller must pass them in empty.
void ControleerLandcodesKaarten(TAangifteControle& c, TFouteKaart fout[2])
{
    // The card is taken by non-const reference, unlike in the other scans, because the country is
    // written back to it.
    VoorElkeKaart([&](TKaart& k) {
        const QString code = k.Code();
        const TLandKolom* kolom = ZoekLandKolom(code);
        if (!kolom) return;
        // The country is stored back upper-cased, whatever the outcome.
        const QString land = LeesLand(k, kolom->veld).toUpper();
        // Must use the same column as the read above. The whole text is stored, not just the part
        // that is tested below.
        SchrijfLand(k, kolom->veld, land);
        // Only the first six characters are tested, while the message shows the full text. An
        // entry "belgie zuid" is stored as "BELGIE ZUID", tested as "BELGIE" and, if it fails,
        // reported as "BELGIE ZUID".
        QString getest = land.left(6);
        if (LandCodeGeldig(getest, kolom->nld, kolom->leeg, true)) return;
        // Every failing card sets the remark again, so the one that remains belongs to the last
        // failing card of either person. A failing code other than XXX makes it empty.
        c.XXXOpmerking = XXXOpmerking(getest);
        // In this box only letter A is the declarant's. A card with letter B gives index 1 here,
        // while in the other boxes it gives 0.
        const bool alleenA = code == QLatin1String("0996.00");
        fout[KaartPersoon(k, alleenA ? QStringLiteral("A") : QStringLiteral("ABC"))] = {code, land};
    });
}

// The order of the calls is the order in which the warnings are added. The steps pass nothing to
// each other; the remark set in Landcodes is used within that step only.
void ControleerVerliesEnBox2en3(TAangifteControle& c)
{
    VerliesVerrekening(c);
    Landcodes(c);
    Bronbelasting(c);
    VerdelingGrondslag(c);
    Rechtsherstel(c);
    PartnerBronbelasting(c);
    Omschrijvingen(c);
    PerPersoonBox3(c);
    AanmerkelijkBelang(c);
}

void ControleerVerplichteAanslag(TAangifteControle& c, int p)
{
    // Only an explicit "j" counts as switched off. An unanswered question leads to no message.
    if (!Ja(PersoonAntwoord(p, kVerplichteAanslagAf))) return;
    c.VoegWaarschuwingToe(7,
                          c.Prefix(p) + QStringLiteral("Vaststellen (verplichte) aanslag afgezet (art. 9.4.3)") +
                              (p == 1 ? QStringLiteral(" ") : QString()),
                          kPadAanslagen, QString(), p);
}

// The first rule looks at totals per person, the second at items that are either joint or personal
// depending on the declarant's section.
void ControleerAfgezonderdVermogen(TAangifteControle& c)
{
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (cTotS(p, 1118) > 0)
            c.VoegWaarschuwingToe(9, c.Prefix(p) + QStringLiteral("APV geen bedragen invullen bij APV onderneming/winstbelasting"),
                                  QStringLiteral("3805.00"), QString(), p);
    const QString tekst =
        QStringLiteral("Bij afgezonderd particulier vermogen voordeel uit AB ingevuld, maar geen regulier voordeel in aangifte");
    const QString pad = QStringLiteral("2000.00");
    // Item 179: the substantial-interest benefit from separated private
    // capital; item 187: the regular substantial-interest benefit.
    if (AangeverInPartnerSectie()) {
        // A joint benefit of 800 in item 179 with item 187 at 0 gives the warning; a regular
        // benefit of 50 would suppress it. The text goes without a person prefix because the
        // figures belong to both.
        if (Item(kFiscalePartnerSectie, kGezamenlijk, 179) > 0 && Item(kFiscalePartnerSectie, kGezamenlijk, 187) == 0)
            c.VoegWaarschuwingToe(8, tekst, pad, QString(), 0);
        // Ends the rule here so that the personal blocks are not tested on top of the joint one.
        return;
    }
    for (int p = 0; p <= LaatstePersoon(c); ++p)
        if (EigenItem(p, 179) > 0 && EigenItem(p, 187) == 0) c.VoegWaarschuwingToe(8, c.Prefix(p) + tekst, pad, QString(), p);
}

// Runs one rule after the other over both persons, which keeps warnings on the same subject
// together in the list.
void ControleerDividendEnCompensatie(TAangifteControle& c)
{
    const int laatste = LaatstePersoon(c);
    const QString klopt = QStringLiteral("Klopt hoogte dividendbelasting icm opgegeven dividend ");
    // The word "Groenbeleg" selects what is compared, and the text filled in by the call lands in
    // the middle of the message, between the question and the kind of investment. It starts empty
    // for each person.
    for (int p = 0; p <= laatste; ++p) {
        QString tekst;
        if (ControleerVijftienProcent(p, QStringLiteral("Groenbeleg"), tekst))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + klopt + tekst + QStringLiteral(" groene beleggingen?"),
                                  QStringLiteral("3022.00"), QString(), p);
    }
    // The same comparison with another search word and another box. Separate from the loop above
    // so that the remarks on green investments come first for both persons.
    for (int p = 0; p <= laatste; ++p) {
        QString tekst;
        if (ControleerVijftienProcent(p, QStringLiteral("Effect"), tekst))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + klopt + tekst + QStringLiteral(" effecten?"), QStringLiteral("3024.00"),
                                  QString(), p);
    }
    for (int p = 0; p <= laatste; ++p)
        if (CompensatieBelgieZonderInkomen(p))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + QStringLiteral("Compensatieregeling maar geen Belgisch inkomen gemarkeerd"),
                                  QStringLiteral("4170.00"), QString(), p);
    for (int p = 0; p <= laatste; ++p)
        if (CompensatieDuitslandZonderInkomen(p))
            c.VoegWaarschuwingToe(7, c.Prefix(p) + QStringLiteral("Compensatieregeling Duitsland maar geen Duits inkomen gemarkeerd"),
                                  QStringLiteral("4180.00"), QString(), p);
    // The claim does not fit the form at all here, so the first argument is c.K(p) and not the 7
    // used for the questions around it.
    for (int p = 0; p <= laatste; ++p)
        if (CompensatieDuitslandNietBijC(p))
            c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Compensatieregeling Duitsland niet bij C-biljet"),
                                  QStringLiteral("4180.00"), QString(), p);
    for (int p = 0; p <= laatste; ++p)
        if (CompensatieBelgieEnDuitsland(p))
            c.VoegWaarschuwingToe(7,
                                  c.Prefix(p) +
                                      QStringLiteral("Zowel compensatieregeling België als Duitsland. Controleer afdruk aanslag "
                                                     "of claim zinvol is") +
                                      (p == 1 ? QStringLiteral(".") : QString()),
                                  QStringLiteral("4180.00"), QString(), p);
}

// Handles the allowances on the declarant's side only: the warnings all carry person 0, and the
// partner's figures serve at most as a condition.
void ControleerToeslagen(TAangifteControle& c)
{
    // The rent allowance decides by itself whether there is a message; an empty text means none.
    // This does not depend on whether the allowances were calculated.
    const QString huurMelding = HuurtoeslagMelding();
    if (!huurMelding.isEmpty()) c.VoegWaarschuwingToe(2, huurMelding, kPadHuurtoeslag, QString(), 0);
    const TRekenToestand& t = RekenToestand();
    // Section and block are kept in the check and not in locals, so they remain available after
    // this rule. They are set whatever the tests below decide.
    c.ToeslagSectie = t.Berekeningsvariant[0];
    // In the partner section the allowance figures are read from the joint block 2. In another
    // section block 0 is the declarant's own, so section 3 would lead to Item(3, 0, 704).
    c.ToeslagBlok = c.ToeslagSectie == kFiscalePartnerSectie ? kGezamenlijk : 0;
    const bool berekend = Ja(AlgemeenAntwoord(kToeslagenBerekend));
    const bool buitenlands = t.IsCBiljet[0] || t.IsMBiljet[0];
    // Three conditions guard both hints on the health-care allowance. Only the declarant's form
    // kind is looked at; a partner with a C or M form does not stop them.
    if (berekend && !buitenlands && ZorgtoeslagBerekend()) {
        // Items 704 and 705: the health-care allowance computed and received.
        if (Item(c.ToeslagSectie, c.ToeslagBlok, 704) > 0 && Item(c.ToeslagSectie, c.ToeslagBlok, 705) == 0 &&
            AlgemeenAntwoord(kZorgtoeslagTijdig).isEmpty())
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Bij deze aangiftecijfers (inkomen en vermogen) is er mogelijk recht op "
                                                 "zorgtoeslag\r\nVul voor correcte afdruk van brief en aanslag de vraag in Is "
                                                 "zorgtoeslag tijdig aangevraagd?"),
                                  kPadZorgtoeslag, QString(), 0);
        // Concerns next year and stands apart from the test above, so it can appear together with
        // the hint for this year or alone.
        if (Invoer(0, 6617) > 0)
            c.VoegWaarschuwingToe(2, QStringLiteral("Bij dit inkomen en vermogen is er volgend jaar mogelijk recht op zorgtoeslag"),
                                  kPadZorgtoeslag, QString(), 0);
    }
    // Either of two answers, "j" or "a", asks for the printout. If the allowances were not
    // calculated, the printed calculation does not rest on the figures of the return, and the
    // warning says so.
    const QString afdruk = PersoonAntwoord(0, kZorgtoeslagAfdruk);
    if (!berekend && (Ja(afdruk) || afdruk == QLatin1String("a")))
        c.VoegWaarschuwingToe(2, QStringLiteral("Af te drukken berekening zorgtoeslag is niet gekoppeld aan cijfers uit aangifte"),
                              kPadZorgtoeslag, QString(), 0);
    // Item 2 of section 0: set for a person who died in the year.
    const bool overlijden = ib::ChkAdd(Item(0, 0, 2), Item(0, 1, 2)) != 0;
    // The death test adds the items of both persons, so the death of one of them is enough. The
    // rent allowance per month is asked for only when the allowances were calculated.
    if (berekend && HuurtoeslagPerMaand() > 0 && overlijden)
        c.VoegWaarschuwingToe(8, QStringLiteral("Berekening huurtoeslag houdt geen rekening met overlijden"), kPadHuurtoeslag,
                              QString(), 0);
    // The same limitation for childcare, with input 6467 as the amount. Both warnings can appear
    // for one death.
    if (berekend && Invoer(0, 6467) > 0 && overlijden)
        c.VoegWaarschuwingToe(8, QStringLiteral("Berekening kinderopvangtoeslag houdt geen rekening met overlijden"),
                              kPadKinderopvang, QString(), 0);
    // Inputs 6656: childcare hours; 6635: hours worked; 6657: hours worked per month.
    if (Invoer(0, 6656) > 0 &&
        (Invoer(0, 6635) == 0 || (Ja(AlgemeenAntwoord(kToeslagpartners)) && Invoer(1, 6635) == 0)))
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Berekening kinderopvangtoeslag gekoppeld aan gewerkte uren per maand: ") +
                                  QString::number(Invoer(0, 6657)) + QStringLiteral("\n\r") +
                                  QStringLiteral("Bij toeslagpartners het laagste aantal van de twee"),
                              kPadKinderopvang, QString(), 0);
}

// Has no condition: each call adds exactly one message with the chosen assessment and the expected
// amount. The caller decides for which persons and at what moment, since this function is not
// among the rules registered below.
void ControleerAanslagVerwachting(TAangifteControle& c, int p)
{
    // Item 655: the assessment choice; item 658: the expected assessment.
    c.VoegWaarschuwingToe(2,
                          c.Prefix(p) + AanslagKeuzeTekst(EigenItem(p, 655)) + QStringLiteral(" IB/Ph ") +
                              Bedrag(EigenItem(p, 658), 10),
                          kPadAanslagen, QString(), p);
}

// Two kinds of registration are used. The obliged assessment takes a person index and goes through
// the per-person variant; the other rules receive only the check and loop over the persons
// themselves.
void RegistreerBox23Controles()
{
    RegistreerControleRegel(TControleGroep::VerliesEnBox2en3, &ControleerVerliesEnBox2en3);
    RegistreerPersoonsControleRegel(TControleGroep::VerplichteAanslag, &ControleerVerplichteAanslag);
    RegistreerControleRegel(TControleGroep::Vermogen, &ControleerAfgezonderdVermogen);
    RegistreerControleRegel(TControleGroep::Dividendbelasting, &ControleerDividendEnCompensatie);
    RegistreerControleRegel(TControleGroep::Toeslagen, &ControleerToeslagen);
}
