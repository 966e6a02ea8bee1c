/*
 * Moves the annual accounts between the shared data areas and the typed blocks of an enterprise's
 * stream. Inlezen empties the areas, asks for the blocks in a fixed order and then recalculates;
 * Opslaan recalculates, writes the blocks and replaces the enterprise's stream only after a
 * complete write. OnleesbareInhoud ties the two together: a read that failed or recognised nothing
 * sets it, and the next save then asks before it overwrites. The functions at the end manage the
 * card store and add single cards to it.
 */
#include "annualaccounts/wbstream.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdatums.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"

namespace {

// Link-record fields of the annual accounts.
constexpr int OffVolgnummer = olr::Volgnummer;
constexpr int OffDocumentVlag = olr::DocumentVlag;

void SchrijfBlok(TTavIOStream& s, const ib::TRecordBytes& r, int32_t type) { s.SchrijfItem(r.Bytes(), type); }

// Takes the current block into `doel` when it is of this type and size
// (EStreamError for this type with another size).
bool LeesBlok(TTavIOStream& s, int32_t type, int32_t grootte, char* doel)
{
    // A block of another type stays the current one, so the caller can go on to ask for the next
    // type. That is what makes a block optional.
    if (!s.ControleerItem(grootte, type)) return false;
    return s.LeesData(doel, grootte);
}

bool LeesBlok(TTavIOStream& s, int32_t type, ib::TRecordBytes& r) { return LeesBlok(s, type, r.Grootte(), r.Data()); }

QByteArray PostenBytes()
{
    const TJaarstukData& d = Jaarstukdata();
    QByteArray b(jsd::PostenGrootte, '\0');
    // Item i goes to offset 4 * i, so PostenGrootte has to cover 4 bytes for each item; a longer
    // list would write past the buffer.
    for (std::size_t i = 0; i < d.Posten.size(); ++i) ib::SchrijfInt32(b.data() + 4 * i, d.Posten[i]);
    return b;
}

void ZetPosten(const QByteArray& b)
{
    TJaarstukData& d = Jaarstukdata();
    for (std::size_t i = 0; i < d.Posten.size(); ++i) d.Posten[i] = ib::LeesInt32(b.constData() + 4 * i);
}

// Reads the blocks of one row table into rows 1..50; further blocks are dropped.
void LeesRijen(TTavIOStream& s, int32_t type, int32_t grootte, std::vector<ib::TRecordBytes>& rijen)
{
    std::size_t rij = 0;
    QByteArray buffer(grootte, '\0');
    while (s.ControleerItem(grootte, type)) {
        // The data is read even when the table is full, because the loop only gets to the next
        // block that way.
        if (!s.LeesData(buffer.data(), grootte)) return;
        if (rij < rijen.size()) rijen[rij++].ZetBytes(buffer);
    }
}

// Rows without the filled flag are left out and row numbers are not stored, so the rows close up:
// a filled row 50 on its own comes back as row 1.
void SchrijfRijen(TTavIOStream& s, int32_t type, const std::vector<ib::TRecordBytes>& rijen, int gevuldOffset)
{
    for (const ib::TRecordBytes& r : rijen)
        if (r.Byte(gevuldOffset) != 0) SchrijfBlok(s, r, type);
}

// Places the current-card buffer into the next slot, while there is room.
void BergKaart(int& n, bool& verloren)
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    // n is the next free slot and moves on only when a card is stored. A surplus card just sets
    // the flag, so the caller can read on and warn once.
    if (n < jsd::MaxKaarten) {
        bak.Kaart(n) = HuidigeKaart();
        bak.ZetStatus(n, 1);
        ++n;
    } else {
        verloren = true;
    }
}

// LeesJaarstukInvesteringen
void LeesInvesteringen(TTavIOStream& s)
{
    // Emptied first, since rows that have no block in the stream are not touched below.
    LeegJaarstukInvesteringen();
    TJaarstukData& d = Jaarstukdata();
    ib::TRecordBytes r(jsd::InvesteringGrootte);
    while (s.ControleerItem(jsd::InvesteringGrootte, jsd::BlokInvestering)) {
        r.Wis();
        if (!s.LeesData(r.Data(), r.Grootte())) return;
        const int regel = r.Word(invrec::Regel);
        // The block names its own row; a number past the table would index outside it. Its data
        // has been read by now, so the loop can simply go on.
        if (regel > jsd::LaatsteInvestering) continue;
        QString omschrijving = r.Tekst(invrec::Omschrijving, invrec::OmschrijvingLengte);
        omschrijving.replace(QLatin1Char('_'), QLatin1Char('-')).replace(QLatin1Char('~'), QLatin1Char('-'));
        r.ZetTekst(invrec::Omschrijving, invrec::OmschrijvingLengte, omschrijving);
        d.Investering(regel) = r;
    }
}

}  // namespace

// One set of hooks for the whole program, made on the first call. A hook may be left unset, so
// callers test it before use.
TWbStreamDiensten& WbStreamDiensten()
{
    static TWbStreamDiensten diensten;
    return diensten;
}

// The recalculation runs in any case; the hook after it is skipped when Conversie is set or none
// is registered.
void NeemAangiftegegevensOver(TOnderneming& onderneming)
{
    TelJaarstukOp();
    if (onderneming.Conversie) return;
    if (WbStreamDiensten().neemAangiftegegevensOver) WbStreamDiensten().neemAangiftegegevensOver(onderneming);
}

TWbStream::TWbStream(TOnderneming& onderneming) : m_onderneming(onderneming) { LaadBytes(onderneming.JaarstukStream); }

// The number is held both in the enterprise and in its link record; setting them together keeps
// them equal.
void TWbStream::ZetVolgnummer(int volgnummer)
{
    m_onderneming.Volgnummer = volgnummer;
    m_onderneming.Link.ZetInt32(OffVolgnummer, volgnummer);
}

void TWbStream::Schrijf()
{
    TJaarstukData& d = Jaarstukdata();
    // Without a hook or a customer number, item 21050 and field 12 keep their values. A number
    // that is present but empty does clear field 12.
    if (const std::optional<QString> klant = WbStreamDiensten().klantnummer ? WbStreamDiensten().klantnummer()
                                                                             : std::nullopt) {
        d.Post(21050, 1) = m_onderneming.JaarstukDocumentID;
        d.ZetVeld(12, klant->left(jsd::VeldLengte));
    }
    // The constructor loaded the old stream, so writing starts from nothing. The recalculation has
    // to precede the first block, or the stored totals and filled flags would lag behind the
    // input.
    Leeg();
    NeemAangiftegegevensOver(m_onderneming);

    SchrijfBlok(*this, d.Gegevens, jsd::BlokGegevens);
    SchrijfItem(PostenBytes(), jsd::BlokPosten);
    const TKaartenbak& bak = JaarstukGegevens().Kaarten;
    // Only slots with status 1 are written, so after a gap the cards get lower slot numbers at the
    // next read.
    for (int slot = 1; slot < bak.VolgendeVrij() && slot <= bak.Capaciteit(); ++slot)
        if (bak.Status(slot) == 1) SchrijfBlok(*this, bak.Kaart(slot), jsd::BlokKaart);
    SchrijfBlok(*this, d.Details, jsd::BlokDetails);
    SchrijfBlok(*this, d.Btw, jsd::BlokBtw);
    SchrijfRijen(*this, jsd::BlokPerceel, d.Percelen, perceel::Gevuld);
    SchrijfBlok(*this, d.BtwTarieven, jsd::BlokTarieven);
    SchrijfRijen(*this, jsd::BlokOnttrokkenPand, d.OnttrokkenPanden, pand::Gevuld);
    SchrijfRijen(*this, jsd::BlokIngebrachtPand, d.IngebrachtePanden, pand::Gevuld);
    for (int i = 1; i <= jsd::LaatsteInvestering; ++i) {
        ib::TRecordBytes& r = d.Investering(i);
        if (!InvesteringIsGevuld(r)) continue;
        // Empty rows are left out, so the row number goes along: a block from row 350 returns to
        // row 350, unlike the parcels and premises.
        r.ZetWord(invrec::Regel, static_cast<uint16_t>(i));
        SchrijfBlok(*this, r, jsd::BlokInvestering);
    }
    SchrijfBlok(*this, Investeringsregister().Samenvatting, jsd::BlokInvesteringsCijfers);
}

bool TWbStream::Opslaan()
{
    // Any answer but yes leaves the stream and the mark alone, so a later save asks again.
    if (m_onderneming.OnleesbareInhoud &&
        ErrorMessage(QStringLiteral("De jaarstukken van ") + OndernemingNaam(m_onderneming) +
                         QStringLiteral(" bevatten gegevens die dit programma niet kon lezen.\n"
                                        "Wilt u ze overschrijven met de jaarstukken zoals ze nu zijn?"),
                     TMsgDlgType::mtConfirmation, mb::Yes | mb::No, false, 0) != mr::Yes)
        return false;
    try {
        Schrijf();
        if (SchrijfFout()) return false;
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout bij opslag naar Stream\n") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    // Reached only when the whole write succeeded; on a failure the enterprise keeps its previous
    // stream.
    m_onderneming.JaarstukStream = Bytes();
    m_onderneming.OnleesbareInhoud = false;
    return true;
}

bool TWbStream::Lees()
{
    TJaarstukData& d = Jaarstukdata();
    Begin();
    // Emptied before reading, because a missing block leaves its area untouched and the accounts
    // read earlier would show through.
    LeegJaarstukGegevens();
    LeegJaarstukKaarten();
    bool bekend = false;

    // General fields, the older layout of 40 fields first.
    QByteArray oud(jsd::OudeGegevensGrootte, '\0');
    // At most one of the two layouts is taken. The older one is copied field by field and the
    // fields it lacks are blanked.
    if (LeesBlok(*this, jsd::BlokOudeGegevens, jsd::OudeGegevensGrootte, oud.data())) {
        bekend = true;
        ib::TRecordBytes velden(jsd::OudeGegevensGrootte);
        velden.ZetBytes(oud);
        for (int n = 1; n <= jsd::OudAantalVelden; ++n) d.ZetVeld(n, velden.Tekst(jsd::VeldGrootte * (n - 1), jsd::VeldLengte));
        for (int n = jsd::OudAantalVelden + 1; n <= jsd::AantalVelden; ++n) d.ZetVeld(n, QString());
    } else if (LeesBlok(*this, jsd::BlokGegevens, d.Gegevens)) {
        bekend = true;
    }
    QByteArray posten(jsd::PostenGrootte, '\0');
    if (LeesBlok(*this, jsd::BlokPosten, jsd::PostenGrootte, posten.data())) {
        bekend = true;
        ZetPosten(posten);
    }
    QByteArray oudePosten(jsd::OudePostenGrootte, '\0');
    // The content of this older block is not used, but it must be read to get past it. LeesBlok
    // stands to the left of || here and below, so that it runs even when bekend is already true.
    bekend = LeesBlok(*this, jsd::BlokOudePosten, jsd::OudePostenGrootte, oudePosten.data()) || bekend;

    // Cards: at most 1,599 of either layout, so that the used count stays within the store.
    int n = 1;
    bool verloren = false;
    QByteArray oudeKaart(jsd::OudeKaartGrootte, '\0');
    while (LeesBlok(*this, jsd::BlokOudeKaart, jsd::OudeKaartGrootte, oudeKaart.data())) {
        bekend = true;
        ZetHuidigeKaart(oudeKaart, 1);
        BergKaart(n, verloren);
    }
    // The block is read straight into the current-card buffer, from which BergKaart copies it;
    // whatever card was there is lost.
    while (LeesBlok(*this, jsd::BlokKaart, HuidigeKaart())) {
        bekend = true;
        HuidigeKaart().ZetLetter(QStringLiteral("A"));
        BergKaart(n, verloren);
    }
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    bak.ZetVolgendeVrij(n);
    for (int slot = n; slot <= bak.Capaciteit(); ++slot) bak.ZetStatus(slot, 0);

    bekend = LeesBlok(*this, jsd::BlokDetails, d.Details) || bekend;
    bekend = LeesBlok(*this, jsd::BlokBtw, d.Btw) || bekend;
    LeesRijen(*this, jsd::BlokPerceel, jsd::PerceelGrootte, d.Percelen);
    bekend = LeesBlok(*this, jsd::BlokTarieven, d.BtwTarieven) || bekend;
    LeesRijen(*this, jsd::BlokOnttrokkenPand, jsd::PandGrootte, d.OnttrokkenPanden);
    LeesRijen(*this, jsd::BlokIngebrachtPand, jsd::PandGrootte, d.IngebrachtePanden);

    // The flag goes from 2 to 1, so field 21 is cleared once and later reads keep it.
    if (m_onderneming.Link.Int32(OffDocumentVlag) == 2) {
        d.ZetVeld(21, QString());
        m_onderneming.Link.ZetInt32(OffDocumentVlag, 1);
    }
    LeesInvesteringen(*this);
    // Dates that an older version kept as they were typed.
    LeesJaarstukDatums();
    // Comes after the last block and the date conversion, since the totals are derived from both.
    NeemAangiftegegevensOver(m_onderneming);

    if (verloren)
        ErrorMessage(QStringLiteral("De jaarstukken bevatten meer dan 1599 kaarten; de overige kaarten zijn niet ingelezen."),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
    // A stream with content of which nothing could be read is kept until the
    // user agrees to overwrite it.
    m_onderneming.OnleesbareInhoud = Size() > 0 && !bekend;
    if (m_onderneming.OnleesbareInhoud)
        ErrorMessage(QStringLiteral("De jaarstukken van ") + OndernemingNaam(m_onderneming) +
                         QStringLiteral(" bevatten geen gegevens die dit programma kan lezen."),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
    // Unrecognised content is no failure: the caller gets true, with wiped areas and the mark set.
    return true;
}

bool TWbStream::Inlezen()
{
    try {
        return Lees();
    } catch (const ETavFout& e) {
        // The areas hold part of the stream: a save from them asks first, so
        // that the stream is not replaced by what happened to be read.
        m_onderneming.OnleesbareInhoud = true;
        ErrorMessage(QStringLiteral("Fout bij lezen van stream\n") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

void MaakJaarstukKaarten() { JaarstukGegevens().Kaarten.Maak(); }

// Makes the store when there is none yet and wipes it otherwise, so it can be called at any time.
void LeegJaarstukKaarten()
{
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    if (bak.Aangemaakt())
        bak.Wis();
    else
        bak.Maak();
}

void VrijJaarstukKaarten() { JaarstukGegevens().Kaarten.Vrij(); }

// Adds one card for a code, unless the code is empty, both amounts are 0 or the card does not
// count as filled for its row. An asset card gets no description, and on other rows `alternatief`
// has no effect.
void VoegJaarstukKaartToe(const QString& code, int32_t bedrag1, int32_t bedrag2, bool alternatief, const QString& omschrijving)
{
    if (code.isEmpty() || (bedrag1 == 0 && bedrag2 == 0)) return;
    TCode regel;
    LeesJaarstukCode(code, regel);
    const TJaarstukCode* rij = JaarstukRij(code);
    TKaart kaart;
    kaart.ZetCode(code.left(7));
    kaart.ZetMerk(QStringLiteral("*"));
    kaart.ZetLetter(QStringLiteral("A"));
    // An unknown code gives no row and is treated like a row that is not an asset: amounts in
    // columns 4 and 2.
    if (rij && rij->Soort == TJaarstukRijSoort::Activa) {
        kaart.ZetBedrag(alternatief ? 10 : 1, bedrag1);
        kaart.ZetBedrag(alternatief ? 13 : 4, bedrag2);
    } else {
        kaart.ZetBedrag(4, bedrag1);
        kaart.ZetBedrag(2, bedrag2);
        kaart.ZetOmschrijving(omschrijving.left(40));
    }
    if (!KaartIsIngevuld(kaart, regel)) return;
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    if (!bak.Aangemaakt()) bak.Maak();
    const int slot = bak.VolgendeVrij();
    // Checked before the store is changed, so a full store stays as it is. Slot 1599 is the last
    // one used, the same limit as in reading.
    if (slot >= jsd::MaxKaarten) throw ETavFout(QStringLiteral("De kaartenbak zit vol"));
    bak.Kaart(slot) = kaart;
    bak.ZetStatus(slot, 1);
    bak.ZetVolgendeVrij(slot + 1);
}
