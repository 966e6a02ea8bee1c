/*
 * Keeps one connect function for the whole process in a function-local static, which exists from
 * its first use.
 */
#include "shell/databaseverbinding.h"

namespace {
TDatabaseVerbinder& Verbinder()
{
    static TDatabaseVerbinder verbinder;
    return verbinder;
}
}  // namespace

void RegistreerDatabaseVerbinder(TDatabaseVerbinder verbinder) { Verbinder() = std::move(verbinder); }
const TDatabaseVerbinder& DatabaseVerbinder() { return Verbinder(); }
void HerstelDatabaseVerbinder() { Verbinder() = nullptr; }
