#pragma once

// The program's identity: its name (which also names the log and the print
// settings file) and its version, set by the build.

#include <QString>

namespace ib {

QString ProgrammaNaam();     // "ib2021"
QString ProgrammaVersie();   // e.g. "2021.1.0"

}  // namespace ib
