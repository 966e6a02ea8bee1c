// The main window's rules without a window: the action tables, the colour
// map, the recently-opened menu, the communication module's version check,
// the alert timer, printing scales, the main form's texts and the tree's
// width in the maximised window.

#include "shell/hoofdacties.h"
#include "shell/hoofdvensterlogica.h"
#include "shell/kleurmap.h"

#include <gtest/gtest.h>

#include <QSet>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

int Aantal(TActieLijst lijst)
{
    int n = 0;
    for (const TActieDef& d : ActieDefs()) n += d.lijst == lijst ? 1 : 0;
    return n;
}

// The three action lists: their sizes, names that occur once, the quirks
// of the captions kept as they are, and every menu and toolbar item
// pointing at an action that exists.
TEST(HoofdActies, TabellenEnSteekproef)
{
    EXPECT_EQ(Aantal(TActieLijst::Orv), 47);
    EXPECT_EQ(Aantal(TActieLijst::Manager), 5);
    QSet<QString> namen;
    for (const TActieDef& d : ActieDefs()) {
        EXPECT_FALSE(namen.contains(QString::fromLatin1(d.naam).toLower())) << d.naam;
        namen.insert(QString::fromLatin1(d.naam).toLower());
    }
    const struct {
        const char* naam;
        const char* caption;
        const char* sneltoets;
    } steekproef[] = {
        {"axVIA", "Vooriaf ngevulde aangifte ophalen met DigiD", ""},
        {"axRechtsherstelBox3", "axRechtsherstelBox3", ""},
        {"axBelastingplan2019", "axRechtsherstelBox3", ""},
        {"axVerzendbestandMaken", "Verzendbestanden aanmaken ", "Ctrl+Alt+A"},
        {"axAanslagenImporteren", "Aanslagen importeren uit Eka's/SBA's", "Shift+F4"},
        {"axMiddeling", "Middeling", "Ctrl+F10"},
        {"axWaarschuwingen", "Waarschuwingen", "F7"},
        {"axKopieren", "Kopiëren", "Ctrl+C"},
        {"axAnnuiteitenCalculator", "Annuïteitencalculator", ""},
        {"axSpaarCalculator", "Spaarcalculator", "Shift+Ctrl+F5"},
    };
    for (const auto& s : steekproef) {
        const TActieDef* d = ZoekActieDef(QLatin1String(s.naam));
        ASSERT_NE(d, nullptr) << s.naam;
        EXPECT_EQ(QString::fromUtf8(d->caption), QString::fromUtf8(s.caption)) << s.naam;
        EXPECT_STREQ(d->sneltoets, s.sneltoets) << s.naam;
    }
    EXPECT_STREQ(ZoekActieDef(QStringLiteral("axVerzendbestandMaken"))->hint,
                 "Verzendbestand maken, daarna verzenden of wachten met verzenden op akkoord klant");
    EXPECT_EQ(ZoekActieDef(QStringLiteral("AXNIEUW")), ZoekActieDef(QStringLiteral("axNieuw")));
    EXPECT_EQ(ZoekActieDef(QStringLiteral("axBestaatNiet")), nullptr);
    for (const auto lijst : {MenuItems(), WerkbalkItems()}) {
        for (const TMenuItemDef& item : lijst) {
            if (!IsScheiding(item)) {
                EXPECT_NE(ZoekActieDef(QLatin1String(item.actie)), nullptr) << item.actie;
            }
        }
    }
    EXPECT_TRUE(MenuZonderGlyphs(QStringLiteral("&Controle")));
    EXPECT_FALSE(MenuZonderGlyphs(QStringLiteral("&Bestand")));
}

// 'Z' gives the dark scheme and leaves the button frame as it was; every
// other letter, 'R' included, the standard scheme.
TEST(KleurMap, DonkerSchemaLaatKnopkaderStaan)
{
    TTavColorMap map;
    EXPECT_EQ(map.Color, systeemkleur::BtnFace);
    EXPECT_EQ(map.BtnFrameColor, 0xC66931u);
    map.BtnFrameColor = 0x123456;
    map.SetKleurschema(QLatin1Char('Z'));
    EXPECT_EQ(map.Color, 0x000000u);
    EXPECT_EQ(map.FontColor, 0xFFFFFFu);
    EXPECT_EQ(map.HotFontColor, 0xFFFFFFu);
    EXPECT_EQ(map.SelectedColor, systeemkleur::DkShadow3D);
    EXPECT_EQ(map.BtnFrameColor, 0x123456u);
    map.SetKleurschema(QLatin1Char('R'));
    EXPECT_EQ(map.Color, systeemkleur::BtnFace);
    EXPECT_EQ(map.MenuColor, systeemkleur::Window);
    EXPECT_EQ(map.BtnFrameColor, 0xC66931u);
    EXPECT_EQ(map.SelectedColor, 0xEFD3C6u);
    EXPECT_EQ(map.HotColor, kKleurStandaard);
    // The highlight of the button face is a lighter grey.
    EXPECT_EQ(map.HighlightColor, HighlightKleur(systeemkleur::BtnFace, 15));
    EXPECT_GT(Rood(map.HighlightColor), Rood(systeemkleur::BtnFace));
    EXPECT_EQ(Rood(map.HighlightColor), Blauw(map.HighlightColor));
    EXPECT_EQ(HighlightKleur(0xFFFFFF, 15), 0xFFFFFFu);
}

// Entry 0 (the open return) is never shown: one entry shows no item; with
// eleven entries items 1..9 show entries 1..9, cut before "/d".
TEST(HeropenMenu, CaptionsVanDeRecenteAangiften)
{
    EXPECT_EQ(HeropenCaptions({QStringLiteral("open/d1")}), QStringList(9, QString()));
    QStringList lijst;
    for (int i = 0; i < 11; ++i) lijst << QStringLiteral("aangifte %1/d%2").arg(i).arg(100 + i);
    const QStringList captions = HeropenCaptions(lijst);
    ASSERT_EQ(captions.size(), 9);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(captions.at(k - 1), QStringLiteral("&%1. aangifte %1").arg(k));
    EXPECT_EQ(HeropenCaption(3, QStringLiteral("/home/a/Jansen.A22a")), QStringLiteral("&3. /home/a/Jansen.A22a"));
    EXPECT_EQ(HeropenCaptions({QString(), QStringLiteral("b/d7"), QStringLiteral("c")}).mid(0, 3),
              (QStringList{QStringLiteral("&1. b"), QStringLiteral("&2. c"), QString()}));
}

TEST(RvxVersie, TekstEnVeroudering)
{
    const struct {
        long double versie;
        const char* tekst;
        bool verouderd;
    } gevallen[] = {
        {12.65L, "12.6.5", true}, {12.7L, "12.7", false}, {12.80L, "12.8", false},
        {12.85L, "12.8.5", false}, {12.69L, "12.6.9", true}, {9.5L, "9.5", true},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(RvxVersieTekst(g.versie), QLatin1String(g.tekst));
        EXPECT_EQ(RvxVerouderd(g.versie), g.verouderd) << g.tekst;
    }
    EXPECT_EQ(RvxVerouderdMelding(12.65L),
              QStringLiteral("U heeft een verouderde versie van de Zendvalk (12.6.5)\r\nDownload en/of installeer de meest "
                             "recente versie."));
}

// The alert timer's count and its conditions.
class EkaTellerTest : public ::testing::Test {
protected:
    TEkaAlertBron Bron()
    {
        TEkaAlertBron b;
        b.nieuweEKAs = [this] { return nieuwe; };
        b.termijnbewaking = [this] { return termijn; };
        b.toonBijStart = [] { return true; };
        b.bezig = [this] { return bezig; };
        b.gevonden = [this] { return gevonden; };
        b.fout = [this](QString& t) {
            t = fout;
            return !fout.isEmpty();
        };
        b.start = [this] { starts << tik; };
        b.modaalOpen = [this] { return modaal; };
        b.meldFout = [this](const QString& t) { meldingen << t; };
        b.toonLijst = [this] { ++lijsten; };
        return b;
    }
    void Tik(TEkaTeller& teller, int aantal, bool actief = true)
    {
        const TEkaAlertBron b = Bron();
        for (int i = 0; i < aantal; ++i) {
            ++tik;
            teller.Tik(b, actief);
        }
    }
    bool nieuwe = true, termijn = false, bezig = false, gevonden = false, modaal = false;
    QString fout;
    int tik = 0;
    QList<int> starts;
    QStringList meldingen;
    int lijsten = 0;
};

TEST_F(EkaTellerTest, EersteControleOpDeTweedeTikDanElke600)
{
    TEkaTeller teller;
    Tik(teller, 1202);
    EXPECT_EQ(starts, (QList<int>{2, 602, 1202}));
    // Before the window has finished its start-up nothing counts.
    TEkaTeller later;
    tik = 0;
    starts.clear();
    Tik(later, 5, false);
    Tik(later, 2);
    EXPECT_EQ(starts, (QList<int>{7}));
}

TEST_F(EkaTellerTest, ZonderInstellingenNietsOokGeenFoutmelding)
{
    nieuwe = false;
    termijn = false;
    fout = QStringLiteral("kapot");
    gevonden = true;
    TEkaTeller teller;
    Tik(teller, 700);
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(lijsten, 0);
    // With one setting on, a stored error is shown and that tick ends.
    termijn = true;
    Tik(teller, 1);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Fout bij uitvoeren EKA-alert:kapot")});
    EXPECT_TRUE(starts.isEmpty());
}

TEST_F(EkaTellerTest, LijstBijStartEenKeerEnNietTijdensControleOfDialoog)
{
    gevonden = true;
    bezig = true;
    TEkaTeller teller;
    Tik(teller, 3);
    EXPECT_EQ(lijsten, 0);
    bezig = false;
    modaal = true;
    Tik(teller, 3);
    EXPECT_EQ(lijsten, 0);
    modaal = false;
    Tik(teller, 5);
    EXPECT_EQ(lijsten, 1);
    EXPECT_FALSE(teller.LijstBijStartTonen);
}

TEST(Afdrukken, SchaalPositieEnTekst)
{
    // The image fits into 80 per cent of the page; the percentage shrinks it.
    EXPECT_DOUBLE_EQ(static_cast<double>(AfdrukSchaal(1000, 2000, 400, 100, 400)), 2.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AfdrukSchaal(1000, 2000, 400, 25, 400)), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AfdrukSchaal(1000, 500, 100, 100, 400)), 1.0);
    EXPECT_EQ(AfdrukPositie(12, 1000, 400), 12);
    EXPECT_EQ(AfdrukPositie(-1, 1000, 400), 300);
    EXPECT_EQ(AfdrukPositie(-1, 1000, 1400), -200);
    EXPECT_FALSE(BevatTekst(QStringLiteral(" \t\r\n ")));
    EXPECT_TRUE(BevatTekst(QStringLiteral("  !")));
    EXPECT_FALSE(BevatTekst(QString()));
}

// Only in release 1.0, only more than 30 days after 20-01-2022, never once
// "UpdateMelding" is 0.
TEST(HoofdFormTeksten, UpdateMeldingNaamregelEnProductnamen)
{
    const QDate laat(2022, 2, 20);
    EXPECT_TRUE(UpdateMeldingTonen(QStringLiteral("1.0"), laat, -1));
    EXPECT_FALSE(UpdateMeldingTonen(QStringLiteral("1.0"), laat, 0));
    EXPECT_FALSE(UpdateMeldingTonen(QStringLiteral("1.0"), QDate(2022, 2, 19), -1));
    EXPECT_TRUE(UpdateMeldingTonen(QStringLiteral("1.0"), QDate(2022, 2, 20), 1));
    EXPECT_FALSE(UpdateMeldingTonen(QStringLiteral("1.0.2"), laat, -1));
    EXPECT_FALSE(UpdateMeldingTonen(QStringLiteral("2021.1"), laat, -1));

    EXPECT_EQ(NaamRegel(QStringLiteral(" 1234 "), QStringLiteral("Jan Jansen  ")), QStringLiteral("1234 - Jan Jansen"));
    EXPECT_EQ(NaamRegel(QStringLiteral("  "), QStringLiteral("  Jan Jansen  ")), QStringLiteral("Jan Jansen"));

    EXPECT_EQ(OrvProductNamen(QStringLiteral("X"), QDate(2023, 2, 28)),
              QStringLiteral("X;inkomstenbelasting;IB2021; ORV; SBA; VIA; IB; ORV programma 2023"));
    EXPECT_EQ(OrvProductNamen(QStringLiteral("X"), QDate(2023, 3, 1)),
              QStringLiteral("X;inkomstenbelasting;IB2021; ORV; SBA; VIA; IB"));
    EXPECT_EQ(AlleenLezenToevoeging(true), QStringLiteral(" (uitgenomen)"));
    EXPECT_EQ(AlleenLezenToevoeging(false), QStringLiteral(" (alleen-lezen)"));
    const struct {
        int staat;
        const char* toevoeging;
    } staten[] = {{0, ""}, {1, ""}, {2, " (in gebruik bij Piet)"}, {3, " (alleen-lezen)"},
                  {4, " (uitgenomen door Piet)"}, {5, " (FOUT bij openen)"}};
    for (const auto& s : staten)
        EXPECT_EQ(OndernemingToevoeging(s.staat, QStringLiteral("Piet")), QString::fromUtf8(s.toevoeging)) << s.staat;
}

// The tree of a maximised window on a screen of 1280 (1263 beside the left
// border and the divider) widens to its entries, up to a third of the room,
// and never falls below the width the page's rows leave it.
TEST(BoomBreedte, MaximaalVensterNaarDeRegelsVanDeBoom)
{
    const struct {
        int ruimte, pagina, nodig, boom;
    } gevallen[] = {
        {1263, 740, 0, 170},    // no tree yet: the page's rule alone
        {1263, 740, 150, 170},  // short entries keep that width
        {1263, 740, 230, 230},  // entries that fit within a third
        {1263, 740, 900, 421},  // longer ones are cut at a third
        {1263, 592, 100, 277},  // beside a narrow page the tree already has more
        {783, 592, 900, 261},   // a screen of 800: a third of its room
        {300, 592, 0, 40},      // never below the tree's minimum
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(BoomBreedteMaximaal(g.ruimte, g.pagina, g.nodig, 40), g.boom)
            << g.ruimte << ' ' << g.pagina << ' ' << g.nodig;
}

}  // namespace
