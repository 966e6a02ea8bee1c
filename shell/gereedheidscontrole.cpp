/*
 * Judges whether a tax return is ready to be sent and adds its findings as warnings to the
 * TAangifteControle passed in. RegistreerGereedheidsControles hangs the rules in their groups, and
 * the check then calls them with that object. The rules read the return's fields, answers and
 * items per person, 0 for the declarant and 1 for the partner, next to the current office and
 * users. ControleerVerzendstatus splits the path: an inspection reports send dates, while a send
 * goes through ControleerVerzending and its helpers for the medium. What the main frame must
 * supply comes through GereedheidDiensten, whose functions may be unset.
 */
#include "shell/gereedheidscontrole.h"

#include "calc/controlepredicaten.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "filing/aangiftecontrole.h"
#include "filing/persoonscontrole.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/systeeminfo.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "shell/hoofdvensterlogica.h"
#include "shell/verzendmedium.h"

#include <cmath>

namespace {

constexpr int kVerzenddatum = 10080;      // field: the date the return was sent
constexpr int kNaamBehandelaar = 10058;   // field of the declarant: the return's handler
constexpr int kBiljetKeuze = 12010;       // answer: the chosen form letter, "g" no form
constexpr int kAanslagKeuze = 655;        // item: the expected assessment
constexpr int kTerugTeOntvangen = 658;    // item: the refund expected
constexpr int kVerzendBiljet = 674;       // item: the form kind the return is sent on
constexpr int kKantoorKlant = 6498;       // input: the office the client belongs to
// Kinds of form as item kVerzendBiljet holds them. ControleerWinstaangifteVerzendwijze also
// compares by order (f > kWBiljet), so the values matter beyond equality.
constexpr int kWBiljet = 4;
constexpr int kPBiljet = 3;
constexpr int kCBiljet = 6;
// The communication module's lowest version that sends this year's returns.
constexpr long double kMinimaleModuleversie = 13.3L;

const QString kPadPlanning = QStringLiteral("\\Algemeen\\Planning aangifte");

// Reads the item in the calculation variant that is set for this person, so that the rules judge
// the figures of that variant and not those of another one.
int32_t EigenItem(int p, int item) { return Item(RekenToestand().Berekeningsvariant[p], p, item); }

// A one-letter code, for which MeldVerzendwijze has the list of letters, or empty while no medium
// is chosen. "g" means that no return is filed.
QString Medium(int p) { return VerzendMedium(p); }

// True when the form letter says no form but the medium does not say that no return is filed. An
// empty medium counts as a contradiction too, since it differs from "g".
bool GeenBiljetMaarVerzending(int p)
{
    return Medium(p) != QLatin1String("g") && PersoonAntwoord(p, kBiljetKeuze) == QLatin1String("g");
}

void MeldVerzendwijze(TAangifteControle& c, const QString& pre, int p)
{
    const QString medium = Medium(p);
    const QString datum = PersoonVeld(p, kVerzenddatum);
    // Shorthand for the messages that lead to the planning page. The messages about a missing
    // medium or a missing form carry no path and call VoegWaarschuwingToe directly.
    auto meld = [&](int soort, const QString& tekst) { c.VoegWaarschuwingToe(soort, pre + tekst, kPadPlanning, QString(), p); };
    if (medium.isEmpty()) {
        c.VoegWaarschuwingToe(9, pre + QStringLiteral("Geen aangiftemedium gekozen (zie hieronder)"), QString(), QString(), p);
    } else {
        // Indexing is allowed here because the empty medium was handled above. Only the first
        // letter counts, and a letter without a case adds no message.
        switch (medium[0].toLatin1()) {
        case 'a':
            // A known send date gives kind 2 with the date in words; without a date the same
            // medium gives kind 8, because the sending cannot be placed in time.
            if (!datum.isEmpty())
                meld(2, QStringLiteral("Aangifte eerder verstuurd (") + DatumVoluit(datum) + QStringLiteral(")"));
            else
                meld(8, QStringLiteral("Aangifte eerder verstuurd (datum verzending onbekend)"));
            break;
        case 'd': meld(2, QStringLiteral("Elektronische aangifte via DigiPoort in XBRL-formaat ")); break;
        case 'e': meld(2, QStringLiteral("Elektronische aangifte met RVX (certificaten)")); break;
        case 'g':
            // Once a send date is stored, choosing not to file contradicts it and gives kind 8
            // with the date. Without a date the choice is merely reported as kind 7.
            if (!datum.isEmpty())
                meld(8, QStringLiteral("Keuze voor \"Geen aangifte doen\" is niet meer mogelijk, want de aangifte is "
                                       "verzonden op ") +
                            DatumVoluit(datum));
            else
                meld(7, QStringLiteral("Geen aangifte doen"));
            break;
        case 'i': meld(2, QStringLiteral("Elektronische aangifte via DigiD")); break;
        case 'n':
            meld(2, QStringLiteral("Elektronische aangifte met RVX (pincode - wellicht niet meer toegestaan in de loop "
                                   "van 2012)"));
            break;
        case 'p': meld(2, QStringLiteral("Aangifte afdrukken op papier (Pdf-biljet)")); break;
        case 'q': meld(7, QStringLiteral("Aangifte overschrijven op uitgereikte biljet")); break;
        case 'v': meld(2, QStringLiteral("Elektronische aangifte via verzend service")); break;
        case 'w': meld(2, QStringLiteral("Elektronische aangifte via Web service")); break;
        case 'z': meld(2, QStringLiteral("Klant stuurt de aangifte zelf naar de Belastingdienst")); break;
        default: break;
        }
    }
    // Stands outside the branches above, so a person without a medium can get this message as well
    // as the one about the missing medium.
    if (GeenBiljetMaarVerzending(p))
        c.VoegWaarschuwingToe(2, pre + QStringLiteral("Geen aangiftebiljet - toch in verzending?"), QString(), QString(), p);
}

void MeldVerwachteAanslag(TAangifteControle& c, const QString& pre, int p)
{
    // The expected assessment matters only for a person who files no return: then a refund would
    // be missed or an assessment is still to be expected. With another medium, or none, nothing is
    // reported.
    if (Medium(p) != QLatin1String("g")) return;
    const QString pad = QStringLiteral("\\Aanslagen\\Aanslagen");
    // Only the values 3 to 7 lead to a message, and 3 is the one that shows an amount. Other
    // values pass silently.
    switch (EigenItem(p, kAanslagKeuze)) {
    case 3:
        c.VoegWaarschuwingToe(7, pre + QStringLiteral("Terug te ontvangen E ") + IntNaarTekst(ib::ChkNeg(EigenItem(p, kTerugTeOntvangen))),
                              pad, QString(), p);
        break;
    case 4: c.VoegWaarschuwingToe(8, pre + QStringLiteral("Aanslag (belasting vlak boven grens)"), pad, QString(), p); break;
    case 5: c.VoegWaarschuwingToe(8, pre + QStringLiteral("Aanslag (belasting boven grens)"), pad, QString(), p); break;
    case 6:
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Aanslag (voorlopige teruggaaf wegens aftrekposten)"), pad, QString(),
                              p);
        break;
    case 7:
        c.VoegWaarschuwingToe(8, pre + QStringLiteral("Aanslag (voorlopige teruggaaf foutief/te hoog)"), pad, QString(), p);
        break;
    default: break;
    }
}

// Checks whether the chosen medium can carry the kind of form. An empty medium is left to
// MeldVerzendwijze, which already reports it.
void ControleerWinstaangifteVerzendwijze(TAangifteControle& c, const QString& pre, int p)
{
    const QString medium = Medium(p);
    if (medium.isEmpty()) return;
    const int32_t f = EigenItem(p, kVerzendBiljet);
    const bool winst = HeeftWinstgegevens(p);
    const QString pad = PersoonPad(p, 3);
    // The W form has its own two messages and returns, so the general DigiD rule below cannot
    // report the same medium a second time.
    if (f == kWBiljet) {
        if (medium == QLatin1String("i"))
            c.VoegWaarschuwingToe(9, pre + QStringLiteral("Winstaangifte via DigiD niet mogelijk"), pad, QString(), p);
        else if (medium == QLatin1String("q"))
            c.VoegWaarschuwingToe(8, pre + QStringLiteral("Winstaangifte mag alleen elektronisch ingestuurd worden"), pad,
                                  QString(), p);
        return;
    }
    // DigiD accepts the P form, and the C form as long as there are no profit data. For example, f
    // = 6 without profit data passes, f = 6 with profit data is reported, and f = 3 passes in both
    // cases.
    if (medium == QLatin1String("i") && f != kPBiljet && (f != kCBiljet || winst)) {
        // The addition for entrepreneurs appears only for kinds above 4 with profit data, so f = 6
        // gets it here and f = 2 does not, even when profit data exist.
        const QString letter = BiljetLetter(f) + (f > kWBiljet && winst ? QStringLiteral(" ondernemer") : QString());
        c.VoegWaarschuwingToe(9, pre + letter + QStringLiteral(" via DigiD niet mogelijk"), pad, QString(), p);
    }
}

void ControleerSamenwerkingsverbandJaarstukken(TAangifteControle& c, const QString& pre, int p)
{
    const QString pad = QStringLiteral("Bedrijfsgegevens");
    // Each of the two rules is a one-way dependency: the first input may be filled only when its
    // counterpart is too. With 6704 = 1 and 6703 = 0 the warning appears; with 6703 filled and
    // 6704 = 0 it does not. The pair 6707 and 6706 works the same way.
    if (Invoer(p, 6704) > 0 && Invoer(p, 6703) == 0)
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("Jaarstuk buitenvennootschappelijk vereist óók jaarstuk "
                                                   "Samenwerkingsverband met herleiden"),
                              pad, QString(), 0);
    if (Invoer(p, 6707) > 0 && Invoer(p, 6706) == 0)
        c.VoegWaarschuwingToe(8,
                              pre + QStringLiteral("Persoonlijk jaarstuk met verdichting vereist óók jaarstuk "
                                                   "Samenwerkingsverband zonder herleiden"),
                              pad, QString(), 0);
}

// The module the main frame started, below the version that sends this year.
bool ModuleTeOud()
{
    // The function is empty until the main frame registers it. That case is treated like version
    // 0, no module running.
    const auto& versie = GereedheidDiensten().gestarteModuleversie;
    const long double v = versie ? versie() : 0;
    // Version 0 must not count as too old, hence the lower bound. A version 12.9 is reported and
    // 14 is not.
    return v > 0 && v < kMinimaleModuleversie;
}

// The sending half of ControleerVerzendstatus. Each rule runs for both persons before the next
// rule starts, so the warnings of one rule stay together in the list.
void ControleerVerzending(TAangifteControle& c)
{
    const bool partner = c.MetPartner();
    // Partners who share a medium and have no contradiction in their form choice get one message
    // without a prefix. With "d" and "d" there is one line; with "d" and "p", or when one of them
    // chose no form, each person gets a line with their own prefix.
    if (partner && (Medium(0) != Medium(1) || GeenBiljetMaarVerzending(0) || GeenBiljetMaarVerzending(1))) {
        MeldVerzendwijze(c, c.Prefix(0), 0);
        MeldVerzendwijze(c, c.Prefix(1), 1);
    } else {
        MeldVerzendwijze(c, QString(), 0);
    }
    // Index 1 is the user who sends, index 0 the one who handles the return;
    // ControleerKantoorEnGebruiker uses the same two indexes.
    const THuidigeGebruiker& verzender = HuidigeGebruiker(1);
    if (verzender.Voorvoegsels.isEmpty() && !verzender.Naam.isEmpty())
        c.VoegWaarschuwingToe(2,
                              QStringLiteral("Bij verzending naar Digipoort wordt de naam van de inzender ") +
                                  verzender.Naam + QStringLiteral(" alleen meegestuurd als ook een voorletter is ingevuld"),
                              QString(), QString(), 0);
    for (int p = 0; p <= (partner ? 1 : 0); ++p) MeldVerwachteAanslag(c, c.Prefix(p), p);
    for (int p = 0; p <= (partner ? 1 : 0); ++p) ControleerWinstaangifteVerzendwijze(c, c.Prefix(p), p);
    for (int p = 0; p <= (partner ? 1 : 0); ++p) ControleerSamenwerkingsverbandJaarstukken(c, c.Prefix(p), p);
    // An old module is only an obstacle when the sending goes through it. The version in the text
    // is written out apart from kMinimaleModuleversie, so both have to be changed together.
    if (VerzendtViaCommunicatieModule() && ModuleTeOud())
        c.VoegWaarschuwingToe(9, QStringLiteral("Bswkvk9661 vereist minimaal versie ") + QStringLiteral("13.3") +
                                     QStringLiteral(" van de Zendvalk"),
                              QString(), QString(), 0);
}

}  // namespace

TGereedheidDiensten& GereedheidDiensten()
{
    // A local static is built at the first call, so registration during start-up does not depend
    // on the order in which other static objects are built. Callers get a reference to the one
    // shared object, and what they assign stays for later checks.
    static TGereedheidDiensten diensten;
    return diensten;
}

void ControleerSysteemdatum(TAangifteControle& c, const QString& vandaag)
{
    // The comparison is strict: on 1 January 2022 itself there is no warning, on 31122021 there
    // is. The year is also written out in the message below and has to follow the date used here.
    if (DatumEerder(vandaag, QStringLiteral("01012022")))
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Uw systeemdatum (") + vandaag +
                                  QStringLiteral(") ligt vóór eerste datum inzenden (0101") + QStringLiteral("2022") +
                                  QStringLiteral("), dit kan storingen opleveren"),
                              QString(), QString(), 0);
}

void ControleerVerzendstatus(TAangifteControle& c)
{
    // Comes before both paths, so the client-year rows are asked for in an inspection as well as
    // in a send. When nothing is registered the step is skipped and the check goes on.
    if (const auto& klantjaar = GereedheidDiensten().klantjaarRecords) klantjaar(c.MetPartner());
    // An inspection only states, for each person, that the return was sent and when. The rules on
    // medium, module and operating system would be noise there, so the routine returns before
    // them.
    if (!c.ViaVerzenden()) {
        for (int p = 0; p <= (c.MetPartner() ? 1 : 0); ++p) {
            const QString datum = PersoonVeld(p, kVerzenddatum);
            if (!datum.isEmpty())
                c.VoegWaarschuwingToe(2,
                                      c.Prefix(p) + QStringLiteral("Aangifte is verzonden op ") +
                                          DatumMetScheidingsteken(datum, QLatin1Char('-')),
                                      kPadPlanning, QString(), p);
        }
        return;
    }
    ControleerVerzending(c);
    const QString datum = PersoonVeld(0, kVerzenddatum);
    // The same fact weighs more here than in an inspection: a second send of a return already sent
    // gives kind 8, where the inspection gives kind 2.
    if (!datum.isEmpty())
        c.VoegWaarschuwingToe(8,
                              c.Prefix(0) + QStringLiteral("Aangifte is reeds verzonden op ") +
                                  DatumMetScheidingsteken(datum, QLatin1Char('-')),
                              kPadPlanning, QString(), 0);
    // Version 0 is a system that is not Windows: there the rule says nothing.
    const int windows = GeefWindowsVersie();
    if (windows > 0 && windows < 11)
        c.VoegWaarschuwingToe(8, QStringLiteral("Digipoort vereist Windows 7 of hoger"), QString(), QString(), 0);
}

// Reports at most one card, the first match in slot order, because one is enough to say that the
// conversion has not been looked through.
void ControleerNietGezieneKaarten(TAangifteControle& c)
{
    const TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return;
    // Slots count from 1. VolgendeVrij is the first slot not yet used and is left out, while the
    // capacity itself is still a valid slot, so a full box is read to its last card and not
    // beyond.
    for (int slot = 1; slot < bak.VolgendeVrij() && slot <= bak.Capaciteit(); ++slot) {
        if (bak.Status(slot) != 1) continue;
        const TKaart& kaart = bak.Kaart(slot);
        if (kaart.Merk() != QLatin1String("*")) continue;
        const QString letter = kaart.Letter();
        // The test for an empty letter is needed because contains() is true for an empty string,
        // which would give a card without a letter to the partner.
        const bool vanPartner = !letter.isEmpty() && QStringLiteral("EFG").contains(letter);
        // Partner cards can remain in the box while the return has no partner. They are passed
        // over, and so are cards whose letter is not allowed, because the warning would point to a
        // card the user need not open.
        if (vanPartner && !c.MetPartner()) continue;
        if (!KaartLetterToegestaan(letter)) continue;
        const int p = vanPartner ? 1 : 0;
        const QString code = kaart.Code();
        c.VoegWaarschuwingToe(6,
                              c.Prefix(p) + QStringLiteral("Nog niet alle kaarten gezien na conversie. (Aangifte ") + code +
                                  QStringLiteral(")"),
                              code, QString(), p);
        return;
    }
}

void ControleerLengte(TAangifteControle& c, const QString& tekst, int maximum)
{
    // A text of exactly the maximum passes. With a maximum of 35, a text of 38 characters is
    // reported together with its first 35; the text itself is not changed here.
    if (tekst.size() > maximum)
        c.VoegWaarschuwingToe(2,
                              tekst + QStringLiteral(" is langer dan ") + QString::number(maximum) +
                                  QStringLiteral(" karakters en wordt bij verzending ingekort tot ") + tekst.left(maximum),
                              QString(), QString(), 0);
}

// Compares the intermediary numbers and offices of four sources: the office in memory, the
// handler, the sender and the office stored with each person. The rules are independent of each
// other, so one mismatch can lead to several warnings.
void ControleerKantoorEnGebruiker(TAangifteControle& c)
{
    const THuidigKantoor& kantoor = HuidigKantoor();
    const THuidigeGebruiker& behandelaar = HuidigeGebruiker(0);
    const THuidigeGebruiker& verzender = HuidigeGebruiker(1);
    QString gebruikersnaam;
    qint32 gebruikerKantoor = 0;
    // Without a data module the user name stays empty and the user's office 0. The flag keeps the
    // office comparison further down from taking that 0 for a real office.
    const bool metDatabase = GetDataModule() != nullptr;
    if (metDatabase) {
        const TTavGebruikerRec& g = ModuleStaat(*GetDataModule()).HuidigeGebruiker;
        gebruikersnaam = g.Gebruikersnaam;
        gebruikerKantoor = g.KantoorID;
    }
    const QString kantoorPad = QStringLiteral("Kantoorgegevens");
    const QString gebruikerPad = QStringLiteral("Gebruikergegevens");
    const qint32 kantoorAangever = Invoer(0, kKantoorKlant);

    // A missing number and a wrong one are told apart: empty gives kind 8, while a number that
    // fails the validity test gets the kind that KBeide returns.
    if (kantoor.BECONnr.isEmpty())
        c.VoegWaarschuwingToe(8, QStringLiteral("Beconnummer is niet ingevuld"), kantoorPad, QString(), 0);
    else if (!IsGeldigBeconnummer(kantoor.BECONnr))
        c.VoegWaarschuwingToe(c.KBeide(), QStringLiteral("Beconnummer is niet correct"), kantoorPad, QString(), 0);
    // The number at the sender's office is optional here, so only a filled one is tested for
    // validity.
    if (BevatTekst(verzender.KantoorBECONnr) && !IsGeldigBeconnummer(verzender.KantoorBECONnr))
        c.VoegWaarschuwingToe(c.KBeide(),
                              QStringLiteral("Beconnummer kantoor ") + gebruikersnaam + QStringLiteral(" niet correct"),
                              gebruikerPad, QString(), 0);
    ControleerLengte(c, kantoor.PostAdres.StraatPostbus, 35);
    if (kantoor.ID != kantoorAangever)
        c.VoegWaarschuwingToe(c.KBeide(), QStringLiteral("Kantoor in geheugen wijkt af van kantoor aangever"), kantoorPad,
                              QString(), 0);
    // Looks only at the offices stored in the return, so it can fire even when the office in
    // memory matches that of the declarant.
    if (c.MetPartner() && Invoer(1, kKantoorKlant) != kantoorAangever)
        c.VoegWaarschuwingToe(8, QStringLiteral("De aangever is toegewezen aan een ander kantoor dan de partner"),
                              QStringLiteral("\\Persoon\\Partner"), QString(), 0);
    if (metDatabase && gebruikerKantoor != kantoorAangever)
        c.VoegWaarschuwingToe(7,
                              QStringLiteral("Gebruiker ") + gebruikersnaam +
                                  QStringLiteral(" zit bij een ander kantoor dan de aangever"),
                              gebruikerPad, QString(), 0);
    const QString behandelaarBecon = behandelaar.KantoorBECONnr;
    // A handler without a number is left out of this comparison and the next. For example, with
    // handler 111, office 222 and sender 111 only this warning appears; with office 111 and sender
    // 222 only the next one does.
    if (!behandelaarBecon.isEmpty() && behandelaarBecon != kantoor.BECONnr)
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Beconnummer behandelaar ") + PersoonVeld(0, kNaamBehandelaar) +
                                  QStringLiteral(" (") + behandelaarBecon +
                                  QStringLiteral(") wijkt af van beconnummer kantoor ") + kantoor.Naam +
                                  QStringLiteral(" (") + kantoor.BECONnr + QStringLiteral(")"),
                              kantoorPad, QString(), 0);
    if (!behandelaarBecon.isEmpty() && behandelaarBecon != verzender.KantoorBECONnr)
        c.VoegWaarschuwingToe(2,
                              QStringLiteral("Beconnummer verzender ") + gebruikersnaam + QStringLiteral(" (") +
                                  verzender.KantoorBECONnr + QStringLiteral(") wijkt af van beconnummer behandelaar ") +
                                  PersoonVeld(0, kNaamBehandelaar) + QStringLiteral(" (") + behandelaarBecon +
                                  QStringLiteral(")"),
                              gebruikerPad, QString(), 0);
}

void ControleerAantekeningen(TAangifteControle& c)
{
    if (HeeftAantekeningen())
        c.VoegWaarschuwingToe(2, QStringLiteral("Aangifte met aantekeningen"), QStringLiteral("\\Persoon\\Dossier"),
                              QString(), 0);
}

// Connects the rules to the check at start-up. The group given with each rule decides its place,
// and the clock is passed in so that the caller determines where the date comes from.
void RegistreerGereedheidsControles(QString (*vandaag)())
{
    // The lambda keeps the function pointer and calls it whenever the rule runs, so a program left
    // open past midnight is checked against the new date. The pointer must therefore be valid for
    // as long as the rule is registered.
    RegistreerControleRegel(TControleGroep::Systeemdatum,
                            [vandaag](TAangifteControle& c) { ControleerSysteemdatum(c, vandaag()); });
    RegistreerControleRegel(TControleGroep::KlantjaarEnMedium, &ControleerVerzendstatus);
    RegistreerControleRegel(TControleGroep::NietGezieneKaarten, &ControleerNietGezieneKaarten);
    RegistreerControleRegel(TControleGroep::KantoorEnGebruiker, &ControleerKantoorEnGebruiker);
    RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, &ControleerAantekeningen);
}
