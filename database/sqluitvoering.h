#pragma once

// Runs one statement on a connection: literals become bound parameters, and
// inside an open PostgreSQL transaction the statement runs under a savepoint,
// so that its failure does not abort the transaction around it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Executes sql with the values for its "?" marks through query, which was made
// on connection db. metSavepoint: wrap the statement in a savepoint
// (PostgreSQL inside a transaction). Answers false with the driver's message
// in fout.
bool VoerUitOpVerbinding(QSqlDatabase db, QSqlQuery& query, const QString& sql, const QVariantList& waarden,
                         int providerSoort, bool metSavepoint, QString& fout);

// The message of a driver error: the database's own text, else Qt's; a right
// the server refused (SQLSTATE 42501) in Dutch (GeenRechtenMelding).
QString SqlFoutTekst(const class QSqlError& fout);

// Whether the server has spoken on an idle PostgreSQL connection: a server
// that ends a connection (a restart, an administrator's command) sends its
// reason and closes the socket, which the client only notices at its next
// statement. Answers true when the socket has something to read or is
// closed; the caller then asks whether the connection still lives before it
// sends work. False for other drivers and for a closed connection.
bool ServerMeldtZichOpVerbinding(const QSqlDatabase& db);
