#pragma once

// The program's help: the help file beside the program (its application
// name with ".chm"), else the one named under "Helpbestand" in the program's
// settings section. It opens in the desktop's viewer for help files, which
// starts at the file's own first page: an outside viewer cannot be sent to a
// topic. Without a help file every help request says "Geen help beschikbaar".

#include <QString>

// The help file's full name; empty when there is none.
QString ZoekHelpBestand();
// Shows the help file, or the message that there is none.
void ToonHelpBestand();
// The help services of the windows (by context, page and topic).
void RegistreerHelpDiensten();
