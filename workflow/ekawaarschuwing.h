#pragma once

// Alerts on electronic assessment copies: their settings are read on first
// use after they were marked as not loaded.

class TEKAwarning {
public:
    // Marks the alert settings as not loaded, so that their next use
    // reloads them.
    static void HerlaadInstellingen();
    static bool InstellingenGeladen();
    // Called by the reader of the settings once it has loaded them.
    static void ZetInstellingenGeladen();
};
