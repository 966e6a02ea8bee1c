// Converting an enterprise's annual accounts of last year.
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "clients/conversiejaarstukken.h"
#include "foundation/errormessage.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

#include <gtest/gtest.h>

namespace {

// The amounts double as labels: column n starts at 100 * n, so an expected 100 can only be old
// column 1. For 401.20 old column 1 ends in column 4 and old column 2 in column 5, while columns
// 1, 2, 10 and 11 are emptied.
TEST(ConversieJaarstukken, KaartkolommenPerCode)
{
    struct Geval {
        const char* code;
        std::array<int32_t, 14> verwacht;  // columns 1..14; the card holds 100 * n in column n
    };
    // 101.00 is the control case in which nothing moves. In 200.00 the 100 turns up in column 3
    // while columns 1, 4 and 5 end at zero, so a moved amount must not stay behind in its old
    // column as well.
    const Geval gevallen[] = {
        {"101.00", {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400}},
        {"401.20", {0, 0, 300, 100, 200, 600, 700, 800, 900, 0, 0, 1200, 1000, 1100}},
        {"1110.00", {0, 0, 300, 300, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400}},
        {"200.00", {0, 400, 100, 0, 0, 500, 700, 800, 900, 1000, 1100, 1200, 1300, 1400}},
    };
    for (const Geval& g : gevallen) {
        TKaart k;
        // The code has to be on the card before the conversion, since it alone decides which
        // columns move.
        k.ZetCode(QString::fromLatin1(g.code));
        k.ZetIndicator(QStringLiteral("v"));
        for (int n = 1; n <= 18; ++n)
            k.ZetBedrag(n, 100 * n);
        ConverteerJaarstukKaart(k);
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(k.Bedrag(n), g.verwacht[static_cast<std::size_t>(n - 1)]) << g.code << " kolom " << n;
        // For these four codes the indicator survives; the card with code 023.00 below starts with
        // the same "v" and loses it.
        EXPECT_EQ(k.Indicator(), QStringLiteral("v"));
    }
    TKaart k;
    k.ZetCode(QStringLiteral("023.00"));
    k.ZetIndicator(QStringLiteral("v"));
    ConverteerJaarstukKaart(k);
    EXPECT_EQ(k.Indicator(), QString());
}

// Records are compacted from 301 upwards: those numbered 301 and higher keep their order, empty
// ones are skipped, and last year's own purchases fill the next free places.
TEST(ConversieJaarstukken, InvesteringenVanaf301)
{
    TJaarstukData data;
    LeegJaarstukInvesteringen();
    // Word 1 of a record holds its own number. It is set here for the whole range so that the
    // checks below can tell whether moving a record also moved its number.
    for (int r = 0; r <= jsd::LaatsteInvestering; ++r) {
        data.Investering(r).Wis();
        data.Investering(r).ZetWord(1, static_cast<uint16_t>(r));
    }
    // The offsets are those the conversion works with: 123 book value, 231 depreciation, 243 what
    // remains. The new book value is the sum of the first two.
    auto vul = [&](int r, const char* tekst, int32_t boekwaarde, int32_t afschrijving, int32_t resterend) {
        ib::TRecordBytes& rec = data.Investering(r);
        rec.ZetTekst(3, 21, QString::fromLatin1(tekst));
        rec.ZetInt32(123, boekwaarde);
        rec.ZetInt32(231, afschrijving);
        rec.ZetInt32(243, resterend);
    };
    vul(301, "Bus", 1000, 200, 4);      // its own target
    // With zero amounts and nothing remaining this record is dropped, which frees 302 for record
    // 7.
    vul(302, "Klaar", 0, 0, 0);
    vul(7, "Dit jaar gekocht", 50, 5, 1);  // last year's own records come after them
    HernummerJaarstukInvesteringen(data);
    EXPECT_EQ(data.Investering(301).Tekst(3, 21), QStringLiteral("Bus"));
    // Book value 1000 plus depreciation 200 gives 1200; record 7 gives 50 + 5 = 55 in the same
    // way.
    EXPECT_EQ(data.Investering(301).Int32(123), 1200);
    EXPECT_EQ(data.Investering(302).Tekst(3, 21), QStringLiteral("Dit jaar gekocht"));
    EXPECT_EQ(data.Investering(302).Int32(123), 55);
    // The contents of record 7 moved here, but the number must be that of the new place, 302 and
    // not 7.
    EXPECT_EQ(data.Investering(302).Word(1), 302);
    // Record 7 was moved away and 303 lies just past the last one filled; neither may keep a
    // remaining value, or the investment would count twice.
    for (int r : {7, 303})
        EXPECT_EQ(data.Investering(r).Int32(243), 0) << r;
    EXPECT_EQ(data.Investering(7).Word(1), 7);
}

// The new period starts on the day after the old end date and ends one year after it: 30062020
// gives 01072020 up to and including 30062021. The old begin date, 01012020 in all cases, has no
// influence.
TEST(ConversieJaarstukken, JaarEnDatums)
{
    struct Geval {
        const char* eind;
        const char* nieuwBegin;
        const char* nieuwEind;
    };
    const Geval gevallen[] = {
        {"31122020", "01012021", "31122021"},
        {"29022020", "01032020", "28022021"},  // a leap day moves to 28 February
        {"30062020", "01072020", "30062021"},
        {"ab122020", "", ""},                  // unreadable: both empty
        {"", "", ""},
    };
    for (const Geval& g : gevallen) {
        TJaarstukData data;
        data.Gegevens.ZetTekst(jsconv::OffJaar, 40, QStringLiteral("2020"));
        data.Gegevens.ZetTekst(jsconv::OffBeginDatum, 40, QStringLiteral("01012020"));
        data.Gegevens.ZetTekst(jsconv::OffEindDatum, 40, QString::fromLatin1(g.eind));
        // A text, a detail amount and a VAT amount of last year, planted to show that they do not
        // come along.
        data.Gegevens.ZetTekst(205, 40, QStringLiteral("vorig jaar"));
        data.Details.ZetInt32(994 + 14 * 6, 9);
        data.Btw.ZetInt32(0, 5);
        ConverteerJaarstukGegevens(data, 2);
        // The year moves on by itself, even when the end date is empty or unreadable.
        EXPECT_EQ(data.Gegevens.Tekst(jsconv::OffJaar, 40), QStringLiteral("2021"));
        EXPECT_EQ(data.Gegevens.Tekst(jsconv::OffEindDatum, 40), QString::fromLatin1(g.nieuwEind)) << g.eind;
        // With an empty old end date only the new end date is checked; the unreadable one must
        // empty the begin date too.
        if (*g.eind) {
            EXPECT_EQ(data.Gegevens.Tekst(jsconv::OffBeginDatum, 40), QString::fromLatin1(g.nieuwBegin)) << g.eind;
        }
        EXPECT_EQ(data.Gegevens.Tekst(205, 40), QString());
        EXPECT_EQ(data.Details.Int32(994 + 14 * 6), 0);
        EXPECT_EQ(data.Btw.Int32(0), 0);
    }
}

}  // namespace


namespace {

// Sets up one enterprise in the global stores, marked for conversion, and catches messages in a
// list instead of showing them.
class ConversieOndernemingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOndernemingen();
        ResetJaarstukdata();
        // The replacement captures this fixture, so TearDown has to restore the original services
        // before the object is gone.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Bakkerij De Korf"));
        link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("korf.a21w"));
        Ondernemingen().VoegToe(link);
        Ondernemingen().ZetHuidigeIndex(0);
        // This mark is what makes the conversion run; a successful run clears it, so a second call
        // finds nothing to do.
        Ondernemingen().Onderneming(0).Conversie = true;
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetOndernemingen();
        ResetJaarstukdata();
    }
    QStringList meldingen;
};

TEST_F(ConversieOndernemingTest, EenmaalGeconverteerd)
{
    Jaarstukdata().Gegevens.ZetTekst(jsconv::OffJaar, 40, QStringLiteral("2020"));
    ConverteerJaarstukken(1);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Jaarstukdata().Gegevens.Tekst(jsconv::OffJaar, 40), QStringLiteral("2021"));
    const TOnderneming& o = Ondernemingen().Onderneming(0);
    EXPECT_EQ(o.Link.Tekst(olr::Bestandsnaam, 40), QStringLiteral("korf.a22w"));
    EXPECT_FALSE(o.Conversie);

    // The mark is now off, so this call only reports. A second conversion would move the year on
    // to 2022 and the file name past a22w.
    ConverteerJaarstukken(1);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("\r\nJaarstukken Bakkerij De Korf zijn al geconverteerd!")))
        << meldingen.first().toStdString();
}

}  // namespace
