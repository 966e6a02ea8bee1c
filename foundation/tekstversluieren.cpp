#include "foundation/tekstversluieren.h"

#include "foundation/cp1252.h"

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

// The scrambled form is stored in Windows-1252 settings files, as the bytes
// 33..132: codes from 128 up are the characters those bytes stand for there
// (0x80 the euro sign), so that they survive the file and read back.
QChar Teken(int code) { return QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>(kEersteCode + code))); }

int Code(QChar teken)
{
    const QByteArray byte = ib::NaarCp1252(QString(teken));
    return ((static_cast<unsigned char>(byte.at(0)) - kEersteCode) % kBereik + kBereik) % kBereik;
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
        // A settings file drops quotes around a value: the form never starts
        // with one.
        do
            c = int(QRandomGenerator::global()->bounded(kBereik));
        while (&c == &k[0] && (Teken(c) == u'"' || Teken(c) == u'\''));
        uit += Teken(c);
    }
    for (int i = 0; i < tekst.size(); ++i) {
        // Characters outside 32..131 cannot be represented and come back as
        // another character of the range.
        const int plat = ((int(tekst[i].unicode()) - kPlatEerste) % kBereik + kBereik) % kBereik;
        uit += Teken((plat + Verschuiving(k[0], k[1], k[2], i)) % kBereik);
    }
    return uit;
}

QString OntcijferTekst(const QString& tekst)
{
    if (tekst.size() <= 3) return {};
    int k[3];
    for (int j = 0; j < 3; ++j) k[j] = Code(tekst[j]);
    QString uit;
    for (int i = 3; i < tekst.size(); ++i) {
        const int code = Code(tekst[i]);
        const int plat = (code - Verschuiving(k[0], k[1], k[2], i - 3) + kBereik) % kBereik;
        uit += QChar(char16_t(kPlatEerste + plat));
    }
    return uit;
}
