/*
 * Checks the table of box rows, the lookups that read it, and the helpers that combine a row with
 * cards and owner letters. The fixture builds the table anew for each test, and rows are reached
 * by code through ZoekCodeIndex or by number through Regel, counting from 1. Flags of declarant
 * and partner, the totals and their display come from services that a test registers as lambdas,
 * so no calculation or window takes part. Table, card store and services are global state, which
 * is why they are cleared around each test.
 */
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <array>

#include <set>

namespace {

class DoostabelTest : public ::testing::Test {
protected:
    // BouwDoostabel comes last, because a reset of the table after it would undo the build. The
    // services are removed as well, so a test that needs flags or totals has to register its own.
    void SetUp() override
    {
        ResetPersoonGegevens();
        ResetDoostabel();
        ResetKaartenbak();
        VerwijderKaartLetterDiensten();
        VerwijderTotalenDiensten();
        BouwDoostabel();
    }
    void TearDown() override
    {
        VerwijderKaartLetterDiensten();
        VerwijderTotalenDiensten();
        ResetKaartenbak();
        ResetDoostabel();
    }

    // Goes through the index lookup, which gives 0 for an unknown code, so pass codes that are in
    // the table. The result is a reference into the shared table: changes made there later show
    // through it.
    static const TCode& Rij(const char* code) { return Doostabel().Regel(ZoekCodeIndex(QString::fromLatin1(code))); }

    // Declarant and partner flags for the owner-letter helpers.
    void ZetVlaggen(TBiljetVlaggen aangever, TBiljetVlaggen partner, bool partnerAanwezig = true)
    {
        // The lambdas capture by value, so the flags stay valid after this helper returns. Person
        // 0 gets the declarant's flags and any other number the partner's. Each call registers a
        // new set, which lets one test try several situations.
        RegistreerKaartLetterDiensten({[=](int p) { return p == 0 ? aangever : partner; },
                                       [=] { return partnerAanwezig; }});
    }

    static void ZetKaart(int slot, const char* code, const char* letter, const char* omschrijving = "")
    {
        TKaart& k = Kaartenbak().Kaart(slot);
        k.ZetCode(QString::fromLatin1(code));
        k.ZetLetter(QString::fromLatin1(letter));
        k.ZetOmschrijving(QString::fromLatin1(omschrijving));
        // Amount 1 holds the slot number, so a test can tell from the card it gets which slot was
        // read.
        k.ZetBedrag(1, slot);
        Kaartenbak().ZetStatus(slot, 1);
        // Slots may be filled in any order: the next free number only moves up. Filling slot 5
        // makes it 6, and filling slot 2 afterwards leaves it at 6.
        if (slot >= Kaartenbak().VolgendeVrij()) Kaartenbak().ZetVolgendeVrij(slot + 1);
    }
};

TEST_F(DoostabelTest, BuildGivesAllRowsAndLookupsFindTheFirstMatch)
{
    EXPECT_EQ(Doostabel().Aantal(), 188);
    EXPECT_EQ(ZoekCodeIndex("0100.00"), 1);
    EXPECT_EQ(ZoekCodeIndex("8028.00"), 188);
    EXPECT_EQ(ZoekCodeIndex("3060.50"), 133);
    EXPECT_EQ(ZoekCodeIndex("9999.00"), 0);
    // Row codes have 7 characters: a longer argument never matches.
    EXPECT_EQ(ZoekCodeIndex("0100.000"), 0);
    EXPECT_EQ(ZoekCodeIndex("0100.00  x"), 0);

    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        // Rows 133 and 177 both have code 3060.50, so a lookup by code stops at 133. Row 177
        // differs in its short code, and the tests below reach it by row number.
        if (i == 177) {
            EXPECT_EQ(r.Code, "3060.50");
            EXPECT_EQ(r.KorteCode, "8001.50");
        } else {
            EXPECT_EQ(r.KorteCode, r.Code) << i;
        }
        EXPECT_FALSE(r.AlmanakOnderwerp.isEmpty()) << i;
    }
    EXPECT_THROW(Doostabel().Regel(189), ERangeError);
}

TEST_F(DoostabelTest, BuilderRowsMatchTheBoxList)
{
    // The three builders end with these rows.
    EXPECT_EQ(Doostabel().Regel(91).Code, "1230.00");
    // Rows 92 and 122 are the first ones of the second and third builder. A row added to or taken
    // from an earlier builder shifts these numbers, along with the row count and the line numbers
    // checked elsewhere.
    EXPECT_EQ(Doostabel().Regel(92).Code, "1400.00");
    EXPECT_EQ(Doostabel().Regel(121).Code, "2040.00");
    EXPECT_EQ(Doostabel().Regel(122).Code, "3000.00");

    const TCode& loon = Rij("0110.00");
    EXPECT_EQ(loon.Titel, "Loon en ziektewetuitkeringen");
    EXPECT_EQ(loon.ItemNummers[1], 1007);
    EXPECT_EQ(loon.KolomKop[1].Tekst(), "Arbeidskrt.");
    EXPECT_EQ(loon.KolomLengte[1], 7);
    EXPECT_EQ(loon.ItemNummers[2], 1002);
    EXPECT_EQ(loon.KolomKop[2].Tekst(), "Loonhef.");
    EXPECT_EQ(loon.KolomLengte[2], 9);
    EXPECT_EQ(loon.KolomPositief[2], 1);
    EXPECT_EQ(loon.ItemNummers[3], 1001);
    EXPECT_EQ(loon.KolomKop[3].Tekst(), "Loon");
    EXPECT_EQ(loon.OmschrijvingKop, "Werkgever");
    EXPECT_EQ(loon.OmschrijvingLengte, 35);
    EXPECT_EQ(loon.Opmerking, "Naam werkgever verplicht");
    EXPECT_EQ(loon.HelpOnderwerp, "Inkomsten_uit_dienstbetrekking");
    EXPECT_EQ(loon.PaginaNummer, 26);
    EXPECT_EQ(loon.Letters, "M");
    EXPECT_EQ(loon.AlmanakVerwijzing, "8.3, 8.4");
    EXPECT_EQ(loon.KolomValuta[1], 1);
    EXPECT_EQ(loon.KolomValuta[9], 0);
    EXPECT_EQ(loon.Zoekwoorden,
              "Loon~Werkgever~Loonheffing~Loonbelasting~ziektewet~tegenwoordige arbeid~levensloopregeling");
    EXPECT_TRUE(loon.Toelichting.startsWith(
        "Geef hier de (Nederlandse) inkomsten uit tegenwoordige arbeid aan onder loonheffing."));

    // Defaults of a new row, the cleared almanac reference and its one-NUL default.
    const TCode& overzicht = Rij("0100.00");
    EXPECT_EQ(overzicht.Niveau, 2);
    EXPECT_EQ(overzicht.SchermNummer, 102);
    EXPECT_EQ(overzicht.AlmanakVerwijzing, "");
    EXPECT_EQ(overzicht.Navigatie, "AltF1");
    EXPECT_EQ(overzicht.Groep, "");
    EXPECT_EQ(overzicht.Kenmerk, 500);
    // The print kinds: the overview only in the report, own-home rows also in
    // the input print, the premium-liability note only in the "Specificaties"
    // part and the input print, every other row in kinds 1 to 4.
    EXPECT_EQ(overzicht.KenmerkSet, (std::set<uint8_t>{2, 3}));
    EXPECT_EQ(Rij("1100.00").KenmerkSet, (std::set<uint8_t>{2, 3, 4}));
    EXPECT_EQ(Rij("4020.00").KenmerkSet, (std::set<uint8_t>{1, 4}));
    EXPECT_EQ(Rij("0110.00").KenmerkSet, (std::set<uint8_t>{1, 2, 3, 4}));
    // A QString with one NUL character has length 1, so it is not equal to the empty text of
    // 0100.00 above. A cleared reference and an untouched one can thus be told apart, and a test
    // for emptiness sees only the first.
    EXPECT_EQ(Rij("0111.50").AlmanakVerwijzing, QString(QChar(u'\0')));
    EXPECT_EQ(Rij("0111.50").Groep, "Buitenlands loon");
    EXPECT_EQ(Rij("0111.50").OmschrijvingKop, "Omschrijving");
    EXPECT_EQ(Rij("0111.50").OmschrijvingLengte, 39);

    // The second builder carries on with the navigation target the first left.
    EXPECT_EQ(Rij("1400.00").Navigatie, "1200.00");
    EXPECT_EQ(Rij("5020.00").Navigatie, "Aanslagen\\Zvw");

    // A card-form row with hidden and read-only columns and period headings.
    const TCode& onroerend = Rij("3040.00");
    EXPECT_EQ(onroerend.Soort, 3);
    EXPECT_EQ(onroerend.Routine, 30);
    EXPECT_EQ(onroerend.ItemNummers[17], 1008);
    // Length 0 hides the column while its item number stays in place, so the amount can still be
    // kept and totalled.
    EXPECT_EQ(onroerend.KolomLengte[17], 0);
    EXPECT_EQ(onroerend.KolomAlleenLezen[13], 1);
    EXPECT_EQ(onroerend.KolomValuta[13], 1);
    EXPECT_EQ(onroerend.HeeftAdres, 1);
    EXPECT_EQ(onroerend.AlmanakVerwijzing, "15.8");
    EXPECT_EQ(Rij("0610.40").ItemNummers[0], 1238);
    // Ordinary gifts show the gift and the cultural part; the SBBI and other
    // parts are computed into hidden columns.
    const TCode& giften = Rij("1471.00");
    // The element type of each array is deduced from the row's fields and has to match the type on
    // the right exactly. Changing the width of these fields therefore stops the test from
    // compiling.
    EXPECT_EQ((std::array{giften.ItemNummers[2], giften.ItemNummers[3], giften.ItemNummers[4], giften.ItemNummers[5]}),
              (std::array<uint16_t, 4>{1146, 1137, 1138, 1140}));
    EXPECT_EQ((std::array{giften.KolomLengte[2], giften.KolomLengte[3], giften.KolomLengte[4], giften.KolomLengte[5]}),
              (std::array<uint8_t, 4>{9, 9, 0, 0}));
    EXPECT_EQ(Rij("1165.00").InElektronischeAangifte, 0);
    EXPECT_EQ(Doostabel().Regel(177).HelpOnderwerp, "Vermogensvergelijking");
    EXPECT_EQ(Doostabel().Regel(177).TekstLengte, 20);
    EXPECT_EQ(Doostabel().Regel(133).TekstLengte, 24);
    EXPECT_TRUE(Rij("0111.10").Toelichting.contains(QStringLiteral("(van minimaal €  4.547). ")));

    EXPECT_EQ(Doostabel().BewaardRegelNummer("1110.00"), 80);
    EXPECT_EQ(Doostabel().BewaardRegelNummer("8028.00"), 188);
}

// Follows one row through three states: headings as built, after the period end is set, and after
// a rebuild.
TEST_F(DoostabelTest, PeriodHeadingsFollowThePeriodOfTheReturn)
{
    const TCode& rente = Rij("1150.00");
    EXPECT_EQ(rente.KolomKop[1].Tekst(), "31/12");
    EXPECT_EQ(rente.KolomKop[4].Tekst(), "01/01");
    MaakPersoonRecords();
    // The date is written as day, month, year without separators: 15032021 gives the heading
    // 15/03. Setting the field is followed by ZetPeriodeEinde(0), which brings the date of person
    // 0 into the headings.
    ZetPersoonVeld(0, 10020, "15032021");
    ZetPeriodeEinde(0);
    // The reference was taken before the period changed, so the new heading shows without fetching
    // the row again.
    EXPECT_EQ(rente.KolomKop[1].Tekst(), "15/03");
    BouwDoostabel();
    // The row is fetched anew because the table was rebuilt. Its heading is the full-year one
    // again, although the date field of person 0 was not cleared: a rebuild has to be followed by
    // ZetPeriodeEinde to get a shorter period back.
    EXPECT_EQ(Rij("1150.00").KolomKop[1].Tekst(), "31/12");
}

// The box-3 asset and debt rows: each column's heading must name what its code
// number is posted as (the value on 1 January, on 31 December, or the
// interest or yield of the year), so a balance is never entered as interest.
TEST_F(DoostabelTest, Box3ColumnHeadingsMatchWhereTheCodesArePosted)
{
    // The three sets do not overlap, so the order of the tests in the loop does not matter. A new
    // asset or debt column needs its number in one of them, and the total below raised.
    const std::set<int> begin = {1429, 1502, 1437, 1445, 1447, 1450, 1453, 1456, 1458, 1460,
                                 1463, 1516, 1476, 1466, 1469, 1472, 1432, 1519, 1151};
    const std::set<int> einde = {1430, 1503, 1438, 1446, 1448, 1451, 1454, 1457, 1459, 1461,
                                 1464, 1517, 1477, 1467, 1470, 1473, 1433, 1520, 1150};
    const std::set<int> opbrengst = {1428, 1501, 1436, 1444, 1449, 1452, 1455, 1462, 1465, 1468, 1471, 1431};
    int gecontroleerd = 0;
    for (int r = 1; r <= Doostabel().Aantal(); ++r) {
        const TCode& rij = Doostabel().Regel(r);
        if (!rij.Code.startsWith(u'3')) continue;
        for (int k = 1; k <= 18; ++k) {
            const int code = rij.ItemNummers[k];
            const QString kop = rij.KolomKop[k].Tekst();
            const QString plaats = rij.Code + QStringLiteral(" kolom ") + QString::number(k) + QStringLiteral(": ") + kop;
            if (begin.contains(code)) {
                // The space after 1/1 matters: without it the heading 31/12 would also match,
                // since it contains the characters 1/1 followed by a 2.
                EXPECT_TRUE(kop == "01/01" || kop.contains("1/1 ")) << qPrintable(plaats);
            } else if (einde.contains(code)) {
                EXPECT_TRUE(kop == "31/12" || kop.contains("31/12 ")) << qPrintable(plaats);
            } else if (opbrengst.contains(code)) {
                EXPECT_TRUE(kop == "Rente" || kop == "Opbrengst" || kop == "Bet.rente") << qPrintable(plaats);
            } else {
                // Columns with other numbers, such as empty ones, are passed over before the
                // counter goes up.
                continue;
            }
            ++gecontroleerd;
        }
    }
    // The sets hold 19, 19 and 12 numbers, 50 together, so some number occurs in more than one
    // column. The exact count makes the test fail when a column loses its number, which the loop
    // alone would pass over in silence.
    EXPECT_EQ(gecontroleerd, 52);

    // The rows that had the balances under the wrong headings.
    struct Geval {
        const char* code;
        const char* kop1;
    };
    // The first entry names its type so that the element type of the list can be deduced; the
    // other entries then need only braces.
    for (const Geval& g : {Geval{"3010.00", "Rente"}, {"3010.10", "Rente"}, {"3022.00", "Opbrengst"},
                           {"3024.00", "Opbrengst"}, {"3031.00", "Rente"}}) {
        const TCode& rij = Rij(g.code);
        EXPECT_EQ(rij.KolomKop[1].Tekst(), g.kop1) << g.code;
        EXPECT_EQ(rij.KolomKop[2].Tekst(), "01/01") << g.code;
        EXPECT_EQ(rij.KolomKop[3].Tekst(), "31/12") << g.code;
    }
}

TEST_F(DoostabelTest, HaalCodeRegelAndCodeZonderX)
{
    TCode r;
    HaalCodeRegel("0110.00", r);
    EXPECT_EQ(r.Titel, "Loon en ziektewetuitkeringen");
    // The same variable is used again on purpose: the empty title shows that an unknown code
    // overwrites the earlier row with the defaults of a new one instead of leaving it as it was.
    HaalCodeRegel("0000.00", r);
    EXPECT_TRUE(r.Titel.isEmpty());
    EXPECT_EQ(r.SchermNummer, 100);
    EXPECT_EQ(r.InElektronischeAangifte, 1);
    EXPECT_EQ(r.OmschrijvingLengte, 0);
    EXPECT_EQ(r.AlmanakVerwijzing, QString(QChar(u'\0')));

    EXPECT_FALSE(CodeZonderX("0111.50"));
    EXPECT_TRUE(CodeZonderX("0110.00"));
    EXPECT_TRUE(CodeZonderX("0000.00"));
    EXPECT_EQ(CodeOmschrijving(Rij("0110.00")), "0110.00  Loon en ziektewetuitkeringen");

    TTocRec toc;
    // Set to a value other than 0 beforehand, so that the 0 at the end proves VulTocRec clears it.
    toc.ItemNummer = 9;
    VulTocRec(Rij("0111.00"), 4, toc);
    EXPECT_EQ(toc.Titel, "Aow, pensioenen");
    EXPECT_EQ(toc.CodeTekst, "0111.00  Aow, pensioen, lijfrente of andere uitkering");
    EXPECT_EQ(toc.Niveau, 3);
    EXPECT_EQ(toc.PaginaIndex, 4);
    EXPECT_EQ(toc.ItemNummer, 0);
}

TEST_F(DoostabelTest, ColumnOrderOfGridAndCardForm)
{
    QList<int> grid, kaart;
    for (int i = 1; i <= 18; ++i) {
        grid << KolomVolgorde(Rij("0110.00"), i);
        kaart << KolomVolgorde(Rij("3040.00"), i);
    }
    // A grid row starts with columns 4 to 8 and then shows 1 to 3, so position 1 gives column 4
    // and position 6 gives column 1. From 9 on, position and column are equal. The card form is
    // checked at its two ends only.
    EXPECT_EQ(grid, (QList<int>{4, 5, 6, 7, 8, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(kaart.first(), 1);
    EXPECT_EQ(kaart.last(), 18);
    EXPECT_THROW(KolomVolgorde(Rij("0110.00"), 19), ERangeError);
    // The values just outside 1 to 8, the range in which the grid changes the order. Caught by
    // hand rather than with EXPECT_THROW, because the text of the message is checked too.
    for (int fout : {0, 9}) {
        try {
            BedragVolgOrde(fout);
            FAIL() << fout;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), "foute I in functie BedragVolgOrde");
        }
    }
}

TEST_F(DoostabelTest, OwnerLetters)
{
    EXPECT_EQ(PersoonLetters(2), "AE");
    EXPECT_EQ(PersoonLetters(3), "");
    EXPECT_EQ(CGLetters(0), "C");
    EXPECT_EQ(BFLetters(1), "F");
    EXPECT_EQ(KaartSoortIndex("F"), 3);
    EXPECT_EQ(KaartSoortIndex("A"), 0);
    EXPECT_EQ(KaartSoortIndex(""), 0);
    EXPECT_EQ(KaartSoortIndex("G"), 5);
    EXPECT_EQ(KaartSoortIndex("x"), 0);

    const TBiljetVlaggen ingezetene{};
    const TBiljetVlaggen mKwalificerend{true, true, true};
    const TBiljetVlaggen cNietKwalificerend{false, true, false};

    // The partner's flags decide here. With both persons asked for (2), kind 12 gives AGEF, kind 4
    // leaves AG, and kind 0 with false as last argument gives AF.
    ZetVlaggen(ingezetene, mKwalificerend);
    EXPECT_EQ(KaartLetters(2, 12, true), "AGEF");
    EXPECT_EQ(KaartLetters(2, 4, true), "AG");
    EXPECT_EQ(KaartLetters(2, 0, false), "AF");
    EXPECT_EQ(KaartLetters(0, 0, true), "A");
    EXPECT_EQ(MBiljetKaartSoort(2), 12);
    EXPECT_EQ(MBiljetKaartSoort(0), 0);
    EXPECT_EQ(KaartLettersPersoon(1), "EF");

    // Now the declarant has the flags. The last argument decides whether A still counts: with
    // false no letter is left at all, so a caller has to cope with an empty text.
    ZetVlaggen(cNietKwalificerend, ingezetene);
    EXPECT_EQ(KaartLetters(0, 0, false), "");
    EXPECT_EQ(KaartLetters(0, 0, true), "A");
    EXPECT_EQ(KaartLettersPersoon(0), "AB");

    // Reads the registered flags and stores the outcome in the row itself, so it is called again
    // after the flags change. The row goes from 2 to 1 here.
    ZetLocatieModusEigenWoning();
    EXPECT_EQ(Rij("1110.00").Locatie, 2);
    ZetVlaggen(ingezetene, ingezetene);
    ZetLocatieModusEigenWoning();
    EXPECT_EQ(Rij("1110.00").Locatie, 1);
}

TEST_F(DoostabelTest, CardCursorsWalkByCodeAndLetter)
{
    Kaartenbak().Maak();
    ZetKaart(1, "0110.00", "E", "Werkgever E1");
    ZetKaart(2, "0110.00", "A");
    ZetKaart(3, "0111.00", "A", "Uitkering");
    ZetKaart(4, "0110.00", "E");
    ZetKaart(5, "0110.00", "A", "Werkgever A2");
    Kaartenbak().ZetStatus(4, 0);  // a freed slot is skipped

    // Walks as a caller does: the position starts at 0, each successful call moves it on and puts
    // the card found in HuidigeKaart, and false ends the walk. The list holds slot numbers,
    // because ZetKaart stores these in amount 1.
    auto walk = [](QString letters, bool perLetter) {
        Doostabel().VolgendeKaartPerLetter = perLetter;
        QList<int> gezien;
        int positie = 0;
        while (VolgendeKaart(positie, letters, "0110.00")) gezien << HuidigeKaart().Bedrag(1);
        return gezien;
    };
    // Without the per-letter mode the cards come in slot order, 1, 2, 5. With it all cards of A
    // come before those of E, 2, 5, 1. Slot 3 has another code. A lower-case letter finds the same
    // cards.
    EXPECT_EQ(walk("AE", false), (QList<int>{1, 2, 5}));
    EXPECT_EQ(walk("AE", true), (QList<int>{2, 5, 1}));
    EXPECT_EQ(walk("a", true), (QList<int>{2, 5}));

    int positie = 0;
    EXPECT_TRUE(ZoekKaart(positie, "e", "0110.00"));
    EXPECT_EQ(positie, 1);
    // The second search goes on from position 1. The only other card of E with this code is in
    // slot 4, which was freed, so nothing is found.
    EXPECT_FALSE(ZoekKaart(positie, "e", "0110.00"));

    EXPECT_FALSE(CodeZonderGegevensVoorLetters("0110.00", "A"));
    EXPECT_TRUE(CodeZonderGegevensVoorLetters("0111.00", "E"));
    // The one card of 0111.00 belongs to A. It counts for person 1 as long as the first argument
    // is false; with true only the person's own letters are looked at.
    EXPECT_FALSE(CodeZonderGegevensVoorPersoon(false, "0111.00", 1));
    EXPECT_TRUE(CodeZonderGegevensVoorPersoon(true, "0111.00", 1));
    // An unknown code throws here, whereas HaalCodeRegel answers it with a default row.
    EXPECT_THROW(CodeZonderGegevensVoorLetters("0000.00", "A"), ERangeError);
}

TEST_F(DoostabelTest, TotalenWindow)
{
    QStringList getoond;
    QString titel;
    int herberekend = 0;
    // The lambdas refer to local variables of this test, so they must not be called once it has
    // ended; TearDown removes them. The value service returns the item number itself, times 1000
    // for person 0, so the output shows which item each line asked for.
    RegistreerTotalenDiensten({[&] { ++herberekend; },
                               [](int p, int item) { return p == 0 ? item * 1000 : item; },
                               [&](const QStringList& r, const QString& t) {
                                   getoond = r;
                                   titel = t;
                               }});

    ZetVlaggen({}, {}, false);
    ToonBerekeningsresultaten();
    EXPECT_EQ(herberekend, 1);
    EXPECT_EQ(titel, "Totalen");
    ASSERT_EQ(getoond.size(), 4);
    EXPECT_EQ(getoond[0], QString(26, u' ') + "Aangever     ");
    // The label takes 24 positions and the amount 10, right-aligned with a dot between thousands:
    // item 444 becomes 444000 and is shown as 444.000.
    EXPECT_EQ(getoond[1], QString("Verzamelinkomen         ") + "   444.000" + "  ");
    EXPECT_EQ(getoond[3], QString("Aanslag Zvw             ") + "   746.000" + "  ");

    ZetVlaggen({}, {}, true);
    ToonBerekeningsresultaten();
    EXPECT_EQ(getoond[0], QString(26, u' ') + "Aangever     Partner");
    // With a partner the same line gets a second amount of 10 positions. The partner's value is
    // the bare item number, 658, so exchanging the two persons would show at once.
    EXPECT_EQ(getoond[2], QString("Aanslag IB/Ph           ") + "   658.000" + "  " + "       658");
}

}  // namespace
