// The program's door: the real program, started as main() starts it,
// offscreen, on a throw-away home with a fresh embedded database, worked with
// keys as a user works it. Every run of the program is a process of its own:
// this test program starts itself with "--programma <scenario>", and that
// child runs the program with a driver for the scenario, which prints what
// it saw on stdout for the test to check.

#include "app/dienstenlijst.h"
#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "controls/resultatenwindow.h"
#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/doosform.h"
#include "screens/doosframeform.h"
#include "screens/subformdoos.h"
#include "screens/tavtreeviewform.h"
#include "shell/openaangifte.h"
#include "controls/infobarform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "print/afdrukdialog.h"
#include "print/afdrukstaat.h"
#include "shell/voorkeuren.h"
#include "controls/tavheaderform.h"
#include "shell/actionpanelform.h"
#include "shell/aangifteopslag.h"
#include "shell/conversieform.h"
#include "shell/fileform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/kiespersoondialog.h"
#include "shell/openaangiftedialog.h"
#include "shell/snelzoekendialog.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/nieuwdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "testsupport/sneltoetsen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

void Druk(TOrvHoofdForm& hoofd, int toets, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : &hoofd;
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
    Verwerk();
}

TSubFrmDoos* DoosScherm(TOrvHoofdForm& hoofd)
{
    return dynamic_cast<TSubFrmDoos*>(hoofd.GeefSubForm(QStringLiteral("Aangifte")));
}

// The first amount column of the box on screen that the user may type in.
int InvoerKolom(TSubFrmDoos& scherm)
{
    const auto& defs = scherm.Doos->KolomDefs();
    for (int k = 0; k < static_cast<int>(defs.size()); ++k) {
        const auto& d = defs.at(static_cast<std::size_t>(k));
        if (d.Veld == TKaartVeld::Bedrag && d.ItemNummer > 0 && !d.AlleenLezen) return k;
    }
    return -1;
}

// What the user sees: the tree with its nodes and the screen on display.
void ToonWatErIs(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    auto* boom = dynamic_cast<TfrmTavTreeView*>(hoofd.BoomForm);
    const int knopen = boom ? boom->Boom()->topLevelItemCount() : 0;
    Meld(uit, QStringLiteral("BOOM %1 %2").arg(boom && boom->isVisible() ? 1 : 0).arg(knopen));
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    Meld(uit, QStringLiteral("SCHERM %1 %2")
                  .arg(scherm && scherm->isVisible() ? scherm->GeefWeergaveNaam() : QStringLiteral("-"))
                  .arg(scherm ? scherm->GeefPaginaNaam() : QString()));
    // The marks the tree draws: pages of the screen on display that are not
    // valid now (level 10), and pages with a warning (level 6 and up).
    int ongeldig = 0, gemarkeerd = 0;
    const TTocList& toc = hoofd.TocNavigatie().Toc;
    for (int i = 0; i < toc.Count(); ++i) {
        const int niveau = toc.GetTocRec(i)->WaarschuwingAangever;
        ongeldig += niveau == 10;
        gemarkeerd += niveau >= 6 && niveau < 10;
    }
    Meld(uit, QStringLiteral("MARKERINGEN %1 %2").arg(ongeldig).arg(gemarkeerd));
}

// Types an amount in the first open amount column of the box on screen,
// row `rij`, and leaves the cell.
bool TypBedrag(TOrvHoofdForm& hoofd, int rij, const QString& bedrag, QTextStream& uit)
{
    TSubFrmDoos* scherm = DoosScherm(hoofd);
    if (!scherm || hoofd.ActieveSubForm() != scherm) return false;
    const int kolom = InvoerKolom(*scherm);
    if (kolom < 0) return false;
    auto* grid = scherm->Doos->Grid();
    grid->setFocus();
    Verwerk();
    grid->GaNaarCel(kolom, rij);
    Verwerk();
    QTest::keyClicks(QApplication::focusWidget(), bedrag);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Verwerk();
    Meld(uit, QStringLiteral("DOOS %1 ITEM %2").arg(HuidigeDoosCode().Code).arg(scherm->Doos->KolomDefs().at(kolom).ItemNummer));
    return true;
}

// The amounts of the box on screen in the first open column, as the grid shows them.
void ToonBedragen(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    TSubFrmDoos* scherm = DoosScherm(hoofd);
    if (!scherm || hoofd.ActieveSubForm() != scherm) return Meld(uit, QStringLiteral("GEEN DOOS"));
    const int kolom = InvoerKolom(*scherm);
    const int item = kolom >= 0 ? scherm->Doos->KolomDefs().at(kolom).ItemNummer : 0;
    Meld(uit, QStringLiteral("DOOS %1 TOTAAL %2").arg(HuidigeDoosCode().Code).arg(Codetotaal(0, item)));
}

// The texts of a window and its controls that still hold a year code
// ("####", "###+", ...), each as "<object>: <text>".
QStringList JaarCodes(QWidget* venster)
{
    static const QRegularExpression code(QStringLiteral("###[#+\\-2]"));
    QStringList gevonden;
    const auto kijk = [&gevonden](const QWidget* w, const QString& tekst) {
        if (tekst.contains(code)) gevonden << w->objectName() + QStringLiteral(": ") + tekst;
    };
    QList<QWidget*> controls = venster->findChildren<QWidget*>();
    controls.prepend(venster);
    for (QWidget* w : controls) {
        if (w->isWindow()) kijk(w, w->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(w)) kijk(w, label->text());
        if (auto* knop = qobject_cast<QAbstractButton*>(w)) kijk(w, knop->text());
        if (auto* groep = qobject_cast<QGroupBox*>(w)) kijk(w, groep->title());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) kijk(w, tabs->tabText(i));
        if (auto* etiket = dynamic_cast<TTavCustomEtiket*>(w))
            for (const QString& regel : etiket->Lines()) kijk(w, regel);
        if (auto* radio = dynamic_cast<TTavRadioGroup*>(w))
            for (const QString& item : radio->Items()) kijk(w, item);
        if (auto* grid = dynamic_cast<TKolomGrid*>(w))
            for (int k = 0; k < grid->KolomCount(); ++k) kijk(w, grid->Kolom(k).KopRegel);
    }
    return gevonden;
}

// The items of a menu and its sub-menus that a user can see.
QList<QAction*> MenuItems(QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (a->menu()) items += MenuItems(a->menu());
        else items << a;
    }
    return items;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        // Each run that saves gives the new return a name of its own.
        const QString naam = scenario == QLatin1String("sluiten") ? QStringLiteral("Deur Pietersen")
                                                                  : QStringLiteral("Deur Jansen");
        hoofd.activateWindow();
        Verwerk();
        if (scenario == QLatin1String("start")) {
            ToonWatErIs(hoofd, uit);
            return;
        }
        if (scenario == QLatin1String("diensten")) {
            Meld(uit, QStringLiteral("DIENSTEN %1").arg(DienstenLijst().size()));
            for (const QString& naam : OnbezetteDiensten()) Meld(uit, QStringLiteral("ONBEZET ") + naam);
            return;
        }
        // From here somebody answers the dialogs, as a user would.
        ZetZonderScherm(false);
        TDialoogBeantwoorder beantwoorder(uit, naam);
        if (scenario == QLatin1String("menus")) {
            // Every window opened answers each key with one action.
            beantwoorder.controleerSneltoetsen = true;
            // Every menu opened as a user opens it, with what each item shows.
            Meld(uit, QStringLiteral("TITEL ") + hoofd.windowTitle());
            Meld(uit, QStringLiteral("TABS ") + (hoofd.Kop ? hoofd.Kop->Tabs().join(u'|') : QString()));
            Meld(uit, QStringLiteral("INFO ") + (hoofd.InfoBalk && hoofd.InfoBalk->GetLabel(0)
                                                     ? hoofd.InfoBalk->GetLabel(0)->text()
                                                     : QString()));
            for (QAction* menuActie : hoofd.TavActionPanel1->ActionMainMenuBar->actions()) {
                QMenu* menu = menuActie->menu();
                menu->popup(hoofd.mapToGlobal(QPoint(0, 0)));
                Verwerk();
                Meld(uit, QStringLiteral("MENU %1 %2").arg(menu->isVisible() ? 1 : 0).arg(menuActie->text()));
                for (QAction* a : menu->actions()) {
                    if (a->isSeparator() || !a->isVisible()) continue;
                    Meld(uit, QStringLiteral("ITEM %1 %2").arg(a->isEnabled() ? 1 : 0).arg(a->text()));
                    // An item whose action has no work behind it stays grey for good.
                    for (QAction* sub : a->menu() ? a->menu()->actions() : QList<QAction*>{a})
                        if (auto* item = qobject_cast<TActieItem*>(sub); item && sub->isVisible() && IsNietBeschikbaar(item->Actie()))
                            Meld(uit, QStringLiteral("ZONDER WERK ") + item->Actie()->objectName());
                }
                menu->hide();
                Verwerk();
            }
            // The items that only show something, each as a user clicks it.
            for (const char* naam : {"axDatabaseInfo", "axLeesMij", "axAlmanak", "axStartRVX", "axHelp", "axOpenen",
                                     "axShowErrorLog", "axVIA", "axOverzichtBiljet", "axKantoorgegevens", "axGebruiker",
                                     "axVrijgevenAangiften", "axOpslagRVX", "axMigratieManager", "axOpslaggebieden"}) {
                auto* actie = hoofd.findChild<QAction*>(QLatin1String(naam));
                if (!actie || !actie->isEnabled()) continue;
                actie->trigger();
                Verwerk();
                Meld(uit, QStringLiteral("GEKLIKT ") + QLatin1String(naam));
            }
            for (const QString& d : sneltoetsen::DubbeleSneltoetsen(&hoofd))
                Meld(uit, QStringLiteral("DUBBELE SNELTOETS hoofdvenster: ") + d);
            ToonWatErIs(hoofd, uit);
            return;
        }
        if (scenario == QLatin1String("toetsen")) {
            const QList<Qt::KeyboardModifiers> mods = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                       Qt::AltModifier};
            int aantal = 0;
            for (const Qt::KeyboardModifiers mod : mods) {
                for (int toets = Qt::Key_F1; toets <= Qt::Key_F12; ++toets) {
                    Druk(hoofd, toets, mod);
                    ++aantal;
                }
            }
            for (const int toets : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Escape}) {
                Druk(hoofd, toets);
                ++aantal;
            }
            Meld(uit, QStringLiteral("TOETSEN %1").arg(aantal));
            ToonWatErIs(hoofd, uit);
            // Whatever the keys changed is not kept.
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("verzenden")) {
            // The person data a single declarant gives on the person screen.
            ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061980"));
            ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
            hoofd.Calchoofdform();
        }
        if (scenario == QLatin1String("converteren")) {
            // Last year's return file of a client the database does not know
            // yet, converted through "Converteren" into the database, then
            // chosen in the open dialog (F2) and opened.
            ZetPersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Conversma"));
            ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("111222333"));
            ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061980"));
            hoofd.Calchoofdform();
            const QString bestand = QDir::homePath() + QStringLiteral("/Conversma.A21A");
            SchrijfAangifteBestand(bestand);
            AangifteGewijzigd() = false;
            // The second time the database's list of last year's returns is chosen.
            bool uitDatabase = false;
            beantwoorder.eigen = [&uit, &uitDatabase, bestand](QWidget* w) {
                if (w->property("deurGedaan").toBool()) return true;
                if (auto* kies = qobject_cast<TdlgKiesConversie*>(w)) {
                    w->setProperty("deurGedaan", true);
                    Meld(uit, QStringLiteral("KEUZES %1 %2 %3")
                                  .arg(kies->Knop(105)->isEnabled())
                                  .arg(kies->Knop(115)->isEnabled())
                                  .arg(kies->Knop(106)->isEnabled()));
                    QTimer::singleShot(0, kies->Knop(uitDatabase ? 115 : 105), &QPushButton::click);
                    return true;
                }
                if (auto* lijst = qobject_cast<TdlgBBconversie*>(w)) {
                    w->setProperty("deurGedaan", true);
                    Meld(uit, QStringLiteral("DBCONVERSIE %1 %2").arg(lijst->windowTitle()).arg(lijst->Lijst->model()->rowCount()));
                    QTimer::singleShot(0, lijst->bbTerug, &QPushButton::click);
                    return true;
                }
                if (auto* lijst = qobject_cast<TfrmFile*>(w)) {
                    // The file list of last year's returns, in the folder of the file.
                    w->setProperty("deurGedaan", true);
                    lijst->ZetMap(QFileInfo(bestand).absolutePath());
                    Meld(uit, QStringLiteral("BESTANDEN %1").arg(lijst->Lijst().Aantal()));
                    lijst->sgLijstOverzicht->selectAll();
                    QTimer::singleShot(0, lijst->bbConverteren, &QPushButton::click);
                    return true;
                }
                if (auto* conversie = qobject_cast<TfrmConversie*>(w)) {
                    w->setProperty("deurGedaan", true);
                    Meld(uit, QStringLiteral("DIALOOG ") + conversie->windowTitle());
                    QTimer::singleShot(0, conversie->bbStart, &QPushButton::click);
                    return true;
                }
                if (auto* resultaten = qobject_cast<TfrmResults*>(w)) {
                    w->setProperty("deurGedaan", true);
                    Meld(uit, QStringLiteral("RESULTATEN ") + resultaten->windowTitle() + QStringLiteral(": ") +
                                  resultaten->Regels().join(u'|').simplified());
                    QTimer::singleShot(0, resultaten->bbOk, &QPushButton::click);
                    return true;
                }
                if (auto* lijst = qobject_cast<TdlgBBopen*>(w)) {
                    w->setProperty("deurGedaan", true);
                    Meld(uit, QStringLiteral("OPENDIALOOG %1 %2")
                                  .arg(lijst->Lijst->model()->rowCount())
                                  .arg(lijst->Lijst->model()->index(0, 0).data().toString()));
                    lijst->Lijst->setCurrentIndex(lijst->Lijst->model()->index(0, 0));
                    QTimer::singleShot(0, lijst->bbOk, &QPushButton::click);
                    return true;
                }
                return false;
            };
            hoofd.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            for (TTavDataSet d(cursorsoort::Vooruit,
                               QStringLiteral("SELECT ID, Flag, LockGebruikerID FROM TavDocumenten WHERE Bestandsnaam LIKE "
                                              "'conversma%'"));
                 !d.Eof(); d.Next())
                Meld(uit, QStringLiteral("GEPLAATST %1 FLAG %2 CLAIM %3")
                              .arg(d.Waarde(QStringLiteral("ID")).toInt())
                              .arg(d.Waarde(QStringLiteral("Flag")).toInt())
                              .arg(d.Waarde(QStringLiteral("LockGebruikerID")).toInt()));
            for (TTavDataSet d(cursorsoort::Vooruit,
                               QStringLiteral("SELECT K.Kenmerk, K.DocumentID, P.SoFiNummer, D.SoortDocument FROM "
                                              "TavKlantenDocumenten K, TavPersonen P, TavDocumenten D WHERE P.KlantID = "
                                              "K.KlantID AND D.ID = K.DocumentID ORDER BY K.DocumentID"));
                 !d.Eof(); d.Next())
                Meld(uit, QStringLiteral("KOPPELING %1 %2 %3 %4")
                              .arg(d.Waarde(QStringLiteral("Kenmerk")).toString(),
                                   d.Waarde(QStringLiteral("DocumentID")).toString(),
                                   d.Waarde(QStringLiteral("SoFiNummer")).toString(),
                                   d.Waarde(QStringLiteral("SoortDocument")).toString()));
            // The converted return shows on the workflow's planning page.
            if (TTavSubForm* scherm = hoofd.ActieveSubForm())
                Meld(uit, QStringLiteral("NA CONVERSIE %1 %2/%3").arg(hoofd.DocumentID).arg(scherm->GeefWeergaveNaam(), scherm->GeefPaginaNaam()));
            hoofd.TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheer"))->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("GEOPEND %1 %2").arg(hoofd.DocumentID).arg(PersoonVeld(0, pveld::P_Achternaam)));

            BewaarAfdruk(&hoofd, QStringLiteral("geconverteerd"));
            uitDatabase = true;
            hoofd.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("NA DBCONVERSIE %1").arg(hoofd.DocumentID));
            // One next-year document: the one the conversion made, found again when the return opened.
            TTavDataSet vj(cursorsoort::Vooruit, QStringLiteral("SELECT COUNT(*) AS N FROM TavDocumenten WHERE SoortDocument = "
                                                                "'Bswkvk9661-VJ'"));
            Meld(uit, QStringLiteral("VOLGJAARDOCUMENTEN %1").arg(vj.Waarde(QStringLiteral("N")).toInt()));
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("focus")) {
            // F1 on the main window, then Ctrl+O: the search opens with the
            // focus in its text field; Enter on an empty text says what is
            // missing and the dialog stays; then it is cancelled.
            Druk(hoofd, Qt::Key_F1);
            beantwoorder.eigen = [&uit](QWidget* w) {
                auto* zoek = qobject_cast<TdlgSnelZoeken*>(w);
                if (!zoek) return false;
                // A turn to load first, then type; after the message, cancel.
                const int stap = w->property("deurStap").toInt();
                w->setProperty("deurStap", stap + 1);
                QWidget* veld = QApplication::focusWidget();
                if (stap == 1) {
                    Meld(uit, QStringLiteral("ZOEKFOCUS ") + (veld ? veld->objectName() : QStringLiteral("-")));
                    if (veld) QTest::keyClicks(veld, QStringLiteral("Deur"));
                    Meld(uit, QStringLiteral("GETYPT ") + zoek->ZoekTekst->text());
                    zoek->ZoekTekst->clear();
                    QTimer::singleShot(0, zoek, [zoek] { QTest::keyClick(zoek->ZoekTekst, Qt::Key_Return); });
                } else if (stap == 3) {
                    Meld(uit, QStringLiteral("NOG OPEN %1").arg(zoek->isVisible() ? 1 : 0));
                    QTimer::singleShot(0, zoek->bbAnnuleren, &QPushButton::click);
                }
                return true;
            };
            if (auto* openen = hoofd.findChild<QAction*>(QStringLiteral("axOpenen"))) openen->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            return;
        }
        if (scenario == QLatin1String("nieuw")) {
            // A client in the database; Ctrl+N starts the wizard, which picks
            // the client from the chooser and names the return.
            TTavDataModule* dm = GetDataModule();
            if (!dm || !dm->IsVerbonden()) return Meld(uit, QStringLiteral("GEEN DATABASE"));
            TavKlantenRec klant;
            klant.NieuweKlant = true;
            for (TTavDataSet d(cursorsoort::Vooruit, QStringLiteral("SELECT MIN(ID) AS ID FROM TavKantoren")); !d.Eof(); d.Next())
                klant.KantoorID = d.Waarde(QStringLiteral("ID")).toInt();
            BergKlant(*dm, klant);
            TavPersonenRec persoon;
            persoon.KlantID = klant.ID;
            persoon.Achternaam = QStringLiteral("Wizardsma");
            persoon.SoFiNummer = QStringLiteral("123456782");
            BergPersoon(*dm, persoon);
            Meld(uit, QStringLiteral("KLANT %1").arg(klant.ID));
            // Each window and page is worked once; the click comes after the
            // answerer's turn, so that it goes on answering meanwhile.
            beantwoorder.eigen = [&uit](QWidget* w) {
                auto eenmaal = [w](int stap) {
                    if (w->property("deurStap").toInt() == stap + 1) return false;
                    w->setProperty("deurStap", stap + 1);
                    return true;
                };
                if (auto* wizard = qobject_cast<TdlgNieuwDb*>(w)) {
                    // The name page is worked a turn after it shows, once its loading is done.
                    if (wizard->Paginas->currentIndex() == 1 && !w->property("deurWacht").toBool()) {
                        w->setProperty("deurWacht", true);
                        return true;
                    }
                    if (!eenmaal(wizard->Paginas->currentIndex())) return true;
                    if (wizard->Paginas->currentIndex() == 0) {
                        Meld(uit, QStringLiteral("WIZARD ") + wizard->windowTitle());
                        wizard->rbKiesPersoon->setChecked(true);
                        QTimer::singleShot(0, wizard->bbVolgende, &QPushButton::click);
                    } else {
                        // The name is typed where the focus is.
                        Meld(uit, QStringLiteral("AANGEVER ") + wizard->LNaamaangever->text());
                        QWidget* veld = wizard->focusWidget();
                        Meld(uit, QStringLiteral("NAAMVELD ") + (veld ? veld->objectName() : QStringLiteral("-")));
                        if (veld == wizard->kgNaamAangifte) QTest::keyClicks(veld, QStringLiteral("Wizard aangifte"));
                        else wizard->kgNaamAangifte->setText(QStringLiteral("Wizard aangifte"));
                        QTimer::singleShot(0, wizard->bbVoltooien, &QPushButton::click);
                    }
                    return true;
                }
                if (auto* kies = qobject_cast<TdlgKiesPersoon*>(w)) {
                    if (!eenmaal(0)) return true;
                    Meld(uit, QStringLiteral("KIES %1").arg(kies->Lijst->RijAantal()));
                    kies->Lijst->setCurrentIndex(kies->Lijst->model()->index(0, 2));
                    QTimer::singleShot(0, kies->bbOk, &QPushButton::click);
                    return true;
                }
                return false;
            };
            Druk(hoofd, Qt::Key_N, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("DOCUMENT %1 NAAM %2 PERSOON %3 GEWIJZIGD %4")
                          .arg(hoofd.DocumentID)
                          .arg(HuidigBestand())
                          .arg(Invoer(0, b_PersoonID))
                          .arg(AangifteGewijzigd() ? 1 : 0));
            for (TTavDataSet d(cursorsoort::Vooruit,
                               QStringLiteral("SELECT KlantID, Kenmerk FROM TavKlantenDocumenten WHERE DocumentID = %1")
                                   .arg(hoofd.DocumentID));
                 !d.Eof(); d.Next())
                Meld(uit, QStringLiteral("KOPPELING %1 %2").arg(d.Waarde(QStringLiteral("KlantID")).toInt())
                              .arg(d.Waarde(QStringLiteral("Kenmerk")).toString()));
            for (TTavDataSet d(cursorsoort::Vooruit,
                               QStringLiteral("SELECT DocumentID FROM TavAangifte WHERE KlantID = %1").arg(klant.ID));
                 !d.Eof(); d.Next())
                Meld(uit, QStringLiteral("AANGIFTERIJ %1").arg(d.Waarde(QStringLiteral("DocumentID")).toInt()));
            // The document's properties and the report settings of the new
            // return, chosen from their menu items.
            for (const char* naam : {"axDocumentEigenschappen", "axRapportageInstellingen"}) {
                auto* actie = hoofd.findChild<QAction*>(QLatin1String(naam));
                Meld(uit, QStringLiteral("ACTIE %1 %2").arg(QLatin1String(naam)).arg(actie && actie->isEnabled() ? 1 : 0));
                if (actie) actie->trigger();
                Verwerk();
            }
            return;
        }
        // Page by page to the first box with an open amount column. The
        // start-up return is no document yet: "next page" on the person
        // screen would start a new return, so its box section is shown first.
        // The boxes open once the personal situation is settled: a single
        // declarant, as the person screen gives it.
        if (!BerekeningsvariantGegevens().SituatieCompleet) {
            ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061980"));
            ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
            hoofd.Calchoofdform();
        }
        if (hoofd.DocumentID == 0) hoofd.GaNaarSubForm(QStringLiteral("Aangifte"));
        for (int i = 0; i < 10; ++i) {
            TSubFrmDoos* doos = DoosScherm(hoofd);
            if (doos && hoofd.ActieveSubForm() == doos && InvoerKolom(*doos) >= 0) break;
            Druk(hoofd, Qt::Key_PageDown);
        }
        if (scenario == QLatin1String("verzenden")) {
            // Once the return is there, "Verzendbestanden aanmaken " as a user
            // chooses it: the dialog opens and closing it ends the action.
            auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axVerzendbestandMaken"));
            Meld(uit, QStringLiteral("ACTIE %1").arg(actie && actie->isEnabled() ? 1 : 0));
            if (actie) actie->trigger();
            Verwerk();
            Meld(uit, QStringLiteral("MEDIUM ") + PersoonAntwoord(0, pantw::P_AangifteMedium));
            // The warnings of the return's check, as "Waarschuwingen" shows them.
            auto* waarschuwingen = hoofd.findChild<QAction*>(QStringLiteral("axWaarschuwingen"));
            Meld(uit, QStringLiteral("WAARSCHUWINGEN %1").arg(waarschuwingen && waarschuwingen->isEnabled() ? 1 : 0));
            if (waarschuwingen) waarschuwingen->trigger();
            Verwerk();
            // The same dialog from the page's warning button.
            auto* paginaKnop = hoofd.findChild<QAction*>(QStringLiteral("axWarningLocaal"));
            Meld(uit, QStringLiteral("PAGINAWAARSCHUWING %1").arg(paginaKnop && paginaKnop->isEnabled() ? 1 : 0));
            if (paginaKnop) paginaKnop->trigger();
            Verwerk();
            // Ctrl+Shift+F5 on a page opens the debug window.
            if (TTavSubForm* scherm = hoofd.ActieveSubForm()) {
                scherm->setFocus();
                Verwerk();
            }
            Druk(hoofd, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
            auto* debug = hoofd.findChild<QDialog*>(QStringLiteral("DebugDlg"));
            Meld(uit, QStringLiteral("DEBUGVENSTER %1").arg(debug && debug->isVisible() ? 1 : 0));
            if (debug) debug->close();
            ToonWatErIs(hoofd, uit);
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("invoer")) {
            if (!TypBedrag(hoofd, 0, QStringLiteral("1250"), uit) || !TypBedrag(hoofd, 1, QStringLiteral("750"), uit))
                return Meld(uit, QStringLiteral("GEEN INVOER"));
            Meld(uit, QStringLiteral("GEWIJZIGD %1").arg(AangifteGewijzigd() ? 1 : 0));
            ToonBedragen(hoofd, uit);
            Druk(hoofd, Qt::Key_F12, Qt::ShiftModifier);
            Meld(uit, QStringLiteral("DOCUMENT %1 GEWIJZIGD %2").arg(hoofd.DocumentID).arg(AangifteGewijzigd() ? 1 : 0));
            return;
        }
        if (scenario.startsWith(QLatin1String("afgebroken"))) {
            // A return cut off before its box cards, as a full disk or a
            // broken copy leaves it: a file opened from the disk, or with
            // "afgebroken-db" the stored document opened from the database.
            if (!TypBedrag(hoofd, 0, QStringLiteral("1250"), uit)) return Meld(uit, QStringLiteral("GEEN INVOER"));
            // The stream up to its first box card.
            const auto afgebroken = [&uit](const QByteArray& inhoud) {
                qsizetype kaart = 0;
                while (kaart + 8 <= inhoud.size() && ib::LeesInt32(inhoud.constData() + kaart) != orv::BlokKaart)
                    kaart += 8 + ib::LeesInt32(inhoud.constData() + kaart + 4);
                Meld(uit, QStringLiteral("AFGEBROKEN %1 VAN %2").arg(kaart).arg(inhoud.size()));
                return inhoud.left(kaart);
            };
            bool geopend = false;
            if (scenario == QLatin1String("afgebroken-db")) {
                Druk(hoofd, Qt::Key_F12, Qt::ShiftModifier);
                const int id = hoofd.DocumentID;
                TTavDataModule* dm = GetDataModule();
                TTavDocumentRec rec;
                QByteArray inhoud;
                if (id == 0 || !dm || !GetDocument(*dm, id, rec, true) ||
                    !LeesBlobInStream(*dm, rec.Blobtabel, rec.BlobID, inhoud) ||
                    !BergBlob(*dm, rec.Blobtabel, rec.BlobID, afgebroken(inhoud)))
                    return Meld(uit, QStringLiteral("GEEN DOCUMENT"));
                // The return is let go, as closing it does, and opened again.
                hoofd.BestandVrijgeven(id);
                AangifteGewijzigd() = false;
                geopend = hoofd.LeesGegevens(id);
            } else {
                const QString bestand = QDir::homePath() + QStringLiteral("/Afgebroken.") + hoofd.GeefExtensie();
                SchrijfAangifteBestand(bestand);
                QFile f(bestand);
                if (!f.open(QIODevice::ReadWrite)) return Meld(uit, QStringLiteral("GEEN BESTAND"));
                const QByteArray kort = afgebroken(f.readAll());
                f.resize(kort.size());
                f.close();
                AangifteGewijzigd() = false;
                geopend = hoofd.Leesgegevens(bestand);
            }
            Meld(uit, QStringLiteral("GEOPEND %1 KAARTEN %2")
                          .arg(geopend ? 1 : 0)
                          .arg(Kaartenbak().VolgendeVrij() - 1));
            return;
        }
        if (scenario.startsWith(QLatin1String("beschadigd-"))) {
            // A saved return file with bytes added after its end
            // ("beschadigd-3", "beschadigd-20"), or emptied ("beschadigd-0").
            if (!TypBedrag(hoofd, 0, QStringLiteral("1250"), uit)) return Meld(uit, QStringLiteral("GEEN INVOER"));
            const int erbij = scenario.mid(11).toInt();
            const QString bestand = QDir::homePath() + QStringLiteral("/Beschadigd.") + hoofd.GeefExtensie();
            SchrijfAangifteBestand(bestand);
            QFile f(bestand);
            if (!f.open(QIODevice::ReadWrite)) return Meld(uit, QStringLiteral("GEEN BESTAND"));
            if (erbij == 0) f.resize(0);
            else if (!f.seek(f.size()) || f.write(QByteArray(erbij, 'x')) != erbij) return Meld(uit, QStringLiteral("GEEN BESTAND"));
            f.close();
            AangifteGewijzigd() = false;
            const bool geopend = hoofd.Leesgegevens(bestand);
            Meld(uit, QStringLiteral("GEOPEND %1 KAARTEN %2").arg(geopend ? 1 : 0).arg(Kaartenbak().VolgendeVrij() - 1));
            return;
        }
        if (scenario == QLatin1String("sluiten")) {
            // Typed, not saved, the window closed: the question comes and Yes saves.
            beantwoorder.antwoord = mr::Yes;
            if (!TypBedrag(hoofd, 0, QStringLiteral("300"), uit)) return Meld(uit, QStringLiteral("GEEN INVOER"));
            const bool dicht = hoofd.close();
            Meld(uit, QStringLiteral("GESLOTEN %1 DOCUMENT %2").arg(dicht ? 1 : 0).arg(hoofd.DocumentID));
            // Nothing is left to ask when the run closes the window again.
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("bestandmenu")) {
            // Every screen of the program, built, shows its years.
            int schermen = 0;
            for (int i = 0; !hoofd.RegistratieNaam(i).isEmpty(); ++i, ++schermen) {
                const QString naam = hoofd.RegistratieNaam(i);
                if (!hoofd.GeefSubForm(naam)) hoofd.CreateSubForm(naam);
                for (const QString& code : JaarCodes(hoofd.GeefSubForm(naam))) Meld(uit, QStringLiteral("JAARCODE ") + naam + u' ' + code);
            }
            for (const QString& code : JaarCodes(&hoofd)) Meld(uit, QStringLiteral("JAARCODE hoofdvenster ") + code);
            Meld(uit, QStringLiteral("SCHERMEN %1").arg(schermen));
            // The print method "Als kale ASCII-tekst" of the preferences.
            TVoorkeuren voorkeuren = hoofd.HuidigeVoorkeuren();
            voorkeuren.Afdrukwijze = 2;
            hoofd.ZetVoorkeuren(voorkeuren);
            // Every item of the Bestand menu, as a user chooses it: the window
            // it opens (pictured, its years checked) is closed again.
            QString item;
            beantwoorder.eigen = [&uit, &item](QWidget* w) {
                if (w->property("deurGezien").toBool()) return false;
                w->setProperty("deurGezien", true);
                Meld(uit, QStringLiteral("VENSTER %1 %2").arg(item, w->windowTitle()));
                for (const QString& code : JaarCodes(w)) Meld(uit, QStringLiteral("JAARCODE ") + item + u' ' + code);
                BewaarAfdruk(w, QStringLiteral("bestand-") + item + u'-' + w->metaObject()->className());
                if (auto* afdruk = qobject_cast<TfrmAfdruk*>(w)) {
                    Meld(uit, QStringLiteral("EENVOUDIG %1").arg(AfdrukStaat().EenvoudigAfdrukken ? 1 : 0));
                    QTimer::singleShot(0, afdruk, [afdruk] {
                        afdruk->sbTekstverwerker->click();
                        afdruk->reject();
                    });
                    return true;
                }
                return false;
            };
            QMenu* bestand = hoofd.TavActionPanel1->ActionMainMenuBar->actions().first()->menu();
            QList<QAction*> items = MenuItems(bestand);
            // A new return and a conversion leave the open return behind, so
            // they come after the items that work on it; logging in under
            // another name, cancelled, ends the program: last.
            auto rang = [](const QAction* a) {
                const QString naam = a->objectName();
                if (naam.startsWith(QLatin1String("axLogIn"))) return 2;
                return naam.startsWith(QLatin1String("axNieuw")) || naam.startsWith(QLatin1String("axConverteren")) ? 1 : 0;
            };
            std::stable_sort(items.begin(), items.end(), [&](QAction* a, QAction* b) { return rang(a) < rang(b); });
            for (QAction* a : items) {
                // A menu item is named after its action, with "Item" added.
                item = a->objectName();
                if (item.endsWith(QLatin1String("Item"))) item.chop(4);
                Meld(uit, QStringLiteral("MENUITEM %1 %2").arg(item).arg(a->isEnabled() ? 1 : 0));
                if (!a->isEnabled() || item == QLatin1String("axAfsluiten") || item.startsWith(QLatin1String("axReopen")))
                    continue;
                a->trigger();
                for (int i = 0; i < 5; ++i) Verwerk();
            }
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("heropen")) {
            ToonBedragen(hoofd, uit);
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
            // The return's own text, made in the texts folder when missing,
            // and the file management's choice (cancelled).
            for (const char* naam : {"axEigenTekst", "axBestandsbeheerGroot"}) {
                auto* actie = hoofd.findChild<QAction*>(QLatin1String(naam));
                if (!actie || !actie->isEnabled()) continue;
                actie->trigger();
                Verwerk();
                Meld(uit, QStringLiteral("GEKLIKT ") + QLatin1String(naam));
            }
            Meld(uit, QStringLiteral("EIGEN TEKST ") +
                          QDir(hoofd.TekstenMap).entryList({QStringLiteral("* Eigen tekst.rtf")}, QDir::Files).join(u'|'));
            return;
        }
    };
}

// ------------------------------------------------------------ the tests

Uitkomst Draai(const QString& home, const QString& scenario, const QStringList& parameters = {})
{
    return deur::Draai(home, scenario, parameters);
}

class ProgrammaDeur : public ::testing::Test {
protected:
    QTemporaryDir home;
};

// A first start shows the navigation tree and the person screen, where a
// return begins, and reports no error, offscreen as on a screen; so does the
// start after it.
TEST_F(ProgrammaDeur, EersteStartToontBoomEnPersoon)
{
    ASSERT_TRUE(home.isValid());
    for (int keer = 0; keer < 2; ++keer) {
        const Uitkomst u = Draai(home.path(), QStringLiteral("start"));
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
        const QStringList boom = Regel(u.uit, QStringLiteral("BOOM ")).split(u' ');
        ASSERT_EQ(boom.size(), 3) << Verslag(u);
        EXPECT_EQ(boom.at(1), QStringLiteral("1")) << Verslag(u);
        EXPECT_GT(boom.at(2).toInt(), 0) << Verslag(u);
        EXPECT_TRUE(Regel(u.uit, QStringLiteral("SCHERM Persoon Aangever")).size() > 0) << Verslag(u);
        // The person screen's warning cycle marks its pages that cannot be
        // filled in yet; the return check marks the pages of what a new
        // return still lacks (the declarant's surname among them).
        const QStringList markeringen = Regel(u.uit, QStringLiteral("MARKERINGEN ")).split(u' ');
        ASSERT_EQ(markeringen.size(), 3) << Verslag(u);
        EXPECT_GT(markeringen.at(1).toInt(), 0) << Verslag(u);
        EXPECT_GT(markeringen.at(2).toInt(), 0) << Verslag(u);
    }
}

// After the start as main() starts it, every service that a lower folder
// declares is set, except the few below that are left unset on purpose.
TEST_F(ProgrammaDeur, ElkeDienstIsNaDeStartGezet)
{
    // Left unset on purpose:
    const QStringList bewust{
        // The storage kind follows the data module when it is not set.
        QStringLiteral("OrvDatabaseDiensten().opslagModus"),
    };
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("diensten"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_GT(Regel(u.uit, QStringLiteral("DIENSTEN ")).mid(9).toInt(), 100) << Verslag(u);
    QStringList onbezet;
    for (const QString& r : u.uit.split(u'\n'))
        if (r.startsWith(QLatin1String("ONBEZET "))) onbezet << r.mid(8);
    for (const QString& naam : onbezet) EXPECT_TRUE(bewust.contains(naam)) << "niet gezet: " << naam.toStdString();
}

// The menus of the real program: eight menus, each opens; what exists is
// offered, what comes later shows disabled; the header shows the section
// screens and the info bar the screen's key hints; the items that only show
// something each answer, and the program goes on without an error.
TEST_F(ProgrammaDeur, ElkMenuOpentInHetProgramma)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("menus"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("TITEL ")).startsWith(QStringLiteral("TITEL Vexilor Desktop ORV Programma 2022 Database")))
        << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("TABS ")).contains(QLatin1String("Persoon|Aangifte"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("INFO ")), QStringLiteral("INFO F3 = zoeken")) << Verslag(u);
    EXPECT_EQ(u.uit.count(QStringLiteral("MENU 1 ")), 8) << Verslag(u);
    // Every item a menu offers has work behind it; what is grey waits for a return.
    EXPECT_FALSE(u.uit.contains(QLatin1String("ZONDER WERK"))) << Verslag(u);
    // The return's sections stay closed until the personal data are complete.
    for (const char* regel : {"ITEM 0 &Aangifte", "ITEM 0 &Personalia", "ITEM 1 &Nieuw", "ITEM 1 &Converteren",
                              "ITEM 1 &Database-info", "ITEM 0 &Zoeken..."})
        EXPECT_TRUE(u.uit.split(u'\n').contains(QLatin1String(regel))) << regel << Verslag(u);
    for (const char* naam : {"axDatabaseInfo", "axLeesMij", "axAlmanak", "axStartRVX", "axOpenen"})
        EXPECT_TRUE(u.uit.contains(QStringLiteral("GEKLIKT ") + QLatin1String(naam))) << naam << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Openen"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Overzicht aangiftebiljet"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Kantoorgegevens"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Gegevens gebruiker"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Vrijgeven aangiften"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Opslaggebieden Zendvalk"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Migratie Manager IB aangiften 2021 - "))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("koppelingsbestand tussen software en almanak"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("SCHERM Persoon")).size() > 0) << Verslag(u);
    // The main window and every window opened answer each key with one action.
    EXPECT_FALSE(u.uit.contains(QLatin1String("DUBBELE SNELTOETS"))) << Verslag(u);
}

// "Verzendbestanden aanmaken " opens the make-send-files dialog of the
// running program; the empty medium took the standard one, and closing the
// dialog leaves the program running without an error.
TEST_F(ProgrammaDeur, VerzendbestandenAanmakenOpentHetVenster)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("verzenden"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Aanmaken verzendbestanden"))) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("nog niet beschikbaar"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("MEDIUM")), QStringLiteral("MEDIUM d")) << Verslag(u);
    if (Regel(u.uit, QStringLiteral("WAARSCHUWINGEN")) == QLatin1String("WAARSCHUWINGEN 1"))
        EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Waarschuwingen"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("SCHERM ")).size() > 0) << Verslag(u);
    // The page's warning button opens the warnings dialog too; Ctrl+Shift+F5 the debug window.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PAGINAWAARSCHUWING")), QStringLiteral("PAGINAWAARSCHUWING 1")) << Verslag(u);
    EXPECT_EQ(u.uit.count(QStringLiteral("DIALOOG Waarschuwingen")),
              Regel(u.uit, QStringLiteral("WAARSCHUWINGEN")) == QLatin1String("WAARSCHUWINGEN 1") ? 2 : 1)
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("DEBUGVENSTER")), QStringLiteral("DEBUGVENSTER 1")) << Verslag(u);
}

// Every key of the main window's key table, with Shift, Ctrl and Alt: the
// program goes on after each one.
TEST_F(ProgrammaDeur, ElkeToetsLaatHetProgrammaDraaien)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("toetsen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("TOETSEN")), QStringLiteral("TOETSEN 53")) << Verslag(u);
    EXPECT_FALSE(u.fout.contains(QLatin1String("Qt has caught an exception"))) << Verslag(u);
}

// Amounts typed on a box page and saved with Shift+F12 (the never-named
// return asks its name) are there again after the program was closed,
// started again and the return opened; closing with unsaved amounts asks
// to save them.
TEST_F(ProgrammaDeur, OpgeslagenBedragenBlijven)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst invoer = Draai(home.path(), QStringLiteral("invoer"));
    ASSERT_TRUE(invoer.klaar) << Verslag(invoer);
    ASSERT_EQ(invoer.code, 0) << Verslag(invoer);
    EXPECT_EQ(Regel(invoer.uit, QStringLiteral("GEWIJZIGD")), QStringLiteral("GEWIJZIGD 1")) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("DOOS ")).size() > 0) << Verslag(invoer);
    const QString voor = Regel(invoer.uit.section(QStringLiteral("GEWIJZIGD 1"), 1), QStringLiteral("DOOS "));
    EXPECT_TRUE(voor.endsWith(QLatin1String("TOTAAL 2000"))) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("NAAMVRAAG")).size() > 0) << Verslag(invoer);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^DOCUMENT (\\d+) GEWIJZIGD 0$"), QRegularExpression::MultilineOption)
            .match(invoer.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(invoer);
    const QString id = m.captured(1);
    ASSERT_NE(id.toInt(), 0);

    const Uitkomst heropen = Draai(home.path(), QStringLiteral("heropen"), {QStringLiteral("/d") + id});
    ASSERT_TRUE(heropen.klaar) << Verslag(heropen);
    EXPECT_EQ(heropen.code, 0) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT ") + id) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("DOOS ")), voor) << Verslag(heropen);
    EXPECT_TRUE(Foutregels(heropen.fout).isEmpty()) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("EIGEN TEKST ")).toLower(),
              QStringLiteral("eigen tekst deur jansen eigen tekst.rtf"))
        << Verslag(heropen);
    EXPECT_TRUE(heropen.uit.contains(QLatin1String("DIALOOG Bestandsbeheer"))) << Verslag(heropen);

    const Uitkomst sluiten = Draai(home.path(), QStringLiteral("sluiten"));
    ASSERT_TRUE(sluiten.klaar) << Verslag(sluiten);
    EXPECT_TRUE(Regel(sluiten.uit, QStringLiteral("MELDING")).contains(QLatin1String("U heeft gegevens gewijzigd")))
        << Verslag(sluiten);
    const QRegularExpressionMatch s =
        QRegularExpression(QStringLiteral("^GESLOTEN 1 DOCUMENT (\\d+)$"), QRegularExpression::MultilineOption)
            .match(sluiten.uit);
    ASSERT_TRUE(s.hasMatch()) << Verslag(sluiten);
    EXPECT_NE(s.captured(1).toInt(), 0);
    EXPECT_NE(s.captured(1), id);
}

// A return cut off between two blocks, as a file or as a stored document,
// is refused with one message that names it, and opens as nothing, not as
// a shorter return.
TEST_F(ProgrammaDeur, AfgebrokenAangiftebestandWordtGeweigerd)
{
    ASSERT_TRUE(home.isValid());
    const struct {
        const char* scenario;
        QString melding;
    } gevallen[] = {
        {"afgebroken", QStringLiteral("Het bestand %1/Afgebroken.A22a is onvolledig en is niet geopend").arg(home.path())},
        {"afgebroken-db", QStringLiteral("De aangifte is onvolledig en is niet geopend")},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.scenario);
        const Uitkomst u = Draai(home.path(), QLatin1String(geval.scenario));
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        EXPECT_FALSE(Regel(u.uit, QStringLiteral("AFGEBROKEN ")).isEmpty()) << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("GEOPEND")), QStringLiteral("GEOPEND 0 KAARTEN 0")) << Verslag(u);
        EXPECT_TRUE(u.uit.contains(QStringLiteral("MELDING Fout: ") + geval.melding)) << Verslag(u);
        // Said once: no second message that the data may be wrong.
        EXPECT_EQ(u.uit.count(QStringLiteral("MELDING ")), 1) << Verslag(u);
        EXPECT_FALSE(u.uit.contains(QStringLiteral("Fout bij openen van"))) << Verslag(u);
    }
}

// A return file with bytes added after its end, few or many, or an empty
// one: one message that says what is wrong with it, and nothing opened.
TEST_F(ProgrammaDeur, BeschadigdAangiftebestandGeeftEenMelding)
{
    ASSERT_TRUE(home.isValid());
    const QString teVeel = QStringLiteral("De stream bevat gegevens die niet bij de aangifte horen");
    const struct {
        const char* scenario;
        QString melding;
    } gevallen[] = {
        {"beschadigd-3", teVeel},
        {"beschadigd-20", teVeel},
        {"beschadigd-0", QStringLiteral("Het bestand %1/Beschadigd.A22a is leeg en is niet geopend").arg(home.path())},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.scenario);
        const Uitkomst u = Draai(home.path(), QLatin1String(geval.scenario));
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("GEOPEND")), QStringLiteral("GEOPEND 0 KAARTEN 0")) << Verslag(u);
        EXPECT_TRUE(u.uit.contains(geval.melding)) << Verslag(u);
        EXPECT_EQ(u.uit.count(QStringLiteral("MELDING ")), 1) << Verslag(u);
        EXPECT_FALSE(u.uit.contains(QStringLiteral("onvolledig"))) << Verslag(u);
        EXPECT_FALSE(u.uit.contains(QStringLiteral("Gegevens kunnen onjuist zijn"))) << Verslag(u);
    }
}

// The keyboard reaches the fields: the quick search (Ctrl+O) opens with the
// focus in its text field, Enter on an empty text says what is missing and
// leaves the dialog open; F1 is one action, not an ambiguous key.
TEST_F(ProgrammaDeur, ToetsenbordBereiktDeVelden)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("focus"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_FALSE(u.fout.contains(QLatin1String("Ambiguous shortcut"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("ZOEKFOCUS")), QStringLiteral("ZOEKFOCUS ZoekTekst")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GETYPT")), QStringLiteral("GETYPT Deur")) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("Vul de zoektekst in: Achternaam."))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NOG OPEN")), QStringLiteral("NOG OPEN 1")) << Verslag(u);
}

// An open return: every item of the Bestand menu that is offered opens its
// window, and neither those windows nor any screen of the program shows a
// year code instead of a year. The print dialog follows the print method of
// the preferences, and its "tekstverwerker" opens the texts to edit.
// "Opslaan als" is hidden while returns live in the database, and logging
// in under another name is offered only in a secured database.
TEST_F(ProgrammaDeur, BestandMenuOpentZijnVenstersZonderJaarcodes)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst invoer = Draai(home.path(), QStringLiteral("invoer"));
    ASSERT_TRUE(invoer.klaar) << Verslag(invoer);
    const QString id = QRegularExpression(QStringLiteral("^DOCUMENT (\\d+) GEWIJZIGD 0$"), QRegularExpression::MultilineOption)
                           .match(invoer.uit)
                           .captured(1);
    ASSERT_FALSE(id.isEmpty()) << Verslag(invoer);
    const Uitkomst u = Draai(home.path(), QStringLiteral("bestandmenu"), {QStringLiteral("/d") + id});
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_GE(Regel(u.uit, QStringLiteral("SCHERMEN ")).section(u' ', 1).toInt(), 8) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("JAARCODE"))) << Verslag(u);
    for (const char* naam : {"axNieuw", "axOpenen", "axConverteren", "axBestandsbeheerGroot",
                             "axPrinterinstellingen", "axAfdrukinstellingen", "axAfdrukken", "axSerieAfdrukken",
                             "axAfdrukSamenvoegenAangever"})
        EXPECT_TRUE(u.uit.contains(QStringLiteral("MENUITEM %1 1").arg(QLatin1String(naam)))) << naam << Verslag(u);
    // Each enabled item with a window of its own opened it.
    static const QRegularExpression aan(QStringLiteral("^MENUITEM (\\w+) 1$"), QRegularExpression::MultilineOption);
    for (auto m = aan.globalMatch(u.uit); m.hasNext();) {
        const QString naam = m.next().captured(1);
        if (naam == QLatin1String("axOpslaan") || naam == QLatin1String("axAfsluiten") || naam.startsWith(QLatin1String("axReopen")))
            continue;
        EXPECT_TRUE(u.uit.contains(QStringLiteral("VENSTER ") + naam + u' ')) << naam.toStdString() << Verslag(u);
    }
    EXPECT_TRUE(u.uit.contains(QLatin1String("VENSTER axAfdrukSamenvoegenAangever Afdrukken teksten met gegevens uit de aangifte")))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("EENVOUDIG")), QStringLiteral("EENVOUDIG 1")) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("VENSTER axAfdrukken Selecteer te bewerken tekstbestanden"))) << Verslag(u);
}

// A new return through the wizard (Ctrl+N): the client is chosen from the
// database, the return is named and stored at once as that client's
// document, linked to the client as declarant, with the client's return row
// pointing to it.
TEST_F(ProgrammaDeur, NieuweAangifteViaDeWizard)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("nieuw"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    const QString klant = Regel(u.uit, QStringLiteral("KLANT ")).section(u' ', 1);
    ASSERT_FALSE(klant.isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("WIZARD")), QStringLiteral("WIZARD Wizard nieuwe aangifte")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("KIES")), QStringLiteral("KIES 1")) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("AANGEVER")).contains(QLatin1String("Wizardsma"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NAAMVELD")), QStringLiteral("NAAMVELD kgNaamAangifte")) << Verslag(u);
    // No message on the way: the new document is the user's own, and opens for editing.
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("MELDING")).isEmpty()) << Verslag(u);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^DOCUMENT (\\d+) NAAM Wizard aangifte PERSOON (\\d+) GEWIJZIGD 0$"),
                           QRegularExpression::MultilineOption)
            .match(u.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(u);
    const QString id = m.captured(1);
    EXPECT_NE(id.toInt(), 0);
    EXPECT_EQ(m.captured(2), klant);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("KOPPELING")), QStringLiteral("KOPPELING ") + klant + QStringLiteral(" A"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("AANGIFTERIJ")), QStringLiteral("AANGIFTERIJ ") + id) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("ACTIE axDocumentEigenschappen")),
              QStringLiteral("ACTIE axDocumentEigenschappen 1"))
        << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Document eigenschappen"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Rapportageinstellingen"))) << Verslag(u);
}

// Last year's return file converted through the menu lands in the program's
// own database as a converted document of a new client (the declarant's
// link), free of claims, and opens from the open dialog.
TEST_F(ProgrammaDeur, ConversieKomtInDeDatabase)
{
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("converteren"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("KEUZES")), QStringLiteral("KEUZES 1 1 1")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("BESTANDEN")), QStringLiteral("BESTANDEN 1")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("DIALOOG Converteren")), QStringLiteral("DIALOOG Converteren")) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("MELDING")).isEmpty()) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("RESULTATEN")).endsWith(QStringLiteral("Conversma geconverteerd"))) << Verslag(u);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^GEPLAATST (\\d+) FLAG 1 CLAIM [1-9]\\d*$"), QRegularExpression::MultilineOption)
            .match(u.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("KOPPELING")), QStringLiteral("KOPPELING A ") + m.captured(1) + QStringLiteral(" 111222333 Bswkvk9661")) << Verslag(u);
    // The single converted return is opened at once, saved with its status
    // (no longer a converted document) and held by the user.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NA CONVERSIE")),
              QStringLiteral("NA CONVERSIE ") + m.captured(1) + QStringLiteral(" Algemeen/Planning"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("OPENDIALOOG")), QStringLiteral("OPENDIALOOG 1 conversma.a22a")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEOPEND")), QStringLiteral("GEOPEND ") + m.captured(1) + QStringLiteral(" Conversma"))
        << Verslag(u);
    // Last year's database returns are listed for conversion; closing the
    // list opens again the return that was open.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("DBCONVERSIE")),
              QStringLiteral("DBCONVERSIE Converteren uit Kalvor2021 database 0"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NA DBCONVERSIE")), QStringLiteral("NA DBCONVERSIE ") + m.captured(1)) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("VOLGJAARDOCUMENTEN")), QStringLiteral("VOLGJAARDOCUMENTEN 1")) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder); }
