/*
 * Turns a folder number into a folder of this platform and builds the program's own folders on it.
 * The base comes from CSIDLInstelling(), with the home folder as reserve, and the settings and
 * help folders hang below the result, so a change of that setting moves them together. Nothing is
 * created here; a caller that writes must make the folder first.
 */
#include "foundation/mappen.h"

#include "foundation/inilocaties.h"
#include "foundation/paden.h"

#include <QDir>
#include <QStandardPaths>

QString GeefSpecialeMap(int nummer)
{
    QString map;
    switch (nummer) {
    case csidl::Documenten: map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); break;
    case csidl::Bureaublad: map = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); break;
    case csidl::RoamingAppData: map = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); break;
    case csidl::LokaleAppData: map = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); break;
    case csidl::GedeeldeAppData: {
        // The XDG default applies when the variable is unset or empty.
        const QStringList mappen = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        map = mappen.isEmpty() ? QStringLiteral("/usr/local/share") : mappen.first();
        break;
    }
    default: break;
    }
    // An unknown number, or a location Qt cannot determine, comes back empty;
    // GeefGebruikersDataMap relies on that to choose the reserve.
    return map.isEmpty() ? QString() : ZonderSlash(map);
}

QString BepaalReserveSchijf() { return ZonderSlash(QDir::homePath()); }

QString GeefGebruikersDataMap()
{
    QString basis = GeefSpecialeMap(CSIDLInstelling());
    if (basis.isEmpty())
        basis = BepaalReserveSchijf();
    return MetSlash(basis) + QStringLiteral("Tarvonik/");
}

QString GeefInstellingenMap() { return GeefGebruikersDataMap() + QStringLiteral("Instellingen/"); }

QString GeefHelpMap() { return GeefGebruikersDataMap() + QStringLiteral("Help/"); }
