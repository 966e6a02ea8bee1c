// The almanac reader window on a small stored (scrambled) almanac file.
#include "print/pdfreaderdialog.h"

#include "foundation/errormessage.h"

#include <QBuffer>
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

}  // namespace
