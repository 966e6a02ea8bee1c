/*
 * Writes the annual accounts of one enterprise as facts. Bouw makes the part's enterprise current,
 * and SchrijfFeiten then writes its sections in a fixed order between one Push and one Pull. The
 * figures are read from whatever enterprise is current, so no step in between may switch. Detail
 * rows go through one shared row buffer: a code is collected, a small tuple writer files each row
 * by number, and only then is the next code collected. A failed write travels up as false, while a
 * missing mandatory choice raises ETavFout.
 */
#include "xbrl/icompdj.h"

#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/ondernemingen.h"
#include "xbrl/adrestuples.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/taxdata.h"

#include <functional>

namespace {

const QString kJ = QStringLiteral("j");

// Looks a concept up under this part's name. A fact inside a tuple passes the id of that tuple as
// ouderId; the default 0 is for facts that do not sit in a tuple.
int Bg(const char* naam, int ouderId = 0) { return DeelBegrip("TICompDJ", naam, ouderId); }

// Refers to the shared source of the current enterprise, so it must be fetched after the switch in
// Bouw and not kept from before it.
const TBedrijfGegevens& Bedrijf() { return JaarstukBron().Bedrijf; }

// The rows of a code of the current enterprise's annual accounts.
int Verzamel(int tekstVariant, int indeling, const char* code)
{
    // The count returned is the highest row number to ask of SpecRegel, which counts from 1. The
    // rows last until the next collection.
    return VerzamelWinstSpecificaties(tekstVariant, indeling, QLatin1String(code), 99, srmodus::Fout);
}

// Profit and loss account: current-year items, in writing order.
struct TPostFeit {
    const char* naam;
    // The number handed to JaarstukWaarde. It is not a position in the table, so the writing order
    // can change without touching it.
    int item;
    // Handed to WriteInt as the force flag. It is true for three totals, items 21022, 21105 and
    // 21108, and false for the other rows.
    bool forceer;
};
// clang-format off
const TPostFeit kWinstEnVerlies[] = {
    {"bd-i:BalanceProfitCalculationForTaxPurposesFiscal", 21022, true},
    {"bd-i:BusinessRevenuesFiscalTotal", 21012, false},
    {"bd-i:TurnoverNetFiscal", 17320, false},
    {"bd-i:StockAndWorkInProgressChangeFiscal", 17326, false},
    {"bd-i:CapitalizedProductionOwnBusinessFiscal", 17332, false},
    {"bd-i:RevenuesOtherFiscal", 21104, false},
    {"bd-i:RawAncillaryMaterialsPurchasePriceSalesFiscal", 17684, false},
    {"bd-i:OutsourcedWorkCostsAndOtherExternalCostsFiscal", 17690, false},
    {"bd-i:WagesSalariesFiscal", 17760, false},
    {"bd-i:WagesEarnedByPartnerTaxPurposesFiscal", 17766, false},
    {"bd-i:SocialSecurityCostsFiscal", 17772, false},
    {"bd-i:PensionCostsFiscal", 17778, false},
    {"bd-i:PersonnelCostsOtherFiscal", 17784, false},
    {"bd-i:BenefitsAndWageSubsidiesReceivedFiscal", 17790, false},
    {"bd-i:GoodwillDepreciationFiscal", 17450, false},
    {"bd-i:IntangibleFixedAssetsOtherDepreciation", 17456, false},
    {"bd-i:BuildingsLandDepreciationFiscal", 21111, false},
    {"bd-i:CompanySitesEtcDepreciationSpecificationAmountFiscal", 17468, false},
    {"bd-i:MachineryDepreciationFiscal", 17474, false},
    {"bd-i:TangibleFixedAssetsOtherDepreciation", 21112, false},
    {"bd-i:EnvironmentalBusinessAssetsDepreciation", 17850, false},
    {"bd-i:BuildingsOwnUseDepreciationFiscal", 17870, false},
    {"bd-i:BuildingsForInvestmentPurposesDepreciationFiscal", 17890, false},
    {"bd-i:TangibleAndIntangibleFixedAssetsOtherValuationChangeAmount", 21113, false},
    {"bd-i:CurrentAssetsSpecialValuationDecreaseAmount", 21114, false},
    {"bd-i:CarAndTransportCostsFiscal", 17504, false},
    {"bd-i:AccommodationCostsFiscal", 17510, false},
    {"bd-i:MaintenanceOtherTangibleFixedAssetsFiscal", 17516, false},
    {"bd-i:SalesCostsFiscal", 17522, false},
    {"bd-i:CostOtherFiscal", 17528, false},
    {"bd-i:BusinessFinanciaResultFiscalTotal", 21018, false},
    {"bd-i:RevenuesOtherReceivablesFiscal", 21116, false},
    {"bd-i:RevenuesBankCreditsFiscal", 17380, false},
    {"bd-i:DividendExceptParticipatingInterestDividendFiscal", 17386, false},
    {"bd-i:ProfitDueToDebtRemission", 17392, false},
    {"bd-i:ReceivablesValuationChangeAmount", 21119, false},
    {"bd-i:StockValuationChangeAmount", 21120, false},
    {"bd-i:InterestExpenditureEtcCostsDebtsFiscal", 21118, false},
    {"bd-i:ExtraordinaryBusinessResultsFiscal", 21019, false},
    {"bd-i:AssetsBookProfitsFiscal", 17576, false},
    {"bd-i:ReturnReserveDiscontinuationPositiveFiscal", 17582, false},
    {"bd-i:ExtraordinaryIncomeBusinessOtherFiscal", 17588, false},
    {"bd-i:ReinvestmentReservesWriteDownFiscal", 17796, false},
    {"bd-i:ReturnReserveDiscontinuationNegativeFiscal", 17802, false},
    {"bd-i:AssetsBookLossFiscal", 17808, false},
    {"bd-i:ExtraordinaryExpenditureBusinessOtherFiscal", 17814, false},
    {"bd-i:NormalBusinessActivitiesBusinessResultTotalFiscal", 21105, true},
    {"bd-i:BusinessExpenditureFiscalTotal", 21108, true},
};
// clang-format on

// The address of an immovable-property record: foreign when the country is
// given and is not "NLD", otherwise Dutch.
bool SchrijfRecordAdres(TXBRL_Custom& d, const TOnroerendRecord& r)
{
    TAdresGegevens a;
    // Trimmed only for the test, which also ignores case: a blank country, "NLD" and " nld " all
    // lead to the Dutch address.
    const QString land = r.Land.trimmed();
    if (!land.isEmpty() && land.compare(QLatin1String("NLD"), Qt::CaseInsensitive) != 0) {
        a.BuitenlandLandcode = r.Land;
        // The foreign address has a single text for the house number, so number and addition are
        // joined first: "12" and "a" become "12a". The joined text is then cut to 22 characters
        // before TrimEnKort brings it down with limit 9.
        a.BuitenlandHuisnummer = TrimEnKort((r.Huisnummer + r.Toevoeging).left(22), 9);
        a.BuitenlandPlaats = r.Plaats;
        a.BuitenlandPostcode = r.Postcode;
        a.BuitenlandStraat = r.Straat;
        return SchrijfBuitenlandsAdres(d, a);
    }
    // The Dutch address keeps the addition apart and wants the house number as a number, unlike
    // the joined text of the foreign one.
    a.Toevoeging = r.Toevoeging;
    const int64_t nr = TekstNaarInt64(r.Huisnummer);
    // The text is parsed in 64 bits so that the range can be tested before narrowing. A negative
    // number or one above 2147483647 becomes 0: "3000000000" gives 0 and not a wrapped value.
    a.Huisnummer = nr >= 0 && nr <= INT32_MAX ? static_cast<int32_t>(nr) : 0;
    a.Woonplaats = r.Plaats;
    a.Postcode = SchoonNummer(r.Postcode);
    a.Straat = r.Straat;
    return SchrijfNederlandsAdres(d, a);
}

const TOnroerendRecord& Record(const std::array<TOnroerendRecord, jb::GrondRijen>& lijst, int nr)
{
    // Records are numbered from 1 and the array from 0, so record 1 is element 0. The bounds given
    // to ChkIndex are those of the record numbers, before the subtraction.
    return lijst[static_cast<std::size_t>(ib::ChkIndex(nr, 1, jb::GrondRijen) - 1)];
}

}  // namespace

TICompDJ::TICompDJ() : TXBRL_ICust(QLatin1Char('E'), QStringLiteral("IComp")) {}

// The switch has to come before the first fact, because all figures after it are read from the
// current enterprise. A refused switch raises with the enterprise's name instead of answering
// false.
bool TICompDJ::Bouw()
{
    // The part's enterprise must be current: writing another enterprise's
    // accounts under this serial number would file wrong figures.
    const int nr = CompanyNr();
    // Serials count from 1 and the list from 0, so serial 3 switches to index 2. Serial 0, the
    // value without fact data, skips the switch and files the enterprise that is already current.
    if (nr > 0 && !WisselOnderneming(nr - 1))
        throw ETavFout(QStringLiteral("Jaarstukken ") + Ondernemingen().Onderneming(nr - 1).Naam() +
                       QStringLiteral(" niet correct"));
    // Id 0 stands for no enclosing tuple: by default a holder ignores opening and closing with
    // that id.
    return SchrijfFeiten(0);
}

// Writes the sections in order and closes the level it opened only when all of them succeeded. The
// situation and the form of the accounts are mandatory here and raise when they are not filled in.
bool TICompDJ::SchrijfFeiten(int id)
{
    const TBedrijfGegevens& g = Bedrijf();
    const int p = Persoon();
    // The accounts are shared but the shares are per person, so the same enterprise filed for the
    // other person takes another element and gives other capital and profit amounts.
    const TOndernemersAandeel& aandeel = g.Aandeel[static_cast<std::size_t>(p)];
    if (!Push(id)) return false;

    // Identity.
    if (!WriteStr(g.Naam, true, Bg("bd-i:BusinessName"))) return false;
    // A change of name needs a former name that is filled and differs from the present one. The
    // comparison is exact, so "Bakkerij" and "bakkerij" count as a change, while an equal name
    // writes neither fact.
    if (!g.VorigeNaam.isEmpty() && g.VorigeNaam != g.Naam) {
        if (!WriteJN(kJ, true, Bg("bd-i:BusinessNameChange")) ||
            !WriteStr(g.VorigeNaam, true, Bg("bd-i:FormerNameIncomeTaxBusiness")))
            return false;
    }
    // Both shares are forced, unlike most of the division amounts further down.
    if (!WriteStr(g.Activiteiten, true, Bg("bd-i:BusinessActivitiesDescription")) ||
        !WriteInt(true, Bg("bd-i:BusinessCapitalTaxpayerPart"), aandeel.Kapitaal, true) ||
        !WriteInt(true, Bg("bd-i:BusinessProfitTaxpayerPart"), aandeel.Winst, true))
        return false;

    // Situation of the entrepreneur.
    if (g.Situatie == QLatin1String("1")) {
        // Situation "1" needs just this one fact. Situation "3" takes the longer branch below, and
        // any other text, an empty one included, ends in the exception.
        if (!WriteJN(kJ, true, Bg("bd-i:BusinessKeepAtOwnExpenseRisk"))) return false;
    } else if (g.Situatie == QLatin1String("3")) {
        const QString& m = aandeel.MedegerechtigdIvm;
        // Two letters count as joint entitlement, and only "s" is also a profit claim. So "s"
        // files yes and yes, "a" files yes and no, and an empty value files no and no.
        const bool medegerechtigd = m == QLatin1String("s") || m == QLatin1String("a");
        if (!WriteJN(kJ, true, Bg("bd-i:BusinessCollaborationExists")) ||
            !WriteJN(JNTekst(medegerechtigd), true, Bg("bd-i:JoinEntitlementProfitClaim")) ||
            !WriteJN(JNTekst(m == QLatin1String("s")), true, Bg("bd-i:ProfitClaim")))
            return false;
        // The position in this list is the meaning of the stored digit, so the names may not be
        // reordered: digit 1 is the first name and digit 5 the last.
        static const char* const kVormen[] = {
            "bd-i:LegalPersonReductionCapitalProfitshareExists", "bd-i:FinancialStatementCapitalOutsideLegalPersonExists",
            "bd-i:BalanceAndIncomestatementPersonalReducedExists", "bd-i:BalanceAndIncomestatementCollaborationExists",
            "bd-i:BalanceAndIncomestatementPersonalCondensedExists"};
        // Only a text of exactly one character is converted: "3" gives 3 and picks kVormen[2]. An
        // empty text or "12" gives 0, and a letter such as "a" gives 49, so these fall outside 1
        // to 5 and raise on the next line.
        const int vorm = g.VormJaarstuk.size() == 1 ? g.VormJaarstuk.at(0).unicode() - '0' : 0;
        if (vorm < 1 || vorm > 5) throw ETavFout(QStringLiteral("Vorm jaarstuk niet ingevuld"));
        // Of the five forms only the chosen one is filed, with a fixed yes; the other four are not
        // written as no.
        if (!WriteJN(kJ, true, Bg(kVormen[vorm - 1]))) return false;
    } else {
        // An exception and not false, so that the user's omission carries its own text.
        throw ETavFout(QStringLiteral("Situatie ondernemer niet ingevuld"));
    }

    // Share division.
    if (g.AandeelSoort != 1 && g.AandeelSoort != 3) {
        // Kinds 1 and 3 need no division, the others file how the share is built up. The last
        // amount adds two parts as long double, so that the sum cannot overflow a 32-bit integer:
        // a remainder of 900 with corrections of -100 files 800.
        if (!WriteInt(true, Bg("bd-i:BusinessCapitalTaxpayerPartAccordingContractAmountForIncomeTax"),
                      aandeel.KapitaalVolgensContractEind, true) ||
            !WriteInt(true, Bg("bd-i:BusinessCapitalTaxpayerPartOtherAmountForIncomeTax"), aandeel.OverigAandeelKapitaalEind) ||
            !WriteInt(true, Bg("bd-i:ProfitShareAllowanceWagesTaxpayerIncomeTax"), aandeel.VergoedingArbeid) ||
            !WriteInt(true, Bg("bd-i:ProfitShareAllowanceOtherTaxpayerIncomeTax"), aandeel.OverigeVergoedingWinst) ||
            !WriteInt(true, Bg("bd-i:ProfitShareDivisionRemainderAmountTaxpayerIncomeTax"),
                      static_cast<long double>(aandeel.DeelRestantWinst) + aandeel.IdemFiscaleCorrecties))
            return false;
    }
    // Situations other than "1" and "3" have already raised, so in practice this number goes with
    // situation "3".
    if (g.Situatie != QLatin1String("1") &&
        !WriteStr(g.SamenwerkingsNummer, true, Bg("bd-i:BusinessCollaborationIdentificationNumber")))
        return false;

    // The discontinuation date is the switch for the whole block: without it none of the answers
    // or amounts about discontinuing are filed.
    if (!g.StakingsDatum.isEmpty() && !SchrijfStaking()) return false;
    // The order is the filing order, and it stops at the first section that fails. Several of
    // these sections refill the row buffer, so each has to write its rows out before it returns.
    if (!SchrijfVragen() || !SchrijfBalans() || !SchrijfWinstEnVerlies() || !SchrijfVasteActiva() ||
        !SchrijfOmschrijvingen())
        return false;
    return Pull(id);
}

// Files the date, seven answers and then the amounts. Answers 1 and 2 are written as yes or no,
// while the other five put the answer in the condition argument, so that only a yes is written.
bool TICompDJ::SchrijfStaking()
{
    const TBedrijfGegevens& g = Bedrijf();
    auto ja = [&](int i) { return g.StakingsAntwoorden[static_cast<std::size_t>(i)] == kJ; };
    // Amounts are taken by row number. The total sits in row 10, not directly after row 6, so the
    // rows used are not one unbroken run.
    auto bedrag = [&](int rij) { return g.StakingsBedragen[static_cast<std::size_t>(rij)]; };
    // Two amounts are tied to answers: row 0 is forced when answer 1 is yes and row 2 when answer
    // 2 is yes. With a no they are still offered, but unforced. The total is forced regardless.
    return SchrijfDatumFeit(*this, g.StakingsDatum, Bg("bd-i:DiscontinuationOrContinuationBusinessDate")) &&
           WriteJN(kJ, ja(0), Bg("bd-i:DiscontinuationBusinessTransferToOtherEntrepeneurExists")) &&
           WriteJN(JNTekst(ja(1)), true, Bg("bd-i:ImmovablePropertyTransferTransitionDiscontinuationExists")) &&
           WriteJN(JNTekst(ja(2)), true, Bg("bd-i:DiscontinuationBusinessTransferToPrivateExists")) &&
           WriteJN(kJ, ja(3), Bg("bd-i:DiscontinuationBusinessTransferToCompanyExists")) &&
           WriteJN(kJ, ja(4), Bg("bd-i:TransferringBusinessToNaturalPersonWithoutTaxationExists")) &&
           WriteJN(kJ, ja(5), Bg("bd-i:TransferringBusinessDeceaseDivorceExists")) &&
           WriteJN(kJ, ja(6), Bg("bd-i:TransferringBusinessToLegalPersonWithoutTaxationExists")) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyBookResultBecauseOfDiscontinuation"), bedrag(0), ja(1)) &&
           WriteInt(true, Bg("bd-i:IntangibleAssetsResultBecauseOfDiscontinuation"), bedrag(1)) &&
           WriteInt(true, Bg("bd-i:AssetsOtherResultBecauseOfDiscontinuation"), bedrag(2), ja(2)) &&
           WriteInt(true, Bg("bd-i:PensionReserveFiscalExpirationBecauseOfDiscontinuation"), bedrag(3)) &&
           WriteInt(true, Bg("bd-i:ReservesOtherFiscalExpirationBecauseOfDiscontinuation"), bedrag(4)) &&
           WriteInt(true, Bg("bd-i:ResultsOtherBecauseOfDiscontinuation"), bedrag(5)) &&
           WriteInt(true, Bg("bd-i:DivestmentAdditionBecauseOfDiscontinuation"), bedrag(6)) &&
           WriteInt(true, Bg("bd-i:ProfitDiscontinuationBusinessTotal"), bedrag(10), true);
}

// Files the general questions and, for those answered yes, the rows that explain them. Rows come
// from two sources with their own helpers: the collected buffer rows and the fixed lists of
// immovable-property records.
bool TICompDJ::SchrijfVragen()
{
    const TBedrijfGegevens& g = Bedrijf();
    // Looks the tuple up once and calls the writer for rows 1 to aantal, stopping at the first
    // failure. The rows are already in the buffer when it starts, because the count passed in is
    // the outcome of the collection. A count of 0 gives true.
    auto rijen = [](int aantal, const char* tuple, const std::function<bool(int, int)>& schrijf) {
        const int t = Bg(tuple);
        for (int i = 1; i <= aantal; ++i)
            if (!schrijf(i, t)) return false;
        return true;
    };
    // Unlike rijen this walks the whole fixed array and skips unused records, so records 1 and 3
    // may be filled with 2 empty. The writer gets the record's own number, not a running count.
    auto records = [](const std::array<TOnroerendRecord, jb::GrondRijen>& lijst, const char* tuple,
                      const std::function<bool(int, int)>& schrijf) {
        const int t = Bg(tuple);
        for (int nr = 1; nr <= jb::GrondRijen; ++nr)
            if (Record(lijst, nr).Gebruikt && !schrijf(nr, t)) return false;
        return true;
    };
    // The asset rows of a code with the suffix on the description, in the buffer itself.
    auto activa = [&](const char* code, const QString& achtervoegsel) {
        // The argument of rijen must be this n and not a second collection, because collecting
        // again would undo the changed descriptions.
        const int n = Verzamel(0, 3, code);
        // Withdrawals and contributions are filed under the same tuple, and the suffix is what
        // tells them apart: "Bestelbus" becomes "Bestelbus (onttr)" or "Bestelbus (inbr)".
        for (int i = 1; i <= n; ++i) SpecRegel(i).ZetT(1, SpecRegel(i).T(1) + achtervoegsel);
        return rijen(n, "bd-t:BusinessAssetsWithdrawalOrContributionSpecification",
                     [this](int i, int t) { return SchrijfOnttrekkingInbreng(i, t); });
    };

    // Agriculture is filed only as a yes, through the condition argument. The other four are filed
    // as yes or no, so a no is stated for them and not left out.
    if (!WriteJN(kJ, g.Landbouw == kJ, Bg("bd-i:AgriculturalActivitiesExist")) ||
        !WriteJN(JNTekst(g.WaarderingsStelselGewijzigd), true,
                 Bg("bd-i:AssetsAndOrLiabilitiesValuationSystemChangeIncomeTaxExists")) ||
        !WriteJN(JNTekst(g.WillekeurigeAfschrijving), true,
                 Bg("bd-i:BusinessAssetsRandomDepreciationNetherlandsIncometaxExists")) ||
        !WriteJN(JNTekst(g.VergoedingBuitenWinst), true, Bg("bd-i:CompensationExcludedFromTaxableProfitExists")) ||
        !WriteJN(JNTekst(g.OnttrekkingOnroerend), true, Bg("bd-i:ImmovablePropertyWithdrawal")))
        return false;
    // The withdrawal list has a flag of its own next to the answer filed above, whereas for
    // contributions one flag serves both the answer and the list.
    if (g.OnttrekkingenOnroerendLijst &&
        !records(g.Onttrekkingen, "bd-t:ImmovablePropertyWithdrawalSpecification",
                 [this](int nr, int t) { return SchrijfOnroerendOnttrekking(nr, t); }))
        return false;
    if (!WriteJN(JNTekst(g.InbrengOnroerend), true, Bg("bd-i:ImmovablePropertyContribution"))) return false;
    if (g.InbrengOnroerend && !records(g.Inbreng, "bd-t:ImmovablePropertyContributionSpecification",
                                       [this](int nr, int t) { return SchrijfOnroerendInbreng(nr, t); }))
        return false;
    if (!WriteJN(JNTekst(g.OverigeOnttrekkingInbreng), true,
                 Bg("bd-i:BusinessAssetsOtherWithdrawalOrContributionExists")))
        return false;
    // The flag is tested before the collection, so with a no the buffer is not touched. The same
    // order holds for the blocks below.
    if (g.WillekeurigeAfschrijving &&
        !rijen(Verzamel(2, 123, "023.00"), "bd-t:BusinessAssetsRandomDepreciationNetherlandsSpecification",
               [this](int i, int t) { return SchrijfWillekeurigeAfschrijving(i, t); }))
        return false;
    // These two rest on their own flags, not on the combined answer filed above. The withdrawals
    // are written out completely before the contributions are collected into the same buffer.
    if (g.OnttrekkingActiva && !activa("035.00", QStringLiteral(" (onttr)"))) return false;
    if (g.InbrengActiva && !activa("038.00", QStringLiteral(" (inbr)"))) return false;
    // This gate is the flag already filed as an answer near the top; the rows come here because
    // the filing order puts the tuples after the questions.
    if (g.VergoedingBuitenWinst &&
        !rijen(Verzamel(2, 3, "026.00"), "bd-t:CompensationExcludedFromTaxableProfitSpecification",
               [this](int i, int t) { return SchrijfVergoeding(i, t); }))
        return false;
    return true;
}

// Files the balance sheet line by line, the current year with the previous year beside it. The
// helpers a, v and av carry that pattern: a for this year only, v for last year only, av for both.
bool TICompDJ::SchrijfBalans()
{
    const TBedrijfGegevens& g = Bedrijf();
    // One switch for all previous-year facts. It is handed to WriteIntVJ each time, so the calls
    // stay in place and no separate path for a first year is needed.
    const bool vj = CodeTotaal(1267) != 0;
    // Forcing is the default here, the reverse of the table-driven profit and loss account, where
    // most rows are unforced.
    auto a = [&](const char* naam, long double waarde, bool forceer = true) {
        return WriteInt(true, Bg(naam), waarde, forceer);
    };
    // Takes the item number and not a value, because the previous-year figure is read with the
    // second argument of JaarstukWaarde. Amounts kept in g therefore cannot be passed through it.
    auto v = [&](const char* naam, int item, bool forceer = true) {
        return WriteIntVJ(vj, Bg(naam), JaarstukWaarde(item, true), forceer);
    };
    // Current year forced, previous year forced: the usual row.
    auto av = [&](const char* naam, int item, bool forceerHuidig = true) {
        // The flag reaches the current year only; last year's fact stays forced even where false
        // is given, as with the old-age allowance below.
        return a(naam, JaarstukWaarde(item), forceerHuidig) && v(naam, item);
    };
    auto rijen = [this](int aantal, const char* tuple, const std::function<bool(int, int)>& schrijf) {
        const int t = Bg(tuple);
        for (int i = 1; i <= aantal; ++i)
            if (!schrijf(i, t)) return false;
        return true;
    };

    // Machinery is written with a and v apart because its previous year is unforced, which av
    // cannot express. Purchase costs and residual values come from g and are filed for the current
    // year only.
    if (!av("bd-i:AssetsTotalAmountFiscal", 21020) || !av("bd-i:IntangibleFixedAssetsTotalFiscal", 21001) ||
        !av("bd-i:GoodwillFiscal", 17006) || !a("bd-i:GoodwillPurchaseCostsFiscal", g.GoodwillAanschaf) ||
        !av("bd-i:IntangibleFixedAssetsOtherFiscal", 21091) ||
        !a("bd-i:IntangibleFixedAssetsOtherPurchaseOrProductionCostsFiscal", g.ImmaterieelOverigAanschaf) ||
        !av("bd-i:TangibleFixedAssetsFiscalTotal", 21002) || !av("bd-i:BuildingsAndLandFiscal", 21092) ||
        !a("bd-i:MachinesAndInstallationsFiscal", JaarstukWaarde(17054)) ||
        !v("bd-i:MachinesAndInstallationsFiscal", 17054, false) ||
        !a("bd-i:MachineryPurchaseCostsFiscal", g.MachinesAanschaf) ||
        !a("bd-i:MachineryResidualValueFiscal", g.MachinesRestwaarde) || !av("bd-i:FixedAssetsOtherFiscal", 21093) ||
        !a("bd-i:FixedAssetsOtherPurchaseCostsFiscal", g.OverigeVasteActivaAanschaf) ||
        !a("bd-i:FixedAssetsOtherResidualValueFiscal", g.OverigeVasteActivaRestwaarde) ||
        !av("bd-i:FinancialFixedAssetsTotalFiscal", 21003) || !av("bd-i:StockTotalFiscal", 21004) ||
        !av("bd-i:StockExcludingWorkInProgress", 21094) || !av("bd-i:WorkInProgressFiscal", 17700) ||
        !av("bd-i:ReceivablesTotalFiscal", 21005))
        return false;

    // Trade receivables: both current-year facts only when either is filled.
    const int32_t debiteuren = JaarstukWaarde(17114);
    const bool handel = debiteuren != 0 || g.HandelsdebiteurenNominaal != 0;
    // With a book value of 0 and a nominal value of 500 both facts are filed, with 0 and 500; with
    // both at 0 neither is. The previous-year fact stands outside this condition.
    if (!WriteInt(handel, Bg("bd-i:TradeAccountsReceivableFiscal"), debiteuren, true) ||
        !WriteInt(handel, Bg("bd-i:TradeReceivablesNominal"), g.HandelsdebiteurenNominaal, true) ||
        !v("bd-i:TradeAccountsReceivableFiscal", 17114))
        return false;

    if (!av("bd-i:ValueAddedTaxReceivablesFiscal", 17108) || !av("bd-i:ReceivablesOtherFiscal", 21095) ||
        !av("bd-i:SecuritiesFiscal", 21006) || !av("bd-i:LiquidAssetsTotalFiscal", 21007) ||
        !av("bd-i:LiabilitiesTotalFiscal", 21021) || !av("bd-i:EquityCapitalBusinessAssetsTotalFiscal", 21035) ||
        !av("bd-i:EqualizationReserveCostsFiscal", 21026))
        return false;

    // Reinvestment reserve: the previous year first, then the current year with its rows.
    if (!v("bd-i:ReinvestmentReserveFiscal", 21029)) return false;
    // Collected before the test because the count is part of it: a reserve of 0 with two rows
    // still files the amount and the rows, while 0 without rows files neither.
    const int herinvestering = Verzamel(0, 125, "1110.50");
    if (JaarstukWaarde(21029) != 0 || herinvestering > 0) {
        if (!a("bd-i:ReinvestmentReserveFiscal", JaarstukWaarde(21029)) ||
            !rijen(herinvestering, "bd-t:ReinvestmentReserveSpecification",
                   [this](int i, int t) { return SchrijfHerinvesteringsreserve(i, t); }))
            return false;
    }

    // The false on some of these lines leaves the current year unforced, so a reserve or provision
    // that is rarely present differs from the totals, which are forced.
    if (!av("bd-i:OldAgeTaxAllowanceFiscal", 21030, false) ||
        !av("bd-i:BusinessAssetsExcludingTaxReservesFiscal", 21033) || !av("bd-i:ReturnReserveFiscal", 21036, false) ||
        !av("bd-i:ProvisionsTotalFiscal", 21037) || !av("bd-i:WarrantyProvisionFiscal", 17204, false) ||
        !av("bd-i:ProvisionsOtherFiscal", 17210, false))
        return false;
    // Each collection sits inside its own call on purpose. The second runs only after the warranty
    // rows are written; taking both counts beforehand would leave the buffer with the rows of
    // 1306.00 while those of 1301.00 still had to be filed.
    if (!rijen(Verzamel(2, 124, "1301.00"), "bd-t:WarrantyProvisionSpecification",
               [this](int i, int t) { return SchrijfGarantievoorziening(i, t); }) ||
        !rijen(Verzamel(2, 124, "1306.00"), "bd-t:ProvisionsOtherSpecification",
               [this](int i, int t) { return SchrijfOverigeVoorziening(i, t); }))
        return false;
    if (!av("bd-i:LongTermDebtsTotal", 21038, false) || !av("bd-i:PayablesCreditInstitutionFiscal", 17222, false) ||
        !av("bd-i:LongTermDebtsOther", 21097, false) || !av("bd-i:ShortTermDebtsTotal", 21039, false) ||
        !av("bd-i:AccountsPayableSuppliersTradeCreditors", 17252, false) ||
        !av("bd-i:ValueAddedTaxPayablesFiscal", 17258, false) || !av("bd-i:WageTaxDebt", 21099, false) ||
        !av("bd-i:ShortTermDebtsOther", 21100, false))
        return false;
    // Either a debt or a claim is enough for the split of the tax over three financial years. The
    // return inside makes this the end of the method, so a new balance-sheet line has to go above
    // it.
    if (JaarstukWaarde(17258) != 0 || JaarstukWaarde(17108) != 0) {
        return a("bd-i:ValueAddedTaxPayableOrReceivablePartThisFinancialyear", g.BtwDitBoekjaar) &&
               a("bd-i:ValueAddedTaxPayableOrReceivablePartPreviousFinancialyear", g.BtwVorigBoekjaar) &&
               a("bd-i:ValueAddedTaxPayableOrReceivablePartPrecedingPreviousFinancialyear", g.BtwBoekjaarDaarvoor);
    }
    return true;
}

bool TICompDJ::SchrijfWinstEnVerlies()
{
    // Table order is writing order, and these are current-year figures only. A row is added by
    // extending the table; the loop needs no change.
    for (const TPostFeit& f : kWinstEnVerlies)
        if (!WriteInt(true, Bg(f.naam), JaarstukWaarde(f.item), f.forceer)) return false;
    return true;
}

// Groups the facts per kind of asset. Each group first works out whether anything in it is filled,
// and that outcome is the force flag of its facts, so related amounts are filed together and not
// one without the other.
bool TICompDJ::SchrijfVasteActiva()
{
    const TBedrijfGegevens& g = Bedrijf();
    auto a = [&](const char* naam, long double waarde, bool forceer) { return WriteInt(true, Bg(naam), waarde, forceer); };
    // Adds in long double, so that large 32-bit amounts cannot overflow the test, and answers
    // whether the outcome differs from zero.
    auto som = [](std::initializer_list<long double> w) {
        long double s = 0;
        for (long double x : w) s += x;
        return s != 0;
    };
    const int32_t terreinen = JaarstukWaarde(17048);
    const bool t = som({static_cast<long double>(terreinen), static_cast<long double>(g.TerreinenAanschaf)});
    const int32_t milieu = JaarstukWaarde(17844);
    // With a book value of 0, purchase costs of 5,000 and no residual value this is true, and all
    // three environmental facts are forced. With all three at 0 they are offered unforced.
    const bool m = som({static_cast<long double>(milieu), static_cast<long double>(g.MilieuAanschaf),
                        static_cast<long double>(g.MilieuRestwaarde)});
    const int32_t eigen = JaarstukWaarde(17864);
    // This flag covers purchase costs, residual value and soil value. The book value takes part in
    // the test, but its own fact is passed unforced below.
    const bool e = som({static_cast<long double>(eigen), static_cast<long double>(g.EigenGebruikAanschaf),
                        static_cast<long double>(g.EigenGebruikRestwaarde),
                        static_cast<long double>(g.EigenGebruikBodemwaarde)});
    const int32_t belegging = JaarstukWaarde(17884);
    // Works as for the own-use buildings: four amounts decide, and three of the four facts follow
    // the outcome.
    const bool b = som({static_cast<long double>(belegging), static_cast<long double>(g.BeleggingAanschaf),
                        static_cast<long double>(g.BeleggingRestwaarde),
                        static_cast<long double>(g.BeleggingBodemwaarde)});
    const int32_t zonder = JaarstukWaarde(17042);
    const bool z = som({static_cast<long double>(zonder), static_cast<long double>(g.ZonderAfschrijvingAanschaf)});
    // The flag in the last argument governs forcing and not whether the call is made, so an empty
    // group still passes through here. Keep each flag with its own group when lines are moved.
    return a("bd-i:CompanySitesFiscal", terreinen, t) &&
           a("bd-i:CompanySitesPurchaseCostsFiscal", g.TerreinenAanschaf, t) &&
           a("bd-i:CompanySitesResidualValueFiscal", g.TerreinenRestwaarde, t) &&
           a("bd-i:EnvironmentalBusinessAssetsFiscal", milieu, m) &&
           a("bd-i:EnvironmentalBusinessAssetsPurchaseCostsFiscal", g.MilieuAanschaf, m) &&
           a("bd-i:EnvironmentalBusinessAssetsResidualValueFiscal", g.MilieuRestwaarde, m) &&
           a("bd-i:BuildingsOwnUseFiscal", eigen, false) &&
           a("bd-i:BuildingsOwnUsePurchaseCostsFiscal", g.EigenGebruikAanschaf, e) &&
           a("bd-i:BuildingsOwnUseResidualValueFiscal", g.EigenGebruikRestwaarde, e) &&
           a("bd-i:BuildingsOwnUseSoilValueFiscal", g.EigenGebruikBodemwaarde, e) &&
           a("bd-i:BuildingsForInvestmentPurposesFiscal", belegging, false) &&
           a("bd-i:BuildingsForInvestmentPurposesPurchaseCostsFiscal", g.BeleggingAanschaf, b) &&
           a("bd-i:BuildingsForInvestmentPurposesResidualValueFiscal", g.BeleggingRestwaarde, b) &&
           a("bd-i:BuildingsForInvestmentPurposesSoilValueFiscal", g.BeleggingBodemwaarde, b) &&
           a("bd-i:BuildingsPurchaseCostsWithoutDepreciationFiscal", g.ZonderAfschrijvingAanschaf, z) &&
           a("bd-i:BuildingsWithoutDepreciationFiscal", zonder, z);
}

// Turns the explanation rows of three codes into one text each. The texts are joined before
// writing because each concept is a single fact and not a repeated tuple.
bool TICompDJ::SchrijfOmschrijvingen()
{
    static const char* const kCodes[][2] = {{"1000.00", "bd-i:BalanceSheetAssetsDescription"},
                                            {"1450.00", "bd-i:BalanceSheetLiabilitiesDescription"},
                                            {"2200.00", "bd-i:ProfitAndLossDescription"}};
    for (const auto& c : kCodes) {
        const int n = Verzamel(0, 0, c[0]);
        // No rows means no fact for this code, but the codes after it still get their turn.
        if (n == 0) continue;
        QString tekst;
        // Every row gets a space in front, so "Pand" and "Auto" become " Pand Auto", with the
        // first space included.
        for (int i = 1; i <= n; ++i) tekst += QLatin1Char(' ') + SpecRegel(i).T(1);
        if (!WriteStr(tekst, true, Bg(c[1]))) return false;
    }
    return true;
}

// --- Tuples of detail rows ----------------------------------------------------------------

bool TICompDJ::SchrijfWillekeurigeAfschrijving(int regel, int t)
{
    // Amount columns are chosen by layout, not by order: column 3 is the depreciation amount and
    // column 2 the book value. Pull stands last in the chain, so the tuple is closed only after
    // all its facts succeeded.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:BusinessAssetsRandomDepreciationNetherlandsAmount", t), r.B(3)) &&
           WriteInt(true, Bg("bd-i:BusinessAssetsRandomDepreciationNetherlandsBookValue", t), r.B(2)) &&
           WriteStr(r.T(1), true, Bg("bd-i:BusinessAssetsRandomDepreciationNetherlandsDescription", t)) && Pull(t);
}

bool TICompDJ::SchrijfOnttrekkingInbreng(int regel, int t)
{
    // The description already carries the suffix for withdrawal or contribution, so this one
    // writer serves both kinds of row.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteStr(r.T(1), true, Bg("bd-i:BusinessAssetsWithdrawalOrContributionDescription", t)) &&
           WriteInt(true, Bg("bd-i:BusinessAssetsWithdrawalOrContributionTransferPrice", t), r.B(3)) && Pull(t);
}

bool TICompDJ::SchrijfVergoeding(int regel, int t)
{
    // The rows were collected with text variant 2, and both texts are filed: the first as the
    // description, the second as the name of the payer.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:CompensationExcludedFromTaxableProfitAmount", t), r.B(3)) &&
           WriteStr(r.T(1), true, Bg("bd-i:CompensationExcludedFromTaxableProfitDescription", t)) &&
           WriteStr(r.T(2), true, Bg("bd-i:CompensationExcludedFromTaxableProfitNamePayingAgency", t)) && Pull(t);
}

bool TICompDJ::SchrijfHerinvesteringsreserve(int regel, int t)
{
    // Here the three figures are forced, unlike those of the other tuple writers below and above,
    // so a book profit of 0 is passed with the force flag. Column 1 is a percentage and goes
    // through WriteDec instead of WriteInt; the year is the row's second text.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:ReinvestmentReserveDisposedBusinessAssetBookProfit", t), r.B(2), true) &&
           WriteInt(true, Bg("bd-i:ReinvestmentReserveDisposedBusinessAssetBookValueAtTransferTime", t), r.B(3), true) &&
           WriteDec(true, Bg("bd-i:ReinvestmentReserveDisposedBusinessAssetDepreciationPercentage", t), r.B(1), true) &&
           WriteStr(r.T(1), true, Bg("bd-i:ReinvestmentReserveDisposedBusinessAssetDescription", t)) &&
           WriteStr(r.T(2), true, Bg("bd-i:ReinvestmentReserveDisposedBusinessAssetYear", t)) && Pull(t);
}

bool TICompDJ::SchrijfOverigeVoorziening(int regel, int t)
{
    // Both kinds of provision use the same columns: 5 for the balance, 7 for the addition and 8
    // for the withdrawal. A change to the layout in the collector calls touches this writer and
    // the warranty one alike.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:ProvisionsOtherAllocation", t), r.B(7)) &&
           WriteInt(true, Bg("bd-i:ProvisionsOtherAmount", t), r.B(5)) &&
           WriteStr(r.T(1), true, Bg("bd-i:ProvisionsOtherDescription", t)) &&
           WriteInt(true, Bg("bd-i:ProvisionsOtherWithdrawal", t), r.B(8)) && Pull(t);
}

bool TICompDJ::SchrijfGarantievoorziening(int regel, int t)
{
    // The columns match the other provisions, but the facts go out in another order: here the
    // description comes before the amount.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:WarrantyProvisionAllocationAmount", t), r.B(7)) &&
           WriteStr(r.T(1), true, Bg("bd-i:WarrantyProvisionDescription", t)) &&
           WriteInt(true, Bg("bd-i:WarrantyProvisionFiscalAmount", t), r.B(5)) &&
           WriteInt(true, Bg("bd-i:WarrantyProvisionWithdrawal", t), r.B(8)) && Pull(t);
}

// --- Tuples of immovable-property records ----------------------------------------------------

bool TICompDJ::SchrijfOnroerendInbreng(int nr, int t)
{
    // Here nr is the place in the record list, not a buffer row. The address is written after
    // Push, so that it lands inside this tuple. Whether a valuer was used is derived from the
    // name: an empty name files no.
    const TOnroerendRecord& r = Record(Bedrijf().Inbreng, nr);
    return Push(t) && SchrijfRecordAdres(*this, r) &&
           WriteJN(JNTekst(!r.Taxateur.isEmpty()), true, Bg("bd-i:ImmovablePropertyContributionEstimationValuer", t)) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyContributionValueOfTrade", t), r.WaardeEconomisch) &&
           WriteStr(r.Taxateur, true, Bg("bd-i:ImmovablePropertyContributionValuerName", t)) && Pull(t);
}

bool TICompDJ::SchrijfOnroerendOnttrekking(int nr, int t)
{
    // The same pattern as the contribution, extended with book result, book value and the transfer
    // to a third party. For that last one only the exact answer "j" files yes; anything else, an
    // empty answer included, files no.
    const TOnroerendRecord& r = Record(Bedrijf().Onttrekkingen, nr);
    return Push(t) && SchrijfRecordAdres(*this, r) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyProfitsAndLossesWithdrawal", t), r.Boekresultaat) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyWithdrawalBookValue", t), r.Boekwaarde) &&
           WriteJN(JNTekst(!r.Taxateur.isEmpty()), true, Bg("bd-i:ImmovablePropertyWithdrawalEstimationValuer", t)) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyWithdrawalValueOfTrade", t), r.WaardeEconomisch) &&
           WriteStr(r.Taxateur, true, Bg("bd-i:ImmovablePropertyWithdrawalValuerName", t)) &&
           WriteJN(JNTekst(r.AanDerde == kJ), true, Bg("bd-i:ImmovablePropertyWithdrawelTransferToThird", t)) &&
           Pull(t);
}
