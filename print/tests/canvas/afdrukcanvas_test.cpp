// Drawing on a canvas needs the font system, so these tests run with a
// graphical (offscreen) application.
#include "../afdruktestbasis.h"

#include "foundation/tavfout.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using AfdrukCanvasTest = AfdrukTestBasis;

// A column ends at its number times the width, rounded, and the next begins one pixel further, so
// columns neither overlap nor leave gaps. At 2.5 wide, column 1 ends at 2 and column 2 starts at
// 3; rounding halves up would give 3 and 4.
TEST_F(AfdrukCanvasTest, KolommenRondenHalvenNaarEven)
{
    AfdrukStaat().Tekenwijdte = 2.5;
    const struct {
        int kolom, begin, einde;
    } gevallen[] = {{1, 1, 2}, {2, 3, 5}, {3, 6, 8}, {4, 9, 10}};
    for (const auto& g : gevallen) {
        EXPECT_EQ(KolomBeginX(g.kolom), g.begin) << g.kolom;
        EXPECT_EQ(KolomEindeX(g.kolom), g.einde) << g.kolom;
    }
}

// The page height is cut down to whole pixels: 6831 * 96 / 600 gives 1092, and 1092 / 16 gives 68
// lines. A line of 16 pixels at 96 dpi is a sixth of an inch, so 100 printer dots or 240 twips.
TEST_F(AfdrukCanvasTest, PaginaMatenVolgenPrinterEnLettertype)
{
    TPrinterGegevens p;  // 600 dpi, 4687 x 6831 dots
    TLetterGegevens l;   // 96 dpi, 16 pixels a line, "8" 46 dots wide
    const TPaginaMaten m = BerekenPaginaMaten(p, l);
    EXPECT_EQ(m.Paginalengte, 1092 / 16);
    EXPECT_DOUBLE_EQ(m.RefTekenwijdte, 96 * 46 / 600.0);
    EXPECT_EQ(m.PrinterRegelhoogte, 100);
    EXPECT_EQ(m.TwipsMargeX, 240);
    EXPECT_EQ(m.TwipsRegelhoogte, 240);
}

TEST_F(AfdrukCanvasTest, GearceerdVeldKrijgtEenBandVanZijnBreedte)
{
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.GetoondePagina = 1;
    int breedte = 0, hoogte = 0;
    s.Meldingen.paginaGrootte = [&](int w, int h) {
        breedte = w;
        hoogte = h;
    };
    // Each line is flushed before the font changes, so the shaded field is drawn in the normal
    // size and "klein" in the small one.
    DrukAf([] {
        VoegRegelToe("abc" + MaakGearceerd(MaakLinksVeld("x", 10)));
        LeegRegelBuffer();
        // A smaller font halfway keeps what is already drawn.
        KleinLettertypeAan();
        VoegRegelToe("klein");
        LeegRegelBuffer();
        KleinLettertypeUit();
    });
    EXPECT_EQ(s.Letters[lsStandaard].Grootte, 10);
    EXPECT_EQ(breedte, 4687 * 96 / 600 + 2 * 16);
    const QImage& beeld = VoorbeeldBeeld();
    ASSERT_FALSE(beeld.isNull());
    // The body starts under 4 top lines of 16 pixels; the field takes
    // columns 8-17 (the margin and "abc" before it).
    const int y = 4 * 16 + 8;
    EXPECT_EQ(KolomBeginX(8), 53);
    EXPECT_EQ(KolomEindeX(17), 125);
    // The "x" stands at the left of its field, so these points hit shading and no letter. 124 lies
    // just inside the band's end, 127 just past it, and 16 pixels lower is the unshaded next line.
    EXPECT_EQ(beeld.pixelColor(100, y), QColor(224, 224, 224));
    EXPECT_EQ(beeld.pixelColor(124, y), QColor(224, 224, 224));
    EXPECT_EQ(beeld.pixelColor(127, y), QColor(Qt::white));
    EXPECT_EQ(beeld.pixelColor(100, y + 16), QColor(Qt::white));
}

TEST_F(AfdrukCanvasTest, PdfBestandAlleenVanEenGeslaagdeJob)
{
    RegistreerMeetbron({});  // the PDF printer's own measures
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString bestand = map.filePath("uit.pdf");
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Pdf;
    s.UitvoerBestand = bestand;
    WisPaginaKop();
    VoegKopRegelToe("Blad ###");
    auto inhoud = [] {
        SchrijfHoofdKop("Inkomen");
        SchrijfLabelBedrag("Loon", 31, 45000);
        for (int i = 0; i < 100; ++i) SchrijfLabelBedrag("Regel_" + QByteArray::number(i), 43, i * 1000);
        LeegRegelBuffer();
    };
    DrukAf(inhoud);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    EXPECT_GT(s.Paginalengte, 50);
    // The heading and a hundred rows do not fit on one page, so the job ends on page 2.
    EXPECT_EQ(s.PaginaNummer, 2);
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    const qint64 grootte = f.size();
    f.close();

    // Messages shown during the second job are answered with Yes.
    antwoord = mr::Yes;
    // The job fails after its line has been flushed, and DrukAf must pass the exception on to its
    // caller.
    EXPECT_THROW(DrukAf([] {
                     SchrijfLabelBedrag("Loon", 31, 1);
                     LeegRegelBuffer();
                     throw ETavFout(QStringLiteral("kapot"));
                 }),
                 ETavFout);
    EXPECT_EQ(QFileInfo(bestand).size(), grootte);
    // Hidden files are listed too, so a temporary file left behind by the failed job would show up
    // here.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"uit.pdf"});
    EXPECT_FALSE(s.PdfWriter.Actief);
}

}  // namespace
