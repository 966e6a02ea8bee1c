/*
 * Gives each test its own program folder and a message handler that records the text and returns
 * antwoord, so no dialog waits for a user. SetUp deletes stored settings before it resets the
 * program's state, and TearDown takes the handler away again because it points into the fixture.
 * Tests write and read settings files through two helpers.
 */
#pragma once

// Fixture for the settings tests: a fresh program folder, empty local and
// all-users settings, no main window, and the shown messages collected.

#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class InstellingenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programmaMap.isValid());
        VerwijderHoofdFormDiensten();
        HerstelFoutRoutineDiensten();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
        // A real delete under the folders GeefSpecialeMap returns, so a test run must not point
        // these at settings in use.
        for (const int nummer : {csidl::LokaleAppData, csidl::RoamingAppData, csidl::GedeeldeAppData})
            QDir(GeefSpecialeMap(nummer) + QStringLiteral("/Tarvonik")).removeRecursively();
        ResetInstellingenStaat(programmaMap.path());
    }

    void TearDown() override
    {
        VerwijderHoofdFormDiensten();
        HerstelFoutRoutineDiensten();
        ResetInstellingenStaat();
    }

    // Writes a settings file (Windows-1252, CR LF), creating its folder.
    static void Schrijf(const QString& pad, const QString& tekst)
    {
        QDir().mkpath(QFileInfo(pad).absolutePath());
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line feed gets a CR, so text that already has CR LF would end up with two.
        QString crlf = tekst;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        f.write(crlf.toLatin1());
    }

    static QString Lees(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir programmaMap;
    QStringList meldingen;
    int antwoord = mr::OK;
};
