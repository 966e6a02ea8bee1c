#pragma once

// Side tables of the return that the calculation reads and that are stored
// with it as record blocks: the annuity-premium room of earlier years, the
// self-employed deduction not yet realised, the loss tables, and the
// study-grant and study-cost figures. They are kept in their stored byte
// form (little-endian 32-bit values); the steps that own each table read and
// write it through the accessors below. Cleared for a new return by
// WisAangifteRekengegevens.

#include "foundation/recordbytes.h"

#include <cstdint>

namespace at {
constexpr int JaarInhaalRuimteGrootte = 1344;  // per person 8 year rows (2013..2020) x 21 values
constexpr int TabelGrootte = 480;              // per person 60 values
constexpr int StudiefinancieringGrootte = 1380;
constexpr int StudiekostenGrootte = 520;

// Loss tables: per person ten rows of six values (year, amount, amount
// carried back, spare, amount set off, amount remaining); rows 0..8 are used,
// oldest year first.
constexpr int VerliesRijen = 10;
constexpr int VerliesKolommen = 6;
constexpr int VerliesKolomJaar = 0;
constexpr int VerliesKolomBedrag = 1;
constexpr int VerliesKolomTeruggewenteld = 2;
constexpr int VerliesKolomVerrekend = 4;
constexpr int VerliesKolomRestant = 5;
constexpr int EersteTerugwentelJaar = 2018;  // row 0 of the box-1 carry-back table

// The foreign-income row of each person (840 bytes per person), filled by the
// foreign-income screen; its first two amounts (int32 at offsets 0 and 4)
// give the person's share of income for the non-discrimination rule.
constexpr int BuitenlandsInkomenRijGrootte = 840;
}  // namespace at

struct TAangifteTabellen {
    ib::TRecordBytes JaarInhaalRuimte{at::JaarInhaalRuimteGrootte};  // block 1031
    ib::TRecordBytes NietGerZA{at::TabelGrootte};                    // block 1035
    ib::TRecordBytes Oud1036{at::TabelGrootte};                      // block 1036, older returns only
    ib::TRecordBytes VerliesRecAB{at::TabelGrootte};                 // block 1049, box-2 losses
    ib::TRecordBytes VerliesOverig{at::TabelGrootte};                // block 1051, earlier box-1 losses
    ib::TRecordBytes VerliesBox1{at::TabelGrootte};                  // block 1052, box-1 carry-back
    ib::TRecordBytes Studiefinanciering{at::StudiefinancieringGrootte};  // block 1041
    ib::TRecordBytes Studiekosten{at::StudiekostenGrootte};              // block 1042
    ib::TRecordBytes BuitenlandsInkomen{2 * at::BuitenlandsInkomenRijGrootte};

    // Value (row, column) of person p of a loss table; ERangeError outside
    // the table. Inline: the loss set-off reads and writes them a few hundred
    // times per recalculation.
    static int32_t VerliesWaarde(const ib::TRecordBytes& tabel, int persoon, int rij, int kolom)
    {
        return tabel.Int32(VerliesVeldOffset(persoon, rij, kolom));
    }
    static void ZetVerliesWaarde(ib::TRecordBytes& tabel, int persoon, int rij, int kolom, int32_t waarde)
    {
        tabel.ZetInt32(VerliesVeldOffset(persoon, rij, kolom), waarde);
    }
    // The byte offset of a loss-table value, for a screen that binds it.
    static int VerliesVeldOffset(int persoon, int rij, int kolom)
    {
        ib::ChkIndex(persoon, 0, 1);
        ib::ChkIndex(rij, 0, at::VerliesRijen - 1);
        ib::ChkIndex(kolom, 0, at::VerliesKolommen - 1);
        return ((persoon * at::VerliesRijen + rij) * at::VerliesKolommen + kolom) * 4;
    }

    void Wis();
};

// The tables of the open return, and their reset (tests).
inline TAangifteTabellen& AangifteTabellen()
{
    static TAangifteTabellen tabellen;
    return tabellen;
}
void ResetAangifteTabellen();
