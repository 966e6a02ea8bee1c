/*
 * Checks a warning list that keeps its entries in order of adding, and the send flag that a
 * blocking kind of warning switches off.
 */
#include "foundation/waarschuwingen.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

TEST(TWarningList, BlockingKindClearsMaySend)
{
    TWarningList lijst;
    lijst.MagVerzenden = true;
    for (int soort : {1, 2, 8, 3}) lijst.VoegToe(soort, QStringLiteral("w"), {}, false, 0, {}, 4);
    EXPECT_TRUE(lijst.MagVerzenden);
    lijst.VoegToe(9, QStringLiteral("blokkeert"), QStringLiteral("t2"), true, 12, QStringLiteral("Persoon"), -1);
    // A later harmless warning does not switch the flag on again.
    lijst.VoegToe(2, QStringLiteral("na"), {}, false, 0, {}, 1);
    EXPECT_FALSE(lijst.MagVerzenden);
    ASSERT_EQ(lijst.Count(), 6);
    const TWaarschuwing& w = lijst.Waarschuwing(4);
    EXPECT_EQ(w.Soort, 9);
    EXPECT_EQ(w.Melding, QStringLiteral("blokkeert"));
    EXPECT_EQ(w.Tekst2, QStringLiteral("t2"));
    EXPECT_TRUE(w.VanHoofdvenster);
    EXPECT_EQ(w.Nummer, 12);
    EXPECT_EQ(w.SchermNaam, QStringLiteral("Persoon"));
    EXPECT_EQ(w.SchermIndex, -1);
    // Indexes start at 0, so 6 is the first one past the six entries.
    EXPECT_THROW(lijst.Waarschuwing(6), ERangeError);

    // Four of the six entries carry screen index 4; those with -1 and 1 remain.
    lijst.VerwijderVanScherm(4);
    EXPECT_EQ(lijst.Count(), 2);
    lijst.Leeg();
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_FALSE(lijst.MagVerzenden);  // Leeg leaves the flag alone
    lijst.MagVerzenden = true;
    lijst.Leeg();  // an empty list: nothing happens
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_TRUE(lijst.MagVerzenden);
}

}  // namespace
