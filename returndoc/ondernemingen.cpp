/*
 * Keeps the list of enterprises of the open return and decides which one is current. The annual
 * accounts being edited live in shared areas that hold one enterprise at a time, so a switch saves
 * the current enterprise to its stream before loading the next. Saving, loading and document
 * handling go through registered services, with a fallback here for each one that is absent. The
 * list and the services are single shared objects, reached through the free functions at the end.
 */
#include "returndoc/ondernemingen.h"

#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

void TInvesteringsRegel::Stempel(int persoon, int regel)
{
    ZetByte(ond::OffPersoon, static_cast<uint8_t>(persoon));
    ZetWord(ond::OffRegel, static_cast<uint16_t>(regel));
}

// The owner and row number in bytes 0 to 2 are not tested, so a row that has only been stamped
// still counts as empty.
bool TInvesteringsRegel::IsGevuld() const
{
    // Rows of earlier years carry their input only in the paid amount (47),
    // the amount deducted before (67) or the total deduction (95); the
    // calculation counts them, so the save keeps them too.
    return Byte(ond::OffOmschrijvingLengte) != 0 || Int32(ond::OffBedrag1) != 0 || Int32(ond::OffBedrag2) != 0 ||
           Int32(47) != 0 || Int32(67) != 0 || Int32(95) != 0;
}

namespace {
constexpr int RegelsPerEigenaar = ond::LaatsteEigenRegel - ond::EersteEigenRegel + 1;

// Owner 0 takes places 0..99 and owner 1 places 100..199. Partner row 150 becomes 1 * 100 + (150 -
// 101) = 149.
int RijIndex(int eigenaar, int regel)
{
    ib::ChkIndex(eigenaar, 0, 1);
    ib::ChkIndex(regel, ond::EersteEigenRegel, ond::LaatsteEigenRegel);
    return eigenaar * RegelsPerEigenaar + (regel - ond::EersteEigenRegel);
}
}  // namespace

TOnderneming::TOnderneming() : m_investeringen(2 * RegelsPerEigenaar) {}

TInvesteringsRegel& TOnderneming::Investering(int eigenaar, int regel)
{
    return m_investeringen[static_cast<size_t>(RijIndex(eigenaar, regel))];
}

const TInvesteringsRegel& TOnderneming::Investering(int eigenaar, int regel) const
{
    return m_investeringen[static_cast<size_t>(RijIndex(eigenaar, regel))];
}

void TOnderneming::InitInvesteringen()
{
    for (auto& r : m_investeringen) r.Wis();
}

void TOnderneming::ZetEigenaar(int eigenaar)
{
    // Checked before anything is written, because the number also indexes the three letters below.
    // Number and letter are set together so that they agree.
    ib::ChkIndex(eigenaar, 0, 2);
    Link.ZetInt32(ond::OffEigenaar, eigenaar);
    static const char* const letters[] = {"a", "p", "b"};
    Link.ZetTekst(ond::OffEigenaarLetter, 1, QString::fromLatin1(letters[eigenaar]));
}

bool HeeftJaarstuk(const TOnderneming& onderneming)
{
    return onderneming.KoppelStatus != ond::KoppelingGeen && onderneming.KoppelStatus != ond::KoppelingNietGevonden;
}

// With an empty list the upper bound is -1, so each index raises, including the -1 that stands for
// no current enterprise.
TOnderneming& TOndernemingen::Onderneming(int index)
{
    ib::ChkIndex(index, 0, Aantal() - 1);
    return *m_lijst[static_cast<size_t>(index)];
}

// Accepts -1 for no current enterprise. Only the index moves; nothing is saved or loaded.
void TOndernemingen::ZetHuidigeIndex(int index)
{
    m_huidig = static_cast<int>(ib::ChkIndex(index, -1, Aantal() - 1));
}

TOnderneming& TOndernemingen::HuidigeOnderneming() { return Onderneming(m_huidig); }

TOnderneming* TOndernemingen::Huidige() { return m_huidig >= 0 && m_huidig < Aantal() ? &Onderneming(m_huidig) : nullptr; }

void TOndernemingen::Leeg()
{
    m_lijst.clear();
    m_huidig = -1;
}

int TOndernemingen::VoegToe(const ib::TRecordBytes& link)
{
    auto o = std::make_unique<TOnderneming>();
    // A link record that does not fit raises before the append, so the list stays unchanged.
    if (!o->Link.ZetBytes(link.Bytes())) ib::GooiBereikfout(link.Grootte(), ond::LinkRecordGrootte, ond::LinkRecordGrootte);
    o->InitInvesteringen();
    // The list holds pointers, so references to other enterprises stay valid when it grows.
    m_lijst.push_back(std::move(o));
    return Aantal() - 1;
}

void TOndernemingen::BewaarHuidige()
{
    if (m_huidig < 0 || m_huidig >= Aantal()) return;
    // An enterprise whose annual accounts were not found is current over
    // cleared areas: saving them would overwrite its link record, which is
    // kept unchanged.
    if (HuidigeOnderneming().KoppelStatus == ond::KoppelingNietGevonden) return;
    if (JaarstukDiensten().bewaarOnderneming) JaarstukDiensten().bewaarOnderneming(HuidigeOnderneming());
}

namespace {
bool Opslaan(TOnderneming& o) { return JaarstukDiensten().opslaan ? JaarstukDiensten().opslaan(o) : true; }
bool Inlezen(TOnderneming& o) { return JaarstukDiensten().inlezen ? JaarstukDiensten().inlezen(o) : true; }
}  // namespace

int TOndernemingen::NieuweOnderneming()
{
    // The outgoing enterprise's edits exist only in the areas, which the new
    // one clears: without a good save nothing is added.
    if (m_huidig >= 0 && m_huidig < Aantal() && !Opslaan(HuidigeOnderneming())) return -1;
    ib::TRecordBytes link(ond::LinkRecordGrootte);
    link.ZetByte(ond::OffOpslagModus, 1);
    const int index = VoegToe(link);
    // The areas are emptied before the save below, which would otherwise write the previous
    // enterprise's figures into the new stream.
    if (JaarstukDiensten().leegGegevens) JaarstukDiensten().leegGegevens();
    m_huidig = index;
    TOnderneming& nieuw = HuidigeOnderneming();
    nieuw.KoppelStatus = ond::KoppelingGeen;
    nieuw.Nieuw = true;
    Opslaan(nieuw);
    return index;
}

bool TOndernemingen::WisselOnderneming(int index)
{
    // Comes first, so choosing the current enterprise again neither saves nor reloads and keeps
    // the edits in the areas.
    if (index == m_huidig) return true;
    try {
        TOnderneming& doel = Onderneming(index);
        const bool vorige = m_huidig >= 0 && m_huidig < Aantal();
        if (vorige && doel.KoppelStatus != ond::KoppelingNietGevonden) {
            // The outgoing enterprise's edits exist only in the areas: without a
            // good save the switch stops.
            if (!Opslaan(HuidigeOnderneming())) return false;
        }
        // Raised before any load, so the areas still belong to the current enterprise; the handler
        // below shows the message and answers false.
        if (doel.KoppelStatus == ond::KoppelingNietGevonden)
            throw ETavFout(QStringLiteral("Jaarstukkenbestand ") + doel.Link.Tekst(ond::OffJaarstukNaam, ond::NaamLengte) +
                           QStringLiteral(" niet gevonden."));
        if (!Inlezen(doel)) {
            // The half-loaded areas belong to no one: the previous enterprise
            // comes back from the stream it was just saved into.
            if (vorige) Inlezen(HuidigeOnderneming());
            return false;
        }
        // Moved only after a good load. Until here HuidigeOnderneming() still means the previous
        // enterprise, which the recovery above relies on.
        m_huidig = index;
        return true;
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout bij wisselen onderneming: \n") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

bool TOndernemingen::VerwijderOnderneming(int index)
{
    ib::ChkIndex(index, 0, Aantal() - 1);
    // Comes before the removal because loading the next enterprise replaces the contents of the
    // areas.
    if (m_huidig >= 0 && m_huidig < Aantal()) Opslaan(HuidigeOnderneming());
    TOnderneming& weg = Onderneming(index);
    VraagJaarstukActie(weg);
    if (JaarstukDiensten().vrijgeven) JaarstukDiensten().vrijgeven(weg);
    const int oud = m_huidig;
    m_lijst.erase(m_lijst.begin() + index);
    // No index may point at the removed enterprise, nor past the list, while
    // the next one is chosen.
    m_huidig = -1;
    if (Aantal() > 0) {
        // Removing an entry shifts the later ones down. With 3 current, removing 1 gives 2; with 1
        // current, removing 3 leaves 1; removing the current one itself gives 0.
        int kandidaat = oud == index ? 0 : (index < oud ? oud - 1 : oud);
        if (kandidaat < 0 || kandidaat >= Aantal() || Onderneming(kandidaat).KoppelStatus == ond::KoppelingNietGevonden) {
            // The preferred candidate cannot be loaded, so the first one in list order whose
            // annual accounts were found is taken.
            kandidaat = -1;
            for (int i = 0; i < Aantal() && kandidaat < 0; ++i)
                if (Onderneming(i).KoppelStatus != ond::KoppelingNietGevonden) kandidaat = i;
        }
        if (kandidaat >= 0) {
            m_huidig = kandidaat;
            return Inlezen(HuidigeOnderneming());
        }
    }
    // No enterprise is current at this point, so NieuweOnderneming skips its opening save and
    // cannot answer -1.
    NieuweOnderneming();
    return true;
}

void TOndernemingen::HerlaadAlle()
{
    if (m_huidig < 0 || m_huidig >= Aantal()) return;
    // Saved first, because each load below overwrites the areas.
    Opslaan(HuidigeOnderneming());
    for (int i = 0; i < Aantal(); ++i)
        if (i != m_huidig) Inlezen(Onderneming(i));
    // Loaded last so that the areas end up holding the current enterprise, whose index has not
    // changed.
    Inlezen(HuidigeOnderneming());
}

bool TOndernemingen::LaadEerste()
{
    m_huidig = -1;
    for (int i = 0; i < Aantal(); ++i)
        if (Onderneming(i).KoppelStatus != ond::KoppelingNietGevonden) {
            m_huidig = i;
            // The enterprise stays current even when this load answers false.
            return Inlezen(HuidigeOnderneming());
        }
    // Nothing can be loaded: the first one is current over the cleared areas,
    // and it is never saved (its annual accounts were not found).
    if (Aantal() > 0) m_huidig = 0;
    return true;
}

bool TOndernemingen::HeeftJaarstukken() const
{
    for (const auto& o : m_lijst)
        if (HeeftJaarstuk(*o)) return true;
    return false;
}

bool TOndernemingen::KiesLegeOnderneming()
{
    // Only the first match is tried; if switching to it fails, that failure is the answer.
    for (int i = 0; i < Aantal(); ++i)
        if (Onderneming(i).KoppelStatus == ond::KoppelingGeen) return WisselOnderneming(i);
    return false;
}

void TOndernemingen::Verwijder(int index)
{
    ib::ChkIndex(index, 0, Aantal() - 1);
    m_lijst.erase(m_lijst.begin() + index);
    // Index upkeep only, without a load. With 3 current, removing 1 makes it 2, still the same
    // enterprise; removing a later one changes nothing.
    if (m_huidig == index)
        m_huidig = Aantal() > 0 ? 0 : -1;
    else if (m_huidig > index)
        --m_huidig;
}

namespace {
// Built on first use, so it does not depend on the initialisation order of other globals.
TOndernemingen& Lijst()
{
    static TOndernemingen lijst;
    return lijst;
}

TJaarstukDiensten& Diensten()
{
    static TJaarstukDiensten d;
    return d;
}
}  // namespace

TOndernemingen& Ondernemingen() { return Lijst(); }

void ResetOndernemingen()
{
    // Drops the enterprises without saving them; afterwards the in-memory fallbacks apply again.
    Ondernemingen().Leeg();
    Diensten() = TJaarstukDiensten{};
}

// Replaces the whole set: a service left empty in the new set returns to its fallback, even if it
// was registered before.
void RegistreerJaarstukDiensten(TJaarstukDiensten diensten) { Diensten() = std::move(diensten); }

const TJaarstukDiensten& JaarstukDiensten() { return Diensten(); }

bool VraagJaarstukActie(TOnderneming& onderneming)
{
    return Diensten().vraagJaarstukActie ? Diensten().vraagJaarstukActie(onderneming) : true;
}

int32_t ZoekJaarstukDocument(TOnderneming& onderneming, const QList<TSubDocument>& documenten)
{
    return Diensten().zoekJaarstukDocument ? Diensten().zoekJaarstukDocument(onderneming, documenten) : 0;
}

void ZetVolgnummer(TOnderneming& onderneming, int volgnummer)
{
    if (Diensten().zetVolgnummer)
        Diensten().zetVolgnummer(onderneming, volgnummer);
    else
        onderneming.Volgnummer = volgnummer;
}

void OpenJaarstuk(TOnderneming& onderneming)
{
    if (Diensten().openJaarstuk)
        Diensten().openJaarstuk(onderneming);
    else
        onderneming.KoppelStatus = ond::KoppelingGekoppeld;
}

QString OndernemingNaam(const TOnderneming& onderneming)
{
    // Trimmed first, so a name of only spaces also gets the placeholder.
    const QString naam = onderneming.Naam().trimmed();
    return naam.isEmpty() ? QStringLiteral("(naam onderneming = [niet gevuld])") : naam;
}
