// Choosing the partner of the open return: another client of the database,
// a new client, or the present partner's personal data. A new partner is
// refused while they already have a return of their own; otherwise the
// partner's year row, workflow, links and first status line are made in one
// transaction, and any failure brings the previous partner back.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "controls/nieuwepartnerdialog.h"
#include "database/aangifteinfo.h"
#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "shell/kiespersoondialog.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/tavsubform.h"

#include <QDialog>

namespace {
// Both codes end up in status lines of person 1: 2900 through StatusVoorNieuwePartner when the
// status rule reports a detachment, 3000 through VerwerkNieuwePartner when the return counts as
// one with a partner.
constexpr int kStatusOntkoppeld = 2900;
constexpr int kStatusMetPartner = 3000;

QString KlantNaam(TTavDataModule& dm, qint32 klant)
{
    QString naam;
    GetKlantNaam(dm, klant, naam);
    return naam;
}

// The warning for a partner whose 2021 return is another document: as the
// partner in that return, or as its declarant.
QString EigenAangifteTekst(const QString& naam, const QString& document, bool alsPartner)
{
    QString t = QStringLiteral("Een aangifte voor ") + naam + QStringLiteral(" is al aanwezig.") + QStringLiteral("\r\n") +
                QStringLiteral("Deze aangifte is opgenomen in het document ") + document + QStringLiteral("\r\n") +
                QStringLiteral("Per aangiftejaar kan per persoon maar één aangifte IB aanwezig zijn. ") +
                QStringLiteral("\r\n");
    if (alsPartner)
        return t + QStringLiteral("Om ") + naam + QStringLiteral(" als partner te kunnen toevoegen dient u eerst") +
               QStringLiteral("\r\n") + QStringLiteral("deze persoon als partner uit het bestand ") + document +
               QStringLiteral("\r\n") + QStringLiteral("te verwijderen. Open ") + document +
               QStringLiteral(", kies voor een huwelijkse  ") + QStringLiteral("\r\n") +
               QStringLiteral("situatie zonder partner en klik daarna op Partnergegevens ontkoppelen");
    return t + QStringLiteral("Om ") + naam + QStringLiteral(" als partner te kunnen toevoegen dient u het ") +
           QStringLiteral("\r\n") + QStringLiteral("bestand ") + document +
           QStringLiteral(" naar de prullenbak te verplaatsen.");
}
}  // namespace

// The present client goes to the dialog through klantID, which is overwritten only after OK with a
// nonzero client. On cancel, an empty choice or an exception it keeps its value and the result is
// false, so a caller can pass in a copy and ignore it on false.
bool TOrvHoofdForm::KiesPersoon(qint32& klantID)
{
    try {
        TKiesPersoonRec rec;
        rec.KlantID = klantID;
        TdlgKiesPersoon* kies = nullptr;
        if (DoeModaleDialoog(kies, &rec) != mr::OK || rec.KlantID == 0) return false;
        klantID = rec.KlantID;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij selecteren persoon:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
        return false;
    }
}

// The dialogs only change the partner's cell b_PersoonID; VerwerkNieuwePartner then compares that
// cell with the id read here beforehand and does the database work. Keuze 0 picks an existing
// client, 1 enters a new one, and any other value edits the present partner's data.
void TOrvHoofdForm::WijzigPartner()
{
    if (AlleenLezen) return;
    if (!KlaarVoorPartnerActie()) return;
    const qint32 oud = Invoer(1, b_PersoonID);
    TNieuwePartnerKeuze keuze;
    keuze.HeeftPartner = oud != 0;
    keuze.Keuze = keuze.HeeftPartner ? 2 : 1;
    if (DoeNieuwePartnerDialoog(keuze) == QDialog::Accepted) {
        if (keuze.Keuze == 0) {
            qint32 klant = oud;
            if (KiesPersoon(klant)) Invoer(1, b_PersoonID) = klant;
        } else {
            WijzigNAW(1, keuze.Keuze == 1);
        }
        // Also reached when the person dialog was cancelled: the cell then still equals oud and
        // the call returns without touching the database.
        VerwerkNieuwePartner(oud);
    }
    if (TTavSubForm* scherm = ActieveSubForm()) scherm->StartLaden();
}

// Returns true only after a commit. An unchanged or zero partner and a missing connection give
// false without a message; a refusal or an exception also puts the old partner back.
bool TOrvHoofdForm::VerwerkNieuwePartner(qint32 oudePartner)
{
    TTavDataModule* dm = DataModule();
    const qint32 partner = Invoer(1, b_PersoonID);
    // This restores the return in memory, which a database rollback does not reach: the cell
    // first, then the client data that is refreshed from it.
    auto herstel = [&] {
        Invoer(1, b_PersoonID) = oudePartner;
        VerversKlantGegevens();
    };
    try {
        if (partner != 0 && partner == Invoer(0, b_PersoonID))
            throw ETavFout(QStringLiteral("Aangever kan niet zichzelf als partner hebben!"));
        if (partner == oudePartner || partner == 0 || !dm || !dm->IsVerbonden()) return false;

        qint32 document = 0;
        QString documentNaam;
        // A return of the partner inside the open document itself is no obstacle; only a nonzero
        // document other than DocumentID blocks the choice.
        if (GetAangifteDocument(*dm, partner, 2021, 40, 1, 0, document, documentNaam) && document != 0 &&
            document != DocumentID) {
            TUitschatveldenRec jaar;
            // AangOfEcht holds the person number in the year row, 0 for the declarant and 1 for
            // the partner. Without a year row the text for a declarant is used.
            const bool alsPartner = GetUitSchatVelden(*dm, partner, 2021, jaar) && jaar.AangOfEcht == 1;
            ToonMelding(EigenAangifteTekst(KlantNaam(*dm, partner), documentNaam, alsPartner), TMsgDlgType::mtWarning,
                        mb::OK, 0);
            herstel();
            return false;
        }

        // The inner handler rolls back and rethrows, after which the outer one restores the cell.
        // In that order the refresh of the client data runs when the transaction is already over.
        dm->StartTransactie();
        try {
            if (!MaakUitSchatVeldenJaar(*dm, partner, 2021, QStringLiteral("TavUitSchatVelden")))
                throw ETavFout(dm->LaatsteFout());
            // The cached return row of the former partner no longer applies.
            StatusRegels.AangifteID[1] = 0;
            StatusRegels.HuidigeStatus[1] = 0;
            VulWorkflow(1, false);
            KoppelPartnerAdres();
            // The former partner loses the links to this return and to its next-year document. A
            // return not yet stored has DocumentID 0 and no link to remove.
            if (oudePartner != 0 && DocumentID != 0) {
                DeleteKlantenDocumentenRec(*dm, oudePartner, DocumentID);
                if (VjDocumentID != 0) DeleteKlantenDocumentenRec(*dm, oudePartner, VjDocumentID);
            }
            SlaOpAlsMogelijk();
            TTavAangifteRec info;
            // Looked up after the save, so it tells whether the partner's return row still names
            // another document at that point; a row with document 0 does not count.
            const bool anderDocument = GetAangifteInfoOpSleutel(*dm, partner, 2021, 40, 1, 0, info) &&
                                       info.DocumentID != 0 && info.DocumentID != DocumentID;
            ControleerDubbelDocument(1);
            int code = 0;
            if (StatusVoorNieuwePartner(anderDocument, code)) StatusRegels.DoeStatusRegel(1, code);
            if (AangifteMetPartner()) {
                StatusRegels.DoeStatusRegel(1, kStatusMetPartner);
                StatusRegels.StatusBijwerken[1] = false;
            } else {
                StatusRegels.StatusBijwerken[1] = true;
            }
            dm->CommitTransactie();
        } catch (...) {
            dm->RollbackTransactie();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        herstel();
        ErrorMessage(QStringLiteral("Fout bij wijzigen echtgenoot:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
        return false;
    }
}

// Works out the status code for the new partner and returns whether the caller must write it. A
// 2900 line is written here already, so it comes before the caller's line with code. Without a
// connection, partner or return row the present status counts as 0.
bool TOrvHoofdForm::StatusVoorNieuwePartner(bool anderDocument, int& code)
{
    TTavDataModule* dm = DataModule();
    const qint32 partner = Invoer(1, b_PersoonID);
    int huidig = 0;
    TTavAangifteRec info;
    if (dm && dm->IsVerbonden() && partner != 0 && GetAangifteInfoOpSleutel(*dm, partner, 2021, 40, 1, 0, info))
        huidig = GetHuidigeStatusCode(*dm, info.ID);
    // The leading :: is needed: inside this method the plain name finds the member itself, which
    // hides the free function holding the rule.
    const TNieuwePartnerStatus s = ::StatusVoorNieuwePartner(huidig, anderDocument);
    if (s.Ontkoppeld) StatusRegels.DoeStatusRegel(1, kStatusOntkoppeld);
    code = s.Code;
    return s.Schrijven;
}
