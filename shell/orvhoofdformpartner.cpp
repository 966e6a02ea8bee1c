// The main form's operations that change who the persons of the open return
// are: breaking the partner link, erasing the partner's data, exchanging
// declarant and partner, linking the partners' addresses, keeping the
// partner id of each person in line, and the check for a former partner
// when a return opens. Each ends in its own Dutch message on failure and
// leaves the return as it was: transactions are rolled back and the
// persons' client ids restored.

#include "calc/invoernummers.h"
#include "calc/partneroperaties.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "shell/klantgegevens.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <QDate>

namespace {
// The return answers: the partner lives at the declarant's address, and
// the three answers of the marital situation.
constexpr int kPartnerOpZelfdeAdres = 11049;
constexpr int kHuwelijkseSituatie[] = {11036, 11037, 11038};
constexpr int kStatusOntkoppeld = 2900;
constexpr int kStatusVerwisseld = 2090;
constexpr int kStatusGegevensVerwijderd = 2070;
// Lower bound, not an exact match: an exchange asks its second question for every status from 4000
// up, so 4000 asks and 3999 does not.
constexpr int kStatusGecontroleerd = 4000;
const QString kVergrendeld = QStringLiteral("Deze aangifte is vergrendeld en kan niet worden gewijzigd ");


// Empties all three answers in one go, so that none of them keeps describing a marriage whose
// partner was just taken out of the return.
void WisHuwelijkseSituatie()
{
    for (int antwoord : kHuwelijkseSituatie) ZetAlgemeenAntwoord(antwoord, QString());
}

}  // namespace

// Lets the active screen finish its pending input first, because the partner operations work on
// the stored answers and not on what is still being typed. With no active screen there is nothing
// to finish and the answer is true. On false the callers stop before they have asked or changed
// anything.
bool TOrvHoofdForm::KlaarVoorPartnerActie()
{
    TTavSubForm* scherm = ActieveSubForm();
    return !scherm || scherm->RondInvoerAf();
}

// The argument is the answer OmschrijvingIsTitel gave before the operation began. It can't be
// asked here, since by now the operation may have changed what the comparison looks at. A
// description that differed from the title is left alone.
void TOrvHoofdForm::WisOmschrijvingAlsTitel(bool wasTitel)
{
    if (wasTitel) DocumentOmschrijving.clear();
}

// An empty description never counts as a title, and the comparison is exact, so a description that
// differs in a single character is kept.
bool TOrvHoofdForm::OmschrijvingIsTitel() const
{
    return !DocumentOmschrijving.isEmpty() && DocumentOmschrijving == GeefBestandsnaam();
}

// ------------------------------------------------------------ unlinking

bool TOrvHoofdForm::OntkoppelPartner(bool opslaan)
{
    // Both ids are copied before anything changes: the database calls below use the copies, and
    // the catch block puts the partner's id back from them. When either is 0 there is no link to
    // break, and the method returns false without a message.
    const qint32 aangever = Invoer(0, b_PersoonID);
    const qint32 partner = Invoer(1, b_PersoonID);
    if (aangever == 0 || partner == 0) return false;
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return false;
    // A rollback undoes only the database. The address id and the same-address answer live in the
    // return in memory, so they are kept here to be put back by hand.
    const qint32 adres = Invoer(1, b_AdresID);
    const QString zelfdeAdres = AlgemeenAntwoord(kPartnerOpZelfdeAdres);
    // One transaction covers the link in both directions, the document link, the year row, the
    // status line and, if asked for, the saving. A failure in any of them undoes the others.
    dm->StartTransactie();
    try {
        ::OntkoppelPartner(*dm, aangever, partner);
        ::OntkoppelPartner(*dm, partner, aangever);
        if (DocumentID != 0) DeleteKlantenDocumentenRec(*dm, partner, DocumentID);
        TUitschatveldenRec jaar;
        // The year row is rewritten only when no user has it locked and there is a value to clear;
        // otherwise it stays untouched.
        if (GetUitSchatVelden(*dm, partner, 2021, jaar) && jaar.LockGebruikerID == 0 && jaar.AangOfEcht != 0) {
            jaar.AangOfEcht = 0;
            BergUitSchatVelden(*dm, jaar);
        }
        TTavAangifteRec info;
        // The partner's return row gets the unlinked status only when it points at the open
        // document. A row that belongs to another document keeps its status.
        if (GetAangifteInfoOpSleutel(*dm, partner, 2021, 40, 1, 0, info) && DocumentID != 0 && info.DocumentID == DocumentID) {
            AddStatusregel(*dm, info.ID, kStatusOntkoppeld, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")),
                           IngelogdeGebruikerID(*dm), QString());
            StatusRegels.HuidigeStatus[1] = kStatusOntkoppeld;
        }
        // Only the ids and the same-address answer are cleared here. Erasing the partner's other
        // data is left to the callers, through VerwijderPartner.
        Invoer(1, b_PersoonID) = 0;
        Invoer(1, b_AdresID) = 0;
        ZetAlgemeenAntwoord(kPartnerOpZelfdeAdres, QString());
        StatusRegels.AangifteID[1] = 0;
        VerversKlantGegevens();
        // Saving before the commit means that a failed save also rolls back the broken links.
        // SplitsAangifte passes false because it still has to erase the partner and saves once
        // after that.
        if (opslaan) SlaOpAlsMogelijk();
        dm->CommitTransactie();
        return true;
    } catch (const std::exception& e) {
        dm->RollbackTransactie();
        Invoer(1, b_PersoonID) = partner;
        Invoer(1, b_AdresID) = adres;
        ZetAlgemeenAntwoord(kPartnerOpZelfdeAdres, zelfdeAdres);
        VerversKlantGegevens();
        ErrorMessage(QStringLiteral("Fout bij ontkoppelen partner:\n\r") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     StilleModus, 0);
        return false;
    }
}

bool TOrvHoofdForm::VerwijderPartnerGegevens()
{
    if (!KlaarVoorPartnerActie()) return false;
    if (ToonMelding(QStringLiteral("Koppeling met gegevens partner wordt verbroken.\r\nAangiftegegevens van de partner "
                                   "worden gewist.\r\nDe gegevens van de partner in de database blijven aanwezig."),
                    TMsgDlgType::mtWarning, mb::OK | mb::Cancel, 0) != mr::OK)
        return false;
    // The name and the title check are taken while the partner is still present; the status line
    // and the closing message need the name after the data is gone.
    const QString naam = PersoonNaam(1);
    const bool wasTitel = OmschrijvingIsTitel();
    try {
        // A partner without a client id has nothing to unlink, but the data is still erased below.
        // A failed unlinking has already shown its message and restored the ids, so it only ends
        // the operation.
        if (Invoer(1, b_PersoonID) != 0 && !OntkoppelPartner(true)) return false;
        VerwijderPartner(true);
        // If the return still counts as one with a partner after the erasing, the marital answers
        // are emptied as well.
        if (AangifteMetPartner()) WisHuwelijkseSituatie();
        StatusRegels.DoeStatusRegel(0, kStatusGegevensVerwijderd,
                                    QStringLiteral("Gegevens ") + naam + QStringLiteral(" zijn verwijderd uit de aangifte"));
        WisOmschrijvingAlsTitel(wasTitel);
        AangifteGewijzigd() = true;
        SlaOpAlsMogelijk();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij verwijderen partnergegevens:\r\n") + FoutTekst(e), TMsgDlgType::mtError,
                     mb::OK, StilleModus, 0);
        // The return in memory may be half erased by now, so the stored one is read over it.
        HerleesDocument();
        return false;
    }
    ToonSubForm(QStringLiteral("Persoon"), QString(), 1);
    ToonMelding(QStringLiteral("De aangiftegegevens van ") + naam + QStringLiteral(" zijn verwijderd"),
                TMsgDlgType::mtInformation, mb::OK, 0);
    return true;
}

// ------------------------------------------------------------ exchanging

void TOrvHoofdForm::WisselAangeverEnPartner()
{
    if (!KlaarVoorPartnerActie()) return;
    if (!AangifteMetPartner()) return;
    if (AlleenLezen) {
        ToonMelding(kVergrendeld, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    if (ToonMelding(QStringLiteral("Met deze optie wisselen de aangever en de partner van plaats. \r\nControleer na het "
                                   "verwisselen de aangifte, met name de verdeling \r\ntussen aangever en partner. "
                                   "\r\n\r\nWeet u zeker dat u de aangever en de partner wil verwisselen?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Help, 2027) != mr::Yes)
        return;
    // A return that was already checked needs a second confirmation. The status description stays
    // empty when there is no database to look it up in.
    if (StatusRegels.HuidigeStatus[0] >= kStatusGecontroleerd) {
        QString omschrijving;
        if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden())
            omschrijving = GetStatusOmschrijving(*dm, StatusRegels.HuidigeStatus[0]);
        if (ToonMelding(QStringLiteral("De huidige status van de aangifte is \r\n") + omschrijving + QStringLiteral("\r\n") +
                            QStringLiteral("Weet u zeker dat u de aangever en de partner wil verwisselen?"),
                        TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
            return;
    }
    try {
        // The return as it is now is stored first: a failure later reads it back.
        SlaOpAlsMogelijk();
        ::WisselAangeverPartner(true);
        // The status rules keep their values by person index. They move along with the persons, so
        // that index 0 still stands for the declarant: ids 12 and 34 become 34 and 12.
        std::swap(StatusRegels.AangifteID[0], StatusRegels.AangifteID[1]);
        std::swap(StatusRegels.HuidigeStatus[0], StatusRegels.HuidigeStatus[1]);
        std::swap(StatusRegels.HuidigeTaak[0], StatusRegels.HuidigeTaak[1]);
        AangifteGewijzigd() = true;
        SlaOpAlsMogelijk();
        // The status lines follow the second save, so a failed save leaves no line saying that the
        // persons were exchanged.
        StatusRegels.DoeStatusRegel(0, kStatusVerwisseld);
        StatusRegels.DoeStatusRegel(1, kStatusVerwisseld);
        VulCaption();
        HerlaadActieveForm(true);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij verwisselen aangever en echtgenoot:\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, StilleModus, 0);
        HerleesDocument();
        return;
    }
    ToonMelding(QStringLiteral("Aangever en partner zijn verwisseld.\r\nControleer de gegevens."),
                TMsgDlgType::mtInformation, mb::OK, 0);
}

// Exceptions from saving pass through to the caller, which is why the calls stand inside a try
// block.
void TOrvHoofdForm::SlaOpAlsMogelijk()
{
    // A return not yet stored anywhere keeps its changes in memory.
    if (Databasedocument || !HuidigBestand().isEmpty()) OpslaanBestand();
}

// A database document goes before a file. When the return has neither, nothing is read and memory
// stays as it is.
void TOrvHoofdForm::HerleesDocument()
{
    // The stored return replaces what is in memory.
    if (Databasedocument && DocumentID != 0) LeesGegevens(DocumentID);
    else if (!HuidigBestand().isEmpty()) Leesgegevens(HuidigBestand());
}

// --------------------------------------------------------------- linking

void TOrvHoofdForm::KoppelPartnerAdres()
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    const qint32 aangever = Invoer(0, b_PersoonID);
    const qint32 partner = Invoer(1, b_PersoonID);
    if (aangever == 0 || partner == 0) return;
    Koppelpartners(*dm, aangever, partner);
    // Refreshes the client data before the partner's address id is tested on the next line.
    VerversKlantGegevens();
    // The partner takes over the declarant's address when there is none yet or when the answer
    // says they live together. With declarant address 57 and partner address 0, both end on 57; a
    // partner with address 60 and no "j" keeps 60.
    if (Invoer(1, b_AdresID) == 0 || AlgemeenAntwoord(kPartnerOpZelfdeAdres) == QLatin1String("j")) {
        qint32 adres = Invoer(0, b_AdresID);
        Invoer(1, b_AdresID) = adres;
        KoppelAdresAanPersoon(*dm, partner, adres);
        VerversKlantGegevens();
    }
}

void TOrvHoofdForm::BijwerkenPartnerID(int persoon)
{
    if (AlleenLezen) return;
    // The other person is 1 - persoon: 1 for the declarant, 0 for the partner. Without a partner
    // the wanted id is 0, which clears an old link.
    const qint32 gewenst = AangifteMetPartner() ? static_cast<qint32>(Invoer(1 - persoon, b_PersoonID)) : 0;
    if (Invoer(persoon, b_PartnerID) == gewenst) return;
    // Set before the year test, so the return itself gets the right id in any year; only the
    // person row depends on the date, with 2022 as the last year it is written.
    Invoer(persoon, b_PartnerID) = gewenst;
    // The person row's partner link is kept in line only during the filing years.
    if (QDate::currentDate().year() > 2022) return;
    TTavDataModule* dm = DataModule();
    const qint32 klant = Invoer(persoon, b_PersoonID);
    if (!dm || !dm->IsVerbonden() || klant == 0) return;
    try {
        TavPersonenRec rec;
        if (!GetPersoon(*dm, klant, rec)) return;
        rec.PartnerID = gewenst;
        BergPersoon(*dm, rec);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in bijwerken partnerID: \r\n") + FoutTekst(e));
    }
}

// True means that the start screen may be shown. False means that a former partner's data is still
// there and the person screen with its warning is already open.
bool TOrvHoofdForm::ControleerOudePartner()
{
    if (!BerekeningsvariantGegevens().SituatieCompleet || AangifteMetPartner()) return true;
    const qint32 partner = Invoer(1, b_PersoonID);
    if (partner == 0) return true;
    // Without the database nothing is known of the client: the id stays.
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return true;
    if (KlantBestaat(*dm, partner, true)) {
        ToonSubForm(QStringLiteral("Persoon"), QString(), 1);
        ToonMelding(QStringLiteral("Er zijn nog gegevens van een (voormalige) partner aanwezig.\r\nPas de situatie aan "
                                   "of klik op Partnergegevens ontkoppelen."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // The client no longer exists in the database, so the leftover id is dropped and the return
    // marked as changed.
    Invoer(1, b_PersoonID) = 0;
    AangifteGewijzigd() = true;
    return true;
}

bool TOrvHoofdForm::OpenBestandNaVraag(const QString& bestandsnaam)
{
    if (!TTavDbHoofdForm::OpenBestandNaVraag(bestandsnaam)) return false;
    ToonStartScherm();
    return true;
}

bool TOrvHoofdForm::OpenDocumentNaVraag(int documentID)
{
    if (!TTavDbHoofdForm::OpenDocumentNaVraag(documentID)) return false;
    const bool zonderOudePartner = ControleerOudePartner();
    if (zonderOudePartner) ToonStartScherm();
    // False can also mean that the document was opened but stopped at the former partner's data.
    return zonderOudePartner;
}
