#pragma once

// The breadcrumb path of the header bar: the place in the return as levels
// separated by "\". Every level becomes a box; a box between the first and
// the last one can be clicked and hands on the path up to and including
// itself. A separator box " \ " stands between two levels.

#include <QList>
#include <QString>

struct TKruimel {
    QString Tekst;  // shown
    QString Doel;   // handed on when clicked; empty: not clickable
    bool operator==(const TKruimel&) const = default;
};

// The boxes of a path, separators included. A path of blanks or
// backslashes only gives none; leading and trailing backslashes are
// dropped.
QList<TKruimel> KruimelBoxen(const QString& pad);

// The separator between two levels.
inline QString KruimelScheiding() { return QStringLiteral(" \\ "); }
