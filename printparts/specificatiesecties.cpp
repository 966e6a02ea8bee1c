/*
 * Fills the slots of the shared section table with the print routines of the neighbouring headers,
 * so that the walk over the box table and the two part sequences reach those routines without
 * including them. Registration has to come before the first print: RoepSectie skips an empty slot
 * without a message, and VraagSectie answers false for it. Running it again just assigns the same
 * targets once more.
 */
#include "printparts/specificatiesecties.h"

#include "calc/steps/box3.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/box2specificaties.h"
#include "printparts/box3details.h"
#include "printparts/box3specificaties.h"
#include "printparts/dividendoverigegegevens.h"
#include "printparts/eigenwoningspecificaties.h"
#include "printparts/giften.h"
#include "printparts/investeringsregelingen.h"
#include "printparts/lijfrenteruimte.h"
#include "printparts/persoonsgebondenaftrek.h"
#include "printparts/premiesinkomensvoorzieningen.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/biljetantwoorden.h"

void RegistreerSpecificatieSecties()
{
    // Held by reference; in a copy the slots would be filled and then lost when the routine
    // returns.
    TSpecificatieSecties& d = SpecificatieSecties();
    d.bijzondereSituaties = &SchrijfBijzondereSituaties;
    d.priveGebruikAuto = &SchrijfPriveGebruikAuto;
    d.wonenInBedrijfspand = &SchrijfWonenInBedrijfspand;
    // Calculation section, person, print kind and person byte are all int. A routine whose
    // parameters stand in another order therefore still compiles here but receives the wrong
    // values, so compare the order with the slot declaration.
    d.investeringsaftrek = &SchrijfInvesteringsaftrek;
    d.investeringsregelingen = &SchrijfInvesteringsregelingen;
    d.wijzigingReserves = &SchrijfWijzigingReserves;
    d.oudedagsreserve = &SchrijfOudedagsreserve;
    d.stakingswinst = &SchrijfStakingswinst;
    d.lijfrenteRuimte = &SchrijfLijfrenteRuimte;
    d.premiesInkomensvoorzieningen = &SchrijfPremiesInkomensvoorzieningen;
    d.heeftPremiesInkomensvoorzieningen = &HeeftPremiesInkomensvoorzieningen;
    d.heeftOverigeInkomsten = &HeeftOverigeInkomsten;
    d.negatieveUitgaven = &SchrijfNegatieveUitgaven;
    d.giften = &SchrijfGiften;
    d.persoonsgebondenAftrek = &SchrijfPersoonsgebondenAftrek;
    d.zorgkosten = &SchrijfZorgkostenRubriek;
    d.onderhoudsverplichtingen = &SchrijfOnderhoudsverplichtingen;
    d.verdelingStudiekosten = &SchrijfVerdelingStudiekosten;
    d.eigenWoning = &SchrijfEigenWoning;
    d.bijleenregeling = &SchrijfBijleenregeling;
    d.eigenWoningKaarten = &SchrijfEigenWoningKaarten;
    d.aanmerkelijkBelang = &SchrijfAanmerkelijkBelang;
    d.aandelenAB = &SchrijfAandelenAB;
    d.terBeschikkingEigenBV = &SchrijfTerBeschikkingEigenBV;
    d.balansTerBeschikking = &SchrijfBalansTerBeschikking;
    d.toerekeningBox2Elders = &SchrijfToerekeningBox2Elders;
    d.box3 = &SchrijfBox3;
    d.groeneBeleggingen = &SchrijfGroeneBeleggingen;
    d.box3Details = &SchrijfBox3Details;
    d.toerekeningBronbelasting = &SchrijfToerekeningBronbelasting;
    // The person answered the question on separated private assets with yes.
    d.afgezonderdVermogen = [](int p) { return BiljetAntwoord(p, 5) == u"j"; };
    // Read at each call and not at registration, so the answer follows the box-3 state of the
    // latest calculation.
    d.verdelingBronbelastingBox3 = [] { return Box3Toestand().Box3Herverdeeld; };
    d.negatievePersoonsgebondenAftrek = &SchrijfNegatievePersoonsgebondenAftrek;
    d.dividendbelasting = &SchrijfTeVerrekenenDividendbelasting;
    d.ingehoudenDividendbelasting = &SchrijfIngehoudenDividendbelasting;
    d.overigeGegevens = &SchrijfOverigeGegevens;
    d.proRataBelgie = &SchrijfProRataBelgie;
}
