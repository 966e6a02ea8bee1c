/*
 * Drives a small real form through creation, refresh, entry, focus, help and closing, and compares
 * what happens with a log of hook names. The two text fields commit into two global short texts
 * that KoppelVariabelen binds to them; the form's hooks append to the log, which a test clears
 * just before the step it measures. A full refresh also leaves a posted message behind, so tests
 * deliver posted events first to keep that message out of the next measurement. Binding status,
 * help services and the two texts are shared by the whole process, which is why the fixture resets
 * them around each test.
 */
#include "foundation/helpdiensten.h"
#include "foundation/tavberichten.h"
#include "foundation/tavform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A bindable text field: commits its entry when editing finishes.
class TekstVeld : public QLineEdit, public TBindbaarControl {
public:
    explicit TekstVeld(QWidget* ouder) : QLineEdit(ouder)
    {
        // The lambda reads itemNr when editing finishes, not when the connection is made, so a
        // number set later through ZetItemNr is the one used.
        connect(this, &QLineEdit::editingFinished, this, [this] { VerwerkWijziging(itemNr, this); });
    }
    TControlSoort ControlSoort() const override { return TControlSoort::Memo; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return isEnabled() && isVisible(); }
    void ZetItemNr(int n) override { itemNr = n; }
    void ZetWaarde(const TWaardeRecord& w) override { setText(w.Tekst); }
    // Builds the record from the text now in the field, so an entry that has been typed but not
    // yet committed is already in it.
    TWaardeRecord GeefWaarde() const override
    {
        TWaardeRecord w;
        StringToType(text(), valTekst, 0, w);
        return w;
    }
    // Takes the same path as editingFinished, so a forced commit and leaving the field store a
    // value in the same way.
    void BevestigInvoer() override { VerwerkWijziging(itemNr, this); }
    // Notes the first-show and close messages and answers them with the preset result. The cast is
    // valid only because IsTavBericht has just matched the event. Everything else has to reach
    // QLineEdit, or typing, painting and focus handling would stop working.
    bool event(QEvent* e) override
    {
        if (IsTavBericht(e, tavbericht::EersteKeerGetoond) || IsTavBericht(e, tavbericht::FormSluit)) {
            berichten.push_back(static_cast<TTavBericht*>(e)->Nummer);
            static_cast<TTavBericht*>(e)->Resultaat = resultaat;
            return true;
        }
        return QLineEdit::event(e);
    }
    int itemNr = 0;
    // Answer given to both messages: 1 stops a message at this field, 0 lets it go on to the next
    // control.
    intptr_t resultaat = 0;
    std::vector<int> berichten;
};

// Bound to the fields by address, so they have to outlive the forms that use them. SetUp puts
// their starting texts back.
TKorteTekst<40> g_naam;
TKorteTekst<40> g_plaats;

// A screen with two bound text fields and a plain button bound for focus
// only; it records the steps of its life cycle.
class ProefForm : public TTavBasisForm {
public:
    // With metVelden false the widgets still exist and stand in the layout, but none of them is
    // bound. The constructor only builds; binding waits for KoppelVariabelen, which runs after
    // NaCreate.
    explicit ProefForm(bool metVelden = true) : m_metVelden(metVelden)
    {
        auto* layout = new QVBoxLayout(this);
        naam = new TekstVeld(this);
        plaats = new TekstVeld(this);
        knop = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(naam);
        layout->addWidget(plaats);
        layout->addWidget(knop);
    }
    void NaCreate() override { log << "NaCreate"; }
    void KoppelVariabelen() override
    {
        TTavBasisForm::KoppelVariabelen();
        log << "KoppelVariabelen";
        if (!m_metVelden) return;
        // The binding order matters to the focus tests: naam, bound first, gets the focus after
        // loading, and the first and last bound controls are where the dummy button sends the
        // focus.
        KoppelMemo(naam, &g_naam);
        KoppelMemo(plaats, &g_plaats);
        KoppelControl(knop);
    }
    void NaLaden() override { log << "NaLaden"; }
    void VoorVerversen() override
    {
        log << "VoorVerversen";
        // Runs in the middle of a refresh, so a test can send a second request from inside the
        // first. The check is needed because calling an empty std::function throws.
        if (bijVoorVerversen) bijVoorVerversen();
    }
    void VerversHaak1() override { log << "VerversHaak1"; }
    void VerversHaak2() override { log << "VerversHaak2"; }
    void ToonGegevens() override { log << "ToonGegevens"; }
    void NaVerversen() override { log << "NaVerversen"; }
    void NaVerversBericht() override { log << "NaVerversBericht"; }
    void EersteKeerGetoond(void*) override { log << "EersteKeerGetoond"; }
    void VoorDestroy() override { ++*vernietigd; }

    QStringList log;
    std::function<void()> bijVoorVerversen;
    // Shared so that a test can keep a copy and read the count after the form is gone; the log
    // would be destroyed along with the form.
    std::shared_ptr<int> vernietigd = std::make_shared<int>(0);
    TekstVeld* naam;
    TekstVeld* plaats;
    QPushButton* knop;

private:
    bool m_metVelden;
};

// The steps of one full refresh, in order. NaVerversBericht is not among them, because it arrives
// later through the event queue.
const QStringList kVerversStappen = {"VoorVerversen", "VerversHaak1", "VerversHaak2", "ToonGegevens", "NaVerversen"};

class TavFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelBindingStatus();
        HerstelHelpDiensten();
        g_naam.Zet(QStringLiteral("Jansen"));
        g_plaats.Zet(QStringLiteral("Utrecht"));
    }
    void TearDown() override
    {
        HerstelBindingStatus();
        // Callbacks set by the help tests capture local variables by reference, so they must not
        // stay in place after the test that set them.
        HerstelHelpDiensten();
    }
};

TEST_F(TavFormTest, LoadsBindsAndRefreshesAtCreation)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    // Creation runs the complete load and a first refresh before it returns: three loading steps
    // and then the five refresh steps.
    EXPECT_EQ(form->log, QStringList({"NaCreate", "KoppelVariabelen", "NaLaden"}) + kVerversStappen);
    EXPECT_EQ(form->UpdateStatus, formstatus::Rust);
    EXPECT_EQ(ActieveForm(), form.get());
    EXPECT_EQ(form->naam->text(), QStringLiteral("Jansen"));
    EXPECT_EQ(form->plaats->text(), QStringLiteral("Utrecht"));
    EXPECT_EQ(form->DummyKnop()->objectName(), QStringLiteral("Dummyknop"));

    form->log.clear();
    // The refresh posted a message instead of calling the last hook directly, so that hook is
    // logged only once the queue is delivered.
    QCoreApplication::sendPostedEvents(form.get());
    EXPECT_EQ(form->log, QStringList{"NaVerversBericht"});
    form.reset();
    // The active-form pointer has to be cleared on destruction, or it would point at a deleted
    // form.
    EXPECT_EQ(ActieveForm(), nullptr);
}

TEST_F(TavFormTest, RefreshRequestDependsOnTheState)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    // Delivers the message left by the refresh at creation, which would otherwise end up in the
    // log of a later step.
    QCoreApplication::sendPostedEvents(form.get());
    // One case: the state set before the request, the steps expected and the state expected
    // afterwards. Only Rust and Afgerond give a full refresh. Afronden runs just the first step
    // and keeps its state, Laden and FocusActief run nothing but go back to Rust, and NietGeladen
    // changes nothing.
    struct Geval {
        uint8_t status;
        QStringList stappen;
        uint8_t daarna;
    } gevallen[] = {
        {formstatus::NietGeladen, {}, formstatus::NietGeladen},
        {formstatus::Afronden, {"VoorVerversen"}, formstatus::Afronden},
        {formstatus::Laden, {}, formstatus::Rust},
        {formstatus::FocusActief, {}, formstatus::Rust},
        {formstatus::Rust, kVerversStappen, formstatus::Rust},
        {formstatus::Afgerond, kVerversStappen, formstatus::Rust},
    };
    for (const auto& g : gevallen) {
        form->UpdateStatus = g.status;
        form->log.clear();
        TTavBericht verzoek(tavbericht::VerversVerzoek);
        QCoreApplication::sendEvent(form.get(), &verzoek);
        EXPECT_EQ(form->log, g.stappen) << int(g.status);
        EXPECT_EQ(form->UpdateStatus, g.daarna) << int(g.status);
        // Delivers whatever this case posted, so that it cannot touch the state or log of the next
        // one.
        QCoreApplication::sendPostedEvents(form.get());
    }
}

TEST_F(TavFormTest, BlockedUpdatesOnlyClearTheMessage)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    QCoreApplication::sendPostedEvents(form.get());
    form->UpdatesGeblokkeerd = true;
    BindingStatus().MeldingTekst = QStringLiteral("melding");
    form->log.clear();
    form->UpdateStatus = formstatus::Rust;
    form->Ververs();
    // Without this delivery the empty log would prove only that no step ran directly, not that
    // nothing was posted.
    QCoreApplication::sendPostedEvents(form.get());
    EXPECT_TRUE(BindingStatus().MeldingTekst.isEmpty());
    EXPECT_TRUE(form->log.isEmpty());  // no step, and no message was posted
}

TEST_F(TavFormTest, TypedValueIsStoredAndRefreshesTheForm)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    form->show();
    // Keyboard focus counts only in the active window, so the form is shown and activated, and the
    // pending events are handled, before the focus is checked.
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    // After loading the focus went to the first bound control.
    EXPECT_EQ(form->focusWidget(), form->naam);

    form->log.clear();
    form->naam->setFocus();
    // With the old text selected, typing replaces "Jansen" instead of adding to it.
    form->naam->selectAll();
    QTest::keyClicks(form->naam, QStringLiteral("Pietersen"));
    // Tab takes the focus away, which makes the line edit emit editingFinished. Commit and refresh
    // therefore happen inside this call, and the results can be checked right after it.
    QTest::keyClick(form->naam, Qt::Key_Tab);
    EXPECT_EQ(g_naam.Tekst(), QStringLiteral("Pietersen"));
    EXPECT_TRUE(BindingStatus().DocumentGewijzigd);
    EXPECT_FALSE(BindingStatus().GewijzigdSindsVerversen);  // cleared by the refresh
    EXPECT_EQ(form->log.mid(0, 5), kVerversStappen);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->log.last(), QStringLiteral("NaVerversBericht"));
    // A requested refresh keeps the focus where the user put it.
    EXPECT_EQ(form->focusWidget(), form->plaats);

    // Leaving the field without a change stores nothing and asks no refresh.
    BindingStatus().DocumentGewijzigd = false;
    form->log.clear();
    form->plaats->setFocus();
    QTest::keyClick(form->plaats, Qt::Key_Tab);
    EXPECT_FALSE(BindingStatus().DocumentGewijzigd);
    EXPECT_TRUE(form->log.isEmpty());
}

TEST_F(TavFormTest, RefreshRequestDuringARefreshComesBackLater)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    QCoreApplication::sendPostedEvents(form.get());
    int genest = 0;
    // The counter lets only the first pass send a nested request. The postponed refresh runs this
    // callback too and would otherwise ask for yet another one.
    form->bijVoorVerversen = [&] {
        if (genest++ > 0) return;
        TTavBericht nogEen(tavbericht::VerversVerzoek);
        QCoreApplication::sendEvent(form.get(), &nogEen);
    };
    form->log.clear();
    TTavBericht verzoek(tavbericht::VerversVerzoek);
    QCoreApplication::sendEvent(form.get(), &verzoek);
    EXPECT_EQ(form->log.count("VoorVerversen"), 1);  // not run inside the first
    // The postponed request is delivered here and brings the count from 1 to 2.
    QCoreApplication::sendPostedEvents(form.get());
    EXPECT_EQ(form->log.count("VoorVerversen"), 2);
}

TEST_F(TavFormTest, RondInvoerAfReportsWhetherTheEntryWasAccepted)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    QCoreApplication::sendPostedEvents(form.get());
    // An entry sent back for correction: not accepted until a new commit.
    BindingStatus().InvoerGeaccepteerd = false;
    // The focus goes to the form itself, so there is no active field whose commit could get the
    // entry accepted.
    form->setFocus();
    EXPECT_FALSE(RondInvoerAf(form.get()));
    EXPECT_EQ(form->UpdateStatus, formstatus::Rust);

    form->naam->setFocus();
    // setText does not emit editingFinished, so the new name stays uncommitted until RondInvoerAf
    // commits it.
    form->naam->setText(QStringLiteral("De Vries"));
    form->log.clear();
    EXPECT_TRUE(RondInvoerAf(form.get()));  // commits the active field
    EXPECT_EQ(g_naam.Tekst(), QStringLiteral("De Vries"));
    EXPECT_EQ(form->log, QStringList{"VoorVerversen"});  // committing: only the first step
    // The form stays in this state until a later refresh request, which then runs all steps and
    // returns it to Rust.
    EXPECT_EQ(form->UpdateStatus, formstatus::Afgerond);
}

TEST_F(TavFormTest, FormWithoutBoundInputFocusesTheDummyButton)
{
    // The argument goes on to the form's constructor, so KoppelVariabelen returns before it binds
    // anything.
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>(false));
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->DummyKnop());
    EXPECT_TRUE(form->DummyKnop()->isEnabled());
}

TEST_F(TavFormTest, DummyButtonPassesTheFocusOnByDirection)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    // Direction 1 leads to the first bound control and direction 2 to the last.
    for (auto [richting, verwacht] : {std::pair<int, QWidget*>{1, form->naam}, {2, form->knop}}) {
        InvoerRichting() = richting;
        // Starts from the middle control, so neither expected widget has the focus beforehand.
        form->plaats->setFocus();
        form->DummyKnop()->setEnabled(true);  // as it is when it is the focus target
        form->DummyKnop()->setFocus();
        EXPECT_EQ(form->focusWidget(), verwacht) << richting;
    }
}

TEST_F(TavFormTest, F1NeedsAHelpContext)
{
    std::vector<int> getoond;
    HelpDiensten().toonContext = [&](int c) { getoond.push_back(c); };
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    form->naam->setFocus();
    QTest::keyClick(form->naam, Qt::Key_F1);
    // Neither the field nor the form has a help context yet, so the key shows nothing.
    EXPECT_TRUE(getoond.empty());

    // The field still has no context of its own, so F1 falls back on the form's 310. Once the
    // field has 311, its own number comes first.
    ZetHelpContext(form.get(), 310);
    QTest::keyClick(form->naam, Qt::Key_F1);
    ZetHelpContext(form->naam, 311);
    QTest::keyClick(form->naam, Qt::Key_F1);
    EXPECT_EQ(getoond, (std::vector<int>{310, 311}));
}

TEST_F(TavFormTest, ToonHelpSplitsPageAndAnchor)
{
    QString pagina, anker, onderwerp;
    HelpDiensten().toonPagina = [&](QObject*, const QString& p, const QString& a) {
        pagina = p;
        anker = a;
    };
    HelpDiensten().toonOnderwerp = [&](const QString& o) { onderwerp = o; };
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    // The split is at the first "#": "Box3" becomes the page "Box3.htm", and the rest, including
    // the second "#", is the anchor "Vrijstelling#2".
    BindingStatus().HelpOnderwerp = QStringLiteral("Box3#Vrijstelling#2");
    form->ToonHelp();
    EXPECT_EQ(pagina, QStringLiteral("Box3.htm"));
    EXPECT_EQ(anker, QStringLiteral("Vrijstelling#2"));
    // Without a "#" the whole text goes to toonOnderwerp unchanged, with no ".htm" added.
    BindingStatus().HelpOnderwerp = QStringLiteral("Inkomsten");
    form->ToonHelp();
    EXPECT_EQ(onderwerp, QStringLiteral("Inkomsten"));
}

TEST_F(TavFormTest, ControlsHearFirstShowAndClose)
{
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    form->naam->resultaat = 1;  // the first control stops the message
    form->show();
    // A repeated show must not count as a first one; the hook and the message are expected once.
    form->show();
    EXPECT_EQ(form->log.count("EersteKeerGetoond"), 1);
    EXPECT_EQ(form->naam->berichten, std::vector<int>{tavbericht::EersteKeerGetoond});
    EXPECT_TRUE(form->plaats->berichten.empty());
    form->naam->resultaat = 0;
    form->close();
    // The exact list shows both that the close message got past naam, now answering 0, and that
    // plaats never received the first-show message.
    EXPECT_EQ(form->plaats->berichten, std::vector<int>{tavbericht::FormSluit});
}

// A column grid: the calculator pastes into it.
class NepGrid : public QWidget, public TBindbaarGrid {
public:
    using QWidget::QWidget;
    // The test needs only a focusable control with the grid interface; the item and value methods
    // are stubs that store nothing.
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return true; }
    TvalType GetKolomValidatie(int) const override { return valInt; }
    int GeefItemNummer(int, int) const override { return 0; }
    void ZetItemOffset(int) override {}
    TWaardeRecord GeefWaarde(int, int) const override { return {}; }
    void ZetWaarde(int, int, const TWaardeRecord&) override {}
    bool KanInvoeren() const override { return true; }
    void SetActief(bool) override {}
};

TEST_F(TavFormTest, CalculatorPastesIntoTheActiveGrid)
{
    QWidget* eigenaar = nullptr;
    // Starts as a non-null marker that is never dereferenced, so the nullptr check below proves
    // that the callback really passed null.
    QWidget* plakDoel = reinterpret_cast<QWidget*>(1);
    int context = 0;
    RegistreerRekenmachine([&](QWidget* e, QWidget* p, int c) {
        eigenaar = e;
        plakDoel = p;
        context = c;
    });
    std::unique_ptr<ProefForm> form(MaakTavForm<ProefForm>());
    // Created before show(), because a child added to a visible parent stays hidden and could not
    // take the focus. The form owns it and deletes it.
    auto* grid = new NepGrid(form.get());
    grid->setFocusPolicy(Qt::StrongFocus);
    form->show();
    QApplication::setActiveWindow(form.get());
    form->naam->setFocus();
    ToonRekenmachine(form.get());
    EXPECT_EQ(eigenaar, form.get());
    EXPECT_EQ(plakDoel, nullptr);  // a text field is no paste target
    EXPECT_EQ(context, 102);
    grid->setFocus();
    ToonRekenmachine(form.get());
    EXPECT_EQ(plakDoel, grid);
    // The callback refers to local variables of this test, so it has to be withdrawn before they
    // disappear.
    RegistreerRekenmachine(nullptr);
}

TEST_F(TavFormTest, ActiveFormFollowsCreationAndActivation)
{
    std::unique_ptr<ProefForm> eerste(MaakTavForm<ProefForm>());
    std::unique_ptr<ProefForm> tweede(MaakTavForm<ProefForm>());
    // Creation alone makes a form the active one, even before it is shown.
    EXPECT_EQ(ActieveForm(), tweede.get());
    eerste->show();
    QApplication::setActiveWindow(eerste.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(ActieveForm(), eerste.get());
    tweede.reset();
    // Destroying a form that is not active must leave the active one in place.
    EXPECT_EQ(ActieveForm(), eerste.get());
}

TEST_F(TavFormTest, VernietigRunsTheFormsOwnHook)
{
    ProefForm* form = MaakTavForm<ProefForm>();
    // Copied before Vernietig, because the form must not be used after that call. For the same
    // reason no unique_ptr holds the form, as it would delete it again.
    std::shared_ptr<int> teller = form->vernietigd;
    form->Vernietig();
    EXPECT_EQ(*teller, 1);
    EXPECT_EQ(ActieveForm(), nullptr);
}

}  // namespace
