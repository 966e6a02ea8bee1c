#pragma once

// Logging in to the client database by the authentication kind of the access
// settings:
//   0 (no valid settings) login name "Algemeen", no connection parameters;
//   1 one shared login (user of the settings; its password best kept in the
//     user's ~/.pgpass rather than in the shared settings file), login name
//     the system user;
//   2 the file database, login name the system user (no authenticated
//     identity: every right is granted there);
//   3 integrated (peer or Kerberos), login name the system account;
//   4 a login of its own with a password: the migration login of the
//     network settings, the slave login, the remembered
//     login, or the login dialog, with up to three connection attempts.

#include "foundation/tavfout.h"

#include <QString>

#include <functional>

class TTavDataModule;

class ELoginCancelled : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// The login dialog (the window folder registers it): shows the caption with
// the name and password filled in; true with the entered values when
// confirmed, false when cancelled.
using TVraagDatabaseLogin = std::function<bool(const QString& titel, QString& login, QString& wachtwoord)>;
void RegistreerVraagDatabaseLogin(TVraagDatabaseLogin vraag);
// False when no dialog is registered.
bool VraagDatabaseLogin(const QString& titel, QString& login, QString& wachtwoord);

// Logs in and connects; true when connected. Raises ELoginCancelled, or the
// connection error.
bool Inloggen(TTavDataModule& dm);
bool Verbind(TTavDataModule& dm, QString login, QString wachtwoord, int poging);
// The slave login when one is set; otherwise, once per run, the remembered
// login when "OnthoudWachtwoord" allows it. Without a secret store only the
// name is remembered and the password comes back empty.
bool LeesOnthoudenLogin(TTavDataModule& dm, QString& login, QString& wachtwoord);
// The migration login: "User" and "Password" of section "Migratie" of the
// network settings file, both scrambled; true only when both are there. The
// password in that shared file is used, but a warning goes to the log.
bool LeesMigratieLogin(QString& login, QString& wachtwoord);
QString MigratieLoginWaarschuwing();
// Remembers the login of a secured database, or forgets it: never for a
// superuser login or when "OnthoudWachtwoord" is 0.
void BewaarLogin(TTavDataModule& dm, const QString& login, const QString& wachtwoord);
// The value of "OnthoudWachtwoord" in the network settings file (0 without one).
int LeesOnthoudWachtwoord(TTavDataModule& dm);
