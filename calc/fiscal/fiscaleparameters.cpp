/*
 * Holds the amounts, limits and rates of the fiscal rules in two process-wide objects and hands
 * them out through small functions. InitFiscDat fills the parameters and VulFiscaleFactoren the
 * yield percentages per year; both must run before the rules read them, and again after
 * WisFiscaleParameters, which puts the two objects back to their defaults. The accessors read the
 * shared object at each call, so a change is seen at once. Other figures are literals inside their
 * function and do not depend on filling, among them the rates shown as text.
 */
#include "calc/fiscal/fiscaleparameters.h"

#include "foundation/errormessage.h"
#include "foundation/getallen.h"

#include <array>
#include <climits>
#include <cstddef>

namespace {

// Annual-room table: franchise; up to 2014 the maximum premium base itself,
// from 2015 the round maximum income from which the franchise is subtracted;
// the share of the premium base in percent; the multiplier of factor A.
struct TJaarruimteRij {
    int32_t Jaar;
    int32_t Franchise;
    int32_t Grondslag;
    // Tells how to read Grondslag: true means an income that still includes the franchise, false a
    // premium base ready for use.
    bool MaximumInkomen;
    long double Percentage;
    long double Vermenigvuldiger;
};

// One row per year from 2000 to 2021. VulParameters copies the 2021 entries to separate fields
// afterwards, so that row must stay.
constexpr TJaarruimteRij kJaarruimte[] = {
    {2000, 9896, 132771, false, 17, 7.5L},     {2001, 9896, 132771, false, 17, 7.5L},
    {2002, 10203, 136887, false, 17, 7.5L},    {2003, 10571, 141815, false, 17, 7.5L},
    {2004, 10571, 145219, false, 17, 7.5L},    {2005, 10719, 147253, false, 17, 7.5L},
    {2006, 10816, 148579, false, 17, 7.5L},    {2007, 10990, 150957, false, 17, 7.5L},
    {2008, 11155, 104806, false, 17, 7.5L},    {2009, 11345, 155827, false, 17, 7.5L},
    {2010, 11561, 158788, false, 17, 7.5L},    {2011, 11631, 159741, false, 17, 7.5L},
    {2012, 11829, 162457, false, 17, 7.5L},    {2013, 11829, 162457, false, 17, 7.5L},
    {2014, 11829, 162457, false, 15.5L, 7.2L}, {2015, 11936, 100000, true, 13.8L, 6.5L},
    {2016, 11996, 101519, true, 13.8L, 6.5L},  {2017, 12032, 103317, true, 13.8L, 6.5L},
    {2018, 12129, 105075, true, 13.3L, 6.27L}, {2019, 12275, 107593, true, 13.3L, 6.27L},
    {2020, 12472, 110111, true, 13.3L, 6.27L}, {2021, 12672, 112189, true, 13.3L, 6.27L},
};

struct TJaardelerRij {
    int32_t Jaar;
    long double Deler;
};
constexpr TJaardelerRij kJaardeler[] = {{2016, 0.48L},   {2017, 0.48L},  {2018, 0.4805L},
                                        {2019, 0.4825L}, {2020, 0.505L}, {2021, 0.505L}};

// Rows ascend on their first field, and INT32_MAX closes the table so that no 32-bit value lies
// beyond it. The last amount equals ReisaftrekMaximum, set separately in VulParameters; change
// them together.
constexpr TReisaftrekRij kReisaftrek[10] = {{10, 0},    {15, 471},  {20, 626},  {30, 1045}, {40, 1296},
                                            {50, 1689}, {60, 1879}, {70, 2083}, {80, 2155}, {INT32_MAX, 2185}};

// Ascending in the same way, with a closing row for everything above 75000.
constexpr TWoningwaardeRij kWoningwaarde[5] = {
    {12500, 0, 85, 90}, {25000, 20, 110, 115}, {50000, 30, 120, 125}, {75000, 40, 135, 140}, {INT32_MAX, 50, 145, 155},
};

// Fills the parameters with fixed amounts, the year tables and a few derived values. Derived
// fields come after their sources: the 2021 copies follow the loop that fills the years, and the
// partner amounts follow the single amounts they double.
void VulParameters(TFiscaleParameters& f)
{
    // Both pairs of limit and width end at 68507. EindeTweedeSchijf adds only the first pair and
    // serves both age groups, so a change must keep the two sums equal.
    f.Schijf1AOW = 35129;
    f.Schijf2OmvangAOW = 33378;
    f.Schijf1AOWVoor1946 = 35941;
    f.Schijf2OmvangAOWVoor1946 = 32566;

    f.AHKMaximum = 2837;
    f.AKMaximum = 4205;
    f.AKOpbouw1Maximum = 463;
    f.AKOpbouw2Grens = 10108;
    f.AKOpbouw2Maximum = 3837;
    f.AKOpbouw3Grens = 21835;
    // Same amount as AKMaximum, which MaximumArbeidskorting returns; the two are set independently
    // and have to be changed together.
    f.AKOpbouw3Maximum = 4205;
    f.IACKGrens = 5153;
    f.IACKBasis = 0;
    f.IACKMaximum = 2815;
    // Stored as a fraction, 0.1145, whereas the percentage functions further down return whole per
    // cents.
    f.IACKPercentage = 11.45L / 100;
    f.JGKBedrag = 761;
    f.OKGrensinkomen = 37970;
    f.OKBedrag = 1703;
    f.AOKBedrag = 443;
    f.LVKBedragPerJaar = 223;

    for (const TJaarruimteRij& r : kJaarruimte) {
        f.Franchise[r.Jaar] = r.Franchise;
        // For 2021 this gives 112189 - 12672 = 99517; for 2014 the 162457 of the table is taken as
        // it is.
        f.MaxPremiegrondslag[r.Jaar] = r.MaximumInkomen ? ib::ChkSub(r.Grondslag, r.Franchise) : r.Grondslag;
        // The table holds per cents and the parameter a fraction: 13.3 becomes 0.133. The
        // multiplier on the next line is not a percentage and is copied unchanged.
        f.JaarruimtePercentage[r.Jaar] = r.Percentage / 100;
        f.FactorAVermenigvuldiger[r.Jaar] = r.Vermenigvuldiger;
    }
    for (const TJaardelerRij& r : kJaardeler) f.Jaardeler[r.Jaar] = r.Deler;
    f.Franchise2021 = f.Franchise[2021];
    f.MaxPremiegrondslag2021 = f.MaxPremiegrondslag[2021];
    f.ReserveringsruimteMaximum = 7489;
    f.ReserveringsruimteMaximumOuderen = 14785;

    f.ZorgkostenDrempelMinimum = 139;
    f.ZorgkostenDrempelInkomensgrens = 42434;
    f.GezinshulpGrens1 = 32769;
    f.GezinshulpGrens2 = 49152;
    f.GezinshulpGrens3 = 65527;
    f.ZorgkostenVerhoging = 40;
    f.ZorgkostenVerhogingAOW = 113;
    f.ZorgkostenVerhogingInkomensgrens = 35941;
    f.WeekenduitgavenDagbedrag = 11;
    f.WeekenduitgavenKilometertarief = 19;

    f.ScholingsuitgavenDrempel = 250;
    f.ScholingsuitgavenMaximum = 15000;
    f.GiftenDrempelMinimum = 60;
    f.GroeneBeleggingenVrijstelling = 60429;

    f.AanslagDrempel = 48;
    f.TeruggaafDrempel = 15;
    f.AanslagBovengrens = 52;

    f.ArbeidsbeloningMinimum = 5000;
    f.StartersaftrekBedrag = 2123;
    f.StartersaftrekBedragHalf = 1062;
    f.SenOBedrag = 13188;
    f.SenOStartersBedrag = 6598;
    f.StakingsaftrekMaximum = 3630;
    f.FORMaximum = 9395;
    f.ZelfstandigenaftrekBedrag = 6670;
    f.InvesteringMinimumKIA = 450;
    f.InvesteringMinimumMEA = 2500;
    f.KIADrempel = 2400;
    f.KIABovengrens2021 = 328721;
    f.KIABovengrens2020 = 323544;

    f.ReisaftrekKilometertarief = 24;
    f.ReisaftrekMaximum = 2185;
    // std::copy does not check the size of its target, so the two tables in the parameters need
    // room for at least ten and five rows.
    std::copy(std::begin(kReisaftrek), std::end(kReisaftrek), f.ReisaftrekTabel.begin());
    std::copy(std::begin(kWoningwaarde), std::end(kWoningwaarde), f.WoningwaardeTabel.begin());

    f.SchuldenDrempel = 3200;
    f.HeffingsvrijVermogenBedrag = 50000;
    // Derived from the single amount, giving 100000; the allowance for the benefits below is
    // doubled likewise, to 62680.
    f.HeffingsvrijVermogenPartners = ib::ChkMul(f.HeffingsvrijVermogenBedrag, 2);
    f.HeffingsvrijVermogenToeslagenBedrag = 31340;
    f.HeffingsvrijVermogenToeslagenPartners = ib::ChkMul(f.HeffingsvrijVermogenToeslagenBedrag, 2);

    f.TonnageTarieven = {908, 681, 454, 227};
}

// Short form for the accessors below; it looks the object up at each call and keeps no copy.
const TFiscaleParameters& F() { return FiscaleParameters(); }

// A rate in the current notation, right-aligned in the width, then "%".
QString Procent(int breedte, int decimalen, long double tarief)
{
    return RealNaarTekstPunten(breedte, decimalen, tarief) + QLatin1Char('%');
}

}  // namespace

// The object is created on the first call and lives until the program ends. The reference is
// writable, so a change through it reaches every later reader.
TFiscaleParameters& FiscaleParameters()
{
    static TFiscaleParameters parameters;
    return parameters;
}

TFiscaleFactoren& FiscaleFactoren()
{
    static TFiscaleFactoren factoren;
    return factoren;
}

// Assigns fresh defaults to the existing objects instead of replacing them, so references to the
// two objects obtained earlier remain valid but then show the defaults.
void WisFiscaleParameters()
{
    FiscaleParameters() = TFiscaleParameters{};
    FiscaleFactoren() = TFiscaleFactoren{};
}

// The checked arithmetic in VulParameters can raise an error. An ETavFout is reported here and not
// passed on, so the caller gets no signal; fields filled before the error keep their new values
// and the later ones are left as they were.
void InitFiscDat()
{
    try {
        VulParameters(FiscaleParameters());
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in InitFiscDat: ") + e.Melding());
    }
}

void VulFiscaleFactoren()
{
    auto& tabel = FiscaleFactoren().ForfaitairRendementCategorieen;
    // Percentages, divided by 100 where they are used. The years must match the check in
    // brintern::ForfaitairRendementNietNul, which returns 0 for any other year without looking
    // here.
    tabel[2021] = {0.01L, 5.69L, 2.46L};
    tabel[2022] = {0.01L, 5.53L, 2.46L};
}

int32_t DrempelScholingsuitgaven() { return F().ScholingsuitgavenDrempel; }
int32_t MaximumScholingsuitgaven() { return F().ScholingsuitgavenMaximum; }
int32_t JaarmaximumDotatieFOR() { return F().FORMaximum; }
int32_t MinimumInvesteringKIA() { return F().InvesteringMinimumKIA; }
int32_t MinimumInvesteringMEA() { return F().InvesteringMinimumMEA; }
int32_t MinimumArbeidsbeloning() { return F().ArbeidsbeloningMinimum; }
int32_t Aanslaggrens() { return F().AanslagDrempel; }
int32_t Teruggaafgrens() { return F().TeruggaafDrempel; }
int32_t MinimumDrempelGiften() { return F().GiftenDrempelMinimum; }
int32_t MinimumDrempelZorgkosten() { return F().ZorgkostenDrempelMinimum; }
int32_t InkomensgrensDrempelZorgkosten() { return F().ZorgkostenDrempelInkomensgrens; }
int32_t StandaardbedragAlgemeneHeffingskorting() { return F().AHKMaximum; }
int32_t StandaardbedragOuderenkorting() { return F().OKBedrag; }
int32_t GrensinkomenOuderenkorting() { return F().OKGrensinkomen; }
int32_t MaximumArbeidskorting() { return F().AKMaximum; }
int32_t Franchise2021() { return F().Franchise2021; }
int32_t EindeTweedeSchijf() { return ib::ChkAdd(F().Schijf1AOW, F().Schijf2OmvangAOW); }

int32_t EersteSchijfgrensAOW(int32_t leeftijd)
{
    // The comparison is strict: age 74 still has the limit 35129, and from 75 it is 35941.
    return leeftijd > LeeftijdsgrensVoor1946() ? F().Schijf1AOWVoor1946 : F().Schijf1AOW;
}

int32_t LeeftijdsgrensVoor1946() { return 74; }
// The threshold of 3200 doubles to 6400 for partners.
int32_t DrempelSchulden(bool partners) { return partners ? ib::ChkMul(F().SchuldenDrempel, 2) : F().SchuldenDrempel; }

int32_t HeffingsvrijVermogen(bool partners)
{
    return partners ? F().HeffingsvrijVermogenPartners : F().HeffingsvrijVermogenBedrag;
}

int32_t HeffingsvrijVermogenToeslagen(bool partners)
{
    return partners ? F().HeffingsvrijVermogenToeslagenPartners : F().HeffingsvrijVermogenToeslagenBedrag;
}

// From here the values are literals, available even before InitFiscDat has run. Rates are in per
// cents, so a caller that multiplies an amount by one has to divide by 100.
int32_t AfbouwgrensArbeidskorting() { return 35652; }
int32_t GrensinkomenAlgemeneHeffingskorting() { return 21043; }
long double AfbouwpercentageAlgemeneHeffingskorting() { return 5.977L; }
long double AfbouwpercentageArbeidskorting() { return 6; }
int32_t MaximumBijdrageinkomenZvw() { return 58311; }
long double TopTarief() { return 49.5L; }
long double LaagPercentageDrempelZorgkosten() { return 1.65L; }
long double HoogPercentageDrempelZorgkosten() { return 5.75L; }
long double DrempelpercentageGiften() { return 1; }
long double MaximumpercentageGiften() { return 10; }

// Only kinds 2 and 3 have a threshold of their own; any other kind gives 0.
int32_t MiddelingsDrempel(int32_t soort)
{
    switch (soort) {
    case 2: return 363;
    case 3: return 545;
    default: return 0;
    }
}

// These texts repeat the rates as literals and are not derived from the constants used in the
// calculation. A changed rate must be entered in both places, or the text no longer matches the
// computed amount.
QString TekstTariefSchijf1() { return RealNaarTekstPunten(4, 2, 9.45L); }
QString TekstTariefSchijf2() { return RealNaarTekstPunten(4, 2, 37.1L); }
QString TekstTariefSchijf3() { return RealNaarTekstPunten(4, 2, 49.5L); }
QString TekstPercentage1333() { return RealNaarTekstPunten(4, 2, 13.33L); }
QString TekstTariefBox2() { return Procent(2, 2, 26.9L); }

QString TekstTariefBox2Variant(const QString& variant)
{
    // Only the first character decides. An empty variant becomes a null character, because at(0)
    // may not be called on an empty string, and so ends at the standard rate.
    const QChar letter = variant.isEmpty() ? QChar() : variant.at(0);
    if (letter == QLatin1Char('1')) return Procent(2, 2, 25);
    if (letter == QLatin1Char('2')) return Procent(2, 2, 26.25L);
    return Procent(2, 2, 26.9L);
}

QString TekstTariefBox3() { return Procent(2, 0, 31); }
// The padding that the width may add on the left is trimmed off, so the text can stand inside a
// sentence.
QString TekstTariefsaanpassing() { return Procent(3, 2, 6.5L).trimmed(); }
QString TekstPercentageZvw() { return Procent(2, 2, 5.75L); }
QString TekstTariefAanmerkelijkBelang() { return (RealNaarTekstKomma(5, 2, 26.9L) + QLatin1Char('%')).trimmed(); }
QString TekstAfbouwpercentageOuderenkorting() { return RealNaarTekstKomma(2, 0, 15); }

// The three texts are constant; they are built once, as every recalculation
// asks for them.
QString TekstTariefEersteSchijven(bool vlag1, bool vlag2)
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. Later calls return a copy of a ready QString, which shares its data.
    static const std::array<QString, 3> kTeksten = [] {
        std::array<QString, 3> teksten;
        // The order matters, as the flags at the end select by position.
        const long double tarieven[3] = {9.45L, 37.1L, 49.5L};
        for (std::size_t i = 0; i < teksten.size(); ++i)
            teksten[i] = (RealNaarTekstKomma(2, 2, tarieven[i]) + QLatin1Char('%')).left(40);
        return teksten;
    }();
    // The second flag takes precedence: with both set the text is that of 49.5 per cent, and with
    // neither that of 9.45 per cent.
    return kTeksten[vlag2 ? 2 : vlag1 ? 1 : 0];
}
