#pragma once

// The planning settings that every workflow state shares for the whole run:
// per task 200 to 600 whom a task goes to, and whether the check (task 400)
// and the client's approval (task 500) belong to a return's workflow. Also
// the planned filing date of a planning month.

#include <QString>

#include <array>

namespace assacc {
// Whom a task goes to when the client's roles are known.
constexpr int Niemand = 0, Assistent = 1, Assistent2 = 2, Accordant = 3, Zelf = 4;
}  // namespace assacc

struct TPlanningInstellingen {
    // For the tasks 200, 300, 400, 500 and 600, in that order.
    std::array<int, 5> AssAccInstellingen{assacc::Zelf, assacc::Zelf, assacc::Zelf, assacc::Zelf, assacc::Zelf};
    // "a" the task is always in the workflow, "n" never, "v" as chosen per return.
    QString InstellingWachtOpAkkoord = QStringLiteral("v");
    QString InstellingControleren = QStringLiteral("v");
};

// The settings of this run, as last read or set.
TPlanningInstellingen& PlanningInstellingen();

// Reads the settings through the main window's settings access (sections
// "StatusAangifte" and "VerzendInstellingen"); a missing or unreadable role
// number gives 4, a missing letter "v".
void LeesPlanningInstellingen();
void SchrijfPlanningInstellingen();

// The planned date ("ddmmyyyy") of a planning month of the campaign: the last
// day of the month (February always the 28th), counted on from January of
// the year, moved back to Friday when it falls in a weekend. Empty when the
// month or the year is 0 or less.
QString PlanMaand2Datum(int maand, int jaar);
