/*
 * Checks the annual accounts model without any screen: the table of box codes, the formulas that
 * work out one card, and the recount that turns cards and fields into totals and balance items.
 * The recount tests fill the shared data behind JaarstukGegevens and Jaarstukdata, call
 * TelJaarstukOp, and then read the results through JaarstukTotaal, Post, Veld or straight from the
 * record bytes. Input has to be in place before that call, and a test that changes it afterwards
 * calls again. The expected amounts assume that no earlier test left cards or answers behind.
 */
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/veldberekening.h"
#include "jaarstukfixture.h"

namespace {

// Adds a card to box `code` with the amounts given per column (1-based).
void Kaart(const char* code, std::initializer_list<std::pair<int, int32_t>> bedragen, const char* tekst = "")
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    // The card goes into the next free slot, and the counter moves past it only after the card is
    // filled and given status 1. A second call therefore gets a new slot, so one test can stack
    // several cards.
    const int slot = bak.VolgendeVrij();
    TKaart& k = bak.Kaart(slot);
    k.ZetCode(QString::fromLatin1(code));
    k.ZetLetter(QStringLiteral("A"));
    k.ZetOmschrijving(QString::fromLatin1(tekst));
    for (const auto& [kolom, bedrag] : bedragen) k.ZetBedrag(kolom, bedrag);
    bak.ZetStatus(slot, 1);
    bak.ZetVolgendeVrij(slot + 1);
}

using JaarstukModelTest = JaarstukTest;

TEST_F(JaarstukModelTest, DoostabelGrootteEnRijen)
{
    const auto& rijen = JaarstukRijen();
    ASSERT_EQ(rijen.size(), 156u);
    // The lookup counts from 1, so 25 stands for rijen[24], and 0 stays free to mean "not found".
    // Row 112 carries code 401.10 as well, but the lookup does not answer with that later row.
    EXPECT_EQ(IndexInCodelijst(QStringLiteral("401.10")), 25);
    EXPECT_EQ(IndexInCodelijst(QStringLiteral("999.99")), 0);
    EXPECT_EQ(rijen[112].Code.Code, "401.10");
    EXPECT_EQ(rijen[112].Code.KorteCode, "1902.10");
    EXPECT_EQ(rijen[24].Code.KorteCode, "401.10");
    EXPECT_EQ(rijen[24].Waarschuwing, "Totaal (fiscaal)niet negatief!");
    EXPECT_EQ(rijen[112].Waarschuwing, "");
    EXPECT_EQ(rijen[24].Regelcode, "4a2");
    // Item row "301.00": base 17006.
    const TCode& goodwill = rijen[17].Code;
    EXPECT_EQ(goodwill.Code, "301.00");
    // ItemNummers is indexed by column, and the numbers do not follow the column order: the base
    // 17006 belongs to column 4, base + 1 to column 1 and base + 5 to column 6.
    EXPECT_EQ(goodwill.ItemNummers[4], 17006);
    EXPECT_EQ(goodwill.ItemNummers[1], 17007);
    EXPECT_EQ(goodwill.ItemNummers[6], 17011);
    EXPECT_EQ(goodwill.KolomKop[2].vast, "Comm.begin");
    EXPECT_EQ(goodwill.Routine, '<');
    // Asset row "401.20" with floor value, reserve row, note row, reduced rows.
    const TCode& gebouw = rijen[25].Code;
    EXPECT_EQ(gebouw.ItemNummers[9], 17863);
    EXPECT_EQ(gebouw.KolomKop[9].vast, "Bodemwaarde");
    // Row 24 has no floor value column, which shows as length 0 in column 9.
    EXPECT_EQ(rijen[24].Code.KolomLengte[9], 0);
    EXPECT_EQ(rijen[67].Code.Routine, '?');
    EXPECT_EQ(rijen[3].Code.Routine, 25);
    EXPECT_EQ(rijen[3].Code.OmschrijvingLengte, 62);
    EXPECT_EQ(rijen[65].Code.Routine, 'B');
    EXPECT_EQ(rijen[71].Code.KolomKop[1].vast, "Einde jr");
    EXPECT_EQ(rijen[0].Code.SchermNummer, 151);
    EXPECT_EQ(rijen[155].Code.SchermNummer, 171);
    EXPECT_EQ(rijen[155].Code.Groep, "Jaarstukken_Omzetbelasting");
    EXPECT_EQ(AgrarischeCodes().size(), 16u);
    EXPECT_EQ(AgrarischeCodes()[0].Code, "100.00");

    // The same variable is used for a failing and a succeeding lookup. It starts with an old title
    // because a failed lookup must empty it, not leave the previous row's text standing.
    TCode regel;
    regel.Titel = QStringLiteral("oud");
    EXPECT_FALSE(LeesJaarstukCode(QStringLiteral("123.45"), regel));
    EXPECT_EQ(regel.Titel, "");
    EXPECT_TRUE(LeesJaarstukCode(QStringLiteral("1601.00"), regel));
    EXPECT_EQ(regel.Titel, "Netto omzet");
}

// The almanac keyword of a page is that of the part the page lies in; a
// part ends just before the row that starts the next one.
TEST_F(JaarstukModelTest, AlmanakTrefwoordPerDeel)
{
    // Index 0 is also what IndexInCodelijst gives for an unknown code, so it has to yield a
    // keyword too: that of the first part.
    EXPECT_EQ(JaarstukAlmanakTrefwoord(0), "JSBedrijfsgegevens");
    const struct {
        const char* code;
        const char* trefwoord;
    } gevallen[] = {
        {"015.00", "JSBedrijfsgegevens"}, {"020.00", "JSAlgemeen"},    {"102.00", "JSAlgemeen"},
        {"200.00", "JSActiva"},           {"1000.00", "JSActiva"},     {"1100.00", "JSPassiva"},
        {"1450.00", "JSPassiva"},         {"1500.00", "JSOpbrengsten"}, {"1614.00", "JSOpbrengsten"},
        {"1700.00", "JSKosten"},          {"2080.20", "JSKosten"},     {"2100.00", "JSBuitengewoon"},
        {"2200.00", "JSBuitengewoon"},    {"2800.00", "JSBTW"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(JaarstukAlmanakTrefwoord(IndexInCodelijst(QLatin1String(g.code))), g.trefwoord) << g.code;
}

TEST_F(JaarstukModelTest, KaartFormules)
{
    struct Geval {
        int formule;
        std::vector<std::pair<int, int32_t>> invoer;
        std::vector<std::pair<int, int32_t>> uitkomst;
    };
    // Worked through: '<' adds the adjustments, 100 + 5 = 105 and 80 - 3 = 77. '=' puts the
    // opposite amounts in columns 1 and 3, so that columns 5 and 6 end at 0. '?' gives 100 + 20 -
    // 50 = 70, but 100 + 0 - 150 is held at 0. '@' sets 10 against 30 and puts the shortage of 20
    // in column 8. 'C' adds four pairs, such as 5 + 6 = 11 in column 12.
    const Geval gevallen[] = {
        {'<', {{1, 5}, {4, 100}, {2, 80}, {3, -3}}, {{5, 105}, {6, 77}}},
        {'=', {{4, 10}, {2, 4}}, {{1, -10}, {3, -4}, {5, 0}, {6, 0}}},
        {'?', {{4, 100}, {1, 0}, {2, 150}}, {{3, 0}, {5, 0}}},
        {'?', {{4, 100}, {1, 20}, {2, 50}}, {{3, 70}, {5, 70}}},
        {'@', {{1, 0}, {4, 10}, {2, 30}, {3, 0}}, {{7, 0}, {8, 20}}},
        {'B', {{1, 7}, {3, 7}}, {{1, 0}, {3, 0}}},
        {'C', {{1, 1}, {2, 2}, {4, 3}, {5, 4}, {10, 5}, {11, 6}, {13, 7}, {14, 8}}, {{3, 3}, {6, 7}, {12, 11}, {15, 15}}},
        {'E', {{4, 9}, {1, -5}}, {{2, 9}, {3, 0}, {5, 0}}},
        {'8', {{3, 12}}, {{1, 12}}},
        {'x', {{3, 12}}, {{1, 0}}},
    };
    for (const Geval& g : gevallen) {
        // The formulas read and write the one shared current card, so amounts of the previous case
        // would otherwise count in this one.
        LeegKaart(HuidigeKaart());
        for (const auto& [k, w] : g.invoer) HuidigeKaart().ZetBedrag(k, w);
        JaarstukVeldBerekening(g.formule);
        for (const auto& [k, w] : g.uitkomst) EXPECT_EQ(HuidigeKaart().Bedrag(k), w) << char(g.formule) << " kolom " << k;
    }
    LeegKaart(HuidigeKaart());
    HuidigeKaart().ZetBedrag(3, 40);
    // This case stands apart from the table because its input includes the indicator, and Geval
    // holds only column amounts.
    HuidigeKaart().ZetIndicator(QStringLiteral("j"));
    JaarstukVeldBerekening('F');
    EXPECT_EQ(HuidigeKaart().Bedrag(4), 40);
    // "7": an amount without description or year is incomplete (1); with both it is 0.
    LeegKaart(HuidigeKaart());
    HuidigeKaart().ZetBedrag(2, 10);
    JaarstukVeldBerekening('7');
    EXPECT_EQ(HuidigeKaart().Bedrag(4), 1);
    // The card is not emptied here: the amount of 10 must still be there, so that only the added
    // description and year turn column 4 from 1 into 0.
    HuidigeKaart().ZetOmschrijving(QStringLiteral("Schuur"));
    HuidigeKaart().ZetPeriode2(QStringLiteral("2019"));
    JaarstukVeldBerekening('7');
    EXPECT_EQ(HuidigeKaart().Bedrag(4), 0);
}

TEST_F(JaarstukModelTest, BalansPostenUitKaarten)
{
    Kaart("301.00", {{4, 1000}, {1, 50}, {2, 800}});  // goodwill: commercial end, adjustment, commercial start
    Kaart("1601.00", {{4, 5000}, {2, 4000}});          // turnover this year and last year
    Kaart("1701.00", {{4, 3000}, {2, 3000}});          // cost of materials
    Kaart("1107.00", {{4, 100}, {1, 0}, {2, 150}});    // equalisation reserve: previous 100, withdrawn 150
    TelJaarstukOp();
    const TJaarstukData& d = Jaarstukdata();
    // 17008 is base 17006 + 2, the total of commercial end and adjustment: 1000 + 50 = 1050. The
    // second argument of Post picks the column: 1 is commercial and 3 fiscal this year, 6 is
    // fiscal last year.
    EXPECT_EQ(JaarstukTotaal(17008), 1050);
    EXPECT_EQ(d.Post(21001, 1), 1000);
    EXPECT_EQ(d.Post(21001, 3), 1050);
    EXPECT_EQ(d.Post(21020, 3), 1050);
    EXPECT_EQ(d.Post(21020, 6), 800);
    EXPECT_EQ(d.Post(21026, 3), 0);  // never below 0
    EXPECT_EQ(d.Post(21026, 6), 100);
    // The reserve works out at 100 + 0 - 150 = -50 and is held at 0, so the movement is 0 - 100 =
    // -100 and not -150.
    EXPECT_EQ(d.ReserveMutaties[0], -100);
    EXPECT_EQ(d.Post(21012, 3), 5000);
    // Turnover less cost of materials: 5000 - 3000 = 2000. The result items below repeat this
    // amount because no other income or costs were entered.
    EXPECT_EQ(d.Post(21022, 3), 2000);
    EXPECT_EQ(d.Post(21074, 1), 2000);
    EXPECT_EQ(d.Post(21088, 3), 2000);
    EXPECT_EQ(d.Marges[0], 40.0L);  // 2000 / 5000
    EXPECT_EQ(d.Marges[1], 25.0L);  // 1000 / 4000
    EXPECT_TRUE(JaarstukPostLeeg(21003));
    EXPECT_FALSE(JaarstukPostFiscaalLeeg(21001));
    EXPECT_TRUE(JaarstukTotaalLeeg(17012));
    // A number outside the range of items or totals throws; it is not reported as an empty item.
    EXPECT_THROW(JaarstukPostLeeg(21201), ERangeError);
    EXPECT_THROW(JaarstukTotaalLeeg(16999), ERangeError);
}

TEST_F(JaarstukModelTest, BtwControle)
{
    TJaarstukData& d = Jaarstukdata();
    d.ZetTarief(0, 21.0L);
    d.ZetTarief(1, 21.0L);
    d.Btw.ZetInt32(180, 100);
    d.Btw.ZetInt32(196, 1);
    // Twelve amounts of 10 stand 16 bytes apart, from offset 496 to 672. The next step, 688, holds
    // their sum.
    for (int p = 0; p < 12; ++p) d.Btw.ZetInt32(496 + 16 * p, 10);
    struct Geval {
        const char* periode;
        int32_t som;
    };
    // Periods "m" and empty count all twelve amounts, 120, while "k" and "j" count four, 40. The
    // rounds share one set of data, so each recount must replace the earlier sum and not add to
    // it.
    for (const Geval g : {Geval{"m", 120}, Geval{"", 120}, Geval{"k", 40}, Geval{"j", 40}}) {
        d.ZetVeld(7, QString::fromLatin1(g.periode));
        TelJaarstukOp();
        EXPECT_EQ(d.Btw.Int32(184), 21);
        // 21% of 1 is 0.21, which becomes 0 in whole amounts, so the tax total at 312 stays 21
        // although the turnover total at 308 is 101.
        EXPECT_EQ(d.Btw.Int32(200), 0);
        EXPECT_EQ(d.Btw.Int32(308), 101);
        EXPECT_EQ(d.Btw.Int32(312), 21);
        EXPECT_EQ(d.Btw.Int32(688), g.som) << g.periode;
        EXPECT_EQ(d.Btw.Int32(896), g.som);
        // The difference between the sum of the periods and the tax worked out: 120 - 21 = 99, or
        // 40 - 21 = 19.
        EXPECT_EQ(d.Btw.Int32(104), g.som - 21);
    }
}

TEST_F(JaarstukModelTest, TitelSectorenEnStaking)
{
    TJaarstukData& d = Jaarstukdata();
    d.ZetVeld(1, QStringLiteral("3"));
    TelJaarstukOp();
    EXPECT_EQ(d.Veld(14), "1");
    EXPECT_EQ(d.Titel, "Jaarstuk samenwerkingsverband (herleid zelf kapitaal/winstaandeel naar pers.niveau -PgDn) ");
    EXPECT_FALSE(d.PersoonlijkNiveau);
    EXPECT_TRUE(d.SamenwerkingsStaat);

    EXPECT_EQ(AgrarischeSectorTekst(QStringLiteral("4")), "pluimvee en gevogeltefokkerij");
    EXPECT_EQ(AgrarischeSectorTekst(QStringLiteral("12")), "");
    EXPECT_EQ(AgrarischeSectorTekst(QStringLiteral("8")), "");
    d.ZetVeld(22, QStringLiteral("j"));
    d.ZetVeld(23, QStringLiteral("1"));
    // Fields 23 and 24 get the same sector on purpose: the recount keeps the first, with its text
    // in field 25, and empties the duplicate.
    d.ZetVeld(24, QStringLiteral("1"));
    d.ZetVeld(35, QStringLiteral("j"));
    TelJaarstukOp();
    EXPECT_EQ(d.Veld(25), "akkerbouw");
    EXPECT_EQ(d.Veld(24), "");
    EXPECT_EQ(JaarstukTotaal(17631), 1);
    EXPECT_EQ(JaarstukTotaal(17621), 1);
    EXPECT_EQ(JaarstukTotaal(17632), 1);

    d.ZetNom(71, 300);
    // A negative amount here is set to 0 by the recount, so the total in 81 stays 300 and does not
    // drop to 250.
    d.ZetNom(74, -50);
    d.ZetVeld(34, QStringLiteral("30062021"));
    TelJaarstukOp();
    EXPECT_EQ(d.Nom(74), 0);
    EXPECT_EQ(d.Nom(81), 300);
    EXPECT_EQ(JaarstukTotaal(17620), 300);
    EXPECT_EQ(JaarstukTotaal(17632), 3);
}

TEST_F(JaarstukModelTest, AgrarischeBedragenZonderVraag)
{
    Kaart("405.10", {{4, 500}});
    TelJaarstukOp();
    EXPECT_TRUE(Jaarstukdata().AgrarischeBedragen);
    EXPECT_TRUE(Jaarstukdata().AgrarischZonderVraag);
    // The warning flag needs both the answer "j" and a chosen sector before this test expects it
    // to go out.
    Jaarstukdata().ZetVeld(22, QStringLiteral("j"));
    Jaarstukdata().ZetVeld(23, QStringLiteral("2"));
    TelJaarstukOp();
    EXPECT_FALSE(Jaarstukdata().AgrarischZonderVraag);
}

TEST_F(JaarstukModelTest, PercelenEnPandenTellen)
{
    TJaarstukData& d = Jaarstukdata();
    // p and o refer to the records inside the shared data, so what the recount corrects there can
    // be read back through the same reference.
    ib::TRecordBytes& p = d.Perceel(2);
    p.ZetTekst(perceel::Gemeente, 40, QStringLiteral("Ede"));
    p.ZetTekst(perceel::SectieEnNummer, 40, QStringLiteral("A 12"));
    p.ZetTekst(perceel::KadastraleMaat, 40, QStringLiteral("1 ha"));
    p.ZetTekst(perceel::DatumVerkoop, 20, QStringLiteral("01052021"));
    p.ZetTekst(perceel::AanAgrarier, 1, QStringLiteral("j"));
    p.ZetTekst(perceel::Gesloopt, 1, QStringLiteral("j"));
    ib::TRecordBytes& o = d.OnttrokkenPand(1);
    o.ZetTekst(pand::Straat, 40, QStringLiteral("Dorpsstraat"));
    o.ZetTekst(pand::Plaats, 40, QStringLiteral("Ede"));
    o.ZetTekst(pand::Land, 3, QStringLiteral("nl"));
    o.ZetTekst(pand::BijStaking, 1, QStringLiteral("j"));
    o.ZetInt32(pand::Boekwaarde, -5);
    // The second property has nothing but an appraiser. That is enough to set its appraiser answer
    // to "j", but not to make the record complete.
    d.OnttrokkenPand(2).ZetTekst(pand::Taxateur, 40, QStringLiteral("Jansen"));
    // The row lies past the last one allowed, and the recount brings it back to 50.
    d.PerceelRij = 70;
    TelJaarstukOp();
    EXPECT_EQ(d.PerceelRij, 50);
    EXPECT_EQ(JaarstukTotaal(17627), 1);
    EXPECT_EQ(d.Veld(28), "j");
    EXPECT_EQ(d.Veld(30), "j");
    EXPECT_EQ(d.Veld(10), "");
    EXPECT_EQ(o.Tekst(pand::Land, 3), "NLD");
    EXPECT_EQ(o.Int32(pand::Boekwaarde), 0);
    EXPECT_EQ(o.Tekst(pand::TaxateurAntwoord, 1), "n");
    EXPECT_EQ(d.OnttrokkenPand(2).Tekst(pand::TaxateurAntwoord, 1), "j");
    EXPECT_EQ(d.OnttrokkenPand(2).Byte(pand::Compleet), 0);
    EXPECT_EQ(JaarstukTotaal(17647), 1);
    EXPECT_EQ(JaarstukTotaal(17646), 1);
    EXPECT_EQ(JaarstukTotaal(17641), 0);
    EXPECT_EQ(d.Veld(36), "j");  // real estate transferred at cessation
}

TEST_F(JaarstukModelTest, OverloopStoptDeHerberekening)
{
    // Each amount just fits in 32 bits, but their sum does not. The recount must throw and not
    // carry on with a wrapped total.
    Kaart("1601.00", {{4, INT32_MAX}});
    Kaart("1613.10", {{4, INT32_MAX}});
    EXPECT_THROW(TelJaarstukOp(), EIntOverflow);
}

}  // namespace
