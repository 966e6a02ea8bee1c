// Code tables and tax offices on a complete client database.
#include "database/codetabellen.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/idstringlist.h"

namespace {

class CodeTabellenTest : public ibtest::VolledigeDbTest {
protected:
    // Takes the first column under whatever name the driver gives it, so a COUNT(*) needs no
    // alias.
    int Tel(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Waarde(d.VeldNamen().first()).toInt();
    }
};

// The second fill may neither double the built-in rows nor remove the one added by hand. The 56
// periods are 55 built-in ones plus code 77, so a new built-in period raises this count.
TEST_P(CodeTabellenTest, FillingTwiceKeepsBuiltInAndHandAddedRows)
{
    VulCodeTabellen(Dm());
    VoerUit(QStringLiteral("INSERT INTO TavPeriode (Code, Omschrijving) VALUES (77, 'eigen periode')"));
    VulCodeTabellen(Dm());
    const struct {
        const char* tabel;
        int aantal;
    } gevallen[] = {{"TavBelastingMiddel", 14}, {"TavTaakCode", 10}, {"TavBezwaarBeroepCode", 4},
                    {"TavPeriode", 56},         {"TavStatusCode", 80}, {"TavAanslagCode", 24}};
    for (const auto& g : gevallen)
        EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(g.tabel)), g.aantal) << g.tabel;
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavStatusCode WHERE Code = 8400")), 1);
    // One assessment code is the empty text. It is a row of its own and is counted in the 24
    // above.
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavAanslagCode WHERE LENGTH(Code) = 0")), 1);

    const struct {
        int status, taak;
    } taken[] = {{5200, 600}, {1234, 100}, {999, 100}, {3300, 400}, {3900, 300}};
    // The task follows from the status code: 5200 gives 600 and 3300 gives 400, but 3900 gives
    // 300, so the task cannot be derived from the thousands alone. 1234 and 999 both give 100.
    for (const auto& t : taken)
        EXPECT_EQ(GetTaakCodeVanStatusCode(Dm(), static_cast<qint16>(t.status)), t.taak) << t.status;
    EXPECT_EQ(GetPeriodeOmschrijving(Dm(), 40), QStringLiteral("Geheel jaar"));
    EXPECT_EQ(GetPeriodeOmschrijving(Dm(), 0), QString());
    EXPECT_EQ(GetStatusOmschrijving(Dm(), 9610), QStringLiteral("Onvolledig hoger-beroepsschrift ingegediend"));
    EXPECT_EQ(GetCodeOmschrijving(Dm(), 77, QStringLiteral("TavPeriode")), QStringLiteral("eigen periode"));
}

// Filling twice must leave 96 offices. The list has 97 lines because "(geen)" comes first.
TEST_P(CodeTabellenTest, TaxOfficesAndTheirList)
{
    VulInspecties(Dm());
    VulInspecties(Dm());
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavInspecties")), 96);
    EXPECT_FALSE(InspectieBestaat(Dm(), 0));
    EXPECT_FALSE(InspectieBestaat(Dm(), -1));
    EXPECT_TRUE(InspectieBestaat(Dm(), 42));
    TTavInspectieRec rec;
    ASSERT_TRUE(GetInspectie(Dm(), 128, rec));
    EXPECT_EQ(rec.Plaats, QStringLiteral("Den Haag (vh Rijswijk)"));
    EXPECT_EQ(rec.SoortInsp, QStringLiteral("O"));

    TIDstringlist lijst;
    // The result is the index of the requested office in the list as just filled, so it is valid
    // only for that order. Codes are padded to three places, as in "  5" and " 42".
    const int opCode = VulInspectieLijst(Dm(), lijst, 5, true, QString());
    ASSERT_EQ(lijst.Count(), 97);
    EXPECT_EQ(lijst.Strings(0), QStringLiteral("    (geen)"));
    EXPECT_EQ(lijst.Strings(opCode), QStringLiteral("  5 Eindhoven"));
    const int opPlaats = VulInspectieLijst(Dm(), lijst, 42, false, QString());
    EXPECT_EQ(lijst.Strings(opPlaats), QStringLiteral(" 42 Groningen"));
    // An office that is not found gives index 0, which is the "(geen)" line.
    EXPECT_EQ(VulInspectieLijst(Dm(), lijst, 4711, false, QString()), 0);
}

}  // namespace

IB_DB_TESTS(CodeTabellenTest);
