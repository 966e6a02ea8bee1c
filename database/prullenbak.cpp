/*
 * Moves documents between active use and the recycle bin by setting their flag, where 0 means in
 * the bin, and deletes them for good. Moving and restoring first build a list of ids, the document
 * itself in front and its direct sub-documents after it, and then handle that list inside one
 * transaction. Moving and deleting first pass through the same lock check, which raises to abandon
 * the work; restoring makes no such check.
 */
#include "database/prullenbak.h"

#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/tavfout.h"

#include <QList>

namespace {

// The query must yield a column named SubDocumentID, since the rows are read by that name; no rows
// gives an empty list.
QList<qint64> Ids(const QString& sql)
{
    QList<qint64> ids;
    for (TTavDataSet q(cursorsoort::Vooruit, sql); !q.Eof(); q.Next()) ids << GetIntVeld(q, QStringLiteral("SubDocumentID"));
    return ids;
}

// The document with the sub-documents that go to the bin with it: those that
// no other document outside the bin has as its sub-document.
QList<qint64> MetEigenSubDocumenten(qint64 documentID)
{
    const QString id = QString::number(documentID);
    // If document 5 has sub-documents 8 and 9, and active document 7 also has 9, the result is {5,
    // 8}; with 7 in the bin as well it is {5, 8, 9}.
    return QList<qint64>{documentID} +
           Ids(QStringLiteral(" SELECT s.SubDocumentID FROM TavSubDocumenten s WHERE s.HoofdDocumentID = ") + id +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TavSubDocumenten a INNER JOIN TavDocumenten d"
                              " ON d.ID = a.HoofdDocumentID WHERE a.SubDocumentID = s.SubDocumentID"
                              " AND a.HoofdDocumentID <> ") +
               id + QStringLiteral(" AND d.Flag <> 0)"));
}

// The document with its sub-documents that are in the bin.
QList<qint64> MetSubDocumentenInPrullenbak(qint64 documentID)
{
    return QList<qint64>{documentID} +
           Ids(QStringLiteral(" SELECT s.SubDocumentID FROM TavSubDocumenten s INNER JOIN TavDocumenten d"
                              " ON d.ID = s.SubDocumentID WHERE d.Flag = 0 AND s.HoofdDocumentID = ") +
               QString::number(documentID));
}

}  // namespace

void WeigerDocumentVanAnder(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, const QString& gevolg)
{
    // An unchanged write holds the row: a claim asked meanwhile waits for
    // the end of the caller's transaction.
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = LockGebruikerID WHERE ID = ?"),
                         {documentID}) < 0)
        throw ETavFout(dm.LaatsteFout());
    // The lock is read only after the write above holds the row. A document that isn't found, or
    // whose LockGebruikerID is 0, counts as free.
    TTavDocumentRec rec;
    if (!GetDocument(dm, documentID, rec, true) || rec.LockGebruikerID == 0 || rec.LockGebruikerID == gebruikerID) return;
    throw ETavFout(QStringLiteral("Document ") + rec.Bestandsnaam + QStringLiteral(" is in gebruik bij ") +
                   GetGebruikersNaam(dm, rec.LockGebruikerID) + QStringLiteral(". ") + gevolg);
}

void NaarPrullenbak(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    if (documentID == 0) return;
    rijhulp::InTransactie(dm, [&] {
        const QList<qint64> documenten = MetEigenSubDocumenten(documentID);
        // Every document is checked before the first flag changes, so these two loops must stay
        // separate and in this order.
        for (const qint64 id : documenten)
            WeigerDocumentVanAnder(dm, id, gebruikerID, QStringLiteral("Er is niets naar de prullenbak verplaatst."));
        for (const qint64 id : documenten) ZetDocumentFlag(dm, id, 0);
    });
}

void UitPrullenbak(TTavDataModule& dm, qint64 documentID)
{
    if (documentID == 0) return;
    rijhulp::InTransactie(dm, [&] {
        for (const qint64 id : MetSubDocumentenInPrullenbak(documentID)) HerstelDocument(dm, id);
    });
}

bool VerwijderPermanent(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    bool gelukt = false;
    rijhulp::InTransactie(dm, [&] {
        // Only the document itself is checked here, not its sub-documents. A refusal leaves by
        // exception, so a false result comes from the deletion alone.
        WeigerDocumentVanAnder(dm, documentID, gebruikerID, QStringLiteral("Het is niet verwijderd."));
        gelukt = DeleteDocumentPermanent(dm, documentID);
    });
    return gelukt;
}
