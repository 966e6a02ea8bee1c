/*
 * Decides which columns or fields a box row asks for, which bytes of a card they edit, and which
 * cards of the store belong to the box. BouwKolomDefs (grid) and BouwVeldDefs (card frame) turn a
 * TCode row into definitions, and KaartVariabele turns a definition plus a card into the variable
 * that a cell edits. TDoosKaarten holds slot numbers, not cards, so its list is only valid until
 * RuimKaartenOp moves cards in the store. The order is therefore clean up, set the row, load the
 * cards in use, then fill up with new ones.
 */
#include "screens/doosbase.h"

#include "controls/labelopmaak.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "returndoc/doostabel.h"

#include <algorithm>

QString KaartenbakVolMelding()
{
    return QStringLiteral("De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.");
}

QString KaartenbakVolKorteMelding() { return QStringLiteral("Kaartenbak is vol..."); }

TvalType PositiefSoort(TvalType soort)
{
    switch (soort) {
        case valInt: return valPosInt;
        case valExt: return valPosExt;
        case valInt64: return valPosInt64;
        default: return soort;
    }
}

namespace {

// ItemNummer stays 0 and TotaalKolom stays -1 here, so a text column never gets a total below it.
TKolomDef TekstDef(TKaartVeld veld, int breedte, const QString& kop)
{
    TKolomDef d;
    d.Validatie = valTekst;
    d.Breedte = breedte;
    d.Kop = kop;
    d.Veld = veld;
    return d;
}

// An extra column by its kind: 1 date, 2 period, 3 year, 4 text; none for
// any other kind. A text column takes the row's width, or 9 when below 1;
// the card's short text keeps at most 9 characters, so no wider entry is
// offered here (the card frame binds a longer one to the place field).
bool ExtraDef(TKaartVeld veld, uint8_t soort, int breedte, const QString& kop, TKolomDef& d)
{
    // BouwKolomDefs and BouwVeldDefs pass the same d for both extra columns; without this reset
    // the first one's heading or width could show up in the second.
    d = TKolomDef();
    d.Veld = veld;
    switch (soort) {
        case 1:
            d.Validatie = valDatumEE;
            d.Breedte = 8;
            d.Kop = kop.isEmpty() ? QStringLiteral("dd/mm/jjjj") : kop;
            return true;
        case 2:
            d.Validatie = valPeriode;
            d.Breedte = 9;
            d.Kop = kop.isEmpty() ? QStringLiteral("dd/mm-dd/mm") : kop;
            return true;
        case 3:
            d.Validatie = valJaarStr;
            d.Breedte = 4;
            d.Kop = kop.isEmpty() ? QStringLiteral("Jaar") : kop;
            return true;
        case 4:
            d.Validatie = valTekst;
            // A width of 0 becomes 9, 6 stays 6 and 12 becomes 9.
            d.Breedte = breedte < 1 ? 9 : std::min(breedte, 9);
            d.Kop = kop;
            return true;
        default:
            return false;
    }
}

// Item serves as index for everything about the amount: its settings in the row, its place in the
// card and, when it has an item number, its total. The column position in the grid plays no part,
// so amounts can be shown in another order without mixing up their totals.
TKolomDef BedragDef(const TCode& regel, int item)
{
    TKolomDef d;
    d.Veld = TKaartVeld::Bedrag;
    d.BedragNummer = item;
    d.Validatie = regel.KolomPositief[item] != 0 ? valPosInt : valInt;
    d.Breedte = regel.KolomLengte[item];
    d.ItemNummer = regel.ItemNummers[item];
    d.Kop = regel.KolomKop[item].Tekst();
    // Only the value 1 makes the column read-only, whereas for KolomPositief above any value but 0
    // counts.
    d.AlleenLezen = regel.KolomAlleenLezen[item] == 1;
    // Values above vdSpeciaal are brought down to it before the cast to the enum.
    d.ValutaWeergave = static_cast<TValutaDisp>(std::min<int>(regel.KolomValuta[item], vdSpeciaal));
    d.TotaalKolom = d.ItemNummer != 0 ? item : -1;
    return d;
}

TKolomDef VlagDef(const TCode& regel)
{
    TKolomDef d;
    d.Veld = TKaartVeld::Indicator;
    d.Validatie = val1KarStr;
    d.Breedte = 1;
    d.SpecialeTekens = regel.VlagLetters;
    d.Kop = regel.VlagKop;
    return d;
}

}  // namespace

std::vector<TKolomDef> BouwKolomDefs(const TCode& regel)
{
    std::vector<TKolomDef> defs;
    auto voegToe = [&defs](TKolomDef d) {
        // The calls below add at most 1 description, 1 second text, 2 extra columns, 18 amounts
        // and 1 flag column, 23 together, so the limit of 24 only comes into play when a kind of
        // column is added.
        if (static_cast<int>(defs.size()) >= doos::MaxKolommen) {
            DebugMelding(QStringLiteral("BouwKolommen: meer dan 24 kolommen"));
            return;
        }
        if (d.Kop.isEmpty() && IsGetalLabelSoort(d.Validatie)) d.Kop = QStringLiteral("Bedrag");
        defs.push_back(std::move(d));
    };
    // The description goes in without a look at its length, unlike in BouwVeldDefs, so the grid
    // always has at least one column and column 0 is the description.
    voegToe(TekstDef(TKaartVeld::Omschrijving, regel.OmschrijvingLengte, regel.OmschrijvingKop));
    if (regel.Soort != doos::SoortAlleenOmschrijving) {
        if (regel.TekstLengte != 0) voegToe(TekstDef(TKaartVeld::Omschrijving2, regel.TekstLengte, regel.TekstKop));
        TKolomDef d;
        if (ExtraDef(TKaartVeld::Extra1, regel.DatumSoort, regel.DatumLengte, regel.DatumKop, d)) voegToe(d);
        // The second extra text column is always 9 wide in the grid (its
        // short text).
        if (ExtraDef(TKaartVeld::Extra2, regel.Datum2Soort, 9, regel.Datum2Kop, d)) voegToe(d);
        // KolomVolgorde gives the item for a column position; in the order 4..8, 1..3, 9..18
        // position 1 gives item 4. Items of length 0 are left out and the later columns close up.
        for (int positie = 1; positie <= 18; ++positie) {
            const int item = KolomVolgorde(regel, positie);
            if (regel.KolomLengte[item] != 0) voegToe(BedragDef(regel, item));
        }
        if (!regel.VlagLetters.isEmpty()) voegToe(VlagDef(regel));
    }
    return defs;
}

std::vector<TKolomDef> BouwVeldDefs(const TCode& regel)
{
    std::vector<TKolomDef> defs;
    int teVeel = 0;
    auto voegToe = [&](const TKolomDef& d) {
        if (static_cast<int>(defs.size()) >= doos::AantalVeldSlots) {
            // Fields that no longer fit are counted, not reported one by one: 2 texts, 2 extra
            // fields and 16 amounts make 20, so the last 2 are dropped and a single message at the
            // end names that number.
            ++teVeel;
            return;
        }
        defs.push_back(d);
    };
    if (regel.OmschrijvingLengte != 0)
        voegToe(TekstDef(TKaartVeld::Omschrijving, regel.OmschrijvingLengte, regel.OmschrijvingKop));
    if (regel.TekstLengte != 0) voegToe(TekstDef(TKaartVeld::Omschrijving2, regel.TekstLengte, regel.TekstKop));
    TKolomDef d;
    if (ExtraDef(TKaartVeld::Extra1, regel.DatumSoort, regel.DatumLengte, regel.DatumKop, d)) voegToe(d);
    if (ExtraDef(TKaartVeld::Extra2, regel.Datum2Soort, regel.Datum2Lengte, regel.Datum2Kop, d)) {
        // A long second text (a trust capital's activity) is the card's
        // place field, which the box routine, the filing and the export read.
        if (TweedeExtraIsLangeTekst(regel)) {
            // ExtraDef has already cut the width to 9, so field and width are both replaced: a
            // length of 20 stays 20 and 50 becomes 35, the size under which KaartVariabele binds
            // the place field.
            d.Veld = TKaartVeld::Plaats;
            d.Breedte = std::min<int>(regel.Datum2Lengte, 35);
        }
        voegToe(d);
    }
    for (int item = 1; item <= 18; ++item)
        if (regel.KolomLengte[item] != 0) voegToe(BedragDef(regel, item));
    if (!regel.VlagLetters.isEmpty()) voegToe(VlagDef(regel));
    if (teVeel > 0)
        FoutMelding(QStringLiteral("Kaartvenster %1: %2 velden passen niet in de 18 veldposities en worden niet getoond")
                        .arg(regel.Code)
                        .arg(teVeel),
                    true);
    return defs;
}

std::vector<TKolomDef> AdresDefs()
{
    return {TekstDef(TKaartVeld::Straat, 40, QStringLiteral("Straat")),
            TekstDef(TKaartVeld::Huisnr, 10, QStringLiteral("Huisnr")),
            TekstDef(TKaartVeld::Toevoeging, 10, QStringLiteral("Toev."))};
}

std::vector<TKolomDef> PlaatsDefs()
{
    TKolomDef merk = TekstDef(TKaartVeld::PostcodeMerk, 1, QString());
    merk.AlleenLezen = true;
    return {TekstDef(TKaartVeld::Postcode, 10, QStringLiteral("Postcode")),
            TekstDef(TKaartVeld::Plaats, 35, QStringLiteral("Plaats")), merk};
}

TKolomDef LandDef() { return TekstDef(TKaartVeld::Land, 3, QString()); }

// The variable is made from the card's address and a field offset, so it belongs to a slot and not
// to a row on screen. After a clean-up has moved cards, cells must be bound again. For the
// address, place and country fields the sizes equal the widths in AdresDefs, PlaatsDefs and
// LandDef; change them together.
TVariabele KaartVariabele(TKaart& kaart, const TKolomDef& def)
{
    switch (def.Veld) {
        case TKaartVeld::Omschrijving: return TVariabele::RecordTekst(&kaart, kb::OffOmschrijving, 40);
        case TKaartVeld::Omschrijving2: return TVariabele::RecordTekst(&kaart, kb::OffOmschrijving2, 40);
        case TKaartVeld::Extra1: return TVariabele::RecordTekst(&kaart, kb::OffPeriode2, 9);
        case TKaartVeld::Extra2: return TVariabele::RecordTekst(&kaart, kb::OffPeriode1, 9);
        case TKaartVeld::Indicator: return TVariabele::RecordTekst(&kaart, kb::OffIndicator, 1);
        case TKaartVeld::Straat: return TVariabele::RecordTekst(&kaart, kb::OffStraat, 40);
        case TKaartVeld::Huisnr: return TVariabele::RecordTekst(&kaart, kb::OffHuisnr, 10);
        case TKaartVeld::Toevoeging: return TVariabele::RecordTekst(&kaart, kb::OffToevoeging, 10);
        case TKaartVeld::Postcode: return TVariabele::RecordTekst(&kaart, kb::OffPostcode, 10);
        case TKaartVeld::Plaats: return TVariabele::RecordTekst(&kaart, kb::OffPlaats, 35);
        case TKaartVeld::PostcodeMerk: return TVariabele::RecordTekst(&kaart, kb::OffPostcodeMerk, 1);
        case TKaartVeld::Land: return TVariabele::RecordTekst(&kaart, kb::OffLand, 3);
        case TKaartVeld::Bedrag:
            // Amounts lie 4 bytes apart and count from 1, so amount 3 is at OffBedragen + 8.
            // ChkIndex guards the range 1..18; the extra amount 0 cannot be bound this way.
            return TVariabele::RecordInt32(&kaart,
                                           kb::OffBedragen + (static_cast<int>(ib::ChkIndex(def.BedragNummer, 1, 18)) - 1) * 4);
    }
    return TVariabele();
}

// Works in three passes: judge the new cards, move the cards in use down, clear the rest. Slot
// numbers and card variables taken before the call may point at another card afterwards.
void RuimKaartenOp(TKaartenbak& bak, const TCodeOpvraag& opvraag)
{
    if (!bak.Aangemaakt()) return;
    TCode regel;
    InitCode(regel);
    const int aantal = bak.Capaciteit();
    for (int slot = 1; slot <= aantal; ++slot) {
        // Only new cards are judged. A card already in use keeps that state here, even when it has
        // been emptied; RekenKaartenLokaal is what sets such a card back to new.
        if (bak.Status(slot) != doos::StatusNieuw) continue;
        const TKaart& kaart = bak.Kaart(slot);
        // The row of the previous card is kept, so a run of cards with the same code needs one
        // look-up.
        if (kaart.Code() != regel.Code) {
            if (opvraag)
                opvraag(kaart.Code(), regel);
            else
                InitCode(regel);
        }
        // A card whose code has no row of its own is judged against the row
        // without code (anything filled counts).
        const bool gevuld = (regel.Code.isEmpty() || regel.Code == kaart.Code()) && KaartIsIngevuld(kaart, regel);
        bak.ZetStatus(slot, gevuld ? doos::StatusInGebruik : doos::StatusVrij);
    }
    // Close up: the cards in use move to the lowest slots, in their order.
    int doel = 1;
    // With slots 1 and 3 in use, card 3 is copied to slot 2 and doel ends at 3; the last pass then
    // clears slot 3 and the next-free number becomes 3.
    for (int slot = 1; slot <= aantal; ++slot) {
        if (bak.Status(slot) != doos::StatusInGebruik) continue;
        if (slot != doel) {
            // Doel never passes slot, so a card is only copied over a place that has already been
            // read. The source keeps its old content and state until a later copy or the last pass
            // replaces them.
            bak.Kaart(doel) = bak.Kaart(slot);
            bak.ZetStatus(doel, doos::StatusInGebruik);
        }
        ++doel;
    }
    for (int slot = doel; slot <= aantal; ++slot) {
        LeegKaart(bak.Kaart(slot));
        bak.ZetStatus(slot, doos::StatusVrij);
    }
    bak.ZetVolgendeVrij(doel);
}

int NieuweKaart(TKaartenbak& bak, const QString& code, const QString& letter)
{
    if (bak.Aangemaakt()) {
        while (bak.VolgendeVrij() < doos::MaxKaartTeller) {
            const int slot = bak.VolgendeVrij();
            // The number moves on before the slot is looked at, so slots that are not free are
            // passed over for good. A slot that comes free below it is found again only after the
            // clean-up has set the number back.
            bak.ZetVolgendeVrij(slot + 1);
            if (bak.Status(slot) != doos::StatusVrij) continue;
            TKaart& kaart = bak.Kaart(slot);
            // Clearing comes first, because the code and letter set below must survive it.
            LeegKaart(kaart);
            bak.ZetStatus(slot, doos::StatusNieuw);
            kaart.ZetCode(code);
            kaart.ZetLetter(letter.left(1));
            kaart.ZetMerk(QString());
            return slot;
        }
    }
    // A store that has not been created ends here too, with the same message and 0.
    ToonMelding(KaartenbakVolMelding(), TMsgDlgType::mtWarning, mb::OK, 0);
    return 0;
}

// --- TDoosKaarten ------------------------------------------------------------------

void TDoosKaarten::KoppelGegevens(TKaartenbak* bak, TCodeOpvraag opvraag)
{
    m_bak = bak;
    m_opvraag = std::move(opvraag);
}

void TDoosKaarten::ZetRegel(const TCode& regel, const QString& persoonLetters)
{
    m_regel = regel;
    // NieuweKaart cuts the letter of a new card to one character as well, so the comparison in
    // LaadKaartenInGebruik finds that card again.
    m_letters = persoonLetters.left(1);
}

TKaart& TDoosKaarten::Kaart(int rij)
{
    // The store must be bound; a row outside the list makes at() throw.
    return m_bak->Kaart(m_kaarten.at(static_cast<size_t>(rij)));
}

int16_t TDoosKaarten::Status(int rij) const { return m_bak->Status(m_kaarten.at(static_cast<size_t>(rij))); }

void TDoosKaarten::RuimKaartenOp()
{
    // The :: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    if (m_bak) ::RuimKaartenOp(*m_bak, m_opvraag);
}

int TDoosKaarten::NieuweKaart()
{
    if (!m_bak) return 0;
    return ::NieuweKaart(*m_bak, m_regel.Code, m_letters);
}

int TDoosKaarten::LaadKaartenInGebruik()
{
    m_kaarten.clear();
    if (!m_bak || !m_bak->Aangemaakt()) return 0;
    // Slots from the next-free number up have not been handed out, so with number 6 only slots 1
    // to 5 are looked at. New cards are skipped, filled or not, so the clean-up must run first for
    // freshly typed cards to be found.
    const int tot = std::min(m_bak->VolgendeVrij() - 1, m_bak->Capaciteit());
    for (int slot = 1; slot <= tot; ++slot) {
        if (m_bak->Status(slot) != doos::StatusInGebruik) continue;
        const TKaart& k = m_bak->Kaart(slot);
        if (k.Code() == m_regel.Code && k.Letter() == m_letters) m_kaarten.push_back(slot);
    }
    return AantalKaarten();
}

void TDoosKaarten::VulAanTot(int rijen)
{
    for (int rij = AantalKaarten(); rij < rijen; ++rij) {
        const int slot = NieuweKaart();
        if (slot != 0) m_kaarten.push_back(slot);
    }
}

bool TDoosKaarten::MagRijToevoegen(int maxRij) const
{
    const int n = AantalKaarten();
    // With maxRij 20, 18 cards give 19 < 20 and a row may be added. With 25 cards the loop looks
    // at rows 24 down to 6, the last 19, and a row is refused when none of them is in use.
    if (n + 1 < maxRij) return true;
    for (int i = n - 1; i >= std::max(0, n + 1 - maxRij); --i)
        if (Status(i) == doos::StatusInGebruik) return true;
    return false;
}

int32_t TDoosKaarten::KolomTotaal(int bedrag) const
{
    int32_t som = 0;
    for (int slot : m_kaarten) som = ib::ChkAdd(som, m_bak->Kaart(slot).Bedrag(bedrag));
    return som;
}

bool TDoosKaarten::WisConversieMarkeringen()
{
    bool gevonden = false;
    for (int slot : m_kaarten) {
        TKaart& k = m_bak->Kaart(slot);
        if (k.Merk() == QStringLiteral("*")) {
            k.ZetMerk(QString());
            gevonden = true;
        }
    }
    return gevonden;
}

bool TDoosKaarten::RekenKaartenLokaal(const TKaartRoutine& routine)
{
    for (int slot : m_kaarten) {
        TKaart& kaart = m_bak->Kaart(slot);
        // The routine works on a copy in the shared current card, and the current row is set anew
        // for each card, so what the routine changes in that row for one card does not reach the
        // next.
        HuidigeKaart() = kaart;
        HuidigeCode() = m_regel;
        if (kaart.Code() != m_regel.Code) continue;
        // Periode2 holds the first extra column. The day count is set before the routine runs, so
        // the routine can calculate with it.
        if (m_regel.DatumSoort == 2) HuidigeKaart().ZetBedrag(0, AantalDagen360Periode(HuidigeKaart().Periode2()));
        if (routine) routine();
        // The card in the store has not been written yet, so on a stop it keeps its old content;
        // cards earlier in the list already have their new values.
        if (HuidigeKaart().Code() != kaart.Code()) {
            FoutMelding(QStringLiteral("CalcDoosLokaal: Present_Kaart <> HeapKaart"));
            return false;
        }
        if (HuidigeCode().Code != m_regel.Code) {
            FoutMelding(QStringLiteral("CalcDoosLokaal: Present_Code <> HuidigeCode"));
            return false;
        }
        kaart = HuidigeKaart();
        // Judged after the routine, on the card as written back and against the box's own row. A
        // card found empty becomes new again: it keeps its row on screen and is freed at the next
        // clean-up.
        m_bak->ZetStatus(slot, KaartIsIngevuld(kaart, m_regel) ? doos::StatusInGebruik : doos::StatusNieuw);
    }
    return true;
}
