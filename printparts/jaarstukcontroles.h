#pragma once

// The input listing of the annual accounts of the current enterprise with
// their consistency checks (print part "Invoer jaarstukken"), and the VAT
// calculation (print part "BTW-berekening", also appended to the commercial
// annual report). Both read the current enterprise's data areas and its link
// record.

#include <QString>

// Part 20: points of attention, every box of the annual accounts with its
// cards, the agricultural and reinvestment-reserve checks, and the balance
// checks of the commercial and the fiscal columns.
void DrukJaarstukControles();
void DrukJaarstukInvoer();
// The points of attention from the link record's derived figures; nothing,
// not even the heading, when there are none.
void DrukJaarstukAandachtspunten();
void DrukBalanscontrole();

// Part 21: nothing when no VAT is to be paid, paid as input tax or declared.
void DrukBTWBerekening();

// An empty line and the bold title line of the current box row: its code in
// 8 positions, then the title.
void SchrijfCodeKop(const QString& titel);
