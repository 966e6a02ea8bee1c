#pragma once

// The RTF output's working folder: where the RTF editor and the RTF output
// keep their temporary documents. The main form sets it at start.

#include <QString>

class TWinRtf {
public:
    // Takes the folder only when it is a usable, writable folder; answers
    // whether it was taken.
    static bool SetOpslagMap(const QString& map);
    static QString OpslagMap();
};
