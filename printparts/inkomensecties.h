#pragma once

// The section frame shared by the "Specificaties" part, the report and the
// input print, and the income sections: the overview of income from work
// and home, received alimony, periodic benefits, tonnage profit and other
// income. A calculation item is the person's item in the person's own block
// of the calculation section; where a section is passed, that section.

#include <QByteArray>

#include <cstdint>

// The calculation item of the person in the person's calculation section.
int32_t PersoonItem(int persoon, int item);

// A section heading: a level-1 heading, or in the input print (kind 4) an
// empty line and one bold line with the current box code, the title and
// "AANG" or "PART" for the person printed.
void SchrijfSectieKop(const QByteArray& titel);
void SchrijfPlusStreepAls(int kolom, bool vlag);
// Rules at the column, the column + 12 and the column + 24.
void SchrijfPlusStrepen3Als(int kolom, bool vlag);
void SchrijfMinStrepen3Als(int kolom, bool vlag);

// Income from employment (items 41, 42, 44 and 55 together) and from other
// work (items 61 and 62 together) is not zero.
bool HeeftInkomenDienstbetrekking(int persoon);
bool HeeftInkomenWerkzaamheden(int persoon);

// Nothing for a zero net amount; with costs the income, the costs and a
// rule in the column before, then the net amount alone; without costs the
// label with the net amount.
void SchrijfSaldoRegel(const QByteArray& label, const QByteArray& kostenLabel, int64_t netto, bool plusStreep,
                       int kolom, int64_t kosten, int64_t inkomsten);

void SchrijfInkomenWerkEnWoning(int sectie, int persoon);
void SchrijfOntvangenAlimentatie(int persoon);
void SchrijfPeriodiekeUitkeringen(int persoon);
void SchrijfTonnageregeling(int persoon);
// Box 0500.00 has no content in these prints.
void SchrijfOverigeInkomsten(int sectie, int persoon);
