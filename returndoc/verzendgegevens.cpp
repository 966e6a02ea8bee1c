/*
 * Keeps one set of filing data for the whole process, reached through Gegevens(), and joins the
 * base name of a stored report name to the send folder.
 */
#include "returndoc/verzendgegevens.h"

#include "foundation/checkedint.h"

#include <QDir>

#include <array>

namespace {
struct TVerzendgegevens {
    QString map;
    std::array<QString, 2> verslagen;
};

TVerzendgegevens& Gegevens()
{
    static TVerzendgegevens g;
    return g;
}
}  // namespace

QString VerzendbestandenMap() { return Gegevens().map; }

void ZetVerzendbestandenMap(const QString& map) { Gegevens().map = map; }

QString VerzendverslagBestand(int persoon) { return Gegevens().verslagen[static_cast<size_t>(ib::ChkIndex(persoon, 0, 1))]; }

void ZetVerzendverslagBestand(int persoon, const QString& pad)
{
    Gegevens().verslagen[static_cast<size_t>(ib::ChkIndex(persoon, 0, 1))] = pad;
}

void ResetVerzendgegevens() { Gegevens() = TVerzendgegevens{}; }

QString VeiligVerzendverslagPad(const QString& naam)
{
    QString pad = naam;
    pad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes are slashes by now, so "map\verslag.pdf" gives "verslag.pdf"; a name ending in a
    // slash gives an empty base.
    const QString basis = pad.section(QLatin1Char('/'), -1).trimmed();
    if (basis.isEmpty() || basis == QLatin1String(".") || basis == QLatin1String("..")) return QString();
    const QString map = VerzendbestandenMap();
    // QDir takes an empty path as the working directory, hence the empty result here.
    if (map.isEmpty()) return QString();
    return QDir(map).filePath(basis);
}
