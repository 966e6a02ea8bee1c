/*
 * Settles at startup which copy of the program runs, with a socket path built from a name and the
 * user id as the meeting point. Bewaak tries to listen there first. If that does not work it
 * connects and hands over its text, and when nobody answers it removes the path and listens again.
 * In the listening copy VerwerkVerbinding reads one tab-separated line per connection and passes
 * the text on to OpActiveren.
 */
#include "shell/enkeleinstantie.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QByteArray kActiveer = QByteArrayLiteral("activate");
// Bounds one message in bytes. The sender cuts its text to 8192 - 16 = 8176 bytes; with "activate"
// (8), the tab and the newline that makes 8186, so the longest line still fits in one readLine.
constexpr int kMaxBericht = 8192;
constexpr int kWachtMs = 1000;

bool IsVanMij(const QString& pad)
{
    const QFileInfo info(pad);
    return !info.exists() || info.ownerId() == ::getuid();
}

}  // namespace

TEnkeleInstantie::TEnkeleInstantie(QObject* ouder) : QObject(ouder) {}

TEnkeleInstantie::~TEnkeleInstantie()
{
    if (m_server) m_server->close();  // removes the socket file
}

QString TEnkeleInstantie::SocketPad(const QString& naam)
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (map.isEmpty()) map = QDir::tempPath();
    return map + QLatin1Char('/') + naam + QLatin1Char('-') + QString::number(::getuid());
}

TInstantieUitkomst TEnkeleInstantie::Bewaak(const QString& naam, const QString& parameterTekst)
{
    const QString pad = SocketPad(naam);
    // A socket of another user in a shared folder is neither trusted nor removed.
    if (!IsVanMij(pad)) return TInstantieUitkomst::Onbewaakt;

    auto luister = [&] {
        auto* server = new QLocalServer(this);
        // Must come before listen, which creates the socket with these access rights.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(pad)) {
            delete server;
            return false;
        }
        m_server = server;
        connect(m_server, &QLocalServer::newConnection, this, &TEnkeleInstantie::VerwerkVerbinding);
        return true;
    };

    // If another copy creates the socket between the test and listen, luister fails and the code
    // below connects to that copy instead.
    if (!QFileInfo::exists(pad) && luister()) return TInstantieUitkomst::Eerste;

    // A socket exists: does a copy answer on it?
    QLocalSocket socket;
    socket.connectToServer(pad);
    if (socket.waitForConnected(kWachtMs)) {
        socket.write(kActiveer + '\t' + parameterTekst.toUtf8().left(kMaxBericht - 16) + '\n');
        socket.waitForBytesWritten(kWachtMs);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kWachtMs);
        return TInstantieUitkomst::Tweede;
    }
    // Nobody answers: left behind by a copy that ended without closing it.
    QLocalServer::removeServer(pad);
    return luister() ? TInstantieUitkomst::Eerste : TInstantieUitkomst::Onbewaakt;
}

void TEnkeleInstantie::VerwerkVerbinding()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxBericht && !socket->canReadLine()) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine()) return;
            // trimmed also strips the tab when the text is empty: "activate\t\n" becomes
            // "activate", tab is -1 and OpActiveren gets an empty text.
            const QByteArray regel = socket->readLine(kMaxBericht).trimmed();
            socket->disconnectFromServer();
            const qsizetype tab = regel.indexOf('\t');
            const QByteArray soort = tab < 0 ? regel : regel.left(tab);
            if (soort != kActiveer) return;  // nothing else is taken from the socket
            if (OpActiveren) OpActiveren(tab < 0 ? QString() : QString::fromUtf8(regel.mid(tab + 1)));
        });
    }
}

bool BewaakEnkeleInstantie(TEnkeleInstantie& bewaker, const QString& naam, const QString& parameterTekst)
{
    // Onbewaakt also gives true, so a guard that cannot be set up does not stop the program from
    // starting.
    return bewaker.Bewaak(naam, parameterTekst) != TInstantieUitkomst::Tweede;
}
