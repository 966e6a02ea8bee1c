#pragma once

// The service-desk e-mail of the help menu and the automatic opening of a
// return on request of another program, checked when the program is
// activated.

#include <QStringList>

// Prepares the mail with the program's situation and the error list and
// hands it to the desktop's mail program; false when stopped or failed.
bool MailHelpDesk(const QStringList& extraRegels = {});
// Carries out an automatic-open request of the command line or the user's
// settings; true when one was handled (or a modal window is open).
bool CheckAutoOpenBestand(const QStringList& parameters);

// Leaving the program: the page on screen commits the field being edited.
void OnApplicationDeActivate();

// "Service desk e-mailen", the activation check and the deactivation.
void RegistreerHelpdesk();
