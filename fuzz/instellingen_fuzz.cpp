// Fuzz target of the settings files. An input is three fields (a length byte
// and that many bytes: a section name, a key name and a value, in
// Windows-1252) and then the content of a settings file. The file is read
// whole (sections, keys, values, the database access settings), then the key
// is written. The reader must never crash; a write that is accepted must read
// back as written (trimmed, one pair of enclosing quotes removed) and must
// leave every other value of the file as it was.

#include "foundation/constrinfo.h"
#include "foundation/cp1252.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "fuzz/stillemeldingen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

QString& Bestand()
{
    static QString pad;
    return pad;
}

void Start()
{
    static std::unique_ptr<QTemporaryDir> map;
    if (map) return;
    ZwijgMeldingen();
    // In memory where the system has such a folder: every input is a write.
    const QString basis = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    map = std::make_unique<QTemporaryDir>(basis + QStringLiteral("/ib-instellingen-XXXXXX"));
    if (!map->isValid()) std::abort();
    Bestand() = map->filePath(QStringLiteral("Instellingen.ini"));
}

QString Veld(const uint8_t*& data, size_t& size)
{
    if (size == 0) return {};
    size_t lengte = std::min<size_t>(data[0], size - 1);
    const QString t = ib::VanCp1252(QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(lengte)));
    data += 1 + lengte;
    size -= 1 + lengte;
    return t;
}

using TWaarden = std::map<std::pair<QString, QString>, QString>;

// Every value the file gives, by lower-case section and key.
TWaarden LeesAlles(TTavIniFile& ini)
{
    TWaarden w;
    QStringList secties;
    ini.ReadSections(secties);
    for (const QString& sectie : secties) {
        QStringList sleutels;
        ini.ReadSection(sectie, sleutels);
        for (const QString& sleutel : sleutels)
            w[{sectie.toLower(), sleutel.toLower()}] = ini.ReadString(sectie, sleutel, QStringLiteral("<geen>"));
    }
    return w;
}

QString Verwacht(const QString& waarde)
{
    QString w = waarde.trimmed();
    if (w.size() >= 2 && (w.front() == QLatin1Char('"') || w.front() == QLatin1Char('\'')) && w.back() == w.front())
        w = w.mid(1, w.size() - 2);
    return w;
}

void Faal(const QString& waarom)
{
    std::fprintf(stderr, "%s\n", waarom.toUtf8().constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Start();
    const QString sectie = Veld(data, size);
    const QString sleutel = Veld(data, size);
    const QString waarde = Veld(data, size);
    {
        QFile f(Bestand());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }

    TTavIniFile ini(Bestand());
    const TWaarden voor = LeesAlles(ini);
    TConStrInfo info;
    QString reden;
    info.LeesUit(&ini, reden);
    ini.ReadInteger(sectie, sleutel, 0);
    ini.ReadBool(sectie, sleutel, false);

    try {
        ini.WriteString(sectie, sleutel, waarde);
    } catch (const ETavFout&) {
        return 0;  // refused: a name or value that would not read back
    }
    const QString gelezen = ini.ReadString(sectie, sleutel, QStringLiteral("<geen>"));
    if (gelezen != Verwacht(waarde))
        Faal(QStringLiteral("[%1] %2: geschreven '%3', gelezen '%4'").arg(sectie, sleutel, waarde, gelezen));
    const TWaarden na = LeesAlles(ini);
    for (const auto& [plek, w] : voor) {
        if (plek.first == sectie.trimmed().toLower() && plek.second == sleutel.trimmed().toLower()) continue;
        const auto it = na.find(plek);
        if (it == na.end() || it->second != w)
            Faal(QStringLiteral("[%1] %2 veranderde door het schrijven van [%3] %4").arg(plek.first, plek.second, sectie, sleutel));
    }
    return 0;
}
