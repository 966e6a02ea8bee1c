#pragma once

// The workflow status lines the main form writes for the persons of the open
// return (0 declarant, 1 partner): the return-info row of each person, the
// line writer, the deferred line that work has started, the lines after send
// files were made, and the approval and send tests the return screens use.
// The main form keeps each person's current status and task as last written
// or read; a status line never stops the action that asked for it.

#include <QString>

#include <array>
#include <functional>

class TTavDataModule;

namespace statuscode {
constexpr int Geen = 999;
constexpr int Nieuw = 1000;
constexpr int Geconverteerd = 2000;
constexpr int OvergenomenClassic = 2050;
constexpr int ConversieInGebruik = 2100;
constexpr int OpnieuwAanmaken = 2900;
constexpr int BezigMetInvoeren = 3000;
constexpr int InvoerenAfgerond = 3300;
constexpr int BezigMetControleren = 4000;
constexpr int GecontroleerdOK = 4100;
constexpr int VerzendbestandenAangemaakt = 5000;
constexpr int WachtOpAkkoordKlant = 5100;
constexpr int KlantAkkoordWachtPartner = 5150;
constexpr int KlantAkkoord = 5200;
constexpr int KlantNietAkkoord = 5300;
constexpr int FoutBijAkkoord = 5400;
constexpr int GereedVoorVerzending = 6000;
constexpr int VerzondenClassic = 6150;
constexpr int VerzondenElektronischClassic = 6200;
constexpr int GeweigerdDoorBelastingdienst = 6300;
constexpr int VerzendenMislukt = 6350;
constexpr int Overschrijven = 6400;
constexpr int NietVersturen = 6500;
constexpr int KlantStuurtZelf = 6600;
}  // namespace statuscode

// What the status lines need of the main form beyond the return in memory.
struct TStatusRegelDiensten {
    // The open return's document id (0 when none).
    std::function<qint32()> documentID;
    // Saves the open return (after a client id was replaced).
    std::function<void()> opslaanBestand;
    // The return check into the page warnings, run after send files were
    // made (it writes the pending start line on the way).
    std::function<void()> voegControleWaarschuwingenToe;
    // Makes sure the partner's return is not also open as another document.
    std::function<void(int persoon)> controleerDubbelDocument;
    // Gives a client of the return merged into another since it was read the
    // kept client's place, and tells the user once.
    std::function<void()> volgSamenvoeging;
};

class TStatusRegels {
public:
    TStatusRegelDiensten Diensten;

    std::array<qint32, 2> AangifteID{};
    std::array<qint16, 2> HuidigeStatus{};
    std::array<qint16, 2> HuidigeTaak{};
    std::array<bool, 2> StatusBijwerken{};
    // Set after send files were made: the return check runs again in full.
    bool VernieuwBijControle = false;
    // The next return check reads the workflow again for its status
    // warnings (set for a new or reset return and before sending).
    bool StatusWaarschuwingenBijwerken = true;
    // Per person what the workflow warnings last found: the status text,
    // the task code they searched requests for and the status code.
    std::array<QString, 2> PersoonStatusTekst;
    std::array<qint32, 2> PersoonTaakCode{};
    std::array<qint32, 2> PersoonStatusCode{};
    // The client-approval flags the return actions follow ("j" or empty);
    // see VolgAkkoordVlaggen.
    QString KlantAkkoordVlag, WachtOpKlantVlag;

    // Empties the cache of the open return (a new return or a reset).
    void Reset();

    // The person's return-info id: cached; 0 without client; read, or the
    // row made when missing. Errors are reported and the cached value kept.
    qint32 GetAangifteIDs(int persoon);
    qint32 MaakAangifteInfo(int persoon);
    // Writes a status line for the person; reports and swallows every error.
    void DoeStatusRegel(int persoon, int code, const QString& tekst = QString());
    // Replaces a client id of another database (or a deleted client) by the
    // active client with the person's BSN; raises when there is none.
    void ControleerKlantID(int persoon);
    void ZetStatusBijwerken()
    {
        StatusBijwerken = {true, true};
        StatusWaarschuwingenBijwerken = true;
    }
    // The deferred "work has started" line, written before a return check
    // while the return has unsaved changes and the situation is complete.
    void StatusBijwerkenAlsNodig();
    // Writes the line unless the person's return is in another task or the
    // same status was already written by the same user.
    void ZetStatusAlsNodig(int persoon, int taak, int code);
    // The lines after the person's send file was made: 6500 for medium "g",
    // else 3300 (from task 300) or 4100 (from task 400), then 5000 when the
    // send waits for the client's approval.
    void ZetStatusNaVerzendbestand(int persoon);

    // Approval and send tests on the cached statuses; the partner counts
    // only when the return has a fiscal partner.
    bool WachtOpKlantReactie() const;
    bool KlantNietAkkoord() const;
    bool VerzendingMislukt() const;
    bool KlantAkkoord() const;
    bool NogNietVerzonden() const;
    // A refusal empties both flags; otherwise an approval sets the agreed
    // flag and a return that waits for the client's reaction the awaiting
    // flag, and a flag whose condition does not hold keeps its value.
    void VolgAkkoordVlaggen();

private:
    bool EenStatus(std::initializer_list<int> codes) const;
};

// The status line a newly chosen partner's return gets, from the current
// status of that return (0 when it has no row or line) and whether its row
// belongs to another document. `Ontkoppeld` first closes that other return
// with status 2900; without `Schrijven` no line is written.
struct TNieuwePartnerStatus {
    bool Schrijven = true;
    int Code = 1000;
    bool Ontkoppeld = false;
};
TNieuwePartnerStatus StatusVoorNieuwePartner(int huidigeStatus, bool anderDocument);

// The return has a fiscal partner.
bool AangifteMetPartner();
// The client id of the person held in the return; 0 without one.
qint32 KlantIDVanPersoon(int persoon);
// The logged-in user of the data module.
qint32 IngelogdeGebruikerID(TTavDataModule& dm);
