/*
 * Checks income averaging over three consecutive years: the tax and premium of one year, the
 * restitution, the choice of the period, and the filling of a year from the return, the indication
 * or a stored assessment. Incomes and levied amounts stand per year and person in Middelingsblok,
 * the totals per person in Invoer. The fixture prepares this global state before each test and
 * empties it afterwards, together with the functions installed in MiddelingDiensten.
 */
#include "calc/middeling.h"

#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class MiddelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        InitMiddeling();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetMiddelingsblok();
        ResetMiddelingDiensten();
    }
    // Returns a reference into the block, so it serves for reading and writing. The order differs
    // from that of Waarde: the person comes last and is 0 by default.
    static int32_t& Rij(int jaar, int n, int p = 0) { return Middelingsblok().Waarde(jaar, p, n); }
    // A year whose levied amount is the tax and premium of its own income.
    static void Jaar(int jaar, int32_t inkomen)
    {
        Rij(jaar, md::Inkomen) = inkomen;
        // Levied is exactly what the rules give for this income, so a restitution can only come
        // from spreading the incomes. AftrekBuitenland is left as it was.
        Rij(jaar, md::Geheven) = BelastingMiddelingsjaar(inkomen, jaar, false) + PremieMiddelingsjaar(inkomen, jaar, false, false);
    }
};

TEST_F(MiddelingTest, BelastingEnPremiePerJaar)
{
    // Each bracket part is truncated before the parts are added: 14,871 x 37.1% = 5,517.14 counts
    // as 5,517.
    struct Geval {
        int32_t inkomen;
        int jaar;
        bool voor1946;
        int32_t belasting;
    } gevallen[] = {
        {50000, 2021, false, 3319 + 5517},          // 35,129 at 9.45%, the rest at 37.1%
        {50000, 2019, false, 1834 + 1454 + 5981},  // three brackets before 2020
        {100000, 2021, false, 3319 + 12383 + 15589},
        {-5000, 2021, false, 0},
        {36000, 2021, true, 3396 + 21},  // the limit of persons born before 1946 (35,941) at 9.45%, 59 at 37.1%
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(BelastingMiddelingsjaar(g.inkomen, g.jaar, g.voor1946), g.belasting) << g.inkomen << " " << g.jaar;

    EXPECT_EQ(PremieMiddelingsjaar(50000, 2019, false, false), 9483);  // 34,300 at 27.65%
    EXPECT_EQ(PremieMiddelingsjaar(50000, 2019, false, true), 3344);   // without the state pension
    EXPECT_EQ(PremieMiddelingsjaar(50000, 2019, true, false), 9626);   // ceiling 34,817
    EXPECT_EQ(PremieMiddelingsjaar(-1, 2019, false, false), 0);
    // A year just outside 2016 to 2022 raises an error instead of giving 0.
    EXPECT_THROW(BelastingMiddelingsjaar(1000, 2015, false), ERangeError);
    EXPECT_THROW(PremieMiddelingsjaar(1000, 2023, false, false), ERangeError);
}

TEST_F(MiddelingTest, TeruggaafOverDrieJaren)
{
    ZetPersoonVeld(0, 10027, "01011970");
    ZetPersoonAntwoord(0, md::AntwoordTijdvak, "d");
    Jaar(2019, 30000);
    Jaar(2020, 30000);
    Jaar(2021, 90000);
    BerekenMiddelingPersoon(0);

    EXPECT_EQ(Invoer(0, 6428), 2019);
    EXPECT_EQ(Invoer(0, 6429), 3);
    EXPECT_EQ(Invoer(0, 6419), 545);
    EXPECT_EQ(Invoer(0, 6422), 150000);
    EXPECT_EQ(Invoer(0, 6420), 50000);
    int32_t herrekend = 0;
    for (int jaar = 2019; jaar <= 2021; ++jaar) {
        // The average income is taxed again with the rates of each separate year: for 2021, 8,836
        // tax and 9,713 premium on 50,000.
        EXPECT_EQ(Rij(jaar, md::TotaalGemiddeld),
                  BelastingMiddelingsjaar(50000, jaar, false) + PremieMiddelingsjaar(50000, jaar, false, false));
        EXPECT_EQ(Rij(jaar, md::EigenBelastingEnPremie), Rij(jaar, md::Geheven));
        herrekend += Rij(jaar, md::TotaalGemiddeld);
    }
    EXPECT_EQ(Invoer(0, 6427), herrekend);
    const int32_t geheven = Rij(2019, md::Geheven) + Rij(2020, md::Geheven) + Rij(2021, md::Geheven);
    // Without a positive difference the next check would compare with a negative amount, while the
    // restitution stops at 0.
    ASSERT_GT(geheven - herrekend - 545, 0);
    EXPECT_EQ(Invoer(0, 6421), geheven - herrekend - 545);
    EXPECT_EQ(Invoer(0, 6430), 0);  // no foreign-income reduction

    // Equal incomes give nothing back: the threshold keeps it at 0.
    Jaar(2021, 30000);
    BerekenMiddelingPersoon(0);
    EXPECT_EQ(Invoer(0, 6421), 0);
}

TEST_F(MiddelingTest, NegatiefInkomenEnBuitenlandseAftrek)
{
    Jaar(2019, 60000);
    Jaar(2020, 60000);
    Rij(2021, md::Inkomen) = -30000;
    Rij(2021, md::Geheven) = 100;
    Rij(2020, md::AftrekBuitenland) = 2000;
    BerekenMiddeling(0, 2019);
    EXPECT_EQ(Invoer(0, 6422), 120000);  // the loss counts 0
    EXPECT_EQ(Invoer(0, 6420), 40000);
    EXPECT_EQ(Invoer(0, 6423), Rij(2019, md::Geheven) + Rij(2020, md::Geheven) + 100);
    EXPECT_EQ(Invoer(0, 6424), 2000);
    const int32_t teruggaaf = Invoer(0, 6421);
    ASSERT_GT(teruggaaf, 0);
    // The restitution is scaled by the share of the levied amount left after the reduction. Long
    // double keeps the division from truncating early; the cast then drops the fraction, and 0.001
    // saves a quotient that lands just under a whole number.
    EXPECT_EQ(Invoer(0, 6430),
              static_cast<int32_t>(static_cast<long double>(teruggaaf) * (Invoer(0, 6423) - 2000) / Invoer(0, 6423) + 0.001L));

    // Without the reduction the restitution after it does not keep the
    // previous run's amount.
    Rij(2020, md::AftrekBuitenland) = 0;
    BerekenMiddeling(0, 2019);
    EXPECT_EQ(Invoer(0, 6424), 0);
    EXPECT_EQ(Invoer(0, 6430), 0);
}

TEST_F(MiddelingTest, TijdvakEnMarkeringen)
{
    // A valid letter wins over the start year: "b" with 2020 gives 2017. Otherwise the start year
    // picks the letter, 2016 being "a" and 2020 "e"; 0 and 2021 fall back to "d", because a period
    // from 2021 would run past 2022.
    struct Geval {
        const char* letter;
        int32_t startjaar;
        const char* wordt;
        int32_t eersteJaar;
    } gevallen[] = {
        {"", 0, "d", 2019}, {"x", 2016, "a", 2016}, {"", 2018, "c", 2018},
        {"", 2020, "e", 2020}, {"b", 2020, "b", 2017}, {"", 2021, "d", 2019},
    };
    for (const Geval& g : gevallen) {
        ZetPersoonAntwoord(1, md::AntwoordTijdvak, g.letter);
        Invoer(1, 6428) = g.startjaar;
        ZetMiddelingstijdvak(1);
        EXPECT_EQ(PersoonAntwoord(1, md::AntwoordTijdvak), g.wordt) << g.letter << g.startjaar;
        EXPECT_EQ(Invoer(1, 6428), g.eersteJaar);
        EXPECT_EQ(Invoer(1, 6429), 3);
    }

    // Positions 1 to 3 are written for a period marked as carried out; calculating again without
    // the mark sets them back to 0.
    Middelingsblok().MiddelingUitgevoerd(0, 2018) = "j";
    BerekenMiddeling(0, 2018);
    EXPECT_EQ(Rij(2018, md::PositieInTijdvak), 1);
    EXPECT_EQ(Rij(2020, md::PositieInTijdvak), 3);
    Middelingsblok().MiddelingUitgevoerd(0, 2018).clear();
    BerekenMiddeling(0, 2018);
    EXPECT_EQ(Rij(2018, md::PositieInTijdvak), 0);
    EXPECT_EQ(Rij(2020, md::PositieInTijdvak), 0);

    // A period running past the block is reported, not thrown.
    EXPECT_NO_THROW(BerekenMiddeling(0, 2021));
    EXPECT_EQ(Rij(2016, md::Jaar, 1), 2016);
    EXPECT_EQ(Rij(2022, md::Jaar, 0), 2022);
}

TEST_F(MiddelingTest, GegevensOvernemen)
{
    EXPECT_EQ(MiddelingsbronTekst(2021), "Aangiftegegevens");
    EXPECT_EQ(MiddelingsbronTekst(2022), "Indicatie 2022");
    EXPECT_EQ(MiddelingsbronTekst(2018), "");

    // From the return's own figures.
    Invoer(0, 6400) = 41000;
    Invoer(0, 6401) = 12000;
    Invoer(0, 6408) = 500;
    // This 70 stays in the 2020 row and causes the extra line in the message further down.
    Invoer(0, 6399) = 70;
    EXPECT_EQ(NeemMiddelingsjaarOverUitAangifte(0, 2020), MiddelingsbronTekst(2020));
    EXPECT_EQ(Rij(2020, md::Inkomen), 41000);
    // Levied is 6401 less 6408: 12,000 - 500. The indication figures for 2022 go the same way,
    // 9,000 - 200.
    EXPECT_EQ(Rij(2020, md::Geheven), 11500);
    EXPECT_EQ(Rij(2020, md::AftrekBuitenland), 70);
    InitIndicatie();
    IndicatieGegevens().Waarde(1, 59) = 33000;
    IndicatieGegevens().Waarde(1, 100) = 9000;
    IndicatieGegevens().Waarde(1, 106) = 200;
    NeemMiddelingsjaarOverUitAangifte(1, 2022);
    EXPECT_EQ(Rij(2022, md::Inkomen, 1), 33000);
    EXPECT_EQ(Rij(2022, md::Geheven, 1), 8800);

    // From a stored assessment chosen in the list.
    TMiddelingAanslag aanslag;
    aanslag.ID = 17;
    aanslag.AanslagCode = "DEF";
    aanslag.Aanslagnummer = "123456789H9601";
    aanslag.BelastbaarBedrag = 45000;
    aanslag.Belasting = 15000;
    aanslag.Tariefaanpassing = 1000;
    aanslag.Datum = "01052020";
    QStringList getoond;
    // Index in the offered list: 0 is the program's own source, 1 the stored assessment. The
    // lambdas below capture by reference, so a later change of keuze changes the answer of the
    // installed function, and none of them may be called once this test has ended.
    int keuze = 1;
    int32_t gevraagdeKlant = -1;
    MiddelingDiensten().aanslagenVanKlant = [&](int32_t klant, int jaar) {
        gevraagdeKlant = klant;
        return jaar == 2019 ? QList<TMiddelingAanslag>{aanslag} : QList<TMiddelingAanslag>{};
    };
    MiddelingDiensten().getAanslag = [&](const QString& id, TMiddelingAanslag& a) {
        if (id != "17") return false;
        a = aanslag;
        return true;
    };
    MiddelingDiensten().kiesUitLijst = [&](const QString& titel, const QStringList& regels) {
        EXPECT_EQ(titel, "Middelingsgegevens overnemen uit de:");
        getoond = regels;
        return keuze;
    };
    Invoer(0, 6389) = 4711;
    QString melding;
    NeemMiddelingsgegevensOver(0, 2019, melding);
    EXPECT_EQ(gevraagdeKlant, 4711);
    ASSERT_EQ(getoond.size(), 2);
    EXPECT_EQ(getoond[0], MiddelingsbronTekst(2019));
    EXPECT_TRUE(getoond[1].contains("  (45.000, 14.000 [na aftrek tariefsaanpassing])    01/05/2020")) << getoond[1].toStdString();
    EXPECT_EQ(Rij(2019, md::Inkomen), 45000);
    // The tariff adjustment is taken off: 15,000 - 1,000.
    EXPECT_EQ(Rij(2019, md::Geheven), 14000);
    // The year 2020 still holds a foreign-income reduction: the message asks to check it.
    EXPECT_TRUE(melding.startsWith("De bedragen zijn overgenomen uit de "));
    EXPECT_TRUE(melding.contains("\r\nControleer de Aftrek ivm buitenlands inkomen box 1\r\n"));

    keuze = -1;
    // A recognizable value: after a cancelled choice (-1) it must still be there, not the 45,000
    // of the assessment.
    Rij(2019, md::Inkomen) = 1;
    NeemMiddelingsgegevensOver(0, 2019, melding);
    EXPECT_EQ(melding, "");
    EXPECT_EQ(Rij(2019, md::Inkomen), 1);

    // For 2017 there is no own source and no assessment, so the message says so; a cancelled
    // choice would have left it empty.
    NeemMiddelingsgegevensOver(0, 2017, melding);
    EXPECT_EQ(melding, "Middelingsgegevens over 2017 niet beschikbaar.");
}

}  // namespace
