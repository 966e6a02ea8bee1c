#pragma once

// The client's answer to a send that waits for approval. An approval lets
// the send go on: in database mode the send row is approved, in classic mode
// the send's approval file moves into the module's waiting list. With medium
// "n" the client approves with a PIN of five characters, which travels with
// the send (the database keeps only its protected form) and is never shown
// or logged.

#include <QDate>
#include <QString>
#include <QStringList>

class TTavDataModule;

// Exactly five characters, none of them a control character.
bool PincodeGeldig(const QString& pin);

// The client's approval PIN of a send with medium "n" is kept in the desktop
// secret store under the send's message id, from its entry until the send is
// placed, and never in the return or a file of the program. Bewaar is false
// for an invalid PIN or without a store; Bewaarde gives "" when none is kept.
bool BewaarPincode(const QString& berichtID, const QString& pin);
QString BewaardePincode(const QString& berichtID);
void VerwijderPincode(const QString& berichtID);

// Approves the send of the message id; false with the reason in `fout`.
// Never raises.
bool ZetKlantAkkoord(TTavDataModule& dm, const QString& berichtID, const QString& pinCode, const QString& medium,
                     QString& fout);
// Approves a send row: status 0, 40 and 100 (and 60 after the user's
// confirmation) go on to sending. Never raises.
bool KeurVerzendingGoed(TTavDataModule& dm, const QString& berichtID, QString& fout);

// The approval date shown with a warning: more than 21 days before today
// or more than 3 days after it.
bool AkkoordDatumAfwijkend(const QDate& datum, const QDate& vandaag);
// The explanation the feedback dialog shows for the choice, given the
// persons' media and the module's mode.
QStringList AkkoordUitleg(bool akkoord, const QStringList& media, bool databaseModus);
