// The almanac reader's rules: zoom and font steps, the page history, stored
// data files and outline titles.
#include "print/pdflezer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdfLezer, ZoomEnLetterBlijvenBinnenHunGrenzen)
{
    // More steps are taken than the range needs, to show that the values stop at 50 and 200 for
    // zoom and at 8 and 20 for the font size.
    int zoom = 100;
    for (int i = 0; i < 20; ++i) zoom = ZoomIn(zoom);
    EXPECT_EQ(zoom, 200);
    EXPECT_EQ(ZoomIn(100), 110);
    for (int i = 0; i < 30; ++i) zoom = ZoomUit(zoom);
    EXPECT_EQ(zoom, 50);
    int punten = 10;
    for (int i = 0; i < 30; ++i) punten = GrotereLetter(punten);
    EXPECT_EQ(punten, 20);
    for (int i = 0; i < 30; ++i) punten = KleinereLetter(punten);
    EXPECT_EQ(punten, 8);
}

TEST(PdfLezer, TerugEnDanEenNieuwePaginaLaatVooruitVallen)
{
    TPaginaHistorie h;
    for (int p : {1, 4, 9}) h.PaginaGewijzigd(p);
    EXPECT_TRUE(h.VorigeAan);
    EXPECT_FALSE(h.VolgendeAan);
    EXPECT_EQ(h.Vorige(), 4);
    // Going back takes two calls: Vorige names the page, and PaginaGewijzigd then reports the
    // arrival there, which must keep the pages ahead.
    h.PaginaGewijzigd(4);
    EXPECT_EQ(h.Vorige(), 1);
    h.PaginaGewijzigd(1);
    EXPECT_FALSE(h.VorigeAan);
    EXPECT_TRUE(h.VolgendeAan);
    // From the first position a new page drops 4 and 9, turning 1, 4, 9 into 1, 12 with position
    // 1.
    h.PaginaGewijzigd(12);  // a link
    EXPECT_EQ(h.Paginas, (QList<int>{1, 12}));
    EXPECT_EQ(h.Positie, 1);
    h.PaginaGewijzigd(12);  // the same page again adds nothing
    EXPECT_EQ(h.Paginas.size(), 2);
}

TEST(PdfLezer, DatabestandTitelsEnBronvermelding)
{
    const QByteArray pdf("%PDF-1.4\n\x01\xff inhoud", 17);
    const QByteArray opgeslagen = VersleutelPdf(pdf);
    EXPECT_FALSE(opgeslagen.contains("%PDF"));
    EXPECT_EQ(LeesGecodeerdBestand(opgeslagen), pdf);
    // Data that is plain PDF already comes back unchanged, so both forms can be read.
    EXPECT_EQ(LeesGecodeerdBestand(pdf), pdf);
    // The leading tab and the trailing blank are trimmed, CR and LF each turn into a blank, which
    // leaves two, and the en dash becomes a hyphen.
    EXPECT_EQ(SchoonTitel(QStringLiteral("\t1.2\r\nAftrek") + QChar(0x2013) + QStringLiteral("posten ")),
              QStringLiteral("1.2  Aftrek-posten"));
    EXPECT_EQ(TekstMetBronvermelding(QStringLiteral("tekst"), QStringLiteral("ibalm2021")),
              QStringLiteral("tekst\r\n\r\n") + QChar(169) + QStringLiteral(" 2021 Tarvonik Uitgevers"));
    // Without a year in the name its place stays empty, leaving two blanks after the sign.
    EXPECT_EQ(TekstMetBronvermelding(QStringLiteral("t"), QStringLiteral("ib")), QStringLiteral("t\r\n\r\n") + QChar(169) +
                                                                                     QStringLiteral("  Tarvonik Uitgevers"));
}

}  // namespace

namespace {

TEST(PdfLezer, DocumentenStaanInHetGedeeldeInstellingenbestand)
{
    QTemporaryDir map;
    // The variable counts for the whole process, so the old value is kept for the last line to put
    // back.
    const QByteArray was = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", map.path().toLocal8Bit());
    EXPECT_FALSE(DocumentAanwezig(QStringLiteral("ibalm")));  // no settings file
    ASSERT_TRUE(QDir(map.path()).mkpath(QStringLiteral("Tarvonik")));
    QFile ini(map.filePath(QStringLiteral("Tarvonik/Tarvonik.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    const QString data = map.filePath(QStringLiteral("alm.dat"));
    ini.write("[ibalm]\r\nTitel=Almanak IB\r\nDatabestand=" + data.toLocal8Bit() + "\r\n[weg]\r\nDatabestand=" +
              map.filePath(QStringLiteral("weg.dat")).toLocal8Bit() + "\r\n");
    ini.close();
    // The temporary creates an empty file and closes it at once; DocumentAanwezig needs it to
    // exist, not to have content.
    QFile(data).open(QIODevice::WriteOnly);
    QString titel, bestand;
    EXPECT_TRUE(LeesDocumentInstellingen(QStringLiteral("IBALM"), titel, bestand));
    EXPECT_EQ(titel, QStringLiteral("Almanak IB"));
    EXPECT_EQ(bestand, data);
    EXPECT_TRUE(DocumentAanwezig(QStringLiteral("ibalm")));
    // The section [weg] exists, but its data file was never made.
    EXPECT_FALSE(DocumentAanwezig(QStringLiteral("weg")));
    EXPECT_FALSE(DocumentAanwezig(QStringLiteral(" ")));
    qputenv("XDG_DATA_DIRS", was);
}

}  // namespace
