/*
 * Holds the one shared set of switches, created on first use.
 */
#include "calc/verrekeningsschakelaars.h"

TVerrekeningsSchakelaars& VerrekeningsSchakelaars()
{
    static TVerrekeningsSchakelaars schakelaars;
    return schakelaars;
}
