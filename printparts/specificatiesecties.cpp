#include "printparts/specificatiesecties.h"

#include "calc/steps/box3.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/box2specificaties.h"
#include "printparts/giften.h"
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
    d.giften = &SchrijfGiften;
    d.aanmerkelijkBelang = &SchrijfAanmerkelijkBelang;
    d.aandelenAB = &SchrijfAandelenAB;
    d.terBeschikkingEigenBV = &SchrijfTerBeschikkingEigenBV;
    d.balansTerBeschikking = &SchrijfBalansTerBeschikking;
    d.toerekeningBox2Elders = &SchrijfToerekeningBox2Elders;
    d.verdelingBronbelastingBox3 = [] { return Box3Toestand().Box3Herverdeeld; };
    d.negatievePersoonsgebondenAftrek = &SchrijfNegatievePersoonsgebondenAftrek;
}
