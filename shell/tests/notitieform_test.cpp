// The page-note dialog: the marking that needs a text, the title taken from
// the text, the deadline only with a marking, and the switches that hide the
// marking group and the title.

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tests/instellingentest.h"
#include "shell/notitieform.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class NotitieFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    QStringList meldingen;
};

TEST_F(NotitieFormTest, ZonderRecordGeenDialoog)
{
    TfrmNotitie d;
    try {
        d.Initialiseer(nullptr);
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("TfrmNotitie.initialiseer: aStructure niet gevuld"));
    }
}

// A marking without a text cannot be closed; with a text the severity and
// the deadline are kept, an empty title becomes the text's first 35
// characters and trailing empty lines go.
TEST_F(NotitieFormTest, MarkeringVraagtEenTekst)
{
    TNotitieDialoogRec rec;
    rec.ToonMarkering = true;
    rec.ToonTitel = true;
    TfrmNotitie d;
    d.Initialiseer(&rec);
    EXPECT_FALSE(d.dtDeadline->isVisibleTo(&d));
    // The quick-select button picks the item at its own position.
    d.sbStatus[4]->click();
    EXPECT_TRUE(d.rbStatus[4]->isChecked());
    EXPECT_TRUE(d.dtDeadline->isVisibleTo(&d));
    EXPECT_FALSE(d.Bevestig());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Geef een omschrijving voor uw waarschuwing in de notitie ")});

    const QString tekst = QStringLiteral("Hypotheekrente 2021 nog opvragen bij de bank van de klant\n\n");
    d.mmNotitie->setPlainText(tekst);
    d.dtDeadline->setDate(QDate(2022, 5, 1));
    ASSERT_TRUE(d.Bevestig());
    EXPECT_EQ(rec.Severity, 9);
    EXPECT_EQ(rec.Tekst, QStringLiteral("Hypotheekrente 2021 nog opvragen bij de bank van de klant"));
    EXPECT_EQ(rec.Titel, rec.Tekst.left(35));
    EXPECT_EQ(rec.DatumDeadline, QStringLiteral("01052022"));
    EXPECT_TRUE(rec.Gewijzigd);

    // "(geen)": no deadline; a title that was given is kept.
    TNotitieDialoogRec tweede;
    tweede.ToonMarkering = true;
    tweede.ToonTitel = true;
    tweede.Titel = QStringLiteral("Eigen titel");
    tweede.Severity = 7;
    tweede.Tekst = QStringLiteral("Opmerking");
    tweede.DatumDeadline = QStringLiteral("01052022");
    TfrmNotitie d2;
    d2.Initialiseer(&tweede);
    EXPECT_TRUE(d2.rbStatus[2]->isChecked());
    d2.rbStatus[0]->setChecked(true);
    ASSERT_TRUE(d2.Bevestig());
    EXPECT_EQ(tweede.Severity, 0);
    EXPECT_TRUE(tweede.DatumDeadline.isEmpty());
    EXPECT_EQ(tweede.Titel, QStringLiteral("Eigen titel"));
}

TEST_F(NotitieFormTest, SchakelaarsEnTekstlengte)
{
    TNotitieDialoogRec rec;
    rec.Tekst = QString(300, QLatin1Char('a'));
    rec.MaxTekstLengte = 255;
    rec.Severity = 8;
    TfrmNotitie d;
    d.Initialiseer(&rec);
    EXPECT_FALSE(d.rgStatus->isVisibleTo(&d));
    EXPECT_FALSE(d.edTitel->isVisibleTo(&d));
    EXPECT_EQ(d.mmNotitie->toPlainText().size(), 255);
    EXPECT_EQ(d.mmNotitie->height(), 240);
    ASSERT_TRUE(d.Bevestig());
    // Without the marking group the severity stays as it was.
    EXPECT_EQ(rec.Severity, 8);
    EXPECT_FALSE(rec.Gewijzigd);
}

// The window comes back where the user left it, from the user's settings.
class NotitiePositieTest : public InstellingenTest {};

TEST_F(NotitiePositieTest, PositieBlijftBewaard)
{
    TNotitieDialoogRec rec;
    QPoint plek;
    QSize maat;
    {
        TfrmNotitie d;
        d.ZetStartParameter(&rec);
        d.show();
        d.setGeometry(60, 40, 600, 480);
        plek = d.pos();
        maat = d.size();
        d.hide();
    }
    TfrmNotitie d;
    d.ZetStartParameter(&rec);
    d.show();
    EXPECT_EQ(d.pos(), plek);
    EXPECT_EQ(d.size(), maat);
}

}  // namespace
