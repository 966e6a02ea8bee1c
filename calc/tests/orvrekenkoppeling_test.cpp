/*
 * Saves the calculation's global arrays, tables and loan rows through TOrvStream, loads them back
 * and compares values or raw bytes. The fixture builds clean globals and registers the coupling,
 * after which Opslaan and Inlezen work on the same globals that the tests fill through Item,
 * Invoer and Lening. Between saving and loading, a test resets or overwrites what it checks,
 * because otherwise the old values would still be there and a load that did nothing would pass.
 * Two tests go below that level: one reads a stored block by byte offset, the other builds a
 * stream from selected items.
 */
#include "calc/orvrekenkoppeling.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "foundation/recordextended.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class OrvRekenKoppelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetAangifteTabellen();
        ResetLeningenEnAandelen();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        ResetKaartenbak();
        Kaartenbak().Maak();
        ResetOndernemingen();
        MaakRekenvariabelen();
        RegistreerOrvRekenKoppeling();
    }
    void TearDown() override
    {
        // SetUp does not reset OrvRekenData itself, so this call keeps one test's state there from
        // reaching the next.
        ResetOrvRekenData();
        ResetRekenGegevens();
        ResetAangifteTabellen();
        ResetLeningenEnAandelen();
        ResetKaartenbak();
        ResetPersoonGegevens();
        ResetOndernemingen();
    }
};

// The calculation's own arrays go through the return document and back,
// value by value.
TEST_F(OrvRekenKoppelingTest, RekengegevensOverlevenOpslaanEnLaden)
{
    Item(2, 11, 1000) = -123456;
    // The largest int32, together with the negative values around it, shows that sign and full
    // width survive the stream.
    Item(0, 0, 1) = 2147483647;
    Codetotaal(5, 1800) = 77;
    Invoer(1, 6800) = -1;
    Codetotalen().Leeftijd[1] = 58;
    RekenToestand().FiscalePartnerStatus = 1;
    RekenToestand().PartnerKeuzeStatus = 3;
    TAangifteTabellen::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5, 4242);
    AangifteTabellen().Studiekosten.ZetInt32(516, 9);
    RekenGegevens().Bewaard.PersoonResultaat(2, 210) = 31;
    // Row 20 is filled while rows 1 to 19 stay empty. Row numbers are not kept by the stream:
    // after loading, the 612 stands in row 1 and row 20 reads 0.
    LeningenEnAandelen().Lening(1, 20).ZetByte(la::OffLeningGebruikt, 1);
    LeningenEnAandelen().Lening(1, 20).ZetInt32(la::OffLeningPartner, 1);
    LeningenEnAandelen().Lening(1, 20).ZetInt32(0, 612);

    TOrvStream s;
    ASSERT_TRUE(s.Opslaan());
    EXPECT_EQ(Invoer(0, 6129), Invoer(1, 6129));  // version stamped before writing

    ResetRekenGegevens();
    ResetAangifteTabellen();
    ResetLeningenEnAandelen();
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();

    EXPECT_EQ(Item(2, 11, 1000), -123456);
    EXPECT_EQ(Item(0, 0, 1), 2147483647);
    EXPECT_EQ(Codetotaal(5, 1800), 77);
    EXPECT_EQ(Invoer(1, 6800), -1);
    EXPECT_EQ(Codetotalen().Leeftijd[1], 58);
    EXPECT_EQ(RekenToestand().FiscalePartnerStatus, 1);
    EXPECT_EQ(RekenToestand().PartnerKeuzeStatus, 3u);
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5), 4242);
    EXPECT_EQ(AangifteTabellen().Studiekosten.Int32(516), 9);
    EXPECT_EQ(RekenGegevens().Bewaard.PersoonResultaat(2, 210), 31);
    EXPECT_EQ(LeningenEnAandelen().Lening(1, 1).Int32(0), 612);  // the partner's first loan row
    EXPECT_EQ(LeningenEnAandelen().Lening(1, 20).Int32(0), 0);
}

// A loan row stored before the lender's personal data and the interest rate
// had fields of their own loads byte for byte as it was stored, and reads
// with those fields empty.
TEST_F(OrvRekenKoppelingTest, OudeLeningrijLaadtOngewijzigd)
{
    ib::TRecordBytes& r = LeningenEnAandelen().Lening(0, 1);
    r.ZetTekst(lr::Omschrijving, lr::OmschrijvingLengte, QStringLiteral("Lening ouders"));
    r.ZetTekst(lr::Naam, lr::NaamLengte, QStringLiteral("Boer"));
    r.ZetTekst(lr::Adres, lr::AdresLengte, QStringLiteral("Kerkstraat 3"));
    r.ZetTekst(lr::Plaats, lr::PlaatsLengte, QStringLiteral("Utrecht"));
    r.ZetTekst(lr::Nummer, lr::NummerLengte, QStringLiteral("111222333"));
    r.ZetTekst(lr::Status, lr::StatusLengte, QStringLiteral("Postcode fout"));
    r.ZetTekst(lr::Periode, lr::PeriodeLengte, QStringLiteral("Einddatum?"));
    r.ZetByte(lr::Leningvorm, 'a');
    r.ZetByte(lr::BijEigenBv, 'j');
    // Seven different amounts, 1000 to 7000, so that two swapped columns would break the byte
    // comparison.
    for (int nr = 1; nr <= 7; ++nr) r.ZetInt32(lr::BedragOffset(nr), 1000 * nr);
    r.ZetInt32(lr::Controle, -1);
    r.ZetByte(lr::Gevuld, 1);
    r.ZetByte(lr::Renterij, 1);
    // The bytes are kept apart before the reset, since r refers to the row inside the global table
    // and is no longer used after it.
    const QByteArray opgeslagen = r.Bytes();

    TOrvStream s;
    ASSERT_TRUE(s.Opslaan());
    ResetLeningenEnAandelen();
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    const ib::TRecordBytes& geladen = LeningenEnAandelen().Lening(0, 1);
    EXPECT_TRUE(geladen.Bytes() == opgeslagen);
    // The number stays in Nummer. Loading does not move it to Bsn, which has to read empty below.
    EXPECT_EQ(geladen.Tekst(lr::Nummer, lr::NummerLengte), QStringLiteral("111222333"));
    // Only the first pair is spelled out: it fixes the element type, which cannot be deduced from
    // bare braces.
    for (const auto& [offset, lengte] : {std::pair{lr::Voorletters, lr::VoorlettersLengte},
                                         {lr::Tussenvoegsel, lr::TussenvoegselLengte},
                                         {lr::Huisnummer, lr::HuisnummerLengte},
                                         {lr::Toevoeging, lr::ToevoegingLengte},
                                         {lr::Bsn, lr::BsnLengte}})
        EXPECT_TRUE(geladen.Tekst(offset, lengte).isEmpty()) << offset;
    EXPECT_EQ(ib::LeesRecordExtended(geladen, lr::Rentepercentage), 0.0L);
}

// With Conversie set, loading fills RekenvariabelenKopie and leaves the current items alone. The
// saved 99 therefore appears in the copy, while the 5 written after saving stays in Item.
TEST_F(OrvRekenKoppelingTest, VorigJaarGaatInDeKopie)
{
    Item(1, 4, 7) = 99;
    // The stored block keeps the order section, block, item, whatever the
    // order in memory.
    const QByteArray blok = OrvRekenData().GeefBlok(orv::BlokRekenvariabelen);
    ASSERT_EQ(blok.size(), 144000);
    // A section takes 12000 values and a block 1000, and items count from 1. Item(1, 4, 7) is thus
    // value 12000 + 4000 + 6 = 16006, at byte 64024.
    EXPECT_EQ(ib::LeesInt32(blok.constData() + 4 * (12000 + 4000 + 6)), 99);
    TOrvStream s;
    ASSERT_TRUE(s.Opslaan());
    Item(1, 4, 7) = 5;
    s.Conversie = true;
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    EXPECT_EQ(Item(1, 4, 7), 5);
    EXPECT_EQ(RekenvariabelenKopie()(1, 4, 7), 99);
}

// A stream that lacks blocks (an older writer) leaves them as a new return
// has them, never as the return that was open before.
TEST_F(OrvRekenKoppelingTest, OntbrekendeBlokkenZijnDieVanEenNieuweAangifte)
{
    TOrvStream klantB;
    ASSERT_TRUE(klantB.Opslaan());
    QByteArray zonder;
    {
        // The items of B without its inputs (1029), its box-1 losses (1052) and its loans (1046).
        const QByteArray& b = klantB.Bytes();
        qsizetype pos = 0;
        while (pos + 8 <= b.size()) {
            // An item is a 4-byte type, a 4-byte payload length and the payload. The stored length
            // leaves out the 8 header bytes, so they are added to reach the next item.
            const int32_t type = ib::LeesInt32(b.constData() + pos);
            const qsizetype lengte = 8 + ib::LeesInt32(b.constData() + pos + 4);
            if (type != orv::BlokInvoer && type != orv::BlokVerliesBox1 && type != orv::BlokLening)
                zonder += b.mid(pos, lengte);
            pos += lengte;
        }
    }

    // Client A is open.
    Invoer(0, 6001) = 5;
    Invoer(1, 6579) = 3;
    TAangifteTabellen::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5, 4242);
    LeningenEnAandelen().Lening(0, 1).ZetByte(la::OffLeningGebruikt, 1);
    LeningenEnAandelen().Lening(0, 1).ZetInt32(0, 612);

    TOrvStream s;
    s.LaadBytes(zonder);
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    EXPECT_EQ(Invoer(0, 6001), 0);
    // A new return has 12 here, not 0, so merely zeroing the inputs of an absent block would fail.
    EXPECT_EQ(Invoer(1, 6579), 12);
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5), 0);
    EXPECT_EQ(LeningenEnAandelen().Lening(0, 1).Int32(0), 0);
}

}  // namespace
