// The alert list of assessment copies driven as a user would: which copies
// show and how, the operations on a selection, and the settings dialog.
#include "controls/kleurenfontform.h"
#include "controls/kleurschema.h"
#include "controls/tavdblijstform.h"
#include "controls/tavimages.h"
#include "foundation/codetabellen.h"
#include "database/beheerderrechten.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlbuilders.h"
#include "database/sqlparameters.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavinifile.h"
#include "database/documenten.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/ekaalertdialog.h"
#include "shell/ekawindow.h"
#include "shell/klantengebruikerdialog.h"
#include "shell/tests/modaalantwoord.h"
#include "testsupport/testenv.h"
#include "workflow/ekawaarschuwing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace {

// Drives the alert list, its settings dialog and the copy window against a test database. The two
// small subclasses run the first-show step directly, so most tests work a dialog that is filled
// but not on screen. SetUp stores one user, office and client, Kopie adds copies of a chosen age
// and status, and Beantwoord handles the modal windows that an operation opens. Warning settings,
// services and message handling are reached outside the fixture, which is why TearDown puts them
// back.
class TestLijst : public TdlgEKAalert {
public:
    void Toon() { EersteKeerGetoond(nullptr); }
};
class TestInstellingen : public TdlgInstellingenEKAAlert {
public:
    void Toon() { EersteKeerGetoond(nullptr); }
};

class EkaAlertDialogTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetEKAwarning();
        const QString pad = ibtest::TestHome() + QStringLiteral("/alertdialog_gebruiker.ini");
        // A settings file left by an earlier run would bring its own values; starting without one
        // leaves WelkeEKAs as the sole stored value.
        QFile::remove(pad);
        m_ini = std::make_unique<TTavIniFile>(pad);
        m_ini->WriteInteger(QStringLiteral("EkaAlert"), QStringLiteral("WelkeEKAs"), 2);
        // The second service hands out a bare pointer that m_ini keeps owning, so TearDown clears
        // the services before the fixture and its settings go.
        EkaAlertDiensten() = {[] { return true; }, [this] { return m_ini.get(); }};
        // Records a message and answers Yes, so a question in these tests goes ahead with the
        // operation and can still be checked by its text.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::Yes;
        };
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        // Office 3 names the storage table that KopieenMetBericht also puts its message in, and
        // its number 111111 returns in the settings dialog as the text of the second choice.
        VoerUit(QStringLiteral("INSERT INTO TavKantoren (ID, Kantoornaam, BECONnr, EKAblobTabel) "
                               "VALUES (3, 'K', '111111', '%1')")
                    .arg(StandaardOpslagtabelNaam()));
        ModuleStaat(Dm()).HuidigeGebruiker.KantoorID = 3;
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("b");
        k.Flag = 1;
        // BergKlant leaves the new client's ID in k; the copies and the company row below are tied
        // to it, and the company row supplies the name Bakkerij BV that the list shows.
        BergKlant(Dm(), k);
        m_klant = k.ID;
        VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, Bedrijfsnaam) VALUES (%1, 'Bakkerij BV')").arg(k.ID));
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetEKAwarning();
        EkaAlertDiensten() = {};
        VolledigeDbTest::TearDown();
    }
    void Kopie(int id, int dagen, int status, bool gelezen)
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, BelastingCode, Aanslagsoort, "
                                 "Aanslagnummer, Dagtekening, Gelezen, Status, Flag) VALUES (?, ?, 1, 'IB', 'DEF', ?, ?, "
                                 "?, ?, 1)"));
        // The values follow the order of the question marks, with Gelezen before Status, although
        // the parameters of Kopie have them the other way round. The date counts back from today,
        // so a copy keeps its age whenever the test runs, and the empty time becomes midnight.
        for (const QVariant& w : {QVariant(id), QVariant(m_klant), QVariant(QStringLiteral("123456789H%1").arg(id)),
                                  QVariant(QDateTime(QDate::currentDate().addDays(-dagen), QTime())),
                                  QVariant(gelezen), QVariant(status)})
            q.addBindValue(BindWaarde(w, Dm().ProviderSoort()));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Unread copies, ten days old, that all show one stored message.
    void KopieenMetBericht(std::initializer_list<int> ids)
    {
        TTavDocumentRec doc;
        doc.Bestandsnaam = QStringLiteral("bericht.rtf");
        doc.SoortDocument = QStringLiteral("RTF");
        doc.Blobtabel = StandaardOpslagtabelNaam();
        BergDocumentUitStream(Dm(), "{\\rtf1 Aanslag inkomstenbelasting\\par}", doc);
        for (int id : ids) Kopie(id, 10, 1, false);
        // No WHERE: whatever copies exist at this point get the message, so a test that needs a
        // copy without one must add it after this call.
        VoerUit(QStringLiteral("UPDATE TavEKA SET DocumentID = %1").arg(doc.ID));
    }
    int Rij(TTavDbLijst& l, int id)
    {
        // Looks the row up by ID, so the tests need not assume the order in which the list sorts;
        // the result is -1 when the copy is not shown.
        for (int r = 0; r < l.RijAantal(); ++r)
            if (l.Waarde(r, QStringLiteral("ID")).toInt() == id) return r;
        return -1;
    }
    int Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. A failed query then yields 0, but the test has already been marked as failed.
        EXPECT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }
    std::unique_ptr<TTavIniFile> m_ini;
    qint32 m_klant = 0;
    QStringList meldingen;
};

TEST_P(EkaAlertDialogTest, ListShowsTheCopiesThatAskForAttention)
{
    // Copies 2 and 3 differ in status alone, so it is status 20 that keeps copy 3 out until the
    // archive box is ticked. Copy 1 is the old and unread one, for the bold font and the alarm
    // colour.
    Kopie(1, 33, 5, false);
    Kopie(2, 10, 5, true);
    Kopie(3, 10, 20, true);
    TestLijst d;
    d.Toon();
    TTavDbLijst& l = *d.dbGridNieuweEKAs;
    ASSERT_EQ(l.RijAantal(), 2);
    EXPECT_EQ(d.LAantalEKAs->text(), QStringLiteral("Aantal EKA's/SBA's: 2"));
    const int oud = Rij(l, 1), nieuw = Rij(l, 2);
    const auto cel = [&l](int rij, int rol) { return l.model()->index(rij, 1).data(rol); };
    EXPECT_EQ(cel(oud, Qt::DisplayRole).toString(), QStringLiteral("Bakkerij BV"));
    EXPECT_TRUE(cel(oud, Qt::FontRole).value<QFont>().bold());  // unread
    EXPECT_FALSE(cel(nieuw, Qt::FontRole).isValid());
    EXPECT_EQ(cel(oud, Qt::ForegroundRole).value<QColor>(), NaarQKleur(KleurSchema().KleurAlarm()));
    EXPECT_EQ(cel(nieuw, Qt::ForegroundRole).value<QColor>(), NaarQKleur(KleurSchema().KleurTekst));
    // The status column shows the status's picture, not its letter.
    const QModelIndex status = l.model()->index(oud, 0);
    ASSERT_EQ(l.Kolommen().front().VeldNaam, QStringLiteral("StatusPic"));
    EXPECT_TRUE(status.data(Qt::DisplayRole).toString().isEmpty());
    // QImage counts images of different formats as unequal, so the picture is brought to one fixed
    // format before it is compared.
    EXPECT_EQ(status.data(Qt::DecorationRole).value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              dmTavImages().imlEkaStatussen.Beeld(AanslagStatusIndex(5)));
    d.cbxIncArchief->setChecked(true);
    EXPECT_EQ(l.RijAantal(), 3);

    // One copy goes without a question, two ask first.
    l.selectRow(Rij(l, 3));
    VerwijderGeselecteerdeEKAs(l, {d.bbTerug});
    EXPECT_TRUE(meldingen.isEmpty());
    // Deleting clears Flag and keeps the row in the table. The archive box is still ticked, so the
    // drop from three rows to two comes from Flag and not from the status.
    EXPECT_EQ(Getal(QStringLiteral("SELECT Flag FROM TavEKA WHERE ID = 3")), 0);
    EXPECT_EQ(l.RijAantal(), 2);
    l.selectAll();
    WijzigStatusGeselecteerdeEKAs(l, {d.bbTerug}, 3);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral(
                             "Wilt u van deze 2 kopieen van aanslagen de status wijzigen in 'Komt overeen' ?")});
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE Status = 3")), 2);
    // isHidden looks at the button's own state. isVisible would be false here whatever the
    // operation did, because the dialog is not on screen.
    EXPECT_FALSE(d.bbTerug->isHidden());
}

TEST_P(EkaAlertDialogTest, PopupPrintsTheSelectedCopiesAfterTheQuestion)
{
    Kopie(1, 10, 1, false);
    Kopie(2, 10, 1, false);
    TestLijst d;
    d.Toon();
    TTavDbLijst& l = *d.dbGridNieuweEKAs;
    ASSERT_EQ(l.RijAantal(), 2);
    ASSERT_NE(l.PopupMenu(), nullptr);
    QAction* afdrukken = nullptr;
    // The action is found by its text, trailing space included; a changed caption ends the test at
    // the null check rather than in a crash at trigger.
    for (QAction* a : l.PopupMenu()->actions())
        if (a->text() == QStringLiteral("Afdrukken geselecteerde EKA's/SBA's ")) afdrukken = a;
    ASSERT_NE(afdrukken, nullptr);
    EXPECT_EQ(afdrukken->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));

    // Cancelling the question prints nothing; the question lists the rows.
    l.selectAll();
    QStringList getoond;
    Beantwoord<TdlgVrgEKAAfdruk>([&](TdlgVrgEKAAfdruk* v) {
        getoond = v->Memo1->toPlainText().split(QLatin1Char('\n'));
        v->btnAnnuleren->click();
    });
    afdrukken->trigger();
    ASSERT_EQ(getoond.size(), 2);
    EXPECT_TRUE(getoond[0].endsWith(QStringLiteral("Bakkerij BV"))) << getoond[0].toStdString();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE Gelezen = %1").arg(BoolLiteral(true))), 0);

    // Confirmed, the selected copy goes to printing: this one has no stored
    // message, so the user is told and it stays unread, and the list goes on.
    l.clearSelection();
    l.selectRow(Rij(l, 2));
    meldingen.clear();
    Beantwoord<TdlgVrgEKAAfdruk>([](TdlgVrgEKAAfdruk* v) { v->btnAfdrukken->click(); });
    afdrukken->trigger();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("Fout bij verwerken opdracht:"))) << meldingen[0].toStdString();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE Gelezen = %1").arg(BoolLiteral(true))), 0);
    EXPECT_EQ(l.RijAantal(), 2);
    EXPECT_FALSE(d.bbTerug->isHidden());
}

TEST_P(EkaAlertDialogTest, SettingsAreStoredAndReloaded)
{
    TestInstellingen d;
    d.Toon();
    // Only an administrator may choose all copies; otherwise a stored 2
    // falls back on the first choice.
    const bool beheerder = IsSysteemBeheerder(Dm());
    ASSERT_EQ(d.Keuzes.size(), beheerder ? 3 : 2);
    EXPECT_TRUE(d.Keuzes[beheerder ? 2 : 0]->isChecked());
    EXPECT_EQ(d.Keuzes[1]->text(), QStringLiteral("Beconnummer 111111"));
    EXPECT_TRUE(d.cbxGlobalAlert->isHidden());
    EXPECT_TRUE(d.cbxShowBijStart->isHidden());  // no alert on
    d.cbxTermijn->click();
    EXPECT_FALSE(d.cbxShowBijStart->isHidden());
    d.edDagen->setText(QStringLiteral("5"));
    d.Keuzes[1]->setChecked(true);
    // OK is what stores: the values are read back through TEKAwarning and not from the dialog.
    // WelkeEKAs started at 2 and becomes 1, the index of the chosen button in Keuzes.
    d.bbOK->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(TEKAwarning::GetTermijnbewaking());
    EXPECT_EQ(TEKAwarning::GetDagenTermijn(), 5);
    EXPECT_EQ(TEKAwarning::GetWelkeEKAs(), 1);
}

// "Persoonlijke klantenlijst aanpassen..." is offered only when no
// client-list filter decides the user's list, and opens the list of the
// logged-in user.
TEST_P(EkaAlertDialogTest, ClientListButtonFollowsTheFilterAndOpensTheUsersList)
{
    const struct {
        bool filter, wachtwoord, zichtbaar;
    } gevallen[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    TTavModuleStaat& staat = ModuleStaat(Dm());
    for (const auto& g : gevallen) {
        staat.AutoFilter = g.filter;
        staat.AutoFilterPerWachtwoord = g.wachtwoord;
        TestInstellingen d;
        d.Toon();
        EXPECT_EQ(d.bbKlanten->isVisibleTo(&d), g.zichtbaar) << g.filter << g.wachtwoord;
    }
    staat.AutoFilter = staat.AutoFilterPerWachtwoord = false;

    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (9, 'v', 'Vera', 1)"));
    // Another user than the one SetUp logged in, so the heading shows whose list opens: with user
    // 7 still current it would end in G, not Vera.
    staat.HuidigeGebruiker.ID = 9;
    TestInstellingen d;
    d.Toon();
    ASSERT_TRUE(d.bbKlanten->isEnabled());
    QString kop;
    Beantwoord<TdlgKlantenGEbruiker>([&kop](TdlgKlantenGEbruiker* lijst) {
        kop = lijst->lKop->text();
        lijst->reject();
    });
    d.bbKlanten->click();
    EXPECT_EQ(kop, QStringLiteral("Persoonlijke klantenlijst van Vera"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
}

// F1 and the help button open the help topic of the list and of the
// settings.
TEST_P(EkaAlertDialogTest, HelpOpensTheTopicOfTheDialog)
{
    QStringList getoond;
    // The lambda holds a reference to a local, so HerstelHelpDiensten at the end has to replace it
    // before that local goes.
    HelpDiensten().toonOnderwerp = [&getoond](const QString& o) { getoond << o; };
    TestLijst lijst;
    lijst.Toon();
    TestInstellingen instellingen;
    instellingen.Toon();
    const std::pair<QDialog*, QString> gevallen[] = {{&lijst, QStringLiteral("EkaAlert")},
                                                     {&instellingen, QStringLiteral("Instellingen_EKA_alert")}};
    for (const auto& [dialoog, onderwerp] : gevallen) {
        getoond.clear();
        dialoog->show();
        QApplication::setActiveWindow(dialoog);
        QCoreApplication::processEvents();
        QTest::keyClick(dialoog, Qt::Key_F1);
        dialoog->findChild<QPushButton*>(QStringLiteral("bbHelp"))->click();
        dialoog->hide();
        // Two entries of the same topic, one from F1 and one from the button; if either did
        // nothing, the list would be one short.
        EXPECT_EQ(getoond, QStringList(2, onderwerp));
    }
    HerstelHelpDiensten();
}

// The copy window from the list: it steps through the list's copies,
// wrapping from the last to the first, and closing marks the shown copy
// read unless the comparison window says otherwise.
TEST_P(EkaAlertDialogTest, CopyWindowStepsThroughTheListAndMarksTheCopyRead)
{
    KopieenMetBericht({1, 2, 3});
    TestLijst d;
    d.Toon();
    TTavDbLijst& l = *d.dbGridNieuweEKAs;
    ASSERT_EQ(l.RijAantal(), 3);
    // Row 2 is the last of three, so one step forward from it has to wrap to row 0.
    const qint32 laatste = l.Waarde(2, QStringLiteral("ID")).toInt();
    const qint32 eerste = l.Waarde(0, QStringLiteral("ID")).toInt();
    qint32 getoond = 0;
    QString tekst;
    bool knoppen = false;
    Beantwoord<TdlgShowEKA>([&](TdlgShowEKA* venster) {
        knoppen = venster->sbNext->isVisibleTo(venster);
        venster->Navigeer(true);
        getoond = venster->GetoondeID();
        tekst = venster->Tekst->toPlainText();
        venster->accept();
    });
    OpenEKA(l, &d, laatste);
    EXPECT_TRUE(knoppen);
    EXPECT_EQ(getoond, eerste);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Aanslag inkomstenbelasting"))) << tekst.toStdString();
    // Two of the three copies: stepping away from the last one marked it read, as closing did for
    // the first. The copy in between was not shown and stays unread.
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE Gelezen = %1").arg(BoolLiteral(true))), 2);

    Beantwoord<TdlgShowEKA>([&](TdlgShowEKA* venster) {
        ASSERT_NE(AanslagVergelijkingsVenster(), nullptr);
        AanslagVergelijkingsVenster()->cbxOnGelezen->setChecked(true);
        venster->accept();
    });
    // Undoes the first round, so that a count of zero below tells that the second closing marked
    // nothing. The list runs its query again to match.
    VoerUit(QStringLiteral("UPDATE TavEKA SET Gelezen = %1").arg(BoolLiteral(false)));
    l.VoerQueryUit();
    OpenEKA(l, &d, eerste);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE Gelezen = %1").arg(BoolLiteral(true))), 0);
}

// Storing the status of a copy whose row is gone says so and stores
// nothing: not the comparison's assessment, not the copy's status.
TEST_P(EkaAlertDialogTest, CopyGoneWhileShownStoresNothing)
{
    KopieenMetBericht({1});
    TestLijst d;
    d.Toon();
    TTavDbLijst& l = *d.dbGridNieuweEKAs;
    ASSERT_EQ(l.RijAantal(), 1);
    const int aanslagen = Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen"));
    QStringList gemeld;
    Beantwoord<TdlgShowEKA>([&](TdlgShowEKA* venster) {
        // The copy disappears while its window is open. Messages up to this point are dropped and
        // those of BergStatus copied at once, so that neither opening nor closing the window can
        // add to them.
        VoerUit(QStringLiteral("DELETE FROM TavEKA"));
        meldingen.clear();
        venster->BergStatus();
        gemeld = meldingen;
        venster->reject();
    });
    OpenEKA(l, &d, l.Waarde(0, QStringLiteral("ID")).toInt());
    ASSERT_EQ(gemeld.size(), 1) << gemeld.join(u'\n').toStdString();
    EXPECT_TRUE(gemeld[0].contains(QLatin1String("EKA record niet gevonden")) &&
                !gemeld[0].contains(QLatin1String("Fout bij aanpassen")))
        << gemeld[0].toStdString();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen")), aanslagen);
}

IB_DB_TESTS(EkaAlertDialogTest);

}  // namespace
