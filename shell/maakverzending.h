#pragma once

// What the make-send-files dialog does with the open return, apart from its
// window: the send choices read from and written into the return, the
// loading of the empty choices from the send settings, the approval task of
// each person's return, the send medium of a person in his client-year row,
// and the order in which the warnings of the pre-send check are shown.

#include "filing/verzendkeuzes.h"

#include <QList>
#include <QString>

class TStatusRegels;
class TTavDataModule;
class TWarningList;
struct TVerzendInstellingen;

// The workflow task "client approval".
constexpr int kAkkoordKlantTaak = 500;

// The send choices as the return holds them (the partner only with one).
TVerzendKeuzes LeesVerzendKeuzes();
// Writes every choice back; the return is marked changed when one differs.
void SchrijfVerzendKeuzes(const TVerzendKeuzes& k);

// The send medium of the person is written to his client-year row of 2021
// (a row is made when there is none). Errors are shown with the text
// "Fout bij opslaan aangiftemedium in UitschatveldenRec:" and not raised.
void SlaAangifteMediumOp(TTavDataModule& dm, int persoon, const QString& medium);

// Task 500 is part of the workflow of the declarant's return or, with a
// partner, of the partner's.
bool AkkoordTaakInWorkflow(TTavDataModule& dm, TStatusRegels& status, bool metPartner);
// Puts task 500 of each person's return into the workflow when waiting and
// takes it out otherwise; a missing task row is made only when waiting.
// Errors are shown with "Fout bij bijwerken akkoord klant:" and not raised.
void ZetAkkoordTaak(TTavDataModule& dm, TStatusRegels& status, bool metPartner, bool wachten);

// The loading of the dialog: an old route "d" reads as "h"; an empty medium
// takes the settings' medium ("i" becomes "d"), also in the client-year row;
// the return's report letters without a valid value (the send report's among
// them) follow the settings; the wait, route and lock answers take their
// standard values. The task is updated when the wait answer now differs from
// `laatstOpgeslagen`, which then holds the answer.
void LaadVerzendKeuzes(TTavDataModule* dm, TStatusRegels& status, const TVerzendInstellingen& standaard,
                       QString& laatstOpgeslagen);

// The indices of the warnings in the order the dialog shows them: kind 9,
// 8, 6, 7, then the kinds 0 to 5 and 10; within a kind as found.
QList<int> WaarschuwingVolgorde(const TWarningList& lijst);
