#pragma once

// The busy note and the progress display of long-running work. Both are
// plain routines over one process-wide state, called on the user-interface
// thread. They let the window system process pending events at fixed
// points, so that the windows paint and Stop can be pressed while the caller
// keeps the thread busy: a caller must be ready for other events to run
// inside these calls.
//
// A dialog may place its own bar, label and stop control on itself and
// register them; while a bar is registered no progress window is shown.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QProgressBar;
class QPushButton;
class TNewLabel;

// The small borderless note "busy with ...".
class TfrmBezigMet : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBezigMet(QWidget* eigenaar = nullptr);
    TNewLabel* LMelding = nullptr;
    // The message; the window grows or shrinks with the label.
    void ZetMelding(const QString& tekst);
};

// The progress window: message, bar and an optional Stop button.
class TfrmShowVoortGang : public QWidget {
    Q_OBJECT
public:
    explicit TfrmShowVoortGang(QWidget* eigenaar = nullptr);
    TNewLabel* LMelding = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* bbStop = nullptr;
    // Called with the Stop button when it is clicked.
    std::function<void(QWidget*)> StopActie;
    // The message; the window follows the label's width but stays at least 224 pixels wide.
    void ZetMelding(const QString& tekst);
    bool InStopActie() const { return inStopActie_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool inStopActie_ = false;
};

// The process-wide state of the busy note and the progress display.
struct TVoortgangStaat {
    QPointer<TfrmBezigMet> BezigVenster;
    QPointer<TfrmShowVoortGang> VoortgangVenster;
    QPointer<QProgressBar> VoortgangBalk;
    QPointer<TNewLabel> VoortgangLabel;
    QPointer<QWidget> VoortgangStop;
    // The display as it was before the last InitVoortgang.
    struct {
        QString Tekst;
        int Maximum = 0;
        int Positie = 0;
        bool StopZichtbaar = false;
    } VoortgangBewaard;
};
TVoortgangStaat& VoortgangStaat();
// Destroys the windows and forgets every registration (tests).
void HerstelVoortgangStaat();

// Makes every message box of the program (the registered ToonMelding) let
// the progress and busy windows step aside while it is open: both stand in
// the middle of the screen, where the box comes, and would cover its
// answers. Called at start-up after the message dialog is registered.
void LaatVoortgangWijkenVoorMeldingen();

void ToonBezigMet(const QString& tekst);
void SluitBezigMet();

void ZetVoortgangControls(QProgressBar* balk, TNewLabel* label, QWidget* stopControl);
void WisVoortgangControls();
void InitVoortgang(const QString& tekst, int maximum, bool toonStop);
// 0 is one step further; any other value is the new position.
void StapVoortgang(int positie);
void ZetVoortgangStopActie(std::function<void(QWidget*)> actie);
void EindeVoortgang();

// A progress display for a run over `aantal` items: Stop is offered for
// more than one item and sets Gestopt; the display ends with the object,
// also when the run ends by an exception.
class TVoortgangMetStop {
public:
    TVoortgangMetStop(const QString& tekst, int aantal);
    ~TVoortgangMetStop();
    TVoortgangMetStop(const TVoortgangMetStop&) = delete;
    TVoortgangMetStop& operator=(const TVoortgangMetStop&) = delete;
    bool Gestopt() const { return *m_gestopt; }
    // One item further; a display that another one ended comes back with Stop.
    void Stap();

private:
    // Shared with the Stop action, which may outlive this object in the window.
    std::shared_ptr<bool> m_gestopt = std::make_shared<bool>(false);
};

// The range and position of a bar (used by the routines above).
void ZetBereik(int minimum, int maximum, QProgressBar* balk);
void ZetPositie(int positie, QProgressBar* balk);
