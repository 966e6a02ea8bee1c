#pragma once

// Database access settings: which database the program connects with and how
// the user is authenticated. The settings are keys of section "Algemeen" of a
// settings file, normally the central network settings file. One TConStrInfo
// holds one set of them; the data module owns the instance it connects with.
//
// Provider kinds: a "ProviderType" beginning with "J" is the file database
// (SQLite), one beginning with "S" the database server (PostgreSQL). The
// stored texts stay "JET" and "SQLSERVER" so existing settings files keep
// working.
//
// The password is never written to a settings file, never put into a message
// or the log and never joined into one connection text: the connection is
// made from the separate parameters of VerbindingsParameters().

#include <QString>

class TTavIniFile;

enum class TProviderSoort { Jet = 0, SqlServer = 1 };

// Authentication kinds ("dbAuthentication").
namespace dbauth {
constexpr int Geen = 1;            // no separate database security
constexpr int Bestand = 2;         // the file database
constexpr int Geintegreerd = 3;    // integrated with the operating system (peer / Kerberos)
constexpr int Wachtwoord = 4;      // user name and password
}  // namespace dbauth

// Where WriteConStr writes to.
namespace constrdoel {
constexpr int HoofdForm = 0;       // the main window's setting writer
constexpr int Bestand = 1;         // the named settings file
constexpr int Gelaagd = 2;         // the layered settings object
constexpr int AlleGebruikers = 3;  // the all-users settings file
}  // namespace constrdoel

// The parameters a connection is opened with, each set separately on the
// database connection (never as one connection text).
struct TVerbindingsParameters {
    QString Stuurprogramma;  // "QSQLITE" or "QPSQL"
    QString Host;            // PostgreSQL: the server; empty for SQLite
    int Poort = -1;          // -1: the driver's default
    QString Database;        // SQLite: the database file; PostgreSQL: the database name
    QString Gebruiker;
    QString Wachtwoord;      // only in memory; never logged or shown
    QString Opties;          // connect options from a fixed list ("sslmode=...;sslrootcert=...")
};

class TConStrInfo {
public:
    TConStrInfo();

    TProviderSoort ProviderType = TProviderSoort::Jet;
    int Authenticatie = 0;           // 0..4, see dbauth; 0 is never valid
    bool PersistSecurity = false;
    QString Provider;
    QString DataSource;              // file database: the file; server: "host", "host:port" or "host,port"
    QString InitialCatalog;
    QString IntegratedSecurity;      // kept and written back, not used to connect
    QString UserID;
    QString PassWord;                // read for migration only, never written back
    QString SslModus;                // "SslMode", default "verify-full"
    QString SslRootCert;             // "SslRootCert": the office's CA file
    bool Geladen = false;            // the last reading succeeded

    // Reads and checks the keys of one settings file; never raises.
    bool LeesUit(TTavIniFile* ini, QString& reden);

    // Loads the settings at the start of database mode, searching and repairing
    // the settings files; raises ETavFout with the full explanation when no
    // usable settings are found.
    void LeesEnControleer();

    // Writes the keys (never "PassWord") to one target (constrdoel); failures
    // are reported through FoutMelding.
    void WriteConStr(int doel, const QString& bestandsnaam = QString());

    // The connection text for display: the password part masked. A login
    // given (the one actually used) takes the place of "UserID".
    QString ConnectieTekst(const QString& login = QString()) const;

    // The parameters to connect with.
    TVerbindingsParameters VerbindingsParameters() const;
};

// A description of the database access in one settings file, for the
// settings dialog.
bool CheckConstrInfo(const QString& bestandsnaam, QString& tekst);
