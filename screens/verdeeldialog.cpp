/*
 * Lets the user divide tax items between partners by hand or has a search look for the best
 * division. The controls are bound to the return's inputs and answers, and each refresh shows the
 * resulting tax and interest. btnVerdeelClick runs m_zoeker, which calls back into the dialog to
 * reload, handle waiting messages, move the progress bar and ask whether to stop. Because messages
 * are handled during the search, clicks can arrive in the middle of it: starting again is refused,
 * and closing merely sets m_stop.
 */
#include "screens/verdeeldialog.h"

#include "calc/partnerverdeling.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/slotposten.h"
#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslagform.h"
#include "screens/aanslaglogica.h"
#include "shell/openaangifte.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {

struct TPostDef {
    const char* Label;
    const char* LabelNaam;
    const char* GridNaam;
    const char* BoxNaam;
};
// The position is the item's number throughout: it indexes Labels, Grids and Toestaan, is added to
// EersteAandeel and EersteToestaan when binding, and has to match the conditions in
// SchakelZinlozePostenUit.
constexpr TPostDef kPosten[verdeling::AantalPosten] = {
    {"Specifieke zorgkosten", "LverdZiektekost", "KgVerdZiektekost", "Cbxverdziektekost"},
    {"Eigen woning", "LVerdEigWon", "kgVerdEigWon", "cbxVerdEigWon"},
    {"Overige persoonsgeb.aftrek", "LverdPGA", "kgVerdPGA", "cbxVerdPGA"},
    {"Aanmerkelijk belang", "LVerdAB", "kgVerdAB", "cbxVerdAB"},
    {"Grondslag sparen box 3", "LVerdBox3bezit", "kgVerdBox3bezit", "cbxVerdBox3bezit"},
    {"Dividendbelasting box 2/3", "LVErdDivBel", "kgVerdDivBel", "cbxVerdDivBel"},
};

// A grid of a single cell that takes whole numbers of at most six characters; it serves the shares
// as well as the number of weeks.
TKolomGrid* MaakCel(QWidget* ouder, const char* naam)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(QLatin1String(naam));
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, valInt);
    grid->Kolom(0).SetMaxKars(6);
    VastFormaat(grid);
    return grid;
}

// Returns the address, so that a bound control works on the stored answer itself.
TAntwoord* Antwoord(int nummer) { return &PersoonGegevens().AlgemeneAntwoorden[nummer]; }

// Reads slot 2 of section 1, where Beide adds up slots 0 and 1, those of the two persons.
int32_t Gezamenlijk(int item) { return Item(1, 2, item); }
int32_t Beide(int item) { return ib::ChkAdd(Item(1, 0, item), Item(1, 1, item)); }

}  // namespace

TfrmVerdeel::TfrmVerdeel(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmVerdeel"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Verdeling fiscale posten"));
    auto* rooster = new QGridLayout(this);
    rooster->setHorizontalSpacing(12);
    int rij = 0;
    auto* kop = new TNewLabel(this);
    kop->SetCaption(QStringLiteral("Aandeel partner (promille)"));
    rooster->addWidget(kop, rij++, 1);
    for (int i = 0; i < verdeling::AantalPosten; ++i, ++rij) {
        const TPostDef& d = kPosten[i];
        const auto k = static_cast<std::size_t>(i);
        Labels[k] = new TNewLabel(this);
        Labels[k]->setObjectName(QLatin1String(d.LabelNaam));
        Labels[k]->SetCaption(QString::fromUtf8(d.Label));
        Grids[k] = MaakCel(this, d.GridNaam);
        Toestaan[k] = new TTavCheckBox(QStringLiteral("Wijzigen toestaan"), this);
        Toestaan[k]->setObjectName(QLatin1String(d.BoxNaam));
        rooster->addWidget(Labels[k], rij, 0);
        rooster->addWidget(Grids[k], rij, 1);
        rooster->addWidget(Toestaan[k], rij, 2);
    }
    LGering = new TNewLabel(this);
    LGering->setObjectName(QStringLiteral("LGering"));
    LGering->SetCaption(QStringLiteral("I.v.m. aftrek geen/geringe woningschuld niet zinvol"));
    rooster->addWidget(LGering, rij++, 0, 1, 3);

    Afronding = new TTavRadioGroup(this);
    Afronding->setObjectName(QStringLiteral("Afronding"));
    Afronding->setTitle(QStringLiteral("Veilige (afrondings)grens"));
    Afronding->SetItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Afronding->ArrangeButtons(true);
    rooster->addWidget(Afronding, rij++, 0, 1, 3);

    auto* weken = new TNewLabel(this);
    weken->SetCaption(QStringLiteral("Aantal weken eventueel te betalen belastingrente"));
    KgWekenBelrente = MaakCel(this, "KgWekenBelrente");
    rooster->addWidget(weken, rij, 0);
    rooster->addWidget(KgWekenBelrente, rij++, 1);

    auto* te = new TNewLabel(this);
    te->SetCaption(QStringLiteral("Te betalen belasting"));
    clTotBelasting1 = new TNewLabel(this);
    clTotBelasting1->setObjectName(QStringLiteral("clTotBelasting1"));
    rooster->addWidget(te, rij, 0);
    rooster->addWidget(clTotBelasting1, rij++, 1);
    auto* rente = new TNewLabel(this);
    rente->SetCaption(QStringLiteral("Belastingrente"));
    ClBelrente = new TNewLabel(this);
    ClBelrente->setObjectName(QStringLiteral("ClBelrente"));
    rooster->addWidget(rente, rij, 0);
    rooster->addWidget(ClBelrente, rij++, 1);

    auto* balk = new QHBoxLayout;
    auto* snel = new TNewLabel(this);
    snel->SetCaption(QStringLiteral("snel"));
    auto* nauwkeurig = new TNewLabel(this);
    nauwkeurig->SetCaption(QStringLiteral("nauwkeurig"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The range comes before the value because a slider forces its value into the range it has at
    // that moment.
    TrackBar1->setRange(0, verdeling::HoogsteNiveau);
    TrackBar1->setValue(verdeling::StandaardNiveau);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    balk->addWidget(snel);
    balk->addWidget(TrackBar1, 1);
    balk->addWidget(nauwkeurig);
    rooster->addLayout(balk, rij++, 0, 1, 3);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    rooster->addWidget(ProgressBar1, rij++, 0, 1, 3);

    auto* knoppen = new QHBoxLayout;
    btnVerdeel = new QPushButton(QStringLiteral("Optimaliseer"), this);
    btnVerdeel->setObjectName(QStringLiteral("btnVerdeel"));
    bbStop = new QPushButton(QStringLiteral("Stop"), this);
    bbStop->setObjectName(QStringLiteral("bbStop"));
    bbStop->hide();
    bbSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bbSluiten->setObjectName(QStringLiteral("bbSluiten"));
    knoppen->addStretch(1);
    knoppen->addWidget(btnVerdeel);
    knoppen->addWidget(bbStop);
    knoppen->addWidget(bbSluiten);
    rooster->addLayout(knoppen, rij++, 0, 1, 3);

    connect(btnVerdeel, &QPushButton::clicked, this, [this] { btnVerdeelClick(); });
    connect(bbStop, &QPushButton::clicked, this, [this] { bbStopClick(); });
    connect(bbSluiten, &QPushButton::clicked, this, [this] { done(mr::OK); });

    // The search runs inside the click handler, so without verwerkBerichten a press on Stop would
    // not arrive until it had finished. The press sets m_stop, which the search reads through
    // stopGevraagd.
    m_zoeker.herlaad = [this] { StartLaden(); };
    m_zoeker.verwerkBerichten = [] { TTavHoofdForm::VerwerkWachtendeBerichten(); };
    m_zoeker.voortgang = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    m_zoeker.stopGevraagd = [this] { return m_stop; };
}

void TfrmVerdeel::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    m_zoeker.Start();
}

void TfrmVerdeel::showEvent(QShowEvent* e)
{
    TTavDlgForm::showEvent(e);
    // A window can receive more than one show event; the copy and the switching off are done at
    // the first.
    if (m_getoond) return;
    m_getoond = true;
    // An existing copy is kept, so opening the dialog again does not replace it with the present
    // division.
    if (!VerdelingsToestand().KopieAanwezig) KopieerVerdeling();
    SchakelZinlozePostenUit();
}

// Items whose amounts cannot change the tax are switched off.
void TfrmVerdeel::SchakelZinlozePostenUit()
{
    // In the order of kPosten. The third compares two totals: with 900 for both persons in 424 and
    // 900 jointly in 363 nothing else is left to divide and the item goes off; with 600 in 363 it
    // stays on.
    const bool uit[verdeling::AantalPosten] = {
        Gezamenlijk(363) == 0,
        Gezamenlijk(149) == 0 && Gezamenlijk(138) == 0,
        Beide(424) == Gezamenlijk(363),
        Gezamenlijk(193) == 0,
        Gezamenlijk(279) == 0,
        Beide(583) == 0,
    };
    // Works one way: an item that does have an amount is left as it was, not switched on.
    for (std::size_t i = 0; i < std::size(uit); ++i)
        if (uit[i]) {
            Toestaan[i]->setEnabled(false);
            Grids[i]->setEnabled(false);
            Labels[i]->setEnabled(false);
        }
    // Explains why the own-home item is off: 139 has an amount while 149 and 138, which decide
    // about that item, are both zero.
    LGering->setVisible(Gezamenlijk(139) != 0 && Gezamenlijk(149) == 0 && Gezamenlijk(138) == 0);
}

void TfrmVerdeel::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    // Shares and permissions are stored under consecutive numbers, so item 2 uses EersteAandeel +
    // 2 and EersteToestaan + 2.
    for (int i = 0; i < verdeling::AantalPosten; ++i) {
        const auto k = static_cast<std::size_t>(i);
        KoppelGridGetal(0, 0, Grids[k], TVariabele(&Invoer(0, verdeling::EersteAandeel + i)));
        KoppelCheckBoxTekst(Toestaan[k], TVariabele(Antwoord(verdeling::EersteToestaan + i)));
    }
    KoppelRadioGroepTekst(Afronding, TVariabele(Antwoord(verdeling::Afronding)));
    KoppelGridGetal(0, 0, KgWekenBelrente, TVariabele(&Invoer(0, 6124)));
}

void TfrmVerdeel::VoorVerversen()
{
    // Notifications are off during a search; its reloads then neither touch the button nor reach
    // HandmatigeAandelen.
    if (!BindingStatus().MeldWijzigingenAan) return;
    btnVerdeel->setEnabled(EenVerdelingPostToegestaan());
    m_zoeker.HandmatigeAandelen();
}

void TfrmVerdeel::NaVerversen()
{
    TTavDlgForm::NaVerversen();
    // Comes before the permissions are read, so that the cells follow the normalised choice.
    NormaliseerOptimalisatieKeuze();
    const auto aan = ToegestaneVerdelingPosten();
    for (std::size_t i = 0; i < aan.size(); ++i) Grids[i]->SetKolomReadonly(0, !aan[i]);
    // These two labels are not bound to an item, so their text has to be set again at every
    // refresh.
    clTotBelasting1->SetCaption(QString::number(Gezamenlijk(659)));
    ClBelrente->SetCaption(QString::number(Gezamenlijk(593)));
}

void TfrmVerdeel::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = QStringLiteral("verdeling"); }

bool TfrmVerdeel::MagSluiten()
{
    // Closing during a search asks it to stop; the dialog closes afterwards.
    if (m_zoeker.Bezig()) {
        m_stop = true;
        return false;
    }
    return TTavDlgForm::MagSluiten();
}

void TfrmVerdeel::done(int resultaat)
{
    // The close button comes straight here. Ending the dialog while the search is still running
    // beneath it would pull the controls away from its callbacks, so the request becomes a stop.
    if (m_zoeker.Bezig()) {
        m_stop = true;
        return;
    }
    TTavDlgForm::done(resultaat);
}

void TfrmVerdeel::btnVerdeelClick()
{
    // Does not start while a search is running or when the input being typed cannot be completed.
    if (m_zoeker.Bezig() || !RondInvoerAf()) return;
    // Has to come before the notifications go off, because VoorVerversen returns at once when they
    // are.
    VoorVerversen();
    BindingStatus().MeldWijzigingenAan = false;
    // Clears a stop left from an earlier search, which would otherwise end this one too.
    m_stop = false;
    bbStop->show();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    btnVerdeel->hide();
    TTavHoofdForm::ZetWachtCursorAan();
    // The controls come back and the notifications are switched on again
    // whatever the search did.
    struct Herstel {
        // The destructor runs on leaving the try block, also by an exception, and then before the
        // catch body. The error message thus appears with the normal cursor and buttons, and the
        // reload at the end runs with notifications on. The marking and the changed flag are set
        // after a failed or stopped search as well.
        TfrmVerdeel* f;
        ~Herstel()
        {
            f->btnVerdeel->setEnabled(true);
            f->btnVerdeel->show();
            TTavHoofdForm::HerstelCursor();
            f->ProgressBar1->hide();
            f->bbStop->hide();
            BindingStatus().MeldWijzigingenAan = true;
            ZetAlgemeenAntwoord(verdeling::OptimalisatieMarkering, QStringLiteral("u"));
            AangifteGewijzigd() = true;
        }
    };
    try {
        Herstel herstel{this};
        // Read once, so the bar and the search use the same level even if the slider is moved
        // meanwhile.
        const int niveau = TrackBar1->value();
        // Built here for the length of the progress bar; Optimaliseer receives just the level.
        const TZoekrooster rooster = BouwZoekrooster(niveau, BepaalGewichten(), ToegestaneVerdelingPosten());
        // A VoortgangMax of 250 gives 251. The lower limit of 1 matters because Qt shows a bar
        // whose range is 0 to 0 as a busy indicator without progress.
        ProgressBar1->setMaximum(static_cast<int>(std::max<int64_t>(1, rooster.VoortgangMax + 1)));
        m_zoeker.Optimaliseer(niveau);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Optimaliseren mislukt:\r\n") + FoutTekst(e));
    }
    // Reloads after success and failure alike, so the controls show the shares as they now stand.
    StartLaden();
}

// Hands the assessment screen a function to open this dialog. The main form is looked up at the
// moment of the call, so registering may happen before it exists; without one the call does
// nothing.
void RegistreerVerdeelDialoog()
{
    AanslagDialogen().Verdeling = [] {
        TTavHoofdForm* hoofd = HoofdForm();
        if (!hoofd) return;
        TfrmVerdeel* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog, nullptr);
    };
}
