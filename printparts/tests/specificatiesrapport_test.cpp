#include "kaarttestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "print/afdrukregels.h"
#include "printparts/invoerroutines.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "printparts/specificatiesrapport.h"
#include "printparts/winstspecificaties.h"
#include "returndoc/ondernemingen.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

class SpecificatiesRapportTest : public RubriekTestBasis {
protected:
    void SetUp() override
    {
        RubriekTestBasis::SetUp();
        HerstelSpecificatieSecties();
        OnderdeelDiensten().inhoud[onderdeel::Specificaties] = &SchrijfSpecificaties;
        OnderdeelDiensten().inhoud[onderdeel::Rapport] = &SchrijfRapport;
    }
    void TearDown() override
    {
        HerstelSpecificatieSecties();
        RubriekTestBasis::TearDown();
    }
    static int32_t& I(int item) { return Item(0, pr::Aangever, item); }
    static int32_t& In(int n) { return Invoervariabelen()(pr::Aangever, n); }
    static QStringList Druk(int soort, const std::function<void()>& inhoud, bool leeg = false)
    {
        return Afdruk(
            [&] {
                AfdrukSoort() = soort;
                inhoud();
            },
            leeg);
    }
};

// A label with an amount field at the column.
QString Lbl(const char* label, int kolom, const char* bedrag)
{
    return QString::fromUtf8(label).leftJustified(kolom - 1) + QString::fromLatin1(bedrag).rightJustified(11);
}

// Some line starts with the text (centred headings included).
bool Bevat(const QStringList& regels, const char* begin)
{
    const QString b = QString::fromUtf8(begin);
    return std::any_of(regels.begin(), regels.end(), [&b](const QString& r) { return r.trimmed().startsWith(b); });
}

// In the input print a section heading is one bold line with the box code,
// the title and the person of the pass (not the part's person); elsewhere a
// plain heading.
TEST_F(SpecificatiesRapportTest, SectieKopInInvoerprint)
{
    HuidigeCode().Code = QStringLiteral("0105.00");
    OnderdeelStaat().AfdrukPersoon = pr::Aangever;
    HuidigPersoonKenmerk() = "PART";
    const QStringList r = Druk(4, [] { SchrijfSectieKop("Overzicht"); });
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], QStringLiteral("0105.00 ") + QStringLiteral("Overzicht").leftJustified(65) + QStringLiteral("PART"));
    const QByteArray ruw = AfdrukStaat().VoorbeeldRegels.join();
    EXPECT_TRUE(ruw.contains(ac::VetAan) && ruw.contains(ac::VetUit));
    EXPECT_EQ(Druk(1, [] { SchrijfSectieKop("Overzicht"); }), QStringList{QStringLiteral("Overzicht")});
    HuidigPersoonKenmerk() = "AANG";
}

// The profit line of the work-and-home overview shows 0 for a person with
// business data and is left out for one without.
TEST_F(SpecificatiesRapportTest, WinstUitOndernemingOokNul)
{
    I(421) = 1000;
    I(430) = 1000;
    const auto druk = [this] { return Druk(2, [] { SchrijfInkomenWerkEnWoning(0, pr::Aangever); }); };
    EXPECT_FALSE(Bevat(druk(), "Winst uit onderneming"));
    In(6266) = 250;
    const QStringList r = druk();
    EXPECT_TRUE(r.contains(Lbl("Winst uit onderneming", 67, "0")));
    EXPECT_TRUE(r.contains(Lbl("Belastbaar inkomen uit werk en woning", 67, "1.000")));
}

// The walker prints a row only in the print kinds it lists.
TEST_F(SpecificatiesRapportTest, RijenNaarAfdruksoort)
{
    I(421) = 1000;
    I(430) = 1000;
    Kaart({"4020.00", "A", "Vrijstelling premies", "", "", {{3, 100}}});
    Kaart({"0110.00", "A", "Bakkerij", "", "", {{3, 30000}}});
    const auto reeks = [this](int soort, const char* van, const char* tot) {
        return Druk(soort, [&] { SchrijfRubriekenReeks(soort, pr::Aangever, QString::fromLatin1(van), QString::fromLatin1(tot)); });
    };
    EXPECT_TRUE(reeks(1, "0105.00", "0105.00").isEmpty());
    EXPECT_TRUE(Bevat(reeks(2, "0105.00", "0105.00"), "Inkomen uit werk en woning"));
    EXPECT_TRUE(Bevat(reeks(1, "4020.00", "4020.00"), "Vrijstelling premies"));
    EXPECT_TRUE(reeks(2, "4020.00", "4020.00").isEmpty());
    // A code from itself to itself is the one row; a code that is not in the
    // table or a range running backwards prints nothing.
    EXPECT_TRUE(Bevat(reeks(1, "0110.00", "0110.00"), "Bakkerij"));
    EXPECT_TRUE(reeks(1, "9999.00", "0110.00").isEmpty());
    EXPECT_TRUE(reeks(1, "0110.10", "0110.00").isEmpty());
}

// A C-form filer's report has no group of deductions for income taxed abroad.
TEST_F(SpecificatiesRapportTest, AftrekEldersBelastNietVoorCBiljet)
{
    Kaart({"4110.00", "A", "Woning Spanje", "", "", {{1, 5000}, {2, 5000}, {3, 5000}}});
    RubriekVlag(0, pr::Aangever, 56) = 1;
    for (const bool c : {false, true}) {
        SCOPED_TRACE(c);
        RekenToestand().IsCBiljet[pr::Aangever] = c;
        const QStringList r = Druk(2, [] { SchrijfRapportRubrieken(pr::Aangever, 2); });
        EXPECT_EQ(Bevat(r, "Aftrek elders belast"), !c);
        EXPECT_EQ(Bevat(r, "Woning Spanje"), !c);
    }
}

// Print part 8 prints through the print dialog's part dispatch and leaves no print
// kind behind for the next part.
TEST_F(SpecificatiesRapportTest, RapportAlsOnderdeel)
{
    I(421) = 1000;
    I(430) = 1000;
    ZetVoorbeeldJob();
    DrukRapport(pr::Aangever);
    QStringList r;
    for (const QByteArray& regel : AfdrukStaat().VoorbeeldRegels) r << Zichtbaar(regel).trimmed();
    EXPECT_TRUE(r.contains(QStringLiteral("Inkomen uit werk en woning")));
    EXPECT_EQ(AfdrukSoort(), 0);
}

TEST_F(SpecificatiesRapportTest, NietAftrekbareKosten)
{
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, int32_t>> codes;
        int32_t beloning;
        QStringList wel;
        bool subtotaal;
    };
    const std::vector<Geval> gevallen = {
        {"een post in de totaalkolom", {{1421, 300}}, 0, {Lbl("Niet-aftrekbare kosten van de onderneming", 67, "300")},
         false},
        {"twee posten met subtotaal", {{1421, 300}, {1056, 50}}, 0,
         {Lbl("Niet-aftrekbare kosten van de onderneming", 55, "300"), Lbl("Van aftrek uitgesloten boeten", 55, "50")},
         true},
        {"drie posten met subtotaal", {{1421, 300}, {1056, 50}}, 20,
         {Lbl("Niet-aftrekbare arbeidsbeloning fiscale partner", 55, "20")}, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TearDown();
        SetUp();
        In(6266) = 1000;
        In(6256) = 370;
        In(6117) = g.beloning;
        for (const auto& [code, bedrag] : g.codes) Codetotaal(0, code) = bedrag;
        const QStringList r = Druk(1, [] { SchrijfWinstUitOnderneming(pr::Aangever); });
        for (const QString& w : g.wel) EXPECT_TRUE(r.contains(w)) << w.toStdString();
        EXPECT_EQ(r.contains(Lbl("Niet-aftrekbare kosten", 67, "370")), g.subtotaal);
        EXPECT_TRUE(r.contains(QStringLiteral("Fiscale correcties")));
    }
}

// A fiscal-corrections block that does not fit the page opens on the next
// page with the carried balance; one that fits gets no such line.
TEST_F(SpecificatiesRapportTest, FiscaleCorrectiesOverPagina)
{
    In(6266) = 1000;
    In(6244) = 800;
    In(6259) = 200;
    In(6253) = -100;
    const QString saldo = Lbl("Saldo fiscale winstberekening", 67, "800");
    const auto druk = [this](int vooraf) {
        return Druk(1,
                    [vooraf] {
                        for (int i = 0; i < vooraf; ++i) VoegRegelToe("vulregel");
                        LeegRegelBuffer();
                        SchrijfWinstUitOnderneming(pr::Aangever);
                    },
                    true);
    };
    EXPECT_FALSE(druk(0).contains(saldo));
    const QStringList r = druk(AfdrukStaat().Paginalengte - 12);
    const qsizetype kop = r.indexOf(QStringLiteral("Fiscale correcties"));
    const qsizetype overgedragen = r.indexOf(saldo);
    ASSERT_GE(overgedragen, 1);
    EXPECT_LT(overgedragen, kop);
    EXPECT_TRUE(r[overgedragen - 1].isEmpty());
    EXPECT_GT(overgedragen, r.lastIndexOf(QStringLiteral("vulregel")));
}

TEST_F(SpecificatiesRapportTest, PriveOnttrekkingenVanafTweeOnderdelen)
{
    Codetotaal(0, 1236) = 400;
    In(6370) = 500;
    EXPECT_TRUE(Druk(1, [] { SchrijfPriveOnttrekkingen(1, pr::Aangever); }).isEmpty());
    Codetotaal(0, 1242) = 100;
    const QStringList r = Druk(1, [] { SchrijfPriveOnttrekkingen(1, pr::Aangever); });
    EXPECT_TRUE(r.contains(QString::fromUtf8("Privé-onttrekkingen")));
    EXPECT_TRUE(r.contains(Lbl("Privé-onttrekkingen in contanten", 55, "400")));
    EXPECT_TRUE(r.contains(QString(66, u' ') + QStringLiteral("500").rightJustified(11)));
}

// The SME exemption line, and the share table only with two or more
// enterprises, listing the person's own with annual accounts.
TEST_F(SpecificatiesRapportTest, MKBEnAandeelOndernemingen)
{
    In(6266) = 1000;
    In(6608) = 140;
    In(6607) = 860;
    const auto voegToe = [](int eigenaar, const char* naam, int32_t winst) {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetInt32(ond::OffEigenaar, eigenaar);
        link.ZetInt32(ond::OffOndernemingSoort, 1);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QString::fromLatin1(naam));
        TOnderneming& o = Ondernemingen().Onderneming(Ondernemingen().VoegToe(link));
        o.KoppelStatus = ond::KoppelingGekoppeld;
        // This year's profit share of each person (value 25 of the share record).
        for (int p = 0; p < 2; ++p) o.Jaarcijfers.ZetInt32(ond::Aandeelwaarde(p, 25), winst);
    };
    voegToe(0, "Bakkerij", 600);
    voegToe(1, "Kapsalon", 900);
    voegToe(0, "Webwinkel", 400);
    Ondernemingen().Onderneming(2).KoppelStatus = ond::KoppelingNietGevonden;

    In(6708) = 1;
    QStringList r = Druk(1, [] { SchrijfWinstUitOnderneming(pr::Aangever); });
    EXPECT_TRUE(r.contains(Lbl("MKB-winstvrijstelling (14%)", 67, "140")));
    EXPECT_FALSE(Bevat(r, "Aandeel in vermogen"));

    In(6708) = 2;
    r = Druk(1, [] { SchrijfWinstUitOnderneming(pr::Aangever); });
    EXPECT_TRUE(r.contains(QStringLiteral("Aandeel in vermogen en resultaat van onderneming(en)")));
    EXPECT_TRUE(Bevat(r, "Bakkerij"));
    EXPECT_FALSE(Bevat(r, "Kapsalon"));
    EXPECT_FALSE(Bevat(r, "Webwinkel"));
}

// Received alimony sums only two or more kinds; the periodic-benefit flag
// without amounts gives the sub-heading alone; tonnage rows only with ships.
TEST_F(SpecificatiesRapportTest, AlimentatieUitkeringenEnTonnage)
{
    const QString som = QString(66, u' ') + QStringLiteral("700").rightJustified(11);
    RubriekVlag(0, pr::Aangever, 25) = 1;
    I(88) = 500;
    I(111) = 700;
    QStringList r = Druk(2, [] { SchrijfOntvangenAlimentatie(pr::Aangever); });
    EXPECT_TRUE(r.contains(Lbl("Ontvangen alimentatie of afkoopsommen daarvan", 67, "500")));
    EXPECT_FALSE(r.contains(som));
    I(209) = 200;
    r = Druk(2, [] { SchrijfOntvangenAlimentatie(pr::Aangever); });
    EXPECT_TRUE(r.contains(som));

    RubriekVlag(0, pr::Aangever, 26) = 1;
    r = Druk(2, [] { SchrijfPeriodiekeUitkeringen(pr::Aangever); });
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].trimmed(), QStringLiteral("Periodieke uitkeringen"));

    EXPECT_TRUE(Druk(2, [] { SchrijfTonnageregeling(pr::Aangever); }).isEmpty());
    Kaart({"0941.00", "A", "Zeemeeuw", "NL", "", {{1, 500}, {2, 1000}, {3, 5000}, {4, 300}}});
    r = Druk(2, [] { SchrijfTonnageregeling(pr::Aangever); });
    EXPECT_TRUE(Bevat(r, "Forfaitaire winstbepaling zeescheepvaart volgens tonnageregeling"));
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& x) {
        return x.startsWith(QStringLiteral("Zeemeeuw")) && x.endsWith(QStringLiteral("5.000"));
    })) << r.join(u'\n').toStdString();
}

}  // namespace
