#pragma once

// What is recorded outside the return when a person's return is sent or
// marked as sent: the send date and medium in the client's year row of the
// extension and estimate administration, and the tax as this program
// computed it ("Berekende aanslag"), so that it can later be compared with
// the assessment the tax authority imposes. Marking a return as sent ends
// the extension granted for it ("afmelden uitstel").
//
// The two computed-assessment records have a fixed packed layout of short
// texts (a length byte and the characters) and little-endian integers; they
// are written and read byte by byte.

#include "foundation/kortetekst.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class TTavDataModule;

// An integer stored as its little-endian bytes inside a packed record.
template <typename T>
struct TPakGetal {
    std::array<unsigned char, sizeof(T)> Bytes{};

    T Waarde() const
    {
        uint64_t u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= uint64_t(Bytes[i]) << (8 * i);
        return static_cast<T>(u);
    }
    void Zet(T waarde)
    {
        const auto u = static_cast<uint64_t>(waarde);
        for (std::size_t i = 0; i < sizeof(T); ++i) Bytes[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
    }
};

#pragma pack(push, 1)
// The computed assessment: nine amounts of the person's block in the
// person's own calculation section (items 607, 614, 623, 504, 430, 439, 443,
// 629, 546) and the date.
struct TBerekendeAanslagRec {
    TKorteTekst<22> Omschrijving;  // "Berekende aanslag"
    TKorteTekst<4> Soort;          // "CALC"
    TKorteTekst<1> Code;           // "e"
    std::array<TPakGetal<int64_t>, 9> Bedragen;
    TKorteTekst<8> Datum;  // "ddmmyyyy"
};
// The supplementary record: the larger of items 739 and 750 and item 744 of
// the person's block in section 0.
struct TBerekendeAanslagExtraRec {
    TKorteTekst<22> Omschrijving;
    TKorteTekst<4> Soort;
    TKorteTekst<1> Code;
    TPakGetal<int32_t> BelastbaarBedrag;
    TPakGetal<int32_t> Belasting;
    TKorteTekst<8> Datum;
};
#pragma pack(pop)

static_assert(sizeof(TPakGetal<int64_t>) == 8 && alignof(TPakGetal<int64_t>) == 1);
static_assert(sizeof(TKorteTekst<22>) == 23 && alignof(TKorteTekst<22>) == 1);
static_assert(sizeof(TBerekendeAanslagRec) == 111);
static_assert(offsetof(TBerekendeAanslagRec, Soort) == 23 && offsetof(TBerekendeAanslagRec, Code) == 28);
static_assert(offsetof(TBerekendeAanslagRec, Bedragen) == 30 && offsetof(TBerekendeAanslagRec, Datum) == 102);
static_assert(sizeof(TBerekendeAanslagExtraRec) == 47);
static_assert(offsetof(TBerekendeAanslagExtraRec, BelastbaarBedrag) == 30);
static_assert(offsetof(TBerekendeAanslagExtraRec, Belasting) == 34 && offsetof(TBerekendeAanslagExtraRec, Datum) == 38);

// The record's bytes in stored order, and back (false for another size).
QByteArray RecordBytes(const TBerekendeAanslagRec& rec);
QByteArray RecordBytes(const TBerekendeAanslagExtraRec& rec);
bool LeesRecordBytes(const QByteArray& bytes, TBerekendeAanslagRec& rec);
bool LeesRecordBytes(const QByteArray& bytes, TBerekendeAanslagExtraRec& rec);

// The calc items of the nine amounts, in stored order.
inline constexpr std::array<int, 9> kBerekendeAanslagItems = {607, 614, 623, 504, 430, 439, 443, 629, 546};

struct TBerekendeAanslag {
    TBerekendeAanslagRec Aanslag{};
    TBerekendeAanslagExtraRec Extra{};
    int32_t Item745 = 0;
    int32_t Verschil626_656 = 0;  // item 626 minus item 656
};
// Both records of the person (0 declarant, 1 partner) from the calculation;
// an empty date means today.
TBerekendeAanslag MaakBerekendeAanslag(int persoon, const QString& datum);

// Today's date with the person's medium as send date of the person's 2021
// return in the client's year row, and in the person's send-date field.
void ZetVerzonddatumVandaag(TTavDataModule& dm, int persoon);

// Stores the send date (cut to 15 characters) and medium in the client's
// year row; with `bereken` the computed assessments go with it.
void SlaBerekendeAanslagOp(TTavDataModule& dm, int persoon, const QString& datum, const QString& medium, bool bereken);

// ---- Marking a return as sent ---------------------------------------------

// The workflow status a mark records: 3900 without a date, otherwise by the
// medium; 0 when none applies.
int AfmeldStatus(const QString& datum, const QString& medium);
// The send reference "IB2021-" + nine-digit personal number + "-" + date,
// at most 40 characters; empty without a date.
QString AfmeldKenmerk(const QString& bsn, const QString& datum);
// The question shown before the mark is recorded.
QString AfmeldBevestiging(const QString& datum, bool alleenLezen, const QString& statusOmschrijving);

// Records the mark in one transaction (the client's year row, the computed
// assessments with a date, the status line when one applies), runs
// `naOpslaan` (the re-read of a locked return, which would replace the
// fields in memory) and then updates the person's send reference and
// medium. `aangifteID` is the person's return row for the status line. Any
// error rolls back and is raised; then the person's fields are unchanged.
void LegAfmeldingVast(TTavDataModule& dm, int persoon, const QString& datum, const QString& medium,
                      int32_t aangifteID, int32_t gebruikerID, const std::function<void()>& naOpslaan = {});
