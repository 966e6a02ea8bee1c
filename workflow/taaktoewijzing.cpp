/*
 * Hand assignment of tasks, addressed by index 0 to 4: the planning setting at that index decides
 * whether a tick counts at all, and the changes collect in the state object until one store at the
 * end.
 */
#include "workflow/taaktoewijzing.h"

#include "workflow/planninginstellingen.h"
#include "workflow/statusobject.h"

bool IsTaakHandmatigToewijsbaar(int taakIndex)
{
    // Checked before the cast, since a negative index would turn into a huge unsigned one.
    if (taakIndex < 0 || taakIndex >= 5) return false;
    const int instelling = PlanningInstellingen().AssAccInstellingen[static_cast<size_t>(taakIndex)];
    return instelling == assacc::Niemand || instelling == assacc::Zelf;
}

QString ToegewezenAanTekst(int instelling, const QString& naam)
{
    static const char* const rollen[] = {" (Assistent) ", " (Tweede assistent) ", " (Accordant) "};
    static const char* const leeg[] = {"Assistent (niet gekozen)", "Tweede assistent (niet gekozen)",
                                       "Accordant (niet gekozen)"};
    // Settings 1 to 3 index the tables shifted by one: 2 without a name gives "Tweede assistent
    // (niet gekozen)".
    const bool rol = instelling >= 1 && instelling <= 3;
    if (!naam.isEmpty()) return rol ? naam + QLatin1String(rollen[instelling - 1]) : naam;
    return rol ? QLatin1String(leeg[instelling - 1]) : QStringLiteral("(niet toegewezen)");
}

void WijsTakenToeAanGebruiker(TStatusObject& status, qint32 gebruikerID, const std::array<bool, 5>& vinkjes)
{
    for (int taak = 0; taak < 5; ++taak) {
        if (!IsTaakHandmatigToewijsbaar(taak)) continue;
        if (vinkjes[static_cast<size_t>(taak)]) {
            status.SetTaakActief(taak, true);
            status.SetToegewezenAan(taak, gebruikerID);
        } else if (status.GetToegewezenAan(taak) == gebruikerID) {
            // Only the assignee is cleared; the task stays in the workflow.
            status.SetToegewezenAan(taak, 0);
        }
    }
    status.SlaTakenOp();
}
