/*
 * Looks up the hint and mark of a picture kind and turns items into printable lines, without
 * needing a widget.
 */
#include "controls/checklijst.h"

// The lookups use the row position and not the field Soort, so the row of kind n must stay at
// index n.
const std::array<TCheckSoort, 11> CheckSoorten = {{
    {0, "", ' '},
    {1, "Archief", ' '},
    {2, "Ter informatie", 'i'},
    {3, "In orde", ' '},
    {4, "Rubriek is niet ingevuld", ' '},
    {5, "Rubriek is ingevuld", ' '},
    {6, "Geconverteerde gegevens zijn nog niet op het scherm getoond", 'c'},
    {7, "Ongebruikelijke situatie", '?'},
    {8, "Waarschuwing", '!'},
    {9, "Fout", 'X'},
    {10, "Geen toegang tot deze pagina", '-'},
}};

QString StandaardCheckHint(int soort)
{
    if (soort < 0 || soort >= static_cast<int>(CheckSoorten.size())) return {};
    return QString::fromLatin1(CheckSoorten[static_cast<size_t>(soort)].Hint);
}

QString CheckMerk(int soort)
{
    if (soort < 0 || soort >= static_cast<int>(CheckSoorten.size())) return QStringLiteral(" ");
    return QString(QLatin1Char(CheckSoorten[static_cast<size_t>(soort)].Merk));
}

QString CheckHint(const QStringList& imageHints, int soort)
{
    if (soort == 0) return {};
    // With an imageHints of three entries, kind 2 can take entry 2, while kind 8 falls back to
    // "Waarschuwing".
    if (soort > 0 && soort < imageHints.size() && !imageHints[soort].isEmpty()) return imageHints[soort];
    return StandaardCheckHint(soort);
}

QStringList CheckAlineas(const QString& tekst) { return tekst.split(QStringLiteral("\n\r")); }

QStringList CheckLijstAlsTekst(const QList<TCheckTekst>& items)
{
    QStringList regels;
    for (const TCheckTekst& item : items) {
        // Kind 8 with the text "A" gives "! A".
        regels << CheckMerk(item.Soort) + u' ' + item.Tekst;
        regels << QString();
    }
    return regels;
}
