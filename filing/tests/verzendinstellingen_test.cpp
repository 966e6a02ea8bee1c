// The office-wide send settings: defaults of a missing section, the default
// that depends on another key, unreadable flags, the language letter and the
// rule that always waiting for approval needs a send report.
#include "filing/verzendinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Zet writes under this section name and LeesVerzendInstellingen must read the same one. With a
// different name the tests on defaults would still pass, but the stored values would never reach
// the record.
const QString kSectie = QStringLiteral("VerzendInstellingen");

class VerzendInstellingenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetZonderScherm(true);
        // Erased before a test as well as after it, because keys left by a run that stopped
        // halfway would be taken for defaults.
        TTarvonikINI().EraseSection(kSectie);
    }
    void TearDown() override { TTarvonikINI().EraseSection(kSectie); }
    static void Zet(const char* sleutel, const char* waarde)
    {
        TTarvonikINI().WriteString(kSectie, QLatin1String(sleutel), QLatin1String(waarde));
    }
    static TVerzendInstellingen Lees()
    {
        TVerzendInstellingen rec;
        // Start from values that differ from every default, so that a field
        // left unread shows.
        rec.MetAanslag = rec.MetAanslagGB = rec.MetAanslagDE = 7;
        rec.Vergrendelen = rec.MetVerzendVerslag = rec.StatusWaarschuwingen = 7;
        rec.VVbestandsformaat = rec.HoeBiljetPrint = rec.HoeSpecPrint = rec.HoeJaarstukkenprint = rec.WachtOpAkkoord =
            rec.HoeInzenden = rec.HoeAkkoordKlant = rec.HoeElektronisch = QStringLiteral("x");
        // An ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded here and the caller still gets the record.
        EXPECT_TRUE(LeesVerzendInstellingen(rec));
        return rec;
    }
};

TEST_F(VerzendInstellingenTest, LegeSectieGeeftDeStandaardwaarden)
{
    const TVerzendInstellingen rec = Lees();
    EXPECT_EQ((std::array{rec.MetAanslag, rec.MetAanslagGB, rec.MetAanslagDE, rec.Vergrendelen, rec.MetVerzendVerslag,
                          rec.StatusWaarschuwingen}),
              (std::array{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ((QStringList{rec.VVbestandsformaat, rec.HoeBiljetPrint, rec.HoeSpecPrint, rec.HoeJaarstukkenprint,
                           rec.WachtOpAkkoord, rec.HoeInzenden, rec.HoeAkkoordKlant, rec.HoeElektronisch}),
              (QStringList{"r", "n", "s", "a", "v", "e", "", "r"}));
    // The defaults exist twice, in a newly constructed record and in the reader. Changing a
    // default in one place only breaks this comparison.
    EXPECT_EQ(rec, TVerzendInstellingen());
}

TEST_F(VerzendInstellingenTest, StandaardVanBiljetTaalEnOnleesbareVlag)
{
    // HoeBiljetPrint itself is not stored here. Its default moves from "n" to "e" because
    // MetAanslagGB is 1.
    Zet("MetAanslagGB", "1");
    // "ja" is not a number, so the flag falls back to its default 1. The "0" below is readable and
    // therefore replaces the default 1.
    Zet("Vergrendelen", "ja");
    Zet("MetVerzendVerslag", "0");
    TVerzendInstellingen rec = Lees();
    EXPECT_EQ(rec.HoeBiljetPrint, "e");
    EXPECT_EQ(rec.Vergrendelen, 1);
    EXPECT_EQ(rec.MetVerzendVerslag, 0);
    // A stored letter goes before the derived one: MetAanslagGB is still 1, yet "g" comes back
    // instead of "e".
    Zet("HoeBiljetPrint", "g");
    EXPECT_EQ(Lees().HoeBiljetPrint, "g");
}

TEST_F(VerzendInstellingenTest, SchrijvenEnTerugLezen)
{
    TVerzendInstellingen rec;
    // Each value set here differs from its default, so a field that is not written comes back as
    // the default and the comparison fails.
    rec.MetAanslagDE = 1;
    rec.Vergrendelen = 0;
    rec.WachtOpAkkoord = QStringLiteral("a");
    rec.HoeAkkoordKlant = QStringLiteral("h");
    rec.HoeElektronisch = QStringLiteral("w");
    rec.HoeJaarstukkenprint = QStringLiteral("f");
    SchrijfVerzendInstellingen(rec);
    EXPECT_EQ(Lees(), rec);
    // The round trip would also succeed if writer and reader shared some other notation, so the
    // stored text itself is checked.
    EXPECT_EQ(TTarvonikINI().ReadString(kSectie, QStringLiteral("MetAanslagDE"), QString()), "1");
}

TEST_F(VerzendInstellingenTest, TaalLetterEnSluitRegel)
{
    struct Geval {
        int nl, gb, de;
        const char* letter;
    };
    // With several flags set the order is nl, gb, de: {0, 1, 1} gives "e" and {1, 1, 1} gives "n".
    // No flag at all gives "g".
    for (const Geval& g : {Geval{0, 0, 0, "g"}, Geval{0, 0, 1, "d"}, Geval{0, 1, 1, "e"}, Geval{1, 0, 1, "n"},
                           Geval{1, 1, 1, "n"}}) {
        TVerzendInstellingen rec;
        rec.MetAanslag = g.nl;
        rec.MetAanslagGB = g.gb;
        rec.MetAanslagDE = g.de;
        EXPECT_EQ(AanslagTaalLetter(rec), QLatin1String(g.letter));
        ZetAanslagTaal(rec, QLatin1String(g.letter));
        // Setting a letter also clears the other flags: {1, 1, 1} adds up to 3 before the call
        // with "n" and to 1 after it.
        EXPECT_EQ(rec.MetAanslag + rec.MetAanslagGB + rec.MetAanslagDE, g.letter[0] == 'g' ? 0 : 1);
        EXPECT_EQ(AanslagTaalLetter(rec), QLatin1String(g.letter));
    }
    TVerzendInstellingen rec;
    rec.WachtOpAkkoord = QStringLiteral("a");
    EXPECT_TRUE(VerzendInstellingenFout(rec).isEmpty());
    rec.MetVerzendVerslag = 0;
    EXPECT_EQ(VerzendInstellingenFout(rec), "Bij akkoordverklaring dient een verzendverslag gemaakt te worden");
    // The report is still off. The refusal disappears because "v" does not demand one.
    rec.WachtOpAkkoord = QStringLiteral("v");
    EXPECT_TRUE(VerzendInstellingenFout(rec).isEmpty());
}

}  // namespace
