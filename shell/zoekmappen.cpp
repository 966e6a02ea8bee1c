/*
 * Walks the folders of one volume from a queue, one folder per step, so that a caller can show
 * progress or stop in between. Start resets the state and queues the root; each Stap takes the
 * front folder, tests it against the mask and queues its subfolders at the back. The free
 * functions below build the mask and the texts for the search window.
 */
#include "shell/zoekmappen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// lstat describes a link itself and not its target. On failure the output values stay untouched.
bool Apparaat(const QString& pad, quint64& apparaat, quint64& knoop)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(pad).constData(), &info) != 0) return false;
    apparaat = static_cast<quint64>(info.st_dev);
    knoop = static_cast<quint64>(info.st_ino);
    return true;
}

}  // namespace

void TMappenZoeker::Start(const QString& wortel, const QString& masker)
{
    m_rij.clear();
    m_gevonden.clear();
    m_huidig.clear();
    m_masker = QStringList{masker};
    m_bezocht.clear();
    quint64 knoop = 0;
    // If the root cannot be read here, the search still runs, but without the tests on volume and
    // repeated folders.
    m_apparaatBekend = Apparaat(wortel, m_apparaat, knoop);
    if (m_apparaatBekend) m_bezocht.insert(knoop);
    m_rij.push_back(QDir::cleanPath(wortel));
}

bool TMappenZoeker::Stap()
{
    if (m_rij.empty()) return false;
    m_huidig = m_rij.front();
    m_rij.pop_front();
    QDir map(m_huidig);
    const QDir::Filters soort = QDir::Hidden | QDir::System | QDir::NoSymLinks;
    // One matching file is enough. The mask applies to files only, so subfolders are queued
    // whatever their names.
    if (!map.entryList(m_masker, QDir::Files | soort).isEmpty()) m_gevonden << m_huidig;
    for (const QString& naam : map.entryList(QDir::Dirs | QDir::NoDotAndDotDot | soort, QDir::Name)) {
        const QString pad = map.filePath(naam);
        quint64 apparaat = 0, knoop = 0;
        // A bind mount can show a folder twice on the same volume.
        if (m_apparaatBekend && (!Apparaat(pad, apparaat, knoop) || apparaat != m_apparaat || m_bezocht.contains(knoop)))
            continue;
        // Inode numbers are unique only within one device, which is why the device is compared
        // first.
        m_bezocht.insert(knoop);
        m_rij.push_back(pad);
    }
    return true;
}

QString ZoekMasker(const QString& extensie)
{
    // Both "dat" and ".dat" give "*.dat".
    return QStringLiteral("*.") + (extensie.startsWith(QLatin1Char('.')) ? extensie.mid(1) : extensie);
}

QString ZoekStatusTekst(bool gevonden, const QString& omschrijving, const QString& station)
{
    return gevonden ? QStringLiteral("Gevonden opslaggebieden ") + omschrijving + QStringLiteral(" in ") + station +
                          QLatin1Char(':')
                    : QStringLiteral("Geen opslaggebieden ") + omschrijving + QStringLiteral(" in ") + station +
                          QStringLiteral(": gevonden.");
}

QStringList ZoekAfdrukRegels(const QString& omschrijving, const QString& station, const QStringList& mappen)
{
    QStringList regels{QStringLiteral("     Gevonden opslaggebieden van ") + omschrijving + QStringLiteral(" op station ") +
                           station + QLatin1Char(':'),
                       QString()};
    for (const QString& map : mappen) regels << QStringLiteral("     ") + map;
    return regels;
}
