// The allocation dialog: opening clears the allow-change answers, so the
// optimiser waits for a ticked item; a run restores the controls and marks
// the return for the optimisation check; closing during a run only stops it.

#include "calc/verdelingoptimalisatie.h"
#include "controls/basiscontrolsform.h"
#include "returndoc/persoonrecords.h"
#include "screens/tests/schermtestform.h"
#include "screens/verdeeldialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using VerdeelDialoogTest = DoosSchermBasis;

TEST_F(VerdeelDialoogTest, OptimaliserenNaEenVinkjeEnHerstelNaAfloop)
{
    SchermHoofdForm& h = Bouw();
    for (int i = 0; i < verdeling::AantalPosten; ++i) ZetAlgemeenAntwoord(verdeling::EersteToestaan + i, QStringLiteral("j"));
    bool wachtOpVinkje = false, aanNaVinkje = false, sluitenTijdensZoeken = false, stopZichtbaar = false;
    QStringList antwoorden;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmVerdeel*>(QApplication::activeModalWidget());
        if (!d) return;
        for (int i = 0; i < verdeling::AantalPosten; ++i) antwoorden << AlgemeenAntwoord(verdeling::EersteToestaan + i);
        d->Ververs();
        wachtOpVinkje = !d->btnVerdeel->isEnabled();
        ZetAlgemeenAntwoord(verdeling::EersteToestaan + 1, QStringLiteral("j"));
        d->Ververs();
        aanNaVinkje = d->btnVerdeel->isEnabled();
        // Closing while the search runs asks it to stop; the dialog stays.
        d->Zoeker().voortgang = [d, &sluitenTijdensZoeken, &stopZichtbaar] {
            if (sluitenTijdensZoeken) return;
            stopZichtbaar = d->bbStop->isVisible();
            d->done(mr::OK);
            sluitenTijdensZoeken = d->isVisible();
        };
        d->btnVerdeel->click();
        d->bbSluiten->click();
    });
    TfrmVerdeel* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, nullptr), mr::OK);
    EXPECT_EQ(antwoorden, QStringList(verdeling::AantalPosten, QString()));
    EXPECT_TRUE(wachtOpVinkje);
    EXPECT_TRUE(aanNaVinkje);
    EXPECT_TRUE(stopZichtbaar);
    EXPECT_TRUE(sluitenTijdensZoeken);
    EXPECT_EQ(AlgemeenAntwoord(verdeling::OptimalisatieMarkering), QStringLiteral("u"));
    EXPECT_TRUE(BindingStatus().MeldWijzigingenAan);
}

}  // namespace
