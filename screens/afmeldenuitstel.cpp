/*
 * Turns the figures of a calculated return into two fixed-layout records and stores them with the
 * sending date and medium under the client and year. LegAfmeldingVast is the full path: it derives
 * a status from date and medium, stores the amounts and the status row in one transaction, then
 * updates the person's fields in the open return. An empty date takes the same path but computes
 * no amounts and clears the reference. The figures are read from the calculation's shared items,
 * so the return must be calculated first.
 */
#include "screens/afmeldenuitstel.h"

#include "calc/invoernummers.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "clients/uitschatveldenopslag.h"
#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/workflow.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Year key for the database calls; the reference text in AfmeldKenmerk spells the year out
// separately.
constexpr int kJaar = 2021;

// The bytes are the record's memory image, so changing a field's size or order changes the stored
// form.
template <typename R>
QByteArray Bytes(const R& rec)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return QByteArray(reinterpret_cast<const char*>(&rec), sizeof(R));
}

// The short texts of both records: offset and capacity.
struct TTekstVeld {
    int Offset, Capaciteit;
};
// Each text is a length byte followed by its characters, so the first takes bytes 0 to 22 and the
// next starts at 23. The offsets must follow the layout of both records; the date's offset is
// passed in separately.
constexpr TTekstVeld kKopVelden[] = {{0, 22}, {23, 4}, {28, 1}};

// Takes a stored record; every length byte is clamped to its field first,
// so a damaged record never reads beyond a text.
template <typename R>
bool LeesBytes(const QByteArray& bytes, R& rec, int datumOffset)
{
    static_assert(std::is_trivially_copyable_v<R>);
    // Any other size is refused before rec is touched, so the caller's record keeps its old
    // content.
    if (bytes.size() != static_cast<qsizetype>(sizeof(R))) return false;
    QByteArray schoon = bytes;
    auto klem = [&schoon](TTekstVeld v) {
        // Unsigned matters here: a damaged length of 200 would be negative as a signed char and
        // slip past the minimum; this way it becomes 22 in the first text.
        auto& lengte = reinterpret_cast<unsigned char&>(schoon.data()[v.Offset]);
        lengte = std::min<unsigned char>(lengte, static_cast<unsigned char>(v.Capaciteit));
    };
    for (TTekstVeld v : kKopVelden) klem(v);
    klem({datumOffset, 8});
    std::memcpy(static_cast<void*>(&rec), schoon.constData(), sizeof(R));
    return true;
}

template <typename R>
void ZetKop(R& rec, const QString& datum)
{
    rec.Omschrijving.Zet(QStringLiteral("Berekende aanslag"));
    rec.Soort.Zet(QStringLiteral("CALC"));
    rec.Code.Zet(QStringLiteral("e"));
    rec.Datum.Zet(datum);
}

// The storage form of the records for the client's year row.
TAanslagWaardenIB NaarWaardenIB(const TBerekendeAanslagRec& rec)
{
    TAanslagWaardenIB w;
    w.Omschrijving = rec.Omschrijving.Tekst();
    // The loop is bounded by the target, so the record needs at least as many amounts, in the same
    // order.
    for (std::size_t i = 0; i < w.Bedragen.size(); ++i) w.Bedragen[i] = rec.Bedragen[i].Waarde();
    w.Datum = rec.Datum.Tekst();
    return w;
}

TAanslagWaarden6 NaarWaarden6(const TBerekendeAanslagExtraRec& rec)
{
    TAanslagWaarden6 w;
    w.Omschrijving = rec.Omschrijving.Tekst();
    w.BelastbaarBedrag = rec.BelastbaarBedrag.Waarde();
    w.Belasting = rec.Belasting.Waarde();
    w.Datum = rec.Datum.Tekst();
    return w;
}

}  // namespace

QByteArray RecordBytes(const TBerekendeAanslagRec& rec) { return Bytes(rec); }
QByteArray RecordBytes(const TBerekendeAanslagExtraRec& rec) { return Bytes(rec); }
bool LeesRecordBytes(const QByteArray& bytes, TBerekendeAanslagRec& rec)
{
    return LeesBytes(bytes, rec, offsetof(TBerekendeAanslagRec, Datum));
}
bool LeesRecordBytes(const QByteArray& bytes, TBerekendeAanslagExtraRec& rec)
{
    return LeesBytes(bytes, rec, offsetof(TBerekendeAanslagExtraRec, Datum));
}

// An empty date becomes today. The main amounts come from the person's own section, but those of
// Extra from section 0, with the person as block in both.
TBerekendeAanslag MaakBerekendeAanslag(int persoon, const QString& datum)
{
    const QString dag = datum.isEmpty() ? Vandaag() : datum;
    TBerekendeAanslag b;
    const int sectie = SectieVanPersoon(persoon);
    ZetKop(b.Aanslag, dag);
    for (std::size_t i = 0; i < kBerekendeAanslagItems.size(); ++i)
        b.Aanslag.Bedragen[i].Zet(Item(sectie, persoon, kBerekendeAanslagItems[i]));
    ZetKop(b.Extra, dag);
    // The larger of the two items counts: 12000 and 15000 give 15000.
    b.Extra.BelastbaarBedrag.Zet(std::max(Item(0, persoon, 739), Item(0, persoon, 750)));
    b.Extra.Belasting.Zet(Item(0, persoon, 744));
    b.Item745 = Item(sectie, persoon, 745);
    b.Verschil626_656 = ib::ChkSub(Item(sectie, persoon, 626), Item(sectie, persoon, 656));
    return b;
}

// Marks the return as sent today in both the database and the open return, without computing
// amounts or adding a status row.
void ZetVerzonddatumVandaag(TTavDataModule& dm, int persoon)
{
    const QString vandaag = Vandaag();
    ZetAangifteVerzonden(dm, Invoer(persoon, b_PersoonID), kJaar, vandaag, VerzendMedium(persoon), 1);
    ZetPersoonVeld(persoon, pveld::p_DatumAfmeldenUitstel, vandaag);
    AangifteGewijzigd() = true;
}

// Without bereken only the date and medium are written and the calculation is not read, which is
// how an emptied date is stored.
void SlaBerekendeAanslagOp(TTavDataModule& dm, int persoon, const QString& datum, const QString& medium, bool bereken)
{
    const QString dag = datum.left(15);
    const int32_t klant = Invoer(persoon, b_PersoonID);
    if (!bereken) {
        ZetAangifteVerzonden(dm, klant, kJaar, dag, medium, 1);
        return;
    }
    const TBerekendeAanslag b = MaakBerekendeAanslag(persoon, dag);
    // Paid on the income tax: what the return's balance counts as withheld
    // (the prepaid taxes less a provisional refund), so that the computed
    // assessment's amount to pay is that balance. Paid on the Zvw
    // contribution: its provisional assessment.
    BijwerkenUitSchatVelden(dm, klant, kJaar, dag, NaarWaardenIB(b.Aanslag), NaarWaarden6(b.Extra),
                            b.Verschil626_656, b.Item745, medium);
}

// The empty date is tested first, so it gives 3900 whatever the medium. Only the medium's first
// character counts, in lower case; 0 means that no status row is added.
int AfmeldStatus(const QString& datum, const QString& medium)
{
    if (datum.isEmpty()) return 3900;
    if (medium.isEmpty()) return 0;
    switch (medium.at(0).unicode()) {
    case u'd':
    case u'e':
    case u'n': return statuscode::VerzondenElektronischClassic;
    case u'g': return statuscode::NietVersturen;
    case u'i':
    case u'w': return statuscode::VerzondenClassic;
    case u'p':
    case u'q': return statuscode::Overschrijven;
    case u'z': return statuscode::KlantStuurtZelf;
    default: return 0;
    }
}

QString AfmeldKenmerk(const QString& bsn, const QString& datum)
{
    // An empty date yields an empty reference, which overwrites the earlier one when
    // LegAfmeldingVast stores it.
    if (datum.isEmpty()) return {};
    // With a number of 9 characters and a date of 10 this is 7 + 9 + 1 + 10 = 27 characters;
    // beyond 40 the end of the date is lost first.
    return (QStringLiteral("IB2021-") + NormaliseerBSN(bsn) + QLatin1Char('-') + datum).left(40);
}

QString AfmeldBevestiging(const QString& datum, bool alleenLezen, const QString& statusOmschrijving)
{
    QString tekst;
    if (!datum.isEmpty()) {
        tekst = QStringLiteral("Datum afmelden uitstel wordt ") + datum + QStringLiteral("\n\r") +
                QStringLiteral("Berekende aanslagen worden opgenomen in de database");
    } else {
        tekst = QStringLiteral("Datum afmelden uitstel wordt leeggemaakt");
        // Unlocking is announced only when the date is cleared on a read-only return.
        if (alleenLezen) tekst += QStringLiteral("\n\rDe aangifte wordt ontgrendeld");
    }
    if (!statusOmschrijving.isEmpty()) tekst += QStringLiteral("\n\rStatus aangifte wordt ") + statusOmschrijving;
    return tekst;
}

void LegAfmeldingVast(TTavDataModule& dm, int persoon, const QString& datum, const QString& medium,
                      int32_t aangifteID, int32_t gebruikerID, const std::function<void()>& naOpslaan)
{
    const int status = AfmeldStatus(datum, medium);
    rijhulp::InTransactie(dm, [&] {
        SlaBerekendeAanslagOp(dm, persoon, datum, medium, !datum.isEmpty());
        if (status != 0) AddStatusregel(dm, aangifteID, static_cast<qint16>(status), datum, gebruikerID, QString());
    });
    // Runs after the transaction but before the reference and medium below are set, so a callback
    // that reads those fields still finds the previous values.
    if (naOpslaan) naOpslaan();
    ZetPersoonVeld(persoon, pveld::p_BerichtID, AfmeldKenmerk(PersoonVeld(persoon, pveld::P_Sofi), datum));
    ZetPersoonAntwoord(persoon, pantw::P_AangifteMedium, medium);
    AangifteGewijzigd() = true;
}
