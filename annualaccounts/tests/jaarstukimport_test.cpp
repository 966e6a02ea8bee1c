#include "annualaccounts/boekhoudimport.h"
#include "annualaccounts/jaarstukimport.h"
#include "foundation/tavfout.h"
#include "jaarstukfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class JaarstukImportTest : public JaarstukTest {
protected:
    void Lees(const QByteArray& regels)
    {
        LeverImportCodes(import);
        const QString pad = map.filePath(QStringLiteral("e.txt"));
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("WA2021\nOnderneming\nkop\n" + regels);
        f.close();
        ASSERT_TRUE(import.LeesBestand(pad));
        ASSERT_TRUE(import.Fouten.isEmpty()) << import.Fouten.join(u'\n').toStdString();
    }
    static QStringList Codes()
    {
        QStringList codes;
        const TKaartenbak& bak = JaarstukGegevens().Kaarten;
        for (int s = 1; s < bak.VolgendeVrij(); ++s)
            if (bak.Status(s) == 1) codes << bak.Kaart(s).Code();
        return codes;
    }
    // Adds a card of one's own to box `code`, with amounts by column (1-based).
    static void VoegKaartToe(const char* code, std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        const int slot = bak.VolgendeVrij();
        TKaart& kaart = bak.Kaart(slot);
        kaart = TKaart{};
        kaart.ZetCode(QString::fromLatin1(code));
        for (const auto& [kolom, bedrag] : bedragen) kaart.ZetBedrag(kolom, bedrag);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }
    static const TKaart* Kaart(const QString& code)
    {
        const TKaartenbak& bak = JaarstukGegevens().Kaarten;
        for (int s = 1; s < bak.VolgendeVrij(); ++s)
            if (bak.Status(s) == 1 && bak.Kaart(s).Code() == code) return &bak.Kaart(s);
        return nullptr;
    }
    QTemporaryDir map;
    TBoekhoudImport import;
};

TEST_F(JaarstukImportTest, RegelsWordenKaartenMetHerwaarderingOokInVermogen)
{
    Lees("11d;500;400;herwaardering\n18b2;30;20;afschrijving\n");
    OntvangImport(true, import);
    EXPECT_EQ(Codes(), QStringList({"1104.00", "1101.00", "401.10"}));
    const TKaart* gebouw = Kaart(QStringLiteral("401.10"));
    EXPECT_EQ(gebouw->Bedrag(10), 30);
    EXPECT_EQ(gebouw->Bedrag(13), 20);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(4), 500);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(2), 400);
    EXPECT_EQ(Kaart(QStringLiteral("1104.00"))->Merk(), QStringLiteral("*"));
    // Only the end balance: the previous-year amounts stay out.
    LeegJaarstukKaarten();
    OntvangImport(false, import);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(2), 0);
}

TEST_F(JaarstukImportTest, BedragBuiten32BitsMaaktGeenKaarten)
{
    Lees("11d;500;0;klein\n3d;4294967396;0;te groot\n");
    EXPECT_THROW(OntvangImport(true, import), ETavFout);
    EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(JaarstukImportTest, BedragenDitBoekjaarVerwijderen)
{
    Lees("11d;500;400;herwaardering\n18b2;30;20;afschrijving\n");
    OntvangImport(true, import);
    VoegKaartToe("1110.00", {{1, 70}, {2, 5}, {4, 900}});

    WisBedragenDitBoekjaar();
    // The reserve keeps its previous balance; the other boxes keep what is
    // left of last year, and the building without it is emptied.
    const TKaart* r = Kaart(QStringLiteral("1110.00"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Bedrag(1), 0);
    EXPECT_EQ(r->Bedrag(2), 0);
    EXPECT_EQ(r->Bedrag(4), 900);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(4), 0);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(2), 400);
    EXPECT_EQ(Kaart(QStringLiteral("401.10"))->Bedrag(13), 20);

    Lees("18b2;30;0;alleen dit jaar\n");
    LeegJaarstukKaarten();
    OntvangImport(false, import);
    WisBedragenDitBoekjaar();
    EXPECT_FALSE(Kaart(QStringLiteral("401.10")));
}

TEST_F(JaarstukImportTest, VraagVoorHetImporteren)
{
    TJaarstukData& d = Jaarstukdata();
    EXPECT_FALSE(BepaalImportVraag(true, QStringLiteral("X"), QStringLiteral("x.a22w")).Vragen);
    d.Post(21022, 6) = 10;  // only last year's result
    EXPECT_FALSE(BepaalImportVraag(false, QStringLiteral("X"), QStringLiteral("x.a22w")).Vragen);
    TImportVraag vraag = BepaalImportVraag(true, QStringLiteral("X"), QStringLiteral("x.a22w"));
    EXPECT_TRUE(vraag.Vragen);
    EXPECT_EQ(vraag.Opties.size(), 2);
    EXPECT_TRUE(vraag.Toelichting.endsWith(QStringLiteral("de bedragen van het vorig boekjaar aanwezig")));
    d.Post(21020, 3) = 5;
    vraag = BepaalImportVraag(false, QStringLiteral("X"), QStringLiteral("x.a22w"));
    EXPECT_EQ(vraag.Toelichting, QStringLiteral("Importeren boekhoudgegevens in jaarstukken:\r\nX - x.a22w\r\n"
                                                "In dit jaarstuk zijn al bedragen van dit boekjaar ingevuld."));
    EXPECT_EQ(vraag.Opties.constLast(), QStringLiteral("De bedragen van dit boekjaar verwijderen"));
}

// Contents lines: "c" for a box with imported cards and amounts, "*" for
// amounts without imported cards; page markers 6 and 5.
TEST_F(JaarstukImportTest, InhoudsregelsEnPaginamarkeringen)
{
    Lees("11d;500;0;herwaardering\n");
    OntvangImport(true, import);
    VoegKaartToe("301.00", {{4, 50}});
    BerekenJaarstukTotalen();

    const QStringList lijst = JaarstukKoppelLijst();
    EXPECT_EQ(lijst.constFirst(), QStringLiteral("jaarstukken~koppelen"));
    const int herwaardering = IndexInCodelijst(QStringLiteral("1104.00"));
    const int goodwill = IndexInCodelijst(QStringLiteral("301.00"));
    const int voorraad = IndexInCodelijst(QStringLiteral("601.00"));
    EXPECT_EQ(lijst.at(herwaardering).left(12), QStringLiteral(" c 1104.00  "));
    EXPECT_EQ(lijst.at(goodwill).left(3), QStringLiteral(" * "));
    EXPECT_EQ(lijst.at(voorraad).left(3), QStringLiteral("   "));
    const std::vector<int> markering = JaarstukPaginaMarkeringen();
    EXPECT_EQ(markering.at(herwaardering - 1), 6);
    EXPECT_EQ(markering.at(goodwill - 1), 5);
    EXPECT_EQ(markering.at(voorraad - 1), 0);
}

}  // namespace
