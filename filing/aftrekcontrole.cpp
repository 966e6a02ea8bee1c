/*
 * Checks the deductions of a return: annuities, the own home and its loans, gifts, study costs and
 * ex-partners, and the choices two partners make together. The rules read calculated items, input
 * values and cards, and each finding becomes a warning through the running TAangifteControle. Its
 * K(p) decides whether a finding blocks sending, while a fixed 8 only warns and a fixed 9 blocks.
 * RegistreerAftrekControles hands rules to the groups of the check and has to run before a check
 * starts. GiftenTotaal passes a text to its caller through the run object.
 */
#include "filing/aftrekcontrole.h"

#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/eigenwoningleningen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/checkedint.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

namespace {

constexpr int kKapitaalverzekeringEigenWoning = 12119;  // answer: "j" half to the partner
constexpr int kKapitaalverzekeringOverig = 12120;
constexpr int kRijenLeningen = 20;
constexpr int kLeningMeldingLengte = 157;

// Reads with the person's own Berekeningsvariant as the first argument, where ItemSectie0 passes
// 0; the two can therefore answer differently for the same item number.
int32_t EigenItem(int p, int item) { return Item(RekenToestand().Berekeningsvariant[p], p, item); }
int32_t ItemSectie0(int p, int item) { return Item(0, p, item); }
// The person's total of a box item from his own cards, both periods.
int32_t Totaal(int p, int code) { return TotaalCodeVoorLetters(p == 0 ? QStringLiteral("ABC") : QStringLiteral("EFG"), code); }
// One letter for each person, so the card loops below look at A or E only, while Totaal adds up
// three letters.
QString EigenLetter(int p) { return p == 0 ? QStringLiteral("A") : QStringLiteral("E"); }
bool Ja(const QString& antwoord) { return antwoord == QLatin1String("j"); }

// Walks the person's 1110.00 cards: ZoekKaart moves positie on, and HuidigeKaart is then the card
// it found. A card gives at most one warning.
void EigenwoningForfait(TAangifteControle& c, int p)
{
    const QString code = QStringLiteral("1110.00");
    int positie = 0;
    while (ZoekKaart(positie, EigenLetter(p), code)) {
        const TKaart& kaart = HuidigeKaart();
        const QString omschrijving = kaart.Omschrijving();
        // The period is the field the calculation of the forfait reads; the
        // first period field holds the kind (temporary, vacant).
        const bool periode = !kaart.Periode2().isEmpty();
        // A filled period with amount 0 is reported only when Omschrijving2 is filled too. With an
        // empty period the amount decides: 250000 asks for the period, 0 stays silent.
        if (!kaart.Omschrijving2().isEmpty() && periode && kaart.Bedrag(1) == 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Eigenwoningforfait ") + omschrijving +
                                         QStringLiteral(": Geen WOZ-waarde ingevuld"),
                                  code, QString(), p);
        else if (!periode && kaart.Bedrag(1) != 0)
            c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("Eigenwoningforfait ") + omschrijving +
                                         QStringLiteral(": Geen periode ingevuld; vul periode in en kies LEEG als geen "
                                                        "forfait geldt"),
                                  code, QString(), p);
    }
}

// The text names the box but not the person, unlike the rules that start with Prefix; which
// partner it concerns travels only in the last argument.
void Rubriek1433(TAangifteControle& c, int p)
{
    const QString code = QStringLiteral("1433.00");
    const QString titel = QStringLiteral("Rubriek 1433.00 (Tijdelijk verblijf thuis ernstig gehandicapten): ");
    int positie = 0;
    while (ZoekKaart(positie, EigenLetter(p), code)) {
        const TKaart& kaart = HuidigeKaart();
        // The birth date is the box's first date column.
        const bool geboortedatum = !kaart.Extraveld1().isEmpty();
        // Without a birth date only amount 4 matters, so 400 in amount 1 raises no question about
        // the days. With a date, 300 passes and 301 is reported.
        if (!geboortedatum && kaart.Bedrag(4) != 0)
            c.VoegWaarschuwingToe(8, titel + QStringLiteral("geen geboortedatum ingevuld?"), code, QString(), p);
        else if (geboortedatum && kaart.Bedrag(1) > 300)
            c.VoegWaarschuwingToe(8, titel + QStringLiteral("meer dan 300 dagen?"), code, QString(), p);
    }
}

}  // namespace

// Each text begins with its own line break because it is glued behind the heading of
// ControleerExPartners. A code without a text, such as 8, gives an empty string, and the warning
// then consists of the heading alone.
QString ExPartnerMelding(int32_t code)
{
    switch (code) {
    case 1: return QStringLiteral("\n\rAls landcode is ingevuld moet deze legaal zijn (Ctrl + L)");
    case 2: return QStringLiteral("\n\rAls BSN gevuld is dan moet dit correct zijn");
    case 3:
    case 4:
    case 7: return QStringLiteral("\n\rAls BSN niet gevuld is dan moet straat + huisnummer + plaats worden ingevuld");
    case 5: return QStringLiteral("\n\rAls BSN niet gevuld is dan moet een postcode worden ingevuld");
    case 6:
        return QStringLiteral("\n\rAls BSN niet gevuld is en het adres in NLD ligt dan moet een correcte postcode worden "
                              "ingevuld");
    case 13: return QStringLiteral("\n\rVul de achternaam van de ex-partner in");
    case 14: return QStringLiteral("\n\rVul de voorletter van de ex-partner op");
    case 15: return QStringLiteral("\n\rVul correcte geboortedatum van de ex-partner in");
    case 16: return QStringLiteral("\n\rVul gegevens van de ex-partner in");
    default: return {};
    }
}

// Answers the total and, as a side effect, sets NederlandsePeriodeTekst for the message. A caller
// must use that text before the next call, which overwrites it. For a declarant with IsMBiljet
// set, 0 from cTotS and 1 from letter C give the answer 1 and a filled text.
int32_t GiftenTotaal(TAangifteControle& c, int p, int item)
{
    int32_t totaal = cTotS(p, item);
    c.NederlandsePeriodeTekst.clear();
    if (RekenToestand().IsMBiljet[p]) {
        const int32_t nederlands = TotaalCodeVoorLetters(p == 0 ? QStringLiteral("C") : QStringLiteral("G"), item);
        totaal = ib::ChkAdd(totaal, nederlands);
        if (nederlands > 0) c.NederlandsePeriodeTekst = QStringLiteral("Nederl.periode");
    }
    return totaal;
}

// Each test stands alone, so one person can get several warnings. Findings with K(p) block when
// that person's return goes out electronically from the send dialog; the same finding during an
// inspection is an 8.
void ControleerLijfrenten(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    if (HeeftNegatieveLijfrenten(p))
        c.VoegWaarschuwingToe(c.K(p), pre + QStringLiteral("Lijfrenten e.d. mogen geen negatieve bedragen bevatten"),
                              QStringLiteral("0600.00"), QString(), p);
    // ControleerLijfrenteruimte supplies the wording itself through tekst, which is used only when
    // the answer is false.
    QString tekst;
    if (!ControleerLijfrenteruimte(p, tekst))
        c.VoegWaarschuwingToe(8, pre + tekst, QStringLiteral("0601.00"), QString(), p);
    if (JaarruimteNietVerzonden(p))
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Berekening jaar/reserveringsruimte wordt niet verzonden"),
                              QStringLiteral("0601.00"), QString(), p);
    if (Invoer(p, 6122) > 0)
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Lijfrentepremies voor afname FOR hoger dan stand FOR"),
                              QStringLiteral("0610.40"), QString(), p);
    if (Totaal(p, 1191) > 0)
        c.VoegWaarschuwingToe(c.K(p),
                              pre + QStringLiteral("Vul Verzekeraar én Polisnummer in bij lijfrentepremies voor "
                                                   "arbeidsongeschiktheidsverzekering"),
                              QStringLiteral("0620.00"), QString(), p);
    if (Totaal(p, 1188) > 0)
        c.VoegWaarschuwingToe(c.K(p),
                              pre + QStringLiteral("Vul Verzekeraar én Polisnummer in bij lijfrentepremies voor jaar- en "
                                                   "reserveringsruimte"),
                              QStringLiteral("0610.20"), QString(), p);
    // Both parts are needed: input 6380 must be exactly 1 and 6382 must exceed 6130. With 6130 at
    // 500, a 6382 of 500 is silent and 501 warns. The explanation comes ready-made from
    // AftrekpostenGegevens.
    if (Invoer(p, 6380) == 1 && ib::ChkSub(Invoer(p, 6382), Invoer(p, 6130)) > 0)
        c.VoegWaarschuwingToe(8,
                              pre + AftrekpostenGegevens().ReserveringsToelichting[p] +
                                  QStringLiteral(" zie ook afdruk Rapport"),
                              QStringLiteral("0601.00"), QStringLiteral("Persoonlijke_premies#ZeventienProcent"), p);
}

void ControleerEigenWoning(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    EigenwoningForfait(c, p);
    if (EigenItem(p, 146) > 0)
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Vul een rekeningnummer in bij elke hypotheekschuld"),
                              QStringLiteral("1150.00"), QString(), p);
    if (EigenItem(p, 147) > 0)
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Vul een rekeningnummer in bij de restschuld"),
                              QStringLiteral("1162.00"), QString(), p);
    for (int rij = 1; rij <= kRijenLeningen; ++rij) {
        const auto& lening = LeningenEnAandelen().Lening(p, rij);
        // Only -1 marks a row to report; 0 and every other value pass.
        if (lening.Int32(lr::Controle) != -1) continue;
        const QString tekst = pre + QStringLiteral("Onjuiste of incomplete gegevens bij lening andere aanbieders:") +
                              QStringLiteral("\r\n") + lening.Tekst(lr::Status, lr::StatusLengte);
        // The kind is a fixed 9, so such a row forbids sending whatever K(p) says. The cut covers
        // the whole message: heading and line break take 63 characters and the prefix "Aangever -
        // " another 11, which leaves 83 of the 157 for the status text.
        c.VoegWaarschuwingToe(9, tekst.left(kLeningMeldingLengte), QStringLiteral("1180.00"), QString(), p);
    }
}

// Registered as a rule without a person because it compares the answers of both partners. It
// therefore has to test for a partner itself, which the check does on behalf of person rules.
void ControleerKapitaalverzekeringEnVerblijf(TAangifteControle& c)
{
    const bool partner = c.MetPartner();
    if (partner && (RekenToestand().Berekeningsvariant[0] == 1 || BeideMBiljetSectie2(0))) {
        const bool aangeverWoning = Ja(PersoonAntwoord(0, kKapitaalverzekeringEigenWoning));
        const bool partnerWoning = Ja(PersoonAntwoord(1, kKapitaalverzekeringEigenWoning));
        // KBeide makes this blocking as soon as one of the two has kind 9: 8 and 9 give 9.
        if (aangeverWoning && partnerWoning)
            c.VoegWaarschuwingToe(c.KBeide(),
                                  QStringLiteral("Het verzoek om de helft van een uitkering kapitaalverzekering eigen woning "
                                                 "aan partner toe te rekenen kan niet door beide partners worden gedaan"),
                                  QStringLiteral("1100.00"), QString(), 0);
        // Not an else: the request of one person is held against item 142 of the other, and the
        // warning is put with the one who lacks it. When both ask and both items are 0, all three
        // warnings are added.
        if (aangeverWoning && ItemSectie0(1, 142) == 0)
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Verzoek om de helft van een uitkering kapitaalverzekering eigen woning aan "
                                                 "partner toe te rekenen maar geen vrijstelling bij partner ingevuld "),
                                  QStringLiteral("1120.00"), QString(), 1);
        if (partnerWoning && ItemSectie0(0, 142) == 0)
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Verzoek om de helft van een uitkering kapitaalverzekering eigen woning van "
                                                 "partner aan aangever toe te rekenen maar geen vrijstelling bij aangever "
                                                 "ingevuld "),
                                  QStringLiteral("1120.00"), QString(), 0);
        if (Ja(PersoonAntwoord(0, kKapitaalverzekeringOverig)) && Ja(PersoonAntwoord(1, kKapitaalverzekeringOverig)))
            c.VoegWaarschuwingToe(c.KBeide(),
                                  QStringLiteral("Het verzoek om de helft van een uitkering kapitaalverzekering anders dan "
                                                 "eigen woning aan partner toe te rekenen kan niet door beide partners "
                                                 "worden gedaan"),
                                  QStringLiteral("0500.00"), QString(), 0);
    }
    Rubriek1433(c, 0);
    if (partner) Rubriek1433(c, 1);
}

// The last step of this rule can return early, so a new check belongs above the switch on input
// 6734.
void ControleerAftrekposten(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    const int k = c.K(p);
    if (NegatiefTotaalInvoer(p, 151))
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Geen negatief totaal bij kosten hypotheek"), QStringLiteral("1150.00"),
                              QString(), p);
    if (NegatiefTotaalInvoer(p, 137))
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Geen negatief totaal bij periodieke betalingen erfpacht"),
                              QStringLiteral("1160.00"), QString(), p);
    if (NegatiefTotaalInvoer(p, 136))
        c.VoegWaarschuwingToe(k,
                              pre + QStringLiteral("Geen negatief totaal rente restschuld vroegere eigen woning, vul in bij "
                                                   "rubriek 1150.00"),
                              QStringLiteral("1162.00"), QString(), p);
    // Both limits are exclusive: an amount equal to the maximum passes, and an age of 29 passes
    // while 30 is reported.
    if (ItemSectie0(p, 384) > MaximumScholingsuitgaven() && Codetotalen().Leeftijd[p] > 29)
        c.VoegWaarschuwingToe(k, pre + QStringLiteral("Boven 30 jaar is altijd buiten standaardstudieperiode"),
                              QStringLiteral("1440.00"), QString(), p);

    // Gifts: a warning for the declarant, blocking for the partner.
    const int giftSoort = p == 0 ? 8 : k;
    const QString rsin = QStringLiteral("\r\n") + QStringLiteral("Zie rapport voor de onjuiste RSINs");
    // The condition is evaluated before the message is built, so NederlandsePeriodeTekst belongs
    // to item 1125 here. Calling GiftenTotaal for several items first and building the messages
    // afterwards would give them all the text of the last item.
    if (GiftenTotaal(c, p, 1125) > 0)
        c.VoegWaarschuwingToe(giftSoort,
                              pre + QStringLiteral("Geen transactienummer bij periodieke giften aan culturele instellingen ") +
                                  c.NederlandsePeriodeTekst,
                              QStringLiteral("1470.00"), QString(), p);
    if (GiftenTotaal(c, p, 1126) > 0)
        c.VoegWaarschuwingToe(giftSoort,
                              pre +
                                  (p == 0 ? QStringLiteral("Geen correct RSIN (of TIN) bij periodieke giften aan culturele "
                                                           "instellingen ")
                                          : QStringLiteral("Geen correct RSIN bij periodieke giften aan culturele instellingen ")) +
                                  c.NederlandsePeriodeTekst + rsin,
                              QStringLiteral("1470.00"), QString(), p);
    if (GiftenTotaal(c, p, 1239) > 0)
        c.VoegWaarschuwingToe(giftSoort,
                              pre + QStringLiteral("Geen transactienummer bij overige periodieke giften ") +
                                  c.NederlandsePeriodeTekst,
                              QStringLiteral("1470.50"), QString(), p);
    if (GiftenTotaal(c, p, 1240) > 0)
        c.VoegWaarschuwingToe(giftSoort,
                              pre +
                                  (p == 0 ? QStringLiteral("Geen correct RSIN (of TIN) bij overige periodieke giften ")
                                          : QStringLiteral("Geen correct RSIN bij overige periodieke giften ")) +
                                  c.NederlandsePeriodeTekst + rsin,
                              QStringLiteral("1470.50"), QString(), p);

    // The performance grant, for each person whose study rows the
    // calculation found wrong (the partner's rows are judged as the declarant's).
    QString beurs;
    // Values 1 to 4 choose a text; any other value, 0 included, ends the method without a warning.
    switch (Invoer(p, 6734)) {
    case 1: beurs = QStringLiteral("Begin periode prestatiebeurs niet juist m.b.t. jaar en/of studie"); break;
    case 2: beurs = QStringLiteral("Einde periode prestatiebeurs niet juist m.b.t. jaar en/of studie"); break;
    case 3:
        beurs = QStringLiteral("Begin periode prestatiebeurs niet juist m.b.t. jaar (voor ") + QStringLiteral("2010") +
                QStringLiteral(")");
        break;
    case 4: beurs = QStringLiteral("Einde periode prestatiebeurs niet juist m.b.t. jaar (na 2015)?"); break;
    default: return;
    }
    c.VoegWaarschuwingToe(8, pre + beurs, QStringLiteral("1440.40"), QString(), p);
}

void ControleerBijleenregeling(TAangifteControle& c, int p)
{
    const QString pad = QStringLiteral("\\Aangifte\\Eigen woning - overzicht\\Bijleenregeling");
    if (ItemSectie0(p, 160) > 0 && ItemSectie0(p, 163) > 0)
        c.VoegWaarschuwingToe(2,
                              p == 0 ? QStringLiteral("Tip: Mogelijk kunt u kosten onderhoud/verbouwing beter onderbrengen "
                                                      "bij Aankoopprijs woning")
                                     : QStringLiteral("Tip: Mogelijk kunt u kosten onderhoud beter onderbrengen bij "
                                                      "Aankoopprijs woning"),
                              pad, QStringLiteral("Bijleenregeling"), p);
    if (Invoer(p, 6604) > 2021)
        c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("U heeft een datum verkoop woning ingevuld in de toekomst"),
                              pad, QString(), p);
}

void ControleerExPartners(TAangifteControle& c, int p)
{
    int32_t code1 = 0;
    int32_t code2 = 0;
    // True ends the rule. On false each code above 0 gives its own warning, so one call can add
    // two; two zeros add none.
    if (ControleerExPartner(p, code1, code2)) return;
    if (code1 > 0)
        c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Onjuiste gegevens bij ex-partner 1 ") + ExPartnerMelding(code1),
                              QStringLiteral("1400.00"), QString(), p);
    if (code2 > 0)
        c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("Onjuiste gegevens bij ex-partner 2  ") + ExPartnerMelding(code2),
                              QStringLiteral("1400.00"), QString(), p);
}

// Adds to the table without looking for duplicates, so a second call without WisControleRegels in
// between makes each rule registered here run, and warn, twice.
void RegistreerAftrekControles()
{
    // Both are person rules of one group and keep this order: annuities for declarant and partner,
    // then the own home for both. The order between groups comes from TControleGroep, not from
    // these lines.
    RegistreerPersoonsControleRegel(TControleGroep::LijfrentenEnLeningen, &ControleerLijfrenten);
    RegistreerPersoonsControleRegel(TControleGroep::LijfrentenEnLeningen, &ControleerEigenWoning);
    RegistreerControleRegel(TControleGroep::KapitaalverzekeringEnVerblijf, &ControleerKapitaalverzekeringEnVerblijf);
    // One registration is enough for both persons: the partner's turn, group 9, runs the rules of
    // this group again.
    RegistreerPersoonsControleRegel(TControleGroep::Persoon, &ControleerAftrekposten);
    RegistreerPersoonsControleRegel(TControleGroep::ExPartners, &ControleerExPartners);
}
