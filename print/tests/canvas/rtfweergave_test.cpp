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
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

class RtfWeergaveTest : public AfdrukTestBasis {};

QString PaginaTekst(QPdfDocument& pdf, int pagina) { return pdf.getAllText(pagina).text(); }

// The PDF that Rtf2Pdf makes of the RTF lines, read back.
struct TPdfVanRtf {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfDocument doc;

    explicit TPdfVanRtf(const QStringList& regels)
    {
        if (!Rtf2Pdf(regels, bytes, 0, {})) return;
        buffer.open(QIODevice::ReadOnly);
        doc.load(&buffer);
    }
};

// The text of each page of the PDF that Rtf2Pdf makes of the RTF lines.
QStringList PaginaTekstenVanPdf(const QStringList& regels)
{
    TPdfVanRtf pdf(regels);
    QPdfDocument& doc = pdf.doc;
    QStringList teksten;
    for (int i = 0; i < doc.pageCount(); ++i) teksten << PaginaTekst(doc, i);
    return teksten;
}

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
        {"{\\rtf1{\\footer voet\\par}tekst}", false},
        {"{\\rtf1{\\footerr voet\\par}tekst}", false},
        {"{\\rtf1{\\cf1 rood}}", true},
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
    } gevallen[] = {
        // headers, sections and fields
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
        {"paginaveld zonder resultaat in de kop", "{\\header\\pard Pagina {\\field{\\*\\fldinst PAGE}}\\par}\\pard tekst\\par",
         "Pagina {\\field{\\*\\fldinst PAGE}", true},
        {"paginateken in de kop", "{\\header\\pard Blad \\chpgn\\par}\\pard tekst\\par", "Blad {\\field{\\*\\fldinst PAGE}", true},
        {"paginateken in de tekst", "\\pard blad \\chpgn\\par", "chpgn", false},
        {"datumteken in de kop", "{\\header\\pard \\chdate\\par}\\pard tekst\\par", "chdate", false},
        {"paginanummering vanaf 1", "\\pgnstarts1\\pgnrestart\\pgndec{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "tekst", true},
        {"paginanummering vanaf 3", "\\pgnstarts3{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "pgnstarts3", false},
        {"paginanummers in romeinse cijfers", "\\pgnlcrm{\\header\\pard \\chpgn\\par}\\pard tekst\\par", "pgnlcrm", false},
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

// Printing and PDF draw what the reader reads; a letter with content the
// drawing leaves out (a logo, a footer, a header of its own for the first
// page) is refused with a message naming it, and no PDF is written.
TEST_F(RtfWeergaveTest, BriefMetWatNietWordtGetekendWordtGeweigerd)
{
    const struct {
        const char* rtf;
        const char* genoemd;  // empty: drawn
    } gevallen[] = {
        {"{\\pict\\pngblip 89504e47}tekst\\par", "afbeeldingen"},
        {"{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0100}}tekst\\par", "afbeeldingen"},
        {"{\\footer\\pard Voet\\par}tekst\\par", "de voettekst"},
        {"{\\footerf\\pard Voet\\par}tekst\\par", "de voettekst"},
        {"\\titlepg{\\headerf\\pard Briefhoofd\\par}{\\header\\pard Kop\\par}tekst\\par", "de koptekst van de eerste pagina"},
        {"\\facingp{\\headerl\\pard Links\\par}{\\headerr\\pard Rechts\\par}tekst\\par", "de koptekst van de linkse pagina's"},
        {"tekst{\\footnote\\pard Noot\\par}\\par", "voetnoten"},
        {"\\trowd\\cellx2000\\cellx4000\\pard\\intbl Naam\\cell Jansen\\cell\\row\\pard tekst\\par", "tabellen"},
        {"{\\header\\pard KOP1\\par}\\pard deel 1\\sect\\sectd{\\header\\pard KOP2\\par}\\pard deel 2\\par",
         "de koptekst van een volgende sectie"},
        {"\\pard deel 1\\sect\\sectd{\\header\\pard KOP2\\par}\\pard deel 2\\par", "de koptekst van een volgende sectie"},
        // A first-page header without \titlepg is not used; a first page without header is drawn as such.
        {"{\\headerf\\pard Briefhoofd\\par}tekst\\par", ""},
        {"\\titlepg{\\header\\pard Kop\\par}tekst\\par", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rtf);
        const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}", g.rtf, "}"};
        QByteArray pdf;
        QString fout;
        try {
            Rtf2Pdf(regels, pdf, 0, {});
        } catch (const std::exception& e) {
            fout = QString::fromUtf8(e.what());
        }
        if (*g.genoemd) {
            EXPECT_TRUE(fout.startsWith("Dit document wordt niet afgedrukt, omdat de afdruk het volgende zou missen: ")) << fout.toStdString();
            EXPECT_TRUE(fout.contains(QString::fromUtf8(g.genoemd))) << fout.toStdString();
            EXPECT_TRUE(pdf.isEmpty());
        } else {
            EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
            EXPECT_FALSE(pdf.isEmpty());
        }
    }
    // Two at once, named together; through RtfToPdf the message and no file.
    QTemporaryDir map;
    QFile bron(map.filePath("brief.rtf"));
    ASSERT_TRUE(bron.open(QIODevice::WriteOnly));
    bron.write("{\\rtf1\\ansi{\\pict\\jpegblip ffd8}{\\footer\\pard Voet\\par}tekst\\par}");
    bron.close();
    EXPECT_FALSE(RtfToPdf(bron.fileName(), map.filePath("brief.pdf")));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("het volgende zou missen: afbeeldingen en de voettekst.")) << meldingen[0].toStdString();
    EXPECT_FALSE(QFile::exists(map.filePath("brief.pdf")));
}

}  // namespace
