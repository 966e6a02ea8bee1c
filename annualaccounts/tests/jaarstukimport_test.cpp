/*
 * Exercises the path by which a bookkeeping file ends up as cards in the annual accounts. A helper
 * writes the text to a temporary file and reads it into `import`, and `OntvangImport` then books
 * that reading into the card store shared through `JaarstukGegevens()`. The tests look at the
 * resulting cards, at the unchanged state after a refusal, at the removal of this year's amounts,
 * at the question put before importing and at the contents list. Reading alone books nothing, so
 * each test reads first and books afterwards.
 */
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
        LeesBestand(QStringLiteral("e.txt"), "WA2021\nOnderneming\nkop\n" + regels);
    }
    void LeesBestand(const QString& naam, const QByteArray& inhoud)
    {
        import = TBoekhoudImport{};
        // The codes go in after the reset and before the reading, because a fresh
        // `TBoekhoudImport` would drop codes supplied earlier.
        LeverImportCodes(import);
        const QString pad = map.filePath(naam);
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        // Closing flushes the buffered bytes, so the reader finds the whole file. Opening with
        // WriteOnly truncates, which lets successive rounds reuse the same name.
        f.close();
        ASSERT_TRUE(import.LeesBestand(pad));
        // A failing ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(import.Fouten.isEmpty()) << import.Fouten.join(u'\n').toStdString();
    }
    static QStringList Codes()
    {
        QStringList codes;
        const TKaartenbak& bak = JaarstukGegevens().Kaarten;
        // Slots count from 1 and `VolgendeVrij` is the first one not handed out. The codes come in
        // slot order, duplicates included, and slots with a status other than 1 are skipped.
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
        // Starts from an empty card, so nothing an earlier user left in the slot shines through.
        // The totals are not touched here; a test that needs them calls `BerekenJaarstukTotalen`
        // itself.
        kaart = TKaart{};
        kaart.ZetCode(QString::fromLatin1(code));
        for (const auto& [kolom, bedrag] : bedragen) kaart.ZetBedrag(kolom, bedrag);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }
    // Finds the first used card with this code, or null. The pointer goes into the store itself,
    // so look the card up again after emptying or importing.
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

// A file that cannot be booked as a whole books nothing and names the line
// and the code of the first fault; the cards present stay as they were,
// also when the user chose to remove them.
TEST_F(JaarstukImportTest, ImportIsAllesOfNiets)
{
    QByteArray vol;
    for (int i = 0; i < 1700; ++i) vol += "3d;1;0;kaart\n";
    // The largest 32-bit value fits by itself; only a second one pushes the total over the limit.
    const QByteArray groot = "3d;2147483647;0;a\n";
    const QByteArray grootVJ = "3d;0;2147483647;a\n";
    const QByteArray xml = "<xml><Root>\n<R><code>11d</code><Bedrag>5</Bedrag></R>\n"
                           "<R><code>3d</code><Bedrag>2147483647</Bedrag></R>\n"
                           "<R><code>3d</code><Bedrag>2147483647</Bedrag></R>\n</Root></xml>\n";
    const struct {
        const char* naam;
        QString bestand;
        QByteArray inhoud;
        bool beide;
        QString melding;
    } gevallen[] = {
        {"kaartenbak vol", "e.txt", "WA2021\nO\nkop\n" + vol, true, "Fout op regel %1, code 3d: de kaartenbak zit vol"},
        {"totaal buiten 32 bits", "e.txt", "WA2021\nO\nkop\n" + groot + groot, true,
         "Fout op regel 5, code 3d: een totaal van vak 301.00 komt buiten het bereik van 32 bits."},
        {"totaal vorig jaar", "e.txt", "WA2021\nO\nkop\n3d;7;0;b\n" + grootVJ + grootVJ, true,
         "Fout op regel 6, code 3d: een totaal van vak 301.00"},
        {"xml", "e.xml", xml, true, "Fout bij element 3, code 3d: een totaal van vak 301.00"},
        {"bedrag buiten 32 bits", "e.txt", "WA2021\nO\nkop\n11d;500;0;klein\n3d;4294967396;0;te groot\n", false,
         "Fout op regel 5, code 3d: bedrag 4294967396 is te groot."},
    };
    for (const auto& geval : gevallen) {
        for (int keuze : {0, 1, 2}) {
            SCOPED_TRACE(std::string(geval.naam) + " keuze " + std::to_string(keuze));
            LeegJaarstukKaarten();
            // The negative amounts keep the first large line within range whether or not this card
            // still counts: -50 + 2147483647 = 2147483597. The fault thus falls on the second
            // large line for each choice.
            VoegKaartToe("301.00", {{4, -50}, {2, -40}});
            VoegKaartToe("1110.00", {{1, 70}, {4, 900}});
            BerekenJaarstukTotalen();
            const auto totalen = JaarstukGegevens().Totalen;
            const TKaartenbak bak = JaarstukGegevens().Kaarten;
            LeesBestand(geval.bestand, geval.inhoud);
            // The cards left after the choice set the line at which the store is full.
            const int vrij = jsd::MaxKaarten - (keuze == 1 ? 1 : 3);
            const QString verwacht =
                geval.melding.contains(u'%') ? QString(geval.melding).arg(4 + vrij) : geval.melding;
            try {
                OntvangImport(geval.beide, import, keuze);
                ADD_FAILURE() << "geen fout";
            } catch (const ETavFout& e) {
                EXPECT_TRUE(e.Melding().startsWith(verwacht)) << e.Melding().toStdString();
            }
            EXPECT_EQ(Codes(), QStringList({"301.00", "1110.00"}));
            EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), bak.VolgendeVrij());
            EXPECT_EQ(Kaart(QStringLiteral("301.00"))->Bedrag(4), -50);
            EXPECT_EQ(Kaart(QStringLiteral("1110.00"))->Bedrag(1), 70);
            for (int item = js::EersteTotaal; item <= js::LaatsteTotaal; ++item)
                ASSERT_EQ(JaarstukGegevens().Totalen[item], totalen[item]) << item;
        }
    }
    // What fits is booked in full.
    LeegJaarstukKaarten();
    // 1599 cards in slots 1 to 1599 bring `VolgendeVrij` to 1600, the value at which the store is
    // full.
    vol.truncate(1599 * static_cast<qsizetype>(qstrlen("3d;1;0;kaart\n")));
    Lees(vol);
    OntvangImport(true, import, 1);
    EXPECT_EQ(JaarstukGegevens().Kaarten.VolgendeVrij(), jsd::MaxKaarten);
}

// With only the end balance taken, a file of previous-year amounts books
// nothing: it is refused before "Alle aanwezige bedragen verwijderen"
// removes the cards present.
TEST_F(JaarstukImportTest, NietsTeBoekenLaatDeKaartenStaan)
{
    LeegJaarstukKaarten();
    VoegKaartToe("301.00", {{4, -50}});
    Lees("3d;0;500;alleen vorig jaar\n");
    try {
        OntvangImport(false, import, 1);
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("Het importbestand bevat geen enkel bedrag om te boeken.")))
            << e.Melding().toStdString();
    }
    EXPECT_EQ(Codes(), QStringList({"301.00"}));
    // The same reading can be booked after the refusal, now with last year's amounts included.
    OntvangImport(true, import, 1);
    ASSERT_EQ(Codes(), QStringList({"301.00"}));
    EXPECT_EQ(Kaart(QStringLiteral("301.00"))->Merk(), QStringLiteral("*"));  // the imported card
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
    // Column 4 is kept in this box but cleared in 1101.00 below, so what counts as this year's
    // amount depends on the box.
    EXPECT_EQ(r->Bedrag(4), 900);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(4), 0);
    EXPECT_EQ(Kaart(QStringLiteral("1101.00"))->Bedrag(2), 400);
    EXPECT_EQ(Kaart(QStringLiteral("401.10"))->Bedrag(13), 20);

    // With nothing of last year on the card, clearing this year's amount removes the card itself.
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
    // Last year's amount matters only when the first argument is true, so the same data gives no
    // question with false.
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
    // `VoegKaartToe` writes only the card, so the totals are brought up to date before the list is
    // made.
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
    // The list opens with a title, so a code's index fits it directly; the markings have no title
    // and are shifted down by one.
    EXPECT_EQ(markering.at(herwaardering - 1), 6);
    EXPECT_EQ(markering.at(goodwill - 1), 5);
    EXPECT_EQ(markering.at(voorraad - 1), 0);
}

}  // namespace
