/*
 * Turns a task into the settings of a document list, those settings into a SELECT on
 * TavDocumenten, and carries out the action chosen for the listed documents. DocumentLijstRecord
 * fills a TOpenDocumentRec from a fixed table, and the caller may then add search conditions.
 * BepaalDocumentLijstOmgeving looks up what depends on the login and on the typed user name, so it
 * has to run after the user filter is filled and again when that changes. MaakDocumentenLijstSQL
 * works from those two records alone and does not touch the database itself. VoerDocumentActieUit
 * handles the chosen documents one by one and passes releases to GeefDocumentVrij.
 */
#include "database/documentenlijst.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/prullenbak.h"
#include "database/rechten.h"
#include "database/sqlbuilders.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QStringList>

#include <initializer_list>
#include <iterator>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Conditions joined with " OR ", wrapped in " (" and ") " when there are several.
QString OfConditie(const QStringList& delen)
{
    // The parentheses keep the alternatives together when the result is put beside other
    // conditions, since AND binds tighter than OR. The test looks at the text and not at the
    // number of parts, so a single part that itself contains " OR " is wrapped too. Without any
    // filled part the result is empty, meaning no restriction.
    QString tekst;
    for (const QString& deel : delen) {
        if (deel.isEmpty())
            continue;
        tekst += tekst.isEmpty() ? deel : QStringLiteral(" OR ") + deel;
    }
    return tekst.contains(QStringLiteral(" OR ")) ? QStringLiteral(" (") + tekst + QStringLiteral(") ") : tekst;
}

QString Veld(const char* naam) { return QStringLiteral("TavDocumenten.") + QLatin1String(naam); }

// The columns are qualified by Veld because the query may join tables with columns of the same
// name: TavKlantenDocumenten has a Flag as well, and a bare "Flag" would then be ambiguous.
QString Kolommen()
{
    QStringList velden;
    for (const char* naam : {"ID", "Flag", "SoortDocument", "Bestandsnaam", "Omschrijving", "AlleenLezen",
                             "LockGebruikerID", "Blobtabel", "BlobID", "DatumInvoer", "DatumMutatie"})
        velden << Veld(naam);
    return velden.join(QStringLiteral(", "));
}

// Documents of clients on the logged-in user's personal list.
QString KlantlijstJoin(const QString& links, qint64 gebruikerID)
{
    // Two inner joins, from document to its client links and from there to the user's clients. A
    // document without a client link therefore drops out of the list.
    const QString metKlantDocumenten =
        MaakJoin(links, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                 QStringLiteral("TavKlantenDocumenten.DocumentID = TavDocumenten.ID"));
    return MaakJoin(metKlantDocumenten, joinsoort::Inner, MaakJoinKlantenGebruiker(static_cast<qint32>(gebruikerID)),
                    QStringLiteral("TavKlantenDocumenten.KlantID = TavKlanten.ID"));
}

// One row of kTaken, in the order in which the initialisers below give the values: the six
// booleans are told apart by position only, so a new one must be added at the same place in every
// row. The initializer_list members do not own their elements, whose arrays live as long as the
// static table.
struct TTaakRij {
    TDocumentLijstTaak taak;
    const char* caption;
    const char* help;
    bool selecteer, prullenbak, vrijgeven, verwijder, geenFilter, classic;
    std::initializer_list<int> flags;
    std::initializer_list<const char*> soorten;
};

// Empty braces mean no restriction by the row: without flags every flag is allowed, and without
// kinds the kind is left to the user's own filter.
const TTaakRij kTaken[] = {
    {TDocumentLijstTaak::OpenAangifte, "Openen aangifte", "", true, false, false, false, false, false, {},
     {"Bswkvk9661"}},
    {TDocumentLijstTaak::Prullenbak, "Prullenbak aangiften en jaarstukken", "Prullenbak", false, true, false, false,
     false, false, {0}, {"Bswkvk9661", "Bswkvk9661-JS", "Bswkvk9661-VJ"}},
    {TDocumentLijstTaak::VrijgevenAangiften, "Vrijgeven aangiften", "", false, false, true, false, false, false, {},
     {}},
    {TDocumentLijstTaak::VerwijderJaarstukken, "Verwijderen jaarstukkenbestanden", "Verwijderen_jaarstukken", false,
     false, false, true, false, false, {1, 3}, {"Bswkvk9661-JS"}},
    {TDocumentLijstTaak::KoppelJaarstukken, "Koppelen jaarstukken met aangifte", "", true, false, false, false, false,
     true, {1, 3}, {"Bswkvk9661-JS"}},
    {TDocumentLijstTaak::OpnieuwConverteren, "Opnieuw te converteren aangifte", "Opnieuw_converteren_van_een_aangifte",
     true, false, false, false, true, false, {1, 3}, {"Kalvor2021"}},
};

}  // namespace

// Counts the rows of the table, not the values of the enum; the two agree as long as each task has
// exactly one row.
int AantalDocumentLijstTaken() { return static_cast<int>(std::size(kTaken)); }

TOpenDocumentRec DocumentLijstRecord(TDocumentLijstTaak taak, qint32 klantID)
{
    TOpenDocumentRec rec;
    // The loop does not stop at a match, so a task must have a single row: a second one would
    // overwrite the settings and add its flags to those already set. A task without a row gives
    // the default record.
    for (const TTaakRij& rij : kTaken) {
        if (rij.taak != taak)
            continue;
        rec.Caption = QString::fromUtf8(rij.caption);
        rec.HelpOnderwerp = QString::fromUtf8(rij.help);
        rec.SelecteerModus = rij.selecteer;
        rec.PrullenbakModus = rij.prullenbak;
        rec.VrijgeefModus = rij.vrijgeven;
        rec.VerwijderModus = rij.verwijder;
        rec.GeenFilter = rij.geenFilter;
        rec.ClassicKnop = rij.classic;
        // The values are bit positions in a bitset of four, so they must be 0 to 3; set raises
        // std::out_of_range for others.
        for (int f : rij.flags)
            rec.Flags.set(static_cast<std::size_t>(f));
        // A row may name at most ten kinds, the size of Soorten, as the index is not checked here.
        // Entries beyond the row's own stay empty.
        std::size_t i = 0;
        for (const char* soort : rij.soorten)
            rec.Soorten[i++] = QString::fromUtf8(soort);
        rec.VasteSoorten = rij.soorten.size() > 0;
        // The other tasks ignore klantID and leave the record at 0, which means every client.
        if (taak == TDocumentLijstTaak::OpnieuwConverteren)
            rec.KlantID = klantID;
    }
    return rec;
}

TDocumentLijstOmgeving BepaalDocumentLijstOmgeving(TTavDataModule& dm, const TOpenDocumentRec& rec)
{
    TDocumentLijstOmgeving omgeving;
    // For an administrator the condition stays empty, which leaves the storage tables
    // unrestricted.
    if (!IsSysteemBeheerder(dm))
        omgeving.opslagConditie = MaakBlobtabelFilter(dm);
    if (!rec.FilterGebruiker.isEmpty())
        omgeving.filterGebruikerID = ZoekGebruikerOpNaam(dm, rec.FilterGebruiker);
    omgeving.klantlijstBeperking = ModuleStaat(dm).AutoFilter;
    omgeving.gebruikerID = ModuleStaat(dm).HuidigeGebruiker.ID;
    return omgeving;
}

QString DocumentSoortConditie(const TOpenDocumentRec& rec)
{
    // Without fixed kinds the user's single choice counts; with them FilterSoort is not looked at.
    if (!rec.VasteSoorten)
        return MaakStrGelijk(Veld("SoortDocument"), rec.FilterSoort, true);
    // For the recycle bin task three of the ten entries are filled, so three comparisons remain,
    // joined by OR. This relies on an empty entry giving an empty condition, which OfConditie
    // drops.
    QStringList delen;
    for (const QString& soort : rec.Soorten)
        delen << MaakStrGelijk(Veld("SoortDocument"), soort, true);
    return OfConditie(delen);
}

QString DocumentFlagConditie(const TOpenDocumentRec& rec)
{
    // Flags 1 and 3 give (Flag = 1) OR (Flag = 3) within an outer pair of parentheses; flag 0
    // alone gives just its own comparison. With no flag set the text is empty and every flag
    // passes.
    QStringList delen;
    for (int n = 0; n < 4; ++n)
        if (rec.Flags.test(static_cast<std::size_t>(n)))
            delen << QStringLiteral(" (TavDocumenten.Flag = ") + QString::number(n) + QStringLiteral(") ");
    return OfConditie(delen);
}

QString MaakDocumentenLijstSQL(const TOpenDocumentRec& rec, const TDocumentLijstOmgeving& omgeving)
{
    const QString naam = MaakLetterlijkeLikeConditie(Veld("Bestandsnaam"), rec.FilterBestandsnaam);
    const QString omschrijving = MaakLetterlijkeLikeConditie(Veld("Omschrijving"), rec.FilterOmschrijving);
    const QString gewijzigd = MaakTussenConditie(Veld("DatumMutatie"), rec.GewijzigdVan, rec.GewijzigdTot);
    const QString aangemaakt = MaakTussenConditie(Veld("DatumInvoer"), rec.AangemaaktVan, rec.AangemaaktTot);
    QString van = QStringLiteral("TavDocumenten");
    QString waar;
    // Release mode differs in more than its condition on the claim: the user filter means the
    // holder of the claim, the kind is compared with the LIKE builder, and KlantID, Flags and
    // Soorten are not used.
    if (rec.VrijgeefModus) {
        // Claimed documents of every kind and flag; the personal client list
        // limits them as it does in the other modes.
        if (omgeving.klantlijstBeperking)
            van = KlantlijstJoin(van, omgeving.gebruikerID);
        waar = MaakAndConditie({QStringLiteral(" NOT ( TavDocumenten.LockGebruikerID IS NULL)"), omgeving.opslagConditie,
                                MaakLetterlijkeLikeConditie(Veld("SoortDocument"), rec.FilterSoort), naam, omschrijving,
                                MaakIntGelijk(Veld("LockGebruikerID"), omgeving.filterGebruikerID), gewijzigd,
                                aangemaakt});
    } else {
        // Here the user filter goes through the rows that link documents to users, not through the
        // claim. With 0 no join is added.
        if (omgeving.filterGebruikerID != 0)
            van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavDocumentenGebruikers"),
                           MaakAndConditie({MaakIntGelijk(QStringLiteral("TavDocumentenGebruikers.GebruikerID"),
                                                          omgeving.filterGebruikerID),
                                            QStringLiteral("TavDocumentenGebruikers.DocumentID = TavDocumenten.ID")}));
        // A given client takes the place of the personal client list. The two joins exclude each
        // other because both bring in TavKlantenDocumenten, and the same table name twice in one
        // FROM would be ambiguous.
        if (rec.KlantID != 0)
            van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                           MaakAndConditie({MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.KlantID"), rec.KlantID),
                                            QStringLiteral("TavKlantenDocumenten.Flag = 1"),
                                            QStringLiteral("TavKlantenDocumenten.DocumentID = TavDocumenten.ID")}));
        else if (omgeving.klantlijstBeperking)
            van = KlantlijstJoin(van, omgeving.gebruikerID);
        waar = MaakAndConditie({omgeving.opslagConditie, DocumentFlagConditie(rec), DocumentSoortConditie(rec), naam,
                                omschrijving, gewijzigd, aangemaakt});
    }
    return QStringLiteral(" SELECT ") + Kolommen() + kCrLf + QStringLiteral(" FROM ") + van + MaakWhere(waar);
}

QString ZoekvoorwaardenTekst(const TOpenDocumentRec& rec)
{
    // Each part starts with a space and ends with a semicolon, so that they can simply be strung
    // together: kind X and name jan give "Zoekvoorwaarden: Soort=X; Naam=jan;".
    QString tekst;
    if (!rec.FilterGebruiker.isEmpty())
        tekst += QStringLiteral(" Gebr=") + rec.FilterGebruiker + QLatin1Char(';');
    // Fixed kinds come from the task and not from the user, so they are not shown as a search
    // condition.
    if (!rec.VasteSoorten && !rec.FilterSoort.isEmpty())
        tekst += QStringLiteral(" Soort=") + rec.FilterSoort + QLatin1Char(';');
    if (!rec.FilterBestandsnaam.isEmpty())
        tekst += QStringLiteral(" Naam=") + rec.FilterBestandsnaam + QLatin1Char(';');
    if (!rec.FilterOmschrijving.isEmpty())
        tekst += QStringLiteral(" Omschr=") + rec.FilterOmschrijving + QLatin1Char(';');
    // One filled bound is enough to show the period; the other then appears as an empty place
    // after "na" or "voor".
    if (!rec.GewijzigdVan.isEmpty() || !rec.GewijzigdTot.isEmpty())
        tekst += QStringLiteral(" Wijz. na ") + rec.GewijzigdVan + QStringLiteral(", voor ") + rec.GewijzigdTot +
                 QLatin1Char(';');
    if (!rec.AangemaaktVan.isEmpty() || !rec.AangemaaktTot.isEmpty())
        tekst += QStringLiteral(" Aanm. na ") + rec.AangemaaktVan + QStringLiteral(", voor ") + rec.AangemaaktTot +
                 QLatin1Char(';');
    return tekst.isEmpty() ? tekst : QStringLiteral("Zoekvoorwaarden:") + tekst;
}

bool HeeftZoekvoorwaarden(const TOpenDocumentRec& rec)
{
    // These are the same eight fields that WisZoekvoorwaarden clears, so this gives false right
    // after clearing. A new search condition belongs in both lists, as well as in the SELECT and
    // the text.
    for (const QString* veld : {&rec.FilterBestandsnaam, &rec.FilterOmschrijving, &rec.GewijzigdVan, &rec.GewijzigdTot,
                                &rec.AangemaaktVan, &rec.AangemaaktTot, &rec.FilterGebruiker, &rec.FilterSoort})
        if (!veld->isEmpty())
            return true;
    return false;
}

void WisZoekvoorwaarden(TOpenDocumentRec& rec)
{
    // Only what the user can search on is emptied. The settings of the task, such as flags, fixed
    // kinds and KlantID, stay, so the list keeps its purpose.
    for (QString* veld : {&rec.FilterBestandsnaam, &rec.FilterOmschrijving, &rec.GewijzigdVan, &rec.GewijzigdTot,
                          &rec.AangemaaktVan, &rec.AangemaaktTot, &rec.FilterGebruiker, &rec.FilterSoort})
        veld->clear();
}

QString DocumentActieVraag(TDocumentActie actie)
{
    switch (actie) {
    case TDocumentActie::NaarPrullenbak:
        return QStringLiteral("Weet u zeker dat u de geselecteerde \r\ndocumenten in de prullenbak wilt gooien?");
    case TDocumentActie::PermanentVerwijderen:
        return QStringLiteral("Weet u zeker dat u de geselecteerde \r\ndocumenten permanent wilt verwijderen?");
    case TDocumentActie::Vrijgeven:
        return QStringLiteral("Weet u zeker dat u de geselecteerde \r\ndocumenten wilt vrijgeven?");
    // Putting back is done without a question, which the empty text tells the caller.
    case TDocumentActie::Terugplaatsen:
        break;
    }
    return {};
}

QString DocumentActieKop(TDocumentActie actie)
{
    switch (actie) {
    case TDocumentActie::NaarPrullenbak:
        return QStringLiteral("De volgende documenten zijn in de prullenbak gegooid: ");
    case TDocumentActie::PermanentVerwijderen:
        return QStringLiteral("De volgende documenten zijn permanent verwijderd: ");
    case TDocumentActie::Vrijgeven:
        return QStringLiteral("De volgende documenten zijn vrijgegeven: ");
    // Leaves the switch for the heading after it, unlike in DocumentActieVraag, where the same
    // case gives an empty text.
    case TDocumentActie::Terugplaatsen:
        break;
    }
    return QStringLiteral("De volgende documenten zijn teruggeplaatst: ");
}

void GeefDocumentVrij(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec rec;
    // The last argument also finds documents marked as deleted, so a claim on one of those can be
    // released too.
    if (!GetDocument(dm, documentID, rec, true))
        throw ETavFout(QStringLiteral("Document met ID = ") + QString::number(documentID) +
                       QStringLiteral(" niet gevonden"));
    const qint64 ik = ModuleStaat(dm).HuidigeGebruiker.ID;
    const qint64 houder = rec.LockGebruikerID;
    // A holder of 0 means that nobody has claimed the document. Releasing an unclaimed document
    // needs no special role, and neither does releasing one's own claim.
    const bool vanAnder = houder != 0 && houder != ik;
    if (vanAnder && !IsLidRolVtoop(dm))
        throw ETavFout(QStringLiteral("Document ") + rec.Bestandsnaam + QStringLiteral(" is in gebruik bij ") +
                       GetGebruikersNaam(dm, houder) +
                       QStringLiteral(";\r\nalleen die gebruiker of een beheerder kan het vrijgeven."));
    // Only the claim that was read is cleared: a claim taken meanwhile stays.
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" UPDATE TavDocumenten SET LockGebruikerID = NULL, AlleenLezen = ? WHERE ID = ? AND ") +
            (houder == 0 ? QStringLiteral("LockGebruikerID IS NULL") : QStringLiteral("LockGebruikerID = ?")),
        houder == 0 ? QVariantList{false, documentID} : QVariantList{false, documentID, houder});
    // A negative count means the statement failed, while 0 means it ran but matched no row.
    // Example: user 7 held document 12 when it was read, so the values are false, 12 and 7; if
    // user 9 has the claim by now, no row matches and his claim survives. An unclaimed document
    // needs IS NULL, because in SQL a comparison with NULL is never true.
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
    if (aantal == 0)
        throw ETavFout(QStringLiteral("Document ") + rec.Bestandsnaam +
                       QStringLiteral(" is intussen door een andere gebruiker geclaimd of vrijgegeven"));
    // Logged only after the update has succeeded, so a refused or failed release leaves no message
    // that it was done.
    if (vanAnder)
        ErrorMessage(QStringLiteral("Claim op document ") + QString::number(documentID) + QStringLiteral(" (") +
                         rec.Bestandsnaam + QStringLiteral(") van ") + GetGebruikersNaam(dm, houder) +
                         QStringLiteral(" vrijgegeven door ") + GetGebruikersNaam(dm, ik),
                     TMsgDlgType::mtInformation, mb::OK, true, 0);
}

QString VoerDocumentActieUit(TTavDataModule& dm, TDocumentActie actie, const QList<TLijstDocument>& documenten)
{
    QString gedaan;
    const qint64 ik = ModuleStaat(dm).HuidigeGebruiker.ID;
    // There is no transaction around the loop and no catch in it. An exception from an action
    // passes straight to the caller, who then does not receive the names gathered so far, although
    // those documents have been handled.
    for (const TLijstDocument& document : documenten) {
        switch (actie) {
        case TDocumentActie::NaarPrullenbak:
            NaarPrullenbak(dm, document.ID, ik);
            break;
        case TDocumentActie::PermanentVerwijderen:
            // A failure has been reported; the documents before it are done.
            if (!VerwijderPermanent(dm, document.ID, ik))
                return gedaan;
            break;
        case TDocumentActie::Terugplaatsen:
            // Whoever holds it may store it again once it is back.
            UitPrullenbak(dm, document.ID);
            break;
        case TDocumentActie::Vrijgeven:
            GeefDocumentVrij(dm, document.ID);
            break;
        }
        // Reached only when the action on this document has succeeded. The line break comes first,
        // so that the names can follow directly after the text of DocumentActieKop.
        gedaan += kCrLf + document.Bestandsnaam;
    }
    return gedaan;
}
