// The computed-assessment records and marking a return as sent: the packed
// layouts, the status a mark records, the send reference, and the recording
// in the client's year row with its status line in one transaction.
#include "screens/afmeldenuitstel.h"

#include "calc/invoernummers.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "database/aanslagen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "testsupport/testaangifte.h"
#include "workflow/aanslagvergelijking.h"

#include <memory>

namespace {

// A little-endian integer of `breedte` bytes at the offset.
int64_t GetalOp(const QByteArray& b, int offset, int breedte)
{
    // Each byte goes through unsigned char before it is shifted, because a plain char of 0x80 or
    // higher may be negative and would then fill all higher bits with ones.
    uint64_t u = 0;
    for (int i = 0; i < breedte; ++i) u |= uint64_t(static_cast<unsigned char>(b[offset + i])) << (8 * i);
    // A four-byte value has to get its sign from bit 31. The bytes D4 FF FF FF build up 4294967252
    // in the 64-bit variable, and only the narrowing to 32 bits turns that into -44.
    if (breedte == 4) return static_cast<int32_t>(static_cast<uint32_t>(u));
    return static_cast<int64_t>(u);
}

// Fills the calculation items with recognisable amounts, builds both records for person 0 and
// checks them byte by byte, so that a field that moves, changes width or swaps places fails here.
// The last part reads the bytes back.
TEST(BerekendeAanslag, RecordsInHunVasteIndeling)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980"));
    const int sectie = SectieVanPersoon(0);
    // Each item gets its own amount, -1000 up to -9000 for the nine that are checked, so two
    // swapped fields show up. Negative amounts also test the sign across the full eight bytes.
    for (std::size_t i = 0; i < kBerekendeAanslagItems.size(); ++i)
        Item(sectie, 0, kBerekendeAanslagItems[i]) = static_cast<int32_t>(-1000 * (int(i) + 1));
    // These three items are written in section 0, the three after them in the person's own
    // section; the records have to read each from the section where it is set here.
    Item(0, 0, 739) = 700;
    Item(0, 0, 750) = 900;
    Item(0, 0, 744) = -44;
    Item(sectie, 0, 626) = 50;
    Item(sectie, 0, 656) = 80;
    Item(sectie, 0, 745) = 12;

    const TBerekendeAanslag b = MaakBerekendeAanslag(0, QStringLiteral("01032022"));
    const QByteArray r = RecordBytes(b.Aanslag);
    // The size follows from the offsets: nine amounts of 8 bytes from offset 30 end at 102, and
    // the date with its length byte takes 9 more, which makes 111.
    ASSERT_EQ(r.size(), 111);
    // Texts are stored as a length byte followed by the characters, 0x11 being 17. The literal is
    // split after the escape because B and e are hex digits too and would otherwise be read as
    // part of it.
    EXPECT_EQ(r.left(18), QByteArray("\x11" "Berekende aanslag"));
    EXPECT_EQ(r.mid(23, 5), QByteArray("\x04" "CALC"));
    EXPECT_EQ(r.mid(28, 2), QByteArray("\x01" "e"));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(GetalOp(r, 30 + 8 * i, 8), -1000 * (i + 1)) << i;
    EXPECT_EQ(r.mid(102, 9), QByteArray("\x08" "01032022"));

    const QByteArray x = RecordBytes(b.Extra);
    ASSERT_EQ(x.size(), 47);
    // Both records begin with the same 30 bytes; the second then holds two four-byte amounts and
    // the date: 30 + 4 + 4 + 9 = 47.
    EXPECT_EQ(x.left(30), r.left(30));
    EXPECT_EQ(GetalOp(x, 30, 4), 900);  // the larger of 739 and 750
    EXPECT_EQ(GetalOp(x, 34, 4), -44);
    EXPECT_EQ(x.mid(38, 9), QByteArray("\x08" "01032022"));
    EXPECT_EQ(b.Item745, 12);
    // Item 626 less item 656: 50 - 80.
    EXPECT_EQ(b.Verschil626_656, -30);

    // Read back; a damaged length byte stays inside its field.
    QByteArray beschadigd = r;
    // The length byte now claims 255 characters where the field has room for 8. Reading must cap
    // it at 8, which gives the full date again.
    beschadigd[102] = char(0xFF);
    TBerekendeAanslagRec terug;
    ASSERT_TRUE(LeesRecordBytes(beschadigd, terug));
    EXPECT_EQ(terug.Datum.Tekst(), QStringLiteral("01032022"));
    EXPECT_EQ(terug.Bedragen[8].Waarde(), -9000);
    // One byte short of the record size is refused, not filled up.
    EXPECT_FALSE(LeesRecordBytes(r.left(110), terug));
    // Without a date: today.
    EXPECT_EQ(MaakBerekendeAanslag(0, QString()).Aanslag.Datum.Tekst().size(), 8);
}

TEST(AfmeldenUitstel, StatusKenmerkEnBevestiging)
{
    // An empty date decides first: the status is 3900 whatever the medium. With a date the medium
    // decides, and 0 means that there is no status to record.
    const struct {
        const char* datum;
        const char* medium;
        int status;
    } gevallen[] = {
        {"", "", 3900},          {"", "g", 3900},         {"01032022", "d", 6200}, {"01032022", "e", 6200},
        {"01032022", "n", 6200}, {"01032022", "g", 6500}, {"01032022", "i", 6150}, {"01032022", "w", 6150},
        {"01032022", "p", 6400}, {"01032022", "q", 6400}, {"01032022", "z", 6600}, {"01032022", "a", 0},
        {"01032022", "v", 0},    {"01032022", "", 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(AfmeldStatus(QLatin1String(g.datum), QLatin1String(g.medium)), g.status) << g.datum << g.medium;

    // The dots are dropped from the number, and one of eight digits gets a leading zero to reach
    // nine. Without a date there is no reference at all.
    EXPECT_EQ(AfmeldKenmerk(QStringLiteral("1234.56.782"), QStringLiteral("01032022")),
              QStringLiteral("IB2021-123456782-01032022"));
    EXPECT_EQ(AfmeldKenmerk(QStringLiteral("12345678"), QStringLiteral("01032022")),
              QStringLiteral("IB2021-012345678-01032022"));
    EXPECT_EQ(AfmeldKenmerk(QStringLiteral("123456782"), QString()), QString());

    // The lines are joined by \n\r, in that order; the comparison is exact, so \r\n would fail.
    EXPECT_EQ(AfmeldBevestiging(QStringLiteral("01032022"), false, QStringLiteral("Niet versturen")),
              QStringLiteral("Datum afmelden uitstel wordt 01032022\n\rBerekende aanslagen worden opgenomen in de "
                             "database\n\rStatus aangifte wordt Niet versturen"));
    EXPECT_EQ(AfmeldBevestiging(QString(), true, QString()),
              QStringLiteral("Datum afmelden uitstel wordt leeggemaakt\n\rDe aangifte wordt ontgrendeld"));
}

// Gives each test a stored client and a 2021 return of that client. The year row is left out on
// purpose, since one test needs to see what happens without it.
class AfmeldenUitstelDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp, so this one must
        // stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        k.Flag = 1;
        BergKlant(Dm(), k);
        // The ID is read after the client is stored, and the return below needs it, so the client
        // has to come first.
        m_klant = k.ID;
        TTavAangifteRec r;
        r.KlantID = k.ID;
        r.Jaar = 2021;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        BergAangifteInfo(Dm(), r);
        m_aangifte = r.ID;
    }
    void MaakJaarRij()
    {
        TUitschatveldenRec rij;
        rij.KlantID = m_klant;
        rij.Jaar = 2021;
        rij.Tabel = QStringLiteral("TavUitSchatVelden");
        BergUitSchatVelden(Dm(), rij);
    }
    // Gives the status code of the first line found, or 0 when the return has none. The query has
    // no order, so it is only meaningful while there is at most one line.
    int StatusRegel()
    {
        TTavDataSet regels(cursorsoort::Vooruit,
                           QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = %1").arg(m_aangifte));
        return regels.Eof() ? 0 : regels.Waarde(QStringLiteral("StatusCode")).toInt();
    }
    qint32 m_klant = 0;
    qint32 m_aangifte = 0;
};

TEST_P(AfmeldenUitstelDbTest, MarkeringMetEnZonderDatum)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).PersoonVeld(0, pveld::P_Sofi, QStringLiteral("1234.56.782")).Herbereken();
    Invoer(0, b_PersoonID) = m_klant;
    // Set after the recalculation so that this amount stays in place; it comes back below as the
    // taxable amount of the stored assessment.
    Item(SectieVanPersoon(0), 0, 430) = 41000;

    // Without the client's year row nothing is recorded and the return is unchanged.
    EXPECT_ANY_THROW(LegAfmeldingVast(Dm(), 0, QStringLiteral("01032022"), QStringLiteral("g"), m_aangifte, 0));
    // The exception must not leave a transaction open, and neither a status line nor a reference
    // may remain from the failed attempt.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    EXPECT_EQ(StatusRegel(), 0);
    EXPECT_TRUE(PersoonVeld(0, pveld::p_BerichtID).isEmpty());

    MaakJaarRij();
    // Cleared first, so that the check below proves that the recording itself marks the return as
    // changed.
    AangifteGewijzigd() = false;
    LegAfmeldingVast(Dm(), 0, QStringLiteral("01032022"), QStringLiteral("g"), m_aangifte, 0);
    EXPECT_EQ(StatusRegel(), 6500);
    EXPECT_EQ(PersoonVeld(0, pveld::p_BerichtID), QStringLiteral("IB2021-123456782-01032022"));
    EXPECT_EQ(PersoonAntwoord(0, pantw::P_AangifteMedium), QStringLiteral("g"));
    EXPECT_TRUE(AangifteGewijzigd());
    TUitschatveldenRec rij;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_EQ(rij.AangifteVerzonden, QStringLiteral("01032022"));
    TAanslagRec aanslag;
    ASSERT_TRUE(GetBerekendeAanslag(Dm(), m_klant, 2021, 110, aanslag));
    EXPECT_EQ(aanslag.BelastbaarBedrag, 41000);

    // Clearing the mark: status 3900, an empty send date and reference.
    LegAfmeldingVast(Dm(), 0, QString(), QStringLiteral("g"), m_aangifte, 0);
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_TRUE(rij.AangifteVerzonden.isEmpty());
    EXPECT_TRUE(PersoonVeld(0, pveld::p_BerichtID).isEmpty());
    // Counts only the lines with 3900, because the earlier marking wrote a status line of its own
    // and StatusRegel could return either.
    TTavDataSet regels(cursorsoort::Vooruit,
                       QStringLiteral("SELECT COUNT(*) AS N FROM TavStatusRegel WHERE AangifteID = %1 AND StatusCode = 3900")
                           .arg(m_aangifte));
    EXPECT_EQ(regels.Waarde(QStringLiteral("N")).toInt(), 1);
}

TEST_P(AfmeldenUitstelDbTest, MediumZonderStatusSchrijftGeenStatusregel)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    Invoer(0, b_PersoonID) = m_klant;
    MaakJaarRij();
    // Medium "a" has status 0 in the table above: no status line is written, but the medium still
    // reaches the year row.
    LegAfmeldingVast(Dm(), 0, QStringLiteral("01032022"), QStringLiteral("a"), m_aangifte, 0);
    EXPECT_EQ(StatusRegel(), 0);
    TUitschatveldenRec rij;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_EQ(rij.AangifteMedium, QStringLiteral("a"));
}

// Marking a return as sent stores its computed assessments. The assessment
// the tax office sends for the same figures, typed in beside them, shows no
// difference: both sides count the tax already paid.
TEST_P(AfmeldenUitstelDbTest, BerekendeAanslagTeltHetBetaaldeMee)
{
    // Loads the stored computed assessment of one kind for the client and 2021; client, year and
    // kind are set before the fill. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    const auto vergelijk = [this](int soort) {
        auto v = std::make_unique<TAanslagVergelijking>(Dm());
        v->SetKlantID(m_klant);
        v->SetJaar(2021);
        v->SetSoortBelasting(soort);
        v->Vul_AanslagRec_CALC();
        EXPECT_TRUE(v->BerekendGevonden) << soort;
        return v;
    };
    MaakJaarRij();

    // Wage 40,000 with 12,500 wage tax withheld:
    //   box-1 tax and premiums 14,839: 9.45% x 35,129 + 37.10% x 4,871
    //     = 3,319.69 + 1,807.14 (5,126) and premiums 27.65% x 35,129 = 9,713
    //   credits 5,649: general 2,837 - 5.977% x (40,000 - 21,043) = 1,704,
    //     labour 4,205 - 6% x (40,000 - 35,652) = 3,945
    //   14,839 - 5,649 = 9,190 due, less 12,500 withheld: 3,310 refunded.
    {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Kaart(QStringLiteral("0110.00"), 0, {{2, 12500}, {3, 40000}}).Herbereken();
        Invoer(0, b_PersoonID) = m_klant;
        // Confirms the worked figure first; if the calculation itself were off, the comparisons
        // below would say nothing about the stored record.
        ASSERT_EQ(Item(SectieVanPersoon(0), 0, 656), -3310);
        LegAfmeldingVast(Dm(), 0, QStringLiteral("01032022"), QStringLiteral("e"), m_aangifte, 0);
    }
    auto ib = vergelijk(110);
    EXPECT_EQ(ib->Berekend.Betaald, 12500);
    // A reference into the comparison object, so the amounts typed here count in AanslagTotaal:
    // 14,839 - 5,649 - 12,500 = -3,310.
    TAanslagRec& getypt = ib->Aanslag;
    getypt.BelastbaarBedragExt = 40000;
    getypt.BelastingExt = 14839;
    getypt.HeffingsKortingen = 5649;
    getypt.Betaald = 12500;
    EXPECT_EQ(ib->BerekendTotaal().Belasting, ib->AanslagTotaal().Belasting);
    EXPECT_EQ(ib->BerekendTotaal().Netto, -3310);
    EXPECT_EQ(ib->AanslagTotaal().Netto, -3310);

    // Freelance income 5,000 without contribution withheld and a provisional
    // Zvw assessment of 100 paid: contribution 5.75% x 5,000 = 287, of which
    // 187 is still to pay.
    {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980"))
            .Kaart(QStringLiteral("0310.00"), 0, {{3, 5000}})
            .Kaart(QStringLiteral("5020.00"), 0, {{3, 100}})
            .Herbereken();
        Invoer(0, b_PersoonID) = m_klant;
        ASSERT_EQ(Item(SectieVanPersoon(0), 0, 746), 187);
        LegAfmeldingVast(Dm(), 0, QStringLiteral("02032022"), QStringLiteral("e"), m_aangifte, 0);
    }
    // Kind 180 is read after the second marking. Both sides must come to 287 - 100 = 187; leaving
    // out the amount paid would give 287.
    auto zvw = vergelijk(180);
    EXPECT_EQ(zvw->Berekend.Betaald, 100);
    zvw->Aanslag.BelastbaarBedragExt = 5000;
    zvw->Aanslag.BelastingExt = 287;
    zvw->Aanslag.Betaald = 100;
    EXPECT_EQ(zvw->BerekendTotaal().Netto, 187);
    EXPECT_EQ(zvw->AanslagTotaal().Netto, 187);
    // The income-tax side of that return has nothing withheld.
    EXPECT_EQ(vergelijk(110)->Berekend.Betaald, 0);
}

// TEST_P cases run only once their suite is instantiated with parameter values, so a new database
// suite needs such a line too.
IB_DB_TESTS(AfmeldenUitstelDbTest);

}  // namespace
