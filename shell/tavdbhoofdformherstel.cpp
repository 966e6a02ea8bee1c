// The open return's document against what other sessions did to it: a save
// over a version another user stored since, and the claims a run that ended
// without closing left behind.

#include "shell/tavdbhoofdform.h"

#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

void TTavDbHoofdForm::ControleerGelezenVersie(qint64 documentID, const QString& bestand)
{
    TTavDataModule& dm = *DataModule();
    TTavDocumentRec rij;
    if (VersieDocumentID != documentID || !GetDocument(dm, documentID, rij, true) || rij.DatumMutatie == GelezenVersie)
        return;
    const qint64 door = LaatsteAndereOpslagger(dm, documentID, GeefGebruikerID());
    const QString naam = door != 0 ? GetGebruikersNaam(dm, door) : QStringLiteral("een andere gebruiker");
    throw EOpslagVanAnder(QStringLiteral("De aangifte ") + bestand + QStringLiteral(" is na het openen opgeslagen door ") +
                          naam + QStringLiteral(". Uw wijzigingen zijn niet opgeslagen: de aangifte van ") + naam +
                          QStringLiteral(" staat ongewijzigd in de database en uw gegevens staan nog in dit venster, ") +
                          QStringLiteral("dat nu alleen-lezen is. Open de aangifte opnieuw om de opgeslagen versie te zien."));
}

void TTavDbHoofdForm::ControleerPrullenbak(qint64 documentID, const QString& bestand)
{
    TTavDocumentRec rij;
    if (!GetDocument(*DataModule(), documentID, rij, true) || rij.Flag != 0) return;
    throw ETavFout(QStringLiteral("De aangifte ") + bestand +
                   QStringLiteral(" is naar de prullenbak verplaatst nadat u haar opende en is niet opgeslagen. Uw "
                                  "gegevens staan nog in dit venster. Zet de aangifte terug via Bestandsbeheer, \"Prullenbak "
                                  "aangiften en jaarstukken\", en sla haar daarna opnieuw op."));
}

void TTavDbHoofdForm::WordAlleenLezenNaWeigering()
{
    // The claim is another user's now, or free again after the refused
    // store; a claim this window still holds is given up with the session's
    // claims at the end of the run.
    Vergrendeling = 2;
    ZetAlleenLezen(true);
    VulCaption();
}

void TTavDbHoofdForm::CrashControle()
{
    if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden() && GeefGebruikerID() != 0) {
        try {
            GeefKlantClaimsVrijNaCrash(*dm, GeefGebruikerID());
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("De klanten die bij het vorige gebruik in bewerking waren, konden niet worden "
                                       "vrijgegeven:\r\n") + FoutTekst(e));
        }
    }
    TTavHoofdForm::CrashControle();
}

void TTavDbHoofdForm::HerstelDocumentNaCrash(int documentID)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden() || documentID == 0) return;
    TTavDocumentRec rec;
    GetDocument(*dm, documentID, rec, false);
    GeefClaimsVrijNaCrash(documentID);
    // Opened again only when that run still held it.
    if (rec.LockGebruikerID != 0 && rec.LockGebruikerID == GeefGebruikerID()) LeesGegevens(documentID);
}

void TTavDbHoofdForm::GeefClaimsVrijNaCrash(int documentID)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden() || documentID == 0) return;
    try {
        GeefDocumentClaimsVrijNaCrash(*dm, documentID, GeefGebruikerID());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("De aangifte die bij het vorige gebruik open was, kon niet worden vrijgegeven:\r\n") +
                    FoutTekst(e));
    }
}
