#pragma once

// Process tests of the real program on a real screen: a virtual X screen of
// 1280 × 800 with a window manager, the program on the xcb platform and the
// user's input as real X events (pointer and keyboard through the X test
// extension), so that focus, activation and the window manager's part count
// as they do for a user.

#include "app/tests/deur/deurhulp.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TOrvHoofdForm;
class QWidget;

namespace deur {

// ------------------------------------------------------------ the parent

// A virtual screen of its own (Xvfb on a display it finds free, 1280 × 800,
// 24 bits) with openbox as window manager, stopped when it goes.
class TXScherm {
public:
    // `home`: the home the window manager reads its settings from.
    explicit TXScherm(const QString& home);
    ~TXScherm();
    TXScherm(const TXScherm&) = delete;
    TXScherm& operator=(const TXScherm&) = delete;

    // True when the screen and its window manager are up.
    bool Klaar() const { return m_fout.isEmpty() && !m_ontbreekt; }
    // True when Xvfb is not installed: the only reason to skip.
    bool XvfbOntbreekt() const { return m_ontbreekt; }
    // Why the screen is not up.
    QString Fout() const { return m_fout; }
    // ":<n>"
    QString Display() const { return m_display; }

private:
    void Stop();

    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;
    QString m_fout;
    bool m_ontbreekt = false;
};

// A test of the program on a virtual screen: every test its own fresh home,
// screen and window manager, all stopped at its end. Skips only when Xvfb
// is not installed; a screen that does not come up fails the test.
class XSchermTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs this test program as the child for `scenario` on the screen, on
    // the xcb platform, with the test's home. With IB_XSCHERM_VERSLAG set the
    // child's whole report goes to stdout, to read a road that passes.
    Uitkomst Draai(const QString& scenario, const QStringList& parameters = {});
    QString Home() const { return m_home->path(); }
    // A fresh home for the next run (a row of a table of cases): the last
    // one is removed.
    void NieuweHome();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TXScherm> m_scherm;
};

// ------------------------------------------------------------ the child

// True when the child runs on a real (virtual) screen.
bool OpEchtScherm();

// The start of a road on the screen: the main window maximised by the window
// manager, active with the keyboard focus, and the program's messages shown
// as dialogs. False (with a line "SCHERM ...") when it never became active.
bool BeginSchermRoute(TOrvHoofdForm& hoofd, QTextStream& uit);

// Lets the program work for `ms` milliseconds, its events handled.
void Wacht(int ms);

// A real click of the left mouse button at `plek` of `w` (its centre when
// null), once the window of `w` is active.
void XKlik(QWidget* w, QPoint plek = QPoint());
// Real key presses, as xdotool names them: "Return", "Escape", "Tab", "ctrl+n".
void XToets(const QString& toetsen);
// Real typing of `tekst` into the control with the keyboard focus.
void XTyp(const QString& tekst);

}  // namespace deur
