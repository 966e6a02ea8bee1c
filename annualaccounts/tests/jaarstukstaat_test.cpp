#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukstaat.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/cp1252.h"
#include "print/afdrukregels.h"
#include "print/tests/afdruktestbasis.h"
#include "voorbeeldregels.h"

namespace {

class JaarstukStaatTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        ResetJaarstukGegevens();
        ResetJaarstukdata();
        HerstelJaarstukStaatStaat();
        JaarstukDoostabel();
        AfdrukStaat().Linkermarge.clear();
        ZetVoorbeeldJob();
        OpenOutput();
    }
    void TearDown() override
    {
        SluitOutput();
        HerstelJaarstukStaatStaat();
        VrijJaarstukDoostabel();
        ResetJaarstukdata();
        ResetJaarstukGegevens();
        AfdrukTestBasis::TearDown();
    }

    // The visible lines printed, trailing blanks removed, empty lines left out.
    static QStringList Regels()
    {
        DrukJaarstukBalansEnResultaat();
        return ZichtbareVoorbeeldRegels();
    }
    static int Basis(const char* code)
    {
        EXPECT_TRUE(KiesJaarstukCode(QString::fromLatin1(code)));
        return JaarstukStaatStaat().BasisItem;
    }
};

TEST_F(JaarstukStaatTest, ZonderCijfersNiets)
{
    EXPECT_TRUE(Regels().isEmpty());
    EXPECT_EQ(AfdrukStaat().RegelAantal, 0);
}

// Only profit and loss: the end/start column header stays in front, then the
// heading and the this-year/last-year header; no balance headings. A title
// longer than the room before the amounts is split at its last blank at or
// before position 65.
TEST_F(JaarstukStaatTest, AlleenResultatenrekening)
{
    Jaarstukdata().Post(21022, 1) = 900;
    Jaarstukdata().Post(21018, 1) = 900;
    JaarstukTotaal(Basis("2051.00")) = 900;   // a title of 71 characters
    JaarstukTotaal(Basis("2051.10")) = 50;    // 62 characters: one line
    const QStringList r = Regels();
    ASSERT_GE(r.size(), 6);
    EXPECT_TRUE(r[0].contains("Eind jaar") && r[0].endsWith("Begin jaar")) << r[0].toStdString();
    EXPECT_EQ(r[1].trimmed(), "RESULTATENREKENING");
    EXPECT_TRUE(r[2].endsWith("Vorig jaar"));
    EXPECT_TRUE(r[3].startsWith("Financiële baten en lasten")) << r[3].toStdString();
    EXPECT_EQ(r[4], "Opbrengsten van vorderingen op deelnemingen en gelieerde");
    EXPECT_TRUE(r[5].startsWith("maatschappijen ")) << r[5].toStdString();
    EXPECT_TRUE(r[5].endsWith("900"));
    EXPECT_EQ(r[5].size(), 66 + 11);  // the first amount ends at 77
    EXPECT_TRUE(r[6].startsWith("Opbrengsten van vorderingen op aandeelhouders en participanten "));
    EXPECT_FALSE(r.join('\n').contains("ACTIVA"));
    EXPECT_TRUE(r.join('\n').contains("Saldo winstberekening"));
}

// "Personeelskosten" has a subtotal only when the further personnel items hold amounts.
TEST_F(JaarstukStaatTest, PersoneelskostenMetSubtotaal)
{
    Jaarstukdata().Post(21014, 1) = 700;
    EXPECT_FALSE(Regels().join('\n').contains("Subtotaal"));
    AfdrukStaat().VoorbeeldRegels.clear();
    Jaarstukdata().Post(21023, 1) = 800;
    JaarstukTotaal(17790) = 100;
    const QString tekst = Regels().join('\n');
    EXPECT_TRUE(tekst.contains("Subtotaal"));
    EXPECT_TRUE(tekst.contains("Totaal personeelskosten"));
}

}  // namespace
