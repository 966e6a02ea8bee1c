#pragma once

// The box routines of the input print for boxes that are not card boxes.
// Each takes the person (0 declarant, 1 partner), prints nothing when its
// test fails, and otherwise prints the box heading with the current
// right-hand text, its lines and a flush.

#include <QByteArray>

// The right-hand text of the box headings the routines print ("AANG"/"PART").
QByteArray& HuidigPersoonKenmerk();

void DrukZeescheepvaart(int persoon);
void DrukTeVerrekenenVerliezen(int persoon);
void DrukOndernemersaftrek(int persoon);
void DrukToenameOudedagsreserve(int persoon);
void DrukAfnameOudedagsreserve(int persoon);
void DrukBijzonderhedenWinst(int persoon);
void DrukBijzondereSituatiesInvoer(int persoon);
void DrukDoorschuivingBox2(int persoon);
void DrukStudiekosten(int persoon);
void DrukCompensatieregelingBelgie(int persoon);
void DrukVerdragDuitsland(int persoon);
void DrukRevisierenteInvoer(int persoon);
void DrukAlimentatieOntvangers(int persoon);
void DrukEigenWoningReserve(int persoon);
void DrukEigenWoningInvoer(int persoon);
void DrukStudieperioden(int persoon);
void DrukPercelen(int persoon);
void DrukBuitenlandseSpecialiteiten(int persoon);
