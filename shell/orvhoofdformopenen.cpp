// Choosing a return to open: the quick search with its two passes, the open
// dialog, and the steps after a return was opened.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentenlijst.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavfout.h"
#include "shell/aangiftedocument.h"
#include "shell/hoofdberichten.h"
#include "shell/openaangiftedialog.h"
#include "shell/opendocumentdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/orvschermdiensten.h"
#include "shell/toepassingnaam.h"
#include "shell/verzendplaatsing.h"

#include <QCoreApplication>

namespace {

TSnelZoekDialoog& SnelZoekDialoog()
{
    static TSnelZoekDialoog dialoog;
    return dialoog;
}

QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Results of the quick search dialog and of the open dialog.
constexpr int kZoeken = 1;
constexpr int kOpenDialoog = 4;
constexpr int kDocumentKeuze = 5;

}  // namespace

void RegistreerSnelZoekDialoog(TSnelZoekDialoog dialoog) { SnelZoekDialoog() = std::move(dialoog); }

TSnelZoekVraag TOrvHoofdForm::ZoekVraag(const QString& soort, const QString& tekst) const
{
    TSnelZoekVraag vraag;
    vraag.soort = soort;
    vraag.tekst = tekst;
    vraag.extensie = GeefExtensie();
    vraag.soortDocument = Toepassing;
    if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden()) {
        vraag.blobFilter = MaakBlobtabelFilter(*dm);
        vraag.klantFilter = ModuleStaat(*dm).AutoFilter;
    }
    vraag.autoFilter = AutoFilterActief();
    vraag.gebruikerID = static_cast<qint32>(GeefGebruikerID());
    return vraag;
}

int TOrvHoofdForm::KiesAangifte()
{
    qint32 id = 0;
    return KiesAangifte(id) ? id : 0;
}

bool TOrvHoofdForm::KiesAangifte(qint32& documentID)
{
    documentID = 0;
    try {
        // Without a quick search dialog the open dialog lists the returns.
        if (OpenMetDialoog || !SnelZoekDialoog()) return OpenAangifteDialoog(documentID, QString(), QString());
        return SnelZoekenAangifte(documentID);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij kiezen aangifte:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        documentID = 0;
        return false;
    }
}

bool TOrvHoofdForm::SnelZoekenAangifte(qint32& documentID)
{
    documentID = 0;
    if (!SnelZoekDialoog()) return OpenAangifteDialoog(documentID, QString(), QString());
    QString soort;
    QString tekst;
    for (;;) {
        const int resultaat = SnelZoekDialoog()(this, QStringLiteral("Openen aangifte ") + ToepassingNaam(), soort, tekst);
        if (resultaat == kOpenDialoog) return OpenAangifteDialoog(documentID, QString(), QString());
        if (resultaat == kDocumentKeuze) return KiesDocument(documentID);
        if (resultaat != kZoeken || tekst.isEmpty()) return false;
        TTavDataModule* dm = DataModule();
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        if (AutoFilterActief() && !KlantenlijstActueel(*dm))
            BijwerkenKlantenlijst(*dm, static_cast<qint32>(GeefGebruikerID()));
        const TSnelZoekVraag vraag = ZoekVraag(soort, tekst);
        const TSnelZoekUitkomst uitkomst = VoerSnelZoekenUit(vraag);
        switch (uitkomst.soort) {
            case TSnelZoekUitkomst::Gevonden:
                if (!MagDocumentOpenen(uitkomst.id, uitkomst.flag)) return false;
                documentID = uitkomst.id;
                return true;
            case TSnelZoekUitkomst::Meerdere:
                return OpenAangifteDialoog(documentID, soort, tekst);
            case TSnelZoekUitkomst::GeenBsn:
            case TSnelZoekUitkomst::Geen:
                ToonMelding(GeenAangiftenMelding(vraag, uitkomst.soort), TMsgDlgType::mtInformation, mb::OK, 0);
                documentID = 0;
                break;  // the search dialog comes back
        }
    }
}

bool TOrvHoofdForm::OpenAangifteDialoog(qint32& documentID, const QString& soort, const QString& tekst)
{
    documentID = 0;
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TBBopenParameters parameters;
    parameters.vraag = ZoekVraag(soort, tekst);
    TdlgBBopen* dialoog = nullptr;
    const int resultaat = DoeModaleDialoog(dialoog, &parameters);
    if (resultaat == QDialog::Accepted) return NeemGekozenDocument(parameters.DocumentID, documentID);
    // Every document, of every flag, for the database's administrators.
    if (resultaat == kDocumentKeuze && IsLidRolVtoop(*dm)) return KiesDocument(documentID);
    if (resultaat == kOpenDialoog) QCoreApplication::postEvent(this, new TTavBericht(tavbericht::Bestandsbeheer));
    return false;
}

bool TOrvHoofdForm::KiesDocument(qint32& documentID)
{
    documentID = 0;
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TOpenDocumentRec rec = DocumentLijstRecord(TDocumentLijstTaak::OpenAangifte);
    TdlgOpenDocument* lijst = nullptr;
    if (DoeModaleDialoog(lijst, &rec) != mr::OK) return false;
    return NeemGekozenDocument(rec.DocumentID, documentID);
}

bool TOrvHoofdForm::NeemGekozenDocument(qint32 gekozen, qint32& documentID)
{
    documentID = 0;
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    // The row is read again: the list may show a document that another
    // workstation has removed or moved to the recycle bin since.
    TTavDocumentRec rec;
    if (gekozen == 0 || !GetDocument(*dm, gekozen, rec, true)) {
        if (gekozen != 0)
            ErrorMessage(QStringLiteral("Het gekozen document is niet gevonden"), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    if (!MagDocumentOpenen(gekozen, rec.Flag)) return false;
    documentID = gekozen;
    return true;
}

bool TOrvHoofdForm::MagDocumentOpenen(qint32 documentID, int flag)
{
    switch (flag) {
        case 0: {
            TTavDataModule* dm = DataModule();
            return dm && dm->IsVerbonden() && VisUitPrullenbak(*dm, documentID);
        }
        case 1: return true;
        case 2: return CheckGeconverteerdeAangifte && CheckGeconverteerdeAangifte(documentID);
        case 3: return MeldGemigreerdDocument && MeldGemigreerdDocument(documentID);
        default: return false;
    }
}

bool TOrvHoofdForm::Openen()
{
    GeconverteerdGeopend = false;
    const bool geopend = TTavDbHoofdForm::Openen();
    if (geopend && GeconverteerdGeopend) OpslaanMetStatus();
    ToonNaOpenen();
    return geopend;
}

TOrvSchermDiensten& OrvSchermDiensten()
{
    static TOrvSchermDiensten d;
    return d;
}

void TOrvHoofdForm::ToonNaOpenen()
{
    if (!ControleerOudePartner()) return;
    if (!GeconverteerdGeopend) {
        ToonStartScherm();
        return;
    }
    // A converted return opens on the workflow's planning page, where the
    // planning is taken over for the partner's return as well. The person
    // screen is shown first: it decides which tabs and screen keys the
    // opened return allows, so that the planning page's tab is the one
    // highlighted and the keys to the other screens work.
    ToonStartScherm();
    ToonSubForm(QStringLiteral("Algemeen"), QString(), 3);
    VerwerkWachtendeBerichten();
    if (Invoer(1, b_PersoonID) != 0 && OrvSchermDiensten().koppelNietOvernemen)
        OrvSchermDiensten().koppelNietOvernemen(ActieveSubForm());
}

void TOrvHoofdForm::OpslaanMetStatus()
{
    try {
        OpslaanBestand();
        if (TTavDataModule* dm = DataModule()) StatusNaConversie(*dm, StatusRegels);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opslaan:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TOrvHoofdForm::WerkKlantEnStatusBijNaLezen()
{
    VerversKlantGegevens();
    // Converting or joining a partner's return reads returns that are not
    // worked on here: their workflow is left as it is.
    if (IsConversieModus() || ZonderVragen || KlantIDVanPersoon(0) == 0) return;
    StatusRegels.ZetStatusBijwerken();
    ControleerDubbelDocument(0);
    StatusRegels.ZetStatusAlsNodig(0, 400, statuscode::BezigMetControleren);
    if (AangifteMetPartner() && KlantIDVanPersoon(1) != 0) {
        ControleerDubbelDocument(1);
        StatusRegels.ZetStatusAlsNodig(1, 400, statuscode::BezigMetControleren);
    }
    // The re-read it may start runs these steps again; it is not repeated there.
    if (!BezigMetHerladen) CheckhaalvanReadOnly();
}

void TOrvHoofdForm::CheckhaalvanReadOnly()
{
    try {
        TTavDataModule* dm = DataModule();
        // A return another user has open was opened read-only on the user's
        // own choice; reading it again would only ask that choice again.
        if (!AlleenLezen || IsUitgenomen || Vergrendeling == 2 || !dm || !dm->IsVerbonden()) return;
        TTavDocumentRec rec;
        if (!GetDocument(*dm, DocumentID, rec, false) || rec.AlleenLezen) return;
        if (StatusRegels.HuidigeTaak[0] <= 300) HerlaadDocument();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("CheckhaalvanReadOnly: ") + Tekst(e), true);
    }
}
