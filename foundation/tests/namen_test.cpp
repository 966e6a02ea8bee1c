/*
 * Checks how Dutch names are taken apart into given names, prefix and surname, and put together
 * again. A table of input styles goes through one loop with a limit too wide to matter. The tests
 * after it cover cutting to length, first by the limit and then by fixed-size fields, and the
 * word-level helpers for prefixes, initials, word lists and joining.
 */
#include "foundation/kortetekst.h"
#include "foundation/namen.h"
#include "foundation/tekstfuncties.h"

#include <gtest/gtest.h>

namespace {

TEST(Namen, SplitsNaam)
{
    struct {
        const char* naam;
        const char *voornaam, *tussenvoegsel, *achternaam;
    } const gevallen[] = {
        {"Jansen, J.P.", "J.P.", "", "Jansen"},
        {"Jan van der Berg", "Jan", "van der", "Berg"},
        {"J. P. Jansen", "J. P.", "", "Jansen"},
        {"Jan Peter Jansen", "Jan", "", "Peter Jansen"},
        {"van Dijk", "", "van", "Dijk"},
        {"Jansen", "", "", "Jansen"},
        {"Piet Jansen", "Piet", "", "Jansen"},
        {"  Berg, Jan  van der ", "Jan", "van der", "Berg"},
        {"J. Peter K. de Vries", "J. Peter K.", "de", "Vries"},
        {"", "", "", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QString v, t, a;
        // The limit of 20 is longer than any expected part, so a failure here means a wrong split
        // and not a cut.
        SplitsNaam(g.naam, v, t, 20, a);
        EXPECT_EQ(v, g.voornaam);
        EXPECT_EQ(t, g.tussenvoegsel);
        EXPECT_EQ(a, g.achternaam);
    }
}

TEST(Namen, SplitsNaamKortEnInVelden)
{
    QString v, t, a;
    SplitsNaam("Johannes Petrus van den Hoogenband", v, t, 4, a);
    // Each part is cut after the split, without trimming: "van den" at 4 characters keeps its
    // trailing space as "van ".
    EXPECT_EQ(v, "Joha");
    EXPECT_EQ(t, "van ");
    EXPECT_EQ(a, "Hoogenband");  // the surname is not cut

    TKorteTekst<3> voornaam;
    TKorteTekst<10> tussenvoegsel, achternaam;
    // The field sizes cut further than the limit of 20: "Vries-Bakker" has 12 characters and ends
    // as the 10 of "Vries-Bakk".
    SplitsNaamInVelden("Anna de Vries-Bakker", voornaam, tussenvoegsel, achternaam, 20);
    EXPECT_EQ(voornaam.Tekst(), "Ann");
    EXPECT_EQ(tussenvoegsel.Tekst(), "de");
    EXPECT_EQ(achternaam.Tekst(), "Vries-Bakk");
}

TEST(Namen, Woorden)
{
    EXPECT_TRUE(IsTussenvoegsel("VAN"));
    EXPECT_TRUE(IsTussenvoegsel("'t"));
    EXPECT_FALSE(IsTussenvoegsel("vander"));
    EXPECT_TRUE(IsVoorletter("J"));
    EXPECT_TRUE(IsVoorletter("Th."));
    EXPECT_FALSE(IsVoorletter("Jan"));
    // The list starts filled to show that words are appended to it, not put in its place.
    QStringList lijst{"x"};
    SplitsInWoorden(" een  twee ", lijst, TTekenSet{' '});
    EXPECT_EQ(lijst, QStringList({"x", "een", "twee"}));
    EXPECT_EQ(SamengesteldeNaam("J.", "", "Jansen"), "J. Jansen");
    EXPECT_EQ(SamengesteldeNaam("J.", "van", "Dijk"), "J. van Dijk");
    EXPECT_EQ(SamengesteldeNaam("", "", "Dijk"), "Dijk");
    // Only the first part gets a space after it; the second and third are joined directly.
    EXPECT_EQ(VoegNaamdelenSamen("a", "b", "c"), "a bc");
    EXPECT_EQ(VoegNaamdelenSamen("a", "b", ""), "a b");
}

}  // namespace
