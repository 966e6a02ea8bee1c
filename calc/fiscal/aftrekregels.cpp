/*
 * Computes deductions, additions and limits for the personal items of the return as mostly
 * independent functions, with rates and limits taken from the shared fiscal parameters or written
 * in the rule itself. Amounts are worked out in long double and cut to whole euros; the addend
 * before the cut decides the rounding: about 1 rounds up, a tiny one only absorbs representation
 * error. Many functions also return intermediate figures through reference arguments. The annuity
 * rules form a chain: BerekenJaarruimteJaar must fill a year before BenutRuimte can draw on it.
 */
#include "calc/fiscal/aftrekregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkMul;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

const TFiscaleParameters& F() { return FiscaleParameters(); }

const QString kJaar = QStringLiteral("2021");

int32_t DagenVan2021(const QString& periode) { return AantalDagenPeriode(periode.left(40), kJaar); }

// The dwelling-table amount: the first of the five rows whose value limit is
// at least the value; the column holds the percentage x 100.
int32_t WoningTabelBedrag(int32_t waarde, int32_t TWoningwaardeRij::*kolom)
{
    const auto& tabel = F().WoningwaardeTabel;
    // Starting from the last row means that a value above every row limit still gets a percentage.
    const TWoningwaardeRij* rij = &tabel.back();
    for (const TWoningwaardeRij& r : tabel)
        if (r.WaardeTot >= waarde) {
            rij = &r;
            break;
        }
    // The two divisions by 100 undo the x 100 storage and the percentage: a stored 50 on a value
    // of 300,000 gives 1,500.
    return ChkTrunc(static_cast<long double>(rij->*kolom) / 100 * waarde / 100 + 0.0001L);
}

int32_t NaarDagen(int32_t dagen, int jaar, int32_t bedrag, long double opslag)
{
    // The divisor is the length of the given year, so a full leap year also yields the whole
    // amount. For 2021, 73 days of 1,500 give 300.
    const int32_t dagenJaar = AantalDagenJaar(QString::number(jaar));
    return ChkTrunc(static_cast<long double>(dagen) / dagenJaar * bedrag + opslag);
}

}  // namespace

// ---------------------------------------------------------------------------
// Travel by public transport
// ---------------------------------------------------------------------------

int32_t BerekenReisaftrek(int32_t afstand, int32_t dagenPerWeek, const QString& periode, int32_t& dagenPeriode,
                          int32_t& reisdagen)
{
    dagenPeriode = DagenVan2021(periode);
    reisdagen = 0;
    const long double deel = static_cast<long double>(dagenPeriode) / AantalDagenJaar(kJaar);
    // Four or more days a week, or a distance under 91 km, uses the fixed table; otherwise the
    // deduction is counted per kilometre and `reisdagen` is filled.
    if (dagenPerWeek > 3 || afstand < 91) {
        int32_t bedrag = 0;
        const auto& tabel = F().ReisaftrekTabel;
        // The backward walk does not stop at a match, so the matching row nearest the start of the
        // table wins. If no row reaches the distance, the amount stays 0.
        for (auto it = tabel.rbegin(); it != tabel.rend(); ++it)
            if (it->Afstand >= afstand) bedrag = it->Bedrag;
        // The table amount counts in quarters per weekly day, with at most four: 1,000 at 2 days a
        // week over the whole year gives 500. ReisaftrekMaximum is not applied on this path.
        return ChkTrunc(std::min(dagenPerWeek, 4) / 4.0L * bedrag * deel + 0.9999L);
    }
    // Three days a week over the whole year make 156 travel days. The addend is small, so a part
    // of a day is normally dropped.
    reisdagen = ChkTrunc(dagenPerWeek * 52 * deel + 0.05L);
    const int32_t bedrag =
        ChkTrunc(static_cast<long double>(afstand) * reisdagen * F().ReisaftrekKilometertarief / 100 + 0.9999L);
    return std::min(bedrag, F().ReisaftrekMaximum);
}

void MaximeerReisaftrek(int32_t& bedrag) { bedrag = std::min(bedrag, F().ReisaftrekMaximum); }

int32_t MaximumDagen(const QString& periode1, const QString& periode2)
{
    // Takes the larger of the days inside the first period and the days of 2021 outside the
    // second: 120 days against 365 - 265 = 100 gives 120.
    return std::max(std::max(0, 365 - DagenVan2021(periode2)), DagenVan2021(periode1));
}

// ---------------------------------------------------------------------------
// Company car
// ---------------------------------------------------------------------------

int32_t BijtellingNulEmissieAuto(int32_t jaarToelating, int32_t cataloguswaarde, int32_t& meerwaarde)
{
    int32_t grens = 0;
    long double percentage = 0;
    switch (jaarToelating) {
    case 2019: grens = 50000, percentage = 0.04L; break;
    case 2020: grens = 45000, percentage = 0.08L; break;
    case 2021: grens = 40000, percentage = 0.12L; break;
    default: meerwaarde = 0; return 0;
    }
    // Only the part above the year's limit gets the 22% rate. For 2021 a list price of 50,000
    // splits into 40,000 at 12% and 10,000 at 22%, and `meerwaarde` becomes 10,000.
    meerwaarde = std::max(0, ChkSub(cataloguswaarde, grens));
    return ChkTrunc(std::min(grens, cataloguswaarde) * percentage + meerwaarde * 0.22L);
}

int32_t BijtellingPercentage(int32_t variant, const QString& soort)
{
    // Only the first character of the kind counts; an empty or unknown kind falls in the 25 group.
    const QString s = soort.left(1);
    const bool laag = s == QLatin1String("4") || s == QLatin1String("6") || s == QLatin1String("7") ||
                      s == QLatin1String("8");
    int32_t percentage = laag ? 22 : 25;
    // Variant 1 replaces the base for every kind, but later steps can still override it: kind "5"
    // ends at 35 in any variant, while kind "3" keeps the 4.
    if (variant == 1) {
        percentage = 4;
        if (s == QLatin1String("7")) percentage = 8;
        if (s == QLatin1String("8")) percentage = 12;
    }
    if (laag) return percentage;
    if (s == QLatin1String("3")) {
        if (variant == 2) percentage = 15;
        if (variant == 3 || variant == 4) percentage = 21;
    }
    if (s == QLatin1String("5")) percentage = 35;
    return percentage;
}

// ---------------------------------------------------------------------------
// Own dwelling and business premises
// ---------------------------------------------------------------------------

int32_t WoningforfaitTabel2021(int32_t waarde, int32_t dagen)
{
    if (waarde < 0) return 0;
    int32_t bedrag = 0;
    // Above the limit only the excess is charged at 2.35%, on top of a fixed amount: 1,210,000
    // gives 2,350 + 5,550 = 7,900 for a full year.
    if (waarde > 1110000)
        bedrag = ChkAdd(ChkTrunc((waarde - 1110000) * 0.0235L + 0.0001L), 5550);
    else
        bedrag = WoningTabelBedrag(waarde, &TWoningwaardeRij::EigenWoning2021);
    return NaarDagen(dagen, 2021, bedrag, 0.001L);
}

int32_t WoningforfaitTabelB2021(int32_t waarde, int32_t dagen)
{
    if (waarde <= 0) return 0;
    int32_t bedrag = 0;
    if (waarde > 1110000)
        bedrag = ChkAdd(ChkTrunc((waarde - 1110000) * 0.0235L), 16095);
    else
        bedrag = WoningTabelBedrag(waarde, &TWoningwaardeRij::Bedrijfspand2021);
    return NaarDagen(dagen, 2021, bedrag, 0.0001L);
}

int32_t WoningforfaitTabel2020(int32_t waarde, int32_t dagen)
{
    if (waarde <= 0) return 0;
    int32_t bedrag = 0;
    // The limit itself already belongs to the upper branch here, unlike in the 2021 functions:
    // exactly 1,090,000 gives 16,895 for a full year.
    if (waarde >= 1090000)
        bedrag = ChkAdd(ChkTrunc((waarde - 1090000) * 0.0235L), 16895);
    else
        bedrag = WoningTabelBedrag(waarde, &TWoningwaardeRij::Bedrijfspand2020);
    return NaarDagen(dagen, 2020, bedrag, 0.05L);
}

int32_t WoningforfaitVast2021(int32_t waarde, const QString& periode)
{
    if (waarde <= 0) return 0;
    int32_t bedrag = 0;
    // The branches join at the limit: 0.8% of 1,110,000 is 8,880, the fixed part of the upper
    // branch.
    if (waarde <= 1110000)
        bedrag = ChkTrunc(waarde * 0.8L / 100 + 0.0001L);
    else
        bedrag = ChkAdd(ChkTrunc(std::max(0, waarde - 1110000) * 2.35L / 100 + 0.0001L), 8880);
    return NaarDagen(DagenVan2021(periode), 2021, bedrag, 0.0001L);
}

// Rounds up to whole euros: 101 gives 80.8 and so 81.
int32_t TachtigProcent(int32_t bedrag) { return ChkTrunc(bedrag * 0.8L + 0.9999L); }

// ---------------------------------------------------------------------------
// Let dwelling in box 3
// ---------------------------------------------------------------------------

int32_t LeegwaardeRatio(int32_t jaarhuur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur)
{
    // Per mille of the value up to and including, percentage.
    static constexpr struct {
        int32_t promille;
        int32_t percentage;
    } kTabel[] = {{10, 45}, {20, 51}, {30, 56}, {40, 62}, {50, 67}, {60, 73}, {70, 78}};

    const bool vast = vlag == QLatin1String("j");
    // With "j" the entered rent is ignored. The rent used is set before the early exit, so the
    // caller receives it in every case.
    gebruikteHuur = vast ? ChkTrunc(waarde * 0.035L + 0.0001L) : jaarhuur;
    // Also keeps the division below from a zero value. The 0 makes WaardeVerhuurdeWoning return 0,
    // not the full value.
    if (waarde <= 0 || gebruikteHuur <= 0) return 0;
    // The fixed case uses 35 directly, so the cut of the used rent to whole euros cannot move it
    // to another row; it gives 62%. An entered rent of 11,000 on 300,000 is about 36.7 per mille,
    // also 62%.
    const long double promille = vast ? 35 : static_cast<long double>(gebruikteHuur) / waarde * 1000;
    for (const auto& r : kTabel)
        if (promille <= r.promille) return r.percentage;
    return 85;
}

int32_t WaardeVerhuurdeWoning(int32_t jaarhuur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur)
{
    const int32_t percentage = LeegwaardeRatio(jaarhuur, waarde, vlag, gebruikteHuur);
    return std::max(0, ChkTrunc(percentage / 100.0L * waarde + 0.0001L));
}

int32_t AfgebouwdBedrag1345(int32_t bedrag)
{
    // Up to 1,345 the amount is kept; above that it shrinks by 2.5 per euro, rounded up, until it
    // ends after 1,882. So 1,346 gives 1,343, 1,800 gives 208 and 1,882 gives 3.
    if (bedrag < 0 || bedrag > 1882) return 0;
    if (bedrag <= 1345) return bedrag;
    return std::min({bedrag, 1345, ChkTrunc((1883 - bedrag) * 2.5L + 0.9999L)});
}

// ---------------------------------------------------------------------------
// Specific health-care costs and weekend care
// ---------------------------------------------------------------------------

int32_t BerekenDrempelZorgkosten(int32_t drempelinkomen, int32_t personen)
{
    int32_t minimum = F().ZorgkostenDrempelMinimum;
    // The minimum doubles only for exactly 2 persons; the income percentages below do not depend
    // on the number.
    if (personen == 2) minimum = ChkMul(minimum, 2);
    const int32_t inkomen = std::max(0, drempelinkomen);
    const int32_t grens = F().ZorgkostenDrempelInkomensgrens;
    // Each bracket is cut to whole euros separately, so the sum can be one euro lower than a
    // single cut over the total.
    const int32_t drempel = ChkAdd(ChkTrunc(std::min(inkomen, grens) * 0.0165L + 0.0001L),
                                   ChkTrunc(std::max(0, inkomen - grens) * 0.0575L + 0.0001L));
    return std::max(minimum, drempel);
}

int32_t InkomensKlasse(int32_t inkomen)
{
    const int32_t i = std::max(0, inkomen);
    if (i <= F().GezinshulpGrens1) return 0;
    if (i <= F().GezinshulpGrens2) return 1;
    if (i <= F().GezinshulpGrens3) return 2;
    return 3;
}

int32_t DrempelGezinshulp(int32_t inkomen)
{
    // The class number serves as the percentage: 40,000 in class 2 would give 800. A negative
    // income is class 0 and gives 0.
    return ChkTrunc(static_cast<long double>(InkomensKlasse(inkomen)) * inkomen / 100 + 0.0001L);
}

int32_t VerhogingZorgkosten(int32_t kosten, int32_t drempelinkomen, int32_t aowCode, int32_t& soort)
{
    soort = 0;
    // An income equal to the limit still gets the increase. Above it both the result and `soort`
    // are 0; otherwise `soort` tells which percentage was used, 1 the general one and 2 the one
    // for codes above 64.
    if (drempelinkomen > F().ZorgkostenVerhogingInkomensgrens) return 0;
    int32_t percentage = F().ZorgkostenVerhoging;
    soort = 1;
    if (aowCode > 64) {
        percentage = F().ZorgkostenVerhogingAOW;
        soort = 2;
    }
    return ChkTrunc(percentage / 100.0L * kosten + 0.9999L);
}

int32_t DagenMaalDagbedrag(int32_t dagen) { return ChkMul(dagen, F().WeekenduitgavenDagbedrag); }

int32_t KilometersMaalTarief(int32_t kilometers)
{
    // The rate is in cents per kilometre, and the total is rounded up once: 10 km at a rate of 21
    // is 2.10 and gives 3.
    return ChkTrunc(static_cast<long double>(kilometers) * F().WeekenduitgavenKilometertarief / 100 + 0.9999L);
}

// ---------------------------------------------------------------------------
// Study costs and study finance
// ---------------------------------------------------------------------------

int32_t AftrekScholingsuitgaven(int32_t kosten, bool gemaximeerd, int32_t& nietAftrekbaar)
{
    int32_t aftrekbaar = std::max(0, ChkSub(kosten, F().ScholingsuitgavenDrempel));
    if (gemaximeerd) aftrekbaar = std::min(aftrekbaar, F().ScholingsuitgavenMaximum);
    // Holds the threshold as well as anything cut off by the maximum, so both parts together
    // always equal the costs.
    nietAftrekbaar = ChkSub(kosten, aftrekbaar);
    return aftrekbaar;
}

QString OpleidingsNiveau(const QString& antwoord)
{
    // Every answer other than a lower-case "m", also an empty one, counts as HBO/WO.
    return antwoord == QLatin1String("m") ? QStringLiteral("MBO") : QStringLiteral("HBO/WO");
}

int32_t AantalMaandenTussen(const QString& van, const QString& tot)
{
    if (van.size() != 8 || tot.size() != 8) return 0;
    const int jaarVan = van.mid(4, 4).toInt();
    const int jaarTot = tot.mid(4, 4).toInt();
    const int maandVan = van.mid(2, 2).toInt();
    const int maandTot = tot.mid(2, 2).toInt();
    // Both end months count in full and the days are ignored: September to December is 4, and
    // September to August of the next year is 8 - 9 + 13 = 12. Dates two or more calendar years
    // apart, or in reverse order by year, give 0.
    if (jaarTot == jaarVan) return std::max(0, maandTot - maandVan + 1);
    if (jaarTot == jaarVan + 1) return std::max(0, maandTot - maandVan + 13);
    return 0;
}

int32_t StudiejaarGrens(int32_t beginjaar, const QString& begindatum, const QString& einddatum, const QString& niveau)
{
    if (beginjaar == 0) return 0;
    const bool mbo = niveau == QLatin1String("m");
    const QString eersteDag = (mbo ? QStringLiteral("0108") : QStringLiteral("0109")) + QString::number(beginjaar);
    const QString laatsteDag =
        (mbo ? QStringLiteral("3107") : QStringLiteral("3108")) + QString::number(ChkAdd(beginjaar, 1));
    // The start is tested first, so a study that both starts too early and ends too late gives 1.
    // The first and last day themselves are still inside the school year.
    if (DatumEerder(begindatum, eersteDag)) return 1;
    if (DatumEerder(laatsteDag, einddatum)) return 2;
    return 0;
}

void WisStudieRecord(TStudieRecord& studie)
{
    // Clears only the results; the entered level, year and dates stay.
    studie.Maanden = 0;
    studie.Jaartekst.clear();
    studie.Soort = 0;
    studie.Bedrag = 0;
}

void BepaalStudiefinancieringsjaren(TStudieRecord& studie)
{
    // Old results must go first, because the exits and branches below do not set every field.
    WisStudieRecord(studie);
    if (!studie.Begindatum.isEmpty() && !studie.Einddatum.isEmpty())
        studie.Maanden = AantalMaandenTussen(studie.Begindatum, studie.Einddatum);
    // Without a countable period or a level, the kind stays 0 and the amount 0.
    if (studie.Maanden == 0 || studie.Niveau.isEmpty()) return;
    if (studie.Beginjaar <= 2009) {
        studie.Soort = 3;
    } else if (studie.Beginjaar <= 2014) {
        // Only the second half of the school year: 2012 gives "/2013".
        studie.Jaartekst = QLatin1Char('/') + QString::number(studie.Beginjaar + 1);
        studie.Soort = StudiejaarGrens(studie.Beginjaar, studie.Begindatum, studie.Einddatum, studie.Niveau);
        const QString niveau = studie.Niveau.left(1).toUpper();
        // The yearly amount is spread over twelve months and rounded up: 10 months at level "h"
        // give 2,035.83 and so 2,036. Any other letter leaves the amount at 0.
        if (niveau == QLatin1String("M"))
            studie.Bedrag = ChkTrunc(studie.Maanden * 1693 / 12.0L + 0.9999L);
        else if (niveau == QLatin1String("W") || niveau == QLatin1String("H"))
            studie.Bedrag = ChkTrunc(studie.Maanden * 2443 / 12.0L + 0.9999L);
    } else {
        studie.Soort = 4;
    }
}

// ---------------------------------------------------------------------------
// Gifts
// ---------------------------------------------------------------------------

int32_t DrempelGiften(int32_t inkomen)
{
    // The percentage is rounded down here but up in MaximumGiften: an income of 30,005 gives 300
    // before the minimum is applied, and a maximum of 3,001.
    return std::max(F().GiftenDrempelMinimum, std::max(0, ChkTrunc(inkomen * 0.01L + 0.0001L)));
}

int32_t MaximumGiften(int32_t inkomen) { return std::max(0, ChkTrunc(inkomen * 0.1L + 0.9999L)); }

int32_t VerhogingCultureleGiften(int32_t giften, int32_t alGebruikt, int32_t personen)
{
    const int32_t grens = personen < 2 ? 1250 : 2500;
    // The increase is 25% of the gifts, as far as the limit still has room: for 2 persons, gifts
    // of 8,000 give 2,000, but only 1,500 when 1,000 was already used.
    return std::min(ChkTrunc(std::max(0, giften) * 0.25L + 0.9999L), std::max(0, ChkSub(grens, alGebruikt)));
}

// ---------------------------------------------------------------------------
// Annual and reserve room for annuity premiums
// ---------------------------------------------------------------------------

int32_t Premiegrondslag2021(int32_t inkomen)
{
    return std::min(std::max(0, ChkSub(inkomen, F().Franchise2021)), F().MaxPremiegrondslag2021);
}

int32_t DeelDoorJaardeler(int32_t bedrag, int32_t jaar)
{
    // Keeps a year outside 2016 to 2021 from reaching the table; such a year converts to 0.
    if (jaar < 2016 || jaar > 2021) return 0;
    return ChkTrunc(bedrag / F().Jaardeler[jaar]);
}

int32_t BerekenJaarruimte2021(int32_t aowCode, int32_t inkomen, int32_t omTeRekenen, int32_t dotatieFOR,
                              int32_t factorA, int32_t& omgerekend, int32_t& totaleVermindering,
                              int32_t& brutoRuimte, int32_t& factorADeel)
{
    // Zeroed before the age exit, so a person with a code above 64 gets no stale figures.
    omgerekend = totaleVermindering = brutoRuimte = factorADeel = 0;
    if (aowCode > 64) return 0;
    factorADeel = ChkTrunc(factorA * 6.27L);
    // The gross room is rounded up while the factor A part is rounded down: a base of 10,001 gives
    // 1,331, and a factor A of 101 gives 633.
    brutoRuimte = ChkTrunc(Premiegrondslag2021(inkomen) * 0.133L + 0.99999L);
    omgerekend = DeelDoorJaardeler(std::max(0, omTeRekenen), 2021);
    totaleVermindering = ib::ChkSom({std::max(0, dotatieFOR), omgerekend, factorADeel});
    return std::max(0, ChkSub(brutoRuimte, totaleVermindering));
}

void BerekenJaarruimteJaar(TJaarruimteJaar& jaar, const TJaarruimteInvoer& invoer, int32_t jaartal)
{
    // The year picks every rate below, so one function serves all earlier years.
    const int32_t franchise = F().Franchise[jaartal];
    jaar.Premiegrondslag = std::min(std::max(0, ChkSub(invoer.Inkomen, franchise)), F().MaxPremiegrondslag[jaartal]);
    jaar.BrutoRuimte = ChkTrunc(jaar.Premiegrondslag * F().JaarruimtePercentage[jaartal] + 0.9999L);
    jaar.FactorADeel = std::max(0, ChkTrunc(invoer.FactorA * F().FactorAVermenigvuldiger[jaartal]));
    jaar.Omgerekend = DeelDoorJaardeler(invoer.OmTeRekenen, jaartal);
    jaar.TotaleVermindering = ib::ChkSom(
        {std::max(0, invoer.DotatieFOR), jaar.FactorADeel, jaar.Omgerekend, std::max(0, invoer.OverigeVermindering)});
    jaar.Ruimte = std::max(0, ChkSub(jaar.BrutoRuimte, jaar.TotaleVermindering));
    jaar.Onbenut = std::max(0, ChkSub(jaar.Ruimte, std::max(0, invoer.EerderBenut)));
    // A positive entered room wins over the computed one. With a room of 3,000 and 1,200 used
    // earlier, `Onbenut` is 1,800, yet an entered 2,000 is carried forward. `Benut` and
    // `Restruimte` are left for BenutRuimte.
    jaar.OvergebrachteRuimte = invoer.IngevoerdeRuimte > 0 ? invoer.IngevoerdeRuimte : jaar.Onbenut;
}

int32_t BenutRuimte(TJaarruimteJaar& jaar, int32_t bedrag)
{
    // Needs `OvergebrachteRuimte` filled. The return value is the part of the amount that did not
    // fit, which can be passed on to another year: 2,500 against a room of 1,800 leaves 700.
    jaar.Benut = std::max(0, std::min(jaar.OvergebrachteRuimte, bedrag));
    jaar.Restruimte = ChkSub(jaar.OvergebrachteRuimte, jaar.Benut);
    return std::max(0, ChkSub(bedrag, jaar.Benut));
}

int32_t BerekenReserveringsruimte(const QString& geboortedatum, int32_t onbenutteJaarruimten,
                                  int32_t premiegrondslag, int32_t& vlag)
{
    int32_t ruimte = ChkTrunc(std::max(0, premiegrondslag) * 0.17L + 0.9999L);
    // The flag names the limit that decided the result: 0 the unused annual rooms, 1 the 17% of
    // the base, 2 or 3 the general or higher maximum. A maximum overwrites an earlier 1.
    vlag = ruimte < onbenutteJaarruimten ? 1 : 0;
    ruimte = std::min(ruimte, onbenutteJaarruimten);

    // Persons within ten years of the state-pension age have the higher maximum.
    int32_t jaren = 0, dagen = 0, maanden = 0;
    VerschilDatums(geboortedatum, QStringLiteral("01012021"), jaren, dagen, maanden);
    const TAOWLeeftijd& aow = AOWLeeftijdTabel(2021);
    // Compared in whole months, without the remaining days. For a pension age of 66 years and 4
    // months the higher maximum starts at 796 - 120 = 676 months, which is 56 years and 4 months.
    const bool ouder = jaren * 12 + maanden >= aow.Jaren * 12 + aow.Maanden - 120;
    const int32_t maximum = ouder ? F().ReserveringsruimteMaximumOuderen : F().ReserveringsruimteMaximum;
    if (maximum < ruimte) vlag = ouder ? 3 : 2;
    return std::min(ruimte, maximum);
}

// ---------------------------------------------------------------------------
// Set-off helpers
// ---------------------------------------------------------------------------

int32_t Verreken(int32_t bedrag, int32_t beschikbaar, int32_t& rest)
{
    // Uses no more than is available and never less than 0: 500 against 300 uses 300 and leaves 0.
    // A negative available amount is not used and returns unchanged in `rest`.
    const int32_t gebruikt = std::max(0, std::min(beschikbaar, std::max(0, bedrag)));
    rest = ChkSub(beschikbaar, gebruikt);
    return gebruikt;
}

int32_t BeperkTotRuimte(int32_t a, int32_t b, int32_t ruimte, int32_t e, int32_t& overschot)
{
    const int32_t d = std::max(0, ChkSub(a, b));
    // The excess is measured before `e` is taken off: with a 1,000, b 200, room 500 and e 100, the
    // difference is 800, the excess 300 and the result 400.
    overschot = std::max(0, ChkSub(d, ruimte));
    return std::max(0, ChkSub(std::min(ruimte, d), e));
}

int32_t EvenredigVerschil(int32_t a, int32_t b, int32_t c)
{
    if (a == 0 || a < b || a < c) return 0;
    // With b or c zero the formula reduces to a plain subtraction, done here in integers without
    // rounding.
    if (b == 0) return ChkSub(a, c);
    if (c == 0) return ChkSub(a, b);
    // Both reductions work proportionally on a: 1,000 with b 200 and c 500 gives 500 / 1,000 x 800
    // = 400. There is no addend, so a fraction is dropped.
    return ChkTrunc(static_cast<long double>(ChkSub(a, c)) / a * ChkSub(a, b));
}
