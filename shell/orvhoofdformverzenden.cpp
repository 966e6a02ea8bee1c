// The main form's send action: the checks before making send files, the
// client data refresh, the make-send-files dialog, the send files of the
// chosen persons, and then placing them at once, placing them to wait for
// the client's approval in the module, or only telling the user.

#include "calc/rekenvariabelen.h"
#include "controls/voortgangwindow.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "filing/plaatsinrvx.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "filing/verzendinstellingendialog.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/orvschermafwindow.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "database/verzendinfo.h"
#include "shell/hoofdberichten.h"
#include "shell/klantterugkoppeling.h"
#include "shell/terugkoppelingklantdialog.h"
#include "shell/klantgegevens.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/tavsubform.h"
#include "shell/verzendbestanden.h"
#include "shell/verzendmedium.h"
#include "shell/verzendplaatsing.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// The holder is created on first use, so a registration during start-up finds it ready. Returning
// a reference lets the registrar assign into the same object that the send action tests and calls.
TMaakVerzendingDialoog& MaakVerzendingDialoog()
{
    static TMaakVerzendingDialoog dialoog;
    return dialoog;
}

// The cast is done on a pointer, so another exception type gives null instead of throwing. That
// type's what() text is then read as UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Only the exact answer "j" counts; an empty or cleared answer is a no. The failure paths rely on
// this when they clear J_GereedVoorVerzending.
bool Ja(int antwoord) { return AlgemeenAntwoord(antwoord) == QLatin1String("j"); }

// The hourglass while the sends are placed; the cursor comes back however
// the placing ends.
struct TZandloper {
    // Qt stacks override cursors, so each set needs exactly one restore. The constructor and
    // destructor keep that pair together.
    TZandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TZandloper() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// A later registration replaces the earlier one. As long as the holder is empty,
// VerzendbestandMaken stops with a message.
void RegistreerMaakVerzendingDialoog(TMaakVerzendingDialoog dialoog) { MaakVerzendingDialoog() = std::move(dialoog); }

// Checks run from module version, through an earlier send or earlier made files, to the read-only
// state. False means the user declined or sending cannot go on. True may come after a reload of
// the document, so callers must not rely on data read before this call.
bool TOrvHoofdForm::MagVerzendbestandMaken()
{
    if (TRvxFormDLL* module = RvxFormDLL()) {
        const QString teOud = ZendvalkTeOudMelding(module->GetVersie());
        if (!teOud.isEmpty()) {
            ToonMelding(teOud, TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
    }
    // Remembers that the user already agreed to send or make the files again; the unlock question
    // further down is then skipped.
    bool gevraagd = false;
    // An earlier send goes before earlier made files, so at most one of the two questions appears.
    // A return that was sent and also has answer "j" gets only the first.
    if (!StatusRegels.NogNietVerzonden()) {
        if (ToonMelding(QStringLiteral("De aangiften zijn al eerder verzonden.Wilt u de aangifte(n) nogmaal verzenden?"),
                        TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
            return false;
        gevraagd = true;
    } else if (Ja(aantw::J_GereedVoorVerzending)) {
        if (ToonMelding(QStringLiteral("De verzendbestand(en) zijn al eerder gemaakt.\r\nWilt u de verzendbestanden "
                                       "nogmaals aanmaken?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return false;
        gevraagd = true;
    }
    if (!AlleenLezen) return true;
    if (!gevraagd &&
        ToonMelding(QStringLiteral("De aangifte is alleen-lezen.\r\nOm de aangifte te verzenden moet de aangifte worden "
                                   "ontgrendeld om verzendinformatie in op te kunnen nemen\r\n\r\nWilt u de aangifte "
                                   "ontgrendelen? "),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return false;
    // The lock owner is read from the database at this moment. Owner 0 means no lock, and the
    // user's own lock is no obstacle: with user 3 logged in, owner 0 or 3 goes on and owner 7 is
    // refused.
    TTavDataModule* dm = DataModule();
    TTavDocumentRec rec;
    if (dm && dm->IsVerbonden() && GetDocument(*dm, DocumentID, rec, true) && rec.LockGebruikerID != 0 &&
        rec.LockGebruikerID != IngelogdeGebruikerID(*dm)) {
        ToonMelding(QStringLiteral("De aangifte is in gebruik door een andere gebruiker en kan niet worden ontgrendeld."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // The answer is that of the reload: if it fails, the send action stops as well.
    return HerlaadDocument();
}

// Input is finished first, then come the checks, the client data, the dialog, the making of the
// files and their placing. Exceptions from the dialog's Yes onward are caught here and shown to
// the user.
void TOrvHoofdForm::VerzendbestandMaken()
{
    // Without the make-send-files window there is nothing to choose from:
    // say so rather than do nothing.
    if (!MaakVerzendingDialoog()) {
        ToonMelding(QStringLiteral("Het venster voor het aanmaken van verzendbestanden is in deze versie nog niet beschikbaar."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    // Input still being typed must be completed before the return is judged; a form that refuses
    // to finish its input ends the action. Waiting messages are handled next, so that the checks
    // see their effects.
    TTavSubForm* scherm = ActieveSubForm();
    if (scherm && !scherm->RondInvoerAf()) return;
    if (scherm) scherm->VerversVerzoek();
    VerwerkWachtendeBerichten();
    if (!MagVerzendbestandMaken()) return;
    // Comes after the checks because these may reload the document.
    VerversKlantGegevens();
    StatusRegels.VernieuwBijControle = true;
    Calchoofdform();
    // Only Yes makes files. Any other answer goes straight to the refresh at the end of the
    // method.
    const int keuze = MaakVerzendingDialoog() ? MaakVerzendingDialoog()(this) : mr::Cancel;
    if (keuze == mr::Yes) {
        try {
            QString fout;
            // The call stands on the left of && so that it runs for every way of sending. Its
            // failure only stops the action when the communication module is used.
            if (!HaalRVXdirsUitINI(fout) && VerzendtViaCommunicatieModule()) {
                ToonMelding(fout, TMsgDlgType::mtError, mb::OK, 0);
                return;
            }
            // Calculated again because the dialog has run since the previous calculation, and the
            // choice of persons follows from here.
            Calchoofdform();
            // Index 0 is the declarant and index 1 the partner; the same index selects the status,
            // record and print stream when placing.
            const std::array<bool, 2> kies = BepaalTeVerzenden();
            if (!kies[0] && !kies[1]) {
                ToonMelding(MeldingNietsTeVerzenden(AangifteMetPartner()), TMsgDlgType::mtWarning, mb::OK, 0);
                return;
            }
            TTavDataModule* dm = DataModule();
            if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
            // The maker reaches the main form's printing and file naming through these functions.
            // The captured this stays valid because the maker lives only within this block.
            TVerzendbestandenDiensten diensten;
            diensten.drukVerzendverslag = [](int p, QByteArray& stroom, QString& naam, bool alleenStroom) {
                MaakAfdrukBestandsnaam(p, stroom, naam, alleenStroom);
            };
            diensten.bestandsnaam = [this] { return GeefBestandsnaam(); };
            TVerzendbestanden maker(*dm, StatusRegels, diensten);
            // For a non-electronic send this is false without the setting being read. For an
            // electronic send a missing setting counts as true.
            maker.VerslagAlleenInDatabase =
                VerzendtElektronisch() &&
                LeesIniBoolean(ProgrammaSectie(), QStringLiteral("VerzendVerslagAlleenInDatabaseOpslaan"), true);
            // The busy window closes and the return is saved however the
            // making ends.
            ToonBezigMet(QStringLiteral("Verzendbestanden aanmaken"));
            try {
                maker.MaakVerzendbestanden(kies);
            } catch (...) {
                // The rethrow passes the same exception to the outer handler, which clears the
                // ready answer and shows the message.
                SluitBezigMet();
                OpslaanBestand();
                throw;
            }
            SluitBezigMet();
            OpslaanBestand();
            // Without waiting for approval the sends are placed now. With waiting, electronic
            // sends go to the module, and otherwise the user only gets a text about the result.
            if (!Ja(aantw::JN_wachtOpAkkoordKlant)) {
                ZetAlgemeenAntwoord(aantw::J_ShowVerzendMenu, QStringLiteral("j"));
                QString tekst;
                {
                    // The inner block ends the hourglass before the message box appears.
                    TZandloper zandloper;
                    tekst = VerzendResultaten(*dm, StatusRegels, DocumentID);
                }
                ToonMelding(tekst, TMsgDlgType::mtInformation, mb::OK, 0);
                // The event queue takes ownership of the event and deletes it after delivery, so
                // it must be allocated with new and not be deleted here. Delivery happens later,
                // not during this call.
                if (VerzendtViaCommunicatieModule())
                    QCoreApplication::postEvent(this, new TTavBericht(tavbericht::ToonVerzendModule));
            } else if (VerzendtElektronisch()) {
                for (int p = 0; p <= 1; ++p) {
                    if (!kies[p] || !MediumElektronisch(p)) continue;
                    QString uit;
                    const TVerzendGegevens& g = VerzendGegevens();
                    // The exception ends the loop, so when the declarant's placing fails the
                    // partner's is not tried.
                    if (!PlaatsInRVX(*dm, g.VerzendStatusRecs[p], g.VerzendRecords[p], g.AfdrukStromen[p], uit))
                        throw ETavFout(QStringLiteral("Fout in ZetInRVX: ") + uit);
                }
                QCoreApplication::postEvent(this, new TTavBericht(tavbericht::ToonVerzendModule));
            } else {
                ToonMelding(VerzendResultaatTekst(kies, Ja(aantw::JN_Verzendverslag), maker.VerslagAlleenInDatabase,
                                                  VerzendverslagMap, VerzendtViaCommunicatieModule()),
                            TMsgDlgType::mtInformation, mb::OK, 0);
            }
            // Locking comes last, after the files are saved and placed; an exception in an earlier
            // step skips it.
            if (Ja(aantw::JN_Vergrendelen)) {
                OpslaanEnVergrendel();
                VerwerkWachtendeBerichten();
            }
        } catch (const std::exception& e) {
            // With the answer emptied, a next attempt does not ask whether existing files should
            // be made again.
            ZetAlgemeenAntwoord(aantw::J_GereedVoorVerzending, QString());
            FoutMelding(QStringLiteral("Fout in axVerzendbestandMakenExecute:\r\n") + Tekst(e));
        }
    }
    StatusRegels.VernieuwBijControle = true;
    HerlaadActieveForm(true);
}

// Yes places the sends after approval, No releases the return and rejects the send reports, and
// any other answer changes nothing here. Errors are shown rather than passed on to the caller.
void TOrvHoofdForm::TerugkoppelingKlant()
{
    TTavSubForm* scherm = ActieveSubForm();
    if (scherm && !scherm->RondInvoerAf()) return;
    // The destructor refreshes the active form on every way out from here on, including the early
    // return in the try block. It stands outside that block, so after an error the refresh follows
    // the message.
    struct Ververs {
        TOrvHoofdForm* h;
        ~Ververs() { h->HerlaadActieveForm(true); }
    } ververs{this};
    try {
        TTavDataModule* dm = DataModule();
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        TVerzendStatusRec rec;
        const QString id = PersoonVeld(0, pveld::p_BerichtID);
        // The order of the conditions matters: rec holds usable data only after a successful
        // lookup, and an empty message ID is not looked up. Ignore continues to the feedback
        // dialog; any other answer ends the action.
        if (!id.isEmpty() && GetVerzendInfoOpGUID(*dm, id, rec) &&
            (rec.KlantAkkoordVia == 150 || rec.KlantAkkoordVia == 200) &&
            ToonMelding(QStringLiteral("De akkoordverklaring klant loopt voor deze aangifte via een Handtekening Service "
                                       "Provider.\r\nOpen RVX, ga naar pagina Wacht op Akkoord en klik op Ophalen Akkoord."),
                        TMsgDlgType::mtInformation, mb::OK | mb::Ignore, 0) != mr::Ignore)
            return;
        const int antwoord = ToonTerugkoppelingKlant();
        if (antwoord == mr::Yes) {
            // Given to PlaatsNaAkkoord as a callback that makes the files of one person again.
            // Each call builds its own maker, so nothing carries over between persons.
            const auto maakOpnieuw = [this, dm](int persoon) {
                TVerzendbestandenDiensten diensten;
                diensten.drukVerzendverslag = [](int p, QByteArray& stroom, QString& naam, bool alleenStroom) {
                    MaakAfdrukBestandsnaam(p, stroom, naam, alleenStroom);
                };
                diensten.bestandsnaam = [this] { return GeefBestandsnaam(); };
                TVerzendbestanden maker(*dm, StatusRegels, diensten);
                maker.MaakVerzendbestandPersoon(persoon);
            };
            // The return check reads the workflow anew, also when placing fails.
            StatusRegels.VernieuwBijControle = true;
            const QString tekst = PlaatsNaAkkoord(*dm, StatusRegels, DocumentID, GeefBestandsnaam(), maakOpnieuw);
            OpslaanBestand();
            if (!tekst.isEmpty()) ToonMelding(tekst, TMsgDlgType::mtInformation, mb::OK, 0);
            if (VerzendtViaCommunicatieModule())
                QCoreApplication::postEvent(this, new TTavBericht(tavbericht::ToonVerzendModule));
        } else if (antwoord == mr::No) {
            // Rejecting writes into the return, so a read-only one is reloaded first. A lock held
            // by another user throws before any report is rejected or answer cleared.
            if (AlleenLezen) {
                TTavDocumentRec doc;
                if (GetDocument(*dm, DocumentID, doc, true) && doc.LockGebruikerID != 0 &&
                    doc.LockGebruikerID != IngelogdeGebruikerID(*dm))
                    throw ETavFout(QStringLiteral(
                        "Kan aangifte niet vrijgeven want de aangifte is in gebruik bij een andere gebruiker"));
                HerlaadDocument();
                VerwerkWachtendeBerichten();
            }
            // The declarant is always considered, the partner only in a return with partner. A
            // person whose medium is "a" is passed over: with "a" for person 0 and another medium
            // for the partner, only KeurVerzendverslagAf(1) runs.
            for (int p = 0; p <= 1; ++p)
                if ((p == 0 || AangifteMetPartner()) && VerzendMedium(p) != QLatin1String("a")) KeurVerzendverslagAf(p);
            ZetAlgemeenAntwoord(aantw::J_GereedVoorVerzending, QString());
            OpslaanBestand();
        }
    } catch (const std::exception& e) {
        ErrorMessage(Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TOrvHoofdForm::VerzendInstellingen()
{
    TTavSubForm* scherm = ActieveSubForm();
    if (scherm && !scherm->RondInvoerAf()) return;
    ToonVerzendInstellingen(this);
    // The send reports go to the folder the settings now name.
    ZetVerzendverslagMap(GetVerzendVerslagDir());
    // The active form is asked for again instead of reusing the earlier pointer, as the settings
    // window has been shown in between.
    if (TTavSubForm* actief = ActieveSubForm()) actief->VerversVerzoek();
}

// The choice reaches the preview through the shared print state, so that state is filled before
// the window is created. Nothing is reset here after the window closes.
void TOrvHoofdForm::ToonVerzendverslagen()
{
    // The send report of the declarant, and of the partner with a fiscal
    // partner, in the preview lists.
    const TOnderdeelSet verslag = TOnderdeelSet{1} << onderdeel::Verzendverslag;
    // The first entry is for the declarant and the second for the partner; an empty set selects no
    // parts for the latter.
    OnderdeelStaat().GekozenOnderdelen = {verslag, AangifteMetPartner() ? verslag : TOnderdeelSet{0}};
    TAfdrukStaat& afdruk = AfdrukStaat();
    afdruk.VoorbeeldInLijst = true;
    afdruk.VoorbeeldOpnieuw = true;
    afdruk.UitvoerSoort = TUitvoerSoort::Scherm;
    afdruk.EenvoudigAfdrukken = false;
    TfrmOrvSchermAf venster(this);
    venster.exec();
}
