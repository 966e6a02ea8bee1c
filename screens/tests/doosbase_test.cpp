/*
 * Checks how a box row becomes column and field definitions, and how cards are handed out,
 * recalculated, totalled and cleaned up. The DoosKolommen tests need no card store. The
 * DoosKaartenTest tests share the one global store behind Kaartenbak(), so their fixture resets it
 * before and after each test and records messages instead of showing them. Zet puts cards into
 * chosen slots, after which a test calls the store functions or a TDoosKaarten bound to the store
 * and to the fixture's row lookup.
 */
#include "screens/doosbase.h"

#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "returndoc/doostabel.h"

#include <gtest/gtest.h>

namespace {

// A box row with the amount columns `items` (width 6, item number 1000 +
// column, heading "K<n>").
TCode Regel(const QString& code, uint8_t soort, std::initializer_list<int> items)
{
    TCode r;
    // Whatever is not set below, such as the date, flag and second text fields, keeps the value
    // InitCode gives it; the tests count on those columns being absent unless they switch them on.
    InitCode(r);
    r.Code = r.KorteCode = code;
    r.Soort = soort;
    r.Titel = QStringLiteral("Toets");
    r.OmschrijvingLengte = 20;
    r.OmschrijvingKop = QStringLiteral("Omschrijving");
    for (int i : items) {
        r.KolomLengte[i] = 6;
        r.ItemNummers[i] = static_cast<uint16_t>(1000 + i);
        r.KolomKop[i].vast = QStringLiteral("K%1").arg(i);
    }
    return r;
}

class DoosKaartenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetKaartenbak();
        bak().Maak();
        // Each message is answered with OK at once and kept, so a test can compare texts without a
        // dialog. The lambda holds this, so TearDown has to put the routines back before the
        // fixture is gone.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen.append(m);
            return mr::OK;
        };
        regels = {Regel(QStringLiteral("0110.00"), 1, {1, 4}), Regel(QStringLiteral("0120.00"), 1, {1})};
        opvraag = [this](const QString& code, TCode& r) {
            for (const TCode& kandidaat : regels)
                if (kandidaat.Code == code) {
                    r = kandidaat;
                    return;
                }
            // An unknown code yields a freshly initialised row, never what r held before the call.
            InitCode(r);
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetKaartenbak();
    }
    static TKaartenbak& bak() { return Kaartenbak(); }
    // Puts a card into slot `slot` with the state, code, letter and amount 1.
    void Zet(int slot, int16_t status, const QString& code, int32_t bedrag1, const QString& letter = QStringLiteral("A"))
    {
        TKaart& k = bak().Kaart(slot);
        LeegKaart(k);
        k.ZetCode(code);
        k.ZetLetter(letter);
        k.ZetBedrag(1, bedrag1);
        bak().ZetStatus(slot, status);
        // The next free slot only moves up: after slot 4 it is 5, and filling slot 2 later leaves
        // it at 5. Slots can therefore be filled in any order.
        bak().ZetVolgendeVrij(std::max(bak().VolgendeVrij(), slot + 1));
    }

    std::vector<TCode> regels;
    TCodeOpvraag opvraag;
    QStringList meldingen;
};

}  // namespace

TEST(DoosKolommen, GridOrderHeadingsAndKinds)
{
    TCode r = Regel(QStringLiteral("0110.00"), 1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    r.KolomPositief[2] = 1;
    // The row's arrays are indexed by column number, but defs by display position: column 2 is
    // found at position 7, column 5 at position 2.
    r.KolomKop[5].vast.clear();
    // A column without an item number has no code total to feed, which shows below as TotaalKolom
    // -1.
    r.ItemNummers[9] = 0;
    r.VlagLetters = QStringLiteral("JN");
    r.VlagKop = QStringLiteral("J/N");
    const auto defs = BouwKolomDefs(r);
    // The description, nine amounts and the flag column.
    ASSERT_EQ(defs.size(), 11u);
    EXPECT_EQ(defs[0].Veld, TKaartVeld::Omschrijving);
    std::vector<int> volgorde;
    for (size_t i = 1; i <= 9; ++i) volgorde.push_back(defs[i].BedragNummer);
    EXPECT_EQ(volgorde, (std::vector<int>{4, 5, 6, 7, 8, 1, 2, 3, 9}));
    EXPECT_EQ(defs[7].Validatie, valPosInt);  // item 2 positive-only
    EXPECT_EQ(defs[6].Validatie, valInt);
    EXPECT_EQ(defs[2].Kop, QStringLiteral("Bedrag"));  // item 5 without heading
    EXPECT_EQ(defs[2].TotaalKolom, 5);
    EXPECT_EQ(defs[9].TotaalKolom, -1);  // item 9 feeds no code total
    EXPECT_EQ(defs[10].Validatie, val1KarStr);
    EXPECT_EQ(defs[10].SpecialeTekens, QStringLiteral("JN"));

    // The card frame keeps the natural order; layout 2 shows only the
    // description.
    r.Soort = doos::SoortKaartFrame;
    EXPECT_EQ(BouwKolomDefs(r)[1].BedragNummer, 1);
    r.Soort = doos::SoortAlleenOmschrijving;
    EXPECT_EQ(BouwKolomDefs(r).size(), 1u);
}

TEST(DoosKolommen, ExtraColumnsByKind)
{
    struct Geval {
        uint8_t soort;
        int lengte;
        QString kop;
        TvalType validatie;
        int breedte;
        QString verwachtKop;
    };
    // DatumSoort picks the check and the default width. Kinds 1 and 2 without a heading show their
    // format instead. For kind 4 the length counts up to the card's limit: 0 gives 9, 3 gives 3
    // and 25 is cut to 9.
    const Geval gevallen[] = {
        {1, 0, {}, valDatumEE, 8, QStringLiteral("dd/mm/jjjj")},
        {2, 0, {}, valPeriode, 9, QStringLiteral("dd/mm-dd/mm")},
        {3, 0, QStringLiteral("Jaar van"), valJaarStr, 4, QStringLiteral("Jaar van")},
        {4, 0, QStringLiteral("Land"), valTekst, 9, QStringLiteral("Land")},
        {4, 3, QStringLiteral("Land"), valTekst, 3, QStringLiteral("Land")},
        {4, 25, QStringLiteral("Activiteit"), valTekst, 9, QStringLiteral("Activiteit")},  // the card holds 9
    };
    for (const Geval& g : gevallen) {
        // Without amount columns the extra column comes straight after the description, at index
        // 1.
        TCode r = Regel(QStringLiteral("0110.00"), 1, {});
        r.DatumSoort = g.soort;
        r.DatumLengte = g.lengte;
        r.DatumKop = g.kop;
        const auto defs = BouwKolomDefs(r);
        ASSERT_EQ(defs.size(), 2u) << int(g.soort);
        EXPECT_EQ(defs[1].Veld, TKaartVeld::Extra1);
        EXPECT_EQ(defs[1].Validatie, g.validatie) << int(g.soort);
        EXPECT_EQ(defs[1].Breedte, g.breedte) << int(g.soort);
        EXPECT_EQ(defs[1].Kop, g.verwachtKop) << int(g.soort);
    }
}

TEST(DoosKolommen, FrameFieldsStopAtEighteenAndKeepEmptyHeadings)
{
    // Together with the second description line that TekstLengte brings in, this row asks for 20
    // fields: 2 texts and 18 amounts. Amounts 1 to 16 fit; 17 and 18 are the two reported as
    // dropped.
    TCode r = Regel(QStringLiteral("3805.00"), 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    r.KolomKop[16].vast.clear();
    r.TekstLengte = 25;
    QStringList log;
    QStringList vastgelegd;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        log.append(m);
        return 1;
    };
    FoutRoutineDiensten().registreerInDatabase = [&](const QString&, const QString&, const QString& m) {
        vastgelegd.append(m);
    };
    const auto defs = BouwVeldDefs(r);
    // Restored before the first ASSERT, because a failing one leaves the test at once and the
    // routines refer to its local lists.
    HerstelFoutRoutineDiensten();
    ASSERT_EQ(defs.size(), 18u);
    EXPECT_EQ(defs[0].Veld, TKaartVeld::Omschrijving);
    EXPECT_EQ(defs[1].Veld, TKaartVeld::Omschrijving2);
    EXPECT_EQ(defs[2].BedragNummer, 1);
    EXPECT_EQ(defs[17].BedragNummer, 16);
    // BouwKolomDefs would put "Bedrag" here; the frame's fields leave an empty heading empty.
    EXPECT_TRUE(defs[17].Kop.isEmpty());
    // The two fields past the 18th only go to the log (a test run without
    // a writable log shows the log's own failure note instead).
    for (const QString& m : log) EXPECT_TRUE(m.startsWith(QStringLiteral("viRer32"))) << m.toStdString();
    ASSERT_EQ(vastgelegd.size(), 1);
    EXPECT_TRUE(vastgelegd[0].contains(QStringLiteral("3805.00: 2 velden"))) << vastgelegd[0].toStdString();
}

TEST(DoosKolommen, CardVariablesReachTheCardFields)
{
    TKaart kaart;
    TKolomDef bedrag;
    bedrag.Veld = TKaartVeld::Bedrag;
    bedrag.BedragNummer = 18;
    KaartVariabele(kaart, bedrag).SchrijfInt(77);
    EXPECT_EQ(kaart.Bedrag(18), 77);
    TKolomDef extra1;
    extra1.Veld = TKaartVeld::Extra1;
    KaartVariabele(kaart, extra1).SchrijfTekst(QStringLiteral("0101-3012"));
    EXPECT_EQ(kaart.Periode2(), QStringLiteral("0101-3012"));
    // A binding keeps reaching the card when its bytes are replaced.
    const TVariabele v = KaartVariabele(kaart, bedrag);
    TKaart kopie = kaart;
    kopie.ZetBedrag(18, 5);
    // The binding was made before this assignment and must read the new 5, not the 77 written
    // earlier.
    kaart = kopie;
    EXPECT_EQ(v.LeesInt(), 5);
}

TEST_F(DoosKaartenTest, CleanUpFreesEmptyNewCardsAndClosesUpInOrder)
{
    Zet(1, doos::StatusInGebruik, QStringLiteral("0110.00"), 10);
    Zet(2, doos::StatusNieuw, QStringLiteral("0110.00"), 0);   // stays empty
    Zet(3, doos::StatusInGebruik, QStringLiteral("0120.00"), 30);
    Zet(4, doos::StatusVrij, QStringLiteral("0110.00"), 40);   // a released card
    Zet(5, doos::StatusNieuw, QStringLiteral("0110.00"), 50);  // filled meanwhile
    Zet(6, doos::StatusNieuw, QStringLiteral("9999.00"), 0);   // code without row, empty
    // Slots 1, 3 and 5 hold something and move to 1, 2 and 3 in that order, so the next free slot
    // becomes 4. The new card in slot 5 ends as in use because it has an amount.
    RuimKaartenOp(bak(), opvraag);
    EXPECT_EQ(bak().VolgendeVrij(), 4);
    const int32_t verwacht[] = {10, 30, 50};
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(bak().Status(slot), doos::StatusInGebruik);
        EXPECT_EQ(bak().Kaart(slot).Bedrag(1), verwacht[slot - 1]);
    }
    // Slots that were vacated by moving a card down must be emptied as well as marked free, or the
    // same card would exist twice.
    for (int slot = 4; slot <= 7; ++slot) {
        EXPECT_EQ(bak().Status(slot), doos::StatusVrij);
        EXPECT_TRUE(bak().Kaart(slot).Code().isEmpty());
    }
}

TEST_F(DoosKaartenTest, FullStoreNeverHandsOutSlot1600)
{
    // Moves the store close to its end without filling 1597 slots; Zet then raises the next free
    // slot to 1599.
    bak().ZetVolgendeVrij(1598);
    Zet(1598, doos::StatusInGebruik, QStringLiteral("0110.00"), 1);
    ASSERT_EQ(bak().VolgendeVrij(), 1599);
    // Of the letters "AB" the new card gets only the first.
    EXPECT_EQ(NieuweKaart(bak(), QStringLiteral("0110.00"), QStringLiteral("AB")), 1599);
    EXPECT_EQ(bak().Status(1599), doos::StatusNieuw);
    EXPECT_EQ(bak().Kaart(1599).Letter(), QStringLiteral("A"));
    EXPECT_TRUE(meldingen.isEmpty());
    // 0 means that no card was handed out. The refusal leaves the next free slot at 1600 and slot
    // 1600 untouched.
    EXPECT_EQ(NieuweKaart(bak(), QStringLiteral("0110.00"), QStringLiteral("A")), 0);
    EXPECT_EQ(meldingen, QStringList{KaartenbakVolMelding()});
    EXPECT_EQ(bak().Status(1600), doos::StatusVrij);
    EXPECT_EQ(bak().VolgendeVrij(), 1600);
}

TEST_F(DoosKaartenTest, CardsOfTheBoxAndWhenARowMayBeAdded)
{
    Zet(1, doos::StatusInGebruik, QStringLiteral("0110.00"), 1);
    Zet(2, doos::StatusInGebruik, QStringLiteral("0110.00"), 2, QStringLiteral("E"));
    Zet(3, doos::StatusInGebruik, QStringLiteral("0120.00"), 3);
    Zet(4, doos::StatusInGebruik, QStringLiteral("0110.00"), 4);
    TDoosKaarten d;
    d.KoppelGegevens(&bak(), opvraag);
    // Cards with letter A or C belong to this box. Slot 2 falls out by its letter E and slot 3 by
    // its code, which leaves amounts 1 + 4 = 5.
    d.ZetRegel(regels[0], QStringLiteral("AC"));
    EXPECT_EQ(d.LaadKaartenInGebruik(), 2);
    EXPECT_EQ(d.Kaarten(), (std::vector<int>{1, 4}));
    EXPECT_EQ(d.KolomTotaal(1), 5);

    // With n cards: n + 1 below the rows shown, or one of the last
    // (rows shown - 1) cards in use.
    d.VulAanTot(4);  // two new cards: slots 5 and 6
    EXPECT_EQ(d.Kaarten(), (std::vector<int>{1, 4, 5, 6}));
    // There are four cards, and 4 + 1 is below 6, so their states do not matter. With 4 or 3 rows
    // shown that no longer holds, and the last three or two cards decide.
    EXPECT_TRUE(d.MagRijToevoegen(6));
    EXPECT_TRUE(d.MagRijToevoegen(4));   // card 4 (row 1) is in use
    EXPECT_FALSE(d.MagRijToevoegen(3));  // rows 2 and 3 are new
    bak().ZetStatus(6, doos::StatusInGebruik);
    EXPECT_TRUE(d.MagRijToevoegen(3));

    // With the 1 in slot 1 the sum is one past the largest int32_t; the total must throw instead
    // of wrapping round to a negative amount.
    bak().Kaart(4).ZetBedrag(1, 2147483647);
    EXPECT_THROW(d.KolomTotaal(1), EIntOverflow);
}

TEST_F(DoosKaartenTest, LocalRecalculationWritesBackAndStopsOnAChangedCode)
{
    Zet(1, doos::StatusNieuw, QStringLiteral("0110.00"), 0);
    Zet(2, doos::StatusNieuw, QStringLiteral("0110.00"), 3);
    Zet(3, doos::StatusNieuw, QStringLiteral("0110.00"), 4);
    TDoosKaarten d;
    d.KoppelGegevens(&bak(), opvraag);
    d.ZetRegel(regels[0], QStringLiteral("A"));
    // Added by slot, since these cards are still new and not yet in use.
    for (int slot = 1; slot <= 3; ++slot) d.VoegToe(slot);

    // Amount 4 := 2 x amount 1.
    EXPECT_TRUE(d.RekenKaartenLokaal([] { HuidigeKaart().ZetBedrag(4, 2 * HuidigeKaart().Bedrag(1)); }));
    EXPECT_EQ(bak().Status(1), doos::StatusNieuw);  // still empty
    EXPECT_EQ(bak().Status(2), doos::StatusInGebruik);
    EXPECT_EQ(bak().Kaart(2).Bedrag(4), 6);
    EXPECT_TRUE(meldingen.isEmpty());

    int aanroepen = 0;
    EXPECT_FALSE(d.RekenKaartenLokaal([&] {
        // The second call is the card in slot 2. Its changed code stops the run before its 99 is
        // written back, and slot 3 is not reached.
        if (++aanroepen == 2) HuidigeKaart().ZetCode(QStringLiteral("0120.00"));
        HuidigeKaart().ZetBedrag(4, 99);
    }));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("CalcDoosLokaal: Present_Kaart <> HeapKaart")));
    EXPECT_EQ(bak().Kaart(2).Code(), QStringLiteral("0110.00"));
    EXPECT_EQ(bak().Kaart(2).Bedrag(4), 6);  // the failing card and the rest keep their values
    EXPECT_EQ(bak().Kaart(3).Bedrag(4), 8);

    meldingen.clear();
    // Changing the current row instead of the card is refused too, with a message of its own.
    EXPECT_FALSE(d.RekenKaartenLokaal([] { HuidigeCode().Code = QStringLiteral("0120.00"); }));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("CalcDoosLokaal: Present_Code <> HuidigeCode")));
}
