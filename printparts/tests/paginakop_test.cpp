/*
 * Compares the page header of part numbers 0 to 26 with its exact visible lines, blanks included.
 * A test fills the shared person, office and enterprise data, has Kop build the header for a part
 * and a person, and compares the result with text composed by the small helpers below. Header,
 * labels and settings are shared state, so a setting made inside a test also holds for its later
 * Kop calls. Where control bytes matter, the raw header bytes are read instead.
 */
#include "printinhoudtestbasis.h"

#include "foundation/datums.h"
#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"

#include <vector>

namespace {

// Pads to n characters but does not cut: a text longer than n stays whole and makes the line
// longer.
QString L(const QString& t, int n) { return t.leftJustified(n, u' '); }
QString R(const QString& t, int n) { return t.rightJustified(n, u' '); }
// The left margin rounds down and no blanks follow the title: 26 characters get (77 - 26) / 2 = 25
// blanks. The English title of part 10 is exactly 77 characters and gets none.
QString Centreer(const QString& t) { return QString((77 - t.size()) / 2, u' ') + t; }

const QString kBlad = QStringLiteral("Blad: ###");
const QString kStreep(77, u'-');
const QString kNaam = QStringLiteral("J.P. Jansen");
const QString kNummer = QStringLiteral("Burgerservicenummer: 1234 56 782");
const QString kGemaskeerd = QStringLiteral("Burgerservicenummer: .... .. 782");
const QString kPlaats = QStringLiteral("Brussel België");

QString Datum() { return L("Datum", 14) + L(": " + DatumMetScheidingsteken(Vandaag(), u'-'), 54) + kBlad; }
QString Jaar(const QString& titel) { return L("Fiscaal jaar", 14) + L(": 2021", 10) + R(titel, 53); }
QString BladRegel(const QString& x) { return L(x, 68) + kBlad; }
QString NaamNummer() { return L(kNaam, 40) + R(kNummer, 37); }

// The name has 11 characters, so the number is right-aligned in the 66 that remain; the bare 66 in
// the tests below is the same sum.
QStringList Titel(const QString& t)
{
    return {Centreer(t), "", kNaam + R(kGemaskeerd, 77 - kNaam.size()), BladRegel(kPlaats), kStreep};
}
// For this short name the name line equals the one of Titel (40 + 37 = 11 + 66). With a long name
// the two differ, as LangeNaamWordtIngekort shows.
QStringList ZonderBlad(const QString& t) { return {Centreer(t), "", L(kNaam, 40) + R(kGemaskeerd, 37), kPlaats, kStreep}; }

class PaginaKopTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        OnderdeelStaat().HuidigBestand = QStringLiteral("/data/klanten/Jansen.A22a");
        // The leading backslash does not print: part 8 expects the bare title, at the left margin
        // and without a year.
        AfdrukInstellingen().RKopIB = QStringLiteral("\\Rapport inkomstenbelasting");
        HuidigKantoor().Naam = QStringLiteral("Kantoor Noord");
        HuidigKantoor().Naam2 = QStringLiteral("Belastingadvies");
        Ondernemingen().NieuweOnderneming();
        Ondernemingen().HuidigeOnderneming().Link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Bakkerij Jansen"));
    }

    // ZetAfdrukOnderdeel builds the header in the shared print state, and KopRegels reads it back
    // as visible lines.
    QStringList Kop(int onderdeel, int persoon = pr::Aangever)
    {
        ZetAfdrukOnderdeel(onderdeel, persoon);
        return KopRegels();
    }
};

// One golden header per part number, with the office's name not above it.
TEST_F(PaginaKopTest, KopPerOnderdeel)
{
    // The order of the parts matters: 6, 10 and 11 use English or German labels, which a later
    // part must not inherit, as 7 after 6 shows. Each language keeps the width of 77: 68 + 9 with
    // Page: ###, 67 + 10 with Seite: ###.
    const std::vector<std::pair<int, QStringList>> gevallen = {
        {0, {Datum(), Jaar("Overzicht clientgegevens"), kStreep}},
        {1, {Datum(), Jaar("Overzicht aangiftegegevens"), kStreep, L("Clientnaam", 14) + ": J.P. Jansen",
             L("BSN", 14) + ": ......782"}},
        {2, {BladRegel("Notities bij Jansen.A22a"), kStreep}},
        {3, {Datum(), Jaar("Tips en waarschuwingen"), kStreep, L("Clientnaam", 14) + L(": J.P. Jansen", 40)}},
        {4, {NaamNummer(), BladRegel("")}},
        {5, Titel("Specificaties bij de elektronische aangifte 2021")},
        {6, {L(kNaam, 40) + R("Fiscal number: 1234 56 782", 37), L("", 68) + "Page: ###"}},
        {7, {NaamNummer(), BladRegel("")}},
        {8, {"Rapport inkomstenbelasting", "", kNaam + R(kGemaskeerd, 66), BladRegel(kPlaats), kStreep}},
        {9, Titel("Berekening inkomstenbelasting en premieheffing 2021")},
        {10,
         {Centreer("Calculation of personal income tax and national social security premiums 2021"), "",
          kNaam + R("Fiscal number: .... .. 782", 66), L(kPlaats, 68) + "Page: ###", kStreep}},
        {11,
         {Centreer("Berechnung Einkommen und Steuer 2021"), "", kNaam + R("Bürgerservicenummer: .... .. 782", 66),
          L(kPlaats, 67) + "Seite: ###", kStreep}},
        {12, {}},
        {13, {}},
        {14, Titel("Vermogensvergelijking 2021")},
        {15, ZonderBlad("Middeling-berekening")},
        {16, Titel("Specificatie investeringsaftrek 2021")},
        {17, Titel("Specificatie desinvesteringsbijtelling 2021")},
        {18, ZonderBlad("Indicatie 2022")},
        {19,
         {"Jaarstukken bij de elektronische aangifte: Balans en resultatenrekening 2021", "", kNaam,
          BladRegel("Burgerservicenummer en volgnummer onderneming : 1234 56 782  1"), kStreep}},
        {20, {Datum(), Jaar("Invoer balans"), kStreep, L("Clientnaam", 14) + ": J.P. Jansen",
              L("BSN", 14) + ": 1234 56 782"}},
        {21, {"", "Bakkerij Jansen", kStreep}},
        {22,
         {Centreer("Jaarstukken: Balans en resultatenrekening 2021"), "", kNaam,
          BladRegel("Burgerservicenummer en volgnummer onderneming : 1234 56 782  1"), kStreep}},
        {23, {L("Rapport jaarrekening 2021", 77), QString(77, u' '), BladRegel("Bakkerij Jansen"), kStreep}},
        {24, {BladRegel("")}},
        {25, {}},
        {26, {}},
    };
    for (const auto& [onderdeel, verwacht] : gevallen) EXPECT_EQ(Kop(onderdeel), verwacht) << "onderdeel " << onderdeel;
    // The next part starts with the Dutch labels again.
    EXPECT_EQ(Koplabels().NummerLabel, "Burgerservicenummer");
}

TEST_F(PaginaKopTest, KantoornaamBovenDeKop)
{
    AfdrukInstellingen().KantNaamErboven = 1;
    const QString titel = QStringLiteral("Berekening inkomstenbelasting en premieheffing 2021");
    // The title moves from the centre to the left margin to share its line with the second office
    // name: 51 characters, 2 blanks and a field of 77 - 51 - 2 = 24.
    EXPECT_EQ(Kop(9), QStringList({R("Kantoor Noord", 77), titel + "  " + R("Belastingadvies", 77 - titel.size() - 2),
                                   "", kNaam + R(kGemaskeerd, 66), BladRegel(kPlaats), kStreep}));
    // Not above the titles of the other parts.
    EXPECT_EQ(Kop(5), Titel("Specificaties bij de elektronische aangifte 2021"));
    // The two office lines, 27 + 50 = 77 characters each, replace the empty first line of this
    // part.
    EXPECT_EQ(Kop(21), QStringList({L("", 27) + R("Kantoor Noord", 50), L("", 27) + R("Belastingadvies", 50),
                                    "Bakkerij Jansen", kStreep}));
    EXPECT_EQ(Kop(23), QStringList({"Rapport jaarrekening 2021" + R("Kantoor Noord", 52),
                                    L("", 27) + R("Belastingadvies", 50), BladRegel("Bakkerij Jansen"), kStreep}));
    // The name a new database gives its first office stays off the header.
    HuidigKantoor().Naam = QStringLiteral("Uw (standaard) kantoornaam");
    // The line is not dropped: it stays as 77 blanks.
    EXPECT_EQ(Kop(9)[0], R("", 77));
}

TEST_F(PaginaKopTest, FiscalePartnersInDeInvoer)
{
    RekenToestand().FiscalePartnerStatus = 1;
    const QStringList kop = Kop(1);
    ASSERT_EQ(kop.size(), 5);
    EXPECT_EQ(kop[3], L("Clientnamen", 14) + ": J.P. Jansen, A. de Vries");
    EXPECT_EQ(kop[4], L("BSN", 14) + ": ......782, ......333");
    // The partner's own title header: his name, number and place.
    EXPECT_EQ(Kop(9, pr::Partner)[2], "A. de Vries" + R("Burgerservicenummer: .... .. 333", 66));
    EXPECT_EQ(Kop(9, pr::Partner)[3], BladRegel("Utrecht"));
}

TEST_F(PaginaKopTest, VerzendverslagMetAdresInDeKop)
{
    ZetPersoonVeld(pr::Aangever, pveld::P_StraatPostbus, QStringLiteral("Dorpsstraat"));
    ZetPersoonVeld(pr::Aangever, pveld::p_Huisnr, QStringLiteral("12"));
    EXPECT_EQ(Kop(7), QStringList({NaamNummer(), BladRegel("")}));
    EXPECT_FALSE(AfdrukStaat().KopOpEerstePagina);

    // With j the address gets a line of its own, the place joins the page label, and
    // KopOpEerstePagina turns true. Before this the street was filled too, but stayed out of the
    // header.
    ZetPersoonAntwoord(pr::Aangever, pantw::JN_AdresInHeader, QStringLiteral("j"));
    EXPECT_EQ(Kop(7), QStringList({NaamNummer(), "Dorpsstraat 12", BladRegel(kPlaats)}));
    EXPECT_TRUE(AfdrukStaat().KopOpEerstePagina);

    AfdrukInstellingen().KantNaamErboven = 1;
    ZetAlgemeenAntwoord(aantw::antw_BiljetPrint, QStringLiteral("e"));
    // The office names take the right side, so the number moves to the second line: 14 + 63 and 30
    // + 47 both make 77. The answer e brings the English labels.
    EXPECT_EQ(Kop(7), QStringList({L(kNaam, 14) + R("Kantoor Noord", 63),
                                   L("Fiscal number: 1234 56 782", 30) + R("Belastingadvies", 47), "Dorpsstraat 12",
                                   L(kPlaats, 68) + "Page: ###"}));
}

TEST_F(PaginaKopTest, BladLabelInRtfBuitenHetVeld)
{
    ZetNederlandseKoplabels();
    // The literal is split after \x0E because a hex escape takes every hex digit that follows it,
    // and the B of Blad is one.
    EXPECT_EQ(Koplabels().BladLabel, QByteArray("\x04\x0E" "Blad: ###\x0F"));
    EXPECT_EQ(Koplabels().BladLabelLengte, 9);
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    // The label is built for the output kind set at this moment, so it has to be made again after
    // the kind changes. Its length of 9 counts the visible characters only.
    ZetNederlandseKoplabels();
    EXPECT_EQ(Koplabels().BladLabel, QByteArray("\x04\x0E" "Blad: \x0F###"));
    EXPECT_EQ(Koplabels().BladLabelLengte, 9);
    // The line keeps its width: the marker stands outside the label's field.
    EXPECT_EQ(Kop(4)[1], BladRegel(""));
    EXPECT_TRUE(AfdrukStaat().PaginaKop[1].endsWith("\x0F\x02\x0E###\x0F"));
}

TEST_F(PaginaKopTest, LangeNaamWordtIngekort)
{
    const QString lang(60, u'x');
    ZetPersoonVeld(pr::Aangever, pveld::P_Achternaam, lang);  // cut to 40 by the record
    ZetPersoonVeld(pr::Aangever, pveld::p_voorvoegsels, QStringLiteral("ABCDEFGHIJ"));
    const QStringList kop = Kop(14);
    // The name gives way, not the number: 77 - 32 = 45 characters remain, which hold the prefix
    // with its blank (11) and 34 of the 40 letters.
    const QString naam = ("ABCDEFGHIJ " + lang.left(40)).left(77 - kGemaskeerd.size());
    EXPECT_EQ(kop[2], naam + kGemaskeerd);
    // Without a number: all dots when masked, eleven blanks in full; without
    // a place the page label stands alone.
    ZetPersoonVeld(pr::Aangever, pveld::P_Sofi, QString());
    ZetPersoonVeld(pr::Aangever, pveld::P_Plaats, QString());
    ZetPersoonVeld(pr::Aangever, pveld::P_Land, QString());
    const QString volleNaam = "ABCDEFGHIJ " + lang.left(40);
    // Parts 15 and 4 keep the whole name of 51 characters, so with the 37 of the number the line
    // runs to 88.
    EXPECT_EQ(Kop(15)[2], volleNaam + R("Burgerservicenummer: .... .. ...", 37));
    EXPECT_EQ(Kop(4)[0], volleNaam + R("Burgerservicenummer: " + QString(11, u' '), 37));
    EXPECT_EQ(Kop(16)[3], BladRegel(""));
}

TEST_F(PaginaKopTest, DataTekstenVerliezenStuurtekens)
{
    ZetPersoonVeld(pr::Aangever, pveld::P_Achternaam, QStringLiteral("Jan\x0Esen\x1F"));
    // The raw line is needed besides the visible one, because a control byte would not show in the
    // visible text.
    const QByteArray regel = [&] {
        ZetAfdrukOnderdeel(4, pr::Aangever);
        return AfdrukStaat().PaginaKop[0];
    }();
    EXPECT_EQ(Zichtbaar(regel), NaamNummer());
    EXPECT_FALSE(regel.contains('\x1F'));
}

TEST_F(PaginaKopTest, RapportTitelEnWoonplaats)
{
    EXPECT_EQ(RapportTitel(), "Rapport jaarrekening 2021");
    // A title of the user's own is trimmed and gets the year after it; without one the standard
    // title above applies.
    AfdrukInstellingen().RKopVB = QStringLiteral("  Jaarrapport ");
    EXPECT_EQ(RapportTitel(), "Jaarrapport 2021");

    EXPECT_EQ(WoonplaatsEnLand(pr::Aangever), kPlaats);
    EXPECT_EQ(WoonplaatsEnLand(pr::Partner), "Utrecht");
    // The partner at the declarant's address has the declarant's place.
    ZetAlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk, QStringLiteral("j"));
    EXPECT_EQ(WoonplaatsEnLand(pr::Partner), kPlaats);
}

TEST_F(PaginaKopTest, AlleenPersoonNulOfEen)
{
    // The values just outside both ends of the range are tried; both must raise ERangeError.
    EXPECT_THROW(ZetAfdrukOnderdeel(4, 2), ERangeError);
    EXPECT_THROW(ZetAfdrukOnderdeel(4, -1), ERangeError);
}

}  // namespace
