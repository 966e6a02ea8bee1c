#pragma once

// The print engine's services to the folders below it: the default printer
// as a plain text device (PrintStrings) and printing a text or PDF file
// (OpenOfPrintBestand). Registered at start-up.

#include <QString>

// Prints a file of document kind 5 (text: its lines in a fixed-pitch font, a
// form-feed line starts a new page) or 7 (PDF: its pages scaled to the
// printable area) on the chosen printer. Other kinds: false.
bool PrintBestand(const QString& bestand, int soort);

void RegistreerPrintDiensten();
