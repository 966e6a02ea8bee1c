#include "app/tests/deur/xscherm.h"

#include "app/tests/deur/routehulp.h"
#include "foundation/errormessage.h"
#include "shell/orvhoofdform.h"
#include "testsupport/testenv.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <iostream>

#include <signal.h>
#include <sys/prctl.h>

namespace deur {

namespace {

constexpr int kStartLimietMs = 20000;

// The process environment of the screen's programs: `home` as their home,
// the screen as their display, never a display or session of the machine's own.
QProcessEnvironment SchermOmgeving(const QString& home, const QString& display)
{
    QProcessEnvironment env = ibtest::OmgevingMetHome(home);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// True once a window manager has announced itself on the root window.
bool WindowManagerActief(const QString& display)
{
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitCode() == 0 && p.readAllStandardOutput().contains("window id");
}

}  // namespace

namespace {
// The screen and its window manager end with the test program, also when it
// is killed before it can stop them.
void StopMetOuder(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
}  // namespace

TXScherm::TXScherm(const QString& home)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_ontbreekt = true;
        m_fout = QStringLiteral("Xvfb is niet geïnstalleerd (scripts/deps.sh installeert het)");
        return;
    }
    for (const char* nodig : {"openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QLatin1String(nodig)).isEmpty()) {
            m_fout = QStringLiteral("%1 is niet geïnstalleerd (scripts/deps.sh installeert het)").arg(QLatin1String(nodig));
            return;
        }
    }
    // Xvfb picks a free display itself and writes its number to stdout:
    // no race with another test or user starting a screen at the same time.
    m_xvfb.setProgram(QStringLiteral("Xvfb"));
    m_xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_xvfb.setProcessEnvironment(ibtest::OmgevingMetHome(home));
    StopMetOuder(m_xvfb);
    m_xvfb.start();
    QDeadlineTimer limiet(kStartLimietMs);
    QByteArray uit;
    while (!uit.contains('\n') && !limiet.hasExpired() && m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.waitForReadyRead(200);
        uit += m_xvfb.readAllStandardOutput();
    }
    bool ok = false;
    const int nummer = uit.trimmed().toInt(&ok);
    if (!ok) {
        m_fout = QStringLiteral("Xvfb is niet gestart: %1").arg(QString::fromLocal8Bit(m_xvfb.readAllStandardError()));
        Stop();
        return;
    }
    m_display = QStringLiteral(":%1").arg(nummer);

    m_wm.setProgram(QStringLiteral("openbox"));
    m_wm.setArguments({QStringLiteral("--sm-disable")});
    // The window manager reads its theme from the system's data folders.
    QProcessEnvironment wmOmgeving = SchermOmgeving(home, m_display);
    wmOmgeving.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    m_wm.setProcessEnvironment(wmOmgeving);
    StopMetOuder(m_wm);
    m_wm.start();
    while (!WindowManagerActief(m_display)) {
        if (limiet.hasExpired() || m_wm.state() == QProcess::NotRunning) {
            m_fout = QStringLiteral("openbox is niet gestart op %1: %2")
                         .arg(m_display, QString::fromLocal8Bit(m_wm.readAllStandardError()));
            Stop();
            return;
        }
        QTest::qSleep(100);
    }
}

TXScherm::~TXScherm() { Stop(); }

void TXScherm::Stop()
{
    for (QProcess* p : {&m_wm, &m_xvfb}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

void XSchermTest::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    m_scherm = std::make_unique<TXScherm>(m_home->path());
    if (m_scherm->XvfbOntbreekt()) GTEST_SKIP() << m_scherm->Fout().toStdString();
    ASSERT_TRUE(m_scherm->Klaar()) << m_scherm->Fout().toStdString();
}

void XSchermTest::NieuweHome()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
}

void XSchermTest::TearDown()
{
    m_scherm.reset();
    m_home.reset();
}

Uitkomst XSchermTest::Draai(const QString& scenario, const QStringList& parameters)
{
    QProcessEnvironment env = SchermOmgeving(Home(), m_scherm->Display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("IB_DEUR_SCHERM"), QStringLiteral("1"));
    const Uitkomst u = DraaiInOmgeving(env, Home(), scenario, parameters);
    if (qEnvironmentVariableIsSet("IB_XSCHERM_VERSLAG")) std::cout << Verslag(u) << std::flush;
    return u;
}

// ------------------------------------------------------------ the child

bool OpEchtScherm() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void Wacht(int ms) { QTest::qWait(ms); }

bool BeginSchermRoute(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    ZetHoofdvenster(&hoofd);
    hoofd.showMaximized();
    const bool actief = QTest::qWaitForWindowActive(&hoofd, 10000);
    // The window manager maximises the window in a round trip or two.
    QDeadlineTimer limiet(5000);
    while (!limiet.hasExpired() && hoofd.width() < 1200) Wacht(50);
    Wacht(200);
    Meld(uit, QStringLiteral("SCHERM %1 %2x%3 actief=%4")
                  .arg(QGuiApplication::platformName())
                  .arg(hoofd.width())
                  .arg(hoofd.height())
                  .arg(actief ? 1 : 0));
    ZetZonderScherm(false);
    return actief;
}

namespace {
void Xdotool(const QStringList& argumenten)
{
    QProcess::execute(QStringLiteral("xdotool"), argumenten);
    // The events reach the program through the X server: it handles them now.
    Wacht(150);
}
}  // namespace

void XKlik(QWidget* w, QPoint plek)
{
    // A user clicks into a window once it is up where the window manager
    // put it: active, and its place known to the program.
    if (!w->window()->isActiveWindow()) {
        (void)QTest::qWaitForWindowActive(w->window(), 5000);
        Wacht(300);
    }
    const QPoint p = w->mapToGlobal(plek.isNull() ? w->rect().center() : plek);
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

void XToets(const QString& toetsen)
{
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("--")} +
            toetsen.split(u' ', Qt::SkipEmptyParts));
}

void XTyp(const QString& tekst)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("--"), tekst});
}

}  // namespace deur
