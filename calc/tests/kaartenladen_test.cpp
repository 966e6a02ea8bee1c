/*
 * Puts cards in the shared card tray, loads them into the calculation and checks card statuses,
 * card contents and code totals. During a load the box table decides which routine computes a card
 * and which code a column is added to, with separate totals per card letter. Other tests turn or
 * remove cards by letter without a load. The last test registers the calculation steps and follows
 * amounts from the cards through to the income items. Tray, box table, load state and calculation
 * data are shared, so the fixture rebuilds them for each test.
 */
#include "calc/kaartenladen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class KaartenLadenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
        ResetKaartenbak();
        Kaartenbak().Maak();
        // TearDown leaves the load state alone, so flags such as MerkGezien have to be cleared
        // here.
        ResetKaartLaadToestand();
        BouwDoostabel();
        InitFiscDat();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        ResetDoostabel();
        ResetKaartenbak();
        ResetRekenGegevens();
    }

    // Puts a card in the next free slot and returns its slot.
    int NieuweKaart(const char* code, const char* letter, std::initializer_list<std::pair<int, int32_t>> bedragen,
                    int16_t status = 1)
    {
        // No check for a full tray: the caller may add at most kb::AantalSlots cards, since the
        // next free slot then lies one past the last.
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        TKaart& k = bak.Kaart(slot);
        // A released slot keeps its old contents, so the card is emptied before the new values go
        // in.
        LeegKaart(k);
        k.ZetCode(QString::fromLatin1(code));
        k.ZetLetter(QString::fromLatin1(letter));
        for (auto [i, v] : bedragen) k.ZetBedrag(i, v);
        // Status 1 is a card in use, 0 a released one; 2 marks a card that a load keeps even when
        // it is empty.
        bak.ZetStatus(slot, status);
        bak.ZetVolgendeVrij(slot + 1);
        return slot;
    }

    // The code must exist in the table, as the index found is not checked. The result refers to
    // the table itself and may not be used after ResetDoostabel.
    static const TCode& Rij(const char* code) { return Doostabel().Regel(ZoekCodeIndex(QString::fromLatin1(code))); }

    // The first box whose letters do (not) hold "C".
    static QString BoxMetLetters(bool metC)
    {
        // Table rows count from 1 up to and including Aantal().
        for (int i = 1; i <= Doostabel().Aantal(); ++i) {
            const TCode& r = Doostabel().Regel(i);
            if (!r.Code.isEmpty() && r.Letters.contains(u'C') == metC) return r.Code;
        }
        // An empty result means that no box qualifies; callers assert on it before making cards.
        return QString();
    }
};

TEST_F(KaartenLadenTest, ZonderKaartenAlleenDeMarkeringen)
{
    // A leftover total from before the load; it has to be gone afterwards, because a load starts
    // its totals afresh.
    Codetotaal(3, 1500) = 9;
    LeesKaartenInBerekening();
    int nietNul = 0;
    // Counts the filled totals over all arrays and codes, so a stray amount anywhere shows up. The
    // two allowed are the INT32_MAX markers at code 1000 of arrays 0 and 1.
    for (int a = 0; a < rv::AantalCodeArrays; ++a)
        for (int c = rv::EersteCode; c <= rv::LaatsteCode; ++c) nietNul += Codetotaal(a, c) != 0;
    EXPECT_EQ(nietNul, 2);
    EXPECT_EQ(Codetotaal(0, 1000), INT32_MAX);
    EXPECT_EQ(Codetotaal(1, 1000), INT32_MAX);
}

TEST_F(KaartenLadenTest, KaartenTellenOpPerEigenaarEnRoutineLoopt)
{
    // Box 1130.00 (routine 7): A3 := Trunc(A2 x 0.7).
    const TCode& rij = Rij("1130.00");
    // The amounts expected below hold for routine 7 only, so a changed box table stops the test
    // here.
    ASSERT_EQ(rij.Routine, 7);
    const int slot = NieuweKaart("1130.00", "A", {{2, 1000}});
    NieuweKaart("1130.00", "A", {{2, 2000}});
    NieuweKaart("1130.00", "E", {{2, 500}});
    const int vreemd = NieuweKaart("9999.99", "A", {{2, 77}});
    LeesKaartenInBerekening();

    EXPECT_EQ(Kaartenbak().Kaart(slot).Bedrag(3), 700);  // the routine's result is kept on the card
    for (int kolom : {2, 3}) {
        const int code = rij.ItemNummers[kolom];
        if (code == 0) continue;
        // Owner A has 1000 + 2000 = 3000 in column 2 and 700 + 1400 = 2100 in column 3. The E card
        // goes to array 1 with 500 and 350.
        EXPECT_EQ(Codetotaal(0, code), kolom == 2 ? 3000 : 2100) << kolom;
        EXPECT_EQ(Codetotaal(1, code), kolom == 2 ? 500 : 350) << kolom;
    }
    // A card of an unknown box stays as it is and adds nothing.
    EXPECT_EQ(Kaartenbak().Status(vreemd), 1);
    EXPECT_EQ(Kaartenbak().Kaart(vreemd).Bedrag(2), 77);
    // Column 3 still at 0 shows that no routine ran on the card.
    EXPECT_EQ(Kaartenbak().Kaart(vreemd).Bedrag(3), 0);
}

TEST_F(KaartenLadenTest, LegeKaartWordtVrijgegevenBehalveBewaard)
{
    const int leeg = NieuweKaart("1130.00", "A", {});
    // The same empty card, but with status 2: that status alone makes the difference between being
    // kept and being released.
    const int bewaard = NieuweKaart("1130.00", "A", {}, 2);
    LeesKaartenInBerekening();
    EXPECT_EQ(Kaartenbak().Status(leeg), 0);
    EXPECT_EQ(Kaartenbak().Status(bewaard), 2);
}

// A released card keeps its contents but counts no longer; the card that a
// load releases itself still counts in that load.
TEST_F(KaartenLadenTest, VrijgegevenKaartTeltNietMeer)
{
    const TCode& rij = Rij("0340.00");
    int kolom = 0;
    // Looks for the first column that is both shown (a length other than 0) and added to a code,
    // because an amount elsewhere could not be followed into a total.
    for (int i = 1; i <= 18 && kolom == 0; ++i)
        if (rij.ItemNummers[i] != 0 && rij.KolomLengte[i] != 0) kolom = i;
    ASSERT_NE(kolom, 0);
    const int code = rij.ItemNummers[kolom];
    const int slot = NieuweKaart("0340.00", "C", {{kolom, 400}});
    LeesKaartenInBerekening();
    EXPECT_EQ(Kaartenbak().Status(slot), 0);
    EXPECT_EQ(Codetotaal(KaartSoortIndex(QStringLiteral("C")), code), 400);
    // The second load rebuilds the totals and skips the card, which now has status 0. The 400
    // therefore drops out of the total while still standing on the card.
    LeesKaartenInBerekening();
    EXPECT_EQ(Codetotaal(KaartSoortIndex(QStringLiteral("C")), code), 0);
    EXPECT_EQ(Kaartenbak().Kaart(slot).Bedrag(kolom), 400);
}

TEST_F(KaartenLadenTest, VolleKaartenbakZonderBereikfout)
{
    // Fills the tray to the last slot, so that the next free slot lies outside it and a load
    // reading up to and including that number would go out of range. With 1 on each card the total
    // equals the number of slots.
    for (int i = 1; i <= kb::AantalSlots; ++i) NieuweKaart("1130.00", "A", {{2, 1}});
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), kb::AantalSlots + 1);
    EXPECT_NO_THROW(LeesKaartenInBerekening());
    EXPECT_EQ(Codetotaal(0, Rij("1130.00").ItemNummers[2]), kb::AantalSlots);
}

TEST_F(KaartenLadenTest, BFKaartAlleenBijBoxMetC)
{
    const QString metC = BoxMetLetters(true);
    const QString zonderC = BoxMetLetters(false);
    ASSERT_FALSE(metC.isEmpty());
    ASSERT_FALSE(zonderC.isEmpty());
    // The temporary byte array lives until the end of the whole statement, so its pointer is still
    // valid while NieuweKaart copies the text.
    const int blijft = NieuweKaart(metC.toLatin1().constData(), "B", {{1, 5}});
    const int weg = NieuweKaart(zonderC.toLatin1().constData(), "F", {{1, 5}});
    // An A card in the same box as the F card: it stays, so the missing C matters for letters B
    // and F and not for the box as a whole.
    const int gewoon = NieuweKaart(zonderC.toLatin1().constData(), "A", {{1, 5}});
    VerwijderOngeldigeBFKaarten();
    EXPECT_EQ(Kaartenbak().Status(blijft), 1);
    EXPECT_EQ(Kaartenbak().Status(weg), 0);
    EXPECT_EQ(Kaartenbak().Status(gewoon), 1);
}

TEST_F(KaartenLadenTest, MerkEnVlagletter)
{
    const TCode& rij = Rij("0930.00");  // routine 28 reads the flag "j"
    const int slot = NieuweKaart("0930.00", "A", {{1, 1000}});
    // A reference into the tray, so the checks below see what the load changed on the card.
    TKaart& k = Kaartenbak().Kaart(slot);
    // The load has to turn the flag into lower case before the routine runs: "j" gives 200 of the
    // 1000, whereas routine 28 would put the full 1000 in column 3 for "J".
    k.ZetIndicator(QStringLiteral("J"));
    k.ZetMerk(QStringLiteral("*"));
    k.ZetOmschrijving(QStringLiteral("Wagen\tA"));
    k.ZetOmschrijving2(QStringLiteral("blijft"));
    LeesKaartenInBerekening();
    EXPECT_TRUE(KaartLaadToestand().MerkGezien);
    EXPECT_EQ(k.Indicator(), QStringLiteral("j"));
    EXPECT_EQ(k.Bedrag(3), 200);
    // The tab is taken out first and the remaining text is then cut to the box's description
    // length.
    EXPECT_EQ(k.Omschrijving(), QStringLiteral("WagenA").left(rij.OmschrijvingLengte));
    EXPECT_EQ(k.Omschrijving2(), QStringLiteral("blijft"));
}

// A card whose only content is its first date column (the second period
// text: a child's birth date, a travel period) is filled: a load and a turn
// of the card kinds keep it; a text in a column the box does not show counts
// for nothing.
TEST_F(KaartenLadenTest, CardWithOnlyItsFirstDateIsKept)
{
    // DatumSoort belongs to the Periode2 text and Datum2Soort to Periode1. This box shows the
    // first and not the second, on which the difference between the cards below rests.
    ASSERT_NE(Rij("1433.00").DatumSoort, 0);
    ASSERT_EQ(Rij("1433.00").Datum2Soort, 0);
    const int kind = NieuweKaart("1433.00", "A", {});
    Kaartenbak().Kaart(kind).ZetPeriode2(QStringLiteral("14032005"));
    const int reis = NieuweKaart("0220.00", "A", {});
    Kaartenbak().Kaart(reis).ZetPeriode2(QStringLiteral("0101-3112"));
    const int verborgen = NieuweKaart("1433.00", "A", {});
    // The same date, but in the text that this box does not show: the card counts as empty and is
    // released.
    Kaartenbak().Kaart(verborgen).ZetPeriode1(QStringLiteral("14032005"));
    LeesKaartenInBerekening();
    ZetKaartSoortenOm();
    EXPECT_EQ(Kaartenbak().Status(kind), 1);
    EXPECT_EQ(Kaartenbak().Kaart(kind).Periode2(), QStringLiteral("14032005"));
    EXPECT_EQ(Kaartenbak().Status(reis), 1);
    EXPECT_EQ(Kaartenbak().Status(verborgen), 0);
}

TEST_F(KaartenLadenTest, KaartsoortenOmzetten)
{
    QString mBox;
    for (int i = 1; i <= Doostabel().Aantal() && mBox.isEmpty(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        // Without a routine the amount in column 1 stays as entered, and the column must be shown
        // for the card to count as filled.
        if (r.Letters.contains(u'M') && r.Routine == 0 && r.KolomLengte[1] != 0 && r.Soort <= 1) mBox = r.Code;
    }
    ASSERT_FALSE(mBox.isEmpty());
    // Kept in a variable because its pointer is used for several cards below.
    const QByteArray code = mBox.toLatin1();
    const int a = NieuweKaart(code.constData(), "A", {{1, 5}});
    const int e = NieuweKaart(code.constData(), "E", {{1, 5}});
    const int leeg = NieuweKaart(code.constData(), "A", {});
    // Argument 0 turns the A card into C and leaves E alone; argument 1 turns E into G. Empty
    // cards are released along the way, and input 6709 is set to 1.
    ZetKaartenOpMBiljet(0);
    EXPECT_EQ(Kaartenbak().Kaart(a).Letter(), QStringLiteral("C"));
    EXPECT_EQ(Kaartenbak().Kaart(e).Letter(), QStringLiteral("E"));
    EXPECT_EQ(Kaartenbak().Status(leeg), 0);
    EXPECT_EQ(Invoer(0, 6709), 1);
    ZetKaartenOpMBiljet(1);
    EXPECT_EQ(Kaartenbak().Kaart(e).Letter(), QStringLiteral("G"));

    ZetKaartSoortenOm();
    EXPECT_EQ(Kaartenbak().Kaart(a).Letter(), QStringLiteral("A"));
    EXPECT_EQ(Kaartenbak().Kaart(e).Letter(), QStringLiteral("E"));

    // Both cards carry A and E again at this point, so this removal does not depend on the letters
    // C and G.
    VerwijderMKaarten();
    EXPECT_EQ(Kaartenbak().Status(a), 0);
    EXPECT_EQ(Kaartenbak().Status(e), 0);

    const int c = NieuweKaart(code.constData(), "G", {{1, 5}});
    VerwijderKaartenCenG();
    EXPECT_EQ(Kaartenbak().Status(c), 0);
}

// An opened return is recalculated from its cards: routines, code totals,
// posting, box-1 income and the own home.
TEST_F(KaartenLadenTest, LadenEnHerberekenen)
{
    // The step registry is shared and not part of the fixture, so this test empties it before use
    // and again at the end.
    ResetRekenStappen();
    RegistreerKaarttotalenStappen(RekenStappen());
    RegistreerInkomenBox1Stappen(RekenStappen());
    RegistreerEigenWoningStappen(RekenStappen());
    RegistreerEigenWoningLeningenStappen(RekenStappen());
    for (TStap stap : {TStap::BerekenInkomenBox1, TStap::BerekenInkomenVoorAftrekAlle, TStap::BerekenInkomenAlleBoxenAlle,
                       TStap::BerekenDrempelinkomenAlle, TStap::KopieerOverigeInvoer, TStap::BerekenEigenWoningStap,
                       TStap::VerdeelEigenWoningPosten})
        EXPECT_TRUE(RekenStappen().Geregistreerd(stap)) << StapNaam(stap);

    // Wages on the first box that feeds code 1001, a deemed rental value
    // on the own-home box (1110.00 feeds item 131 through code 1039).
    int loonKolom = 0;
    QString loonBox;
    for (int i = 1; i <= Doostabel().Aantal() && loonBox.isEmpty(); ++i)
        for (int kolom = 1; kolom <= 18; ++kolom)
            if (Doostabel().Regel(i).ItemNummers[kolom] == 1001 && Doostabel().Regel(i).Routine == 0) {
                loonBox = Doostabel().Regel(i).Code;
                loonKolom = kolom;
                break;
            }
    ASSERT_FALSE(loonBox.isEmpty());
    NieuweKaart(loonBox.toLatin1().constData(), "A", {{loonKolom, 40000}});
    const int woning = NieuweKaart("1110.00", "A", {{1, 400000}});
    Kaartenbak().Kaart(woning).ZetPeriode2(QStringLiteral("0101-3112"));
    Kaartenbak().Kaart(woning).ZetLand(QStringLiteral("NLD"));

    // Runs the whole chain in one call: card routines, code totals, posting to items and the
    // registered steps.
    LaadKaartenEnHerbereken();
    // The amount is read from the card instead of being worked out here, so the checks follow one
    // figure from the card to items 131, 330 and 418.
    const int32_t forfait = Kaartenbak().Kaart(woning).Bedrag(3);
    EXPECT_GT(forfait, 0);
    EXPECT_EQ(Item(0, 0, 41), 40000);
    EXPECT_EQ(Item(0, 0, 109), 40000);
    EXPECT_EQ(Item(0, 0, 131), forfait);
    EXPECT_EQ(Item(0, 0, 330), forfait);  // no debt: the whole value is the difference
    EXPECT_GT(Item(0, 0, 148), 0);
    EXPECT_EQ(Item(0, 0, 418), 40000 + forfait - Item(0, 0, 148));
    // No other income or deductions were entered, so the threshold income equals item 418.
    EXPECT_EQ(Item(0, 0, 420), Item(0, 0, 418));
    ResetRekenStappen();
}

}  // namespace
