// Objection and appeal of a return: stage statuses, carry-over and storing
// with status lines, planning and review statuses (SQLite and PostgreSQL).
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/uitschatvelden.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "workflow/bezwaarberoep.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Builds a stage with a fixed assessment date and the filing deadline that belongs to it: 1 March
// 2021 plus 42 days is 12 April. The ids, the filing and ruling dates and the result stay at their
// defaults, so a test sets just what it is about.
TTavBezwaarRec Fase(int code, const char* status)
{
    TTavBezwaarRec f;
    f.BezwBerpCode = code;
    f.BezwaarStatus = QLatin1String(status);
    f.Dagtekening = QStringLiteral("01032021");
    f.IndienenVoor = QStringLiteral("12042021");
    return f;
}

TEST(BezwaarBeroep, StatusOfAStage)
{
    const QString vandaag = QStringLiteral("15062021");
    TTavBezwaarRec f = Fase(60, "j");
    // Nothing filed yet: the status carries today's date, and its term is the filing deadline less
    // the 10 days passed as second argument, 12 April minus 10 being 2 April.
    EXPECT_EQ(BepaalStatus(f, 10, vandaag), (TFaseStatus{9000, vandaag, QStringLiteral("02042021")}));
    f.DatumProForma = QStringLiteral("05032021");
    EXPECT_EQ(BepaalStatus(f, 10, vandaag).Code, 9050);
    f.DatumIngediend = QStringLiteral("10032021");
    f.UitspraakVoor = QStringLiteral("24052021");
    // Once filed, the status takes the filing date instead of today, and the term is the ruling
    // deadline itself, without the 10 days taken off.
    EXPECT_EQ(BepaalStatus(f, 10, vandaag), (TFaseStatus{9100, QStringLiteral("10032021"), QStringLiteral("24052021")}));
    f.DatumUitspraak = QStringLiteral("01052021");
    // The same record is reused with its filing date still set, so these rows also show that a
    // ruling date outranks a filing date. The result code means something only together with the
    // stage: 3 gives 9230 in stage 60, 9660 in 80 and 9730 in 90.
    const struct {
        int code, resultaat, status;
    } uitspraken[] = {{60, 1, 9210}, {60, 3, 9230}, {60, 4, 9200}, {70, 4, 9570}, {70, -1, 9530},
                      {80, 3, 9660}, {90, 3, 9730}, {90, 2, 9750}};
    for (const auto& u : uitspraken) {
        f.BezwBerpCode = u.code;
        f.ResultaatCode = u.resultaat;
        EXPECT_EQ(BepaalStatus(f, 10, vandaag).Code, u.status) << u.code << " " << u.resultaat;
    }
    // Still deliberating: the ruling date plus 42 - 2 x DT days.
    f.ResultaatCode = 0;
    // With 10 as DT that is 42 - 20 = 22 days, and 1 May plus 22 is 23 May.
    EXPECT_EQ(BepaalStatus(f, 10, vandaag).Termijn, QStringLiteral("23052021"));
    EXPECT_EQ(BepaalStatus(Fase(70, "i"), 10, vandaag), (TFaseStatus{9590, vandaag, QString()}));
    // Status "o" yields a code for the objection only, the same 9230 as a ruling with result 3;
    // the appeal gets 0, meaning no status. A stage code outside the known ones, such as 50, also
    // gives 0.
    EXPECT_EQ(BepaalStatus(Fase(60, "o"), 10, vandaag).Code, 9230);
    EXPECT_EQ(BepaalStatus(Fase(70, "o"), 10, vandaag).Code, 0);
    EXPECT_EQ(BepaalStatus(Fase(60, "n"), 10, vandaag).Code, 0);
    EXPECT_EQ(BepaalStatus(Fase(50, "j"), 10, vandaag).Code, 0);
}

TEST(BezwaarBeroep, ReviewStatusesAndTheirGroups)
{
    TTavBezwaarRec f = Fase(60, "j");
    // The dates are added one by one on the same record, and the furthest step reached decides: 7
    // with nothing filed, 9 after a pro forma, 10 after the filing.
    EXPECT_EQ(AanslagStatusVanFase(f), 7);
    f.DatumProForma = QStringLiteral("05032021");
    EXPECT_EQ(AanslagStatusVanFase(f), 9);
    f.DatumIngediend = QStringLiteral("10032021");
    EXPECT_EQ(AanslagStatusVanFase(f), 10);
    f.DatumUitspraak = QStringLiteral("01052021");
    // Results 0 and -1 both count as a ruling still undecided and give 15. An unknown result such
    // as 7 falls back to 10, the status of a filed stage, although the ruling date is set.
    for (const auto& [resultaat, status] : {std::pair{1, 20}, {2, 25}, {3, 17}, {4, 17}, {0, 15}, {-1, 15}, {7, 10}}) {
        f.ResultaatCode = resultaat;
        EXPECT_EQ(AanslagStatusVanFase(f), status) << resultaat;
    }
    EXPECT_EQ(AanslagStatusVanFase(Fase(60, "n")), 20);
    EXPECT_EQ(AanslagStatusVanFase(Fase(60, "o")), 0);
    EXPECT_EQ(AanslagStatusVanFase(Fase(60, "")), 1);
    // Statuses in one group are interchangeable for the review: ZetAanslagStatus leaves a stored 3
    // alone when asked for 1, which EquivalentReviewStatusIsKept checks against the database.
    EXPECT_TRUE(GelijkwaardigeStatus(1, 3));
    EXPECT_TRUE(GelijkwaardigeStatus(25, 999));
    EXPECT_FALSE(GelijkwaardigeStatus(5, 20));
}

TEST(BezwaarBeroep, OutcomesCarryForward)
{
    std::array<TTavBezwaarRec, 4> fasen;
    for (size_t i = 0; i < 4; ++i) fasen[i].BezwBerpCode = kBezwaarFasen[i];
    fasen[0] = Fase(60, "o");
    fasen[0].AanslagID = 5;
    VolgendeFase(fasen);
    EXPECT_EQ(fasen[1].AanslagID, 5);
    EXPECT_EQ(fasen[1].Dagtekening, QStringLiteral("01032021"));
    // The contested assessment moves to the appeal and is not copied: the skipped objection ends
    // with id 0, so the assessment belongs to one stage at a time.
    EXPECT_EQ(fasen[0].AanslagID, 0);

    // Leap-frog cassation from the appeal.
    fasen[1].BezwaarStatus = QStringLiteral("j");
    fasen[1].DatumUitspraak = QStringLiteral("01092021");
    fasen[1].AanslagUitsprID = 8;
    fasen[1].ResultaatCode = 4;
    // Result 4 on the appeal passes over index 2 and opens index 3. The ruling's assessment (8)
    // becomes the contested one there and the ruling date its assessment date, while index 2 must
    // stay empty.
    VolgendeFase(fasen);
    EXPECT_EQ(fasen[3].BezwaarStatus, QStringLiteral("j"));
    EXPECT_EQ(fasen[3].AanslagID, 8);
    EXPECT_EQ(fasen[3].Dagtekening, QStringLiteral("01092021"));
    EXPECT_TRUE(fasen[2].BezwaarStatus.isEmpty());
}

class BezwaarBeroepTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // Messages are collected and answered with 1 instead of shown. The lambda holds this
        // fixture's address, so TearDown has to put the default services back before the fixture
        // is destroyed.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.Flag = 1;
        BergKlant(Dm(), k);
        m_klant = k.ID;
        // The return must exist before the assessments, because Aanslag() reads m_aangifte. The
        // two assessments start at 5 and 1, values that differ from the statuses the tests expect
        // after storing.
        m_aangifte = ibtest::NieuweAangifteRij(Dm(), k.ID, 800).ID;
        m_aanslag = Aanslag(k.ID, 5);
        m_uitspraak = Aanslag(k.ID, 1);
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }
    qint32 Aanslag(qint32 klant, int status)
    {
        TAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = 110;
        a.AanslagCode = QStringLiteral("DEF");
        a.AangifteID = m_aangifte;
        a.WijktAf = status;
        a.Flag = 1;
        BergAanslag(Dm(), a);
        return a.ID;
    }
    QList<int> Regels() { return ibtest::StatusRegelCodes(Dm(), m_aangifte); }
    int WijktAf(qint32 id)
    {
        TAanslagRec a;
        EXPECT_TRUE(GetAanslag(Dm(), id, a));
        return a.WijktAf;
    }
    TTavTaakRec Taak()
    {
        TTavTaakRec t;
        EXPECT_TRUE(GetTaak(Dm(), m_aangifte, 900, t));
        return t;
    }
    // The record is passed by reference because storing fills in derived fields and opens
    // following stages; the tests read these from d afterwards. The fixed arguments are DT 10,
    // user 7 and 15 March 2021 as today.
    void Berg(TBezwaarEnBeroepData& d) { BergBezwaarEnBeroep(Dm(), m_aangifte, d, 10, 7, QStringLiteral("15032021")); }
    // The stored client-year row: its filing dates as the program reads them.
    TUitschatveldenRec JaarRij()
    {
        TUitschatveldenRec r;
        EXPECT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, r));
        return r;
    }
    // Rows whose column holds the day as a date (a number or a "ddmmyyyy"
    // text compares as no date on either engine).
    int RijenMetDatum(const char* kolom, const char* dag, const char* volgendeDag)
    {
        // A half-open range of one day, so a stored time of day does not matter.
        return Dm().TelRecords(QStringLiteral("TavUitSchatVelden"),
                               QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(QLatin1String(kolom), QLatin1String(dag),
                                                                             QLatin1String(volgendeDag)));
    }
    qint32 m_klant = 0, m_aangifte = 0, m_aanslag = 0, m_uitspraak = 0;
    QStringList meldingen;
};

TEST_P(BezwaarBeroepTest, ObjectionThroughRulingIntoAppeal)
{
    TBezwaarEnBeroepData d;
    LeesBezwaarEnBeroep(Dm(), m_aangifte, d);
    EXPECT_EQ(d.Huidig[1].ResultaatCode, -1);
    TTavBezwaarRec& bezwaar = d.Huidig[0];
    bezwaar.BezwaarStatus = QStringLiteral("j");
    bezwaar.AanslagID = m_aanslag;
    bezwaar.Dagtekening = QStringLiteral("01032021");
    bezwaar.GebruikerID = 7;
    Berg(d);
    // The deadline was left empty and is derived on storing: 1 March plus 42 days. The planning
    // date of task 900 then follows as that deadline minus 10 days, 2 April.
    EXPECT_EQ(d.Huidig[0].IndienenVoor, QStringLiteral("12042021"));
    EXPECT_EQ(Regels(), (QList<int>{8400, 9000}));
    EXPECT_EQ(Taak().PlanningsDatum, QStringLiteral("02042021"));
    EXPECT_TRUE(Taak().InWorkFlow);
    EXPECT_EQ(WijktAf(m_aanslag), 7);

    d.Huidig[0].DatumIngediend = QStringLiteral("20032021");
    Berg(d);
    EXPECT_EQ(Regels().last(), 9100);
    // The ruling deadline counts from the filing deadline, not from the day of filing: 12 April
    // plus 42 days is 24 May, whereas 20 March plus 42 would be 1 May.
    EXPECT_EQ(d.Huidig[0].UitspraakVoor, QStringLiteral("24052021"));
    EXPECT_EQ(Taak().PlanningsDatum, QStringLiteral("24052021"));

    // Unchanged: no lines, no rows, but the review statuses are derived.
    const int aantal = Regels().size();
    VoerUit(QStringLiteral("UPDATE TavAanslagen SET WijktAf = 1 WHERE ID = %1").arg(m_aanslag));
    Berg(d);
    EXPECT_EQ(Regels().size(), aantal);
    EXPECT_EQ(WijktAf(m_aanslag), 10);

    // The ruling continues in appeal.
    d.Huidig[0].DatumUitspraak = QStringLiteral("01062021");
    d.Huidig[0].AanslagUitsprID = m_uitspraak;
    d.Huidig[0].ResultaatCode = 3;
    Berg(d);
    // Only the lines added by this store are compared: one for the ruling and one for the appeal
    // it opens, without a second 8400.
    EXPECT_EQ(Regels().mid(aantal), (QList<int>{9230, 9500}));  // the return is at task 900 by now
    EXPECT_EQ(d.Huidig[1].BezwaarStatus, QStringLiteral("j"));
    EXPECT_EQ(d.Huidig[1].AanslagID, m_uitspraak);
    EXPECT_EQ(d.Huidig[1].Dagtekening, QStringLiteral("01062021"));
    EXPECT_EQ(WijktAf(m_aanslag), 17);
    TBezwaarEnBeroepData opnieuw;
    LeesBezwaarEnBeroep(Dm(), m_aangifte, opnieuw);
    // Reads the stages into a fresh record, to prove that the appeal opened in memory was stored
    // with the same contents.
    EXPECT_FALSE(FaseGewijzigd(opnieuw.Huidig[1], d.Huidig[1]));

    // Withdrawing the appeal closes its contested assessment.
    d.Huidig[1].BezwaarStatus = QStringLiteral("i");
    Berg(d);
    EXPECT_EQ(Regels().last(), 9590);
    EXPECT_EQ(WijktAf(m_uitspraak), 20);
    // A message goes to the hook and does not fail a test by itself, so the list has to be checked
    // explicitly.
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

// An objection filed and ruled on in one go, from a return at task 800: the
// line "in bezwaar" comes once, before the first stage's line; the appeal that
// the ruling opens finds the return at task 900 already.
TEST_P(BezwaarBeroepTest, ObjectionAndRulingStoredTogetherLeaveTheTaskLineOnce)
{
    TBezwaarEnBeroepData d;
    LeesBezwaarEnBeroep(Dm(), m_aangifte, d);
    TTavBezwaarRec& bezwaar = d.Huidig[0];
    bezwaar.BezwaarStatus = QStringLiteral("j");
    bezwaar.AanslagID = m_aanslag;
    bezwaar.Dagtekening = QStringLiteral("01032021");
    bezwaar.GebruikerID = 7;
    bezwaar.DatumIngediend = QStringLiteral("20032021");
    bezwaar.DatumUitspraak = QStringLiteral("01062021");
    bezwaar.AanslagUitsprID = m_uitspraak;
    bezwaar.ResultaatCode = 3;
    Berg(d);
    // Only the furthest state of the objection gets a line: 9000 and 9100 do not appear, although
    // a filing date was entered as well.
    EXPECT_EQ(Regels(), (QList<int>{8400, 9230, 9500}));
    EXPECT_EQ(GetAangifteTaakCode(Dm(), m_aangifte), 900);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

TEST_P(BezwaarBeroepTest, EquivalentReviewStatusIsKept)
{
    VoerUit(QStringLiteral("UPDATE TavAanslagen SET WijktAf = 3 WHERE ID = %1").arg(m_aanslag));
    ZetAanslagStatus(Dm(), m_aanslag, 1);
    EXPECT_EQ(WijktAf(m_aanslag), 3);
    ZetAanslagStatus(Dm(), m_aanslag, 20);
    EXPECT_EQ(WijktAf(m_aanslag), 20);
}

TEST_P(BezwaarBeroepTest, FilingDatesReachTheClientYearRowAsDates)
{
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
    TBezwaarEnBeroepData d;
    LeesBezwaarEnBeroep(Dm(), m_aangifte, d);
    d.Huidig[0] = Fase(60, "j");
    // Fase() replaces the whole record that was just read, so the link to the return has to be set
    // again.
    d.Huidig[0].AangifteID = m_aangifte;
    d.Huidig[0].AanslagID = m_aanslag;
    d.Huidig[0].DatumIngediend = QStringLiteral("01062022");  // a leading zero, as typed
    d.Huidig[1] = Fase(70, "j");
    d.Huidig[1].AangifteID = m_aangifte;
    d.Huidig[1].DatumIngediend = QStringLiteral("15092022");
    Berg(d);
    EXPECT_EQ(RijenMetDatum("BezwaarIn", "2022-06-01", "2022-06-02"), 1);
    EXPECT_EQ(RijenMetDatum("BeroepIn", "2022-09-15", "2022-09-16"), 1);
    const TUitschatveldenRec r = JaarRij();
    EXPECT_EQ(r.BezwaarIn, QStringLiteral("01062022"));
    EXPECT_EQ(r.BeroepIn, QStringLiteral("15092022"));
    EXPECT_TRUE(r.InCassatie.isEmpty());
    // The row has a single status for all stages, and here it is the appeal's, the later of the
    // two filed stages.
    EXPECT_EQ(r.BezwaarStatus, 9520);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

// A row in which an older write left a filing date as the number it looks
// like still opens: the number reads as the date it meant, a value that holds
// no date at all as it stands, and the next store writes a real date.
TEST_P(BezwaarBeroepTest, DamagedFilingDateReadsAsMeantAndIsStoredAgain)
{
    if (IsPostgres()) GTEST_SKIP() << "a timestamp column cannot hold a number";
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET BezwaarIn = 1062022, BeroepIn = 12345, InCassatie = 'x'"));
    TUitschatveldenRec r = JaarRij();
    // Seven digits are read as a date that lost its leading zero: 1062022 becomes 01062022.
    EXPECT_EQ(r.BezwaarIn, QStringLiteral("01062022"));
    // Too short for such a date, 12345 is counted as days from 30 December 1899, which gives 18
    // October 1933.
    EXPECT_EQ(r.BeroepIn, QStringLiteral("18101933"));  // a serial day number
    EXPECT_EQ(r.InCassatie, QStringLiteral("x"));

    TBezwaarEnBeroepData d;
    LeesBezwaarEnBeroep(Dm(), m_aangifte, d);
    d.Huidig[0] = Fase(60, "j");
    d.Huidig[0].AangifteID = m_aangifte;
    d.Huidig[0].AanslagID = m_aanslag;
    d.Huidig[0].DatumIngediend = QStringLiteral("01062022");
    Berg(d);
    EXPECT_EQ(RijenMetDatum("BezwaarIn", "2022-06-01", "2022-06-02"), 1);
    // The appeal has no phase of its own: its date goes; the value that is
    // no date stays as it was, as nobody entered a date in its place.
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavUitSchatVelden"), QStringLiteral("BeroepIn IS NOT NULL")), 0);
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavUitSchatVelden"), QStringLiteral("InCassatie = 'x'")), 1);
    EXPECT_EQ(JaarRij().BezwaarIn, QStringLiteral("01062022"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

// The TEST_P bodies above run only through this instantiation of the fixture, which supplies their
// parameter.
IB_DB_TESTS(BezwaarBeroepTest);

}  // namespace
