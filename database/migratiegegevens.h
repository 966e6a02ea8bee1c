#pragma once

// The rows the migration export reads of a database return, per person: the
// person mark is the Kenmerk of the client's link to the document ("A" the
// declarant, "E" the partner). A person without rows gives an empty text;
// a failing query raises ETavFout with the database's message.

#include "database/klantenlijst.h"

#include <QList>
#include <QString>

class TTavDataModule;

// The status code of the person's current status line.
QString MigratieAangifteStatus(TTavDataModule& dm, qint32 documentID, const QString& kenmerk);
// The KlantGUID of the person's client.
QString MigratieKlantGUID(TTavDataModule& dm, qint32 documentID, const QString& kenmerk);
// The change date of the person's client record as "ddmmyyyy".
QString MigratieMutatiedatum(TTavDataModule& dm, qint32 documentID, const QString& kenmerk);

// The status code of the document's current status line (the first return
// row of the document); 999 when there is none.
int MigratieHuidigeStatusCode(TTavDataModule& dm, qint32 documentID);

// The notes of a return: every TavNotitie row stored under the return id,
// in the order the database gives them; none for the id 0.
QList<TTavNotitieRec> MigratieNotities(TTavDataModule& dm, qint32 aangifteID);
