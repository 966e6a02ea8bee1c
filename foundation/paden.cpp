/*
 * Turns path texts into one common form and judges whether the folders behind them can be used.
 * Nearly every function first passes its text through PosixPad; the tests then build on
 * GeefStationstype, which looks at the mounted file system, and the comparison builds on
 * NaarUNCPad. OKdir runs the tests in a fixed order and turns the first failure into a message.
 * The display mode is the only state kept between calls.
 */
#include "foundation/paden.h"

#include "foundation/bestanden.h"
#include "foundation/tekstfuncties.h"

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>

namespace {

// Atomic, so that threads can read and set the mode without a lock. The static inside the function
// is made at the first call, which also makes use during program start possible.
std::atomic<int>& WeergaveModus()
{
    static std::atomic<int> modus{1};
    return modus;
}

// The nearest existing folder at or above the path.
QString BestaandeVoorouder(const QString& pad)
{
    QString p = QDir::cleanPath(pad);
    // Cuts off the last part until something exists: "/a/b/c" is followed by "/a/b", "/a" and "/".
    // A relative path of which no part exists ends as an empty text.
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
        if (i < 0)
            return {};
        p = i == 0 ? QStringLiteral("/") : p.left(i);
    }
    return p;
}

// The name must match exactly; a type outside this list is treated as a fixed disk.
bool IsNetwerkBestandssysteem(const QByteArray& soort)
{
    static const char* const soorten[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs",
                                          "9p", "afs", "ceph", "glusterfs", "davfs", "fuse.davfs"};
    for (const char* s : soorten)
        if (soort == s)
            return true;
    return false;
}

}  // namespace

QString PosixPad(const QString& pad)
{
    QString p = pad.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// An empty text becomes "/", the root folder, so an empty path has to be dealt with before this
// call.
QString MetSlash(const QString& map)
{
    return map.endsWith(QLatin1Char('/')) ? map : map + QLatin1Char('/');
}

QString ZonderSlash(const QString& map)
{
    QString m = map;
    // Stops at one character, so that the root "/" is not emptied.
    while (m.size() > 1 && m.endsWith(QLatin1Char('/')))
        m.chop(1);
    return m;
}

int PadWeergave() { return WeergaveModus(); }

void ZetPadWeergave(int modus) { WeergaveModus() = modus; }

void ZetPadWeergaveVoorkeur(int voorkeur) { ZetPadWeergave(voorkeur == 0 ? 1 : voorkeur == 1 ? 2 : 0); }

// A well-formed path (IsGeldigPad) after backslashes are turned into "/".
static bool IsGoedgevormd(const QString& p) { return IsGeldigPad(PosixPad(p)); }

int GeefStationstype(const QString& pad)
{
    const QString p = PosixPad(pad);
    if (!p.startsWith(QLatin1Char('/')))
        return stationstype::GeenWortel;
    // The nearest existing folder is examined, so a folder that still has to be made gets the type
    // of the file system it would lie on.
    const QStorageInfo opslag(BestaandeVoorouder(p));
    if (!opslag.isValid() || !opslag.isReady())
        return stationstype::GeenWortel;
    return IsNetwerkBestandssysteem(opslag.fileSystemType()) ? stationstype::Netwerk : stationstype::Vast;
}

bool IsVasteSchijf(const QString& pad) { return GeefStationstype(pad) == stationstype::Vast; }

bool HeeftGeldigeSchijf(const QString& pad) { return GeefStationstype(pad) != stationstype::GeenWortel; }

void GeefStations(QStringList& lijst)
{
    lijst.clear();
    for (const QStorageInfo& opslag : QStorageInfo::mountedVolumes())
        if (opslag.isValid())
            lijst << MetSlash(opslag.rootPath());
}

QString NaarUNCPad(const QString& pad)
{
    const QString p = PosixPad(pad);
    // An empty, malformed or relative path comes back with only its blanks and slashes adapted.
    if (p.isEmpty() || !IsGoedgevormd(p) || !HeeftGeldigeSchijf(p))
        return p;
    const QFileInfo info(p);
    // canonicalFilePath resolves symbolic links but gives an empty text for a path that does not
    // exist. Such a path is only made absolute and cleaned, so its form can change once the folder
    // exists.
    QString vorm = info.exists() ? info.canonicalFilePath() : QString();
    if (vorm.isEmpty())
        vorm = QDir::cleanPath(info.absoluteFilePath());
    if (p.endsWith(QLatin1Char('/')))
        vorm = MetSlash(vorm);
    return vorm;
}

QString UNCPadZonderBackslash(const QString& pad) { return ZonderSlash(NaarUNCPad(pad)); }

QString UNCNaarStationsletter(const QString& pad)
{
    // Every folder already has one name that all workstations share.
    return pad;
}

QString DisplayPath(const QString& pad)
{
    QString p = pad;
    if (IsBruikbareMap(p, false)) {
        // Modes 0 and 1 both leave the text as it is, because UNCNaarStationsletter returns its
        // argument; only mode 2 changes it.
        switch (PadWeergave()) {
        case 1: p = UNCNaarStationsletter(p); break;
        case 2: p = NaarUNCPad(p); break;
        default: break;
        }
    }
    return p;
}

bool ZelfdePad(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    // Through the canonical form an existing folder and a symbolic link to it compare as equal.
    return UNCPadZonderBackslash(a) == UNCPadZonderBackslash(b);
}

bool IsZelfdePad(const QString& a, const QString& b) { return ZelfdePad(a, b); }

QString LangePadnaam(const QString& pad) { return pad; }

QString KorteNaarLangeNaam(const QString& pad) { return pad; }

QString PadZonderStation(const QString& pad)
{
    const QString p = PosixPad(pad);
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a/", a path ending in "/" comes back whole, and one without "/" gives an
    // empty text.
    return i < 0 ? QString() : p.left(i + 1);
}

bool InVerborgenMap(const QString& map)
{
    const QString p = PosixPad(map);
    if (p.isEmpty() || !QFileInfo(p).isDir())
        return false;
    // The path is made absolute first, so that a hidden parent of a relative folder is found too.
    const QStringList delen = QDir::cleanPath(QFileInfo(p).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& deel : delen)
        if (deel.startsWith(QLatin1Char('.')) && deel != QLatin1String(".") && deel != QLatin1String(".."))
            return true;
    return false;
}

bool IsBruikbareMap(const QString& map, bool schrijfTest)
{
    const QString p = PosixPad(map);
    if (p.isEmpty() || !IsGoedgevormd(p) || !HeeftGeldigeSchijf(p))
        return false;
    if (schrijfTest && !IsSchrijfbareMap(p))
        return false;
    return QFileInfo(p).isDir();
}

QString GeldigeMapMetBackslash(const QString& map)
{
    return IsBruikbareMap(map, false) ? MetSlash(PosixPad(map)) : QString();
}

bool OKdir(const QString& map, bool moetBestaan, bool schrijfTest, QString& fout)
{
    fout.clear();
    try {
        const QString p = PosixPad(map);
        if (p.isEmpty())
            fout = QStringLiteral("Het opslaggebied is niet opgegeven");
        else if (!IsGoedgevormd(p))
            fout = QStringLiteral("Het opslaggebied (") + map + QStringLiteral(") is ongeldig");
        else if (!HeeftGeldigeSchijf(p))
            fout = QStringLiteral("Station ") + DisplayPath(map) + QStringLiteral(" kon niet worden benaderd: ");
        else if (moetBestaan && !QFileInfo(p).isDir())
            fout = QStringLiteral("Het opslaggebied (") + map + QStringLiteral(") bestaat niet");
        else if (schrijfTest)
            EnsureDir(p, fout);
        else if (!QFileInfo(p).isDir() && !QDir().mkpath(p))
            fout = QStringLiteral("Het opslaggebied (") + map + QStringLiteral(") kon niet worden aangemaakt: ") +
                   QString::fromLocal8Bit(strerror(errno));
    } catch (const std::exception& e) {
        fout = QStringLiteral("OKdir: ") + QString::fromUtf8(e.what());
    }
    return fout.isEmpty();
}
