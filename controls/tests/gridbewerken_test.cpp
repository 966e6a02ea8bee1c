/*
 * Checks when a cell's text counts as empty, how a block of tab-separated text is measured and
 * blanked, and when the popup menu shows the country code.
 */
#include "controls/gridbewerken.h"

#include <gtest/gtest.h>

TEST(GridBewerken, LegeCellen)
{
    struct Geval {
        const char* tekst;
        TvalType soort;
        bool alleenLezen;
        bool leeg;
    } gevallen[] = {
        {"", valInt, false, true},          {"  ", valTekst, false, true},
        {"0", valInt, false, true},         {"-0,00", valExt, false, true},
        {"01/01-31/12", valPeriode, false, false},  {"00/00", valDatum, false, true},
        {"0", valTekst, false, false},      {"0", valJN, false, false},
        {"12", valInt, true, true},         {"1.000", valInt, false, false},
    };
    // A zero counts as empty in the valInt and valExt cases but not for valTekst or valJN, and the
    // read-only 12 counts as empty too.
    for (const Geval& g : gevallen)
        EXPECT_EQ(CelTekstIsLeeg(QString::fromLatin1(g.tekst), g.soort, g.alleenLezen), g.leeg) << g.tekst;
}

TEST(GridBewerken, BlokTeksten)
{
    int kolommen = 0, rijen = 0;
    // The widest row sets the column count, and the closing line break does not add a third row.
    BlokOmvang(QStringLiteral("a\tb\tc\r\nd\r\n"), kolommen, rijen);
    EXPECT_EQ(kolommen, 3);
    EXPECT_EQ(rijen, 2);
    BlokOmvang(QStringLiteral("enkel"), kolommen, rijen);
    EXPECT_EQ(kolommen, 1);
    EXPECT_EQ(rijen, 1);
    EXPECT_EQ(LegeBlokTekst(2, 1), QStringLiteral("\t\r\n\t\r\n"));
}

TEST(GridBewerken, LandcodeAlleenInTekstkolommenVanDrieTekens)
{
    TPopupContext c;
    c.EditModus = true;
    c.Soort = valTekst;
    c.MaxKars = 3;
    EXPECT_TRUE(BepaalPopupStaat(c).Zichtbaar[piLandCode]);
    c.MaxKars = 4;
    EXPECT_FALSE(BepaalPopupStaat(c).Zichtbaar[piLandCode]);
    c.MaxKars = 3;
    c.Soort = valInt;
    // The length of three is right again here, so the number kind alone hides the item.
    EXPECT_FALSE(BepaalPopupStaat(c).Zichtbaar[piLandCode]);
    EXPECT_FALSE(BepaalPopupStaat(c).Zichtbaar[piIBAN]);
}
