// The make-send-files dialog's work on the open return: the empty choices
// filled from the send settings, the approval task of the person's return
// and the medium in his client-year row (SQLite and PostgreSQL), and the
// order of the warnings.
#include "shell/maakverzending.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "filing/rapportageinstellingen.h"
#include "filing/verzendinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/waarschuwingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"
#include "testsupport/testaangifte.h"

#include <QDir>

#include <optional>

namespace {

class MaakVerzendingTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        QDir().mkpath(GeefInstellingenMap());
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        VolledigeDbTest::TearDown();
    }
    qint32 NieuweKlant()
    {
        return ibtest::NieuwePriveKlant(Dm()).ID;
    }
    qint32 NieuweAangifte(qint32 klant)
    {
        return ibtest::NieuweAangifteRij(Dm(), klant, 300).ID;
    }
    // Task 500 of the return: nullopt without a row, else its workflow flag.
    std::optional<bool> Taak(qint32 aangifteID)
    {
        TTavTaakRec t;
        if (!GetTaak(Dm(), aangifteID, kAkkoordKlantTaak, t)) return std::nullopt;
        return t.InWorkFlow;
    }
    void ZetTaak(qint32 aangifteID, bool inWorkflow)
    {
        TTavTaakRec t;
        t.Nieuw = true;
        t.AangifteID = aangifteID;
        t.TaakCode = kAkkoordKlantTaak;
        t.InWorkFlow = inWorkflow;
        BergTaak(Dm(), t);
    }
    QStringList meldingen;
};

// Loading an untouched return: the wait answer follows the standard ("a"
// always, "n" never, otherwise task 500 of the workflow) and task 500 then
// follows the answer; the report, route and lock take the standard, and the
// medium is derived from the standard and also stored in the client-year row.
TEST_P(MaakVerzendingTest, LoadingFillsTheEmptyChoicesAndFollowsTheApprovalTask)
{
    struct Geval {
        const char* standaard;
        std::optional<bool> taakVoor;
        const char* wachten;
        std::optional<bool> taakNa;
    };
    const Geval gevallen[] = {
        {"v", true, "j", true},
        {"v", false, "n", false},
        {"v", std::nullopt, "n", std::nullopt},
        {"a", std::nullopt, "j", true},
        {"n", true, "n", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.standaard) + " -> " + g.wachten);
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Herbereken();
        const qint32 klant = NieuweKlant();
        const qint32 id = NieuweAangifte(klant);
        if (g.taakVoor) ZetTaak(id, *g.taakVoor);
        Invoer(0, b_PersoonID) = klant;
        TStatusRegels status;
        status.Diensten.documentID = [] { return 0; };
        TVerzendInstellingen standaard;
        standaard.WachtOpAkkoord = QLatin1String(g.standaard);
        standaard.HoeAkkoordKlant = QStringLiteral("e");
        standaard.HoeElektronisch = QStringLiteral("w");
        standaard.MetVerzendVerslag = 0;
        standaard.HoeBiljetPrint = QStringLiteral("e");
        QString opgeslagen = AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant);
        LaadVerzendKeuzes(&Dm(), status, standaard, opgeslagen);

        EXPECT_EQ(AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant), QLatin1String(g.wachten));
        EXPECT_EQ(opgeslagen, QLatin1String(g.wachten));
        EXPECT_EQ(Taak(id), g.taakNa);
        EXPECT_EQ(AlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant),
                  g.wachten[0] == 'j' ? QStringLiteral("e") : QString());
        EXPECT_EQ(AlgemeenAntwoord(aantw::JN_Verzendverslag), QStringLiteral("n"));
        // The other report letters follow the settings as well.
        EXPECT_EQ(RapportageKeuze("KeuzeBiljet"), QStringLiteral("e"));
        EXPECT_EQ(AlgemeenAntwoord(aantw::JN_Vergrendelen), QStringLiteral("j"));
        EXPECT_EQ(VerzendMedium(0), QStringLiteral("w"));
        TUitschatveldenRec rec;
        ASSERT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, rec));
        EXPECT_EQ(rec.AangifteMedium, QStringLiteral("w"));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// Choices already made stay as they are and an old route "d" reads as "h";
// nothing is written to the workflow or the client-year row while the wait
// answer and the medium do not change.
TEST_P(MaakVerzendingTest, MadeChoicesStay)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    const qint32 klant = NieuweKlant();
    const qint32 id = NieuweAangifte(klant);
    Invoer(0, b_PersoonID) = klant;
    ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QStringLiteral("j"));
    ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QStringLiteral("d"));
    ZetAlgemeenAntwoord(aantw::JN_Verzendverslag, QStringLiteral("j"));
    ZetAlgemeenAntwoord(aantw::JN_Vergrendelen, QStringLiteral("n"));
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("p"));
    TStatusRegels status;
    status.Diensten.documentID = [] { return 0; };
    TVerzendInstellingen standaard;
    standaard.WachtOpAkkoord = QStringLiteral("n");
    standaard.MetVerzendVerslag = 0;
    QString opgeslagen = QStringLiteral("j");
    LaadVerzendKeuzes(&Dm(), status, standaard, opgeslagen);
    EXPECT_EQ(AlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant), QStringLiteral("h"));
    EXPECT_EQ(AlgemeenAntwoord(aantw::JN_Verzendverslag), QStringLiteral("j"));
    EXPECT_EQ(AlgemeenAntwoord(aantw::JN_Vergrendelen), QStringLiteral("n"));
    EXPECT_EQ(VerzendMedium(0), QStringLiteral("p"));
    EXPECT_EQ(Taak(id), std::nullopt);
    EXPECT_FALSE(UitSchatVeldenBestaat(Dm(), klant, 2021, QStringLiteral("TavUitSchatVelden")));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

IB_DB_TESTS(MaakVerzendingTest);

TEST(WaarschuwingVolgorde, BlockingFirstThenTheFixedOrderOfKinds)
{
    TWarningList lijst;
    for (const int soort : {0, 10, 7, 9, 2, 6, 8, 9, 5})
        lijst.VoegToe(soort, QString::number(soort), QString(), false, 0, QString(), -1);
    EXPECT_EQ(WaarschuwingVolgorde(lijst), (QList<int>{3, 7, 6, 5, 2, 0, 4, 8, 1}));
}

}  // namespace
