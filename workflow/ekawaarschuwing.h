#pragma once

// The alert on electronic assessment copies. A background check looks for
// copies nobody has read yet and for copies whose objection term (42 days
// from the assessment's date) runs out within DagenTermijn days, and leaves
// two found-flags. The main frame's one-second timer starts the check, shows
// its error, opens the list of copies once at start and sets its two buttons
// from the flags on the window's thread.
//
// The check runs on a thread of its own over a connection of its own: the
// statements are made on the caller's thread, the thread only reads rows.
// The busy flag and the error sit behind one lock; the found-flags are
// atomic. A copy reported once is remembered for the whole run and never
// reported again, not even after the flags were cleared.
//
// The settings are read on first use after they were marked as not loaded:
// from section "EkaAlert" of the central network settings file when that
// file has the section, otherwise from the user's own settings.

#include <QString>

#include <atomic>
#include <functional>

class TTavIniFile;

struct TEkaAlertInstellingen {
    bool NieuweEKAs = false;
    bool Termijnbewaking = false;
    bool ShowEKAbijStart = true;
    int DagenTermijn = 10;
    // Which copies: 0 those of the user's own client list, 1 the office's
    // (by its intermediary number), 2 all.
    int WelkeEKAs = 0;
    // The user may read the office's copies.
    bool HeeftRechten = false;
    // The intermediary number of the user's office.
    QString BECONnr;
};

// What the alert needs of the main window; registered at start-up.
struct TEkaAlertDiensten {
    // This year's sibling client program is present.
    std::function<bool()> dorlinAanwezig;
    // The user's own settings; nullptr when there are none.
    std::function<TTavIniFile*()> gebruikerInstellingen;
};
TEkaAlertDiensten& EkaAlertDiensten();

class TEKAwarning {
public:
    // Marks the settings as not loaded, so that their next use reloads them.
    static void HerlaadInstellingen();
    static bool InstellingenGeladen();
    static void ZetInstellingenGeladen();

    // The settings, loaded first when they are not loaded. A failed load is
    // reported and leaves them unloaded, so that the next use tries again.
    static bool GetNieuweEKAs();
    static bool GetTermijnbewaking();
    static bool GetShowEKAbijStart();
    static int GetDagenTermijn();
    static int GetWelkeEKAs();
    static QString GetBeconNr();
    static bool HeeftEKArechten();

    // Reads the settings into the record; raises on a database error.
    static void HaalInstellingen(TEkaAlertInstellingen& instellingen);
};

// Whether the user may read the copies of the office: always in an unsecured
// database, otherwise by the rights on the office's storage group for copies.
// A missing group or office is reported and answers false.
bool GetEKArechten();

// The result of the last check, written by the check and read and cleared
// by the frame.
extern std::atomic<bool> NieuweEKAsGevonden;
extern std::atomic<bool> TermijnEKAsGevonden;
// The alert list is still to be shown once at start.
extern std::atomic<bool> EkaLijstBijStartTonen;

// Starts one check on its own thread unless one runs; nothing without a
// connected data module.
void StartEKAwarning();
bool EKAwarningBezig();
// Whether the last check failed; on true the error is cleared. The text is
// given also when the answer is false.
bool EKAwarningFout(QString& tekst);
// Waits until a running check has ended (at the end of the program and in
// tests).
void WachtOpEKAwarning();
// Back to the state of a new run: settings unloaded, flags and error
// cleared, nothing reported yet (tests only).
void ResetEKAwarning();
