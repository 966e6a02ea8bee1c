#pragma once

// Which person of the return a client of the database is, and the checks on
// personal numbers and names that this needs.

#include <QString>

#include <cstdint>
#include <functional>

// BepaalAangOfEcht: which person of the open return (0 or 1) a client of the
// database is, by personal number, then full name, then date of birth; false
// when the client is not found or none of the three decides. Reports its
// own failures as "BepaalAangOfEcht: " + reason.
bool BepaalAangOfEcht(int& persoon, int32_t klantID);

// The same against the person data given by `veld` (person, field number),
// for a return that is not (yet) the open one.
bool BepaalAangOfEchtVoor(int& persoon, int32_t klantID, const std::function<QString(int, int)>& veld);

namespace klant {
// Digits only; empty when there are none; else padded on the left with "0" to 9.
QString NormaliseerBSN(const QString& tekst);
// A nine-digit personal number that passes the 11-test (weights 9..2 and -1);
// eight digits are tested with a 0 in front.
bool IsGeldigBSN(const QString& tekst);
// first, middle (when not empty) and last joined by single blanks, trimmed.
QString SamengesteldeNaam(const QString& eerste, const QString& midden, const QString& laatste);
// The full name of a person from the fields 10114, 10115 and 10021.
QString VolledigeNaam(const std::function<QString(int, int)>& veld, int persoon);
}  // namespace klant
