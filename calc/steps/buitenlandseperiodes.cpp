/*
 * Splits yearly amounts of C-form and M-form persons into a Dutch part (block p+4) and a foreign
 * part (block p+8), with joint sums in blocks 6 and 10, and runs the step group that posts savings
 * and investments before box 3. VoerTussenstappenUit fixes the order: posting, months and the
 * box-2 part, the single values, the division, box 3, end totals. The foreign-income ratios are
 * shared state: VerhoudingBuitenland fills them, and VerdeelNaarPeriodes reads them through
 * AftrekBuitenlandsePeriode, so the ratios must be set first. The registration function connects
 * these steps to the calculation.
 */
#include "calc/steps/buitenlandseperiodes.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/box3.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <cmath>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

TRekenToestand& T() { return RekenToestand(); }

// One ratio per person, kept between steps. The reset registered at the end of the file puts both
// at 0, so until VerhoudingBuitenland runs, a kind-3 deduction comes out as 0.
ib::BereikArray<long double, 0, 1>& Verhoudingen()
{
    static ib::BereikArray<long double, 0, 1> verhoudingen;
    return verhoudingen;
}

constexpr int kNederlandsInkomen = SchermAntwoordNummer("NederlandsInkomen");
constexpr int kWoondeInBijzonderLand = SchermAntwoordNummer("RgWoondeInAang");
constexpr int kMigratie = SchermAntwoordNummer("RgMigratieA");

bool IsKandidaat(int p) { return T().KwalificatieKandidaat[p]; }

}  // namespace

int32_t RekenwaardePeriode(int persoon, int item, int periodeSoort)
{
    // The row holds section, person and block offset separately: 0, 1, 4 reads section 0, block 5,
    // which is the Dutch period of person 1.
    const int rij = PeriodeRij(periodeSoort) - 10;
    TRekenZijArrays& zij = RekenGegevens().Zij;
    const int sectie = zij.SectieBlokKeuze(persoon, rij, 0);
    const int wie = zij.SectieBlokKeuze(persoon, rij, 1);
    const int offset = zij.SectieBlokKeuze(persoon, rij, 2);
    return Item(sectie, wie + offset, item);
}

bool BuitenlandsePersoonSoort3(int p)
{
    return T().KwalificatieKandidaat[p] && !T().Kwalificerend[p] && Item(2, p, 691) == 3;
}

bool HeeftBFKaarten(int p)
{
    return PersoonAntwoordWaarde(p, kWoondeInBijzonderLand) == QStringLiteral("j") || T().Kwalificerend[p];
}

bool PartnerBuitenlandsePeriode(int p)
{
    if (!IsKandidaat(p) || T().FiscalePartnerStatus == 0) return false;
    const int ander = 1 - p;
    const bool bijzonder = T().BeidenWoondenInBijzonderLand;
    // A qualifying person needs a partner who also qualifies, or both having lived in a special
    // country; a person who does not qualify needs the latter. If the partner is no candidate, the
    // person's own B/F cards are enough as well.
    const bool basis = T().Kwalificerend[p] ? (T().Kwalificerend[ander] || bijzonder) : bijzonder;
    if (IsKandidaat(ander)) return basis;
    return HeeftBFKaarten(p) || basis;
}

QString AfwijkendeLandenPartner(int p)
{
    if (!IsKandidaat(p)) return {};
    const int ander = 1 - p;
    QString eigen[4];
    for (int i = 0; i < 4; ++i) eigen[i] = PersoonVeld(p, pveld::p_buitenlandsLandcodeN1 + i);
    QString gevonden;
    // Empty fields are skipped, otherwise a blank could count as a differing country. The last
    // difference wins: own BEL and DEU against BEL, FRA and ESP gives ESP.
    for (int i = 0; i < 4; ++i) {
        const QString land = PersoonVeld(ander, pveld::p_buitenlandsLandcodeN1 + i);
        if (land.isEmpty()) continue;
        if (std::none_of(std::begin(eigen), std::end(eigen), [&](const QString& e) { return e == land; })) gevonden = land;
    }
    if (gevonden.isEmpty() && !IsKandidaat(ander)) return QStringLiteral("NLD");
    return gevonden;
}

// G and C depend on the M form of person 1 and person 0, F and B on their being a candidate. Every
// other letter is allowed.
bool KaartLetterToegestaan(const QString& letter)
{
    const TRekenToestand& t = T();
    if (letter == QStringLiteral("G")) return t.IsMBiljet[1];
    if (letter == QStringLiteral("C")) return t.IsMBiljet[0];
    if (letter == QStringLiteral("F")) return t.KwalificatieKandidaat[1];
    if (letter == QStringLiteral("B")) return t.KwalificatieKandidaat[0];
    return true;
}

void SplitsNaarPeriodes(int s, int p, int item, int invoer)
{
    const int32_t heelJaar = Item(s, p, item);
    // The Dutch part is held between 0 and the year amount, and the foreign part is the rest, so
    // the two always add up: year 1000 with input 1200 gives 1000 and 0. A negative year amount
    // goes wholly to the foreign period.
    Item(s, p + rv::OffsetNederland, item) = std::max(0, std::min(heelJaar, Invoer(p, invoer)));
    Item(s, p + rv::OffsetBuitenland, item) = ChkSub(heelJaar, Item(s, p + rv::OffsetNederland, item));
}

void SplitsNaarVerhouding(int s, int b, int item, int verhoudingItem)
{
    const TRekenToestand& t = T();
    // The joint block 2 is split as soon as one of the two has an M form, blocks 0 and 1 only for
    // their own person; for other blocks nothing is written.
    const bool van = b == 2 ? (t.IsMBiljet[0] || t.IsMBiljet[1]) : (b <= 1 && t.IsMBiljet[b]);
    if (!van) return;
    const long double x = BegrensdeVerhouding(Item(s, b + rv::OffsetNederland, verhoudingItem), Item(s, b, verhoudingItem));
    const int32_t heelJaar = Item(s, b, item);
    // The 0.01 lifts a product that floating point left just under a whole number. Ratio 0.3 of
    // 1001 gives 300.31, so 300 Dutch and 701 foreign.
    Item(s, b + rv::OffsetNederland, item) = ChkTrunc(x * heelJaar + 0.01L);
    Item(s, b + rv::OffsetBuitenland, item) = ChkSub(heelJaar, Item(s, b + rv::OffsetNederland, item));
}

int32_t RondVerhouding(int32_t bedrag, long double x)
{
    // The correction follows the sign because truncation goes towards zero: -100 x 0.3 becomes
    // -30.01 and then -30, where adding 0.01 would give -29.
    return bedrag < 0 ? ChkTrunc(bedrag * x - 0.01L) : ChkTrunc(bedrag * x + 0.01L);
}

int32_t AftrekBuitenlandsePeriode(int p, int item, int32_t waarde)
{
    const int32_t soort = Item(2, p, 691);
    // Kind 1 blocks every item, so it is tested first. After that 338 and 397 pass in full for
    // kind 2 and by ratio for kind 3, rounded to the nearest whole amount (1001 x 0.5 gives 501),
    // while 399 passes in full for any other kind, 0 included.
    if (soort == 1) return 0;
    if (item == 338 || item == 397) {
        if (soort == 3) return ChkTrunc(waarde * BuitenlandVerhouding(p) + 0.5L);
        if (soort == 2) return waarde;
        return 0;
    }
    if (item == 399) return waarde;
    return 0;
}

void VerdeelNaarPeriodes(int item)
{
    const TRekenToestand& t = T();
    if (t.IsMBiljet[0] || t.IsMBiljet[1]) {
        Item(0, 6, item) = ChkAdd(Item(0, 4, item), Item(0, 5, item));
        Item(0, 10, item) = ChkAdd(Item(0, 8, item), Item(0, 9, item));
        // Items 363 and 392 do not get their joint period sums copied to section 1; a caller that
        // divides them there must fill block 6 itself.
        if (item != 363 && item != 392) {
            Item(1, 6, item) = Item(0, 6, item);
            Item(1, 10, item) = Item(0, 10, item);
        }
    }
    for (int p = 0; p <= 1; ++p) {
        if (t.IsMBiljet[p]) {
            const int nl = p + rv::OffsetNederland, bu = p + rv::OffsetBuitenland;
            // Section 2 takes the Dutch part in full but only the deductible share of the foreign
            // part, while section 0 keeps both in full. The year blocks are rebuilt from the
            // parts, so the period blocks of section 0 must be filled beforehand.
            Item(2, nl, item) = Item(0, nl, item);
            Item(2, bu, item) = AftrekBuitenlandsePeriode(p, item, Item(0, bu, item));
            Item(2, p, item) = ChkAdd(Item(2, nl, item), Item(2, bu, item));
            Item(0, p, item) = ChkAdd(Item(0, nl, item), Item(0, bu, item));
        } else if (t.IsCBiljet[p]) {
            // A C form has no period split here: the whole year amount is treated as foreign.
            Item(2, p, item) = AftrekBuitenlandsePeriode(p, item, Item(0, p, item));
        }
    }
}

void VerdeelGezamenlijkNaarVerhouding(int item)
{
    auto I = [item](int b) -> int32_t& { return Item(1, b, item); };
    // Person 0's share of the joint year amount divides the Dutch joint amount in block 6, person
    // 1 takes the remainder, and each foreign part is what is left of that person's year. With 600
    // and 400 for the year and 501 Dutch, the Dutch parts are 300 and 201, the foreign parts 300
    // and 199.
    const long double x = BegrensdeVerhouding(I(0), I(2));
    I(4) = RondVerhouding(I(6), x);
    I(5) = ChkSub(I(6), I(4));
    I(8) = ChkSub(I(0), I(4));
    I(9) = ChkSub(I(1), I(5));
    // For item 148 a Dutch part above the person's year amount must not leave a negative foreign
    // part; after this clipping the periods may add up to more than the year.
    if (item == 148) {
        I(8) = std::max(0, I(8));
        I(9) = std::max(0, I(9));
    }
}

long double BuitenlandVerhouding(int p) { return Verhoudingen()[p]; }

void VerhoudingBuitenland()
{
    const ib::TRecordBytes& rijen = AangifteTabellen().BuitenlandsInkomen;
    for (int p = 0; p <= 1; ++p) {
        const int basis = p * at::BuitenlandsInkomenRijGrootte;
        Verhoudingen()[p] = BegrensdeVerhouding(rijen.Int32(basis), rijen.Int32(basis + 4));
        // Item 692 holds the ratio as a whole percentage, cut off: 0.375 becomes 37. The rule
        // itself uses the unrounded ratio.
        Item(2, p, 692) = ChkTrunc(Verhoudingen()[p] * 100 + 0.01L);
    }
}

// The weeks of tax interest (input 6124) belong in item 650, which the tax
// interest reads; item 649 is subtracted from the income for the general
// credit and must not receive a number of weeks.
void ZetAlgemeneWaarde()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 1; ++b) Item(s, b, 650) = Invoer(0, 6124);
}

void BepaalPeriodeMaanden()
{
    const TRekenToestand& t = T();
    WisItemOveral(204);
    for (int p = 0; p <= 1; ++p) {
        Invoer(p, 6579) = std::min(Invoer(p, 6579), 12);
        const QString datum = PersoonVeld(p, pveld::p_datumEmigratieNw);
        // The month is read from the third and fourth character; a shorter date gives 0.
        const int32_t m = datum.size() >= 4 ? datum.mid(2, 2).toInt() : 0;
        for (int s = 0; s <= 1; ++s) {
            const int32_t overleden = Item(s, p, 2);
            // A positive item 2 leaves the months before it: 5 gives 4, while 0 gives the full 12.
            Item(s, p, 204) = overleden > 0 ? overleden - 1 : 12;
        }
        Item(2, p, 204) = Invoer(p, 6579);
        if (t.IsMBiljet[p]) {
            const bool emigratie = PersoonAntwoordWaarde(p, kMigratie) == QStringLiteral("e");
            // The month of migration counts for neither period: month 7 gives 6 Dutch and 5
            // foreign months on emigration, 5 and 6 otherwise. With month 0 all 12 go to the
            // foreign period on emigration, otherwise to the Dutch one.
            const int32_t nl = emigratie ? std::max(0, m - 1) : std::max(0, 12 - m);
            const int32_t bu = emigratie ? std::max(0, 12 - m) : std::max(0, m - 1);
            for (int s = 0; s < rv::AantalSecties; ++s) {
                Item(s, p + rv::OffsetNederland, 204) = nl;
                Item(s, p + rv::OffsetBuitenland, 204) = bu;
            }
        }
        // Must follow the M-form split, which would otherwise fill the foreign months again.
        if (PersoonAntwoordWaarde(p, kNederlandsInkomen) == QStringLiteral("n"))
            for (int s = 0; s < rv::AantalSecties; ++s) Item(s, p + rv::OffsetBuitenland, 204) = 0;
    }
}

void BepaalBox2Deel()
{
    const TRekenToestand& t = T();
    for (int p = 0; p <= 1; ++p) {
        // Keeps the posted amount before item 586 is overwritten below. Item 586 must be posted
        // afresh before each run: with 1000 posted and 300 in input 6545 the result is 700, and a
        // second run on that would give 400.
        Invoer(p, 6546) = Item(0, p, 586);
        if (!t.KwalificatieKandidaat[p]) continue;
        for (int s = 0; s < rv::AantalSecties; ++s) {
            if (t.IsMBiljet[p]) {
                const int32_t nl = std::max(0, ChkSub(Invoer(p, 6546), Invoer(p, 6545)));
                Item(s, p + rv::OffsetNederland, 586) = nl;
                Item(s, p + rv::OffsetBuitenland, 586) = 0;
                Item(s, p, 586) = nl;
            } else if (t.IsCBiljet[p]) {
                Item(s, p, 586) = 0;
            }
        }
    }
    for (int s = 0; s < rv::AantalSecties; ++s) TelBlokkenOp(s, 586);
    // Needs the months from BepaalPeriodeMaanden; with equal migration dates person 0's Dutch
    // months also serve for the joint block.
    if (BerekeningsvariantGegevens().ZelfdeMigratiedatum) Item(2, 6, 204) = Item(2, 4, 204);
}

void BoekSparenEnBeleggen()
{
    for (int p = 0; p <= 1; ++p) Codetotaal(p, 1515) = ChkAdd(Codetotaal(p, 1447), Codetotaal(p, 1450));
    BepaalPeriodeMaanden();

    // Single own-card postings: into the foreign period, into the Dutch period.
    struct TEigen {
        int item, code;
        bool buitenland, nederland;
    };
    static constexpr TEigen kEigen[] = {
        {229, 1429, false, true}, {230, 1502, false, true}, {231, 1437, false, true}, {232, 1445, false, true},
        {233, 1447, false, true}, {234, 1450, false, true}, {235, 1453, true, true},  {247, 1505, true, false},
        {236, 1456, false, true}, {237, 1458, false, true}, {238, 1460, false, true}, {239, 1463, false, true},
        {875, 1516, true, false}, {287, 1476, false, true}, {861, 1466, true, true},  {248, 1506, true, false},
        {862, 1469, false, true}, {863, 1472, false, true}, {864, 1432, false, true}, {878, 1519, true, false},
    };
    for (const TEigen& e : kEigen) BoekEigenKaartInItem(e.item, e.code, e.buitenland, e.nederland);

    // Postings of every card as a resident, without the period sum.
    BoekCodesInItem(586, {1435, 1443}, boek::AlsInwoner, false);
    // Has to come directly after the posting of 586, which it reads and then corrects for M and C
    // forms.
    BepaalBox2Deel();
    // Items 296 and 334 total the same codes that are also posted one by one below (299 to 309
    // with 877, and 865 to 868 with 880). A code added to one side belongs on the other too.
    BoekCodesInItem(296, {1429, 1502, 1437, 1445, 1447, 1450, 1453, 1456, 1458, 1460, 1463, 1516}, boek::AlsInwoner,
                    false);
    BoekCodesInItem(334, {1466, 1469, 1472, 1432, 1519}, boek::AlsInwoner, false);
    BoekCodesInItem(223, {1428, 1501, 1436, 1444, 1449}, boek::AlsInwoner, false);
    BoekCodesInItem(224, {1452, 1455, 1462}, boek::AlsInwoner, false);
    BoekCodesInItem(225, {1465, 1468, 1471, 1431}, boek::AlsInwoner, false);
    static constexpr int kEnkel[][2] = {
        {226, 1151}, {227, 1150}, {249, 1430}, {250, 1503}, {251, 1438}, {252, 1446}, {253, 1448}, {254, 1451},
        {255, 1454}, {256, 1457}, {257, 1459}, {258, 1461}, {259, 1464}, {876, 1517}, {288, 1477}, {871, 1467},
        {872, 1470}, {873, 1473}, {874, 1433}, {879, 1520}, {299, 1429}, {300, 1502}, {301, 1437}, {302, 1445},
        {303, 1447}, {304, 1450}, {305, 1453}, {306, 1456}, {307, 1458}, {308, 1460}, {309, 1463}, {877, 1516},
        {289, 1476}, {865, 1466}, {866, 1469}, {867, 1472}, {868, 1432}, {880, 1519},
    };
    for (const auto& [item, code] : kEnkel) BoekCodesInItem(item, {code}, boek::AlsInwoner, false);
    // Runs after the loop that posts item 301, so section 2 receives this run's values.
    for (int b = 0; b <= 2; ++b) Item(2, b, 301) = Item(0, b, 301);

    // Only the standard yield method applies to 2021.
    Box3Toestand().Rendementsmethode = QStringLiteral("a");
}

void BerekenABEindtotalen()
{
    for (int p = 0; p <= 1; ++p) {
        auto C = [p](int code) -> int32_t& { return Codetotaal(p, code); };
        C(1541) = ib::ChkSom({C(1532), C(1535), C(1538), C(1411)});
        C(1542) = ib::ChkSom({C(1533), C(1536), C(1539), C(1412)});
        C(1543) = ib::ChkSom({C(1534), C(1537), C(1540), C(1413)});
        Invoer(p, 6761) = ib::ChkSom({C(1541), C(1542), C(1543)});
    }
}

void BepaalAlgemeneItems()
{
    for (const auto& [item, invoer] : {std::pair{279, 6327}, {277, 6328}, {583, 6349}, {270, 6329}, {243, 6330}})
        ZetAlgemeenItem(item, invoer);
}

void VoerTussenstappenUit()
{
    // Posting comes first because it also sets the yield method in the box-3 state, and the single
    // values precede BerekenBox3 because item 279 is a factor in its item 921.
    BoekSparenEnBeleggen();
    BepaalAlgemeneItems();
    BerekenDeelbaarItem();
    BerekenBox3();
    BerekenABEindtotalen();
}

void RegistreerBuitenlandsePeriodeStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::VoerTussenstappenUit, &VoerTussenstappenUit);
    stappen.Registreer(TStap::BepaalAlgemeneItems, &BepaalAlgemeneItems);
    stappen.Registreer(TStap::VerhoudingBuitenland, &VerhoudingBuitenland);
    stappen.Registreer(TStap::ZetAlgemeneWaarde, &ZetAlgemeneWaarde);
    // One step call handles up to two items; 0 means no item.
    stappen.Registreer(TStap::VerdeelGezamenlijkNaarVerhouding, std::function<void(int, int)>([](int a, int b) {
                           if (a != 0) VerdeelGezamenlijkNaarVerhouding(a);
                           if (b != 0) VerdeelGezamenlijkNaarVerhouding(b);
                       }));
    stappen.RegistreerToets(TToets::HeeftBFKaarten, &HeeftBFKaarten);
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("BuitenlandVerhouding"), [] { Verhoudingen().Vul(0); });
}
