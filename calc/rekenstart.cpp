#include "calc/rekenstart.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenstappen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/aanslagsaldo.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/bijdragezvw.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/heffingskortingenstap.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/kortingsuitbetaling.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/slotposten.h"
#include "calc/steps/wereldinkomen.h"
#include "calc/steps/winstpersoon.h"

void InitRekenkern()
{
    InitFiscDat();

    // The calculation steps, in their fixed places of the pass order.
    TRekenStappen& stappen = RekenStappen();
    RegistreerBerekeningsvariantStappen(stappen);
    RegistreerKaarttotalenStappen(stappen);
    RegistreerInkomenBox1Stappen(stappen);
    RegistreerEigenWoningStappen(stappen);
    RegistreerBelastingPerBoxStappen(stappen);
    RegistreerHeffingskortingenStappen(stappen);
    RegistreerKortingsuitbetalingStappen(stappen);
    RegistreerAanslagsaldoStappen(stappen);

    // Zvw contribution, person texts and premium periods, form sections.
    RegistreerRekenvragen(stappen);
    RegistreerPersoonstekstStappen(stappen);
    RegistreerBijdrageZvwStappen(stappen);
    RegistreerAangifteRubriekStappen(stappen);

    // Closing items, combination discount and compensation rules.
    RegistreerSlotpostenStappen(stappen);
    // Business profit and entrepreneur's deductions, wage and annuity items.
    RegistreerWinstPersoonStappen(stappen);
    // World income and the qualifying test.
    RegistreerWereldinkomenStappen(stappen);
    // Deduction inputs, threshold texts and other incomes.
    RegistreerAftrekpostenStappen(stappen);

    // The parameters of the following year, set again with every new return.
    InitIndicatieParameters();
    AangifteInitDiensten().initIndicatieParameters = InitIndicatieParameters;

    // Services of the calculation to the return model below it.
    RegistreerAangifteDienstenBijDoostabel();
    RegistreerOrvRekenKoppeling();
}
