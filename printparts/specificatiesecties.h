#pragma once

// Puts the sections of this folder into the slots of SpecificatieSecties(),
// so that the "Specificaties" part and the report print them.
void RegistreerSpecificatieSecties();
