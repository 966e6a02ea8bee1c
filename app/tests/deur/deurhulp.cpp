#include "app/tests/deur/deurhulp.h"

#include "testsupport/testenv.h"

#include "app/programma.h"
#include "app/tavapplicatie.h"
#include "foundation/errormessage.h"
#include "testsupport/sneltoetsen.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace deur {

void Verwerk(int rondes)
{
    for (int i = 0; i < rondes; ++i) QCoreApplication::processEvents();
}

void Meld(QTextStream& uit, const QString& regel)
{
    uit << regel << '\n';
    uit.flush();
}

void BewaarAfdruk(QWidget* venster, const QString& naam)
{
    const QString map = qEnvironmentVariable("IB_DEUR_AFDRUKMAP");
    if (!map.isEmpty() && venster) venster->grab().save(map + u'/' + naam + QStringLiteral(".png"));
}

namespace {
// The answerers of scenarios alive now: the reserve waits while there is one.
int& ScenarioBeantwoorders()
{
    static int aantal = 0;
    return aantal;
}
}  // namespace

TDialoogBeantwoorder::TDialoogBeantwoorder(QTextStream& uit, QString naam, bool reserve)
    : m_uit(uit), m_naam(std::move(naam)), m_reserve(reserve)
{
    if (!m_reserve) ++ScenarioBeantwoorders();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_gewacht = true; });
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Kijk(); });
    m_timer.start();
}

TDialoogBeantwoorder::~TDialoogBeantwoorder()
{
    if (!m_reserve) --ScenarioBeantwoorders();
}

void TDialoogBeantwoorder::Kijk()
{
    if (m_reserve && ScenarioBeantwoorders() > 0) return;
    QWidget* w = QApplication::activeModalWidget();
    if (w != m_inBeeld) {
        m_inBeeld = w;
        m_rondes = 0;
        m_gewacht = false;
        return;
    }
    if (!w || m_gepland || !w->isVisible()) return;
    if (++m_rondes < 2 || (!m_gewacht && m_rondes < 10)) return;
    // The answer runs as an event of its own, outside this timer: Qt does
    // not fire a timer again while its slot runs.
    m_gepland = true;
    QTimer::singleShot(0, this, [this, dialoog = QPointer<QWidget>(w)] {
        m_gepland = false;
        if (!dialoog || dialoog != QApplication::activeModalWidget()) return;
        m_inBeeld = nullptr;
        Beantwoord(dialoog);
    });
}

void TDialoogBeantwoorder::Beantwoord(QWidget* w)
{
    if (controleerSneltoetsen && !w->property("sneltoetsenGecontroleerd").toBool()) {
        w->setProperty("sneltoetsenGecontroleerd", true);
        for (const QString& d : sneltoetsen::DubbeleSneltoetsen(w))
            m_uit << "DUBBELE SNELTOETS " << w->windowTitle() << ": " << d << '\n';
    }
    if (eigen && eigen(w)) {
        m_uit.flush();
        return;
    }
    if (auto* vraag = qobject_cast<QInputDialog*>(w)) {
        m_uit << "NAAMVRAAG " << vraag->labelText() << '\n';
        vraag->setTextValue(m_naam);
        vraag->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
        m_uit << "MELDING " << box->windowTitle() << ": " << box->text().simplified() << '\n';
        BewaarAfdruk(box, QStringLiteral("melding-") + QString::number(++m_meldingen));
        QAbstractButton* knop = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (antwoord != 0 && b->property("resultaat").toInt() == antwoord) knop = b;
        if (!knop) knop = box->escapeButton();
        if (knop) knop->click();
        else box->reject();
    } else if (auto* dialoog = qobject_cast<QDialog*>(w)) {
        m_uit << "DIALOOG " << dialoog->windowTitle() << '\n';
        BewaarAfdruk(dialoog, dialoog->objectName());
        dialoog->reject();
    } else {
        w->close();
    }
    m_uit.flush();
}

int DraaiProgramma(int argc, char** argv,
                   const std::function<std::function<void(TOrvHoofdForm&)>(const QString&, QTextStream&)>& bestuurder)
{
    // Offscreen, unless a display is asked for to look at the program.
    if (!qEnvironmentVariableIsSet("IB_DEUR_SCHERM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TTavApplicatie app(argc, argv);
    TTavApplicatie::ZetProgrammaGegevens();
    QTextStream uit(stdout);
    QTextStream fout(stderr);
    // The program sees its own name and the parameters after the scenario.
    QStringList args = QApplication::arguments();
    const QString scenario = args.value(2);
    args.remove(1, 2);
    TDialoogBeantwoorder reserve(uit, QStringLiteral("Aangifte"), true);
    return VoerProgrammaUit(args, uit, fout, bestuurder(scenario, uit));
}

int DraaiTestsOfProgramma(int argc, char** argv,
                          const std::function<std::function<void(TOrvHoofdForm&)>(const QString&, QTextStream&)>& bestuurder,
                          bool vensters)
{
    if (argc >= 3 && std::strcmp(argv[1], "--programma") == 0) return DraaiProgramma(argc, argv, bestuurder);
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QCoreApplication> app =
        vensters ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    return RUN_ALL_TESTS();
}

Uitkomst Draai(const QString& home, const QString& scenario, const QStringList& parameters)
{
    const QProcessEnvironment env = ibtest::OmgevingMetHome(home);
    QProcess p;
    p.setProcessEnvironment(env);
    // The program writes files into its working folder (a file return, its
    // annual accounts): the run's own home, never the build tree.
    p.setWorkingDirectory(home);
    // This test program itself, started as the child.
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--programma"), scenario} + parameters);
    Uitkomst u;
    u.klaar = p.waitForFinished(ibtest::KindLimietMs);
    if (!u.klaar) {
        p.kill();
        p.waitForFinished();
    }
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.uit = QString::fromLocal8Bit(p.readAllStandardOutput());
    u.fout = QString::fromLocal8Bit(p.readAllStandardError());
    return u;
}

QStringList Foutregels(const QString& fout)
{
    QStringList regels;
    for (const QString& r : fout.split(u'\n'))
        if (r.startsWith(QLatin1String("Fout"))) regels << r;
    return regels;
}

QString Regel(const QString& uit, const QString& begin)
{
    for (const QString& r : uit.split(u'\n'))
        if (r.startsWith(begin)) return r;
    return QString();
}

std::string Verslag(const Uitkomst& u) { return ("stdout:\n" + u.uit + "\nstderr:\n" + u.fout).toStdString(); }

}  // namespace deur
