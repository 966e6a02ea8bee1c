/*
 * Builds a private PostgreSQL cluster in a temporary folder and drives it with the server's own
 * command-line tools. The constructor writes the password file, picks a port, runs initdb and then
 * Start; the destructor stops the server before the folder goes. Each command runs through Voer,
 * which turns the exit status into a bool and collects the output of failures in m_verslag. A
 * caller checks Gereed() before anything else and prints m_verslag when a step fails. Options that
 * ZetSslAan stores stay in force for later starts.
 */
#pragma once

// A PostgreSQL server of the test's own, for the tests that stop it or give
// it SSL.

#include "testsupport/testenv.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

// A throw-away PostgreSQL server on a free loopback port, from the binaries
// of the test server; stopped and removed at the end. As root the server
// runs as the user postgres, as the test script does.
class EigenServer {
public:
    // An early return leaves m_gereed false; only a finished initdb followed by a successful Start
    // sets it.
    EigenServer()
    {
        QDir bin(QStringLiteral("/usr/lib/postgresql"));
        QStringList versies = bin.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (versies.isEmpty()) return;
        // The list is sorted by name, so with 14 and 16 installed this takes 16.
        m_bin = bin.filePath(versies.last() + QStringLiteral("/bin/"));
        m_map = std::make_unique<QTemporaryDir>();
        // QTemporaryDir gives access to its owner only, so a server running as postgres could not
        // otherwise create its data folder here. Changing the owner needs root itself, hence
        // false.
        if (::geteuid() == 0) Voer({QStringLiteral("chown"), QStringLiteral("postgres"), m_map->path()}, false);
        QFile pw(m_map->path() + QStringLiteral("/pw"));
        if (!pw.open(QIODevice::WriteOnly)) return;
        pw.write(Wachtwoord().toUtf8());
        pw.close();
        if (::geteuid() == 0) Voer({QStringLiteral("chown"), QStringLiteral("postgres"), pw.fileName()}, false);
        QTcpServer vrij;
        // Port 0 lets the system choose a free port. The listener must close before the server can
        // bind that port, and m_poort keeps it so that a restart returns on the same address.
        if (!vrij.listen(QHostAddress::LocalHost, 0)) return;
        m_poort = vrij.serverPort();
        vrij.close();
        m_gereed = Voer({m_bin + QStringLiteral("initdb"), QStringLiteral("-D"), Data(), QStringLiteral("-U"), Gebruiker(),
                         QStringLiteral("--pwfile=") + pw.fileName(), QStringLiteral("--auth=scram-sha-256"),
                         QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")}) &&
                    Start();
    }
    ~EigenServer()
    {
        // m_map is null when no binaries were found. The result is ignored, since the server may
        // already be stopped; immediate skips the orderly shutdown, as the data is thrown away.
        if (m_map) Voer({m_bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), Data(), QStringLiteral("-m"),
                         QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool Start()
    {
        // With -w the call returns once the server is ready, or fails after 60 seconds. The -k
        // option puts the Unix socket in the temporary folder. Everything after -o is one
        // argument, so m_opties has to begin with a space.
        return Voer({m_bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), Data(), QStringLiteral("-l"),
                     m_map->path() + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                     QStringLiteral("-o"),
                     QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_poort).arg(m_map->path()) +
                         m_opties,
                     QStringLiteral("start")});
    }
    bool Stop()
    {
        // Fast mode disconnects clients instead of waiting for them to leave, so this works while
        // an adviser is still logged in.
        return Voer({m_bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), Data(), QStringLiteral("-m"), QStringLiteral("fast"),
                     QStringLiteral("-w"), QStringLiteral("stop")});
    }
    // SSL as the README sets it up: an office root certificate, a server
    // certificate for "localhost" signed by it, and the server restarted
    // with both; also a second root that did not sign it. The paths of the
    // two roots.
    bool ZetSslAan(QString& root, QString& andereRoot)
    {
        const QString map = m_map->path() + u'/';
        QFile san(map + QStringLiteral("san.ext"));
        if (!san.open(QIODevice::WriteOnly)) return false;
        san.write("subjectAltName=DNS:localhost\n");
        san.close();
        const auto openssl = [this](const QStringList& args) { return Voer(QStringList{QStringLiteral("openssl")} + args, false); };
        const QString r = QStringLiteral("req"), n = QStringLiteral("-nodes"), s = QStringLiteral("-subj");
        const bool gemaakt =
            openssl({r, QStringLiteral("-new"), QStringLiteral("-x509"), QStringLiteral("-days"), QStringLiteral("3650"), n, s,
                     QStringLiteral("/CN=Kantoor root"), QStringLiteral("-keyout"), map + QStringLiteral("root.key"),
                     QStringLiteral("-out"), map + QStringLiteral("root.crt")}) &&
            openssl({r, QStringLiteral("-new"), QStringLiteral("-x509"), QStringLiteral("-days"), QStringLiteral("3650"), n, s,
                     QStringLiteral("/CN=Ander root"), QStringLiteral("-keyout"), map + QStringLiteral("ander.key"),
                     QStringLiteral("-out"), map + QStringLiteral("ander.crt")}) &&
            openssl({r, QStringLiteral("-new"), n, s, QStringLiteral("/CN=localhost"), QStringLiteral("-keyout"),
                     map + QStringLiteral("server.key"), QStringLiteral("-out"), map + QStringLiteral("server.csr")}) &&
            openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), map + QStringLiteral("server.csr"),
                     QStringLiteral("-days"), QStringLiteral("825"), QStringLiteral("-CA"), map + QStringLiteral("root.crt"),
                     QStringLiteral("-CAkey"), map + QStringLiteral("root.key"), QStringLiteral("-CAcreateserial"),
                     QStringLiteral("-extfile"), map + QStringLiteral("san.ext"), QStringLiteral("-out"),
                     map + QStringLiteral("server.crt")});
        if (!gemaakt) return false;
        // PostgreSQL refuses a private key of its own user that group or others can access.
        QFile::setPermissions(map + QStringLiteral("server.key"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (::geteuid() == 0)
            Voer({QStringLiteral("chown"), QStringLiteral("postgres"), map + QStringLiteral("server.key"),
                  map + QStringLiteral("server.crt")},
                 false);
        root = map + QStringLiteral("root.crt");
        andereRoot = map + QStringLiteral("ander.crt");
        // One arg() call fills both %1 places; map already ends in a slash.
        m_opties = QStringLiteral(" -c ssl=on -c ssl_cert_file=%1server.crt -c ssl_key_file=%1server.key").arg(map);
        return Stop() && Start();
    }
    bool Gereed() const { return m_gereed; }
    int Poort() const { return m_poort; }
    static QString Gebruiker() { return QStringLiteral("beheer"); }
    static QString Wachtwoord() { return QStringLiteral("Eigen-Server-1"); }

private:
    QString Data() const { return m_map->path() + QStringLiteral("/data"); }
    // Runs a command and waits for it. As root with alsEigenaar, {initdb, -D} becomes runuser with
    // -u postgres -- initdb -D; otherwise the first element is the program. A failed start, a
    // timeout, a crash or a non-zero exit code all give false.
    bool Voer(QStringList opdracht, bool alsEigenaar = true)
    {
        if (alsEigenaar && ::geteuid() == 0) opdracht = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + opdracht;
        const QString programma = alsEigenaar && ::geteuid() == 0 ? QStringLiteral("runuser") : opdracht.takeFirst();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programma, opdracht);
        const bool goed = p.waitForFinished(ibtest::KindLimietMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!goed) m_verslag += programma + u' ' + opdracht.join(u' ') + u'\n' + QString::fromLocal8Bit(p.readAll());
        return goed;
    }

    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_map;
    int m_poort = 0;
    bool m_gereed = false;
    QString m_opties;

public:
    QString m_verslag;
};
