/*
 * Puts a window around the calculator logic and keeps no calculation state of its own. Button
 * clicks and key presses both end in Stuur, which runs one action on the logic, redraws through
 * Werkbij and then closes the window if the logic asks for it. The constructor builds the buttons
 * into a map by caption, and later steps look them up there, so a button has to exist before it is
 * connected or refreshed. A paste travels in two parts: the logic stores the result text, and a
 * posted message tells the target to fetch it. The two functions at the end run the window
 * modally, with or without a starting value.
 */
#include "controls/rekenmachinedialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/helpdiensten.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavberichten.h"
#include "foundation/tavform.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString IniSectie = QStringLiteral("RekenMachine");
const QString IniSleutel = QStringLiteral("Wetenschappelijk");
}  // namespace

TRekenMachine::TRekenMachine(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Calculator"));
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    ZetHelpContext(this, 789);
    logica_.Piep = [] { QApplication::beep(); };
    // The target is held in a QPointer, so one that has been destroyed reads as null and gets no
    // message. The event is delivered later by the event loop, which takes ownership of it; the
    // result text is already stored by then.
    logica_.PlakUitkomst = [this] {
        if (plakDoel_) QCoreApplication::postEvent(plakDoel_, new TTavBericht(408));
    };

    auto* paneel = new QFrame(this);
    paneel->setFrameShape(QFrame::Panel);
    paneel->setFrameShadow(QFrame::Sunken);
    paneel->setAutoFillBackground(true);
    paneel->setPalette(pal);
    display_ = new TNewLabel(paneel);
    display_->setObjectName(QStringLiteral("NewLabelRekm"));
    display_->SetAutoSize(false);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = display_->font();
    f.setPointSize(12);
    f.setBold(true);
    display_->setFont(f);
    auto* paneelLayout = new QVBoxLayout(paneel);
    paneelLayout->setContentsMargins(4, 2, 4, 2);
    paneelLayout->addWidget(display_);

    Wetenschappelijk1 = new QCheckBox(QStringLiteral("Wetenschappelijk"), this);
    // Controls that take no focus leave it on "Plak", so Enter keeps its meaning after a mouse
    // click elsewhere.
    Wetenschappelijk1->setFocusPolicy(Qt::NoFocus);
    Wetenschappelijk1->setToolTip(
        QStringLiteral("Toepassen simpele of wetenschappelijke rekenmethode (zie F1-Help)"));

    auto* rooster = new QGridLayout;
    rooster->setSpacing(3);
    auto zet = [&](QWidget* w, int rij, int kolom, int breed = 1) { rooster->addWidget(w, rij, kolom, 1, breed); };

    // An empty key means that MaakKnop connects nothing; the memory and currency buttons get their
    // own connections further down.
    zet(MaakKnop(QStringLiteral("MC"), QStringLiteral("Geheugen leegmaken (zie Help-F1)"), QChar()), 0, 0);
    MR1 = MaakKnop(QStringLiteral("MR"), QStringLiteral("Plaats geheugen in het uitkomstvenster (zie Help-F1)"), QChar());
    zet(MR1, 0, 1);
    zet(MaakKnop(QStringLiteral("MS"), QStringLiteral("Bewaar de uitkomst in het geheugen (zie Help-F1)"), QChar()), 0, 2);
    zet(MaakKnop(QStringLiteral("M+"), QStringLiteral("Tel de uitkomst op bij het getal in het geheugen (zie Help-F1)"),
                 QChar()),
        0, 3);
    zet(MaakKnop(QStringLiteral("C"), QStringLiteral("Wist berekening (C)"), u'C'), 1, 0);
    zet(MaakKnop(QStringLiteral("CE"), QStringLiteral("Wist laatste getal (Del)"), u'D'), 1, 1);
    zet(MaakKnop(QStringLiteral("BS"), QStringLiteral("Wist laatste cijfer (BkSp)"), u'\b'), 1, 2);
    zet(MaakKnop(QStringLiteral("%"), QString(), u'%'), 1, 3);
    const QString cijfers = QStringLiteral("789456123");
    // Fills three rows from the top: index 4 is the digit 5 and lands in row 3, column 1.
    for (int i = 0; i < 9; ++i) zet(MaakKnop(QString(cijfers[i]), QString(), cijfers[i]), 2 + i / 3, i % 3);
    zet(MaakKnop(QStringLiteral("0"), QString(), u'0'), 5, 0);
    zet(MaakKnop(QStringLiteral(","), QString(), u','), 5, 1);
    zet(MaakKnop(QStringLiteral("+/-"), QStringLiteral("Maakt getal negatief of positief (M)"), u'M'), 5, 2);
    zet(MaakKnop(QStringLiteral("/"), QString(), u'/'), 2, 3);
    // The caption is "x" but the key sent is "*", and the map knows the button by its caption.
    zet(MaakKnop(QStringLiteral("x"), QString(), u'*'), 3, 3);
    zet(MaakKnop(QStringLiteral("-"), QString(), u'-'), 4, 3);
    zet(MaakKnop(QStringLiteral("+"), QString(), u'+'), 5, 3);
    // A click toggles a checkable button by itself. Werkbij runs after each click and sets it back
    // to what the logic says. The captions must match those above exactly, as at() throws for an
    // unknown one.
    for (const char* op : {"/", "x", "-", "+"}) knoppen_.at(QString::fromLatin1(op))->setCheckable(true);

    auto* ftoe = MaakKnop(QStringLiteral("f>€"),
                          QStringLiteral("Converteert huidig bedrag in Guldens naar Euro's (E)\r\nKoers = 1 / ") +
                              TRekenmachineLogica::KoersTekst(),
                          QChar());
    ftoe->setObjectName(QStringLiteral("ButFtoE"));
    auto* etof = MaakKnop(QStringLiteral("€>f"),
                          QStringLiteral("Converteert huidig bedrag in Euro's naar Guldens (F)\r\nKoers = ") +
                              TRekenmachineLogica::KoersTekst(),
                          QChar());
    etof->setObjectName(QStringLiteral("ButEtoF"));
    zet(ftoe, 6, 0);
    zet(etof, 6, 1);
    auto* omlaag = MaakKnop(QStringLiteral("▼"), QStringLiteral("Rondt bedrag omlaag af"), u'L');
    omlaag->setObjectName(QStringLiteral("ButtonKapOmlaag"));
    auto* omhoog = MaakKnop(QStringLiteral("▲"), QStringLiteral("Rondt bedrag omhoog af"), u'H');
    omhoog->setObjectName(QStringLiteral("ButtonKapOmhoog"));
    zet(omlaag, 6, 2);
    zet(omhoog, 6, 3);

    ButtonKopie = new QPushButton(QStringLiteral("Plak"), this);
    ButtonKopie->setObjectName(QStringLiteral("ButtonKopie"));
    ButtonKopie->setToolTip(QStringLiteral("Plakt getal in veld"));
    ButtonKopie->setDefault(true);
    // Werkbij enables the button once a paste target has been set.
    ButtonKopie->setEnabled(false);
    auto* is = new QPushButton(QStringLiteral("="), this);
    is->setObjectName(QStringLiteral("ButtonIs"));
    is->setFocusPolicy(Qt::NoFocus);
    auto* help = new TTavBitBtn(QStringLiteral("Help"), this, TKnopSoort::Help);
    help->setObjectName(QStringLiteral("bbhelp"));
    help->setFocusPolicy(Qt::NoFocus);
    zet(ButtonKopie, 7, 0, 2);
    zet(is, 7, 2);
    zet(help, 7, 3);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(6, 6, 6, 6);
    hoofd->addWidget(paneel);
    hoofd->addWidget(Wetenschappelijk1);
    hoofd->addLayout(rooster);

    connect(knoppen_.at(QStringLiteral("MC")), &QToolButton::clicked, this, [this] { Stuur([this] { logica_.GeheugenWissen(); }); });
    connect(MR1, &QToolButton::clicked, this, [this] { Stuur([this] { logica_.GeheugenOphalen(); }); });
    connect(knoppen_.at(QStringLiteral("MS")), &QToolButton::clicked, this, [this] { Stuur([this] { logica_.GeheugenBewaren(); }); });
    connect(knoppen_.at(QStringLiteral("M+")), &QToolButton::clicked, this, [this] { Stuur([this] { logica_.GeheugenOptellen(); }); });
    connect(ftoe, &QToolButton::clicked, this, [this] { Stuur([this] { logica_.GuldenNaarEuro(); }); });
    connect(etof, &QToolButton::clicked, this, [this] { Stuur([this] { logica_.EuroNaarGulden(); }); });
    connect(is, &QPushButton::clicked, this, [this] { Stuur([this] { logica_.VerwerkToets(u'='); }); });
    connect(ButtonKopie, &QPushButton::clicked, this, [this] {
        Stuur([this] { logica_.Plak(); });
        accept();  // "Plak" closes with OK also when nothing was pasted
    });
    connect(help, &QPushButton::clicked, this, [this] {
        // The context is read at the moment of the click, so a number set after construction by
        // the opening functions is the one used. The service may be unset, hence the test.
        if (HelpDiensten().toonContext) HelpDiensten().toonContext(HelpContext(this));
    });

    // The saved mode is applied before the checkbox is connected, so restoring it does not run
    // through Stuur. Without a saved value the simple mode applies.
    TTarvonikINI ini;
    const bool wetenschappelijk = ini.ReadInteger(IniSectie, IniSleutel, 0) != 0;
    Wetenschappelijk1->setChecked(wetenschappelijk);
    logica_.SetWetenschappelijk(wetenschappelijk);
    connect(Wetenschappelijk1, &QCheckBox::toggled, this,
            [this](bool aan) { Stuur([this, aan] { logica_.SetWetenschappelijk(aan); }); });

    // Must follow the creation of the last widget: a child added later would receive its keys
    // without passing through Toets.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Werkbij();
}

TRekenMachine::~TRekenMachine()
{
    // The mode is saved when the window is destroyed, however it was closed. The logic is a member
    // and still exists while this body runs.
    TTarvonikINI ini;
    ini.WriteInteger(IniSectie, IniSleutel, logica_.Wetenschappelijk() ? 1 : 0);
}

// Creates a button, files it under its caption and, for a non-empty key, connects it to
// VerwerkToets. Captions must be unique, because a second button with the same one would replace
// the first in the map.
QToolButton* TRekenMachine::MaakKnop(const QString& caption, const QString& hint, QChar toets)
{
    auto* knop = new TTavSpeedButton(this);
    knop->setText(caption);
    knop->setToolTip(hint);
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setAutoRaise(false);
    knop->setMinimumSize(40, 26);
    knop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    knoppen_[caption] = knop;
    if (!toets.isNull())
        connect(knop, &QToolButton::clicked, this, [this, toets] { Stuur([this, toets] { logica_.VerwerkToets(toets); }); });
    return knop;
}

// Returns null for an unknown caption, unlike the at() lookups elsewhere in this class.
QToolButton* TRekenMachine::Knop(const QString& caption) const
{
    const auto it = knoppen_.find(caption);
    return it == knoppen_.end() ? nullptr : it->second;
}

QString TRekenMachine::DisplayTekst() const { return display_->text(); }

// The window keeps the widget and the logic only learns whether there is one. Null is allowed and
// disables "Plak".
void TRekenMachine::ZetPlakDoel(QWidget* doel)
{
    plakDoel_ = doel;
    logica_.ZetPlakDoel(doel != nullptr);
    Werkbij();
}

void TRekenMachine::ZetStartWaarde(QChar toets, const QString& tekst)
{
    if (toets.isNull()) return;
    logica_.ZetStartWaarde(toets, tekst);
    ButtonKopie->setFocus();  // "Plak" first in the tab order
    Werkbij();
}

// The display is refreshed before the window closes, so the text is current even after the last
// action. The logic never takes its closing request back, so a window that has been closed this
// way is not meant for another calculation.
void TRekenMachine::Stuur(const std::function<void()>& actie)
{
    actie();
    Werkbij();
    switch (logica_.Sluiten()) {
        case TRekenmachineLogica::TSluiten::Ok:
            accept();
            break;
        case TRekenmachineLogica::TSluiten::Annuleren:
            reject();
            break;
        default:
            break;
    }
}

void TRekenMachine::Werkbij()
{
    display_->setText(logica_.Display());
    MR1->setEnabled(logica_.GeheugenOproepbaar());
    ButtonKopie->setEnabled(logica_.HeeftPlakDoel());
    // Empty when no operator is waiting; it then matches none of the four buttons and all of them
    // come up.
    const QChar neer = logica_.OperatorNeer();
    for (const char* op : {"/", "x", "-", "+"}) {
        const QChar teken = *op == 'x' ? u'*' : QChar(QLatin1Char(*op));
        knoppen_.at(QString::fromLatin1(op))->setChecked(neer == teken);
    }
}

// Returns true when the key has been used up here and false when Qt should handle it as usual.
bool TRekenMachine::Toets(QKeyEvent* e)
{
    // Enter reaches the focused button ("Plak"); Escape closes.
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_F1:
            return false;
        case Qt::Key_Delete:
            Stuur([this] { logica_.VerwerkToets(u'D'); });
            return true;
        // Handled by key code because the text of Backspace is a control character, which the test
        // on 32 below would reject.
        case Qt::Key_Backspace:
            Stuur([this] { logica_.VerwerkToets(u'\b'); });
            return true;
        default:
            break;
    }
    // Shortcuts stay with Qt, so Alt+C does not count as the C that clears the calculation.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString tekst = e->text();
    // Keys without text, such as Shift alone, and control characters are passed on.
    if (tekst.size() != 1 || tekst[0].unicode() < 32) return false;
    const QChar c = tekst[0];
    // Goes through ToetsIngedrukt and not VerwerkToets, so that lower case works and E, F and G
    // convert. A character the logic does not know is still used up.
    Stuur([this, c] { logica_.ToetsIngedrukt(c); });
    return true;
}

bool TRekenMachine::eventFilter(QObject* o, QEvent* e)
{
    // Returning true stops the key before the child widget sees it, so it cannot be counted again
    // in keyPressEvent. Keys are left alone while the window is hidden.
    if (e->type() == QEvent::KeyPress && isVisible()) return Toets(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

void TRekenMachine::keyPressEvent(QKeyEvent* e)
{
    // The filter sits on the children only, so keys sent to the window itself arrive here. Enter
    // and Escape that a child ignores also end up here and go on to QDialog.
    if (!Toets(e)) QDialog::keyPressEvent(e);
}

bool OpenRekenmachine(QWidget* eigenaar, QWidget* grid, QChar toets, const QString& tekst)
{
    TRekenMachine dlg(eigenaar ? eigenaar->window() : nullptr);
    ZetHelpContext(&dlg, 102);
    // Has to come before ZetStartWaarde, which gives "Plak" the focus: a disabled button would not
    // accept it.
    dlg.ZetPlakDoel(grid);
    dlg.ZetStartWaarde(toets, tekst.trimmed());
    // Accepted does not prove that a message was posted: "Plak" also closes this way after an
    // error or with a result of 0.
    return dlg.exec() == QDialog::Accepted;
}

void ToonRekenmachineVenster(QWidget* eigenaar, QWidget* plakDoel, int helpContext)
{
    TRekenMachine dlg(eigenaar ? eigenaar->window() : nullptr);
    // Replaces the context number that the constructor has set.
    ZetHelpContext(&dlg, helpContext);
    // Without a target the button stays disabled. The key P still closes the window, but posts
    // nothing.
    if (plakDoel) dlg.ZetPlakDoel(plakDoel);
    dlg.exec();
}

void RegistreerRekenmachines()
{
    RegistreerGridRekenmachine(&OpenRekenmachine);
    RegistreerRekenmachine(&ToonRekenmachineVenster);
}
