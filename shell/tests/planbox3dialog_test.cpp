// The box-3 planning window: the layout follows the partner choice, and
// closing it leaves the open return's changed-state as it was.
#include "calc/box3vergelijking.h"
#include "controls/labelsform.h"
#include "foundation/tavform.h"
#include "shell/openaangifte.h"
#include "shell/planbox3.h"
#include "shell/planbox3dialog.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PlanBox3Dialoog, ClosingKeepsTheReturnsChangedState)
{
    InitBox3Jaarparameters();
    // Both starting values are tried, so a window that simply set a fixed state on closing would
    // fail one round.
    for (const bool gewijzigd : {false, true}) {
        AangifteGewijzigd() = gewijzigd;
        std::unique_ptr<TfPlanBox3> d(MaakTavForm<TfPlanBox3>());
        d->show();
        // Entries in the window would mark the return changed.
        PlanBox3().Spaargeld = 100000;
        // Flipping the state after the window is shown stands in for an entry. Closing must bring
        // back the value from before, so the window has to remember it no later than show(), and
        // StartLaden must not replace it with the flipped one.
        AangifteGewijzigd() = !gewijzigd;
        d->StartLaden();
        d->spbTerug->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(AangifteGewijzigd(), gewijzigd);
    }
}

TEST(PlanBox3Dialoog, PartnerColumnsAndOptimiserFollowThePartnerChoice)
{
    InitBox3Jaarparameters();
    std::unique_ptr<TfPlanBox3> d(MaakTavForm<TfPlanBox3>());
    d->show();
    PlanBox3().Jaar = 2022;
    PlanBox3().MetPartner = QStringLiteral("n");
    // The inputs are changed behind the window's back, so it must load them again before its
    // controls are checked. isVisible() is true only for a control whose window is shown too,
    // hence the show() first.
    d->StartLaden();
    EXPECT_TRUE(d->lblVoorlopig->isVisible());
    EXPECT_FALSE(d->ebOptimaliseer->isVisible());
    EXPECT_FALSE(d->lblPartner->isVisible());
    PlanBox3().MetPartner = QStringLiteral("j");
    PlanBox3().Jaar = 2020;
    d->StartLaden();
    EXPECT_FALSE(d->lblVoorlopig->isVisible());
    EXPECT_TRUE(d->ebOptimaliseer->isVisible());
    EXPECT_TRUE(d->lblPartner->isVisible());
    EXPECT_EQ(d->Koppen.front()->text(), QStringLiteral("Vaste vermogensmix 2020"));
    d->spbTerug->click();
}

}  // namespace
