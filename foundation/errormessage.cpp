#include "foundation/errormessage.h"

#include "foundation/logfile.h"
#include "foundation/mappen.h"
#include "foundation/programinfo.h"
#include "foundation/systeeminfo.h"

#include <QDateTime>
#include <QFileInfo>

#include <exception>

TFoutRoutineDiensten& FoutRoutineDiensten()
{
    static TFoutRoutineDiensten diensten;
    return diensten;
}

void RegistreerFoutRoutineDiensten(TFoutRoutineDiensten diensten) { FoutRoutineDiensten() = std::move(diensten); }

void HerstelFoutRoutineDiensten() { FoutRoutineDiensten() = TFoutRoutineDiensten{}; }

namespace {
bool& ZonderSchermVlag()
{
    static bool zonderScherm = false;
    return zonderScherm;
}
}  // namespace

bool ZonderScherm() { return ZonderSchermVlag(); }

void ZetZonderScherm(bool zonderScherm) { ZonderSchermVlag() = zonderScherm; }

int ToonMelding(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext)
{
    const auto& toon = FoutRoutineDiensten().toonMelding;
    if (!toon) return mr::OK;
    return toon(melding, soort, knoppen, helpContext);
}

void ToonResultatenMetKop(const QStringList& regels, const QString& kop1, const QString& kop2)
{
    const auto& toon = FoutRoutineDiensten().toonResultatenMetKop;
    if (toon) toon(regels, kop1, kop2);
}

QString GetVersieNummer()
{
    const auto& versie = FoutRoutineDiensten().versieNummer;
    if (versie) return versie();
    return ib::ProgrammaVersie();
}

namespace {

// The program's file name without folder and extension.
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString LogKopRegel()
{
    const QDateTime nu = QDateTime::currentDateTime();
    return nu.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QLatin1Char(' ') + ProgrammaNaamZonderExtensie() +
           QLatin1Char(' ') + GetVersieNummer();
}

QString LogBestandsnaam()
{
    QString map = GeefInstellingenMap();
    if (!map.endsWith(QLatin1Char('/'))) map += QLatin1Char('/');
    return map + ProgrammaNaamZonderExtensie() + QStringLiteral(".log");
}

// A log that cannot be written must not cost the user the database record or
// the answer to the caller's question: the failure is added to the message as
// a note and the remaining steps still run. Only with the log-only flag, where
// nothing else would reach the user, is the note shown on its own.
int ErrorMessage(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, bool alleenLog, int helpContext)
{
    QString logFout;
    try {
        TLogFile log(LogBestandsnaam(), false);
        log.SchrijfRegels(LogKopRegel());
        log.SchrijfRegels(melding);
        log.SchrijfRegels(QString());
        log.Sluit();
    } catch (const ETavFout& e) {
        logFout = e.Melding();
    } catch (const std::exception& e) {
        logFout = QString::fromLocal8Bit(e.what());
    } catch (...) {
        logFout = QStringLiteral("onbekende fout");
    }

    try {
        const auto& registreer = FoutRoutineDiensten().registreerInDatabase;
        if (registreer) registreer(ProgrammaNaamZonderExtensie(), GetVersieNummer(), melding);
    } catch (...) {
        // The database layer reports its own failures; nothing may reach the caller.
    }

    const QString fallback = QStringLiteral("viRer32 - ErrorMessage()") + kCrLf + melding + kCrLf +
                             QStringLiteral("Fout bij schrijven Logbestand") + kCrLf + logFout;
    try {
        if (alleenLog) {
            if (!logFout.isEmpty()) ToonMelding(fallback, TMsgDlgType::mtError, mb::OK, helpContext);
            return mr::OK;
        }
        return ToonMelding(logFout.isEmpty() ? melding : fallback, soort, knoppen, helpContext);
    } catch (...) {
        return mr::OK;
    }
}

void FoutMelding(const QString& melding, bool alleenLog)
{
    ErrorMessage(melding, TMsgDlgType::mtError, mb::OK, alleenLog, 0);
}

void TraceMelding(const QString&) {}

void DebugMelding(const QString&) {}
