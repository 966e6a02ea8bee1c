/*
 * Looks up the status, client GUID, change date and notes that belong to a return in the client
 * database. The three lookups per person build their SQL from shared fragments and pass it to one
 * helper, which binds the document id first and the person's mark second, so every such query
 * needs its placeholders in that order. They turn both a missing row and a NULL column into an
 * empty text. The status per document and the notes stand apart and take no mark.
 */
#include "database/migratiegegevens.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "foundation/datums.h"
#include "foundation/tavfout.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The return row of the document that belongs to the person's client, with
// its current status line.
const QString kAangifteVanPersoon = QStringLiteral(
    " FROM TavAangifte"
    " INNER JOIN TavStatusRegel ON TavStatusRegel.ID = TavAangifte.HuidigeStatusID"
    " INNER JOIN TavKlantenDocumenten ON TavKlantenDocumenten.DocumentID = TavAangifte.DocumentID"
    " AND TavKlantenDocumenten.KlantID = TavAangifte.KlantID");
// The person's mark. The case-insensitive column is cast to plain text
// before a function takes it: on PostgreSQL the catalog's function then
// matches exactly, so that no function of the same name in schema public can
// be chosen in its place.
const QString kKenmerk = QStringLiteral(" AND UPPER(CAST(TavKlantenDocumenten.Kenmerk AS TEXT)) = ?");
// Must stay below kKenmerk: constants in one source file are initialised from top to bottom, and
// this one copies the other's text.
const QString kDocumentEnKenmerk = QStringLiteral(" WHERE TavAangifte.DocumentID = ?") + kKenmerk;

// The first column of the first row; a null QVariant when there is no row.
QVariant EersteWaarde(TTavDataModule& dm, const QString& sql, qint32 documentID, const QString& kenmerk)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    // The mark is upper-cased here because the SQL does the same with the column: "e" then finds a
    // link stored as "E" or "e".
    if (!dm.VoerQueryUit(query, sql, {documentID, kenmerk.toUpper()}, fout)) throw ETavFout(fout);
    return query.next() ? query.value(0) : QVariant();
}

}  // namespace

// The joins are inner ones, so a return without a current status line gives no row and therefore
// an empty text.
QString MigratieAangifteStatus(TTavDataModule& dm, qint32 documentID, const QString& kenmerk)
{
    const QVariant w = EersteWaarde(
        dm, QStringLiteral("SELECT TavStatusRegel.StatusCode AS AangifteStatus") + kAangifteVanPersoon + kDocumentEnKenmerk, documentID,
        kenmerk);
    // A stored code 0 becomes "0" and so stays distinct from the empty text for no status.
    return w.isNull() ? QString() : QString::number(w.toLongLong());
}

// Goes from the document through the link to the client without touching TavAangifte, so the GUID
// is also found for a document that has no return.
QString MigratieKlantGUID(TTavDataModule& dm, qint32 documentID, const QString& kenmerk)
{
    const QVariant w = EersteWaarde(dm,
                                    QStringLiteral("SELECT TavKlanten.KlantGUID FROM TavDocumenten"
                                                   " INNER JOIN TavKlantenDocumenten"
                                                   " ON TavKlantenDocumenten.DocumentID = TavDocumenten.ID"
                                                   " INNER JOIN TavKlanten ON TavKlanten.ID = TavKlantenDocumenten.KlantID"
                                                   " WHERE TavDocumenten.ID = ?") +
                                        kKenmerk,
                                    documentID, kenmerk);
    return w.isNull() ? QString() : w.toString();
}

QString MigratieMutatiedatum(TTavDataModule& dm, qint32 documentID, const QString& kenmerk)
{
    // The extra join has to come between the shared FROM part and the WHERE part. A client without
    // a row in TavPersonen drops out here and gives an empty text.
    const QVariant w = EersteWaarde(dm,
                                    QStringLiteral("SELECT TavPersonen.DatumMutatie") + kAangifteVanPersoon +
                                        QStringLiteral(" INNER JOIN TavPersonen ON TavPersonen.KlantID = TavAangifte.KlantID") +
                                        kDocumentEnKenmerk,
                                    documentID, kenmerk);
    if (w.isNull()) return {};
    return DatumNaarTekst(VeldNaarDatumTijd(w, QStringLiteral("DatumMutatie")));
}

// Works in two steps: find the return, then let GetHuidigeStatusCode determine its code. With
// returns 12 and 15 on one document the ordering picks 12, whichever person it belongs to.
int MigratieHuidigeStatusCode(TTavDataModule& dm, qint32 documentID)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT ID FROM TavAangifte WHERE DocumentID = ? ORDER BY ID"),
                         {documentID}, fout))
        throw ETavFout(fout);
    if (!query.next()) return 999;
    return GetHuidigeStatusCode(dm, query.value(0).toInt());
}

QList<TTavNotitieRec> MigratieNotities(TTavDataModule& dm, qint32 aangifteID)
{
    QList<TTavNotitieRec> notities;
    if (aangifteID == 0) return notities;
    TTavAdoQuery query(cursorsoort::Vooruit);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavNotitie WHERE TavNotitie.AangifteID = ") + QString::number(aangifteID));
    for (; !query.Eof(); query.Next()) {
        // A new record for each row, so that no field of the previous note can remain in the next.
        TTavNotitieRec rec;
        LeesNotitieRec(dm, query, rec);
        notities << rec;
    }
    return notities;
}
