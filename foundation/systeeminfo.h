#pragma once

// Small queries about the user, the computer, the operating system and the
// program, for logs, database records and messages.

#include <QString>

QString GeefWindowsGebruiker();   // the logged-on user's name; empty on failure
QString GeefDomeinGebruiker();    // the account of the process (there is no domain part here)
QString GeefComputernaam();       // at most 15 characters; empty on failure
bool IsBeheerder();               // the process runs as the system administrator

// The Windows version number (1..13); 0 here, as for every other system.
int GeefWindowsVersie();
// The name and build of the operating system.
QString GeefWindowsVersieTekst();

QString ProgrammaNaamZonderExtensie();
// A version text without a leading "9", unless its second character is ".".
QString VerwijderVoorloopNegen(const QString& versie);

QString GeefBureaubladMap();      // without trailing "/"
QString GeefMijnDocumentenMap();  // without trailing "/"
QString GeefTempMap();            // without trailing "/"; empty when longer than 256 characters
QString GeefHuidigeMap();

// The path lies in the documents folder or on the desktop.
bool IsGebruikersMap(const QString& pad);
// The program's own folder is the desktop folder.
bool ProgrammaInGebruikersMap();
