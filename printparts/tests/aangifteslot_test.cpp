#include "aangiftekaarttestbasis.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/tavfout.h"
#include "printparts/aangiftebuitenland.h"
#include "printparts/aangifteconserveren.h"
#include "printparts/aangifteslotsecties.h"
#include "returndoc/alimentatieontvangers.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

namespace {

constexpr int P = 3, W = 4, F = 5, C = 6, M = 7;

class AangifteSlotTest : public AangifteKaartTestBasis {
protected:
    void SetUp() override
    {
        AangifteKaartTestBasis::SetUp();
        ResetAlimentatieOntvangers();
        ResetBiljetAntwoorden();
        RegistreerAangifteSlotSecties();
    }
    void TearDown() override
    {
        ResetBiljetAntwoorden();
        ResetAlimentatieOntvangers();
        AangifteKaartTestBasis::TearDown();
    }
    static void Biljet(int biljet)
    {
        RekenToestand().IsCBiljet[0] = biljet == C;
        RekenToestand().IsMBiljet[0] = biljet == M;
    }
    // The lines from the heading that starts with `kop` up to the next heading.
    static QStringList Sectie(const QStringList& regels, const QString& kop)
    {
        const qsizetype begin = regels.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(kop) + QStringLiteral(".*")));
        if (begin < 0) return {};
        qsizetype eind = regels.indexOf(QRegularExpression(QStringLiteral("^\\d+ [A-Z].*")), begin + 1);
        return regels.mid(begin, eind < 0 ? -1 : eind - begin);
    }
};

TEST_F(AangifteSlotTest, SparenBeleggenSchijfregels)
{
    Vlag(34);
    Items({{271, 300000}, {273, 300000}, {279, 250000}, {844, 50000}, {847, 33500}, {848, 16500}, {851, 10},
           {852, 939}, {845, 200000}, {850, 158000}, {854, 8990}, {278, 9939}, {921, 4000}});
    QStringList regels = Regels(P);
    EXPECT_TRUE(Heeft(regels, "29 Voordeel uit sparen en beleggen"));
    EXPECT_TRUE(Heeft(regels, "   67% van schijf 1 a 0,03%"));
    EXPECT_TRUE(Heeft(regels, "   33% van schijf 1 a 5,69%"));
    EXPECT_TRUE(Heeft(regels, "   79% van schijf 2 a 5,69%"));
    // A bracket line with both amounts zero is left out.
    EXPECT_FALSE(Bevat(regels, "21% van schijf 2"));
    EXPECT_FALSE(Bevat(regels, "100% van schijf 3"));
    EXPECT_EQ(Bedrag(regels, "i Het voordeel uit sparen en beleggen"), "9.939");

    // By the restoration of rights: the three category lines and item 921.
    VulFiscaleFactoren();
    RekenGegevens().Zij.Box3MethodeVlaggen[0] = true;
    regels = Regels(P);
    EXPECT_FALSE(Bevat(regels, "van schijf"));
    EXPECT_TRUE(Bevat(regels, "0,01%    van bankrekeningen"));
    EXPECT_TRUE(Bevat(regels, "5,69%    van overige bezittingen"));
    EXPECT_TRUE(Bevat(regels, "2,46%    van schulden"));
    EXPECT_EQ(Bedrag(regels, "i Het voordeel uit sparen en beleggen"), "4.000");
    // The debts' yield is printed as the deduction it is, so that the yield
    // column adds up: 22 + 0 - 212 gives the (floored) total 0.
    Items({{272, 8618}, {894, 22}, {895, 0}, {897, 212}, {898, 0}});
    regels = Regels(P);
    const QString schulden = regels.filter(QStringLiteral("van schulden")).value(0).simplified();
    EXPECT_TRUE(schulden.endsWith(QStringLiteral("-8.618 -212"))) << schulden.toStdString();

    // English labels.
    RekenGegevens().Zij.Box3MethodeVlaggen[0] = false;
    regels = Regels(P, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(regels, "   67% of bracket 1 at 0.03%"));
}

TEST_F(AangifteSlotTest, SparenBeleggenVanHetMBiljetEnBuitenlandseRekeningen)
{
    Biljet(M);
    RekenGegevens().Zij.SectieBlokKeuze(0, 1, 2) = 4;
    RekenGegevens().Zij.SectieBlokKeuze(0, 2, 2) = 8;
    Vlag(34, 4);
    Vlag(34, 8);
    Items({{280, 700}});
    Items({{204, 6}, {278, 600}, {280, 300}}, 4);
    Items({{204, 6}, {278, 800}, {280, 400}}, 8);
    QStringList regels = Regels(M);
    EXPECT_EQ(Koppen(regels).filter(QStringLiteral("sparen en beleggen")),
              (QStringList{"34 Voordeel uit sparen en beleggen", "35 Voordeel uit sparen en beleggen",
                           "36 Berekening voordeel uit sparen en beleggen (tijdsevenredig)"}));
    EXPECT_EQ(Bedrag(regels, "b Vermenigvuldigingsfactor voor Nederlandse periode"), "0,500");
    EXPECT_EQ(Bedrag(regels, "d Voordeel sparen / beleggen buitenlandse periode"), "800");
    EXPECT_EQ(Bedrag(regels, "g Tel op: c plus f."), "700");
    EXPECT_TRUE(Heeft(Regels(M, onderdeel::AangifteEngels), "d Income savings and investments foreign period"));

    // No time-proportional yield without item 280.
    Item(0, 0, 280) = 0;
    EXPECT_FALSE(Bevat(Regels(M), "tijdsevenredig"));

    // Foreign accounts: the rows of the box; never on the C form.
    Biljet(P);
    Vlag(32);
    Vlag(35);
    Kaart("3010.10", "ING Belgie", "BE12", "", {{2, 15000}});
    regels = Sectie(Regels(P), "30 Buitenlandse bank- en spaartegoeden");
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_FALSE(regels.filter(QRegularExpression(QStringLiteral("Waarde op$"))).isEmpty());
    EXPECT_EQ(regels.filter(QStringLiteral("ING Belgie")).value(0).simplified(), "ING Belgie BE12 15.000");
    Biljet(C);
    EXPECT_FALSE(Bevat(Regels(C), "Buitenlandse bank-"));
}

TEST_F(AangifteSlotTest, AlimentatieOntvangersEnPeriodes)
{
    Vlag(36);
    Items({{397, 12000}});
    TAlimentatieOntvanger& tweede = AlimentatieOntvanger(0, 1);
    tweede.Achternaam = QStringLiteral("Pieters");
    QStringList regels = Sectie(Regels(P), "31 Betaalde partneralimentatie");
    // The first recipient prints even empty, with 11 blanks for the personal number.
    EXPECT_EQ(regels.filter(QStringLiteral("Gegevens van de persoon")).size(), 1);
    EXPECT_TRUE(Heeft(regels, "  Burgerservicenummer"));
    EXPECT_FALSE(Bevat(regels, "Pieters"));
    EXPECT_FALSE(Bevat(regels, "Land"));
    EXPECT_FALSE(Bevat(regels, "Nederlandse periode"));

    tweede.Gebruik = QStringLiteral("j");
    tweede.Landcode = QStringLiteral("BEL");
    tweede.BSN = QStringLiteral("123456782");
    tweede.Geboortedatum = QStringLiteral("03041970");
    Biljet(M);
    Item(0, 4, 397) = 5000;
    regels = Sectie(Regels(M), "55 Betaalde partneralimentatie");
    EXPECT_EQ(regels.filter(QStringLiteral("Gegevens van de persoon")).size(), 2);
    // The second recipient's fields start at column 30.
    EXPECT_EQ(regels.filter(QStringLiteral("  Burgerservicenummer")).value(1).mid(29), "1234 56 782");
    EXPECT_EQ(regels.filter(QStringLiteral("  Geboortedatum")).value(1).mid(29), "03-04-1970");
    EXPECT_TRUE(Bevat(regels, "BEL"));
    EXPECT_EQ(Bedrag(regels, "  Betaalde partneralimentatie e.d. over de Nederlandse periode"), "5.000");
}

TEST_F(AangifteSlotTest, HeffingskortingenPerBiljetsoort)
{
    for (int vlag : {44, 45, 50}) Vlag(vlag);
    Items({{47, 1500}, {402, 30000}});
    QStringList regels = Regels(W);
    EXPECT_TRUE(Heeft(regels, "49 In de loonheffing opgenomen arbeidskorting"));
    EXPECT_FALSE(Bevat(regels, "b Wilt u de algemene heffingskorting"));
    EXPECT_TRUE(Regel(regels, "a Voldeed u aan de voorwaarden voor jonggehandicaptenkorting?").endsWith("Nee"));

    // C and M: the work-income statement with the same number, and question b of the payment.
    Biljet(C);
    regels = Regels(C);
    EXPECT_FALSE(Bevat(regels, "In de loonheffing opgenomen"));
    EXPECT_TRUE(Heeft(regels, "57 Opgaaf arbeidsinkomen"));
    EXPECT_EQ(Bedrag(regels, "a Totaal verrekende arbeidskorting"), "1.500");
    EXPECT_EQ(Bedrag(regels, "  Arbeidsinkomen in Nederland"), "30.000");
    EXPECT_TRUE(Heeft(regels, "b Wilt u de algemene heffingskorting"));

    // English: the young-disabled question over two lines.
    Biljet(P);
    Item(0, 0, 473) = 1;
    regels = Regels(P, onderdeel::AangifteEngels);
    const qsizetype vraag = regels.indexOf(QStringLiteral("a Did you meet the conditions for the young disabled"));
    ASSERT_GE(vraag, 0);
    EXPECT_TRUE(regels.value(vraag + 1).startsWith(QStringLiteral("  persons levy rebate?")));
    EXPECT_TRUE(regels.value(vraag + 1).endsWith(QStringLiteral("Yes")));
}

// The youngest child typed with the declarant's data, after the full
// recalculation: the partner of a couple married all year, who earns less and
// keeps the income-dependent combination credit, prints the child's birth
// date under that credit on her own form.
TEST_F(AangifteSlotTest, JongsteKindOpHetBiljetVanDePartner)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975")).Partner(QStringLiteral("01061977"));
    a.PersoonVeld(0, pveld::K_GebDatJongste, QStringLiteral("15032015"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 36000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{2, 5000}, {3, 25000}});
    a.Herbereken();
    ASSERT_GT(Item(RekenToestand().Berekeningsvariant[1], 1, 484), 0);
    ZetVoorbeeldJob();
    DrukOnderdeel(pr::Partner, onderdeel::Aangifte);
    const QStringList regels = VoorbeeldTekst();
    EXPECT_TRUE(Regel(regels, "b Geboortedatum van het jongste kind").endsWith(QStringLiteral("15-03-2015")))
        << regels.join(u'\n').toStdString();
}

TEST_F(AangifteSlotTest, AfgezonderdVermogenEnTeConserverenInkomen)
{
    Vlag(52);
    Kaart("3805.00", "Stichting Hof", "Stichting", "NLD", {{10, 1}});
    Kaart("3805.00", "", "", "", {{10, 1}});
    Items({{178, 2500}});
    QStringList regels = Sectie(Regels(P), "45 Afgezonderd particulier vermogen");
    ASSERT_FALSE(regels.isEmpty());
    // The row without a name is skipped.
    EXPECT_EQ(regels.filter(QStringLiteral("Naam van het APV")).size(), 1);
    EXPECT_TRUE(Regel(regels, "b Is de APV een onderneming?").contains("Ja"));
    EXPECT_TRUE(Heeft(regels, "c Moest deze onderneming winstbelasting betalen?"));
    EXPECT_EQ(Bedrag(regels, "  Box 1: inkomen uit werk en woning"), "2.500");

    // The hundredth row ends the print job.
    for (int i = 0; i < 99; ++i) Kaart("3805.00", "APV", "", "", {});
    try {
        Regels(P);
        ADD_FAILURE() << "the job should end";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("3805.00: Niet meer dan 99 specificaties toegestaan"));
    }

    EXPECT_EQ(PensioenSoortLetter(1), "E");
    EXPECT_EQ(PensioenSoortLetter(2), "W");
    EXPECT_EQ(PensioenSoortLetter(3), "P");
    EXPECT_EQ(PensioenSoortLetter(0), "");
}

TEST_F(AangifteSlotTest, TeConserverenInkomenVariantPerBiljet)
{
    Vlag(55);
    Items({{678, 1000}});
    Codetotaal(0, 1170) = 1500;
    EXPECT_EQ(Bedrag(Regels(P), "a Te conserveren inkomen"), "1.000");
    // The F form splits off the profit on discontinuance; line b may be negative.
    QStringList regels = Regels(F);
    EXPECT_TRUE(Heeft(regels, "59 Te conserveren inkomen"));
    EXPECT_EQ(Bedrag(regels, "b Te conserveren overig inkomen"), "-500");
    // The M form with only a box-2 amount prints only the box-2 block.
    Biljet(M);
    Codetotaal(0, 1154) = 800;
    regels = Regels(M);
    EXPECT_TRUE(Heeft(regels, "66 Te conserveren inkomen"));
    EXPECT_FALSE(Bevat(regels, "box 1"));
    EXPECT_EQ(Bedrag(regels, "  Totaal te conserveren in komen box 2"), "800");
    // With a box-1 amount the insurers are listed under the question of their letter.
    Codetotaal(0, 1152) = 5000;
    Kaart("4580.00", "Verzekeraar NV", "P-123", "", {{1, 5000}, {3, 2}});
    Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1).ZetIndicator(QStringLiteral("c"));
    regels = Regels(M);
    const qsizetype vraagC = regels.indexOf(QRegularExpression(QStringLiteral("^c Waarde in buitenland ondergebrachte pensioen.*")));
    ASSERT_GE(vraagC, 0);
    EXPECT_EQ(regels.value(vraagC + 2).simplified(), "Verzekeraar NV P-123 W 5.000");
    EXPECT_EQ(regels.filter(QStringLiteral("Verzekeraar NV")).size(), 1);
}

TEST_F(AangifteSlotTest, DubbeleBelastingEnVerlaagdTarief)
{
    Vlag(56);
    ZetBiljetAntwoord(0, 17, QStringLiteral("j"));
    Kaart("4110.20", "Dividend VS", "", "", {});
    QStringList regels = Regels(P, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(regels, "49 Double tax relief"));
    // Question a answered yes: question b shows the hint instead of its answer.
    EXPECT_TRUE(Heeft(regels, "  (answer if question a did not apply)"));
    // The carried-forward question is Dutch in both languages.
    EXPECT_TRUE(Heeft(regels, "j Hebt u een 'Doorschuifbeschikking' over 2020 gekregen?"));
    EXPECT_TRUE(Bevat(regels.mid(regels.indexOf(QRegularExpression(QStringLiteral("^e Interest.*")))), "Dividend VS"));

    EXPECT_EQ(PercentageVeldTekst(0), "");
    EXPECT_EQ(PercentageVeldTekst(12.5L), "   12,50%");

    // The income the Netherlands may not tax, C form: both lower-rate rows always.
    Biljet(C);
    Invoer(0, 6045) = 700;
    RekenGegevens().Extended.Andertariefactor(0, 0) = 10;
    regels = Sectie(Regels(C), "24 Inkomsten waarover Nederland geen");
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_TRUE(Bevat(regels, "10,00%"));
    EXPECT_TRUE(Heeft(regels, "c Als u in 2021 in aanmerking kwam voor een verlaagd tarief"));
    EXPECT_EQ(regels.filter(QRegularExpression(QStringLiteral(" (700|0)$"))).size(), 2);
}

TEST_F(AangifteSlotTest, BelgieEnDuitsland)
{
    Vlag(57);
    Vlag(58);
    ZetBiljetAntwoord(0, 4, QStringLiteral("j"));
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 61, QStringLiteral("j"));
    Invoer(0, 6014) = 900;
    QStringList regels = Regels(P);
    EXPECT_TRUE(Regel(regels, "b In aanmerking voor bijzondere compensatieregeling?").endsWith("Ja"));
    EXPECT_TRUE(Heeft(regels, "c Veranderd van werkgever in Belgie?"));
    EXPECT_TRUE(Heeft(regels, "d Verschuldigde Belgische belasting en opcentiemen"));
    EXPECT_TRUE(Heeft(regels, "a Kiest u voor toepassing compensatieregeling?"));
    EXPECT_EQ(Bedrag(regels, "b Bij compensatieregeling: ingehouden Lohnsteuer"), "900");
    regels = Regels(P, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(regels, "a Do you meet the conditions for the general"));
    EXPECT_FALSE(Bevat(regels, "opcentiemen"));

    // The M form asks the German questions with b and c; the C form not at all.
    Biljet(M);
    regels = Regels(M);
    EXPECT_TRUE(Heeft(regels, "a Uw pensioen en lijfrente uit Nederland"));
    EXPECT_TRUE(Heeft(regels, "b Kiest u voor toepassing compensatieregeling?"));
    EXPECT_EQ(Bedrag(regels, "c Bij compensatieregeling: ingehouden Lohnsteuer"), "900");
    Biljet(C);
    regels = Regels(C);
    EXPECT_TRUE(Heeft(regels, "50 Belastingverdrag met Duitsland"));
    EXPECT_FALSE(Bevat(regels, "compensatieregeling"));
}

TEST_F(AangifteSlotTest, WereldinkomenGezamenlijkPercentage)
{
    Biljet(C);
    RekenToestand().Kwalificerend[0] = true;
    RekenToestand().PartnerKeuzeStatus = 2;
    Wereldwaarde(0, wi::N, 102) = 20000;
    Wereldwaarde(0, wi::W, 102) = 25000;
    Wereldwaarde(0, wi::W, 136) = 95;
    Wereldwaarde(1, wi::W, 136) = 92;
    Wereldwaarde(0, wi::W, 138) = 24000;
    QStringList regels = Regels(C);
    EXPECT_TRUE(Heeft(regels, "Specificatie inkomsten belast in Nederland en wereldinkomen"));
    EXPECT_EQ(Regel(regels, "Loon en ziektewetuitkeringen").simplified(), "Loon en ziektewetuitkeringen 20.000 25.000");
    EXPECT_FALSE(Bevat(regels, "Fooien en andere inkomsten"));  // zero in both columns
    EXPECT_EQ(Bedrag(regels, "Drempelinkomen"), "24.000");
    EXPECT_TRUE(Heeft(regels, "Berekening drempel- en verzamelinkomen van uw partner"));
    // Both shares above 89: no joint percentage.
    EXPECT_FALSE(Bevat(regels, "Gezamenlijk aandeel"));
    Wereldwaarde(1, wi::W, 136) = 80;
    Wereldwaarde(2, wi::W, 136) = 88;
    regels = Regels(C);
    EXPECT_EQ(Regel(regels, "Gezamenlijk aandeel Nederlands inkomen van Wereldinkomen").mid(66).trimmed(), "88%");

    // Not qualifying, without the world-income answer: nothing.
    RekenToestand().Kwalificerend[0] = false;
    EXPECT_FALSE(Bevat(Regels(C), "wereldinkomen"));
    // With it: the rows end with "Inkomen " and no percentage.
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 75, QStringLiteral("j"));
    Wereldwaarde(0, wi::W, 135) = 25000;
    regels = Regels(C);
    EXPECT_EQ(regels.filter(QRegularExpression(QStringLiteral("^Inkomen +25.000$"))).size(), 1);
    EXPECT_FALSE(Bevat(regels, "Aandeel in Nederland belast"));
    EXPECT_FALSE(Bevat(regels, "van uw partner"));
}

TEST_F(AangifteSlotTest, VolksverzekeringenVanCEnM)
{
    Vlag(61);
    Wereldwaarde(0, wi::W, 145) = 300;
    Item(0, 0, 683) = 2;
    RekenGegevens().Zij.PremiePeriodes[0].Begin1 = QStringLiteral("0101");
    RekenGegevens().Zij.PremiePeriodes[0].Eind1 = QStringLiteral("3006");
    const struct {
        int biljet;
        const char* a;
        const char* b;
        bool vraagG;
    } gevallen[] = {{C, "a Neem over van vraag 53n", "b Neem over van vraag 54e", false},
                    {M, "a Neem over van vraag 68n", "b Neem over van vraag 69e", true}};
    for (const auto& g : gevallen) {
        Biljet(g.biljet);
        const QStringList regels = Regels(g.biljet);
        EXPECT_TRUE(Heeft(regels, "1 Verzekeringsplicht volksverzekeringen")) << g.biljet;
        EXPECT_TRUE(Heeft(regels, g.a)) << g.biljet;
        EXPECT_TRUE(Heeft(regels, g.b)) << g.biljet;
        EXPECT_EQ(Bevat(regels, "g Vrijgesteld inkomen waarover premie"), g.vraagG) << g.biljet;
        EXPECT_TRUE(Regel(regels, "  de AOW en Anw, de periode").contains("0101  t/m  3006")) << g.biljet;
    }
    // Without deductions the section is left out, the premium income still refers to it.
    Wereldwaarde(0, wi::W, 145) = 0;
    QStringList regels = Regels(M);
    EXPECT_FALSE(Bevat(regels, "Verplicht verzekerd: aftrekposten"));
    EXPECT_TRUE(Heeft(regels, "b Neem over van vraag 69e"));
    // A C-form filer insured under neither scheme gets none of the four.
    Biljet(C);
    Item(0, 0, 683) = 1;
    Item(0, 0, 684) = 1;
    regels = Regels(C);
    EXPECT_FALSE(Bevat(regels, "Verzekeringsplicht"));
    EXPECT_FALSE(Bevat(regels, "Verplicht verzekerd"));
}

TEST_F(AangifteSlotTest, BijdrageZvwLetters)
{
    Vlag(67, 0, 0);
    Items({{736, 100}, {757, 50}});
    AfdrukInstellingen().ValSymAfdruk = 2;
    QStringList regels = Regels(P);
    EXPECT_TRUE(Heeft(regels, "25 Inkomensafhankelijke bijdrage Zorgverzekeringswet"));
    EXPECT_TRUE(Regel(regels, "  verminderd met het bedrag bij a hoger dan € 58.311?").endsWith("Nee"));
    // The P form has no profit questions: the foreign-wage block starts at d.
    EXPECT_TRUE(Heeft(regels, "d Buitenlands loon waarover de werkgever geen"));
    EXPECT_TRUE(Heeft(regels, "f Inkomen waarover u vermindering"));
    regels = Regels(W);
    EXPECT_EQ(Bedrag(regels, "e Winst behaald als deelvisser"), "50");
    EXPECT_TRUE(Heeft(regels, "h Buitenlands loon waarover de werkgever geen"));
    // English: question f over two lines.
    regels = Regels(W, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(regels, "f Annuity premiums paid decreasing old age reserve"));
    EXPECT_TRUE(Heeft(regels, "  (no liquidation)"));
    // Wages above the maximum: only lines a and b.
    Item(0, 0, 721) = 1;
    regels = Sectie(Regels(W), "59 Inkomensafhankelijke bijdrage");
    EXPECT_TRUE(Regel(regels, "  verminderd met het bedrag").endsWith("Ja"));
    EXPECT_EQ(regels.filter(QRegularExpression(QStringLiteral("^[a-z] "))).size(), 2);
}

}  // namespace
