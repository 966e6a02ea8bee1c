#pragma once

// Where the electronic communication module keeps its folders and settings,
// which mode it runs in (classic, with files and lists; database, with rows
// in the client database), which module instance serves the office, and the
// check before a send file is placed. Every other part of the filing side
// asks here for its paths. Folders end in "/".

#include <QString>

#include <cstdint>
#include <functional>

class TTavDataModule;
struct TTavRvxRec;

// The module's state for this process; filled by HaalRVXdirsUitINI and the setters.
struct TRvxStaat {
    QString BapiDir, BapiDirProg, InDir, UitDir, DirVerzendverslag, WebDir, TempDir;
    bool LocalSettingsBapiDir = false;
    bool StartRVX = true;
    bool UseRVXdatabase = true;
    QString VersieTekst;
    int32_t VersieNummer = 0;
    // The value came from the central settings file.
    bool NetwerkIniAanwezig = false, CentraalBapiDir = false, CentraalBapiDirProg = false, CentraalInDir = false,
         CentraalUitDir = false, CentraalVerzendverslag = false, CentraalWebDir = false;
    bool FoldersGelezen = false;
    int32_t HuidigeInstantie = 0;  // the TavRVX row serving this user and office
};
TRvxStaat& RvxStaat();
void ResetRvxStaat();

bool HeeftUitDir();
bool HeeftWebDir();
QString GetBapiDir();
QString GetBapiProgDir();
QString GetInDir();
QString GetUitDir();
QString GetEdifactDir();
QString GetVerzendDir();
QString GetWebVerzendDir();
QString GetVerzendVerslagBapiDir();
QString GetNetwerkIniDir();
QString GetRvxIniNaam();
QString RvxProgrammaNaam();

QString StatusbestandWaiting();
QString StatusbestandProcessing();
QString StatusbestandSended();
QString StatusbestandAccepted();
QString StatusbestandArchive();

// The send file and the send report of a send by its base name (its message
// id); false and empty when none exists.
bool ZoekVerzendbestand(const QString& basisNaam, QString& pad);
bool ZoekVerzendverslag(const QString& basisNaam, QString& pad);

// Setters of the folders: stored in the local settings (and, with `centraal`,
// in the central file) and taken into the state. Failures are shown and
// leave the stored value as it was.
void ZetBapiDir(const QString& map, bool centraal);
void ZetBapiProgDir(const QString& map, bool centraal);
void ZetInDir(const QString& map, bool centraal);
void ZetUitDir(const QString& map, bool centraal);
void ZetWebDir(const QString& map, bool centraal);
void ZetVerzendVerslagDir(const QString& map, bool centraal);
// Asks for the web-service folder with the registered folder chooser; true
// when one was chosen.
bool KiesWebDir();
std::function<bool(const QString& caption, QString& map)>& RvxMapKiezer();

// Reads and checks the folders, the mode and the version; never raises.
bool HaalRVXdirsUitINI(QString& fout, const QString& programmaSectie = QStringLiteral("Bswkvk9661"));
// "12.7" gives 127; 0 without a "." or a number.
int32_t RvxVersieNummer(const QString& versie);
// The version as the central file stores it: a "9" in front when its third
// character is "." (12.7 becomes 912.7); readers remove that 9 again.
QString RvxVersieVoorNetwerkIni(const QString& versie);

bool RvxOpslaggebiedBekend(TTavDataModule& dm, const QString& map);
void HaalRvxRecord(TTavDataModule& dm, int32_t id, TTavRvxRec& rec);
bool RvxInstantieBruikbaar(TTavDataModule& dm, int32_t id, bool mapControle, int32_t& gevondenID);
bool RvxInstantieActief(TTavDataModule& dm);
int32_t GetRVXid(TTavDataModule& dm);
// The gate before placing a send file; never raises.
bool CheckRVX(TTavDataModule& dm, QString& fout);
