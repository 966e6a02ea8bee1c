/*
 * Moves the stored content of documents from one storage table to another, and finds documents by
 * name, client or database of origin. A stored blob is known by its table and ID together, so a
 * move has to change both in each row that refers to it. WijzigDocumentgroep starts a move: it
 * first handles the send rows that refer to the document's blob, then the document itself. Both
 * paths use MoveBlob for the content and UpdBlobtblDocRec to repoint the document rows. The
 * searches stand apart from this and return 0 when nothing matches.
 */
#include "database/documentgroepen.h"

#include "database/beheerderrechten.h"
#include "database/databaseinfo.h"
#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QSqlQuery>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Blanks at the ends and case do not count, so "Tabel " and "TABEL" are one storage table and no
// blob is moved onto itself.
bool ZelfdeTabel(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Documents of these kinds are referred to by TavVerzendInfo.VerzendDocumentID.
bool IsVerzendbestandSoort(const QString& soort)
{
    for (const char* s : {"XML-bestand", "XBRL-bestand", "EDI-bestand"})
        if (soort.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Documents of these kinds are referred to by TavVerzendInfo.VerzendVerslagID.
bool IsVerzendverslagSoort(const QString& soort)
{
    return soort.compare(QLatin1String("PDF_tekst"), Qt::CaseInsensitive) == 0 ||
           soort.compare(QLatin1String("RTF-tekst"), Qt::CaseInsensitive) == 0;
}

// The column carries its table name because TavKlantenDocumenten, which ZoekKlantDocumentID joins,
// has a Flag column too; a bare Flag would be ambiguous there.
QString FlagConditie(const TByteSet& flags)
{
    return MaakInConditie(QStringLiteral("TavDocumenten.Flag"), MaakSetLijst(flags));
}

}  // namespace

// ---- document groups ----

QString GetBlobtabelVanDocument(TTavDataModule& dm, qint64 documentID)
{
    if (!IsBeveiligdeDatabase(dm))
        return StandaardOpslagtabelNaam();
    // This table is the answer for ID 0 or a document that is not found; a document that is found,
    // deleted or not, overrides it with its own table.
    QString tabel = GetOpslagtabel(dm);
    TTavDocumentRec rec;
    if (documentID != 0 && GetDocument(dm, documentID, rec, true))
        tabel = rec.Blobtabel;
    return tabel;
}

// Returns true whenever it returns at all; a refusal or failure comes as an exception. Asking for
// the table the document is already in is accepted as well.
bool WijzigDocumentgroep(TTavDataModule& dm, qint64 documentID, const QString& nieuweTabel, bool ookVerwijderd,
                         qint64 gebruikerID)
{
    TTavDocumentRec rec;
    if (!GetDocument(dm, documentID, rec, ookVerwijderd))
        throw ETavFout(QStringLiteral("Document met DocId = ") + QString::number(documentID) + QStringLiteral("niet gevonden"));
    // User 0 stands for the current user. A claim by the same user does not block the move:
    // claimed by 7 and called for 7 goes on, claimed by 7 and called with 0 while user 5 is logged
    // in throws.
    if (gebruikerID == 0)
        gebruikerID = ModuleStaat(dm).HuidigeGebruiker.ID;
    if (rec.LockGebruikerID != 0 && rec.LockGebruikerID != gebruikerID)
        throw ETavFout(QStringLiteral("Het document is in gebruik bij ") + GetGebruikersNaam(dm, rec.LockGebruikerID));
    const QString oudeTabel = rec.Blobtabel.trimmed();
    const qint64 oudBlobID = rec.BlobID;
    rijhulp::InTransactie(dm, [&] {
        QString veld;
        if (IsVerzendbestandSoort(rec.SoortDocument))
            veld = QStringLiteral("VerzendDocumentID");
        else if (IsVerzendverslagSoort(rec.SoortDocument))
            veld = QStringLiteral("VerzendVerslagID");
        // Send rows refer to the blob, not to the document ID, so without a table and blob ID
        // there is nothing to look up. The check on 0 matters: the condition builder leaves out a
        // condition on 0, and the query would then take every send row of the old table.
        if (!veld.isEmpty() && !oudeTabel.isEmpty() && oudBlobID != 0) {
            // The IDs are gathered first and the dataset goes out of scope before any row is
            // changed, so the updates do not run underneath an open cursor on the same table.
            QList<qint64> verzendIDs;
            {
                TTavDataSet rijen(cursorsoort::Statisch,
                                  QStringLiteral(" SELECT ID\r\n FROM TavVerzendInfo") +
                                      MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("Blobtabel"), oudeTabel, true),
                                                                 MaakIntGelijk(veld, oudBlobID)})) +
                                      MaakOrderBy(QStringLiteral("ID")));
                for (; !rijen.Eof(); rijen.Next())
                    verzendIDs << GetIntVeld(rijen, QStringLiteral("ID"));
            }
            // Send rows go before the document. Each call also moves the document's blob and
            // repoints its record, while the send row still holds the old ID. The other way round,
            // the send row would point at a row already emptied, and its ID would end up as NULL.
            for (qint64 id : verzendIDs)
                MoveVerzendInfoBlobs(dm, id, nieuweTabel);
        }
        // Does the move for a document without send rows. When the loop above has already moved
        // it, the record read again there shows the new table and the call returns at once.
        MoveDocumentBlob(dm, documentID, nieuweTabel);
    });
    return true;
}

void MoveDocumentBlob(TTavDataModule& dm, qint64 documentID, const QString& nieuweTabel)
{
    // The record is read here and not taken from the caller, so that a move made earlier in the
    // same transaction is seen.
    TTavDocumentRec rec;
    if (!GetDocument(dm, documentID, rec, true))
        throw ETavFout(QStringLiteral("MoveDocumentBlob: Document met Id = ") + QString::number(documentID) +
                       QStringLiteral(" niet gevonden"));
    if (ZelfdeTabel(rec.Blobtabel, nieuweTabel))
        return;
    // Copying, emptying and repointing belong together: if the update failed on its own, the
    // document would keep referring to a row without content.
    rijhulp::InTransactie(dm, [&] {
        qint64 nieuwBlobID = 0;
        // With no blob or an empty one MoveBlob answers false, and the document keeps its old
        // table and ID.
        if (MoveBlob(dm, rec.Blobtabel, rec.BlobID, nieuwBlobID, nieuweTabel))
            UpdBlobtblDocRec(dm, rec.Blobtabel, rec.BlobID, nieuwBlobID, nieuweTabel);
    });
}

void UpdBlobtblDocRec(TTavDataModule& dm, const QString& oudeTabel, qint64 oudBlobID, qint64 nieuwBlobID,
                      const QString& nieuweTabel)
{
    // The old table and ID form the WHERE clause of the update, so both must name a real blob; an
    // ID of 0 would match rows that have no content at all.
    if (oudBlobID == 0)
        throw ETavFout(QStringLiteral("UpdBlobtblDocRec: OldBlobID = 0"));
    if (oudeTabel.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("UpdBlobtblDocRec: OldBlobTabel niet opgegeven"));
    if (nieuweTabel.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("UpdBlobtblDocRec: NewBlobTabel niet opgegeven"));
    if (oudBlobID == nieuwBlobID && ZelfdeTabel(oudeTabel, nieuweTabel))
        return;
    // The new name must be a storage table that exists; it is stored as a
    // bound value like every other.
    const QString tabel = ControleerOpslagtabel(dm, nieuweTabel);
    // Every document row that refers to the old blob is repointed, not just one. Only a negative
    // count is a failure; 0 means that no document refers to this blob, which can be so for a send
    // row.
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavDocumenten SET Blobtabel = ?, BlobID = ? WHERE BlobID = ? AND Blobtabel = ?"),
                         {tabel, nieuwBlobID, oudBlobID, oudeTabel.trimmed()}) < 0)
        throw ETavFout(QStringLiteral("fout in UpdBlobtblDocRec:") + CRLF + dm.LaatsteFout());
}

bool MoveBlob(TTavDataModule& dm, const QString& oudeTabel, qint64 oudBlobID, qint64& nieuwBlobID,
              const QString& nieuweTabel)
{
    // Starts as the old ID, so a call that has nothing to move leaves the caller with a valid
    // value. oudBlobID is taken by value, which lets MoveVerzendInfoBlobs pass one variable for
    // both.
    nieuwBlobID = oudBlobID;
    if (ZelfdeTabel(oudeTabel, nieuweTabel) || oudBlobID == 0)
        return false;
    QByteArray inhoud;
    qint64 documentID = 0;
    qint64 klantID = 0;
    int jaar = 0;
    LeesBlobMetSleutels(dm, oudeTabel, oudBlobID, inhoud, documentID, klantID, jaar);
    // An empty blob is not copied and its old row is left alone. The ID 0 tells the caller that
    // there is no content to refer to in the new table.
    if (inhoud.isEmpty()) {
        nieuwBlobID = 0;
        return false;
    }
    // A storage row that does not hold its document's ID gets it from the document that refers to
    // the blob. This has to happen before that document is repointed, as the lookup uses the old
    // table and ID.
    if (documentID == 0)
        documentID = GetDocumentIDVanBlob(dm, oudBlobID, oudeTabel);
    // The new row is written before the old one is emptied, so an exception while storing leaves
    // the old content in place.
    BergNieuweBlob(dm, nieuweTabel, nieuwBlobID, inhoud, documentID, klantID, jaar);
    VerwijderBlob(dm, oudeTabel, oudBlobID, false);
    return true;
}

// A send row has one Blobtabel for four blob IDs, so the four have to move together; moving one
// alone would make the others be looked up in the wrong table.
void MoveVerzendInfoBlobs(TTavDataModule& dm, qint64 verzendID, const QString& nieuweTabel)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT *\r\n FROM TavVerzendInfo") +
                                              MaakWhere(MaakIntGelijk(QStringLiteral("ID"), verzendID)));
    // ID 0 has to be refused explicitly: the condition on it is left out, so the query would
    // return some other row instead of none.
    if (verzendID == 0 || rij.Eof())
        throw ETavFout(QStringLiteral("Verzendinfo met met Id = ") + QString::number(verzendID) +
                       QStringLiteral(" niet gevonden"));
    const QString oudeTabel = rij.Waarde(QStringLiteral("Blobtabel")).toString().trimmed();
    qint64 verslag = GetIntVeld(rij, QStringLiteral("VerzendVerslagID"));
    qint64 document = GetIntVeld(rij, QStringLiteral("VerzendDocumentID"));
    qint64 mhi = GetIntVeld(rij, QStringLiteral("MHIberichtID"));
    qint64 ontvangst = GetIntVeld(rij, QStringLiteral("OntvangstberichtID"));
    rij.Close();
    rijhulp::InTransactie(dm, [&] {
        // These two blobs are also stored as documents, so the rows in TavDocumenten follow. The
        // loop runs over pointers to write the new IDs back, and oud keeps the old one because
        // MoveBlob overwrites *id.
        for (qint64* id : {&verslag, &document}) {
            const qint64 oud = *id;
            if (MoveBlob(dm, oudeTabel, oud, *id, nieuweTabel))
                UpdBlobtblDocRec(dm, oudeTabel, oud, *id, nieuweTabel);
        }
        // No document rows are repointed for these two. The result can be ignored, since the ID is
        // right either way: the new one after a move, 0 for empty content, unchanged otherwise.
        for (qint64* id : {&mhi, &ontvangst})
            MoveBlob(dm, oudeTabel, *id, *id, nieuweTabel);
        auto intOfNull = [](qint64 n) { return n != 0 ? QVariant(n) : QVariant(QMetaType::fromType<qint64>()); };
        // All four IDs are written along with the table. If the report moved from 12 to 40 and the
        // other three were 0, the row gets 40 and three times NULL.
        if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavVerzendInfo SET Blobtabel = ?, VerzendVerslagID = ?, "
                                            "VerzendDocumentID = ?, MHIberichtID = ?, OntvangstberichtID = ? WHERE ID = ?"),
                             {ControleerOpslagtabel(dm, nieuweTabel), intOfNull(verslag), intOfNull(document),
                              intOfNull(mhi), intOfNull(ontvangst), verzendID}) < 0)
            throw ETavFout(QStringLiteral("MoveVerzendInfoBlobs: ") + dm.LaatsteFout());
    });
}

// ---- searches ----

TByteSet ActieveDocumentFlags()
{
    TByteSet flags;
    flags.set(1);
    flags.set(3);
    return flags;
}

// Returns the match changed last, and counts all matches in aantal. Rows 5, 9 and 7 in order of
// DatumMutatie give 7 with aantal 3; no rows give 0 with aantal 0.
qint64 ZoekDocumentOpNaam(TTavDataModule&, const QString& bestandsnaam, const QString& soortDocument,
                          const TByteSet& flags, int& aantal)
{
    aantal = 0;
    TTavDataSet rijen(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT ID\r\n FROM TavDocumenten") +
                          MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("SoortDocument"), soortDocument, true),
                                                     MaakStrGelijk(QStringLiteral("Bestandsnaam"), bestandsnaam, true),
                                                     FlagConditie(flags)})) +
                          MaakOrderBy(QStringLiteral("DatumMutatie, ID")));
    qint64 id = 0;
    for (; !rijen.Eof(); rijen.Next()) {
        id = GetIntVeld(rijen, QStringLiteral("ID"));
        ++aantal;
    }
    return id;
}

qint64 ZoekDocumentID(TTavDataModule& dm, const QString& bestandsnaam, const QString& soortDocument,
                      const TByteSet& flags)
{
    int aantal = 0;
    return ZoekDocumentOpNaam(dm, bestandsnaam, soortDocument, flags, aantal);
}

qint64 ZoekKlantDocumentID(TTavDataModule&, qint32 klantID, const QString& soortDocument, const TByteSet& flags,
                           const QString& kenmerk)
{
    // A client ID of 0 would drop out of the condition and match the documents of every client.
    if (klantID == 0 || soortDocument.isEmpty())
        return 0;
    // An empty kenmerk asks for links that have none, not for links with any kenmerk. NULL and ''
    // both count as none.
    const QString kenmerkConditie =
        kenmerk.isEmpty() ? QStringLiteral("((TavKlantenDocumenten.Kenmerk IS NULL) or (TavKlantenDocumenten.Kenmerk= ''))")
                          : MaakStrGelijk(QStringLiteral("TavKlantenDocumenten.Kenmerk"), kenmerk, true);
    TTavDataSet rijen(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavDocumenten.ID\r\n FROM ") +
                          MaakJoin(QStringLiteral("TavDocumenten"), joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                                   QStringLiteral("TavDocumenten.ID = TavKlantenDocumenten.DocumentID")) +
                          MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), soortDocument, true),
                                                     MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.KlantID"), klantID),
                                                     FlagConditie(flags), kenmerkConditie})) +
                          MaakOrderBy(QStringLiteral("TavDocumenten.ID")));
    // With several matches the lowest ID wins, unlike ZoekDocumentOpNaam, which goes by the date
    // of change.
    return rijen.Eof() ? 0 : GetIntVeld(rijen, QStringLiteral("ID"));
}

qint64 ZoekActiefDocumentID(TTavDataModule& dm, qint32 klantID, const QString& soortDocument, const QString& kenmerk)
{
    return ZoekKlantDocumentID(dm, klantID, soortDocument, ActieveDocumentFlags(), kenmerk);
}

// Gives the name of a deleted document too, and an empty string when the ID is unknown.
QString GetDocumentBestandsnaam(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec rec;
    return GetDocument(dm, documentID, rec, true) ? rec.Bestandsnaam : QString();
}

QString MaakUniekeBestandsnaam(TTavDataModule& dm, const QString& bestandsnaam, const QString& soortDocument)
{
    const TByteSet actief = ActieveDocumentFlags();
    if (ZoekDocumentID(dm, bestandsnaam, soortDocument, actief) == 0)
        return bestandsnaam;
    // The extension is what remains after the base, dot included: "brief.pdf" splits into "brief"
    // and ".pdf", and the first candidate is "brief#02.pdf".
    const QString basis = VerwijderExtensie(bestandsnaam);
    const QString ext = bestandsnaam.mid(basis.size());
    int n = 2;
    QString kandidaat;
    for (;; ++n) {
        kandidaat = basis + QLatin1Char('#') + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + ext;
        // The limit is tested before the search, so number 100 is taken without a query and the
        // loop ends after at most 98 searches.
        if (n >= 100 || ZoekDocumentID(dm, kandidaat, soortDocument, actief) == 0)
            break;
    }
    return kandidaat;
}

QString DatabaseGUID(TTavDataModule& dm)
{
    // The value is kept in the module state, so the database is read only while it is still empty.
    if (ModuleStaat(dm).DatabaseInfo.DbGUID.isEmpty())
        LeesDatabaseInfo(dm);
    return ModuleStaat(dm).DatabaseInfo.DbGUID;
}

bool IsKlantVanDezeDatabase(TTavDataModule& dm, qint32 klantID, const QString& databaseGUID)
{
    if (klantID == 0)
        return false;
    TavKlantenRec klant;
    // The comparison of GUIDs comes first, so a client ID from another database is not looked up
    // here, where the same number may belong to someone else. Only Flag 1 counts as a client of
    // this database.
    return databaseGUID == DatabaseGUID(dm) && GetKlant(dm, klantID, klant) && klant.Flag == 1;
}

bool IsDocumentVanDezeDatabase(TTavDataModule& dm, const QString& databaseGUID, qint64 documentID,
                               TTavDocumentRec& rec, const QString& soortDocument)
{
    // A deleted document counts as well. The kind must match exactly, case included, and rec is
    // filled only once the GUID matches.
    return databaseGUID == DatabaseGUID(dm) && GetDocument(dm, documentID, rec, true) &&
           rec.SoortDocument == soortDocument;
}

bool IsDocumentVanDezeDatabase(TTavDataModule& dm, const QString& databaseGUID, qint64 documentID,
                               const QString& soortDocument)
{
    TTavDocumentRec rec;
    return IsDocumentVanDezeDatabase(dm, databaseGUID, documentID, rec, soortDocument);
}

void ZoekJaarstukDocument(TTavDataModule& dm, const QString& databaseGUID, qint64& documentID,
                          const QString& soortDocument, const QString& bestandsnaam, bool korteMelding)
{
    if (documentID != 0 && IsDocumentVanDezeDatabase(dm, databaseGUID, documentID, soortDocument))
        return;
    // From here on the given ID is known not to fit, so it is cleared; an empty name or a failed
    // search then leaves 0 and not a foreign ID.
    documentID = 0;
    const QString naam = bestandsnaam.trimmed();
    if (naam.isEmpty())
        return;
    // Any flag other than 0 is accepted, which is wider than the flags 1 and 3 of
    // ActieveDocumentFlags.
    TTavDataSet rijen(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT ID\r\n FROM TavDocumenten") +
                          MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("Bestandsnaam"), naam, true),
                                                     MaakStrGelijk(QStringLiteral("SoortDocument"), soortDocument, true),
                                                     QStringLiteral("(Flag <> 0)")})) +
                          MaakOrderBy(QStringLiteral("ID")));
    if (rijen.Eof()) {
        QString melding = QStringLiteral("Het jaarstuk met de documentnaam ") + naam + CRLF +
                          QStringLiteral("is niet gevonden in de database. ");
        if (!korteMelding)
            melding += CRLF + CRLF + QStringLiteral("Mogelijk heeft het jaarstuk een andere documentnaam. ") + CRLF +
                       QStringLiteral("U kunt zoeken naar de juiste jaarstukken en deze met de ") + CRLF +
                       QStringLiteral("hand koppelen in de rubriek 010.00 bedrijfsgegevens.");
        ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // The lowest ID is taken even when there are more; the extra Next only finds out whether a
    // second row exists, for the warning.
    documentID = GetIntVeld(rijen, QStringLiteral("ID"));
    rijen.Next();
    if (!rijen.Eof())
        ToonMelding(QStringLiteral("Er zijn meerdere jaarstukken met de \r\ndocumentnaam ") + naam +
                        QStringLiteral(" gevonden. ") + CRLF + QStringLiteral("Controleer of de juiste jaarstukken zijn gekoppeld. "),
                    TMsgDlgType::mtWarning, mb::OK, 0);
}
