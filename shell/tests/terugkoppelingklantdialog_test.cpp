// "Terugkoppeling klant": without a choice OK only says so, a choice fills
// the explanation, and a date more than 21 days back is marked.
#include "shell/terugkoppelingklantdialog.h"

#include "foundation/errormessage.h"
#include "foundation/inloggegevens.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

class TerugkoppelingKlantDialoog : public ::testing::Test {
protected:
    // A declarant with send medium `medium`; every message shown is kept
    // and answered with `antwoord`.
    void Aangever(const char* medium)
    {
        aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QLatin1String(medium));
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return antwoord;
        };
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        RegistreerGeheimenOpslag(nullptr);
    }
    ibtest::TTestAangifte aangifte;
    QStringList meldingen;
    int antwoord = mr::OK;
};

TEST_F(TerugkoppelingKlantDialoog, KeuzeUitlegEnDatum)
{
    Aangever("p");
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
    antwoord = mr::Abort;
    d->mOpmerking->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(d->mOpmerking->toPlainText().size(), 255);
    d->bbZetStatus->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De klant gaat NIET akkoord  \r\nmet de in te sturen aangifte: \r\n")));
    EXPECT_TRUE(d->isVisible());
}

// A secret store that refuses every secret, with the cause it gives.
class TWeigerendeOpslag : public TGeheimenOpslag {
public:
    bool BewaarGeheim(const QString&, const QString&) override { return false; }
    bool LeesGeheim(const QString&, QString&) override { return false; }
    void VerwijderGeheim(const QString&) override {}
    QString Oorzaak() const override { return QStringLiteral("De kluis is op slot."); }
};

// Approval by PIN keeps the PIN only in the desktop's secret store: where
// there is none, or it refuses, the approval is refused with the cause and
// what to install, and the dialog stays open.
TEST_F(TerugkoppelingKlantDialoog, PincodeZonderWachtwoordkluisNoemtDeOorzaak)
{
    Aangever("n");
    const struct {
        std::shared_ptr<TGeheimenOpslag> opslag;
        const char* oorzaak;
    } gevallen[] = {
        {nullptr, "geen wachtwoordkluis beschikbaar"},
        {std::make_shared<TWeigerendeOpslag>(), "De kluis is op slot."},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.oorzaak);
        RegistreerGeheimenOpslag(geval.opslag);
        meldingen.clear();
        std::unique_ptr<TdlgTerugkoppelingKlant> d(MaakTavForm<TdlgTerugkoppelingKlant>());
        d->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(d->ePincode[0]->isVisibleTo(d.get()));
        d->rbAkkoord->click();
        d->ePincode[0]->setText(QStringLiteral("12345"));
        d->bbZetStatus->click();
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].contains(QLatin1String(geval.oorzaak))) << meldingen[0].toStdString();
        EXPECT_TRUE(meldingen[0].contains(QStringLiteral("gnome-keyring"))) << meldingen[0].toStdString();
        EXPECT_TRUE(d->isVisible());
    }
}

}  // namespace
