#pragma once

// The single error-reporting routine of the program: every error the user
// sees goes through ErrorMessage (log file, database error record, dialog).

#include <QString>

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
// registers them at start-up; tests register fakes.
struct TFoutRoutineDiensten {
    // Shows the message dialog (ToonMelding) and returns the result code.
    std::function<int(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext)> toonMelding;
    // Records the error in the database when a connection is open (InsertFoutmelding);
    // handles its own failures.
    std::function<void(const QString& programma, const QString& versie, const QString& melding)> registreerInDatabase;
};
void RegistreerFoutRoutineDiensten(TFoutRoutineDiensten diensten);
