#pragma once

// A cooperative lock on a named resource shared by program instances on the
// same (also a network) folder, kept in two companion files next to it:
//   "<name>!"  the guard, held with an exclusive file lock around every look
//              at the holder, so that reading, checking and writing the
//              holder is one step for all cooperating processes;
//   "<name>#"  the holder: 4-byte little-endian records; the resource is
//              locked when the first non-zero record is -1. The taker's
//              identity (user, host, process) follows the -1 record as text.
// The lock is advisory: it only works between callers of these routines.

#include <QString>

namespace vergrendeling {
constexpr int Genomen = 0;
constexpr int AlVergrendeld = 5;
constexpr int PadNietGevonden = 3;
constexpr int Toegang = 5;
constexpr int Bezet = 32;      // the guard stayed taken by another process
constexpr int Algemeen = 31;
}  // namespace vergrendeling

// 0 when the lock was taken; 5 when the resource is already locked; any other
// value is the file error code of the step that failed.
int VergrendelBestand(const QString& naam);

// Releases the caller's own lock. 0 when the holder could be examined: the
// lock is freed when this process holds it, or when it is not locked with -1
// at all. A lock of another holder is left and gives 5, unless beheerder is
// set: an administrator may free any lock. Otherwise the file error code.
int OntgrendelBestand(const QString& naam, bool beheerder = false);

// The recorded holder of a lock ("user@host:process"); empty when the
// resource is not locked or its holder is unknown.
QString VergrendeldDoor(const QString& naam);

// This process's identity as recorded in a holder file.
QString EigenVergrendelaar();
