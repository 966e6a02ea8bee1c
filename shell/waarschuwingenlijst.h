#pragma once

// The order and links of the lines the warnings dialog shows for a warning
// list: first the warnings about the page on screen, as plain lines; then
// the others in list order, each a link to its page or, without one, to its
// path text.

#include <QList>
#include <QString>

class TWarningList;

struct TWaarschuwingRegel {
    int Index = 0;      // of the warning in the list
    int TocIndex = -1;  // the page the line links to; -1 none
    QString Link;       // the path text the line links to; empty none
    // A line links when it has a page or a path text.
    bool IsLink() const { return TocIndex >= 0 || !Link.isEmpty(); }
};

QList<TWaarschuwingRegel> WaarschuwingRegels(const TWarningList& lijst, int huidigeToc);
