#pragma once

// The work of the settings-files dialog that needs no window: writing the
// central file's name into settings files, copying settings from one file
// into another, creating a new central file, moving the local file to a new
// folder and finding the settings files of the family's desktop programs.

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class TTavIniFile;

// The first five characters of the executables of the family's desktop
// programs (the program's own "ib2021" included). Only a settings file of an
// executable whose name starts with one of these is connected.
std::span<const char* const> ProgrammaVoorvoegsels();
bool HeeftProgrammaVoorvoegsel(const QString& bestandsnaam);

// Whether two names of the central file name the same file: trailing
// separators removed, case ignored.
bool ZelfdeCentraal(const QString& a, const QString& b);

// Writes the central file's name under "TarvonikNetwerk.ini" of "Algemeen" in
// one settings file (created when missing); a different previous value goes
// to "Old.TarvonikNetwerk.ini". True after a write; false when the file
// already names the central file, for an empty name and on an error. With a
// list, "Bijgewerkt: <file>" or "<message>: <file>" is added to it; without,
// an error is reported. A central file in the user's own folders is named
// only in his own settings (MagPadOpnemenIn): other files stay as they are.
bool ZetCentraalInBestand(const QString& bestand, const QString& centraal, QStringList* lijst);

// Copies every non-empty value of every section of the source into the
// target (through the source's own reading, so a layered object gives its
// effective values). The callback, when given, hears of each section done.
// Gives the number of values written; raises on an error.
int KopieerInstellingen(TTavIniFile& bron, TTavIniFile& doel,
                        const std::function<void()>& sectieKlaar = {});

// Moves the local settings file: copies the old file's values into the new
// file and deletes the old file only when the whole copy succeeded, so that a
// failed copy loses nothing. Gives the number of values written; raises on
// an error (the old file then stays).
int VerplaatsLokaleInstellingen(const QString& oud, const QString& nieuw);

// Builds a new central file from the settings: every non-empty key of
// "Algemeen" and "Bapi" as the settings read them (except
// "TarvonikNetwerk.ini"), "UNCpaden" = true, and then whatever schrijfToegang
// writes (the database access). The file is built beside the target and
// renamed over it at the end, so an existing central file is replaced only
// by a complete one. Raises on an error; the existing file then stays.
void MaakCentraalBestand(TTavIniFile& instellingen, const QString& bestand,
                         const std::function<void(const QString& bestand)>& schrijfToegang);

// The names under "Programma_naam" of every section of the settings.
QStringList ProgrammaNamen(TTavIniFile& instellingen);

// The settings files to connect to the central file: for every executable
// under the programs folder (sub-folders included) whose name has a family
// prefix, its name without extension + ".ini"; the program's own files that
// exist (eigenBestanden); and for every programma name that is an existing
// file inside the programs folder with a family prefix, its name without
// extension + ".ini". Sorted, each file once (case ignored). No file outside
// the programs folder is listed except the existing own files.
QStringList TeKoppelenBestanden(const QString& programmaMap, const QStringList& eigenBestanden,
                                const QStringList& programmaNamen);

// Writes the central name into each file of the list; the result lines go
// into the list of results. Gives the number of files written.
int KoppelBestanden(const QStringList& bestanden, const QString& centraal, QStringList& resultaten);
