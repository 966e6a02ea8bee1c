#pragma once

// Where the settings files live and how the central network settings file is
// found. Folder names end in "/".
//
// Levels: the local file of the user ("TarvonikLokaal.ini" in the settings
// folder), the all-users file ("Tarvonik/Tarvonik.ini" in the shared data
// folder), the program's own settings file (beside the program) and the
// companion database-administration program's file. The legacy settings file
// of the Windows folder does not exist here and counts as absent.
//
// The central network settings file is the file named under "TarvonikNetwerk.ini"
// in section "Algemeen" of those files; it is valid when it exists and its
// section "Algemeen" has "DataSource" and "Provider" or "ProviderType". A
// name read from a file that every user reads (the program's own, the
// all-users or the companion program's file) is not taken when it lies in
// a user's home.

#include <QString>

class TTavIniFile;

QString LokaleIniNaam();
QString AdminIniNaam();       // empty when the shared data folder is unknown
QString ProgrammaIniNaam();
QString VtoIniNaam();         // empty when no companion program is named

// The companion program named in section "VtoWin", key "Programma_naam" of the
// all-users and the local file (in that order); the first naming an existing
// file wins. Empty when none does.
QString ZoekVtoProgramma(QString* versie = nullptr);

// The name of the network settings file; found on the first call and
// remembered for the run (possibly empty).
QString NetwerkIniNaam();
void SetTarvonikNetwerkIniNaam(const QString& naam);

// The CSIDL setting (5, 26 or 28); the first call finds the network file.
int CSIDLInstelling();

// Reads the network file name out of an open settings file; true when that
// file is valid. The name is given also when it is not valid.
bool ReadIniNetwerk(TTavIniFile& ini, QString& naam);
// The same for a file name; the file is opened only when it exists.
bool LeesNetwerkIniNaamUit(const QString& bestandsnaam, QString& naam);

// A local settings file on another drive. There is one file tree here, so
// nothing is found; the answer is remembered like the original search.
QString ZoekLokaleIniOpSchijven();

// Whether a settings file can be written: a new one is tried with a test
// section and removed again; an existing one is left untouched.
bool KanSchrijvenInIni(const QString& bestandsnaam);

// Whether a path lies in the user's own folders: his home, his data and
// settings folders, his documents.
bool IsEigenPad(const QString& pad);
// Whether a path lies in any user's home: this user's own folders, the home
// of an account of this machine, or another user's settings folder (the
// same folders below his home as below this user's).
bool LigtInThuismap(const QString& pad);
// Whether the settings file `bestand` may record the path `pad`. A path in
// the user's own folders goes only into his own settings (the settings
// folder), never into a file that every user of the installation reads:
// the program's settings file, the all-users file, another program's file.
bool MagPadOpnemenIn(const QString& bestand, const QString& pad);

// Forgets the remembered names and settings; tests only. A non-empty
// programmaMap replaces the program's folder (where its settings file lies).
void ResetInstellingenStaat(const QString& programmaMap = QString());
