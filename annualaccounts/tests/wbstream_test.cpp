/*
 * Checks how the annual accounts travel between the shared data areas and the byte stream of an
 * enterprise through TWbStream. The fixture keeps one enterprise: Laad replaces its stream and
 * reads it into the areas, Bewaar saves the areas and returns the new bytes. A test either builds
 * a stream by hand from blocks or fills the areas first, and then compares data, block headers,
 * whole streams and the messages collected in meldingen. The last tests cover the filled checks of
 * investments, the reading of typed dates and the leap-day correction.
 */
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "jaarstukfixture.h"

namespace {

class WbStreamTest : public JaarstukTest {
protected:
    // Adds the enterprise on first use and returns the same one afterwards, so that a test can set
    // link fields before it calls Laad.
    TOnderneming& Onderneming()
    {
        if (Ondernemingen().Aantal() == 0) {
            ib::TRecordBytes link(ond::LinkRecordGrootte);
            LeegOndernemingsrecord(link);
            Ondernemingen().VoegToe(link);
        }
        return Ondernemingen().Onderneming(0);
    }
    bool Laad(const QByteArray& bytes)
    {
        Onderneming().JaarstukStream = bytes;
        TWbStream s(Onderneming());
        return s.Inlezen();
    }
    // Expects the save to succeed; a test of a refused or failing save has to call Opslaan itself.
    QByteArray Bewaar()
    {
        TWbStream s(Onderneming());
        EXPECT_TRUE(s.Opslaan());
        return Onderneming().JaarstukStream;
    }
};

// The stream of a sole proprietorship as stored, written byte by byte: one
// note card, one parcel with only a sale price, one investment, a VAT rate
// of 21 and an item that no recalculation derives.
QByteArray HandgemaakteStream()
{
    // Fields of 41 bytes: field n starts at 41 * (n - 1), so offset 123 is field 4, the name.
    QByteArray velden(2460, '\0');
    Tekst(velden, 0, "1");
    Tekst(velden, 41, "01012021");
    Tekst(velden, 82, "31122021");
    Tekst(velden, 123, "Bakkerij");
    Tekst(velden, 41 * 24, "...");
    QByteArray posten(4800, '\0');
    // An item takes 24 bytes and the first is 21001, so amount 1 of item 21050 stands at 49 * 24 =
    // 1176.
    Int32(posten, (21050 - 21001) * 24, 77);
    QByteArray kaart(311, '\0');
    Tekst(kaart, 0, "020.00");
    Tekst(kaart, 10, "A");
    // Amount n of a card stands at 12 + 4 * (n - 1). The card is stored as the recalculation
    // leaves it; otherwise the saved bytes would differ from these.
    Int32(kaart, 12 + 4 * 2, 1);  // column 3: the text is filled
    Tekst(kaart, 86, "Wijziging");
    QByteArray details(1414, '\0');
    Int32(details, 50 * 14, 1234);
    QByteArray perceel(192, '\0');
    Tekst(perceel, 0, "Ede");
    Int32(perceel, 168, 500);
    Int32(perceel, 180, 500);
    perceel[190] = 1;
    QByteArray tarieven(300, '\0');
    // Rate 0 is a 10-byte extended number at the start of the block.
    tarieven.replace(0, 10, QByteArray::fromHex("00000000000000a80340"));  // 21.0
    QByteArray investering(449, '\0');
    investering[0] = 2;
    // The word at offset 1 is the row number, low byte first: this block belongs in row 5.
    investering[1] = 5;
    Tekst(investering, 3, "Trekker");
    // The order counts: the reader asks for one type after the other and does not go back to an
    // earlier one.
    return Blok(1029, velden) + Blok(1021, posten) + Blok(1042, kaart) + Blok(1022, details) +
           Blok(1023, QByteArray(960, '\0')) + Blok(1025, perceel) + Blok(1040, tarieven) + Blok(1026, investering) +
           Blok(1016, QByteArray(180, '\0'));
}

TEST_F(WbStreamTest, LegeStreamGeeftGewisteJaarstukken)
{
    // The areas get other values first, to show that reading an empty stream wipes them instead of
    // leaving the old accounts in place.
    TJaarstukData& d = Jaarstukdata();
    d.ZetVeld(1, QStringLiteral("3"));
    d.ZetVeld(4, QStringLiteral("Oud"));
    VoegJaarstukKaartToe(QStringLiteral("301.00"), 10, 0, false, QStringLiteral("x"));
    ASSERT_TRUE(Laad(QByteArray()));
    EXPECT_EQ(d.Veld(1), "1");
    EXPECT_EQ(d.Veld(2), "01012021");
    EXPECT_EQ(d.Veld(3), "31122021");
    EXPECT_EQ(d.Veld(4), "");
    // Cards start at slot 1, so 1 as the next free slot means an empty store.
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 1);
    EXPECT_EQ(d.Perceel(1).Byte(perceel::Gevuld), 0);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('|').toStdString();
}

TEST_F(WbStreamTest, HandgemaakteStreamWordtGelezenEnGelijkOpgeslagen)
{
    const QByteArray stream = HandgemaakteStream();
    ASSERT_TRUE(Laad(stream));
    TJaarstukData& d = Jaarstukdata();
    EXPECT_EQ(d.Veld(4), "Bakkerij");
    EXPECT_EQ(d.Post(21050, 1), 77);
    EXPECT_EQ(d.Nom(50), 1234);
    EXPECT_EQ(d.Tarief(0), 21.0L);
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 2);
    EXPECT_EQ(JaarstukGegevens().Kaarten.Kaart(1).Omschrijving(), "Wijziging");
    EXPECT_EQ(JaarstukTotaal(17624), 1);
    // Filled by its sale price, not complete: nothing reaches the general fields.
    EXPECT_EQ(d.Perceel(1).Byte(perceel::Gevuld), 1);
    EXPECT_EQ(d.Perceel(1).Byte(perceel::Compleet), 0);
    EXPECT_EQ(JaarstukTotaal(17627), 0);
    EXPECT_EQ(d.Investering(5).Tekst(invrec::Omschrijving, 21), "Trekker");
    // Row 6 was not in the stream; an emptied row still carries its own number and status 2.
    EXPECT_EQ(d.Investering(6).Byte(invrec::Status), 2);
    EXPECT_EQ(d.Investering(6).Word(invrec::Regel), 6);

    // Compared as hex, so that a failure shows which bytes differ.
    EXPECT_EQ(Bewaar().toHex(), stream.toHex());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('|').toStdString();
}

TEST_F(WbStreamTest, BlokkenInVasteVolgordeEnTweedeOpslagGelijk)
{
    TJaarstukData& d = Jaarstukdata();
    VoegJaarstukKaartToe(QStringLiteral("301.00"), 1000, 900, false, QStringLiteral("Overname"));
    VoegJaarstukKaartToe(QStringLiteral("401.20"), 5000, 4000, true, QString());
    d.Perceel(3).ZetTekst(perceel::Gemeente, 40, QStringLiteral("Ede"));
    d.OnttrokkenPand(2).ZetTekst(pand::Straat, 40, QStringLiteral("Dorpsstraat"));
    d.IngebrachtPand(50).ZetInt32(pand::Boekwaarde, 10);
    d.Investering(350).ZetTekst(invrec::Omschrijving, 21, QStringLiteral("Stal"));
    // Row 0 is never written, as the save starts at row 1; hence the single 1026 block below.
    d.Investering(0).ZetTekst(invrec::Omschrijving, 21, QStringLiteral("nooit"));
    const QByteArray eerste = Bewaar();
    // Pairs of block type and size in the order of saving; a table row without content gives no
    // block.
    const QList<QPair<int32_t, int32_t>> verwacht = {{1029, 2460}, {1021, 4800}, {1042, 311}, {1042, 311}, {1022, 1414},
                                                     {1023, 960},  {1025, 192},  {1040, 300}, {1041, 265}, {1043, 265},
                                                     {1026, 449},  {1016, 180}};
    EXPECT_EQ(Koppen(eerste), verwacht);
    ASSERT_TRUE(Laad(eerste));
    EXPECT_EQ(d.IngebrachtPand(1).Int32(pand::Boekwaarde), 10);  // filled rows are packed from row 1
    EXPECT_EQ(d.Investering(0).Tekst(invrec::Omschrijving, 21), "");
    EXPECT_EQ(Bewaar(), eerste);
}

TEST_F(WbStreamTest, AfwijkendeBlokgrootteFaaltMetMelding)
{
    QByteArray velden(2460, '\0');
    Tekst(velden, 0, "1");
    // The type is known but the block is 4 bytes larger than the 4800 expected. That raises an
    // error, which Inlezen turns into one message and the result false.
    EXPECT_FALSE(Laad(Blok(1029, velden) + Blok(1021, QByteArray(4804, '\0'))));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout bij lezen van stream\nGrootte opgeslagen record wijkt af van grootte in te lezen record"))
        << meldingen[0].toStdString();
}

TEST_F(WbStreamTest, OudeVeldenEnDocumentvlag)
{
    // The older layout has 40 fields of 41 bytes, 1640 in all, under a block type of its own.
    QByteArray oud(1640, '\0');
    Tekst(oud, 0, "1");
    Tekst(oud, 41 * 20, "export.csv");  // field 21
    Tekst(oud, 41 * 39, "j");           // field 40
    // With flag 2 the read clears field 21 and lowers the flag to 1, so the file name stored above
    // must not come back.
    Onderneming().Link.ZetInt32(olr::DocumentVlag, 2);
    // The older block has no field 41; the read has to empty it, or this value would pass into the
    // accounts just read.
    Jaarstukdata().ZetVeld(41, QStringLiteral("blijft niet"));
    ASSERT_TRUE(Laad(Blok(1027, oud)));
    const TJaarstukData& d = Jaarstukdata();
    EXPECT_EQ(d.Veld(40), "j");
    EXPECT_EQ(d.Veld(41), "");
    EXPECT_EQ(d.Veld(21), "");
    EXPECT_EQ(Onderneming().Link.Int32(olr::DocumentVlag), 1);
}

TEST_F(WbStreamTest, RijenBovenHetMaximumVervallen)
{
    QByteArray stream = Blok(1029, QByteArray(2460, '\0'));
    QByteArray perceel(192, '\0');
    // One parcel more than the 50 rows: the last block is read and dropped, and the blocks after
    // it must still be reached.
    for (int i = 1; i <= 51; ++i) {
        Tekst(perceel, 0, QByteArray::number(i));
        stream += Blok(1025, perceel);
    }
    QByteArray investering(449, '\0');
    // Row 351 lies just beyond the last investment row, 350. The block is skipped and the next
    // one, for row 7, is still read.
    ib::SchrijfWord(investering.data() + 1, 351);
    Tekst(investering, 3, "te ver");
    stream += Blok(1026, investering);
    ib::SchrijfWord(investering.data() + 1, 7);
    // Underscores and tildes in a description are read as hyphens.
    Tekst(investering, 3, "a_b~c");
    stream += Blok(1026, investering);
    ASSERT_TRUE(Laad(stream));
    TJaarstukData& d = Jaarstukdata();
    EXPECT_EQ(d.Perceel(50).Tekst(perceel::Gemeente, 40), "50");
    EXPECT_EQ(d.Investering(7).Tekst(invrec::Omschrijving, 21), "a-b-c");
    for (int i = 0; i <= 350; ++i) EXPECT_NE(d.Investering(i).Tekst(invrec::Omschrijving, 21), "te ver");
}

TEST_F(WbStreamTest, Hoogstens1599KaartenMetWaarschuwing)
{
    QByteArray stream;
    QByteArray kaart(311, '\0');
    Tekst(kaart, 0, "301.00");
    Int32(kaart, 12 + 4 * 3, 1);
    // One card more than slots 1 to 1599 can hold. The load still succeeds, with a single warning.
    for (int i = 0; i < 1600; ++i) stream += Blok(1042, kaart);
    ASSERT_TRUE(Laad(stream));
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 1600);
    // The stored cards have no letter; the read gives them one.
    EXPECT_EQ(JaarstukGegevens().Kaarten.Kaart(1599).Letter(), "A");
    EXPECT_EQ(meldingen.size(), 1);
    try {
        // Reading drops a surplus card, but adding one to a full store raises an error and leaves
        // the next free slot alone.
        VoegJaarstukKaartToe(QStringLiteral("301.00"), 1, 0, false, QString());
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "De kaartenbak zit vol");
    }
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 1600);
}

TEST_F(WbStreamTest, MislukteOpslagLaatDeStreamOngemoeid)
{
    const QByteArray oud = Bewaar();
    // Two of these amounts on one code overflow the checked sum in the recalculation, which the
    // save runs before it writes its first block.
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("a"));
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("b"));
    TWbStream s(Onderneming());
    EXPECT_FALSE(s.Opslaan());
    EXPECT_EQ(Onderneming().JaarstukStream, oud);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("\r\nFout bij opslag naar Stream\n")) << meldingen[0].toStdString();
}

TEST_F(WbStreamTest, OnleesbareInhoudWordtNietZonderBevestigingOverschreven)
{
    // The reader asks for no block of type 999, so nothing is recognised. The load still returns
    // true, but marks the content as unreadable.
    const QByteArray vreemd = Blok(999, "abc");
    ASSERT_TRUE(Laad(vreemd));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("geen gegevens die dit programma kan lezen"));
    // Answering no must leave the stream byte for byte as it was.
    antwoord = mr::No;
    {
        TWbStream s(Onderneming());
        EXPECT_FALSE(s.Opslaan());
    }
    EXPECT_EQ(Onderneming().JaarstukStream, vreemd);
    antwoord = mr::Yes;
    // After a yes the save goes through and also lifts the mark, so the next save does not ask
    // again.
    EXPECT_NE(Bewaar(), vreemd);
    EXPECT_FALSE(Onderneming().OnleesbareInhoud);
}

TEST_F(WbStreamTest, InvesteringMetAlleenLatereBedragenIsGevuld)
{
    for (int offset : {51, 63, 111, 123, 207}) {
        // A new record for each offset, so that every amount has to count on its own.
        ib::TRecordBytes r(449);
        EXPECT_FALSE(InvesteringIsGevuld(r));
        r.ZetInt32(offset, 5);
        EXPECT_TRUE(InvesteringIsGevuld(r)) << offset;
    }
    // The register rows of the return: the paid amount, the amount deducted
    // before and the total deduction count as input as well.
    for (int offset : {43, 47, 63, 67, 95}) {
        TInvesteringsRegel r;
        EXPECT_FALSE(r.IsGevuld());
        // A negative amount is input too, so a check for values above 0 would not do.
        r.ZetInt32(offset, -3);
        EXPECT_TRUE(r.IsGevuld()) << offset;
    }
}

// Dates an older version stored as they were typed: read into "ddmmyyyy"
// where the grids' date columns read them, a text without digits ("-",
// "n.v.t.", blanks) as no date at all, anything else kept and marked in the
// enterprise record for the check before sending (the marks of figure 55).
TEST_F(WbStreamTest, DatumsVanOudereBestandenWordenGelezen)
{
    struct TGeval {
        const char* opgeslagen;
        const char* gelezen;
        bool fout;
    };
    // The year 20 is read as 2020. Day 32, month 13 and 29 February 2021 do not exist, so those
    // texts stay as they were stored.
    const TGeval gevallen[] = {{"01-07-2020", "01072020", false}, {"1-7-2020", "01072020", false},
                               {"01072020", "01072020", false},   {"1/7/20", "01072020", false},
                               {"-", "", false},                  {"n.v.t.", "", false},
                               {"  ", "", false},                 {"32012021", "32012021", true},
                               {"29-02-2021", "29-02-2021", true}, {"30-13-2021", "30-13-2021", true}};
    // Each date field with its mark.
    struct TVeld {
        int offset;  // in the general fields, or -1 for the parcel's date
        int32_t merk;
    };
    const TVeld velden[] = {{41, 1}, {82, 2}, {41 * 33, 4}, {-1, 8}};
    for (const TGeval& g : gevallen)
        for (const TVeld& v : velden) {
            SCOPED_TRACE(std::string(g.opgeslagen) + " @ " + std::to_string(v.merk));
            QByteArray velden(2460, '\0');
            Tekst(velden, 0, "1");
            Tekst(velden, 41, "01012021");
            Tekst(velden, 82, "31122021");
            QByteArray perceel(192, '\0');
            Tekst(perceel, 0, "Ede");
            // Only the field under test gets the text: an offset of 0 or more replaces a general
            // field, and -1 puts it at 123 in the parcel, the date of sale.
            Tekst(v.offset >= 0 ? velden : perceel, v.offset >= 0 ? v.offset : 123, g.opgeslagen);
            ASSERT_TRUE(Laad(Blok(1029, velden) + Blok(1025, perceel)));
            TJaarstukData& d = Jaarstukdata();
            // The offset gives the field number: 41 is field 2, 82 is field 3 and 41 * 33 is field
            // 34.
            const QString gelezen = v.offset >= 0 ? d.Veld(v.offset / 41 + 1) : d.Perceel(1).Tekst(perceel::DatumVerkoop, 20);
            EXPECT_EQ(gelezen, QLatin1String(g.gelezen));
            // An exact comparison, so a mark for one of the other dates fails the test as well.
            EXPECT_EQ(JaarstukDatumFouten(), g.fout ? v.merk : 0);
            // No cessation date, no cessation.
            if (v.merk == 4) EXPECT_EQ(JaarstukTotaal(17621), *g.gelezen ? 1 : 0);
        }
}

TEST(Schrikkeldag, Correcties)
{
    // 28 February becomes the 29th in leap year 2024, and the 29th becomes the 28th in 2023. Other
    // days and texts that are not eight digits stay unchanged.
    const char* const gevallen[][2] = {{"28022024", "29022024"}, {"29022023", "28022023"}, {"28022023", "28022023"},
                                       {"2902abcd", "2902abcd"}, {"290220", "290220"},     {"01032024", "01032024"}};
    for (const auto& g : gevallen) EXPECT_EQ(CorrigeerSchrikkeldag(QString::fromLatin1(g[0])), QString::fromLatin1(g[1]));
}

}  // namespace
