#pragma once

// The enterprises of the open return, as far as the return document needs
// them: per enterprise its 832-byte link record, its own investment rows
// 101..200 per owner, its year figures and the state of the link with its
// annual-accounts document. The annual-accounts subsystem builds on this
// list: it registers its services (TJaarstukDiensten) for what needs the
// annual-accounts documents themselves (saving the current enterprise,
// locating and opening its document, the question about a document of
// another year). Without them the list works in memory only: opening marks
// an enterprise as linked.

#include "foundation/recordbytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ond {
constexpr int LinkRecordGrootte = 832;
constexpr int InvesteringGrootte = 205;
constexpr int JaarcijfersGrootte = 144;

// Link record fields.
constexpr int OffEigenaar = 0;        // int32: 0 declarant, 1 partner, 2 both
constexpr int OffOpslagModus = 4;     // int32: 1 database, 0 file
constexpr int OffEigenaarLetter = 252;  // text[1]: "a", "p", "b"
// The enterprise's name as its annual accounts keep it in the link record.
constexpr int OffJaarstukNaam = 183;  // text[40]
// Fields read by the transfer of the enterprise's figures into the return.
constexpr int OffNaam = 183;              // text[40]: the enterprise's name (the annual accounts' field)
constexpr int NaamLengte = 40;
constexpr int OffVerdelingSoort = 300;    // int32: result division 1 by owner, 2 by the accounts' rows
constexpr int OffOndernemingSoort = 304;  // int32: kind code 1, 2 or 31..35
constexpr int OffKoppelAntwoord1 = 308;   // text[1]
constexpr int OffKoppelAntwoord2 = 310;   // text[1]
constexpr int OffResultaat = 312;         // int32[2]: the enterprise's two result amounts
constexpr int OffPersoonResultaat = 320;  // int32[2][2]: per person (0, 1) the two result amounts
constexpr int OffVerschil = 336;          // int32[3]: the three difference fields
constexpr int OffOndVermogenEindJaar = 348;       // int32: business assets at year end
constexpr int OffOverigeReservesEindJaar = 352;   // int32: other reserves at year end

// Investment row fields (the enterprise's rows and the register's rows).
constexpr int OffPersoon = 0;         // byte
constexpr int OffRegel = 1;           // word
constexpr int OffOmschrijvingLengte = 3;  // byte
constexpr int OffBedrag1 = 43;        // int32
constexpr int OffBedrag2 = 63;        // int32

constexpr int EersteEigenRegel = 101;
constexpr int LaatsteEigenRegel = 200;

// Link states.
constexpr int KoppelingGeen = 0;
constexpr int KoppelingGekoppeld = 1;
constexpr int KoppelingNietGevonden = 5;

// Sequence numbers run 1..999; every further enterprise gets 0.
constexpr int MaxVolgnummer = 999;
}  // namespace ond

// An investment row (205 bytes).
class TInvesteringsRegel : public ib::TRecordBytes {
public:
    TInvesteringsRegel() : ib::TRecordBytes(ond::InvesteringGrootte) {}
    int Persoon() const { return Byte(ond::OffPersoon); }
    int Regel() const { return Word(ond::OffRegel); }
    // Stamps owner and row number, as the return stream writes them.
    void Stempel(int persoon, int regel);
    // Filled when the description length or one of the amounts at 43, 47,
    // 63, 67 or 95 is not 0.
    bool IsGevuld() const;
};

// A document of the return of a given kind (an annual-accounts sub-document).
struct TSubDocument {
    int32_t ID = 0;
    QString Bestandsnaam;
    QString Soort;
};

// The figures of an enterprise's annual accounts that the return takes over.
// The annual accounts fill them whenever they compute their totals; the
// calculation reads them and writes back only the totals rows (A8, A9, A24
// and A25 of the owner's row).
struct TJaarstukOverdracht {
    static constexpr int RijLengte = 40;
    // Per person (0, 1) the row of the accounts' totals; values 0..19 are the
    // result row the return takes over.
    std::array<std::array<int32_t, RijLengte>, 2> Resultaatrij{};
    // The third row: return-wide figures (value 0 the declarant's, value 1 the partner's).
    std::array<int32_t, 20> DerdeRij{};
    // The statement: its kind (1 sole proprietorship, 2 partnership) and values 0..55.
    int32_t StaatSoort = 0;
    std::array<int32_t, 56> Staat{};
    // The accounts' two result amounts, and per person its share of them.
    std::array<int32_t, 2> Resultaat{};
    std::array<std::array<int32_t, 2>, 2> PersoonResultaat{};
    // Per person two closing figures.
    std::array<std::array<int32_t, 2>, 2> Slotcijfers{};
    // Per person the business assets at the start and the end of the year, and the profit.
    std::array<int32_t, 2> OndVermogenBegin{};
    std::array<int32_t, 2> OndVermogenEind{};
    std::array<int32_t, 2> Winst{};
    // Balance totals.
    int32_t ActivaBegin = 0;
    int32_t PassivaBegin = 0;
    int32_t ActivaEind = 0;
    int32_t PassivaEind = 0;
};

class TOnderneming {
public:
    TOnderneming();
    virtual ~TOnderneming() = default;

    ib::TRecordBytes Link{ond::LinkRecordGrootte};
    ib::TRecordBytes Jaarcijfers{ond::JaarcijfersGrootte};

    // Own investment rows, owner 0..1, row 101..200 (ERangeError otherwise).
    TInvesteringsRegel& Investering(int eigenaar, int regel);
    const TInvesteringsRegel& Investering(int eigenaar, int regel) const;
    // Makes every own row empty.
    void InitInvesteringen();

    int Eigenaar() const { return Link.Int32(ond::OffEigenaar); }
    void ZetEigenaar(int eigenaar);  // also the owner letter
    QString Naam() const { return Link.Tekst(ond::OffNaam, ond::NaamLengte); }

    // The annual accounts' figures (meaningful when HeeftJaarstuk).
    TJaarstukOverdracht Overdracht;

    // The serialised annual accounts of the enterprise (the annual-accounts
    // stream, replaced whole by each save), and whether the last load met
    // content it could not read, so that a save asks before overwriting it.
    QByteArray JaarstukStream;
    bool OnleesbareInhoud = false;

    int KoppelStatus = ond::KoppelingGeen;
    int Volgnummer = 0;
    bool Conversie = false;
    bool Nieuw = false;
    // The document of its annual accounts in the database (0 none), and
    // the document found when the return was converted.
    int32_t JaarstukDocumentID = 0;
    std::array<int32_t, 2> DocumentReferentie{0, 0};

private:
    std::vector<TInvesteringsRegel> m_investeringen;
};

// HeeftJaarstuk: the link state is set and is not "file not found".
bool HeeftJaarstuk(const TOnderneming& onderneming);

class TOndernemingen {
public:
    int Aantal() const { return static_cast<int>(m_lijst.size()); }
    // 0-based; an index out of range raises ERangeError.
    TOnderneming& Onderneming(int index);
    int HuidigeIndex() const { return m_huidig; }
    void ZetHuidigeIndex(int index);
    // Raises ERangeError when there is no current enterprise.
    TOnderneming& HuidigeOnderneming();

    // Releases every enterprise; no current one.
    void Leeg();
    // Creates an enterprise from a link record (its own rows empty) and appends it.
    int VoegToe(const ib::TRecordBytes& link);
    // Saves the current one, appends an enterprise with a default link record
    // (storage 1: a database document), clears the annual-accounts areas,
    // makes it current (state 0, marked new) and saves it at once, so that
    // its stream holds empty annual accounts. Its index; -1, with nothing
    // added, when the current one could not be saved.
    int NieuweOnderneming();
    // Makes enterprise `index` current: nothing for the current one;
    // otherwise the current one is saved and the target loaded. An enterprise
    // whose annual accounts were not found cannot become current. When the
    // save or the load fails the previous enterprise stays current (reloaded
    // from the stream just saved) and the answer is false. Errors are shown
    // as "Fout bij wisselen onderneming: " with the error on the next line.
    bool WisselOnderneming(int index);
    // Saves the current one, stores the removed one (VraagJaarstukActie),
    // releases its document claim and removes it; the next current one is
    // loaded (the result). With no loadable enterprise left, a new empty
    // enterprise becomes current.
    bool VerwijderOnderneming(int index);
    // Saves the current one, loads every other one in list order (which
    // refreshes its link record) and the current one last.
    void HerlaadAlle();
    // After a return was read: the first enterprise whose annual accounts
    // were found becomes current and its annual accounts are loaded into the
    // areas (the result of the load). With none found, the first one is
    // current without a load.
    bool LaadEerste();
    // HeeftJaarstuk holds for some enterprise.
    bool HeeftJaarstukken() const;
    // Makes the first enterprise with state 0 current; false when there is none.
    bool KiesLegeOnderneming();
    // Saves the current one into its annual-accounts document (when that service is registered).
    void BewaarHuidige();
    // Removes an enterprise from the list (its document is left alone); the
    // current one stays current, otherwise the first becomes current.
    void Verwijder(int index);

private:
    std::vector<std::unique_ptr<TOnderneming>> m_lijst;
    int m_huidig = -1;
};

TOndernemingen& Ondernemingen();
void ResetOndernemingen();

// Services of the annual-accounts subsystem that the return uses. A service
// that is not registered falls back to the in-memory behaviour given.
struct TJaarstukDiensten {
    // Saves the enterprise into its own annual-accounts document. Default: nothing.
    std::function<void(TOnderneming&)> bewaarOnderneming;
    // VraagJaarstukActie: true when the annual accounts may be written with
    // the return. Default: true.
    std::function<bool(TOnderneming&)> vraagJaarstukActie;
    // ZoekJaarstukDocument: the document ID of the enterprise's annual
    // accounts among the return's sub-documents. Default: 0.
    std::function<int32_t(TOnderneming&, const QList<TSubDocument>&)> zoekJaarstukDocument;
    // TWbStream.Opslaan and TWbStream.Inlezen: the annual-accounts areas into
    // the enterprise's stream and back. Each reports its own error and
    // answers false. Default: true (nothing to save or load).
    std::function<bool(TOnderneming&)> opslaan;
    std::function<bool(TOnderneming&)> inlezen;
    // Clears the annual-accounts areas, the card store and the investment
    // records. Default: nothing.
    std::function<void()> leegGegevens;
    // Releases the enterprise's document claim in the database. Default: nothing.
    std::function<void(TOnderneming&)> vrijgeven;
    // OpenJaarstuk: locates and opens the enterprise's annual accounts and
    // sets its link state (KoppelingNietGevonden when the document or file is
    // missing). Default: the enterprise counts as linked.
    std::function<void(TOnderneming&)> openJaarstuk;
};
void RegistreerJaarstukDiensten(TJaarstukDiensten diensten);
const TJaarstukDiensten& JaarstukDiensten();

bool VraagJaarstukActie(TOnderneming& onderneming);
int32_t ZoekJaarstukDocument(TOnderneming& onderneming, const QList<TSubDocument>& documenten);
void OpenJaarstuk(TOnderneming& onderneming);
