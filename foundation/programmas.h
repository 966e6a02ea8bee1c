#pragma once

// Starting other programs and opening files with the desktop.
//
// A program is always started from an absolute path with a list of
// arguments, never through a shell, so a blank or a metacharacter in a file
// name cannot change what runs. A file is only handed to the desktop when its
// content is a document kind and it is not executable; a web address only
// when it is http or https. The desktop opener lives above this folder and is
// registered at start-up.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The Dutch text of a start or open failure code (32 or lower).
QString ShellFoutTekst(int code);

// Checks that the program can be started: an absolute path of an existing,
// executable file. Gives the failure code (2 not found, 5 not executable).
bool IsStartbaarProgramma(const QString& programma, int& foutCode);

// Starts the program and waits until it runs. On failure the code is given and
// an error dialog titled "Kan het programma niet uitvoeren" shows the command.
bool StartProgramma(const QString& programma, const QStringList& argumenten, int& foutCode);
// Starts the program, waits until it has ended and gives its exit code. On
// failure an error dialog titled "Could not create process:" shows the command.
bool VoerUitEnWacht(const QString& programma, const QStringList& argumenten, int& exitCode, int naWachtenMs = 1000);
// Starts the program and returns at once with its process id.
bool StartProcesZonderWachten(const QString& programma, const QStringList& argumenten, qint64& procesId);

// Opening with the desktop. The opener answers whether the desktop accepted
// the address; tests register a fake.
using TBureaubladOpener = std::function<bool(const QUrl& adres)>;
void RegistreerBureaubladOpener(TBureaubladOpener opener);

// Printing a file the program renders itself (registered by the print
// engine); answers whether the file was printed.
using TBestandPrinter = std::function<bool(const QString& bestand, int soort)>;
void RegistreerBestandPrinter(TBestandPrinter printer);

// 0 when the file may be opened; otherwise the failure code (2 missing,
// 5 executable or not a document kind, 31 no opener registered).
int ControleerTeOpenenBestand(const QString& bestand);

// With the open flag the file is opened with the desktop; without it the file
// is printed when the program can render its kind. A failure is shown.
bool OpenOfPrintBestand(bool openen, const QString& bestand);
// Opens the file with the desktop; 0 on success, otherwise the failure code.
int OpenMetShell(const QString& bestand);
// Opens a file or an http/https address (at least 5 characters).
bool OpenDocument(const QString& bestandOfAdres);
// Opens a compiled help file (".chm", not executable) with the desktop's
// viewer; 0 on success, otherwise the failure code.
int OpenHelpBestand(const QString& bestand);

// The program the desktop associates with the file's type; false with a
// reported message when there is none.
bool ZoekProgrammaBijBestand(const QString& bestand, QString& programma);

// "major.minor.release" (or "major.minor" when release is 0) of the program
// itself when no file is given. Other files have no version resource here:
// the result is then the failure text.
QString GeefBestandsversie(const QString& bestand = QString());
