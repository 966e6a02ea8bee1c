#include "foundation/tavinifile.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>

#include <chrono>
#include <time.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A value longer than this is no setting of the program: it is not used
// (the log says so once) and not written.
constexpr qsizetype MaxWaarde = 64 * 1024;

bool Gelijk(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What tells one version of a file from the next: every write of the
// program renames a new file into place (a new inode), and a change in place
// by another program changes the size or the times.
struct TBestandsStand {
    dev_t apparaat = 0;
    ino_t inode = 0;
    off_t grootte = 0;
    timespec gewijzigd{}, status{};

    explicit TBestandsStand(const struct stat& s = {})
        : apparaat(s.st_dev), inode(s.st_ino), grootte(s.st_size), gewijzigd(s.st_mtim), status(s.st_ctim)
    {
    }
    bool operator==(const TBestandsStand& b) const
    {
        return apparaat == b.apparaat && inode == b.inode && grootte == b.grootte &&
               gewijzigd.tv_sec == b.gewijzigd.tv_sec && gewijzigd.tv_nsec == b.gewijzigd.tv_nsec &&
               status.tv_sec == b.status.tv_sec && status.tv_nsec == b.status.tv_nsec;
    }
};

// Each settings file is read and split into lines once and kept until it
// changes: a start reads the same files many times. Before each use one
// stat tells whether the file is still the version that was read. Content
// read in the same tick of the file system's clock as the file's last
// change is read again at the next use, because a second change in place in
// that tick could keep its size and times. A change under the lock always
// reads the file.
struct TGelezenBestand {
    TBestandsStand stand;
    QStringList regels;
    bool vertrouwd = false;
    QSet<QString> gemeld;  // section and key of values too long, logged once
};

struct TInstellingenGeheugen {
    QMutex slot;
    QHash<QString, TGelezenBestand> bestanden;
    QSet<QString> opgeruimd;  // files whose stale temporary files were looked for
};

TInstellingenGeheugen& Geheugen()
{
    static TInstellingenGeheugen geheugen;
    return geheugen;
}

// Whether content read at `gelezen` can be kept: the file's last change
// lies more than a tick of the file system's clock before it. A file system
// that keeps whole seconds (some network shares) may have a clock of two.
bool BuitenKlokTik(const struct stat& s, const timespec& gelezen)
{
    const qint64 tik = s.st_mtim.tv_nsec != 0 ? 50'000'000 : 2'000'000'000;
    const qint64 gewijzigd = qint64(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
    return qint64(gelezen.tv_sec) * 1'000'000'000 + gelezen.tv_nsec > gewijzigd + tik;
}

QStringList SplitsRegels(const QByteArray& inhoud)
{
    QStringList regels = ib::VanCp1252(inhoud).split(QLatin1Char('\n'));
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    for (QString& r : regels)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    return regels;
}

// Removes the temporary files that saves of this file left when they were
// ended halfway (a killed program): hidden files ".<name>.XXXXXX" beside it.
// Only under the file's lock, so that no save that is running loses its
// file; where the lock cannot be had now, nothing is removed.
void RuimTijdelijkeBestandenOp(const QString& pad)
{
    const QStringList achtergelaten = AchtergelatenTijdelijkeBestanden(pad);
    if (achtergelaten.isEmpty())
        return;
    QLockFile slot(pad + QStringLiteral(".lock"));
    slot.setStaleLockTime(std::chrono::seconds(10));
    if (!slot.tryLock(std::chrono::milliseconds(0)))
        return;
    for (const QString& tijdelijk : achtergelaten)
        QFile::remove(tijdelijk);
}

// The lines of the file. `vers`: read from the file whatever is kept, for
// the read-change-write under the lock, which must never change an older
// version than the one on disk.
QStringList LeesRegels(const QString& pad, bool vers = false)
{
    if (pad.isEmpty())
        return {};
    TInstellingenGeheugen& geheugen = Geheugen();
    const QByteArray naam = QFile::encodeName(pad);
    struct stat s {};
    bool eersteKeer = false;
    {
        QMutexLocker slot(&geheugen.slot);
        eersteKeer = !vers && !geheugen.opgeruimd.contains(pad);
        if (eersteKeer)
            geheugen.opgeruimd.insert(pad);
        if (::stat(naam.constData(), &s) != 0) {
            geheugen.bestanden.remove(pad);
            s = {};
        } else if (const auto gevonden = geheugen.bestanden.constFind(pad);
                   !vers && gevonden != geheugen.bestanden.cend() && gevonden->vertrouwd &&
                   gevonden->stand == TBestandsStand(s)) {
            return gevonden->regels;
        }
    }
    if (eersteKeer)
        RuimTijdelijkeBestandenOp(pad);
    timespec gelezen {};
    ::clock_gettime(CLOCK_REALTIME, &gelezen);
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The version that is read: the open file's own state.
    if (::fstat(f.handle(), &s) != 0 || !S_ISREG(s.st_mode))
        return {};
    const QByteArray inhoud = f.readAll();
    if (f.error() != QFileDevice::NoError || inhoud.size() != s.st_size)
        return SplitsRegels(inhoud);
    const QStringList regels = SplitsRegels(inhoud);
    QMutexLocker slot(&geheugen.slot);
    TGelezenBestand& bestand = geheugen.bestanden[pad];
    if (!(bestand.stand == TBestandsStand(s)))
        bestand.gemeld.clear();
    bestand.stand = TBestandsStand(s);
    bestand.regels = regels;
    bestand.vertrouwd = BuitenKlokTik(s, gelezen);
    return regels;
}

// After a write of the program the kept lines are dropped: the next use
// reads the file, since a change in place could follow in the same tick of
// the clock.
void VergeetBestand(const QString& pad)
{
    TInstellingenGeheugen& geheugen = Geheugen();
    QMutexLocker slot(&geheugen.slot);
    geheugen.bestanden.remove(pad);
}

// A value too long to be a setting: logged once per file version.
void MeldTeLangeWaarde(const QString& pad, const QString& sectie, const QString& sleutel, qsizetype lengte)
{
    {
        TInstellingenGeheugen& geheugen = Geheugen();
        QMutexLocker slot(&geheugen.slot);
        const auto gevonden = geheugen.bestanden.find(pad);
        const QString sleutelNaam = sectie.trimmed().toLower() + QLatin1Char('\n') + sleutel.trimmed().toLower();
        if (gevonden != geheugen.bestanden.end()) {
            if (gevonden->gemeld.contains(sleutelNaam))
                return;
            gevonden->gemeld.insert(sleutelNaam);
        }
    }
    ErrorMessage(QStringLiteral("Instellingenbestand %1: de waarde van \"%2\" in sectie [%3] is %4 tekens lang (meer dan "
                                "%5) en wordt niet gebruikt.")
                     .arg(pad, sleutel, sectie)
                     .arg(lengte)
                     .arg(MaxWaarde),
                 TMsgDlgType::mtWarning, mb::OK, true, 0);
}

void SchrijfRegels(const QString& pad, const QStringList& regels)
{
    const QFileInfo info(pad);
    // A file without write permission for its owner counts as read-only, as
    // the read-only attribute did, also for the administrator.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner)))
        throw ETavFout(QStringLiteral("Het instellingenbestand is alleen-lezen: ") + pad);
    QByteArray inhoud;
    for (const QString& r : regels) {
        inhoud += ib::NaarCp1252(r);
        inhoud += "\r\n";
    }
    // Never written in place: where no temporary file can be made beside
    // it, the save fails and the file stays as it was.
    QString fout;
    if (!SchrijfBestandVeilig(pad, inhoud, TBestandsToegang::Gedeeld, fout))
        throw ETavFout(QStringLiteral("Kon instellingenbestand niet schrijven: ") + pad + QStringLiteral(" (") + fout +
                       QStringLiteral(")"));
    VergeetBestand(pad);
}

// Other processes (another user of the office's shared settings) change the
// same file: every read-change-write holds a lock file beside it, so that no
// process writes over a change it has not read. A lock left by a process
// that ended is taken over; one of another machine counts as left after the
// stale time. In a folder where no lock file can be made, no temporary file
// can be made either: the write itself then fails with its reason.
class TBestandsSlot {
public:
    explicit TBestandsSlot(const QString& pad) : m_slot(pad + QStringLiteral(".lock"))
    {
        using namespace std::chrono_literals;
        m_slot.setStaleLockTime(10s);
        if (!m_slot.tryLock(20s) && m_slot.error() == QLockFile::LockFailedError)
            throw ETavFout(QStringLiteral("Kon instellingenbestand niet schrijven: ") + pad +
                           QStringLiteral(" (het bestand is in gebruik door een ander programma)"));
    }

private:
    QLockFile m_slot;
};

// A section or key name that would not read back as written: a line break
// or "]" inside it, or a start that makes the line a header or a comment.
void ControleerNaam(const QString& naam)
{
    const QString t = naam.trimmed();
    if (t.isEmpty())
        throw ETavFout(QStringLiteral("Sectie of sleutel niet opgegeven"));
    if (naam.contains(QLatin1Char('\r')) || naam.contains(QLatin1Char('\n')) || naam.contains(QLatin1Char(']')) ||
        t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char(';')))
        throw ETavFout(QStringLiteral("Ongeldige naam voor sectie of sleutel: ") + naam);
}

// The name of a section header line, or a null text when the line is none.
QString SectieNaam(const QString& regel)
{
    const QString t = regel.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype eind = t.indexOf(QLatin1Char(']'));
    if (eind < 0)
        return {};
    return t.mid(1, eind - 1).trimmed();
}

// The key of a "key=value" line, or a null text when the line is none.
QString SleutelNaam(const QString& regel)
{
    const QString t = regel.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return {};
    const qsizetype is = t.indexOf(QLatin1Char('='));
    if (is <= 0)
        return {};
    return t.left(is).trimmed();
}

QString Waarde(const QString& regel)
{
    QString w = regel.mid(regel.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (w.size() >= 2 && (w.front() == QLatin1Char('"') || w.front() == QLatin1Char('\'')) && w.back() == w.front())
        w = w.mid(1, w.size() - 2);
    return w;
}

struct Bereik {
    qsizetype kop = -1;   // the header line
    qsizetype eind = -1;  // one past the section's last line
};

// The first section of that name. Names are compared without the blanks
// around them, as the file's lines are read.
Bereik ZoekSectie(const QStringList& regels, const QString& sectieNaam)
{
    const QString sectie = sectieNaam.trimmed();
    Bereik b;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString naam = SectieNaam(regels[i]);
        if (naam.isNull())
            continue;
        if (b.kop >= 0) {
            b.eind = i;
            return b;
        }
        if (Gelijk(naam, sectie))
            b.kop = i;
    }
    if (b.kop >= 0)
        b.eind = regels.size();
    return b;
}

qsizetype ZoekSleutel(const QStringList& regels, const Bereik& b, const QString& sleutelNaam)
{
    const QString sleutel = sleutelNaam.trimmed();
    for (qsizetype i = b.kop + 1; i < b.eind; ++i)
        if (Gelijk(SleutelNaam(regels[i]), sleutel))
            return i;
    return -1;
}

}  // namespace

TTavIniFile::TTavIniFile(QString bestandsnaam) : m_bestandsnaam(std::move(bestandsnaam)) {}

TTavIniFile::~TTavIniFile() = default;

QString TTavIniFile::ReadString(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    const QStringList regels = LeesRegels(m_bestandsnaam);
    const Bereik b = ZoekSectie(regels, sectie);
    if (b.kop < 0)
        return standaard;
    const qsizetype i = ZoekSleutel(regels, b, sleutel);
    if (i < 0)
        return standaard;
    const QString waarde = Waarde(regels[i]);
    if (waarde.size() > MaxWaarde) {
        MeldTeLangeWaarde(m_bestandsnaam, sectie, sleutel, waarde.size());
        return standaard;
    }
    return waarde;
}

void TTavIniFile::WriteString(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    ControleerNaam(sectie);
    ControleerNaam(sleutel);
    if (waarde.contains(QLatin1Char('\n')) || waarde.contains(QLatin1Char('\r')) || sleutel.contains(QLatin1Char('=')))
        throw ETavFout(QStringLiteral("Ongeldige waarde voor ") + sleutel);
    if (waarde.size() > MaxWaarde)
        throw ETavFout(QStringLiteral("De waarde voor %1 is langer dan %2 tekens en wordt niet opgeslagen.")
                           .arg(sleutel)
                           .arg(MaxWaarde));
    // A value the file holds already is not written again: a start writes
    // many settings unchanged.
    {
        const QStringList nu = LeesRegels(m_bestandsnaam);
        const qsizetype i = ZoekSleutel(nu, ZoekSectie(nu, sectie), sleutel);
        if (i >= 0 && nu[i] == SleutelNaam(nu[i]) + QLatin1Char('=') + waarde)
            return;
    }
    const TBestandsSlot slot(m_bestandsnaam);
    QStringList regels = LeesRegels(m_bestandsnaam, true);
    const QString nieuw = sleutel.trimmed() + QLatin1Char('=') + waarde;
    const Bereik b = ZoekSectie(regels, sectie);
    if (b.kop < 0) {
        regels << QLatin1Char('[') + sectie.trimmed() + QLatin1Char(']') << nieuw;
    } else {
        const qsizetype i = ZoekSleutel(regels, b, sleutel);
        if (i >= 0) {
            // The key keeps its spelling in the file.
            const QString vervangen = SleutelNaam(regels[i]) + QLatin1Char('=') + waarde;
            if (regels[i] == vervangen)
                return;
            regels[i] = vervangen;
        } else {
            // After the section's last non-empty line, so blank separators stay in place.
            qsizetype na = b.eind;
            while (na - 1 > b.kop && regels[na - 1].trimmed().isEmpty())
                --na;
            regels.insert(na, nieuw);
        }
    }
    SchrijfRegels(m_bestandsnaam, regels);
}

void TTavIniFile::ReadSection(const QString& sectie, QStringList& lijst)
{
    lijst.clear();
    const QStringList regels = LeesRegels(m_bestandsnaam);
    const Bereik b = ZoekSectie(regels, sectie);
    for (qsizetype i = b.kop + 1; b.kop >= 0 && i < b.eind; ++i) {
        const QString s = SleutelNaam(regels[i]);
        if (!s.isNull())
            lijst << s;
    }
}

void TTavIniFile::ReadSections(QStringList& lijst)
{
    lijst.clear();
    for (const QString& r : LeesRegels(m_bestandsnaam)) {
        const QString naam = SectieNaam(r);
        if (!naam.isNull() && !lijst.contains(naam, Qt::CaseInsensitive))
            lijst << naam;
    }
}

int TTavIniFile::ReadInteger(const QString& sectie, const QString& sleutel, int standaard)
{
    bool ok = false;
    const int w = ReadString(sectie, sleutel, QString()).toInt(&ok);
    return ok ? w : standaard;
}

void TTavIniFile::WriteInteger(const QString& sectie, const QString& sleutel, int waarde)
{
    WriteString(sectie, sleutel, QString::number(waarde));
}

bool TTavIniFile::ReadBool(const QString& sectie, const QString& sleutel, bool standaard)
{
    return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TTavIniFile::WriteBool(const QString& sectie, const QString& sleutel, bool waarde)
{
    WriteString(sectie, sleutel, waarde ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TTavIniFile::SectionExists(const QString& sectie)
{
    QStringList secties;
    ReadSections(secties);
    return secties.contains(sectie, Qt::CaseInsensitive);
}

bool TTavIniFile::ValueExists(const QString& sectie, const QString& sleutel)
{
    QStringList sleutels;
    ReadSection(sectie, sleutels);
    return sleutels.contains(sleutel, Qt::CaseInsensitive);
}

void TTavIniFile::DeleteKey(const QString& sectie, const QString& sleutel)
{
    if (const QStringList nu = LeesRegels(m_bestandsnaam); ZoekSleutel(nu, ZoekSectie(nu, sectie), sleutel) < 0)
        return;
    const TBestandsSlot slot(m_bestandsnaam);
    QStringList regels = LeesRegels(m_bestandsnaam, true);
    const Bereik b = ZoekSectie(regels, sectie);
    if (b.kop < 0)
        return;
    const qsizetype i = ZoekSleutel(regels, b, sleutel);
    if (i < 0)
        return;
    regels.removeAt(i);
    SchrijfRegels(m_bestandsnaam, regels);
}

void TTavIniFile::EraseSection(const QString& sectie)
{
    if (!QFileInfo::exists(m_bestandsnaam))
        return;
    const TBestandsSlot slot(m_bestandsnaam);
    QStringList regels = LeesRegels(m_bestandsnaam, true);
    bool gewijzigd = false;
    for (Bereik b = ZoekSectie(regels, sectie); b.kop >= 0; b = ZoekSectie(regels, sectie)) {
        regels.erase(regels.begin() + b.kop, regels.begin() + b.eind);
        gewijzigd = true;
    }
    if (gewijzigd)
        SchrijfRegels(m_bestandsnaam, regels);
}
