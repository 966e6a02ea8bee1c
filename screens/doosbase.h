#pragma once

// The card box without its window: which cards of the card store belong to
// the box on screen, how the store is cleaned up and new cards are handed
// out, which columns (grid) or fields (card frame) a box row asks for and
// which card field each of them edits, the column totals and the local
// recalculation of the box's cards. The grid, the card frame and the list
// dialog (doosform.h, doosframeform.h, doosdialog.h) only show and bind
// what is decided here.
//
// Card states in the store: 0 free, 1 in use (filled), 2 new (handed out for
// an empty row, not yet filled). A new card becomes in use when the clean-up
// or the local recalculation finds it filled, and free when it is still
// empty at the next clean-up. The store's next-free number is the count from
// which new cards are looked for; it never passes 1600, so slot 1600 is never
// handed out.

#include "foundation/varbinding.h"
#include "foundation/waardetypen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/tcode.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace doos {
constexpr int StatusVrij = 0;
constexpr int StatusInGebruik = 1;
constexpr int StatusNieuw = 2;
// New cards are looked for below this slot number.
constexpr int MaxKaartTeller = 1600;
constexpr int MaxKolommen = 24;
// Field slots of the card frame.
constexpr int AantalVeldSlots = 18;
// Totals: the card's extra amount (0) and the amounts 1..18.
constexpr int AantalTotalen = 19;
// Layout kind of a row shown one card at a time in the card frame.
constexpr int SoortKaartFrame = 3;
// Layout kind of a row with the description column only.
constexpr int SoortAlleenOmschrijving = 2;
// Screen type of the generic box page.
constexpr int SchermGeneriek = 100;
}  // namespace doos

// The messages of a full store.
QString KaartenbakVolMelding();      // "De kaartenbak is vol. ..." (handing out a card)
QString KaartenbakVolKorteMelding();  // "Kaartenbak is vol..." (adding a row)

// Which card field a column or frame field edits.
enum class TKaartVeld : uint8_t {
    Omschrijving,   // description
    Omschrijving2,  // second text
    // The two extra columns (date, period, year or text). The card keeps
    // the first extra column in its field at offset 178 (Periode2) and the
    // second in the one at offset 168 (Periode1), as the box routines read
    // them.
    Extra1,
    Extra2,
    Bedrag,         // amount BedragNummer (1..18)
    Indicator,      // the one-character field
    // The address, postcode/place and country blocks of the card frame.
    Straat,
    Huisnr,
    Toevoeging,
    Postcode,
    Plaats,
    PostcodeMerk,  // "?" when the box's routine found the postcode invalid
    Land,
};

// One grid column or card-frame field.
struct TKolomDef {
    TvalType Validatie = valTekst;
    int Breedte = 0;      // maximum number of characters
    int ItemNummer = 0;   // the code the column's total feeds; 0 none
    QString Kop;
    int TotaalKolom = -1;  // index (0..18) of the column's total; -1 none
    bool AlleenLezen = false;
    QString SpecialeTekens;
    TValutaDisp ValutaWeergave = vdGeen;
    TKaartVeld Veld = TKaartVeld::Omschrijving;
    int BedragNummer = 0;  // 1..18 for TKaartVeld::Bedrag
    bool operator==(const TKolomDef&) const = default;
};

// The grid columns of a box row: the description; unless layout 2 the
// second text, the two extra columns, the amounts in column order (4..8,
// 1..3, 9..18; natural order for layout 3) and the one-character column.
// An amount or number column without heading is headed "Bedrag";
// positive-only amounts become their positive-only kind. At most 24.
std::vector<TKolomDef> BouwKolomDefs(const TCode& regel);

// The card-frame fields of a box row, in natural order; an empty heading
// stays empty. A second extra text of 10 or more characters is bound to the
// card's place field (its longer text), not to the 9-character short text. The frame has 18 field slots: fields past the 18th are not
// shown and each is reported once to the log.
std::vector<TKolomDef> BouwVeldDefs(const TCode& regel);

// The three columns of the card frame's address block (street, house
// number, addition), of its postcode/place block (postcode, place and the
// routine's postcode marker, read-only) and its country field.
std::vector<TKolomDef> AdresDefs();
std::vector<TKolomDef> PlaatsDefs();
TKolomDef LandDef();

// The positive-only kind of a number kind (valInt, valExt, valInt64); any
// other kind unchanged.
TvalType PositiefSoort(TvalType soort);

// The variable through which a grid cell or frame field edits its card.
TVariabele KaartVariabele(TKaart& kaart, const TKolomDef& def);

// Looks up the box-table row of a code (a cleared row when unknown).
using TCodeOpvraag = std::function<void(const QString& code, TCode& regel)>;
// The box's calculation of one card: reads and may change HuidigeKaart().
using TKaartRoutine = std::function<void()>;

// Store clean-up, run at every load of a box: new cards become in use when
// filled (against their own box's row, looked up through `opvraag`) and free
// otherwise; the cards in use move down to the lowest slots in their order;
// every slot above them is cleared and free, and the next-free number
// follows the last card in use.
void RuimKaartenOp(TKaartenbak& bak, const TCodeOpvraag& opvraag);

// Hands out a new card for the box code and owner letter: the first free
// slot from the next-free number up, while that number is below 1600. The
// card is cleared, marked new and gets the code and letter. 0 when the
// store is full; then the store-full message is shown (warning, OK).
int NieuweKaart(TKaartenbak& bak, const QString& code, const QString& letter);

// The cards of one box (code and owner letter) as the box shows them: the
// slot numbers of its rows, the bound store and the row being shown.
class TDoosKaarten {
public:
    void KoppelGegevens(TKaartenbak* bak, TCodeOpvraag opvraag);
    bool Gekoppeld() const { return m_bak != nullptr; }
    TKaartenbak* Bak() const { return m_bak; }
    const TCodeOpvraag& CodeOpvraag() const { return m_opvraag; }

    // The row shown and the owner letter (the first character of the letters).
    void ZetRegel(const TCode& regel, const QString& persoonLetters);
    const TCode& Regel() const { return m_regel; }
    const QString& PersoonLetters() const { return m_letters; }

    // The card list: slot numbers in row order.
    const std::vector<int>& Kaarten() const { return m_kaarten; }
    int AantalKaarten() const { return static_cast<int>(m_kaarten.size()); }
    TKaart& Kaart(int rij);
    int16_t Status(int rij) const;
    void WisLijst() { m_kaarten.clear(); }

    void RuimKaartenOp();
    // A new card of the box; 0 when the store is full (after the message).
    int NieuweKaart();
    // Empties the list and takes the box's cards in use in store order.
    // Returns their number.
    int LaadKaartenInGebruik();
    // Appends a card (slot number) to the list.
    void VoegToe(int slot) { m_kaarten.push_back(slot); }
    // Fills the list up to `rijen` rows with new cards; stops at a full store
    // (each failed attempt shows the message).
    void VulAanTot(int rijen);

    // May leaving the grid forwards add a row: with n cards, when n + 1 is
    // below maxRij, or when one of the last maxRij - 1 cards is in use.
    bool MagRijToevoegen(int maxRij) const;

    // The sum of amount i (0 = the extra amount) over the box's cards
    // (checked: an overflow raises).
    int32_t KolomTotaal(int bedrag) const;

    // Clears the conversion marker "*" of the box's cards; true when one was
    // found.
    bool WisConversieMarkeringen();

    // The local recalculation: each card of the box in row order through
    // the routine via HuidigeKaart()/HuidigeCode(), then back into the card,
    // which becomes in use when filled and new otherwise. With a period as
    // first extra column the card's extra amount (0) first gets the 360-day
    // count of that period, as the card load does. When the
    // routine changes the card's code or the current row the error is
    // reported and the walk stops; false then.
    bool RekenKaartenLokaal(const TKaartRoutine& routine);

private:
    TKaartenbak* m_bak = nullptr;
    TCodeOpvraag m_opvraag;
    TCode m_regel;
    QString m_letters;
    std::vector<int> m_kaarten;
};
