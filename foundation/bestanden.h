#pragma once

// File and folder utilities with Dutch error texts: storage folders that
// really accept files, copying, moving, deleting, listing and waiting for
// files that another program writes.

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

// Folders.
bool EnsureDir(const QString& map, QString& fout);
bool IsSchrijfbareMap(const QString& map);

// Deletes the folder with everything in it; true when the whole tree is gone.
// Symbolic links are removed, never followed. Refused (false) for "/", the home
// folder, a folder that is a link and anything outside the storage roots.
// In check mode nothing is deleted but empty folder trees: a file found makes
// the result false. Texts of what could not be removed go to meldingen.
bool VerwijderMapMetInhoud(const QString& map, QStringList* meldingen = nullptr, bool controleModus = false);
// The folders below which VerwijderMapMetInhoud may delete: the user data
// folder, the temporary folder and the registered storage folders.
void RegistreerOpslagWortel(const QString& map);
void WisOpslagWortels();

void GetFileList(const QString& map, QStringList& lijst, const QString& masker, bool recursief);

// Called per entry with its full path, its information and the base text;
// false stops the walk.
using TZoekCallback = std::function<bool(const QString& pad, const QFileInfo& info, const QString& basis)>;
// 0 the walk completed, 1 the callback stopped it, 2 nothing found for the path.
int ZoekBestanden(const QString& padMetMasker, bool recursief, const TZoekCallback& callback,
                  const QString& basis = QString());

// Files.
bool KopieerBestand(const QString& bron, const QString& doel, bool bestaandeHouden);
QString KopieerNaarMap(const QString& bestand, const QString& map = QString());
bool ForceRename(const QString& oudeNaam, const QString& nieuweNaam);
bool VerwijderBestand(const QString& bestand, QString& fout);
bool WisBestand(const QString& bestand);
QString ZetExtensie(const QString& bestandsnaam, const QString& extensie);
// The file `stam` + "." + `extensie` as it is spelled on disk: a file whose
// extension differs only in case ("Jansen.a21a" for "Jansen.A21A") is found
// too, as on a file system that ignores case. The name as given when no such
// file exists.
QString BestandMetExtensie(const QString& stam, const QString& extensie);
bool WaitForFile(const QString& bestand, int pogingen, QString& fout);
bool IsNieuwerBestand(const QString& a, const QString& b);
int IsAlleenLezen(const QString& bestand);

// File attributes. Only "read-only" has a counterpart here (the write
// permissions); the others are accepted and have no effect.
namespace kenmerk {
constexpr unsigned AlleenLezen = 0x01, Verborgen = 0x02, Systeem = 0x04, Archief = 0x20;
}
bool PlaatsBestandsKenmerken(const QString& bestand, unsigned kenmerken);
bool VerwijderBestandsKenmerken(const QString& bestand, unsigned kenmerken);

bool NaamPastBijMasker(const QString& bestandsnaam, const QString& masker);

// The copy routines flush a new file to the disk (fsync of its handle)
// before they rename it into place, so that a crash of the machine never
// leaves a renamed but empty file. Tests replace the call to watch it or to
// make it fail; an empty function restores fsync.
using TSchijfSync = std::function<bool(int handle)>;
void ZetSchijfSync(TSchijfSync sync);
void Wacht(int milliseconden);
