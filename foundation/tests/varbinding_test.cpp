/*
 * Checks the binding between program variables and controls in both directions: ToonAlleVariabelen
 * pushes variables into controls, VerwerkWijziging takes a committed entry back into its variable.
 * The Koppel functions append bindings to one global list and hand out item numbers from its fill
 * mark, so the order in which a test binds decides the numbers it expects. Fake controls and a
 * fake grid record what they are shown, and a fake form records the refresh requests. List and
 * status are global, so the fixture resets them around each test.
 */
#include "foundation/tavberichten.h"
#include "foundation/varbinding.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>

namespace {

// A bindable control as the program's controls implement it.
class NepControl : public QObject, public TBindbaarControl {
public:
    explicit NepControl(TControlSoort soort, TvalType type = valInt) : m_soort(soort), m_type(type) {}
    TControlSoort ControlSoort() const override { return m_soort; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return ingeschakeld; }
    void ZetIngeschakeld(bool aan) override { ingeschakeld = aan; }
    bool KanFocusKrijgen() const override { return focusbaar; }
    void ZetItemNr(int n) override { itemNr = n; }
    TvalType HetType() const override { return m_type; }
    void ZetWaarde(const TWaardeRecord& w) override
    {
        getoond = w;
        ingeschakeldBijTonen = ingeschakeld;
        ++aantalGetoond;
    }
    TWaardeRecord GeefWaarde() const override { return invoer; }

    bool ingeschakeld = true;
    bool focusbaar = true;
    // Remembers the enabled state at the moment of the transfer. It can't be checked afterwards,
    // because a disabled control is enabled only while its value is set.
    bool ingeschakeldBijTonen = false;
    int itemNr = -1;
    int aantalGetoond = 0;
    TWaardeRecord getoond;
    TWaardeRecord invoer;

private:
    TControlSoort m_soort;
    TvalType m_type;
};

// A column grid of two columns that numbers its cells row by row.
class NepGrid : public QObject, public TBindbaarGrid {
public:
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return true; }
    void ZetIngeschakeld(bool) override {}
    bool KanFocusKrijgen() const override { return kanInvoeren; }
    void ZetFocus() override { ++focus; }
    // Column 0 takes integers and the other column floating point values, so tests bind whole
    // numbers to column 0 when values have to flow back.
    TvalType GetKolomValidatie(int kolom) const override { return kolom == 0 ? valInt : valExt; }
    // With two cells per row and offset 2, cell (0,1) (column 0, row 1) is 2 + 2 + 0 = 4 and cell
    // (1,0) is 2 + 0 + 1 = 3.
    int GeefItemNummer(int kolom, int rij) const override { return offset + rij * 2 + kolom; }
    void ZetItemOffset(int o) override { offset = o; }
    // at() throws for a cell that was never set, so a test has to fill the cell before it commits
    // an entry from it.
    TWaardeRecord GeefWaarde(int kolom, int rij) const override { return cellen.at({kolom, rij}); }
    void ZetWaarde(int kolom, int rij, const TWaardeRecord& w) override { cellen[{kolom, rij}] = w; }
    bool KanInvoeren() const override { return kanInvoeren; }
    void SetActief(bool) override {}
    bool event(QEvent* e) override
    {
        // Returning true marks the message as handled; other events still need the QObject
        // handling below.
        if (IsTavBericht(e, tavbericht::GaNaarCel)) {
            naarCel.push_back(static_cast<TTavBericht*>(e)->WParam);
            return true;
        }
        return QObject::event(e);
    }

    int offset = -1;
    int focus = 0;
    bool kanInvoeren = true;
    std::map<std::pair<int, int>, TWaardeRecord> cellen;
    std::vector<intptr_t> naarCel;
};

// The active form: records the refresh requests it receives.
class NepForm : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (IsTavBericht(e, tavbericht::VerversVerzoek)) {
            items.push_back(ItemNummerUitParameter(static_cast<TTavBericht*>(e)->LParam));
            return true;
        }
        return QObject::event(e);
    }
    std::vector<int> items;
};

// Int, Ext and Tekst below each set the kind together with the one field that belongs to it. A
// record whose Type and field disagree would test something else than the case says.
TWaardeRecord Int(int32_t n)
{
    TWaardeRecord w;
    w.Type = valInt;
    w.Int = n;
    return w;
}
TWaardeRecord Ext(long double x)
{
    TWaardeRecord w;
    w.Type = valExt;
    w.Ext = x;
    return w;
}
TWaardeRecord Tekst(const QString& t, TvalType type = valTekst)
{
    TWaardeRecord w;
    w.Type = type;
    w.Tekst = t;
    return w;
}

class VarBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelBindingStatus();
        // Refresh requests go to the active form, so without this the tests would have nothing to
        // count them with.
        ZetActieveForm(&form);
    }
    void TearDown() override { HerstelBindingStatus(); }
    NepForm form;
};

TEST_F(VarBindingTest, BindsAndFillsControls)
{
    int32_t bedrag = 1500;
    long double percentage = 12.5L;
    TKorteTekst<1> antwoord(QStringLiteral("j"));
    TKorteTekst<40> naam(QStringLiteral("Jansen"));
    int64_t groot = 9000000000LL;

    NepControl label(TControlSoort::CalcLabel, valInt64);
    NepControl box(TControlSoort::CheckBox);
    NepControl memo(TControlSoort::Memo);
    NepGrid grid;
    // Starts disabled to show that filling reaches a disabled control too and leaves it disabled.
    box.ingeschakeld = false;

    KoppelCalcLabel(&label, &groot);
    KoppelCheckBoxTekst(&box, &antwoord);
    KoppelGridGetal(0, 0, &grid, &bedrag);
    KoppelGridBedrag(1, 0, &grid, &percentage);
    KoppelMemo(&memo, &naam);

    EXPECT_EQ(label.itemNr, 1);
    EXPECT_EQ(box.itemNr, 2);
    EXPECT_EQ(grid.offset, 3);  // the fill mark when cell 0,0 was bound
    // The grid got offset 3, so cell (1,0) has number 3 + 0 + 1 = 4, equal to its place in the
    // list. The memo follows with 5.
    EXPECT_EQ(GlobaleVarList()->Koppeling(4).ItemNr, 4);
    EXPECT_EQ(memo.itemNr, 5);

    ToonAlleVariabelen();
    EXPECT_EQ(label.getoond.Type, valInt64);
    EXPECT_EQ(label.getoond.Int64, 9000000000LL);
    EXPECT_EQ(box.getoond.Type, val1KarStr);
    EXPECT_EQ(box.getoond.Tekst, QStringLiteral("j"));
    EXPECT_TRUE(box.ingeschakeldBijTonen);  // enabled for the transfer...
    EXPECT_FALSE(box.ingeschakeld);         // ...and disabled again
    EXPECT_EQ(grid.cellen[std::pair(0, 0)].Int, 1500);
    EXPECT_EQ(grid.cellen[std::pair(1, 0)].Type, valExt);
    EXPECT_EQ(grid.cellen[std::pair(1, 0)].Ext, 12.5L);
    EXPECT_EQ(memo.getoond.Type, valTekst);
    EXPECT_EQ(memo.getoond.Tekst, QStringLiteral("Jansen"));
    EXPECT_FALSE(BindingStatus().BindingenTonen);

    // After a restart nothing is filled until new bindings are made.
    GlobaleVarList()->Herstart();
    const int voor = memo.aantalGetoond;
    ToonAlleVariabelen();
    EXPECT_EQ(memo.aantalGetoond, voor);
    // Five bindings give a count of 6, because bindings start at index 1. Herstart moves the fill
    // mark back but does not shrink the list.
    EXPECT_EQ(GlobaleVarList()->Count(), 6);  // entries kept for reuse
}

TEST_F(VarBindingTest, CommittedValuesFlowIntoVariables)
{
    int32_t getal = 10;
    long double ext = 1.0L;
    TKorteTekst<5> kort(QStringLiteral("abc"));
    NepGrid grid;
    NepControl memo(TControlSoort::Memo);
    KoppelGridGetal(0, 0, &grid, &getal);  // item 1
    KoppelGridBedrag(1, 0, &grid, &ext);   // item 2
    KoppelMemo(&memo, &kort);              // item 3

    // The rows run in order on the same variables and build on each other: "same text after the
    // cut" is unchanged only because the row before it stored "abcde".
    struct Geval {
        const char* wat;
        std::function<void()> invoer;
        int item;
        TBindbaarControl* control;
        bool opgeslagen;
    } gevallen[] = {
        {"unchanged integer", [&] { grid.cellen[std::pair(0, 0)] = Int(10); }, 1, &grid, false},
        {"changed integer", [&] { grid.cellen[std::pair(0, 0)] = Int(42); }, 1, &grid, true},
        {"float below 1e-8", [&] { grid.cellen[std::pair(1, 0)] = Ext(1.000000005L); }, 2, &grid, false},
        {"float change", [&] { grid.cellen[std::pair(1, 0)] = Ext(1.0000001L); }, 2, &grid, true},
        {"item of 25000", [&] { grid.cellen[std::pair(0, 0)] = Int(7); }, 25000, &grid, false},
        {"another control", [&] { memo.invoer = Tekst("xyz"); }, 1, &memo, false},
        {"text too long, cut to capacity", [&] { memo.invoer = Tekst("abcdefgh"); }, 3, &memo, true},
        {"same text after the cut", [&] { memo.invoer = Tekst("abcdexx"); }, 3, &memo, false},
        {"kind that does not fit the variable", [&] { memo.invoer = Int(5); }, 3, &memo, false},
    };
    for (auto& g : gevallen) {
        g.invoer();
        // All three are cleared per row, otherwise the outcome of an earlier row could satisfy the
        // checks below.
        BindingStatus().DocumentGewijzigd = false;
        BindingStatus().InvoerGeaccepteerd = false;
        form.items.clear();
        VerwerkWijziging(g.item, g.control);
        // Accepting the entry is separate from storing it: the flag is set in rows that store
        // nothing as well.
        EXPECT_TRUE(BindingStatus().InvoerGeaccepteerd) << g.wat;
        EXPECT_EQ(BindingStatus().DocumentGewijzigd, g.opgeslagen) << g.wat;
        // No events are processed here, so the refresh request must have reached the form by the
        // time VerwerkWijziging returns.
        EXPECT_EQ(form.items.size(), g.opgeslagen ? 1u : 0u) << g.wat;
        if (g.opgeslagen && !form.items.empty()) { EXPECT_EQ(form.items[0], g.item) << g.wat; }
    }
    EXPECT_EQ(getal, 42);
    EXPECT_EQ(ext, 1.0000001L);
    EXPECT_EQ(kort.Tekst(), QStringLiteral("abcde"));

    // A disabled control is not read; while the controls are filled nothing flows back.
    memo.ingeschakeld = false;
    memo.invoer = Tekst("q");
    VerwerkWijziging(3, &memo);
    EXPECT_EQ(kort.Tekst(), QStringLiteral("abcde"));
    memo.ingeschakeld = true;
    BindingStatus().BindingenTonen = true;
    VerwerkWijziging(3, &memo);
    BindingStatus().BindingenTonen = false;
    EXPECT_EQ(kort.Tekst(), QStringLiteral("abcde"));

    // With notifications off the value is stored but no refresh is requested.
    BindingStatus().MeldWijzigingenAan = false;
    form.items.clear();
    // The memo still holds "q" from above, which the two earlier calls left unread.
    VerwerkWijziging(3, &memo);
    EXPECT_EQ(kort.Tekst(), QStringLiteral("q"));
    EXPECT_TRUE(form.items.empty());
}

TEST_F(VarBindingTest, ZoekItemAnswersDirectlyOrSearches)
{
    int32_t a = 0, b = 0, c = 0, d = 0;
    NepControl label(TControlSoort::CalcLabel);
    NepGrid grid;
    KoppelCalcLabel(&label, &a);       // index 1, item 1
    KoppelGridGetal(0, 0, &grid, &b);  // index 2, item 2
    // The grid has offset 2, so row 1 of column 0 gets item 4 while the binding after it gets item
    // 3. Place and number now differ, which makes the direct lookup fail for these two.
    KoppelGridGetal(0, 1, &grid, &c);  // index 3, item 4
    KoppelGridGetal(1, 0, &grid, &d);  // index 4, item 3
    TVarList& lijst = *GlobaleVarList();
    EXPECT_EQ(lijst.ZoekItem(1), 1);
    EXPECT_EQ(lijst.ZoekItem(2), 2);
    EXPECT_EQ(lijst.ZoekItem(3), 4);  // index 3 carries item 4: searched
    EXPECT_EQ(lijst.ZoekItem(4), 3);
    EXPECT_EQ(lijst.ZoekItem(5), -1);  // outside 0 < item < fill mark
    EXPECT_EQ(lijst.ZoekItem(0), -1);
    // Place 1 now carries another number, so both the direct lookup and the search come up empty.
    lijst.Koppeling(1).ItemNr = 9;
    EXPECT_EQ(lijst.ZoekItem(1), -1);  // no binding carries item 1
}

TEST_F(VarBindingTest, KoppelControlTakesPartInTabOrderOnly)
{
    int32_t x = 5;
    NepControl label(TControlSoort::CalcLabel);
    NepControl knop(TControlSoort::Overig);
    NepGrid grid1, grid2;
    NepControl box(TControlSoort::CheckBox);
    // This also makes KanFocusKrijgen false: the grid keeps its place in the tab order but is
    // passed over as first or last control to focus.
    grid1.kanInvoeren = false;
    KoppelCalcLabel(&label, &x);
    KoppelGridGetal(0, 0, &grid1, &x);
    KoppelControl(&knop);
    KoppelGridGetal(0, 0, &grid2, &x);
    KoppelCheckBox(&box, &x);
    KoppelGridGetal(0, 1, &grid1, &x);  // grid1's last cell stands

    EXPECT_EQ(knop.itemNr, -1);  // no item number given to the control
    EXPECT_EQ(GlobaleVarList()->Koppeling(3).HeeftVariabele, false);
    const std::vector<TBindbaarControl*> volgorde = GlobaleVarList()->TabVolgorde();
    // The label is left out, and grid1 stands last because its later binding replaces its earlier
    // place. EersteGrid and LaatsteGrid return controls of other kinds too, here a plain control
    // and a check box.
    const std::vector<TBindbaarControl*> verwacht = {&knop, &grid2, &box, &grid1};
    EXPECT_EQ(volgorde, verwacht);
    EXPECT_EQ(GlobaleVarList()->EersteGrid(), &knop);
    EXPECT_EQ(GlobaleVarList()->LaatsteGrid(), &box);

    knop.ingeschakeld = true;
    ToonAlleVariabelen();
    // A binding without a variable has nothing to show, and a commit from it below changes
    // nothing.
    EXPECT_EQ(knop.aantalGetoond, 0);
    VerwerkWijziging(3, &knop);
    EXPECT_FALSE(BindingStatus().DocumentGewijzigd);
}

TEST_F(VarBindingTest, FocusGridVoorVariabeleSendsTheUserBack)
{
    int32_t x = 0;
    NepGrid grid, ander;
    KoppelGridGetal(0, 0, &grid, &x);
    const intptr_t lParam = ParameterMetItemNummer(1);

    // With the largest 32-bit integer as cell the entry stays accepted and the grid gets no focus;
    // the single focus counted further on comes from the later call.
    FocusGridVoorVariabele(&grid, 2147483647, lParam);
    EXPECT_TRUE(BindingStatus().InvoerGeaccepteerd);

    FocusGridVoorVariabele(&ander, 7, lParam);  // the binding is not that grid's
    EXPECT_FALSE(BindingStatus().InvoerGeaccepteerd);
    EXPECT_EQ(ander.focus, 0);

    // The call for the other grid left the flag false, so it is set again to prove that the next
    // call clears it.
    BindingStatus().InvoerGeaccepteerd = true;
    FocusGridVoorVariabele(&grid, 7, lParam);
    EXPECT_FALSE(BindingStatus().InvoerGeaccepteerd);
    EXPECT_EQ(grid.focus, 1);
    EXPECT_TRUE(grid.naarCel.empty());  // posted, not sent
    // The cell message waits in the event queue until it is delivered here, so code that relies on
    // the jump must let events run first.
    QCoreApplication::sendPostedEvents(&grid);
    EXPECT_EQ(grid.naarCel, std::vector<intptr_t>{7});

    // The next committed entry of any bound control accepts again.
    grid.cellen[std::pair(0, 0)] = Int(0);
    // The cell holds 0, the same as the variable. Nothing is stored, yet the entry counts as
    // accepted again.
    VerwerkWijziging(1, &grid);
    EXPECT_TRUE(BindingStatus().InvoerGeaccepteerd);
}

TEST_F(VarBindingTest, OwnListAndStandardList)
{
    TVarList eigen;
    // The global list points to a local object from here on, so HerstelVarList has to run before
    // this test ends.
    ZetGlobaleVarList(&eigen);
    NepControl box(TControlSoort::CheckBox);
    int32_t x = 0;
    KoppelCheckBox(&box, &x);
    // An empty list has fill mark 1, so 2 means one binding. The standard list still at 1 shows
    // that the binding went to the own list alone.
    EXPECT_EQ(eigen.VulPunt(), 2);
    EXPECT_EQ(StandaardVarList().VulPunt(), 1);
    HerstelVarList();
    EXPECT_EQ(GlobaleVarList(), &StandaardVarList());
}

}  // namespace
