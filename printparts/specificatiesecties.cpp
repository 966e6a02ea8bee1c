#include "printparts/specificatiesecties.h"

#include "printparts/bijzonderesituaties.h"
#include "printparts/premiesinkomensvoorzieningen.h"
#include "printparts/rubriekenreeks.h"

void RegistreerSpecificatieSecties()
{
    TSpecificatieSecties& d = SpecificatieSecties();
    d.bijzondereSituaties = &SchrijfBijzondereSituaties;
    d.priveGebruikAuto = &SchrijfPriveGebruikAuto;
    d.wonenInBedrijfspand = &SchrijfWonenInBedrijfspand;
    d.premiesInkomensvoorzieningen = &SchrijfPremiesInkomensvoorzieningen;
    d.heeftPremiesInkomensvoorzieningen = &HeeftPremiesInkomensvoorzieningen;
    d.heeftOverigeInkomsten = &HeeftOverigeInkomsten;
    d.negatieveUitgaven = &SchrijfNegatieveUitgaven;
    d.negatievePersoonsgebondenAftrek = &SchrijfNegatievePersoonsgebondenAftrek;
}
