#pragma once

// The cards of the current enterprise's annual accounts by box code: walking
// the cards of the box chosen with KiesJaarstukCode through a filter, the
// test for boxes without described cards, and the card listing that the
// detail listings and explanations of the annual accounts print.

#include <QString>

class TKaart;

// Whether a card passes a filter on its amount columns (0-17): 0 every
// card; 6 column 3 or 1 not zero, or a described card with columns 0 and 2
// both zero; 30 column 9 or 12 not zero; 40 column 0 or 3 not zero.
bool KaartVoldoetAanFilter(const TKaart& kaart, int filter);
// The first used card after `kaartNummer` of the current box's code that
// passes the filter; a number not below the used count when none is left.
int VolgendeCodeKaart(int kaartNummer, int filter);
// False when the code is not in the box table; otherwise true when no card
// of the code has a description. Each card of the code passes through the
// current-card buffer.
bool GeenOmschrevenKaarten(const QString& code);
// An amount that is not zero while no card of the code is described.
bool BedragZonderOmschrijving(int64_t bedrag, const QString& code);

// The cards of a box as lines from position `kolom`, by layout (3, 6, 12,
// 21, 30, 35 or 40), optionally under the box title and above a total line
// of the box's items. The number of cards printed stays in the card cursor.
void DrukCodeKaarten(const QString& code, bool metKop, bool metTotaal, int filter, int layout, int kolom);
