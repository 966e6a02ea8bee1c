/*
 * Opens and stores an enterprise's annual accounts as a document of the client database, or hands
 * the work to the file routines when the link record's storage flag is not 1. Opening turns the
 * known id, kind and name into a document, works out the lock state and only then fills the
 * enterprise's stream. Storing goes by that state, picks or makes the document, writes the stream
 * and links it to the owner's clients. The document id lives both in the enterprise and in its
 * link record, and the data module's remembered document group is changed during a store and put
 * back afterwards.
 */
#include "annualaccounts/jaarstukdocumenten.h"

#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QSqlQuery>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The enterprise's document: the one found for the return, otherwise the
// one its link record names.
qint64 DocumentVan(const TOnderneming& o)
{
    return o.JaarstukDocumentID != 0 ? o.JaarstukDocumentID : o.Link.Int32(olr::DocumentID);
}

// Sets both places DocumentVan reads. Were only the first set to 0, DocumentVan would fall back on
// the old id in the link record, so clearing has to reach both.
void ZetDocument(TOnderneming& o, qint64 id)
{
    o.JaarstukDocumentID = static_cast<int32_t>(id);
    o.Link.ZetInt32(olr::DocumentID, static_cast<int32_t>(id));
}

// Counts last year's kind as well as this year's, without regard to case, so the search through
// the client links covers the documents of both years.
bool IsJaarstukSoort(const QString& soort)
{
    return soort.compare(jaarstukdoc::Soort(), Qt::CaseInsensitive) == 0 ||
           soort.compare(jaarstukdoc::SoortVorigJaar(), Qt::CaseInsensitive) == 0;
}

// The document name of last year's annual accounts: the name without its
// extension followed by ".A21w".
QString VorigJaarNaam(const QString& naam)
{
    return VerwijderExtensie(naam) + QStringLiteral(".A") + QStringLiteral("21") + QStringLiteral("w");
}

// The client links of the listed documents that carry the enterprise's
// sequence number for the owner's client, in the order the database gives
// them. Every value is bound; the list gets one placeholder per id. Run as
// every statement of the data module runs: a connection the server ended
// while idle is opened again, and a failure is told as the module tells it.
QList<qint64> GekoppeldeDocumenten(TTavDataModule& dm, const QString& kenmerk, qint32 klantID, const QList<qint64>& ids)
{
    // The list must hold at least one id: an empty one would give "IN ()", which is not valid SQL.
    // The caller checks this. For three ids the text ends in "IN (?,?,?)", and the values follow
    // in the order of the placeholders: reference, client, then the ids.
    QStringList plaatsen;
    for (qsizetype i = 0; i < ids.size(); ++i) plaatsen << QStringLiteral("?");
    QVariantList waarden{kenmerk, klantID};
    for (qint64 id : ids) waarden << id;
    QSqlQuery query(dm.Verbinding());
    query.setForwardOnly(true);
    QString fout;
    if (!dm.VoerQueryUit(query,
                         QStringLiteral(" SELECT DocumentID\r\n FROM TavKlantenDocumenten WHERE Kenmerk = ? AND KlantID = ?"
                                        " AND DocumentID IN (") +
                             plaatsen.join(QLatin1Char(',')) + QLatin1Char(')'),
                         waarden, fout))
        throw ETavFout(fout);
    QList<qint64> gevonden;
    while (query.next()) gevonden << query.value(0).toLongLong();
    return gevonden;
}

// Restores the remembered document group when the store ends.
class TDocumentgroepTerug {
public:
    // Reads the remembered group at construction, so the object has to exist before the group is
    // changed. The destructor puts it back on a normal return and on an exception alike.
    explicit TDocumentgroepTerug(TTavDataModule& dm) : m_dm(dm), m_tabel(ModuleStaat(dm).HuidigeOpslagtabel) {}
    ~TDocumentgroepTerug() { ModuleStaat(m_dm).HuidigeOpslagtabel = m_tabel; }
    const QString& Tabel() const { return m_tabel; }
    // A copy would restore the group a second time, at a moment of its own, so copying is ruled
    // out.
    TDocumentgroepTerug(const TDocumentgroepTerug&) = delete;
    TDocumentgroepTerug& operator=(const TDocumentgroepTerug&) = delete;

private:
    TTavDataModule& m_dm;
    QString m_tabel;
};

// Geen: no earlier result, store in the ordinary way. Gebruiken: load the existing document
// instead of writing. Overschrijven: write the stream into the existing document. Nieuw: leave the
// existing one alone and make another.
enum class TConversieKeuze { Geen, Gebruiken, Overschrijven, Nieuw };

// While converting: the annual accounts already made from the enterprise's
// previous-year document, and what the user wants done with them.
TConversieKeuze KiesConversie(TTavDataModule& dm, TOnderneming& o)
{
    // The question is put only when the earlier result can still be read, is of this year's kind
    // and has flag 1. In other cases the answer is Geen and the user sees nothing.
    const qint64 bestaand = GetConversieDocumentID(dm, o.Link.Int32(olr::VorigJaarDocument));
    TTavDocumentRec rec;
    if (bestaand == 0 || !GetDocument(dm, bestaand, rec, true) ||
        rec.SoortDocument.compare(jaarstukdoc::Soort(), Qt::CaseInsensitive) != 0 || rec.Flag != 1)
        return TConversieKeuze::Geen;
    const QString toelichting = QStringLiteral("De jaarstukken van ") + OndernemingNaam(o) + QStringLiteral(" voor ") + CRLF +
                                QStringLiteral("aangiftejaar ") + QStringLiteral("2021") +
                                QStringLiteral(" zijn al aanwezig en mogelijk ingevuld.");
    const QStringList opties{QStringLiteral("Niet opnieuw converteren, maar de al aanwezige jaarstukken gebruiken"),
                             QStringLiteral("Opnieuw converteren uit 2020 en de aanwezige jaarstukken overschrijven"),
                             QStringLiteral("Opnieuw converteren, jaarstukkenbestand is daarna dubbel aanwezig")};
    const auto& kies = JaarstukDocumentDiensten().kies;
    // Without a service to ask with, the answer is -1, which counts as cancelled; nothing is
    // overwritten unasked.
    const int keuze = kies ? kies(toelichting, QStringLiteral("Wat moet er met deze jaarstukken gebeuren?"), opties) : -1;
    switch (keuze) {
    // Taking over the id here is what makes the store treat the existing document as the
    // enterprise's own. With option 2 the id stays 0, which leads the store to a new document.
    case 0: ZetDocument(o, bestaand); return TConversieKeuze::Gebruiken;
    case 1: ZetDocument(o, bestaand); return TConversieKeuze::Overschrijven;
    case 2: return TConversieKeuze::Nieuw;
    default: throw ETavFout(QStringLiteral("Converteren jaarstukken geannuleerd."));
    }
}

// Selects the document group of the return's own document; the remembered
// group stays, with a warning, when that fails.
void KiesGroepVanAangifte(TTavDataModule& dm, const TJaarstukOmgeving& omgeving, const QString& onthouden)
{
    // A return without a document of its own has no group to follow, so the remembered group stays
    // in force.
    if (omgeving.aangifteDocumentID == 0) return;
    try {
        ZetDocumentgroep(dm, GetBlobtabelVanDocument(dm, omgeving.aangifteDocumentID));
    } catch (const std::exception& e) {
        // Puts the remembered group back in case the failed attempt had already changed it; the
        // store then goes on in that group.
        ModuleStaat(dm).HuidigeOpslagtabel = onthouden;
        ErrorMessage(FoutTekst(e) + CRLF + QStringLiteral("Nieuwe jaarstukken worden opgeslagen in ") +
                         GetDocumentgroepNaam(onthouden),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
    }
}

// An existing document in another group than the return's: with the right
// to its group, the user may move it to the return's group.
void ControleerGroep(TTavDataModule& dm, const TOnderneming& o, qint64 id, const TJaarstukOmgeving& omgeving)
{
    const QString tabel = GetBlobtabelVanDocument(dm, id);
    const QString gekozen = GetOpslagtabel(dm);
    // With either group unknown there is nothing to compare, and equal names, apart from case,
    // need no question.
    if (tabel.isEmpty() || gekozen.isEmpty() || tabel.compare(gekozen, Qt::CaseInsensitive) == 0) return;
    const QString groep = GetDocumentgroepNaam(tabel);
    // The right is tested on the group the document is in now. Lacking it ends the whole store,
    // since the exception passes through to the handler in BewaarJaarstukDocument.
    if (!HeeftRechtOpDocumentgroep(dm, tabel))
        throw ETavFout(QStringLiteral("Gebruiker heeft geen recht op documentgroep ") + groep);
    const QString gekozenGroep = GetDocumentgroepNaam(gekozen);
    const QString vraag = QStringLiteral("Het jaarstuk van ") + OndernemingNaam(o) + QStringLiteral(" is in een andere ") +
                          CRLF + QStringLiteral("documentgroep (") + groep + QStringLiteral(") opgeslagen als de aangifte (") +
                          gekozenGroep + QStringLiteral("). ") + CRLF + CRLF +
                          QStringLiteral("Wilt u dit jaarstuk in dezelfde documentgroep") + CRLF +
                          QStringLiteral("als de aangifte (") + gekozenGroep + QStringLiteral(") opslaan?");
    // On "No" the document stays in its own group and the store simply continues there.
    if (ErrorMessage(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, false, 0) == mr::Yes)
        WijzigDocumentgroep(dm, id, gekozen, false, omgeving.gebruikerID);
}

}  // namespace

TJaarstukDocumentDiensten& JaarstukDocumentDiensten()
{
    // Made at the first call and shared from then on, so a service set through the returned
    // reference holds for later callers.
    static TJaarstukDocumentDiensten diensten;
    return diensten;
}

qint32 ZoekJaarstukDocumentInLijst(TTavDataModule& dm, const TOnderneming& onderneming,
                                   const QList<TSubDocument>& documenten, const TJaarstukOmgeving& omgeving)
{
    // An id has meaning only within the database that gave it out, hence the comparison of the two
    // databases. The id must also be among the listed documents; one that is not falls through to
    // the searches below.
    const qint32 eigen = onderneming.Link.Int32(olr::DocumentID);
    if (eigen != 0 && omgeving.huidigeDatabase == omgeving.aangifteDatabase)
        for (const TSubDocument& d : documenten)
            if (d.ID == eigen) return eigen;

    qint32 gevonden = 0;
    bool meerdere = false;
    const qint32 volgnummer = onderneming.Link.Int32(olr::Volgnummer);
    if (volgnummer > 0) {
        QList<qint64> ids;
        for (const TSubDocument& d : documenten)
            if (IsJaarstukSoort(d.Soort)) ids << d.ID;
        if (!ids.isEmpty()) {
            // Owner 1 is searched under the second client, other owners under the first. Joint
            // accounts, owner 2, are linked to both clients when stored, so the first is enough to
            // find them.
            const qint32 klant = omgeving.klanten[onderneming.Eigenaar() == 1 ? 1 : 0];
            const QList<qint64> rijen = GekoppeldeDocumenten(dm, QString::number(volgnummer), klant, ids);
            if (!rijen.isEmpty()) {
                gevonden = static_cast<qint32>(rijen.first());
                if (rijen.size() == 1) return gevonden;
                // More than one link does not settle the matter, so the name gets the next say.
                // With links to 12 and 15, a document 15 bearing the expected name gives 15; if no
                // listed name fits, the first link, 12, is returned.
                meerdere = true;
            }
        }
    }

    const QString naam = JaarstukNaamVanOnderneming(onderneming, omgeving.aangifteNaam);
    // The name is compared with the whole list, whatever the kind of the document.
    for (const TSubDocument& d : documenten)
        if (d.Bestandsnaam.compare(naam, Qt::CaseInsensitive) == 0) return d.ID;
    return meerdere ? gevonden : 0;
}

bool OpenJaarstukDocument(TTavDataModule& dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving)
{
    // Emptied first, so that the name of a holder from an earlier opening does not linger when the
    // document is free now or cannot be opened.
    onderneming.Houder.clear();
    const bool vorigJaar = onderneming.Conversie;
    const QString naam = JaarstukNaamVanOnderneming(onderneming, omgeving.aangifteNaam);
    qint64 id = DocumentVan(onderneming);
    // An enterprise being converted is read from last year's accounts, so kind and name both
    // switch to the previous year.
    ZoekJaarstukDocument(dm, omgeving.aangifteDatabase, id, vorigJaar ? jaarstukdoc::SoortVorigJaar() : jaarstukdoc::Soort(),
                         vorigJaar ? VorigJaarNaam(naam) : naam, vorigJaar);
    // Also stored when it is 0, which wipes a stale id from the enterprise and its link record.
    ZetDocument(onderneming, id);
    if (id == 0) {
        onderneming.KoppelStatus = ond::KoppelingGeen;
        return false;
    }

    TTavDocumentRec rec;
    if (!GetDocument(dm, id, rec, false)) {
        onderneming.KoppelStatus = ond::KoppelingNietGevonden;
        ErrorMessage(OndernemingNaam(onderneming) + QStringLiteral(": Jaarstuk (doc.ID = ") + QString::number(id) +
                         QStringLiteral(") niet gevonden"),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    onderneming.Link.ZetInt32(olr::DocumentVlag, rec.Flag);
    // The read-only mark is lifted and saved before the state is worked out below; otherwise an
    // unlocked document would still open as read-only.
    if (omgeving.ontgrendelen && rec.AlleenLezen) {
        rec.AlleenLezen = false;
        BergOvrDocumentInfo(dm, rec);
    }

    // A claim this user already holds is his own: the document stays editable.
    const bool geclaimd = rec.LockGebruikerID != 0 && rec.LockGebruikerID != omgeving.gebruikerID;
    // The order of the tests decides. A document that is itself read-only and claimed by another
    // gets state 4. If only the return is read-only, a document claimed by another gets 3 instead
    // of 4, though the holder's name is still filled in. State 2 is left for a claimed document
    // that could otherwise be edited.
    int staat = ond::KoppelingGekoppeld;
    if (geclaimd && rec.AlleenLezen)
        staat = jaarstukdoc::AlleenLezenInGebruik;
    else if (rec.AlleenLezen || (omgeving.alleenLezen && !omgeving.ontgrendelen))
        staat = jaarstukdoc::AlleenLezen;
    else if (geclaimd)
        staat = jaarstukdoc::InGebruik;
    if (geclaimd) onderneming.Houder = GetGebruikersNaam(dm, rec.LockGebruikerID);

    // A claim is asked for only when the document may really be edited, nobody holds it, the
    // return was opened with claims and the user is known. A document this user already holds
    // needs no second claim.
    const bool claim = staat == ond::KoppelingGekoppeld && !omgeving.zonderClaim && rec.LockGebruikerID == 0 &&
                       omgeving.gebruikerID != 0;
    QString melding;
    QByteArray inhoud;
    if (!LaadDocument(dm, id, inhoud, false, melding, claim, rec)) {
        onderneming.KoppelStatus = ond::KoppelingNietGevonden;
        ErrorMessage(QStringLiteral("Fout bij openen jaarstuk:\r\n") + melding, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    // Replaced only after the load succeeded; on failure the enterprise keeps the stream it had.
    onderneming.JaarstukStream = inhoud;
    onderneming.KoppelStatus = staat;
    // A "*" already in the link record is kept. Otherwise the document's name is compared,
    // ignoring case and outer blanks, with the file name that follows from the return's name:
    // equal gives "*", different gives the name itself, made to fit 40 characters.
    if (onderneming.Link.Tekst(olr::Bestandsnaam, 40) != QLatin1String("*")) {
        const bool eigenBestand =
            rec.Bestandsnaam.trimmed().compare(GeefBestandsnaam(AangifteJaarstukBestand(omgeving.aangifteNaam)).trimmed(),
                                               Qt::CaseInsensitive) == 0;
        onderneming.Link.ZetTekst(olr::Bestandsnaam, 40,
                                  eigenBestand ? QStringLiteral("*") : MaakJaarstukBestandsnaam(rec.Bestandsnaam, 40));
    }
    // The folder fields belong to accounts kept as a file, so they are emptied for a database
    // document.
    onderneming.Link.ZetByte(olr::EigenMap, 0);
    onderneming.Link.ZetTekst(olr::Map, 128, QString());
    return true;
}

bool BewaarJaarstukDocument(TTavDataModule& dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving)
{
    const int staat = onderneming.KoppelStatus;
    if (staat == ond::KoppelingGeen || staat == ond::KoppelingNietGevonden) return false;
    // Relies on the states 2, 3 and 4 being adjacent. Such accounts may not be written by this
    // user, and that counts as success: true here means there was nothing to store. A conversion
    // goes on regardless, because its state describes last year's document.
    if (staat >= jaarstukdoc::InGebruik && staat <= jaarstukdoc::AlleenLezenInGebruik && !omgeving.conversie) return true;

    const QString naam = JaarstukNaamVanOnderneming(onderneming, omgeving.aangifteNaam);
    TConversieKeuze keuze = TConversieKeuze::Geen;
    // Asked only while the enterprise has no document, and outside the try below, so that the
    // exception of a cancelled choice reaches the caller instead of being reported as a failed
    // store.
    if (omgeving.conversie && DocumentVan(onderneming) == 0) keuze = KiesConversie(dm, onderneming);

    try {
        qint64 id = DocumentVan(onderneming);
        // An id whose document is gone becomes 0, so the accounts are stored as a new document.
        if (id != 0 && !DocumentBestaat(dm, id, true)) id = 0;
        ZetDocument(onderneming, id);

        // Has to come before KiesGroepVanAangifte, which changes the group this object remembers.
        TDocumentgroepTerug groep(dm);
        KiesGroepVanAangifte(dm, omgeving, groep.Tabel());
        // Gebruiken only reads the document, so its group does not matter then.
        if (id != 0 && keuze != TConversieKeuze::Gebruiken) ControleerGroep(dm, onderneming, id, omgeving);

        TTavDocumentRec rec;
        const bool nieuw = id == 0;
        if (nieuw) {
            // A candidate name is taken when an active document of this year's kind already bears
            // it.
            rec.Bestandsnaam = VrijeJaarstukDocumentnaam(naam, [&dm](const QString& kandidaat) {
                return ZoekDocumentID(dm, kandidaat, jaarstukdoc::Soort(), ActieveDocumentFlags()) != 0;
            });
        } else if (!GetDocument(dm, id, rec, true)) {
            throw ETavFout(QStringLiteral("Document (ID = ") + QString::number(id) + QStringLiteral(") niet gevonden"));
        } else if (rec.Flag == 0) {
            // A save never brings a document back from the recycle bin.
            throw ETavFout(QStringLiteral("Het document ") + rec.Bestandsnaam +
                           QStringLiteral(" is naar de prullenbak verplaatst en is niet opgeslagen. Zet het terug via "
                                          "Bestandsbeheer, \"Prullenbak aangiften en jaarstukken\", en sla de aangifte "
                                          "daarna opnieuw op."));
        }
        rec.ID = id;
        rec.SoortDocument = jaarstukdoc::Soort();
        rec.Omschrijving = JaarstukDocumentOmschrijving(onderneming);
        // Locking makes both the enterprise and the document read-only, whatever the return's own
        // read-only flag says.
        if (omgeving.vergrendelen) {
            onderneming.KoppelStatus = jaarstukdoc::AlleenLezen;
            rec.AlleenLezen = true;
        } else {
            rec.AlleenLezen = omgeving.alleenLezen;
        }

        // The stream from the new conversion is dropped in favour of the stored contents. Nothing
        // is written to the document and it is loaded without a claim.
        if (keuze == TConversieKeuze::Gebruiken) {
            QString melding;
            QByteArray inhoud;
            if (!LaadDocument(dm, id, inhoud, false, melding, false, rec))
                throw ETavFout(QStringLiteral("Fout bij openen in gebruik genomen geconverteerd bestand: \r\n") + melding);
            onderneming.JaarstukStream = inhoud;
        } else {
            try {
                // An existing document must be claimed before it is overwritten. If another user
                // holds it, the exception lands in the handler just below, so the user is offered
                // a new document rather than losing the work.
                if (!nieuw) {
                    qint64 houder = 0;
                    if (!ClaimVoorOpslag(dm, id, omgeving.gebruikerID, houder))
                        throw ETavFout(QStringLiteral("Het document ") + rec.Bestandsnaam +
                                       QStringLiteral(" is in gebruik bij ") + GetGebruikersNaam(dm, houder));
                }
                BergDocumentMetBlob(dm, rec, onderneming.JaarstukStream);
            } catch (const std::exception& e) {
                // A new document that fails has no alternative left, so the error goes on to the
                // outer handler, as it does when the user declines the offer.
                if (nieuw) throw;
                const int antwoord = ErrorMessage(QStringLiteral("Opslaan jaarstukken in bestaand document mislukt:\r\n") +
                                                      FoutTekst(e) + CRLF +
                                                      QStringLiteral("Wilt u de jaarstukken opslaan in een nieuw document? "),
                                                  TMsgDlgType::mtWarning, mb::Yes | mb::No, false, 0);
                if (antwoord != mr::Yes) throw;
                // Starts from a fresh record and takes over only kind, description and read-only
                // mark, plus a name made unique, so the document that could not be written is not
                // touched.
                TTavDocumentRec nieuwRec;
                nieuwRec.Nieuw = true;
                nieuwRec.Bestandsnaam = MaakUniekeBestandsnaam(dm, rec.Bestandsnaam, jaarstukdoc::Soort());
                nieuwRec.SoortDocument = rec.SoortDocument;
                nieuwRec.Omschrijving = rec.Omschrijving;
                nieuwRec.AlleenLezen = rec.AlleenLezen;
                BergDocumentMetBlob(dm, nieuwRec, onderneming.JaarstukStream);
                rec = nieuwRec;
            }
            // A new document is held by the user who made it, except when the
            // return is being locked.
            if (rec.ID != id && !omgeving.vergrendelen && omgeving.gebruikerID != 0) {
                qint64 houder = 0;
                LockDocument(dm, rec.ID, omgeving.gebruikerID, houder);
            }
        }
        // From here on the id is that of the document really used, which differs from the one at
        // the start after a new document or the fallback. The enterprise must point to it before
        // the links are made.
        id = rec.ID;
        ZetDocument(onderneming, id);

        if (id != 0) {
            if (omgeving.conversie) UpdateConversie(dm, onderneming.Link.Int32(olr::VorigJaarDocument), id);
            if (omgeving.gebruikerID != 0) RegistreerDocumentGebruik(dm, id, omgeving.gebruikerID);
            // The sequence number as text is the reference by which ZoekJaarstukDocumentInLijst
            // later finds the document again.
            const QString kenmerk = QString::number(onderneming.Link.Int32(olr::Volgnummer));
            const int eigenaar = onderneming.Eigenaar();
            // Owner 0 links to the first client, 1 to the second and 2 to both; a client id of 0
            // is unknown and gets no link.
            if ((eigenaar == 0 || eigenaar == 2) && omgeving.klanten[0] != 0)
                CreateKlantenDocumentenRec(dm, omgeving.klanten[0], id, kenmerk);
            if ((eigenaar == 1 || eigenaar == 2) && omgeving.klanten[1] != 0)
                CreateKlantenDocumentenRec(dm, omgeving.klanten[1], id, kenmerk);
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opslaan jaarstukken in database:\n\r") + FoutTekst(e), TMsgDlgType::mtError,
                     mb::OK, omgeving.stil, 0);
        return false;
    }
}

bool JaarstukOpenen(TTavDataModule* dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving)
{
    // Exceptions from either way of opening end here as a message and false, so the caller has
    // only the result to look at.
    try {
        if (onderneming.Link.Byte(olr::Opslag) == 1) {
            // The missing connection matters for a database document only; accounts in a file open
            // without it.
            if (!dm) {
                onderneming.KoppelStatus = ond::KoppelingNietGevonden;
                ErrorMessage(OndernemingNaam(onderneming) + QStringLiteral(": Geen verbinding met de database"),
                             TMsgDlgType::mtError, mb::OK, false, 0);
                return false;
            }
            return OpenJaarstukDocument(*dm, onderneming, omgeving);
        }
        const bool gelukt = OpenJaarstukBestand(onderneming, omgeving.aangifteNaam, omgeving.aangifteMap,
                                                onderneming.Conversie, omgeving.ontgrendelen);
        // Annual accounts of a return of another database keep no document ids.
        if (gelukt && omgeving.huidigeDatabase != omgeving.aangifteDatabase) {
            onderneming.Link.ZetInt32(olr::DocumentID, 0);
            onderneming.Link.ZetInt32(olr::VorigJaarDocument, 0);
        }
        return gelukt;
    } catch (const std::exception& e) {
        ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

bool JaarstukBewaren(TTavDataModule* dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving)
{
    if (onderneming.Link.Byte(olr::Opslag) == 1) {
        if (!dm) {
            ErrorMessage(QStringLiteral("Fout bij opslaan jaarstukken in database:\n\r") +
                             QStringLiteral("Geen verbinding met de database"),
                         TMsgDlgType::mtError, mb::OK, omgeving.stil, 0);
            return false;
        }
        // No try surrounds this call, so the exception of a cancelled conversion choice passes on
        // to the caller.
        return BewaarJaarstukDocument(*dm, onderneming, omgeving);
    }
    return BewaarJaarstukBestand(onderneming, omgeving.aangifteNaam, omgeving.aangifteMap, omgeving.conversie,
                                 omgeving.vergrendelen);
}
