#pragma once

// The two rights questions that the schema operations ask: whether the
// database is secured, and whether the login may change its schema.

class TTavDataModule;

// A secured database: authentication kind 3 (integrated) or 4 (user name and
// password) of the access settings. Only a server database can be secured.
bool IsBeveiligdeDatabase(const TTavDataModule& dm);

// Whether the current login administers the database: always in an unsecured
// database; on a secured server database when the login is a superuser, owns
// the database or is a member of the owner's role. False when the server
// cannot be asked.
bool IsSysteemBeheerder(TTavDataModule& dm);
