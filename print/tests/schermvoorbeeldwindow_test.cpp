/*
 * Drives the print preview window through its buttons, keys and labels, and checks the page and
 * document numbers, the PDF it prints, the zoom and the picture on screen. Showing a window is
 * what makes its VulPaginas run, which prints test documents through DrukAf into the preview, so
 * each test builds the window, shows it and only then looks at it. Pages are numbered through over
 * all documents, while the document number comes from the shared AfdrukStaat. That state and the
 * state of the print parts live outside the windows, so what a test needs there must be set before
 * show().
 */
#include "afdruktestbasis.h"

#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/orvschermafwindow.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// A preview of documents with the given numbers of pages; every page says
// which document and page it is. A document of 0 pages is a number whose
// part printed nothing (not the first: the preview's first job starts at 1).
class TestVoorbeeld : public TfrmSchermPrtStrList {
public:
    // Element d is the number of pages of document d + 1: {3} is one document of three pages, {1,
    // 0, 0, 2} is four numbers of which only 1 and 4 have pages.
    explicit TestVoorbeeld(std::vector<int> documenten) : m_documenten(std::move(documenten)) {}

protected:
    void VulPaginas() override
    {
        TAfdrukStaat& s = AfdrukStaat();
        s.VoorbeeldInLijst = true;
        s.VoorbeeldOpnieuw = true;
        for (std::size_t d = 0; d < m_documenten.size(); ++d) {
            const int paginas = m_documenten[d];
            // For 0 pages no job is started at all, rather than a job with an empty page.
            if (paginas > 0) DrukAf([&] {
                for (int p = 1; p <= paginas; ++p) {
                    // The break comes before every page but the first, so three pages take two
                    // breaks and no break trails the last page.
                    if (p > 1) EindePagina();
                    VoegRegelToe(MaakKopRegel("Document " + QByteArray::number(static_cast<int>(d) + 1), 1));
                    VoegRegelToe("pagina " + QByteArray::number(p) + MaakBedragVeld(1234 * p));
                    // The lines are buffered, so they are sent out before the next page break puts
                    // later lines on another page.
                    LeegRegelBuffer();
                }
            });
            // Goes up for a document without pages too. With {1, 0, 0, 2} the second job therefore
            // runs under number 4, the same number its heading gets from d + 1.
            ++s.DocumentNummer;
        }
    }

private:
    std::vector<int> m_documenten;
};

class SchermVoorbeeldTest : public AfdrukTestBasis {
protected:
    // Runs after a failed ASSERT as well, so a part's content set by one test does not reach the
    // next.
    void TearDown() override
    {
        HerstelOnderdeelStaat();
        HerstelOnderdeelDiensten();
        AfdrukTestBasis::TearDown();
    }
    static QString Nummer(const QLabel* l) { return l->text(); }
};

// An empty list starts no job. The message has been given by the time show() returns; the closing
// may come later, so the test waits for it while events are handled.
TEST_F(SchermVoorbeeldTest, LeegVoorbeeldMeldtHetEnSluit)
{
    TestVoorbeeld venster({});
    venster.show();
    EXPECT_EQ(meldingen, QStringList({"Er zijn geen gegevens om te tonen"}));
    QTRY_VERIFY(!venster.isVisible());
}

TEST_F(SchermVoorbeeldTest, EenDocumentVanDriePaginas)
{
    TestVoorbeeld venster({3});
    venster.show();
    ASSERT_TRUE(venster.isVisible());
    EXPECT_TRUE(meldingen.isEmpty());
    // With a single document the controls for paging by document are hidden, not merely disabled;
    // with two they are shown, and disabled at either end.
    EXPECT_TRUE(venster.spbVorigFormulier->isHidden());
    EXPECT_TRUE(venster.spbVolgendFormulier->isHidden());
    EXPECT_TRUE(venster.LHuidigBil->isHidden());
    EXPECT_FALSE(venster.spbVorigePag->isEnabled());
    EXPECT_TRUE(venster.spbVolgendePag->isEnabled());
    EXPECT_EQ(venster.LLaatsteNum->text(), "3");
    // The button goes from page 1 to 2 and the key from 2 to 3, so both ways of paging are
    // covered.
    QTest::mouseClick(venster.spbVolgendePag, Qt::LeftButton);
    QTest::keyClick(&venster, Qt::Key_PageDown);
    EXPECT_EQ(venster.LHuidigNum->text(), "3");
    EXPECT_TRUE(venster.spbVorigePag->isEnabled());
    EXPECT_FALSE(venster.spbVolgendePag->isEnabled());
    EXPECT_TRUE(venster.spbVolgendePag->toolTip().isEmpty());
    QTest::keyClick(&venster, Qt::Key_PageUp);
    EXPECT_EQ(venster.LHuidigNum->text(), "2");
}

TEST_F(SchermVoorbeeldTest, BladerenPerDocument)
{
    TestVoorbeeld venster({2, 2});
    venster.show();
    EXPECT_FALSE(venster.spbVorigFormulier->isHidden());
    EXPECT_FALSE(venster.spbVorigFormulier->isEnabled());
    EXPECT_EQ(venster.LLaatsteBil->text(), "2");
    QTest::mouseClick(venster.spbVolgendFormulier, Qt::LeftButton);
    // Document 1 holds pages 1 and 2, so document 2 opens at page 3 of the whole preview.
    EXPECT_EQ(venster.LHuidigNum->text(), "3");
    EXPECT_EQ(venster.LHuidigBil->text(), "2");
    EXPECT_FALSE(venster.spbVolgendFormulier->isEnabled());
    QTest::mouseClick(venster.spbVolgendePag, Qt::LeftButton);
    EXPECT_EQ(venster.LHuidigNum->text(), "4");
    // From page 4, the second page of document 2, this goes to the first page of document 1, not
    // to page 3 or 2.
    QTest::keyClick(&venster, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(venster.LHuidigNum->text(), "1");
    EXPECT_EQ(venster.LHuidigBil->text(), "1");
}

// Printing from the preview takes the pages of the shown document only, and
// the preview stays on the page it showed.
TEST_F(SchermVoorbeeldTest, HuidigDocumentAlsPdf)
{
    // Document 2 holds pages 3 to 5. The two clicks end on page 4, in the middle of it, so the PDF
    // must have 3 pages: not all 6, and not just those from page 4 on.
    TestVoorbeeld venster({2, 3, 1});
    venster.show();
    QTest::mouseClick(venster.spbVolgendFormulier, Qt::LeftButton);
    QTest::mouseClick(venster.spbVolgendePag, Qt::LeftButton);
    ASSERT_EQ(venster.LHuidigNum->text(), "4");
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString bestand = map.filePath("document2.pdf");
    venster.Voorbeeld().DrukDocumentAf(TUitvoerSoort::Pdf, bestand);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(bestand), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(venster.Voorbeeld().GetoondePagina(), 4);
    EXPECT_FALSE(AfdrukStaat().AfdrukBezig);
}

// Paging by document passes over numbers without pages, so that printing
// always has the shown document's pages.
TEST_F(SchermVoorbeeldTest, DocumentZonderPaginasWordtOvergeslagen)
{
    TestVoorbeeld venster({1, 0, 0, 2});
    venster.show();
    // The last document number is shown, not the number of documents that have pages, which is 2.
    EXPECT_EQ(venster.LLaatsteBil->text(), "4");
    QTest::mouseClick(venster.spbVolgendFormulier, Qt::LeftButton);
    EXPECT_EQ(venster.LHuidigNum->text(), "2");
    EXPECT_EQ(venster.LHuidigBil->text(), "4");
    EXPECT_EQ(venster.Voorbeeld().HuidigDocument(), 4);
    EXPECT_FALSE(venster.spbVolgendFormulier->isEnabled());

    // Document 4 holds pages 2 and 3 of the preview. Had paging stopped at number 2 or 3, there
    // would be no pages to print here.
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString bestand = map.filePath("document4.pdf");
    venster.Voorbeeld().DrukDocumentAf(TUitvoerSoort::Pdf, bestand);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(bestand), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 2);

    QTest::keyClick(&venster, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(venster.LHuidigNum->text(), "1");
    EXPECT_EQ(venster.Voorbeeld().HuidigDocument(), 1);
    EXPECT_FALSE(venster.spbVorigFormulier->isEnabled());
}

TEST_F(SchermVoorbeeldTest, ZoomenTekentDePaginaOpnieuw)
{
    TestVoorbeeld venster({1});
    venster.show();
    const int breedte = venster.pImage->width();
    ASSERT_GT(breedte, 0);
    EXPECT_FALSE(venster.pImage->pixmap().isNull());
    QTest::mouseClick(venster.spbVerkleinen, Qt::LeftButton);
    EXPECT_EQ(AfdrukStaat().Zoomfactor, 90);
    EXPECT_LT(venster.pImage->width(), breedte);
    // 99 % draws the 10-point font at 9 points as 90 % did: the step is
    // taken once more, to 108 %, which draws at 10 points again.
    QTest::keyClick(&venster, Qt::Key_Plus, Qt::KeypadModifier);
    // A tenth of 99 is 9.9, and 99 plus that is 108 once the fraction is dropped.
    EXPECT_EQ(AfdrukStaat().Zoomfactor, 108);
    EXPECT_EQ(venster.pImage->width(), breedte);
    QTest::keyClick(&venster, Qt::Key_Space);
    EXPECT_EQ(AfdrukStaat().Zoomfactor, 100);
}

TEST_F(SchermVoorbeeldTest, VoorbeeldVanDeGekozenOnderdelen)
{
    HerstelOnderdeelStaat();
    HerstelOnderdeelDiensten();
    OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
    OnderdeelStaat().TekstenMap = QStringLiteral("/tmp/teksten");
    OnderdeelDiensten().inhoud[onderdeel::Rapport] = [] {
        VoegRegelToe(MaakKopRegel("Rapport", 1));
        LeegRegelBuffer();
    };
    // Each entry is a set of parts with one bit per part. The same part chosen twice gives two
    // documents of one page each, hence 2 for both last numbers below.
    OnderdeelStaat().GekozenOnderdelen = {1u << onderdeel::Rapport, 1u << onderdeel::Rapport};
    // This window is used as it is, without a VulPaginas of the test's own to set these two, so
    // they are set before it is made.
    AfdrukStaat().VoorbeeldInLijst = true;
    AfdrukStaat().VoorbeeldOpnieuw = true;
    TfrmOrvSchermAf venster;
    venster.show();
    EXPECT_EQ(venster.LLaatsteNum->text(), "2");
    EXPECT_EQ(venster.LLaatsteBil->text(), "2");
    EXPECT_EQ(venster.PdfMap, "/tmp/teksten");
    EXPECT_EQ(AfdrukStaat().AfdrukTitel, "Jansen 2021 Rapport");
}

}  // namespace

namespace {

// A page as the print content writes it: header, headings, amounts,
// shading and totals. The picture must show it.
class SpecificatieVoorbeeld : public TfrmSchermPrtStrList {
protected:
    void VulPaginas() override
    {
        TAfdrukStaat& s = AfdrukStaat();
        s.VoorbeeldInLijst = true;
        s.VoorbeeldOpnieuw = true;
        // The header lines are added one by one, so earlier ones are cleared first, and the new
        // ones are in place before the job starts.
        WisPaginaKop();
        VoegKopRegelToe("Jansen, J.P." + MaakRechtsVeld("Blad: ###", 40));
        VoegKopRegelToe("Specificaties 2021");
        DrukAf([] {
            SchrijfOnderdeelNaam("Specificaties 2021");
            LeegRegelBuffer();
            SchrijfHoofdKop("Inkomen uit werk en woning");
            SchrijfLabelBedrag("Loon Bakkerij De Korenschoof B.V.", 55, 48250);
            SchrijfLabelBedrag("Loon uitzendbureau", 55, 3120);
            SchrijfTotaalStreep(55);
            // The totals are written as given, not added up by the print code here, so they must
            // be kept in step by hand: 48250 + 3120 = 51370, and below 1750 - 6420 = -4670.
            SchrijfLabelGearceerdBedrag("Totaal inkomsten uit dienstbetrekking", 55, 51370);
            LeegRegelBuffer();
            SchrijfHoofdKop("Eigen woning");
            SchrijfLabelBedrag("Eigenwoningforfait", 55, 1750);
            SchrijfLabelBedrag("Betaalde hypotheekrente", 55, 6420);
            SchrijfMinStreep(55);
            SchrijfLabelBedrag("Saldo eigen woning", 55, -4670);
            LeegRegelBuffer();
        });
    }
};

TEST_F(SchermVoorbeeldTest, EchtePaginaOpHetBeeld)
{
    SpecificatieVoorbeeld venster;
    venster.resize(900, 700);
    venster.show();
    const QImage beeld = venster.pImage->pixmap().toImage();
    ASSERT_FALSE(beeld.isNull());
    int donker = 0;
    // Looks at every second pixel both ways, a quarter of the picture. A blank white page would
    // count 0, so more than 200 dark samples means that text was really drawn.
    for (int y = 0; y < beeld.height(); y += 2)
        for (int x = 0; x < beeld.width(); x += 2)
            if (qGray(beeld.pixel(x, y)) < 128) ++donker;
    EXPECT_GT(donker, 200);
    // Only with this variable set is the whole window saved as a picture, to be looked at by eye;
    // the outcome of the test does not depend on it.
    if (const QByteArray map = qgetenv("IB_SCHERMAFDRUK_MAP"); !map.isEmpty())
        venster.grab().save(QString::fromLocal8Bit(map) + "/afdrukvoorbeeld.png");
}

}  // namespace
