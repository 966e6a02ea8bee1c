#pragma once

// The annual accounts of the current enterprise as they are filed with the
// return: the enterprise's data and answers, the fiscal balance sheet at the
// end and the start of the year, the fiscal profit calculation and the
// detail listings that go with the filing. Only fiscal amounts appear. The person is
// the print person of the running part (OnderdeelStaat().AfdrukPersoon).
// Several blocks are shared with the input listing of the annual accounts,
// which titles them with the box code instead of a heading.

#include <QByteArray>
#include <QString>

// The whole statement, in filing order.
void DrukJaarstukVolledig();

// Blocks shared with the input listing: with `metKop` under a level-1
// heading, otherwise under the code heading of the current box row.
void DrukStakingswinst(bool metKop);
void DrukOnttrokkenPanden();
void DrukOnttrokkenPandenInvoer();
void DrukIngebrachtePanden(bool metKop);

// The described cards of the box at this 1-based row of the annual-accounts
// box table, under its title, amounts at 55; with `metTotaal` the cards
// through `filter` and a total line of the box's items. Nothing for a row
// outside the table, a box that is not a card box, or a box without
// described cards.
void DrukCodeSpecificatie(int rij, int layout, bool metTotaal = false, int filter = 0);

// An empty line and the text bold, padded to 67.
void SchrijfVetKop(const QByteArray& tekst);
// An empty line and the title bold, padded to 31, with the column title
// right-aligned in the amount field at 43 when given.
void SchrijfGroepKop(const QByteArray& titel, const QByteArray& kolomTitel);

