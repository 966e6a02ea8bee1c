/*
 * Places a finished send file, with an optional report, where it waits to be sent. PlaatsInRVX
 * checks and completes a copy of the send record and then takes one of two routes. With an active
 * instance, earlier unsent runs are marked and SaveVerzending stores the files, their document
 * rows and the send record in one transaction. Otherwise PlaatsKlassiek writes files to the send
 * folders and then records the status. SaveVerzending reports failure by throwing; PlaatsInRVX
 * turns such exceptions into a text and a false result.
 */
#include "filing/plaatsinrvx.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/verzendinfo.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "filing/statuslijst.h"
#include "filing/verzendoverzicht.h"
#include "filing/verzendstatusrec.h"
#include "foundation/codetabellen.h"
#include "foundation/documentsoort.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QBuffer>
#include <QDateTime>

namespace {

QByteArray AlsStream(const QStringList& regels)
{
    // Ends the last line with a line break too: "a" and "b" become a CRLF b CRLF. An empty list
    // gives an empty array, which the storage code takes as no file at all.
    return regels.isEmpty() ? QByteArray() : regels.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

qint32 Gebruiker(TTavDataModule& dm) { return static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID); }

// The document kinds of a send's files.
struct TDocumentSoort {
    // Matched against the kind that BepaalDocumentTypeInhoud finds in the content.
    int soort;
    // Opens the description of the document row, followed by tax name, year and client name.
    const char* prefix;
    const char* code;
    const char* toepassing;
    const char* omschrijving;
    const char* extensieSoort;  // registered extension; nullptr: not registered
    const char* extensie;       // of the file name
};
// A kind found in the content but absent from this table makes BewaarVerzendDocument throw, so a
// new file kind needs a row here first.
constexpr TDocumentSoort DocumentSoorten[] = {
    {docsoort::XML, "Verzendbestand (XML)", "XML-bestand", "", "eXtended Markup Language", "XML", "xml"},
    {docsoort::XBRL, "Verzendbestand (XBRL)", "XBRL-bestand", "", "eXtensible Business Reporting Language", "XBRL", "xbrl"},
    {docsoort::EDIFACT, "Verzendbestand (EDI)", "EDI-bestand", "", "Electronic Data Interchange", "EDI", "EDI"},
    {docsoort::Tekst, "tekst", "ASCII-tekst", "", "", nullptr, "TXT"},
    {docsoort::RTF, "Verzendverslag (RTF)", "RTF-tekst", "Word", "Tekst met opmaak", "RTF", "RTF"},
    {docsoort::PDF, "Verzendverslag (PDF)", "PDF_tekst", "Adobe", "Tekstdocument", "PDF", "Pdf"},
    {docsoort::WordDoc, "Verzendverslag (doc)", "Word-document", "Word", "Tekstdocument", "DOC", "doc"},
    {docsoort::WordDocx, "Verzendverslag (doc)", "Word-document", "Word", "Tekstdocument", "DOC", "doc"},
};

// Stores one file of the send into the record's storage table and keeps a
// document row of the client for it.
void BewaarVerzendDocument(TTavDataModule& dm, const QByteArray& stream, qint32& opslagID, const TTavVerzendInfoRec& rec,
                           qint32 klantID)
{
    // The record keeps 32-bit ids while the storage calls work with 64 bits, hence this copy and
    // the cast back below.
    qint64 id = opslagID;
    if (!stream.isEmpty()) {
        BergOfNieuweBlob(dm, rec.Blobtabel, id, stream);
    } else {
        // An empty stream means the send no longer has this file, so what an earlier save stored
        // is removed and the id becomes 0.
        if (id != 0) VerwijderBlob(dm, rec.Blobtabel, id, false);
        id = 0;
    }
    opslagID = static_cast<qint32>(id);
    // Without a tax kind or a client the content stays stored, but no document row is made for it.
    // The caller's id has already been updated at this point.
    if (id == 0 || rec.BelastingMiddel == 0 || klantID == 0) return;

    TTavDocumentRec doc;
    const qint64 bestaand = GetDocumentIDVanBlob(dm, id, rec.Blobtabel);
    // A repeated save reuses the row found for this storage id. When that row cannot be read, the
    // record is reset before it is filled as new, so nothing of the failed read remains in it.
    if (bestaand == 0 || !GetDocument(dm, bestaand, doc, true)) {
        doc = TTavDocumentRec();
        doc.Nieuw = true;
        doc.Flag = 1;
        doc.BlobID = id;
        doc.Blobtabel = rec.Blobtabel;
    }
    const int soort = BepaalDocumentTypeInhoud(stream);
    const TDocumentSoort* s = nullptr;
    for (const TDocumentSoort& kandidaat : DocumentSoorten)
        if (kandidaat.soort == soort) s = &kandidaat;
    // Thrown within the transaction that SaveVerzending opens, before the document row is written.
    if (!s) throw ETavFout(QStringLiteral("foutief type document in SaveVerzending"));
    if (s->extensieSoort)
        RegistreerSoortDocument(dm, QLatin1String(s->code), QLatin1String(s->toepassing), QLatin1String(s->omschrijving),
                                QString(), QLatin1String(s->extensieSoort));
    doc.SoortDocument = QLatin1String(s->code);
    doc.Omschrijving = QLatin1String(s->prefix) + u' ' + BelastingmiddelNaam(rec.BelastingMiddel) + u' ' +
                       QString::number(rec.Jaar) + u' ' + rec.Naam;
    // The message id is the base name: id "A1" with XML content gives "A1.xml".
    doc.Bestandsnaam = rec.BerichtGUID + u'.' + QLatin1String(s->extensie);
    // Has to come before the links below, since they all refer to doc.ID.
    BergDocumentInfo(dm, doc);
    // The client's link is made for a new row and kept for an existing one
    // (the store clears the row's new mark, and the link may be missing).
    CreateKlantenDocumentenRec(dm, klantID, doc.ID, QString());
    RegistreerDocumentGebruik(dm, doc.ID, Gebruiker(dm));
    // The service is optional; when it is not set, or returns 0, there is no main document to hang
    // this one under.
    const qint64 hoofd = PlaatsDiensten().huidigDatabaseDocument ? PlaatsDiensten().huidigDatabaseDocument() : 0;
    if (hoofd != 0 && (IsIBofVPBSoort(rec.WelkProgramma) || IsOmzetbelastingSoort(rec.WelkProgramma)))
        KoppelSubDocument(dm, hoofd, doc.ID);
    // Ties the stored content to the row; a later save looks the row up by this id and table.
    KoppelBlobAanDocument(dm, rec.Blobtabel, id, doc.ID);
}

// The tax number with its suffix by tax kind.
QString BelastingNummerVan(const TTavVerzendInfoRec& rec)
{
    // Two digits with a leading zero: for kind 3, number 123456789 and sub-number 3 give
    // 123456789B03. Kind 4 gets its letter without a sub-number, and kinds not listed below give
    // an empty text.
    const QString sub = QStringLiteral("%1").arg(rec.SubNummer, 2, 10, QLatin1Char('0'));
    switch (rec.BelastingMiddel) {
    case 0: case 1: case 10: case 11: return rec.FiNummer;
    case 2: return rec.FiNummer + u'L' + sub;
    case 3: case 5: return rec.FiNummer + u'B' + sub;
    case 4: return rec.FiNummer + u'V';
    default: return QString();
    }
}

// The send file is written before the status is recorded, so a failed write leaves no status entry
// for a file that is not there. On failure uit holds the reason.
bool PlaatsKlassiek(TTavDataModule& dm, const TTavVerzendInfoRec& rec, const QStringList& verzendbestand,
                    const QByteArray& verslag, QString& uit)
{
    rvx::TVerzendStatusRec s;
    s.ZetBerichtID(rec.BerichtGUID);
    s.ZetNaam(rec.Naam);
    s.ZetAchternaam(rec.Achternaam);
    s.ZetFiNummer(rec.FiNummer);
    s.ZetBelastingMiddel(rec.BelastingMiddel);
    s.ZetPeriode(rec.Periode);
    s.ZetSubNummer(rec.SubNummer);
    s.ZetVerzendMedium(rec.VerzendMedium);
    s.ZetKlantAkkoordVia(rec.KlantAkkoordVia);
    s.ZetRunnummer(rec.Runnummer);
    s.ZetJaar(rec.Jaar);
    s.ZetBestandsnaam(rec.Bestandsnaam);
    s.ZetProgramID(rec.WelkProgramma);
    s.ZetGebruikPin(rec.JNPinCode);
    s.ZetPinCode(rec.PinCode);
    s.ZetBelastingNummer(BelastingNummerVan(rec));
    // Taken once, so the creation and status times cannot fall in different minutes.
    const QDateTime nu = QDateTime::currentDateTime();
    s.ZetStatusDatum(nu.toString(QStringLiteral("ddMMyyyy")));
    s.ZetAanmaakDatum(nu.toString(QStringLiteral("ddMMyyyy")));
    s.ZetStatusTijd(nu.toString(QStringLiteral("HHmm")));
    s.ZetAanmaakTijd(nu.toString(QStringLiteral("HHmm")));
    s.ZetStatusIndex(1);

    // The message id names the files: an id that could leave the folder is refused.
    if (!rvx::BerichtIDVeiligAlsNaam(rec.BerichtGUID) || rec.BerichtGUID.isEmpty()) {
        uit = QStringLiteral("Bericht identificatie niet Ok (") + rec.BerichtGUID + u')';
        return false;
    }
    QByteArray inhoud = AlsStream(verzendbestand);
    // QBuffer works on the array it is pointed at and does not copy it, so inhoud has to live as
    // long as the buffer.
    QBuffer bestand(&inhoud);
    bestand.open(QIODevice::ReadOnly);
    if (!SaveDocumentnaarBestand(&bestand, GetVerzendDir(), rec.BerichtGUID)) {
        uit = QStringLiteral("Kon verzendbestand ") + rec.BerichtGUID + QStringLiteral(" niet opslaan in: ") + GetVerzendDir();
        return false;
    }
    if (!verslag.isEmpty()) {
        // The buffer needs a pointer to a non-const array, which the const parameter cannot give.
        QByteArray v = verslag;
        QBuffer b(&v);
        b.open(QIODevice::ReadOnly);
        SaveDocumentnaarBestand(&b, GetVerzendVerslagBapiDir(), rec.BerichtGUID);
    }
    // With status 10 and the database in use, a status file carrying the partner's message id
    // takes the place of the entry in the status list.
    if (rec.VerzendStatus == 10 && RvxStaat().UseRVXdatabase) {
        rvx::SchrijfStatusbestand(s, rec.PartnerGUID);
        return true;
    }
    if (!rvx::StatusRecInStatusLijstZetten(dm, s)) {
        uit = QStringLiteral("Kon Statusrec niet in Statuslijst zetten");
        return false;
    }
    return true;
}

}  // namespace

TPlaatsDiensten& PlaatsDiensten()
{
    // Created at the first call and shared by all callers. Its services can be empty, so they are
    // tested before use, as BewaarVerzendDocument does.
    static TPlaatsDiensten diensten;
    return diensten;
}

// Accepts plain ASCII letters, digits, hyphen and underscore, so "é", a dot or a slash is refused.
// An empty id passes because the loop has nothing to reject; callers that need an id test for that
// separately.
bool BerichtIDGeldig(const QString& id)
{
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool goed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' ||
                          u == u'_';
        if (!goed) return false;
    }
    return true;
}

void VerwijderVorigeNietVerzonden(TTavDataModule& dm, const TTavVerzendInfoRec& rec)
{
    // The earlier runs are sought only with a complete key. A run number of 1 or lower has no
    // predecessor, so there is nothing to mark.
    if (rec.BelastingMiddel == 0 || rec.Jaar == 0 || rec.WelkProgramma == 0 || rec.WelkProgramma == 113 ||
        rec.FiNummer.isEmpty() || rec.Runnummer <= 1)
        return;
    if (IsICPSoort(rec.WelkProgramma) && rec.KlantID == 0) return;
    // Some tax kinds need more to tell one return from another. Kind 3 with sub-number 1 but
    // period 0 stops here, kind 4 needs just the period, and kind 7 just the sub-number.
    switch (rec.BelastingMiddel) {
    case 2: case 3: case 5: case 9:
        if (rec.SubNummer == 0 || rec.Periode == 0) return;
        break;
    case 4:
        if (rec.Periode == 0) return;
        break;
    case 7:
        if (rec.SubNummer == 0) return;
        break;
    default: break;
    }
    try {
        MarkeerVorigeNietVerzondenVerwijderd(dm, rec);
    } catch (const std::exception& e) {
        // The user sees the failure but it is not passed on, so the new send is still saved
        // afterwards.
        FoutMelding(QStringLiteral("Fout bij verwijderen vorige niet verzonden verzendingen:\r\n") + FoutTekst(e));
    }
}

// Changes the caller's record: the client, the record id and the storage ids can be filled in
// here. The preconditions are tested before anything is written, and a breach is thrown.
void SaveVerzending(TTavDataModule& dm, TTavVerzendInfoRec& rec, const QStringList& verzendbestand,
                    const QByteArray& verslag)
{
    if (verzendbestand.isEmpty()) throw ETavFout(QStringLiteral("function SaveVerzending: Verzendbestand is niet aangemaakt"));
    if (rec.BerichtGUID.isEmpty()) throw ETavFout(QStringLiteral("function SaveVerzending: BerichtGUID heeft geen waarde"));
    if (rec.Runnummer == 0) throw ETavFout(QStringLiteral("function SaveVerzending: runnummer niet ingevuld"));
    if (rec.Blobtabel.isEmpty()) throw ETavFout(QStringLiteral("VerzendInfo.BlobTabel heeft geen waarde"));
    if (!HeeftRechtOpDocumentgroep(dm, rec.Blobtabel))
        throw ETavFout(QStringLiteral("Geen recht op documentgroep ") + rec.Blobtabel);
    if (rec.KlantID == 0 && rec.BelastingMiddel != 0)
        rec.KlantID = ZoekKlantOpFiscaalNummer(dm, rec.FiNummer, rec.BelastingMiddel, false);

    int32_t modus = 0, instantie = 0;
    // Read before the save, to be compared with the new status at the end.
    GetRvxDisplayMode(dm, modus, instantie);
    rijhulp::InTransactie(dm, [&] {
        TTavVerzendInfoRec oud;
        // A message id that was saved before keeps its record id, so saving it again refers to the
        // same send.
        if (GetVerzendInfoOpGUID(dm, rec.BerichtGUID, oud)) {
            rec.ID = oud.ID;
            // Storage ids have meaning within their own table. After a change of table the old
            // contents are removed there; within the same table the ids are taken over, so the
            // saves below can reuse them.
            if (oud.Blobtabel != rec.Blobtabel) {
                for (qint32 oudID : {oud.VerzendDocumentID, oud.VerzendVerslagID, oud.OntvangstberichtID, oud.MHIberichtID})
                    if (oudID != 0) VerwijderBlob(dm, oud.Blobtabel, oudID, false);
            } else {
                rec.VerzendDocumentID = oud.VerzendDocumentID;
                rec.VerzendVerslagID = oud.VerzendVerslagID;
                rec.OntvangstberichtID = oud.OntvangstberichtID;
                rec.MHIberichtID = oud.MHIberichtID;
            }
        }
        // Both files go before the send record, because these calls write the storage ids into rec
        // that BergVerzendInfo then stores.
        BewaarVerzendDocument(dm, AlsStream(verzendbestand), rec.VerzendDocumentID, rec, rec.KlantID);
        BewaarVerzendDocument(dm, verslag, rec.VerzendVerslagID, rec, rec.KlantID);
        BergVerzendInfo(dm, rec);
    });
    const int32_t groep = DisplayGroepVanStatus(rec.VerzendStatus);
    // Written only when the group or the instance really changes.
    if (groep != modus || instantie != rec.RvxID) SetRvxDisplayMode(dm, groep, rec.RvxID);
}

bool PlaatsInRVX(TTavDataModule& dm, const TTavVerzendInfoRec& invoer, const QStringList& verzendbestand,
                 const QByteArray& verslag, QString& uit)
{
    // A working copy: the defaults and ids filled in below do not reach the caller's record.
    TTavVerzendInfoRec rec = invoer;
    uit.clear();
    try {
        // Joined and trimmed, so a list holding just blank lines counts as empty as well.
        if (verzendbestand.join(QString()).trimmed().isEmpty()) throw ETavFout(QStringLiteral("Verzendbestand niet gevuld"));
        QString fout;
        if (!CheckRVX(dm, fout)) {
            uit = fout.isEmpty() ? QStringLiteral("Check RVX faalt") : fout;
            return false;
        }
        // Any status other than 10 or 100 is replaced by 100 and placing goes on. The text in uit
        // can therefore be filled although the result is true.
        if (rec.VerzendStatus != 10 && rec.VerzendStatus != 100) {
            uit = QStringLiteral("foutieve verzendStatus ") + QString::number(rec.VerzendStatus);
            rec.VerzendStatus = 100;
        }
        if (!BerichtIDGeldig(rec.BerichtGUID))
            uit = QStringLiteral("Bericht identificatie niet Ok (") + rec.BerichtGUID + u')';
        // Derived from the program only when the caller gave no tax kind; a kind already set is
        // kept.
        if (rec.BelastingMiddel == 0) {
            if (IsLoonheffingSoort(rec.WelkProgramma)) rec.BelastingMiddel = 2;
            if (IsOBSuppletieSoort(rec.WelkProgramma)) rec.BelastingMiddel = 9;
            if (IsICPSoort(rec.WelkProgramma)) rec.BelastingMiddel = 5;
            if (IsOmzetbelastingSoort(rec.WelkProgramma)) rec.BelastingMiddel = 3;
        }
        if (RvxInstantieActief(dm)) {
            TTavRvxRec instantie;
            HaalRvxRecord(dm, RvxStaat().HuidigeInstantie, instantie);
            // Tested before the earlier runs are marked, so a user without this right changes
            // nothing.
            if (!HeeftRechtOpDocumentgroep(dm, instantie.BlobTabDocs))
                throw ETavFout(QStringLiteral("Geen recht op documentgroep ") + GetDocumentgroepNaam(instantie.BlobTabDocs));
            rec.Nieuw = true;
            rec.RvxID = instantie.ID;
            rec.Blobtabel = instantie.BlobTabDocs;
            rec.GebruikerID = Gebruiker(dm);
            if (rec.KlantID == 0) rec.KlantID = ZoekKlantOpFiscaalNummer(dm, rec.FiNummer, rec.BelastingMiddel, false);
            if (rec.DatumGemaakt == 0) rec.DatumGemaakt = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
            if (rec.VerzendStatus == 0) rec.VerzendStatus = 100;
            if (rec.VerzendMedium.isEmpty()) {
                const int32_t p = rec.WelkProgramma;
                // Outside the four listed programs the year decides: 2015 and later give "d" and
                // 2013 gives "e". For 2014 a payroll send gets "e" and other sends get "d".
                const bool digitaal = p == 100 || p == 102 || p == 110 || p == 112 || rec.Jaar > 2014 ||
                                      (rec.Jaar == 2014 && !IsLoonheffingSoort(p));
                rec.VerzendMedium = digitaal ? QStringLiteral("d") : QStringLiteral("e");
            }
            // Runs after the tax kind and client have been filled in, because its guards test
            // them, and before the new send is stored.
            VerwijderVorigeNietVerzonden(dm, rec);
            SaveVerzending(dm, rec, verzendbestand, verslag);
            return true;
        }
        // Kept apart so that an empty result does not wipe a message about the status already in
        // uit.
        QString klassiekUit;
        const bool gelukt = PlaatsKlassiek(dm, rec, verzendbestand, verslag, klassiekUit);
        if (!klassiekUit.isEmpty()) uit = klassiekUit;
        return gelukt;
    } catch (const std::exception& e) {
        // Replaces whatever text uit held, so the caller sees the cause of the failure.
        uit = QStringLiteral("Fout bij plaatsen in RVX:\r\n") + FoutTekst(e);
        return false;
    }
}

bool PlaatsViaVerzoekInRVX(TTavDataModule& dm, const TTavVerzendInfoRec& rec, const QStringList& verzoekXML,
                           const QStringList& verzoekBrief, QString& uit)
{
    // The request takes the place of the send file and the letter that of the report; an empty
    // letter means no report is stored.
    return PlaatsInRVX(dm, rec, verzoekXML, AlsStream(verzoekBrief), uit);
}
