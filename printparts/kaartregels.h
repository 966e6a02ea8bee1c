#pragma once

// The box cards of a return-form line, one printed line per card: the
// official form has fixed places for a name or description and for up to
// four amounts, and each card's texts and amounts are put at the print
// positions the caller gives (counted from 1; 0 or less leaves the field
// out). The lines go into the block buffer; flushing is the caller's.
//
// Two boxes choose their cards or amounts themselves: "4131.00" prints
// amounts 6, 7 and 8 in the first three places, and only cards whose amount
// 6 is not zero; with a negative last position "4580.00" and "4590.00" print
// only the cards whose kind letter has the character code of minus that
// position, without a fourth amount, and "4590.00" prints no card otherwise.

#include "returndoc/tcode.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The print positions of one call: the card's text, its second text and
// the four amounts.
struct TKaartPosities {
    int tekst = 0;
    int tekst2 = 0;
    std::array<int, 4> bedrag{};
};

// One line at the positions: the texts shaded in the widths the box row
// gives (the second one position wider), the amounts as amount fields. A
// position left of the end of the previous field puts the field directly
// after it.
QByteArray MaakPositieRegel(const TCode& rij, const TKaartPosities& posities, const QString& tekst,
                            const QString& tekst2, const std::array<int32_t, 4>& bedragen);

// Prints the cards of the box code whose owner letter is among the letters
// ("AE": both persons' cards), in the order of the card store. With a
// positive row limit the cards beyond it are added up into one last line
// "Overig". An unknown code prints nothing.
void KaartRegelsVanCode(int persoon, int regelLimiet, const QString& code, const QString& letters,
                        const TKaartPosities& posities);
