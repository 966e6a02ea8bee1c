// The nine small part writers of the declarant. Notation used below, for
// person p of the instance in calculation section s:
//   Rekenwaarde(n, k)        item n of block p + k
//   Periode(n, b)            the item for period kind b (0 whole year, 4
//                            Dutch, 8 foreign period of an M-form filer)
//   Vlag(k, b)               section flag k of block p + b
//   N(r), B(r), W(r)         row r of the person's world-income columns

#include "xbrl/ideclkleinedelen.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/adrestuples.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/taxdata.h"
#include "xbrl/xcontext.h"

#include <functional>

namespace {

// Serves in two directions: the stored answer that Antwoord takes as yes, and the text written for
// a yes fact.
const QString kJ = QStringLiteral("j");
// Passed for text members that these rows have no value for, such as the dividend bank account
// number and the product ids. The member is still handed to the writer in its place in the tuple.
const QString kGeen = QLatin1String(NoValueStr);

// With ouderId left at 0 the element is looked up at top level; a tuple member needs the id of its
// tuple, because the same function serves both.
int Bg(const char* naam, int ouderId = 0) { return DeelBegrip("declarantdeel", naam, ouderId); }

// What the small parts read of the person: form kinds, qualification and answers.
struct TPersoon {
    // Index into the calculation state and also the base of the block number: with an offset of 4,
    // person 1 reads block 5. The two uses have to stay in step.
    int p;
    bool C, M, CofM, Q, ND;

    // The form kinds and qualification are copied here once, whereas the methods below read the
    // calculation results at each call. The order matters: ND is built from CofM and Q and calls
    // Antwoord, which needs p. As ND demands that Q is false, the two never hold together, and the
    // Bouw methods use them as alternatives.
    explicit TPersoon(int persoon) : p(persoon)
    {
        const TRekenToestand& t = RekenToestand();
        C = t.IsCBiljet[p];
        M = t.IsMBiljet[p];
        CofM = C || M;
        Q = t.Kwalificerend[p];
        // A C- or M-form filer who does not qualify but asks for non-discrimination.
        ND = CofM && !Q && Antwoord(80);
    }
    // Only an exact "j" counts as yes. An empty or different answer is treated as no.
    bool Antwoord(int n) const { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n) == kJ; }
    int Sectie() const { return RekenToestand().Berekeningsvariant[p]; }
    bool Vlag(int k, int b) const { return RubriekVlag(Sectie(), p + b, k) != 0; }
    int32_t Periode(int item, int b) const { return RekenwaardePeriode(p, item, b); }
    int32_t N(int r) const { return Wereldwaarde(p, wi::N, r); }
    int32_t B(int r) const { return Wereldwaarde(p, wi::B, r); }
    int32_t W(int r) const { return Wereldwaarde(p, wi::W, r); }
    // The contribution facts are left out when items 683 and 684 of section 0 are both 1.
    bool Premieplichtig(const TXBRL_ICust& d) const
    {
        // One of the two items being 1 is not enough: with 683 at 1 and 684 at 0 the contribution
        // facts are still written. Both items come from section 0, not from the person's own
        // section.
        return !(d.RekenwaardeSectie0(683) == 1 && d.RekenwaardeSectie0(684) == 1);
    }
};

// Amount facts in order: element and value.
struct TBedragFeit {
    // The value is a 32-bit integer, and brace initialisation refuses a narrowing conversion, so a
    // sum that may exceed that range cannot go through this list. TIDeclFor therefore writes its
    // added totals with WriteInt directly.
    const char* naam;
    int32_t waarde;
};
// The order of the list is the order of the facts in the instance, so entries cannot be sorted or
// regrouped freely. All values in the list are evaluated before the first fact is written; the
// first failing write stops the rest.
bool Bedragen(TXBRL_ICust& d, std::initializer_list<TBedragFeit> feiten)
{
    for (const TBedragFeit& f : feiten)
        if (!d.WriteInt(true, Bg(f.naam), f.waarde)) return false;
    return true;
}

// Every collected row 1..aantal as tuple `tuple` by `schrijf`.
bool Rijen(int aantal, const char* tuple, const std::function<bool(int, int)>& schrijf)
{
    // The callback gets only a row number and the tuple id; the row itself is read back through
    // SpecRegel. The shared row buffer must therefore still hold the collection meant for this
    // tuple, and a callback must not collect rows itself. Callers pass the collector as the count
    // argument or run it just before, so it has finished when the loop starts. A count of 0 writes
    // nothing and succeeds.
    const int id = Bg(tuple);
    for (int i = 1; i <= aantal; ++i)
        if (!schrijf(i, id)) return false;
    return true;
}

// The cards of a box collected with every amount copied (layout 0 or 2).
int VerzamelAlle(int p, int indeling, const char* code)
{
    // The result is the row count that Rijen loops over. Each call reuses the shared row buffer,
    // so the rows of one code have to be written before the next code is collected; the || chains
    // in the Bouw methods keep that order.
    return VerzamelSpecificaties(p, 0, indeling, QLatin1String(code), 99, srmodus::Fout, false, QStringLiteral("All"), 0);
}
// The cards of a box by layout 3.
int VerzamelIndeling3(int p, const char* code)
{
    return VerzamelSpecificaties(p, 0, 3, QLatin1String(code), 99, srmodus::Fout, false, QString(), 0);
}

// A box collector whose rows are numbered when two are equal.
int Genummerd(void (*verzamel)(int, int&), int p)
{
    // The count comes back through the reference parameter of the collector. Numbering comes after
    // collecting because it works on the rows then in the shared buffer, and before any row is
    // written so that the numbered texts reach the facts.
    int aantal = 0;
    verzamel(p, aantal);
    NummerDubbeleRegels();
    return aantal;
}

// The preserved pension or annuity claim of row `regel` when the card's
// question letter is `letter`; otherwise an empty tuple.
bool SchrijfAanspraak(TXBRL_ICust& d, int regel, int t, const QString& letter, const QString& stam)
{
    // The parts collect the same cards and each picks its own by letter: TMNed "a", TMAbroad "c",
    // TIDeclDom "e" and TIDeclFor "f". Rows are not filtered beforehand, so with cards lettered a,
    // c, a TMNed opens three tuples, of which the second stays empty. The push comes before the
    // test so that a card of another letter still gives its tuple.
    if (!d.Push(t)) return false;
    const TSpecRegel& r = SpecRegel(regel);
    if (r.T(3).trimmed() != letter) return d.Pull(t);
    // Member names are the stem plus a suffix, so the pension and annuity tuples share this
    // routine; the empty suffix gives the amount fact, which bears the name of the stem itself.
    // The Latin-1 buffer is a temporary that lives until the lookup has returned, so its pointer
    // must not be kept.
    auto b = [&](const char* achter) { return Bg((stam + QLatin1String(achter)).toLatin1().constData(), t); };
    // One yes/no fact per value of the claim's kind code.
    const int32_t soort = r.B(3);
    using C = TXBRL_ICust;
    // The facts follow the order of the tuple, not the order of the kind codes: the test for 2
    // comes first, then 1, and 3 only after the company name and policy number.
    return d.WriteInt(true, b(""), r.B(1)) && d.WriteJN(C::JNTekst(C::IsWaarde2(soort)), true, b("FairValue")) &&
           d.WriteJN(C::JNTekst(C::IsWaarde1(soort)), true, b("InOwnManagement")) &&
           d.WriteStr(r.T(1), true, b("InsuranceCompanyName")) && d.WriteStr(r.T(2), true, b("PolicyNumber")) &&
           d.WriteJN(C::JNTekst(C::IsWaarde3(soort)), true, b("PremiumsPaid")) && d.Pull(t);
}

// Works like SchrijfAanspraak, with one amount and one description: TIDeclDom takes the cards
// lettered "g" and TIDeclFor those lettered "h", and a card of another letter leaves an empty
// tuple.
bool SchrijfAanmerkelijkBelangRegel(TXBRL_ICust& d, int regel, int t, const QString& letter)
{
    if (!d.Push(t)) return false;
    const TSpecRegel& r = SpecRegel(regel);
    if (r.T(3).trimmed() != letter) return d.Pull(t);
    return d.WriteInt(true, Bg("bd-i:PreservedIncomeFromSubstantialInterestAmount", t), r.B(1)) &&
           d.WriteStr(r.T(1), true, Bg("bd-i:PreservedIncomeFromSubstantialInterestDescription", t)) && d.Pull(t);
}

// The dividend-tax row; a row without an amount gives an empty tuple. The
// foreign taxpayer's tuple shares its members with the domestic one, under
// which the concept table keeps them.
bool SchrijfDividend(TXBRL_ICust& d, int regel, int t, bool metProduct)
{
    if (!d.Push(t)) return false;
    const TSpecRegel& r = SpecRegel(regel);
    // Column 5 holds the dividend-tax amount; it is also the column that SchrijfDividendbelasting
    // has checked for negative amounts before the rows are written.
    if (r.B(5) == 0) return d.Pull(t);
    // Looked up at the first row that has an amount and then kept for all later calls. This works
    // because the name is fixed and does not depend on t: the foreign tuple is opened and closed
    // with its own id t, while its members use this one.
    static const int leden = Bg("bd-t:AdvanceLeviedGamblingTaxAndDividendTaxDomesticTaxpayerSpecification");
    return d.WriteInt(true, Bg("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxAmount", leden), r.B(5)) &&
           d.WriteStr(r.T(1), true, Bg("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxDescription", leden)) &&
           d.WriteStr(kGeen, true, Bg("bd-i:DividendBankAccountNumber", leden)) &&
           (!metProduct || d.WriteStr(kGeen, true, Bg("bd-i:DividendProductID", leden))) && d.Pull(t);
}

// The dividend-tax totals and rows of a domestic or foreign taxpayer.
bool SchrijfDividendbelasting(TXBRL_ICust& d, const TPersoon& x, bool metRijen, const char* tuple,
                              const std::function<bool(int, int)>& schrijf)
{
    // The total takes the joint figure of item 584 and the party share the person's own figure.
    // Both are written before the rows are looked at, so they appear even when no row follows.
    if (!d.WriteInt(true, Bg("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxTotal"), d.RekenwaardeGezamenlijk(584)) ||
        !d.WriteInt(true, Bg("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxPartyShare"), d.Rekenwaarde(584)))
        return false;
    // False for an M-form filer, who gets the two totals without a specification.
    if (!metRijen) return true;
    int aantal = 0;
    // The collector must run before AantalTekstRegels is read, since that count describes the
    // buffer it has just filled. Without text rows there is nothing to specify, which counts as
    // success.
    VerzamelRubriekenInkomen(x.p, aantal);
    if (SpecificatieRegels().AantalTekstRegels <= 0) return true;
    NummerDubbeleRegels();
    // When negative amounts are reported, the rows are left out but the result is still true: a
    // fault in the data does not stop the build, and the totals already written stay.
    if (d.MeldNegatieveBedragen(5, Bg(tuple))) return true;
    return Rijen(aantal, tuple, schrijf);
}

// The migration-year figures of an M-form filer from block p + k.
bool SchrijfMigratiejaar(TXBRL_ICust& d, const TPersoon& x, int k)
{
    // Called with k 4 by TIDeclDom and k 8 by TIDeclFor, so the same elements are written in two
    // parts, each with the figures of its own period. For person 1 these are blocks 5 and 9. The
    // profit fact is the only conditional one and has to come first.
    if (IsMBiljetMetWinst(x.p) && !d.WriteInt(true, Bg("bd-i:TaxableProfitMigrationYear"), d.Rekenwaarde(11, k)))
        return false;
    // The lambda fixes the block offset, so the item numbers below are all read from the same
    // period. The amounts are split over two lists because the yes/no fact on ceased activities
    // stands between them in the order of the facts.
    auto w = [&](int item) { return d.Rekenwaarde(item, k); };
    return Bedragen(d, {{"bd-i:IncomePresentEmploymentMigrationYearTotal", w(41)},
                        {"bd-i:IncomePresentEmploymentWithoutWageTaxMigrationYear", w(43)},
                        {"bd-i:IncomePreviousWorkMigrationYearTotal", w(92)},
                        {"bd-i:RedemptionAnnuitiesTotalMigrationYear", w(94)},
                        {"bd-i:TravelDeductionTotalMigrationYear", w(55)},
                        {"bd-i:ActivitiesWorkResultsNetMigrationYear", w(61)},
                        {"bd-i:FictitiousActivitiesResultMigrationYear", w(62)}}) &&
           d.WriteJN(TXBRL_ICust::JTekst(w(77) != 0), true, Bg("bd-i:CeasingTransferringActivitiesMigrationYear")) &&
           Bedragen(d, {{"bd-i:PeriodicPaymentsNetMigrationYear", w(86)},
                        {"bd-i:PersonDependentDeductionNegativeMigrationYear", w(101)},
                        {"bd-i:IncomeProvisionsDeductibleExpensesMigrationYear", w(116)},
                        {"bd-i:NegativeExpendituresIncomeProvisionsMigrationYear", w(102)},
                        {"bd-i:OwnHouseIncomeSharePartyFilingTaxReturnMigrationYear", w(139)},
                        {"bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtPartyFilingTaxReturnPartAmountMigrationYear", w(148)},
                        {"bd-i:ExtraordinaryExpenditureHealthDeductibleExpenses", w(363)},
                        {"bd-i:MaintenanceObligationsPeriodicPaymentsDeductible", w(397)},
                        {"bd-i:GiftsBalanceDeductibleTotalPartyFilingTaxReturnMigrationYear", w(392)},
                        {"bd-i:TrainingExpensesDeductionMigrationYearPartyFilingTaxReturnPart", w(384)},
                        {"bd-i:WeekendExpensesDisabledPersonsDeductible", w(338)},
                        {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturnMigrationYear", w(193)}});
}

// The part's top group around its facts.
bool Groep(TXBRL_ICust& d, const std::function<bool()>& feiten) { return d.Push(0) && feiten() && d.Pull(0); }

}  // namespace

// The letter is the cube and the text the part name. Letter case is significant: "W" and "U" are
// the domestic parts, "w" and "u" their foreign counterparts.
TIDecNL::TIDecNL() : TXBRL_ICust(QLatin1Char('1'), QStringLiteral("IDecNL")) {}
TIDecWorld::TIDecWorld() : TXBRL_ICust(QLatin1Char('2'), QStringLiteral("IDecWorld")) {}
// The part name differs from the class name here and for TMAbroad, so neither can be derived from
// the other.
TMNed::TMNed() : TXBRL_ICust(QLatin1Char('X'), QStringLiteral("IDeclNed")) {}
TMAbroad::TMAbroad() : TXBRL_ICust(QLatin1Char('Y'), QStringLiteral("IDeclBuit")) {}
TIDeclDom::TIDeclDom() : TXBRL_ICust(QLatin1Char('W'), QStringLiteral("IDeclDom")) {}
TIDeclDomNL::TIDeclDomNL() : TXBRL_ICust(QLatin1Char('U'), QStringLiteral("IDeclDomNL")) {}
TIDeclDomAbr::TIDeclDomAbr() : TXBRL_ICust(QLatin1Char('R'), QStringLiteral("IDeclDomAbr")) {}
TIDeclFor::TIDeclFor() : TXBRL_ICust(QLatin1Char('w'), QStringLiteral("IDeclFor")) {}
TIDeclForNL::TIDeclForNL() : TXBRL_ICust(QLatin1Char('u'), QStringLiteral("IDeclForNL")) {}

// The residence member of slot 6 is the part's own; the context set-up keeps it.
void TMNed::DefineTaxData()
{
    // The base sets up the contexts first; the residence is then put on slot 6. TMNed and TMAbroad
    // share element names, such as the bank balance and the contribution bases, and this member
    // tells the Dutch figure from the foreign one.
    TXBRL_ICust::DefineTaxData();
    FactData()->Context(6).Residence = rsNederland;
}

void TMAbroad::DefineTaxData()
{
    TXBRL_ICust::DefineTaxData();
    FactData()->Context(6).Residence = rsBuitenland;
}

// --- Earnings National and World ---------------------------------------------------

bool TIDecNL::Bouw()
{
    const TPersoon x(Persoon());
    return Groep(*this, [&] {
        // Without qualification the group is written empty. TIDecWorld writes the same two
        // elements from the W column, so these are the N counterparts of rows 115 and 114.
        if (!(x.CofM && x.Q)) return true;
        return Bedragen(*this, {{"bd-i:SavingsAndInvestmentsBenefits", x.N(115)},
                                {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", x.N(114)}});
    });
}

bool TIDecWorld::Bouw()
{
    const TPersoon x(Persoon());
    return Groep(*this, [&] {
        if (!x.CofM) return true;
        // A C- or M-form filer who neither qualifies nor asks for non-discrimination gets none of
        // these facts, and the group stays empty.
        if (x.Q || x.ND) {
            // The row numbers jump because the list follows the order of the facts, not that of
            // the world-income table. When adding a fact, place it by element and look up its row
            // separately.
            if (!Bedragen(*this, {{"bd-i:AlimonyRedemption", x.W(110)},
                                  {"bd-i:AowPensionAllowancesOtherAbroad", x.W(107)},
                                  {"bd-i:AssetsMadeAvailable", x.W(109)},
                                  {"bd-i:ExemptedWagesInternationalOrganisationPresentWork", x.W(116)},
                                  {"bd-i:ExemptedWagesInternationalOrganisationPreviousWork", x.W(117)},
                                  {"bd-i:IncomeEmploymentWithoutWageTax", x.W(103)},
                                  {"bd-i:IncomeOtherActivities", x.W(108)},
                                  {"bd-i:CapitalBenefitsWideRevaluation", x.W(112)},
                                  {"bd-i:PeriodicPaymentsRedemption", x.W(111)},
                                  {"bd-i:RedemptionsAnnuities", x.W(105)},
                                  {"bd-i:SavingsAndInvestmentsTaxBasePartyShare", x.W(158)},
                                  {"bd-i:SavingsAndInvestmentsBenefits", x.W(115)},
                                  {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", x.W(114)},
                                  {"bd-i:TaxableProfit", x.W(101)},
                                  {"bd-i:TravelDeductionPublicTransport", x.W(113)},
                                  {"bd-i:WageHealthInsurancePaymentsAbroad", x.W(106)}}))
                return false;
            // Only a "j" to question 71 from a qualifying filer gives this fact; a "no" is not
            // written at all.
            if (x.Q && x.Antwoord(71) &&
                !WriteJN(kJ, true, Bg("bd-i:NoIncomeTaxMinorIncomeResidenceCountry")))
                return false;
        }
        // Reached after the world facts, because ND also passes the test above. These two come
        // from the B column, where the earlier ones use W.
        if (x.ND)
            return Bedragen(*this, {{"bd-i:IncomeProvisionsDeductibleExpensesTotal", x.B(124)},
                                    {"bd-i:PersonDependentDeductionOther", x.B(139)}});
        return true;
    });
}

// --- Assets in the Netherlands -----------------------------------------------------

bool TMNed::Bouw()
{
    const TPersoon x(Persoon());
    // An M-form filer's assets here are those of his Dutch period, offset 4; other filers are read
    // from the whole-year block.
    const int b = x.M ? 4 : 0;
    return Groep(*this, [&] {
        if (x.Vlag(32, b)) {
            // A C-form filer gets no bank balances, but his Dutch immovable property below is
            // still written under the same flag 32.
            if (!x.C) {
                if (!WriteInt(true, Bg("bd-i:AssetBankAccountSavingsCertificatesEtcBalance"), x.Periode(229, b)) ||
                    !Rijen(Genummerd(VerzamelRubriek3010_00, x.p), "bd-t:AssetBankAccountSavingsCertificateEtcSpecification",
                           [this](int i, int t) { return SchrijfBankrekening(i, t); }))
                    return false;
            }
            if (!Rijen(Genummerd(VerzamelRubriek3040_00, x.p), "bd-t:ImmovablePropertyNetherlandsSpecification",
                       [this](int i, int t) { return SchrijfOnroerendeZaak(i, t); }))
                return false;
        }
        // Flag 33 is tested apart from flag 32 here, so debts on Dutch property can appear without
        // any property rows. In TIDeclDomNL and TIDeclDomAbr the debts depend on both flags.
        if (x.Vlag(33, b) &&
            !Rijen(Genummerd(VerzamelRubriek3110_00, x.p), "bd-t:ImmovablePropertyDebtsNetherlandsSpecification",
                   [this](int i, int t) { return SchrijfSchuldOnroerendeZaak(i, t); }))
            return false;
        // The Dutch part reads rows 147 and 148 of the W column; TMAbroad writes the same two
        // elements from rows 106 and 107.
        if (x.CofM && x.Premieplichtig(*this) &&
            !Bedragen(*this, {{"bd-i:ContributionBaseIncomePresentEmployment", x.W(147)},
                              {"bd-i:ContributionBaseIncomePreviousEmployment", x.W(148)}}))
            return false;
        if (x.M)
            return Rijen(VerzamelAlle(x.p, 2, "4580.00"), "bd-t:PreservedIncomePensionClaimSpecification",
                         [this](int i, int t) { return SchrijfPensioenaanspraak(i, t); });
        return true;
    });
}

bool TMNed::SchrijfBankrekening(int regel, int t)
{
    // The text columns differ per collector: here the first text is the account number and the
    // second the description, while TMAbroad's rows carry the description first and the country
    // code second.
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteStr(r.T(1), true, Bg("bd-i:AssetBankAccountSavingsAccountnumberBox3", t)) &&
           WriteInt(true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcCreditUndivided", t), NoValueNum) &&
           WriteStr(r.T(2), true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcDescription", t)) &&
           WriteInt(true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcValue", t), r.B(2)) &&
           WriteStr(kGeen, true, Bg("bd-i:AssetBankAccountSavingsProductID", t)) &&
           WriteInt(true, Bg("bd-i:AssetsOnBankAccountsBalanceType", t), NoValueNum) && Pull(t);
}

// The tuple id is not used, as the address comes from the shared address record. The caller must
// fill that with VulAdresGegevens for the current row first, or the address of an earlier row is
// written.
bool TMNed::SchrijfAdres(int) { return SchrijfNederlandsAdres(*this, AdresGegevens()); }

bool TMNed::SchrijfOnroerendeZaak(int regel, int t)
{
    const TPersoon x(Persoon());
    const TSpecRegel& r = SpecRegel(regel);
    // The argument order is not the column order: column 9 goes before column 8. The fourth
    // argument stays empty for Dutch property, where the foreign rows pass column 10.
    VulAdresGegevens(r.T(1), r.T(6), r.T(7), QString(), r.T(9), r.T(8));
    // The object number is reduced to digits and written as a number, so separators and leading
    // zeros do not survive. It is read as 64 bits because such a number may not fit in 32.
    if (!Push(t) || !SchrijfAdres(t) ||
        !WriteInt(true, Bg("bd-i:ImmovablePropertyLawObjectNumber", t),
                  static_cast<long double>(TekstNaarInt64(AlleenCijfers(r.T(2))))) ||
        !WriteInt(true, Bg("bd-i:ImmovablePropertyValueNetherlands", t), r.B(1)))
        return false;
    // This block and the next overlap on purpose for an M-form filer, who is foreign and domestic
    // taxpayer in one year: he gets both sets, with Percentage1 and amount 2 under two names. A
    // C-form filer gets only this set, and someone with neither form only the next.
    if (x.CofM) {
        if (!WriteDec(true, Bg("bd-i:ImmovablePropertyInterestForeignTaxpayer", t), r.Percentage1, true) ||
            !SchrijfDatumFeit(*this, r.T(3), Bg("bd-i:ImmovablePropertySaleDate", t)) ||
            !WriteInt(true, Bg("bd-i:ImmovablePropertyValueInterestForeignTaxpayer", t), r.B(2)) ||
            !WriteInt(true, Bg("bd-i:ImmovablePropertyValuePeriodReduction", t), r.B(3)) ||
            !WriteDec(true, Bg("bd-i:ImmovablePropertyInterestPartnerForeignTaxpayer", t), r.Percentage2))
            return false;
    }
    if (!x.C) {
        if (!WriteDec(true, Bg("bd-i:ImmovablePropertyInterestDomesticTaxpayer", t), r.Percentage1) ||
            !WriteInt(true, Bg("bd-i:ImmovablePropertyValueInterestDomesticTaxpayer", t), r.B(2)))
            return false;
    }
    return Pull(t);
}

bool TMNed::SchrijfSchuldOnroerendeZaak(int regel, int t)
{
    const TPersoon x(Persoon());
    const TSpecRegel& r = SpecRegel(regel);
    VulAdresGegevens(r.T(1), r.T(6), r.T(7), QString(), r.T(9), r.T(8));
    if (!Push(t) || !SchrijfAdres(t) ||
        !WriteStr(r.T(2), true, Bg("bd-i:ImmovablePropertyDebtIdentificationNumberNetherlands", t)) ||
        !WriteInt(true, Bg("bd-i:ImmovablePropertyDebtNetherlands", t), r.B(1)))
        return false;
    // The same division as for the property itself: C only here, M here and below, others only
    // below. Amount 3 is the period reduction and exists only for the foreign taxpayer.
    if (x.CofM) {
        if (!SchrijfDatumFeit(*this, r.T(3), Bg("bd-i:ImmovablePropertyDebtEndDate", t)) ||
            !WriteInt(true, Bg("bd-i:ImmovablePropertyDebtInterestAmountForeignTaxpayer", t), r.B(2)) ||
            !WriteDec(true, Bg("bd-i:ImmovablePropertyDebtInterestForeignTaxpayer", t), r.Percentage1, true) ||
            !WriteInt(true, Bg("bd-i:ImmovablePropertyDebtPeriodReduction", t), r.B(3)) ||
            !WriteDec(true, Bg("bd-i:ImmovablePropertyDebtInterestPartnerForeignTaxpayer", t), r.Percentage2))
            return false;
    }
    if (!x.C) {
        if (!WriteInt(true, Bg("bd-i:ImmovablePropertyDebtInterestAmountDomesticTaxpayer", t), r.B(2)) ||
            !WriteDec(true, Bg("bd-i:ImmovablePropertyDebtInterestDomesticTaxpayer", t), r.Percentage1))
            return false;
    }
    return Pull(t);
}

bool TMNed::SchrijfPensioenaanspraak(int regel, int t)
{
    return SchrijfAanspraak(*this, regel, t, QStringLiteral("a"), QStringLiteral("bd-i:PreservedIncomePensionClaim"));
}

// --- Assets abroad -------------------------------------------------------------------

bool TMAbroad::Bouw()
{
    const TPersoon x(Persoon());
    const int b = x.M ? 4 : 0;
    return Groep(*this, [&] {
        // The bank balance is item 230 here against 229 in TMNed, from the same period block.
        if (x.Vlag(32, b) && !x.C) {
            if (!WriteInt(true, Bg("bd-i:AssetBankAccountSavingsCertificatesEtcBalance"), x.Periode(230, b)) ||
                !Rijen(Genummerd(VerzamelRubriek3010_10, x.p), "bd-t:AssetBankAccountSavingsCertificateEtcSpecification",
                       [this](int i, int t) { return SchrijfBankrekening(i, t); }))
                return false;
        }
        // Evaluated once because it governs two places: the contribution base, written for every
        // form kind, and the employment incomes, written only for C- and M-form filers.
        const bool premie = x.Premieplichtig(*this);
        if (premie && !WriteInt(true, Bg("bd-i:SocialInsuranceObligationBaseAmount"), Rekenwaarde(681))) return false;
        if (x.CofM) {
            if (premie && !Bedragen(*this, {{"bd-i:ContributionBaseIncomePresentEmployment", x.W(106)},
                                            {"bd-i:ContributionBaseIncomePreviousEmployment", x.W(107)}}))
                return false;
            // Item 458 acts as a switch and must be exactly 1; item 640 holds the amount.
            if (Rekenwaarde(458) == 1 && !WriteInt(true, Bg("bd-i:WorkIncomeOther"), Rekenwaarde(640))) return false;
            if (x.ND && !Bedragen(*this, {{"bd-i:TaxableIncomeOwnerOccupiedHouseMainResidence", x.B(125)},
                                          {"bd-i:OwnerOccupiesHouseDeductibleNonOrMinorAcquisitionDebt", x.B(126)}}))
                return false;
        }
        if (x.M)
            return Rijen(VerzamelAlle(x.p, 2, "4580.00"), "bd-t:PreservedIncomePensionClaimSpecification",
                         [this](int i, int t) { return SchrijfPensioenaanspraak(i, t); });
        return true;
    });
}

bool TMAbroad::SchrijfBankrekening(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    // The account number is passed as no value, because a foreign row brings a country code
    // instead.
    return Push(t) && WriteStr(kGeen, true, Bg("bd-i:AssetBankAccountSavingsAccountnumberBox3", t)) &&
           WriteStr(r.T(2), true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcCountryCode", t)) &&
           WriteStr(r.T(1), true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcDescription", t)) &&
           WriteInt(true, Bg("bd-i:AssetBankAccountSavingsCertificateEtcValue", t), r.B(2)) && Pull(t);
}

bool TMAbroad::SchrijfPensioenaanspraak(int regel, int t)
{
    return SchrijfAanspraak(*this, regel, t, QStringLiteral("c"), QStringLiteral("bd-i:PreservedIncomePensionClaim"));
}

// --- Domestic taxpayer ----------------------------------------------------------------

bool TIDeclDom::Bouw()
{
    const TPersoon x(Persoon());
    const int b = x.M ? 4 : 0;
    return Groep(*this, [&] {
        if (x.M) {
            // The number of months is a count but goes out as text. Offset 4 gives the Dutch
            // period; TIDeclFor writes the months of the foreign period from offset 8.
            if (!WriteStr(QString::number(Rekenwaarde(204, 4)), true, Bg("bd-i:TaxLiabilityNumberOfMonths")) ||
                !SchrijfMigratiejaar(*this, x, 4))
                return false;
        }
        if (!x.C) {
            if (x.Vlag(33, b) && !WriteInt(true, Bg("bd-i:ThresholdDebtsAmount"), x.Periode(244, b))) return false;
            if (x.Vlag(34, b) &&
                !WriteInt(true, Bg("bd-i:SavingsAndInvestmentsTaxBaseTaxpayerPartyShare"), Rekenwaarde(279, b), true))
                return false;
        }
        // Stands between two blocks with the same condition because the facts must come out in
        // this order; merging those blocks would move it. The N column gives the Dutch side, and
        // TIDeclFor writes the same element from B.
        if (x.M && x.Q && !WriteInt(true, Bg("bd-i:SavingsAndInvestmentsBenefitsMigrationYear"), x.N(162)))
            return false;
        if (!x.C) {
            if (x.Vlag(32, b) && !WriteInt(true, Bg("bd-i:PropertyOtherTotal"), x.Periode(313, b))) return false;
            if (x.Vlag(33, b)) {
                if (!WriteInt(true, Bg("bd-i:PropertyOtherDebtsTotal"), x.Periode(327, b)) ||
                    !WriteInt(true, Bg("bd-i:DebtsOtherTotal"), x.Periode(864, b)) ||
                    !Rijen(Genummerd(VerzamelRubriek3140_00, x.p), "bd-t:DebtsOtherSpecification",
                           [this](int i, int t) { return SchrijfAndereSchuld(i, t); }))
                    return false;
            }
            // The test is on the person's own share, so with a share of 0 the joint total is left
            // out as well. An M-form filer gets totals without rows, and a C-form filer is handled
            // in TIDeclFor with the foreign tuple.
            if (Rekenwaarde(584) != 0 &&
                !SchrijfDividendbelasting(*this, x, !x.M,
                                          "bd-t:AdvanceLeviedGamblingTaxAndDividendTaxDomesticTaxpayerSpecification",
                                          [this](int i, int t) { return SchrijfDividendRegel(i, t); }))
                return false;
        }
        if (x.M) {
            // The second collection replaces the first in the buffer; the || makes sure that the
            // annuity tuples are written before that happens.
            if (!Rijen(VerzamelAlle(x.p, 2, "4580.00"), "bd-t:PreservedIncomeAnnuityClaimSpecification",
                       [this](int i, int t) { return SchrijfLijfrenteaanspraak(i, t); }) ||
                !Rijen(VerzamelAlle(x.p, 0, "4590.00"), "bd-t:PreservedIncomeFromSubstantialInterestSpecification",
                       [this](int i, int t) { return SchrijfAanmerkelijkBelang(i, t); }))
                return false;
        }
        return true;
    });
}

bool TIDeclDom::SchrijfAndereSchuld(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteStr(r.T(1), true, Bg("bd-i:DebtOtherDescription", t)) &&
           WriteStr(r.T(2), true, Bg("bd-i:DebtOtherIdentificationNumber", t)) &&
           WriteInt(true, Bg("bd-i:DebtOtherNominal", t), r.B(1)) &&
           WriteDec(true, Bg("bd-i:DebtOtherInterest", t), r.Percentage1) &&
           WriteInt(true, Bg("bd-i:DebtOther", t), r.B(2)) && Pull(t);
}

bool TIDeclDom::SchrijfDividendRegel(int regel, int t) { return SchrijfDividend(*this, regel, t, true); }

bool TIDeclDom::SchrijfLijfrenteaanspraak(int regel, int t)
{
    return SchrijfAanspraak(*this, regel, t, QStringLiteral("e"), QStringLiteral("bd-i:PreservedIncomeAnnuityClaim"));
}

bool TIDeclDom::SchrijfAanmerkelijkBelang(int regel, int t)
{
    return SchrijfAanmerkelijkBelangRegel(*this, regel, t, QStringLiteral("g"));
}

// --- Domestic taxpayer living in the Netherlands or abroad -----------------------------------

bool TIDeclDomNL::Bouw()
{
    const TPersoon x(Persoon());
    const int b = x.M ? 4 : 0;
    // For an M-form filer this part mixes two periods: the property totals come from the Dutch
    // period, offset 4, but the period reductions from the foreign period, offset 8. For a C-form
    // filer both offsets are 0.
    const int b2 = x.M ? 8 : 0;
    return Groep(*this, [&] {
        if (x.M && x.Q &&
            !Bedragen(*this, {{"bd-i:SavingsAndInvestmentsAssets", x.N(152)},
                              {"bd-i:SavingsAndInvestmentsDebts", x.N(153)},
                              {"bd-i:SavingsAndInvestmentsDebtsThreshold", x.N(149)},
                              {"bd-i:SavingsAndInvestmentsYieldTaxBase", x.N(156)},
                              {"bd-i:SavingsAndInvestmentsTaxBase", x.N(158)},
                              {"bd-i:YieldForfait", x.N(159)}}))
            return false;
        if (!x.C && x.Vlag(32, b)) {
            if (!WriteInt(true, Bg("bd-i:ImmovablePropertyTotal"), x.Periode(235, b))) return false;
            // The debt total depends on flag 33 inside flag 32, so without the property section no
            // debts are written either.
            if (x.Vlag(33, b) && !WriteInt(true, Bg("bd-i:ImmovablePropertyDebtsTotal"), x.Periode(861, b)))
                return false;
        }
        if (x.CofM)
            return Bedragen(*this, {{"bd-i:ImmovablePropertyDebtPeriodReductionTotal", x.Periode(248, b2)},
                                    {"bd-i:ImmovablePropertyValuePeriodReductionTotal", x.Periode(247, b2)}});
        return true;
    });
}

bool TIDeclDomAbr::Bouw()
{
    const TPersoon x(Persoon());
    const int b = x.M ? 4 : 0;
    return Groep(*this, [&] {
        if (!x.C && x.Vlag(32, b)) {
            if (!WriteInt(true, Bg("bd-i:ImmovablePropertyTotal"), x.Periode(236, b)) ||
                !Rijen(Genummerd(VerzamelRubriek3050_00, x.p), "bd-t:ImmovablePropertyAbroadSpecification",
                       [this](int i, int t) { return SchrijfOnroerendeZaakBuitenland(i, t); }))
                return false;
            // The property rows have been written by now, so the debt rows can take over the
            // shared buffer.
            if (x.Vlag(33, b)) {
                if (!WriteInt(true, Bg("bd-i:ImmovablePropertyDebtsTotal"), x.Periode(862, b)) ||
                    !Rijen(Genummerd(VerzamelRubriek3120_00, x.p), "bd-t:ImmovablePropertyDebtsAbroadSpecification",
                           [this](int i, int t) { return SchrijfSchuldBuitenland(i, t); }))
                    return false;
            }
        }
        // The box 3 value is read from section 0, not from the person's section, while the yield
        // base comes from his N column.
        if (x.M && x.Q)
            return Bedragen(*this, {{"bd-i:ImmovablePropertyValueBox3", RekenwaardeSectie0(533)},
                                    {"bd-i:YieldForfaitYieldTaxBase", x.N(133)}});
        return true;
    });
}

// The leading :: is needed: without it the name would find this member itself, which hides the
// free function of the same name.
bool TIDeclDomAbr::SchrijfBuitenlandsAdres(int) { return ::SchrijfBuitenlandsAdres(*this, AdresGegevens()); }

bool TIDeclDomAbr::SchrijfOnroerendeZaakBuitenland(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    // Column 10 fills the fourth address argument, which the Dutch rows leave empty. The record
    // must be filled before the address is written in the chain below.
    VulAdresGegevens(r.T(1), r.T(6), r.T(7), r.T(10), r.T(9), r.T(8));
    return Push(t) && SchrijfBuitenlandsAdres(t) &&
           WriteDec(true, Bg("bd-i:ImmovablePropertyInterest", t), r.Percentage1) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyValue", t), r.B(1)) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyValueInterest", t), r.B(2)) && Pull(t);
}

bool TIDeclDomAbr::SchrijfSchuldBuitenland(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    VulAdresGegevens(r.T(1), r.T(6), r.T(7), r.T(10), r.T(9), r.T(8));
    return Push(t) && SchrijfBuitenlandsAdres(t) && WriteInt(true, Bg("bd-i:ImmovablePropertyDebt", t), r.B(1)) &&
           WriteStr(r.T(2), true, Bg("bd-i:ImmovablePropertyDebtIdentificationNumber", t)) &&
           WriteDec(true, Bg("bd-i:ImmovablePropertyDebtInterest", t), r.Percentage1) &&
           WriteInt(true, Bg("bd-i:ImmovablePropertyDebtInterestAmount", t), r.B(2)) && Pull(t);
}

// --- Foreign taxpayer ----------------------------------------------------------------------

bool TIDeclFor::Bouw()
{
    const TPersoon x(Persoon());
    // The foreign period, offset 8, for an M-form filer; a C-form filer is read from the
    // whole-year block.
    const int b = x.M ? 8 : 0;
    return Groep(*this, [&] {
        if (x.M) {
            // Tests the answer itself and not ND, so an M-form filer who qualifies and answered
            // "j" also gets the number of months.
            if (x.Antwoord(80) &&
                !WriteStr(QString::number(Rekenwaarde(204, 8)), true, Bg("bd-i:TaxLiabilityNumberOfMonths")))
                return false;
            if (!SchrijfMigratiejaar(*this, x, 8)) return false;
        }
        if (x.CofM) {
            // Flag 32 encloses the debts too: without it neither the tax base share nor the debt
            // facts are written, whatever flags 33 and 34 say.
            if (x.Vlag(32, b)) {
                // Here other property is the sum of items 202 and 313, where TIDeclDom writes 313
                // alone. The first operand is widened before adding: 1,500,000,000 twice makes
                // 3,000,000,000, which is above the 32-bit limit of 2,147,483,647.
                if (!WriteInt(true, Bg("bd-i:PropertyOtherTotal"), static_cast<long double>(x.Periode(202, b)) +
                                                                       x.Periode(313, b)))
                    return false;
                if (x.Vlag(34, b) &&
                    !WriteInt(true, Bg("bd-i:SavingsAndInvestmentsTaxBaseTaxpayerPartyShare"), Rekenwaarde(279, b), true))
                    return false;
                if (!WriteInt(true, Bg("bd-i:AssetsDebtReductionTimeProportionalTotal"), x.Periode(228, b))) return false;
                if (x.Vlag(33, b) &&
                    (!WriteInt(true, Bg("bd-i:PropertyOtherDebtsTotal"),
                               static_cast<long double>(x.Periode(207, b)) + x.Periode(327, b)) ||
                     !WriteInt(true, Bg("bd-i:ThresholdDebtsAmount"), x.Periode(244, b))))
                    return false;
            }
            if (x.Q && x.M && !WriteInt(true, Bg("bd-i:SavingsAndInvestmentsBenefitsMigrationYear"), x.B(162)))
                return false;
            // The person's total decides whether the cards are collected at all; items 524 and 525
            // do this for box 1 and box 2.
            if (Rekenwaarde(524) != 0 &&
                !Rijen(VerzamelIndeling3(x.p, "4560.00"),
                       "bd-t:TaxationElsewhereBox1IncomeForeignTaxpayerIncomeSpecification",
                       [this](int i, int t) { return SchrijfEldersBelastBox1(i, t); }))
                return false;
            if (Rekenwaarde(525) != 0 &&
                !Rijen(VerzamelIndeling3(x.p, "4570.00"),
                       "bd-t:TaxationElsewhereBox2IncomeForeignTaxpayerIncomeSpecification",
                       [this](int i, int t) { return SchrijfEldersBelastBox2(i, t); }))
                return false;
            // This collector's count is read from the buffer afterwards, so the call has to stay
            // ahead of Rijen. There is no total to test first; without rows nothing is written.
            VerzamelBeperktTariefRegels(x.p);
            if (!Rijen(SpecificatieRegels().AantalTekstRegels,
                       "bd-t:TaxationElsewhereLimitedRateForeignTaxpayerSpecification",
                       [this](int i, int t) { return SchrijfBeperktTarief(i, t); }))
                return false;
        }
        if (x.C && Rekenwaarde(584) != 0 &&
            !SchrijfDividendbelasting(*this, x, true,
                                      "bd-t:AdvanceLeviedGamblingTaxAndDividendTaxForeignTaxpayerSpecification",
                                      [this](int i, int t) { return SchrijfDividendRegel(i, t); }))
            return false;
        if (x.M) {
            if (!Rijen(VerzamelAlle(x.p, 2, "4580.00"), "bd-t:PreservedIncomeAnnuityClaimSpecification",
                       [this](int i, int t) { return SchrijfLijfrenteaanspraak(i, t); }) ||
                !Rijen(VerzamelAlle(x.p, 0, "4590.00"), "bd-t:PreservedIncomeFromSubstantialInterestSpecification",
                       [this](int i, int t) { return SchrijfAanmerkelijkBelang(i, t); }))
                return false;
        }
        return true;
    });
}

bool TIDeclFor::SchrijfEldersBelastBox1(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    // The amount is taken from the third column of the layout 3 rows, in the box 2 writer as well.
    return Push(t) && WriteInt(true, Bg("bd-i:TaxationElsewhereBox1IncomeAmount", t), r.B(3)) &&
           WriteStr(r.T(1), true, Bg("bd-i:TaxationElsewhereBox1IncomeDescription", t)) && Pull(t);
}

bool TIDeclFor::SchrijfEldersBelastBox2(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteInt(true, Bg("bd-i:TaxationElsewhereBox2IncomeAmount", t), r.B(3)) &&
           WriteStr(r.T(1), true, Bg("bd-i:TaxationElsewhereBox2IncomeDescription", t)) && Pull(t);
}

bool TIDeclFor::SchrijfBeperktTarief(int regel, int t)
{
    const TSpecRegel& r = SpecRegel(regel);
    return Push(t) && WriteStr(r.T(2), true, Bg("bd-i:TaxationElsewhereLimitedRateCountryCode", t)) &&
           WriteInt(true, Bg("bd-i:TaxationElsewhereLimitedRateIncomeAmount", t), r.B(2)) &&
           WriteStr(r.T(1), true, Bg("bd-i:TaxationElsewhereLimitedRateIncomeDescription", t)) &&
           WritePerc(true, Bg("bd-i:TaxationElsewhereLimitedRatePercentage", t), r.Percentage1) && Pull(t);
}

// The last argument leaves out the product id, which the domestic tuple does get.
bool TIDeclFor::SchrijfDividendRegel(int regel, int t) { return SchrijfDividend(*this, regel, t, false); }

bool TIDeclFor::SchrijfLijfrenteaanspraak(int regel, int t)
{
    return SchrijfAanspraak(*this, regel, t, QStringLiteral("f"), QStringLiteral("bd-i:PreservedIncomeAnnuityClaim"));
}

bool TIDeclFor::SchrijfAanmerkelijkBelang(int regel, int t)
{
    return SchrijfAanmerkelijkBelangRegel(*this, regel, t, QStringLiteral("h"));
}

bool TIDeclForNL::Bouw()
{
    const TPersoon x(Persoon());
    const int b = x.M ? 8 : 0;
    return Groep(*this, [&] {
        // Unlike TIDeclDomNL, which asks for an M-form, this also serves a qualifying C-form
        // filer. The figures come from the B column instead of N, with two reductions added at the
        // end.
        if (x.CofM && x.Q &&
            !Bedragen(*this, {{"bd-i:SavingsAndInvestmentsAssets", x.B(152)},
                              {"bd-i:SavingsAndInvestmentsDebts", x.B(153)},
                              {"bd-i:SavingsAndInvestmentsDebtsThreshold", x.B(149)},
                              {"bd-i:SavingsAndInvestmentsYieldTaxBase", x.B(156)},
                              {"bd-i:SavingsAndInvestmentsTaxBase", x.B(158)},
                              {"bd-i:YieldForfait", x.B(159)},
                              {"bd-i:AssetsDebtReductionTimeProportional", x.B(127)},
                              {"bd-i:YieldForfaitReduction", x.B(160)}}))
            return false;
        if (x.CofM && x.Vlag(32, b)) {
            // The same items 235 and 861 as in TIDeclDomNL. An M-form filer can thus have these
            // totals in both parts, there for the Dutch period and here for the foreign one.
            if (!WriteInt(true, Bg("bd-i:ImmovablePropertyTotal"), x.Periode(235, b))) return false;
            if (x.Vlag(33, b) && !WriteInt(true, Bg("bd-i:ImmovablePropertyDebtsTotal"), x.Periode(861, b)))
                return false;
        }
        return true;
    });
}
