#pragma once

// Linking a client to a user's personal client list when the user becomes
// assistant or accordant of the client.

#include <QString>

// Puts the client on the user's list with the relation letter. A client
// already on the list gives false and changes nothing; a client the user
// took off the list is put back only when the question is answered with
// Yes; a client never linked is linked without a question. Errors are
// reported and give false.
bool KoppelKlantMetGebruiker(qint32 klantID, qint32 gebruikerID, const QString& relatie);
