#pragma once

// A communication module installed in classic mode in a test folder: its
// program file and settings file in "DLL", and the folder as the module's
// data folder in the local settings, with no other module folders set.

#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace ibtest {

// `bapi` ends in "/".
inline void InstalleerKlassiekeModule(const QString& bapi)
{
    QDir().mkpath(bapi + QStringLiteral("DLL"));
    QFile exe(bapi + QStringLiteral("DLL/RvxClassic.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    TTavIniFile(bapi + QStringLiteral("DLL/RVX.INI")).WriteString(QStringLiteral("RVX"), QStringLiteral("RvxMode"),
                                                                    QStringLiteral("Classic"));
    TTarvonikINI ini;
    ini.WriteString(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), bapi);
    for (const char* sleutel : {"Uit_dir", "Web_dir", "Dir_Verzendverslag", "In_Dir", "Bapi_DIR_PROG"})
        ini.DeleteKey(QStringLiteral("Bapi"), QLatin1String(sleutel));
}

}  // namespace ibtest
