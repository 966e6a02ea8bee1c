// The editor window over the RTF writer's documents: start modes, tabs,
// saving as RTF and exporting as PDF, and the RTF written back.
#include "print/rtfviewform.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "print/rtfeditor.h"
#include "testsupport/pngbeeld.h"
#include "print/rtfschrijver.h"
#include "print/winrtf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPrinter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList kBrief{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                         QStringLiteral("{\\header\\pard Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"),
                         QStringLiteral("\\pard\\tqr\\tx3000 {\\b Geachte} heer\\tab 12\\par"),
                         QStringLiteral("\\pard\\qc Caf\\'e9 \\{x\\}\\par"), QStringLiteral("\\page\\pard Einde}")};

class EditorVenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRtf().WisDocumenten();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            vragen << m;
            return antwoord;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        WinRtf().WisDocumenten();
    }
    TRTFDocInfo& Brief(const QString& titel = QStringLiteral("Brief"))
    {
        TRTFDocInfo& d = WinRtf().NieuwDocument(titel);
        d.Regels = kBrief;
        return d;
    }
    QStringList vragen;
    int antwoord = mr::OK;
    QTemporaryDir map;
};

TEST_F(EditorVenster, GeschrevenRtfLeestTerugAlsHetzelfdeDocument)
{
    QByteArray rtf;
    for (const QString& r : kBrief) rtf += ib::NaarCp1252(r) + "\r\n";
    const TRtfDocument eerst = LeesRtf(rtf);
    QByteArray terug;
    for (const QString& r : SchrijfRtf(eerst)) terug += ib::NaarCp1252(r) + "\r\n";
    const TRtfDocument tweede = LeesRtf(terug);
    EXPECT_EQ(tweede.tekst->toPlainText(), eerst.tekst->toPlainText());
    EXPECT_EQ(tweede.tekst->toPlainText(), QStringLiteral("Geachte heer\t12\nCafé {x}\nEinde"));
    ASSERT_TRUE(tweede.kop);
    EXPECT_EQ(tweede.kop->toPlainText().trimmed(), QStringLiteral("Pagina ") + kRtfPaginaMerk);
    const QTextBlock eersteBlok = tweede.tekst->begin();
    ASSERT_EQ(eersteBlok.blockFormat().tabPositions().size(), 1);
    EXPECT_EQ(eersteBlok.blockFormat().tabPositions().first().type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(eersteBlok.blockFormat().tabPositions().first().position, 200.0);
    EXPECT_EQ(eersteBlok.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(eersteBlok.next().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(eersteBlok.next().next().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // The letter's font keeps its own name, also where this workstation shows it in a look-alike font.
    EXPECT_TRUE(terug.contains("\\fnil Arial;")) << terug.constData();
}

TEST_F(EditorVenster, ModusNulMetBestaandBestand)
{
    const QString bestand = map.filePath(QStringLiteral("brief.rtf"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Brief().Bestandsnaam = bestand;
    antwoord = mr::Cancel;
    OpenEditorVenster(0, false);  // Cancel: no window (it would wait for a user)
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_TRUE(vragen[0].startsWith(QStringLiteral("Het editor-bestand ") + bestand + QStringLiteral(" is al eerder gemaakt.")));
    EXPECT_FALSE(WinRtf().Documenten().front()->AlleenLezen);

    // With an empty writer nothing is asked or shown.
    WinRtf().WisDocumenten();
    vragen.clear();
    OpenEditorVenster(0, false);
    EXPECT_TRUE(vragen.isEmpty());

    TRTFDocInfo& d = Brief();
    d.SetAlleenLezen(true);
    TRTFView v;
    v.Start();
    EXPECT_TRUE(v.windowTitle().endsWith(QStringLiteral(" (alleen-lezen)")));
    EXPECT_TRUE(v.HuidigeEditor()->isReadOnly());
}

TEST_F(EditorVenster, LaatsteTabSluitenGeeftEenNieuweTekst)
{
    Brief();
    TRTFView v;
    v.Start();
    ASSERT_EQ(v.Aantal(), 1);
    v.SluitDocument();
    ASSERT_EQ(v.Aantal(), 1);
    EXPECT_EQ(v.Document(0).Titel, QStringLiteral("nieuwe tekst"));
    EXPECT_EQ(v.Document(0).Bestandsnaam, QStringLiteral("Naamloos.rtf"));
    EXPECT_EQ(v.TabSet1->tabText(0), QStringLiteral("nieuwe tekst"));
    EXPECT_EQ(WinRtf().Documenten().size(), 1u);
}

TEST_F(EditorVenster, PdfExportLaatNaamEnWijzigingenVanHetDocumentStaan)
{
    TRTFDocInfo& d = Brief();
    d.Bestandsnaam = map.filePath(QStringLiteral("brief.rtf"));
    TRTFView v;
    QList<TOpslaanVraag> gesteld;
    bool kiesPdf = true;
    v.kiesOpslaan = [&](TOpslaanVraag& vraag) {
        gesteld << vraag;
        vraag.gekozen = map.filePath(QStringLiteral("uit"));
        vraag.pdf = kiesPdf;
        return true;
    };
    v.Start();
    v.HuidigeEditor()->moveCursor(QTextCursor::End);
    v.HuidigeEditor()->insertPlainText(QStringLiteral(" en meer"));
    ASSERT_TRUE(v.Opslaan(true));
    EXPECT_TRUE(QFile::exists(map.filePath(QStringLiteral("uit.pdf"))));
    EXPECT_FALSE(QFile::exists(map.filePath(QStringLiteral("uit.rtf"))));
    EXPECT_EQ(d.Bestandsnaam, map.filePath(QStringLiteral("brief.rtf")));
    EXPECT_EQ(d.Titel, QStringLiteral("Brief"));
    EXPECT_TRUE(d.NietOpgeslagen);
    EXPECT_TRUE(v.HuidigeEditor()->document()->isModified());

    // Closing still asks, and the next save proposes PDF again.
    antwoord = mr::No;
    EXPECT_TRUE(v.close());
    EXPECT_EQ(vragen.size(), 1);
    kiesPdf = false;
    ASSERT_TRUE(v.Opslaan(false));
    ASSERT_EQ(gesteld.size(), 2);
    EXPECT_TRUE(gesteld[1].pdfVoorkeur);
    EXPECT_EQ(gesteld[1].voorstel, QStringLiteral("brief.pdf"));
    EXPECT_EQ(d.Bestandsnaam, map.filePath(QStringLiteral("uit.rtf")));
    EXPECT_FALSE(d.NietOpgeslagen);
    EXPECT_FALSE(v.HuidigeEditor()->document()->isModified());
    QFile rtf(d.Bestandsnaam);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("en meer"));
}

// A letter the editor cannot keep is shown read-only as text; its PDF and a
// copy under another name come from the letter itself, not from that text:
// the PDF is refused with the parts it would miss, the copy keeps them.
TEST_F(EditorVenster, AlleenLezenBriefGaatHeelNaarPdfOfKopie)
{
    TRTFDocInfo& d = WinRtf().NieuwDocument(QStringLiteral("Logo"));
    d.Regels = QStringList{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\pict\\pngblip 89504e47}"),
                           QStringLiteral("{\\footer\\pard Kantoor B.V.\\par}\\pard Geachte heer\\par}")};
    TRTFView v;
    bool kiesPdf = true;
    v.kiesOpslaan = [&](TOpslaanVraag& vraag) {
        vraag.gekozen = map.filePath(QStringLiteral("kopie"));
        vraag.pdf = kiesPdf;
        return true;
    };
    v.Start();
    ASSERT_TRUE(d.AlleenLezen);
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_TRUE(vragen[0].contains(QStringLiteral("alleen-lezen")));
    EXPECT_FALSE(v.Opslaan(true));
    ASSERT_EQ(vragen.size(), 2);
    EXPECT_TRUE(vragen[1].contains(QStringLiteral("het volgende zou missen: een beschadigde of afgebroken afbeelding")))
        << vragen[1].toStdString();
    EXPECT_FALSE(QFile::exists(map.filePath(QStringLiteral("kopie.pdf"))));
    kiesPdf = false;
    ASSERT_TRUE(v.Opslaan(true));
    QFile kopie(map.filePath(QStringLiteral("kopie.rtf")));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    const QByteArray tekst = kopie.readAll();
    EXPECT_TRUE(tekst.contains("{\\footer\\pard Kantoor B.V.\\par}")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("\\pngblip"));
    // The copy stays read-only: its text shown is not the letter, and a
    // second save still writes the letter whole.
    EXPECT_TRUE(v.HuidigeEditor()->isReadOnly());
    EXPECT_TRUE(v.windowTitle().endsWith(QStringLiteral(" (alleen-lezen)"))) << v.windowTitle().toStdString();
    v.HuidigeEditor()->document()->setModified(true);
    v.kiesOpslaan = [&](TOpslaanVraag& vraag) {
        vraag.gekozen = map.filePath(QStringLiteral("kopie2"));
        return true;
    };
    ASSERT_TRUE(v.Opslaan(false));
    QFile tweede(map.filePath(QStringLiteral("kopie2.rtf")));
    ASSERT_TRUE(tweede.open(QIODevice::ReadOnly));
    EXPECT_EQ(tweede.readAll(), tekst);
}

// A letter on letterhead (a logo, the first page's own header, a footer, a
// footnote) is edited as it stands: the logo is shown in the text, and an
// edit saved keeps all of it.
TEST_F(EditorVenster, BriefOpBriefpapierBlijftBewerkbaarEnHeel)
{
    const QByteArray png = ibtest::PngHex(Qt::blue, 8, 4);
    TRTFDocInfo& d = WinRtf().NieuwDocument(QStringLiteral("Briefpapier"));
    d.Regels = QStringList{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\titlepg"),
                           QStringLiteral("{\\headerf\\pard Briefhoofd\\par}"),
                           QStringLiteral("{\\footerf\\pard Postbus 12\\par}{\\footer\\pard Vervolg\\par}"),
                           QStringLiteral("\\pard{\\pict\\picwgoal1440\\pichgoal720\\pngblip %1}\\par").arg(QString::fromLatin1(png)),
                           QStringLiteral("\\pard Geachte heer{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot\\par}\\par}")};
    TRTFView v;
    v.Start();
    EXPECT_FALSE(d.AlleenLezen);
    EXPECT_TRUE(vragen.isEmpty()) << vragen.join('\n').toStdString();
    QTextEdit* e = v.Editor(0);
    ASSERT_FALSE(e->isReadOnly());
    // The logo shown at its size: an inch wide, at the screen's 96 pixels an inch.
    EXPECT_EQ(e->document()->begin().layout()->lineAt(0).naturalTextWidth(), 96);
    QTextCursor c(e->document());
    c.insertText(QStringLiteral("Beste klant. "));
    // Typed right after the footnote's mark: kept as text.
    QTextCursor na = e->document()->find(QStringLiteral("Geachte heer"));
    na.clearSelection();
    na.movePosition(QTextCursor::NextCharacter);
    e->setTextCursor(na);
    QTest::keyClicks(e, QStringLiteral("Xyz"));
    const QByteArray terug = RtfRegelsNaarBytes(v.RtfVan(0));
    EXPECT_TRUE(terug.contains("Xyz")) << terug.toStdString();
    EXPECT_EQ(terug.count("{\\footnote"), 1) << terug.toStdString();
    for (const char* deel : {"\\titlepg", "{\\headerf", "Briefhoofd", "\\picwgoal1440\\pichgoal720\\pngblip", "Postbus 12", "{\\footer", "Vervolg",
                             "Beste klant. ", "{\\footnote", "Noot"})
        EXPECT_TRUE(terug.contains(deel)) << deel << "\n" << terug.toStdString();
    EXPECT_TRUE(terug.contains(png.left(64)));
    EXPECT_TRUE(IsLeesbareRtf(terug));
}

// The pictures' bytes (hex) and the notes' texts of a letter saved by the editor.
struct TBewaard {
    QStringList beelden, noten;
    QString tekst;
};
TBewaard Bewaard(const QStringList& regels)
{
    const TRtfDocument doc = LeesRtf(RtfRegelsNaarBytes(regels));
    TBewaard b;
    b.tekst = doc.tekst->toPlainText();
    for (QTextBlock blok = doc.tekst->begin(); blok.isValid(); blok = blok.next())
        for (auto f = blok.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isImageFormat())
                b.beelden << QString::fromLatin1(f.fragment().charFormat().property(kRtfBeeldData).toByteArray().toHex());
    for (const auto& noot : doc.voetnoten) b.noten << noot->toPlainText().simplified();
    return b;
}

// A file inserted into a letter, or a letter's text pasted into another,
// brings its own pictures and its footnotes with their notes: into a letter
// with a logo of its own, and into one without pictures.
TEST_F(EditorVenster, IngevoegdeEnGeplakteTekstHoudtAfbeeldingenEnVoetnoten)
{
    const QString logo = QString::fromLatin1(ibtest::PngHex(Qt::red, 4, 4));
    const QString foto = QString::fromLatin1(ibtest::PngHex(Qt::green, 6, 2));
    const QStringList bijlage{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                              QStringLiteral("\\pard Bijlage {\\pict\\picwgoal300\\pichgoal100\\pngblip %1} zie{\\super\\chftn}"
                                             "{\\footnote\\pard{\\super\\chftn} Noot van de bijlage.\\par}.\\par}")
                                  .arg(foto)};
    const QString bestand = map.filePath(QStringLiteral("bijlage.rtf"));
    {
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RtfRegelsNaarBytes(bijlage));
    }
    const struct {
        const char* naam;
        bool metLogo, plakken;
    } gevallen[] = {{"invoegen bij een logo", true, false},
                    {"invoegen zonder afbeeldingen", false, false},
                    {"plakken bij een logo", true, true},
                    {"plakken zonder afbeeldingen", false, true}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        WinRtf().WisDocumenten();
        TRTFDocInfo& brief = WinRtf().NieuwDocument(QStringLiteral("Brief"));
        brief.Regels = QStringList{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                                   QStringLiteral("\\pard Geachte heer%1{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Eigen noot.\\par}\\par}")
                                       .arg(g.metLogo ? QStringLiteral("{\\pict\\pngblip %1}").arg(logo) : QString())};
        if (g.plakken) WinRtf().NieuwDocument(QStringLiteral("Bijlage")).Regels = bijlage;
        TRTFView v;
        v.kiesOpenen = [&](const QString&, const QString&, bool, bool& alleenLezen) {
            alleenLezen = false;
            return QStringList{bestand};
        };
        v.Start();
        EXPECT_TRUE(vragen.isEmpty()) << vragen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(IsLeesbareRtf(RtfRegelsNaarBytes(bijlage)));
        if (g.plakken) {
            v.Editor(1)->selectAll();
            v.Editor(1)->copy();
            v.KiesTab(0);
        }
        v.Editor(0)->moveCursor(QTextCursor::End);
        if (g.plakken) v.Editor(0)->paste();
        else v.BestandInvoegen();
        const TBewaard b = Bewaard(v.RtfVan(0));
        EXPECT_TRUE(b.tekst.contains(QStringLiteral("Bijlage \uFFFC zie2."))) << b.tekst.toStdString();
        QStringList beelden{foto};
        if (g.metLogo) beelden.prepend(logo);
        EXPECT_EQ(b.beelden, beelden);
        EXPECT_EQ(b.noten, (QStringList{QStringLiteral("1 Eigen noot."), QStringLiteral("2 Noot van de bijlage.")}));
        // On paper: both notes.
        QByteArray pdf;
        ASSERT_TRUE(Rtf2Pdf(v.RtfVan(0), pdf, 0, {}));
        QBuffer lezer(&pdf);
        lezer.open(QIODevice::ReadOnly);
        QPdfDocument doc;
        doc.load(&lezer);
        ASSERT_GE(doc.pageCount(), 1);
        const QString papier = doc.getAllText(0).text().simplified();
        EXPECT_TRUE(papier.contains(QStringLiteral("Noot van de bijlage."))) << papier.toStdString();
        EXPECT_TRUE(papier.contains(QStringLiteral("Eigen noot."))) << papier.toStdString();
    }
}

// Text typed at a footnote's mark is saved as typed: before a mark that
// opens its paragraph (digits too), after it, and over the mark itself
// (which then is gone). The mark stays where it stood, and what is typed
// beside it is text, not shown in the mark's superscript.
TEST_F(EditorVenster, GetyptBijEenVoetnootMerkWordtBewaardZoalsGetypt)
{
    const struct {
        const char* naam;
        int van, tot;  // the selection typed over
        const char* getypt;
        const char* tekst;
        int merk;  // where the mark stands in the saved text, -1 for none
    } gevallen[] = {
        {"voor het merk", 0, 0, "Zie ", "Zie 1 staat hier.", 4},
        {"cijfers voor het merk", 0, 0, "Artikel 3.1 Wet IB: ", "Artikel 3.1 Wet IB: 1 staat hier.", 20},
        {"getal met het cijfer van het merk", 0, 0, "21", "211 staat hier.", 2},
        {"na het merk", 1, 1, "0", "10 staat hier.", 0},
        {"over het merk", 0, 1, " ", "  staat hier.", -1},
        {"over het merk met tekst", 0, 1, "Zie bijlage", "Zie bijlage staat hier.", -1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        WinRtf().WisDocumenten();
        WinRtf().NieuwDocument(QStringLiteral("Noot")).Regels =
            QStringList{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                        QStringLiteral("\\pard{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} De noot.\\par} staat hier.\\par}")};
        TRTFView v;
        v.Start();
        QTextEdit* e = v.Editor(0);
        QTextCursor c = e->textCursor();
        c.setPosition(g.van);
        c.setPosition(g.tot, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        QTest::keyClicks(e, QString::fromLatin1(g.getypt));
        // On the screen: the typed text stands in the line; only the mark is raised.
        int verhoogd = 0;
        for (auto f = e->document()->begin().begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript) verhoogd += f.fragment().length();
        EXPECT_EQ(verhoogd, g.merk < 0 ? 0 : 1);
        const TRtfDocument terug = LeesRtf(RtfRegelsNaarBytes(v.RtfVan(0)));
        EXPECT_EQ(terug.tekst->toPlainText(), QString::fromLatin1(g.tekst) + QLatin1Char('\n'));  // and the empty paragraph after the last \par
        EXPECT_EQ(terug.voetnoten.size(), g.merk < 0 ? 0u : 1u);
        int merk = -1;
        for (auto f = terug.tekst->begin().begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().hasProperty(kRtfVoetnoot)) merk = f.fragment().position();
        EXPECT_EQ(merk, g.merk);
    }
}

TEST_F(EditorVenster, KoptekstBewerkenSchakeltAfdrukkenUitTotEenAndereTab)
{
    Brief(QStringLiteral("Een"));
    Brief(QStringLiteral("Twee"));
    TRTFView v;
    v.Start();
    v.KoptekstBewerken();
    EXPECT_FALSE(v.sbStartPrinten->isEnabled());
    EXPECT_FALSE(v.sbAfdrukvoorbeeld->isEnabled());
    v.KiesTab(1);
    EXPECT_FALSE(v.KoptekstBezig());
    EXPECT_TRUE(v.sbStartPrinten->isEnabled());
}

// Text colour and the paragraph marker come back from the saved RTF; the
// marker covers the whole paragraph of the cursor and no other.
TEST_F(EditorVenster, LetterkleurEnMarkeringBlijvenBewaard)
{
    Brief();
    TRTFView v;
    v.Start();
    QTextEdit* e = v.Editor(0);
    e->selectAll();
    e->setTextColor(QColor(200, 0, 0));
    QTextCursor c(e->document()->begin().next());
    c.movePosition(QTextCursor::Right);
    e->setTextCursor(c);
    MarkeerParagrafen(*e, QColor(255, 255, 0));
    const TRtfDocument terug = LeesRtf(RtfRegelsNaarBytes(v.RtfVan(0)));
    const QTextBlock eerste = terug.tekst->begin();
    EXPECT_EQ(eerste.begin().fragment().charFormat().foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(eerste.begin().fragment().charFormat().background().style(), Qt::NoBrush);
    for (auto f = eerste.next().begin(); !f.atEnd(); ++f)
        EXPECT_EQ(f.fragment().charFormat().background().color(), QColor(255, 255, 0)) << f.fragment().text().toStdString();
    EXPECT_EQ(eerste.next().next().begin().fragment().charFormat().background().style(), Qt::NoBrush);
}

// The printer chosen under "Afdruk instellingen" takes the document prints,
// not only the current page.
TEST_F(EditorVenster, GekozenPrinterDruktHetDocumentAf)
{
    Brief();
    TRTFView v;
    const QString pdf = map.filePath(QStringLiteral("afdruk.pdf"));
    v.kiesPrinter = [&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    v.Start();
    v.PrinterInstellen();
    v.DrukDocumentAf(0);
    EXPECT_TRUE(vragen.isEmpty()) << vragen.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST(EditorRegels, NaamVoorstelEnPdfAanbod)
{
    EXPECT_EQ(BestandsnaamVanTitel(QStringLiteral("Brief: \"Jansen\" / 2021 <def>?*")), QStringLiteral("Brief Jansen  2021 def"));
    EXPECT_FALSE(BiedtPdfAan(QStringLiteral("Aanbiedingsbrief Jansen.rtf"), true));
    EXPECT_FALSE(BiedtPdfAan(QStringLiteral("brief.rtf"), false));
    EXPECT_TRUE(BiedtPdfAan(QStringLiteral("brief aanbiedingsbrief.rtf"), true));
}

}  // namespace
