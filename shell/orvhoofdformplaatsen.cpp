// Placing a return that exists only in memory or as a file in the database:
// a return converted from last year's file (1), a return file taken over
// (2), or a file taken out earlier and put back (3). The clients of
// declarant and partner are found or made, the document ids decided, and the
// return with its client links is stored in one transaction; the first
// status lines follow. Also the store of a return converted from one of last
// year's database documents, and the move of a document to the user's
// current document group.

#include "calc/invoernummers.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "clients/conversie.h"
#include "clients/klantrecordactie.h"
#include "clients/uitschatbestand.h"
#include "controls/maakkeuzedialog.h"
#include "database/beheerderrechten.h"
#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/uitschatvelden.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/klantgegevens.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavdbhoofdformnotities.h"

#include <QFile>
#include <QFileInfo>

#include <initializer_list>

namespace {

// Document kind used for annual accounts in the lookups below; returns are looked up with
// Toepassing, so the two do not match each other's names.
const QString kSoortJaarstuk = QStringLiteral("Bswkvk9661-JS");
const QString kJaarTabel = QStringLiteral("TavUitSchatVelden");
constexpr qint32 kJaar = 2021;

// Gives a connected data module or throws, so callers need no null check. They call it first,
// before anything in the return has been changed.
TTavDataModule& Dm(TOrvHoofdForm& hoofd)
{
    TTavDataModule* dm = hoofd.DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    return *dm;
}

// Turns a list of document flags into a set for ZoekDocumentID: {1, 3} sets the bits 1 and 3 and
// leaves the others off.
TByteSet Vlaggen(std::initializer_list<int> vlaggen)
{
    TByteSet set;
    for (int v : vlaggen) set.set(static_cast<std::size_t>(v));
    return set;
}

QString KlantNaam(TTavDataModule& dm, qint32 klantID)
{
    QString naam;
    GetKlantNaam(dm, klantID, naam);
    return naam;
}

// The active 2021 return document of the client (0 when none).
qint32 AangifteDocumentVan(TTavDataModule& dm, qint32 klantID, QString& naam)
{
    qint32 id = 0;
    // Cleared before the early return, because PlaatsInDatabase uses one string for declarant and
    // partner: a partner with id 0 must not keep the declarant's document name.
    naam.clear();
    if (klantID == 0) return 0;
    return GetAangifteDocument(dm, klantID, kJaar, 40, 1, 0, id, naam) ? id : 0;
}

// What the result line of a conversion adds when the return went into a
// document that was there already.
QString BestaandeAangifteMelding(TTavDataModule& dm, qint32 klantID, const QString& bestandsnaam)
{
    return QStringLiteral("de aangifte IB2021 van ") + KlantNaam(dm, klantID) + QStringLiteral(" was al aanwezig (") + bestandsnaam +
           QStringLiteral(") en is overschreven");
}

// The return's name and address of a person, as the question shows them.
QString NawBlok(const QString& titel, const QString& naam, const QString& straat, const QString& huisnr,
                const QString& toevoeging, const QString& postcode, const QString& plaats, const QString& geboren,
                const QString& bsn)
{
    // The title brings its own space, so a blank title leaves no gap before the name. House number
    // and addition are joined without one: "12" and "a" give "12a".
    const QString voor = titel.trimmed().isEmpty() ? QString() : titel.trimmed() + u' ';
    return voor + naam + QStringLiteral("\r\n") + straat + u' ' + huisnr + toevoeging + QStringLiteral("\r\n") + postcode +
           QStringLiteral("  ") + plaats + QStringLiteral("\r\n") + QStringLiteral("Geboortedatum: ") + DatumVoluit(geboren) +
           QStringLiteral("\r\n") + QStringLiteral("BS-nummer: ") + FormatteerBSN(bsn);
}

// Blank parts are dropped before joining, so a missing middle part leaves no double space: "A.",
// "" and "B" become "A. B".
QString NaamVan(const QString& voorletters, const QString& tussenvoegsels, const QString& achternaam)
{
    QStringList delen;
    for (const QString& d : {voorletters, tussenvoegsels, achternaam})
        if (!d.trimmed().isEmpty()) delen << d.trimmed();
    return delen.join(u' ');
}

}  // namespace

// Forgets an earlier "yes to all" (1) or "no to all" (2), so that VergelijkNAW asks again at the
// next difference.
void TOrvHoofdForm::WisNAWKeuze() { NAWAntwoord = 0; }

// Returns only when the user answers Yes. Any other answer, and silent mode without asking,
// throws; callers can therefore go on to overwrite right after the call, and inside a transaction
// the throw makes them roll back.
void TOrvHoofdForm::MeldBestaandeAangifte(qint32 klantID, const QString& documentNaam, const QString& vraag)
{
    const QString tekst = QStringLiteral("Een aangifte IB2021 van ") + KlantNaam(Dm(*this), klantID) +
                          QStringLiteral(" is al aanwezig (") + documentNaam + u')';
    if (!StilleModus &&
        ToonMelding(tekst + QStringLiteral("\r\n") + vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
        return;
    throw ETavFout(tekst);
}

// Decides what to do with a file to be put back whose document is not marked as taken out. True
// comes with the old document id to overwrite, or with 0 to store a separate document; false comes
// with a message and leaves documentID alone. Silent mode cannot ask and refuses.
bool TOrvHoofdForm::VraagTerugplaatsen(qint32& documentID, QString& melding)
{
    if (StilleModus) {
        melding = QStringLiteral("Het bestand in de database is vrijgegeven of ontgrendeld");
        return false;
    }
    const int keuze = MaakKeuzeUitTekst(
        QStringLiteral("Het terug te plaatsen bestand is in de database \r\nniet gemarkeerd als uitgenomen. Het databasebestand \r\n"
                       "is vrijgegeven of ontgrendeld en kan naderhand zijn bewerkt."),
        QStringLiteral("Wat wilt u doen?"),
        QStringLiteral("Het bestand in database overschrijven met het uitgenomen bestand\r\n"
                       "Het uitgenomen bestand als apart document in de database opslaan\r\n"
                       "Het terugplaatsen in de database annuleren"),
        false);
    if (keuze == 0) {
        documentID = Invoer(0, b_DocumentID);
        return true;
    }
    if (keuze == 1) {
        documentID = 0;
        return true;
    }
    melding = QStringLiteral("Terugplaatsen aangifte is geannuleerd");
    return false;
}

// Finds the document the return goes into; 0 means none yet, so that the store must make one. It
// also corrects soort, which steers the rest of the placing: 3 remains or becomes the kind when
// the document is really marked as taken out, and a document that is free, or not of this
// database, makes it 2.
qint32 TOrvHoofdForm::BepaalDocumentID(int& soort)
{
    TTavDataModule& dm = Dm(*this);
    const QString naam = DocumentBestandsnaam(HuidigBestand());
    if (soort == 1) return static_cast<qint32>(ZoekDocumentID(dm, naam, Toepassing, Vlaggen({2})));
    if (soort != 2 && soort != 3) throw ETavFout(QStringLiteral("BepaalDocumentID: Onbekend conversietype"));
    const qint32 vorig = Invoer(0, b_DocumentID);
    TTavDocumentRec rec;
    // The id kept in the file means something only in the database that issued it, so the database
    // id is compared along with it. If that fails, the name lookup at the end is used.
    if (vorig != 0 && IsDocumentVanDezeDatabase(dm, PersoonVeld(0, pveld::DataBaseID), vorig, rec, Toepassing)) {
        switch (rec.Flag) {
            case 0:
            case 2:
                soort = 2;
                return vorig;
            case 1: {
                // A lock holder and the read-only mark together with flag 1 count as taken out;
                // PlaatsJaarstukkenInDatabase uses the same test. A take-over (2) that meets this
                // becomes a putting back (3), which also means that its file is removed after the
                // commit.
                if (rec.Flag == 1 && rec.LockGebruikerID != 0 && rec.AlleenLezen) {
                    soort = 3;
                    return vorig;
                }
                // For a take-over, a document with flag 1 that is not marked as taken out is left
                // alone: the 0 makes the return a separate document. Only a putting back asks the
                // user, and a refusal there ends the placing by an exception.
                if (soort == 2) return 0;
                qint32 id = 0;
                QString melding;
                if (!VraagTerugplaatsen(id, melding)) throw ETavFout(melding);
                return id;
            }
            default:
                throw ETavFout(QStringLiteral("BepaalDocumentID:  DocRec.flag = ") + QString::number(rec.Flag));
        }
    }
    // A file meant to be put back but not known here is treated as a take-over: it gets status
    // lines instead of a check-in, and the file itself stays on disk.
    soort = 2;
    return static_cast<qint32>(ZoekDocumentID(dm, naam, Toepassing, Vlaggen({2})));
}

// Returns whether the name and address in the database must be overwritten with those of the
// return. It changes no record itself, but "to all" answers are kept in NAWAntwoord for the
// persons that follow.
bool TOrvHoofdForm::VergelijkNAW(int persoon, const TavPersonenRec& p, const TTavAdresRec& a)
{
    const int ap = AdresPersoon(persoon);
    const QString voorletters = PersoonVeld(persoon, pveld::p_voorvoegsels);
    const QString tussen = PersoonVeld(persoon, pveld::p_tussenvoegsels);
    const QString achternaam = PersoonVeld(persoon, pveld::P_Achternaam);
    const QString bsn = PersoonVeld(persoon, pveld::P_Sofi);
    const QString geboren = PersoonVeld(persoon, pveld::P_Dat_Geb);
    const QString titel = PersoonVeld(persoon, pveld::p_titel);
    const QString straat = PersoonVeld(ap, pveld::P_StraatPostbus), huisnr = PersoonVeld(ap, pveld::p_Huisnr),
                  toev = PersoonVeld(ap, pveld::p_HuisNr2), postcode = PersoonVeld(ap, pveld::p_postcode),
                  plaats = PersoonVeld(ap, pveld::P_Plaats), land = PersoonVeld(ap, pveld::P_Land);
    // Only these fields raise the question. Telephone numbers, e-mail, suffixes, sex and date of
    // death are not compared, so a difference in those alone goes unnoticed, though
    // VulKlantRecords copies them as well once overwriting is chosen.
    const std::pair<QString, QString> paren[] = {
        {p.Voorvoegsels, voorletters}, {p.Tussenvoegsels, tussen},      {p.Voornaam, PersoonVeld(persoon, pveld::p_Voornaam)},
        {p.Achternaam, achternaam},    {p.SoFiNummer, bsn},             {p.GeboorteDatum, geboren},
        {p.Titel, titel},              {a.StraatPostbus, straat},       {a.Huisnr, huisnr},
        {a.Huisnr2, toev},             {a.Postcode, postcode},          {a.Plaats, plaats},
        {a.Land, land}};
    bool gelijk = true;
    for (const auto& [db, aangifte] : paren) gelijk = gelijk && ZelfdeGenormaliseerd(db, aangifte);
    // Equality is tested before the kept answers: with nothing different there is nothing to
    // overwrite, even after "yes to all".
    if (gelijk) return false;
    if (NAWAntwoord == 1) return true;
    if (NAWAntwoord == 2) return false;
    const QString inDatabase = NawBlok(p.Titel, NaamVan(p.Voorvoegsels, p.Tussenvoegsels, p.Achternaam), a.StraatPostbus,
                                       a.Huisnr, a.Huisnr2, a.Postcode, a.Plaats, p.GeboorteDatum, p.SoFiNummer);
    const QString inAangifte = NawBlok(titel, NaamVan(voorletters, tussen, achternaam), straat, huisnr, toev, postcode,
                                       plaats, geboren, bsn);
    const QString vraag = QStringLiteral("De NAW-gegevens in de database: \r\n") + inDatabase + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("wijken af van de NAW-gegevens in de aangifte: \r\n") + inAangifte +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral("Wil u de NAW-gegevens in de database overschrijven met de \r\n"
                                         "NAW-gegevens uit de aangifte?");
    // Silent mode keeps the data of the database, unless a kept "yes to all" has already decided
    // above.
    if (StilleModus) return false;
    switch (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel | mb::YesToAll | mb::NoToAll, 0)) {
        case mr::Yes: return true;
        case mr::No: return false;
        case mr::YesToAll: NAWAntwoord = 1; return true;
        case mr::NoToAll: NAWAntwoord = 2; return false;
        // Cancel, or closing the question, gives up the whole placing and not just this person:
        // the exception reaches the rollback in PlaatsInDatabase.
        default: throw ETavFout(QStringLiteral("Converteren aangifte geannuleerd"));
    }
}

// Fills the three records from the return, in memory only; BepaalKlantVoorPersoon saves them
// afterwards. Person and address are decided separately, so a new partner can be filled in while
// an address that exists already stays as it is.
void TOrvHoofdForm::VulKlantRecords(int persoon, TavKlantenRec& klant, TavPersonenRec& p, TTavAdresRec& a)
{
    TTavDataModule& dm = Dm(*this);
    const int ap = AdresPersoon(persoon);
    // A partner without an address record first gets one with the same street, number, postcode
    // and place if the database has it, which avoids a second row for one address.
    if (persoon == 1 && a.ID == 0) {
        const qint32 gevonden =
            ZoekAdres(dm, PersoonVeld(ap, pveld::P_StraatPostbus), PersoonVeld(ap, pveld::p_Huisnr),
                      PersoonVeld(ap, pveld::p_HuisNr2), PersoonVeld(ap, pveld::p_postcode), PersoonVeld(ap, pveld::P_Plaats));
        if (gevonden != 0 && GetAdres(dm, gevonden, a)) {
            p.AdresID = a.ID;
            Invoer(1, b_AdresID) = a.ID;
        }
    }
    // The three marks are set after the address search, because that search can give a.ID a value;
    // set earlier, a found address would count as new.
    klant.NieuweKlant = klant.ID == 0;
    p.NieuwPersoon = p.KlantID == 0;
    a.Nieuw = a.ID == 0;
    // A new client has no data in the database to compare with, also a new
    // partner at an address already there (the declarant's): it is filled.
    const bool nieuw = klant.NieuweKlant && p.NieuwPersoon && (a.Nieuw || persoon == 1);
    const bool overschrijven = !nieuw && VergelijkNAW(persoon, p, a);
    if (klant.NieuweKlant) {
        const QString soort = PersoonAntwoord(persoon, pantw::PO_particulier);
        // Another answer leaves TypeKlant as it was; if it is still empty, the caller chooses "o"
        // or "p" by whether the person has a business return.
        if (soort == QLatin1String("o") || soort == QLatin1String("p") || soort == QLatin1String("d")) klant.TypeKlant = soort;
        // The current office: the user's own, or the one chosen for a conversion or import.
        klant.KantoorID = HuidigKantoor().ID;
        // Uses the first three characters as a number: "123456" gives 123. Text that is not a
        // number gives 0.
        if (klant.Inspectiecode == 0) klant.Inspectiecode = PersoonVeld(persoon, pveld::Om_eenheid).left(3).toInt();
    }
    if (p.NieuwPersoon || overschrijven) {
        p.Voorvoegsels = PersoonVeld(persoon, pveld::p_voorvoegsels);
        p.Tussenvoegsels = PersoonVeld(persoon, pveld::p_tussenvoegsels);
        p.Voornaam = PersoonVeld(persoon, pveld::p_Voornaam);
        p.Achternaam = PersoonVeld(persoon, pveld::P_Achternaam);
        p.Titel = PersoonVeld(persoon, pveld::p_titel);
        p.Achtervoegsels = PersoonVeld(persoon, pveld::p_achtervoegsels);
        p.SoFiNummer = PersoonVeld(persoon, pveld::P_Sofi);
        p.GeboorteDatum = PersoonVeld(persoon, pveld::P_Dat_Geb);
        p.DatumOverlijden = PersoonVeld(persoon, pveld::P_Dat_OVerl);
        p.Geslacht = PersoonAntwoord(persoon, pantw::P_Geslacht);
        p.Telefoon = PersoonVeld(persoon, pveld::P_telTh);
        p.TelefoonWerk = PersoonVeld(persoon, pveld::P_TelW);
        p.TelefoonMobiel = PersoonVeld(persoon, pveld::p_TelMobiel);
        p.Fax = PersoonVeld(persoon, pveld::p_Fax);
        p.Email = PersoonVeld(persoon, pveld::p_EMail);
    }
    if (a.Nieuw || overschrijven) {
        a.StraatPostbus = PersoonVeld(ap, pveld::P_StraatPostbus);
        a.Huisnr = PersoonVeld(ap, pveld::p_Huisnr);
        a.Huisnr2 = PersoonVeld(ap, pveld::p_HuisNr2);
        a.Postcode = PersoonVeld(ap, pveld::p_postcode);
        a.Plaats = PersoonVeld(ap, pveld::P_Plaats);
        a.Land = PersoonVeld(ap, pveld::P_Land);
    }
}

// Links a person of the return to a client, making one if needed, and sees to the year row. The
// client id in the return is tried first, then the BSN, then the name. Runs inside the caller's
// transaction, so its exceptions undo the saved records too.
bool TOrvHoofdForm::BepaalKlantVoorPersoon(int persoon, bool maakJaarrecord)
{
    TTavDataModule& dm = Dm(*this);
    // The normalised number is written back to the return, so that the comparison, the searches
    // and the stored client all use one form.
    const QString bsn = NormaliseerBSN(PersoonVeld(persoon, pveld::P_Sofi));
    ZetPersoonVeld(persoon, pveld::P_Sofi, bsn);
    qint32 klantID = Invoer(persoon, b_PersoonID);
    bool gevonden = false;
    // The database id is kept with person 0 and holds for the partner's client id as well, hence
    // the fixed 0.
    if (klantID != 0 && IsKlantVanDezeDatabase(dm, klantID, PersoonVeld(0, pveld::DataBaseID))) {
        QString inDatabase;
        ZoekFiNummer(dm, klantID, 1, inDatabase);
        inDatabase = NormaliseerBSN(inDatabase);
        // A client without a number in the database is accepted on the id alone; a different
        // number means that it is someone else.
        gevonden = inDatabase.isEmpty() || inDatabase == bsn;
        // The return belongs to another person than this client: the
        // client keeps nothing of it.
        if (!gevonden && Invoer(0, b_DocumentID) != 0) DeleteKlantenDocumentenRec(dm, klantID, Invoer(0, b_DocumentID));
    }
    if (!gevonden) {
        const bool hadKlant = klantID != 0;
        klantID = 0;
        if (IsGeldigBSN(bsn)) klantID = ZoekActievePersoon(dm, bsn);
        // The name is searched only if the return came with a client id that proved unusable. A
        // return without one, whose number is unknown here, keeps 0 and leads to a new client.
        if (klantID == 0 && hadKlant)
            klantID = ZoekKlantOpNaam(dm, PersoonVeld(persoon, pveld::p_voorvoegsels),
                                      PersoonVeld(persoon, pveld::p_tussenvoegsels), PersoonVeld(persoon, pveld::P_Achternaam), false);
        Invoer(persoon, b_PersoonID) = klantID;
    }
    TavKlantenRec klant;
    TavPersonenRec p;
    TTavAdresRec a;
    if (klantID != 0) OpenPersoon(dm, klantID, klant, p, a);
    // BepaalKlanten may have put the declarant's address id in this cell. It is used only when the
    // partner's client has no address of its own.
    if (persoon == 1 && Invoer(1, b_AdresID) != 0 && a.ID == 0) GetAdres(dm, Invoer(1, b_AdresID), a);
    VulKlantRecords(persoon, klant, p, a);
    if (klant.TypeKlant.isEmpty()) klant.TypeKlant = IsWinstaangifte(persoon) ? QStringLiteral("o") : QStringLiteral("p");
    // While another user holds the client, the changes are not saved and a warning says so, but
    // the placing goes on. A new client has id 0 and cannot be held yet.
    qint64 houder = 0;
    if (klant.ID != 0) dm.GetVeldOpID(QStringLiteral("TavKlanten"), QStringLiteral("LockGebruikerID"), houder, klant.ID);
    const qint64 ik = GeefGebruikerID();
    if (houder != 0 && houder != ik) {
        ToonMelding(QStringLiteral("De klantgegevens in de database worden nu bewerkt door:\r\n") +
                        GetGebruikersNaam(dm, houder) + QStringLiteral("\r\n") +
                        QStringLiteral("Eventuele wijzigingen in klantgegevens konden hierdoor niet worden opgeslagen."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
    } else {
        SavePersoon(dm, klant, p, a);
    }
    // The ids are copied after the save, since a new client or address still had id 0 before it.
    Invoer(persoon, b_PersoonID) = klant.ID;
    Invoer(persoon, b_AdresID) = a.ID;
    // With maakJaarrecord and no year row yet, the row is filled from the return's own deferral
    // and filing data, unless the separate file below supplies it. In the other cases
    // MaakUitSchatVeldenJaar is called and its failure is thrown.
    if (maakJaarrecord && !UitSchatVeldenBestaat(dm, klant.ID, kJaar, kJaarTabel)) {
        uint8_t status = 0;
        // The order of the conditions matters: the number must be found in the file before
        // KlantRecordActie runs, as that call is given neither the number nor the client.
        const bool uitBestand = !UitSchatBestandsnaam().isEmpty() && ZoekInUitSchatBestand(bsn) >= 1 &&
                                KlantRecordActie(dm, false, false, uitschatsoort::Overig, status) == 1;
        if (!uitBestand) {
            TUitschatveldenRec rec;
            rec.NieuwRecord = true;
            rec.KlantID = klant.ID;
            rec.Jaar = kJaar;
            ConversieMerk(rec).clear();
            rec.AangifteVerzonden = PersoonVeld(persoon, pveld::p_DatumAfmeldenUitstel);
            rec.UitstelTot = PersoonVeld(persoon, pveld::P_UitstelTot);
            rec.AangifteMedium = PersoonAntwoord(persoon, pantw::P_AangifteMedium);
            rec.PlanMaand = Invoer(persoon, b_Planmaand);
            // The person number serves as the role: 0 for the declarant, 1 for the partner.
            // VerwerkNieuwePartner tests for that 1 when it chooses its warning.
            rec.AangOfEcht = persoon;
            rec.Buitenlander = PersoonAntwoord(persoon, pantw::P_Buitenlander);
            BergUitSchatVelden(dm, rec);
        }
    } else if (!MaakUitSchatVeldenJaar(dm, klant.ID, kJaar, kJaarTabel)) {
        throw ETavFout(dm.LaatsteFout());
    }
    if (!PersoonBestaat(dm, klant.ID))
        throw ETavFout(QStringLiteral("Persoon met ID = ") + QString::number(klant.ID) + QStringLiteral(" niet gevonden in database"));
    return true;
}

// Handles the declarant before the partner, because the partner may take over the address id that
// the declarant gets here.
void TOrvHoofdForm::BepaalKlanten(int soort)
{
    BepaalKlantVoorPersoon(0, soort == 2);
    // A converted return still holds its partner when last year's had one
    // (the conversion removed any other): the partner becomes a client as
    // with a placed or imported return.
    const bool partner = soort >= 1 && soort <= 3 && RekenToestand().FiscalePartnerStatus != 0;
    // Both cells are cleared, so that later steps, which recognise a missing partner by person id
    // 0, do not act on an old id.
    if (!partner) {
        Invoer(1, b_PersoonID) = 0;
        Invoer(1, b_AdresID) = 0;
        return;
    }
    // A return placed back keeps the user's answer to "Zelfde adres als
    // aangever"; a converted or imported one takes it from the addresses.
    const bool terug = soort == 3;
    // For a converted or imported return, equal addresses also set the answer to "j"; unequal ones
    // leave the answer as it is.
    if (terug ? AlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk) == QLatin1String("j") : PartnerOpZelfdeAdres()) {
        if (!terug) ZetAlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk, QStringLiteral("j"));
        Invoer(1, b_AdresID) = Invoer(0, b_AdresID);
    }
    BepaalKlantVoorPersoon(1, soort == 2);
    // Compared after the partner was handled, because that step rewrites the address id: a partner
    // whose client has another address of its own is then not linked. Two zero ids do not count as
    // a shared address.
    if (Invoer(0, b_AdresID) != 0 && Invoer(0, b_AdresID) == Invoer(1, b_AdresID))
        Koppelpartners(Dm(*this), Invoer(0, b_PersoonID), Invoer(1, b_PersoonID));
}

// Decides for each enterprise with annual accounts which document they go into and stores that id
// in the enterprise. It must run before the return is stored, so that the new ids are saved with
// it.
void TOrvHoofdForm::PlaatsJaarstukkenInDatabase(int soort)
{
    TTavDataModule& dm = Dm(*this);
    TOndernemingen& ondernemingen = Ondernemingen();
    for (int i = 0; i < ondernemingen.Aantal(); ++i) {
        TOnderneming& o = ondernemingen.Onderneming(i);
        const qint32 opgeslagen = o.JaarstukDocumentID;
        // Reset before the test for annual accounts, so an enterprise without them does not keep
        // an id from the file.
        o.JaarstukDocumentID = 0;
        if (!HeeftJaarstuk(o)) continue;
        const QString naam = o.Naam().trimmed();
        qint32 id = 0;
        bool inchecken = true;
        TTavDocumentRec rec;
        // A return converted from last year's file (1) does not use the ids it carries; its annual
        // accounts are looked up by name.
        if (soort != 1 && opgeslagen != 0 &&
            IsDocumentVanDezeDatabase(dm, PersoonVeld(0, pveld::DataBaseID), opgeslagen, rec, kSoortJaarstuk)) {
            id = opgeslagen;
            const bool uitgenomen = rec.Flag == 1 && rec.LockGebruikerID != 0 && rec.AlleenLezen;
            if (soort == 3 && !uitgenomen) {
                if (StilleModus) {
                    // In silent mode the enterprise keeps its link to the document, but the
                    // document is not checked in, as after the answer No.
                    inchecken = false;
                } else {
                    const int antwoord = ToonMelding(
                        QStringLiteral("De terug te plaatsen jaarstukken ") + naam + QStringLiteral("\r\n") +
                            QStringLiteral("zijn niet gemarkeerd als zijnde uitgenomen. \r\n") +
                            QStringLiteral("Mogelijk zijn de jaarstukken tussentijds aangepast. \r\n") +
                            QStringLiteral("Eventule wijzigingen gaan dan bij het terugplaatsen verloren.\r\n\r\n") +
                            QStringLiteral("Wilt u deze jaarstukken toch terugplaatsen?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel, 0);
                    if (antwoord == mr::Cancel || antwoord == 0)
                        throw ETavFout(QStringLiteral("Terug te plaatsen jaarstukken ") + naam + QStringLiteral(" zijn niet uitgenomen"));
                    inchecken = antwoord == mr::Yes;
                }
            }
        } else {
            // The name is tried with flag 2 first and then with flag 0. A match with flag 1 or 3
            // is used only after the user agrees; No leaves the id at 0, and anything else ends
            // the placing. In silent mode such a match is not looked for.
            id = static_cast<qint32>(ZoekDocumentID(dm, naam, kSoortJaarstuk, Vlaggen({2})));
            if (id == 0) id = static_cast<qint32>(ZoekDocumentID(dm, naam, kSoortJaarstuk, Vlaggen({0})));
            if (id == 0 && !StilleModus) {
                const qint32 actief = static_cast<qint32>(ZoekDocumentID(dm, naam, kSoortJaarstuk, Vlaggen({1, 3})));
                if (actief != 0) {
                    const int antwoord = ToonMelding(
                        QStringLiteral("Een jaarstukkenbestand met de naam\r\n") + naam + QStringLiteral("\r\n") +
                            QStringLiteral("is al aanwezig in de database.\r\n") +
                            QStringLiteral("Wilt u dit bestaande bestand overschrijven?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel, 0);
                    if (antwoord == mr::Yes) id = actief;
                    else if (antwoord != mr::No)
                        throw ETavFout(QStringLiteral("Jaarstukkenbestand ") + naam + QStringLiteral(" is al aanwezig"));
                }
            }
        }
        o.JaarstukDocumentID = id;
        // An id of 0 has no document yet, so there is nothing to check in or to move to another
        // group.
        if (id != 0 && inchecken) {
            CheckInDocument(dm, id);
            ControleerDocumentgroep(id);
        }
    }
}

// Runs the whole placing in a fixed order: claim the persons, choose the document, settle the
// clients, place the annual accounts, store the return, then write status lines or check in. Later
// steps use the ids the earlier ones leave in the cells and in DocumentID. soort may come back
// changed, and bestaand is filled when an existing document was overwritten.
bool TOrvHoofdForm::PlaatsInDatabase(int& soort, QString* bestaand)
{
    TTavDataModule& dm = Dm(*this);
    if (bestaand) bestaand->clear();
    // A return read from a file is named by the file's name alone; the file
    // itself is removed once a taken-out return is back.
    const QString bestand = HuidigBestand();
    // "map/naam" becomes "naam". The full path stays in bestand, which is still needed to remove
    // the files at the end.
    HuidigBestand() = QFileInfo(bestand).fileName();
    ZetAlleenLezen(false);
    Databasedocument = true;
    Calchoofdform();
    // Taken before BepaalDocumentID can change soort, so conversion mode follows the kind the
    // caller asked for.
    const bool conversie = soort != 3;
    // Switches conversion mode off again on every exit, including exceptions, but only if this
    // call had switched it on.
    struct Herstel {
        TOrvHoofdForm* h;
        bool aan = false;
        ~Herstel()
        {
            if (aan) h->ZetConversieModus(false);
        }
    } herstel{this};

    dm.StartTransactie();
    try {
        // Another adviser placing the same persons at this moment (the same
        // files converted at once) waits here until this placing is
        // committed; he then finds its clients, its document and everything
        // written with it below, down to the return rows and status lines.
        ClaimSofinummers(dm, {PersoonVeld(0, pveld::P_Sofi), PersoonVeld(1, pveld::P_Sofi)});
        ZetDocumentID(BepaalDocumentID(soort));
        if (DocumentID != 0) ControleerDocumentgroep(DocumentID);
        if (conversie) {
            ZetConversieModus(true);
            herstel.aan = true;
        }
        BepaalKlanten(soort);
        // A return put back belongs in its own document, so the search for other returns of the
        // same persons is for the other kinds only.
        if (soort != 3) {
            QString naam;
            const qint32 bestaandeAangifte = AangifteDocumentVan(dm, Invoer(0, b_PersoonID), naam);
            if (bestaandeAangifte != 0 && bestaandeAangifte != DocumentID) {
                MeldBestaandeAangifte(Invoer(0, b_PersoonID), naam, QStringLiteral("Wilt u deze aangifte overschrijven?"));
                // Reached only after a Yes: the client's existing return then takes the place of
                // the document chosen earlier by name or id.
                ZetDocumentID(bestaandeAangifte);
            }
            const qint32 partner = Invoer(1, b_PersoonID);
            const qint32 vanPartner = AangifteDocumentVan(dm, partner, naam);
            if (partner != 0 && vanPartner != 0 && vanPartner != DocumentID) {
                // Interactively, anything but Yes throws and undoes the placing. In silent mode
                // there is no question: the partner is detached from this return and the placing
                // goes on.
                if (!StilleModus)
                    MeldBestaandeAangifte(partner, naam,
                                          QStringLiteral("Wilt u de partner van ") + KlantNaam(dm, Invoer(0, b_PersoonID)) +
                                              QStringLiteral(" uit deze aangifte verwijderen?"));
                OntkoppelPartner(false);
            }
        }
        // The return goes into a document that is there already: the
        // client's return, or one converted earlier and not yet opened.
        TTavDocumentRec eerder;
        // Read before the store, while a new return still has DocumentID 0; afterwards a new
        // document could not be told from an overwritten one. The record also keeps the old file
        // name for the message.
        const bool overschrijven = DocumentID != 0 && GetDocument(dm, DocumentID, eerder, true);
        PlaatsJaarstukkenInDatabase(soort);
        SlaAangifteOpInDatabase();
        if (DocumentID == 0) throw ETavFout(QStringLiteral("DocumentID is nul gebleven"));

        if (soort == 1 || soort == 2) {
            const int code = soort == 1 ? statuscode::Geconverteerd : statuscode::OvergenomenClassic;
            for (int persoon = 0; persoon < 2; ++persoon) {
                if (persoon == 1 && Invoer(1, b_PersoonID) == 0) break;
                ControleerDubbelDocument(persoon);
                // Cleared so that the workflow and status line are not attached to a return row
                // remembered from before this placing.
                StatusRegels.AangifteID[persoon] = 0;
                VulWorkflow(persoon, soort == 1);
                StatusRegels.DoeStatusRegel(persoon, code);
            }
        } else {
            CheckInDocument(dm, DocumentID);
            if (VjDocumentID != 0) CheckInDocument(dm, VjDocumentID);
        }
        // The notes go with the return into the notes table, before its file goes.
        if (NotitiesAanwezig()) SchrijfNotitiesNaarDatabase(*this, GeefAangifteID());
        // A placed return is not left open: whoever takes it up next opens
        // it. The claims of this user on it and its sub-documents go, as
        // after a run that ended without closing.
        GeefDocumentClaimsVrijNaCrash(dm, DocumentID, GeefGebruikerID());
        // The text is made inside the transaction but handed over only after the commit, so the
        // caller gets no report of an overwrite that was rolled back.
        const QString melding =
            overschrijven ? BestaandeAangifteMelding(dm, Invoer(0, b_PersoonID), eerder.Bestandsnaam) : QString();
        dm.CommitTransactie();
        if (bestaand) *bestaand = melding;
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }

    // The files go only once the commit has succeeded; after any failure the taken-out return is
    // still on disk. bestand has no extension, so both names are formed by adding one.
    if (soort == 3) {
        QFile::remove(bestand + QLatin1Char('.') + GeefExtensie());
        QFile::remove(bestand + QStringLiteral(".a22v"));
    }
    return true;
}

// The return as it is in memory, stored as the open document: the screens
// are not asked, since the placed return was never shown in them.
void TOrvHoofdForm::SlaAangifteOpInDatabase()
{
    Calchoofdform();
    SchrijfAangifte();
    // The store also makes the next-year document, once the return has its
    // document, and links it to it, so that opening the return finds it.
    ZetDocumentID(SlaDocumentOp(DocumentID));
    AangifteGewijzigd() = false;
}

// Unlike PlaatsInDatabase this makes no clients: the declarant's client id must already be in the
// return, otherwise it throws before the transaction starts. The new document is recorded against
// the old one, so that a repeated conversion finds it again.
void TOrvHoofdForm::OpslaanGeconverteerdBestand(const QString& oudDocumentID, QString* bestaand)
{
    TTavDataModule& dm = Dm(*this);
    if (bestaand) bestaand->clear();
    ZetConversieModus(true);
    struct Herstel {
        TOrvHoofdForm* h;
        ~Herstel() { h->ZetConversieModus(false); }
    } herstel{this};
    ZetAlleenLezen(false);
    Databasedocument = true;
    const qint32 aangever = Invoer(0, b_PersoonID);
    if (aangever == 0) throw ETavFout(QStringLiteral("OpslaanGeconverteerdBestand: bedrag b_persoon_ID = 0"));
    const qint64 oud = oudDocumentID.toLongLong();
    const qint32 partner = RekenToestand().PartnerAanwezig ? Invoer(1, b_PersoonID) : 0;

    dm.StartTransactie();
    try {
        // Another adviser converting the same return at this moment waits
        // here until this store is committed; he then finds the document
        // stored here, through the conversion table, and stores over it.
        ClaimSofinummers(dm, {PersoonVeld(0, pveld::P_Sofi), partner != 0 ? PersoonVeld(1, pveld::P_Sofi) : QString()});
        QString naam;
        const qint32 actief = AangifteDocumentVan(dm, aangever, naam);
        // MeldBestaandeAangifte returns only on Yes, so the active return is not replaced without
        // consent; silent mode ends here with an exception.
        if (actief != 0) {
            MeldBestaandeAangifte(aangever, naam,
                                  QStringLiteral("Wilt u deze bestaande aangifte overschrijven met de nieuw geconverteerde aangifte?"));
            ZetDocumentID(actief);
        } else {
            // Without an active return, the document converted earlier from the same old one is
            // used again. The table read here is filled by UpdateConversie below.
            qint32 id = static_cast<qint32>(GetConversieDocumentID(dm, oud));
            if (id == 0) {
                qint32 gevonden = 0;
                QString n;
                GetAangifteDocument(dm, aangever, kJaar, 40, 1, 0, gevonden, n);
                if (gevonden != 0 && ::DocumentBestaat(dm, gevonden, true)) id = gevonden;
            }
            ZetDocumentID(id);
        }
        if (DocumentID != 0) ControleerDocumentgroep(DocumentID);

        if (partner != 0) {
            QString partnerDocument;
            const qint32 vanPartner = AangifteDocumentVan(dm, partner, partnerDocument);
            if (vanPartner != 0 && vanPartner != DocumentID) {
                // Silent mode counts as No here, so the partner stays in this return, whereas
                // PlaatsInDatabase detaches the partner in that case.
                const int antwoord =
                    StilleModus ? mr::No
                                : ToonMelding(QStringLiteral("Voor de partner (") + PersoonNaam(1) + QStringLiteral(") is al een ander \r\n") +
                                                  QStringLiteral("aangiftedocument aanwezig (") + partnerDocument + QStringLiteral(").\r\n") +
                                                  QStringLiteral("Wilt u deze partner uit het huidige document (") + HuidigBestand() +
                                                  QStringLiteral(") verwijderen? "),
                                              TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0);
                if (antwoord == mr::Yes) OntkoppelPartner(false);
                else BijwerkenDocumentID(StatusRegels.GetAangifteIDs(1));
            }
        }

        // The return goes into a document that is there already: the
        // client's return, or the one converted from the same document
        // earlier and not yet opened.
        TTavDocumentRec eerder;
        const bool overschrijven = DocumentID != 0 && GetDocument(dm, DocumentID, eerder, true);
        SlaAangifteOpInDatabase();
        // Must follow the store, as a new document has no id before it.
        UpdateConversie(dm, oud, DocumentID);
        for (int persoon = 0; persoon < 2; ++persoon) {
            const qint32 klant = Invoer(persoon, b_PersoonID);
            // PartnerAanwezig is read again instead of using the partner id from the start,
            // because the partner may have been detached in between.
            if (klant == 0 || (persoon == 1 && !RekenToestand().PartnerAanwezig)) continue;
            if (!MaakUitSchatVeldenJaar(dm, klant, kJaar, kJaarTabel)) throw ETavFout(dm.LaatsteFout());
            ControleerDubbelDocument(persoon);
            StatusRegels.AangifteID[persoon] = 0;
            VulWorkflow(persoon, true);
            StatusRegels.DoeStatusRegel(persoon, statuscode::Geconverteerd);
        }
        // The stored return is not left open, as after a placing.
        GeefDocumentClaimsVrijNaCrash(dm, DocumentID, GeefGebruikerID());
        const QString melding = overschrijven ? BestaandeAangifteMelding(dm, aangever, eerder.Bestandsnaam) : QString();
        dm.CommitTransactie();
        if (bestaand) *bestaand = melding;
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
}

// Offers to move a document to the current group of the user. It does nothing in a database
// without protection, without a current group, or when the document is in that group already,
// upper and lower case being equal. Refusal or missing rights raise no exception, so a placing
// continues with the document where it was.
void TOrvHoofdForm::ControleerDocumentgroep(qint32 documentID)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden() || documentID == 0 || !IsBeveiligdeDatabase(*dm)) return;
    TTavDocumentRec rec;
    if (!GetDocument(*dm, documentID, rec, true)) return;
    const QString huidig = GetOpslagtabel(*dm);
    const QString groep = rec.Blobtabel;
    if (huidig.isEmpty() || groep.compare(huidig, Qt::CaseInsensitive) == 0) return;
    // Silent mode skips the question and goes straight to the move, still subject to the rights
    // check.
    if (!StilleModus &&
        ToonMelding(QStringLiteral("Het document ") + rec.Bestandsnaam + QStringLiteral("\r\n") +
                        QStringLiteral("is nu opgeslagen in de documentgroep ") + groep + QStringLiteral("\r\n") +
                        QStringLiteral("Wilt u dit document naar de documentgroep \r\n") + huidig + QStringLiteral(" verplaatsen? "),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    // The rights are checked on the group the document leaves, not on the one it goes to.
    if (HeeftRechtOpDocumentgroep(*dm, groep)) {
        WijzigDocumentgroep(*dm, documentID, huidig, false, GeefGebruikerID());
    } else {
        ToonMelding(QStringLiteral("U heeft geen rechten op de documentgroep ") + groep + QStringLiteral("\r\n") +
                        QStringLiteral("Het document ") + rec.Bestandsnaam + QStringLiteral(" kan niet worden\r\n") +
                        QStringLiteral("verplaatst van ") + groep + QStringLiteral(" naar ") + huidig + QStringLiteral("."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
    }
}
