#pragma once

// The open return of the tests that build whole instances or partner parts:
// the fiscal parameters of the year, empty section flags and person texts,
// and no error dialog.

#include "aangiftefixture.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/errormessage.h"

namespace xbrltest {

class InstantieAangifteTest : public AangifteTest {
protected:
    void SetUp() override
    {
        AangifteTest::SetUp();
        ZetZonderScherm(true);
        InitFiscDat();
        ResetAangifteRubrieken();
        PersoonTekstTabellen().Wis();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        ResetAangifteRubrieken();
        PersoonTekstTabellen().Wis();
        AangifteTest::TearDown();
    }
};

}  // namespace xbrltest
