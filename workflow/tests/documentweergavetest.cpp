// Showing stored content by its kind: the viewer each kind reaches, the
// private files handed to the desktop, and content that must never reach it.
#include "workflow/documentweergave.h"

#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "print/winrtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Replaces the message box, the text window and the desktop opener with recorders, so a test can
// tell which route ShowDocument took without a window or program starting. The hooks live outside
// the fixture and capture it, so TearDown has to undo what SetUp installs.
class DocumentWeergave : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& r, const QString& kop, const QString&) {
            tekstKop = kop;
            tekst = r;
        };
        // Returning true reports a successful opening; the recorded local path lets a test read
        // the file back afterwards.
        RegistreerBureaubladOpener([this](const QUrl& u) {
            geopend << u.toLocalFile();
            return true;
        });
        // Starts without XML, EDI or RTF viewers; a test that needs one installs it itself.
        DocumentWeergaveDiensten() = {};
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, which is destroyed after TearDown, so none
        // of them may stay registered.
        HerstelFoutRoutineDiensten();
        RegistreerBureaubladOpener(nullptr);
        DocumentWeergaveDiensten() = {};
    }

    QStringList meldingen, tekst, geopend;
    QString tekstKop;
};

// Empty content ends in one message, made of the title, a line break and the reason. Neither the
// text window nor the desktop is reached.
TEST_F(DocumentWeergave, LeegDocumentGeeftAlleenDeMelding)
{
    ShowDocument(QByteArray(), QStringLiteral("Aangifte 2021"), QStringLiteral("aangifte"));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Aangifte 2021\r\nHet document bevat geen gegevens.")});
    EXPECT_TRUE(tekst.isEmpty());
    EXPECT_TRUE(geopend.isEmpty());
}

// The folder and the extension follow from the kind of content, here the %PDF start, while the
// given name supplies just its last part: "../../etc/brief" becomes ".pdfView/brief.pdf" below the
// view folder.
TEST_F(DocumentWeergave, PdfGaatPriveNaarDeMapVanZijnSoortEnWordtVervangen)
{
    ShowDocument(QByteArray("%PDF-1.4 eerste"), QStringLiteral("Brief"), QStringLiteral("../../etc/brief"));
    ASSERT_EQ(geopend.size(), 1);
    const QFileInfo info(geopend.at(0));
    EXPECT_EQ(info.absoluteFilePath(), DocumentWeergaveMap() + QStringLiteral("/.pdfView/brief.pdf"));
    // Masking first and comparing with an empty set demands that none of these bits is set; the
    // other permission bits are left out of the check.
    EXPECT_EQ(info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(DocumentWeergaveMap()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // This name leads to the same target as the first call, so reading back "tweede" shows that
    // the earlier content was replaced rather than kept or appended to.
    ShowDocument(QByteArray("%PDF-1.4 tweede"), QStringLiteral("Brief"), QStringLiteral("brief"));
    QFile f(geopend.at(1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 tweede"));
    EXPECT_TRUE(meldingen.isEmpty());
}

// Content without a viewer of its own is shown as text under the given title, whatever extension
// the name claims. No file path goes to the opener, and no view folder appears for the zip or exe
// kind.
TEST_F(DocumentWeergave, OverigeInhoudBereiktHetBureaubladNooit)
{
    // The length is given because the fourth byte is zero; without it the array would end after
    // three bytes.
    const QByteArray binair("MZ\x90\x00\x03\x01\x02", 7);
    for (const char* naam : {"setup.exe", "start.sh", "launcher.desktop", "archief.zip", "zonderextensie"}) {
        // Emptied for each name, so that text left by the previous one cannot satisfy the check.
        tekst.clear();
        ShowDocument(binair, QStringLiteral("Bijlage"), QString::fromLatin1(naam));
        EXPECT_FALSE(tekst.isEmpty()) << naam;
        EXPECT_EQ(tekstKop, QStringLiteral("Bijlage")) << naam;
    }
    EXPECT_TRUE(geopend.isEmpty());
    // The folder names start with a dot, so without the Hidden filter QDir would leave them out on
    // Unix and the list would be empty even if they existed.
    EXPECT_TRUE(QDir(DocumentWeergaveMap()).entryList({QStringLiteral(".zipView"), QStringLiteral(".exeView")},
                                                      QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A refused extension gives an empty path: "sh", one with a slash in it, and one of nine letters.
// A leading dot is accepted, backslashes count as folder separators, and a name that already ends
// in the extension keeps its own case, so "Brief.DOCX" gets no second ".docx".
TEST_F(DocumentWeergave, WeergaveBestandNeemtAlleenEenVeiligeExtensie)
{
    EXPECT_TRUE(WeergaveBestand(QStringLiteral("sh"), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(WeergaveBestand(QStringLiteral("p/df"), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(WeergaveBestand(QStringLiteral("pdfpdfpdf"), QStringLiteral("x")).isEmpty());
    EXPECT_EQ(WeergaveBestand(QStringLiteral(".docx"), QStringLiteral("..\\map\\Brief.DOCX")),
              DocumentWeergaveMap() + QStringLiteral("/.docxView/Brief.DOCX"));
}

// Installs viewers that note what they receive, then sends one document of each kind. The names
// passed have no extension in the XML and EDI cases, so the expected ".xbrl", ".xml" and ".edi"
// come from the content.
TEST_F(DocumentWeergave, ElkeSoortBereiktZijnViewer)
{
    QString xmlNaam, ediNaam;
    bool xbrlModus = false, xmlAntwoord = true;
    int rtfGetoond = 0;
    // The answer is captured by reference, so changing xmlAntwoord further down makes this same
    // viewer report failure.
    DocumentWeergaveDiensten().toonXml = [&](const QByteArray&, const QString&, const QString& naam, bool xbrl) {
        xmlNaam = naam;
        xbrlModus = xbrl;
        return xmlAntwoord;
    };
    DocumentWeergaveDiensten().toonEdi = [&](const QByteArray&, const QString&, const QString& naam) { ediNaam = naam; };
    DocumentWeergaveDiensten().toonRtf = [&] { ++rtfGetoond; };

    ShowDocument(QByteArray("<?xml version=\"1.0\"?><xbrli:xbrl/>"), QStringLiteral("Aangifte"), QStringLiteral("ib"));
    EXPECT_EQ(xmlNaam, QStringLiteral("ib.xbrl"));
    EXPECT_TRUE(xbrlModus);
    EXPECT_TRUE(tekst.isEmpty());

    // The viewer could not show it (invalid XML): shown as text.
    xmlAntwoord = false;
    ShowDocument(QByteArray("<?xml version=\"1.0\"?><a><b></a>"), QStringLiteral("Bericht"), QStringLiteral("b"));
    EXPECT_EQ(xmlNaam, QStringLiteral("b.xml"));
    EXPECT_FALSE(xbrlModus);
    EXPECT_EQ(tekstKop, QStringLiteral("Bericht"));

    // The literal is split after \x1F because a hex escape takes in all hex digits that follow,
    // and the digit 1 would become part of it.
    ShowDocument(QByteArray("UNB\x1D" "UNOA\x1F" "1\x1C"), QStringLiteral("Aanslag"), QStringLiteral("aanslag"));
    EXPECT_EQ(ediNaam, QStringLiteral("aanslag.edi"));

    // The RTF viewer gets no arguments: the document reaches it through the list in WinRtf(), with
    // the folder removed from its name and the content split into lines at the line breaks.
    ShowDocument(QByteArray("{\\rtf1\\ansi\r\nBrief\\par\r\n}"), QStringLiteral("Brief"), QStringLiteral("map/brief.rtf"));
    EXPECT_EQ(rtfGetoond, 1);
    // Stops the test before front() is called on an empty list, and counts on the list being empty
    // when the test began.
    ASSERT_EQ(WinRtf().Documenten().size(), 1u);
    const TRTFDocInfo& doc = *WinRtf().Documenten().front();
    EXPECT_EQ(doc.Titel, QStringLiteral("Brief"));
    EXPECT_EQ(doc.Bestandsnaam, QStringLiteral("brief.rtf"));
    EXPECT_EQ(doc.Regels, (QStringList{QStringLiteral("{\\rtf1\\ansi"), QStringLiteral("Brief\\par"), QStringLiteral("}")}));
    // The list outlives this test, so it is emptied here; doc must not be used after this.
    WinRtf().WisDocumenten();
}

// Numbers start at 0 and are padded to four places. Element separators show as "|", component
// separators as a backslash, and the line breaks around the segments produce no lines.
TEST(EdiWeergave, RegelsMetNummerEnSegmentTekst)
{
    const QByteArray inhoud = QByteArray("\r\nUNB\x1D" "UNOA\x1F" "1\x1D" "X\x1CUNH\x1D" "1\x1C\r\n");
    EXPECT_EQ(EdiRegels(inhoud),
              (QStringList{QStringLiteral("   0  UNB|UNOA\\1|X"), QStringLiteral("   1  UNH|1")}));
}

}  // namespace
