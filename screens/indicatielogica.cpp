/*
 * Answers the indication screen's questions from the global figures and searches the partners'
 * shares by trying combinations. Aandeel ties a share number to its item, so reading, setting and
 * searching agree on it. OptimaliseerIndicatieVerdeling calculates once for the starting total,
 * then hands ZoekIndicatieVerdeling a function that sets a candidate, recalculates and returns the
 * total, so the search itself does not touch the figures. Because each trial overwrites them,
 * g_bezig keeps a second search out meanwhile.
 */
#include "screens/indicatielogica.h"

#include "calc/fiscal/leeftijden.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "foundation/checkedint.h"

namespace {

constexpr int kJaar = 2022;
constexpr int32_t kBox3GrensAlleen = 31747;
constexpr int32_t kBox3GrensPartners = 63494;

TIndicatieGegevens& I() { return IndicatieGegevens(); }
// Item n (1..200) of person p and common item n (0..63).
int32_t& A(int p, int n) { return I().Waarde(p, n - 1); }
int32_t& G(int n) { return I().Gemeen(n); }

// The common items holding each share; the personal deductions' share is
// the declarant's item 92.
constexpr std::array<int, 3> kAandeelItem{57, 58, 49};

// Returns a reference into the figures, so assigning to it changes the indication. The personal
// deductions have to be tested first: kAandeelItem has three entries and index 3 would fall
// outside it.
int32_t& Aandeel(int k) { return k == indverdeling::Persoonsgebonden ? A(0, 92) : G(kAandeelItem[static_cast<std::size_t>(k)]); }

int32_t TotaalVerschuldigd() { return ib::ChkAdd(A(0, 123), A(1, 123)); }

bool g_bezig = false;

}  // namespace

const std::array<int32_t, 11>& IndicatieKandidaatAandelen()
{
    static constexpr std::array<int32_t, 11> kandidaten{100, 50, 0, 30, 70, 40, 60, 20, 80, 10, 90};
    return kandidaten;
}

bool IndicatieBox3AangifteNoot(int32_t bankrekeningen, int32_t overigeBezittingen, bool partner,
                               int32_t saldoGrondslag)
{
    // Added in 64 bits, since two large int32 amounts could overflow. The limit itself gives no
    // note: without a partner 31747 is not enough and 31748 is.
    const int64_t bezit = int64_t{bankrekeningen} + overigeBezittingen;
    return bezit > (partner ? kBox3GrensPartners : kBox3GrensAlleen) && saldoGrondslag == 0;
}

TIndicatieLeeftijd IndicatieLeeftijdTekst(QStringView geboortedatum)
{
    const int32_t leeftijd = LeeftijdBeginJaar(geboortedatum, kJaar);
    switch (leeftijd) {
    case -3: return {QStringLiteral(" << invullen "), QStringLiteral("loAlarm")};
    case -2: return {QStringLiteral("Foutieve datum"), QStringLiteral("loAttentie")};
    case -1: return {QStringLiteral("Geboren in 2022"), QStringLiteral("loAttentie")};
    default:
        return {QStringLiteral("Leeftijd op 01-01-2022 is ") + QString::number(leeftijd) + QStringLiteral(" jaar "),
                QStringLiteral("loInfo")};
    }
}

bool IndicatieVerdelingMogelijk()
{
    return G(41) != 0 || G(42) != 0 || G(33) != 0 || A(0, 55) != 0 || A(1, 55) != 0;
}

bool IndicatieHeeftGegevens()
{
    for (int p = 0; p < 2; ++p)
        for (int n : {44, 55, 54, 70, 89})
            if (A(p, n) != 0) return true;
    return false;
}

QString IndicatieOverschrijfVraag(bool overnemen)
{
    const QString regel = QStringLiteral("\n\r");
    return (overnemen ? QStringLiteral("Bij het overnemen van gegevens uit de aangifte")
                      : QStringLiteral("Bij het kopiëren van de aangifte")) +
           regel + QStringLiteral("worden eerder ingevulde gegevens overschreven.") + regel + QStringLiteral("Doorgaan?");
}

TIndicatieAandelen HuidigeIndicatieAandelen()
{
    TIndicatieAandelen a{};
    for (int k = 0; k < indverdeling::AantalAandelen; ++k) a[static_cast<std::size_t>(k)] = Aandeel(k);
    return a;
}

void ZetIndicatieAandelen(const TIndicatieAandelen& aandelen)
{
    for (int k = 0; k < indverdeling::AantalAandelen; ++k) Aandeel(k) = aandelen[static_cast<std::size_t>(k)];
}

TIndicatieZoekUitkomst ZoekIndicatieVerdeling(const TIndicatieAandelen& huidig, int32_t huidigTotaal,
                                              const std::array<bool, indverdeling::AantalAandelen>& leeg,
                                              const std::function<int32_t(const TIndicatieAandelen&)>& bereken)
{
    const auto& kandidaten = IndicatieKandidaatAandelen();
    const int laatste = static_cast<int>(kandidaten.size()) - 1;
    TIndicatieZoekUitkomst uitkomst{huidig, huidigTotaal, 0};
    std::array<int, indverdeling::AantalAandelen> index{};
    // Each open item multiplies the work by eleven: one takes 11 calculations, two take 121, four
    // take 14641. With none open, the one combination of 100 per cent throughout is still
    // calculated.
    for (;;) {
        TIndicatieAandelen probeer{};
        for (std::size_t k = 0; k < probeer.size(); ++k) probeer[k] = kandidaten[static_cast<std::size_t>(index[k])];
        const int32_t totaal = bereken(probeer);
        ++uitkomst.Berekeningen;
        if (totaal < uitkomst.Totaal) {
            uitkomst.Aandelen = probeer;
            uitkomst.Totaal = totaal;
        }
        // Advance like an odometer over the items that are not empty.
        bool verder = false;
        // With box 2 and box 3 open, index {10, 0} has its first place at the last candidate, so
        // that returns to 0 and the second moves on: {0, 1}, or shares 100 and 50. When all open
        // places wrap, verder stays false and the search ends.
        for (std::size_t k = 0; k < index.size(); ++k) {
            if (leeg[k]) continue;
            if (index[k] < laatste) {
                ++index[k];
                verder = true;
                break;
            }
            index[k] = 0;
        }
        if (!verder) return uitkomst;
    }
}

bool IndicatieOptimalisatieBezig() { return g_bezig; }

bool OptimaliseerIndicatieVerdeling(const std::function<void()>& bereken)
{
    if (g_bezig) return false;
    g_bezig = true;
    const TIndicatieAandelen oud = HuidigeIndicatieAandelen();
    try {
        bereken();
        const int32_t huidigTotaal = TotaalVerschuldigd();
        const std::array<bool, indverdeling::AantalAandelen> leeg{G(41) == 0, G(42) == 0, G(33) == 0,
                                                                  ib::ChkAdd(A(0, 55), A(1, 55)) == 0};
        const TIndicatieZoekUitkomst beste =
            ZoekIndicatieVerdeling(oud, huidigTotaal, leeg, [&bereken](const TIndicatieAandelen& aandelen) {
                ZetIndicatieAandelen(aandelen);
                bereken();
                return TotaalVerschuldigd();
            });
        // Only the shares are put back here; the calculated items still belong to the last
        // combination tried, until the indication is calculated again.
        ZetIndicatieAandelen(beste.Aandelen);
    } catch (...) {
        // This also covers a failure of the first calculation. The flag is cleared before the
        // rethrow, or later searches would be refused.
        ZetIndicatieAandelen(oud);
        g_bezig = false;
        throw;
    }
    g_bezig = false;
    return true;
}
