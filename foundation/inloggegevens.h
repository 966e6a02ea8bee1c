#pragma once

// Remembered login values (the database login, the cloud account). The local
// settings file keeps only what is not secret: the system user who stored
// them, the first value (the user name) and the day. The second value (the
// password) goes to the desktop secret store, keyed by the setting and the
// system user; where no secret store is registered only the first value is
// remembered and the second comes back empty.

#include <QString>

#include <memory>

// The desktop secret store; a higher folder registers it at start-up.
class TGeheimenOpslag {
public:
    virtual ~TGeheimenOpslag() = default;
    virtual bool BewaarGeheim(const QString& sleutel, const QString& geheim) = 0;
    virtual bool LeesGeheim(const QString& sleutel, QString& geheim) = 0;
    virtual void VerwijderGeheim(const QString& sleutel) = 0;
    // Why the last call failed, as a Dutch sentence for the user; empty when
    // the store does not know.
    virtual QString Oorzaak() const { return {}; }
};

// nullptr: no secret store.
void RegistreerGeheimenOpslag(std::shared_ptr<TGeheimenOpslag> opslag);
// The registered store; nullptr without one.
TGeheimenOpslag* GeheimenOpslag();
// Why the secret store could not keep or give a secret just now: no store at
// all, or the cause the store gave for its last failure.
QString GeheimenOpslagOorzaak();

// Remembers (or, with onthouden false, forgets) the pair under the two keys of
// section "Algemeen" of the local settings file.
void BewaarInloggegevens(const QString& sleutel1, const QString& sleutel2, const QString& waarde1, bool onthouden,
                         const QString& waarde2);

// Gives the remembered values; true when they were stored by the current
// system user and, unless elkeDag, today.
bool LeesInloggegevens(const QString& sleutel1, const QString& sleutel2, bool elkeDag, QString& waarde2,
                       QString& waarde1);
