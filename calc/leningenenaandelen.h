#pragma once

// The loans from third parties (2 persons x 20 rows of 612 bytes) and the
// substantial-interest shareholdings (2 persons x 20 rows of 459 bytes) of
// the return, kept in their stored form. A row is in use while its used byte
// is set; the partner's rows carry a partner mark.

#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"

#include <vector>

namespace la {
constexpr int Rijen = 20;
constexpr int LeningGrootte = 612;
constexpr int OffLeningPartner = 532;  // int32: 1 for the partner
constexpr int OffLeningGebruikt = 610; // byte
constexpr int AandeelGrootte = 459;
constexpr int OffAandeelPartner = 433;
constexpr int OffAandeelGebruikt = 457;
}  // namespace la

class TLeningenEnAandelen {
public:
    TLeningenEnAandelen();
    // Row 1..20 of person 0..1 (ERangeError otherwise).
    ib::TRecordBytes& Lening(int persoon, int rij);
    ib::TRecordBytes& Aandeelhouding(int persoon, int rij);
    void Wis();

    // The number of rows in use per person; the steps keep it between 1 and 20.
    ib::BereikArray<int32_t, 0, 1> AantalLeningen;
    ib::BereikArray<int32_t, 0, 1> AantalAandeelhoudingen;
    // The relation rows (the land rows of the investments register) in use.
    ib::BereikArray<int32_t, 0, 1> AantalRelatieRijen;

private:
    std::vector<ib::TRecordBytes> m_leningen;
    std::vector<ib::TRecordBytes> m_aandelen;
};

TLeningenEnAandelen& LeningenEnAandelen();
void ResetLeningenEnAandelen();
