#pragma once

// The investments register of the return (2 persons x rows 0..300 of 205
// bytes, and its 180-byte summary) and the land rows (2 persons x 50 rows of
// 192 bytes), as the return document stores them. The annual-accounts
// subsystem gives the fields their meaning; the return uses only the fields
// named here.

#include "foundation/recordbytes.h"
#include "returndoc/ondernemingen.h"

#include <QString>

#include <array>
#include <vector>

namespace inv {
constexpr int LaatsteRegel = 300;
constexpr int SamenvattingGrootte = 180;

constexpr int LandRijGrootte = 192;
constexpr int LandRijen = 50;
constexpr int OffLandPartner = 164;  // int32: 1 when the row is the partner's
constexpr int OffLandGebruikt = 190;  // byte: used
}  // namespace inv

class TLandRij : public ib::TRecordBytes {
public:
    TLandRij() : ib::TRecordBytes(inv::LandRijGrootte) {}
};

class TInvesteringsregister {
public:
    TInvesteringsregister();

    // Row 0..300 of person 0..1 (ERangeError otherwise).
    TInvesteringsRegel& Regel(int persoon, int regel);
    ib::TRecordBytes Samenvatting{inv::SamenvattingGrootte};
    // InvesteringsMelding: per person what the disinvestment pass has to
    // say (at most 40 characters; empty when nothing).
    std::array<QString, 2> Melding;

    // Land row 1..50 of person 0..1.
    TLandRij& LandRij(int persoon, int rij);

    // InitInvesteringen: rows 0..300 of both persons become empty rows.
    void InitInvesteringen();
    // Empties the register, its summary, the land rows and the messages.
    void Wis();

private:
    std::vector<TInvesteringsRegel> m_regels;
    std::vector<TLandRij> m_land;
};

TInvesteringsregister& Investeringsregister();
void ResetInvesteringsregister();
void InitInvesteringen();
