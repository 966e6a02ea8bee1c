#pragma once

// The program's start-up work and its embedded database.

#include <QString>

class QSqlError;

// Registers the services that higher folders give to lower ones and builds
// the global tables (box table, calculation steps, year constants), in the
// program's fixed start-up order. Run once, before any window opens.
void VoerOpstartWerkUit();

// The embedded SQLite database of this user: the user data folder +
// "Database/ib2021.db".
QString EmbeddedDatabasePad();

// Checks an existing SQLite database file before it is opened for writing,
// without changing it. False with the reason for a damaged file or one that
// is no database, a file or folder this user cannot write, and a file that
// another program holds locked.
bool ControleerBestaandeDatabase(const QString& pad, QString& reden);

// The reason SQLite's error gives for an existing database that cannot be
// opened or checked: in use, a full disk, read-only, damaged (only when
// SQLite says so), or a fault of the disk.
QString DatabaseFoutMelding(const QString& pad, const QSqlError& fout);

// Opens the embedded SQLite database, creating the folder (owner and group
// only) and a complete new database on first start. Answers false, with the
// reason, when the database cannot be opened or made.
bool OpenEmbeddedDatabase(QString& reden);

// Creates a complete client database on the server named by the database
// access settings in the given settings file (section "Algemeen"). The
// password is taken by the server client from ~/.pgpass or PGPASSWORD. A
// "PassWord" still found in the shared file is used, but only with a warning
// on standard error that tells the administrator to move it to ~/.pgpass.
// Answers false, with the reason, on failure.
bool MaakServerDatabase(const QString& instellingenBestand, QString& reden);

// The warning about a password in the shared settings file.
QString WachtwoordInGedeeldBestandWaarschuwing(const QString& instellingenBestand);

// Registers the client database's services to the return document (client
// links, sub-documents, persons by personal number, the database's identity).
// Done when a database has been opened.
void RegistreerDatabaseDiensten();
