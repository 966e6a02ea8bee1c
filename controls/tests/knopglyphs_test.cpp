/*
 * Checks how a button's caption leads to its picture, and how a colour gradient is computed. The
 * caption is first turned into the text to show, and that result, not the original, selects the
 * glyph kind, from which an image index follows. The gradient test stands apart from this chain.
 */
#include "controls/knopglyphs.h"

#include <gtest/gtest.h>

TEST(KnopGlyphs, CaptionEnSoort)
{
    struct Geval {
        QString caption;
        QString getoond;
        TTavGlyphSoort soort;
    };
    const Geval gevallen[] = {
        {QStringLiteral("&Afdrukken"), QStringLiteral("&Afdrukken"), gsAfdrukken},
        {QStringLiteral("Cancel"), QStringLiteral("Annuleren"), gsCancel},
        {QStringLiteral("&Terug"), QStringLiteral("Sluiten"), gsClose},
        {QStringLiteral("OK"), QStringLiteral("OK"), gsOK},
        {QStringLiteral("Ontkoppelen"), QStringLiteral("Ontkoppelen"), gsOntkoppelen},  // before "koppel"
        {QStringLiteral("Koppelen"), QStringLiteral("Koppelen"), gsKoppelen},
        {QStringLiteral("Iets anders"), QStringLiteral("Iets anders"), gsNotSet},
    };
    // Order matters here: "&Terug" must become "Sluiten" before the lookup, which then finds
    // gsClose.
    for (const Geval& g : gevallen) {
        const QString getoond = BitBtnCaption(g.caption);
        EXPECT_EQ(getoond, g.getoond);
        EXPECT_EQ(GlyphVoorCaption(getoond), g.soort) << g.caption.toStdString();
    }
    EXPECT_EQ(GlyphIndex(gsAfdrukken), 4);
    EXPECT_EQ(GlyphIndex(gsCancel), 7);
    // -1 means the kind has no image of its own.
    EXPECT_EQ(GlyphIndex(gsAnders), -1);
    EXPECT_EQ(GlyphVoorKnopSoort(TKnopSoort::Retry), gsRetry);
}

TEST(KnopGlyphs, VerloopLoopt)
{
    const TKleur boven = MaakKleur(200, 100, 0), onder = MaakKleur(100, 0, 50);
    EXPECT_EQ(VerloopKleur(boven, onder, 10, 10), onder);
    // Halfway, each channel is the mean of both ends: 200 and 100 give 150, 0 and 50 give 25.
    EXPECT_EQ(VerloopKleur(boven, onder, 5, 10), MaakKleur(150, 50, 25));
}
