#pragma once

// What the process tests of the real program share: the child that runs the
// program with a driver and answers its dialogs as a user would, and the
// parent that starts the child on a throw-away home and reads what it saw.

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <string>

class QWidget;
class TOrvHoofdForm;

namespace deur {

// Lets the event loop run a few rounds, so that posted work is done.
void Verwerk(int rondes = 5);

// Writes one line of what the child saw to its stdout.
void Meld(QTextStream& uit, const QString& regel);

// With IB_DEUR_AFDRUKMAP set, a picture of the window in that folder as
// <naam>.png, to look at by eye.
void BewaarAfdruk(QWidget* venster, const QString& naam);

// Answers every modal dialog the program opens: a name question gets
// `naam`, a message box gets `antwoord` (or its escape button), any other
// dialog is cancelled. What each showed is written to the child's stdout.
// A dialog of the scenario's own is worked by `eigen` first.
//
// A dialog is answered from the event loop it runs in, never from inside the
// answerer's own timer: a dialog that the answer itself opens (a warning of
// the file chooser, a question after an OK) is then answered too. And it is
// answered only once its loop has waited for input (or after a few rounds),
// as a user can act only on a dialog that is up: an answer given while the
// dialog is still being shown would close it before its loop starts.
//
// While no answerer of a scenario lives, one in reserve answers what the
// program still asks after the scenario, while the main window closes.
class TDialoogBeantwoorder : public QObject {
public:
    TDialoogBeantwoorder(QTextStream& uit, QString naam, bool reserve = false);
    ~TDialoogBeantwoorder() override;
    // The answer to a message box as its result code (mr::Yes, ...); 0: its escape button.
    int antwoord = 0;
    // Works a dialog of the scenario's own; false leaves it to the rules above.
    std::function<bool(QWidget*)> eigen;
    // Each window answered is first checked for keys of more than one action
    // (testsupport/sneltoetsen.h): a line "DUBBELE SNELTOETS <window>: <key>: ...".
    bool controleerSneltoetsen = false;
    // Each window answered is first measured against a screen of 1280 × 800
    // (VensterPastFouten): a line "TE GROOT <window>: ..." per fault.
    bool controleerMaat = false;

private:
    void Kijk();
    void Beantwoord(QWidget* w);

    QTextStream& m_uit;
    QString m_naam;
    bool m_reserve = false;
    int m_meldingen = 0;
    QTimer m_timer;
    // The dialog in view, the rounds it has been in view and whether its
    // loop has waited for input since; an answer is on its way.
    QWidget* m_inBeeld = nullptr;
    int m_rondes = 0;
    bool m_gewacht = false;
    bool m_gepland = false;
};

// The faults of a top-level window on a screen of 1280 × 800 under a taskbar:
// the window with its title bar taller or wider than the room, or a button of
// it outside that room.
QStringList VensterPastFouten(const QWidget* venster);

// The child: runs the program offscreen as main() runs it (on the display
// when IB_DEUR_SCHERM is set, to look at it), with `bestuurder`
// working the main window once it shows. argv[1] is the switch that made
// this process the child, argv[2] the scenario; the program sees the rest.
// With IB_DEUR_SCHERMMAAT set ("1280x800") the offscreen screen has that
// size, as a user's screen; otherwise the platform's own.
int DraaiProgramma(int argc, char** argv,
                   const std::function<std::function<void(TOrvHoofdForm&)>(const QString& scenario, QTextStream& uit)>&
                       bestuurder);

// The main() of a process test: with "--programma <scenario>" this process is
// the child that runs the program with `bestuurder`; otherwise it runs the
// tests, with a QApplication when `vensters` (the tests read widgets or PDF
// files themselves), else a QCoreApplication.
int DraaiTestsOfProgramma(int argc, char** argv,
                          const std::function<std::function<void(TOrvHoofdForm&)>(const QString& scenario,
                                                                                   QTextStream& uit)>& bestuurder,
                          bool vensters = false);

struct Uitkomst {
    bool klaar = false;
    int code = -1;
    QString uit;
    QString fout;
};

// The parent: starts this test program as the child for `scenario` with a
// home of its own, and waits for it.
Uitkomst Draai(const QString& home, const QString& scenario, const QStringList& parameters = {});
// As Draai, the child with the environment `env` (a home of its own and more).
Uitkomst DraaiInOmgeving(const QProcessEnvironment& env, const QString& home, const QString& scenario,
                         const QStringList& parameters = {});
// As Draai; with the environment variable `verslagVariabele` set the child's
// whole report goes to stdout, to read a road that passes.
Uitkomst DraaiMetVerslag(const QString& home, const QString& scenario, const char* verslagVariabele);

// Waits for a started child within the child limit (killing it past that)
// and collects its exit code and both streams.
Uitkomst WachtOpKind(QProcess& p);

// The lines of stderr that report an error.
QStringList Foutregels(const QString& fout);
// The first line of `uit` that starts with `begin`, or an empty text.
QString Regel(const QString& uit, const QString& begin);
// Both streams of a run, for a failing check's message.
std::string Verslag(const Uitkomst& u);

}  // namespace deur
