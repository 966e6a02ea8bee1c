#pragma once

// The workflow-status warnings of the pre-send check: whether the return's
// handling was broken off, refused or finished, which task is current,
// whether input and checking are done before sending, to whom the task is
// assigned, by when it is due and which requested data are still awaited.
// Reading the workflow takes several queries, so the warnings are computed
// only when the main form asks for it and are kept between checks in the
// program's status-warning list; every check copies the kept warnings.

#include <QString>

#include <functional>

class TAangifteControle;

// What the warnings read and write of the main form, registered at start-up.
struct TWorkflowControleDiensten {
    // The main form asks for fresh workflow states; clearing takes the request.
    std::function<bool()> statusBijwerken;
    std::function<void()> wisStatusBijwerken;
    // The person's status text, search task code and status code as the
    // warnings found them.
    std::function<void(int persoon, const QString& tekst, int taakCode, int statusCode)> zetPersoonStatus;
};
TWorkflowControleDiensten& WorkflowControleDiensten();

// Computes the workflow warnings of one person into the program's
// status-warning list; errors are reported and the warnings so far kept.
void ShowStatusWarning(int persoon, const TAangifteControle& controle);
// The check's group: refreshes the kept warnings when asked (only with a
// connected client database, where the workflow lives), then copies them.
void ControleerWorkflowStatus(TAangifteControle& controle);

void RegistreerWorkflowControle();
