#pragma once

// TBurg_Custom: the fact data of the individual income-tax taxonomy. It
// answers the concept lookups from the concept table and the item-type table.

#include "xbrl/taxdata.h"

class TBurg_Custom : public TTaxData {
public:
    int BegripId(int id) const override;
    QString ElementNaam(int id) const override;
    QString Label(int id) const override;
    int DataKind(int id) const override;
    int TypeIndex(int id) const override;
    TDataTypeRec TypeRecord(int index) const override;
    bool IsInstant(int id) const override;
    bool IsRequired(int id) const override;
    int ParentId(int id) const override;
    int MaxOccurs(int id) const override;
};
