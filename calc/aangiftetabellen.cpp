#include "calc/aangiftetabellen.h"

#include "foundation/checkedint.h"

namespace {

int VerliesOffset(int persoon, int rij, int kolom)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(rij, 0, at::VerliesRijen - 1);
    ib::ChkIndex(kolom, 0, at::VerliesKolommen - 1);
    return ((persoon * at::VerliesRijen + rij) * at::VerliesKolommen + kolom) * 4;
}

}  // namespace

int32_t TAangifteTabellen::VerliesWaarde(const ib::TRecordBytes& tabel, int persoon, int rij, int kolom)
{
    return tabel.Int32(VerliesOffset(persoon, rij, kolom));
}

int TAangifteTabellen::VerliesVeldOffset(int persoon, int rij, int kolom) { return VerliesOffset(persoon, rij, kolom); }

void TAangifteTabellen::ZetVerliesWaarde(ib::TRecordBytes& tabel, int persoon, int rij, int kolom, int32_t waarde)
{
    tabel.ZetInt32(VerliesOffset(persoon, rij, kolom), waarde);
}

void TAangifteTabellen::Wis()
{
    for (ib::TRecordBytes* t : {&JaarInhaalRuimte, &NietGerZA, &Oud1036, &VerliesRecAB, &VerliesOverig, &VerliesBox1,
                                &Studiefinanciering, &Studiekosten, &BuitenlandsInkomen})
        t->Wis();
}

void ResetAangifteTabellen() { AangifteTabellen().Wis(); }
