#pragma once

// The search in the table of contents of the whole return: a record matches
// when every word of the search text occurs, ignoring case, in its name, its
// second text or its keywords ("~" between them); each word may match a
// different one of the three. The record whose box code is the text comes
// first, then those whose code or title hold every word, then the rest.

#include <QList>
#include <QString>
#include <QStringList>

class TTocList;
struct TTocRec;

// What the caller keeps between runs of the search dialog.
struct TZoekGegevens {
    const TTocList* Toc = nullptr;
    const TTocRec* Gekozen = nullptr;  // set when the user confirms a line
    QString LaatsteZoektekst;
    int LaatsteIndex = -1;
};

struct TZoekResultaat {
    QList<const TTocRec*> Gevonden;
    QStringList Regels;  // per match its second text, or its name when that is empty
};

bool TocRecPast(const TTocRec& rec, const QStringList& woorden);
// The words of the text in lower case; empty for a text of blanks only.
QStringList ZoekWoorden(const QString& tekst);
TZoekResultaat ZoekInToc(const TTocList& toc, const QString& tekst);
