// Setting a new workflow status: what is offered per task and direction, the
// medium a filing status records, the confirmation, and the status lines of a
// return and its partner written together on SQLite and PostgreSQL.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "foundation/tavfout.h"
#include "workflow/nieuwestatus.h"

namespace {

// The offer per task, the medium, the date limits and the confirmation text are checked as plain
// functions. The database tests then set a status on a return, with or without a partner, and read
// back the current status of both. They show that the lines are stored together or not at all,
// also when one of the caller's own steps fails.
TEST(NieuweStatus, AanbodPerTaakEnRichting)
{
    // Comparing whole vectors also fixes the order in which the statuses are offered.
    EXPECT_EQ(AangebodenStatussen(500, true), (std::vector<int>{5000, 5100, 5200}));
    EXPECT_EQ(AangebodenStatussen(500, false), (std::vector<int>{5300, 3900, 9998}));
    EXPECT_EQ(AangebodenStatussen(900, true).size(), 16u);
    EXPECT_EQ(AangebodenStatussen(999, false), (std::vector<int>{6350, 3900, 2900}));
    EXPECT_TRUE(AangebodenStatussen(100, true).empty());
    // The three statuses offered forward from task 500 need no confirmation. 5300, offered in the
    // other direction, does need it and also unlocks the return.
    for (int s : {5000, 5100, 5200}) EXPECT_TRUE(IsStatusZonderBevestiging(s)) << s;
    EXPECT_FALSE(IsStatusZonderBevestiging(5300));
    EXPECT_TRUE(IsOntgrendelStatus(5300));
    EXPECT_FALSE(IsOntgrendelStatus(3300));
}

TEST(NieuweStatus, VerzendMedium)
{
    // The current medium is kept where it fits the status: 6200 keeps n, and 6150 keeps d and w.
    // Otherwise the status sets its own, so p becomes e under 6200 and i under 6150.
    const struct {
        int status;
        const char* huidig;
        const char* verwacht;
    } gevallen[] = {
        {6200, "n", "n"}, {6200, "p", "e"}, {6200, "", "e"},  {6150, "d", "d"}, {6150, "w", "w"},
        {6150, "p", "i"}, {6150, "", "i"},  {6400, "e", "p"}, {6500, "e", "g"}, {6600, "e", "z"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(VerzendMediumVoorStatus(g.status, QLatin1String(g.huidig)), QLatin1String(g.verwacht))
            << g.status << " " << g.huidig;
}

TEST(NieuweStatus, DatumWaarschuwingEnBevestiging)
{
    // Today is passed in as a fixed date, so the result doesn't depend on the clock.
    const QDate vandaag(2022, 3, 10);
    // Both limits are inclusive: 21 days back and 3 days ahead pass, which here means 17 February
    // up to 13 March.
    EXPECT_FALSE(IsStatusDatumAfwijkend(vandaag.addDays(-21), vandaag));
    EXPECT_TRUE(IsStatusDatumAfwijkend(vandaag.addDays(-22), vandaag));
    EXPECT_FALSE(IsStatusDatumAfwijkend(vandaag.addDays(3), vandaag));
    EXPECT_TRUE(IsStatusDatumAfwijkend(vandaag.addDays(4), vandaag));
    EXPECT_EQ(BevestigStatusTekst(3900, QStringLiteral("Terug"), true, false),
              QStringLiteral("De nieuwe status van de aangifte wordt: \n--- Terug ---\nDe aangifte wordt ontgrendeld"
                             "\nWeet u zeker dat u deze status wilt zetten?"));
    EXPECT_EQ(BevestigStatusTekst(6200, QStringLiteral("X"), false, true),
              QStringLiteral("De nieuwe status van de aangifte wordt: \n--- X ---\nDeze status wordt normaliter "
                             "automatisch gezet.\nDe aangifte wordt vergrendeld\nWeet u zeker dat u deze status wilt "
                             "zetten?"));
}

class NieuweStatusDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
    }
    qint32 Aangifte(int taak)
    {
        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, taak);
        // Just the return's ID is handed back, so the client is kept here for the partner lookup.
        m_laatsteKlant = k.ID;
        return r.ID;
    }
    qint32 m_laatsteKlant = 0;
};

TEST_P(NieuweStatusDbTest, PartnerRegelInDezelfdeTransactie)
{
    const qint32 aangever = Aangifte(300);
    // The partner has to be made last: the lookup below uses the client of the latest return.
    const qint32 partner = Aangifte(300);
    EXPECT_EQ(PartnerAangifteID(Dm(), m_laatsteKlant, 2021), partner);
    // Client 0 stands for no partner and gives return 0, the value that also means no partner when
    // a status is set.
    EXPECT_EQ(PartnerAangifteID(Dm(), 0, 2021), 0);
    int stappen = 0;
    // Both steps raise the same counter, so a total of 2 shows that each ran once or one ran
    // twice, but not that both were skipped.
    const TNieuweStatusStappen tel{[&] { ++stappen; }, [&] { ++stappen; }};
    ZetNieuweStatus(Dm(), aangever, partner, 3300, QStringLiteral(" klaar "), 7, QStringLiteral("10012022"), tel);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), aangever), 3300);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), partner), 3300);
    EXPECT_EQ(stappen, 2);

    // 6200 is no partner status: only the return's own line.
    const qint32 alleen = Aangifte(300);
    // The partner is passed here as well, so its unchanged 3300 comes from the status and not from
    // a missing ID. Empty steps are accepted.
    ZetNieuweStatus(Dm(), alleen, partner, 6200, QString(), 7, QString(), {});
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), alleen), 6200);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), partner), 3300);
}

TEST_P(NieuweStatusDbTest, FoutBijPartnerBewaartNiets)
{
    const qint32 aangever = Aangifte(300);
    const qint32 partner = 987654;  // no such return: its line cannot be added
    const int voor = GetHuidigeStatusCode(Dm(), aangever);
    EXPECT_THROW(ZetNieuweStatus(Dm(), aangever, partner, 3300, QString(), 7, QString(), {}), ETavFout);
    // The return itself exists and could take the line, so its unchanged status and task show that
    // the partner's failure undid the whole change. The transaction must be closed too, or later
    // writes would end up inside it.
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), aangever), voor);
    EXPECT_EQ(GetAangifteTaakCode(Dm(), aangever), 300);
    EXPECT_FALSE(Dm().InTransactie());

    // A failing send-date step stores no line either.
    const TNieuweStatusStappen faal{[] { throw ETavFout(QStringLiteral("verzenddatum")); }, {}};
    // No partner is involved, so the error can come only from the first step. It passes through to
    // the caller, and the status stays as read at the start.
    EXPECT_THROW(ZetNieuweStatus(Dm(), aangever, 0, 6200, QString(), 7, QString(), faal), ETavFout);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), aangever), voor);
}

IB_DB_TESTS(NieuweStatusDbTest);

}  // namespace
