/*
 * Drives the program's windows with simulated Qt key presses and mouse clicks, so that a test can
 * walk through them as a user would. Keys go through Druk, which first brings the main window back
 * when no modal dialog is open; BeginRoute must have set that window, held in g_hoofdvenster. The
 * Werk functions take whatever dialog is open, return false when it is not theirs, and mark it
 * through Eenmaal so that repeated calls work it once. The click that closes a dialog is posted to
 * the event loop. The remaining functions page through the main form's active screen, type into
 * its box and read back the figures shown.
 */
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/persoonrecords.h"
#include "app/tests/deur/routehulp.h"

#include "app/tests/deur/deurhulp.h"
#include "controls/resultatenwindow.h"
#include "foundation/errormessage.h"
#include "print/afdrukdialog.h"
#include "returndoc/doostabel.h"
#include "screens/doosform.h"
#include "screens/nieuwejaarstukkendialog.h"
#include "screens/orvsubform.h"
#include "screens/subformdoos.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/nawgegevensdialog.h"
#include "shell/nieuwdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/snelzoekendialog.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace deur {

namespace {
// Borrowed, not owned: the window must outlive the keys sent to it, or be replaced through
// ZetHoofdvenster. While it is null, a key without a focused control goes nowhere.
QWidget* g_hoofdvenster = nullptr;
}

// The values follow the field order of TPersoonInvoer, so moving or inserting a field there means
// changing both constants.
const TPersoonInvoer kAangever{QStringLiteral("J."),      QStringLiteral("Jansen"),     QStringLiteral("123456782"),
                               QStringLiteral("01061980"), QStringLiteral("Dorpsstraat"), QStringLiteral("12"),
                               QStringLiteral("1234AB"),   QStringLiteral("Utrecht")};
const TPersoonInvoer kPartner{QStringLiteral("M."),      QStringLiteral("Jansen-de Vries"), QStringLiteral("111222333"),
                              QStringLiteral("01061982"), QStringLiteral("Dorpsstraat"),     QStringLiteral("12"),
                              QStringLiteral("1234AB"),   QStringLiteral("Utrecht")};

void ZetHoofdvenster(QWidget* hoofd) { g_hoofdvenster = hoofd; }

void BeginRoute(TOrvHoofdForm& hoofd)
{
    ZetHoofdvenster(&hoofd);
    hoofd.activateWindow();
    Verwerk();
    ZetZonderScherm(false);
}

namespace {

// As the window manager does once a dialog has closed, the main window is
// the active one again, so that its shortcuts work and its controls take the focus.
void ActiveerHoofdvenster()
{
    // With a modal dialog open nothing is activated, because the focus belongs to that dialog and
    // its keys must reach it.
    if (g_hoofdvenster && !QApplication::activeModalWidget() && QApplication::activeWindow() != g_hoofdvenster) {
        g_hoofdvenster->activateWindow();
        Verwerk();
    }
}

}  // namespace

void Druk(int toets, Qt::KeyboardModifiers mod)
{
    // Comes before the focus is read: QApplication::focusWidget() is null while no window of the
    // program is active.
    ActiveerHoofdvenster();
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : g_hoofdvenster;
    if (!doel) return;
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
    Verwerk();
}

void Typ(QWidget* veld, const QString& tekst)
{
    // Typing adds to what the field already holds. A caller that wants to replace a text clears
    // the field first, as WerkNieuweJaarstukken does.
    veld->setFocus();
    Verwerk();
    QTest::keyClicks(veld, tekst);
    Verwerk();
}

void Klik(QWidget* w, QPoint plek)
{
    // QPoint(0, 0) counts as null, so it means the centre and not the top left corner. Other
    // points are in the coordinates of `w` itself.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, plek.isNull() ? w->rect().center() : plek);
    Verwerk();
}

QPushButton* Knop(QWidget* ouder, const QString& tekst)
{
    // The mnemonic is stripped from a copy of the caption: "&Ok" is found as "Ok". Hidden buttons
    // are passed over, since another page may carry the same caption.
    for (QPushButton* k : ouder->findChildren<QPushButton*>())
        if (k->isVisible() && k->text().remove(u'&') == tekst) return k;
    return nullptr;
}

namespace {

void VulNaw(TdlgNAWgegevens& naw, const TPersoonInvoer& p)
{
    // Pairs the name of an edit field in the window with the text to type, in typing order. A name
    // that Veld does not find is skipped without a message.
    const std::pair<const char*, QString> velden[] = {
        {"Voorvoegsels", p.voorletters}, {"Achternaam", p.achternaam}, {"SoFiNummer", p.bsn},
        {"GeboorteDatum", p.geboortedatum}, {"StraatPostbus", p.straat}, {"Huisnr", p.huisnummer},
        {"Postcode", p.postcode}, {"Plaats", p.plaats}};
    for (const auto& [naam, tekst] : velden)
        if (QLineEdit* veld = naw.Veld(QLatin1String(naam))) Typ(veld, tekst);
}

}  // namespace

// The step is stored on the widget as stap + 1, because an unset property reads as 0 and would
// otherwise look like step 0 done. Step 0 stores 1, a second call with 0 gives false, and step 1
// then gives true and stores 2. Just the last step is remembered, so going back to an earlier one
// counts as new.
bool Eenmaal(QWidget* w, int stap)
{
    if (w->property("routeStap").toInt() == stap + 1) return false;
    w->setProperty("routeStap", stap + 1);
    return true;
}

bool KiesInLijst(QComboBox* lijst, const QString& tekst)
{
    const int rij = lijst->findText(tekst);
    if (rij < 0) return false;
    lijst->setCurrentIndex(rij);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so
    // handlers of that signal need it sent by hand.
    emit lijst->activated(rij);
    Verwerk();
    return true;
}

void KlikStraks(QWidget* knop)
{
    // The button is also the timer's context object: if it is destroyed before the event loop gets
    // to the click, the click is dropped.
    QTimer::singleShot(0, knop, [knop] { Klik(knop); });
}

bool WerkNieuweJaarstukken(QWidget* w, QTextStream& uit, const QString& onderneming, const QString& document)
{
    return WerkEenmaal<TdlgNieuweJaarstukken>(w, [&](TdlgNieuweJaarstukken& nieuw) {
        Meld(uit, QStringLiteral("NIEUWE JAARSTUKKEN ") + nieuw.windowTitle());
        nieuw.KgNaamOnd->clear();
        Typ(nieuw.KgNaamOnd, onderneming);
        // Without a document name the dialog keeps the one it shows.
        if (!document.isEmpty()) {
            nieuw.kgNaamDocument->clear();
            Typ(nieuw.kgNaamDocument, document);
        }
        return nieuw.bbOk;
    });
}

bool WerkNieuweKlant(QWidget* w, QTextStream& uit, const TPersoonInvoer* persoon, const QString& aangifteNaam)
{
    if (auto* wizard = qobject_cast<TdlgNieuwDb*>(w)) {
        // The wizard is one widget for its successive pages, so the page index serves as the step
        // and a new page is worked again. A page already done still gives true, telling the caller
        // that the window is taken.
        if (!Eenmaal(w, wizard->Paginas->currentIndex())) return true;
        if (wizard->Paginas->currentIndex() == 0) {
            Meld(uit, QStringLiteral("WIZARD ") + wizard->windowTitle());
            Klik(wizard->rbNieuwPersoon);
            QTimer::singleShot(0, wizard->bbVolgende, [k = wizard->bbVolgende] { Klik(k); });
        } else {
            Meld(uit, QStringLiteral("AANGEVER ") + wizard->LNaamaangever->text());
            Typ(wizard->kgNaamAangifte, aangifteNaam);
            QTimer::singleShot(0, wizard->bbVoltooien, [k = wizard->bbVoltooien] { Klik(k); });
        }
        return true;
    }
    if (auto* naw = qobject_cast<TdlgNAWgegevens*>(w)) {
        if (!Eenmaal(w, 0)) return true;
        Meld(uit, QStringLiteral("NAW ") + naw->windowTitle());
        // `persoon` is dereferenced here and must not be null once this window can appear; the
        // wizard's own pages do not use it.
        VulNaw(*naw, *persoon);
        QTimer::singleShot(0, naw->bbOk, [k = naw->bbOk] { Klik(k); });
        return true;
    }
    return false;
}

bool WerkSnelZoeken(QWidget* w, QTextStream& uit, const QString& tekst)
{
    auto* zoek = qobject_cast<TdlgSnelZoeken*>(w);
    if (!zoek) return false;
    if (!Eenmaal(w, 0)) return true;
    Meld(uit, QStringLiteral("ZOEKEN ") + zoek->windowTitle());
    Typ(zoek->ZoekTekst, tekst);
    QTimer::singleShot(0, zoek->bbOk, [k = zoek->bbOk] { Klik(k); });
    return true;
}

bool WerkResultaten(QWidget* w, QTextStream& uit)
{
    auto* resultaten = qobject_cast<TfrmResults*>(w);
    if (!resultaten) return false;
    if (Eenmaal(w)) {
        Meld(uit, QStringLiteral("RESULTATEN ") + resultaten->mResults->toPlainText().simplified());
        QTimer::singleShot(0, resultaten, [resultaten] { resultaten->reject(); });
    }
    return true;
}

bool WerkKeuze(QWidget* w, int keuze)
{
    return WerkEenmaal<TdlgKiesBestandsbeheer>(w, [keuze](TdlgKiesBestandsbeheer& d) -> QWidget* { return d.Knop(keuze); });
}

bool WerkAfdrukDialoog(QWidget* w, QTextStream& uit, const QStringList& onderdelen)
{
    auto* afdruk = qobject_cast<TfrmAfdruk*>(w);
    if (!afdruk) return false;
    if (!Eenmaal(w, 0)) return true;
    Meld(uit, QStringLiteral("AFDRUKKEN ") + afdruk->windowTitle());
    // Tries both persons with part numbers 0 to 18; combinations without a check box give null.
    // Captions must match exactly. A click toggles, so the wanted parts are expected to be
    // unticked at the start.
    for (int p = 0; p < 2; ++p)
        for (int o = 0; o <= 18; ++o)
            if (QCheckBox* vakje = afdruk->Vakje(p, o))
                if (vakje->isEnabled() && onderdelen.contains(vakje->text())) Klik(vakje);
    // Both clicks share one callback, which keeps printing ahead of closing.
    QTimer::singleShot(0, afdruk, [afdruk] {
        Klik(afdruk->sbPdf);
        Klik(afdruk->bbTerug);
    });
    return true;
}

int NieuweAangifte(TOrvHoofdForm& hoofd)
{
    Druk(Qt::Key_N, Qt::ControlModifier);
    // Waits at most 40 rounds for DocumentID to leave 0. If it stays 0, the situation is left
    // alone and 0 is returned.
    for (int i = 0; i < 40 && hoofd.DocumentID == 0; ++i) Verwerk();
    // The situation on the person screen: a declarant without a partner, so
    // that the return's boxes open.
    if (hoofd.DocumentID != 0 && !BerekeningsvariantGegevens().SituatieCompleet) {
        ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
        hoofd.Calchoofdform();
    }
    return hoofd.DocumentID;
}

TSubFrmDoos* DoosScherm(TOrvHoofdForm& hoofd) { return dynamic_cast<TSubFrmDoos*>(hoofd.ActieveSubForm()); }

QString GridTotalen(TOrvHoofdForm& hoofd)
{
    TSubFrmDoos* scherm = DoosScherm(hoofd);
    if (!scherm || !scherm->Doos) return QString();
    QStringList totalen;
    // Accepts digits and dots after the euro sign is removed: "€ 1.234" gives "1.234", while "-5",
    // "1,50" and an empty label are left out.
    static const QRegularExpression bedrag(QStringLiteral("^[0-9.]+$"));
    for (auto* label : scherm->Doos->findChildren<QLabel*>()) {
        const QString tekst = label->text().remove(u'\u20ac').trimmed();
        if (label->isVisible() && bedrag.match(tekst).hasMatch()) totalen << tekst;
    }
    return totalen.join(u'|');
}

bool BladerNaar(TOrvHoofdForm& hoofd, const QString& naam, bool doos)
{
    // The page is tested before a key is sent, so a page already showing costs no key press. The
    // active screen is fetched anew each round, as paging may replace it.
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

void KiesPersoon(TOrvHoofdForm& hoofd, int persoon)
{
    auto* scherm = dynamic_cast<TOrvSubForm*>(hoofd.ActieveSubForm());
    // F4 is pressed once and the outcome is not checked. On a screen that is not a TOrvSubForm
    // nothing happens.
    if (scherm && scherm->HuidigePersoon() != persoon) Druk(Qt::Key_F4);
}

TDoos* ZichtbareDoos(TOrvHoofdForm& hoofd)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    if (!scherm) return nullptr;
    for (TDoos* doos : scherm->findChildren<TDoos*>())
        if (doos->isVisible()) return doos;
    return nullptr;
}

bool TypRijen(TOrvHoofdForm& hoofd, const QList<QStringList>& rijen, QTextStream& uit)
{
    auto* scherm = dynamic_cast<TOrvSubForm*>(hoofd.ActieveSubForm());
    TDoos* doos = ZichtbareDoos(hoofd);
    if (!scherm || !doos) return false;
    auto* grid = doos->Grid();
    // The window has to be active before the grid asks for the focus, or the first keys would miss
    // it.
    ActiveerHoofdvenster();
    for (int r = 0; r < rijen.size(); ++r) {
        // An empty row types nothing but keeps its number: with row 1 empty, the third entry still
        // lands in grid row 2.
        if (rijen.at(r).isEmpty()) continue;
        grid->setFocus();
        Verwerk();
        grid->GaNaarCel(0, r);
        Verwerk();
        const QStringList& cellen = rijen.at(r);
        for (int k = 0; k < cellen.size(); ++k) {
            // An empty cell is left as it is and still gets its Tab. The row {"a", "", "5"}
            // becomes a, Tab, Tab, 5, Return.
            if (!cellen.at(k).isEmpty())
                QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : grid, cellen.at(k));
            Druk(k + 1 < cellen.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
    Meld(uit, QStringLiteral("DOOS %1 PERSOON %2").arg(HuidigeDoosCode().Code).arg(scherm->HuidigePersoon()));
    return true;
}

namespace {

// The grid among `indeling` and the layouts in it that holds `w`.
QGridLayout* RasterVan(QLayout* indeling, QWidget* w)
{
    // Also ends the recursion: layout() is null for an item that is a widget or a spacer. The
    // search goes down because indexOf sees a layout's direct items only.
    if (!indeling) return nullptr;
    if (auto* raster = qobject_cast<QGridLayout*>(indeling); raster && raster->indexOf(w) >= 0) return raster;
    for (int i = 0; i < indeling->count(); ++i)
        if (QGridLayout* raster = RasterVan(indeling->itemAt(i)->layout(), w)) return raster;
    return nullptr;
}

}  // namespace

QStringList RijOpScherm(QWidget& scherm, const QString& caption)
{
    for (QLabel* label : scherm.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed() != caption) continue;
        QGridLayout* raster = label->parentWidget() ? RasterVan(label->parentWidget()->layout(), label) : nullptr;
        // A label with this caption outside a grid does not end the search; a later one may sit in
        // a grid.
        if (!raster) continue;
        int rij = 0, kolom = 0, rs = 0, ks = 0;
        raster->getItemPosition(raster->indexOf(label), &rij, &kolom, &rs, &ks);
        QStringList cijfers;
        // Reads to the right of the caption and skips empty cells and widgets other than labels.
        // With "10" in column 1, nothing in 2 and "20" in 3 the result is {"10", "20"}, so
        // positions in the list are not column numbers.
        for (int k = kolom + 1; k < raster->columnCount(); ++k)
            if (QLayoutItem* item = raster->itemAtPosition(rij, k))
                if (auto* cijfer = qobject_cast<QLabel*>(item->widget())) cijfers << cijfer->text().trimmed();
        return cijfers;
    }
    return {};
}

QStringList RijOpScherm(TOrvHoofdForm& hoofd, const QString& caption)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    return scherm ? RijOpScherm(*scherm, caption) : QStringList();
}

}  // namespace deur
