// The declaration's insurance and foreign stretch: the national insurances
// and the contribution base of C- and M-form filers, the trust capital, the
// revision interest and the preserved income, the Belgian and German treaty
// questions, the relief for income taxed elsewhere, the Dutch share of the
// world income and the income-related health-insurance contribution.
//
// Each fact reads one of four addresses: item n of the person's section,
// the joint item (block 2 for fiscal partners), item n of section 0, or
// another store; the accessors name which.

#include "xbrl/idecldj.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/box3.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/wereldinkomen.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

namespace {
// Completes the period boundaries, which are stored without a year. All six dates written below
// take it, so they fall in the same year.
const QString kJaar = QStringLiteral("2021");
// The yes answer, used both as the value written for a fixed yes and as the text an answer is
// compared with; that comparison is exact, unlike the one in ExtraJa.
const QString kJ = QStringLiteral("j");

// Numbers answers from the first personal answer, so n is an offset and not an absolute index into
// the answers.
QString Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }

// An extra answer of the return form counts as yes in either case.
bool ExtraJa(int p, int n) { return BiljetAntwoord(p, n).startsWith(QLatin1Char('j'), Qt::CaseInsensitive); }

// The person's calculation variant doubles as the section number in which flags are looked up. The
// value 1 also opens the joint treatment of box 2 and box 3 in SchrijfBelastingElders.
int SectieVan(int p) { return RekenToestand().Berekeningsvariant[p]; }
bool Vlag(int s, int p, int k) { return RubriekVlag(s, p, k) != 0; }
}  // namespace

// Passed on when rows are collected; M-form filers get 12, others 0. Calls that must not depend on
// the form pass a literal 0 instead.
int TIDeclDJ::KaartSoort() const { return RekenToestand().IsMBiljet[Persoon()] ? 12 : 0; }

// Takes just a count, so the rows themselves must still be in place from the collecting call that
// returned it; collecting anything in between would replace them. Rows count from 1, and a count
// of 0 writes nothing and succeeds.
bool TIDeclDJ::SchrijfTuples(int aantal, const char* tuple)
{
    const int id = Begrip(tuple);
    for (int i = 1; i <= aantal; ++i)
        if (!SchrijfSpecificatieTuple(i, id)) return false;
    return true;
}

// Collects the rows of one code and writes them at once, which keeps the two steps from being
// separated by another collection. No rows is a success: the count is then 0 and no tuple is
// written.
bool TIDeclDJ::SchrijfCodeTuples(int persoon, int tekstVariant, int indeling, const char* code, int kaartSoort,
                                 const char* tuple, int modus, const QString& kolommen)
{
    const int n = VerzamelSpecificaties(persoon, tekstVariant, indeling, QString::fromLatin1(code), 99, modus, false,
                                        kolommen, kaartSoort);
    return SchrijfTuples(n, tuple);
}

// Joins the first text of each collected row into one string, putting blanco spaces before every
// text, the first included. With blanco 1 the texts "A" and "B" become " A B"; without rows the
// result is empty.
QString TIDeclDJ::EersteTeksten(int persoon, const char* code, int kaartSoort, int blanco)
{
    const int n = VerzamelSpecificaties(persoon, 0, 0, QString::fromLatin1(code), 99, srmodus::Fout, false, QString(),
                                        kaartSoort);
    QString tekst;
    for (int i = 1; i <= n; ++i) tekst += QString(blanco, QLatin1Char(' ')) + SpecRegel(i).T(1);
    return tekst;
}

// The order of the calls is the order in which the facts are written. The chain stops at the first
// step that returns false, while a step that does not apply to the person returns true and lets
// the next one run.
bool TIDeclDJ::SchrijfVerzekeringEnBuitenland()
{
    return SchrijfVolksverzekeringen() && SchrijfPremiegrondslag() && SchrijfAfgezonderdVermogen() &&
           SchrijfConserverendeAanslag() && SchrijfBelgieEnDuitsland() && SchrijfBelastingElders() &&
           SchrijfWereldinkomenEnZvw();
}

bool TIDeclDJ::SchrijfVolksverzekeringen()
{
    const int p = Persoon();
    // Flag 61 is enough by itself; flag 67 counts only together with a nonzero item 717. When
    // neither holds there is nothing to file, which is a success.
    if (!((Vlag(0, p, 67) && RekenwaardeSectie0(717) != 0) || Vlag(0, p, 61))) return true;
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    // Both items are codes: 1 files a yes for the whole year not insured, 2 files the start and
    // end of a deviating period, and other values file nothing. The two insurances are judged
    // apart, so one can be 1 while the other is 2.
    const int32_t aow = RekenwaardeSectie0(683);
    const int32_t zorg = RekenwaardeSectie0(684);
    if (aow == 2 && (!SchrijfDatum(periode.Begin1 + kJaar, Begrip("bd-i:SocialInsuranceAowAnwDeviatingPeriodStartDate")) ||
                     !SchrijfDatum(periode.Eind1 + kJaar, Begrip("bd-i:SocialInsuranceAowAnwDeviatingPeriodEndDate"))))
        return false;
    if (aow == 1 && !WriteJN(kJ, true, Begrip("bd-i:SocialInsuranceAowAnwWholeYearNotInsured"))) return false;
    if (zorg == 2 &&
        (!SchrijfDatum(periode.Begin2 + kJaar,
                       Begrip("bd-i:SocialInsuranceObligationLongTermCareLawHealthInsuranceLawDeviatingPeriodStartDate")) ||
         !SchrijfDatum(periode.Eind2 + kJaar,
                       Begrip("bd-i:SocialInsuranceObligationLongTermCareLawHealthInsuranceLawDeviatingPeriodEndDate"))))
        return false;
    if (zorg == 1 && !WriteJN(kJ, true, Begrip("bd-i:SocialInsuranceLongTermCareLawHealthInsuranceLawWholeYearNotInsured")))
        return false;
    // Read from the person's own section, whereas the codes above come from section 0. The
    // exempted wages are left out only when both insurances have code 1; with 1 and 2 the amount
    // is still written.
    const bool nergensVerzekerd = Rekenwaarde(683) == 1 && Rekenwaarde(684) == 1;
    return nergensVerzekerd ||
           WriteInt(true, Begrip("bd-i:ExemptedWagesInternationalOrganisationSocialInsuranceObligationAmount"),
                    Rekenwaarde(608));
}

bool TIDeclDJ::SchrijfPremiegrondslag()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    // The reduction of the contribution base.
    if (!(Rekenwaarde(683) == 1 && Rekenwaarde(684) == 1)) {
        // Reached unless both insurances have code 1 in the person's section. The description is
        // one string built from all 4020.00 rows, each text preceded by a space.
        if (!WriteInt(true, Begrip("bd-i:ReductionContributionBaseTotalAmount"), Rekenwaarde(680)) ||
            !WriteStr(EersteTeksten(p, "4020.00", 0, 1), true,
                      Begrip("bd-i:SocialInsuranceObligationAndTaxationObligationDescription")))
            return false;
    }
    // The contribution base of C- and M-form filers.
    if (!(t.IsCBiljet[p] || t.IsMBiljet[p]) || RekenwaardeSectie0(683) == 1 || RekenwaardeSectie0(684) == 1) return true;
    // From here on one insurance with code 1 in section 0 has already ended the method, a stricter
    // test than for the reduction above. The wage tax base is for non-qualifying filers; the table
    // below goes out for both kinds.
    if (!t.Kwalificerend[p] && !WriteInt(true, Begrip("bd-i:ContributionBaseWageTax"), Rekenwaarde(579))) return false;
    // Pairs each concept with its row in the world-income figures. The array order is the filing
    // order and does not follow the row numbers: 125 comes before 124, and 113 after 139.
    static constexpr struct {
        const char* naam;
        int rij;
    } kGrondslag[] = {
        {"bd-i:ContributionBaseProfit", 101},
        {"bd-i:ContributionBaseIncomeOtherActivities", 108},
        {"bd-i:ContributionBaseIncomeFictitiousActivities", 109},
        {"bd-i:ContributionBaseIncomePeriodicPayments", 111},
        {"bd-i:ContributionbaseIncomeFromMaintenanceRelatives", 110},
        {"bd-i:ContributionBaseIncomeCapitalBenefitsWideRevaluation", 112},
        {"bd-i:ContributionBaseCompensationRefund", 122},
        {"bd-i:NegativeExpendituresIncomeProvisionsContributionBaseIncome", 123},
        {"bd-i:ContributionBaseIncomeOwnHouse", 125},
        {"bd-i:ContributionBaseIncomeRelatedPremiumsContributions", 124},
        {"bd-i:ContributionBasePersonDependentDeduction", 139},
        {"bd-i:ContributionBaseTravelDeduction", 113},
        {"bd-i:ContributionBaseOwnHouseNoneMinorDebtDeduction", 126},
    };
    for (const auto& g : kGrondslag)
        if (!WriteInt(true, Begrip(g.naam), WereldinkomenWaarde(g.rij))) return false;
    return true;
}

// The whole block hangs on extra answer 5; without a yes, none of the amounts, descriptions or
// rows below are filed.
bool TIDeclDJ::SchrijfAfgezonderdVermogen()
{
    const int p = Persoon();
    if (!ExtraJa(p, 5)) return true;
    if (!WriteJN(kJ, true, Begrip("bd-i:TrustCapitalInvolvementExists"))) return false;
    static constexpr struct {
        const char* naam;
        int item;
    } kBedragen[] = {
        {"bd-i:IncomeFromWorkAndOwnHouseRelatedToTrustCapital", 178},
        {"bd-i:SubstantialInterestBenefitRelatedToTrustCapital", 179},
        {"bd-i:SubstantialInterestCommercialValueRelatedToTrustCapital", 180},
        {"bd-i:AssetsMinusDebtsBox3RelatedToTrustCapital", 181},
        {"bd-i:TrustCapitalEquityValue", 182},
        {"bd-i:TrustCapitalMarketableAssetsValue", 201},
        {"bd-i:TrustCapitalUnMarketableAssetsValue", 183},
    };
    // The closing true has an amount filed even when it is 0, so after a yes all seven joint
    // amounts appear.
    for (const auto& b : kBedragen)
        if (!WriteInt(true, Begrip(b.naam), RekenwaardeGezamenlijk(b.item), true)) return false;
    // The amounts above are joint, so the rows are gathered for the collecting person rather than
    // for p. Each of the three calls below collects anew and uses its rows before the next one
    // starts.
    const int v = VerzamelPersoon();
    return SchrijfCodeTuples(v, 0, 137, "3805.00", 0, "bd-t:TrustCapitalSpecification") &&
           WriteStr(EersteTeksten(v, "3810.00", KaartSoort(), 1), true, Begrip("bd-i:TrustCapitalDescription")) &&
           SchrijfCodeTuples(v, 0, 3, "3815.00", 0, "bd-t:TrustCapitalTransactionSpecification");
}

bool TIDeclDJ::SchrijfConserverendeAanslag()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    // The revision interest is filed, even as 0, when annuity redemptions were taxed as wages.
    const int afkopen =
        VerzamelSpecificaties(p, 0, 12, QStringLiteral("0111.10"), 99, srmodus::Fout, false, QString(), KaartSoort());
    // The redemption rows are only counted here, not written. With one or more of them an interest
    // of 0 is still filed; with none a 0 is left out.
    if (!WriteInt(true, Begrip("bd-i:RevisionInterestCalculatedAmount"), Rekenwaarde(791), afkopen > 0)) return false;
    // The total has a different source per form: a code total for C and for M, each with its own
    // number, and the person's calculated item 678 otherwise. The C form is tested first.
    const int32_t totaal = t.IsCBiljet[p] ? CodeTotaal(1168) : t.IsMBiljet[p] ? CodeTotaal(1152) : Rekenwaarde(678);
    if (!WriteInt(true, Begrip("bd-i:PreservedIncomeTotal"), totaal)) return false;
    // C-form and ordinary filers give their rows under 4200.00, collected with their text, and are
    // done here; only M-form filers go on to 4580.00.
    if (!t.IsMBiljet[p]) {
        const int n = VerzamelSpecificatiesMetTekst(p, 0, 12, QStringLiteral("4200.00"), 99, srmodus::Fout, false);
        return SchrijfTuples(n, "bd-t:PreservedIncomeSpecification");
    }
    // An emigrant's rows of 4580.00 go through two writers, each taking its own kind of row.
    const int n = VerzamelSpecificaties(p, 0, 2, QStringLiteral("4580.00"), 99, srmodus::Fout, false,
                                        QStringLiteral("All"), 0);
    // Both calls walk the same n rows, so nothing may collect again between them.
    return SchrijfTuples(n, "bd-t:PreservedIncomeCapitalInsuranceOwnHouseEmigrationSpecification") &&
           SchrijfTuples(n, "bd-t:PreservedIncomeProvisionsClaimSpecification");
}

bool TIDeclDJ::SchrijfBelgieEnDuitsland()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    // This flag is looked up in the person's own section, not in section 0 as for the insurances.
    // The general and the special scheme are separate questions, so both can be filed.
    if (Vlag(SectieVan(p), p, 57)) {
        if (ExtraJa(p, 2) && (!WriteJN(kJ, true, Begrip("bd-i:GeneralCompensatorySchemeApplicable")) ||
                              !WriteInt(true, Begrip("bd-i:BelgianIndividualIncomeTaxAdvanceLevyAmount"),
                                        Rekenwaarde(589))))
            return false;
        if (ExtraJa(p, 4)) {
            if (!WriteJN(kJ, true, Begrip("bd-i:SpecialCompensatorySchemeApplicable"))) return false;
            // Asked within the special scheme: a yes to answer 16 has no effect when answer 4 is
            // not yes.
            if (ExtraJa(p, 16) && !WriteJN(kJ, true, Begrip("bd-i:EmployerChange"))) return false;
        }
    }
    if ((t.IsCBiljet[p] || t.IsMBiljet[p]) &&
        !WriteInt(true, Begrip("bd-i:CompanyPensionTransitionalArrangementConventionGermany"), Invoerwaarde(6012)))
        return false;
    // The German compensation question is not filed for the C form; M-form and ordinary filers
    // continue.
    if (t.IsCBiljet[p]) return true;
    // The answer is handed to the writer as it stands, and the tax amount follows only after a
    // yes.
    const QString compensatie = Antwoord(p, 61);
    if (!WriteJN(compensatie, true, Begrip("bd-i:CompensationSettlementGermanyExists"))) return false;
    return compensatie != kJ ||
           WriteInt(true, Begrip("bd-i:CompensationSettlementGermanyTax"), Invoerwaarde(6014));
}

bool TIDeclDJ::SchrijfBelastingElders()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    const int s = SectieVan(p);
    if (t.IsCBiljet[p] || !Vlag(s, p, 56)) return true;
    // The rows carry the country in their second text, so the description is taken along.
    constexpr int kMetLand = 2;
    // The two answers are passed on as given. Each code has its own layout number, and 4110.30 and
    // 4110.00 end up in the same kind of tuple, the former's rows first. A failure anywhere skips
    // the rest.
    if (!WriteJN(BiljetAntwoord(p, 17), true,
                 Begrip("bd-i:CollectiveIncomeReceivedFromOtherCountryMoreThanNinetyPercent")) ||
        !WriteJN(BiljetAntwoord(p, 18), true,
                 Begrip("bd-i:DeductionBenefitInOtherCountryForPersonAttachedDeductionExists")) ||
        !WriteInt(true, Begrip("bd-i:IncomeWorkAbroadHouseForwarded"), Rekenwaarde(633)) ||
        !SchrijfCodeTuples(p, kMetLand, 25, "4110.05", 0, "bd-t:TaxationElsewhereBox1IncomeWageAndPensionSpecification") ||
        !SchrijfCodeTuples(p, kMetLand, 12, "4110.10", 0,
                           "bd-t:TaxationElsewhereBox1IncomeSportsmenAndArtistsSpecification") ||
        !SchrijfCodeTuples(p, kMetLand, 23, "4110.20", 0,
                           "bd-t:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesSpecification") ||
        !SchrijfCodeTuples(p, kMetLand, 2, "4110.30", 0,
                           "bd-t:TaxationElsewhereBox1IncomeOtherExemptionMethodSpecification") ||
        !SchrijfCodeTuples(p, kMetLand, 2, "4110.00", 0,
                           "bd-t:TaxationElsewhereBox1IncomeOtherExemptionMethodSpecification"))
        return false;

    // Box 2 and box 3: when the calculation divided the relief of fiscal
    // partners by their shares of the box, each files the rows of both,
    // scaled to the person's share.
    TSpecificatieRegels& buffer = SpecificatieRegels();
    const TBox3Toestand& verdeling = Box3Toestand();
    // The share is shared state in the row buffer, not an argument, so it must be set before the
    // rows are collected. Starting from 1 keeps a share left by earlier work from scaling these
    // rows.
    buffer.VerhoudingBuitenland = 1;
    if (s == 1 && verdeling.Box2Herverdeeld) {
        // The person's item 193 against the joint one: 30,000 of 40,000 gives 0.75, so a row of
        // 1,000 counts for 750 here and, at 0.25, for 250 with the partner.
        buffer.VerhoudingBuitenland = BegrensdeVerhouding(Rekenwaarde(193), RekenwaardeGezamenlijk(193));
        if (!SchrijfCodeTuples(VerzamelPersoon(), kMetLand, 121, "4120.00", 0, "bd-t:TaxationElsewhereBox2IncomeSpecification"))
            return false;
    } else if (!SchrijfCodeTuples(p, kMetLand, 12, "4120.00", 0, "bd-t:TaxationElsewhereBox2IncomeSpecification")) {
        return false;
    }
    // Undoes the box 2 share; otherwise box 3 rows that were not divided would be scaled by it
    // too.
    buffer.VerhoudingBuitenland = 1;
    if (s == 1 && verdeling.Box3Herverdeeld) {
        // The declarant's share of the joint yield base, or the rest of it for the partner.
        const long double aandeel = AandeelOfRest(p, verdeling.Verhouding[1]);
        // With a stored share of 0.6 the declarant's rows are scaled by 0.6 and the partner's by
        // 0.4, so together they make up the full relief.
        buffer.VerhoudingBuitenland = aandeel;
        if (!SchrijfCodeTuples(VerzamelPersoon(), kMetLand, 122, "4130.00", 0, "bd-t:TaxationElsewhereBox3SetoffSpecification"))
            return false;
    } else if (!SchrijfCodeTuples(p, kMetLand, 23, "4130.00", 0, "bd-t:TaxationElsewhereBox3SetoffSpecification")) {
        return false;
    }

    // Immovable property abroad, only when box 3 holds foreign property.
    const int b = GezamenlijkeKeuze(s, p);
    // Item 533 must be nonzero in the chosen block, and item 279 positive there. For the M form a
    // positive 279 four blocks further on also suffices: block 6 when the chosen block is 2.
    const bool onroerend = RekenwaardeBlok(b, 533) != 0 &&
                           (RekenwaardeBlok(b, 279) > 0 || (t.IsMBiljet[p] && RekenwaardeBlok(b + 4, 279) > 0));
    if (onroerend &&
        !SchrijfCodeTuples(b, kMetLand, 129, "4131.00", 0, "bd-t:TaxationElsewhereBox3ImmovablePropertyDeductionSpecification"))
        return false;
    // Empties the buffer by its count, so that the rows of this stretch are not taken for those of
    // a later one.
    buffer.AantalSpecificatieRegels = 0;
    return true;
}

bool TIDeclDJ::SchrijfWereldinkomenEnZvw()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    if ((t.IsCBiljet[p] || t.IsMBiljet[p]) && t.Kwalificerend[p]) {
        if (!WriteInt(true, Begrip("bd-i:IncomeRatioNetherlandsWorld"), Wereldwaarde(p, wi::W, 136))) return false;
        const uint32_t code = t.PartnerKeuzeStatus;
        // Statuses 1 to 3 add the ratio of the two partners together; with 0 or anything above 3
        // only the person's own ratio is filed.
        if (code >= 1 && code <= 3 &&
            !WriteInt(true, Begrip("bd-i:IncomeRatioJoinedNetherlandsWorld"), Wereldwaarde(rv::Samen, wi::W, 136)))
            return false;
    }

    // The ratios above do not depend on this flag; all that follows on the health-insurance
    // contribution does.
    if (!Vlag(0, p, 67)) return true;
    const int32_t maximum = RekenwaardeSectie0(721);
    // Only the value 1 is filed as yes, yet any nonzero value ends the method on the next line. So
    // 1 files yes and stops, 2 would file no and stop, and 0 files no and goes on to the amounts.
    if (!WriteJN(JNTekst(maximum == 1), true, Begrip("bd-i:WagesHealthInsuranceLawMaximumContribution"))) return false;
    if (maximum != 0) return true;
    if (!WriteInt(true, Begrip("bd-i:LifecycleLeaveClaimFictionalMomentOfEnjoyment"), RekenwaardeSectie0(827)))
        return false;
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    // A begin of nothing but spaces means no military period. Without this test the year alone
    // would be passed as a date. The begin decides for both dates.
    if (!periode.MilitairBegin.trimmed().isEmpty() &&
        (!SchrijfDatum(periode.MilitairBegin + kJaar, Begrip("bd-i:ActiveMilitaryPeriodStartDate")) ||
         !SchrijfDatum(periode.MilitairEind + kJaar, Begrip("bd-i:ActiveMilitaryPeriodEndDate"))))
        return false;
    // All of these come from section 0 and are filed in array order. Item 717 is the one that,
    // with flag 67, also opens the national insurances.
    static constexpr struct {
        const char* naam;
        int item;
    } kZvw[] = {
        {"bd-i:ForeignWagesCalculationHealthInsuranceLaw", 736},
        {"bd-i:HealthInsuranceLawReductionContribution", 717},
        {"bd-i:CompulsoryHealthInsuranceContributionAdjustmentAmount", 716},
        {"bd-i:ProfitFisherman", 757},
        {"bd-i:WagesPartProfit", 723},
        {"bd-i:OldAgeReserveContinuationBusinessTransferredToAnnuity", 78},
        {"bd-i:OldAgeReserveDiscontinuationBusinessTransferredToAnnuity", 79},
    };
    for (const auto& z : kZvw)
        if (!WriteInt(true, Begrip(z.naam), RekenwaardeSectie0(z.item))) return false;
    return true;
}
