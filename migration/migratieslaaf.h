#pragma once

// The program as a slave of the bulk migration tool. The tool starts the
// program with a command line of ";"-separated parts: the signature GUID,
// the exchange version, the zip path, a per-run token, a free text and
// optionally the database user and password. The slave then answers the
// tool's commands (ready?, make the zip for these documents, progress,
// cancel, hide, quit).
//
// The commands arrive over a local socket that only this user can reach
// (a socket in the user's private runtime folder, named after the process
// ID), and each one must carry the token of the command line; anything
// else is refused. A request is a 32-bit length followed by the token
// line, the command line and the command's text; the answer is one 32-bit
// number. A connection serves one request at a time, so the progress and
// cancel requests during a running job come over a second connection; at
// most four connections are served at once, each holding at most one
// request's worth of unread data.
//
// The database password is never shown or logged: a refused command line is
// shown with it replaced by "***". So that it does not appear in the process
// list, it is given as "@<file>" naming a file readable by the user only, or
// left empty and put in the environment variable IB2021_SLAAF_WACHTWOORD. A
// password written in the command line itself still works (the tool passes
// it that way), with a warning in the log.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace slaafcommando {
constexpr int Gereed = 1010;
constexpr int MaakZip = 1020;
constexpr int Voortgang = 1030;
constexpr int Annuleer = 1040;
constexpr int Verberg = 1050;
constexpr int Stop = 1100;
}  // namespace slaafcommando

// The guard value of the exchange: the first part of the command line.
QString MigratieSlaafGUID();

class TMigrationComm {
public:
    virtual ~TMigrationComm() = default;
    virtual int Received(int commando, const QStringList& regels);
    // One message: the data is a zero-terminated text whose lines are handed to Received.
    int Ontvang(int commando, const QByteArray& data);
};

// What the slave needs of the main window.
struct TMigratieSlaafDiensten {
    std::function<bool()> gereed;            // the main window has been activated
    std::function<void()> verwerkBerichten;  // serve pending window messages
    std::function<void()> verberg;           // minimise and hide
    std::function<void()> herstel;           // restore from minimised
    std::function<void()> stop;              // end the program
    // Makes the zip (the migration packaging); false with the error.
    std::function<bool(const QString& zipPad, const QStringList& ids, QString& fout, quint16* voortgang,
                       const bool* annuleer)>
        maakZip;
};

class TMigrationSlave : public TMigrationComm {
public:
    explicit TMigrationSlave(TMigratieSlaafDiensten diensten = {});
    ~TMigrationSlave() override;

    void LeesVerzoek(const QString& opdracht);
    int Received(int commando, const QStringList& regels) override;
    void WachtEnVerberg();

    bool Actief = false;
    bool Annuleren = false;
    quint16 Voortgang = 0;
    QString ZipPad, Stuk4, Stuk5, DbGebruiker, DbWachtwoord, Fout;
    // Set when the password stood in the command line: for the log.
    QString Waarschuwing;

    // Listens for the tool's commands; false with the reason.
    bool Luister(QString& fout);
    // The socket's name for this process.
    static QString SocketNaam(qint64 procesID);

private:
    void NieuweVerbinding();
    void LeesVerzoeken(QLocalSocket* s);
    TMigratieSlaafDiensten m_diensten;
    std::unique_ptr<QLocalServer> m_server;
    int m_verbindingen = 0;
};

// The command text of the program's arguments (without the program itself),
// joined with CRLF and trimmed.
QString SlaafOpdrachtTekst(const QStringList& argumenten);
// The command text with the seventh part (the database password) replaced by "***".
QString VerbergSlaafWachtwoord(const QString& opdracht);
// The password of part 7: as given, for "@<file>" the first line of a file
// that only its owner can read, and for an empty part the environment
// variable (then removed); false with the reason otherwise.
bool LeesSlaafWachtwoord(const QString& stuk, QString& wachtwoord, QString& fout);
