// The EDI viewer: the display lines, the search that moves on and ends with
// a beep, and saving the content as received.
#include "workflow/showediform.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// The search ignores case: AANSLAG selects first aanslag, then Aanslag in block 2.
TEST(EdiVenster, ZoekenGaatVerderEnOpslaanBewaartDeOntvangenInhoud)
{
    // The literals are split because a hex escape swallows every hex digit after it: \x1C straight
    // before FTX would be read as \x1CF.
    const QByteArray inhoud("UNB\x1D" "UNOA\x1C" "FTX\x1D" "aanslag\x1C" "FTX\x1D" "Aanslag 2\x1C");
    TfrmShowEDI v;
    v.ToonEdiRegels(inhoud);
    EXPECT_TRUE(v.Geladen());
    EXPECT_FALSE(v.sbOpen->isVisibleTo(&v));
    EXPECT_TRUE(v.sbOpslaan->isVisibleTo(&v));
    EXPECT_EQ(v.TavMemo1->toPlainText(), QStringLiteral("   0  UNB|UNOA\n   1  FTX|aanslag\n   2  FTX|Aanslag 2"));

    v.Edit->setText(QStringLiteral("AANSLAG"));
    ASSERT_TRUE(v.ZoekInMemo());
    EXPECT_EQ(v.TavMemo1->textCursor().selectedText(), QStringLiteral("aanslag"));
    ASSERT_TRUE(v.ZoekInMemo());
    EXPECT_EQ(v.TavMemo1->textCursor().selectedText(), QStringLiteral("Aanslag"));
    EXPECT_EQ(v.TavMemo1->textCursor().blockNumber(), 2);
    // Both matches are used up, and the search does not wrap round to the first one.
    EXPECT_FALSE(v.ZoekInMemo());

    QTemporaryDir map;
    const QString doel = map.filePath(QStringLiteral("bericht.edi"));
    // The chooser is replaced by a fixed path, so the click saves without a dialog.
    v.kiesOpslaan = [&](const QString&) { return doel; };
    v.sbOpslaan->click();
    QFile f(doel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must hold the separator bytes, not the bars and line numbers of the memo.
    EXPECT_EQ(f.readAll(), inhoud);
}

}  // namespace
