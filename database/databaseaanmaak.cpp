#include "database/databaseaanmaak.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/rechten.h"
#include "database/schemaoperaties.h"
#include "database/sqldialect.h"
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

// A document group's role is a plain group: its members are the advisers,
// and every right it holds passes to them. The server's own roles ("pg_")
// and an existing role that holds more than a group does (a login, a
// superuser, a role that may make roles or databases, replicate or pass row
// security, or that is a member of another role) are refused, so that no
// adviser inherits rights on the server through the group.
void MaakGroepRol(TTavDataModule& dm, const QString& rol)
{
    const QString naam = rol.toLower();
    const QString keuze = QStringLiteral(" Kies een andere naam met \"Documentgroep=\" in sectie \"Algemeen\" van het "
                                         "instellingenbestand.");
    if (naam.startsWith(QStringLiteral("pg_")))
        throw ETavFout(QStringLiteral("De naam ") + naam +
                       QStringLiteral(" begint met pg_, het voorvoegsel van de eigen rollen van de databaseserver, en "
                                      "kan geen documentgroep zijn.") +
                       keuze);
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query,
                         QStringLiteral("SELECT r.rolcanlogin, r.rolsuper, r.rolcreaterole, r.rolcreatedb, r.rolreplication, "
                                        "r.rolbypassrls, (SELECT string_agg(g.rolname, ', ' ORDER BY g.rolname) "
                                        "FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid) "
                                        "FROM pg_roles r WHERE r.rolname = ?"),
                         {naam}, fout))
        throw ETavFout(fout);
    if (query.next()) {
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
        const QString lidVan = query.value(6).toString();
        if (!lidVan.isEmpty())
            redenen << QStringLiteral("is lid van de rol ") + lidVan;
        if (!redenen.isEmpty())
            throw ETavFout(QStringLiteral("De rol ") + naam + QStringLiteral(" bestaat al en is geen gewone groep: hij ") +
                           redenen.join(QStringLiteral(", ")) +
                           QStringLiteral("; zijn rechten zouden overgaan op de adviseurs van de documentgroep.") + keuze);
    }
    MaakRolIndienNodig(dm, rol);
}

// Table rights need the use of the schema that holds the tables.
void GeefSchemaGebruik(TTavDataModule& dm, const QString& rol)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT current_schema()"), {}, fout) || !query.next())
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
// Every statement may run again: an existing database gets the rules when the
// creation command runs on it.
const char* const kKlantregelFunctie = R"sql(
CREATE OR REPLACE FUNCTION qx_klantwijziging() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog AS $f$
DECLARE
    vrij text[] := ARRAY['datummutatie', 'lockgebruikerid'];
    nieuw jsonb;
    oud jsonb;
    gebruikt boolean;
BEGIN
    IF pg_has_role(current_user, (SELECT datdba FROM pg_database WHERE datname = current_database()), 'MEMBER')
       OR (pg_has_role(current_user, 'qx_lijstop', 'MEMBER') AND NOT pg_has_role(current_user, 'qx_nawop', 'MEMBER')) THEN
        IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF COALESCE(to_jsonb(OLD) ->> 'klantguid', '') = '' THEN
            vrij := vrij || 'klantguid'::text;
        END IF;
        -- An empty text written over NULL changes nothing either.
        SELECT COALESCE(jsonb_object_agg(key, value), '{}') INTO nieuw FROM jsonb_each(to_jsonb(NEW) - vrij)
            WHERE value NOT IN ('null'::jsonb, '""'::jsonb);
        SELECT COALESCE(jsonb_object_agg(key, value), '{}') INTO oud FROM jsonb_each(to_jsonb(OLD) - vrij)
            WHERE value NOT IN ('null'::jsonb, '""'::jsonb);
        IF nieuw = oud THEN
            RETURN NEW;
        END IF;
    END IF;
    IF TG_TABLE_NAME = 'tavadressen' THEN
        IF TG_OP = 'INSERT' THEN RETURN NEW; END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %1$I.tavpersonen WHERE adresid = $1) OR '
                       'EXISTS (SELECT 1 FROM %1$I.tavbedrijven WHERE $1 IN (bezoekadresid, postadresid))',
                       TG_TABLE_SCHEMA) INTO gebruikt USING OLD.id;
        IF NOT gebruikt THEN
            IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
            RETURN NEW;
        END IF;
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
        MESSAGE = format('Geen rechten om klantgegevens te wijzigen (%s): dat mogen alleen leden van qx_lijstop die geen '
                         'lid zijn van qx_NAWop, en de beheerder.', TG_TABLE_NAME);
END
$f$)sql";

// The user's own row, or any row for the administrator.
const char* const kEigenGebruikerConditie =
    "(lower(gebruikersnaam::text) = lower(current_user::text) OR "
    "pg_has_role(current_user, (SELECT datdba FROM pg_database WHERE datname = current_database()), 'MEMBER'))";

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
                   QStringLiteral(" WITH CHECK ") + eigen;
    for (const QString& sql : stappen)
        if (!dm.ExecSQL(sql, true))
            throw ETavFout(QStringLiteral("De rechten van de rollen konden niet op de server worden vastgelegd: ") +
                           dm.LaatsteFout());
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

bool MaakDocumentgroep(TTavDataModule& dm, const QString& groep)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    dm.StartTransactie();
    try {
        if (!IsGeldigeIdentifier(groep) || groep.startsWith(QStringLiteral("qx_"), Qt::CaseInsensitive) ||
            groep.size() > 58)
            throw ETavFout(QStringLiteral("Ongeldige naam voor een documentgroep: \"") + groep +
                           QStringLiteral("\" (letters, cijfers en _, niet beginnend met qx_)"));
        // The roles that decide who makes clients, who only reads them and
        // who changes the shared settings files.
        for (const QString& rol : {QStringLiteral("qx_lijstop"), QStringLiteral("qx_NAWop"), QStringLiteral("qx_vtoop")})
            MaakRolIndienNodig(dm, rol);
        MaakGroepRol(dm, groep);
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

bool MaakServerDatabaseIndienNodig(const TConStrInfo& info, QString& reden)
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
        if (db.isOpen())
            reden = MaakOntbrekendeDatabase(db, p);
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
