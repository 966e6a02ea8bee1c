// "Converteren": the choice of the source of the conversion and the
// conversion of last year's return files into this year's, with the main
// form's reading and storing lent to the conversion as its services.

#include "clients/conversie.h"
#include "clients/conversiebestand.h"
#include "controls/voortgangwindow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/orvvjstream.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "shell/aangifteopslag.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/conversieform.h"
#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "database/documentenlijst.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/opendocumentdialog.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QFileDialog>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

constexpr int kVorigJaarClassic = 105;
constexpr int kVorigJaarDatabase = 115;
constexpr int kDitJaarClassic = 106;
const QString kVorigJaarExtensie = QStringLiteral(".A21A");

TOrvHoofdForm* OrvHoofd() { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); }

TOrvHoofdForm& VereistHoofd()
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (!hoofd) throw ETavFout(QStringLiteral("Er is geen hoofdvenster om de aangifte in te converteren."));
    return *hoofd;
}

}  // namespace

void RegistreerConversieHoofdDiensten()
{
    TConversieDiensten& d = ConversieHoofdDiensten();
    // Suppressing the error messages for the conversion of one return: the
    // silent mode the main window had before comes back afterwards.
    d.zetFoutOnderdrukking = [](bool aan) {
        static std::optional<bool> stilVooraf;
        TTavHoofdForm* hoofd = HoofdForm();
        if (!hoofd) return;
        if (!stilVooraf) stilVooraf = hoofd->StilleModus;
        hoofd->StilleModus = aan || *stilVooraf;
        if (!aan) stilVooraf.reset();
    };
    // Each return is converted from a cleared return, with the declarant current.
    d.resetAangifte = [] {
        if (TOrvHoofdForm* orv = OrvHoofd()) orv->ZetHuidigePersoon(0);
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->ResetAlles();
    };
    d.bestandBestaat = [](const QString& pad) { return QFileInfo::exists(pad); };
    // The conversion dialog asks; without one the main window does.
    d.vraagOverschrijven = [](const QString& vraag) {
        if (TfrmConversie* dialoog = TfrmConversie::Actief()) return dialoog->VraagOverschrijven(vraag);
        return ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel | mb::All, 0);
    };
    // The next-year stream reads the choice when it reads last year's notes.
    d.zetNotitiesConverteren = [](bool aan) { NotitiesVorigJaarOvernemen() = aan; };
    d.converteer = [](int niveau, QString& documentID) {
        TTavDataModule* dm = GetDataModule();
        int32_t id = documentID.toInt();
        ::Converteer(niveau, id, dm && dm->IsVerbonden() ? DatabaseGUID(*dm) : QString());
        documentID = id != 0 ? QString::number(id) : QString();
    };
    // The office and document group chosen in the conversion dialog; without
    // one the main window's current office and group stay.
    d.kiesKantoorEnGroep = [](const QString& documentID) {
        if (TfrmConversie* dialoog = TfrmConversie::Actief()) dialoog->KiesKantoorEnGroep(documentID);
    };
    d.wachtCursor = [](bool aan) {
        if (aan) TTavHoofdForm::ZetWachtCursorAan();
        else TTavHoofdForm::HerstelCursor();
    };
    d.leesVorigJaar = [](const QString& bron, const QString& bronDocumentID) {
        VereistHoofd().LeesMiddelingsbestand(bron, bronDocumentID.toInt());
    };
    // The converted return is a new return of this year under the name
    // given: it is never taken for last year's file or document.
    d.zetBestandsnaam = [](const QString& doel) {
        TOrvHoofdForm& hoofd = VereistHoofd();
        hoofd.Databasedocument = hoofd.GetDatabaseMode();
        hoofd.ZetDocumentID(0);
        // A document is named by the file's name alone, never by a folder.
        HuidigBestand() = hoofd.Databasedocument ? QFileInfo(doel).fileName() : doel;
    };
    // The converted return is stored as a document and is not left open:
    // the store leaves it unclaimed, so that it opens for whoever takes it up.
    d.opslaanGeconverteerd = [](const QString& oudDocumentID) {
        QString bestaand;
        VereistHoofd().OpslaanGeconverteerdBestand(oudDocumentID, &bestaand);
        return bestaand;
    };
    // Placed, the converted return is left unclaimed as well.
    d.plaatsInDatabase = [] {
        int soort = 1;
        QString bestaand;
        VereistHoofd().PlaatsInDatabase(soort, &bestaand);
        return bestaand;
    };
    // The converted return lives in the return's data, not in a screen:
    // the whole return is written as one stream, never as half a file.
    d.opslaanBestand = [] {
        TOrvHoofdForm& hoofd = VereistHoofd();
        hoofd.Databasedocument = false;
        SchrijfAangifteBestand(HuidigBestand() + QLatin1Char('.') + hoofd.GeefExtensie());
        // The next-year part (last year's averaging figures, the notes
        // taken over) goes into the return's companion file.
        BewaarMiddeling(0, 0, QLatin1String(vj::SoortVolgjaar), hoofd.VolgjaarBestandsnaam());
        AangifteGewijzigd() = false;
    };
}

QStringList TOrvHoofdForm::KiesTeConverterenBestanden(const QString&)
{
    return KiesUitBestandslijst(1, 0);
}

void TOrvHoofdForm::Converteer()
{
    // Last year's return files are converted outside and inside the
    // database; last year's documents and this year's return files are
    // placed only in a database.
    QList<int> mogelijk{kVorigJaarClassic};
    if (GetDatabaseMode()) mogelijk << kVorigJaarDatabase << kDitJaarClassic;
    TdlgKiesConversie* keuze = nullptr;
    const int resultaat = DoeModaleDialoog(keuze, &mogelijk);
    if (!mogelijk.contains(resultaat)) return;
    if (resultaat == kVorigJaarClassic) ConverteerClassic();
    else if (resultaat == kVorigJaarDatabase) ConverteerUitDatabase();
    else if (resultaat == kDitJaarClassic) PlaatsBestandenInDatabase();
}

void TOrvHoofdForm::ConverteerClassic()
{
    // The conversion replaces the return in memory: the open one is saved or
    // closed first, as before opening another.
    if (!VraagOpslaan()) return;
    const QStringList bestanden = KiesTeConverterenBestanden(VorigJaarMap.isEmpty() ? HuidigeMap() : VorigJaarMap);
    if (bestanden.isEmpty()) return;

    ConversieBron() = 0;
    WisNAWKeuze();
    std::unique_ptr<TfrmConversie> dialoog(MaakTavForm<TfrmConversie>(this));
    dialoog->MeerdereGeselecteerd = bestanden.size() > 1;
    dialoog->DoelMap = HuidigeMap().isEmpty() ? QFileInfo(bestanden.first()).absolutePath() : HuidigeMap();
    if (dialoog->exec() != mr::OK) return;
    // The window's choice for name and address data already in the database.
    NAWAntwoord = NawKeuzeBijConversie();

    QStringList regels;
    // A single converted return is opened afterwards: its document in
    // database mode, otherwise its file.
    qint32 teOpenenDocument = 0;
    QString teOpenenBestand;
    {
        TVoortgangMetStop voortgang(QStringLiteral("Bezig met conversie"), static_cast<int>(bestanden.size()));
        int modus = overschrijfmodus::Vragen;
        for (const QString& bestand : bestanden) {
            if (voortgang.Gestopt()) break;
            const QFileInfo info(bestand);
            QString naam = info.fileName();
            if (naam.endsWith(kVorigJaarExtensie, Qt::CaseInsensitive)) naam.chop(kVorigJaarExtensie.size());
            QString resultaat;
            const bool geconverteerd =
                dialoog->ConverteerBestand(info.absolutePath(), dialoog->DoelMap, QString(), resultaat, modus, 0, naam);
            if (geconverteerd && bestanden.size() == 1) {
                if (GetDatabaseMode()) teOpenenDocument = DocumentID;
                else teOpenenBestand = HuidigBestand();
            }
            regels << naam + resultaat;
            if (modus == overschrijfmodus::Stoppen) break;
            voortgang.Stap();
        }
    }
    dialoog.reset();
    // What was converted is stored; the window starts with no return open,
    // and the page on screen shows it empty.
    ResetAlles();
    HuidigBestand().clear();
    ToonResultatenMetKop(regels, QStringLiteral("Resultaten conversie"));
    const QString bestand = teOpenenBestand + QLatin1Char('.') + GeefExtensie();
    if (teOpenenDocument != 0) OpenVerwerktDocument(teOpenenDocument);
    else if (!teOpenenBestand.isEmpty() && QFileInfo(bestand).isFile()) Leesgegevens(bestand);
    HerlaadActieveForm(true);
}

void TOrvHoofdForm::ConverteerUitDatabase()
{
    // The list of last year's returns converts the chosen ones; a single
    // converted return is opened afterwards.
    DocumentBeheerDialoog([this](TBestandsbeheerParam& p) {
        TdlgBBconversie* d = nullptr;
        return DoeModaleDialoog(d, &p);
    });
}

bool TOrvHoofdForm::KiesVorigJaarDocument(qint32 klantID, qint32& documentID, QString& naam)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TOpenDocumentRec rec = DocumentLijstRecord(TDocumentLijstTaak::OpnieuwConverteren, klantID);
    if (klantID == 0) rec.Caption = QStringLiteral("Converteren uit Kalvor2021 database");
    TdlgOpenDocument* lijst = nullptr;
    if (DoeModaleDialoog(lijst, &rec) != mr::OK || rec.DocumentID == 0) return false;
    documentID = rec.DocumentID;
    naam = QFileInfo(rec.Bestandsnaam).completeBaseName();
    if (naam.isEmpty()) naam = QStringLiteral("IB aangifte ") + QString::number(documentID);
    return true;
}

QStringList TOrvHoofdForm::KiesTePlaatsenBestanden(const QString&)
{
    return m_plaatsModus == 4 ? KiesUitBestandslijst(4, 0) : KiesUitBestandslijst(1, 3);
}

void TOrvHoofdForm::PlaatsBestandenInDatabase()
{
    if (!VraagOpslaan()) return;
    const QStringList bestanden = KiesTePlaatsenBestanden(HuidigeMap());
    if (bestanden.isEmpty()) return;
    WisNAWKeuze();
    PlaatsBestandenInDatabase(bestanden, 2);
    HerlaadActieveForm(true);
}

void TOrvHoofdForm::OpnieuwConverteren()
{
    if (ToonMelding(QStringLiteral("Bij het opnieuw converteren van de aangifte gaan de al ingevulde gegevens verloren.\r\n"
                                   "Weet u zeker dat u de aangifte opnieuw wilt converteren?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Help, 2014) != mr::Yes)
        return;
    if (!VraagOpslaan() || DocumentID == 0) return;
    int onthouden = DocumentID;
    try {
        qint32 gekozen = 0;
        QString naam;
        if (!KiesTeConverterenDocument(gekozen)) return;
        naam = HuidigBestand();
        ConversieBron() = 0;
        std::unique_ptr<TfrmConversie> dialoog(MaakTavForm<TfrmConversie>(this));
        // The return stays with its client's office: no office choice, and
        // the program's current office is left as it is.
        dialoog->KantoorKeuzeOnderdrukt = true;
        QString resultaat;
        if (dialoog->exec() == mr::OK) {
            NAWAntwoord = NawKeuzeBijConversie();
            StatusRegels.DoeStatusRegel(0, statuscode::OpnieuwAanmaken);
            if (AangifteMetPartner() && Invoer(1, b_PersoonID) != 0)
                StatusRegels.DoeStatusRegel(1, statuscode::OpnieuwAanmaken);
            int modus = overschrijfmodus::Vragen;
            // The converted return is stored over the open document (its
            // store asks before it overwrites the client's return).
            dialoog->ConverteerBestand(QString(), QString(), QString::number(gekozen), resultaat, modus, 0, naam);
            if (DocumentID != 0) onthouden = DocumentID;
        }
        dialoog.reset();
        ToonMelding(naam + QStringLiteral("\r\n") + resultaat, TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opnieuw converteren:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    LeesGegevens(onthouden);
    ToonStartScherm();
}

bool TOrvHoofdForm::KiesTeConverterenDocument(qint32& documentID)
{
    QString naam;
    return KiesVorigJaarDocument(Invoer(0, b_PersoonID), documentID, naam);
}
