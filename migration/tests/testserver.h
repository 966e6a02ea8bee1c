/*
 * Collects the bytes of each connection until a request is complete, records it in Ontvangen and
 * sends back the oldest queued answer. Answers are handed out in order of arrival, whatever the
 * path asked for, so a test queues them in the order in which it expects the requests. All work
 * happens in socket signals, so the thread that made the server must process events while a client
 * waits.
 */
#pragma once

// A small HTTP/1.1 server in the test's own process, on the loopback
// address: one request per connection, answered from a queue (200 "{}" when
// the queue is empty). The cloud client's tests and the windows that post
// through it talk to it.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace ibtest {

struct TVerzoek {
    QString Methode, Pad;
    std::map<QByteArray, QByteArray> Kop;  // names in lower case
    QByteArray Inhoud;
};

struct TTestAntwoord {
    int Status = 200;
    QByteArray Reden = "OK";
    QByteArray Inhoud = "{}";
    QByteArray Kop;  // further header lines, each ending in CRLF
};

class TTestServer {
public:
    TTestServer()
    {
        // No port is given, so the system picks a free one and servers can exist side by side.
        // Adres asks for it afterwards.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Each connection has its own buffer, kept alive by the handler that uses it, so
                // pieces of two requests cannot mix.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] { Lees(s, *buffer); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void Antwoord(int status, const QByteArray& reden, const QByteArray& inhoud, const QByteArray& kop = {})
    {
        m_antwoorden.push_back({status, reden, inhoud, kop});
    }
    std::vector<TVerzoek> Ontvangen;

private:
    void Lees(QTcpSocket* s, QByteArray& buffer)
    {
        buffer += s->readAll();
        const qsizetype einde = buffer.indexOf("\r\n\r\n");
        if (einde < 0) return;
        TVerzoek v;
        // Splitting on the newline alone leaves a carriage return at the end of each line, which
        // the trimming below removes.
        const QList<QByteArray> regels = buffer.left(einde).split('\n');
        const QList<QByteArray> eerste = regels.value(0).trimmed().split(' ');
        v.Methode = QString::fromLatin1(eerste.value(0));
        v.Pad = QString::fromLatin1(eerste.value(1));
        for (qsizetype i = 1; i < regels.size(); ++i) {
            const qsizetype dp = regels[i].indexOf(':');
            // The name ends at the first colon, so a port in the value of "Host" is kept. When a
            // name comes twice, the last value stays.
            if (dp > 0) v.Kop[regels[i].left(dp).trimmed().toLower()] = regels[i].mid(dp + 1).trimmed();
        }
        const qsizetype lengte = v.Kop.count("content-length") ? v.Kop["content-length"].toLongLong() : 0;
        // The 4 is the empty line that closes the headers: with einde 60 and a body of 10, 74
        // bytes are needed. Until then the buffer is kept and the headers are parsed again on the
        // next call.
        if (buffer.size() < einde + 4 + lengte) return;
        v.Inhoud = buffer.mid(einde + 4, lengte);
        buffer.clear();
        Ontvangen.push_back(v);
        TTestAntwoord a;
        if (!m_antwoorden.empty()) {
            a = m_antwoorden.front();
            m_antwoorden.pop_front();
        }
        s->write("HTTP/1.1 " + QByteArray::number(a.Status) + ' ' + a.Reden + "\r\nContent-Type: application/json\r\n" + a.Kop +
                 "Content-Length: " + QByteArray::number(a.Inhoud.size()) + "\r\nConnection: close\r\n\r\n" + a.Inhoud);
        // Closes only after the pending bytes are written; the disconnected signal then deletes
        // the socket.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    std::deque<TTestAntwoord> m_antwoorden;
};

}  // namespace ibtest
