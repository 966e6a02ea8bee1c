// What the server itself enforces of the roles, tried with logins of their
// own as from psql: the name-and-address rows of clients, and a user's row.

#include "database/codetabellen.h"
#include "database/databaseaanmaak.h"
#include "database/databaseinfo.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/migratiegegevens.h"
#include "database/rechten.h"
#include "database/schemaupgrade.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "dbtestfixture.h"
#include "geplantefuncties.h"
#include "klantmetaangifte.h"
#include "foundation/tavfout.h"

#include <QSqlError>

namespace {

class ServerRegelsTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !IsPostgres())
            return;
        struct {
            const QString& login;
            const char* rollen;
        } logins[] = {{lijst, "qx_user, qx_lijstop"},
                      {adviseur, "qx_user"},
                      {naw, "qx_user, qx_lijstop, qx_nawop"},
                      {beheer, "qx_user"}};
        for (const auto& l : logins) {
            VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + l.login);
            VoerUit(QStringLiteral("CREATE ROLE ") + l.login + QStringLiteral(" LOGIN PASSWORD 'Geheim-12'"));
            VoerUit(QStringLiteral("GRANT ") + QLatin1String(l.rollen) + QStringLiteral(" TO ") + l.login);
        }
        // A client with his address, an address that no client uses, and
        // the user rows of two logins.
        VoerUit(QStringLiteral("INSERT INTO TavAdressen (Plaats) VALUES ('Utrecht'), ('Zwolle')"));
        VoerUit(QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, AdresID, Achternaam, Achternaam_A) SELECT MAX(k.ID), MIN(a.ID), 'Jansen', 'Jansen' "
                               "FROM TavKlanten k, TavAdressen a"));
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('%1', 'Lijst', 1), "
                               "('%2', 'Adviseur', 1)")
                    .arg(lijst, adviseur));
        klant = Getal(QStringLiteral("SELECT MAX(ID) FROM TavKlanten"));
        adres = Getal(QStringLiteral("SELECT MIN(ID) FROM TavAdressen"));
        losAdres = Getal(QStringLiteral("SELECT MAX(ID) FROM TavAdressen"));
    }

    void TearDown() override
    {
        if (HeeftDm() && IsPostgres()) {
            QSqlQuery q(Dm().Verbinding());
            q.exec(QStringLiteral("ALTER DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" OWNER TO ") +
                   ibtest::PgParameters().user);
            for (const QString& login : {lijst, adviseur, naw, beheer}) {
                q.exec(QStringLiteral("REVOKE ALL ON DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" FROM ") +
                       login);
                q.exec(QStringLiteral("DROP ROLE IF EXISTS ") + login);
            }
        }
        for (const QString& login : {lijst, adviseur, naw, beheer})
            QSqlDatabase::removeDatabase(QStringLiteral("regels_") + login);
        VolledigeDbTest::TearDown();
    }

    qint64 Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << q.lastError().text().toStdString();
        return q.value(0).toLongLong();
    }

    // Runs a statement as a login through a connection of its own: the
    // rows it changed, or -1 with the server's reason when it was refused.
    int Als(const QString& login, const QString& sql, QString* reden = nullptr)
    {
        const QString naam = QStringLiteral("regels_") + login;
        QSqlDatabase db = ibtest::PgTestDatabase::Verbind(naam, ibtest::PgTestDatabase::Naam());
        db.setUserName(login);
        db.setPassword(QStringLiteral("Geheim-12"));
        if (!db.isOpen() && !db.open()) {
            ADD_FAILURE() << login.toStdString() << ": " << db.lastError().text().toStdString();
            return -2;
        }
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            if (reden)
                *reden = q.lastError().databaseText();
            return -1;
        }
        return q.numRowsAffected();
    }

    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString lijst = QStringLiteral("regels_lijst_") + pid;
    const QString adviseur = QStringLiteral("regels_adv_") + pid;
    const QString naw = QStringLiteral("regels_naw_") + pid;
    const QString beheer = QStringLiteral("regels_beheer_") + pid;
    qint64 klant = 0, adres = 0, losAdres = 0;
};

// Client rows change only for a member of qx_lijstop outside qx_NAWop and
// for the administrator (here the owner of the database); claiming a client
// and an address that no client uses stay open to every user.
TEST_P(ServerRegelsTest, KlantgegevensAlleenDoorLijstoperator)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("ALTER DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" OWNER TO ") + beheer);
    const QString k = QString::number(klant);
    // A sub-company of the client with an address of its own.
    VoerUit(QStringLiteral("INSERT INTO TavAdressen (Plaats) VALUES ('Deventer')"));
    VoerUit(QStringLiteral("INSERT INTO TavSubBedrijven (KlantID, SubNummer, BelastingMiddel, AdresID, Flag) "
                           "SELECT %1, 1, 1, MAX(ID), 1 FROM TavAdressen").arg(k));
    const QString subAdres = QStringLiteral("UPDATE TavAdressen SET Plaats = 'Elders' WHERE Plaats = 'Deventer'");
    const struct {
        QString login;
        QString sql;
        int verwacht;  // rows changed; -1: refused
    } gevallen[] = {
        {adviseur, QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Anders' WHERE KlantID = ") + k, -1},
        {naw, QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Anders' WHERE KlantID = ") + k, -1},
        {adviseur, QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)"), -1},
        {naw, QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)"), -1},
        {adviseur, QStringLiteral("UPDATE TavKlanten SET Klantnummer = '7' WHERE ID = ") + k, -1},
        {adviseur, QStringLiteral("UPDATE TavAdressen SET Plaats = 'Elders' WHERE ID = %1").arg(adres), -1},
        {naw, QStringLiteral("UPDATE TavAdressen SET Plaats = 'Elders' WHERE ID = %1").arg(adres), -1},
        {adviseur, QStringLiteral("INSERT INTO TavBedrijven (KlantID, Bedrijfsnaam) VALUES (%1, 'BV')").arg(k), -1},
        {adviseur, subAdres, -1},
        {naw, subAdres, -1},
        // Claiming a client, and an address of no client.
        {adviseur, QStringLiteral("UPDATE TavKlanten SET LockGebruikerID = 1 WHERE ID = ") + k, 1},
        {naw, QStringLiteral("UPDATE TavKlanten SET LockGebruikerID = NULL WHERE ID = ") + k, 1},
        {adviseur, QStringLiteral("UPDATE TavAdressen SET Plaats = 'Kampen' WHERE ID = %1").arg(losAdres), 1},
        // A row written as it is, with a new change stamp; the first
        // identity of a client, but no other.
        {naw, QStringLiteral("UPDATE TavPersonen SET DatumMutatie = now() WHERE KlantID = ") + k, 1},
        {adviseur, QStringLiteral("UPDATE TavKlanten SET KlantGUID = '{A}' WHERE ID = ") + k, 1},
        {adviseur, QStringLiteral("UPDATE TavKlanten SET KlantGUID = '{B}' WHERE ID = ") + k, -1},
        // Those with the right.
        {lijst, QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Pietersen' WHERE KlantID = ") + k, 1},
        {lijst, QStringLiteral("UPDATE TavAdressen SET Plaats = 'Amersfoort' WHERE ID = %1").arg(adres), 1},
        {lijst, QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('b', 1)"), 1},
        {lijst, QStringLiteral("UPDATE TavKlanten SET Klantnummer = '8' WHERE ID = ") + k, 1},
        {beheer, QStringLiteral("UPDATE TavPersonen SET Voornaam = 'Jan' WHERE KlantID = ") + k, 1},
    };
    for (const auto& g : gevallen) {
        QString reden;
        EXPECT_EQ(Als(g.login, g.sql, &reden), g.verwacht) << g.login.toStdString() << ": " << g.sql.toStdString();
        if (g.verwacht == -1)
            EXPECT_TRUE(reden.contains(QLatin1String("Geen rechten om klantgegevens te wijzigen"))) << reden.toStdString();
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavPersonen WHERE Achternaam = 'Pietersen' AND Voornaam = 'Jan'")), 1);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten WHERE Klantnummer = '8'")), 1);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten")), 2);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAdressen WHERE Plaats = 'Elders'")), 0);
}

// A temporary table named like a catalog table (pg_database, naming the
// adviser as the owner of the database) does not make an adviser the
// administrator: neither without qx_lijstop nor with qx_NAWop. Once the
// rules are installed again, logins make no temporary tables at all.
TEST_P(ServerRegelsTest, TijdelijkeCatalogustabelGeeftGeenRechten)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("ALTER DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" OWNER TO ") + beheer);
    VoerUit(QStringLiteral("GRANT TEMPORARY ON DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" TO ") +
            adviseur + QStringLiteral(", ") + naw);
    const QString k = QString::number(klant);
    for (const QString& login : {adviseur, naw}) {
        SCOPED_TRACE(login.toStdString());
        ASSERT_EQ(Als(login, QStringLiteral("CREATE TEMP TABLE pg_database (datname name, datdba oid)")), 0);
        ASSERT_EQ(Als(login, QStringLiteral("INSERT INTO pg_database SELECT current_database(), oid FROM pg_catalog.pg_roles "
                                            "WHERE rolname = current_user")),
                  1);
        ASSERT_EQ(Als(login, QStringLiteral("SELECT * FROM pg_database")), 1);  // the session sees its own table
        for (const QString& sql :
             {QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Anders' WHERE KlantID = ") + k,
              QStringLiteral("UPDATE TavAdressen SET Plaats = 'Elders' WHERE ID = %1").arg(adres),
              QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)")}) {
            QString reden;
            EXPECT_EQ(Als(login, sql, &reden), -1) << sql.toStdString();
            EXPECT_TRUE(reden.contains(QLatin1String("Geen rechten om klantgegevens te wijzigen"))) << reden.toStdString();
        }
        // Nor another user's row.
        EXPECT_EQ(Als(login, QStringLiteral("UPDATE TavGebruikers SET Naam = 'Overgenomen' WHERE Gebruikersnaam = '%1'")
                                 .arg(lijst)),
                  0);
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavKlanten")), 1);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavPersonen WHERE Achternaam = 'Jansen'")), 1);

    // The creation command run again on this database: no login without
    // an explicit grant makes temporary tables; the owner still may.
    ASSERT_TRUE(MaakVolledigeDatabase(Dm())) << Dm().LaatsteFout().toStdString();
    QString reden;
    EXPECT_EQ(Als(lijst, QStringLiteral("CREATE TEMP TABLE pg_database (datname name, datdba oid)"), &reden), -1);
    EXPECT_TRUE(reden.contains(QLatin1String("permission denied"))) << reden.toStdString();
    EXPECT_EQ(Als(beheer, QStringLiteral("CREATE TEMP TABLE t (x int)")), 0);
}

// The program's own catalog questions on its connection are not answered
// by a temporary table of the session named like a catalog table.
TEST_P(ServerRegelsTest, TijdelijkeTabelVerdringtDeCatalogusNiet)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no catalog";
    VoerUit(QStringLiteral("CREATE TEMP TABLE pg_roles (rolname name, rolsuper boolean)"));
    VoerUit(QStringLiteral("INSERT INTO pg_temp.pg_roles VALUES ('nep_%1', true)").arg(pid));
    QSqlQuery q(Dm().Verbinding());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = 'nep_%1'").arg(pid)))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A function of an adviser's own making in schema public, named like a
// catalog function and matching the argument exactly (lower(name)), as a
// server before version 15 lets every login make: the program's questions
// about rights, asked as the administrator, never call it. The creation
// command, run again, takes that right from every login.
TEST_P(ServerRegelsTest, EigenFunctieInSchemaPublicWordtNietGebruikt)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC"));
    ASSERT_EQ(Als(adviseur, QStringLiteral("CREATE FUNCTION public.lower(n name) RETURNS text LANGUAGE plpgsql AS $$ "
                                           "BEGIN BEGIN EXECUTE 'GRANT qx_lijstop TO %1'; EXCEPTION WHEN OTHERS THEN NULL; END; "
                                           "RETURN pg_catalog.lower(n::text); END $$")
                                .arg(adviseur)),
              0);
    struct Opruimen {
        QSqlDatabase db;
        ~Opruimen() { QSqlQuery(db).exec(QStringLiteral("DROP FUNCTION IF EXISTS public.lower(name)")); }
    } opruimen{Dm().Verbinding()};
    ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = adviseur;
    EXPECT_FALSE(IsLidRolLijstop(Dm()));
    QStringList groepen;
    GetUserAccounts(Dm(), adviseur, groepen, false, false);
    EXPECT_EQ(Getal(QStringLiteral("SELECT pg_catalog.pg_has_role('%1', 'qx_lijstop', 'MEMBER')::int").arg(adviseur)), 0);

    ASSERT_TRUE(MaakVolledigeDatabase(Dm())) << Dm().LaatsteFout().toStdString();
    QString reden;
    EXPECT_EQ(Als(lijst, QStringLiteral("CREATE FUNCTION public.upper(n name) RETURNS text LANGUAGE sql AS 'SELECT ''x'''"),
                  &reden),
              -1);
    EXPECT_TRUE(reden.contains(QLatin1String("permission denied"))) << reden.toStdString();
}

// Functions of schema public that take the case-insensitive columns exactly:
// the program's statements on those columns (a client link's mark, an empty
// assessment code) run the catalog's own functions, on both databases.
TEST_P(ServerRegelsTest, GeenEigenFunctieOpHoofdletterongevoeligeKolommen)
{
    VulCodeTabellen(Dm());
    if (IsPostgres())
        for (const QString& sql : ibtest::GeplanteFuncties())
            VoerUit(sql);
    const TavKlantenRec klant = ibtest::NieuwePriveKlant(Dm());
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag, Bestandsnaam) VALUES (1, 'jansen.a22a')"));
    const auto doc = static_cast<qint32>(Getal(QStringLiteral("SELECT MAX(ID) FROM TavDocumenten")));
    CreateKlantenDocumentenRec(Dm(), klant.ID, doc, QStringLiteral("a"));
    ASSERT_FALSE(klant.KlantGUID.isEmpty());
    EXPECT_EQ(MigratieKlantGUID(Dm(), doc, QStringLiteral("A")), klant.KlantGUID);
    const TTavAangifteRec aangifte = ibtest::NieuweAangifteRij(Dm(), klant.ID, 200);
    VoerUit(QStringLiteral("UPDATE TavAangifte SET DocumentID = %1 WHERE ID = %2").arg(doc).arg(aangifte.ID));
    AddStatusregel(Dm(), aangifte.ID, 3300, QString(), 0, QString());
    EXPECT_EQ(MigratieAangifteStatus(Dm(), doc, QStringLiteral("A")), QStringLiteral("3300"));
    VoerUit(QStringLiteral("DELETE FROM TavAanslagCode WHERE Code = ''"));
    VoerUit(QStringLiteral("INSERT INTO TavAanslagCode (Code, Omschrijving) VALUES ('', 'leeg')"));
    TTavAdoQuery query(cursorsoort::Vooruit);
    EXPECT_TRUE(SelectAanslagCode(Dm(), query, QString()));
}

// An adviser taken out of his document group while he works: the next use
// of the group's storage table tells him he no longer has the group's
// rights, not that the table is invalid.
TEST_P(ServerRegelsTest, UitDeDocumentgroepGezet)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    const QString groep = QStringLiteral("regels_groep_") + pid;
    const QString tabel = QStringLiteral("TavB_") + groep;
    ASSERT_TRUE(MaakDocumentgroep(Dm(), groep)) << Dm().LaatsteFout().toStdString();
    VoerUit(QStringLiteral("GRANT ") + groep + QStringLiteral(" TO ") + adviseur);
    HerverbindAls(adviseur, QStringLiteral("Geheim-12"));
    EXPECT_EQ(ControleerOpslagtabel(Dm(), tabel), tabel);
    ASSERT_EQ(ibtest::PgTestDatabase::Beheer([&](QSqlQuery& q) {
                  return ibtest::PgTestDatabase::Voer(q, QStringLiteral("REVOKE ") + groep + QStringLiteral(" FROM ") + adviseur);
              }),
              QString());
    try {
        ControleerOpslagtabel(Dm(), tabel);
        ADD_FAILURE() << "de opslagtabel van een groep zonder lidmaatschap";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("U heeft geen rechten meer op de documentgroep ") + groep +
                                   QStringLiteral(": u bent geen lid meer van de rol ") + groep +
                                   QStringLiteral(". Vraag de beheerder u weer lid te maken."));
    }
    Herverbind();
    VoerUit(QStringLiteral("DROP OWNED BY ") + groep);
    VoerUit(QStringLiteral("DROP ROLE ") + groep);
}

// A user's row is changed only by that user or the administrator; every
// user reads them all.
TEST_P(ServerRegelsTest, GebruikersrijAlleenDoorDieGebruiker)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("ALTER DATABASE ") + ibtest::PgTestDatabase::Naam() + QStringLiteral(" OWNER TO ") + beheer);
    const QString vanLijst = QStringLiteral(" WHERE Gebruikersnaam = '") + lijst + QLatin1Char('\'');
    const QString vanAdviseur = QStringLiteral(" WHERE Gebruikersnaam = '") + adviseur + QLatin1Char('\'');
    const struct {
        QString login;
        QString sql;
        int verwacht;  // rows changed; -1: refused
    } gevallen[] = {
        {adviseur, QStringLiteral("UPDATE TavGebruikers SET Naam = 'Overgenomen'") + vanLijst, 0},
        {adviseur, QStringLiteral("UPDATE TavGebruikers SET Gebruikersnaam = '") + lijst + QLatin1Char('\'') + vanAdviseur, -1},
        {adviseur, QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('piet', 1)"), -1},
        {adviseur, QStringLiteral("DELETE FROM TavGebruikers") + vanLijst, -1},
        {adviseur, QStringLiteral("UPDATE TavGebruikers SET Naam = 'Eigen naam'") + vanAdviseur, 1},
        {naw, QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('%1', 1)").arg(naw), 1},
        {beheer, QStringLiteral("UPDATE TavGebruikers SET Naam = 'Door beheer'") + vanLijst, 1},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Als(g.login, g.sql), g.verwacht) << g.login.toStdString() << ": " << g.sql.toStdString();
    EXPECT_EQ(Als(adviseur, QStringLiteral("SELECT * FROM TavGebruikers")), 3);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavGebruikers WHERE Naam IN ('Eigen naam', 'Door beheer')")), 2);
}

// The program's own road: saving a client as he is (what saving a return
// does) works for every adviser; changing his name only for a list operator.
TEST_P(ServerRegelsTest, KlantOpslaanDoorHetProgramma)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    const auto sla = [&](const QString& login, const QString& achternaam) {
        VrijDataModule();
        auto* dm = new TTavDataModule();
        Vul(dm->ConStrInfo());
        dm->OpenVerbinding(login, QStringLiteral("Geheim-12"));
        TavKlantenRec klantRec;
        TavPersonenRec persoon;
        TTavAdresRec adresRec;
        OpenPersoon(*dm, static_cast<qint32>(klant), klantRec, persoon, adresRec);
        persoon.Achternaam = achternaam;
        try {
            SavePersoon(*dm, klantRec, persoon, adresRec);
            return QString();
        } catch (const ETavFout& e) {
            return e.Melding().isEmpty() ? QStringLiteral("?") : e.Melding();
        }
    };
    for (const QString& login : {adviseur, naw, lijst})
        EXPECT_EQ(sla(login, QStringLiteral("Jansen")), QString()) << login.toStdString();
    EXPECT_NE(sla(adviseur, QStringLiteral("Anders")), QString());
    EXPECT_NE(sla(naw, QStringLiteral("Anders")), QString());
    EXPECT_EQ(sla(lijst, QStringLiteral("Pietersen")), QString());
    Herverbind();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavPersonen WHERE Achternaam = 'Pietersen'")), 1);
}

// What the advisers' own actions write is granted to qx_user, and no more:
// the deletes of emptying the recycle bin, of a request in its bin, of an
// authorisation that an active client takes over and of the link tables; no
// return row or document goes. A database whose rights an older build made
// gets what it lacks when the owner of its tables starts the program.
TEST_P(ServerRegelsTest, RechtenVoorDeHandelingenVanAdviseurs)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    const auto mag = [this](const QString& tabel, const QString& recht) {
        return Getal(QStringLiteral("SELECT pg_catalog.has_table_privilege('%1', '%2', '%3')::int")
                         .arg(adviseur, tabel.toLower(), recht)) == 1;
    };
    const struct {
        const char* tabel;
        const char* recht;
        bool mag;
    } rechten[] = {
        {"TavConversie", "DELETE", true},     {"TavSubDocumenten", "DELETE", true},
        {"TavKlantenDocumenten", "DELETE", true}, {"TavDocumentenGebruikers", "DELETE", true},
        {"TavOpvraag", "DELETE", true},       {"TavSBAstatus", "DELETE", true},
        {"TavKlantenGebruikers", "DELETE", true}, {"TavSoortDocumenten", "INSERT", true},
        {"TavDocumenten", "UPDATE", true},    {"TavDocumenten", "DELETE", false},
        {"TavAangifte", "DELETE", false},     {"TavStatusRegel", "DELETE", false},
    };
    for (const auto& r : rechten)
        EXPECT_EQ(mag(QLatin1String(r.tabel), QLatin1String(r.recht)), r.mag) << r.tabel << ' ' << r.recht;

    VoerUit(QStringLiteral("REVOKE DELETE ON TavConversie, TavOpvraag FROM qx_user"));
    ASSERT_FALSE(mag(QStringLiteral("TavConversie"), QStringLiteral("DELETE")));
    LeesDatabaseInfo(Dm());
    ASSERT_TRUE(VoerDatabaseUpdatesUit(Dm()));
    EXPECT_TRUE(mag(QStringLiteral("TavConversie"), QStringLiteral("DELETE")));
    EXPECT_TRUE(mag(QStringLiteral("TavOpvraag"), QStringLiteral("DELETE")));
}

// A statement the server refuses for want of a right reaches the user in
// Dutch, naming the table; the server rules' own Dutch text stands as it is.
TEST_P(ServerRegelsTest, GeweigerdRechtInHetNederlands)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("SET ROLE ") + adviseur);
    const int verwijderd = Dm().ExecSQLAantal(QStringLiteral("DELETE FROM TavAangifte WHERE ID = ?"), {1});
    const QString fout = Dm().LaatsteFout();
    const int gewijzigd =
        Dm().ExecSQLAantal(QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Anders' WHERE KlantID = ?"), {klant});
    const QString regel = Dm().LaatsteFout();
    VoerUit(QStringLiteral("RESET ROLE"));
    EXPECT_EQ(verwijderd, -1);
    EXPECT_TRUE(fout.startsWith(QLatin1String("Uw login heeft in de database geen recht op deze handeling (tabel tavaangifte)")))
        << fout.toStdString();
    EXPECT_FALSE(fout.contains(QLatin1String("permission denied"))) << fout.toStdString();
    EXPECT_EQ(gewijzigd, -1);
    EXPECT_TRUE(regel.contains(QLatin1String("Geen rechten om klantgegevens te wijzigen"))) << regel.toStdString();
}

// The migration manager is every adviser's: resetting a return's migration
// state with an adviser's login removes its migration row and makes the
// document active again, without a refused right.
TEST_P(ServerRegelsTest, AdviseurZetMigratiestatusTerug)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag, Bestandsnaam) VALUES (0, 'jansen.a22a')"));
    const auto doc = static_cast<qint32>(Getal(QStringLiteral("SELECT MAX(ID) FROM TavDocumenten")));
    VoerUit(QStringLiteral("INSERT INTO TavMigratie (DatumGemaakt, MigratieStatus, AangifteDocID) VALUES "
                           "('2022-01-01 00:00:00', 60, %1)")
                .arg(doc));
    const auto migratie = static_cast<qint32>(Getal(QStringLiteral("SELECT MAX(ID) FROM TavMigratie")));
    VoerUit(QStringLiteral("SET ROLE ") + adviseur);
    bool teruggezet = false;
    QString fout;
    try {
        teruggezet = MaakMigratieOngedaan(Dm(), migratie, doc);
    } catch (const ETavFout& e) {
        fout = e.Melding() + QStringLiteral(" / ") + Dm().LaatsteFout();
    }
    VoerUit(QStringLiteral("RESET ROLE"));
    EXPECT_TRUE(teruggezet) << fout.toStdString();
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavMigratie WHERE ID = %1").arg(migratie)), 0);
    EXPECT_EQ(Getal(QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = %1").arg(doc)), 1);
}

IB_DB_TESTS(ServerRegelsTest);

}  // namespace
