// The pre-send check's deduction rules: study costs by age, the loan-row
// warning, the explanations of the former-partner codes.

#include "filing/aftrekcontrole.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/kaartenbak.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

TLijst Voer(const std::function<void(TAangifteControle&)>& regel)
{
    return ibtest::VoerControleRegel(regel, false);
}

int Tel(const TLijst& lijst, const QString& deel)
{
    int n = 0;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.contains(deel)) ++n;
    return n;
}

class AftrekControleTest : public ::testing::Test {
protected:
    void SetUp() override { AangifteControleDiensten() = {}; }
    ibtest::TTestAangifte aangifte;
};

TEST_F(AftrekControleTest, StudiekostenBovenMaximumVanafDertig)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    Item(0, 0, 384) = MaximumScholingsuitgaven() + 1;
    const QString tekst = QStringLiteral("Boven 30 jaar is altijd buiten standaardstudieperiode");
    for (int leeftijd : {29, 30}) {
        SCOPED_TRACE(leeftijd);
        Codetotalen().Leeftijd[0] = leeftijd;
        EXPECT_EQ(Tel(Voer([](TAangifteControle& c) { ControleerAftrekposten(c, 0); }), tekst), leeftijd == 30 ? 1 : 0);
    }
    Item(0, 0, 384) = MaximumScholingsuitgaven();
    EXPECT_EQ(Tel(Voer([](TAangifteControle& c) { ControleerAftrekposten(c, 0); }), tekst), 0);
}

TEST_F(AftrekControleTest, LeningRegelIngekortTot157Tekens)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    auto& rij = LeningenEnAandelen().Lening(0, 3);
    rij.ZetInt32(lr::Controle, -1);
    rij.ZetTekst(lr::Status, lr::StatusLengte, QString(79, u'x'));
    const TLijst lijst = Voer([](TAangifteControle& c) { ControleerEigenWoning(c, 0); });
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Soort, 9);
    const QString kop = QStringLiteral("Onjuiste of incomplete gegevens bij lening andere aanbieders:\r\n");
    EXPECT_EQ(lijst.Waarschuwing(0).Melding, (kop + QString(79, u'x')).left(157));
    rij.ZetInt32(lr::Controle, 1);
    EXPECT_EQ(Voer([](TAangifteControle& c) { ControleerEigenWoning(c, 0); }).Count(), 0);
}

// A private lender's number passes the BSN/RSIN eleven test (last digit
// weighted -1) in the recalculation; only a number that fails it gives the
// loan-row warning that blocks the send files. 111222333, 123456782 and the
// RSIN 812345678 are valid; 123456789 passes only the bank-account test.
TEST_F(AftrekControleTest, LeningVanAnderenBsnOfRsin)
{
    aangifte.Aangever(QStringLiteral("01061980"));
    ib::TRecordBytes& rij = LeningenEnAandelen().Lening(0, 1);
    const auto tekst = [&rij](int offset, int lengte, const char* t) { rij.ZetTekst(offset, lengte, QLatin1String(t)); };
    tekst(lr::Omschrijving, lr::OmschrijvingLengte, "Lening ouders");
    tekst(lr::Naam, lr::NaamLengte, "Boer");
    tekst(lr::Adres, lr::AdresLengte, "Kerkstraat 3");
    tekst(lr::Postcode, lr::PostcodeLengte, "3511AB");
    tekst(lr::Plaats, lr::PlaatsLengte, "Utrecht");
    tekst(lr::Begindatum, lr::DatumLengte, "01012015");
    tekst(lr::Einddatum, lr::DatumLengte, "01012045");
    rij.ZetByte(lr::Leningvorm, 'l');
    rij.ZetInt32(lr::BedragOffset(6), 40000);
    rij.ZetInt32(lr::BedragOffset(7), 1000);

    struct Geval {
        const char* nummer;
        bool geldig;
    };
    for (const Geval& g : {Geval{"111222333", true}, {"123456782", true}, {"812345678", true}, {"123456789", false},
                           {"123456788", false}}) {
        SCOPED_TRACE(g.nummer);
        tekst(lr::Bsn, lr::BsnLengte, g.nummer);
        aangifte.Herbereken();
        EXPECT_EQ(rij.Int32(lr::Controle), g.geldig ? 1 : -1);
        const TLijst lijst = Voer([](TAangifteControle& c) { ControleerEigenWoning(c, 0); });
        EXPECT_EQ(Tel(lijst, QStringLiteral("Incorrect BSN/RSIN")), g.geldig ? 0 : 1);
    }
}

// The own home's forfait reads its period from the field the calculation
// reads: a filled period gives no warning, an empty one the period warning.
TEST_F(AftrekControleTest, EigenwoningforfaitPeriode)
{
    aangifte.Aangever(QStringLiteral("01061980"))
        .Kaart(QStringLiteral("1110.00"), 0, {{1, 300000}}, QStringLiteral("0101-3112"))
        .Herbereken();
    ASSERT_GT(Item(0, 0, 131), 0);  // the calculation took the period
    const QString tekst = QStringLiteral("Geen periode ingevuld");
    const auto waarschuwingen = [&tekst] {
        return Tel(Voer([](TAangifteControle& c) { ControleerEigenWoning(c, 0); }), tekst);
    };
    EXPECT_EQ(waarschuwingen(), 0);
    TKaartenbak& bak = Kaartenbak();
    TKaart& kaart = bak.Kaart(bak.VolgendeVrij() - 1);
    ASSERT_EQ(kaart.Code(), QStringLiteral("1110.00"));
    kaart.ZetPeriode2(QString());
    EXPECT_EQ(waarschuwingen(), 1);
}

// A child's birth date stands in the box's first date column: a card with
// one asks about the days, one without about the birth date.
TEST_F(AftrekControleTest, Rubriek1433LeestDeGeboortedatumUitZijnKolom)
{
    aangifte.Aangever(QStringLiteral("01061980"))
        .Kaart(QStringLiteral("1433.00"), 0, {{1, 301}, {4, 100}}, QStringLiteral("14032000"))
        .Herbereken();
    const auto lijst = [] { return Voer([](TAangifteControle& c) { ControleerKapitaalverzekeringEnVerblijf(c); }); };
    EXPECT_EQ(Tel(lijst(), QStringLiteral("geen geboortedatum ingevuld?")), 0);
    EXPECT_EQ(Tel(lijst(), QStringLiteral("meer dan 300 dagen?")), 1);
    TKaartenbak& bak = Kaartenbak();
    bak.Kaart(bak.VolgendeVrij() - 1).ZetPeriode2(QString());
    EXPECT_EQ(Tel(lijst(), QStringLiteral("geen geboortedatum ingevuld?")), 1);
}

TEST(ExPartnerMelding, Codes)
{
    EXPECT_EQ(ExPartnerMelding(4), ExPartnerMelding(3));
    EXPECT_EQ(ExPartnerMelding(13), QStringLiteral("\n\rVul de achternaam van de ex-partner in"));
    EXPECT_TRUE(ExPartnerMelding(8).isEmpty());
}

}  // namespace

namespace {

// A study period that does not fit its study year gives the performance-grant
// warning for the person whose row it is: the partner's rows are checked as
// the declarant's are.
TEST_F(AftrekControleTest, PrestatiebeursPerPersoon)
{
    aangifte.Aangever(QStringLiteral("01061990"))
        .Partner(QStringLiteral("01061991"))
        .Studierij(1, 0, 'H', 2012, QStringLiteral("01082012"), QStringLiteral("31072013"))
        .Herbereken();
    const QString tekst = QStringLiteral("Begin periode prestatiebeurs niet juist m.b.t. jaar en/of studie");
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        const TLijst lijst = Voer([p](TAangifteControle& c) { ControleerAftrekposten(c, p); });
        EXPECT_EQ(Tel(lijst, tekst), p == 1 ? 1 : 0);
        for (int i = 0; i < lijst.Count(); ++i)
            if (lijst.Waarschuwing(i).Melding.contains(tekst)) EXPECT_EQ(lijst.Waarschuwing(i).Persoon, 1);
    }
}

}  // namespace
