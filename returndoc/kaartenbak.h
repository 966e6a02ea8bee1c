#pragma once

// Box cards. One card is one line of one box of the return (a wage
// statement, a bank account, a gift), identified by the box code of its box
// table row and by an owner letter: "A" declarant, "E" partner, "C"/"G" the
// Dutch period of an M-form filer, "B"/"F" amounts that count only for a
// qualifying non-resident. All cards of the return live in one fixed store,
// the Kaartenbak; screens, the calculation, print and filing go through the
// cards one at a time via the current-card buffer HuidigeKaart().
//
// A card is kept in its stored form: 311 bytes, the same bytes the return
// document writes (block 1043). The field offsets are below; texts are
// length-prefixed Windows-1252 texts.

#include "foundation/recordbytes.h"
#include "returndoc/tcode.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kb {
constexpr int KaartGrootte = 311;
constexpr int OudeKaartGrootte = 166;  // the older card layout of annual-accounts documents
constexpr int AantalSlots = 1600;
constexpr int SlotGrootte = 2 + KaartGrootte;  // 16-bit state + card

// Offsets of the card record.
constexpr int OffCode = 0;            // text[7]
constexpr int OffMerk = 8;            // text[1], "*" on a converted card
constexpr int OffLetter = 10;         // text[1], owner letter
constexpr int OffBedragen = 12;       // 18 x int32, amounts 1..18
constexpr int OffIndicator = 84;      // text[1]
constexpr int OffOmschrijving = 86;   // text[40]
constexpr int OffOmschrijving2 = 127; // text[40]
constexpr int OffPeriode1 = 168;      // text[9]
constexpr int OffPeriode2 = 178;      // text[9]
constexpr int OffBedrag0 = 188;       // int32
constexpr int OffStraat = 192;        // text[40]
constexpr int OffPlaats = 233;        // text[35]
constexpr int OffPostcodeMerk = 269;  // text[1]
constexpr int OffAdresMerk = 271;     // text[1]
constexpr int OffHuisnr = 274;        // text[10]
constexpr int OffToevoeging = 285;    // text[10]
constexpr int OffPostcode = 296;      // text[10]
constexpr int OffLand = 307;          // text[3]

// A long text of the description-only boxes of the older layout spans the
// description and the second description: a length byte and up to 79
// characters.
constexpr int LangeOmschrijvingLengte = 79;
}  // namespace kb

class TKaart : public ib::TRecordBytes {
public:
    TKaart() : ib::TRecordBytes(kb::KaartGrootte) {}

    QString Code() const { return Tekst(kb::OffCode, 7); }
    void ZetCode(const QString& t) { ZetTekst(kb::OffCode, 7, t); }
    QString Merk() const { return Tekst(kb::OffMerk, 1); }
    void ZetMerk(const QString& t) { ZetTekst(kb::OffMerk, 1, t); }
    QString Letter() const { return Tekst(kb::OffLetter, 1); }
    void ZetLetter(const QString& t) { ZetTekst(kb::OffLetter, 1, t); }
    // Amount i: 0 is the further amount at offset 188, 1..18 the column
    // amounts; any other i raises "Foutieve aanroep van Getbedrag: I = i".
    int32_t Bedrag(int i) const;
    void ZetBedrag(int i, int32_t waarde);
    QString Indicator() const { return Tekst(kb::OffIndicator, 1); }
    void ZetIndicator(const QString& t) { ZetTekst(kb::OffIndicator, 1, t); }
    QString Omschrijving() const { return Tekst(kb::OffOmschrijving, 40); }
    void ZetOmschrijving(const QString& t) { ZetTekst(kb::OffOmschrijving, 40, t); }
    QString Omschrijving2() const { return Tekst(kb::OffOmschrijving2, 40); }
    void ZetOmschrijving2(const QString& t) { ZetTekst(kb::OffOmschrijving2, 40, t); }
    // The long text of a description-only box (up to 79 characters over the
    // description and the second description).
    QString LangeOmschrijving() const { return Tekst(kb::OffOmschrijving, kb::LangeOmschrijvingLengte); }
    void ZetLangeOmschrijving(const QString& t) { ZetTekst(kb::OffOmschrijving, kb::LangeOmschrijvingLengte, t); }
    QString Periode1() const { return Tekst(kb::OffPeriode1, 9); }
    void ZetPeriode1(const QString& t) { ZetTekst(kb::OffPeriode1, 9, t); }
    QString Periode2() const { return Tekst(kb::OffPeriode2, 9); }
    void ZetPeriode2(const QString& t) { ZetTekst(kb::OffPeriode2, 9, t); }
    // The box's date columns: the first (extra field 1, the period or date
    // the calculation reads) is kept in the second period field, the second
    // (extra field 2, such as the mark "T"/"L" of the own home) in the first.
    QString Extraveld1() const { return Periode2(); }
    void ZetExtraveld1(const QString& t) { ZetPeriode2(t); }
    QString Extraveld2() const { return Periode1(); }
    void ZetExtraveld2(const QString& t) { ZetPeriode1(t); }
    QString Straat() const { return Tekst(kb::OffStraat, 40); }
    void ZetStraat(const QString& t) { ZetTekst(kb::OffStraat, 40, t); }
    QString Plaats() const { return Tekst(kb::OffPlaats, 35); }
    void ZetPlaats(const QString& t) { ZetTekst(kb::OffPlaats, 35, t); }
    QString PostcodeMerk() const { return Tekst(kb::OffPostcodeMerk, 1); }
    void ZetPostcodeMerk(const QString& t) { ZetTekst(kb::OffPostcodeMerk, 1, t); }
    QString AdresMerk() const { return Tekst(kb::OffAdresMerk, 1); }
    void ZetAdresMerk(const QString& t) { ZetTekst(kb::OffAdresMerk, 1, t); }
    QString Huisnr() const { return Tekst(kb::OffHuisnr, 10); }
    void ZetHuisnr(const QString& t) { ZetTekst(kb::OffHuisnr, 10, t); }
    QString Toevoeging() const { return Tekst(kb::OffToevoeging, 10); }
    void ZetToevoeging(const QString& t) { ZetTekst(kb::OffToevoeging, 10, t); }
    QString Postcode() const { return Tekst(kb::OffPostcode, 10); }
    void ZetPostcode(const QString& t) { ZetTekst(kb::OffPostcode, 10, t); }
    QString Land() const { return Tekst(kb::OffLand, 3); }
    void ZetLand(const QString& t) { ZetTekst(kb::OffLand, 3, t); }
};

// The card store: 1600 slots numbered from 1, each a 16-bit state (1 used,
// 0 free) and a card; the next-free-slot number is 1 for an empty store and
// every slot from it on is free. Allocated, cleared and released as a whole
// (MaakKaarten, WisKaartenbak, VrijKaarten of the calculation's return data
// services). A slot number outside 1..capacity raises ERangeError, so an
// unallocated store has no slots.
class TKaartenbak {
public:
    void Maak();  // 1600 zeroed slots; next free slot 1
    void Wis();   // zeroes every slot; next free slot 1
    void Vrij();  // releases the slots; capacity 0

    bool Aangemaakt() const { return !m_slots.empty(); }
    int Capaciteit() const { return static_cast<int>(m_slots.size()); }

    int VolgendeVrij() const { return m_volgendeVrij; }
    void ZetVolgendeVrij(int slot);

    int16_t Status(int slot) const;
    void ZetStatus(int slot, int16_t status);
    TKaart& Kaart(int slot);
    const TKaart& Kaart(int slot) const;

private:
    struct TSlot {
        int16_t status = 0;
        TKaart kaart;
    };
    TSlot& Slot(int slot);
    const TSlot& Slot(int slot) const;

    std::vector<TSlot> m_slots;
    int m_volgendeVrij = 1;
};

// The store of the open return, the current-card buffer, and the reset of
// both to the start state (store not allocated, empty card) for tests.
TKaartenbak& Kaartenbak();
TKaart& HuidigeKaart();
void ResetKaartenbak();

// Sets all 311 bytes of a card to 0.
void LeegKaart(TKaart& kaart);

// Amount i of the current card (see TKaart::Bedrag).
int32_t Getbedrag(int i);

// Whether a card holds anything its box uses. A card with an empty code is
// not filled. Against a row without code: any text or amount 1..18 counts.
// Otherwise the codes must be equal (else "KaartIsIngevuld: <card> <> <row>"
// is raised) and only the fields the row shows count: description,
// second text, the two date columns, the address, postcode and place, and
// the amounts of the columns the row shows or totals.
bool KaartIsIngevuld(const TKaart& kaart, const TCode& regel);

// Fills the current card from a card of the older 166-byte layout; kind 1 is
// the annual-accounts variant (its own list of long-text boxes).
void ZetHuidigeKaart(const QByteArray& oudeKaart, int soort);
