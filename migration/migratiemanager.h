#pragma once

// The migration manager's work: the list of this year's returns of an office
// by migration state, migrating selected returns (one migration file each,
// uploaded or saved in export mode), asking the cloud how uploaded returns
// fare, and resetting a migration state.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TVexilorSync;

// The tab a migration state belongs to: 3 migrated, 2 uploaded, 4 failed, 1 otherwise.
int MigratieStatusTab(int status);
// The state text of a list row: the migration state's text, or, without a
// migration row (status < 0), the text of the document's Flag.
QString StatusMigratieTekst(int status, int flag);
// The list's query for a tab (0..4); kantoorID 0 leaves the office out.
QString MigratieLijstSQL(int tab, const QString& documentSoort, qint32 kantoorID);

constexpr int MaxMigratiesTegelijk = 10;
QString TeveelMigratiesMelding();

struct TMigratieDocument {
    qint32 DocumentID = 0;
    QString Bestandsnaam;
};

// Migrates the documents one by one until `stop` is set; answers the result
// lines. `maakSmf` makes the migration file of a document (by default the
// packaging's MaakSmfBestand).
QStringList MigreerDocumenten(const QList<TMigratieDocument>& documenten, TVexilorSync& sync, const bool* stop,
                              const std::function<bool(qint32, QByteArray&, QString&)>& maakSmf = {});

// Asks the cloud the state of every uploaded return and stores it; answers
// how many reached state 60. Raises on a database failure.
int ControleerStatussen(TVexilorSync& sync, const QString& documentSoort, const bool* stop);

// Resets the migration state of the rows (migration ID, document ID, name); answers the result lines.
struct TMigratieRij {
    qint32 MigratieID = 0;
    qint32 DocumentID = 0;
    QString Bestandsnaam;
};
QStringList ZetMigratiesTerug(const QList<TMigratieRij>& rijen);
