#pragma once

// Registers the sections of the expected assessments after the combined
// income (tax and premiums, the German transitional rule, Zvw, totals,
// excess Zvw, the cards and the allowances) with the assessment print.
void RegistreerAanslagBerekeningSecties();
