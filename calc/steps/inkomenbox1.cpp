/*
 * Turns the posted items of each section and block into the box-1 balance (109), then into income
 * before deductions (418), income of all boxes (416) and threshold income (420).
 * BerekenInkomenBox1 first brings the persons' inputs into the other sections and then runs the
 * block formulas. The later steps each read what the previous one stored, so their order is 109,
 * 418, 419, 422. All results live in the shared item store; nothing is returned.
 */
#include "calc/steps/inkomenbox1.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

namespace {

bool MetPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

// Runs f(s, b) for sections 0-2 and blocks 0-10.
template <typename F>
void AlleBlokken(F f)
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 10; ++b) f(s, b);
}

}  // namespace

void VerwerkReisaftrek(int s, int b)
{
    // Keeps the uncapped amount in 57, because the next call lowers 58 in place. With 58 at 1500
    // after the cap and 59 at 1800, item 55 becomes 0, not -300.
    Item(s, b, 57) = Item(s, b, 58);
    MaximeerReisaftrek(Item(s, b, 58));
    Item(s, b, 55) = NietNegatief(ChkSub(Item(s, b, 58), Item(s, b, 59)));
}

void KopieerItem103(int s, int b) { Item(s, b, 106) = Item(s, b, 103); }

void BerekenInkomenBox1Blok(int s, int b)
{
    const TBlokItems I(s, b);
    KopieerPersonenNaarSectie1(103);
    KopieerItem103(s, b);
    // Without an initialised return, 64 keeps the value it already holds, and 61 is derived from
    // that.
    if (RekenToestand().AangifteGeinitialiseerd) I(64) = ChkAdd(I(68), I(69));
    I(61) = ChkSub(I(64), I(65));
    I(60) = Twaalfprocent(ChkSub(I(66), I(67)));
    I(54) = ChkSub(I(66), I(67));
    I(62) = ChkSub(I(54), I(60));
    I(44) = ChkAdd(I(45), I(46));
    I(85) = ChkAdd(I(83), I(80));
    I(86) = ChkSub(I(85), I(84));
    I(111) = ChkSom({I(88), I(209), I(210)});
    I(90) = ChkSub(I(111), I(89));
    I(91) = ChkAdd(I(86), I(90));
    I(106) = I(103);
    I(102) = ChkAdd(I(127), I(129));
    I(42) = ChkAdd(I(92), I(94));
    I(49) = ChkAdd(I(93), I(96));
    I(50) = ChkAdd(I(41), I(43));
    // Reads 42, 44, 61, 62, 86, 90, 102 and 106, so it must stay below their assignments. Item 55
    // in the deductions (108) is not computed here: VerwerkReisaftrek has to have set it. The
    // balance 109 has no floor and may be negative.
    I(107) = ChkSom({I(11), I(41), I(43), I(42), I(44), I(61), I(62), I(86), I(90), I(106), I(101), I(102)});
    I(116) = ChkSom({I(118), I(119), I(120), I(121), I(122)});
    I(108) = ChkAdd(I(55), I(116));
    I(109) = ChkSub(I(107), I(108));
    I(110) = ChkAdd(I(106), I(101));
    // Items 408, 409 and 406 regroup the same balance: 109 equals 11 + 408 + 409 + 91 + 110 - 406.
    // A term added to 107 or 108 must also enter one of these groups, or the breakdown no longer
    // adds up.
    I(408) = ChkSub(ChkSom({I(41), I(43), I(42), I(44)}), I(55));
    I(409) = ChkAdd(I(61), I(62));
    I(406) = ChkSub(I(116), I(102));
    I(407) = ChkSom({I(11), I(30), I(29)});
    I(31) = ChkAdd(I(29), I(30));
    I(591) = ChkSom({I(33), I(48), I(49), I(63)});
    I(581) = ChkAdd(I(591), I(579));
    I(402) = ChkSom({I(8), I(41), I(43), I(45), I(51), I(61)});
}

void BerekenInkomenBox1()
{
    for (int n = 6; n <= 129; ++n) KopieerPersonenNaarSectie1(n);
    KopieerPersonenNaarSecties(2);
    KopieerPersonenNaarSecties(1);
    KopieerPersonenNaarSectie1(399);
    TelPersonenOp(399, MetPartner());
    KopieerGezamenlijkNaarSectie1(399);
    VerdeelMetVerschuiving(399);
    // Item 51 is totalled before the block loop because 402 reads it there; 109 can only be
    // totalled afterwards, since the loop computes it.
    TelBeideSectiesOp(51, MetPartner());
    TelBeideSectiesOp(52, MetPartner());
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : {0, 1, 2, 4, 5, 6, 8, 9}) BerekenInkomenBox1Blok(s, b);
    TelBeideSectiesOp(109, MetPartner());
}

void BerekenInkomenVoorAftrek(int s, int b)
{
    const TBlokItems I(s, b);
    I(418) = ChkSub(ChkAdd(I(109), I(139)), I(148));
    I(448) = ChkAdd(I(51), I(52));
    I(449) = ChkAdd(I(418), I(448));
}

void BerekenInkomenAlleBoxen(int s, int b)
{
    const TBlokItems I(s, b);
    // The threshold income counts a box-2 loss as nil, as the collective
    // income does (item 444): the loss is set off only against box-2 income
    // of other years (art. 4.49 Wet IB 2001), so it never lowers the medical
    // costs and gifts thresholds.
    I(419) = ChkSom({I(418), std::max(0, I(193)), I(280)});
    // Unlike 419, this takes 193 with its sign: with 418 at 30000, 193 at -5000 and the other
    // items zero, 419 is 30000 and 416 is 25000.
    I(416) = ChkSub(ChkSub(ChkAdd(I(418), I(193)), I(524)), I(525));
}

void BerekenDrempelinkomen(int s, int b)
{
    const TBlokItems I(s, b);
    I(422) = ChkSom({I(419), I(51), I(52)});
    I(420) = ChkAdd(I(422), I(415));
}

// Also covers blocks 3, 7 and 10, which the loop in BerekenInkomenBox1 skips; there 418 builds on
// whatever 109 the block holds.
void BerekenInkomenVoorAftrekAlle() { AlleBlokken(BerekenInkomenVoorAftrek); }

void BerekenInkomenAlleBoxenAlle() { AlleBlokken(BerekenInkomenAlleBoxen); }

void BerekenDrempelinkomenAlle()
{
    RekenStappen().Voer(TStap::BerekenWereldinkomen);
    AlleBlokken(BerekenDrempelinkomen);
}

void KopieerOverigeInvoer()
{
    // BoekVerliezen writes 401 and 678 in section 0 only, so it has to run before this copy.
    for (int n : {401, 678, 194, 195, 790, 791, 49, 48, 33, 63, 594, 582, 653, 652, 681, 680, 682, 683, 684})
        KopieerPersonenNaarSectie1(n);
    for (int n : {462, 589, 649}) KopieerPersonenNaarSecties(n);
    for (int n : {178, 179, 180, 181}) VulSectie1(n);
}

void RegistreerInkomenBox1Stappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenInkomenBox1, &BerekenInkomenBox1);
    stappen.Registreer(TStap::BerekenInkomenVoorAftrekAlle, &BerekenInkomenVoorAftrekAlle);
    stappen.Registreer(TStap::BerekenInkomenAlleBoxenAlle, &BerekenInkomenAlleBoxenAlle);
    stappen.Registreer(TStap::BerekenDrempelinkomenAlle, &BerekenDrempelinkomenAlle);
    stappen.Registreer(TStap::KopieerOverigeInvoer, &KopieerOverigeInvoer);
}
