// The slave side of the bulk migration tool: the command line, the
// commands and the local socket that carries them.
#include "migration/migratieslaaf.h"

#include "foundation/errormessage.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Joins the parts of a command line with ";": signature, version, then the rest. The default rest
// holds the zip path, the token "sleutel" that the socket tests send and one more part, each
// closed by ";", which brings the line to the five parts an active slave needs.
QString Opdracht(const QString& versie, const QString& rest = QStringLiteral("/tmp/uit~map/bulk.zip;sleutel;x;"))
{
    return MigratieSlaafGUID() + QLatin1Char(';') + versie + QLatin1Char(';') + rest;
}

// A wrong version or signature fills Fout, but a line with too few parts leaves it empty. An empty
// Fout therefore does not mean that the slave is active; Actief has to be looked at as well.
TEST(MigratieSlaaf, CommandLineIsCheckedPartByPart)
{
    struct Geval {
        QString opdracht;
        bool actief;
        QString fout;
    };
    // Version 001 is accepted besides 002, while 003 is refused with a text that names 002. The
    // texts are compared in full, so a change of wording in the slave has to be made here too.
    const Geval gevallen[] = {
        {Opdracht(QStringLiteral("001")), true, QString()},
        {Opdracht(QStringLiteral("003")), false, QStringLiteral("MigrationVersion verwacht is 002 in plaats van 003")},
        {QStringLiteral("{00000000-0000-0000-0000-000000000000};002;a;b;c;"), false,
         QStringLiteral("SignatureGuid verwacht is ") + MigratieSlaafGUID() +
             QStringLiteral(" in plaats van {00000000-0000-0000-0000-000000000000}")},
        // The last part without ";" is lost: four parts keep the slave inactive, silently.
        {Opdracht(QStringLiteral("002"), QStringLiteral("sleutel;x;/tmp/bulk.zip")), false, QString()},
    };
    for (const Geval& g : gevallen) {
        // A new slave for each case, so that Actief or Fout left by the previous line cannot hide
        // a field that LeesVerzoek failed to set.
        TMigrationSlave slaaf;
        slaaf.LeesVerzoek(g.opdracht);
        EXPECT_EQ(slaaf.Actief, g.actief) << qPrintable(g.opdracht);
        EXPECT_EQ(slaaf.Fout, g.fout) << qPrintable(g.opdracht);
    }
    TMigrationSlave slaaf;
    // Two optional parts after the first five carry the database user and password. A "~" in the
    // zip path is read as a space, so "uit~map" becomes "uit map".
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002"), QStringLiteral("/tmp/uit~map/bulk.zip;sleutel;x;gebruiker;geheim;")));
    EXPECT_EQ(slaaf.ZipPad, "/tmp/uit map/bulk.zip");
    EXPECT_EQ(slaaf.DbGebruiker, "gebruiker");
    EXPECT_EQ(slaaf.DbWachtwoord, "geheim");
}

TEST(MigratieSlaaf, PasswordIsHiddenAndReadOnlyFromAPrivateFile)
{
    // The seventh part is masked and the six before it stay readable. It is masked without a
    // closing ";" too, although LeesVerzoek would drop such an unclosed last part.
    EXPECT_EQ(VerbergSlaafWachtwoord(QStringLiteral("g;002;z;t;x;user;geheim;")), "g;002;z;t;x;user;***;");
    EXPECT_EQ(VerbergSlaafWachtwoord(QStringLiteral("g;002;z;t;x;user;geheim")), "g;002;z;t;x;user;***");
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("ww"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The newline at the end of the file must not become part of the password; the value expected
    // below is "geheim" without it.
    f.write("geheim\n");
    f.close();
    QString ww, fout;
    // Read permission for others is enough to have the file refused. Between the two attempts only
    // the permissions change, so the refusal cannot come from the content or from the "@"
    // notation.
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_FALSE(LeesSlaafWachtwoord(QLatin1Char('@') + pad, ww, fout));
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(LeesSlaafWachtwoord(QLatin1Char('@') + pad, ww, fout)) << qPrintable(fout);
    EXPECT_EQ(ww, "geheim");
}

TEST(MigratieSlaaf, CommandsAnswerAsTheToolExpects)
{
    HerstelFoutRoutineDiensten();
    bool gereed = false, gestopt = false;
    QStringList ids;
    TMigratieSlaafDiensten d;
    // The services capture the local variables by reference, so setting gereed later changes the
    // answer of a slave that already exists.
    d.gereed = [&] { return gereed; };
    d.stop = [&] { gestopt = true; };
    // This job succeeds for exactly two lines, and it sets an error text even then. The answers
    // below thus show that the return value decides between 1 and -1, not the text.
    d.maakZip = [&](const QString&, const QStringList& regels, QString& fout, quint16* voortgang, const bool*) {
        ids = regels;
        *voortgang = 2;
        fout = QStringLiteral("mislukt");
        return regels.size() == 2;
    };
    TMigrationSlave slaaf(d);
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::Gereed, QByteArray()), -1);
    gereed = true;
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::Gereed, QByteArray()), 1);
    // The length is given because the data holds a zero byte, at which the plain constructor would
    // stop: 7 bytes of lines, the zero and 4 bytes "rest" make 12. The slave must cut at the zero
    // and take only "7" and "12" as lines.
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::MaakZip, QByteArray("7\r\n12\r\n\0rest", 12)), 1);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("7"), QStringLiteral("12")}));
    // The 2 that the job wrote through its pointer can still be asked for after the job has ended.
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::Voortgang, QByteArray()), 2);
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::MaakZip, QByteArray("7")), -1);
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::Annuleer, QByteArray()), 1);
    EXPECT_TRUE(slaaf.Annuleren);
    EXPECT_EQ(slaaf.Ontvang(999, QByteArray()), -1);
    EXPECT_EQ(slaaf.Ontvang(slaafcommando::Stop, QByteArray()), 1);
    EXPECT_TRUE(gestopt);
}

// Sends one request over a new connection and returns the answer. The request is a length as
// qint32, then the token and the command, each closed by a newline; the length does not count its
// own four bytes. When no connection is made the result is -99, which none of the tests expects.
qint32 Stuur(const QString& token, int commando)
{
    QLocalSocket s;
    s.connectToServer(TMigrationSlave::SocketNaam(QCoreApplication::applicationPid()));
    if (!s.waitForConnected(2000)) return -99;
    const QByteArray bericht = token.toUtf8() + '\n' + QByteArray::number(commando) + '\n';
    QByteArray uit;
    QDataStream(&uit, QIODevice::WriteOnly) << static_cast<qint32>(bericht.size());
    s.write(uit + bericht);
    s.flush();
    QElapsedTimer t;
    t.start();
    while (s.bytesAvailable() < 4 && t.elapsed() < 3000) {
        // The slave lives in this same thread and can only read and answer while events are
        // processed. Merely waiting on the client's socket would run into the time limit.
        QCoreApplication::processEvents();
        s.waitForReadyRead(10);
    }
    qint32 antwoord = -99;
    QDataStream(s.read(4)) >> antwoord;
    return antwoord;
}

TEST(MigratieSlaaf, SocketServesOnlyRequestsWithTheToken)
{
    TMigratieSlaafDiensten d;
    d.gereed = [] { return true; };
    TMigrationSlave slaaf(d);
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002")));
    QString fout;
    ASSERT_TRUE(slaaf.Luister(fout)) << qPrintable(fout);
    const QFileInfo socket(TMigrationSlave::SocketNaam(QCoreApplication::applicationPid()));
    EXPECT_FALSE(socket.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_EQ(Stuur(QStringLiteral("sleutel"), slaafcommando::Gereed), 1);
    // The gereed service says true here, so -1 can only come from the wrong token. The request is
    // answered, not left hanging.
    EXPECT_EQ(Stuur(QStringLiteral("fout"), slaafcommando::Gereed), -1);

    // A request announcing more than the slave reads, or a negative length, drops the connection.
    for (const qint32 lengte : {(1 << 20) + 1, -1}) {
        // The first length is 1048577, one byte over 1 MiB. Only the four length bytes are sent,
        // so the slave must decide on the number alone, without waiting for a body.
        QLocalSocket s;
        s.connectToServer(TMigrationSlave::SocketNaam(QCoreApplication::applicationPid()));
        ASSERT_TRUE(s.waitForConnected(2000));
        QByteArray kop;
        QDataStream(&kop, QIODevice::WriteOnly) << lengte;
        s.write(kop);
        s.flush();
        QElapsedTimer t;
        t.start();
        while (s.state() != QLocalSocket::UnconnectedState && t.elapsed() < 3000) {
            QCoreApplication::processEvents();
            s.waitForDisconnected(10);
        }
        EXPECT_EQ(s.state(), QLocalSocket::UnconnectedState) << lengte;
    }
}

// The tool asks for a zip and hangs up while the job runs; the job lets
// window events run (deferred deletions included). The connection must
// outlive the job, and the slave must serve the next connection.
TEST(MigratieSlaaf, ToolHangsUpDuringAJob)
{
    HerstelFoutRoutineDiensten();
    // Held by pointer so that the job itself can destroy the client while the slave is still busy
    // with its request.
    std::unique_ptr<QLocalSocket> klant;
    bool jobGedaan = false;
    TMigratieSlaafDiensten d;
    d.gereed = [] { return true; };
    d.maakZip = [&](const QString&, const QStringList&, QString&, quint16*, const bool*) {
        klant->abort();
        klant.reset();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            // processEvents may leave deferred deletions waiting when they were posted at the same
            // loop level, so they are delivered explicitly. Otherwise a connection deleted too
            // early could go unnoticed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(5);
        }
        jobGedaan = true;
        return true;
    };
    TMigrationSlave slaaf(d);
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002")));
    QString fout;
    ASSERT_TRUE(slaaf.Luister(fout)) << qPrintable(fout);
    klant = std::make_unique<QLocalSocket>();
    klant->connectToServer(TMigrationSlave::SocketNaam(QCoreApplication::applicationPid()));
    ASSERT_TRUE(klant->waitForConnected(2000));
    // Everything after the second newline is the content of the command, here one line with "7"
    // for the zip job.
    const QByteArray bericht = QByteArray("sleutel\n") + QByteArray::number(slaafcommando::MaakZip) + "\n7\r\n";
    QByteArray kop;
    QDataStream(&kop, QIODevice::WriteOnly) << static_cast<qint32>(bericht.size());
    klant->write(kop + bericht);
    klant->flush();
    QElapsedTimer t;
    t.start();
    while (!jobGedaan && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(jobGedaan);
    // Gives the slave the chance to finish with the lost connection before the next request tests
    // whether it still serves.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Stuur(QStringLiteral("sleutel"), slaafcommando::Gereed), 1);
}

TEST(MigratieSlaaf, AtMostFourConnectionsAtOnce)
{
    TMigratieSlaafDiensten d;
    d.gereed = [] { return true; };
    TMigrationSlave slaaf(d);
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002")));
    QString fout;
    ASSERT_TRUE(slaaf.Luister(fout)) << qPrintable(fout);
    // Keeps the clients alive, since destroying a socket closes it and would free its place.
    std::vector<std::unique_ptr<QLocalSocket>> open;
    for (int i = 0; i < 5; ++i) {
        open.push_back(std::make_unique<QLocalSocket>());
        open.back()->connectToServer(TMigrationSlave::SocketNaam(QCoreApplication::applicationPid()));
        ASSERT_TRUE(open.back()->waitForConnected(2000));
        // Lets the slave accept each client before the next one comes. The fifth connects as well,
        // because the slave can only drop a connection after it has been made.
        QCoreApplication::processEvents();
    }
    QElapsedTimer t;
    t.start();
    while (open.back()->state() != QLocalSocket::UnconnectedState && t.elapsed() < 3000) {
        QCoreApplication::processEvents();
        open.back()->waitForDisconnected(10);
    }
    EXPECT_EQ(open.back()->state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(open.front()->state(), QLocalSocket::ConnectedState);
    // A closed connection frees its place.
    open.front()->disconnectFromServer();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    // The fifth client was dropped and the first one left, so three remain and this request takes
    // the fourth place. If the closed connection still counted, it would be refused.
    EXPECT_EQ(Stuur(QStringLiteral("sleutel"), slaafcommando::Gereed), 1);
}

// The password never has to stand in the command line: the environment
// serves it once; a password in the command line still works, with a warning.
TEST(MigratieSlaaf, PasswordFromTheEnvironment)
{
    qputenv("IB2021_SLAAF_WACHTWOORD", "uit-omgeving");
    TMigrationSlave slaaf;
    // The two semicolons after the user leave the password part present but empty, which makes the
    // slave take it from the environment.
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002"), QStringLiteral("/tmp/bulk.zip;sleutel;x;gebruiker;;")));
    EXPECT_TRUE(slaaf.Actief);
    EXPECT_EQ(slaaf.DbWachtwoord, "uit-omgeving");
    EXPECT_TRUE(slaaf.Waarschuwing.isEmpty());
    // The variable is removed once read, so processes started later do not inherit the password.
    // The second request below therefore has only its command line to take one from.
    EXPECT_FALSE(qEnvironmentVariableIsSet("IB2021_SLAAF_WACHTWOORD"));
    slaaf.LeesVerzoek(Opdracht(QStringLiteral("002"), QStringLiteral("/tmp/bulk.zip;sleutel;x;gebruiker;geheim;")));
    EXPECT_TRUE(slaaf.Actief);
    EXPECT_EQ(slaaf.DbWachtwoord, "geheim");
    EXPECT_TRUE(slaaf.Waarschuwing.contains(QStringLiteral("IB2021_SLAAF_WACHTWOORD")));
    // The warning names the variable to use but must not repeat the password itself.
    EXPECT_FALSE(slaaf.Waarschuwing.contains(QStringLiteral("geheim")));
}

}  // namespace
