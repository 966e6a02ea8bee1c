// Letters that paper would show with text missing: a note whose picture
// does not fit at the foot of a page, indents wider than the text, raw
// bytes running past the end of the file, a JPEG cut off. Each is drawn
// whole or refused by name; and amounts at a decimal stop stand on it.
#include "../afdruktestbasis.h"
#include "rtfpdftest.h"

#include "testsupport/pngbeeld.h"

#include <QBuffer>
#include <QImage>
#include <QPdfSelection>

namespace {

class RtfOnvolledigTest : public AfdrukTestBasis {};

TEST_F(RtfOnvolledigTest, WatNietHeelOpPapierKomtWordtGeweigerdMetNaam)
{
    const QString beeld = QString::fromLatin1(ibtest::PngHex(Qt::blue, 4, 40));
    // A JPEG whose coded picture is most of its bytes: a pattern, not one colour.
    QByteArray jpeg;
    {
        QImage patroon(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < patroon.height(); ++y)
            for (int x = 0; x < patroon.width(); ++x) patroon.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(patroon.save(&buffer, "JPG", 90));
        jpeg = jpeg.toHex();
    }
    const struct {
        QString rtf;
        const char* genoemd;  // empty: printed, with "Slot" on paper
    } gevallen[] = {
        // A note holding a picture taller than the room at the foot of a page; a smaller one fits.
        {"Zie{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot{\\pict\\picwgoal1440\\pichgoal9000\\pngblip " + beeld +
             "} onder\\par}\\par Slot\\par",
         "een voetnoot met een regel die hoger is dan de ruimte voor voetnoten op de pagina"},
        {"Zie{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot{\\pict\\picwgoal1440\\pichgoal3000\\pngblip " + beeld +
             "} onder\\par}\\par Slot\\par",
         ""},
        // Indents that leave the text no room, or put it beyond the paper's edge.
        {"\\pard\\li20000 Verdwenen\\par\\pard Slot\\par", "een inspringing die breder is dan de ruimte voor de tekst"},
        {"\\pard\\fi-20000 Verdwenen\\par\\pard Slot\\par", "een inspringing die breder is dan de ruimte voor de tekst"},
        {"\\pard\\li9000 Letterbreed\\par\\pard Slot\\par", "een inspringing die breder is dan de ruimte voor de tekst"},
        {"{\\header\\pard\\ri9000 Kop\\par}\\pard Slot\\par", "een inspringing die breder is dan de ruimte voor de tekst"},
        {"\\pard\\li1440\\ri1440\\fi-720 Slot\\par", ""},
        // Raw bytes said to run past the end of the file, in a picture and in the text.
        {"Slot{\\pict\\pngblip\\bin900 abc", "binaire gegevens (\\bin) die verder lopen dan het einde van het bestand"},
        {"Slot\\bin900 abc", "binaire gegevens (\\bin) die verder lopen dan het einde van het bestand"},
        // A JPEG cut in half; the whole one is drawn.
        {"{\\pict\\jpegblip " + QString::fromLatin1(jpeg.left(jpeg.size() / 4 * 2)) + "}Slot\\par",
         "een beschadigde of afgebroken afbeelding"},
        {"{\\pict\\jpegblip " + QString::fromLatin1(jpeg) + "}Slot\\par", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rtf.left(60).toStdString());
        const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20", g.rtf, "}"};
        VerwachtWeigering(regels, g.genoemd);
        if (!*g.genoemd) {
            const QString papier = PaginaTekstenVanPdf(regels).join(QLatin1Char(' '));
            EXPECT_TRUE(papier.contains(QLatin1String("Slot"))) << papier.toStdString();
        }
    }
}

// At a decimal stop the comma of an amount stands on the stop, and a whole
// amount ends there, with or without thousands points; the text read from
// the PDF is the amounts as written.
TEST_F(RtfOnvolledigTest, DecimaleTabZetHeleBedragenTegenDeStop)
{
    // The stop 4 inches into the text: at 72 + 288 points on A4 with margins of an inch.
    const QStringList regels{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margl1440\\margr1440\\pard\\plain\\f0\\fs20",
                             "\\pard\\tqdec\\tx5760 Huur\\tab 1.250\\tab\\par Rente\\tab 1250\\par Kosten\\tab 7,50\\par "
                             "Totaal\\tab 12.345,67\\par}"};
    TPdfVanRtf pdf(regels);
    ASSERT_EQ(pdf.doc.pageCount(), 1);
    const QString tekst = PaginaTekst(pdf.doc, 0);
    const auto plek = [&](const QString& woord) {
        const qsizetype i = tekst.indexOf(woord);
        return i < 0 ? QRectF() : pdf.doc.getSelectionAtIndex(0, static_cast<int>(i), static_cast<int>(woord.size())).boundingRectangle();
    };
    for (const char* heel : {"1.250", "1250"}) {
        EXPECT_NEAR(plek(QString::fromLatin1(heel)).right(), 360, 2) << heel << ": " << tekst.toStdString();
        EXPECT_GT(plek(QString::fromLatin1(heel)).left(), 330) << heel;
    }
    for (const char* komma : {",50", ",67"}) EXPECT_NEAR(plek(QString::fromLatin1(komma)).left(), 360, 2) << komma;
    EXPECT_EQ(tekst.simplified(), QStringLiteral("Huur 1.250 Rente 1250 Kosten 7,50 Totaal 12.345,67"));
}

}  // namespace
