#pragma once

// Paths: storing, comparing and showing folders, and the tests that decide
// whether a folder is usable as a storage folder ("opslaggebied").
//
// Paths are POSIX. A stored path is kept in canonical absolute form (the
// counterpart of the old network-name form, NaarUNCPad); a path read with
// backslashes has them turned into "/". Drive letters do not exist: the
// "drive" of a path is the mounted file system it lies on.

#include <QString>
#include <QStringList>

// The path trimmed, with backslashes turned into "/".
QString PosixPad(const QString& pad);

// A folder with exactly one trailing "/" (the root stays "/"), and without.
QString MetSlash(const QString& map);
QString ZonderSlash(const QString& map);

// Drive types.
namespace stationstype {
constexpr int GeenWortel = 1;
constexpr int Vast = 3;
constexpr int Netwerk = 4;
}  // namespace stationstype

// The path display preference (process-wide): 1 as the user gave it (the
// value at start), 2 in stored (canonical) form, 0 the path as given.
// ZetPadWeergaveVoorkeur maps the main window's preference: 0 gives 1, 1
// gives 2, any other 0.
int PadWeergave();
void ZetPadWeergave(int modus);
void ZetPadWeergaveVoorkeur(int voorkeur);

int GeefStationstype(const QString& pad);
bool IsVasteSchijf(const QString& pad);
bool HeeftGeldigeSchijf(const QString& pad);
// The root folders of all mounted file systems.
void GeefStations(QStringList& lijst);

QString NaarUNCPad(const QString& pad);
QString UNCPadZonderBackslash(const QString& pad);
QString UNCNaarStationsletter(const QString& pad);
QString DisplayPath(const QString& pad);

// Both non-empty and equal in stored form without trailing "/". Compared with
// regard to case: on this file system two names in other case are two folders.
bool ZelfdePad(const QString& a, const QString& b);
bool IsZelfdePad(const QString& a, const QString& b);

// There are no short names: the path as given.
QString LangePadnaam(const QString& pad);
QString KorteNaarLangeNaam(const QString& pad);
// The folder part of a path, with trailing "/".
QString PadZonderStation(const QString& pad);
// The folder exists and it or a parent is hidden (its name begins with ".").
bool InVerborgenMap(const QString& map);

bool IsBruikbareMap(const QString& map, bool schrijfTest);
QString GeldigeMapMetBackslash(const QString& map);

// Checks (and where needed creates) a storage folder; gives the Dutch error text.
bool OKdir(const QString& map, bool moetBestaan, bool schrijfTest, QString& fout);
