#pragma once

// The program's own folders. Every folder path ends in "/".
//
// Special-folder numbers keep their historic values, because the network
// settings file chooses the user data folder by number ("CSIDL"):
//   5 documents, 16 desktop, 26 roaming application data (the user's
//   configuration folder), 28 local application data (the user's data
//   folder), 35 application data for all users (the first XDG_DATA_DIRS
//   entry). The Windows folder (36) does not exist here.

#include <QString>

namespace csidl {
constexpr int Documenten = 5;
constexpr int Bureaublad = 16;
constexpr int RoamingAppData = 26;
constexpr int LokaleAppData = 28;
constexpr int GedeeldeAppData = 35;
}  // namespace csidl

// The folder of a special-folder number, without trailing "/"; empty for an
// unknown number or when the folder is not known.
QString GeefSpecialeMap(int nummer);

// The folder used when a special folder is unknown: the home folder.
QString BepaalReserveSchijf();

// The user data folder: the special folder chosen by the CSIDL setting of the
// network settings file (28 unless that file chooses 5 or 26) + "Tarvonik/".
// Its first call finds the network settings file.
QString GeefGebruikersDataMap();

// The settings folder: the user data folder + "Instellingen/". Holds the local
// settings file and the program log.
QString GeefInstellingenMap();

// The help folder: the user data folder + "Help/".
QString GeefHelpMap();
