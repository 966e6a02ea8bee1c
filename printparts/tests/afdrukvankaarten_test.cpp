// Lines of the return form, the specifications, the report and the input
// print of returns entered as the screens store them (cards, rows, answers)
// and recalculated as loading a return does: each case checks the printed
// line where the user reads it.
#include "printinhoudtestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "printparts/aandachtspunten.h"
#include "printparts/aangifteinkomensecties.h"
#include "printparts/aangiftepartner.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aanslagen.h"
#include "printparts/afdruksecties.h"
#include "printparts/aangifteslotsecties.h"
#include "printparts/invoeraangifte.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/specificatiesecties.h"
#include "printparts/specificatiesrapport.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <algorithm>
#include <ostream>

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class AfdrukVanKaartenTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        HerstelAangifteSecties();
        HerstelSpecificatieSecties();
        TOnderdeelDiensten& d = OnderdeelDiensten();
        d.inhoud[onderdeel::InvoerAangifte] = &SchrijfInvoerAangifte;
        d.inhoud[onderdeel::Specificaties] = &SchrijfSpecificaties;
        d.inhoud[onderdeel::Rapport] = &SchrijfRapport;
        d.inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
        AfdrukInstellingen().ValSymAfdruk = 0;
        // The sections as the program registers them.
        RegistreerAfdrukSecties();
    }
    void TearDown() override
    {
        // The row pages' records are not part of the engine the test return forgets.
        ResetInvesteringsregister();
        ResetLeningenEnAandelen();
        HerstelAangifteSecties();
        HerstelAanslagSecties();
        HerstelSpecificatieSecties();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of the person's part, trailing blanks removed.
    static QStringList Druk(int onderdeelNr, int persoon = pr::Aangever)
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeelNr);
        return VoorbeeldTekst();
    }
    // The first line that starts with the text (leading blanks ignored); empty when none.
    static QString Regel(const QStringList& regels, const QString& begin)
    {
        for (const QString& r : regels)
            if (r.trimmed().startsWith(begin)) return r;
        return {};
    }
    static std::string Tekst(const QStringList& regels) { return regels.join(u'\n').toStdString(); }
    // The last card entered.
    static TKaart& LaatsteKaart()
    {
        TKaartenbak& bak = Kaartenbak();
        return bak.Kaart(bak.VolgendeVrij() - 1);
    }
};

// Land taken into private use, entered on the relation-row page: the
// cessation profit that the calculation derives from the sale price and the
// book value prints under the row in the specifications.
TEST_F(AfdrukVanKaartenTest, StakingswinstVanGrondNaarPrive)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965")).Biljet(0, QStringLiteral("w"));
    // The page's fields: municipality, section and number, date, book value,
    // sale price and the answer that the land left the enterprise.
    TLandRij& grond = Investeringsregister().LandRij(pr::Aangever, 1);
    grond.ZetTekst(0, 40, QStringLiteral("Ede"));
    grond.ZetTekst(41, 40, QStringLiteral("B 1234"));
    grond.ZetTekst(123, 40, QStringLiteral("01062021"));
    grond.ZetInt32(172, 20000);
    grond.ZetInt32(180, 50000);
    grond.ZetTekst(188, 1, QStringLiteral("j"));
    a.Herbereken();

    for (int deel : {onderdeel::Specificaties, onderdeel::InvoerAangifte}) {
        const QStringList r = Druk(deel);
        EXPECT_EQ(Regel(r, QStringLiteral("Kadastrale gegevens gemeente")).simplified(),
                  QStringLiteral("Kadastrale gegevens gemeente Ede")) << deel << Tekst(r);
        EXPECT_EQ(Regel(r, QStringLiteral("Verkoopprijs")).simplified(), QStringLiteral("Verkoopprijs 50.000"))
            << deel << Tekst(r);
        EXPECT_EQ(Regel(r, QStringLiteral("Stakingwinst")).simplified(), QStringLiteral("Stakingwinst 30.000"))
            << deel << Tekst(r);
    }
}

// A substantial-interest holding entered on its row page: the return form
// lists the company with its number of shares and, under it, the kind of
// shares and of holding that the calculation wrote from the letters chosen.
TEST_F(AfdrukVanKaartenTest, AanmerkelijkBelangMetSoortAandelen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965"));
    a.Kaart(QStringLiteral("2020.00"), 0, {{3, 40000}});
    ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(pr::Aangever, 1);
    h.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding BV"));
    h.ZetByte(lr::SoortLetter1, 'g');
    h.ZetByte(lr::BezitLetter, 'b');
    h.ZetTekst(lr::AantalAandelen, lr::AantalAandelenLengte, QStringLiteral("300"));
    a.Herbereken();

    const QStringList r = Druk(onderdeel::Aangifte);
    const auto holding = std::find_if(r.begin(), r.end(), [](const QString& z) { return z.contains(u"Holding BV"); });
    ASSERT_NE(holding, r.end()) << Tekst(r);
    EXPECT_EQ(holding->simplified(), QStringLiteral("Holding BV 300")) << Tekst(r);
    ASSERT_NE(holding + 1, r.end());
    EXPECT_EQ((holding + 1)->simplified(), QStringLiteral("Gewoon bezit")) << Tekst(r);
}

// The mark "L" (empty) or "T" (temporary) chosen in the own home's second
// date column follows the WOZ line of the specifications; a dwelling without
// a mark has none.
TEST_F(AfdrukVanKaartenTest, EigenwoningforfaitLeegOfTijdelijk)
{
    const struct {
        const char* merk;
        const char* achter;
    } gevallen[] = {{"L", " en forfait (Leeg)"}, {"t", " en forfait (Tijdelijk)"}, {"", " en forfait"}};
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061965"));
        a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 40000}});
        a.Kaart(QStringLiteral("1110.00"), 0, {{1, 300000}, {2, 100}}, QStringLiteral("0101-3112"));
        LaatsteKaart().ZetExtraveld2(QLatin1String(g.merk));
        a.Kaart(QStringLiteral("1150.00"), 0, {{1, 125000}, {3, 3100}, {4, 128000}});
        a.Herbereken();
        const QStringList r = Druk(onderdeel::Rapport);
        const QString woz = Regel(r, QStringLiteral("WOZ-Waarde"));
        EXPECT_TRUE(woz.startsWith(QStringLiteral("WOZ-Waarde") + QLatin1String(g.achter) + u' ')) << g.merk << Tekst(r);
    }
}

// Fiscal partners' savings print in one table per box in the report: the
// declarant's accounts first, then the partner's, whatever order they were
// entered in.
TEST_F(AfdrukVanKaartenTest, Box3DetailsPerPersoon)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965")).Partner(QStringLiteral("01061967"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 40000}});
    a.Kaart(QStringLiteral("3010.00"), 1, {{2, 30000}, {3, 31000}});
    LaatsteKaart().ZetOmschrijving(QStringLiteral("NL02PART"));
    a.Kaart(QStringLiteral("3010.00"), 0, {{2, 80000}, {3, 81000}});
    LaatsteKaart().ZetOmschrijving(QStringLiteral("NL01AANG"));
    a.Kaart(QStringLiteral("3010.00"), 1, {{2, 20000}, {3, 21000}});
    LaatsteKaart().ZetOmschrijving(QStringLiteral("NL03PART"));
    a.Herbereken();

    const QStringList r = Druk(onderdeel::Rapport);
    QStringList rekeningen;
    for (const QString& z : r)
        if (z.startsWith(u"NL0")) rekeningen << z.section(u' ', 0, 0);
    EXPECT_EQ(rekeningen, (QStringList{QStringLiteral("NL01AANG"), QStringLiteral("NL02PART"), QStringLiteral("NL03PART")}))
        << Tekst(r);
}

// The input print's card tables of the foreign profit under the credit
// method and of the dwellings with rent protection have more amount columns
// than a line holds beside their texts: the first text column gives up the
// whole shortfall, so that the heading, the rows and the totals end within
// the line.
TEST_F(AfdrukVanKaartenTest, BredeKaarttabellenBinnenDeRegel)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965")).Biljet(0, QStringLiteral("w"));
    for (int i = 0; i < 2; ++i) {
        a.Kaart(QStringLiteral("0996.00"), 0, {{1, 100}, {2, 2000}, {3, 1500}, {4, 300}, {5, 400}, {6, 500}, {7, 600}});
        LaatsteKaart().ZetOmschrijving(QStringLiteral("Vaste inrichting Curaçao nummer %1").arg(i + 1));
        a.Kaart(QStringLiteral("3050.10"), 0, {{1, 6000}, {4, 100}, {5, 250000}, {7, 0}});
        LaatsteKaart().ZetOmschrijving(QStringLiteral("Appartement Antwerpen %1").arg(i + 1));
        LaatsteKaart().ZetIndicator(QStringLiteral("j"));
    }
    a.Herbereken();

    const QStringList r = Druk(onderdeel::InvoerAangifte);
    const int breedte = AfdrukStaat().Regellengte;
    for (const char* code : {"0996.00", "3050.10"}) {
        const qsizetype kop = std::find_if(r.begin(), r.end(), [code](const QString& z) { return z.startsWith(QLatin1String(code)); }) - r.begin();
        ASSERT_LT(kop, r.size()) << code << Tekst(r);
        int regels = 0;
        for (qsizetype i = kop + 1; i < r.size() && !r[i].isEmpty(); ++i, ++regels)
            EXPECT_LE(r[i].size(), breedte) << code << " regel " << i << ": " << r[i].toStdString();
        EXPECT_GE(regels, 5) << code << Tekst(r);  // heading, two rows, rule and totals
    }
}

// An M-form filer who does not qualify is computed in section 2, but his
// care costs are explained with the figures of section 0: the threshold's
// text describes that same figure, here the minimum threshold of a low
// income, and not the (empty) threshold of section 2.
TEST_F(AfdrukVanKaartenTest, DrempeltekstBijHetGetoondeBedrag)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965")).Biljet(0, QStringLiteral("m"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 100}, {3, 6000}});
    LaatsteKaart().ZetLetter(QStringLiteral("C"));
    a.Kaart(QStringLiteral("1430.10"), 0, {{3, 3000}});
    LaatsteKaart().ZetLetter(QStringLiteral("C"));
    a.Herbereken();
    ASSERT_EQ(RekenToestand().Berekeningsvariant[0], 2);

    const QStringList r = Druk(onderdeel::Rapport);
    EXPECT_EQ(Regel(r, QStringLiteral("Drempel (")).simplified(), QStringLiteral("Drempel (1,65% minimaal 139) 139"))
        << Tekst(r);
}

// The checklist says the allowances were computed from the return exactly
// when they were coupled to it: answered "j" or not answered (which counts
// as "j"), not when answered "n".
TEST_F(AfdrukVanKaartenTest, ToeslagenMetAangiftegegevensAlleenGekoppeld)
{
    OnderdeelDiensten().inhoud[onderdeel::Aandachtspunten] = &SchrijfAandachtspunten;
    for (const char* antwoord : {"j", "", "n"}) {
        SCOPED_TRACE(antwoord);
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061965"))
            .Kaart(QStringLiteral("0110.00"), 0, {{3, 20000}})
            .AangifteAntwoord(pr::EersteAlgemeenAntwoord + 18, QString::fromLatin1(antwoord))
            .Herbereken();
        const QStringList r = Druk(onderdeel::Aandachtspunten);
        EXPECT_EQ(r.contains(QStringLiteral("Toeslagen berekend met aangiftegegevens")), *antwoord != 'n') << Tekst(r);
    }
}

// Study periods entered on the performance-grant page: the input print says
// which period does not fit its study year, as the calculation judged it.
TEST_F(AfdrukVanKaartenTest, StudieperiodeNietJuist)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061990"))
        .Studierij(0, 0, 'H', 2012, QStringLiteral("01082012"), QStringLiteral("31072013"))
        .Studierij(0, 1, 'H', 2013, QStringLiteral("01092013"), QStringLiteral("30092014"))
        .Studierij(0, 2, 'H', 2014, QStringLiteral("01092014"), QStringLiteral("31082015"))
        .Herbereken();
    const QStringList r = Druk(onderdeel::InvoerAangifte);
    EXPECT_TRUE(r.contains(QStringLiteral("1 Begin periode niet juist in 2012/2013"))) << Tekst(r);
    EXPECT_TRUE(r.contains(QStringLiteral("2 Eind periode niet juist in 2013/2014"))) << Tekst(r);
    // The third period fits its study year.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const QString& z) { return z.contains(QStringLiteral("periode niet juist")); }), 2)
        << Tekst(r);
}

// Box-2 losses of earlier years entered on page 2040.00: a loss up to 2018
// can be set off for nine years, one from 2019 on for six.
TEST_F(AfdrukVanKaartenTest, VerliezenAanmerkelijkBelangVerrekenbaarTot)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061965"));
    ib::TRecordBytes& verliezen = AangifteTabellen().VerliesRecAB;
    for (int rij : {6, 7}) {  // the losses of 2018 and 2019
        TAangifteTabellen::ZetVerliesWaarde(verliezen, 0, rij, at::VerliesKolomBedrag, 1000 * rij);
        TAangifteTabellen::ZetVerliesWaarde(verliezen, 0, rij, at::VerliesKolomRestant, 1000 * rij);
    }
    a.Herbereken();
    const QStringList r = Druk(onderdeel::InvoerAangifte);
    EXPECT_FALSE(Regel(r, QStringLiteral("2018 = verrekenbaar tot 2027")).isEmpty()) << Tekst(r);
    EXPECT_FALSE(Regel(r, QStringLiteral("2019 = verrekenbaar tot 2025")).isEmpty()) << Tekst(r);
}

}  // namespace
