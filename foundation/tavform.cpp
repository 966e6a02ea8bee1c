/*
 * Runs a form from construction through loading, refreshing and focus to closing. A refresh
 * request arrives as a sent event, is handled one at a time per form, and leads to Ververs, which
 * redraws the bound controls and posts its follow-up messages to the form itself. UpdateStatus
 * steers this path: it decides whether a request is carried out, which widget becomes the focus
 * target and whether the focus moves at all. Loading must bind the controls before the tab order
 * is set and the first refresh runs, since both work on the bound controls.
 */
#include "foundation/tavform.h"

#include "foundation/errormessage.h"
#include "foundation/focushouder.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavberichten.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>

namespace {

// Kept inside a function so that it exists at first use, even when registration happens during
// static initialisation. It is empty until then, which OpenRekenmachine tests.
TRekenmachineDienst& Rekenmachine()
{
    static TRekenmachineDienst dienst;
    return dienst;
}

bool KanFocus(const QWidget* w) { return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }

// The form a widget belongs to: the nearest base form, else its window.
QWidget* FormVan(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<TTavForm*>(p)) return p;
    return w ? w->window() : nullptr;
}

bool FormKlaarVoorFocus(QWidget* w)
{
    QWidget* form = FormVan(w);
    return form && form->isVisible() && form->isEnabled();
}

// The bindable control a widget belongs to (a grid's cell editor belongs to
// its grid), looking up to the form.
TBindbaarControl* BindbaarVan(QWidget* w, const QWidget* form)
{
    // The cast goes across from the widget to an unrelated base class, so it needs dynamic_cast.
    // The form itself is not examined: focus on a widget outside any bound control gives null.
    for (QWidget* p = w; p && p != form; p = p->parentWidget())
        if (auto* c = dynamic_cast<TBindbaarControl*>(p)) return c;
    return nullptr;
}

bool KanInvoer(QWidget* w)
{
    // A grid answers for itself here, without the test on visibility and focus policy;
    // FocusNaVerversen still applies KanFocus before it sets the focus.
    if (auto* grid = dynamic_cast<TBindbaarGrid*>(w)) return grid->KanInvoeren();
    return KanFocus(w);
}

// A plain widget bound without a variable.
class TWidgetKoppeling : public TBindbaarControl {
public:
    explicit TWidgetKoppeling(QWidget* w) : m_w(w) {}
    TControlSoort ControlSoort() const override { return TControlSoort::Overig; }
    QObject* ControlObject() override { return m_w.data(); }
    bool IsIngeschakeld() const override { return m_w && m_w->isEnabled(); }
    void ZetIngeschakeld(bool aan) override
    {
        if (m_w) m_w->setEnabled(aan);
    }
    bool KanFocusKrijgen() const override { return KanFocus(m_w.data()); }
    void ZetFocus() override
    {
        if (m_w) m_w->setFocus();
    }

private:
    // The widget can be deleted before its binding. The pointer then becomes null, so the adapter
    // reports itself as disabled and unable to take focus instead of touching freed memory.
    QPointer<QWidget> m_w;
};

// The field a modal form opens with when it has no grid: a field the form's
// own code gave the focus keeps it, otherwise the first field in the tab
// order. Forms inside a window leave the focus to their window (null).
QWidget* EersteVeld(const QWidget* form, const QWidget* dummy)
{
    if (!form->isModal()) return nullptr;
    QWidget* huidig = form->focusWidget();
    if (huidig && huidig != dummy && KanFocus(huidig) && form->isAncestorOf(huidig)) return huidig;
    // The focus chain is a ring, so the walk ends when it is back at the form. It also passes
    // widgets that Tab cannot reach and push buttons, which are skipped so that the form opens on
    // an entry field.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (w != dummy && form->isAncestorOf(w) && KanFocus(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QPushButton*>(w))
            return w;
    return nullptr;
}

void MeldFout(const std::exception& e) { FoutMelding(QString::fromUtf8(e.what())); }

}  // namespace

int HelpContext(const QWidget* w) { return w ? w->property("helpContext").toInt() : 0; }
void ZetHelpContext(QWidget* w, int context) { w->setProperty("helpContext", context); }

void RegistreerRekenmachine(TRekenmachineDienst dienst) { Rekenmachine() = std::move(dienst); }

// ---------------------------------------------------------------- TTavForm

TTavForm::TTavForm(QWidget* eigenaar) : QDialog(eigenaar) {}

TTavForm::~TTavForm()
{
    // Another form may have become active in the meantime; that registration must stay.
    if (m_registreer && ActieveForm() == this) ZetActieveForm(nullptr);
}

void TTavForm::VoltooiCreatie()
{
    // InitVlag comes first because an override can leave the flag off. Such a form is not made
    // active here, nor on window activation, and its refresh requests do nothing.
    InitVlag();
    if (m_registreer) ZetActieveForm(this);
}

intptr_t TTavForm::StuurNaarControls(int bericht, intptr_t wParam, intptr_t lParam)
{
    // A parent gets the message before its children, and children that are no widgets are passed
    // over. A child form does receive the message, but what lies inside it does not.
    std::function<intptr_t(QWidget*)> stuur = [&](QWidget* ouder) -> intptr_t {
        for (QObject* o : ouder->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w) continue;
            TTavBericht b(bericht, wParam, lParam);
            QCoreApplication::sendEvent(w, &b);
            if (b.Resultaat != 0) return b.Resultaat;
            if (!qobject_cast<TTavForm*>(w))
                if (const intptr_t r = stuur(w); r != 0) return r;
        }
        return 0;
    };
    return stuur(this);
}

bool TTavForm::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::VerversVerzoek)) {
        if (m_bezig) {
            // Comes back later instead of running inside the one being handled.
            QCoreApplication::postEvent(this, new TTavBericht(tavbericht::VerversVerzoek));
            return true;
        }
        m_bezig = true;
        // Qt does not support exceptions that leave an event handler, so the error is reported
        // here. Execution then reaches the reset of m_bezig; if that stayed true, each later
        // request would only be posted again.
        try {
            VerwerkVerversBericht();
        } catch (const std::exception& fout) {
            MeldFout(fout);
        }
        m_bezig = false;
        return true;
    }
    return QDialog::event(e);
}

void TTavForm::showEvent(QShowEvent* e)
{
    // The flag is set after both steps, so IsGetoond is still false while they run. Hiding the
    // form and showing it again does not repeat them.
    if (!m_getoond) {
        EersteKeerGetoond(m_startParameter);
        StuurNaarControls(tavbericht::EersteKeerGetoond);
        m_getoond = true;
    }
    QDialog::showEvent(e);
}

void TTavForm::closeEvent(QCloseEvent* e)
{
    if (!MagSluiten()) {
        e->ignore();
        return;
    }
    if (m_getoond) StuurNaarControls(tavbericht::FormSluit);
    QDialog::closeEvent(e);
}

void TTavForm::changeEvent(QEvent* e)
{
    // This event comes both when the window gains and when it loses activation; isActiveWindow
    // keeps the gain only.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_registreer) ZetActieveForm(this);
    QDialog::changeEvent(e);
}

void TTavForm::keyPressEvent(QKeyEvent* e)
{
    // Escape closes only a window that runs modally; the windows that act on
    // it do so through their own key handling.
    if (e->key() == Qt::Key_Escape && !isModal()) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ------------------------------------------------------------ TDummyButton

TDummyButton::TDummyButton(QWidget* ouder) : QPushButton(ouder)
{
    setObjectName(QStringLiteral("Dummyknop"));
    setText(QString());
    // Without size the button is not seen, yet it counts as visible and enabled, which Qt requires
    // before a widget can hold the focus.
    setGeometry(0, 0, 0, 0);
    setEnabled(true);
    // A push button in a dialog is auto-default by itself, and Enter could then press this unseen
    // one.
    setAutoDefault(false);
    setVisible(true);
}

void TDummyButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    TVarList* lijst = GlobaleVarList();
    if (!lijst) return;
    // Direction 2 enters from the back and takes the last grid; other values take the first. If
    // there is no grid that can take the focus, it stays on this button.
    TBindbaarControl* c = InvoerRichting() == 2 ? lijst->LaatsteGrid() : lijst->EersteGrid();
    QWidget* w = WidgetVan(c);
    if (w && w != this && FormKlaarVoorFocus(w) && c->KanFocusKrijgen()) w->setFocus();
}

// ----------------------------------------------------------- TTavBasisForm

TTavBasisForm::TTavBasisForm(QWidget* eigenaar) : TTavForm(eigenaar)
{
    // Key preview: F1 reaches the form from whichever control has the focus.
    m_f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    m_f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_f1, &QShortcut::activated, this, [this] { HelpVerzoek(); });
    m_dummy = new TDummyButton(this);
}

TTavBasisForm::~TTavBasisForm()
{
    if (!m_voorDestroyGedaan) {
        m_voorDestroyGedaan = true;
        VoorDestroy();
    }
}

void TTavBasisForm::Vernietig()
{
    // The flag is set before the call, so the destructor started by the delete below does not run
    // VoorDestroy a second time.
    if (!m_voorDestroyGedaan) {
        m_voorDestroyGedaan = true;
        VoorDestroy();
    }
    delete this;
}

void TTavBasisForm::VoltooiCreatie()
{
    TTavForm::VoltooiCreatie();
    NaCreate();
    // A form that does not register stays in NietGeladen until its loading is started separately.
    if (RegistreerAlsActief()) StartLaden();
}

void TTavBasisForm::StartLaden()
{
    UpdateStatus = formstatus::Laden;
    Laden();
}

void TTavBasisForm::Laden()
{
    try {
        KoppelVariabelen();
        ZetTabVolgorde();
        NaLaden();
    } catch (...) {
        // The form is never left half-bound; the failure goes to the caller.
        Ververs();
        throw;
    }
    Ververs();
}

void TTavBasisForm::KoppelVariabelen()
{
    ZetActieveForm(this);
    if (TVarList* lijst = GlobaleVarList()) lijst->Herstart();
}

bool TTavBasisForm::RondInvoerAf()
{
    // While this state holds, a refresh request raised by the commit runs VoorVerversen and no
    // full refresh, so the controls are not redrawn in the middle of an entry.
    UpdateStatus = formstatus::Afronden;
    RondVeldAf();
    // If the focus is not in a grid or memo, RondVeldAf commits nothing and the result is the
    // acceptance flag as it already stood.
    if (BindingStatus().InvoerGeaccepteerd) {
        UpdateStatus = formstatus::Afgerond;
        return true;
    }
    UpdateStatus = formstatus::Rust;
    return false;
}

void TTavBasisForm::RondVeldAf()
{
    TBindbaarControl* c = BindbaarVan(focusWidget(), this);
    if (!c) return;
    if (c->ControlSoort() == TControlSoort::Grid || c->ControlSoort() == TControlSoort::Memo) c->BevestigInvoer();
}

void TTavBasisForm::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp.clear(); }

void TTavBasisForm::WisMeldingTekst() { BindingStatus().MeldingTekst.clear(); }

void TTavBasisForm::BepaalFocusDoel()
{
    // Kept, taken from the current focus, or emptied so that FocusNaVerversen picks a new one.
    // Rust, Afronden and Afgerond are not refresh states: they are reported and also empty the
    // target.
    switch (UpdateStatus) {
        case formstatus::HoudFocusDoel:
        case formstatus::VerversVerzocht:
            break;
        case formstatus::FocusActief:
            m_focusDoel = focusWidget();
            break;
        case formstatus::Laden:
        case formstatus::NietGeladen:
            m_focusDoel = nullptr;
            break;
        default:
            DebugMelding(QStringLiteral("Foute wisselstatus in BepaalTeFocussenControl: ") +
                         QString::number(UpdateStatus));
            m_focusDoel = nullptr;
            break;
    }
}

// The order matters to overrides: help topic and message text are wiped after VoorVerversen, so
// texts meant to last must be set in a later step. With UpdatesGeblokkeerd set, only the message
// text is cleared and UpdateStatus stays as it was.
void TTavBasisForm::Ververs()
{
    BindingStatus().MeldingTekst.clear();
    if (UpdatesGeblokkeerd) return;
    BepaalFocusDoel();
    VoorVerversen();
    WisHelpOnderwerp();
    WisMeldingTekst();
    VerversHaak1();
    VerversHaak2();
    // Tested again because the steps above may have changed the state. NietGeladen (7) passes
    // BepaalFocusDoel silently but is reported here, being above 6; the refresh continues either
    // way.
    if (UpdateStatus < formstatus::HoudFocusDoel || UpdateStatus > formstatus::VerversVerzocht)
        DebugMelding(QStringLiteral("Verkeerde UpdateStatus in UpdateControls:") + QString::number(UpdateStatus));
    ToonAlleVariabelen();
    ToonGegevens();
    NaVerversen();
    BindingStatus().GewijzigdSindsVerversen = false;
    // A requested refresh leaves the user where he is. In the other states the focus is posted, so
    // it moves after the current handling has ended and the state is back at Rust.
    if (UpdateStatus != formstatus::VerversVerzocht) {
        m_focusWacht = true;
        QCoreApplication::postEvent(this, new TTavBericht(tavbericht::FocusNaVerversen));
    }
    UpdateStatus = formstatus::Rust;
    QCoreApplication::postEvent(this, new TTavBericht(tavbericht::NaVerversen));
}

void TTavBasisForm::VerversVerzoek()
{
    // From Rust or Afgerond the refresh runs at once, in the state that leaves the focus alone. In
    // states 3 to 6 no refresh is started and the state only returns to Rust.
    switch (UpdateStatus) {
        case formstatus::Rust:
        case formstatus::Afgerond:
            UpdateStatus = formstatus::VerversVerzocht;
            Ververs();
            break;
        case formstatus::Afronden:
            VoorVerversen();
            break;
        case formstatus::NietGeladen:
            break;
        default:
            UpdateStatus = formstatus::Rust;
            break;
    }
}

void TTavBasisForm::VerwerkVerversBericht()
{
    if (RegistreerAlsActief()) VerversVerzoek();
}

bool TTavBasisForm::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::FocusNaVerversen)) {
        FocusNaVerversen();
        return true;
    }
    if (IsTavBericht(e, tavbericht::NaVerversen)) {
        NaVerversBericht();
        return true;
    }
    // F1 is one key of the window: a form inside another window leaves it
    // to that window's own F1, so that the key never has two actions.
    if (m_f1 && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)) m_f1->setEnabled(isWindow());
    return TTavForm::event(e);
}

void TTavBasisForm::FocusNaVerversen()
{
    TVarList* lijst = GlobaleVarList();
    // Two refreshes in a row post two messages; the first one handled clears m_focusWacht and the
    // second then does nothing. While updates are blocked the wait remains set.
    if (UpdatesGeblokkeerd || !lijst || !m_focusWacht) return;
    QWidget* doel = m_focusDoel.data();
    auto* houder = dynamic_cast<TFocusHouder*>(doel);
    // The target is replaced if it was deleted, is the dummy button or cannot take input now. The
    // order of fallback is the first grid, the first field of a modal form, then the dummy button.
    if (!doel || doel == m_dummy || (houder ? !houder->KanFocusNemen() : !KanInvoer(doel))) {
        doel = WidgetVan(lijst->EersteGrid());
        if (!doel) doel = EersteVeld(this, m_dummy);
        if (!doel) doel = m_dummy;
        m_focusDoel = doel;
        // This belonged to the rejected target. The replacement is focused as an ordinary widget,
        // even if it could choose its own cell or field.
        houder = nullptr;
    }
    // Outside its own turn the dummy is disabled, so Tab cannot land on it. This must precede
    // setFocus, because a disabled button would refuse the focus.
    m_dummy->setEnabled(doel == m_dummy);
    if (houder) {
        // The control chooses its own cell or field.
        if (FormKlaarVoorFocus(doel)) houder->NeemFocus();
        m_focusWacht = false;
        return;
    }
    if (auto* grid = dynamic_cast<TBindbaarGrid*>(doel)) grid->GaNaarCel(0, 0);
    // Focus goes to the bound group around the radio button, not to the single button. m_focusDoel
    // keeps pointing at the button.
    if (qobject_cast<QRadioButton*>(doel))
        if (auto* groep = dynamic_cast<TBindbaarControl*>(doel->parentWidget());
            groep && (groep->ControlSoort() == TControlSoort::RadioGroep ||
                      groep->ControlSoort() == TControlSoort::RadioGroepExt))
            doel = doel->parentWidget();
    // A hidden or disabled form gets no focus, and the wait ends all the same: showing the form
    // later does not retry it.
    if (FormKlaarVoorFocus(doel) && (doel == m_dummy || KanFocus(doel))) doel->setFocus();
    m_focusWacht = false;
}

void TTavBasisForm::ToonHelp()
{
    const QString onderwerp = BindingStatus().HelpOnderwerp;
    const THelpDiensten& help = HelpDiensten();
    if (!onderwerp.isEmpty()) {
        // A topic "intro#deel2" opens page "intro.htm" at "deel2"; without "#" the whole text is
        // the topic. Once a topic is set, the help button is not consulted, even if no service can
        // show the topic.
        const qsizetype hekje = onderwerp.indexOf(u'#');
        if (hekje >= 0) {
            if (help.toonPagina)
                help.toonPagina(this, onderwerp.left(hekje) + QStringLiteral(".htm"), onderwerp.mid(hekje + 1));
        } else if (help.toonOnderwerp) {
            help.toonOnderwerp(onderwerp);
        }
        return;
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* knop = dynamic_cast<THelpKnopSoort*>(w);
        // The first help button found decides: if its context is 0, no help appears and the search
        // does not go on.
        if (!knop || !knop->IsHelpKnop()) continue;
        if (const int context = HelpContext(w); context != 0 && help.toonContext) help.toonContext(context);
        return;
    }
}

void TTavBasisForm::HelpVerzoek()
{
    QWidget* actief = focusWidget();
    int context = 0;
    // The nearest non-zero context wins. The walk does not stop at the form, so the context of the
    // widget that owns it counts when the form has none.
    for (QWidget* w = actief ? actief : this; w && context == 0; w = w->parentWidget()) context = HelpContext(w);
    if (context == 0) return;
    if (HelpDiensten().toonContext) HelpDiensten().toonContext(context);
}

void TTavBasisForm::ShiftF5() { DebugMelding(QStringLiteral("U heeft Shift+F5 ingedrukt !!!")); }

void TTavBasisForm::OpenRekenmachine()
{
    if (!Rekenmachine()) return;
    QWidget* plakDoel = nullptr;
    // The focus may be in a cell editor, hence the search upward for its grid. Outside a grid the
    // calculator opens without a paste target.
    if (auto* grid = dynamic_cast<TBindbaarGrid*>(BindbaarVan(focusWidget(), this))) plakDoel = WidgetVan(grid);
    Rekenmachine()(this, plakDoel, 102);
}

// ------------------------------------------------------------------ helpers

void StartLadenMetStatus(TTavBasisForm* form, bool laden)
{
    // Without "laden" the form is bound and refreshed again, but the focus is not moved, as
    // Ververs posts no focus message in that state.
    form->UpdateStatus = laden ? formstatus::Laden : formstatus::VerversVerzocht;
    form->Laden();
}

bool RondInvoerAf(TTavBasisForm* form) { return form->RondInvoerAf(); }

void ToonRekenmachine(TTavBasisForm* form) { form->OpenRekenmachine(); }

TTransClass& KoppelControl(QWidget* control)
{
    auto adapter = std::make_unique<TWidgetKoppeling>(control);
    TTransClass& k = KoppelControl(static_cast<TBindbaarControl*>(adapter.get()));
    // The binding was made with the bare pointer; handing over ownership keeps the adapter alive
    // as long as the binding that uses it.
    k.EigenControl = std::move(adapter);
    return k;
}

QWidget* WidgetVan(TBindbaarControl* control)
{
    // Null for no control, for a control whose widget is gone and for one whose object is no
    // widget.
    return control ? qobject_cast<QWidget*>(control->ControlObject()) : nullptr;
}

void ZetTabVolgorde()
{
    TVarList* lijst = GlobaleVarList();
    if (!lijst) return;
    QWidget* vorige = nullptr;
    for (TBindbaarControl* c : lijst->TabVolgorde()) {
        QWidget* w = WidgetVan(c);
        if (!w) continue;
        // Qt links only widgets of the same window. With A and B in one window and C in another, A
        // to B is linked, B to C is skipped, and the chain goes on from C.
        if (vorige && vorige->window() == w->window()) QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
}
