#pragma once

// Which person of the return a client of the database is.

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
// The full name of a person from the fields 10114, 10115 and 10021.
QString VolledigeNaam(const std::function<QString(int, int)>& veld, int persoon);
}  // namespace klant
