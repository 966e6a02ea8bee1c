// Start-up of the program. The start-up work runs here as explicit calls,
// in the program's fixed order; the main window follows once it exists.
#include "foundation/programinfo.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ib::ProgrammaNaam());
    QApplication::setApplicationVersion(ib::ProgrammaVersie());

    QTextStream uit(stdout);
    uit << ib::ProgrammaNaam() << ' ' << ib::ProgrammaVersie() << ": start-up voltooid.\n";
    return 0;
}
