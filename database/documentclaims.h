#pragma once

// Claims on documents and rows. A claim is the ID of the user who has the
// row open, in its LockGebruikerID column; a checked-out document also has
// AlleenLezen set. A claim is taken with one conditional UPDATE that changes
// only a free row, so two workstations can never both hold the same row.

#include "foundation/datums.h"
#include "foundation/tavfout.h"

class TTavDataModule;
class TTavAdoQuery;

// Raised by the editors of rows that another user holds, and of rows that do
// not exist for the key asked.
class ERecordIsLocked : public ETavFout {
public:
    using ETavFout::ETavFout;
};
class EIDnotFound : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// Claims a free document; false with the holder when it is claimed (also by
// the asking user).
bool LockDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, qint64& houder);
void VrijgevenDocument(TTavDataModule& dm, qint64 documentID);
void CheckOutDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
bool CheckInDocument(TTavDataModule& dm, qint64 documentID);
bool CheckInDocumentMetSubs(TTavDataModule& dm, qint64 documentID);

// Claims the current row of a query on a table with a LockGebruikerID column.
bool LockRecord(TTavDataModule& dm, TTavAdoQuery& query, qint64 gebruikerID, qint64& houder);
void UnLockRecord(TTavDataModule& dm, TTavAdoQuery& query);

void RegistreerDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
void StempelDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, TDatumTijd laatsteGebruik,
                            TDatumTijd eersteGebruik);
bool SelectDocumentGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentID, qint64 gebruikerID);
