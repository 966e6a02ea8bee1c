// The set-status window over a return of the client database (SQLite and
// PostgreSQL): the statuses offered for the task and direction, a status
// that needs no confirmation is written at once, one that does is written
// only after Yes, and the request window stores what "Ok" confirms.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "screens/statusdialogen.h"
#include "testsupport/testaangifte.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "clients/uitschatveldenopslag.h"
#include "testsupport/veldinvoer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class StatusDialoogTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G7', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << m;
            return m_antwoord;
        };
        m_aangifte = ibtest::NieuweAangifteRij(Dm(), ibtest::NieuwePriveKlant(Dm()).ID, 500).ID;
    }
    QList<int> Regels(qint32 aangifte)
    {
        QList<int> codes;
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = %1 ORDER BY ID").arg(aangifte));
        for (; !q.Eof(); q.Next()) codes << q.Waarde(QStringLiteral("StatusCode")).toInt();
        return codes;
    }
    void Kies(TfrmNieuweStatus& d, int status)
    {
        const auto it = std::find(d.Statussen.begin(), d.Statussen.end(), status);
        ASSERT_NE(it, d.Statussen.end()) << status;
        d.rgNieuweStatus->button(static_cast<int>(it - d.Statussen.begin()))->click();
    }
    QStringList m_meldingen;
    int m_antwoord = mr::No;
    qint32 m_aangifte = 0;
};

TEST_P(StatusDialoogTest, VooruitZonderVraagTerugPasNaJa)
{
    {
        TfrmNieuweStatus d(m_aangifte, true);
        EXPECT_EQ(d.Statussen, (std::vector<int>{5000, 5100, 5200}));
        EXPECT_FALSE(d.bbZetStatus->isEnabled());
        Kies(d, 5100);
        EXPECT_TRUE(d.bbZetStatus->isEnabled());
        d.bbZetStatus->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
    }
    EXPECT_EQ(Regels(m_aangifte), (QList<int>{5100}));

    // Another return in task 500, breaking the task off.
    const qint32 tweede = ibtest::NieuweAangifteRij(Dm(), ibtest::NieuwePriveKlant(Dm()).ID, 500).ID;
    TfrmNieuweStatus terug(tweede, false);
    EXPECT_EQ(terug.Statussen, (std::vector<int>{5300, 3900, 9998}));
    Kies(terug, 5300);
    terug.bbZetStatus->click();  // answered No
    EXPECT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen.value(0).startsWith(QStringLiteral("De nieuwe status van de aangifte wordt: \n--- ")));
    EXPECT_EQ(Regels(m_aangifte), (QList<int>{5100}));
    m_antwoord = mr::Yes;
    terug.bbZetStatus->click();
    EXPECT_EQ(terug.result(), QDialog::Accepted);
    EXPECT_EQ(Regels(tweede), (QList<int>{5300}));
}

// "Terug naar invoer" (3900) on a return with a partner asks to clear a send
// date only of a person who has one: the partner without a send date is not
// asked about, the partner with one is, and Yes clears it.
TEST_P(StatusDialoogTest, TerugNaarInvoerVraagtAlleenNaEenVerzenddatum)
{
    // The open return: declarant and partner.
    ibtest::TTestAangifte open;
    open.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982"));
    const qint32 partner = ibtest::NieuwePriveKlant(Dm()).ID;
    ibtest::NieuweAangifteRij(Dm(), partner, 500);
    Invoer(1, b_PersoonID) = partner;
    const auto verzonden = [this](qint32 klant) {
        TUitschatveldenRec rec;
        return GetUitSchatVelden(Dm(), klant, 2021, rec) ? rec.AangifteVerzonden : QStringLiteral("geen rij");
    };
    const auto vragen = [this] {
        return m_meldingen.filter(QStringLiteral("Wilt u de datum aangifte verzonden leegmaken?")).size();
    };
    m_antwoord = mr::Yes;
    for (const bool metDatum : {false, true}) {
        SCOPED_TRACE(metDatum);
        if (metDatum) {
            ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), partner, 2021, QStringLiteral("TavUitSchatVelden")));
            ZetAangifteVerzonden(Dm(), partner, 2021, QStringLiteral("01032022"), QStringLiteral("w"), 1);
            ASSERT_FALSE(verzonden(partner).isEmpty());
        }
        // Each round a declarant whose return is in task 500.
        const qint32 aangever = ibtest::NieuwePriveKlant(Dm()).ID;
        Invoer(0, b_PersoonID) = aangever;
        m_meldingen.clear();
        TfrmNieuweStatus d(ibtest::NieuweAangifteRij(Dm(), aangever, 500).ID, false);
        Kies(d, 3900);
        d.bbZetStatus->click();
        EXPECT_EQ(vragen(), metDatum ? 1 : 0) << m_meldingen.join(u'|').toStdString();
        if (metDatum) EXPECT_EQ(verzonden(partner), QString());
    }
    Invoer(0, b_PersoonID) = 0;
    Invoer(1, b_PersoonID) = 0;
}

TEST_P(StatusDialoogTest, VerzoekUitDePrullenbakWordtWeerOpen)
{
    TTavOpvraagRec rec;
    rec.ID = 12;
    rec.AangifteID = m_aangifte;
    rec.OpvraagStatus = 10;
    rec.TaakCode = 300;
    rec.OpvragenBij = QStringLiteral("Klant");
    TdlgOpvragen d(rec);
    EXPECT_TRUE(d.bbVerwijderen->isVisibleTo(&d));
    d.edOmschrijving->setText(QStringLiteral("  machtiging  "));
    d.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(rec.OpvraagStatus, 20);
    EXPECT_EQ(rec.OpvraagOmschr, QStringLiteral("machtiging"));
    EXPECT_EQ(rec.TaakCode, 300);
}

// A request made in the assessment tasks shows its task in "Nodig voor het"
// and is stored with it; a task the list does not offer keeps its code.
TEST_P(StatusDialoogTest, VerzoekHoudtZijnTaak)
{
    const struct {
        int taak;
        const char* getoond;
    } gevallen[] = {{700, "Voorlopige aanslag"}, {800, "Definitieve aanslag"}, {300, "Invoeren"}, {900, ""}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.taak);
        TTavOpvraagRec rec;
        rec.Nieuw = true;
        rec.AangifteID = m_aangifte;
        rec.TaakCode = g.taak;
        rec.OpvragenBij = QStringLiteral("Klant");
        TdlgOpvragen d(rec);
        EXPECT_EQ(d.cbTaak->count(), 8);
        EXPECT_EQ(d.cbTaak->findText(QStringLiteral("Gereed")), -1);
        EXPECT_EQ(d.cbTaak->currentText(), QLatin1String(g.getoond));
        d.edOmschrijving->setText(QStringLiteral("aanslag"));
        d.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
        EXPECT_EQ(rec.TaakCode, g.taak);
    }
}

// The dates of a request are typed into their "__-__-____" fields as a
// date is typed elsewhere: "1-7-2021" is 1 July, shown in full and stored
// so. An impossible date is refused on leaving its field with a message
// naming it; the date the field had comes back and is stored.
TEST_P(StatusDialoogTest, VerzoekDatumsGetyptZoalsElkeDatum)
{
    TTavOpvraagRec rec;
    rec.Nieuw = true;
    rec.AangifteID = m_aangifte;
    rec.TaakCode = 300;
    rec.OpvragenBij = QStringLiteral("Klant");
    rec.DatumDeadline = QStringLiteral("01062021");
    rec.GegKlantGevr = QStringLiteral("15052021");
    TdlgOpvragen d(rec);
    d.show();
    QApplication::setActiveWindow(&d);
    d.edOmschrijving->setText(QStringLiteral("jaaropgaven"));
    const auto typ = [](QLineEdit* veld, const char* tekst) { ibtest::TypInVeld(veld, QString::fromLatin1(tekst), Qt::Key_Return); };
    typ(d.edDeadline, "1-7-2021");
    EXPECT_EQ(d.edDeadline->text(), QStringLiteral("01-07-2021"));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
    for (const char* tekst : {"32-13-2021", "29-02-2021"}) {
        m_meldingen.clear();
        typ(d.edGevraagd, tekst);
        ASSERT_EQ(m_meldingen.size(), 1) << tekst;
        EXPECT_TRUE(m_meldingen.first().startsWith(QStringLiteral("In gang gezet op: "))) << m_meldingen.first().toStdString();
        EXPECT_EQ(d.edGevraagd->text(), QStringLiteral("15-05-2021")) << tekst;
    }
    m_meldingen.clear();
    d.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    EXPECT_EQ(rec.DatumDeadline, QStringLiteral("01072021"));
    EXPECT_EQ(rec.GegKlantGevr, QStringLiteral("15052021"));
    EXPECT_TRUE(rec.GegKlantOntv.isEmpty());
}

// Each dialog opens its own help topic from its button and from F1, and
// carries that topic for the help of the program.
TEST_P(StatusDialoogTest, HelpOpensTheTopicOfTheDialog)
{
    QStringList getoond;
    HelpDiensten().toonOnderwerp = [&getoond](const QString& o) { getoond << o; };
    TTavOpvraagRec rec;
    rec.Nieuw = true;
    rec.AangifteID = m_aangifte;
    rec.TaakCode = 300;
    TfrmNieuweStatus status(m_aangifte, true);
    TdlgOpvragen opvragen(rec);
    const std::pair<QDialog*, QString> gevallen[] = {{&status, QStringLiteral("Status_wijzigen")},
                                                     {&opvragen, QStringLiteral("Gegevens_opvragen")}};
    for (const auto& [dialoog, onderwerp] : gevallen) {
        getoond.clear();
        auto* knop = dialoog->findChild<QPushButton*>(QStringLiteral("bbHelp"));
        ASSERT_NE(knop, nullptr) << onderwerp.toStdString();
        knop->click();
        dialoog->show();
        QApplication::setActiveWindow(dialoog);
        QCoreApplication::processEvents();
        QTest::keyClick(dialoog, Qt::Key_F1);
        dialoog->hide();
        EXPECT_EQ(getoond, QStringList(2, onderwerp));
        EXPECT_EQ(dialoog->property("helpOnderwerp").toString(), onderwerp);
    }
    HerstelHelpDiensten();
}

IB_DB_TESTS(StatusDialoogTest);

}  // namespace
