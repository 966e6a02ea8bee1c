#pragma once

// A test on a complete client database, treated as unsecured, with its code
// tables filled; every message the code shows is collected in `meldingen`
// and answered from `antwoorden`, or with `standaardAntwoord` once those run out.

#include "database/codetabellen.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"

#include <QList>
#include <QStringList>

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
