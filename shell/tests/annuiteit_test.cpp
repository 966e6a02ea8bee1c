/*
 * Checks BerekenAnnuiteit, which works in place: the loan's start date, debt, rate and calculation
 * year go into a TAnnuiteitWaarden, and the annuity, schedule and totals come back in it. Lening
 * builds and calculates such a record, and Aflossingen adds up schedule rows as the expected value
 * for the yearly totals. The tests cover which payments fall in a year, how a start date is
 * adjusted, and the inputs that give zeros.
 */
#include "shell/annuiteit.h"

#include <gtest/gtest.h>

namespace {

TAnnuiteitWaarden Lening(const char* start, int32_t jaar, int32_t schuld = 100000, long double rente = 3)
{
    // The calculation can also rewrite StartdatumHypotheek, so tests read the date actually used
    // from the returned record.
    TAnnuiteitWaarden w;
    w.StartdatumHypotheek = QString::fromLatin1(start);
    w.Hypotheekschuld = schuld;
    w.Rentepercentage = rente;
    w.Berekeningsjaar = jaar;
    BerekenAnnuiteit(w);
    return w;
}

long double Aflossingen(const TAnnuiteitWaarden& w, int van, int tot)
{
    // Rows are numbered by payment, starting at 1, and both bounds count: 7 to 18 is twelve
    // payments. Column 2 holds the repayment part.
    long double som = 0;
    for (int i = van; i <= tot; ++i) som += w.Aflossingsschema[static_cast<std::size_t>(i)][2];
    return som;
}

TEST(Annuiteit, MonthlyAnnuityAndTheScheduleRepaysTheLoan)
{
    const TAnnuiteitWaarden w = Lening("01072015", 2015);
    EXPECT_NEAR(static_cast<double>(w.Annuiteit), 421.60, 0.005);
    // Column 3 is the debt left after a payment, so it must reach zero at payment 360.
    EXPECT_NEAR(static_cast<double>(w.Aflossingsschema[360][3]), 0.0, 1e-6);
}

TEST(Annuiteit, PaymentsCountedPerYear)
{
    // July to December of the start year.
    TAnnuiteitWaarden w = Lening("01072015", 2015);
    EXPECT_NEAR(static_cast<double>(w.AflossingInJaar), static_cast<double>(Aflossingen(w, 1, 6)), 1e-9);
    EXPECT_NEAR(static_cast<double>(w.MaxHypotheekschuld), static_cast<double>(100000 - Aflossingen(w, 1, 6)), 1e-6);
    // The next year: twelve payments from the 7th.
    w = Lening("01072015", 2016);
    EXPECT_NEAR(static_cast<double>(w.AflossingInJaar), static_cast<double>(Aflossingen(w, 7, 18)), 1e-9);
    EXPECT_NEAR(static_cast<double>(w.AflossingTmJaar), static_cast<double>(Aflossingen(w, 1, 18)), 1e-9);
    // A year before the start counts the first twelve payments.
    w = Lening("01072015", 2014);
    EXPECT_NEAR(static_cast<double>(w.AflossingInJaar), static_cast<double>(Aflossingen(w, 1, 12)), 1e-9);
    // The last year counts only up to month 360 (January..June 2045).
    w = Lening("01072015", 2045);
    // Six payments in 2015 plus 29 full years of twelve make 354, so 2045 starts at payment 355.
    EXPECT_NEAR(static_cast<double>(w.AflossingInJaar), static_cast<double>(Aflossingen(w, 355, 360)), 1e-9);
    // Thirty or more years on, everything is repaid.
    for (int jaar : {2046, 2060}) {
        w = Lening("01072015", jaar);
        EXPECT_NEAR(static_cast<double>(w.AflossingTmJaar), 100000.0, 1e-6) << jaar;
        EXPECT_NEAR(static_cast<double>(w.MaxHypotheekschuld), 0.0, 1e-6) << jaar;
    }
}

TEST(Annuiteit, StartDateAndRateEdges)
{
    TAnnuiteitWaarden w = Lening("", 2013);
    // An empty start date becomes 1 January of the calculation year, so that year holds payments 1
    // to 12.
    EXPECT_EQ(w.StartdatumHypotheek, QStringLiteral("01012013"));
    EXPECT_NEAR(static_cast<double>(w.AflossingInJaar), static_cast<double>(Aflossingen(w, 1, 12)), 1e-9);
    w = Lening("15032005", 2013);
    // Day and month survive; only the year moves, from 2005 to 2013.
    EXPECT_EQ(w.StartdatumHypotheek, QStringLiteral("15032013"));
    // A month outside 0..12 shows only the annuity.
    w = Lening("01132015", 2015);
    EXPECT_GT(w.Annuiteit, 0);
    EXPECT_EQ(w.AflossingTmJaar, 0);
    // A rate below 0.0001 shows 0 everywhere.
    w = Lening("01012015", 2015, 100000, 0);
    EXPECT_EQ(w.Annuiteit, 0);
    EXPECT_EQ(w.AflossingInJaar, 0);
    EXPECT_EQ(w.MaxHypotheekschuld, 0);
}

TEST(Annuiteit, CaptionsNameTheYear)
{
    EXPECT_EQ(AnnuiteitKoppen(2020).MaxHypotheekschuld, QStringLiteral("Maximale hypotheekschuld eind 2020"));
    EXPECT_EQ(AnnuiteitKoppen(2012).AflossingInJaar, QStringLiteral("Vereiste aflossing in genoemd jaar"));
}

}  // namespace
