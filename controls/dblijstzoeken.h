#pragma once

// What the database list needs to find a row and to name its export, apart
// from the window: the match of one value against a search text, the
// type-ahead state and the worksheet name of the spreadsheet export.

#include <QString>
#include <QVariant>

#include <cstdint>

// Kinds of searchable fields: text, number, date.
namespace veldsoort {
constexpr int Tekst = 1, Getal = 3, Datum = 9;
}

// Whether a field value matches the search text (trimmed and lower-cased by
// the caller's search). Text: the value lower-cased without every character
// that is neither a letter or digit nor in the search text; one or two
// characters match as a prefix, three or more anywhere. Number: equal
// integers (a text that is no integer never matches). Date: the digits of
// the text as a date equal the value's day. Raises ETavFout for another kind.
bool CheckGevonden(int soort, const QVariant& waarde, const QString& zoekTekst);

// Type-ahead: letters typed within 1.5 seconds after a letter that found a
// row extend the text and search from the current row; otherwise the letter
// starts a new text searched from the next row.
class TTypeAhead {
public:
    struct Stap {
        QString Tekst;
        bool VanafHuidige = false;  // the search includes the current row
    };
    Stap Letter(QChar letter, qint64 nuMs);
    void Resultaat(bool gevonden) { m_gevonden = gevonden; }

private:
    QString m_tekst;
    bool m_gevonden = false;
    qint64 m_laatste = 0;
};
inline constexpr qint64 kTypeAheadPauzeMs = 1500;

// The worksheet name of a caption: without characters outside blank..."~"
// and without * / ? [ \ ], at most 31 characters.
QString WerkbladNaam(const QString& caption);

// The search dialog's text checked for the field kind: empty when it may be
// searched (a date is normalised in place), otherwise the warning to show.
QString ControleerZoekTekst(int soort, QString& tekst);
// The list's search direction (0 from the top, 1 down, 2 up) of the dialog's
// direction item (0 "Omlaag", 1 "Omhoog", 2 "Alles") and back; other values raise.
int ZoekRichtingVanItem(int item);
int ItemVanZoekRichting(int richting);
