#pragma once

// The schema upgrade driver: brings a client database whose information row
// records an older update number up to the level this program expects, with
// the confirmation, the backup and compaction of an SQLite file, the upgrade
// steps, the built-in code tables and the data repairs. The update number is
// written only at the end, so a database is either at its old number (some
// steps possibly applied, which the steps tolerate) or at the current level.

#include <QString>

class TTavDataModule;

constexpr int kHuidigUpdateNummer = 62;
// The sub-version of the schema at the current update number; a database at
// the current number with a lower sub-version repeats the last steps.
inline const QString& HuidigeSubVersie()
{
    static const QString versie = QStringLiteral("59B");
    return versie;
}
constexpr int kHerhaalVanafUpdateNummer = 59;

// The warning shown when the login may not change the schema of a secured
// database.
QString GeenUpgradeRechtenTekst();
// The confirmation asked before an upgrade starts.
QString UpgradeBevestigingTekst();

// Whether the login may change the schema: always on an unsecured database;
// on PostgreSQL the owner of the schema's tables (or a member of its role).
bool MagSchemaWijzigen(TTavDataModule& dm);

// Calls the compaction without its message; a failure asks whether to go on
// (Ignore) or stop.
bool ComprimeerVoorUpdate(TTavDataModule& dm);

// Brings the schema to the current update number. Reads the update number
// and sub-version from the module's information row (LeesDatabaseInfo must
// have run). True when nothing was needed or the upgrade ended well; false
// when the user or the rights stopped it, a step failed, or an error
// occurred (reported). Then, on a secured PostgreSQL database and with a
// login that owns its tables, the role qx_user gets the table rights that the
// table catalogue gives and it still lacks.
bool VoerDatabaseUpdatesUit(TTavDataModule& dm);

// After the tables of a database have been made or found: a database whose
// code tables are still empty gets the built-in code rows and tax offices,
// then the information row is read, checked and the schema upgraded. False
// when the upgrade did not end well.
bool MaakDatabaseGereed(TTavDataModule& dm);
