/*
 * Checks how a table and a number are turned into a tag name. A number either has a fixed name or
 * gets a generic one, made of the table's prefix and the number padded to five digits. The first
 * test compares chosen names literally; the second walks through the whole range of each table and
 * counts the fixed names. Neither keeps state between calls, so the order of the tests does not
 * matter.
 */
#include "migration/migratietags.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

using T = TMigratieTabel;

TEST(MigratieTags, GenericAndFixedNames)
{
    // Many rows sit at the ends of a range or next to a fixed name. A leading "x" does not prove
    // that a name is generic: "xBtwAuto" is a fixed one.
    const struct {
        T tabel;
        int nummer;
        const char* naam;
    } gevallen[] = {
        {T::Bedrag, 6005, "xbedrag06005"},   {T::Bedrag, 6001, "b_econWaarde1"},
        {T::Bedrag, 6800, "TOT_bedrag"},     {T::Bedrag, 6799, "xbedrag06799"},
        {T::Omsch, 10002, "xomsch10002"},    {T::Omsch, 10080, "p_DatumAfmeldenUitstel"},
        {T::Omsch, 10200, "TOT_omsch"},      {T::Antw, 11001, "antw_Database"},
        {T::Antw, 11050, "J_GereedVoorVerzending"},
        {T::Regs, 12001, "jn_GehuwdNedPeriode"}, {T::Regs, 12094, "xregs12094"},
        {T::WereldInk, 131, "xWereldInk00131"}, {T::WereldInk, 101, "OrvWereldWinst"},
        {T::WereldInk, 162, "OrvWereldVoordeel"}, {T::WereldInk, 170, "xWereldInk00170"},
        {T::WbOmsch, 16001, "wbSituatieN"},  {T::WbOmsch, 16033, "xwbOmsch16033"},
        {T::WbOmsch, 16060, "wbOmsch_tot"},  {T::WbBtw, 501, "xwbBtw00501"},
        {T::WbBtw, 548, "BtwSplist4"},       {T::WbBtw, 559, "xBtwAuto"},
    };
    for (const auto& g : gevallen) EXPECT_EQ(MigratieTag(g.tabel, g.nummer), QLatin1String(g.naam)) << g.nummer;
    EXPECT_EQ(MigratiePersoonTag(0), "Aang");
    EXPECT_EQ(MigratiePersoonTag(1), "Echt");
}

// Every table covers its whole range and has exactly as many fixed names as
// its list, so a mistyped or missing row shows up here.
TEST(MigratieTags, TableSizesAndFixedNameCounts)
{
    // The last column is the number of fixed names and has to change along with the table's list.
    // For example, 632 of the 800 numbers of Bedrag are fixed, and all 50 of Antw.
    const struct {
        T tabel;
        const char* voorvoegsel;
        int eerste, laatste, vast;
    } tabellen[] = {
        {T::Bedrag, "xbedrag", 6001, 6800, 632},     {T::Omsch, "xomsch", 10001, 10200, 178},
        {T::Antw, "xantw", 11001, 11050, 50},        {T::Regs, "xregs", 12001, 12125, 118},
        {T::WereldInk, "xWereldInk", 101, 170, 56},  {T::WbOmsch, "xwbOmsch", 16001, 16060, 42},
        {T::WbBtw, "xwbBtw", 501, 560, 57},
    };
    for (const auto& t : tabellen) {
        const TMigratieTabelBereik b = MigratieTabelBereik(t.tabel);
        EXPECT_EQ(b.eerste, t.eerste);
        EXPECT_EQ(b.laatste, t.laatste);
        int vast = 0;
        for (int n = t.eerste; n <= t.laatste; ++n) {
            const QString& naam = MigratieTag(t.tabel, n);
            ASSERT_FALSE(naam.isEmpty()) << n;
            // Builds the generic name to compare with: 131 gives "xWereldInk00131". A fixed name
            // spelled exactly like that would not be counted.
            if (naam != QLatin1String(t.voorvoegsel) + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))) ++vast;
        }
        EXPECT_EQ(vast, t.vast) << t.voorvoegsel;
        // One step outside either end must throw, not fall back to a generic name.
        EXPECT_THROW(MigratieTag(t.tabel, t.eerste - 1), ERangeError);
        EXPECT_THROW(MigratieTag(t.tabel, t.laatste + 1), ERangeError);
    }
}

}  // namespace
