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
// Fields the annual accounts derive from their figures and the calculation
// reads when it takes the enterprises into the return.
constexpr int OffNaam = 183;              // text[40]: the enterprise's name (the annual accounts' field)
constexpr int NaamLengte = 40;
constexpr int OffMedegerechtigd = 233;    // text[1] per person at 233 + 2p: "s", "a", "n" or empty
constexpr int OffKapitaalBegin = 240;     // int32: fiscal capital at the start of the year
constexpr int OffKapitaalEind = 244;      // int32: fiscal capital at the end of the year
constexpr int OffOverigeReservesEind = 248;  // int32: other fiscal reserves at the end of the year
constexpr int OffNiveauLetter = 254;      // text[1]: "3" for a partnership (CV, SV of form 1, 3 or 4), else "1"
constexpr int OffAandeelKapitaalBegin = 256;  // int32 per person at 256 + 4p: share of the capital at the start
constexpr int OffAandeelKapitaalEind = 264;   // int32 per person at 264 + 4p: share at the end
constexpr int OffActivaBegin = 272;       // int32: total assets, fiscal, start and end (276)
constexpr int OffActivaEind = 276;
constexpr int OffPassivaBegin = 280;      // int32: total liabilities, fiscal, start and end (284)
constexpr int OffPassivaEind = 284;
constexpr int OffOudedagsreserveBegin = 288;  // int32: old-age reserve at the start of the year
constexpr int OffOudedagsreserveEind = 292;   // int32: old-age reserve at the end of the year
constexpr int OffResultaatVorigJaar = 296;    // int32: fiscal result of the previous year
constexpr int OffResultaat = 300;             // int32: fiscal result of this year
constexpr int OffStaatNiveau = 304;  // int32: 1 personal, 2 partnership statement of form "1", 3 other
// The 121 figures: figure i at 308 + 4i.
constexpr int OffFiguren = 308;
constexpr int AantalFiguren = 121;
constexpr int Figuur(int index) { return OffFiguren + 4 * index; }
// Figure 58: the enterprise kind code 1, 2 or 30..35.
constexpr int OffOndernemingSoort = Figuur(58);
// Figure 0: 1 when the enterprise was ended or transferred this year.
constexpr int OffEindeOnderneming = Figuur(0);

// The share record (Jaarcijfers, 144 bytes) holds two interleaved rows of
// int32 amounts: value i of person p's row at 4i + 8p (values 0 and 1 the
// contract capital at the start and the end, 4 and 5 the other share, 8 and 9
// their sums, 13, 17, 21 and 29 the profit-share rows, 24 and 25 the profit
// share of last year and of this year, 32 and 33 the person's part of the
// old-age reserve and of the other fiscal reserves).
constexpr int Aandeelwaarde(int persoon, int waarde) { return 4 * waarde + 8 * persoon; }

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

class TOnderneming;
// The enterprise's name as lists, messages and print titles show it, or
// "(naam onderneming = [niet gevuld])" when it has none.
QString OndernemingNaam(const TOnderneming& onderneming);

// A document of the return of a given kind (an annual-accounts sub-document).
struct TSubDocument {
    int32_t ID = 0;
    QString Bestandsnaam;
    QString Soort;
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

    // The serialised annual accounts of the enterprise (the annual-accounts
    // stream, replaced whole by each save), and whether the last load met
    // content it could not read, so that a save asks before overwriting it.
    QByteArray JaarstukStream;
    bool OnleesbareInhoud = false;

    int KoppelStatus = ond::KoppelingGeen;
    // The user who holds the enterprise's annual-accounts document, when
    // another user has it claimed.
    QString Houder;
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
    // The current enterprise; null when there is none.
    TOnderneming* Huidige();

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
    // TWbStream.ZetVolgnummer: the enterprise's sequence number, kept with
    // the enterprise and in its link record. Default: kept with the
    // enterprise only.
    std::function<void(TOnderneming&, int)> zetVolgnummer;
};
void RegistreerJaarstukDiensten(TJaarstukDiensten diensten);
const TJaarstukDiensten& JaarstukDiensten();

bool VraagJaarstukActie(TOnderneming& onderneming);
int32_t ZoekJaarstukDocument(TOnderneming& onderneming, const QList<TSubDocument>& documenten);
void OpenJaarstuk(TOnderneming& onderneming);
// The sequence number the return save gives an enterprise with annual accounts.
void ZetVolgnummer(TOnderneming& onderneming, int volgnummer);
