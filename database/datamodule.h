#pragma once

// The data module: the one object through which the program reaches the
// client database. It owns the connection, the access settings, the
// transaction state, the record-changed flag of the field setters and the
// data-module log. The database main window creates it; everything else
// reaches it through GetDataModule, which gives nullptr before it exists and
// after it is destroyed.
//
// The module belongs to the thread that opened its connection. A background
// task that reads the database opens its own connection with
// MaakEigenVerbinding and shares no member of the module.

#include "foundation/constrinfo.h"
#include "foundation/datums.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class TLogFile;
class TTavAdoQuery;
class TTavDataSetBasis;

// Name of the role column of the server's user listing: "GroupName", or
// "RoleName" on servers above major version 9.
extern QString RolKolom;

// Sets the server, the login and the connect options of `p` (with a connect
// time-out of `wachttijdSeconden`) on a PostgreSQL connection.
void ZetServerVerbinding(QSqlDatabase& db, const TVerbindingsParameters& p, int wachttijdSeconden);

class TTavDataModule : public QObject {
public:
    explicit TTavDataModule(QObject* owner = nullptr);
    ~TTavDataModule() override;
    TTavDataModule(const TTavDataModule&) = delete;
    TTavDataModule& operator=(const TTavDataModule&) = delete;

    // ---- access settings and connection ----
    TConStrInfo& ConStrInfo() { return *m_conStrInfo; }
    const TConStrInfo& ConStrInfo() const { return *m_conStrInfo; }
    int ProviderSoort() const { return static_cast<int>(m_conStrInfo->ProviderType); }

    // Connects with the access settings; a non-empty login name and its
    // password replace the user of the settings. Raises ETavFout on failure,
    // with the driver's own reason (the password masked) on its last line.
    void OpenVerbinding(const QString& loginNaam, const QString& wachtwoord);
    void DisConnect();
    bool IsVerbonden() const;
    void CloseAllQuerys();
    QString GeefAdoFoutmeldingen() const;
    int MaxTekstLengte() const;
    QString GetConnectieTekst() const;
    QString GetDataSource() const;
    // The connection (for the data sets of this thread).
    QSqlDatabase Verbinding() const;
    QString VerbindingsNaam() const { return m_verbindingsNaam; }
    // A new, not yet opened connection with the same parameters under the
    // given name, for another thread. Call it on that thread; the caller
    // opens, uses and removes the connection there.
    QSqlDatabase MaakEigenVerbinding(const QString& naam) const;

    // ---- statements ----
    bool ExecSQL(const QString& sql, bool toon);
    int ExecSQLAantal(const QString& sql, const QVariantList& parameters = {});
    // Runs a query for a data set of this module: logs nothing, runs under a
    // savepoint inside a PostgreSQL transaction. Answers false with fout.
    bool VoerQueryUit(QSqlQuery& query, const QString& sql, const QVariantList& waarden, QString& fout);
    const QString& LaatsteFout() const { return m_laatsteFout; }
    // After a failed statement: whether the server connection still works.
    // When it does not, the connection is closed and marked lost, and the
    // next work outside a transaction connects again (HerstelVerbinding).
    bool VerbindingLeeft();
    bool VerbindingVerloren() const { return m_verbindingVerloren; }
    // Opens the lost connection again with the same parameters; true when it
    // is open. An attempt that waited for its time-out is not repeated within
    // ten seconds. While the connection is lost, IsVerbonden answers true.
    bool HerstelVerbinding();
    void ZetLaatsteFout(const QString& fout) { m_laatsteFout = fout; }

    // ---- server version and role column ----
    void SetSQLversie();
    int GetSQLversie();
    void ZetRolKolom();

    // ---- data-module log ----
    void ZetDataModuleLog(bool aan);
    void SchrijfDataModuleLog(const QString& tekst);
    bool DataModuleLogAan() const { return m_logAan; }
    static QString DataModuleLogNaam();

    // ---- nested transactions ----
    bool InTransactie() const { return m_transactieNiveau > 0; }
    int StartTransactie();
    void CommitTransactie();
    void RollbackTransactie();
    int TransactieNiveau() const { return m_transactieNiveau; }

    // ---- record-changed flag and field helpers ----
    bool IsGewijzigd = false;
    void ZetIntWaarde(TTavAdoQuery& query, const QString& veld, qint64 n);
    void ZetTekstWaarde(TTavAdoQuery& query, const QString& veld, const QString& tekst);
    void ZetDatumWaarde(TTavAdoQuery& query, const QString& veld, TDatumTijd moment);
    void ZetBoolWaarde(TTavAdoQuery& query, const QString& veld, bool waarde);
    void ZetIntVeld(TTavAdoQuery& query, const QString& veld, qint64 n);
    void ZetDatumVeld(TTavAdoQuery& query, const QString& veld, TDatumTijd moment);
    void ZetDatumVeldUitTekst(TTavAdoQuery& query, const QString& veld, const QString& tekst);
    void ZetTekstVeldMetAccenten(TTavAdoQuery& query, const QString& veld, const QString& tekst);
    QString GetTekstVeldMetAccenten(const TTavDataSetBasis& data, const QString& veld) const;
    void ZetMemoVeld(TTavAdoQuery& query, const QString& veld, const QString& tekst);
    QString GetMemoVeld(const TTavDataSetBasis& data, const QString& veld) const;

    // ---- select helpers and single-value reads ----
    bool SelecteerOpVeld(qint64 n, const QString& veld, const QString& tabel, TTavAdoQuery& query);
    bool SelecteerOpVeldIndienNodig(qint64 n, const QString& veld, const QString& tabel, TTavAdoQuery& query);
    bool GetVeldOpID(const QString& tabel, const QString& veld, qint64& waarde, qint64 id);
    bool GetRealVeldOpID(const QString& tabel, const QString& veld, double& waarde, qint64 id);
    bool GetStrVeldOpID(const QString& tabel, const QString& veld, QString& waarde, qint64 id);
    // The table is checked as a name and the condition may hold no ";" or
    // comment outside its literals; -1 (reported) for a refused or failed count.
    int TelRecords(const QString& tabel, const QString& conditie);
    // Table and fields are checked as names; raises ETavFout for any other text.
    void VulKeuzeLijst(QStringList& lijst, const QString& tabel, const QList<int>& breedten,
                       const QStringList& velden);

    // The module's own query of the client browser; closed by CloseAllQuerys.
    TTavAdoQuery& aqEKAKlantBlader() { return *m_aqEKAKlantBlader; }

private:
    void OpenMetParameters(const TVerbindingsParameters& p);
    void LegAdoFoutVast(const QString& bron, const QString& omschrijving);
    void SchrijfLogFout(const QString& fout);

    std::unique_ptr<TConStrInfo> m_conStrInfo;
    QString m_verbindingsNaam;
    TVerbindingsParameters m_laatsteParameters;
    bool m_heeftParameters = false;
    QStringList m_adoFouten;

    int m_transactieNiveau = 0;
    bool m_rollbackGevraagd = false;
    QString m_laatsteFout;
    bool m_verbindingGemaakt = false;
    bool m_verbindingVerloren = false;
    bool m_verliesGemeld = false;  // ExecSQL has shown the lost connection
    bool m_bewustGesloten = false;  // closed by DisConnect: no lost connection, never reopened by itself
    QElapsedTimer m_herstelKlok;
    int m_sqlVersie = -1;

    std::unique_ptr<TLogFile> m_logBestand;
    bool m_logAan = false;

    std::unique_ptr<TTavAdoQuery> m_aqEKAKlantBlader;
};

// The data module, or nullptr when none exists.
TTavDataModule* GetDataModule();

// Destroys the data module when one exists (tests and the end of the program).
void VrijDataModule();

// Field getters of any data set: 0 and empty for NULL.
qint64 GetIntVeld(const TTavDataSetBasis& data, const QString& veld);
// "ddmmyyyy", empty for NULL and for the zero date; raises ETavFout when the
// field holds no date.
QString GetDatumVeld(const TTavDataSetBasis& data, const QString& veld);
// The same for a row that must open whatever an old write left in it: a
// value that reads as no date or as two different dates is given as it
// stands (trimmed) instead of an error, so that the screen shows it and
// ZetDatumVeldUitTekst leaves it in place when it comes back unchanged.
QString GetDatumVeldOfWaarde(const TTavDataSetBasis& data, const QString& veld);

// Opens the row of a document kind by its code in the caller's query.
bool SelectSoortDocument(TTavAdoQuery& query, const QString& code);
