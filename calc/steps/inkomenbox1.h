#pragma once

// Box-1 income totals and threshold income: the balance of personal items,
// box-1 income before personal deductions, the income of all boxes and the
// threshold income for medical costs and gifts, per section and block, so
// that the fiscal-partner section and the periods of M-form filers get their
// own totals. A joint block is computed by the same formulas from its own
// items, not as the sum of the persons' results.

class TRekenStappen;

// Item 57 := 58; 58 capped; 55 := max(0, 58 - 59).
void VerwerkReisaftrek(int sectie, int blok);
// Item 106 := item 103.
void KopieerItem103(int sectie, int blok);

void BerekenInkomenBox1Blok(int sectie, int blok);
// The pass step (block 10, the joint foreign period, is not included).
void BerekenInkomenBox1();

// Items 418, 448, 449; 419, 416; 422, 420. The "Alle" forms run sections 0-2
// and blocks 0-10; the threshold-income form first runs the world-income step.
void BerekenInkomenVoorAftrek(int sectie, int blok);
void BerekenInkomenAlleBoxen(int sectie, int blok);
void BerekenDrempelinkomen(int sectie, int blok);
void BerekenInkomenVoorAftrekAlle();
void BerekenInkomenAlleBoxenAlle();
void BerekenDrempelinkomenAlle();

// Copies the further inputs of the persons into section 1.
void KopieerOverigeInvoer();

void RegistreerInkomenBox1Stappen(TRekenStappen& stappen);
