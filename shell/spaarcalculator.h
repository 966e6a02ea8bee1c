#pragma once

// The savings calculator: the five quantities of a savings plan with a
// deposit at the end of every month (starting capital, monthly deposit,
// effective annual interest, term in months, end capital). One quantity is
// computed from the other four; the end capital is also given in today's
// money for a yearly inflation. The values live while the program runs and
// are kept between openings of the window; they use no data of the return.

#include <cstdint>
#include <functional>
#include <optional>

namespace spaar {
// The quantity to compute (TeBerekenen).
constexpr int Beginkapitaal = 0, Eindkapitaal = 1, Spaarbedrag = 2, Rente = 3, Looptijd = 4;
}  // namespace spaar

struct TSpaarWaarden {
    int32_t Beginkapitaal = 0;
    int32_t Spaarbedrag = 0;
    long double Rente = 0;  // effective percent per year
    int32_t Looptijd = 0;   // months
    int32_t Eindkapitaal = 0;
    long double Inflatie = 0;  // percent per year
    int32_t EindkapitaalGecorrigeerd = 0;
    int TeBerekenen = spaar::Eindkapitaal;
};

// The calculator's values of this run.
TSpaarWaarden& SpaarWaarden();

// How the computed quantity's row shows the outcome.
struct TSpaarUitkomst {
    bool NulTonen = false;   // its grid shows a zero value
    bool LabelAan = false;   // its label is enabled
    // "kan niet worden berekend " shown; empty: left as it was.
    std::optional<bool> KanNiet;
    bool CorrectieZichtbaar = false;  // the inflation-corrected end capital is shown
};

// The monthly factor of an effective annual percentage; a negative rate
// gives the reciprocal of the factor of the same positive rate, 0 gives 1.
long double MaandFactor(long double procent);
// The capital after the term; stops early once it exceeds 1e100 in size.
long double BerekenEindkapitaal(long double begin, long double storting, long double rente, int32_t looptijd);
// The starting capital that reaches the end capital.
long double BerekenBeginkapitaal(long double eind, long double storting, long double rente, int32_t looptijd);
// b lies between a and c, bounds included, in either order.
bool TussenGrenzen(long double a, long double b, long double c);
// Interval halving of the function between the bounds c and d towards the
// target; gelukt is false (result 0) when the target is not between the
// function's values at the bounds.
long double ZoekWaarde(const std::function<long double(long double)>& functie, long double resultaatTolerantie,
                       long double intervalTolerantie, long double c, long double d, long double doel, bool& gelukt);
// The term that reaches the end capital, at most 999 months; false (term
// 0) when it cannot be reached or the deposit is 0.
bool ItereerNaarDoel(TSpaarWaarden& w);

// Computes the marked quantity and the inflation-corrected end capital.
TSpaarUitkomst BerekenSpaarplan(TSpaarWaarden& w);
