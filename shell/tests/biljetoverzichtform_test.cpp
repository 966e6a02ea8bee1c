// "Overzicht aangiftebiljet": no person buttons without a partner, the form
// letters and the title, and a scroll bar only above ten question lines.

#include "shell/biljetoverzichtform.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "controls/basiscontrolsform.h"
#include "testsupport/testaangifte.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The return's flags and items are reached through free functions rather than through the window,
// so a test can change them before Open or while the window is showing.
class BiljetOverzichtTest : public ::testing::Test {
protected:
    void SetUp() override { aangifte.Aangever(QStringLiteral("01061980")).Herbereken(); }
    void TearDown() override
    {
        // The window is destroyed before the section data it displays is reset.
        venster.reset();
        ResetAangifteRubrieken();
    }
    TfrmBiljet& Open()
    {
        venster.reset(MaakTavForm<TfrmBiljet>());
        venster->show();
        QCoreApplication::processEvents();
        return *venster;
    }
    ibtest::TTestAangifte aangifte;
    std::unique_ptr<TfrmBiljet> venster;
};

TEST_F(BiljetOverzichtTest, ZonderPartnerEnSchuifbalkBovenTienRegels)
{
    // The calculation variant in use for person 0; the flags and items below are written under
    // this index, with person 0.
    const int s = RekenToestand().Berekeningsvariant[0];
    // Question q is flagged by section flag q + 1: questions 1 to 10.
    for (int vlag = 1; vlag <= 67; ++vlag) RubriekVlag(s, 0, vlag) = vlag >= 2 && vlag <= 11 ? 1 : 0;
    Item(s, 0, 674) = 0;
    TfrmBiljet& v = Open();
    EXPECT_FALSE(v.btnAangever->isVisibleTo(&v));
    EXPECT_FALSE(v.btnPartner->isVisibleTo(&v));
    EXPECT_FALSE(v.LPartner->isVisibleTo(&v));
    EXPECT_EQ(v.Persoon(), 0);
    EXPECT_EQ(v.LBiljetvragen->text(), QStringLiteral("Af te drukken vragen voor het geen/niet gekozen-biljet"));
    // Flags 2 to 11 are set, so ten lines appear: exactly the limit, and the scroll bar stays off.
    EXPECT_EQ(v.TavMemo1->toPlainText().split(QLatin1Char('\n')).size(), 10);
    EXPECT_EQ(v.TavMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Flag 12 adds an eleventh line, the first count that needs the scroll bar.
    RubriekVlag(s, 0, 12) = 1;
    Item(s, 0, 674) = 6;
    // The window is already open, so it has to be filled again to pick up the changed flag and
    // item.
    v.ToonPersoon();
    EXPECT_EQ(v.LTeSturenBiljet->text(), QStringLiteral("C"));
    EXPECT_EQ(v.TavMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(v.TavMemo1->toPlainText().startsWith(QStringLiteral("  2\tWel of geen partner")));
}

}  // namespace
