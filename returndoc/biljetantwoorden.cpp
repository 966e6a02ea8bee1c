/*
 * Keeps the answers in one static array; reading and writing share one range-checked accessor, and
 * reads hand out a copy.
 */
#include "returndoc/biljetantwoorden.h"

#include "foundation/checkedint.h"

#include <array>

namespace {
std::array<std::array<QString, 20>, 2>& Antwoorden()
{
    static std::array<std::array<QString, 20>, 2> a;
    return a;
}

QString& Antwoord(int p, int n)
{
    return Antwoorden()[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))][static_cast<std::size_t>(ib::ChkIndex(n, 0, 19))];
}
}  // namespace

QString BiljetAntwoord(int p, int n) { return Antwoord(p, n); }

// An empty text clears the answer; "Ja" is stored as "J".
void ZetBiljetAntwoord(int p, int n, const QString& tekst) { Antwoord(p, n) = tekst.left(1); }

void ResetBiljetAntwoorden()
{
    for (auto& persoon : Antwoorden())
        for (QString& a : persoon) a.clear();
}
