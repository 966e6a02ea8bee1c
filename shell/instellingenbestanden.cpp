/*
 * Reads, copies and rewrites settings files so that programs can be pointed at one central file.
 * TeKoppelenBestanden gathers the files to connect and KoppelBestanden passes them one by one to
 * ZetCentraalInBestand, which reports a failure per file so that the rest still get their turn.
 * The copying functions throw instead, and they put the deletion or replacement of an existing
 * file last. Paths are compared without regard to case throughout.
 */
#include "shell/instellingenbestanden.h"

#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

namespace {

const QString kAlgemeen = QStringLiteral("Algemeen");
const QString kNetwerkSleutel = QStringLiteral("TarvonikNetwerk.ini");

// The family's desktop programs by the first five characters of their
// executables.
constexpr std::array<const char*, 17> kVoorvoegsels{
    "ib202", "ib201", "ib203", "vpb20", "kalvo", "strad", "dorli", "tarvo", "vtowi",
    "vtoad", "loonw", "erfbe", "schen", "jaarw", "ovbwi", "sucwi", "vexil",
};

QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Strips both kinds of separator, and repeated ones: "/data/x.ini//" becomes "/data/x.ini". Only
// for comparing, since a bare "/" ends up empty.
QString ZonderScheiding(QString pad)
{
    while (pad.endsWith(u'/') || pad.endsWith(u'\\')) pad.chop(1);
    return pad;
}

// Only the last extension goes: "ib2021.exe" gives "ib2021.ini", and "ib2021.1.exe" gives
// "ib2021.1.ini". The result need not exist.
QString IniNaast(const QFileInfo& info)
{
    return QDir(info.absolutePath()).filePath(info.completeBaseName().trimmed() + QStringLiteral(".ini"));
}

// The slash added to the folder keeps "/opt/vex" from matching "/opt/vexil/a". Cleaning both paths
// first resolves "..", so a name cannot climb out of the folder and still match.
bool BinnenMap(const QString& bestand, const QString& map)
{
    const QString m = QDir::cleanPath(QFileInfo(map).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(bestand).absoluteFilePath()).startsWith(m, Qt::CaseInsensitive);
}

// Keeps the list free of duplicates; of two spellings that differ only in case, the first one
// added stays.
void VoegToe(QStringList& lijst, const QString& bestand)
{
    const QString naam = QDir::cleanPath(bestand);
    for (const QString& al : lijst)
        if (al.compare(naam, Qt::CaseInsensitive) == 0) return;
    lijst << naam;
}

}  // namespace

std::span<const char* const> ProgrammaVoorvoegsels() { return kVoorvoegsels; }

// Takes the file name without its folder: "/opt/IB2021.exe" gives "IB202", which matches "ib202".
// A name shorter than five characters never matches.
bool HeeftProgrammaVoorvoegsel(const QString& bestandsnaam)
{
    const QString begin = QFileInfo(bestandsnaam).fileName().left(5);
    if (begin.size() < 5) return false;
    for (const char* v : kVoorvoegsels)
        if (begin.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool ZelfdeCentraal(const QString& a, const QString& b)
{
    return ZonderScheiding(a).compare(ZonderScheiding(b), Qt::CaseInsensitive) == 0;
}

bool ZetCentraalInBestand(const QString& bestand, const QString& centraal, QStringList* lijst)
{
    if (bestand.isEmpty()) return false;
    if (!MagPadOpnemenIn(bestand, centraal)) {
        if (lijst)
            lijst->append(QStringLiteral("Niet bijgewerkt (het centrale bestand staat in de eigen map van de gebruiker): ") +
                          bestand);
        return false;
    }
    try {
        TTavIniFile ini(bestand);
        const QString oud = ini.ReadString(kAlgemeen, kNetwerkSleutel, QString());
        // Stopping here also protects the "Old." key, which would otherwise be overwritten with
        // the current name on a second run.
        if (oud.compare(centraal, Qt::CaseInsensitive) == 0) return false;
        // The old name is saved before the new one replaces it, and an empty old value leaves an
        // earlier "Old." entry as it is.
        if (!oud.isEmpty()) ini.WriteString(kAlgemeen, QStringLiteral("Old.TarvonikNetwerk.ini"), oud);
        ini.WriteString(kAlgemeen, kNetwerkSleutel, centraal);
        if (lijst) lijst->append(QStringLiteral("Bijgewerkt: ") + bestand);
        return true;
    } catch (const std::exception& e) {
        if (lijst)
            lijst->append(Tekst(e) + QStringLiteral(": ") + bestand);
        else
            FoutMelding(Tekst(e) + QStringLiteral(": ") + bestand);
        return false;
    }
}

int KopieerInstellingen(TTavIniFile& bron, TTavIniFile& doel, const std::function<void()>& sectieKlaar)
{
    QStringList secties;
    bron.ReadSections(secties);
    int aantal = 0;
    for (const QString& sectie : secties) {
        QStringList sleutels;
        bron.ReadSection(sectie, sleutels);
        for (const QString& sleutel : sleutels) {
            const QString waarde = bron.ReadString(sectie, sleutel, QString());
            // An empty source value is skipped, so the target keeps whatever it has under that
            // key.
            if (waarde.isEmpty()) continue;
            doel.WriteString(sectie, sleutel, waarde);
            ++aantal;
        }
        if (sectieKlaar) sectieKlaar();
    }
    return aantal;
}

// The two names must be different files, because oud is deleted at the end; PasToe compares them
// before it calls this. A missing old file leaves nothing to delete.
int VerplaatsLokaleInstellingen(const QString& oud, const QString& nieuw)
{
    int aantal = 0;
    {
        // The inner block destroys both ini objects before the old file is removed.
        TTavIniFile bron(oud);
        TTavIniFile doel(nieuw);
        aantal = KopieerInstellingen(bron, doel);
    }
    // Only now that every value is in the new file may the old one go.
    if (QFileInfo::exists(oud) && !QFile::remove(oud))
        throw ETavFout(QStringLiteral("Kan ") + oud + QStringLiteral(" niet verwijderen"));
    return aantal;
}

void MaakCentraalBestand(TTavIniFile& instellingen, const QString& bestand,
                         const std::function<void(const QString& bestand)>& schrijfToegang)
{
    const QString tijdelijk = bestand + QStringLiteral(".nieuw");
    // A leftover from an earlier attempt would mix its keys with the new ones.
    QFile::remove(tijdelijk);
    try {
        {
            TTavIniFile doel(tijdelijk);
            for (const QString& sectie : {kAlgemeen, QStringLiteral("Bapi")}) {
                QStringList sleutels;
                instellingen.ReadSection(sectie, sleutels);
                for (const QString& sleutel : sleutels) {
                    // The central file must not carry a reference to a central file, so this key
                    // is left out.
                    if (sleutel.compare(kNetwerkSleutel, Qt::CaseInsensitive) == 0) continue;
                    const QString waarde = instellingen.ReadString(sectie, sleutel, QString());
                    if (!waarde.isEmpty()) doel.WriteString(sectie, sleutel, waarde);
                }
            }
            doel.WriteBool(kAlgemeen, QStringLiteral("UNCpaden"), true);
        }
        // Runs on the temporary name after doel is destroyed, so the callback can open the file
        // itself and its keys are in place before the rename.
        if (schrijfToegang) schrijfToegang(tijdelijk);
        // Replaces an existing file in one step.
        if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(bestand).constData()) != 0)
            throw ETavFout(QStringLiteral("Kan ") + bestand + QStringLiteral(" niet schrijven"));
    } catch (...) {
        // Reached before the rename has succeeded, so only the temporary file is lost; the caller
        // gets the original exception.
        QFile::remove(tijdelijk);
        throw;
    }
}

QStringList ProgrammaNamen(TTavIniFile& instellingen)
{
    QStringList secties;
    instellingen.ReadSections(secties);
    QStringList namen;
    for (const QString& sectie : secties) {
        const QString naam = instellingen.ReadString(sectie, QStringLiteral("Programma_naam"), QString());
        if (!naam.isEmpty()) namen << naam;
    }
    return namen;
}

QStringList TeKoppelenBestanden(const QString& programmaMap, const QStringList& eigenBestanden,
                                const QStringList& programmaNamen)
{
    QStringList lijst;
    if (!programmaMap.isEmpty() && QFileInfo(programmaMap).isDir()) {
        // Symbolic links are not listed, so a linked program does not get a settings file beside
        // its link.
        QDirIterator it(programmaMap, QDir::Files | QDir::Executable | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (HeeftProgrammaVoorvoegsel(info.fileName())) VoegToe(lijst, IniNaast(info));
        }
    }
    // These may lie outside the programs folder, but must exist, unlike the names derived from
    // executables.
    for (const QString& eigen : eigenBestanden)
        if (!eigen.isEmpty() && QFileInfo(eigen).isFile()) VoegToe(lijst, eigen);
    for (const QString& naam : programmaNamen) {
        const QFileInfo info(naam);
        if (info.isFile() && !programmaMap.isEmpty() && BinnenMap(naam, programmaMap) &&
            HeeftProgrammaVoorvoegsel(info.fileName()))
            VoegToe(lijst, IniNaast(info));
    }
    std::sort(lijst.begin(), lijst.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return lijst;
}

// A file that already names the central file adds neither to the count nor to the results, whereas
// a failed one does leave a line.
int KoppelBestanden(const QStringList& bestanden, const QString& centraal, QStringList& resultaten)
{
    int aantal = 0;
    for (const QString& bestand : bestanden)
        if (ZetCentraalInBestand(bestand, centraal, &resultaten)) ++aantal;
    return aantal;
}
