// Schema operations and table creation on SQLite and on the PostgreSQL test
// server: the complete new database, keys and cascades, probes, indexes per
// table, foreign keys, the server catalogue and the grants of a secured
// database.
#include "database/beheerderrechten.h"
#include "database/databaseaanmaak.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/tabelaanmaak.h"
#include "database/tabelcatalogus.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

#include <QFile>
#include <QSet>

namespace {

// Fixture for the schema tests. Its helpers query the connection directly with QSqlQuery, so what
// a schema function returns can be checked against the database itself.
class SchemaTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base set-up only ends that function, so both are tested
        // before the data module is touched.
        ibtest::DbTest::SetUp();
        // The fixture logs in with a password; the tests below treat the
        // server database as unsecured unless they switch it on.
        if (!HasFatalFailure() && !IsSkipped())
            Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
    }

    // The first column of the first row of a query.
    QVariant Waarde(const QString& sql)
    {
        // A failing statement and a query without rows both fail the test, but the helper still
        // returns. The invalid value then reads as 0 or an empty text, so a later comparison with
        // 0 can pass next to the reported failure. When only the row is missing, the error text in
        // the message is empty.
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }

    // Returns the outcome without recording a failure, for statements the database is expected to
    // refuse.
    bool Gelukt(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        return q.exec(sql);
    }

    // The stored indexes of a table (names only).
    QStringList Indexen(const QString& tabel)
    {
        // PostgreSQL folds unquoted names to lower case, so the table name is lowered there.
        // SQLite compares tbl_name as written, so the caller must spell the table as it was
        // created. Indexes that belong to a primary key are filtered out on both servers, and the
        // fixed sort order lets two results be compared as lists.
        QSqlQuery q(Dm().Verbinding());
        const QString sql = IsPostgres()
                                ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                                 "AND tablename = '%1' AND indexname NOT LIKE '%pkey' AND indexname "
                                                 "NOT LIKE 'pk_%' ORDER BY 1")
                                      .arg(tabel.toLower())
                                : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                                 "'%1' AND name NOT LIKE 'sqlite_autoindex%' ORDER BY 1")
                                      .arg(tabel);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList namen;
        while (q.next())
            namen << q.value(0).toString();
        return namen;
    }
};

TEST_P(SchemaTest, VolledigeNieuweDatabase)
{
    // Authentication is switched off on PostgreSQL by the fixture, so this run makes the database
    // without needing the roles of a secured one.
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));

    // Every table of the catalogue is made, in an order that covers them all once.
    QSet<QString> inVolgorde;
    for (const QString& naam : AanmaakVolgorde()) {
        // Names are compared in lower case, because two spellings that differ only in case are one
        // table on both servers.
        EXPECT_FALSE(inVolgorde.contains(naam.toLower())) << naam.toStdString();
        inVolgorde.insert(naam.toLower());
        EXPECT_TRUE(TableExists(Dm(), naam)) << naam.toStdString();
    }
    // With the duplicate check above, this ties the creation order to the two table lists: a table
    // added to a list but not to the order makes the counts differ.
    EXPECT_EQ(inVolgorde.size(), qsizetype(EigenTabellen().size() + BasisTabellen().size()));
    EXPECT_TRUE(TableExists(Dm(), "Standaardopslagtabel"));
    EXPECT_TRUE(VeldBestaat(Dm(), "TavSubBedrijven", "SubKlantGUID"));

    // Exactly the six functions, each active.
    QSqlQuery q(Dm().Verbinding());
    // Descending codes give the order of the expected list, 700 down to 200. Comparing the whole
    // list also catches an extra or missing function.
    ASSERT_TRUE(q.exec("SELECT Code, Omschrijving, Flag FROM TavFunctieCode ORDER BY Code DESC"));
    QStringList functies;
    while (q.next()) {
        functies << q.value(0).toString() + " " + q.value(1).toString();
        EXPECT_EQ(q.value(2).toInt(), 1);
    }
    EXPECT_EQ(functies, QStringList({"700 Vennoot", "600 Directeur", "500 Fiscalist", "400 Adviseur",
                                     "300 Aangiftemaker", "200 Kantoormedewerker"}));
    EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), kNieuweDatabaseUpdateNummer);
    // A GUID in text form has 36 characters, and the enclosing braces make it 38.
    EXPECT_EQ(Waarde("SELECT DbGUID FROM TavDatabaseInfo").toString().size(), 38);

    // The same index name on two tables: each table has its own.
    EXPECT_TRUE(HasIndex(Dm(), "IX_KlantID", "TavAantekening"));
    EXPECT_TRUE(HasIndex(Dm(), "IX_AangifteID", "TavNotitie"));
    EXPECT_FALSE(HasIndex(Dm(), "IX_KlantID", "TavNotitie"));
    // This index is not there by default under test; once made it gets the name built from its
    // column, IX_KlantID, a name TavAantekening already uses.
    EXPECT_TRUE(MaakIndex(Dm(), {"KlantID"}, true, "TavBedrijven"));
    EXPECT_TRUE(HasIndex(Dm(), "IX_KlantID", "TavBedrijven"));
    // Index and table names are found whatever their case.
    EXPECT_TRUE(HasIndex(Dm(), "ix_klantid", "tavaantekening"));

    // Running it again changes nothing.
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // The seeded rows are counted because a second run that filled the tables again would double
    // them or fail on their keys.
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavFunctieCode").toInt(), 6);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavDatabaseInfo").toInt(), 1);
}

TEST_P(SchemaTest, SleutelsCascadesEnStandaardwaarden)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // Parent rows come first: the status code refers to task code 300, and the return inserted
    // below uses period 40 and task 300.
    for (const char* sql : {"INSERT INTO TavKlanten (KantoorID) VALUES (NULL)", "INSERT INTO TavPeriode (Code) VALUES (40)",
                            "INSERT INTO TavTaakCode (Code, Omschrijving) VALUES (300, 'Invoeren')",
                            "INSERT INTO TavStatusCode (Code, TaakCode) VALUES (1000, 300)",
                            "INSERT INTO TavBezwaarBeroepCode (Code) VALUES (60)"})
        VoerUit(sql);
    // The ID comes from the database, so the newest row is found as the highest ID. The same is
    // done for the return and the RVX row.
    const int klant = Waarde("SELECT MAX(ID) FROM TavKlanten").toInt();
    // A return without SubNummer gets 0.
    VoerUit(QString("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, HuidigeStatusID, "
                    "HuidigeTaakCode) VALUES (%1, 2021, 40, 1, 0, 300)")
                .arg(klant));
    const int aangifte = Waarde("SELECT MAX(ID) FROM TavAangifte").toInt();
    // The insert above leaves SubNummer out, so the 0 can only come from the column default.
    EXPECT_EQ(Waarde("SELECT SubNummer FROM TavAangifte").toInt(), 0);

    // This is an SQL expression that goes into the statements without quotes, so the server works
    // out the time itself.
    const QString nu = IsPostgres() ? "CURRENT_TIMESTAMP" : "datetime('now')";
    const QString taak = QString("INSERT INTO TavTaken (AangifteID, TaakCode, InWorkFlow) VALUES (%1, 300, TRUE)");
    const QString opvraag = QString("INSERT INTO TavOpvraag (AangifteID, OpvraagStatus, TaakCode, DatumMutatie) "
                                    "VALUES (%1, 0, 300, %2)");
    const QString bezwaar = QString("INSERT INTO TavBezwaar (AangifteID, BezwBerpCode) VALUES (%1, 60)");
    VoerUit(taak.arg(aangifte));
    // Chained arg calls fill the lowest marker first: %1 becomes the return's ID and %2 the time.
    // A marker that occurs twice, as in the status line below, is replaced in both places.
    VoerUit(opvraag.arg(aangifte).arg(nu));
    VoerUit(bezwaar.arg(aangifte));

    // A status line or a note blocks the delete.
    VoerUit(QString("INSERT INTO TavStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, DatumInvoer, "
                    "Flag) VALUES (%1, %2, 1000, 1, 300, %2, 1)")
                .arg(aangifte)
                .arg(nu));
    // The task, request and objection also exist at this point. The last delete of the return
    // shows that those three do not block it, so the refusal here comes from the status line.
    EXPECT_FALSE(Gelukt(QString("DELETE FROM TavAangifte WHERE ID = %1").arg(aangifte)));
    // The status line has to go before the note is tried, otherwise it would still be the row that
    // blocks the delete.
    VoerUit("DELETE FROM TavStatusRegel");
    VoerUit(QString("INSERT INTO TavNotitie (AangifteID, SubForm, Pagina, Kenmerk, DatumInvoer, DatumMutatie, "
                    "Severity) VALUES (%1, 'a', 'b', 1, %2, %2, 0)")
                .arg(aangifte)
                .arg(nu));
    EXPECT_FALSE(Gelukt(QString("DELETE FROM TavAangifte WHERE ID = %1").arg(aangifte)));
    VoerUit("DELETE FROM TavNotitie");

    // Tasks, requests and objections go with the return.
    ASSERT_TRUE(Gelukt(QString("DELETE FROM TavAangifte WHERE ID = %1").arg(aangifte)));
    // Each of these tables held one row for the deleted return, so a count of 0 shows that the
    // delete cascaded.
    for (const char* tabel : {"TavTaken", "TavOpvraag", "TavBezwaar"})
        EXPECT_EQ(Waarde(QString("SELECT COUNT(*) FROM ") + tabel).toInt(), 0) << tabel;

    // A message GUID is unique.
    VoerUit("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('o', 'd', 'c', 1, 1)");
    const int rvx = Waarde("SELECT MAX(ID) FROM TavRVX").toInt();
    const QString verzend = QString("INSERT INTO TavVerzendInfo (BerichtGUID, RvxID, FiNummer, Jaar, BelastingMiddel, "
                                    "Periode, SubNummer, Runnummer, VerzendMedium, Blobtabel, Gearchiveerd, Flag) "
                                    "VALUES ('{G}', %1, '1', 2021, 1, 40, 0, 1, 'e', 'b', FALSE, 1)")
                                .arg(rvx);
    // The first run shows that the statement itself is valid, so the refusal of the same text
    // afterwards comes from the repetition and not from a missing column or parent row.
    VoerUit(verzend);
    EXPECT_FALSE(Gelukt(verzend));
}

TEST_P(SchemaTest, ProbesVanTabellenEnKolommen)
{
    // An empty name and the bare prefix TavB_, with or without blanks around it, are answered with
    // false and not with an error.
    EXPECT_FALSE(TableExists(Dm(), ""));
    EXPECT_FALSE(TableExists(Dm(), "TavB_"));
    EXPECT_FALSE(TableExists(Dm(), " TavB_ "));
    EXPECT_FALSE(TableExists(Dm(), "TavProef"));
    MaakTabel(Dm(), "TavProef", {MaakKolomElement("ID", SqlTypeAutoNummer, true),
                                 MaakKolomElement("Naam", SqlTekstType(50), false)});
    EXPECT_TRUE(TableExists(Dm(), "tavproef"));
    // MaakTabel throws when the table is already there, unlike the MaakTabel functions for a fixed
    // table, which accept an existing one.
    EXPECT_THROW(MaakTabel(Dm(), "TavProef", {MaakKolomElement("ID", SqlTypeInteger, true)}), ETavFout);

    // Written out as a try block because the message is checked as well as the exception type.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        VeldBestaat(Dm(), "TavProef", " Naam");
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "\" Naam\" heeft spaties in de veldnaam");
    }
    EXPECT_TRUE(VeldBestaat(Dm(), "TavProef", "naam"));
    EXPECT_FALSE(VeldBestaat(Dm(), "TavProef", "Plaats"));

    // An existing column counts as success even when another type is asked for. Naam stays a text
    // column, which the insert of an empty text below depends on: PostgreSQL refuses '' for an
    // integer.
    EXPECT_TRUE(VoegVeldToe(Dm(), "TavProef", "Naam", SqlTypeInteger + " NULL"));
    EXPECT_TRUE(VoegVeldToe(Dm(), "TavProef", "Plaats", SqlTekstType(25) + " NULL"));
    EXPECT_TRUE(VeldBestaat(Dm(), "TavProef", "Plaats"));
    // An empty text is accepted in a text column.
    VoerUit("INSERT INTO TavProef (Naam, Plaats) VALUES ('', '')");
    EXPECT_TRUE(VerwijderVeld(Dm(), "TavProef", "Plaats"));
    EXPECT_FALSE(VeldBestaat(Dm(), "TavProef", "Plaats"));
    // Removing a column that is already gone also reports success, so the call can be repeated.
    EXPECT_TRUE(VerwijderVeld(Dm(), "TavProef", "Plaats"));

    // Names from outside never reach a statement unchecked.
    EXPECT_THROW(VoegVeldToe(Dm(), "TavProef", "x; DROP TABLE TavProef", SqlTypeInteger + " NULL"), ETavFout);
    // A table name with a semicolon throws, where an unknown but well-formed name simply gives
    // false.
    EXPECT_THROW(VeldBestaat(Dm(), "TavProef;", "Naam"), ETavFout);

    EXPECT_TRUE(VerwijderTabel(Dm(), "TavProef"));
    EXPECT_FALSE(TableExists(Dm(), "TavProef"));
}

TEST_P(SchemaTest, IndexenPerTabel)
{
    // The columns made with false accept NULL; the inserts at the end of this test fill in only
    // the ID and depend on that.
    for (const char* tabel : {"TavEen", "TavTwee"})
        MaakTabel(Dm(), tabel, {MaakKolomElement("ID", SqlTypeInteger, true),
                                MaakKolomElement("KlantID", SqlTypeInteger, false),
                                MaakKolomElement("Jaar", SqlTypeInteger, false), MaakPrimaryKey(tabel, "ID")});
    // The index name is IX_ followed by the column names in list order, so KlantID and Jaar give
    // IX_KlantIDJaar. Another order would give another name.
    const QStringList kolommen{"KlantID", "Jaar"};
    ASSERT_TRUE(MaakIndex(Dm(), kolommen, true, "TavEen"));
    ASSERT_TRUE(HasIndex(Dm(), "IX_KlantIDJaar", "TavEen"));
    EXPECT_FALSE(HasIndex(Dm(), "IX_KlantIDJaar", "TavTwee"));
    // The stored name is read back and kept for comparison, not spelled out here, because it need
    // not equal the name passed to HasIndex.
    const QStringList eerst = Indexen("TavEen");
    ASSERT_EQ(eerst.size(), 1);

    // Kept, or dropped and made again.
    EXPECT_TRUE(MaakIndex(Dm(), kolommen, true, "TavEen"));
    EXPECT_TRUE(MaakIndex(Dm(), kolommen, false, "TavEen"));
    // The list is still the same single name, so neither keeping nor remaking the index left a
    // second one behind.
    EXPECT_EQ(Indexen("TavEen"), eerst);

    // The same name on the second table does not clash.
    ASSERT_TRUE(MaakIndex(Dm(), kolommen, true, "TavTwee"));
    // An index on Jaar alone is separate from the one on KlantID and Jaar, which brings this table
    // to two.
    ASSERT_TRUE(MaakIndex(Dm(), {"Jaar"}, true, "TavTwee"));
    EXPECT_EQ(Indexen("TavTwee").size(), 2);

    // Dropping an index that does not exist counts as success.
    EXPECT_TRUE(DropIndex(Dm(), "IX_Onbekend", "TavEen"));
    EXPECT_TRUE(DropIndex(Dm(), "IX_KlantIDJaar", "TavEen"));
    EXPECT_TRUE(Indexen("TavEen").isEmpty());
    // The other table's index of the same name must survive. Both servers need a stored index name
    // to be unique beyond one table, so the drop has to pick out the index by its table too.
    EXPECT_TRUE(HasIndex(Dm(), "IX_KlantIDJaar", "TavTwee"));

    // Only the indexes go, the primary key stays.
    EXPECT_TRUE(DropAllIndex(Dm(), "TavTwee"));
    EXPECT_TRUE(Indexen("TavTwee").isEmpty());
    VoerUit("INSERT INTO TavTwee (ID) VALUES (1)");
    // The first insert is accepted and the repeated ID refused, which shows that the primary key
    // still works after all indexes were dropped.
    EXPECT_FALSE(Gelukt("INSERT INTO TavTwee (ID) VALUES (1)"));
    EXPECT_TRUE(DropAllIndex(Dm(), "TavTwee"));
}

TEST_P(SchemaTest, ForeignKeysEnServerCatalogus)
{
    // The task codes must exist first, because the status codes have a foreign key to them.
    ASSERT_TRUE(MaakTabelTaakCode(Dm(), true));
    ASSERT_TRUE(MaakTabelStatusCode(Dm(), true));
    QString naam;
    ASSERT_TRUE(GetForeignKey(Dm(), "TavStatusCode", "TaakCode", naam));
    // The key's name is fk_ followed by the table and the column. It is compared in lower case
    // because PostgreSQL stores it that way.
    EXPECT_EQ(naam.toLower(), "fk_tavstatuscodetaakcode");
    EXPECT_FALSE(GetForeignKey(Dm(), "TavStatusCode", "Omschrijving", naam));
    // Laying the key again keeps one key on the column.
    EXPECT_TRUE(VoegForeignKeyToe(Dm(), "TavStatusCode", {"TaakCode"}, "TavTaakCode", {"Code"}));
    ASSERT_TRUE(GetForeignKey(Dm(), "TavStatusCode", "TaakCode", naam));
    VoerUit("INSERT INTO TavTaakCode (Code, Omschrijving) VALUES (100, 'x')");
    // Task 100 exists and 999 does not, so the foreign key must refuse this row. SQLite checks
    // foreign keys only when that is switched on for the connection, so this covers that setting
    // too.
    EXPECT_FALSE(Gelukt("INSERT INTO TavStatusCode (Code, TaakCode) VALUES (1, 999)"));

    if (!IsPostgres()) {
        // Object numbers and primary key names are read from the server catalogue; on SQLite these
        // calls throw.
        EXPECT_THROW(GeefObjectID(Dm(), "TavTaakCode"), ETavFout);
        EXPECT_THROW(GeefPrimaryKeyNaam(Dm(), "TavTaakCode"), ETavFout);
        // SQLite cannot add a key to an existing table: reported, false.
        EXPECT_FALSE(VoegForeignKeyToe(Dm(), "TavTaakCode", "Code", "TavStatusCode"));
        return;
    }
    EXPECT_GT(GeefObjectID(Dm(), "TavTaakCode"), 0);
    // An unknown table gives 0, which can be told apart from a real object number because those
    // are above 0.
    EXPECT_EQ(GeefObjectID(Dm(), "TavOnbekend"), 0);
    EXPECT_EQ(GeefPrimaryKeyNaam(Dm(), "TavTaakCode"), "pk_tavtaakcode");
    EXPECT_EQ(GeefPrimaryKeyNaam(Dm(), "TavOnbekend"), "");
    // The list starts with an old entry to show that the result replaces its contents. A search
    // that finds nothing leaves the list empty.
    QStringList namen{"oud"};
    GeefConstraintNamen(Dm(), "TavStatusCode", "F", namen);
    EXPECT_EQ(namen, QStringList{"fk_tavstatuscodetaakcode"});
    GeefConstraintNamen(Dm(), "TavOnbekend", "PK", namen);
    EXPECT_TRUE(namen.isEmpty());

    EXPECT_TRUE(RemovePrimaryKeys(Dm(), "TavStatusCode"));
    // The second call finds no primary key left and returns false, whereas DropAllIndex returns
    // true on a table without indexes.
    EXPECT_FALSE(RemovePrimaryKeys(Dm(), "TavStatusCode"));
}

TEST_P(SchemaTest, BestaandeTabelEnMislukteAanmaak)
{
    // All tables are made before logging starts, so the calls below meet existing tables and the
    // log holds only what they execute.
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    Dm().ZetDataModuleLog(true);
    ASSERT_TRUE(Dm().DataModuleLogAan());
    for (auto maak : {MaakTabelAangifte, MaakTabelTaakCode, MaakTabelFunctieCode})
        EXPECT_TRUE(maak(Dm(), true));
    // Called apart from the loop because it is used without the second argument that the three
    // others share.
    EXPECT_TRUE(MaakTabelAdvQuery(Dm()));
    Dm().ZetDataModuleLog(false);
    QFile log(TTavDataModule::DataModuleLogNaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString inhoud = QString::fromLatin1(log.readAll());
    // The log is searched for statements because the return value is true both for a table just
    // made and for one that was kept.
    EXPECT_FALSE(inhoud.contains("CREATE")) << inhoud.toStdString();
    EXPECT_FALSE(inhoud.contains("INSERT")) << inhoud.toStdString();
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavFunctieCode").toInt(), 6);

    // PostgreSQL only: SQLite accepts a foreign key to a table that does not exist and would make
    // the table.
    if (IsPostgres()) {
        // A table whose referenced table is missing is not made.
        VoerUit("DROP TABLE TavTaken");
        VoerUit("DROP TABLE TavStatusRegel");
        // CASCADE is needed because other tables still refer to the task codes. It removes their
        // foreign keys, not the tables.
        VoerUit("DROP TABLE TavTaakCode CASCADE");
        EXPECT_FALSE(MaakTabelTaken(Dm(), true));
        EXPECT_FALSE(TableExists(Dm(), "TavTaken"));
    }
}

// The same fixture with a secured PostgreSQL database, where making a table also grants rights to
// roles.
class BeveiligdSchemaTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // The return in the base class does not end this function, so the check is repeated here.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Roles are shared by every database of the server; another test
        // program may have made them already.
        for (const char* rol : {"qx_user", "qx_dorop"})
            Gelukt(QString("CREATE ROLE ") + rol + " NOLOGIN");
        // This must follow the base set-up, which switches authentication off, and come before the
        // tables are made, since the rights are granted while making them.
        Dm().ConStrInfo().Authenticatie = dbauth::Wachtwoord;
    }

    // Asks PostgreSQL for the effective right, which includes rights held through another role. An
    // unknown role or table is an SQL error and fails the test in Waarde.
    bool Recht(const QString& rol, const QString& tabel, const QString& recht)
    {
        return Waarde(QString("SELECT has_table_privilege('%1', '%2', '%3')").arg(rol, tabel.toLower(), recht))
            .toBool();
    }
};

TEST_P(BeveiligdSchemaTest, RechtenVanQxUser)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // The insert flag also stands for UPDATE: the loop below expects the two rights to go
    // together.
    struct Geval {
        const char* tabel;
        bool insert, del;
    };
    // The cases cover three patterns: reading only, all four rights, and everything except DELETE.
    // TavAanslagCode is the read-only one, TavAangifte one without DELETE.
    const Geval gevallen[] = {
        {"TavAanslagCode", false, false}, {"TavAdvQuery", true, true},      {"TavKantorenJaren", true, true},
        {"TavRvxDispMode", true, true},   {"TavSubDocumenten", true, true}, {"TavKlantenGebruikers", true, true},
        {"TavFunctieCode", true, true},   {"TavNotitie", true, true},       {"TavAantekening", true, true},
        {"TavUitExtraJaar", true, true},  {"TavAangifte", true, false},     {"TavBezwaar", true, false},
        {"TavCertificaten", true, false}, {"TavKlanten", true, false},
    };
    for (const Geval& g : gevallen) {
        EXPECT_TRUE(Recht("qx_user", g.tabel, "SELECT")) << g.tabel;
        EXPECT_EQ(Recht("qx_user", g.tabel, "INSERT"), g.insert) << g.tabel;
        EXPECT_EQ(Recht("qx_user", g.tabel, "UPDATE"), g.insert) << g.tabel;
        EXPECT_EQ(Recht("qx_user", g.tabel, "DELETE"), g.del) << g.tabel;
    }
    // The storage table of a document group is for the group's role only.
    EXPECT_TRUE(Recht("qx_dorop", "TavB_qx_dorop", "SELECT"));
    EXPECT_FALSE(Recht("qx_user", "TavB_qx_dorop", "SELECT"));

    // Only the task codes grant again on an existing table.
    VoerUit("REVOKE ALL ON TavTaakCode FROM qx_user");
    // Both tables lose their rights first, so any right found afterwards was granted again by the
    // calls below.
    VoerUit("REVOKE ALL ON TavPeriode FROM qx_user");
    EXPECT_TRUE(MaakTabelTaakCode(Dm(), true));
    EXPECT_TRUE(MaakTabelPeriode(Dm(), true));
    EXPECT_TRUE(Recht("qx_user", "TavTaakCode", "UPDATE"));
    EXPECT_FALSE(Recht("qx_user", "TavPeriode", "SELECT"));

    // Only an administrator adds columns; an existing column is fine for anyone.
    EXPECT_TRUE(IsSysteemBeheerder(Dm()));
    // SET ROLE makes the following statements run with the rights of qx_user on the same
    // connection, so no second login is needed.
    VoerUit("SET ROLE qx_user");
    EXPECT_FALSE(IsSysteemBeheerder(Dm()));
    EXPECT_TRUE(VoegVeldToe(Dm(), "TavKlanten", "Flag", SqlTypeInteger + " NULL"));
    // Refused with false and not with an exception; the check after the role is reset confirms
    // that the column was not added.
    EXPECT_FALSE(VoegVeldToe(Dm(), "TavKlanten", "NieuwVeld", SqlTypeInteger + " NULL"));
    // The role belongs to the session, so it is put back before the connection is used for
    // anything else.
    VoerUit("RESET ROLE");
    EXPECT_FALSE(VeldBestaat(Dm(), "TavKlanten", "NieuwVeld"));
}

IB_DB_TESTS(SchemaTest);
// Only a server database can be secured.
INSTANTIATE_TEST_SUITE_P(Db, BeveiligdSchemaTest, ::testing::Values(ibtest::DbSoort::PostgreSQL), ibtest::DbSoortNaam);

}  // namespace
