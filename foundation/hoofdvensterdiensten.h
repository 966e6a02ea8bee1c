#pragma once

// What the settings routines need of the main window. The main window (a
// higher folder) registers these services when it has created its settings
// objects and withdraws them when it closes; without a registration there is
// no main window and the routines work on their own settings objects.

#include <QString>

#include <functional>

class TTavIniFile;
class TTarvonikINI;

struct THoofdFormDiensten {
    // The main window's layered settings object (GetIniBestand).
    std::function<TTarvonikINI*()> iniBestand;
    // The central network settings file kept open by the main window; nullptr when there is none.
    std::function<TTavIniFile*()> netwerkIni;
    // Whether the user may change the network settings file.
    std::function<bool()> magNetwerkIniWijzigen;
    // The main window's setting writer (SchrijfIniTekst): section, key, value.
    std::function<void(const QString&, const QString&, const QString&)> schrijfIniTekst;
    // The main window's deletion of a key: section, key.
    std::function<void(const QString&, const QString&)> verwijderIniSleutel;
    // The main window's folder reader (LeesMap): section, key, default.
    std::function<QString(const QString&, const QString&, const QString&)> leesMap;
    // Switches the main window's news-feed timer off (StopRSSTimer).
    std::function<void()> stopRSSTimer;
};

void RegistreerHoofdFormDiensten(THoofdFormDiensten diensten);
void VerwijderHoofdFormDiensten();
bool HoofdFormAanwezig();
const THoofdFormDiensten& HoofdFormDiensten();

// The main window's settings object when the main window exists, otherwise a
// new one on the local settings file. Pair every call with VrijIniBestand.
TTarvonikINI* GeefIniBestand();
void VrijIniBestand(TTarvonikINI* ini);

// A setting read from the central network settings file when the main window
// keeps one open and it gives a value, otherwise from the layered settings
// files (LeesInstelling).
QString LeesInstelling(const QString& sectie, const QString& sleutel, const QString& standaard = QString());
// A setting written through the main window's writer when the main window
// exists, otherwise into the local settings file.
void SchrijfInstelling(const QString& sectie, const QString& sleutel, const QString& waarde);

// Stops the main window's news-feed timer when a main window is there.
void StopRSSTimer();
