// An adviser's daily roads beside the return itself, each walked in the real
// program as main() starts it, offscreen, on a throw-away home with a fresh
// embedded database: the annual accounts of an enterprise, an objection
// against an assessment typed in by hand, the first covering letter, the
// migration manager's lists, the client's documents and Escape on the
// program's questions. Every run of the program is a process of its own
// (this test program starts itself with "--programma").

#include "annualaccounts/jaarstukdocumenten.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "app/programma.h"
#include "returndoc/ondernemingen.h"
#include "screens/afmeldenuitstel.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "controls/dirdialog.h"
#include "filing/verzendinstellingendialog.h"
#include "foundation/tarvonikini.h"
#include "shell/openaangifte.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/statusregels.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "migration/klantsync.h"
#include "migration/migratiedialog.h"
#include "screens/doosform.h"
#include "screens/jaarstukoverzichtdialog.h"
#include "screens/nieuwejaarstukkendialog.h"
#include "screens/statusdialogen.h"
#include "screens/statusform.h"
#include "screens/tavtreeviewform.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/afdrukjaarstukkendialog.h"
#include "shell/inbezwaardialog.h"
#include "shell/kiesaanslagdialog.h"
#include "shell/nieuweaanslagdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <gtest/gtest.h>

#include <QPdfDocument>

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// What the screen on display is, with its page and the tree beside it: the
// number of nodes and the selected one.
void ToonScherm(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    auto* boom = dynamic_cast<TfrmTavTreeView*>(hoofd.BoomForm);
    int knopen = 0;
    QString gekozen;
    if (boom) {
        knopen = boom->AlleNodes().size();
        if (!boom->Boom()->selectedItems().isEmpty()) gekozen = boom->Boom()->selectedItems().first()->text(0);
    }
    Meld(uit, QStringLiteral("%1 %2/%3 BOOM %4 %5")
                  .arg(wat, scherm ? scherm->GeefWeergaveNaam() : QString(), scherm ? scherm->GeefPaginaNaam() : QString())
                  .arg(knopen)
                  .arg(gekozen));
}

// Clicks the link of the page on display whose target starts with `doel`.
bool KlikLink(TOrvHoofdForm& hoofd, const QString& doel)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    if (!scherm) return false;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (QLabel* label : scherm->findChildren<QLabel*>()) {
        const QRegularExpressionMatch m = href.match(label->text());
        if (!label->isVisible() || !m.hasMatch() || !m.captured(1).startsWith(doel)) continue;
        emit label->linkActivated(m.captured(1));
        Verwerk(20);
        return true;
    }
    return false;
}

// A SELECT's first column, row by row, from the program's own database.
QStringList Kolom(const QString& sql, const QString& veld)
{
    QStringList waarden;
    for (TTavDataSet q(cursorsoort::Vooruit, sql); !q.Eof(); q.Next()) waarden << q.Waarde(veld).toString();
    return waarden;
}

void BewaarJaarstukken(TOrvHoofdForm& hoofd, QTextStream& uit);

// The result the return takes from the annual accounts (their link record),
// once the assessments screen (Ctrl+F4) has recalculated.
void MeldResultaat(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat)
{
    Druk(Qt::Key_F4, Qt::ControlModifier);
    Verwerk(20);
    if (const TOnderneming* o = Ondernemingen().Huidige())
        Meld(uit, QStringLiteral("%1 %2").arg(wat).arg(o->Link.Int32(ond::OffResultaat)));
}

// The enterprise and its annual accounts: the screen, the overview's letter,
// a link, a cost line, and the profit it gives on the assessments screen.
void JaarstukRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.eigen = [&uit, eerder = beantwoorder.eigen](QWidget* w) {
        if (eerder && eerder(w)) return true;
        if (WerkNieuweJaarstukken(w, uit, QStringLiteral("Bakkerij De Eik"))) return true;
        return WerkEenmaal<TFrmTussenJaarstukken>(w, [&uit](TFrmTussenJaarstukken& overzicht) -> QWidget* {
            Meld(uit, QStringLiteral("OVERZICHT ") + overzicht.windowTitle());
            // "m": the costs of raw materials and work contracted out.
            if (auto* letter = overzicht.findChild<QToolButton*>(QStringLiteral("sbm"))) return letter;
            overzicht.reject();
            return nullptr;
        });
    };
    Druk(Qt::Key_F2, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("Situatie"))) return Meld(uit, QStringLiteral("GEEN SITUATIE"));
    for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
        if (knop->isVisible() && knop->text() == QLatin1String("4")) Klik(knop);
    Druk(Qt::Key_F7, Qt::ControlModifier);
    Verwerk(20);
    ToonScherm(hoofd, uit, QStringLiteral("JAARSTUKKEN"));
    if (QPushButton* nieuw = Knop(hoofd.ActieveSubForm(), QStringLiteral("Nieuw"))) Klik(nieuw);
    Verwerk(40);
    auto* lijst = hoofd.ActieveSubForm()->findChild<QTreeWidget*>(QStringLiteral("lvOndernemingen"));
    if (!lijst || lijst->topLevelItemCount() == 0) return Meld(uit, QStringLiteral("GEEN ONDERNEMING"));
    Meld(uit, QStringLiteral("ONDERNEMING ") + lijst->topLevelItem(0)->text(0).trimmed());
    // The row opened: the overview of the annual accounts, where a letter jumps to its page.
    lijst->setCurrentItem(lijst->topLevelItem(0));
    Verwerk(20);
    emit lijst->itemActivated(lijst->currentItem(), 0);
    Verwerk(40);
    ToonScherm(hoofd, uit, QStringLiteral("LETTER"));
    BewaarAfdruk(&hoofd, QStringLiteral("jaarstukken-letter"));
    if (!KlikLink(hoofd, QStringLiteral("1701.00"))) return Meld(uit, QStringLiteral("GEEN LINK"));
    ToonScherm(hoofd, uit, QStringLiteral("LINK"));
    if (TDoos* doos = ZichtbareDoos(hoofd)) {
        QStringList koppen;
        for (const TKolomDef& k : doos->KolomDefs()) koppen << k.Kop;
        Meld(uit, QStringLiteral("KOLOMMEN ") + koppen.join(u'|'));
    }
    TypRijen(hoofd, {{QStringLiteral("Inkoop meel"), QStringLiteral("25000")}}, uit);
    BewaarAfdruk(&hoofd, QStringLiteral("jaarstukken-kosten"));
    MeldResultaat(hoofd, uit, QStringLiteral("RESULTAAT"));
    BewaarJaarstukken(hoofd, uit);
}

// The annual accounts' road, then the commercial report made as PDF files
// from "Afdrukken jaarstukken".
void JaarrapportRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    JaarstukRoute(hoofd, beantwoorder, uit);
    beantwoorder.eigen = [&uit, eerder = beantwoorder.eigen](QWidget* w) {
        if (eerder && eerder(w)) return true;
        auto* afdruk = qobject_cast<TfrmAfdrukJaarstukken*>(w);
        if (!afdruk) return false;
        if (!Eenmaal(w, 0)) return true;
        Klik(afdruk->CbxBalanscompact);
        Meld(uit, QStringLiteral("PDF %1").arg(afdruk->sbPdf->isEnabled() ? 1 : 0));
        QTimer::singleShot(0, afdruk, [afdruk] {
            Klik(afdruk->sbPdf);
            Klik(afdruk->bbTerug);
        });
        return true;
    };
    QAction* actie = hoofd.Actie(QStringLiteral("axAfdrukkenJaarstukken"));
    if (!actie || !actie->isEnabled()) return Meld(uit, QStringLiteral("GEEN AFDRUKKEN JAARSTUKKEN"));
    actie->trigger();
    Verwerk(20);
    Meld(uit, QStringLiteral("TEKSTEN ") + hoofd.TekstenMap);
}

// Saves the return with its annual accounts; what the database then holds
// as the annual accounts' description.
void BewaarJaarstukken(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    Druk(Qt::Key_S, Qt::ControlModifier);
    Verwerk(20);
    Meld(uit, QStringLiteral("OMSCHRIJVING ") +
                  Kolom(QStringLiteral("SELECT Omschrijving FROM TavDocumenten WHERE Flag IN (1, 3) AND SoortDocument = '") +
                        jaarstukdoc::Soort() + u'\'', QStringLiteral("Omschrijving"))
                      .join(u'|'));
}

// The return opened again: the enterprise's row and the result of its stored
// cost line, a second cost line and a save.
void JaarstukkenHeropend(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Jansen")); };
    Druk(Qt::Key_O, Qt::ControlModifier);
    Verwerk(20);
    Druk(Qt::Key_F7, Qt::ControlModifier);
    Verwerk(20);
    auto* lijst = hoofd.ActieveSubForm()->findChild<QTreeWidget*>(QStringLiteral("lvOndernemingen"));
    if (!lijst || lijst->topLevelItemCount() == 0) return Meld(uit, QStringLiteral("GEEN ONDERNEMING"));
    Meld(uit, QStringLiteral("ONDERNEMING ") + lijst->topLevelItem(0)->text(0).trimmed());
    MeldResultaat(hoofd, uit, QStringLiteral("GEOPEND"));
    hoofd.GaNaarTocTekst(QStringLiteral("1701.00"));
    Verwerk(20);
    TypRijen(hoofd, {{}, {QStringLiteral("Inkoop gist"), QStringLiteral("5000")}}, uit);
    MeldResultaat(hoofd, uit, QStringLiteral("RESULTAAT"));
    BewaarJaarstukken(hoofd, uit);
}

// The first covering letter from the letter the program placed at its start.
void BriefRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.eigen = [&uit, eerder = beantwoorder.eigen](QWidget* w) {
        return (eerder && eerder(w)) || WerkAfdrukDialoog(w, uit, {QStringLiteral("Aanbiedingsbrief")});
    };
    Meld(uit, QStringLiteral("BRIEVEN %1 %2").arg(hoofd.BrievenMap, QDir(hoofd.BrievenMap).entryList(QDir::Files).join(u',')));
    Druk(Qt::Key_P, Qt::ControlModifier);
    Verwerk(20);
    Meld(uit, QStringLiteral("TEKSTEN ") + hoofd.TekstenMap);
}

// The client's documents on "Algemeen": a PDF added with "Document
// toevoegen", then a file that is gone.
void DocumentRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    QString gekozen;
    bool wegNaKeuze = false;
    const auto maak = [&gekozen](const QString& naam) {
        gekozen = QDir::home().filePath(naam);
        QFile f(gekozen);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n%%EOF\n");
    };
    maak(QStringLiteral("Jaaropgave 2021.pdf"));
    beantwoorder.eigen = [&uit, &gekozen, &wegNaKeuze, eerder = beantwoorder.eigen](QWidget* w) {
        if (eerder && eerder(w)) return true;
        auto* kies = qobject_cast<QFileDialog*>(w);
        if (!kies) return false;
        Meld(uit, QStringLiteral("KIES ") + kies->windowTitle());
        // The path typed in the name field, as a user does: selectFile()
        // leaves a name field that has the focus as it is, and OK then
        // chooses nothing.
        auto* naam = kies->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!naam) return false;
        naam->setText(gekozen);
        QMetaObject::invokeMethod(kies, "accept");
        // Somebody else moved the file away while it was being chosen.
        if (wegNaKeuze) QFile::remove(gekozen);
        return true;
    };
    Druk(Qt::Key_F6, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("Documenten"))) return Meld(uit, QStringLiteral("GEEN DOCUMENTEN"));
    auto* lijst = hoofd.ActieveSubForm()->findChild<TTavDbLijst*>(QStringLiteral("dblDocumenten"));
    if (!lijst) return Meld(uit, QStringLiteral("GEEN LIJST"));
    Meld(uit, QStringLiteral("LIJST %1").arg(lijst->RijAantal()));
    QPushButton* toevoegen = Knop(hoofd.ActieveSubForm(), QStringLiteral("Document toevoegen"));
    if (!toevoegen) return Meld(uit, QStringLiteral("GEEN KNOP"));
    Klik(toevoegen);
    Verwerk(20);
    QStringList namen;
    for (int r = 0; r < lijst->RijAantal(); ++r) namen << lijst->Waarde(r, QStringLiteral("Bestandsnaam")).toString();
    Meld(uit, QStringLiteral("TOEGEVOEGD %1 %2").arg(lijst->RijAantal()).arg(namen.join(u',')));
    BewaarAfdruk(&hoofd, QStringLiteral("documenten"));
    maak(QStringLiteral("weg.pdf"));
    wegNaKeuze = true;
    Klik(toevoegen);
    Verwerk(20);
    Meld(uit, QStringLiteral("NA FOUT %1").arg(lijst->RijAantal()));
}

// Five clients with a return each, in the five states of the migration
// manager: not sent, sent, uploaded, migrated and failed; then the manager's
// tabs as the user clicks them.
void MigratieRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    static const char* const namen[] = {"Akkerman", "Bosman", "Claassen", "Dekker", "Evers"};
    static const char* const bsns[] = {"223456780", "223456792", "223456809", "223456810", "223456822"};
    QList<int> documenten{hoofd.DocumentID};
    TPersoonInvoer persoon = kAangever;
    beantwoorder.antwoord = mr::Yes;  // the open return is saved before the next
    beantwoorder.eigen = [&uit, &persoon, eerder = beantwoorder.eigen](QWidget* w) {
        const auto lijsten = [&uit](TdlgMigratie& dialoog) -> QWidget* {
            TdlgMigratie* manager = &dialoog;
            QTimer::singleShot(0, manager, [manager, &uit] {
                for (int tab = 0; tab < manager->TabControl->count(); ++tab) {
                    manager->TabControl->setCurrentIndex(tab);
                    Verwerk(20);
                    QStringList rijen;
                    for (int r = 0; r < manager->Lijst->RijAantal(); ++r)
                        rijen << manager->Lijst->Waarde(r, QStringLiteral("Document")).toString() + u'/' +
                                     manager->Lijst->Waarde(r, QStringLiteral("StatusMigratie")).toString();
                    Meld(uit, QStringLiteral("TAB %1 %2 MIGREER %3 %4")
                                  .arg(manager->TabControl->tabText(tab))
                                  .arg(manager->Lijst->RijAantal())
                                  .arg(manager->bbMigreer->isVisible() && manager->bbMigreer->isEnabled() ? 1 : 0)
                                  .arg(rijen.join(u',')));
                    BewaarAfdruk(manager, QStringLiteral("migratie-%1").arg(tab));
                }
                manager->reject();
            });
            return nullptr;
        };
        return WerkEenmaal<TdlgMigratie>(w, lijsten) || WerkNieuweKlant(w, uit, &persoon, persoon.achternaam + QStringLiteral(" 2021"));
    };
    for (int i = 1; i < 5; ++i) {
        persoon.achternaam = QLatin1String(namen[i]);
        persoon.bsn = QLatin1String(bsns[i]);
        documenten << NieuweAangifte(hoofd);
        Druk(Qt::Key_S, Qt::ControlModifier);
    }
    Meld(uit, QStringLiteral("AANGIFTEN ") + [&] {
        QStringList ids;
        for (int id : documenten) ids << QString::number(id);
        return ids.join(u',');
    }());
    // The second client's return was sent; the last three went to the cloud.
    VoerSQLuitMetParameters(QStringLiteral("UPDATE TavUitSchatVelden SET AangifteVerzonden = ? WHERE Jaar = 2021 AND KlantID IN "
                                           "(SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = ?)"),
                            {QDateTime(QDate(2022, 4, 1), QTime(10, 0)), documenten.value(1)});
    const int staten[] = {30, 60, 70};
    for (int i = 0; i < 3; ++i) ZetMigratieStatus(documenten.value(2 + i), staten[i], QStringLiteral("sessie-%1").arg(i));
    if (QAction* actie = hoofd.Actie(QStringLiteral("axMigratieManager"))) actie->trigger();
    Verwerk(20);
    // The return that was open is read again, with its claim.
    Meld(uit, QStringLiteral("NA MANAGER %1 %2 %3")
                  .arg(hoofd.DocumentID == documenten.last() ? 1 : 0)
                  .arg(HuidigBestand())
                  .arg(Kolom(QStringLiteral("SELECT LockGebruikerID FROM TavDocumenten WHERE ID = %1").arg(documenten.last()),
                             QStringLiteral("LockGebruikerID"))
                           .value(0)));
}

// The return's tasks finished on "Algemeen" until the assessment is
// awaited; then "Aanslagen..." without an assessment moves the return into
// objection, where "Bezwaar en beroep" offers the chooser: an assessment typed
// in, shown from the objection, its comparison with the computed one, and the
// objection started again from there.
void AanslagRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.antwoord = mr::Yes;
    // The objection dialog the status screen opens; the one the comparison
    // opens later is only looked at.
    auto bezwaren = std::make_shared<int>(0);
    beantwoorder.eigen = [&uit, bezwaren, eerder = beantwoorder.eigen](QWidget* w) {
        if (eerder && eerder(w)) return true;
        if (auto* bezwaar = qobject_cast<TdlgInBezwaar*>(w)) {
            if (!bezwaar->property("bezwaarNr").isValid()) bezwaar->setProperty("bezwaarNr", ++*bezwaren);
            if (bezwaar->property("bezwaarNr").toInt() != 1) return false;
            // First the objection's assessment chosen, then its number clicked to show it.
            if (bezwaar->Data().Huidig[0].AanslagID == 0) {
                if (Eenmaal(w, 0)) {
                    Meld(uit, QStringLiteral("BEZWAAR ") + bezwaar->windowTitle());
                    KlikStraks(bezwaar->Fasen[0].btnAanslagNr);
                }
            } else if (Eenmaal(w, 1)) {
                Meld(uit, QStringLiteral("BEZWAAR AANSLAG ") + bezwaar->Fasen[0].LAanslagNr->text());
                QTimer::singleShot(0, bezwaar, [bezwaar] { emit bezwaar->Fasen[0].LAanslagNr->linkActivated(QString()); });
            }
            return true;
        }
        return WerkEenmaal<TfrmNieuweStatus>(w, [&uit](TfrmNieuweStatus& status) -> QWidget* {
                   // The first status the return may go to; in the assessment
                   // task the objection.
                   QStringList keuzes;
                   QAbstractButton* gekozen = nullptr;
                   QAbstractButton* bezwaar = nullptr;
                   for (QAbstractButton* b : status.rgNieuweStatus->buttons()) {
                       keuzes << b->text();
                       if (!b->isEnabled() || !b->isVisible()) continue;
                       if (!gekozen) gekozen = b;
                       if (!bezwaar && b->text().contains(QLatin1String("in bezwaar"))) bezwaar = b;
                   }
                   Meld(uit, QStringLiteral("STATUS ") + keuzes.join(u'|'));
                   if (bezwaar) gekozen = bezwaar;
                   if (gekozen) Klik(gekozen);
                   return status.bbZetStatus;
               }) ||
               WerkEenmaal<TdlgKiesAanslag>(w, [&uit](TdlgKiesAanslag& kies) -> QWidget* {
                   Meld(uit, QStringLiteral("KIES %1 %2 %3")
                                 .arg(kies.windowTitle())
                                 .arg(kies.lvAanslagen->topLevelItemCount())
                                 .arg(kies.btnNieuweAanslag->text()));
                   return kies.btnNieuweAanslag;
               }) ||
               WerkEenmaal<TdlgNieuweAanslag>(w, [&uit](TdlgNieuweAanslag& nieuw) -> QWidget* {
                   // A final income-tax assessment of 15 June 2022.
                   nieuw.edDatum->clear();
                   Typ(nieuw.edDatum, QStringLiteral("15062022"));
                   KiesInLijst(nieuw.cmbMiddel, QStringLiteral("Inkomstenbelasting"));
                   KiesInLijst(nieuw.cmbSoortAanslag, QStringLiteral("Definitieve aanslag"));
                   Meld(uit, QStringLiteral("NIEUW %1 %2").arg(nieuw.windowTitle(), nieuw.clAanslagnummer->text()));
                   return nieuw.btnVerder;
               }) ||
               WerkEenmaal<TdlgShowAanslag>(w, [&uit](TdlgShowAanslag& aanslag) -> QWidget* {
                   Meld(uit, QStringLiteral("AANSLAG ") + aanslag.windowTitle());
                   Typ(aanslag.Frame->kgBedrag, QStringLiteral("30000"));
                   Typ(aanslag.Frame->kgBelasting, QStringLiteral("9000"));
                   BewaarAfdruk(&aanslag, QStringLiteral("aanslag-getypt"));
                   return aanslag.bbSluiten;
               }) ||
               WerkEenmaal<TfrmAanslagVerg>(w, [&uit](TfrmAanslagVerg& vergelijk) -> QWidget* {
                   Meld(uit, QStringLiteral("VERGELIJK %1 BEREKEND %2 AANSLAG %3")
                                 .arg(vergelijk.windowTitle(), vergelijk.Frame->clBelInk_ORV_Box1->text(),
                                      vergelijk.Frame->kgBedrag->text()));
                   Meld(uit, QStringLiteral("BEREKEND BETAALD %1 TE BETALEN %2")
                                 .arg(vergelijk.Frame->clAansl_ORVBetaald->text(), vergelijk.Frame->clAansl_ORVIbTot->text()));
                   BewaarAfdruk(&vergelijk, QStringLiteral("aanslag-vergelijk"));
                   return vergelijk.btnBezwaar;
               });
    };
    // A wage of 40,000 with 12,500 wage tax withheld.
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("12500"), QStringLiteral("40000")}}, uit);
    hoofd.Calchoofdform();
    Meld(uit, QStringLiteral("UITKOMST %1").arg(Item(SectieVanPersoon(0), 0, 656)));
    // The return marked as sent electronically, as "Aangifte markeren als verzonden" does.
    if (TTavDataModule* dm = GetDataModule())
        LegAfmeldingVast(*dm, 0, QStringLiteral("01052022"), QStringLiteral("e"), hoofd.StatusRegels.GetAangifteIDs(0),
                         IngelogdeGebruikerID(*dm));
    Druk(Qt::Key_S, Qt::ControlModifier);
    Druk(Qt::Key_F6, Qt::ControlModifier);
    Verwerk(20);
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    auto* taak = scherm ? scherm->findChild<QLabel*>(QStringLiteral("LHuidigeTaak")) : nullptr;
    auto* aanslagen = scherm ? scherm->findChild<QPushButton*>(QStringLiteral("bbAanslagen")) : nullptr;
    auto* afronden = scherm ? scherm->findChild<QPushButton*>(QStringLiteral("bbVolgendeTaak")) : nullptr;
    if (!taak || !aanslagen || !afronden) return Meld(uit, QStringLiteral("GEEN STATUSSCHERM"));
    for (int i = 0; i < 10 && !aanslagen->isVisible(); ++i) {
        Meld(uit, QStringLiteral("TAAK ") + taak->text());
        if (!afronden->isVisible()) break;
        Klik(afronden);
        Verwerk(20);
    }
    Meld(uit, QStringLiteral("TAAK ") + taak->text());
    BewaarAfdruk(&hoofd, QStringLiteral("aanslag-status"));
    if (!aanslagen->isVisible()) return Meld(uit, QStringLiteral("GEEN AANSLAGEN"));
    Klik(aanslagen);
    Verwerk(20);
    Meld(uit, QStringLiteral("NA AANSLAGEN ") + taak->text());
    auto* bezwaar = scherm->findChild<QPushButton*>(QStringLiteral("bbBezwaar"));
    if (!bezwaar || !bezwaar->isVisible()) return Meld(uit, QStringLiteral("GEEN BEZWAAR"));
    Klik(bezwaar);
    Verwerk(20);
}

// The return saved and locked as the send window's "Vergrendelen" does, then
// unlocked on the return's screen from the menu Controle -> "Ontgrendelen
// aangifte": what the window, the annual accounts' "Nieuw" and the database
// then say, and again after the return is opened anew.
void OntgrendelRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.antwoord = mr::OK;
    const int doc = hoofd.DocumentID;
    auto staat = [&](const QString& wat) {
        const QStringList db = Kolom(QStringLiteral("SELECT AlleenLezen FROM TavDocumenten WHERE ID = %1").arg(doc),
                                     QStringLiteral("AlleenLezen"));
        QAction* ontgrendel = hoofd.Actie(QStringLiteral("axOntgrendel"));
        Meld(uit, QStringLiteral("%1 ALLEENLEZEN %2 DB %3 MENU %4")
                      .arg(wat)
                      .arg(hoofd.AlleenLezen ? 1 : 0)
                      .arg(db.value(0))
                      .arg(ontgrendel && ontgrendel->isVisible() ? QStringLiteral("ontgrendelen") : QStringLiteral("vergrendelen")));
    };
    hoofd.MarkeerAangifteGewijzigd();
    hoofd.OpslaanEnVergrendel();
    Verwerk(20);
    hoofd.GaNaarSubForm(QStringLiteral("Aangifte"));
    Verwerk(20);
    staat(QStringLiteral("VERGRENDELD"));
    // The workflow screen stays editable on a locked return; its menu still
    // offers the unlock of the return.
    hoofd.ToonSubForm(QStringLiteral("Algemeen"), QString(), TsubFrmStatus::pPlanning);
    Verwerk(20);
    staat(QStringLiteral("PLANNING"));
    QAction* ontgrendel = hoofd.Actie(QStringLiteral("axOntgrendel"));
    if (!ontgrendel || !ontgrendel->isEnabled()) return Meld(uit, QStringLiteral("GEEN ONTGRENDELEN"));
    ontgrendel->trigger();
    Verwerk(20);
    staat(QStringLiteral("ONTGRENDELD"));
    // The annual accounts' "Nieuw" refuses a read-only return.
    hoofd.GaNaarSubForm(QStringLiteral("Jaarstukken"));
    Verwerk(20);
    if (QPushButton* nieuw =
            hoofd.ActieveSubForm() ? hoofd.ActieveSubForm()->findChild<QPushButton*>(QStringLiteral("bbNieuw")) : nullptr) {
        beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweJaarstukken(w, uit, QStringLiteral("Bakkerij De Eik")); };
        Klik(nieuw);
        Verwerk(20);
    }
    Druk(Qt::Key_S, Qt::ControlModifier);
    Verwerk(20);
    hoofd.LeesGegevens(doc);
    Verwerk(20);
    staat(QStringLiteral("HEROPEND"));
}

// The screens that need a settled personal situation, asked for with every
// key and menu item that leads to them, before and after the situation is
// answered; paging back with no return open; and the client's documents of
// the start-up return, which is nobody's.
void SituatieRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const auto waar = [&](const QString& stap) {
        TTavSubForm* scherm = hoofd.ActieveSubForm();
        Meld(uit, QStringLiteral("WAAR %1 %2").arg(stap, scherm ? scherm->GeefWeergaveNaam() : QStringLiteral("-")));
    };
    // No return open: on the first page of the person screen "previous page"
    // leads nowhere.
    waar(QStringLiteral("START"));
    Druk(Qt::Key_PageUp);
    waar(QStringLiteral("PAGEUP"));
    // The workflow screen's list of the client's documents without a client.
    hoofd.ToonSubForm(QStringLiteral("Algemeen"), QString(), TsubFrmStatus::pDocumenten);
    Verwerk(20);
    auto* lijst = hoofd.ActieveSubForm()->findChild<TTavDbLijst*>(QStringLiteral("dblDocumenten"));
    Meld(uit, QStringLiteral("DOCUMENTEN %1").arg(lijst ? lijst->RijAantal() : -1));
    hoofd.GaNaarSubForm(QStringLiteral("Persoon"));
    Verwerk();

    beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
    Druk(Qt::Key_N, Qt::ControlModifier);
    for (int i = 0; i < 40 && hoofd.DocumentID == 0; ++i) Verwerk();
    Meld(uit, QStringLiteral("DOCUMENT %1 SITUATIE %2").arg(hoofd.DocumentID).arg(BerekeningsvariantGegevens().SituatieCompleet));
    // Every road to the three screens while the situation is open.
    const auto probeer = [&](const QString& ronde) {
        hoofd.GaNaarSubForm(QStringLiteral("Persoon"));
        Verwerk();
        Druk(Qt::Key_PageDown, Qt::AltModifier);
        waar(ronde + QStringLiteral(" ALT+PAGEDOWN"));
        hoofd.GaNaarSubForm(QStringLiteral("Persoon"));
        Verwerk();
        for (int i = 0; i < 40 && hoofd.ActieveSubForm() && hoofd.ActieveSubForm()->GeefWeergaveNaam() == QLatin1String("Persoon"); ++i)
            Druk(Qt::Key_PageDown);
        waar(ronde + QStringLiteral(" PAGEDOWN"));
        hoofd.GaNaarSubForm(QStringLiteral("Persoon"));
        Verwerk();
        Druk(Qt::Key_F5, Qt::ControlModifier);
        waar(ronde + QStringLiteral(" CTRL+F5"));
        for (const char* naam : {"axAangifte", "axAanslagen"}) {
            hoofd.GaNaarSubForm(QStringLiteral("Persoon"));
            Verwerk();
            if (QAction* actie = hoofd.Actie(QLatin1String(naam))) actie->trigger();
            Verwerk();
            waar(ronde + u' ' + QLatin1String(naam));
        }
    };
    probeer(QStringLiteral("OPEN"));
    // The situation answered as on the person screen: no partner ("Anders").
    ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    hoofd.Calchoofdform();
    probeer(QStringLiteral("COMPLEET"));
}

// An error reported while a return is open names its document and file in
// the database's error log.
void FoutregelRoute(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    FoutMelding(QStringLiteral("Proef van het foutenlogboek"), true);
    Verwerk(20);
    for (TTavDataSet rij(cursorsoort::Vooruit,
                         QStringLiteral("SELECT DocumentID, Bestandsnaam, SubForm FROM TavFoutMeldingen "
                                        "WHERE Foutmelding = 'Proef van het foutenlogboek'"));
         !rij.Eof(); rij.Next())
        Meld(uit, QStringLiteral("FOUTREGEL %1|%2|%3")
                      .arg(rij.Waarde(QStringLiteral("DocumentID")).toInt())
                      .arg(rij.Waarde(QStringLiteral("Bestandsnaam")).toString(),
                           rij.Waarde(QStringLiteral("SubForm")).toString()));
    Meld(uit, QStringLiteral("OPEN %1|%2").arg(hoofd.DocumentID).arg(HuidigBestand()));
}

// The send settings' report folder chosen with "wijzigen...", where a central
// settings file holds it: the folder the program then uses.
void VerslagmapRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const QString nieuw = QDir::homePath() + QStringLiteral("/verslagen");
    QDir().mkpath(nieuw);
    Meld(uit, QStringLiteral("VOOR ") + GetVerzendVerslagDir());
    beantwoorder.eigen = [&uit, nieuw](QWidget* w) {
        if (auto* d = dynamic_cast<TdlgVerzendInstellingen*>(w)) {
            const int stap = d->property("wegStap").toInt();
            if (stap == 0) {
                d->setProperty("wegStap", 1);
                Meld(uit, QStringLiteral("INSTELLINGEN ") + d->LDirVerzendverslag->text());
                KlikStraks(d->sbDirVerzendverslag);
            } else if (stap == 1 && d->LDirVerzendverslag->text() != d->property("wegOud").toString()) {
                d->setProperty("wegStap", 2);
                Meld(uit, QStringLiteral("GEKOZEN ") + d->LDirVerzendverslag->text());
                KlikStraks(d->bbOK);
            }
            if (stap == 0) d->setProperty("wegOud", d->LDirVerzendverslag->text());
            return true;
        }
        if (auto* kies = qobject_cast<TDirDlg*>(w)) {
            if (Eenmaal(w)) {
                kies->ESelectedDir->setText(nieuw);
                KlikStraks(kies->OKBtn);
            }
            return true;
        }
        return false;
    };
    QAction* actie = hoofd.Actie(QStringLiteral("axVerzendInstellingen"));
    if (!actie || !actie->isEnabled()) return Meld(uit, QStringLiteral("GEEN INSTELLINGEN"));
    actie->trigger();
    Verwerk(20);
    Meld(uit, QStringLiteral("NA ") + hoofd.VerzendverslagMap);
}

// The client-year row changed behind the open return (another user chose a
// paper return): a check asked for by sending reads the row again, a plain
// check after it does not.
void KlantjaarRoute(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    const auto zetMedium = [&hoofd](const char* medium) {
        VoerSQLuitMetParameters(QStringLiteral("UPDATE TavUitSchatVelden SET AangifteMedium = ? WHERE Jaar = 2021 AND KlantID IN "
                                               "(SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = ?)"),
                                {QString::fromLatin1(medium), hoofd.DocumentID});
    };
    // The situation settled and the return edited: the check first writes
    // the person's status, which clears the person's own refresh request.
    ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    hoofd.Calchoofdform();
    AangifteGewijzigd() = true;
    zetMedium("p");
    hoofd.StatusRegels.StatusWaarschuwingenBijwerken = true;  // as the send dialog asks
    hoofd.VerversWaarschuwingen();
    Verwerk(20);
    Meld(uit, QStringLiteral("VERZENDEN %1 %2 %3")
                  .arg(PersoonAntwoord(0, pantw::P_AangifteMedium))
                  .arg(hoofd.StatusRegels.StatusWaarschuwingenBijwerken ? 1 : 0)
                  .arg(hoofd.StatusRegels.StatusBijwerken[0] ? 1 : 0));
    zetMedium("i");
    hoofd.VerversWaarschuwingen();
    Verwerk(20);
    Meld(uit, QStringLiteral("CONTROLE %1").arg(PersoonAntwoord(0, pantw::P_AangifteMedium)));
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
        // Every road starts with a new client and his return, except the one
        // that opens it again and the one that starts without a return.
        if (scenario != QLatin1String("jaarstukken-heropend") && scenario != QLatin1String("situatie"))
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));

        if (scenario == QLatin1String("jaarstukken")) {
            JaarstukRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("jaarrapport")) {
            JaarrapportRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("jaarstukken-heropend")) {
            JaarstukkenHeropend(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("brief")) {
            BriefRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("aanslag")) {
            AanslagRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("migratie")) {
            MigratieRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("ontgrendelen")) {
            OntgrendelRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("documenten")) {
            DocumentRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("situatie")) {
            SituatieRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("foutregel")) {
            FoutregelRoute(hoofd, uit);
        } else if (scenario == QLatin1String("klantjaar")) {
            KlantjaarRoute(hoofd, uit);
        } else if (scenario == QLatin1String("verslagmap")) {
            VerslagmapRoute(hoofd, beantwoorder, uit);
        } else if (scenario == QLatin1String("escape")) {
            // Every question is answered with the Escape key, as a user who
            // changes his mind does.
            beantwoorder.eigen = [&uit](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box) return false;
                Meld(uit, QStringLiteral("VRAAG ") + box->text().simplified());
                QTest::keyClick(box, Qt::Key_Escape);
                return true;
            };
            for (const char* naam : {"axAfmeldenUitstelAang", "axAfmeldenUitstelPart"})
                if (QAction* actie = hoofd.Actie(QLatin1String(naam)); actie && actie->isEnabled()) {
                    actie->trigger();
                    Verwerk(20);
                    Meld(uit, QStringLiteral("ACTIE ") + QLatin1String(naam));
                }
        }
        AangifteGewijzigd() = false;
    };
}

// ------------------------------------------------------------ the tests

class Wegen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const QString map = qEnvironmentVariable("IB_DEUR_AFDRUKMAP");
        if (!map.isEmpty()) QDir().mkpath(map);
    }
    deur::Uitkomst Run(const QString& scenario) { return DraaiMetVerslag(home.path(), scenario, "IB_WEGEN_VERSLAG"); }
    QTemporaryDir home;
};

TEST_F(Wegen, JaarstukkenVanOverzichtNaarWinst)
{
    const deur::Uitkomst u = Run(QStringLiteral("jaarstukken"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("niet gevonden"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("ONDERNEMING ")), QStringLiteral("ONDERNEMING Bakkerij De Eik")) << Verslag(u);
    // The letter opens the costs' page, the tree shows the annual accounts' pages with it selected.
    const QString letter = Regel(u.uit, QStringLiteral("LETTER "));
    EXPECT_TRUE(letter.startsWith(QStringLiteral("LETTER Jaarstukken/1700.00 BOOM "))) << Verslag(u);
    EXPECT_GT(letter.section(u' ', 3, 3).toInt(), 100) << Verslag(u);
    EXPECT_TRUE(letter.section(u' ', 4).startsWith(QStringLiteral("Kosten van grond"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("LINK ")).startsWith(QStringLiteral("LINK Jaarstukken/1701.00 BOOM ")))
        << Verslag(u);
    // The costs reach the fiscal result that the return divides among the owners.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("RESULTAAT ")), QStringLiteral("RESULTAAT -25000")) << Verslag(u);
}

// Saved, closed and opened again: the enterprise keeps its name and its
// cost line, and the annual accounts their description through a later save.
TEST_F(Wegen, JaarstukkenBewarenEnHeropenen)
{
    const deur::Uitkomst eerste = Run(QStringLiteral("jaarstukken"));
    ASSERT_TRUE(eerste.klaar) << Verslag(eerste);
    const QString omschrijving = QStringLiteral("OMSCHRIJVING Bakkerij De Eik - Jaarstukken 2021");
    EXPECT_EQ(Regel(eerste.uit, QStringLiteral("OMSCHRIJVING ")), omschrijving) << Verslag(eerste);
    const deur::Uitkomst tweede = Run(QStringLiteral("jaarstukken-heropend"));
    ASSERT_TRUE(tweede.klaar) << Verslag(tweede);
    EXPECT_EQ(tweede.code, 0) << Verslag(tweede);
    EXPECT_EQ(Regel(tweede.uit, QStringLiteral("ONDERNEMING ")), QStringLiteral("ONDERNEMING Bakkerij De Eik")) << Verslag(tweede);
    EXPECT_EQ(Regel(tweede.uit, QStringLiteral("GEOPEND ")), QStringLiteral("GEOPEND -25000")) << Verslag(tweede);
    EXPECT_EQ(Regel(tweede.uit, QStringLiteral("RESULTAAT ")), QStringLiteral("RESULTAAT -30000")) << Verslag(tweede);
    EXPECT_EQ(Regel(tweede.uit, QStringLiteral("OMSCHRIJVING ")), omschrijving) << Verslag(tweede);
    EXPECT_TRUE(Foutregels(tweede.fout).isEmpty()) << Verslag(tweede);
}

// A locked return unlocked from the menu Controle is writable at once and
// stays unlocked when it is opened again.
TEST_F(Wegen, OntgrendelenVanuitHetMenu)
{
    const deur::Uitkomst u = Run(QStringLiteral("ontgrendelen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("VERGRENDELD ")), QStringLiteral("VERGRENDELD ALLEENLEZEN 1 DB 1 MENU ontgrendelen"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PLANNING ")), QStringLiteral("PLANNING ALLEENLEZEN 1 DB 1 MENU ontgrendelen"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("ONTGRENDELD ")), QStringLiteral("ONTGRENDELD ALLEENLEZEN 0 DB 0 MENU vergrendelen"))
        << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("De aangifte is alleen-lezen"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("HEROPEND ")), QStringLiteral("HEROPEND ALLEENLEZEN 0 DB 0 MENU vergrendelen"))
        << Verslag(u);
}

TEST_F(Wegen, EscapeAntwoordtAnnuleren)
{
    const deur::Uitkomst u = Run(QStringLiteral("escape"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(u.uit.count(QStringLiteral("\nVRAAG Afmelden uitstel wordt automatisch")), 2) << Verslag(u);
    // Escape on the warning leaves the marking dialog closed.
    EXPECT_FALSE(u.uit.contains(QLatin1String("DIALOOG Aangifte markeren als verzonden"))) << Verslag(u);
}

TEST_F(Wegen, MigratieManagerToontElkeStaat)
{
    const deur::Uitkomst u = Run(QStringLiteral("migratie"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("AANGIFTEN ")).count(u','), 4) << Verslag(u);
    const QStringList na = Regel(u.uit, QStringLiteral("NA MANAGER ")).split(u' ');
    EXPECT_EQ(na.value(2), QStringLiteral("1")) << Verslag(u);
    EXPECT_FALSE(na.value(3).isEmpty()) << Verslag(u);
    EXPECT_NE(na.value(4).toInt(), 0) << Verslag(u);
    const struct {
        const char* tab;
        const char* klant;
        int migreer;
    } tabs[] = {{"Niet gereed", "Jansen", 1}, {"Te migreren", "Bosman", 1}, {"Geupload", "Claassen", 0},
                {"Gemigreerd", "Dekker", 0}, {"Fout", "Evers", 0}};
    for (const auto& t : tabs) {
        const QString regel = Regel(u.uit, QStringLiteral("TAB %1 ").arg(QLatin1String(t.tab)));
        EXPECT_TRUE(regel.startsWith(QStringLiteral("TAB %1 1 MIGREER %2 ").arg(QLatin1String(t.tab)).arg(t.migreer)))
            << t.tab << Verslag(u);
        EXPECT_TRUE(regel.contains(QLatin1String(t.klant), Qt::CaseInsensitive)) << t.tab << Verslag(u);
    }
}

// A final assessment typed in by hand, compared with the computed one, and
// the objection started from the comparison.
TEST_F(Wegen, BezwaarTegenGetypteAanslag)
{
    const deur::Uitkomst u = Run(QStringLiteral("aanslag"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    // Without an assessment "Aanslagen..." moves the task on: into objection,
    // whose dialog offers the chooser, which offers a new one.
    const QString na = Regel(u.uit, QStringLiteral("NA AANSLAGEN "));
    EXPECT_FALSE(na.isEmpty()) << Verslag(u);
    EXPECT_LT(u.uit.indexOf(na), u.uit.indexOf(QLatin1String("\nBEZWAAR Bezwaar en beroep"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("KIES ")).startsWith(QStringLiteral("KIES Kies aanslag 0 Nieuwe aanslag")))
        << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("BEZWAAR AANSLAG ")).contains(QLatin1String("1234.56.782.H"))) << Verslag(u);
    // Its number is composed from the declarant's BSN as the kind and date are chosen.
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("NIEUW ")).contains(QLatin1String(" 123456782H"))) << Verslag(u);
    EXPECT_FALSE(Regel(u.uit, QStringLiteral("AANSLAG ")).isEmpty()) << Verslag(u);
    // The typed assessment is compared with the computed one, and the objection opens from there.
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VERGELIJK ")).contains(QLatin1String("AANSLAG 30")) ) << Verslag(u);
    // The computed side counts the wage tax withheld, so that its amount to
    // pay is the return's result (a refund).
    const int uitkomst = Regel(u.uit, QStringLiteral("UITKOMST ")).mid(9).toInt();
    EXPECT_LT(uitkomst, 0) << Verslag(u);
    const QString berekend = Regel(u.uit, QStringLiteral("BEREKEND "));
    EXPECT_TRUE(berekend.startsWith(QStringLiteral("BEREKEND BETAALD 12.500 TE BETALEN "))) << Verslag(u);
    EXPECT_EQ(berekend.section(u' ', 5).remove(u'.').toInt(), uitkomst) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("DIALOOG Bezwaar en beroep"))) << Verslag(u);
}

// The text of every page of a PDF file.
QString PdfTekst(const QString& bestand)
{
    QPdfDocument pdf;
    if (pdf.load(bestand) != QPdfDocument::Error::None) return QString();
    QString tekst;
    for (int i = 0; i < pdf.pageCount(); ++i) tekst += pdf.getAllText(i).text() + u'\n';
    return tekst;
}

TEST_F(Wegen, EersteAanbiedingsbrief)
{
    const deur::Uitkomst u = Run(QStringLiteral("brief"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    // The program placed its letter in the empty letters folder at its start.
    const QString brieven = Regel(u.uit, QStringLiteral("BRIEVEN "));
    EXPECT_TRUE(brieven.endsWith(QStringLiteral(" Aanbiedingsbrief.rtf"))) << Verslag(u);
    const QString teksten = Regel(u.uit, QStringLiteral("TEKSTEN ")).mid(8);
    QString alles;
    for (const QString& f : QDir(teksten).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        alles += PdfTekst(teksten + u'/' + f);
    for (const char* tekst : {"J. Jansen", "Dorpsstraat 12", "Geachte heer Jansen,", "inkomstenbelasting"})
        EXPECT_TRUE(alles.contains(QLatin1String(tekst))) << tekst << "\n" << alles.toStdString() << Verslag(u);
    // The new database's office has no name of its own: the letter is not
    // signed with the name it was made with.
    EXPECT_FALSE(alles.contains(QLatin1String("kantoornaam"))) << alles.toStdString();
}

// The commercial report ends its profit and loss account with the result,
// also when nothing follows it: the costs of 25,000 typed on the road give
// a result of -25,000.
TEST_F(Wegen, CommercieelRapportEindigtMetHetSaldo)
{
    const deur::Uitkomst u = Run(QStringLiteral("jaarrapport"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PDF ")), QStringLiteral("PDF 1")) << Verslag(u);
    const QString teksten = Regel(u.uit, QStringLiteral("TEKSTEN ")).mid(8);
    ASSERT_FALSE(teksten.isEmpty()) << Verslag(u);
    QString alles;
    for (const QString& f : QDir(teksten).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        alles += PdfTekst(teksten + u'/' + f);
    const QString tekst = alles.simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("verkopen € 25.000"))) << alles.toStdString() << Verslag(u);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Saldo winstberekening € -25.000"))) << alles.toStdString() << Verslag(u);
}

// A PDF added to the client's documents shows in the list at once.
TEST_F(Wegen, DocumentenVanDeKlant)
{
    const deur::Uitkomst u = Run(QStringLiteral("documenten"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString toegevoegd = Regel(u.uit, QStringLiteral("TOEGEVOEGD "));
    EXPECT_TRUE(toegevoegd.contains(QLatin1String("Jaaropgave 2021.pdf"))) << Verslag(u);
    EXPECT_EQ(toegevoegd.section(u' ', 1, 1).toInt(), Regel(u.uit, QStringLiteral("LIJST ")).mid(6).toInt() + 1)
        << Verslag(u);
    // A file that cannot be added is named in a message, and the list stays as it was.
    EXPECT_TRUE(u.uit.contains(QLatin1String("weg.pdf"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NA FOUT ")).mid(8), toegevoegd.section(u' ', 1, 1)) << Verslag(u);
}

// The return's boxes, the assessments and next year's indication wait for a
// settled personal situation, whichever key or menu item asks for them; with
// no return open, paging back from the first page goes nowhere, and the
// workflow screen's document list of nobody runs without an error.
TEST_F(Wegen, SchermenWachtenOpDeSituatie)
{
    const deur::Uitkomst u = Run(QStringLiteral("situatie"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("Fout in"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("WAAR START")), QStringLiteral("WAAR START Persoon")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("WAAR PAGEUP")), QStringLiteral("WAAR PAGEUP Persoon")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("DOCUMENTEN ")), QStringLiteral("DOCUMENTEN 0")) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("DOCUMENT ")).endsWith(QLatin1String(" SITUATIE 0"))) << Verslag(u);
    EXPECT_FALSE(Regel(u.uit, QStringLiteral("DOCUMENT ")).startsWith(QLatin1String("DOCUMENT 0 "))) << Verslag(u);
    const struct {
        const char* weg;
        const char* compleet;  // where it leads once the situation is settled
    } wegen[] = {{"ALT+PAGEDOWN", "Aangifte"},
                 {"PAGEDOWN", "Aangifte"},
                 {"CTRL+F5", "Volgend jaar 2022"},
                 {"axAangifte", "Aangifte"},
                 {"axAanslagen", "Aanslagen"}};
    for (const auto& w : wegen) {
        const QString weg = QString::fromLatin1(w.weg);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("WAAR OPEN ") + weg), QStringLiteral("WAAR OPEN ") + weg + QStringLiteral(" Persoon"))
            << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("WAAR COMPLEET ") + weg),
                  QStringLiteral("WAAR COMPLEET ") + weg + u' ' + QString::fromLatin1(w.compleet))
            << Verslag(u);
    }
}

// An error row names the open return's document and file.
TEST_F(Wegen, FoutregelNoemtDeOpenAangifte)
{
    const deur::Uitkomst u = Run(QStringLiteral("foutregel"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString open = Regel(u.uit, QStringLiteral("OPEN ")).mid(5);
    ASSERT_FALSE(open.startsWith(QLatin1String("0|"))) << Verslag(u);
    ASSERT_FALSE(open.endsWith(u'|')) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("FOUTREGEL ")), QStringLiteral("FOUTREGEL ") + open + QStringLiteral("|Persoon"))
        << Verslag(u);
}

// With a central settings file that holds the send-report folder, the folder
// chosen in "Instellingen voor verzenden" is the one the program uses after.
TEST_F(Wegen, VerslagmapGaatVoorDeCentraleWaarde)
{
    const QString oud = home.filePath(QStringLiteral("oud"));
    ASSERT_TRUE(QDir().mkpath(oud));
    const QString centraal = home.filePath(QStringLiteral("data/Tarvonik/Instellingen/TarvonikNetwerk.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(centraal).absolutePath()));
    {
        QFile f(centraal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Bswkvk9661]\r\nDir_Verzendverslag=%1\r\n").arg(oud).toUtf8());
    }
    const deur::Uitkomst u = Run(QStringLiteral("verslagmap"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    const QString nieuw = home.filePath(QStringLiteral("verslagen"));
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VOOR ")).startsWith(QStringLiteral("VOOR ") + oud)) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("GEKOZEN ")).startsWith(QStringLiteral("GEKOZEN ") + nieuw)) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("NA ")).startsWith(QStringLiteral("NA ") + nieuw)) << Verslag(u);
    QFile f(centraal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Dir_Verzendverslag=") + nieuw)) << Verslag(u);
}

// The client-year row is read again when sending asks for a fresh workflow
// status, also after the return was edited.
TEST_F(Wegen, VerzendcontroleLeestHetKlantjaarOpnieuw)
{
    const deur::Uitkomst u = Run(QStringLiteral("klantjaar"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    // The medium read from the row, the request answered, and the person's
    // status written before.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("VERZENDEN ")), QStringLiteral("VERZENDEN p 0 0")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("CONTROLE ")), QStringLiteral("CONTROLE p")) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
