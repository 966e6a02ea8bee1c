// "Waarschuwingen": the buttons of the two display modes, the 256-line
// limit, a followed link closing the dialog, the height kept within bounds.

#include "shell/waarschuwingendialog.h"

#include "controls/checklistform.h"
#include "foundation/errormessage.h"
#include "foundation/waarschuwingen.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns the dialog under test, so it is deleted with the fixture.
class WaarschuwingenDialoogTest : public ::testing::Test {
protected:
    // The list is set before show, so the dialog has it when it first appears, and processEvents
    // lets pending work finish. Another call deletes the previous dialog, so a reference from an
    // earlier call may no longer be used.
    TdlgWaarschuwingen& Open(TWarningList& lijst)
    {
        dialoog.reset(MaakTavForm<TdlgWaarschuwingen>());
        dialoog->ZetStartParameter(&lijst);
        dialoog->show();
        QCoreApplication::processEvents();
        return *dialoog;
    }
    std::unique_ptr<TdlgWaarschuwingen> dialoog;
};

TEST_F(WaarschuwingenDialoogTest, KnoppenPerWeergaveModus)
{
    TWarningList lijst;
    // In mode 0 this only disables OK; the button stays visible and Cancel keeps working.
    lijst.MagVerzenden = false;
    lijst.VoegToe(9, QStringLiteral("Achternaam invullen"), QString(), uint8_t{0}, 0, QString(), -1);
    lijst.WeergaveModus = 0;
    TdlgWaarschuwingen& d = Open(lijst);
    EXPECT_FALSE(d.bbTerug->isVisibleTo(&d));
    EXPECT_TRUE(d.bbOk->isVisibleTo(&d));
    EXPECT_FALSE(d.bbOk->isEnabled());
    EXPECT_TRUE(d.bbCancel->isEnabled());
    EXPECT_GE(d.height(), 100);

    lijst.MagVerzenden = true;
    EXPECT_TRUE(Open(lijst).bbOk->isEnabled());

    // Mode 1 offers only the way back, even though sending is allowed here.
    lijst.WeergaveModus = 1;
    TdlgWaarschuwingen& e = Open(lijst);
    EXPECT_TRUE(e.bbTerug->isVisibleTo(&e));
    EXPECT_FALSE(e.bbOk->isVisibleTo(&e));
    EXPECT_FALSE(e.bbCancel->isVisibleTo(&e));
}

TEST_F(WaarschuwingenDialoogTest, HoogstensTweehonderdZesenvijftigRegels)
{
    TWarningList lijst;
    lijst.WeergaveModus = 1;
    // Of the 300 lines the first 256 are kept, so the last item is number 255 and the other 44 are
    // left out.
    for (int i = 0; i < 300; ++i) lijst.VoegToe(2, QString::number(i), QString(), uint8_t{0}, 0, QString(), -1);
    TdlgWaarschuwingen& d = Open(lijst);
    ASSERT_EQ(d.TavCheckList1->Count(), 256);
    EXPECT_EQ(d.TavCheckList1->Item(255)->Tekst, QStringLiteral("255"));
}

TEST_F(WaarschuwingenDialoogTest, GevolgdeLinkSluitMetAnnuleren)
{
    TWarningList lijst;
    lijst.WeergaveModus = 0;
    lijst.MagVerzenden = true;
    lijst.VoegToe(8, QStringLiteral("Loon"), QString(), uint8_t{0}, 0, QStringLiteral("0110.00"), -1);
    TdlgWaarschuwingen& d = Open(lijst);
    ASSERT_EQ(d.TavCheckList1->Count(), 1);
    EXPECT_EQ(d.TavCheckList1->Item(0)->LinkTekst, QStringLiteral("0110.00"));
    // Calls the handler directly instead of clicking. The result is the same as for Cancel, so
    // GevolgdeLink is what tells a caller which link was followed.
    d.TavCheckList1->OnHyperLinkCall(-1, QStringLiteral("0110.00"));
    EXPECT_EQ(d.result(), mr::Cancel);
    EXPECT_EQ(d.GevolgdeLink().Tekst, QStringLiteral("0110.00"));
}

}  // namespace
