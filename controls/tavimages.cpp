/*
 * Paints small square pictures with QPainter and hands them out by index or by name. A picture
 * starts as a transparent image from LeegBeeld, on which Teken runs a short drawing function;
 * shapes that several pictures share are helpers those functions call. The TdmTavImages
 * constructor fills three lists once, and a picture's position in its list is its meaning, so the
 * order of the Voeg calls must not change. BitmapResource stands apart from the lists: it draws
 * its picture again at each call.
 */
#include "controls/tavimages.h"

#include "foundation/codetabellen.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing code uses literal coordinates for a grid of 16, and the image lists are declared as
// 16 by 16 as well. Changing this number alone would resize the canvas without scaling the shapes.
constexpr int kMaat = 16;

QImage LeegBeeld()
{
    QImage beeld(kMaat, kMaat, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without this fill leftover memory would show
    // around and through the antialiased shapes.
    beeld.fill(Qt::transparent);
    return beeld;
}

// Draws on a new transparent picture.
template <typename F>
QImage Teken(F tekenaar)
{
    QImage beeld = LeegBeeld();
    // Declared after the picture, so the painter is destroyed before it; a painter must not
    // outlive the image it works on.
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekenaar(p);
    return beeld;
}

void Rondje(QPainter& p, const QColor& vulling, const QColor& rand)
{
    // A pen of width 1 reaches half a pixel to either side of the outline. The outline runs from
    // 1.5 to 14.5, so the ink covers 1 to 15 and leaves a clear pixel on each side.
    p.setPen(QPen(rand, 1));
    p.setBrush(vulling);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// The round cap also shapes drawPoint: a point becomes a round dot as wide as the pen, which the
// information picture uses for the dot of its "i".
QPen Witte(qreal dikte) { return QPen(Qt::white, dikte, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Papier(QPainter& p, bool gevuld)
{
    // The outline leaves out the top right corner, from (9.5, 1.5) to (12.5, 4.5); the two
    // separate lines below draw the fold there. The text lines of a filled sheet start at 6.5,
    // under the fold.
    QPainterPath vorm;
    vorm.moveTo(3.5, 1.5);
    vorm.lineTo(9.5, 1.5);
    vorm.lineTo(12.5, 4.5);
    vorm.lineTo(12.5, 14.5);
    vorm.lineTo(3.5, 14.5);
    vorm.closeSubpath();
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::white);
    p.drawPath(vorm);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    if (gevuld) {
        p.setPen(QPen(QColor(0, 0, 160), 1));
        for (qreal y : {6.5, 8.5, 10.5, 12.5}) p.drawLine(QPointF(5, y), QPointF(11, y));
    }
}

void Bol(QPainter& p, const QColor& kleur)
{
    // The gradient is centred at (6, 6), up and left of the disc's centre at (8, 8), which puts
    // the highlight off centre and makes the disc look round. Beyond the radius of 8 the darkest
    // colour simply continues.
    QRadialGradient verloop(QPointF(6, 6), 8);
    verloop.setColorAt(0, Qt::white);
    verloop.setColorAt(0.35, kleur);
    verloop.setColorAt(1, kleur.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(verloop);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void Led(QPainter& p, bool aan)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(aan ? QColor(40, 220, 40) : QColor(40, 80, 40));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    if (aan) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 255, 220));
        p.drawEllipse(QRectF(5, 5, 3, 3));
    }
}

// Returns a picture for any number: kind 0 and unknown kinds give a transparent one, not a null
// image, so the list built from it has no gaps.
QImage WaarschuwingBeeld(int soort)
{
    switch (soort) {
    case 1:  // archive box
        return Teken([](QPainter& p) {
            p.setPen(QPen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(200, 150, 80));
            p.drawRect(QRectF(2.5, 5.5, 11, 8));
            p.setBrush(QColor(170, 120, 60));
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.drawLine(QPointF(6, 8.5), QPointF(10, 8.5));
        });
    case 2:  // information
        return Teken([](QPainter& p) {
            Rondje(p, QColor(30, 90, 200), QColor(20, 50, 140));
            p.setPen(Witte(2));
            p.drawPoint(QPointF(8, 4.8));
            p.drawLine(QPointF(8, 7.5), QPointF(8, 11.5));
        });
    case 3:  // in order
        return Teken([](QPainter& p) {
            p.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        });
    case 4: return Teken([](QPainter& p) { Papier(p, false); });
    case 5: return Teken([](QPainter& p) { Papier(p, true); });
    case 6:  // converted data not yet shown
        return Teken([](QPainter& p) {
            Rondje(p, QColor(240, 140, 20), QColor(170, 90, 0));
            p.setPen(Witte(1.8));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The arc starts at 45 degrees and runs 270 to 315, leaving a quarter open on the
            // right, like a "C".
            p.drawArc(QRectF(5, 5, 6, 6), 45 * 16, 270 * 16);
        });
    case 7:  // unusual situation
        return Teken([](QPainter& p) {
            Rondje(p, QColor(250, 210, 40), QColor(170, 130, 0));
            p.setPen(QPen(QColor(60, 40, 0), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath vraag;
            vraag.moveTo(5.8, 6.2);
            vraag.cubicTo(5.8, 3.6, 10.4, 3.6, 10.4, 6.2);
            vraag.cubicTo(10.4, 7.8, 8, 7.8, 8, 9.6);
            // Rondje leaves its fill brush set, and drawPath fills even an open path; without this
            // the curve would be filled as well as stroked.
            p.setBrush(Qt::NoBrush);
            p.drawPath(vraag);
            p.drawPoint(QPointF(8, 12));
        });
    case 8:  // warning
        return Teken([](QPainter& p) {
            p.setPen(QPen(QColor(150, 110, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(255, 210, 0));
            p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14), QPointF(1.5, 14)}));
            p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 5.8), QPointF(8, 9.6));
            p.drawPoint(QPointF(8, 12));
        });
    case 9:  // error
        return Teken([](QPainter& p) {
            Rondje(p, QColor(210, 30, 30), QColor(140, 0, 0));
            p.setPen(Witte(2));
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        });
    case 10:  // no access
        return Teken([](QPainter& p) {
            Rondje(p, QColor(128, 128, 128), QColor(80, 80, 80));
            p.setPen(Witte(2.2));
            p.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
        });
    default: return LeegBeeld();
    }
}

void Letter(QPainter& p, QChar letter)
{
    QFont f = p.font();
    // A size in pixels keeps the letter within the 16 pixel picture whatever the resolution; a
    // size in points would grow with it.
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString(letter));
}

// A coloured square with a white letter.
QImage LetterBlok(QChar letter, const QColor& kleur)
{
    // Capturing by reference works because Teken runs the function before it returns.
    return Teken([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kleur);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        Letter(p, letter);
    });
}

}  // namespace

QImage TImageList::Beeld(int index) const
{
    if (index < 0 || index >= Count()) return {};
    return m_beelden[index];
}

TdmTavImages::TdmTavImages()
{
    // The kind doubles as the list index, so the loop must start at 0 and its upper bound must
    // follow the highest case in WaarschuwingBeeld.
    for (int soort = 0; soort <= 10; ++soort) imlWaarschuwingen.Voeg(WaarschuwingBeeld(soort));
    // Client types p, d, o, v, b: a coloured square with the type's letter.
    const struct {
        QChar letter;
        QColor kleur;
    } typen[] = {{u'P', QColor(70, 130, 200)}, {u'D', QColor(200, 120, 40)}, {u'O', QColor(60, 160, 80)},
                 {u'V', QColor(150, 80, 170)}, {u'B', QColor(120, 120, 120)}};
    for (const auto& t : typen) imlKlantTypen.Voeg(LetterBlok(t.letter, t.kleur));
    // Review statuses in the order of the status table: a disc in a colour
    // of its own with the status's letter; the first (no status) is empty.
    const QColor kleuren[] = {QColor(230, 140, 20), QColor(40, 160, 60),  QColor(210, 40, 40),   QColor(150, 80, 170),
                              QColor(200, 90, 30),  QColor(60, 110, 200), QColor(40, 90, 180),   QColor(20, 140, 160),
                              QColor(110, 60, 160), QColor(90, 130, 90),  QColor(140, 140, 140), QColor(90, 90, 90)};
    const auto statussen = AanslagStatussen();
    // Takes index 0, so that the loop can start at 1 and status i of the table lands at index i of
    // the list.
    imlEkaStatussen.Voeg(LeegBeeld());
    for (size_t i = 1; i < statussen.size(); ++i) {
        // Status 1 takes the first colour. There are twelve, so a status 13 would give 12 % 12 = 0
        // and share the first colour again.
        const QColor kleur = kleuren[(i - 1) % std::size(kleuren)];
        const QChar letter = QChar::fromLatin1(statussen[i].Letter).toUpper();
        imlEkaStatussen.Voeg(Teken([&](QPainter& p) {
            Rondje(p, kleur, kleur.darker(140));
            Letter(p, letter);
        }));
    }
}

TdmTavImages& dmTavImages()
{
    // Built during the first call, which must come after the application object exists, because
    // drawing the letters needs Qt's fonts.
    static TdmTavImages module;
    return module;
}

QImage BitmapResource(const QString& naam)
{
    // Names are compared exactly, so "filled" in lower case falls through to the null image.
    if (naam == QLatin1String("FILLED")) return Teken([](QPainter& p) { Papier(p, true); });
    if (naam == QLatin1String("EMPTY")) return Teken([](QPainter& p) { Papier(p, false); });
    if (naam == QLatin1String("LED_ON")) return Teken([](QPainter& p) { Led(p, true); });
    if (naam == QLatin1String("LED_OFF")) return Teken([](QPainter& p) { Led(p, false); });
    if (naam == QLatin1String("BALLGREEN")) return Teken([](QPainter& p) { Bol(p, QColor(0, 180, 0)); });
    if (naam == QLatin1String("BALLRED")) return Teken([](QPainter& p) { Bol(p, QColor(210, 0, 0)); });
    return {};
}
