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

// The message of a driver error: the database's own text, else Qt's.
QString SqlFoutTekst(const class QSqlError& fout);
