// The averaging screen's rules: the period items, the layout from the
// markers and a death in the year, and the attention for a levied tax.
#include "screens/middelinglogica.h"

#include <gtest/gtest.h>

namespace {

TEST(MiddelingLogica, PeriodenEnEersteJaar)
{
    const QStringList items = MiddelingPeriodeItems();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.first(), QStringLiteral("a. 2016-2018"));
    EXPECT_EQ(items.last(), QStringLiteral("e. 2020-2022"));
    // The letter is an offset from 2016, so e gives 2016 + 4 = 2020.
    EXPECT_EQ(MiddelingEersteJaar(QStringLiteral("a")), 2016);
    EXPECT_EQ(MiddelingEersteJaar(QStringLiteral("e")), 2020);
    EXPECT_EQ(MiddelingEersteJaar(QString()), 2019);  // a new return: period d
    // An unknown letter falls back to 2019 just as an empty answer does; it is not an error.
    EXPECT_EQ(MiddelingEersteJaar(QStringLiteral("x")), 2019);
}

TEST(MiddelingLogica, IndelingUitMarkeringenEnOverlijden)
{
    const struct {
        int jaar1;
        // Markers 1, 2, 3 cover the whole period: the check box stays and all years close. With 2,
        // 3, 0 or 0, 1, 0 only the years with a nonzero marker close, and a label naming them
        // replaces the check box.
        std::array<int32_t, 3> markers;
        // The death lies in 2021. The period 2020-2022 runs past it, so everything closes;
        // 2019-2021 ends in that year and stays open with a warning.
        bool overleden;
        bool checkBox, checkBoxAan;
        const char* label;
        const char* overlijden;
        std::array<bool, 3> jaarAan;
    } gevallen[] = {
        {2019, {0, 0, 0}, false, true, true, "", "", {true, true, true}},
        {2019, {1, 2, 3}, false, true, true, "", "", {false, false, false}},
        {2019, {2, 3, 0}, false, false, true, "Over 2019 en 2020 heeft al middeling plaatsgevonden", "", {false, false, true}},
        {2019, {0, 1, 0}, false, false, true, "Over 2020 heeft al middeling plaatsgevonden", "", {true, false, true}},
        {2020, {0, 0, 0}, true, true, false, "", "Overleden in 2021; middeling niet mogelijk", {false, false, false}},
        {2019, {0, 0, 0}, true, true, true, "", "Overleden in 2021; middeling alleen onder voorwaarden (zie help)",
         {true, true, true}},
    };
    for (const auto& g : gevallen) {
        const TMiddelingIndeling d = BepaalMiddelingIndeling(g.jaar1, g.markers, g.overleden);
        EXPECT_EQ(d.CheckBoxZichtbaar, g.checkBox) << g.jaar1 << g.markers[0];
        EXPECT_EQ(d.CheckBoxAan, g.checkBoxAan);
        // The label and the check box exclude each other, so the table needs no column of its own
        // for the label.
        EXPECT_EQ(d.LabelZichtbaar, !g.checkBox);
        EXPECT_EQ(d.LabelTekst, QString::fromUtf8(g.label));
        EXPECT_EQ(d.OverledenTekst, QString::fromUtf8(g.overlijden));
        EXPECT_EQ(d.JaarAan, g.jaarAan);
    }
    // The caption runs from the first year to two years later: 2018 gives 2018-2020.
    EXPECT_EQ(BepaalMiddelingIndeling(2018, {}, false).CheckBoxCaption,
              QStringLiteral("Over 2018-2020 heeft middeling plaatsgevonden"));
}

TEST(MiddelingLogica, AttentieBijMeerDanTienVerschil)
{
    // A difference of exactly 10 is still accepted, in either direction; 11 is the first that asks
    // for attention.
    EXPECT_FALSE(MiddelingAttentie(1000, 1010));
    EXPECT_FALSE(MiddelingAttentie(1010, 1000));
    EXPECT_TRUE(MiddelingAttentie(1000, 1011));
    // This difference, 4294967295, does not fit in a 32-bit int, so the subtraction must be done
    // in a wider type. The lowest int is written as a sum because 2147483648 is itself too large
    // for an int literal.
    EXPECT_TRUE(MiddelingAttentie(-2147483647 - 1, 2147483647));
}

}  // namespace
