#pragma once

// Dutch messages that name the cause when the database server cannot be
// reached, goes away, refuses the SSL check or refuses a login. The server
// client's own text (often English) follows the cause as a detail; it is
// never shown alone.

#include <QString>

// The README section that tells the administrator how to set up the server.
QString ServerHandleidingVerwijzing();

// The cause of a failed connect, from the server client's text: the server
// unreachable, the SSL certificate not verifiable, SSL not offered, a wrong
// login, a missing database, a workstation the server does not admit. Empty
// when the text names none of these.
QString VerbindingsOorzaak(const QString& driverTekst);

// A connection that went away during work (the server stopped or the network
// fell away), in Dutch only: the client's own text goes to the data module's
// log and error list, never into this message.
QString VerbindingVerbrokenMelding();

// A login that is no member of the role qx_user.
QString GeenQxUserMelding(const QString& login);

// A secured database without any document group.
QString GeenDocumentgroepenMelding();

// A statement the server refused for want of a right (SQLSTATE 42501): which
// table, when the server's text names one, and what the administrator can do.
// The server's own (English) text is not part of it.
QString GeenRechtenMelding(const QString& serverTekst);
