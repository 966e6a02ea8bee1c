#include "printinhoudtestbasis.h"

#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatieberekening.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/indicatieafdruk.h"
#include "printparts/middelingafdruk.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString Op(int kolom, const QString& label, const QString& bedrag)
{
    return label.leftJustified(kolom - 1) + bedrag.rightJustified(11);
}

using TWaarden = std::vector<std::pair<int, int32_t>>;

class IndicatieAfdrukTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        InitIndicatie();
        AfdrukInstellingen().ValSymAfdruk = 0;
    }
    void TearDown() override
    {
        InitIndicatie();
        PrintInhoudTestBasis::TearDown();
    }

    static void Zet(int p, const TWaarden& waarden)
    {
        for (const auto& [n, w] : waarden) IndicatieGegevens().Waarde(p, n) = w;
    }
    // Common value n of group g (0 declarant, 1 partner, 2 joint, 3 percentage).
    static void Groep(int g, int n, int32_t w) { IndicatieGegevens().Gemeen(g * 16 + n) = w; }

    // The visible lines of the statements of the given persons, printed in
    // one job, and the index of the last page's first line.
    static QStringList Druk(const std::vector<int>& personen, int* laatstePagina = nullptr)
    {
        ZetVoorbeeldJob();
        ZetAfdrukOnderdeel(onderdeel::Indicatie, pr::Aangever);
        DrukAf([&personen] {
            for (int p : personen) DrukIndicatieVoorPersoon(p);
            LeegRegelBuffer();
        });
        QStringList regels = VoorbeeldTekst();
        if (laatstePagina)
            *laatstePagina = AfdrukStaat().VoorbeeldPaginas.isEmpty() ? -1 : AfdrukStaat().VoorbeeldPaginas.back().Props.EersteRegel;
        return regels;
    }
    static bool BegintMet(const QStringList& regels, const QString& begin)
    {
        return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.startsWith(begin); });
    }
    // The print part as the print dialog runs it, for the indication as the
    // next-year screen holds it: the visible lines, trimmed.
    static QStringList DrukDeel(int persoon)
    {
        OnderdeelDiensten().inhoud[onderdeel::Indicatie] = &SchrijfIndicatie;
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeel::Indicatie);
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) regels << Zichtbaar(r).trimmed();
        return regels;
    }
    static int Index(const QStringList& regels, const QString& begin)
    {
        for (int i = 0; i < regels.size(); ++i)
            if (regels[i].startsWith(begin)) return i;
        return -1;
    }
};

// The box-3 statement with the yield table of the year: the first two lines
// always, the others only with an amount; the assets and the bases shown;
// the legal-restoration section for a person computed under it.
TEST_F(IndicatieAfdrukTest, Box3Tabel)
{
    Zet(0, {{71, 100000}, {70, 50000}, {78, 150000}, {79, 50650}, {139, 50650}, {142, 33936}, {143, 16714},
            {147, -3}, {148, 924}, {141, 48700}, {151, 2693}, {180, 3614}, {88, 3614}, {102, 1120}, {153, 1120}});
    Groep(2, 10, 99350);
    Groep(0, 10, 99350);
    IndicatieGegevens().Box3Herstel[0] = true;
    IndicatieGegevens().Box3Percentage = 0.0123L;
    const QStringList regels = Druk({0});
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Inkomsten uit sparen en beleggen (box 3)"))) << tekst.toStdString();
    EXPECT_TRUE(BegintMet(regels, QStringLiteral(" 67% van schijf 1 a -0,01%"))) << tekst.toStdString();
    EXPECT_TRUE(BegintMet(regels, QStringLiteral(" 33% van schijf 1 a 5,53%")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral(" 21% van schijf 2")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral(" 79% van schijf 2")));
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("100% van schijf 3 a 5,53%")));
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Voordeel volgens wettelijk tarief"), QStringLiteral("3.614"))));
    // The legal-restoration comparison with its overall yield rate.
    EXPECT_TRUE(regels.contains(QStringLiteral("Is 1,2300% van de rendementsgrondslag €     150.000")))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Inkomstenbelasting box 3 (31%)"), QStringLiteral("1.120"))));
    // Without debts no debt lines; the balance equals the tax: no deductions.
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Schulden per")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Saldo belasting box 3")));
    // Only one box tax: no total line.
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Belasting box 3"), QStringLiteral("1.120"))));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Totale belasting en premies")));
}

// From the assets on the indication through its calculation: the yield
// table shows the base per bracket, the savings and investments and their
// yields that make up the benefit, not lines of zeros above it.
TEST_F(IndicatieAfdrukTest, Box3TabelUitDeBerekening)
{
    InitIndicatieParameters();
    IndicatieGegevens().Teksten[ind::TekstGeboorteAangever] = QStringLiteral("15061980");
    IndicatieGegevens().Teksten[ind::TekstPartners] = QStringLiteral("n");
    Zet(0, {{71, 100000}, {70, 50000}});
    BerekenIndicatie();
    const QStringList regels = Druk({0});
    ResetIndicatieParameters();
    const QString tekst = regels.join(u'\n');
    const auto regel = [&regels](const QString& begin) {
        for (const QString& r : regels)
            if (r.startsWith(begin)) return r.simplified().toStdString();
        return std::string();
    };
    // Base 150,000 less the exemption of 50,650: 99,350 over the brackets.
    EXPECT_EQ(regel(QStringLiteral(" 67% van schijf 1")), std::string("67% van schijf 1 a -0,01% 50.650 33.936 -4"))
        << tekst.toStdString();
    EXPECT_EQ(regel(QStringLiteral(" 33% van schijf 1")), std::string("33% van schijf 1 a 5,53% 50.650 16.714 924"));
    EXPECT_EQ(regel(QStringLiteral(" 21% van schijf 2")), std::string("21% van schijf 2 a -0,01% 48.700 10.227 -2"));
    EXPECT_EQ(regel(QStringLiteral(" 79% van schijf 2")), std::string("79% van schijf 2 a 5,53% 48.700 38.473 2.127"));
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Voordeel volgens wettelijk tarief"), QStringLiteral("3.045"))));
}

// Box 3 depends on the assets and on who has a share of the base.
TEST_F(IndicatieAfdrukTest, Box3Voorwaarden)
{
    // Debts alone print no box-3 section.
    Zet(0, {{72, 20000}, {74, 16900}});
    Groep(2, 10, 5000);
    Groep(0, 10, 5000);
    EXPECT_FALSE(BegintMet(Druk({0}), QStringLiteral("Inkomsten uit sparen en beleggen")));

    // Without a joint base only the declarant shows the assets, nobody the yield.
    Zet(0, {{71, 30000}});
    Groep(2, 10, 0);
    Groep(0, 10, 0);
    IndicatieGegevens().Partners = true;
    const QStringList aangever = Druk({0});
    EXPECT_TRUE(aangever.contains(Op(43, QStringLiteral("Schulden per 1-1-2022"), QStringLiteral("20.000"))))
        << aangever.join(u'\n').toStdString();
    EXPECT_FALSE(BegintMet(aangever, QStringLiteral("Voordeel uit sparen en beleggen")));
    EXPECT_FALSE(BegintMet(Druk({1}), QStringLiteral("Inkomsten uit sparen en beleggen")));

    // A joint base: each person with a share gets both sections, with the
    // other's share subtracted.
    Groep(2, 10, 10000);
    Groep(0, 10, 6000);
    Groep(1, 10, 4000);
    const QStringList partner = Druk({1});
    EXPECT_TRUE(partner.contains(Op(67, QStringLiteral("Aandeel partner in de grondslag"), QStringLiteral("6.000"))))
        << partner.join(u'\n').toStdString();
    EXPECT_TRUE(partner.contains(Op(67, QStringLiteral("Aandeel in de grondslag"), QStringLiteral("4.000"))));
    EXPECT_TRUE(partner.contains(QStringLiteral("Voordeel uit sparen en beleggen")));
}

// The shares after the labels with a partner (the partner's is 100 minus the
// declarant's), none without; the personal deductions' rule and joint total
// only with two or more deductions; " (verrekenbaar)" when G55 and G54 differ.
TEST_F(IndicatieAfdrukTest, PercentagesEnPersoonsgebondenAftrek)
{
    Groep(3, 1, 60);
    Groep(3, 4, 60);
    Groep(2, 1, 10000);
    Groep(0, 1, 6000);
    Groep(1, 1, 4000);
    Groep(2, 13, 1500);
    Groep(2, 7, 1500);
    Zet(0, {{55, 900}, {54, 900}});
    Zet(1, {{55, 600}, {54, 700}});
    IndicatieGegevens().Partners = true;

    EXPECT_EQ(PercentageAanduiding(0, 501), QByteArray(" (60%)"));
    EXPECT_EQ(PercentageAanduiding(1, 501), QByteArray(" (40%)"));
    const QStringList aangever = Druk({0});
    const QString tekst = aangever.join(u'\n');
    EXPECT_TRUE(aangever.contains(
        Op(67, QStringLiteral("Belastbare inkomsten uit eigen woning (60%)"), QStringLiteral("6.000"))))
        << tekst.toStdString();
    EXPECT_TRUE(aangever.contains(Op(67, QStringLiteral("Persoonsgebonden aftrek  (60%)"), QStringLiteral("-900"))))
        << tekst.toStdString();
    // A single deduction: no joint total.
    EXPECT_FALSE(BegintMet(aangever, QStringLiteral("Gezamenlijk bedrag persoonsgebonden aftrek")));
    const QStringList partner = Druk({1});
    EXPECT_TRUE(partner.contains(
        Op(67, QStringLiteral("Persoonsgebonden aftrek  (40%) (verrekenbaar)"), QStringLiteral("-600"))))
        << partner.join(u'\n').toStdString();

    // Two deductions add the rule and the joint total.
    Groep(2, 4, 2000);
    Groep(2, 13, 3500);
    EXPECT_TRUE(Druk({0}).contains(
        Op(55, QStringLiteral("Gezamenlijk bedrag persoonsgebonden aftrek"), QStringLiteral("3.500"))));

    // Without a partner no shares and no joint lines.
    IndicatieGegevens().Partners = false;
    EXPECT_EQ(PercentageAanduiding(0, 501), QByteArray());
    const QStringList alleen = Druk({0});
    EXPECT_TRUE(alleen.contains(Op(67, QStringLiteral("Belastbare inkomsten uit eigen woning"), QStringLiteral("6.000"))))
        << alleen.join(u'\n').toStdString();
    EXPECT_FALSE(BegintMet(alleen, QStringLiteral("Gezamenlijk bedrag")));
    EXPECT_EQ(VerrekenbaarAanduiding(5, 5), QByteArray());
}

// Without joint own-home income no own-home lines, whatever the value; no
// profit lines without profit; box 2 only with a box-2 advantage.
TEST_F(IndicatieAfdrukTest, WeggelatenSecties)
{
    Zet(0, {{31, 300000}, {32, 1350}, {11, 40000}, {101, 500}, {158, 8000}, {103, 8500}});
    const QStringList regels = Druk({0});
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Inkomsten uit tegenwoordige arbeid"), QStringLiteral("40.000"))))
        << tekst.toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Eigenwoningforfait")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Winst uit onderneming")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Inkomsten uit vroegere arbeid")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Inkomstenbelasting box 2")));
    // Two box taxes: the total line.
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Totale belasting en premies"), QStringLiteral("8.500"))))
        << tekst.toStdString();

    // With joint own-home income the value note and the lines appear; with a
    // box-2 advantage the box-2 section.
    Groep(2, 1, 1350);
    Groep(0, 1, 1350);
    Groep(0, 9, 2000);
    const QStringList met = Druk({0});
    EXPECT_TRUE(met.contains(Op(55, QStringLiteral("Eigenwoningforfait"), QStringLiteral("1.350"))))
        << met.join(u'\n').toStdString();
    EXPECT_TRUE(BegintMet(met, QStringLiteral("(waarde peildatum 01-01-2021  =   300.000)")))
        << met.join(u'\n').toStdString();
    EXPECT_TRUE(met.contains(Op(55, QStringLiteral("Inkomstenbelasting box 2"), QStringLiteral("500"))));
}

// The partner's statement starts on a new page after the declarant's; the
// registered part calculates the indication and prints the title.
TEST_F(IndicatieAfdrukTest, PartnerOpNieuwePaginaEnOnderdeel)
{
    IndicatieGegevens().Partners = true;
    int laatste = -1;
    const QStringList regels = Druk({0, 1}, &laatste);
    const QString titel = QStringLiteral("Indicatie inkomsten en belasting 2022");
    ASSERT_EQ(regels.count(titel), 2) << regels.join(u'\n').toStdString();
    EXPECT_LT(regels.indexOf(titel), laatste);
    EXPECT_GE(regels.lastIndexOf(titel), laatste);

    OnderdeelDiensten().inhoud[onderdeel::Indicatie] = &SchrijfIndicatie;
    IndicatieGegevens().Teksten[ind::TekstGeboorteAangever] = QStringLiteral("15061980");
    ZetVoorbeeldJob();
    DrukOnderdeel(pr::Aangever, onderdeel::Indicatie);
    QStringList deel;
    for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) deel << Zichtbaar(r).trimmed();
    EXPECT_TRUE(deel.contains(titel)) << deel.join(u'\n').toStdString();
    EXPECT_TRUE(deel.contains(QStringLiteral("Berekening belasting")));
}

// Before the next-year screen is filled nothing is known of the household (no
// ages, no partner): only the notice is printed, not a statement with the
// credits of an elderly single person.
TEST_F(IndicatieAfdrukTest, NietIngevuldAlleenDeMelding)
{
    const QStringList regels = DrukDeel(pr::Aangever);
    const QString melding =
        QStringLiteral("De indicatie 2022 is nog niet ingevuld. Vul eerst het tabblad \"Volgend jaar 2022\".");
    EXPECT_TRUE(regels.contains(melding)) << regels.join(u'\n').toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Ouderenkorting")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Berekening belasting")));
}

// The general credit of 2022 is phased out over the income from work and
// home only: a director with a wage of 30,000 and a dividend of 40,000 keeps
// 2,888 - 6.007% x (30,000 - 21,317) = 2,367; the statement carries the
// person's name and number.
TEST_F(IndicatieAfdrukTest, AlgemeneKortingOverBox1)
{
    InitIndicatieParameters();
    IndicatieGegevens().Teksten[ind::TekstGeboorteAangever] = QStringLiteral("15061975");
    Zet(0, {{11, 30000}});
    Groep(2, 9, 40000);  // the joint benefit from substantial interest
    const QStringList regels = DrukDeel(pr::Aangever);
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Algemene heffingskorting"), QStringLiteral("2.367")).trimmed()))
        << regels.join(u'\n').toStdString();
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("Inkomsten uit aanmerkelijk belang (box 2)")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Ouderenkorting")));
    const QStringList kop = KopRegels();
    EXPECT_TRUE(BegintMet(kop, QStringLiteral("J.P. Jansen"))) << kop.join(u'\n').toStdString();
    EXPECT_TRUE(kop.join(u'\n').contains(QStringLiteral("Burgerservicenummer: .... .. 782")));
    ResetIndicatieParameters();
}

}  // namespace
