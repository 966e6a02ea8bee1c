// Assessments from electronic copies: the code tables, the link of an
// assessment to its return, and the review status carried into the return's
// workflow, on a complete client database (SQLite and PostgreSQL).
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/sqlparameters.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "workflow/aanslagvergelijking.h"
#include "workflow/ekaaanslag.h"
#include "workflow/ekacodes.h"
#include "workflow/ekawaarschuwing.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// For kind 1 the letters of the tax code decide, and for IB the period as well: 99 gives the
// provisional 125, 40 the definitive 110. The other kinds have no letters here; kinds 4 and 6 look
// at the period, and kinds 0 and 9 give 99.
TEST(EkaCodes, TaxCodeOfACopy)
{
    const struct {
        int soort;
        const char* code;
        int periode, verwacht;
    } gevallen[] = {
        {1, "zo", 0, 180},  // the tax code is compared without regard to case
        {1, "VZ", 0, 190},  {1, "wa", 0, 140}, {1, "Zw", 0, 150}, {1, "CA", 0, 170},
        {1, "IB", 99, 125}, {1, "IB", 40, 110}, {4, "", 99, 210}, {4, "", 41, 200},
        {6, "", 99, 190},   {6, "", 0, 180},   {2, "", 0, 400},  {3, "", 0, 300},
        {5, "", 0, 310},    {7, "", 0, 160},   {8, "", 0, 155},  {13, "", 0, 165},
        {9, "", 0, 99},     {0, "", 0, 99},
    };
    for (const auto& g : gevallen) {
        TTavEKARec eka;
        eka.BelastingSoort = g.soort;
        eka.BelastingCode = QLatin1String(g.code);
        eka.Periode = g.periode;
        EXPECT_EQ(EKAMiddelcode(eka), g.verwacht) << g.soort << " " << g.code << " " << g.periode;
    }
    // Each provisional code leads to its definitive one, and a code that is already definitive, or
    // has no such pair, comes back unchanged.
    for (const auto& [code, definitief] : {std::pair{125, 110}, {190, 180}, {210, 200}, {110, 110}, {165, 165}})
        EXPECT_EQ(DefinitieveMiddelcode(code), definitief) << code;
}

// Unlike EKAMiddelcode, these lookups distinguish capitals: "ZO" is known and "zo" is not. An
// unknown code is no error; it comes back as its own abbreviation, and in brackets in the
// description.
TEST(EkaCodes, NamesOfTaxCodesCompareWithCase)
{
    EXPECT_EQ(BelastingCodeOmschrijving("ZO"), QStringLiteral("Zorgverzekeringswet"));
    EXPECT_EQ(BelastingCodeAfkorting("ZO"), QStringLiteral("Zvw"));
    EXPECT_EQ(BelastingCodeOmschrijving("ZW"), QStringLiteral("Ziekenfondswet"));
    EXPECT_EQ(BelastingCodeAfkorting("VI"), QStringLiteral("VA-IB"));
    EXPECT_EQ(BelastingCodeAfkorting("SBU"), QStringLiteral("SBU"));
    EXPECT_EQ(BelastingCodeOmschrijving("zo"), QStringLiteral("onbekende belastingsoort (zo)"));
    EXPECT_EQ(BelastingCodeAfkorting("zo"), QStringLiteral("zo"));
}

// The result depends on the review status, the kind of assessment and the task together; 999 is
// the result when the combination has no workflow status. Thus 6 with EVA at task 700 gives 7600,
// while 1 with VRL at task 800 gives 999. The kind "vtg" matches in small letters, but "uob" does
// not. Note that 999 also occurs as an input status, where AVA gives 7200.
TEST(EkaCodes, ReviewStatusToWorkflowStatus)
{
    const struct {
        int status;
        const char* soort;
        int taak, verwacht;
    } gevallen[] = {
        {1, "VRL", 700, 7100},  {3, "vtg", 200, 7100}, {6, "EVA", 700, 7600}, {20, "OVA", 700, 7200},
        {999, "AVA", 100, 7200}, {1, "VRL", 800, 999},  {7, "VRL", 700, 999},  {5, "DEF", 800, 8100},
        {6, "ASL", 800, 8600},  {20, "AMB", 800, 8200}, {20, "DEF", 900, 999},  {1, "UOB", 800, 9200},
        {5, "UOB", 900, 9200},  {1, "uob", 900, 999},   {1, "UOB", 700, 999},  {20, "UOB", 900, 999},
        {1, "NAV", 100, 999},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(EKAStatusNaarStatusCode(g.status, QLatin1String(g.soort), g.taak), g.verwacht)
            << g.status << " " << g.soort << " " << g.taak;
}

// Prepares a client database with code tables, a current user and one private client, and collects
// messages so that tests can require there were none. The helpers build returns and assessments
// for 2021, and most expected dates rest on their fixed values.
class EkaAanslagTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base class ends just that function, so it must be checked
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // The warning state is not part of the test database, so it is reset before and after each
        // test to keep one from affecting the next.
        ResetEKAwarning();
        // The current user must match the row inserted on the next line, since assigned tasks and
        // user lookups refer to this number.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        m_klant = ibtest::NieuwePriveKlant(Dm()).ID;
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        // The message hook captures this fixture, so it is released before the rest is taken down.
        HerstelFoutRoutineDiensten();
        ResetEKAwarning();
        VolledigeDbTest::TearDown();
    }
    // Stores a return for the test client and gives back the ID it received while being stored.
    // The defaults are a return of 2021 at task 100.
    qint32 Aangifte(int middel, int periode, int taak = 100, int jaar = 2021)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        r.Jaar = jaar;
        r.Periode = periode;
        r.BelastingMiddel = middel;
        r.HuidigeTaakCode = taak;
        BergAangifteInfo(Dm(), r);
        return r.ID;
    }
    // Builds an assessment in memory without storing it. Its date, 10 June 2022, is the base of
    // the planning and status dates expected further down.
    TAanslagRec Aanslag(int code, const QString& soort = QStringLiteral("DEF"))
    {
        TAanslagRec a;
        a.KlantID = m_klant;
        a.Jaar = 2021;
        a.BelastingSoort = code;
        a.AanslagCode = soort;
        a.Datum = QDateTimeNaarDatumTijd(QDateTime(QDate(2022, 6, 10), QTime()));
        return a;
    }
    // Reads one number. An ASSERT cannot be used in a function that returns a value, so a failing
    // query is reported and the result is then 0.
    int Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }
    QList<int> Statusregels(qint32 aangifte) { return ibtest::StatusRegelCodes(Dm(), aangifte); }
    // The client's return of 2021 as sent on 1 May 2022.
    void ZetAangifte2021Verzonden()
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavUitSchatVelden (KlantID, Jaar, AangifteVerzonden, DatumInvoer, DatumMutatie) "
                                 "VALUES (?, 2021, ?, ?, ?)"));
        q.addBindValue(m_klant);
        // The same day is bound three times, for the sending, entry and change dates, in the form
        // the current database needs.
        for (int i = 0; i < 3; ++i)
            q.addBindValue(BindWaarde(QDateTime(QDate(2022, 5, 1), QTime()), Dm().ProviderSoort()));
        // A fatal failure ends just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    static TDatumTijd Dag2022(int maand, int dag)
    {
        return QDateTimeNaarDatumTijd(QDateTime(QDate(2022, maand, dag), QTime()));
    }
    qint32 m_klant = 0;
    QStringList m_meldingen;
};

// The period text of the copy decides between the two corporate returns: an end on 31 December or
// in a later year selects period 41, an earlier end or no text selects 40.
TEST_P(EkaAanslagTest, CorporateTaxPeriodChoosesTheSecondFinancialYear)
{
    const qint32 geheel = Aangifte(4, 40);
    const qint32 tweede = Aangifte(4, 41);
    const struct {
        const char* tekst;
        qint32 verwacht;
        int periode;
    } gevallen[] = {
        {"01072021-30062022", tweede, 41},  // ends in the next year
        {"01012021-31122021", tweede, 41},  // ends on 31 December of the year
        {"01012021-30062021", geheel, 40},
        {"", geheel, 40},                   // no copy, no text: the whole year
    };
    for (const auto& g : gevallen) {
        // The second value starts at 5 so that the expected 0 proves it was written.
        qint32 periode = 0, sub = 5;
        EXPECT_EQ(BepaalAangifteID(Dm(), Aanslag(200), periode, sub, QLatin1String(g.tekst)), g.verwacht) << g.tekst;
        EXPECT_EQ(periode, g.periode) << g.tekst;
        EXPECT_EQ(sub, 0);
    }
    // A provisional assessment belongs to the provisional return; income tax
    // to the whole year.
    const qint32 voorlopig = Aangifte(1, 99);
    const qint32 ib = Aangifte(1, 40);
    EXPECT_EQ(BepaalAangifteID(Dm(), Aanslag(125, QStringLiteral("VRL")), QString()), voorlopig);
    EXPECT_EQ(BepaalAangifteID(Dm(), Aanslag(110), QString()), ib);
    // Without a matching return the answer is 0 and no return is made; KoppelEnBergAanslag does
    // make one.
    EXPECT_EQ(BepaalAangifteID(Dm(), Aanslag(165), QString()), 0);
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(QLatin1Char('\n')).toStdString();
}

// Follows two copies through VulAanslagUitEKA: one that already has a stored assessment and one
// that has none.
TEST_P(EkaAanslagTest, CopyFillsTheAssessmentItCameFrom)
{
    const qint32 tweede = Aangifte(4, 41);
    const qint32 geheel = Aangifte(4, 40);
    // The copy has period 0, so the period must come from its text. That ends on 30 June 2022, a
    // year after the tax year, which gives 41 and with it the second return.
    VoerUit(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Aanslagsoort, Aanslagnummer, Belastingjaar, "
                           "Aanslagperiode, Status, Periode, Flag) VALUES (31, %1, 4, 'DEF', 'v.123', 2021, "
                           "'01072021-30062022', 5, 0, 1)")
                .arg(m_klant));
    TAanslagRec eerder = Aanslag(200);
    // The stored assessment is found again through this copy number. Its ID and its own remark
    // must survive, while the code, status and return are taken from the copy.
    eerder.EkaID = 31;
    eerder.Toelichting = QStringLiteral("eigen");
    BergAanslag(Dm(), eerder);

    TTavEKARec eka;
    ASSERT_TRUE(GetEKA(Dm(), 31, eka, nullptr));
    TAanslagRec a;
    VulAanslagUitEKA(Dm(), eka, a);
    EXPECT_FALSE(a.Nieuw);
    EXPECT_EQ(a.ID, eerder.ID);
    EXPECT_EQ(a.Toelichting, QStringLiteral("eigen"));
    EXPECT_EQ(a.BelastingSoort, 200);
    // The review status of the copy ends up in WijktAf.
    EXPECT_EQ(a.WijktAf, 5);
    EXPECT_EQ(a.AanslagCode, QStringLiteral("DEF"));
    EXPECT_EQ(a.AangifteID, tweede);
    EXPECT_EQ(eka.Periode, 41);  // worked out from the period text

    // A copy with a period of its own and no assessment row yet.
    VoerUit(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Belastingjaar, Status, Periode, Flag) "
                           "VALUES (32, %1, 4, 2021, 1, 40, 1)")
                .arg(m_klant));
    ASSERT_TRUE(GetEKA(Dm(), 32, eka, nullptr));
    // The record still holds the first assessment. The expected ID 0 and the new copy number show
    // that its old contents are cleared before filling.
    VulAanslagUitEKA(Dm(), eka, a);
    EXPECT_TRUE(a.Nieuw);
    EXPECT_EQ(a.ID, 0);
    EXPECT_EQ(a.EkaID, 32);
    EXPECT_EQ(a.AangifteID, geheel);
    // Without a client nothing is looked up.
    eka.KlantID = 0;
    // The record arrives with a return ID from the previous call, so the 0 also shows that the old
    // link is not left behind.
    VulAanslagUitEKA(Dm(), eka, a);
    EXPECT_EQ(a.AangifteID, 0);
}

TEST_P(EkaAanslagTest, LinkingStoresOnlyAnAssessmentWithoutReturn)
{
    TAanslagRec gekoppeld = Aanslag(110);
    // Any number other than 0 counts as linked. No such return exists here, yet the call succeeds
    // and writes no assessment.
    gekoppeld.AangifteID = 12345;
    EXPECT_TRUE(KoppelEnBergAanslag(Dm(), gekoppeld));
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen")), 0);

    // No return yet: one is made at task 100 for the whole year.
    TAanslagRec a = Aanslag(180);
    EXPECT_TRUE(KoppelEnBergAanslag(Dm(), a));
    ASSERT_NE(a.AangifteID, 0);
    TTavAangifteRec r;
    ASSERT_TRUE(GetAangifteInfo(Dm(), a.AangifteID, r));
    EXPECT_EQ(r.BelastingMiddel, 6);
    EXPECT_EQ(r.Periode, 40);
    EXPECT_EQ(r.HuidigeTaakCode, 100);
    // The link must be in the stored row too, not just in the record the caller holds.
    EXPECT_EQ(Getal(QStringLiteral("SELECT AangifteID FROM TavAanslagen WHERE ID = %1").arg(a.ID)), a.AangifteID);
}

// Status 20 on a definitive assessment at task 800 gives 8200, after which the return is closed
// with 9999. The remark of the assessment goes along to the 8200 line.
TEST_P(EkaAanslagTest, DefinitiveCopyHandledClosesTheReturnOnce)
{
    const qint32 aangifte = Aangifte(1, 40, 800);
    TAanslagRec a = Aanslag(110);
    a.AangifteID = aangifte;
    a.Toelichting = QStringLiteral("conform");
    BijwerkenEkaStatusInAangifte(Dm(), a, 20);
    EXPECT_EQ(Statusregels(aangifte), (QList<int>{8200, 9999}));
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavStatusRegel WHERE StatusCode = 8200 AND "
                                   "Opmerking = 'conform'")),
              1);
    // The return is done: the same change again adds nothing.
    BijwerkenEkaStatusInAangifte(Dm(), a, 20);
    EXPECT_EQ(Statusregels(aangifte), (QList<int>{8200, 9999}));
    TTavAangifteRec r;
    // The return must point to the closing line as its current status, since later changes are
    // judged by it. That line carries the date of the assessment, written as day, month and year
    // without separators.
    ASSERT_TRUE(GetAangifteInfo(Dm(), aangifte, r));
    TTavStatusRegelRec huidig;
    ASSERT_TRUE(GetStatusregel(Dm(), r.HuidigeStatusID, huidig));
    EXPECT_EQ(huidig.StatusCode, 9999);
    EXPECT_EQ(huidig.Datum, QStringLiteral("10062022"));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(QLatin1Char('\n')).toStdString();
}

// Status 1 on a definitive assessment adds 8100 and plans task 800, assigned to whoever handles
// task 700.
TEST_P(EkaAanslagTest, ReceivedCopyPlansTheNextTaskBeforeTheTermEnds)
{
    const qint32 aangifte = Aangifte(1, 40, 700);
    TAanslagRec a = Aanslag(110);
    a.AangifteID = aangifte;
    BijwerkenEkaStatusInAangifte(Dm(), a, 1);
    EXPECT_EQ(Statusregels(aangifte), (QList<int>{8100}));
    TTavTaakRec taak;
    // In full: 10 June plus 42 days is 22 July, and 10 days earlier is 12 July 2022.
    ASSERT_TRUE(GetTaak(Dm(), aangifte, 800, taak));
    // 10 June + 42 days - the 10 days of the term watch.
    EXPECT_EQ(taak.PlanningsDatum, QStringLiteral("12072022"));
    EXPECT_EQ(taak.ToegewezenAanID, BepaalBehandelaar(Dm(), aangifte, 700));
    // The same status again adds nothing: the current line has the code.
    BijwerkenEkaStatusInAangifte(Dm(), a, 3);
    EXPECT_EQ(Statusregels(aangifte), (QList<int>{8100}));
    // A differing provisional copy sends the return back to entry.
    const qint32 voorlopig = Aangifte(1, 99, 600);
    TAanslagRec v = Aanslag(125, QStringLiteral("VRL"));
    // This assessment has no return ID. Code 125 leads to the return with period 99, which then
    // gets 7600 and, for the way back to entry, 3900.
    BijwerkenEkaStatusInAangifte(Dm(), v, 6);  // the return is found by the code
    EXPECT_EQ(Statusregels(voorlopig), (QList<int>{7600, 3900}));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(QLatin1Char('\n')).toStdString();
}

// The date must lie after the day of sending: 1 June counts, 1 May itself does not. Years without
// a sent return give false, also one as far back as 1999.
TEST_P(EkaAanslagTest, ReturnSentBeforeTheDate)
{
    ASSERT_NO_FATAL_FAILURE(ZetAangifte2021Verzonden());
    EXPECT_TRUE(DefAangifteAlGedaan(Dm(), m_klant, 2021, Dag2022(6, 1)));
    EXPECT_FALSE(DefAangifteAlGedaan(Dm(), m_klant, 2021, Dag2022(5, 1)));
    EXPECT_FALSE(DefAangifteAlGedaan(Dm(), m_klant, 2020, Dag2022(6, 1)));
    EXPECT_FALSE(DefAangifteAlGedaan(Dm(), m_klant, 1999, Dag2022(6, 1)));
}

// The comparison: a provisional copy dated after the return was sent is
// compared with the definitive computed assessment, one dated before keeps
// its code; the sides' net amounts differ by interest and fines.
TEST_P(EkaAanslagTest, ComparisonTakesTheDefinitiveComputedAssessmentOnceTheReturnWasSent)
{
    ASSERT_NO_FATAL_FAILURE(ZetAangifte2021Verzonden());
    // CALC marks the computed assessment. It is stored under 110, so a search under 125 will not
    // find it.
    TAanslagRec berekend = Aanslag(110, QStringLiteral("CALC"));
    berekend.BelastingExt = 5000;
    berekend.Betaald = 1000;
    berekend.Flag = 1;
    BergAanslag(Dm(), berekend);

    TAanslagVergelijking v(Dm());
    v.SetKlantID(m_klant);
    v.SetJaar(2021);
    v.SetSoortBelasting(125);
    // 1 April lies before the sending on 1 May, so the code stays 125 and no computed assessment
    // is found. With 1 June the code changes to 110 and the row is found.
    v.SetDatum(Dag2022(4, 1));
    v.Vul_AanslagRec_CALC();
    EXPECT_EQ(v.SoortBelasting(), 125);
    EXPECT_FALSE(v.BerekendGevonden);
    v.SetDatum(Dag2022(6, 1));
    v.Vul_AanslagRec_CALC();
    EXPECT_EQ(v.SoortBelasting(), 110);
    ASSERT_TRUE(v.BerekendGevonden);
    EXPECT_EQ(v.BerekendKop(), QStringLiteral("Berekende IB 2021 (aangifte)"));

    v.Aanslag.BelastingExt = 5000;
    v.Aanslag.HeffingsRente = 30;
    v.Aanslag.Boetes = 20;
    v.Aanslag.Betaald = 1000;
    // Computed: 5000 - 1000 = 4000. Received: 5000 + 30 + 20 - 1000 = 4050, so interest and fines
    // raise the net amount.
    EXPECT_EQ(static_cast<double>(v.BerekendTotaal().Netto), 4000.0);
    EXPECT_EQ(static_cast<double>(v.AanslagTotaal().Netto), 4050.0);
}

// Opening the computed assessment fills only the computed side; a stored
// tax code 0 becomes income tax with a message; an empty new assessment
// with no computed one is not stored.
TEST_P(EkaAanslagTest, ComparisonOpensRowsAndStoresOnlyData)
{
    TAanslagRec berekend = Aanslag(110, QStringLiteral("CALC"));
    berekend.Flag = 1;
    BergAanslag(Dm(), berekend);
    TAanslagVergelijking v(Dm());
    // The row is recognised as computed by its code, so the received side keeps ID 0 and a later
    // save would not take it for an existing assessment.
    v.SetAanslagID(berekend.ID);
    EXPECT_TRUE(v.BerekendGevonden);
    EXPECT_EQ(v.Aanslag.ID, 0);

    // Older rows can hold no tax code; storing one is refused, so it is written directly.
    VoerUit(QStringLiteral("INSERT INTO TavAanslagen (KlantID, Jaar, BelastingSoort, AanslagCode, Flag) VALUES (%1, 2021, 0, 'DEF', 1)")
                .arg(m_klant));
    m_meldingen.clear();
    // The row was just inserted without a known ID; it is taken to be the one with the highest
    // number.
    v.SetAanslagID(Getal(QStringLiteral("SELECT MAX(ID) FROM TavAanslagen")));
    EXPECT_EQ(v.SoortBelasting(), 110);
    EXPECT_EQ(m_meldingen, QStringList{QStringLiteral("Belastingsoort niet opgegeven, is gewijzigd naar IB!")});
    // 99 is what EKAMiddelcode gives for an unknown kind; here it is refused with an exception and
    // not turned into income tax.
    EXPECT_THROW(v.SetSoortBelasting(99), ETavFout);

    const int voor = Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen"));
    TAanslagVergelijking leeg(Dm());
    leeg.SetKlantID(m_klant);
    leeg.SetJaar(2020);
    leeg.SetSoortBelasting(300);
    leeg.SetDatum(0);
    // The status passed along does not count as data: with 5 and no amounts or remark, the number
    // of rows stays the same.
    leeg.SlaEKAOpInTavAanslagen(5);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen")), voor);
    // A remark alone is enough to make the assessment worth storing, and the status 5 then ends up
    // in WijktAf.
    leeg.Aanslag.Toelichting = QStringLiteral("In Bezwaar");
    leeg.SlaEKAOpInTavAanslagen(5);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavAanslagen")), voor + 1);
    EXPECT_EQ(leeg.Aanslag.WijktAf, 5);
}

// The manual choice and the status are tied by position: choice 3 is status 20 and status 999 sits
// at position 4. An unknown status gives -1 and an unknown letter 0. Letters are accepted in
// either case, as "K" and "w" show.
TEST(AanslagVensters, ReviewStatuses)
{
    EXPECT_EQ(HandAanslagStatus(3), 20);
    EXPECT_EQ(HandAanslagStatusIndex(999), 4);
    EXPECT_EQ(HandAanslagStatusIndex(7), -1);
    for (const auto& [letter, status] : {std::pair{"n", 1}, {"K", 3}, {"w", 5}, {"o", 6}, {"a", 20}, {"g", 999}, {"z", 0}})
        EXPECT_EQ(StatusVanLetter(QLatin1String(letter)), status) << letter;
    EXPECT_EQ(BezwaarFaseTekst(70), QStringLiteral("In beroep"));
    EXPECT_EQ(BezwaarFaseTekst(5), QStringLiteral("<?\?\?\?>"));
}

// TEST_P cases run only when their suite is instantiated, so a new database fixture needs a line
// like this too.
IB_DB_TESTS(EkaAanslagTest);

}  // namespace
