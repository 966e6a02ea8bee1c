#pragma once

// The users of the client database as the user chooser lists them: the
// statement of the list, the sort field of a column and whether former
// employees exist.

#include <QString>

class TTavDataModule;

// The list of users with office, function and manager: only active users
// unless `inclusiefOud`, only the office's users unless `alleKantoren`.
QString KiesGebruikerSQL(bool inclusiefOud, bool alleKantoren, qint32 kantoorID);
// The qualified field a column sorts on.
QString KiesGebruikerSorteerVeld(const QString& kolom);
// Whether any user row is marked as a former employee (Flag 0).
bool HeeftOudMedewerkers(TTavDataModule& dm);
// The number of offices in the database.
int AantalKantoren(TTavDataModule& dm);
