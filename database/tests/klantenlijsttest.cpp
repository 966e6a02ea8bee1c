// Personal client lists, who handles a return, and notes on a complete
// client database.
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <map>

namespace {

// Tests the personal client list, the choice of who handles a return, notes, and the undoing of a
// migration. SetUp makes two users and logs in the first; the helpers then add clients and
// client-year rows and read back the link rows as a letter plus a flag, such as "a1".
// BijwerkenKlantenlijst combines the year rows with the links already present, guided by the
// current year from GetHuidigJaar. That year is held in ModuleStaat, so rows that decide it have
// to be inserted before it is first asked for.
class KlantenlijstTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // Without a working database from the base class the inserts below cannot run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both users start with BijwerkenNodig set, so their lists count as out of date.
        // PostgreSQL takes TRUE for a boolean column, the other database takes 1.
        for (const char* naam : {"u", "ander"})
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag, BijwerkenNodig) VALUES ('%1', 1, %2)")
                        .arg(QLatin1String(naam), IsPostgres() ? QStringLiteral("TRUE") : QStringLiteral("1")));
        // Relies on the user table being empty, so that the two inserts get IDs 1 and 2 in that
        // order.
        m_u = 1;
        m_ander = 2;
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_u;
    }
    // Makes a client of type "p" without a person record, which is enough for the link and year
    // rows. BergKlant fills in the ID.
    qint32 NieuweKlant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        BergKlant(Dm(), k);
        return k.ID;
    }
    // Stores who handled the client in one year. A 0 means that the role is not taken.
    void Jaarrij(qint32 klant, qint32 jaar, qint32 accordant, qint32 assistent, qint32 assistent2)
    {
        TUitschatveldenRec r;
        r.KlantID = klant;
        r.Jaar = jaar;
        r.AccordantID = accordant;
        r.AssistentID = assistent;
        r.Assistent2ID = assistent2;
        BergUitSchatVelden(Dm(), r);
    }
    // The kind "Dorlin2023" with year 2023 makes 2022 the current year. The second kind has a
    // later year but another code, and must not count.
    void HuidigJaar2022()
    {
        VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Jaar) VALUES ('Dorlin2023', 2023)"));
        VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Jaar) VALUES ('Anders', 2030)"));
    }
    // Letter and flag of the user's row per client.
    std::map<qint32, QString> Rijen(qint32 gebruiker)
    {
        std::map<qint32, QString> uit;
        TTavDataSet d(cursorsoort::Statisch, QStringLiteral("SELECT KlantID, Relatie, Flag FROM TavKlantenGebruikers WHERE GebruikerID = ") +
                                                 QString::number(gebruiker));
        for (; !d.Eof(); d.Next())
            uit[d.Waarde(QStringLiteral("KlantID")).toInt()] =
                d.Waarde(QStringLiteral("Relatie")).toString() + d.Waarde(QStringLiteral("Flag")).toString();
        return uit;
    }
    // Reads the column itself, so that a check does not lean on what is kept in memory.
    bool BijwerkenNodig(qint32 gebruiker)
    {
        TTavDataSet d(cursorsoort::Vooruit,
                      QStringLiteral("SELECT BijwerkenNodig FROM TavGebruikers WHERE ID = ") + QString::number(gebruiker));
        return d.Waarde(QStringLiteral("BijwerkenNodig")).toBool();
    }
    qint32 m_u = 0;
    qint32 m_ander = 0;
};

TEST_P(KlantenlijstTest, RebuildMergesTheFourLetters)
{
    HuidigJaar2022();
    EXPECT_EQ(GetHuidigJaar(Dm()), 2022);
    // Three new clients the user is accordant of, in either table.
    const qint32 a1 = NieuweKlant(), a2 = NieuweKlant(), a3 = NieuweKlant();
    // The rebuild looks at the current year and the one before: a1 counts through 2022 as
    // accordant, a2 through 2021 as second assistant.
    Jaarrij(a1, 2022, m_u, 0, 0);
    Jaarrij(a2, 2021, 0, 0, m_u);
    TTavBtwJaarRec btw;
    btw.KlantID = a3;
    btw.Jaar = 2022;
    btw.AccordantID = m_u;
    VulCodeTabellen(Dm());
    // The third client has no client-year row at all; only this VAT year ties him to the user.
    BergBtwJaar(Dm(), btw);
    // Hand-added and handled, hand-added never handled, struck off but
    // handled, struck off and no longer handled, automatic and no longer
    // handled, handled only long ago, and a row of the user struck off before.
    const qint32 jHandled = NieuweKlant(), jNooit = NieuweKlant(), nHandled = NieuweKlant(), nWeg = NieuweKlant(),
                 aWeg = NieuweKlant(), oud = NieuweKlant(), xTerug = NieuweKlant();
    Jaarrij(jHandled, 2021, 0, m_u, 0);
    Jaarrij(nHandled, 2022, m_u, 0, 0);
    // 2019 lies before the two years that count, so this client must not get a row.
    Jaarrij(oud, 2019, m_u, 0, 0);
    Jaarrij(xTerug, 2022, 0, m_u, 0);
    // The other user handles this client now, so the automatic link made below has lost its
    // ground.
    Jaarrij(aWeg, 2022, m_ander, 0, 0);
    KoppelKlantenGebruikers(Dm(), jHandled, m_u, QStringLiteral("j"));
    KoppelKlantenGebruikers(Dm(), jNooit, m_u, QStringLiteral("j"));
    KoppelKlantenGebruikers(Dm(), nHandled, m_u, QStringLiteral("n"));
    KoppelKlantenGebruikers(Dm(), nWeg, m_u, QStringLiteral("n"));
    KoppelKlantenGebruikers(Dm(), aWeg, m_u, QStringLiteral("a"));
    KoppelKlantenGebruikers(Dm(), xTerug, m_u, QStringLiteral("a"));
    // Sets the flag straight in the table to imitate a row struck off earlier. As the user handles
    // this client in 2022, the rebuild has to bring it back.
    VoerUit(QStringLiteral("UPDATE TavKlantenGebruikers SET Flag = 0 WHERE KlantID = ") + QString::number(xTerug));
    EXPECT_FALSE(KlantenlijstActueel(Dm()));

    QString titel;
    int stappen = 0, maximum = 0;
    bool beeindigd = false;
    // The progress routines are replaced by ones that write into the locals above, so that the
    // announced maximum can be compared with the steps really made.
    VoortgangDiensten().init = [&](const QString& t, int m, bool) { titel = t, maximum = m; };
    VoortgangDiensten().stap = [&](int) { ++stappen; };
    VoortgangDiensten().einde = [&] { beeindigd = true; };
    BijwerkenKlantenlijst(Dm(), m_u);
    // Put back before the locals that the routines refer to go out of scope.
    HerstelVoortgangDiensten();
    EXPECT_EQ(titel, QStringLiteral("Aanmaken persoonlijke persoonlijke klantenlijst"));
    EXPECT_EQ(maximum, 5);
    EXPECT_EQ(stappen, 5);
    EXPECT_TRUE(beeindigd);
    // Handled clients get "a1", and so does the hand-added jHandled, whose "j" turns into "a". The
    // hand-added client never handled keeps "j1". A struck-off client keeps "n1" while handled and
    // becomes "x0" once he is not, as does an automatic one. The client of 2019 is absent.
    const std::map<qint32, QString> verwacht{{a1, "a1"},       {a2, "a1"},     {a3, "a1"},    {jHandled, "a1"},
                                             {jNooit, "j1"},   {nHandled, "n1"}, {nWeg, "x0"}, {aWeg, "x0"},
                                             {xTerug, "a1"}};
    EXPECT_EQ(Rijen(m_u), verwacht);
    // The rebuild works for one user only: the other gets no rows, although he handles aWeg.
    EXPECT_TRUE(Rijen(m_ander).empty());
    EXPECT_FALSE(BijwerkenNodig(m_u));
    EXPECT_TRUE(KlantenlijstActueel(Dm()));
    // Setting the mark again makes the list out of date without any change in its rows.
    ZetBijwerkenNodig(Dm(), m_u, true);
    EXPECT_FALSE(KlantenlijstActueel(Dm()));
    // A row with "n" has flag 1 and still does not put the client on the list: it records that the
    // user struck him off.
    EXPECT_FALSE(KlantInLijstGebruiker(Dm(), nHandled, m_u));
    EXPECT_FALSE(KlantInLijstGebruiker(Dm(), aWeg, m_u));
    EXPECT_TRUE(KlantInLijstGebruiker(Dm(), jNooit, m_u));

    // The join lists exactly the clients on the list.
    TTavDataSet lijst(cursorsoort::Statisch, QStringLiteral(" SELECT TavKlanten.ID\r\n FROM ") + MaakJoinKlantenGebruiker(m_u));
    // Of the nine rows, "n1" and the two with "x0" fall away. That leaves a1, a2, a3, jHandled,
    // jNooit and xTerug.
    EXPECT_EQ(lijst.RecordCount(), 6);
}

// A database of this program alone has no "Dorlin" kinds: the current year
// is the tax year, and the clients the user handled in it or the year before
// join his list.
TEST_P(KlantenlijstTest, WithoutDorlinKindsTheTaxYearCounts)
{
    const qint32 ditJaar = NieuweKlant(), vorigJaar = NieuweKlant(), volgendJaar = NieuweKlant();
    Jaarrij(ditJaar, 2021, m_u, 0, 0);
    Jaarrij(vorigJaar, 2020, 0, 0, m_u);
    // A year after the current one does not count, even when the user is accordant in it.
    Jaarrij(volgendJaar, 2022, m_u, 0, 0);
    EXPECT_EQ(GetHuidigJaar(Dm()), 2021);
    BijwerkenKlantenlijst(Dm(), m_u);
    const std::map<qint32, QString> verwacht{{ditJaar, "a1"}, {vorigJaar, "a1"}};
    EXPECT_EQ(Rijen(m_u), verwacht);
    EXPECT_FALSE(BijwerkenNodig(m_u));
}

TEST_P(KlantenlijstTest, WithoutCurrentYearNothingChanges)
{
    const qint32 k = NieuweKlant();
    Jaarrij(k, 2022, m_u, 0, 0);
    // No year could be found.
    ModuleStaat(Dm()).HuidigJaarCache = 0;
    // With 0 as the current year the rebuild must leave rows and mark alone. Were the mark cleared
    // here, the empty list would pass for up to date.
    BijwerkenKlantenlijst(Dm(), m_u);
    EXPECT_EQ(GetHuidigJaar(Dm()), 0);
    EXPECT_TRUE(Rijen(m_u).empty());
    EXPECT_TRUE(BijwerkenNodig(m_u));
    EXPECT_FALSE(KlantenlijstActueel(Dm()));
}

TEST_P(KlantenlijstTest, LinkingLettersAndZeroKeys)
{
    const qint32 k = NieuweKlant();
    // The case of the letter matters: a capital X is stored like another letter, while the small x
    // further down removes the row.
    KoppelKlantenGebruikers(Dm(), k, m_u, QStringLiteral("X"));
    EXPECT_EQ(Rijen(m_u).at(k), QStringLiteral("X1"));
    KoppelKlantenGebruikers(Dm(), k, m_ander, QStringLiteral("j"));
    KoppelKlantenGebruikers(Dm(), k, m_u, QStringLiteral("x"));
    // Only the link of this user is gone; the other user's link with the same client stays.
    EXPECT_TRUE(Rijen(m_u).empty());
    EXPECT_EQ(Rijen(m_ander).size(), 1u);

    // A 0 key is refused before any row is touched.
    const struct {
        // The last case has both keys 0 and expects the message about the client, so the client
        // key is looked at first.
        qint32 klant, gebruiker;
        const char* melding;
    } gevallen[] = {{0, m_ander, "OntkoppelKlantGebruiker: KlantID = 0"},
                    {k, 0, "OntkoppelKlantGebruiker: GebruikerID = 0"},
                    {0, 0, "OntkoppelKlantGebruiker: KlantID = 0"}};
    for (const auto& g : gevallen) {
        try {
            OntkoppelKlantGebruiker(Dm(), g.klant, g.gebruiker);
            // Reached only when no exception came. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << g.melding;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), QLatin1String(g.melding));
        }
    }
    // None of the refused calls may have removed the remaining link.
    EXPECT_EQ(Rijen(m_ander).size(), 1u);
    EXPECT_THROW(KoppelKlantenGebruikers(Dm(), 0, m_u, QStringLiteral("j")), ETavFout);
}

TEST_P(KlantenlijstTest, WhoHandlesAReturn)
{
    VulCodeTabellen(Dm());
    const qint32 k = NieuweKlant();
    // The other user is second assistant for 2021 and the remaining roles are empty, so he is the
    // one found through the year row.
    Jaarrij(k, 2021, 0, 0, m_ander);
    TTavAangifteRec a;
    a.KlantID = k;
    a.Jaar = 2021;
    a.Periode = 40;
    a.BelastingMiddel = 1;
    a.HuidigeTaakCode = 200;
    BergAangifteInfo(Dm(), a);
    // No one has been assigned task 300 yet, so the answer comes from the client-year row.
    EXPECT_EQ(BepaalBehandelaar(Dm(), a.ID, 300), m_ander);

    // An assigned task in the workflow decides.
    BijwerkenPlanning(Dm(), a.ID, 300, 0, m_u);
    EXPECT_EQ(BepaalBehandelaar(Dm(), a.ID, 300), m_u);

    // Without a client-year row: the checking task's assignee, else the
    // logged-in user.
    TTavAangifteRec b = a;
    // With ID 0 the copy is stored as a new return; with the copied ID it would stand for the
    // first one.
    b.ID = 0;
    b.Jaar = 2020;
    BergAangifteInfo(Dm(), b);
    // For 2020 there is neither a year row nor an assigned task, which leaves the logged-in user.
    EXPECT_EQ(BepaalBehandelaar(Dm(), b.ID, 300), m_u);
    BijwerkenPlanning(Dm(), b.ID, 400, 0, m_ander);
    // Task 300 itself is still unassigned; the person assigned to task 400 now goes before the
    // logged-in user.
    EXPECT_EQ(BepaalBehandelaar(Dm(), b.ID, 300), m_ander);
    // Being second assistant is enough for this check.
    EXPECT_TRUE(IsAssistentOfAccordant(k, 2021, m_ander));
    EXPECT_FALSE(IsAssistentOfAccordant(k, 2021, m_u));
}

TEST_P(KlantenlijstTest, NotesFoundThroughTheirPrefix)
{
    VulCodeTabellen(Dm());
    TTavAangifteRec a;
    a.KlantID = NieuweKlant();
    a.Jaar = 2021;
    a.Periode = 40;
    a.BelastingMiddel = 1;
    a.HuidigeTaakCode = 200;
    BergAangifteInfo(Dm(), a);

    TTavNotitieRec n;
    n.AangifteID = a.ID;
    n.SubForm = QStringLiteral("Personen");
    n.Pagina = QStringLiteral("Cliëntgegevens");
    n.Titel = QStringLiteral("Let op");
    // Three hundred characters is chosen to pass the text limit where a database has a smaller
    // one; the length check below allows for both cases.
    n.Tekst = QString(300, QLatin1Char('t'));
    n.DatumDeadline = QStringLiteral("01052022");
    BergNotitie(Dm(), n);
    EXPECT_TRUE(NotitieBestaat(Dm(), a.ID, QStringLiteral("Personen"), 0, QStringLiteral("Cliëntgegevens")));
    // The same form and page with another number is a different note.
    EXPECT_FALSE(NotitieBestaat(Dm(), a.ID, QStringLiteral("Personen"), 1, QStringLiteral("Cliëntgegevens")));

    // A second store updates the note found through the prefix.
    n.Titel = QStringLiteral("Nog steeds");
    BergNotitie(Dm(), n);
    TTavAdoQuery q(cursorsoort::Statisch);
    ASSERT_TRUE(SelectNotities(Dm(), q, a.ID, 0, QStringLiteral("Cliëntgegevens"), QStringLiteral("Personen")));
    // Still one row: the second store changed the first note and did not add one.
    EXPECT_EQ(q.RecordCount(), 1);
    TTavNotitieRec gelezen;
    LeesNotitieRec(Dm(), q, gelezen);
    // The search uses a shortened page name, but the note itself must keep the whole name with its
    // accent.
    EXPECT_EQ(gelezen.Pagina, QStringLiteral("Cliëntgegevens"));
    EXPECT_EQ(gelezen.Titel, QStringLiteral("Nog steeds"));
    // The text comes back cut to MaxTekstLengte when that is under 300, and whole otherwise.
    EXPECT_EQ(gelezen.Tekst.size(), Dm().MaxTekstLengte() < 300 ? Dm().MaxTekstLengte() : 300);
    EXPECT_EQ(gelezen.DatumDeadline, QStringLiteral("01052022"));

    QString sleutel = QStringLiteral("  Cliëntgegevens");
    // The key drops the leading blanks and stops before the first accented letter: from
    // "Cliëntgegevens" only "Cli" is left. The result false goes with a name that was cut short.
    EXPECT_FALSE(MaakNotitieSleutel(sleutel));
    EXPECT_EQ(sleutel, QStringLiteral("Cli"));
    // The form is named but the page is not, and a note cannot be stored without its page.
    TTavNotitieRec fout;
    fout.AangifteID = a.ID;
    fout.SubForm = QStringLiteral("Personen");
    try {
        BergNotitie(Dm(), fout);
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("BergNotitie: naam Pagina ontbreekt"));
    }
}

TEST_P(KlantenlijstTest, UndoingAMigrationRestoresTheDocument)
{
    // The document starts with flag 0. It and the migration are the first rows in their tables,
    // which is why both are called 1 below.
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag) VALUES (0)"));
    VoerUit(QStringLiteral("INSERT INTO TavMigratie (DatumGemaakt, MigratieStatus, AangifteDocID)"
                           " VALUES ('2022-01-01 00:00:00', 1, 1)"));
    // Keys of 0 are turned down with false and no exception; the call after it still finds the
    // migration.
    EXPECT_FALSE(MaakMigratieOngedaan(Dm(), 0, 0));
    ASSERT_TRUE(MaakMigratieOngedaan(Dm(), 1, 1));
    TTavDataSet doc(cursorsoort::Vooruit, QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = 1"));
    EXPECT_EQ(doc.Waarde(QStringLiteral("Flag")).toInt(), 1);
    // After the undo the document has flag 1 again and the migration row itself is gone.
    TTavDataSet mig(cursorsoort::Vooruit, QStringLiteral("SELECT COUNT(*) AS N FROM TavMigratie"));
    EXPECT_EQ(mig.Waarde(QStringLiteral("N")).toInt(), 0);
}

IB_DB_TESTS(KlantenlijstTest);

}  // namespace
