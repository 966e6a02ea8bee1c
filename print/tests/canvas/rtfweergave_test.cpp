// RTF documents on paper and in PDF files: what the RTF writer makes is read
// back, paged at its page breaks with the page header on every page, and the
// PDF holds the text where a reader finds it.
#include "../afdruktestbasis.h"
#include "rtfpdftest.h"

#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"
#include "testsupport/pngbeeld.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

class RtfWeergaveTest : public AfdrukTestBasis {};

// A PNG of 2 by 2 red pixels.
#define KLEIN_PNG                                                                                                 \
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001f" \
    "ee03fd8b5f14d40000000049454e44ae426082"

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
// out again once per page, not once per page number; each run keeps its
// own format.
TEST(RtfWeergave, PaginaNummersVanDeKopInEenKeer)
{
    QByteArray rtf = "{\\rtf1{\\header\\pard Blad ";
    for (int i = 0; i < 300; ++i) rtf += "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} ";
    rtf += "{\\b vet {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}.}tekst}";
    const TRtfDocument doc = LeesRtf(rtf);
    ASSERT_TRUE(doc.kop);
    const std::vector<TMerkTekst> merken = PaginaMerken(*doc.kop);
    ASSERT_FALSE(merken.empty());
    std::unique_ptr<QTextDocument> kop(doc.kop->clone());
    kop->documentLayout();  // laid out, as for drawing
    int wijzigingen = 0;
    QObject::connect(kop.get(), &QTextDocument::contentsChange, [&](int, int, int) { ++wijzigingen; });
    VulPaginaNummers(*kop, merken, 12);
    EXPECT_EQ(wijzigingen, 1);
    const QString tekst = kop->toPlainText();
    EXPECT_FALSE(tekst.contains(kRtfPaginaMerk));
    EXPECT_EQ(tekst.count(QStringLiteral("12 ")), 300);
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("12 vet 12."))) << tekst.right(30).toStdString();
    // Only the run that was bold is bold.
    QString vet;
    for (auto f = kop->begin().begin(); !f.atEnd(); ++f)
        if (f.fragment().charFormat().fontWeight() == QFont::Bold) vet += f.fragment().text();
    EXPECT_EQ(vet, QStringLiteral("vet 12"));
}

// Each page shows its own number, past the change from one digit to two, in
// every place of the header.
TEST_F(RtfWeergaveTest, ElkePaginaZijnEigenNummer)
{
    QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
                       "{\\header\\pard Blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} en {\\b {\\field{\\*\\fldinst "
                       "PAGE}{\\fldrslt 1}}}\\par}",
                       "\\pard inhoud 1\\par"};
    for (int i = 2; i <= 11; ++i) regels << QStringLiteral("\\page inhoud %1\\par").arg(i);
    regels << "}";
    const QStringList paginas = PaginaTekstenVanPdf(regels);
    ASSERT_EQ(paginas.size(), 11);
    for (int pagina : {1, 9, 10, 11}) {
        const QString tekst = paginas[pagina - 1].simplified();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Blad %1 en %1").arg(pagina))) << pagina << ": " << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("inhoud %1").arg(pagina))) << pagina << ": " << tekst.toStdString();
        EXPECT_FALSE(tekst.contains(QStringLiteral("inhoud %1").arg(pagina + 1))) << pagina << ": " << tekst.toStdString();
    }
}

// Double strike-out (the print's double total rule) is drawn with two lines,
// single strike-out with one.
TEST_F(RtfWeergaveTest, DubbelDoorgehaaldMetTweeLijnen)
{
    const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margl1440\\margt1440",
                             "\\pard\\tqr\\tx4000\\sa600 {\\striked1 \\tab}\\striked0\\par {\\strike \\tab}\\strike0\\par}"};
    TPdfVanRtf pdf(regels);
    ASSERT_EQ(pdf.doc.pageCount(), 1);
    // At 4 pixels a point, down a column 50 points into the tab: the dark runs.
    const QImage pagina = pdf.doc.render(0, QSize(2382, 3368));
    int lijnen = 0;
    bool donker = false;
    for (int y = 72 * 4; y < 200 * 4; ++y) {
        const QColor c = pagina.pixelColor(122 * 4, y);
        const bool nu = c.alpha() > 128 && c.lightness() < 128;
        if (nu && !donker) ++lijnen;
        donker = nu;
    }
    EXPECT_EQ(lijnen, 3);
}

// Of each page of the PDF: where its text stands (in points) and the
// numbers of its words "zN", in order.
struct TPaginaZinnen {
    QRectF vak;
    std::vector<int> zinnen;
};
std::vector<TPaginaZinnen> ZinnenVanPdf(const QStringList& regels)
{
    TPdfVanRtf pdf(regels);
    QPdfDocument& doc = pdf.doc;
    static const QRegularExpression zinWoord(QStringLiteral("\\bz(\\d+)\\b"));
    std::vector<TPaginaZinnen> paginas;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QPdfSelection tekst = doc.getAllText(i);
        TPaginaZinnen& pagina = paginas.emplace_back();
        pagina.vak = tekst.boundingRectangle();
        for (auto m = zinWoord.globalMatch(tekst.text()); m.hasNext();) pagina.zinnen.push_back(m.next().captured(1).toInt());
    }
    return paginas;
}

// A paragraph that runs over a page break goes on on the next page: every
// line is printed once, on the page where it falls. Each sentence carries
// its own word "zN", which a line break cannot split.
TEST_F(RtfWeergaveTest, AlineaOverDePaginagrensLooptDoorOpDeVolgende)
{
    const struct {
        const char* naam;
        int korteAlineas;  // before the long one
        int zinnen;        // of the long paragraph
        int minstPaginas;
    } gevallen[] = {
        {"43 korte alinea's, een van 40 zinnen en een slotregel", 43, 40, 2},
        {"een alinea van 400 zinnen", 0, 400, 3},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20"};
        for (int i = 1; i <= g.korteAlineas; ++i) regels << QStringLiteral("Korte alinea a%1.\\par").arg(i);
        QString alinea;
        for (int i = 1; i <= g.zinnen; ++i) alinea += QStringLiteral("Dit is zin z%1 van de lange alinea van deze brief. ").arg(i);
        regels << alinea + QStringLiteral("\\par") << "Met vriendelijke groet, z0\\par}";
        const std::vector<TPaginaZinnen> paginas = ZinnenVanPdf(regels);
        ASSERT_GE(paginas.size(), static_cast<size_t>(g.minstPaginas));
        // Each sentence once, in order, then the closing line; every page
        // has text, and all of it within the margins of an inch (A4: 842
        // points high), none drawn outside them.
        std::vector<int> alle, verwacht;
        for (size_t pagina = 0; pagina < paginas.size(); ++pagina) {
            const TPaginaZinnen& p = paginas[pagina];
            EXPECT_FALSE(p.zinnen.empty()) << "pagina " << pagina + 1;
            EXPECT_GE(p.vak.top(), 72 - 2) << "pagina " << pagina + 1;
            EXPECT_LE(p.vak.bottom(), 842 - 72 + 2) << "pagina " << pagina + 1;
            alle.insert(alle.end(), p.zinnen.begin(), p.zinnen.end());
        }
        for (int i = 1; i <= g.zinnen; ++i) verwacht.push_back(i);
        verwacht.push_back(0);
        EXPECT_EQ(alle, verwacht);
    }
}

// Paragraph spacing and line heights are in the paper's measures on a PDF
// of 600 dots an inch: an inch after a paragraph (\sa1440) puts the next
// an inch and a line lower, an exact line height of half an inch
// (\sl-720) puts the lines half an inch apart.
TEST_F(RtfWeergaveTest, AlineaAfstandInDeMatenVanHetPapier)
{
    const struct {
        const char* woorden;
        double afstand;  // points between the tops of the two paragraphs, less the line's own height when `metRegel`
        bool metRegel;
    } gevallen[] = {{"\\sa1440", 72, true}, {"\\sl-720\\slmult0", 36, false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.woorden);
        TPdfVanRtf pdf({"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20", QStringLiteral("\\pard%1 Aaa\\par Bbb\\par}").arg(QLatin1String(g.woorden))});
        ASSERT_EQ(pdf.doc.pageCount(), 1);
        const QString tekst = PaginaTekst(pdf.doc, 0);
        const QRectF a = pdf.doc.getSelectionAtIndex(0, static_cast<int>(tekst.indexOf(QLatin1String("Aaa"))), 3).boundingRectangle();
        const QRectF b = pdf.doc.getSelectionAtIndex(0, static_cast<int>(tekst.indexOf(QLatin1String("Bbb"))), 3).boundingRectangle();
        EXPECT_NEAR(b.top() - a.top() - (g.metRegel ? 11.5 : 0), g.afstand, 3) << a.top() << " " << b.top();
    }
}

// Tab stops put the text where they stand: after a left stop the text
// begins there, before a right stop it ends there, also in a paragraph of
// lines joined by line breaks and one with more tabs than stops.
TEST_F(RtfWeergaveTest, TabStopsZettenDeTekstOpZijnPlaats)
{
    QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margl1440\\pard\\plain\\f0\\fs20\\tx2880\\tqr\\tx7200",
                       "Naam\\tab Jansen\\tab 1.234\\line Woonplaats\\tab Utrecht\\tab 56\\line x\\tab Achter\\par"};
    QString veel = QStringLiteral("\\pard\\tx1440\\tx2880 ");
    for (int i = 0; i < 300; ++i) veel += QStringLiteral("t%1\\tab ").arg(i);
    regels << veel + QStringLiteral("Laatste\\par}");
    TPdfVanRtf pdf(regels);
    QPdfDocument& doc = pdf.doc;
    ASSERT_EQ(doc.pageCount(), 1);
    const QString tekst = PaginaTekst(doc, 0);
    const auto vak = [&](const char* woord) {
        const qsizetype i = tekst.indexOf(QLatin1String(woord));
        return i < 0 ? QRectF() : doc.getSelectionAtIndex(0, static_cast<int>(i), static_cast<int>(qstrlen(woord))).boundingRectangle();
    };
    // The margin of an inch, the stops at 2 and 5 inches from it.
    for (const char* woord : {"Jansen", "Utrecht", "Achter"}) EXPECT_NEAR(vak(woord).left(), 72 + 144, 1.5) << woord;
    for (const char* woord : {"1.234", "56"}) EXPECT_NEAR(vak(woord).right(), 72 + 360, 1.5) << woord;
    EXPECT_NEAR(vak("t1 ").left(), 72 + 72, 1.5);
    EXPECT_NEAR(vak("t2 ").left(), 72 + 144, 1.5);
    EXPECT_FALSE(vak("Laatste").isNull());
}

// A new section begins a new paragraph, on a new page unless it says
// \sbknone; without a header of its own it keeps the one before.
TEST_F(RtfWeergaveTest, VolgendeSectieOpEenNieuweRegelOfPagina)
{
    const QString begin = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\header\\pard KOPTEKST\\par}\\pard deel 1");
    QStringList paginas = PaginaTekstenVanPdf({begin, "\\sect\\sectd\\pard deel 2\\par}"});
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("deel 1") && !paginas[0].contains("deel 2")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains("deel 2") && paginas[1].contains("KOPTEKST")) << paginas[1].toStdString();
    paginas = PaginaTekstenVanPdf({begin, "\\sect\\sectd\\sbknone\\pard deel 2\\par}"});
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_FALSE(paginas[0].contains("deel 1deel 2")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains("deel 2")) << paginas[0].toStdString();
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
    const QStringList paginas = PaginaTekstenVanPdf(regels);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].contains("KOPTEKST")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains("KOPTEKST 2")) << paginas[1].toStdString();
}

TEST(RtfLeesbaar, OpmaakDieNietBewaardWordtMaaktAlleenLezen)
{
    const struct {
        const char* rtf;
        bool leesbaar;
    } gevallen[] = {
        {"{\\rtf1\\ansi{\\colortbl;\\red1\\green2\\blue3;}{\\cb1 gearceerd}\\cf0\\li0\\par}", true},
        {"{\\rtf1 \\viewkind4\\uc1 \\\\v en \\\\footer als tekst\\par}", true},
        {"{\\rtf1{\\footer voet\\par}tekst}", true},
        {"{\\rtf1{\\footerr voet\\par}tekst}", true},
        {"{\\rtf1{\\footer a}{\\footerr b}tekst}", false},
        {"{\\rtf1{\\cf1 rood}}", true},
        {"{\\rtf1 x{\\super 2}}", true},
        {"{\\rtf1 H{\\sub 2}O}", true},
        {"{\\rtf1\\li720 ingesprongen}", false},
        {"{\\rtf1\\fi-360 hangend}", false},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"https://x.nl\"}{\\fldrslt x}}}", false},
        {"{\\rtf1{\\header{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}}", true},
        {"{\\rtf1{\\v verborgen}}", false},
        {"{\\rtf1 a{\\footnote b}}", false},
        {"{\\rtf1 a{\\super\\chftn}{\\footnote{\\super\\chftn} b}}", true},
        {"{\\rtf1{\\pict 0102}}", false},
        {"{\\rtf1{\\pict\\wmetafile8 0102}}", false},
        {"{\\rtf1{\\pict\\pngblip\\bin2 ab}}", false},
        {"{\\rtf1{\\*\\shppict{\\pict\\pngblip 89}}{\\nonshppict{\\pict\\wmetafile8 0100}}}", true},
    };
    for (const auto& g : gevallen) EXPECT_EQ(IsLeesbareRtf(QByteArray(g.rtf)), g.leesbaar) << g.rtf;
}

// Every construct of a letter either comes back whole when the editor
// writes the text again (the control words in `bewaard` written, the text
// and the writing stable over a second round) or the letter opens read-only.
TEST(RtfLeesbaar, ElkeOpmaakKomtTerugOfOpentAlleenLezen)
{
    const struct {
        const char* naam;
        const char* rtf;
        const char* bewaard;  // what the written RTF text must still hold
        bool leesbaar;
        const char* weg = nullptr;  // what it must not hold
    } gevallen[] = {
        // headers, sections and fields
        {"eigen kop met paginanummer", "{\\header\\pard Blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\\pard tekst\\par",
         "{\\field{\\*\\fldinst PAGE}", true},
        {"kop rechts", "{\\headerr\\pard RECHTS\\par}\\pard tekst\\par", "RECHTS", true},
        {"kop eerste pagina", "\\titlepg{\\header\\pard Kop\\par}{\\headerf\\pard EERSTE\\par}\\pard tekst\\par", "EERSTE", true},
        {"kop eerste pagina zonder titlepg", "{\\headerf\\pard EERSTE\\par}\\pard tekst\\par", "EERSTE", true},
        {"voet eerste pagina", "\\titlepg{\\footerf\\pard EERSTE\\par}{\\footer\\pard VOET\\par}\\pard tekst\\par",
         "{\\footerf", true},
        {"voet met paginanummer", "{\\footerr\\pard Blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\\pard tekst\\par",
         "Blad {\\field{\\*\\fldinst PAGE}", true},
        {"voetafstand", "\\footery400{\\footer\\pard Voet\\par}\\pard tekst\\par", "\\footery400", true},
        {"kop links en rechts", "\\facingp{\\headerl\\pard LINKS\\par}{\\footerl\\pard VOETL\\par}\\pard tekst\\par",
         "\\facingp", true},
        {"twee voetteksten", "{\\footer\\pard A\\par}{\\footerr\\pard B\\par}\\pard tekst\\par", "B", false},
        {"voetnoot", "\\pard tekst{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot\\par}verder\\par", "\\chftn}{\\footnote",
         true},
        {"voetnoot met eigen teken", "\\pard tekst*{\\footnote\\pard * Noot\\par}\\par", "Noot", false},
        {"eerste pagina zonder kop", "\\titlepg{\\header\\pard Kop\\par}\\pard tekst\\par", "titlepg", true},
        {"kop linkse pagina", "\\facingp{\\headerl\\pard LINKS\\par}{\\headerr\\pard RECHTS\\par}\\pard tekst\\par", "LINKS",
         true},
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
        {"paginaveld zonder resultaat in de kop", "{\\header\\pard Pagina {\\field{\\*\\fldinst PAGE}}\\par}\\pard tekst\\par",
         "Pagina {\\field{\\*\\fldinst PAGE}", true},
        {"paginateken in de kop", "{\\header\\pard Blad \\chpgn\\par}\\pard tekst\\par", "Blad {\\field{\\*\\fldinst PAGE}", true},
        {"paginateken in de tekst", "\\pard blad \\chpgn\\par", "chpgn", false},
        {"datumteken in de kop", "{\\header\\pard \\chdate\\par}\\pard tekst\\par", "chdate", false},
        {"paginanummering vanaf 1", "\\pgnstarts1\\pgnrestart\\pgndec{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "tekst", true},
        {"paginanummering vanaf 3", "\\pgnstarts3{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "pgnstarts3", false},
        {"paginanummers in romeinse cijfers", "\\pgnlcrm{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "pgnlcrm", false},
        {"paginaveld in romeinse cijfers", "{\\header\\pard {\\field{\\*\\fldinst PAGE \\\\* roman}{\\fldrslt i}}\\par}\\pard tekst\\par",
         "PAGE \\\\* roman", true},
        {"paginaveld in romeinse cijfers met twee spaties",
         "{\\header\\pard {\\field{\\*\\fldinst PAGE \\\\*  roman}{\\fldrslt i}}\\par}\\pard tekst\\par", "PAGE \\\\* roman", true},
        {"paginaveld in romeinse hoofdletters", "{\\header\\pard {\\field{\\*\\fldinst { PAGE \\\\* ROMAN \\\\* MERGEFORMAT }}{\\fldrslt I}}\\par}\\pard tekst\\par",
         "PAGE \\\\* ROMAN", true},
        {"paginaveld in letters", "{\\header\\pard {\\field{\\*\\fldinst PAGE \\\\* alphabetic}{\\fldrslt a}}\\par}\\pard tekst\\par",
         "alphabetic", false},
        {"kop in een overgeslagen groep", "{\\info{\\header\\pard NIETKOP\\par}}\\pard tekst\\par", "tekst", true, "header"},
        {"kop in een kapotte lettertypetabel", "{\\fonttbl{\\f1 Times;}{\\header\\pard NIETKOP\\par}}\\pard tekst\\par", "tekst", true,
         "header"},
        {"kopafstand", "\\headery500{\\header\\pard Kop\\par}\\pard tekst\\par", "\\headery500", true},
        // paragraphs
        {"ruimte voor en na", "\\pard\\sb120\\sa240 alinea\\par\\pard volgende\\par", "\\pard\\sb120\\sa240 ", true},
        {"regelafstand maal", "\\pard\\sa160\\sl259\\slmult1 alinea\\par", "\\sa160\\sl259\\slmult1", true},
        {"regelafstand minstens", "\\pard\\sl280\\slmult0 alinea\\par", "\\sl280\\slmult0", true},
        {"regelafstand precies", "\\pard\\sl-300\\slmult0 alinea\\par", "\\sl-300\\slmult0", true},
        {"lijn onder", "\\pard tekst\\par{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}\\pard verder\\par",
         "\\pard\\brdrb\\brdrs\\brdrw15\\brsp20 ", true},
        {"dubbele lijn onder", "{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}\\pard verder\\par", "\\brdrb\\brdrth\\brdrw30", true},
        {"lijn boven", "\\pard\\brdrt\\brdrs\\brdrw15 tekst\\par", "brdrt", false},
        {"kader", "\\pard\\box\\brdrs tekst\\par", "box", false},
        {"gekleurde lijn", "\\pard\\brdrb\\brdrs\\brdrcf1 tekst\\par", "brdrcf", false},
        {"standaardtab", "\\deftab708\\pard a\\tab b\\par", "\\deftab708", true},
        {"tabstops links rechts midden", "\\pard\\tx1000\\tqr\\tx5000\\tqc\\tx7000 a\\tab b\\par", "\\tx1000\\tqr\\tx5000\\tqc\\tx7000",
         true},
        {"tabstop met puntjes", "\\pard\\tldot\\tx5000 a\\tab b\\par", "tldot", false},
        {"decimale tabstop", "\\pard\\tqdec\\tx5000 a\\tab 1,5\\par", "tqdec", false},
        {"bij volgende houden", "\\pard\\keepn kop\\par\\pard tekst\\par", "keepn", false},
        {"pagina-einde ervoor", "\\pard tekst\\par\\pard\\pagebb kop\\par", "pagebb", false},
        {"twee kolommen", "\\cols2\\pard tekst\\par", "cols2", false},
        {"een kolom", "\\cols1\\pard tekst\\par", "tekst", true},
        {"inspringing", "\\pard\\li720 ingesprongen\\par", "li720", false},
        {"geen inspringing", "\\pard\\li0\\ri0\\fi0 tekst\\par", "tekst", true},
        {"lijst", "{\\pntext 1.\\tab}\\pard\\ls1 punt\\par", "ls1", false},
        // characters
        {"vet cursief onderstreept doorgehaald", "\\pard {\\b\\i\\ul\\strike opmaak}\\par", "\\b\\i\\ul\\strike opmaak", true},
        {"dubbel doorgehaald", "\\pard {\\striked1 dubbel}\\striked0 enkel\\par", "\\striked1 dubbel", true},
        {"enkel na dubbel doorgehaald", "\\pard {\\striked1 dubbel\\strike enkel}\\par", "\\strike enkel", true},
        {"markering", "\\pard {\\highlight1 geel}\\par", "\\highlight1 geel", true},
        {"superschrift en subschrift", "\\pard x{\\super 2} H{\\sub 2}O\\par", "\\super 2", true},
        {"standaardlettertype", "{\\fonttbl{\\f0\\froman Times New Roman;}}\\deff0\\pard tekst\\par", "Times New Roman", true},
        {"pagina-einde in een alinea", "\\pard tekst{\\page }Tweede deel\\par", "\\page {\\plain\\f0\\fs24 Tweede", true},
        {"vast afbreekstreepje", "\\pard niet\\_breken\\par", "niet\\_breken", true},
        {"kleurentabel zonder automatische kleur", "{\\colortbl\\red0\\green0\\blue255;}\\pard {\\cf0 blauw}\\par", "\\cf1 blauw", true},
        {"hoofdletters", "\\pard {\\caps hoofd}\\par", "caps", false},
        {"kleine hoofdletters", "\\pard {\\scaps klein}\\par", "scaps", false},
        {"dubbel onderstreept", "\\pard {\\uldb dubbel}\\par", "uldb", false},
        {"woorden onderstreept", "\\pard {\\ulw woorden}\\par", "ulw", false},
        {"gestippeld onderstreept", "\\pard {\\uld stippel}\\par", "uld", false},
        {"contour", "\\pard {\\outl contour}\\par", "outl", false},
        {"schaduw", "\\pard {\\shad schaduw}\\par", "shad", false},
        {"tekstkleur", "\\pard {\\cf1 rood}\\par", "\\cf1 rood", true},
        {"automatische tekstkleur", "\\pard {\\cf0 zwart}\\par", "zwart", true},
        {"tekenafstand", "\\pard {\\expndtw20 ruim}\\par", "expndtw", false},
        // what changes neither text nor look
        {"taal en revisiemerken",
         "{\\*\\generator Tekstverwerker}\\viewkind4\\uc1\\pard\\widctlpar\\lang1043\\langfe1033\\insrsid12 {\\rtlch\\fcs1 "
         "\\af0 \\ltrch\\fcs0 \\lang1043\\insrsid12 Geachte heer}\\par",
         "Geachte heer", true},
        {"de eigen lijnen van de afdruk", "\\deflang1033\\pard\\plain\\f0\\fs20 {\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}",
         "\\brdrb\\brdrs\\brdrw15\\brsp20", true},
        {"onbekende codetabel", "\\ansicpg9999\\pard tekst\\par", "ansicpg9999", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}") + g.rtf + "}";
        const bool leesbaar = IsLeesbareRtf(rtf);
        EXPECT_EQ(leesbaar, g.leesbaar);
        const TRtfDocument eerst = LeesRtf(rtf);
        const QByteArray terug = RtfRegelsNaarBytes(SchrijfRtf(eerst));
        // What is editable comes back whole; what comes back without the construct is read-only.
        if (leesbaar) {
            EXPECT_TRUE(terug.contains(g.bewaard)) << terug.toStdString();
            const TRtfDocument tweede = LeesRtf(terug);
            EXPECT_EQ(tweede.tekst->toPlainText(), eerst.tekst->toPlainText());
            EXPECT_EQ((tweede.kop ? tweede.kop->toPlainText() : QString()), (eerst.kop ? eerst.kop->toPlainText() : QString()));
            EXPECT_EQ(RtfRegelsNaarBytes(SchrijfRtf(tweede)).toStdString(), terug.toStdString());
        }
        if (!terug.contains(g.bewaard)) { EXPECT_FALSE(leesbaar); }
        if (g.weg) { EXPECT_FALSE(terug.contains(g.weg)) << terug.toStdString(); }
    }
}

// The letter's own code page: \ansicpg for its text, a font's character set
// for the text in that font. The text comes back the same after writing.
TEST(RtfLezer, LeestDeCodetabelDieDeTekstNoemt)
{
    const struct {
        const char* rtf;
        const char* tekst;
    } gevallen[] = {
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 Pr\\'f9ho\\'f2\\'ec \\'9akoda}", "Pr\xc5\xafho\xc5\x88\xc4\x9b \xc5\xa1koda"},
        {"{\\rtf1\\ansi\\ansicpg1250 Pr\xf9ho\xf2\xec}", "Pr\xc5\xafho\xc5\x88\xc4\x9b"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\f0 caf\\'e9 {\\f1 \\'9akoda} \\'9a}",
         "caf\xc3\xa9 \xc5\xa1koda \xc5\xa1"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", "\xd0\x94\xd0\xb0"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rtf);
        EXPECT_TRUE(IsLeesbareRtf(QByteArray(g.rtf)));
        const TRtfDocument doc = LeesRtf(QByteArray(g.rtf));
        EXPECT_EQ(doc.tekst->toPlainText().toStdString(), g.tekst);
        EXPECT_EQ(LeesRtf(RtfRegelsNaarBytes(SchrijfRtf(doc))).tekst->toPlainText().toStdString(), g.tekst);
    }
}

// A list of tab stops longer than any letter has: the layout gets a thinned
// list (each laid-out paragraph holds its own copy), the writer the whole.
TEST(RtfLezer, LangeTabLijstDunVoorDeOpmaakHeelVoorHetSchrijven)
{
    QByteArray rtf = "{\\rtf1\\ansi\\paperw11909\\paperh16834\\pard";
    for (int i = 0; i < 20000; ++i) rtf += "\\tx" + QByteArray::number(10 + i);
    rtf += " a\\tab b\\par c\\tab d}";
    const TRtfDocument doc = LeesRtf(rtf);
    for (QTextBlock b = doc.tekst->begin(); b.isValid(); b = b.next()) {
        const QList<QTextOption::Tab> opmaak = b.blockFormat().tabPositions();
        EXPECT_LE(opmaak.size(), 257);
        EXPECT_GE(opmaak.size(), 100);
        EXPECT_EQ(opmaak.first().position, 10 / 15.0);
        // Up to the paper's length, no stop left out farther than a 256th of it from the next.
        EXPECT_GE(opmaak.last().position * 15, 16834);
        for (qsizetype i = 1; i < opmaak.size(); ++i) ASSERT_LE((opmaak[i].position - opmaak[i - 1].position) * 15, 16834 / 256 + 2);
        EXPECT_EQ(RtfTabStops(b.blockFormat()).size(), 20000);
    }
    const QByteArray terug = RtfRegelsNaarBytes(SchrijfRtf(doc));
    EXPECT_EQ(terug.count("\\tx"), 20000);
    EXPECT_TRUE(terug.contains("\\tx10\\tx11\\tx12"));
    EXPECT_TRUE(terug.contains("\\tx20009 "));
}

// Printing and PDF draw what the reader reads; a letter with a picture the
// program cannot decode (a metafile, broken data), an embedded object, a
// table or a later section's own header is refused with a message naming it,
// and no PDF is written.
TEST_F(RtfWeergaveTest, BriefMetWatNietWordtGetekendWordtGeweigerd)
{
    const struct {
        const char* rtf;
        const char* genoemd;  // empty: drawn
    } gevallen[] = {
        // Each picture not drawn named for what it is: a cut PNG, raw bytes, no data, data that is no hex.
        {"{\\pict\\pngblip 89504e47}tekst\\par", "een beschadigde of afgebroken afbeelding"},
        {"{\\pict\\pngblip\\bin4 a}{b}tekst\\par", "afbeeldingen waarvan de gegevens als binaire bytes (\\bin) zijn opgenomen"},
        {"{\\pict\\pngblip}tekst\\par", "een lege afbeelding zonder gegevens"},
        {"{\\pict\\pngblip 89504e4}tekst\\par", "een afbeelding met onvolledige of ongeldige hexadecimale gegevens"},
        {"{\\pict\\jpegblip ffd8zz}tekst\\par", "een afbeelding met onvolledige of ongeldige hexadecimale gegevens"},
        {"{\\pict\\wmetafile8\\picw100\\pich100 0100}tekst\\par", "afbeeldingen in een formaat dat niet getekend kan worden (zoals WMF of EMF)"},
        {"{\\pict\\emfblip 0100}tekst\\par", "(zoals WMF of EMF)"},
        {"{\\object\\objemb{\\*\\objdata 0100}}tekst\\par", "ingevoegde objecten"},
        // The picture's container is read, its alternative for other readers passed over.
        {"{\\*\\shppict{\\pict\\pngblip " KLEIN_PNG "}}{\\nonshppict{\\pict\\wmetafile8 0100}}tekst\\par", ""},
        {"{\\footer\\pard Voet\\par}tekst\\par", ""},
        {"\\facingp{\\headerl\\pard Links\\par}{\\headerr\\pard Rechts\\par}tekst\\par", ""},
        {"tekst{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot\\par}\\par", ""},
        {"{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0100}}tekst\\par",
         "een beschadigde of afgebroken afbeelding"},
        {"{\\footerf\\pard Voet\\par}tekst\\par", ""},
        {"\\titlepg{\\headerf\\pard Briefhoofd\\par}{\\header\\pard Kop\\par}tekst\\par", ""},
        {"\\trowd\\cellx2000\\cellx4000\\pard\\intbl Naam\\cell Jansen\\cell\\row\\pard tekst\\par", "tabellen"},
        // A later section's own header; the first section's own headers are drawn on every section's pages.
        {"{\\header\\pard KOP1\\par}\\pard deel 1\\sect\\sectd{\\header\\pard KOP2\\par}\\pard deel 2\\par",
         "de koptekst van een volgende sectie"},
        {"\\pard deel 1\\sect\\sectd{\\header\\pard KOP2\\par}\\pard deel 2\\par", "de koptekst van een volgende sectie"},
        {"\\pard deel 1\\sect\\sectd{\\footer\\pard V2\\par}\\pard deel 2\\par", "de voettekst van een volgende sectie"},
        {"\\pard deel 1\\sect\\sectd\\titlepg{\\headerf\\pard KOP2\\par}\\pard deel 2\\par", "de koptekst van een volgende sectie"},
        {"\\titlepg\\facingp{\\headerf\\pard Eerste\\par}{\\headerl\\pard Links\\par}{\\headerr\\pard Rechts\\par}"
         "\\pard deel 1\\sect\\sectd\\pard deel 2\\par",
         ""},
        // A first-page header without \titlepg is not used; a first page without header is drawn as such.
        {"{\\headerf\\pard Briefhoofd\\par}tekst\\par", ""},
        // A note where it would not be drawn, a second header of one kind.
        {"{\\header\\pard Kop{\\super\\chftn}{\\footnote\\pard Noot\\par}\\par}tekst\\par", "een voetnoot in een koptekst, voettekst of voetnoot"},
        {"tekst{\\super\\chftn}{\\footnote\\pard Noot{\\footnote\\pard In de noot\\par}\\par}\\par", "een voetnoot in een koptekst, voettekst of voetnoot"},
        {"{\\header\\pard Kop 1\\par}{\\header\\pard Kop 2\\par}tekst\\par", "een tweede koptekst of voettekst van dezelfde soort"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rtf);
        VerwachtWeigering({"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}", g.rtf, "}"}, g.genoemd);
    }
    // Two at once, named together; through RtfToPdf the message and no file.
    QTemporaryDir map;
    QFile bron(map.filePath("brief.rtf"));
    ASSERT_TRUE(bron.open(QIODevice::WriteOnly));
    bron.write("{\\rtf1\\ansi{\\pict\\emfblip 0100}{\\object\\objemb x}{\\footer\\pard Voet\\par}tekst\\par}");
    bron.close();
    EXPECT_FALSE(RtfToPdf(bron.fileName(), map.filePath("brief.pdf")));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("(zoals WMF of EMF) en ingevoegde objecten en tekenvormen.")) << meldingen[0].toStdString();
    EXPECT_FALSE(QFile::exists(map.filePath("brief.pdf")));
}

// A footnote longer than the room at the foot of a page goes on at the
// foot of the next: every sentence of it is printed once, in order, above
// the footer of its page.
TEST_F(RtfWeergaveTest, LangeVoetnootLooptDoorOpDeVolgendePagina)
{
    QString noot;
    for (int i = 1; i <= 120; ++i) noot += QStringLiteral("Notezin n%1 van de lange voetnoot bij deze brief. ").arg(i);
    const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20",
                             "{\\footer\\pard Voettekst\\par}",
                             "Zie de noot{\\super\\chftn}{\\footnote\\pard\\plain\\f0\\fs20{\\super\\chftn} " + noot + "\\par}.\\par",
                             "Met vriendelijke groet\\par}"};
    TPdfVanRtf pdf(regels);
    QPdfDocument& doc = pdf.doc;
    ASSERT_GE(doc.pageCount(), 2);
    static const QRegularExpression zinWoord(QStringLiteral("\\bn(\\d+)\\b"));
    std::vector<int> alle, verwacht;
    for (int pagina = 0; pagina < doc.pageCount(); ++pagina) {
        const QString tekst = PaginaTekst(doc, pagina);
        const qsizetype voet = tekst.indexOf(QLatin1String("Voettekst"));
        ASSERT_GE(voet, 0) << "pagina " << pagina + 1;
        const double voetBoven = doc.getSelectionAtIndex(pagina, static_cast<int>(voet), 9).boundingRectangle().top();
        for (auto m = zinWoord.globalMatch(tekst); m.hasNext();) {
            const QRegularExpressionMatch zin = m.next();
            alle.push_back(zin.captured(1).toInt());
            const QRectF plek = doc.getSelectionAtIndex(pagina, static_cast<int>(zin.capturedStart()), 3).boundingRectangle();
            EXPECT_LT(plek.bottom(), voetBoven) << "n" << alle.back() << " op pagina " << pagina + 1;
        }
    }
    for (int i = 1; i <= 120; ++i) verwacht.push_back(i);
    QStringList gelezen;
    for (const int n : alle) gelezen << QString::number(n);
    EXPECT_EQ(alle, verwacht) << gelezen.join(QLatin1Char(' ')).toStdString();
}

// A header, footer or picture taller than the page would leave the letter's
// text off the paper: such a letter is refused, naming it. A header of a
// few lines pushes the text down and is printed.
TEST_F(RtfWeergaveTest, KopVoetOfAfbeeldingHogerDanDePaginaWordtGeweigerd)
{
    QString lang;
    for (int i = 1; i <= 60; ++i) lang += QStringLiteral("Regel %1\\par ").arg(i);
    const QString beeld = QString::fromLatin1(ibtest::PngHex(Qt::blue, 4, 40));
    const struct {
        QString rtf;
        const char* genoemd;  // empty: printed
    } gevallen[] = {
        {"{\\header\\pard " + lang + "}", "een koptekst die te hoog is voor de pagina"},
        {"{\\footer\\pard " + lang + "}", "een voettekst die te hoog is voor de pagina"},
        {"\\titlepg{\\headerf\\pard " + lang + "}", "een koptekst die te hoog is voor de pagina"},
        {"\\pard{\\pict\\picwgoal1440\\pichgoal20000\\pngblip " + beeld + "}\\par", "een afbeelding die te hoog is voor de pagina"},
        {"{\\header\\pard Regel 1\\par Regel 2\\par Regel 3\\par Regel 4\\par Regel 5\\par}", ""},
        {"\\pard{\\pict\\picwgoal1440\\pichgoal7200\\pngblip " + beeld + "}\\par", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.genoemd);
        QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20", g.rtf};
        for (int i = 1; i <= 20; ++i) regels << QStringLiteral("Tekstregel t%1 van de brief.\\par").arg(i);
        regels << "}";
        QByteArray pdf;
        const QString fout = Rtf2PdfFout(regels, pdf);
        if (*g.genoemd) {
            EXPECT_TRUE(fout.contains(QString::fromUtf8(g.genoemd))) << fout.toStdString();
            EXPECT_TRUE(pdf.isEmpty());
        } else {
            EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
            const QStringList teksten = PaginaTekstenVanPdf(regels);
            EXPECT_TRUE(teksten.join(QLatin1Char(' ')).contains(QLatin1String("t20"))) << teksten.join('|').toStdString();
        }
    }
}

// What a read-only letter asks for is drawn: capitals and small capitals,
// indents, a decimal stop, right-to-left, a dot leader and page numbers in
// letters. Where each stands is read from the PDF (A4: 595 points wide,
// margins of an inch).
TEST_F(RtfWeergaveTest, HoofdlettersInspringingTabsEnPaginaLettersWordenGetekend)
{
    const QStringList regels{
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margl1440\\margr1440\\pard\\plain\\f0\\fs20",
        "{\\header\\pard Blad {\\field{\\*\\fldinst PAGE \\\\* alphabetic}{\\fldrslt a}} en "
        "{\\field{\\*\\fldinst PAGE \\\\* ALPHABETIC}{\\fldrslt A}}\\par}",
        "\\pard {\\caps hoofdletters} en {\\scaps kleinkapitaal}\\par",
        "\\pard\\li1440 Ingesprongen\\par",
        "\\pard\\li1440\\fi-720 Eerstregel\\par",
        "\\pard\\tqdec\\tx5760 Bedrag\\tab 1.234,56\\par Bedrag\\tab 7,5\\par",
        "\\pard\\tldot\\tqr\\tx8640 Totaal\\tab 12,50\\par",
        "\\pard\\rtlpar Rechtsaf\\par",
        "\\pard\\page Tweede\\par}"};
    TPdfVanRtf pdf(regels);
    QPdfDocument& doc = pdf.doc;
    ASSERT_EQ(doc.pageCount(), 2);
    const QString een = PaginaTekst(doc, 0);
    const auto plek = [&](const QString& woord, qsizetype van = 0) {
        const qsizetype i = een.indexOf(woord, van);
        return i < 0 ? QRectF() : doc.getSelectionAtIndex(0, static_cast<int>(i), static_cast<int>(woord.size())).boundingRectangle();
    };
    for (const char* tekst : {"Blad a en A", "HOOFDLETTERS", "KLEINKAPITAAL"})
        EXPECT_TRUE(een.contains(QLatin1String(tekst))) << tekst << ": " << een.toStdString();
    EXPECT_TRUE(PaginaTekst(doc, 1).contains(QLatin1String("Blad b en B"))) << PaginaTekst(doc, 1).toStdString();
    // \li1440: an inch in from the margin; \fi-720 half an inch back.
    EXPECT_NEAR(plek(QStringLiteral("Ingesprongen")).left(), 144, 3);
    EXPECT_NEAR(plek(QStringLiteral("Eerstregel")).left(), 108, 3);
    // The decimal commas under each other at the stop (4 inches in).
    const QRectF eerste = plek(QStringLiteral(",56")), tweede = plek(QStringLiteral(",5"), een.indexOf(QLatin1String(",56")) + 3);
    EXPECT_NEAR(eerste.left(), 72 + 288, 3);
    EXPECT_NEAR(tweede.left(), eerste.left(), 1);
    // The leader: dots between the word and the amount at the right stop.
    static const QRegularExpression punten(QStringLiteral("Totaal\\s*\\.{10,}\\s*12,50"));
    EXPECT_TRUE(punten.match(een).hasMatch()) << een.toStdString();
    EXPECT_NEAR(plek(QStringLiteral("12,50")).right(), 72 + 432, 3);
    // Right to left: the paragraph stands against the right margin.
    EXPECT_NEAR(plek(QStringLiteral("Rechtsaf")).right(), 595 - 72, 3);
}

// A picture whose pixels would take more memory than a picture may is
// refused as too large, not as a format that cannot be drawn.
TEST_F(RtfWeergaveTest, TeGroteAfbeeldingWordtAlsTeGrootGenoemd)
{
    const int limiet = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);  // 1 MB: a picture of 1000 by 1000 pixels takes 4
    const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
                             "{\\pict\\pngblip " + QString::fromLatin1(ibtest::PngHex(Qt::white, 1000, 1000)) + "}tekst\\par}"};
    QByteArray pdf;
    const QString fout = Rtf2PdfFout(regels, pdf);
    QImageReader::setAllocationLimit(limiet);
    EXPECT_TRUE(fout.contains(QStringLiteral("een afbeelding die te groot is om te tekenen"))) << fout.toStdString();
    EXPECT_FALSE(fout.contains(QStringLiteral("WMF"))) << fout.toStdString();
}

// A picture takes the size the RTF text gives it (\picwgoal, \pichgoal in
// twips, else its own pixels at 96 per inch) times its scale in per cent;
// the editor writes it back with its own bytes at that size.
TEST(RtfLezer, AfbeeldingOpDeMaatVanDeTekst)
{
    // A JPEG of 4 by 2 pixels.
    QByteArray jpeg;
    {
        QImage beeld(4, 2, QImage::Format_RGB32);
        beeld.fill(Qt::green);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(beeld.save(&buffer, "JPG"));
    }
    const struct {
        const char* woorden;
        double breedte, hoogte;  // pixels of 96 per inch
    } gevallen[] = {
        {"\\picwgoal1440\\pichgoal720\\pngblip", 96, 48},
        {"\\picwgoal1440\\pichgoal720\\picscalex50\\picscaley200\\pngblip", 48, 96},
        {"\\picw2\\pich2\\pngblip", 2, 2},
        {"\\picscalex300\\picscaley300\\pngblip", 6, 6},
        {"\\picwgoal720\\pichgoal720\\jpegblip", 48, 48},
        {"\\picscalex50\\jpegblip", 2, 2},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.woorden);
        const QByteArray data = QByteArray(g.woorden).endsWith("jpegblip") ? jpeg.toHex() : QByteArray(KLEIN_PNG);
        const QByteArray rtf = QByteArray("{\\rtf1 a{\\pict") + g.woorden + " " + data + "}b}";
        EXPECT_TRUE(IsLeesbareRtf(rtf));
        for (int ronde = 0; ronde < 2; ++ronde) {
            const TRtfDocument doc = LeesRtf(ronde == 0 ? rtf : RtfRegelsNaarBytes(SchrijfRtf(LeesRtf(rtf))));
            EXPECT_TRUE(doc.nietGetekend.isEmpty());
            QTextImageFormat beeld;
            for (auto f = doc.tekst->begin().begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isImageFormat()) beeld = f.fragment().charFormat().toImageFormat();
            ASSERT_TRUE(beeld.isValid()) << ronde;
            EXPECT_DOUBLE_EQ(beeld.width(), g.breedte) << ronde;
            EXPECT_DOUBLE_EQ(beeld.height(), g.hoogte) << ronde;
            EXPECT_EQ(beeld.property(kRtfBeeldData).toByteArray().toHex(), data) << ronde;
            EXPECT_EQ(doc.tekst->toPlainText(), QStringLiteral("a\uFFFCb"));
        }
    }
}

// A letter on the office's letterhead: a logo, the page number and the
// address footer on the first page, a header with the page number and
// another footer on the next ones, a footnote. Each page of the PDF holds its own texts, the logo is
// drawn where the first page's header stands, and the letter stays the same
// through the editor's reading and writing.
TEST_F(RtfWeergaveTest, BriefOpBriefpapierMetLogoVoettekstEnEigenEerstePagina)
{
    // A red logo of 1 by 1/2 inch (72 by 36 points), at the header's place:
    // 36 points from the top, the left margin of 72 points.
    const QByteArray png = ibtest::PngHex(Qt::red, 40, 20);
    const QStringList brief{
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11909\\paperh16834\\margl1440\\margr1440"
        "\\margt2880\\margb1440\\titlepg",
        "{\\headerf\\pard{\\pict\\picwgoal1440\\pichgoal720\\pngblip " + QString::fromLatin1(png) + "}\\par Briefhoofd Kantoor blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}",
        "{\\footerf\\pard\\qc Postbus 12, 1000 AA Amsterdam\\par}",
        "{\\header\\pard\\qr Vervolgblad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}",
        "{\\footer\\pard\\qc Vervolgvoet\\par}",
        "\\pard Geachte heer Jansen,\\par Hierbij de aangifte.\\page Zie ook de bijlage{\\super\\chftn}"
        "{\\footnote\\pard{\\super\\chftn} Bijlage met de specificaties.\\par}.\\par Met vriendelijke groet\\par}",
    };
    const auto controleer = [&](const QStringList& regels) {
        QByteArray pdf;
        ASSERT_TRUE(Rtf2Pdf(regels, pdf, 0, {}));
        QBuffer lezer(&pdf);
        lezer.open(QIODevice::ReadOnly);
        QPdfDocument doc;
        doc.load(&lezer);
        ASSERT_EQ(doc.pageCount(), 2);
        const QString een = PaginaTekst(doc, 0).simplified(), twee = PaginaTekst(doc, 1).simplified();
        for (const char* tekst : {"Briefhoofd Kantoor blad 1", "Postbus 12, 1000 AA Amsterdam", "Geachte heer Jansen", "Hierbij de aangifte"})
            EXPECT_TRUE(een.contains(QLatin1String(tekst))) << tekst << ": " << een.toStdString();
        for (const char* tekst : {"Vervolgblad", "Vervolgvoet", "Zie ook de bijlage", "specificaties"})
            EXPECT_FALSE(een.contains(QLatin1String(tekst))) << tekst << ": " << een.toStdString();
        for (const char* tekst : {"Vervolgblad 2", "Vervolgvoet", "Zie ook de bijlage", "Bijlage met de specificaties", "Met vriendelijke groet"})
            EXPECT_TRUE(twee.contains(QLatin1String(tekst))) << tekst << ": " << twee.toStdString();
        for (const char* tekst : {"Briefhoofd", "Postbus", "Geachte"})
            EXPECT_FALSE(twee.contains(QLatin1String(tekst))) << tekst << ": " << twee.toStdString();
        // The footer stands under the text, the note between them.
        const auto boven = [&](int pagina, const QString& paginaTekst, const char* woord) {
            const int i = static_cast<int>(paginaTekst.indexOf(QLatin1String(woord)));
            return i < 0 ? -1.0 : doc.getSelectionAtIndex(pagina, i, 3).boundingRectangle().top();
        };
        const QString rauw = PaginaTekst(doc, 1);
        EXPECT_GT(boven(1, rauw, "Bijlage met"), boven(1, rauw, "Met vriendelijke"));
        EXPECT_GT(boven(1, rauw, "Vervolgvoet"), boven(1, rauw, "Bijlage met"));
        EXPECT_GT(boven(1, rauw, "Vervolgvoet"), 700);
        // The logo at 2 pixels a point: red in its middle on the first page only.
        const QImage eerste = doc.render(0, QSize(1191, 1684)), tweede = doc.render(1, QSize(1191, 1684));
        const QColor midden = eerste.pixelColor(216, 108), elders = tweede.pixelColor(216, 108);
        EXPECT_GT(midden.red(), 200);
        EXPECT_LT(midden.green(), 60);
        // Nothing drawn (the page left transparent) or white.
        const auto leeg = [](const QColor& c) { return c.alpha() == 0 || c == QColor(Qt::white); };
        EXPECT_TRUE(leeg(elders)) << "page 2 has no logo";
        // The logo and no more: above it and beside it, nothing.
        EXPECT_TRUE(leeg(eerste.pixelColor(216, 60)));
        EXPECT_TRUE(leeg(eerste.pixelColor(300, 108)));
    };
    {
        SCOPED_TRACE("as written");
        controleer(brief);
    }
    const QByteArray bytes = RtfRegelsNaarBytes(brief);
    EXPECT_TRUE(IsLeesbareRtf(bytes));
    const QStringList opgeslagen = SchrijfRtf(LeesRtf(bytes));
    const QByteArray terug = RtfRegelsNaarBytes(opgeslagen);
    for (const char* woord : {"\\titlepg", "{\\headerf", "{\\footerf", "{\\header", "{\\footer", "\\pngblip", "{\\footnote"})
        EXPECT_TRUE(terug.contains(woord)) << woord;
    EXPECT_TRUE(IsLeesbareRtf(terug));
    {
        SCOPED_TRACE("saved by the editor");
        controleer(opgeslagen);
    }
}

}  // namespace
