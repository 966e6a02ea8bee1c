// Rights, document groups and the storage table of a login.
#include "database/databaseaanmaak.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/aangifterechten.h"
#include "database/rechten.h"
#include "database/schemaupgrade.h"
#include "database/scramverifier.h"
#include "database/tabelaanmaak.h"
#include "database/verzendstatusrec.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>

namespace {

// Checks how logins, document groups and storage tables relate: the naming rules, the password
// verifier, and the rights a login gets on documents and returns. The first two tests work on
// strings alone; the others run on the RechtenTest fixture with a real database. There a test
// creates server roles, grants one to another, stores documents in a group's table, switches the
// current user in the module state and then puts questions to the rights functions. Messages those
// functions would show land in a list that the tests inspect. A question asked for user ID 0 needs
// the current user's ID set after the login switch.
TEST(OpslagtabelNamen, GroepEnTabel)
{
    // Blanks around the name go and the prefix matches in either case, so " tavb_Fiscaal " gives
    // "Fiscaal".
    EXPECT_EQ(TabelNaarDocumentgroep(QStringLiteral(" tavb_Fiscaal ")), QStringLiteral("Fiscaal"));
    EXPECT_EQ(TabelNaarDocumentgroep(QStringLiteral("Standaardopslagtabel")), QStringLiteral("Standaardopslagtabel"));
    EXPECT_EQ(DocumentgroepNaarTabel(QStringLiteral("Fiscaal")), QStringLiteral("TavB_Fiscaal"));
    // A name that already carries the prefix is not prefixed twice. It keeps its own spelling,
    // here in lower case.
    EXPECT_EQ(DocumentgroepNaarTabel(QStringLiteral(" tavb_x ")), QStringLiteral("tavb_x"));
    // The default table is recognised in any case, comes back in its fixed spelling and gets no
    // prefix.
    EXPECT_EQ(DocumentgroepNaarTabel(QStringLiteral("STANDAARDOPSLAGTABEL")), QStringLiteral("Standaardopslagtabel"));
    for (const char* goed : {"Standaardopslagtabel", "TavB_qx_dorop", "tavb_Groep2"})
        EXPECT_TRUE(IsGeldigeOpslagtabelNaam(QString::fromLatin1(goed))) << goed;
    // SQL cannot bind a table name as a parameter, so a name with a blank, semicolon or quote has
    // to be refused before it reaches a statement. A bare prefix without a group and a table that
    // is no storage table are refused too.
    for (const char* fout : {"", "TavB_", "TavDocumenten", "TavB_x y", "TavB_x;DROP TABLE a", "TavB_x'--"})
        EXPECT_FALSE(IsGeldigeOpslagtabelNaam(QString::fromLatin1(fout))) << fout;
}

// The verifier as the server computes it (fixed salt), and the password
// bytes that go into it.
TEST(ScramVerifier, VerifierEnWachtwoordBytes)
{
    QByteArray zout;
    // Appended one char at a time, so the leading zero byte counts and the salt is 16 bytes long,
    // 0 up to 15. In base64 that is the AAECAw... part of the expected text.
    for (char i = 0; i < 16; ++i)
        zout += i;
    // The parts are the method, the iteration count, the salt, and then the stored key and the
    // server key, each in base64. The fixed salt is what makes the outcome repeatable.
    EXPECT_EQ(MaakScramVerifier(QStringLiteral("Geheim-2021"), zout),
              QStringLiteral("SCRAM-SHA-256$4096:AAECAwQFBgcICQoLDA0ODw==$GYnMo5xPZbkrT06IynCJlLlF8yyjancPdvCM966n2v4=:"
                             "MeN2yeVL2+djYyZkvFHehrNB5iJdJRrLhi3DJbaH7Jw="));
    // Without a salt argument the outcome differs per call, so only the fixed start of the text
    // can be compared.
    const QString eerste = MaakScramVerifier(QStringLiteral("Geheim-2021"));
    EXPECT_TRUE(eerste.startsWith(QStringLiteral("SCRAM-SHA-256$4096:")));
    EXPECT_NE(eerste, MaakScramVerifier(QStringLiteral("Geheim-2021")));  // a new salt each time

    // Client and server must derive the same bytes from a password, or a login fails after a
    // change. The accented letter in the control character row makes that text non-ASCII, which
    // sets it apart from the first row with its tab. The last byte string is written in pieces
    // because a hex escape would otherwise swallow the letter a as another digit.
    const struct {
        QString wachtwoord;
        QByteArray bytes;
    } gevallen[] = {
        {QStringLiteral("a\tb c"), "a\tb c"},                                   // ASCII: unchanged
        {QStringLiteral("caf\u00E9\u00A0x"), "caf\xC3\xA9 x"},                   // no-break space: a blank
        {QStringLiteral("zo\u00ADcht"), "zocht"},                                // soft hyphen: dropped
        {QStringLiteral("\uFB01ets"), "fiets"},                                  // ligature: normalised
        {QStringLiteral("cafe\u0301"), "caf\xC3\xA9"},                           // combining accent: composed
        {QStringLiteral("\u00E9\u0007"), "\xC3\xA9\x07"},                        // control character: as typed
        {QStringLiteral("\u05D0a\u05D1"), "\xD7\x90" "a" "\xD7\x91"},           // mixed directions: as typed
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ScramWachtwoordBytes(g.wachtwoord), g.bytes) << g.wachtwoord.toStdString();
}

// Keeps the roles and messages of one test. Roles belong to the whole PostgreSQL server and not to
// one database, so they need a cleanup of their own.
class RechtenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, so it has to be
        // tested again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers OK at once, so no dialog can hold up the test. The lambda holds this fixture's
        // address, which is why TearDown must put the original services back before the object
        // disappears.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        // Has to come before the base TearDown, while the connection can still be used. If SetUp
        // stopped early the list is empty and nothing is executed.
        for (const QString& rol : m_rollen)
            QSqlQuery(Dm().Verbinding()).exec(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }

    // A role of the server for this test (names are unique per process).
    QString Rol(const QString& basis)
    {
        // Process 4711 turns "h12x" into "h12x_4711". The name goes unquoted into SQL, where the
        // server folds it to lower case, so the base name must be lower case to match the returned
        // text. Process numbers recur, hence the drop before the create.
        const QString rol = basis + QStringLiteral("_") + QString::number(QCoreApplication::applicationPid());
        VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
        VoerUit(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" NOLOGIN"));
        m_rollen.prepend(rol);
        return rol;
    }

    // Changes only the module state. The database connection stays that of the test user, so setup
    // statements keep their rights while the rights functions answer for the given name.
    void AlsLogin(const QString& login)
    {
        ModuleStaat(Dm()).WisLogin();
        ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = login;
    }

    // In the order shown. Tests also check the count, so an unexpected message is noticed.
    QStringList m_meldingen;
    QStringList m_rollen;
};

// With authentication off, on either kind of database, every rights question asked here is
// answered with yes and the blob table filter stays empty, meaning no restriction.
TEST_P(RechtenTest, OnbeveiligdeDatabaseGeeftAlleRechten)
{
    Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
    AlsLogin(QStringLiteral("Algemeen"));
    EXPECT_EQ(GetOpslagtabel(Dm()), QStringLiteral("Standaardopslagtabel"));
    EXPECT_EQ(GetStandaardOpslagtabel(Dm()), QStringLiteral("Standaardopslagtabel"));
    EXPECT_TRUE(MaakBlobtabelFilter(Dm()).isEmpty());
    EXPECT_TRUE(IsLidRolDorop(Dm()));
    EXPECT_TRUE(IsLidRolNAWop(Dm()));
    EXPECT_TRUE(IsBeheerderLogin(Dm()));
    EXPECT_TRUE(HeeftRechtOpDocumentgroep(Dm(), QStringLiteral("TavB_wat_dan_ook")));
    EXPECT_TRUE(RechtOpDocument(Dm(), 12, 34));
    // Starts with a leftover value to show that the list is emptied even when the function returns
    // false.
    QStringList groepen{QStringLiteral("oud")};
    EXPECT_FALSE(GetUserAccounts(Dm(), QStringLiteral("iemand"), groepen, true));
    EXPECT_TRUE(groepen.isEmpty());
    // Choosing a group has no effect here: the storage table remains the default one.
    ZetDocumentgroep(Dm(), QStringLiteral("Fiscaal"));
    EXPECT_EQ(GetOpslagtabel(Dm()), QStringLiteral("Standaardopslagtabel"));
    BepaalAutoFilter(Dm());
    EXPECT_FALSE(AutoFilterActief());
    EXPECT_FALSE(IsLijstOperator());
    EXPECT_FALSE(HeeftDubbeleLocks(Dm(), 2021));
}

// Secured database on the server: roles and document groups.
TEST_P(RechtenTest, DocumentgroepenVanEenLogin)
{
    if (!IsPostgres())
        GTEST_SKIP() << "document groups exist only on the server database";
    const QString x = Rol(QStringLiteral("h12x"));
    const QString y = Rol(QStringLiteral("h12y"));
    const QString lid = Rol(QStringLiteral("h12lid"));
    const QString zonder = Rol(QStringLiteral("h12zonder"));
    // Both groups get a table, so that for the member below only the GRANT makes the difference
    // between x and y.
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_") + x, false));
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_") + y, false));
    VoerUit(QStringLiteral("GRANT ") + x + QStringLiteral(" TO ") + lid);

    // The test login is a superuser: an administrator sees every group.
    AlsLogin(ibtest::PgParameters().user);
    EXPECT_TRUE(IsBeheerderLogin(Dm()));
    QStringList groepen;
    // The last argument decides whether qx_dorop is left out (true) or listed (false). The lists
    // are compared whole and in order, so another group in the test database would break this.
    ASSERT_TRUE(GetUserAccounts(Dm(), ibtest::PgParameters().user, groepen, true)) << Dm().LaatsteFout().toStdString();
    EXPECT_EQ(groepen, (QStringList{x, y}));
    ASSERT_TRUE(GetUserAccounts(Dm(), ibtest::PgParameters().user, groepen, false));
    EXPECT_EQ(groepen, (QStringList{x, y, QStringLiteral("qx_dorop")}));
    // The outer parentheses keep the OR together when the filter is joined to other conditions
    // with AND, which binds tighter.
    EXPECT_EQ(MaakBlobtabelFilter(Dm()), QStringLiteral("((TavDocumenten.Blobtabel = 'TavB_%1') OR "
                                                         "(TavDocumenten.Blobtabel = 'TavB_%2'))")
                                             .arg(x, y));

    // A member of one group (role names compare without case).
    AlsLogin(lid.toUpper());
    EXPECT_FALSE(IsBeheerderLogin(Dm()));
    EXPECT_EQ(MaakBlobtabelFilter(Dm()), QStringLiteral("(TavDocumenten.Blobtabel = 'TavB_%1')").arg(x));
    // A group may be given as a table name, as here, or as the bare role name, as in the next
    // check.
    EXPECT_TRUE(HeeftRechtOpDocumentgroep(Dm(), QStringLiteral("TavB_") + x));
    EXPECT_FALSE(HeeftRechtOpDocumentgroep(Dm(), y));
    EXPECT_TRUE(IsLidRol(Dm(), x.toUpper()));
    EXPECT_FALSE(IsLidRol(Dm(), y));
    EXPECT_FALSE(IsLidRolLijstop(Dm()));
    ZetDocumentgroep(Dm(), x);
    EXPECT_EQ(GetOpslagtabel(Dm()), QStringLiteral("TavB_") + x);
    EXPECT_THROW(ZetDocumentgroep(Dm(), y), ETavFout);
    // The refused choice must leave the earlier one in force.
    EXPECT_EQ(GetOpslagtabel(Dm()), QStringLiteral("TavB_") + x);
    BepaalAutoFilter(Dm());
    EXPECT_FALSE(IsLijstOperator());
    EXPECT_TRUE(AutoFilterActief());  // not a list operator: limited to the own client list

    // A login without a group: the filter matches nothing.
    AlsLogin(zonder);
    EXPECT_FALSE(GetUserAccounts(Dm(), zonder, groepen, true));
    EXPECT_EQ(Dm().LaatsteFout(), QStringLiteral("Geen documentgroep voor gebruiker ") + zonder + QStringLiteral(" gevonden"));
    // An empty filter would mean no restriction, as on the unsecured database, so having no group
    // needs a condition that is false for every row.
    EXPECT_EQ(MaakBlobtabelFilter(Dm()), QStringLiteral("(1 = 0)"));
    // A name of blanks alone counts as empty and gives a different error from a name without
    // groups.
    EXPECT_FALSE(GetUserAccounts(Dm(), QStringLiteral("  "), groepen, true));
    EXPECT_EQ(Dm().LaatsteFout(), QStringLiteral("GetUserAccounts: Username is leeg"));
}

TEST_P(RechtenTest, RechtOpDocumentFaaltGesloten)
{
    if (!IsPostgres())
        GTEST_SKIP() << "rights are checked only on a secured server database";
    const QString x = Rol(QStringLiteral("h12dx"));
    const QString lid = Rol(QStringLiteral("h12dlid"));
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_") + x, false));
    VoerUit(QStringLiteral("GRANT ") + x + QStringLiteral(" TO ") + lid);
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('") + lid + QStringLiteral("', 1)"));
    QSqlQuery q(Dm().Verbinding());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '") + lid + QStringLiteral("'")));
    ASSERT_TRUE(q.next());
    const qint64 gebruiker = q.value(0).toLongLong();
    // The administrator stores both documents, since the member has no right on the second group.
    AlsLogin(ibtest::PgParameters().user);
    ZetDocumentgroep(Dm(), x);
    TTavDocumentRec inX;
    inX.SoortDocument = QStringLiteral("Bswkvk9661");
    // This record names no table, so the document goes to the group chosen above; the second
    // record names its own table. The call also fills in the record's ID, which the checks below
    // use.
    BergDocumentUitStream(Dm(), "a", inX);
    TTavDocumentRec inDorop;
    inDorop.SoortDocument = QStringLiteral("Bswkvk9661");
    inDorop.Blobtabel = QStringLiteral("TavB_qx_dorop");
    BergDocumentUitStream(Dm(), "b", inDorop);

    AlsLogin(lid);
    EXPECT_TRUE(RechtOpDocument(Dm(), gebruiker, inX.ID));
    EXPECT_FALSE(RechtOpDocument(Dm(), gebruiker, inDorop.ID));
    // A plain refusal is silent. Only a question that fails, such as one about an unknown ID,
    // shows a message.
    EXPECT_TRUE(m_meldingen.isEmpty());
    // Questions that cannot be answered are refused, with the message shown.
    EXPECT_FALSE(RechtOpDocument(Dm(), 98765, inX.ID));
    EXPECT_FALSE(RechtOpDocument(Dm(), gebruiker, 98765));
    ASSERT_EQ(m_meldingen.size(), 2);
    EXPECT_TRUE(m_meldingen[0].contains(QStringLiteral("Fout in RechtOpDocument:\r\nGebruiker met ID = 98765 niet gevonden")))
        << m_meldingen[0].toStdString();
    // User ID 0 is the logged-in user.
    ModuleStaat(Dm()).HuidigeGebruiker.ID = gebruiker;
    EXPECT_TRUE(RechtOpDocument(Dm(), 0, inX.ID));
}

// The rights on a send report follow its send record: the storage group,
// the list operators, period 99 and the personal client list, and the right
// on the return's document.
TEST_P(RechtenTest, RechtOpAangifteVanEenVerzendrecord)
{
    TVerzendStatusRec rec;
    rec.KlantID = 1;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.BelastingMiddel = 1;
    rec.Blobtabel = QStringLiteral("TavB_wat_dan_ook");
    if (!IsPostgres()) {
        // The file database grants every right.
        EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), 0, rec));
        return;
    }
    ASSERT_TRUE(MaakDatabaseGereed(Dm()));  // the code rows a return row refers to
    const QString x = Rol(QStringLiteral("h12ax"));
    const QString y = Rol(QStringLiteral("h12ay"));
    const QString lid = Rol(QStringLiteral("h12alid"));
    const QString lijstop = Rol(QStringLiteral("h12alijst"));
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_") + x, false));
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_") + y, false));
    VoerUit(QStringLiteral("GRANT ") + x + QStringLiteral(" TO ") + lid);
    VoerUit(QStringLiteral("GRANT ") + x + QStringLiteral(" TO ") + lijstop);
    // CREATE ROLE has no IF NOT EXISTS, hence the block. This role has a fixed name and is not put
    // in m_rollen, so TearDown leaves it in place.
    VoerUit(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qx_lijstop') THEN "
                           "CREATE ROLE qx_lijstop NOLOGIN; END IF; END $$"));
    VoerUit(QStringLiteral("GRANT qx_lijstop TO ") + lijstop);
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('") + lid + QStringLiteral("', 1)"));
    QSqlQuery q(Dm().Verbinding());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '") + lid + QStringLiteral("'")));
    ASSERT_TRUE(q.next());
    const qint32 gebruiker = q.value(0).toInt();
    VoerUit(QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MAX(ID) FROM TavKlanten")) && q.next());
    rec.KlantID = q.value(0).toInt();
    // The return's document lies in group y, where the member has no right.
    AlsLogin(ibtest::PgParameters().user);
    // The record still names a group that was granted to nobody; an administrator is allowed all
    // the same.
    EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), gebruiker, rec));  // an administrator
    ZetDocumentgroep(Dm(), y);
    TTavDocumentRec document;
    document.SoortDocument = QStringLiteral("Bswkvk9661");
    BergDocumentUitStream(Dm(), "a", document);
    // Client, year, period and tax kind equal those in rec, which ties the record to this return
    // and so to the document in group y.
    VoerUit(QStringLiteral("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, DocumentID, "
                           "HuidigeStatusID, HuidigeTaakCode) VALUES (%1, 2021, 40, 1, 0, %2, 0, 300)")
                .arg(rec.KlantID)
                .arg(document.ID));

    AlsLogin(lid);
    ModuleStaat(Dm()).HuidigeGebruiker.ID = gebruiker;
    rec.Blobtabel = QStringLiteral("TavB_") + y;
    EXPECT_FALSE(HeeftRechtOpAangifte(Dm(), 0, rec));  // no right on the record's group
    rec.Blobtabel = QStringLiteral("TavB_") + x;
    EXPECT_FALSE(HeeftRechtOpAangifte(Dm(), 0, rec));  // no right on the return's document
    // Same record and group as the refusal above, but without a client there is no return whose
    // document could stand in the way.
    TVerzendStatusRec zonderKlant = rec;
    zonderKlant.KlantID = 0;
    EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), 0, zonderKlant));
    // Period 99: the personal client list decides for a user outside qx_dorop.
    TVerzendStatusRec periode99 = rec;
    // The return was stored under period 40, so its document plays no part here. Between the
    // refusal and the grant only the row in the client list changes.
    periode99.Periode = 99;
    EXPECT_FALSE(HeeftRechtOpAangifte(Dm(), 0, periode99));
    VoerUit(QStringLiteral("INSERT INTO TavKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (%1, %2, 'j', 1)")
                .arg(rec.KlantID)
                .arg(gebruiker));
    EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), 0, periode99));
    // The return's document moved to group x: now it may be seen.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET Blobtabel = 'TavB_%1' WHERE ID = %2").arg(x).arg(document.ID));
    EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), 0, rec));
    // Back to group y, where the list operator has no right either, so the grant below cannot come
    // from the document's group.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET Blobtabel = 'TavB_%1' WHERE ID = %2").arg(y).arg(document.ID));
    // A list operator sees every return of the groups he may use.
    AlsLogin(lijstop);
    EXPECT_TRUE(HeeftRechtOpAangifte(Dm(), gebruiker, rec));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'\n').toStdString();
}

// A password change reaches the server only as its SCRAM verifier: with
// every definition logged, the server's log holds no clear password, and the
// new password logs in (also one that the login normalises).
TEST_P(RechtenTest, WachtwoordWijzigen)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    // The path as the server sees it: pg_stat_file and pg_read_file open the file on the server's
    // side.
    const QString serverLog = qEnvironmentVariable("IB_PG_LOG");
    if (serverLog.isEmpty())
        GTEST_SKIP() << "IB_PG_LOG (the test server's log) not set";
    const QString login = Rol(QStringLiteral("h12ww"));
    VoerUit(QStringLiteral("ALTER ROLE ") + login + QStringLiteral(" LOGIN PASSWORD 'Oud-wachtwoord1'"));
    // Holds for this session only, so the password change must run over this same connection to be
    // logged. The check on the ALTER ROLE text further down proves that it did.
    VoerUit(QStringLiteral("SET log_statement = 'ddl'"));
    // Only what the server logs from here on counts.
    const auto logLengte = [&] {
        // A failed query gives -1, which the assertion on the start position catches.
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("SELECT size FROM pg_stat_file(?)"));
        q.addBindValue(serverLog);
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 logBegin = logLengte();
    ASSERT_GE(logBegin, 0) << "server log not readable";
    // Tries a password over a separate connection, as the main one is already logged in. The inner
    // block destroys the QSqlDatabase object before removeDatabase, which Qt requires to release
    // the connection properly.
    const auto kanInloggen = [&](const QString& wachtwoord) {
        bool open = false;
        {
            QSqlDatabase db = Dm().MaakEigenVerbinding(QStringLiteral("h12_nieuw"));
            db.setUserName(login);
            db.setPassword(wachtwoord);
            open = db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("h12_nieuw"));
        return open;
    };

    // Contains a quote, a backslash and a question mark, characters with a meaning in SQL text or
    // as a placeholder.
    const QString nieuw = QStringLiteral("Nieuw'W\\8 ?kz3Q");
    EXPECT_FALSE(WijzigWachtwoord(Dm(), QStringLiteral("fout"), nieuw, login));
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].contains(QStringLiteral("Het oude wachtwoord is niet juist")));
    ASSERT_TRUE(WijzigWachtwoord(Dm(), QStringLiteral("Oud-wachtwoord1"), nieuw, login));
    EXPECT_TRUE(kanInloggen(nieuw));
    EXPECT_FALSE(kanInloggen(QStringLiteral("Oud-wachtwoord1")));

    // A no-break space becomes a blank and a soft hyphen disappears, at the
    // change as at the login.
    const QString metAccenten = QStringLiteral("Wacht\u00A0w\u00F3\u00F3rd\u00AD-9x");
    // The password set just before serves as the old one, so the order of the changes matters.
    ASSERT_TRUE(WijzigWachtwoord(Dm(), nieuw, metAccenten, login));
    EXPECT_TRUE(kanInloggen(metAccenten));

    QSqlQuery log(Dm().Verbinding());
    log.prepare(QStringLiteral("SELECT pg_read_file(?, ?, ?)"));
    log.addBindValue(serverLog);
    log.addBindValue(logBegin);
    // If the log was 5000 bytes long at the start and is 7200 now, 2200 bytes are read from
    // position 5000.
    log.addBindValue(logLengte() - logBegin);
    ASSERT_TRUE(log.exec()) << log.lastError().text().toStdString();
    ASSERT_TRUE(log.next());
    const QString tekst = log.value(0).toString();
    // Comes before the search for passwords, because an empty or wrong stretch of log would pass
    // that search too.
    EXPECT_TRUE(tekst.contains(QStringLiteral("ALTER ROLE \"") + login + QStringLiteral("\" WITH PASSWORD 'SCRAM-SHA-256$4096:")))
        << "statement not logged";
    // Fragments free of quotes, backslashes, no-break spaces and soft hyphens, so they would be
    // found whether the password was logged as typed, escaped or normalised.
    for (const QString& geheim : {QStringLiteral("kz3Q"), QStringLiteral("w\u00F3\u00F3rd")})
        EXPECT_FALSE(tekst.contains(geheim)) << "the server log holds a password";
}

// A TEST_P runs only for the parameters of an instantiation. The tests tell the kinds of database
// apart with IsPostgres().
IB_DB_TESTS(RechtenTest);

}  // namespace
