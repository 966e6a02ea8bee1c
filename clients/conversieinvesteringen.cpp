/*
 * Moves a person's investment rows from last year's return into this year's register.
 * HernummerInvesteringsregister comes first: it closes the gaps from row 251 on, and its result is
 * the value from which NeemOndernemingsregelsOver can count on, enterprise after enterprise. Both
 * place a row through VoegInvesteringsregelToe, so the fields kept and the book value rule are the
 * same for either source.
 */
#include "clients/conversieinvesteringen.h"

#include "foundation/checkedint.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"

#include <algorithm>
#include <cstring>

namespace {

// Register row fields that the conversion moves.
constexpr int kOmschrijving = 3;   // text of 21
constexpr int kCode = 25;          // text of 8
constexpr int kBetaald = 47;       // int32
constexpr int kBoekwaarde = 67;    // int32
constexpr int kAanschaf = 95;      // int32
constexpr int kAfschrijving = 103; // int32: depreciation of last year
constexpr int kResterend = 107;    // int32: what is left to depreciate (kept when > 0)
constexpr int kRestwaarde = 139;   // int32
constexpr int kSoort = 179;        // text of 1
constexpr int kEersteOudeRegel = 251;

void KopieerBytes(ib::TRecordBytes& doel, const ib::TRecordBytes& bron, int offset, int lengte)
{
    std::memcpy(doel.Data() + offset, bron.Data() + offset, static_cast<std::size_t>(lengte));
}

void MaakLeeg(TInvesteringsRegel& regel, int persoon, int n)
{
    regel.Wis();
    regel.Stempel(persoon, n);
}

}  // namespace

void VoegInvesteringsregelToe(TInvesteringsregister& register_, int persoon, int n, const TInvesteringsRegel& bron)
{
    // A copy first: the target is blanked before it is filled, and the
    // first kept row is often its own target.
    const TInvesteringsRegel kopie = bron;
    TInvesteringsRegel& doel = register_.Regel(persoon, n);
    MaakLeeg(doel, persoon, n);
    KopieerBytes(doel, kopie, kOmschrijving, 21 + 1);
    KopieerBytes(doel, kopie, kCode, 8 + 1);
    KopieerBytes(doel, kopie, kSoort, 1 + 1);
    for (int offset : {kAanschaf, kRestwaarde, kResterend})
        doel.ZetInt32(offset, kopie.Int32(offset));
    // Last year's depreciation is not copied but added back here: 200 in 103 and 300 in 67 give a
    // book value of 500.
    doel.ZetInt32(kBoekwaarde, ib::ChkAdd(kopie.Int32(kAfschrijving), kopie.Int32(kBoekwaarde)));
}

int HernummerInvesteringsregister(TInvesteringsregister& register_, int persoon)
{
    int n = kEersteOudeRegel - 1;
    // n grows by at most one per row, so it never passes r and a move up cannot overwrite a row
    // still to be read.
    for (int r = kEersteOudeRegel; r <= inv::LaatsteRegel; ++r) {
        TInvesteringsRegel& regel = register_.Regel(persoon, r);
        if (regel.Int32(kResterend) <= 0 || n >= inv::LaatsteRegel)
            continue;
        ++n;
        // With 1000 in 95, 400 in 67 and 500 in 47 this gives min(500, 600) = 500, so the placed
        // row gets a book value of 900.
        const int32_t afschrijving =
            std::min(regel.Int32(kBetaald), std::max(0, ib::ChkSub(regel.Int32(kAanschaf), regel.Int32(kBoekwaarde))));
        regel.ZetInt32(kAfschrijving, afschrijving);
        VoegInvesteringsregelToe(register_, persoon, n, regel);
    }
    for (int r = 1; r < kEersteOudeRegel; ++r)
        MaakLeeg(register_.Regel(persoon, r), persoon, r);
    for (int r = n + 1; r <= inv::LaatsteRegel; ++r)
        MaakLeeg(register_.Regel(persoon, r), persoon, r);
    return n;
}

void NeemOndernemingsregelsOver(TInvesteringsregister& register_, TOnderneming& onderneming, int persoon, int& n)
{
    for (int r = 101; r <= 200; ++r) {
        TInvesteringsRegel& regel = onderneming.Investering(persoon, r);
        // A negative amount counts here too, while the renumbering above takes positive ones only.
        if (regel.Int32(kResterend) != 0 && n > kEersteOudeRegel - 2 && n < inv::LaatsteRegel) {
            ++n;
            VoegInvesteringsregelToe(register_, persoon, n, regel);
        }
        MaakLeeg(regel, persoon, r);
    }
}
