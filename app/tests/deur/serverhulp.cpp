/*
 * Prepares a PostgreSQL server for tests and gets a test past the dialogs shown before the main
 * window is handed over. VoerUitOp runs a list of statements over a short-lived connection set up
 * by Verbinding. AlsAdviseur wraps a test's own driver: a timer answers the modal dialogs until
 * the main form arrives, then stops and lets that driver take over.
 */
#include "app/tests/deur/serverhulp.h"

#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "controls/labelsform.h"
#include "database/logindialog.h"
#include "foundation/errormessage.h"
#include "shell/gebruikergegevensdialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <memory>

namespace deur {

// Sets up the connection without opening it. The caller opens it and later removes it by `naam`;
// adding a name that is already registered replaces the earlier connection.
QSqlDatabase Verbinding(const QString& naam, const QString& host, int poort, const QString& gebruiker,
                        const QString& wachtwoord, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
    db.setHostName(host);
    db.setPort(poort);
    db.setUserName(gebruiker);
    db.setPassword(wachtwoord);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("sslmode=disable"));
    return db;
}

// Gives an empty string on success, otherwise the error text. The first failing statement stops
// the rest, and no transaction is started here, so earlier statements are not rolled back.
QString VoerUitOp(const QString& host, int poort, const QString& gebruiker, const QString& wachtwoord,
                  const QString& database, const QStringList& opdrachten)
{
    const QString naam = QStringLiteral("deur_beheer");
    QString fout;
    {
        QSqlDatabase db = Verbinding(naam, host, poort, gebruiker, wachtwoord, database);
        if (!db.open()) {
            fout = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const QString& sql : opdrachten)
                if (fout.isEmpty() && !q.exec(sql)) fout = sql + QStringLiteral(": ") + q.lastError().text();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of this connection alive at removal, which is why both
    // live in the inner block.
    QSqlDatabase::removeDatabase(naam);
    return fout;
}

THoofdvensterBestuurder AlsAdviseur(QTextStream& uit, const THoofdvensterBestuurder& bestuurder)
{
    const QString login = qEnvironmentVariable("IB_ADVISEUR");
    const QString wachtwoord = qEnvironmentVariable("IB_ADVISEUR_WACHTWOORD");
    QTimer::singleShot(0, [] { ZetZonderScherm(false); });
    // The returned function shares ownership of the timer, keeping it running after AlsAdviseur
    // returns. `uit` is captured by reference and must outlive it.
    auto inlogger = std::make_shared<QTimer>();
    QObject::connect(inlogger.get(), &QTimer::timeout, [&uit, login, wachtwoord] {
        QWidget* w = QApplication::activeModalWidget();
        // The timer keeps firing inside a dialog's own event loop, so without this mark the login
        // would be typed again at the next tick.
        if (!w || !Eenmaal(w)) return;
        if (auto* dialoog = dynamic_cast<TLoginDialog*>(w)) {
            // The login the program asks for, as the dialog's heading names it.
            const QLabel* kop = dialoog->findChild<QLabel*>(QStringLiteral("LTitel"));
            Meld(uit, QStringLiteral("INLOGGEN ") + (kop ? kop->text() : dialoog->windowTitle()));
            QTest::keyClicks(dialoog->LoginVeld(), login);
            QTest::keyClicks(dialoog->WachtwoordVeld(), wachtwoord);
            dialoog->accept();
        } else if (auto* gegevens = dynamic_cast<TdlgGebruikerGegevens*>(w)) {
            Meld(uit, QStringLiteral("GEBRUIKERSGEGEVENS ") + gegevens->windowTitle());
            QTest::keyClicks(gegevens->Achternaam, QStringLiteral("Adviseur ") + login);
            // Closing waits for the event loop, after this handler has finished with the dialog.
            KlikStraks(gegevens->bbSluiten);
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // Tested before the general QDialog branch, because a QMessageBox is a QDialog too and
            // would be caught there.
            Meld(uit, QStringLiteral("MELDING ") + box->text().simplified());
            box->reject();
        } else if (auto* dialoog = qobject_cast<QDialog*>(w)) {
            // A choice (such as what to do with a return that another
            // adviser holds): what it says, then its first, cautious choice.
            QStringList teksten;
            for (auto* label : dialoog->findChildren<QLabel*>())
                if (!label->text().isEmpty()) teksten << label->text().simplified();
            for (auto* etiket : dialoog->findChildren<TTavCustomEtiket*>())
                for (const QString& regel : etiket->Lines()) teksten << regel.simplified();
            Meld(uit, QStringLiteral("DIALOOG ") + dialoog->windowTitle() + QStringLiteral(": ") + teksten.join(u' '));
            dialoog->reject();
        }
    });
    inlogger->start(20);
    return [inlogger, bestuurder](TOrvHoofdForm& hoofd) {
        // Stopped first, so that dialogs opened by the driver are left for it to answer.
        inlogger->stop();
        bestuurder(hoofd);
    };
}

}  // namespace deur
