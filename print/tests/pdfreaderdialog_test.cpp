// The almanac reader window on a small stored (scrambled) almanac file.
#include "print/pdfreaderdialog.h"

#include "foundation/errormessage.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMouseEvent>
#include <QPdfView>
#include <QToolButton>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QLineEdit>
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

}  // namespace
