#include "controls/tekstbreedte.h"

#include <QFontMetrics>
#include <QHash>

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
    static QHash<TMaatSleutel, T> maten;
    const QFontMetrics fm(font);
    // Fonts compare equal whatever the resolution they were made for.
    TMaatSleutel sleutel{font, fm.fontDpi(), tekst, breedte, vlaggen};
    if (const auto i = maten.constFind(sleutel); i != maten.cend()) return *i;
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
