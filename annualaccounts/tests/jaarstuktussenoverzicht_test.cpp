/*
 * Prints the interim overview to a preview job and checks the text and column positions of the
 * resulting lines. Amounts are put straight into the balance items, so no cards or recount are
 * involved. The output must be open before printing, and the items are emptied before and after
 * the test because they are shared.
 */
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstuktussenoverzicht.h"
#include "print/afdrukregels.h"
#include "print/tests/afdruktestbasis.h"
#include "voorbeeldregels.h"

namespace {

class TussenoverzichtTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        ResetJaarstukdata();
        // Column positions are counted from the first character of a line, so a left margin would
        // shift them all.
        AfdrukStaat().Linkermarge.clear();
        ZetVoorbeeldJob();
        OpenOutput();
    }
    void TearDown() override
    {
        SluitOutput();
        ResetJaarstukdata();
        AfdrukTestBasis::TearDown();
    }
};

// Every line prints, also without amounts; the columns stand at 43, 55, 67
// and 79 in the order commercial and fiscal this year, then last year.
TEST_F(TussenoverzichtTest, AlleRegelsOpVasteKolommen)
{
    Jaarstukdata().Post(21004, 1) = 100;
    Jaarstukdata().Post(21004, 3) = 200;
    Jaarstukdata().Post(21004, 4) = 300;
    Jaarstukdata().Post(21004, 6) = 400;
    DrukTussenoverzicht(QStringLiteral("Bakkerij De Korf"));
    const QStringList regels = ZichtbareVoorbeeldRegels();
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_EQ(regels.at(0).trimmed(), QStringLiteral("Overzicht ACTIVA - PASSIVA  en  Winstberekening 2021"));
    EXPECT_EQ(regels.at(1), QStringLiteral("Onderneming: Bakkerij De Korf"));
    const auto voorraden = std::find_if(regels.begin(), regels.end(),
                                        [](const QString& r) { return r.startsWith(QLatin1String("Voorraden")); });
    ASSERT_NE(voorraden, regels.end());
    EXPECT_EQ(voorraden->mid(42).simplified(), QStringLiteral("100 200 300 400"));
    // Column 43 is index 42 in the string. The amount is right-aligned in 11 positions, so "100"
    // must end at 42 + 11 = 53, which leaves a blank before the column at 55.
    EXPECT_EQ(voorraden->indexOf(QLatin1String("100")) + 3, 42 + 11);
    for (const char* regel : {"Fianci\u00eble vaste activa", "Totaal passiva", "Verschil activa/passiva",
                              "Financi\u00eble baten/lasten", "Saldo winstberekening"})
        EXPECT_TRUE(std::any_of(regels.begin(), regels.end(),
                                [regel](const QString& r) { return r.startsWith(QString::fromUtf8(regel)); }))
            << regel;
}

}  // namespace
