#pragma once

// Alerts on electronic assessment copies: their settings are read on first
// use after they were marked as not loaded.
//
// The main frame's one-second timer drives the background check: it reads
// the two alert settings, starts a check, reads its busy flag, its error text
// and its two found-flags, and opens the list of copies once at start. The
// settings come from the loader and the check from the runner that the
// assessment-copy side registers; without them both alerts are off and no
// check runs.

#include <QString>

#include <atomic>
#include <functional>

struct TEkaAlertInstellingen {
    bool NieuweEKAs = false;
    bool Termijnbewaking = false;
    bool ShowEKAbijStart = true;
    int DagenTermijn = 10;
    int WelkeEKAs = 0;
    bool HeeftRechten = false;
};

class TEKAwarning {
public:
    // Marks the alert settings as not loaded, so that their next use
    // reloads them.
    static void HerlaadInstellingen();
    static bool InstellingenGeladen();
    // Called by the reader of the settings once it has loaded them.
    static void ZetInstellingenGeladen();

    // The settings, loaded first when they are not loaded.
    static bool GetNieuweEKAs();
    static bool GetTermijnbewaking();
    static bool GetShowEKAbijStart();
    static bool HeeftEKArechten();
    // Which copies: 0 those of the user's own client list, 1 the office's, 2 all.
    static int GetWelkeEKAs();

    // The loader of the settings (fills the record; raises on failure, which
    // leaves them unloaded) and the runner of one check.
    static void ZetLader(std::function<void(TEkaAlertInstellingen&)> lader);
    static void ZetControle(std::function<void()> controle);
};

// The result of the last check, written by the check and read and cleared
// by the frame.
extern std::atomic<bool> NieuweEKAsGevonden;
extern std::atomic<bool> TermijnEKAsGevonden;
// The alert list is still to be shown once at start.
extern std::atomic<bool> EkaLijstBijStartTonen;

// Starts one check unless one runs.
void StartEKAwarning();
bool EKAwarningBezig();
// Whether the last check failed; on true the text is given and the error
// cleared.
bool EKAwarningFout(QString& tekst);
// For the check: its busy flag and its error.
void ZetEKAwarningBezig(bool bezig);
void ZetEKAwarningFout(const QString& tekst);
