/*
 * Checks the allowance formulas for 2022 against amounts worked out by hand, mostly just at or
 * beyond a limit. The formulas get everything as arguments and return their parts through output
 * parameters, so no fixture is needed. Some are called directly, others through a rule table that
 * RegistreerToeslagFormules2022() must fill first.
 */
#include "calc/nextyear/toeslagregels2022.h"

#include "calc/fiscal/volgjaarregels.h"

#include <gtest/gtest.h>

namespace {

TEST(ToeslagRegels2022Test, ZorgtoeslagAlleenOnder24IsNul)
{
    int32_t norm = 0;
    // Norm premium 413 + 1,315 = 1,729: an allowance of 20 gives nothing.
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(32025, 0, 0, norm, 1, QStringLiteral("j")), 0);
    EXPECT_EQ(norm, 1729);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(20000, 0, 0, norm, 1, QStringLiteral("j")), 1749 - 413);
    // The second argument is the number of months without entitlement: 1336 x 6 / 12 = 668.
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(20000, 6, 0, norm, 1, QStringLiteral("j")), 668);  // half a year
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(20000, 0, 0, norm, 1, QStringLiteral("n")), 0);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(20000, 0, 88274, norm, 1, QStringLiteral("j")), 0);

    // A couple where one is not insured: halved.
    const int32_t beide = ZorgtoeslagFormulePartners(20000, 0, 0, norm, 1, 1, QStringLiteral("j"), QStringLiteral("j"));
    EXPECT_EQ(beide, 3498 - 944);
    // One standard premium is set against the whole norm of the couple before halving: 1749 - 944
    // = 805, and half of that is rounded up to 403.
    EXPECT_EQ(ZorgtoeslagFormulePartners(20000, 0, 0, norm, 1, 1, QStringLiteral("j"), QStringLiteral("n")),
              (1749 - 944 + 1) / 2);
}

TEST(ToeslagRegels2022Test, KindgebondenBudgetGrensVan23)
{
    TToeslagRegels regels;
    RegistreerToeslagFormules2022(regels);
    const auto KindgebondenBudgetBedrag = regels.kindgebondenBudgetBedrag;
    std::array<int32_t, 5> uit{};
    struct Geval {
        int32_t inkomen, bedrag;
    };
    // One child, partners: 1,220 less 6.75 % of the income above 39,596.
    for (const Geval g : {Geval{57329, 0}, Geval{57314, 24}, Geval{0, 1220}}) {
        EXPECT_EQ(KindgebondenBudgetBedrag(g.inkomen, 0, 1, uit, 0, 0, 0), g.bedrag) << g.inkomen;
    }
    // Four children, single parent, one of 16 and one of 13.
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 0, 2, uit, 1, 1, 1), 3327 + 1001 + 3285 + 447 + 251);
    const std::array<int32_t, 5> delen = {0, 3285, 447, 251, 3327 + 1001};
    // The parts are stored separately and together make up the returned 8311.
    EXPECT_EQ(uit, delen);
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 0, 0, uit, 1, 0, 0), 0);
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 31747 + 88274, 1, uit, 1, 0, 0), 0);
}

TEST(ToeslagRegels2022Test, OpvangEnHuur)
{
    // Price and hours are limited separately. Here 9.00 counts as 8.50 and 150 hours as 140; in
    // the next case the price stays and the hours stop at 230.
    EXPECT_EQ(MaximaleOpvangkosten(u'd', 9.00L, 100, 150), 1190);  // 8.50 x 140 hours
    EXPECT_EQ(MaximaleOpvangkosten(u'b', 7.00L, 300, 250), 1610);  // 7.00 x 230 hours

    // The steps count the members besides the declarant: 0 is a single person.
    TToeslagRegels regels;
    RegistreerToeslagFormules2022(regels);
    EXPECT_EQ(regels.basishuurHuurtoeslag(0, 10000, 40), 237.62L);
    EXPECT_EQ(regels.basishuurHuurtoeslag(0, 3 * 22700 + 1, 40), 0.0L);
    EXPECT_EQ(regels.basishuurHuurtoeslag(-1, 10000, 40), 0.0L);

    THuurDelenIn in;
    // The rent of 700 is cut at 237.62, 442.46 and 633.25. Part A is paid in full, the 190.79
    // above it for 65 % and the last 66.75 for 40 %.
    in.Inkomen = 10000;
    in.LeeftijdAangever = 40;
    in.Huur = 700;
    THuurDelenUit uit;
    BerekenHuurtoeslagDelen(in, uit);
    EXPECT_NEAR(static_cast<double>(uit.DeelA), 442.46 - 237.62, 1e-9);
    EXPECT_NEAR(static_cast<double>(uit.DeelB), 124.01, 1e-9);  // 65 % of 190.79
    EXPECT_NEAR(static_cast<double>(uit.DeelC), 26.70, 1e-9);   // 40 % of 66.75
    in.Huur = 763.48L;
    BerekenHuurtoeslagDelen(in, uit);
    // The same output structure is used again, so the total of the previous call has to be
    // overwritten with 0 once the rent is too high.
    EXPECT_EQ(uit.Totaal, 0.0L);
}

}  // namespace
