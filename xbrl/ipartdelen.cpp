// The common ground of the partner parts and the seven parts with the
// partner's Dutch, world, domestic and foreign figures.

#include "xbrl/ipartdelen.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/idecldj.h"

namespace {
// An amount fact of the partner: element and row of a world-income column.
struct TRijFeit {
    // Full concept name with its prefix, resolved through TIDeclDJ::Begrip when the fact is
    // written.
    const char* naam;
    // Row of the world-income table. The row does not say which column is read: the loop that
    // walks the table picks N, B or W.
    int rij;
};
}  // namespace

// --- TIPartCust ---------------------------------------------------------------------

bool TIPartCust::Bouw() { return Push(0) && SchrijfFeiten() && Pull(0); }

// The value readers below take O() as their block, while the conditions CofM, M and Q test P().
// Mixing the two up would test the wrong person's form or write the wrong person's amounts.
int TIPartCust::O() const { return AnderePersoon(Persoon()); }

int TIPartCust::FPC() { return static_cast<int>(RekenToestand().PartnerKeuzeStatus); }

bool TIPartCust::CofM() const { return RekenToestand().IsCBiljet[P()] || RekenToestand().IsMBiljet[P()]; }
bool TIPartCust::M() const { return RekenToestand().IsMBiljet[P()]; }
bool TIPartCust::Q() const { return RekenToestand().Kwalificerend[P()]; }

// Section and block both follow the partner, unlike ItemPSectieO, which reads the partner's block
// in the section of the instance's person. The two differ as soon as the two persons have
// different calculation variants.
int32_t TIPartCust::ItemO(int n) const { return Item(RekenToestand().Berekeningsvariant[O()], O(), n); }
int32_t TIPartCust::ItemPSectieO(int n) const { return Item(RekenToestand().Berekeningsvariant[P()], O(), n); }
// Fixed on section 0, so the result does not depend on either person's Berekeningsvariant.
int32_t TIPartCust::ItemS0O(int n) const { return Item(0, O(), n); }
int32_t TIPartCust::N(int r) const { return Wereldwaarde(O(), wi::N, r); }
int32_t TIPartCust::B(int r) const { return Wereldwaarde(O(), wi::B, r); }
int32_t TIPartCust::W(int r) const { return Wereldwaarde(O(), wi::W, r); }

bool TIPartCust::A(const char* naam, int32_t waarde) { return WriteInt(true, TIDeclDJ::Begrip(naam), waarde); }
bool TIPartCust::AAltijd(const char* naam, int32_t waarde) { return WriteInt(true, TIDeclDJ::Begrip(naam), waarde, true); }

// The concept is looked up first because the date check takes it along with the date. What gets
// written is the checked copy d, not the raw input, and d starts out empty. With ouderId 0 the
// concept is looked up at top level.
bool TIPartCust::D(const char* naam, const QString& datum, int ouderId)
{
    const int id = TIDeclDJ::Begrip(naam, ouderId);
    QString d;
    ControleerDatum(datum, id, d);
    return WriteDate(d, true, id);
}

// --- TIPartNL -------------------------------------------------------------------------

TIPartNL::TIPartNL() : TIPartCust(QLatin1Char('3'), QStringLiteral("IPartNL")) {}

bool TIPartNL::SchrijfFeiten()
{
    // A part that does not apply returns true, not false: Bouw chains its steps with &&, so false
    // would skip Pull(0) and report the whole part as failed.
    if (!(CofM() && Q() && FPC123())) return true;
    // The amounts taxed in another country are the partner's, as every other
    // value of this part: the world-income step keeps them in the record of
    // the instance's person, taken from the other person's items.
    const auto& elders = WereldinkomenGegevens().Afdruk[static_cast<std::size_t>(P())];
    // The array order is the order of the facts in the instance. The list is split in two because
    // the two TaxationElsewhere sums come between its halves.
    const TRijFeit voor[] = {
        {"bd-i:TravelDeductionPublicTransport", 113},
        {"bd-i:WageHealthInsurancePayments", 102},
        {"bd-i:AlimonyRedemption", 110},
        {"bd-i:AowPensionAllowancesOther", 104},
        {"bd-i:AssetsMadeAvailable", 109},
        {"bd-i:IncomeEmploymentWithoutWageTax", 103},
        {"bd-i:IncomeOtherActivities", 108},
        {"bd-i:PeriodicPaymentsRedemption", 111},
        {"bd-i:RedemptionsAnnuities", 105},
        {"bd-i:SavingsAndInvestmentsBenefits", 115},
        {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", 114},
        {"bd-i:TaxableProfit", 101},
    };
    for (const TRijFeit& f : voor)
        if (!A(f.naam, N(f.rij))) return false;
    // Each sum joins an amount from the world-income record with a row of the partner's N column.
    // With elders[4] at 1200 and N(118) at 300, the box-1 fact becomes 1500.
    if (!A("bd-i:TaxationElsewhereBox1", ib::ChkAdd(elders[4], N(118))) ||
        !A("bd-i:TaxationElsewhereBox2", ib::ChkAdd(elders[6], N(119))))
        return false;
    const TRijFeit na[] = {
        {"bd-i:CapitalBenefitsWideRevaluation", 112},
        {"bd-i:AowPensionAllowancesOtherAbroad", 107},
        {"bd-i:WageHealthInsurancePaymentsAbroad", 106},
        {"bd-i:ExemptedWagesInternationalOrganisationPresentWork", 116},
        {"bd-i:ExemptedWagesInternationalOrganisationPreviousWork", 117},
    };
    for (const TRijFeit& f : na)
        if (!A(f.naam, N(f.rij))) return false;
    // A C-form filer is finished here; the breakdown of income taxed elsewhere is written for an
    // M-form only.
    if (!M()) return true;
    // Item 556: the partner's allocated box-2 income taxed elsewhere.
    return A("bd-i:TaxationElsewhereBox1IncomeWageAndPension", elders[0]) &&
           A("bd-i:TaxationElsewhereBox1IncomeSportsmenAndArtists", elders[1]) &&
           A("bd-i:TaxationElsewhereBox1IncomeDividendInterestAndRoyalties", elders[2]) &&
           A("bd-i:TaxationElsewhereBox1IncomeOther", elders[3]) && A("bd-i:TaxationElsewhereBox2Income", ItemO(556));
}

// --- TIPartWorld ------------------------------------------------------------------------

TIPartWorld::TIPartWorld() : TIPartCust(QLatin1Char('4'), QStringLiteral("IPartWorld")) {}

bool TIPartWorld::SchrijfFeiten()
{
    // Same gate as TIPartNL, but the amounts below come from the W column. Row 101, for example,
    // gives TaxableProfit in both parts, here as the world figure and there as the Dutch one.
    if (!(CofM() && Q() && FPC123())) return true;
    const TRijFeit feiten[] = {
        {"bd-i:AlimonyRedemption", 110},
        {"bd-i:AowPensionAllowancesOtherAbroad", 107},
        {"bd-i:AssetsMadeAvailable", 109},
        {"bd-i:ExemptedWagesInternationalOrganisationPresentWork", 116},
        {"bd-i:ExemptedWagesInternationalOrganisationPreviousWork", 117},
        {"bd-i:IncomeEmploymentWithoutWageTax", 103},
        {"bd-i:IncomeOtherActivities", 108},
        {"bd-i:CapitalBenefitsWideRevaluation", 112},
        {"bd-i:PeriodicPaymentsRedemption", 111},
        {"bd-i:RedemptionsAnnuities", 105},
        {"bd-i:SavingsAndInvestmentsBenefits", 115},
        {"bd-i:SavingsAndInvestmentsTaxBasePartyShare", 158},
        {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", 114},
        {"bd-i:TaxableProfit", 101},
        {"bd-i:TravelDeductionPublicTransport", 113},
        {"bd-i:WageHealthInsurancePaymentsAbroad", 106},
        {"bd-i:PersonDependentDeduction", 139},
    };
    for (const TRijFeit& f : feiten)
        if (!A(f.naam, W(f.rij))) return false;
    // Answer 71: no income tax in the country of residence on the minor income.
    if (PersoonAntwoord(O(), pr::EerstePersoonAntwoord + 71) == QLatin1String("j"))
        return WriteJN(QStringLiteral("j"), true, TIDeclDJ::Begrip("bd-i:NoIncomeTaxMinorIncomeResidenceCountry"));
    // An answer other than "j" writes no fact at all, not a "n".
    return true;
}

// --- TIPartDom, TIPartDomNL, TIPartDomAbr ----------------------------------------------------

TIPartDom::TIPartDom() : TIPartCust(QLatin1Char('T'), QStringLiteral("IPartDom")) {}

bool TIPartDom::SchrijfFeiten()
{
    // Being qualifying is not required here, unlike in TIPartDomNL. A C-form filer gets nothing
    // from this part.
    if (!(M() && FPC123())) return true;
    // TIPartFor writes the same element from row 162 of the B column. The cube letter, T here and
    // t there, keeps the two facts apart.
    return A("bd-i:SavingsAndInvestmentsBenefitsMigrationYear", N(162));
}

TIPartDomNL::TIPartDomNL() : TIPartCust(QLatin1Char('V'), QStringLiteral("IPartDomNL")) {}

bool TIPartDomNL::SchrijfFeiten()
{
    // The narrowest gate of the seven parts: an M-form, a qualifying person and a partner code
    // from 1 to 3 are all needed.
    if (!(M() && Q() && FPC123())) return true;
    // TIPartForNL reads these same six rows from the B column, so a change of row or element here
    // probably belongs there too.
    const TRijFeit feiten[] = {
        {"bd-i:SavingsAndInvestmentsAssets", 152},     {"bd-i:SavingsAndInvestmentsDebts", 153},
        {"bd-i:SavingsAndInvestmentsDebtsThreshold", 149}, {"bd-i:SavingsAndInvestmentsYieldTaxBase", 156},
        {"bd-i:SavingsAndInvestmentsTaxBase", 158},    {"bd-i:YieldForfait", 159},
    };
    for (const TRijFeit& f : feiten)
        if (!A(f.naam, N(f.rij))) return false;
    return true;
}

TIPartDomAbr::TIPartDomAbr() : TIPartCust(QLatin1Char('r'), QStringLiteral("IPartDomAbr")) {}

bool TIPartDomAbr::SchrijfFeiten()
{
    // Partner code 1, part of the year, is left out here although TIPartDom accepts it. For an
    // M-form with code 1, TIPartDom therefore writes its fact and this part stays empty.
    if (!(M() && FPC23())) return true;
    // Item 533: the partner's immovable property abroad in box 3.
    return A("bd-i:ImmovablePropertyValueBox3", ItemS0O(533)) && A("bd-i:YieldForfaitYieldTaxBase", N(133));
}

// --- TIPartFor, TIPartForNL ------------------------------------------------------------------

TIPartFor::TIPartFor() : TIPartCust(QLatin1Char('t'), QStringLiteral("IPartFor")) {}

bool TIPartFor::SchrijfFeiten()
{
    // Form kind and partner code decide; whether the person is qualifying plays no role in this
    // part.
    if (!(CofM() && FPC23())) return true;
    // Rows 122 to 126 are read from the W column, which TIPartDJ also uses for the threshold
    // income when the partner files a C- or M-form.
    const TRijFeit feiten[] = {
        {"bd-i:IncomeProvisionExpensesNegative", 123},
        {"bd-i:IncomeProvisionsDeductibleExpensesTotal", 124},
        {"bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtPartyFilingTaxReturnPartAmount", 126},
        {"bd-i:OwnHouseIncomeSharePartyFilingTaxReturn", 125},
        {"bd-i:PersonDependentDeductionNegativeTotal", 122},
    };
    for (const TRijFeit& f : feiten)
        if (!A(f.naam, W(f.rij))) return false;
    // For a C-form !M() is true, so the part ends successfully without this fact. An M-form adds
    // row 162 from the B column.
    return !M() || A("bd-i:SavingsAndInvestmentsBenefitsMigrationYear", B(162));
}

TIPartForNL::TIPartForNL() : TIPartCust(QLatin1Char('v'), QStringLiteral("IPartForNL")) {}

bool TIPartForNL::SchrijfFeiten()
{
    if (!(CofM() && FPC23())) return true;
    // The last two rows, 127 and 160, have no counterpart in TIPartDomNL.
    const TRijFeit feiten[] = {
        {"bd-i:SavingsAndInvestmentsAssets", 152},     {"bd-i:SavingsAndInvestmentsDebts", 153},
        {"bd-i:SavingsAndInvestmentsDebtsThreshold", 149}, {"bd-i:SavingsAndInvestmentsYieldTaxBase", 156},
        {"bd-i:SavingsAndInvestmentsTaxBase", 158},    {"bd-i:YieldForfait", 159},
        {"bd-i:AssetsDebtReductionTimeProportional", 127}, {"bd-i:YieldForfaitReduction", 160},
    };
    // The first failing write ends the loop, and the facts after it are not attempted.
    for (const TRijFeit& f : feiten)
        if (!A(f.naam, B(f.rij))) return false;
    return true;
}
