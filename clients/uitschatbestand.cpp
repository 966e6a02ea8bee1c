/*
 * Keeps at most one extension and estimate file open in a single static state, together with its
 * record count, its current record and the name of a held lock. Opening sets the count from the
 * file size, reading copies one record into the current record, and a search reads the records in
 * order until a personal number matches. A file opened in mode 2 must also be closed in mode 2,
 * because only then is the lock released. The record class reads and writes texts and integers at
 * byte offsets.
 */
#include "clients/uitschatbestand.h"

#include "foundation/bestandsvergrendeling.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/paden.h"
#include "foundation/sofinummer.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <memory>

namespace {

struct TUitSchatStaat {
    std::unique_ptr<QFile> bestand;
    int32_t aantal = 0;
    TUitSchatBestandRec huidig;
    QString lockNaam;
};

TUitSchatStaat& Staat()
{
    // Made at the first call and kept until the program ends, so all functions here share it.
    static TUitSchatStaat staat;
    return staat;
}

// The file error as the other program's numbers know it: 5 for refused access.
int FoutNummer(const QFile& f)
{
    switch (f.error()) {
    case QFileDevice::PermissionsError: return 5;
    case QFileDevice::NoError: return 0;
    // The 100 keeps other errors apart from 5: Qt's OpenError is itself 5 and comes out as 105.
    default: return static_cast<int>(f.error()) + 100;
    }
}

void ToonOpenFout(int nummer, const QString& pad)
{
    if (nummer == 5)
        ErrorMessage(QStringLiteral("Uitstel-/schattingsbestand -->> Fout 5: Toegang geweigerd\r\nIs bestand soms "
                                    "Alleen-lezen (Read-only)?\r\nControleer de eigenschappen van ") +
                         pad,
                     TMsgDlgType::mtError, mb::OK, false, 0);
    else
        ErrorMessage(QStringLiteral("Uitstel-/schattingsbestand -->> Fout %1\r\nControleer ").arg(nummer) + pad,
                     TMsgDlgType::mtError, mb::OK, false, 0);
}

}  // namespace

TUitSchatBestandRec::TUitSchatBestandRec(QByteArray data) : m_data(std::move(data))
{
    // Shorter data is filled up with zero bytes and longer data is cut, so offsets count within a
    // full record.
    m_data.resize(UitSchatRecordGrootte, '\0');
}

QString TUitSchatBestandRec::Tekst(int offset, int slot) const
{
    if (offset < 0 || offset >= m_data.size()) return {};
    int lengte = static_cast<uint8_t>(m_data[offset]);
    // The slot includes the length byte: a slot of 10 gives at most 9 characters, even if the
    // length byte says 200.
    if (slot > 0) lengte = std::min(lengte, slot - 1);
    // The text also stops at the end of the record, which matters most when no slot size is given.
    lengte = std::min<int>(lengte, static_cast<int>(m_data.size()) - offset - 1);
    return QString::fromLatin1(m_data.constData() + offset + 1, lengte);
}

int32_t TUitSchatBestandRec::Getal(int offset) const
{
    if (offset < 0 || offset + 4 > m_data.size()) return 0;
    return qFromLittleEndian<int32_t>(m_data.constData() + offset);
}

void TUitSchatBestandRec::ZetTekst(int offset, int slot, const QString& tekst)
{
    // The caller must give a slot that lies inside the record. The replacement is as long as what
    // it replaces, so the record keeps its size, and old bytes after a shorter text stay in place.
    const QByteArray latin = tekst.toLatin1().left(slot - 1);
    m_data[offset] = static_cast<char>(latin.size());
    m_data.replace(offset + 1, latin.size(), latin);
}

void TUitSchatBestandRec::ZetGetal(int offset, int32_t waarde)
{
    qToLittleEndian<int32_t>(waarde, m_data.data() + offset);
}

QString UitSchatBestandsnaam()
{
    const QString map = LeesInstelling(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"), QStringLiteral("*"))
                            .left(255)
                            .trimmed();
    if (map.isEmpty() || map == QLatin1String("*")) return {};
    return MetSlash(PosixPad(map)) + QStringLiteral("UitSchat.21");
}

int OpenUitSchatBestand(int modus)
{
    if (modus < 0 || modus > 2) return -1;
    TUitSchatStaat& s = Staat();
    // An earlier file is dropped first, so after a failed open no record can be read.
    s.bestand.reset();
    s.aantal = 0;
    const QString pad = UitSchatBestandsnaam();
    if (pad.isEmpty()) return -1;
    if (modus == 2) {
        // The lock comes before the first touch of the file, which may have to be created below.
        const int slot = VergrendelBestand(pad);
        if (slot != 0) return slot;
        // The name is kept so that closing releases this same lock even if the folder setting has
        // changed by then.
        s.lockNaam = pad;
    }
    const auto mislukt = [&](int resultaat) {
        s.bestand.reset();
        if (modus == 2) {
            OntgrendelBestand(s.lockNaam);
            s.lockNaam.clear();
        }
        return resultaat;
    };
    auto f = std::make_unique<QFile>(pad);
    if (!QFileInfo::exists(pad)) {
        // A failed creation returns its number without a message; only the open for reading and
        // writing below shows one.
        if (!f->open(QIODevice::WriteOnly)) return mislukt(-FoutNummer(*f));
        f->close();
    }
    if (!f->open(QIODevice::ReadWrite)) {
        const int nummer = FoutNummer(*f);
        ToonOpenFout(nummer, pad);
        return mislukt(-nummer);
    }
    // The division drops an incomplete last record: 100000 bytes count as 2 records.
    s.aantal = static_cast<int32_t>(f->size() / UitSchatRecordGrootte);
    s.bestand = std::move(f);
    return 0;
}

int SluitUitSchatBestand(int modus)
{
    TUitSchatStaat& s = Staat();
    int resultaat = 0;
    if (modus == 2 && !s.lockNaam.isEmpty()) {
        const int los = OntgrendelBestand(s.lockNaam);
        if (los != 0) resultaat = -los;
        s.lockNaam.clear();
    }
    if (s.bestand) {
        s.bestand->close();
        // An error from releasing the lock takes precedence over a file error.
        if (resultaat == 0 && s.bestand->error() != QFileDevice::NoError) resultaat = -FoutNummer(*s.bestand);
        s.bestand.reset();
    }
    return resultaat;
}

int32_t UitSchatAantalRecords() { return Staat().aantal; }

bool LeesUitSchatRecord(int32_t nr)
{
    TUitSchatStaat& s = Staat();
    if (!s.bestand || nr < 1 || nr > s.aantal) return false;
    // Record 3 starts at byte 86050. The record size is 64-bit, so the product is too.
    if (!s.bestand->seek((nr - 1) * UitSchatRecordGrootte)) return false;
    const QByteArray data = s.bestand->read(UitSchatRecordGrootte);
    // After a short read the current record stays as it was.
    if (data.size() != UitSchatRecordGrootte) return false;
    s.huidig = TUitSchatBestandRec(data);
    return true;
}

// The reference is to the shared record, so the next successful read changes what the caller sees.
const TUitSchatBestandRec& HuidigUitSchatRecord() { return Staat().huidig; }

int32_t ZoekBSNInUitSchatBestand(const QString& sofiNummer)
{
    const QString gezocht = NormaliseerBSN(sofiNummer);
    if (gezocht.isEmpty()) return 0;
    // Records that cannot be read are skipped. Without a match, the last record read stays the
    // current one.
    for (int32_t nr = 1; nr <= UitSchatAantalRecords(); ++nr)
        if (LeesUitSchatRecord(nr) && NormaliseerBSN(HuidigUitSchatRecord().SofiNummer()) == gezocht) return nr;
    return 0;
}

int32_t ZoekInUitSchatBestand(const QString& sofiNummer)
{
    if (OpenUitSchatBestand(0) != 0) return -1;
    const int32_t gevonden = ZoekBSNInUitSchatBestand(sofiNummer);
    // Closing leaves the current record alone, so the caller can still use the record that was
    // found.
    SluitUitSchatBestand(0);
    return gevonden;
}

void WisKadGegevens()
{
    // A remembered lock name means that mode 2 is still open, and only closing in mode 2 releases
    // that lock.
    SluitUitSchatBestand(Staat().lockNaam.isEmpty() ? 0 : 2);
    Staat().huidig = TUitSchatBestandRec();
}
