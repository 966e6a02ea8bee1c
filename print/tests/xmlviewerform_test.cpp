// The XML viewer window driven as a user would: the history buttons, keep-open
// and the search's beep at the end.
#include "print/xmlviewerform.h"

#include "foundation/errormessage.h"

#include <QTreeWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The nodes are numbered in document order without the root: a 0, a1 1, a2 2, b 3 and b1 4. The
// tests use these numbers in LocateNode and Item.
const QByteArray kXml("<?xml version=\"1.0\"?><r><a><a1>x</a1><a2>y</a2></a><b><b1>z</b1></b></r>");

TEST(XmlViewerVenster, TerugNaarKindNaMoederSelecteren)
{
    TXMLViewer v;
    ASSERT_TRUE(v.BouwBoom(kXml));
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    EXPECT_EQ(v.Geselecteerd(), 0);
    v.LocateNode(2);  // a2, child of a
    EXPECT_FALSE(v.sbVorigekind1->isEnabled());
    // Going up to a must remember a2 as the child that was left. Going down again then selects
    // node 2 and not a1, the first child.
    QTest::keyClick(v.TV1, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(v.Geselecteerd(), 0);
    ASSERT_TRUE(v.sbVorigekind1->isEnabled());
    QTest::keyClick(v.TV1, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(v.Geselecteerd(), 2);
    EXPECT_TRUE(v.sbNext->isEnabled());
}

TEST(XmlViewerVenster, ZonderOpenHoudenSluitUitklappenDeBroers)
{
    TXMLViewer v;
    ASSERT_TRUE(v.BouwBoom(kXml));
    v.show();
    EXPECT_TRUE(v.Item(0)->isExpanded() && v.Item(3)->isExpanded());  // keep-open: everything stays open
    // Switching keep-open off closes b at once, while a stays open. From then on expanding one of
    // the two closes the other.
    v.ZetOpenHouden(false);
    EXPECT_TRUE(v.Item(0)->isExpanded());
    EXPECT_FALSE(v.Item(3)->isExpanded());
    v.Item(3)->setExpanded(true);
    EXPECT_FALSE(v.Item(0)->isExpanded());
}

TEST(XmlViewerVenster, OngeldigeXmlMeldtDeFout)
{
    QString melding;
    // The hook holds a reference to the local melding, so the services are put back before the
    // test function ends.
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        melding = m;
        return 1;
    };
    TXMLViewer v;
    EXPECT_FALSE(v.ShowXML("<a><b></a>"));
    HerstelFoutRoutineDiensten();
    EXPECT_TRUE(melding.contains(QStringLiteral("Fout in ShowXML:\r\nXML data is niet geldig.\n\rReden: "))) << melding.toStdString();
}

}  // namespace
