// Clients and offices found by tax number, a client's tax number and names,
// duplicate returns, and return rows found from a send-status record.
#include "database/aangifteinfo.h"
#include "database/aangifteinfostatus.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/tavdataset.h"
#include "database/verzendstatusrec.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

// Stores small sets of clients, persons, companies, offices and returns, and checks what the
// lookups give back: the ID as result, with names, numbers and counts through reference
// parameters. Persoon and Bedrijf both build on Klant, so a test makes a client of either kind in
// one call and adds rarer rows with its own SQL. Error messages are caught in m_meldingen instead
// of being shown, which lets a test check their text or their absence.
class KlantOpzoekenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers OK at once and keeps the text, so that no dialog waits for a user. The lambda
        // holds this and may therefore run only while the fixture lives.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return mr::OK;
        };
    }

    // A flag other than 1 is also written with an UPDATE, so that the row has it regardless of
    // what BergKlant stores for a new client.
    qint32 Klant(int flag = 1)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.Flag = flag;
        BergKlant(Dm(), k);
        if (flag != 1)
            VoerUit(QStringLiteral("UPDATE TavKlanten SET Flag = %1 WHERE ID = %2").arg(flag).arg(k.ID));
        return k.ID;
    }
    // The initials are always "J.", so expected names read "J. Jansen", or "J. de Jansen" with an
    // infix. The flag comes before the infix: a caller that wants an infix must pass the flag too.
    qint32 Persoon(const QString& bsn, const QString& achternaam, int flag = 1, const QString& tussen = QString())
    {
        const qint32 id = Klant(flag);
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Voorvoegsels, Tussenvoegsels, Achternaam) "
                               "VALUES (%1, '%2', 'J.', '%3', '%4')")
                    .arg(id)
                    .arg(bsn, tussen, achternaam));
        return id;
    }
    // The number is stored exactly as given, without padding; the test with a seven-digit number
    // depends on that.
    qint32 Bedrijf(const QString& fi, const QString& naam, int flag = 1)
    {
        const qint32 id = Klant(flag);
        VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, FiNummer, Bedrijfsnaam) VALUES (%1, '%2', '%3')")
                    .arg(id)
                    .arg(fi, naam));
        return id;
    }

    // Messages in the order they were raised; a test that expects none checks that the list is
    // empty.
    QStringList m_meldingen;
};

TEST_P(KlantOpzoekenTest, BedrijfOpFiNummerTeltVerwijderdeMeeMaarKiestDeActieve)
{
    // The deleted company is stored after the active one, so a lookup that simply took the newest
    // row would give the wrong client.
    const qint32 actief = Bedrijf(QStringLiteral("812345678"), QStringLiteral("Actief BV"));
    Bedrijf(QStringLiteral("812345678"), QStringLiteral("Oud BV"), 0);  // deleted, made later
    QString naam;
    int aantal = 0;
    // The fourth argument decides whether deleted companies are counted: true gives 2, false gives
    // 1. The client chosen is the active one both times.
    EXPECT_EQ(ZoekBedrijfOpFiNummerAantal(Dm(), QStringLiteral("812345678"), naam, true, aantal), actief);
    EXPECT_EQ(aantal, 2);
    EXPECT_EQ(naam, QStringLiteral("Actief BV"));
    EXPECT_EQ(ZoekBedrijfOpFiNummerAantal(Dm(), QStringLiteral("812345678"), naam, false, aantal), actief);
    EXPECT_EQ(aantal, 1);
    EXPECT_EQ(ZoekBedrijfOpFiNummerAantal(Dm(), QString(), naam, true, aantal), 0);
}

TEST_P(KlantOpzoekenTest, KlantOpNummerZoektPerBelastingmiddel)
{
    // Person and company share one number, so only the kind of tax can decide between them. The
    // third client has no company row and shows which kinds fall back to a person.
    const qint32 persoon = Persoon(QStringLiteral("123456782"), QStringLiteral("Jansen"), 1, QStringLiteral("de"));
    const qint32 bedrijf = Bedrijf(QStringLiteral("123456782"), QStringLiteral("Jansen BV"));
    const qint32 alleenPersoon = Persoon(QStringLiteral("111222333"), QStringLiteral("Pietersen"));
    // Kind 1 finds the person, kind 3 prefers the company but accepts a person, and kind 4 accepts
    // only a company: 111222333 gives a client for 3 and 0 for 4. Dots in the number are ignored,
    // and text without digits finds nothing.
    const struct {
        const char* nummer;
        int middel;
        qint32 klant;
        bool isBedrijf;
        const char* naam;
    } gevallen[] = {
        {"1234.56.782", 1, persoon, false, "J. de Jansen"},
        {"123456782", 3, bedrijf, true, "Jansen BV"},
        {"123456782", 4, bedrijf, true, "Jansen BV"},
        {"111222333", 3, alleenPersoon, false, "J. Pietersen"},
        {"111222333", 4, 0, true, ""},
        {"geen nummer", 1, 0, false, ""},
    };
    for (const auto& g : gevallen) {
        // Both outputs start with a wrong value, so a lookup that leaves them alone fails. The
        // name must be emptied even when no client is found.
        QString naam = QStringLiteral("oud");
        bool isBedrijf = !g.isBedrijf;
        EXPECT_EQ(ZoekKlantOpNummer(Dm(), QLatin1String(g.nummer), g.middel, naam, isBedrijf, false), g.klant)
            << g.nummer << " " << g.middel;
        EXPECT_EQ(naam, QLatin1String(g.naam)) << g.nummer << " " << g.middel;
        // Without a client isBedrijf has no meaning, so it is not compared.
        if (g.klant != 0) {
            EXPECT_EQ(isBedrijf, g.isBedrijf) << g.nummer << " " << g.middel;
        }
    }
}

TEST_P(KlantOpzoekenTest, FiNummerVanKlantPerBelastingmiddel)
{
    // Seven digits are stored and nine come back: 1234567 becomes 001234567.
    const qint32 bedrijf = Bedrijf(QStringLiteral("1234567"), QStringLiteral("Klein BV"));
    QString nummer = QStringLiteral("oud");
    ZoekFiNummer(Dm(), bedrijf, 3, nummer);
    EXPECT_EQ(nummer, QStringLiteral("001234567"));
    EXPECT_TRUE(m_meldingen.isEmpty());

    // Kind 1 does not look at companies, so this client has no number for it. The earlier result
    // is cleared and one message is raised.
    ZoekFiNummer(Dm(), bedrijf, 1, nummer);
    EXPECT_TRUE(nummer.isEmpty());
    // ASSERT rather than EXPECT, because first() below needs an element.
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen.first().contains(QStringLiteral("ZoekFiNummer: Klant met KlantID = %1 niet gevonden").arg(bedrijf)))
        << m_meldingen.first().toStdString();

    // A client with both rows: the company's number comes first for the kinds
    // that look in both.
    const qint32 beide = Persoon(QStringLiteral("999999990"), QStringLiteral("Beide"));
    VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, FiNummer) VALUES (%1, '100000009')").arg(beide));
    ZoekFiNummer(Dm(), beide, 3, nummer);
    EXPECT_EQ(nummer, QStringLiteral("100000009"));
    // Kind 2 takes the person's number from the same client for which kind 3 gave the company's.
    ZoekFiNummer(Dm(), beide, 2, nummer);
    EXPECT_EQ(nummer, QStringLiteral("999999990"));
}

TEST_P(KlantOpzoekenTest, NamenVoorBelastingmiddel)
{
    const qint32 persoon = Persoon(QStringLiteral("123456782"), QStringLiteral("Jansen"), 1, QStringLiteral("van"));
    const qint32 bedrijf = Bedrijf(QStringLiteral("812345678"), QStringLiteral("Hoofd BV"));
    // This branch name holds only for sub number 2 under kind 3.
    VoerUit(QStringLiteral("INSERT INTO TavSubBedrijven (KlantID, SubNummer, BelastingMiddel, Bedrijfsnaam, Flag) "
                           "VALUES (%1, 2, 3, 'Filiaal Zuid', 1)")
                .arg(bedrijf));
    // For a person the sort name is the bare surname and the display name has initials and infix.
    // A company gives its branch name when the sub number exists (2) and its main name otherwise
    // (5 or 0). The unknown kind 9 leaves both names empty.
    const struct {
        qint32 klant;
        int middel, sub;
        const char* sorteer;
        const char* weergave;
    } gevallen[] = {
        {persoon, 3, 1, "Jansen", "J. van Jansen"},
        {persoon, 1, 0, "Jansen", "J. van Jansen"},
        {bedrijf, 3, 2, "Filiaal Zuid", "Filiaal Zuid"},
        {bedrijf, 3, 5, "Hoofd BV", "Hoofd BV"},
        {bedrijf, 4, 0, "Hoofd BV", "Hoofd BV"},
        {persoon, 9, 0, "", ""},
    };
    for (const auto& g : gevallen) {
        QString sorteer, weergave;
        GeefKlantNamenVoorMiddel(Dm(), g.klant, g.middel, g.sub, sorteer, weergave);
        EXPECT_EQ(sorteer, QLatin1String(g.sorteer)) << g.klant << " " << g.middel;
        EXPECT_EQ(weergave, QLatin1String(g.weergave)) << g.klant << " " << g.middel;
    }
    QString naam;
    GetKlantNaam(Dm(), persoon, naam);
    EXPECT_EQ(naam, QStringLiteral("J. van Jansen"));
}

TEST_P(KlantOpzoekenTest, KantoorOpBeconnummer)
{
    // The offices below refer to areas 1 and 2, so two area rows are stored first.
    for (int i = 0; i < 2; ++i)
        VoerUit(QStringLiteral("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                               "VALUES ('g%1', 'Standaardopslagtabel', 'Standaardopslagtabel', 0, 1)")
                    .arg(i));
    VoerUit(QStringLiteral("INSERT INTO TavKantoren (BECONnr, Kantoornaam, RvxID) VALUES ('123456', 'Kantoor Één', 1)"));
    VoerUit(QStringLiteral("INSERT INTO TavKantoren (BECONnr, Kantoornaam, RvxID) VALUES ('123456', NULL, 2)"));
    VoerUit(QStringLiteral("INSERT INTO TavKantoren (BECONnr, Kantoornaam, RvxID) VALUES ('123456', 'Kantoor Twee', 1)"));
    // The lowest ID belongs to the office inserted first, "Kantoor Één".
    TTavDataSet ids(cursorsoort::Statisch, QStringLiteral("SELECT ID FROM TavKantoren ORDER BY ID"));
    const qint32 een = ids.Waarde(QStringLiteral("ID")).toInt();

    QString naam;
    // With an empty name the choice between the two named offices is left open: only a found
    // office with a name is required.
    const qint32 eerste = ZoekKantoorOpBECONnr(Dm(), QStringLiteral("123456"), naam);
    EXPECT_NE(eerste, 0);
    EXPECT_FALSE(naam.isEmpty()) << "the office of the highest area without a name is passed over";
    // The name is input as well as output: it picks one of the offices that share a number. Case,
    // accents and the hyphen do not count in the match, and the stored spelling comes back.
    naam = QStringLiteral("kantoor-een");
    EXPECT_EQ(ZoekKantoorOpBECONnr(Dm(), QStringLiteral("123456"), naam), een);
    EXPECT_EQ(naam, QStringLiteral("Kantoor Één"));
    // An empty number finds nothing and, unlike ZoekKlantOpNummer, leaves the name as it was.
    naam = QStringLiteral("x");
    EXPECT_EQ(ZoekKantoorOpBECONnr(Dm(), QString(), naam), 0);
    EXPECT_EQ(naam, QStringLiteral("x"));
    // A value from an imported file is a value, never SQL.
    naam.clear();
    EXPECT_EQ(ZoekKantoorOpBSNofFiConsulent(Dm(), QStringLiteral("1' OR '1'='1"), naam), 0);
    // A column name cannot be bound as a value in SQL; this text, which is no column name, raises
    // an error instead of being searched with.
    EXPECT_THROW(ZoekKantoorOpVeld(Dm(), QStringLiteral("ID = ID OR 1"), QStringLiteral("1"), naam), ETavFout);
}

TEST_P(KlantOpzoekenTest, DubbeleAangiften)
{
    const qint32 klant = Persoon(QStringLiteral("123456782"), QStringLiteral("Jansen"));
    // Stores a document and its link to the client with the same flag, and returns the document's
    // ID. MAX(ID) must be read right after the insert to be that document.
    auto document = [&](const char* naam, int flag) {
        VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Bestandsnaam, SoortDocument, Flag) VALUES ('%1', 'IB2021', %2)")
                    .arg(QLatin1String(naam))
                    .arg(flag));
        TTavDataSet id(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS M FROM TavDocumenten"));
        VoerUit(QStringLiteral("INSERT INTO TavKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (%1, %2, %3)")
                    .arg(klant)
                    .arg(id.Waarde(QStringLiteral("M")).toInt())
                    .arg(flag));
        return id.Waarde(QStringLiteral("M")).toInt();
    };
    // One active and one deleted document are no duplicate, so the list keeps just the line it
    // already had.
    const int eerste = document("a.ib", 1);
    document("prullenbak.ib", 0);
    QStringList lijst{QStringLiteral("bestaand")};
    EXPECT_FALSE(ZoekDubbeleAangiften(Dm(), QStringLiteral("IB2021"), lijst));
    EXPECT_EQ(lijst, QStringList{QStringLiteral("bestaand")});

    // The second active document makes the duplicate. The report is appended after the existing
    // line: an empty line, the client's name, then the numbered files.
    const int tweede = document("b.ib", 1);
    EXPECT_TRUE(ZoekDubbeleAangiften(Dm(), QStringLiteral("IB2021"), lijst));
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("bestaand"), QString(), QStringLiteral("J. Jansen:"),
                                  QStringLiteral("   1. a.ib (id=%1)").arg(eerste),
                                  QStringLiteral("   2. b.ib (id=%1)").arg(tweede)}));
}

TEST_P(KlantOpzoekenTest, AangifteVanVerzendstatusrecord)
{
    VulCodeTabellen(Dm());
    const qint32 verwijderd = Persoon(QStringLiteral("123456782"), QStringLiteral("Weg"), 0);
    TTavAangifteRec aangifte;
    aangifte.KlantID = verwijderd;
    aangifte.Jaar = 2021;
    aangifte.Periode = 40;
    aangifte.BelastingMiddel = 1;
    BergAangifteInfo(Dm(), aangifte);
    // Stops here on 0, because 0 is also the answer for "not found" and the comparisons below
    // would prove nothing.
    ASSERT_NE(aangifte.ID, 0);

    // The record has a number but no KlantID. The first two lookups find the client through that
    // number; GetAangifteIDVanRec needs the KlantID and answers 0 until it is filled in.
    TVerzendStatusRec rec;
    rec.FiNummer = QStringLiteral("123456782");
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.BelastingMiddel = 1;
    // Only a deleted client has the number: it is still found.
    EXPECT_EQ(GeefAangifteIDVanStatusRec(rec), aangifte.ID);
    TTavAdoQuery query(cursorsoort::Vooruit);
    ASSERT_TRUE(SelectAangifteInfoVanStatusRec(Dm(), query, rec));
    EXPECT_EQ(GetIntVeld(query, QStringLiteral("ID")), aangifte.ID);
    EXPECT_EQ(GetAangifteIDVanRec(Dm(), rec), 0) << "no KlantID in the record";

    rec.KlantID = verwijderd;
    EXPECT_EQ(GetAangifteIDVanRec(Dm(), rec), aangifte.ID);
    // Out of range: the select answers false, the ID lookup raises.
    rec.Periode = 100;
    EXPECT_FALSE(SelectAangifteInfoVanStatusRec(Dm(), query, rec));
    EXPECT_THROW(GetAangifteIDVanRec(Dm(), rec), ERangeError);
    // The period is made valid again, so that only the year 1980 can cause the next refusal.
    rec.Periode = 40;
    rec.Jaar = 1980;
    EXPECT_FALSE(SelectAangifteInfoVanStatusRec(Dm(), query, rec));
}

IB_DB_TESTS(KlantOpzoekenTest);

}  // namespace
