#pragma once

// The program as main() runs it once the application object exists: the
// command line, the start-up work, the splash, the single-instance guard and
// the main window. The process tests run the program through the same call.

#include <QStringList>
#include <QTextStream>

#include <functional>

class TOrvHoofdForm;

// What a run does with the main window once it is built and shown. Empty:
// the message loop runs until the window closes (without a display the
// window is closed at once). A test drives the window through it instead;
// the window is closed afterwards.
using THoofdvensterBestuurder = std::function<void(TOrvHoofdForm& hoofd)>;

// Exit codes: 0 done (also a second start that handed over to the running
// copy), 1 a start-up error (its message on `fout`), 2 a command line that is
// not understood, and --help.
int VoerProgrammaUit(const QStringList& args, QTextStream& uit, QTextStream& fout,
                     const THoofdvensterBestuurder& bestuurder = {});

// Marks a run without a display (offscreen or minimal platform): nobody can
// answer a dialog, so messages go to stderr with their default answer.
void BepaalZonderScherm();
