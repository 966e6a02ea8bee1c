/*
 * Keeps a document as two linked rows: one in TavDocumenten with its name, kind and moment of
 * storing, and one in a storage table that holds the bytes in Blob. A store goes through
 * BergDocument_, which settles whether the document exists and where its content comes from, and
 * then through BergDocumentMetBlob, which writes both rows in one transaction. Reading works on a
 * query that a Select function has placed on a row, from which the Lees functions copy. Statements
 * run through VoerUit raise ETavFout on a database error, so a caller in a transaction must roll
 * back.
 */
#include "database/documenten.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenttypeherkenning.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "foundation/tavfout.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The checked storage table, quoted for a statement.
QString OpslagIdentifier(TTavDataModule& dm, const QString& tabel)
{
    // A table name cannot be a bound value and ends up in the SQL text itself, so it is checked
    // first and then quoted in the way of the connected database.
    return QuoteIdentifier(ControleerOpslagtabel(dm, tabel), dm.ProviderSoort());
}

// In these rows 0 stands for "no reference" and is stored as NULL; BergNieuweBlob treats the year
// the same way.
QVariant IntOfNull(qint64 n) { return n != 0 ? QVariant(n) : QVariant(QMetaType::fromType<qint64>()); }

// Empty content becomes NULL, so a document stored with no bytes cannot be told from an emptied
// row: LeesBlob answers false for both.
QVariant BlobOfNull(const QByteArray& inhoud)
{
    return inhoud.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(inhoud);
}

// The clock of this workstation, not of the server; BergDocumentInfo corrects for a clock that
// runs behind the last store.
TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

// Runs a statement with bound values; raises ETavFout on a database error.
void VoerUit(TTavDataModule& dm, QSqlQuery& query, const QString& sql, const QVariantList& waarden)
{
    // The query belongs to the caller, who can still read the RETURNING row or the number of rows
    // changed from it afterwards.
    QString fout;
    if (!dm.VoerQueryUit(query, sql, waarden, fout)) {
        dm.ZetLaatsteFout(fout);
        throw ETavFout(fout);
    }
}

const QString kDocumenten = QStringLiteral("TavDocumenten");

}  // namespace

// ---- row preparation ----

void OpenVoorToevoegen(TTavDataModule&, TTavAdoQuery& query, const QString& tabel)
{
    // The name goes unquoted into the SELECT below, so nothing but a valid identifier may pass.
    if (!IsGeldigeIdentifier(tabel))
        throw ETavFout(QStringLiteral("OpenVoorToevoegen: ongeldige tabelnaam \"") + tabel + QLatin1Char('"'));
    query.Close();
    query.ZetCursorSoort(cursorsoort::Bewerkbaar);
    query.ZetTabel(tabel);
    // The condition matches no row: the query gets the columns of the table, which Append needs,
    // without fetching data.
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM ") + tabel + QStringLiteral(" WHERE 1 = 0"));
}

// Leaves the query in insert or edit mode, so the caller has to finish with Post, or with Cancel
// when filling the fields fails. BergDocumentInfo shows the pattern.
void BereidRijVoor(TTavDataModule& dm, bool nieuw, TTavAdoQuery& query, const QString& tabel)
{
    if (nieuw) {
        query.Close();
        OpenVoorToevoegen(dm, query, tabel);
        query.Append();
        // A new row counts as a change whatever is filled in; an existing row starts as unchanged.
        dm.IsGewijzigd = true;
    } else {
        // A closed query is opened again with its own SQL, as Edit needs a current row.
        if (!query.Active())
            query.OpenSQL(query.SQL());
        query.Edit();
        dm.IsGewijzigd = false;
    }
}

// ---- storage rows ----

bool SelectBlob(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel, qint64 blobID)
{
    // A zero ID raises here, whereas BergBlob, VerwijderBlob and HaalBlobOp answer false to it.
    if (blobID == 0)
        throw ETavFout(QStringLiteral("SelectBlob: BlobID = 0"));
    if (tabel.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("SelectBlob: tabelnaam is leeg"));
    const QString naam = ControleerOpslagtabel(dm, tabel);
    query.Close();
    query.ZetTabel(naam);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM ") + QuoteIdentifier(naam, dm.ProviderSoort()) +
                  MaakWhere(MaakIntGelijk(QStringLiteral("ID"), blobID)));
    // On true the query stays open on the row, for the caller to read the fields.
    return !query.Eof();
}

// Tells two cases apart: a missing row raises, a row with NULL content gives false and a text in
// the last error. In the second case the query still stands on the row.
bool LeesBlob(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel, QByteArray& stream, qint64 blobID)
{
    if (!SelectBlob(dm, query, tabel, blobID))
        throw ETavFout(QStringLiteral("Blob met ID=") + QString::number(blobID) + QStringLiteral(" niet gevonden in tabel ") +
                       tabel);
    // Cleared only after the row is found, so when SelectBlob or the missing row raises, the
    // caller's stream keeps its old content.
    stream.clear();
    if (query.IsNull(QStringLiteral("Blob"))) {
        dm.ZetLaatsteFout(QStringLiteral("Blob (") + TabelNaarDocumentgroep(tabel) + QStringLiteral(",ID=") +
                          QString::number(blobID) + QStringLiteral(") bevat geen gegevens"));
        return false;
    }
    stream = query.Waarde(QStringLiteral("Blob")).toByteArray();
    return true;
}

bool LeesBlobInStream(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return LeesBlob(dm, query, tabel, stream, blobID);
}

bool LeesBlobMetSleutels(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream,
                         qint64& documentID, qint64& klantID, int& jaar)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    const bool ok = LeesBlob(dm, query, tabel, stream, blobID);
    // Read also when ok is false: a missing row has already raised in LeesBlob, so the query
    // stands on a row here.
    documentID = GetIntVeld(query, QStringLiteral("DocumentID"));
    klantID = GetIntVeld(query, QStringLiteral("KlantID"));
    jaar = static_cast<int>(GetIntVeld(query, QStringLiteral("Jaar")));
    return ok;
}

// The variant for callers that want no exception: a missing row or a database error becomes false
// with the reason in the last error, and the stream is then empty. An ID 0 returns false without
// setting a reason.
bool HaalBlobOp(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream)
{
    stream.clear();
    if (blobID == 0)
        return false;
    try {
        return LeesBlobInStream(dm, tabel, blobID, stream);
    } catch (const ETavFout& e) {
        dm.ZetLaatsteFout(e.Melding());
    } catch (const std::exception& e) {
        dm.ZetLaatsteFout(QString::fromUtf8(e.what()));
    }
    return false;
}

// The keys are optional: a 0 is stored as NULL. blobID is assigned only after the insert has
// succeeded, so on an error it keeps its value.
void BergNieuweBlob(TTavDataModule& dm, const QString& tabel, qint64& blobID, const QByteArray& stream,
                    qint64 documentID, qint64 klantID, int jaar)
{
    if (tabel.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("BergNieuweBlob: Tabelnaam niet gevuld"));
    QSqlQuery query(dm.Verbinding());
    // RETURNING hands back the new ID within the same statement, so an insert by another
    // workstation cannot come between.
    VoerUit(dm, query,
            QStringLiteral(" INSERT INTO ") + OpslagIdentifier(dm, tabel) +
                QStringLiteral(" (DocumentID, KlantID, Jaar, Blob) VALUES (?, ?, ?, ?) RETURNING ID"),
            {IntOfNull(documentID), IntOfNull(klantID), IntOfNull(jaar), BlobOfNull(stream)});
    if (!query.next())
        throw ETavFout(QStringLiteral("BergNieuweBlob: geen ID ontvangen"));
    blobID = query.value(0).toLongLong();
}

// Replaces the content only and leaves the keys of the row alone. False means that there was no
// row to write to, which BergOfNieuweBlob and BergDocumentMetBlob take as the sign to make a new
// one.
bool BergBlob(TTavDataModule& dm, const QString& tabel, qint64 blobID, const QByteArray& stream)
{
    if (blobID == 0)
        return false;
    if (tabel.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("BergBlob: Tabelnaam niet gevuld"));
    QSqlQuery query(dm.Verbinding());
    VoerUit(dm, query, QStringLiteral(" UPDATE ") + OpslagIdentifier(dm, tabel) + QStringLiteral(" SET Blob = ? WHERE ID = ?"),
            {BlobOfNull(stream), blobID});
    return query.numRowsAffected() > 0;
}

// blobID goes in and out: when a new row had to be made, the caller must keep the new ID. That row
// has no document, client or year yet; KoppelBlobAanDocument can give it its document.
void BergOfNieuweBlob(TTavDataModule& dm, const QString& tabel, qint64& blobID, const QByteArray& stream)
{
    if (!BergBlob(dm, tabel, blobID, stream))
        BergNieuweBlob(dm, tabel, blobID, stream, 0, 0, 0);
}

// With rijVerwijderen the row is deleted; otherwise it stays under its ID with content and keys
// set to NULL, so that a later LeesBlob answers false and does not raise. True when a row was
// deleted or emptied.
bool VerwijderBlob(TTavDataModule& dm, const QString& tabel, qint64 blobID, bool rijVerwijderen)
{
    if (blobID == 0 || tabel.trimmed().isEmpty())
        return false;
    const QString naam = OpslagIdentifier(dm, tabel);
    QSqlQuery query(dm.Verbinding());
    if (rijVerwijderen) {
        VoerUit(dm, query, QStringLiteral(" DELETE FROM ") + naam + QStringLiteral(" WHERE ID = ?"), {blobID});
        if (query.numRowsAffected() > 0)
            return true;
    }
    const QVariant leegInt(QMetaType::fromType<qint64>());
    VoerUit(dm, query,
            QStringLiteral(" UPDATE ") + naam +
                QStringLiteral(" SET Blob = ?, DocumentID = ?, KlantID = ?, Jaar = ? WHERE ID = ?"),
            {BlobOfNull({}), leegInt, leegInt, leegInt, blobID});
    return query.numRowsAffected() > 0;
}

// Makes the storage row belong to the document alone: client and year are wiped in the same
// statement. A documentID of 0 undoes the link.
void KoppelBlobAanDocument(TTavDataModule& dm, const QString& tabel, qint64 blobID, qint64 documentID)
{
    const QVariant leegInt(QMetaType::fromType<qint64>());
    QSqlQuery query(dm.Verbinding());
    VoerUit(dm, query,
            QStringLiteral(" UPDATE ") + OpslagIdentifier(dm, tabel) +
                QStringLiteral(" SET DocumentID = ?, KlantID = ?, Jaar = ? WHERE ID = ?"),
            {IntOfNull(documentID), leegInt, leegInt, blobID});
}

// ---- document rows ----

bool SelectDocument(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentID, bool ookVerwijderd)
{
    if (!dm.SelecteerOpVeldIndienNodig(documentID, QStringLiteral("ID"), kDocumenten, query))
        return false;
    // Flag 0 marks a deleted document, as BergDocumentInfo writes it for the kind "DELETED". The
    // row still exists, and even when this returns false for it the query has selected it.
    return ookVerwijderd || GetIntVeld(query, QStringLiteral("Flag")) != 0;
}

bool DocumentBestaat(TTavDataModule& dm, qint64 documentID, bool ookVerwijderd)
{
    if (documentID == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectDocument(dm, query, documentID, ookVerwijderd);
}

// The blob ID is matched together with its table, as the documents name a storage table of their
// own. Deleted documents count too, since Flag is not tested. When several documents point at the
// same storage row, the lowest ID is returned; 0 when none does.
qint64 SelectDocumentOpBlob(TTavDataModule&, TTavAdoQuery& query, qint64 blobID, const QString& tabel)
{
    if (blobID == 0 || tabel.trimmed().isEmpty())
        return 0;
    query.Close();
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavDocumenten") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("BlobID"), blobID),
                                             MaakStrGelijk(QStringLiteral("Blobtabel"), tabel.trimmed(), true)})) +
                  MaakOrderBy(QStringLiteral("ID")));
    return query.Eof() ? 0 : GetIntVeld(query, QStringLiteral("ID"));
}

qint64 GetDocumentIDVanBlob(TTavDataModule& dm, qint64 blobID, const QString& tabel)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectDocumentOpBlob(dm, query, blobID, tabel);
}

// The query must stand on a row. Texts are cut to 255 characters, so a record read here may hold
// less than the column does.
void LeesDocumentRec(const TTavAdoQuery& query, TTavDocumentRec& rec)
{
    auto tekst = [&](const char* veld) { return query.Waarde(QLatin1String(veld)).toString().left(255); };
    rec.Nieuw = false;
    rec.ID = GetIntVeld(query, QStringLiteral("ID"));
    rec.LockGebruikerID = GetIntVeld(query, QStringLiteral("LockGebruikerID"));
    rec.BlobID = GetIntVeld(query, QStringLiteral("BlobID"));
    rec.Blobtabel = tekst("Blobtabel");
    rec.Flag = static_cast<int>(GetIntVeld(query, QStringLiteral("Flag")));
    rec.Bestandsnaam = tekst("Bestandsnaam");
    rec.Omschrijving = tekst("Omschrijving");
    rec.AlleenLezen = query.Waarde(QStringLiteral("AlleenLezen")).toBool();
    rec.SoortDocument = tekst("SoortDocument");
    rec.DatumMutatie = VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumMutatie")), QStringLiteral("DatumMutatie"));
    rec.DatumInvoer = VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumInvoer")), QStringLiteral("DatumInvoer"));
}

// When the document is not found, or is deleted and not asked for, rec is left untouched.
bool GetDocument(TTavDataModule& dm, qint64 documentID, TTavDocumentRec& rec, bool ookVerwijderd)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectDocument(dm, query, documentID, ookVerwijderd))
        return false;
    LeesDocumentRec(query, rec);
    return true;
}

// Decides by the table itself whether the row is new, so the value of rec.Nieuw on entry does not
// matter. Deleted rows are looked up too: storing under such an ID updates that row and does not
// add a second one.
void BergDocumentInfo(TTavDataModule& dm, TTavDocumentRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectDocument(dm, query, rec.ID, true);
    BereidRijVoor(dm, rec.Nieuw, query, kDocumenten);
    try {
        dm.ZetTekstWaarde(query, QStringLiteral("Bestandsnaam"), rec.Bestandsnaam);
        dm.ZetTekstWaarde(query, QStringLiteral("Omschrijving"), rec.Omschrijving);
        dm.ZetBoolWaarde(query, QStringLiteral("AlleenLezen"), rec.AlleenLezen);
        dm.ZetTekstWaarde(query, QStringLiteral("SoortDocument"), rec.SoortDocument);
        const TDatumTijd nu = Nu();
        // The moment of a store is the document's version: always later
        // than the one before, also for two stores within the same second
        // (the database keeps whole seconds).
        QDateTime moment = DatumTijdNaarQDateTime(nu);
        // Worked example: the last store has 10:00:05 and this one comes at 10:00:05.700. Without
        // its milliseconds the moment equals the previous one, so it becomes 10:00:06; another
        // store in that same second gets 10:00:07. A clock that is behind gives the same result:
        // the previous moment plus one second.
        moment = moment.addMSecs(-moment.time().msec());
        const TDatumTijd vorige =
            rec.Nieuw ? 0 : VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumMutatie")), QStringLiteral("DatumMutatie"));
        if (!IsNulDatumTijd(vorige) && moment <= DatumTijdNaarQDateTime(vorige))
            moment = DatumTijdNaarQDateTime(vorige).addSecs(1);
        query.ZetVeld(QStringLiteral("DatumMutatie"), moment);
        // 1 is an ordinary document, 2 one stored in conversion mode and 0 a deleted one. The kind
        // "DELETED" is tested first and so also wins in conversion mode.
        int flag = 1;
        if (rec.SoortDocument.compare(QStringLiteral("DELETED"), Qt::CaseInsensitive) == 0)
            flag = 0;
        else if (ModuleStaat(dm).ConversieModus)
            flag = 2;
        query.ZetVeld(QStringLiteral("Flag"), flag);
        // The reference to the content and the date of entry are written only at the insert. For
        // an existing document changes to rec.BlobID or rec.Blobtabel are ignored here, which is
        // why BergDocumentMetBlob updates those columns itself.
        if (rec.Nieuw) {
            dm.ZetIntVeld(query, QStringLiteral("BlobID"), rec.BlobID);
            query.ZetVeld(QStringLiteral("Blobtabel"), rec.Blobtabel);
            query.ZetVeld(QStringLiteral("DatumInvoer"),
                          DatumTijdNaarQDateTime(IsNulDatumTijd(rec.DatumInvoer) ? nu : rec.DatumInvoer));
        }
        query.Post();
    } catch (...) {
        // Takes the query out of insert or edit mode before the error goes on to the caller.
        query.Cancel();
        throw;
    }
    // A new row has its ID only after Post; BergDocumentMetBlob needs it to link the storage row
    // back.
    rec.ID = GetIntVeld(query, QStringLiteral("ID"));
    rec.Nieuw = false;
}

// Changes the descriptive fields only. DatumMutatie and Flag stay as they are, so this does not
// count as a new version of the document, and an unknown ID raises where BergDocumentInfo would
// insert.
void BergOvrDocumentInfo(TTavDataModule& dm, const TTavDocumentRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (!SelectDocument(dm, query, rec.ID, true))
        throw ETavFout(QStringLiteral("BergOvrDocumentInfo: Document(ID=") + QString::number(rec.ID) +
                       QStringLiteral(") niet gevonden"));
    query.Edit();
    try {
        query.ZetVeld(QStringLiteral("Bestandsnaam"), rec.Bestandsnaam);
        query.ZetVeld(QStringLiteral("Omschrijving"), rec.Omschrijving);
        query.ZetVeld(QStringLiteral("AlleenLezen"), rec.AlleenLezen);
        query.ZetVeld(QStringLiteral("SoortDocument"), rec.SoortDocument);
        query.Post();
    } catch (...) {
        query.Cancel();
        throw;
    }
}

// Exactly one source must be given, a path or a stream; both or neither raises.
void BergDocument_(TTavDataModule& dm, TTavDocumentRec& rec, const QString& bestandspad, const QByteArray* stream)
{
    rec.Nieuw = true;
    TTavDocumentRec bestaand;
    // The place of the content is taken from the database, not from the caller's record, so a
    // stale BlobID cannot overwrite another document's content. An ID that is not in the table is
    // treated as a new document, which then gets its own ID.
    if (rec.ID != 0 && GetDocument(dm, rec.ID, bestaand, true)) {
        rec.Nieuw = false;
        rec.Blobtabel = bestaand.Blobtabel;
        rec.BlobID = bestaand.BlobID;
    }
    if (rec.Nieuw) {
        if (rec.Blobtabel.trimmed().isEmpty())
            rec.Blobtabel = GetOpslagtabel(dm);
        rec.BlobID = 0;
    }
    if (!bestandspad.isEmpty()) {
        if (stream)
            throw ETavFout(QStringLiteral("_BergDocument: Bestandsnaam en Stream beide gedefinieerd"));
        QFile bestand(bestandspad);
        if (!bestand.open(QIODevice::ReadOnly))
            throw ETavFout(QStringLiteral("Bestand ") + bestandspad + QStringLiteral(" kan niet worden gelezen: ") +
                           bestand.errorString());
        const QByteArray inhoud = bestand.readAll();
        // A name chosen by the caller goes before the name of the file.
        if (rec.Bestandsnaam.trimmed().isEmpty())
            rec.Bestandsnaam = QFileInfo(bestandspad).fileName();
        BergDocumentMetBlob(dm, rec, inhoud);
        return;
    }
    if (!stream)
        throw ETavFout(QStringLiteral("_BergDocument: bestandsnaam EN stream niet gedefinieerd!"));
    BergDocumentMetBlob(dm, rec, *stream);
}

void BergDocument(TTavDataModule& dm, const QString& bestandspad, const QByteArray* stream, TTavDocumentRec& rec)
{
    BergDocument_(dm, rec, bestandspad, stream);
}

void BergDocumentUitStream(TTavDataModule& dm, const QByteArray& stream, TTavDocumentRec& rec)
{
    // The empty path selects the stream as the source. An empty stream is still valid content and
    // is stored as NULL.
    BergDocument_(dm, rec, QString(), &stream);
}

void BergDocumentUitBestand(TTavDataModule& dm, const QString& bestandspad, TTavDocumentRec& rec)
{
    BergDocument_(dm, rec, bestandspad, nullptr);
}

// Gives the file name without extension, but with the capitals of the description when the two
// differ in case only. "rapport.doc" with "Rapport" gives "Rapport"; with "Brief" it gives
// "rapport".
QString DocumentNaamZoalsGetypt(const QString& bestandsnaam, const QString& omschrijving)
{
    QString naam = bestandsnaam.trimmed();
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    // A dot in first position is no extension: cutting there would leave an empty name.
    if (punt > 0)
        naam.truncate(punt);
    const QString getypt = omschrijving.trimmed();
    return getypt.compare(naam, Qt::CaseInsensitive) == 0 ? getypt : naam;
}

// Cuts a name to 50 characters but keeps its extension. A name of 60 characters ending in ".pdf"
// keeps its first 46 characters plus the 4 of the extension.
QString KortBestandsnaamIn(const QString& naam)
{
    if (naam.size() <= 50)
        return naam;
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    const QString extensie = punt >= 0 ? naam.mid(punt) : QString();
    // An extension of 50 or more leaves no room for the name itself, so the whole is simply cut
    // off.
    if (extensie.size() >= 50)
        return naam.left(50);
    return naam.left(50 - extensie.size()) + extensie;
}

// What was recognised in the content decides; the file name is looked at only when that gave no
// known number.
QString BepaalSoortDocument(int herkend, const QString& bestandsnaam)
{
    switch (herkend) {
    case 1: return QStringLiteral("XML-bestand");
    case 2: return QStringLiteral("XBRL-bestand");
    case 3: return QStringLiteral("EDI-bestand");
    case 4:
    case 5: return QStringLiteral("ASCII-tekst");
    case 6: return QStringLiteral("RTF-tekst");
    case 7: return QStringLiteral("PDF_tekst");
    case 8: return QStringLiteral("HTML-bestand");
    case 9:
    case 10: return QStringLiteral("Word-document");
    default: break;
    }
    const qsizetype punt = bestandsnaam.lastIndexOf(QLatin1Char('.'));
    // Only the dot and three characters are compared, so ".docx" is taken as ".doc" and ".xlsx" as
    // ".xls".
    const QString ext = punt >= 0 ? bestandsnaam.mid(punt, 4).toLower() : QString();
    if (ext == QLatin1String(".doc"))
        return QStringLiteral("Word-document");
    if (ext == QLatin1String(".xls"))
        return QStringLiteral("Excel-document");
    if (ext == QLatin1String(".ppt") || ext == QLatin1String(".pps"))
        return QStringLiteral("PowerPoint-document");
    return QStringLiteral("BLOB");
}

// Expects rec.Nieuw, rec.Blobtabel and rec.BlobID as BergDocument_ has set them.
void BergDocumentMetBlob(TTavDataModule& dm, TTavDocumentRec& rec, const QByteArray& stream)
{
    // A kind given by the caller is kept; recognition runs only when there is none.
    if (rec.SoortDocument.trimmed().isEmpty()) {
        rec.Bestandsnaam = KortBestandsnaamIn(rec.Bestandsnaam);
        rec.SoortDocument = BepaalSoortDocument(HerkenDocumentType(stream), rec.Bestandsnaam);
        // Done before the transaction below starts. BergSoortDocument swallows database errors, so
        // a kind that cannot be registered does not stop the store.
        if (rec.SoortDocument == QLatin1String("BLOB"))
            RegistreerSoortDocument(dm, QStringLiteral("BLOB"), QString(), QStringLiteral("Binary Large OBject"), QString(),
                                    QStringLiteral("bin"));
    }
    dm.StartTransactie();
    try {
        // Each row needs the other's ID, hence three steps. For example, the storage row is
        // inserted without a document and gets ID 812, the document row is inserted with BlobID
        // 812 and gets ID 345, and then row 812 is given DocumentID 345.
        if (rec.Nieuw) {
            BergNieuweBlob(dm, rec.Blobtabel, rec.BlobID, stream, 0, 0, 0);
            BergDocumentInfo(dm, rec);
            QSqlQuery query(dm.Verbinding());
            VoerUit(dm, query,
                    QStringLiteral(" UPDATE ") + OpslagIdentifier(dm, rec.Blobtabel) +
                        QStringLiteral(" SET DocumentID = ? WHERE ID = ?"),
                    {rec.ID, rec.BlobID});
        } else {
            // An existing document keeps its storage row; the content is overwritten in place.
            if (!BergBlob(dm, rec.Blobtabel, rec.BlobID, stream)) {
                // The storage row is missing: the content gets a new row in
                // the document's table (or the current one when it has none)
                // and the document points at it.
                if (rec.Blobtabel.trimmed().isEmpty())
                    rec.Blobtabel = GetOpslagtabel(dm);
                BergNieuweBlob(dm, rec.Blobtabel, rec.BlobID, stream, rec.ID, 0, 0);
                QSqlQuery query(dm.Verbinding());
                // Needed because BergDocumentInfo leaves the blob reference of an existing row
                // alone; without it the document would keep pointing at the missing row.
                VoerUit(dm, query, QStringLiteral(" UPDATE TavDocumenten SET BlobID = ?, Blobtabel = ? WHERE ID = ?"),
                        {rec.BlobID, rec.Blobtabel, rec.ID});
            }
            BergDocumentInfo(dm, rec);
        }
        dm.CommitTransactie();
    } catch (...) {
        // Undoes both rows together, so that no content is left without its document and no
        // document without its content.
        dm.RollbackTransactie();
        throw;
    }
}

// ---- document kinds ----

void BergSoortDocument(TTavDataModule& dm, const QString& code, const QString& toepassing, bool alleenAlsNieuw,
                       const QString& omschrijving, const QString& jaar, const QString& extentie, const QString& vervangbaar)
{
    // Stands outside the try, so an empty code does reach the caller, unlike the errors below.
    if (code.isEmpty())
        throw ETavFout(QStringLiteral("BergSoortDocument: code niet opgegeven"));
    try {
        TTavAdoQuery query(cursorsoort::Lezen);
        const bool bestaat = SelectSoortDocument(query, code);
        // With alleenAlsNieuw an existing kind is left alone, unless its description is exactly
        // the text in vervangbaar. That allows one known description to be replaced while a
        // different one stays.
        if (bestaat && alleenAlsNieuw &&
            (vervangbaar.isEmpty() || query.Waarde(QStringLiteral("Omschrijving")).toString() != vervangbaar))
            return;
        // An empty year is stored as NULL; text that is not a number becomes 0.
        const QVariant jaarWaarde = jaar.trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>())
                                                             : QVariant(jaar.trimmed().toInt());
        auto tekstOfNull = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
        const QVariantList nieuw = {tekstOfNull(toepassing), tekstOfNull(extentie), jaarWaarde, tekstOfNull(omschrijving)};
        if (bestaat) {
            // The order must be that of nieuw, as the two lists are compared by position.
            const QVariantList oud = {query.Waarde(QStringLiteral("Toepassing")), query.Waarde(QStringLiteral("Extentie")),
                                      query.Waarde(QStringLiteral("Jaar")), query.Waarde(QStringLiteral("Omschrijving"))};
            bool gelijk = true;
            // NULL and empty text count as different. The values are compared as text, so a year
            // returned as a number matches the same year of another type.
            for (int i = 0; i < nieuw.size(); ++i)
                gelijk = gelijk && oud[i].isNull() == nieuw[i].isNull() && oud[i].toString() == nieuw[i].toString();
            if (gelijk)
                return;
            // Code is the last parameter in both the UPDATE and the INSERT, so the same list of
            // values fits either statement.
            QSqlQuery q(dm.Verbinding());
            VoerUit(dm, q,
                    QStringLiteral(" UPDATE TavSoortDocumenten SET Toepassing = ?, Extentie = ?, Jaar = ?, Omschrijving = ?"
                                   " WHERE Code = ?"),
                    nieuw + QVariantList{code});
        } else {
            QSqlQuery q(dm.Verbinding());
            VoerUit(dm, q,
                    QStringLiteral(" INSERT INTO TavSoortDocumenten (Toepassing, Extentie, Jaar, Omschrijving, Code)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    nieuw + QVariantList{code});
        }
        // Reached only after a real write: an existing kind that is kept or already equal has
        // returned before this.
        dm.IsGewijzigd = true;
    } catch (const std::exception&) {
        // A kind that cannot be stored leaves the table as it was.
    }
}

// Meant to be called again and again, as with each store that ends up as "BLOB": alleenAlsNieuw is
// true, so a kind already present is not simply overwritten.
void RegistreerSoortDocument(TTavDataModule& dm, const QString& code, const QString& toepassing,
                             const QString& omschrijving, const QString& jaar, const QString& extentie)
{
    BergSoortDocument(dm, code, toepassing, true, omschrijving, jaar, extentie);
}
