// The main form's bookkeeping of the open return's document: storing it with
// its client and sub-document links, the next-year sub-document, taking it
// out as a file, the pointer of the return rows to it and its display name.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documentkoppelingen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "shell/aangiftedocument.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"

#include <QAction>
#include <QStringList>

namespace {

// The client id of a person held in the return; 0 without one.
qint32 KlantVan(int persoon)
{
    // A failing lookup counts as no client, so the callers can pass the result on and treat 0 as
    // nobody instead of handling an exception.
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;
    }
}

// The partner flag is tested first: with no partner present the result is 0, whatever client id
// person 1 may still hold.
qint32 PartnerKlant() { return RekenToestand().PartnerAanwezig ? KlantVan(1) : 0; }

// An ETavFout carries its user text in Melding(); for other exceptions what() is taken as UTF-8.
// The cast works on a reference to the base class, so callers must catch by reference to keep the
// derived type.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Fills two hooks that are called later with a document id. The lambdas here have the same names
// as the free functions, so the leading :: is what reaches the free function instead of the member
// itself.
void TOrvHoofdForm::KoppelDocumentControles()
{
    CheckGeconverteerdeAangifte = [this](qint32 documentID) {
        // Without a data module the answer is false. GeconverteerdGeopend is set only after the
        // check says yes, and nothing here sets it back to false.
        if (!DataModule() || !::CheckGeconverteerdeAangifte(*DataModule(), documentID)) return false;
        GeconverteerdGeopend = true;
        return true;
    };
    MeldGemigreerdDocument = [](qint32) { return ::MeldGemigreerdDocument(); };
}

// Stores the return, then rewrites its links to the clients and sub-documents in one transaction,
// and gives back the id under which it is stored. On failure the exception goes on to the caller
// after the rollback.
int TOrvHoofdForm::SlaDocumentOp(int documentID)
{
    TTavDataModule* dm = DataModule();
    // Without a connection there are no links to keep, so the base class stores the return alone
    // and no transaction is opened.
    if (!dm || !dm->IsVerbonden()) return TTavDbHoofdForm::SlaDocumentOp(documentID);
    // What a failed store must not leave changed: the version read and the
    // next-year document's id.
    const qint64 versieVan = VersieDocumentID;
    // These copies are taken before the transaction starts, because a rollback restores the
    // database rows but not the members in memory.
    const double versie = GelezenVersie;
    const qint32 vj = VjDocumentID;
    dm->StartTransactie();
    try {
        int id = documentID;
        // A read-only return that already has an id is not written again; its id is kept and just
        // the links below are renewed. A read-only return with id 0 is still stored, as it has no
        // document to link to yet.
        if (!(AlleenLezen && documentID != 0)) {
            id = TTavDbHoofdForm::SlaDocumentOp(documentID);
            // The next-year document only after the return's own checks, in
            // the same transaction: a refused store leaves both as they were.
            if (Databasedocument) SchrijfVolgjaarDocument(id);
        }
        // The return must carry its new id before the links are made, since KoppelAangifteDocument
        // is given the id from this field.
        Invoer(0, b_DocumentID) = id;
        // Collects the ids to link: the next-year document first, then the annual accounts in
        // enterprise order. With next-year id 50 and enterprises holding 61, 0 and 63, the list
        // becomes 50, 61, 63, provided both count as having annual accounts.
        QList<qint64> subs;
        if (VjDocumentID != 0) subs << VjDocumentID;
        TOndernemingen& ondernemingen = Ondernemingen();
        for (int i = 0; i < ondernemingen.Aantal(); ++i) {
            const TOnderneming& o = ondernemingen.Onderneming(i);
            if (HeeftJaarstuk(o) && o.JaarstukDocumentID != 0) subs << o.JaarstukDocumentID;
        }
        // Runs after the store, so that the id exists, and before the commit, so that a failure to
        // link also undoes the store. A client id of 0 stands for a person without a client.
        KoppelAangifteDocument(*dm, Invoer(0, b_DocumentID), subs, KlantVan(0), PartnerKlant());
        dm->CommitTransactie();
        return id;
    } catch (...) {
        // The rows are rolled back first and the members put back after that; the rethrow leaves
        // the reporting to the caller.
        dm->RollbackTransactie();
        VersieDocumentID = versieVan;
        GelezenVersie = versie;
        VjDocumentID = vj;
        throw;
    }
}

// Checks whether a client of the open return has another id after a merge, and refreshes the
// client data if so. It does nothing for a return from a file or one not stored yet, as there is
// no document id to look up.
void TOrvHoofdForm::VolgSamenvoeging()
{
    TTavDataModule* dm = DataModule();
    if (!Databasedocument || DocumentID == 0 || !dm || !dm->IsVerbonden()) return;
    for (const int persoon : {0, 1}) {
        // The first person with a result other than 0 causes one refresh and ends the loop, so two
        // merged clients do not lead to two refreshes.
        if (KlantNaSamenvoeging(*dm, KlantVan(persoon), DocumentID, KoppelingKenmerk(persoon)) != 0) {
            VerversKlantGegevens();
            return;
        }
    }
}

void TOrvHoofdForm::SchoonKlantenDocumenten()
{
    if (TTavDataModule* dm = DataModule()) ::SchoonKlantenDocumenten(*dm, Invoer(0, b_DocumentID), KlantVan(0), PartnerKlant());
}

// Keeps VjDocumentID in step with the open document. An unchanged id returns at once, which saves
// a database lookup and leaves a VjDocumentID set in the meantime alone.
void TOrvHoofdForm::ZetDocumentID(int documentID)
{
    if (documentID == DocumentID) return;
    // The base call has to come first: LeesVjDocumentID looks up the sub-document by the
    // DocumentID member, not by the argument.
    TTavDbHoofdForm::ZetDocumentID(documentID);
    LeesVjDocumentID();
}

void TOrvHoofdForm::LeesVjDocumentID()
{
    // Cleared before the connection test, so that without a database the id of the previous
    // return's sub-document does not stay behind and get linked to this one.
    VjDocumentID = 0;
    if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden()) VjDocumentID = ::LeesVjDocumentID(*dm, DocumentID);
}

// Takes out the sub-documents and then the return itself in one transaction. Annual accounts that
// fail are noted and passed over, while a failure on the next-year document or the return undoes
// everything, including annual accounts already taken out.
void TOrvHoofdForm::NeemDocumentUit(const QString& map)
{
    if (!DataModule() || !DataModule()->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TTavDataModule& dm = *DataModule();
    QString fouten;
    dm.StartTransactie();
    try {
        TOndernemingen& ondernemingen = Ondernemingen();
        for (int i = 0; i < ondernemingen.Aantal(); ++i) {
            const TOnderneming& o = ondernemingen.Onderneming(i);
            // Annual accounts kept as a file have no document id and those not linked are not in
            // use here, so neither is taken out.
            if (o.KoppelStatus != ond::KoppelingGekoppeld || o.JaarstukDocumentID == 0) continue;
            try {
                // The claim the opening took becomes the taking out.
                VrijgevenEigenClaim(dm, o.JaarstukDocumentID, GeefGebruikerID());
                CheckOutDocument(dm, o.JaarstukDocumentID, GeefGebruikerID());
            } catch (const std::exception& e) {
                // A failure adds a new line with the enterprise's name and the reason, and the
                // loop goes on with the next enterprise.
                fouten += QStringLiteral("\r\n") + o.Naam().trimmed() + QStringLiteral(": ") + Tekst(e);
            }
        }
        // There is no inner try here, unlike in the loop above: an exception reaches the outer
        // catch and rolls back the whole action.
        if (VjDocumentID != 0) {
            VrijgevenEigenClaim(dm, VjDocumentID, GeefGebruikerID());
            CheckOutDocument(dm, VjDocumentID, GeefGebruikerID());
        }
        TTavDbHoofdForm::NeemDocumentUit(map);
        dm.CommitTransactie();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
    // Shown after the commit, so that no transaction stays open while the message waits for an
    // answer. After a rollback this is not reached and the caller sees just the exception.
    if (!fouten.isEmpty()) ToonMelding(fouten, TMsgDlgType::mtWarning, mb::OK, 0);
}

void TOrvHoofdForm::BestandVrijgeven(int documentID)
{
    TTavDbHoofdForm::BestandVrijgeven(documentID);
    // The sub-documents belong to the open return only.
    TTavDataModule* dm = DataModule();
    // Releasing some other document must not touch the claims of the return on screen, hence the
    // comparison with DocumentID. A return opened without a claim or read-only has no sub-document
    // claims to give back either.
    if (documentID == 0 || documentID != DocumentID || !GetDatabaseMode() || !dm || !dm->IsVerbonden() ||
        ZonderClaimOfAlleenLezen())
        return;
    // Errors from here on are reported and not thrown, because the return itself has been released
    // by then and the caller should be able to go on.
    try {
        // Only claims of this user are given up: a document another user
        // holds, or one taken out, keeps its holder.
        const qint64 ik = GeefGebruikerID();
        TOndernemingen& ondernemingen = Ondernemingen();
        for (int i = 0; i < ondernemingen.Aantal(); ++i) {
            const TOnderneming& o = ondernemingen.Onderneming(i);
            // Enterprises that are not in the linked state are included while BezigMetVergrendelen
            // is set, so a claim taken during locking is given up as well.
            if (o.JaarstukDocumentID != 0 && (o.KoppelStatus == ond::KoppelingGekoppeld || BezigMetVergrendelen))
                VrijgevenEigenClaim(*dm, o.JaarstukDocumentID, ik);
        }
        if (VjDocumentID != 0) VrijgevenEigenClaim(*dm, VjDocumentID, ik);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in TOrvHoofdForm.BestandVrijgeven(") + QString::number(documentID) +
                    QStringLiteral("): ") + Tekst(e));
    }
}

void TOrvHoofdForm::BijwerkenDocumentID(int aangifteID) { ::BijwerkenDocumentID(aangifteID, DocumentID); }

// Gathers what the duplicate check needs for one person and hands it over; without a connection
// there is nothing to compare with. StilleModus travels along as the record's stil field.
void TOrvHoofdForm::ControleerDubbelDocument(int persoon)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    TDubbelDocumentVraag vraag;
    vraag.klantID = KlantVan(persoon);
    vraag.documentID = DocumentID;
    vraag.persoonNaam = PersoonNaam(persoon);
    vraag.dezeNaam = ::GeefBestandsnaam(HuidigBestand()) + QLatin1Char('.') + GeefExtensie();
    vraag.stil = StilleModus;
    ::ControleerDubbelDocument(*dm, vraag);
}

void TOrvHoofdForm::UpdateSoortDocumenten()
{
    TTavDbHoofdForm::UpdateSoortDocumenten();
    if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden()) RegistreerSubDocumentSoorten(*dm, Toepassing);
}

QString TOrvHoofdForm::GeefBestandsnaam() const
{
    // Until the person records have been made there are no fields to build a name from, so the
    // base class supplies it.
    if (!PersoonGegevens().RecordsAangemaakt()) return TTavDbHoofdForm::GeefBestandsnaam();
    return AangifteWeergaveNaam(PersoonVeld(0, 10021), PersoonVeld(0, 10114), PersoonVeld(0, 10115),
                                RekenToestand().PartnerAanwezig, PersoonVeld(1, 10021), PersoonVeld(1, 10114),
                                PersoonVeld(1, 10115));
}

void TOrvHoofdForm::GaNaarTocTekst(const QString& tekst)
{
    // Two of the texts name actions of this form and two name actions of TavHoofdFrame1. The
    // pointer stays null for other texts, which is how the test below recognises them.
    QAction* actie = nullptr;
    if (tekst == QStringLiteral("AltF1")) actie = Actie(QStringLiteral("axOverzichtAangifte"));
    else if (tekst == QStringLiteral("AltF7")) actie = Actie(QStringLiteral("axOverzichtJaarstukken"));
    else if (tekst == QStringLiteral("Kantoorgegevens")) actie = TavHoofdFrame1->Actie(QStringLiteral("axKantoorgegevens"));
    else if (tekst == QStringLiteral("Gebruikergegevens")) actie = TavHoofdFrame1->Actie(QStringLiteral("axGebruiker"));
    // An unknown text and an action that is not found both go to the base class. A disabled action
    // does not: it ends here without effect.
    if (!actie) {
        TTavDbHoofdForm::GaNaarTocTekst(tekst);
        return;
    }
    if (actie->isEnabled()) actie->trigger();
}
