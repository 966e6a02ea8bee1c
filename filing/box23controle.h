#pragma once

// Rules of the pre-send check on loss set-off, countries on box lines with
// foreign income or tax, withholding tax, the division of the box-3 base
// between partners, the box-3 redress recalculation, green investments,
// substantial interest, separated private capital, dividend tax, the
// compensation rules for Belgium and Germany, the allowances and the
// expected assessment. RegistreerBox23Controles puts them at their place in
// the check.

#include <QString>

class TAangifteControle;

// The country and box code of the last card with a wrong country, per
// person (0 declarant, 1 partner); empty when none.
struct TFouteKaart {
    QString Code;
    QString Land;
    bool Gevonden() const { return !Code.isEmpty(); }
};

// Upper-cases the country of every used card of the boxes with a country
// column, tests it against the country list and keeps the last failing card
// per person; a failure sets the check's XXXOpmerking.
void ControleerLandcodesKaarten(TAangifteControle& controle, TFouteKaart fout[2]);

// Loss set-off, countries, withholding tax, box-3 division and redress,
// descriptions, green investments, partial foreign liability, negative box-3
// totals and substantial interest, both persons in the order of the rules.
void ControleerVerliesEnBox2en3(TAangifteControle& controle);
// Per person: the obliged assessment switched off.
void ControleerVerplichteAanslag(TAangifteControle& controle, int persoon);
// The APV amounts and separated private capital.
void ControleerAfgezonderdVermogen(TAangifteControle& controle);
// Dividend tax on green investments and shares, the compensation rules.
void ControleerDividendEnCompensatie(TAangifteControle& controle);
// The allowances: health care, rent and childcare.
void ControleerToeslagen(TAangifteControle& controle);
// Per person, first of the final loop: the expected assessment.
void ControleerAanslagVerwachting(TAangifteControle& controle, int persoon);

// Registers the rules of the groups 11, 19, 21, 23 and 25. The expected
// assessment opens the final per-person loop and is registered by the
// caller before the loop's other rules.
void RegistreerBox23Controles();
