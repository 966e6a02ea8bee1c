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

// A document group's role holds no login of its own: its members are the
// advisers. An existing role that can log in (or is a superuser) is refused,
// so that no adviser inherits another login's rights through the group.
void MaakGroepRol(TTavDataModule& dm, const QString& rol)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, QStringLiteral("SELECT rolcanlogin OR rolsuper FROM pg_roles WHERE rolname = ?"),
                         {rol.toLower()}, fout))
        throw ETavFout(fout);
    if (query.next() && query.value(0).toBool())
        throw ETavFout(QStringLiteral("De rol ") + rol.toLower() +
                       QStringLiteral(" bestaat al als gebruiker (login) en kan geen documentgroep zijn. Kies een andere "
                                      "naam met \"Documentgroep=\" in sectie \"Algemeen\" van het instellingenbestand."));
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
