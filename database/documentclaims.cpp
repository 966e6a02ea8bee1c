/*
 * Lets users hold documents, clients and other rows by writing their user number into
 * LockGebruikerID, where NULL means free. A claim that can be refused carries its condition inside
 * the UPDATE, so the database decides between two workstations and the count of changed rows tells
 * who won; a later read finds the holder or a missing row. Won claims go into the session's claim
 * list, which GeefSessieClaimsVrij works off, while a document taken out (AlleenLezen true) leaves
 * that list and stays claimed. The rest locks personal numbers for the length of a transaction,
 * words the in-use messages and stamps who used a document and when.
 */
#include "database/documentclaims.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqluitvoering.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Runs a claim statement as ExecSQL does: a failure is shown and kept in
// LaatsteFout; the answer is the number of rows changed, -1 on failure.
int VoerClaimUit(TTavDataModule& dm, const QString& sql, const QVariantList& waarden)
{
    const int aantal = dm.ExecSQLAantal(sql, waarden);
    // Zero rows is no failure but a refused claim or a missing row, so only a negative count is
    // shown.
    if (aantal < 0)
        ErrorMessage(dm.LaatsteFout(), TMsgDlgType::mtError, mb::OK, false, 0);
    return aantal;
}

// The claim of a document: false when the row does not exist.
bool LeesClaim(qint64 documentID, qint64& houder)
{
    // A free row gives houder 0, because GetIntVeld reads NULL as 0. When the row is missing,
    // houder keeps the value it had.
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT LockGebruikerID\r\n FROM TavDocumenten") +
                                             MaakWhere(MaakIntGelijk(QStringLiteral("ID"), documentID)));
    if (rij.Eof())
        return false;
    houder = GetIntVeld(rij, QStringLiteral("LockGebruikerID"));
    return true;
}

QString EofTekst(const QString& routine, const TTavAdoQuery& query)
{
    return routine + QStringLiteral(": ") + query.Tabel() + QStringLiteral(".EOF\r\n") + query.SQL();
}

const QString kDocumenten = QStringLiteral("TavDocumenten");
const QString kKlanten = QStringLiteral("TavKlanten");

// The session's own list of the rows it claimed.
void Onthoud(TTavDataModule& dm, const QString& tabel, qint64 id, qint64 gebruikerID)
{
    // The table name is lowered in the key, so that a name in another case from a query's Tabel()
    // still finds the same entry in Vergeet.
    ModuleStaat(dm).Claims.insert({tabel.toLower(), id}, gebruikerID);
}

void Vergeet(TTavDataModule& dm, const QString& tabel, qint64 id) { ModuleStaat(dm).Claims.remove({tabel.toLower(), id}); }

// The kind of the server's transaction locks that hold a personal number
// while a client of that number is placed.
constexpr qint32 kSofinummerClaims = 1720;
const QString kClaimMislukt =
    QStringLiteral("De klant kon niet worden vastgehouden voor het plaatsen in de database:\r\n");

// A claim that was released between the refused claim and the reading of
// the holder is tried again; after that the claim counts as refused.
constexpr int kPogingen = 3;

}  // namespace

// True when the claim was won. False with a houder names who holds the document; false with houder
// 0 means that the statement failed, or that each try lost the row and then read it as free. The
// user's own earlier claim is refused as well: if user 7 already holds document 12, a second call
// for user 7 changes 0 rows and answers false with houder 7.
bool LockDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, qint64& houder)
{
    houder = 0;
    if (documentID == 0)
        throw ETavFout(QStringLiteral("LockDocument: documentID = 0"));
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("LockDocument: GebrID = 0"));
    for (int poging = 0; poging < kPogingen; ++poging) {
        // The test on NULL and the write are one statement; a separate read first would let two
        // workstations both see a free row and both claim it.
        const int aantal = VoerClaimUit(
            dm, QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = ? WHERE ID = ? AND LockGebruikerID IS NULL"),
            {gebruikerID, documentID});
        if (aantal < 0)
            return false;
        if (aantal > 0) {
            Onthoud(dm, kDocumenten, documentID, gebruikerID);
            return true;
        }
        if (!LeesClaim(documentID, houder))
            throw ETavFout(QStringLiteral("LockDocument: document met id=") + QString::number(documentID) +
                           QStringLiteral(" niet gevonden"));
        // With houder 0 the holder let go between the UPDATE and the read, so the loop tries the
        // UPDATE again.
        if (houder != 0)
            return false;
    }
    return false;
}

// Clears the claim whoever holds it and leaves AlleenLezen as it is. Use VrijgevenEigenClaim where
// another user's claim must survive.
void VrijgevenDocument(TTavDataModule& dm, qint64 documentID)
{
    if (documentID == 0)
        return;
    VoerClaimUit(dm, QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = NULL WHERE ID = ?"), {documentID});
    Vergeet(dm, kDocumenten, documentID);
}

// Passes a claim from one user to another only while the old holder still has it. If user 7 is to
// replace user 4 but user 9 took the row meanwhile, the condition on 4 matches nothing and the
// answer is false. A failed statement, already shown by VoerClaimUit, answers false too.
bool NeemClaimOver(TTavDataModule& dm, qint64 documentID, qint64 oudeHouder, qint64 nieuweHouder)
{
    if (documentID == 0 || oudeHouder == 0 || nieuweHouder == 0)
        throw ETavFout(QStringLiteral("NeemClaimOver: documentID of GebrID = 0"));
    const int aantal = VoerClaimUit(
        dm, QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = ? WHERE ID = ? AND LockGebruikerID = ?"),
        {nieuweHouder, documentID, oudeHouder});
    if (aantal > 0)
        Onthoud(dm, kDocumenten, documentID, nieuweHouder);
    return aantal > 0;
}

// Unlike LockDocument this accepts a claim the user already has, since a document is normally
// stored by the one who holds it. Failures and a missing document raise, so false means that the
// claim was refused; houder is then the user read afterwards, or 0 when the claim was released in
// between.
bool ClaimVoorOpslag(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, qint64& houder)
{
    houder = 0;
    if (documentID == 0 || gebruikerID == 0)
        throw ETavFout(QStringLiteral("ClaimVoorOpslag: documentID of GebrID = 0"));
    // The UPDATE also holds the row until the transaction ends, so nobody can
    // take it between this check and the store.
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = ? WHERE ID = ? AND "
                       "(LockGebruikerID IS NULL OR LockGebruikerID = ?)"),
        {gebruikerID, documentID, gebruikerID});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal > 0) {
        Onthoud(dm, kDocumenten, documentID, gebruikerID);
        return true;
    }
    if (!LeesClaim(documentID, houder))
        throw EIDnotFound(QStringLiteral("Document met ID = ") + QString::number(documentID) +
                          QStringLiteral(" niet gevonden"));
    return false;
}

// Gives the user with the latest DatumMutatie on this document, leaving out `behalve`, or 0 when
// nobody else has a row.
qint64 LaatsteAndereOpslagger(TTavDataModule& dm, qint64 documentID, qint64 behalve)
{
    Q_UNUSED(dm);
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT GebruikerID\r\n FROM TavDocumentenGebruikers") +
                        MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("DocumentID"), documentID),
                                                   QStringLiteral("GebruikerID <> ") + QString::number(behalve)})) +
                        QStringLiteral(" ORDER BY DatumMutatie DESC"));
    return rij.Eof() ? 0 : GetIntVeld(rij, QStringLiteral("GebruikerID"));
}

// Releases only a claim of this user on a document that is not taken out; NULL in AlleenLezen
// counts as not taken out. False means that nothing was released, and the session's list then
// keeps its entry.
bool VrijgevenEigenClaim(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    if (documentID == 0 || gebruikerID == 0)
        return false;
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = NULL WHERE ID = ? AND LockGebruikerID = ? AND "
                       "(AlleenLezen IS NULL OR AlleenLezen = ?)"),
        {documentID, gebruikerID, false});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal > 0)
        Vergeet(dm, kDocumenten, documentID);
    return aantal > 0;
}

// Claims a free document and marks it as taken out in one statement, so no other workstation sees
// the claim without the mark. The document must be free: a claim of the same user also leads to
// the error that it is in use.
void CheckOutDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    if (documentID == 0)
        throw ETavFout(QStringLiteral("CheckOutDocument: docID = 0"));
    // A claim of user 0 would be held by nobody yet refused to everyone.
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("CheckOutDocument: GebrID = 0"));
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = ?, AlleenLezen = ? WHERE ID = ? AND LockGebruikerID IS NULL"),
        {gebruikerID, true, documentID});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal > 0) {
        // A document taken out keeps its claim until it is put back.
        Vergeet(dm, kDocumenten, documentID);
        return;
    }
    // No row changed: the read separates a document that does not exist from one that is held, for
    // the text of the error.
    qint64 houder = 0;
    if (!LeesClaim(documentID, houder))
        throw ETavFout(QStringLiteral("CheckOutDocument: document met id=") + QString::number(documentID) +
                       QStringLiteral(" niet gevonden"));
    throw ETavFout(QStringLiteral("CheckOutDocument: Document is in gebruik bij ") + GetGebruikersNaam(dm, houder));
}

// Puts a document back whoever took it out, clearing the claim and the mark together. True means
// that the statement ran, even if no row has this ID, since a count of 0 also passes the test;
// false means ID 0 or a failure.
bool CheckInDocument(TTavDataModule& dm, qint64 documentID)
{
    if (documentID == 0)
        return false;
    Vergeet(dm, kDocumenten, documentID);
    return VoerClaimUit(dm, QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = NULL, AlleenLezen = ? WHERE ID = ?"),
                        {false, documentID}) >= 0;
}

// Puts back the main document first and then its direct subdocuments; subdocuments of those are
// not followed. One that fails turns the answer to false but does not stop the others. An ETavFout
// does not leave the function: its text goes to LaatsteFout.
bool CheckInDocumentMetSubs(TTavDataModule& dm, qint64 documentID)
{
    bool resultaat = false;
    try {
        resultaat = CheckInDocument(dm, documentID);
        if (documentID == 0)
            return resultaat;
        TTavDataSet subs(cursorsoort::Statisch, QStringLiteral(" SELECT SubDocumentID\r\n FROM TavSubDocumenten") +
                                                   MaakWhere(MaakIntGelijk(QStringLiteral("HoofdDocumentID"), documentID)));
        // A NULL SubDocumentID reads as 0, which CheckInDocument answers with false, so such a
        // link makes the whole result false.
        for (; !subs.Eof(); subs.Next())
            if (!CheckInDocument(dm, GetIntVeld(subs, QStringLiteral("SubDocumentID"))))
                resultaat = false;
    } catch (const ETavFout& e) {
        dm.ZetLaatsteFout(e.Melding());
    }
    return resultaat;
}

// Claims the current row of the caller's query, for a table that has the columns ID and
// LockGebruikerID. The query must know its table name, and is opened with its own SQL when it is
// closed. A row that was already claimed when read, also by the same user, is refused with the
// query left open; after a won claim or a claim lost in the UPDATE the query is closed.
bool LockRecord(TTavDataModule& dm, TTavAdoQuery& query, qint64 gebruikerID, qint64& houder)
{
    houder = 0;
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("LockRecord: GEbrID = 0"));
    if (!query.Active())
        query.OpenSQL(query.SQL());
    if (query.Eof())
        throw ETavFout(EofTekst(QStringLiteral("LockRecord"), query));
    houder = GetIntVeld(query, QStringLiteral("LockGebruikerID"));
    if (houder != 0)
        return false;
    // A table name cannot be bound as a parameter, so it is quoted for the provider and put into
    // the text.
    const QString tabel = QuoteIdentifier(query.Tabel(), dm.ProviderSoort());
    const qint64 id = GetIntVeld(query, QStringLiteral("ID"));
    // The value read above can be out of date by now, so the UPDATE tests for NULL again.
    const int aantal = dm.ExecSQLAantal(QStringLiteral(" UPDATE ") + tabel +
                                            QStringLiteral(" SET LockGebruikerID = ? WHERE ID = ? AND LockGebruikerID IS NULL"),
                                        {gebruikerID, id});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal == 0) {
        // Another workstation took the row after it was read.
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT LockGebruikerID\r\n FROM ") + tabel +
                                                 MaakWhere(MaakIntGelijk(QStringLiteral("ID"), id)));
        // Stays 0 when the row was deleted or released again meanwhile; the claim is refused all
        // the same.
        houder = rij.Eof() ? 0 : GetIntVeld(rij, QStringLiteral("LockGebruikerID"));
        query.Close();
        return false;
    }
    Onthoud(dm, query.Tabel(), id, gebruikerID);
    query.Close();
    return true;
}

// Releases the row the query stands on, whoever holds it, and closes the query. An empty result
// raises instead of passing silently.
void UnLockRecord(TTavDataModule& dm, TTavAdoQuery& query)
{
    if (!query.Active())
        query.OpenSQL(query.SQL());
    if (query.Eof())
        throw ETavFout(EofTekst(QStringLiteral("UnLockRecord"), query));
    const QString tabel = QuoteIdentifier(query.Tabel(), dm.ProviderSoort());
    const qint64 id = GetIntVeld(query, QStringLiteral("ID"));
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET LockGebruikerID = NULL WHERE ID = ?"), {id}) < 0)
        throw ETavFout(dm.LaatsteFout());
    Vergeet(dm, query.Tabel(), id);
    query.Close();
}

namespace {

// Builds the exception without raising it; the caller throws it.
EIDnotFound KlantNietGevonden(qint32 klantID)
{
    return EIDnotFound(QStringLiteral("Klant met id = ") + QString::number(klantID) +
                       QStringLiteral(" niet gevonden in database"));
}

}  // namespace

// A client claim belongs to the user and not to the session: user 7 claiming a client already held
// by 7 changes one row and gets true again, where LockDocument would refuse. False gives the other
// holder in houder; a failed statement or an unknown client raises.
bool LockKlant(TTavDataModule& dm, qint32 klantID, qint64 gebruikerID, qint64& houder)
{
    houder = 0;
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("LockKlant: GebrID = 0"));
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavKlanten SET LockGebruikerID = ? WHERE ID = ? AND "
                       "(LockGebruikerID IS NULL OR LockGebruikerID = ?)"),
        {gebruikerID, klantID, gebruikerID});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal > 0) {
        Onthoud(dm, kKlanten, klantID, gebruikerID);
        return true;
    }
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT LockGebruikerID\r\n FROM TavKlanten") +
                                             MaakWhere(MaakIntGelijk(QStringLiteral("ID"), klantID)));
    if (rij.Eof())
        throw EIDnotFound(QStringLiteral("Klant met ID = ") + QString::number(klantID) + QStringLiteral(" niet gevonden"));
    houder = GetIntVeld(rij, QStringLiteral("LockGebruikerID"));
    return false;
}

void UnLockKlant(TTavDataModule& dm, qint32 klantID)
{
    const int aantal =
        dm.ExecSQLAantal(QStringLiteral(" UPDATE TavKlanten SET LockGebruikerID = NULL WHERE ID = ?"), {klantID});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    // Forgotten before the count is looked at, so a client that no longer exists does not stay in
    // the session's list when the error below is raised.
    Vergeet(dm, kKlanten, klantID);
    if (aantal == 0)
        throw KlantNietGevonden(klantID);
}

// Releases what the session still holds and gives the failures as text, one to a line, or an empty
// string when there were none. An error on one row is collected and the loop goes on, so the other
// rows are still released.
QString GeefSessieClaimsVrij(TTavDataModule& dm)
{
    QString fouten;
    auto& claims = ModuleStaat(dm).Claims;
    // Do not call Vergeet inside this loop: it would remove the entry the iterator stands on. The
    // list is emptied in one go afterwards, failed releases included.
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        const QString& tabel = it.key().first;
        const qint64 id = it.key().second;
        // Only a claim that is still this session's: another user may have
        // taken the row over meanwhile, and a document taken out stays so.
        try {
            QString sql = QStringLiteral(" UPDATE ") + QuoteIdentifier(tabel, dm.ProviderSoort()) +
                          QStringLiteral(" SET LockGebruikerID = NULL WHERE ID = ? AND LockGebruikerID = ?");
            QVariantList waarden{id, it.value()};
            // The keys hold lowered table names, so the constant is lowered too. The extra
            // condition is for documents only and keeps one that was taken out claimed.
            if (tabel == kDocumenten.toLower()) {
                sql += QStringLiteral(" AND (AlleenLezen IS NULL OR AlleenLezen = ?)");
                waarden << false;
            }
            // Zero rows is no error here: the claim had passed to someone else, or the document
            // was taken out.
            if (dm.ExecSQLAantal(sql, waarden) < 0)
                fouten += dm.LaatsteFout() + QStringLiteral("\r\n");
        } catch (const std::exception& e) {
            fouten += QString::fromUtf8(e.what()) + QStringLiteral("\r\n");
        }
    }
    claims.clear();
    return fouten.trimmed();
}

// Clears the client claims of a user by user number, because the list of the session that made
// them is gone after a crash. It therefore also clears those of another session running under the
// same number. Gives the number of clients released.
int GeefKlantClaimsVrijNaCrash(TTavDataModule& dm, qint64 gebruikerID)
{
    if (gebruikerID == 0)
        return 0;
    const int aantal =
        dm.ExecSQLAantal(QStringLiteral(" UPDATE TavKlanten SET LockGebruikerID = NULL WHERE LockGebruikerID = ?"), {gebruikerID});
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    return aantal;
}

// Goes through VrijgevenEigenClaim for the document and its direct subdocuments, so claims of
// other users and documents taken out stay as they are. A failure raises and leaves the remaining
// subdocuments untouched.
void GeefDocumentClaimsVrijNaCrash(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    if (documentID == 0 || gebruikerID == 0)
        return;
    VrijgevenEigenClaim(dm, documentID, gebruikerID);
    TTavDataSet subs(cursorsoort::Statisch, QStringLiteral(" SELECT SubDocumentID\r\n FROM TavSubDocumenten") +
                                               MaakWhere(MaakIntGelijk(QStringLiteral("HoofdDocumentID"), documentID)));
    for (; !subs.Eof(); subs.Next())
        VrijgevenEigenClaim(dm, GetIntVeld(subs, QStringLiteral("SubDocumentID")), gebruikerID);
}

// Makes other transactions that claim the same personal number wait until this one ends. Call it
// before looking whether the number already exists, or two workstations could both find it absent
// and both place the client.
void ClaimSofinummers(TTavDataModule& dm, const QStringList& sofinummers)
{
    // The locks last as long as the transaction; without one they would be gone as soon as the
    // statement finished.
    if (dm.TransactieNiveau() == 0)
        throw ETavFout(QStringLiteral("ClaimSofinummers: geen open transactie"));
    QString fout;
    QSqlQuery query(dm.Verbinding());
    if (dm.ProviderSoort() != providersoort::PostgreSQL) {
        // Without advisory locks, a write that changes no value does the work: on SQLite it takes
        // the write lock of the whole database until the transaction ends, whatever the numbers
        // are.
        if (!dm.VoerQueryUit(query, QStringLiteral(" UPDATE TavDatabaseInfo SET DatumMutatie = DatumMutatie"), {}, fout))
            throw ETavFout(kClaimMislukt + fout);
        return;
    }
    // A personal number has nine digits: it is its own key, within the
    // keys of this kind of claim.
    QList<qint32> nummers;
    for (const QString& tekst : sofinummers) {
        const QString bsn = NormaliseerBSN(tekst);
        // Text that is no valid number is skipped and gets no lock. Nine digits reach at most
        // 999999999, which fits the 32-bit key (limit 2147483647).
        if (IsGeldigBSN(bsn))
            nummers << bsn.toInt();
    }
    // A fixed order prevents a deadlock: if one transaction locked A and then B while another
    // locked B and then A, each could wait for the other. Sorted, both start with A. Sorting also
    // puts duplicates side by side, as std::unique needs.
    std::sort(nummers.begin(), nummers.end());
    nummers.erase(std::unique(nummers.begin(), nummers.end()), nummers.end());
    for (const qint32 nummer : nummers)
        if (!dm.VoerQueryUit(query,
                             QStringLiteral(" SELECT pg_catalog.pg_advisory_xact_lock(CAST(? AS pg_catalog.int4), "
                                            "CAST(? AS pg_catalog.int4))"),
                             {kSofinummerClaims, nummer}, fout))
            throw ETavFout(kClaimMislukt + fout);
}

// The caller looks up the holder's name, for instance from the houder that LockKlant gave.
QString KlantInGebruikMelding(TTavDataModule& dm, qint32 klantID, const QString& houderNaam)
{
    QString klantNaam;
    GetKlantNaam(dm, klantID, klantNaam);
    return QStringLiteral("De gegevens van ") + klantNaam + QStringLiteral("\r\nworden momenteel bewerkt door ") +
           houderNaam;
}

// The first line, with the document and its client, appears only when the document can be read;
// otherwise the message starts at "Dit bestand". A document without an active link, or with a
// blank client name, is named without " van ".
QString DocumentInGebruikMelding(TTavDataModule& dm, qint64 documentID, const QString& houderNaam)
{
    QString wat;
    TTavDocumentRec rec;
    if (GetDocument(dm, documentID, rec, true)) {
        wat = QStringLiteral("De aangifte ") + DocumentNaamZoalsGetypt(rec.Bestandsnaam, rec.Omschrijving);
        // The client of its first active link, as the open dialog lists it.
        TTavDataSet link(cursorsoort::Vooruit,
                         QStringLiteral(" SELECT KlantID\r\n FROM TavKlantenDocumenten") +
                             MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("DocumentID"), documentID),
                                                        MaakIntGelijk(QStringLiteral("Flag"), 1)})) +
                             QStringLiteral(" ORDER BY KlantID"));
        if (!link.Eof()) {
            QString klantNaam;
            GetKlantNaam(dm, static_cast<qint32>(GetIntVeld(link, QStringLiteral("KlantID"))), klantNaam);
            if (!klantNaam.trimmed().isEmpty()) wat += QStringLiteral(" van ") + klantNaam.trimmed();
        }
        wat += QStringLiteral("\r\n");
    }
    return wat + QStringLiteral("Dit bestand wordt momenteel bewerkt door ") + houderNaam +
           QStringLiteral("\r\nof is (door een storing) niet op de juiste manier afgesloten.");
}

// Leaves the query open on the row of this user and document, so the caller can go on with it;
// false means that there is no such row. Whatever the query had open before is closed first.
bool SelectDocumentGebruiker(TTavDataModule&, TTavAdoQuery& query, qint64 documentID, qint64 gebruikerID)
{
    query.Close();
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavDocumentenGebruikers") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("TavDocumentenGebruikers.GebruikerID"), gebruikerID),
                                             MaakIntGelijk(QStringLiteral("TavDocumentenGebruikers.DocumentID"), documentID)})));
    return !query.Eof();
}

void RegistreerDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID)
{
    const TDatumTijd nu = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    // Both moments are the same, but on an existing row the statement changes only DatumMutatie,
    // so the first-use moment stays.
    StempelDocumentGebruik(dm, documentID, gebruikerID, nu, nu);
}

namespace {

// One statement, so that workstations that stamp the same document at the
// same moment never collide on the key of two columns: the first makes the
// row, every later one only moves its last-use moment.
const QString kStempelSql = QStringLiteral(
    " INSERT INTO TavDocumentenGebruikers (GebruikerID, DocumentID, DatumInvoer, DatumMutatie) VALUES (?, ?, ?, ?)"
    " ON CONFLICT (GebruikerID, DocumentID) DO UPDATE SET DatumMutatie = excluded.DatumMutatie");

// The order follows the placeholders of kStempelSql: user before document and first use before
// last use, the reverse of the parameters on both counts. Swapping two of a pair would still run,
// as their types are the same.
QVariantList StempelWaarden(qint64 documentID, qint64 gebruikerID, TDatumTijd laatsteGebruik, TDatumTijd eersteGebruik)
{
    return {gebruikerID, documentID, DatumTijdNaarQDateTime(eersteGebruik), DatumTijdNaarQDateTime(laatsteGebruik)};
}

}  // namespace

// Stamps over the module's own connection and raises on failure; a document or user number of 0 is
// passed over without a row.
void StempelDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, TDatumTijd laatsteGebruik,
                            TDatumTijd eersteGebruik)
{
    if (documentID == 0 || gebruikerID == 0)
        return;
    if (dm.ExecSQLAantal(kStempelSql, StempelWaarden(documentID, gebruikerID, laatsteGebruik, eersteGebruik)) < 0)
        throw ETavFout(dm.LaatsteFout());
}

// The same stamp for a connection other than the module's, such as that of a background task. It
// touches no member of the data module and reports a failure through its answer and fout instead
// of raising. Passing `db` by value is cheap and still means the same connection.
bool StempelDocumentGebruikOpVerbinding(QSqlDatabase db, int providerSoort, qint64 documentID, qint64 gebruikerID,
                                        TDatumTijd laatsteGebruik, TDatumTijd eersteGebruik, QString& fout)
{
    // Nothing to stamp counts as success, so the caller does not report an error for it.
    if (documentID == 0 || gebruikerID == 0)
        return true;
    QSqlQuery query(db);
    return VoerUitOpVerbinding(db, query, kStempelSql,
                               StempelWaarden(documentID, gebruikerID, laatsteGebruik, eersteGebruik), providerSoort,
                               false, fout);
}
