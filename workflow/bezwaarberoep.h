#pragma once

// Objection and appeal of a return: one record per stage (60 objection, 70
// appeal, 80 higher appeal, 90 cassation), the defaults and carry-over
// between stages, the workflow status each stage stands at, the review
// status it gives the assessments involved, and storing a changed set with
// its status lines, the planning of task 900 and the client-year row.

#include "database/bezwaarmigratie.h"

#include <QString>

#include <array>

class TTavDataModule;

constexpr std::array<int, 4> kBezwaarFasen{60, 70, 80, 90};

struct TBezwaarEnBeroepData {
    qint32 Behandelaar = 0;  // the assignee of task 900
    std::array<TTavBezwaarRec, 4> Origineel;
    std::array<TTavBezwaarRec, 4> Huidig;
};

// Reads the four stages of the return; a missing stage is an empty record.
void LeesBezwaarEnBeroep(TTavDataModule& dm, qint32 aangifteID, TBezwaarEnBeroepData& data);

// Defaults of the active stages: the responsible user, the filing deadline
// (date + 42 days) and, for the objection, the ruling expected (date + 12
// weeks, once filed).
void VulStandaardwaarden(TBezwaarEnBeroepData& data);

// Carries outcomes forward: a skipped objection hands its assessment to the
// appeal; a ruling "continued" (result 3, or 4 on appeal) opens the next
// stage with the ruling as its contested decision.
void VolgendeFase(std::array<TTavBezwaarRec, 4>& fasen);

// The workflow status of a stage: its code (0 for none), the date of its
// status line and the due date for planning ("ddmmyyyy" texts).
struct TFaseStatus {
    int Code = 0;
    QString Datum;
    QString Termijn;
    bool operator==(const TFaseStatus&) const = default;
};
TFaseStatus BepaalStatus(const TTavBezwaarRec& fase, int dagenTermijn, const QString& vandaag);

// The review status a stage gives its contested assessment and its ruling;
// 0 leaves it as it is.
int AanslagStatusVanFase(const TTavBezwaarRec& fase);
int UitspraakStatusVanFase(const TTavBezwaarRec& fase);
// The same code, both in {1, 3, 5}, or both in {20, 25, 999}.
bool GelijkwaardigeStatus(int a, int b);
// Sets the assessment's review status and that of its copy, unless it is
// equivalent already.
void ZetAanslagStatus(TTavDataModule& dm, qint32 aanslagID, int status);
void ZetAanslagStatussen(TTavDataModule& dm, const TTavBezwaarRec& fase);

bool FaseGewijzigd(const TTavBezwaarRec& a, const TTavBezwaarRec& b);

// Stores the edited stages. Without a change only the review statuses are
// derived. Otherwise, in one transaction: status lines for every stage whose
// status changed, the review statuses, task 900 planned on the earliest due
// date of the active stages, the client-year row, and the changed records.
// Raises after rolling back on an error.
void BergBezwaarEnBeroep(TTavDataModule& dm, qint32 aangifteID, TBezwaarEnBeroepData& data, int dagenTermijn,
                         qint32 gebruikerID, const QString& vandaag);
