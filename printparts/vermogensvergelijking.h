#pragma once

// The capital comparison of the return (print part 14, "Verm.vergelijking"):
// the capital on 1 January, the computed income and expenses, the computed
// capital at the end of the year against the actual one, and the difference
// as computed private spending, for the declarant and a fiscal partner in
// one print, followed by the detail sections per person. The calculation
// computes every total; this print lays them out.

// The content routine of part 14. While it runs the print kind is that of
// the report and the capital comparison (2), and zero amounts in amount
// fields print as empty fields; the print kind returns to 0 on every exit.
void SchrijfVermogensvergelijking();

void SchrijfVermogensoverzicht();
void SchrijfVermogensposten();
void SchrijfVermogensmutaties();
void SchrijfInkomenEnUitgaven();
void SchrijfBenoemdePriveUitgaven();

// Detail sections of one person (0 declarant, 1 partner).
void SchrijfBox3Vermogen(int persoon);
void SchrijfBox12Vermogen(int persoon);
void SchrijfMutatiesPersoon(int persoon);
void SchrijfInkomenBox12(int persoon);
void SchrijfUitgavenBox1(int persoon);
void SchrijfVoorheffingen(int persoon);
