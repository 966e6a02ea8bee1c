#pragma once

// The box-2 section of the return form (substantial interest: holdings,
// regular benefits, the alienation gain, the share of fiscal partners and
// the deferral questions) and the box-3 assets and debts on 1 January,
// which the M form prints for the Dutch and for the foreign period. The
// small text and line routines at the end are shared with the box-3 yield.

#include <QByteArray>

#include <cstdint>

// Calculation section, form kind and person.
void SchrijfAanmerkelijkBelang(int sectie, int biljet, int persoon);
// The holding lines of one person; no flush.
void SchrijfABVennootschappen(int persoon);
// Period kind 0 whole year, 4 Dutch period, 8 foreign period.
void SchrijfBezittingen(int sectie, int biljet, int persoon, int periode);
void SchrijfSchulden(int sectie, int biljet, int persoon, int periode);

// The block of the person's period-table row for the period kind: 2 when
// the box-3 figures are those of the fiscal partners together.
int Box3PeriodeBlok(int persoon, int periode);

// "Over de Nederlandse periode" (4) / "Over de buitenlandse periode" (8),
// otherwise empty; in the current language.
QByteArray PeriodeKopTekst(int periode);
// "Van u en uw fiscale partner" for block 2, otherwise empty.
QByteArray FiscalePartnerTekst(int blok);
// The label with three shaded amounts from the column (then 12 and 24
// further) when the second or third amount is not zero; otherwise nothing.
void SchrijfLabel3GearceerdeBedragenAls(const QByteArray& label, int32_t eerste, int kolom, int32_t tweede, int32_t derde);

void RegistreerAangifteBox2Box3Secties();
