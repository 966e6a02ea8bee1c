// The main form's recalculation when a screen is left: the current
// enterprise's investment deductions of both persons and its annual accounts
// into its link record come before the recalculation, and the optimiser's
// marker is confirmed or dropped only when the return was changed.

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/wbstream.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace {

class RekenHoofdForm : public TOrvHoofdForm {
public:
    void AanmakenTarvonikNetwerkIni() override {}
    // The return in memory is the one opened: nothing to read.
    void LeesAlleSubForms() override {}
};

class HoofdformHerberekeningTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        hoofd = std::make_unique<RekenHoofdForm>();
        hoofd->BouwTav();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        hoofd.reset();
        InvesteringsaftrekBerekening() = nullptr;
        WbStreamDiensten() = {};
        InstellingenTest::TearDown();
    }
    std::unique_ptr<RekenHoofdForm> hoofd;
};

TEST_F(HoofdformHerberekeningTest, InvesteringsaftrekEnJaarstukVanDeHuidigeOnderneming)
{
    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    ASSERT_GE(lijst.Aantal(), 2);
    TOnderneming* huidig = &lijst.HuidigeOnderneming();
    QStringList verloop;
    auto wie = [&](const TOnderneming& o) { return &o == huidig ? QStringLiteral("huidig") : QStringLiteral("andere"); };
    InvesteringsaftrekBerekening() = [&](TOnderneming& o, int persoon) {
        verloop << QStringLiteral("aftrek %1 ").arg(persoon) + wie(o);
    };
    WbStreamDiensten().neemAangiftegegevensOver = [&](TOnderneming& o) { verloop << QStringLiteral("over ") + wie(o); };

    hoofd->Calchoofdform();
    EXPECT_EQ(verloop, (QStringList{QStringLiteral("aftrek 0 huidig"), QStringLiteral("aftrek 1 huidig"),
                                    QStringLiteral("over huidig")}));

    // Without a current enterprise there is nothing to compute or take over.
    verloop.clear();
    lijst.Leeg();
    hoofd->Calchoofdform();
    EXPECT_TRUE(verloop.isEmpty());
}

TEST_F(HoofdformHerberekeningTest, OptimalisatieMerkteken)
{
    const int merk = aantw::J_OptimalisatieUitgevoerd;
    struct Geval {
        const char* voor;
        bool gewijzigd;
        int afwijking;  // OptimalisatieTotaal minus the current total before the recalculation
        const char* na;
    };
    const Geval gevallen[] = {
        {"u", true, 5, "j"},   // confirmed: the total is taken
        {"u", false, 5, "u"},  // an unchanged return leaves it
        {"j", true, 0, "j"},   // the same total keeps it
        {"j", true, 5, ""},    // another total drops it
        {"j", false, 5, "j"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(g.voor)).arg(g.gewijzigd).arg(g.afwijking).toStdString());
        hoofd->Calchoofdform();
        const int32_t totaal = hoofd->BerekenOptimalisatieTotaal();
        ZetAlgemeenAntwoord(merk, QLatin1String(g.voor));
        hoofd->OptimalisatieTotaal = totaal + g.afwijking;
        AangifteGewijzigd() = g.gewijzigd;
        hoofd->Calchoofdform();
        EXPECT_EQ(AlgemeenAntwoord(merk), QLatin1String(g.na));
        if (QLatin1String(g.voor) == QLatin1String("u") && g.gewijzigd) {
            EXPECT_EQ(hoofd->OptimalisatieTotaal, totaal);
        }
    }
}

}  // namespace

namespace {

// After an opening the marker compares with the opened return's total, not
// with a total left from the return before, and the report choices the
// return lacks are filled.
TEST_F(HoofdformHerberekeningTest, OpenenNeemtHetTotaalEnDeRapportageKeuzes)
{
    ZetAlgemeenAntwoord(11034, QString());
    hoofd->OptimalisatieTotaal = 987654;
    hoofd->OpenAllesEnRekenDoor();
    EXPECT_EQ(hoofd->OptimalisatieTotaal, hoofd->BerekenOptimalisatieTotaal());
    EXPECT_EQ(AlgemeenAntwoord(11034), QStringLiteral("j"));
}

}  // namespace
