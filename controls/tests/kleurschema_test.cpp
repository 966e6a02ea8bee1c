#include "controls/kleurschema.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

TKleurSchema Gevuld(char letter, bool kleurenScherm, int vergrendeling = 0, const TSysteemKleuren& sys = {})
{
    TKleurSchema s;
    EXPECT_TRUE(VulKleurSchema(s, QChar::fromLatin1(letter), kleurenScherm, vergrendeling, sys)) << letter;
    return s;
}

}  // namespace

// The read-only scheme is tinted by the lock reason; every value is 0x00BBGGRR.
TEST(KleurSchemaTabel, AlleenLezenSchemaPerVergrendeling)
{
    struct Geval {
        int reden;
        TKleur vast, achtergrond, vlak, rand;
    };
    for (const Geval& g : {Geval{vergrendeling::Vergrendeld, 0xC0DCC0, 0xE8FFE8, 0xD4F0D4, 0xACC8AC},
                           Geval{vergrendeling::Uitgenomen, 0xDCC0C0, 0xFFE8E8, 0xF0D4D4, 0xC8ACAC},
                           Geval{vergrendeling::InGebruik, 0xC0C0DC, 0xE8E8FF, 0xD4D4F0, 0xACACC8}}) {
        const TKleurSchema s = Gevuld('R', true, g.reden);
        EXPECT_EQ(s.KleurVast, g.vast) << g.reden;
        EXPECT_EQ(s.KleurAchtergrond(), g.achtergrond) << g.reden;
        EXPECT_EQ(s.KleurVlak, g.vlak) << g.reden;
        EXPECT_EQ(s.KleurRand, g.rand) << g.reden;
        EXPECT_EQ(s.KleurInvoer(), 0xFFFFFFu);
        EXPECT_EQ(s.KleurAlarm(), 0x0000FFu);  // red
    }
    // The locked tint is green: more green than red or blue.
    const TKleur vergrendeld = Gevuld('R', true, vergrendeling::Vergrendeld).KleurVast;
    EXPECT_GT(Groen(vergrendeld), Rood(vergrendeld));
    EXPECT_GT(Groen(vergrendeld), Blauw(vergrendeld));

    TKleurSchema s;
    try {
        VulKleurSchema(s, QLatin1Char('R'), true, 3, {});
        FAIL() << "unknown lock reason";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Kanniet!"));
    }
    // Few colours: the background by reason, unchanged for another reason.
    EXPECT_EQ(Gevuld('R', false, vergrendeling::Uitgenomen).KleurAchtergrond(), 0x08FFFFu);
    TKleurSchema weinig;
    weinig.KleurAchtergrond() = 0x123456;
    ASSERT_TRUE(VulKleurSchema(weinig, QLatin1Char('R'), false, 7, {}));
    EXPECT_EQ(weinig.KleurAchtergrond(), 0x123456u);
    EXPECT_EQ(weinig.KleurVlak, 0x808000u);
}

TEST(KleurSchemaTabel, LettersEnSchermdiepte)
{
    // The controls' standard colours are those of scheme G.
    const TKleurSchema standaard;
    const TKleurSchema g = Gevuld('G', true);
    EXPECT_EQ(g.KleurKop, standaard.KleurKop);
    EXPECT_EQ(g.KleurLink, standaard.KleurLink);
    EXPECT_EQ(g.KleurAttentie, standaard.KleurAttentie);
    EXPECT_EQ(g.KleurMouseOver, standaard.KleurMouseOver);
    EXPECT_EQ(g.KleurGeselecteerd, standaard.KleurGeselecteerd);
    EXPECT_EQ(g.KleurRand, standaard.KleurRand);
    EXPECT_EQ(g.KleurVlak, standaard.KleurVlak);
    EXPECT_EQ(g.KleurTab, standaard.KleurTab);
    EXPECT_EQ(g.KleurTabUit, standaard.KleurTabUit);

    // On 256 colours W and N are one scheme; on a colour screen they differ.
    EXPECT_EQ(Gevuld('W', false), Gevuld('N', false));
    EXPECT_NE(Gevuld('W', true), Gevuld('N', true));
    EXPECT_EQ(Gevuld('Z', true).KleurTekst, 0xF6F6F6u);
    EXPECT_EQ(Gevuld('W', true).KleurAlarm(), 0x4763FFu);

    // The system scheme takes the platform's colours of the moment.
    TSysteemKleuren sys;
    sys.Venster = 0x010203;
    sys.ActieveTitel = 0x0A0B0C;
    const TKleurSchema s = Gevuld('S', true, 0, sys);
    EXPECT_EQ(s.KleurAchtergrond(), 0x010203u);
    EXPECT_EQ(s.KleurInvoer(), 0x010203u);
    EXPECT_EQ(s.KleurSubKop(), 0x0A0B0Cu);
    EXPECT_EQ(s.KleurAlarm(), 0x0000FFu);

    // A letter without a table changes nothing.
    TKleurSchema onbekend = Gevuld('Z', true);
    const TKleurSchema voor = onbekend;
    EXPECT_FALSE(VulKleurSchema(onbekend, QLatin1Char('Q'), true, 0, {}));
    EXPECT_EQ(onbekend, voor);
}
