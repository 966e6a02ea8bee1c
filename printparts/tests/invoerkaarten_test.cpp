#include "kaarttestbasis.h"

#include "printparts/invoerkaarten.h"
#include "returndoc/doostabel.h"
#include "returndoc/tcode.h"

#include <algorithm>

namespace {

class InvoerKaartenTest : public KaartTestBasis {
protected:
    // A card box "0100.00" with a description of 20 and two amount columns;
    // column 1 feeds a code total, column 2 does not.
    static TCode Rij()
    {
        TCode rij;
        InitCode(rij);
        rij.Code = rij.KorteCode = QStringLiteral("0100.00");
        rij.Titel = QStringLiteral("Loon");
        rij.OmschrijvingKop = QStringLiteral("Werkgever");
        rij.OmschrijvingLengte = 20;
        for (int k : {1, 2}) {
            rij.KolomLengte[k] = 9;
            rij.KolomKop[k].vast = k == 1 ? QStringLiteral("Loon") : QStringLiteral("Ingehouden");
        }
        rij.ItemNummers[1] = 41;
        return rij;
    }
    static QStringList Druk(const TCode& rij, const char* letter, const TRubriekRoutine& routine = {})
    {
        return Afdruk([&] { DrukDoosKaarten(rij, Kaartenbak(), QString::fromLatin1(letter), routine, "AANG"); });
    }
};

bool Bevat(const QStringList& regels, const char* tekst)
{
    return std::any_of(regels.begin(), regels.end(), [tekst](const QString& r) { return r.contains(QString::fromUtf8(tekst)); });
}

// One card has no totals; two have, and only under the column that feeds a
// code total; a box showing another box's cards, or a letter without cards,
// prints nothing.
TEST_F(InvoerKaartenTest, TabelTotalenEnLegeDozen)
{
    Kaart({"0100.00", "A", "Bakkerij", "", "", {{1, 1000}, {2, 300}}});
    TCode rij = Rij();
    QStringList regels = Druk(rij, "A");
    ASSERT_TRUE(Bevat(regels, "0100.00")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Bakkerij"));
    EXPECT_FALSE(Bevat(regels, "---"));
    EXPECT_TRUE(Druk(rij, "E").isEmpty());

    Kaart({"0100.00", "A", "Slagerij", "", "", {{1, 2000}, {2, 400}}});
    regels = Druk(rij, "A");
    EXPECT_TRUE(Bevat(regels, "3.000")) << regels.join(u'\n').toStdString();
    EXPECT_FALSE(Bevat(regels, "700"));
    rij.Soort = 2;
    EXPECT_FALSE(Bevat(Druk(rij, "A"), "3.000"));

    rij = Rij();
    rij.KorteCode = QStringLiteral("0200.00");
    EXPECT_TRUE(Druk(rij, "A").isEmpty());
}

// Further letters get their explanation line; a card linked to the annual
// accounts ends its row with " c", its form's first text with " *c".
TEST_F(InvoerKaartenTest, LettersEnGekoppeldeKaarten)
{
    const struct {
        const char* letter;
        const char* regel;
    } gevallen[] = {{"B", "Telt mee indien kwalificerend"}, {"G", "Tijdens Nederlandse periode"}};
    for (const auto& g : gevallen) {
        Kaart({"0100.00", g.letter, "Bakkerij", "", "", {{1, 1000}}});
        EXPECT_TRUE(Bevat(Druk(Rij(), g.letter), g.regel)) << g.letter;
    }
    Kaart({"0100.00", "A", "Gekoppeld", "", "", {{1, 5}}});
    Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1).ZetMerk(QStringLiteral("*"));
    const QStringList tabel = Druk(Rij(), "A");
    EXPECT_TRUE(std::any_of(tabel.begin(), tabel.end(), [](const QString& r) { return r.startsWith(u"Gekoppeld") && r.endsWith(u" c"); }))
        << tabel.join(u'\n').toStdString();
    TCode vorm = Rij();
    vorm.Soort = 3;
    EXPECT_TRUE(Bevat(Druk(vorm, "A"), "Gekoppeld *c"));
}

// A line that holds both texts, in this order.
bool RegelMet(const QStringList& regels, const char* eerste, const char* tweede)
{
    const QString a = QString::fromUtf8(eerste), b = QString::fromUtf8(tweede);
    return std::any_of(regels.begin(), regels.end(), [&](const QString& r) {
        const qsizetype i = r.indexOf(a);
        return i >= 0 && r.indexOf(b, i + a.size()) > 0;
    });
}

// The date columns print what the box screen shows in them: the first the
// card's second period text, the second its first, in the table and on the
// form.
TEST_F(InvoerKaartenTest, DatumKolommenAlsOpHetScherm)
{
    BouwDoostabel();
    auto rij = [](const char* code) { return Doostabel().Regel(ZoekCodeIndex(QString::fromLatin1(code))); };
    auto kaart = [](const char* code, const char* tekst, const char* periode1, const char* periode2) {
        Kaart({code, "A", tekst, "", "", {}});
        TKaart& k = Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1);
        k.ZetPeriode1(QString::fromLatin1(periode1));
        k.ZetPeriode2(QString::fromLatin1(periode2));
    };
    kaart("1433.00", "J.", "", "14032005");
    kaart("0220.00", "Delft", "", "0101-3112");
    kaart("1110.00", "Dorpsstraat 1", "T", "0101-3112");

    TCode kind = rij("1433.00");
    QStringList regels = Druk(kind, "A");
    EXPECT_TRUE(RegelMet(regels, "J.", "14032005")) << regels.join(u'\n').toStdString();
    kind.Soort = 3;
    regels = Druk(kind, "A");
    EXPECT_TRUE(RegelMet(regels, "Geb.datum", "14-03-2005")) << regels.join(u'\n').toStdString();

    TCode reis = rij("0220.00");
    regels = Druk(reis, "A");
    EXPECT_TRUE(RegelMet(regels, "Delft", "0101-3112")) << regels.join(u'\n').toStdString();
    reis.Soort = 3;
    regels = Druk(reis, "A");
    EXPECT_TRUE(RegelMet(regels, "Periode", "0101-3112")) << regels.join(u'\n').toStdString();

    regels = Druk(rij("1110.00"), "A");
    EXPECT_TRUE(RegelMet(regels, "Periode", "0101-3112")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(RegelMet(regels, "Tijdelijk/Leeg", "T")) << regels.join(u'\n').toStdString();
}

// A title over 60 characters gives way to the short title only when there is one.
TEST_F(InvoerKaartenTest, LangeTitel)
{
    Kaart({"0100.00", "A", "Bakkerij", "", "", {{1, 1000}}});
    TCode rij = Rij();
    rij.Titel = QString(61, u'x');
    EXPECT_TRUE(Bevat(Druk(rij, "A"), "xxxxxxxxxx"));
    rij.KorteTitel = QStringLiteral("Kort");
    const QStringList regels = Druk(rij, "A");
    EXPECT_TRUE(Bevat(regels, "Kort"));
    EXPECT_FALSE(Bevat(regels, "xxxxxxxxxx"));
}

// A table too wide for the line narrows its first text column so that every
// line ends within the line width; the over-long description gets its own line.
TEST_F(InvoerKaartenTest, BredeTabelWordtSmaller)
{
    TCode rij = Rij();
    rij.OmschrijvingLengte = 40;
    for (int k = 3; k <= 5; ++k) rij.KolomLengte[k] = 9;
    Kaart({"0100.00", "A", QByteArray(39, 'a').constData(), "", "", {{1, 1000}}});
    const QStringList regels = Druk(rij, "A");
    const int breedte = AfdrukStaat().Regellengte;
    for (const QString& r : regels) EXPECT_LE(r.size(), breedte) << r.toStdString();
    EXPECT_TRUE(std::any_of(regels.begin(), regels.end(), [](const QString& r) { return r == QString(39, u'a'); }))
        << regels.join(u'\n').toStdString();
}

// A box that is not a card box hands its number to the routine.
TEST_F(InvoerKaartenTest, RubriekRoutine)
{
    TCode rij = Rij();
    rij.SchermNummer = 117;
    int gekregen = 0;
    Druk(rij, "A", [&gekregen](int n) { gekregen = n; });
    EXPECT_EQ(gekregen, 117);
}

}  // namespace
