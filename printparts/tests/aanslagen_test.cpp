/*
 * Checks the printed assessments part line by line as preview text, mostly for section 0, and
 * which of the later sections get called. The fixture restores the section table and registers the
 * print routine; a helper then starts a preview job, prints the part and returns the visible lines
 * from the box 1 heading on. The tests feed the print in two ways: a few cards that the engine
 * calculates, or figures written straight into the calculation stores. The stores and the section
 * table are shared by the whole program, so each hand-set case rebuilds the stores before it fills
 * them. The last test replaces the sections by recorders and compares the calls instead of the
 * text.
 */
#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "print/blokbuffer.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "printparts/aanslagen.h"
#include "printparts/taalmodus.h"
#include "printparts/winstposten.h"
#include "testsupport/testaangifte.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A label padded to the amount field at column 67 or 55 (fields of 11).
QString Op(int kolom, const QString& label, const QString& bedrag)
{
    // The label fills the columns before the field and the amount ends at its last position: with
    // column 67 the label takes 66 characters and the amount ends in column 77. Neither call cuts
    // off text, so a label that is too long would push the amount to the right.
    return label.leftJustified(kolom - 1) + bedrag.rightJustified(11);
}
QString Op67(const QString& label, const QString& bedrag) { return Op(67, label, bedrag); }
QString Op55(const QString& label, const QString& bedrag) { return Op(55, label, bedrag); }
// The rules under the amount field at column 67 or 55, as the text preview
// draws them: the sign in the field's first position, then dashes; the
// total rule fills the field.
QString Streep(int kolom, char teken)
{
    // Sign, blank and nine dashes make 11 characters, the width of the amount field.
    return QString(kolom - 1, u' ') + QChar::fromLatin1(teken) + QStringLiteral(" ---------");
}
QString Totaal67() { return QString(66, u' ') + QString(11, u'~'); }

// Fixture for the assessments part. Both the section table and the routine behind the part are
// registrations outside the test object, which is why they are set again before each test.
class AanslagenTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        // Comes after the base set-up and before any print, so a test starts from the restored
        // sections and not from callbacks that another test registered.
        HerstelAanslagSecties();
        AfdrukInstellingen().ValSymAfdruk = 0;
        OnderdeelDiensten().inhoud[onderdeel::Aanslagen] = &SchrijfAanslagen;
    }
    void TearDown() override
    {
        // LatereSectiesNaarHunVoorwaarde leaves callbacks that refer to a vector local to its
        // loop. They have to be out of the table before anything prints again.
        HerstelAanslagSecties();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of part 9 of the person from the first heading on,
    // trailing blanks removed.
    static QStringList Regels(int persoon = pr::Aangever)
    {
        // A new preview job for each call, so that the lines read back below belong to this print
        // alone.
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeel::Aanslagen);
        QStringList regels = VoorbeeldTekst();
        // Matches a whole line, so the longer heading about the general rebate, which begins with
        // the same words, is not taken for the start.
        const qsizetype begin = regels.indexOf(QStringLiteral("Belastbaar inkomen box 1"));
        // Without the heading the complete output is returned, so a failing test shows what did
        // print.
        return begin < 0 ? regels : regels.mid(begin);
    }
};

// The income lines of returns that the engine calculated.
TEST_F(AanslagenTest, InkomenVanBerekendeAangiften)
{
    // One calculated return: vul adds cards to a declarant who already exists, persoon chooses
    // whose part is printed, and regels holds the lines the output must begin with.
    struct Geval {
        const char* naam;
        std::function<void(ibtest::TTestAangifte&)> vul;
        int persoon;
        QStringList regels;
    };
    // Runs through to the combined income, so it also fixes the number of empty lines between two
    // sections. Of the two amounts on the wage card only the 30,000 of column 3 appears here.
    const QStringList alleenLoon = {
        "Belastbaar inkomen box 1",
        "",
        Op67("Loon of ziektewetuitkering", "30.000"),
        Streep(67, '+'),
        Op67("Box 1: uw belastbaar inkomen uit werk en woning", "30.000"),
        Totaal67(),
        "",
        "",
        "",
        "Verzamelinkomen",
        "",
        Op55("Verzamelinkomen", "30.000"),
    };
    const std::vector<Geval> gevallen = {
        {"alleen loon", [](ibtest::TTestAangifte& a) { a.Kaart("0110.00", 0, {{2, 9000}, {3, 30000}}); },
         pr::Aangever, alleenLoon},
        // The partner's part prints the partner's section and block.
        {"partner",
         [](ibtest::TTestAangifte& a) {
             a.Partner("02031982")
                 .Kaart("0110.00", 0, {{2, 9000}, {3, 30000}})
                 .Kaart("0110.00", 1, {{2, 5000}, {3, 20000}});
         },
         pr::Partner,
         {"Belastbaar inkomen box 1", "", Op67("Loon of ziektewetuitkering", "20.000"), Streep(67, '+'),
          Op67("Box 1: uw belastbaar inkomen uit werk en woning", "20.000"), Totaal67()}},
    };
    // The birth date is set before vul runs and the calculation comes after it, because the print
    // reads calculated figures and not the cards.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ibtest::TTestAangifte aangifte;
        aangifte.Aangever(QStringLiteral("01061980"));
        g.vul(aangifte);
        aangifte.Herbereken();
        const QStringList regels = Regels(g.persoon);
        // Only as many lines as the case lists are compared; later sections may follow freely. If
        // fewer lines print, mid returns a shorter list and the comparison fails without reading
        // past the end.
        EXPECT_EQ(regels.mid(0, g.regels.size()), g.regels) << regels.join(u'\n').toStdString();
        EXPECT_FALSE(regels.contains(QStringLiteral("Belastbaar inkomen box 2")));
        EXPECT_FALSE(regels.contains(QStringLiteral("Belastbaar inkomen box 3")));
    }
}

// The choice of lines on the calculation's figures: each case sets a few
// items of the declarant's block and names a run of lines that must print
// together and lines that must not print.
TEST_F(AanslagenTest, RegelsNaarDeCijfers)
{
    // items go into section 0 of the declarant's block and invoer into the declarant's input
    // variables. An empty blok means that the case only tests absence; niet holds the beginnings
    // of lines.
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, int32_t>> items;
        std::vector<std::pair<int, int32_t>> invoer;
        QStringList blok;
        QStringList niet;
    };
    const QString winst = QStringLiteral("Belastbare winst uit onderneming");
    const QString box3 = QStringLiteral("Box 3: uw belastbaar inkomen uit sparen en beleggen");
    const QString akKop = QStringLiteral("Belastbaar inkomen box 1 voor algemene heffingskorting");
    // No calculation runs here, so each case supplies its totals as well as its parts: in box 2,
    // 8,000 less 3,000 goes with item 439 at 5,000. The profit cases show that a zero profit
    // prints as NIHIL once input 6368 or item 8 is filled and is left out otherwise. In the last
    // case items 430 and 638 are both 30,000, so the separate rebate section stays away although
    // item 417 differs.
    const std::vector<Geval> gevallen = {
        {"winst nul met winstinvoer", {}, {{6368, 250}}, {"Belastbaar inkomen box 1", "", Op67(winst, "NIHIL")}, {}},
        {"winst nul met winstbedrag vooraf", {{8, 100}}, {}, {Op67(winst, "NIHIL")}, {}},
        {"winst nul zonder winstposten", {{41, 100}}, {}, {Op67("Loon of ziektewetuitkering", "100")}, {winst}},
        {"box 3 met restant aftrek",
         {{280, 60000}, {426, 1000}, {443, 59000}},
         {},
         {"Belastbaar inkomen box 3", "", Op67("Voordeel uit sparen en beleggen", "60.000"),
          Op67("Restant persoonsgebonden aftrek", "1.000"), Streep(67, '-'), Op67(box3, "59.000"), Totaal67()},
         {}},
        {"box 3 zonder restant aftrek",
         {{280, 60000}, {443, 60000}},
         {},
         {"Belastbaar inkomen box 3", "", Op67(box3, "60.000"), Totaal67()},
         {"Voordeel uit sparen en beleggen"}},
        {"box 2 met verliezen",
         {{193, 8000}, {195, 3000}, {435, 8000}, {439, 5000}},
         {},
         {"Belastbaar inkomen box 2", "", Op67("Inkomen uit aanmerkelijk belang", "8.000"),
          Op67("Te verrekenen verliezen uit aanmerkelijk belang", "3.000"), Streep(67, '-'),
          Op67("Box 2: uw belastbaar inkomen uit aanmerkelijk belang", "5.000"), Totaal67()},
         {"Voordeel uit aanmerkelijk belang", "Vrijgesteld inkomen"}},
        {"persoonsgebonden aftrek",
         {{41, 30000}, {107, 30000}, {421, 30000}, {392, 1200}, {424, 1200}, {430, 28800}},
         {},
         {Op67("Loon of ziektewetuitkering", "30.000"), Streep(67, '+'),
          Op67("Inkomen uit werk en woning voor persoonsgebonden aftrek", "30.000"), Op55("Aftrek giften", "1.200"),
          Streep(55, '+'), Op67("Persoonsgebonden aftrek", "1.200"), Streep(67, '-'),
          Op67("Box 1: uw belastbaar inkomen uit werk en woning", "28.800"), Totaal67()},
         {"Totaal inkomsten persoonlijke posten", "Aftrek onderhoudsverplichtingen"}},
        {"verzamelinkomen voor heffingskortingen",
         {{444, 30000}, {51, 4000}, {417, 34000}, {638, 34000}},
         {},
         {"Verzamelinkomen", "", Op55("Verzamelinkomen", "30.000"),
          Op55("Vrijgesteld inkomen internationale organisatie", "4.000"), Streep(55, '+'),
          Op55("Verzamelinkomen voor heffingskortingen", "34.000")},
         {akKop}},
        {"algemene heffingskorting op ander inkomen",
         {{430, 30000}, {444, 30000}, {417, 30000}, {649, 2000}, {638, 28000}},
         {},
         {akKop, "", Op55("Belastbaar inkomen", "30.000"), Op55("Af: Te conserveren inkomen", "-2.000"),
          Streep(55, '+'), Op55("Belastbaar inkomen voor algemene heffingskorting", "28.000")},
         {"Verzamelinkomen voor heffingskortingen"}},
        {"algemene heffingskorting gelijk aan box 1", {{430, 30000}, {417, 31000}, {638, 30000}}, {}, {}, {akKop}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Figures stay in the store until it is reset. Without this, item 280 of a box 3 case
        // would still be there in the box 2 case that follows.
        ResetRekenGegevens();
        MaakRekenvariabelen();
        for (const auto& [n, waarde] : g.items) Item(0, pr::Aangever, n) = waarde;
        for (const auto& [n, waarde] : g.invoer) Invoervariabelen()(pr::Aangever, n) = waarde;
        const QStringList regels = Regels();
        const QString tekst = regels.join(u'\n');
        if (!g.blok.isEmpty()) {
            // Joining with line ends makes the test strict about adjacency: an extra or missing
            // line inside the run breaks the match.
            EXPECT_TRUE(tekst.contains(g.blok.join(u'\n'))) << tekst.toStdString();
        }
        // Compared by beginning, since an amount may follow the label on the same line.
        for (const QString& r : g.niet)
            EXPECT_FALSE(std::any_of(regels.begin(), regels.end(), [&r](const QString& x) { return x.startsWith(r); }))
                << r.toStdString();
    }
}

// The combined income in English mode, as the English part prints it.
TEST_F(AanslagenTest, VerzamelinkomenInHetEngels)
{
    // Items 417 and 638 are set by hand next to their parts; the expected closing lines, 32,000
    // and 29,000, equal those two figures.
    ResetRekenGegevens();
    MaakRekenvariabelen();
    for (const auto& [n, waarde] : {std::pair{444, 30000}, {52, 2000}, {417, 32000}, {430, 30000}, {649, 1000},
                                    {638, 29000}})
        Item(0, pr::Aangever, n) = waarde;
    // The section is printed directly and not as a part, so the job and the printer calculation
    // have to be prepared here before DrukAf.
    ZetVoorbeeldJob();
    WinPrinterCalc();
    {
        // The braces end this object's life right after the print, before the lines are read back.
        TEngelsAfdrukken engels;
        DrukAf([] { SchrijfVerzamelinkomen(0, pr::Aangever); });
    }
    QStringList regels;
    // Empty lines are dropped and only trailing blanks are cut, so the expected list has no gaps
    // after its headings while the columns still count.
    for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
        QString z = Zichtbaar(r);
        while (z.endsWith(u' ')) z.chop(1);
        if (!z.isEmpty()) regels << z;
    }
    const QStringList verwacht = {
        "Total income",
        Op55("Total income", "30,000"),
        Op55("Exempt income from former employment at the EU", "2,000"),
        Streep(55, '+'),
        Op55("Total income for applicable levy rebate", "32,000"),
        "Taxable income box 1 for general levy rebate",
        Op55("Taxable income", "30,000"),
        Op55("Exempt income from former employment at the EU", "2,000"),
        Op55("Less: Income to be preserved", "-1,000"),
        Streep(55, '+'),
        Op55("Taxable income for applicable levy rebate", "29,000"),
    };
    // The whole list is compared, so any additional line fails the test too.
    EXPECT_EQ(regels, verwacht);
}

// The sections after the combined income: called in their order, each only
// under its condition of the order.
TEST_F(AanslagenTest, LatereSectiesNaarHunVoorwaarde)
{
    using S = TAanslagSectie;
    // zet prepares the figures and answers; aan names only the sections expected on top of those
    // in altijd.
    struct Geval {
        const char* naam;
        std::function<void()> zet;
        std::vector<S> aan;
    };
    const auto item0 = [](int n, int32_t w) { Item(0, pr::Aangever, n) = w; };
    const auto antwoord = [](int k, const char* a) {
        ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + k, QString::fromLatin1(a));
    };
    // Expected in every case, even when nothing is filled in.
    const std::vector<S> altijd = {S::BelastingEnPremie, S::Compensatieregelingen, S::Zorgtoeslag,
                                   S::KindgebondenBudget, S::Huurtoeslag};
    // Several cases sit on either side of a condition. For the German pension, 10,000 plus 5,000
    // reaches the limit on a C form, 14,999 on an M form stays below it, and 20,000 without either
    // form does not count. For Zvw, item 745 is enough by itself, but item 739 with item 684 set
    // also needs item 746.
    const std::vector<Geval> gevallen = {
        {"niets", [] {}, {}},
        {"C-biljet met Duits pensioen",
         [] {
             RekenToestand().IsCBiljet[pr::Aangever] = true;
             Invoervariabelen()(pr::Aangever, 6012) = 10000;
             Invoervariabelen()(pr::Aangever, 6013) = 5000;
         },
         {S::OvergangsregelingDuitsland}},
        {"P-biljet met Duits pensioen", [] { Invoervariabelen()(pr::Aangever, 6012) = 20000; }, {}},
        {"M-biljet onder de grens",
         [] {
             RekenToestand().IsMBiljet[pr::Aangever] = true;
             Invoervariabelen()(pr::Aangever, 6012) = 14999;
         },
         {}},
        {"Zvw", [&] { item0(745, 300); }, {S::ZvwBijdrage}},
        {"Zvw zonder aanslag", [&] { item0(739, 300); item0(684, 1); }, {}},
        {"Zvw met aanslag", [&] { item0(739, 300); item0(684, 1); item0(746, 1); }, {S::ZvwBijdrage}},
        {"twee aanslagen", [&] { item0(660, 1); item0(773, 1); }, {S::TotaalAanslagen}},
        {"een aanslag", [&] { item0(660, 1); }, {}},
        {"te veel Zvw a", [&] { antwoord(43, "a"); }, {S::TeVeelZvw}},
        {"te veel Zvw j zonder bedrag", [&] { antwoord(43, "j"); }, {}},
        {"te veel Zvw j met bedrag", [&] { antwoord(43, "j"); item0(728, 50); }, {S::TeVeelZvw}},
        {"kaarten", [&] { antwoord(94, "j"); }, {S::AanslagKaarten}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The person records are rebuilt along with the calculation store, because cases also set
        // answers; an answer 43 left behind would call TeVeelZvw in the next case. This must
        // precede zet, or its values would be lost.
        ResetRekenGegevens();
        MaakRekenvariabelen();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        g.zet();
        std::vector<S> geroepen;
        // Every section gets a recorder. The index is captured by value because it changes with
        // the loop, the vector by reference so that the calls reach this case's list; the next
        // case registers anew before it prints.
        for (int i = 0; i < kAantalAanslagSecties; ++i)
            RegistreerAanslagSectie(static_cast<S>(i),
                                    [i, &geroepen](int, int) { geroepen.push_back(static_cast<S>(i)); });
        // The returned lines are ignored; the print is run for the calls it makes.
        Regels();
        std::vector<S> verwacht = altijd;
        verwacht.insert(verwacht.end(), g.aan.begin(), g.aan.end());
        // Only the expectation is sorted, by enum value. The recorded calls keep their real order,
        // so the comparison also proves that the sections run in enum order.
        std::sort(verwacht.begin(), verwacht.end());
        EXPECT_EQ(geroepen, verwacht);
    }
}

}  // namespace
