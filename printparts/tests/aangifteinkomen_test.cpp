/*
 * Tests the income sections of the printed return for the different form kinds. Each test sets
 * section flags, calculation items and sometimes cards or loan records, prints with Regels for one
 * form number, and then checks headings, question letters and amounts in the lines. The same data
 * is often printed for several forms, because question numbers, letters and the presence of lines
 * depend on the form. State set early in a test stays in force for its later prints, so the order
 * of the steps matters.
 */
#include "aangiftekaarttestbasis.h"

#include "calc/leningenenaandelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/eigenwoningleningen.h"
#include "printparts/aangiftebox2box3.h"
#include "printparts/aangifteinkomensecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <initializer_list>
#include <utility>

namespace {

// Form numbers, as Regels takes them to print and VraagNummer takes them as its column.
constexpr int P = 3, W = 4, F = 5, C = 6, M = 7;

// Adds nothing to the base; it gives these tests a suite name of their own.
class AangifteInkomenTest : public AangifteKaartTestBasis {};

// Question numbers are texts and not integers, since a cell can also hold "--". A combination that
// the table does not provide raises an exception instead of giving an empty text.
TEST_F(AangifteInkomenTest, VraagNummersEnRubriekNummerPlus)
{
    EXPECT_EQ(AantalVraagNummerRijen(), 21);
    EXPECT_EQ(VraagNummer(13, C), "4");
    EXPECT_EQ(VraagNummer(28, M), "45");
    EXPECT_EQ(VraagNummer(24, C), "--");
    EXPECT_EQ(VraagNummer(39, W), "25");
    EXPECT_THROW(VraagNummer(33, P), std::exception);
    EXPECT_EQ(RubriekNummerPlus("22", 2), "24");
    EXPECT_EQ(RubriekNummerPlus("xx", 1), "1");  // not a number counts as 0
}

// Checks that the profit subsections count on from a start number that depends on the form. For W
// they are 7, 9, 10 and 11: number 8 belongs to the co-entitled section, which has no amount here
// but still keeps its number. F, C and M start at 8, 15 and 19 and leave the same gap.
TEST_F(AangifteInkomenTest, WinstNummertDeSubsectiesPerBiljetsoort)
{
    Vlag(13);
    Items({{11, 30000}, {21, 1200}, {23, 400}});
    const struct {
        int biljet;
        QStringList koppen;
    } gevallen[] = {
        {W, {"7 Saldo fiscale winstberekening", "9 Winst voor ondernemersaftrek", "10 Ondernemersaftrek",
             "11 Belastbare winst uit onderneming"}},
        {F, {"8 Saldo fiscale winstberekening", "10 Winst voor ondernemersaftrek", "11 Ondernemersaftrek",
             "12 Belastbare winst uit onderneming"}},
        {C, {"15 Saldo fiscale winstberekening", "17 Winst voor ondernemersaftrek", "18 Ondernemersaftrek",
             "19 Belastbare winst uit onderneming"}},
        {M, {"19 Saldo fiscale winstberekening", "21 Winst voor ondernemersaftrek", "22 Ondernemersaftrek",
             "23 Belastbare winst uit onderneming"}},
    };
    for (const auto& g : gevallen) {
        const QStringList regels = Regels(g.biljet);
        // Keeps the headings on profit or deduction only. The list is then compared as a whole, so
        // an extra, absent or reordered heading fails.
        QStringList winst = Koppen(regels).filter(QRegularExpression(QStringLiteral("winst|aftrek")));
        EXPECT_EQ(winst, g.koppen) << g.biljet;
        // Item 23 is entered as a positive 400 and must print as a deduction, with a minus sign.
        EXPECT_EQ(Bedrag(regels, "c Niet-gerealiseerde zelfstandigenaftrek"), "-400") << g.biljet;
        EXPECT_EQ(Bedrag(regels, "b Belastbare winst uit onderneming"), "30.000");
    }
    // Without a profit the part prints nothing.
    RubriekVlag(0, 0, 13) = 0;
    EXPECT_FALSE(Bevat(Regels(W), "Saldo fiscale winstberekening"));
}

TEST_F(AangifteInkomenTest, WinstMedegerechtigdeEnPeriodesVanHetMBiljet)
{
    // Only the co-entitled result is filled, so its section appears and the one on entrepreneur's
    // deductions does not.
    Vlag(13);
    Items({{220, -500}, {33, 77}});
    QStringList regels = Regels(W);
    EXPECT_TRUE(Heeft(regels, "8 Medegerechtigde"));
    EXPECT_FALSE(Heeft(regels, "10 Ondernemersaftrek"));
    EXPECT_EQ(Bedrag(regels, "c Ingehouden loonheffing"), "77");

    RekenToestand().IsMBiljet[0] = true;
    // Block 4 holds the Dutch period and block 8 the foreign one. Their two lines take the letters
    // c and d, which moves the withheld wage tax from c to e.
    Item(0, 4, 11) = 1000;
    Item(0, 8, 11) = 2000;
    regels = Regels(M);
    EXPECT_EQ(Bedrag(regels, "c Belastbare winst Nederlandse periode"), "1.000");
    EXPECT_EQ(Bedrag(regels, "d Belastbare winst buitenlandse periode"), "2.000");
    EXPECT_EQ(Bedrag(regels, "e Ingehouden loonheffing"), "77");
}

// Prints the same wages and benefits for three form kinds, with one wage card. Headings, their
// suffix and the letter of the tips question change with the form, while the entered amounts stay
// the same.
TEST_F(AangifteInkomenTest, LoonMetKaartenEnKoppenPerBiljetsoort)
{
    Vlag(14);
    Vlag(15);
    Items({{41, 40000}, {48, 8000}, {43, 150}});
    Kaart("0110.00", "Bakkerij De Korf", "", "", {{2, 8000}, {3, 40000}});
    QStringList regels = Regels(W);
    EXPECT_TRUE(Heeft(regels, "12 Loon en ziektewetuitkeringen"));
    const QString kaart = Regel(regels, "  Bakkerij De Korf");
    // The card was given column 2 with 8000 and column 3 with 40000, and they print in that order
    // after the name.
    EXPECT_EQ(kaart.simplified(), "Bakkerij De Korf 8.000 40.000");
    // The field is 11 wide and starts at column 55, so its last column is 55 + 11 - 1 = 65.
    // indexOf counts from 0, so the index just past the last digit equals that column number, and
    // the text must start at index 60.
    EXPECT_EQ(kaart.indexOf("8.000") + 5, 55 + 11 - 1);  // right-aligned in the field at 55
    EXPECT_TRUE(Heeft(regels, "b Fooien, aandelenoptierechten"));
    EXPECT_EQ(Bedrag(regels, "  die niet onder de loonheffing vielen"), "150");
    EXPECT_TRUE(Heeft(regels, "13 AOW, pensioen, lijfrente en andere uitkeringen"));
    EXPECT_TRUE(Heeft(regels, "b Afkoopsommen lijfrente waarover revisierente is verschuldigd"));

    // C form: the suffix on the Dutch headings; in English the benefits heading has none.
    regels = Regels(C);
    EXPECT_TRUE(Heeft(regels, "4 Loon en ziektewetuitkeringen uit Nederland"));
    EXPECT_TRUE(Heeft(regels, "5 AOW, pensioen, lijfrente en andere uitkeringen uit Nederland"));
    regels = Regels(C, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(regels, "4 Salaries and statutory sick pay from the Netherlands"));
    // contains compares the whole line, so a suffix after the heading would make this fail.
    EXPECT_TRUE(regels.contains("5  State/private pension, annuity and other social security benefits"));

    // M form: the tips take letter d, then the period lines e and f.
    RekenToestand().IsMBiljet[0] = true;
    // The two periods add up to the 150 of the whole year that was set in block 0: 100 + 50.
    Item(0, 4, 43) = 100;
    Item(0, 8, 43) = 50;
    regels = Regels(M);
    EXPECT_TRUE(Heeft(regels, "d Fooien, aandelenoptierechten"));
    EXPECT_EQ(Bedrag(regels, "e Fooien e.d. over de Nederlandse periode"), "100");
    EXPECT_EQ(Bedrag(regels, "f Fooien e.d. over de buitenlandse periode"), "50");
    EXPECT_TRUE(Heeft(regels, "d Afkoopsommen lijfrente waarover revisierente"));
}

TEST_F(AangifteInkomenTest, WaardeVermogensbestanddelenDrempelEnValutateken)
{
    Vlag(22);
    // The amounts lie on both sides of the threshold of 2.500. With -3000 in item 73 the debts
    // line is expected to show 0 twice.
    Items({{72, 2499}, {75, 2500}, {73, -3000}, {77, 2}});
    AfdrukInstellingen().ValSymAfdruk = 2;  // the euro sign
    QStringList regels = Regels(W);
    const QString overig = Regel(regels, "b Totale waarde overig bezit, indien hoger dan € 2.500");
    ASSERT_FALSE(overig.isEmpty());
    // Cuts off the label first, because the label itself contains a euro sign and 2.500. Index 54
    // is column 55, where the amounts begin.
    EXPECT_EQ(overig.mid(54).simplified(), "€ 0 € 2.500");  // 2,499 is below the threshold, 2,500 is not
    EXPECT_EQ(Regel(regels, "c Totale waarde schulden, indien hoger dan € 2.500").mid(54).simplified(), "€ 0 € 0");
    // Item 77 holds the answer: 2 prints as no, and 1, set further on, prints as yes.
    EXPECT_TRUE(Regel(regels, "  doorgeschoven of (gedeeltelijk) gestaakt?").endsWith("Nee"));

    // Without a sign the label holds a blank in its place.
    AfdrukInstellingen().ValSymAfdruk = 0;
    Item(0, 0, 77) = 1;
    regels = Regels(W);
    EXPECT_EQ(Regel(regels, "b Totale waarde overig bezit, indien hoger dan   2.500").mid(54).simplified(), "0 2.500");
    EXPECT_TRUE(Regel(regels, "  doorgeschoven of (gedeeltelijk) gestaakt?").endsWith("Ja"));
}

// The Dutch line must appear in the Dutch print and drop out entirely in the English one; the data
// is the same both times.
TEST_F(AangifteInkomenTest, TerBeschikkingStellingNederlandseRegelAlleenInHetNederlands)
{
    Vlag(21);
    RekenToestand().IsMBiljet[0] = true;
    EXPECT_TRUE(Regels(M).contains("  Resultaat uit beschikbaar stellen van bezit"));
    EXPECT_FALSE(Bevat(Regels(M, onderdeel::AangifteEngels), "Resultaat uit beschikbaar"));
}

TEST_F(AangifteInkomenTest, EigenWoningWozRijenEnPeildatum)
{
    Vlag(24);
    Items({{131, 1900}, {836, 150000}, {144, 0}});
    // In these cards column 1 is the value and column 2 the percentage. 50 prints behind the
    // address and 100 prints no percentage, while a card with value 0 is left out altogether. The
    // period 0101-3112 prints as two full dates of the tax year.
    Kaart("1110.00", "Dorpsstraat 1", "0123", "0101-3112", {{1, 300000}, {2, 50}});
    Kaart("1110.00", "Dorpsstraat 1", "012345678", "0101-3112", {{1, 200000}, {2, 100}});
    Kaart("1110.00", "Leeg", "", "0101-3112", {{1, 0}, {2, 100}});
    QStringList regels = Regels(W);
    EXPECT_TRUE(Heeft(regels, "22 Eigen woning en restschuld vroegere eigen woning"));
    EXPECT_TRUE(Heeft(regels, "23 Inkomsten eigen woning"));
    EXPECT_TRUE(Heeft(regels, "24 Aftrekposten eigen woning"));
    const QString helft = Regel(regels, "  Dorpsstraat 1 (50%)");
    EXPECT_TRUE(helft.contains("01-01-2021 t/m 31-12-2021")) << helft.toStdString();
    EXPECT_TRUE(helft.endsWith("300.000"));
    EXPECT_TRUE(Heeft(regels, "  WOZ-obj.nr. 012345678"));
    EXPECT_FALSE(Bevat(regels, "Leeg"));
    EXPECT_FALSE(Bevat(regels, "(100%)"));
    EXPECT_TRUE(Heeft(regels, "g Tel op. Totaal eigenwoningschuld op 31 december 2021"));

    // Only the form changes. For F the debt lines name the date of death in place of 31 December.
    regels = Regels(F);
    EXPECT_TRUE(Heeft(regels, "g Tel op. Totaal eigenwoningschuld overlijdensdatum"));
    EXPECT_TRUE(Heeft(regels, "h Restschuld vroegere eigen woning overlijdensdatum"));
}

// Sets one bank debt, through a card, beside one loan from another lender, through a loan record.
// The amounts differ, so each check shows from which of the two sources a line was filled.
TEST_F(AangifteInkomenTest, EigenWoningBankschuldenEnLeningenVanAnderen)
{
    Vlag(24);
    Item(0, 0, 831) = 600;
    Kaart("1150.00", "Hypotheekbank", "H-4711", "", {{1, 180000}, {3, 5400}});
    // A reference to the stored record, so the writes below change the data that the print reads.
    // Descriptions go in by offset and maximum length, amounts by field number.
    ib::TRecordBytes& r = LeningenEnAandelen().Lening(0, 1);
    r.ZetTekst(lr::Omschrijving, lr::OmschrijvingLengte, QStringLiteral("Lening ouders"));
    r.ZetInt32(lr::BedragOffset(6), 20000);
    r.ZetInt32(lr::BedragOffset(7), 600);
    r.ZetByte(lr::Renterij, 1);
    const QStringList regels = Regels(P);
    EXPECT_EQ(Bedrag(regels, "  Waarde schuld op 31 december 2021"), "20.000");
    EXPECT_TRUE(Regel(regels, "  Omschrijving lening").contains("Lening ouders"));
    EXPECT_EQ(Bedrag(regels, "  Aftrekbare (hypotheek)rente van deze lening"), "600");
    EXPECT_EQ(Bedrag(regels, "  Eigenwoningschuld op 31 december 2021"), "180.000");
    EXPECT_TRUE(Regel(regels, "  Nummer hypotheek of lening").contains("H-4711"));
    EXPECT_EQ(Bedrag(regels, "  Aftrekbare (hypotheek)rente van deze schuld"), "5.400");
    // The loan's own block follows the section.
    EXPECT_TRUE(Heeft(regels, "Eigenwoningschuld bij anderen dan administratieplichtigen"));
}

// The letter of the total line depends on how many questions the form has. P has four, a to d, so
// its total is e; W and F have seven, a to g, so theirs is h. W alone continues with a question on
// the next year.
TEST_F(AangifteInkomenTest, InkomensvoorzieningenLettersPerBiljetsoort)
{
    Vlag(29);
    const struct {
        int biljet;
        const char* totaal;
        const char* vraag2022;  // empty: no 2022 question
    } gevallen[] = {
        {P, "e Tel op: a t/m d.", ""},
        {W, "h Tel op: a t/m g.", "i Vraagt u om in 2022"},
        {F, "h Tel op: a t/m g.", ""},
    };
    for (const auto& g : gevallen) {
        const QStringList regels = Regels(g.biljet);
        EXPECT_TRUE(Heeft(regels, g.totaal)) << g.biljet;
        EXPECT_EQ(Bevat(regels, "Vraagt u om in 2022"), *g.vraag2022 != 0) << g.biljet;
        // An empty expected text means that the question must be absent, so there is no heading to
        // look for.
        if (*g.vraag2022) {
            EXPECT_TRUE(Heeft(regels, g.vraag2022));
        }
        // P is the one form of the three that does not mention the old-age reserve.
        EXPECT_EQ(Bevat(regels, "oudedagsreserve"), g.biljet != P) << g.biljet;
    }
    // An M-form emigrant: question j, answered at column 55.
    RekenToestand().IsMBiljet[0] = true;
    // Both the M form and the direction of migration are set, since the question is about the year
    // after emigration.
    RekenToestand().EmigratieRichting = true;
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 86, QStringLiteral("j"));
    const QStringList regels = Regels(M);
    EXPECT_TRUE(Heeft(regels, "j Vraagt u om in 2022 na emigratie"));
    const QString ja = Regel(regels, "  in 2021 af te trekken?");
    // Index 54 is column 55, the start of the answer.
    EXPECT_EQ(ja.indexOf("Ja"), 54);
}

TEST_F(AangifteInkomenTest, AanmerkelijkBelangEnBox3VanHetMBiljet)
{
    // C form: a preserved income alone prints box 2 with line j.
    Codetotaal(0, 1173) = 5000;
    QStringList regels = Regels(C);
    EXPECT_TRUE(Heeft(regels, "23 Aanmerkelijk belang"));
    EXPECT_EQ(Bedrag(regels, "j Te conserveren inkomen"), "5.000");
    EXPECT_TRUE(Regel(regels, "  overlijden of schenken?").endsWith("Nee"));
    EXPECT_FALSE(Bevat(regels, "l Bij doorschuiving"));
    // With both items at 1 the answer turns from no to yes and line l appears. Before this, the
    // same print showed no for the first question and left line l out.
    Item(0, 0, 292) = 1;
    Item(0, 0, 295) = 1;
    regels = Regels(C);
    EXPECT_TRUE(Regel(regels, "l Bij doorschuiving").endsWith("Ja"));

    // M form: assets and debts of both periods, the foreign ones numbered 32 and 33 with the short list.
    Codetotaal(0, 1173) = 0;
    RekenToestand().IsMBiljet[0] = true;
    // Couples each period with a data block: the first period reads block 4 and the second block
    // 8. The flags and amounts below are set in these same blocks; in block 0 they would not test
    // the division by period.
    RekenGegevens().Zij.SectieBlokKeuze(0, 1, 1) = 0;
    RekenGegevens().Zij.SectieBlokKeuze(0, 1, 2) = 4;
    RekenGegevens().Zij.SectieBlokKeuze(0, 2, 1) = 0;
    RekenGegevens().Zij.SectieBlokKeuze(0, 2, 2) = 8;
    // Flag 32 brings the assets heading and flag 33 the debts heading, set for each period, which
    // gives the four headings 30 to 33.
    for (int d : {4, 8}) {
        Vlag(32, d);
        Vlag(33, d);
    }
    Item(0, 4, 229) = 10000;
    Item(0, 8, 235) = 70000;
    regels = Regels(M);
    EXPECT_EQ(Koppen(regels).filter(QRegularExpression(QStringLiteral("Bezittingen|Schulden"))),
              (QStringList{"30 Bezittingen", "31 Schulden", "32 Bezittingen", "33 Schulden"}));
    EXPECT_EQ(Bedrag(regels, "a Bank- en spaartegoeden en premiedepots in Nederland"), "10.000");
    EXPECT_TRUE(Bevat(regels, "Over de buitenlandse periode"));
    // Searches from heading 32 onward, so that the amount is taken from the list of the foreign
    // period and not from the earlier one.
    EXPECT_EQ(Regel(regels.mid(regels.indexOf("32 Bezittingen")), "a Onroerende zaken").mid(54).simplified(), "70.000");
}

TEST_F(AangifteInkomenTest, FiscalePartnersBox2UitHetGezamenlijkeBlok)
{
    // Variant 1 makes the two persons fiscal partners, so box 2 is read from section 1, where
    // block 2 holds the joint amounts and block 0 the declarant's own.
    RekenToestand().Berekeningsvariant[0] = 1;
    Vlag(31, 0, 1);
    Item(1, 2, 193) = 9000;
    Item(1, 0, 193) = 4500;
    LeningenEnAandelen().Aandeelhouding(0, 1).ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Jansen BV"));
    LeningenEnAandelen().Aandeelhouding(0, 1).ZetTekst(lr::AantalAandelen, lr::AantalAandelenLengte, QStringLiteral("100"));
    LeningenEnAandelen().Aandeelhouding(1, 1).ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Vries BV"));
    const QStringList regels = Regels(P);
    // The total on line h comes from the joint block, 9.000, and line i shows the declarant's own
    // part, 4.500.
    EXPECT_EQ(Bedrag(regels, "h Tel op: d plus g."), "9.000");
    EXPECT_EQ(Bedrag(regels, "i Voordeel uit aanmerkelijk belang dat u zelf aangeeft"), "4.500");
    const qsizetype jansen = regels.indexOf(QRegularExpression(QStringLiteral("^  Jansen BV +100$")));
    EXPECT_GE(jansen, 0);
    // The partner's shareholding must stand directly below the declarant's, without a blank line
    // or heading between them.
    EXPECT_EQ(regels.indexOf(QRegularExpression(QStringLiteral("^  Vries BV"))), jansen + 1);
}

TEST_F(AangifteInkomenTest, Label3BedragenAlleenMetTweedeOfDerde)
{
    // Starts from a blank line, and the count is taken after it, so the checks below are relative
    // to that count.
    VoegLegeRegelToe();
    const int voor = AfdrukStaat().RegelAantal;
    // The first amount of 500 is not enough to print the line while the second and third are zero.
    // In the next call the third amount, 7, brings the line by itself, although the first is zero.
    SchrijfLabel3GearceerdeBedragenAls("x", 500, 43, 0, 0);
    EXPECT_EQ(AfdrukStaat().RegelAantal, voor);
    SchrijfLabel3GearceerdeBedragenAls("x", 0, 43, 0, 7);
    EXPECT_EQ(AfdrukStaat().RegelAantal, voor + 1);
    EXPECT_EQ(FiscalePartnerTekst(2), "Van u en uw fiscale partner");
    EXPECT_EQ(PeriodeKopTekst(0), "");
}

}  // namespace
