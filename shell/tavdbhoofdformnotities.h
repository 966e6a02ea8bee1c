#pragma once

// The notes of a database return in the notes table (TavNotitie).

#include <QString>

class TTavDbHoofdForm;

// After the notes kept with the return: the rows of the notes table of this
// return (last year's in converted mode, whose copies are then kept under
// this year's return, all or none) attached to their pages, each with its
// page warning. Nothing without a connection or a return-info id.
void LeesNotitiesUitDatabase(TTavDbHoofdForm& hoofd, const QString& subFormNaam = QString());
// Every page's notes as a row of the notes table under the return-info id;
// an id of 0 raises.
void SchrijfNotitiesNaarDatabase(TTavDbHoofdForm& hoofd, int aangifteID);
