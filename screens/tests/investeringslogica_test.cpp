// The investments screen's rules without a window: the list entries and
// the row each opens, stepping between rows, the dialog's texts, the year
// check of a disinvestment and the deduction of other enterprises.
#include "screens/investeringslogica.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class InvesteringsLogicaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOndernemingen();
        ResetJaarstukdata();
        LeegJaarstukInvesteringen();
        ResetInvesteringsregister();
        ResetRekenGegevens();
        MaakRekenvariabelen();
        InitFiscDat();
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetInt32(ond::OffEigenaar, 1);
        Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingGekoppeld;
        Ondernemingen().ZetHuidigeIndex(0);
    }
    void TearDown() override
    {
        ResetOndernemingen();
        ResetJaarstukdata();
        ResetInvesteringsregister();
        ResetRekenGegevens();
    }
};

TEST_F(InvesteringsLogicaTest, LijstNummertNaarInvoerEnOpentEersteVrijeRegel)
{
    for (int n = 1; n <= 9; ++n)
        Jaarstukdata().Investering(n).ZetTekst(ir::Omschrijving, 21, QStringLiteral("Middel %1").arg(n));
    // A row whose only input is the paid amount still counts.
    Jaarstukdata().Investering(11).ZetInt32(ir::Element(ir::Betaald, 2), 40);
    TInvesteringsLijst l = MaakInvesteringsLijst(invsoort::Investeringen, 1);
    ASSERT_EQ(l.teksten.size(), 11);
    EXPECT_EQ(l.teksten[0], QStringLiteral("  1. Middel 1          "));
    EXPECT_TRUE(l.teksten[8].startsWith(QStringLiteral("  9. ")));
    EXPECT_EQ(l.teksten[9], QStringLiteral(" 10.                   "));
    EXPECT_EQ(l.regels[9], 11);
    EXPECT_EQ(l.teksten[10], QStringLiteral(" 11. "));
    EXPECT_EQ(l.regels[10], 10);

    // Person rows of earlier years with only the total deduction are listed
    // ("..." for the missing description), as the calculation counts them.
    Investeringsregister().Regel(1, 251).ZetInt32(rr::TotaalBerekend, 900);
    Investeringsregister().Regel(1, 252).ZetInt32(rr::Melding, 1);
    l = MaakInvesteringsLijst(invsoort::VoorgaandPersoon, 1);
    ASSERT_EQ(l.teksten.size(), 2);
    EXPECT_EQ(l.teksten[0], QStringLiteral("  1. ...               "));
    EXPECT_EQ(l.regels[1], 252);

    // A BVO row with a wrong notification number is marked.
    TInvesteringsRegel& bvo = Ondernemingen().HuidigeOnderneming().Investering(1, 101);
    bvo.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Zonnepanelen"));
    bvo.ZetInt32(rr::Melding, 1);
    EXPECT_EQ(MaakInvesteringsLijst(invsoort::BVO, 1).teksten[0], QStringLiteral("  1. <?> Zonnepanelen      "));
}

TEST_F(InvesteringsLogicaTest, StappenBinnenHetBereik)
{
    EXPECT_EQ(VolgendeInvesteringsRegel(0, 5), 5);  // no input: stays
    Jaarstukdata().Investering(5).ZetTekst(ir::Omschrijving, 21, QStringLiteral("Bus"));
    EXPECT_EQ(VolgendeInvesteringsRegel(0, 5), 6);
    for (int laatste : {100, 200, 250, 300, 350}) {
        InvesteringsRij(0, laatste).ZetTekst(ir::Omschrijving, 21, QStringLiteral("x"));
        EXPECT_EQ(VolgendeInvesteringsRegel(0, laatste), laatste) << laatste;
    }
    for (int eerste : {1, 101, 201, 251, 301}) EXPECT_EQ(VorigeInvesteringsRegel(eerste), eerste) << eerste;
    EXPECT_EQ(VorigeInvesteringsRegel(202), 201);
    EXPECT_EQ(PaginaNummer(301), 1);
    EXPECT_EQ(PaginaNummer(250), 50);
}

TEST_F(InvesteringsLogicaTest, TekstenEnControles)
{
    EXPECT_EQ(OnderKIATekst(), QStringLiteral("Onder E 450 geen KIA-aftrek"));
    EXPECT_EQ(OnderMEATekst(true), QStringLiteral("Onder E 2500i.h.a. geen M/E-aftrek"));
    EXPECT_TRUE(OnderMinimum(1, 450));
    EXPECT_TRUE(OnderMinimum(449, 450));
    EXPECT_FALSE(OnderMinimum(450, 450));
    EXPECT_FALSE(OnderMinimum(0, 450));
    MaakPersoonRecords();
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    EXPECT_EQ(InvesteringsDialoogTitel(0), QStringLiteral("Investeringsaftrek 2021: Jansen"));
    const QString fout = QStringLiteral("Het jaar van investeren dient te liggen tussen 1900 en 2100");
    for (const char* jaar : {"99", "2101", "19x9"}) EXPECT_EQ(DesinvesteringsJaarFout(QLatin1String(jaar)), fout) << jaar;
    for (const char* jaar : {"", "1900", "2100"}) EXPECT_TRUE(DesinvesteringsJaarFout(QLatin1String(jaar)).isEmpty());
    EXPECT_TRUE(MeldingsnummerFout(QStringLiteral("4"), QStringLiteral("M123456789")));
    EXPECT_FALSE(MeldingsnummerFout(QStringLiteral("4"), QStringLiteral("E123456789")));
    EXPECT_FALSE(MeldingsnummerFout(QStringLiteral("2"), QStringLiteral("M123456789")));
    EXPECT_FALSE(MeldingsnummerFout(QStringLiteral("5"), QString()));
    // An enterprise of the partner alone: its pages show the partner.
    EXPECT_EQ(InvesteringsPersoon(invsoort::BVO, 0, false), 1);
    EXPECT_EQ(InvesteringsPersoon(invsoort::VoorgaandPersoon, 0, true), 0);
}

// 6210 = 6247 - row 105 column 12 - row 105 column 16 (both parts) - 6234.
TEST_F(InvesteringsLogicaTest, AftrekAndereOndernemingen)
{
    Invoer(1, 6247) = 1000;
    Investeringstotalen().Cel(1, 2, 105, 12) = 300;
    Investeringstotalen().Cel(1, 2, 105, 16) = 200;
    Investeringstotalen().Cel(1, 0, 105, 12) = 999;  // one part only: not read
    Invoer(1, 6234) = 100;
    BepaalAftrekAndereOndernemingen(1);
    EXPECT_EQ(Invoer(1, 6210), 400);
}

}  // namespace
