#include "calc/rekenstart.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/toeslagregels.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenstappen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/lijfrentepremies.h"
#include "calc/steps/aftrekperperiode.h"
#include "calc/steps/aanslagsaldo.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box2verrekening.h"
#include "calc/steps/box3.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/bijdragezvw.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/heffingskortingenstap.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/kortingsuitbetaling.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/slotposten.h"
#include "calc/steps/wereldinkomen.h"
#include "calc/steps/winstpersoon.h"

#include "calc/box3vergelijking.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/nextyear/toeslagregels2022.h"
#include "calc/toeslagen.h"
#include "calc/toeslagregels.h"
#include "calc/verliesverrekening.h"
#include "calc/winstoverdracht.h"

#include "calc/nextyear/orvvjkoppeling.h"
#include "foundation/belastingkantoren.h"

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

    // Own-home loans and box 2, box 3, personal deductions, the set-off over
    // the boxes and the foreign periods.
    RegistreerEigenWoningLeningenStappen(stappen);
    RegistreerBox3Stappen(stappen);
    RegistreerPersoonsgebondenAftrekStappen(stappen);
    RegistreerBox2VerrekeningStappen(stappen);
    RegistreerBuitenlandsePeriodeStappen(stappen);
    // Zvw contribution, person texts and premium periods, form sections.
    RegistreerRekenvragen(stappen);
    RegistreerPersoonstekstStappen(stappen);
    RegistreerBijdrageZvwStappen(stappen);
    RegistreerAangifteRubriekStappen(stappen);
    // Profit transfer, capital comparison, loss set-off and allowances; the
    // box-3 comparison by year.
    RegistreerWinstoverdrachtStappen(stappen);
    RegistreerVerliesverrekeningStappen(stappen);
    RegistreerToeslagStappen(stappen);
    InitBox3Jaarparameters();
    AangifteInitDiensten().initIndicatie = &InitIndicatie;
    RegistreerToeslagFormules2021(ToeslagRegels());
    RegistreerToeslagFormules2022(ToeslagRegels());

    // Closing items, combination discount and compensation rules.
    RegistreerSlotpostenStappen(stappen);
    // Business profit and entrepreneur's deductions, wage and annuity items.
    RegistreerWinstPersoonStappen(stappen);
    // World income and the qualifying test.
    RegistreerWereldinkomenStappen(stappen);
    // Deduction inputs, threshold texts and other incomes.
    RegistreerAftrekpostenStappen(stappen);
    // Annuity premiums with the annual and reservation rooms.
    RegistreerLijfrenteStappen(stappen);
    // Study costs, deductions per period and the travel deduction per person.
    RegistreerAftrekPerPeriodeStappen(stappen);

    // The parameters of the following year, set again with every new return.
    InitIndicatieParameters();
    AangifteInitDiensten().initIndicatieParameters = InitIndicatieParameters;

    // Services of the calculation to the return model below it.
    RegistreerAangifteDienstenBijDoostabel();
    RegistreerOrvRekenKoppeling();

    // The tax-office index of the partner step, and the next-year figures
    // and averaging block for the next-year document.
    BerekeningsvariantGegevens().ZoekBelastingkantoor = &ZoekBelastingkantoor;
    RegistreerOrvVjKoppeling();
}
