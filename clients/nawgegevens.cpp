/*
 * Loads, checks and stores the personal data of one client in a set of working records that the
 * caller keeps between calls. Loading claims the client row and keeps a second copy of the rows as
 * read; the save compares that copy with what the database holds by then. ControleerNAW normalises
 * the number and the postcode in the working records, and the save counts on that. BergNAWGegevens
 * works on a copy inside one transaction and hands it back only when the transaction has
 * succeeded. A personal number is therefore tested on leaving its cell, before the save and once
 * more within it.
 */
#include "clients/nawgegevens.h"

#include "calc/fiscal/adrescontrole.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/gebruikers.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/beheerderrechten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <QByteArray>
#include <QStringList>

namespace {

// Keys both the read and the save of the year row. The book-year dates in BergNAWGegevens are
// literal texts for the same year and have to change together with it.
constexpr qint32 kJaar = 2021;
const QString kJaarTabel = QStringLiteral("TavUitSchatVelden");
// The size of the empty return stream of a new client-year row.
constexpr qsizetype kLegeBlobGrootte = 43025;

// The values go in by position, so their order must follow the members of TAdresRecord. The result
// is a copy: what ControleerAdres does to it reaches the working records only when the caller
// copies it back, as ControleerNAW does with the postcode.
TAdresRecord AlsAdresRecord(const TTavAdresRec& a)
{
    return {a.StraatPostbus, a.Huisnr, a.Huisnr2, a.Postcode, a.Plaats, a.Land, a.Locatie};
}

qint64 GebruikerID(TTavDataModule& dm) { return ModuleStaat(dm).HuidigeGebruiker.ID; }

void LeesJaarRij(TTavDataModule& dm, TNAWWerkRecords& w)
{
    w.Jaar = {};
    // Client 0 is not looked up. The second clearing drops whatever an unsuccessful read may have
    // left in the record.
    if (w.Persoon.KlantID == 0 || !GetUitSchatVelden(dm, w.Persoon.KlantID, kJaar, w.Jaar)) w.Jaar = {};
}

// A three-way merge of one record: what the window read, what is stored now
// and what the window will store. A field that only the other user changed
// takes his value; one that both changed to different values is a conflict.
template <typename Rec>
struct TSamenvoeging {
    const Rec& gelezen;
    const Rec& opgeslagen;
    // The only record of the three that the merge writes to.
    Rec& eigen;
    QStringList& botsingen;

    // Const, yet it changes the record and the list, because both are held by reference; that lets
    // VoorAdresVelden take it as a const argument.
    template <typename T>
    void operator()(const char* naam, T Rec::*veld) const
    {
        // Nothing to do when the stored value is still the one read, or when both users arrived at
        // the same value. With "A" read and "B" stored, an own "A" becomes "B" on the next line,
        // an own "B" stops here and an own "C" is a conflict.
        if (opgeslagen.*veld == gelezen.*veld || eigen.*veld == opgeslagen.*veld) return;
        if (eigen.*veld == gelezen.*veld) eigen.*veld = opgeslagen.*veld;
        else botsingen << QString::fromUtf8(naam);
    }
};

// A field missing from this list keeps the window's value and raises no conflict, so a newly
// editable field must be added. Flag is left out because VoegSamenMetOpgeslagen judges it
// separately.
void VoegKlantSamen(const TavKlantenRec& gelezen, const TavKlantenRec& opgeslagen, TavKlantenRec& eigen,
                    QStringList& botsingen)
{
    using R = TavKlantenRec;
    const TSamenvoeging<R> veld{gelezen, opgeslagen, eigen, botsingen};
    veld("Klantnummer", &R::Klantnummer);
    veld("Kantoor", &R::KantoorID);
    veld("Type klant", &R::TypeKlant);
    veld("Dienstverlening gestart", &R::DatumKlantSinds);
    veld("Volmacht ontvangen", &R::VolMachtOntvangen);
    veld("Dienstverlening beëindigd op", &R::DatumKlantTot);
    veld("Team/dossiernummer", &R::TeamDossierNr);
    veld("Belastingkantoor", &R::Inspectiecode);
    veld("KlantGUID", &R::KlantGUID);
}

// AdresID is deliberately not merged as a plain field: which address row the person uses is
// settled together with the address contents in VoegSamenMetOpgeslagen.
void VoegPersoonSamen(const TavPersonenRec& gelezen, const TavPersonenRec& opgeslagen, TavPersonenRec& eigen,
                      QStringList& botsingen)
{
    using R = TavPersonenRec;
    const TSamenvoeging<R> veld{gelezen, opgeslagen, eigen, botsingen};
    // The text is only the caption that the conflict message shows; the member pointer decides
    // what is compared, so the two names may differ.
    veld("Voorletters", &R::Voorvoegsels);
    veld("Tussenvoegsels", &R::Tussenvoegsels);
    veld("Voornaam", &R::Voornaam);
    veld("Achternaam", &R::Achternaam);
    veld("Titel", &R::Titel);
    veld("Achtervoegsels", &R::Achtervoegsels);
    veld("BSN/Sofinummer", &R::SoFiNummer);
    veld("Geboortedatum", &R::GeboorteDatum);
    veld("Overleden op", &R::DatumOverlijden);
    veld("Geslacht", &R::Geslacht);
    veld("Telefoonnummer thuis", &R::Telefoon);
    veld("Telefoonnummer werk", &R::TelefoonWerk);
    veld("Telefoon mobiel", &R::TelefoonMobiel);
    veld("Faxnummer", &R::Fax);
    veld("E-mailadres", &R::Email);
    veld("Functie", &R::Functie);
    veld("Afdeling", &R::Afdeling);
    veld("Partner", &R::PartnerID);
}

// The address fields of the window, with their captions.
template <typename F>
void VoorAdresVelden(const F& veld)
{
    using R = TTavAdresRec;
    // One list serves both the merge and AdresVeldenGelijk, so the two agree on what counts as an
    // address change. ID and Nieuw are absent because they say which row it is, not what it
    // contains.
    veld("Straat", &R::StraatPostbus);
    veld("Huisnummer", &R::Huisnr);
    veld("Toevoeging", &R::Huisnr2);
    veld("Postcode", &R::Postcode);
    veld("Woonplaats", &R::Plaats);
    veld("Land", &R::Land);
    veld("Locatie", &R::Locatie);
}

void VoegAdresSamen(const TTavAdresRec& gelezen, const TTavAdresRec& opgeslagen, TTavAdresRec& eigen,
                    QStringList& botsingen)
{
    VoorAdresVelden(TSamenvoeging<TTavAdresRec>{gelezen, opgeslagen, eigen, botsingen});
}

bool AdresVeldenGelijk(const TTavAdresRec& a, const TTavAdresRec& b)
{
    bool gelijk = true;
    VoorAdresVelden([&](const char*, auto veld) { gelijk = gelijk && a.*veld == b.*veld; });
    return gelijk;
}

// Inside the save's transaction: holds the client row until the commit (an
// unchanged write that every user may make), so that two saves of the same
// client follow each other, then merges what another user stored since the
// window read the rows into the records to store.
void VoegSamenMetOpgeslagen(TTavDataModule& dm, const TNAWWerkRecords& w, TNAWWerkRecords& b)
{
    // A negative count means the statement failed; zero rows is let through. Writing the column to
    // itself keeps the holder's ID, which is read further down to name the other user.
    if (dm.ExecSQLAantal(QStringLiteral(" UPDATE TavKlanten SET LockGebruikerID = LockGebruikerID WHERE ID = ?"),
                         {b.Klant.ID}) < 0)
        throw ETavFout(dm.LaatsteFout());
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    // Read only after the update above: a read before it could miss what another save commits
    // while this one waits for the row.
    OpenPersoon(dm, b.Klant.ID, klant, persoon, adres);
    // A client merged into another since the window read him ("Dubbele
    // sofinummers verwijderen") is not made active again.
    if (w.GelezenKlant.Flag != 0 && klant.Flag == 0) {
        // Reached only when the flag went from nonzero to 0 since loading. A client who was
        // already inactive when loaded passes and can be saved.
        QString naam;
        GetKlantNaam(dm, b.Klant.ID, naam);
        throw ETavFout(QStringLiteral("De klant ") + naam + QStringLiteral(" is samengevoegd met een andere klant of "
                                                                          "verwijderd nadat u hem opende.\r\nUw wijzigingen "
                                                                          "zijn niet opgeslagen. Sluit dit venster en open de "
                                                                          "klant opnieuw."));
    }
    // Conflicts are gathered over client, person and address before anything is refused, so that
    // one message can name them all.
    QStringList botsingen;
    VoegKlantSamen(w.GelezenKlant, klant, b.Klant, botsingen);
    VoegPersoonSamen(w.GelezenPersoon, persoon, b.Persoon, botsingen);
    // Applies only while the window still edits the address row it read. After KoppelNAWAdresLos
    // the ID is 0, so the new address is stored as typed and not merged with the row it was
    // detached from.
    if (b.Adres.ID != 0 && b.Adres.ID == w.GelezenAdres.ID) {
        // The person still points to the same address row, but its contents may have changed, so
        // the row is read again and merged field by field.
        if (persoon.AdresID == w.GelezenPersoon.AdresID) {
            TTavAdresRec opgeslagen;
            if (GetAdres(dm, b.Adres.ID, opgeslagen)) VoegAdresSamen(w.GelezenAdres, opgeslagen, b.Adres, botsingen);
        } else if (AdresVeldenGelijk(b.Adres, w.GelezenAdres)) {
            // The other user gave the client another address; this window
            // left the address alone.
            b.Adres = adres;
            // The other user left the client without an address row. The record is marked as new,
            // as after KoppelNAWAdresLos, and with empty fields the save then stores no address.
            if (adres.ID == 0) b.Adres.Nieuw = true;
        } else {
            // The two users now have different address rows, so comparing single fields would mean
            // nothing; the address counts as one conflict.
            botsingen << QStringLiteral("Adres");
        }
    }
    if (botsingen.isEmpty()) return;
    QString wie;
    const qint64 houder = GetIntVeld(TTavDataSet(cursorsoort::Vooruit,
                                                 QStringLiteral(" SELECT LockGebruikerID\r\n FROM TavKlanten") +
                                                     MaakWhere(MaakIntGelijk(QStringLiteral("ID"), b.Klant.ID))),
                                     QStringLiteral("LockGebruikerID"));
    // A row held by nobody or by this user tells nothing about who made the change. The name then
    // falls back on the holder remembered at loading, and after that on a general wording.
    if (houder != 0 && houder != GebruikerID(dm)) wie = GetGebruikersNaam(dm, houder);
    if (wie.isEmpty()) wie = w.AndereHouder;
    QString naam;
    GetKlantNaam(dm, b.Klant.ID, naam);
    throw ETavFout(QStringLiteral("De gegevens van ") + naam + QStringLiteral(" zijn gewijzigd door ") +
                   (wie.isEmpty() ? QStringLiteral("een andere gebruiker") : wie) +
                   QStringLiteral(" nadat u ze opende (") + botsingen.join(QStringLiteral(", ")) +
                   QStringLiteral(").\r\nUw wijzigingen zijn niet opgeslagen. Sluit dit venster en open de klant "
                                  "opnieuw om de huidige gegevens te zien."));
}

// Inside the save's transaction, for a new client or a number new to this
// client: the number is held until the save is committed, so that another
// workstation saving a client with the same number at this moment waits,
// and the save is refused when an active client other than this one has the
// number, also one that another user stored just before.
void ControleerSofinummerVrij(TTavDataModule& dm, const TNAWWerkRecords& b)
{
    // Expects the number as ControleerNAW left it, trimmed and normalised. The number read earlier
    // is normalised here too, so a stored number that differs only in notation does not count as
    // new; an invalid one is compared as it stands.
    const QString& bsn = b.Persoon.SoFiNummer;
    const QString& gelezen = b.GelezenPersoon.SoFiNummer;
    if (bsn.isEmpty() || (!b.NieuweKlant && bsn == (IsGeldigBSN(gelezen) ? NormaliseerBSN(gelezen) : gelezen))) return;
    // The claim comes before the search. The other way round, another save could store the same
    // number between the search and the claim.
    ClaimSofinummers(dm, {bsn});
    QString naam;
    const qint32 ander = ZoekPersoonOpSofiNummer(dm, bsn, naam, false);
    if (ander != 0 && ander != b.Klant.ID)
        throw EBSNAlAanwezig(QStringLiteral("Sofinummer ") + bsn + QStringLiteral(" behoort al aan ") + naam);
}

}  // namespace

// Everything is built in a local record and assigned to w at the very end, so every outcome other
// than Geladen, and every exception, leaves w untouched. With ondanksClaim the result can be
// Geladen while houder is filled and Geclaimd is false.
TNAWLaden LaadNAWKlant(TTavDataModule& dm, qint32 klantID, TNAWWerkRecords& w, QString& houder, bool ondanksClaim)
{
    houder.clear();
    if (!KlantBestaat(dm, klantID, true)) return TNAWLaden::NietGevonden;
    TNAWWerkRecords nieuw;
    const qint64 gebruiker = GebruikerID(dm);
    // Without a login there is nobody to hold a claim.
    if (gebruiker != 0) {
        qint64 anders = 0;
        if (LockKlant(dm, klantID, gebruiker, anders)) {
            nieuw.Geclaimd = true;
        } else {
            houder = GetGebruikersNaam(dm, anders);
            if (!ondanksClaim) return TNAWLaden::InGebruik;
            nieuw.AndereHouder = houder;
        }
    }
    try {
        OpenPersoon(dm, klantID, nieuw.Klant, nieuw.Persoon, nieuw.Adres);
        // These copies must be taken before the defaults below are filled in. An empty KlantGUID
        // then counts as read, and the new one as this window's change, which the merge keeps.
        // Copied afterwards, the empty stored value would look like another user's change and wipe
        // out the default.
        nieuw.GelezenKlant = nieuw.Klant;
        nieuw.GelezenPersoon = nieuw.Persoon;
        nieuw.GelezenAdres = nieuw.Adres;
        nieuw.GeladenBSN = IsGeldigBSN(nieuw.Persoon.SoFiNummer) ? NormaliseerBSN(nieuw.Persoon.SoFiNummer)
                                                                   : nieuw.Persoon.SoFiNummer;
        nieuw.GeaccepteerdBSN = nieuw.GeladenBSN;
        // A rejected address does not stop the loading; the outcome is only recorded for the
        // window to show.
        if (nieuw.Persoon.AdresID != 0 && nieuw.Adres.ID != 0) {
            TAdresRecord adres = AlsAdresRecord(nieuw.Adres);
            nieuw.AdresFout = !ControleerAdres(adres, nieuw.AdresMelding);
            nieuw.AdresGebruik = TelAdresGebruik(dm, nieuw.Adres.ID);
        }
        // Without a start date of the service, the date on which the person was entered takes its
        // place.
        if (nieuw.Klant.DatumKlantSinds.isEmpty()) nieuw.Klant.DatumKlantSinds = DatumNaarTekst(nieuw.Persoon.DatumInvoer);
        if (nieuw.Klant.KlantGUID.isEmpty()) MaakGUID(nieuw.Klant.KlantGUID);
        if (nieuw.Klant.TypeKlant.isEmpty()) {
            nieuw.Klant.TypeKlant = QStringLiteral("p");
            nieuw.TypeAangevuld = true;
        }
        // Needs Persoon.KlantID, so it has to follow OpenPersoon.
        LeesJaarRij(dm, nieuw);
        nieuw.GelezenVerborgen = nieuw.Jaar.VerborgenPersoon;
    } catch (...) {
        // The caller never receives the local record, so a claim taken above could not be released
        // by anyone else after a failure.
        if (nieuw.Geclaimd) UnLockKlant(dm, klantID);
        throw;
    }
    w = nieuw;
    return TNAWLaden::Geladen;
}

// Nothing is stored or claimed yet. GeladenBSN stays empty, so any number typed is searched for
// duplicates, and the blank copies of the read rows do no harm because the save skips the merge
// for a new client.
void MaakNieuweNAWKlant(TTavDataModule& dm, const TNAWGegevensRec& rec, TNAWWerkRecords& w)
{
    w = {};
    w.NieuweKlant = true;
    w.Klant.NieuweKlant = true;
    w.Persoon.NieuwPersoon = true;
    w.Klant.KantoorID = ModuleStaat(dm).HuidigeGebruiker.KantoorID;
    w.Klant.TypeKlant = rec.TypeKlant.isEmpty() ? QStringLiteral("p") : rec.TypeKlant;
    w.Klant.DatumKlantSinds = Vandaag();
    w.Klant.Flag = 1;
    MaakGUID(w.Klant.KlantGUID);
}

void GeefNAWKlantVrij(TTavDataModule& dm, TNAWWerkRecords& w)
{
    if (!w.Geclaimd) return;
    // Cleared before the call, so a second call does nothing, even when the release itself raised
    // an error.
    w.Geclaimd = false;
    UnLockKlant(dm, w.Klant.ID);
}

// Invalid input returns Ongeldig and changes nothing in the working records.
TBSNUitkomst VerlaatBSN(TTavDataModule& dm, TNAWWerkRecords& w, const QString& invoer)
{
    TBSNUitkomst uit;
    if (!IsGeldigBSN(invoer)) return uit;
    uit.bsn = NormaliseerBSN(invoer);
    w.Persoon.SoFiNummer = uit.bsn;
    // Has to be compared before the next line overwrites the accepted number.
    uit.gewijzigd = uit.bsn != w.GeaccepteerdBSN;
    w.GeaccepteerdBSN = uit.bsn;
    uit.soort = TBSNUitkomst::Genomen;
    // Going back to the loaded number of an existing client needs no search. For a new client the
    // search is always made, since no stored row stands behind the number.
    if (!w.NieuweKlant && uit.bsn == w.GeladenBSN) return uit;
    const qint32 ander = ZoekActievePersoon(dm, uit.bsn);
    if (ander != 0 && ander != w.Klant.ID) {
        QString naam;
        GetKlantNaam(dm, ander, naam);
        uit.soort = TBSNUitkomst::AlAanwezig;
        uit.andereKlant = ander;
        uit.vraag = QStringLiteral("Het BSN ") + uit.bsn + QStringLiteral(" is al aanwezig in de database.") +
                    QStringLiteral("\r\n") + naam + QStringLiteral("\r\n") +
                    QStringLiteral("Wilt u de gegevens van deze persoon openen?");
        // The loaded number stays, so that the checks before a save still
        // refuse a number that belongs to another client.
        return uit;
    }
    static const QStringList kAangevraagd{QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("e"),
                                          QStringLiteral("b")};
    // The text names GeladenBSN as the old number, so it must be composed before that field is
    // replaced below.
    if (kAangevraagd.contains(w.Jaar.UitstelRegeling) && !w.Jaar.UitstelVerzonden.isEmpty())
        uit.uitstelWaarschuwing = QStringLiteral("Voor BSN ") + FormatteerBSN(w.GeladenBSN) +
                                  QStringLiteral(" heeft u uitstel aangevraagd. ") + QStringLiteral("\n\r") +
                                  QStringLiteral("\n\r") + QStringLiteral("U moet mogelijk voor BSN ") +
                                  FormatteerBSN(uit.bsn) + QStringLiteral(" opnieuw uitstel aanvragen.");
    // From here on the taken number counts as loaded: ControleerNAW no longer searches for it and
    // the extension warning is not repeated. The save still compares with GelezenPersoon and so
    // checks it again.
    w.GeladenBSN = uit.bsn;
    return uit;
}

void OpenAndereNAWKlant(TTavDataModule& dm, TNAWWerkRecords& w, qint32 klantID)
{
    TNAWWerkRecords ander;
    QString houder;
    switch (LaadNAWKlant(dm, klantID, ander, houder)) {
        case TNAWLaden::NietGevonden:
            throw ETavFout(QStringLiteral("Klant met id = ") + QString::number(klantID) +
                           QStringLiteral(" niet gevonden in database"));
        case TNAWLaden::InGebruik:
            throw ETavFout(KlantInGebruikMelding(dm, klantID, houder));
        case TNAWLaden::Geladen: break;
    }
    try {
        GeefNAWKlantVrij(dm, w);
    } catch (...) {
        // The current client could not be released, so the window does not switch and the claim
        // just taken on the other one is given back.
        GeefNAWKlantVrij(dm, ander);
        throw;
    }
    w = ander;
}

// GelezenPersoon and GelezenAdres keep the old address, which is how the save can tell that the
// row was detached.
void KoppelNAWAdresLos(TNAWWerkRecords& w)
{
    w.Adres = {};
    w.Adres.Nieuw = true;
    w.Persoon.AdresID = 0;
    w.AdresGebruik = 0;
}

// The same two conditions make ControleerNAW refuse a changed record. In a database that is not
// secured neither of them counts.
bool NAWAlleenLezen(TTavDataModule& dm)
{
    return IsBeveiligdeDatabase(dm) && (IsNAWoperatorZonderBeheer() || ModuleStaat(dm).AutoFilter);
}

// Run this before BergNAWGegevens, also for its effect on w. The rights are tested only when
// something changed, and the checks stop at the first message or refused question.
bool ControleerNAW(TTavDataModule& dm, const TNAWGegevensRec& rec, TNAWWerkRecords& w, bool gewijzigd,
                   const TNAWVragen& vragen, const QString& vandaag)
{
    if (gewijzigd && IsBeveiligdeDatabase(dm)) {
        if (IsNAWoperatorZonderBeheer()) {
            vragen.meld(QStringLiteral("NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, \r\n"
                                       "niet om te wijzigen."));
            return false;
        }
        if (ModuleStaat(dm).AutoFilter) {
            vragen.meld(QStringLiteral("Klantgegevens kunnen alleen door Lijst operator aangemaakt of gewijzigd worden."));
            return false;
        }
    }
    if (w.Persoon.Achternaam.trimmed().isEmpty()) {
        vragen.meld(QStringLiteral("De achternaam is nog niet ingevuld"));
        return false;
    }
    // A reference, so that trimming and normalising reach the working records.
    QString& bsn = w.Persoon.SoFiNummer;
    bsn = bsn.trimmed();
    if (!bsn.isEmpty()) {
        if (!IsGeldigBSN(bsn)) {
            vragen.meld(QStringLiteral("Sofinummer ") + bsn + QStringLiteral(" is onjuist "));
            return false;
        }
        bsn = NormaliseerBSN(bsn);
    } else if (rec.PersoonAangifte != 0 &&
               !vragen.bevestig(QStringLiteral("Het sofinummer is niet ingevuld. \r\nIs dit Ok? "))) {
        return false;
    }
    // Also catches the number for which VerlaatBSN reported AlAanwezig, because that outcome
    // leaves GeladenBSN at the old value.
    if (!bsn.isEmpty() && bsn != w.GeladenBSN) {
        QString naam;
        const qint32 ander = ZoekPersoonOpSofiNummer(dm, bsn, naam, false);
        if (ander != 0 && ander != w.Klant.ID) {
            vragen.meld(QStringLiteral("Sofinummer ") + bsn + QStringLiteral(" behoort al aan ") + naam);
            return false;
        }
    }
    if (rec.PersoonAangifte != 0 && w.Persoon.GeboorteDatum.isEmpty()) {
        vragen.meld(QStringLiteral("De geboortedatum is niet ingevuld"));
        return false;
    }
    // An empty or invalid start date raises no question here.
    if (IsGeldigeDatum(w.Klant.DatumKlantSinds) && DatumEerder(vandaag, w.Klant.DatumKlantSinds) &&
        !vragen.bevestig(QStringLiteral("Dienstverlening na vandaag gestart?")))
        return false;
    TAdresRecord adres = AlsAdresRecord(w.Adres);
    QString melding;
    if (!ControleerAdres(adres, melding) && !vragen.adresNegeren(melding)) return false;
    // Taken over from the checked copy, also when the user chose to ignore the address message.
    w.Adres.Postcode = adres.Postcode;
    return true;
}

void BergNAWGegevens(TTavDataModule& dm, TNAWGegevensRec& rec, TNAWWerkRecords& w)
{
    TNAWWerkRecords b = w;
    b.Klant.NieuweKlant = b.NieuweKlant;
    b.Persoon.NieuwPersoon = b.NieuweKlant;
    rijhulp::InTransactie(dm, [&] {
        // Runs ahead of all writing, so a duplicate number is refused before any row of the client
        // is stored.
        ControleerSofinummerVrij(dm, b);
        if (!b.NieuweKlant) VoegSamenMetOpgeslagen(dm, w, b);
        // A new client's ID is known only from here on; the person row and the year row both need
        // it.
        b.Persoon.KlantID = BergKlantID(dm, b.Klant);
        // Built from b, which may by now hold address fields merged from another user.
        TAdresRecord adres = AlsAdresRecord(b.Adres);
        // An existing address row is stored even when all its fields were emptied. A new address
        // without contents gets no row and the person no link.
        if (b.Adres.ID != 0 || AdresIsIngevuld(adres)) b.Persoon.AdresID = BergAdresID(dm, b.Adres);
        else b.Persoon.AdresID = 0;
        BergPersoon(dm, b.Persoon);
        // Done inside the transaction so that the release stands or falls with the save; after a
        // failure w still says that the claim is held.
        if (b.Geclaimd) UnLockKlant(dm, b.Persoon.KlantID);
        const qint32 id = b.Persoon.KlantID;
        // Leaves only the lambda: the year row is skipped, while the code after the transaction
        // still runs.
        if (!KlantBestaat(dm, id, true)) return;
        TUitschatveldenRec jaar;
        if (UitSchatVeldenBestaat(dm, id, kJaar, kJaarTabel)) {
            // The hidden-person choice only when this window changed it.
            if (GetUitSchatVelden(dm, id, kJaar, jaar) && jaar.LockGebruikerID == 0) {
                // The row was read afresh just above, so when this window left the choice alone,
                // the value now stored stands, even if another user changed it since loading.
                if (b.Jaar.VerborgenPersoon != w.GelezenVerborgen) jaar.VerborgenPersoon = b.Jaar.VerborgenPersoon;
                BergUitSchatVelden(dm, jaar);
            }
        } else {
            jaar.KlantID = id;
            jaar.Jaar = kJaar;
            jaar.Tabel = kJaarTabel;
            jaar.BeginBoekJaar = QStringLiteral("01012021");
            jaar.EindeBoekJaar = QStringLiteral("31122021");
            jaar.VerborgenPersoon = b.Jaar.VerborgenPersoon;
            if (ModuleStaat(dm).AutoFilterPerWachtwoord && GebruikerID(dm) != 0) {
                // The new row and the link between client and user carry the same ID, so both
                // point to the user who is logged in.
                jaar.AssistentID = static_cast<qint32>(GebruikerID(dm));
                KoppelKlantenGebruikers(dm, id, jaar.AssistentID, QStringLiteral("a"));
            }
            const QByteArray leeg(kLegeBlobGrootte, '\0');
            BergUitSchatVeldenRec(dm, jaar, &leeg);
        }
        b.Jaar = jaar;
    });
    b.Geclaimd = false;
    b.NieuweKlant = false;
    b.Klant.NieuweKlant = false;
    b.Persoon.NieuwPersoon = false;
    b.GeladenBSN = b.Persoon.SoFiNummer;
    b.GeaccepteerdBSN = b.GeladenBSN;
    // The stored rows become the new point of comparison for a further save from the same window.
    // If "A" was read and "B" saved, keeping "A" here would make a later change to "C" look like a
    // conflict with another user.
    b.GelezenKlant = b.Klant;
    b.GelezenPersoon = b.Persoon;
    b.GelezenAdres = b.Adres;
    b.GelezenVerborgen = b.Jaar.VerborgenPersoon;
    b.AndereHouder.clear();
    rec.KlantID = b.Persoon.KlantID;
    w = b;
}

QString NAWKlantStatus(const TavKlantenRec& klant)
{
    // Any text in the end date counts, even a date in the future; NAWEindDatumWaarschuwing tells
    // the user so.
    return klant.DatumKlantTot.isEmpty() ? QStringLiteral("Huidige klant ") : QStringLiteral("Voormalige klant ");
}

bool NAWDatumVerdacht(const TavKlantenRec& klant, const QString& vandaag)
{
    const bool sinds = IsGeldigeDatum(klant.DatumKlantSinds);
    // Suspect is a start after today, or an end before the start, such as a start on 1 May and an
    // end on 1 April of one year. Without a valid start date the answer is always false.
    return (sinds && DatumEerder(vandaag, klant.DatumKlantSinds)) ||
           (sinds && IsGeldigeDatum(klant.DatumKlantTot) && DatumEerder(klant.DatumKlantTot, klant.DatumKlantSinds));
}

QString NAWEindDatumWaarschuwing(const QString& datumKlantTot, const QString& vandaag)
{
    if (!IsGeldigeDatum(datumKlantTot) || !DatumEerder(vandaag, datumKlantTot)) return {};
    const QString dq = QStringLiteral("\"");
    return QStringLiteral("Let op: bij het invullen van ") + dq + QStringLiteral("dienstverlening beëindigd op") + dq +
           QStringLiteral(" wordt \r\nde klant altijd verplaatst naar de lijst met  ") + dq +
           QStringLiteral("voormalige \r\nklanten") + dq +
           QStringLiteral(", ook als de ingevulde datum in de toekomst ligt. ");
}

qint32 InspectiecodeUitRegel(const QString& regel)
{
    // Digits are gathered wherever they stand in the first four characters: "12 ab" gives "12 a"
    // and so 12, and "0123x" gives 123. Four digits at most cannot overflow the number.
    QString cijfers;
    for (QChar c : regel.left(4))
        if (c.isDigit()) cijfers += c;
    return cijfers.isEmpty() ? 0 : cijfers.toInt();
}

// Relies on a list sorted by name. With the names Breda, Haarlem and Utrecht, "c" selects index 1
// and "x" gives -1. Letters compare by character code, so an accented capital comes after Z;
// entries without a name are passed over.
int InspectieRegelVoorLetter(const QStringList& regels, QChar letter)
{
    const QChar l = letter.toUpper();
    for (int i = 0; i < regels.size(); ++i) {
        const QString naam = regels[i].mid(4).trimmed();
        if (!naam.isEmpty() && naam.at(0).toUpper() >= l) return i;
    }
    return -1;
}
