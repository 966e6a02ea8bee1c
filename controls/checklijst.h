#pragma once

// The rules of the check list without its window: the hint and the text
// mark of each picture kind, the split of an item text into paragraphs and
// the list as plain text for printing.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A list holds at most this many items; a further add is refused.
constexpr int MaxCheckItems = 256;

// Picture kinds 0 to 10 with their standard hint and their mark in the
// text form. Kinds above 10 have no hint and the blank mark.
struct TCheckSoort {
    int Soort;
    const char* Hint;
    char Merk;
};
extern const std::array<TCheckSoort, 11> CheckSoorten;

QString StandaardCheckHint(int soort);
QString CheckMerk(int soort);
// The hint of a kind: the list's own entry for the kind when it is not
// empty, otherwise the standard hint. Kind 0 has no picture and no hint.
QString CheckHint(const QStringList& imageHints, int soort);

// The paragraphs of an item text: it is split at every line feed followed
// by a carriage return ("\n\r"); a lone carriage return does not split.
QStringList CheckAlineas(const QString& tekst);

struct TCheckTekst {
    int Soort = 0;
    QString Tekst;
};
// Per item its mark, a blank and its text, then an empty line.
QStringList CheckLijstAlsTekst(const QList<TCheckTekst>& items);
