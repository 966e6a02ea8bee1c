// The form questions of the form-kind overview: the table, the column of
// the form kind, the title and the lines of the flagged questions.

#include "filing/biljetvragen.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

class BiljetVragenTest : public ::testing::Test {
protected:
    void TearDown() override { ResetAangifteRubrieken(); }
};

TEST_F(BiljetVragenTest, TabelGrootteEnSteekproef)
{
    const auto& t = BiljetVragenTabel();
    ASSERT_EQ(t.size(), 66u);
    EXPECT_STREQ(t[0].vraag, "Wel of geen partner");
    EXPECT_STREQ(t[0].nummers[3], "2");
    EXPECT_STREQ(t[23].nummers[3], "--");
    EXPECT_STREQ(t[58].nummers[3], "28-30");
    EXPECT_STREQ(t[64].nummers[4], "4");
    EXPECT_STREQ(t[65].vraag, "Inkomensafhankelijke bijdrage Zorgverzekeringswet");
    EXPECT_STREQ(t[65].nummers[1], "59");
}

TEST_F(BiljetVragenTest, RegelsPerBiljetsoort)
{
    // Question q is flagged by section flag q + 1.
    RubriekVlag(1, 0, 60) = 1;
    RubriekVlag(1, 0, 3) = 1;
    RubriekVlag(1, 0, 14) = 1;
    RubriekVlag(1, 1, 14) = 0;
    // The C form: the longer number is not cut; an empty cell shows blanks.
    EXPECT_EQ(BiljetVraagRegels(1, 0, 6), (QStringList{QStringLiteral("   \tKinderen"),
                                                        QStringLiteral("  4\tLoon of uitkering Ziektewet"),
                                                        QStringLiteral("28-30\tBerekening 90%-eis)")}));
    // No form kind chosen: the W column.
    EXPECT_EQ(BiljetVraagRegels(1, 0, 0).at(1), QStringLiteral(" 12\tLoon of uitkering Ziektewet"));
    EXPECT_TRUE(BiljetVraagRegels(1, 1, 6).isEmpty());

    EXPECT_EQ(BiljetVragenTitel(0), QStringLiteral("Af te drukken vragen voor het geen/niet gekozen-biljet"));
    EXPECT_EQ(BiljetVragenTitel(5), QStringLiteral("Af te drukken vragen voor het F-biljet"));
    EXPECT_EQ(BiljetVragenTitel(6), QStringLiteral("Af te drukken vragen voor het C-biljet (excl. premies/elders)"));
}

// The answers of the person screen reach the form: the separated private
// assets, the Belgian compensation schemes with the change of employer and
// the German compensation scheme list their questions; a wage lists the wage
// question and no other.
TEST_F(BiljetVragenTest, VragenUitDeAntwoordenVanHetPersoonsscherm)
{
    const QString apv = QStringLiteral(" 45\tAfgezonderd particulier vermogen");
    const QString belgie = QStringLiteral(" 50\tCompensatieregeling België");
    const QString duitsland = QStringLiteral(" 51\tOude verdrag / compensatieregeling Duitsland");
    const QString loon = QStringLiteral("  2\tLoon of uitkering Ziektewet");
    {
        ibtest::TTestAangifte a;
        a.Aangever("01061980").Kaart("0110.00", 0, {{3, 30000}});
        a.PersoonAntwoord(0, pantw::xjn_trustvermogen, "j");
        a.PersoonAntwoord(0, pantw::KeusCompensatie, "b");
        a.PersoonAntwoord(0, pantw::JN_WerkgevergewijzigdBelgie, "j");
        a.PersoonAntwoord(0, pantw::JN_CompensatieDuitsland, "j");
        a.PersoonAntwoord(0, pantw::xJN_VErzamelInkomen90ProcentNederland, "j");
        a.Herbereken();
        ASSERT_EQ(Item(0, 0, 674), 3);  // the P form
        const QStringList regels = BiljetVraagRegels(0, 0, 3);
        for (const QString& r : {apv, belgie, duitsland, loon})
            EXPECT_TRUE(regels.contains(r)) << r.toStdString() << "\n" << regels.join(u'\n').toStdString();
        // The answers the form sections and the filing read.
        for (int n : {2, 4, 5, 16, 17}) EXPECT_EQ(BiljetAntwoord(0, n), QStringLiteral("j")) << n;
    }
    {
        ibtest::TTestAangifte a;
        a.Aangever("01061980").Kaart("0110.00", 0, {{3, 30000}});
        a.PersoonAntwoord(0, pantw::KeusCompensatie, "a");
        a.PersoonAntwoord(0, pantw::JN_WerkgevergewijzigdBelgie, "j");
        a.Herbereken();
        const QStringList regels = BiljetVraagRegels(0, 0, 3);
        EXPECT_TRUE(regels.contains(belgie));
        EXPECT_TRUE(regels.contains(loon));
        EXPECT_FALSE(regels.contains(apv));
        EXPECT_FALSE(regels.contains(duitsland));
        // Without the special scheme the change of employer is not asked.
        EXPECT_EQ(BiljetAntwoord(0, 2), QStringLiteral("j"));
        EXPECT_EQ(BiljetAntwoord(0, 4), QStringLiteral("n"));
        EXPECT_TRUE(BiljetAntwoord(0, 16).isEmpty());
    }
}

// An emigrant on the M form who keeps the tax part of the labour credit is
// asked for the statement of his work income, without a labour credit in the
// payroll tax.
TEST_F(BiljetVragenTest, OpgaafArbeidsinkomenOpHetMBiljet)
{
    ibtest::TTestAangifte a;
    a.Aangever("01061980").Biljet(0, "m");
    a.PersoonAntwoord(0, variantantw::kRgMigratieA, "e");
    a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, "j");
    a.PersoonVeld(0, pveld::p_datumEmigratieNw, "30062021");
    a.PersoonVeld(0, pveld::p_buitenlandsLandcodeN1, "BEL");
    a.Kaart("0110.00", 0, {{3, 30000}});
    a.Herbereken();
    ASSERT_EQ(Item(0, 0, 674), 7);
    EXPECT_TRUE(BiljetVraagRegels(0, 0, 7).contains(QStringLiteral(" 72\tOpgaaf arbeidsinkomen")))
        << BiljetVraagRegels(0, 0, 7).join(u'\n').toStdString();
}

}  // namespace
