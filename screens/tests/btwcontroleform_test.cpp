// The VAT check of the annual accounts as the user fills it in: the rate and
// turnover of a VAT row and the amounts of the periods typed on the page,
// the VAT, the total of the returns and the supplement it then shows, the
// VAT calculation printed from it, and the entries kept through saving and
// loading the annual accounts.

#include "annualaccounts/tests/voorbeeldregels.h"
#include "printparts/jaarstukcontroles.h"
#include "screens/tests/winstschermtest.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class BtwControleTest : public WinstSchermTest {
protected:
    // Types the text into the field and confirms it with Enter.
    static void Typ(QLineEdit* veld, const QString& tekst)
    {
        ASSERT_TRUE(veld);
        veld->selectAll();
        QTest::keyClicks(veld, tekst);
        QTest::keyClick(veld, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void Kies(TJaarstukPagina* pagina, const QString& optie)
    {
        for (QRadioButton* knop : pagina->findChildren<QRadioButton*>())
            if (knop->text() == optie) knop->click();
        QCoreApplication::processEvents();
    }
    // The visible lines of the VAT calculation (print part 21).
    static QStringList BtwBerekening() { return AfgedruktAlsVoorbeeld(&DrukBTWBerekening); }
    static QString Regel(const QStringList& regels, const QString& begin)
    {
        for (const QString& r : regels)
            if (r.startsWith(begin)) return r.simplified();
        return {};
    }
};

TEST_F(BtwControleTest, TariefOmzetEnAangiftenGevenSuppletieEnAfdruk)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    const int index = Onderneming(QStringLiteral("Bakkerij"));
    TJaarstukPagina* pagina = Pagina(scherm, "2800.00");
    ASSERT_TRUE(pagina);

    // A row at 21 % over 10,000 of turnover, returns per quarter without the
    // small-business reduction: 500 due less 100 input VAT in the first
    // quarter, 1,000 due in the fourth.
    Typ(qobject_cast<QLineEdit*>(CelNaast(pagina, QStringLiteral("Omschrijving"), 1)), QStringLiteral("Hoog tarief"));
    Typ(pagina->findChild<QLineEdit*>(QStringLiteral("KgBtwPerc0")), QStringLiteral("21"));
    Typ(qobject_cast<QLineEdit*>(CelNaast(pagina, QStringLiteral("Omzet"), 1)), QStringLiteral("10000"));
    Kies(pagina, QStringLiteral("Kwrtl"));
    Kies(pagina, QStringLiteral("Nee"));
    Typ(pagina->findChild<QLineEdit*>(QStringLiteral("periode1_0")), QStringLiteral("500"));
    Typ(pagina->findChild<QLineEdit*>(QStringLiteral("periode1_1")), QStringLiteral("100"));
    Typ(pagina->findChild<QLineEdit*>(QStringLiteral("periode4_0")), QStringLiteral("1000"));

    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("BTW"), 1), QStringLiteral("2.100"));
    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("Totaal BTW"), 1), QStringLiteral("2.100"));
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("periode1_3"))->text(), QStringLiteral("400"));
    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("Totaal volgens aangifte"), 1), QStringLiteral("1.400"));
    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("Suppletie"), 1), QStringLiteral("700"));

    const QStringList regels = BtwBerekening();
    const std::string tekst = regels.join(u'\n').toStdString();
    EXPECT_EQ(Regel(regels, QStringLiteral("Hoog tarief")), QStringLiteral("Hoog tarief 21,0% 10.000 2.100")) << tekst;
    EXPECT_EQ(Regel(regels, QStringLiteral("1e kwartaal")), QStringLiteral("1e kwartaal 400")) << tekst;
    EXPECT_EQ(Regel(regels, QStringLiteral("Suppletie")), QStringLiteral("Suppletie 700")) << tekst;

    // A rate with one decimal is kept; a text that is no rate is refused.
    QLineEdit* tarief = pagina->findChild<QLineEdit*>(QStringLiteral("KgBtwPerc0"));
    Typ(tarief, QStringLiteral("9,5"));
    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("BTW"), 1), QStringLiteral("950"));
    Typ(tarief, QStringLiteral("x"));
    EXPECT_EQ(tarief->text(), QStringLiteral("9,5"));

    // Saved with the enterprise and loaded again.
    TOnderneming& o = Ondernemingen().Onderneming(index);
    ASSERT_TRUE(TWbStream(o).Opslaan());
    LeegJaarstukGegevens();
    ASSERT_TRUE(TWbStream(o).Inlezen());
    pagina->Koppel();
    EXPECT_EQ(tarief->text(), QStringLiteral("9,5"));
    EXPECT_EQ(pagina->findChild<QLineEdit*>(QStringLiteral("periode1_1"))->text(), QStringLiteral("100"));
    EXPECT_EQ(TekstNaast(pagina, QStringLiteral("Suppletie"), 1), QStringLiteral("-450"));
}

}  // namespace
