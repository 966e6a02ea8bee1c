/*
 * Logs in to the cloud API, sends client data and migration files to it, and asks how far a
 * migration is; in export mode it writes files to a folder instead. A sending call first passes
 * VerbindingKlaar, which tests the connection and obtains a token if there is none, and after a
 * refusal it renews the login through HerstelToken and tries once more. All requests go through
 * Voer, which checks the address and waits for the answer, and ControleerStatus then turns the
 * HTTP status into true, false or an exception. Tokens, status text, log and the cancelled and
 * given-up flags are shared state.
 */
#include "migration/vexilorsync.h"

#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlexecutors.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/inloggegevens.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"
#include "foundation/veiligschrijven.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {

const QString kSectie = QStringLiteral("VexilorSync");
const QString kSleutelKantoor = QStringLiteral("String45");
const QString kSleutelToken = QStringLiteral("String70");
// GetFoutTekst compares the status text with this constant to recognise a refused login, so both
// places must keep using the same text.
const QString kOngeldig = QStringLiteral("Ongeldige gebruikersnaam en/of wachtwoord");
// Deployment values: the API's address, the address it had before (replaced
// when found in the settings) and the public address of the internet test.
const QString kStandaardAdres = QStringLiteral("https://api.vexilor.nl/v2");
// Compared as a whole, apart from upper and lower case. A stored address with something added,
// such as a port, is left alone.
const QString kVorigStandaardAdres = QStringLiteral("https://api.vexilor.nl");
const QString kInternetTest = QStringLiteral("https://www.example.com/");

QString Instelling(const QString& sleutel, const QString& standaard)
{
    TTarvonikINI ini;
    return ini.ReadString(kSectie, sleutel, standaard);
}

// Masks one member of a form body. Splitting on & works because the values are percent-encoded and
// hold no bare &. The match is on the start of a member, so masking password leaves
// grant_type=password as it is.
QString VerbergWaarde(QString tekst, const QString& naam)
{
    // Form members "naam=waarde" (separated by "&").
    QStringList delen = tekst.split(QLatin1Char('&'));
    for (QString& deel : delen)
        if (deel.startsWith(naam + QLatin1Char('='))) deel = naam + QStringLiteral("=***");
    return delen.join(QLatin1Char('&'));
}

bool IsLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // QHostAddress parses a literal address and looks up no names. A host name other than
    // localhost gives a null address and so counts as not loopback.
    const QHostAddress adres(host);
    return !adres.isNull() && adres.isLoopback();
}

// The part name of an upload: letters and digits, at most 30.
QString PartNaam(const QString& naam)
{
    // What remains holds no quotes or blanks and can stand between the quotes of the part's
    // header. The length is cut after filtering, so dropped characters do not count, and a name
    // with nothing left gets a fixed one.
    QString uit;
    for (const QChar c : naam)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) uit += c;
    uit.truncate(30);
    return uit.isEmpty() ? QStringLiteral("MultipartPostSmf") : uit;
}

// The file name of an export: the path without the characters a file name
// may not hold.
QString ExportNaam(const QString& pad)
{
    QString uit;
    for (const QChar c : pad) {
        const ushort u = c.unicode();
        const bool ok = u == ' ' || u == '!' || (u >= '#' && u <= ')') || (u >= '+' && u <= '-') ||
                        (u >= '0' && u <= '9') || u == ';' || u == '=' || (u >= '@' && u <= '[') ||
                        (u >= ']' && u <= '{') || u == '}' || u == '~';
        if (ok) uit += c;
    }
    return uit;
}

}  // namespace

TVexilorDiensten& VexilorDiensten()
{
    // Made at the first call, so hooks can be registered before a TVexilorSync exists and are
    // shared by all of them.
    static TVexilorDiensten diensten;
    return diensten;
}

QString VerbergGeheimen(const QString& formBody)
{
    QString t = formBody;
    // The user name and the client id stay readable in the log; these four members are masked.
    for (const char* naam : {"password", "refresh_token", "client_secret", "access_token"})
        t = VerbergWaarde(t, QLatin1String(naam));
    return t;
}

// ---- set-up ----

TVexilorSync::TVexilorSync() : m_netwerk(new QNetworkAccessManager)
{
    m_netwerk->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    Reset();
    m_basisAdres = LeesBasisAdres();
    // A missing setting means upload, and a value other than j means export. In export mode
    // m_basisAdres holds the folder to write to, and the remembered login is not used.
    const bool upload = Instelling(QStringLiteral("VexilorUpload"), QStringLiteral("j")) == QLatin1String("j");
    m_exportModus = !upload;
    m_gebruikOnthouden = upload;
}

TVexilorSync::~TVexilorSync() { delete m_netwerk; }

// Forgets the login as well as the last result. SetBasisAdres relies on this to keep the tokens of
// one server from being sent to another.
void TVexilorSync::Reset()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_gebruiker.clear();
    m_wachtwoord.clear();
    m_statusTekst = QStringLiteral("?");
    m_kopregels.clear();
    m_geannuleerd = m_opgegeven = m_laatsteOk = false;
    m_kantoorID = 0;
}

// Clears just the result of the previous call, so that an old error or Ok is not reported for the
// next one. Tokens, user and the given-up flag stay.
void TVexilorSync::WisStatus()
{
    m_statusTekst.clear();
    m_kopregels.clear();
    m_geannuleerd = false;
    m_laatsteOk = false;
}

QString TVexilorSync::LeesBasisAdres()
{
    const QString adres = Instelling(QStringLiteral("VexilorURL"), QString());
    if (!adres.isEmpty() && adres.compare(kVorigStandaardAdres, Qt::CaseInsensitive) != 0) return adres;
    TTarvonikINI ini;
    // Reading also repairs the settings: an empty or former address is replaced there by the
    // default, so the next run finds it.
    ini.WriteString(kSectie, QStringLiteral("VexilorURL"), kStandaardAdres);
    return kStandaardAdres;
}

void TVexilorSync::SetBasisAdres(const QString& adres)
{
    // The same address, apart from upper and lower case, keeps the login. Another address drops it
    // in memory and, at the end, in the stored settings too.
    if (adres.compare(m_basisAdres, Qt::CaseInsensitive) == 0) return;
    Reset();
    m_basisAdres = adres.compare(kVorigStandaardAdres, Qt::CaseInsensitive) == 0 ? kStandaardAdres : adres;
    BewaarInloggegevens(kSleutelKantoor, kSleutelToken, QString(), false, QString());
}

bool TVexilorSync::AdresToegestaan(const QString& adres)
{
    const QUrl url(adres);
    // Text without a scheme, such as a folder or a bare host name, has no host for QUrl and is
    // refused here.
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    return url.scheme() == QLatin1String("http") && IsLoopback(url.host());
}

// ---- one request ----

TVexilorSync::TAntwoord TVexilorSync::Voer(const QString& methode, const QString& url,
                                           const QList<QPair<QByteArray, QByteArray>>& kopregels,
                                           const QByteArray& inhoudType, const QByteArray& inhoud, QIODevice* bestand,
                                           const QString& partNaam)
{
    TAntwoord a;
    // Checked for each request and not just when the address is set, because the address may come
    // straight from the settings. The result then has Uitgevoerd false and a text in Fout.
    if (!AdresToegestaan(url)) {
        a.Fout = QStringLiteral("Alleen een https-adres is toegestaan: ") + url;
        return a;
    }
    QNetworkRequest verzoek{QUrl(url)};
    // Without a time limit a silent server would keep the wait loop below, and so the caller,
    // waiting without end.
    verzoek.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
    // The API answers every call itself: a redirect is answered as the
    // failure it is and never followed, so that no password, token or client
    // data goes to the address it names.
    verzoek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [naam, waarde] : kopregels) verzoek.setRawHeader(naam, waarde);
    std::unique_ptr<QHttpMultiPart> delen;
    QNetworkReply* reply = nullptr;
    if (bestand) {
        delen = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart deel;
        deel.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%1\"").arg(partNaam));
        deel.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // The same stream is sent again when an upload is repeated after a new login, so each
        // attempt starts at the beginning.
        bestand->seek(0);
        // The part reads from the device while sending and does not own it; the caller must keep
        // it open until this method returns.
        deel.setBodyDevice(bestand);
        delen->append(deel);
        reply = m_netwerk->post(verzoek, delen.get());
    } else {
        if (!inhoudType.isEmpty()) verzoek.setHeader(QNetworkRequest::ContentTypeHeader, inhoudType);
        reply = methode == QLatin1String("GET") ? m_netwerk->get(verzoek) : m_netwerk->post(verzoek, inhoud);
    }
    // Declared after delen and therefore destroyed before it: the reply must not outlive the parts
    // it sends.
    std::unique_ptr<QNetworkReply> eigen(reply);
    QEventLoop lus;
    QObject::connect(reply, &QNetworkReply::finished, &lus, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would not end. User
    // input is held back during the wait so that a click cannot start a second call; timers and
    // network events go on.
    if (!reply->isFinished()) lus.exec(QEventLoop::ExcludeUserInputEvents);
    a.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.Reden = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    a.Inhoud = reply->readAll();
    // Status 0 means that no HTTP answer came, for instance through a failed connection or a
    // timeout. An answer such as 404 or a redirect does count as carried out and is judged by the
    // caller.
    if (a.Status == 0) {
        a.Fout = reply->errorString();
        return a;
    }
    a.Uitgevoerd = true;
    QStringList regels{QStringLiteral("HTTP/1.1 %1 %2").arg(a.Status).arg(a.Reden)};
    // Cookies are the server's session secrets: neither logged nor shown.
    for (const auto& [naam, waarde] : reply->rawHeaderPairs())
        if (naam.compare("Set-Cookie", Qt::CaseInsensitive) != 0)
            regels << QString::fromLatin1(naam) + QStringLiteral(": ") + QString::fromLatin1(waarde);
    a.Kopregels = regels.join(QStringLiteral("\r\n"));
    return a;
}

// Judges an answer in three ways. 200 gives true; 401 and 403 give false, on which the sending
// methods renew the login; each other status, redirects included, is thrown, because a new token
// would not help. The text is set before the throw, so GetFoutTekst can still show it.
bool TVexilorSync::ControleerStatus(const TAntwoord& a)
{
    m_kopregels = a.Kopregels;
    m_statusTekst = (QString::number(a.Status) + QLatin1Char(' ') + a.Reden).trimmed();
    if (a.Status == 200) {
        m_laatsteOk = true;
        return true;
    }
    if (a.Status == 401 || a.Status == 403) {
        m_statusTekst = kOngeldig;
        return false;
    }
    throw ETavFout(m_statusTekst);
}

bool TVexilorSync::LeesTokens(const QByteArray& inhoud)
{
    m_accessToken.clear();
    m_refreshToken.clear();
    // A body that is not JSON gives an empty object and so ends in the same message as a missing
    // access token.
    const QJsonObject o = QJsonDocument::fromJson(inhoud).object();
    m_accessToken = o.value(QStringLiteral("access_token")).toString();
    if (m_accessToken.isEmpty()) {
        m_statusTekst = QStringLiteral("acces_Token niet gevonden in JSON");
        return false;
    }
    m_refreshToken = o.value(QStringLiteral("refresh_token")).toString();
    if (m_refreshToken.isEmpty()) {
        // Both tokens or none: callers take a filled m_accessToken as a complete login.
        m_accessToken.clear();
        m_statusTekst = QStringLiteral("refresh_token niet gevonden in JSON");
        return false;
    }
    return true;
}

// ---- tokens ----

bool TVexilorSync::TokenGrant(const QString& operatie, const QByteArray& inhoud, const QString& logInhoud,
                              bool metEncoding)
{
    const QString url = m_basisAdres + QStringLiteral("/token");
    QList<QPair<QByteArray, QByteArray>> kop;
    // The network layer offers deflate (and gzip) itself and decodes the
    // answer; a hand-made Accept-Encoding line would switch that off.
    (void)metEncoding;
    m_log << QString() << QStringLiteral(">>>> ") + operatie + QStringLiteral(" Start");
    m_log << QStringLiteral("Url = ") + url << QStringLiteral("RequestMethod = POST")
          << QStringLiteral("content_type = application/x-www-form-urlencoded") << QStringLiteral("postStr = ") + logInhoud;
    const TAntwoord a = Voer(QStringLiteral("POST"), url, kop, "application/x-www-form-urlencoded", inhoud);
    if (!a.Uitgevoerd) {
        m_statusTekst = (operatie == QLatin1String("RefreshToken") ? QStringLiteral("RefreshToken: ")
                                                                   : QStringLiteral("Fout bij verbinden met Vexilor: \r\n")) +
                        a.Fout;
        return false;
    }
    m_log << QStringLiteral("response_headers = ") + a.Kopregels;
    // The body carries the tokens: only its length is logged.
    m_log << QStringLiteral("result_ms = (%1 bytes)").arg(a.Inhoud.size());
    // The order matters: the tokens are read after a 200 only, so that the text of a refused login
    // is not replaced by one about a missing token.
    return ControleerStatus(a) && LeesTokens(a.Inhoud);
}

bool TVexilorSync::RequestAccessToken(const QString& gebruiker, const QString& wachtwoord)
{
    // Returns before the old token is cleared, so a call with blanks changes nothing.
    if (m_exportModus || gebruiker.trimmed().isEmpty() || wachtwoord.trimmed().isEmpty()) return false;
    m_accessToken.clear();
    const QString clientID = Instelling(QStringLiteral("VexilorClientId"), QStringLiteral("orv"));
    const QString geheim = Instelling(QStringLiteral("VexilorClientSecret"), QStringLiteral("qwmzpatrevu"));
    // Each value is encoded, so that an & or = in it does not split the form. The result is plain
    // ASCII, which makes the later toLatin1 lossless.
    const QString inhoud = QStringLiteral("username=") + QString::fromLatin1(QUrl::toPercentEncoding(gebruiker)) +
                           QStringLiteral("&password=") + QString::fromLatin1(QUrl::toPercentEncoding(wachtwoord)) +
                           QStringLiteral("&grant_type=password&client_id=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(clientID)) + QStringLiteral("&client_secret=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(geheim));
    bool ok = false;
    try {
        ok = TokenGrant(QStringLiteral("RequestAccessToken"), inhoud.toLatin1(), VerbergGeheimen(inhoud), true);
    } catch (const std::exception& e) {
        m_log << QStringLiteral(">>>> RequestAccessToken Exception");
        FoutMelding(QStringLiteral("Fout in RequestAccessToken: ") + FoutTekst(e));
        ok = false;
    }
    m_log << QStringLiteral(">>>> RequestAccessToken Finish");
    if (ok) {
        // Kept in memory for HerstelToken, which can then log in again without asking the user.
        // OnthoudLogin is not given the password.
        m_gebruiker = gebruiker;
        m_wachtwoord = wachtwoord;
        m_opgegeven = false;
        if (m_onthouden) OnthoudLogin();
    }
    return ok;
}

bool TVexilorSync::RefreshToken()
{
    if (m_exportModus || m_refreshToken.isEmpty()) return false;
    const QString clientID = Instelling(QStringLiteral("VexilorClientId"), QStringLiteral("orv"));
    const QString geheim = Instelling(QStringLiteral("VexilorClientSecret"), QStringLiteral("qwmzpatrevu"));
    const QString inhoud = QStringLiteral("grant_type=refresh_token&refresh_token=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(m_refreshToken)) + QStringLiteral("&client_id=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(clientID)) + QStringLiteral("&client_secret=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(geheim));
    // Cleared before the request, so a refresh token is offered once. A success fills in the new
    // one through LeesTokens; after a failure the next call returns false at once and the caller
    // moves on to another way of logging in.
    m_refreshToken.clear();
    bool ok = false;
    try {
        ok = TokenGrant(QStringLiteral("RefreshToken"), inhoud.toLatin1(), VerbergGeheimen(inhoud), false);
    } catch (...) {
        m_log << QStringLiteral(">>>> RefreshToken Finally");
        throw;
    }
    m_log << QStringLiteral(">>>> RefreshToken Finally");
    // The stored token has just been used, so the new one must replace it for the next run.
    if (ok && m_onthouden) OnthoudLogin();
    return ok;
}

// ---- requests with the token ----

bool TVexilorSync::PostWithToken(const QString& pad, const QString& xml)
{
    if (m_exportModus || m_accessToken.isEmpty()) return false;
    WisStatus();
    const QString url = m_basisAdres + pad;
    // The client's data (with his citizen service number) stays out of the log.
    m_log << QString() << QStringLiteral(">>>> PostWithToken Start") << QStringLiteral("Url = ") + url
          << QStringLiteral("postStr = (%1 bytes)").arg(xml.toUtf8().size());
    // The destructor writes the closing line on each way out, also when ControleerStatus throws.
    struct Einde {
        QStringList& log;
        ~Einde() { log << QStringLiteral(">>>> PostWithToken Finish"); }
    } einde{m_log};
    const TAntwoord a = Voer(QStringLiteral("POST"), url,
                             {qMakePair(QByteArray("Authorization"), ("bearer " + m_accessToken).toLatin1())},
                             "application/xml", xml.toUtf8());
    if (!a.Uitgevoerd) {
        m_statusTekst = QStringLiteral("Fout bij ophalen token: \r\n") + a.Fout;
        return false;
    }
    m_log << QStringLiteral("result_ms = (%1 bytes)").arg(a.Inhoud.size()) << QStringLiteral("response_headers = ") + a.Kopregels;
    return ControleerStatus(a);
}

bool TVexilorSync::MultipartPostSmf(const QString& naam, QIODevice& stroom, QString& sessionID)
{
    sessionID.clear();
    if (m_exportModus || m_accessToken.isEmpty()) return false;
    WisStatus();
    const TAntwoord a = Voer(QStringLiteral("POST"), m_basisAdres + QStringLiteral("/uploadSmf"),
                             {qMakePair(QByteArray("Authorization"), ("bearer " + m_accessToken).toLatin1()),
                              qMakePair(QByteArray("MIME-Version"), QByteArray("1.0"))},
                             QByteArray(), QByteArray(), &stroom, PartNaam(naam));
    if (!a.Uitgevoerd) {
        m_statusTekst = QStringLiteral("MultipartPostSmfStream: ") + a.Fout;
        return false;
    }
    m_log << QStringLiteral("response_headers = ") + a.Kopregels;
    if (!ControleerStatus(a)) return false;
    const QJsonValue id = QJsonDocument::fromJson(a.Inhoud).object().value(QStringLiteral("SessionId"));
    // An answer without a text SessionId still counts as a successful upload, with sessionID
    // empty. Longer ids are cut to 255 characters.
    if (id.isString()) sessionID = id.toString().left(255);
    return true;
}

bool TVexilorSync::_RequestSmfStatus(const QString& sessionID, QString& status)
{
    status.clear();
    WisStatus();
    if (m_exportModus || m_accessToken.isEmpty()) return false;
    // Control characters are refused before the id reaches the address or the log, where a line
    // break would start a new line.
    for (const QChar c : sessionID)
        if (c.unicode() < 32 || c.unicode() == 127) {
            m_statusTekst = QStringLiteral("Foutieve data: ongeldig SessionId");
            return false;
        }
    QUrl url(m_basisAdres + QStringLiteral("/GetSmfStatus"));
    QUrlQuery vraag;
    // Encoded beforehand, so that an & or = in the id is not read as a separator: a b&c=d becomes
    // a%20b%26c%3Dd.
    vraag.addQueryItem(QStringLiteral("SmfSessionId"), QString::fromLatin1(QUrl::toPercentEncoding(sessionID)));
    url.setQuery(vraag);
    const QString adres = url.toString(QUrl::FullyEncoded);
    m_log << QString() << QStringLiteral(">>>> _RequestSmfStatus Start") << QStringLiteral("ExecuteURL = ") + adres;
    struct Einde {
        QStringList& log;
        ~Einde() { log << QStringLiteral(">>>> _RequestSmfStatus Finish"); }
    } einde{m_log};
    const TAntwoord a = Voer(QStringLiteral("GET"), adres,
                             {qMakePair(QByteArray("Authorization"), ("bearer " + m_accessToken).toLatin1()),
                              qMakePair(QByteArray("Accept-Encoding"), QByteArray("identity"))},
                             QByteArray(), QByteArray());
    if (!a.Uitgevoerd) {
        m_statusTekst = QStringLiteral("Foutieve data: ") + a.Fout;
        return false;
    }
    m_log << QStringLiteral("Respond = (%1 bytes)").arg(a.Inhoud.size());
    // Read before the HTTP status is judged, so status can be filled while the method returns
    // false or throws; it counts only together with true.
    status = QJsonDocument::fromJson(a.Inhoud).object().value(QStringLiteral("Status")).toString();
    return ControleerStatus(a);
}

// ---- connection, login and retries ----

bool TVexilorSync::TestInternet()
{
    if (m_exportModus) return false;
    const TAntwoord a = Voer(QStringLiteral("GET"), Instelling(QStringLiteral("InternetTestURL"), kInternetTest), {},
                             QByteArray(), QByteArray());
    if (!a.Uitgevoerd) {
        m_statusTekst = QStringLiteral("Fout bij verbinden met internet: \r\n") + a.Fout;
        return false;
    }
    // Only 503 is taken as no connection. Another status, even an error, proves that a server
    // answered, which is all this test asks. TestApiServer below works by the same rule for the
    // API root.
    if (a.Status == 503) {
        m_statusTekst = QStringLiteral("Kan geen verbinding maken met het internet.");
        return false;
    }
    return true;
}

bool TVexilorSync::TestApiServer()
{
    if (m_exportModus) return false;
    const TAntwoord a = Voer(QStringLiteral("GET"), m_basisAdres, {}, QByteArray(), QByteArray());
    if (!a.Uitgevoerd) {
        m_statusTekst = QStringLiteral("Fout API server: \r\n") + a.Fout;
        return false;
    }
    if (a.Status == 503) {
        m_statusTekst = QStringLiteral("De API server is (nog) niet actief.");
        return false;
    }
    return true;
}

bool TVexilorSync::VerbindingKlaar()
{
    // After a failure the calls that follow return at once, so that a series of sends gives one
    // message and not one per item. OpnieuwInloggen and WijzigAccount lift this.
    if (m_opgegeven) return false;
    if (!TestInternet() || !TestApiServer()) {
        ToonMelding(m_statusTekst, TMsgDlgType::mtWarning, mb::OK, 0);
        m_opgegeven = true;
        return false;
    }
    // A token counts when it is present; whether it has expired shows from a 401 on the request
    // itself.
    return !m_accessToken.isEmpty() || OpnieuwInloggen();
}

bool TVexilorSync::OpnieuwInloggen()
{
    WisStatus();
    m_opgegeven = false;
    // The stored refresh token comes first because it needs no input; the dialog follows if that
    // gives no login.
    return InloggenMetOnthouden() || InlogDialoog();
}

bool TVexilorSync::HerstelToken()
{
    // From the least to the most intrusive way: the refresh token, the user name and password
    // still in memory, then VerbindingKlaar, which may show a message or the dialog. After a login
    // with a stored token there is no password in memory, and the second step returns false
    // without a request.
    return RefreshToken() || RequestAccessToken(m_gebruiker, m_wachtwoord) || VerbindingKlaar();
}

void TVexilorSync::OnthoudLogin()
{
    // User 'kantoor1' of office 12 is handed over as 12|kantoor1, the form that
    // InloggenMetOnthouden and GetGebruikersnaam take apart again.
    BewaarInloggegevens(kSleutelKantoor, kSleutelToken, QString::number(m_kantoorID) + QLatin1Char('|') + m_gebruiker,
                        m_onthouden, m_refreshToken);
}

bool TVexilorSync::InloggenMetOnthouden()
{
    bool ok = false;
    if (m_gebruikOnthouden) {
        QString eerste, token;
        if (LeesInloggegevens(kSleutelKantoor, kSleutelToken, true, token, eerste) && !token.isEmpty()) {
            // For 12|kantoor1 the bar is at index 2, giving office 12 and user kantoor1. Without a
            // bar the whole text is read as the office and the user stays empty.
            const qsizetype streep = eerste.indexOf(QLatin1Char('|'));
            m_kantoorID = static_cast<qint32>(eerste.left(streep).toLongLong());
            m_gebruiker = streep < 0 ? QString() : eerste.mid(streep + 1);
            m_refreshToken = token;
            m_onthouden = true;
            ok = RefreshToken();
        } else {
            // Nothing usable is stored, so later calls skip the reading and go straight to the
            // dialog.
            m_gebruikOnthouden = false;
        }
    }
    // Without a known office the one of the signed-in user is the starting point, also when the
    // login itself failed.
    if (m_kantoorID == 0)
        if (TTavDataModule* dm = GetDataModule()) m_kantoorID = ModuleStaat(*dm).HuidigeGebruiker.KantoorID;
    return ok;
}

bool TVexilorSync::InlogDialoog()
{
    if (!VexilorDiensten().inlogDialoog) {
        m_geannuleerd = true;
        return false;
    }
    for (;;) {
        // Made anew in each round, so a rejected password is not shown again, while the status
        // text tells why the previous round failed.
        TVexilorInlog inlog;
        inlog.StatusTekst = m_statusTekst;
        inlog.KantoorID = m_kantoorID;
        inlog.Gebruikersnaam = m_kantoorID != 0 ? GetKantoorTenant(m_kantoorID) : QString();
        inlog.Onthouden = m_onthouden;
        if (!VexilorDiensten().inlogDialoog(inlog)) {
            m_geannuleerd = true;
            return false;
        }
        // Set before the request, because RequestAccessToken looks at it to decide whether to
        // store the login.
        m_onthouden = inlog.Onthouden;
        const QString gebruiker = inlog.Gebruikersnaam.trimmed();
        if (RequestAccessToken(gebruiker, inlog.Wachtwoord.trimmed())) {
            m_kantoorID = inlog.KantoorID;
            const QString bewaard = m_kantoorID != 0 ? GetKantoorTenant(m_kantoorID) : QString();
            // The login succeeded with an account other than the one recorded for this office. An
            // empty record may be filled by anyone; replacing one takes a manager and a Yes.
            // Others are logged in all the same, with the record left as it was.
            if (m_kantoorID != 0 && bewaard != gebruiker) {
                TTavDataModule* dm = GetDataModule();
                // Binding an office to another cloud account is a manager's decision.
                const bool mag = bewaard.isEmpty() || (dm && IsBeheerderLogin(*dm));
                if (mag && !bewaard.isEmpty() &&
                    ToonMelding(QStringLiteral("Wilt u het Vexilor account voor kantoor\r\n") +
                                    GetKantoorOmschrijving(m_kantoorID) + QStringLiteral("\r\n") +
                                    QStringLiteral("wijzigen van ") + bewaard + QStringLiteral(" naar ") + gebruiker +
                                    QStringLiteral(" ?"),
                                TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
                    continue;
                if (mag) UpdateTabelStrOpID(QStringLiteral("TavKantoren"), QStringLiteral("VexilorTenant"), gebruiker, m_kantoorID);
            }
            // RequestAccessToken may have stored the login with the previous office, so it is
            // stored again now that the chosen one is set.
            OnthoudLogin();
            return true;
        }
        // Abort gives up, so later calls fail without asking. A cancelled dialog only sets
        // m_geannuleerd, and a later call may ask again.
        if (ToonMelding(m_statusTekst, TMsgDlgType::mtWarning, mb::Abort | mb::Retry, 0) == mr::Abort) {
            m_opgegeven = true;
            return false;
        }
    }
}

void TVexilorSync::WijzigAccount()
{
    WisStatus();
    m_opgegeven = false;
    if (!TestInternet() || !TestApiServer()) {
        ToonMelding(m_statusTekst, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // Goes straight to the dialog: a stored token would log in with the very account the user
    // wants to change.
    if (InlogDialoog()) ToonMelding(QStringLiteral("Inloggen bij Vexilor gelukt"), TMsgDlgType::mtInformation, mb::OK, 0);
}

void TVexilorSync::SetKantoorID(qint32 kantoorID)
{
    if (kantoorID == m_kantoorID) return;
    // Set before the login, so that the dialog opens with the new office and its account. No login
    // follows when that account is the one in use.
    m_kantoorID = kantoorID;
    const QString tenant = GetKantoorTenant(kantoorID);
    if (tenant.isEmpty() || tenant.compare(m_gebruiker, Qt::CaseInsensitive) != 0) WijzigAccount();
}

qint32 TVexilorSync::GetKantoorID()
{
    // This getter may send a request: with no office known it tries the stored login, which also
    // sets the office.
    if (m_kantoorID == 0) InloggenMetOnthouden();
    return m_kantoorID;
}

QString TVexilorSync::GetGebruikersnaam()
{
    if (m_gebruiker.isEmpty()) {
        // Only the stored text is read here; unlike GetKantoorID this makes no request.
        QString eerste, token;
        if (LeesInloggegevens(kSleutelKantoor, kSleutelToken, true, token, eerste))
            m_gebruiker = eerste.mid(eerste.indexOf(QLatin1Char('|')) + 1);
    }
    return m_gebruiker;
}

void TVexilorSync::ToonServerInstellingen()
{
    if (!VexilorDiensten().serverInstellingen) return;
    // The hook works on copies, so a cancel leaves the client unchanged.
    QString adres = m_basisAdres;
    bool exportModus = m_exportModus;
    if (!VexilorDiensten().serverInstellingen(adres, exportModus, StandaardAdres())) return;
    SetBasisAdres(adres);
    m_exportModus = exportModus;
    m_gebruikOnthouden = !exportModus;
    TTarvonikINI ini;
    // The member is written and not the entered text, since SetBasisAdres may have replaced a
    // former address by the default.
    ini.WriteString(kSectie, QStringLiteral("VexilorURL"), m_basisAdres);
    ini.WriteString(kSectie, QStringLiteral("VexilorUpload"), exportModus ? QStringLiteral("n") : QStringLiteral("j"));
}

QString TVexilorSync::StandaardAdres() { return kStandaardAdres; }

// ---- sending with retry, or export ----

bool TVexilorSync::Verstuur(const QString& pad, const QString& xml)
{
    if (m_exportModus) return SaveStringToFile(xml, QDir(m_basisAdres).filePath(ExportNaam(pad) + QStringLiteral(".xml")));
    bool ok = false;
    try {
        if (VerbindingKlaar()) {
            ok = PostWithToken(pad, xml);
            // One repeat, and only after the login was renewed. An exception skips it, saves the
            // log and goes on to the caller.
            if (!ok && HerstelToken()) ok = PostWithToken(pad, xml);
        }
    } catch (...) {
        BewaarLog();
        throw;
    }
    if (!ok) BewaarLog();
    return ok;
}

bool TVexilorSync::UploadSmf(const QString& naam, QIODevice& stroom, QString& sessionID)
{
    sessionID.clear();
    if (m_exportModus) {
        stroom.seek(0);
        // In export mode the base name gets the extension .smf, so /map/Jan.xml is saved as
        // Jan.smf. The content is read into memory as a whole.
        return SchrijfBestandVeilig(QDir(m_basisAdres).filePath(QFileInfo(naam).completeBaseName() + QStringLiteral(".smf")),
                                    stroom.readAll(), TBestandsToegang::Prive, m_statusTekst);
    }
    if (!VerbindingKlaar()) return false;
    if (MultipartPostSmf(naam, stroom, sessionID)) return true;
    // The second attempt sends the same stream; Voer puts it back at the start.
    return HerstelToken() && MultipartPostSmf(naam, stroom, sessionID);
}

bool TVexilorSync::VraagSmfStatus(const QString& sessionID, int& migratieStatus)
{
    if (sessionID.isEmpty() || !VerbindingKlaar()) return false;
    QString tekst;
    bool ok = _RequestSmfStatus(sessionID, tekst);
    if (!ok && HerstelToken()) ok = _RequestSmfStatus(sessionID, tekst);
    // An unknown status text gives false although the request succeeded, and does not lead to a
    // new login.
    return ok && MigratieStatusNaarCode(tekst, migratieStatus);
}

// ---- texts and log ----

QString TVexilorSync::GetFoutTekst() const
{
    QString t = QStringLiteral("\r\n") + m_statusTekst;
    // For a refused login the address and the response headers tell the user nothing, so they are
    // left out.
    if (m_statusTekst != kOngeldig) {
        t += QStringLiteral("\r\nURL = ") + m_basisAdres;
        if (!m_kopregels.isEmpty()) t += QStringLiteral("\r\nResponse = ") + m_kopregels;
    }
    return t;
}

QString TVexilorSync::GetResultaatTekst() const
{
    // The order decides: a cancelled login comes before a given-up connection, and that before the
    // result of the last request. With a token present the failure is reported as one of sending,
    // otherwise as one of logging in.
    if (m_geannuleerd) return QStringLiteral("Login geannuleerd door gebruiker");
    if (m_opgegeven) return QStringLiteral("Fout bij opzetten verbinding: ") + GetFoutTekst();
    if (m_laatsteOk) return QStringLiteral("Ok") + GetFoutTekst();
    if (!m_accessToken.isEmpty()) return QStringLiteral("Fout tijdens verzenden: ") + GetFoutTekst();
    return QStringLiteral("Fout bij inloggen: ") + GetFoutTekst();
}

QString TVexilorSync::GetStatusTekst(int migratieStatus) const
{
    if (!m_laatsteOk) return GetResultaatTekst();
    QString t = MigratieStatusTekst(migratieStatus);
    // Code 70 belongs to the status Fail, for which the details of the last answer are added.
    if (migratieStatus == 70) t += GetFoutTekst();
    return t;
}

QString TVexilorSync::LogMap()
{
    if (!m_logMap.isEmpty()) return m_logMap;
    QString map = VexilorDiensten().logMap ? VexilorDiensten().logMap() : QString();
    // Without a usable folder from the hook the log goes to the program's folder. The choice is
    // kept, so a hook set later has no effect on this instance.
    if (map.isEmpty() || !QDir().mkpath(map)) map = QCoreApplication::applicationDirPath();
    m_logMap = map;
    return m_logMap;
}

void TVexilorSync::BewaarLog()
{
    // The log grows as long as the instance lives, and each save adds the current error text and
    // hands over the whole log again.
    m_log << GetFoutTekst();
    const QString pad = QDir(LogMap()).filePath(QStringLiteral("LogVexilor.txt"));
    QString fout;
    if (SchrijfBestandVeilig(pad, m_log.join(QStringLiteral("\r\n")).toUtf8(), TBestandsToegang::Prive, fout))
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// ---- the instance of the run ----

namespace {
std::unique_ptr<TVexilorSync>& Instantie()
{
    static std::unique_ptr<TVexilorSync> sync;
    return sync;
}
}  // namespace

TVexilorSync& VexilorSync()
{
    // Made at the first use, when the settings are read. A reference obtained here is invalid
    // after VerwijderVexilorSync, and the next call makes a new instance without the old login.
    if (!Instantie()) Instantie() = std::make_unique<TVexilorSync>();
    return *Instantie();
}

void VerwijderVexilorSync() { Instantie().reset(); }
