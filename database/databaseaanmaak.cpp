#include "database/databaseaanmaak.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/rechten.h"
#include "database/schemaoperaties.h"
#include "database/sqldialect.h"
#include "database/sqluitvoering.h"
#include "database/tabelaanmaak.h"
#include "database/tabelcatalogus.h"
#include "database/upgradestappen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QString kStandaardOpslagtabel = QStringLiteral("Standaardopslagtabel");
const QString kDoropOpslagtabel = QStringLiteral("TavB_qx_dorop");

bool RolBestaat(TTavDataModule& dm, const QString& rol)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {rol.toLower()}, fout))
        throw ETavFout(fout);
    return query.next();
}

// Makes a role of the server when it does not exist (secured databases).
// Roles belong to the whole server: when another database is being made at
// the same moment, its CREATE ROLE may win; the role then exists after all.
void MaakRolIndienNodig(TTavDataModule& dm, const QString& rol)
{
    if (RolBestaat(dm, rol))
        return;
    if (!dm.ExecSQL(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" NOLOGIN"), false) && !RolBestaat(dm, rol))
        throw ETavFout(QStringLiteral("De rol ") + rol + QStringLiteral(" kon niet worden aangemaakt: ") +
                       dm.LaatsteFout());
}

// Table rights need the use of the schema that holds the tables.
void GeefSchemaGebruik(TTavDataModule& dm, const QString& rol)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT pg_catalog.current_schema()"), {}, fout) || !query.next())
        throw ETavFout(fout);
    const QString schema = query.value(0).toString();
    if (!IsGeldigeIdentifier(schema) || !dm.ExecSQL(QStringLiteral("GRANT USAGE ON SCHEMA ") + schema +
                                                        QStringLiteral(" TO ") + rol,
                                                    true))
        throw ETavFout(QStringLiteral("De rol ") + rol + QStringLiteral(" kon geen gebruik van het schema krijgen"));
}

// The rules of the roles that the server enforces itself, so that a login
// that works outside the program (psql) has no more rights than in it:
// - the rows of a client's name-and-address data (clients, persons,
//   companies, their sub-companies and the addresses that clients use) are
//   made, changed and removed only by a member of qx_lijstop that is no
//   member of qx_NAWop, or by the administrator (owner of the database or
//   superuser). Grants cannot say "member of one role but not of another",
//   so a trigger checks it. Open to every user stay: claiming a client (its
//   LockGebruikerID), the first identity of a client without one, a write
//   that changes nothing but the change stamp or an empty text for NULL
//   (saving a return writes the client's rows as they are), and an address
//   that no client uses (an office's).
// - a user's row in TavGebruikers is made, changed and removed only by that
//   user (the login of its Gebruikersnaam) or the administrator; every user
//   reads all rows. A row security policy says it.
// - ordinary logins make no temporary tables in the database: the program
//   needs none, and a session's temporary schema could otherwise hold a
//   table named like a catalog table.
// Every catalog table, function and type is named with its schema and the
// function's path ends with pg_temp: a session's temporary schema is
// searched first unless the path names it, so an unqualified catalog name
// could be answered by a temporary table of the user's own making.
// Every statement may run again: an existing database gets the rules when the
// creation command runs on it.

// The current login is the administrator: a member of the owner of the
// database (a superuser is a member of every role).
#define IB_BEHEERDER_CONDITIE                                                                                         \
    "pg_catalog.pg_has_role(CURRENT_USER, (SELECT d.datdba FROM pg_catalog.pg_database d "                         \
    "WHERE d.datname = pg_catalog.current_database()), 'MEMBER')"

const char* const kKlantregelFunctie = R"sql(
CREATE OR REPLACE FUNCTION qx_klantwijziging() RETURNS trigger LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
    vrij pg_catalog.text[] := ARRAY['datummutatie', 'lockgebruikerid'];
    nieuw pg_catalog.jsonb;
    oud pg_catalog.jsonb;
    gebruikt pg_catalog.bool;
BEGIN
    IF )sql" IB_BEHEERDER_CONDITIE R"sql(
       OR (pg_catalog.pg_has_role(CURRENT_USER, 'qx_lijstop', 'MEMBER')
           AND NOT pg_catalog.pg_has_role(CURRENT_USER, 'qx_nawop', 'MEMBER')) THEN
        IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF COALESCE(pg_catalog.to_jsonb(OLD) ->> 'klantguid', '') = '' THEN
            vrij := vrij || 'klantguid'::pg_catalog.text;
        END IF;
        -- An empty text written over NULL changes nothing either.
        SELECT COALESCE(pg_catalog.jsonb_object_agg(e.key, e.value), '{}') INTO nieuw
            FROM pg_catalog.jsonb_each(pg_catalog.to_jsonb(NEW) - vrij) e
            WHERE e.value NOT IN ('null'::pg_catalog.jsonb, '""'::pg_catalog.jsonb);
        SELECT COALESCE(pg_catalog.jsonb_object_agg(e.key, e.value), '{}') INTO oud
            FROM pg_catalog.jsonb_each(pg_catalog.to_jsonb(OLD) - vrij) e
            WHERE e.value NOT IN ('null'::pg_catalog.jsonb, '""'::pg_catalog.jsonb);
        IF nieuw = oud THEN
            RETURN NEW;
        END IF;
    END IF;
    IF TG_TABLE_NAME = 'tavadressen' THEN
        IF TG_OP = 'INSERT' THEN RETURN NEW; END IF;
        -- Every table of a client that refers to an address.
        EXECUTE pg_catalog.format(
            'SELECT EXISTS (SELECT 1 FROM %1$I.tavpersonen WHERE adresid = $1) OR '
            'EXISTS (SELECT 1 FROM %1$I.tavbedrijven WHERE $1 IN (bezoekadresid, postadresid)) OR '
            'EXISTS (SELECT 1 FROM %1$I.tavsubbedrijven WHERE adresid = $1)',
            TG_TABLE_SCHEMA) INTO gebruikt USING OLD.id;
        IF NOT gebruikt THEN
            IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
            RETURN NEW;
        END IF;
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
        MESSAGE = pg_catalog.format('Geen rechten om klantgegevens te wijzigen (%s): dat mogen alleen leden van '
                                    'qx_lijstop die geen lid zijn van qx_NAWop, en de beheerder.', TG_TABLE_NAME);
END
$f$)sql";

// The user's own row, or any row for the administrator.
const char* const kEigenGebruikerConditie =
    "(pg_catalog.lower(gebruikersnaam::pg_catalog.text) = pg_catalog.lower(CURRENT_USER::pg_catalog.text) OR "
    IB_BEHEERDER_CONDITIE ")";

#undef IB_BEHEERDER_CONDITIE

// Temporary tables only for the owner of the database (who keeps every
// right on it).
const char* const kGeenTijdelijkeTabellen = R"sql(
DO $d$ BEGIN
    EXECUTE pg_catalog.format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', pg_catalog.current_database());
END $d$)sql";

// Nobody but the owner makes objects in the schema of the tables: a function
// of a user's own making there (lower(name), say) would otherwise be chosen
// over the catalog's own by every unqualified call of another login, the
// administrator's included. On servers before version 15, and databases
// upgraded from them, every login may do so by default.
const char* const kGeenEigenObjecten = R"sql(
DO $d$ BEGIN
    EXECUTE pg_catalog.format('REVOKE CREATE ON SCHEMA %I FROM PUBLIC', pg_catalog.current_schema());
END $d$)sql";

}  // namespace

bool IedereenMaaktInSchema(TTavDataModule& dm, QString& schema)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query,
                         QStringLiteral("SELECT pg_catalog.current_schema(), EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n, "
                                        "pg_catalog.aclexplode(n.nspacl) a WHERE n.nspname = pg_catalog.current_schema() "
                                        "AND a.grantee = 0 AND a.privilege_type = 'CREATE')"),
                         {}, fout) ||
        !query.next())
        throw ETavFout(fout);
    schema = query.value(0).toString();
    return query.value(1).toBool();
}

void SluitSchemaVoorIedereen(TTavDataModule& dm)
{
    if (!dm.ExecSQL(QString::fromUtf8(kGeenEigenObjecten), true))
        throw ETavFout(dm.LaatsteFout());
}

QString SchemaOpenTekst(const QString& schema)
{
    return QStringLiteral("Iedere gebruiker van de server mag objecten aanmaken in het schema ") + schema +
           QStringLiteral(" van de database, zodat een functie die een gebruiker daar maakt door het programma of een "
                          "andere login kan worden uitgevoerd. Sluit dat af door in deze database als eigenaar van het "
                          "schema (of als superuser van de server) uit te voeren:\n  REVOKE CREATE ON SCHEMA ") +
           schema + QStringLiteral(" FROM PUBLIC;");
}

QString SchemaOpenWaarschuwing(TTavDataModule& dm)
{
    if (dm.ProviderSoort() != providersoort::PostgreSQL || !IsBeveiligdeDatabase(dm) || !IsBeheerderLogin(dm))
        return {};
    QString schema;
    return IedereenMaaktInSchema(dm, schema) ? SchemaOpenTekst(schema) : QString();
}

namespace {

void MaakServerRegels(TTavDataModule& dm)
{
    for (const QString& rol : {QStringLiteral("qx_lijstop"), QStringLiteral("qx_NAWop")})
        MaakRolIndienNodig(dm, rol);
    QStringList stappen{QString::fromUtf8(kKlantregelFunctie)};
    for (const char* tabel : {"tavklanten", "tavpersonen", "tavbedrijven", "tavsubbedrijven", "tavadressen"})
        stappen << QStringLiteral("CREATE OR REPLACE TRIGGER qx_klantwijziging BEFORE INSERT OR UPDATE OR DELETE ON ") +
                       QLatin1String(tabel) + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION qx_klantwijziging()");
    const QString eigen = QLatin1String(kEigenGebruikerConditie);
    stappen << QStringLiteral("ALTER TABLE tavgebruikers ENABLE ROW LEVEL SECURITY")
            << QStringLiteral("DROP POLICY IF EXISTS qx_lezen ON tavgebruikers")
            << QStringLiteral("CREATE POLICY qx_lezen ON tavgebruikers FOR SELECT USING (true)")
            << QStringLiteral("DROP POLICY IF EXISTS qx_eigen_rij ON tavgebruikers")
            << QStringLiteral("CREATE POLICY qx_eigen_rij ON tavgebruikers FOR ALL USING ") + eigen +
                   QStringLiteral(" WITH CHECK ") + eigen
            << QString::fromUtf8(kGeenTijdelijkeTabellen) << QString::fromUtf8(kGeenEigenObjecten);
    for (const QString& sql : stappen)
        if (!dm.ExecSQL(sql, true))
            throw ETavFout(QStringLiteral("De rechten van de rollen konden niet op de server worden vastgelegd: ") +
                           dm.LaatsteFout());
    QString schema;
    if (IedereenMaaktInSchema(dm, schema))
        throw ETavFout(SchemaOpenTekst(schema) + QStringLiteral("\nDe beheerder is geen eigenaar van het schema; voer deze "
                                                                "opdracht daarna opnieuw uit."));
}

// The information row of a new database: its identity and the upgrade step
// its schema is at.
void MaakDatabaseInfoRij(TTavDataModule& dm)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT COUNT(*) FROM TavDatabaseInfo"), {}, fout))
        throw ETavFout(fout);
    if (query.next() && query.value(0).toInt() > 0)
        return;
    const QDateTime nu = QDateTime::currentDateTime();
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    const int aantal = dm.ExecSQLAantal(
        QStringLiteral(" INSERT INTO TavDatabaseInfo (DbGUID,UpdateNummer,UpdateOk,IsBackUp,DatumAanmaak,DatumMutatie,"
                       "MajorVersion,MinorVersion,Informatie)"
                       " VALUES (?,?,?,?,?,?,?,?,?)"),
        {guid, kNieuweDatabaseUpdateNummer, true, false, nu, nu, 1, 1, QStringLiteral("59B")});
    if (aantal != 1)
        throw ETavFout(QStringLiteral("Fout bij aanmaken databaseinformatie: \r\n") + dm.LaatsteFout());
}

void MaakAlleTabellen(TTavDataModule& dm)
{
    for (const QString& stap : SqlDatabaseVoorbereiding(dm.ProviderSoort()))
        if (!dm.ExecSQL(stap, true))
            throw ETavFout(QStringLiteral("Voorbereiding van de database mislukt"));
    const bool beveiligd = IsBeveiligdeDatabase(dm);
    if (beveiligd) {
        for (const QString& rol : {QxUserRol(), QStringLiteral("qx_dorop")}) {
            MaakRolIndienNodig(dm, rol);
            GeefSchemaGebruik(dm, rol);
        }
    }
    for (const QString& naam : AanmaakVolgorde()) {
        const TTabelDef* def = ZoekTabelDef(naam);
        if (def == nullptr || !MaakCatalogusTabel(dm, *def, true, naam))
            throw ETavFout(QStringLiteral("Tabel ") + naam + QStringLiteral(" is niet aangemaakt"));
    }
    // The sub-companies get their identity column after their create
    // routine, as the upgrade of older databases adds it.
    if (!VoegVeldToe(dm, QStringLiteral("TavSubBedrijven"), QStringLiteral("SubKlantGUID"),
                     SqlTekstType(40) + QStringLiteral(" NULL")))
        throw ETavFout(QStringLiteral("Geen rechten om de database aan te maken"));
    if (!MaakOpslagtabel(dm, kStandaardOpslagtabel, true) || (beveiligd && !MaakOpslagtabel(dm, kDoropOpslagtabel, true)))
        throw ETavFout(QStringLiteral("Opslagtabel is niet aangemaakt"));
    if (beveiligd)
        MaakServerRegels(dm);
    MaakDatabaseInfoRij(dm);
    // A new database skips the upgrade steps, so it gets the document kinds
    // they would have registered here.
    RegistreerVasteDocumentSoorten(dm);
}

}  // namespace

const QStringList& AanmaakVolgorde()
{
    static const QStringList volgorde = {
        // Tables that others refer to come first.
        QStringLiteral("TavDatabaseInfo"), QStringLiteral("TavFunctieCode"), QStringLiteral("TavCertificaten"),
        QStringLiteral("TavRVX"), QStringLiteral("TavAdressen"), QStringLiteral("TavKantoren"),
        QStringLiteral("TavGebruikers"), QStringLiteral("TavKlanten"), QStringLiteral("TavPersonen"),
        QStringLiteral("TavBedrijven"), QStringLiteral("TavSoortDocumenten"), QStringLiteral("TavDocumenten"),
        QStringLiteral("TavKlantenDocumenten"), QStringLiteral("TavDocumentenGebruikers"),
        QStringLiteral("TavProgrammaGebruikers"), QStringLiteral("TavInspecties"), QStringLiteral("TavAutoFilter"),
        QStringLiteral("TavUitSchatVelden"),
        // Code tables, returns and workflow.
        QStringLiteral("TavTaakCode"), QStringLiteral("TavStatusCode"), QStringLiteral("TavPeriode"),
        QStringLiteral("TavBelastingMiddel"), QStringLiteral("TavBezwaarBeroepCode"), QStringLiteral("TavAanslagCode"),
        QStringLiteral("TavAangifte"), QStringLiteral("TavStatusRegel"), QStringLiteral("TavTaken"),
        QStringLiteral("TavOpvraag"), QStringLiteral("TavNotitie"), QStringLiteral("TavAanslagen"),
        QStringLiteral("TavBezwaar"),
        // Filing, documents and program data.
        QStringLiteral("TavVerzendInfo"), QStringLiteral("TavOntvangstInfo"), QStringLiteral("TavEKA"),
        QStringLiteral("TavEkaStatus"), QStringLiteral("TavRvxDispMode"), QStringLiteral("TavSubDocumenten"),
        QStringLiteral("TavConversie"), QStringLiteral("TavAdvQuery"), QStringLiteral("TavFoutMeldingen"),
        QStringLiteral("TavMigratie"),
        // Clients, offices and years.
        QStringLiteral("TavAantekening"), QStringLiteral("TavSubBedrijven"), QStringLiteral("TavKlantenGebruikers"),
        QStringLiteral("TavBtwJaar"), QStringLiteral("TavSBAstatus"), QStringLiteral("TavUitExtraJaar"),
        QStringLiteral("TavKantorenJaren"),
    };
    return volgorde;
}

// A document group's role is a plain group: its members are the advisers,
// and every right it holds passes to them. Refused are the server's own roles
// ("pg_"), the names that the server reserves for other uses, and an
// existing role that holds more than an empty group does: a login, a
// superuser, a role that may make roles or databases, replicate or pass row
// security, that is a member of another role, or that owns a database,
// schema, table or other object anywhere on the server. A group that is not
// yet one of the office's database must also have no members and no rights
// anywhere (on databases, schemas, tables, default privileges, in any
// database), so that nobody gains the office's rights through a role made
// beforehand. A group of the office's own database (eigenDatabase) keeps
// its advisers as members and its rights in that database.
QString DocumentgroepBezwaar(QSqlDatabase db, const QString& groep, const QString& eigenDatabase)
{
    if (!IsGeldigeIdentifier(groep) || groep.startsWith(QStringLiteral("qx_"), Qt::CaseInsensitive) || groep.size() > 58)
        return QStringLiteral("Ongeldige naam voor een documentgroep: \"") + groep +
               QStringLiteral("\" (letters, cijfers en _, niet beginnend met qx_)");
    const QString naam = groep.toLower();
    const QString keuze = QStringLiteral(" Kies een andere naam met \"Documentgroep=\" in sectie \"Algemeen\" van het "
                                         "instellingenbestand.");
    if (naam.startsWith(QStringLiteral("pg_")))
        return QStringLiteral("De naam ") + naam +
               QStringLiteral(" begint met pg_, het voorvoegsel van de eigen rollen van de databaseserver, en kan geen "
                              "documentgroep zijn.") +
               keuze;
    // Names that stand for something else where a role is named.
    static const QStringList kGereserveerd{QStringLiteral("public"),       QStringLiteral("none"),
                                           QStringLiteral("current_user"), QStringLiteral("current_role"),
                                           QStringLiteral("session_user"), QStringLiteral("user"),
                                           QStringLiteral("all")};
    const auto gereserveerd = [&] {
        return QStringLiteral("De naam ") + naam +
               QStringLiteral(" is bij de databaseserver gereserveerd en kan geen documentgroep zijn.") + keuze;
    };
    if (kGereserveerd.contains(naam))
        return gereserveerd();
    // A key word of the server's SQL cannot be written as a role name either.
    QSqlQuery woord(db);
    woord.prepare(QStringLiteral("SELECT pg_catalog.quote_ident(?) <> ?"));
    woord.addBindValue(naam);
    woord.addBindValue(naam);
    if (woord.exec() && woord.next() && woord.value(0).toBool())
        return gereserveerd();
    // What the role owns is kept server-wide: its databases in
    // pg_database, everything else it owns (in any database) in pg_shdepend;
    // so are its rights on objects of every database (deptype a, r, i).
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT r.rolcanlogin, r.rolsuper, r.rolcreaterole, r.rolcreatedb, r.rolreplication, r.rolbypassrls, "
        "(SELECT pg_catalog.string_agg(g.rolname, ', ' ORDER BY g.rolname) FROM pg_catalog.pg_auth_members m "
        "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), "
        "(SELECT pg_catalog.string_agg(d.datname, ', ' ORDER BY d.datname) FROM pg_catalog.pg_database d "
        "WHERE d.datdba = r.oid), "
        "(SELECT pg_catalog.string_agg(DISTINCT COALESCE(d.datname, '?'), ', ') FROM pg_catalog.pg_shdepend s "
        "LEFT JOIN pg_catalog.pg_database d ON d.oid = s.dbid WHERE s.refclassid = 'pg_catalog.pg_authid'::pg_catalog.regclass "
        "AND s.refobjid = r.oid AND s.deptype = 'o' AND s.classid <> 'pg_catalog.pg_database'::pg_catalog.regclass), "
        "(SELECT pg_catalog.string_agg(u.rolname, ', ' ORDER BY u.rolname) FROM pg_catalog.pg_auth_members m "
        "JOIN pg_catalog.pg_roles u ON u.oid = m.member WHERE m.roleid = r.oid), "
        "(SELECT pg_catalog.string_agg(DISTINCT CASE WHEN s.dbid = 0 THEN 'van de server' "
        "ELSE 'in de database ' OPERATOR(pg_catalog.||) COALESCE(d.datname, '?') END, ', ') "
        "FROM pg_catalog.pg_shdepend s LEFT JOIN pg_catalog.pg_database d ON d.oid = s.dbid "
        "WHERE s.refclassid = 'pg_catalog.pg_authid'::pg_catalog.regclass AND s.refobjid = r.oid "
        "AND s.deptype IN ('a', 'r', 'i') AND (s.dbid = 0 OR d.datname IS DISTINCT FROM ?)) "
        "FROM pg_catalog.pg_roles r WHERE r.rolname = ?"));
    query.addBindValue(eigenDatabase);
    query.addBindValue(naam);
    if (!query.exec())
        return QStringLiteral("De rol ") + naam + QStringLiteral(" kon niet worden gecontroleerd: ") +
               SqlFoutTekst(query.lastError());
    if (!query.next())
        return {};  // a new role, made by the caller
    static const char* const kRedenen[] = {"kan inloggen (LOGIN)",
                                           "is superuser (SUPERUSER)",
                                           "mag rollen aanmaken (CREATEROLE)",
                                           "mag databases aanmaken (CREATEDB)",
                                           "mag replicatie uitvoeren (REPLICATION)",
                                           "gaat voorbij aan rijbeveiliging (BYPASSRLS)"};
    QStringList redenen;
    for (int i = 0; i < 6; ++i)
        if (query.value(i).toBool())
            redenen << QLatin1String(kRedenen[i]);
    if (const QString lidVan = query.value(6).toString(); !lidVan.isEmpty())
        redenen << QStringLiteral("is lid van de rol ") + lidVan;
    if (const QString databases = query.value(7).toString(); !databases.isEmpty())
        redenen << QStringLiteral("is eigenaar van de database ") + databases;
    if (const QString objecten = query.value(8).toString(); !objecten.isEmpty())
        redenen << QStringLiteral("is eigenaar van objecten (schema's, tabellen of andere) in de database ") + objecten;
    if (const QString leden = query.value(9).toString(); !leden.isEmpty() && eigenDatabase.isEmpty())
        redenen << QStringLiteral("heeft al leden (") + leden +
                       QStringLiteral("); maak de adviseurs pas lid nadat de documentgroep is aangemaakt");
    if (const QString rechten = query.value(10).toString(); !rechten.isEmpty())
        redenen << QStringLiteral("heeft al rechten ") + rechten;
    if (redenen.isEmpty())
        return {};
    return QStringLiteral("De rol ") + naam + QStringLiteral(" bestaat al en is geen lege, gewone groep: hij ") +
           redenen.join(QStringLiteral(", ")) +
           QStringLiteral("; zijn rechten zouden overgaan op de adviseurs van de documentgroep.") + keuze;
}

QString DocumentgroepBezwaarInDatabase(TTavDataModule& dm, const QString& groep)
{
    QString eigen;
    if (IsGeldigeIdentifier(groep) && TableExists(dm, DocumentgroepNaarTabel(groep))) {
        QSqlQuery query(dm.Verbinding());
        QString fout;
        if (!dm.VoerQueryUit(query, QStringLiteral("SELECT pg_catalog.current_database()"), {}, fout) || !query.next())
            return QStringLiteral("De rol ") + groep.toLower() + QStringLiteral(" kon niet worden gecontroleerd: ") + fout;
        eigen = query.value(0).toString();
    }
    return DocumentgroepBezwaar(dm.Verbinding(), groep, eigen);
}

bool MaakDocumentgroep(TTavDataModule& dm, const QString& groep)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    dm.StartTransactie();
    try {
        const QString bezwaar = DocumentgroepBezwaarInDatabase(dm, groep);
        if (!bezwaar.isEmpty())
            throw ETavFout(bezwaar);
        // The roles that decide who makes clients, who only reads them and
        // who changes the shared settings files.
        for (const QString& rol : {QStringLiteral("qx_lijstop"), QStringLiteral("qx_NAWop"), QStringLiteral("qx_vtoop")})
            MaakRolIndienNodig(dm, rol);
        MaakRolIndienNodig(dm, groep);
        GeefSchemaGebruik(dm, groep);
        if (!MaakOpslagtabel(dm, DocumentgroepNaarTabel(groep), true))
            throw ETavFout(QStringLiteral("Opslagtabel is niet aangemaakt"));
        dm.CommitTransactie();
        return true;
    } catch (const ETavFout& e) {
        dm.RollbackTransactie();
        dm.ZetLaatsteFout(e.Melding());
        FoutMelding(QStringLiteral("Fout bij aanmaken documentgroep ") + groep + QStringLiteral(":\r\n") + e.Melding(),
                    true);
        return false;
    }
}

namespace {

// Makes the database of `p` on the server of the open maintenance
// connection `db` when it is missing; the reason when that cannot be done.
QString MaakOntbrekendeDatabase(QSqlDatabase& db, const TVerbindingsParameters& p)
{
    QSqlQuery bestaat(db);
    bestaat.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    bestaat.addBindValue(p.Database);
    if (!bestaat.exec() || bestaat.next())
        return {};
    if (!IsGeldigeIdentifier(p.Database))
        return QStringLiteral("De database ") + p.Database +
               QStringLiteral(" bestaat niet; deze naam kan niet automatisch worden aangemaakt (alleen letters, cijfers "
                              "en _). Kies een andere InitialCatalog.");
    QSqlQuery mag(db);
    const bool magMaken =
        mag.exec(QStringLiteral("SELECT rolcreatedb OR rolsuper, current_user FROM pg_roles WHERE rolname = current_user")) &&
        mag.next() && mag.value(0).toBool();
    if (!magMaken) {
        const QString gebruiker = !p.Gebruiker.isEmpty() || !mag.isValid() ? p.Gebruiker : mag.value(1).toString();
        return QStringLiteral("De database ") + p.Database + QStringLiteral(" bestaat niet en de rol ") + gebruiker +
               QStringLiteral(" mag geen databases aanmaken. Laat de serverbeheerder uitvoeren:\n"
                              "  sudo -u postgres psql -c 'CREATE DATABASE \"") +
               p.Database + QStringLiteral("\" OWNER ") + gebruiker +
               QStringLiteral("'\nof de rol dat recht geven (ALTER ROLE ") + gebruiker +
               QStringLiteral(" CREATEDB), en voer deze opdracht daarna opnieuw uit.");
    }
    QSqlQuery maak(db);
    if (!maak.exec(QStringLiteral("CREATE DATABASE \"") + p.Database + QLatin1Char('"')))
        return QStringLiteral("De database ") + p.Database + QStringLiteral(" kon niet worden aangemaakt: ") +
               maak.lastError().databaseText();
    return {};
}

}  // namespace

QString DocumentgroepNietAangemaakt(const QString& groep, const QString& reden)
{
    return QStringLiteral("De documentgroep ") + groep + QStringLiteral(" kon niet worden aangemaakt: ") + reden;
}

bool MaakServerDatabaseIndienNodig(const TConStrInfo& info, const QString& groep, QString& reden)
{
    const TVerbindingsParameters p = info.VerbindingsParameters();
    reden.clear();
    if (p.Database.isEmpty()) {
        reden = QStringLiteral("Het instellingenbestand noemt geen database (InitialCatalog in sectie \"Algemeen\").");
        return false;
    }
    const QString verbinding = QStringLiteral("ib_maakdatabase");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbinding);
        ZetServerVerbinding(db, p, 30);
        // The server's maintenance database; when it cannot be reached, the
        // connect to the database itself that follows names the cause.
        for (const QString& beheer : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
            db.setDatabaseName(beheer);
            if (db.open())
                break;
        }
        if (db.isOpen()) {
            const bool beveiligd = info.Authenticatie == dbauth::Geintegreerd || info.Authenticatie == dbauth::Wachtwoord;
            // A database that does not exist yet gets only a group without
            // members or rights; in an existing one the group may already be
            // the office's, which the check on the database itself decides.
            QSqlQuery bestaat(db);
            bestaat.prepare(QStringLiteral("SELECT 1 FROM pg_catalog.pg_database WHERE datname = ?"));
            bestaat.addBindValue(p.Database);
            const QString eigen = bestaat.exec() && bestaat.next() ? p.Database : QString();
            if (const QString bezwaar = beveiligd ? DocumentgroepBezwaar(db, groep, eigen) : QString(); !bezwaar.isEmpty())
                reden = DocumentgroepNietAangemaakt(groep, bezwaar);
            else
                reden = MaakOntbrekendeDatabase(db, p);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
    return reden.isEmpty();
}

bool MaakVolledigeDatabase(TTavDataModule& dm)
{
    dm.StartTransactie();
    try {
        MaakAlleTabellen(dm);
        dm.CommitTransactie();
        return true;
    } catch (const ETavFout& e) {
        dm.RollbackTransactie();
        FoutMelding(QStringLiteral("Fout bij aanmaken database:\r\n") + e.Melding());
        return false;
    }
}
