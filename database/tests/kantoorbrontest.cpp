// Office and user identity read from the client database.
#include "database/kantoorbron.h"
#include "database/kantoren.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"

namespace {

// Fills offices, addresses, inspections and users with plain SQL and checks what the registered
// database source makes of them in the current office and current user. Each test inserts its rows
// first, then registers the source, loads by ID and compares the result of HuidigKantoor. That
// identity and the registered source are shared by the whole program and outlive a test, so
// TearDown clears both.
class KantoorBronTest : public ibtest::VolledigeDbTest {
protected:
    // The source and the loaded identity go before the base class ends its part, so that a next
    // test does not start with the office of this one.
    void TearDown() override
    {
        RegistreerKantoorBron(nullptr);
        WisKantoorIdentiteit();
        VolledigeDbTest::TearDown();
    }
    // Takes the highest ID as that of the row just inserted, so it must be called before another
    // insert into the same table. An empty table gives NULL, which becomes 0.
    qint32 LaatsteID(const QString& tabel)
    {
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS M FROM ") + tabel);
        return q.Waarde(QStringLiteral("M")).toInt();
    }
};

TEST_P(KantoorBronTest, LaadtKantoorMetAdressenInspectiesEnGebruikers)
{
    // The fixture may have marked the test as skipped; the statements below need its database.
    if (IsSkipped()) return;
    VoerUit("INSERT INTO TavInspecties (BeCode, Plaats, SoortInsp) VALUES (4711, 'Utrecht', 'P')");
    VoerUit("INSERT INTO TavAdressen (StraatPostbus, Huisnr, Postcode, Plaats) VALUES ('Dorpsstraat', '1', '1234AB', 'Ede')");
    const qint32 bezoek = LaatsteID("TavAdressen");
    VoerUit("INSERT INTO TavAdressen (StraatPostbus, Plaats) VALUES ('Postbus 9', 'Zwolle')");
    const qint32 post = LaatsteID("TavAdressen");
    // The two name columns differ on purpose: the plain one has O'Brien and the accented one
    // O'Briën, so the result shows which was read. The doubled quotes are SQL for one quote within
    // a text.
    VoerUit(QStringLiteral("INSERT INTO TavKantoren (BECONnr, Kantoornaam, Kantoornaam_A, KiParticulierenNr, BezoekAdresID, "
                           "PostAdresID, Telefoon) VALUES ('123456', 'Kantoor O''Brien', 'Kantoor O''Briën', 4711, %1, "
                           "%2, '030-123')")
                .arg(bezoek)
                .arg(post));
    const qint32 kantoor = LaatsteID("TavKantoren");
    // The user is tied to the office by KantoorID; his office name and BECON number below are
    // those of that office row.
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, KantoorID, Naam, GebrAchternaam, Flag) "
                           "VALUES ('piet', %1, 'Piet', 'Jansen', 1)")
                .arg(kantoor));
    const qint32 piet = LaatsteID("TavGebruikers");

    RegistreerDatabaseKantoorBron();
    ASSERT_TRUE(LaadKantoorEnGebruikers(kantoor, piet, 0));
    const THuidigKantoor& k = HuidigKantoor();
    EXPECT_EQ(k.ID, kantoor);
    EXPECT_EQ(k.Naam, QStringLiteral("Kantoor O'Briën"));
    EXPECT_EQ(k.BECONnr, QStringLiteral("123456"));
    // Built from the inspection with BeCode 4711: place Utrecht and kind P give "Utrecht P". No
    // inspection was entered for entrepreneurs, so that description stays empty.
    EXPECT_EQ(k.KiParticulierenOms, QStringLiteral("Utrecht P"));
    EXPECT_EQ(k.KiOndernemersOms, QString());
    EXPECT_EQ(k.BezoekAdres.Postcode, QStringLiteral("1234AB"));
    EXPECT_EQ(k.PostAdres.StraatPostbus, QStringLiteral("Postbus 9"));
    EXPECT_EQ(HuidigeGebruiker(0).Achternaam, QStringLiteral("Jansen"));
    EXPECT_EQ(HuidigeGebruiker(0).KantoorBECONnr, QStringLiteral("123456"));
    EXPECT_EQ(HuidigeGebruiker(0).Kantoornaam, QStringLiteral("Kantoor O'Briën"));

    // No office has this ID, as kantoor is the highest one. A failed load returns false and leaves
    // the office loaded before in place.
    EXPECT_FALSE(LaadKantoor(kantoor + 100));
    EXPECT_EQ(HuidigKantoor().ID, kantoor);
}

// The README's statements by which an office enters its own name, visiting
// address and BECON number in the office row that a new database holds.
TEST_P(KantoorBronTest, KantoorgegevensMetDeStatementsUitDeReadme)
{
    if (IsSkipped()) return;
    // The statements below choose the row with MIN(ID); this ID has to be that same row for the
    // load further on to show the changes.
    const qint32 kantoor = GetHoofdkantoorID(Dm());
    VoerUit("INSERT INTO TavAdressen (StraatPostbus, Huisnr, Postcode, Plaats) "
            "VALUES ('Stationsweg', '12', '3811AB', 'Amersfoort')");
    VoerUit("UPDATE TavKantoren SET Kantoornaam = 'Belastingadvies De Vries', "
            "Kantoornaam_A = 'Belastingadvies De Vries', BECONnr = '123456', Telefoon = '033-1234567', "
            "Email = 'info@devries.nl', BezoekAdresID = (SELECT MAX(ID) FROM TavAdressen) "
            "WHERE ID = (SELECT MIN(ID) FROM TavKantoren)");
    // The visiting address was linked above by MAX(ID), so the postal address may be inserted only
    // now; otherwise that subquery would have picked this row.
    VoerUit("INSERT INTO TavAdressen (StraatPostbus, Postcode, Plaats) VALUES ('Postbus 55', '3800AB', 'Amersfoort')");
    VoerUit("UPDATE TavKantoren SET PostAdresID = (SELECT MAX(ID) FROM TavAdressen) "
            "WHERE ID = (SELECT MIN(ID) FROM TavKantoren)");
    RegistreerDatabaseKantoorBron();
    ASSERT_TRUE(LaadKantoor(kantoor));
    const THuidigKantoor& k = HuidigKantoor();
    EXPECT_EQ(k.Naam, QStringLiteral("Belastingadvies De Vries"));
    EXPECT_EQ(k.BECONnr, QStringLiteral("123456"));
    EXPECT_EQ(k.BezoekAdres.StraatPostbus, QStringLiteral("Stationsweg"));
    EXPECT_EQ(k.BezoekAdres.Postcode, QStringLiteral("3811AB"));
    EXPECT_EQ(k.PostAdres.StraatPostbus, QStringLiteral("Postbus 55"));
}

// An office written by another program with only its accented name field
// has that name; the default name, also with blanks around it, shows none.
TEST_P(KantoorBronTest, KantoornaamUitHetGevuldeVeld)
{
    if (IsSkipped()) return;
    RegistreerDatabaseKantoorBron();
    // The first two fields are pieces of SQL, with their own quotes or the word NULL, and are put
    // into the statement as they stand. The last two are the name expected after loading and the
    // name expected on show.
    const struct {
        const char* plat;
        const char* metAccenten;
        const char* naam;
        const char* getoond;
    } gevallen[] = {
        {"NULL", "'Kantoor Müller'", "Kantoor Müller", "Kantoor Müller"},
        {"'Kantoor Muller'", "NULL", "Kantoor Muller", "Kantoor Muller"},
        {"'Uw (standaard) kantoornaam '", "NULL", "Uw (standaard) kantoornaam ", ""},
        {"NULL", "'Uw (standaard) kantoornaam'", "Uw (standaard) kantoornaam", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        VoerUit(QStringLiteral("INSERT INTO TavKantoren (BECONnr, Kantoornaam, Kantoornaam_A) VALUES ('1', %1, %2)")
                    .arg(QString::fromUtf8(g.plat), QString::fromUtf8(g.metAccenten)));
        ASSERT_TRUE(LaadKantoor(LaatsteID("TavKantoren")));
        // The loaded name keeps its blanks: the third case still ends in one here, while
        // KantoornaamOmTeTonen gives an empty text for it.
        EXPECT_EQ(HuidigKantoor().Naam, QString::fromUtf8(g.naam));
        EXPECT_EQ(KantoornaamOmTeTonen(HuidigKantoor().Naam), QString::fromUtf8(g.getoond));
    }
}

IB_DB_TESTS(KantoorBronTest);

}  // namespace
