// The almanac reader window on a small stored (scrambled) almanac file.
#include "print/pdfreaderdialog.h"

#include "onderdeeltestbasis.h"
#include "print/afdrukkeuze.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"

#include "foundation/errormessage.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QMouseEvent>
#include <QPdfView>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

QByteArray MaakPdf(const QStringList& paginas)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schrijver(&buffer);
        // Without the writer's default margins a place on the page is
        // where the painter draws it.
        schrijver.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&schrijver);
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            if (i > 0) schrijver.newPage();
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
            p.drawText(QPointF(500, 1000), paginas[i]);
        }
    }
    return pdf;
}

TEST(PdfReaderVenster, LaadtHetDatabestandEnGaatNaarDeBestemming)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return 1;
    };
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("almanak.dat"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(VersleutelPdf(MaakPdf({QStringLiteral("Inleiding"), QStringLiteral("Eigen woning"), QStringLiteral("Giften"),
                                   QStringLiteral("Eigen woning en giften")})));
    f.close();

    TPDFReaderDlg v;
    v.show();
    ASSERT_TRUE(v.LaadEnToon(bestand, QStringLiteral("3")));
    EXPECT_EQ(v.Pagina(), 3);
    v.GaNaarBestemming(QStringLiteral("eigen woning"));
    EXPECT_EQ(v.Pagina(), 2);

    // Another destination in the same file keeps the document and its history.
    const int bezocht = static_cast<int>(v.Historie().Paginas.size());
    ASSERT_TRUE(v.LaadEnToon(bestand, QStringLiteral("1")));
    EXPECT_EQ(v.Historie().Paginas.size(), bezocht + 1);
    v.VorigScherm();
    EXPECT_EQ(v.Pagina(), 2);

    // Searching finds the next occurrence and beeps after the last.
    v.edZoeken->setText(QStringLiteral(" Giften "));
    EXPECT_TRUE(v.Zoeken());
    EXPECT_EQ(v.Pagina(), 3);
    EXPECT_TRUE(v.Zoeken());
    EXPECT_EQ(v.Pagina(), 4);
    EXPECT_FALSE(v.Zoeken());

    EXPECT_FALSE(v.LaadEnToon(map.filePath(QStringLiteral("weg.dat")), QStringLiteral("1")));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Kan bestand ") + map.filePath(QStringLiteral("weg.dat")) +
                                     QStringLiteral(" niet vinden")});
    EXPECT_EQ(v.GeladenBestand(), bestand);
    HerstelFoutRoutineDiensten();
}

// A two-page PDF with an outline of the given titles (PDF string syntax),
// the first pointing to page 1 and the second to page 2.
QByteArray MaakPdfMetInhoud(const QByteArray& titel1, const QByteArray& titel2)
{
    const QList<QByteArray> objecten = {
        "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>",
        "<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Outlines /First 6 0 R /Last 7 0 R /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
        "<< /Title " + titel1 + " /Parent 3 0 R /Next 7 0 R /Dest [4 0 R /Fit] >>",
        "<< /Title " + titel2 + " /Parent 3 0 R /Prev 6 0 R /Dest [5 0 R /Fit] >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> plekken;
    for (qsizetype i = 0; i < objecten.size(); ++i) {
        plekken << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objecten[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objecten.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype plek : plekken) pdf += QByteArray::number(plek).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objecten.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The contents tree shows the outline's titles cleaned (control characters
// as blanks, the en dash as "-", trimmed), and a destination given as such a
// title finds its entry.
TEST(PdfReaderVenster, DeInhoudToontDeTitelsOpgeschoond)
{
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("almanak.dat"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "Giften <en dash> aftrek" in UTF-16.
    f.write(VersleutelPdf(MaakPdfMetInhoud("(  Eigen\\twoning\\r\\n)",
                                           "<FEFF00470069006600740065006E00202013002000610066007400720065006B>")));
    f.close();

    TPDFReaderDlg v;
    v.show();
    ASSERT_TRUE(v.LaadEnToon(bestand, QStringLiteral("1")));
    const QAbstractItemModel* boom = v.TreeView1->model();
    ASSERT_EQ(boom->rowCount(), 2);
    EXPECT_EQ(boom->index(0, 0).data().toString(), QStringLiteral("Eigen woning"));
    EXPECT_EQ(boom->index(1, 0).data().toString(), QStringLiteral("Giften - aftrek"));

    v.GaNaarBestemming(QStringLiteral("Giften - aftrek"));
    EXPECT_EQ(v.Pagina(), 2);
    v.GaNaarBestemming(QStringLiteral("eigen woning"));
    EXPECT_EQ(v.Pagina(), 1);
}

// Sends a mouse event to the viewer's pages at a place on page 1 given in
// PDF points.
void Muis(TPDFReaderDlg& v, QEvent::Type soort, QPointF punten, Qt::MouseButtons knoppen)
{
    const QPointF plek = v.PaginaVlak(0).topLeft() + punten * v.Schaal();
    const Qt::MouseButton knop = soort == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(soort, plek, v.Viewer->viewport()->mapToGlobal(plek), knop, knoppen, Qt::NoModifier);
    QApplication::sendEvent(v.Viewer->viewport(), &e);
}

// In the text selection mode the mouse selects text on the page, and "Kopie
// teksten" copies it; without a selection the page's text is copied. In the
// scrolling mode the mouse selects nothing.
TEST(PdfReaderVenster, DeMuisSelecteertTekstEnKopieTekstenKopieertDeSelectie)
{
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("almanak.dat"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString regel = QStringLiteral("Eigen woning en giften");
    f.write(VersleutelPdf(MaakPdf({regel})));
    f.close();

    TPDFReaderDlg v;
    v.show();
    ASSERT_TRUE(v.LaadEnToon(bestand, QStringLiteral("1")));
    QApplication::processEvents();
    // The line's baseline lies 60 points from the top, starting 30 points in.
    const auto Sleep = [&v](qreal totX) {
        Muis(v, QEvent::MouseButtonPress, {26, 52}, Qt::LeftButton);
        Muis(v, QEvent::MouseMove, {totX, 52}, Qt::LeftButton);
        Muis(v, QEvent::MouseButtonRelease, {totX, 52}, Qt::NoButton);
    };
    Sleep(110);
    EXPECT_TRUE(v.GeselecteerdeTekst().isEmpty());

    v.sbTextSelect->click();
    Sleep(110);
    const QString gekozen = v.GeselecteerdeTekst();
    EXPECT_FALSE(gekozen.trimmed().isEmpty());
    EXPECT_TRUE(regel.startsWith(gekozen)) << gekozen.toStdString();
    EXPECT_LT(gekozen.size(), regel.size());
    v.KopieerTekst();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(gekozen + QStringLiteral("\r\n"))) << QApplication::clipboard()->text().toStdString();

    // A click without a drag clears the selection: the page is copied.
    Sleep(26);
    EXPECT_TRUE(v.GeselecteerdeTekst().isEmpty());
    v.KopieerTekst();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(regel)) << QApplication::clipboard()->text().toStdString();
}

// "Voorbeeld op scherm" of the covering letter shows the letter as it prints:
// the printed pages with their footer in the PDF viewer, not the letter's
// text in the editor; the PDF made for it is gone afterwards, and so is one
// that an earlier viewer left behind.
class BriefVoorbeeld : public OnderdeelTestBasis {
protected:
    void TearDown() override
    {
        EditorDiensten() = {};
        WinRtf().WisDocumenten();
        OnderdeelTestBasis::TearDown();
    }
};

TEST_F(BriefVoorbeeld, ToontDePaginasZoalsGedrukt)
{
    static const QByteArray brief = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\footer Kantoor Noord\\par}"
                                    "Geachte heer Jansen,\\par\\page Met vriendelijke groet\\par}";
    OnderdeelStaat().TekstenMap = map.path();
    OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
    OnderdeelStaat().BrievenMap = map.path();
    QFile sjabloon(map.filePath(QStringLiteral("Aanbiedingsbrief.rtf")));
    ASSERT_TRUE(sjabloon.open(QIODevice::WriteOnly));
    sjabloon.write(brief);
    sjabloon.close();
    // The merge copies the template: the letter has no fields.
    OnderdeelDiensten().voegBriefSamen = [](const QString& bron, int, const QString& uitvoer) {
        QFile::remove(uitvoer);
        return QFile::copy(bron, uitvoer) ? 0 : 1005;
    };
    int editor = 0;
    QString getoond;
    QStringList paginas;
    EditorDiensten().openEditor = [&](int) { ++editor; };
    EditorDiensten().toonPdf = [&](const QString& pdf, const QString& titel) {
        getoond = pdf;
        TPDFReaderDlg v;
        ASSERT_TRUE(v.LaadBestand(pdf, titel));
        QPdfDocument* doc = v.Viewer->document();
        for (int i = 0; i < doc->pageCount(); ++i) paginas << doc->getAllText(i).text().simplified();
    };
    OnderdeelStaat().GekozenOnderdelen = {1u << onderdeel::Aanbiedingsbrief, 0};
    // The temporary folder of the test: a preview left by a viewer that ended
    // abnormally goes at the next one; one just made for another viewer
    // stays, and so does the user's own file, however it is named.
    QTemporaryDir tijdelijk;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", tijdelijk.path().toLocal8Bit());
    const auto herstel = qScopeGuard([&tmpdir] { tmpdir.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir); });
    const struct {
        const char* naam;
        bool oud, blijft;
    } bestanden[] = {{"ib2021-voorbeeld-oud123.pdf", true, false},
                     {"ib2021-voorbeeld-nieuw1.pdf", false, true},
                     {"voorbeeld-eigen1.pdf", true, true}};
    for (const auto& b : bestanden) {
        QFile f(tijdelijk.filePath(QLatin1String(b.naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (b.oud)
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(BereidVoorbeeldVoor(1));
    for (const auto& b : bestanden)
        EXPECT_EQ(QFileInfo::exists(tijdelijk.filePath(QLatin1String(b.naam))), b.blijft) << b.naam;
    EXPECT_TRUE(getoond.startsWith(tijdelijk.path())) << getoond.toStdString();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(editor, 0);
    ASSERT_EQ(paginas.size(), 2) << paginas.join(u'|').toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Geachte heer Jansen"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Met vriendelijke groet"))) << paginas[1].toStdString();
    for (const QString& p : paginas) EXPECT_TRUE(p.contains(QStringLiteral("Kantoor Noord"))) << p.toStdString();
    // The same pages as the print of the letter makes.
    QByteArray gedrukt;
    ASSERT_TRUE(Rtf2Pdf(QString::fromLatin1(brief).split(QStringLiteral("\r\n")), gedrukt, 0, {}));
    QBuffer lezer(&gedrukt);
    lezer.open(QIODevice::ReadOnly);
    QPdfDocument papier;
    papier.load(&lezer);
    EXPECT_EQ(papier.pageCount(), paginas.size());
    EXPECT_FALSE(getoond.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(getoond));
}

}  // namespace
