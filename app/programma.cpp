/*
 * Decides from the command line what one run does and returns its exit code. VoerProgrammaUit
 * checks the arguments before anything is started and then calls Start inside its try block, where
 * a start-up exception becomes a line on `fout` and exit code 1. Start does the registration work
 * that both routes need and either makes the server database or passes on to StartHoofdvenster,
 * which owns the splash, the guard and the window. The data module is released after the window is
 * gone.
 */
#include "app/programma.h"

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
#include <QGuiApplication>

#include <exception>
#include <memory>

namespace {

QString GebruiksTekst()
{
    const QString naam = ib::ProgrammaNaam();
    return QStringLiteral("Gebruik: %1 [--maak-database <instellingenbestand>] [/d<document-id>] [/f<fiscaal nummer>]\n"
                          "  (zonder opties)                         start op de database die de instellingen noemen\n"
                          "                                          (een PostgreSQL-server, anders de ingebouwde database)\n"
                          "  /d<document-id>                         open de aangifte met dit documentnummer\n"
                          "  /f<fiscaal nummer>                      open de aangifte van de klant met dit BSN\n"
                          "  /s [<document-id>]                      open de aangifte op verzoek van een ander programma\n"
                          "  --maak-database <instellingenbestand>   maak een volledige PostgreSQL-klantdatabase aan\n"
                          "                                          met de toegangsgegevens uit het bestand, en de\n"
                          "                                          eerste documentgroep (\"Documentgroep\", standaard kantoor)\n"
                          "  --help                                  toon deze tekst\n")
        .arg(naam);
}

// A parameter that names a document to open ("/d", "/f") or the automatic
// opening ("/s", "/g"); the main window reads them.
bool IsDocumentParameter(const QString& arg) { return arg.startsWith(u'/') && arg.size() >= 2; }

// The splash, the guard and the main window; the message loop runs until
// the main window closes.
int StartHoofdvenster(const QStringList& args, QTextStream& uit, const THoofdvensterBestuurder& bestuurder)
{
    TStartScherm splash(QStringLiteral("Vexilor Desktop ORV Programma 2022 Database"), ib::ProgrammaVersie());
    splash.show();
    // No message loop runs yet, so pending events are handled here to let the splash paint.
    QCoreApplication::processEvents();

    TEnkeleInstantie bewaker;
    // A second copy leaves here with code 0, before it registers a database connector or builds a
    // window.
    if (!BewaakEnkeleInstantie(bewaker, QStringLiteral("Bswkvk9661"), TTavHoofdForm::GeefParameterTekst(args)))
        return 0;  // the running copy came forward

    // Only registers how to connect; this line opens nothing. Building the window, below, can then
    // already ask for a connection.
    RegistreerDatabaseVerbinder([](QString& reden) { return OpenEmbeddedDatabase(reden); });
    // The block below bounds the window's life: `hoofd` is destroyed at its closing brace, before
    // VrijDataModule releases the data module.
    int code = 0;
    {
        auto hoofd = std::make_unique<TOrvHoofdForm>();
        // Set before BouwTav, so that the arguments are there while the window is being built.
        hoofd->ZetArgumenten(args);
        hoofd->BouwTav();
        bewaker.OpActiveren = [h = hoofd.get()](const QString&) {
            // show() alone would leave a minimised window minimised, so it is restored first.
            if (h->isMinimized()) h->showNormal();
            h->show();
            h->raise();
            h->activateWindow();
        };
        // Building can already end the program; the window is then never shown and its own exit
        // code is returned.
        if (hoofd->IsBeeindigd()) {
            code = hoofd->Afsluitcode();
        } else {
            hoofd->show();
            splash.finish(hoofd.get());
            // Tested before ZonderScherm(), so a driver also gets the window in a run without a
            // display.
            if (bestuurder) {
                bestuurder(*hoofd);
                hoofd->close();
            } else if (ZonderScherm()) {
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

int Start(const QStringList& args, bool maakDatabase, QTextStream& uit, QTextStream& fout,
          const THoofdvensterBestuurder& bestuurder)
{
    QString reden;
    int code = 0;
    VoerOpstartWerkUit();
    if (maakDatabase) {
        // Index 2 exists: VoerProgrammaUit lets this option through only with exactly three
        // arguments.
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
    return StartHoofdvenster(args, uit, bestuurder);
}

}  // namespace

void BepaalZonderScherm()
{
    // Needs the application object, which determines the platform. The mark is only set here,
    // never cleared.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) ZetZonderScherm(true);
}

int VoerProgrammaUit(const QStringList& args, QTextStream& uit, QTextStream& fout,
                     const THoofdvensterBestuurder& bestuurder)
{
    // The command line first: asking for help or mistyping an option starts nothing.
    const bool maakDatabase = args.size() >= 2 && args.at(1) == QLatin1String("--maak-database");
    // Help counts only as the first option: "/d5 --help" reaches the loop below and is refused as
    // unknown.
    if (args.size() >= 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        uit << GebruiksTekst();
        return 2;
    }
    if (maakDatabase && args.size() != 3) {
        fout << GebruiksTekst();
        return 2;
    }
    if (!maakDatabase) {
        // Starts at 1 to skip the program name. With "/s 12 34", "/s" passes by its slash and "12"
        // by its position, but "34" is refused.
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (IsDocumentParameter(args.at(i))) continue;
            // Another program's request "/s <document-id>" names the return
            // in the parameter after it.
            if (i == 2 && args.at(1).contains(QLatin1String("/s"), Qt::CaseInsensitive)) continue;
            fout << "Onbekende optie: " << args.at(i) << '\n' << GebruiksTekst();
            return 2;
        }
    }

    BepaalZonderScherm();
    try {
        return Start(args, maakDatabase, uit, fout, bestuurder);
    } catch (const ETavFout& e) {
        fout << e.Melding() << '\n';
    } catch (const std::exception& e) {
        fout << QString::fromLocal8Bit(e.what()) << '\n';
    }
    // The window, if there was one, was already destroyed by the unwinding, so the order is the
    // same as after a normal run.
    VrijDataModule();
    return 1;
}
