#pragma once

// The single error-reporting routine of the program: every error the user
// sees goes through ErrorMessage (log file, database error record, dialog).

#include <QString>
#include <QStringList>

#include <functional>

// Dialog kinds, in the order of their codes 0..4.
enum class TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button set: bits as the dialog codes them.
using TMsgDlgButtons = unsigned;
namespace mb {
constexpr TMsgDlgButtons Yes = 1, No = 2, OK = 4, Cancel = 8, Abort = 16, Retry = 32, Ignore = 64, All = 128,
                         NoToAll = 256, YesToAll = 512, Help = 1024;
}

// Dialog results.
namespace mr {
constexpr int None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, All = 8, NoToAll = 9,
              YesToAll = 10;
}

// Appends the message to the program log, records it in the database when a
// connection is open and, unless alleenLog is set, shows it with the given
// kind and buttons. Returns the result of the button pressed, or 1 when
// nothing was shown. Never raises.
int ErrorMessage(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, bool alleenLog, int helpContext);

// Short form: an error dialog with an OK button.
void FoutMelding(const QString& melding, bool alleenLog = false);

// Header line of a log entry: "dd-mm-yyyy hh:nn:ss <program> <version>".
QString LogKopRegel();

// Full path of the program log.
QString LogBestandsnaam();

// Hooks for trace and developer messages; the texts are dropped.
void TraceMelding(const QString& tekst);
void DebugMelding(const QString& tekst);

// Services of higher folders that the error routine calls. The higher folder
// registers them at start-up; tests register fakes. A service that is not
// registered is skipped (see each member).
struct TFoutRoutineDiensten {
    // Shows the message dialog (ToonMelding) and returns the result code.
    // Without it nothing is shown and ToonMelding gives 1.
    std::function<int(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext)> toonMelding;
    // Records the error in the database when a connection is open (InsertFoutmelding);
    // handles its own failures. The record takes the moment it is called as its date.
    std::function<void(const QString& programma, const QString& versie, const QString& melding)> registreerInDatabase;
    // Shows lines modally in the results window under one or two header lines
    // (ToonResultatenMetKop). Without it nothing is shown.
    std::function<void(const QStringList& regels, const QString& kop1, const QString& kop2)> toonResultatenMetKop;
    // The version text of the main window when it exists (GetVersieNummer);
    // without it the program's own version is used.
    std::function<QString()> versieNummer;
};

// Replaces all services at once.
void RegistreerFoutRoutineDiensten(TFoutRoutineDiensten diensten);

// The registered services; a higher folder may set one member at a time.
TFoutRoutineDiensten& FoutRoutineDiensten();

// Clears every registered service (used by tests).
void HerstelFoutRoutineDiensten();

// Whether anyone can answer a dialog. The program sets this at start-up when
// it runs without a display (the offscreen or minimal platform); the message
// dialog then writes each message to stderr and gives its default answer,
// so that the program never waits for an answer that cannot come. False
// until set.
bool ZonderScherm();
void ZetZonderScherm(bool zonderScherm);

// The message dialog: shows the message with the kind, buttons and help
// context through the registered dialog and returns the result code.
int ToonMelding(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext);

// Shows lines in the results window under one or two header lines.
void ToonResultatenMetKop(const QStringList& regels, const QString& kop1, const QString& kop2 = QString());

// The program version text: the main window's version setting when the main
// window has registered it, otherwise the program's own version.
QString GetVersieNummer();
