/*
 * Tests the checklist part and the allowance estimates by printing to a preview job and comparing
 * the lines of text that result. Each test sets ages, partner status, calculation items or entered
 * values directly, and then prints either the whole part through Deel3 or chosen routines through
 * Druk. The calculation state is global, so the fixture builds it up before each test and clears
 * the allowance data afterwards.
 */
#include "printinhoudtestbasis.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/toeslagregels.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aandachtspunten.h"
#include "printparts/toeslagindicaties.h"
#include "calc/toeslagen.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <functional>

namespace {

// Fixture with a declarant and a second person of 40 each, no partner status set and no currency
// sign, so the expected amounts hold digits and separators only.
class AandachtspuntenTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        InitFiscDat();
        VulFiscaleFactoren();
        AfdrukInstellingen().ValSymAfdruk = 0;
        // Deel3 prints by part number, so the routine under test has to stand in the slot of that
        // part.
        OnderdeelDiensten().inhoud[onderdeel::Aandachtspunten] = &SchrijfAandachtspunten;
        MaakRekenvariabelen();
        // At 40 both persons are well below the age limit, so a test that wants the points for
        // older people must raise the age itself.
        Codetotalen().Leeftijd[0] = 40;
        Codetotalen().Leeftijd[1] = 40;
    }
    void TearDown() override
    {
        // Clears the allowance figures that some tests fill in, so that the next test does not
        // start with them.
        ResetToeslagGegevens();
        PrintInhoudTestBasis::TearDown();
    }

    // Makes the two persons partners. The code is the choice that picks the printed sentence; the
    // other two values are the same for every case.
    static void Partner(int code)
    {
        RekenToestand().FiscalePartnerStatus = 2;
        RekenToestand().PartnerKeuzeStatus = static_cast<uint32_t>(code);
        BerekeningsvariantGegevens().PartnerSoort = 2;
    }

    // Prints loose routines outside the part machinery. The preview job has to be set before
    // printing starts, and the text is read after the routine has run.
    static QStringList Druk(const std::function<void()>& routine)
    {
        ZetVoorbeeldJob();
        WinPrinterCalc();
        DrukAf(routine);
        return VoorbeeldTekst();
    }
    static QStringList Deel3()
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, onderdeel::Aandachtspunten);
        return VoorbeeldTekst();
    }
    // Matches the start of a line only, for lines that end in an amount or another value that the
    // test does not fix.
    static bool Begint(const QStringList& regels, const QString& begin)
    {
        return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.startsWith(begin); });
    }
};

TEST_F(AandachtspuntenTest, EenPersoonZonderPartner)
{
    const QStringList regels = Deel3();
    const QString tekst = regels.join(u'\n');
    ASSERT_TRUE(regels.contains(QStringLiteral("Algemene checklist"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("Zie ook altijd de waarschuwingenlijst in het programma (F7)")));
    EXPECT_TRUE(regels.contains(QStringLiteral("Naam aangever        J.P. Jansen"))) << tekst.toStdString();
    EXPECT_TRUE(Begint(regels, QStringLiteral("Burgerservicenummer  .... .. 782"))) << tekst.toStdString();
    // Looks for lines that start with this word, so the general heading, which has it at its end,
    // does not count.
    EXPECT_FALSE(Begint(regels, QStringLiteral("Checklist")));
    EXPECT_TRUE(regels.contains(QStringLiteral("Geen fiscale partner.")));
    EXPECT_FALSE(Begint(regels, QStringLiteral("Fiscale jaarpartners")));
    EXPECT_FALSE(Begint(regels, QStringLiteral("Programmasuggestie")));
}

// Runs four partner codes. Codes 2 and 3 must bring the lines on year partners and codes 1 and 5
// must not, while the checklist of the partner appears in all four cases.
TEST_F(AandachtspuntenTest, PartnersituatiePerCode)
{
    const struct {
        int code;
        const char* tekst;
        bool jaarpartners;
    } gevallen[] = {
        {1, "Niet gekozen om als fiscale jaarpartners te worden beschouwd.", false},
        {2, "Gehuwden dus fiscale jaarpartners.", true},
        {3, "Gekozen voor fiscaal jaarpartnerschap.", true},
        {5, "Buitenlandse partners zonder BBP", false},
    };
    for (const auto& g : gevallen) {
        Partner(g.code);
        const QStringList regels = Deel3();
        const QString tekst = regels.join(u'\n');
        // The code is added to the message because the same check runs for each case in the loop.
        EXPECT_TRUE(regels.contains(QString::fromUtf8(g.tekst))) << g.code << tekst.toStdString();
        EXPECT_TRUE(regels.contains(QStringLiteral("Checklist Echtgenoot"))) << g.code;
        EXPECT_TRUE(regels.contains(QStringLiteral("Naam                 A. de Vries"))) << tekst.toStdString();
        EXPECT_EQ(Begint(regels, QStringLiteral("Fiscale jaarpartners hebben")), g.jaarpartners) << g.code;
    }
}

// The allocation suggestion only for two persons on the same side of 64.
TEST_F(AandachtspuntenTest, VerdelingssuggestieNaarLeeftijd)
{
    // The partner code and the amounts stay the same in all four cases, so only the ages can
    // change the outcome.
    Partner(2);
    Item(1, 0, 109) = 60000;
    Item(1, 1, 109) = 10000;
    Item(1, rv::Samen, 410) = 8000;
    Item(1, rv::Samen, 411) = 10000;
    const struct {
        int32_t aangever, partner;
        bool suggestie;
    } gevallen[] = {{50, 45, true}, {70, 66, true}, {64, 70, false}, {63, 66, false}};
    // 50/45 and 70/66 each fall in one group. 63/66 falls on two sides, and so does 64/70: here 64
    // does not count with the older group, although the checklist points for older people do start
    // at 64.
    for (const auto& g : gevallen) {
        Codetotalen().Leeftijd[0] = g.aangever;
        Codetotalen().Leeftijd[1] = g.partner;
        EXPECT_EQ(ZelfdeLeeftijdsgroep(), g.suggestie) << g.aangever << '/' << g.partner;
        const QStringList regels = Druk([] {
            SchrijfPartnersituatie();
            // The routine is called on its own, so lines still waiting in the buffer must be
            // flushed before the preview text is read.
            LeegRegelBuffer();
        });
        EXPECT_EQ(Begint(regels, QStringLiteral("Programmasuggestie")), g.suggestie) << g.aangever;
        // The lines below the suggestion are checked only in the cases where it is printed.
        if (g.suggestie) {
            EXPECT_TRUE(Begint(regels, QStringLiteral("Toerekening aan partner van ")));
            EXPECT_TRUE(regels.contains(QStringLiteral("uit eigen woning.")));
            EXPECT_TRUE(regels.contains(QStringLiteral("van box 1.")));
        }
    }
}

// Tests the two ages next to the limit: 63 must print neither point and 64 must print both. The
// marital situation is the same for both, so the age alone decides.
TEST_F(AandachtspuntenTest, OuderenpuntenVanafVierenzestig)
{
    BerekeningsvariantGegevens().HuwelijkseSituatie = 4;
    for (const int32_t leeftijd : {63, 64}) {
        Codetotalen().Leeftijd[0] = leeftijd;
        const QStringList regels = Druk([] { SchrijfChecklistPersoon(pr::Aangever); });
        const bool oud = leeftijd > 63;
        EXPECT_EQ(regels.contains(QStringLiteral("Alleenstaande ouderenkorting")), oud) << leeftijd;
        EXPECT_EQ(regels.contains(QStringLiteral("Vroegere arbeid")), oud) << leeftijd;
    }
}

// Withholding tax of box 2 that was set off in full prints no box-2 section.
TEST_F(AandachtspuntenTest, VolledigVerrekendeBronbelastingZonderSectie)
{
    // The figures are consistent per box: 500 - 200 leaves 300 in item 561 for box 1, and 400 -
    // 400 leaves 0 in item 562 for box 2.
    Item(0, 0, 561) = 300;
    Item(0, 0, 541) = 500;
    Item(0, 0, 558) = 200;
    Item(0, 0, 542) = 400;
    Item(0, 0, 559) = 400;
    Item(0, 0, 562) = 0;
    const QStringList regels = Druk([] { SchrijfChecklistPersoon(pr::Aangever); });
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(Begint(regels, QStringLiteral("Onverrekende bronbelasting box 1"))) << tekst.toStdString();
    // Searches the joined text, so a mention of box 2 in the middle of a line fails too.
    EXPECT_FALSE(tekst.contains(QStringLiteral("box 2")));
    // The heading must come once, for box 1 alone; a second one would mean that an empty section
    // was started.
    EXPECT_EQ(regels.count(QStringLiteral("Verrekening bronbelasting")), 1);
    EXPECT_TRUE(regels.contains(QStringLiteral("Aftrek altijd maximaal A * C / B")));
}

// A treaty-entitled
// declarant shows the residence factor, and a child-budget year with one
// monthly amount prints only January.
TEST_F(AandachtspuntenTest, ToeslagindicatiesMetIngevuldeCijfers)
{
    ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + 88, QStringLiteral("v"));
    // Expected back in the premium line with four decimals, as 0,5000.
    RekenGegevens().Extended.Woonlandfactor(pr::Aangever, 0) = 0.5L;
    Invoer(0, 6472) = 1200;
    // Months are counted from 1. All twelve get the same amount, which is why February must not
    // appear in the output.
    for (int maand = 1; maand <= 12; ++maand) {
        RekenGegevens().Bewaard.KgbMaandbedrag(0, maand) = 100;
        RekenGegevens().Bewaard.KgbMaand(0, maand, 0) = 1;
    }
    Invoer(0, 6615) = 30000;
    Invoer(0, 6621) = 853;
    ToeslagGegevens().HuurTotaal[0] = 250.5L;
    // Childcare: the first record has no costs and takes no number.
    Invoer(0, 6467) = 300;
    // Index 1 is the second record. It prints as child 1, because numbering counts only records
    // with costs, and the count text likewise gives one child.
    RekenGegevens().Extended.Kinderopvang[1].Soort = 'd';
    ToeslagGegevens().Opvang[1].KostenPerMaand = 500;
    // Prints the four estimates in one job, so the checks below search their combined text.
    const QStringList regels = Druk([] {
        SchrijfZorgtoeslagIndicatie();
        SchrijfHuurtoeslagIndicatie();
        SchrijfKindgebondenBudgetIndicatie();
        SchrijfKinderopvangIndicatie();
    });
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Verdragsgrechtigde"))) << tekst.toStdString();
    EXPECT_TRUE(Begint(regels, QStringLiteral("Standaardpremie (woonlandfactor 0,5000 x 1.705)"))) << tekst.toStdString();
    EXPECT_TRUE(Begint(regels, QStringLiteral("Berekende huurtoeslag per maand 2021"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("250,50")));
    EXPECT_TRUE(Begint(regels, QStringLiteral("Januari")));
    EXPECT_FALSE(Begint(regels, QStringLiteral("Februari")));
    EXPECT_EQ(KinderAantallenTekst(0, 1), QByteArray("(1/0/0)"));
    EXPECT_TRUE(Begint(regels, QStringLiteral("Kind   1  Dagopvang"))) << tekst.toStdString();
    EXPECT_FALSE(Begint(regels, QStringLiteral("Kind   2")));
}

// The childcare page typed by hand (not linked with the return): the costs
// made per month are the hours of care times the hourly rate of each row, as
// the estimate adds them up, and not an unrelated figure that stays zero.
TEST_F(AandachtspuntenTest, KinderopvangGemaakteKostenUitDeIngevuldeRijen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061985")).Herbereken();
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + 18, QStringLiteral("n"));
    ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + 4, QStringLiteral("j"));
    Invoer(0, 6634) = 30000;
    Invoer(0, 6635) = 140;
    // Two rows of day care: 100 hours at 8,00 and 50 hours at 7,50.
    RekenGegevens().Extended.Kinderopvang[0].Uren = 100;
    RekenGegevens().Extended.Kinderopvang[0].Uurprijs = 8.0L;
    RekenGegevens().Extended.Kinderopvang[1].Uren = 50;
    RekenGegevens().Extended.Kinderopvang[1].Uurprijs = 7.5L;
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + 8, QStringLiteral("d"));
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + 9, QStringLiteral("d"));
    // Has to follow the two answers above, because it derives the kinds of care from them.
    KinderopvangSoortenUitAntwoorden();
    const QStringList regels = Druk([] { SchrijfToeslagen(); });
    const QString regel = regels.filter(QStringLiteral("Totaal gemaakte kosten per maand")).value(0);
    // 100 x 8,00 + 50 x 7,50 = 800 + 375 = 1.175. The amount is the last word of the line. When
    // the line is not printed, value(0) gives an empty text and the comparison fails in the normal
    // way.
    EXPECT_EQ(regel.simplified().section(u' ', -1), QStringLiteral("1.175")) << regels.join(u'\n').toStdString();
}

// The health-care allowance that falls away by the assets prints the limit
// the calculation tested the yield base against: the single person's, or the
// partners' for the joint calculation.
TEST_F(AandachtspuntenTest, ZorgtoeslagMaximaalVermogen)
{
    Invoer(0, 6615) = 30000;
    Invoer(1, 6615) = 20000;
    Invoer(0, 6626) = 100000;
    Invoer(1, 6626) = 60000;
    // Prints anew at each call and returns the last word of the limit line, so both situations are
    // read in the same manner.
    const auto maximum = [this] {
        const QStringList regels = Druk([] { SchrijfZorgtoeslagIndicatie(); });
        const QString regel = regels.filter(QStringLiteral("Maximaal toegestaan vermogen 2021")).value(0);
        return regel.simplified().section(u' ', -1);
    };
    Item(0, 0, 711) = 1;
    EXPECT_EQ(maximum(), QStringLiteral("118.479"));
    // Cleared again, so that the second case rests on the joint block alone.
    Item(0, 0, 711) = 0;
    ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + 4, QStringLiteral("j"));
    Item(1, 2, 711) = 1;
    EXPECT_EQ(maximum(), QStringLiteral("149.819"));
    // Ties the helper for partners to its two parts, the exempt assets and the fixed limit, so a
    // change to one of them must show up in the helper too.
    EXPECT_EQ(ZorgtoeslagMaximumVermogen(true), HeffingsvrijVermogenToeslagen(true) + ZorgtoeslagVermogensgrens);
}

}  // namespace
