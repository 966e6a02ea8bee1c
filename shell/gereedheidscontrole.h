#pragma once

// Rules of the pre-send check on whether the return can go out at all: the
// computer's date, the send state and medium of each person and what they
// imply, the communication module's version, the operating system, box
// cards left unseen after conversion, the office and user identity that sign
// the send file, and the notes in the return. They register into their
// group at start-up (RegistreerGereedheidsControles).

#include <QString>

#include <functional>

class TAangifteControle;

// What the rules read of the main frame, registered at start-up.
struct TGereedheidDiensten {
    // The version of the communication module the main frame started; 0
    // while none runs.
    std::function<long double()> gestarteModuleversie;
    // When the main form asks for fresh workflow states: opens or makes the
    // client-year row of the declarant and, with a partner, of the partner.
    // Errors are reported by the main form; the check goes on.
    std::function<void(bool metPartner)> klantjaarRecords;
};
TGereedheidDiensten& GereedheidDiensten();

// A date before the first day returns may be sent; `vandaag` as "ddmmyyyy".
void ControleerSysteemdatum(TAangifteControle& controle, const QString& vandaag);
// For inspection the send dates; for sending the medium, module, send date
// and operating-system rules.
void ControleerVerzendstatus(TAangifteControle& controle);
// The first box card converted from last year and not yet opened.
void ControleerNietGezieneKaarten(TAangifteControle& controle);
// Office, user and intermediary numbers.
void ControleerKantoorEnGebruiker(TAangifteControle& controle);
// A return that holds notes.
void ControleerAantekeningen(TAangifteControle& controle);

// The warning of a text longer than the send file takes.
void ControleerLengte(TAangifteControle& controle, const QString& tekst, int maximum);

// Registers the routines above at their place in the check; the system date
// is read from the clock given (today's date as "ddmmyyyy").
void RegistreerGereedheidsControles(QString (*vandaag)());
