// The almanac reader's rules: zoom and font steps, the page history, stored
// data files and outline titles.
#include "print/pdflezer.h"

#include <gtest/gtest.h>

namespace {

TEST(PdfLezer, ZoomEnLetterBlijvenBinnenHunGrenzen)
{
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
    h.PaginaGewijzigd(4);
    EXPECT_EQ(h.Vorige(), 1);
    h.PaginaGewijzigd(1);
    EXPECT_FALSE(h.VorigeAan);
    EXPECT_TRUE(h.VolgendeAan);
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
    EXPECT_EQ(LeesGecodeerdBestand(pdf), pdf);
    EXPECT_EQ(SchoonTitel(QStringLiteral("\t1.2\r\nAftrek") + QChar(0x2013) + QStringLiteral("posten ")),
              QStringLiteral("1.2  Aftrek-posten"));
    EXPECT_EQ(TekstMetBronvermelding(QStringLiteral("tekst"), QStringLiteral("ibalm2021")),
              QStringLiteral("tekst\r\n\r\n") + QChar(169) + QStringLiteral(" 2021 Tarvonik Uitgevers"));
    EXPECT_EQ(TekstMetBronvermelding(QStringLiteral("t"), QStringLiteral("ib")), QStringLiteral("t\r\n\r\n") + QChar(169) +
                                                                                     QStringLiteral("  Tarvonik Uitgevers"));
}

}  // namespace
