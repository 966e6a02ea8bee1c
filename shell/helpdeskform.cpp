#include "shell/helpdeskform.h"

#include "database/datamodule.h"
#include "database/documenten.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/programmas.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "shell/hoofdacties.h"
#include "shell/openaangifte.h"
#include "shell/rssfeed.h"
#include "shell/servicedesk.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <utility>

bool MailHelpDesk(const QStringList& extraRegels)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return false;
    try {
        const QString versie = hoofd->GeefVersie();
        if (!IsNieuwsteVersie(versie) &&
            ToonMelding(QStringLiteral("Uw huidige versie (") + versie + QStringLiteral(") is NIET de nieuwste versie.\r\n") +
                            QStringLiteral("Mogelijk is uw probleem met de nieuwste versie verholpen.\r\n") +
                            QStringLiteral("Download en installeer daarom eerst de nieuwste versie !\r\n\r\n") +
                            QStringLiteral("Wilt u nu toch een e-mail aan onze Service Desk sturen?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return false;
        THelpdeskGegevens g;
        g.Titel = QApplication::applicationDisplayName().isEmpty() ? hoofd->GeefWeergaveNaam()
                                                                   : QApplication::applicationDisplayName();
        g.Versie = versie;
        g.Systeem = GeefWindowsVersieTekst();
        g.Programma = QApplication::applicationFilePath();
        g.LokaleInstellingen = LokaleIniNaam();
        if (const TTavIniFile* netwerk = hoofd->Instellingen().NetwerkIni()) g.Netwerkinstellingen = netwerk->FileName();
        g.Opslaggebied = HuidigeMap();
        QStringList regels = HelpdeskKopRegels(g);
        try {
            regels << RvxRegels(hoofd->LeesMap(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR_PROG"), QString()),
                                hoofd->LeesMap(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), QString()));
        } catch (const std::exception& e) {
            regels << QStringLiteral("Fout bij ophalen gegevens RVX: ") + FoutTekst(e);
        }
        // The database details; the connection text masks the password.
        if (auto* db = qobject_cast<TTavDbHoofdForm*>(hoofd); db && !db->VoegDatabaseGegevensToe(regels)) return false;
        if (!extraRegels.isEmpty()) regels << QString() << extraRegels;
        LeesFoutmeldingen(LogBestandsnaam(), regels);
        const QString adres = hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("ServiceDeskEmail"),
                                                  QStringLiteral("servicedesk@tarvonik.nl"));
        const QString link = MaakHelpdeskLink(adres, hoofd->ProgrammaSectie(), versie, regels);
        if (!QDesktopServices::openUrl(QUrl(HelpdeskUrl(link)))) {
            ToonMelding(QStringLiteral("Er is geen e-mailprogramma gevonden om de e-mail aan de service desk te maken.\r\n"
                                       "Stuur uw vraag aan ") +
                            adres,
                        TMsgDlgType::mtInformation, mb::OK, 0);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in MailHelpDesk: %0D%0A") + FoutTekst(e));
        return false;
    }
}

namespace {

// Why the document another program asks for cannot be opened; empty when
// it can be read.
QString AutoOpenWeigering(TTavHoofdForm& hoofd, const QString& document, qint32 id)
{
    if (id == 0) return QStringLiteral("\"") + document + QStringLiteral("\" is geen geldig documentnummer.");
    auto* db = qobject_cast<TTavDbHoofdForm*>(&hoofd);
    TTavDataModule* dm = db ? db->DataModule() : nullptr;
    if (!dm || !dm->IsVerbonden()) return {};
    TTavDocumentRec rec;
    if (!GetDocument(*dm, id, rec, true))
        return QStringLiteral("document ") + QString::number(id) + QStringLiteral(" bestaat niet in de database.");
    if (rec.SoortDocument.compare(hoofd.Toepassing, Qt::CaseInsensitive) != 0)
        return QStringLiteral("document ") + QString::number(id) + QStringLiteral(" is geen aangifte.");
    return {};
}

// `geweigerd` is set when the request cannot be served at all.
bool AutoOpen(const QString& document, const QString& subformNaam, const QString& paginaNaam, bool& geweigerd)
{
    geweigerd = false;
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return false;
    try {
        if (document.isEmpty()) return true;
        // A request that cannot be served is refused before the save
        // question, so that the return on screen stays open as it is.
        const qint32 id = AutoOpenDocumentID(document);
        if (const QString waarom = AutoOpenWeigering(*hoofd, document, id); !waarom.isEmpty()) {
            geweigerd = true;
            ToonMelding(QStringLiteral("De gevraagde aangifte kan niet worden geopend: ") + waarom, TMsgDlgType::mtWarning,
                        mb::OK, 0);
            return false;
        }
        if (!hoofd->VraagOpslaan()) return false;
        // The return is read as an open from the menu reads it: claimed and
        // shown, in place of the one put away by the save question.
        const bool gelukt = hoofd->LeesGegevens(id);
        if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->VerversVerzoek();
        if (!gelukt) return false;
        TTavHoofdForm::VerwerkWachtendeBerichten();
        if (!subformNaam.isEmpty())
            hoofd->ToonSubForm(subformNaam, paginaNaam, 0);
        else
            hoofd->ToonStartScherm();
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in AutoOpen\r\n") + FoutTekst(e));
        return false;
    }
}

void BrengNaarVoorgrond(QWidget* venster)
{
    if (venster->isMinimized()) venster->showNormal();
    venster->raise();
    venster->activateWindow();
}

}  // namespace

bool CheckAutoOpenBestand(const QStringList& parameters)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return false;
    try {
        hoofd->LogStap(QStringLiteral("TTavHoofdForm.CheckAutoOpenBestand"));
        if (QApplication::activeModalWidget()) return true;
        const TAutoOpenVraag vraag = BepaalAutoOpenVraag(parameters);
        if (!vraag.Gevraagd) return false;
        // Every activation reads the command line again: a request of it
        // that cannot be served is told once, not at each activation.
        static QString geweigerdeOpdracht;
        if (!vraag.UitInstellingen && !vraag.Document.isEmpty() && vraag.Document == geweigerdeOpdracht) return false;
        TAutoOpenVerzoek verzoek;
        verzoek.Document = vraag.Document;
        if (vraag.UitInstellingen) {
            // Only the user's own settings file may ask; a shared file may not.
            TTavIniFile lokaal(LokaleIniNaam());
            verzoek = LeesAutoOpenVerzoek(lokaal, hoofd->ProgrammaSectie(), QDateTime::currentDateTime());
            if (!verzoek.Geldig) return false;
        }
        bool geweigerd = false;
        if (!AutoOpen(verzoek.Document, verzoek.SubformNaam, verzoek.PaginaNaam, geweigerd)) {
            if (geweigerd && !vraag.UitInstellingen) geweigerdeOpdracht = vraag.Document;
            return false;
        }
        BrengNaarVoorgrond(hoofd->window());
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in CheckAutoOpenbestand\r\n") + FoutTekst(e));
        return false;
    }
}

void OnApplicationDeActivate()
{
    // The field being edited is committed when the user leaves the program.
    try {
        if (TTavHoofdForm* hoofd = HoofdForm())
            if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->BewaarInvoer();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in OnApplicationDeActivate: \r\n") + FoutTekst(e));
    }
}

void RegistreerHelpdesk()
{
    RegistreerActieWerk(QStringLiteral("axEmailHelpDesk"), [](TTavHoofdForm*) { MailHelpDesk(); });
    // Each activation of the program checks for a request, at most once in
    // 10 seconds, once the main window is built; the check is not entered again
    // while it runs. Leaving the program commits the field being edited.
    OpstartAfsluiting().AutoOpenControle = CheckAutoOpenBestand;
    static bool verbonden = false;
    if (verbonden) return;
    verbonden = true;
    static bool actief = QApplication::applicationState() == Qt::ApplicationActive;
    QObject::connect(qApp, &QApplication::applicationStateChanged, qApp, [](Qt::ApplicationState toestand) {
        static bool bezig = false;
        const bool wasActief = std::exchange(actief, toestand == Qt::ApplicationActive);
        if (wasActief && !actief) {
            OnApplicationDeActivate();
            return;
        }
        TTavHoofdForm* hoofd = HoofdForm();
        if (toestand != Qt::ApplicationActive || bezig || !hoofd || !hoofd->OpstartVoltooid()) return;
        if (!hoofd->MagAutoOpenControleren(QDateTime::currentDateTime())) return;
        bezig = true;
        const bool gedaan = CheckAutoOpenBestand(hoofd->Argumenten().mid(1));
        if (!gedaan)
            if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->DoApplicationActivate();
        bezig = false;
    });
}
