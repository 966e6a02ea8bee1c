#pragma once

// Fixed-size stored records (the blocks of a document stream, the rows of the
// record files) as plain byte buffers with field accessors at fixed offsets.
// Integers are little-endian; a short text is a length byte followed by its
// Windows-1252 characters in a field of fixed capacity. Every offset is
// checked against the record's size, and a length byte read from a record is
// clamped to the field's capacity, so a damaged record never reads beyond
// its field.

#include "foundation/checkedint.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace ib {

inline int32_t LeesInt32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return static_cast<int32_t>(u);
}

inline void SchrijfInt32(char* p, int32_t waarde)
{
    const auto u = static_cast<uint32_t>(waarde);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
int16_t LeesInt16(const char* p);
void SchrijfInt16(char* p, int16_t waarde);
uint16_t LeesWord(const char* p);
void SchrijfWord(char* p, uint16_t waarde);

// A record of a fixed number of bytes, zeroed when made.
class TRecordBytes {
public:
    explicit TRecordBytes(int grootte = 0) : m_data(grootte, '\0') {}

    int Grootte() const { return static_cast<int>(m_data.size()); }
    void Wis() { m_data.fill('\0'); }

    const QByteArray& Bytes() const { return m_data; }
    char* Data() { return m_data.data(); }
    const char* Data() const { return m_data.constData(); }

    // Takes the bytes of a stored record of the same size; false (record
    // unchanged) when the size differs.
    bool ZetBytes(const QByteArray& bytes);

    // Inline, as the field reads and writes of the calculation's row steps are.
    uint8_t Byte(int offset) const
    {
        Controleer(offset, 1);
        return static_cast<uint8_t>(m_data.constData()[offset]);
    }
    void ZetByte(int offset, uint8_t waarde)
    {
        Controleer(offset, 1);
        m_data.data()[offset] = static_cast<char>(waarde);
    }
    int16_t Int16(int offset) const;
    void ZetInt16(int offset, int16_t waarde);
    uint16_t Word(int offset) const;
    void ZetWord(int offset, uint16_t waarde);
    int32_t Int32(int offset) const
    {
        Controleer(offset, 4);
        return LeesInt32(m_data.constData() + offset);
    }
    void ZetInt32(int offset, int32_t waarde)
    {
        Controleer(offset, 4);
        SchrijfInt32(m_data.data() + offset, waarde);
    }

    // A short text of at most `capaciteit` characters at `offset` (the field
    // takes capaciteit + 1 bytes). The length byte is clamped to the capacity.
    QString Tekst(int offset, int capaciteit) const;
    // Cut to the capacity; the rest of the field is zeroed.
    void ZetTekst(int offset, int capaciteit, const QString& tekst);

    bool operator==(const TRecordBytes& ander) const { return m_data == ander.m_data; }

private:
    void Controleer(int offset, int breedte) const
    {
        ChkIndex(offset, 0, static_cast<long long>(m_data.size()) - breedte);
    }

    QByteArray m_data;
};

}  // namespace ib
