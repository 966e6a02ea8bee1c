/*
 * Registers the income sections of the return form by calling the registration function of each
 * group in turn; it prints nothing and keeps no state itself.
 */
#include "printparts/aangifteinkomensecties.h"

#include "printparts/aangiftealimentatie.h"
#include "printparts/aangiftebox2box3.h"
#include "printparts/aangifteeigenwoning.h"
#include "printparts/aangifteloon.h"
#include "printparts/aangiftewerk.h"
#include "printparts/aangiftewinst.h"

void RegistreerAangifteInkomenSecties()
{
    RegistreerAangifteWinstSectie();
    RegistreerAangifteLoonSecties();
    RegistreerAangifteWerkSecties();
    RegistreerAangifteEigenWoningSecties();
    RegistreerAangifteAlimentatieSecties();
    RegistreerAangifteBox2Box3Secties();
}
