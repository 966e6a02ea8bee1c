// The country chooser: the three lists, which entry a code selects, the
// error before a list is set, and choosing by the first letter.

#include "foundation/tavfout.h"
#include "shell/landdialog.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Landenlijst, DrieSoorten)
{
    const auto volledig = Landenlijst(1);
    // The size is asserted before front() is called, because an empty list would make that call
    // undefined.
    ASSERT_EQ(volledig.size(), 250u);
    EXPECT_EQ(volledig.front().Naam, QStringLiteral("(geen)"));
    EXPECT_TRUE(volledig.front().Code.isEmpty());

    const auto nvt = Landenlijst(2);
    ASSERT_EQ(nvt.size(), 1u);
    EXPECT_EQ(nvt[0].Naam, QStringLiteral("Nvt"));
    EXPECT_EQ(nvt[0].Code, QStringLiteral("xxx"));

    const auto kort = Landenlijst(4);
    // Index 0 and index 95 are both "(geen)", which leaves 94 countries at 1 to 94. A country
    // added or dropped shifts these numbers.
    ASSERT_EQ(kort.size(), 96u);
    EXPECT_EQ(kort.front().Naam, QStringLiteral("(geen)"));
    EXPECT_EQ(kort.back().Naam, QStringLiteral("(geen)"));
    EXPECT_TRUE(kort.back().Code.isEmpty());
    EXPECT_EQ(kort[1].Code, QStringLiteral("ALB"));
    EXPECT_EQ(kort[94].Code, QStringLiteral("CHE"));
    EXPECT_TRUE(Landenlijst(3).empty());
}

TEST(Landenlijst, CodeKiestRegel)
{
    const auto kort = Landenlijst(4);
    // The code is given in lower case while the list holds capitals, so the lookup has to ignore
    // case.
    EXPECT_EQ(kort[static_cast<size_t>(LandIndex(kort, 4, QStringLiteral("deu")))].Naam, QStringLiteral("Duitsland"));
    EXPECT_EQ(LandIndex(kort, 4, QStringLiteral("QQQ")), 95);  // the closing "(geen)"
    EXPECT_EQ(LandIndex(kort, 4, QString()), 0);
    const auto volledig = Landenlijst(1);
    // An unknown code falls back to the first entry here, whereas the short list uses its last
    // one, 95.
    EXPECT_EQ(LandIndex(volledig, 1, QStringLiteral("QQQ")), 0);
}

TEST(Landenlijst, Hoogte)
{
    // Starts as true so that the false below must have been written by the call.
    bool schuiven = true;
    // 24 * 24 + 136 = 712 fits within the 1000 available, so no scrolling is needed.
    EXPECT_EQ(LandDialoogHoogte(96, 4, 1000, &schuiven), 24 * 24 + 136);
    EXPECT_FALSE(schuiven);
    EXPECT_EQ(LandDialoogHoogte(250, 1, 1000, &schuiven), 930);
    EXPECT_TRUE(schuiven);
}

TEST(LandDialoog, KiezenEnFouten)
{
    TdlgLand dialoog;
    try {
        (void)dialoog.GetLandCode();
        // Reached only if no exception came.
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Landenlijst niet geset"));
    }
    dialoog.SetLandenlijst(4);
    dialoog.SetLandCode(QStringLiteral("ZZZ"));
    EXPECT_EQ(dialoog.GetLandCode(), QString());
    // Both "(geen)" entries have an empty code, so only the checked button shows that the unknown
    // code chose the last one.
    EXPECT_TRUE(dialoog.Knoppen().back()->isChecked());

    dialoog.SetLandCode(QStringLiteral("FRA"));
    EXPECT_EQ(dialoog.GetLandCode(), QStringLiteral("FRA"));
    // A letter picks the first country that starts with it.
    QTest::keyClick(&dialoog, Qt::Key_J);
    EXPECT_EQ(dialoog.GetLandCode(), QStringLiteral("JPN"));
    QTest::keyClick(&dialoog, Qt::Key_B);
    EXPECT_EQ(dialoog.GetLandCode(), QStringLiteral("BHR"));
    QTest::keyClick(&dialoog, Qt::Key_U);
    EXPECT_EQ(dialoog.GetLandCode(), QStringLiteral("UGA"));
}

// The short list names the countries as the user looks them up: the first
// letter typed lands on them.
TEST(Landenlijst, KorteLijstNamen)
{
    const auto kort = Landenlijst(4);
    const std::pair<const char*, const char16_t*> namen[] = {
        {"BLR", u"Belarus (Wit-Rusland)"}, {"BES", u"Bonaire,Saba,St Eustat"}, {"BIH", u"Bosnië-Herzegovina"},
        {"PHL", u"Filippijnen"},           {"UKR", u"Oekraïne"},               {"SAU", u"Saudi-Arabië"},
        {"UGA", u"Uganda"},                {"ARE", u"Ver.Arabische Emiraten"},
    };
    for (const auto& [code, naam] : namen) {
        const int i = LandIndex(kort, 4, QLatin1String(code));
        // Stops a negative index before the cast below turns it into a huge one.
        ASSERT_GE(i, 0) << code;
        // A code missing from the list gives index 95, so it shows up here as "(geen)" instead of
        // the expected name.
        EXPECT_EQ(kort[static_cast<size_t>(i)].Naam.trimmed(), QString::fromUtf16(naam)) << code;
    }
}

}  // namespace
