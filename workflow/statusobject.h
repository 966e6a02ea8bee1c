#pragma once

// The workflow state of one return in memory. A return of the client
// database runs through nine tasks (200 Voorbereiden up to 999 Gereed); its
// workflow lives in status lines, one task row per task and the return row's
// current status line and current task. Filling the object reads all of it
// for one return id and puts the task rows in order on the way: missing rows,
// membership of the workflow from the planning settings, last year's
// planning and assignments, the planned filing date against the client-year
// record, and the client's assistants and accordant against the tasks. That
// fill writes to the database. Storing writes the task rows and the current
// task derived from the current status in one transaction.
//
// A status change is not made here: callers add a status line with
// AddStatusregel and fill the object again. Several objects for one return
// may exist at once; each reads at its own fill and the last store wins.

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"

#include <QString>

#include <array>

class TTavDataModule;

class TStatusObject {
public:
    static constexpr int AantalTaken = 9;

    TStatusObject();

    // The task rows, index = task number (0 for task 200 ... 8 for task 999).
    std::array<TTavTaakRec, AantalTaken> Taken;
    // The task numbers in display order.
    std::array<quint8, AantalTaken> TaakVolgorde{};
    TTavAangifteRec AangifteInfo;
    TTavStatusRegelRec HuidigeStatusRegel;
    // Order TaakVolgorde by the dates of the task's status lines at a fill.
    bool Sorteren = true;
    bool StatusGeladen = false;
    bool UitSchatGeladen = false;
    bool BtwJaarGeladen = false;
    // Take planning and client-year data over from the previous year.
    bool NeemOver = false;
    // Filled at least once.
    bool Gevuld = false;
    // Per task number, from the status line its row points to.
    std::array<qint16, AantalTaken> TaakStatusCode{};
    std::array<QString, AantalTaken> TaakStatusOmschrijving;
    std::array<QString, AantalTaken> TaakStatusDatum;  // "dd-mm-yyyy"
    std::array<QString, AantalTaken> TaakStatusGebruiker;
    std::array<QString, AantalTaken> TaakStatusOpmerking;
    TUitschatveldenRec UitSchatVelden;
    TTavBtwJaarRec BtwJaar;

    // Fills the object for the return; raises when the return row is missing.
    void VulstatusObject(qint32 aangifteID);
    // Stores the task rows and the derived current task in one transaction;
    // nothing before the first fill or without a return.
    void SlaTakenOp();

    // ---- readers ----
    qint32 GetAangifteID() const { return AangifteInfo.ID; }
    int GetHuidigeTaakCode() const { return AangifteInfo.HuidigeTaakCode; }
    // The task number of the current task; 0 when it is no workflow task.
    int GetHuidigeTaakIndex() const;
    TTavTaakRec GetHuidigeTaak() const;
    // The status code of the current status line; 999 when none is loaded.
    int GetStatusCode() const;
    bool IsHuidigeStatusVanTaak(int taak) const;
    // The task is unassigned or assigned to the logged-in user.
    bool IsTaakVanGebruiker(int taak) const;
    bool IsTaakActief(int taak) const;
    qint32 GetToegewezenAan(int taak) const;
    QString GetPlanningsDatum(int taak) const;
    qint32 GetWerklast(int taak) const;
    QString GetTaakOmschrijving(int taak) const;
    int GetTaakVolgorde(int positie) const;
    int GetTaakStatusCode(int taak) const;
    QString GetTaakStatusOmschrijving(int taak) const;
    QString GetTaakStatusDatum(int taak) const;
    QString GetTaakStatusGebruiker(int taak) const;
    QString GetTaakStatusOpmerking(int taak) const;

    // ---- writers (memory only; SlaTakenOp stores them) ----
    void SetTaakActief(int taak, bool actief);
    void SetToegewezenAan(int taak, qint32 gebruikerID);
    void SetPlanningsDatum(int taak, const QString& datum);
    void SetWerklast(int taak, qint32 minuten);

    // Writes a different task code to the return row and keeps it when that
    // succeeded.
    void SetHuidigeTaakCode(int taakCode);
    // Sets HuidigeTaakCode of the return row; false after reporting the reason.
    bool UpdateHuidigeTaakCode(int taakCode);
    // The task the return is in by its current status: from the status
    // code's next task forward to the first task in the workflow; 200 when no
    // status line is loaded or no such task is found.
    int BepaalHuidigeTaakCode() const;

private:
    TTavDataModule& Dm() const;
    // The index of a task number (or display position); raises for one outside 0..8.
    static size_t TaakIndex(int taak);
    TTavTaakRec& Taak(int taak);
    const TTavTaakRec& Taak(int taak) const;
    void LeesUitSchatVelden();
    void LeesBtwJaar();
    void LaadTaken();
    void ResetTaken();
    void NeemTakenOverVanVorigJaar();
    void BepaalWorkflow();
    void BepaalPlanning();
    void SchrijfPlanMaand();
    void VulAssAccUitTaken();
    void WijsTakenToe();
    void LaadHuidigeStatusRegel();
    void SorteerTaken();
    void VulTaakStatus(int taak, const TTavStatusRegelRec& regel);
    void BewaarTaak(int taak);

    // Sort keys per task: the day number of its status date and the entry
    // time of the line; the largest values when the task has no line.
    std::array<qint32, AantalTaken> m_sorteerDag{};
    std::array<TDatumTijd, AantalTaken> m_sorteerInvoer{};
};

// What the main window does with the workflow when it opens, creates or
// converts a return of the database: fills a state object for the return
// without ordering its tasks (taking last year's planning over when asked),
// stores it, and gives the current task code that was stored. Errors are
// reported; the answer is then 0.
int VerwerkWorkflowVanAangifte(qint32 aangifteID, bool neemOver = false);
