#pragma once

// The program's client of the cloud product's web API: logging in with the
// OAuth2 password grant, refreshing the token, posting client records with a
// bearer token, uploading migration files as multipart form data and asking
// the migration state of an upload. In export mode nothing is sent: bodies
// and migration files are written into the configured folder instead.
//
// All requests are synchronous (a local event loop waits for the reply).
// The API is reached over https only, with the platform's certificate
// verification; plain http is accepted only for a loopback address (local
// test servers); a redirect is never followed, so that credentials and
// client data only ever go to the configured address. Secrets never reach
// the request log: passwords, tokens and the client secret are written as
// "***", bodies (client data) as their size, cookies not at all, and the log
// file is readable by its owner only. The password is held in memory for the run and never
// stored; "remember me" keeps the user name in the settings and the refresh
// token in the desktop secret store.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QNetworkAccessManager;

// What the login dialog (its window lives above this folder) gets and gives.
struct TVexilorInlog {
    QString StatusTekst;   // shown above the fields; empty hides it
    qint32 KantoorID = 0;  // the office chosen
    QString Gebruikersnaam;
    QString Wachtwoord;
    bool Onthouden = false;
};

struct TVexilorDiensten {
    // The login dialog; false when the user cancelled.
    std::function<bool(TVexilorInlog& inlog)> inlogDialoog;
    // The server settings dialog: the base address or, in export mode, the
    // export folder; true when the user accepted new values.
    std::function<bool(QString& basisAdres, bool& exportModus, const QString& standaardAdres)> serverInstellingen;
    // The folder of the request log ("log" under the program's document
    // folder); empty: the program's own folder.
    std::function<QString()> logMap;
};
TVexilorDiensten& VexilorDiensten();

class TVexilorSync {
public:
    TVexilorSync();
    ~TVexilorSync();
    TVexilorSync(const TVexilorSync&) = delete;
    TVexilorSync& operator=(const TVexilorSync&) = delete;

    bool RequestAccessToken(const QString& gebruiker, const QString& wachtwoord);
    bool RefreshToken();
    // One bearer POST; a status other than 200, 401 or 403 raises.
    bool PostWithToken(const QString& pad, const QString& xml);
    // POST with one retry after a new token, or the file in export mode;
    // writes the request log after a failure.
    bool Verstuur(const QString& pad, const QString& xml);
    bool PostPersoon(const QString& xml) { return Verstuur(QStringLiteral("/klanten/persoon"), xml); }
    bool MultipartPostSmf(const QString& naam, QIODevice& stroom, QString& sessionID);
    bool UploadSmf(const QString& naam, QIODevice& stroom, QString& sessionID);
    bool _RequestSmfStatus(const QString& sessionID, QString& status);
    // The migration state of an upload (30, 50, 60 or 70).
    bool VraagSmfStatus(const QString& sessionID, int& migratieStatus);

    bool TestInternet();
    bool TestApiServer();
    bool VerbindingKlaar();

    void SetKantoorID(qint32 kantoorID);
    qint32 GetKantoorID();
    QString GetGebruikersnaam();
    void WijzigAccount();
    void ToonServerInstellingen();
    void SetBasisAdres(const QString& adres);

    bool IsGeannuleerd() const { return m_geannuleerd; }
    bool IsExportModus() const { return m_exportModus; }
    QString BasisAdres() const { return m_basisAdres; }
    QString GetStatusTekstRuw() const { return m_statusTekst; }
    QString GetFoutTekst() const;
    QString GetResultaatTekst() const;
    QString GetStatusTekst(int migratieStatus) const;
    bool HeeftToegangsToken() const { return !m_accessToken.isEmpty(); }
    const QStringList& Log() const { return m_log; }
    // Writes the request log to "LogVexilor.txt" (owner-only).
    void BewaarLog();

    // The address a request may go to: https, or http on a loopback host.
    static bool AdresToegestaan(const QString& adres);
    // The base address of the settings (the old default replaced).
    static QString LeesBasisAdres();
    // The API address of the deployment.
    static QString StandaardAdres();

private:
    struct TAntwoord {
        bool Uitgevoerd = false;  // a response arrived
        int Status = 0;
        QString Reden;
        QString Kopregels;
        QByteArray Inhoud;
        QString Fout;
    };
    TAntwoord Voer(const QString& methode, const QString& url, const QList<QPair<QByteArray, QByteArray>>& kopregels,
                   const QByteArray& inhoudType, const QByteArray& inhoud, QIODevice* bestand = nullptr,
                   const QString& partNaam = QString());
    bool ControleerStatus(const TAntwoord& a);
    bool LeesTokens(const QByteArray& inhoud);
    bool TokenGrant(const QString& operatie, const QByteArray& inhoud, const QString& logInhoud, bool metEncoding);
    bool HerstelToken();
    bool OpnieuwInloggen();
    bool InloggenMetOnthouden();
    bool InlogDialoog();
    void WisStatus();
    void Reset();
    void OnthoudLogin();
    QString LogMap();

    QNetworkAccessManager* m_netwerk;
    QString m_basisAdres;
    QString m_accessToken, m_refreshToken;
    QString m_gebruiker, m_wachtwoord;
    QString m_statusTekst = QStringLiteral("?");
    QString m_kopregels;
    bool m_geannuleerd = false;
    bool m_opgegeven = false;
    bool m_onthouden = false;
    bool m_gebruikOnthouden = false;
    qint32 m_kantoorID = 0;
    bool m_laatsteOk = false;
    bool m_exportModus = false;
    QString m_logMap;
    QStringList m_log;
};

// The one instance of the run, made on first use.
TVexilorSync& VexilorSync();
void VerwijderVexilorSync();  // tests and program end

// "password=***" for the secret members of a form body.
QString VerbergGeheimen(const QString& formBody);
