#pragma once

// The folders ("opslaggebieden") the program keeps its office data, letter
// templates, text output, print settings, send reports and old send files
// in, each set for this user or, through the central network settings
// file, for all users.

#include <QString>

#include <array>

class THoofdInstellingen;

struct TOpslagRij {
    const char* Caption;      // the row's caption
    const char* Sleutel;      // key in the program section
    const char* KiesCaption;  // caption of the folder chooser
};

namespace opslagrij {
constexpr int Kantoor = 0, Brieven = 1, Teksten = 2, Afdruk = 3, Verzendverslag = 4, DigiD = 5, Aantal = 6;
}
// The rows in their screen order.
const std::array<TOpslagRij, opslagrij::Aantal>& OpslagRijen();
// The order in which OK stores them.
const std::array<int, opslagrij::Aantal>& OpslagVolgorde();

// Stores a folder: for all users through the main window's shared setting
// (into the network file when it may be written, and into the user's file
// unless the network file holds the key and may not be written); otherwise
// for this user only, and then the key is removed from a writable network file.
void BewaarOpslaggebied(THoofdInstellingen& instellingen, const QString& sectie, const QString& sleutel,
                        const QString& map, bool alleGebruikers);
