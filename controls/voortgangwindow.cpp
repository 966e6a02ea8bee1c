/*
 * Shows how far long work has got, either in a small window of its own or in a bar, label and stop
 * control that a dialog has registered. One shared state holds the windows, the registered
 * controls and the values of the display that was last replaced, from which a step can rebuild a
 * display that inner work ended. The functions process pending events themselves to keep the
 * screen current; that can run other code, so window pointers are checked again afterwards.
 */
#include "controls/voortgangwindow.h"

#include "controls/hulpvensterlogica.h"
#include "controls/basiscontrolsform.h"
#include "controls/labelsform.h"
#include "foundation/errormessage.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

void VerwerkBerichten() { QCoreApplication::processEvents(); }

bool ModaalVensterOpen() { return QApplication::activeModalWidget() != nullptr; }

void FoutMetOk(const std::exception& e)
{
    ErrorMessage(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mb::OK, false, 0);
}

// A raised inner and a lowered outer bevel around the whole window.
QFrame* MaakPaneel(QWidget* venster)
{
    auto* paneel = new QFrame(venster);
    paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paneel->setLineWidth(1);
    auto* binnen = new QFrame(paneel);
    binnen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    binnen->setLineWidth(1);
    binnen->setGeometry(1, 1, 0, 0);
    return paneel;
}

void ZetVensterVorm(QWidget* venster, int breedte, int hoogte)
{
    venster->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    venster->setFont(f);
    venster->resize(breedte, hoogte);
}

// Centres a window on the active window, or on the screen when there is none.
void Centreer(QWidget* venster)
{
    // The window needs its final size first. Round a centre of (500, 400) a window of 412 by 55
    // goes to (294, 373). Without an active window or a screen rond stays invalid and nothing
    // moves.
    QRect rond;
    if (QWidget* actief = QApplication::activeWindow(); actief && actief != venster)
        rond = actief->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        rond = s->availableGeometry();
    if (rond.isValid()) venster->move(rond.center() - QPoint(venster->width() / 2, venster->height() / 2));
}

TNewLabel* MaakMeldingLabel(QWidget* ouder, int x, int y, int breedte)
{
    auto* label = new TNewLabel(ouder);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    label->setFont(f);
    label->SetFontKleur(MaakKleur(0, 0, 0));
    label->SetAutoSize(false);
    label->setGeometry(x, y, breedte, label->sizeHint().height());
    label->SetAutoSize(true);
    label->resize(breedte, label->height());
    return label;
}

}  // namespace

// ---- windows --------------------------------------------------------------------------

TfrmBezigMet::TfrmBezigMet(QWidget* eigenaar) : QWidget(eigenaar)
{
    ZetVensterVorm(this, 99, 36);
    QFrame* paneel = MaakPaneel(this);
    paneel->setGeometry(rect());
    LMelding = MaakMeldingLabel(paneel, 18, 11, 99 - 2 * 18);
}

void TfrmBezigMet::ZetMelding(const QString& tekst)
{
    // The window grows by as much as the label, which keeps the margins: a label going from 63 to
    // 150 takes the window from 99 to 186.
    const int oud = LMelding->width();
    LMelding->SetCaption(tekst);
    resize(width() + LMelding->width() - oud, height());
    for (QObject* kind : children())
        if (auto* paneel = qobject_cast<QFrame*>(kind)) paneel->setGeometry(rect());
}

// resizeEvent uses ProgressBar1 and bbStop, which do not exist yet at the first resize. Qt holds
// the event back while the widget is hidden, so the window must not be shown before they are made.
TfrmShowVoortGang::TfrmShowVoortGang(QWidget* eigenaar) : QWidget(eigenaar)
{
    ZetVensterVorm(this, 412, 55);
    MaakPaneel(this);
    LMelding = MaakMeldingLabel(this, 12, 5, 412 - 12 - 12 - 51 - 10);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(12, 26, 391, 17);
    ProgressBar1->setTextVisible(false);
    bbStop = new TTavBitBtn(QStringLiteral("Stop"), this);
    static_cast<TTavBitBtn*>(bbStop)->SetGlyphSoort(gsStoppen);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    bbStop->setFont(f);
    bbStop->setGeometry(352, 4, 51, 20);
    bbStop->hide();
    connect(bbStop, &QPushButton::clicked, this, [this] {
        if (!StopActie) return;
        // The flag tells EindeVoortgang, when called from StopActie, to postpone the deletion.
        // Otherwise this object would be gone before the line that resets the flag.
        inStopActie_ = true;
        StopActie(bbStop);
        inStopActie_ = false;
    });
}

void TfrmShowVoortGang::ZetMelding(const QString& tekst)
{
    const int oud = LMelding->width();
    LMelding->SetCaption(tekst);
    resize(VoortgangVensterBreedte(width(), oud, LMelding->width()), height());
}

void TfrmShowVoortGang::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (QObject* kind : children())
        if (auto* paneel = qobject_cast<QFrame*>(kind)) paneel->setGeometry(rect());
    // The bar keeps its margins, Stop stays in the top right corner.
    ProgressBar1->setGeometry(12, 26, width() - 12 - 9, height() - 26 - 12);
    bbStop->move(width() - 9 - bbStop->width(), 4);
}

// ---- state ------------------------------------------------------------------------------

TVoortgangStaat& VoortgangStaat()
{
    static TVoortgangStaat staat;
    return staat;
}

void HerstelVoortgangStaat()
{
    // The windows are created without a parent, so they are deleted before the state that points
    // to them is overwritten. Registered controls are merely forgotten.
    TVoortgangStaat& s = VoortgangStaat();
    delete s.BezigVenster.data();
    delete s.VoortgangVenster.data();
    s = TVoortgangStaat();
}

void LaatVoortgangWijkenVoorMeldingen()
{
    // Wraps the routine present now, so it has to be called after that routine is set, and a later
    // replacement removes the wrapper. Both windows stay on top of others and would cover a
    // message box.
    auto toon = FoutRoutineDiensten().toonMelding;
    if (!toon) return;
    FoutRoutineDiensten().toonMelding = [toon](const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen,
                                               int helpContext) {
        // Weak pointers, because events handled while the box is open may destroy a window. Only
        // windows that were visible are shown again.
        QList<QPointer<QWidget>> verborgen;
        for (QWidget* venster : {static_cast<QWidget*>(VoortgangStaat().VoortgangVenster.data()),
                                 static_cast<QWidget*>(VoortgangStaat().BezigVenster.data())})
            if (venster && venster->isVisible()) {
                venster->hide();
                verborgen << venster;
            }
        const int antwoord = toon(melding, soort, knoppen, helpContext);
        for (const QPointer<QWidget>& venster : verborgen)
            if (venster) venster->show();
        return antwoord;
    };
}

// ---- busy note --------------------------------------------------------------------------

void ToonBezigMet(const QString& tekst)
{
    TVoortgangStaat& s = VoortgangStaat();
    VerwerkBerichten();
    if (!s.BezigVenster) s.BezigVenster = new TfrmBezigMet();
    s.BezigVenster->ZetMelding(tekst);
    VerwerkBerichten();
    // Handling events may have closed the note, hence the new check. Under a modal dialog the note
    // keeps its text but stays hidden. Centring comes after the text, which sets the size.
    if (s.BezigVenster && !s.BezigVenster->isVisible() && !ModaalVensterOpen()) {
        Centreer(s.BezigVenster);
        s.BezigVenster->show();
    }
    VerwerkBerichten();
}

void SluitBezigMet()
{
    TVoortgangStaat& s = VoortgangStaat();
    if (!s.BezigVenster) return;
    try {
        s.BezigVenster->close();
        VerwerkBerichten();
        delete s.BezigVenster.data();
    } catch (const std::exception& e) {
        FoutMetOk(e);
    }
}

// ---- progress display -------------------------------------------------------------------

void ZetVoortgangControls(QProgressBar* balk, TNewLabel* label, QWidget* stopControl)
{
    // This code shows, hides and fills the controls but does not delete them. Only balk decides
    // which display is used; label and stopControl may be null.
    TVoortgangStaat& s = VoortgangStaat();
    s.VoortgangBalk = balk;
    s.VoortgangLabel = label;
    s.VoortgangStop = stopControl;
}

void WisVoortgangControls() { ZetVoortgangControls(nullptr, nullptr, nullptr); }

void ZetBereik(int minimum, int maximum, QProgressBar* balk)
{
    // VoortgangBereik corrects the limits, for instance 0 to 0 becomes 0 to 1. The range is set
    // before the value, since QProgressBar ignores a value outside its range.
    const TVoortgangBereik b = VoortgangBereik(minimum, maximum);
    balk->setAutoFillBackground(true);
    balk->setRange(b.Minimum, b.Maximum);
    balk->setValue(b.Minimum);
    balk->show();
}

void ZetPositie(int positie, QProgressBar* balk)
{
    // A bar that was reset reports a value below its minimum, hence std::max. Position 0 at value
    // 2 of 4 gives 3. Events come last because they may destroy balk.
    balk->setValue(VoortgangPositie(positie, std::max(balk->value(), balk->minimum()), balk->minimum(),
                                    balk->maximum()));
    VerwerkBerichten();
}

void InitVoortgang(const QString& tekst, int maximum, bool toonStop)
{
    TVoortgangStaat& s = VoortgangStaat();
    SluitBezigMet();
    VerwerkBerichten();
    if (s.VoortgangBalk) {
        // The old values are saved before ZetBereik and SetCaption overwrite them, for
        // StapVoortgang to restore. Without a label the saved text stays empty.
        s.VoortgangBewaard.Tekst.clear();
        s.VoortgangBewaard.Maximum = s.VoortgangBalk->maximum();
        s.VoortgangBewaard.Positie = s.VoortgangBalk->value();
        s.VoortgangBewaard.StopZichtbaar = false;
        if (s.VoortgangVenster && s.VoortgangVenster->isVisible()) s.VoortgangVenster->hide();
        ZetBereik(0, maximum, s.VoortgangBalk);
        if (s.VoortgangLabel) {
            s.VoortgangBewaard.Tekst = s.VoortgangLabel->text();
            s.VoortgangLabel->show();
            s.VoortgangLabel->SetCaption(tekst);
        }
        if (s.VoortgangStop) {
            s.VoortgangBewaard.StopZichtbaar = !s.VoortgangStop->isHidden();
            s.VoortgangStop->setVisible(toonStop);
        }
    } else if (ModaalVensterOpen()) {
        DebugMelding(QStringLiteral("InitVoortgang: Modallevel > 0, Progressbar not assigned"));
    } else {
        if (!s.VoortgangVenster) s.VoortgangVenster = new TfrmShowVoortGang();
        TfrmShowVoortGang* v = s.VoortgangVenster;
        s.VoortgangBewaard.Maximum = v->ProgressBar1->maximum();
        s.VoortgangBewaard.Positie = std::max(0, v->ProgressBar1->value());
        s.VoortgangBewaard.Tekst = v->LMelding->text();
        s.VoortgangBewaard.StopZichtbaar = !v->bbStop->isHidden();
        ZetBereik(0, maximum, v->ProgressBar1);
        v->ZetMelding(tekst);
        v->bbStop->setVisible(toonStop);
        if (!v->isVisible()) {
            Centreer(v);
            v->show();
        }
    }
    VerwerkBerichten();
}

void StapVoortgang(int positie)
{
    TVoortgangStaat& s = VoortgangStaat();
    try {
        // A hidden registered bar counts as ended, just like a missing window. The values are
        // copied because InitVoortgang overwrites them, and the saved position then replaces the
        // one asked for: a display left at 6 of 10 returns at 6.
        if (!s.VoortgangVenster && (!s.VoortgangBalk || s.VoortgangBalk->isHidden())) {
            // Another display ended this one: bring the remembered one back.
            const auto bewaard = s.VoortgangBewaard;
            InitVoortgang(bewaard.Tekst, bewaard.Maximum, bewaard.StopZichtbaar);
            positie = bewaard.Positie;
        }
        if (s.VoortgangBalk)
            ZetPositie(positie, s.VoortgangBalk);
        else if (s.VoortgangVenster)
            ZetPositie(positie, s.VoortgangVenster->ProgressBar1);
    } catch (const std::exception& e) {
        FoutMetOk(e);
        EindeVoortgang();
    }
}

void ZetVoortgangStopActie(std::function<void(QWidget*)> actie)
{
    TVoortgangStaat& s = VoortgangStaat();
    // The action lives in the window and vanishes with it, so it must be set again after a window
    // is rebuilt. Without a window the call does nothing.
    if (s.VoortgangVenster) s.VoortgangVenster->StopActie = std::move(actie);
}

void EindeVoortgang()
{
    TVoortgangStaat& s = VoortgangStaat();
    try {
        if (QPointer<TfrmShowVoortGang> v = s.VoortgangVenster) {
            v->hide();
            // Cleared before events are handled, so that code run by them sees the window as
            // ended. v is weak and becomes null if the window was destroyed meanwhile.
            s.VoortgangVenster = nullptr;
            VerwerkBerichten();
            // Ended from its own Stop button: destroyed once the click is done.
            if (!v)
                ;
            else if (v->InStopActie())
                v->deleteLater();
            else
                delete v.data();
        }
        if (s.VoortgangBalk) s.VoortgangBalk->hide();
        if (s.VoortgangLabel) s.VoortgangLabel->hide();
        if (s.VoortgangStop) s.VoortgangStop->hide();
    } catch (const std::exception& e) {
        FoutMetOk(e);
    }
}

TVoortgangMetStop::TVoortgangMetStop(const QString& tekst, int aantal)
{
    InitVoortgang(tekst, aantal, aantal > 1);
    // The handler captures m_gestopt and not this, and only sets a flag: the work has to ask
    // Gestopt() and stop by itself.
    ZetVoortgangStopActie([gestopt = m_gestopt](QWidget*) { *gestopt = true; });
}

void TVoortgangMetStop::Stap()
{
    StapVoortgang(0);
    ZetVoortgangStopActie([gestopt = m_gestopt](QWidget*) { *gestopt = true; });
}

TVoortgangMetStop::~TVoortgangMetStop()
{
    // Removed first, because EindeVoortgang handles events and a late click on Stop should then
    // find no action.
    ZetVoortgangStopActie({});
    EindeVoortgang();
}
