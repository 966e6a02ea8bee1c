// The assessment windows driven as a user would: the hand-typed window and
// the comparison window open an assessment, show its objection state, and
// store the chosen review status when the user leaves them.
#include "database/aanslagen.h"
#include "database/bezwaarmigratie.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/klantmetaangifte.h"
#include "foundation/datums.h"
#include "foundation/helpdiensten.h"
#include "shell/aanslagafdrukwindow.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/ekawindow.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"
#include "workflow/ekawaarschuwing.h"
#include "testsupport/veldinvoer.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>

namespace {

class AanslagVensterTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetEKAwarning();
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'Gerda', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        klant = ibtest::NieuwePriveKlant(Dm()).ID;
        aangifte = ibtest::NieuweAangifteRij(Dm(), klant, 800).ID;
    }
    void TearDown() override
    {
        ResetEKAwarning();
        ShellDbTest::TearDown();
    }
    qint32 Aanslag(const QString& code, int status)
    {
        TAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = 110;
        a.AanslagCode = code;
        a.Aanslagnummer = QStringLiteral("111111111");
        a.Datum = TekstNaarDatumTijd(QStringLiteral("01032021"));
        a.BelastingExt = 5000;
        a.AangifteID = aangifte;
        a.WijktAf = status;
        a.Flag = 1;
        BergAanslag(Dm(), a);
        return a.ID;
    }
    int Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toInt();
    }
    QList<int> Regels() { return ibtest::StatusRegelCodes(Dm(), aangifte); }
    int WijktAf(qint32 id)
    {
        TAanslagRec a;
        EXPECT_TRUE(GetAanslag(Dm(), id, a));
        return a.WijktAf;
    }
    qint32 klant = 0, aangifte = 0;
};

// A computed assessment opens without status controls and leaves nothing behind.
TEST_P(AanslagVensterTest, ComputedAssessmentShowsNoStatusAndStoresNothing)
{
    const qint32 berekend = Aanslag(QStringLiteral("CALC"), 0);
    const int rijen = Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen"));
    {
        TdlgShowAanslag dlg(Dm(), berekend);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Berekende aanslag IB 2021"));
        EXPECT_TRUE(dlg.gbStatusEKA->isHidden());
        dlg.bbSluiten->click();
    }
    {
        TfrmAanslagVerg verg(Dm());
        verg.ToonAanslag(berekend);
        EXPECT_EQ(verg.windowTitle(), QStringLiteral("Berekende aanslag IB 2021"));
        EXPECT_TRUE(verg.gbStatusEKA->isHidden());
        EXPECT_TRUE(verg.emToelichting->isHidden());
        verg.bbSluiten->click();
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen")), rijen);
    EXPECT_TRUE(Regels().isEmpty());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
}

// An objection without a filing date puts both windows on the objection
// page; the hand-typed window takes status 7 from it.
TEST_P(AanslagVensterTest, ObjectionWithoutFilingDateShowsTheObjectionPage)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 7);
    TTavBezwaarRec b;
    b.AangifteID = aangifte;
    b.BezwBerpCode = 60;
    b.BezwaarStatus = QStringLiteral("j");
    b.GebruikerID = 7;
    b.AanslagID = id;
    b.Dagtekening = QStringLiteral("01032021");
    BergBezwaar(Dm(), b);

    TdlgShowAanslag dlg(Dm(), id);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Aanslag IB 2021"));
    EXPECT_EQ(dlg.paginas->currentIndex(), 1);
    EXPECT_EQ(dlg.HuidigeStatus(), 7);
    EXPECT_EQ(dlg.LInBezwaar->text(), QStringLiteral("In bezwaar"));
    EXPECT_EQ(dlg.LIndienenVoor->text(), QStringLiteral("12/04/2021"));
    EXPECT_EQ(dlg.LNaamGebr->text(), QStringLiteral("Gerda"));
    EXPECT_FALSE(dlg.btnBezwaar->isEnabled());

    TfrmAanslagVerg verg(Dm());
    verg.ToonAanslag(id);
    EXPECT_EQ(verg.paginas->currentIndex(), 1);
    EXPECT_EQ(verg.HuidigeStatus(), 7);
    EXPECT_EQ(verg.LInBezwaar->text(), QStringLiteral("In bezwaar"));
}

// "Opnieuw indienen" stores status 6; the definitive assessment sends the
// return back to its input task.
TEST_P(AanslagVensterTest, ResubmitStoresStatusSixWithItsStatusLines)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    {
        TfrmAanslagVerg verg(Dm());
        verg.ToonAanslag(id);
        EXPECT_EQ(verg.HuidigeStatus(), 1);
        verg.rgStatus->button(3)->click();  // "Opnieuw indienen"
        EXPECT_EQ(verg.HuidigeStatus(), 6);
        verg.bbSluiten->click();
    }
    EXPECT_EQ(WijktAf(id), 6);
    EXPECT_EQ(Regels(), (QList<int>{8600, 3900}));

    // The hand-typed window stores its radio item's status on closing.
    {
        TdlgShowAanslag dlg(Dm(), id);
        dlg.rgStatus->button(3)->click();  // "Afgehandeld"
        dlg.bbSluiten->click();
    }
    EXPECT_EQ(WijktAf(id), 20);
}

// From the status screen the window runs modally; going to objection closes
// it with its own result and keeps what the user chose.
TEST_P(AanslagVensterTest, ModalWindowKeepsTheStatusWhenGoingToObjection)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    Beantwoord<TfrmAanslagVerg>([](TfrmAanslagVerg* verg) {
        verg->rgStatus->button(2)->click();  // "Wijkt af"
        verg->btnBezwaar->click();
    });
    EXPECT_EQ(ToonAanslagVergelijking(Dm(), id, nullptr), kNaarBezwaar);
    EXPECT_EQ(AanslagVergelijkingsVenster(), nullptr);
    EXPECT_EQ(WijktAf(id), 5);
}

// "Afdrukken" on a new assessment without data, and without a computed one,
// prints the client's assessments.
TEST_P(AanslagVensterTest, NewAssessmentWithoutDataPrintsTheClientsAssessments)
{
    TavPersonenRec p;
    p.NieuwPersoon = true;
    p.KlantID = klant;
    p.Achternaam = QStringLiteral("Jansen");
    BergPersoon(Dm(), p);
    Aanslag(QStringLiteral("DEF"), 1);
    TfrmAanslagVerg verg(Dm());
    TAanslagVergelijking& v = verg.Frame->Vergelijking();
    v.SetKlantID(klant);
    v.SetJaar(2021);
    v.SetSoortBelasting(110);
    v.Aanslag.KlantID = klant;
    v.Aanslag.Jaar = 2021;
    v.Aanslag.BelastingSoort = 110;
    ASSERT_FALSE(v.HeeftGegevens());
    bool getoond = false;
    Beantwoord<TfrmAanslagSchermAf>([&getoond](TfrmAanslagSchermAf* af) {
        getoond = true;
        af->reject();
    });
    verg.btnAfdrukken->click();
    EXPECT_TRUE(getoond);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
}

// F1 opens the help topic of the assessment and copy windows, and so does
// the copy window's help button.
TEST_P(AanslagVensterTest, F1OpensTheirHelpTopic)
{
    QStringList onderwerpen;
    HelpDiensten().toonOnderwerp = [&onderwerpen](const QString& o) { onderwerpen << o; };
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    TdlgShowAanslag dlg(Dm(), id);
    TfrmAanslagVerg verg(Dm());
    TdlgShowEKA kopie(Dm());
    for (QWidget* venster : std::initializer_list<QWidget*>{&dlg, &verg, &kopie}) QTest::keyClick(venster, Qt::Key_F1);
    EXPECT_EQ(kopie.bbHelp->toolTip(), QStringLiteral("Hulp bij dit scherm"));
    kopie.bbHelp->click();
    HerstelHelpDiensten();
    EXPECT_EQ(onderwerpen, QStringList(4, QStringLiteral("SchermEKA")));
    EXPECT_FALSE(dlg.isVisible() || verg.isVisible() || kopie.isVisible());
}

// Centred over an owner at the top of the screen, the comparison window
// still opens with its title bar and its whole frame within the screen's
// free area.
TEST_P(AanslagVensterTest, ComparisonWindowOpensWithItsFrameOnTheScreen)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    QWidget eigenaar;
    const QRect scherm = eigenaar.screen()->availableGeometry();
    eigenaar.setGeometry(scherm.left(), scherm.top(), scherm.width(), 120);
    eigenaar.show();
    TfrmAanslagVerg verg(Dm(), &eigenaar);
    verg.ToonAanslag(id);
    verg.show();
    QCoreApplication::processEvents();
    // A title bar stands above the window, also where the platform draws none.
    constexpr int kTitelbalk = 30;
    QRect rand = verg.frameGeometry();
    rand.setTop(std::min(rand.top(), verg.geometry().top() - kTitelbalk));
    EXPECT_GE(rand.top(), scherm.top()) << rand.y();
    EXPECT_LE(rand.bottom(), scherm.bottom()) << rand.y() << ' ' << rand.height();
    // The test screen (800 wide) is narrower than the window: it starts at
    // the screen's left edge, and on a wider screen it fits sideways too.
    EXPECT_GE(rand.left(), scherm.left()) << rand.x();
    if (verg.minimumSizeHint().width() <= scherm.width()) EXPECT_LE(rand.right(), scherm.right()) << rand.x();
    verg.bbSluiten->click();
}

// The comparison window opens where the user left it, a computed
// assessment alone in the place it is given.
TEST_P(AanslagVensterTest, ComparisonWindowOpensWhereItWasLeft)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    QRect plek;
    {
        TfrmAanslagVerg verg(Dm());
        verg.ToonAanslag(id);
        verg.show();
        QCoreApplication::processEvents();
        // Lower on the screen and less tall, as the user drags it.
        plek = verg.geometry().adjusted(0, 40, 0, 0);
        plek.setHeight(std::max(verg.minimumHeight(), plek.height() - 40));
        verg.setGeometry(plek);
        QCoreApplication::processEvents();
        plek = verg.geometry();
        verg.bbSluiten->click();
    }
    TfrmAanslagVerg verg(Dm());
    verg.ToonAanslag(id);
    verg.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(verg.geometry().topLeft(), plek.topLeft());
    EXPECT_EQ(verg.height(), plek.height());
    verg.bbSluiten->click();
}

// The amounts of the assessment are typed as in the program's grids:
// thousands points, a decimal comma, a currency sign. The totals beside them
// follow, and closing the window stores what was typed. A text that is no
// amount is refused with a message naming the field; the amount it replaced
// stays, in the field, the totals and the stored assessment.
TEST_P(AanslagVensterTest, TypedAmountsAreReadAsTheGridsReadThem)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    {
        TdlgShowAanslag dlg(Dm(), id);
        dlg.show();
        TFrameAanslagen1& f = *dlg.Frame;
        const auto typ = [](QLineEdit* veld, const QString& tekst) {
            veld->setFocus();
            veld->selectAll();
            // The euro sign is a key of its own, as on the keyboard.
            for (const QChar c : tekst)
                if (c.unicode() < 128) QTest::keyClick(veld, c.toLatin1());
                else QTest::sendKeyEvent(QTest::Click, veld, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(veld, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        struct TGeval {
            QLineEdit* veld;
            const char* getypt;
            const char* getoond;  // the field after Enter
        };
        const TGeval gevallen[] = {
            {f.kgBedrag, "40.000", "40.000"},         {f.kgBelasting, "€ 1.234,56", "1.234,56"},
            {f.kgBetaald, "€ 900", "900"},            {f.kgBoetes, "10.000", "10.000"},
            {f.kgHeffingsrente, "12,50", "13"},        {f.kgIbEkaHK, "1.000", "1.000"},
        };
        for (const TGeval& g : gevallen) {
            typ(g.veld, QString::fromUtf8(g.getypt));
            EXPECT_EQ(g.veld->text(), QString::fromUtf8(g.getoond)) << g.getypt;
        }
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
        // 1.234,56 tax less 1.000 credits, 900 paid, plus 13 interest and 10.000 fines.
        EXPECT_EQ(f.clAansl_IbEkaIbTot->text(), QStringLiteral("9.347,56"));

        for (const char* tekst : {"abc", "nan", "900 euro"}) {
            meldingen.clear();
            typ(f.kgBetaald, QString::fromUtf8(tekst));
            ASSERT_EQ(meldingen.size(), 1) << tekst;
            EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Betaald: "))) << meldingen.first().toStdString();
            EXPECT_EQ(f.kgBetaald->text(), QStringLiteral("900")) << tekst;
            EXPECT_EQ(f.clAansl_IbEkaIbTot->text(), QStringLiteral("9.347,56")) << tekst;
        }
        meldingen.clear();
        dlg.bbSluiten->click();
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    TAanslagRec a;
    ASSERT_TRUE(GetAanslag(Dm(), id, a));
    EXPECT_EQ(a.BelastbaarBedrag, 40000);
    EXPECT_DOUBLE_EQ(static_cast<double>(a.BelastingExt), 1234.56);
    EXPECT_EQ(a.Betaald, 900);
    EXPECT_EQ(a.Boetes, 10000);
    EXPECT_EQ(a.HeffingsRente, 13);
    EXPECT_EQ(a.HeffingsKortingen, 1000);
}

// The assessment's date is typed as eight digits; digits that make no
// date are refused on leaving the field with a message, and the date the
// assessment had comes back and is stored.
TEST_P(AanslagVensterTest, ImpossibleDateIsRefusedWithAMessage)
{
    const qint32 id = Aanslag(QStringLiteral("DEF"), 1);
    {
        TdlgShowAanslag dlg(Dm(), id);
        dlg.show();
        QLineEdit* veld = dlg.Frame->kgEKAdatum;
        ASSERT_FALSE(veld->isReadOnly());
        const auto typ = [veld](const char* tekst) { ibtest::TypInVeld(veld, QString::fromLatin1(tekst), Qt::Key_Return); };
        for (const char* tekst : {"32012021", "29022021", "1032021"}) {
            meldingen.clear();
            typ(tekst);
            ASSERT_EQ(meldingen.size(), 1) << tekst;
            EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Datum: "))) << meldingen.first().toStdString();
            EXPECT_EQ(veld->text(), QStringLiteral("01032021")) << tekst << meldingen.join(u'|').toStdString();
        }
        meldingen.clear();
        typ("15032021");
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
        dlg.bbSluiten->click();
    }
    TAanslagRec a;
    ASSERT_TRUE(GetAanslag(Dm(), id, a));
    EXPECT_EQ(a.Datum, TekstNaarDatumTijd(QStringLiteral("15032021")));
}

IB_DB_TESTS(AanslagVensterTest);

}  // namespace
