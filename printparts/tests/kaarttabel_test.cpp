#include "kaarttestbasis.h"

#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"
#include "printparts/kaarttabel.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class KaartTabelTest : public KaartTestBasis {
protected:
    void TearDown() override
    {
        AfdrukSoort() = 0;
        KaartTestBasis::TearDown();
    }
    static const TCode& Rij(const char* code) { return Doostabel().Regel(ZoekCodeIndex(QString::fromLatin1(code))); }

    // Two wage cards of the declarant whose tax credit column (1) is empty.
    static void TweeLoonkaarten()
    {
        Kaart({"0110.00", "A", "Bakkerij", "", "", {{2, 9000}, {3, 30000}}});
        Kaart({"0110.00", "A", "Garage", "", "", {{2, 100}, {3, 1500}}});
        Codetotaal(0, 1002) = 9100;
        Codetotaal(0, 1001) = 31500;
    }
};

QString Kop(int kolom, const QStringList& koppen)
{
    QString regel(kolom - 1, u' ');
    for (const QString& k : koppen) regel += k.rightJustified(11) + u' ';
    return regel.trimmed().isEmpty() ? QString() : regel.left(regel.size() - 1);
}

QString Regel(const char* tekst, int kolom, const QStringList& bedragen)
{
    QString regel = QString::fromLatin1(tekst).leftJustified(kolom - 1);
    for (const QString& b : bedragen) regel += b.rightJustified(11) + u' ';
    while (regel.endsWith(u' ')) regel.chop(1);
    return regel;
}

TEST_F(KaartTabelTest, StandaardKolomNaarAantalKolommen)
{
    const struct {
        int kolommen;
        int kolom;
    } gevallen[] = {{0, 40}, {1, 67}, {2, 55}, {3, 43}, {4, 31}, {5, 19}, {6, 7}, {7, 0}, {8, 0}};
    for (const auto& g : gevallen) {
        TCode rij;
        InitCode(rij);
        rij.OmschrijvingLengte = 39;
        for (int k = 1; k <= g.kolommen; ++k) rij.KolomLengte[k] = 9;
        EXPECT_EQ(KaartTabelKolom(QStringLiteral("A"), rij), g.kolom) << g.kolommen;
    }
    // Only the selected columns count.
    EXPECT_EQ(KaartTabelKolomSelectie(QStringLiteral("A"), Rij("0110.00"), QStringLiteral("23")), 55);
}

TEST_F(KaartTabelTest, FouteVeldSoortEnSplitsen)
{
    EXPECT_EQ(DatumVeldLengte(3), 5);
    try {
        DatumVeldLengte(5);
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "Foutieve Code^.Datumveld in functie DatumVeldLengte");
    }
    const struct {
        const char* tekst;
        int breedte;
        bool gesplitst;
        const char* eerste;
        const char* rest;
    } gevallen[] = {
        {"kort", 10, false, "", "kort"},
        {"abc defghij", 10, true, "abc ", "defghij"},
        {"abcdefghijk", 10, true, "", "abcdefghijk"},
        {" abcdefghij", 10, true, "", " abcdefghij"},
    };
    for (const auto& g : gevallen) {
        const TTekstSplitsing s = SplitsTekstOpSpatie(QString::fromLatin1(g.tekst), g.breedte);
        EXPECT_EQ(s.gesplitst, g.gesplitst) << g.tekst;
        EXPECT_EQ(s.eerste, QString::fromLatin1(g.eerste)) << g.tekst;
        EXPECT_EQ(s.rest, QString::fromLatin1(g.rest)) << g.tekst;
    }
}

// In the report an optional column whose code total is zero leaves the
// heading, the rows and the totals; in the "Specificaties" part it stays.
TEST_F(KaartTabelTest, LegeOptioneleKolomAlleenInRapportWeg)
{
    TweeLoonkaarten();
    AfdrukSoort() = 2;
    QStringList r = Afdruk([] { DrukKaartTabelStandaard(QStringLiteral("A"), Rij("0110.00")); });
    ASSERT_GE(r.size(), 6);
    EXPECT_EQ(r[0], QStringLiteral("Loon en ziektewetuitkeringen"));
    EXPECT_EQ(r[1], Kop(55, {QStringLiteral("Loonhef."), QStringLiteral("Loon")}));
    EXPECT_EQ(r[2], Regel("Bakkerij", 55, {QStringLiteral("9.000"), QStringLiteral("30.000")}));
    EXPECT_EQ(r[3], Regel("Garage", 55, {QStringLiteral("100"), QStringLiteral("1.500")}));
    EXPECT_EQ(r[5], Regel("", 55, {QStringLiteral("9.100"), QStringLiteral("31.500")}));
    // The closing rule stands under the wages only: column 2 is on the row's
    // list of columns without a closing rule.
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[6].indexOf(QRegularExpression(QStringLiteral("\\S"))), 66);

    AfdrukSoort() = 1;
    r = Afdruk([] { DrukKaartTabelStandaard(QStringLiteral("A"), Rij("0110.00")); });
    ASSERT_EQ(r.size(), 6);  // title, heading, two rows, rule and totals; no closing rule
    EXPECT_EQ(r[1], Kop(43, {QStringLiteral("Arbeidskrt."), QStringLiteral("Loonhef."), QStringLiteral("Loon")}));
    EXPECT_EQ(r[2], Regel("Bakkerij", 43, {QStringLiteral("0"), QStringLiteral("9.000"), QStringLiteral("30.000")}));
}

// The first date column shows the card's second period text, as on screen.
TEST_F(KaartTabelTest, DatumKolomToontWatHetSchermToont)
{
    Kaart({"1433.00", "A", "J.", "", "", {{1, 10}}});
    TKaart& k = Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1);
    k.ZetPeriode1(QStringLiteral("verborgen"));
    k.ZetPeriode2(QStringLiteral("14032005"));
    const QStringList r = Afdruk([] { DrukKaartTabelStandaard(QStringLiteral("A"), Rij("1433.00")); });
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const QString& l) { return l.startsWith(u"J.") && l.contains(u"2005"); }))
        << r.join(u'\n').toStdString();
    EXPECT_FALSE(r.join(u'\n').contains(u"verborgen"));
}

TEST_F(KaartTabelTest, WelkeKaartenEnRegels)
{
    const auto tabel = [](const char* code, const char* letters, int kolom, const char* selectie) {
        return Afdruk([&] {
            DrukKaartTabelOpKolom(Rij(code), QString::fromLatin1(letters), kolom, QString::fromLatin1(selectie));
        });
    };
    struct Geval {
        const char* naam;
        int soort;
        std::function<void()> kaarten;
        std::function<QStringList()> druk;
        QStringList regels;
    };
    const std::vector<Geval> gevallen = {
        {"kaarten zonder omschrijving drukken niets",
         1, [] { Kaart({"0110.00", "A", "", "", "", {{3, 500}}}); },
         [&] { return tabel("0110.00", "A", 43, ""); }, {}},
        // One card: no totals.
        {"een kaart",
         1, [] { Kaart({"0110.10", "A", "Fooien", "", "", {{3, 250}}}); },
         [&] { return tabel("0110.10", "A", 67, ""); },
         {QStringLiteral("Fooien, aandelenoptierechten e.d."), Regel("Fooien", 67, {QStringLiteral("250")})}},
        // In the "Specificaties" part a policy of box 0610.20 without premium
        // is left out; the long description is split at its last blank that
        // fits and the rest follows on the next line.
        {"polis zonder premie",
         1,
         [] {
             Kaart({"0610.20", "A", "Polis zonder premie", "P-1", "", {}});
             Kaart({"0610.20", "A", "Polis levensverzekering", "P-2", "", {{3, 700}}});
         },
         [&] { return tabel("0610.20", "A", 31, "3"); },
         {QString(), QStringLiteral("Polis   P-2") + QString(19, u' ') + QStringLiteral("700").rightJustified(11),
          QStringLiteral("levensverzekering")}},
        // With a selection a card whose amounts 1..4 are all zero is listed,
        // one with amounts only outside the selection is not.
        {"selectie",
         1,
         [] {
             Kaart({"0110.00", "A", "Leeg", "", "", {}});
             Kaart({"0110.00", "A", "Alleen heffing", "", "", {{2, 40}}});
         },
         [&] { return tabel("0110.00", "A", 67, "3"); },
         {QStringLiteral("Loon en ziektewetuitkeringen"), Regel("Leeg", 67, {QStringLiteral("0")})}},
        // The heading of a table without a printed card is dropped.
        {"kop zonder kaarten",
         1, [] { Kaart({"0110.00", "A", "Alleen heffing", "", "", {{2, 40}}}); },
         [] {
             return Afdruk([] {
                 DrukKaartTabelMetKop(1, 0, QStringLiteral("0110.00"), "Loon", 67, QStringLiteral("A"),
                                      QStringLiteral("3"));
             });
         },
         {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TearDown();
        SetUp();
        AfdrukSoort() = g.soort;
        g.kaarten();
        QStringList r = g.druk();
        // The title of the policy box is long; only the rows matter there.
        if (!g.regels.isEmpty() && g.regels[0].isEmpty()) r = r.mid(1);
        QStringList verwacht = g.regels;
        if (!verwacht.isEmpty() && verwacht[0].isEmpty()) verwacht = verwacht.mid(1);
        EXPECT_EQ(r, verwacht);
    }
    // Outside the "Specificaties" part the policy without premium is listed.
    TearDown();
    SetUp();
    AfdrukSoort() = 2;
    Kaart({"0610.20", "A", "Polis", "P-1", "", {}});
    const QStringList r = tabel("0610.20", "A", 31, "3");
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[1], QStringLiteral("Polis   P-1") + QString(19, u' ') + QStringLiteral("0").rightJustified(11));
}

}  // namespace
