#pragma once

// Splitting and joining personal names: first part (initials or first names),
// prefix words such as "van der", and surname.

#include "foundation/kortetekst.h"

#include <QString>
#include <QStringList>

class TTekenSet;

// Splits a name ("Jan van der Berg", "Jansen, J.P.") into first part, prefix
// and surname; first part and prefix are cut to `max` characters.
void SplitsNaam(const QString& naam, QString& voornaam, QString& tussenvoegsel, int max, QString& achternaam);

// SplitsNaam, each part stored into a fixed text field (cut to its length).
template <int A, int B, int C>
void SplitsNaamInVelden(const QString& naam, TKorteTekst<A>& voornaamVeld, TKorteTekst<B>& tussenvoegselVeld,
                        TKorteTekst<C>& achternaamVeld, int max)
{
    QString voornaam, tussenvoegsel, achternaam;
    SplitsNaam(naam, voornaam, tussenvoegsel, max, achternaam);
    voornaamVeld.Zet(voornaam);
    tussenvoegselVeld.Zet(tussenvoegsel);
    achternaamVeld.Zet(achternaam);
}

// Appends every word (a maximal run of characters outside `scheiding`).
void SplitsInWoorden(const QString& tekst, QStringList& lijst, const TTekenSet& scheiding);

// One of the 71 name prefix words ("van", "der", "'t", "von", ...), case ignored.
bool IsTussenvoegsel(const QString& woord);
// Holds a "." or is one character long.
bool IsVoorletter(const QString& woord);

// First, middle (when filled) and last joined by single blanks, trimmed.
QString SamengesteldeNaam(const QString& eerste, const QString& midden, const QString& laatste);
// a, a blank, b, and c appended directly when it is filled.
QString VoegNaamdelenSamen(const QString& a, const QString& b, const QString& c);
