// The own-home, box-2 and box-3 sections of the declaration: the own home
// and its debts, the sale of an own home, the preserved income from a
// substantial interest, box 2 and box 3.

#include "xbrl/idecldj.h"

#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

#include <algorithm>

namespace {
const QString kJ = QStringLiteral("j");

QString Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }
}  // namespace

// Person 0 gets x and any other person the rest, so 0.3 gives 0.3 and 0.7 and the parts add up to
// one. The argument is a fraction, not a percentage.
long double AandeelOfRest(int persoon, long double x) { return persoon == 0 ? x : 1 - x; }

// Each section has its own condition, and one that does not apply is skipped with success. The two
// readers below must not be exchanged: samen gives a joint figure, item the filer's own.
bool TIDeclDJ::SchrijfEigenWoningBox2()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    auto item = [this](int n) { return Rekenwaarde(n); };
    auto samen = [this](int n) { return RekenwaardeGezamenlijk(n); };

    if (RubriekGevuld(24) && !SchrijfEigenWoning()) return false;

    // Own home sold: the joint block when the partners' figures are not the person's own.
    if (RubriekGevuld(23)) {
        // The four amounts are read from this one block, so price, costs and debt belong to the
        // same party. When VerzamelPersoon is 2 but joint item 173 is 1, the person's own block is
        // kept.
        const int blok = VerzamelPersoon() == 2 && samen(173) != 1 ? rv::Samen : p;
        if (!Bedrag("bd-i:OwnHouseDebtSoldOwnHouse", RekenwaardeBlok(blok, 158)) ||
            !Bedrag("bd-i:OwnHouseSellingPriceWithoutCosts", RekenwaardeBlok(blok, 153)) ||
            !Bedrag("bd-i:OwnHousePurchasePriceIncludingCosts", RekenwaardeBlok(blok, 154)) ||
            !Bedrag("bd-i:OwnHouseRenovationMaintenanceCosts", RekenwaardeBlok(blok, 163)))
            return false;
    }

    // Preserved income from a substantial interest, for a foreign taxpayer.
    if (t.IsCBiljet[p] || t.IsMBiljet[p]) {
        // The two forms keep this total under different codes. The C form is tested first, so it
        // decides if both flags are set.
        if (!Bedrag("bd-i:PreservedIncomeFromSubstantialInterestTotal", CodeTotaal(t.IsCBiljet[p] ? 1173 : 1154)))
            return false;
    }

    // Box 2.
    if (RubriekGevuld(31)) {
        // The transfer price is forced as soon as there is an acquisition price: 0 against an
        // acquisition price of 1,000 is passed on with the force flag.
        if (!Bedrag("bd-i:SubstantialInterestRegularBenefitsGrossTotal", samen(187)) ||
            !Bedrag("bd-i:SubstantialInterestRegularBenefitsDeductibleCostsTotal", samen(188)) ||
            !Bedrag("bd-i:SubstantialInterestAcquisitionPrice", samen(191)) ||
            !Bedrag("bd-i:SubstantialInterestTransferPriceTotal", samen(190), samen(191) != 0) ||
            !Bedrag("bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", item(193), true) ||
            !JaAls("bd-i:InheritanceDonationSubstantialInterestNoAbalienationRequest", item(292) != 0))
            return false;
        if (item(292) != 0 &&
            !JaAls("bd-i:InheritanceDonationSubstantialInterestBusinessInvestmentCapital", item(295) != 0))
            return false;
        // The holdings are counted apart from the buffer's own counter.
        int aantal = 0;
        VerzamelAanmerkelijkBelangRegels(p, aantal);
        SpecificatieRegels().AantalSpecificatieRegels = aantal;
        // Benefits and their costs come from the same code 2020.00 and are told apart by the
        // layout number, 3 or 2. The holdings go first, while their rows are still in the buffer.
        if (!SchrijfRegelTuples("bd-t:SharesSubstantialInterestSpecification", aantal, true) ||
            !SchrijfRegels("bd-t:SubstantialInterestRegularBenefitsSpecification", "2020.00", 3, true) ||
            !SchrijfRegels("bd-t:SubstantialInterestRegularBenefitsDeductibleCostsSpecification", "2020.00", 2, true) ||
            !SchrijfRegels("bd-t:SubstantialInterestTransferPriceSpecification", "2030.00", 2, true))
            return false;
    }
    return true;
}

bool TIDeclDJ::SchrijfEigenWoning()
{
    const int p = Persoon();
    const int ander = AnderePersoon(p);
    auto item = [this](int n) { return Rekenwaarde(n); };
    auto samen = [this](int n) { return RekenwaardeGezamenlijk(n); };

    if (!Bedrag("bd-i:OwnHousePrincipalResidenceRentalValueTotal", samen(131), true) ||
        !Bedrag("bd-i:OwnHouseTemporaryLetIncomeTotal", samen(133)) ||
        !Bedrag("bd-i:OwnHouseTaxableBenefitCapitalInsuranceSavingsAccountParticipatingInterestAccount", samen(132)) ||
        !Bedrag("bd-i:OwnHouseInterestLoan", samen(833)) || !Bedrag("bd-i:OwnHouseCostLoan", samen(151)) ||
        !Bedrag("bd-i:OwnHouseGroundLeaseBuildingPeriodicPayments", samen(137)) ||
        !Bedrag("bd-i:OwnHouseDisposedRestDebtInterest", samen(136)) ||
        !Bedrag("bd-i:OwnHouseDebtInterestLoanRefundRemainder", samen(884)) ||
        !Bedrag("bd-i:OwnHouseIncomeSharePartyFilingTaxReturn", item(139), true) ||
        !Bedrag("bd-i:OwnHouseBenefitsPartyFilingTaxReturnPart", item(134), true) ||
        !Bedrag("bd-i:OwnHouseDeductibleCostsPartyFilingTaxReturnPart", item(138), true))
        return false;

    // Partners who split the capital benefits in halves file the person's share of the exemption.
    const bool gesplitst = (Variant() == 1 || BeideMBiljetSectie2(p)) &&
                           (Antwoord(p, 118) == kJ || Antwoord(ander, 118) == kJ);
    // The concepts are seen from the filer: his own answer 118 gives half to the partner, and the
    // partner's answer 118 gives half to him. One yes is enough for both facts to be offered.
    if (gesplitst &&
        (!WriteJN(Antwoord(p, 118), true, Begrip("bd-i:OwnHouseCapitalBenefitsHalfAscribedFiscalPartner")) ||
         !WriteJN(Antwoord(ander, 118), true, Begrip("bd-i:OwnHouseCapitalBenefitsHalfAscribedToYourself"))))
        return false;
    if (!Bedrag("bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount",
                gesplitst ? item(142) : samen(142)))
        return false;
    // Item 148 opens this pair but is not filed itself; both amounts are item 330, once as the
    // joint figure and once as the filer's part.
    if (samen(148) != 0 &&
        (!Bedrag("bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtTotal", samen(330)) ||
         !Bedrag("bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtPartyFilingTaxReturnPartAmount", item(330))))
        return false;
    // One switch decides for both debts, so that they come from the same calculation. A negative
    // outcome is filed as 0: -250 becomes 0 and 250 stays 250.
    const bool sectie0 = RekenwaardeSectie0(2) != 0;
    auto schuld = [&](int n) { return std::max(0, sectie0 ? RekenwaardeSectie0(n) : samen(n)); };
    if (!Bedrag("bd-i:OwnHouseAcquisitionDebtTotal", schuld(836)) ||
        !Bedrag("bd-i:OwnHouseDisposedRestDebt", schuld(144)))
        return false;

    const int verzamel = VerzamelPersoon();
    const int kaartSoort = MBiljetKaartSoort(verzamel);
    const int hoofdverblijf = Begrip("bd-t:OwnHousePrincipalResidenceObjectSpecification");
    const int n = VerzamelSpecificaties(verzamel, 0, 114, QStringLiteral("1110.00"), 99, srmodus::Fout, false, QString(),
                                        kaartSoort);
    NummerDubbeleRegels();
    for (int i = 1; i <= n; ++i)
        if (!SchrijfHoofdverblijf(i, hoofdverblijf)) return false;
    return SchrijfRegels("bd-t:OwnHouseTemporaryLetSpecification", "1130.00", 3, true, srmodus::Fout, verzamel,
                         kaartSoort) &&
           SchrijfSchuldRegels("bd-t:OwnHouseDebtSpecification", "1150.00", 134, 23) && SchrijfLeningenAnderen() &&
           SchrijfRegels("bd-t:OwnHouseGroundLeaseBuildingPeriodicPaymentsSpecification", "1160.00", 2, true,
                         srmodus::Fout, verzamel, kaartSoort) &&
           SchrijfSchuldRegels("bd-t:OwnHouseDisposedRestDebtSpecification", "1162.00", 13, 3);
}

// Files the debt rows of one code. When both persons are collected together and SomItem2NietNul
// holds, each person gets his own layout number; otherwise one collection with eigenIndeling
// serves and partnerIndeling is not used.
bool TIDeclDJ::SchrijfSchuldRegels(const char* tuple, const char* code, int eigenIndeling, int partnerIndeling)
{
    const int verzamel = VerzamelPersoon();
    const int kaartSoort = MBiljetKaartSoort(verzamel);
    const QString c = QLatin1String(code);
    int n = 0;
    // Text variant 2: the row's second text, the loan or account number, is filed with it.
    constexpr int metNummer = 2;
    if (verzamel == 2 && SomItem2NietNul()) {
        // The person's rows, then the partner's, as one numbered list.
        const int p = Persoon();
        // Both collections below add to what the buffer holds, so it is emptied first; rows left
        // from an earlier code would otherwise be filed at the head of this list.
        LeegSpecificatieRegels();
        n = VerzamelSpecificaties(p, metNummer, eigenIndeling, c, 99, srmodus::Stop, true, QString(), kaartSoort);
        // Three own rows and two of the partner give n = 5, with the partner's rows as 4 and 5.
        n += VerzamelSpecificaties(AnderePersoon(p), metNummer, partnerIndeling, c, 99, srmodus::Stop, true, QString(),
                                   kaartSoort);
    } else {
        n = VerzamelSpecificaties(verzamel, metNummer, eigenIndeling, c, 99, srmodus::Stop, false, QString(), kaartSoort);
    }
    return SchrijfRegelTuples(tuple, n, true);
}

bool TIDeclDJ::SchrijfLeningenAnderen()
{
    const int p = Persoon();
    // Only variant 1 brings in the partner's loans. Unlike the samen of the methods above, this
    // one is a yes or no, not a reader.
    const bool samen = Variant() == 1;
    // Item 831: the deductible own-home interest on loans of other lenders.
    if (RekenwaardeGezamenlijk(831) <= 0) return true;
    const int tuple = Begrip("bd-t:OwnHouseDebtDeductibleInterestOtherThanTaxAdministrationSpecification");
    for (const int eigenaar : {p, AnderePersoon(p)}) {
        if (eigenaar != p && !samen) break;
        // The table has a fixed number of rows counted from 1. A row whose Controle is not 1 is
        // skipped without ending the loop, so the filed rows may have gaps between them.
        for (int i = 1; i <= la::Rijen; ++i)
            if (LeningenEnAandelen().Lening(eigenaar, i).Int32(lr::Controle) == 1 &&
                !SchrijfLeningAnderen(i, tuple, eigenaar))
                return false;
    }
    return true;
}

// Two paths end early with success: without section 32 only green investments can be filed, and a
// C form stops after the other assets. The collectors share n and the row buffer, so the rows of
// one must be written before the next runs.
bool TIDeclDJ::SchrijfBox3()
{
    const int p = Persoon();
    const TRekenToestand& t = RekenToestand();
    const bool m = t.IsMBiljet[p];
    // An M-form filer files the Dutch period.
    const int k = m ? 4 : 0;
    auto waarde = [p, k](int n) { return RekenwaardePeriode(p, n, k); };
    // For an M form a section counts as filled when RubriekGevuld says so for 4 or for 8; another
    // filer is asked without a period.
    auto gevuld = [this, m](int vlag) { return m ? RubriekGevuld(vlag, 4) || RubriekGevuld(vlag, 8) : RubriekGevuld(vlag); };
    int n = 0;

    if (!gevuld(32)) {
        // Green investments are still filed when item 243 is above zero, through a collector of
        // their own.
        if (Rekenwaarde(243) <= 0) return true;
        VerzamelRubriek3022_00Altijd(p, n);
        return SchrijfRegelTuples("bd-t:GreenInvestmentSpecification", n, true);
    }

    if (!Bedrag("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance", waarde(274))) return false;
    if (!t.IsCBiljet[p] && GrondslagVerdeeld() &&
        !Bedrag("bd-i:CapitalYieldTaxBaseCapitalTestTaxpayerPartyShare", Rekenwaarde(270, k), true))
        return false;
    VerzamelRubriek3080(p, n);
    if (!SchrijfRegelTuples("bd-t:AssetsOtherSpecification", n, true)) return false;
    // Any fact added below this line is not filed for a C form.
    if (t.IsCBiljet[p]) return true;

    if (!Bedrag("bd-i:StockTotal", waarde(285)) || !Bedrag("bd-i:CashValueTotal", waarde(233)) ||
        !Bedrag("bd-i:MoneyLendReceivablesOtherTotal", waarde(234)) ||
        !Bedrag("bd-i:CapitalInsuranceNonExemptedPartTotal", waarde(237)) ||
        !Bedrag("bd-i:PeriodicPaymentsRightsValue", waarde(238)) ||
        !Bedrag("bd-i:TaxableIncomeNetAnnuityRetirement", waarde(287)))
        return false;
    VerzamelRubriek3031_00(p, n);
    if (!SchrijfRegelTuples("bd-t:MoneyLendReceivablesOtherSpecification", n, true)) return false;
    VerzamelRubriek3024_00(p, n);
    if (!SchrijfRegelTuples("bd-t:StockSpecification", n, true)) return false;
    VerzamelRubriek3022_00(p, n);
    if (!SchrijfRegelTuples("bd-t:GreenInvestmentSpecification", n, true)) return false;
    VerzamelRubriek3060_00(p, n);
    // When negative amounts are reported, the insurance rows are left out but the method goes on,
    // so the debts further down are still filed. Only a failed write of the rows ends it.
    if (!MeldNegatieveBedragen(2, Begrip("bd-t:CapitalInsuranceNotExemptedPartSpecification")) &&
        !SchrijfRegelTuples("bd-t:CapitalInsuranceNotExemptedPartSpecification", n, true))
        return false;

    if (gevuld(33)) {
        VerzamelRubriek3130(p, n);
        if (!SchrijfRegelTuples("bd-t:DebtsOtherPropertySpecification", n, true)) return false;
    }
    return true;
}
