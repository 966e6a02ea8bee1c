/*
 * Tests a string list with an ID per entry, a reader that hands out the parts of a semicolon text
 * one by one, and splitting a text into a list. The cases centre on the edges: indexes outside the
 * list, empty parts and the end of the text.
 */
#include "foundation/idstringlist.h"

#include <gtest/gtest.h>

namespace {

TEST(TIDstringlist, IdsAndRanges)
{
    TIDstringlist lijst;
    lijst.AddID("nul", 0);
    lijst.AddID("zeven", 7);
    lijst.Add("zonder object");
    lijst.AddID("negen", 9);
    // An entry without object counts as ID 0, and both are left out of the text. GetID also gives
    // 0 outside the list.
    EXPECT_EQ(lijst.IDsAlsTekst(), QStringLiteral("7,9"));
    EXPECT_EQ(lijst.GetID(-1), 0);
    EXPECT_EQ(lijst.GetID(lijst.Count()), 0);
    EXPECT_EQ(lijst.GetID(3), 9);
    EXPECT_EQ(lijst.IndexVanID(9), 3);
    EXPECT_EQ(lijst.IndexVanID(0), 0);
    EXPECT_EQ(lijst.IndexVanID(5), -1);

    lijst.Delete(lijst.Count());
    lijst.Delete(-1);
    EXPECT_EQ(lijst.Count(), 4);
    lijst.Delete(0);
    EXPECT_EQ(lijst.Count(), 3);
    EXPECT_EQ(lijst.Strings(0), QStringLiteral("zeven"));
    EXPECT_EQ(lijst.IndexVanID(0), 1);  // the entry without object
    EXPECT_EQ(TIDstringlist().IDsAlsTekst(), QString());
    lijst.Clear();
    EXPECT_EQ(lijst.Count(), 0);
}

TEST(TcodeString, PartsUpToTheEnd)
{
    struct Geval {
        const char* tekst;
        QStringList delen;
    } gevallen[] = {
        {"a;;b", {"a", "", "b"}}, {"a;", {"a"}}, {";", {""}}, {"", {}}, {"abc", {"abc"}},
    };
    for (const auto& g : gevallen) {
        TcodeString cs;
        cs.ZetTekst(QString::fromLatin1(g.tekst));
        QStringList delen;
        bool einde = false;
        QString deel;
        // The limit lets a reader that never reports the end fail the test instead of looping
        // forever; the longest case has 3 parts.
        for (int n = 0; n < 10; ++n) {
            cs.VolgendDeel(einde, deel);
            // The end must be tested first: at the end deel is empty, just like an empty part.
            if (einde) break;
            delen << deel;
        }
        EXPECT_TRUE(einde);
        EXPECT_TRUE(deel.isEmpty());
        EXPECT_EQ(delen, g.delen) << g.tekst;
    }
}

TEST(SplitsInLijst, KeepsAllowedAndTrims)
{
    QStringList lijst{QStringLiteral("bestaand")};
    TTekenSet letters = TTekenSet::Bereik('a', 'z');
    letters.Voeg(' ');
    SplitsInLijst(QStringLiteral(" a , b,,c "), u',', lijst, letters);
    EXPECT_EQ(lijst, (QStringList{"bestaand", "a", "b", "c"}));
    // The digits are outside the allowed set and drop out of the parts.
    SplitsInLijst(QStringLiteral("x1;y2"), u';', lijst, letters);
    EXPECT_EQ(lijst.mid(4), (QStringList{"x", "y"}));

    EXPECT_FALSE(LijstIsGevuld({QStringLiteral("  "), QStringLiteral("\t"), QString()}));
    EXPECT_FALSE(LijstIsGevuld({}));
    EXPECT_TRUE(LijstIsGevuld({QStringLiteral("  "), QStringLiteral(" x")}));
}

}  // namespace
