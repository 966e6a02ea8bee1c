#include "foundation/tekstversluieren.h"

#include <QRandomGenerator>

#include <array>

namespace {

constexpr int kBereik = 100;     // printable range of the scrambled form
constexpr int kEersteCode = 33;  // its first code
constexpr int kPlatEerste = 32;  // plain characters 32..131 survive
constexpr int kTabelGrootte = 1123;

// The substitution table: a fixed pseudo-random sequence of shifts 0..99. Its
// values only need to be the same for both directions.
const std::array<int, kTabelGrootte>& Tabel()
{
    static const std::array<int, kTabelGrootte> tabel = [] {
        std::array<int, kTabelGrootte> t{};
        uint32_t x = 0x2F6E2B1u;
        for (int& v : t) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            v = int(x % kBereik);
        }
        return t;
    }();
    return tabel;
}

int Verschuiving(int k0, int k1, int k2, int positie)
{
    const int index = (k0 * 7 + k1 * 31 + k2 * 101 + positie * 13) % kTabelGrootte;
    return Tabel()[size_t(index)];
}

}  // namespace

QString VercijferTekst(const QString& tekst)
{
    int k[3];
    QString uit;
    for (int& c : k) {
        c = int(QRandomGenerator::global()->bounded(kBereik));
        uit += QChar(char16_t(kEersteCode + c));
    }
    for (int i = 0; i < tekst.size(); ++i) {
        // Characters outside 32..131 cannot be represented and come back as
        // another character of the range.
        const int plat = ((int(tekst[i].unicode()) - kPlatEerste) % kBereik + kBereik) % kBereik;
        uit += QChar(char16_t(kEersteCode + (plat + Verschuiving(k[0], k[1], k[2], i)) % kBereik));
    }
    return uit;
}

QString OntcijferTekst(const QString& tekst)
{
    if (tekst.size() <= 3) return {};
    int k[3];
    for (int j = 0; j < 3; ++j) k[j] = ((int(tekst[j].unicode()) - kEersteCode) % kBereik + kBereik) % kBereik;
    QString uit;
    for (int i = 3; i < tekst.size(); ++i) {
        const int code = ((int(tekst[i].unicode()) - kEersteCode) % kBereik + kBereik) % kBereik;
        const int plat = (code - Verschuiving(k[0], k[1], k[2], i - 3) + kBereik) % kBereik;
        uit += QChar(char16_t(kPlatEerste + plat));
    }
    return uit;
}
