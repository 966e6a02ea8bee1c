#pragma once

// THolder: the base of every part writer of an XBRL instance. It owns the
// part's fact data, knows the builder it was added to, and writes its facts
// in Bouw.

#include "xbrl/taxdata.h"

#include <memory>

class TXBuilderCust;

class THolder {
public:
    THolder() = default;
    virtual ~THolder();
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    // Writes the part's facts; answers success.
    virtual bool Bouw() = 0;

    TTaxData* FactData() const { return m_data.get(); }
    // Appends a trimmed, non-empty text with its kind (0 blocks sending,
    // 1 warning) to the builder's message list.
    void AddMessage(int soort, const QString& tekst);
    // The company serial of the fact data; 0 without fact data.
    int CompanyNr() const;

    TXBuilderCust* Builder = nullptr;  // set when the part is added to a build
    bool NoCheck = false;              // skip the value check of the facts
    bool NegeerNul = true;             // open and close with id 0 are ignored

protected:
    void ZetFactData(std::unique_ptr<TTaxData> data) { m_data = std::move(data); }

private:
    std::unique_ptr<TTaxData> m_data;
};
