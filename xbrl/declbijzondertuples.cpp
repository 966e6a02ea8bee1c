// The tuples of the declaration that read other data than one detail
// row's columns, or that nest an address: the address itself, the
// professional association, residence abroad, the heirs' representative,
// the main residence, the own-home loans of other lenders and the private
// use of a house. Each opens its tuple, applies its guard, writes its facts
// and closes the tuple; the first failure answers false with the tuple left
// open.

#include "xbrl/idecldj.h"
#include "foundation/recordextended.h"

#include "xbrl/adrestuples.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"
#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/alimentatieontvangers.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/studiejaartuples.h"

#include <QByteArray>

#include <utility>

namespace {
// The year given to the period functions for rows that carry no year of their own.
// SchrijfPriveGebruikWoning passes the year text of its row instead.
const QString kJaar = QStringLiteral("2021");
}  // namespace

// Files the address that VulAdresGegevens put in the shared address data. A caller must fill that
// data first and have its own tuple open; without a new fill, the address of an earlier tuple
// would be filed again. The tuple id that callers pass is not used, and the Nederlands flag of the
// data picks the domestic or the foreign form.
bool TIDeclDJ::SchrijfAdres(int)
{
    const TAdresGegevens& a = AdresGegevens();
    return a.Nederlands ? SchrijfNederlandsAdres(*this, a) : SchrijfBuitenlandsAdres(*this, a);
}

// Opens a tuple whose name fact is filed with the no-value text, whatever row is asked for. The &&
// chain reaches Pull only after both earlier steps succeed.
bool TIDeclDJ::SchrijfBeroepsorganisatie(int, int tupleId)
{
    return Push(tupleId) &&
           WriteStr(QLatin1String(NoValueStr), true,
                    Begrip("bd-i:ProfessionalAssociationForTaxServiceProvidersName", tupleId)) &&
           Pull(tupleId);
}

// The country and its period stand in two parallel ranges of person fields, both indexed by n: n =
// 1 reads 10152 and 10160. So n must stay below 8, because 10151 + 8 is already the first period
// field.
bool TIDeclDJ::SchrijfWoonland(int n, int tupleId)
{
    const int p = Persoon();
    const QString land = PersoonVeld(p, 10151 + n);
    // Leaves before Push, so a blank country gives no tuple at all. SchrijfHoofdverblijf does this
    // differently and closes an empty tuple.
    if (land.trimmed().isEmpty()) return true;
    const QString periode = PersoonVeld(p, 10159 + n);
    // One period text yields both dates, and the end date is written before the start date. These
    // dates go straight to WriteDate, without the ControleerDatum step that the house tuples use.
    return Push(tupleId) &&
           WriteDate(PeriodeEindDatum(periode, kJaar), true, Begrip("bd-i:CountryResidenceEndDate", tupleId)) &&
           WriteDate(PeriodeBeginDatum(periode, kJaar), true, Begrip("bd-i:CountryResidenceStartDate", tupleId)) &&
           WriteStr(land, true, Begrip("bd-i:ResidenceForeignCountryCountryCodeISO", tupleId)) && Pull(tupleId);
}

// Reads the representative from person 0, whoever the filer is, while the guard reads items of the
// filer's own block.
bool TIDeclDJ::SchrijfVertegenwoordiger(int, int tupleId)
{
    // Without item 674 at 5 or a nonzero item 2 there is nothing to file, and that counts as
    // success.
    if (!(Rekenwaarde(674) == 5 || Rekenwaarde(2) != 0)) return true;
    const QString voorletters = PersoonVeld(0, 10121);
    const QString achternaam = PersoonVeld(0, 10123);
    // Initials and surname are both required, and text of spaces counts as empty. The prefix is
    // not tested, because a name can do without one. The test stands before Push, so that no empty
    // tuple is opened.
    if (voorletters.trimmed().isEmpty() || achternaam.trimmed().isEmpty()) return true;
    // Initials and prefix go through TrimEnKort with a limit of 10; the surname is passed on as it
    // was entered.
    if (!Push(tupleId) ||
        !WriteStr(TrimEnKort(voorletters, 10), true, Begrip("bd-i:TaxpayerHeirsRepresentativeInitials", tupleId)) ||
        !WriteStr(TrimEnKort(PersoonVeld(0, 10122), 10), true,
                  Begrip("bd-i:TaxpayerHeirsRepresentativePrefix", tupleId)) ||
        !WriteStr(achternaam, true, Begrip("bd-i:TaxpayerHeirsRepresentativeSurname", tupleId)))
        return false;
    // The telephone number is optional: when it is blank its fact is left out, and the address
    // still follows.
    const QString telefoon = AangifteTekst(0, at::VertegenwoordigerTelefoon);
    if (!telefoon.trimmed().isEmpty() &&
        !WriteStr(CijfersMax14(telefoon), true, Begrip("bd-i:TaxpayerHeirsRepresentativeTelephoneNumber", tupleId)))
        return false;
    // Six plain texts in the order street, house number, addition, country, place, postcode.
    // Swapping two of them still compiles, so check the order on a change. The call must come
    // before SchrijfAdres, which takes no address itself.
    VulAdresGegevens(AangifteTekst(0, at::VertegenwoordigerStraat), AangifteTekst(0, at::VertegenwoordigerHuisnummer),
                     AangifteTekst(0, at::VertegenwoordigerToevoeging), AangifteTekst(0, at::VertegenwoordigerLand),
                     AangifteTekst(0, at::VertegenwoordigerPlaats), AangifteTekst(0, at::VertegenwoordigerPostcode));
    return SchrijfAdres(tupleId) && Pull(tupleId);
}

// Files one collected row as a main residence: address first, then period, object number, value
// and share. The row number refers to the rows collected last, so they must stay in place until
// the tuple is closed.
bool TIDeclDJ::SchrijfHoofdverblijf(int regel, int tupleId)
{
    if (!Push(tupleId)) return false;
    const TSpecRegel& r = SpecRegel(regel);
    // A row without a value or without a period still opens and closes its tuple, which then holds
    // no facts. This guard also spares the date functions an empty period.
    if (r.B(1) == 0 || r.T(2).isEmpty()) return Pull(tupleId);
    const int p = Persoon();
    // Both partners are looked at, so one C-form or M-form between them is enough. Otherwise the
    // country is passed as empty text, even if the row has something in column 10.
    const bool buitenland = RekenToestand().IsCBiljet[p] || RekenToestand().IsMBiljet[p] ||
                            RekenToestand().IsCBiljet[AnderePersoon(p)] || RekenToestand().IsMBiljet[AnderePersoon(p)];
    // The street from the row's street field; its description is never an address.
    VulAdresGegevens(r.T(5), r.T(6), r.T(7), buitenland ? r.T(10) : QString(), r.T(9), r.T(8));
    if (!SchrijfAdres(tupleId)) return false;
    // The concept ids are looked up before the dates are checked, because ControleerDatum and
    // WriteDate need the same id.
    const int begin = Begrip("bd-i:OwnHousePrincipalResidencePeriodStart", tupleId);
    const int eind = Begrip("bd-i:OwnHousePrincipalResidencePeriodEnd", tupleId);
    QString b, e;
    // The checked date comes back in b and e, and those are written rather than the raw result of
    // the period functions. The period text is column 2, with kJaar as its year.
    ControleerDatum(PeriodeBeginDatum(r.T(2), kJaar), begin, b);
    ControleerDatum(PeriodeEindDatum(r.T(2), kJaar), eind, e);
    // The first WriteInt argument is a condition: a share of 100 percent is left out and a share
    // of 50 is filed. The object number is reduced to its digits and read as 64 bits, since a
    // number of more than ten digits does not fit in 32; 1234-5678 becomes 12345678. The
    // appurtenance number and the special situation are filed without a value.
    return WriteDate(b, true, begin) && WriteDate(e, true, eind) &&
           WriteInt(true, Begrip("bd-i:OwnHousePrincipalResidenceImmovablePropertyLawObjectNumber", tupleId),
                    static_cast<long double>(TekstNaarInt64(AlleenCijfers(r.T(3))))) &&
           WriteInt(true, Begrip("bd-i:OwnHousePrincipalResidenceImmovablePropertyLawValue", tupleId), r.B(1)) &&
           WriteInt(r.B(2) != 100, Begrip("bd-i:OwnHousePrincipalResidencePercentageEntitlement", tupleId), r.B(2)) &&
           WriteInt(true,
                    Begrip("bd-i:OwnHousePrincipalResidenceImmovablePropertyLawAppurtenanceObjectNumber", tupleId),
                    NoValueNum) &&
           WriteStr(QLatin1String(NoValueStr), true,
                    Begrip("bd-i:OwnHousePrincipalResidenceUsageSpecialSituationIndication", tupleId)) &&
           Pull(tupleId);
}

// Follows the same steps as SchrijfHoofdverblijf with another column layout. The guard looks at
// amount 1 alone, which none of the facts below files; they take amounts 2 to 5. The country of
// column 10 is passed on without looking at the form type.
bool TIDeclDJ::SchrijfPriveGebruikWoning(int regel, int tupleId)
{
    if (!Push(tupleId)) return false;
    const TSpecRegel& r = SpecRegel(regel);
    if (r.B(1) == 0) return Pull(tupleId);
    VulAdresGegevens(r.T(1), r.T(6), r.T(7), r.T(10), r.T(9), r.T(8));
    if (!SchrijfAdres(tupleId)) return false;
    const int begin = Begrip("bd-i:PrivateUseHouseAdditionPeriodStart", tupleId);
    const int eind = Begrip("bd-i:PrivateUseHouseAdditionPeriodEnd", tupleId);
    QString b, e;
    // Column 3 supplies the year here, so the period is not tied to kJaar.
    ControleerDatum(PeriodeBeginDatum(r.T(2), r.T(3)), begin, b);
    ControleerDatum(PeriodeEindDatum(r.T(2), r.T(3)), eind, e);
    // The share goes through WritePerc, and 100 percent is filed like any other value. The four
    // numeric facts are forced, the two dates are not.
    return WriteDate(b, true, begin) && WriteDate(e, true, eind) &&
           WriteInt(true, Begrip("bd-i:PrivateUseHouseAdditionImmovablePropertyLawValue", tupleId), r.B(5), true) &&
           WritePerc(true, Begrip("bd-i:PrivateUseHouseAdditionRightsPercentage", tupleId), r.B(2), true) &&
           WriteInt(true, Begrip("bd-i:PrivateUseHouseAdditionWithdrawal", tupleId), r.B(3), true) &&
           WriteInt(true, Begrip("bd-i:PrivateUseHouseAdditionOwnHouseValue", tupleId), r.B(4), true) &&
           Pull(tupleId);
}

// Adds the filer to the arguments. SchrijfAftrekposten calls it for numbers 1 to 10 with one tuple
// id.
bool TIDeclDJ::SchrijfStudiejaar(int nr, int tupleId) { return SchrijfStudiejaarTuple(*this, Persoon(), nr, tupleId); }

// Fills one tuple from two parts of the annual accounts: texts, answers and purchase and residual
// amounts from the Landbouw record, and balance and result items by number through JaarstukWaarde.
// The row number is not used.
bool TIDeclDJ::SchrijfLandbouw(int, int t)
{
    const TLandbouwGegevens& l = JaarstukBron().Landbouw;
    // Exactly the text "j" counts as yes; an empty answer or any other text becomes no. Fields
    // that are already true or false go to JNTekst directly.
    const auto ja = [](const QString& antwoord) { return JNTekst(antwoord == QLatin1String("j")); };
    // The two type texts are joined with a space and cut at 81 characters: two texts of 40 just
    // fit, 40 + 1 + 40 = 81, and what goes beyond that is lost.
    if (!Push(t) || !WriteStr(l.Bedrijfsnaam, true, Begrip("bd-i:AgriculturalActivitiesBusinessName", t)) ||
        !WriteStr((l.Bedrijfstype1 + QLatin1Char(' ') + l.Bedrijfstype2).left(81), true,
                  Begrip("bd-i:AgriculturalEnterpriseType", t)) ||
        !WriteJN(JNTekst(l.AfwijkingNormen), true, Begrip("bd-i:NationalAgriculturalStandardsDeviationExists", t)) ||
        !WriteJN(ja(l.GrondBelgieDuitsland), true, Begrip("bd-i:SoilBelgiumOrGemanyExists", t)) ||
        !WriteJN(JNTekst(l.GrondVervreemd), true,
                 Begrip("bd-i:DisposalLandInConnectionWithAgriculturalActivitiesExists", t)))
        return false;
    // These questions depend on each other. Without disposed land none of the follow-up answers is
    // filed, and the demolition answer needs a "j" for land to a farmer as well.
    if (l.GrondVervreemd) {
        if (!WriteJN(ja(l.OpstallenVervreemd), true, Begrip("bd-i:DisposalPropertiesExists", t)) ||
            !WriteJN(ja(l.HerinvesteringsreserveAfgeboekt), true,
                     Begrip("bd-i:DisposalPropertiesFiscalReserveWriteOffExists", t)) ||
            !WriteJN(ja(l.GrondAanBoer), true, Begrip("bd-i:DisposalLandToFarmerExists", t)))
            return false;
        if (l.GrondAanBoer == QLatin1String("j") &&
            !WriteJN(ja(l.SloopBijGrondAanBoer), true,
                     Begrip("bd-i:DemolitionInConnectionWithPurchaseOrDisposalLandToFarmerExists", t)))
            return false;
    }
    // Current and previous year of an annual-accounts item.
    const auto beide = [&](const char* naam, int item) {
        // Both years share one concept id; WriteInt files the current year and WriteIntVJ the
        // previous one. The second argument of JaarstukWaarde selects the previous year.
        const int id = Begrip(naam, t);
        return WriteInt(true, id, JaarstukWaarde(item)) && WriteIntVJ(true, id, JaarstukWaarde(item, true));
    };
    // Each flag forces the purchase and residual amounts that belong to its item. The current year
    // alone counts: an item of 0 now and 5000 last year leaves them unforced.
    const bool rechten = JaarstukWaarde(17030) != 0;
    const bool dieren = JaarstukWaarde(17078) != 0;
    const bool planten = JaarstukWaarde(17084) != 0;
    const bool overig = JaarstukWaarde(17090) != 0;
    // Each balance item is followed by its own detail amounts. Production rights have a purchase
    // amount here but no residual value; animals, plants and other assets have both.
    if (!beide("bd-i:ProductionRightsFiscal", 17030) ||
        !WriteInt(true, Begrip("bd-i:ProductionRightsPurchaseOrProductionCostsFiscal", t), l.ProductierechtenAanschaf,
                  rechten) ||
        !beide("bd-i:AnimalsFiscal", 17078) ||
        !WriteInt(true, Begrip("bd-i:AnimalsPurchaseOrProductionCostsFiscalAmount", t), l.DierenAanschaf, dieren) ||
        !WriteInt(true, Begrip("bd-i:AnimalsResidualValueFiscal", t), l.DierenRestwaarde, dieren) ||
        !beide("bd-i:PlantsAndSeedsAndStandsFiscal", 17084) ||
        !WriteInt(true, Begrip("bd-i:PlantsSeedsAndStandsPurchaseOrProductionCostsFiscalAmount", t), l.PlantenAanschaf,
                  planten) ||
        !WriteInt(true, Begrip("bd-i:PlantsAndSeedsAndStandsResidualValueFiscal", t), l.PlantenRestwaarde, planten) ||
        !beide("bd-i:AgriculturalAssetsOtherFiscal", 17090) ||
        !WriteInt(true, Begrip("bd-i:AgriculturalAssetsOtherPurchaseOrProductionCostsFiscalAmount", t), l.OverigAanschaf,
                  overig) ||
        !WriteInt(true, Begrip("bd-i:AgriculturalAssetsOtherResidualValueFiscal", t), l.OverigRestwaarde, overig))
        return false;
    // The stock items are filed for both years through beide, and have no purchase or residual
    // amounts.
    static const std::pair<const char*, int> voorraden[] = {
        {"bd-i:StockAnimalsFiscal", 17724}, {"bd-i:FlowerBulbsFiscal", 17730}, {"bd-i:MushroomsFiscal", 17736},
        {"bd-i:FieldEquipmentFiscal", 17742}, {"bd-i:AgriculturalStockOtherFiscal", 17748}};
    for (const auto& [naam, item] : voorraden)
        if (!beide(naam, item)) return false;
    // These four are filed for the current year alone, so they go to WriteInt directly and not
    // through beide.
    static const std::pair<const char*, int> ditJaar[] = {{"bd-i:AgrarianNatureManagementSubsidyFiscal", 17338},
                                                          {"bd-i:WorkThirdPartiesFiscal", 17344},
                                                          {"bd-i:CartageFiscal", 17350},
                                                          {"bd-i:ProductionRightsDepreciationFiscal", 17492}};
    for (const auto& [naam, item] : ditJaar)
        if (!WriteInt(true, Begrip(naam, t), JaarstukWaarde(item))) return false;
    return Pull(t);
}

// Files recipient 0 or 1 of the filer. The tuple is opened before the Gebruik test, so an unused
// recipient leaves an empty tuple instead of none.
bool TIDeclDJ::SchrijfAlimentatieOntvanger(int nr, int t)
{
    const TAlimentatieOntvanger& o = AlimentatieOntvanger(Persoon(), nr);
    if (!Push(t)) return false;
    if (o.Gebruik.isEmpty()) return Pull(t);
    if (!WriteDate(o.Geboortedatum, true, Begrip("bd-i:MaintenanceObligationPaidPersonDateOfBirth", t)) ||
        !WriteStr(TrimEnKort(o.Voorletters, 10), true, Begrip("bd-i:MaintenanceObligationPaidPersonInitials", t)) ||
        !WriteStr(TrimEnKort(o.Tussenvoegsel, 10), true, Begrip("bd-i:MaintenanceObligationPaidPersonPrefix", t)) ||
        !WriteStr(o.Achternaam, true, Begrip("bd-i:MaintenanceObligationPaidPersonSurname", t)) ||
        !WriteStr(o.BSN, true, Begrip("bd-i:MaintenanceObligationPaidPersonIdentificationNumber", t)))
        return false;
    // The address data is shared, so it must be filled again for each recipient; otherwise the
    // second would be filed with the address of the first.
    VulAdresGegevens(o.Straat, o.Huisnummer, o.Toevoeging, o.Landcode, o.Plaats, o.Postcode);
    return SchrijfAdres(t) && Pull(t);
}

// Reads a loan straight from its record bytes, with the offsets and lengths of lr. The owner of
// the record can be someone other than the filer, and that matters for the own-home debt below.
// Facts and address go into the one open tuple, and a failure leaves it open.
bool TIDeclDJ::SchrijfLeningAnderen(int nr, int t, int eigenaar)
{
    const ib::TRecordBytes& r = LeningenEnAandelen().Lening(eigenaar, nr);
    const auto tekst = [&r](int offset, int lengte) { return r.Tekst(offset, lengte); };
    const auto bedrag = [&r](int n) { return r.Int32(lr::BedragOffset(n)); };
    // Each concept name is the long prefix plus a short part, so b("LoanNumber") asks for the
    // prefix followed by LoanNumber. The joined text lives until the end of the statement, long
    // enough for the call, but its pointer must not be kept.
    const auto b = [t](const char* lid) {
        return Begrip(("bd-i:OwnHouseDebtDeductibleInterestOtherThanTaxAdministration" + QByteArray(lid)).constData(), t);
    };
    // Amounts of the row: 1 principal, 3 balance at the end of the year, 4 and
    // 5 the same in the loan's currency, 6 own-home debt, 7 deductible interest.
    enum { Hoofdsom = 1, Stand = 3, HoofdsomValuta = 4, StandValuta = 5, Schuld = 6, Rente = 7 };
    // A record without a country code counts as the Netherlands, for the choice of identification
    // number and for the address alike.
    const QString land = tekst(lr::Land, lr::CodeLengte).isEmpty() ? QStringLiteral("NLD") : tekst(lr::Land, lr::CodeLengte);
    if (!Push(t) || !WriteInt(true, b("LoanBenefit"), NoValueNum) ||
        !WriteStr(tekst(lr::Omschrijving, lr::OmschrijvingLengte), true, b("LoanDescription")) ||
        !WritePerc(true, b("LoanInterestRate"), ib::LeesRecordExtended(r, lr::Rentepercentage), true) ||
        !WriteStr(tekst(lr::Nummer, lr::NummerLengte), true, b("LoanNumber")) ||
        !WriteDate(tekst(lr::Einddatum, lr::DatumLengte), true, b("LoanPeriodEndDate")) ||
        !WriteDate(tekst(lr::Begindatum, lr::DatumLengte), true, b("LoanPeriodStartDate")))
        return false;
    const bool buitenland = land != QLatin1String("NLD");
    // Exactly one of the two identification numbers is filed: the foreign one for a lender abroad,
    // the domestic one otherwise.
    if (buitenland ? !WriteStr(tekst(lr::Tin, lr::TinLengte), true, b("LoanProviderTINAbroad"))
                   : !WriteStr(tekst(lr::Bsn, lr::BsnLengte), true, b("LoanProviderIdentificationNumber")))
        return false;
    // The country is the completed value of land and not the raw record field, so that the address
    // agrees with the identification number just written.
    VulAdresGegevens(tekst(lr::Adres, lr::AdresLengte), tekst(lr::Huisnummer, lr::HuisnummerLengte),
                     tekst(lr::Toevoeging, lr::ToevoegingLengte), land, tekst(lr::Plaats, lr::PlaatsLengte),
                     tekst(lr::Postcode, lr::PostcodeLengte));
    if (!SchrijfAdres(t) || !WriteStr(tekst(lr::Voorletters, lr::VoorlettersLengte), true, b("LoanProviderInitials")) ||
        !WriteStr(tekst(lr::Tussenvoegsel, lr::TussenvoegselLengte), true, b("LoanProviderPrefix")) ||
        !WriteStr(tekst(lr::Naam, lr::NaamLengte), true, b("LoanProviderSurname")))
        return false;
    const QString j = QStringLiteral("j");
    // One character decides the form of repayment: a, l or r gives one fact with the answer j, any
    // other character gives none. Only the write for r is forced.
    const char vorm = static_cast<char>(r.Byte(lr::Leningvorm));
    if ((vorm == 'a' && !WriteJN(j, true, b("LoanRedemptionInstalment"))) ||
        (vorm == 'l' && !WriteJN(j, true, b("LoanRedemptionLinear"))) ||
        (vorm == 'r' && !WriteJN(j, true, b("LoanRedemptionOther"), true)))
        return false;
    // The other person's debt counts once, in the joint figures, when item 2 of the partners does not add up to 0.
    const int32_t schuld = eigenaar != Persoon() && SomItem2NietNul() ? 0 : bedrag(Schuld);
    // Only the own-home debt can have been set to 0 for another owner. Principal, balance and
    // interest are filed as the record has them: with a stored debt of 200000 the debt fact may
    // say 0 while the principal keeps its amount.
    if (!WriteInt(true, b("LoanSum"), bedrag(Hoofdsom)) || !WriteInt(true, b("LoanSumBalance"), bedrag(Stand), true) ||
        !WriteInt(true, b("OwnHouseDebt"), schuld, true) ||
        !WriteInt(true, b("OwnHouseDebtDeductibleInterest"), bedrag(Rente), true))
        return false;
    const QString valuta = tekst(lr::Valuta, lr::CodeLengte);
    // An empty currency code is treated like EUR, and then the amounts in the loan's own currency
    // are left out.
    if (valuta != QLatin1String("EUR") && !valuta.isEmpty()) {
        if (!OriginalCurrencyStart(valuta, tekst(lr::Omschrijving, lr::OmschrijvingLengte))) return false;
        // The result is kept rather than returned at once, because OriginalCurrencyEnd must run
        // after a failed write too. Otherwise later amounts would still fall under the foreign
        // currency.
        const bool ok = WriteInt(true, b("LoanSumBalanceOriginalCurrency"), bedrag(StandValuta)) &&
                        WriteInt(true, b("LoanSumOriginalCurrency"), bedrag(HoofdsomValuta));
        OriginalCurrencyEnd();
        if (!ok) return false;
    }
    return Pull(t);
}
