// Start-up of the program: the start-up work in its fixed order, the splash,
// the single-instance guard, then the main window, whose build opens the
// database. Without a display the main window is built and closed again.
//
//   ib2021                          start on the embedded SQLite database
//   ib2021 /d<id> | /f<bsn>         start and open that return
//   ib2021 --maak-database <ini>    create a complete PostgreSQL client database
//                                   from the access settings in <ini>
//   ib2021 --help                   the usage text
//
// Exit codes: 0 done (also a second start that handed over to the running
// copy), 1 a start-up error (its message on stderr), 2 a command line that is
// not understood, and --help.
#include "app/programma.h"
#include "app/tavapplicatie.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    // Without a display (a server, or the administrator's creation command
    // over a terminal) the program still starts: its windows draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTavApplicatie app(argc, argv);
    TTavApplicatie::ZetProgrammaGegevens();
    QTextStream uit(stdout);
    QTextStream fout(stderr);
    return VoerProgrammaUit(QApplication::arguments(), uit, fout);
}
