/*
 * Converts a page warning between its fields and a fixed-size stored record, with one set of
 * offsets shared by writing and reading so that the two cannot drift apart.
 */
#include "shell/paginawaarschuwing.h"

#include "foundation/recordbytes.h"

namespace {
// The texts start 256 bytes apart with a capacity of 255, and the two integers close the record:
// 768 + 4 = 772 and 772 + 4 = 776, which is Grootte. Moving one offset makes records already
// stored unreadable.
constexpr int kSubForm = 0;
constexpr int kPagina = 256;
constexpr int kTekst = 512;
constexpr int kSoort = 768;
constexpr int kPersoon = 772;
constexpr int kCapaciteit = 255;
}  // namespace

QByteArray TPaginaWaarschuwingRec::NaarBytes() const
{
    ib::TRecordBytes r(paginawaarschuwing::Grootte);
    r.ZetTekst(kSubForm, kCapaciteit, SubForm);
    r.ZetTekst(kPagina, kCapaciteit, Pagina);
    r.ZetTekst(kTekst, kCapaciteit, Tekst);
    r.ZetInt32(kSoort, Soort);
    r.ZetInt32(kPersoon, Persoon);
    return r.Bytes();
}

bool TPaginaWaarschuwingRec::VanBytes(const QByteArray& bytes, TPaginaWaarschuwingRec& rec)
{
    ib::TRecordBytes r(paginawaarschuwing::Grootte);
    // The fields are assigned only after the bytes are accepted, so on false the caller's rec is
    // unchanged.
    if (!r.ZetBytes(bytes)) return false;
    rec.SubForm = r.Tekst(kSubForm, kCapaciteit);
    rec.Pagina = r.Tekst(kPagina, kCapaciteit);
    rec.Tekst = r.Tekst(kTekst, kCapaciteit);
    rec.Soort = r.Int32(kSoort);
    rec.Persoon = r.Int32(kPersoon);
    return true;
}

QString WaarschuwingVoorvoegsel(int soort)
{
    switch (soort) {
    case paginawaarschuwing::NietGereed: return QStringLiteral("Niet gereed - ");
    case paginawaarschuwing::Opmerking: return QStringLiteral("Opmerking - ");
    case paginawaarschuwing::Waarschuwing: return QStringLiteral("Waarschuwing - ");
    default: return QString();
    }
}
