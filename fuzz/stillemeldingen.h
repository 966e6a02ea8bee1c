#pragma once

// The fuzz targets run without a window: every message of the error routine
// is answered with OK without being shown.

#include "foundation/errormessage.h"

inline void ZwijgMeldingen()
{
    TFoutRoutineDiensten d;
    d.toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mr::OK; };
    RegistreerFoutRoutineDiensten(d);
}
