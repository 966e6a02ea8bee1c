#pragma once

// What the send side of the main form needs from the screens above it: the
// client-year row's record of a send and of the computed assessment. Set at
// start-up; while unset nothing is recorded.

#include <QString>

#include <functional>

class TTavDataModule;

struct TVerzendDiensten {
    // Stores the send date (cut to 15 characters) and the medium in the
    // person's client-year row; with `bereken` the computed assessments go
    // with it.
    std::function<void(TTavDataModule& dm, int persoon, const QString& datum, const QString& medium, bool bereken)>
        slaBerekendeAanslagOp;
    // Today's date with the person's medium as send date, in the client-year
    // row and in the return.
    std::function<void(TTavDataModule& dm, int persoon)> zetVerzonddatumVandaag;
};

TVerzendDiensten& VerzendDiensten();
