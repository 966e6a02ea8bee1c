// The migration manager window over a client database, driven as a user would.
#include "migration/migratiedialog.h"
#include "migration/vexilorsync.h"

#include "database/bezwaarmigratie.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "controls/persoonlijkeinstellingen.h"
#include "controls/tavdblijstform.h"
#include "foundation/tavinifile.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QItemSelectionModel>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// Fixture for the dialog tests: a full client database, settings in a temporary folder and message
// boxes replaced by a recorder. The helpers put returns straight into the tables, so a test can
// check which rows the window shows and what it does with them.
class MigratieManagerDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A return or fatal failure in the base SetUp doesn't stop this function, so it has to
        // stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = dbauth::Geen;
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        // The settings folder is redirected before the ini object below is made, so the values
        // land under m_programma and not in real settings.
        ResetInstellingenStaat(m_programma.path());
        TTarvonikINI ini;
        // With upload set to "n" the sync works in export mode, and the URL setting then holds a
        // folder to write to instead of a server address.
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorUpload"), QStringLiteral("n"));
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorURL"), m_export.path());
        // Messages are collected in m_meldingen and answered with 1, so no box waits for a click.
        // The lambda holds this, which is why TearDown puts the normal services back before the
        // fixture goes.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << m;
            return 1;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetInstellingenStaat();
        VolledigeDbTest::TearDown();
    }
    // A client with a sent 2021 return.
    qint32 MaakVerzondenAangifte(int n, const QString& omschrijving = {}, const QString& verzonden = QStringLiteral("01032022"))
    {
        // The records are stored in order of dependence: BergKlant fills k.ID, which the person,
        // the link and the year record need, and BergDocumentInfo fills d.ID for the link. The
        // document ID is the result, because migration rows hang on the document and not on the
        // client.
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        TavPersonenRec p;
        p.KlantID = k.ID;
        p.Achternaam = QStringLiteral("Klant%1").arg(n);
        BergPersoon(Dm(), p);
        TTavDocumentRec d;
        // The number makes the name recognisable in the list: 3 gives klant3.a21, shown as
        // "klant3" when there is no description.
        d.Bestandsnaam = QStringLiteral("klant%1.a21").arg(n);
        d.SoortDocument = QStringLiteral("A21");
        d.Omschrijving = omschrijving;
        d.Flag = 1;
        BergDocumentInfo(Dm(), d);
        CreateKlantenDocumentenRec(Dm(), k.ID, d.ID, QStringLiteral("A"));
        TUitschatveldenRec u;
        u.KlantID = k.ID;
        u.Jaar = 2021;
        // The send date is stored as ddmmyyyy text, so "01032022" is 1 March 2022. This format
        // doesn't sort by date as plain text, which the sorting test relies on.
        u.AangifteVerzonden = verzonden;
        u.Tabel = QStringLiteral("TavUitSchatVelden");
        BergUitSchatVelden(Dm(), u);
        return static_cast<qint32>(d.ID);
    }
    // A migration row of a return in a state, migrated on a date.
    void ZetMigratie(qint32 document, int status, QDate gemigreerd)
    {
        TTavMigratieRec m;
        m.AangifteDocID = document;
        m.MigratieStatus = status;
        // Creation and migration get the same moment, nine in the morning, converted from
        // QDateTime to the number that the record stores.
        m.DatumGemaakt = QDateTimeNaarDatumTijd(QDateTime(gemigreerd, QTime(9, 0)));
        m.DatumMigratie = QDateTimeNaarDatumTijd(QDateTime(gemigreerd, QTime(9, 0)));
        BergMigratie(Dm(), m);
    }
    QTemporaryDir m_programma, m_export;
    QStringList m_meldingen;
};

TEST_P(MigratieManagerDbTest, ElevenReturnsAreRefusedTenAreMigrated)
{
    QList<qint32> documenten;
    for (int i = 0; i < 11; ++i) documenten << MaakVerzondenAangifte(i);
    // The result window is closed as soon as it shows.
    QTimer sluiter;
    // A modal window runs its own event loop inside Migreer(), so code after that call can't close
    // it. A repeating timer still fires in that loop and closes whichever modal window is active.
    sluiter.setInterval(20);
    QObject::connect(&sluiter, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    sluiter.start();
    TVexilorSync sync;
    // The last argument is the tab to open on: 1 lists returns that still have to be migrated,
    // while 3, used further on, lists migrated ones.
    TdlgMigratie dlg(sync, QStringLiteral("A21"), 1);
    dlg.show();
    ASSERT_EQ(dlg.Lijst->RijAantal(), 11);
    EXPECT_TRUE(dlg.bbMigreer->isVisible() && dlg.bbMigreer->isEnabled());
    EXPECT_FALSE(dlg.bbStatus->isVisible());  // export mode never asks the cloud

    dlg.Lijst->selectAll();
    dlg.Migreer();
    // Eleven is one over the limit, and the selection is refused as a whole: one message, no
    // result lines and no migration row for the first ten either.
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].startsWith(QStringLiteral("U kunt maximaal 10 aangiften tegelijk")));
    EXPECT_TRUE(dlg.Resultaten.isEmpty());
    for (const qint32 d : documenten) EXPECT_EQ(ZoekMigratieVanDocument(Dm(), d), 0);

    // Ten are handled: each gets its own result line (these returns cannot be exported here).
    dlg.Lijst->clearSelection();
    // Select without Clear adds to the selection, so the loop ends with ten rows selected. The
    // Rows flag widens the single index in column 0 to its full row.
    for (int r = 0; r < 10; ++r)
        dlg.Lijst->selectionModel()->select(dlg.Lijst->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dlg.Migreer();
    EXPECT_EQ(dlg.Resultaten.size(), 10) << qPrintable(dlg.Resultaten.join(QLatin1Char('\n')));
    // After a run the window has moved to tab 3 by itself, even though these exports failed.
    EXPECT_EQ(dlg.TabControl->currentIndex(), 3);
}

// The list names each return as the user typed it; the stored file name is
// kept in lower case and only shows when the description is a text of its own.
TEST_P(MigratieManagerDbTest, DocumentColumnShowsTheNameAsTyped)
{
    MaakVerzondenAangifte(1, QStringLiteral("Klant1"));
    MaakVerzondenAangifte(2, QStringLiteral("Concept na gesprek"));
    TVexilorSync sync;
    TdlgMigratie dlg(sync, QStringLiteral("A21"), 1);
    dlg.show();
    QStringList namen;
    for (int r = 0; r < dlg.Lijst->RijAantal(); ++r) namen << dlg.Lijst->Waarde(r, QStringLiteral("Document")).toString();
    // The row order is not under test here, so the names are sorted first. The sort is
    // case-sensitive: the capital of "Klant1" puts it before "klant2".
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Klant1"), QStringLiteral("klant2")}));
}

// A click on a column heading sorts the returns: send and migration dates
// as dates, the state by its code; a second click turns the order round. The
// columns as the user left them, and the sort, come back the next time.
TEST_P(MigratieManagerDbTest, ListSortsOnValuesAndKeepsItsLayout)
{
    TTavIniFile instellingen(m_programma.filePath(QStringLiteral("gebruiker.ini")));
    PersoonlijkeInstellingenDiensten().gebruikersInstellingen = [&instellingen] { return &instellingen; };
    // The service lambda refers to the local ini object. This guard clears it when the test ends,
    // also when an ASSERT leaves early, and being declared later it is destroyed before the ini
    // object.
    struct Herstel {
        ~Herstel() { PersoonlijkeInstellingenDiensten().gebruikersInstellingen = nullptr; }
    } herstel;
    // Sent, not migrated: as text "01-03-2022" would come first.
    MaakVerzondenAangifte(1, {}, QStringLiteral("01032022"));
    MaakVerzondenAangifte(2, {}, QStringLiteral("15112021"));
    MaakVerzondenAangifte(3, {}, QStringLiteral("20022022"));
    // Migrated: by name of the state "Exportbestand..." (20) would come first.
    ZetMigratie(MaakVerzondenAangifte(4), 10, QDate(2022, 3, 1));
    ZetMigratie(MaakVerzondenAangifte(5), 20, QDate(2021, 11, 15));
    ZetMigratie(MaakVerzondenAangifte(6), 60, QDate(2022, 2, 20));

    TVexilorSync sync;
    // Held by pointer so the window can be destroyed and built again halfway, as when the user
    // reopens it.
    auto dlg = std::make_unique<TdlgMigratie>(sync, QStringLiteral("A21"), 1);
    dlg->show();
    // Finds the column by its title and sends a real mouse click to the header's viewport, so
    // sorting runs through the same path as for a user. An unknown title clicks nothing, and the
    // order check after it then fails.
    const auto klik = [&dlg](const char* titel) {
        QHeaderView* kop = dlg->Lijst->horizontalHeader();
        for (int k = 0; k < int(dlg->Lijst->Kolommen().size()); ++k)
            if (dlg->Lijst->KolomTitel(k) == QLatin1String(titel))
                QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                                  QPoint(kop->sectionViewportPosition(k) + 5, kop->height() / 2));
    };
    // Gives the rows from top to bottom as "document=shown text", joined by commas. The column is
    // looked up by field name, so the check doesn't depend on its position, and the text comes
    // from the model as displayed.
    const auto volgorde = [&dlg](const char* veld) {
        QStringList rijen;
        for (int r = 0; r < dlg->Lijst->RijAantal(); ++r)
            rijen << dlg->Lijst->Waarde(r, QStringLiteral("Document")).toString() + u'=' +
                         dlg->Lijst->model()->data(dlg->Lijst->model()->index(r, [&] {
                             for (int k = 0; k < int(dlg->Lijst->Kolommen().size()); ++k)
                                 if (dlg->Lijst->Kolommen()[size_t(k)].VeldNaam == QLatin1String(veld)) return k;
                             return 0;
                         }())).toString();
        return rijen.join(u',');
    };
    klik("Verzonden op");
    // By date, November 2021 comes before February and March 2022. Sorted as text the order would
    // have been 01-03, 15-11, 20-02.
    EXPECT_EQ(volgorde("VerzondenOp"), QStringLiteral("klant2=15-11-2021,klant3=20-02-2022,klant1=01-03-2022"));
    klik("Verzonden op");
    EXPECT_EQ(volgorde("VerzondenOp"), QStringLiteral("klant1=01-03-2022,klant3=20-02-2022,klant2=15-11-2021"));

    dlg->TabControl->setCurrentIndex(3);
    klik("Gemigreerd op");
    EXPECT_EQ(volgorde("DatumMigratie"), QStringLiteral("klant5=15-11-2021,klant6=20-02-2022,klant4=01-03-2022"));
    klik("Status migratie");
    // Codes 10, 20 and 60 give this order; alphabetically "Exportbestand" would precede
    // "Gemigreerd".
    EXPECT_EQ(volgorde("StatusMigratie"),
              QStringLiteral("klant4=Gemigreerd via bulk-migratie,klant5=Exportbestand aangemaakt,klant6=Migratie succesvol"));

    // The user widens "Omschrijving" and drags "Status migratie" to the front.
    QHeaderView* kop = dlg->Lijst->horizontalHeader();
    // resizeSection takes a logical column number, whereas moveSection takes visual positions,
    // hence the conversion with visualIndex for column 4.
    kop->resizeSection(2, 321);
    kop->moveSection(kop->visualIndex(4), 0);
    ASSERT_EQ(dlg->Lijst->Kolommen()[0].VeldNaam, QStringLiteral("StatusMigratie"));
    // The window is closed through its own button before it is destroyed, so the layout is kept
    // along the route a user takes.
    dlg->bbSluiten->click();
    dlg.reset();

    dlg = std::make_unique<TdlgMigratie>(sync, QStringLiteral("A21"), 3);
    dlg->show();
    QStringList kolommen;
    for (const TDbKolom& k : dlg->Lijst->Kolommen()) kolommen << k.VeldNaam + u'=' + QString::number(k.Breedte);
    // The moved column comes first with its width, the widened one has 321, and the others keep
    // their width. DatumGemaakt and ServerResponse have width 0.
    EXPECT_EQ(kolommen.join(u','), QStringLiteral("StatusMigratie=200,Document=150,VerzondenOp=100,Omschrijving=321,"
                                                  "DatumMigratie=100,DatumGemaakt=0,ServerResponse=0"));
    // No heading was clicked in this second window, so the order by state can only come from the
    // remembered sort.
    EXPECT_EQ(volgorde("StatusMigratie"),
              QStringLiteral("klant4=Gemigreerd via bulk-migratie,klant5=Exportbestand aangemaakt,klant6=Migratie succesvol"));
}

IB_DB_TESTS(MigratieManagerDbTest);

}  // namespace
