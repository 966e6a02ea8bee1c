// A tax adviser's road through the program, end to end: the real program,
// started as main() starts it, offscreen, on a throw-away home with a fresh
// embedded database, worked only through its windows with keys and clicks.
// He makes a client with the new-return wizard, enters the declarant and his
// fiscal partner on the person screen, their wages and savings on the box
// pages, reads the results on the assessments screen, saves, closes, starts
// the program again, opens the return, prints the return form and the
// assessment to PDF and makes the send files. Every run of the program is a
// process of its own (this test program starts itself with "--programma").

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "controls/labelsform.h"
#include "controls/resultatenwindow.h"
#include "controls/nieuwepartnerdialog.h"
#include "controls/tavheaderform.h"
#include "print/afdrukdialog.h"
#include "print/rtfviewform.h"
#include "returndoc/doostabel.h"
#include "screens/aanslaglogica.h"
#include "screens/doosform.h"
#include "screens/orvsubform.h"
#include "screens/subformdoos.h"
#include "shell/nawgegevensdialog.h"
#include "filing/verzendinstellingendialog.h"
#include "shell/maakverzendingdialog.h"
#include "shell/nieuwdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/snelzoekendialog.h"
#include "shell/tavsubform.h"
#include "shell/terugkoppelingklantdialog.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFileDialog>
#include <QTextEdit>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <map>
#include <iostream>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The main window, where a key goes when no control has the focus.
QWidget* g_hoofdvenster = nullptr;

void Druk(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // As the window manager does once a dialog has closed, the main window
    // is the active one again, so that its shortcuts work.
    if (g_hoofdvenster && !QApplication::activeModalWidget() && QApplication::activeWindow() != g_hoofdvenster) {
        g_hoofdvenster->activateWindow();
        Verwerk();
    }
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : g_hoofdvenster;
    if (!doel) return;
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
    Verwerk();
}

void Typ(QWidget* veld, const QString& tekst)
{
    veld->setFocus();
    Verwerk();
    QTest::keyClicks(veld, tekst);
    Verwerk();
}

void Klik(QWidget* w, QPoint plek = QPoint())
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, plek.isNull() ? w->rect().center() : plek);
    Verwerk();
}

// The visible button of `ouder` with the caption.
QPushButton* Knop(QWidget* ouder, const QString& tekst)
{
    for (QPushButton* k : ouder->findChildren<QPushButton*>())
        if (k->isVisible() && k->text().remove(u'&') == tekst) return k;
    return nullptr;
}

// Person data as the user types them in the name-and-address window.
struct TPersoonInvoer {
    QString voorletters, achternaam, bsn, geboortedatum, straat, huisnummer, postcode, plaats;
};

const TPersoonInvoer kAangever{QStringLiteral("J."),      QStringLiteral("Jansen"),     QStringLiteral("123456782"),
                               QStringLiteral("01061980"), QStringLiteral("Dorpsstraat"), QStringLiteral("12"),
                               QStringLiteral("1234AB"),   QStringLiteral("Utrecht")};
const TPersoonInvoer kPartner{QStringLiteral("M."),      QStringLiteral("Jansen-de Vries"), QStringLiteral("111222333"),
                              QStringLiteral("01061982"), QStringLiteral("Dorpsstraat"),     QStringLiteral("12"),
                              QStringLiteral("1234AB"),   QStringLiteral("Utrecht")};

void VulNaw(TdlgNAWgegevens& naw, const TPersoonInvoer& p)
{
    const std::pair<const char*, QString> velden[] = {
        {"Voorvoegsels", p.voorletters}, {"Achternaam", p.achternaam}, {"SoFiNummer", p.bsn},
        {"GeboorteDatum", p.geboortedatum}, {"StraatPostbus", p.straat}, {"Huisnr", p.huisnummer},
        {"Postcode", p.postcode}, {"Plaats", p.plaats}};
    for (const auto& [naam, tekst] : velden)
        if (QLineEdit* veld = naw.Veld(QLatin1String(naam))) Typ(veld, tekst);
}

TSubFrmDoos* DoosScherm(TOrvHoofdForm& hoofd)
{
    return dynamic_cast<TSubFrmDoos*>(hoofd.ActieveSubForm());
}

// Page down through the screen on display until the page `naam` (or, on the
// return's screen, the box `code`) shows; false when it never does.
bool BladerNaar(TOrvHoofdForm& hoofd, const QString& naam, bool doos = false)
{
    for (int i = 0; i < 300; ++i) {
        TTavSubForm* scherm = hoofd.ActieveSubForm();
        if (scherm && (doos ? HuidigeDoosCode().Code == naam : scherm->GeefPaginaNaam() == naam)) return true;
        Druk(Qt::Key_PageDown);
    }
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    QTextStream(stdout) << "BLADEREN VASTGELOPEN " << (scherm ? scherm->GeefWeergaveNaam() + u' ' + scherm->GeefPaginaNaam() : QString())
                        << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-")
                        << '\n';
    return false;
}

// Switches the screen on display to the person (0 declarant, 1 partner) with
// F4, as the user does.
void KiesPersoon(TOrvHoofdForm& hoofd, int persoon)
{
    auto* scherm = dynamic_cast<TOrvSubForm*>(hoofd.ActieveSubForm());
    if (scherm && scherm->HuidigePersoon() != persoon) Druk(Qt::Key_F4);
}

// Types the rows of a box's grid: each row its texts and amounts, cell by
// cell with Tab, the row closed with Return.
bool TypRijen(TOrvHoofdForm& hoofd, const QList<QStringList>& rijen, QTextStream& uit)
{
    TSubFrmDoos* scherm = DoosScherm(hoofd);
    if (!scherm || !scherm->Doos) return false;
    auto* grid = scherm->Doos->Grid();
    for (int r = 0; r < rijen.size(); ++r) {
        grid->setFocus();
        Verwerk();
        grid->GaNaarCel(0, r);
        Verwerk();
        const QStringList& cellen = rijen.at(r);
        for (int k = 0; k < cellen.size(); ++k) {
            if (!cellen.at(k).isEmpty())
                QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : grid, cellen.at(k));
            Druk(k + 1 < cellen.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
    Meld(uit, QStringLiteral("DOOS %1 PERSOON %2").arg(HuidigeDoosCode().Code).arg(scherm->HuidigePersoon()));
    return true;
}

// What the grid of the box on screen shows in its last row of totals, per column.
QString GridTotalen(TOrvHoofdForm& hoofd)
{
    TSubFrmDoos* scherm = DoosScherm(hoofd);
    if (!scherm || !scherm->Doos) return QString();
    QStringList totalen;
    static const QRegularExpression bedrag(QStringLiteral("^[0-9.]+$"));
    for (auto* label : scherm->Doos->findChildren<QLabel*>()) {
        const QString tekst = label->text().remove(u'\u20ac').trimmed();
        if (label->isVisible() && bedrag.match(tekst).hasMatch()) totalen << tekst;
    }
    return totalen.join(u'|');
}

// The figures in the row of the visible caption `caption` of the screen on display.
QStringList RijOpScherm(TOrvHoofdForm& hoofd, const QString& caption)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    if (!scherm) return {};
    for (QLabel* label : scherm->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed() != caption) continue;
        auto* raster = label->parentWidget() ? qobject_cast<QGridLayout*>(label->parentWidget()->layout()) : nullptr;
        if (!raster) continue;
        int rij = 0, kolom = 0, rs = 0, ks = 0;
        raster->getItemPosition(raster->indexOf(label), &rij, &kolom, &rs, &ks);
        QStringList cijfers;
        for (int k = kolom + 1; k < raster->columnCount(); ++k)
            if (QLayoutItem* item = raster->itemAtPosition(rij, k))
                if (auto* cijfer = qobject_cast<QLabel*>(item->widget())) cijfers << cijfer->text().trimmed();
        return cijfers;
    }
    return {};
}

// The results of both persons as the assessments screen shows them.
void ToonUitkomsten(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    Druk(Qt::Key_F4, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("Inkomen"))) return Meld(uit, QStringLiteral("GEEN UITKOMSTEN"));
    for (const char* rij : {"Belastbaar inkomen uit werk en woning", "Belastbaar inkomen uit sparen en beleggen",
                            "Verzamelinkomen"})
        Meld(uit, QStringLiteral("UITKOMST %1=%2").arg(QLatin1String(rij), RijOpScherm(hoofd, QLatin1String(rij)).join(u'|')));
    if (!BladerNaar(hoofd, QStringLiteral("Aanslag"))) return Meld(uit, QStringLiteral("GEEN AANSLAG"));
    const QString rij = QStringLiteral("Te betalen/terug te ontvangen (\u2013) belasting");
    Meld(uit, QStringLiteral("UITKOMST %1=%2").arg(rij, RijOpScherm(hoofd, rij).join(u'|')));
}

// The new-return wizard and the windows it opens, worked as a user does:
// a new person, his name-and-address data, the return's name.
bool WerkWizard(QWidget* w, QTextStream& uit)
{
    auto eenmaal = [w](int stap) {
        if (w->property("routeStap").toInt() == stap + 1) return false;
        w->setProperty("routeStap", stap + 1);
        return true;
    };
    if (auto* wizard = qobject_cast<TdlgNieuwDb*>(w)) {
        if (!eenmaal(wizard->Paginas->currentIndex())) return true;
        if (wizard->Paginas->currentIndex() == 0) {
            Meld(uit, QStringLiteral("WIZARD ") + wizard->windowTitle());
            Klik(wizard->rbNieuwPersoon);
            QTimer::singleShot(0, wizard->bbVolgende, [k = wizard->bbVolgende] { Klik(k); });
        } else {
            Meld(uit, QStringLiteral("AANGEVER ") + wizard->LNaamaangever->text());
            Typ(wizard->kgNaamAangifte, QStringLiteral("Jansen 2021"));
            QTimer::singleShot(0, wizard->bbVoltooien, [k = wizard->bbVoltooien] { Klik(k); });
        }
        return true;
    }
    return false;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        g_hoofdvenster = &hoofd;
        hoofd.activateWindow();
        Verwerk();
        ZetZonderScherm(false);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        // Whose data the next name-and-address window takes.
        const TPersoonInvoer* volgende = &kAangever;
        // The letter template the merge print chooses; the print dialog
        // merges instead of printing once it is set.
        QString samenvoegSjabloon;
        beantwoorder.eigen = [&](QWidget* w) {
            if (WerkWizard(w, uit)) return true;
            if (auto* naw = qobject_cast<TdlgNAWgegevens*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("NAW ") + naw->windowTitle());
                VulNaw(*naw, *volgende);
                QTimer::singleShot(0, naw->bbOk, [k = naw->bbOk] { Klik(k); });
                return true;
            }
            if (auto* keuze = qobject_cast<TdlgNieuwePartner*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("PARTNERKEUZE ") + keuze->windowTitle());
                QTimer::singleShot(0, keuze->bbOk, [k = keuze->bbOk] { Klik(k); });
                return true;
            }
            if (auto* zoek = qobject_cast<TdlgSnelZoeken*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("ZOEKEN ") + zoek->windowTitle());
                Typ(zoek->ZoekTekst, QStringLiteral("Jansen"));
                QTimer::singleShot(0, zoek->bbOk, [k = zoek->bbOk] { Klik(k); });
                return true;
            }
            if (auto* afdruk = qobject_cast<TfrmAfdruk*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("AFDRUKKEN ") + afdruk->windowTitle());
                Meld(uit, QStringLiteral("AFDRUKTAAK ") + afdruk->LHuidigeTaak->text());
                if (!samenvoegSjabloon.isEmpty()) {
                    QTimer::singleShot(0, afdruk, [afdruk] { Klik(afdruk->sbAfdrukSamenvoegen); });
                    return true;
                }
                for (int p = 0; p < 2; ++p)
                    for (int o = 0; o <= 18; ++o)
                        if (QCheckBox* vakje = afdruk->Vakje(p, o))
                            if (vakje->isEnabled() && (vakje->text() == QLatin1String("Aangifte") ||
                                                       vakje->text() == QLatin1String("Aanslagen") ||
                                                       vakje->text() == QLatin1String("Aanbiedingsbrief")))
                                Klik(vakje);
                QTimer::singleShot(0, afdruk, [afdruk] {
                    Klik(afdruk->sbPdf);
                    Klik(afdruk->bbTerug);
                });
                return true;
            }
            // Merge printing: whose data, the template, the merged letter.
            if (w->objectName() == QLatin1String("frmAfdrukSamenvoegen")) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("SAMENVOEGEN ") + w->windowTitle());
                QTimer::singleShot(0, w, [d = static_cast<QDialog*>(w)] { d->accept(); });
                return true;
            }
            if (auto* kies = qobject_cast<QFileDialog*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("BESTANDEN ") + kies->windowTitle());
                QTimer::singleShot(0, kies, [kies, samenvoegSjabloon] {
                    kies->selectFile(samenvoegSjabloon);
                    static_cast<QDialog*>(kies)->accept();
                });
                return true;
            }
            if (auto* editor = qobject_cast<TRTFView*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                for (int i = 0; i < editor->Aantal(); ++i)
                    Meld(uit, QStringLiteral("EDITOR ") + editor->Editor(i)->toPlainText().simplified());
                QTimer::singleShot(0, editor, [editor] { editor->reject(); });
                return true;
            }
            if (auto* maak = qobject_cast<TdlgMaakVerzending*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("VERZENDEN ") + maak->windowTitle());
                BewaarAfdruk(maak, QStringLiteral("verzenden"));
                const bool wachten = scenario == QLatin1String("akkoord");
                QTimer::singleShot(0, maak, [maak, wachten] {
                    if (wachten)
                        for (QAbstractButton* knop : maak->ergWachten->Knoppen()->buttons())
                            if (knop->text() == QLatin1String("Ja")) knop->click();
                    Klik(maak->bbMaakVerzendbestanden);
                });
                return true;
            }
            if (auto* akkoord = qobject_cast<TdlgTerugkoppelingKlant*>(w)) {
                if (w->property("routeStap").toBool()) return true;
                w->setProperty("routeStap", true);
                Meld(uit, QStringLiteral("AKKOORD ") + akkoord->windowTitle());
                QTimer::singleShot(0, akkoord, [akkoord] {
                    akkoord->rbAkkoord->click();
                    Klik(akkoord->bbZetStatus);
                });
                return true;
            }
            if (auto* resultaten = qobject_cast<TfrmResults*>(w)) {
                Meld(uit, QStringLiteral("RESULTATEN ") + resultaten->windowTitle());
                BewaarAfdruk(resultaten, QStringLiteral("resultaten-") + resultaten->windowTitle());
                for (const QString& r : resultaten->Regels()) Meld(uit, QStringLiteral("REGEL ") + r);
                resultaten->accept();
                return true;
            }
            return false;
        };

        if (scenario == QLatin1String("invoer")) {
            // 1-2. A client and his return through the wizard.
            Druk(Qt::Key_N, Qt::ControlModifier);
            for (int i = 0; i < 40 && hoofd.DocumentID == 0; ++i) Verwerk();
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
            // The person screen: married all year, the partner as a new person.
            Druk(Qt::Key_F2, Qt::ControlModifier);
            if (!BladerNaar(hoofd, QStringLiteral("Situatie"))) return Meld(uit, QStringLiteral("GEEN SITUATIE"));
            for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
                if (knop->isVisible() && knop->text() == QLatin1String("1")) Klik(knop);
            if (!BladerNaar(hoofd, QStringLiteral("Partner"))) return Meld(uit, QStringLiteral("GEEN PARTNERPAGINA"));
            volgende = &kPartner;
            if (QPushButton* kies = Knop(hoofd.ActieveSubForm(), QStringLiteral("Kies partner"))) Klik(kies);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("KOP ") + (hoofd.Kop ? hoofd.Kop->Tabs().join(u'|') : QString()));
            // 3. The box pages: wages, then savings, of each person.
            Druk(Qt::Key_F3, Qt::ControlModifier);
            if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
            KiesPersoon(hoofd, 0);
            TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("8000"), QStringLiteral("40000")}}, uit);
            KiesPersoon(hoofd, 1);
            TypRijen(hoofd, {{QStringLiteral("Zorginstelling"), QString(), QString(), QStringLiteral("20000")}}, uit);
            if (!BladerNaar(hoofd, QStringLiteral("3010.00"), true)) return Meld(uit, QStringLiteral("GEEN SPAREN"));
            for (int p = 0; p < 2; ++p) {
                KiesPersoon(hoofd, p);
                TypRijen(hoofd, {{QStringLiteral("NL0%1BANK012345678").arg(p + 1), QStringLiteral("Spaarbank"), QString(),
                                  QStringLiteral("100000"), QStringLiteral("100000")}},
                         uit);
            }
            // 4. The results on screen.
            ToonUitkomsten(hoofd, uit);
            // 5. Saved, and the window closed.
            Druk(Qt::Key_S, Qt::ControlModifier);
            Meld(uit, QStringLiteral("OPGESLAGEN %1 GEWIJZIGD %2").arg(hoofd.DocumentID).arg(AangifteGewijzigd() ? 1 : 0));
            return;
        }
        if (scenario == QLatin1String("heropen")) {
            // 5. The return opened through the open dialog; what it shows.
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("GEOPEND %1 %2").arg(hoofd.DocumentID).arg(HuidigBestand()));
            Druk(Qt::Key_F3, Qt::ControlModifier);
            for (const char* code : {"0110.00", "3010.00"}) {
                if (!BladerNaar(hoofd, QLatin1String(code), true)) continue;
                for (int p = 0; p < 2; ++p) {
                    KiesPersoon(hoofd, p);
                    Meld(uit, QStringLiteral("TOTALEN %1 %2 %3").arg(QLatin1String(code)).arg(p).arg(GridTotalen(hoofd)));
                }
            }
            ToonUitkomsten(hoofd, uit);
            // 6. The return form, the assessment and the covering letter (from
            // the office's template) printed to PDF.
            {
                QDir().mkpath(hoofd.BrievenMap);
                QFile sjabloon(QDir(hoofd.BrievenMap).filePath(QStringLiteral("Aanbiedingsbrief.rtf")));
                if (sjabloon.open(QIODevice::WriteOnly))
                    sjabloon.write("{\\rtf1 Geachte [de heer/mevr] [Achternaam],\\par [tekib]: [bedib] euro}");
            }
            Druk(Qt::Key_P, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("TEKSTEN ") + hoofd.TekstenMap);
            // Merge printing of a letter of the office: from the print
            // dialog for the declarant, from the menu for the partner.
            samenvoegSjabloon = QDir(hoofd.BrievenMap).filePath(QStringLiteral("Belastbaar inkomen.rtf"));
            {
                QFile sjabloon(samenvoegSjabloon);
                if (sjabloon.open(QIODevice::WriteOnly))
                    sjabloon.write("{\\rtf1 Beste [achternaam],\\par uw belastbaar inkomen is [Belinkbox1] euro.}");
            }
            Druk(Qt::Key_P, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            if (QAction* partner = hoofd.findChild<QAction*>(QStringLiteral("axAfdrukSamenvoegenPartner"))) {
                Meld(uit, QStringLiteral("SAMENVOEGACTIE %1").arg(partner->isEnabled() ? 1 : 0));
                partner->trigger();
                for (int i = 0; i < 20; ++i) Verwerk();
            }
            samenvoegSjabloon.clear();
            // The warnings of the return's check, from their key.
            Druk(Qt::Key_F7);
            for (int i = 0; i < 10; ++i) Verwerk();
            // 7. The send files, then the send overview of the communication module.
            {
                auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axVerzendbestandMaken"));
                Meld(uit, QStringLiteral("VERZENDACTIE %1").arg(actie && actie->isEnabled() ? 1 : 0));
            }
            Druk(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
            for (int i = 0; i < 40; ++i) Verwerk();
            // The return's workflow on the "Algemeen" screen (Ctrl+F6).
            Druk(Qt::Key_F6, Qt::ControlModifier);
            for (int i = 0; i < 10; ++i) Verwerk();
            if (TTavSubForm* scherm = hoofd.ActieveSubForm()) {
                auto* taak = scherm->findChild<QLabel*>(QStringLiteral("LHuidigeTaak"));
                Meld(uit, QStringLiteral("ALGEMEEN %1/%2 %3").arg(scherm->GeefWeergaveNaam(), scherm->GeefPaginaNaam(),
                                                                   taak ? taak->text() : QString()));
            }
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("akkoord")) {
            // 8. The send files made again, now to wait for the client's
            // approval; the approval from the Verzenden menu hands them on.
            beantwoorder.antwoord = mr::Yes;
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Druk(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
            for (int i = 0; i < 40; ++i) Verwerk();
            auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axTerugkoppelingKlant"));
            Meld(uit, QStringLiteral("AKKOORDACTIE %1").arg(actie && actie->isEnabled() ? 1 : 0));
            if (actie && actie->isEnabled()) actie->trigger();
            for (int i = 0; i < 40; ++i) Verwerk();
            // The send reports in the preview, from the menu.
            auto* verslag = hoofd.findChild<QAction*>(QStringLiteral("axVerzendverslag"));
            Meld(uit, QStringLiteral("VERSLAGACTIE %1").arg(verslag && verslag->isEnabled() ? 1 : 0));
            if (verslag && verslag->isEnabled()) verslag->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            AangifteGewijzigd() = false;
            return;
        }
    };
}

// ------------------------------------------------------------ the tests

QString g_zelf;

// What a line "UITKOMST <caption>=<declarant>|<partner>" says.
QStringList Uitkomst(const QString& uit, const QString& caption)
{
    return Regel(uit, QStringLiteral("UITKOMST ") + caption + u'=').section(u'=', 1).split(u'|');
}

// The engine's figure as the screens show it: an amount with thousands dots.
QString Bedrag(int32_t waarde) { return QLocale(QLocale::Dutch).toString(waarde); }

// The text of every page of a PDF file.
QString PdfTekst(const QString& bestand)
{
    QPdfDocument pdf;
    if (pdf.load(bestand) != QPdfDocument::Error::None) return QString();
    QString tekst;
    for (int i = 0; i < pdf.pageCount(); ++i) tekst += pdf.getAllText(i).text() + u'\n';
    return tekst;
}

class Werkroute : public ::testing::Test {
protected:
    // With IB_WERKROUTE_VERSLAG set the home is kept, so that the program can
    // be started on it afterwards to look at the road's windows by eye.
    void SetUp() override { home.setAutoRemove(!qEnvironmentVariableIsSet("IB_WERKROUTE_VERSLAG")); }
    QTemporaryDir home;
};

TEST_F(Werkroute, VanKlantTotVerzendbestand)
{
    ASSERT_TRUE(home.isValid());
    if (!home.autoRemove()) std::cout << "HOME " << home.path().toStdString() << std::endl;
    const deur::Uitkomst invoer = Draai(g_zelf, home.path(), QStringLiteral("invoer"));
    ASSERT_TRUE(invoer.klaar) << Verslag(invoer);
    ASSERT_EQ(invoer.code, 0) << Verslag(invoer);
    EXPECT_TRUE(Foutregels(invoer.fout).isEmpty()) << Verslag(invoer);
    EXPECT_EQ(Regel(invoer.uit, QStringLiteral("WIZARD")), QStringLiteral("WIZARD Wizard nieuwe aangifte")) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("AANGEVER")).contains(QLatin1String("Jansen"))) << Verslag(invoer);
    EXPECT_EQ(invoer.uit.count(QStringLiteral("\nNAW ")), 2) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("KOP")).contains(QLatin1String("Aangifte"))) << Verslag(invoer);
    EXPECT_EQ(invoer.uit.count(QStringLiteral("\nDOOS ")), 4) << Verslag(invoer);

    // The same return built straight in the engine gives the figures the
    // screens showed.
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 8000}, {3, 40000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{3, 20000}});
    a.Kaart(QStringLiteral("3010.00"), 0, {{2, 100000}, {3, 100000}});
    a.Kaart(QStringLiteral("3010.00"), 1, {{2, 100000}, {3, 100000}});
    a.Herbereken();
    using B = TBron;
    const std::pair<const char*, TAanslagBron> rijen[] = {
        {"Belastbaar inkomen uit werk en woning", {B::Eigen, 430}},
        {"Belastbaar inkomen uit sparen en beleggen", {B::Eigen, 443}},
        {"Verzamelinkomen", {B::Eigen, 444}},
        {"Te betalen/terug te ontvangen (\u2013) belasting", {B::Eigen, 658}},
    };
    QStringList verwacht;
    for (const auto& [caption, bron] : rijen) {
        const QStringList getoond = Uitkomst(invoer.uit, QString::fromUtf8(caption));
        ASSERT_EQ(getoond.size(), 2) << caption << Verslag(invoer);
        for (int p = 0; p < 2; ++p) EXPECT_EQ(getoond.at(p), Bedrag(AanslagWaarde(bron, p))) << caption << " " << p;
    }
    EXPECT_EQ(Uitkomst(invoer.uit, QStringLiteral("Belastbaar inkomen uit werk en woning")),
              (QStringList{QStringLiteral("40.000"), QStringLiteral("20.000")}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^OPGESLAGEN (\\d+) GEWIJZIGD 0$"), QRegularExpression::MultilineOption)
            .match(invoer.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(invoer);
    const QString id = m.captured(1);

    // Started again: the return opened as it was saved.
    const deur::Uitkomst heropen = Draai(g_zelf, home.path(), QStringLiteral("heropen"));
    ASSERT_TRUE(heropen.klaar) << Verslag(heropen);
    ASSERT_EQ(heropen.code, 0) << Verslag(heropen);
    EXPECT_TRUE(Foutregels(heropen.fout).isEmpty()) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("GEOPEND ")).startsWith(QStringLiteral("GEOPEND ") + id + u' '))
        << Verslag(heropen);
    for (const auto& [caption, bron] : rijen)
        EXPECT_EQ(Uitkomst(heropen.uit, QString::fromUtf8(caption)), Uitkomst(invoer.uit, QString::fromUtf8(caption)))
            << caption << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 0110.00 0")).contains(QLatin1String("40.000"))) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 0110.00 1")).contains(QLatin1String("20.000"))) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 3010.00 1")).contains(QLatin1String("100.000"))) << Verslag(heropen);

    // The PDFs hold both persons' names, their box-1 incomes and the tax of
    // the first bracket.
    const QString teksten = Regel(heropen.uit, QStringLiteral("TEKSTEN ")).mid(8);
    ASSERT_FALSE(teksten.isEmpty()) << Verslag(heropen);
    QString alles;
    const QStringList pdfs = QDir(teksten).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_GE(pdfs.size(), 4) << pdfs.join(u',').toStdString() << Verslag(heropen);
    for (const QString& f : pdfs) alles += PdfTekst(teksten + u'/' + f);
    // The return form lists the declarant's wages with the employer's card (8,000 wage tax, 40,000 wage).
    // The assessment prints the tax of the first bracket. The savings give the box-3 yield section.
    for (const char* tekst : {"Jansen", "Jansen-de Vries", "40.000", "20.000", "Loon en ziektewetuitkeringen", "Bouwbedrijf BV",
                              "8.000", "Inkomen 1e schijf en belasting (9,45%)", "Totaal heffingvrij vermogen",
                              "Geachte de heer Jansen,"})
        EXPECT_TRUE(alles.contains(QLatin1String(tekst))) << tekst << "\n" << alles.toStdString();
    EXPECT_TRUE(heropen.uit.contains(QLatin1String("DIALOOG Waarschuwingen"))) << Verslag(heropen);
    // The print dialog shows the return's workflow task.
    EXPECT_GT(Regel(heropen.uit, QStringLiteral("AFDRUKTAAK ")).size(), 11) << Verslag(heropen);
    // Merge printing: the print dialog's button and the menu's partner item
    // merge the office's letter with each person's name and income, shown in
    // the editor.
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("SAMENVOEGEN ")), QStringLiteral("SAMENVOEGEN Afdruk samenvoegen"))
        << Verslag(heropen);
    EXPECT_EQ(heropen.uit.count(QStringLiteral("\nBESTANDEN Afdrukken teksten met gegevens uit de aangifte")), 2)
        << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("SAMENVOEGACTIE")), QStringLiteral("SAMENVOEGACTIE 1")) << Verslag(heropen);
    const QStringList brieven = heropen.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^EDITOR ")));
    EXPECT_EQ(brieven, QStringList({QStringLiteral("EDITOR Beste Jansen, uw belastbaar inkomen is 40.000 euro."),
                                    QStringLiteral("EDITOR Beste Jansen-de Vries, uw belastbaar inkomen is 20.000 euro.")}))
        << Verslag(heropen);
    // The send files: the window opens from its key, both returns are placed
    // for the communication module and its send overview lists them.
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("VERZENDACTIE")), QStringLiteral("VERZENDACTIE 1")) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("VERZENDEN ")), QStringLiteral("VERZENDEN Aanmaken verzendbestanden"))
        << Verslag(heropen);
    EXPECT_EQ(heropen.uit.count(QStringLiteral("Aangifte ter verzending in RVX geplaatst")), 2) << Verslag(heropen);
    // The workflow screen shows the return's current task.
    const QString algemeen = Regel(heropen.uit, QStringLiteral("ALGEMEEN "));
    EXPECT_TRUE(algemeen.startsWith(QStringLiteral("ALGEMEEN Algemeen/Status ")) && algemeen.size() > 25)
        << Verslag(heropen);
    const struct {
        const char* naam;
        const char* bsn;
        const char* loon;
    } personen[] = {{"J. Jansen ", "123456782", "40000"}, {"M. Jansen-de Vries ", "111222333", "20000"}};
    for (const auto& p : personen) {
        const QString regel = Regel(heropen.uit, QStringLiteral("REGEL IB 2021    ") + QLatin1String(p.naam));
        EXPECT_TRUE(regel.contains(QLatin1String(p.bsn)) && regel.endsWith(QLatin1String(" Ok"))) << p.naam << Verslag(heropen);
    }
    // Each person's XBRL instance waits in the module's outgoing folder; it
    // parses, and its facts hold the person's BSN and wage.
    QStringList instanties;
    for (QDirIterator it(home.path(), {QStringLiteral("*.xbrl")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        instanties << it.next();
    ASSERT_EQ(instanties.size(), 2) << instanties.join(u',').toStdString() << Verslag(heropen);
    // The declarant's BSN of each instance (its "IDecl" context) with the wage it files.
    std::map<QString, QString> loonPerBsn;
    for (const QString& pad : instanties) {
        EXPECT_TRUE(pad.contains(QLatin1String("/Zendvalk/Verzenden/EDIfact/"))) << pad.toStdString();
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        QDomDocument doc;
        QString fout;
        ASSERT_TRUE(doc.setContent(&f, false, &fout)) << pad.toStdString() << " " << fout.toStdString();
        QString bsn, loon;
        const QDomNodeList contexten = doc.elementsByTagName(QStringLiteral("xbrli:context"));
        for (int i = 0; i < contexten.size(); ++i) {
            const QDomElement c = contexten.at(i).toElement();
            if (c.attribute(QStringLiteral("id")) == QLatin1String("IDecl"))
                bsn = c.elementsByTagName(QStringLiteral("xbrli:identifier")).at(0).toElement().text();
        }
        const QDomNodeList lonen = doc.elementsByTagName(QStringLiteral("bd-i:PresentWorkWages"));
        if (!lonen.isEmpty()) loon = lonen.at(0).toElement().text();
        loonPerBsn[bsn] = loon;
    }
    for (const auto& p : personen) EXPECT_EQ(loonPerBsn[QLatin1String(p.bsn)], QLatin1String(p.loon)) << p.naam;
    // 8. Made again to wait for the client's approval, the approval action is
    // offered and the approval places both returns.
    const deur::Uitkomst akkoord = Draai(g_zelf, home.path(), QStringLiteral("akkoord"));
    ASSERT_TRUE(akkoord.klaar) << Verslag(akkoord);
    EXPECT_EQ(akkoord.code, 0) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("AKKOORDACTIE")), QStringLiteral("AKKOORDACTIE 1")) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("AKKOORD ")), QStringLiteral("AKKOORD Terugkoppeling klant"))
        << Verslag(akkoord);
    EXPECT_EQ(akkoord.uit.count(QStringLiteral("Aangifte ter verzending in RVX geplaatst")), 2) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("VERSLAGACTIE")), QStringLiteral("VERSLAGACTIE 1")) << Verslag(akkoord);
    EXPECT_TRUE(akkoord.uit.contains(QLatin1String("DIALOOG Afdrukvoorbeeld op het scherm"))) << Verslag(akkoord);
    // On request what the runs saw, to follow the road by eye.
    if (qEnvironmentVariableIsSet("IB_WERKROUTE_VERSLAG")) std::cout << Verslag(invoer) << Verslag(heropen) << std::flush;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--programma") == 0) return deur::DraaiProgramma(argc, argv, Bestuurder);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    g_zelf = QCoreApplication::applicationFilePath();
    return RUN_ALL_TESTS();
}
