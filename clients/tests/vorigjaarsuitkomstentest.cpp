// Taking last year's results into this year's inputs.
#include "calc/rekenvariabelen.h"
#include "clients/vorigjaarsuitkomsten.h"
#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Each test gets a new fixture, but repeated Neem calls inside one test go on with the same inputs
// and blocks. Person 1 is used throughout, whose half of a side block starts at index 60.
class VorigJaarTest : public ::testing::Test {
protected:
    void SetUp() override { m_vj->Wis(); }
    // Last year's item n of the partner in section 1.
    void V(int n, int32_t w) { (*m_vj)(1, 1, n) = w; }
    // VorigJaarSectie takes 10 off the stored 11, which gives section 1, the section that V writes
    // to.
    void Neem()
    {
        (*m_vj)(0, 1, 3) = 11;  // the partner's results are in section 1
        NeemVorigjaarsUitkomstenOver(m_in, *m_vj, m_blokken, 1, m_12117, m_12053, m_12017);
    }
    std::unique_ptr<TRekenvariabelen> m_vj = std::make_unique<TRekenvariabelen>();
    TInvoervariabelen m_in{};
    TVorigJaarBlokken m_blokken;
    // 12017 starts filled so that a test can see the take-over empty it.
    QString m_12117, m_12053, m_12017 = QStringLiteral("j");
};

TEST_F(VorigJaarTest, InvoerUitVorigJaar)
{
    m_in(1, 6455) = 1;
    m_in(1, 6397) = 2;
    // This value has two uses: it moves to 6397, and it is also the last amount that the loss is
    // set off against.
    m_in(1, 6400) = 10;
    m_in(1, 6085) = 1000;
    m_in(1, 6087) = 50;
    m_in(1, 6273) = 7;
    m_12053 = QStringLiteral("j");
    V(605, 605);
    V(198, 100);
    V(615, 15);
    V(41, 300);
    V(55, 20);
    V(23, 23);
    V(430, -100);
    V(439, 0);
    m_in(1, 6743) = 44;
    m_blokken.b1036[60 + 11] = 30;
    m_blokken.b1036[60 + 17] = 50;
    m_blokken.b1035[60 + 11] = 111;
    m_blokken.b1051[60 + 17] = 171;
    m_blokken.b1049[60 + 53] = 531;
    Neem();

    struct Item {
        int n;
        int32_t verwacht;
    };
    // 6455, 6397 and 6400 show the shift of the years: 1 goes to 6462, 2 to 6455 and 10 to 6397.
    // 6740 is 100 + 15. 6712 is the step r = 1, which reads element 6 + 11 = 17.
    const Item items[] = {
        {6462, 1},   {6455, 2},    {6397, 10}, {6401, 605}, {6740, 115},
        {6410, 0},   {6379, 300 + 1000 - 20 - 50 - 7},     // 12053 "j" also takes off 6273
        {6400, -10},                                       // 100 - 30 - 50 - 10 left of the loss
        {6402, -44}, {6712, 171},
    };
    for (const Item& i : items)
        EXPECT_EQ(m_in(1, i.n), i.verwacht) << i.n;
    // The loss of 100 uses up 30, then 50, then 10, so nothing is left of the two amounts stored
    // here.
    EXPECT_EQ(m_blokken.b1052[60 + 1], 0);
    EXPECT_EQ(m_blokken.b1052[60 + 7], 0);
    EXPECT_EQ(m_blokken.b1035[60 + 1], 111);
    EXPECT_EQ(m_blokken.b1035[60 + 49], 23);
    // This is the last step of the shift, r = 7: element 53 goes to element 43.
    EXPECT_EQ(m_blokken.b1049[60 + 43], 531);
    EXPECT_EQ(m_blokken.b1035[1], 0);  // the declarant's part is untouched
    EXPECT_TRUE(m_12017.isEmpty());
}

TEST_F(VorigJaarTest, Antwoord12117)
{
    struct Geval {
        const char* voor;
        int32_t v600;
        const char* na;
    };
    // "w" becomes "j" whatever item 600 holds, "j" stays only with a positive item 600, and
    // another answer is emptied.
    for (const Geval& g : {Geval{"w", 0, "j"}, Geval{"j", 5, "j"}, Geval{"j", 0, ""}, Geval{"n", 5, ""}}) {
        m_12117 = QString::fromLatin1(g.voor);
        V(600, g.v600);
        Neem();
        EXPECT_EQ(m_12117, QString::fromLatin1(g.na)) << g.voor << " " << g.v600;
    }
}

TEST_F(VorigJaarTest, OverloopEnFouteSectieBreekAf)
{
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    // The sum for 6740 goes one past the largest int32. Each later case first sets the large value
    // before it back to 0, so that the exception comes from the new case.
    V(198, max);
    V(615, 1);
    EXPECT_THROW(Neem(), ETavFout);
    V(198, 0);
    V(41, max);
    m_in(1, 6085) = 1;
    EXPECT_THROW(Neem(), ETavFout);
    V(41, 0);
    V(430, std::numeric_limits<int32_t>::min());  // its loss cannot be made positive
    EXPECT_THROW(Neem(), ETavFout);
    (*m_vj)(0, 0, 3) = 13;
    EXPECT_THROW(NeemVorigjaarsUitkomstenOver(m_in, *m_vj, m_blokken, 0, m_12117, m_12053, m_12017), ETavFout);
}

TEST(VorigJaarTabellen, JarentabelEnAanmerkelijkBelang)
{
    TJarentabel tabel{};
    TInvoervariabelen in{};
    // A person has 8 years of 21 values, 168 in all, so 2014 value 10 of person 0 is at index 31.
    auto w = [&](int persoon, int jaar, int v) -> int32_t& {
        return tabel[static_cast<std::size_t>(persoon * 168 + (jaar - 2013) * 21 + v)];
    };
    w(0, 2014, 10) = 4;
    w(0, 2014, 12) = 6;
    w(0, 2020, 5) = 9;
    in(0, 6379) = 1;
    in(0, 6385) = 2;
    in(0, 6085) = 3;
    in(0, 6310) = 5;
    in(0, 6417) = 4;
    SchuifJarentabel(tabel, in, 0);
    // Value 10 of 2014 is added to value 12 during the move: 4 + 6.
    EXPECT_EQ(w(0, 2013, 12), 10);
    EXPECT_EQ(w(0, 2013, 10), 0);
    EXPECT_EQ(w(0, 2019, 5), 9);
    EXPECT_EQ(w(0, 2020, 0), 1);
    EXPECT_EQ(w(0, 2020, 1), 2);
    // 3 - 5 would be -2.
    EXPECT_EQ(w(0, 2020, 2), 0);  // never below 0
    EXPECT_EQ(w(0, 2020, 3), 4);
    EXPECT_EQ(w(0, 2020, 5), 0);
    EXPECT_EQ(in(0, 6385), 0);

    ib::TRecordBytes rij(459);
    rij.ZetInt32(441, 1);
    rij.ZetInt32(445, 2);
    rij.ZetInt32(449, 3);
    rij.ZetInt32(453, 4);
    QByteArray bytes = rij.Bytes();
    SchuifAanmerkelijkBelangRij(bytes);
    ASSERT_TRUE(rij.ZetBytes(bytes));
    EXPECT_EQ(rij.Int32(441), 2);
    EXPECT_EQ(rij.Int32(445), 0);
    EXPECT_EQ(rij.Int32(449), 4);
    EXPECT_EQ(rij.Int32(453), 0);
}

}  // namespace
