#pragma once

// What the controls need of the main window for the user's personal
// settings: the settings object (the user's settings held in the database
// in database mode, otherwise the program's settings file) and the reading
// and writing of a window's placement in one of its sections. The main
// window's folder registers them at start-up; without them, or while the
// settings object answers nullptr, there is no main window and nothing is
// read or written.

#include <QString>

#include <functional>

class QWidget;
class TTavIniFile;

struct TPersoonlijkeInstellingenDiensten {
    std::function<TTavIniFile*()> gebruikersInstellingen;
    std::function<void(QWidget* venster, TTavIniFile& ini, const QString& sectie)> leesVensterPositie;
    std::function<void(QWidget* venster, TTavIniFile& ini, const QString& sectie)> schrijfVensterPositie;
};
TPersoonlijkeInstellingenDiensten& PersoonlijkeInstellingenDiensten();

// The personal settings object, or nullptr.
TTavIniFile* GebruikersInstellingen();
