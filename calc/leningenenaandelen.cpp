/*
 * Keeps the loans and shareholdings of both persons in two flat vectors of raw records inside one
 * program-wide object, reached through a checked person and row number.
 */
#include "calc/leningenenaandelen.h"

#include "foundation/checkedint.h"

namespace {
size_t RijIndex(int persoon, int rij)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(rij, 1, la::Rijen);
    // Person 1's rows follow person 0's: person 0 row 20 lands on index 19, person 1 row 1 on 20.
    return static_cast<size_t>(persoon * la::Rijen + rij - 1);
}
}  // namespace

TLeningenEnAandelen::TLeningenEnAandelen()
    : m_leningen(2 * la::Rijen, ib::TRecordBytes(la::LeningGrootte)),
      m_aandelen(2 * la::Rijen, ib::TRecordBytes(la::AandeelGrootte))
{
    Wis();
}

ib::TRecordBytes& TLeningenEnAandelen::Lening(int persoon, int rij) { return m_leningen[RijIndex(persoon, rij)]; }

ib::TRecordBytes& TLeningenEnAandelen::Aandeelhouding(int persoon, int rij) { return m_aandelen[RijIndex(persoon, rij)]; }

void TLeningenEnAandelen::Wis()
{
    for (auto& r : m_leningen) r.Wis();
    for (auto& r : m_aandelen) r.Wis();
    // An emptied list still counts one row, the lowest number allowed.
    AantalLeningen[0] = AantalLeningen[1] = 1;
    AantalAandeelhoudingen[0] = AantalAandeelhoudingen[1] = 1;
    AantalRelatieRijen[0] = AantalRelatieRijen[1] = 1;
}

TLeningenEnAandelen& LeningenEnAandelen()
{
    static TLeningenEnAandelen t;
    return t;
}

void ResetLeningenEnAandelen() { LeningenEnAandelen().Wis(); }
