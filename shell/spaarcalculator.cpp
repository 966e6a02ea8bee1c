/*
 * Computes one quantity of a savings plan from the others, month by month, with MaandFactor as the
 * common growth factor. BerekenSpaarplan picks the method by TeBerekenen: the two capitals follow
 * directly, the deposit and the interest are searched with ZoekWaarde over BerekenEindkapitaal,
 * and ItereerNaarDoel counts months for the term. Results are written back into the TSpaarWaarden
 * passed in, while the returned TSpaarUitkomst says how to show them.
 */
#include "shell/spaarcalculator.h"

#include "foundation/getallen.h"

#include <cmath>

TSpaarWaarden& SpaarWaarden()
{
    static TSpaarWaarden waarden;
    return waarden;
}

// The twelfth root of the yearly growth: 12 percent gives 1.12^(1/12), about 1.0095. The
// reciprocal form keeps the logarithm defined at -100 percent, the lower bound of the interest
// search, where the factor is 1/2^(1/12), about 0.944.
long double MaandFactor(long double procent)
{
    const long double a = procent / 100.0L;
    if (procent > 0) return std::exp(std::log(1.0L + a) / 12.0L);
    return 1.0L / std::exp(std::log(1.0L - a) / 12.0L);
}

long double BerekenEindkapitaal(long double begin, long double storting, long double rente, int32_t looptijd)
{
    const long double f = MaandFactor(rente);
    long double k = begin;
    for (int32_t i = 0; i < looptijd; ++i) {
        // Interest comes first and the deposit after it, so a deposit earns nothing in its own
        // month. BerekenBeginkapitaal undoes these two steps in reverse order and must change
        // along with this line.
        k = f * k + storting;
        if (std::fabs(k) > 1e100L) break;
    }
    return k;
}

long double BerekenBeginkapitaal(long double eind, long double storting, long double rente, int32_t looptijd)
{
    const long double f = MaandFactor(rente);
    long double k = eind;
    for (int32_t i = 0; i < looptijd; ++i) {
        k = (k - storting) / f;
        if (std::fabs(k) > 1e100L) break;
    }
    return k;
}

bool TussenGrenzen(long double a, long double b, long double c) { return (a <= b && b <= c) || (c <= b && b <= a); }

long double ZoekWaarde(const std::function<long double(long double)>& functie, long double resultaatTolerantie,
                       long double intervalTolerantie, long double c, long double d, long double doel, bool& gelukt)
{
    gelukt = true;
    long double f = functie(d);
    if (std::fabs(f - doel) <= resultaatTolerantie) return d;
    const long double g = functie(c);
    if (std::fabs(g - doel) <= resultaatTolerantie) return c;
    if (!TussenGrenzen(g, doel, f)) {
        gelukt = false;
        return 0;
    }
    // The target stays between the function's values at c and d, and f stays the value at d. For
    // 10 deposits without interest and target 1000, the bounds -100000 and 100000 give m = 0; the
    // target lies between 0 and 1000000, so c becomes 0. Then m = 50000 gives 500000, the target
    // is not above that, and d becomes 50000.
    while (std::fabs(c - d) > intervalTolerantie) {
        const long double m = (c + d) / 2.0L;
        const long double v = functie(m);
        if (std::fabs(v - doel) <= resultaatTolerantie) return m;
        if (TussenGrenzen(v, doel, f))
            c = m;
        else {
            d = m;
            f = v;
        }
    }
    return (c + d) / 2.0L;
}

// Counts whole months until the end capital is reached, half a unit short being enough. From 1000
// with 100 a month, no interest and a goal of 1250, k runs 1100, 1200, 1300 and the term is 3. A
// goal already met gives term 0 and true. A negative deposit counts downwards in the same way.
bool ItereerNaarDoel(TSpaarWaarden& w)
{
    w.Looptijd = 0;
    long double k = w.Beginkapitaal;
    const long double f = MaandFactor(w.Rente);
    const long double eind = w.Eindkapitaal;
    if (w.Spaarbedrag == 0) return false;
    if (w.Spaarbedrag > 0) {
        while (eind > k + 0.5L && w.Looptijd < 1000) {
            ++w.Looptijd;
            k = f * k + w.Spaarbedrag;
        }
    } else {
        while (!(eind >= k - 0.5L) && w.Looptijd < 1000) {
            ++w.Looptijd;
            k = f * k + w.Spaarbedrag;
        }
    }
    if (w.Looptijd > 999) {
        w.Looptijd = 0;
        return false;
    }
    return true;
}

namespace {

// A rounded result and whether it fitted in 32 bits.
bool Rond(long double x, int32_t& doel)
{
    doel = RondAf(x);
    return !OverloopVlag();
}

TSpaarUitkomst Toon(bool gelukt)
{
    TSpaarUitkomst u;
    u.NulTonen = gelukt;
    u.LabelAan = gelukt;
    u.KanNiet = !gelukt;
    return u;
}

}  // namespace

TSpaarUitkomst BerekenSpaarplan(TSpaarWaarden& w)
{
    long double eind = w.Eindkapitaal;
    const long double begin = w.Beginkapitaal;
    const long double storting = w.Spaarbedrag;
    TSpaarUitkomst u;
    switch (w.TeBerekenen) {
        case spaar::Beginkapitaal:
            u = Toon(Rond(BerekenBeginkapitaal(eind, storting, w.Rente, w.Looptijd), w.Beginkapitaal));
            break;
        case spaar::Eindkapitaal:
            // eind takes the unrounded result, which the inflation correction below then uses.
            eind = BerekenEindkapitaal(begin, storting, w.Rente, w.Looptijd);
            u = Toon(Rond(eind, w.Eindkapitaal));
            break;
        case spaar::Spaarbedrag: {
            // The failure label keeps its state when nothing could be tried.
            w.Spaarbedrag = 0;
            if (w.Looptijd > 0) {
                bool gelukt = false;
                const long double bedrag = ZoekWaarde(
                    [&](long double x) { return BerekenEindkapitaal(begin, x, w.Rente, w.Looptijd); }, 0.5L, 0.5L,
                    -100000.0L, 100000.0L, eind, gelukt);
                if (gelukt) u = Toon(Rond(bedrag, w.Spaarbedrag));
            }
            break;
        }
        case spaar::Rente: {
            u.KanNiet = false;
            // In these cases no interest rate changes the end capital, so there is nothing to
            // search: with no starting capital and one month, a deposit of 100 gives 100 at any
            // rate.
            const bool zonderRente = w.Looptijd == 0 || (std::fabs(storting) < 0.4L && std::fabs(begin) < 0.4L) ||
                                     (std::fabs(begin) < 0.4L && w.Looptijd == 1);
            if (zonderRente) {
                w.Rente = 0;
                break;
            }
            bool gelukt = false;
            w.Rente = ZoekWaarde([&](long double x) { return BerekenEindkapitaal(begin, storting, x, w.Looptijd); },
                                 0.5L, 0.05L, -100.0L, 100.0L, eind, gelukt);
            u = Toon(gelukt);
            break;
        }
        case spaar::Looptijd:
            u = Toon(ItereerNaarDoel(w));
            break;
        default:
            break;
    }
    // Divides the end capital by the inflation factor once per month of the term: 10000 after 12
    // months at 2 percent gives 10000 / 1.02, about 9804. It comes after the switch so that a
    // newly computed term or end capital counts.
    u.CorrectieZichtbaar =
        Rond(std::exp(std::log(1.0L / MaandFactor(w.Inflatie)) * w.Looptijd) * eind, w.EindkapitaalGecorrigeerd);
    return u;
}
