/*
 * Stores the rows of both persons in flat vectors and turns a checked person and row number into
 * one position. The vectors get their size in the constructor and are emptied row by row, so
 * references to rows stay valid after Wis.
 */
#include "returndoc/investeringsregister.h"

#include "foundation/checkedint.h"

TInvesteringsregister::TInvesteringsregister()
    : m_regels(2 * (inv::LaatsteRegel + 1)), m_land(2 * inv::LandRijen)
{
}

TInvesteringsRegel& TInvesteringsregister::Regel(int persoon, int regel)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(regel, 0, inv::LaatsteRegel);
    // Row 0 of person 1 is element 301.
    return m_regels[static_cast<size_t>(persoon * (inv::LaatsteRegel + 1) + regel)];
}

TLandRij& TInvesteringsregister::LandRij(int persoon, int rij)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(rij, 1, inv::LandRijen);
    // Land rows count from 1, so row 1 of person 1 is element 50.
    return m_land[static_cast<size_t>(persoon * inv::LandRijen + rij - 1)];
}

void TInvesteringsregister::InitInvesteringen()
{
    for (auto& r : m_regels) r.Wis();
}

void TInvesteringsregister::Wis()
{
    InitInvesteringen();
    Samenvatting.Wis();
    for (auto& r : m_land) r.Wis();
    for (QString& m : Melding) m.clear();
}

TInvesteringsregister& Investeringsregister()
{
    static TInvesteringsregister reg;
    return reg;
}

void ResetInvesteringsregister() { Investeringsregister().Wis(); }

void InitInvesteringen() { Investeringsregister().InitInvesteringen(); }
