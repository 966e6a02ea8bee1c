/*
 * Holds one process-wide set of database callbacks that registering or resetting replaces as a
 * whole, so a reference handed out earlier then sees the new set.
 */
#include "returndoc/orvdatabasediensten.h"

namespace {
TOrvDatabaseDiensten& Diensten()
{
    static TOrvDatabaseDiensten d;
    return d;
}
}  // namespace

void RegistreerOrvDatabaseDiensten(TOrvDatabaseDiensten diensten) { Diensten() = std::move(diensten); }

const TOrvDatabaseDiensten& OrvDatabaseDiensten() { return Diensten(); }

void ResetOrvDatabaseDiensten() { Diensten() = TOrvDatabaseDiensten{}; }

bool DataModuleAanwezig() { return static_cast<bool>(Diensten().databaseID); }

int OpslagModus()
{
    // A registered callback decides even without a data module.
    if (Diensten().opslagModus) return Diensten().opslagModus();
    return DataModuleAanwezig() ? 1 : 0;
}
