// The annual-accounts print content of the current enterprise: the accounts
// as filed, the commercial report, the points of attention and the VAT
// calculation, checked on the lines they put into the preview.

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukstaat.h"
#include "annualaccounts/tests/voorbeeldregels.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "print/tests/afdruktestbasis.h"
#include "printparts/jaarrekening.h"
#include "printparts/jaarstukcontroles.h"
#include "printparts/jaarstukvolledig.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

namespace {

class JaarstukPrintTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        ResetJaarstukGegevens();
        ResetJaarstukdata();
        HerstelJaarstukStaatStaat();
        HerstelOnderdeelStaat();
        JaarstukDoostabel();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        ResetOndernemingen();
        Ondernemingen().VoegToe(ib::TRecordBytes(ond::LinkRecordGrootte));
        Ondernemingen().ZetHuidigeIndex(0);
        JaarrekeningOptiesBron() = [this] { return opties; };
        AfdrukStaat().Linkermarge.clear();
        ZetVoorbeeldJob();
        OpenOutput();
    }
    void TearDown() override
    {
        SluitOutput();
        JaarrekeningOptiesBron() = nullptr;
        ResetOndernemingen();
        ResetPersoonGegevens();
        HerstelOnderdeelStaat();
        HerstelJaarstukStaatStaat();
        VrijJaarstukDoostabel();
        ResetJaarstukdata();
        ResetJaarstukGegevens();
        AfdrukTestBasis::TearDown();
    }

    // The visible lines printed so far, the buffer flushed; the preview emptied.
    static QStringList Regels()
    {
        LeegRegelBuffer();
        const QStringList r = ZichtbareVoorbeeldRegels();
        AfdrukStaat().VoorbeeldRegels.clear();
        return r;
    }
    static QString Tekst() { return Regels().join(u'\n'); }
    static void Veld(int n, const char* tekst) { Jaarstukdata().ZetVeld(n, QString::fromLatin1(tekst)); }
    static void Figuur(int i, int32_t w) { Ondernemingen().HuidigeOnderneming().Link.ZetInt32(ond::Figuur(i), w); }
    static int32_t& Kolom(int rij, int kolom) { return Jaarstukdata().Post(rij, kolom); }
    static int Basis(const char* code)
    {
        EXPECT_TRUE(KiesJaarstukCode(QString::fromLatin1(code)));
        return JaarstukStaatStaat().BasisItem;
    }
    static QString Regel(const QStringList& regels, const QString& begin)
    {
        for (const QString& r : regels)
            if (r.startsWith(begin)) return r;
        return {};
    }

    TJaarrekeningOpties opties;
};

// --- The accounts as filed with the return ----------------------------------------------

TEST_F(JaarstukPrintTest, AardVanDeOndernemingEnDatums)
{
    Veld(1, "1");
    Veld(2, "01012021");
    Veld(3, "31122021");
    DrukJaarstukVolledig();
    QString t = Tekst();
    EXPECT_TRUE(t.contains("De onderneming wordt geheel gedreven voor eigen rekening en risico"));
    EXPECT_TRUE(t.contains("Einde boekjaar onderneming       31-12-2021")) << t.toStdString();
    EXPECT_FALSE(t.contains("Samenwerkingsverband"));
    EXPECT_FALSE(t.contains("Winst als medegerechtigde?"));
    EXPECT_FALSE(t.contains("Naam onderneming gewijzigd"));

    Veld(1, "3");
    Veld(14, "4");
    Veld(4, "Bakkerij Jansen");
    Veld(6, "Bakkerij Jansen");  // the same name: no change
    DrukJaarstukVolledig();
    EXPECT_FALSE(Tekst().contains("Naam onderneming gewijzigd"));
    Veld(6, "Broodhuis");
    DrukJaarstukVolledig();
    t = Tekst();
    EXPECT_TRUE(t.contains("Oude naam onderneming            Broodhuis")) << t.toStdString();
    EXPECT_TRUE(t.contains("Samenwerkingsverband met jaarstukken van het hele samenwerkingsverband\n"
                           "zonder herleiding van kapitaal en winstaandeel op persoonlijk niveau"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("eigen rekening en risico"));
}

// Only fiscal columns count: a group with commercial amounts alone is left out.
TEST_F(JaarstukPrintTest, BalansgroepOpFiscaleKolommen)
{
    Kolom(21020, 1) = 500;
    Kolom(21001, 1) = 500;
    Kolom(21001, 4) = 400;
    DrukJaarstukVolledig();
    EXPECT_FALSE(Tekst().contains("Totaal immateriële vaste activa"));

    Kolom(21020, 3) = 700;
    Kolom(21001, 3) = 700;
    JaarstukTotaal(17008) = 700;
    DrukJaarstukVolledig();
    const QStringList r = Regels();
    const QString goodwill = Regel(r, "Goodwill");
    EXPECT_TRUE(goodwill.endsWith("700")) << goodwill.toStdString();
    EXPECT_EQ(goodwill.size(), 54 + 11);  // the end-of-year amount ends at 65
    EXPECT_FALSE(Regel(r, "Totaal immateriële vaste activa").isEmpty());
}

// The buildings table prints nothing, not even its heading, without a line;
// the cessation block only with a cessation date.
TEST_F(JaarstukPrintTest, LegeBlokkenVallenWeg)
{
    Jaarstukdata().ZetNom(81, 900);
    DrukJaarstukVolledig();
    QString t = Tekst();
    EXPECT_FALSE(t.contains("Bedrijfsgebouwen inclusief ondergrond"));
    EXPECT_FALSE(t.contains("Specificatie van de stakingswinst"));
    EXPECT_FALSE(t.contains("Staken of doorschuiven"));

    JaarstukTotaal(17861) = 250;
    Veld(34, "30062021");
    DrukJaarstukVolledig();
    t = Tekst();
    EXPECT_TRUE(t.contains("Bedrijfsgebouwen inclusief ondergrond"));
    EXPECT_TRUE(t.contains("Specificatie van de stakingswinst"));
    EXPECT_TRUE(t.contains("30-06-2021"));
}

// --- The commercial report --------------------------------------------------------------

TEST_F(JaarstukPrintTest, MutatiePercentage)
{
    struct Geval {
        int64_t dit, vorig;
        bool optie;
        const char* tekst;
    };
    const Geval gevallen[] = {
        {1000, 800, true, "25,00%"}, {-100, 200, true, ""}, {100, 0, true, ""},
        {-100, -200, true, "-50,00%"}, {1000, 800, false, ""},
    };
    for (const Geval& g : gevallen) {
        opties.MetPercentage = g.optie;
        DrukJaarrekening();  // takes the options over
        EXPECT_EQ(MutatiePercentage(g.dit, g.vorig), QString::fromLatin1(g.tekst)) << g.dit << " " << g.vorig;
    }
}

TEST_F(JaarstukPrintTest, JaarrekeningKolommenEnOudedagsreserve)
{
    Veld(2, "01042021");
    Veld(3, "31032022");
    Kolom(21020, 1) = 1;
    Kolom(21035, 1) = 900;
    Kolom(21033, 1) = 900;
    Kolom(21052, 1) = 300;
    Kolom(21051, 1) = 600;
    DrukJaarrekening();
    QStringList r = Regels();
    const QString activa = Regel(r, "ACTIVA");
    EXPECT_TRUE(activa.contains("31-03-2022") && activa.endsWith("31-03-2021")) << activa.toStdString();
    QString t = r.join(u'\n');
    EXPECT_EQ(t.count("Ondernemingsvermogen"), 2);  // the heading and row 21033
    EXPECT_TRUE(Regel(r, "Ondernemingsvermogen  ").endsWith("900"));
    EXPECT_FALSE(t.contains("Oudedagsreserve"));

    opties.MetFor = true;
    DrukJaarrekening();
    r = Regels();
    EXPECT_TRUE(Regel(r, "Oudedagsreserve").endsWith("300"));
    EXPECT_TRUE(Regel(r, "Ondernemingsvermogen  ").endsWith("600"));
}

// The closing totals survive the page ends before the next statement.
TEST_F(JaarstukPrintTest, SlottotalenBlijvenBijPaginaEinde)
{
    Kolom(21020, 1) = 40;
    Kolom(21021, 1) = 40;
    Kolom(21022, 1) = 15;
    opties.MetBtw = true;
    Jaarstukdata().Btw.ZetInt32(312, 5);
    DrukJaarrekening();
    const QStringList r = Regels();
    EXPECT_TRUE(Regel(r, "Totaal activa").contains(" 40 ")) << r.join(u'\n').toStdString();
    EXPECT_TRUE(Regel(r, "Totaal passiva").contains(" 40 "));
    EXPECT_TRUE(Regel(r, "Saldo winstberekening").endsWith("15"));
    EXPECT_FALSE(Regel(r, "BTW-Berekening 2021").isEmpty());
}

// The standard profit and loss account ends with its result, also when no
// explanation or VAT page follows: a job ends without flushing the block
// buffer, so the result line must have reached the page by then.
// Revenue 250,000 less other costs 110,000 gives a result of 140,000.
TEST_F(JaarstukPrintTest, StandaardResultatenrekeningEindigtMetSaldo)
{
    Kolom(21012, 1) = 250000;
    Kolom(21017, 1) = 110000;
    Kolom(21022, 1) = 140000;
    JaarstukTotaal(Basis("1601.00")) = 250000;
    JaarstukTotaal(Basis("2001.00")) = 110000;
    DrukJaarrekening();
    WisRegelBuffer();  // as the end of the job leaves the buffer
    const QStringList r = Regels();
    EXPECT_TRUE(Regel(r, "Netto omzet").endsWith("250.000")) << r.join(u'\n').toStdString();
    EXPECT_TRUE(Regel(r, "Saldo winstberekening").endsWith("140.000")) << r.join(u'\n').toStdString();
}

// A section with one code line has no total; with two, rules and the total.
TEST_F(JaarstukPrintTest, SectieTotaalPasBijTweeRegels)
{
    Kolom(21020, 1) = 10;
    Kolom(21001, 1) = 10;
    JaarstukTotaal(Basis("301.00")) = 10;
    DrukJaarrekening();
    QStringList r = Regels();
    EXPECT_FALSE(r.join(u'\n').contains("+ -")) << r.join(u'\n').toStdString();

    Kolom(21001, 1) = 30;
    JaarstukTotaal(Basis("302.00")) = 20;
    DrukJaarrekening();
    r = Regels();
    EXPECT_TRUE(r.join(u'\n').contains("+ -"));
    EXPECT_TRUE(r.contains(QString(54, u' ') + QStringLiteral("         30")));
}

// Models E and F: the financial block under the result before it, F with
// the other operating income first; the closing lines always.
TEST_F(JaarstukPrintTest, ModellenEnF)
{
    for (int rij = 21060; rij <= 21088; ++rij) Kolom(rij, 1) = rij - 21000;
    Kolom(21022, 1) = 1;
    opties.WelkeVorm = 1;
    DrukJaarrekening();
    QStringList r = Regels();
    const auto na = [&r](const char* begin) { return r.indexOf(Regel(r, QString::fromUtf8(begin))); };
    EXPECT_TRUE(Regel(r, "Bedrijfsresultaat  ").endsWith("60")) << r.join(u'\n').toStdString();
    EXPECT_LT(na("Bedrijfsresultaat  "), na("Opbrengst van vorderingen"));
    EXPECT_TRUE(Regel(r, "Rentelasten en soortgelijke kosten").endsWith("64"));
    EXPECT_TRUE(Regel(r, "Saldo financiële baten en lasten").endsWith("65"));
    EXPECT_TRUE(Regel(r, "Bedrijfsresultaat uit gewone bedrijfsuitoefening").endsWith("67"));
    EXPECT_TRUE(Regel(r, "Netto resultaat").endsWith("71"));
    EXPECT_TRUE(Regel(r, "Overige bedrijfsopbrengsten").isEmpty());

    opties.WelkeVorm = 2;
    DrukJaarrekening();
    r = Regels();
    EXPECT_TRUE(Regel(r, "Netto-omzetresultaat").endsWith("80")) << r.join(u'\n').toStdString();
    EXPECT_LT(na("Netto-omzetresultaat"), na("Overige bedrijfsopbrengsten"));
    EXPECT_LT(na("Overige bedrijfsopbrengsten"), na("Opbrengst van vorderingen"));
    EXPECT_TRUE(Regel(r, "Overige bedrijfsopbrengsten").endsWith("81"));
    EXPECT_TRUE(Regel(r, "Rentelasten en soortgelijke kosten").endsWith("85"));
    EXPECT_TRUE(Regel(r, "Saldo financiële baten en lasten").endsWith("86"));
    EXPECT_TRUE(Regel(r, "Resultaat uit gewone bedrijfsuitoefening").endsWith("87"));
    EXPECT_TRUE(Regel(r, "Resultaat  ").endsWith("88"));
}

// The explanations list a box's described cards that pass the commercial
// filter, with the addition rules and the box total under two or more.
TEST_F(JaarstukPrintTest, ToelichtingMetKaartenEnTotaal)
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    bak.Maak();
    const auto kaart = [&bak](const char* omschrijving, std::initializer_list<int32_t> kolommen) {
        const int slot = bak.VolgendeVrij();
        bak.ZetVolgendeVrij(slot + 1);
        bak.ZetStatus(slot, 1);
        TKaart& k = bak.Kaart(slot);
        k.ZetCode(QStringLiteral("301.00"));
        k.ZetOmschrijving(QString::fromLatin1(omschrijving));
        int kolom = 0;
        for (int32_t b : kolommen) k.ZetBedrag(++kolom, b);
    };
    kaart("Klantenkring", {0, 100, 0, 40});
    kaart("Merknaam", {0, 200, 0, 60});
    kaart("Alleen fiscaal", {7, 0, 0});
    const int b = Basis("301.00");
    JaarstukTotaal(b) = 300;
    JaarstukTotaal(b + 2) = 100;
    Kolom(21020, 1) = 300;
    opties.MetSpecs = true;
    DrukJaarrekening();
    const QStringList r = Regels();
    const QString t = r.join(u'\n');
    const qsizetype toelichting = t.indexOf("Toelichting op de balans");
    ASSERT_GE(toelichting, 0) << t.toStdString();
    const QString deel = t.mid(toelichting);
    EXPECT_TRUE(deel.contains("Klantenkring")) << deel.toStdString();
    EXPECT_TRUE(deel.contains("Merknaam"));
    EXPECT_FALSE(deel.contains("Alleen fiscaal"));
    EXPECT_TRUE(deel.contains("+ --------- + ---------"));
}

// --- Points of attention, input listing and VAT ------------------------------------------

TEST_F(JaarstukPrintTest, Aandachtspunten)
{
    DrukJaarstukAandachtspunten();
    EXPECT_TRUE(Regels().isEmpty());

    Figuur(23, 2);  // only 1 reports
    DrukJaarstukAandachtspunten();
    EXPECT_TRUE(Regels().isEmpty());

    Figuur(14, 2);
    Figuur(22, 3);
    DrukJaarstukAandachtspunten();
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 3) << r.join(u'\n').toStdString();
    EXPECT_EQ(r[0].trimmed(), "Aandachtspunten jaarstukken");
    EXPECT_EQ(r[1], "Negatief totaal bij:   immateriele vaste activa");
    EXPECT_TRUE(r[2].startsWith("Bedrag ingevuld bij stakingsresultaat"));
}

TEST_F(JaarstukPrintTest, InvoerMetControles)
{
    Kolom(21029, 3) = 100;
    JaarstukTotaal(17697) = 100;
    Jaarstukdata().AgrarischZonderVraag = true;
    AgrarischeCodes().at(3).Gebruikt = true;
    DrukJaarstukInvoer();
    const QString t = Tekst();
    EXPECT_FALSE(t.contains("herinvesteringsreserve")) << t.toStdString();
    EXPECT_TRUE(t.contains("Ingevulde landbouwrubriek " + AgrarischeCodes().at(3).Code));
    // Zero amounts print as numbers in the input listing.
    EXPECT_FALSE(AfdrukStaat().NulBlanco);
}

TEST_F(JaarstukPrintTest, BtwBerekening)
{
    ib::TRecordBytes& btw = Jaarstukdata().Btw;
    DrukBTWBerekening();
    EXPECT_TRUE(Regels().isEmpty());

    Veld(13, "Hoog tarief");
    Veld(29, "Laag tarief");
    Veld(7, "k");
    Jaarstukdata().ZetTarief(0, 21);  // the rate of row 1
    btw.ZetInt32(180, 10000);  // row 1: turnover and VAT
    btw.ZetInt32(184, 2100);
    btw.ZetInt32(200, 50);     // row 2: VAT without turnover
    btw.ZetInt32(312, 2100);
    btw.ZetInt32(352, 777);    // a difference without small-business reduction
    btw.ZetInt32(416, 400);
    DrukBTWBerekening();
    QStringList r = Regels();
    QString t = r.join(u'\n');
    EXPECT_TRUE(t.contains("BTW-Berekening 2021"));
    const QString hoog = Regel(r, "Hoog tarief");
    EXPECT_EQ(hoog.mid(42, 11).trimmed(), "21,0%") << hoog.toStdString();
    EXPECT_FALSE(t.contains("Laag tarief"));
    EXPECT_FALSE(t.contains("Verschil"));
    EXPECT_TRUE(Regel(r, "Nog te betalen ").startsWith("Nog te betalen 4e kwartaal"));

    Veld(7, "j");
    DrukBTWBerekening();
    r = Regels();
    EXPECT_TRUE(Regel(r, "Nog te betalen ").startsWith(QString("Nog te betalen ") + QString(40, u' ')));
    EXPECT_FALSE(r.join(u'\n').contains("kwartaal"));
}

}  // namespace

// The input listing prints a card box of the annual accounts as a table whose
// headings stand whole over their columns: the description heading is not cut
// when the six amount columns narrow the text column, and the two computed
// columns without a heading of their own are headed "Bedrag".
TEST_F(JaarstukPrintTest, InvoerKaartTabelKoppenHeel)
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    bak.Maak();
    for (const char* omschrijving : {"Klantenkring", "Merknaam"}) {
        const int slot = bak.VolgendeVrij();
        bak.ZetVolgendeVrij(slot + 1);
        bak.ZetStatus(slot, 1);
        TKaart& k = bak.Kaart(slot);
        k.ZetCode(QStringLiteral("301.00"));
        k.ZetLetter(QStringLiteral("A"));
        k.ZetOmschrijving(QString::fromLatin1(omschrijving));
        for (int kolom = 1; kolom <= 6; ++kolom) k.ZetBedrag(kolom, 100 * kolom);
    }
    DrukJaarstukInvoer();
    const QStringList r = Regels();
    const QString t = r.join(u'\n');
    const QString kop = Regel(r, "Omschrijving ");
    ASSERT_FALSE(kop.isEmpty()) << t.toStdString();
    // Printed order 4, 5, 6, 1, 2, 3; every amount ends where its heading ends.
    const QString regel = Regel(r, "Merknaam");
    const struct {
        const char* kop;
        const char* bedrag;
    } kolommen[] = {{"Comm.eind", "400"}, {"Bedrag", "500"}, {"Bedrag", "600"},
                    {"+/- fisc.", "100"}, {"Comm.begin", "200"}, {"+/- fisc.", "300"}};
    qsizetype einde = kop.size() - 11 * 6;
    for (const auto& k : kolommen) {
        einde += 11;
        EXPECT_EQ(kop.mid(einde - 11, 11).trimmed(), QLatin1String(k.kop)) << t.toStdString();
        EXPECT_TRUE(regel.left(einde).endsWith(QLatin1String(k.bedrag))) << k.kop << '\n' << t.toStdString();
    }
}
