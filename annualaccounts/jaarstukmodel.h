#pragma once

// The recalculation of the annual accounts (TelJaarstukOp): the card totals
// 17000..18000 become the derived balance-sheet and profit-and-loss items
// 21001..21200 (six columns each: commercial, fiscal adjustment and fiscal,
// at the end and the start of the year), together with the statement title
// and its flags, the VAT check, the cessation figures and the agricultural
// indicators. Everything it reads and writes lies in the data areas of
// jaarstukdata.h; every sum is checked 32-bit arithmetic, so an overflow
// stops the recalculation with EIntOverflow for the caller to report.

#include <QString>

#include <cstdint>

// The full recalculation: the cards are totalled first.
void TelJaarstukOp();

// Single steps, run by TelJaarstukOp in this order.
void ZetJaarstukTitel();
void ZetAgrarischeSectoren();
void BepaalStaking();
// True when any agricultural box holds amounts; `zonderVraag` when one of
// them does while the agricultural question ("100.00") does not.
bool HeeftAgrarischeBedragen(bool& zonderVraag);
void BerekenJaarstukPosten();
void BerekenBtwControle();
void BerekenMarges();

// KolomIndexPlus1, 3 and 4: the item of column 2, 4 and 5 of a box whose
// column 1 is `item` (KolomIndexPlus2 and 5 come with the filing's data).
// An overflow raises.
int32_t KolomIndexPlus1(int32_t item);
int32_t KolomIndexPlus3(int32_t item);
int32_t KolomIndexPlus4(int32_t item);

// "akkerbouw" .. "overig" for the codes "1".."7", empty otherwise.
QString AgrarischeSectorTekst(const QString& code);

// Item tests of the reports. The first four accept 21001..21200, the last
// 17000..18000 (ERangeError otherwise).
bool JaarstukPostLeeg(int item);
bool JaarstukPostFiscaalLeeg(int item);
bool JaarstukPostFiscaalEindLeeg(int item);
bool JaarstukPostCommercieelLeeg(int item);
bool JaarstukTotaalLeeg(int item);
