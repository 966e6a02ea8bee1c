#pragma once

// Taking last year's results into this year's inputs when last year's return
// is converted: the inputs of the person, the rows of the catch-up table
// (block 1031), the loss and set-off blocks (1035, 1036, 1049, 1051, 1052) and
// the substantial-interest rows. Every sum is checked: an overflow raises
// and ends the conversion.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class TInvoervariabelen;
class TRekenvariabelen;

// A side block of 120 int32: elements 0..59 of the declarant, 60..119 of the partner.
using TZijBlok = std::array<int32_t, 120>;
TZijBlok ZijBlokUitBytes(const QByteArray& bytes);
QByteArray ZijBlokNaarBytes(const TZijBlok& blok);

struct TVorigJaarBlokken {
    TZijBlok b1035{}, b1036{}, b1049{}, b1051{}, b1052{};
};

// The section of the twin store that holds the person's results of last
// year; raises ETavFout when it is not 0, 1 or 2.
int VorigJaarSectie(const TRekenvariabelen& vorigJaar, int persoon);

// The take-over for one person. antwoord12117 is changed in place;
// antwoord12053 is the person's answer 12053 as it was before the person
// data were converted; antwoord12017 is emptied.
void NeemVorigjaarsUitkomstenOver(TInvoervariabelen& invoer, const TRekenvariabelen& vorigJaar,
                                  TVorigJaarBlokken& blokken, int persoon, QString& antwoord12117,
                                  const QString& antwoord12053, QString& antwoord12017);

// Block 1031 (per person 8 rows of 21 values for the years 2013..2020): the
// rows move one year back and the 2020 row is filled from the inputs.
using TJarentabel = std::array<int32_t, 2 * 8 * 21>;
void SchuifJarentabel(TJarentabel& tabel, TInvoervariabelen& invoer, int persoon);

// One substantial-interest row (459 bytes): the amounts at 445 and 453 move
// to 441 and 449.
void SchuifAanmerkelijkBelangRij(QByteArray& rij);
