// The main form's operations on the persons of the open return as clients
// of the database: the personal-data window of a person and the refresh of
// their client data.

#include "annualaccounts/ondernemingsrecord.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/ondernemingen.h"
#include "shell/klantgegevens.h"
#include "shell/nawgegevensdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

namespace {

// The lambdas read the form at the moment they are called, not when the struct is built, so a
// changed DocumentID or dialog flag is seen at once. They hold a bare pointer, so the services
// must not outlive the form.
TKlantGegevensDiensten KlantDiensten(TOrvHoofdForm* h)
{
    TKlantGegevensDiensten diensten;
    diensten.stil = [h] { return h->StilleModus; };
    diensten.alleenLezen = [h] { return h->AlleenLezen; };
    diensten.nawDialoogActief = [h] { return h->NAWDialoogActief; };
    diensten.documentID = [h] { return static_cast<qint32>(h->DocumentID); };
    diensten.vjDocumentID = [h] { return h->VjDocumentID; };
    diensten.bijwerkenPartnerID = [h](int persoon) { h->BijwerkenPartnerID(persoon); };
    return diensten;
}

}  // namespace

void TOrvHoofdForm::VerversKlantGegevens() { TKlantGegevens(StatusRegels, KlantDiensten(this)).VerversKlantGegevens(); }

void TOrvHoofdForm::BijwerkenBuitenlandseBelastingplicht()
{
    TKlantGegevens(StatusRegels, KlantDiensten(this)).BijwerkenBuitenlandseBelastingplicht();
}

void TOrvHoofdForm::MaakUitstelSchattingRecord(int persoon)
{
    TKlantGegevens(StatusRegels, KlantDiensten(this)).MaakUitstelSchattingRecord(persoon);
}

// Stops without any change when the active screen cannot finish its input or the user aborts the
// warning.
void TOrvHoofdForm::AfmeldenUitstelAang(int persoon, const std::function<void()>& dialoog)
{
    if (TTavSubForm* scherm = ActieveSubForm(); scherm && !scherm->RondInvoerAf()) return;
    if (ToonMelding(QStringLiteral("Afmelden uitstel wordt automatisch door het programma gedaan. \r\nU moet deze "
                                   "functie alleen in uitzonderlijke situaties gebruiken. "),
                    TMsgDlgType::mtWarning, mb::OK | mb::Abort, 0) == mr::Abort)
        return;
    // Called on both sides of the dialog: the second call works with whatever the dialog has left
    // behind. An empty dialoog is allowed and skipped.
    MaakUitstelSchattingRecord(persoon);
    if (dialoog) dialoog();
    MaakUitstelSchattingRecord(persoon);
    if (TTavSubForm* scherm = ActieveSubForm()) scherm->VerversVerzoek();
}

// Opens the personal-data window for a person, with client 0 for a new one. The person's cell
// changes only when the window returns 1; if that replaces an earlier client, the old client's
// links are removed and the file is saved.
void TOrvHoofdForm::WijzigNAW(int persoon, bool nieuw)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    try {
        const qint32 oud = Invoer(persoon, b_PersoonID);
        TNAWGegevensRec rec;
        rec.PersoonAangifte = 1;
        rec.KlantID = nieuw ? 0 : oud;
        rec.TypeKlant = QStringLiteral("p");
        // Clears the flag on every way out of the try block, also by an exception. The refresh
        // further down inside the block therefore still sees NAWDialoogActief as true, while the
        // one after the catch sees false.
        struct Actief {
            bool& vlag;
            ~Actief() { vlag = false; }
        } actief{NAWDialoogActief};
        NAWDialoogActief = true;
        if (VoerNAWgegevensUit(this, rec) == 1) {
            Invoer(persoon, b_PersoonID) = rec.KlantID;
            // Checked before any link is removed, so an id the database does not know leaves the
            // links of the old client as they were.
            if (!KlantBestaat(*dm, rec.KlantID, false))
                throw ETavFout(QStringLiteral("Kon klant met Id = ") + QString::number(rec.KlantID) +
                               QStringLiteral(" niet vinden in database"));
            if (oud != 0 && oud != rec.KlantID) {
                // The return, its next-year document and the annual accounts
                // of this person's enterprises no longer belong to the old client.
                DeleteKlantenDocumentenRec(*dm, oud, DocumentID);
                if (VjDocumentID != 0) DeleteKlantenDocumentenRec(*dm, oud, VjDocumentID);
                TOndernemingen& ondernemingen = Ondernemingen();
                for (int i = 0; i < ondernemingen.Aantal(); ++i) {
                    const TOnderneming& o = ondernemingen.Onderneming(i);
                    const qint32 document = o.Link.Int32(olr::DocumentID);
                    // Owner 2 matches whichever person is being changed, so annual accounts with
                    // that owner are unlinked from the old client too.
                    if (document != 0 && (o.Eigenaar() == persoon || o.Eigenaar() == 2))
                        DeleteKlantenDocumentenRec(*dm, oud, document);
                }
                VerversKlantGegevens();
                OpslaanBestand();
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // Runs after success, cancel and error alike, so the client data shown matches the cell
    // whatever happened above.
    VerversKlantGegevens();
    dm->CloseAllQuerys();
}
