#pragma once

// The closing steps of the main pass: interest over the periods of items
// 787-798, the threshold choice, the single values of the return, the joint
// items for the allocation, the allowance-related items and the closing
// items; the choice of the partner who may claim the income-dependent
// combination discount; and the compensation rules for residents of Belgium
// or Germany and the special compensation rule, with their per-person steps.

#include <QString>

#include <cstdint>
#include <functional>

class TRekenStappen;

// The calculation's threshold choice ("0".."3"; used by the assessment
// threshold), as the last pass normalised it.
QString BerekeningDrempelkeuze();

void ZetVerzilveringVlag();
void VulAlgemenePosten();
void NormaliseerOptimalisatieKeuze();
void BerekenPosten787tot798();
// The interest over `bedrag` between two "ddmmyyyy" dates from the
// historical interest periods, in whole euros.
int32_t BerekenRenteBedrag(QStringView begin, QStringView eind, int32_t bedrag);
void ZetToeslagItems();
void KopieerSectie0Naar2(int item);
void BerekenSlotPosten();
void BepaalCombinatiekortingPartner(int sectie);

// The rule tests (false for a C-form filer).
bool CompensatieregelingBelgie(int persoon);
bool CompensatieregelingDuitsland(int persoon);
bool BijzondereCompensatieregeling(int persoon);

// The per-person steps of the compensation driver (every section).
void BoekCompensatieBelgie(int persoon);
void BoekCompensatieDuitsland(int persoon);
void BerekenGrondslagCompensatie(int persoon);
void BerekenCompensatieBelgie(int persoon);
void BerekenCompensatieDuitsland(int persoon);
void BerekenBijzondereCompensatie(int persoon);
void ZetPremieplichtHeelJaar(int persoon);
void ZetGeenPremieplicht(int persoon);

void RegistreerSlotpostenStappen(TRekenStappen& stappen);
