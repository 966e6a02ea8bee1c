#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenvariabelen.h"
#include "jaarstukfixture.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"

namespace {

class OndernemingenTest : public JaarstukTest {
protected:
    void SetUp() override
    {
        JaarstukTest::SetUp();
        StartJaarstukken();
    }
    TOndernemingen& lijst = Ondernemingen();
    QString Naam() { return Jaarstukdata().Veld(4); }
    void ZetNaam(const char* naam) { Jaarstukdata().ZetVeld(4, QString::fromLatin1(naam)); }
};

TEST_F(OndernemingenTest, WisselenVerruiltDeJaarstukken)
{
    EXPECT_EQ(lijst.NieuweOnderneming(), 0);
    ZetNaam("Een");
    EXPECT_EQ(lijst.NieuweOnderneming(), 1);
    EXPECT_EQ(Naam(), "");  // the new enterprise starts empty
    EXPECT_EQ(lijst.Onderneming(1).Link.Byte(olr::Opslag), 1);
    EXPECT_EQ(lijst.Onderneming(1).KoppelStatus, 0);
    ZetNaam("Twee");
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    EXPECT_EQ(Naam(), "Een");
    ASSERT_TRUE(lijst.WisselOnderneming(1));
    EXPECT_EQ(Naam(), "Twee");

    // To the current one: neither saved nor loaded.
    const QByteArray opgeslagen = lijst.Onderneming(1).JaarstukStream;
    ZetNaam("Niet bewaard");
    EXPECT_TRUE(lijst.WisselOnderneming(1));
    EXPECT_EQ(Naam(), "Niet bewaard");
    EXPECT_EQ(lijst.Onderneming(1).JaarstukStream, opgeslagen);
    EXPECT_TRUE(meldingen.isEmpty());
}

// The name has its own place in the link record: the legal form behind it and
// the capital shares at 256-268 leave it whole, and the return's screens read it
// where the annual accounts write it.
TEST_F(OndernemingenTest, NaamStaatVrijVanDeVeldenErachter)
{
    lijst.NieuweOnderneming();
    TOnderneming& o = lijst.Onderneming(0);
    o.Link.ZetTekst(olr::Naam, 40, QStringLiteral("Bakkerij Jansen en Zonen"));
    o.Link.ZetTekst(olr::Rechtsvorm, 2, QStringLiteral("EZ"));
    for (int offset = 256; offset <= 268; offset += 4) o.Link.ZetInt32(offset, 1234567);
    EXPECT_EQ(o.Naam(), QStringLiteral("Bakkerij Jansen en Zonen"));
    EXPECT_EQ(OndernemingNaam(o), QStringLiteral("Bakkerij Jansen en Zonen"));
}

TEST_F(OndernemingenTest, NietGevondenJaarstukBlijftBuiten)
{
    lijst.NieuweOnderneming();
    lijst.NieuweOnderneming();
    ZetNaam("Huidig");
    lijst.Onderneming(0).KoppelStatus = ond::KoppelingNietGevonden;
    lijst.Onderneming(0).Link.ZetTekst(olr::Naam, 40, QStringLiteral("Bakker"));
    EXPECT_FALSE(lijst.WisselOnderneming(0));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout bij wisselen onderneming: \nJaarstukkenbestand Bakker niet gevonden.")) << meldingen[0].toStdString();
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(Naam(), "Huidig");
}

TEST_F(OndernemingenTest, MislukteOpslagStoptDeWissel)
{
    lijst.NieuweOnderneming();
    lijst.NieuweOnderneming();
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("a"));
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("b"));
    EXPECT_FALSE(lijst.WisselOnderneming(0));
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 3);  // the edits are still there
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("\r\nFout bij opslag naar Stream\n")) << meldingen[0].toStdString();
}

TEST_F(OndernemingenTest, MislukteLaadHoudtDeVorigeOnderneming)
{
    lijst.NieuweOnderneming();
    lijst.NieuweOnderneming();
    ZetNaam("Vorige");
    lijst.Onderneming(0).JaarstukStream = Blok(1029, QByteArray(2460, '\0')) + Blok(1021, QByteArray(4804, '\0'));
    const QByteArray doel = lijst.Onderneming(0).JaarstukStream;
    EXPECT_FALSE(lijst.WisselOnderneming(0));
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(Naam(), "Vorige");
    EXPECT_EQ(lijst.Onderneming(0).JaarstukStream, doel);
    // A later switch saves the previous enterprise, never the half-loaded areas over the target.
    lijst.Onderneming(0).JaarstukStream.clear();
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    ASSERT_TRUE(lijst.WisselOnderneming(1));
    EXPECT_EQ(Naam(), "Vorige");
}

TEST_F(OndernemingenTest, VerwijderenKiestDeVolgendeOnderneming)
{
    lijst.NieuweOnderneming();
    ZetNaam("A");
    lijst.NieuweOnderneming();
    ZetNaam("B");
    lijst.NieuweOnderneming();
    ZetNaam("C");
    ASSERT_TRUE(lijst.WisselOnderneming(1));
    // One before the current one: the same enterprise stays current.
    EXPECT_TRUE(lijst.VerwijderOnderneming(0));
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(Naam(), "B");
    // The current one itself: the first becomes current.
    ASSERT_TRUE(lijst.WisselOnderneming(1));
    EXPECT_TRUE(lijst.VerwijderOnderneming(1));
    EXPECT_EQ(lijst.Aantal(), 1);
    EXPECT_EQ(Naam(), "B");
    // The only one: a new, empty, current enterprise.
    EXPECT_TRUE(lijst.VerwijderOnderneming(0));
    ASSERT_EQ(lijst.Aantal(), 1);
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(lijst.Onderneming(0).KoppelStatus, 0);
    EXPECT_EQ(lijst.Onderneming(0).Link.Byte(olr::Opslag), 1);
    EXPECT_EQ(Naam(), "");
}

TEST_F(OndernemingenTest, AlleOverigenNietGevonden)
{
    lijst.NieuweOnderneming();
    lijst.NieuweOnderneming();
    lijst.Onderneming(0).KoppelStatus = ond::KoppelingNietGevonden;
    const QByteArray stream = lijst.Onderneming(0).JaarstukStream;
    const QByteArray link = lijst.Onderneming(0).Link.Bytes();
    EXPECT_TRUE(lijst.VerwijderOnderneming(1));
    ASSERT_EQ(lijst.Aantal(), 2);
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(lijst.Onderneming(0).JaarstukStream, stream);
    EXPECT_EQ(lijst.Onderneming(0).Link.Bytes(), link);
    EXPECT_FALSE(lijst.HeeftJaarstukken());
    lijst.Onderneming(1).KoppelStatus = 1;
    EXPECT_TRUE(lijst.HeeftJaarstukken());
}

TEST_F(OndernemingenTest, NaamEnRecordZoeken)
{
    lijst.NieuweOnderneming();
    EXPECT_EQ(OndernemingNaam(lijst.Onderneming(0)), "(naam onderneming = [niet gevuld])");
    lijst.Onderneming(0).Link.ZetTekst(olr::Naam, 40, QStringLiteral("Bakkerij"));
    EXPECT_EQ(OndernemingNaam(lijst.Onderneming(0)), "Bakkerij");

    ib::TRecordBytes record(ond::LinkRecordGrootte);
    int index = 5;
    EXPECT_FALSE(ZoekOndernemingBijRecord(record, index));  // document id 0 never matches
    EXPECT_EQ(index, -1);
    lijst.Onderneming(0).Link.ZetInt32(olr::DocumentID, 42);
    record.ZetInt32(olr::DocumentID, 42);
    EXPECT_TRUE(ZoekOndernemingBijRecord(record, index));
    EXPECT_EQ(index, 0);
}

}  // namespace

namespace {

TEST_F(OndernemingenTest, KoppelenNeemtEenLegeOndernemingOfVoegtToe)
{
    lijst.NieuweOnderneming();
    ZetNaam("Eerste");
    lijst.Onderneming(0).KoppelStatus = 1;
    ib::TRecordBytes link(ond::LinkRecordGrootte);
    LeegOndernemingsrecord(link);
    link.ZetTekst(olr::Naam, 40, QStringLiteral("Gekoppeld"));
    // Without the document services every opened enterprise counts as linked.
    EXPECT_EQ(KoppelJaarstuk(link), 1);
    ASSERT_EQ(lijst.Aantal(), 2);
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(lijst.Onderneming(1).Link.Tekst(olr::Naam, 40), "Gekoppeld");

    // A document that cannot be found: the appended enterprise goes again.
    TJaarstukDiensten d = JaarstukDiensten();
    d.openJaarstuk = [](TOnderneming& o) { o.KoppelStatus = ond::KoppelingNietGevonden; };
    RegistreerJaarstukDiensten(d);
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    EXPECT_EQ(KoppelJaarstuk(link), 0);
    EXPECT_EQ(lijst.Aantal(), 2);
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(Naam(), "Eerste");
}

}  // namespace

namespace {

TEST_F(OndernemingenTest, HerladenLaatDeHuidigeOndernemingStaan)
{
    lijst.NieuweOnderneming();
    ZetNaam("Een");
    lijst.NieuweOnderneming();
    ZetNaam("Twee");
    lijst.HerlaadAlle();
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(Naam(), "Twee");
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    EXPECT_EQ(Naam(), "Een");
}

}  // namespace

namespace {

// A failed save of the current enterprise adds nothing: the new enterprise
// would clear the areas that hold the only copy of the edits.
TEST_F(OndernemingenTest, NieuweOndernemingStoptBijMislukteOpslag)
{
    lijst.NieuweOnderneming();
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("a"));
    VoegJaarstukKaartToe(QStringLiteral("301.00"), INT32_MAX, 0, false, QStringLiteral("b"));
    EXPECT_EQ(lijst.NieuweOnderneming(), -1);
    EXPECT_EQ(lijst.Aantal(), 1);
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), 3);
}

// After a return was read: the first enterprise whose annual accounts were
// found is loaded. A load that fails leaves its content protected: the next
// save asks before the partly read areas replace it.
TEST_F(OndernemingenTest, EersteGevondenOndernemingWordtGeladen)
{
    lijst.NieuweOnderneming();
    lijst.NieuweOnderneming();
    ZetNaam("Tweede");
    lijst.NieuweOnderneming();
    ASSERT_TRUE(lijst.WisselOnderneming(1));
    lijst.Onderneming(0).KoppelStatus = ond::KoppelingNietGevonden;
    LeegJaarstukGegevens();
    EXPECT_TRUE(lijst.LaadEerste());
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(Naam(), "Tweede");

    const QByteArray kapot = Blok(1029, QByteArray(2460, '\0')) + Blok(1021, QByteArray(4804, '\0'));
    lijst.Onderneming(1).JaarstukStream = kapot;
    EXPECT_FALSE(lijst.LaadEerste());
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    antwoord = mr::No;
    meldingen.clear();
    TWbStream stream(lijst.HuidigeOnderneming());
    EXPECT_FALSE(stream.Opslaan());
    EXPECT_EQ(meldingen.size(), 1);
    EXPECT_EQ(lijst.Onderneming(1).JaarstukStream, kapot);

    // Nothing found at all: the first one is current, nothing is loaded.
    for (int i = 0; i < lijst.Aantal(); ++i) lijst.Onderneming(i).KoppelStatus = ond::KoppelingNietGevonden;
    EXPECT_TRUE(lijst.LaadEerste());
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
}

// Saving the return numbers the enterprises with annual accounts 1, 2, ...
// in their link records, which the save of each annual-accounts document
// reads as its mark with the client. An enterprise whose annual accounts were
// not found keeps its link record as it was, but counts.
TEST_F(OndernemingenTest, AangifteOpslagNummertDeKoppelrecords)
{
    MaakPersoonRecords();
    MaakRekenvariabelen();
    RegistreerOrvRekenKoppeling();
    Kaartenbak().Maak();
    for (int i = 0; i < 3; ++i) {
        lijst.NieuweOnderneming();
        lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
    }
    lijst.Onderneming(1).KoppelStatus = ond::KoppelingNietGevonden;
    lijst.Onderneming(1).Link.ZetInt32(olr::Volgnummer, 7);

    TOrvStream aangifte;
    EXPECT_TRUE(aangifte.Opslaan()) << aangifte.LaatsteFout().toStdString();
    EXPECT_EQ(lijst.Onderneming(0).Link.Int32(olr::Volgnummer), 1);
    EXPECT_EQ(lijst.Onderneming(1).Link.Int32(olr::Volgnummer), 7);
    EXPECT_EQ(lijst.Onderneming(2).Link.Int32(olr::Volgnummer), 3);
    EXPECT_EQ(lijst.Onderneming(2).Volgnummer, 3);

    ResetOrvRekenData();
    ResetRekenGegevens();
    ResetKaartenbak();
    VrijPersoonRecords();
}

TEST_F(OndernemingenTest, JaarstukPadUitHetKoppelrecord)
{
    struct Geval {
        const char* bestand;
        int eigenMap;
        const char* map;
        const char* pad;
    };
    for (const Geval& g : {Geval{"", 0, "", ""},
                           {"*", 0, "", "/data/Jansen.a22w"},
                           {"bakker.a22w", 0, "", "/data/bakker.a22w"},
                           {"bakker.a22w", 1, "/elders", "/elders/bakker.a22w"},
                           {"bakker.a22w", 1, "C:\\oud\\", "C:\\oud\\bakker.a22w"}}) {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetTekst(olr::Bestandsnaam, 40, QString::fromLatin1(g.bestand));
        link.ZetByte(olr::EigenMap, static_cast<uint8_t>(g.eigenMap));
        link.ZetTekst(olr::Map, 128, QString::fromLatin1(g.map));
        EXPECT_EQ(BepaalJaarstukPad(link, QStringLiteral("/data/Jansen"), QStringLiteral("/data")), g.pad) << g.bestand;
    }
}

}  // namespace
