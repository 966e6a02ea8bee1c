// The instances of a whole return with a partner, recalculated from its cards
// as loading a return does: each is well-formed XML, names only concepts of
// the concept table, writes only contexts and units that facts use and
// refers only to written ones, and carries the engine's figures.
#include "instantiefeiten.h"
#include "foundation/recordextended.h"

#include "calc/leningenenaandelen.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/steps/eigenwoningleningen.h"
#include "returndoc/kaartenbak.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/ondernemingen.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/xbrlicust.h"
#include "testsupport/testaangifte.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/begrippentabel.h"
#include "foundation/tavinifile.h"
#include "xbrl/xbrlorv.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <QDomDocument>
#include <QFile>
#include <QDomElement>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Why the instance is not sound; empty when it is.
QStringList Gebreken(const QString& document)
{
    QStringList gebreken;
    QDomDocument doc;
    if (!doc.setContent(document, false)) return {QStringLiteral("geen geldige XML")};
    QSet<QString> begrippen;
    for (const TXbrlRecord& r : xbrldata::Begrippentabel) begrippen.insert(QLatin1String(r.Naam));

    QSet<QString> contexten, eenheden, contextRefs, unitRefs;
    std::function<void(const QDomElement&)> bezoek = [&](const QDomElement& e) {
        for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement()) {
            const QString naam = k.tagName();
            if (naam == QLatin1String("xbrli:context")) {
                contexten.insert(k.attribute(QStringLiteral("id")));
            } else if (naam == QLatin1String("xbrli:unit")) {
                eenheden.insert(k.attribute(QStringLiteral("id")));
            } else if (!naam.startsWith(QLatin1String("link:"))) {
                if (!begrippen.contains(naam)) gebreken << naam + QStringLiteral(" niet in de begrippentabel");
                if (k.hasAttribute(QStringLiteral("contextRef"))) contextRefs.insert(k.attribute(QStringLiteral("contextRef")));
                if (k.hasAttribute(QStringLiteral("unitRef"))) unitRefs.insert(k.attribute(QStringLiteral("unitRef")));
                bezoek(k);
            }
        }
    };
    bezoek(doc.documentElement());
    if (contexten != contextRefs) gebreken << QStringLiteral("contexten en verwijzingen verschillen");
    if (eenheden != unitRefs) gebreken << QStringLiteral("eenheden en verwijzingen verschillen");
    return gebreken;
}

// The filed instance of person `p`: made without an error message and
// sound (checked here); empty when it could not be made.
QString GezondeInstantie(int p)
{
    TXbrl_Orv orv;
    TXbrlMeldingen meldingen;
    const bool gemaakt = orv.MaakAangifte(p, &meldingen);
    EXPECT_TRUE(gemaakt) << p;
    if (!gemaakt) return {};
    for (const TXbrlMelding& m : meldingen) EXPECT_NE(m.Soort, 0) << m.Tekst.toStdString();
    EXPECT_EQ(Gebreken(orv.XbrlTekst), QStringList{}) << p;
    return orv.XbrlTekst;
}

// The engine's registrations and the tables the recalculation and the build
// fill are forgotten afterwards, so later tests start from an empty return.
class HeleInstantie : public ::testing::Test {
protected:
    void TearDown() override
    {
        HerstelBiljetDiensten();
        ResetAangifteRubrieken();
        PersoonTekstTabellen().Wis();
        ResetSpecificatieRegels();
        ResetAdresGegevens();
        ResetOndernemingen();
    }
};

TEST_F(HeleInstantie, AangifteMetPartner)
{
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();
    ASSERT_EQ(AangifteTekst(0, at::PartnerOvergenomen), QStringLiteral("j"));

    for (int p = 0; p <= 1; ++p) {
        const QString instantie = GezondeInstantie(p);
        ASSERT_FALSE(instantie.isEmpty()) << p;

        // The partner's threshold income is the engine's item 422 of the
        // partner (married all year: fiscal partners).
        const int o = 1 - p;
        const xbrltest::TInstantie x(instantie);
        const int32_t drempel = Item(RekenToestand().Berekeningsvariant[o], o, 422);
        ASSERT_NE(drempel, 0);
        EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:IncomeThreshold")), QStringList{QString::number(drempel)}) << p;
    }
}

// A qualifying emigrant married all year to a resident partner: the wage
// taxed in another country that the partner types on his card is filed in
// the partner part of the emigrant's instance.
TEST_F(HeleInstantie, EldersBelastLoonVanDePartnerInHetPartnerdeel)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Biljet(0, QStringLiteral("m"));
    a.PersoonAntwoord(0, variantantw::kRgMigratieA, QStringLiteral("e"));
    a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, QStringLiteral("j"));
    a.PersoonVeld(0, pveld::p_datumEmigratieNw, QStringLiteral("30062021"));
    a.PersoonVeld(0, pveld::p_buitenlandsLandcodeN1, QStringLiteral("BEL"));
    a.Partner(QStringLiteral("01061982")).Biljet(1, QStringLiteral("p"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{3, 30000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{3, 20000}});
    a.Kaart(QStringLiteral("4110.05"), 1, {{1, 900}, {2, 12345}});
    a.Herbereken();
    const TRekenToestand& t = RekenToestand();
    ASSERT_TRUE(t.IsMBiljet[0] && t.Kwalificerend[0]);
    ASSERT_GE(t.PartnerKeuzeStatus, 1u);
    ASSERT_LE(t.PartnerKeuzeStatus, 3u);

    const xbrltest::TInstantie x(GezondeInstantie(0));
    const QString loon = QStringLiteral("bd-i:TaxationElsewhereBox1IncomeWageAndPension");
    EXPECT_EQ(x.Waarden(loon), QStringList{QStringLiteral("12345")});
}

// Fiscal partners who divide the declarant's box-2 income or their joint
// box-3 base on the allocation grid: the relief for the income taxed in
// another country that the declarant typed is divided with it, and each
// instance files the declarant's card at the person's share of it.
TEST_F(HeleInstantie, EldersBelastNaarHetAandeelVanElkePartner)
{
    using TKaarten = std::function<void(ibtest::TTestAangifte&)>;
    const struct {
        const char* box;
        TKaarten kaarten;
        int item;  // the relief item of section 1
        std::array<int32_t, 2> verrekening;
        const char* feit;
        std::array<const char*, 2> bedrag;
    } gevallen[] = {
        // Three quarters of the box-2 income moved to the partner.
        {"4120.00",
         [](ibtest::TTestAangifte& a) {
             a.Kaart(QStringLiteral("2020.00"), 0, {{3, 40000}});
             a.Kaart(QStringLiteral("4120.00"), 0, {{1, 2000}, {2, 40000}});
             a.Invoer(0, 6348, 30000);
         },
         542, {500, 1500}, "bd-i:TaxationElsewhereBox2IncomeAmount", {"10000", "30000"}},
        // A quarter of the joint box-3 base for the partner.
        {"4130.00",
         [](ibtest::TTestAangifte& a) {
             a.Kaart(QStringLiteral("3010.00"), 0, {{2, 300000}, {3, 300000}});
             a.Kaart(QStringLiteral("3010.00"), 1, {{2, 300000}, {3, 300000}});
             a.Kaart(QStringLiteral("4130.00"), 0, {{1, 300}, {2, 2000}});
             a.Invoer(0, 6327, 125000);
         },
         543, {225, 75}, "bd-i:TaxationElsewhereBox3SetoffAmount", {"1500", "500"}},
    };
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061970")).Partner(QStringLiteral("01061972"));
        a.Kaart(QStringLiteral("0110.00"), 0, {{3, 50000}});
        a.Kaart(QStringLiteral("0110.00"), 1, {{3, 30000}});
        g.kaarten(a);
        a.Herbereken();
        ASSERT_EQ(RekenToestand().Berekeningsvariant[0], 1) << g.box;
        for (int p = 0; p <= 1; ++p) {
            ASSERT_EQ(Item(1, p, g.item), g.verrekening[static_cast<std::size_t>(p)]) << g.box << ' ' << p;
            const xbrltest::TInstantie x(GezondeInstantie(p));
            EXPECT_EQ(x.Waarden(QLatin1String(g.feit)), QStringList{QLatin1String(g.bedrag[static_cast<std::size_t>(p)])})
                << g.box << ' ' << p;
        }
    }
}

// The deductible costs of alimony received and the annuity premiums paid
// from an old-age reserve or a cessation profit: the amounts typed on each
// card are filed in the card's specification row, not only in the totals.
TEST_F(HeleInstantie, KostenAlimentatieEnPremiesStakingPerKaart)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061970"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{3, 50000}});
    a.Kaart(QStringLiteral("0410.00"), 0, {{3, 6000}});
    a.Kaart(QStringLiteral("0410.30"), 0, {{3, 700}});
    // Columns "FOR+staakt", "Staakt" and "FOR".
    a.Kaart(QStringLiteral("0610.40"), 0, {{1, 1100}, {2, 2200}, {4, 4400}});
    a.Herbereken();

    const xbrltest::TInstantie x(GezondeInstantie(0));
    const struct {
        const char* feit;
        const char* bedrag;
    } verwacht[] = {
        {"bd-i:AlimonyDeductibleCostsAmount", "700"},
        {"bd-i:AlimonyDeductibleCostsDescription", "Testkaart"},
        {"bd-i:PremiumsAnnuityTransferredOldAgeReserveDiscontinuationBusiness", "1100"},
        {"bd-i:PremiumsAnnuityDiscontinuationProfitWithoutOldAgeReserve", "2200"},
        {"bd-i:PremiumsAnnuityTransferredOldAgeReserveContinuationBusiness", "4400"},
    };
    for (const auto& v : verwacht)
        EXPECT_EQ(x.Waarden(QLatin1String(v.feit)), QStringList{QLatin1String(v.bedrag)}) << v.feit;
}

// Alimony paid to a former spouse: the recipient typed on the page of box
// 1400.00 is filed with the deduction; a second recipient only once given.
TEST_F(HeleInstantie, AlimentatieOntvangerVanDePaginaInDeInstantie)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061970"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{3, 50000}});
    a.Kaart(QStringLiteral("1410.00"), 0, {{2, 6000}});
    const std::pair<int, const char*> velden[] = {
        {10105, "M."},    {10106, "de"},   {10100, "Vries"},     {10101, "Kerkstraat"}, {10093, "12"},       {10094, "a"},
        {10102, "1234AB"}, {10103, "Utrecht"}, {10099, "03041972"}, {10104, "NLD"},      {10092, "111222333"},
    };
    for (const auto& [veld, tekst] : velden) a.PersoonVeld(0, veld, QString::fromUtf8(tekst));
    a.Herbereken();

    const xbrltest::TInstantie x(GezondeInstantie(0));
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:MaintenanceObligationPaidPersonSurname")), QStringList{QStringLiteral("Vries")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:MaintenanceObligationPaidPersonInitials")), QStringList{QStringLiteral("M.")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:MaintenanceObligationPaidPersonIdentificationNumber")),
              QStringList{QStringLiteral("111222333")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:MaintenanceObligationPaidPersonDateOfBirth")),
              QStringList{QStringLiteral("1972-04-03")});

    a.PersoonVeld(0, 10063, QStringLiteral("Bakker"));
    a.PersoonVeld(0, 10070, QStringLiteral("444555666"));
    a.Herbereken();
    const xbrltest::TInstantie twee(GezondeInstantie(0));
    EXPECT_EQ(twee.Waarden(QStringLiteral("bd-i:MaintenanceObligationPaidPersonSurname")),
              (QStringList{QStringLiteral("Vries"), QStringLiteral("Bakker")}));
}

// The software registration read from the central settings file is filed in
// every instance; without it both facts stay out.
TEST_F(HeleInstantie, SoftwareRegistratieUitCentraleInstellingen)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    TTavIniFile centraal(map.filePath(QStringLiteral("TarvonikNetwerk.ini")));
    centraal.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("LeveranciersCode"), QStringLiteral("TRVK"));
    centraal.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("PakketId"), QStringLiteral("IB202101"));
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();
    const auto bouw = [] { return GezondeInstantie(0); };
    LeesSoftwareRegistratie(&centraal);
    xbrltest::TInstantie x(bouw());
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:SoftwareSupplierCode")), QStringList{QStringLiteral("TRVK")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:SoftwareVendorAccountNumber")), QStringList{QStringLiteral("IB202101")});
    LeesSoftwareRegistratie(nullptr);
    const xbrltest::TInstantie zonder(bouw());
    EXPECT_EQ(zonder.Aantal(QStringLiteral("bd-i:SoftwareSupplierCode")), 0);
    EXPECT_EQ(zonder.Aantal(QStringLiteral("bd-i:SoftwareVendorAccountNumber")), 0);
    ResetAangifteSoftware();
}

// The own home as the user enters it: the main residence with its street
// apart from its description, a mortgage and the residual debt of a former
// home with their numbers, and a loan of a private lender that is in the
// return. The declarant's verified instance files each of them.
TEST_F(HeleInstantie, EigenWoningMetNummersEnLeningVanAnderen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975"));
    a.Kaart(QStringLiteral("1110.00"), 0, {{1, 350000}, {2, 100}}, QStringLiteral("0101-3112"));
    a.Kaart(QStringLiteral("1150.00"), 0, {{1, 125000}, {3, 3100}, {4, 128000}});
    a.Kaart(QStringLiteral("1162.00"), 0, {{1, 20000}, {3, 600}});
    TKaartenbak& bak = Kaartenbak();
    TKaart& woning = bak.Kaart(bak.VolgendeVrij() - 3);
    woning.ZetOmschrijving(QStringLiteral("Lindelaan 7 Utrecht"));
    woning.ZetStraat(QStringLiteral("Lindelaan"));
    woning.ZetHuisnr(QStringLiteral("7"));
    woning.ZetPostcode(QStringLiteral("3581AB"));
    woning.ZetPlaats(QStringLiteral("Utrecht"));
    bak.Kaart(bak.VolgendeVrij() - 2).ZetOmschrijving2(QStringLiteral("HYP-2019-44"));
    bak.Kaart(bak.VolgendeVrij() - 1).ZetOmschrijving2(QStringLiteral("REST-8"));

    ib::TRecordBytes& lening = LeningenEnAandelen().Lening(0, 1);
    const auto tekst = [&lening](int offset, int lengte, const char* t) { lening.ZetTekst(offset, lengte, QLatin1String(t)); };
    tekst(lr::Omschrijving, lr::OmschrijvingLengte, "Lening ouders");
    tekst(lr::Voorletters, lr::VoorlettersLengte, "J.");
    tekst(lr::Tussenvoegsel, lr::TussenvoegselLengte, "de");
    tekst(lr::Naam, lr::NaamLengte, "Boer");
    tekst(lr::Adres, lr::AdresLengte, "Kerkstraat");
    tekst(lr::Huisnummer, lr::HuisnummerLengte, "3");
    tekst(lr::Postcode, lr::PostcodeLengte, "3511AB");
    tekst(lr::Plaats, lr::PlaatsLengte, "Utrecht");
    tekst(lr::Bsn, lr::BsnLengte, "111222333");
    tekst(lr::Nummer, lr::NummerLengte, "OUD-1");
    tekst(lr::Begindatum, lr::DatumLengte, "01012015");
    tekst(lr::Einddatum, lr::DatumLengte, "01012045");
    lening.ZetByte(lr::Leningvorm, 'l');
    ib::ZetRecordExtended(lening, lr::Rentepercentage, 2.5L);
    lening.ZetInt32(lr::BedragOffset(1), 50000);
    lening.ZetInt32(lr::BedragOffset(3), 40000);
    lening.ZetInt32(lr::BedragOffset(6), 40000);
    lening.ZetInt32(lr::BedragOffset(7), 1000);
    a.Herbereken();
    ASSERT_EQ(lening.Int32(lr::Controle), 1) << lening.Tekst(lr::Status, lr::StatusLengte).toStdString();

    const QString instantie = GezondeInstantie(0);
    ASSERT_FALSE(instantie.isEmpty());
    const xbrltest::TInstantie x(instantie);
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:OwnHouseDebtAccountNumber")), QStringList{QStringLiteral("HYP-2019-44")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:OwnHouseDisposedRestDebtAccountNumber")), QStringList{QStringLiteral("REST-8")});
    EXPECT_EQ(x.Waarden(QStringLiteral("nl-cd:StreetNameNL")),
              (QStringList{QStringLiteral("Lindelaan"), QStringLiteral("Kerkstraat")}));

    const auto lid = [&x](const char* naam) {
        return x.Waarde(QStringLiteral("bd-i:OwnHouseDebtDeductibleInterestOtherThanTaxAdministration") + QLatin1String(naam));
    };
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:OwnHouseDebtDeductibleInterestOtherThanTaxAdministrationSpecification")), 1);
    EXPECT_EQ(lid("LoanNumber"), QStringLiteral("OUD-1"));
    EXPECT_EQ(lid("LoanProviderIdentificationNumber"), QStringLiteral("111222333"));
    EXPECT_EQ(lid("LoanProviderInitials"), QStringLiteral("J."));
    EXPECT_EQ(lid("LoanProviderPrefix"), QStringLiteral("de"));
    EXPECT_EQ(lid("LoanProviderSurname"), QStringLiteral("Boer"));
    EXPECT_EQ(lid("LoanInterestRate"), QStringLiteral("2.50"));
    EXPECT_EQ(lid("LoanRedemptionLinear"), QStringLiteral("true"));
    EXPECT_EQ(lid("LoanPeriodStartDate"), QStringLiteral("2015-01-01"));
    EXPECT_EQ(lid("OwnHouseDebtDeductibleInterest"), QStringLiteral("1000"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:OwnHouseDebtDeductibleInterestOtherThanTaxAdministrationLoanRedemptionOther")), 0);

    // Without deductible interest on such loans the tuple is left out.
    lening.ZetInt32(lr::BedragOffset(7), 0);
    lening.ZetInt32(lr::BedragOffset(6), 0);
    a.Herbereken();
    const QString zonder = GezondeInstantie(0);
    ASSERT_FALSE(zonder.isEmpty());
    EXPECT_EQ(xbrltest::TInstantie(zonder)
                  .Aantal(QStringLiteral("bd-t:OwnHouseDebtDeductibleInterestOtherThanTaxAdministrationSpecification")),
              0);
}

// The policy numbers typed beside an annuity premium and a disability
// insurance premium, and the private-use addition the car's card computes
// for a car without a kilometre record, reach the declarant's instance of a
// profit return.
TEST_F(HeleInstantie, PolisnummersEnBijtellingAuto)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975")).Biljet(0, QStringLiteral("w"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 12000}, {3, 45000}});
    a.Kaart(QStringLiteral("0610.20"), 0, {{3, 2500}});
    a.Kaart(QStringLiteral("0620.00"), 0, {{3, 800}});
    // The car: catalogue value 30,000, emission class 3, no private kilometres recorded.
    a.Kaart(QStringLiteral("0820.10"), 0, {{1, 30000}, {4, 3}}, QStringLiteral("12ABC3"));
    a.PersoonAntwoord(0, pr::EerstePersoonAntwoord + 17, QStringLiteral("j"));
    TKaartenbak& bak = Kaartenbak();
    bak.Kaart(bak.VolgendeVrij() - 3).ZetOmschrijving2(QStringLiteral("LR-2019-17"));
    bak.Kaart(bak.VolgendeVrij() - 2).ZetOmschrijving2(QStringLiteral("AOV-88"));
    bak.Kaart(bak.VolgendeVrij() - 1).ZetPeriode1(QStringLiteral("0101-3112"));
    a.Herbereken();

    const QString instantie = GezondeInstantie(0);
    ASSERT_FALSE(instantie.isEmpty());
    const xbrltest::TInstantie x(instantie);
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:PremiumsAnnuitiesPaidAmount")), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:PremiumsAnnuitiesPolicyNumber")), QStringList{QStringLiteral("LR-2019-17")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:PremiumsPrivateInsurancePoliciesAmount")), QStringList{QStringLiteral("800")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:PremiumsPrivateInsurancePolicyNumberAccountNumber")),
              QStringList{QStringLiteral("AOV-88")});
    // Class 3: 25 % of 30,000 for the whole year, as the card shows it.
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:CarPrivateUseRegistration")), QStringList{QStringLiteral("12ABC3")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:CarPrivateUseCalculated")), QStringList{QStringLiteral("7500")});
}

// The youngest child typed on the person screen reaches the instance of each
// person who claims it: with partners married all year the declarant's child
// is the partner's too; a partner of part of the year who answers that the
// child is another one files her own child.
TEST_F(HeleInstantie, JongsteKindInDeInstantieVanElkePartner)
{
    const struct {
        const char* situatie;
        const char* anderKind;
        const char* aangever;
        const char* partner;
    } gevallen[] = {
        {"1", "", "2015-03-15", "2015-03-15"},
        {"2", "a", "2015-03-15", "2018-08-20"},
    };
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061975"))
            .Partner(QStringLiteral("01061977"), QString::fromLatin1(g.situatie), QStringLiteral("b"));
        a.AangifteAntwoord(variantantw::kRgkinderenookvanpartner, QString::fromLatin1(g.anderKind));
        a.PersoonVeld(0, pveld::K_GebDatJongste, QStringLiteral("15032015"));
        a.PersoonVeld(1, pveld::K_GebDatJongste, QStringLiteral("20082018"));
        a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 36000}});
        a.Kaart(QStringLiteral("0110.00"), 1, {{2, 5000}, {3, 25000}});
        a.Herbereken();
        const char* verwacht[] = {g.aangever, g.partner};
        for (int p = 0; p <= 1; ++p) {
            const QString instantie = GezondeInstantie(p);
            ASSERT_FALSE(instantie.isEmpty()) << g.situatie << p;
            EXPECT_EQ(xbrltest::TInstantie(instantie).Waarden(QStringLiteral("bd-i:YoungestChildDateOfBirth")),
                      QStringList{QString::fromLatin1(verwacht[p])})
                << g.situatie << p;
        }
    }
}

// A child date the user deletes again leaves the instances of both partners
// on the next recalculation.
TEST_F(HeleInstantie, GewistJongsteKindVerdwijntUitDeInstantie)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975")).Partner(QStringLiteral("01061977"), QStringLiteral("1"), QStringLiteral("b"));
    a.PersoonVeld(0, pveld::K_GebDatJongste, QStringLiteral("15032015"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 36000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{2, 5000}, {3, 25000}});
    a.Herbereken();
    a.PersoonVeld(0, pveld::K_GebDatJongste, QString());
    a.Herbereken();
    for (int p = 0; p <= 1; ++p)
        EXPECT_EQ(xbrltest::TInstantie(GezondeInstantie(p)).Waarden(QStringLiteral("bd-i:YoungestChildDateOfBirth")),
                  QStringList{})
            << p;
}

// Kept instances: what this program files for a few whole returns must stay
// byte for byte the same when the filing step is changed for speed. A
// deliberate change of the instances (new facts, another layout) rewrites
// them: run
//     IB_GOLDEN_SCHRIJF=1 xbrl_tests --gtest_filter=HeleInstantie.GoudenInstanties
// from the build directory and commit the files in xbrl/tests/fixtures.
TEST_F(HeleInstantie, GoudenInstanties)
{
    const struct {
        const char* naam;
        int personen;
        std::function<void(ibtest::TTestAangifte&)> bouw;
    } gevallen[] = {
        // Declarant and partner, married all year: both instances.
        {"partners", 2, [](ibtest::TTestAangifte& a) { ibtest::BouwBenchmarkAangifte(a); }},
        // A single person with several cards of one box (specification rows)
        // and savings.
        {"alleenstaande", 1,
         [](ibtest::TTestAangifte& a) {
             a.Aangever(QStringLiteral("12091962"));
             for (int32_t loon : {31000, 12500, 4800}) a.Kaart(QStringLiteral("0110.00"), 0, {{2, loon / 4}, {3, loon}});
             a.Kaart(QStringLiteral("0111.00"), 0, {{1, 900}, {2, 7000}});
             a.Kaart(QStringLiteral("3010.00"), 0, {{1, 40}, {2, 90000}, {3, 95000}});
             a.Kaart(QStringLiteral("3010.00"), 0, {{1, 60}, {2, 15000}, {3, 14000}});
         }},
        // Living together with a partner who earns too: both instances.
        {"samenwonend", 2,
         [](ibtest::TTestAangifte& a) {
             a.Aangever(QStringLiteral("03031990")).Partner(QStringLiteral("21111991"), QStringLiteral("3"), QStringLiteral("a"));
             a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 38000}});
             a.Kaart(QStringLiteral("0110.00"), 1, {{2, 7000}, {3, 33000}});
             a.Kaart(QStringLiteral("1110.00"), 0, {{1, 280000}, {2, 50}}, QStringLiteral("0101-3112"));
             a.Kaart(QStringLiteral("1110.00"), 1, {{1, 280000}, {2, 50}}, QStringLiteral("0101-3112"));
             a.Kaart(QStringLiteral("1150.00"), 0, {{1, 110000}, {3, 2500}, {4, 112000}});
         }},
    };
    const bool schrijven = qEnvironmentVariableIsSet("IB_GOLDEN_SCHRIJF");
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        g.bouw(a);
        a.Herbereken();
        for (int p = 0; p < g.personen; ++p) {
            const std::string wat = std::string(g.naam) + " persoon " + std::to_string(p);
            TXbrl_Orv orv;
            ASSERT_TRUE(orv.MaakAangifte(p)) << wat;
            const QByteArray instantie = orv.XbrlTekst.toUtf8();
            QFile f(QStringLiteral(IB_XBRL_FIXTURES "/instantie_%1_%2.xbrl.z").arg(QLatin1String(g.naam)).arg(p));
            if (schrijven) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
                f.write(qCompress(instantie, 9));
                continue;
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QByteArray goud = qUncompress(f.readAll());
            ASSERT_FALSE(goud.isEmpty()) << wat;
            if (goud == instantie) continue;
            // Name the first differing line rather than dump two instances.
            const QList<QByteArray> verwacht = goud.split('\n'), gekregen = instantie.split('\n');
            qsizetype i = 0;
            while (i < verwacht.size() && i < gekregen.size() && verwacht[i] == gekregen[i]) ++i;
            ADD_FAILURE() << wat << ", regel " << i + 1 << ":\n  verwacht: "
                          << (i < verwacht.size() ? verwacht[i].toStdString() : "(einde)")
                          << "\n  gekregen: " << (i < gekregen.size() ? gekregen[i].toStdString() : "(einde)");
        }
    }
}

}  // namespace
