/*
 * Adds the warnings on business profit to the running check. ControleerOndernemer tests the
 * persons' figures in the return, and ControleerOndernemingen then walks the linked annual
 * accounts, passing those that hold accounts to ControleerOnderneming. Many tests are predicates
 * or flag records from the calculation; the code here turns their outcome into a text, a kind, a
 * box path and a person. VoorBeiden repeats a rule per person, so the order of the calls is also
 * the order in which warnings are added.
 */
#include "filing/ondernemingscontrole.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/controlewaarden.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/landen.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/winstoverdracht.h"
#include "filing/aangiftecontrole.h"
#include "foundation/checkedint.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

#include <array>
#include <functional>

namespace {

constexpr int kBiljetP = 3;
const QString kBreuk = QStringLiteral("\n\r");
const QString kPadOndernemersaftrek = QStringLiteral("0970.00  Ondernemersaftrek");
const QString kPadOudedags = QStringLiteral("1111.00  Oudedags");
const QString kHelpMedegerechtigde = QStringLiteral("Winstaangifte_Medegerechtigde");
const QString kHelpOndernemersaftrek = QStringLiteral("Winstaangifte_Ondernemersaftrek_");

// Person 0 is the declarant and 1 the partner. The result is an inclusive upper bound, not a
// count.
int LaatstePersoon(const TAangifteControle& c) { return c.MetPartner() ? 1 : 0; }

// Runs a rule for the declarant and then, with a partner, for the partner.
void VoorBeiden(const TAangifteControle& c, const std::function<void(int)>& regel)
{
    // The rule is finished with before this returns, so callers may capture their locals by
    // reference.
    for (int p = 0; p <= LaatstePersoon(c); ++p) regel(p);
}

// Three separate loops keep the warnings together by rule: the declarant's and the partner's
// warning on one rule come before the next rule starts. Merging the loops would change that order.
void AutoEnArbeidsbeloning(TAangifteControle& c)
{
    VoorBeiden(c, [&](int p) {
        if (!AutoOndernemingCompleet(p))
            c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Auto onderneming incompleet (kenteken, periode, cat-waarde)"),
                                  QStringLiteral("0820.10"), QString(), p);
    });
    VoorBeiden(c, [&](int p) {
        if (AutoCorrectieTeGroot(p))
            c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Bijzondere situatie auto negatief en groter dan bijtelling"),
                                  p == 0 ? QStringLiteral("0820.20") : QStringLiteral("0820.00"), QString(), p);
    });
    VoorBeiden(c, [&](int p) {
        if (ArbeidsbeloningOnderGrens(p))
            c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Arbeidsbeloning onder grens is niet aftrekbaar "),
                                  QStringLiteral("0935.00"), QString(), p);
    });
}

// The old-age reserve, the cessation deduction and the Dutch period, all
// six for one person.
void ReservesEnStaking(TAangifteControle& c, int p)
{
    // The caller loops over the persons around this whole function, so the declarant's warnings
    // from all six rules come before the partner's first.
    const QString pre = c.Prefix(p);
    // Mind the direction of the predicates: those ending in Klopt warn when they are false, the
    // others in this function when they are true.
    if (!DotatieFORKlopt(p))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Dotatie FOR in aangifte hoger dan in jaarstuk(ken)"), kPadOudedags, QString(), p);
    // Input 6085: the allocation to the old-age reserve in the return.
    if (JaarmaximumDotatieFOR() < Invoer(p, 6085))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Dotatie FOR hoger dan jaarmaximum, dit is ongebruikelijk"),
                              QStringLiteral("0965.00"), QString(), p);
    if (FORNietAfgenomenNaPensioen(p))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Pensioenleeftijd bereikt en geen complete afname FOR, dit is ongebruikelijk"),
                              QStringLiteral("0966.00"), QString(), p);
    if (!OnttrekkingFORKlopt(p))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Onttrekking FOR in aangifte hoger dan in jaarstuk(ken)"), kPadOudedags,
                              QString(), p);
    if (!StakingsaftrekKlopt(p))
        c.VoegWaarschuwingToe(7, pre + QStringLiteral("Meer stakingsaftrek dan stakingswinst vermeld in jaarstuk"),
                              QStringLiteral("060.00  Specificatie"), QString(), p);
    if (WinstInNederlandsePeriodeVragen(p))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Geef eventueel aan hoeveel winst in de Nederlandse periode valt"),
                              QStringLiteral("0800.00  Winst"), QString(), p);
}

void Urencriterium(TAangifteControle& c)
{
    TUrencriteriumVlaggen v;
    // One call fills the flags of both persons, so it stands before the loop, which then picks the
    // flags of the person at hand.
    ControleerUrencriterium(v);
    VoorBeiden(c, [&](int p) {
        const bool beantwoord = p == 0 ? v.AangeverBeantwoord : v.PartnerBeantwoord;
        const bool medegerechtigd = p == 0 ? v.AangeverMedegerechtigd : v.PartnerMedegerechtigd;
        const bool winst = p == 0 ? v.AangeverWinst : v.PartnerWinst;
        const QString pre = c.Prefix(p);
        // Independent of the two tests below: an unanswered criterion can be reported together
        // with one of them.
        if (!beantwoord)
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Wel winstaangifte maar urencriterium niet ingevuld "), kPadOndernemersaftrek,
                                  QString(), p);
        // The co-entitled case goes first and excludes the plain one. With both flags set, the
        // person gets the text with the help page and not the one about the W form.
        if (medegerechtigd)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral(" Urencriterium = ja, zonder winst als echte ondernemer (tbv "
                                                       "ondernemersaftrek)? "),
                                  kPadOndernemersaftrek, kHelpMedegerechtigde, p);
        else if (winst)
            c.VoegWaarschuwingToe(8, pre + QStringLiteral(" Urencriterium = ja, zonder winst en geen W-biljet gekozen!"),
                                  kPadOndernemersaftrek, QString(), p);
    });
}

void Medegerechtigde(TAangifteControle& c)
{
    VoorBeiden(c, [&](int p) {
        // A fresh record for each person, so that no flag of the declarant carries over to the
        // partner.
        TMedegerechtigdeVlaggen v;
        ControleerMedegerechtigdeWinst(p, v);
        const QString pre = c.Prefix(p);
        const QString kapitaal = QStringLiteral("0805.00  Kapitaalsvergelijking");
        const QString winst = QStringLiteral("0850.00  Winst");
        // The declarant's texts name the box where the profit must be repeated; for the partner
        // this part stays empty.
        const QString nogmaals = p == 0 ? QStringLiteral(" bij 0850.00") : QString();
        // The four flags are tested one by one, without else, so one person can receive several of
        // these warnings.
        if (v.WinstZonderUren)
            c.VoegWaarschuwingToe(7, pre + QStringLiteral("Winst als medegerechtigde (CV) dient ook uit kapitaalsvergelijking te volgen "),
                                  kapitaal, kHelpMedegerechtigde, p);
        if (v.WinstZonderKapitaal)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral("Geen jaarstuk gemarkeerd als CV-scheepvaart of (op aandeel-scherm "
                                                       "jaarstukken) als Commanditair vennoot"),
                                  kapitaal, kHelpMedegerechtigde, p);
        if (v.KapitaalMutatieZonderWinst)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral("Jaarstuk gemarkeerd als CV-scheepvaart of SV+Commanditair vennoot, maar "
                                                       "winst niet nogmaals genoemd") +
                                      nogmaals,
                                  winst, kHelpMedegerechtigde, p);
        if (v.KapitaalZonderWinst)
            c.VoegWaarschuwingToe(8,
                                  pre + QStringLiteral("Jaarstukwinst gemarkeerd met medegerechtigde winst, maar winst niet "
                                                       "nogmaals genoemd") +
                                      nogmaals,
                                  winst, kHelpMedegerechtigde, p);
    });
}

// Every card of box 0941.00 of the person that has a name or an amount 3
// must have a valid flag country, the ship's name, its tonnage and period.
void Zeescheepvaart(TAangifteControle& c, int p)
{
    // A zero total ends the rule before the cards are examined, so a card with just a ship's name
    // gives no warning then.
    if (cTotS(p, 1423) == 0) return;
    TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return;
    // Cards carry an owner letter: A, B or C for the declarant, E, F or G for the partner. A card
    // with another letter is not examined for either.
    const QString eigen = p == 0 ? QStringLiteral("ABC") : QStringLiteral("EFG");
    const QString pad = QStringLiteral("\\Aangifte\\Correcties op de winst uit onderneming\\Forfaitaire winstbepaling zeescheepvaart");
    const QString pre = c.Prefix(p) + QStringLiteral("Winst zeescheepvaart: ");
    // Slots count from 1. The next free slot is excluded and the capacity included: with next free
    // at 6 and room for 100, slots 1 to 5 are read. The second bound holds the loop within the
    // table if the next free slot lies beyond it.
    for (int slot = 1; slot < bak.VolgendeVrij() && slot <= bak.Capaciteit(); ++slot) {
        if (bak.Status(slot) != 1) continue;
        const TKaart& k = bak.Kaart(slot);
        const QString letter = k.Letter().toUpper();
        // The test for an empty letter is needed because QString finds an empty text in any text;
        // without it a card without a letter would count for both persons.
        if (k.Code() != QLatin1String("0941.00") || letter.isEmpty() || !eigen.contains(letter)) continue;
        // A card with just a tonnage or a period counts as not filled in and is passed over.
        if (k.Bedrag(3) == 0 && k.Omschrijving().isEmpty()) continue;
        // A copy, so the card keeps its own text whatever the call below does with the variable.
        QString vlag = k.Omschrijving2();
        if (!LandCodeGeldig(vlag, true, false, true))
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Landcode scheepsvlag (") + vlag + QStringLiteral(") niet correct"), pad,
                                  QString(), p);
        // The tests do not exclude each other. A card with amount 3 filled in and nothing else is
        // reported for its name, its tonnage and its period, and also for its flag if the country
        // test refuses an empty code.
        if (k.Omschrijving().isEmpty())
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Naam schip niet ingevuld"), pad, QString(), p);
        if (k.Bedrag(2) == 0) c.VoegWaarschuwingToe(9, pre + QStringLiteral("Netto tonnage niet ingevuld"), pad, QString(), p);
        if (k.Bedrag(4) == 0) c.VoegWaarschuwingToe(9, pre + QStringLiteral("Periode niet ingevuld"), pad, QString(), p);
    }
}

// The negative amounts the annual accounts may not hold: the figure of the
// link record that counts them, the label and the box.
struct TNegatiefItem {
    // An index for ond::Figuur, not a byte offset.
    int figuur;
    // Read as UTF-8, because "financiële" holds a character outside ASCII; reading it as Latin-1
    // would garble the warning.
    const char* label;
    const char* pad;
};
// The order of the rows is the order of the warnings. The size must follow the number of rows: a
// surplus row does not compile, and a missing one leaves an entry with figure 0 and null texts.
constexpr std::array<TNegatiefItem, 15> kNegatieveItems = {{
    {14, "immateriele vaste activa", "300.00  Immater"},
    {36, "materiele vaste activa", "400.00  Mater"},
    {46, "som overige voorraden ", "600.00  Voorraden"},
    {45, "geactiveerde productie ", "1603.00  Geactiv"},
    {15, "vorderingen (ex ob) ", "700.00  Vorder"},
    {16, "overige voorzieningen ", "1306.00  Overige"},
    {40, "langlopende schulden", "1400.00  Schulden"},
    {37, "omzet of overige opbrengsten", "1600.00  Opbrengsten"},
    {38, "subsidies ", "1806.00  Ontvangen"},
    {17, "boekwinst activa", "2100.50  Boekwinst"},
    {12, "boekverlies activa", "2102.20  Boekverlies"},
    {18, "afschrijving", "1900.00  Afschrijvingen"},
    {39, "financiële baten", "2050.00  Finan"},
    {19, "overige buitengewone baten", "2101.00  Overige buitengewone"},
    {20, "buitengewone lasten", "2102.30  Overige buitengewone"},
}};

// Figures of the link record (see the derivation of the enterprise record).
namespace fig {
// These are positions in the link record, which ond::Figuur turns into offsets. What is found
// there differs: some figures are tested for being nonzero or positive, others are compared with
// fixed codes.
constexpr int Garantievoorziening = 8, OverigeVoorzieningen = 9, RsinFout = 10;
constexpr int GebouwEigenGebruik = 3, GebouwTerBeschikking = 4, GebouwZonderAanschaf = 11;
// AantalNegatief is a count that opens the detailed list. Staking and BtwSpecificatie hold codes,
// where each tested value has its own warning.
constexpr int AantalNegatief = 21, Staking = 22, BtwSpecificatie = 23, Agrarisch = 26;
constexpr int HerinvesteringAfwijkend = 34, HerinvesteringOnvolledig = 35;
// DatumFouten is a set of bits, so one figure can report several wrong dates at once; Variant is a
// code.
constexpr int DatumFouten = 55, BoekjaarFouten = 56, Variant = 58;
}  // namespace fig

// The profit-data flags the closing rule reports, with their box.
struct TWinstVlag {
    // Position of the flag in the person's row of WinstGegevens().Vlaggen.
    int vlag;
    const char* tekst;
    const char* pad;
};
// No flags outside this table are reported by WinstgegevensEnJaarstuk, so a new one needs a row
// here and a larger array size.
constexpr std::array<TWinstVlag, 6> kWinstVlaggen = {{
    {7, "Geen aansluiting kap.verg/resultatenrekening", "0805.00"},
    {9, "Activa/passiva einde jaar niet gelijk", "AltF7"},
    {10, "Activa/passiva begin jaar niet gelijk", "AltF7"},
    {11, "Negatief bedrag bij onttrekkingen in contanten", "0814.00"},
    {12, "Negatief bedrag bij onttrekkingen in natura", "0816.00"},
    {13, "Negatief bedrag bij andere onttrekkingen", "0814.50"},
}};

void WinstgegevensEnJaarstuk(TAangifteControle& c, int p)
{
    // Without a profit return the person is skipped entirely, including the rules on linked
    // accounts and on the form kind.
    if (!IsWinstaangifte(p)) return;
    const QString pre = c.Prefix(p);
    // This test must run before the flags are read. When it returns true the flags are left alone;
    // when it returns false, each flag that is set gives its own warning.
    if (!ControleerWinstgegevensPersoon(p)) {
        const auto& vlaggen = WinstGegevens().Vlaggen[static_cast<std::size_t>(p)];
        for (const TWinstVlag& v : kWinstVlaggen)
            if (vlaggen[static_cast<std::size_t>(v.vlag)])
                c.VoegWaarschuwingToe(c.K(p), pre + QString::fromUtf8(v.tekst), QString::fromLatin1(v.pad), QString(), p);
    }
    // Input 6708: annual accounts linked to the profit return.
    if (Invoer(p, 6708) == 0)
        c.VoegWaarschuwingToe(c.K(p), pre + QStringLiteral("Winstaangifte maar geen jaarstuk gekoppeld"),
                              QStringLiteral("\\Jaarstukken\\Bedrijf"), QString(), p);
    // Item 5 of section 0: the form kind chosen.
    if (Item(0, p, 5) == kBiljetP && HeeftWinstgegevens(p))
        c.VoegWaarschuwingToe(2, pre + QStringLiteral("Winstaangifte t.g.v. invullen van bijv. ondernemerspost of lijfrenten ondernemer"),
                              QString(), QString(), p);
}

// A card of the box of the person's plain owner letter that holds an amount
// but no description: the box requires one on every line it counts.
bool KaartZonderOmschrijving(int p, const QString& code)
{
    // The search starts at 0 and `positie` carries it from one hit to the next. Setting it again
    // inside the loop would find the same card over and over.
    int positie = 0;
    while (ZoekKaart(positie, p == 0 ? QStringLiteral("A") : QStringLiteral("E"), code)) {
        // This is the card of the latest search, so no other card search may come between
        // ZoekKaart and this line.
        const TKaart& k = HuidigeKaart();
        // Spaces alone count as no description, and a card with amount 0 needs none. The first hit
        // ends the search, so the caller warns once per person, however many cards lack a text.
        if (k.Bedrag(3) != 0 && k.Omschrijving().trimmed().isEmpty()) return true;
    }
    return false;
}

bool OndernemingsregelsNodig(const TAangifteControle& c)
{
    // One profit return is enough to run the rules for the whole return; the partner's counts only
    // when there is a partner.
    if (IsWinstaangifte(0) || (c.MetPartner() && IsWinstaangifte(1))) return true;
    // Inputs 6366, 6367, 6374 and 6244: profit figures entered without a profit return.
    int32_t som = 0;
    // The eight values, four inputs for two persons, are added into one sum, and that sum decides.
    // With 300 in input 6366 and zeros elsewhere the sum is 300 and the rules run.
    for (int p = 0; p <= 1; ++p)
        for (int invoer : {6366, 6367, 6374, 6244}) som = ib::ChkAdd(som, Invoer(p, invoer));
    return som != 0;
}

}  // namespace

// Rules that take a person are wrapped in VoorBeiden here. AutoEnArbeidsbeloning, Urencriterium
// and Medegerechtigde loop over the persons themselves; wrapping those as well would add their
// warnings twice when there is a partner.
void ControleerOndernemer(TAangifteControle& c)
{
    AutoEnArbeidsbeloning(c);
    VoorBeiden(c, [&](int p) { ReservesEnStaking(c, p); });
    VoorBeiden(c, [&](int p) {
        // The tests run from left to right, and the search through the cards comes last: it is
        // made when the correction is not zero and the code is allowed for this person.
        const int32_t auto1021 = cTotS(p, 1021);
        // The correction counts only with the description of its situation.
        if (auto1021 != 0 && CodeToegestaanVoorPersoon(auto1021, QStringLiteral("0820.20"), p) &&
            KaartZonderOmschrijving(p, QStringLiteral("0820.20")))
            c.VoegWaarschuwingToe(c.K(p),
                                  c.Prefix(p) + QStringLiteral("Omschrijving verplicht bij") +
                                      QStringLiteral(" bijz. situatie auto onderneming"),
                                  QStringLiteral("0820.20"), QString(), p);
    });
    VoorBeiden(c, [&](int p) {
        if (cTotS(p, 1235) < 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Prive-storting is negatief "), QStringLiteral("0817.00"), QString(), p);
    });
    VoorBeiden(c, [&](int p) {
        // Input 6267: the taxable profit.
        if (cTotS(p, 1418) > 0 && Invoer(p, 6267) < 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Kwijtscheldingswinst en negatieve belastbare winst?"),
                                  QStringLiteral("0922.00"), QString(), p);
    });
    // Uses the same figure as the rule before it, but with the opposite sign, so a person gets at
    // most one of the two. At 0 both stay silent.
    VoorBeiden(c, [&](int p) {
        if (cTotS(p, 1418) < 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Kwijtscheldingsvrijstelling mag niet negatief zijn"),
                                  QStringLiteral("0922.00"), QString(), p);
    });
    // From here on a predicate named Controleer returns true when there is something to report,
    // unlike ControleerWinstgegevensPersoon, where false means trouble.
    VoorBeiden(c, [&](int p) {
        if (ControleerFORAfnameBijStaking(p))
            c.VoegWaarschuwingToe(7,
                                  c.Prefix(p) + QStringLiteral("FOR-afname bij staking alleen als ondernemingsvermogen 31-12 lager "
                                                               "dan FOR-stand"),
                                  QStringLiteral("0966.00  Afnames"), QString(), p);
    });
    Urencriterium(c);
    VoorBeiden(c, [&](int p) {
        if (ControleerZelfstandigenaftrekVerrekening(p))
            c.VoegWaarschuwingToe(8,
                                  c.Prefix(p) + QStringLiteral(" Dit jaar geen zelfstandigenaftrek dan formeel geen verrekening van "
                                                               "niet verrekende zelfstandigenaftrek voorgaande jaren"),
                                  kPadOndernemersaftrek, kHelpOndernemersaftrek, p);
    });
    VoorBeiden(c, [&](int p) {
        if (ControleerStartersaftrek(p))
            c.VoegWaarschuwingToe(8,
                                  c.Prefix(p) + QStringLiteral(" Dit jaar startersaftrek en een vorig jaar nog niet-gerealiseerde "
                                                               "zelfstandigenaftrek ??"),
                                  kPadOndernemersaftrek, kHelpOndernemersaftrek, p);
    });
    VoorBeiden(c, [&](int p) {
        if (ControleerSamenwerkingsverband(p))
            c.VoegWaarschuwingToe(7,
                                  c.Prefix(p) + QStringLiteral("Bij samenwerkingsverband/meer dan een onderneming speciale manier "
                                                               "van invullen nodig "),
                                  QStringLiteral("0950.00  Investeringsregelingen"), QStringLiteral("Investeringsaftrek"), p);
    });
    Medegerechtigde(c);
    VoorBeiden(c, [&](int p) {
        // The result is compared with 0, and that value alone gives the warning; this is the
        // reverse of the predicates above.
        if (ControleerMeewerkaftrek(p) == 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Meewerkaftrek maar geen fiscale partner"), kPadOndernemersaftrek,
                                  QString(), p);
    });
    VoorBeiden(c, [&](int p) { Zeescheepvaart(c, p); });
}

// Tests one set of annual accounts, mostly on figures already derived in its link record, so that
// record must be up to date before the call. The owner decides whose share is tested, the state
// level which screens the warnings point to. The rules do not stop at a first finding: one set of
// accounts can add many warnings.
void ControleerOnderneming(TAangifteControle& c, const TOnderneming& o)
{
    // A reference into the enterprise, not a copy; `figuur` reads through it for as long as this
    // function runs.
    const ib::TRecordBytes& link = o.Link;
    auto figuur = [&link](int index) { return link.Int32(ond::Figuur(index)); };
    // Owner 0 is the declarant, 1 the partner and 2 both.
    const int eigenaar = o.Eigenaar();
    // Accounts shared by both persons are reported under the declarant: owner 2 gives person 0.
    const int p = eigenaar == 1 ? 1 : 0;
    const int k = c.K(p);
    const QString naam = OndernemingNaam(o);
    const QString metBreuk = naam + kBreuk;
    const QString padBedrijf = QStringLiteral("010.00  Bedrijfsgegevens");
    const int staat = link.Int32(ond::OffStaatNiveau);
    // At level 2 the shares of the persons are on a screen of their own. The note and both paths
    // below follow from this, so that the warnings lead to the screen where the figure is entered.
    const bool aandeelScherm = staat == 2;
    const QString noot = aandeelScherm ? QStringLiteral("(scherm aandeel ondernemer)") : QString();
    const QString padKapitaal = aandeelScherm ? QStringLiteral("010.10  Aandeel") : QStringLiteral("1100.00  Fiscaal");
    const QString padAandeel = aandeelScherm ? QStringLiteral("010.10  Aandeel") : QStringLiteral("1500.00  Resultatenrekening");
    // Fills in the person and an empty help page, so the rules below state just the kind, text and
    // path.
    auto meld = [&](int soort, const QString& tekst, const QString& pad, const QString& help = QString()) {
        c.VoegWaarschuwingToe(soort, tekst, pad, help, p);
    };

    // Accounts held elsewhere matter when the check is run for sending; in another run this rule
    // and the next are silent.
    if (o.KoppelStatus == 2 && c.ViaVerzenden())
        meld(9, metBreuk + QStringLiteral("Jaarstukken in gebruik bij ") + o.Houder, padBedrijf);
    if (o.KoppelStatus == 4 && c.ViaVerzenden())
        meld(9, metBreuk + QStringLiteral("Jaarstukken uitgenomen door ") + o.Houder, padBedrijf);
    // Owner 2 is caught here too, since shared accounts also need a partner.
    if (!c.MetPartner() && eigenaar != 0)
        meld(9, metBreuk + QStringLiteral("Gekoppeld aan partner terwijl er geen partner is"), padBedrijf);
    // Level 1 marks personal accounts, which cannot belong to two persons. Without a partner, such
    // accounts with owner 2 get this warning on top of the previous one.
    if (staat == 1 && eigenaar == 2)
        meld(9, metBreuk + QStringLiteral("Persoonlijk jaarstuk gekoppeld aan zowel aangever als partner"), padBedrijf);
    if (figuur(fig::Variant) == 2)
        meld(9,
             metBreuk + QStringLiteral("Jaarstukvariant = CV (Verkorte opgaaf FilmScheepvaar CV) vanaf 2021 niet meer toegestaan"),
             padBedrijf);
    if (figuur(fig::Variant) == 30)
        meld(9, metBreuk + QStringLiteral("Jaarstukvariant bij samenwerkingsverband niet aangegeven"), padBedrijf);
    if (figuur(fig::BoekjaarFouten) > 0)
        meld(9,
             metBreuk + QStringLiteral("Boekjaar moet eindigen in ") + QStringLiteral("2021") + QStringLiteral(" en beginnen in ") +
                 QStringLiteral("2021") + QStringLiteral(" of ") + QStringLiteral("2020"),
             padBedrijf);
    // A date that an older file kept as typed and that is no date.
    static const struct {
        // The bit of this date in the figure DatumFouten.
        int32_t merk;
        const char* veld;
        const char* pad;
    } datums[] = {
        {jsd::DatumFoutBoekjaarBegin, "de begindatum van het boekjaar (010.00, Boekjaar)", "010.00  Bedrijfsgegevens"},
        {jsd::DatumFoutBoekjaarEinde, "de einddatum van het boekjaar (010.00, Boekjaar)", "010.00  Bedrijfsgegevens"},
        {jsd::DatumFoutStaking, "de datum staking of doorschuiven (050.00, Datum staking of doorschuiven)", "050.00  Staken"},
        {jsd::DatumFoutPerceel, "de datum van een perceel (102.00, Datum vervreemding gronden)", "102.00  Vervreemding"},
    };
    // Each row is tested against its own bit, so with two bits set two warnings appear, each
    // pointing to its own box.
    for (const auto& datum : datums)
        if ((figuur(fig::DatumFouten) & datum.merk) != 0)
            meld(9, metBreuk + QStringLiteral("In het jaarstuk is ") + QString::fromUtf8(datum.veld) +
                        QStringLiteral(" geen geldige datum; vul de datum in als dd-mm-jjjj"),
                 QString::fromLatin1(datum.pad));
    if (figuur(fig::RsinFout) == 1)
        meld(9, metBreuk + QStringLiteral("Fout RSIN bij samenwerkingsverband (niet verplioht)"), padBedrijf);
    const QString padBalans = QStringLiteral("200.00  Balans");
    // The totals must be exactly equal; a difference of 1 is enough for a warning. The closing
    // balance uses kind `k`, the opening balance below the fixed kind 8.
    if (link.Int32(ond::OffPassivaEind) != link.Int32(ond::OffActivaEind))
        meld(k, metBreuk + QStringLiteral("op 31/12 totaal passiva ongelijk aan totaal activa"), padBalans);
    if (link.Int32(ond::OffPassivaBegin) != link.Int32(ond::OffActivaBegin))
        meld(8, metBreuk + QStringLiteral("op 01/01 totaal passiva ongelijk aan totaal activa"), padBalans);
    // Owner 2 makes both of these true, so for shared accounts the shares of declarant and partner
    // are each tested.
    const bool vanAangever = eigenaar == 0 || eigenaar == 2;
    const bool vanPartner = eigenaar == 1 || eigenaar == 2;
    if (vanAangever && link.Int32(ond::OffAandeelKapitaalEind) == 0)
        meld(7, metBreuk + QStringLiteral("Ondernemingsvermogen in jaarstuk aangever op 31/12 is nihil ") + noot, padKapitaal);
    // The partner's share is the 32-bit value right after the declarant's, hence 4 bytes further.
    if (vanPartner && link.Int32(ond::OffAandeelKapitaalEind + 4) == 0)
        meld(7, metBreuk + QStringLiteral("Ondernemingsvermogen in jaarstuk partner op 31/12 is nihl ") + noot, padKapitaal);
    // Value 25 of a person's share row: this year's profit share.
    if (aandeelScherm && vanAangever && o.Jaarcijfers.Int32(ond::Aandeelwaarde(0, 25)) == 0)
        meld(7, metBreuk + QStringLiteral("Winstdeel in jaarstuk aangever is nihil ") + noot, padAandeel);
    // Profit shares are tested at level 2 only. The first argument of Aandeelwaarde is the row: 0
    // for the declarant, 1 for the partner.
    if (aandeelScherm && vanPartner && o.Jaarcijfers.Int32(ond::Aandeelwaarde(1, 25)) == 0)
        meld(7, metBreuk + QStringLiteral("Winstdeel in jaarstuk partner is nihil ") + noot, padAandeel);
    // The count opens the block with a general warning that carries the help page; the lines after
    // it name the items. With the count at 1 and figure 14 at 1, two warnings appear: the general
    // one and the one on intangible assets.
    if (figuur(fig::AantalNegatief) > 0) {
        meld(k, naam + QStringLiteral(": jaarstuk bevat niet toegestaan negatief bedrag"), QString(),
             QStringLiteral("Veelgestelde_vragen_winstaangifte#NegatieveBedragen"));
        for (const TNegatiefItem& n : kNegatieveItems)
            if (figuur(n.figuur) > 0)
                meld(k, naam + QStringLiteral(" negatief ") + QString::fromUtf8(n.label), QString::fromLatin1(n.pad));
    }
    if (figuur(fig::GebouwEigenGebruik) != 0)
        meld(8, naam + QStringLiteral(" Bedrijfsgebouwen in eigen gebruik ingevuld, maar geen bodemwaarde "),
             QStringLiteral("401.20  Bedrijfs"));
    if (figuur(fig::GebouwTerBeschikking) != 0)
        meld(8, naam + QStringLiteral(" Bedrijfsgebouwen ter beschikking gesteld ingevuld, maar geen bodemwaarde "),
             QStringLiteral("401.25  Bedrijfs"));
    if (figuur(fig::GebouwZonderAanschaf) != 0)
        meld(8, naam + QStringLiteral(" Bedrijfsgebouwen zonder afschrijving ingevuld, maar geen aangschafwaarde "),
             QStringLiteral("400.00  Materiele"));
    const QString padHir = QStringLiteral("1110.50  Herinvesterings");
    // Tested for being nonzero, so a difference of either sign is reported; the figure for
    // incomplete lines below must be above zero.
    if (figuur(fig::HerinvesteringAfwijkend) != 0)
        meld(k, naam + QStringLiteral(" Eindstand Herinvesteringsreserve wijkt af van  ") + kBreuk +
                    QStringLiteral("de specificatie (boekwinst)"),
             padHir);
    if (figuur(fig::HerinvesteringOnvolledig) > 0)
        meld(k, naam + QStringLiteral(" Jaar of omschrijving ontbreekt bij Herinvesteringsreserve "), padHir);
    const QString padOB = QStringLiteral("Jaarstukken\\Balans\\Schulden\\Specificatie schuld omzetbelasting");
    // Codes 1 and 2 exclude each other, and another value gives no warning. Not filled in is
    // reported as kind 8, merely seen as kind 2.
    if (figuur(fig::BtwSpecificatie) == 1)
        meld(8, naam + QStringLiteral(" Specificatie OB in jaarstuk ") + kBreuk + QStringLiteral("is niet ingevuld/gezien"), padOB);
    if (figuur(fig::BtwSpecificatie) == 2)
        meld(2, naam + QStringLiteral(" Specificatie OB in jaarstuk ") + kBreuk + QStringLiteral("gezien"), padOB);
    if (figuur(fig::Agrarisch) > 0)
        meld(k,
             naam + QStringLiteral(" Landbouwgegevens ingevuld (zie afdruk invoer jaarstuk) ") + kBreuk +
                 QStringLiteral("maar niet (correct) voor agrarische onderneming gekozen"),
             QStringLiteral("100.00  Agrarische onderneming"), QStringLiteral("Jaarstukken_agrarisch#FoutmeldingAgrarisch"));
    if (figuur(fig::Garantievoorziening) != 0)
        meld(k, naam + QStringLiteral(" Geen tekst bij garantievoorziening"), QStringLiteral("1301.00  Garantievoorziening"));
    if (figuur(fig::OverigeVoorzieningen) != 0)
        meld(k, naam + QStringLiteral(" Geen tekst bij overige voorzieningen"), QStringLiteral("1306.00  Overige voorzieningen"));
    // The code picks at most one of three warnings: 1 for a missing date, 3 for an amount without
    // a complete specification, 2 for a date without amounts. The last has the fixed kind 2, the
    // others `k`.
    const int staking = figuur(fig::Staking);
    if (staking == 1) meld(k, naam + QStringLiteral(" Datum staking niet ingevuld in jaarstuk"), QStringLiteral("050.00  Staken"));
    if (staking == 3)
        meld(k,
             naam + QStringLiteral(" Bedrag ingevuld bij stakingsresultaat onroerende zaken, maar specificatie niet gemarkeerd "
                                   "met ja (of niet compleet ingevuld)"),
             QStringLiteral("030.00  Onttrek"));
    if (staking == 2)
        meld(2, naam + QStringLiteral(" Datum staking ingevuld maar geen bedragen bij specificatie in jaarstuk"),
             QStringLiteral("060.00  Specif"));
}

void ControleerOndernemingen(TAangifteControle& c)
{
    // This skips everything below as well, including the rules on the opening balance and the
    // number of investments, not just the walk through the accounts.
    if (!OndernemingsregelsNodig(c)) return;
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        // Entries without annual accounts are passed over, so their link record is not read for
        // warnings.
        if (HeeftJaarstuk(o)) ControleerOnderneming(c, o);
    }
    VoorBeiden(c, [&](int p) {
        if (cTotS(p, 1267) != 0)
            c.VoegWaarschuwingToe(2, c.Prefix(p) + QStringLiteral("Balans begin jaar wordt ook verstuurd"), QStringLiteral("0805.00"),
                                  QString(), p);
    });
    // Comes after the walk through the accounts, so warnings on a single enterprise precede those
    // on the person's profit data.
    VoorBeiden(c, [&](int p) { WinstgegevensEnJaarstuk(c, p); });
    VoorBeiden(c, [&](int p) {
        // The count takes no person, so with two profit returns the same warning is added for
        // both. It starts at 100 filled investments; exactly 99 still fit.
        if (IsWinstaangifte(p) && AantalGevuldeInvesteringen() > 99)
            c.VoegWaarschuwingToe(8, QStringLiteral("Er worden 99 investeringen (is maximum) verzonden"), QString(), QString(), p);
    });
}

// The rules take part in the check only after this call. Both go into the same group, the person's
// rules registered before those on the annual accounts.
void RegistreerOndernemingsControles()
{
    RegistreerControleRegel(TControleGroep::Ondernemingen, &ControleerOndernemer);
    RegistreerControleRegel(TControleGroep::Ondernemingen, &ControleerOndernemingen);
}
