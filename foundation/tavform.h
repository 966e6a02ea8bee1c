#pragma once

// The base forms of every window. TTavForm gives all windows one life cycle
// (registration as the active form, the first show, closing, the refresh
// request); TTavBasisForm, the base of every window that shows return data,
// adds the loading sequence (bind the controls, tab order, refresh), the
// refresh sequence of virtual steps, the form states, the focus after a
// refresh, the commit of the field being edited, help and the calculator.
//
// Construction is two-phase: the form's constructor builds its controls,
// then VoltooiCreatie runs the virtual start-up steps (a C++ constructor
// cannot call the overrides of a derived form). MaakTavForm does both.
//
// The window messages of the refresh cycle are the events of
// foundation/tavberichten.h: the refresh request is sent, the focus and
// after-refresh messages are posted by the form to itself.

#include "foundation/varbinding.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>

class QShortcut;
class TTavBasisForm;

// Form states (UpdateStatus).
namespace formstatus {
constexpr uint8_t Rust = 0;             // idle
constexpr uint8_t Afronden = 1;         // committing the active entry
constexpr uint8_t Afgerond = 2;         // entry committed and accepted
constexpr uint8_t HoudFocusDoel = 3;    // refresh that keeps the focus target
constexpr uint8_t Laden = 4;            // loading
constexpr uint8_t FocusActief = 5;      // refresh that focuses the active control
constexpr uint8_t VerversVerzocht = 6;  // refresh requested (no refocus)
constexpr uint8_t NietGeladen = 7;      // created, not yet loaded
}  // namespace formstatus

// Help context of a widget (0: none), kept as the property "helpContext".
int HelpContext(const QWidget* w);
void ZetHelpContext(QWidget* w, int context);

// A button that marks the window's help button (its help context is used
// when no help topic is set). The program's bit buttons implement it.
class THelpKnopSoort {
public:
    virtual ~THelpKnopSoort() = default;
    virtual bool IsHelpKnop() const = 0;
};

// The calculator dialog of the controls: shown modally, owned by the form,
// with a help context, pasting its result into the given widget (or none).
using TRekenmachineDienst = std::function<void(QWidget* eigenaar, QWidget* plakDoel, int helpContext)>;
void RegistreerRekenmachine(TRekenmachineDienst dienst);

class TTavForm : public QDialog {
    Q_OBJECT
public:
    explicit TTavForm(QWidget* eigenaar = nullptr);
    ~TTavForm() override;

    // Runs the start-up steps after construction (register as active).
    virtual void VoltooiCreatie();

    bool RegistreerAlsActief() const { return m_registreer; }
    bool IsGetoond() const { return m_getoond; }
    bool IsBezig() const { return m_bezig; }
    void ZetStartParameter(void* p) { m_startParameter = p; }

    // Hands a message synchronously to every child control in order,
    // recursing into windowed children except child forms; stops as soon as a
    // control sets a non-zero result. Returns that result.
    intptr_t StuurNaarControls(int bericht, intptr_t wParam = 0, intptr_t lParam = 0);

protected:
    // Virtual operations in slot order.
    virtual void InitVlag() { m_registreer = true; }
    virtual void EersteKeerGetoond(void* /*startParameter*/) {}
    virtual void VerwerkVerversBericht() = 0;
    // The close query of the window; true when it may close.
    virtual bool MagSluiten() { return true; }

    void ZetRegistreerVlag(bool aan) { m_registreer = aan; }

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_registreer = false;
    bool m_getoond = false;
    bool m_bezig = false;
    void* m_startParameter = nullptr;
};

// The invisible button that catches the focus of a form without bound input
// controls and passes it on to the first (or, going backward, the last)
// bound control.
class TDummyButton : public QPushButton {
    Q_OBJECT
public:
    explicit TDummyButton(QWidget* ouder);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

class TTavBasisForm : public TTavForm {
    Q_OBJECT
public:
    explicit TTavBasisForm(QWidget* eigenaar = nullptr);
    ~TTavBasisForm() override;

    void VoltooiCreatie() override;
    // Runs VoorDestroy (with the form's own override) and deletes the form.
    // A form deleted directly only runs this class's VoorDestroy.
    void Vernietig();

    uint8_t UpdateStatus = formstatus::NietGeladen;
    bool UpdatesGeblokkeerd = false;
    bool FocusWacht() const { return m_focusWacht; }
    void ZetFocusWacht(bool aan) { m_focusWacht = aan; }
    QWidget* FocusDoel() const { return m_focusDoel.data(); }
    void ZetFocusDoel(QWidget* w) { m_focusDoel = w; }
    TDummyButton* DummyKnop() const { return m_dummy; }

    void StartLaden();
    // Commits the entry of the active control; true when it was accepted.
    bool RondInvoerAf();
    void ZetRust() { UpdateStatus = formstatus::Rust; }
    // The refresh sequence; at its end the state is 0.
    void Ververs();
    void OpenRekenmachine();

    // Virtual operations in slot order.
    virtual void NaCreate() {}
    virtual void VoorDestroy() {}
    virtual QWidget* LaatsteControl() { return this; }
    virtual void Laden();
    virtual void KoppelVariabelen();
    virtual QString JaarCode(QChar c) { return QStringLiteral("###") + c; }
    virtual void VoorVerversen() {}
    virtual void VerversHaak1() {}
    virtual void VerversHaak2() {}
    virtual void NaVerversen() {}
    virtual void ToonGegevens() {}
    virtual void WisHelpOnderwerp();
    virtual void WisMeldingTekst();
    virtual void NaVerversBericht() {}
    virtual void Haak82() {}
    virtual void RondVeldAf();
    virtual void VerversVerzoek();
    virtual void NaLaden() {}
    virtual void ToonHelp();
    virtual void ShiftF5();
    virtual void EscapeToets() {}

    // The F1 request: ignored when neither the active control nor any of its
    // parents (nor the form) has a help context.
    void HelpVerzoek();

protected:
    void VerwerkVerversBericht() override;
    bool event(QEvent* e) override;

private:
    void BepaalFocusDoel();
    void FocusNaVerversen();

    QPointer<QWidget> m_focusDoel;
    bool m_focusWacht = false;
    bool m_voorDestroyGedaan = false;
    TDummyButton* m_dummy = nullptr;
    QShortcut* m_f1 = nullptr;
};

// Creates a form and runs its start-up steps.
template <class T, class... A>
T* MaakTavForm(A&&... args)
{
    T* form = new T(std::forward<A>(args)...);
    form->VoltooiCreatie();
    return form;
}

void StartLadenMetStatus(TTavBasisForm* form, bool laden);
bool RondInvoerAf(TTavBasisForm* form);
void ToonRekenmachine(TTavBasisForm* form);

// Binds a plain widget without a variable: it takes part in the tab order
// and focus only. The binding owns the adapter.
TTransClass& KoppelControl(QWidget* control);
// The widget of a bound control.
QWidget* WidgetVan(TBindbaarControl* control);
// Gives the bound windowed controls of the active list their tab order.
void ZetTabVolgorde();
