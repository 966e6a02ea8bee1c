#pragma once

// Settings routines for code that may run with or without the main window,
// and the placement of windows kept in a settings file.

#include "shell/voorkeuren.h"

class QWidget;
class TTavIniFile;

// The size and pixels per inch of the primary screen.
TSchermMaten HuidigeSchermMaten();

// Writes the placement of a window into a section; a failure is reported
// ("Fout bij schrijven naar ...").
void SchrijfVensterPositie(QWidget* form, TTavIniFile& ini, const QString& sectie);
// Reads the placement back for a window in the normal state: kept on the
// screen, at least 30 x 30 pixels; "Maximaal" maximises it.
void LeesVensterPositie(QWidget* form, TTavIniFile& ini, const QString& sectie);
// The same with the user's settings file (nothing without one): reads the
// placement back when `lezen`, else writes it.
void VensterPositieGebruiker(QWidget* form, const QString& sectie, bool lezen);

// The central network settings file: the main window's object, or a new one
// on the file's name (nullptr when there is none). Pair with VrijNetwerkIni.
TTavIniFile* GeefNetwerkIni();
void VrijNetwerkIni(TTavIniFile*& ini);
// Whether the central file exists and whether this user may write it.
void ControleerTarvonikNetWerkINI(const QString& naam, bool& bestaat, bool& schrijfbaar);
