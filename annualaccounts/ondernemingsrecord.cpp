/*
 * Works out where an enterprise's annual accounts are kept and what their file is called, and
 * resets the link record that holds this. New names take their extension from one function; a name
 * stored in the record is used as it stands.
 */
#include "annualaccounts/ondernemingsrecord.h"

#include <algorithm>

void LeegOndernemingsrecord(ib::TRecordBytes& link)
{
    link.Wis();
    link.ZetByte(olr::Opslag, 1);
}

QString JaarstukExtensie() { return QStringLiteral(".a22w"); }

QString MaakJaarstukBestandsnaam(const QString& naam, int maxLengte)
{
    QString stam = naam.trimmed();
    const qsizetype punt = stam.lastIndexOf(QLatin1Char('.'));
    const qsizetype scheiding = std::max(stam.lastIndexOf(QLatin1Char('/')), stam.lastIndexOf(QLatin1Char('\\')));
    // The dot must follow the last separator: "a.b/stuk" has its dot at 1 and its slash at 3, so
    // nothing is cut.
    if (punt > scheiding)
        stam.truncate(punt);
    const int ruimte = std::max(0, maxLengte - static_cast<int>(JaarstukExtensie().size()));
    return stam.left(ruimte) + JaarstukExtensie();
}

QString AangifteJaarstukBestand(const QString& aangifteNaam) { return aangifteNaam + JaarstukExtensie(); }

QString BepaalJaarstukPad(const ib::TRecordBytes& link, const QString& aangifteNaam, const QString& aangifteMap)
{
    const QString naam = link.Tekst(olr::Bestandsnaam, 40);
    if (naam.isEmpty()) return {};
    if (naam == QLatin1String("*")) return AangifteJaarstukBestand(aangifteNaam);
    const QString map = link.Byte(olr::EigenMap) != 0 ? link.Tekst(olr::Map, 128) : aangifteMap;
    // An empty folder adds no separator, which would make the name start at the root.
    if (map.isEmpty() || map.endsWith(QLatin1Char('/')) || map.endsWith(QLatin1Char('\\'))) return map + naam;
    return map + QLatin1Char('/') + naam;
}
