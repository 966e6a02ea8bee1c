/*
 * Builds new content in a temporary file in the target's own folder and renames it over the target
 * as the last step. TVeiligBestand drives this: Open creates the temporary file, the caller writes
 * to Apparaat, and Bewaar flushes, rechecks the target and hands over to ZetBestandInPlaats. While
 * the object holds the temporary file, dropping it also deletes it, which is how a failure cleans
 * up. OpenVoorToevoegen stands apart: it opens the target itself.
 */
#include "foundation/veiligschrijven.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reden() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The umask can only be read by setting one, so the old value is put back at once.
mode_t Umask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace

bool PadBezet(const QString& pad)
{
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and report a dangling link as missing.
    return ::lstat(QFile::encodeName(pad).constData(), &info) == 0;
}

bool IsAlleenLezenDoel(const QString& pad)
{
    const QByteArray naam = QFile::encodeName(pad);
    struct stat info {};
    if (::lstat(naam.constData(), &info) != 0 || S_ISLNK(info.st_mode)) return false;
    // Two tests, because access lets root write to a 0444 file: 0444 & 0222 is 0 and refuses it
    // for everyone. access then catches a file such as 0644 that belongs to another user.
    return (info.st_mode & 0222) == 0 || ::access(naam.constData(), W_OK) != 0;
}

QString AlleenLezenMelding(const QString& pad)
{
    return QStringLiteral("Kon bestaand bestand niet vervangen:\r\nHet bestand is alleen-lezen.\r\n") + pad;
}

TVeiligBestand::TVeiligBestand(const QString& doel, TBestandsToegang toegang) : m_doel(doel), m_toegang(toegang) {}

TVeiligBestand::~TVeiligBestand() = default;

bool TVeiligBestand::Open(QString& fout)
{
    m_tijdelijk.reset();
    if (m_doel.isEmpty()) {
        fout = QStringLiteral("Er is geen bestandsnaam opgegeven.");
        return false;
    }
    if (IsAlleenLezenDoel(m_doel)) {
        fout = AlleenLezenMelding(m_doel);
        return false;
    }
    m_tijdelijk = TijdelijkBestandNaast(m_doel, fout);
    return m_tijdelijk != nullptr;
}

std::unique_ptr<QTemporaryFile> TijdelijkBestandNaast(const QString& doel, QString& fout)
{
    const QFileInfo info(doel);
    auto tijdelijk =
        std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (tijdelijk->open()) return tijdelijk;
    fout = tijdelijk->errorString();
    return nullptr;
}

QStringList AchtergelatenTijdelijkeBestanden(const QString& doel)
{
    // The name TijdelijkBestandNaast gives: "." + the target's name + "." + six characters.
    const QFileInfo info(doel);
    const QDir map = info.absoluteDir();
    // The folder listing is only a first sieve. For brief.txt the pattern takes .brief.txt.Ab12Cd
    // and drops .brief.txt.bak, whose last part is not six characters.
    const QRegularExpression patroon(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QStringList gevonden;
    for (const QString& naam :
         map.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString pad = map.filePath(naam);
        struct stat s {};
        if (patroon.match(naam).hasMatch() && ::lstat(QFile::encodeName(pad).constData(), &s) == 0 && S_ISREG(s.st_mode))
            gevonden << pad;
    }
    return gevonden;
}

// Dereferences without a check, so it may only be called between a successful Open and Bewaar.
QIODevice& TVeiligBestand::Apparaat() { return *m_tijdelijk; }

QString TVeiligBestand::TijdelijkeNaam() const { return m_tijdelijk ? m_tijdelijk->fileName() : QString(); }

bool TVeiligBestand::Bewaar(QString& fout)
{
    if (!m_tijdelijk) {
        fout = QStringLiteral("Bestand niet geopend: ") + m_doel;
        return false;
    }
    // Buffered bytes must be in the file before ZetBestandInPlaats syncs it through a descriptor
    // of its own.
    if (!m_tijdelijk->flush() || m_tijdelijk->error() != QFileDevice::NoError) {
        fout = m_tijdelijk->errorString();
        m_tijdelijk.reset();
        return false;
    }
    // The check again just before the rename: a target made read-only
    // meanwhile is still refused.
    if (IsAlleenLezenDoel(m_doel)) {
        fout = AlleenLezenMelding(m_doel);
        m_tijdelijk.reset();
        return false;
    }
    if (!ZetBestandInPlaats(m_tijdelijk->fileName(), m_doel, m_toegang)) {
        // errno is read before the reset, whose close and delete could change it.
        fout = Reden();
        m_tijdelijk.reset();
        return false;
    }
    m_tijdelijk->setAutoRemove(false);  // it is the target now
    m_tijdelijk.reset();
    return true;
}

bool ZetBestandInPlaats(const QString& tijdelijk, const QString& doel, TBestandsToegang toegang)
{
    const int fd = ::open(QFile::encodeName(tijdelijk).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat oud {};
    mode_t rechten = toegang == TBestandsToegang::Prive ? 0600 : (0666 & ~Umask());
    // The rights of an existing regular file win over those for a new one: 0640 stays 0640.
    // Without one, Gedeeld under umask 022 gives 0644.
    if (::lstat(QFile::encodeName(doel).constData(), &oud) == 0 && S_ISREG(oud.st_mode)) rechten = oud.st_mode & 07777;
    // Rights and content go to disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    const bool goed = ::fchmod(fd, rechten) == 0 && ::fsync(fd) == 0;
    // close may overwrite the errno the caller reports.
    const int fout = errno;
    ::close(fd);
    errno = fout;
    return goed && std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel).constData()) == 0;
}

bool SchrijfBestandVeilig(const QString& doel, const QByteArray& inhoud, TBestandsToegang toegang, QString& fout)
{
    TVeiligBestand bestand(doel, toegang);
    if (!bestand.Open(fout)) return false;
    if (bestand.Apparaat().write(inhoud) != inhoud.size()) {
        fout = bestand.Apparaat().errorString();
        return false;
    }
    return bestand.Bewaar(fout);
}

int OpenVoorToevoegen(const QString& pad, bool overschrijven, QString& fout)
{
    if (IsAlleenLezenDoel(pad)) {
        fout = AlleenLezenMelding(pad);
        return -1;
    }
    const int fd = ::open(QFile::encodeName(pad).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (overschrijven ? O_TRUNC : O_APPEND), 0600);
    // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, which gets a message
    // of its own.
    if (fd < 0) fout = errno == ELOOP ? QStringLiteral("Het bestand is een koppeling: ") + pad : Reden();
    return fd;
}
