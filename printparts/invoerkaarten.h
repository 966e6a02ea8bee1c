#pragma once

// One box of the input print for one owner letter: the box heading, the
// cards as a table (columns fitted to the line width, totals) or as forms,
// or, for a box that is not a card box, the box routine of its number.

#include <QByteArray>
#include <QString>

#include <functional>

struct TCode;
class TKaartenbak;

using TRubriekRoutine = std::function<void(int routineNummer)>;

// How a card table wider than the line narrows its first text column: by
// the whole shortfall (the return's input print), or no further than its
// whole heading (the annual accounts' input listing, which then may run over).
enum class TVersmalling { HeelTekort, KopHeel };

// Prints the row's cards of the letter (its first character) from the card
// store; the right-hand text (at most 15 characters) closes the heading.
void DrukDoosKaarten(const TCode& rij, TKaartenbak& kaarten, const QString& letter, const TRubriekRoutine& routine,
                     const QByteArray& rechts, TVersmalling versmalling = TVersmalling::HeelTekort);
// The heading of the current row: its title, or the short title when the
// title is over 60 characters and a short title exists.
void DrukDoosKop(const QByteArray& rechts);
void DrukDoosKopRegel(const QString& titel, const QByteArray& rechts);
// The person (0 or 1) has cards of a qualifying foreign period (letters B / F).
bool KwalificerendBuitenlands(int persoon);
// "j" gives "Ja", "n" gives "Nee"; any other text stays as it is.
QString JaNeeVanLetter(const QString& tekst);
