#pragma once

// The instance builder as its parts see it while they write: the message list
// that gathers the faults found in the data, and the original currency in
// force for the amounts being written.

#include "xbrl/xbrlmeldingen.h"

#include <QString>

class TXBuilderCust {
public:
    TXBuilderCust() = default;
    virtual ~TXBuilderCust() = default;
    TXBuilderCust(const TXBuilderCust&) = delete;
    TXBuilderCust& operator=(const TXBuilderCust&) = delete;

    TXbrlMeldingen Meldingen;
    // The original-currency code in force; empty for euros.
    QString OriginalCurrency;
};
