/*
 * Builds the country lists from the fiscal tables and does the list arithmetic of the chooser:
 * columns, lookups and height. The functions keep no state and touch no widgets; a caller passes
 * the list it got from Landenlijst back in, with the same kind, so that the fallback of the lookup
 * fits the list. Both lookups give an index into that list, or -1.
 */
#include "shell/landenlijst.h"

#include "calc/fiscal/landentabellen.h"

#include <algorithm>

std::vector<TLandKeuze> Landenlijst(int soort)
{
    std::vector<TLandKeuze> lijst;
    switch (soort) {
        case 1:
            for (const TLandTabelRij& rij : Landentabel()) lijst.push_back({rij.Naam.toString(), rij.Code.toString()});
            break;
        case 2:
            lijst.push_back({QStringLiteral("Nvt"), QStringLiteral("xxx")});
            break;
        case 4: {
            // The treaty table's rows up to its closing "(geen)"; its last
            // row ("Nvt") is the list of kind 2.
            const auto tabel = Verdragstarieventabel();
            // The bound is itself a row number, so the row it names is included.
            for (int i = 0; i <= landen::LaatsteBronheffingRij; ++i)
                lijst.push_back({tabel[static_cast<size_t>(i)].Naam.toString(), tabel[static_cast<size_t>(i)].Code.toString()});
            break;
        }
        default:
            break;
    }
    return lijst;
}

int LandenKolommen(int soort)
{
    switch (soort) {
        case 1:
            return 10;
        case 4:
            return 4;
        default:
            return 1;
    }
}

int LandIndex(const std::vector<TLandKeuze>& lijst, int soort, const QString& code)
{
    if (lijst.empty()) return -1;
    const QString gezocht = code.trimmed();
    // The first match wins. In the kind-4 list an empty code therefore gives the opening "(geen)"
    // at index 0, while a code that is not in the list falls through to the last entry.
    for (size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Code.compare(gezocht, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return soort == 4 ? static_cast<int>(lijst.size()) - 1 : 0;
}

int LandOpLetter(const std::vector<TLandKeuze>& lijst, QChar letter, int vanaf)
{
    const int aantal = static_cast<int>(lijst.size());
    if (aantal == 0) return -1;
    // The start is brought within the list, so the modulo below yields valid indices. With 5
    // entries and a start of 3 the order is 3, 4, 0, 1, 2.
    vanaf = std::clamp(vanaf, 0, aantal - 1);
    const QChar klein = letter.toLower();
    for (int n = 0; n < aantal; ++n) {
        const int i = (vanaf + n) % aantal;
        const QString naam = lijst[static_cast<size_t>(i)].Naam.trimmed();
        if (!naam.isEmpty() && naam.at(0).toLower() == klein) return i;
    }
    return -1;
}

int LandDialoogHoogte(int aantal, int kolommen, int werkHoogte, bool* schuiven)
{
    const int rijen = kolommen > 0 ? aantal / kolommen : aantal;
    // For 250 entries in 10 columns: 25 rows need 24 * 25 + 136 = 736. A work area of 768 leaves
    // 698, so the height becomes 698 and scrolling is on.
    const int nodig = 24 * rijen + 136;
    const int ruimte = werkHoogte - 70;
    if (schuiven) *schuiven = nodig > ruimte;
    return std::min(nodig, ruimte);
}
