#pragma once

// The sections of the expected assessments after the tax step: the
// transitional rule for the company pension of a person living in Germany,
// the income-related health-insurance contribution (Zvw), the total of the
// assessments, the excess Zvw contribution withheld, the cards of the
// assessment boxes, and the three allowances. The Zvw sections read section 0
// of the person's block whatever the calculation section. Printing reads the
// calculation and writes nothing back into it.

#include <QString>

#include <cstdint>

void SchrijfOvergangsregelingDuitsland(int sectie, int persoon);
void SchrijfZvwBijdrage(int sectie, int persoon);
void SchrijfTotaalAanslagen(int sectie, int persoon);
// What the person still pays (negative: gets back) after the provisional
// assessments: the tax and premiums due after the provisional assessment
// (item 660) less the cash-out of unusable credits (773); the balance adds
// the Zvw contribution due (746). Item 659 leaves the provisional assessment
// out, so the totals and the letters use these.
int32_t TeBetalenBelasting(int sectie, int persoon);
int32_t SaldoAanslagen(int sectie, int persoon);
void SchrijfTeVeelZvw(int sectie, int persoon);
void SchrijfAanslagKaarten(int persoon);

// Whether the health-care allowance prints, with the calculation section and
// block of its figures.
struct TZorgtoeslagKeuze {
    bool Afdrukken = false;
    int Sectie = 0;
    int Blok = 0;
};
TZorgtoeslagKeuze ZorgtoeslagAfdrukken(int persoon);
bool KindgebondenBudgetAfdrukken(int persoon, const QString& antwoord);
bool HuurtoeslagAfdrukken(int persoon, const QString& antwoord);

// The answer is the declarant's one-character answer; a longer text counts
// by its first character.
void SchrijfZorgtoeslag(int persoon, const QString& antwoord);
void SchrijfKindgebondenBudget(int persoon, const QString& antwoord);
void SchrijfHuurtoeslag(int persoon, const QString& antwoord);

int32_t SomVanVijf(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
