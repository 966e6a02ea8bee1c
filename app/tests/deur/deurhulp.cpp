#include "app/tests/deur/deurhulp.h"

#include "testsupport/testenv.h"

#include "app/programma.h"
#include "app/tavapplicatie.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/tavinifile.h"
#include "testsupport/sneltoetsen.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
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
    if (controleerMaat && !w->property("maatGecontroleerd").toBool()) {
        w->setProperty("maatGecontroleerd", true);
        for (const QString& f : VensterPastFouten(w)) m_uit << "TE GROOT " << w->windowTitle() << ": " << f << '\n';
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

QStringList VensterPastFouten(const QWidget* venster)
{
    // A screen of 1280 × 800 less a taskbar; a window gets a title bar on a
    // desktop, also where the platform (offscreen) draws none.
    constexpr int kTaakbalk = 40, kTitelbalk = 30;
    const QRect ruimte(0, 0, 1280, 800 - kTaakbalk);
    QRect rand = venster->frameGeometry();
    rand.setTop(std::min(rand.top(), venster->geometry().top() - kTitelbalk));
    QStringList fouten;
    // Sideways its own area counts: the platform's borders differ.
    if (venster->width() > ruimte.width() || rand.height() > ruimte.height())
        fouten << QStringLiteral("%1×%2 met titelbalk").arg(venster->width()).arg(rand.height());
    // The window at the top of the screen, as a window manager places a
    // window taller than the room: its buttons stand within the room.
    const QPoint binnenRand = venster->geometry().topLeft() - rand.topLeft();
    for (const QAbstractButton* knop : venster->findChildren<QAbstractButton*>()) {
        if (!knop->isVisibleTo(venster) || knop->window() != venster || knop->size().isEmpty()) continue;
        // A button in a scrolled list is brought into view by its scroll bar.
        bool geschoven = false;
        for (const QWidget* o = knop->parentWidget(); o && o != venster; o = o->parentWidget())
            geschoven = geschoven || qobject_cast<const QAbstractScrollArea*>(o);
        if (geschoven) continue;
        const QRect plaats(knop->mapTo(venster, QPoint(0, 0)) + binnenRand, knop->size());
        if (!ruimte.contains(plaats))
            fouten << QStringLiteral("knop buiten beeld: %1 (%2,%3)")
                          .arg(knop->text().remove(u'&').simplified())
                          .arg(plaats.x())
                          .arg(plaats.y());
    }
    return fouten;
}

int DraaiProgramma(int argc, char** argv,
                   const std::function<std::function<void(TOrvHoofdForm&)>(const QString&, QTextStream&)>& bestuurder)
{
    // Offscreen, unless a display is asked for to look at the program.
    if (!qEnvironmentVariableIsSet("IB_DEUR_SCHERM")) {
        QByteArray platform = "offscreen";
        const QRegularExpressionMatch maat =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(qEnvironmentVariable("IB_DEUR_SCHERMMAAT"));
        if (maat.hasMatch()) {
            // The offscreen platform reads its screen from a file, in the run's own home.
            const QString pad = QDir::homePath() + QStringLiteral("/deurscherm.json");
            QFile bestand(pad);
            if (bestand.open(QIODevice::WriteOnly | QIODevice::Truncate))
                bestand.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"scherm\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                             "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}")
                                  .arg(maat.captured(1), maat.captured(2))
                                  .toUtf8());
            bestand.close();
            platform += ":configfile=" + QFile::encodeName(pad);
        }
        qputenv("QT_QPA_PLATFORM", platform);
    }
    TTavApplicatie app(argc, argv);
    TTavApplicatie::ZetProgrammaGegevens();
    QTextStream uit(stdout);
    QTextStream fout(stderr);
    // The program sees its own name and the parameters after the scenario.
    QStringList args = QApplication::arguments();
    const QString scenario = args.value(2);
    args.remove(1, 2);
    TDialoogBeantwoorder reserve(uit, QStringLiteral("Aangifte"), true);
    // A test run fetches no news from the internet; a scenario that wants
    // the news names a feed of its own.
    {
        QDir().mkpath(GeefInstellingenMap());
        TTavIniFile lokaal(LokaleIniNaam());
        if (!lokaal.ValueExists(QStringLiteral("Bswkvk9661"), QStringLiteral("RSS Adres")))
            lokaal.WriteString(QStringLiteral("Bswkvk9661"), QStringLiteral("RSS Adres"), QStringLiteral("geen"));
    }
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
    return DraaiInOmgeving(ibtest::OmgevingMetHome(home), home, scenario, parameters);
}

Uitkomst DraaiInOmgeving(const QProcessEnvironment& env, const QString& home, const QString& scenario,
                         const QStringList& parameters)
{
    QProcess p;
    p.setProcessEnvironment(env);
    // The program writes files into its working folder (a file return, its
    // annual accounts): the run's own home, never the build tree.
    p.setWorkingDirectory(home);
    // This test program itself, started as the child.
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--programma"), scenario} + parameters);
    return WachtOpKind(p);
}

Uitkomst WachtOpKind(QProcess& p)
{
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

Uitkomst DraaiMetVerslag(const QString& home, const QString& scenario, const char* verslagVariabele)
{
    const Uitkomst u = Draai(home, scenario);
    if (qEnvironmentVariableIsSet(verslagVariabele)) std::cout << Verslag(u) << std::flush;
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
