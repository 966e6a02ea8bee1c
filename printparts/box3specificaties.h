#pragma once

// The box-3 sections of the report: the overview of assets and debts at
// 1 January (and 31 December), the yield base with the tax-free capital and
// the partner's share, the advantage by the statutory brackets and by the
// savings variant, the correction for a sale, the per-period figures of an
// M-form filer, the allocation of withholding tax between partners, and the
// green investments that count for the tax credit.

void SchrijfBox3(int sectie, int persoon);
// The other mark prints the other person's overview with one column.
void SchrijfBox3Overzicht(int sectie, int persoon, bool ander);
void SchrijfBox3OverzichtPeriode(int sectie, int persoon, int periode, bool partner);
void SchrijfVoordeelSparenBeleggen(int sectie, int persoon, int periode);
void SchrijfSpaarvariant(int sectie, int persoon, int periode);
void SchrijfBox3Wet(int sectie, int blok);
void SchrijfToerekeningBronbelasting(int persoonByte);
// The box-3 rows counted for the green-investments credit.
void SchrijfGroeneBeleggingen(int persoon);
