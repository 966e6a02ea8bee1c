#pragma once

// How the database main window connects at start-up. The program registers
// its connection (the embedded database, or the server named in the
// settings) before the main window is built; without a registration the
// main window starts without a database.

#include <QString>

#include <functional>

// Opens the connection and logs the user in; false with the reason when it fails.
using TDatabaseVerbinder = std::function<bool(QString& reden)>;

void RegistreerDatabaseVerbinder(TDatabaseVerbinder verbinder);
const TDatabaseVerbinder& DatabaseVerbinder();
void HerstelDatabaseVerbinder();  // tests
