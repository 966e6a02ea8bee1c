// The information window: the maker line shows and hides the credits, which
// scroll only while they are shown; each showing starts with them hidden.

#include "controls/kleinecontrolsform.h"
#include "shell/aboutdialog.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutVenster, KredietenLopenAlleenZolangZeGetoondWorden)
{
    TfrmAbout venster(nullptr, true);
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    EXPECT_TRUE(venster.TavPanel1->isHidden());
    EXPECT_FALSE(venster.TavKrediet1->Scrolling());

    QTest::mouseClick(venster.NewLabel1, Qt::LeftButton);
    EXPECT_TRUE(venster.TavKrediet1->isVisible());
    ASSERT_TRUE(venster.TavKrediet1->Scrolling());
    const int begin = venster.TavKrediet1->Offset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return venster.TavKrediet1->Offset() > begin; }, 2000));

    QTest::mouseClick(venster.NewLabel1, Qt::LeftButton);
    EXPECT_TRUE(venster.TavPanel1->isHidden());
    EXPECT_FALSE(venster.TavKrediet1->Scrolling());
    EXPECT_EQ(venster.TavKrediet1->Timer(), nullptr);

    // Shown again, the window starts with the credits hidden and still.
    QTest::mouseClick(venster.NewLabel1, Qt::LeftButton);
    ASSERT_TRUE(venster.TavKrediet1->Scrolling());
    venster.hide();
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    EXPECT_TRUE(venster.TavPanel1->isHidden());
    EXPECT_FALSE(venster.TavKrediet1->Scrolling());
}

}  // namespace
