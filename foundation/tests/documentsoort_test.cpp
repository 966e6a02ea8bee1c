/*
 * Checks how a document's kind is derived from its bytes, how that kind decides the extension it
 * is saved under, and how files and programs are opened. The fixtures swap two process-wide
 * services for recorders: messages go into a list, and opened addresses into another instead of to
 * the desktop. Each test works in its own temporary folder, and TearDown removes the recorders
 * again. Programs are really started, so the process tests depend on the usual Unix tools.
 */
#include "foundation/documentsoort.h"
#include "foundation/programmas.h"

#include "foundation/errormessage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(DocumentSoort, HerkentDeInhoud)
{
    // Leading blanks and the case of the XML, RTF and PDF marks do not matter. Near misses sit
    // side by side: UNB followed by byte 1D is 3 but UNB+ is plain text, and PK archives differ
    // only in the byte after the signature. A control byte such as 01 or 1C turns text into 11,
    // while escape (1B) is still allowed. Explicit lengths keep zero bytes inside the data.
    struct {
        QByteArray tekst;
        int soort;
    } const gevallen[] = {
        {"", 0},
        {"   \r\n ", 0},
        {"  <?XML version=\"1.0\"?><a/>", 1},
        {"<?xml version=\"1.0\"?>\r\n<!-- x --><xbrli:xbrl>", 2},
        {"<?xml version=\"1.0\"?><Xbrl>", 1},
        {"{\\RTF1 tekst", 6},
        {"%pdf-1.4", 7},
        {QByteArray("UNB\x1dUNOC", 8), 3},
        {"UNB+UNOC", 5},
        {"kop\r\nContent-Type: APPLICATION/X-BAPI; x", 4},
        {"<!doctype html><html>", 8},
        {"<html><body>", 8},
        {QByteArray("PK\x03\x04\x14\x00", 6), 10},
        {QByteArray("PK\x03\x04\x0a\x00", 6), 11},
        {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00", 9), 9},
        {"Gewone tekst\tmet tab\r\n", 5},
        {QByteArray("bin\x01", 4), 11},
        {QByteArray("escape\x1b", 7), 5},
        {QByteArray("sep\x1c", 4), 11},
    };
    for (const auto& g : gevallen) EXPECT_EQ(GetDocType(g.tekst), g.soort) << g.tekst.toStdString();
}

TEST(DocumentSoort, StroomLeestTekstTotDeNulByte)
{
    // Eleven bytes of text, a zero byte and two control bytes make 14. The control bytes would
    // spoil the text verdict, so the result shows that reading stops at the zero byte.
    QByteArray inhoud("tekst\nregel\0\x01\x02", 14);
    QBuffer buffer(&inhoud);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(3);
    EXPECT_EQ(BepaalDocumentTypeStream(&buffer), docsoort::Tekst);
    // The caller's position is put back, so the same stream can be saved or read afterwards.
    EXPECT_EQ(buffer.pos(), 3);
    EXPECT_EQ(BepaalDocumentTypeStream(nullptr), 0);
    EXPECT_EQ(DocumentTypeExtensie(3), ".EDI");
    EXPECT_EQ(DocumentTypeExtensie(11), "");
}

class OpslaanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
    }
    // The handler holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    bool Bewaar(const QByteArray& inhoud, const QString& naam)
    {
        // QBuffer needs a modifiable array, and both must outlive the save call.
        QByteArray kopie = inhoud;
        QBuffer buffer(&kopie);
        buffer.open(QIODevice::ReadOnly);
        return SaveDocumentnaarBestand(&buffer, map.path(), naam);
    }
    QTemporaryDir map;
    QStringList meldingen;
};

TEST_F(OpslaanTest, KrijgtDeExtensieVanZijnSoort)
{
    EXPECT_TRUE(Bewaar("%PDF-1.4 inhoud", "x"));
    EXPECT_TRUE(QFile::exists(map.filePath("x.pdf")));
    // An extension that already fits is recognised whatever its case, so none is added and the
    // name keeps its spelling.
    EXPECT_TRUE(Bewaar("%PDF-1.4 inhoud", "y.PDF"));
    EXPECT_TRUE(QFile::exists(map.filePath("y.PDF")));
    EXPECT_FALSE(QFile::exists(map.filePath("y.PDF.pdf")));
    // A received name never chooses the folder.
    EXPECT_TRUE(Bewaar("tekst", "../../buiten.txt"));
    EXPECT_TRUE(QFile::exists(map.filePath("buiten.txt")));
    EXPECT_TRUE(meldingen.isEmpty());

    // Empty content is refused silently, whereas a missing name is reported to the user.
    EXPECT_FALSE(Bewaar("", "leeg"));
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_FALSE(Bewaar("tekst", ""));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("SaveDocumentnaarBestand: documentnaam niet opgegeven"));
}

TEST_F(OpslaanTest, BewaarDocumentObjectSchrijftViaGeheugen)
{
    // The callback writes to a device in memory first; the finished bytes then determine .rtf, and
    // the missing folder is created.
    EXPECT_TRUE(BewaarDocumentObject([](QIODevice& d) { d.write("{\\rtf1 }"); }, map.path() + "/sub", "brief"));
    EXPECT_TRUE(QFile::exists(map.filePath("sub/brief.rtf")));
}

// ---- Programs and opening ----

class OpenTest : public OpslaanTest {
protected:
    void SetUp() override
    {
        OpslaanTest::SetUp();
        // Returning true makes the caller believe the desktop took the address, without anything
        // being started.
        RegistreerBureaubladOpener([this](const QUrl& u) {
            geopend << u;
            return true;
        });
    }
    // Undone in the reverse order of SetUp.
    void TearDown() override
    {
        RegistreerBureaubladOpener(nullptr);
        OpslaanTest::TearDown();
    }
    // Creates a file in the test folder and returns its full path. Closing it flushes the content
    // before another function inspects it.
    QString Maak(const QString& naam, const QByteArray& inhoud, bool uitvoerbaar = false)
    {
        QFile f(map.filePath(naam));
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
        f.close();
        if (uitvoerbaar) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return f.fileName();
    }
    QList<QUrl> geopend;
};

TEST_F(OpenTest, OpentAlleenDocumenten)
{
    EXPECT_EQ(OpenMetShell(Maak("brief.pdf", "%PDF-1.4")), 0);
    // Result 5 means refused: this script by its execute permission, the next file by its ELF
    // content in spite of the .pdf name.
    EXPECT_EQ(OpenMetShell(Maak("script.txt", "#!/bin/sh\necho hoi\n", true)), 5);
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7f escape.
    EXPECT_EQ(OpenMetShell(Maak("prog.pdf", QByteArray("\x7f" "ELF\x02\x01", 6))), 5);
    EXPECT_EQ(OpenMetShell(map.filePath("bestaat-niet.pdf")), 2);
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(geopend[0].toLocalFile(), map.filePath("brief.pdf"));

    EXPECT_TRUE(OpenDocument("https://www.example.nl/pagina"));
    EXPECT_FALSE(OpenDocument("file:///etc/passwd"));
    EXPECT_FALSE(OpenDocument("ftp://host/x"));
    EXPECT_FALSE(OpenDocument("abc"));
    // Only the PDF and the https address reached the opener; a file address, ftp and a bare word
    // are turned down.
    EXPECT_EQ(geopend.size(), 2);

    EXPECT_FALSE(OpenOfPrintBestand(true, ""));
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_FALSE(OpenOfPrintBestand(false, map.filePath("brief.pdf")));  // no printer registered
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Er is geen programmma verbonden met bestand"));
}

TEST_F(OpenTest, ProgrammaZonderShell)
{
    // A file name with blanks and shell metacharacters is one argument.
    const QString doel = map.filePath("a b;touch gehackt");
    int exitCode = -1;
    ASSERT_TRUE(VoerUitEnWacht("/usr/bin/touch", {doel}, exitCode, 0));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(QFile::exists(doel));
    EXPECT_FALSE(QFile::exists(map.filePath("gehackt")));
    // The result only says that the program ran; its own failure is visible in exitCode alone.
    ASSERT_TRUE(VoerUitEnWacht("/bin/sh", {"-c", "exit 3"}, exitCode, 0));
    EXPECT_EQ(exitCode, 3);

    int fout = 0;
    // A name without a path is not looked up and gives 2, like a missing file. An existing file
    // without execute permission gives 5.
    EXPECT_FALSE(StartProgramma("touch", {doel}, fout));  // not an absolute path
    EXPECT_EQ(fout, 2);
    EXPECT_FALSE(StartProgramma(Maak("geen-programma", "x"), {}, fout));
    EXPECT_EQ(fout, 5);
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_TRUE(meldingen[0].contains("Kan het programma niet uitvoeren"));
    EXPECT_FALSE(VoerUitEnWacht("/bestaat/niet", {}, exitCode, 0));
    EXPECT_TRUE(meldingen.last().contains("Could not create process:"));

    qint64 pid = 0;
    EXPECT_TRUE(StartProcesZonderWachten("/bin/true", {}, pid));
    EXPECT_GT(pid, 0);
}

TEST(Programmas, FoutTeksten)
{
    // Codes 0 and 8 share one text, and a code without a text of its own, such as 7, gets the
    // general one.
    const std::pair<int, const char*> gevallen[] = {
        {0, "Te weinig geheugen of bronnen beschikbaar"}, {8, "Te weinig geheugen of bronnen beschikbaar"},
        {2, "Bestand niet gevonden"}, {3, "Opslaggebied niet gevonden"}, {11, "ongeldige EXE-file"},
        {31, "Er is geen programmma verbonden met bestand"}, {7, "Fout bij opstarten programma"},
    };
    for (auto [code, tekst] : gevallen) EXPECT_EQ(ShellFoutTekst(code), tekst) << code;
    EXPECT_EQ(GeefBestandsversie(), "2021.1");
    // A missing file produces a readable text in place of a version, not an exception.
    EXPECT_EQ(GeefBestandsversie("/bestaat/niet"), "Bestand niet gevonden");
}

TEST_F(OpenTest, ProgrammaBijBestandUitDeDesktopInstellingen)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // Stops here when the environment sets no separate folders, before the test writes any
    // settings.
    ASSERT_FALSE(config.isEmpty());
    ASSERT_FALSE(data.isEmpty());
    QDir().mkpath(config);
    QDir().mkpath(data + "/applications");
    QFile lijst(config + "/mimeapps.list");
    lijst.open(QIODevice::WriteOnly);
    // The lookup runs from the file's type to lezer.desktop through this list, and from there to
    // the Exec line, of which only the program remains: the %f placeholder is dropped.
    lijst.write("[Default Applications]\napplication/pdf=lezer.desktop;\n");
    lijst.close();
    QFile desktop(data + "/applications/lezer.desktop");
    desktop.open(QIODevice::WriteOnly);
    desktop.write("[Desktop Entry]\nExec=/usr/bin/env %f\n");
    desktop.close();

    QString programma;
    EXPECT_TRUE(ZoekProgrammaBijBestand(Maak("brief.pdf", "%PDF-1.4"), programma));
    EXPECT_EQ(programma, "/usr/bin/env");
    EXPECT_FALSE(ZoekProgrammaBijBestand(Maak("x.qqq", "zomaar"), programma));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout bij openen "));
    // Later tests would otherwise find a program for PDF files through this list.
    QFile::remove(config + "/mimeapps.list");
}

}  // namespace
