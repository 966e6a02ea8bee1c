#pragma once

// Glyph kinds of the program's bitmap buttons: the kind a button gets from
// its standard role or its caption, the image each kind shows, and the
// colour rows of a gradient fill.

#include "foundation/kleuren.h"

#include <QIcon>
#include <QString>

#include <functional>

enum TTavGlyphSoort {
    gsNotSet, gsOK, gsCancel, gsYes, gsNo, gsHelp, gsClose, gsAbort, gsRetry, gsIgnore, gsAll, gsAfdrukken,
    gsWijzigen, gsNieuw, gsFilteren, gsFilteren_uit, gsInstellingen, gsVerwijderen, gsConverteren, gsStoppen,
    gsVergrendelen, gsOntGrendelen, gsBerekenen, gsBestandsbeheer, gsKoppelen, gsOntkoppelen, gsOpenen, gsUitnemen,
    gsVolgendePag, gsVorigePag, gsAnders
};

// Standard roles of a bitmap button.
enum class TKnopSoort { Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

// The caption reduced to its letters a to z, lower-cased.
QString GereduceerdeCaption(const QString& caption);
// The shown caption after loading: "cancel" becomes "Annuleren", "terug" "Sluiten".
QString BitBtnCaption(const QString& caption);
TTavGlyphSoort GlyphVoorKnopSoort(TKnopSoort soort);
// A custom button's kind by its caption (gsNotSet when nothing matches).
TTavGlyphSoort GlyphVoorCaption(const QString& caption);
// Index in the button image list; -1 for gsNotSet and gsAnders.
int GlyphIndex(TTavGlyphSoort soort);

// The shared button image list: the image at an index, a null icon beyond
// the list. Registered at start-up; without it buttons show no picture.
using TKnopAfbeeldingen = std::function<QIcon(int index)>;
void RegistreerKnopAfbeeldingen(TKnopAfbeeldingen lijst);
// The image of a glyph kind; a null icon when none is registered or known.
QIcon KnopAfbeelding(TTavGlyphSoort soort);

// The colour of line n (1..h) of a gradient from `boven` to `onder`.
TKleur VerloopKleur(TKleur boven, TKleur onder, int n, int h);
