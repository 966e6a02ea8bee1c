/*
 * Holds the card store, numbered slots with a status and a card each, and the one current card
 * that searches and Getbedrag work on. Maak must allocate the slots before one can be addressed;
 * Wis empties them but keeps them, while Vrij gives them up. The code also decides whether a card
 * holds data for its box and converts a card of the older layout into the current card.
 */
#include "returndoc/kaartenbak.h"

#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// Amounts 1..18 lie together at four bytes each, so amount 3 starts 8 bytes after OffBedragen;
// amount 0 has a place of its own.
int BedragOffset(int i)
{
    if (i == 0) return kb::OffBedrag0;
    if (i >= 1 && i <= 18) return kb::OffBedragen + (i - 1) * 4;
    throw ETavFout(QStringLiteral("Foutieve aanroep van Getbedrag: I = %1").arg(i));
}

struct TKaartenbakEigenaar {
    TKaartenbak bak;
    TKaart huidig;
};

TKaartenbakEigenaar& Eigenaar()
{
    static TKaartenbakEigenaar eigenaar;
    return eigenaar;
}

}  // namespace

int32_t TKaart::Bedrag(int i) const { return Int32(BedragOffset(i)); }

void TKaart::ZetBedrag(int i, int32_t waarde) { ZetInt32(BedragOffset(i), waarde); }

void TKaartenbak::Maak()
{
    m_slots.assign(kb::AantalSlots, TSlot{});
    m_volgendeVrij = 1;
}

void TKaartenbak::Wis()
{
    for (auto& slot : m_slots) {
        slot.status = 0;
        slot.kaart.Wis();
    }
    m_volgendeVrij = 1;
}

void TKaartenbak::Vrij()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    // With the next free slot at 1, a walk over the store visits nothing.
    m_volgendeVrij = 1;
}

void TKaartenbak::ZetVolgendeVrij(int slot)
{
    // One past the last slot is allowed, which is the position when every slot is taken.
    m_volgendeVrij = static_cast<int>(ib::ChkIndex(slot, 1, Capaciteit() + 1));
}

TKaartenbak::TSlot& TKaartenbak::Slot(int slot)
{
    return m_slots[static_cast<std::size_t>(ib::ChkIndex(slot, 1, Capaciteit()) - 1)];
}

const TKaartenbak::TSlot& TKaartenbak::Slot(int slot) const
{
    return m_slots[static_cast<std::size_t>(ib::ChkIndex(slot, 1, Capaciteit()) - 1)];
}

int16_t TKaartenbak::Status(int slot) const { return Slot(slot).status; }

void TKaartenbak::ZetStatus(int slot, int16_t status) { Slot(slot).status = status; }

TKaart& TKaartenbak::Kaart(int slot) { return Slot(slot).kaart; }

const TKaart& TKaartenbak::Kaart(int slot) const { return Slot(slot).kaart; }

TKaartenbak& Kaartenbak() { return Eigenaar().bak; }

TKaart& HuidigeKaart() { return Eigenaar().huidig; }

void ResetKaartenbak()
{
    // The store has no slots after this until Maak runs again.
    Eigenaar().bak.Vrij();
    Eigenaar().huidig.Wis();
}

void LeegKaart(TKaart& kaart) { kaart.Wis(); }

int32_t Getbedrag(int i) { return HuidigeKaart().Bedrag(i); }

bool KaartIsIngevuld(const TKaart& kaart, const TCode& regel)
{
    if (kaart.Code().isEmpty()) return false;

    // Without a row nothing tells which fields the box uses, so both descriptions, both periods
    // and amounts 1..18 count.
    if (regel.Code.isEmpty()) {
        if (!kaart.Omschrijving().isEmpty() || !kaart.Omschrijving2().isEmpty() || !kaart.Periode1().isEmpty() ||
            !kaart.Periode2().isEmpty())
            return true;
        for (int k = 1; k <= 18; ++k)
            if (kaart.Bedrag(k) != 0) return true;
        return false;
    }

    if (kaart.Code() != regel.Code) {
        // The cuts give each code seven characters: 17 of prefix plus 7 is 24, the sign brings it
        // to 28 and the row's code to 35.
        QString melding = (QStringLiteral("KaartIsIngevuld: ") + kaart.Code()).left(24);
        melding = (melding + QStringLiteral(" <> ")).left(28);
        throw ETavFout((melding + regel.Code).left(35));
    }

    // A field counts only when the row uses it, so text left in a field the box does not have does
    // not make the card filled.
    if (regel.OmschrijvingLengte > 0 && !kaart.Omschrijving().isEmpty()) return true;
    if (regel.TekstLengte > 0 && !kaart.Omschrijving2().isEmpty()) return true;
    if (regel.DatumSoort > 0 && !kaart.Extraveld1().isEmpty()) return true;
    if (regel.Datum2Soort > 0 && !kaart.Extraveld2().isEmpty()) return true;
    if (regel.HeeftAdres > 0 && !(kaart.Straat() + kaart.Huisnr() + kaart.Toevoeging()).isEmpty()) return true;
    if ((regel.HeeftAdres > 0 || regel.Locatie > 0) && !(kaart.Postcode() + kaart.Plaats()).isEmpty()) return true;
    // A column is used when it is shown or when it feeds a code total
    // (a hidden column that the box's routine fills).
    for (int k = 1; k <= 18; ++k) {
        const bool gebruikt = regel.KolomLengte[k] > 0 || regel.ItemNummers[k] != 0;
        if (gebruikt && kaart.Bedrag(k) != 0) return true;
    }
    return false;
}

void ZetHuidigeKaart(const QByteArray& oudeKaart, int soort)
{
    // The older layout keeps the code, mark, letter, amounts, indicator and
    // texts at the places they have now; it simply ends after 166 bytes.
    // Fields that lie (partly) beyond it read as empty bytes.
    TKaart oud;
    // The smaller size bounds the copy, so a short array is not read past its end and a long one
    // adds nothing beyond the old layout.
    std::memcpy(oud.Data(), oudeKaart.constData(),
                static_cast<std::size_t>(std::min<qsizetype>(oudeKaart.size(), kb::OudeKaartGrootte)));

    TKaart& kaart = HuidigeKaart();
    kaart.Wis();
    kaart.ZetCode(oud.Code());
    kaart.ZetLetter(oud.Letter());
    for (int k = 1; k <= 18; ++k) kaart.ZetBedrag(k, oud.Bedrag(k));
    kaart.ZetIndicator(oud.Indicator());
    // The mark of the old card is not taken over; a converted card gets "*".
    kaart.ZetMerk(QStringLiteral("*"));

    const QString lijst = soort == 1 ? QStringLiteral("020.00~1000.00~1450.00~2200.00")
                                     : QStringLiteral("0801.00~0813.00~3810.00~4020.00");
    const QString code = kaart.Code().trimmed().toLower();
    // Splitting first makes the code match a whole entry, not part of one. Listed codes carry one
    // long text instead of two descriptions and two periods.
    if (lijst.split(u'~').contains(code)) {
        kaart.ZetLangeOmschrijving(oud.LangeOmschrijving());
    } else {
        kaart.ZetOmschrijving(oud.Omschrijving());
        kaart.ZetOmschrijving2(oud.Omschrijving2());
        kaart.ZetPeriode1(oud.Periode1());
        kaart.ZetPeriode2(oud.Periode2());
    }
}
