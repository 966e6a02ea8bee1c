// The user chooser, the user details and the password dialog as the user
// works them: which users the chooser lists and returns, the fields the
// details dialog stores on closing, a user who cannot report to himself,
// and the checks of a new password.

#include "controls/tavdblijstform.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "shell/gebruikergegevensdialog.h"
#include "shell/kiesgebruikerdialog.h"
#include "shell/wachtwoorddialog.h"
#include "shell/tests/shelldbtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Works the user chooser, the user details dialog and the password dialog and checks what they
// return and store. The chooser gets the address of an ID through Toon and writes the choice back
// into it, with 0 for nobody. The fixture stores two offices and four users, one of them a former
// employee, with Piet of Noord as the current user. The password test stands apart and uses no
// database fixture.
class TestKiezer : public TdlgKiesGebruiker {
public:
    void Toon(qint32& id) { EersteKeerGetoond(&id); }
};

class GebruikerDialoogTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_noord = Kantoor(QStringLiteral("Noord"));
        m_zuid = Kantoor(QStringLiteral("Zuid"));
        m_piet = Gebruiker(QStringLiteral("piet"), QStringLiteral("Piet"), m_noord);
        m_anna = Gebruiker(QStringLiteral("anna"), QStringLiteral("Anna"), m_noord);
        m_zuider = Gebruiker(QStringLiteral("zuider"), QStringLiteral("Zuider"), m_zuid);
        m_oud = Gebruiker(QStringLiteral("oud"), QStringLiteral("Oud"), m_noord);
        // Flag 0 makes Oud a former employee, which keeps him out of the chooser until
        // cbOudMedewerkers is ticked.
        VoerUit(QStringLiteral("UPDATE TavGebruikers SET Flag = 0 WHERE ID = %1").arg(m_oud));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_piet;
        ModuleStaat(Dm()).HuidigeGebruiker.KantoorID = m_noord;
    }
    qint32 Kantoor(const QString& naam)
    {
        TTavKantoorRec k;
        k.Kantoornaam = naam;
        BergKantoor(Dm(), k);
        return k.ID;
    }
    qint32 Gebruiker(const QString& login, const QString& naam, qint32 kantoor)
    {
        TTavGebruikerRec g;
        g.Gebruikersnaam = login;
        g.Naam = naam;
        g.KantoorID = kantoor;
        BergGebruiker(Dm(), g);
        return static_cast<qint32>(g.ID);
    }
    static QStringList Namen(TTavDbLijst* lijst)
    {
        // Keeps the order of the list, so comparing with Anna and Piet also checks the sorting:
        // Piet was stored first.
        QStringList namen;
        for (int r = 0; r < lijst->RijAantal(); ++r) namen << lijst->Waarde(r, QStringLiteral("Naam")).toString();
        return namen;
    }
    qint32 m_noord = 0, m_zuid = 0, m_piet = 0, m_anna = 0, m_zuider = 0, m_oud = 0;
};

TEST_P(GebruikerDialoogTest, KiezerToontKiestEnKiestNiemand)
{
    qint32 id = m_anna;
    TestKiezer kiezer;
    kiezer.Toon(id);
    EXPECT_FALSE(kiezer.cbOudMedewerkers->isHidden());
    EXPECT_FALSE(kiezer.cbAlleKantoren->isHidden());
    EXPECT_EQ(Namen(kiezer.Lijst), (QStringList{QStringLiteral("Anna"), QStringLiteral("Piet")}));
    kiezer.cbAlleKantoren->setChecked(true);
    kiezer.cbOudMedewerkers->setChecked(true);
    // Both filters are lifted: Zuider comes in by the office box and Oud by the other, next to
    // Anna and Piet.
    EXPECT_EQ(kiezer.Lijst->RijAantal(), 4);
    kiezer.Lijst->SorteerOp(QStringLiteral("Manager"));
    EXPECT_TRUE(kiezer.Lijst->LaatsteSQL().contains(QStringLiteral("ORDER BY TavManager.Naam")));
    // None of these users has a manager, so four rows after the sort show that the link to the
    // manager does not drop users without one.
    EXPECT_EQ(kiezer.Lijst->RijAantal(), 4);
    kiezer.Lijst->GaNaarID(m_zuider);
    kiezer.bbOk->click();
    EXPECT_EQ(kiezer.result(), 1);
    EXPECT_EQ(id, m_zuider);

    TestKiezer niemand;
    niemand.Toon(id);
    niemand.bbNiemand->click();
    // Choosing nobody also closes with result 1, so 0 in id is an answer and not a cancel.
    EXPECT_EQ(niemand.result(), 1);
    EXPECT_EQ(id, 0);

    // One office and no former employees: both choices hidden.
    VoerUit(QStringLiteral("DELETE FROM TavGebruikers WHERE KantoorID = %1 OR Flag = 0").arg(m_zuid));
    VoerUit(QStringLiteral("DELETE FROM TavKantoren WHERE ID = %1").arg(m_zuid));
    TestKiezer enkel;
    enkel.Toon(id);
    EXPECT_TRUE(enkel.cbOudMedewerkers->isHidden());
    EXPECT_TRUE(enkel.cbAlleKantoren->isHidden());
    // Zuider went with his office and Oud by his Flag, which leaves Anna and Piet.
    EXPECT_EQ(enkel.Lijst->RijAantal(), 2);
}

TEST_P(GebruikerDialoogTest, GegevensOpgeslagenBijSluiten)
{
    TdlgGebruikerGegevens dialoog(Dm(), m_piet);
    EXPECT_EQ(dialoog.lGebruikersnaam->text(), QStringLiteral("piet"));
    EXPECT_TRUE(dialoog.cbDocumentgroep->isHidden());
    EXPECT_TRUE(dialoog.bbWachtwoord->isHidden());
    dialoog.eNaam->setText(QStringLiteral("Piet Jansen"));
    QTest::keyClicks(dialoog.Voorletters, QStringLiteral("P.J.K.L.M.N.O.P.Q."));  // at most 15
    dialoog.Achternaam->setText(QStringLiteral("Jansen"));
    dialoog.Email->setText(QStringLiteral("piet@kantoor.nl"));
    dialoog.cbKantoor->setCurrentIndex(dialoog.cbKantoor->findData(m_zuid));

    dialoog.ZetManager(m_piet);
    // value(0) gives an empty text when no message came, so a missing refusal fails the check
    // instead of indexing past the end. The manager stays empty after the refusal.
    EXPECT_EQ(meldingen.value(0), QStringLiteral("Een gebruiker kan niet aan zichzelf rapporteren.\r\nKies een andere mananger."));
    EXPECT_EQ(dialoog.lManager->text(), QString());
    dialoog.ZetManager(m_anna);
    EXPECT_EQ(dialoog.lManager->text(), QStringLiteral("Anna"));

    dialoog.bbSluiten->click();
    EXPECT_EQ(dialoog.result(), 1);
    TTavGebruikerRec gelezen;
    ASSERT_TRUE(GetGebruiker(Dm(), m_piet, gelezen));
    EXPECT_EQ(gelezen.Naam, QStringLiteral("Piet Jansen"));
    // The 18 typed characters stop at 15, which cuts off after the second P and before its full
    // stop. The field Voorletters is stored in GebrVoorvoegsels.
    EXPECT_EQ(gelezen.GebrVoorvoegsels, QStringLiteral("P.J.K.L.M.N.O.P"));
    EXPECT_EQ(gelezen.GebrAchternaam, QStringLiteral("Jansen"));
    EXPECT_EQ(gelezen.Email, QStringLiteral("piet@kantoor.nl"));
    EXPECT_EQ(gelezen.KantoorID, m_zuid);
    EXPECT_EQ(gelezen.Manager1ID, m_anna);

    try {
        TdlgGebruikerGegevens ontbreekt(Dm(), 999);
        // Reached when the constructor accepts an unknown ID; without it the test would pass
        // though no exception came.
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Gebruiker met ID= 999 niet gevonden"));
    }
}

IB_DB_TESTS(GebruikerDialoogTest);

TEST(WachtwoordDialoog, ControlesEnToetsen)
{
    EXPECT_EQ(WachtwoordControle(QString(), QStringLiteral("a"), QStringLiteral("a")),
              QStringLiteral("Het ingevoerde oude wachtwoord is leeg"));
    // The new password and its repeat also differ here, yet the message is about the empty one:
    // emptiness is checked before equality.
    EXPECT_EQ(WachtwoordControle(QStringLiteral("o"), QString(), QStringLiteral("a")),
              QStringLiteral("Het ingevoerde nieuwe wachtwoord is leeg"));
    EXPECT_EQ(WachtwoordControle(QStringLiteral("o"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("De ingevoerde nieuwe wachtwoorden zijn niet gelijk aan elkaar"));
    EXPECT_EQ(WachtwoordControle(QStringLiteral("o"), QStringLiteral("a"), QStringLiteral("a")), QString());

    TfrmWachtwoord dialoog;
    dialoog.show();
    dialoog.eOud->setFocus();
    // Letters and digits get through; the dash, the space and the exclamation mark are dropped
    // while typing.
    QTest::keyClicks(dialoog.eOud, QStringLiteral("ab-1 !c"));
    EXPECT_EQ(dialoog.eOud->text(), QStringLiteral("ab1c"));
    EXPECT_EQ(dialoog.eOud->echoMode(), QLineEdit::Password);
}

}  // namespace
