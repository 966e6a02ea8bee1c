#pragma once

// The return document: the whole open return as one typed item stream and
// back. Saving writes, in a fixed order, the person records and answers, the
// calculation data, the enterprises with their own investment rows, the box
// cards, the investments register, the year figures, the land, loan and
// shareholding rows and the two send-report names. Loading tolerates blocks
// that an older writer did not produce.
//
// Every stream this program writes ends with the two send-report names, and
// nothing follows them. Most blocks before them are optional and repeated,
// so a stream cut between two blocks reads like a shorter return: a stream of
// this year that does not end with the two names is refused as incomplete.
// Only a previous year's stream (Conversie) may end before them, as the
// older writers did.
//
// Loading reads the whole stream before it touches the open return: a
// damaged or foreign stream fails with its message and leaves the open return
// as it was. A stream that loads replaces the open return as a whole: what
// the stream does not hold is empty afterwards, as in a new return.

#include "foundation/tavstream.h"

#include <QString>

#include <cstdint>

namespace orv {
constexpr int32_t BlokOnderneming = 1025;         // 832, the enterprise's link record
constexpr int32_t BlokOndernemingRegel = 1027;    // 205, an enterprise's own investment row
constexpr int32_t BlokKaart = 1043;               // 311
constexpr int32_t BlokInvesteringsRegel = 1024;   // 205
constexpr int32_t BlokInvesteringsSamenvatting = 1016;  // 180
constexpr int32_t BlokJaarcijfers = 1018;         // 144
constexpr int32_t BlokLand = 1026;                // 192

// Kinds of the annual-accounts sub-documents of a return document.
inline const char* const SoortJaarstuk = "Bswkvk9661-JS";
inline const char* const SoortJaarstukVorigJaar = "Kalvor2021-JS";
}  // namespace orv

class TOrvStream : public TTavIOStream {
public:
    TOrvStream() = default;

    // Set by the caller before Inlezen when the stream is a return of the
    // previous program year (conversion, income averaging).
    bool Conversie = false;
    // The database document the stream was loaded from; 0 for a file.
    int32_t DocumentID = 0;

    // Writes the open return. False when anything failed (reported through
    // ErrorMessage); the stream must then not be stored.
    bool Opslaan() override;
    // Rebuilds the open return from the stream. False when the stream cannot
    // be read (reported through ErrorMessage); the open return is then left
    // as it was.
    bool Inlezen() override;

    // The message of the last failed save or load (empty after success).
    const QString& LaatsteFout() const { return m_laatsteFout; }
    // True when the last load failed because the stream ended before the
    // return did (a cut file or document).
    bool Onvolledig() const { return m_onvolledig; }

private:
    struct TInhoud;
    void SchrijfAangifte();
    void LeesAangifte(TInhoud& inhoud);
    void GetKlantIDs(TInhoud& inhoud);
    void ZetInAangifte(TInhoud& inhoud);
    void VulAangifte(TInhoud& inhoud);

    QString m_laatsteFout;
    bool m_onvolledig = false;
};
