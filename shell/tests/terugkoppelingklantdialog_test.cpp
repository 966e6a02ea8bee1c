// "Terugkoppeling klant": without a choice OK only says so, a choice fills
// the explanation, and a date more than 21 days back is marked.
#include "shell/terugkoppelingklantdialog.h"

#include "foundation/errormessage.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

TEST(TerugkoppelingKlantDialoog, KeuzeUitlegEnDatum)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("p"));
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << melding;
        return mr::OK;
    };
    std::unique_ptr<TdlgTerugkoppelingKlant> d(MaakTavForm<TdlgTerugkoppelingKlant>());
    d->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->LDatNok->isVisibleTo(d.get()));
    d->bbZetStatus->click();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Geen keuze tussen akkoord/niet akkoord gemaakt")});
    EXPECT_TRUE(d->isVisible());

    d->rbAkkoord->click();
    EXPECT_TRUE(d->eeAkkoord->toPlainText().startsWith(QStringLiteral("De klant gaat akkoord")));
    EXPECT_TRUE(d->eeAkkoord->toPlainText().contains(QStringLiteral("Druk de aangifte(n) af via het afdrukscherm")));
    d->rbNietAkkoord->click();
    EXPECT_TRUE(d->eeAkkoord->toPlainText().contains(QStringLiteral("Na een klik op Ok worden de verzendbestanden verwijderd")));

    d->ZetDatum(QDate::currentDate().addDays(-22));
    EXPECT_TRUE(d->LDatNok->isVisibleTo(d.get()));
    d->ZetDatum(QDate::currentDate().addDays(-21));
    EXPECT_FALSE(d->LDatNok->isVisibleTo(d.get()));

    // A refusal that the user does not confirm keeps the dialog open.
    meldingen.clear();
    FoutRoutineDiensten().toonMelding = [&](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << melding;
        return mr::Abort;
    };
    d->mOpmerking->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(d->mOpmerking->toPlainText().size(), 255);
    d->bbZetStatus->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De klant gaat NIET akkoord  \r\nmet de in te sturen aangifte: \r\n")));
    EXPECT_TRUE(d->isVisible());
    FoutRoutineDiensten().toonMelding = nullptr;
}

}  // namespace
