#include "calc/nextyear/toeslagregels2022.h"

#include "foundation/checkedint.h"

#include <algorithm>

namespace {

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

constexpr long double kStandaardpremie = 1749;
constexpr int32_t kDrempelinkomen = 22356;
constexpr long double kPercentageBoven = 13.61L;
constexpr long double kPercentageAlleen = 1.848L;
constexpr long double kPercentagePartners = 4.225L;
constexpr int32_t kVermogensgrensZorg = 88273;

long double Standaardpremie(long double factor, const QString& verzekerd)
{
    if (verzekerd == u"n") return 0;
    return verzekerd == u"v" ? kStandaardpremie * std::min(1.0L, factor) : kStandaardpremie;
}

// The months without entitlement taken off.
int32_t NaarMaanden(int32_t toeslag, int32_t maanden)
{
    if (maanden == 0) return toeslag;
    return ChkTrunc(toeslag * std::max(0, 12 - maanden) / 12.0L + 0.9L);
}

long double Centen(long double x) { return ChkTrunc(x * 100.0L + 0.5L) / 100.0L; }

struct TBasishuurRij {
    int32_t boven, onder;
    long double h, g, minimum;
};
// Several persons below 65, several 65 or older, one below 65, one 65 or older.
constexpr TBasishuurRij kBasishuur[4] = {
    {30825, 22500, 0.000000342858L, 0.002093692299L, 237.62L},
    {30800, 25450, 0.000000499095L, -0.004173489348L, 233.99L},
    {22700, 17350, 0.000000596879L, 0.00236459319L, 237.62L},
    {22675, 19075, 0.000000800848L, -0.003802527235L, 235.80L},
};

}  // namespace

int32_t ToeslagNaNormpremie(long double standaardpremie, int32_t inkomen, int32_t drempel, int32_t& normpremie,
                            long double percentageBoven, long double percentageDrempel)
{
    normpremie = ChkTrunc(drempel * percentageDrempel / 100.0L +
                          std::max(0, ChkSub(inkomen, drempel)) * percentageBoven / 100.0L);
    const long double toeslag = standaardpremie - normpremie;
    if (toeslag < 24) return 0;
    return ChkTrunc(toeslag + 0.5L);
}

int32_t ZorgtoeslagFormuleAlleen(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                 long double factor, const QString& verzekerd)
{
    normpremie = 0;
    if (verzekerd == u"n" || vermogen > kVermogensgrensZorg) return 0;
    const int32_t toeslag = ToeslagNaNormpremie(Standaardpremie(factor, verzekerd), inkomen, kDrempelinkomen,
                                                normpremie, kPercentageBoven, kPercentageAlleen);
    return NaarMaanden(toeslag, maanden);
}

int32_t ZorgtoeslagFormulePartners(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                   long double factor1, long double factor2, const QString& verzekerd1,
                                   const QString& verzekerd2)
{
    normpremie = 0;
    const bool geen1 = verzekerd1 == u"n";
    const bool geen2 = verzekerd2 == u"n";
    if ((geen1 && geen2) || vermogen > kVermogensgrensZorg) return 0;
    const long double premie = Standaardpremie(factor1, verzekerd1) + Standaardpremie(factor2, verzekerd2);
    int32_t toeslag =
        ToeslagNaNormpremie(premie, inkomen, kDrempelinkomen, normpremie, kPercentageBoven, kPercentagePartners);
    if (geen1 != geen2) toeslag = ChkTrunc(toeslag / 2.0L + 0.5L);
    return NaarMaanden(toeslag, maanden);
}

int32_t KindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t onder12, std::array<int32_t, 5>& uit,
                                 int32_t alleenstaand, int32_t van16tot17, int32_t van12tot15)
{
    uit.fill(0);
    const int32_t kinderen = ib::ChkSom({onder12, van16tot17, van12tot15});
    const int32_t vrijstelling = alleenstaand == 1 ? 31747 : 63494;
    if (kinderen <= 0 || ChkSub(vermogen, vrijstelling) > 88273) return 0;

    int32_t basis = 0;
    if (kinderen == 1)
        basis = 1220;
    else if (kinderen == 2)
        basis = 2326;
    else
        basis = ChkAdd(3327, ib::ChkMul(1001, kinderen - 3));
    const int32_t drempel = alleenstaand == 1 ? 22356 : 39596;
    uit[0] = ChkTrunc(std::max(0, ChkSub(inkomen, drempel)) * 0.0675L + 0.5L);
    uit[1] = alleenstaand == 1 ? 3285 : 0;
    uit[2] = ib::ChkMul(447, van16tot17);
    uit[3] = ib::ChkMul(251, van12tot15);
    uit[4] = basis;
    const int32_t bedrag = std::max(0, ChkSub(ib::ChkSom({basis, uit[1], uit[2], uit[3]}), uit[0]));
    return bedrag <= 23 ? 0 : bedrag;
}

int32_t MaximaleOpvangkosten(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang)
{
    const long double maximum = soort == u'd' ? 8.50L : soort == u'b' ? 7.31L : 6.52L;
    const long double uren = std::min({urenOpvang, urenGewerkt * 1.4L, 230.0L});
    return ChkTrunc(std::min(uurprijs, maximum) * std::max(0.0L, uren) + 0.5L);
}

long double BasishuurHuurtoeslag(int32_t huishouden, int32_t inkomen, int32_t leeftijd)
{
    if (huishouden < 0) return 0;
    const TBasishuurRij& r = kBasishuur[(huishouden == 0 ? 2 : 0) + (leeftijd >= 65 ? 1 : 0)];
    if (inkomen > ib::ChkMul(3, r.boven)) return 0;
    long double basishuur = r.minimum;
    if (inkomen > r.onder) {
        const long double y = inkomen;
        basishuur = std::max(r.minimum, r.h * y * y + r.g * y + 16.94L);
    }
    return Centen(basishuur);
}

long double DeelBoven(long double grens, long double vloer, long double huur)
{
    return std::min(std::max(0.0L, grens - vloer), std::max(0.0L, huur - vloer));
}

void BerekenHuurtoeslagDelen(const THuurDelenIn& in, THuurDelenUit& uit)
{
    uit = THuurDelenUit{};
    constexpr long double kwaliteitskortingsgrens = 442.46L;
    constexpr long double maximaleHuur = 763.47L;
    const int32_t leeftijd = in.MetPartner && in.LeeftijdPartner > in.LeeftijdAangever ? in.LeeftijdPartner
                                                                                        : in.LeeftijdAangever;
    uit.Basishuur = BasishuurHuurtoeslag(in.Leden, in.Inkomen, leeftijd);
    const long double aftoppingsgrens = in.Leden + 1 > 2 ? 678.66L : 633.25L;
    const bool jong = in.LeeftijdAangever <= 22 && (!in.MetPartner || in.LeeftijdPartner <= 22) && !in.MetKind;
    uit.MaximaleHuur = jong ? kwaliteitskortingsgrens : maximaleHuur;
    if (in.Huur > uit.MaximaleHuur || uit.Basishuur < 0.01L || in.VermogenBovenGrens > 0) return;

    uit.DeelA = Centen(DeelBoven(kwaliteitskortingsgrens, uit.Basishuur, in.Huur));
    uit.DeelB = Centen(0.65L * DeelBoven(aftoppingsgrens, std::max(kwaliteitskortingsgrens, uit.Basishuur), in.Huur));
    uit.DeelC = Centen(0.4L * DeelBoven(maximaleHuur, std::max(aftoppingsgrens, uit.Basishuur), in.Huur));
    if (in.Leden > 0 && !in.Ouderen) uit.DeelC = 0;
    uit.Totaal = uit.DeelA + uit.DeelB + uit.DeelC;
    uit.Jaarbedrag = ChkTrunc(uit.Totaal * 12 + 0.5L);
    if (uit.Jaarbedrag < 24) {
        uit.Totaal = 0;
        uit.Jaarbedrag = 0;
    }
}

void RegistreerToeslagFormules2022(TToeslagRegels& regels)
{
    regels.maximaleOpvangkosten = &MaximaleOpvangkosten;
    regels.kindgebondenBudgetBedrag = &KindgebondenBudgetBedrag;
    regels.zorgtoeslagFormuleAlleen = &ZorgtoeslagFormuleAlleen;
    regels.zorgtoeslagFormulePartners = &ZorgtoeslagFormulePartners;
    regels.berekenHuurtoeslagDelen = &BerekenHuurtoeslagDelen;
    regels.basishuurHuurtoeslag = &BasishuurHuurtoeslag;
}
