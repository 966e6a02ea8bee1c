/*
 * Prepares statements and values for binding. ParametriseerLiterals walks the text once, replaces
 * each quoted literal by "?" and builds the value list in the order of the placeholders;
 * BindWaarde gives a single value the form an engine stores.
 */
#include "database/sqlparameters.h"

#include "database/sqldialect.h"
#include "foundation/tavfout.h"

#include <QDateTime>
#include <QRegularExpression>

bool NeemtParameters(const QString& sql)
{
    // Statements that start otherwise, such as CREATE TABLE, keep their literals in the text,
    // since a DEFAULT there cannot be a bound parameter.
    static const QRegularExpression patroon(QStringLiteral(R"(^\s*\(?\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return patroon.match(sql).hasMatch();
}

TSqlMetParameters ParametriseerLiterals(const QString& sql, const QVariantList& gegeven)
{
    TSqlMetParameters uit;
    if (!NeemtParameters(sql)) {
        uit.sql = sql;
        uit.waarden = gegeven;
        return uit;
    }
    qsizetype volgendeGegeven = 0;
    const qsizetype n = sql.size();
    uit.sql.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // Empty but not null: a null text would be bound as NULL, so ''
            // would be stored as NULL and never match an empty column.
            QString waarde = QStringLiteral("");
            qsizetype j = i + 1;
            bool gesloten = false;
            while (j < n) {
                if (sql[j] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one apostrophe and do not end the literal:
                    // 'it''s' yields the value it's.
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        waarde += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    gesloten = true;
                    break;
                }
                waarde += sql[j++];
            }
            if (!gesloten)
                throw ETavFout(QStringLiteral("SQL-opdracht met een niet afgesloten tekst"));
            uit.sql += QLatin1Char('?');
            uit.waarden << waarde;
            // Leaves i on the closing quote, and the loop's own step moves past it.
            i = j;
        } else if (c == QLatin1Char('"')) {
            const qsizetype eind = sql.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype tot = eind < 0 ? n - 1 : eind;
            // Quoted names and, below, comments are copied unchanged, so that a quote or "?"
            // inside them is not taken for a literal or placeholder.
            uit.sql += sql.mid(i, tot - i + 1);
            i = tot;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype eind = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype tot = eind < 0 ? n - 1 : eind;
            uit.sql += sql.mid(i, tot - i + 1);
            i = tot;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype eind = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype tot = eind < 0 ? n - 1 : eind + 1;
            uit.sql += sql.mid(i, tot - i + 1);
            i = tot;
        } else if (c == QLatin1Char('?')) {
            if (volgendeGegeven >= gegeven.size())
                throw ETavFout(QStringLiteral("SQL-opdracht met meer parameters dan waarden"));
            uit.sql += c;
            // Given values are merged in between the literals by position: A = 'x' AND B = ? with
            // 7 given becomes A = ? AND B = ? with x, 7.
            uit.waarden << gegeven[volgendeGegeven++];
        } else {
            uit.sql += c;
        }
    }
    return uit;
}

QVariant BindWaarde(const QVariant& waarde, int providerSoort)
{
    // Must come first: a null date would otherwise be formatted into a text and no longer be bound
    // as NULL.
    if (waarde.isNull())
        return waarde;
    switch (waarde.typeId()) {
    case QMetaType::QDateTime:
        return waarde.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        // A date gets midnight as its time, so that it has the same shape as a date-time and the
        // two compare correctly as text: 2024-03-05 becomes "2024-03-05 00:00:00".
        return waarde.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        // SQLite has no boolean type of its own, so it gets 1 or 0; PostgreSQL receives the bool
        // itself.
        if (providerSoort == providersoort::SQLite)
            return waarde.toBool() ? 1 : 0;
        return waarde;
    default:
        return waarde;
    }
}
