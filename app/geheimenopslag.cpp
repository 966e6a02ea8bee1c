#include "app/geheimenopslag.h"

#include "foundation/programinfo.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// The cause of a failed job in the user's words.
QString OorzaakVan(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("Op deze werkplek draait geen wachtwoordkluis (Secret Service, zoals GNOME Keyring of "
                              "KWallet).");
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("De wachtwoordkluis van het bureaublad weigert de toegang; is hij vergrendeld?");
    default:
        return QStringLiteral("De wachtwoordkluis van het bureaublad meldt: ") + job.errorString();
    }
}

// Runs the job and waits for it within the time limit. Gives false when it
// failed or did not finish in time, with the cause in `oorzaak`; a job that
// is still running then deletes itself when it ends, every other job is
// deleted by the caller.
bool Voer(QKeychain::Job* job, int wachttijdMs, bool& loopt, QString& oorzaak)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    bool klaar = false;
    QEventLoop lus;
    QObject::connect(job, &QKeychain::Job::finished, &lus, [&klaar, &lus] {
        klaar = true;
        lus.quit();
    });
    QTimer::singleShot(wachttijdMs, &lus, &QEventLoop::quit);
    job->start();
    if (!klaar) lus.exec();
    loopt = !klaar;
    if (loopt) {
        QObject::disconnect(job, nullptr, &lus, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        oorzaak = QStringLiteral("De wachtwoordkluis van het bureaublad antwoordt niet.");
        return false;
    }
    if (job->error() == QKeychain::NoError) {
        oorzaak.clear();
        return true;
    }
    oorzaak = OorzaakVan(*job);
    return false;
}

QString Dienst() { return ib::ProgrammaNaam(); }

}  // namespace

bool TKeychainOpslag::BewaarGeheim(const QString& sleutel, const QString& geheim)
{
    auto* job = new QKeychain::WritePasswordJob(Dienst());
    job->setKey(sleutel);
    job->setTextData(geheim);
    bool loopt = false;
    const bool gelukt = Voer(job, m_wachttijdMs, loopt, m_oorzaak);
    if (!loopt) delete job;
    return gelukt;
}

bool TKeychainOpslag::LeesGeheim(const QString& sleutel, QString& geheim)
{
    auto* job = new QKeychain::ReadPasswordJob(Dienst());
    job->setKey(sleutel);
    bool loopt = false;
    const bool gelukt = Voer(job, m_wachttijdMs, loopt, m_oorzaak);
    if (gelukt) geheim = job->textData();
    if (!loopt) delete job;
    return gelukt;
}

void TKeychainOpslag::VerwijderGeheim(const QString& sleutel)
{
    auto* job = new QKeychain::DeletePasswordJob(Dienst());
    job->setKey(sleutel);
    bool loopt = false;
    Voer(job, m_wachttijdMs, loopt, m_oorzaak);
    if (!loopt) delete job;
}

void RegistreerKeychainOpslag() { RegistreerGeheimenOpslag(std::make_shared<TKeychainOpslag>()); }
