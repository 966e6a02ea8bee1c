/*
 * Empties all nine side tables of the return in one loop; a table added to the struct must join
 * that loop.
 */
#include "calc/aangiftetabellen.h"

#include "foundation/checkedint.h"

void TAangifteTabellen::Wis()
{
    for (ib::TRecordBytes* t : {&JaarInhaalRuimte, &NietGerZA, &Oud1036, &VerliesRecAB, &VerliesOverig, &VerliesBox1,
                                &Studiefinanciering, &Studiekosten, &BuitenlandsInkomen})
        t->Wis();
}

void ResetAangifteTabellen() { AangifteTabellen().Wis(); }
