/*
 * Tests the base class of the part writers without building an instance. TProefDeel installs a
 * recording fact data object, so each writer call can be compared as text with what was passed on
 * after rounding and date conversion. MaakHolder is the normal way to make a part: it also sets up
 * the fact data, which the bare constructor does not. The last two tests attach a builder, since
 * the original currency and the messages are kept there and not in the part.
 */
#include "xbrl/xbrlcustom.h"
#include "xbrl/xbuilder.h"

#include "xbrl/tests/opnamefeitdata.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A part writer that records what its fact data receives.
class TProefDeel : public TXBRL_Custom {
public:
    // With maakData false, DefineTaxData installs nothing, which is how a cube letter without fact
    // data is imitated.
    explicit TProefDeel(QChar cube, bool maakData = true) : TXBRL_Custom(cube), m_maakData(maakData) {}
    bool Bouw() override { return true; }
    // The cast relies on DefineTaxData having installed a TOpnameFeitData. Calling this on a part
    // without fact data would dereference null.
    TOpnameFeitData& Opname() { return static_cast<TOpnameFeitData&>(*FactData()); }
    QList<int> Fouten;

protected:
    void DefineTaxData() override
    {
        if (m_maakData) ZetFactData(std::make_unique<TOpnameFeitData>());
    }
    // Keeps the ids in call order, so a test can see which writer failed and when.
    void BijFout(int id) override { Fouten << id; }

private:
    bool m_maakData;
};

// Returns the message of an ETavFout, or a fixed text when nothing is thrown, so that a missing
// exception fails the comparison. Exceptions of an unrelated type are not caught and fail the test
// themselves.
QString Fout(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETavFout& e) {
        return e.Melding();
    }
    return QStringLiteral("geen fout");
}

TEST(XbrlCustom, MakenMetCubeLetter)
{
    auto deel = MaakHolder<TProefDeel>(QLatin1Char('A'));
    ASSERT_NE(deel->FactData(), nullptr);
    EXPECT_EQ(deel->FactData()->Holder, deel.get());
    EXPECT_EQ(deel->FactData()->Cube, QLatin1Char('A'));
    EXPECT_EQ(deel->Cube(), QLatin1Char('A'));
    EXPECT_EQ(deel->TaxoRoot().Naam, QStringLiteral("Root"));
    EXPECT_TRUE(deel->TaxoRoot().Kinderen.empty());
    // Here -1 comes from a part with fact data; the part without it further down answers 0.
    EXPECT_EQ(deel->CompanyNr(), -1);

    EXPECT_EQ(Fout([] { MaakHolder<TProefDeel>(QLatin1Char('Q'), false); }),
              QStringLiteral("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[Q]."));
    // A part writer made without its fact data cannot write.
    TProefDeel los(QLatin1Char('A'));
    // maakData is true here, yet there is no fact data: the constructor alone does not run
    // DefineTaxData.
    EXPECT_EQ(los.CompanyNr(), 0);
    EXPECT_THROW(los.WriteInt(true, 2001, 1), ETavFout);
}

TEST(XbrlCustom, SchrijversGevenDoor)
{
    // Amounts are rounded half to even before they are passed on: 1234.5 becomes 1234 and 1235.5
    // becomes 1236. WriteDec and WritePerc pass their value unrounded. The date is trimmed and
    // turned into 2021-12-31, while an empty date is still passed on as an empty text.
    auto deel = MaakHolder<TProefDeel>(QLatin1Char('A'));
    EXPECT_TRUE(deel->Push(2605));
    EXPECT_TRUE(deel->WriteInt(true, 2606, 1234.5L));
    EXPECT_TRUE(deel->WriteStr(QStringLiteral("kosten"), true, 2607));
    EXPECT_TRUE(deel->Pull(2605));
    EXPECT_TRUE(deel->WriteIntVJ(false, 2002, 1235.5L, true));
    EXPECT_TRUE(deel->WriteDec(true, 2001, 12.3456L));
    EXPECT_TRUE(deel->WritePerc(true, 2001, 12.5L, true));
    EXPECT_TRUE(deel->WriteDate(QStringLiteral(" 31122021 "), true, 2003));
    EXPECT_TRUE(deel->WriteDate(QString(), true, 2003));
    EXPECT_TRUE(deel->WriteJN(QStringLiteral("j"), true, 2010, true));
    EXPECT_EQ(deel->Opname().Oproepen,
              QStringList({QStringLiteral("Push 2605 []"), QStringLiteral("WriteInt 1 2606 1234 0"),
                           QStringLiteral("WriteStr [kosten] 1 2607 0"), QStringLiteral("Pull 2605"),
                           QStringLiteral("WriteIntVJ 0 2002 1236 1"), QStringLiteral("WriteDec 1 2001 12.3456 0"),
                           QStringLiteral("WritePerc 1 2001 12.5 1"), QStringLiteral("WriteDate [2021-12-31] 1 2003"),
                           QStringLiteral("WriteDate [] 1 2003"), QStringLiteral("WriteJN [j] 1 2010 1")}));
    EXPECT_TRUE(deel->Fouten.isEmpty());
}

TEST(XbrlCustom, MislukteSchrijverRoeptDeHaakAan)
{
    auto deel = MaakHolder<TProefDeel>(QLatin1Char('A'));
    // Makes the fact data answer false, so both calls below must return false and report their own
    // concept id to the hook.
    deel->Opname().Antwoord = false;
    EXPECT_FALSE(deel->WriteJN(QStringLiteral("J"), true, 2010));
    EXPECT_FALSE(deel->Pull(2605));
    EXPECT_EQ(deel->Fouten, QList<int>({2010, 2605}));
}

TEST(XbrlCustom, AfrondenNaarEven)
{
    // Halves go to the even neighbour on both sides of zero: -2.5 gives -2 and -3.5 gives -4. The
    // row with NoValueNum guards that the no-value marker comes through rounding unchanged, and
    // 1e15 that the result is not limited to 32 bits.
    const struct {
        long double in;
        int64_t uit;
    } gevallen[] = {{1234.5L, 1234}, {1235.5L, 1236}, {-2.5L, -2}, {-3.5L, -4}, {0.49L, 0}, {2.51L, 3},
                    {-0.5L, 0},      {2147483644.0L, NoValueNum}, {1e15L, 1000000000000000LL}};
    for (const auto& g : gevallen) EXPECT_EQ(RondAfNaarEven(g.in), g.uit) << double(g.in);
    // 1e30 does not fit in 64 bits and NaN has no integer value; both must throw instead of giving
    // an arbitrary number.
    EXPECT_THROW(RondAfNaarEven(1e30L), ERangeError);
    EXPECT_THROW(RondAfNaarEven(std::numeric_limits<long double>::quiet_NaN()), ERangeError);
}

TEST(XbrlCustom, DatumOmzetten)
{
    // Eight digits are read as ddmmyyyy and reordered, a date already in year-month-day form is
    // returned as it is, and blanks give an empty text. Seven digits throw.
    EXPECT_EQ(MakeXBRLDate(QStringLiteral("31122021")), QStringLiteral("2021-12-31"));
    EXPECT_EQ(MakeXBRLDate(QStringLiteral("1700-01-01")), QStringLiteral("1700-01-01"));
    EXPECT_EQ(MakeXBRLDate(QStringLiteral("  ")), QString());
    EXPECT_EQ(Fout([] { MakeXBRLDate(QStringLiteral("3112202")); }),
              QStringLiteral("MakeXBRLDate: Fout TavDatum format niet ddmmyyyy maar 3112202"));
}

TEST(XbrlCustom, OorspronkelijkeValuta)
{
    // Declared before the part, so it is destroyed after it: the part keeps only a plain pointer
    // to the builder.
    TXBuilder builder;
    auto deel = MaakHolder<TProefDeel>(QLatin1Char('A'));
    deel->Builder = &builder;

    EXPECT_TRUE(deel->OriginalCurrencyStart(QStringLiteral("  ")));  // empty: nothing
    EXPECT_TRUE(builder.OriginalCurrency.isEmpty());
    EXPECT_TRUE(deel->OriginalCurrencyStart(QStringLiteral(" usd ")));
    // Blanks are trimmed but the case is kept.
    EXPECT_EQ(builder.OriginalCurrency, QStringLiteral("usd"));
    // A start must be closed by OriginalCurrencyEnd before the next one, even for another
    // currency.
    EXPECT_EQ(Fout([&] { deel->OriginalCurrencyStart(QStringLiteral("GBP")); }),
              QStringLiteral("OriginalCurrencyStart is called but OriginalCurrency is not yet reset."));
    deel->OriginalCurrencyEnd();
    EXPECT_TRUE(builder.OriginalCurrency.isEmpty());
    EXPECT_TRUE(builder.Meldingen.isEmpty());

    // A code that would end up in a unit id and measure must be three letters;
    // otherwise no original currency starts and sending is blocked.
    for (const char* code : {"\"/>", "<x", "EURO", "U$D", "12"}) {
        SCOPED_TRACE(code);
        // Cleared for each code, so that exactly one message can be expected. No End is needed
        // between the codes, because a refused start leaves OriginalCurrency empty.
        builder.Meldingen.clear();
        EXPECT_FALSE(deel->OriginalCurrencyStart(QLatin1String(code), QStringLiteral("Lening 1")));
        EXPECT_TRUE(builder.OriginalCurrency.isEmpty());
        ASSERT_EQ(builder.Meldingen.size(), 1);
        EXPECT_EQ(builder.Meldingen[0].Soort, 0);
        // The second argument of the start call is put before the message, so the user can see
        // which item has the wrong code.
        EXPECT_TRUE(builder.Meldingen[0].Tekst.startsWith(QStringLiteral("Lening 1: ")));
        EXPECT_TRUE(builder.Meldingen[0].Tekst.contains(QLatin1String(code)));
    }
}

TEST(XbrlCustom, MeldingenVanHetDeel)
{
    TXBuilder builder;
    auto deel = MaakHolder<TProefDeel>(QLatin1Char('A'));
    // The blank text is dropped before the builder is needed. With a real text and no builder, the
    // next call throws.
    deel->AddMessage(1, QStringLiteral("  "));  // empty: nothing, also without a builder
    EXPECT_THROW(deel->AddMessage(1, QStringLiteral("tekst")), ETavFout);
    deel->Builder = &builder;
    deel->AddMessage(1, QStringLiteral("  let op  "));
    deel->AddMessage(1, QStringLiteral("let op"));  // no duplicate test here
    deel->AddMessage(0, QStringLiteral("   "));
    // Two of the three calls made with a builder count: the blank one is dropped, even with kind
    // 0.
    ASSERT_EQ(builder.Meldingen.size(), 2);
    EXPECT_EQ(builder.Meldingen[0].Tekst, QStringLiteral("let op"));
    EXPECT_EQ(builder.Meldingen[0].Soort, 1);
}

}  // namespace
