// The form questions of the form-kind overview: the table, the column of
// the form kind, the title and the lines of the flagged questions.

#include "filing/biljetvragen.h"

#include "calc/steps/aangifterubrieken.h"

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
    RubriekVlag(1, 0, 59) = 1;
    RubriekVlag(1, 0, 2) = 1;
    RubriekVlag(1, 0, 13) = 1;
    RubriekVlag(1, 1, 13) = 0;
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

}  // namespace
