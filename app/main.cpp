// Start-up of the program: the start-up work in its fixed order, then the
// database. The main window follows once it exists.
//
//   ib2021                          start on the embedded SQLite database
//   ib2021 --maak-database <ini>    create a complete PostgreSQL client database
//                                   from the access settings in <ini>
#include "app/opstart.h"
#include "database/datamodule.h"
#include "foundation/programinfo.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Without a display (a server, or the administrator's creation command
    // over a terminal) the program still starts: its windows draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(ib::ProgrammaNaam());
    QApplication::setApplicationVersion(ib::ProgrammaVersie());
    QTextStream uit(stdout);
    QTextStream fout(stderr);

    VoerOpstartWerkUit();

    const QStringList args = QApplication::arguments();
    QString reden;
    int code = 0;
    if (args.size() >= 2 && args.at(1) == QLatin1String("--maak-database")) {
        if (args.size() != 3) {
            fout << "Gebruik: " << ib::ProgrammaNaam() << " --maak-database <instellingenbestand>\n";
            code = 2;
        } else if (!MaakServerDatabase(args.at(2), reden)) {
            fout << reden << '\n';
            code = 1;
        } else {
            uit << "Database aangemaakt of bijgewerkt.\n";
        }
    } else if (!OpenEmbeddedDatabase(reden)) {
        fout << reden << '\n';
        code = 1;
    } else {
        uit << ib::ProgrammaNaam() << ' ' << ib::ProgrammaVersie() << ": start-up voltooid, database "
            << EmbeddedDatabasePad() << ".\n";
    }
    VrijDataModule();
    return code;
}
