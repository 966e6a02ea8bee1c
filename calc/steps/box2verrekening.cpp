#include "calc/steps/box2verrekening.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/box3.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/heffingskortingenstap.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "foundation/checkedint.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

namespace {

bool MetPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

constexpr int kBlokken[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};

}  // namespace

void BerekenBox2Blok(int s, int b)
{
    const TBlokItems I(s, b);
    I(189) = ChkSub(I(187), I(188));
    I(192) = ChkSub(I(190), I(191));
    I(193) = ChkAdd(I(189), I(192));
}

void BerekenBox2()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : kBlokken) BerekenBox2Blok(s, b);
    for (int n = 186; n <= 193; ++n) {
        TelPersonenOp(n, MetPartner());
        KopieerGezamenlijkNaarSectie1(n);
    }
    // Box-2 income may be negative: both shares stay on the side of the joint amount.
    VerdeelMetVerschuivingMetTeken(193, 0);
    TelPartnersOp(193);
}

void VerrekenAftrekOverBoxen(int s, int b)
{
    const TBlokItems I(s, b);
    int32_t rest = 0;

    // Personal deductions against box 1, then box 3, then box 2.
    I(421) = I(418);
    I(425) = Verreken(I(421), I(424), rest);
    I(426) = rest;
    I(441) = Verreken(I(280), I(426), rest);
    I(442) = rest;
    I(438) = Verreken(I(193), I(442), rest);
    I(437) = rest;
    I(447) = ChkSom({I(425), I(438), I(441)});

    I(427) = ChkSub(I(421), I(425));
    I(443) = ChkSub(I(280), I(441));
    I(435) = ChkSub(I(193), I(438));

    // Box-2 losses of earlier years.
    I(196) = ChkAdd(I(194), I(195));
    I(200) = Verreken(I(435), I(195), rest);
    I(198) = rest;
    I(446) = ChkSub(I(435), I(200));
    I(439) = ChkSub(I(446), I(525));
    I(445) = ChkAdd(I(438), I(200));

    // Exempt income of a non-resident, then box-1 losses of earlier years.
    I(423) = ChkSub(I(427), I(524));
    I(428) = Verreken(I(423), I(401), rest);
    I(429) = rest;
    I(430) = ChkSub(I(423), I(428));
    I(432) = ChkAdd(I(428), I(524));
    I(433) = ChkAdd(I(200), I(525));
    // The collective income counts a box-2 loss as nil: the loss is set off
    // only against box-2 income of other years (art. 2.18 and 4.49 Wet IB
    // 2001), through the loss carried back and forward.
    I(444) = ChkSom({I(427), std::max(0, I(435)), I(443)});

    I(638) = ChkSub(ChkSom({I(430), I(639), I(51), I(52)}), I(649));

    if (s == 1 && (b == 0 || b == 1) && RekenToestand().KwalificatieKandidaat[b]) {
        I(710) = ChkSom({WereldinkomenWaarde(b, 1, 141), WereldinkomenWaarde(b, 0, 114), -I(435),
                         WereldinkomenWaarde(b, 0, 115), -I(443)});
    }

    I(417) = ChkSom({I(444), I(51), I(52), I(710)});
    I(637) = ChkAdd(I(402), I(640));
}

void VerrekenAftrekOverBoxenStap()
{
    BerekenDrempelinkomenAlle();
    VerrekenAftrekOverBoxenAlle();
}

void VerrekenAftrekOverBoxenAlle()
{
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 9; ++b) VerrekenAftrekOverBoxen(s, b);
    // Without the tax part for the time as a non-resident (458 = 0, section
    // 2) the labour and combination credits keep it only for the Dutch period
    // of an M-form filer, in proportion to its days (803); a C-form filer
    // keeps none.
    for (int p = 0; p <= 1; ++p)
        if (t.KwalificatieKandidaat[p] && Item(2, p, 458) == 0) Item(2, p, 806) = t.IsMBiljet[p] ? Item(2, p, 803) : 0;
    if (!MetPartner()) return;
    for (int p = 0; p <= 1; ++p) {
        DeelNaarAandeelVan(p, 283, 279, 0, 0);
        DeelNaarAandeelVan(p, 281, 279, 0, 0);
        if (t.IsMBiljet[0] && t.IsMBiljet[1]) {
            for (int n : {242, 283, 281}) DeelNaarAandeelVan(p, n, 279, 4, 4);
        } else if (t.IsMBiljet[p]) {
            for (int n : {242, 283, 281}) DeelNaarAandeelVan(p, n, 279, 0, 4);
        }
    }
}

void VoerBoxstappenUit()
{
    VerdeelEigenWoning();
    BerekenInkomenVoorAftrekAlle();
    BerekenBox2();
    BerekenBox3();
    BerekenInkomenAlleBoxenAlle();
    BerekenDrempelinkomenAlle();
    BerekenGiftenStap();
    for (int n : {397, 363, 338, 384, 392}) VerdeelGezamenlijk(n, 0);
}

void HerbepaalSecties()
{
    BepaalJaarpartnerKeuze();
    BepaalRekensecties();
    Item(1, 2, 410) = Item(1, 2, 139);
    Item(1, 2, 411) = ChkSom({Item(1, 2, 397), Item(1, 2, 363), Item(1, 2, 338), Item(1, 2, 384), Item(1, 2, 392)});
    const int gezamenlijk[] = {139, 397, 363, 338, 384, 392};
    for (int i = 0; i < 6; ++i) ZetAlgemeenItem(gezamenlijk[i], 6342 + i);
    ZetAlgemeenItem(399, 6451);
    VoerBoxstappenUit();
}

void RegistreerBox2VerrekeningStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::VerrekenAftrekOverBoxenStap, &VerrekenAftrekOverBoxenStap);
    stappen.Registreer(TStap::VerrekenAftrekOverBoxenAlle, &VerrekenAftrekOverBoxenAlle);
    stappen.Registreer(TStap::VerrekenAftrekOverBoxen, std::function<void(int, int)>(&VerrekenAftrekOverBoxen));
    stappen.Registreer(TStap::HerbepaalSecties, &HerbepaalSecties);
}
