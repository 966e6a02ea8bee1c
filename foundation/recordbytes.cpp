#include "foundation/recordbytes.h"

#include "foundation/checkedint.h"
#include "foundation/cp1252.h"

#include <algorithm>

namespace ib {

int32_t LeesInt32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return static_cast<int32_t>(u);
}

void SchrijfInt32(char* p, int32_t waarde)
{
    const auto u = static_cast<uint32_t>(waarde);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

uint16_t LeesWord(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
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

void TRecordBytes::Controleer(int offset, int breedte) const
{
    ChkIndex(offset, 0, static_cast<long long>(m_data.size()) - breedte);
}

uint8_t TRecordBytes::Byte(int offset) const
{
    Controleer(offset, 1);
    return static_cast<uint8_t>(m_data[offset]);
}

void TRecordBytes::ZetByte(int offset, uint8_t waarde)
{
    Controleer(offset, 1);
    m_data[offset] = static_cast<char>(waarde);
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

int32_t TRecordBytes::Int32(int offset) const
{
    Controleer(offset, 4);
    return LeesInt32(m_data.constData() + offset);
}

void TRecordBytes::ZetInt32(int offset, int32_t waarde)
{
    Controleer(offset, 4);
    SchrijfInt32(m_data.data() + offset, waarde);
}

QString TRecordBytes::Tekst(int offset, int capaciteit) const
{
    Controleer(offset, capaciteit + 1);
    const int lengte = std::min<int>(static_cast<unsigned char>(m_data[offset]), capaciteit);
    return VanCp1252(m_data.mid(offset + 1, lengte));
}

void TRecordBytes::ZetTekst(int offset, int capaciteit, const QString& tekst)
{
    Controleer(offset, capaciteit + 1);
    const QByteArray bytes = NaarCp1252(tekst).left(std::min(capaciteit, 255));
    char* p = m_data.data() + offset;
    std::fill(p, p + capaciteit + 1, '\0');
    p[0] = static_cast<char>(bytes.size());
    std::copy(bytes.constBegin(), bytes.constEnd(), p + 1);
}

}  // namespace ib
