#pragma once

// The password verifier that the PostgreSQL server stores for a role that
// logs in with SCRAM-SHA-256. A password change sends the verifier, never the
// password itself, so that the clear password cannot reach the server's log.

#include <QByteArray>
#include <QString>

// The password as the server's client library feeds it into the key
// derivation: a pure ASCII password unchanged; otherwise non-ASCII blanks
// become a blank, invisible characters are dropped and the text is
// normalised (NFKC). A password that the normalisation rules refuse
// (control characters, private-use or unassigned characters, mixed writing
// directions) is used as its plain UTF-8 bytes, as the client library does.
QByteArray ScramWachtwoordBytes(const QString& wachtwoord);

// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (base64) for
// the password with the given salt.
QString MaakScramVerifier(const QString& wachtwoord, const QByteArray& zout, int iteraties = 4096);

// The same with a random salt of 16 bytes from the system's secure source.
QString MaakScramVerifier(const QString& wachtwoord);
