#pragma once

// Shared set-up of the print engine tests: the engine in its start state,
// fixed page measures (64 lines per page) and a message dialog that records
// what it was asked and gives a chosen answer.

#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"

#include <gtest/gtest.h>

#include <QStringList>

// Fixed page measures: 6400 dots at 600 dpi are 1024 screen pixels, 64
// lines of 16 pixels. An empty source (RegistreerMeetbron({})) restores the
// printer's own.
inline void ZetTestMeetbron()
{
    RegistreerMeetbron({[] {
                            TPrinterGegevens p;
                            p.Hoogte = 6400;
                            return p;
                        },
                        [](const TPrinterGegevens&) { return TLetterGegevens{}; }});
}

class AfdrukTestBasis : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelAfdrukStaat();
        HerstelGetalStatus();
        HerstelFoutRoutineDiensten();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen.append(m);
            return antwoord;
        };
        ZetTestMeetbron();
    }
    void TearDown() override
    {
        RegistreerMeetbron({});
        HerstelFoutRoutineDiensten();
        HerstelAfdrukStaat();
        HerstelGetalStatus();
    }

    // A screen job into the preview lists, started afresh.
    static void ZetVoorbeeldJob()
    {
        TAfdrukStaat& s = AfdrukStaat();
        s.UitvoerSoort = TUitvoerSoort::Scherm;
        s.VoorbeeldInLijst = true;
        s.VoorbeeldOpnieuw = true;
    }

    QStringList meldingen;
    int antwoord = mr::OK;
};
