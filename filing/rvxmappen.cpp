/*
 * Reads, keeps and changes the folders shared with the communication module, and determines which
 * module instance belongs to the client database. Reading fills one program-wide state from the
 * user's settings, then the office's central file, then the module's RVX.INI, and settles whether
 * database or classic mode applies. The path functions derive their answers from that state, so it
 * must be filled before they are used. Changing a folder stores it first and updates the state
 * only when that worked. CheckRVX repeats the reading and then requires an instance in database
 * mode or a send folder in classic mode.
 */
#include "filing/rvxmappen.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

const QString Bapi = QStringLiteral("Bapi");

// A folder with "/" separators and one trailing "/"; empty stays empty (an
// unset folder must not turn into the root).
QString MapMetSlash(const QString& map)
{
    return map.trimmed().isEmpty() ? QString() : MetSlash(PosixPad(map));
}
const QString RvxSectie = QStringLiteral("RVX");

bool BestaatBestand(const QString& pad) { return QFileInfo(pad).isFile(); }

// The central settings file when its name is known and it exists.
std::unique_ptr<TTavIniFile> NetwerkIni()
{
    const QString naam = NetwerkIniNaam();
    if (naam.isEmpty() || !QFileInfo::exists(naam)) return nullptr;
    return std::make_unique<TTavIniFile>(naam);
}

// The office's shared file is brought up to date only by a user whom the
// main window lets change it (without a main window: as the file allows).
bool MagCentraalWijzigen()
{
    // A main window that has not registered this question also counts as a yes.
    return !HoofdFormAanwezig() || !HoofdFormDiensten().magNetwerkIniWijzigen || HoofdFormDiensten().magNetwerkIniWijzigen();
}

// The settings object of the main window or a temporary one.
struct TIniGebruik {
    // Obtained at construction and given back by the destructor, so an exception in between gives
    // it back too. A copy of this struct would give it back twice.
    TTarvonikINI* ini = GeefIniBestand();
    ~TIniGebruik() { VrijIniBestand(ini); }
};

// Stores a folder under its key of section "Bapi"; shows a failure and
// answers false.
bool SchrijfBapiMap(const QString& map, const QString& sleutel, bool centraal)
{
    try {
        if (!map.isEmpty()) {
            const QString pad = QDir::fromNativeSeparators(map);
            // Only a path from the root is accepted: "/data/rvx" passes, "data/rvx" raises.
            // Checking and creating the folder come before any key is written, so a failure here
            // leaves the keys below untouched.
            if (!pad.startsWith(u'/')) throw ETavFout(QStringLiteral("Aanduiding schijf of netwerk ontbreekt of is onjuist"));
            if (!QDir().mkpath(pad)) throw ETavFout(QStringLiteral("Map kon niet worden aangemaakt"));
        }
        TIniGebruik gebruik;
        if (!map.isEmpty()) {
            WriteDirectory(*gebruik.ini, Bapi, sleutel, map);
        } else {
            // An empty folder means "use the standard", which is recorded by the absence of the
            // key.
            gebruik.ini->DeleteKey(Bapi, sleutel);
            TTavIniFile* admin = gebruik.ini->AdminIni();
            // Only these two keys are also removed from the all-users file, and a file that cannot
            // be written is passed over without a message.
            if (admin && (sleutel == QLatin1String("Uit_dir") || sleutel == QLatin1String("Web_dir")) &&
                QFileInfo(admin->FileName()).isWritable())
                admin->DeleteKey(Bapi, sleutel);
        }
        // The central file may hold the key only while the folder is central. If an old value
        // stayed there, the next HaalRVXdirsUitINI could put it over the user's own folder.
        if (auto netwerk = NetwerkIni()) {
            if (centraal && !map.isEmpty()) netwerk->WriteString(Bapi, sleutel, UNCPadZonderBackslash(map));
            else netwerk->DeleteKey(Bapi, sleutel);
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij het wijzigen of aanmaken van het opslaggebied\r\n") + map +
                         QStringLiteral("\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

// The value to store: empty when it equals the standard folder.
QString ZonderStandaard(const QString& map, const QString& standaard)
{
    // Storing nothing lets the folder follow its standard. With Bapi folder "/rvx/", choosing
    // "/rvx/Verzenden/EDIfact/" as send folder stores no value; once the Bapi folder becomes
    // "/nieuw/", GetVerzendDir() gives "/nieuw/Verzenden/EDIfact/".
    return !standaard.isEmpty() && ZelfdePad(map, standaard) ? QString() : map;
}

// The rights message of the settings for all users.
QString RechtenMelding(const QString& wat)
{
    return QStringLiteral("Uw account heeft onvoldoende rechten om het \r\n") + wat +
           QStringLiteral(" te wijzigen.\r\nSluit het programma af, meld u af bij Windows en \r\nmeld u weer aan met "
                          "een Administrator account.\r\nStart dan het programma op met Administrator rechten \r\n"
                          "(klik met de rechtermuistoets op het programma-icoon)");
}

// Also into the all-users file; false (after the message) when that fails
// while the value is not central and the file exists.
bool ZetVoorAlleGebruikers(const QString& sleutel, const QString& map, bool centraal, const QString& wat)
{
    if (ZetInIniAdmin(Bapi, sleutel, UNCPadZonderBackslash(map))) return true;
    TIniGebruik gebruik;
    if (!centraal && gebruik.ini->AdminIni() && QFileInfo::exists(gebruik.ini->AdminIni()->FileName())) {
        ToonMelding(RechtenMelding(wat), TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // Failing to write the all-users file is no obstacle for a central value, which goes into the
    // central file, or when there is no all-users file at all.
    return true;
}

}  // namespace

TRvxStaat& RvxStaat()
{
    static TRvxStaat staat;
    return staat;
}

// Puts back the defaults of the whole state, the chosen instance included; the folders have to be
// read again afterwards.
void ResetRvxStaat() { RvxStaat() = TRvxStaat(); }

bool HeeftUitDir() { return !RvxStaat().UitDir.isEmpty(); }
bool HeeftWebDir() { return !RvxStaat().WebDir.isEmpty(); }
QString GetBapiDir() { return MapMetSlash(RvxStaat().BapiDir); }
QString GetBapiProgDir() { return MapMetSlash(RvxStaat().BapiDirProg); }
QString GetInDir() { return MapMetSlash(RvxStaat().InDir); }
QString GetUitDir() { return MapMetSlash(RvxStaat().UitDir); }
QString GetEdifactDir() { return GetBapiDir() + QStringLiteral("Verzenden/EDIfact/"); }
QString GetVerzendDir()
{
    if (HeeftUitDir()) return GetUitDir();
    // With no Bapi folder, GetEdifactDir() would give the relative path "Verzenden/EDIfact/";
    // empty tells the caller that no send folder is set.
    return RvxStaat().BapiDir.isEmpty() ? QString() : GetEdifactDir();
}
// Falls back in two steps: without a Web folder the send folder "/uit/" is used, and without that
// one the EDIfact folder under the Bapi folder.
QString GetWebVerzendDir() { return HeeftWebDir() ? MapMetSlash(RvxStaat().WebDir) : GetVerzendDir(); }
QString GetVerzendVerslagBapiDir()
{
    return RvxStaat().DirVerzendverslag.isEmpty() ? GetBapiDir() + QStringLiteral("Verzendverslagen/")
                                                  : MapMetSlash(RvxStaat().DirVerzendverslag);
}
QString GetNetwerkIniDir()
{
    const QString naam = NetwerkIniNaam();
    return naam.isEmpty() ? QString() : MapMetSlash(QFileInfo(naam).absolutePath());
}
QString GetRvxIniNaam() { return GetBapiProgDir() + QStringLiteral("RVX.INI"); }
QString RvxProgrammaNaam()
{
    // Depends on the mode, which is known only after HaalRVXdirsUitINI has read it.
    return RvxStaat().UseRVXdatabase ? QStringLiteral("RvxDb.exe") : QStringLiteral("RvxClassic.exe");
}

QString StatusbestandWaiting()
{
    // Not only the folder but also the file name changes with a separate send folder:
    // "/uit/Waiting2.bpi" against "/rvx/Status/Waiting.bpi".
    return HeeftUitDir() ? GetUitDir() + QStringLiteral("Waiting2.bpi") : GetBapiDir() + QStringLiteral("Status/Waiting.bpi");
}
QString StatusbestandProcessing()
{
    return HeeftUitDir() ? GetUitDir() + QStringLiteral("Processing.bpi")
                         : GetBapiDir() + QStringLiteral("Status/Processing.bpi");
}
// This list and the two below stay under the Bapi folder, even when a separate send folder is set.
QString StatusbestandSended() { return GetBapiDir() + QStringLiteral("Status/Sended.bpi"); }
QString StatusbestandAccepted() { return GetBapiDir() + QStringLiteral("Status/Accepted.bpi"); }
QString StatusbestandArchive() { return GetBapiDir() + QStringLiteral("Status/Archive.bpi"); }

bool ZoekVerzendbestand(const QString& basisNaam, QString& pad)
{
    // The first hit wins, and folder goes before extension: "x.edi" in the separate send folder is
    // chosen over "x.xbrl" in the EDIfact folder. The EDIfact folder is searched even when a
    // separate one is set, so files lying there are still found.
    QStringList mappen;
    if (HeeftUitDir()) mappen << GetUitDir();
    mappen << GetEdifactDir();
    if (HeeftWebDir()) mappen << GetWebVerzendDir();
    for (const QString& map : mappen) {
        for (const char* ext : {".xbrl", ".xml", "", ".edi"}) {
            const QString kandidaat = map + basisNaam + QLatin1String(ext);
            if (BestaatBestand(kandidaat)) {
                pad = kandidaat;
                return true;
            }
        }
    }
    pad.clear();
    return false;
}

bool ZoekVerzendverslag(const QString& basisNaam, QString& pad)
{
    // The order is the preference when several forms of one report exist: a PDF is chosen over an
    // RTF of the same name. Without a hit the path is emptied, so no earlier value lingers.
    for (const char* ext : {".pdf", ".rtf", ".txt", ".htm", ".xml", ".xbrl"}) {
        const QString kandidaat = GetVerzendVerslagBapiDir() + basisNaam + QLatin1String(ext);
        if (BestaatBestand(kandidaat)) {
            pad = kandidaat;
            return true;
        }
    }
    pad.clear();
    return false;
}

void ZetBapiDir(const QString& map, bool centraal)
{
    // The all-users file comes first: when it refuses, the user's settings, the central file and
    // the state all keep the old folder.
    if (!ZetVoorAlleGebruikers(QStringLiteral("Bapi_DIR"), map, centraal, QStringLiteral("opslaggebied gegevens RVX")))
        return;
    if (SchrijfBapiMap(map, QStringLiteral("Bapi_DIR"), centraal)) RvxStaat().BapiDir = MapMetSlash(map);
}

void ZetBapiProgDir(const QString& map, bool centraal)
{
    // Looks for the program of the current mode, RvxDb.exe or RvxClassic.exe. Its absence only
    // warns: with Ignore the folder is stored all the same, with any other answer nothing changes.
    if (!BestaatBestand(MapMetSlash(map) + RvxProgrammaNaam())) {
        if (ToonMelding(QStringLiteral("Programmabestand Zendvalk \r\nniet gevonden in :\r\n") + map,
                        TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) != mr::Ignore)
            return;
    }
    if (!ZetVoorAlleGebruikers(QStringLiteral("Bapi_DIR_PROG"), map, centraal,
                               QStringLiteral("opslaggebied programmabestanden RVX")))
        return;
    if (SchrijfBapiMap(map, QStringLiteral("Bapi_DIR_PROG"), centraal)) RvxStaat().BapiDirProg = MapMetSlash(map);
}

void ZetInDir(const QString& map, bool centraal)
{
    if (SchrijfBapiMap(map, QStringLiteral("In_Dir"), centraal)) RvxStaat().InDir = MapMetSlash(map);
}

void ZetUitDir(const QString& map, bool centraal)
{
    const QString waarde = ZonderStandaard(map, GetEdifactDir());
    if (SchrijfBapiMap(waarde, QStringLiteral("Uit_dir"), centraal)) RvxStaat().UitDir = MapMetSlash(waarde);
}

void ZetWebDir(const QString& map, bool centraal)
{
    // The standard here is the send folder in force at this moment, so when both change, set the
    // send folder first. With send folder "/uit/", choosing "/uit/" stores nothing and the Web
    // folder keeps following it.
    const QString waarde = ZonderStandaard(map, GetVerzendDir());
    if (SchrijfBapiMap(waarde, QStringLiteral("Web_dir"), centraal)) RvxStaat().WebDir = MapMetSlash(waarde);
}

void ZetVerzendVerslagDir(const QString& map, bool centraal)
{
    const QString waarde = ZonderStandaard(map, GetBapiDir() + QStringLiteral("Verzendverslagen/"));
    if (SchrijfBapiMap(waarde, QStringLiteral("Dir_Verzendverslag"), centraal))
        RvxStaat().DirVerzendverslag = MapMetSlash(waarde);
}

std::function<bool(const QString& caption, QString& map)>& RvxMapKiezer()
{
    static std::function<bool(const QString&, QString&)> kiezer;
    return kiezer;
}

bool KiesWebDir()
{
    QString map = GetWebVerzendDir();
    // Without a registered picker this counts as a cancelled choice.
    if (!RvxMapKiezer() || !RvxMapKiezer()(QStringLiteral("Opslaggebied via Webservice te verzenden bestanden"), map)) return false;
    // The new folder is stored centrally only if the present one was central. True tells that a
    // folder was chosen; a failure to store it is shown by SchrijfBapiMap.
    ZetWebDir(map, RvxStaat().CentraalWebDir);
    return true;
}

int32_t RvxVersieNummer(const QString& versie)
{
    const int punt = versie.indexOf(u'.');
    if (punt < 0) return 0;
    QString cijfers;
    // Keeps the digits up to and including the first decimal: "12.85" is cut to "12.8" and gives
    // 128, "9.5" gives 95. Text without a point, such as "Niet_gevonden", gives 0.
    for (const QChar c : versie.left(punt + 2))
        if (c.isDigit()) cijfers += c;
    bool ok = false;
    const int32_t n = cijfers.toInt(&ok);
    return ok ? n : 0;
}

QString RvxVersieVoorNetwerkIni(const QString& versie)
{
    // Only a version with two characters before the point gets the extra "9": "12.85" becomes
    // "912.85", while "9.50" stays as it is. Readers take it off again with
    // VerwijderVoorloopNegen.
    return versie.size() > 2 && versie[2] == u'.' ? QStringLiteral("9") + versie : versie;
}

bool HaalRVXdirsUitINI(QString& fout, const QString& programmaSectie)
{
    TRvxStaat& s = RvxStaat();
    // Holds the step in progress, so that the message for an unexpected exception can tell where
    // it happened.
    QString stap = QStringLiteral("init");
    fout.clear();
    try {
        // The state outlives this call, so the flags of an earlier reading must be cleared first.
        // StartRVX stays true unless the settings of the main window turn it off.
        s.StartRVX = true;
        s.NetwerkIniAanwezig = s.CentraalBapiDir = s.CentraalBapiDirProg = s.CentraalInDir = s.CentraalUitDir =
            s.CentraalVerzendverslag = s.CentraalWebDir = false;

        stap = QStringLiteral("Lezen uit TarvonikLokaal.ini");
        {
            TIniGebruik gebruik;
            TTarvonikINI& ini = *gebruik.ini;
            s.BapiDir = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("Bapi_DIR")));
            s.BapiDirProg = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("Bapi_DIR_PROG")));
            s.InDir = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("In_Dir")));
            s.UitDir = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("Uit_dir")));
            s.DirVerzendverslag = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("Dir_Verzendverslag")));
            s.WebDir = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("Web_dir")));
            s.TempDir = MapMetSlash(ReadDirectory(ini, Bapi, QStringLiteral("TEMP_dir")));
            s.LocalSettingsBapiDir = ini.ReadBool(Bapi, QStringLiteral("LocalSettingsBapiDir"), false);
        }
        if (HoofdFormAanwezig() && HoofdFormDiensten().iniBestand) {
            if (TTarvonikINI* hoofdIni = HoofdFormDiensten().iniBestand())
                s.StartRVX = hoofdIni->ReadBool(programmaSectie, QStringLiteral("StartRVX"), true);
        }

        QString netwerkModus, netwerkVersie;
        if (auto netwerk = NetwerkIni()) {
            stap = QStringLiteral("Lezen uit TarvonikNetwerk.ini");
            s.NetwerkIniAanwezig = true;
            auto neem = [&](const char* sleutel, QString& doel, bool& centraal) {
                const QString waarde = netwerk->ReadString(Bapi, QLatin1String(sleutel), QString());
                // A central folder replaces the user's own only when it is usable; otherwise the
                // user's folder stays and is not marked central.
                if (!waarde.isEmpty() && IsBruikbareMap(waarde, false)) {
                    doel = MapMetSlash(waarde);
                    centraal = true;
                }
            };
            // Only for the Bapi folder can a user hold on to a local value against the central
            // one.
            if (!s.LocalSettingsBapiDir) neem("Bapi_DIR", s.BapiDir, s.CentraalBapiDir);
            neem("Bapi_DIR_PROG", s.BapiDirProg, s.CentraalBapiDirProg);
            neem("In_Dir", s.InDir, s.CentraalInDir);
            neem("Dir_Verzendverslag", s.DirVerzendverslag, s.CentraalVerzendverslag);
            neem("Web_dir", s.WebDir, s.CentraalWebDir);
            neem("Uit_dir", s.UitDir, s.CentraalUitDir);
            netwerkModus = netwerk->ReadString(RvxSectie, QStringLiteral("RvxMode"), QStringLiteral("Niet_gevonden"));
            netwerkVersie = VerwijderVoorloopNegen(netwerk->ReadString(RvxSectie, QStringLiteral("Versie"), QStringLiteral("0.0")));
        }

        stap = QStringLiteral("Controleren RVX programmabestanden");
        // Must come before the checks below, which build their paths on the program folder:
        // "/rvx/" gives "/rvx/DLL/".
        if (s.BapiDirProg.isEmpty() && !s.BapiDir.isEmpty()) s.BapiDirProg = GetBapiDir() + QStringLiteral("DLL/");
        // Either program will do, because the mode is only read further on. With StartRVX off, a
        // missing program is accepted.
        if (s.StartRVX && !BestaatBestand(GetBapiProgDir() + QStringLiteral("RvxDb.exe")) &&
            !BestaatBestand(GetBapiProgDir() + QStringLiteral("RvxClassic.exe"))) {
            fout = QStringLiteral("Zendvalk is niet gevonden op uw systeem.\r\nDownload en installeer Zendvalk vanaf:\r\n"
                                  "de website van de leverancier van de communicatiemodule");
            return false;
        }

        stap = QStringLiteral("Controleren RVX.ini");
        QString modus;
        bool modusGeldig = false;
        const QString rvxIni = GetRvxIniNaam();
        if (QFileInfo::exists(rvxIni)) {
            try {
                TTavIniFile ini(rvxIni);
                modus = ini.ReadString(RvxSectie, QStringLiteral("RvxMode"), QStringLiteral("Niet_gevonden"));
                s.VersieTekst = VerwijderVoorloopNegen(ini.ReadString(RvxSectie, QStringLiteral("Versie"), QStringLiteral("Niet_gevonden")));
                s.VersieNummer = RvxVersieNummer(s.VersieTekst);
                // A known Bapi folder is passed on to the module's own file, so that both sides
                // work in the same folder; when none is known, the module's value is taken over
                // instead.
                if (!s.BapiDir.isEmpty()) {
                    try {
                        ini.WriteString(Bapi, QStringLiteral("Bapi_DIR"), UNCPadZonderBackslash(s.BapiDir));
                    } catch (const std::exception&) {
                        // The module's own file may be read-only for this user.
                    }
                } else {
                    s.BapiDir = MapMetSlash(ini.ReadString(Bapi, QStringLiteral("Bapi_DIR"), QString()));
                }
                // Only "db" and "Classic", in either case of letters, count as a mode; anything
                // else lets the central file decide below.
                modusGeldig = modus.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0 ||
                              modus.compare(QLatin1String("Classic"), Qt::CaseInsensitive) == 0;
            } catch (const std::exception& e) {
                // When the module need not start, a failed reading is no error: the mode stays
                // invalid and the central file, if present, supplies mode and version.
                if (s.StartRVX) {
                    fout = QStringLiteral("Fout bij lezen ") + rvxIni + QStringLiteral("\r\n") + FoutTekst(e);
                    return false;
                }
            }
        } else if (s.StartRVX) {
            fout = QStringLiteral("Bestand niet gevonden:\r\n") + rvxIni +
                   QStringLiteral("\r\nDe installatie is niet correct uitgevoerd en/of \r\nhet opslaggebied "
                                  "programmabestanden is onjuist. ");
            return false;
        }

        if (s.NetwerkIniAanwezig) {
            // RVX.INI leads as long as its mode is valid; the central file then only receives a
            // differing mode or version. Both versions are compared without the leading "9", or
            // every reading would see a difference.
            if (!modusGeldig) {
                modus = netwerkModus;
                s.VersieTekst = netwerkVersie;
                s.VersieNummer = RvxVersieNummer(s.VersieTekst);
            } else if ((modus != netwerkModus || s.VersieTekst != netwerkVersie) && MagCentraalWijzigen()) {
                stap = QStringLiteral("Bijwerken TarvonikNetwerk.ini");
                try {
                    if (auto netwerk = NetwerkIni()) {
                        netwerk->WriteString(RvxSectie, QStringLiteral("RvxMode"), modus);
                        netwerk->WriteString(RvxSectie, QStringLiteral("Versie"), RvxVersieVoorNetwerkIni(s.VersieTekst));
                    }
                } catch (const std::exception&) {
                    // The central file is shared; another workstation brings it up to date.
                }
            }
        }

        stap = QStringLiteral("Set USeRVXdatabase");
        // Every mode except "Classic" means database mode, also an empty one or "Niet_gevonden".
        s.UseRVXdatabase = modus.compare(QLatin1String("Classic"), Qt::CaseInsensitive) != 0;

        stap = QStringLiteral("Check BAPI_DIR");
        QString reden;
        // Nothing works without the Bapi folder, so a failure ends the reading here.
        if (!OKdir(s.BapiDir, true, false, reden)) {
            fout = QStringLiteral("Opslaggebied gegevens Zendvalk:\r\n") + s.BapiDir + QStringLiteral("\r\n") + reden;
            return false;
        }
        QString inReden;
        // The In folder has a fallback instead: "EKA/" under the Bapi folder, for this session's
        // state only.
        if (!OKdir(s.InDir, true, false, inReden)) s.InDir = GetBapiDir() + QStringLiteral("EKA/");

        // Set only after a complete pass; the early returns above do not reach it.
        s.FoldersGelezen = true;
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("Fout in HaalRVXdirsUitINI (") + stap + QStringLiteral("): \r\n") + FoutTekst(e);
        return false;
    }
}

bool RvxOpslaggebiedBekend(TTavDataModule& dm, const QString& map)
{
    // Classic mode has no instances to look up, so any folder passes.
    if (!RvxStaat().UseRVXdatabase) return true;
    // A row may hold the folder in the form written to the settings or with a closing slash, so
    // both are tried.
    return ZoekRvxOpslaggebied(dm, UNCPadZonderBackslash(map)) != 0 || ZoekRvxOpslaggebied(dm, MapMetSlash(map)) != 0;
}

void HaalRvxRecord(TTavDataModule& dm, int32_t id, TTavRvxRec& rec)
{
    if (!GetRvxInfo(dm, id, rec))
        throw ETavFout(QStringLiteral("Rvx record met ID = ") + QString::number(id) + QStringLiteral(" niet gevonden"));
}

bool RvxInstantieBruikbaar(TTavDataModule& dm, int32_t id, bool mapControle, int32_t& gevondenID)
{
    TTavRvxRec rec;
    // An id of 0 stands for "no instance". On refusal gevondenID keeps the caller's value, so it
    // may be read only after true.
    if (id == 0 || !GetRvxInfo(dm, id, rec)) return false;
    // In a secured database the user also needs rights to the document group of the instance.
    if (IsBeveiligdeDatabase(dm) && !HeeftRechtOpDocumentgroep(dm, rec.BlobTabDocs)) return false;
    if (mapControle && !IsBruikbareMap(rec.Opslaggebied, false)) return false;
    gevondenID = rec.ID;
    return true;
}

bool RvxInstantieActief(TTavDataModule& dm)
{
    int32_t id = 0;
    return RvxStaat().UseRVXdatabase && RvxInstantieBruikbaar(dm, RvxStaat().HuidigeInstantie, false, id);
}

int32_t GetRVXid(TTavDataModule& dm)
{
    try {
        int32_t id = 0;
        qint32 modus = 0, rvx = 0;
        TDatumTijd datum = 0;
        const qint32 gebruiker = static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID);
        // Order of preference: the user's own choice, the instance on the current Bapi folder, the
        // office's instance, then the lowest usable ID. Only the user's choice has its folder
        // checked as well.
        if (GetRvxDispMode(dm, gebruiker, modus, datum, rvx) && RvxInstantieBruikbaar(dm, rvx, true, id)) return id;
        if (IsBruikbareMap(RvxStaat().BapiDir, false)) {
            const qint32 opMap = ZoekRvxOpslaggebied(dm, UNCPadZonderBackslash(RvxStaat().BapiDir));
            if (RvxInstantieBruikbaar(dm, opMap, false, id)) return id;
        }
        if (RvxInstantieBruikbaar(dm, HuidigKantoor().RvxID, false, id)) return id;
        const qint64 hoogste = GetHoogsteWaarde(dm, QStringLiteral("TavRVX"), QStringLiteral("ID"), QString());
        // IDs may have gaps, so each number is tried: a highest ID of 3 tries 1, 2 and 3. Above
        // 1000 the search is skipped altogether rather than cut short.
        if (hoogste <= 1000)
            for (qint32 kandidaat = 1; kandidaat <= hoogste; ++kandidaat)
                if (RvxInstantieBruikbaar(dm, kandidaat, false, id)) return id;
        return 0;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in GetRVXid: ") + FoutTekst(e));
        return 0;
    }
}

bool CheckRVX(TTavDataModule& dm, QString& fout)
{
    try {
        if (!HaalRVXdirsUitINI(fout)) return false;
        TRvxStaat& s = RvxStaat();
        if (s.UseRVXdatabase) {
            TTavKantoorRec kantoor;
            // Done before the search, because GetRVXid reads the instance of the current office.
            if (!GetKantoor(dm, HuidigKantoor().ID, kantoor)) LaadKantoor(ModuleStaat(dm).HuidigeGebruiker.KantoorID);
            // An instance chosen earlier stays in use while its row exists; only otherwise is a
            // new one sought.
            if (s.HuidigeInstantie != 0 && RvxBestaat(dm, s.HuidigeInstantie, false)) return true;
            const int32_t id = GetRVXid(dm);
            if (id == 0) {
                fout = QStringLiteral("Er is geen enkele RVX instantie aanwezig. \r\nStart RVX database en volg de Wizard. \r\n"
                                      "Of ga in RVX database naar het menu Instanties en kies hier \r\nvoor \"Nieuwe "
                                      "instantie\" dan wel \"Converteren uit Classic\" ");
                return false;
            }
            s.HuidigeInstantie = id;
            try {
                // The row is fetched afresh so that only its instance changes, and the office in
                // memory follows once the row is stored. Without a row this step is skipped and
                // the instance still counts.
                if (GetKantoor(dm, HuidigKantoor().ID, kantoor)) {
                    kantoor.RvxID = id;
                    BergKantoor(dm, kantoor);
                    HuidigKantoor().RvxID = id;
                }
            } catch (const std::exception& e) {
                fout = QStringLiteral("Fout bij aanpassen RVX-instantie kantoor ") + HuidigKantoor().Naam +
                       QStringLiteral("\r\n") + FoutTekst(e);
                return false;
            }
            return true;
        }
        // Classic mode exchanges files only, so a send folder is all that has to be present.
        const QString map = GetVerzendDir().trimmed();
        if (map.isEmpty()) {
            fout = QStringLiteral("Opslaggebied te verzenden bestanden niet opgegeven");
            return false;
        }
        return EnsureDir(map, fout);
    } catch (const std::exception& e) {
        fout = QStringLiteral("Fout in CheckRVX:\r\n") + FoutTekst(e);
        return false;
    }
}
