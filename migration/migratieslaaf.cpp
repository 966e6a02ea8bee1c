/*
 * Carries out commands that another process sends over a local socket and answers each accepted
 * request with one number. LeesVerzoek must run first: it fills ZipPad and the token Stuk4 from
 * the command line, and Luister refuses to start without that token. After that NieuweVerbinding
 * takes in the sockets, LeesVerzoeken cuts their bytes into requests, Ontvang splits the text into
 * lines and Received picks the action. Voortgang and Annuleren are plain fields shared between a
 * running job and later requests, so they can be reached during a job only while that job lets
 * events run.
 */
#include "migration/migratieslaaf.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int kMaxStukken = 21;
// 1 << 20 is 1048576 bytes, the largest length accepted. The read buffer of a socket is this plus
// the 4 length bytes; with a smaller buffer a request of full size would never be completely
// available and would wait forever.
constexpr qint32 kMaxBericht = 1 << 20;
constexpr int kMaxVerbindingen = 4;
constexpr char kWachtwoordVariabele[] = "IB2021_SLAAF_WACHTWOORD";
// Set on a socket while one of its requests is being served.
constexpr char kBezig[] = "ib_bezig";

// "a;b;c" gives a and b, and text without a semicolon gives an empty list: the last part counts
// only when it is closed by its own semicolon.
QStringList Stukken(const QString& opdracht)
{
    QStringList delen = opdracht.split(QLatin1Char(';'));
    delen.removeLast();  // the text after the last ";" is not a part
    if (delen.size() > kMaxStukken) delen = delen.mid(0, kMaxStukken);
    return delen;
}

}  // namespace

QString MigratieSlaafGUID() { return QStringLiteral("{6F1C2A9E-3B7D-4E58-9A0C-D2E4F6B81357}"); }

// ---- message base ----

int TMigrationComm::Received(int, const QStringList&) { return -1; }

int TMigrationComm::Ontvang(int commando, const QByteArray& data)
{
    int resultaat = -1;
    const qsizetype nul = data.indexOf('\0');
    const QString tekst = QString::fromUtf8(nul < 0 ? data : data.left(nul));
    // CRLF comes first in the pattern so that it counts as one break and not two. A text ending in
    // a line break leaves an empty last element, which is dropped below; empty data therefore ends
    // as an empty list.
    QStringList regels = tekst.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
    try {
        resultaat = Received(commando, regels);
    } catch (const std::exception& e) {
        // The exception stops here because this runs inside a Qt slot, and Qt does not support
        // exceptions passing through its event loop. The sender gets -1, as for a refused request.
        FoutMelding(FoutTekst(e), true);
        resultaat = -1;
    }
    return resultaat;
}

// ---- the slave ----

TMigrationSlave::TMigrationSlave(TMigratieSlaafDiensten diensten) : m_diensten(std::move(diensten)) {}

TMigrationSlave::~TMigrationSlave() = default;

void TMigrationSlave::LeesVerzoek(const QString& opdracht)
{
    Actief = false;
    Fout.clear();
    Waarschuwing.clear();
    QString tekst = opdracht;
    tekst.replace(QLatin1Char('~'), QLatin1Char(' '));
    const QStringList stukken = Stukken(tekst);
    // With fewer than five closed parts Fout stays empty, unlike the refusals below; Actief is
    // false in both cases.
    if (stukken.size() <= 4) return;
    if (stukken[0] != MigratieSlaafGUID()) {
        Fout = QStringLiteral("SignatureGuid verwacht is ") + MigratieSlaafGUID() + QStringLiteral(" in plaats van ") +
               stukken[0];
        return;
    }
    // The comparison is by text, so "001" and "002" pass while "003" and "010" are refused.
    if (stukken[1].compare(QLatin1String("002")) > 0) {
        Fout = QStringLiteral("MigrationVersion verwacht is 002 in plaats van ") + stukken[1];
        return;
    }
    ZipPad = stukken[2].trimmed();
    Stuk4 = stukken[3].trimmed();
    Stuk5 = stukken[4].trimmed();
    if (stukken.size() > 5) DbGebruiker = stukken[5].trimmed();
    // value(6) is empty when the part is absent, which makes LeesSlaafWachtwoord use the
    // environment variable. That happens only after signature and version have been accepted.
    if (!LeesSlaafWachtwoord(stukken.value(6).trimmed(), DbWachtwoord, Fout)) return;
    if (stukken.size() > 6 && !stukken[6].trimmed().isEmpty() && !stukken[6].trimmed().startsWith(QLatin1Char('@')))
        Waarschuwing = QStringLiteral("Het databasewachtwoord is op de opdrachtregel meegegeven, waar andere processen het "
                                      "kunnen lezen. Geef het als @<bestand> of in de omgevingsvariabele ") +
                       QLatin1String(kWachtwoordVariabele) + QLatin1Char('.');
    Actief = true;
}

int TMigrationSlave::Received(int commando, const QStringList& regels)
{
    switch (commando) {
    case slaafcommando::Gereed:
        return m_diensten.gereed && m_diensten.gereed() ? 1 : -1;
    case slaafcommando::MaakZip: {
        // Both fields may still hold the state of an earlier job; a cancel left standing would be
        // seen by the new one. The job gets their addresses, so this object must outlive it.
        Annuleren = false;
        Voortgang = 0;
        QString fout;
        const bool ok = m_diensten.maakZip && m_diensten.maakZip(ZipPad, regels, fout, &Voortgang, &Annuleren);
        if (ok) return 1;
        if (m_diensten.herstel) m_diensten.herstel();
        FoutMelding(QStringLiteral("Fout bij aanmaken migratiebestand: \r\n") + fout);
        return -1;
    }
    case slaafcommando::Voortgang:
        // A quint16 is never negative, so progress cannot be mistaken for the error answer -1.
        return Voortgang;
    case slaafcommando::Annuleer:
        // This only raises the flag that maakZip was given; the answer 1 does not mean that the
        // job has ended.
        Annuleren = true;
        return 1;
    case slaafcommando::Verberg:
        WachtEnVerberg();
        return 1;
    case slaafcommando::Stop:
        if (m_diensten.stop) m_diensten.stop();
        return 1;
    default:
        throw ETavFout(QStringLiteral("TMigrationSlave.Received: Onbekend mode."));
    }
}

void TMigrationSlave::WachtEnVerberg()
{
    // Waits at most 21 times 300 ms, about 6.3 seconds. Window messages are served between the
    // checks so that the activation being waited for can come through; a window that is ready
    // already is hidden without waiting.
    for (int i = 0; i < 21 && !(m_diensten.gereed && m_diensten.gereed()); ++i) {
        QThread::msleep(300);
        if (m_diensten.verwerkBerichten) m_diensten.verwerkBerichten();
    }
    if (m_diensten.gereed && m_diensten.gereed() && m_diensten.verberg) m_diensten.verberg();
}

// ---- the local socket ----

QString TMigrationSlave::SocketNaam(qint64 procesID)
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (map.isEmpty()) map = QDir::tempPath();
    return QDir(map).filePath(QStringLiteral("ib2021-migratie-%1").arg(procesID));
}

bool TMigrationSlave::Luister(QString& fout)
{
    // An empty token would match a request whose first line is empty, so no server is started
    // without one.
    if (Stuk4.isEmpty()) {
        fout = QStringLiteral("Geen sleutel voor de migratietool opgegeven");
        return false;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString naam = SocketNaam(QCoreApplication::applicationPid());
    // On Unix a crashed process leaves its socket file behind, and listen fails on an existing
    // one. The name holds our own process ID, so no other running process is using it.
    QLocalServer::removeServer(naam);
    if (!m_server->listen(naam)) {
        fout = m_server->errorString();
        m_server.reset();
        return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { NieuweVerbinding(); });
    return true;
}

void TMigrationSlave::NieuweVerbinding()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        if (m_verbindingen >= kMaxVerbindingen) {
            // The tool needs two connections (a job and its progress); more
            // are refused rather than held.
            s->abort();
            s->deleteLater();
            continue;
        }
        ++m_verbindingen;
        // The count follows the life of the socket object, not the connection: a socket that drops
        // during a job keeps its place until that job is done.
        QObject::connect(s, &QObject::destroyed, m_server.get(), [this] { --m_verbindingen; });
        // What the socket reads ahead while a request is served is bounded.
        s->setReadBufferSize(kMaxBericht + 4);
        // A job lets window events run; the socket is not deleted while one
        // of its requests is being served, but after it.
        QObject::connect(s, &QLocalSocket::disconnected, s, [s] {
            if (!s->property(kBezig).toBool()) s->deleteLater();
        });
        QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] { LeesVerzoeken(s); });
    }
}

void TMigrationSlave::LeesVerzoeken(QLocalSocket* s)
{
    // A request arriving while one of this connection's requests is being
    // served waits for its end (the loop below takes it then).
    if (s->property(kBezig).toBool()) return;
    s->setProperty(kBezig, true);
    // One request: length (32 bits), then token line, command line and the data.
    while (s->bytesAvailable() >= 4) {
        // Peeking leaves the length in the buffer, so an incomplete request starts again from the
        // same four bytes at the next readyRead. QDataStream reads them with the high byte first:
        // 00 00 00 2A is 42.
        QByteArray kop = s->peek(4);
        qint32 lengte = 0;
        QDataStream(kop) >> lengte;
        // After a wrong length the start of the next request can no longer be found, so the
        // connection is dropped.
        if (lengte < 0 || lengte > kMaxBericht) {
            s->abort();
            break;
        }
        if (s->bytesAvailable() < 4 + lengte) break;
        s->read(4);
        const QByteArray bericht = s->read(lengte);
        // For "abc", newline, "1030", newline the breaks are at 3 and 8, giving token "abc",
        // command 1030 and empty data. Without a second newline, or with a command that is no
        // number, ok stays false and the answer is -1.
        const qsizetype eerste = bericht.indexOf('\n');
        const qsizetype tweede = eerste < 0 ? -1 : bericht.indexOf('\n', eerste + 1);
        qint32 antwoord = -1;
        bool ok = false;
        const int commando = tweede < 0 ? 0 : bericht.mid(eerste + 1, tweede - eerste - 1).trimmed().toInt(&ok);
        if (ok && QString::fromUtf8(bericht.left(eerste)) == Stuk4) antwoord = Ontvang(commando, bericht.mid(tweede + 1));
        // Serving the request may have let events run in which the other side disconnected; then
        // there is nobody left to answer.
        if (s->state() != QLocalSocket::ConnectedState) break;
        QByteArray uit;
        QDataStream(&uit, QIODevice::WriteOnly) << antwoord;
        s->write(uit);
        s->flush();
    }
    s->setProperty(kBezig, false);
    // The disconnected handler skips a busy socket, so one that was closed or aborted during the
    // loop is released here.
    if (s->state() == QLocalSocket::UnconnectedState) s->deleteLater();
}

// ---- command line ----

QString SlaafOpdrachtTekst(const QStringList& argumenten) { return argumenten.join(QStringLiteral("\r\n")).trimmed(); }

// Unlike Stukken this keeps the text after the last semicolon, so a seventh part that was not
// closed is masked too.
QString VerbergSlaafWachtwoord(const QString& opdracht)
{
    QStringList delen = opdracht.split(QLatin1Char(';'));
    if (delen.size() > 6) delen[6] = QStringLiteral("***");
    return delen.join(QLatin1Char(';'));
}

bool LeesSlaafWachtwoord(const QString& stuk, QString& wachtwoord, QString& fout)
{
    wachtwoord.clear();
    if (stuk.isEmpty()) {
        // Read once and removed, so that no program started later inherits it.
        wachtwoord = qEnvironmentVariable(kWachtwoordVariabele);
        qunsetenv(kWachtwoordVariabele);
        return true;
    }
    if (!stuk.startsWith(QLatin1Char('@'))) {
        wachtwoord = stuk;
        return true;
    }
    const QString pad = stuk.mid(1);
    const QFileInfo info(pad);
    // One read or write bit for group or others is enough to refuse the file.
    const auto anderen = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!info.isFile() || (info.permissions() & anderen) || !info.isReadable()) {
        fout = QStringLiteral("Wachtwoordbestand is niet alleen door de eigenaar leesbaar: ") + pad;
        return false;
    }
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        fout = f.errorString();
        return false;
    }
    wachtwoord = QString::fromUtf8(f.readLine()).trimmed();
    return true;
}
