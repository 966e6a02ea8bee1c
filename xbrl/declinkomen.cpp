// The income sections of the declaration: the income summary of the three
// boxes, work and benefits, travel, other activities, alimony and periodic
// payments, annuity premiums with the annual margins, redemptions and
// refunds, negative personal deductions and the wide revaluation; and the
// small helpers the section writers share.
//
// Items are read from four places that look alike: Rekenwaarde (the
// person's block in his section), RekenwaardeGezamenlijk (the joint block
// for fiscal partners), RekenwaardeSectie0 (section 0) and, in box 3,
// RekenwaardePeriode (by period kind).

#include "xbrl/idecldj.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/lijfrentepremies.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

namespace {
const QString kJ = QStringLiteral("j");
// Text variant of the collector that also takes the card's second text: the
// policy number of an annuity or disability insurance.
constexpr int kMetPolisnummer = 2;

// Answer n of a person stands n places after the first answer field; this file asks for answers 35
// and 119.
QString Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }
}  // namespace

// --- Shared helpers ---------------------------------------------------------------

int TIDeclDJ::Variant() const { return RekenToestand().Berekeningsvariant[Persoon()]; }

// Under variant 1 the result is 2 and no longer the filer's index. Pass it to the collectors, but
// keep Persoon() for lookups by filer.
int TIDeclDJ::VerzamelPersoon() const { return Variant() == 1 ? 2 : Persoon(); }

// The shift is added to the person index, so a caller can test the flag in another block than the
// filer's own. Any nonzero flag counts as filled.
bool TIDeclDJ::RubriekGevuld(int vlag, int blokVerschuiving) const
{
    return RubriekVlag(Variant(), Persoon() + blokVerschuiving, vlag) != 0;
}

// Looks the concept up by name alone, so it suits facts outside a tuple; facts inside one pass the
// tuple id to Begrip as well. The write condition is fixed at true, which leaves any further
// choice about an amount to WriteInt and the forced flag.
bool TIDeclDJ::Bedrag(const char* naam, long double waarde, bool geforceerd)
{
    return WriteInt(true, Begrip(naam), waarde, geforceerd);
}

// The counterpart of Bedrag for the previous year. It has no forced flag, and WriteInt and
// WriteIntVJ can share a concept name.
bool TIDeclDJ::BedragVorigJaar(const char* naam, long double waarde) { return WriteIntVJ(true, Begrip(naam), waarde); }

// Calls WriteJN for a false answer as well; what becomes of it is settled by JTekst and WriteJN,
// not by the callers.
bool TIDeclDJ::JaAls(const char* naam, bool ja) { return WriteJN(JTekst(ja), true, Begrip(naam)); }

// Writes rows 1 to aantal of the collection made last, so the caller must collect first and use
// that count. A count of 0 writes nothing and succeeds.
bool TIDeclDJ::SchrijfRegelTuples(const char* tuple, int aantal, bool genummerd)
{
    // Numbering comes before the first tuple, because a row has to carry its number by the time it
    // is written.
    if (genummerd) NummerDubbeleRegels();
    const int id = Begrip(tuple);
    for (int i = 1; i <= aantal; ++i)
        if (!SchrijfSpecificatieTuple(i, id)) return false;
    return true;
}

// Collects the rows of one card code and writes them in one go. A negative person or card kind
// means the default: the filer, and 12 for an M-form or 0 otherwise.
bool TIDeclDJ::SchrijfRegels(const char* tuple, const char* code, int indeling, bool genummerd, int modus, int persoon,
                             int kaartSoort, int tekstVariant)
{
    const int p = persoon < 0 ? Persoon() : persoon;
    // A card kind of 0 is a real choice, which the study costs make, so the test is >= 0. The form
    // type is looked up by Persoon() and not by p, because p can be 2, the collecting person of
    // variant 1.
    const int soort = kaartSoort >= 0 ? kaartSoort : (RekenToestand().IsMBiljet[Persoon()] ? 12 : 0);
    const int n =
        VerzamelSpecificaties(p, tekstVariant, indeling, QLatin1String(code), 99, modus, false, QString(), soort);
    return SchrijfRegelTuples(tuple, n, genummerd);
}

// Turns two amounts, previous year and current year, into the layout for the collector. With 3000
// and 2500 the result is 23, with 2499 and 2500 it is 3, with 2500 and 0 it is 2. With both below
// 2500 it is 0, and the caller then skips the rows.
int TIDeclDJ::RegelSoortDrempel2500(int a, int b) const
{
    const bool vorig = Rekenwaarde(a) >= 2500;
    const bool nu = Rekenwaarde(b) >= 2500;
    if (vorig && nu) return 23;
    if (nu) return 3;
    if (vorig) return 2;
    return 0;
}

// --- Income ------------------------------------------------------------------------

bool TIDeclDJ::SchrijfInkomen()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    auto item = [this](int n) { return Rekenwaarde(n); };

    // Income summary.
    static const struct {
        // Each item is read from the filer's own block. The groups before, settled and after keep
        // the box order 1, 3, 2, so read the item number with its name and not by position.
        const char* naam;
        int item;
    } kOverzicht[] = {
        {"bd-i:IncomeThresholdTaxpayer", 422},
        {"bd-i:OverallIncome", 444},
        {"bd-i:SettledPersonAttachedDeductionTotalAmount", 447},
        {"bd-i:NotSettledPersonAttachedDeductionTotalAmount", 437},
        {"bd-i:ExemptedWagesInternationalOrganisationTotal", 448},
        {"bd-i:PersonAttachedDeduction", 424},
        {"bd-i:IncomeBeforePersonAttachedDeductionBox1", 449},
        {"bd-i:IncomeBeforePersonAttachedDeductionBox3", 280},
        {"bd-i:IncomeBeforePersonAttachedDeductionBox2", 193},
        {"bd-i:SettledAmountPersonAttachedDeductionBox1", 425},
        {"bd-i:SettledAmountPersonAttachedDeductionBox3", 441},
        {"bd-i:SettledAmountPersonAttachedDeductionBox2", 438},
        {"bd-i:IncomeAfterPersonAttachedDeductionBox1", 427},
        {"bd-i:IncomeAfterPersonAttachedDeductionBox3", 443},
        {"bd-i:IncomeAfterPersonAttachedDeductionBox2", 435},
    };
    for (const auto& r : kOverzicht)
        if (!Bedrag(r.naam, item(r.item))) return false;

    // Work and benefits.
    const int kaartSoort = t.IsMBiljet[p] ? 12 : 0;
    // Collected here rather than through SchrijfRegels, because the number of rows is needed again
    // for the tax credit below.
    const int werk = VerzamelSpecificaties(p, 0, 23, QStringLiteral("0110.00"), 99, srmodus::Fout, false, QString(), kaartSoort);
    if (!SchrijfRegelTuples("bd-t:PresentWorkSpecification", werk)) return false;
    // The credit total is forced as soon as one sign of work is found: a work row, a positive item
    // 63, or a positive item 33 in section 0. Without rows and with item 63 at 0, an item 33 of
    // 100 is still enough.
    const bool arbeidskorting = werk > 0 || item(63) > 0 || RekenwaardeSectie0(33) > 0;
    if (!Bedrag("bd-i:EmployedPersonsTaxCreditTotalAmount", item(47), arbeidskorting) ||
        !Bedrag("bd-i:IncomeEmploymentWithoutWageTax", item(43)) ||
        !SchrijfRegels("bd-t:PreviousWorkSpecification", "0111.00", 12))
        return false;
    // The count goes into a member, so it remains available after this method; the collected rows
    // themselves give way to the next collection.
    m_aantalAfkoopRegels =
        VerzamelSpecificaties(p, 0, 12, QStringLiteral("0111.10"), 99, srmodus::Fout, false, QString(), kaartSoort);
    if (!SchrijfRegelTuples("bd-t:RedemptionAnnuitiesCoveredByWagetaxSpecification", m_aantalAfkoopRegels)) return false;
    // A C-form filer skips both tuples. For others the card kind is 4, given explicitly, because
    // the default would be 12 or 0.
    if (!t.IsCBiljet[p] &&
        (!SchrijfRegels("bd-t:ExemptedWagesInternationalOrganisationPresentWorkSpecification", "0111.50", 3, false,
                        srmodus::Fout, p, 4) ||
         !SchrijfRegels("bd-t:ExemptedWagesInternationalOrganisationPreviousWorkSpecification", "0111.60", 3, false,
                        srmodus::Fout, p, 4)))
        return false;
    if (!SchrijfRegels("bd-t:IncomePresentWorkAbroadWithoutDutchWageTaxSpecification", "0115.00", 3) ||
        !SchrijfRegels("bd-t:IncomePreviousWorkAbroadWithoutDutchWageTaxSpecification", "0116.00", 3))
        return false;

    // Travel: a travel-allowance row with a negative second amount sends only the total.
    if (RubriekGevuld(19)) {
        if (!Bedrag("bd-i:TravelAllowanceReceivedTotalAmount", item(59)) ||
            !Bedrag("bd-i:CommutingExpensesAccordingToTableTotalAmount", item(58)))
            return false;
        const int reis = Begrip("bd-t:TravelAllowanceReceivedSpecification");
        // The rows must be collected before MeldNegatieveBedragen is called, since it takes no
        // rows itself and works on those present.
        const int n = VerzamelSpecificaties(p, 0, 2, QStringLiteral("0240.00"), 99, srmodus::Fout, false, QString(), kaartSoort);
        // When a negative amount is reported the tuples are skipped, but that is not a failure:
        // the totals above stay and the commuting rows still follow.
        if (!MeldNegatieveBedragen(2, reis) && !SchrijfRegelTuples("bd-t:TravelAllowanceReceivedSpecification", n))
            return false;
        if (!SchrijfRegels("bd-t:CommutingExpensesTaxDeductionSpecification", "0220.00", 111)) return false;
    }

    // Results from other activities.
    if (!Bedrag("bd-i:ActivitiesWorkResultsGrossTotalAmount", item(64)) ||
        !Bedrag("bd-i:ActivitiesWorkCostsTotalAmount", item(65), item(64) != 0) ||
        !Bedrag("bd-i:WageTaxArtistsAndSportsProfessionals", item(63)) ||
        !SchrijfRegels("bd-t:ActivitiesWorkResultsSpecification", "0310.00", 3, true) ||
        !SchrijfRegels("bd-t:ActivitiesWorkResultsSpecification", "0311.00", 112, true) ||
        !SchrijfRegels("bd-t:ActivitiesWorkCostsSpecification", "0310.00", 2, true) ||
        !Bedrag("bd-i:FictitiousActivitiesResultGrossTotalAmount", item(66)) ||
        !Bedrag("bd-i:FictitiousActivitiesCostsTotalAmount", item(67), item(66) != 0) ||
        !Bedrag("bd-i:FictitiousActivitiesExemptionAmount", item(60)) ||
        !SchrijfRegels("bd-t:FictitiousActivitiesResultsSpecification", "0320.00", 3, true) ||
        !SchrijfRegels("bd-t:FictitiousActivitiesCostsSpecification", "0320.00", 2, true))
        return false;

    // Property made available to an activity; the rows count only when one has a description.
    if (RubriekGevuld(22)) {
        // An M-form filer gets no fact about ceasing activities, while the amounts after it are
        // filed for every form.
        if (!t.IsMBiljet[p] && !JaAls("bd-i:CeasingActivitiesPartlyTransferring", item(77) != 0)) return false;
        const char* onroerend = "bd-i:ImmovablePropertyInConnectionWithResultsFromActivitiesTotal";
        // One concept name serves both years: item 74 is the current year and item 71 the previous
        // one.
        if (!Bedrag(onroerend, item(74)) || !BedragVorigJaar(onroerend, item(71))) return false;
        // Returns the number of collected rows. Used as an argument of SchrijfRegelTuples, it runs
        // before that method starts, so the rows are in place when the tuples are written. It
        // takes no card kind.
        auto metTekst = [p](const char* code, int indeling) {
            return VerzamelSpecificatiesMetTekst(p, 0, indeling, QLatin1String(code), 99, srmodus::Fout, false);
        };
        // Layout 23 is the same one that RegelSoortDrempel2500 gives when both years count;
        // property has no threshold, so it is fixed here.
        if (!SchrijfRegelTuples("bd-t:ImmovablePropertyInConnectionWithResultFromActivitiesSpecification",
                                metTekst("0330.00", 23)))
            return false;
        // Other assets and debts only from 2,500 on, per year.
        const struct {
            const char* totaal;
            int vorig, nu;
            const char* tuple;
            const char* code;
        } kDrempel[] = {
            {"bd-i:AssetsOtherInConnectionWithResultFromActivitiesTotal", 72, 75,
             "bd-t:AssetsOtherInConnectionWithResultFromOtherActivitiesSpecification", "0340.00"},
            {"bd-i:DebtsInConnectionWithResultsFromActivitiesTotal", 73, 76,
             "bd-t:DebtsInConnectionWithResultFromActivitiesSpecification", "0350.00"},
        };
        // Each year is tested again on its own. With 3000 last year and 1000 now the layout is 2,
        // only the previous year's total meets its condition, and the rows are collected with
        // layout 2. With both years below 2500 the whole entry is skipped.
        for (const auto& d : kDrempel) {
            const int indeling = RegelSoortDrempel2500(d.vorig, d.nu);
            if (indeling < 1) continue;
            const int id = Begrip(d.totaal);
            if (!WriteIntVJ(item(d.vorig) >= 2500, id, item(d.vorig)) || !WriteInt(item(d.nu) >= 2500, id, item(d.nu)) ||
                !SchrijfRegelTuples(d.tuple, metTekst(d.code, indeling)))
                return false;
        }
    }

    // Alimony and periodic payments.
    if (!SchrijfAlimentatie()) return false;

    // Annuity premiums and the margins they used.
    if (RubriekGevuld(29)) {
        const int32_t marges = ib::ChkAdd(item(118), item(119));
        // The paid total falls back on the two margins when item 128 is 0: margins of 1000 and 500
        // then give 1500. The two -1 arguments keep the default person and card kind and are there
        // to reach the text variant with the policy number. These insurance rows use the Stop
        // mode, where most others use Fout.
        if (!Bedrag("bd-i:PremiumsAnnuitiesPaidTotal", item(128) != 0 ? item(128) : marges) ||
            !SchrijfRegels("bd-t:PremiumsAnnuitiesSpecification", "0610.20", 3, false, srmodus::Stop, -1, -1,
                           kMetPolisnummer) ||
            !Bedrag("bd-i:PremiumsAnnuitiesUponUseOfAnnualMarginTotal", item(118)) ||
            !Bedrag("bd-i:PremiumsAnnuitiesUponUseOfReserveMarginTotal", item(119)) ||
            !Bedrag("bd-i:PremiumsAnnuityTransferredOldAgeReserveContinuationBusinessTotal", item(99)) ||
            !Bedrag("bd-i:PremiumsAnnuityTransferredOldAgeReserveDiscontinuationBusinessTotal", item(98)) ||
            !Bedrag("bd-i:PremiumsAnnuityDiscontinuationProfitWithoutOldAgeReserveTotal", item(100)) ||
            !Bedrag("bd-i:PremiumsPrivateInsurancePoliciesTotal", item(122)) ||
            !Bedrag("bd-i:PremiumsAnnuitiesForDisabledChildrenTotal", item(121)) ||
            !Bedrag("bd-i:PremiumsConsideredNextYearAmount", item(117)) ||
            !SchrijfRegels("bd-t:PremiumsAnnuitiesDisabledChildrenSpecification", "0611.00", 3) ||
            // The row files the card's columns 1, 2 and 4: layout 118 keeps amounts 1 to 7.
            !SchrijfRegels("bd-t:PremiumsSettlementOldAgeReserveDiscontinuationProfitSpecification", "0610.40", 118) ||
            !SchrijfRegels("bd-t:PremiumsPrivateInsurancePoliciesSpecification", "0620.00", 3, false, srmodus::Stop, -1,
                           -1, kMetPolisnummer))
            return false;
        // The margin calculation is filed only if some margin was used and answer 35 is not x. Its
        // amounts come from Invoerwaarde, the input, and not from the computed items.
        if (Antwoord(p, 35) != QLatin1String("x") && marges != 0) {
            if (!Bedrag("bd-i:PremiumBase", Invoerwaarde(6373)) || !Bedrag("bd-i:YearSpace", Invoerwaarde(6386)) ||
                !Bedrag("bd-i:PensionGrowth", Invoerwaarde(6378)) ||
                !Bedrag("bd-i:ReservationSpaceBuilded", Invoerwaarde(6372)))
                return false;
            // The unused margins of the seven years before the tax year; the
            // table holds eight years, oldest first, so the last is the year before.
            static const char* const kOnbenut[] = {
                "bd-i:UnusedYearSpaceReportedPeriodYearMinusOne",   "bd-i:UnusedYearSpaceReportedPeriodYearMinusTwo",
                "bd-i:UnusedYearSpaceReportedPeriodYearMinusThree", "bd-i:UnusedYearSpaceReportedPeriodYearMinusFour",
                "bd-i:UnusedYearSpaceReportedPeriodYearMinusFive",  "bd-i:UnusedYearSpaceReportedPeriodYearMinusSix",
                "bd-i:UnusedYearSpaceReportedPeriodYearMinusSeven"};
            // With eight rows, i = 0 reads row 7, the year before the tax year, and i = 6 reads
            // row 1. Row 0, the oldest, is not filed. The names must therefore stay in the order
            // from minus one to minus seven.
            for (int i = 0; i < 7; ++i)
                if (!Bedrag(kOnbenut[i], JaarruimteVeld(p, lr::Rijen - 1 - i, lr::NietBenut))) return false;
        }
    }

    // Redemptions and refunds of provisions.
    if (RubriekGevuld(30) &&
        (!Bedrag("bd-i:RedemptionsAnnuitiesAndNegativeExpendituresIncomeProvision", item(129)) ||
         !Bedrag("bd-i:RefundPremiumsAnnuitiesAndDisability", item(127)) ||
         !SchrijfRegels("bd-t:RedemptionsAnnuitiesNotCoveredByWageTaxSpecification", "0642.00", 2) ||
         !SchrijfRegels("bd-t:RefundPremiumsAnnuitiesAndDisabilitySpecification", "0640.00", 2)))
        return false;

    // Refunds of earlier personal deductions.
    if (RubriekGevuld(28)) {
        // The first amount is the overall total; the six after it each belong to one kind of
        // refund.
        if (!Bedrag("bd-i:PersonDependentDeductionNegativeTotal", item(101)) ||
            !Bedrag("bd-i:ListedBuildingReimbursedExpensesTotal", item(316)) ||
            !Bedrag("bd-i:ExtraordinaryExpenditureHealthCareRefundTotal", item(319)) ||
            !Bedrag("bd-i:StudyTrainingRefundExpenditureTotal", item(317)) ||
            !Bedrag("bd-i:WaiverVentureCapitalLoansRefundTotal", item(315)) ||
            !Bedrag("bd-i:MaintenanceObligationsRefundTotal", item(314)) || !Bedrag("bd-i:RefundGiftsTotal", item(318)))
            return false;
        // Holds the same six kinds of refund as the totals above, in another order. A new kind
        // needs an entry in both places.
        static const struct {
            const char* tuple;
            const char* code;
        } kTerug[] = {
            {"bd-t:WaiverVentureCapitalLoansRefundSpecification", "0551.00"},
            {"bd-t:MaintenanceObligationsRefundSpecification", "0550.00"},
            {"bd-t:StudyTrainingRefundExpenditureSpecification", "0554.00"},
            {"bd-t:ListedBuildingReimbursedExpensesSpecification", "0552.00"},
            {"bd-t:ExtraordinaryExpenditureHealthCareRefundSpecification", "0553.00"},
            {"bd-t:RefundGiftsSpecification", "0555.00"},
        };
        for (const auto& r : kTerug)
            if (!SchrijfRegels(r.tuple, r.code, 2)) return false;
    }

    // Capital benefits of the wide revaluation.
    if (item(103) != 0 || item(105) != 0) {
        // One nonzero item is enough for both facts, so an exemption without a benefit is still
        // filed together with its benefit amount.
        if (!Bedrag("bd-i:CapitalBenefitsWideRevaluation", item(103)) ||
            !Bedrag("bd-i:CapitalInsuranceWideRevaluationUsedExemption", item(105)))
            return false;
        if (Variant() == 1 || BeideMBiljetSectie2(p)) {
            // The answers cross over: the filer's own answer 119 goes to the fact about the fiscal
            // partner, and the other person's answer to the fact about the filer. They are passed
            // on as stored, without a conversion to yes or no.
            if (!WriteJN(Antwoord(p, 119), true, Begrip("bd-i:CapitalBenefitsWideRevaluationHalfAscribedFiscalPartner")) ||
                !WriteJN(Antwoord(AnderePersoon(p), 119), true,
                         Begrip("bd-i:CapitalBenefitsWideRevaluationHalfAscribedToYourself")))
                return false;
        }
        if (!SchrijfRegels("bd-t:CapitalBenefitsWideRevaluationBenefitSpecification", "0510.00", 3)) return false;
    }
    return true;
}

// Has no section flag of its own, so SchrijfInkomen runs it for each filer. The && chain fixes the
// order of the facts and stops at the first failure.
bool TIDeclDJ::SchrijfAlimentatie()
{
    auto item = [this](int n) { return Rekenwaarde(n); };
    // Some tuples are filled by several calls, each with its own card code and its own collection:
    // other periodic payments from 0430.00 and 0440.00, deductible costs from 0420.00 as well.
    // Cards 0420.00 and 0440.00 are read with layout 3 for the payments and layout 2 for the
    // costs, so the layout must change along with the tuple.
    return Bedrag("bd-i:AlimonyReceivedTotalAmount", item(111)) &&
           Bedrag("bd-i:PeriodicPaymentsAlimonyProvisionsTotal", item(88)) &&
           Bedrag("bd-i:PeriodicPaymentsLivingEnjoymentAlimentationTotal", item(209)) &&
           Bedrag("bd-i:PeriodicPaymentsMortgageAlimentationTotal", item(210)) &&
           Bedrag("bd-i:AlimonyDeductibleCostsTotal", item(89)) &&
           SchrijfRegels("bd-t:AlimonyReceivedSpecification", "0410.00", 3, true) &&
           SchrijfRegels("bd-t:PeriodicPaymentsLivingEnjoymentAlimentationSpecification", "0410.10", 3, true) &&
           SchrijfRegels("bd-t:PeriodicPaymentsMortgageAlimentationSpecification", "0410.20", 3, true) &&
           SchrijfRegels("bd-t:AlimonyDeductibleCostsSpecification", "0410.30", 3, true) &&
           Bedrag("bd-i:OwnHousePeriodicContributionsTotalAmount", item(83)) &&
           Bedrag("bd-i:PeriodicPaymentsOtherTotalAmount", item(80)) &&
           Bedrag("bd-i:PeriodicPaymentsDeductibleCostsTotal", item(84)) &&
           SchrijfRegels("bd-t:OwnHousePeriodicContributionsSpecification", "0420.00", 3) &&
           SchrijfRegels("bd-t:PeriodicPaymentsOtherSpecification", "0430.00", 113, true) &&
           SchrijfRegels("bd-t:PeriodicPaymentsOtherSpecification", "0440.00", 3, true) &&
           SchrijfRegels("bd-t:PeriodicPaymentsDeductibleCostsSpecification", "0420.00", 2) &&
           SchrijfRegels("bd-t:PeriodicPaymentsDeductibleCostsSpecification", "0430.00", 113, true) &&
           SchrijfRegels("bd-t:PeriodicPaymentsDeductibleCostsSpecification", "0440.00", 2);
}
