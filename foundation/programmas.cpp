/*
 * Starts other programs and hands documents to the desktop or a printer, with numeric codes for
 * what went wrong. Programs go through IsStartbaarProgramma before a process is made, documents
 * through ControleerTeOpenenBestand, which looks at their content, before the opener or printer
 * gets them. That opener and printer are process-wide hooks, to be registered before the first
 * document is opened or printed. ShellFoutTekst turns the codes into the text for the user.
 */
#include "foundation/programmas.h"

#include "foundation/documentsoort.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/programinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

// Gives a reference to the one stored hook, so that registering can replace it. It has to be
// tested before it is called; a 0 from ControleerTeOpenenBestand includes that test.
TBureaubladOpener& Opener()
{
    static TBureaubladOpener opener;
    return opener;
}

TBestandPrinter& Printer()
{
    static TBestandPrinter printer;
    return printer;
}

// Serves only the error messages. The process itself gets its arguments as a list, so these quotes
// play no part in starting it.
QString Opdrachtregel(const QString& programma, const QStringList& argumenten)
{
    QStringList delen{programma};
    for (const QString& a : argumenten) delen << (a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return delen.join(QLatin1Char(' '));
}

int ProcesFoutCode(QProcess::ProcessError fout)
{
    switch (fout) {
    case QProcess::FailedToStart: return 2;
    default: return 0;
    }
}

// On failure foutCode holds a code for ShellFoutTekst; on success it is 33, which is above every
// code listed there.
bool Start(QProcess& proces, const QString& programma, const QStringList& argumenten, int& foutCode)
{
    if (!IsStartbaarProgramma(programma, foutCode)) return false;
    proces.setProgram(programma);
    proces.setArguments(argumenten);
    // The output of the program goes straight to this program's own output channels, so no pipe
    // has to be read while waiting.
    proces.setProcessChannelMode(QProcess::ForwardedChannels);
    proces.start();
    if (!proces.waitForStarted()) {
        foutCode = ProcesFoutCode(proces.error());
        return false;
    }
    foutCode = 33;
    return true;
}

QString GeefExecUitDesktop(const QString& desktopBestand)
{
    // The user's own folder comes first, so a desktop file there takes precedence over one of the
    // same name for all users.
    QStringList mappen{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    mappen << qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                  .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& map : mappen) {
        QFile f(map + QStringLiteral("/applications/") + desktopBestand);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            const QString regel = QString::fromUtf8(f.readLine()).trimmed();
            if (!regel.startsWith(QLatin1String("Exec="))) continue;
            // Only the command is kept: Exec="/usr/bin/okular" %U gives /usr/bin/okular, without
            // quotes and placeholder.
            const QString opdracht = regel.mid(5).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
            // A bare command name is looked up in PATH. When it is not found the result is empty,
            // and later folders are not tried.
            return QFileInfo(opdracht).isAbsolute() ? opdracht : QStandardPaths::findExecutable(opdracht);
        }
    }
    return {};
}

// The desktop file of the default application for a content type, from the
// user's and the system's mimeapps.list files.
QString StandaardToepassing(const QString& mimeType)
{
    // The lists are read in order of precedence: the user's configuration, the system
    // configuration, then the data folders. The first entry found for the type decides.
    QStringList lijsten{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/mimeapps.list")};
    for (const QString& map : qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"))
                                   .split(QLatin1Char(':'), Qt::SkipEmptyParts))
        lijsten << map + QStringLiteral("/mimeapps.list");
    for (const QString& map : qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                                   .split(QLatin1Char(':'), Qt::SkipEmptyParts))
        lijsten << map + QStringLiteral("/applications/mimeapps.list");
    for (const QString& lijst : lijsten) {
        QFile f(lijst);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        bool inStandaard = false;
        while (!f.atEnd()) {
            const QString regel = QString::fromUtf8(f.readLine()).trimmed();
            if (regel.startsWith(QLatin1Char('['))) {
                // Other groups in these files can hold the same content type as a key, so a line
                // counts only while this group is open.
                inStandaard = regel == QLatin1String("[Default Applications]");
                continue;
            }
            // Only the first application of an entry is used:
            // "application/pdf=a.desktop;b.desktop;" gives "a.desktop".
            if (inStandaard && regel.section(QLatin1Char('='), 0, 0).trimmed() == mimeType)
                return regel.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0).trimmed();
        }
    }
    return {};
}

// The content type of a document kind recognised by its content.
QString MimeTypeVanSoort(int soort)
{
    // The document kind is the index, so the order must follow the kind numbers and the table must
    // reach the highest kind IsDocumentSoort accepts. An empty entry means that the content gives
    // no type; ZoekProgrammaBijBestand then asks the MIME database.
    static constexpr const char* kTypes[] = {"",
                                             "application/xml",
                                             "application/xml",
                                             "application/edifact",
                                             "",
                                             "text/plain",
                                             "application/rtf",
                                             "application/pdf",
                                             "text/html",
                                             "application/msword",
                                             "application/vnd.openxmlformats-officedocument.wordprocessingml.document"};
    return IsDocumentSoort(soort) ? QString::fromLatin1(kTypes[soort]) : QString();
}

}  // namespace

QString ShellFoutTekst(int code)
{
    switch (code) {
    case 0:
    case 8: return QStringLiteral("Te weinig geheugen of bronnen beschikbaar");
    case 2: return QStringLiteral("Bestand niet gevonden");
    case 3: return QStringLiteral("Opslaggebied niet gevonden");
    case 5: return QStringLiteral("Toegang tot het bestand geweigerd");
    case 11: return QStringLiteral("ongeldige EXE-file");
    case 26: return QStringLiteral("Inbreuk op gedeelde bestanden of apparaten bij openen programma");
    case 31: return QStringLiteral("Er is geen programmma verbonden met bestand");
    default: return QStringLiteral("Fout bij opstarten programma");
    }
}

// Sets foutCode only on failure: 2 when the path is empty, relative or does not exist, 5 when it
// is no file or may not be executed. Because the path must be absolute, PATH is not searched.
bool IsStartbaarProgramma(const QString& programma, int& foutCode)
{
    const QFileInfo info(programma);
    if (programma.isEmpty() || !info.isAbsolute() || !info.exists()) {
        foutCode = 2;
        return false;
    }
    if (!info.isFile() || !info.isExecutable()) {
        foutCode = 5;
        return false;
    }
    return true;
}

// Shows a message itself when the start fails, so a caller need not report it again.
bool StartProgramma(const QString& programma, const QStringList& argumenten, int& foutCode)
{
    // Handles waiting events first; their handlers can therefore run inside this call.
    QCoreApplication::processEvents();
    if (IsStartbaarProgramma(programma, foutCode)) {
        // The program keeps running on its own after this call.
        qint64 pid = 0;
        if (QProcess::startDetached(programma, argumenten, QString(), &pid)) {
            foutCode = 33;
            return true;
        }
        foutCode = 2;
    }
    ErrorMessage(QStringLiteral("Kan het programma niet uitvoeren\r\n") + Opdrachtregel(programma, argumenten) +
                     QStringLiteral("\r\n") + ShellFoutTekst(foutCode),
                 TMsgDlgType::mtError, mb::OK, false, 0);
    return false;
}

// True means that the program ran to its end, not that it succeeded; exitCode tells that. When the
// start fails exitCode keeps its old value. naWachtenMs must not be negative, since msleep takes
// an unsigned number.
bool VoerUitEnWacht(const QString& programma, const QStringList& argumenten, int& exitCode, int naWachtenMs)
{
    QProcess proces;
    int foutCode = 0;
    if (!Start(proces, programma, argumenten, foutCode)) {
        ErrorMessage(QStringLiteral("Could not create process:\r\n") + Opdrachtregel(programma, argumenten) +
                         QStringLiteral("\r\n") + ShellFoutTekst(foutCode),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        QThread::msleep(naWachtenMs);
        return false;
    }
    // Waits without a time limit and blocks the calling thread until the program ends.
    proces.waitForFinished(-1);
    // A crashed program has no usable exit code, so it is reported as -1.
    exitCode = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
    QThread::msleep(naWachtenMs);
    return true;
}

bool StartProcesZonderWachten(const QString& programma, const QStringList& argumenten, qint64& procesId)
{
    int foutCode = 0;
    // Set first, so that a refused program leaves 0 instead of an old process number. Unlike
    // StartProgramma this function shows no message.
    procesId = 0;
    if (!IsStartbaarProgramma(programma, foutCode)) return false;
    return QProcess::startDetached(programma, argumenten, QString(), &procesId);
}

void RegistreerBureaubladOpener(TBureaubladOpener opener) { Opener() = std::move(opener); }

void RegistreerBestandPrinter(TBestandPrinter printer) { Printer() = std::move(printer); }

// Gives 0 when the file may be opened, otherwise a code for ShellFoutTekst. The content decides,
// not the extension: a file of an unknown kind gets 5, as does an executable one, whatever it
// holds. The opener is tested last, so 31 means that the file itself passed.
int ControleerTeOpenenBestand(const QString& bestand)
{
    const QFileInfo info(PosixPad(bestand));
    if (!info.isFile()) return 2;
    if (info.isExecutable()) return 5;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) return 5;
    if (!IsDocumentSoort(BepaalDocumentTypeStream(&f))) return 5;
    return Opener() ? 0 : 31;
}

int OpenMetShell(const QString& bestand)
{
    const int code = ControleerTeOpenenBestand(bestand);
    if (code != 0) return code;
    // The path is made absolute because a file URL cannot carry the working folder along.
    return Opener()(QUrl::fromLocalFile(QFileInfo(PosixPad(bestand)).absoluteFilePath())) ? 0 : 31;
}

bool OpenOfPrintBestand(bool openen, const QString& bestand)
{
    // A blank name gives false without a message; the later failures are shown to the user.
    if (bestand.trimmed().isEmpty()) return false;
    int code = ControleerTeOpenenBestand(bestand);
    if (code == 0) {
        const QString pad = QFileInfo(PosixPad(bestand)).absoluteFilePath();
        if (openen) {
            if (Opener()(QUrl::fromLocalFile(pad))) return true;
            code = 31;
        } else {
            QFile f(pad);
            f.open(QIODevice::ReadOnly);
            // The printer receives the document kind found in the content, next to the path.
            if (Printer() && Printer()(pad, BepaalDocumentTypeStream(&f))) return true;
            code = 31;
        }
    }
    ErrorMessage(ShellFoutTekst(code), TMsgDlgType::mtError, mb::OK, false, 0);
    return false;
}

// Help files are checked apart from documents: here the extension "chm", in any case, decides and
// the content is not read. The codes are those of OpenMetShell, and no message is shown.
int OpenHelpBestand(const QString& bestand)
{
    const QFileInfo info(PosixPad(bestand));
    if (!info.isFile()) return 2;
    if (info.isExecutable() || info.suffix().compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0) return 5;
    if (!Opener()) return 31;
    return Opener()(QUrl::fromLocalFile(info.absoluteFilePath())) ? 0 : 31;
}

bool OpenDocument(const QString& bestandOfAdres)
{
    const QString tekst = bestandOfAdres.trimmed();
    if (tekst.size() < 5) return false;
    // Strict mode leaves a malformed address invalid instead of repairing it, and isValid then
    // refuses it below.
    const QUrl adres(tekst, QUrl::StrictMode);
    const QString schema = adres.scheme().toLower();
    // Only web addresses go to the opener directly. Any other text, also one with another scheme,
    // is treated as a file path and must pass the checks of OpenMetShell.
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        return adres.isValid() && Opener() && Opener()(adres);
    return OpenMetShell(tekst) == 0;
}

bool ZoekProgrammaBijBestand(const QString& bestand, QString& programma)
{
    programma.clear();
    const QFileInfo info(PosixPad(bestand));
    // Stays 2 when there is no such file; 31 replaces it when the file exists but no program is
    // found for it.
    int code = 2;
    if (info.isFile()) {
        QFile f(info.absoluteFilePath());
        f.open(QIODevice::ReadOnly);
        QString mime = MimeTypeVanSoort(BepaalDocumentTypeStream(&f));
        // For a kind without a type of its own, Qt's MIME database decides, from the file's name
        // and content.
        if (mime.isEmpty()) mime = QMimeDatabase().mimeTypeForFile(info).name();
        const QString desktop = StandaardToepassing(mime);
        programma = desktop.isEmpty() ? QString() : GeefExecUitDesktop(desktop);
        if (!programma.isEmpty()) return true;
        code = 31;
    }
    FoutMelding(QStringLiteral("Fout bij openen ") + bestand + QStringLiteral(":  \r\n") + ShellFoutTekst(code));
    return false;
}

QString GeefBestandsversie(const QString& bestand)
{
    // For a named file the answer is a sentence to show, not a number; only an empty name gives
    // the program's own version.
    if (!bestand.isEmpty()) {
        if (!QFileInfo::exists(PosixPad(bestand))) return ShellFoutTekst(2);
        return QStringLiteral("Het bestand bevat geen versie-informatie");
    }
    // A missing part counts as 0, and a third part of 0 is left out: "2021.1.0" gives "2021.1",
    // "2021.1.3" stays whole.
    const QStringList delen = ib::ProgrammaVersie().split(QLatin1Char('.'));
    const int hoofd = delen.value(0).toInt(), sub = delen.value(1).toInt(), uitgave = delen.value(2).toInt();
    return uitgave == 0 ? QStringLiteral("%1.%2").arg(hoofd).arg(sub)
                        : QStringLiteral("%1.%2.%3").arg(hoofd).arg(sub).arg(uitgave);
}
