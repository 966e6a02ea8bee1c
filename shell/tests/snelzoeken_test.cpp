// The quick search: the statements of its two passes, with every typed value
// a quoted literal (bound by the data module), a strict document id after
// "#" and LIKE patterns that take "%" and "_" literally; and the search on a
// real client database.

#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/sqlexecutors.h"
#include "database/sqlparameters.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/tavfout.h"
#include "shell/snelzoeken.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of the argument type. It therefore has to stand
// in Qt's own namespace, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The extension and document type are fixed here, and the expected texts below rely on them:
// "jansen" becomes 'jansen.A22a', and the statement must contain 'Bswkvk9661'.
TSnelZoekVraag Vraag(const QString& soort, const QString& tekst)
{
    TSnelZoekVraag v;
    v.soort = soort;
    v.tekst = tekst;
    v.extensie = QStringLiteral("A22a");
    v.soortDocument = QStringLiteral("Bswkvk9661");
    return v;
}

// The skip flag is dropped, so a skipped pass would show up here only as an empty condition. Tests
// that need the flag call SnelZoekConditie themselves.
QString Conditie(const QString& soort, const QString& tekst, TZoekPas pas = TZoekPas::Exact)
{
    bool overslaan = false;
    return SnelZoekConditie(Vraag(soort, tekst), pas, overslaan);
}

TEST(SnelZoeken, TekstBijSluiten)
{
    struct Geval {
        QString soort, tekst, verwacht;
        bool fout;
    };
    // Eight digits get a leading zero, and then the check digit counts. For 012345678 the weighted
    // sum of the BSN eleven test is 112 - 8 = 104, not a multiple of 11, so an error is expected.
    // For 012345672 it is 112 - 2 = 110, which passes. Four digits only lose their blank, without
    // padding or error, and a surname keeps even its outer blanks.
    const Geval gevallen[] = {
        {zoeksoort::Bsn, QStringLiteral("12345678"), QStringLiteral("012345678"), true},
        {zoeksoort::Bsn, QStringLiteral("1234.56.72"), QStringLiteral("012345672"), false},
        {zoeksoort::Bsn, QStringLiteral("123456782"), QStringLiteral("123456782"), false},
        {zoeksoort::Bsn, QStringLiteral("12 34"), QStringLiteral("1234"), false},
        {zoeksoort::Achternaam, QStringLiteral(" de Vries 12 "), QStringLiteral(" de Vries 12 "), false},
    };
    for (const Geval& g : gevallen) {
        // A fresh string for each case keeps the message of a failing case from counting for the
        // next one. The loop tests only whether there is a message; its wording is checked once,
        // after the loop.
        QString fout;
        EXPECT_EQ(SnelZoekTekstBijSluiten(g.soort, g.tekst, fout), g.verwacht) << g.tekst.toStdString();
        EXPECT_EQ(!fout.isEmpty(), g.fout) << g.tekst.toStdString();
    }
    QString fout;
    SnelZoekTekstBijSluiten(zoeksoort::Bsn, QStringLiteral("12345678"), fout);
    // The message quotes the number after padding, not as typed, and the two spaces after the
    // bracket belong to the expected text.
    EXPECT_EQ(fout, QStringLiteral("Het opgegeven BSN/Sofinr (012345678)  is niet correct."));
}

TEST(SnelZoeken, StatementEnExactePas)
{
    const QString sql = SnelZoekQuery(Vraag(zoeksoort::Achternaam, QStringLiteral("Jansen")), TZoekPas::Exact);
    EXPECT_TRUE(sql.startsWith(QStringLiteral(" SELECT  DISTINCT TavDocumenten.ID, TavDocumenten.Flag\r\n FROM "))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QLatin1String("(TavPersonen.Achternaam = 'Jansen')")));
    EXPECT_TRUE(sql.contains(QLatin1String("TavDocumenten.SoortDocument = 'Bswkvk9661'")));
    // "#" with a strict positive whole number is a document id; anything else
    // after "#" is a file name, which gets the extension.
    const struct {
        // The extension is added only when the name does not already end in it, compared without
        // case: "jansen.a22a" stays as it is although the query asks for "A22a". Blanks around
        // "#77" do not stop it from being an id, and a quote in a name is doubled inside the
        // literal.
        const char* tekst;
        const char* conditie;
    } namen[] = {
        {"#123", "(TavDocumenten.ID = 123)"},
        {" #77 ", "(TavDocumenten.ID = 77)"},
        {"#1--", "(TavDocumenten.Bestandsnaam = '#1--.A22a')"},
        {"#1-1", "(TavDocumenten.Bestandsnaam = '#1-1.A22a')"},
        {"#0", "(TavDocumenten.Bestandsnaam = '#0.A22a')"},
        {"#99999999999", "(TavDocumenten.Bestandsnaam = '#99999999999.A22a')"},
        {"#", "(TavDocumenten.Bestandsnaam = '#.A22a')"},
        {"jansen", "(TavDocumenten.Bestandsnaam = 'jansen.A22a')"},
        {"jansen.a22a", "(TavDocumenten.Bestandsnaam = 'jansen.a22a')"},
        {"o'brien", "(TavDocumenten.Bestandsnaam = 'o''brien.A22a')"},
    };
    for (const auto& n : namen)
        EXPECT_EQ(Conditie(zoeksoort::Bestandsnaam, QLatin1String(n.tekst)), QLatin1String(n.conditie)) << n.tekst;
    // The documents alone, without the client-list filter.
    const QString documenten = SnelZoekQuery(Vraag(zoeksoort::Bestandsnaam, QStringLiteral("#5")), TZoekPas::Exact);
    // The WHERE directly after the table name shows that no other table is joined in a search by
    // document.
    EXPECT_TRUE(documenten.contains(QLatin1String("FROM TavDocumenten\r\n WHERE"))) << documenten.toStdString();
    // An unknown kind of search raises an error instead of giving an empty condition, which would
    // look like a skipped pass.
    EXPECT_THROW(Conditie(QStringLiteral("Postcode"), QStringLiteral("1234")), ETavFout);
}

// A personal number of another length than 9 skips the exact pass; the LIKE
// pass takes the typed text literally.
TEST(SnelZoeken, LikePasLetterlijk)
{
    bool overslaan = false;
    // An empty condition together with the flag means that this pass must not run; SnelZoekQuery
    // passes that on as an empty statement.
    EXPECT_EQ(SnelZoekConditie(Vraag(zoeksoort::Bsn, QStringLiteral("12345678")), TZoekPas::Exact, overslaan), QString());
    EXPECT_TRUE(overslaan);
    EXPECT_TRUE(SnelZoekQuery(Vraag(zoeksoort::Bsn, QStringLiteral("12345678")), TZoekPas::Exact).isEmpty());
    EXPECT_EQ(Conditie(zoeksoort::Bsn, QStringLiteral("123456782")), QStringLiteral("(TavPersonen.SoFiNummer = '123456782')"));
    // The pattern that reaches the server is %50\%\_x%: the outer percent signs are wildcards, the
    // escaped ones are typed text. The two-character surname below is anchored at its start
    // instead, with its quote doubled for the literal.
    EXPECT_EQ(Conditie(zoeksoort::Klantnummer, QStringLiteral("50%_x"), TZoekPas::Like),
              QStringLiteral("(TavKlanten.Klantnummer LIKE '%50\\%\\_x%' ESCAPE '\\')"));
    EXPECT_EQ(Conditie(zoeksoort::Achternaam, QStringLiteral("d'"), TZoekPas::Like),
              QStringLiteral("(TavPersonen.Achternaam LIKE 'd''%' ESCAPE '\\')"));
    // The largest signed 32-bit value is still an id. One higher gives 0, which means no id, so
    // such a text is searched as a file name, as "#99999999999" shows above.
    EXPECT_EQ(DocumentIdUitZoektekst(QStringLiteral("#2147483647")), 2147483647);
    EXPECT_EQ(DocumentIdUitZoektekst(QStringLiteral("#2147483648")), 0);
    // Every typed value reaches the server as a bound parameter.
    const TSqlMetParameters p = ParametriseerLiterals(
        SnelZoekQuery(Vraag(zoeksoort::Bestandsnaam, QStringLiteral("x') OR 1=1 --")), TZoekPas::Like));
    // The quote in the typed text must not end the literal early, or the words after it would stay
    // behind in the statement. In the bound value the doubled quote is a single one again.
    EXPECT_FALSE(p.sql.contains(QLatin1String("OR 1=1")));
    EXPECT_TRUE(p.waarden.contains(QVariant(QStringLiteral("%x') OR 1=1 --%"))));
    // The two outcomes have their own wording: GeenBsn names the number, Geen repeats the
    // condition with the name of the field.
    EXPECT_EQ(GeenAangiftenMelding(Vraag(zoeksoort::Bsn, QStringLiteral("123456782")), TSnelZoekUitkomst::GeenBsn),
              QStringLiteral("Geen aangiften gevonden voor BSN/Sofinr 123456782"));
    EXPECT_EQ(GeenAangiftenMelding(Vraag(zoeksoort::Achternaam, QStringLiteral("Kok")), TSnelZoekUitkomst::Geen),
              QStringLiteral("Geen aangiften gevonden die voldoen aan de voorwaarde:\r\nAchternaam = Kok"));
}

// Fixture with a complete client database for each test, plus a helper that stores a return that
// the search can find by name, number, client or file.
class SnelZoekenDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // test the code below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // One shared login, as on the file database: the default storage table.
        if (IsPostgres()) Dm().ConStrInfo().Authenticatie = dbauth::Geen;
    }
    // Stores a client, a person, a document and the link between client and document, and returns
    // the document's ID. The order matters, because the person needs the client's ID and the link
    // needs both IDs. The document type is the one that Vraag asks for.
    qint64 Aangifte(const QString& naam, const QString& achternaam, const QString& bsn, const QString& klantnummer,
                    int flag = 1)
    {
        TavKlantenRec klant;
        klant.NieuweKlant = true;
        klant.Klantnummer = klantnummer;
        klant.Flag = 1;
        BergKlant(Dm(), klant);
        TavPersonenRec persoon;
        persoon.NieuwPersoon = true;
        persoon.KlantID = klant.ID;
        persoon.Achternaam = achternaam;
        persoon.SoFiNummer = bsn;
        BergPersoon(Dm(), persoon);
        TTavDocumentRec doc;
        doc.Bestandsnaam = naam;
        doc.SoortDocument = QStringLiteral("Bswkvk9661");
        doc.Flag = flag;
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), doc);
        // Storing gives flag 1; a deleted or converted document gets its flag afterwards.
        if (flag != 1) VoerSQLuitMetParameters(QStringLiteral("UPDATE TavDocumenten SET Flag = ? WHERE ID = ?"), {flag, doc.ID});
        CreateKlantenDocumentenRec(Dm(), klant.ID, doc.ID, QString());
        return doc.ID;
    }
};

TEST_P(SnelZoekenDbTest, ZoektExactDanLetterlijk)
{
    // The three returns are chosen to overlap: two surnames contain "anse", two file names start
    // with "jansen", and two client numbers start with "K1". A search that is too wide therefore
    // gives Meerdere instead of one hit.
    const qint64 jansen = Aangifte(QStringLiteral("jansen.a22a"), QStringLiteral("Jansen"), QStringLiteral("123456782"),
                                   QStringLiteral("K100"));
    Aangifte(QStringLiteral("jansen-de vries.a22a"), QStringLiteral("Jansen-de Vries"), QStringLiteral("111222333"),
             QStringLiteral("K_1"));
    const qint64 procent = Aangifte(QStringLiteral("100%.a22a"), QStringLiteral("Pieters"), QStringLiteral("999888777"),
                                    QStringLiteral("K1001"));
    const auto zoek = [](const QString& soort, const QString& tekst) { return VoerSnelZoekenUit(Vraag(soort, tekst)); };

    // Lower case finds "Jansen", so the exact pass compares without case. It also ends the search
    // there: a LIKE pass on the same text would find "Jansen-de Vries" as well and give Meerdere.
    TSnelZoekUitkomst u = zoek(zoeksoort::Achternaam, QStringLiteral("jansen"));
    EXPECT_EQ(u.soort, TSnelZoekUitkomst::Gevonden);
    EXPECT_EQ(u.id, jansen);
    EXPECT_EQ(u.flag, 1);
    // No surname equals "anse", so the second pass runs and finds the text inside both names.
    EXPECT_EQ(zoek(zoeksoort::Achternaam, QStringLiteral("anse")).soort, TSnelZoekUitkomst::Meerdere);
    EXPECT_EQ(zoek(zoeksoort::Bestandsnaam, QStringLiteral("#") + QString::number(procent)).id, procent);
    // The name gets its extension and matches jansen.a22a exactly, so jansen-de vries.a22a does
    // not get in the way.
    EXPECT_EQ(zoek(zoeksoort::Bestandsnaam, QStringLiteral("jansen")).id, jansen);
    // "%" and "_" match themselves only: as wildcards they would find more.
    EXPECT_EQ(zoek(zoeksoort::Bestandsnaam, QStringLiteral("0%.")).id, procent);
    // Each of the three file names contains ".a", so a percent sign working as a wildcard would
    // give Meerdere here.
    EXPECT_EQ(zoek(zoeksoort::Bestandsnaam, QStringLiteral("%.a")).id, procent);
    // A text of two characters is matched from the start: "_1" does not find K_1, which only ends
    // in it, while "K_" does. As wildcards, "_1" would find K100 and K1001, and "K_" would find
    // all three.
    EXPECT_EQ(zoek(zoeksoort::Klantnummer, QStringLiteral("_1")).soort, TSnelZoekUitkomst::Geen);
    EXPECT_EQ(zoek(zoeksoort::Klantnummer, QStringLiteral("K_")).soort, TSnelZoekUitkomst::Gevonden);
    // A whole personal number without an exact hit is not looked for in parts;
    // fewer digits are.
    EXPECT_EQ(zoek(zoeksoort::Bsn, QStringLiteral("123456789")).soort, TSnelZoekUitkomst::GeenBsn);
    // These five digits stand inside 123456782 and in neither of the other two numbers.
    EXPECT_EQ(zoek(zoeksoort::Bsn, QStringLiteral("23456")).id, jansen);
    EXPECT_EQ(zoek(zoeksoort::Bestandsnaam, QStringLiteral("#1--")).soort, TSnelZoekUitkomst::Geen);

    // The open dialog's list: the active documents by name, or those the search finds.
    Aangifte(QStringLiteral("weg.a22a"), QStringLiteral("Weg"), QStringLiteral("555666777"), QStringLiteral("K9"), 0);
    // Four documents are stored by now, but the last has flag 0, so three are expected. An empty
    // kind and text mean no search, just the whole list.
    const QList<TAangifteDocumentRij> alle = ActieveAangiften(Vraag(QString(), QString()));
    ASSERT_EQ(alle.size(), 3);
    // Sorted by name the digit comes before the letters, although this document was stored last of
    // the three.
    EXPECT_EQ(alle.at(0).Bestandsnaam, QStringLiteral("100%.a22a"));
    const QList<TAangifteDocumentRij> gezocht = ActieveAangiften(Vraag(zoeksoort::Achternaam, QStringLiteral("anse")));
    EXPECT_EQ(gezocht.size(), 2);
}

IB_DB_TESTS(SnelZoekenDbTest);

}  // namespace
