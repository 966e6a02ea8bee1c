// The navigation tree: built from the table of contents of the section on
// screen, following moves elsewhere, moving by a click, the collapsed
// branch's mark and the message for a record it does not hold.

#include "screens/tests/schermtestform.h"

#include <gtest/gtest.h>
#include <QLayout>

#include <deque>

namespace {

class BoomTest : public SchermTest {
protected:
    // Records of sub form 0 at the given levels (the form record first).
    static void VulToc(TTocList& toc, const QList<int>& niveaus, int subForm = 0)
    {
        TTocRec form;
        form.Titel = QStringLiteral("Scherm");
        form.Niveau = 1;
        form.SubFormIndex = subForm;
        toc.VoegToe(form);
        int n = 0;
        for (const int niveau : niveaus) {
            TTocRec r;
            r.Titel = QStringLiteral("R%1").arg(n++);
            r.Niveau = niveau;
            r.SubFormIndex = subForm;
            toc.VoegToe(r);
        }
    }
};

TEST_F(BoomTest, BouwtDeSectieAlsBoomOfPlatteLijst)
{
    Bouw();
    TfrmTavTreeView* boom = Boom();
    ASSERT_NE(boom, nullptr);
    TTocList toc;
    VulToc(toc, {2, 3, 4, 3, 2, 2});
    VulToc(toc, {2, 2}, 1);
    boom->BouwBoom(toc, 0);
    QTreeWidget* lijst = boom->Boom();
    ASSERT_EQ(lijst->topLevelItemCount(), 3);
    EXPECT_EQ(lijst->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(lijst->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("R2"));
    EXPECT_EQ(lijst->topLevelItem(0)->child(1)->data(boomkolom::Index, Qt::DisplayRole).toInt(), 4);
    EXPECT_TRUE(lijst->rootIsDecorated());

    TTocList plat;
    VulToc(plat, {2, 2, 2});
    boom->BouwBoom(plat, 0);
    EXPECT_EQ(lijst->topLevelItemCount(), 3);
    EXPECT_FALSE(lijst->rootIsDecorated());
}

TEST_F(BoomTest, IngeklapteTakToontZwaarsteMarkeringBehalve10)
{
    Bouw();
    TfrmTavTreeView* boom = Boom();
    TTocList toc;
    VulToc(toc, {2, 3, 3, 2, 3});
    toc.GetTocRec(2)->WaarschuwingAangever = 7;   // child of R0
    toc.GetTocRec(3)->WaarschuwingAangever = 6;
    toc.GetTocRec(5)->WaarschuwingAangever = NeutraleMarkering;  // child of R3
    toc.GetTocRec(4)->WaarschuwingAangever = 3;
    boom->BouwBoom(toc, 0);
    QTreeWidget* lijst = boom->Boom();
    QTreeWidgetItem* r0 = lijst->topLevelItem(0);
    QTreeWidgetItem* r3 = lijst->topLevelItem(1);
    r0->setExpanded(false);
    EXPECT_EQ(boom->HoogsteMarkering(r0, boomkolom::Markering), 7);
    r0->setExpanded(true);
    EXPECT_EQ(boom->HoogsteMarkering(r0, boomkolom::Markering), 0);
    r3->setExpanded(false);
    EXPECT_EQ(boom->HoogsteMarkering(r3, boomkolom::Markering), 0);  // own 3 counts as 0, 10 does not raise
    EXPECT_EQ(boom->HoogsteMarkering(r3->child(0), boomkolom::Markering), NeutraleMarkering);
}

TEST_F(BoomTest, OnbekendRecordGeeftMeldingMetAlleNodes)
{
    Bouw();
    TfrmTavTreeView* boom = Boom();
    TTocList toc;
    VulToc(toc, {2, 3});
    boom->BouwBoom(toc, 0);
    meldingen.clear();
    boom->SelecteerToc(42);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.first(), QStringLiteral("SetSelected:  Tocnr 42 niet gevonden in 2 nodes\r\nR0  1\r\nR1  2"));
}

TEST_F(BoomTest, KlikGaatNaarDePaginaEnDeBoomVolgt)
{
    SchermHoofdForm& h = Bouw();
    TfrmTavTreeView* boom = Boom();
    QTreeWidget* lijst = boom->Boom();
    // The tree holds the pages of "Persoon", the current one selected.
    ASSERT_EQ(lijst->topLevelItemCount(), 3);
    EXPECT_EQ(lijst->selectedItems().value(0), lijst->topLevelItem(0));

    QTreeWidgetItem* doel = lijst->topLevelItem(2);
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, Qt::NoModifier, lijst->visualItemRect(doel).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P2"));
    EXPECT_TRUE(lijst->hasFocus());

    // Moving elsewhere selects the node; another screen rebuilds the tree.
    h.ToonSubForm(QStringLiteral("Persoon"), QString(), 1);
    EXPECT_EQ(lijst->selectedItems().value(0), lijst->topLevelItem(1));
    h.ToonSubForm(QStringLiteral("Aanslagen"), QString(), 5);
    ASSERT_EQ(lijst->topLevelItemCount(), 6);
    EXPECT_EQ(lijst->selectedItems().value(0), lijst->topLevelItem(5));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

}  // namespace

namespace {

// The labels are in the main window's font, also after it changes (the
// tree's own style sheet would otherwise keep the application's font).
TEST_F(BoomTest, LabelsInHetLettertypeVanHetHoofdvenster)
{
    SchermHoofdForm& h = Bouw();
    QTreeWidget* lijst = Boom()->Boom();
    EXPECT_EQ(lijst->font().family().toStdString(), h.font().family().toStdString());
    QFont ander = h.font();
    ander.setFamily(QStringLiteral("Liberation Serif"));
    ander.setPointSize(12);
    h.setFont(ander);
    QCoreApplication::processEvents();
    EXPECT_EQ(lijst->font().family().toStdString(), "Liberation Serif");
    EXPECT_EQ(lijst->font().pointSize(), 12);
}

}  // namespace

namespace {

// The name column leaves room for the vertical scroll bar only when the
// rows do not fit.
TEST_F(BoomTest, NaamKolomMaaktAlleenPlaatsVoorEenNodigeSchuifbalk)
{
    Bouw();
    TfrmTavTreeView* boom = Boom();
    TTocList toc;
    VulToc(toc, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    boom->BouwBoom(toc, 0);
    QTreeWidget* lijst = boom->Boom();
    const int rij = lijst->visualItemRect(lijst->topLevelItem(0)).height();
    const int marker = lijst->columnWidth(boomkolom::Markering);
    const int balk = lijst->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ASSERT_GT(rij, 0);
    boom->resize(200, rij * lijst->topLevelItemCount() + 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(lijst->columnWidth(boomkolom::Naam), lijst->width() - marker);
    boom->resize(200, rij * 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(lijst->columnWidth(boomkolom::Naam), lijst->width() - marker - balk);
}

// In a maximised window the tree is as wide as its first-level entries
// need, up to a third of the room beside the page, whatever the entries of
// a branch below them need; a section with short names gives it back the
// width the page leaves it.
TEST_F(BoomTest, MaximaalVensterGeeftDeBoomDeBreedteVanZijnRegels)
{
    SchermHoofdForm& h = Bouw();
    h.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    ASSERT_TRUE(h.isMaximized());
    TfrmTavTreeView* boom = Boom();
    QTreeWidget* lijst = boom->Boom();
    QWidget* paneel = h.BoomPaneel();
    // Each section its own list: the tree keeps itself for the list it shows.
    std::deque<TTocList> lijsten;
    auto bouw = [&](const QStringList& titels) {
        TTocList& toc = lijsten.emplace_back();
        VulToc(toc, {2, 3, 2});
        for (int i = 0; i < titels.size(); ++i) toc.GetTocRec(i + 1)->Titel = titels.at(i);
        boom->BouwBoom(toc, 0);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    auto ruimte = [&] { return paneel->width() + h.FormulierPaneel()->width(); };
    bouw({QStringLiteral("Loon"), QStringLiteral("Rente"), QStringLiteral("Giften")});
    const int kort = paneel->width();

    // A long entry under a branch leaves the tree at the width of the first level.
    bouw({QStringLiteral("Loon"), QStringLiteral("Premies inkomensvoorzieningen en andere lange titels"),
          QStringLiteral("Giften")});
    EXPECT_EQ(paneel->width(), kort);
    lijst->expandAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(paneel->width(), kort);

    // A longer first-level entry widens it.
    bouw({QStringLiteral("Vrijgestelde inkomsten"), QStringLiteral("Rente"), QStringLiteral("Giften")});
    EXPECT_GT(paneel->width(), kort);
    EXPECT_LE(paneel->width(), ruimte() / 3 + 1);
    // Every first-level row, as the tree itself measures it, within the name column.
    EXPECT_LE(lijst->sizeHintForIndex(lijst->indexFromItem(lijst->topLevelItem(0))).width(),
              lijst->columnWidth(boomkolom::Naam));

    // An entry wider than a third of the room is cut there.
    bouw({QStringLiteral("Vrijgestelde inkomsten uit sparen en beleggen en uit aanmerkelijk belang in het buitenland"),
          QStringLiteral("Rente"), QStringLiteral("Giften")});
    EXPECT_NEAR(paneel->width(), ruimte() / 3, 1);

    bouw({QStringLiteral("Loon"), QStringLiteral("Rente"), QStringLiteral("Giften")});
    EXPECT_EQ(paneel->width(), kort);
}

}  // namespace
