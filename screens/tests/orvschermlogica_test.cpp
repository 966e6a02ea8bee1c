// The decisions of the return screens without a window: the jump by number,
// the card letter, the period tabs, the enterprise tabs and the box marks
// and overview lines.

#include "calc/rekenvariabelen.h"
#include "calc/aangiftegegevens.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "screens/orvschermlogica.h"

#include <gtest/gtest.h>

namespace {

TEST(OrvSchermLogica, GaNaarNummerKiestSchermEnPagina)
{
    struct Geval {
        int nummer;
        TNummerDoel::Soort soort;
        const char* scherm;
        // Filled only where the number leads to a box: four digits padded with zeros, then .00.
        const char* code;
        // -1 means that no page is asked for; 0 is a real page, the first.
        int pagina;
    };
    // Numbers from 100 to 9999 are box codes themselves. Above that the ten-thousands choose the
    // screen and the rest is the box or page: 10935 leaves 935 and so box 0935.00, 20004 leaves
    // page 4. The rest is not checked against the pages that exist, as 49999 giving page 9999
    // shows. The rows also hold both edges of the ranges and a negative number.
    const Geval gevallen[] = {
        {1, TNummerDoel::Overzicht, "", "", -1},
        {0, TNummerDoel::Niets, "", "", -1},
        {2, TNummerDoel::Niets, "", "", -1},
        {99, TNummerDoel::Niets, "", "", -1},
        {100, TNummerDoel::Scherm, "Aangifte", "0100.00", -1},
        {150, TNummerDoel::Scherm, "Aangifte", "0150.00", -1},
        {9999, TNummerDoel::Scherm, "Aangifte", "9999.00", -1},
        {10935, TNummerDoel::Scherm, "Jaarstukken", "0935.00", -1},
        {20004, TNummerDoel::Scherm, "Aanslagen", "", 4},
        {30000, TNummerDoel::Scherm, "Investeringen", "", 0},
        {40000, TNummerDoel::Scherm, "Persoon", "", 0},
        {49999, TNummerDoel::Scherm, "Persoon", "", 9999},
        {50000, TNummerDoel::Niets, "", "", -1},
        {-150, TNummerDoel::Niets, "", "", -1},
    };
    for (const Geval& g : gevallen) {
        const TNummerDoel d = NummerDoel(g.nummer);
        EXPECT_EQ(d.soort, g.soort) << g.nummer;
        // Qt treats a null and an empty QString as equal, so it does not matter which of the two a
        // result without a screen holds.
        EXPECT_EQ(d.scherm, QString::fromLatin1(g.scherm)) << g.nummer;
        EXPECT_EQ(d.doosCode, QString::fromLatin1(g.code)) << g.nummer;
        EXPECT_EQ(d.pagina, g.pagina) << g.nummer;
    }
}

TEST(OrvSchermLogica, KaartLetterPerPersoonEnPeriode)
{
    // The rows are the periods and the columns the persons. The periods are coded 0, 2 and 4,
    // hence 2 * p: the partner in period 2 is letters[1][1], the letter F.
    const char* letters[3][2] = {{"A", "E"}, {"B", "F"}, {"C", "G"}};
    for (int p = 0; p < 3; ++p)
        for (int persoon = 0; persoon < 2; ++persoon)
            EXPECT_EQ(BepaalKenmerk(persoon, 2 * p), QString::fromLatin1(letters[p][persoon]));
    // Odd codes lie between the valid ones, and -1 and 8 lie outside them; each must throw and not
    // yield some letter.
    for (const int fout : {1, 3, 5, -1, 8}) {
        try {
            BepaalKenmerk(0, fout);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // with the other codes.
            ADD_FAILURE() << fout;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), QStringLiteral("Foutieve BoB in BepaalKenmerk"));
        }
    }
}

TEST(OrvSchermLogica, PeriodeTabsVolgenDeLettersVanDeDoos)
{
    const QString buit = PeriodeNaam(0), kwal = PeriodeNaam(2), nld = PeriodeNaam(4);
    // The letter x on its own brings no tab, and upper or lower case makes no difference.
    EXPECT_EQ(PeriodeTabs(QStringLiteral("x"), true), QStringList());
    EXPECT_EQ(PeriodeTabs(QStringLiteral("X"), true), QStringList());
    EXPECT_EQ(PeriodeTabs(QStringLiteral("xc"), true), (QStringList{kwal}));
    // M stands for two periods, 0 and 4, but the last one appears only when the second argument is
    // true.
    EXPECT_EQ(PeriodeTabs(QStringLiteral("M"), true), (QStringList{buit, nld}));
    EXPECT_EQ(PeriodeTabs(QStringLiteral("M"), false), (QStringList{buit}));
    // The tabs follow the order of the periods and not that of the letters: C comes first in the
    // text, yet its tab stands in the middle.
    EXPECT_EQ(PeriodeTabs(QStringLiteral("CM"), true), (QStringList{buit, kwal, nld}));
    // The way back from name to code ignores case and gives -1 for a name that is no period.
    EXPECT_EQ(PeriodeVanNaam(QStringLiteral("nld PERIODE")), 4);
    EXPECT_EQ(PeriodeVanNaam(QString()), -1);
    EXPECT_EQ(DoosCodeVanNummer(100), QStringLiteral("0100.00"));
}

TEST(OrvSchermLogica, OndernemingTabsWordenIngekort)
{
    // The enterprises are a global store, so the test empties it before and after its own use.
    ResetOndernemingen();
    auto voegToe = [](const QString& naam, int soort) {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, naam);
        link.ZetInt32(ond::OffOndernemingSoort, soort);
        Ondernemingen().VoegToe(link);
    };
    voegToe(QStringLiteral("Bakkerij De Gouden Korenaar en Banketbakkerij"), 1);
    voegToe(QStringLiteral("Loodgietersbedrijf Van der Heijden Installaties"), 2);
    voegToe(QStringLiteral("Kort"), 31);
    Ondernemingen().ZetHuidigeIndex(1);
    const QStringList tabs = OndernemingTabs();
    ASSERT_EQ(tabs.size(), 3);
    // The tabs share a fixed room: 108 divided by the number of enterprises, less 4. Three
    // enterprises give 36 - 4 = 32 characters.
    for (const QString& t : tabs) EXPECT_LE(t.size(), 32) << t.toStdString();
    EXPECT_EQ(tabs.at(0), QStringLiteral("Bakkerij De Gouden Korenaar en B"));
    // A name that fits is neither cut nor padded.
    EXPECT_EQ(tabs.at(2), QStringLiteral("Kort"));
    EXPECT_EQ(HuidigeOndernemingPositie(), 1);
    // An enterprise of kind 5 has no tab, but still counts for the length.
    voegToe(QStringLiteral("Maatschap"), 5);
    EXPECT_EQ(OndernemingTabs().size(), 3);
    // Four enterprises in the store give 27 - 4 = 23 characters, although only three tabs are
    // shown.
    EXPECT_EQ(OndernemingTabs().at(0).size(), 108 / 4 - 4);
    ResetOndernemingen();
}

class DoosMarkeringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three stores are global: they are emptied first so that each test starts from
        // freshly made variables, cards and box table, whatever ran before.
        ResetRekenGegevens();
        ResetKaartenbak();
        ResetDoostabel();
        MaakRekenvariabelen();
        MaakKaarten();
        BouwDoostabel();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetKaartenbak();
        ResetDoostabel();
    }
    // A box with a code total in its first three columns.
    static int DoosMetItem(int& item)
    {
        // Rows of the box table count from 1 up to and including Aantal, which leaves 0 free to
        // mean that no box was found.
        for (int i = 1; i <= Doostabel().Aantal(); ++i) {
            const TCode& r = Doostabel().Regel(i);
            if (r.ItemNummers[1] >= 1000 && r.Letters.isEmpty()) {
                // Set only when a box is found, so a caller must check the returned row before
                // using the item.
                item = r.ItemNummers[1];
                return i;
            }
        }
        return 0;
    }
    static void ConversieKaart(const QString& code, const QString& letter)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        bak.Kaart(slot).ZetCode(code);
        bak.Kaart(slot).ZetLetter(letter);
        bak.Kaart(slot).ZetMerk(QStringLiteral("*"));
        bak.ZetStatus(slot, 1);
        // The next free slot has to be moved on by hand; otherwise a second card would overwrite
        // this one.
        bak.ZetVolgendeVrij(slot + 1);
    }
};

TEST_F(DoosMarkeringTest, GegevensEnOngezieneConversieInMarkeringenEnOverzicht)
{
    int item = 0;
    const int regel = DoosMetItem(item);
    ASSERT_GT(regel, 0);
    const TCode& doos = Doostabel().Regel(regel);
    // Some other row, so that the partner's card does not touch the marks of the box under test.
    const int andere = regel == 1 ? 2 : 1;

    // Declarant data in the box; a converted declarant card in the same box
    // and a converted partner card in another: the conversion wins.
    Codetotaal(0, item) = 120;
    Codetotaal(1, item) = 7;  // partner data, but there is no fiscal partner
    // E is the partner's letter for period 0, as A is the declarant's.
    ConversieKaart(Doostabel().Regel(andere).Code, QStringLiteral("E"));

    TDoosMarkeringen tabel{};
    BepaalDoosMarkeringen(tabel);
    // The marks count from 0 while the table rows count from 1, hence regel - 1. Here 5 is a box
    // with data, 6 one with a converted card and 0 one without either.
    EXPECT_EQ(tabel.at(regel - 1).Aangever, 5);
    EXPECT_EQ(tabel.at(regel - 1).Partner, 0);
    // A converted card marks the partner's side even without a fiscal partner; an amount alone
    // does not.
    EXPECT_EQ(tabel.at(andere - 1).Partner, 6);

    QStringList lijst = DoosOverzichtLijst();
    ASSERT_EQ(lijst.size(), Doostabel().Aantal());
    // In an overview line position 1 holds the declarant's mark and position 3 the partner's.
    EXPECT_EQ(lijst.at(regel - 1).at(1), u'*');
    EXPECT_EQ(lijst.at(regel - 1).at(3), u'*');  // filled from the partner's totals all the same
    EXPECT_EQ(lijst.at(andere - 1).at(3), u'c');

    // The box now has both an amount and a converted card for the declarant, and the mark goes
    // from 5 to 6.
    ConversieKaart(doos.Code, QStringLiteral("A"));
    BepaalDoosMarkeringen(tabel);
    EXPECT_EQ(tabel.at(regel - 1).Aangever, 6);
    EXPECT_EQ(DoosOverzichtLijst().at(regel - 1).at(1), u'c');

    // With this status the partner's 7, there from the start, begins to count; the marks have to
    // be determined again to show it.
    RekenToestand().FiscalePartnerStatus = 2;
    BepaalDoosMarkeringen(tabel);
    EXPECT_EQ(tabel.at(regel - 1).Partner, 5);
}

TEST(OrvSchermLogica, OverzichtRegelOpmaak)
{
    TCode r;
    InitCode(r);
    r.KorteCode = QStringLiteral("0100.00");
    r.Titel = QStringLiteral("Loon");
    // The line is a space, the declarant's mark, a space, the partner's mark, a space, the code,
    // two spaces and the title.
    EXPECT_EQ(DoosOverzichtRegel(r, u'*', u'c'), QStringLiteral(" * c 0100.00  Loon"));
    r.KorteCode = QStringLiteral("1234567");
    EXPECT_EQ(DoosOverzichtRegel(r, u' ', u' '), QStringLiteral("     1234567  Loon"));
    r.KorteCode = QStringLiteral("12345678");
    // The code column is seven characters wide; an eighth is cut off so that the titles stay
    // aligned.
    EXPECT_EQ(DoosOverzichtRegel(r, u' ', u' '), QStringLiteral("     1234567  Loon"));
}

TEST(OrvSchermLogica, AangifteActiesVolgenAangifteEnPartner)
{
    // Looks an action up by name. An unknown name yields a default TActieStand and not a failure,
    // so a misspelt name shows only through the values compared.
    auto stand = [](const QList<TActieStand>& lijst, const char* naam) {
        for (const TActieStand& s : lijst)
            if (s.naam == QLatin1String(naam)) return s;
        return TActieStand{};
    };
    TAangifteActieInvoer in;
    in.aangifteBeschikbaar = true;
    in.heeftPartner = false;
    in.wachtOpKlant = QStringLiteral("j");
    QList<TActieStand> l = AangifteActies(in);
    // Joining needs a return without a partner and splitting one with a partner, so the two are
    // not on together here.
    EXPECT_EQ(stand(l, "axJoinAangifte").aan, 1);
    EXPECT_EQ(stand(l, "axSplitsAangifte").aan, 0);
    EXPECT_EQ(stand(l, "axTerugkoppelingKlant").aan, 1);
    EXPECT_EQ(stand(l, "axAfmeldenUitstelAang").aan, 0);
    EXPECT_EQ(stand(l, "axVergrendel").zichtbaar, 1);
    EXPECT_EQ(stand(l, "axOntgrendel").zichtbaar, 0);
    // The states have three values; -1 is distinct from 0, so an action can be hidden without
    // being switched off.
    EXPECT_EQ(stand(l, "axOntgrendel").aan, -1);
    EXPECT_EQ(stand(l, "axVerzendbestandMaken").zichtbaar, -1);
    // The customer's approval ends the feedback action, even though wachtOpKlant is still j.
    in.klantAkkoord = QStringLiteral("j");
    in.heeftPartner = true;
    in.vergrendeld = true;
    l = AangifteActies(in);
    EXPECT_EQ(stand(l, "axTerugkoppelingKlant").aan, 0);
    EXPECT_EQ(stand(l, "axWisselAangeverPartner").aan, 1);
    EXPECT_EQ(stand(l, "axVergrendel").zichtbaar, 0);
    in.aangifteBeschikbaar = false;
    // Without an available return no action may be switched on, whatever the other inputs say; 0
    // and -1 are both accepted.
    for (const TActieStand& s : AangifteActies(in)) EXPECT_NE(s.aan, 1) << s.naam.toStdString();
}

}  // namespace
