#include "testsupport/testenv.h"

#include <QFile>
#include <QtGlobal>

namespace ibtest {

namespace {
QString Env(const char* naam) { return qEnvironmentVariable(naam); }
}  // namespace

QString TestHome() { return Env("HOME"); }

QProcessEnvironment OmgevingMetHome(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), home + QStringLiteral("/shared"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    // The runtime folder holds the program's single-instance socket. A
    // folder others may read is refused by Qt, which then falls back to one
    // folder shared by every program of the user: a copy started by another
    // test at the same time would answer for this one, which then ends quietly.
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return env;
}

void ZonderLekcontrole(QProcessEnvironment& env)
{
    // The sanitizer reads its options left to right: the last one counts.
    const QString opties = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (opties.isEmpty() ? QString() : opties + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
}

bool PgBeschikbaar() { return !Env("IB_PG_HOST").isEmpty() && !Env("IB_PG_PORT").isEmpty(); }

PgTestServer PgParameters()
{
    PgTestServer p;
    p.host = Env("IB_PG_HOST");
    p.port = Env("IB_PG_PORT").toInt();
    p.user = Env("IB_PG_USER");
    p.password = Env("IB_PG_PASSWORD");
    p.database = Env("IB_PG_DATABASE");
    return p;
}

bool PgVerplicht() { return Env("IB_PG_REQUIRED") == QLatin1String("1"); }

}  // namespace ibtest
