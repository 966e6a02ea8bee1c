/*
 * Compares the personal data, the answers and a few calculation results, and turns each mismatch
 * found into a warning with a text, a kind number and a screen path. The routines keep nothing
 * between them: they read the person record, the items and the calculation state anew, so the
 * calculation must have run first. The personal-number routine is called for one person at a time.
 * The other three run once for the whole return and ask MetPartner themselves before they turn to
 * the partner's data.
 */
#include "filing/persoonscontrole.h"

#include "calc/fiscal/landen.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/adressen.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "returndoc/persoonrecords.h"

#include <array>

namespace {

// Text fields of the person record.
constexpr int kPeriodeSamenwonen = 10016;
constexpr int kAchternaam = 10021;
constexpr int kStraat = 10022;
constexpr int kPlaats = 10023;
constexpr int kPostcode = 10026;
constexpr int kGeboortedatum = 10027;
constexpr int kRekeningnummer = 10060;
constexpr int kEmail = 10083;
constexpr int kVoorletters = 10114;
constexpr int kHuisnummer = 10119;
constexpr int kToevoeging = 10120;
constexpr int kVoorlettersVertegenwoordiger = 10121;
constexpr int kNaamVertegenwoordiger = 10123;
constexpr int kLand = 10137;
constexpr int kDatumVerzoekScheiding = 10138;
constexpr int kLandVertegenwoordiger = 10139;
// Answers of the person and of the return.
constexpr int kMedium = 12031;
constexpr int kGeboortedatumOnbekend = 12032;
constexpr int kNieuwRekeningnummer = 12037;
constexpr int kHoeAkkoordKlant = 11028;
constexpr int kVerzoekScheiding = 11030;
constexpr int kPartnerSoort = 11036;
constexpr int kWachtOpAkkoordKlant = 11048;
constexpr int kZelfdeAdres = 11049;
// The partnership choice of the partner screen ("d": no shared address).
constexpr int kPartnerkeuze = 11037;
// Calculation items and inputs.
constexpr int kGekozenBiljet = 5;
// Read for block 0 in both section 1 and section 2, and the two values are compared.
constexpr int kHuwelijksperiode = 466;
constexpr int kAnderBiljetNodig = 673;
constexpr int kVerzendBiljet = 674;
constexpr int kOverleden = 6022;
// A form-kind value that item 674 is compared with. kGekozenBiljet has the same number but is an
// item index, so the two are not interchangeable.
constexpr int kFBiljet = 5;

const QString kPadAangever = QStringLiteral("\\Persoon\\Aangever");
const QString kPadPartner = QStringLiteral("\\Persoon\\Partner");
const QString kPadSituatie = QStringLiteral("\\Persoon\\Situatie");
const QString kPadBijzondere = QStringLiteral("\\Persoon\\Bijzondere");
const QString kPadVertegenwoordigerF = QStringLiteral("\\Persoon\\Vertegenwoordiger F-biljet");

// The order is fixed by the flags of the personal-number check: flag i takes text i - 1, so flag 1
// takes the first text. PersoonPad picks the page by the same flag number.
const std::array<const char*, 5> kBSNMeldingen = {
    "BSN is fout",
    "BSN partner is fout (wordt meeverzonden)",
    "Gekozen/vastgesteld biljet is niet geschikt voor DigiD-verzending",
    "Partnersituatie niet geschikt",
    "Aangever en partner kunnen niet zelfde BSN hebben",
};

QString EigenPad(int persoon) { return persoon == 0 ? kPadAangever : kPadPartner; }

// The partner kind as the return's answer holds it: 1 married all year,
// 2 married part of the year, 3 living together, 4 other; 0 when not given.
int PartnerSoortCijfer()
{
    // Exactly one digit is accepted: "2" gives 2, while an empty answer, "x" or "12" gives 0.
    const QString a = AlgemeenAntwoord(kPartnerSoort);
    return a.size() == 1 && a[0].isDigit() ? a[0].digitValue() : 0;
}

// Kinds 1 and 2 both count as married; living together and an answer not given do not.
bool Gehuwd()
{
    const int soort = PartnerSoortCijfer();
    return soort == 1 || soort == 2;
}

// The section depends on the person, so the same item can come from different sections for
// declarant and partner.
int32_t BiljetSoort(int persoon, int item) { return Item(SectieVanPersoon(persoon), persoon, item); }

// A person files from abroad: a C-form or an M-form.
bool BuitenlandseSituatie(int persoon)
{
    const TRekenToestand& t = RekenToestand();
    return t.IsCBiljet[persoon] || t.IsMBiljet[persoon];
}

void GeboortedatumOnbekend(TAangifteControle& c, int p)
{
    const QString datum = PersoonVeld(p, kGeboortedatum);
    // The date is text in the order day, month, year. "01011950" with the answer "j" is reported
    // as 00-00-1950, the year being the four characters from position 4. Without that answer 1
    // January counts as a real birthday and nothing is reported.
    if (datum.startsWith(QLatin1String("0101")) && PersoonAntwoord(p, kGeboortedatumOnbekend) == QLatin1String("j"))
        c.VoegWaarschuwingToe(8,
                              c.Prefix(p) + QStringLiteral(" Geboortedatum = onbekend, verzonden wordt 00-00-") +
                                  datum.mid(4, 4) + QStringLiteral("; gerekend met 01-07"),
                              EigenPad(p), QString(), p);
}

void Voorletters(TAangifteControle& c, int p)
{
    // Ten characters still pass without a warning. The record itself is not shortened here.
    if (PersoonVeld(p, kVoorletters).size() > 10)
        c.VoegWaarschuwingToe(8,
                              c.Prefix(p) + QStringLiteral("Voorletters bij elektronische verzending ingekort tot 10 karakters "),
                              EigenPad(p), QString(), p);
}

void Achternaam(TAangifteControle& c, int p)
{
    if (PersoonVeld(p, kAchternaam).isEmpty())
        c.VoegWaarschuwingToe(9, c.Prefix(p) + QStringLiteral("Achternaam invullen"), EigenPad(p), QString(), p);
}

// The representative of an F-form filer, or else the e-mail address the
// client approves by (also an F-form filer's, once his representative is named).
void AkkoordPerEmail(TAangifteControle& c, int p)
{
    // The representative's name is read from person 0 for the partner too, since one
    // representative serves both. While that name is missing the e-mail address is not judged, so
    // a person gets at most one of these two warnings.
    if (BiljetSoort(p, kVerzendBiljet) == kFBiljet && PersoonVeld(0, kNaamVertegenwoordiger).isEmpty())
        c.VoegWaarschuwingToe(8, QStringLiteral("Vertegenwoordiger F-biljet: naam niet ingevuld"), kPadVertegenwoordigerF,
                              QString(), p);
    else if (!IsGeldigEmailadres(PersoonVeld(p, kEmail)))
        c.VoegWaarschuwingToe(8, c.Prefix(p) + QStringLiteral("emailadres onjuist"), EigenPad(p), QString(), p);
}

void Adres(TAangifteControle& c, int p)
{
    // Handed to the address check to receive its text, which is used only when the check returns
    // false. All findings on one address therefore go out as a single warning.
    QString meldingen;
    if (!ControleerAdresVelden(PersoonVeld(p, kStraat), PersoonVeld(p, kHuisnummer), PersoonVeld(p, kToevoeging),
                               meldingen, PersoonVeld(p, kLand), PersoonVeld(p, kPlaats), PersoonVeld(p, kPostcode)))
        c.VoegWaarschuwingToe(2, c.Prefix(p) + meldingen, EigenPad(p), QString(), p);
}

void Rekeningnummer(TAangifteControle& c, int p)
{
    // An empty number is passed over, and one of 1 to 9 characters has to satisfy
    // IsGeldigRekeningnummer.
    const QString nummer = PersoonVeld(p, kRekeningnummer);
    // Ten characters or more is an international account number, not checked here.
    if (!nummer.isEmpty() && nummer.size() <= 9 && !IsGeldigRekeningnummer(nummer))
        c.VoegWaarschuwingToe(7, c.Prefix(p) + QStringLiteral("Rekeningnummer teruggaaf niet correct"), EigenPad(p),
                              QString(), p);
}

// Depends on the answer alone; the account number in the record plays no part.
void NieuwRekeningnummer(TAangifteControle& c, int p)
{
    if (PersoonAntwoord(p, kNieuwRekeningnummer) == QLatin1String("j"))
        c.VoegWaarschuwingToe(8,
                              c.Prefix(p) +
                                  QStringLiteral("Nieuw rekeningnummer: zorg voor een nieuw rekeningnummer via "
                                                 "www.belastingdienst.nl"),
                              EigenPad(p), QString(), p);
}

}  // namespace

QString PersoonPad(int persoon, int soort)
{
    // The situation belongs to both persons, so this kind is settled before the person is looked
    // at.
    if (soort == 4) return kPadSituatie;
    // Flag 2 concerns the number of the other person, so the link swaps pages: person 1 with kind
    // 2 lands on kPadAangever.
    if (soort == 2) return persoon == 0 ? kPadPartner : kPadAangever;
    return persoon == 0 ? kPadAangever : kPadPartner;
}

void ControleerBSNMeldingen(TAangifteControle& c, int p)
{
    // The form-kind flag matters only for a return sent by DigiD.
    ControleerBSNsPersoon(p, PersoonAntwoord(p, kMedium) == QLatin1String("i"));
    // Read after the check above has run for this person, because the flags are its result.
    const TBSNVlaggen& vlaggen = BSNControleVlaggen(p);
    // The flags are numbered from 1, and element 0 is not used here.
    for (int i = 1; i <= 5; ++i) {
        if (!vlaggen[i]) continue;
        // The kind number comes from the running check and can differ per person. It is kept
        // because the extra advice below depends on it.
        const int soort = c.K(p);
        c.VoegWaarschuwingToe(soort, c.Prefix(p) + QLatin1String(kBSNMeldingen[static_cast<std::size_t>(i - 1)]),
                              PersoonPad(p, i), QString(), 0);
        // Second message on top of the first, for a filer from abroad whose own number is wrong:
        // it tells the user which choice on the send screen avoids the problem. With a kind other
        // than 9 it is left out.
        if (i == 1 && soort == 9 && BuitenlandseSituatie(p))
            c.VoegWaarschuwingToe(9,
                                  QStringLiteral("Kies op verzendscherm ") + c.Prefix(p) +
                                      QStringLiteral(" bij \"Wijze van aangifte doen\": Geen aangifte"),
                                  QString(), QString(), 0);
    }
    // Given for the declarant's pass alone, so the advice appears once and not again when the
    // partner is checked. It needs a country filled in for the partner: an empty field and "NLD"
    // both give no advice.
    if (p == 0 && vlaggen[2] && Gehuwd()) {
        const QString land = PersoonVeld(1, kLand);
        if (!land.isEmpty() && land != QLatin1String("NLD"))
            c.VoegWaarschuwingToe(8,
                                  QStringLiteral("Als de echtgenoot in het buitenland woont en geen kwalificerende "
                                                 "buitenlandse belastingplichtige is, dan geldt deze situatie als niet "
                                                 "getrouwd"),
                                  QStringLiteral("Persoon\\Partner"), QStringLiteral("Bepalen_situatie#PartnerinBuitenland"),
                                  0);
    }
}

void ControleerPersoonsgegevens(TAangifteControle& c)
{
    const bool partner = c.MetPartner();
    // Item 673 equal to 1 means another form is used than the chosen one. The text names both, the
    // chosen form from item 5 and the form used from item 674.
    if (BiljetSoort(0, kAnderBiljetNodig) == 1)
        c.VoegWaarschuwingToe(2,
                              c.Prefix(0) + QStringLiteral("Biljet (") + BiljetLetter(BiljetSoort(0, kGekozenBiljet)) +
                                  QStringLiteral(")") + QStringLiteral(" Kalvor gebruikt ") +
                                  BiljetLetter(BiljetSoort(0, kVerzendBiljet)) + QStringLiteral("-conceptbiljet"),
                              kPadAangever, QString(), 0);
    if (partner && BiljetSoort(1, kAnderBiljetNodig) == 1)
        c.VoegWaarschuwingToe(2,
                              c.Prefix(1) + QStringLiteral("Biljet (") + BiljetLetter(BiljetSoort(1, kGekozenBiljet)) +
                                  QStringLiteral(") is te beperkt") + QStringLiteral(" Kalvor gebruikt ") +
                                  BiljetLetter(BiljetSoort(1, kVerzendBiljet)) + QStringLiteral("-conceptbiljet"),
                              kPadPartner, QString(), 1);
    GeboortedatumOnbekend(c, 0);
    if (partner) GeboortedatumOnbekend(c, 1);
    Achternaam(c, 0);
    Voorletters(c, 0);
    // An F-form of either person is enough, but the partner's form kind counts only when there is
    // a partner.
    const bool fBiljet =
        BiljetSoort(0, kVerzendBiljet) == kFBiljet || (partner && BiljetSoort(1, kVerzendBiljet) == kFBiljet);
    // Concerns a representative who has a name but no initials. A missing name is a different
    // case, handled in AkkoordPerEmail.
    if (!PersoonVeld(0, kNaamVertegenwoordiger).isEmpty() && PersoonVeld(0, kVoorlettersVertegenwoordiger).isEmpty() &&
        fBiljet)
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Vertegenwoordiger F-biljet: voorletter niet ingevuld, gegevens niet in "
                                             "verzending"),
                              kPadVertegenwoordigerF, QString(), 0);

    const QString akkoord = AlgemeenAntwoord(kHoeAkkoordKlant);
    // The e-mail addresses matter only while the client's approval is awaited and was asked for in
    // one of these two ways; otherwise a wrong or empty address stays unreported.
    if (AlgemeenAntwoord(kWachtOpAkkoordKlant) == QLatin1String("j") &&
        (akkoord == QLatin1String("h") || akkoord == QLatin1String("e"))) {
        AkkoordPerEmail(c, 0);
        if (partner) AkkoordPerEmail(c, 1);
    }

    if (partner) {
        Achternaam(c, 1);
        const auto& inVerzendSet = AangifteControleDiensten().mediumInVerzendSet;
        // The service is optional and is tested before the call, because calling an empty one
        // would fail. The partner's initials are checked when it is set and returns true for
        // person 1; the declarant's are checked regardless.
        if (inVerzendSet && inVerzendSet(1)) Voorletters(c, 1);
    }

    Adres(c, 0);
    // A question not answered counts as a different address, so the partner's own fields are then
    // checked as well.
    if (partner && AlgemeenAntwoord(kZelfdeAdres) != QLatin1String("j")) Adres(c, 1);

    if (Gehuwd() && AlgemeenAntwoord(kVerzoekScheiding) == QLatin1String("j")) {
        const QString datum = PersoonVeld(0, kDatumVerzoekScheiding);
        // Tested first, so that DatumEerder is given a filled date. A date such as 31122020
        // together with partner choice "d" leads to the second warning.
        if (datum.isEmpty())
            c.VoegWaarschuwingToe(c.K(0), c.Prefix(0) + QStringLiteral("Vul de datum verzoek echtscheiding in"),
                                  kPadSituatie, QString(), 0);
        else if (AlgemeenAntwoord(kPartnerkeuze) == QLatin1String("d") &&
                 DatumEerder(datum, QStringLiteral("01012021")))
            c.VoegWaarschuwingToe(c.K(0),
                                  c.Prefix(0) + QStringLiteral("Geen gezamenlijk adres en echtscheiding vóór ") +
                                      QStringLiteral("2021") + QStringLiteral(", kies dan niet voor gehuwd"),
                                  kPadSituatie, QString(), 0);
    }
}

void ControleerHuwelijksperiodeEnOverlijden(TAangifteControle& c)
{
    const bool partner = c.MetPartner();
    const TRekenToestand& t = RekenToestand();
    // Both values belong to the declarant. Equal values are accepted; a warning follows when the
    // one in section 1 is the smaller.
    if (Gehuwd() && Item(1, 0, kHuwelijksperiode) < Item(2, 0, kHuwelijksperiode))
        c.VoegWaarschuwingToe(8, c.Prefix(0) + QStringLiteral("Huwelijksperiode niet logisch"), kPadBijzondere, QString(),
                              0);
    // Shared by two warnings below, one for a married filer from abroad and one for partnership
    // status 1. Both can appear in the same run.
    const bool periodeLeeg = PersoonVeld(0, kPeriodeSamenwonen).isEmpty();
    if (periodeLeeg && Gehuwd() && BuitenlandseSituatie(0))
        c.VoegWaarschuwingToe(8,
                              c.Prefix(0) + QStringLiteral("Huwelijksperiode - met name nodig bij M-biljet - niet ingevuld"),
                              kPadBijzondere, QString(), 0);
    // Unequal flags mean that exactly one of the two has an M-form. Without a partner the flag of
    // block 1 is not looked at.
    if (partner && t.IsMBiljet[0] != t.IsMBiljet[1])
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Niet beiden M-biljet wordt niet in alle gevallen ondersteund, controleer goed"),
                              QStringLiteral("\\Persoon\\Buitenlandse"), QStringLiteral("Biljetten#Combinatiebiljetten"), 0);
    if (t.FiscalePartnerStatus == 1 && periodeLeeg)
        c.VoegWaarschuwingToe(8,
                              QStringLiteral("Als u de periode huwelijk/samenwonen invult wordt deze bij "
                                             "deeljaarpartnerschap elektronisch meeverzonden"),
                              kPadBijzondere, QString(), 0);
    const bool aangeverOverleden = Invoer(0, kOverleden) > 0;
    // The partner's input counts only when the return has a partner, so a value left in block 1
    // does not report a death here.
    const bool partnerOverleden = partner && Invoer(1, kOverleden) > 0;
    if (aangeverOverleden)
        c.VoegWaarschuwingToe(2, c.Prefix(0) + QStringLiteral("Is overleden. "), kPadAangever, QString(), 0);
    if (partnerOverleden)
        c.VoegWaarschuwingToe(2, c.Prefix(1) + QStringLiteral("Is overleden. "), kPadPartner, QString(), 1);
    if (aangeverOverleden || partnerOverleden) {
        // The representative is read from person 0 whichever of the two died, so one country is
        // checked even when both did.
        QString land = PersoonVeld(0, kLandVertegenwoordiger);
        if (!LandCodeGeldig(land, true, true, true))
            c.VoegWaarschuwingToe(9, QStringLiteral("Geen correct land bij vertegenwoordiger overledene ingevuld"),
                                  QStringLiteral("\\Persoon\\Vertegenwoordiger"), QString(), 0);
    }
    // Kind 1 is married all year, which a death in the year contradicts; kind 2, married part of
    // the year, passes.
    if (PartnerSoortCijfer() == 1 && (Invoer(0, kOverleden) > 0 || Invoer(1, kOverleden) > 0))
        c.VoegWaarschuwingToe(9, QStringLiteral("Kies deel jaar getrouwd bij overlijden"), kPadSituatie, QString(), 0);
}

// Both account numbers are checked before the notices on new numbers, so the warnings are ordered
// by subject and not by person.
void ControleerRekeningnummers(TAangifteControle& c)
{
    Rekeningnummer(c, 0);
    if (c.MetPartner()) Rekeningnummer(c, 1);
    NieuwRekeningnummer(c, 0);
    if (c.MetPartner()) NieuwRekeningnummer(c, 1);
}

// The first routine takes a person number and so needs the per-person registration; the others are
// registered as rules for the whole return.
void RegistreerPersoonsControles()
{
    RegistreerPersoonsControleRegel(TControleGroep::PersoonsnummersEnAdres, &ControleerBSNMeldingen);
    RegistreerControleRegel(TControleGroep::Persoonsgegevens, &ControleerPersoonsgegevens);
    RegistreerControleRegel(TControleGroep::HuwelijksperiodeEnOverlijden, &ControleerHuwelijksperiodeEnOverlijden);
    RegistreerControleRegel(TControleGroep::Rekeningnummers, &ControleerRekeningnummers);
}
