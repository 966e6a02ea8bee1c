// The migration manager window over a client database, driven as a user would.
#include "migration/migratiedialog.h"
#include "migration/vexilorsync.h"

#include "database/bezwaarmigratie.h"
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

#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class MigratieManagerDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = dbauth::Geen;
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        ResetInstellingenStaat(m_programma.path());
        TTarvonikINI ini;
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorUpload"), QStringLiteral("n"));
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorURL"), m_export.path());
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
    qint32 MaakVerzondenAangifte(int n, const QString& omschrijving = {})
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        TavPersonenRec p;
        p.KlantID = k.ID;
        p.Achternaam = QStringLiteral("Klant%1").arg(n);
        BergPersoon(Dm(), p);
        TTavDocumentRec d;
        d.Bestandsnaam = QStringLiteral("klant%1.a21").arg(n);
        d.SoortDocument = QStringLiteral("A21");
        d.Omschrijving = omschrijving;
        d.Flag = 1;
        BergDocumentInfo(Dm(), d);
        CreateKlantenDocumentenRec(Dm(), k.ID, d.ID, QStringLiteral("A"));
        TUitschatveldenRec u;
        u.KlantID = k.ID;
        u.Jaar = 2021;
        u.AangifteVerzonden = QStringLiteral("01032022");
        u.Tabel = QStringLiteral("TavUitSchatVelden");
        BergUitSchatVelden(Dm(), u);
        return static_cast<qint32>(d.ID);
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
    sluiter.setInterval(20);
    QObject::connect(&sluiter, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    sluiter.start();
    TVexilorSync sync;
    TdlgMigratie dlg(sync, QStringLiteral("A21"), 1);
    dlg.show();
    ASSERT_EQ(dlg.Lijst->rowCount(), 11);
    EXPECT_TRUE(dlg.bbMigreer->isVisible() && dlg.bbMigreer->isEnabled());
    EXPECT_FALSE(dlg.bbStatus->isVisible());  // export mode never asks the cloud

    dlg.Lijst->selectAll();
    dlg.Migreer();
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].startsWith(QStringLiteral("U kunt maximaal 10 aangiften tegelijk")));
    EXPECT_TRUE(dlg.Resultaten.isEmpty());
    for (const qint32 d : documenten) EXPECT_EQ(ZoekMigratieVanDocument(Dm(), d), 0);

    // Ten are handled: each gets its own result line (these returns cannot be exported here).
    dlg.Lijst->clearSelection();
    for (int r = 0; r < 10; ++r)
        dlg.Lijst->selectionModel()->select(dlg.Lijst->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dlg.Migreer();
    EXPECT_EQ(dlg.Resultaten.size(), 10) << qPrintable(dlg.Resultaten.join(QLatin1Char('\n')));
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
    for (int r = 0; r < dlg.Lijst->rowCount(); ++r) namen << dlg.Lijst->item(r, 0)->text();
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Klant1"), QStringLiteral("klant2")}));
}

IB_DB_TESTS(MigratieManagerDbTest);

}  // namespace
