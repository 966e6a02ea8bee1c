#pragma once

// The program's own folders. Every folder path ends in "/".

#include <QString>

// The user data folder: the user's local application data + "Tarvonik/".
QString GeefGebruikersDataMap();

// The settings folder: the user data folder + "Instellingen/". Holds the local
// settings file and the program log.
QString GeefInstellingenMap();

// The help folder: the user data folder + "Help/".
QString GeefHelpMap();
