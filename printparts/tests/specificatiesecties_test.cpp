#include "kaarttestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "print/afdrukregels.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/box2specificaties.h"
#include "printparts/box3details.h"
#include "printparts/box3specificaties.h"
#include "printparts/eigenwoningspecificaties.h"
#include "printparts/giften.h"
#include "printparts/persoonsgebondenaftrek.h"
#include "printparts/lijfrenteruimte.h"
#include "printparts/kaarttabel.h"
#include "printparts/premiesinkomensvoorzieningen.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/specificatiesecties.h"
#include "printparts/specificatiesrapport.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/leningenenaandelen.h"
#include "foundation/recordextended.h"
#include "calc/steps/eigenwoningleningen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <functional>

namespace {

class SpecificatieSectiesTest : public RubriekTestBasis {
protected:
    void SetUp() override
    {
        RubriekTestBasis::SetUp();
        HerstelSpecificatieSecties();
        RegistreerSpecificatieSecties();
    }
    void TearDown() override
    {
        HerstelSpecificatieSecties();
        ResetLeningenEnAandelen();
        ZetPersoonVeld(pr::Aangever, pveld::P_Dat_OVerl, QString());
        RubriekTestBasis::TearDown();
    }
    static int32_t& I(int item) { return Item(0, pr::Aangever, item); }
    static int32_t& In(int n) { return Invoervariabelen()(pr::Aangever, n); }
    static void Antwoord(int k, const char* tekst)
    {
        ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + k - 1, QString::fromLatin1(tekst));
    }
    static QStringList Druk(int soort, const std::function<void()>& inhoud)
    {
        return Afdruk([&] {
            AfdrukSoort() = soort;
            inhoud();
        });
    }
};

bool Bevat(const QStringList& regels, const QString& begin)
{
    return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.trimmed().startsWith(begin); });
}
bool Bevat(const QStringList& regels, const char* begin) { return Bevat(regels, QString::fromUtf8(begin)); }

// The special-situations block is dropped when it holds only its heading;
// with Belgian employment it prints the answers and the balance.
TEST_F(SpecificatieSectiesTest, BijzondereSituatiesZonderInhoudVervalt)
{
    I(401) = 1;
    EXPECT_TRUE(Druk(1, [] { SchrijfBijzondereSituaties(0, pr::Aangever); }).isEmpty());
    RubriekVlag(0, pr::Aangever, 57) = 1;
    I(589) = 1234;
    const QStringList r = Druk(1, [] { SchrijfBijzondereSituaties(0, pr::Aangever); });
    EXPECT_TRUE(Bevat(r, "Bijzondere situaties"));
    EXPECT_TRUE(Bevat(r, "Als u in Belgie in loondienst werkte"));
    EXPECT_TRUE(r.contains(QStringLiteral("Saldo personenbelasting en bedrijfsvoorheffing") + Bedrag(67, 46, "1.234")));
}

// The input print shows the two car questions but never the car table; the
// "Specificaties" part lists each car with plate, period and amounts.
TEST_F(SpecificatieSectiesTest, PriveGebruikAutoNaarAfdruksoort)
{
    Antwoord(18, "j");
    Antwoord(19, "j");
    In(6113) = 1;
    Kaart({"0820.10", "A", "Volvo V60", "", "", {{1, 45000}, {3, 300}, {6, 1}, {9, 9900}}});
    const auto druk = [](int soort) { return Druk(soort, [] { SchrijfPriveGebruikAuto(pr::Aangever); }); };
    const QStringList invoer = druk(4);
    EXPECT_TRUE(Bevat(invoer, "ook voor privéritten ter beschikking?"));
    EXPECT_FALSE(Bevat(invoer, "Kenteken"));
    const QStringList lijst = druk(1);
    EXPECT_TRUE(Bevat(lijst, "Kenteken"));
    EXPECT_TRUE(std::any_of(lijst.begin(), lijst.end(), [](const QString& r) { return r.endsWith(u"9.900"); }));
    Antwoord(18, "n");
    EXPECT_TRUE(druk(1).isEmpty());
}

TEST_F(SpecificatieSectiesTest, TekstenVanAutoEnAdres)
{
    EXPECT_EQ(PercentageTekst(22, false), QByteArray("  (22%)"));
    EXPECT_TRUE(PercentageTekst(22, true).isEmpty());
    EXPECT_EQ(KmTekst(480), QByteArray("480 km"));
    EXPECT_TRUE(KmTekst(0).isEmpty());
    const auto [eerste, tweede] = MaakAdresRegels(" Dorpsstraat", "12", "a", "1234 AB", "Ede", "");
    EXPECT_EQ(eerste, QStringLiteral("Dorpsstraat 12a"));
    EXPECT_EQ(tweede, QStringLiteral("1234 AB Ede"));
}

// The premiums section needs two kinds of premium and never prints in the
// input print.
TEST_F(SpecificatieSectiesTest, PremiesInkomensvoorzieningenTweeSoorten)
{
    I(116) = 3000;
    I(118) = 3000;
    const auto druk = [](int soort) { return Druk(soort, [] { SchrijfPremiesInkomensvoorzieningen(pr::Aangever); }); };
    EXPECT_TRUE(druk(1).isEmpty());
    I(118) = 2000;
    I(121) = 1000;
    EXPECT_TRUE(druk(4).isEmpty());
    const QStringList r = druk(2);
    EXPECT_TRUE(Bevat(r, "Premies lijfrenten meerderjarige invalide kinderen"));
    EXPECT_TRUE(r.contains(QStringLiteral("Premies voor inkomensvoorzieningen") + Bedrag(67, 34, "3.000")));
}

// The possible annual margin 2022 multiplies by the printed factor and is
// left out after a cessation.
TEST_F(SpecificatieSectiesTest, MogelijkeJaarruimte2022)
{
    In(6385) = 500;
    In(6317) = 30000;
    In(6365) = 53000;
    In(6316) = 13000;
    const auto druk = [] { return Druk(2, [] { SchrijfMogelijkeJaarruimte2022(pr::Aangever); }); };
    const QStringList r = druk();
    EXPECT_TRUE(Bevat(r, "Vermenigvuldig met 0,133"));
    EXPECT_TRUE(Bevat(r, "Premiegrondslag (gemaximeerd inkomen)"));
    Antwoord(53, "j");
    EXPECT_TRUE(druk().isEmpty());
}

// The note on the cultural increase starts above 1250.
TEST_F(SpecificatieSectiesTest, GiftenNootBovenGrensVerhoging)
{
    I(392) = 2000;
    I(394) = 1;
    I(365) = 1000;
    const auto noot = [](int32_t verhoging) {
        I(371) = verhoging;
        return Bevat(Druk(2, [] { SchrijfGiften(0, pr::Aangever); }), "N.B. Systemen Belastingdienst");
    };
    EXPECT_FALSE(noot(1250));
    EXPECT_TRUE(noot(1251));
}

// The threshold and the cap of ordinary gifts print their percentages as
// they are: 1 % of the income and 10 % of it.
TEST_F(SpecificatieSectiesTest, GiftenDrempelEnMaximumInProcenten)
{
    I(392) = 3000;
    I(394) = 1;
    I(369) = 5000;
    I(390) = 5000;
    I(420) = 30000;
    I(388) = 300;
    I(389) = 4700;
    I(373) = 3000;
    I(375) = 3000;
    const QStringList r = Druk(2, [] { SchrijfGiften(0, pr::Aangever); });
    EXPECT_TRUE(Bevat(r, "Drempel giften 1% van")) << r.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(r, "Maximaal 10% van inkomen")) << r.join(u'\n').toStdString();
}

// A periodic gift without TIN whose RSIN fails the 11-test is marked; one
// with a TIN never is.
TEST_F(SpecificatieSectiesTest, GiftenLijstMerktOnjuistRSIN)
{
    Kaart({"1470.00", "A", "Museum", "T-1", "", {{3, 500}}});
    TKaartenbak& bak = Kaartenbak();
    bak.Kaart(bak.VolgendeVrij() - 1).ZetPeriode2(QStringLiteral("123456789"));
    QStringList r = Druk(2, [] { SchrijfGiftenLijst(0, pr::Aangever); });
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.contains(u"123456789 *"); }));
    EXPECT_TRUE(r.contains(QStringLiteral("* = onjuist RSIN/TIN")));
    bak.Kaart(bak.VolgendeVrij() - 1).ZetPeriode2(QStringLiteral("111222333"));
    r = Druk(2, [] { SchrijfGiftenLijst(0, pr::Aangever); });
    EXPECT_FALSE(r.contains(QStringLiteral("* = onjuist RSIN/TIN")));
}

// Fiscal partners whose box-2 advantage was not moved get no transfer line;
// a transferred advantage alone is followed by an empty line.
TEST_F(SpecificatieSectiesTest, AanmerkelijkBelangOverdracht)
{
    RekenToestand().Berekeningsvariant[pr::Aangever] = 1;
    Item(0, pr::Aangever, 193) = 5000;
    Item(1, pr::Aangever, 193) = 5000;
    Item(1, pr::Aangever, 187) = 5000;
    Item(1, pr::Aangever, 439) = 5000;
    const auto druk = [] { return Druk(2, [] { SchrijfAanmerkelijkBelang(1, pr::Aangever); }); };
    EXPECT_FALSE(Bevat(druk(), "Overgedragen deel"));
    Item(0, pr::Aangever, 193) = 0;
    Item(1, pr::Aangever, 187) = 0;
    const QStringList r = Afdruk([] {
        AfdrukSoort() = 2;
        SchrijfAanmerkelijkBelang(1, pr::Aangever);
    }, true);
    const auto i = std::find_if(r.begin(), r.end(), [](const QString& z) { return z.startsWith(u"Overgedragen deel"); });
    ASSERT_NE(i, r.end());
    EXPECT_TRUE((i + 1)->isEmpty());
}

// A holding of 300 of the company's 1,000 shares prints its share of 30 per
// cent beside the company and the number set against the total.
TEST_F(SpecificatieSectiesTest, AandelenABMetHetTotaalVanDeVennootschap)
{
    ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(pr::Aangever, 1);
    h.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding BV"));
    h.ZetByte(lr::SoortLetter1, 'g');
    h.ZetTekst(lr::AantalAandelen, lr::AantalAandelenLengte, QStringLiteral("300"));
    h.ZetTekst(lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte, QStringLiteral("300"));
    ib::ZetRecordExtended(h, lr::PercentageTweede, 1000.0L);
    BerekenAanmerkelijkBelangRijen(pr::Aangever);
    const QStringList regels = Druk(2, [] { SchrijfAandelenAB(pr::Aangever, false); });
    const auto regel = [&regels](const char* begin) {
        for (const QString& r : regels)
            if (r.trimmed().startsWith(QLatin1String(begin))) return r.simplified();
        return QString();
    };
    EXPECT_EQ(regel("Holding BV"), QStringLiteral("Holding BV 30,00%")) << qPrintable(regels.join(u'|'));
    EXPECT_EQ(regel("Aantal aandelen"), QStringLiteral("Aantal aandelen 300 = 300 van 1000,00"))
        << qPrintable(regels.join(u'|'));
}

// The statutory bracket lines carry fixed shares and rates; those of
// brackets 2 and 3 are left out when all their amounts are zero.
TEST_F(SpecificatieSectiesTest, Box3WetSchijfregels)
{
    I(844) = 50000;
    I(847) = 33500;
    I(848) = 16500;
    I(851) = 10;
    I(852) = 938;
    const auto druk = [] { return Druk(2, [] { SchrijfBox3Wet(0, pr::Aangever); }); };
    QStringList r = druk();
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.startsWith(u" 67% van schijf 1 a 0,03%"); }));
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.startsWith(u" 33% van schijf 1 a 5,69%"); }));
    EXPECT_FALSE(Bevat(r, "21% van schijf 2"));
    EXPECT_FALSE(Bevat(r, "100% van schijf 3"));
    I(846) = 1000;
    I(855) = 57;
    r = druk();
    EXPECT_TRUE(Bevat(r, "100% van schijf 3 a 5,69%"));
    EXPECT_FALSE(Bevat(r, "79% van schijf 2"));
}

// The overview has a 31 December column when there are year-end figures,
// except with answer 90 "j".
TEST_F(SpecificatieSectiesTest, Box3OverzichtEindkolom)
{
    I(229) = 10000;
    I(249) = 12000;
    I(293) = 10000;
    I(294) = 12000;
    const auto druk = [] { return Druk(2, [] { SchrijfBox3Overzicht(0, pr::Aangever, false); }); };
    const auto eindkolom = [](const QStringList& r) {
        return std::any_of(r.begin(), r.end(), [](const QString& z) { return z.contains(u"31 december"); });
    };
    EXPECT_TRUE(eindkolom(druk()));
    ZetPersoonAntwoord(pr::Aangever, pantw::Jn_3112overslaanbox3, QStringLiteral("j"));
    const QStringList r = druk();
    EXPECT_FALSE(eindkolom(r));
    EXPECT_TRUE(r.contains(QStringLiteral("Bank- en spaartegoeden, premiedepots in Nederland") + Bedrag(55, 49, "10.000")));
}

// A capped reservation margin that equals neither maximum is explained by
// the 17% line; answer 103 "d" keeps the table but drops the year blocks.
TEST_F(SpecificatieSectiesTest, ReserveringsruimteGemaximeerd)
{
    const auto veld = [](int jaar, int f, int32_t waarde) {
        AangifteTabellen().JaarInhaalRuimte.ZetInt32(((jaar - 2013) * 21 + f) * 4, waarde);
    };
    veld(2017, 0, 40000);  // income of the year before
    veld(2018, 13, 2500);  // unutilised margin
    veld(2018, 11, 2500);
    In(6363) = 1;
    In(6371) = 9000;
    In(6372) = 8500;
    In(6145) = 50000;
    const auto druk = [] { return Druk(2, [] { SchrijfBerekeningReserveringsruimte(pr::Aangever); }); };
    QStringList r = druk();
    EXPECT_TRUE(r.contains(QStringLiteral("(Reserveringsruimte gemaximeerd op 17% van de premiegrondslag 2021 van 50.000)")));
    EXPECT_TRUE(Bevat(r, "Berekening jaarruimte 2018"));
    EXPECT_FALSE(Bevat(r, "Berekening jaarruimte 2017"));
    Antwoord(103, "d");
    r = druk();
    EXPECT_TRUE(Bevat(r, "Jaarruimte 2018"));
    EXPECT_FALSE(Bevat(r, "Berekening jaarruimte 2018"));
    // Without a year of unutilised margin nothing is left.
    veld(2018, 13, 0);
    EXPECT_TRUE(druk().isEmpty());
}

// With answer 90 "j" a detail table has only the 1 January column, except
// Dutch real estate; a table of one row has no totals line but ends with
// the total rule.
TEST_F(SpecificatieSectiesTest, Box3DetailsEindkolom)
{
    Kaart({"3010.00", "A", "NL01BANK0123456789", "", "", {{1, 12}, {2, 10000}, {3, 11000}}});
    Kaart({"3040.00", "A", "Woning", "", "", {{8, 200000}, {13, 210000}}});
    ZetPersoonAntwoord(pr::Aangever, pantw::Jn_3112overslaanbox3, QStringLiteral("j"));
    const QStringList r = Druk(2, [] { SchrijfBox3Details(pr::Aangever, true); });
    const auto regel = [&r](const char* begin) {
        const auto i = std::find_if(r.begin(), r.end(), [begin](const QString& z) { return z.startsWith(QLatin1String(begin)); });
        return i == r.end() ? QString() : *i;
    };
    EXPECT_FALSE(regel("NL01BANK0123456789").contains(u"11.000"));
    EXPECT_TRUE(regel("NL01BANK0123456789").contains(u"10.000"));
    EXPECT_TRUE(Bevat(r, "Onroerende zaken in Nederland"));
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.contains(u"210.000"); }));
    // One row: no plus rule, but the total rule.
    EXPECT_FALSE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.contains(u"+ -----"); }));
    EXPECT_EQ(r.count(QString(54, u' ') + QString(11, u'~')), 1);
}

TEST_F(SpecificatieSectiesTest, AflossingsvormTekst)
{
    EXPECT_EQ(AflossingsvormTekst(QStringLiteral("a")), QByteArray("Annuiteit"));
    EXPECT_EQ(AflossingsvormTekst(QStringLiteral("lx")), QByteArray("Lineair"));
    EXPECT_EQ(AflossingsvormTekst(QStringLiteral("r")), QByteArray("Rest"));
    EXPECT_TRUE(AflossingsvormTekst(QStringLiteral("x")).isEmpty());
}

// A loan's balance is "einde jaar", or the day and month of death for a
// person who died in the year; one included loan has no total line, two do.
TEST_F(SpecificatieSectiesTest, EigenwoningschuldAnderen)
{
    const auto lening = [](int i) {
        ib::TRecordBytes& r = LeningenEnAandelen().Lening(pr::Aangever, i);
        r.ZetTekst(lr::Naam, lr::NaamLengte, QStringLiteral("Oom Piet"));
        r.ZetTekst(lr::Valuta, lr::CodeLengte, QStringLiteral("EUR"));
        r.ZetInt32(lr::BedragOffset(6), 100000);
        r.ZetInt32(lr::BedragOffset(7), 2000);
        r.ZetByte(lr::Renterij, 1);
    };
    lening(1);
    const auto druk = [] { return Druk(2, [] { SchrijfTotaalEigenwoningschuld(pr::Aangever); }); };
    QStringList r = druk();
    EXPECT_TRUE(Bevat(r, "Stand einde jaar in Euro's"));
    EXPECT_FALSE(Bevat(r, "Totaal schuld 31/12 en rente"));
    lening(2);
    ZetPersoonVeld(pr::Aangever, pveld::P_Dat_OVerl, QStringLiteral("15062021"));
    r = druk();
    EXPECT_TRUE(Bevat(r, "Stand 15/06 in Euro's"));
    EXPECT_TRUE(Bevat(r, "Totaal schuld 31/12 en rente"));
}

// A sale in another year than 2021 moves the sale lines to Kolom3 under the note.
TEST_F(SpecificatieSectiesTest, BijleenregelingVerkoopjaar)
{
    I(156) = 300000;
    I(174) = 2021;
    const auto druk = [] { return Druk(2, [] { SchrijfBijleenregeling(0, pr::Aangever); }); };
    const QString label = QStringLiteral("Verkoopprijs van de verkochte woning");
    EXPECT_TRUE(druk().contains(label + Bedrag(67, label.size(), "300.000")));
    I(174) = 2020;
    const QStringList r = druk();
    EXPECT_TRUE(Bevat(r, "De woning is verkocht in 2020 en hoeft niet in de aangifte van dit jaar"));
    EXPECT_TRUE(r.contains(label + Bedrag(55, label.size(), "300.000")));
}

// The threshold text names the income class of the threshold income.
TEST_F(SpecificatieSectiesTest, DrempelPercentageNaarInkomensklasse)
{
    TFiscaleParameters& f = FiscaleParameters();
    const TFiscaleParameters oud = f;
    f.GezinshulpGrens1 = 10000;
    f.GezinshulpGrens2 = 20000;
    f.GezinshulpGrens3 = 30000;
    for (const auto& [inkomen, tekst] : {std::pair{10000, "(0% van drempelinkomen)"}, std::pair{10001, "(1% van drempelinkomen)"},
                                         std::pair{25000, "(2% van drempelinkomen)"}, std::pair{30001, "(3% van drempelinkomen)"}}) {
        I(420) = inkomen;
        EXPECT_EQ(DrempelPercentageTekst(0, pr::Aangever), QByteArray(tekst)) << inkomen;
    }
    f = oud;
}

// Fiscal partners see each one's study costs, the partner's with the
// suffix, followed by the division.
TEST_F(SpecificatieSectiesTest, StudiekostenVoorPartner)
{
    RekenToestand().Berekeningsvariant[pr::Aangever] = 1;
    Item(0, pr::Aangever, 384) = 1000;
    Item(0, pr::Partner, 384) = 800;
    Item(1, pr::Aangever, 384) = 900;
    Item(1, pr::Partner, 384) = 900;
    Item(1, rv::Samen, 384) = 1800;
    const QStringList r = Druk(2, [] { SchrijfVerdelingStudiekosten(2, pr::Aangever); });
    EXPECT_TRUE(Bevat(r, "Aftrek studiekosten en scholingsuitgaven"));
    EXPECT_TRUE(Bevat(r, "Aftrek studiekosten en scholingsuitgaven voor uw partner"));
    EXPECT_TRUE(Bevat(r, "Aftrekbaar bedrag studiekosten voor uw partner"));
    EXPECT_TRUE(Bevat(r, "Verdeling aftrek studiekosten fiscale jaarpartners"));
}

// An M-form filer's overview has the three period columns; a line of zeros is left out.
TEST_F(SpecificatieSectiesTest, PersoonsgebondenAftrekPerPeriode)
{
    RekenToestand().IsMBiljet[pr::Aangever] = true;
    I(424) = 700;
    I(392) = 700;
    Item(0, pr::Aangever + 4, 392) = 500;
    Item(0, pr::Aangever + 8, 392) = 200;
    const QStringList r = Druk(2, [] { SchrijfPersoonsgebondenAftrek(0, pr::Aangever); });
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& z) { return z.contains(u"Nederlandse") && z.contains(u"Jaar-"); }));
    EXPECT_TRUE(r.contains(QStringLiteral("Giften") + Bedrag(43, 6, "500") + Bedrag(55, 53, "200") + Bedrag(67, 65, "700")));
    EXPECT_FALSE(Bevat(r, "Onderhoudsverplichtingen"));
}

// Without box-3 assets the green shares still print for the tax credit.
TEST_F(SpecificatieSectiesTest, GroeneBeleggingenVoorHeffingskorting)
{
    Kaart({"3022.00", "A", "Groenfonds", "", "", {{2, 5000}}});
    const auto druk = [] { return Druk(1, [] { SchrijfGroeneBeleggingen(pr::Aangever); }); };
    EXPECT_TRUE(druk().isEmpty());
    I(243) = 1;
    const QStringList r = druk();
    EXPECT_TRUE(Bevat(r, "Groene aandelen i.v.m. heffingskorting"));
    EXPECT_TRUE(r.contains(QStringLiteral("Groenfonds") + Bedrag(67, 10, "5.000")));
}

// Registered at start-up, the sections print inside the report's sequence.
TEST_F(SpecificatieSectiesTest, RapportRoeptGeregistreerdeSectiesAan)
{
    I(293) = 60000;
    I(229) = 60000;
    I(279) = 10000;
    I(278) = 100;
    I(392) = 500;
    I(394) = 1;
    I(366) = 500;
    const QStringList r = Druk(2, [] { SchrijfRapportRubrieken(pr::Aangever, 2); });
    EXPECT_TRUE(Bevat(r, "Inkomen uit sparen en beleggen"));
    EXPECT_TRUE(Bevat(r, "Voordeel uit sparen en beleggen"));
    EXPECT_TRUE(Bevat(r, "Periodieke giften aan niet-culturele instellingen"));
}

}  // namespace
