// Operations on one electronic assessment copy: read marks, review status
// carried into the assessment and its return, deleting, cutting the
// explanation from a message before printing, and what the copy window
// stores and how it steps (SQLite and PostgreSQL).
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/klanten.h"
#include "database/beheerderrechten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlbuilders.h"
#include "database/sqlparameters.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "workflow/ekabewerkingen.h"
#include "workflow/ekawaarschuwing.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The text and stepping functions are tested on plain values, the other operations against rows in
// a database. There the fixture inserts a copy with SQL, a test calls one operation, and the
// tables are read back, so what was stored is checked and not just the return value. A status
// change travels from the copy to the assessment that holds its EkaID, and from there to the
// return named in AangifteID. Message boxes are caught in a list, so a test can check that none
// appeared.
TEST(EkaBewerkingen, ExplanationIsCutFromTheFirstMarkerOn)
{
    // The cut starts at the beginning of the marker line and runs to the end of the text, so the
    // closing brace goes too: the first case keeps everything up to and including "Aanslag\par".
    // The word alone is no marker: without \par behind it the text stays whole.
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"{\\rtf1\r\nAanslag\\par\r\nToelichting\\par\r\nregel\r\n}", "{\\rtf1\r\nAanslag\\par\r\n"},
        {"{\\rtf1\r\nAanslag\\par\r\nUiterste betaling\\par\r\nToelichting\\par\r\nx\r\n}",
         "{\\rtf1\r\nAanslag\\par\r\n"},
        // the payment line comes first, so the cut starts there
        {"a\\par\nUiterste betaling\\par\nb\nToelichting\\par\n}", "a\\par\n"},
        {"a\\par\nToelichting zonder einde\n}", "a\\par\nToelichting zonder einde\n}"},  // no marker: whole
        {"{\\rtf1\nA\\par\n}", "{\\rtf1\nA\\par\n}"},
    };
    for (const auto& g : gevallen) {
        // The function edits the array in place, so each case gets its own.
        QByteArray rtf(g.in);
        VerwijderToelichting(rtf);
        EXPECT_EQ(rtf, QByteArray(g.uit)) << g.in;
    }
}

class EkaBewerkingenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        ResetEKAwarning();
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        m_klant = Klant();
        m_ander = Klant();
        // The handler holds a pointer to this fixture, so TearDown must put the default back
        // before the object is destroyed.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetEKAwarning();
        VolledigeDbTest::TearDown();
    }
    qint32 Klant()
    {
        return ibtest::NieuwePriveKlant(Dm()).ID;
    }
    void Kopie(int id, bool gelezen, int status)
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Aanslagsoort, Aanslagnummer, "
                                 "Belastingjaar, Gelezen, Status, Flag) VALUES (?, ?, 1, 'DEF', ?, 2021, ?, ?, 1)"));
        // The values are bound by position and must keep the order of the placeholders above. The
        // fixed columns (tax 1, DEF, 2021) are in the SQL text itself.
        for (const QVariant& w : {QVariant(id), QVariant(m_klant), QVariant(QStringLiteral("123V%1").arg(id)),
                                  QVariant(gelezen), QVariant(status)})
            q.addBindValue(BindWaarde(w, Dm().ProviderSoort()));
        // ASSERT_TRUE leaves only this helper: after a failed insert the calling test is marked as
        // failed but still runs on.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The copy's assessment, belonging to a return at the task.
    qint32 AanslagMetAangifte(int ekaID, int taak)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        r.Jaar = 2021;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        r.HuidigeTaakCode = taak;
        // Storing comes first because it gives the record its ID, which the assessment needs below
        // to point to this return.
        BergAangifteInfo(Dm(), r);
        TAanslagRec a;
        a.KlantID = m_klant;
        a.Jaar = 2021;
        a.BelastingSoort = 110;
        a.AanslagCode = QStringLiteral("DEF");
        a.EkaID = ekaID;
        // Equal to the status the linked copies start with, so a later 1 shows that no status was
        // carried over.
        a.WijktAf = 1;
        a.AangifteID = r.ID;
        BergAanslag(Dm(), a);
        return r.ID;
    }
    std::pair<int, bool> StatusGelezen(int id)
    {
        TTavEKARec eka;
        // When the copy isn't found the test fails here, and the pair then holds the record's
        // starting values.
        EXPECT_TRUE(GetEKA(Dm(), id, eka, nullptr));
        return {eka.Status, eka.Gelezen};
    }
    int Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        // A query stands before its first row until next() is called. A result without rows fails
        // the test and yields 0.
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }
    qint32 m_klant = 0, m_ander = 0;
    QStringList m_meldingen;
};

TEST_P(EkaBewerkingenTest, ReadMarkLeavesTheStatus)
{
    // The status is neither 0 nor 1, so a read mark that also reset the status would show.
    Kopie(1, false, 5);
    ZetEKAGelezen(Dm(), 1, true);
    EXPECT_EQ(StatusGelezen(1), std::make_pair(5, true));
    ZetEKAGelezen(Dm(), 1, false);
    EXPECT_EQ(StatusGelezen(1), std::make_pair(5, false));
}

TEST_P(EkaBewerkingenTest, StatusChangeMarksReadExceptForStatusOne)
{
    // No assessment refers to this copy, yet the change succeeds. Going from 3 to 1 keeps the flag
    // false, 1 to 6 sets it, and 6 back to 1 keeps it true: status one leaves the flag alone and
    // doesn't clear it.
    Kopie(1, false, 3);
    EXPECT_TRUE(WijzigEKAStatus(Dm(), 1, 1));
    EXPECT_EQ(StatusGelezen(1), std::make_pair(1, false));
    EXPECT_TRUE(WijzigEKAStatus(Dm(), 1, 6));
    EXPECT_EQ(StatusGelezen(1), std::make_pair(6, true));
    EXPECT_TRUE(WijzigEKAStatus(Dm(), 1, 1));
    EXPECT_EQ(StatusGelezen(1), std::make_pair(1, true));  // read stays read
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(QLatin1Char('\n')).toStdString();
}

TEST_P(EkaBewerkingenTest, StatusReachesTheAssessmentAndItsReturnUnlessBlocked)
{
    Kopie(1, false, 1);
    const qint32 aangifte = AanslagMetAangifte(1, 800);
    EXPECT_TRUE(WijzigEKAStatus(Dm(), 1, 5));
    EXPECT_EQ(StatusGelezen(1), std::make_pair(5, true));
    // The assessment takes over the copy's status in WijktAf, while the return gets a status line
    // with a code of its own: status 5 is recorded as 8100.
    EXPECT_EQ(Getal(QStringLiteral("SELECT WijktAf FROM TavAanslagen WHERE EkaID = 1")), 5);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavStatusRegel WHERE StatusCode = 8100 AND AangifteID = %1")
                        .arg(aangifte)),
              1);

    // A status outside the review statuses, and any status once the return
    // is at task 900, leave copy, assessment and return as they are.
    Kopie(2, false, 1);
    AanslagMetAangifte(2, 700);
    Kopie(3, false, 1);
    const qint32 klaar = AanslagMetAangifte(3, 900);
    // Counted after the returns are made, so that just the lines added by the refused calls could
    // change the number.
    const int regels = Getal(QStringLiteral("SELECT COUNT(*) FROM TavStatusRegel"));
    // Each refusal has one cause: 7 is refused although the return is at task 700, and 5, accepted
    // above at task 800, is refused at 900.
    EXPECT_FALSE(WijzigEKAStatus(Dm(), 2, 7));
    EXPECT_FALSE(WijzigEKAStatus(Dm(), 3, 5));
    for (int id : {2, 3}) {
        EXPECT_EQ(StatusGelezen(id), std::make_pair(1, false)) << id;
        EXPECT_EQ(Getal(QStringLiteral("SELECT WijktAf FROM TavAanslagen WHERE EkaID = %1").arg(id)), 1) << id;
    }
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavStatusRegel")), regels);
    EXPECT_TRUE(StatusWijzigingGeblokkeerd(Dm(), 5, klaar));
    // A return that reaches task 900 later stops the next change too.
    VoerUit(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = 900 WHERE ID = %1").arg(aangifte));
    EXPECT_FALSE(WijzigEKAStatus(Dm(), 1, 20));
    EXPECT_EQ(StatusGelezen(1), std::make_pair(5, true));
    EXPECT_FALSE(StatusWijzigingGeblokkeerd(Dm(), 999, 0));  // no return: only the status counts
    EXPECT_TRUE(StatusWijzigingGeblokkeerd(Dm(), 7, 0));
}

TEST_P(EkaBewerkingenTest, DeletedCopyIsGoneForTheNextOperation)
{
    Kopie(1, false, 1);
    VerwijderEKA(Dm(), 1);
    // Deleting clears Flag and keeps the row, and the operations below treat such a row as not
    // found.
    EXPECT_EQ(Getal(QStringLiteral("SELECT Flag FROM TavEKA WHERE ID = 1")), 0);
    // A status change reports a missing copy by returning false, whereas deleting and printing
    // throw.
    EXPECT_FALSE(WijzigEKAStatus(Dm(), 1, 5));
    try {
        VerwijderEKA(Dm(), 1);
        ADD_FAILURE() << "no error for a deleted copy";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Kopieaanslag 1 niet gevonden"));
    }
    bool gedrukt = false;
    // This copy never existed. The error must come before the print callback is reached.
    EXPECT_THROW(DrukEKAAf(Dm(), 99, 0, [&](const QByteArray&, const QString&) { gedrukt = true; }), ETavFout);
    EXPECT_FALSE(gedrukt);
}

TEST_P(EkaBewerkingenTest, PrintCutsTheExplanationOnRequestAndMarksRead)
{
    const QByteArray bericht("{\\rtf1\nAanslag\\par\nToelichting\\par\nx\n}");
    TTavDocumentRec doc;
    doc.Bestandsnaam = QStringLiteral("bericht.rtf");
    doc.SoortDocument = QStringLiteral("RTF");
    doc.Blobtabel = StandaardOpslagtabelNaam();
    BergDocumentUitStream(Dm(), bericht, doc);
    for (int id : {1, 2}) Kopie(id, false, 1);
    // Without a WHERE clause both copies share the one document, so a difference in what they
    // print can come from IsSBA alone.
    VoerUit(QStringLiteral("UPDATE TavEKA SET DocumentID = %1").arg(doc.ID));
    VoerUit(QStringLiteral("UPDATE TavEKA SET IsSBA = %1 WHERE ID = 2").arg(BoolLiteral(true)));

    // A service message prints whole even when the explanation is to go.
    const struct {
        int id, zonderToelichting;
        QByteArray verwacht;
    } gevallen[] = {
        {1, 0, bericht},
        {1, 1, "{\\rtf1\nAanslag\\par\n"},
        {2, 1, bericht},
    };
    for (const auto& g : gevallen) {
        // The flag is cleared before each case, so the check below proves that this print set it.
        VoerUit(QStringLiteral("UPDATE TavEKA SET Gelezen = %1").arg(BoolLiteral(false)));
        QByteArray gedrukt;
        QString titel;
        DrukEKAAf(Dm(), g.id, g.zonderToelichting, [&](const QByteArray& rtf, const QString& t) {
            gedrukt = rtf;
            titel = t;
        });
        EXPECT_EQ(gedrukt, g.verwacht) << g.id << "/" << g.zonderToelichting;
        EXPECT_EQ(titel, QStringLiteral("123V%1").arg(g.id));
        EXPECT_EQ(StatusGelezen(g.id), std::make_pair(1, true)) << g.id;
    }

    // A failed print leaves the copy unread.
    VoerUit(QStringLiteral("UPDATE TavEKA SET Gelezen = %1").arg(BoolLiteral(false)));
    // The read mark follows the callback, so an exception from the printing passes through before
    // anything is marked.
    EXPECT_THROW(DrukEKAAf(Dm(), 1, 0, [](const QByteArray&, const QString&) { throw ETavFout(QStringLiteral("x")); }),
                 ETavFout);
    EXPECT_EQ(StatusGelezen(1), std::make_pair(1, false));
}

TEST_P(EkaBewerkingenTest, ShownCopyStoresReadFlagStatusAndClient)
{
    Kopie(1, true, 1);
    BergEKAStatus(Dm(), 1, m_ander, false, 5);  // "Markeren als ongelezen" ticked
    // One count over all conditions shows that a single call stored status, client and read flag
    // together.
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavEKA WHERE ID = 1 AND Status = 5 AND KlantID = %1 AND "
                                   "Gelezen = %2")
                        .arg(m_ander)
                        .arg(BoolLiteral(false))),
              1);
    BergEKAStatus(Dm(), 1, m_ander, true, 5);
    EXPECT_EQ(StatusGelezen(1), std::make_pair(5, true));
    EXPECT_THROW(BergEKAStatus(Dm(), 99, m_ander, true, 5), std::exception);
    QString melding;
    // The expected answer depends on the database: an unsecured one grants the right, a secured
    // one refuses it, as this fixture hands out no rights.
    EXPECT_EQ(RechtOpEKA(Dm(), 1, melding), !IsBeveiligdeDatabase(Dm()));
}

// The TEST_P cases run through this line, once for each database it supplies.
IB_DB_TESTS(EkaBewerkingenTest);

TEST(EkaBewerkingen, SteppingThroughCopiesWraps)
{
    // The arguments are the current index, the number of copies and the direction. With three
    // copies, forward from 2 gives 0 and back from 0 gives 2. An empty list gives -1, which is no
    // index.
    EXPECT_EQ(VolgendeEKAIndex(2, 3, true), 0);
    EXPECT_EQ(VolgendeEKAIndex(0, 3, false), 2);
    EXPECT_EQ(VolgendeEKAIndex(1, 3, true), 2);
    EXPECT_EQ(VolgendeEKAIndex(0, 0, true), -1);
}

}  // namespace
