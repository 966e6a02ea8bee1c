/*
 * Finds the program's help file and opens it with the desktop. The three help services drop their
 * arguments and end in ToonHelpBestand, which searches again at each request, so a changed setting
 * counts at once.
 */
#include "shell/helpwindow.h"

#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/programmas.h"
#include "shell/tavhoofdform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ZoekHelpBestand()
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd || hoofd->Toepassing.isEmpty()) return {};
    const QString naast = QDir(QCoreApplication::applicationDirPath()).filePath(hoofd->Toepassing + QStringLiteral(".chm"));
    if (QFileInfo(naast).isFile()) return naast;
    const QString ingesteld = hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("Helpbestand"), QString()).trimmed();
    // A setting that names a missing file counts as no help file; a relative name is resolved
    // against the current directory.
    return !ingesteld.isEmpty() && QFileInfo(ingesteld).isFile() ? QFileInfo(ingesteld).absoluteFilePath() : QString();
}

void ToonHelpBestand()
{
    const QString bestand = ZoekHelpBestand();
    if (bestand.isEmpty()) {
        ToonMelding(QStringLiteral("Geen help beschikbaar"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    // Zero means the viewer was started; another code is turned into text and shown with the file
    // name.
    if (const int code = OpenHelpBestand(bestand); code != 0)
        ErrorMessage(ShellFoutTekst(code) + QStringLiteral(": ") + bestand, TMsgDlgType::mtError, mb::OK, false, 0);
}

void RegistreerHelpDiensten()
{
    THelpDiensten& d = HelpDiensten();
    d.toonContext = [](int) { ToonHelpBestand(); };
    d.toonPagina = [](QObject*, const QString&, const QString&) { ToonHelpBestand(); };
    d.toonOnderwerp = [](const QString&) { ToonHelpBestand(); };
}
