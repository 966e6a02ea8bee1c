#pragma once

// Assigning the tasks 200 to 600 of a return to one user by hand. A task whose
// planning setting follows a role (assistant, second assistant, accordant) is
// assigned by that role and never by hand.

#include <QString>

#include <array>

class TStatusObject;

// The planning setting of a task 200..600 (index 0..4) allows assignment by hand.
bool IsTaakHandmatigToewijsbaar(int taakIndex);

// The "Nu toegewezen aan:" text of a task: the assignee's name with its role,
// or what an unassigned task waits for.
QString ToegewezenAanTekst(int instelling, const QString& naam);

// Applies the ticks (tasks 200..600) for the user and stores the tasks: a
// ticked task joins the workflow and is assigned to the user; an unticked
// task assigned to this user is unassigned; tasks of other users and tasks
// that follow a role are left as they are.
void WijsTakenToeAanGebruiker(TStatusObject& status, qint32 gebruikerID, const std::array<bool, 5>& vinkjes);
