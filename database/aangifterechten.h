#pragma once

#include <QtGlobal>

class TTavDataModule;

// Whether the user (0: the logged-in user) may see the documents of the
// return a send record belongs to, such as its send report. Always true in an
// unsecured database and for an administrator. Otherwise the record's storage
// group must be allowed; a list operator and a record without client may then
// see it; for period 99 a qx_dorop member, or a user with the client in the
// personal client list; else the user needs the right on the return's
// document, and under the auto-filter the client in the personal list. Fails
// closed: an error is shown and the answer is false.
struct TVerzendStatusRec;
bool HeeftRechtOpAangifte(TTavDataModule& dm, qint64 gebruikerID, const TVerzendStatusRec& rec);
