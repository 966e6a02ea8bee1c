/*
 * Compares the SQL text that the builder functions return with expected strings, and checks which
 * input they refuse; no statement is handed to a database here. Many checks are table rows pairing
 * an input with its outcome, and a loop names the row that fails. The builders take no dialect
 * argument: without a data module the SQLite forms are expected, and the dialect test sets the
 * provider type of a data module to get other ones. Refusal is tested on two levels, the yes-or-no
 * checks and the builders that throw ETavFout on the same input.
 */
#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlparameters.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

// The builder has already run when a row is stored, so an exception from one ends the test before
// the first comparison.
struct Geval {
    const char* naam;
    QString uitkomst;
    QString verwacht;
};

TEST(SqlBuilders, TekstenZonderDatabase)
{
    // Empty text means no condition: MaakAndConditie skips empty parts, and ID 0 gives an empty
    // condition for which MaakWhere adds no WHERE. An empty IN list differs: it gives FALSE and
    // matches nothing, while NOT IN then gives no condition. A search text of two characters
    // matches at the start, one of three anywhere: "ab" gives 'ab%', "abc" gives '%abc%'.
    const Geval gevallen[] = {
        {"and drie", MaakAndConditie({"(A = 1)", "", "(B = 2)"}), "((A = 1) AND (B = 2))\r\n"},
        {"and een", MaakAndConditie({"", "(B = 2)"}), "(B = 2)"},
        {"and leeg", MaakAndConditie({"", ""}), ""},
        {"or", MaakOrConditie({"(A = 1)", "(B = 2)"}), "((A = 1) OR (B = 2))\r\n"},
        {"like kort", MaakLikeConditie("F", "ab"), "(F LIKE 'ab%' ESCAPE '\\')"},
        {"like lang", MaakLikeConditie("F", "abc"), "(F LIKE '%abc%' ESCAPE '\\')"},
        {"like quote", MaakLikeConditie("F", "o'b"), "(F LIKE '%o''b%' ESCAPE '\\')"},
        {"like backslash", MaakLikeConditie("F", "a\\b"), "(F LIKE '%a\\\\b%' ESCAPE '\\')"},
        {"like leeg", MaakLikeConditie("F", ""), ""},
        {"intlijst", MaakIntLijst({3, 1, 2}), "3,1,2"},
        {"setlijst", MaakSetLijst(TByteSet().set(2).set(0)), "0,2"},
        {"intgelijk 0", MaakIntGelijk("ID", 0), ""},
        {"where leeg", MaakWhere(MaakIntGelijk("ID", 0)), ""},
        {"where", MaakWhere(MaakIntGelijk("ID", 7)), "\r\n WHERE (ID = 7)"},
        {"intongelijk", MaakIntOngelijk("ID", -3), "(ID <> -3)"},
        {"strgelijk", MaakStrGelijk("Naam", "d'Ans", true), "(Naam = 'd''Ans')"},
        {"strgelijk ongequote naam", MaakStrGelijk("A.ID", "B.KlantID", false), "(A.ID = B.KlantID)"},
        {"in leeg", MaakInConditie("ID", ""), " FALSE "},
        {"in", MaakInConditieInts("ID", {4, 5}), "ID IN (4,5) \r\n"},
        {"notin leeg", MaakNotInConditie("ID", ""), ""},
        {"notin", MaakNotInConditie("ID", "1,2"), " NOT (ID IN (1,2)) \r\n"},
        {"flag", MaakFlagConditie(false), "(Flag <> 0)"},
        {"flag alle", MaakFlagConditie(true), ""},
        {"join", MaakJoin("A", joinsoort::LeftOuter, "B", "A.ID = B.AID"), " (A LEFT OUTER JOIN B ON A.ID = B.AID) \r\n"},
        {"orderby", MaakOrderBy("Naam"), "\r\n ORDER BY Naam"},
        {"orderby leeg", MaakOrderBy(""), ""},
        {"orderby richting", MaakOrderBy("TavKlanten.Flag DESC, Naam asc"), "\r\n ORDER BY TavKlanten.Flag DESC, Naam asc"},
        {"velden3", MaakVeldenLijst3("", {}, "T", {"A", "B"}, "U", {"C"}), "T.A, T.B, U.C"},
        {"velden2", MaakVeldenLijst2("T", {"A"}, "U", {}), "T.A, "},
        // Texts are stored as typed, apostrophes at their ends included.
        {"tekstwaarde plaats", SqlTekstWaarde("'s-Hertogenbosch", 40), "'''s-Hertogenbosch'"},
        {"tekstwaarde quotes", SqlTekstWaarde("'abc'", 10), "'''abc'''"},
        {"tekstwaarde alleen quotes", SqlTekstWaarde("''", 10), "''''''"},
        {"tekstwaarde leeg", SqlTekstWaarde("", 10), ""},
        {"tekstwaarde kort", SqlTekstWaarde("abcdef", 3), "'abc'"},
        {"intwaarde nul", SqlIntWaarde(false, 0), ""},
        {"intwaarde nul geschreven", SqlIntWaarde(true, 0), "0"},
        {"tussen alleen vanaf", MaakTussenConditie("D", "15032021", ""), "(D >= '2021-03-15 00:00:00')"},
        {"bool", MaakBoolConditie("Actief", true), "(Actief = TRUE)"},
        {"iif sqlite", MaakIIF("A = 1", "'ja'", "'nee'", "X"), " IIF(A = 1, 'ja', 'nee') as X"},
        {"datumtijd nul", SqlDatumTijdWaarde(0.0), ""},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(g.uitkomst, g.verwacht) << g.naam;
}

TEST(SqlBuilders, PostgresDialect)
{
    // The builders get no reference to this object, yet their output follows its provider type, so
    // it must exist before the calls below.
    TTavDataModule dm;
    dm.ConStrInfo().ProviderType = TProviderSoort::SqlServer;
    // Dates are typed as eight digits, day first: 15032021 is 15 March 2021.
    EXPECT_EQ(DatumLiteralUitTekst("15032021"), "CAST('2021-03-15' AS DATE)");
    EXPECT_EQ(MaakDatumGelijk("D", "15032021"), "(D = CAST('2021-03-15' AS DATE))");
    EXPECT_EQ(DatumTijdLiteral(TekstNaarDatumTijd("15032021", "101112")),
              " CAST('2021-03-15 10:11:12' AS TIMESTAMP) ");
    EXPECT_EQ(MaakIIF("A = 1", "1", "0", "X"), " CASE WHEN (A = 1) THEN 1\r\n ELSE 0 END as X");
    // PostgreSQL folds unquoted names to lower case, so a quoted name must be lowered too or it
    // would not find the same column.
    EXPECT_EQ(QuoteIdentifier("KlantID"), "\"klantid\"");

    // A provider for which MaakIIF has no form must raise an error, not fall back on another
    // dialect's text.
    dm.ConStrInfo().ProviderType = static_cast<TProviderSoort>(2);
    EXPECT_THROW(MaakIIF("A", "1", "0", "X"), ETavFout);
}

TEST(SqlBuilders, OnveiligeTekstWordtGeweigerd)
{
    EXPECT_THROW(MaakStrGelijk("Naam", "'x' OR 1=1", false), ETavFout);
    EXPECT_THROW(MaakStrGelijk("Naam", "x; DROP TABLE T", false), ETavFout);
    EXPECT_THROW(QuoteIdentifier("a\"b"), ETavFout);

    // Lists for IN: values, or one whole sub-select that the IN's bracket closes.
    struct Lijst {
        const char* lijst;
        bool veilig;
    };
    // An equal number of brackets is not enough. "SELECT 1) OR (1=1" has one of each, but the
    // first closes a bracket it never opened and would end the IN early. In "(SELECT 1) OR (1=1)"
    // the outer pair ends before the text does. Brackets and semicolons inside a literal do not
    // count.
    const Lijst lijsten[] = {
        {"1, -2,3", true},
        {"'a','b''c'", true},
        {"SELECT KlantID FROM TavNotities", true},
        {"select ID from T where (A = 1) and B in (select C from U)", true},
        {"(SELECT KlantID FROM TavNotities)", true},
        {"SELECT ID FROM T WHERE Naam = 'x); DROP TABLE T; --'", true},
        {"1) OR (1=1", false},
        {"1,2 --", false},
        {"SELECT 1) OR (1=1", false},
        {"(SELECT 1) OR (1=1)", false},
        {"SELECT 1); DROP TABLE T; --", false},
        {"SELECT 1; DROP TABLE T", false},
        {"SELECT 1 /* x */", false},
        {"SELECT (1", false},
        {"'open", false},
        {"DELETE FROM T", false},
        {"\"ID\"", false},
    };
    for (const Lijst& l : lijsten) {
        EXPECT_EQ(IsVeiligeLijst(l.lijst), l.veilig) << l.lijst;
        if (l.veilig) {
            EXPECT_NO_THROW(MaakInConditie("ID", l.lijst)) << l.lijst;
        } else {
            EXPECT_THROW(MaakInConditie("ID", l.lijst), ETavFout) << l.lijst;
            EXPECT_THROW(MaakNotInConditie("ID", l.lijst), ETavFout) << l.lijst;
        }
    }

    // Conditions: no second statement and no comment outside the literals.
    struct Conditie {
        const char* conditie;
        bool veilig;
    };
    // Semicolons and comment marks count only outside quotes, single or double. In "Naam = 'a';
    // DROP TABLE T; --'" the literal ends after a, so the semicolon is outside.
    const Conditie condities[] = {
        {"", true},
        {"(Naam = 'a;b') AND (Code <> 'c--d /* e')", true},
        {"\"Naam;\" = 1", true},
        {"ID = 1; DROP TABLE T", false},
        {"ID = 1 -- rest", false},
        {"ID = 1 /* rest */", false},
        {"Naam = 'a'; DROP TABLE T; --'", false},
        {"Naam = 'open", false},
        {"\"open = 1", false},
    };
    for (const Conditie& c : condities) {
        EXPECT_EQ(IsVeiligeConditie(c.conditie), c.veilig) << c.conditie;
        if (!c.veilig) {
            EXPECT_THROW(EisVeiligeConditie("Proef", c.conditie), ETavFout) << c.conditie;
        }
    }

    // ORDER BY: names with a direction only.
    for (const char* sortering : {"Naam; DROP TABLE T", "Naam DESC --", "(SELECT 1)", "Naam DESC ASC", "Naam,", "1"})
        EXPECT_THROW(MaakOrderBy(sortering), ETavFout) << sortering;
}

// Literals of any length are accepted as one value; the check does not give
// up on a long memo or a long list.
TEST(SqlBuilders, LangeLiteralIsEenWaarde)
{
    // The doubled apostrophe stays inside the literal, so this is one value of 100002 characters:
    // the x's, an apostrophe and y.
    const QString lang = QLatin1Char('\'') + QString(100000, QLatin1Char('x')) + QStringLiteral("''y'");
    EXPECT_TRUE(IsVeiligeWaardeTekst(lang));
    EXPECT_TRUE(IsVeiligeWaardeTekst(" CAST('2021-03-15' AS DATE) "));
    for (const char* fout : {"'a' 'b'", "'a'; DROP TABLE T", "'open", "\"Naam\"", "1 OR 1=1"})
        EXPECT_FALSE(IsVeiligeWaardeTekst(fout)) << fout;
    QStringList lijst;
    for (int i = 0; i < 20000; ++i)
        lijst << QStringLiteral("'code%1'").arg(i);
    EXPECT_TRUE(IsVeiligeLijst(lijst.join(QLatin1Char(','))));
}

TEST(SqlParameters, LiteralsWordenParameters)
{
    // The apostrophe in "it's" belongs to a quoted name and those around c to a comment that ends
    // at the newline, so neither starts a literal. The bare ? takes the supplied 42.
    const TSqlMetParameters p =
        ParametriseerLiterals("SELECT \"it's\" FROM T WHERE (A = 'o''b') AND B = ? -- 'c'\n AND C = '?'", {42});
    EXPECT_EQ(p.sql, "SELECT \"it's\" FROM T WHERE (A = ?) AND B = ? -- 'c'\n AND C = ?");
    // Values follow the order of the question marks, because they are matched by position; 42
    // therefore sits between the two literals. The last "?" is text from a literal, not a
    // placeholder.
    EXPECT_EQ(p.waarden, (QVariantList{"o'b", 42, "?"}));

    // Definitions keep their text.
    EXPECT_EQ(ParametriseerLiterals("CREATE TABLE T (A TEXT DEFAULT 'x')").sql, "CREATE TABLE T (A TEXT DEFAULT 'x')");
    EXPECT_THROW(ParametriseerLiterals("SELECT 'open"), ETavFout);
    EXPECT_THROW(ParametriseerLiterals("SELECT ?"), ETavFout);
}

TEST(SqlBuilders, VersieMinimaal)
{
    // The major number decides before the minor: 3,0 passes against 2.5 although 0 is below 5, and
    // 1.9 fails although 9 is above it.
    EXPECT_TRUE(VersieMinimaal("2.5", 2, 5));
    EXPECT_TRUE(VersieMinimaal("versie 3,0", 2, 5));
    EXPECT_FALSE(VersieMinimaal("2.4", 2, 5));
    EXPECT_FALSE(VersieMinimaal("1.9", 2, 5));
}

}  // namespace
