#pragma once

// What the process tests on the PostgreSQL test server share: statements run
// directly on the server, and a child that logs in as an adviser.

#include "app/programma.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace deur {

// A connection of the test's own named `naam` to the server as `gebruiker`,
// without SSL, not yet open.
QSqlDatabase Verbinding(const QString& naam, const QString& host, int poort, const QString& gebruiker,
                        const QString& wachtwoord, const QString& database);

// Runs `opdrachten` on the server as `gebruiker` (without SSL), one after
// another; the first error, or an empty text when all ran.
QString VoerUitOp(const QString& host, int poort, const QString& gebruiker, const QString& wachtwoord,
                  const QString& database, const QStringList& opdrachten);

// The driver of a child that starts as the adviser of IB_ADVISEUR (password
// IB_ADVISEUR_WACHTWOORD): until `bestuurder` begins it types his login and
// password in the login dialog, his surname ("Adviseur <login>") in his user
// details at his first start, and reads and closes any other message or
// dialog with its first, cautious choice, reporting each ("INLOGGEN",
// "GEBRUIKERSGEGEVENS", "MELDING", "DIALOOG"). A program without a display
// cannot show those dialogs, so the display counts as present from the start.
THoofdvensterBestuurder AlsAdviseur(QTextStream& uit, const THoofdvensterBestuurder& bestuurder);

}  // namespace deur
