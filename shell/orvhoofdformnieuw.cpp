// The main form's new return: the save question, the new-return wizard and
// the making of the return from the wizard's answer. The rows of the new
// return (the client-year row, the workflow, the document with its links
// and the return row pointing to it, the replaced return) are written in
// one transaction: a failure leaves none of them, and the return stays in
// memory, marked as changed, to be saved again.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/uitschatvelden.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/klantgegevens.h"
#include "shell/nieuwdbdialog.h"
#include "shell/nieuweaangifte.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"
#include "workflow/statusobject.h"

namespace {
bool DocumentVanGebruiker(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec rec;
    return documentID != 0 && GetDocument(dm, documentID, rec, false) && rec.LockGebruikerID != 0 &&
           rec.LockGebruikerID == static_cast<qint64>(ModuleStaat(dm).HuidigeGebruiker.ID);
}
}  // namespace

bool TOrvHoofdForm::Nieuw()
{
    // Without a database there is no client to start from: the plain new return.
    if (TTavDataModule* dm = DataModule(); !dm || !dm->IsVerbonden()) return TTavDbHoofdForm::Nieuw();
    if (!VraagOpslaan()) return false;
    const bool resultaat = NieuweAangifte(true);
    VulCaption();
    return resultaat;
}

void TOrvHoofdForm::VulWorkflow(int persoon, bool geconverteerd)
{
    if (persoon == 1) TKlantGegevens(StatusRegels, {}).KopieerBehandelaars();
    const qint32 aangifteID = StatusRegels.GetAangifteIDs(persoon);
    if (aangifteID == 0) return;
    TStatusObject status;
    status.Sorteren = false;
    status.NeemOver = geconverteerd;
    status.VulstatusObject(aangifteID);
}

bool TOrvHoofdForm::NieuweAangifte(bool vraag)
{
    // After the wizard (cancelled or not) the return check starts afresh
    // and the return now open starts on the person screen's first page: the
    // page the previous return was left on (its partner's, say) may be one
    // that this return does not have.
    auto naWizard = [this] {
        StatusRegels.VernieuwBijControle = true;
        if (ToonSubForm(QStringLiteral("Persoon"), QString(), -1)) return;
        if (TTavSubForm* scherm = ActieveSubForm()) scherm->StartLaden();
    };
    if (vraag) {
        if (!AangifteGewijzigd()) {
            HuidigBestand().clear();
            ZetDocumentID(0);
        }
        if (!TTavDbHoofdForm::Nieuw()) return false;
        // The page on screen shows the emptied return before the wizard
        // opens: no data of the previous client stays behind it.
        if (TTavSubForm* scherm = ActieveSubForm()) scherm->StartLaden();
    } else {
        if (TTavSubForm* scherm = ActieveSubForm()) {
            if (!scherm->RondInvoerAf()) return false;
            scherm->VerversVerzoek();
        }
        VerwerkWachtendeBerichten();
    }

    // Nobody could answer the wizard: no new return is made.
    if (ZonderScherm()) {
        ToonMelding(QStringLiteral("Zonder scherm kan geen nieuwe aangifte worden gemaakt."), TMsgDlgType::mtWarning, mb::OK, 0);
        naWizard();
        return false;
    }
    TNieuwDbParam param;
    TdlgNieuwDb* wizard = nullptr;
    if (DoeModaleDialoog(wizard, &param) != mr::OK) {
        naWizard();
        return false;
    }
    if (param.KlantID == 0 && param.DocumentID != 0) {
        const bool gelezen = LeesGegevens(param.DocumentID);
        HerlaadActieveForm(true);
        return gelezen;
    }

    bool resultaat = false;
    TTavDataModule* dm = DataModule();
    try {
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        HuidigBestand() = param.Naam;
        Invoer(0, b_PersoonID) = param.KlantID;
        Databasedocument = true;
        dm->StartTransactie();
        try {
            if (!MaakUitSchatVeldenJaar(*dm, param.KlantID, 2021, QStringLiteral("TavUitSchatVelden")))
                throw ETavFout(dm->LaatsteFout());
            VulWorkflow(0, false);
            VerversKlantGegevens();
            StatusRegels.VernieuwBijControle = false;
            OpslaanBestand();
            if (param.DocumentID != 0) {
                VervangBestaandeAangifte(*dm, param.KlantID, StatusRegels.GetAangifteIDs(0), param.DocumentID, DocumentID);
                StatusRegels.DoeStatusRegel(0, statuscode::OpnieuwAanmaken);
            } else {
                ControleerDubbelDocument(0);
                StatusRegels.DoeStatusRegel(0, statuscode::Nieuw);
            }
            dm->CommitTransactie();
        } catch (...) {
            dm->RollbackTransactie();
            // Nothing of the new return was stored: it stays in memory, to
            // be saved as a new document.
            ZetDocumentID(0);
            Invoer(0, b_DocumentID) = 0;
            StatusRegels.Reset();
            AangifteGewijzigd() = true;
            throw;
        }
        StatusRegels.ZetStatusBijwerken();
        WerkRecenteBestandenBij();
        // The store claims a new document for the user already; only a
        // claim the user does not hold is asked for.
        if (!DocumentVanGebruiker(*dm, DocumentID) && !BestandsToegang(DocumentID))
            throw ETavFout(QStringLiteral("Bestandstoegang faalt voor documente met ID = ") + QString::number(DocumentID));
        resultaat = true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opslaan nieuwe aangifte in database:\r\n") + FoutTekst(e), TMsgDlgType::mtError,
                     mb::OK, false, 0);
    }
    naWizard();
    return resultaat;
}
