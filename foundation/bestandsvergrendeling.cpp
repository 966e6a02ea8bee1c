#include "foundation/bestandsvergrendeling.h"

#include "foundation/paden.h"
#include "foundation/systeeminfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPogingen = 10;

int FoutCode(int fout)
{
    switch (fout) {
    case ENOENT:
    case ENOTDIR: return vergrendeling::PadNietGevonden;
    case EACCES:
    case EPERM:
    case EROFS: return vergrendeling::Toegang;
    default: return vergrendeling::Algemeen;
    }
}

// Opens the companion file, creating it when missing. A new file gets read
// and write rights for the owner and the group whatever the umask, so that
// the other users of a shared folder can take the lock too. A symbolic link
// in its place is not followed (the open fails): in a shared folder it could
// lead the lock's writes to any file of the user.
int OpenOfMaak(const QByteArray& pad, int stand)
{
    int fd = ::open(pad.constData(), stand | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
    if (fd >= 0) {
        ::fchmod(fd, 0660);
        return fd;
    }
    if (errno != EEXIST) return -1;
    return ::open(pad.constData(), stand | O_NOFOLLOW | O_CLOEXEC);
}

// The two companion files of one call, closed (and the guard released) on
// destruction.
class TGezelFiles {
public:
    ~TGezelFiles()
    {
        if (m_houder >= 0) ::close(m_houder);
        if (m_wacht >= 0) ::close(m_wacht);  // also releases the guard's lock
    }

    int Open(const QString& naam)
    {
        const QByteArray wacht = QFile::encodeName(naam + QLatin1Char('!'));
        int poging = 0;
        for (;;) {
            m_wacht = OpenOfMaak(wacht, O_RDONLY);
            if (m_wacht < 0) return FoutCode(errno);
            if (::flock(m_wacht, LOCK_EX | LOCK_NB) == 0) break;
            const int fout = errno;
            ::close(m_wacht);
            m_wacht = -1;
            if (fout != EWOULDBLOCK && fout != EINTR) return FoutCode(fout);
            if (++poging >= kPogingen) return vergrendeling::Bezet;
            QThread::msleep(static_cast<unsigned long>(poging) * QRandomGenerator::global()->bounded(500));
        }
        const QByteArray houder = QFile::encodeName(naam + QLatin1Char('#'));
        m_houder = OpenOfMaak(houder, O_RDWR);
        return m_houder < 0 ? FoutCode(errno) : 0;
    }

    bool Lees(QByteArray& inhoud)
    {
        inhoud.clear();
        if (::lseek(m_houder, 0, SEEK_SET) < 0) return false;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_houder, buffer, sizeof buffer);
            if (n < 0) return false;
            if (n == 0) return true;
            inhoud.append(buffer, n);
        }
    }

    bool Schrijf(const QByteArray& inhoud)
    {
        if (::ftruncate(m_houder, 0) != 0 || ::lseek(m_houder, 0, SEEK_SET) < 0) return false;
        qsizetype gedaan = 0;
        while (gedaan < inhoud.size()) {
            const ssize_t n = ::write(m_houder, inhoud.constData() + gedaan, size_t(inhoud.size() - gedaan));
            if (n <= 0) return false;
            gedaan += n;
        }
        return ::fsync(m_houder) == 0 || errno == EINVAL;
    }

private:
    int m_wacht = -1;
    int m_houder = -1;
};

// The first non-zero record and the text that follows it.
int32_t Merkteken(const QByteArray& inhoud, QString* houder = nullptr)
{
    for (qsizetype i = 0; i + 4 <= inhoud.size(); i += 4) {
        int32_t waarde = 0;
        for (int b = 3; b >= 0; --b) waarde = int32_t(uint32_t(waarde) << 8 | static_cast<unsigned char>(inhoud[i + b]));
        if (waarde != 0) {
            if (houder) {
                QByteArray rest = inhoud.mid(i + 4);
                rest.truncate(rest.indexOf('\0') < 0 ? rest.size() : rest.indexOf('\0'));
                *houder = QString::fromUtf8(rest);
            }
            return waarde;
        }
    }
    return 0;
}

}  // namespace

QString EigenVergrendelaar()
{
    return GeefWindowsGebruiker() + QLatin1Char('@') + QSysInfo::machineHostName() + QLatin1Char(':') +
           QString::number(QCoreApplication::applicationPid());
}

int VergrendelBestand(const QString& naam)
{
    TGezelFiles files;
    const QString pad = PosixPad(naam);
    if (const int fout = files.Open(pad)) return fout;
    QByteArray inhoud;
    if (!files.Lees(inhoud)) return FoutCode(errno);
    if (Merkteken(inhoud) != 0) return vergrendeling::AlVergrendeld;
    QByteArray nieuw("\xFF\xFF\xFF\xFF", 4);
    nieuw += EigenVergrendelaar().toUtf8();
    while (nieuw.size() % 4) nieuw += '\0';
    return files.Schrijf(nieuw) ? vergrendeling::Genomen : FoutCode(errno);
}

int OntgrendelBestand(const QString& naam, bool beheerder)
{
    TGezelFiles files;
    if (const int fout = files.Open(PosixPad(naam))) return fout;
    QByteArray inhoud;
    if (!files.Lees(inhoud)) return FoutCode(errno);
    QString houder;
    if (Merkteken(inhoud, &houder) != -1) return 0;
    if (houder != EigenVergrendelaar() && !beheerder) return vergrendeling::AlVergrendeld;
    return files.Schrijf(QByteArray()) ? 0 : FoutCode(errno);
}

QString VergrendeldDoor(const QString& naam)
{
    QFile houderBestand(PosixPad(naam) + QLatin1Char('#'));
    if (!houderBestand.open(QIODevice::ReadOnly)) return {};
    QString houder;
    return Merkteken(houderBestand.readAll(), &houder) == -1 ? houder : QString();
}
