#pragma once

// A text of fixed capacity as the stored records hold it: at most N
// Windows-1252 characters. Kept as bytes, so what is held is exactly what
// is stored: a longer text is cut to N characters and a character that
// Windows-1252 cannot hold becomes '?'.

#include "foundation/cp1252.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// A short text decoded into a buffer on the stack, so that it is read
// without building a QString; it views the text as QStringView.
template <int N>
class TStapelTekst {
public:
    TStapelTekst(const char* bytes, int lengte) : m_lengte(lengte)
    {
        for (int i = 0; i < lengte; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            m_tekens[i] = b < 0x80 ? char16_t(b) : ib::Cp1252NaarUnicode(b);
        }
    }
    QStringView View() const { return QStringView(m_tekens, m_lengte); }
    operator QStringView() const { return View(); }
    bool isEmpty() const { return m_lengte == 0; }

private:
    char16_t m_tekens[N];
    int m_lengte;
};

template <int N>
class TKorteTekst {
    static_assert(N > 0 && N < 256, "a short text holds 1 to 255 characters");

public:
    static constexpr int Capaciteit = N;

    TKorteTekst() = default;
    explicit TKorteTekst(const QString& tekst) { Zet(tekst); }

    QString Tekst() const { return ib::VanCp1252(m_tekens.data(), m_lengte); }
    // The text decoded on the stack, for reading without allocating.
    TStapelTekst<N> Stapel() const { return TStapelTekst<N>(m_tekens.data(), m_lengte); }
    // The first character as stored (Windows-1252), 0 for an empty text: a
    // one-character answer compared without decoding it.
    char Teken() const { return m_lengte ? m_tekens[0] : '\0'; }
    QByteArray Bytes() const { return QByteArray(m_tekens.data(), m_lengte); }
    int Lengte() const { return m_lengte; }
    bool IsLeeg() const { return m_lengte == 0; }

    void Zet(const QString& tekst)
    {
        m_tekens.fill('\0');
        m_lengte = static_cast<uint8_t>(ib::NaarCp1252(tekst, m_tekens.data(), N));
    }
    void ZetBytes(const QByteArray& bytes)
    {
        m_lengte = static_cast<uint8_t>(std::min<qsizetype>(bytes.size(), N));
        m_tekens.fill('\0');
        std::memcpy(m_tekens.data(), bytes.constData(), m_lengte);
    }
    void Wis()
    {
        m_lengte = 0;
        m_tekens.fill('\0');
    }

    // Upper-cases a to z where the text is stored, when every character is
    // plain ASCII (then the result is exactly what storing the upper-cased
    // text would give); false, and nothing changed, otherwise.
    bool HoofdlettersAscii()
    {
        for (int i = 0; i < m_lengte; ++i)
            if (static_cast<unsigned char>(m_tekens[i]) >= 0x80) return false;
        for (int i = 0; i < m_lengte; ++i)
            if (m_tekens[i] >= 'a' && m_tekens[i] <= 'z') m_tekens[i] = static_cast<char>(m_tekens[i] - 32);
        return true;
    }

    // The same stored text. The bytes past the length are always zero, so the
    // whole buffer is compared: a comparison of fixed size needs no call.
    bool operator==(const TKorteTekst& ander) const
    {
        return m_lengte == ander.m_lengte && std::memcmp(m_tekens.data(), ander.m_tekens.data(), N) == 0;
    }

private:
    uint8_t m_lengte = 0;
    std::array<char, N> m_tekens{};
};
