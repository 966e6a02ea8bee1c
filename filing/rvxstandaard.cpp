#include "filing/rvxstandaard.h"

#include "filing/rvxmappen.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Bapi = QStringLiteral("Bapi");
const QString BapiDirSleutel = QStringLiteral("Bapi_DIR");

// The sub-folders the classic module works in.
constexpr const char* SubMappen[] = {"DLL/", "Verzenden/EDIfact/", "Status/", "Verzendverslagen/", "EKA/"};

// True when any settings file names a storage area.
bool OpslaggebiedIngesteld(TTarvonikINI& ini)
{
    if (!ini.ReadString(Bapi, BapiDirSleutel, QString()).trimmed().isEmpty()) return true;
    if (!ini.ReadString(Bapi, QStringLiteral("Bapi_DIR_PROG"), QString()).trimmed().isEmpty()) return true;
    const QString netwerk = NetwerkIniNaam();
    if (!netwerk.isEmpty() && QFileInfo::exists(netwerk)) {
        TTavIniFile centraal(netwerk);
        if (!centraal.ReadString(Bapi, BapiDirSleutel, QString()).trimmed().isEmpty()) return true;
        if (!centraal.ReadString(Bapi, QStringLiteral("Bapi_DIR_PROG"), QString()).trimmed().isEmpty()) return true;
    }
    return false;
}

}  // namespace

QString StandaardOpslaggebied() { return GeefGebruikersDataMap() + QStringLiteral("Zendvalk/"); }

bool RichtStandaardOpslaggebiedIn(const QString& programmaSectie, QString& fout)
{
    fout.clear();
    TTarvonikINI* ini = GeefIniBestand();
    struct TVrij {
        TTarvonikINI* ini;
        ~TVrij() { VrijIniBestand(ini); }
    } vrij{ini};
    try {
        if (OpslaggebiedIngesteld(*ini)) return false;
        const QString map = StandaardOpslaggebied();
        for (const char* sub : SubMappen)
            if (!QDir().mkpath(map + QLatin1String(sub)))
                throw ETavFout(QStringLiteral("Map kon niet worden aangemaakt: ") + map + QLatin1String(sub));
        // The module's settings file: its classic mode and the data folder.
        // An existing file (a module installed in the standard place) is kept.
        const QString rvxIni = map + QStringLiteral("DLL/RVX.INI");
        if (!QFileInfo::exists(rvxIni)) {
            TTavIniFile moduleIni(rvxIni);
            moduleIni.WriteString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QStringLiteral("Classic"));
            moduleIni.WriteString(Bapi, BapiDirSleutel, UNCPadZonderBackslash(map));
        }
        // The program's settings last, so that a failure above leaves no
        // storage area named that does not exist.
        ini->WriteBool(programmaSectie, QStringLiteral("StartRVX"), false);
        WriteDirectory(*ini, Bapi, BapiDirSleutel, map);
        RvxStaat().FoldersGelezen = false;
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("Opslaggebied Zendvalk kon niet worden ingericht:\r\n") + FoutTekst(e);
        return false;
    }
}
