#pragma once

// The folder that holds a file database. It is open to the owner and the
// office group only, and carries the setgid bit (mode 2770): every file that
// a member of the group makes in it then belongs to that group, so that the
// other members can keep using the database.

#include <QString>

constexpr unsigned kDatabaseMapModus = 02770;

// Creates the folder (with its parents) when it is missing and gives it mode
// 2770; an existing folder keeps its mode. False when the folder cannot be made.
bool MaakDatabaseMap(const QString& map);
