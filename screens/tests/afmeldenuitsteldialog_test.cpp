// Marking a return as sent from its dialog: the person's date and medium
// are shown, a date without a medium is refused, and a failure is reported
// in Dutch while the dialog stays open.

#include "controls/labelsform.h"
#include "foundation/kortetekst.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/afmeldenuitsteldialog.h"
#include "screens/tests/schermtestform.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using AfmeldenUitstelDialoogTest = DoosSchermBasis;

TEST_F(AfmeldenUitstelDialoogTest, DatumZonderMediumEnMisluktOpslaan)
{
    SchermHoofdForm& h = Bouw();
    ZetPersoonVeld(1, pveld::p_DatumAfmeldenUitstel, QStringLiteral("01032022"));
    ZetPersoonAntwoord(1, pantw::P_AangifteMedium, QString());
    QString datum, naamMedium;
    bool openNaWeigering = false, openNaFout = false;
    QStringList gezien;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TdlgAfmeldenUitstel*>(QApplication::activeModalWidget());
        if (!d) return;
        datum = d->Verzenddatum.Tekst();
        d->bbOk->click();
        openNaWeigering = d->isVisible();
        gezien = meldingen;
        meldingen.clear();
        d->Medium = QStringLiteral("g");
        d->bbOk->click();  // no database connected
        openNaFout = d->isVisible();
        d->bbCancel->click();
    });
    int persoon = 1;
    TdlgAfmeldenUitstel* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &persoon), mr::Cancel);
    EXPECT_EQ(datum, QStringLiteral("01032022"));
    EXPECT_TRUE(openNaWeigering);
    EXPECT_EQ(gezien, QStringList{QStringLiteral("Klik op \"wijzigen\" en kies de wijze van verzenden")});
    EXPECT_TRUE(openNaFout);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Afmelden uitstel mislukt:\r\n"))) << meldingen.first().toStdString();
    EXPECT_TRUE(PersoonVeld(1, pveld::p_BerichtID).isEmpty());
}

}  // namespace
