/*
 * Runs the registration routines of the section groups one after another; a new group needs its
 * call here, or the parts that look up its sections find nothing registered.
 */
#include "printparts/afdruksecties.h"

#include "printparts/aandachtspunten.h"
#include "printparts/aangifteinkomensecties.h"
#include "printparts/aangiftepartner.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangifteslotsecties.h"
#include "printparts/aanslagsecties.h"
#include "printparts/specificatiesecties.h"

void RegistreerAfdrukSecties()
{
    RegistreerAanslagBerekeningSecties();
    RegistreerCompensatieSectie();
    RegistreerAangiftePersoonSecties();
    RegistreerAangiftePartnerSecties();
    RegistreerAangifteInkomenSecties();
    RegistreerAangifteSlotSecties();
    RegistreerSpecificatieSecties();
}
