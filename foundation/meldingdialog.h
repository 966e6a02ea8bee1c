#pragma once

// The program's message box: the dialog kinds, button bits and result codes
// of the error routine mapped onto one QMessageBox.

#include "foundation/errormessage.h"

#include <functional>

class QMessageBox;

// Shows the modal message box centred on the screen and returns the result
// code of the button that closed it. The Help button shows the help topic of
// the help context (through the registered help hook) and keeps the box open.
int ToonMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext);

// Builds the box without showing it (used by ToonMeldingDialoog and tests).
// Every button carries its result code in the property "resultaat".
QMessageBox* MaakMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen);

// Hook that shows the help topic of a help context; set by the main window.
void RegistreerHelpWeergave(std::function<void(int helpContext)> toonHelp);

// Registers ToonMeldingDialoog as the error routine's dialog.
void RegistreerMeldingDialoog();
