/*
 * Converts 16-bit integers and short texts between a fixed-size record and program values. The
 * record methods first check that the whole field fits and then pass a raw pointer to the free
 * functions, which do no checking of their own.
 */
#include "foundation/recordbytes.h"

#include "foundation/checkedint.h"
#include "foundation/cp1252.h"

#include <algorithm>

namespace ib {

uint16_t LeesWord(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The low byte comes first: bytes 0x34 0x12 give 0x1234 on any machine.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void SchrijfWord(char* p, uint16_t waarde)
{
    p[0] = static_cast<char>(waarde & 0xFF);
    p[1] = static_cast<char>((waarde >> 8) & 0xFF);
}

int16_t LeesInt16(const char* p) { return static_cast<int16_t>(LeesWord(p)); }

void SchrijfInt16(char* p, int16_t waarde) { SchrijfWord(p, static_cast<uint16_t>(waarde)); }

bool TRecordBytes::ZetBytes(const QByteArray& bytes)
{
    if (bytes.size() != m_data.size()) return false;
    m_data = bytes;
    return true;
}

int16_t TRecordBytes::Int16(int offset) const
{
    Controleer(offset, 2);
    return LeesInt16(m_data.constData() + offset);
}

void TRecordBytes::ZetInt16(int offset, int16_t waarde)
{
    Controleer(offset, 2);
    SchrijfInt16(m_data.data() + offset, waarde);
}

uint16_t TRecordBytes::Word(int offset) const
{
    Controleer(offset, 2);
    return LeesWord(m_data.constData() + offset);
}

void TRecordBytes::ZetWord(int offset, uint16_t waarde)
{
    Controleer(offset, 2);
    SchrijfWord(m_data.data() + offset, waarde);
}

QString TRecordBytes::Tekst(int offset, int capaciteit) const
{
    Controleer(offset, capaciteit + 1);
    // Read as unsigned, so a length byte of 200 does not turn negative; in a field of capacity 30
    // it gives 30.
    const int lengte = std::min<int>(static_cast<unsigned char>(m_data[offset]), capaciteit);
    return VanCp1252(m_data.constData() + offset + 1, lengte);
}

void TRecordBytes::ZetTekst(int offset, int capaciteit, const QString& tekst)
{
    Controleer(offset, capaciteit + 1);
    char* p = m_data.data() + offset;
    // Clearing first removes the tail of a longer earlier text, which would otherwise still count
    // in operator==.
    std::fill(p, p + capaciteit + 1, '\0');
    p[0] = static_cast<char>(NaarCp1252(tekst, p + 1, std::min(capaciteit, 255)));
}

}  // namespace ib
