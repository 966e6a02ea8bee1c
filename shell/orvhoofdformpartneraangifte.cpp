// Joining the partner's own return into the open one, and splitting the
// partner's part off into a return of its own. Both save the starting return
// first and read it again from the database when they do not finish, so a
// half-done join or split never stays in memory or in the database.

#include "calc/invoernummers.h"
#include "calc/partneroperaties.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "shell/nieuwenaamdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"


namespace {

constexpr int kHuwelijkseSituatie[] = {11036, 11037, 11038};
constexpr int kVoorletters = 10114;
constexpr int kStatusGecontroleerd = 4000;
constexpr int kStatusToegevoegd = 2080;
constexpr int kStatusAfgesplitst = 2060;
constexpr int kStatusAfgesplitstNaar = 2070;

// After a join or a split the old marital answers no longer fit; the message at the end of a join
// asks the user to give the new situation.
void WisHuwelijkseSituatie()
{
    for (int antwoord : kHuwelijkseSituatie) ZetAlgemeenAntwoord(antwoord, QString());
}

// The current status of the client's 2021 return (0 when none).
int HuidigeStatusVanKlant(TTavDataModule& dm, qint32 klant)
{
    // No client and no return row both give 0, which is below the checked status, so
    // BevestigBijStatus then lets the operation go on without a question.
    TTavAangifteRec info;
    if (klant == 0 || !GetAangifteInfoOpSleutel(dm, klant, 2021, 40, 1, 0, info)) return 0;
    return GetHuidigeStatusCode(dm, info.ID);
}

// The question before an operation on a return that was already checked.
bool BevestigBijStatus(TTavDataModule* dm, int status, const QString& vraagBegin, const QString& slotvraag)
{
    // A status below 4000 passes unasked: 2080 goes straight on, 4000 brings up the question. The
    // description is left empty when there is no connected database.
    if (status < kStatusGecontroleerd) return true;
    const QString omschrijving = dm && dm->IsVerbonden() ? GetStatusOmschrijving(*dm, static_cast<qint16>(status)) : QString();
    return ToonMelding(vraagBegin + QStringLiteral("\r\n") + omschrijving + QStringLiteral("\r\n") + slotvraag,
                       TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

// Restores a flag when the operation ends, however it ends.
struct TVlagTerug {
    // A reference, so the destructor writes to the form's own flag and not to a copy.
    bool& vlag;
    // The value to go back to is given by the caller and need not be the flag's present one.
    bool oud;
    ~TVlagTerug() { vlag = oud; }
};

}  // namespace

// The way back for a join or split that does not finish. An id of 0 means there is no database
// document to read, and then nothing happens.
void TOrvHoofdForm::LeesStartAangifte(int documentID)
{
    if (documentID == 0) return;
    // A claim this user still holds on it would refuse the reading.
    BestandVrijgeven(documentID);
    LeesGegevens(documentID);
}

// Calls the base class's Openen and not the one of this form. The form's own version would go on
// to check for a former partner and show the start screen, in the middle of a join.
bool TOrvHoofdForm::OpenPartnerAangifte() { return TTavDbHoofdForm::Openen(); }

// On false the name is left unchanged. Only the test ignores surrounding spaces; the name is
// handed over with them, and SplitsAangifte trims it.
bool TOrvHoofdForm::VraagNaamVoormaligePartner(QString& naam)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden() || ZonderScherm()) return false;
    const QString gekozen = ZonderExtensie(VraagNieuweNaam(QStringLiteral("Naam aangifte voormalige partner"),
                                                           GeefExtensie(), HuidigeMap(), true,
                                                           QStringLiteral("Nieuw_bestand")));
    if (gekozen.trimmed().isEmpty()) return false;
    naam = gekozen;
    return true;
}

// ---------------------------------------------------------------- joining

bool TOrvHoofdForm::VoegPartnerAangifteToe()
{
    if (!KlaarVoorPartnerActie()) return false;
    if (AlleenLezen) {
        ToonMelding(QStringLiteral("Deze aangifte is vergrendeld en kan niet worden gewijzigd "), TMsgDlgType::mtWarning,
                    mb::OK, 0);
        return false;
    }
    // The guard is made before the flag is set, so that each return below, early or late, puts the
    // old value back.
    TVlagTerug toevoegen{PartnerAangifteToevoegen, PartnerAangifteToevoegen};
    PartnerAangifteToevoegen = true;
    if (AangifteMetPartner()) {
        ToonMelding(QStringLiteral("Er is al een partner in deze aangifte aanwezig.\r\nEr kan geen nieuwe partner worden "
                                   "toegevoegd.  "),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    TTavDataModule* dm = DataModule();
    if (!BevestigBijStatus(dm, StatusRegels.HuidigeStatus[0], QStringLiteral("De huidige status van de aangifte is "),
                           QStringLiteral("Weet u zeker dat u een partner wilt toevoegen?")))
        return false;
    // Opening the partner's return replaces the document id, name and description of the form.
    // These copies give the starting return its identity back, later in the join.
    const int startID = DocumentID;
    const QString startNaam = HuidigBestand();
    const QString startOmschrijving = DocumentOmschrijving;
    const bool wasTitel = OmschrijvingIsTitel();
    try {
        SlaOpAlsMogelijk();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij toevoegen aangifte:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
        return false;
    }
    // Last point where the join can stop without reading anything back: no other return has been
    // opened yet.
    if (!VraagOpslaan()) return false;

    TJoinAangifte join;
    // The starting return is set aside before the partner's is read over it. HerstelAangifte is
    // its counterpart, once the partner's return has been prepared.
    join.BewaarAangifte();
    bool klaar = false;
    QString naam;
    int partnerDocument = 0;
    {
        // While ZonderVragen is on, WerkKlantEnStatusBijNaLezen stops early, so reading the
        // partner's return leaves its workflow alone. The guard always ends on false.
        TVlagTerug zonderVragen{ZonderVragen, false};
        ZonderVragen = true;
        bool transactie = false;
        try {
            // Only a database document other than the starting one can be joined. If the user
            // picks the starting return itself, say 812 while startID is 812, the result is false
            // and the join ends without an error message.
            const bool geopend = OpenPartnerAangifte() && Databasedocument && DocumentID != 0 && DocumentID != startID;
            bool doorgaan = geopend;
            // The partner's return is the open one here, so person 0 is its declarant: the one who
            // is to become the partner.
            naam = PersoonNaam(0);
            // The opened return may hold a partner too, whose data would be lost. A client id that
            // is left over while the return no longer counts as one with a partner is announced as
            // a former partner.
            if (doorgaan && Invoer(1, b_PersoonID) != 0) {
                doorgaan = ToonMelding(QStringLiteral("In de aangifte van ") + naam + QStringLiteral(" is een ") +
                                           (AangifteMetPartner() ? QString() : QStringLiteral("voormalige ")) +
                                           QStringLiteral("partner ") + QStringLiteral("\r\n") +
                                           QStringLiteral("aanwezig. De gegevens van deze partner (") + PersoonNaam(1) +
                                           QStringLiteral(") ") + QStringLiteral("\r\n") +
                                           QStringLiteral("gaan bij het importeren verloren. Wilt u doorgaan met importeren?"),
                                       TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
            }
            // The same status question as before, now for the return of the person being added.
            if (doorgaan && dm && dm->IsVerbonden())
                doorgaan = BevestigBijStatus(dm, HuidigeStatusVanKlant(*dm, Invoer(0, b_PersoonID)),
                                             QStringLiteral("De huidige status van de aangifte van ") + naam +
                                                 QStringLiteral(" is "),
                                             QStringLiteral("Weet u zeker dat u ") + naam +
                                                 QStringLiteral(" als partner wilt toevoegen?"));
            if (doorgaan) {
                if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
                // Noted while the id still belongs to the partner's return; it is needed later to
                // release that document and to change its flag.
                partnerDocument = DocumentID;
                const QString partnerDocumentNaam = HuidigBestand();
                // Its declarant becomes the partner of the starting return.
                VerwijderPartner(false);
                // The order matters. First the opened return's own partner is removed from
                // position 1, then its declarant moves from 0 to 1. The other way round, the
                // removal would erase the very person being added.
                WisselAangeverPartner(false);
                ZonderVragen = false;
                // The starting return must be claimed again before it is changed. If that fails,
                // the exception comes before the transaction starts, so there is nothing to roll
                // back.
                if (!OpenDocument(startID)) throw ETavFout(QStringLiteral("Aangifte is in gebruik"));
                // The partner's old document is no longer worked on here.
                BestandVrijgeven(partnerDocument);
                // From here the form is the starting return again, so the saving below goes to
                // that document and not to the partner's.
                HuidigBestand() = startNaam;
                Databasedocument = true;
                ZetDocumentID(startID);
                DocumentOmschrijving = startOmschrijving;
                join.HerstelAangifte();
                // The persons' return rows are looked up again by client.
                StatusRegels.Reset();
                // The links, the status lines, the flag of the old document and the saved return
                // belong together and are committed as one. The variable transactie tells the
                // catch block whether there is a transaction to undo.
                dm->StartTransactie();
                transactie = true;
                KoppelPartnerAdres();
                BijwerkenDocumentID(StatusRegels.GetAangifteIDs(1));
                StatusRegels.DoeStatusRegel(0, kStatusToegevoegd);
                StatusRegels.DoeStatusRegel(1, kStatusToegevoegd,
                                            QStringLiteral("Vorig bestand: ") + partnerDocumentNaam);
                // Flag 0 is the recycle bin: MagDocumentOpenen treats such a document as one to be
                // fished out first. The partner's old return is thus put away and not deleted.
                ZetDocumentFlag(*dm, partnerDocument, 0);
                WisHuwelijkseSituatie();
                WisOmschrijvingAlsTitel(wasTitel);
                AangifteGewijzigd() = true;
                OpslaanBestand();
                dm->CommitTransactie();
                transactie = false;
                // Set only after the commit. A refused question, a cancelled open dialog and an
                // exception all leave it false and end in the recovery below.
                klaar = true;
            }
        } catch (const std::exception& e) {
            if (transactie) dm->RollbackTransactie();
            ErrorMessage(QStringLiteral("Fout bij toevoegen aangifte:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                         StilleModus, 0);
        }
    }
    if (!klaar) {
        // The starting return as it was stored before the join began; the
        // partner's document opened for it is released.
        if (DocumentID != 0 && DocumentID != startID && Databasedocument) partnerDocument = DocumentID;
        // The starting document is excluded here because LeesStartAangifte releases it itself just
        // before reading.
        if (partnerDocument != 0 && partnerDocument != startID) BestandVrijgeven(partnerDocument);
        LeesStartAangifte(startID);
        HerlaadActieveForm(true);
        return false;
    }
    // The declarant's initials are read before the person screen is shown and written back after
    // it, so that showing the screen can't alter them.
    const QString voorletters = PersoonVeld(0, kVoorletters);
    ToonSubForm(QStringLiteral("Persoon"), QString(), 1);
    ZetPersoonVeld(0, kVoorletters, voorletters);
    ToonMelding(QStringLiteral("De aangifte van ") + naam + QStringLiteral(" is toegevoegd.") + QStringLiteral("\r\n") +
                    QStringLiteral("Geef de nieuwe huwelijkse situatie aan. "),
                TMsgDlgType::mtInformation, mb::OK, 0);
    return true;
}

// -------------------------------------------------------------- splitting

bool TOrvHoofdForm::SplitsAangifte()
{
    // Splitting needs a stored database document, because the declarant's half is read from it
    // again, and a partner with a client id.
    if (DocumentID == 0 || Invoer(1, b_PersoonID) == 0) return false;
    if (!KlaarVoorPartnerActie()) return false;
    if (AlleenLezen) {
        ToonMelding(QStringLiteral("Dit is een alleen-lezen bestand en kan niet worden gesplitst. "),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    if (ToonMelding(QStringLiteral("Gebruik deze functie indien de aangever en de partner hun \r\n(fiscale) relatie hebben "
                                   "beeindigd. De aangifte wordt gesplitst \r\nin aparte aangiften voor de aangever en de "
                                   "voormalige partner.\r\nControleer eerst of de gezamenlijke posten bij de juiste "
                                   "\r\npersoon zijn ingevuld. \r\n\r\nWeet u zeker dat u de aangifte wilt splitsen?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Help, 2025) != mr::Yes)
        return false;
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return false;
    try {
        SlaOpAlsMogelijk();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij splitsen aangifte:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
        return false;
    }
    if (!VraagOpslaan()) return false;
    // Taken after saving, since a save can give a document its id. The partner's name is read now
    // because the exchange below moves the partner to position 0.
    const int startID = DocumentID;
    const QString startNaam = HuidigBestand();
    const QString partnerNaam = PersoonNaam(1);
    const bool wasTitel = OmschrijvingIsTitel();

    QString nieuweNaam;
    // Without a usable name the split is called off: the starting return is read again and no new
    // document has been made.
    if (!VraagNaamVoormaligePartner(nieuweNaam) || ZonderExtensie(nieuweNaam).trimmed().isEmpty()) {
        LeesStartAangifte(startID);
        HerlaadActieveForm(true);
        return false;
    }
    nieuweNaam = ZonderExtensie(nieuweNaam).trimmed();

    bool klaar = false;
    int nieuwID = 0;
    try {
        // The former partner's return: a new document of the partner's part.
        HuidigBestand() = nieuweNaam;
        // With id 0 the save below makes a new document and doesn't overwrite the starting one. If
        // that was 812, the form goes to 0 and then takes the new id.
        ZetDocumentID(0);
        VjDocumentID = 0;
        // Brings the partner to position 0, so that removing position 1 further on leaves a return
        // with the former partner as declarant.
        WisselAangeverPartner(true);
        StatusRegels.Reset();
        // This must come before the declarant is removed, as it compares both address ids. If both
        // are 57, the row is read, given id 0 and marked new; saving it gives the former partner
        // an address row of their own, and that id is put in the return. Two ids of 0 don't count
        // as shared.
        if (Invoer(0, b_AdresID) != 0 && Invoer(0, b_AdresID) == Invoer(1, b_AdresID)) {
            // One shared address row: the former partner gets a copy of its own.
            TavKlantenRec klant;
            TavPersonenRec persoon;
            TTavAdresRec adres;
            OpenPersoon(*dm, Invoer(0, b_PersoonID), klant, persoon, adres);
            adres.Nieuw = true;
            adres.ID = 0;
            SavePersoon(*dm, klant, persoon, adres);
            Invoer(0, b_AdresID) = persoon.AdresID;
        }
        VerwijderPartner(false);
        WisHuwelijkseSituatie();
        {
            // The new document is stored as converted and not yet in use.
            const bool conversie = IsConversieModus();
            // The mode is changed through a method and not through a flag, so TVlagTerug doesn't
            // fit. The destructor restores the mode even when saving throws.
            struct TConversieTerug {
                TOrvHoofdForm* h;
                bool oud;
                ~TConversieTerug() { h->ZetConversieModus(oud); }
            } terug{this, conversie};
            ZetConversieModus(true);
            // Keeps the new document from inheriting the starting return's description.
            DocumentOmschrijving.clear();
            AangifteGewijzigd() = true;
            OpslaanBestand();
            // Known only after the save. If something fails earlier it stays 0, and the recovery
            // has no new document to release.
            nieuwID = DocumentID;
            StatusRegels.DoeStatusRegel(0, kStatusAfgesplitst, QStringLiteral("Aangifte afgesplitst uit document ") + startNaam);
        }
        BijwerkenDocumentID(StatusRegels.GetAangifteIDs(0));
        // The new document is finished here; releasing it ends this user's claim before the form
        // goes back to the starting return.
        BestandVrijgeven(nieuwID);

        // The declarant's return, without the partner.
        if (!LeesGegevens(startID)) throw ETavFout(QStringLiteral("Kon gegevens aangever niet meer inlezen"));
        // Unlinking comes before VerwijderPartner because it needs the partner's client id, still
        // present in the return just read. It doesn't save: that happens once below, when the
        // partner is out.
        OntkoppelPartner(false);
        StatusRegels.DoeStatusRegel(0, kStatusAfgesplitstNaar, QStringLiteral("Aangifte ") + partnerNaam +
                                                                  QStringLiteral(" afgeplitst naar document ") + nieuweNaam);
        VerwijderPartner(true);
        if (AangifteMetPartner()) WisHuwelijkseSituatie();
        WisOmschrijvingAlsTitel(wasTitel);
        AangifteGewijzigd() = true;
        OpslaanBestand();
        klaar = true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij splitsen aangifte:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
    }
    if (!klaar) {
        // Releases the new document if it was already stored, then goes back to the starting
        // return as the database has it.
        if (nieuwID != 0 && nieuwID != startID) BestandVrijgeven(nieuwID);
        LeesStartAangifte(startID);
        HerlaadActieveForm(true);
        return false;
    }
    ToonSubForm(QStringLiteral("Persoon"), QString(), 1);
    ToonMelding(QStringLiteral("De aangifte is gesplitst. De aangifte van de ex-partner (") + partnerNaam +
                    QStringLiteral(")") + QStringLiteral("\r\n") + QStringLiteral("is opgeslagen onder de documentnaam ") +
                    nieuweNaam + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                    QStringLiteral("Controleer beide aangiften, met name de (voormalige) gezamenlijke ") +
                    QStringLiteral("\r\n") + QStringLiteral("posten als persoonsgebonden aftrek en de eigen woning. "),
                TMsgDlgType::mtInformation, mb::OK, 0);
    return true;
}
