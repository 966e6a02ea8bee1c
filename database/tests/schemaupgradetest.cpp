// The schema upgrade: from the bootstrap tables to the current level, the
// version rules, refusals and partial runs, and the steps that convert data.
#include "database/codetabellen.h"
#include "database/databaseaanmaak.h"
#include "database/databaseinfo.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/schemaupgrade.h"
#include "database/schemawijziging.h"
#include "database/tabelaanmaak.h"
#include "database/tabelcatalogus.h"
#include "database/upgradestappen.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/voortgangdiensten.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlRecord>

#include <map>
#include <set>
#include <vector>

namespace {

// Runs the upgrade driver and single upgrade steps on PostgreSQL or SQLite and compares the
// resulting schema, row counts, version fields and messages. The fixture answers dialogs itself:
// their texts go into m_meldingen, and m_antwoord is the button pressed. Tests build a full or an
// oldest database, adjust it and its version where needed, and then call VoerDatabaseUpdatesUit
// for a whole upgrade or VoerUpdateStapUit for one step. Schema turns the database into a set of
// text lines, so that Verschil can compare two states.
bool Bevat(const QStringList& lijst, const QString& naam)
{
    return std::any_of(lijst.begin(), lijst.end(),
                       [&](const QString& n) { return n.compare(naam, Qt::CaseInsensitive) == 0; });
}

class UpgradeTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that method, so this one has to stop by
        // itself before it goes on.
        if (IsSkipped())
            return;
        HerstelFoutRoutineDiensten();
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return m_antwoord;
        };
    }
    // The hooks hold this fixture and locals of the test body by reference. TearDown also runs
    // after a failed ASSERT, so they are replaced here before the fixture itself goes away.
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        HerstelVoortgangDiensten();
        DbTest::TearDown();
    }

    QVariant Waarde(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }

    // The base tables as they were before the first upgrade step: the
    // catalogue's layout without the columns and tables the steps add, and
    // the information row at update 0.
    void MaakStartDatabase()
    {
        QStringList stapTabellen;
        // Tables that a step creates are left out altogether; for the others only the columns
        // added by a step are removed.
        for (const TStapTabel& t : UpgradeTabellen())
            stapTabellen << QLatin1String(t.tabel);
        // Creation order matters because a foreign key needs its referenced table to exist
        // already.
        for (const QString& naam : AanmaakVolgorde()) {
            if (Bevat(stapTabellen, naam))
                continue;
            const TTabelDef* def = ZoekTabelDef(naam);
            ASSERT_NE(def, nullptr);
            QStringList weg;
            for (const TStapKolom& k : UpgradeKolommen())
                if (naam.compare(QLatin1String(k.tabel), Qt::CaseInsensitive) == 0)
                    weg << QLatin1String(k.kolom);
            std::vector<TTabelKolomDef> kolommen;
            for (const TTabelKolomDef& k : def->kolommen)
                if (!Bevat(weg, QLatin1String(k.naam)))
                    kolommen.push_back(k);
            std::vector<TConstraintDef> constraints;
            // A constraint is kept only if all its columns remain and, for a foreign key, the
            // referenced table is not one that a step still has to create. Anything else would
            // make the CREATE TABLE fail.
            for (const TConstraintDef& c : def->constraints) {
                const QStringList cols = KolomLijst(c.kolommen);
                const bool kolommenAanwezig =
                    std::none_of(cols.begin(), cols.end(), [&](const QString& n) { return Bevat(weg, n); });
                const bool refAanwezig = c.soort != TConstraintSoort::ForeignKey || !Bevat(stapTabellen, QLatin1String(c.refTabel));
                if (kolommenAanwezig && refAanwezig)
                    constraints.push_back(c);
            }
            // The empty braces leave out the indexes. Schema() does not read indexes, so a
            // difference in them would not show up in the comparison.
            const TTabelDef oud{def->naam, kolommen, constraints, {}, def->rechten};
            MaakTabel(Dm(), naam, CatalogusElementen(Dm(), oud, naam));
        }
        ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("Standaardopslagtabel"), false));
        // Update number 0 makes the driver begin at the very first step.
        VoerUit(QStringLiteral("INSERT INTO TavDatabaseInfo (DbGUID, UpdateNummer) VALUES ('{start}', 0)"));
    }

    // Tables, columns with their NULL rule, and foreign keys, in lower case.
    std::set<std::string> Schema()
    {
        // A required column gives a line such as "tavtaken.aangifteid nn", a foreign key one such
        // as "tavtaken.aangifteid -> tavaangifte". Column types and lengths are not recorded. A
        // table that does not exist adds no lines.
        std::set<std::string> s;
        for (const QString& tabel : AanmaakVolgorde()) {
            const QString t = tabel.toLower();
            QSqlQuery q(Dm().Verbinding());
            if (IsPostgres()) {
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT column_name, is_nullable FROM information_schema.columns WHERE "
                                                  "table_schema = current_schema() AND table_name = '") + t + "'"));
                while (q.next())
                    s.insert((t + "." + q.value(0).toString().toLower() + (q.value(1).toString() == "NO" ? " nn" : ""))
                                 .toStdString());
                // conkey[1] is the first column of the key, as PostgreSQL arrays start at 1, so a
                // key over several columns is recorded by its first one only. to_regclass gives
                // NULL for an absent table, which yields no rows instead of an error.
                EXPECT_TRUE(q.exec(QStringLiteral(
                                       "SELECT a.attname, r.relname FROM pg_constraint c JOIN pg_attribute a ON a.attrelid "
                                       "= c.conrelid AND a.attnum = c.conkey[1] JOIN pg_class r ON r.oid = c.confrelid "
                                       "WHERE c.contype = 'f' AND c.conrelid = to_regclass('") +
                                   t + "')"));
                while (q.next())
                    s.insert((t + "." + q.value(0).toString().toLower() + " -> " + q.value(1).toString().toLower())
                                 .toStdString());
            } else {
                // In the result of table_info, field 1 is the column name and field 3 the NOT NULL
                // mark.
                EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(") + t + ")"));
                while (q.next())
                    s.insert((t + "." + q.value(1).toString().toLower() + (q.value(3).toBool() ? " nn" : "")).toStdString());
                // Here field 3 is the referencing column and field 2 the referenced table.
                EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_key_list(") + t + ")"));
                while (q.next())
                    s.insert((t + "." + q.value(3).toString().toLower() + " -> " + q.value(2).toString().toLower())
                                 .toStdString());
            }
        }
        return s;
    }

    void VerwijderAlles()
    {
        QStringList tabellen = AanmaakVolgorde();
        tabellen << QStringLiteral("Standaardopslagtabel");
        QSqlQuery q(Dm().Verbinding());
        if (!IsPostgres())
            q.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Going backwards drops referencing tables before the tables they refer to.
        for (auto it = tabellen.rbegin(); it != tabellen.rend(); ++it)
            VoerUit(QStringLiteral("DROP TABLE IF EXISTS ") + *it + (IsPostgres() ? " CASCADE" : ""));
        if (!IsPostgres())
            q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    // Row counts per table, taken before and after a repeated run to show that the steps add or
    // remove no rows.
    std::map<QString, int> Aantallen()
    {
        std::map<QString, int> n;
        for (const QString& t : AanmaakVolgorde())
            n[t] = Waarde(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt();
        return n;
    }

    void ZetVersie(int nummer, const QString& informatie)
    {
        // There is no WHERE because the table is expected to hold one row. The reload afterwards
        // is needed because ModuleStaat keeps its own copy of the version, which would otherwise
        // still hold the old number.
        VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET UpdateNummer = %1, Informatie = '%2'").arg(nummer).arg(informatie));
        LeesDatabaseInfo(Dm());
    }

    // The differences between two schemas, one per line ("-" only in the
    // expected one, "+" only in the actual one).
    static std::string Verschil(const std::set<std::string>& verwacht, const std::set<std::string>& werkelijk)
    {
        // Equal schemas give an empty text. A column whose NULL rule changed shows up twice, once
        // with "nn" and once without it.
        std::string tekst;
        for (const auto& r : verwacht)
            if (!werkelijk.count(r))
                tekst += "- " + r + "\n";
        for (const auto& r : werkelijk)
            if (!verwacht.count(r))
                tekst += "+ " + r + "\n";
        return tekst;
    }

    QStringList m_meldingen;
    // Set this before calling the driver: mr::OK lets the upgrade go ahead, mr::Abort declines it.
    int m_antwoord = mr::OK;
};

TEST_P(UpgradeTest, VanDeStarttabellenNaarHetHuidigeNiveau)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // The reference has to be read before VerwijderAlles, since the upgraded database is built in
    // the same place.
    const auto volledig = Schema();
    VerwijderAlles();
    MaakStartDatabase();
    LeesDatabaseInfo(Dm());
    ASSERT_EQ(ModuleStaat(Dm()).DatabaseInfo.UpdateNummer, 0);
    // An office as the user changed it before the upgrade.
    VoerUit("INSERT INTO TavInspecties (BeCode, Plaats, SoortInsp) VALUES (42, 'Eigen plaats', 'P')");
    QStringList bezig;
    VoortgangDiensten().toonBezig = [&bezig](const QString& tekst) { bezig << tekst; };
    VoortgangDiensten().sluitBezig = [&bezig] { bezig << QStringLiteral("dicht"); };

    ASSERT_TRUE(VoerDatabaseUpdatesUit(Dm())) << m_meldingen.join("\n").toStdString();
    // The confirmation is the only message: a successful upgrade reports nothing else through this
    // hook.
    ASSERT_EQ(m_meldingen, QStringList{UpgradeBevestigingTekst()});
    // The version has two parts, the update number and the sub-version in Informatie; both have to
    // reach the current level.
    EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), 62);
    EXPECT_EQ(Waarde("SELECT Informatie FROM TavDatabaseInfo").toString(), "59B");
    EXPECT_TRUE(Waarde("SELECT UpdateOk FROM TavDatabaseInfo").toBool());
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavStatusCode").toInt(), 80);
    // The offices are left to the main window's versioned refresh.
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavInspecties").toInt(), 1);
    EXPECT_EQ(Waarde("SELECT Plaats FROM TavInspecties").toString(), "Eigen plaats");
    EXPECT_EQ(Verschil(volledig, Schema()), "");
    // The busy note says what the program is doing, and is closed at the end.
    ASSERT_GE(bezig.size(), 2);
    // Only the last two entries are compared, because earlier busy notes may come before them.
    EXPECT_EQ(bezig.mid(bezig.size() - 2), (QStringList{"Bijwerken van de database...", "dicht"}));

    // Every step again: nothing changes.
    const auto aantallen = Aantallen();
    m_meldingen.clear();
    // Calling the steps directly bypasses the driver's version check, so all 62 meet a database
    // that already has everything they add.
    for (int stap = 1; stap <= 62; ++stap)
        EXPECT_TRUE(VoerUpdateStapUit(Dm(), stap)) << stap;
    EXPECT_EQ(Verschil(volledig, Schema()), "");
    EXPECT_EQ(Aantallen(), aantallen);
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join("\n").toStdString();
}

TEST_P(UpgradeTest, VersieRegels)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // At the current level (or above) nothing happens and nothing is asked.
    for (const auto& [nummer, informatie] : std::vector<std::pair<int, QString>>{{62, "59B"}, {62, "59C"}, {62, "6"}, {63, ""}}) {
        // The sub-version is ordered as text: "6" counts as higher than "59B" because 6 comes
        // after 5, although the number 6 is below 59. With 63 an empty sub-version does no harm,
        // as the update number is already higher.
        ZetVersie(nummer, informatie);
        // The empty change date serves as a marker: if it is still NULL afterwards, the driver has
        // not stamped the row.
        VoerUit("UPDATE TavDatabaseInfo SET DatumMutatie = NULL");
        EXPECT_TRUE(VoerDatabaseUpdatesUit(Dm())) << nummer << informatie.toStdString();
        EXPECT_TRUE(m_meldingen.isEmpty());
        EXPECT_TRUE(Waarde("SELECT DatumMutatie FROM TavDatabaseInfo").isNull());
        EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), nummer);
    }
    // 62 with a lower sub-version: steps 60 to 62 run again.
    for (const QString informatie : {"", "59A"}) {
        // The missing column is the proof: it can only come back if the steps really run again.
        ASSERT_TRUE(DropColumn(Dm(), "TavPersonen", "Achternaam_A"));
        ZetVersie(62, informatie);
        m_antwoord = mr::OK;
        EXPECT_TRUE(VoerDatabaseUpdatesUit(Dm()));
        EXPECT_TRUE(VeldBestaat(Dm(), "TavPersonen", "Achternaam_A"));
        EXPECT_EQ(Waarde("SELECT Informatie FROM TavDatabaseInfo").toString(), "59B");
        EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), 62);
        // Still 10 after the second round as well, so running the steps again does not double the
        // task codes.
        EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavTaakCode").toInt(), 10);
    }
}

TEST_P(UpgradeTest, AfbrekenEnGeenRechten)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    ASSERT_TRUE(DropColumn(Dm(), "TavPersonen", "Achternaam_A"));
    ZetVersie(59, "");
    // Kept so that the check after the abort can show that the log switch is back in its earlier
    // state.
    const bool logAan = Dm().DataModuleLogAan();

    m_antwoord = mr::Abort;
    EXPECT_FALSE(VoerDatabaseUpdatesUit(Dm()));
    EXPECT_EQ(m_meldingen, QStringList{UpgradeBevestigingTekst()});
    EXPECT_FALSE(VeldBestaat(Dm(), "TavPersonen", "Achternaam_A"));
    EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), 59);
    EXPECT_EQ(Dm().DataModuleLogAan(), logAan);

    // What follows needs roles and table ownership, which SQLite does not have.
    if (!IsPostgres())
        return;
    // A secured database and a login that neither owns the tables nor
    // belongs to the owner's role.
    const QString rol = "upgrade_zonder_recht_" + QString::number(QCoreApplication::applicationPid());
    VoerUit("DROP ROLE IF EXISTS " + rol);
    VoerUit("CREATE ROLE " + rol + " NOLOGIN");
    // With USAGE the role can reach the schema, so what it lacks is ownership of the tables and
    // not access to the schema.
    VoerUit("GRANT USAGE ON SCHEMA public TO " + rol);
    Dm().ConStrInfo().Authenticatie = dbauth::Wachtwoord;
    // SET ROLE keeps the same connection but has later statements checked against the new role,
    // which is why the role needs no login.
    VoerUit("SET ROLE " + rol);
    m_meldingen.clear();
    m_antwoord = mr::OK;
    EXPECT_FALSE(MagSchemaWijzigen(Dm()));
    EXPECT_FALSE(VoerDatabaseUpdatesUit(Dm()));
    // The role is reset before the ASSERT below, because an early return would otherwise leave the
    // connection without its rights.
    VoerUit("RESET ROLE");
    // The refusal is the only message, so the user is not asked to confirm an upgrade that cannot
    // be run.
    ASSERT_EQ(m_meldingen, QStringList{GeenUpgradeRechtenTekst()});
    EXPECT_FALSE(m_meldingen.front().contains("SA"));
    EXPECT_FALSE(VeldBestaat(Dm(), "TavPersonen", "Achternaam_A"));
    EXPECT_TRUE(MagSchemaWijzigen(Dm()));  // the owner may
    // PostgreSQL refuses to drop a role that still holds a grant, so the grant is taken back
    // first.
    VoerUit("REVOKE USAGE ON SCHEMA public FROM " + rol);
    VoerUit("DROP ROLE " + rol);
}

// A step without its own handler fails with an exception: the driver
// reports it, shows the data-module log and keeps the old update number.
TEST_P(UpgradeTest, FoutZonderEigenAfhandelingWordtGemeld)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // Removing a table that the later steps expect is what makes the upgrade fail.
    VoerUit(QStringLiteral("DROP TABLE TavSubBedrijven") + (IsPostgres() ? " CASCADE" : ""));
    ZetVersie(59, "59B");
    QString logKop;
    FoutRoutineDiensten().toonResultatenMetKop = [&](const QStringList&, const QString& kop, const QString&) { logKop = kop; };
    // Busy notes go into the same list as the messages, so the order between them can be checked.
    VoortgangDiensten().toonBezig = [this](const QString& tekst) { m_meldingen << QStringLiteral("bezig: ") + tekst; };
    VoortgangDiensten().sluitBezig = [this] { m_meldingen << QStringLiteral("dicht"); };
    EXPECT_FALSE(VoerDatabaseUpdatesUit(Dm()));
    // The busy note is closed before the error is reported.
    const int bezig = static_cast<int>(m_meldingen.indexOf("bezig: Bijwerken van de database..."));
    // indexOf gives -1 when the note is absent, so this has to stop before the positions after it
    // are used.
    ASSERT_GE(bezig, 0) << m_meldingen.join("\n").toStdString();
    // Exactly three entries from the note onwards: the note, its closing and one error message.
    ASSERT_EQ(m_meldingen.size(), bezig + 3);
    EXPECT_EQ(m_meldingen[bezig + 1], "dicht");
    EXPECT_TRUE(m_meldingen[bezig + 2].startsWith("Fout bij updaten database:\r\n")) << m_meldingen[bezig + 2].toStdString();
    EXPECT_EQ(logKop, TTavDataModule::DataModuleLogNaam());
    EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), 59);
    EXPECT_FALSE(ModuleStaat(Dm()).FoutMeldingBezig);
}

TEST_P(UpgradeTest, EenMislukteStapLaatDeEerdereStappenStaan)
{
    MaakStartDatabase();
    // The steps are called one by one up to 45, and ZetVersie then records that level so that the
    // driver goes on with step 46.
    for (int stap = 1; stap <= 45; ++stap)
        ASSERT_TRUE(VoerUpdateStapUit(Dm(), stap)) << stap;
    ZetVersie(45, "");
    // An assessment that refers to a return that does not exist: the key
    // of step 50 cannot be laid.
    ASSERT_TRUE(VoegVeldToe(Dm(), "TavAanslagen", "AangifteID", SqlTypeInteger + " NULL"));
    VoerUit("INSERT INTO TavAanslagen (Jaar, BelastingSoort, AangifteID) VALUES (2020, 110, 999999)");

    EXPECT_FALSE(VoerDatabaseUpdatesUit(Dm()));
    // The number stays at 45 although steps 46 to 49 have left their changes behind. A next run
    // goes through those steps again, so each must cope with finding its own work already done.
    EXPECT_EQ(Waarde("SELECT UpdateNummer FROM TavDatabaseInfo").toInt(), 45);
    EXPECT_TRUE(TableExists(Dm(), "TavFunctieCode"));                     // 46
    EXPECT_TRUE(TableExists(Dm(), "TavNotitie"));                         // 47
    EXPECT_TRUE(TableExists(Dm(), "TavBtwJaar"));                         // 48
    EXPECT_TRUE(VeldBestaat(Dm(), "TavUitSchatVelden", "InBeconRegeling"));  // 49
    EXPECT_FALSE(TableExists(Dm(), "TavBezwaar"));                        // 50 stopped
    // The row that blocks the key is kept, not removed to let the step succeed.
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavAanslagen").toInt(), 1);
    EXPECT_FALSE(ModuleStaat(Dm()).FoutMeldingBezig);
}

TEST_P(UpgradeTest, TakenVanStatusregelsZonderTaak)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    VulCodeTabellen(Dm());
    // Dropping both task columns brings back the layout that step 23 has to convert.
    ASSERT_TRUE(DropColumn(Dm(), "TavStatusRegel", "TaakCode"));
    ASSERT_TRUE(DropColumn(Dm(), "TavAangifte", "HuidigeTaakCode"));
    ASSERT_FALSE(VeldBestaat(Dm(), "TavStatusRegel", "TaakCode"));
    VoerUit("INSERT INTO TavKlanten (Flag) VALUES (1)");
    const int klant = Waarde("SELECT MAX(ID) FROM TavKlanten").toInt();
    VoerUit(QString("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID) VALUES "
                    "(%1, 2021, 40, 1, 0, 0), (%1, 2021, 40, 1, 1, 0)")
                .arg(klant));
    // The two returns differ only in SubNummer; a is the one inserted with 0 and b the one with 1,
    // going by their IDs.
    const int a = Waarde("SELECT MIN(ID) FROM TavAangifte").toInt();
    const int b = Waarde("SELECT MAX(ID) FROM TavAangifte").toInt();
    // Status 6150 leads to task 700.
    const int statussen[] = {1000, 2000, 3000, 3300, 5000, 6150};
    for (const int status : statussen)
        VoerUit(QString("INSERT INTO TavStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, DatumInvoer, Flag) "
                        "VALUES (%1, '2021-05-01 00:00:00', %2, 0, '2021-05-01 00:00:00', 1)")
                    .arg(a)
                    .arg(status));
    // Return a points to the last line, status 6150, and b to the first, status 1000. That first
    // line belongs to a, so b has a current status without any line of its own.
    VoerUit(QString("UPDATE TavAangifte SET HuidigeStatusID = (SELECT MAX(ID) FROM TavStatusRegel) WHERE ID = %1").arg(a));
    VoerUit(QString("UPDATE TavAangifte SET HuidigeStatusID = (SELECT MIN(ID) FROM TavStatusRegel) WHERE ID = %1").arg(b));

    ASSERT_TRUE(VoerUpdateStapUit(Dm(), 23));
    // Expected tasks in the order of statussen: 1000 and 2000 give 200, 3000 and 3300 give 300,
    // 5000 and 6150 give 600.
    const int taken[] = {200, 200, 300, 300, 600, 600};
    for (std::size_t i = 0; i < std::size(statussen); ++i)
        EXPECT_EQ(Waarde(QString("SELECT TaakCode FROM TavStatusRegel WHERE StatusCode = %1").arg(statussen[i])).toInt(),
                  taken[i])
            << statussen[i];
    // The return does not simply copy the task of its current line: that line stores 600, while
    // the return gets 999.
    EXPECT_EQ(Waarde(QString("SELECT HuidigeTaakCode FROM TavAangifte WHERE ID = %1").arg(a)).toInt(), 999);
    // Status 1000 leads to task 100 in the code table.
    EXPECT_EQ(Waarde(QString("SELECT HuidigeTaakCode FROM TavAangifte WHERE ID = %1").arg(b)).toInt(),
              GetTaakCodeVanStatusCode(Dm(), 1000));
    // The step also lays the foreign key on the new column, which requires every task it filled in
    // to exist in TavTaakCode.
    EXPECT_TRUE(HeeftForeignKey(Dm(), "TavStatusRegel", "TaakCode", "TavTaakCode", "Code"));
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavStatusRegel").toInt(), 6);
}

TEST_P(UpgradeTest, KlantenKrijgenEenEigenGuid)
{
    // Braces around upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
    const QRegularExpression vorm("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    QString guid;
    MaakGUID(guid);
    EXPECT_TRUE(vorm.match(guid).hasMatch()) << guid.toStdString();

    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // NULL and an empty text both count as missing, so three of the four clients need a new value
    // and the first has to keep its own.
    VoerUit("INSERT INTO TavKlanten (Flag, KlantGUID) VALUES (1, '{bestaand}'), (1, NULL), (1, ''), (1, NULL)");
    ASSERT_TRUE(VoerUpdateStapUit(Dm(), 58));
    EXPECT_EQ(Waarde("SELECT KlantGUID FROM TavKlanten WHERE ID = (SELECT MIN(ID) FROM TavKlanten)").toString(), "{bestaand}");
    QSqlQuery q(Dm().Verbinding());
    ASSERT_TRUE(q.exec("SELECT KlantGUID FROM TavKlanten ORDER BY ID"));
    QSet<QString> gezien;
    // Skips the first client, whose "{bestaand}" does not match the pattern.
    q.next();
    while (q.next()) {
        EXPECT_TRUE(vorm.match(q.value(0).toString()).hasMatch()) << q.value(0).toString().toStdString();
        gezien.insert(q.value(0).toString());
    }
    // Three different values for three clients, so no value was handed out twice.
    EXPECT_EQ(gezien.size(), 3);
}

// A secured server database on which every login may still make objects in
// the schema of the tables: the administrator's login is told so, with what
// closes it, and the upgrade he runs closes it as the creation command does.
TEST_P(UpgradeTest, SchemaVoorIedereenGeslotenDoorDeUpgrade)
{
    ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    // A newly made database gives no warning, and SQLite is checked as well, before the test
    // returns for it.
    EXPECT_EQ(SchemaOpenWaarschuwing(Dm()), QString());
    if (!IsPostgres())
        return;
    // Only the program's own settings are changed, so that it sees a secured database and the
    // administrator's login; the connection stays the same.
    Dm().ConStrInfo().Authenticatie = dbauth::Wachtwoord;
    ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = ibtest::PgParameters().user;
    // The open state is made by hand, so the test does not depend on the rights that the server
    // gives by default.
    VoerUit("GRANT CREATE ON SCHEMA public TO PUBLIC");
    EXPECT_TRUE(SchemaOpenWaarschuwing(Dm()).contains("REVOKE CREATE ON SCHEMA public FROM PUBLIC;"))
        << SchemaOpenWaarschuwing(Dm()).toStdString();
    // Level 59 gives the driver steps to run; at the current level it would return without doing
    // anything.
    ZetVersie(59, "");
    m_antwoord = mr::OK;
    EXPECT_TRUE(VoerDatabaseUpdatesUit(Dm())) << m_meldingen.join("\n").toStdString();
    EXPECT_EQ(SchemaOpenWaarschuwing(Dm()), QString());
}

IB_DB_TESTS(UpgradeTest);

}  // namespace
