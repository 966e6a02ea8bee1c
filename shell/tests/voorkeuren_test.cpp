/*
 * Checks how preferences and window placement are read from ini files, kept within the screen and
 * written back, and how versions and dialog choices are translated. A TVoorkeuren starts from
 * StandaardVoorkeuren, takes the sections that LeesVoorkeuren reads in turn, the later one
 * winning, and is then corrected by BegrensVoorkeuren. Screen measures are passed in as a
 * TSchermMaten, so the expected numbers do not depend on the real display. The path display mode
 * is shared program state, so the test that changes it puts it back.
 */
#include "foundation/paden.h"
#include "foundation/tavinifile.h"
#include "shell/voorkeuren.h"

#include <gtest/gtest.h>

#include <array>

#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace {

// Gives each test its own temporary folder for ini files and a fixed screen of 1280 x 1024 at 96
// dpi.
class VoorkeurenTest : public ::testing::Test {
protected:
    // Returns a path in the temporary folder. Without content no file is made, so a TTavIniFile on
    // that path starts empty. The content is written as bytes, so the \r\n line ends stay as
    // given.
    QString Bestand(const char* naam, const QByteArray& inhoud = {})
    {
        const QString pad = map.filePath(QString::fromLatin1(naam));
        if (!inhoud.isEmpty()) {
            QFile f(pad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        return pad;
    }
    QTemporaryDir map;
    const TSchermMaten scherm{1280, 1024, 96};
};

}  // namespace

// Central values override the local ones key by key; a key the central
// section lacks keeps the local value.
TEST_F(VoorkeurenTest, CentraalOverschrijftAlleenWatHetHeeft)
{
    TTavIniFile lokaal(Bestand("lokaal.ini", "[Bswkvk9661]\r\nKleur=n\r\nFormGrootte=11\r\nHints=0\r\n"
                                             "Font=Tahoma\r\nRSS Productservice mode=3\r\n"));
    TTavIniFile centraal(Bestand("centraal.ini", "[Voorkeuren]\r\nKleur=z\r\n"));
    TVoorkeuren v = StandaardVoorkeuren(scherm);
    // The order matters: the section read last wins. Kleur goes from n to z, while FormGrootte 11
    // stays because the central section does not have it.
    LeesVoorkeuren(lokaal, QStringLiteral("Bswkvk9661"), v);
    LeesVoorkeuren(centraal, QStringLiteral("Voorkeuren"), v);
    // Also turns the colour letter into upper case, which is why z is expected as Z.
    BegrensVoorkeuren(v, scherm);
    EXPECT_EQ(v.Kleur, QStringLiteral("Z"));
    EXPECT_EQ(v.FormGrootte, 11);
    EXPECT_FALSE(v.Hints);
    EXPECT_EQ(v.Font, QStringLiteral("Tahoma"));
    EXPECT_EQ(v.RssModus, 3);
    EXPECT_TRUE(v.MetPDF);  // absent everywhere: the default

    // Written back in the fixed order, without the placement keys.
    TTavIniFile uit(Bestand("uit.ini"));
    SchrijfVoorkeuren(uit, QStringLiteral("P"), v);
    QStringList sleutels;
    uit.ReadSection(QStringLiteral("P"), sleutels);
    // Compared as a list, so a changed key order fails as well as a missing or extra key.
    EXPECT_EQ(sleutels, (QStringList{"FormGrootte", "Kleur", "Font", "Hintpauze", "Afdrukwijze",
                                     "RSS Productservice mode", "DisplayPathMode", "Automatische_opslag", "Hints",
                                     "GebruikWord", "MetPDF", "GebruikEenvoudigValutaSymbool", "Overstrikemode"}));
    TVoorkeuren terug = StandaardVoorkeuren(scherm);
    LeesVoorkeuren(uit, QStringLiteral("P"), terug);
    EXPECT_EQ(terug.Kleur, v.Kleur);
    EXPECT_EQ(terug.Hints, v.Hints);
}

TEST_F(VoorkeurenTest, StandaardEnGrenzenVanHetScherm)
{
    // 1100 x 720 at 96 dpi, centred; scaled at 120 dpi; never above the screen.
    TVoorkeuren v = StandaardVoorkeuren(scherm);
    EXPECT_EQ(v.Breedte, 1100);
    EXPECT_EQ(v.Hoogte, 720);
    // Half of what is left over: 90 across and 152 down.
    EXPECT_EQ(v.PosX, (1280 - 1100) / 2);
    EXPECT_EQ(v.PosY, (1024 - 720) / 2);
    // At 120 dpi the sizes grow by 120 / 96 = 1.25. Both then exceed the screen, so nothing is
    // left to centre and the position becomes 0.
    v = StandaardVoorkeuren({1024, 768, 120});
    EXPECT_EQ(v.Breedte, 1024);  // 1375 scaled, cut to the screen
    EXPECT_EQ(v.Hoogte, 768);    // 900 scaled
    EXPECT_EQ(v.PosX, 0);

    // Font size 20 on 1280 x 1024 becomes 13 (1280 / 95); the window grows to
    // what that size needs; a position that pushes it off screen moves back.
    v = StandaardVoorkeuren(scherm);
    v.FormGrootte = 20;
    v.Breedte = 5000;
    v.PosX = 900;
    v.PosY = -40;
    v.Kleur = QStringLiteral("g");
    BegrensVoorkeuren(v, scherm);
    EXPECT_EQ(v.FormGrootte, 13);
    EXPECT_EQ(v.Breedte, 1280);
    // A font size needs 71 pixels of height per point, so 13 asks for 923 and the default 720
    // grows to that.
    EXPECT_EQ(v.Hoogte, 13 * 71);
    // The width was cut from 5000 to the full 1280 first, which leaves 0 as the only position that
    // fits.
    EXPECT_EQ(v.PosX, 0);
    EXPECT_EQ(v.PosY, 0);
    EXPECT_EQ(v.Kleur, QStringLiteral("G"));
    v = StandaardVoorkeuren(scherm);
    v.PosX = 900;
    BegrensVoorkeuren(v, scherm);
    // At 900 the window would end at 2000, so it moves left to 180, where its right edge meets the
    // screen's.
    EXPECT_EQ(v.PosX, 1280 - 1100);

    // Sizes up to 9 need no extra width and do not give a negative one; three points more give 48.
    EXPECT_EQ(ExtraBreedte(9), 0);
    EXPECT_EQ(ExtraBreedte(8), 0);
    EXPECT_EQ(ExtraBreedte(12), 48);
    // "DisplayPathMode" as the path display takes it.
    const int padWeergave = PadWeergave();
    // A preference is one lower than its display mode; the unknown value 5 falls back to mode 0.
    for (const auto& [voorkeur, modus] : std::initializer_list<std::pair<int, int>>{{0, 1}, {1, 2}, {5, 0}}) {
        ZetPadWeergaveVoorkeur(voorkeur);
        EXPECT_EQ(PadWeergave(), modus) << voorkeur;
    }
    // Puts back the mode saved above, since it outlives this test.
    ZetPadWeergave(padWeergave);
}

TEST_F(VoorkeurenTest, VensterPlaatsingBlijftOpHetScherm)
{
    // Supplies the value for each key that a section lacks.
    const TVensterPlaatsing huidig{false, 10, 20, 400, 300};
    TTavIniFile ini(Bestand("v.ini", "[A]\r\nBreedte=5\r\nHoogte=2000\r\nPosX=1500\r\nPosY=-3\r\n"
                                     "[B]\r\nWindowsState=Maximaal\r\nPosX=7\r\n"));
    // Width 5 is raised to 30 and height 2000 cut to 1024. The position follows from the corrected
    // width: 1500 becomes 1280 - 30 = 1250, and -3 becomes 0.
    EXPECT_EQ(LeesVensterPlaatsing(ini, QStringLiteral("A"), huidig, scherm),
              (TVensterPlaatsing{false, 1280 - 30, 0, 30, 1024}));
    // A maximised window takes the whole screen as its size but keeps the stored PosX 7; PosY is
    // absent and stays 20.
    EXPECT_EQ(LeesVensterPlaatsing(ini, QStringLiteral("B"), huidig, scherm),
              (TVensterPlaatsing{true, 7, 20, 1280, 1024}));
    EXPECT_EQ(LeesVensterPlaatsing(ini, QStringLiteral("Leeg"), huidig, scherm), huidig);

    // A maximised window writes only its state; a normal one its bounds.
    SchrijfVensterPlaatsing(ini, QStringLiteral("C"), {true, 1, 2, 3, 4});
    QStringList sleutels;
    ini.ReadSection(QStringLiteral("C"), sleutels);
    EXPECT_EQ(sleutels, QStringList{QStringLiteral("WindowsState")});
    SchrijfVensterPlaatsing(ini, QStringLiteral("D"), {false, 11, 12, 300, 200});
    EXPECT_EQ(LeesVensterPlaatsing(ini, QStringLiteral("D"), huidig, scherm), (TVensterPlaatsing{false, 11, 12, 300, 200}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("D"), QStringLiteral("WindowsState"), {}), QStringLiteral("Normaal"));
}

TEST(Versiecontrole, AlleenEenLagereVersieWaarschuwt)
{
    struct Geval {
        const char* huidig;
        const char* opgeslagen;
        bool lager;
    };
    // Parts are compared as numbers, so 3 is lower than 10. A missing part counts as 0, making
    // 2022.1 equal to 2022.1.0, and an empty stored version never warns.
    for (const Geval& g : {Geval{"2022.1.0", "2022.1.0", false}, Geval{"2022.1", "2022.2", true},
                           Geval{"2022.1.3", "2022.1.10", true}, Geval{"2022.2", "2022.1.9", false},
                           Geval{"2022.1", "2022.1.0", false}, Geval{"2022.1", "", false}})
        EXPECT_EQ(VersieIsLager(QString::fromLatin1(g.huidig), QString::fromLatin1(g.opgeslagen)), g.lager)
            << g.huidig << " " << g.opgeslagen;
    const QString w = VersieWaarschuwing();
    // The double spaces and line breaks are part of the expected text.
    EXPECT_TRUE(w.contains(QStringLiteral("het programmabestand  niet twee keer op deze \r\n")));
    EXPECT_TRUE(w.endsWith(QStringLiteral("programmabestand.  ")));
    EXPECT_TRUE(w.startsWith(QStringLiteral("Het versienummer is lager dan dat van de laatst gebruikte of \r\ngeïnstalleerde")));
}

TEST(VoorkeurKeuze, GroepenEnVenster)
{
    using namespace voorkeurkeuze;
    // The news feed: the second item is mode 2, the third mode 1.
    EXPECT_EQ(RssModus(0), 0);
    EXPECT_EQ(RssModus(1), 2);
    EXPECT_EQ(RssModus(2), 1);
    // Goes from mode to item and back. The unknown mode 5 lands on the item for mode 1.
    for (int modus : {0, 1, 2, 5}) EXPECT_EQ(RssModus(RssItem(modus)), modus == 5 ? 1 : modus) << modus;
    EXPECT_EQ(KleurItem(QLatin1Char('z')), 3);
    // A letter that is no colour gives -1, no selection, and -1 gives an empty letter back.
    EXPECT_EQ(KleurItem(QLatin1Char('R')), -1);
    EXPECT_EQ(KleurLetter(-1), QString());
    EXPECT_EQ(KleurLetter(4), QStringLiteral("S"));
    EXPECT_EQ(PadItem(1), 0);
    EXPECT_EQ(PadItem(2), 1);
    EXPECT_EQ(PadItem(0), -1);

    const TSchermMaten scherm{1600, 1000, 96};
    // 855 x 639 is exactly what size 9 needs: 9 * 95 by 9 * 71.
    const TVensterPlaatsing huidig{false, 900, 500, 855, 639};
    TVoorkeuren v;
    v.FormGrootte = 9;
    ZetVoorkeurVenster(v, 9, huidig, scherm);  // unchanged size: the window stays
    EXPECT_EQ((std::array{v.PosX, v.PosY, v.Breedte, v.Hoogte}), (std::array{900, 500, 855, 639}));
    EXPECT_EQ(v.WindowsState, QStringLiteral("Normaal"));
    v.FormGrootte = 12;  // 1140 x 852: moved left and up just enough, never past 0
    // The right and lower edges meet the screen's: 1600 - 1140 = 460 and 1000 - 852 = 148.
    ZetVoorkeurVenster(v, 9, huidig, scherm);
    EXPECT_EQ((std::array{v.PosX, v.PosY, v.Breedte, v.Hoogte}), (std::array{460, 148, 1140, 852}));
    v.FormGrootte = 20;
    // Size 20 asks for 1900 x 1420, more than the screen, so the position stops at 0. The state
    // comes from the maximised current window.
    ZetVoorkeurVenster(v, 9, {true, 10, 10, 855, 639}, scherm);
    EXPECT_EQ((std::array{v.PosX, v.PosY}), (std::array{0, 0}));
    EXPECT_EQ(v.WindowsState, QStringLiteral("Maximaal"));
}
