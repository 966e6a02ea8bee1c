// The personal-data window driven as a user would: a new client with an
// 8-digit personal number, an existing client closed without a question,
// the number of another client that opens that client instead, and a
// number that another client got between typing and saving.
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "migration/tests/testserver.h"
#include "migration/vexilorsync.h"
#include "shell/nawgegevensdialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TestNAW : public TdlgNAWgegevens {
public:
    void Toon(TNAWGegevensRec& rec) { EersteKeerGetoond(&rec); }
};

class NAWDialogTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = Getal(QStringLiteral("SELECT ID FROM TavGebruikers"));
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }
    qint64 Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toLongLong();
    }
    static void Typ(QLineEdit* veld, const QString& tekst)
    {
        veld->setText(tekst);
        emit veld->textEdited(tekst);
        emit veld->editingFinished();
    }
    qint32 NieuweKlant(const QString& achternaam, const QString& bsn)
    {
        TNAWGegevensRec rec;
        TestNAW venster;
        venster.Toon(rec);
        Typ(venster.Veld(QStringLiteral("Achternaam")), achternaam);
        Typ(venster.Veld(QStringLiteral("GeboorteDatum")), QStringLiteral("01-01-1970"));
        Typ(venster.Veld(QStringLiteral("SoFiNummer")), bsn);
        venster.bbOk->click();
        EXPECT_EQ(venster.result(), 1) << meldingen.join(u'|').toStdString();
        return rec.KlantID;
    }
    QStringList meldingen;
    int antwoord = mr::OK;
};

TEST_P(NAWDialogTest, NieuweKlant)
{
    TNAWGegevensRec rec;
    TestNAW venster;
    venster.Toon(rec);
    EXPECT_TRUE(venster.bbWijzigSofi->isHidden());
    EXPECT_FALSE(venster.lInvullen->isHidden());
    Typ(venster.Veld(QStringLiteral("SoFiNummer")), QStringLiteral("12345678"));
    EXPECT_FALSE(venster.lOnjuistSofi->isHidden());
    Typ(venster.Veld(QStringLiteral("Achternaam")), QStringLiteral("Jansen"));
    Typ(venster.Veld(QStringLiteral("GeboorteDatum")), QStringLiteral("01-01-1970"));
    Typ(venster.Veld(QStringLiteral("SoFiNummer")), QStringLiteral("12345672"));
    EXPECT_EQ(venster.Veld(QStringLiteral("SoFiNummer"))->text(), QStringLiteral("012345672"));
    EXPECT_TRUE(venster.lOnjuistSofi->isHidden());
    EXPECT_FALSE(venster.lLeeftijd->text().isEmpty());
    venster.bbOk->click();
    EXPECT_EQ(venster.result(), 1) << meldingen.join(u'|').toStdString();
    ASSERT_NE(rec.KlantID, 0);
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    OpenPersoon(Dm(), rec.KlantID, klant, persoon, adres);
    EXPECT_EQ(persoon.SoFiNummer, QStringLiteral("012345672"));
    EXPECT_EQ(persoon.GeboorteDatum, QStringLiteral("01011970"));
}

// The dates are typed as the grids take them: "1-7-1960" is 1 July 1960
// and is stored so; a date that does not exist is refused by OK.
TEST_P(NAWDialogTest, DatumZonderVoorloopnullen)
{
    for (const char* getypt : {"31-02-1960", "1-7-1960"}) {
        SCOPED_TRACE(getypt);
        meldingen.clear();
        TNAWGegevensRec rec;
        TestNAW venster;
        venster.Toon(rec);
        Typ(venster.Veld(QStringLiteral("Achternaam")), QStringLiteral("Jansen"));
        QLineEdit* geboren = venster.Veld(QStringLiteral("GeboorteDatum"));
        geboren->setFocus();
        QTest::keyClicks(geboren, QString::fromLatin1(getypt));
        emit geboren->editingFinished();
        Typ(venster.Veld(QStringLiteral("SoFiNummer")), QStringLiteral("12345672"));
        venster.bbOk->click();
        if (QLatin1String(getypt) == QLatin1String("31-02-1960")) {
            EXPECT_NE(venster.result(), 1);
            EXPECT_EQ(meldingen.filter(QStringLiteral("Ongeldige datum")).size(), 1) << meldingen.join(u'|').toStdString();
            venster.bbAnnuleren->click();
            continue;
        }
        EXPECT_EQ(venster.result(), 1) << meldingen.join(u'|').toStdString();
        ASSERT_NE(rec.KlantID, 0);
        TavKlantenRec klant;
        TavPersonenRec persoon;
        TTavAdresRec adres;
        OpenPersoon(Dm(), rec.KlantID, klant, persoon, adres);
        EXPECT_EQ(persoon.GeboorteDatum, QStringLiteral("01071960"));
    }
}

// The window opens on the initials: what the user types at once lands there
// (the window's focus child takes the keys once it is active).
TEST_P(NAWDialogTest, OpentOpDeVoorletters)
{
    TNAWGegevensRec rec;
    TestNAW venster;
    venster.Toon(rec);
    venster.show();
    ASSERT_NE(venster.focusWidget(), nullptr);
    QTest::keyClicks(venster.focusWidget(), QStringLiteral("J."));
    EXPECT_EQ(venster.Veld(QStringLiteral("Voorvoegsels"))->text(), QStringLiteral("J."));
}

TEST_P(NAWDialogTest, BestaandeKlantSluitenZonderVraag)
{
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    meldingen.clear();
    TNAWGegevensRec rec;
    rec.KlantID = id;
    TestNAW venster;
    venster.Toon(rec);
    EXPECT_EQ(venster.Veld(QStringLiteral("Achternaam"))->text(), QStringLiteral("Jansen"));
    EXPECT_TRUE(venster.Veld(QStringLiteral("SoFiNummer"))->isReadOnly());
    EXPECT_FALSE(venster.bbWijzigSofi->isHidden());
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 1);
    venster.bbAnnuleren->click();
    EXPECT_EQ(venster.result(), 2);
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 0);
}

// The window hidden by the program, as the release of a chain of dialogs
// hides it, ends without OK or Cancel: its claim on the client ends too.
TEST_P(NAWDialogTest, VerborgenVensterGeeftDeKlantVrij)
{
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    TNAWGegevensRec rec;
    rec.KlantID = id;
    TestNAW venster;
    venster.Toon(rec);
    venster.show();
    ASSERT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 1);
    venster.hide();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 0);
}

// A client that another user is editing: OK closes the window at once,
// Ignore edits the client anyway; the other user's claim stays either way.
TEST_P(NAWDialogTest, KlantInGebruikBijEenAndereGebruiker)
{
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('klaas', 'Klaas Vaak', 1)"));
    const qint64 klaas = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'klaas'"));
    VoerUit(QStringLiteral("UPDATE TavKlanten SET LockGebruikerID = %1 WHERE ID = %2").arg(klaas).arg(id));
    for (const int keuze : {mr::OK, mr::Ignore}) {
        meldingen.clear();
        antwoord = keuze;
        TNAWGegevensRec rec;
        rec.KlantID = id;
        TestNAW venster;
        venster.Toon(rec);
        ASSERT_EQ(meldingen.size(), 1) << keuze;
        EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De gegevens van ")));
        EXPECT_TRUE(meldingen[0].contains(QStringLiteral("Jansen\r\nworden momenteel bewerkt door Klaas Vaak")))
            << meldingen[0].toStdString();
        if (keuze == mr::OK) {
            QCoreApplication::processEvents();  // the window closes through the event loop
            EXPECT_EQ(venster.result(), 2);
        } else {
            EXPECT_EQ(venster.Veld(QStringLiteral("Achternaam"))->text(), QStringLiteral("Jansen"));
            venster.bbAnnuleren->click();
        }
        EXPECT_EQ(Getal(QStringLiteral("SELECT LockGebruikerID FROM TavKlanten WHERE ID = %1").arg(id)), klaas);
    }
}

TEST_P(NAWDialogTest, NummerVanEenAndereKlant)
{
    const qint32 jansen = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    meldingen.clear();
    TNAWGegevensRec rec;
    TestNAW venster;
    venster.Toon(rec);
    antwoord = mr::No;
    Typ(venster.Veld(QStringLiteral("SoFiNummer")), QStringLiteral("123456782"));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Het BSN 123456782 is al aanwezig in de database.\r\n")));
    EXPECT_FALSE(venster.lSofiAanwezig->isHidden());
    antwoord = mr::Yes;
    Typ(venster.Veld(QStringLiteral("SoFiNummer")), QStringLiteral("123456782"));
    EXPECT_EQ(venster.Veld(QStringLiteral("Achternaam"))->text(), QStringLiteral("Jansen"));
    EXPECT_EQ(rec.KlantID, jansen);
    // Cancel after changes asks first; No keeps the window.
    Typ(venster.Veld(QStringLiteral("Voornaam")), QStringLiteral("Piet"));
    meldingen.clear();
    antwoord = mr::No;
    venster.bbAnnuleren->click();
    EXPECT_EQ(meldingen.size(), 1);
    EXPECT_EQ(venster.result(), 0);
    antwoord = mr::Yes;
    venster.bbAnnuleren->click();
    EXPECT_EQ(venster.result(), 2);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL")), 0);
}

// "NAW naar Vexilor": data that fail the checks of OK, or a country not
// written as in the list, stop with their message before anything is asked
// or sent; after the confirmation the client is saved and posted to the cloud
// product (a server on this machine) and the user is told so.
// A number that another client got after it was typed (another adviser's
// client saved first): OK refuses it with the message naming that client,
// for a new client and for a client whose number was changed, and the
// window stays open; no second person with the number is stored.
TEST_P(NAWDialogTest, NummerIntussenVanEenAndereKlant)
{
    const qint32 visser = NieuweKlant(QStringLiteral("Visser"), QStringLiteral("111222333"));
    struct Geval {
        qint32 klant;
        const char* bsn;
    };
    for (const Geval& g : {Geval{0, "222222220"}, Geval{visser, "333333330"}}) {
        const QString bsn = QLatin1String(g.bsn);
        SCOPED_TRACE(g.bsn);
        meldingen.clear();
        TNAWGegevensRec rec;
        rec.KlantID = g.klant;
        TestNAW venster;
        venster.Toon(rec);
        if (g.klant == 0) {
            Typ(venster.Veld(QStringLiteral("Achternaam")), QStringLiteral("Bakker"));
            Typ(venster.Veld(QStringLiteral("GeboorteDatum")), QStringLiteral("01-01-1980"));
        } else {
            venster.bbWijzigSofi->click();
        }
        Typ(venster.Veld(QStringLiteral("SoFiNummer")), bsn);
        ASSERT_TRUE(meldingen.size() <= 1) << meldingen.join(u'|').toStdString();
        NieuweKlant(QStringLiteral("Jansen"), bsn);
        meldingen.clear();
        venster.bbOk->click();
        EXPECT_EQ(meldingen.join(u'|').toStdString(), "Sofinummer " + bsn.toStdString() + " behoort al aan Jansen");
        EXPECT_EQ(venster.result(), 0);
        EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavPersonen WHERE SoFiNummer = '%1'").arg(bsn)), 1);
        antwoord = mr::Yes;  // closed without saving
        venster.bbAnnuleren->click();
        antwoord = mr::OK;
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavPersonen WHERE SoFiNummer = '111222333'")), 1);
}

TEST_P(NAWDialogTest, NawNaarVexilor)
{
    QTemporaryDir programmaMap;
    ASSERT_TRUE(programmaMap.isValid());
    ResetInstellingenStaat(programmaMap.path());
    ibtest::TTestServer server;
    {
        TTarvonikINI ini;
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorURL"), server.Adres());
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("InternetTestURL"), server.Adres() + QStringLiteral("/internet"));
    }
    VerwijderVexilorSync();
    VexilorDiensten().logMap = [&programmaMap] { return programmaMap.path(); };
    VexilorDiensten().inlogDialoog = [](TVexilorInlog& inlog) {
        inlog.Gebruikersnaam = QStringLiteral("kantoor");
        inlog.Wachtwoord = QStringLiteral("geheim");
        return true;
    };
    const qint32 id = NieuweKlant(QStringLiteral("Jansen"), QStringLiteral("123456782"));
    meldingen.clear();
    TNAWGegevensRec rec;
    rec.KlantID = id;
    TestNAW venster;
    venster.Toon(rec);
    Typ(venster.Veld(QStringLiteral("Achternaam")), QString());
    venster.bbNawNaarVexilor->click();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("De achternaam is nog niet ingevuld")});
    EXPECT_TRUE(server.Ontvangen.empty());
    Typ(venster.Veld(QStringLiteral("Achternaam")), QStringLiteral("Jansen"));
    meldingen.clear();

    Typ(venster.Veld(QStringLiteral("Land")), QStringLiteral("Belgie-Zuid"));
    venster.bbNawNaarVexilor->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De gegevens zijn (nog) niet geschikt voor synchronisatie naar Vexilor:")));
    EXPECT_TRUE(server.Ontvangen.empty());

    // A complete Dutch address, as the save checks it before anything is sent.
    Typ(venster.Veld(QStringLiteral("Land")), QString());
    Typ(venster.Veld(QStringLiteral("StraatPostbus")), QStringLiteral("Lindelaan"));
    Typ(venster.Veld(QStringLiteral("Huisnr")), QStringLiteral("7"));
    Typ(venster.Veld(QStringLiteral("Postcode")), QStringLiteral("3581AB"));
    Typ(venster.Veld(QStringLiteral("Plaats")), QStringLiteral("Utrecht"));
    meldingen.clear();
    server.Antwoord(200, "OK", "{}");  // the internet test
    server.Antwoord(200, "OK", "{}");  // the API server test
    server.Antwoord(200, "OK", "{\"access_token\": \"AT\", \"refresh_token\": \"RT\"}");
    venster.bbNawNaarVexilor->click();
    ASSERT_EQ(meldingen.size(), 2) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("NAW van deze klant opslaan in Vexilor (synchroniseren).\r\n")));
    EXPECT_EQ(meldingen[1], QStringLiteral("Synchronistatie voltooid."));
    ASSERT_FALSE(server.Ontvangen.empty());
    EXPECT_EQ(server.Ontvangen.back().Pad, QStringLiteral("/klanten/persoon"));
    EXPECT_TRUE(server.Ontvangen.back().Inhoud.contains("Jansen"));
    // The change was saved first.
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    OpenPersoon(Dm(), id, klant, persoon, adres);
    EXPECT_EQ(adres.Plaats, QStringLiteral("Utrecht"));

    venster.bbAnnuleren->click();
    VerwijderVexilorSync();
    VexilorDiensten() = TVexilorDiensten();
    ResetInstellingenStaat();
}

IB_DB_TESTS(NAWDialogTest);

}  // namespace
