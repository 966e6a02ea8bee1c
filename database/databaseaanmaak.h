#pragma once

// Turns an empty client database into a complete one: the base tables and
// the thirty own tables with all their columns, keys and indexes, the blob
// storage table(s) and the database information row. The embedded SQLite
// database is made this way on first start; a PostgreSQL database by the
// administrator's creation command.
//
// The schema that results is the one the upgrade steps lead to: the
// information row records the last upgrade step, so that no step runs on it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TConStrInfo;
class TTavDataModule;

// The schema upgrade step that a new database is at.
constexpr int kNieuweDatabaseUpdateNummer = 62;

// The order in which the tables are created, so that every foreign key
// refers to a table that already exists.
const QStringList& AanmaakVolgorde();

// Creates every missing table in one transaction; tables that exist are left
// as they are. On a secured database the roles qx_user and qx_dorop are made
// when missing and may use the schema, every table is granted, and the
// storage table of qx_dorop is made (granted to qx_dorop only). Answers false, with nothing changed, when a step failed; the failure
// has been reported.
bool MaakVolledigeDatabase(TTavDataModule& dm);

// Makes one document group on a secured database: a role without login of
// that name, its storage table "TavB_" + name (granted to that role only),
// and the roles qx_lijstop, qx_NAWop and qx_vtoop when missing. What exists is left as
// it is. False, with the reason in LaatsteFout and nothing changed, when a
// step failed or the name cannot be a group (DocumentgroepBezwaar).
bool MaakDocumentgroep(TTavDataModule& dm, const QString& groep);

// The name of the first document group that the creation command makes:
// "Documentgroep" of section "Algemeen" of its settings file.
constexpr const char* kStandaardDocumentgroep = "kantoor";

// Makes the PostgreSQL database named by the access settings when it does not
// exist yet and the login may create databases. On a secured database the
// document group `groep` is checked first (DocumentgroepBezwaar): a group
// that cannot be one makes nothing. False with a Dutch reason, which says
// what the server's administrator must run when the login may not make
// databases. When the server cannot be reached it answers true: the connect
// that follows names the cause.
bool MaakServerDatabaseIndienNodig(const TConStrInfo& info, const QString& groep, QString& reden);

// Why `groep` cannot be a document group, in Dutch; empty when it can (a
// plain name of no existing role and no name the server reserves, or of an
// empty plain group: no login, no role attributes, member of no role, owner
// of nothing on the server, no members and no rights anywhere). A group of
// the office's database `eigenDatabase` may have members (its advisers) and
// rights in that database. Asked on the open PostgreSQL connection db.
QString DocumentgroepBezwaar(QSqlDatabase db, const QString& groep, const QString& eigenDatabase = QString());
// The same on the connected database: the group counts as the database's
// own when its storage table exists there.
QString DocumentgroepBezwaarInDatabase(TTavDataModule& dm, const QString& groep);

// The message of a document group that was refused or failed.
QString DocumentgroepNietAangemaakt(const QString& groep, const QString& reden);

// On PostgreSQL: whether every login (PUBLIC) may still make objects in the
// schema of the tables, whose name goes into `schema`. Raises ETavFout when
// the question fails.
bool IedereenMaaktInSchema(TTavDataModule& dm, QString& schema);
// Takes that right from every login, as the creation command does; only the
// schema's owner can, for another login the server changes nothing. Raises
// ETavFout when the statement fails.
void SluitSchemaVoorIedereen(TTavDataModule& dm);
// That every login may make objects in `schema`, and what closes it.
QString SchemaOpenTekst(const QString& schema);
// For the administrator's login on a secured PostgreSQL database: the
// warning of SchemaOpenTekst when every login may make objects in the
// schema of the tables; empty otherwise.
QString SchemaOpenWaarschuwing(TTavDataModule& dm);
