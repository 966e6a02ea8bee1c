/*
 * Computes the personal deductions per section and block of the calculation store: medical costs,
 * disability, education and gifts, and their total in item 424. Each routine reads cost items and
 * mostly the threshold income 420, and leaves its deduction in an item that
 * BerekenPersoonsgebondenAftrek adds up, so the parts have to be computed before the total.
 * Section 1 is treated as the joint computation of both partners, with doubled thresholds for
 * medical costs.
 */
#include "calc/steps/persoonsgebondenaftrek.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/fiscaleparameters.h"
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

}  // namespace

// Splits the family-help costs 344 into the part under the threshold (350) and the part that
// counts (351). The threshold is capped at the costs: a threshold of 500 on costs of 300 gives 350
// = 300 and 351 = 0.
void BerekenGezinshulp(int s, int b)
{
    const TBlokItems I(s, b);
    I(350) = DrempelGezinshulp(I(420));
    I(350) = std::min(I(350), std::max(0, I(344)));
    I(351) = ChkSub(I(344), I(350));
}

// BerekenGezinshulp comes first because 351 is part of the sum 359. The increase 360 is based on
// 359 alone; 347 and 348 join afterwards in 358 and are not increased.
void BerekenZorgkosten(int s, int b)
{
    const TBlokItems I(s, b);
    const TRekenToestand& t = RekenToestand();
    const int32_t factor = s == 1 ? 2 : 1;
    // The joint section uses the higher age code of the two persons, otherwise the code of the
    // person the block belongs to.
    const int32_t aowCode = s == 1 ? std::max(t.AOWCode[0], t.AOWCode[1]) : t.AOWCode[IsPartnerBlok(b) ? 1 : 0];
    BerekenGezinshulp(s, b);
    I(352) = ChkAdd(I(340), I(341));
    I(355) = ChkAdd(I(345), I(343));
    I(356) = ChkAdd(I(344), I(346));
    I(359) = ChkSom({I(340), I(341), I(345), I(351), I(343), I(346)});
    I(358) = ChkSom({I(359), I(347), I(348)});
    int32_t soort = 0;
    I(360) = VerhogingZorgkosten(I(359), I(420), aowCode, soort);
    I(364) = soort;
    I(361) = ChkAdd(I(358), I(360));
    // The total with family help before its threshold: with 344 = 1000, 351 = 700 and 358 = 2700
    // it is 3000.
    I(357) = ChkAdd(ChkSub(I(358), I(351)), I(344));
    I(362) = BerekenDrempelZorgkosten(I(420), factor);
    BerekenAftrekZorgkosten(s, b);
    TelZorgEnGehandicapten(s, b);
}

void BerekenAftrekZorgkosten(int s, int b) { Item(s, b, 363) = std::max(0, ChkSub(Item(s, b, 361), Item(s, b, 362))); }

void BerekenAftrekGehandicapten(int s, int b)
{
    Item(s, b, 338) = std::max(0, ChkSub(Item(s, b, 336), Item(s, b, 337)));
}

void TelZorgEnGehandicapten(int s, int b) { Item(s, b, 404) = ChkAdd(Item(s, b, 363), Item(s, b, 338)); }

void BerekenScholingsuitgaven(int s, int b)
{
    const TBlokItems I(s, b);
    I(818) = std::max(0, ChkSub(I(804), I(805)));
    I(382) = ChkAdd(I(818), I(809));
    I(381) = DrempelScholingsuitgaven();
    int32_t rest = 0;
    I(384) = AftrekScholingsuitgaven(I(382), I(810) == 1, rest);
    I(385) = rest;
    // Keeps its sign, unlike 818: costs of 200 against 500 in 805 give -300 here and 0 there.
    I(383) = ChkSub(I(804), I(805));
}

void BerekenGiftenTotalen(int s, int b)
{
    const TBlokItems I(s, b);
    I(395) = ChkAdd(I(365), I(366));
    I(396) = ChkSom({I(367), I(368), I(369)});
    I(394) = ChkAdd(I(395), I(396));
}

void BerekenGiften(int s, int b)
{
    const TBlokItems I(s, b);
    // The cultural-gift ceiling is that of one person for a person's block,
    // that of two for a joint block.
    const int32_t personen = (b == 0 || b == 1) ? 1 : 2;
    BerekenGiftenTotalen(s, b);
    I(371) = VerhogingCultureleGiften(I(365), 0, personen);
    I(391) = ChkSom({I(371), I(366), I(365)});
    // The increase already given in 371 is passed along, so that both kinds of cultural gifts
    // share one ceiling.
    I(372) = VerhogingCultureleGiften(I(367), I(371), personen);
    I(390) = ChkSom({I(367), I(368), I(369), I(372)});
    I(388) = DrempelGiften(I(420));
    I(389) = std::max(0, ChkSub(I(390), I(388)));
    I(373) = MaximumGiften(I(420));
    // The maximum is raised by the increase 372, which therefore does not use up room for the
    // gifts themselves. With 390 = 1200, 388 = 100, 373 = 1000 and 372 = 50, the deduction 375 is
    // min(1100, 1050) = 1050 and 393 keeps 150.
    I(374) = ChkAdd(I(373), I(372));
    I(375) = std::min(I(389), I(374));
    I(392) = ChkAdd(I(375), I(391));
    I(393) = ChkSub(I(390), I(375));
}

// The joint gift amounts must be formed before the joint block is computed. Only then can the
// persons' deductions 392 be added up.
void BerekenGiftenStap()
{
    for (int n = 365; n <= 369; ++n) TelOpEnKopieerGezamenlijk(n);
    BerekenGiften(0, 0);
    BerekenGiften(0, 1);
    BerekenGiften(1, 2);
    TelPersonenOp(392, MetPartner());
}

// Adds 363 and 338 separately rather than through 404, which is refreshed afterwards to match
// them.
void BerekenPersoonsgebondenAftrek(int s, int b)
{
    const TBlokItems I(s, b);
    I(424) = ChkSom({I(397), I(363), I(338), I(384), I(392), I(399)});
    TelZorgEnGehandicapten(s, b);
}

void BerekenPersoonsgebondenAftrekAlle()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 9; ++b) BerekenPersoonsgebondenAftrek(s, b);
}

// Explains the threshold in 362, which must have been computed already. The minimum is tested
// first, doubled in section 1, then whether the income passes the limit above which the second
// percentage applies.
QString TekstDrempelZorgkosten(int s, int b)
{
    const int32_t minimum = s == 1 ? ib::ChkMul(MinimumDrempelZorgkosten(), 2) : MinimumDrempelZorgkosten();
    const QString begin = QStringLiteral("(") + RealNaarTekstKomma(4, 2, LaagPercentageDrempelZorgkosten());
    if (Item(s, b, 362) == minimum)
        return begin + QStringLiteral("% minimaal ") + QStringLiteral("%1").arg(minimum, 3) + QStringLiteral(")");
    if (InkomensgrensDrempelZorgkosten() < Item(s, b, 420))
        return begin + QStringLiteral("% van inkomen tot ") + QStringLiteral(" ") +
               IntNaarTekstPunten(InkomensgrensDrempelZorgkosten(), 10).trimmed() + QStringLiteral(" en ") +
               RealNaarTekstKomma(4, 2, HoogPercentageDrempelZorgkosten()) + QStringLiteral("% daarboven)");
    return begin + QStringLiteral("% van drempelinkomen)");
}

// The total is registered twice, for the whole store and for a single block, so one block can be
// redone after its parts change.
void RegistreerPersoonsgebondenAftrekStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenPersoonsgebondenAftrekAlle, &BerekenPersoonsgebondenAftrekAlle);
    // Called by the partner allocation through the registry.
    stappen.Registreer(TStap::BerekenZorgkosten, std::function<void(int, int)>(&BerekenZorgkosten));
    stappen.Registreer(TStap::BerekenGiften, std::function<void(int, int)>(&BerekenGiften));
    stappen.Registreer(TStap::BerekenPersoonsgebondenAftrek, std::function<void(int, int)>(&BerekenPersoonsgebondenAftrek));
}
