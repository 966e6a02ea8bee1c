#pragma once

// The rules of the "Algemeen" screen of a return, kept apart from its window:
// which workflow rows and task buttons the Status page shows, what finishing
// or breaking off a task leads to, the requests that keep a task from being
// finished, the planning page's figures and warnings, the role holders of a
// client-year row and the texts the roles page answers with.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TStatusObject;
class TTavDataModule;
struct TUitschatveldenRec;

// ---- the Status page ----

// The task buttons and the info text of the Status page.
struct TStatusKnoppen {
    bool Aanslagen = false;  // "Aanslagen..."
    bool Bezwaar = false;    // "Bezwaar en beroep"
    bool Afbreken = false;   // "Taak afbreken..."
    bool Afronden = false;   // "Taak afronden...."
    bool Info = false;       // the text about making the return again
};
TStatusKnoppen BepaalStatusKnoppen(bool geladen, int huidigeTaak, int statusCode);

// The three lines of the info text shown with status 2900.
QStringList StatusInfoRegels();

// What finishing (vooruit) or breaking off a task runs once the assessment
// and request checks have passed.
enum class TStatusStap { NieuweStatus, Verzendbestanden, AkkoordKlant };
TStatusStap BepaalStatusStap(bool vooruit, int statusCode, bool taak400InWorkflow);

// The screen's answer to the window framework's question whether an action
// of a kind may run: kind 6 is refused in a secured database whose
// client-list filter is on, for a user who is not system manager, when the
// current client is not in that user's personal client list (asked last,
// only when it matters); kind 5 follows whether the sibling client program
// is present; every other kind is allowed.
struct TStatusActieRecht {
    bool beveiligd = false;     // a secured database
    bool klantfilter = false;   // its client-list filter is on
    bool beheerder = false;     // the user is system manager
    bool dorlinAanwezig = false;
    std::function<bool()> klantInLijst;  // the client is in the user's list
};
bool StatusActieToegestaan(int soort, const TStatusActieRecht& r);

// One row of the Status page.
struct TStatusRij {
    int Taak = 0;  // task number 0..8
    QString TaakTekst, StatusTekst, Datum, Gebruiker, Opmerking;
    bool Huidig = false;  // the task holds the return's current status line
};
// The rows in display order, the most recent status first: tasks in the
// workflow with a status line, task 999 never. The finished-on date is
// shown only when the status leads to another task (taakVanStatus gives
// the task code a status code leads to).
std::vector<TStatusRij> StatusRijen(const TStatusObject& status, const std::function<int(int)>& taakVanStatus);

// The requests that keep the task from being finished: open (20) or
// started (30) requests of the return for this task or an earlier one, one
// line each (OpvraagRegel), in the order of their ids.
QStringList OpenOpvraagRegels(TTavDataModule& dm, qint32 aangifteID, int taakCode);
// The party asked, right-padded to 18 characters, and the description.
QString OpvraagRegel(const QString& bij, const QString& omschrijving);

// Why the task buttons change nothing on a return that is open read-only
// because another user has it (taken out, or in use): only the user who
// works on the return moves its workflow on. `houder` is the user who holds
// it now; empty when nobody does any more.
QString StatusAlleenVoorHouder(bool uitgenomen, const QString& houder);

// The newest stored assessment of the return that is no calculation; 0 when none.
qint32 NieuwsteAanslagID(TTavDataModule& dm, qint32 aangifteID);

// ---- the planning page ----

// A workload in minutes as hours and minutes, and back.
struct TWerklast {
    int Uren = 0, Minuten = 0;
};
TWerklast SplitsWerklast(qint32 minuten);
qint32 WerklastMinuten(const TWerklast& w);

// The " ! " marks of tasks 200..600 (index 0..4; index 0 never gets one): a
// task in the workflow planned before an earlier task in the workflow, or,
// from the current task on, planned before today. Dates "ddmmyyyy".
std::array<bool, 5> PlanningUitroeptekens(const std::array<QString, 5>& datums, const std::array<bool, 5>& inWorkflow,
                                          int huidigeTaakIndex, const QDate& vandaag);
// "Plandatum verzending na inleverdatum": in the extension scheme, with an
// extension date before the planned send date of task 600.
bool VerzendingNaInleverdatum(const QString& uitstelRegeling, const QString& uitstelTot, const QString& datum600);

// The display text of a task's assignee: the name with the role it holds
// in the client-year record (assistant, second assistant, accordant, in
// that order), "(niet toegewezen)" without an assignee.
QString ToegewezenTekst(qint32 gebruikerID, const QString& naam, const TUitschatveldenRec& rec);

// The planning month of the planned send date (campaign year = tax year + 1).
int PlanMaandVanDatum(const QString& datum600, int belastingJaar);

// ---- the client-year row ----

// Raises ERecordIsLocked when another user claims the row; `planning`
// chooses the text of the planning month and medium, otherwise that of a role.
void ControleerJaarrecordVrij(TTavDataModule& dm, const TUitschatveldenRec& rec, bool planning);

// Writes planning month and medium to the client's row of the year, and,
// for a partner whose planning is taken over (partnerKlantID not 0), the
// planning month alone to the partner's row. A claimed row raises.
void SchrijfPlanMaandEnMedium(TTavDataModule& dm, qint32 klantID, int jaar, int planMaand, const QString& medium,
                              qint32 partnerKlantID);

// Roles of a client-year row.
namespace rol {
constexpr int Assistent = 1, Accordant = 2, Assistent2 = 3;
}
// The planning setting that follows a role: 1 assistant, 3 accordant, 2 second assistant.
int RolInstelling(int rol);

// What the role assignment needs of the return in memory.
struct TRolToewijzingDiensten {
    // Writes the name of the role holder into the person's record.
    std::function<void(int rol, const QString& naam)> zetNaam;
};

// Assigns the role of the client's row of the year to the user (0 clears
// it) in one transaction: the row's column, the name in the return, every
// task 200..600 in the workflow whose planning setting follows the role,
// the client links of the old and new holder. The state object must be
// filled for the person's return; `rec` receives the row as written.
void WijsRolToe(TTavDataModule& dm, TStatusObject& status, qint32 klantID, int jaar, int rol, qint32 gebruikerID,
                TUitschatveldenRec& rec, const TRolToewijzingDiensten& diensten);

// A task given by hand to its first assignee: the role (assistant for
// entering, accordant for checking) goes to the user when the client's row
// of the year, read again, has none yet. Refused (ERecordIsLocked, the
// role's text) when another user holds the row. `rec` receives the row as
// read or written; true when the role was written.
bool ZetLegeRol(TTavDataModule& dm, qint32 klantID, int jaar, int rol, qint32 gebruikerID, TUitschatveldenRec& rec);

// The other employees of a client: users with an active link that hold no
// role in the row, as (id, name or login name when the name is blank).
std::vector<std::pair<qint32, QString>> OverigeMedewerkers(TTavDataModule& dm, qint32 klantID,
                                                           const TUitschatveldenRec& rec);

// Removes the user from the client's other employees and rebuilds the
// user's list; the message to show (empty when the link is gone entirely).
QString VerwijderMedewerker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, const QString& naam);
