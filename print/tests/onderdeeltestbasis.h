#pragma once

// Shared set-up of the tests of the print parts: the print engine's start
// state (AfdrukTestBasis), the parts' state and services and the print
// settings reset, a private folder for printed files, and one person.

#include "afdruktestbasis.h"

#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "returndoc/persoonrecords.h"

#include <QTemporaryDir>

class OnderdeelTestBasis : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        HerstelOnderdeelStaat();
        HerstelOnderdeelDiensten();
        HerstelAfdrukInstellingen();
        AfdrukInstellingenOpslag().PrinterBestandMap = map.path();
        ResetPersoonGegevens();
        MaakPersoonRecords();
    }
    void TearDown() override
    {
        HerstelOnderdeelStaat();
        HerstelOnderdeelDiensten();
        HerstelAfdrukInstellingen();
        ResetPersoonGegevens();
        AfdrukTestBasis::TearDown();
    }

    QTemporaryDir map;
};
