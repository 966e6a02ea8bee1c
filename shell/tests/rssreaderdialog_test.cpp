// The news window lists only the items that pass the filter, and opens
// nothing but web addresses from a feed.
#include "foundation/errormessage.h"
#include "shell/rssreaderdialog.h"

#include <QStatusBar>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(RSSReaderDlg, ListsShownItemsAndRefusesNonWebLinks)
{
    QStringList meldingen;
    // Catches the message instead of showing it, so the click below does not wait for a user.
    FoutRoutineDiensten().toonMelding = [&meldingen](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    TRSSReaderDlg venster;
    // Without a single item to show, Vul reports false.
    EXPECT_FALSE(venster.Vul({{QString(), QStringLiteral("Verborgen"), QStringLiteral("https://a.nl"), false}}));
    ASSERT_TRUE(venster.Vul({{QStringLiteral("25 dec 2022"), QStringLiteral("Kerst"), QStringLiteral("file:///etc/passwd"), true},
                             {QString(), QStringLiteral("Verborgen"), QStringLiteral("https://a.nl"), false}}));
    ASSERT_EQ(venster.LV1->topLevelItemCount(), 1);
    EXPECT_EQ(venster.LV1->topLevelItem(0)->text(1), QStringLiteral("25 dec 2022"));
    // The link appears without any click in the list, so the first row is already current after
    // filling.
    EXPECT_EQ(venster.StatusBar1->currentMessage(), QStringLiteral("file:///etc/passwd"));
    // The button stays enabled for a refused address; the refusal comes only on the click, as a
    // message.
    EXPECT_TRUE(venster.sbLeesVerder->isEnabled());
    venster.sbLeesVerder->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Dit adres kan niet worden geopend:")));
    // The handler is process-wide and refers to the local list, so it must be gone before that
    // list is.
    FoutRoutineDiensten().toonMelding = nullptr;
}

}  // namespace
