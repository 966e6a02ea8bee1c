#include "foundation/inilocaties.h"

#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/programinfo.h"
#include "foundation/tavinifile.h"
#include "foundation/veiligschrijven.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <pwd.h>

namespace {

const QString kAlgemeen = QStringLiteral("Algemeen");
const QString kNetwerkSleutel = QStringLiteral("TarvonikNetwerk.ini");
const QString kCrLf = QStringLiteral("\r\n");
const QString kNogNietGezocht = QStringLiteral("*");

// What the settings routines remember for the run.
struct InstellingenStaat {
    QString netwerkIniNaam = kNogNietGezocht;
    int csidl = -1;
    QString lokaleIniOpSchijven = kNogNietGezocht;
    QString programmaMap;  // empty: the program's own folder
};

InstellingenStaat& Staat()
{
    static InstellingenStaat staat;
    return staat;
}

QString Fouttekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

void LeesCSIDLInstelling()
{
    Staat().csidl = csidl::LokaleAppData;
    const QString naam = Staat().netwerkIniNaam;
    if (naam.isEmpty() || naam == kNogNietGezocht || !QFileInfo::exists(naam))
        return;
    TTavIniFile ini(naam);
    const int waarde = ini.ReadInteger(kAlgemeen, QStringLiteral("CSIDL"), csidl::LokaleAppData);
    if (waarde == csidl::Documenten || waarde == csidl::RoamingAppData || waarde == csidl::LokaleAppData)
        Staat().csidl = waarde;
}

// Records the network file name in a settings file whose folder exists.
// Failures only reach the developer hook: the recording is a convenience.
void WerkNetwerkVerwijzingBij(const QString& bestand, const QString& naam)
{
    try {
        if (bestand.isEmpty() || !QFileInfo(QFileInfo(bestand).absolutePath()).isDir() || !MagPadOpnemenIn(bestand, naam))
            return;
        TTavIniFile ini(bestand);
        if (ini.ReadString(kAlgemeen, kNetwerkSleutel, QString()) != naam)
            ini.WriteString(kAlgemeen, kNetwerkSleutel, naam);
    } catch (const std::exception& e) {
        DebugMelding(QStringLiteral("WerkNetwerkVerwijzingBij: ") + Fouttekst(e));
    }
}

void ZoekNetwerkIniNaam()
{
    InstellingenStaat& staat = Staat();
    staat.netwerkIniNaam.clear();
    staat.csidl = csidl::LokaleAppData;
    try {
        QString naam;
        // The program's own file, the all-users file and the companion
        // program's file are read by every user of the installation: a
        // central file that lies in a user's home is not taken from them
        // (it would connect the next user with another user's settings).
        if (LeesNetwerkIniNaamUit(ProgrammaIniNaam(), naam) && !LigtInThuismap(naam)) {
            staat.netwerkIniNaam = naam;
            LeesCSIDLInstelling();
            WerkNetwerkVerwijzingBij(LokaleIniNaam(), naam);
            WerkNetwerkVerwijzingBij(AdminIniNaam(), naam);
            return;
        }
        for (const QString& kandidaat : {LokaleIniNaam(), AdminIniNaam(), VtoIniNaam()}) {
            if (kandidaat.isEmpty() || !QFileInfo::exists(kandidaat))
                continue;
            // The user's own settings may name a file in his own folders,
            // never one in another user's home (a name copied there by an
            // older version from a shared file).
            const bool eigen = kandidaat == LokaleIniNaam();
            bool geldig = LeesNetwerkIniNaamUit(kandidaat, naam);
            if (LigtInThuismap(naam) && !(eigen && IsEigenPad(naam))) {
                naam.clear();
                geldig = false;
            }
            staat.netwerkIniNaam = naam;
            if (geldig) {
                LeesCSIDLInstelling();
                WerkNetwerkVerwijzingBij(ProgrammaIniNaam(), naam);
                return;
            }
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij zoeken naar TarvonikNetwerk.ini:") + kCrLf + Fouttekst(e));
    }
}

QString MetExtensieIni(const QString& pad)
{
    const QFileInfo info(pad);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ini");
}

}  // namespace

QString LokaleIniNaam() { return GeefInstellingenMap() + QStringLiteral("TarvonikLokaal.ini"); }

QString AdminIniNaam()
{
    const QString map = GeefSpecialeMap(csidl::GedeeldeAppData);
    return map.isEmpty() ? QString() : MetSlash(map) + QStringLiteral("Tarvonik/Tarvonik.ini");
}

QString ProgrammaIniNaam()
{
    QString map = Staat().programmaMap;
    if (map.isEmpty() && QCoreApplication::instance())
        map = QCoreApplication::applicationDirPath();
    return map.isEmpty() ? QString() : MetSlash(map) + ib::ProgrammaNaam() + QStringLiteral(".ini");
}

QString ZoekVtoProgramma(QString* versie)
{
    for (const QString& bestand : {AdminIniNaam(), LokaleIniNaam()}) {
        if (bestand.isEmpty() || !QFileInfo::exists(bestand))
            continue;
        TTavIniFile ini(bestand);
        const QString programma =
            PosixPad(ini.ReadString(QStringLiteral("VtoWin"), QStringLiteral("Programma_naam"), QString()));
        if (!programma.isEmpty() && QFileInfo(programma).isFile()) {
            if (versie)
                *versie = ini.ReadString(QStringLiteral("VtoWin"), QStringLiteral("Versie"), QString());
            return programma;
        }
    }
    return {};
}

QString VtoIniNaam()
{
    const QString programma = ZoekVtoProgramma();
    return programma.isEmpty() ? QString() : MetExtensieIni(programma);
}

QString NetwerkIniNaam()
{
    if (Staat().netwerkIniNaam == kNogNietGezocht)
        ZoekNetwerkIniNaam();
    return Staat().netwerkIniNaam;
}

int CSIDLInstelling()
{
    if (Staat().csidl < 0)
        ZoekNetwerkIniNaam();
    return Staat().csidl;
}

void SetTarvonikNetwerkIniNaam(const QString& naam)
{
    try {
        const QString nieuw = NaarUNCPad(naam);
        if (nieuw == Staat().netwerkIniNaam || !IsBruikbareMap(QFileInfo(nieuw).absolutePath(), true))
            return;
        Staat().netwerkIniNaam = nieuw;
        LeesCSIDLInstelling();
        WerkNetwerkVerwijzingBij(LokaleIniNaam(), nieuw);
        WerkNetwerkVerwijzingBij(AdminIniNaam(), nieuw);
        WerkNetwerkVerwijzingBij(ProgrammaIniNaam(), nieuw);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in SetTarvonikNetwerkIniNaam: ") + kCrLf + Fouttekst(e));
    }
}

bool ReadIniNetwerk(TTavIniFile& ini, QString& naam)
{
    try {
        naam = NaarUNCPad(ini.ReadString(kAlgemeen, kNetwerkSleutel, QString()));
        if (naam.isEmpty() || !QFileInfo(naam).isFile())
            return false;
        TTavIniFile netwerk(naam);
        // "ProviderType" names the database kind as well as "Provider" does:
        // an office's file written by hand often has only that one.
        return netwerk.ValueExists(kAlgemeen, QStringLiteral("DataSource")) &&
               (netwerk.ValueExists(kAlgemeen, QStringLiteral("Provider")) ||
                netwerk.ValueExists(kAlgemeen, QStringLiteral("ProviderType")));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("ReadIniNetwerk: ") + Fouttekst(e));
        return false;
    }
}

bool LeesNetwerkIniNaamUit(const QString& bestandsnaam, QString& naam)
{
    naam.clear();
    try {
        if (bestandsnaam.isEmpty() || !QFileInfo::exists(bestandsnaam))
            return false;
        TTavIniFile ini(bestandsnaam);
        return ReadIniNetwerk(ini, naam);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ReadIniNetwerk:") + kCrLf + Fouttekst(e));
        return false;
    }
}

QString ZoekLokaleIniOpSchijven()
{
    if (Staat().lokaleIniOpSchijven == kNogNietGezocht)
        Staat().lokaleIniOpSchijven.clear();
    return Staat().lokaleIniOpSchijven;
}

bool KanSchrijvenInIni(const QString& bestandsnaam)
{
    const QString sectie = QStringLiteral("CanWriteToINiFileTestSection");
    const QFileInfo info(bestandsnaam);
    if (bestandsnaam.isEmpty() || (info.exists() && (!info.isWritable() || IsAlleenLezen(bestandsnaam))))
        return false;
    const bool bestond = info.exists();
    if (bestond) {
        // An existing file is left exactly as it is: it may be the office's
        // shared file, and a test write would rewrite it (its bytes, its
        // owner) at every start. A write replaces it by a temporary file
        // beside it, so that is what must be possible.
        QString fout;
        return TijdelijkBestandNaast(bestandsnaam, fout) != nullptr;
    }
    bool gelukt = false;
    try {
        TTavIniFile ini(bestandsnaam);
        ini.WriteString(sectie, QStringLiteral("TestIdent"), QStringLiteral("TestValue"));
        ini.EraseSection(sectie);
        gelukt = true;
    } catch (const std::exception&) {
        gelukt = false;
    }
    QFile::remove(bestandsnaam);
    return gelukt;
}

bool IsEigenPad(const QString& pad)
{
    if (pad.trimmed().isEmpty())
        return false;
    const QString vorm = NaarUNCPad(pad);
    const auto binnen = [&vorm](const QString& map) {
        const QString m = map.isEmpty() ? QString() : NaarUNCPad(map);
        // A home that is the root would make every path the user's own.
        if (m.isEmpty() || ZonderSlash(m) == QLatin1String("/"))
            return false;
        return vorm == ZonderSlash(m) || vorm.startsWith(MetSlash(m));
    };
    return binnen(QDir::homePath()) || binnen(GeefSpecialeMap(csidl::LokaleAppData)) ||
           binnen(GeefSpecialeMap(csidl::RoamingAppData)) || binnen(GeefSpecialeMap(csidl::Documenten));
}

bool LigtInThuismap(const QString& pad)
{
    if (pad.trimmed().isEmpty())
        return false;
    if (IsEigenPad(pad))
        return true;
    const QString vorm = NaarUNCPad(pad);
    const auto binnen = [&vorm](const QString& map) {
        const QString m = ZonderSlash(map);
        if (m.isEmpty() || m == QLatin1String("/"))
            return false;
        return vorm == m || vorm.startsWith(MetSlash(m));
    };
    // The homes of the people who log in on this machine (root and the
    // ordinary accounts; the system accounts' homes are program folders).
    bool gevonden = false;
    ::setpwent();
    while (const passwd* pw = ::getpwent()) {
        if ((pw->pw_uid == 0 || (pw->pw_uid >= 1000 && pw->pw_uid < 65534)) && pw->pw_dir &&
            binnen(QString::fromLocal8Bit(pw->pw_dir))) {
            gevonden = true;
            break;
        }
    }
    ::endpwent();
    if (gevonden)
        return true;
    // Another user's own settings folder: the same folders below his home
    // as below this user's (".local/share/Tarvonik/Instellingen/").
    const QString home = MetSlash(NaarUNCPad(QDir::homePath()));
    const QString map = MetSlash(QFileInfo(vorm).path());
    for (const int nummer : {csidl::LokaleAppData, csidl::RoamingAppData, csidl::Documenten}) {
        const QString basis = GeefSpecialeMap(nummer);
        if (basis.isEmpty())
            continue;
        const QString instellingen = MetSlash(NaarUNCPad(basis)) + QStringLiteral("Tarvonik/Instellingen/");
        if (home.size() > 1 && instellingen.startsWith(home) &&
            map.endsWith(QLatin1Char('/') + instellingen.mid(home.size())))
            return true;
    }
    return false;
}

bool MagPadOpnemenIn(const QString& bestand, const QString& pad)
{
    if (!LigtInThuismap(pad))
        return true;
    return NaarUNCPad(bestand).startsWith(MetSlash(NaarUNCPad(GeefInstellingenMap())));
}

void ResetInstellingenStaat(const QString& programmaMap)
{
    Staat() = InstellingenStaat();
    Staat().programmaMap = programmaMap;
}
