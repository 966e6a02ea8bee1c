#pragma once

// Lets one copy of the program run per user. The first copy listens on a
// local socket that only its user can reach; a later copy connects, asks the
// first to come forward ("activate", with its parameter text) and ends. A
// socket left behind by a copy that crashed is noticed (nobody answers on
// it) and replaced. Only the activate message is accepted on the socket.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

enum class TInstantieUitkomst {
    Eerste,     // this copy owns the guard
    Tweede,     // another copy runs and was asked to come forward
    Onbewaakt,  // the guard could not be set up: run as the only copy
};

class TEnkeleInstantie : public QObject {
    Q_OBJECT
public:
    explicit TEnkeleInstantie(QObject* ouder = nullptr);
    ~TEnkeleInstantie() override;

    // The socket path for a name: in the user's runtime folder, with the user id.
    static QString SocketPad(const QString& naam);

    TInstantieUitkomst Bewaak(const QString& naam, const QString& parameterTekst);

    // Called in the first copy for every accepted activate request, with
    // the parameter text of the copy that asked.
    std::function<void(const QString& parameterTekst)> OpActiveren;

private:
    void VerwerkVerbinding();

    QLocalServer* m_server = nullptr;
};

// The guard of the program: true when this copy may go on. A second copy
// (after handing over) answers false; the caller ends the process with exit
// code 0. The guard must stay alive for the whole run of the first copy.
bool BewaakEnkeleInstantie(TEnkeleInstantie& bewaker, const QString& naam, const QString& parameterTekst);
