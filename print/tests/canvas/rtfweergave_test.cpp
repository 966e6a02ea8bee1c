// RTF documents on paper and in PDF files: what the RTF writer makes is read
// back, paged at its page breaks with the page header on every page, and the
// PDF holds the text where a reader finds it.
#include "../afdruktestbasis.h"

#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

namespace {

class RtfWeergaveTest : public AfdrukTestBasis {};

QString PaginaTekst(QPdfDocument& pdf, int pagina) { return pdf.getAllText(pagina).text(); }

TEST_F(RtfWeergaveTest, RtfBestandWordtPdfMetDeTekstOpZijnPaginas)
{
    QTemporaryDir map;
    TAfdrukStaat& s = AfdrukStaat();
    WinPrinterCalc();
    s.UitvoerSoort = TUitvoerSoort::Rtf;
    s.UitvoerBestand = map.filePath("Aangifte.rtf");
    WisPaginaKop();
    VoegKopRegelToe("Blad ###");
    DrukAf([] {
        SchrijfLabelWaarde("Inkomen uit werk", "45.000", 31);
        LeegRegelBuffer();
        EindePagina();
        SchrijfLabelWaarde("Box 3", "1.234", 31);
        LeegRegelBuffer();
    });
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();

    const QString pdfBestand = map.filePath("uit/Aangifte.pdf");
    ASSERT_TRUE(RtfToPdf(s.UitvoerBestand, pdfBestand));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfBestand), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString eerste = PaginaTekst(pdf, 0), tweede = PaginaTekst(pdf, 1);
    EXPECT_TRUE(eerste.contains("Inkomen uit werk")) << eerste.toStdString();
    EXPECT_TRUE(eerste.contains("45.000"));
    EXPECT_TRUE(eerste.contains("Blad 1")) << eerste.toStdString();
    EXPECT_FALSE(eerste.contains("Box 3")) << eerste.toStdString() << "|" << tweede.toStdString();
    EXPECT_TRUE(tweede.contains("Box 3"));
    EXPECT_TRUE(tweede.contains("Blad 2")) << tweede.toStdString();
    // A4 portrait: 11909 by 16834 twips.
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595.45, 0.5);

    // A missing source: the reason through the error routine, no file.
    EXPECT_FALSE(RtfToPdf(map.filePath("weg.rtf"), map.filePath("weg.pdf")));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("fout in RtfToPdf:\r\nBronbestand niet gevonden:\r\n")) << meldingen[0].toStdString();
    EXPECT_FALSE(QFile::exists(map.filePath("weg.pdf")));
}

TEST_F(RtfWeergaveTest, Rtf2PdfInGeheugenMetOpmaakSoort)
{
    const QStringList regels{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\ Arial;}}", "\\paperw11909\\paperh16834\\margl1290",
                             "{\\fs20 \\tqr\\tx5400 Caf\\'e9\\tab 12\\par}", "{\\fs20 Regel twee\\par}", "}"};
    QByteArray pdf;
    EXPECT_FALSE(Rtf2Pdf({}, pdf, 0, {}));
    EXPECT_TRUE(pdf.isEmpty());
    for (int soort : {0, 2}) {
        ASSERT_TRUE(Rtf2Pdf(regels, pdf, soort, "Onderwerp"));
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument doc;
        doc.load(&buffer);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(PaginaTekst(doc, 0).contains(QString::fromUtf8("Café"))) << soort;
        // Kind 2 turns the page to landscape.
        const QSizeF maat = doc.pagePointSize(0);
        EXPECT_EQ(maat.width() > maat.height(), soort == 2);
        // One paragraph under the other, a line of 10 points apart.
        const QString tekst = PaginaTekst(doc, 0);
        const auto boven = [&](const char* woord) {
            const int i = static_cast<int>(tekst.indexOf(QLatin1String(woord)));
            return i < 0 ? -1.0 : doc.getSelectionAtIndex(0, i, 5).boundingRectangle().top();
        };
        const double afstand = boven("Regel") - boven("Caf");
        EXPECT_GT(afstand, 8) << soort;
        EXPECT_LT(afstand, 16) << soort;
    }
}

// \uN is followed by its fallback for readers without Unicode (\ucN of
// them, 1 unless set): the fallback is skipped, as a plain character, as
// \'hh or as a control symbol. Hidden text and footnotes are not body text.
TEST_F(RtfWeergaveTest, LezerSlaatTerugvaltekensEnVerborgenTekstOver)
{
    const struct {
        const char* rtf;
        const char* tekst;
    } gevallen[] = {
        {"{\\rtf1 \\u321\\'a3ukasz}", "\xc5\x81ukasz"},
        {"{\\rtf1 \\u8364\\'80 5}", "\xe2\x82\xac 5"},
        {"{\\rtf1 \\u8364?5}", "\xe2\x82\xac" "5"},
        {"{\\rtf1 \\uc2\\u8364\\'80\\'80x}", "\xe2\x82\xac" "x"},
        {"{\\rtf1 \\uc0\\u8364 x}", "\xe2\x82\xac" "x"},
        {"{\\rtf1 {\\uc2 a}\\u8364?b}", "a\xe2\x82\xac" "b"},
        {"{\\rtf1 zicht{\\v baar}\\v0 ig}", "zichtig"},
        {"{\\rtf1 tekst{\\footnote voetnoot} verder}", "tekst verder"},
    };
    for (const auto& g : gevallen) {
        const TRtfDocument doc = LeesRtf(QByteArray(g.rtf));
        EXPECT_EQ(doc.tekst->toPlainText(), QString::fromUtf8(g.tekst)) << g.rtf;
    }
}

TEST(RtfLeesbaar, OpmaakDieNietBewaardWordtMaaktAlleenLezen)
{
    const struct {
        const char* rtf;
        bool leesbaar;
    } gevallen[] = {
        {"{\\rtf1\\ansi{\\colortbl;\\red1\\green2\\blue3;}{\\cb1 gearceerd}\\cf0\\li0\\par}", true},
        {"{\\rtf1 \\viewkind4\\uc1 \\\\v en \\\\footer als tekst\\par}", true},
        {"{\\rtf1{\\footer voet\\par}tekst}", false},
        {"{\\rtf1{\\footerr voet\\par}tekst}", false},
        {"{\\rtf1{\\cf1 rood}}", false},
        {"{\\rtf1 x{\\super 2}}", false},
        {"{\\rtf1 H{\\sub 2}O}", false},
        {"{\\rtf1\\li720 ingesprongen}", false},
        {"{\\rtf1\\fi-360 hangend}", false},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"https://x.nl\"}{\\fldrslt x}}}", false},
        {"{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}", true},
        {"{\\rtf1{\\v verborgen}}", false},
        {"{\\rtf1 a{\\footnote b}}", false},
        {"{\\rtf1{\\pict 0102}}", false},
    };
    for (const auto& g : gevallen) EXPECT_EQ(IsLeesbareRtf(QByteArray(g.rtf)), g.leesbaar) << g.rtf;
}

}  // namespace
