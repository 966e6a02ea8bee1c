#pragma once

// The desktop secret store (Secret Service or KWallet through qtkeychain) as
// the foundation's store of remembered passwords. Without a running secret
// service every call fails quickly and only user names are remembered.

#include "foundation/inloggegevens.h"

class TKeychainOpslag : public TGeheimenOpslag {
public:
    // wachttijdMs bounds each call, so a hanging service cannot stop the program.
    explicit TKeychainOpslag(int wachttijdMs = 5000) : m_wachttijdMs(wachttijdMs) {}
    bool BewaarGeheim(const QString& sleutel, const QString& geheim) override;
    bool LeesGeheim(const QString& sleutel, QString& geheim) override;
    void VerwijderGeheim(const QString& sleutel) override;
    QString Oorzaak() const override { return m_oorzaak; }

private:
    int m_wachttijdMs;
    QString m_oorzaak;
};

// Registers the store with the foundation (start-up work).
void RegistreerKeychainOpslag();
