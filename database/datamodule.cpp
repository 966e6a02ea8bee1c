#include "database/datamodule.h"

#include "database/serverfouten.h"
#include "database/sqldialect.h"
#include "database/sqluitvoering.h"
#include "database/tavdataset.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/logfile.h"
#include "foundation/mappen.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

QString RolKolom = QStringLiteral("GroupName");

namespace {

TTavDataModule* g_dataModule = nullptr;
QAtomicInt g_volgnummer;

const QString kStreepjes(31, QLatin1Char('-'));

// The line about the network settings file in the connect failure text.
QString NetwerkIniInformatie()
{
    if (!HoofdFormAanwezig())
        return {};
    const auto& netwerk = HoofdFormDiensten().netwerkIni;
    const TTavIniFile* ini = netwerk ? netwerk() : nullptr;
    if (!ini)
        return QStringLiteral("GEEN TarvonikNetwerk.Ini in gebruik.");
    return QStringLiteral("TarvonikNetwerk.Ini is: ") + ini->FileName();
}

// A driver message with the password, should the driver repeat it, masked.
QString Gemaskeerd(QString tekst, const QString& wachtwoord)
{
    if (!wachtwoord.isEmpty())
        tekst.replace(wachtwoord, QStringLiteral("********"));
    return tekst;
}

}  // namespace

TTavDataModule* GetDataModule() { return g_dataModule; }

void VrijDataModule() { delete g_dataModule; }

TTavDataModule::TTavDataModule(QObject* owner)
    : QObject(owner),
      m_conStrInfo(std::make_unique<TConStrInfo>()),
      m_verbindingsNaam(QStringLiteral("ib_datamodule_") + QString::number(g_volgnummer.fetchAndAddRelaxed(1) + 1))
{
    if (g_dataModule)
        throw ETavFout(QStringLiteral("Er bestaat al een datamodule"));
    g_dataModule = this;
    m_aqEKAKlantBlader = std::make_unique<TTavAdoQuery>(cursorsoort::Lezen);
}

TTavDataModule::~TTavDataModule()
{
    if (m_transactieNiveau > 0) {
        // Work that its callers never finished is rolled back, not committed.
        FoutMelding(QStringLiteral("Er zijn nog openstaande transacties: TransActionlevel = ") +
                        QString::number(m_transactieNiveau),
                    true);
        try {
            while (m_transactieNiveau > 0)
                RollbackTransactie();
        } catch (const std::exception& e) {
            FoutMelding(QString::fromUtf8(e.what()), true);
        }
    }
    DisConnect();
    m_aqEKAKlantBlader.reset();
    m_logBestand.reset();
    if (QSqlDatabase::contains(m_verbindingsNaam))
        QSqlDatabase::removeDatabase(m_verbindingsNaam);
    if (g_dataModule == this)
        g_dataModule = nullptr;
}

// ---- connection ----

QSqlDatabase TTavDataModule::Verbinding() const { return QSqlDatabase::database(m_verbindingsNaam, false); }

void ZetServerVerbinding(QSqlDatabase& db, const TVerbindingsParameters& p, int wachttijdSeconden)
{
    db.setHostName(p.Host);
    if (p.Poort > 0)
        db.setPort(p.Poort);
    db.setUserName(p.Gebruiker);
    db.setPassword(p.Wachtwoord);
    // The server's notices ("... already exists, skipping") are no news for
    // the user and would go to standard error: only warnings and errors come.
    // The session's own temporary tables come last in the search path, so
    // that a temporary table named like a catalog table (pg_roles,
    // pg_database) never answers the program's questions about rights.
    QStringList opties{QStringLiteral("connect_timeout=%1").arg(wachttijdSeconden),
                       QStringLiteral("options='-cclient_min_messages=warning -csearch_path=public,pg_temp'")};
    if (!p.Opties.isEmpty())
        opties << p.Opties;
    db.setConnectOptions(opties.join(QLatin1Char(';')));
}

void TTavDataModule::OpenMetParameters(const TVerbindingsParameters& p)
{
    if (QSqlDatabase::contains(m_verbindingsNaam))
        QSqlDatabase::removeDatabase(m_verbindingsNaam);
    QSqlDatabase db = QSqlDatabase::addDatabase(p.Stuurprogramma, m_verbindingsNaam);
    db.setDatabaseName(p.Database);
    if (p.Stuurprogramma == QLatin1String("QPSQL"))
        ZetServerVerbinding(db, p, 120);
    else
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=120000"));
    m_laatsteParameters = p;
    m_heeftParameters = true;
    m_bewustGesloten = false;
    if (!db.open()) {
        LegAdoFoutVast(p.Stuurprogramma, Gemaskeerd(SqlFoutTekst(db.lastError()), p.Wachtwoord));
        return;
    }
    if (p.Stuurprogramma == QLatin1String("QSQLITE")) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Write-ahead log: a committed change costs one synced append instead
        // of a rollback journal per transaction. The file is for one
        // workstation on a local disk; offices that share their clients use
        // the server database.
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
}

void TTavDataModule::LegAdoFoutVast(const QString& bron, const QString& omschrijving)
{
    m_adoFouten.clear();
    m_adoFouten << bron + QStringLiteral(", ") + omschrijving;
}

void TTavDataModule::OpenVerbinding(const QString& loginNaam, const QString& wachtwoord)
{
    const QString informatie = NetwerkIniInformatie();
    DisConnect();
    m_adoFouten.clear();
    TVerbindingsParameters p = m_conStrInfo->VerbindingsParameters();
    ZetSqlTypen(ProviderSoort());
    QString loginTekst;
    if (!loginNaam.isEmpty()) {
        loginTekst = QStringLiteral("Login is           : UserID=") + loginNaam;
        p.Gebruiker = loginNaam;
        p.Wachtwoord = wachtwoord;
    }
    OpenMetParameters(p);
    if (!Verbinding().isOpen()) {
        // The driver's own reason tells a refused port from a wrong password
        // or a missing database; a password it might repeat stays masked.
        const QString reden = Gemaskeerd(SqlFoutTekst(Verbinding().lastError()), p.Wachtwoord);
        QString oorzaak = VerbindingsOorzaak(reden);
        if (!oorzaak.isEmpty())
            oorzaak += QStringLiteral("\r\n");
        throw ETavFout(QStringLiteral("Verbinding met database kon niet tot stand worden gebracht\r\n") + oorzaak +
                       m_conStrInfo->ConnectieTekst(p.Gebruiker) + QStringLiteral("\r\n") + informatie + QStringLiteral("\r\n") +
                       loginTekst + QStringLiteral("\r\nReden: ") + reden);
    }
    m_verbindingGemaakt = true;
    m_verbindingVerloren = false;
    m_verliesGemeld = false;
    const int auth = m_conStrInfo->Authenticatie;
    if (auth == dbauth::Geen || auth == dbauth::Geintegreerd || auth == dbauth::Wachtwoord) {
        SetSQLversie();
        ZetRolKolom();
    }
}

void TTavDataModule::DisConnect()
{
    try {
        m_verbindingVerloren = false;
        m_bewustGesloten = true;
        if (!IsVerbonden())
            return;
        CloseAllQuerys();
        QSqlDatabase db = Verbinding();
        db.close();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in DisConnect: \r\n") + QString::fromUtf8(e.what()));
    }
}

bool TTavDataModule::IsVerbonden() const
{
    if (!m_verbindingGemaakt)
        return false;
    // A connection that the server dropped still counts: the next work
    // connects again, or reports that the server is away.
    if (m_verbindingVerloren)
        return true;
    return QSqlDatabase::contains(m_verbindingsNaam) && Verbinding().isOpen();
}

void TTavDataModule::CloseAllQuerys()
{
    try {
        if (IsVerbonden() && m_aqEKAKlantBlader)
            m_aqEKAKlantBlader->Close();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("CloseAllQuerys: ") + QString::fromUtf8(e.what()), InTransactie());
    }
}

QString TTavDataModule::GeefAdoFoutmeldingen() const
{
    QString tekst;
    for (const QString& f : m_adoFouten)
        tekst += QStringLiteral("\r\n") + f;
    return tekst;
}

int TTavDataModule::MaxTekstLengte() const { return ProviderSoort() == providersoort::PostgreSQL ? 4000 : 255; }

QString TTavDataModule::GetConnectieTekst() const
{
    return m_conStrInfo->ConnectieTekst(m_heeftParameters ? m_laatsteParameters.Gebruiker : QString());
}

QString TTavDataModule::GetDataSource() const { return m_conStrInfo->DataSource; }

QSqlDatabase TTavDataModule::MaakEigenVerbinding(const QString& naam) const
{
    return QSqlDatabase::cloneDatabase(m_verbindingsNaam, naam);
}

// ---- statements ----

bool TTavDataModule::VoerQueryUit(QSqlQuery& query, const QString& sql, const QVariantList& waarden, QString& fout)
{
    // Work outside a transaction on a connection that the server has ended
    // since the last statement (a restart), or that was lost before,
    // connects again first, so the statement runs. Inside a transaction the
    // server dropped the earlier work with the connection: the statement
    // fails and the transaction as a whole is refused.
    if (!InTransactie()) {
        if (!m_verbindingVerloren && m_verbindingGemaakt && !m_bewustGesloten &&
            ServerMeldtZichOpVerbinding(Verbinding()))
            VerbindingLeeft();
        if (m_verbindingVerloren)
            HerstelVerbinding();
    }
    const bool savepoint = InTransactie() && ProviderSoort() == providersoort::PostgreSQL;
    const bool ok = VoerUitOpVerbinding(Verbinding(), query, sql, waarden, ProviderSoort(), savepoint, fout);
    if (!ok) {
        // The client's own words stay in the error list and the data module's
        // log; a lost connection is told in Dutch only.
        LegAdoFoutVast(Verbinding().driverName(), fout);
        if (m_verbindingVerloren || !VerbindingLeeft()) {
            SchrijfDataModuleLog(fout);
            fout = VerbindingVerbrokenMelding();
        }
    }
    return ok;
}

bool TTavDataModule::VerbindingLeeft()
{
    // A connection closed on purpose (a refused login, the end of the
    // session) is no lost one: work on it must not open it again.
    if (ProviderSoort() != providersoort::PostgreSQL || !m_verbindingGemaakt || m_bewustGesloten)
        return true;
    QSqlDatabase db = Verbinding();
    if (db.isOpen()) {
        // A statement may fail for its own reasons; when even this one fails,
        // the server is gone (whatever language the client's text is in).
        QSqlQuery proef(db);
        if (proef.exec(QStringLiteral("SELECT 1")))
            return true;
    }
    // The server has dropped the connection and any transaction on it; the
    // next work outside a transaction connects again.
    m_verbindingVerloren = true;
    db.close();
    return false;
}

bool TTavDataModule::HerstelVerbinding()
{
    // While the server cannot be reached (a connect that waits for its
    // time-out), a statement does not wait for a new attempt each time: one
    // such attempt per ten seconds. A refused connect costs nothing.
    if (m_herstelKlok.isValid() && m_herstelKlok.elapsed() < 10000)
        return false;
    QSqlDatabase db = Verbinding();
    db.close();
    QElapsedTimer duur;
    duur.start();
    if (!db.open()) {
        if (duur.elapsed() > 1000)
            m_herstelKlok.start();
        return false;
    }
    m_herstelKlok.invalidate();
    m_verbindingVerloren = false;
    m_verliesGemeld = false;
    return true;
}

void TTavDataModule::SchrijfLogFout(const QString& fout)
{
    m_laatsteFout = fout;
    SchrijfDataModuleLog(fout);
}

bool TTavDataModule::ExecSQL(const QString& sql, bool toon)
{
    SchrijfDataModuleLog(LogKopRegel());
    SchrijfDataModuleLog(sql);
    QSqlQuery q(Verbinding());
    QString fout;
    const bool ok = VoerQueryUit(q, sql, {}, fout);
    if (!ok) {
        // A lost connection is shown once; the work that follows fails on it
        // too and its callers say what could not be done.
        const bool verlies = m_verbindingVerloren;
        ErrorMessage(fout, TMsgDlgType::mtError, mb::OK, !toon || (verlies && m_verliesGemeld), 0);
        m_verliesGemeld = m_verliesGemeld || (verlies && toon);
        SchrijfLogFout(fout);
    }
    SchrijfDataModuleLog(kStreepjes);
    return ok;
}

int TTavDataModule::ExecSQLAantal(const QString& sql, const QVariantList& parameters)
{
    SchrijfDataModuleLog(LogKopRegel());
    SchrijfDataModuleLog(sql);
    QSqlQuery q(Verbinding());
    QString fout;
    int aantal = -1;
    if (VoerQueryUit(q, sql, parameters, fout))
        aantal = q.numRowsAffected();
    else
        SchrijfLogFout(fout);
    SchrijfDataModuleLog(QString::number(aantal) + kStreepjes);
    return aantal;
}

// ---- server version and role column ----

void TTavDataModule::SetSQLversie()
{
    if (ProviderSoort() != providersoort::PostgreSQL)
        return;
    try {
        m_sqlVersie = 0;
        TTavDataSet versie(cursorsoort::Vooruit, QStringLiteral("SELECT current_setting('server_version_num') AS versie"));
        if (!versie.Eof())
            m_sqlVersie = versie.Waarde(QStringLiteral("versie")).toString().toInt() / 10000;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in SetSQLversie: \r\n") + QString::fromUtf8(e.what()));
    }
}

int TTavDataModule::GetSQLversie()
{
    if (m_sqlVersie < 0)
        SetSQLversie();
    return m_sqlVersie;
}

void TTavDataModule::ZetRolKolom()
{
    RolKolom = GetSQLversie() > 9 ? QStringLiteral("RoleName") : QStringLiteral("GroupName");
}

// ---- data-module log ----

QString TTavDataModule::DataModuleLogNaam()
{
    return GeefInstellingenMap() + ProgrammaNaamZonderExtensie() + QStringLiteral("_dataModule.log");
}

void TTavDataModule::ZetDataModuleLog(bool aan)
{
    if (!aan) {
        m_logAan = false;
        return;
    }
    try {
        if (!m_logBestand && IsSchrijfbareMap(GeefInstellingenMap())) {
            const QString naam = DataModuleLogNaam();
            m_logBestand = std::make_unique<TLogFile>(naam, true);
            // Statements may carry personal data: readable by the user only.
            QFile::setPermissions(naam, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        m_logAan = m_logBestand != nullptr;
    } catch (const std::exception& e) {
        m_logAan = false;
        FoutMelding(QStringLiteral("Fout bij openen logbestand:\r\n") + QString::fromUtf8(e.what()));
    }
}

void TTavDataModule::SchrijfDataModuleLog(const QString& tekst)
{
    if (m_logAan && m_logBestand)
        m_logBestand->SchrijfRegels(tekst);
}
