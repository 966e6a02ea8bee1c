/*
 * Keeps a stack of dialogs in step with window activation. Each dialog points up to the one it
 * started (m_kind) and down to its starter (m_starter); Markeer sets both before the dialog is
 * shown, and KoppelAanOuders rebuilds the upward links. The event handler turns an activation into
 * ActiveerKeten and a deactivation into Deactiveer, which release dialogs through LaatVrij. A grid
 * cell that refuses its value stops a start, a release or a close. The window form at the end
 * swaps the global binding list on the same two events.
 */
#include "shell/tavdlgform.h"

#include "controls/kleurenfontform.h"
#include "controls/kolomgridform.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavberichten.h"
#include "shell/hoofdberichten.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString kTweedeDialoog = QStringLiteral("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");

}  // namespace

// ------------------------------------------------------------- TTavDlgForm

TTavDlgForm::TTavDlgForm(QWidget* eigenaar) : TTavBasisForm(eigenaar) {}

QPushButton* TTavDlgForm::VoegKnopToe(QBoxLayout* rij, const QString& tekst, const char* naam)
{
    auto* knop = new QPushButton(tekst, this);
    knop->setObjectName(QLatin1String(naam));
    knop->setAutoDefault(false);
    rij->addWidget(knop);
    return knop;
}

TTavDlgForm::~TTavDlgForm() = default;

void TTavDlgForm::VoltooiCreatie()
{
    TTavBasisForm::VoltooiCreatie();
    VervangJaarCodesInControls(this);
    PasLettertypeAan();
}

void TTavDlgForm::PasLettertypeAan()
{
    TTavHoofdForm* hoofd = HoofdForm();
    const int grootte = hoofd ? hoofd->Lettergrootte : 9;
    const QString naam = hoofd ? hoofd->Lettertype : QStringLiteral("Arial");
    if (grootte != 9) {
        // Designed at 9 points: the window grows with the font.
        resize(width() * grootte / 9, height() * grootte / 9);
        // Only hand-placed controls are scaled: a layout positions its own children, and a control
        // that has a layout itself is left alone. Positions are relative to the parent, so nested
        // controls are each scaled once. Multiplying before the integer division keeps precision:
        // at 12 points a width of 100 becomes 1200 / 9 = 133.
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->isWindow() && !w->layout() && w->parentWidget() && !w->parentWidget()->layout())
                w->setGeometry(w->x() * grootte / 9, w->y() * grootte / 9, w->width() * grootte / 9,
                               w->height() * grootte / 9);
    }
    PasKleurenEnFontToe(grootte, naam);
}

void TTavDlgForm::PasKleurenEnFontToe(int grootte, const QString& naam)
{
    // The dialog takes its parent's colour: the main window's background.
    QPalette p = palette();
    p.setColor(QPalette::Window, NaarQKleur(KleurSchema().KleurAchtergrond()));
    p.setColor(QPalette::WindowText, NaarQKleur(KleurSchema().KleurTekst));
    setPalette(p);
    QFont f = font();
    f.setFamily(naam);
    setFont(f);
    PasKleurenEnLettertypeToe(this, grootte, naam);
}

bool TTavDlgForm::MagStarten(TTavDlgForm* starter)
{
    if (!starter->RondGridInvoerAf()) return false;
    // m_kind is a QPointer, so it empties by itself when a modal dialog is freed after its run.
    // For a dialog that is kept, LaatVrij or ActiveerKeten clears it.
    if (starter->m_kind) {
        DebugMelding(kTweedeDialoog);
        return false;
    }
    return true;
}

void TTavDlgForm::Markeer(TTavDlgForm* kind, QWidget* starter, void* data, bool modaal)
{
    // These marks must be set before the dialog is shown: showEvent links the chain only for a
    // marked dialog, and ActiveerKeten reports an unmarked one.
    kind->m_correctGestart = true;
    kind->m_starter = starter;
    if (modaal) kind->m_modaal = true;
    kind->ZetStartParameter(data);
    // The starter runs a dialog from now on: a second start is refused.
    if (auto* dlg = qobject_cast<TTavDlgForm*>(starter)) dlg->m_kind = kind;
}

// Unlike Markeer, this leaves the starter's m_kind alone; KoppelAanOuders fills it in when the
// dialog is shown.
void TTavDlgForm::ZetGestartDoor(QWidget* starter, bool modaal)
{
    m_correctGestart = true;
    m_starter = starter;
    m_modaal = modaal;
}

bool TTavDlgForm::RondGridInvoerAf()
{
    // The grid itself or its in-place editor has the focus.
    TKolomGrid* grid = nullptr;
    // The in-place editor is a descendant of its grid, so walking up from the focus widget finds
    // the grid in both cases.
    for (QWidget* w = focusWidget(); w && w != this && !grid; w = w->parentWidget()) grid = qobject_cast<TKolomGrid*>(w);
    // Returning here keeps an earlier refusal, still held in the shared binding status, from
    // blocking a dialog that has no active grid.
    if (!grid) return true;
    grid->RondCelAf();
    return BindingStatus().InvoerGeaccepteerd;
}

bool TTavDlgForm::LaatVrij()
{
    if (!RondGridInvoerAf()) return false;
    // The cells are committed on the way up the chain and the dialogs are hidden on the way back.
    // A refusal by the topmost dialog therefore leaves all of them visible and linked.
    if (m_kind && !m_kind->LaatVrij()) return false;
    if (VerbergBijVrijgeven) hide();
    m_kind = nullptr;
    return true;
}

void TTavDlgForm::KoppelAanOuders()
{
    QWidget* onder = this;
    for (QWidget* starter = m_starter.data(); starter;) {
        if (auto* dlg = qobject_cast<TTavDlgForm*>(starter)) {
            // The cast holds because onder starts as this dialog and afterwards only takes a
            // starter that is a dialog. With main window, A and B stacked in that order, B sets
            // A's m_kind to B and then passes A, the lowest dialog, to the main window.
            dlg->m_kind = static_cast<TTavDlgForm*>(onder);
            onder = dlg;
            starter = dlg->m_starter.data();
        } else if (auto* hoofd = qobject_cast<TTavHoofdForm*>(starter)) {
            hoofd->KoppelDialoog(onder);
            return;
        } else {
            DebugMelding(QStringLiteral("Onbekend dialoogType"));
            return;
        }
    }
}

void TTavDlgForm::ActiveerKeten(bool geerfd)
{
    (void)geerfd;  // the platform's own activation has run already
    if (!m_correctGestart)
        DebugMelding(QStringLiteral("Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog"));
    // Returning before the loader below exists means that nothing is loaded while a dialog above
    // refuses its release.
    if (m_kind && !m_kind->LaatVrij()) return;
    m_kind = nullptr;
    // The destructor loads the dialog when the function ends, after the linking and colouring, and
    // also when one of those raises. An exception leaving a destructor would end the program, so
    // it is reported here instead.
    struct Laad {
        TTavDlgForm* d;
        ~Laad()
        {
            try {
                d->StartLaden();
            } catch (const std::exception& e) {
                FoutMelding(QString::fromUtf8(e.what()));
            }
        }
    } laad{this};
    KoppelAanOuders();
    if (TTavHoofdForm* hoofd = HoofdForm()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, hoofd->palette().color(QPalette::Window));
        setPalette(p);
    }
}

void TTavDlgForm::Deactiveer()
{
    if (!RondGridInvoerAf()) return;
    if (!m_modaal || m_kind) return;
    // Another program took the activation: the dialog stays as it is, with
    // what was typed, until the user comes back to it.
    if (!QApplication::activeWindow()) return;
    // A window of this dialog's own (a column chooser, a search dialog) that
    // took the activation keeps this dialog where it is.
    for (QWidget* w = QApplication::activeModalWidget(); w; w = w->parentWidget())
        if (w->parentWidget() == this) return;
    // A message or chooser the dialog itself runs on top of it takes the
    // activation only for a moment: the dialog stays open behind it.
    if (QWidget* boven = QApplication::activeModalWidget(); boven && boven != this && !qobject_cast<TTavDlgForm*>(boven))
        return;
    // The starter's ActiveerKeten releases this dialog as its m_kind, so handing back the
    // activation also hides it unless VerbergBijVrijgeven is off.
    if (auto* dlg = qobject_cast<TTavDlgForm*>(m_starter.data())) dlg->ActiveerKeten(false);
    else if (auto* hoofd = qobject_cast<TTavHoofdForm*>(m_starter.data())) hoofd->DialoogGedeactiveerd();
}

bool TTavDlgForm::MagSluiten()
{
    if (!TTavBasisForm::MagSluiten() || !RondGridInvoerAf()) return false;
    // Posted rather than sent, so the main window handles it from the event loop and not in the
    // middle of this close. The event queue takes ownership of the message.
    if (auto* hoofd = qobject_cast<TTavHoofdForm*>(m_starter.data()))
        QCoreApplication::postEvent(hoofd, new TTavBericht(tavbericht::ActiveerDialoog));
    return true;
}

void TTavDlgForm::VerwerkVerversBericht()
{
    if (isActiveWindow() || !m_kind) {
        VerversVerzoek();
        return;
    }
    // Sending delivers at once and does not take ownership, so a message on the stack suffices
    // here.
    TTavBericht bericht(tavbericht::VerversVerzoek);
    QCoreApplication::sendEvent(m_kind.data(), &bericht);
}

void TTavDlgForm::EscapeToets()
{
    if (RondGridInvoerAf()) close();
}

bool TTavDlgForm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: {
        const bool resultaat = TTavBasisForm::event(e);
        ActiveerKeten(true);
        return resultaat;
    }
    case QEvent::WindowDeactivate:
        // A refused cell swallows the event: neither the base class nor the chain reacts to the
        // deactivation.
        if (!RondGridInvoerAf()) return true;
        {
            const bool resultaat = TTavBasisForm::event(e);
            Deactiveer();
            return resultaat;
        }
    case QEvent::ShortcutOverride: {
        // F1 reaches the dialog's own key handling, not the form's shortcut.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
            e->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TTavBasisForm::event(e);
}

void TTavDlgForm::showEvent(QShowEvent* e)
{
    if (!IsGetoond())
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->ControleerModaleDialoog(m_modaal);
    if (m_correctGestart) KoppelAanOuders();
    TTavBasisForm::showEvent(e);
}

void TTavDlgForm::keyPressEvent(QKeyEvent* e)
{
    const int toets = e->key();
    // Other modifier bits, such as the keypad flag, are dropped so that the exact comparisons
    // below still match.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (toets == Qt::Key_F12 && mod == Qt::AltModifier) {
        DrukSchermAf(this);
        return;
    }
    if (toets == Qt::Key_F1 && mod == Qt::NoModifier) {
        ToonHelp();
        return;
    }
    if (toets == Qt::Key_F5 && mod == Qt::NoModifier) {
        if (HoofdForm()) {
            RondInvoerAf();
            OpenRekenmachine();
        }
        return;
    }
    if (toets == Qt::Key_F5 && mod == Qt::ShiftModifier) {
        ShiftF5();
        return;
    }
    if (toets == Qt::Key_Escape && mod == Qt::NoModifier) {
        EscapeToets();
        return;
    }
    TTavBasisForm::keyPressEvent(e);
}

// ---------------------------------------------------------- TTavWindowForm

TTavWindowForm::TTavWindowForm(QWidget* eigenaar) : TTavBasisForm(eigenaar), m_lijst(std::make_unique<TVarList>()) {}

TTavWindowForm::~TTavWindowForm()
{
    // The list is freed right after this body, so the global pointer must let go of it first. If
    // another window's list is active by then, it stays.
    if (GlobaleVarList() == m_lijst.get()) HerstelVarList();
}

void TTavWindowForm::KoppelVariabelen()
{
    ZetGlobaleVarList(m_lijst.get());
    TTavBasisForm::KoppelVariabelen();
}

bool TTavWindowForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) ZetGlobaleVarList(m_lijst.get());
    const bool resultaat = TTavBasisForm::event(e);
    // Restored only after the base class has handled the event, and only if no other window has
    // made its own list active meanwhile.
    if (e->type() == QEvent::WindowDeactivate && GlobaleVarList() == m_lijst.get()) HerstelVarList();
    return resultaat;
}
