/*
 * Measures texts and wraps paragraphs. TekstBreedte and TekstVak pass their question to Onthouden,
 * which looks it up in a hash and runs the measuring function only when there is no answer yet.
 * Ombreek keeps nothing and lays out its paragraph at each call. The hashes have no lock, so
 * measuring belongs on one thread.
 */
#include "controls/tekstbreedte.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextLayout>

namespace {

struct TMaatSleutel {
    QFont Font;
    qreal Dpi = 0;
    QString Tekst;
    int Breedte = 0;
    int Vlaggen = 0;
    bool operator==(const TMaatSleutel&) const = default;
};

size_t qHash(const TMaatSleutel& s, size_t seed = 0)
{
    return qHashMulti(seed, s.Font, s.Dpi, s.Tekst, s.Breedte, s.Vlaggen);
}

// The kept answer for the font, text, width and flags, or what `meet`
// measures with the font's metrics.
template <typename T, typename Meet>
T Onthouden(const QFont& font, const QString& tekst, int breedte, int vlaggen, Meet meet)
{
    // Each measuring function has its own type and so its own table; widths and boxes never mix.
    static QHash<TMaatSleutel, T> maten;
    const QFontMetrics fm(font);
    // Fonts compare equal whatever the resolution they were made for.
    TMaatSleutel sleutel{font, fm.fontDpi(), tekst, breedte, vlaggen};
    if (const auto i = maten.constFind(sleutel); i != maten.cend()) return *i;
    // Bounds the memory: a full table is emptied whole, and texts are then measured again as they
    // come.
    if (maten.size() >= 50000) maten.clear();
    const T maat = meet(fm);
    maten.insert(std::move(sleutel), maat);
    return maat;
}

}  // namespace

int TekstBreedte(const QFont& font, const QString& tekst)
{
    return Onthouden<int>(font, tekst, 0, 0, [&](const QFontMetrics& fm) { return fm.horizontalAdvance(tekst); });
}

QRect TekstVak(const QFont& font, int breedte, int vlaggen, const QString& tekst)
{
    return Onthouden<QRect>(font, tekst, breedte, vlaggen,
                            [&](const QFontMetrics& fm) { return fm.boundingRect(0, 0, breedte, 2000, vlaggen, tekst); });
}

QStringList Ombreek(const QString& alinea, const QFont& font, int breedte, const QPaintDevice* apparaat)
{
    // An empty paragraph still counts as one line, an empty one.
    if (alinea.isEmpty()) return {QString()};
    QStringList regels;
    QTextLayout opmaak(alinea, font, const_cast<QPaintDevice*>(apparaat));
    QTextOption optie;
    optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opmaak.setTextOption(optie);
    opmaak.beginLayout();
    for (QTextLine regel = opmaak.createLine(); regel.isValid(); regel = opmaak.createLine()) {
        // Setting the width is what breaks the line; textLength is only meaningful afterwards.
        regel.setLineWidth(breedte);
        QString tekst = alinea.mid(regel.textStart(), regel.textLength());
        while (!tekst.isEmpty() && tekst.back().isSpace()) tekst.chop(1);
        regels << tekst;
    }
    opmaak.endLayout();
    return regels;
}
