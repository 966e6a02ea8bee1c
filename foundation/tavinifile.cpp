#include "foundation/tavinifile.h"

#include "foundation/cp1252.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <chrono>

namespace {

bool Gelijk(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QStringList LeesRegels(const QString& pad)
{
    QFile f(pad);
    if (pad.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QStringList regels = ib::VanCp1252(f.readAll()).split(QLatin1Char('\n'));
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    for (QString& r : regels)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    return regels;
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
    return i < 0 ? standaard : Waarde(regels[i]);
}

void TTavIniFile::WriteString(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    ControleerNaam(sectie);
    ControleerNaam(sleutel);
    if (waarde.contains(QLatin1Char('\n')) || waarde.contains(QLatin1Char('\r')) || sleutel.contains(QLatin1Char('=')))
        throw ETavFout(QStringLiteral("Ongeldige waarde voor ") + sleutel);
    const TBestandsSlot slot(m_bestandsnaam);
    QStringList regels = LeesRegels(m_bestandsnaam);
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
    if (!QFileInfo::exists(m_bestandsnaam))
        return;
    const TBestandsSlot slot(m_bestandsnaam);
    QStringList regels = LeesRegels(m_bestandsnaam);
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
    QStringList regels = LeesRegels(m_bestandsnaam);
    bool gewijzigd = false;
    for (Bereik b = ZoekSectie(regels, sectie); b.kop >= 0; b = ZoekSectie(regels, sectie)) {
        regels.erase(regels.begin() + b.kop, regels.begin() + b.eind);
        gewijzigd = true;
    }
    if (gewijzigd)
        SchrijfRegels(m_bestandsnaam, regels);
}
