#pragma once

// The builder's message list: each message a text with its kind, 0 for a
// fault in the data that blocks sending, 1 for a warning.

#include <QList>
#include <QString>

struct TXbrlMelding {
    QString Tekst;
    int Soort = 0;
};

using TXbrlMeldingen = QList<TXbrlMelding>;
