#include "controls/tekstbreedte.h"

#include <QFontMetrics>
#include <QHash>

namespace {

struct TBreedteSleutel {
    QFont Font;
    qreal Dpi = 0;
    QString Tekst;
    bool operator==(const TBreedteSleutel&) const = default;
};

size_t qHash(const TBreedteSleutel& s, size_t seed = 0) { return qHashMulti(seed, s.Font, s.Dpi, s.Tekst); }

}  // namespace

int TekstBreedte(const QFont& font, const QString& tekst)
{
    static QHash<TBreedteSleutel, int> breedtes;
    const QFontMetrics fm(font);
    // Fonts compare equal whatever the resolution they were made for.
    TBreedteSleutel sleutel{font, fm.fontDpi(), tekst};
    if (const auto i = breedtes.constFind(sleutel); i != breedtes.cend()) return *i;
    if (breedtes.size() >= 50000) breedtes.clear();
    const int breedte = fm.horizontalAdvance(tekst);
    breedtes.insert(std::move(sleutel), breedte);
    return breedte;
}
