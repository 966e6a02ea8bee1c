// Offices, users and per-program user settings on a complete client database.
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/idstringlist.h"
#include "foundation/tavfout.h"

namespace {

// Stores offices, users and program settings through the database functions and reads them back,
// partly with direct SQL counts. Several checks concern the state that ModuleStaat keeps beside
// the tables: the loaded office list with its count, and the current user. That state does not
// follow each write by itself: a new office appears in the list only after a forced reload,
// whereas ZetKantoorVanGebruiker changes both the row and the current user.
class KantorenTest : public ibtest::VolledigeDbTest {
protected:
    // Reads the first column by whatever name the database gives it, since COUNT(*) has no alias
    // in these statements.
    int Tel(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Waarde(d.VeldNamen().first()).toInt();
    }
    // Only the visiting address is filled in. BergKantoor puts the ID of the new row into the
    // record, and that ID is returned.
    qint32 NieuwKantoor(const QString& becon, const QString& naam)
    {
        TTavKantoorRec rec;
        rec.BECONnr = becon;
        rec.Kantoornaam = naam;
        rec.BezoekAdres.StraatPostbus = QStringLiteral("Stationsweg");
        rec.BezoekAdres.Huisnr = QStringLiteral("2");
        BergKantoor(Dm(), rec);
        return rec.ID;
    }
};

TEST_P(KantorenTest, OfficeListLinesAndMainOffice)
{
    const qint32 klein = NieuwKantoor(QStringLiteral("123"), QStringLiteral("Kantoor Één"));
    const qint32 groot = NieuwKantoor(QStringLiteral("987654"), QStringLiteral("Hoofd"));
    // The BECON number is set to the right in six places and followed by two blanks: "123" becomes
    // three blanks, 123, two blanks and the name.
    EXPECT_EQ(GetKantoorOmschrijving(klein), QStringLiteral("   123  Kantoor Één"));
    EXPECT_EQ(ModuleStaat(Dm()).AantalKantoren, 2);
    // The main office is the second one stored here, so it is not simply the office with the
    // lowest ID.
    EXPECT_EQ(GetHoofdkantoorID(Dm()), groot);

    // An office added after loading is not in the list, and asking for it
    // does not reload the list.
    const qint32 later = NieuwKantoor(QStringLiteral("5"), QStringLiteral("Later"));
    EXPECT_EQ(GetKantoorOmschrijving(later), QString());
    EXPECT_EQ(GetKantoorOmschrijving(0), QString());
    // The value true forces the reload; after it the count goes from 2 to 3.
    VulKantorenLijst(Dm(), true);
    EXPECT_EQ(ModuleStaat(Dm()).AantalKantoren, 3);
    // The first entry carries ID 0 and so stands for no office; AantalKantoren does not count it.
    EXPECT_EQ(ModuleStaat(Dm()).Kantorenlijst.GetID(0), 0);

    TTavKantoorRec rec;
    ASSERT_TRUE(GetKantoor(Dm(), klein, rec));
    EXPECT_EQ(rec.Kantoornaam, QStringLiteral("Kantoor Één"));
    EXPECT_EQ(rec.BezoekAdres.StraatPostbus, QStringLiteral("Stationsweg"));
    EXPECT_EQ(GetKantoorBECONnr(klein), QStringLiteral("123"));
    // Counts the uses of the address row; only this office refers to it.
    EXPECT_EQ(TelAdresGebruik(Dm(), rec.BezoekAdres.ID), 1);
}

TEST_P(KantorenTest, MainOfficeIsCreatedOnce)
{
    const qint32 eerste = GetHoofdkantoorID(Dm());
    EXPECT_NE(eerste, 0);
    // The second call must find the office of the first and not add another, hence the count of
    // one row below.
    EXPECT_EQ(GetHoofdkantoorID(Dm()), eerste);
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavKantoren")), 1);
    EXPECT_EQ(GetKantoornaam(eerste), QStringLiteral("Uw (standaard) kantoornaam"));
}

TEST_P(KantorenTest, AddressEnteredForExistingOfficeIsLinked)
{
    const qint32 id = NieuwKantoor(QStringLiteral("1"), QStringLiteral("K"));
    // Clears the link directly in the table, so that the office is read with a postal address
    // whose ID is 0.
    VoerUit(QStringLiteral("UPDATE TavKantoren SET PostAdresID = NULL WHERE ID = ") + QString::number(id));
    TTavKantoorRec rec;
    ASSERT_TRUE(GetKantoor(Dm(), id, rec));
    ASSERT_EQ(rec.PostAdres.ID, 0);
    rec.PostAdres.StraatPostbus = QStringLiteral("Postbus 55");
    // The office exists but its postal address does not: the save has to add an address row and
    // put its ID in the office row.
    BergKantoor(Dm(), rec);
    TTavKantoorRec terug;
    ASSERT_TRUE(GetKantoor(Dm(), id, terug));
    EXPECT_NE(terug.PostAdres.ID, 0);
    // Storing splits a post box: "Postbus 55" leaves 55 in Huisnr2.
    EXPECT_EQ(terug.PostAdres.Huisnr2, QStringLiteral("55"));
}

TEST_P(KantorenTest, UserNamesAndFunctionList)
{
    TTavGebruikerRec alleenLogin;
    alleenLogin.Gebruikersnaam = QStringLiteral("jdevries");
    BergGebruiker(Dm(), alleenLogin);
    TTavGebruikerRec gelezen;
    ASSERT_TRUE(GetGebruiker(Dm(), alleenLogin.ID, gelezen));
    // With no name parts filled in, the login name serves as the name.
    EXPECT_EQ(gelezen.Naam, QStringLiteral("jdevries"));
    EXPECT_EQ(GetGebruikersNaam(Dm(), alleenLogin.ID), QStringLiteral("jdevries"));
    EXPECT_EQ(GetGebruikersNaam(Dm(), 4711), QString());
    EXPECT_TRUE(GebruikerActief(Dm(), alleenLogin.ID));
    EXPECT_EQ(ZoekGebruikerOpNaam(Dm(), QStringLiteral("jdevries")), alleenLogin.ID);

    TTavGebruikerRec metDelen;
    metDelen.Gebruikersnaam = QStringLiteral("pb");
    metDelen.GebrVoorvoegsels = QStringLiteral("P.");
    metDelen.GebrTussenvoegsels = QStringLiteral("van");
    metDelen.GebrAchternaam = QStringLiteral("Berg");
    metDelen.Verwijderd = true;
    BergGebruiker(Dm(), metDelen);
    // The name is put together from the parts and written back into the record that was passed, so
    // no second read is needed.
    EXPECT_EQ(metDelen.Naam, QStringLiteral("P. van Berg"));
    EXPECT_FALSE(GebruikerActief(Dm(), metDelen.ID));

    // Even with an empty function table the list must hold one entry, with ID 0, for having no
    // function.
    VoerUit(QStringLiteral("DELETE FROM TavFunctieCode"));
    TIDstringlist lijst;
    VulFunctieLijst(Dm(), lijst);
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Strings(0), QStringLiteral("(geen functie)"));
    EXPECT_EQ(lijst.GetID(0), 0);
}

TEST_P(KantorenTest, OfficeOfUserAndProgramSettings)
{
    // No user has this ID, so the call must throw. The transaction level of 0 afterwards shows
    // that nothing was left open.
    ModuleStaat(Dm()).HuidigeGebruiker.ID = 999;
    EXPECT_THROW(ZetKantoorVanGebruiker(Dm(), 1), ETavFout);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);

    TTavGebruikerRec g;
    g.Gebruikersnaam = QStringLiteral("a");
    BergGebruiker(Dm(), g);
    const qint32 kantoor = NieuwKantoor(QStringLiteral("77"), QStringLiteral("K"));
    ModuleStaat(Dm()).HuidigeGebruiker = g;
    ZetKantoorVanGebruiker(Dm(), kantoor);
    // Both places are checked: the current user in memory here, and his row through a fresh read
    // below.
    EXPECT_EQ(ModuleStaat(Dm()).HuidigeGebruiker.KantoorID, kantoor);
    TTavGebruikerRec terug;
    ASSERT_TRUE(GetGebruiker(Dm(), g.ID, terug));
    EXPECT_EQ(terug.KantoorID, kantoor);

    TTavProgrammaGebruikerRec p;
    p.GebruikerID = static_cast<qint32>(g.ID);
    p.Programma = QStringLiteral("ib2021");
    const QByteArray eerste("eerste"), tweede("tweede");
    BergProgrammaGebruiker(Dm(), p, &eerste);
    // Same user and same program, so this replaces the first data: one row remains and it holds
    // "tweede".
    BergProgrammaGebruiker(Dm(), p, &tweede);
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavProgrammaGebruikers")), 1);
    TTavAdoQuery q(cursorsoort::Vooruit);
    ASSERT_TRUE(SelectProgrammaGebruiker(Dm(), q, p.GebruikerID, p.Programma));
    QByteArray gelezen;
    TTavProgrammaGebruikerRec r;
    LeesProgrammaGebruikerRec(Dm(), q, r, &gelezen);
    EXPECT_EQ(gelezen, tweede);
    // This record has a program but no user; such settings are refused with an exception.
    TTavProgrammaGebruikerRec zonder;
    zonder.Programma = QStringLiteral("x");
    EXPECT_THROW(BergProgrammaGebruiker(Dm(), zonder, &eerste), ETavFout);
}

}  // namespace

IB_DB_TESTS(KantorenTest);
