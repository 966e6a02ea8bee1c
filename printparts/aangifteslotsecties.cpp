/*
 * Calls the registration function of seven form parts in turn and keeps no state of its own, so a
 * part takes its place in the form through this route by being called here.
 */
#include "printparts/aangifteslotsecties.h"

#include "printparts/aangifteaftrek.h"
#include "printparts/aangiftebox3.h"
#include "printparts/aangiftebuitenland.h"
#include "printparts/aangifteconserveren.h"
#include "printparts/aangifteheffingskortingen.h"
#include "printparts/aangifteverzekering.h"
#include "printparts/aangiftewereldinkomen.h"

void RegistreerAangifteSlotSecties()
{
    RegistreerAangifteBox3Secties();
    RegistreerAangifteAftrekSecties();
    RegistreerAangifteHeffingskortingSecties();
    RegistreerAangifteConserverenSecties();
    RegistreerAangifteBuitenlandSecties();
    RegistreerAangifteWereldinkomenSectie();
    RegistreerAangifteVerzekeringSecties();
}
