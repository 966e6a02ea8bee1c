#pragma once

// New annual accounts for the return: the first enterprise without annual
// accounts (or a new one) gets them through the new annual-accounts dialog,
// and the return is saved. The main window and the dialog sit above this
// folder; they give what is needed through TNieuweJaarstukkenDiensten.

#include "returndoc/ondernemingen.h"

#include <functional>

struct TNieuweJaarstukkenDiensten {
    // The open return cannot be changed. Default: false.
    std::function<bool()> alleenLezen;
    // Commits the input of the page on screen; false when it cannot be
    // committed. Default: true.
    std::function<bool()> rondInvoerAf;
    // Processes pending window messages. Default: nothing.
    std::function<void()> verwerkBerichten;
    // The new annual-accounts dialog with the enterprise as its subject, run
    // through the main window's modal-dialog call: true on OK, after it has
    // pointed the enterprise's link record at the new annual accounts.
    // Default: no dialog, as if cancelled.
    std::function<bool(TOnderneming&)> dialoog;
    // Reloads the page on screen. Default: nothing.
    std::function<void()> herlaadPagina;
    // The main window's save of the return (it commits the current input
    // first and does not save a read-only return). Default: nothing.
    std::function<void()> slaAangifteOp;
};
TNieuweJaarstukkenDiensten& NieuweJaarstukkenDiensten();

// Runs the dialog for the enterprise; on OK the enterprise's state becomes
// 1 (opened for editing) and the answer is true.
bool VraagNieuweJaarstukken(TOnderneming& onderneming);

// 1 when new annual accounts were set up, 0 otherwise. Nothing happens for a
// read-only return or input that cannot be committed. On cancel the
// enterprise added for the attempt is removed again (a reused one keeps
// state 0) and the enterprise that was current is current again.
int NieuweJaarstukken();
