#pragma once

// A test on a complete client database, treated as unsecured, with its code
// tables filled; every message the code shows is collected in `meldingen`
// and answered from `antwoorden`, or with `standaardAntwoord` once those run out.

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/rekenvariabelen.h"
#include "database/codetabellen.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"
#include "shell/openaangifte.h"

#include <QDir>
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

// A user of the head office; his ID.
inline qint64 MaakKantoorGebruiker(TTavDataModule& dm, const QString& naam, const QString& weergave)
{
    TTavGebruikerRec gebruiker;
    gebruiker.Gebruikersnaam = naam;
    gebruiker.Naam = weergave;
    gebruiker.KantoorID = GetHoofdkantoorID(dm);
    BergGebruiker(dm, gebruiker);
    return gebruiker.ID;
}

class ShellDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        VulCodeTabellen(Dm());
        // A message is also written to the error log in the settings folder,
        // which the program makes at start; on a fresh home it must exist, or
        // the message shown carries the log failure.
        QDir().mkpath(GeefInstellingenMap());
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

    // A user of the head office, made the program's current user.
    qint64 MaakHuidigeGebruiker(const QString& naam, const QString& weergave)
    {
        const qint64 id = MaakKantoorGebruiker(Dm(), naam, weergave);
        ModuleStaat(Dm()).HuidigeGebruiker.ID = id;
        return id;
    }

    QStringList meldingen;
    QList<int> antwoorden;
    int standaardAntwoord = mr::Yes;
};
