#pragma once

// Maintenance of the client database outside the row operations: the backup
// and compaction of the SQLite file that the schema upgrade asks first, the
// merging of person clients that share a citizen service number, the marking
// of the numbers of deleted clients, and the repairs of duplicate
// return-info rows, client types and the years of old send rows.
//
// A backup and a compaction are written to a temporary file beside their
// target and renamed into place: a file is either whole or not there, and the
// database file is replaced only by a complete, checked copy.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TTavDataModule;

// ---- backup and compaction (SQLite; nothing to do on PostgreSQL) ----

// The name of a backup made at the moment: "B" + the date-time as a day
// number (days since 30-12-1899, the time as fraction) times 1000000,
// rounded, + the extension of the database file (with its dot).
QString BackupNaam(const QDateTime& moment, const QString& databaseBestand);

// The folder of the backups: the setting "SQLBackUp" of section "Algemeen"
// when it names a folder that can be written, otherwise the database file's
// folder.
QString BackupMap(const QString& databaseBestand);

// Moves the finished copy `tijdelijk` into `map` under the backup name of the
// moment; an existing backup is never replaced: when two backups fall in the
// same millionth of a day the later one takes the next free number. Answers
// the path it got, or an empty string (the copy is then left where it was).
QString PlaatsBackup(const QString& tijdelijk, const QString& map, const QDateTime& moment,
                     const QString& databaseBestand);

// Copies the open SQLite database consistently (VACUUM INTO a temporary name,
// then a rename) into the backup folder. The copy has the rights of the
// database file, never more. False, reported, when it failed.
bool MaakBackUp(TTavDataModule& dm);

// Compacts the SQLite database: first a backup; without one nothing is
// compacted. The compacted copy is checked and renamed over the database
// file; on any failure the database file stays as it was and the answer is
// false. Always true on PostgreSQL. The connection is open again afterwards.
bool ComprimeerDatabase(TTavDataModule& dm, bool toonMelding);

// ---- duplicate person clients ----

// Every SoFiNummer that more than one TavPersonen row holds.
void GeefDubbeleSofinummers(TTavDataModule& dm, QStringList& lijst);

// The whole run of the main window's action: merges per duplicate number,
// marks the numbers of deleted clients and shows the outcome.
void OntdubbelSofinummers(TTavDataModule& dm);

// Merges every other client with the number into the client the number
// lookup gives (company: the companies' tax number).
void OntdubbelOpNummer(TTavDataModule& dm, const QString& nummer, QStringList& resultaat, bool bedrijf);

// Merges one client into another, in one transaction: its rows, documents,
// users, returns, sub-companies and client-year records go to the kept
// client, and the duplicate is marked deleted last. A return the kept client
// lacks moves over whole; where he has one of the same key, his stays his
// return (its document and workflow untouched), gets the duplicate's status
// lines and assessments and, where it lacks them, its notes, objections and
// tasks, and the duplicate's row no longer names a document. A failure rolls the whole merge back and raises. Nothing
// happens for the same client, clients of different offices, or a duplicate
// that is not active.
void OntdubbelKlant(TTavDataModule& dm, qint32 dubbel, qint32 behouden, QStringList& resultaat);

// Marks the numbers of deleted clients: the first eight digits + "X", or
// NULL when the number holds no digits.
void VerXfinummers(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// ---- repairs ----

// Merges a duplicate return-info row into the kept one in one transaction:
// tasks, notes and objections are copied where the kept return lacks them,
// requests, status lines and assessments move, then the duplicate goes. The
// first failing statement rolls everything back (reported).
void RepareerDubbeleAangifteInfo(TTavDataModule& dm, qint32 dubbel, qint32 behouden);

// The key check of the return-info rows without sub-number; true when every
// row passed. Changes nothing.
bool OntDubbelAangifteInfo(TTavDataModule& dm);

// Company clients typed 'v' whose company pays no corporate tax become 'b'.
void RepareerVenOfBedr(TTavDataModule& dm);

// The years of send rows made by older programs.
void RepareerJaarinVerzendINfo(TTavDataModule& dm);
