// The specification rows: the buffer and its queries, the general collector
// with its limits, folding and layouts, and the per-box collectors over a
// small return with the declarant's and the partner's cards.
#include "aangiftefixture.h"

#include "calc/steps/eigenwoningleningen.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using xbrltest::AangifteTest;

QString Fout(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETavFout& e) {
        return e.Melding();
    }
    return QStringLiteral("geen fout");
}

TEST(SpecificatieRegels, AandeelInProcenten)
{
    struct Geval {
        int32_t deel, geheel;
        long double verwacht;
    };
    for (const Geval& g : {Geval{50, 200, 25.0L}, {300, 200, 100}, {0, 200, 0}, {200, 0, 0}, {200, 200, 100},
                           {1, 3, 33.33L}, {2, 3, 66.67L}, {-5, -5, 100}})
        EXPECT_DOUBLE_EQ(static_cast<double>(AandeelInProcenten(g.deel, g.geheel)), static_cast<double>(g.verwacht))
            << g.deel << "/" << g.geheel;
}

TEST(SpecificatieRegels, KolommenEnDubbeleRegels)
{
    ResetSpecificatieRegels();
    // An empty buffer answers nothing, also out of range.
    EXPECT_FALSE(KolomGevuld(1));
    EXPECT_FALSE(KolomGevuld(19));
    EXPECT_EQ(KolomTotaal(0), 0);
    EXPECT_FALSE(TekstKolomGevuld(1));

    VoegSpecificatieRegelToe(10, 2, QStringLiteral("A"));
    VoegSpecificatieRegelToe(20, 3, QStringLiteral("B"));
    NummerDubbeleRegels();  // no equal pair: nothing changes
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("A"));
    VoegSpecificatieRegelToe(10, 2, QStringLiteral("A"));
    SpecRegel(3).Percentage1 = 50;  // percentages are not compared
    EXPECT_TRUE(RegelsGelijk(1, 3));
    NummerDubbeleRegels();
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("1 A"));
    EXPECT_EQ(SpecRegel(2).T(1), QStringLiteral("2 B"));
    EXPECT_EQ(SpecRegel(3).T(1), QStringLiteral("3 A"));

    EXPECT_TRUE(KolomGevuld(2));
    EXPECT_FALSE(KolomGevuld(1));
    EXPECT_EQ(KolomTotaal(2), -20);
    EXPECT_EQ(KolomTotaal(3), -20);
    EXPECT_TRUE(TekstKolomGevuld(1));
    EXPECT_FALSE(TekstKolomGevuld(6));
    EXPECT_FALSE(RegelsGelijk(1, 2));
    EXPECT_THROW(RegelsGelijk(0, 1), ERangeError);
}

TEST(SpecificatieRegels, BufferLooptNietOver)
{
    ResetSpecificatieRegels();
    for (int i = 1; i <= 300; ++i) VoegSpecificatieRegelToe(i, 1, QStringLiteral("r"));
    EXPECT_THROW(VoegSpecificatieRegelToe(1, 1, QStringLiteral("r")), ERangeError);
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 300);
    // The sum of a column is checked as well.
    LeegSpecificatieRegels();
    VoegSpecificatieRegelToe(-2147483647, 1, QStringLiteral("a"));
    VoegSpecificatieRegelToe(-10, 1, QStringLiteral("b"));
    EXPECT_THROW(KolomTotaal(1), EIntOverflow);
}

// Emptying the buffer empties every row written since, counted or not, and
// a row written after emptying starts empty.
TEST(SpecificatieRegels, LegenWistElkeBeschrevenRegel)
{
    ResetSpecificatieRegels();
    for (int i = 1; i <= 3; ++i) VoegSpecificatieRegelToe(i, 1, QStringLiteral("r"));
    // Rows written in place without a count, as some collectors do.
    SpecRegel(0).ZetT(1, QStringLiteral("nul"));
    SpecRegel(250).ZetT(2, QStringLiteral("ver"));
    SpecRegel(300).B(18) = 7;
    SpecRegel(300).Percentage2 = 1.5L;
    LeegSpecificatieRegels();
    for (int i : {0, 1, 3, 250, 300}) {
        const TSpecRegel& r = std::as_const(SpecificatieRegels()).Regel(i);
        EXPECT_TRUE(r.Tekst == TSpecRegel{}.Tekst && r.Bedrag == TSpecRegel{}.Bedrag && r.Percentage2 == 0) << i;
    }
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);
    // Twice in a row, and after a row beyond the count written since.
    LeegSpecificatieRegels();
    SpecRegel(120).ZetT(1, QStringLiteral("x"));
    LeegSpecificatieRegels();
    EXPECT_TRUE(std::as_const(SpecificatieRegels()).Regel(120).T(1).isEmpty());
}

TEST_F(AangifteTest, LimietEnVerzamelregel)
{
    for (int i = 1; i <= 100; ++i) Kaart("3010.00", {.tekst = QStringLiteral("Rekening"), .bedragen = {{2, i}}});
    int aantal = -1;
    EXPECT_EQ(Fout([&] { VerzamelRubriek3010_00(0, aantal); }),
              QStringLiteral("3010.00: Niet meer dan 99 specificaties toegestaan"));

    // Mode 1 folds cards 99..120 into row 99.
    for (int i = 1; i <= 120; ++i)
        Kaart("3050.00", {.tekst = QStringLiteral("Huis %1").arg(i), .bedragen = {{6, i}, {8, 10 * i}}});
    VerzamelRubriek3050_00(0, aantal);
    EXPECT_EQ(aantal, 99);
    const TSpecificatieRegels& b = SpecificatieRegels();
    EXPECT_EQ(b.AantalSpecificatieRegels, 99);
    EXPECT_EQ(b.AantalTekstRegels, 99);
    EXPECT_EQ(SpecRegel(98).B(1), 98);
    const TSpecRegel& verzamel = SpecRegel(99);
    EXPECT_EQ(verzamel.T(1), QStringLiteral("Verzamelregel"));
    EXPECT_TRUE(verzamel.T(2).isEmpty());
    int32_t som = 0;
    for (int i = 99; i <= 120; ++i) som += i;
    EXPECT_EQ(verzamel.B(1), som);
    EXPECT_EQ(verzamel.B(2), 10 * som);
    EXPECT_TRUE(SpecRegel(100).T(1).isEmpty());  // the surplus rows are gone

    // Mode 2 stops silently; a 301st card in one call raises.
    EXPECT_EQ(VerzamelSpecificaties(0, 0, 2, QStringLiteral("3010.00"), 5, srmodus::Stop, false, QString(), 0), 5);
    for (int i = 1; i <= 201; ++i) Kaart("3010.00", {.bedragen = {{2, 1}}});
    EXPECT_EQ(Fout([] { VerzamelSpecificaties(0, 0, 2, QStringLiteral("3010.00"), 400, srmodus::Vouw, false,
                                               QString(), 0); }),
              QStringLiteral("3010.00: Te veel specificaties"));
}

TEST_F(AangifteTest, Indelingen)
{
    // Layout 127: the period with the year of the description, the alternative amounts by text variant.
    Kaart("0127.00", {.tekst = QStringLiteral("Uitkering"), .omschrijving = QStringLiteral("J"),
                      .bedragen = {{1, 1}, {2, 2}, {9, 9}, {11, 11}}, .periode = QStringLiteral("0101-3006"),
                      .tweedeCode = QStringLiteral("X1")});
    EXPECT_EQ(VerzamelSpecificaties(0, 0, 127, QStringLiteral("0127.00"), 99, 0, false, QString(), 0), 1);
    EXPECT_EQ(SpecRegel(1).T(2), QStringLiteral("01012020"));
    EXPECT_EQ(SpecRegel(1).T(3), QStringLiteral("30062020"));
    EXPECT_EQ(SpecRegel(1).T(4), QStringLiteral("X1"));
    EXPECT_EQ(SpecRegel(1).T(5), QStringLiteral("j"));
    EXPECT_EQ(SpecRegel(1).B(2), 2);
    EXPECT_EQ(SpecRegel(1).B(9), 0);
    VerzamelSpecificaties(0, 1, 127, QStringLiteral("0127.00"), 99, 0, false, QString(), 0);
    EXPECT_EQ(SpecRegel(1).B(2), 0);
    EXPECT_EQ(SpecRegel(1).B(9), 9);

    // Layout 131 leaves out a card without a8, unless every column is asked for.
    Kaart("3040.00", {.tekst = QStringLiteral("t"), .omschrijving = QStringLiteral("Woning"),
                      .bedragen = {{6, 200}, {9, 7}}, .indicator = QStringLiteral("n"), .a = QStringLiteral("Straat")});
    EXPECT_EQ(VerzamelSpecificaties(0, 0, 131, QStringLiteral("3040.00"), 99, 0, false, QString(), 0), 0);
    EXPECT_EQ(VerzamelSpecificaties(0, 0, 131, QStringLiteral("3040.00"), 99, 0, false, QStringLiteral("All"), 0), 1);
    EXPECT_EQ(SpecRegel(1).B(6), 200);
    EXPECT_EQ(SpecRegel(1).B(9), 7);
    EXPECT_EQ(SpecRegel(1).T(2), QStringLiteral("Woning"));
    EXPECT_EQ(SpecRegel(1).T(3), QStringLiteral("n"));
    EXPECT_EQ(SpecRegel(1).T(5), QStringLiteral("Straat"));

    // Layout 116: the first percentage is 100 unless 0 < a1 < 1000.
    struct Geval116 {
        int32_t a1;
        long double p1;
    };
    for (const Geval116& g : {Geval116{0, 100}, {1000, 100}, {455, 45.5L}}) {
        Kaartenbak().Wis();
        Kaart("0116.00", {.bedragen = {{1, g.a1}, {10, 250}}});
        VerzamelSpecificaties(0, 0, 116, QStringLiteral("0116.00"), 99, 0, false, QString(), 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage1), static_cast<double>(g.p1)) << g.a1;
        EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage2), 2.5);
    }

    // Layouts 121 and 122 apply the foreign ratio; a result past 32 bits raises.
    Kaartenbak().Wis();
    Kaart("0121.00", {.bedragen = {{1, 1000}, {2, 999}, {3, 400}}});
    SpecificatieRegels().VerhoudingBuitenland = 0.5L;
    VerzamelSpecificaties(0, 0, 122, QStringLiteral("0121.00"), 99, 0, false, QString(), 0);
    EXPECT_EQ(SpecRegel(1).B(2), 500);  // 499.5 + 0.5
    EXPECT_EQ(SpecRegel(1).B(3), 200);
    EXPECT_EQ(SpecRegel(1).B(8), 300);
    VerzamelSpecificaties(0, 0, 121, QStringLiteral("0121.00"), 99, 0, false, QString(), 0);
    EXPECT_EQ(SpecRegel(1).B(1), 500);
    EXPECT_EQ(SpecRegel(1).B(2), 499);
    SpecificatieRegels().VerhoudingBuitenland = 3e6L;
    EXPECT_THROW(VerzamelSpecificaties(0, 0, 121, QStringLiteral("0121.00"), 99, 0, false, QString(), 0),
                 ERangeError);
    EXPECT_THROW(VerzamelSpecificaties(0, 0, 122, QStringLiteral("0121.00"), 99, 0, false, QString(), 0),
                 ERangeError);
}

TEST_F(AangifteTest, CBiljetEnPartnerregels)
{
    Kaart("3010.00", {.letter = "A", .tekst = QStringLiteral("Eigen"), .bedragen = {{2, 100}}});
    Kaart("3010.00", {.letter = "E", .tekst = QStringLiteral("Partner"), .bedragen = {{2, 50}}});
    int aantal = 0;
    VerzamelRubriek3010_00(0, aantal);
    EXPECT_EQ(aantal, 1);  // single: only the own rows
    FiscalePartners();
    VerzamelRubriek3010_00(0, aantal);
    EXPECT_EQ(aantal, 2);
    EXPECT_EQ(KolomTotaal(2), 150);
    CBiljet(1);  // the partner files a C-form: his rows are left out
    VerzamelRubriek3010_00(0, aantal);
    EXPECT_EQ(aantal, 1);
    CBiljet(0);  // the person himself: nothing
    VerzamelRubriek3010_00(0, aantal);
    EXPECT_EQ(aantal, 0);
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);
}

TEST_F(AangifteTest, Rubriek3040AandeelPartnerInTweedePercentage)
{
    FiscalePartners();
    CBiljet(0);
    Kaart("3040.00", {.letter = "A", .tekst = QStringLiteral("t"), .bedragen = {{6, 200}, {8, 50}, {9, 3}},
                      .a = QStringLiteral("Dorpsstraat 1")});
    Kaart("3040.00", {.letter = "E", .tekst = QStringLiteral("t"), .bedragen = {{6, 300}, {8, 150}, {4, 1}},
                      .tweedeCode = QStringLiteral("Z9")});
    int aantal = 0;
    VerzamelRubriek3040_00(0, aantal);
    ASSERT_EQ(aantal, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage1), 25.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage2), 0.0);
    EXPECT_EQ(SpecRegel(1).B(3), 3);  // layout 132
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Dorpsstraat 1"));
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(2).Percentage1), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(2).Percentage2), 50.0);
    EXPECT_EQ(SpecRegel(2).T(3), QStringLiteral("Z9"));
    EXPECT_FALSE(SpecificatieRegels().AandeelInTweedePercentage);

    // The switch is off again when the partner's rows raise.
    for (int i = 0; i < 99; ++i) Kaart("3040.00", {.letter = "E", .bedragen = {{6, 1}, {8, 1}}});
    EXPECT_THROW(VerzamelRubriek3040_00(0, aantal), ETavFout);
    EXPECT_FALSE(SpecificatieRegels().AandeelInTweedePercentage);
}

TEST_F(AangifteTest, Rubriek3080MetWinstrechtenEnAnderBiljet)
{
    FiscalePartners();
    CBiljet(0);
    Kaart("3080.00", {.letter = "A", .bedragen = {{6, 10}, {8, 10}}});  // left out: C-form without M-form
    Kaart("3080.50", {.letter = "A", .bedragen = {{6, 100}, {8, 50}}});
    Kaart("3080.00", {.letter = "E", .bedragen = {{6, 40}, {8, 10}}});
    Item(1, 0, 202) = 77;  // the declarant's whole-year item of the partner section
    RekenGegevens().Zij.SectieBlokKeuze(0, 0, 0) = 1;  // his whole-year period row: section 1, own block
    int aantal = 0;
    VerzamelRubriek3080(0, aantal);
    ASSERT_EQ(aantal, 3);
    EXPECT_EQ(SpecRegel(1).B(3), 1);  // layout 140
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage1), 50.0);
    EXPECT_EQ(SpecRegel(2).B(1), 40);  // layout 138 of the partner
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(2).Percentage1), 25.0);
    EXPECT_EQ(SpecRegel(3).T(1), QStringLiteral("I.v.m. ander biljet partner"));
    EXPECT_EQ(SpecRegel(3).B(1), 77);
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(3).Percentage2), 100.0);
    EXPECT_FALSE(SpecificatieRegels().AandeelInTweedePercentage);
}

TEST_F(AangifteTest, LijstenBuitenDeKaarten)
{
    // Income at a limited rate: only the second input filled lands at position 1.
    Invoer(0, 6046) = 1200;
    ZetPersoonVeld(0, 10164, QStringLiteral("Pensioen"));
    ZetPersoonVeld(0, 10166, QStringLiteral("BEL"));
    RekenGegevens().Extended.Andertariefactor(0, 1) = 15;
    VerzamelBeperktTariefRegels(0);
    EXPECT_EQ(SpecificatieRegels().AantalTekstRegels, 1);
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Pensioen"));
    EXPECT_EQ(SpecRegel(1).T(2), QStringLiteral("BEL"));
    EXPECT_EQ(SpecRegel(1).B(2), 1200);
    EXPECT_DOUBLE_EQ(static_cast<double>(SpecRegel(1).Percentage1), 15.0);

    // Substantial-interest holdings with a company name, the partner's too for fiscal partners.
    auto houding = [](int p, int rij, const char* naam, const char* soort, const char* aantal) {
        ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(p, rij);
        h.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QString::fromLatin1(naam));
        h.ZetTekst(lr::SoortAandelen, lr::SoortLengte, QString::fromLatin1(soort));
        h.ZetTekst(lr::AantalAandelen, lr::AantalAandelenLengte, QString::fromLatin1(aantal));
    };
    houding(0, 1, "Holding BV", "Gewone aandelen", "100");
    houding(0, 2, "", "Preferente aandelen", "5");
    houding(1, 3, "Partner BV", "Gewone aandelen", "40");
    int aantal = 0;
    VerzamelAanmerkelijkBelangRegels(0, aantal);
    EXPECT_EQ(aantal, 1);
    FiscalePartners();
    VerzamelAanmerkelijkBelangRegels(0, aantal);
    ASSERT_EQ(aantal, 2);
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);
    EXPECT_EQ(SpecRegel(2).T(1), QStringLiteral("Gewone aandelen"));
    EXPECT_EQ(SpecRegel(2).T(2), QStringLiteral("40"));
}
}  // namespace

namespace {

TEST_F(AangifteTest, InkomenEnGroeneBeleggingen)
{
    CBiljet(0);
    Kaart("0980.00", {.bedragen = {{3, 30}}});
    Kaart("0320.00", {.bedragen = {{1, 10}}});
    Kaart("2030.00", {.bedragen = {{4, 40}}});
    Kaart("3022.00", {.bedragen = {{4, 99}}});  // left out for a C-form filer
    int aantal = 0;
    VerzamelRubriekenInkomen(0, aantal);
    ASSERT_EQ(aantal, 3);
    EXPECT_EQ(SpecRegel(1).B(5), 30);
    EXPECT_EQ(SpecRegel(2).B(5), 10);
    EXPECT_EQ(SpecRegel(3).B(5), 40);
    VerzamelRubrieken2020tot3024(0, aantal);  // no C-form test
    ASSERT_EQ(aantal, 2);
    EXPECT_EQ(SpecRegel(2).B(5), 99);

    // The exempt green investments of the person's section, from the Dutch-period block of an M-form filer.
    RekenToestand().Berekeningsvariant[1] = 2;
    RekenToestand().IsMBiljet[1] = true;
    Item(2, 5, 241) = 700;
    Item(2, 1, 242) = 300;
    LeegSpecificatieRegels();
    VoegRegelGroeneBeleggingenToe(1);
    VoegRegelGroeneBeleggingen242Toe(1);
    ASSERT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 2);
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Vrijgestelde groene beleggingen"));
    EXPECT_EQ(SpecRegel(1).B(2), -700);
    EXPECT_EQ(SpecRegel(2).B(2), -300);
}

}  // namespace
