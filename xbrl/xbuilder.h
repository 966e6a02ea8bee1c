#pragma once

// TXBuilder: the instance builder with the root writers of the twenty report
// kinds. Each writes the root start tag with its namespace declarations on
// one line and the schema reference on the next. The income-tax return
// (kind 2) refers to the individual income-tax entry point of the NT16
// release of the Dutch tax taxonomy.

#include "xbrl/xbuildercust.h"

class TXBuilder : public TXBuilderCust {
protected:
    bool RootWriter(int writer) override;
};

// The builder of one person's income-tax return.
class TOrvXBuilder : public TXBuilder {
public:
    explicit TOrvXBuilder(int persoon = 0) : Persoon(persoon) {}
    int Persoon;  // the index of the person whose return it builds
};
