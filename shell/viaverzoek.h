#pragma once

// The request for a pre-filled return ("vooraf ingevulde aangifte"): the tax
// authority hands it to an intermediary who holds a granted authorisation
// for the client. A request checks the stored authorisation, builds the
// authorisation message and a request letter, and places both with the
// communication module as a send; the module sends it and later fetches the
// pre-filled return.

#include "database/verzendstatusrec.h"
#include "foundation/xmlbasis.h"

#include <QString>
#include <QStringList>

#include <functional>

class TTavDataModule;

// The authorisation state that allows a request.
constexpr int kViaMachtigingToegekend = 120;

// Why a request is not possible for the authorisation state, empty when it
// is ("Geen machtiging aanwezig" without a record).
QString ViaMachtigingReden(bool aanwezig, int toestand);
// The same for a client: his authorisation of the year for tax kind 8;
// "KlantID = 0" without a client.
QString ViaMachtigingRedenVoorKlant(TTavDataModule& dm, qint32 klantID, int jaar);

// The authorisation message of a request.
class TxmlVIA : public TXMLstrings {
public:
    TxmlVIA(QString handelsRegisterNummer, QString belastingNummer, QString dienst);

protected:
    void VulInhoud() override;

private:
    QString m_hrn, m_nummer, m_dienst;
};

// The namespace of the gateway's tax services the message is written in.
QString ViaNamespace();

// What the letter shows.
struct TViaBriefGegevens {
    QString Naam;
    QString Belastingnummer;
    int Jaar = 0;
    QString Handelsregisternummer;
};
// The request letter: one RTF document "Viaverzoek.rtf" printed in memory;
// its text lines.
QStringList ViaVerzoekBrief(const TViaBriefGegevens& gegevens);

// The placing of a request in the module; empty takes the program's own.
struct TViaDiensten {
    std::function<bool(TTavDataModule&, const TVerzendStatusRec&, const QStringList& xml, const QStringList& brief,
                       QString& uit)>
        plaats;
};
TViaDiensten& ViaDiensten();

// Makes and places the request for the client; true when it was placed.
// The message says what happened (empty for a client id of 0).
bool StuurVIAverzoek(TTavDataModule& dm, qint32 klantID, int jaar, QString& melding);
