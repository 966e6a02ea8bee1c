/*
 * Builds the savings window and ties its cells straight to the fields of SpaarWaarden, so the
 * figures outlive the window. KiesTeBerekenen moves the mark from one quantity to another,
 * PlaatsRijen puts the rows in place for that choice, and VoorVerversen runs BerekenSpaarplan and
 * shows its outcome. TeBerekenen in SpaarWaarden is the shared state: it indexes Knoppen, Labels,
 * Grids and kRijen alike, so it must stay within 0 to 4. The constructor creates the rows' widgets
 * before it calls PlaatsRijen, which uses them all.
 */
#include "shell/spaarcalcdialog.h"

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/varbinding.h"
#include "shell/hoofdacties.h"
#include "shell/invoercelform.h"
#include "shell/spaarcalculator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

struct TRijDef {
    const char* knop;
    const char* knopNaam;
    const char* label;
    const char* labelNaam;
    const char* grid;
    const char* hint;
    const char* eenheid;
};

// In the order of the quantities to compute.
constexpr TRijDef kRijen[5] = {
    {"beginkapitaal", "spbbeginkapitaal", "Beginkapitaal", "Lbeginkapitaal", "kgBeginkapitaal",
     "Het kapitaal waarmee u begint te sparen ", ""},
    {"eindkapitaal", "spbEindkapitaal", "Eindkapitaal", "LEindkapitaal", "kgEindkapitaal",
     "Het bedrag dat u bereikt door te sparen", ""},
    {"spaarbedrag", "spbSpaarbedrag", "Spaarbedrag per maand", "LSpaarbedrag", "kgSpaarbedrag",
     "Het bedrag dat u elke maand aan uw startkapitaal toevoegt", ""},
    {"rente", "spbRente", "Effectieve rente per jaar", "Lrente", "kgRente",
     "De rente die u bij uw bank voor uw spaargeld ontvangt", "%"},
    {"looptijd", "spbLooptijd", "Looptijd ", "LLooptijd", "kgLooptijd", "Het aantal maanden dat u spaart", "maanden"},
};

// The rows from the top: starting capital, deposit, interest, term, end capital.
constexpr int kVolgorde[5] = {spaar::Beginkapitaal, spaar::Spaarbedrag, spaar::Rente, spaar::Looptijd,
                              spaar::Eindkapitaal};
// Rows 1 to 4 take the entered quantities and row 5 stays free as a gap; the rows below are
// counted from here, down to the close button in row 10.
constexpr int kResultaatRij = 6;

}  // namespace

TfrmSparen::TfrmSparen(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmSparen"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Vexilor Spaarcalculator"));
    m_rooster = new QGridLayout(this);
    m_rooster->setHorizontalSpacing(10);
    // The exclusive group unchecks the other buttons itself, so KiesTeBerekenen only has to check
    // the new one.
    auto* groep = new QButtonGroup(this);
    groep->setExclusive(true);
    // These three arrays run in the order of kRijen, not in the order on screen: index 3 is the
    // interest, with one decimal, and index 4 the term.
    const TvalType soorten[5] = {valInt, valInt, valInt, valExt, valPosInt};
    const int decimalen[5] = {0, 0, 0, 1, 0};
    const int kars[5] = {0, 0, 5, 0, 3};
    for (std::size_t i = 0; i < 5; ++i) {
        const TRijDef& d = kRijen[i];
        Knoppen[i] = new QToolButton(this);
        Knoppen[i]->setObjectName(QLatin1String(d.knopNaam));
        Knoppen[i]->setText(QLatin1String(d.knop));
        Knoppen[i]->setCheckable(true);
        Knoppen[i]->setMinimumWidth(100);
        groep->addButton(Knoppen[i]);
        Labels[i] = new TNewLabel(this);
        Labels[i]->setObjectName(QLatin1String(d.labelNaam));
        Labels[i]->SetCaption(QLatin1String(d.label));
        Grids[i] = MaakInvoerCel(this, d.grid, soorten[i], decimalen[i], kars[i]);
        Grids[i]->setToolTip(QString::fromUtf8(d.hint));
        // Captured by value, so each button keeps its own quantity after the loop has moved on.
        const int soort = static_cast<int>(i);
        connect(Knoppen[i], &QToolButton::clicked, this, [this, soort] { KiesTeBerekenen(soort); });
    }
    auto* hint = new TNewLabel(this);
    hint->setObjectName(QStringLiteral("EtKlikOp"));
    hint->SetCaption(QStringLiteral("Klik op het\nitem dat u \nwilt berekenen"));
    m_rooster->addWidget(hint, 0, 0, 1, 4);

    LKAnNiet = new TNewLabel(this);
    LKAnNiet->setObjectName(QStringLiteral("LKAnNiet"));
    LKAnNiet->SetCaption(QStringLiteral("kan niet worden berekend "));
    LKAnNiet->setStyleSheet(QStringLiteral("color: red"));
    LKAnNiet->hide();
    m_rooster->addWidget(LKAnNiet, kResultaatRij + 1, 1, 1, 3);

    auto* inflatie = new TNewLabel(this);
    inflatie->SetCaption(QStringLiteral("Inflatie (per jaar)"));
    kgInflatie = MaakInvoerCel(this, "kgInflatie", valExt, 1);
    kgInflatie->setToolTip(QStringLiteral("Het percentage geldontwaarding per jaar "));
    auto* perc = new TNewLabel(this);
    perc->SetCaption(QStringLiteral("%"));
    m_rooster->addWidget(inflatie, kResultaatRij + 2, 1);
    m_rooster->addWidget(kgInflatie, kResultaatRij + 2, 2);
    m_rooster->addWidget(perc, kResultaatRij + 2, 3);
    auto* gecorrigeerd = new TNewLabel(this);
    gecorrigeerd->SetCaption(QStringLiteral("Eindkapitaal, gecorrigeerd"));
    clEindKapCorr = MaakUitkomstLabel(this, "clEindKapCorr");
    clEindKapCorr->setToolTip(QStringLiteral("Het eindkapitaal gecorrigeerd voor de inflatie"));
    m_rooster->addWidget(gecorrigeerd, kResultaatRij + 3, 1);
    m_rooster->addWidget(clEindKapCorr, kResultaatRij + 3, 2);

    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setObjectName(QStringLiteral("bbSluiten"));
    connect(sluiten, &QPushButton::clicked, this, [this] { done(mr::OK); });
    m_rooster->addWidget(sluiten, kResultaatRij + 4, 3, Qt::AlignRight);
    m_rooster->setRowMinimumHeight(kResultaatRij - 1, 12);
    // SpaarWaarden may still hold the choice of an earlier opening, so this first layout follows
    // that choice until EersteKeerGetoond marks the end capital.
    PlaatsRijen();
}

void TfrmSparen::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    // Opening marks the end capital as the quantity to compute.
    KiesTeBerekenen(spaar::Eindkapitaal);
}

// The cells get the addresses of fields in the static SpaarWaarden object, which stay valid
// however often the window is opened and closed.
void TfrmSparen::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    TSpaarWaarden& w = SpaarWaarden();
    KoppelGridGetal(0, 0, Grids[spaar::Beginkapitaal], TVariabele(&w.Beginkapitaal));
    KoppelGridGetal(0, 0, Grids[spaar::Spaarbedrag], TVariabele(&w.Spaarbedrag));
    KoppelGridGetal(0, 0, Grids[spaar::Rente], TVariabele(&w.Rente));
    KoppelGridGetal(0, 0, Grids[spaar::Looptijd], TVariabele(&w.Looptijd));
    KoppelGridGetal(0, 0, Grids[spaar::Eindkapitaal], TVariabele(&w.Eindkapitaal));
    KoppelGridGetal(0, 0, kgInflatie, TVariabele(&w.Inflatie));
}

void TfrmSparen::VoorVerversen()
{
    // Keeps a refresh that is set off while this one is still running from computing again; every
    // path past this point must clear the flag at the end.
    if (m_bezig) return;
    m_bezig = true;
    TSpaarWaarden& w = SpaarWaarden();
    const auto i = static_cast<std::size_t>(w.TeBerekenen);
    // The deposit starts out as not computed, with its label disabled and a zero hidden, because
    // BerekenSpaarplan may return without a verdict for it. With a term of 0, for example, KanNiet
    // stays empty, the block after the calculation is skipped and this state remains.
    if (w.TeBerekenen == spaar::Spaarbedrag) {
        Grids[i]->Kolom(0).DisplayNul = false;
        Labels[i]->setEnabled(false);
    }
    const TSpaarUitkomst u = BerekenSpaarplan(w);
    if (w.TeBerekenen != spaar::Spaarbedrag || u.KanNiet.has_value()) {
        Grids[i]->Kolom(0).DisplayNul = u.NulTonen;
        Labels[i]->setEnabled(u.LabelAan);
    }
    // An empty KanNiet leaves the failure label as the previous calculation set it.
    if (u.KanNiet.has_value()) LKAnNiet->setVisible(*u.KanNiet);
    clEindKapCorr->setVisible(u.CorrectieZichtbaar);
    clEindKapCorr->SetCaption(Int64NaarTekstPunten(w.EindkapitaalGecorrigeerd, 0));
    m_bezig = false;
}

// Unmarks the old row completely before marking the new one, so choosing the same quantity again
// also ends in the right state. The focus then goes to the starting capital, or to the deposit
// when the starting capital is itself computed and its grid is read-only.
void TfrmSparen::KiesTeBerekenen(int soort)
{
    RondInvoerAf();
    TSpaarWaarden& w = SpaarWaarden();
    const auto oud = static_cast<std::size_t>(w.TeBerekenen);
    QFont normaal = Labels[oud]->font();
    normaal.setBold(false);
    Labels[oud]->setFont(normaal);
    // Undoes what VoorVerversen may have left on the old row after a failed calculation: a
    // disabled label and a hidden zero. From here on the row is an input again.
    Labels[oud]->setEnabled(true);
    Grids[oud]->SetAlleenLezen(false);
    Grids[oud]->Kolom(0).DisplayNul = true;
    // A value outside 0 to 4 is ignored and the old quantity is marked again; this guards the
    // array indexes taken from TeBerekenen.
    if (soort >= spaar::Beginkapitaal && soort <= spaar::Looptijd) w.TeBerekenen = soort;
    const auto nieuw = static_cast<std::size_t>(w.TeBerekenen);
    Grids[nieuw]->SetAlleenLezen(true);
    QFont vet = Labels[nieuw]->font();
    vet.setBold(true);
    Labels[nieuw]->setFont(vet);
    // setChecked does not emit clicked, so this does not call KiesTeBerekenen again.
    Knoppen[nieuw]->setChecked(true);
    PlaatsRijen();
    (w.TeBerekenen == spaar::Beginkapitaal ? Grids[spaar::Spaarbedrag] : Grids[spaar::Beginkapitaal])->setFocus();
    StartLaden();
}

// The rows keep their order from the top, except that the quantity to
// compute moves to the result row.
void TfrmSparen::PlaatsRijen()
{
    const int teBerekenen = SpaarWaarden().TeBerekenen;
    int rij = 1;
    for (int soort : kVolgorde) {
        const auto i = static_cast<std::size_t>(soort);
        // Only entered quantities advance rij. With the interest to be computed, starting capital,
        // deposit, term and end capital get rows 1, 2, 3 and 4, and the interest gets row 6.
        const int plaats = soort == teBerekenen ? kResultaatRij : rij++;
        // Each widget leaves its old cell before it is added to the new one; on the first call
        // they are in no cell yet and removeWidget does nothing.
        for (QWidget* w : {static_cast<QWidget*>(Knoppen[i]), static_cast<QWidget*>(Labels[i]),
                           static_cast<QWidget*>(Grids[i])})
            m_rooster->removeWidget(w);
        m_rooster->addWidget(Knoppen[i], plaats, 0);
        m_rooster->addWidget(Labels[i], plaats, 1);
        m_rooster->addWidget(Grids[i], plaats, 2);
        if (*kRijen[i].eenheid) {
            // The unit label sits beside its grid; made once.
            auto* eenheid = findChild<TNewLabel*>(QStringLiteral("eenheid") + QString::number(soort));
            // PlaatsRijen runs again at every choice, so the label is looked up by its object
            // name, such as "eenheid3" for the interest; without this a new label would be stacked
            // on the old one each time.
            if (!eenheid) {
                eenheid = new TNewLabel(this);
                eenheid->setObjectName(QStringLiteral("eenheid") + QString::number(soort));
                eenheid->SetCaption(QLatin1String(kRijen[i].eenheid));
            }
            m_rooster->removeWidget(eenheid);
            m_rooster->addWidget(eenheid, plaats, 3);
        }
    }
}

void RegistreerSpaarcalculator()
{
    RegistreerActieWerk(QStringLiteral("axSpaarCalculator"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        // Starts as null at every run of the action; the entered figures come back through
        // SpaarWaarden, not through the dialog.
        TfrmSparen* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog, nullptr);
    });
}
