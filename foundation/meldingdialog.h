#pragma once

// The program's message box: the dialog kinds, button bits and result codes
// of the error routine mapped onto one QMessageBox.

#include "foundation/errormessage.h"

#include <cstdio>
#include <functional>

class QMessageBox;

// Shows the modal message box centred on the screen and returns the result
// code of the button that closed it. The Help button shows the help topic of
// the help context (through the registered help hook) and keeps the box open.
// Without a display (ZonderScherm) nothing is shown: the message goes to
// stderr as MeldingZonderScherm writes it.
int ToonMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext);

// The answer of the box's default button (the one Enter presses): the first
// of its buttons in the order the box shows them; OK for a box without one.
int StandaardAntwoord(TMsgDlgButtons knoppen);

// The button Escape answers (the box's cancel answer): Cancel, otherwise
// Abort, otherwise No, otherwise OK; 0 when the set holds none of these.
TMsgDlgButtons AnnuleerKnop(TMsgDlgButtons knoppen);

// Writes the message to `uit` as "<title>: <text>", and for a box with more
// than one answer the answer it gets, and returns StandaardAntwoord.
int MeldingZonderScherm(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, std::FILE* uit);

// Builds the box without showing it (used by ToonMeldingDialoog and tests).
// Every button carries its result code in the property "resultaat".
QMessageBox* MaakMeldingDialoog(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen);

// Hook that shows the help topic of a help context; set by the main window.
void RegistreerHelpWeergave(std::function<void(int helpContext)> toonHelp);

// Registers ToonMeldingDialoog as the error routine's dialog.
void RegistreerMeldingDialoog();
