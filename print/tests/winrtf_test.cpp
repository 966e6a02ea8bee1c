// The RTF writer: the exact text of the document start, the page set-up and
// the paragraphs made from print lines, the shading codes of saved and loaded
// documents, and a whole RTF job to a file and into an editor document.

#include "afdruktestbasis.h"

#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kKop1 = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\fswiss MS Sans Serif;}");
const QString kKop2 = QStringLiteral("{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}");
const QString kKop3 = QStringLiteral(
    "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;\\red192\\green192\\blue192;}");

class WinRtfTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        WinRtf().SetNaarBestand(false);
    }
    // The paragraph one print line becomes, written into a document.
    static QString Paragraaf(const QByteArray& regel)
    {
        WinRtf().WisDocumenten();
        WinRtf().SchrijfPrintRegel(regel);
        const QStringList regels = WinRtf().HuidigDocument().Regels;
        return regels.size() == 1 ? regels.first() : regels.join(QLatin1Char('|'));
    }
};

// A field at column `kolom` (1 is the first character of the line).
QByteArray Op(int kolom, int huidig, const QByteArray& veld) { return QByteArray(kolom - huidig, ' ') + veld; }

TEST_F(WinRtfTest, PrintRegelsWordenParagrafen)
{
    const QByteArray marge(8, ' ');
    const QByteArray label = marge + "\x02\x0EInkomen\x0F";  // columns 9..15
    const QByteArray bedrag = "\x04\x0E      1.234\x0F";  // columns 44..54
    const struct {
        const char* naam;
        int rasterZ;
        QByteArray regel;
        QString verwacht;
    } gevallen[] = {
        {"label en rechts bedrag", 2, label + Op(44, 16, bedrag), "{\\fs20 \\tqr\\tx5400 Inkomen\\tab 1.234\\par}"},
        {"gearceerd bedrag na een gat", 2, label + Op(44, 16, "\x10" + bedrag + "\x11"),
         "{\\fs20 \\tx4200\\tqr\\tx5400 Inkomen\\tab {\\highlight3\\cb3 \\tab 1.234\\cb0}\\par}"},
        {"zonder arcering geen highlight", 0, label + Op(44, 16, "\x10" + bedrag + "\x11"),
         "{\\fs20 \\tqr\\tx5400 Inkomen\\tab 1.234\\par}"},
        {"donkere arcering kleur 4", 3, label + Op(44, 16, "\x10" + bedrag + "\x11"),
         "{\\fs20 \\tx4200\\tqr\\tx5400 Inkomen\\tab {\\highlight4\\cb4 \\tab 1.234\\cb0}\\par}"},
        {"links veld met tab", 2, label + Op(20, 16, "\x02\x0Etekst\x0F"), "{\\fs20 \\tx1320 Inkomen\\tab tekst\\par}"},
        {"gecentreerd", 2, Op(20, 1, "\x03\x0Emidden\x0F"), "{\\fs20 \\tqc\\tx1680 \\tab midden\\par}"},
        {"kop1 voor het label", 2, "\x1D" + label, "{\\fs20 \\fs20\\b Inkomen\\par}"},
        {"cursief en onderstrepen wist", 2, "\x14\x16" + label, "{\\fs20 Inkomen\\par}"},
        {"enkele lijn zonder eigen par", 2, marge + "\x02\x0E" + QByteArray(43, '-') + "\x0F",
         "{\\tqr\\tx0 \\strike \\tab \\strike0 \\par}"},
        {"totaalstreep onderstreept", 2, label + Op(50, 16, "\x05\x0E~~~~~\x0F"),
         "{\\fs20 \\tx4920\\tqr\\tx5400 Inkomen\\tab \\striked1 \\tab \\striked0\\par}"},
        {"lege velden schrijven niets", 2, marge + "\x02\x0E   \x0F", "{\\fs20 \\par}"},
        {"tussenregel", 2, QByteArray("\x0E\x0F", 2), "\\fs6  \\par\\fs20"},
    };
    for (const auto& g : gevallen) {
        TAfdrukInstellingen i;
        i.RasterZ = g.rasterZ;
        WinRtf().ZetInstellingen(i);
        EXPECT_EQ(Paragraaf(g.regel), g.verwacht) << g.naam;
    }
}

TEST_F(WinRtfTest, DocumentStartEnPaginaInstelling)
{
    TAfdrukInstellingen i;
    WinRtf().ZetInstellingen(i);
    WinRtf().StartDocument(nullptr);
    const QStringList r = WinRtf().HuidigDocument().Regels;
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], kKop1);
    EXPECT_EQ(r[1], kKop2);
    EXPECT_EQ(r[2], kKop3);
    // 8 characters of 120 twips and the offset of 330; the top: 4 lines of
    // 230 twips and 220.
    EXPECT_EQ(r[3], "\\paperw11909\\paperh16834\\margl1290\\margr1290\\margt1140\\margb220\\deflang1033\\pard\\plain\\f0\\fs20");

    i.LinkerM = 30;
    WinRtf().ZetInstellingen(i);
    AfdrukStaat().PrinterLiggend = true;
    EXPECT_TRUE(WinRtf().PaginaInstelling().startsWith("\\paperw16834\\paperh11909\\landscape\\margl3930\\margr1800\\"));
    // A long font name is cut so that the first line keeps its limit.
    i.HetFont = QString(100, QLatin1Char('X'));
    WinRtf().ZetInstellingen(i);
    WinRtf().StartDocument(nullptr);
    EXPECT_EQ(WinRtf().HuidigDocument().Regels.first().size(), 111);
}

TEST_F(WinRtfTest, ArceringWisseltBijOpslaanEnLaden)
{
    QTemporaryDir map;
    const QString bestand = map.filePath("brief.rtf");
    const QByteArray tekst = "{\\rtf1\r\n{\\highlight3 tekst\\highlight0}\r\n}\r\n";
    {
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    TRTFDocInfo doc;
    ASSERT_TRUE(doc.LaadBestand(bestand));
    EXPECT_EQ(doc.Regels.value(1), "{\\cb3 tekst\\cb0}");
    EXPECT_FALSE(doc.NietOpgeslagen);
    ASSERT_TRUE(doc.SlaOp());
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), tekst);

    TRTFDocInfo weg;
    EXPECT_FALSE(weg.LaadBestand(map.filePath("ontbreekt.rtf")));
    EXPECT_TRUE(weg.Bestandsnaam.isEmpty());
    EXPECT_TRUE(weg.NietOpgeslagen);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith("Bestand \"")) << meldingen[0].toStdString();
}

// Saving for the word processor: the file gets ".RTF"; an edit copy asks
// before it overwrites, a print copy goes to the writer's folder and is made
// read-only, and is replaced the next time.
TEST_F(WinRtfTest, BewarenVoorDeTekstverwerker)
{
    QTemporaryDir map, opslag;
    // A folder that cannot be made is not taken: the user's temporary folder serves.
    QFile(map.filePath("bezet")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(WinRtf().SetOpslagMap(map.filePath("bezet")));
    EXPECT_EQ(WinRtf().GetOpslagMap(), QDir::tempPath() + "/");
    ASSERT_TRUE(WinRtf().SetOpslagMap(opslag.path()));
    TRTFDocInfo doc(QStringLiteral("Aangifte"));
    doc.Regels = QStringList{"{\\rtf1 {\\cb3 x\\cb0}}"};
    doc.Bestandsnaam = map.filePath("Jansen 2021 Aangifte.rtf");
    const QString rtf = map.filePath("Jansen 2021 Aangifte.RTF");
    EXPECT_EQ(WinRtf().BewaarVoorTekstverwerker(1, doc), rtf);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "{\\rtf1 {\\highlight3 x\\highlight0}}\r\n");
    EXPECT_TRUE(meldingen.isEmpty());

    antwoord = mr::No;
    EXPECT_TRUE(WinRtf().BewaarVoorTekstverwerker(0, doc).isEmpty());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], "Editorbestand " + rtf + " bestaat al. \r\nOverschrijven?");

    const QString kopie = QDir(opslag.path()).filePath("Jansen 2021 Aangifte.RTF");
    for (int keer = 0; keer < 2; ++keer) {
        EXPECT_EQ(WinRtf().BewaarVoorTekstverwerker(2, doc), kopie) << keer;
        EXPECT_FALSE(QFile::permissions(kopie) & QFileDevice::WriteOwner) << keer;
    }
}

// A whole job: the document start, the paragraphs, a page end and the page
// header with its page-number field, closed by the final brace; to a file
// with CR LF line ends, or into the current editor document.
TEST_F(WinRtfTest, RtfJobNaarBestandEnDocument)
{
    QTemporaryDir map;
    TAfdrukStaat& s = AfdrukStaat();
    WinPrinterCalc();
    s.UitvoerSoort = TUitvoerSoort::Rtf;
    s.UitvoerBestand = map.filePath("Aangifte.rtf");
    WisPaginaKop();
    VoegKopRegelToe("Blad ###");
    const auto inhoud = [] {
        SchrijfLabelWaarde("Inkomen", "1.234", 31);
        LeegRegelBuffer();
        EindePagina();
        SchrijfLabelWaarde("Box 3", "5", 31);
        LeegRegelBuffer();
    };
    WinRtf().SetNaarBestand(true);
    DrukAf(inhoud);
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    QFile f(s.UitvoerBestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bestand = f.readAll();
    EXPECT_TRUE(bestand.startsWith((kKop1 + "\r\n" + kKop2 + "\r\n" + kKop3 + "\r\n").toLatin1()));
    EXPECT_TRUE(bestand.endsWith("}\r\n}\r\n"));
    EXPECT_TRUE(bestand.contains("Inkomen\\tab 1.234\\par}\r\n\\page\r\n"));
    // The header: its font, the two top lines, and the header line whose
    // page-number field stands right (110 twips a character here).
    EXPECT_TRUE(bestand.endsWith("{\\header\\f0\\fs20\\i \r\n{\\fs20 \\par}\r\n{\\fs20 \\par}\r\n{\\fs20 \\tqr\\tx770 \\tab Blad " +
                                 kRtfPaginaNummerVeld.toLatin1() + "\\par}\r\n}\r\n}\r\n"))
        << bestand.constData();

    WinRtf().SetNaarBestand(false);
    WinRtf().WisDocumenten();
    WinRtf().NieuwDocument("Aangifte");
    DrukAf(inhoud);
    const QStringList regels = WinRtf().HuidigDocument().Regels;
    EXPECT_EQ(regels.join("\r\n") + "\r\n", QString::fromLatin1(bestand));
    EXPECT_EQ(WinRtf().Documenten().size(), 1u);
}

}  // namespace
