/*
 * Writes the opening facts of the declaration part for the current person: message kind, software,
 * consultant, identity, residence, partner situation and representative. Bouw enters through
 * SchrijfFeiten, which runs the section writers between Push and Pull; SchrijfKop hands the
 * partner questions to SchrijfPartnerVragen, which in turn uses SchrijfHuwelijkseStaat. A failed
 * write returns false and stops everything after it, while an unknown concept name throws
 * ETavFout. The choices rest on Persoon(), RekenToestand() and BerekeningsvariantGegevens(), so
 * those must be filled for the right person beforehand. VerhoudingTekst stands apart and only
 * formats a ratio.
 */
#include "xbrl/idecldj.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/adrestuples.h"

namespace {
// The one year with which the period texts below are turned into begin and end dates.
const QString kJaar = QStringLiteral("2021");
const QString kJ = QStringLiteral("j");

// Answer n (0..124) of person p as stored.
QString Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }
// Choice n (0..49) of the return.
QString AangifteKeuze(int n) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + n); }
}  // namespace

TIDeclDJ::TIDeclDJ() : TXBRL_ICust(QLatin1Char('A'), QStringLiteral("IDecl")) {}

// Looks up a concept by name, within ouderId when that is not 0. It throws rather than returning
// 0, so callers can nest it inside a Write call without testing the id.
int TIDeclDJ::Begrip(const char* naam, int ouderId)
{
    const int id = ZoekBegrip(QLatin1String(naam), ouderId);
    if (id == 0)
        throw ETavFout(QStringLiteral("TIDeclDJ: begrip onbekend = ") + QLatin1String(naam) +
                       (ouderId ? QStringLiteral(" in ") + BegripNaam(ouderId) : QString()));
    return id;
}

bool TIDeclDJ::Bouw() { return SchrijfFeiten(0); }

bool TIDeclDJ::SchrijfFeiten(int id)
{
    if (!Push(id)) return false;
    if (!SchrijfKop()) return false;
    // Short-circuit evaluation keeps the sections in this order and skips the rest once one fails.
    if (!SchrijfInkomen() || !SchrijfEigenWoningBox2() || !SchrijfBox3() || !SchrijfAftrekposten()) return false;
    if (!SchrijfVerzekeringEnBuitenland() || !SchrijfWinstUitOnderneming()) return false;
    return Pull(id);
}

// Decides both whether SchrijfKop writes the residence block and which route SchrijfPartnerVragen
// takes for the partner.
bool TIDeclDJ::IsCofM() const
{
    const int p = Persoon();
    return RekenToestand().IsCBiljet[p] || RekenToestand().IsMBiljet[p];
}

bool TIDeclDJ::SchrijfDatum(const QString& datum, int id)
{
    return SchrijfDatumFeit(*this, datum, id);
}

bool TIDeclDJ::SchrijfKop()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();

    // Message kind by the form kind.
    QString soort;
    // The form kind picks the pair of codes and profit picks within it: kind 6 gives 53 with
    // profit and 52 without. Any kind other than 6 or 7 is handled as a W or F form.
    switch (Rekenwaarde(674)) {
    case 7: soort = IsMBiljetMetWinst(p) ? QStringLiteral("66") : QStringLiteral("63"); break;
    case 6: soort = IsCBiljetMetWinst(p) ? QStringLiteral("53") : QStringLiteral("52"); break;
    default: soort = IsWOfFBiljetMetWinst(p) ? QStringLiteral("64") : QStringLiteral("62"); break;
    }
    if (!WriteStr(soort, true, Begrip("bd-i:TaxReturnMessageType"))) return false;

    // Software.
    const TAangifteSoftware& sw = AangifteSoftware();
    if (!WriteStr(sw.PakketNaam, true, Begrip("bd-i:SoftwarePackageName")) ||
        !WriteStr(GetVersieNummer(), true, Begrip("bd-i:SoftwarePackageVersion")) ||
        !WriteStr(sw.LeveranciersCode, true, Begrip("bd-i:SoftwareSupplierCode")) ||
        !WriteStr(sw.PakketId, true, Begrip("bd-i:SoftwareVendorAccountNumber")))
        return false;

    const int vereniging = Begrip("bd-t:ProfessionalAssociationForTaxServiceProvidersSpecification");
    if (!SchrijfBeroepsorganisatie(0, vereniging)) return false;

    // Consultant: the office's intermediary number first.
    const THuidigeGebruiker& adviseur = HuidigeGebruiker(0);
    QString eerste, tweede;
    KiesBeconnummers(HuidigKantoor().BECONnr, adviseur.KantoorBECONnr, eerste, tweede);
    // The name facts go together: without both initials and surname none of the three is written.
    // A blank Tussenvoegsels does not hold them back, and the telephone and number facts below are
    // written either way.
    if (!adviseur.Voorvoegsels.trimmed().isEmpty() && !adviseur.Achternaam.trimmed().isEmpty()) {
        if (!WriteStr(TrimEnKort(adviseur.Voorvoegsels, 10), true, Begrip("bd-i:TaxConsultantInitials")) ||
            !WriteStr(TrimEnKort(adviseur.Tussenvoegsels, 10), true, Begrip("bd-i:TaxConsultantPrefix")) ||
            !WriteStr(adviseur.Achternaam, true, Begrip("bd-i:TaxConsultantSurname")))
            return false;
    }
    // The watermark is reported as having no value. The concept's data kind decides which writer
    // and which no-value constant fit, so both kinds of definition are handled.
    const int watermerk = Begrip("bd-i:PrefilledTaxReturnIncomeUseWatermark");
    if (!WriteStr(CijfersMax14(adviseur.TelefoonNr), true, Begrip("bd-i:TaxConsultantTelephoneNumber")) ||
        !WriteStr(eerste, true, Begrip("bd-i:TaxConsultantNumber")) ||
        !WriteStr(tweede, true, Begrip("bd-i:IntermediaryTaxConsultantNumber")) ||
        !(BegripDataKind(watermerk) == dkJaNee ? WriteJN(QLatin1String(NoValueJN), true, watermerk)
                                                : WriteStr(QLatin1String(NoValueStr), true, watermerk)))
        return false;

    // Personal data.
    if (!WriteDate(AangifteTekst(p, at::Geboortedatum), true, Begrip("bd-i:DateOfBirth")) ||
        !WriteStr(TrimEnKort(PersoonVeld(p, 10114), 10), true, Begrip("bd-i:Initials")) ||
        !WriteStr(TrimEnKort(PersoonVeld(p, 10115), 10), true, Begrip("bd-i:Prefix")) ||
        !WriteStr(PersoonVeld(p, 10021), true, Begrip("bd-i:Surname")) ||
        !WriteStr(CijfersMax14(AangifteTekst(p, at::Telefoon)), true, Begrip("bd-i:TelephoneNumber")))
        return false;

    // Residence and migration of a C- or M-form filer.
    if (IsCofM()) {
        // The same stored date serves both directions; EmigratieRichting only selects the concept
        // it is reported under.
        if (t.IsMBiljet[p]) {
            const char* naam = t.EmigratieRichting ? "bd-i:EmigrationDate" : "bd-i:ImmigrationDate";
            if (!SchrijfDatum(PersoonVeld(p, 10155), Begrip(naam))) return false;
        }
        const int woonland = Begrip("bd-t:ResidenceForeignCountrySpecification");
        for (int n = 0; n <= 3; ++n)
            if (!SchrijfWoonland(n, woonland)) return false;
        // The social insurance fact is yes for every value of 682 except 1: 0 gives yes, 1 gives
        // no.
        if (!WriteStr(PersoonVeld(p, 10156), true, Begrip("bd-i:NationalityCode")) ||
            !WriteJN(JNTekst(Rekenwaarde(682) != 1), true,
                     Begrip("bd-i:ForeignerPartTaxYearSocialInsuranceContributionsPayableExists")) ||
            !WriteJN(Antwoord(p, 80), true, Begrip("bd-i:ForeignerPartTaxYearTaxpayerExists"), true))
            return false;
        // With answer 80 yes, answer 3 splits the route. If it is yes, the qualifying fact is
        // written and the non-discrimination question follows only for a filer who does not
        // qualify. If it is not yes, that question is written directly, without the qualifying
        // fact.
        if (Antwoord(p, 80) == kJ) {
            if (!WriteJN(Antwoord(p, 3), true, Begrip("bd-i:QualifyingForeignTaxpayerResidentCountry"))) return false;
            if (Antwoord(p, 3) == kJ) {
                const bool kwal = t.Kwalificerend[p];
                if (!WriteJN(JNTekst(kwal), true, Begrip("bd-i:QualifyingForeignTaxpayer"))) return false;
                if (!kwal && !SchrijfNonDiscriminatieLand()) return false;
            } else if (!SchrijfNonDiscriminatieLand()) {
                return false;
            }
        }
        const QString periode = PersoonVeld(p, 10014).trimmed();
        if (!periode.isEmpty()) {
            if (!WriteDate(PeriodeEindDatum(periode, kJaar), true, Begrip("bd-i:TaxCreditsTaxpayerPeriodEndDate")) ||
                !WriteDate(PeriodeBeginDatum(periode, kJaar), true, Begrip("bd-i:TaxCreditsTaxpayerPeriodStartDate")))
                return false;
        }
    }

    // A C-form filer without BF cards gets no partner facts at all, not even the living-together
    // answer.
    if (!(t.IsCBiljet[p] && !HeeftBFKaarten(p)) && !SchrijfPartnerVragen()) return false;

    if (!SchrijfVertegenwoordiger(0, Begrip("bd-t:TaxpayerHeirsRepresentativePresentation"))) return false;
    const QString kind = AangifteTekst(p, at::JongsteKindGeboortedatum);
    // A blank birth date leaves the fact out and still counts as success.
    if (!kind.trimmed().isEmpty() && !WriteDate(kind, true, Begrip("bd-i:YoungestChildDateOfBirth"))) return false;
    return true;
}

bool TIDeclDJ::SchrijfPartnerVragen()
{
    const int p = Persoon();
    const int ander = AnderePersoon(p);
    const TRekenToestand& t = RekenToestand();
    const TBerekeningsvariantGegevens& v = BerekeningsvariantGegevens();
    const uint32_t staat = v.HuwelijkseSituatie;
    const bool cOfM = IsCofM();

    // Situation 4 always gives no. Otherwise the answer is no only when the filer has no C or M
    // form and the other person has a C form without BF cards. After a no, nothing else about the
    // partner is written.
    const bool samen = !(staat == 4 || (!cOfM && t.IsCBiljet[ander] && !HeeftBFKaarten(ander)));
    if (!WriteJN(JNTekst(samen), true, Begrip("bd-i:LivingTogetherSpousesExists"))) return false;
    if (!samen) return true;

    const QString partnerPeriode = PersoonVeld(0, 10016).trimmed();
    // Stays true unless a C- or M-form filer has no PartnerBuitenlandsePeriode; it then suppresses
    // the cohabitation facts further down.
    bool samenwoonFeiten = true;
    if (cOfM) {
        const int beide = Begrip("bd-i:BothQualifiedForeignTaxpayerOrQualificationNonDiscrimination");
        if (PartnerBuitenlandsePeriode(p)) {
            if (!WriteJN(kJ, true, beide)) return false;
            if (AangifteTekst(p, at::PartnerOvergenomen) == kJ) {
                if (!SchrijfHuwelijkseStaat()) return false;
                // Only for situation 2 with fiscal partner status 1. The same period is then
                // written a second time below, under the cohabitation concepts.
                if (!partnerPeriode.isEmpty() && t.FiscalePartnerStatus == 1 && staat == 2) {
                    if (!SchrijfDatum(PeriodeBeginDatum(partnerPeriode, kJaar),
                                      Begrip("bd-i:MarriedForeignerPeriodPartOfYearStart")) ||
                        !SchrijfDatum(PeriodeEindDatum(partnerPeriode, kJaar),
                                      Begrip("bd-i:MarriedForeignerPeriodPartOfYearEnd")))
                        return false;
                }
            }
        } else {
            if (!WriteJN(QStringLiteral("n"), true, beide)) return false;
            samenwoonFeiten = false;
        }
    } else if (!SchrijfHuwelijkseStaat()) {
        return false;
    }

    // An M-form filer has already passed through the cOfM branch, so this block runs only after
    // the "both qualified" fact was written as no.
    if (t.IsMBiljet[p] && (t.FiscalePartnerStatus != 0 || staat == 3) && !t.Kwalificerend[2] &&
        !PartnerBuitenlandsePeriode(p)) {
        const bool gehuwd = Antwoord(p, 0) == kJ;
        if (!WriteJN(JNTekst(gehuwd), true, Begrip("bd-i:MigrationYearMarriedPeriod"))) return false;
        if (!gehuwd) {
            const bool voorwaarden = v.PartnervoorwaardenGelden == kJ;
            if (!WriteJN(JNTekst(voorwaarden), true,
                         Begrip("bd-i:MigrationYearConstraintSatisfactionPartnerTaxPurposesPeriod")))
                return false;
            // The same-address question is asked only when the couple was not married in the
            // period and the partner conditions hold.
            if (voorwaarden &&
                !WriteJN(AntwoordJN(1), true, Begrip("bd-i:MigrationYearSameAddressPeriod")))
                return false;
        }
        if (Antwoord(p, 2) == kJ &&
            !WriteJN(JNTekst(t.PartnerAanwezig), true, Begrip("bd-i:DomesticTaxationObligationSameEqualPeriod")))
            return false;
    }

    if (t.FiscalePartnerStatus == 1 && samenwoonFeiten) {
        if (!partnerPeriode.isEmpty()) {
            if (!SchrijfDatum(PeriodeBeginDatum(partnerPeriode, kJaar), Begrip("bd-i:CohabitationPeriodTaxYearStart")) ||
                !SchrijfDatum(PeriodeEindDatum(partnerPeriode, kJaar), Begrip("bd-i:CohabitationPeriodTaxYearEnd")))
                return false;
        }
        // Partner choice status 3 is enough for a yes; otherwise FiscalePartnersHeelJaar decides.
        const bool heelJaar = t.PartnerKeuzeStatus == 3 || FiscalePartnersHeelJaar(p);
        if (!WriteJN(JNTekst(heelJaar), true, Begrip("bd-i:RequestEntireYearPartnerTaxPurposes"))) return false;
    }

    const QString scheiding = PersoonVeld(0, 10138).trimmed();
    // Needs situation 1 or 2, choice 29 set to yes and a filled-in date. In situation 3 a stored
    // date is therefore ignored.
    if ((staat == 1 || staat == 2) && AangifteKeuze(29) == kJ && !scheiding.isEmpty())
        return SchrijfDatum(scheiding, Begrip("bd-i:ApplicationDivorceDate"));
    return true;
}

bool TIDeclDJ::SchrijfHuwelijkseStaat()
{
    const TBerekeningsvariantGegevens& v = BerekeningsvariantGegevens();
    const QString& adres = v.WoonadresKeuze;
    const int heelJaar = Begrip("bd-i:MarriedEntireTaxYear");
    // Each situation writes its own chain of answers, ruling out the earlier ones with an explicit
    // no. Situation 4 does not get here, because SchrijfPartnerVragen returns before the call.
    switch (v.HuwelijkseSituatie) {
    case 1: return WriteJN(kJ, true, heelJaar);
    case 2:
        return WriteJN(QStringLiteral("n"), true, heelJaar) &&
               WriteJN(kJ, true, Begrip("bd-i:MarriedPartOfTaxYear")) &&
               WriteJN(JNTekst(adres == QLatin1String("a")), true,
                       Begrip("bd-i:MarriedPartOfTaxYearEntireYearIdenticalAddress"));
    case 3: {
        const bool voorwaarden = v.PartnervoorwaardenGelden == kJ;
        if (!WriteJN(QStringLiteral("n"), true, heelJaar) ||
            !WriteJN(QStringLiteral("n"), true, Begrip("bd-i:MarriedPartOfTaxYear")) ||
            !WriteJN(JNTekst(voorwaarden), true, Begrip("bd-i:UnmarriedConstraintSatisfactionPartnerTaxPurposes")))
            return false;
        // Without the partner conditions the address questions do not apply, so the chain ends
        // here successfully.
        if (!voorwaarden) return true;
        if (!WriteJN(JNTekst(adres == QLatin1String("a")), true,
                     Begrip("bd-i:UnmarriedConstraintEntireYearIdenticalAddress")))
            return false;
        // Address choice "a" has already answered yes for the entire year. Choice "b" or "c" gives
        // no there and yes here; any other choice gives no twice.
        if (adres != QLatin1String("a"))
            return WriteJN(JNTekst(adres == QLatin1String("b") || adres == QLatin1String("c")), true,
                           Begrip("bd-i:UnmarriedConstraintPartOfYearIdenticalAddress"));
        return true;
    }
    default: return true;
    }
}

bool TIDeclDJ::SchrijfNonDiscriminatieLand()
{
    return WriteJN(AntwoordJN(76), true, Begrip("bd-i:ResidentCountryQualificationNonDiscrimination"));
}

// Turns a number text into a ratio of fixed width, two digits before the point and eight after:
// the value 7.5 becomes 07.50000000.
QString VerhoudingTekst(const QString& tekst)
{
    long double v = 0;
    try {
        v = LeesGetal(tekst);
    } catch (const std::exception&) {
        // Text that cannot be read counts as zero, so it yields 00.00000000 instead of ending the
        // build.
        v = 0;
    }
    // Written as a negated range so that NaN, which fails every comparison, is also caught. The
    // upper bound keeps rounding from producing three digits: 99.999999996 would otherwise print
    // as 100.00000000.
    if (!(v >= 0 && v <= 99.99999999L)) return QStringLiteral("00.00000000");
    // Formatted without the notation's signs: the decimal sign is always ".".
    QString t = QString::number(static_cast<double>(v), 'f', 8);
    // Tests the formatted text, not the value, because rounding can add a digit: 9.999999999 is
    // already 10.00000000 here and needs no leading zero.
    if (t.indexOf(QLatin1Char('.')) == 1) t.prepend(QLatin1Char('0'));
    return t;
}
