/*
 * Keeps the database rows around a return's document in step: its links to clients and
 * sub-documents, the pointer in the return row, and the checks made before a document is opened or
 * takes the place of another. KoppelAangifteDocument is the central path for the links: it deletes
 * those that no longer hold and then creates the current ones. Errors travel as ETavFout, except
 * in SchoonKlantenDocumenten, which shows them itself. An id of 0 stands for no document or no
 * client.
 */
#include "shell/aangiftedocument.h"

#include "annualaccounts/ondernemingsrecord.h"
#include "database/aangifteinfo.h"
#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/prullenbak.h"
#include "database/sqlexecutors.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QStringList>
#include <QVariantList>

// The extern declarations in the header give these two constants external linkage; a const at
// namespace scope without one would be visible in this file only.
const QString kJaarstukDocumentSoort = QStringLiteral("Bswkvk9661-JS");
const QString kVjDocumentSoort = QStringLiteral("Bswkvk9661-VJ");

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHoofdSoort = QStringLiteral("Bswkvk9661");

QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Runs a statement with its values bound; a failure raises the database's message.
void VoerUit(TTavDataModule& dm, const QString& sql, const QVariantList& waarden)
{
    // Only a negative count is a failure. A count of 0 passes, so a DELETE that finds nothing to
    // remove is no error.
    if (dm.ExecSQLAantal(sql, waarden) < 0) throw ETavFout(dm.LaatsteFout());
}

// A client merged into another since the return was read ("Dubbele
// sofinummers verwijderen" marks him inactive and moves his documents) gets
// no link again: the save is refused, so the return never belongs to both.
void WeigerSamengevoegdeKlant(TTavDataModule& dm, qint32 klantID)
{
    TavKlantenRec klant;
    // Id 0 is let through, so the partner's id can be passed without a test. Only a client that is
    // found with Flag 0, the inactive mark, leads to the refusal.
    if (klantID == 0 || !GetKlant(dm, klantID, klant) || klant.Flag != 0) return;
    QString naam;
    GetKlantNaam(dm, klantID, naam);
    throw ETavFout(QStringLiteral("De klant ") + naam + QStringLiteral(" van deze aangifte is samengevoegd met een andere "
                                                                      "klant of verwijderd nadat u de aangifte opende. De "
                                                                      "aangifte is niet opgeslagen; open de aangifte opnieuw."));
}

}  // namespace

QString KoppelingKenmerk(int persoon) { return persoon == 0 ? QStringLiteral("A") : QStringLiteral("E"); }

void SchoonKlantenDocumenten(TTavDataModule& dm, qint64 documentID, qint32 klantAangever, qint32 klantPartner)
{
    // The checks raise inside the try, so they too end in the message below and the caller runs
    // on: KoppelAangifteDocument still creates its client links after a failed clean-up.
    try {
        if (documentID == 0) throw ETavFout(QStringLiteral("bedrag[aang, b_DocumentiD] = 0"));
        // With 0 the condition KlantID <> 0 would hold for the links of all real clients and
        // delete them.
        if (klantAangever == 0) throw ETavFout(QStringLiteral("bedrag[aang, b_persoonID] = 0"));
        QString sql = QStringLiteral(" DELETE \r\n FROM TavKlantenDocumenten\r\n WHERE (DocumentID = ?) AND (KlantID <> ?)");
        QVariantList waarden{documentID, klantAangever};
        // Values are bound by position, so an added condition appends its value in the same order.
        // Document 12 with clients 5 and 7 binds 12, 5, 7 and keeps the links to 5 and 7; without
        // a partner the link to 7 is deleted too.
        if (klantPartner != 0) {
            sql += QStringLiteral(" AND (KlantID <> ?)");
            waarden << klantPartner;
        }
        VoerUit(dm, sql, waarden);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in SchoonKlantenDocumenten:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    }
}

void SchoonSubDocumenten(TTavDataModule& dm, qint64 hoofdDocumentID, const QList<qint64>& subDocumentIDs)
{
    // Raised to the caller, unlike in SchoonKlantenDocumenten, so KoppelAangifteDocument stops
    // before it links anything.
    if (hoofdDocumentID == 0) throw ETavFout(QStringLiteral("SchoonSubDocumenten: mainDocID=0"));
    QString sql = QStringLiteral(" DELETE \r\n FROM TavSubDocumenten\r\n WHERE (HoofdDocumentID = ?)");
    QVariantList waarden{hoofdDocumentID};
    // IN () without values is not standard SQL, so an empty list leaves the whole condition out.
    // Ids 8 and 9 give IN (?,?), with the main id, 8 and 9 bound in that order.
    if (!subDocumentIDs.isEmpty()) {
        QStringList plaatsen;
        for (const qint64 id : subDocumentIDs) {
            plaatsen << QStringLiteral("?");
            waarden << id;
        }
        sql += QStringLiteral(" AND NOT (SubDocumentID IN (") + plaatsen.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    VoerUit(dm, sql, waarden);
}

void KoppelAangifteDocument(TTavDataModule& dm, qint64 documentID, const QList<qint64>& subDocumentIDs,
                            qint32 klantAangever, qint32 klantPartner)
{
    QList<qint64> subs;
    // From 0, 8, 8, 9 this keeps 8 and 9, so each sub-document is linked once.
    for (const qint64 id : subDocumentIDs)
        if (id != 0 && !subs.contains(id)) subs << id;
    SchoonSubDocumenten(dm, documentID, subs);
    for (const qint64 id : subs) KoppelSubDocument(dm, documentID, id);
    // A return that has no client yet (not made through the new-return
    // wizard) is stored without client links.
    if (klantAangever == 0) return;
    // Both clients are checked before the first client link is deleted or made, so a refusal
    // leaves the client links as they were.
    for (const qint32 klant : {klantAangever, klantPartner}) WeigerSamengevoegdeKlant(dm, klant);
    SchoonKlantenDocumenten(dm, documentID, klantAangever, klantPartner);
    CreateKlantenDocumentenRec(dm, klantAangever, documentID, KoppelingKenmerk(0));
    if (klantPartner != 0) CreateKlantenDocumentenRec(dm, klantPartner, documentID, KoppelingKenmerk(1));
}

qint32 LeesVjDocumentID(TTavDataModule& dm, qint64 documentID)
{
    if (documentID == 0) return 0;
    TTavSubDocumentList lijst;
    if (!GetSubDocumenten(dm, documentID, kVjDocumentSoort, lijst)) return 0;
    if (lijst.size() > 1)
        FoutMelding(QStringLiteral("Meerdere documenten Volgend Jaar gevonden.\r\nControleer Volgend jaar en middelingsgegevens"));
    return lijst.first().ID;
}

void BijwerkenDocumentID(qint32 aangifteID, qint32 documentID)
{
    if (aangifteID == 0) throw ETavFout(QStringLiteral("BijwerkenDocumentID: AangifteID = 0"));
    if (documentID == 0) throw ETavFout(QStringLiteral("BijwerkenDocumentID: DocumentID = 0"));
    // The new value comes before the row's id. Both are plain integers, so swapping them would
    // compile and write to the wrong row.
    UpdateTabelIntOpID(QStringLiteral("TavAangifte"), QStringLiteral("DocumentID"), documentID, aangifteID);
}

void RegistreerSubDocumentSoorten(TTavDataModule& dm, const QString& hoofdSoort)
{
    RegistreerSoortDocument(dm, kJaarstukDocumentSoort, hoofdSoort, QString(), QString(), JaarstukExtensie().mid(1));
    RegistreerSoortDocument(dm, kVjDocumentSoort, hoofdSoort, QString(), QString(), QStringLiteral("a22v"));
}

void ControleerDubbelDocument(TTavDataModule& dm, const TDubbelDocumentVraag& vraag)
{
    if (vraag.klantID == 0) return;
    TTavAangifteRec rij;
    // Without a return row for this client there is no pointer to set, and a row that already
    // points to the open document needs no change.
    if (!GetAangifteInfoOpSleutel(dm, vraag.klantID, 2021, 40, 1, 0, rij)) return;
    if (rij.DocumentID == vraag.documentID) return;
    qint32 anderID = 0;
    QString anderNaam;
    // Uses the same key as the row above, so that both lookups concern the same return. When no
    // other document is found there is nothing to choose between, and the row is pointed to the
    // open document without a question.
    if (GetAangifteDocument(dm, vraag.klantID, 2021, 40, 1, 0, anderID, anderNaam)) {
        QString dezeNaam = vraag.dezeNaam;
        // Names that count as equal could not be told apart in the question, so both get their id,
        // as in "X [Id=12]" and "X [Id=15]".
        if (ZelfdeGenormaliseerd(dezeNaam, anderNaam)) {
            dezeNaam += QStringLiteral(" [Id=") + QString::number(vraag.documentID) + QLatin1Char(']');
            anderNaam += QStringLiteral(" [Id=") + QString::number(anderID) + QLatin1Char(']');
        }
        // Must stand before the first ToonMelding, because quiet mode may not ask anything; the
        // row keeps its pointer.
        if (vraag.stil) throw ETavFout(QStringLiteral("Gebruik een ander document: ") + anderNaam);
        const QString tekst = vraag.persoonNaam + QStringLiteral(": ") + kCrLf +
                              QStringLiteral("De aangifte inkomstenbelasting over 2021 is ") + kCrLf +
                              QStringLiteral("ook opgeslagen in een ander document: ") + kCrLf + anderNaam + kCrLf + kCrLf +
                              QStringLiteral("Wilt u het gekozen document: ") + kCrLf + dezeNaam + kCrLf +
                              QStringLiteral("voor deze aangifte gaan gebruiken?");
        // Any answer but Yes raises and so skips the update at the end: the row keeps the other
        // document.
        if (ToonMelding(tekst, TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
            throw ETavFout(QStringLiteral("De aangifte inkomstenbelasting over 2021\r\nvan ") + vraag.persoonNaam + kCrLf +
                           QStringLiteral("is opgeslagen in een ander document: ") + kCrLf + anderNaam);
        // This is a separate choice: on No the other document stays where it is, yet the row still
        // moves to the open one. Flag 0 puts a document in the recycle bin.
        if (ToonMelding(QStringLiteral("Wilt u het andere document: \r\n") + anderNaam + kCrLf +
                            QStringLiteral("naar de prullenbak verplaatsen?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
            ZetDocumentFlag(dm, anderID, 0);
    }
    BijwerkenDocumentID(rij.ID, vraag.documentID);
}

bool CheckGeconverteerdeAangifte(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec rec;
    if (!GetDocument(dm, documentID, rec, true))
        throw ETavFout(QStringLiteral("CheckGeconverteerdeAangifte: Fout bij ophalen documentgegevens. \n\rDocument nr. ") +
                       QString::number(documentID) + QStringLiteral(" niet gevonden"));
    // Any user id in the lock blocks the opening. The rename below is then not reached, so a
    // document in use keeps its name.
    if (rec.LockGebruikerID != 0) {
        ToonMelding(QStringLiteral("De aangifte is in gebruik bij ") + GetGebruikersNaam(dm, rec.LockGebruikerID),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // A name counts as taken only within the return's main kind and the active document flags. The
    // new name is stored before the user is told, and the old one is kept aside for the message.
    if (ZoekDocumentID(dm, rec.Bestandsnaam, kHoofdSoort, ActieveDocumentFlags()) != 0) {
        const QString oud = rec.Bestandsnaam;
        rec.Bestandsnaam = MaakUniekeBestandsnaam(dm, oud, kHoofdSoort);
        BergDocumentInfo(dm, rec);
        ToonMelding(QStringLiteral("De bestandsnaam \"") + oud + QStringLiteral("\" is al aanwezig in de database.") + kCrLf +
                        QStringLiteral("De bestandsnaam is gewijzigd in \"") + rec.Bestandsnaam + QStringLiteral("\"."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    }
    return true;
}

bool MeldGemigreerdDocument()
{
    return ToonMelding(QStringLiteral("Het gekozen aangiftedocument is gemigreerd naar Vexilor. \r\n"
                                      "Als u in Vexilor gegevens heeft gewijzigd, dan \r\n"
                                      "zijn in dit document deze wijzigingen NIET aanwezig. \r\n"
                                      "Als u in dit document de gegevens gaat wijzigen, dan \r\n"
                                      "kunt u de aangiftegegevens opnieuw migreren naar Vexilor. \r\n\r\n"
                                      "Wilt u dit document openen? "),
                       TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

bool VisUitPrullenbak(TTavDataModule& dm, qint64 documentID)
{
    if (ToonMelding(QStringLiteral("Het gekozen aangiftedocument is in de prullenbak geplaatst.\r\nWilt u dit uit de "
                                   "prullenbak vissen?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
        return false;
    UitPrullenbak(dm, documentID);
    return true;
}

QString AangifteWeergaveNaam(const QString& achternaam, const QString& voorletters, const QString& voorvoegsels,
                             bool metPartner, const QString& partnerAchternaam, const QString& partnerVoorletters,
                             const QString& partnerVoorvoegsels)
{
    QString naam = achternaam + QStringLiteral(", ") + voorletters + QLatin1Char(' ') + voorvoegsels;
    if (metPartner) {
        naam += QStringLiteral(" / ") + partnerAchternaam;
        if (!partnerVoorletters.isEmpty() || !partnerVoorvoegsels.isEmpty())
            naam += QStringLiteral(", ") + partnerVoorletters + QLatin1Char(' ') + partnerVoorvoegsels;
    }
    return naam + QStringLiteral(" - IB-aangifte 2021");
}
