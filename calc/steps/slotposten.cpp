/*
 * Fills the closing items of the calculation from answers, input values and code totals, settles
 * which partner keeps item 469 and works out the Belgian and German compensation.
 * RegistreerSlotpostenStappen offers the methods as steps and tests, and the results pass between
 * them through the shared store, so their order matters. BerekenGrondslagCompensatie has to set
 * item 777 before the compensation is computed, and BerekenBijzondereCompensatie also reads item
 * 779 from BerekenCompensatieBelgie. Many items are wiped before they are filled, because they are
 * written only for some persons or are added up.
 */
#include "calc/steps/slotposten.h"

#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/renteperiodes.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

QString Ja() { return QStringLiteral("j"); }

// The n-th person answer (1-based) and the general answers read here.
TAntwoordWaarde PA(int p, int n) { return PersoonAntwoordWaarde(p, 12000 + n); }
void ZetPA(int p, int n, const QString& t) { ZetPersoonAntwoord(p, 12000 + n, t); }
constexpr int kErgverz = aantw::antw_Verzilveringsregeling;
constexpr int kAfronding = aantw::antw_veiligegrens;
constexpr int kStrengePartner = aantw::antw_StrengePartner;
// The pantw constants hold the full answer number, so callers subtract the 12000 that PA adds
// again.
constexpr int kArt64Overrule = pantw::jn_art64_overrule;
constexpr int kAlleenstaandeOudere = pantw::jn_AVOuderenkorting;
constexpr int kJonggehandicapt = pantw::jn_Wajongkorting;
constexpr int kKinderenVanPartner = aantw::antw_kinderenVanPartner;

// CT and IN return references: assigning through them changes the store itself, which later steps
// then read.
int32_t& CT(int p, int code) { return Codetotaal(p, code); }
int32_t& IN(int p, int n) { return Invoer(p, n); }

bool IsCBiljet(int p) { return RekenToestand().IsCBiljet[p]; }

}  // namespace

QString BerekeningDrempelkeuze() { return DrempelKeuze().Keuze; }

// ---------------------------------------------------------------------------
// Sections, payout, threshold choice
// ---------------------------------------------------------------------------
void ZetVerzilveringVlag()
{
    // Only an empty answer is filled in; an answer already given stands and the test is not run
    // for it.
    if (AlgemeenAntwoordWaarde(kErgverz).isEmpty() && RekenStappen().Toets(TToets::VerzilveringNodig))
        ZetAlgemeenAntwoord(kErgverz, Ja());
    // Read again after the default above, so that a "j" just filled in counts at once.
    RekenToestand().Verzilveringsvlag = AlgemeenAntwoordWaarde(kErgverz) == Ja();
}

void NormaliseerOptimalisatieKeuze()
{
    const QString a = AlgemeenAntwoord(kAfronding);
    // Anything outside "0" to "3", an empty answer included, becomes "3". The choice is read back
    // below, so that it follows the corrected answer.
    if (a != QLatin1String("0") && a != QLatin1String("1") && a != QLatin1String("2") && a != QLatin1String("3"))
        ZetAlgemeenAntwoord(kAfronding, QStringLiteral("3"));
    // The assessment threshold of every pass and of the division against it
    // keeps this margin below the office's threshold.
    DrempelKeuze().Keuze = AlgemeenAntwoord(kAfronding);
    DrempelKeuze().Vlag = true;
}

// ---------------------------------------------------------------------------
// Interest over periods
// ---------------------------------------------------------------------------
int32_t BerekenRenteBedrag(QStringView begin, QStringView eind, int32_t bedrag)
{
    const long double rente = RenteOverPerioden(begin, eind, bedrag);
    // The margin keeps a whole amount whole when the computed fraction lands just under it: 14.995
    // becomes 15, while 14.98 still becomes 14.
    return ChkTrunc(rente + 0.01L);
}

void BerekenPosten787tot798()
{
    // The input values are completed for both persons first, since the section loop below copies
    // the totals 6573 and 6568 into the items.
    for (int p = 0; p <= 1; ++p) {
        for (int k = 0; k <= 2; ++k) {
            IN(p, 6565 + k) =
                BerekenRenteBedrag(PersoonVeldTekst(p, 10144 + k), PersoonVeldTekst(p, 10147 + k), IN(p, 6562 + k));
            // Twenty percent, cut to a whole amount with the same margin: 105 gives 21 and 107, at
            // 21.4, also gives 21.
            IN(p, 6570 + k) = ChkTrunc(static_cast<long double>(IN(p, 6562 + k)) * 0.2L + 0.01L);
        }
        IN(p, 6573) = ChkSom({IN(p, 6562), IN(p, 6563), IN(p, 6564), IN(p, 6549)});
        IN(p, 6568) = ChkSom({IN(p, 6565), IN(p, 6566), IN(p, 6567), IN(p, 6577)});
        CT(p, 1156) = IN(p, 6568);
    }
    // Item 798 is written only for persons who answered 'j', so an old value would otherwise
    // survive a new calculation.
    WisItemOveral(798);
    // These four bookings supply the terms of items 790 and 791 and so must precede the loop.
    BoekCodeInItem(788, 1123, boek::Alles);
    BoekCodeInItem(794, 1129, boek::Alles);
    BoekCodeInItem(789, 1124, boek::Alles);
    BoekCodeInItem(795, 1127, boek::Alles);
    for (int s = 0; s < rv::AantalSecties; ++s) {
        for (int p = 0; p <= 1; ++p) {
            Item(s, p, 796) = IN(p, 6573);
            Item(s, p, 797) = IN(p, 6568);
        }
        // All ten blocks are totalled, although items 796 and 797 are set here for the two person
        // blocks only.
        for (int b = 0; b <= 9; ++b) {
            Item(s, b, 790) = ChkSom({Item(s, b, 788), Item(s, b, 794), Item(s, b, 796)});
            Item(s, b, 791) = ChkSom({Item(s, b, 789), Item(s, b, 795), Item(s, b, 797)});
        }
        // Has to follow the block loop, because it copies the total 791 that was just made.
        for (int p = 0; p <= 1; ++p)
            if (PersoonAntwoordTeken(p, 12028) == 'j') Item(s, p, 798) = Item(s, p, 791);
    }
}

// ---------------------------------------------------------------------------
// Single values, allowance items, closing items
// ---------------------------------------------------------------------------
void VulAlgemenePosten()
{
    // Runs the interest items and the threshold choice as part of this step, then copies single
    // input values and code totals into items.
    ZetCodeMarkeringenBeide();
    BerekenPosten787tot798();
    NormaliseerOptimalisatieKeuze();
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        Item(0, p, 462) = IN(p, 6554);
        Item(0, p, 589) = IN(p, 6433);
    }
    // Only qualifying candidates get item 579 below; the wipe leaves it at 0 for the others.
    WisItemOveral(579);
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            Item(s, p, 401) = IN(p, 6193);
            Item(s, p, 653) = CT(p, 1187);
            Item(s, p, 652) = ChkAdd(CT(p, 1189), CT(p, 1190));
            Item(s, p + rv::OffsetNederland, 11) = IN(p, 6739);
            // Raises a negative input to 0 in the store itself, before item 579 takes it over.
            // Repeating this for each section changes nothing.
            IN(p, 6123) = std::max(0, IN(p, 6123));
            if (t.KwalificatieKandidaat[p]) Item(s, p, 579) = IN(p, 6123);
        }
    // Pairs of item and code total: the first books code total 1113 into item 178.
    static constexpr int kPosten[][2] = {{178, 1113}, {179, 1114}, {180, 1115}, {181, 1116},
                                         {182, 1133}, {183, 1134}, {201, 1135}};
    for (const auto& r : kPosten) BoekCodeInItem(r[0], r[1], boek::Alles);
    for (int p = 0; p <= 1; ++p) {
        for (int s = 0; s <= 1; ++s) {
            Item(s, p, 203) = PA(p, 59) == Ja() ? 1 : 0;
            Item(s, p, 477) = PA(p, 72) == Ja() ? 1 : 0;
        }
        // Section 2 gets item 203 in the Netherlands block of the person, not in the person block
        // used for sections 0 and 1.
        Item(2, p + rv::OffsetNederland, 203) = PA(p, 59) == Ja() ? 1 : 0;
    }
}

void ZetToeslagItems()
{
    // Wiped first, so that a person who is no qualifying candidate keeps no allowance from an
    // earlier run.
    WisItemOveral(524);
    WisItemOveral(525);
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p)
            if (t.KwalificatieKandidaat[p]) {
                Item(s, p, 524) = CT(p, 1322);
                Item(s, p, 525) = CT(p, 1323);
            }
}

void KopieerSectie0Naar2(int item)
{
    // Block 2, the joint block, goes along with the two person blocks.
    for (int b = 0; b <= 2; ++b) Item(2, b, item) = Item(0, b, item);
}

void BerekenSlotPosten()
{
    // Persons with a C-form are skipped below, so without this wipe they would keep old values in
    // these items.
    for (int n : {531, 930, 541, 542, 543, 575, 576, 577, 578, 633, 616, 617, 618, 619}) WisItemOveral(n);
    for (int p = 0; p <= 1; ++p) {
        // Reset before the C-form skip, so that no old mark remains. The short loop further down
        // can still set it for either person, C-form or not, when input 6012 is not 0.
        CT(p, 1263) = 0;
        if (IsCBiljet(p)) continue;
        const QString a26 = PA(p, 26);
        // "j" and "n" are no choices for this answer and are emptied, after which it is read
        // again. Item 574 needs "1" or "2", but code total 1210 accepts any text left: "3" gives 0
        // and 1.
        if (a26 == Ja() || a26 == QLatin1String("n")) ZetPA(p, 26, QString());
        const QString antw = PA(p, 26);
        const TBlokItems I(0, p);
        I(574) = antw == QLatin1String("1") || antw == QLatin1String("2") ? 1 : 0;
        I(531) = ChkAdd(CT(p, 1475), CT(p, 1095));
        I(555) = ChkSom({CT(p, 1305), CT(p, 1087), CT(p, 1091)});
        I(541) = ChkSom({CT(p, 1306), CT(p, 1089), CT(p, 1092)});
        I(616) = ChkAdd(CT(p, 1475), CT(p, 1305));
        I(617) = CT(p, 1087);
        I(618) = CT(p, 1091);
        I(619) = CT(p, 1095);
        I(575) = CT(p, 1278);
        I(578) = CT(p, 1277);
        // Item 578 keeps the sign of the code total and item 633 does not: -50 gives -50 and 0.
        I(633) = std::max(0, CT(p, 1277));
        I(568) = ChkSom({CT(p, 1306), CT(p, 1089), CT(p, 1093)});
        I(556) = CT(p, 1308);
        I(542) = CT(p, 1309);
        I(569) = CT(p, 1283);
        I(576) = CT(p, 1279);
        CT(p, 1210) = antw.isEmpty() ? 0 : 1;
        CT(p, 1201) = PA(p, 107).isEmpty() ? IN(p, 6433) : 1;
        CT(p, 1263) = PA(p, 62) == Ja() || IN(p, 6014) != 0 ? 1 : 0;
        I(557) = CT(p, 1312);
        I(543) = CT(p, 1313);
        I(570) = CT(p, 1285);
        I(577) = CT(p, 1280);
        I(534) = CT(p, 1287);
        I(930) = CT(p, 1057);
    }
    for (int p = 0; p <= 1; ++p)
        if (IN(p, 6012) != 0) CT(p, 1263) = 1;

    // Filled in before item 590 is derived from it at the end, so an empty answer counts as "j".
    if (PA(0, 24).isEmpty()) ZetPA(0, 24, Ja());
    KopieerPersonenNaarSecties(574);
    // Copied only now that both persons are done in section 0; the loop above wrote its items
    // there alone.
    for (int n : {531, 555, 556, 557, 541, 542, 543, 534, 930, 575, 576, 577, 578, 633}) KopieerSectie0Naar2(n);
    KopieerPersonenNaarSectie1(633);

    // The amounts are added to these items below, so without the wipe a second run would double
    // them.
    for (int n = 518; n <= 521; ++n) WisItemOveral(n);
    for (int p = 0; p <= 1; ++p) {
        CT(p, 1159) = ChkAdd(IN(p, 6045), IN(p, 6046));
        for (int veld : {10165, 10166}) ZetPersoonVeld(p, veld, PersoonVeld(p, veld).toUpper());
    }
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            if (!t.KwalificatieKandidaat[p]) continue;
            for (int r = 0; r <= 1; ++r) {
                const int32_t bedrag = IN(p, 6045 + r);
                const long double tarief = RekenGegevens().Extended.Andertariefactor(p, r);
                // The rate is a percentage and decimals are dropped: 999 at 12.5 gives 124.875 and
                // thus 124.
                const int32_t belasting = ChkTrunc(static_cast<long double>(bedrag) * tarief / 100);
                // Kind 2 goes to items 519 and 521, any other kind to 518 and 520. Both rows can
                // have the same kind, which is why the amounts are added rather than assigned.
                const bool soort2 = IN(p, 6047 + r) == 2;
                Item(s, p, soort2 ? 519 : 518) = ChkAdd(Item(s, p, soort2 ? 519 : 518), bedrag);
                Item(s, p, soort2 ? 521 : 520) = ChkAdd(Item(s, p, soort2 ? 521 : 520), belasting);
            }
        }
    Item(1, 3, 590) = PA(0, 24) == Ja() ? 1 : 0;
    ZetToeslagItems();
}

// ---------------------------------------------------------------------------
// Combination discount between partners
// ---------------------------------------------------------------------------
void BepaalCombinatiekortingPartner(int s)
{
    // Works in three stages: marks from the answers, the partner kind in item 467, then the
    // comparison that leaves item 469 with at most one partner. Items 651, 472, 473 and 469 are
    // only raised to 1 in the first stage, so a value set earlier stays, while 467 and 464 start
    // again from 0.
    const TRekenToestand& t = RekenToestand();
    const TBerekeningsvariantGegevens& v = BerekeningsvariantGegevens();
    for (int p = 0; p <= 1; ++p) {
        const int32_t aow = t.AOWCode[p];
        // The override needs code 64 exactly; the answer for item 472 also counts with higher
        // codes.
        if (PA(p, kArt64Overrule - 12000) == Ja() && aow == 64) Item(s, p, 651) = 1;
        if (PA(p, kAlleenstaandeOudere - 12000) == Ja() && aow >= 64) Item(s, p, 472) = 1;
        if (PA(p, kJonggehandicapt - 12000) == Ja()) Item(s, p, 473) = 1;
        Item(s, p, 467) = 0;
        Item(s, p, 464) = 0;
        if (v.JongsteKindOnder12[p] == Ja()) Item(s, p, 469) = 1;
    }
    // Both partners always get the same kind. With status 1 the answer about the partner's
    // children goes before item 466; if neither fits, the kind stays 0 and no comparison follows.
    if (t.FiscalePartnerStatus == 2) {
        Item(s, 0, 467) = Item(s, 1, 467) = 1;
    } else if (t.FiscalePartnerStatus == 1) {
        if (AlgemeenAntwoordWaarde(kKinderenVanPartner) == Ja())
            Item(s, 0, 467) = Item(s, 1, 467) = 1;
        else if (Item(s, 0, 466) == 3)
            Item(s, 0, 467) = Item(s, 1, 467) = 2;
    }
    const bool streng = AlgemeenAntwoordWaarde(kStrengePartner) == Ja();
    for (int p = 0; p <= 1; ++p) {
        const int q = 1 - p;
        const int32_t soort = Item(s, p, 467);
        // Kind 2 takes part only under the strict partner answer, kind 1 in any case.
        if (!(soort == 1 || (soort == 2 && streng))) continue;
        Item(s, p, 464) = Item(s, q, 637);
        // The partner with the higher item 637 loses item 469. With 30000 and 20000, person 0 sees
        // 20000 below his own 30000 and is set to 0, while person 1 sees 30000 and keeps his mark.
        if (Item(s, p, 464) < Item(s, p, 637)) {
            Item(s, p, 469) = 0;
        } else if (Item(s, p, 464) == Item(s, p, 637)) {
            const QString eigen = AangifteTekst(p, at::Geboortedatum);
            const QString ander = AangifteTekst(q, at::Geboortedatum);
            // On equal amounts the elder keeps the mark. Both directions are tested, so the passes
            // for the two persons agree. With equal dates person 0 yields first if person 1 has
            // the mark; person 1 then finds it gone and keeps his own. The birth dates must
            // already be in the return-form texts.
            if (DatumEerder(eigen, ander))
                Item(s, q, 469) = 0;
            else if (DatumEerder(ander, eigen))
                Item(s, p, 469) = 0;
            else if (Item(s, q, 469) == 1)
                Item(s, p, 469) = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Compensation rules
// ---------------------------------------------------------------------------
namespace {

// This is a net sum: parts that cancel out, such as 100 and -100, count as no Belgian income in
// the tests below.
int32_t BelgischInkomen(int p) { return ChkSom({CT(p, 1301), CT(p, 1303), CT(p, 1307)}); }

// Runs the registered step again, because the compensation methods change items after it may have
// run.
void PremieperiodesOpnieuw(int p) { RekenStappen().Voer(TStap::BepaalPremieperiodes, p); }

}  // namespace

bool CompensatieregelingBelgie(int p)
{
    if (IsCBiljet(p)) return false;
    return PA(p, 73) == Ja() && BelgischInkomen(p) != 0 && IN(p, 6433) != 0;
}

// Needs the answer, a net German income and input 6014 together. Code total 1298 does not count
// here, though BoekCompensatieDuitsland books it.
bool CompensatieregelingDuitsland(int p)
{
    if (IsCBiljet(p)) return false;
    return PA(p, 62) == Ja() && ChkSom({CT(p, 1297), CT(p, 1299), CT(p, 1300)}) != 0 && IN(p, 6014) != 0;
}

// Differs from CompensatieregelingBelgie only in the answer read, 74 instead of 73, so both rules
// can hold for one person.
bool BijzondereCompensatieregeling(int p)
{
    if (IsCBiljet(p)) return false;
    return PA(p, 74) == Ja() && BelgischInkomen(p) != 0 && IN(p, 6433) != 0;
}

void BoekCompensatieBelgie(int p)
{
    // Either Belgian rule is enough to book the amounts. The methods that compute the compensation
    // set these same items to 0, so a booking that runs after them would bring the amounts back.
    if (!(CompensatieregelingBelgie(p) || BijzondereCompensatieregeling(p)) || IN(p, 6433) == 0) return;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        Item(s, p, 778) = ChkAdd(CT(p, 1307), CT(p, 1303));
        Item(s, p, 792) = CT(p, 1302);
        Item(s, p, 793) = CT(p, 1301);
    }
}

void BoekCompensatieDuitsland(int p)
{
    // The German counterpart, with its own items 840, 881 and 882, which
    // BerekenCompensatieDuitsland sets to 0 again.
    if (!CompensatieregelingDuitsland(p) || IN(p, 6014) == 0) return;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        Item(s, p, 840) = ChkAdd(CT(p, 1297), CT(p, 1300));
        Item(s, p, 881) = CT(p, 1299);
        Item(s, p, 882) = CT(p, 1298);
    }
}

void BerekenGrondslagCompensatie(int p)
{
    // Item 507 comes from the partner, the other two from the person. There is no lower limit, so
    // the result can be negative: 5000 - 1200 - 300 gives 3500, but 1000 - 1200 - 300 gives -500.
    for (int s = 0; s < rv::AantalSecties; ++s)
        Item(s, p, 777) = ChkSub(ChkSub(Item(s, p, 625), Item(s, p, 504)), Item(s, 1 - p, 507));
}

void BerekenCompensatieBelgie(int p)
{
    if (!CompensatieregelingBelgie(p)) return;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        // Copies the present figures before the contribution periods are determined again. With
        // input 6433 at 400, item 777 at 3500, item 625 at 4500 and deductions of 1500, item 783
        // becomes 3000 and item 779 becomes 400 + 3500 - 3000 = 900. If the figures had not
        // changed since item 777 was set at 0 or more, only the 400 would remain.
        const TBlokItems I(s, p);
        I(772) = I(601);
        I(771) = I(676);
        I(781) = I(625);
        I(782) = ChkAdd(Item(s, 1 - p, 507), I(504));
        I(783) = std::max(0, ChkSub(I(781), I(782)));
        I(779) = std::max(0, ChkSub(ChkAdd(IN(p, 6433), I(777)), I(783)));
        // Cleared before the step below, so that it runs without the booked amounts of this
        // section. The step takes only the person and is repeated per section; the last run finds
        // all sections cleared.
        I(778) = I(792) = I(793) = 0;
        PremieperiodesOpnieuw(p);
    }
}

void BerekenCompensatieDuitsland(int p)
{
    if (!CompensatieregelingDuitsland(p)) return;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        // Same scheme as the Belgian rule, but based on input 6014, with items 515 to 517 as
        // working values and item 841 as the result.
        const TBlokItems I(s, p);
        I(772) = I(601);
        I(771) = I(676);
        I(515) = I(625);
        I(516) = ChkAdd(Item(s, 1 - p, 507), I(504));
        I(517) = std::max(0, ChkSub(I(515), I(516)));
        I(841) = std::max(0, ChkSub(ChkAdd(IN(p, 6014), I(777)), I(517)));
        I(840) = I(881) = I(882) = 0;
        PremieperiodesOpnieuw(p);
    }
}

void BerekenBijzondereCompensatie(int p)
{
    if (!BijzondereCompensatieregeling(p)) return;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        const TBlokItems I(s, p);
        I(785) = I(625);
        I(786) = ChkAdd(Item(s, 1 - p, 507), I(504));
        I(787) = std::max(0, ChkSub(I(785), I(786)));
        // Also takes off what the general rule already gave, so item 779 must be final by now.
        // With 400 + 3500, item 787 at 2800 and item 779 at 900, 200 is left.
        I(784) = std::max(0, ChkSub(ChkSub(ChkAdd(IN(p, 6433), I(777)), I(787)), I(779)));
        I(778) = I(792) = I(793) = 0;
        PremieperiodesOpnieuw(p);
    }
}

namespace {
// The value marks the absence of contribution liability: 0 means liable all year and 1 means not
// liable. The other three items go back to 0 in both cases, in every section.
void ZetPremieplicht(int p, int32_t waarde)
{
    for (int s = 0; s < rv::AantalSecties; ++s) {
        for (int n : {682, 683, 684}) Item(s, p, n) = waarde;
        for (int n : {681, 680, 608}) Item(s, p, n) = 0;
    }
}
}  // namespace

void ZetPremieplichtHeelJaar(int p) { ZetPremieplicht(p, 0); }
void ZetGeenPremieplicht(int p) { ZetPremieplicht(p, 1); }

// F1 marks the steps that take one number: a section for BepaalCombinatiekortingPartner, a person
// for the others. NormaliseerOptimalisatieKeuze is no step of its own and runs through
// VulAlgemenePosten.
void RegistreerSlotpostenStappen(TRekenStappen& stappen)
{
    using F1 = std::function<void(int)>;
    stappen.Registreer(TStap::ZetVerzilveringVlag, &ZetVerzilveringVlag);
    stappen.Registreer(TStap::VulAlgemenePosten, &VulAlgemenePosten);
    stappen.Registreer(TStap::BerekenPosten787tot798, &BerekenPosten787tot798);
    stappen.Registreer(TStap::ZetToeslagItems, &ZetToeslagItems);
    stappen.Registreer(TStap::BerekenSlotPosten, &BerekenSlotPosten);
    stappen.Registreer(TStap::BepaalCombinatiekortingPartner, F1(&BepaalCombinatiekortingPartner));
    stappen.Registreer(TStap::BoekCompensatieBelgie, F1(&BoekCompensatieBelgie));
    stappen.Registreer(TStap::BoekCompensatieDuitsland, F1(&BoekCompensatieDuitsland));
    stappen.Registreer(TStap::BerekenGrondslagCompensatie, F1(&BerekenGrondslagCompensatie));
    stappen.Registreer(TStap::BerekenCompensatieBelgie, F1(&BerekenCompensatieBelgie));
    stappen.Registreer(TStap::BerekenCompensatieDuitsland, F1(&BerekenCompensatieDuitsland));
    stappen.Registreer(TStap::BerekenBijzondereCompensatie, F1(&BerekenBijzondereCompensatie));
    stappen.Registreer(TStap::ZetPremieplichtHeelJaar, F1(&ZetPremieplichtHeelJaar));
    stappen.Registreer(TStap::ZetGeenPremieplicht, F1(&ZetGeenPremieplicht));
    stappen.RegistreerToets(TToets::CompensatieBelgie, &CompensatieregelingBelgie);
    stappen.RegistreerToets(TToets::CompensatieDuitsland, &CompensatieregelingDuitsland);
    stappen.RegistreerToets(TToets::BijzondereCompensatie, &BijzondereCompensatieregeling);
}
