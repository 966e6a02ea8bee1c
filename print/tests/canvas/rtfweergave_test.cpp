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

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTextBlock>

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

// Paragraph properties hold until \pard: many paragraphs under one list of
// tab stops keep it, and the writer writes it once for them, not once per
// paragraph. The last paragraph of a header, which has no \par, keeps its
// tab stops too.
TEST(RtfSchrijver, TabStopsEnUitlijningEenKeerVoorEenReeksAlineas)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\header\\pard\\tqr\\tx9000 Naam\\tab Blad "
                     "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}\\pard";
    for (int i = 1; i <= 50; ++i) rtf += "\\tx" + QByteArray::number(i * 100);
    rtf += " ";
    for (int i = 0; i < 200; ++i) rtf += "a\\tab b\\par ";
    rtf += "\\qc midden\\par ook midden\\par\\pard\\tx500 links\\par laatste}";

    QString tekst;
    for (int i = 0; i < 200; ++i) tekst += QStringLiteral("a\tb\n");
    tekst += QStringLiteral("midden\nook midden\nlinks\nlaatste");
    for (int ronde = 0; ronde < 2; ++ronde) {
        SCOPED_TRACE(ronde);
        const TRtfDocument doc = LeesRtf(rtf);
        ASSERT_EQ(doc.tekst->blockCount(), 204);
        EXPECT_EQ(doc.tekst->toPlainText().toStdString(), tekst.toStdString());
        for (QTextBlock b = doc.tekst->begin(); b.isValid(); b = b.next()) {
            const int nr = b.blockNumber();
            const QTextBlockFormat f = b.blockFormat();
            ASSERT_EQ(f.tabPositions().size(), nr < 202 ? 50 : 1) << nr;
            const Qt::Alignment uitlijning = nr == 200 || nr == 201 ? Qt::AlignHCenter : Qt::AlignLeft;
            ASSERT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, uitlijning) << nr;
        }
        ASSERT_TRUE(doc.kop);
        ASSERT_EQ(doc.kop->begin().blockFormat().tabPositions().size(), 1);
        EXPECT_EQ(doc.kop->begin().blockFormat().tabPositions().first().type, QTextOption::RightTab);

        rtf = RtfRegelsNaarBytes(SchrijfRtf(doc));
        if (ronde == 0) {
            // The list once, the centred paragraphs' list once more, the last one's, the header's.
            EXPECT_EQ(rtf.count("\\tx"), 50 + 50 + 1 + 1) << rtf.left(2000).toStdString();
        }
    }
}

// The page numbers of a header are filled in in one edit: the header is laid
// out again once per page, not once per page number.
TEST(RtfWeergave, PaginaNummersVanDeKopInEenKeer)
{
    QByteArray rtf = "{\\rtf1{\\header\\pard Blad ";
    for (int i = 0; i < 300; ++i) rtf += "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} ";
    rtf += "}tekst}";
    const TRtfDocument doc = LeesRtf(rtf);
    ASSERT_TRUE(doc.kop);
    const std::vector<int> merken = PaginaMerken(*doc.kop);
    ASSERT_EQ(merken.size(), 300u);
    std::unique_ptr<QTextDocument> kop(doc.kop->clone());
    kop->documentLayout();  // laid out, as for drawing
    int wijzigingen = 0;
    QObject::connect(kop.get(), &QTextDocument::contentsChange, [&](int, int, int) { ++wijzigingen; });
    VulPaginaNummers(*kop, merken, 12);
    EXPECT_EQ(wijzigingen, 1);
    EXPECT_FALSE(kop->toPlainText().contains(kRtfPaginaMerk));
    EXPECT_EQ(kop->toPlainText().count(QStringLiteral("12 ")), 300);
}

// \titlepg: the first page has no header, the next ones have; the editor
// writes it back.
TEST_F(RtfWeergaveTest, EerstePaginaZonderKop)
{
    const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\titlepg",
                             "{\\header\\pard KOPTEKST {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}", "\\pard een\\page twee\\par}"};
    const QByteArray bytes = RtfRegelsNaarBytes(regels);
    EXPECT_TRUE(IsLeesbareRtf(bytes));
    EXPECT_TRUE(RtfRegelsNaarBytes(SchrijfRtf(LeesRtf(bytes))).contains("\\titlepg"));
    QByteArray pdf;
    ASSERT_TRUE(Rtf2Pdf(regels, pdf, 0, {}));
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(PaginaTekst(doc, 0).contains("KOPTEKST")) << PaginaTekst(doc, 0).toStdString();
    EXPECT_TRUE(PaginaTekst(doc, 1).contains("KOPTEKST 2")) << PaginaTekst(doc, 1).toStdString();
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
        {"{\\rtf1{\\header{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}}", true},
        {"{\\rtf1{\\v verborgen}}", false},
        {"{\\rtf1 a{\\footnote b}}", false},
        {"{\\rtf1{\\pict 0102}}", false},
    };
    for (const auto& g : gevallen) EXPECT_EQ(IsLeesbareRtf(QByteArray(g.rtf)), g.leesbaar) << g.rtf;
}

// Headers of other pages or sections and fields: an RTF text the editor may
// save over keeps each of them when written again; one it would lose opens
// read-only.
TEST(RtfLeesbaar, KoppenEnVeldenBlijvenBewaardOfOpenenAlleenLezen)
{
    const struct {
        const char* naam;
        const char* rtf;
        const char* bewaard;  // what the written RTF text must still hold
        bool leesbaar;
    } gevallen[] = {
        {"eigen kop met paginanummer", "{\\header\\pard Blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\\pard tekst\\par",
         "{\\field{\\*\\fldinst PAGE}", true},
        {"kop rechts", "{\\headerr\\pard RECHTS\\par}\\pard tekst\\par", "RECHTS", true},
        {"kop eerste pagina", "\\titlepg{\\header\\pard Kop\\par}{\\headerf\\pard EERSTE\\par}\\pard tekst\\par", "EERSTE", false},
        {"kop eerste pagina zonder titlepg", "{\\headerf\\pard EERSTE\\par}\\pard tekst\\par", "EERSTE", false},
        {"eerste pagina zonder kop", "\\titlepg{\\header\\pard Kop\\par}\\pard tekst\\par", "titlepg", true},
        {"kop linkse pagina", "\\facingp{\\headerl\\pard LINKS\\par}{\\headerr\\pard RECHTS\\par}\\pard tekst\\par", "LINKS",
         false},
        {"tweede sectie met eigen kop",
         "{\\header\\pard KOP1\\par}\\pard deel 1\\sect\\sectd{\\header\\pard KOP2\\par}\\pard deel 2\\par", "KOP2", false},
        {"tweede sectie zonder kop", "\\pard deel 1\\sect\\sectd\\pard deel 2\\par", "\\sect", false},
        {"datumveld", "\\pard {\\field{\\*\\fldinst DATE \\\\@ \"d MMMM yyyy\"}{\\fldrslt 16 december 2026}}\\par", "DATE", false},
        {"samenvoegveld", "\\pard Geachte {\\field{\\*\\fldinst MERGEFIELD Naam}{\\fldrslt Naam}}\\par", "MERGEFIELD", false},
        {"veldinstructie in een groep", "\\pard {\\field{\\*\\fldinst {\\b MERGEFIELD Naam}}{\\fldrslt Naam}}\\par", "MERGEFIELD",
         false},
        {"hyperlink in een groep", "\\pard {\\field{\\*\\fldinst { HYPERLINK \"https://x.nl\"}}{\\fldrslt x}}\\par", "HYPERLINK",
         false},
        {"paginanummer in de tekst", "\\pard blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par", "fldinst", false},
        {"aantal pagina's in de kop", "{\\header\\pard van {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 3}}\\par}\\pard tekst\\par",
         "NUMPAGES", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}") + g.rtf + "}";
        const bool leesbaar = IsLeesbareRtf(rtf);
        EXPECT_EQ(leesbaar, g.leesbaar);
        const QByteArray terug = RtfRegelsNaarBytes(SchrijfRtf(LeesRtf(rtf)));
        // What is editable comes back whole; what comes back without the construct is read-only.
        if (leesbaar) { EXPECT_TRUE(terug.contains(g.bewaard)) << terug.toStdString(); }
        if (!terug.contains(g.bewaard)) { EXPECT_FALSE(leesbaar); }
    }
}

}  // namespace
