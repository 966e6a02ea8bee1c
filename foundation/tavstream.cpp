/*
 * Fills and reads an in-memory buffer of typed items, one after the other. The writers go through
 * NieuwItem, which puts the header at m_positie and hands back the place for the data;
 * SchrijfVeilig turns an exception into a message and a flag that makes later writes do nothing.
 * Reading starts with Begin, which reads the first header; after that each read of an item's data
 * also reads the header behind it. Reading and writing share m_positie and the current type and
 * length, so a filled stream needs Begin before it is read.
 */
#include "foundation/tavstream.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "foundation/veiligschrijven.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// The bytes a text takes in Windows-1252: one per code point, as the
// conversion writes them (a pair of surrogates is one replacement).
qsizetype Cp1252Lengte(QStringView tekst)
{
    qsizetype n = tekst.size();
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i)
        if (tekst[i].isHighSurrogate() && tekst[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

}  // namespace

void TTavIOStream::MeldFout(const QString& melding) const
{
    ErrorMessage(melding, TMsgDlgType::mtError, mb::OK, false, 0);
}

void TTavIOStream::LaadBytes(const QByteArray& bytes)
{
    // The flag of a failed write is left alone here; only Leeg clears it. The current type stays 0
    // until the caller calls Begin.
    m_data = bytes;
    m_bron.clear();
    m_positie = 0;
    m_huidigType = 0;
    m_huidigeLengte = 0;
    m_fout = false;
    m_beschadigd = false;
    m_restNaLaatste = false;
}

bool TTavIOStream::LaadUitBestand(const QString& pad, QString& fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        fout = QStringLiteral("Bestand %1 kan niet worden geopend: %2").arg(pad, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        fout = QStringLiteral("Fout bij lezen van %1: %2").arg(pad, f.errorString());
        return false;
    }
    // The old contents stay until the whole file has been read. m_bron is set after LaadBytes,
    // because that clears it.
    LaadBytes(bytes);
    m_bron = pad;
    return true;
}

bool TTavIOStream::BewaarInBestand(const QString& pad, QString& fout) const
{
    QString reden;
    if (SchrijfBestandVeilig(pad, m_data, TBestandsToegang::Prive, reden)) return true;
    fout = QStringLiteral("Fout bij schrijven van %1: %2").arg(pad, reden);
    return false;
}

void TTavIOStream::Leeg()
{
    m_data.clear();
    m_positie = 0;
    m_huidigType = 0;
    m_huidigeLengte = 0;
    m_fout = false;
    m_beschadigd = false;
    m_restNaLaatste = false;
    m_schrijfFout = false;
}

void TTavIOStream::Reserveer(qsizetype grootte)
{
    if (grootte > 0) m_data.reserve(m_positie + grootte);
}

void TTavIOStream::ControleerSchrijven(int32_t, qsizetype) {}

char* TTavIOStream::NieuwItem(int32_t type, int32_t lengte)
{
    if (lengte < 0) throw ETavFout(QStringLiteral("SchrijfItem: negatieve lengte %1").arg(lengte));
    const qsizetype grootte = 8 + static_cast<qsizetype>(lengte);
    // Asked before the buffer or a field changes, so that a device that raises leaves the stream
    // as it was.
    ControleerSchrijven(type, grootte);
    // Written at the position, as a memory stream does; the writers always
    // append (Leeg first).
    const qsizetype eind = m_positie + grootte;
    if (eind > m_data.size()) m_data.resize(eind);
    // Taken after the resize, which may move the buffer. With 4 bytes of data at position 12 the
    // header fills 12 to 19, the data start at 20 and the position becomes 24.
    char* item = m_data.data() + m_positie;
    ib::SchrijfInt32(item, type);
    ib::SchrijfInt32(item + 4, lengte);
    m_positie = eind;
    m_huidigType = type;
    m_huidigeLengte = lengte;
    return item + 8;
}

template <class Schrijf>
bool TTavIOStream::SchrijfVeilig(Schrijf schrijf)
{
    if (m_schrijfFout) return false;
    try {
        schrijf();
        return true;
    } catch (const ETavFout& e) {
        m_schrijfFout = true;
        MeldFout(e.Melding());
    } catch (const std::exception& e) {
        m_schrijfFout = true;
        MeldFout(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool TTavIOStream::SchrijfItem(const char* data, int32_t lengte, int32_t type)
{
    return SchrijfVeilig([&] {
        char* doel = NieuwItem(type, lengte);
        if (lengte > 0) std::memcpy(doel, data, static_cast<size_t>(lengte));
    });
}

bool TTavIOStream::SchrijfItem(const QByteArray& data, int32_t type)
{
    // Tested before the cast to int32_t, which would cut the length. The throw runs inside
    // SchrijfVeilig, so that it is reported and remembered like a failed write.
    if (data.size() > INT32_MAX) return SchrijfVeilig([] { throw ETavFout(QStringLiteral("SchrijfItem: item te groot")); });
    return SchrijfItem(data.constData(), static_cast<int32_t>(data.size()), type);
}

bool TTavIOStream::WriteString(const QString& tekst)
{
    // A 0 character inside the text would end it early on reading: the text
    // is cut there.
    const qsizetype nul = tekst.indexOf(QChar(u'\0'));
    const QStringView deel = nul >= 0 ? QStringView(tekst).left(nul) : QStringView(tekst);
    const qsizetype lengte = Cp1252Lengte(deel);
    // Converted straight into the stream, with its terminating 0 byte.
    return SchrijfVeilig([&] {
        // Leaves room for the 0 byte in an int32_t length. The text "abc" gives length 4 and an
        // item of 12 bytes.
        if (lengte >= INT32_MAX) throw ETavFout(QStringLiteral("SchrijfItem: item te groot"));
        char* doel = NieuwItem(TypeTekst, static_cast<int32_t>(lengte + 1));
        ib::NaarCp1252(deel, doel, lengte);
        doel[lengte] = '\0';
    });
}

bool TTavIOStream::WriteInteger(int32_t waarde)
{
    char b[4];
    ib::SchrijfInt32(b, waarde);
    return SchrijfItem(b, 4, TypeInteger);
}

void TTavIOStream::Begin()
{
    // The flags go first: LeesKop returns at once while m_fout is set.
    m_fout = false;
    m_beschadigd = false;
    m_restNaLaatste = false;
    m_positie = 0;
    LeesKop();
}

void TTavIOStream::ZetLeesfout()
{
    // Type 0 makes the next ReadString or ReadInteger raise EStreamError, and m_fout keeps LeesKop
    // from reading on.
    m_fout = true;
    m_beschadigd = true;
    m_huidigType = 0;
    m_huidigeLengte = 0;
}

bool TTavIOStream::LeesKop()
{
    m_huidigType = 0;
    m_huidigeLengte = 0;
    if (m_fout) return false;
    try {
        if (Rest() < 8) {
            // Nothing left is the normal end; a partial header is damage.
            if (Rest() > 0) m_beschadigd = m_restNaLaatste = true;
            m_positie = m_data.size();
            m_fout = true;
            return false;
        }
        const int32_t type = ib::LeesInt32(m_data.constData() + m_positie);
        const int32_t lengte = ib::LeesInt32(m_data.constData() + m_positie + 4);
        m_positie += 8;
        m_huidigType = type;
        m_huidigeLengte = lengte;
        return true;
    } catch (const std::exception& e) {
        MeldFout(QString::fromLocal8Bit(e.what()));
        ZetLeesfout();
        return false;
    }
}

bool TTavIOStream::LeesData(char* doel, qsizetype capaciteit)
{
    bool gelukt = false;
    try {
        // The position is just behind the header here. A length of 0 gives false without an error,
        // and reading goes on with the next item.
        const int32_t lengte = m_huidigeLengte;
        if (lengte < 0) {
            // The writer never produces a negative length.
            ZetLeesfout();
        } else if (lengte > 0) {
            if (lengte > Rest() || lengte > capaciteit) {
                ZetLeesfout();
                m_positie = m_data.size();
            } else {
                std::memcpy(doel, m_data.constData() + m_positie, static_cast<size_t>(lengte));
                m_positie += lengte;
                gelukt = true;
            }
        }
    } catch (const std::exception& e) {
        MeldFout(QString::fromLocal8Bit(e.what()));
        ZetLeesfout();
    }
    // Needed after success and failure alike: it fetches the next header, or finds m_fout set and
    // leaves type 0.
    LeesKop();
    return gelukt;
}

bool TTavIOStream::LeesData(QByteArray& doel)
{
    // A length beyond the end of the stream is a short read: refused before
    // any buffer is sized by it.
    const qsizetype lengte = std::clamp<qsizetype>(m_huidigeLengte, 0, Rest());
    try {
        doel.resize(lengte);
    } catch (const std::exception& e) {
        MeldFout(QString::fromLocal8Bit(e.what()));
        ZetLeesfout();
        LeesKop();
        return false;
    }
    // With a length of 100 and 20 bytes left the buffer has 20 bytes, and this call fails because
    // it compares the length from the header itself.
    return LeesData(doel.data(), lengte);
}

void TTavIOStream::ReadString(QString& tekst)
{
    tekst.clear();
    if (m_huidigType != TypeTekst) throw EStreamError(QStringLiteral("Datatype in ReadString is geen string"));
    QByteArray buffer;
    if (!LeesData(buffer)) return;
    // LeesData has already read the next header by now; without a 0 byte ZetLeesfout drops that
    // header again, so that reading stops here.
    const qsizetype nul = buffer.indexOf('\0');
    if (nul < 0) {
        // The writer always ends a text with its 0 byte.
        ZetLeesfout();
        return;
    }
    tekst = ib::VanCp1252(buffer.left(nul));
}

QString TTavIOStream::ReadString()
{
    QString t;
    ReadString(t);
    return t;
}

void TTavIOStream::LeesTekst40(QString& doel)
{
    ReadString(doel);
    // Cut after the whole item was read, so that a longer text does not shift the items behind it.
    doel.truncate(40);
}

void TTavIOStream::LeesTeken(QString& doel)
{
    ReadString(doel);
    doel.truncate(1);
}

void TTavIOStream::ReadInteger(int32_t& waarde)
{
    if (m_huidigType != TypeInteger) throw EStreamError(QStringLiteral("Datatype in ReadInteger is geen integer"));
    if (m_huidigeLengte != 4) {
        ZetLeesfout();
        return;
    }
    char b[4];
    // On a failed read waarde keeps what the caller put in it; the overload that returns a value
    // then gives 0.
    if (LeesData(b, 4)) waarde = ib::LeesInt32(b);
}

int32_t TTavIOStream::ReadInteger()
{
    int32_t w = 0;
    ReadInteger(w);
    return w;
}

bool TTavIOStream::ControleerItem(int32_t grootte, int32_t type)
{
    if (m_huidigType != type) return false;
    // Looks at the header alone; after true the caller still has to fetch the record with
    // LeesData.
    if (m_huidigeLengte != grootte)
        throw EStreamError(QStringLiteral("Grootte opgeslagen record wijkt af van grootte in te lezen record"));
    return true;
}
