// The partner's personal part (cube C): the partner's personal data, the
// general-credit facts, the partner's threshold income, the capital-insurance
// exemption, the partner's study costs and the box-3 tax-free allowance.

#include "xbrl/ipartdelen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/studiejaren.h"
#include "foundation/checkedint.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/idecldj.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/studiejaartuples.h"
#include "xbrl/taxdata.h"

#include <algorithm>

namespace {
const QString kJ = QStringLiteral("j");

// The partner's threshold income: element, calc item, row of the W column.
const struct {
    const char* naam;
    int item;
    int rij;
} Drempelinkomen[] = {
    {"bd-i:IncomeThreshold", 422, 138},
    {"bd-i:WagesPresentWorkRelatedToThreshold", 41, 102},
    {"bd-i:IncomeOtherWithoutDutchWageTaxRelatedToThreshold", 43, 103},
    {"bd-i:WagesPreviousWorkTotalRelatedToThreshold", 92, 104},
    {"bd-i:AnnuitiesRedemptionsRelatedToThreshold", 94, 105},
    {"bd-i:ExemptIncomeRelatedToThreshold", 51, 116},
    {"bd-i:ExemptPreviousIncomeRelatedToThreshold", 52, 117},
    {"bd-i:IncomePresentEmploymentAbroadRelatedToThreshold", 45, 106},
    {"bd-i:IncomePreviousEmploymentAbroadRelatedToThreshold", 46, 107},
    {"bd-i:IncomeFictitiousActivitiesRelatedToThreshold", 62, 109},
    {"bd-i:TravelDeductionRelatedToThreshold", 55, 113},
    {"bd-i:IncomeAlimonyRelatedToThreshold", 90, 110},
    {"bd-i:PeriodicIncomeExcludingAlimonyRelatedToThreshold", 86, 111},
    {"bd-i:PersonDependentDeductionNegativeRelatedToThreshold", 101, 122},
    {"bd-i:TaxableProfitRelatedToThreshold", 11, 101},
    {"bd-i:IncomeProvisionPremiumsRelatedToThreshold", 116, 124},
    {"bd-i:IncomeRelatedExpensesNegativeRelatedToThreshold", 102, 123},
    {"bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtRelatedToThreshold", 148, 126},
    {"bd-i:OwnHouseIncomeRelatedToThreshold", 139, 125},
    {"bd-i:ResultOtherActivitiesRelatedToThreshold", 61, 108},
    {"bd-i:SubstantialInterestBenefitsRelatedToThreshold", 193, 114},
    {"bd-i:SavingsAndInvestmentsBenefitsRelatedToThreshold", 280, 130},
};
}  // namespace

TIPartDJ::TIPartDJ() : TIPartCust(QLatin1Char('C'), QStringLiteral("IPart")) {}

bool TIPartDJ::SchrijfFeiten()
{
    return SchrijfPersoonsgegevens() && SchrijfDrempelinkomen() && SchrijfKapitaalverzekering() &&
           SchrijfStudiekosten() && SchrijfHeffingsvrijVermogen();
}

bool TIPartDJ::SchrijfPersoonsgegevens()
{
    const int p = P(), o = O();
    if (!D("bd-i:DateOfBirth", AangifteTekst(o, at::Geboortedatum)) ||
        !WriteDate(QLatin1String(NoValueDate), true, TIDeclDJ::Begrip("bd-i:DeceasedDate")) ||
        !WriteStr(TrimEnKort(PersoonVeld(o, 10114), 10), true, TIDeclDJ::Begrip("bd-i:Initials")) ||
        !WriteStr(TrimEnKort(PersoonVeld(o, 10115), 10), true, TIDeclDJ::Begrip("bd-i:Prefix")) ||
        !WriteStr(PersoonVeld(o, 10021), true, TIDeclDJ::Begrip("bd-i:Surname")) ||
        !WriteStr(AfwijkendeLandenPartner(p), true, TIDeclDJ::Begrip("bd-i:CountryCodeOtherCountryPartnerTaxPurposes")))
        return false;
    // The person's right to payment of the general tax credit (item 664).
    if (Rekenwaarde(664) != 0)
        return A("bd-i:IncomeTaxOwed", Rekenwaarde(456)) && A("bd-i:IncomeOverallAmount", ItemO(417));
    return true;
}

bool TIPartDJ::SchrijfDrempelinkomen()
{
    if (FPC23()) {
        // The calculation's items of a partner who files neither a C- nor an
        // M-form; otherwise the W column of his world income.
        const int o = O();
        const TRekenToestand& t = RekenToestand();
        const bool uitStore = !(t.IsCBiljet[o] || t.IsMBiljet[o]);
        for (const auto& d : Drempelinkomen)
            if (!A(d.naam, WaardeVoorPersoon(uitStore, d.item, d.rij, o))) return false;
    }
    if (FPC123() && CofM() && Q()) return A("bd-i:IncomeRatioNetherlandsWorld", W(136));
    return true;
}

bool TIPartDJ::SchrijfKapitaalverzekering()
{
    const int p = P();
    const int s = RekenToestand().Berekeningsvariant[p];
    // Flag 24: the own home; answer 118: half of a capital-insurance payment
    // is ascribed to the other partner.
    if (RubriekVlag(s, p, 24) == 1 && (s == 1 || BeideMBiljetSectie2(p)) &&
        (PersoonAntwoord(p, pr::EerstePersoonAntwoord + 118) == kJ ||
         PersoonAntwoord(O(), pr::EerstePersoonAntwoord + 118) == kJ))
        return AAltijd("bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount",
                       ItemPSectieO(142));
    return true;
}

bool TIPartDJ::SchrijfStudiekosten()
{
    // Item 384: the deductible study costs, in the partners' calculation
    // (section 1) and in the partner's own (section 0).
    if (!FPC23() || Item(1, P(), 384) <= 0 || ItemS0O(384) <= 0) return true;
    if (!AAltijd("bd-i:TrainingExpensesDeductibleAmount", ItemS0O(384)) ||
        !A("bd-i:TrainingExpensesThreshold", std::max(ItemS0O(385), DrempelScholingsuitgaven())) ||
        !A("bd-i:TrainingExpensesTotal", ItemS0O(382)))
        return false;
    // Items 804 and 805: study costs without study funding and their compensation.
    if (ib::ChkAdd(ItemS0O(804), ItemS0O(805)) != 0) {
        if (!A("bd-i:TrainingExpensesNoStudyFundingTotal", ItemS0O(804))) return false;
        VerzamelSpecificaties(O(), 0, 2, QStringLiteral("1440.30"), 99, srmodus::Fout, false, QString(), 0);
        const int tuple = TIDeclDJ::Begrip("bd-t:TrainingExpensesNoStudyFundingSpecification");
        for (int r = 1; r <= SpecificatieRegels().AantalSpecificatieRegels; ++r)
            if (!SchrijfScholingsuitgave(r, tuple)) return false;
        if (!A("bd-i:TrainingExpensesNoStudyFundingCompensation", ItemS0O(805))) return false;
    }
    // Item 809: the deductible final study-year loans; 811 their forfait total.
    if (!A("bd-i:LoanFinalStudyYearDeductableAmountTotal", ItemS0O(809))) return false;
    if (ItemS0O(809) > 0) {
        const int tuple = TIDeclDJ::Begrip("bd-t:LoanFinalStudyYearDataSpecification");
        for (int r = 1; r <= studie::Rijen; ++r)
            if (!SchrijfStudiejaar(r, tuple)) return false;
        if (!A("bd-i:LoanFinalStudyYearForfaitAmountTotal", ItemS0O(811))) return false;
    }
    return true;
}

bool TIPartDJ::SchrijfHeffingsvrijVermogen()
{
    const int p = P();
    const int s = RekenToestand().Berekeningsvariant[p];
    // Flag 32: box-3 assets, in the Dutch and foreign period blocks of an M-form person.
    const bool m = M();
    const bool vlag = m ? (RubriekVlag(s, p + 4, 32) != 0 || RubriekVlag(s, p + 8, 32) != 0) : RubriekVlag(s, p, 32) != 0;
    if (!vlag) return true;
    return A("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance", RekenwaardePeriode(p, 290, m ? 4 : 0));
}

bool TIPartDJ::SchrijfScholingsuitgave(int regel, int tupleId)
{
    const TSpecRegel& r = SpecificatieRegels().Regel(static_cast<int>(ib::ChkIndex(regel, 1, sr::MaxRegels)));
    return Push(tupleId) &&
           WriteInt(true, TIDeclDJ::Begrip("bd-i:TrainingExpensesNoStudyFundingAmount", tupleId), r.B(2)) &&
           WriteStr(r.T(1), true, TIDeclDJ::Begrip("bd-i:TrainingExpensesNoStudyFundingDescription", tupleId)) &&
           Pull(tupleId);
}

bool TIPartDJ::SchrijfStudiejaar(int record, int tupleId) { return SchrijfStudiejaarTuple(*this, O(), record, tupleId); }

bool TIPartDJ::SchrijfStudieperiode(int record, int tupleId)
{
    return SchrijfStudieperiodeTuple(*this, O(), record, tupleId);
}
