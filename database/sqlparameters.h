#pragma once

// Turns the quoted literals of a built statement into bound parameters, so
// that no value reaches the server as statement text.

#include <QString>
#include <QVariant>
#include <QVariantList>

struct TSqlMetParameters {
    QString sql;             // the statement with "?" in place of every literal
    QVariantList waarden;    // the values, in the order of the "?" marks
};

// True for a statement that takes parameters: SELECT, INSERT, UPDATE,
// DELETE, WITH, VALUES. Definitions (CREATE, ALTER, DROP, ...) do not.
bool NeemtParameters(const QString& sql);

// Replaces every quoted literal ('...' with '' for a quote) by "?" and puts
// its value into the list; every "?" already in the statement takes the next
// value of `gegeven`. Double-quoted names and comments are copied unchanged.
// Statements that take no parameters come back unchanged. Raises ETavFout
// when the statement has an unclosed literal or more "?" than values.
TSqlMetParameters ParametriseerLiterals(const QString& sql, const QVariantList& gegeven = {});

// A value as it is bound for the provider kind: date-times become their
// wall-clock text "yyyy-MM-dd hh:mm:ss" (no time-zone shift on either
// engine), booleans 1/0 on SQLite.
QVariant BindWaarde(const QVariant& waarde, int providerSoort);
