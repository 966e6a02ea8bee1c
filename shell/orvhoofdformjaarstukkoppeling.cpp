// Linking annual accounts to the open return: in database mode the user
// picks an annual-accounts document (or, through "Classic bestanden", a file
// that is then stored as a new document); otherwise an annual-accounts file.
// Annual accounts that an enterprise of the return already uses are never
// linked a second time.

#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentenlijst.h"
#include "database/documentgroepen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/ondernemingen.h"
#include "shell/aangiftedocument.h"
#include "shell/opendocumentdialog.h"
#include "shell/openaangifte.h"
#include "shell/nieuwenaamdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kAlGekoppeld = QStringLiteral("Jaarstukkenbestand is al gekoppeld aan de aangifte:\r\n");

void MeldAlGekoppeld(const QString& naam)
{
    // The heading takes 53 characters including the line break, so the cut at 93 leaves 40 for the
    // name. A longer file path is shown by its first 40 characters.
    ToonMelding((kAlGekoppeld + naam).left(93), TMsgDlgType::mtWarning, mb::OK, 0);
}

// JaarstukExtensie() starts with the dot, while the file dialog's filter and suffix and
// QFileInfo::suffix() work without it.
QString ExtensieZonderPunt() { return JaarstukExtensie().mid(1); }

// The link record of a database document: kind 1, its id and name, the
// own-folder flag and the folder cleared.
void ZetDocumentKoppeling(ib::TRecordBytes& link, qint32 documentID, const QString& naam)
{
    // Kind 1 points to a database document and kind 0 to a file; NeemGekozenJaarstukBestand sets
    // the latter.
    link.ZetByte(olr::Opslag, 1);
    link.ZetInt32(olr::DocumentID, documentID);
    // The name is cut to the 40 characters of the field. The link is followed by its id, so a
    // shortened name still leads to the right document.
    link.ZetTekst(olr::Bestandsnaam, 40, naam.left(40));
    link.ZetByte(olr::EigenMap, 0);
    link.ZetTekst(olr::Map, 128, QString());
}

}  // namespace

// Lets the user choose annual accounts and links them to the return. The choice only fills a local
// link record; the return changes in KoppelJaarstuk, so a cancelled choice leaves no link behind.
void TOrvHoofdForm::NeemJaarstukOver()
{
    if (AlleenLezen) return;
    TTavSubForm* scherm = ActieveSubForm();
    // Input still being typed is completed first. If the screen refuses it, the linking stops
    // before any dialog opens.
    if (scherm && !scherm->RondInvoerAf()) return;
    try {
        TOndernemingen& lijst = Ondernemingen();
        // The index is negative when no enterprise is current, and then there is no enterprise to
        // take over data for.
        if (lijst.HuidigeIndex() >= 0) NeemAangiftegegevensOver(lijst.HuidigeOnderneming());
        ib::TRecordBytes link{ond::LinkRecordGrootte};
        const bool gekozen = Databasedocument ? KiesJaarstukDocument(link) : KiesJaarstukBestand(link);
        // The return is marked as changed only if something was chosen and KoppelJaarstuk gives a
        // result other than 0.
        if (gekozen && KoppelJaarstuk(link) != 0) AangifteGewijzigd() = true;
    } catch (const std::exception& e) {
        ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // The active screen is asked for again, because the earlier pointer may no longer be the
    // active one after the dialogs. This also runs after a cancel or an error.
    if (TTavSubForm* s = ActieveSubForm()) s->VerversVerzoek();
}

bool TOrvHoofdForm::KiesJaarstukDocument(ib::TRecordBytes& link)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TOpenDocumentRec rec = DocumentLijstRecord(TDocumentLijstTaak::KoppelJaarstukken);
    TdlgOpenDocument* dialoog = nullptr;
    const int resultaat = DoeModaleDialoog(dialoog, &rec);
    // The user asked for a file instead of a listed document. The return is still a database
    // document, so the chosen file ends up stored as a new document and linked by its id.
    if (resultaat == kClassicBestanden) return KiesJaarstukBestand(link);
    if (resultaat != QDialog::Accepted) return false;
    return NeemGekozenJaarstukDocument(rec.DocumentID, rec.Bestandsnaam, link);
}

bool TOrvHoofdForm::NeemGekozenJaarstukDocument(qint32 documentID, const QString& naam, ib::TRecordBytes& link)
{
    // The link is filled before the search because ZoekOndernemingBijRecord compares whole link
    // records. After a refusal it stays filled, so a caller must go by the result and not by the
    // contents of the link.
    ZetDocumentKoppeling(link, documentID, naam);
    int index = -1;
    if (ZoekOndernemingBijRecord(link, index)) {
        MeldAlGekoppeld(naam);
        return false;
    }
    return true;
}

bool TOrvHoofdForm::KiesJaarstukBestand(ib::TRecordBytes& link)
{
    const QString extensie = ExtensieZonderPunt();
    QFileDialog dialoog(this, QStringLiteral("Koppelen jaarstukken"), HuidigeMap(),
                        QStringLiteral("Jaarstukken (*.") + extensie + QStringLiteral(")"));
    // With the default suffix set, a name typed without an extension gets the annual-accounts one.
    dialoog.setDefaultSuffix(extensie);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) return false;
    const QString pad = dialoog.selectedFiles().constFirst();
    // The linked file is written with the return: a read-only file is refused.
    if (!QFileInfo(pad).isWritable()) {
        ToonMelding(pad + QStringLiteral("\r\nDit bestand is alleen-lezen en kan niet worden gekoppeld."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    return NeemGekozenJaarstukBestand(pad, link);
}

// Kept apart from the dialog: it takes a path and does the checks on it. In database mode it
// stores the file and links the new document, otherwise it links the file itself.
bool TOrvHoofdForm::NeemGekozenJaarstukBestand(const QString& pad, ib::TRecordBytes& link)
{
    const QString extensie = ExtensieZonderPunt();
    // The dialog's filter does not stop a typed name, so the extension is tested again. Only the
    // part after the last dot counts and case does not matter.
    if (QFileInfo(pad).suffix().compare(extensie, Qt::CaseInsensitive) != 0) {
        ToonMelding(QStringLiteral("U mag alleen bestanden met de extentie .") + extensie + QStringLiteral(" kiezen"),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    if (Databasedocument) {
        TTavDataModule* dm = DataModule();
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        QString naam = MaakJaarstukBestandsnaam(QFileInfo(pad).fileName(), 40);
        // Repeats until the name is free among the annual-accounts documents. Cancelling the
        // message or giving no new name returns before anything is stored. An accepted name goes
        // through MaakJaarstukBestandsnaam again, so the next round tests the name that would
        // really be stored.
        while (ZoekDocumentID(*dm, naam, kJaarstukDocumentSoort, ActieveDocumentFlags()) != 0) {
            if (ToonMelding(QStringLiteral("Een jaarstukkenbestand met de naam ") + naam +
                                QStringLiteral("\r\nis al aanwezig in de database. Wijzig de bestandsnaam van \r\n"
                                               " de jaarstukken ten behoeve van de opslag in de database."),
                            TMsgDlgType::mtInformation, mb::OK | mb::Cancel, 0) == mr::Cancel)
                return false;
            QString nieuw = naam;
            if (!VraagNieuweJaarstukNaam(nieuw)) return false;
            naam = MaakJaarstukBestandsnaam(nieuw, 40);
        }
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = kJaarstukDocumentSoort;
        rec.Flag = 1;
        // The record's ID is used right after this call, so the link can be made only once the
        // document is stored. As the document is new, no enterprise can be using it yet and the
        // search for an existing link is not needed.
        BergDocumentUitBestand(*dm, pad, rec);
        ZetDocumentKoppeling(link, static_cast<qint32>(rec.ID), naam);
        return true;
    }
    // Both sides are compared as absolute paths without regard to case, so a relative link and a
    // full path to the same file count as equal.
    const QString gekozen = QFileInfo(pad).absoluteFilePath();
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        // A stored link may depend on where the return is, hence the current file and folder as
        // arguments. An empty result means that no path could be determined, and that enterprise
        // is passed over.
        const QString gebruikt = BepaalJaarstukPad(o.Link, HuidigBestand(), HuidigeMap());
        if (!gebruikt.isEmpty() && QFileInfo(gebruikt).absoluteFilePath().compare(gekozen, Qt::CaseInsensitive) == 0) {
            MeldAlGekoppeld(pad);
            return false;
        }
    }
    link.ZetByte(olr::Opslag, 0);
    return ZetJaarstukKoppeling(pad, link, HuidigBestand(), HuidigeMap());
}

bool TOrvHoofdForm::VraagNieuweJaarstukNaam(QString& naam)
{
    // A handler, when set, takes the place of the dialog and decides the result itself.
    if (OnVraagNieuweJaarstukNaam) return OnVraagNieuweJaarstukNaam(naam);
    const QString nieuw = VraagNieuweNaam(QStringLiteral("Wijzigen naam jaarstukkenbestand"), JaarstukExtensie(),
                                          QString(), true, QString());
    // An empty answer counts as a cancel, and naam then keeps its old value.
    if (nieuw.isEmpty()) return false;
    naam = nieuw;
    return true;
}
