#include "aanslagtestbasis.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/heffingskortingen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/heffingskortingenstap.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "print/standaardbrief.h"
#include "printparts/aanslagen.h"
#include "printparts/aanslagenanderetaal.h"
#include "calc/box3vergelijking.h"
#include "calc/fiscal/belastingregels.h"
#include "printparts/aanslagsecties.h"
#include "printparts/belastingenpremie.h"
#include "printparts/box3aanslag.h"
#include "printparts/briefvelden.h"
#include "printparts/heffingskortinguitleg.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

QString Op(int kolom, const QString& label, const QString& bedrag)
{
    return label.leftJustified(kolom - 1) + bedrag.rightJustified(11);
}
QString Op67(const QString& label, const QString& bedrag) { return Op(67, label, bedrag); }
QString Op55(const QString& label, const QString& bedrag) { return Op(55, label, bedrag); }
QString Op55Twee(const QString& label, const QString& b1, const QString& b2)
{
    return Op55(label, b1) + u' ' + b2.rightJustified(11);
}
QString Streep(int kolom, char teken)
{
    return QString(kolom - 1, u' ') + QChar::fromLatin1(teken) + QStringLiteral(" ---------");
}
QString Totaal(int kolom) { return QString(kolom - 1, u' ') + QString(11, u'~'); }

class AanslagBerekeningTest : public AanslagTestBasis {
protected:
    static void Antwoord(int persoon, int k, const char* a)
    {
        ZetPersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k, QString::fromLatin1(a));
    }

    static QStringList Zichtbare()
    {
        return VoorbeeldTekst();
    }
    // The lines the routine prints as a job of its own.
    static QStringList Druk(const std::function<void()>& routine)
    {
        ZetVoorbeeldJob();
        WinPrinterCalc();
        DrukAf(routine);
        return Zichtbare();
    }
    // The assessments part ("Aanslagen") of the person.
    static QStringList Deel9(int persoon = pr::Aangever)
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeel::Aanslagen);
        return Zichtbare();
    }
    // The standard covering letter merged for the declarant; empty when the
    // merge fails.
    static QByteArray Aanbiedingsbrief() { return Brief(StandaardAanbiedingsbrief()); }
    // A letter template merged for the declarant; empty when the merge fails.
    static QByteArray Brief(const QByteArray& tekst)
    {
        QTemporaryDir map;
        const QString sjabloon = map.filePath(QStringLiteral("brief.rtf"));
        const QString uitvoer = map.filePath(QStringLiteral("uit.rtf"));
        QFile in(sjabloon);
        if (!in.open(QIODevice::WriteOnly)) return {};
        in.write(tekst);
        in.close();
        EXPECT_EQ(VoegBriefSamen(pr::Aangever, sjabloon, uitvoer), 0);
        QFile uit(uitvoer);
        return uit.open(QIODevice::ReadOnly) ? uit.readAll() : QByteArray();
    }
    static bool BevatReeks(const QStringList& regels, const QStringList& reeks)
    {
        return regels.join(u'\n').contains(reeks.join(u'\n'));
    }
    static bool BegintMet(const QStringList& regels, const QString& begin)
    {
        return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.startsWith(begin); });
    }
};

// A return the engine calculated: the first bracket with its tax, the
// premiums, the rebates and the balance, without a second bracket.
TEST_F(AanslagBerekeningTest, BelastingVanBerekendeAangifte)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Kaart("0110.00", 0, {{2, 9000}, {3, 30000}});
    aangifte.Herbereken();
    const QStringList regels = Deel9();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Belasting en premie volksverzekeringen 2021"))) << tekst.toStdString();
    const int32_t s1 = Item(0, pr::Aangever, 641);
    const int32_t b1 = Item(0, pr::Aangever, 645);
    ASSERT_GT(s1, 0);
    EXPECT_TRUE(regels.contains(Op55Twee(QStringLiteral("Inkomen 1e schijf en belasting (9,45%)"),
                                         IntNaarTekstPunten(s1, 10).trimmed(), IntNaarTekstPunten(b1, 10).trimmed())))
        << tekst.toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Inkomen 2e schijf")));
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("Algemene heffingskorting")));
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("Verschuldigde inkomstenbelasting en premie volksverzekeringen")));
    // The sections follow the combined income.
    EXPECT_LT(regels.indexOf(QStringLiteral("Verzamelinkomen")),
              regels.indexOf(QStringLiteral("Belasting en premie volksverzekeringen 2021")));
}

// The choice of lines on the calculation's figures: each case sets items
// of the declarant's block and names a run of lines that must print
// together and lines that must not print.
TEST_F(AanslagBerekeningTest, RegelsNaarDeCijfers)
{
    struct Geval {
        const char* naam;
        TItems items;
        std::function<void()> extra;
        QStringList blok;
        QStringList niet;
    };
    const QString arbeid = QStringLiteral("Arbeidskorting (arbeidsinkomen € 106.000)");
    const std::vector<Geval> gevallen = {
        {"eerste schijf nul",
         {},
         [] {},
         {"Belasting en premie volksverzekeringen 2021", "",
          Op55Twee("Inkomen 1e schijf en belasting (9,45%)", "NIHIL", "NIHIL")},
         {"Inkomen 2e schijf", "Inkomen 3e schijf"}},
        {"twee schijven en box 3",
         {{641, 35129}, {645, 3319}, {642, 10000}, {646, 3710}, {443, 10000}, {621, 3100}, {625, 17000}},
         [] {},
         {Op55Twee("Inkomen 2e schijf en belasting (37,10%)", "10.000", "3.710")},
         {"Inkomen 3e schijf"}},
        {"box 3 met spaarvariant",
         {{443, 10000}, {621, 3100}, {625, 3100}},
         [] {
             Invoer(pr::Partner, 6156) = 200;
             Antwoord(pr::Aangever, 92, "j");
         },
         {Op55Twee("Inkomen en belasting box 3 (31%) *", "10.000", "3.100"), Streep(67, '+'),
          Op67("Gecombineerde inkomensheffing", "3.100")},
         {}},
        {"arbeidskorting zonder bedrag",
         {{430, 100000}, {637, 106000}},
         [] {},
         {Op55("Algemene heffingskorting", "0"), Op55(arbeid, "0")},
         {}},
        {"arbeidskorting nul boven de grens", {{430, 106000}, {637, 107000}}, [] {}, {}, {"Arbeidskorting"}},
        {"terug te ontvangen",
         {{505, 100}, {626, 100}, {657, 100}, {656, 100}, {652, 600}, {660, -500}},
         [] {},
         {Op67("Voorlopige aanslag", "-600"), Streep(67, '+'), Op67("Saldo", "-500"), Totaal(67),
          Op55("Terug te ontvangen", "500"), Totaal(55)},
         {}},
        {"verhoging minstverdienende zonder ruimte",
         {{450, 1}, {502, 100}, {496, 1000}, {501, 900}, {503, 700}, {507, 300}, {497, 300}},
         [] {},
         {"Berekening verhoging heffingskorting bij minstverdienende partner", "",
          Op67("Algemene heffingskorting", "1.000"), Op67("Eigen heffingskorting", "700"), Streep(67, '-'),
          Op67("Verhoging gecombineerde heffingskorting", "300"), Totaal(67)},
         {"Heffingskorting kan maximaal", "Toetsniveau"}},
        {"aflopend AB-verlies niet verrekend", {{606, 50}, {605, 40}}, [] {}, {}, {"Verrekening aflopend AB-verlies"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ResetRekenGegevens();
        MaakRekenvariabelen();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        Zet(g.items);
        g.extra();
        const QStringList regels = Druk([] { SchrijfBelastingEnPremie(0, pr::Aangever); });
        const QString tekst = regels.join(u'\n');
        if (!g.blok.isEmpty()) {
            EXPECT_TRUE(BevatReeks(regels, g.blok)) << tekst.toStdString();
        }
        for (const QString& r : g.niet)
            EXPECT_FALSE(BegintMet(regels, r)) << r.toStdString() << "\n" << tekst.toStdString();
    }
}

// The levy rebates and the balance stay together: when they do not fit the
// free lines of the page, they start again after the combined levy, which
// therefore prints twice, the second time after an empty line.
TEST_F(AanslagBerekeningTest, HeffingskortingenBlijvenBijElkaar)
{
    Zet({{641, 1000}, {645, 94}, {611, 500}, {612, 135}, {625, 229}, {481, 229}, {503, 229}});
    const QString gecombineerd = Op67(QStringLiteral("Gecombineerde inkomensheffing"), QStringLiteral("229"));
    for (const int vrij : {40, 12}) {
        SCOPED_TRACE(vrij);
        const QStringList regels = Druk([vrij] {
            while (PassendeRegels() > vrij) {
                VoegRegelToe("vulling");
                LeegRegelBuffer();
            }
            SchrijfBelastingEnPremie(0, pr::Aangever);
        });
        EXPECT_EQ(regels.count(gecombineerd), vrij == 40 ? 1 : 2) << regels.join(u'\n').toStdString();
        if (vrij == 12) {
            const qsizetype tweede = regels.lastIndexOf(gecombineerd);
            EXPECT_EQ(regels.at(tweede - 1), QString());
            EXPECT_EQ(regels.at(tweede + 1), Op55(QStringLiteral("Algemene heffingskorting"), QStringLiteral("229")));
        }
    }
}

// The premium-duty line gives the first-bracket limit of the person's age.
TEST_F(AanslagBerekeningTest, MaximaalPremieInkomenNaarLeeftijd)
{
    for (const auto& [leeftijd, grens] : {std::pair{74, "35.129"}, std::pair{75, "35.941"}}) {
        SCOPED_TRACE(leeftijd);
        ResetRekenGegevens();
        MaakRekenvariabelen();
        Codetotalen().Leeftijd[pr::Aangever] = leeftijd;
        TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[pr::Aangever];
        periode.Dagen1 = 180;
        periode.Dagen2 = 180;
        periode.DagenDekking = 180;
        Zet({{683, 2}, {698, 17564}, {687, 17000}, {676, 17000}});
        const QStringList regels = Druk([] { SchrijfPremieplicht(0, pr::Aangever); });
        EXPECT_TRUE(regels.contains(
            Op55(QStringLiteral("Maximaal premie-inkomen (= %1 x 180/360)").arg(grens), QStringLiteral("17.564"))))
            << regels.join(u'\n').toStdString();
        EXPECT_FALSE(regels.contains(QStringLiteral("Wlz-inkomen")));
    }
}

// The split of a rebate rounds the applied parts up, but not the hair above
// a whole amount.
TEST_F(AanslagBerekeningTest, UitsplitsingRondtNaarBoven)
{
    THeffingskortingRecord record{};
    THeffingskorting& r = record[hk::Algemeen];
    r.KopieAOW = 1.0L;
    r.KopieAnw = 1.0L;
    r.KopieWlz = 1.00005L;
    for (const auto& [toegepast, afgerond] : {std::pair{12.0005L, "12"}, std::pair{12.002L, "13"}}) {
        r.KopieBelasting = toegepast;
        const QStringList regels = Druk([&record] {
            SchrijfUitsplitsing("Uitsplitsing", record, 100);
            LeegRegelBuffer();
        });
        const auto ib =
            std::find_if(regels.begin(), regels.end(), [](const QString& x) { return x.startsWith(u"IB "); });
        ASSERT_NE(ib, regels.end());
        EXPECT_TRUE(ib->endsWith(QString::fromLatin1(afgerond).rightJustified(12))) << ib->toStdString();
        EXPECT_TRUE(BegintMet(regels, QStringLiteral("AOW+Anw+Wlz")));
        EXPECT_TRUE(
            regels.filter(QStringLiteral("AOW+Anw+Wlz")).constFirst().simplified().endsWith(QStringLiteral("3,00 3")));
    }
    EXPECT_THROW(SchrijfUitsplitsing("Uitsplitsing", record, 117), std::exception);
}

// A general rebate at the standard amount is not explained, unless exempt
// international income exists: then only the three-line notice prints.
TEST_F(AanslagBerekeningTest, AlgemeneHeffingskortingUitleg)
{
    const int32_t standaard = StandaardbedragAlgemeneHeffingskorting();
    Zet({{481, standaard}});
    EXPECT_FALSE(
        BegintMet(Druk([] { SchrijfHeffingskortingen(0, pr::Aangever); }), QStringLiteral("Algemene heffingskorting")));
    Zet({{889, 500}});
    const QStringList regels = Druk([] { SchrijfHeffingskortingen(0, pr::Aangever); });
    EXPECT_TRUE(BevatReeks(
        regels, {"Algemene heffingskorting", "", "Het vrijgestelde internationale inkomen wordt bij de berekening",
                 "van het IB-deel buiten beschouwing gelaten:"}))
        << regels.join(u'\n').toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Berekening algemene heffingskorting")));
}

// The share of the actual box-3 yield and its tax in whole amounts; a yield
// base of zero gives nothing instead of a division by zero.
TEST_F(AanslagBerekeningTest, RendementsaandeelBox3)
{
    struct Geval {
        int32_t r, v, t, y, yt;
    };
    for (const Geval& g : std::vector<Geval>{{1000, 500, 500, 1000, 310},
                                             {1000, 250, 1000, 250, 77},
                                             {-400, 500, 500, 0, 0},
                                             {1000, 0, 0, 0, 0},
                                             {1000, 500, -10, 0, 0}}) {
        const TRendementsaandeel a = RendementsaandeelBox3(g.r, g.v, g.t);
        EXPECT_EQ(a.Aandeel, g.y) << g.r << " " << g.v << " " << g.t;
        EXPECT_EQ(a.Belasting, g.yt);
    }
    EXPECT_EQ(BelastingBox3(1234), 382);
    EXPECT_EQ(BelastingBox3(100), 31);
}

// The box-3 relief sections: the Dutch-period copy for an M-form filer and
// the formula with its maximum in the savings variant.
TEST_F(AanslagBerekeningTest, Box3Aftrek)
{
    Zet({{548, 120}, {938, 900}, {537, 800}, {621, 248}, {533, 5000}});
    Zet({{279, 40000}, {280, 1000}}, 0, pr::Aangever + rv::OffsetNederland);
    RekenToestand().IsMBiljet[pr::Aangever] = true;
    QStringList regels = Druk([] { SchrijfAftrekOnroerendBox3(0, pr::Aangever); });
    EXPECT_TRUE(
        BevatReeks(regels, {Op(43, QStringLiteral("B Grondslag sparen en beleggen"), QStringLiteral("40.000")),
                            Op(43, QStringLiteral("C Voordeel sparen en beleggen (NlD)"), QStringLiteral("1.000"))}))
        << regels.join(u'\n').toStdString();

    regels = Druk([] { SchrijfAftrekOnroerendSpaarvariant(0, pr::Aangever); });
    EXPECT_TRUE(regels.contains(
        Op67(QStringLiteral("Aftrek elders belast onroerende zaken (D/E [max 1] x F)"), QStringLiteral("120"))))
        << regels.join(u'\n').toStdString();
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("D Over Nederlandse perioode")));
    Item(0, pr::Aangever, 938) = 700;
    regels = Druk([] { SchrijfAftrekOnroerendSpaarvariant(0, pr::Aangever); });
    EXPECT_TRUE(regels.contains(
        Op67(QStringLiteral("Aftrek elders belast onroerende zaken (D/E x F)"), QStringLiteral("120"))));
}

// The Zvw section reads section 0; a refund ends with "Terug te ontvangen";
// and printing leaves the calculation store as it was, also the prorated
// maximum that the calculation keeps.
TEST_F(AanslagBerekeningTest, ZvwBijdrage)
{
    Zet({{739, 20000},
         {734, 20000},
         {752, 1},
         {754, 10000},
         {748, 29155},
         {721, 0},
         {732, 777},
         {741, 10000},
         {742, 575},
         {743, 575},
         {744, 575},
         {745, 800},
         {746, -225}});
    std::vector<int32_t> voor;
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b < rv::AantalBlokken; ++b)
            for (int n = 1; n <= rv::AantalItems; ++n) voor.push_back(Item(s, b, n));
    RekenToestand().Berekeningsvariant[pr::Aangever] = 1;
    const QStringList regels = Deel9();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(BevatReeks(
        regels, {Op67(QStringLiteral("Maximaal bedrag waarover de bijdrage is verschuldigd"), QStringLiteral("58.311")),
                 Op67(QStringLiteral("Tijdsevenredige herleiding maximum Zvw-inkomen"), QStringLiteral("29.155"))}))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(
        Op67(QStringLiteral("Verschuldigde inkomensafhankelijke bijdrage Zvw (5,75%)"), QStringLiteral("575"))));
    EXPECT_TRUE(
        BevatReeks(regels, {Op67(QStringLiteral("Aanslag zorgverzekering 2021"), QStringLiteral("-225")), Totaal(67),
                            Op55(QStringLiteral("Terug te ontvangen"), QStringLiteral("225")), Totaal(55)}));
    std::vector<int32_t> na;
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b < rv::AantalBlokken; ++b)
            for (int n = 1; n <= rv::AantalItems; ++n) na.push_back(Item(s, b, n));
    EXPECT_TRUE(voor == na);
}

// The allowance sections and their decisions.
TEST_F(AanslagBerekeningTest, Toeslagen)
{
    // Joint health-care allowance: section 1, the joint block and both test incomes.
    ZetAlgemeenAntwoord(11005, QStringLiteral("j"));
    Antwoord(pr::Aangever, 47, "a");
    Invoer(pr::Aangever, 6615) = 30000;
    Invoer(pr::Partner, 6615) = 6615;
    Zet({{704, 2000}, {706, 2000}}, 1, rv::Samen);
    QStringList regels = Druk([] { SchrijfZorgtoeslag(pr::Aangever, QStringLiteral("a")); });
    EXPECT_TRUE(
        BevatReeks(regels, {Op55(QStringLiteral("Op basis van gezamenlijk toetsingsinkomen"), QStringLiteral("36.615")),
                            Op67(QStringLiteral("Berekende zorgtoeslag"), QStringLiteral("2.000")), Totaal(67),
                            Op55(QStringLiteral("Niet ontvangen"), QStringLiteral("2.000"))}))
        << regels.join(u'\n').toStdString();
    // The partner's allowance is not printed when only the declarant received it.
    Invoer(pr::Aangever, 6609) = 100;
    ZetAlgemeenAntwoord(11005, QStringLiteral("n"));
    EXPECT_FALSE(ZorgtoeslagAfdrukken(pr::Partner).Afdrukken);

    // A child budget with nothing received: the computed budget and the total rule.
    Invoer(pr::Aangever, 6472) = 1200;
    Invoer(pr::Aangever, 6473) = 1200;
    regels = Druk([] { SchrijfKindgebondenBudget(pr::Aangever, QStringLiteral("j")); });
    EXPECT_TRUE(BevatReeks(
        regels, {Op55(QStringLiteral("Berekend kindgebonden budget"), QStringLiteral("1.200")), Totaal(55)}));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Verschil")));
    EXPECT_FALSE(KindgebondenBudgetAfdrukken(pr::Aangever, QStringLiteral("n")));

    // The rent allowance of the partner only with "j" and an allowance.
    EXPECT_FALSE(HuurtoeslagAfdrukken(pr::Partner, QStringLiteral("a")));
    EXPECT_TRUE(HuurtoeslagAfdrukken(pr::Aangever, QStringLiteral("a")));
    EXPECT_FALSE(HuurtoeslagAfdrukken(pr::Aangever, QStringLiteral("j")));
}

// The total of the assessments needs two of them; its balance may be a refund.
TEST_F(AanslagBerekeningTest, TotaalAanslagen)
{
    Zet({{660, 1000}, {773, 300}, {746, 500}, {659, 1200}});
    QStringList regels = Deel9();
    EXPECT_TRUE(BevatReeks(
        regels, {Op67(QStringLiteral("Verschuldigde belasting en premie volksverzekeringen"), QStringLiteral("1.000")),
                 Op67(QStringLiteral("Terug te ontvangen wegens verzilveringsregeling"), QStringLiteral("-300")),
                 Op67(QStringLiteral("Verschuldigde bijdrage Zorgverzekeringswet (Zvw)"), QStringLiteral("500")),
                 Streep(67, '+'), Op67(QStringLiteral("Saldo"), QStringLiteral("1.200"))}))
        << regels.join(u'\n').toStdString();
    Zet({{660, 1}, {773, 0}, {746, 0}});
    EXPECT_FALSE(Deel9().contains(QStringLiteral("Totaal aanslagen")));

    // After a provisional assessment of 9,000 the balance adds up the lines
    // above it; item 659 still holds the tax before that assessment.
    Zet({{657, 11852}, {652, 9000}, {658, 11852}, {660, 2852}, {746, 2686}, {659, 14538}});
    regels = Deel9();
    EXPECT_TRUE(BevatReeks(
        regels, {Op67(QStringLiteral("Verschuldigde belasting en premie volksverzekeringen"), QStringLiteral("2.852")),
                 Op67(QStringLiteral("Verschuldigde bijdrage Zorgverzekeringswet (Zvw)"), QStringLiteral("2.686")),
                 Streep(67, '+'), Op67(QStringLiteral("Saldo"), QStringLiteral("5.538"))}))
        << regels.join(u'\n').toStdString();
}

// A return with a provisional assessment and a Zvw contribution: the
// covering letter names the amounts the assessment print ends with, each
// provisional assessment taken off once.
//   Wage 30,000 (6,000 wage tax withheld) and freelance income 5,000: box-1
//   income 35,000; tax 9.45% x 35,000 = 3,307.50 and premiums 27.65% x
//   35,000 = 9,677.50, 12,984 together; general credit 2,837 - 5.977% x
//   (35,000 - 21,043) = 2,002.79 (2,003), labour credit 3,837 + 2.663% x
//   (35,000 - 21,835) = 4,187.58 (4,188); 12,984 - 6,191 = 6,793 due, less
//   6,000 withheld: 793 assessed; less the provisional assessment of 500 paid:
//   293 still to pay.
//   Zvw 5.75% x 5,000 = 287.50 (287), less the provisional Zvw assessment of
//   100: 187. Together 480.
TEST_F(AanslagBerekeningTest, AanbiedingsbriefVolgtDeAanslagen)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980"))
        .Kaart(QStringLiteral("0110.00"), 0, {{2, 6000}, {3, 30000}})
        .Kaart(QStringLiteral("0310.00"), 0, {{3, 5000}})
        .Kaart(QStringLiteral("5000.10"), 0, {{2, 500}})
        .Kaart(QStringLiteral("5020.00"), 0, {{3, 100}})
        .Herbereken();
    ZetPersoonVeld(pr::Aangever, pveld::P_Achternaam, QStringLiteral("Jansen"));

    const QStringList regels = Deel9();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(BevatReeks(regels, {Op67(QStringLiteral("Verschuldigd na verrekening van voorheffingen"), QStringLiteral("793")),
                                    Op67(QStringLiteral("Voorlopige aanslag"), QStringLiteral("-500")), Streep(67, '+'),
                                    Op67(QStringLiteral("Saldo"), QStringLiteral("293"))}))
        << tekst.toStdString();
    EXPECT_TRUE(BevatReeks(
        regels, {Op67(QStringLiteral("Verschuldigde belasting en premie volksverzekeringen"), QStringLiteral("293")),
                 Op67(QStringLiteral("Verschuldigde bijdrage Zorgverzekeringswet (Zvw)"), QStringLiteral("187")),
                 Streep(67, '+'), Op67(QStringLiteral("Saldo"), QStringLiteral("480"))}))
        << tekst.toStdString();

    const QByteArray brief = Aanbiedingsbrief();
    EXPECT_TRUE(brief.contains("Te betalen inkomstenbelasting: 293 euro\\par\n"
                               "Te betalen bijdrage Zvw: 187 euro\\par\n"
                               "Te betalen (totaal): 480 euro\\par\n"
                               "\\par\n"))
        << brief.toStdString();
    EXPECT_FALSE(brief.contains("Nog te verrekenen")) << brief.toStdString();
}

// The director whose only income is a dividend of 40,000 (dividend tax
// 6,000): only the tax part of the general credit, 723, is used against the
// box-2 tax of 10,760. The Dutch, English and German assessment prints and
// the covering letter give the same figures.
TEST_F(AanslagBerekeningTest, DirecteurMetAlleenDividendInElkeTaalEnDeBrief)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061970"))
        .Kaart(QStringLiteral("2020.00"), 0, {{1, 6000}, {3, 40000}})
        .Herbereken();
    OnderdeelDiensten().inhoud[onderdeel::AanslagenEngels] = &SchrijfAanslagenEngels;
    OnderdeelDiensten().inhoud[onderdeel::AanslagenDuits] = &SchrijfAanslagenDuits;
    const struct {
        int onderdeelNr;
        const char* kortingen;
        const char* verschuldigd;
        const char* bedrag;
    } talen[] = {
        {onderdeel::Aanslagen, "Totaal heffingskortingen", "Verschuldigde inkomstenbelasting en premie", "10.037"},
        {onderdeel::AanslagenEngels, "Total amount of levy rebates", "after levy rebates", "10,037"},
        {onderdeel::AanslagenDuits, "Abgabenerm", "nach Abgabenerm", "10.037"},
    };
    for (const auto& taal : talen) {
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, taal.onderdeelNr);
        const QStringList regels = VoorbeeldTekst();
        const auto regel = [&regels](const char* begin) {
            for (const QString& r : regels)
                if (r.startsWith(QString::fromUtf8(begin))) return r.trimmed();
            return QString();
        };
        EXPECT_TRUE(regel(taal.kortingen).endsWith(QStringLiteral(" 723"))) << regels.join(u'\n').toStdString();
        EXPECT_TRUE(regel(taal.verschuldigd).endsWith(QString::fromLatin1(taal.bedrag)))
            << regels.join(u'\n').toStdString();
    }

    const QByteArray brief = Aanbiedingsbrief();
    EXPECT_TRUE(brief.contains("Te betalen inkomstenbelasting: 4.037 euro")) << brief.toStdString();
}

}  // namespace

namespace {

// The comparison of the box-3 yield: a negative actual yield prints as it
// is but counts as nothing for the share; a C-form filer gets no savings
// variant line.
TEST_F(AanslagBerekeningTest, Box3Spaarvariant)
{
    InitBox3Jaarparameters();
    Invoer(pr::Aangever, 6156) = 100;
    Invoer(pr::Aangever, 6157) = 500;
    Zet({{279, 50000}, {278, 1234}, {621, 382}});
    for (const bool cBiljet : {true, false}) {
        SCOPED_TRACE(cBiljet);
        RekenToestand().IsCBiljet[pr::Aangever] = cBiljet;
        const QStringList regels = Druk([] { SchrijfBox3Spaarvariant(0, pr::Aangever); });
        EXPECT_TRUE(BevatReeks(regels, {Op(43, QStringLiteral("Behaald rendement box 3"), QStringLiteral("-400")),
                                        Op(43, QStringLiteral("Belasting box 3"), QStringLiteral("382")), QString(),
                                        Op55Twee(QStringLiteral("Voordeel en belasting, wettelijk systeem"),
                                                 QStringLiteral("1.234"), QStringLiteral("382")),
                                        Op55Twee(QStringLiteral("Voordeel en belasting, uitspraak HR"),
                                                 QStringLiteral("0"), QStringLiteral("0"))}))
            << regels.join(u'\n').toStdString();
        EXPECT_EQ(BegintMet(regels, QStringLiteral("Voordeel en belasting, forfaitaire spaarvariant")), !cBiljet);
    }
}

// The cash-out of credits the medical-costs deduction makes unusable: the
// credits used without the deduction less those used with it, each part of
// the credits against its own levy. Three single persons with specific
// medical costs for doctors' fees (no raise, threshold 1.65% of the income):
//   born 1950, shares of 260,000, costs 1,500: the box-3 tax meets the tax
//     part of the credits, 1,561, with and without the deduction, and there
//     are no premiums for their premium part: nothing is lost, 543 to pay;
//   born 1970, wage 12,000, shares of 440,000, costs 9,000 (8,802 deducted
//     from the wage): the tax part 979 is met by the box-3 tax either way,
//     but the premium part 2,866 meets premiums of 3,318 without the
//     deduction and 958 with it: credits used 3,845 and 1,937, 1,908 lost;
//     4,386 due, 2,478 to pay;
//   born 1970, wage 12,000, costs 9,000: the levy of 4,452 without the
//     deduction takes all credits of 3,845, the levy of 1,186 with it only
//     1,186: 2,659 lost and refunded.
// The Dutch, English and German assessment prints and the letter fields give
// the same amount.
TEST_F(AanslagBerekeningTest, VerzilveringVanDeKortingenDieDeZorgkostenKosten)
{
    OnderdeelDiensten().inhoud[onderdeel::AanslagenEngels] = &SchrijfAanslagenEngels;
    OnderdeelDiensten().inhoud[onderdeel::AanslagenDuits] = &SchrijfAanslagenDuits;
    const struct {
        const char* geboren;
        int32_t loon, aandelen, zorgkosten;
        QStringList berekening;  // the cash-out section, empty when none prints
        const char *bedrag, *engels, *saldo, *brief;
    } gevallen[] = {
        {"01061950", 0, 260000, 1500, {}, "", "", "543", "|Te betalen  543"},
        {"01061970", 12000, 440000, 9000,
         {Op55("Inkomensheffing zonder aftrek specifieke zorgkosten", "9.490"), Op55("Heffingskorting", "3.845"),
          Op67("De laagste van beiden", "3.845"), Op67("Inkomensheffing bij aftrek specifieke zorgkosten", "1.937"),
          Streep(67, '-'), Op67("Bedrag van de verzilveringsregeling", "1.908")},
         "1.908", "1,908", "2.478", "vzlr 1.908|Te betalen  2.478"},
        {"01061970", 12000, 0, 9000,
         {Op55("Inkomensheffing zonder aftrek specifieke zorgkosten", "4.452"), Op55("Heffingskorting", "3.845"),
          Op67("De laagste van beiden", "3.845"), Op67("Inkomensheffing bij aftrek specifieke zorgkosten", "1.186"),
          Streep(67, '-'), Op67("Bedrag van de verzilveringsregeling", "2.659")},
         "2.659", "2,659", "-2.659", "vzlr 2.659|Terug te ontvangen  2.659"},
    };
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte aangifte;
        aangifte.Aangever(QString::fromLatin1(g.geboren));
        if (g.loon != 0) aangifte.Kaart(QStringLiteral("0110.00"), 0, {{3, g.loon}});
        if (g.aandelen != 0) aangifte.Kaart(QStringLiteral("3024.00"), 0, {{2, g.aandelen}, {3, g.aandelen}});
        aangifte.Kaart(QStringLiteral("1430.50"), 0, {{3, g.zorgkosten}}).Herbereken();
        const QString bedrag = QString::fromLatin1(g.bedrag);

        const QStringList regels = Deel9();
        const QString tekst = regels.join(u'\n');
        SCOPED_TRACE(tekst.toStdString());
        if (bedrag.isEmpty()) {
            EXPECT_FALSE(BegintMet(regels, QStringLiteral("Tegemoetkoming uitgaven specifieke zorgkosten")));
            EXPECT_FALSE(BegintMet(regels, QStringLiteral("Terug te ontvangen wegens verzilveringsregeling")));
        } else {
            EXPECT_TRUE(BevatReeks(regels, g.berekening));
            EXPECT_TRUE(regels.contains(Op67(QStringLiteral("Terug te ontvangen wegens verzilveringsregeling"), u'-' + bedrag)));
        }
        EXPECT_TRUE(regels.contains(Op67(QStringLiteral("Saldo"), QString::fromLatin1(g.saldo))));

        for (const auto& [deel, label, waarde] :
             {std::tuple{onderdeel::AanslagenEngels, "Amount cash out scheme", QString::fromLatin1(g.engels)},
              std::tuple{onderdeel::AanslagenDuits, "Entschädigung für nicht abzugbare Krankheitskosten",
                         bedrag.isEmpty() ? bedrag : u'-' + bedrag}}) {
            ZetVoorbeeldJob();
            DrukOnderdeel(pr::Aangever, deel);
            const QStringList anders = VoorbeeldTekst();
            const QString begin = QString::fromUtf8(label);
            const auto regel = std::find_if(anders.begin(), anders.end(),
                                            [&begin](const QString& r) { return r.startsWith(begin); });
            const QString gevonden = regel == anders.end() ? QString() : regel->trimmed();
            if (waarde.isEmpty())
                EXPECT_TRUE(gevonden.isEmpty()) << gevonden.toStdString();
            else
                EXPECT_TRUE(gevonden.endsWith(u' ' + waarde)) << label << '\n' << anders.join(u'\n').toStdString();
        }

        EXPECT_EQ(Brief("[Indien vzlr]vzlr [bedvzlr][einde indien]|[tekib] [bedib]").toStdString(), g.brief);
    }
}

}  // namespace
