#include "database/schemaupgrade.h"

#include "database/aanslagen.h"
#include "database/foutmeldingen.h"
#include "database/verzendinfo.h"
#include "database/beheerderrechten.h"
#include "database/codetabellen.h"
#include "database/databaseaanmaak.h"
#include "database/databaseinfo.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/onderhoud.h"
#include "database/reparaties.h"
#include "database/rijhulp.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "database/upgradestappen.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/logfile.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// Puts the log switch and the upgrade flag back on every way out.
class TUpgradeToestand {
public:
    explicit TUpgradeToestand(TTavDataModule& dm) : m_dm(dm), m_logWasAan(dm.DataModuleLogAan())
    {
        m_dm.ZetDataModuleLog(true);
    }
    ~TUpgradeToestand()
    {
        ZetFoutMeldingBezig(m_dm, false);
        m_dm.ZetDataModuleLog(m_logWasAan);
    }
    TUpgradeToestand(const TUpgradeToestand&) = delete;
    TUpgradeToestand& operator=(const TUpgradeToestand&) = delete;

private:
    TTavDataModule& m_dm;
    bool m_logWasAan;
};

// Byte-wise comparison of the short texts: "", "58" and "59A" are below "59B".
bool SubVersieLager(const QString& informatie)
{
    return informatie.toLatin1() < HuidigeSubVersie().toLatin1();
}

bool VoerUpgradeUit(TTavDataModule& dm, int vanafNummer)
{
    if (dm.ProviderSoort() == providersoort::SQLite && !ComprimeerVoorUpdate(dm))
        return false;
    ZetFoutMeldingBezig(dm, true);
    // Closed on every way out, before the caller clears the flag and puts
    // the log switch back.
    voortgang::TBezig bezig(QStringLiteral("Bijwerken van de database..."));
    dm.CloseAllQuerys();
    for (int stap = vanafNummer + 1; stap <= kHuidigUpdateNummer; ++stap)
        if (!VoerUpdateStapUit(dm, stap))
            return false;

    VulCodeTabellen(dm);
    // Nobody but the owner makes objects in the schema of the tables, as on
    // a database the creation command made.
    if (dm.ProviderSoort() == providersoort::PostgreSQL && IsBeveiligdeDatabase(dm))
        SluitSchemaVoorIedereen(dm);

    repareerAanslagen(dm);
    RepareerDatumTijd(dm);
    RepareerVenOfBedr(dm);
    RepareerEKAenAanslagenklantID(dm);
    RepareerJaarinVerzendINfo(dm);
    RepareerDatumInAanslagen(dm);

    TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
    const TDatabaseInfoRec oud = info;
    info.UpdateNummer = kHuidigUpdateNummer;
    info.MajorVersion = 1;
    info.MinorVersion = 1;
    info.UpdateOk = true;
    info.Informatie = HuidigeSubVersie();
    try {
        SchrijfDatabaseInfo(dm);
    } catch (...) {
        info = oud;
        throw;
    }
    return true;
}

// On a secured PostgreSQL database, with a login that owns its tables: the
// rights of qx_user on the program's tables that the catalogue gives and the
// role lacks are granted. A database made or upgraded by an older build, whose
// catalogue gave fewer rights, so gets them at the administrator's next start
// (or the next run of the creation command). A failure is logged only: the
// start goes on, and the administrator's next start tries again.
void HerstelTabelRechten(TTavDataModule& dm)
{
    if (dm.ProviderSoort() != providersoort::PostgreSQL || !IsBeveiligdeDatabase(dm) || !MagSchemaWijzigen(dm))
        return;
    QSqlQuery query(dm.Verbinding());
    QString fout;
    // What the role holds now, per table of the schema (names in lower case).
    if (!dm.VoerQueryUit(query,
                         QStringLiteral("SELECT c.relname, a.privilege_type FROM pg_catalog.pg_class c "
                                        "CROSS JOIN LATERAL pg_catalog.aclexplode(c.relacl) a "
                                        "WHERE c.relnamespace = (SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname = pg_catalog.current_schema()) "
                                        "AND a.grantee = (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = ?)"),
                         {QxUserRol()}, fout)) {
        FoutMelding(QStringLiteral("De rechten op de tabellen konden niet worden gelezen:\r\n") + fout, true);
        return;
    }
    QSet<QString> heeft;
    while (query.next())
        heeft.insert(query.value(0).toString() + u':' + query.value(1).toString());
    query.finish();
    for (auto groep : {BasisTabellen(), EigenTabellen()}) {
        for (const TTabelDef& def : groep) {
            const QString naam = QLatin1String(def.naam);
            bool compleet = true;
            for (const QString& recht : RechtenTekst(def.rechten).split(QStringLiteral(", ")))
                compleet = compleet && heeft.contains(naam.toLower() + u':' + recht);
            if (compleet || !TableExists(dm, naam))
                continue;
            if (!dm.ExecSQL(MaakGrantTekst(naam, def.rechten, QxUserRol()), false))
                FoutMelding(QStringLiteral("De rechten op de tabel ") + naam + QStringLiteral(" konden niet worden gegeven:\r\n") +
                                dm.LaatsteFout(),
                            true);
        }
    }
}

}  // namespace

QString GeenUpgradeRechtenTekst()
{
    return QStringList{
        QStringLiteral("Het programma moet een aanpassing van de database uitvoeren, "),
        QStringLiteral("maar uw database login heeft hier geen rechten voor. "),
        QString(),
        QStringLiteral("Oplossing:"),
        QStringLiteral("- Log in met de login die eigenaar is van de database en haar tabellen,"),
        QStringLiteral("  of laat de beheerder van de databaseserver uw login lid maken van de rol van die eigenaar."),
        QString(),
        QStringLiteral("Daarna kan het programma de aanpassing uitvoeren."),
    }
        .join(QStringLiteral("\r\n"));
}

QString UpgradeBevestigingTekst()
{
    return QStringList{
        QStringLiteral("Het programma moet een aanpassing aan de database uitvoeren."),
        QStringLiteral("Sluit alle Tarvonik programma's af die gebruik maken van deze database."),
        QStringLiteral("Vraag andere gebruikers ook om alle Tarvonik programma's te sluiten (indien van toepassing)."),
        QStringLiteral("Klik op Ok als deze programma's zijn afgesloten...."),
    }
        .join(QStringLiteral("\r\n"));
}

bool MagSchemaWijzigen(TTavDataModule& dm)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    QSqlQuery query(dm.Verbinding());
    QString fout;
    // Changing a table needs its ownership: the login must own the tables
    // of the schema or be a member of the owner's role.
    const QString sql = QStringLiteral(
        "SELECT pg_catalog.pg_has_role(current_user, c.relowner, 'MEMBER') FROM pg_class c "
        "WHERE c.oid = pg_catalog.to_regclass('tavdatabaseinfo')");
    if (!dm.VoerQueryUit(query, sql, {}, fout)) {
        dm.ZetLaatsteFout(fout);
        return false;
    }
    return query.next() && query.value(0).toBool();
}

bool ComprimeerVoorUpdate(TTavDataModule& dm)
{
    if (ComprimeerDatabase(dm, false))
        return true;
    return ToonMelding(QStringLiteral("Het comprimeren van de database is niet gelukt."), TMsgDlgType::mtError,
                       mb::OK | mb::Ignore, 0) == mr::Ignore;
}

bool VoerDatabaseUpdatesUit(TTavDataModule& dm)
{
    TDatabaseInfoRec& info = ModuleStaat(dm).DatabaseInfo;
    int nummer = info.UpdateNummer;
    if (nummer == kHuidigUpdateNummer && SubVersieLager(info.Informatie))
        nummer = kHerhaalVanafUpdateNummer;
    if (nummer >= kHuidigUpdateNummer) {
        HerstelTabelRechten(dm);
        return true;
    }

    TUpgradeToestand toestand(dm);
    try {
        dm.SchrijfDataModuleLog(LogKopRegel());
        info.UpdateOk = false;
        StopRSSTimer();
        if (IsBeveiligdeDatabase(dm) && !MagSchemaWijzigen(dm)) {
            ToonMelding(GeenUpgradeRechtenTekst(), TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        if (ToonMelding(UpgradeBevestigingTekst(), TMsgDlgType::mtWarning, mb::OK | mb::Abort, 0) != mr::OK)
            return false;
        if (!VoerUpgradeUit(dm, nummer))
            return false;
        HerstelTabelRechten(dm);
        return true;
    } catch (const std::exception& e) {
        ZetFoutMeldingBezig(dm, false);
        dm.SchrijfDataModuleLog(QString::fromUtf8(e.what()));
        ErrorMessage(QStringLiteral("Fout bij updaten database:\r\n") +
                         (dynamic_cast<const ETavFout*>(&e) ? static_cast<const ETavFout&>(e).Melding()
                                                            : QString::fromUtf8(e.what())),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        // What the upgrade did up to the failure.
        ToonLogBestand(TTavDataModule::DataModuleLogNaam());
        return false;
    }
}

bool MaakDatabaseGereed(TTavDataModule& dm)
{
    try {
        bool leeg = false;
        {
            TTavDataSet taken(cursorsoort::Vooruit, QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM TavTaakCode"));
            leeg = !taken.Eof() && GetIntVeld(taken, QStringLiteral("Aantal")) == 0;
        }
        if (leeg)
            rijhulp::InTransactie(dm, [&] {
                VulCodeTabellen(dm);
                VulInspecties(dm);
            });
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij vullen codetabellen:\r\n") + e.Melding());
        return false;
    }
    LeesDatabaseInfo(dm);
    ControleerOfErVeldenOntbreken(dm);
    return VoerDatabaseUpdatesUit(dm);
}
