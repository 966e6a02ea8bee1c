#include "app/tavapplicatie.h"

#include "foundation/errormessage.h"
#include "foundation/programinfo.h"
#include "foundation/tavfout.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

TTavApplicatie::TTavApplicatie(int& argc, char** argv) : QApplication(argc, argv) {}

void TTavApplicatie::ZetProgrammaGegevens()
{
    QApplication::setApplicationName(ib::ProgrammaNaam());
    QApplication::setApplicationVersion(ib::ProgrammaVersie());
    LaadNederlandseQtVertaling();
}

bool TTavApplicatie::LaadNederlandseQtVertaling()
{
    // Qt's own windows (file dialogs, standard buttons) speak Dutch with the
    // translation Qt ships; without it they stay in English.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (app->findChild<QTranslator*>(QStringLiteral("QtNederlands"))) return true;
    auto* vertaling = new QTranslator(app);
    vertaling->setObjectName(QStringLiteral("QtNederlands"));
    if (!vertaling->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete vertaling;
        return false;
    }
    QCoreApplication::installTranslator(vertaling);
    return true;
}

bool TTavApplicatie::notify(QObject* ontvanger, QEvent* e)
{
    QString melding;
    try {
        return QApplication::notify(ontvanger, e);
    } catch (const ETavFout& fout) {
        melding = fout.Melding();
    } catch (const std::exception& fout) {
        melding = QString::fromUtf8(fout.what());
    } catch (...) {
        melding = QStringLiteral("Onbekende fout");
    }
    // Reported outside the handler, so that the report's own dialog runs
    // with the failed action wholly left behind.
    ErrorMessage(QStringLiteral("Fout bij het uitvoeren van de opdracht:\r\n") + melding, TMsgDlgType::mtError, mb::OK,
                 false, 0);
    return false;
}
