/*
 * Runs the deduction calculations block by block and divides their results over the Dutch and
 * foreign period blocks, which lie at fixed offsets from a person's block or the joint block. The
 * split methods write the divided inputs first and total the period blocks afterwards.
 * BerekenAftrekPerPeriode applies them to both persons in section 0 and to the joint block 2 in
 * section 1.
 */
#include "calc/steps/aftrekperperiode.h"

#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/persoonsgebondenaftrek.h"

#include <functional>

namespace {

constexpr int kNl = rv::OffsetNederland;
constexpr int kBl = rv::OffsetBuitenland;

}  // namespace

void BerekenScholingsStap()
{
    for (int p = 0; p <= 1; ++p) {
        BerekenZorgkosten(0, p);
        BerekenAftrekGehandicapten(0, p);
        BerekenScholingsuitgaven(0, p);
    }
    // The joint block lives in section 1, block 2, and is worked out after both persons.
    BerekenZorgkosten(1, 2);
    TelOpEnKopieerGezamenlijk(384);
    TelOpEnKopieerGezamenlijk(338);
}

void SplitsAftrekBlok(int s, int b)
{
    SplitsNaarVerhouding(s, b, 371, 365);
    SplitsNaarVerhouding(s, b, 372, 367);
    TelAftrekOp(s, b + kNl);
    TelAftrekOp(s, b + kBl);
    // Item 390 of the period blocks is only current after the two TelAftrekOp calls, so 393 cannot
    // be split by it earlier. TelAftrekSaldoOp in turn subtracts the split 393.
    SplitsNaarVerhouding(s, b, 393, 390);
    TelAftrekSaldoOp(s, b + kNl);
    TelAftrekSaldoOp(s, b + kBl);
}

void SplitsZorgkosten(int s, int b)
{
    SplitsNaarVerhouding(s, b, 361, 357);
    SplitsNaarVerhouding(s, b, 362, 357);
    BerekenAftrekZorgkosten(s, b + kNl);
    BerekenAftrekZorgkosten(s, b + kBl);
}

void BerekenAftrekPerPeriode()
{
    VerdeelNaarPeriodes(397);
    VerdeelGezamenlijkNaarVerhouding(397);
    for (int s = 0; s <= 1; ++s)
        for (int b = 4; b <= 9; ++b) BerekenZorgkosten(s, b);
    SplitsZorgkosten(0, 0);
    SplitsZorgkosten(0, 1);
    VerdeelNaarPeriodes(363);
    SplitsZorgkosten(1, 2);
    VerdeelGezamenlijkNaarVerhouding(363);
    for (int b = 4; b <= 9; ++b) BerekenAftrekGehandicapten(0, b);
    // The deduction blocks of the persons and the joint block, as the medical costs above.
    SplitsAftrekBlok(0, 0);
    SplitsAftrekBlok(0, 1);
    SplitsAftrekBlok(1, 2);
}

void BerekenReisaftrekPersoon(int p)
{
    const bool mBiljet = RekenToestand().IsMBiljet[p];
    for (int s = 0; s < rv::AantalSecties; ++s) {
        VerwerkReisaftrek(s, p);
        // Without an M-form the year block is all there is to process.
        if (!mBiljet) continue;
        VerwerkReisaftrek(s, p + kNl);
        VerwerkReisaftrek(s, p + kBl);
        for (int n : {58, 57, 59, 55}) TelPeriodenOp(s, p, n);
    }
}

void RegistreerAftrekPerPeriodeStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenScholingsStap, &BerekenScholingsStap);
    stappen.Registreer(TStap::BerekenAftrekPerPeriode, &BerekenAftrekPerPeriode);
    stappen.Registreer(TStap::BerekenReisaftrekPersoon, std::function<void(int)>(&BerekenReisaftrekPersoon));
}
