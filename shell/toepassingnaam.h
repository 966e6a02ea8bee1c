#pragma once

// The name of the kind of return as the user reads it in messages, captions
// and file filters; the application name (`Toepassing`, "Bswkvk9661") is an
// internal code of the database and the settings.

#include <QString>

inline QString ToepassingNaam() { return QStringLiteral("IB 2021"); }
