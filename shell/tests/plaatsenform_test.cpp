// Placing a return of memory or a file in the client database (SQLite and
// PostgreSQL): the client found or made by its personal number, the document
// stored with its client link and first status line, the conversion flag,
// and the refusals that leave nothing behind.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/kantoorbron.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/conversieform.h"
#include "shell/tests/modaalantwoord.h"
#include "clients/klantrecordactie.h"
#include "clients/uitschatbestand.h"
#include "foundation/tarvonikini.h"
#include "shell/aangifteopslag.h"
#include "shell/tests/shelldbtest.h"
#include "testsupport/testaangifte.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kBsn = QStringLiteral("123456782");

// The main form placing this year's files: the files chosen come from the
// test; a placed document's claim is released directly.
struct PlaatsHoofdForm : TOrvHoofdForm {
    PlaatsHoofdForm() { BestandsExtensie = QStringLiteral("A22a"); }
    QStringList KiesTePlaatsenBestanden(const QString&) override { return TePlaatsen; }
    void BestandVrijgeven(int id) override { VrijgevenDocument(*DataModule(), id); }
    QStringList TePlaatsen;
};

class PlaatsenTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 1;
        // The user works in the head office, which the login made the current office.
        RegistreerDatabaseKantoorBron();
        ModuleStaat(Dm()).HuidigeGebruiker.KantoorID = GetHoofdkantoorID(Dm());
        ASSERT_TRUE(LaadKantoor(ModuleStaat(Dm()).HuidigeGebruiker.KantoorID));
    }
    void TearDown() override
    {
        WisKantoorIdentiteit();
        RegistreerKantoorBron(nullptr);
        ShellDbTest::TearDown();
    }

    // A return of last year's conversion in memory, not yet in the database.
    void Aangifte(const QString& achternaam)
    {
        a.Aangever(QStringLiteral("01061980")).Herbereken();
        ZetPersoonVeld(0, pveld::P_Achternaam, achternaam);
        ZetPersoonVeld(0, pveld::p_voorvoegsels, QStringLiteral("J."));
        ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("1234.56.782"));
        ZetPersoonVeld(0, pveld::P_StraatPostbus, QStringLiteral("Dorpsstraat"));
        ZetPersoonVeld(0, pveld::p_Huisnr, QStringLiteral("7"));
        ZetPersoonVeld(0, pveld::P_Plaats, QStringLiteral("Ede"));
        Invoer(0, b_PersoonID) = 0;
        Invoer(0, b_DocumentID) = 0;
        HuidigBestand() = achternaam;
    }

    int Aantal(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? 0 : d.Waarde(QStringLiteral("N")).toInt();
    }

    ibtest::TTestAangifte a;
};

// A converted return of a new client: the client is made from the return's
// name, address and normalised personal number, the return is stored as a
// converted document (flag 2) linked to the client as declarant, the
// client's return row points to it with status 2000; the placed return is
// left unclaimed. A second conversion of the same person finds that client
// and that converted document again, and says it stored over it.
TEST_P(PlaatsenTest, GeconverteerdeAangifteKrijgtKlantDocumentEnStatus)
{
    TOrvHoofdForm hoofd;
    Aangifte(QStringLiteral("Jansen"));
    int soort = 1;
    QString bestaand = QStringLiteral("?");
    ASSERT_NO_THROW(ASSERT_TRUE(hoofd.PlaatsInDatabase(soort, &bestaand))) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(soort, 1);
    EXPECT_EQ(bestaand, QString());
    const qint32 klant = Invoer(0, b_PersoonID);
    const int document = hoofd.DocumentID;
    ASSERT_NE(klant, 0);
    ASSERT_NE(document, 0);
    EXPECT_EQ(ZoekActievePersoon(Dm(), kBsn), klant);
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec adres;
    OpenPersoon(Dm(), klant, k, p, adres);
    EXPECT_EQ(p.Achternaam, QStringLiteral("Jansen"));
    EXPECT_EQ(adres.Plaats, QStringLiteral("Ede"));
    EXPECT_EQ(k.TypeKlant, QStringLiteral("p"));

    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), document, rec, true));
    EXPECT_EQ(rec.Flag, 2);
    EXPECT_EQ(rec.LockGebruikerID, 0);
    EXPECT_TRUE(rec.Bestandsnaam.startsWith(QStringLiteral("jansen."))) << rec.Bestandsnaam.toStdString();
    EXPECT_FALSE(hoofd.IsConversieModus());
    EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavKlantenDocumenten WHERE DocumentID = %1 AND KlantID = %2 "
                                    "AND Kenmerk = 'A'")
                         .arg(document)
                         .arg(klant)),
              1);
    const qint32 aangifteID = GetAangifteID(Dm(), klant, 2021, 40, 1, 0);
    ASSERT_NE(aangifteID, 0);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), aangifteID), 2000);
    EXPECT_EQ(Aantal(QStringLiteral("SELECT DocumentID AS N FROM TavAangifte WHERE ID = %1").arg(aangifteID)), document);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);

    // Again, as from another database: the client is found by number.
    hoofd.ResetAlles();
    hoofd.ZetDocumentID(0);
    Aangifte(QStringLiteral("Jansen"));
    Invoer(0, b_PersoonID) = klant + 500;
    soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort, &bestaand)) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(Invoer(0, b_PersoonID), klant);
    EXPECT_EQ(hoofd.DocumentID, document);
    QString klantNaam;
    GetKlantNaam(Dm(), klant, klantNaam);
    EXPECT_EQ(bestaand, QStringLiteral("de aangifte IB2021 van ") + klantNaam + QStringLiteral(" was al aanwezig (") +
                            rec.Bestandsnaam + QStringLiteral(") en is overschreven"));
    EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavKlanten")), 1);
}

// A return converted from one of last year's database documents is stored
// as its client's converted document, linked through the conversion table,
// with its return row, and left unclaimed. Stored again from the same
// document (the conversion done again, also by another adviser at the same
// moment), it goes into that document and says so.
TEST_P(PlaatsenTest, GeconverteerdDocumentVanVorigJaar)
{
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    klant.NieuweKlant = persoon.NieuwPersoon = true;
    persoon.Voorvoegsels = QStringLiteral("J.");
    persoon.Achternaam = QStringLiteral("Jansen");
    persoon.SoFiNummer = kBsn;
    SavePersoon(Dm(), klant, persoon, adres);
    TTavDocumentRec vorigJaar;
    vorigJaar.Bestandsnaam = QStringLiteral("jansen.a21a");
    vorigJaar.SoortDocument = QStringLiteral("Kalvor2021");
    BergDocumentUitStream(Dm(), QByteArray("x"), vorigJaar);
    TOrvHoofdForm hoofd;
    QString bestaand = QStringLiteral("?");
    const auto opslaan = [&] {
        hoofd.ResetAlles();
        hoofd.ZetDocumentID(0);
        Aangifte(QStringLiteral("Jansen"));
        Invoer(0, b_PersoonID) = klant.ID;
        hoofd.OpslaanGeconverteerdBestand(QString::number(vorigJaar.ID), &bestaand);
    };
    ASSERT_NO_THROW(opslaan()) << meldingen.join(u'|').toStdString();
    const int document = hoofd.DocumentID;
    ASSERT_NE(document, 0);
    EXPECT_EQ(bestaand, QString());
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), document, rec, true));
    EXPECT_EQ(rec.Flag, 2);
    EXPECT_EQ(rec.LockGebruikerID, 0);
    EXPECT_EQ(GetConversieDocumentID(Dm(), vorigJaar.ID), document);
    const int documenten = Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten"));
    const qint32 aangifteID = GetAangifteID(Dm(), klant.ID, 2021, 40, 1, 0);
    ASSERT_NE(aangifteID, 0);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), aangifteID), 2000);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    EXPECT_FALSE(hoofd.IsConversieModus());

    ASSERT_NO_THROW(opslaan()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(hoofd.DocumentID, document);
    EXPECT_EQ(bestaand, QStringLiteral("de aangifte IB2021 van J. Jansen was al aanwezig (") + rec.Bestandsnaam +
                            QStringLiteral(") en is overschreven"));
    ASSERT_TRUE(GetDocument(Dm(), document, rec, true));
    EXPECT_EQ(rec.LockGebruikerID, 0);
    EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten")), documenten);
    EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavAangifte")), 1);
}

// The client's active return of this year: declining the overwrite
// question (or quiet mode) stops the placing, and nothing of it is kept;
// Yes stores the return over that document.
TEST_P(PlaatsenTest, BestaandeAangifteVanDeKlant)
{
    TOrvHoofdForm hoofd;
    Aangifte(QStringLiteral("Jansen"));
    int soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort));
    const int bestaand = hoofd.DocumentID;
    ZetDocumentFlag(Dm(), bestaand, 1);
    const int documenten = Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten"));

    struct Geval {
        const char* wat;
        bool stil;
        int antwoord;
    };
    for (const Geval& g : {Geval{"nee", false, mr::No}, Geval{"stil", true, mr::Yes}}) {
        SCOPED_TRACE(g.wat);
        hoofd.ResetAlles();
        hoofd.ZetDocumentID(0);
        Aangifte(QStringLiteral("Jansen"));
        HuidigBestand() = QStringLiteral("Jansen nieuw");
        hoofd.StilleModus = g.stil;
        standaardAntwoord = g.antwoord;
        meldingen.clear();
        soort = 1;
        try {
            hoofd.PlaatsInDatabase(soort);
            ADD_FAILURE() << "placed";
        } catch (const ETavFout& e) {
            EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("Een aangifte IB2021 van "))) << e.Melding().toStdString();
            EXPECT_TRUE(e.Melding().contains(QStringLiteral(" is al aanwezig (jansen."))) << e.Melding().toStdString();
        }
        EXPECT_EQ(meldingen.size(), g.stil ? 0 : 1);
        EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten")), documenten);
        EXPECT_EQ(Dm().TransactieNiveau(), 0);
        EXPECT_FALSE(hoofd.IsConversieModus());
    }

    hoofd.StilleModus = false;
    hoofd.ResetAlles();
    hoofd.ZetDocumentID(0);
    Aangifte(QStringLiteral("Jansen"));
    HuidigBestand() = QStringLiteral("Jansen nieuw");
    standaardAntwoord = mr::Yes;
    soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort));
    EXPECT_EQ(hoofd.DocumentID, bestaand);
    EXPECT_EQ(Aantal(QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten")), documenten);
}

// Name and address differing from the database's: "Ja, alles" overwrites
// the client and is remembered, so the next return asks nothing, until the
// choice is cleared; "Annuleren" stops the placing.
TEST_P(PlaatsenTest, AfwijkendeNAWGegevens)
{
    TOrvHoofdForm hoofd;
    Aangifte(QStringLiteral("Jansen"));
    int soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort));
    const qint32 klant = Invoer(0, b_PersoonID);
    auto plaats = [&](const QString& plaatsnaam) {
        hoofd.ResetAlles();
        hoofd.ZetDocumentID(0);
        Aangifte(QStringLiteral("Jansen"));
        ZetPersoonVeld(0, pveld::P_Plaats, plaatsnaam);
        int s = 1;
        hoofd.PlaatsInDatabase(s);
    };
    auto plaatsInDatabase = [&] {
        TavKlantenRec k;
        TavPersonenRec p;
        TTavAdresRec adres;
        OpenPersoon(Dm(), klant, k, p, adres);
        return adres.Plaats;
    };
    meldingen.clear();
    antwoorden = {mr::YesToAll};
    ASSERT_NO_THROW(plaats(QStringLiteral("Wageningen")));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De NAW-gegevens in de database: \r\n"))) << meldingen[0].toStdString();
    EXPECT_EQ(plaatsInDatabase(), QStringLiteral("Wageningen"));
    ASSERT_NO_THROW(plaats(QStringLiteral("Bennekom")));
    EXPECT_EQ(meldingen.size(), 1);
    EXPECT_EQ(plaatsInDatabase(), QStringLiteral("Bennekom"));

    hoofd.WisNAWKeuze();
    antwoorden = {mr::Cancel};
    try {
        plaats(QStringLiteral("Arnhem"));
        ADD_FAILURE() << "placed";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Converteren aangifte geannuleerd"));
    }
    EXPECT_EQ(meldingen.size(), 2);
    EXPECT_EQ(plaatsInDatabase(), QStringLiteral("Bennekom"));
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
}

// A converted return whose partner is not yet a client and lives at the
// declarant's address: the partner becomes a client without the question
// about differing name and address data.
TEST_P(PlaatsenTest, NieuwePartnerOpHetAdresVanDeAangever)
{
    TOrvHoofdForm hoofd;
    Aangifte(QStringLiteral("Jansen"));
    a.Partner(QStringLiteral("15031982")).Herbereken();
    ZetPersoonVeld(1, pveld::P_Achternaam, QStringLiteral("Visser"));
    ZetPersoonVeld(1, pveld::p_voorvoegsels, QStringLiteral("A."));
    ZetPersoonVeld(1, pveld::P_Sofi, QStringLiteral("1112.22.333"));
    Invoer(1, b_PersoonID) = 0;
    meldingen.clear();
    int soort = 1;
    ASSERT_NO_THROW(ASSERT_TRUE(hoofd.PlaatsInDatabase(soort))) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    const qint32 partner = ZoekActievePersoon(Dm(), QStringLiteral("111222333"));
    ASSERT_NE(partner, 0);
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec adres;
    OpenPersoon(Dm(), partner, k, p, adres);
    EXPECT_EQ(p.Achternaam, QStringLiteral("Visser"));
    EXPECT_EQ(adres.StraatPostbus, QStringLiteral("Dorpsstraat"));
}

// A taken-out file put back while its document was released meanwhile: in
// quiet mode the placing stops with the reason and stores nothing.
TEST_P(PlaatsenTest, TerugplaatsenVanEenVrijgegevenDocument)
{
    TOrvHoofdForm hoofd;
    hoofd.Toepassing = QStringLiteral("Bswkvk9661");
    Aangifte(QStringLiteral("Jansen"));
    int soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort));
    const int document = hoofd.DocumentID;
    ZetDocumentFlag(Dm(), document, 1);

    hoofd.ResetAlles();
    hoofd.ZetDocumentID(0);
    Aangifte(QStringLiteral("Jansen"));
    ZetPersoonVeld(0, pveld::DataBaseID, DatabaseGUID(Dm()));
    Invoer(0, b_DocumentID) = document;
    hoofd.StilleModus = true;
    soort = 3;
    try {
        hoofd.PlaatsInDatabase(soort);
        ADD_FAILURE() << "placed";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Het bestand in de database is vrijgegeven of ontgrendeld"));
    }
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
}

// Placing this year's files: the client of the first return lives in another
// office and the extension file holds him; "Afbreken" on that warning stops
// the run after that return, so the second return is not placed.
TEST_P(PlaatsenTest, AfbrekenBijOvernameUitSchatStoptHetPlaatsen)
{
    PlaatsHoofdForm hoofd;
    Aangifte(QStringLiteral("Jansen"));
    int soort = 1;
    ASSERT_NO_THROW(hoofd.PlaatsInDatabase(soort));
    const qint32 klant = Invoer(0, b_PersoonID);
    TTavKantoorRec filiaal;
    filiaal.Kantoornaam = QStringLiteral("Filiaal");
    BergKantoor(Dm(), filiaal);
    VoerUit(QStringLiteral("UPDATE TavKlanten SET KantoorID = %1 WHERE ID = %2").arg(filiaal.ID).arg(klant));
    VoerUit(QStringLiteral("DELETE FROM TavUitSchatVelden WHERE KlantID = %1").arg(klant));

    QTemporaryDir map;
    {
        QFile f(map.filePath(QStringLiteral("UitSchat.21")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        TUitSchatBestandRec rec;
        rec.ZetTekst(129, 87, QStringLiteral("Jansen"));
        rec.ZetTekst(1935, 10, kBsn);
        f.write(rec.Data());
    }
    TTarvonikINI().WriteString(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"), map.path());

    const QStringList bestanden{map.filePath(QStringLiteral("Jansen.") + hoofd.GeefExtensie()),
                                map.filePath(QStringLiteral("Pietersen.") + hoofd.GeefExtensie())};
    hoofd.ResetAlles();
    Aangifte(QStringLiteral("Jansen"));
    SchrijfAangifteBestand(bestanden[0]);
    hoofd.ResetAlles();
    Aangifte(QStringLiteral("Pietersen"));
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("111222333"));
    SchrijfAangifteBestand(bestanden[1]);
    hoofd.ResetAlles();

    QStringList resultaten;
    FoutRoutineDiensten().toonResultatenMetKop = [&resultaten](const QStringList& r, const QString&, const QString&) {
        resultaten = r;
    };
    Beantwoord<TfrmConversie>([](TfrmConversie* w) { w->bbStart->click(); });
    meldingen.clear();
    standaardAntwoord = mr::Abort;
    hoofd.TePlaatsen = bestanden;
    hoofd.BestandsbeheerClassic(3, 1, false);

    EXPECT_TRUE(meldingen.join(u'|').contains(QStringLiteral("bevindt zich in kantoor: Filiaal"))) << meldingen.join(u'|').toStdString();
    ASSERT_EQ(resultaten.size(), 2) << resultaten.join(u'|').toStdString();
    EXPECT_TRUE(resultaten[0].contains(QStringLiteral(" In database gezet"))) << resultaten[0].toStdString();
    EXPECT_TRUE(resultaten[1].startsWith(QStringLiteral("  Gestopt: "))) << resultaten[1].toStdString();
    EXPECT_EQ(ZoekActievePersoon(Dm(), QStringLiteral("111222333")), 0);
    EXPECT_FALSE(UitSchatImportGestopt());
    FoutRoutineDiensten().toonResultatenMetKop = nullptr;
    TTarvonikINI().DeleteKey(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"));
    WisKadGegevens();
}

// With more than one office the placing window asks where new clients go:
// the office chosen there becomes the current office, and the client made
// from the placed file lives in it, not in the user's own office.
TEST_P(PlaatsenTest, NieuweKlantKomtInHetGekozenKantoor)
{
    PlaatsHoofdForm hoofd;
    TTavKantoorRec filiaal;
    filiaal.Kantoornaam = QStringLiteral("Filiaal");
    BergKantoor(Dm(), filiaal);

    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("Jansen.") + hoofd.GeefExtensie());
    Aangifte(QStringLiteral("Jansen"));
    SchrijfAangifteBestand(bestand);
    hoofd.ResetAlles();

    QStringList kantoren;
    Beantwoord<TfrmConversie>([&kantoren, &filiaal](TfrmConversie* w) {
        for (int i = 0; i < w->cbxKantoor->count(); ++i) kantoren << w->cbxKantoor->itemText(i);
        w->cbxKantoor->setCurrentIndex(w->cbxKantoor->findData(filiaal.ID));
        w->bbStart->click();
    });
    FoutRoutineDiensten().toonResultatenMetKop = [](const QStringList&, const QString&, const QString&) {};
    hoofd.TePlaatsen = {bestand};
    hoofd.BestandsbeheerClassic(3, 1, false);

    EXPECT_EQ(kantoren.size(), 2) << kantoren.join(u'|').toStdString();
    const qint32 klant = ZoekActievePersoon(Dm(), kBsn);
    ASSERT_NE(klant, 0) << meldingen.join(u'|').toStdString();
    TavKlantenRec k;
    TavPersonenRec p;
    TTavAdresRec adres;
    OpenPersoon(Dm(), klant, k, p, adres);
    EXPECT_EQ(k.KantoorID, filiaal.ID);
    EXPECT_EQ(HuidigKantoor().ID, filiaal.ID);
    FoutRoutineDiensten().toonResultatenMetKop = nullptr;
}

}  // namespace

// Opening a locked or taken-out return warns with the return's name as the
// user typed it, not the stored lower-case file name.
TEST_P(PlaatsenTest, VergrendeldeAangifteNoemtDeNaamZoalsGetypt)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'Piet', 1)"));
    for (const qint32 houder : {0, 7}) {
        TTavDocumentRec d;
        d.Nieuw = true;
        d.Bestandsnaam = QStringLiteral("jansen 2021.a22a");
        d.Omschrijving = QStringLiteral("Jansen 2021");
        d.SoortDocument = QStringLiteral("Bswkvk9661");
        d.Blobtabel = QStringLiteral("Standaardopslagtabel");
        d.AlleenLezen = true;
        d.Flag = 1;
        BergDocumentUitStream(Dm(), QByteArray("aangifte"), d);
        if (houder != 0)
            VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = %1 WHERE ID = %2").arg(houder).arg(d.ID));
        meldingen.clear();
        TOrvHoofdForm hoofd;
        EXPECT_TRUE(hoofd.BestandOk(static_cast<int>(d.ID)));
        ASSERT_EQ(meldingen.size(), 1) << houder;
        EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Jansen 2021\r\nDeze aangifte is ")))
            << meldingen[0].toStdString();
    }
}

// The document lists name the program's kind by the return-file title; a
// database that still holds the application code there gets the title, an
// office's own description stays.
TEST_P(PlaatsenTest, DocumentsoortHeeftDeOmschrijvingVanDeGebruiker)
{
    struct Hoofd : TOrvHoofdForm {
        void Registreer()
        {
            InitIniConst();
            UpdateSoortDocumenten();
        }
    } hoofd;
    const auto omschrijving = [] {
        TTavDataSet d(cursorsoort::Vooruit,
                      QStringLiteral("SELECT Omschrijving FROM TavSoortDocumenten WHERE Code = 'Bswkvk9661'"));
        return d.Eof() ? QStringLiteral("(geen)") : d.Waarde(QStringLiteral("Omschrijving")).toString();
    };
    const struct {
        const char* opgeslagen;  // nullptr: no row yet
        const char* daarna;
    } gevallen[] = {
        {nullptr, "Aangiften IB 2021"},
        {"Aangiften Bswkvk9661", "Aangiften IB 2021"},
        {"Aangiften van ons kantoor", "Aangiften van ons kantoor"},
    };
    for (const auto& g : gevallen) {
        if (g.opgeslagen)
            VoerUit(QStringLiteral("UPDATE TavSoortDocumenten SET Omschrijving = '%1' WHERE Code = 'Bswkvk9661'")
                        .arg(QLatin1String(g.opgeslagen)));
        else
            VoerUit(QStringLiteral("DELETE FROM TavSoortDocumenten WHERE Code = 'Bswkvk9661'"));
        hoofd.Registreer();
        EXPECT_EQ(omschrijving(), QLatin1String(g.daarna)) << (g.opgeslagen ? g.opgeslagen : "");
    }
}

IB_DB_TESTS(PlaatsenTest);
