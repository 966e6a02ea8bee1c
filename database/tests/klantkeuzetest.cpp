// The client chooser's list: which person clients its filters find, and its
// status text and calculated columns.
#include "database/klanten.h"
#include "database/klantkeuze.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"

namespace {

// Tests the chooser on two levels. The plain test feeds a TKiesPersoonRec straight to the text and
// filter functions, without a database. The fixture test stores clients, lets MaakKiesPersoonSQL
// turn such a record into a query, and flattens each row found to "surname|street", so one case
// compares as one list of strings.
TEST(KlantKeuze, StatusTekstEnBerekendeKolommen)
{
    TKiesPersoonRec rec;
    // "j" alone neither counts as a filter nor gives status text: it widens the list with former
    // clients instead of narrowing it.
    rec.VoormaligeKlanten = QStringLiteral("j");
    EXPECT_EQ(KiesPersoonStatusTekst(rec), QString());
    EXPECT_FALSE(KiesPersoonHeeftFilter(rec));
    rec.SofiNummer = QStringLiteral("x");  // no digits: no filter
    EXPECT_FALSE(KiesPersoonHeeftFilter(rec));
    rec.Klantnummer = QStringLiteral("K1");
    // Separators drop out, so "12.3" shows as 123. The parts of the text keep a fixed order,
    // whatever order the fields were filled in.
    rec.SofiNummer = QStringLiteral("12.3");
    rec.Achternaam = QStringLiteral("Jan");
    EXPECT_EQ(KiesPersoonStatusTekst(rec),
              QStringLiteral("Geselecteerd op:  achternaam=Jan  sofinummer=123  klantnummer=K1"));
    // Wiping clears the search fields but keeps the "j" set at the start.
    WisKiesPersoonFilter(rec);
    EXPECT_FALSE(KiesPersoonHeeftFilter(rec));
    EXPECT_EQ(rec.VoormaligeKlanten, QStringLiteral("j"));

    // An empty infix must not leave a double space between the other parts.
    EXPECT_EQ(KiesPersoonNaam(QStringLiteral("J."), QString(), QStringLiteral("Vries")), QStringLiteral("J. Vries"));
    EXPECT_EQ(KiesPersoonNaam(QStringLiteral("J."), QStringLiteral("de"), QStringLiteral("Vries")),
              QStringLiteral("J. de Vries"));
    EXPECT_EQ(KiesPersoonAdres(QStringLiteral("Dorpsstraat"), QStringLiteral("3"), QStringLiteral("a")),
              QStringLiteral("Dorpsstraat 3 a"));
    EXPECT_EQ(KiesPersoonAdres(QString(), QString(), QString()), QString());
}

class KlantKeuzeTest : public ibtest::VolledigeDbTest {
protected:
    // Stores a client and its person row and returns the client's ID. The flag is written after
    // BergKlant, directly in the table, and the person starts without an address. The texts go
    // into the SQL between quotes, so they must not hold an apostrophe.
    qint32 Persoon(const QString& bsn, const QString& achternaam, const QString& klantnummer, int flag = 1,
                   const QString& tot = QString())
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.Klantnummer = klantnummer;
        BergKlant(Dm(), k);
        VoerUit(QStringLiteral("UPDATE TavKlanten SET Flag = %1 WHERE ID = %2").arg(flag).arg(k.ID));
        if (!tot.isEmpty())
            VoerUit(QStringLiteral("UPDATE TavKlanten SET DatumKlantTot = '%1' WHERE ID = %2").arg(tot).arg(k.ID));
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '%2', '%3')")
                    .arg(k.ID)
                    .arg(bsn, achternaam));
        return k.ID;
    }
    // Runs the chooser's query and appends the sort order, which makes the result comparable as a
    // list. A person without an address yields an empty street, as in "Vries|".
    QStringList Namen(const TKiesPersoonRec& rec)
    {
        TTavDataSet d(cursorsoort::Statisch,
                      MaakKiesPersoonSQL(rec, false, 0) + QStringLiteral(" ORDER BY TavPersonen.Achternaam"));
        QStringList namen;
        for (; !d.Eof(); d.Next())
            namen << d.Waarde(QStringLiteral("Achternaam")).toString() + QLatin1Char('|') +
                         d.Waarde(QStringLiteral("StraatPostbus")).toString();
        return namen;
    }
};

TEST_P(KlantKeuzeTest, FiltersKiezenDePersonen)
{
    // The rows differ just where a filter must tell them apart: K_1 and KX1 would both match "K_"
    // if "_" were a wildcard, and 012345672 holds 12 but does not begin with it.
    const qint32 jansen = Persoon(QStringLiteral("123456782"), QStringLiteral("Jansen"), QStringLiteral("K_1"));
    Persoon(QStringLiteral("012345672"), QStringLiteral("Vries"), QStringLiteral("KX1"));
    Persoon(QStringLiteral("111222333"), QStringLiteral("Oud"), QStringLiteral("O1"), 1, QStringLiteral("2020-12-31"));
    Persoon(QStringLiteral("444555666"), QStringLiteral("Weg"), QStringLiteral("W1"), 0);
    VoerUit(QStringLiteral("INSERT INTO TavAdressen (StraatPostbus, Huisnr) VALUES ('Dorpsstraat', '3')"));
    // MAX(ID) is the address inserted just above, so nothing may be added to TavAdressen in
    // between.
    VoerUit(QStringLiteral("UPDATE TavPersonen SET AdresID = (SELECT MAX(ID) FROM TavAdressen) WHERE KlantID = %1")
                .arg(jansen));

    // An empty string means that the filter is not used; verwacht is in surname order.
    struct Geval {
        const char* achternaam;
        const char* sofi;
        const char* klantnummer;
        const char* voormalig;
        QStringList verwacht;
    };
    const Geval gevallen[] = {
        {"", "", "", "", {"Jansen|Dorpsstraat", "Vries|"}},  // a person without address is listed
        {"", "12", "", "", {"Jansen|Dorpsstraat"}},           // two digits: a prefix
        {"", "4-56", "", "", {"Jansen|Dorpsstraat", "Vries|"}},  // three or more: anywhere
        {"", "", "K_", "", {"Jansen|Dorpsstraat"}},           // "_" matches only itself
        {"%", "", "", "", {}},
        {"ans", "", "", "", {"Jansen|Dorpsstraat"}},
        {"", "", "", "j", {"Jansen|Dorpsstraat", "Oud|", "Vries|"}},  // deleted clients never
    };
    for (const Geval& g : gevallen) {
        TKiesPersoonRec rec;
        rec.Achternaam = QString::fromUtf8(g.achternaam);
        rec.SofiNummer = QString::fromUtf8(g.sofi);
        rec.Klantnummer = QString::fromUtf8(g.klantnummer);
        rec.VoormaligeKlanten = QString::fromUtf8(g.voormalig);
        EXPECT_EQ(Namen(rec), g.verwacht) << g.achternaam << '/' << g.sofi << '/' << g.klantnummer << '/' << g.voormalig;
    }
}

}  // namespace

IB_DB_TESTS(KlantKeuzeTest);
