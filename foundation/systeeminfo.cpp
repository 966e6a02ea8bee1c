/*
 * Answers questions about the account, the machine, the system and the standard folders through Qt
 * and POSIX calls. Names that are too long are cut, but the temporary and current folders come
 * back empty instead, since a cut path would point elsewhere. The two folder tests at the end
 * build on the folder getters.
 */
#include "foundation/systeeminfo.h"

#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/programinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

QString GeefWindowsGebruiker()
{
    // Uses the effective user id, as IsBeheerder does; the USER variable serves only when the
    // account has no usable entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(255);
    return qEnvironmentVariable("USER").left(255);
}

QString GeefDomeinGebruiker() { return GeefWindowsGebruiker(); }

QString GeefComputernaam() { return QSysInfo::machineHostName().left(15); }

bool IsBeheerder() { return geteuid() == 0; }

int GeefWindowsVersie() { return 0; }

QString GeefWindowsVersieTekst()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" build ") + QSysInfo::kernelVersion();
}

QString ProgrammaNaamZonderExtensie() { return QFileInfo(ib::ProgrammaNaam()).completeBaseName(); }

QString VerwijderVoorloopNegen(const QString& versie)
{
    // "95.1" becomes "5.1", while "9.5" and a lone "9" stay as they are.
    if (versie.size() > 1 && versie.startsWith(QLatin1Char('9')) && versie[1] != QLatin1Char('.'))
        return versie.mid(1);
    return versie;
}

QString GeefBureaubladMap()
{
    const QString map = GeefSpecialeMap(csidl::Bureaublad);
    return map.isEmpty() ? ZonderSlash(QDir::homePath()) + QStringLiteral("/Desktop") : map;
}

QString GeefMijnDocumentenMap() { return GeefSpecialeMap(csidl::Documenten); }

QString GeefTempMap()
{
    const QString map = ZonderSlash(QDir::tempPath());
    return map.size() > 256 ? QString() : map;
}

QString GeefHuidigeMap()
{
    const QString map = QDir::currentPath();
    return map.size() > 260 ? QString() : map;
}

bool IsGebruikersMap(const QString& pad)
{
    const QString p = UNCPadZonderBackslash(pad);
    if (p.isEmpty())
        return false;
    for (const QString& map : {GeefMijnDocumentenMap(), GeefBureaubladMap()}) {
        const QString m = UNCPadZonderBackslash(map);
        // The folder itself counts too. The closing slash keeps "/home/a/Desktop2" from matching
        // "/home/a/Desktop", and a folder that is not known is skipped.
        if (!m.isEmpty() && (p == m || p.startsWith(MetSlash(m))))
            return true;
    }
    return false;
}

bool ProgrammaInGebruikersMap()
{
    return ZelfdePad(QCoreApplication::applicationDirPath(), GeefBureaubladMap());
}
