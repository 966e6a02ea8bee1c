#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace ibtest {

// The temporary folder that stands in for the user's home during a test run.
// HOME, XDG_DATA_HOME and XDG_DATA_DIRS point below it, so no test touches
// the real user's files.
QString TestHome();

// This process's environment with HOME, the XDG data, settings and runtime
// folders below `home`: a program started with it is a user of its own.
QProcessEnvironment OmgevingMetHome(const QString& home);

// How long a test waits for a child program (or a line of it) before it
// counts the child as hung: ten minutes, a margin for an instrumented build
// on a loaded two-core machine. CTest's limit per suite lies above it.
constexpr int KindLimietMs = 600000;

// For a child program that loads the PostgreSQL driver: the leak checker of
// Clang 14 now and then crashes in its own scan of the thread-local data the
// client library leaves at exit, which ends a child that did all its work
// with exit code 1. Such a child runs without the leak check; the address
// and undefined-behaviour checks stay, and the test programs themselves keep
// the leak check.
void ZonderLekcontrole(QProcessEnvironment& env);

// Connection parameters of the PostgreSQL test server that the test command
// starts (IB_PG_HOST, IB_PG_PORT, IB_PG_USER, IB_PG_PASSWORD, IB_PG_DATABASE).
struct PgTestServer {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
};

// True when the test server's parameters are present.
bool PgBeschikbaar();
PgTestServer PgParameters();

// True when a missing test server must fail the test instead of skipping it
// (IB_PG_REQUIRED=1, set by the test command and in CI).
bool PgVerplicht();

}  // namespace ibtest

// Use at the start of a PostgreSQL test: skips without a server, fails when
// the server is required.
#define IB_REQUIRE_PG()                                                            \
    do {                                                                           \
        if (!ibtest::PgBeschikbaar()) {                                            \
            if (ibtest::PgVerplicht())                                             \
                FAIL() << "PostgreSQL test server required but not configured";   \
            else                                                                   \
                GTEST_SKIP() << "no PostgreSQL test server (IB_PG_HOST not set)";  \
        }                                                                          \
    } while (0)
