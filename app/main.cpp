// Start-up of the program: the start-up work in its fixed order, the splash,
// the single-instance guard, then the main window, whose build opens the
// database. Without a display the main window is built and closed again.
//
//   ib2021                          start on the embedded SQLite database
//   ib2021 --maak-database <ini>    create a complete PostgreSQL client database
//                                   from the access settings in <ini>
//   ib2021 --help                   the usage text
//
// Exit codes: 0 done (also a second start that handed over to the running
// copy), 1 a start-up error (its message on stderr), 2 a command line that is
// not understood, and --help.
#include "app/opstart.h"
#include "database/datamodule.h"
#include "foundation/errormessage.h"
#include "foundation/programinfo.h"
#include "foundation/tavfout.h"
#include "shell/databaseverbinding.h"
#include "shell/enkeleinstantie.h"
#include "shell/orvhoofdform.h"
#include "shell/startscreen.h"

#include <QApplication>
#include <QTextStream>

#include <exception>
#include <memory>

namespace {

QString GebruiksTekst()
{
    const QString naam = ib::ProgrammaNaam();
    return QStringLiteral("Gebruik: %1 [--maak-database <instellingenbestand>]\n"
                          "  (zonder opties)                         start op de ingebouwde database\n"
                          "  --maak-database <instellingenbestand>   maak een volledige PostgreSQL-klantdatabase aan\n"
                          "                                          met de toegangsgegevens uit het bestand\n"
                          "  --help                                  toon deze tekst\n")
        .arg(naam);
}

// The splash, the guard and the main window; the message loop runs until
// the main window closes.
int StartHoofdvenster(const QStringList& args, QTextStream& uit)
{
    TStartScherm splash(QStringLiteral("Vexilor Desktop ORV Programma 2022 Database"), ib::ProgrammaVersie());
    splash.show();
    QCoreApplication::processEvents();

    TEnkeleInstantie bewaker;
    if (!BewaakEnkeleInstantie(bewaker, QStringLiteral("Bswkvk9661"), TTavHoofdForm::GeefParameterTekst(args)))
        return 0;  // the running copy came forward

    RegistreerDatabaseVerbinder([](QString& reden) { return OpenEmbeddedDatabase(reden); });
    int code = 0;
    {
        auto hoofd = std::make_unique<TOrvHoofdForm>();
        hoofd->ZetArgumenten(args);
        hoofd->BouwTav();
        bewaker.OpActiveren = [h = hoofd.get()](const QString&) {
            if (h->isMinimized()) h->showNormal();
            h->show();
            h->raise();
            h->activateWindow();
        };
        if (hoofd->IsBeeindigd()) {
            code = hoofd->Afsluitcode();
        } else {
            hoofd->show();
            splash.finish(hoofd.get());
            if (ZonderScherm()) {
                // Nobody can work in the window: it is built, shown and closed.
                uit << ib::ProgrammaNaam() << ' ' << ib::ProgrammaVersie() << ": start-up voltooid, database "
                    << EmbeddedDatabasePad() << ".\n";
                hoofd->close();
            } else {
                code = QApplication::exec();
            }
        }
    }
    VrijDataModule();
    return code;
}

int Start(const QStringList& args, QTextStream& uit, QTextStream& fout)
{
    QString reden;
    int code = 0;
    VoerOpstartWerkUit();
    if (args.size() == 3) {
        if (!MaakServerDatabase(args.at(2), reden)) {
            fout << reden << '\n';
            code = 1;
        } else {
            uit << "Database aangemaakt of bijgewerkt.\n";
        }
        VrijDataModule();
        return code;
    }
    uit.flush();
    return StartHoofdvenster(args, uit);
}

}  // namespace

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

    // The command line first: asking for help or mistyping an option starts nothing.
    const QStringList args = QApplication::arguments();
    const bool maakDatabase = args.size() >= 2 && args.at(1) == QLatin1String("--maak-database");
    if (args.size() >= 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        uit << GebruiksTekst();
        return 2;
    }
    if ((args.size() >= 2 && !maakDatabase) || (maakDatabase && args.size() != 3)) {
        if (!maakDatabase) fout << "Onbekende optie: " << args.at(1) << '\n';
        fout << GebruiksTekst();
        return 2;
    }

    // Nobody can answer a dialog without a display: messages go to stderr
    // with their default answer.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) ZetZonderScherm(true);

    try {
        return Start(args, uit, fout);
    } catch (const ETavFout& e) {
        fout << e.Melding() << '\n';
    } catch (const std::exception& e) {
        fout << QString::fromLocal8Bit(e.what()) << '\n';
    }
    VrijDataModule();
    return 1;
}
