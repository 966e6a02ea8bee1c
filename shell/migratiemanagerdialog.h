#pragma once

// The main window's migration actions: "Migratie manager.." and "Deze
// aangifte(n) naar Vexilor sturen". Registered at start-up.

#include <QString>

class TTavHoofdForm;

void ToonMigratieManager(TTavHoofdForm* hoofd, int tab);
bool SyncVexilorAangifte(TTavHoofdForm* hoofd, const QString& tekst);
void RegistreerMigratieManagerActies();
