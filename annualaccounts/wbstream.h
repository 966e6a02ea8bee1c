#pragma once

// TWbStream: the annual accounts of one enterprise as a typed block stream.
// Saving (Opslaan) writes the global data areas of the current annual
// accounts into the enterprise's stream; loading (Inlezen) clears the areas
// and fills them from it. The blocks follow each other in a fixed order,
// each optional on reading; a block of a known type with another size fails
// the load. Older layouts (40 general fields, 166-byte cards, the old
// derived amounts) are still read.
//
// The stream's bytes are kept with the enterprise (TOnderneming::
// JaarstukStream). A save builds the new stream apart and replaces the
// enterprise's bytes only when it succeeded, so a failed save never leaves a
// partial stream to be stored.

#include "foundation/tavstream.h"
#include "returndoc/ondernemingen.h"

#include <functional>
#include <optional>

class TWbStream : public TTavIOStream {
public:
    explicit TWbStream(TOnderneming& onderneming);

    // False after a reported error; the enterprise's stream is then unchanged.
    bool Opslaan() override;
    // False after a reported error; the areas then hold what was read.
    bool Inlezen() override;
    // The enterprise's sequence number in its link record (figure 57, offset 536).
    void ZetVolgnummer(int volgnummer);

    TOnderneming& Onderneming() { return m_onderneming; }

private:
    void Schrijf();
    bool Lees();
    TOnderneming& m_onderneming;
};

// Services of other subsystems that saving and loading use. Not registered:
// no client number is stamped, and the link record is left as it is.
struct TWbStreamDiensten {
    // The number of the client the data module has open; nothing when there
    // is no data module.
    std::function<std::optional<QString>()> klantnummer;
    // NeemAangiftegegevensOver: brings the enterprise's link record up to
    // date from the recalculated areas.
    std::function<void(TOnderneming&)> neemAangiftegegevensOver;
};
TWbStreamDiensten& WbStreamDiensten();

// Recalculates the annual accounts and, unless the enterprise belongs to a
// return being converted, brings its link record up to date.
void NeemAangiftegegevensOver(TOnderneming& onderneming);

// The card store of the annual accounts: allocate (1600 zeroed slots), empty
// (allocated when it was not) and release.
void MaakJaarstukKaarten();
void LeegJaarstukKaarten();
void VrijJaarstukKaarten();

// Adds one card to the box `code` (as the bookkeeping import does): nothing
// for an empty code or two zero amounts; a fixed-asset box takes the amounts
// in columns 1 and 4 (10 and 13 with `alternatief`), any other box in
// columns 4 and 2 with the description. A card that is not filled for its
// box is not kept; a full store raises "De kaartenbak zit vol".
void VoegJaarstukKaartToe(const QString& code, int32_t bedrag1, int32_t bedrag2, bool alternatief,
                          const QString& omschrijving);
