#pragma once

// A read-only result of the data module's connection, read one row at a time
// as its reader asks for rows (a list that reads the rows it shows). The
// statement stays open until its last row is read or the reader goes; on
// PostgreSQL the client library holds the whole result, so that other
// statements can run on the connection meanwhile.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TTavRijLezer {
public:
    // Runs the SELECT with the values bound to its "?" markers, written to
    // the data-module log, without reading a row; raises ETavFout on a
    // database error or without a connection.
    TTavRijLezer(const QString& sql, const QVariantList& waarden);
    ~TTavRijLezer();
    TTavRijLezer(const TTavRijLezer&) = delete;
    TTavRijLezer& operator=(const TTavRijLezer&) = delete;

    const QStringList& VeldNamen() const { return m_velden; }
    // Appends the values of the next row in field order; false after the last row.
    bool LeesRij(QVariantList& rij);

private:
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_velden;
};
