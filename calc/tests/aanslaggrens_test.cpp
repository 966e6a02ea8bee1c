// The rounding-safe threshold chosen on the allocation screen ("Veilige
// (afrondings)grens", 0 to 3 euro below the assessment threshold of 48)
// decides whether a small balance is assessed, recalculated from the cards.
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

TEST(Aanslaggrens, VeiligeGrensBeslistOverEenKleinSaldo)
{
    struct Uitkomst {
        int32_t saldo, soort, aanslag;
    };
    // A wage of 30,000 and its payroll tax withheld, with the choice: the
    // balance (656), the assessment kind (655) and the amount assessed (657).
    const auto herbereken = [](int32_t ingehouden, const char* keuze) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Kaart(QStringLiteral("0110.00"), 0, {{2, ingehouden}, {3, 30000}});
        a.AangifteAntwoord(aantw::antw_veiligegrens, QString::fromLatin1(keuze));
        a.Herbereken();
        return Uitkomst{Item(0, 0, 656), Item(0, 0, 655), Item(0, 0, 657)};
    };
    // The payroll tax withheld is set so that 47 remains to be paid.
    const int32_t ingehouden = 5000 + herbereken(5000, "0").saldo - 47;
    const struct {
        const char* keuze;
        int32_t soort, aanslag;
    } gevallen[] = {
        {"0", 1, 0},   // threshold 48: no assessment
        {"1", 1, 0},   // 47: not above it
        {"2", 4, 47},  // 46: assessed, just above the threshold
        {"3", 4, 47},
        {"", 4, 47},   // no choice: the default margin of 3
    };
    for (const auto& g : gevallen) {
        const Uitkomst u = herbereken(ingehouden, g.keuze);
        ASSERT_EQ(u.saldo, 47) << g.keuze;
        EXPECT_EQ(u.soort, g.soort) << g.keuze;
        EXPECT_EQ(u.aanslag, g.aanslag) << g.keuze;
    }
}

}  // namespace
