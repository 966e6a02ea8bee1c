// The main form's own actions: the section screens, the lock and unlock of
// the return, the duplicate search, the table-of-contents list and the
// small informative ones. An action whose work comes with a part of the
// program that is not there yet is shown disabled (actionpanelform.h).

#include "controls/resultatenwindow.h"
#include "controls/voortgangwindow.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/klantopzoeken.h"
#include "database/onderhoud.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavfout.h"
#include "print/afdrukdialog.h"
#include "shell/actionpanelform.h"
#include "shell/afdrukjaarstukkendialog.h"
#include "shell/hoofdacties.h"
#include "shell/documenteigenschappendialog.h"
#include "shell/hoofdberichten.h"
#include "shell/openaangifte.h"
#include "shell/opendocumentdialog.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"
#include "shell/toepassingnaam.h"
#include "shell/verzendbestanden.h"
#include "shell/verzendverslagdialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>

namespace {

// The guarded pattern of the main form's handlers: the active field is
// committed first (a refused entry stops the action), and the screen on
// display refreshes itself afterwards, also when the work raised.
void Bewaakt(TTavHoofdForm* hoofd, const std::function<void()>& werk)
{
    // The screen is null when none is on display; the work then runs without a commit. A refused
    // entry returns before the guard below exists, so the screen is left as it is, without a
    // refresh.
    TTavSubForm* scherm = hoofd->ActieveSubForm();
    if (scherm && !scherm->RondInvoerAf()) return;
    // The destructor looks the active screen up again instead of reusing the pointer above,
    // because the work may have switched screens, as GaNaarSubForm does. The guard must be
    // declared before the work runs, or an exception would skip the refresh.
    struct Ververs {
        TTavHoofdForm* h;
        ~Ververs()
        {
            if (TTavSubForm* s = h->ActieveSubForm()) s->VerversVerzoek();
        }
    } ververs{hoofd};
    werk();
}

}  // namespace

// Works in two passes: first a table from action name to handler is filled, then the action
// definitions are walked and each one takes its handler from that table, or else from the
// registered work. A name in the table without a definition yields no action, so a spelling
// difference goes unnoticed here.
void TOrvHoofdForm::MaakActies()
{
    QHash<QString, std::function<void()>> werk;
    // The section screens: a choice of the user resumes the screen's last page.
    for (const TSectieScherm& s : SectieSchermVolgorde()) {
        const QString naam = QLatin1String(s.naam);
        if (naam == QLatin1String("Jaarstukken")) {
            // After the messages queued before it.
            werk.insert(QLatin1String(s.actie), [this] {
                // The event must come from the heap, since Qt's queue takes ownership of it and
                // deletes it after delivery. The handler itself returns at once; the section
                // change happens when the event loop gets to the message.
                QCoreApplication::postEvent(this, new TTavBericht(tavbericht::VervolgActie, 0, 5));
            });
        } else {
            // The name is captured by value because the handler runs long after this loop has
            // ended. The inner lambda may take it by reference, as Bewaakt calls it before
            // returning.
            werk.insert(QLatin1String(s.actie), [this, naam] {
                Bewaakt(this, [this, &naam] { GaNaarSubForm(naam); });
            });
        }
    }
    werk.insert(QStringLiteral("axTotalen"), [this] {
        if (ActieveSubForm()) ActieveSubForm()->ToetsF9();
    });
    werk.insert(QStringLiteral("axVIA"), [] {
        ToonMelding(QStringLiteral("Het ophalen van de vooringevulde aangifte 2021\r\nvia DigiD is niet meer mogelijk met Kalvor."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    });
    // Registered without Bewaakt because Vergrendel wraps its own work in it, as Ontgrendel and
    // DocumentEigenschappen do. Wrapping it here too would commit the field and refresh the screen
    // twice.
    werk.insert(QStringLiteral("axVergrendel"), [this] { Vergrendel(); });
    werk.insert(QStringLiteral("axVerzendbestandMaken"), [this] { VerzendbestandMaken(); });
    werk.insert(QStringLiteral("axTerugkoppelingKlant"), [this] { TerugkoppelingKlant(); });
    werk.insert(QStringLiteral("axOntgrendel"), [this] { Ontgrendel(); });
    werk.insert(QStringLiteral("axVerzendInstellingen"), [this] { VerzendInstellingen(); });
    werk.insert(QStringLiteral("axVerzendverslag"), [this] { ToonVerzendverslagen(); });
    // The marking dialog comes with the screens; the main form asks first and
    // reads the client-year row before and after it.
    for (int persoon : {0, 1}) {
        const QString naam = persoon == 0 ? QStringLiteral("axAfmeldenUitstelAang") : QStringLiteral("axAfmeldenUitstelPart");
        // The lookup happens while the actions are being built, so a dialog has to be registered
        // before MaakActies runs. Without one no entry is made, and the general lookup further
        // down finds nothing under this name either.
        if (TActieWerk dialoog = GeregistreerdActieWerk(naam))
            werk.insert(naam, [this, persoon, dialoog] { AfmeldenUitstelAang(persoon, [this, dialoog] { dialoog(this); }); });
    }
    werk.insert(QStringLiteral("axOntdubbelen"), [this] { Ontdubbelen(); });
    werk.insert(QStringLiteral("axWisselAangeverPartner"), [this] { WisselAangeverEnPartner(); });
    werk.insert(QStringLiteral("axJoinAangifte"), [this] { VoegPartnerAangifteToe(); });
    werk.insert(QStringLiteral("axSplitsAangifte"), [this] { SplitsAangifte(); });
    werk.insert(QStringLiteral("axVrijgevenAangiften"), [this] {
        Bewaakt(this, [this] {
            // The file-management run puts the open return aside and opens a return again
            // afterwards. The second function is the follow-up for the dialog's "every return"
            // result; with any other result it is not called.
            DocumentBeheerDialoog(
                [this](TBestandsbeheerParam& p) {
                    TdlgBBvrijgeven* d = nullptr;
                    // The parameter goes in by address so that the dialog can hand back a
                    // document: DocumentBeheerDialoog reads its DocumentID afterwards to decide
                    // which return to open.
                    return DoeModaleDialoog(d, &p);
                },
                [this] { KiesVrijTeGevenDocument(); });
        });
    });
    werk.insert(QStringLiteral("axShowTocList"), [this] { ToonTocLijst(); });
    werk.insert(QStringLiteral("axSerieAfdrukken"), [this] {
        Bewaakt(this, [this] {
            // In the database the returns are documents; outside it, files.
            if (!GetDatabaseMode()) {
                // This route asks about saving and reloads the screen itself. The return below
                // leaves only the inner lambda, so Bewaakt still does its refresh.
                SerieAfdrukkenBestanden();
                return;
            }
            DocumentBeheerDialoog([this](TBestandsbeheerParam& p) {
                TdlgBBserieprint* d = nullptr;
                return DoeModaleDialoog(d, &p);
            });
        });
    });
    werk.insert(QStringLiteral("axOpnieuwConverteren"), [this] { Bewaakt(this, [this] { OpnieuwConverteren(); }); });
    werk.insert(QStringLiteral("axEigenTekst"), [this] { Bewaakt(this, [this] { EigenTekst(); }); });
    werk.insert(QStringLiteral("axTekstverwerker"), [this] { BrievenBewerken(false); });
    // The number is the person: 0 for the declarant, 1 for the partner. Afdrukken reaches these
    // same two actions by name after the print dialog, so the names must stay equal in both
    // places.
    werk.insert(QStringLiteral("axAfdrukSamenvoegenAangever"), [this] { Bewaakt(this, [this] { AfdrukSamenvoegen(0); }); });
    werk.insert(QStringLiteral("axAfdrukSamenvoegenPartner"), [this] { Bewaakt(this, [this] { AfdrukSamenvoegen(1); }); });
    werk.insert(QStringLiteral("axAfdrukkenJaarstukken"), [this] {
        TfrmAfdrukJaarstukken dialoog(this);
        dialoog.exec();
    });
    werk.insert(QStringLiteral("axLogIn"), [this] { InloggenAndereNaam(); });
    werk.insert(QStringLiteral("axHerstelVerbinding"), [this] {
        // The connection is dropped only once the user knows what follows.
        if (ToonMelding(QStringLiteral("Als het contact met de database verloren is gegaan kunt u uw \r\nwerk niet meer "
                                       "opslaan. Met deze optie kunt u opnieuw contact \r\nleggen met de database zodat "
                                       "u uw werk op kunt slaan. \r\n\r\nLet op: Bij een beveiligde database wordt "
                                       "sterk aangeraden \r\nom met dezelfde gebruikersnaam en wachtwoord in te loggen "
                                       "\r\nwaarmee u de sessie bent begonnen.   "),
                        TMsgDlgType::mtInformation, mb::OK | mb::Cancel, 0) == mr::Cancel)
            return;
        HerstelVerbinding();
    });
    werk.insert(QStringLiteral("axRapportageInstellingen"), [this] { RapportageInstellingen(); });
    werk.insert(QStringLiteral("axDocumentEigenschappen"), [this] { DocumentEigenschappen(); });
    werk.insert(QStringLiteral("axAlmanakLinkEditor"), [] {
        ToonMelding(QStringLiteral("Only available when Project Conditional TESTFASE is defined"),
                    TMsgDlgType::mtCustom, mb::OK, 0);
    });
    // Actions that do nothing by design.
    for (const char* niets : {"axInspec", "axVerzendMeerCert", "axMigratie", "axBelastingplan2019"})
        werk.insert(QLatin1String(niets), [] {});

    for (const TActieDef& def : ActieDefs()) {
        if (def.lijst == TActieLijst::Frame) continue;
        QString naam = QLatin1String(def.naam);
        // An unknown name gives an empty function, which tests as false. An entry of the table
        // therefore goes before registered work, and the empty lambdas above still count as
        // handlers.
        std::function<void()> handler = werk.value(naam);
        if (!handler)
            if (TActieWerk geregistreerd = GeregistreerdActieWerk(naam))
                handler = [this, geregistreerd] { geregistreerd(this); };
        // A section action whose screen is not in the program is not offered.
        for (const TSectieScherm& s : SectieSchermVolgorde())
            if (naam == QLatin1String(s.actie)) {
                // The first loop gave every section an entry, whether its screen exists or not.
                // Here the section's screen name is sought among the registered screens; if it is
                // missing, the handler is cleared again, whichever source it came from.
                bool aanwezig = false;
                for (const auto& [schermNaam, maker] : SectieSchermen())
                    aanwezig = aanwezig || schermNaam == QLatin1String(s.naam);
                if (!aanwezig) handler = nullptr;
            }
        m_acties << MaakActie(this, def, std::move(handler));
    }
}

// Does nothing when there is no screen of that name. The active field is not committed here,
// unlike in the section actions, which go through Bewaakt.
void TOrvHoofdForm::ToonSectie(const QString& naam)
{
    // From code: the page asked for, not the last one.
    if (GeefSubForm(naam)) ToonSubForm(naam, QString(), -1);
}

void TOrvHoofdForm::Vergrendel()
{
    if (!ActieveSubForm()) return;
    Bewaakt(this, [this] {
        // The figures are calculated before the store, so that what is locked holds the current
        // results. The return is then marked as changed even if the user typed nothing since the
        // last save.
        Calchoofdform();
        AangifteGewijzigd() = true;
        OpslaanEnVergrendel();
        // Messages queued during the store are handled first, so that the reload shows the state
        // they leave behind.
        VerwerkWachtendeBerichten();
        HerlaadActieveForm(true);
    });
}

void TOrvHoofdForm::Ontgrendel()
{
    if (!ActieveSubForm()) return;
    Bewaakt(this, [this] {
        // A taken-out return stops here, before the notice and the reload. The return statement
        // leaves only the lambda, so the screen is still refreshed.
        if (IsUitgenomen) {
            ToonMelding(QStringLiteral("Deze aangifte is uitgenomen en kan niet worden ontgrendeld.\r\nUitgenomen aangiften "
                                       "kunnen worden vrijgegeven in het\r\nmenu Instellingen onderdeel Vrijgeven "
                                       "aangiften en jaarstukken."),
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return;
        }
        ToonMelding(MeldWijzigingNaAanslagTekst(), TMsgDlgType::mtInformation, mb::OK, 0);
        VerwerkWachtendeBerichten();
        // The document is read again between two rounds of message handling: nothing queued for
        // the old data is left to arrive during the reload, and what the reload itself queues is
        // handled before the screen is rebuilt.
        HerlaadDocument();
        VerwerkWachtendeBerichten();
        HerlaadActieveForm(true);
    });
}

void TOrvHoofdForm::Ontdubbelen()
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    // Runs before the search, so that the search works on the numbers as this step leaves them.
    OntdubbelSofinummers(*dm);
    QStringList lijst;
    bool gevonden = false;
    {
        ToonBezigMet(QStringLiteral("Zoeken naar dubbele aangiften..."));
        // Closes the busy window at the end of this block, also when the search raises. The block
        // ends before the results are shown, so the two windows are not on screen together.
        const auto sluit = qScopeGuard([] { SluitBezigMet(); });
        gevonden = ZoekDubbeleAangiften(*dm, Toepassing, lijst);
    }
    if (gevonden) {
        // The empty string puts a blank line between the returns found and the advice on what to
        // do with them.
        lijst << QString() << QStringLiteral("Ontkoppel (voormalige) partners op het scherm Persoon/Situatie")
              << QStringLiteral("of verwijder de overbodige aangiften met:")
              << QStringLiteral("Menu Bestand -> bestandsbeheer -> Naar prullenbak verplaatsen");
        ToonResultatenMetKop(lijst, QStringLiteral("Dubbele aangiften ") + ToepassingNaam());
    } else {
        ToonMelding(QStringLiteral("Geen dubbele aangiften ") + ToepassingNaam() + QStringLiteral(" gevonden."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    }
}

int TOrvHoofdForm::KiesVrijTeGevenDocument()
{
    TTavDataModule* dm = DataModule();
    // A missing connection raises an error here, where Ontdubbelen returns silently.
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TOpenDocumentRec rec = DocumentLijstRecord(TDocumentLijstTaak::VrijgevenAangiften);
    TdlgOpenDocument* dialoog = nullptr;
    return DoeModaleDialoog(dialoog, &rec);
}

void TOrvHoofdForm::RapportageInstellingen()
{
    Tdlgverzendverslag* dialoog = nullptr;
    DoeModaleDialoog(dialoog);
}

void TOrvHoofdForm::DocumentEigenschappen()
{
    // Zero means that no stored document is open, as with a return kept in a file; there are then
    // no properties to show.
    if (DocumentID == 0) return;
    Bewaakt(this, [this] {
        // The dialog gets the address of a copy, so the form's own DocumentID cannot be changed
        // through it.
        qint32 id = DocumentID;
        TdlgDocumentEigenschappen* dialoog = nullptr;
        if (DoeModaleDialoog(dialoog, &id) != 1) return;
        TTavDataModule* dm = DataModule();
        TTavDocumentRec rec;
        // The row is read again because the dialog may have changed the file name. If it cannot be
        // read, the name and caption stay as they were. The name must be set before the caption is
        // filled.
        if (!dm || !GetDocument(*dm, id, rec, true)) return;
        HuidigBestand() = ZonderExtensie(rec.Bestandsnaam);
        VulCaption();
    });
}

void TOrvHoofdForm::ToonTocLijst()
{
    QStringList regels;
    // The index is padded to four positions to line up the titles: entry 7 becomes three spaces,
    // "7", two spaces and the title.
    const TTocList& toc = TocNavigatie().Toc;
    for (int i = 0; i < toc.Count(); ++i)
        regels << QStringLiteral("%1").arg(i, 4) + QStringLiteral("  ") + toc.GetTocRec(i)->Titel;
    ToonResultaten(regels, QStringLiteral("tocList"));
}

void TOrvHoofdForm::Afdrukken()
{
    // Commits and refreshes by hand instead of through Bewaakt, because the refresh has to come
    // before the follow-up actions, which do their own commit and refresh.
    TTavSubForm* scherm = ActieveSubForm();
    if (scherm && !scherm->RondInvoerAf()) return;
    // The current enterprise's investment deductions and its take-over of
    // the return's figures, so that the print shows what the screens show.
    Calchoofdform();
    int resultaat = 0;
    {
        // The inner block destroys the print dialog before a follow-up action opens a window of
        // its own.
        TfrmAfdruk dialoog(this);
        resultaat = dialoog.exec();
    }
    if (TTavSubForm* s = ActieveSubForm()) s->VerversVerzoek();
    if (resultaat == kAfdrukResultaatSerie) {
        Actie(QStringLiteral("axSerieAfdrukken"))->trigger();
    } else if (resultaat == kAfdrukResultaatSamenvoegen) {
        // A negative answer means that no person was chosen, and nothing is merged.
        const int persoon = KiesSamenvoegPersoon(this);
        if (persoon >= 0)
            Actie(persoon == 0 ? QStringLiteral("axAfdrukSamenvoegenAangever") : QStringLiteral("axAfdrukSamenvoegenPartner"))
                ->trigger();
    }
}
