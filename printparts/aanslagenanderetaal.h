#pragma once

// The calculation of the expected assessments of one person in English
// (print part 10, "Aanslagen Engels") and in German (print part 11,
// "Aanslagen Duits"). Both follow the Dutch part line by line where they have
// the same sections, with their own texts, and leave out the German
// transitional rule, the compensation rules, the cards of the assessment
// boxes, the child budget and the rent allowance. The English part prints in
// the English mode (notation "NIL" and the decimal point) and adds the
// explanatory sections of the tax step; the German part keeps the Dutch
// notation and stops after the balance of the tax step.

#include <cstdint>

// The content routines of parts 10 and 11, for the print control's current
// person. The English routine restores the Dutch mode on every exit.
void SchrijfAanslagenEngels();
void SchrijfAanslagenDuits();

// "To be refunded" / "Zurück zu erhalten" with minus the amount and a total
// rule at column 55, when the amount is negative; nothing otherwise.
void SchrijfTerugTeOntvangenEngels(int32_t bedrag);
void SchrijfTerugTeOntvangenDuits(int32_t bedrag);
