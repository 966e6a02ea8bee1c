#pragma once

// Shared set-up of the assessment-print tests: the assessment sections
// registered, the fiscal tables read, no currency sign, part 7 (the Dutch
// assessment) as content and the calculation's variables made.

#include "printinhoudtestbasis.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/heffingskortingen.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "printparts/aanslagen.h"
#include "printparts/aanslagsecties.h"

#include <utility>
#include <vector>

using TItems = std::vector<std::pair<int, int32_t>>;

class AanslagTestBasis : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        HerstelAanslagSecties();
        RegistreerAanslagBerekeningSecties();
        InitFiscDat();
        VulFiscaleFactoren();
        AfdrukInstellingen().ValSymAfdruk = 0;
        OnderdeelDiensten().inhoud[onderdeel::Aanslagen] = &SchrijfAanslagen;
        MaakRekenvariabelen();
    }
    void TearDown() override
    {
        HerstelAanslagSecties();
        PrintInhoudTestBasis::TearDown();
    }

    static void Zet(const TItems& items, int sectie = 0, int blok = pr::Aangever)
    {
        for (const auto& [n, w] : items) Item(sectie, blok, n) = w;
    }
};
