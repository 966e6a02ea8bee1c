#pragma once

// A test on a complete client database, treated as unsecured, with its code
// tables filled; every message the code shows is collected in `meldingen`
// and answered from `antwoorden`, or with `standaardAntwoord` once those run out.

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/rekenvariabelen.h"
#include "database/codetabellen.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"
#include "shell/openaangifte.h"

#include <QList>
#include <QStringList>

// Clears all process-wide state an open return leaves behind, so
// that a test starts and ends without a return in memory.
inline void ResetAangifteStaat()
{
    ResetRekenGegevens();
    ResetAangifteTabellen();
    ResetLeningenEnAandelen();
    ResetMiddelingsblok();
    ResetPersoonGegevens();
    ResetKaartenbak();
    ResetOndernemingen();
    ResetInvesteringsregister();
    ResetVerzendgegevens();
    HerstelOpenAangifte();
}

class ShellDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        VulCodeTabellen(Dm());
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoorden.isEmpty() ? standaardAntwoord : antwoorden.takeFirst();
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }

    QStringList meldingen;
    QList<int> antwoorden;
    int standaardAntwoord = mr::Yes;
};
