// The client chooser driven as a user would: OK on an empty list, the
// filters shown and switched off, the chosen client; and the quick search
// dialog that keeps a wrong personal number.
#include "controls/tavdblijstform.h"
#include "controls/zetkolommendialog.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "shell/kiespersoondialog.h"
#include "shell/snelzoeken.h"
#include "shell/snelzoekendialog.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Lets a test run the step of the first showing with its own record, without a modal loop. The
// dialog goes on updating that record afterwards, so the record must outlive the dialog.
class TestKiezer : public TdlgKiesPersoon {
public:
    void Toon(TKiesPersoonRec& rec) { EersteKeerGetoond(&rec); }
};

class KiesPersoonDialogTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base class ends just the base's SetUp, so this one has to
        // check for it before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        // The message function points to this fixture, so it is put back before the fixture is
        // torn down.
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }
    // The client is stored first because the person's row refers to its ID, which is also what the
    // tests compare with.
    qint32 Persoon(const QString& bsn, const QString& achternaam)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        // The last arg call fills both texts in one pass, so a percent sign in the first could not
        // be taken for a placeholder.
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '%2', '%3')")
                    .arg(k.ID)
                    .arg(bsn, achternaam));
        return k.ID;
    }
    QStringList meldingen;
};

TEST_P(KiesPersoonDialogTest, KiezenEnFilters)
{
    TKiesPersoonRec rec;
    {
        TestKiezer leeg;
        leeg.Toon(rec);
        leeg.bbOk->click();
        EXPECT_EQ(meldingen, QStringList{QStringLiteral("Geen persoon geselecteerd!")});
        // OK without a chosen person must not accept the dialog, so the result stays 0.
        EXPECT_EQ(leeg.result(), 0);
        EXPECT_TRUE(leeg.bbFilterUit->isHidden());
        EXPECT_EQ(leeg.Status->text(), QString());
    }
    Persoon(QStringLiteral("123456782"), QStringLiteral("Jansen"));
    const qint32 vries = Persoon(QStringLiteral("012345672"), QStringLiteral("Vries"));
    // Part of a number filters by its beginning: "0123" matches 012345672 and leaves out
    // 123456782.
    rec.SofiNummer = QStringLiteral("0123");
    TestKiezer kiezer;
    kiezer.Toon(rec);
    ASSERT_EQ(kiezer.Lijst->RijAantal(), 1);
    EXPECT_EQ(kiezer.Lijst->model()->index(0, 1).data().toString(), QStringLiteral("0123 45 672"));
    EXPECT_EQ(rec.KlantID, vries);  // follows the current row
    EXPECT_FALSE(kiezer.bbFilterUit->isHidden());
    EXPECT_EQ(kiezer.Status->text(), QStringLiteral("Geselecteerd op:  sofinummer=0123"));
    kiezer.bbFilterUit->click();
    ASSERT_EQ(kiezer.Lijst->RijAantal(), 2);
    EXPECT_TRUE(kiezer.Lijst->LaatsteSQL().endsWith(QStringLiteral(" ORDER BY TavPersonen.Achternaam ASC")));
    // Switching the filter off also clears it in the caller's record, so the record no longer
    // carries a filter that is not applied.
    EXPECT_TRUE(rec.SofiNummer.isEmpty());
    int kolommen = 0;
    // Clicking the button opens a modal dialog and returns once that is closed, so the code that
    // closes it has to be queued beforehand. If the dialog does not appear, kolommen stays 0 and
    // the check below fails.
    QTimer::singleShot(0, [&kolommen] {
        if (auto* d = qobject_cast<TfrmZetKolommen*>(QApplication::activeModalWidget())) {
            kolommen = d->CheckListBox1->count();
            d->accept();
        }
    });
    kiezer.bbKolommen->click();
    EXPECT_EQ(kolommen, 8);  // the client-type column and the seven of the list
    // The list is sorted by surname, so row 0 is Jansen and row 1 is Vries.
    kiezer.Lijst->setCurrentIndex(kiezer.Lijst->model()->index(1, 2));
    kiezer.bbOk->click();
    EXPECT_EQ(kiezer.result(), 1);
    EXPECT_EQ(rec.KlantID, vries);
}

IB_DB_TESTS(KiesPersoonDialogTest);

TEST(SnelZoekenDialog, FoutBsnHoudtHetVensterOpen)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&meldingen](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    TdlgSnelZoeken dialoog;
    dialoog.SetZoekSoort(zoeksoort::Bsn);
    EXPECT_EQ(dialoog.LZoekTekst->text(), zoeksoort::Bsn);
    dialoog.show();
    // Eight digits are padded to 012345678. With the weights 9 down to 2 and -1 this gives 104, no
    // multiple of 11, so the number is refused.
    dialoog.SetZoekTekst(QStringLiteral("12345678"));
    dialoog.bbAnnuleren->click();  // any way of closing is checked
    EXPECT_TRUE(dialoog.isVisible());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Het opgegeven BSN/Sofinr (012345678)  is niet correct.")});
    // The dot is removed and a zero put in front, giving 012345672. Its weighted sum is 110, a
    // multiple of 11, so the dialog may close and returns the cleaned number.
    dialoog.SetZoekTekst(QStringLiteral("1234.5672"));
    dialoog.bbOk->click();
    EXPECT_FALSE(dialoog.isVisible());
    EXPECT_EQ(dialoog.result(), 1);
    EXPECT_EQ(dialoog.GetZoekTekst(), QStringLiteral("012345672"));
    HerstelFoutRoutineDiensten();
}

}  // namespace
