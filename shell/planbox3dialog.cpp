/*
 * Drives a modal form that puts two box 3 tax calculations side by side with the resulting refund,
 * as totals or split over declarant and partner. The input cells are bound to the shared
 * PlanBox3() record, and a refresh has a fixed order: VoorVerversen completes that record and
 * calculates, then NaVerversen reads the result and fills the labels. The result rows come from
 * one table, which the constructor turns into labels and NaVerversen walks again by the same
 * index. The two action buttons change the shared record and then call StartLaden.
 */
#include "shell/planbox3dialog.h"

#include "calc/box3vergelijking.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/kleuren.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "shell/hoofdacties.h"
#include "shell/invoercelform.h"
#include "shell/openaangifte.h"
#include "shell/planbox3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using R = TPlanBox3Resultaat;
using TVeld = int32_t R::*;

// Sections of the result rows.
enum TSectie { Huidig, Spaarvariant, Resultaat, Rechtsherstel };

// One result row as data. A null totaal marks the percentage row, and a null aangever means there
// are no personal amounts; aangever and partner must be set, or left null, together.
struct TRegelDef {
    TSectie sectie;
    const char* caption;  // empty: the year's text of the row
    TVeld totaal, aangever, partner;
    bool totaalMetPartner;  // the total is shown also with a partner
};

// The order carries meaning: rows of a section must stand together and sections must follow
// TSectie, because the constructor adds a heading at each change of section and NaVerversen finds
// it with Koppen[TSectie]. Adding or moving a row also means adjusting the positions below.
const TRegelDef kRegels[] = {
    {Huidig, "Belastbaar vermogen box 3", &R::BelastbaarVermogen, nullptr, nullptr, true},
    {Huidig, "Na heffingvrij vermogen", &R::NaHeffingvrij, &R::NaHeffingvrijA, &R::NaHeffingvrijP, true},
    {Huidig, "Fictief rendement", &R::FictiefRendement, &R::FictiefRendementA, &R::FictiefRendementP, true},
    {Huidig, "", &R::Belasting, &R::BelastingA, &R::BelastingP, true},
    {Spaarvariant, "", &R::RendementSpaargeld, nullptr, nullptr, true},
    {Spaarvariant, "", &R::RendementOverigBezit, nullptr, nullptr, true},
    {Spaarvariant, "Schulden na drempel", &R::SchuldenNaDrempel, nullptr, nullptr, true},
    {Spaarvariant, "", &R::RendementSchulden, nullptr, nullptr, true},
    {Spaarvariant, "Forfaitair rendement", &R::ForfaitairRendement, nullptr, nullptr, true},
    {Spaarvariant, "Rendementspercentage", nullptr, nullptr, nullptr, true},
    {Spaarvariant, "Belastbaar inkomen", &R::SpaarInkomen, &R::SpaarInkomenA, &R::SpaarInkomenP, false},
    {Spaarvariant, "", &R::SpaarBelasting, &R::SpaarBelastingA, &R::SpaarBelastingP, false},
    {Resultaat, "Vaste vermogensmix", &R::Belasting, &R::BelastingA, &R::BelastingP, false},
    {Resultaat, "Forfaitaire spaarvariant", &R::SpaarBelasting, &R::SpaarBelastingA, &R::SpaarBelastingP, false},
    {Rechtsherstel, "Belastingteruggaaf", &R::Teruggaaf, &R::TeruggaafA, &R::TeruggaafP, true},
};
// Positions, counted from 0, of the five rows with an empty caption. The four Huidig rows take 0
// to 3, so Spaarvariant starts at 4 and its eighth row, the tax, is 11.
constexpr std::size_t kBelastingHuidig = 3, kRendSpaar = 4, kRendOverig = 5, kRendSchulden = 7, kBelastingSpaar = 11;

QColor NaarKleur(uint32_t k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

}  // namespace

// Builds the form from top to bottom: explanation, input grid, result grid and button panel. The
// cells are made before they are placed, since kgEindBelasting is created with the inputs but goes
// below the results. Values and year-dependent captions are left to NaVerversen.
TfPlanBox3::TfPlanBox3(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("fPlanBox3"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Rechtsherstel box 3 n.a.v. uitspraak HR 24 december 2021"));
    auto* hoofd = new QVBoxLayout(this);
    for (const char* regel : {"Op basis van de brief van de staatssecretaris van 28 april 2022,",
                              "het Besluit van 28 juni 2022, nr. 2022-176296 en memo Belastingdienst 7 juli 2022",
                              "Deze tool houdt geen rekening met buitenland-situatie"}) {
        auto* label = new TNewLabel(this);
        label->SetCaption(QString::fromUtf8(regel));
        hoofd->addWidget(label);
    }

    auto* invoer = new QGridLayout;
    int rij = 0;
    // Puts a caption and its cell on the current row and moves rij on. The label is returned for
    // the two callers that need to disable it later.
    const auto veld = [&](const char* caption, TKolomGrid* grid) {
        auto* label = new TNewLabel(this);
        label->SetCaption(QString::fromUtf8(caption));
        invoer->addWidget(label, rij, 0);
        invoer->addWidget(grid, rij++, 1, Qt::AlignLeft);
        return label;
    };
    kgJaar = MaakInvoerCel(this, "kgJaar", valJaarInt);
    kgJaar->Kolom(0).SetMinValueStr(QString::number(Box3EersteJaar));
    kgJaar->Kolom(0).SetMaxValueStr(QString::number(Box3LaatsteJaar));
    kgSpaargeld = MaakInvoerCel(this, "kgSpaargeld", valPosInt);
    kgOverigBezit = MaakInvoerCel(this, "kgOverigBezit", valPosInt);
    kgSchulden = MaakInvoerCel(this, "kgSchulden", valPosInt);
    kgMetPartner = MaakInvoerCel(this, "kgMetPartner", valJN);
    kgPercNaarPartner = MaakInvoerCel(this, "kgPercNaarPartner", valPercExt, 4);
    kgBedragNaarPartner = MaakInvoerCel(this, "kgBedragNaarPartner", valInt);
    kgEindBelasting = MaakInvoerCel(this, "kgEindBelasting", valInt);
    kgEindBelasting->SetAlleenLezen(true);
    veld("Gegevens op 1 januari", kgJaar);
    lblVoorlopig = new TNewLabel(this);
    lblVoorlopig->setObjectName(QStringLiteral("lblVoorlopig"));
    lblVoorlopig->SetCaption(QStringLiteral("voorlopige cijfers"));
    invoer->addWidget(lblVoorlopig, 0, 2);
    veld("Bank- en spaartegoeden", kgSpaargeld);
    veld("Overige bezittingen", kgOverigBezit);
    veld("Schulden box 3", kgSchulden);
    veld("Met partner (j/n)", kgMetPartner);
    lblPercNaarPartner = veld("Toebedeeld aan partner (%)", kgPercNaarPartner);
    lblBedragNaarPartner = veld("of bedrag", kgBedragNaarPartner);
    lblPerc = new TNewLabel(this);
    lblPerc->setObjectName(QStringLiteral("lblPerc"));
    // Seven calls of veld have left rij at 7, so rij - 1 is row 6, that of the amount. This must
    // follow that call directly to land beside it.
    invoer->addWidget(lblPerc, rij - 1, 2);
    invoer->setColumnStretch(3, 1);
    hoofd->addLayout(invoer);

    auto* uitkomst = new QGridLayout;
    uitkomst->setHorizontalSpacing(14);
    lblAangever = new TNewLabel(this);
    lblAangever->setObjectName(QStringLiteral("lblAangever"));
    lblAangever->SetCaption(QStringLiteral("Aangever"));
    lblPartner = new TNewLabel(this);
    lblPartner->setObjectName(QStringLiteral("lblPartner"));
    lblPartner->SetCaption(QStringLiteral("Partner"));
    uitkomst->addWidget(lblAangever, 0, 2, Qt::AlignRight);
    uitkomst->addWidget(lblPartner, 0, 3, Qt::AlignRight);
    // Row 0 holds the column headings. The starting section -1 equals no TSectie value, so the
    // first row gets its heading too.
    rij = 1;
    int sectie = -1;
    for (const TRegelDef& d : kRegels) {
        if (d.sectie != sectie) {
            sectie = d.sectie;
            auto* kop = new TNewLabel(this);
            kop->SetLabelOpmaak(loSubKop);
            if (sectie == Resultaat) kop->SetCaption(QStringLiteral("Resultaat"));
            Koppen.push_back(kop);
            uitkomst->addWidget(kop, rij++, 0, 1, 2);
        }
        TRegel r;
        r.Caption = new TNewLabel(this);
        r.Caption->SetCaption(QString::fromUtf8(d.caption));
        r.Totaal = MaakUitkomstLabel(this, "totaal");
        uitkomst->addWidget(r.Caption, rij, 0);
        uitkomst->addWidget(r.Totaal, rij, 1);
        if (d.aangever) {
            r.Aangever = MaakUitkomstLabel(this, "aangever");
            r.Partner = MaakUitkomstLabel(this, "partner");
            uitkomst->addWidget(r.Aangever, rij, 2);
            uitkomst->addWidget(r.Partner, rij, 3);
        }
        ++rij;
        // One entry per table row, in table order, so Regels[i] and kRegels[i] belong together.
        Regels.push_back(r);
    }
    // After 15 rows and 4 headings starting at row 1, rij is 20 here.
    auto* eind = new TNewLabel(this);
    eind->SetCaption(QStringLiteral("Te betalen belasting box 3"));
    uitkomst->addWidget(eind, rij, 0);
    uitkomst->addWidget(kgEindBelasting, rij, 1, Qt::AlignRight);
    hoofd->addLayout(uitkomst);

    // A panel of its own with a filled background lets KleurNaarSchema give the button strip
    // another colour than the form.
    pnlKnop = new QWidget(this);
    pnlKnop->setObjectName(QStringLiteral("pnlKnop"));
    pnlKnop->setAutoFillBackground(true);
    auto* knoppen = new QHBoxLayout(pnlKnop);
    ebOphalenAangever = new QPushButton(QStringLiteral("Ophalen uit aangifte"), pnlKnop);
    ebOphalenAangever->setObjectName(QStringLiteral("ebOphalenAangever"));
    ebOptimaliseer = new QPushButton(QStringLiteral("Optimaliseer"), pnlKnop);
    ebOptimaliseer->setObjectName(QStringLiteral("ebOptimaliseer"));
    spbTerug = new QPushButton(QStringLiteral("Terug"), pnlKnop);
    spbTerug->setObjectName(QStringLiteral("spbTerug"));
    spbTerug->setToolTip(QStringLiteral("Deze dialoog sluiten"));
    knoppen->addWidget(ebOphalenAangever);
    knoppen->addWidget(ebOptimaliseer);
    knoppen->addStretch(1);
    knoppen->addWidget(spbTerug);
    hoofd->addWidget(pnlKnop);

    connect(ebOphalenAangever, &QPushButton::clicked, this, [this] { ebOphalenAangeverClick(); });
    connect(ebOptimaliseer, &QPushButton::clicked, this, [this] { ebOptimaliseerClick(); });
    connect(spbTerug, &QPushButton::clicked, this, [this] { done(mr::OK); });
}

// Resets the shared record at the first showing, so that the dialog does not go on with values
// from an earlier one.
void TfPlanBox3::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    WisPlanBox3(PlanBox3());
}

// Binds the cells to fields of the shared record by address, so that record must stay in place
// while the bindings are in use. The partner answer goes through m_metPartner instead, and
// VoorVerversen carries it back.
void TfPlanBox3::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    TPlanBox3Invoer& p = PlanBox3();
    m_metPartner.Zet(p.MetPartner);
    KoppelGridGetal(0, 0, kgJaar, TVariabele(&p.Jaar));
    KoppelGridGetal(0, 0, kgSpaargeld, TVariabele(&p.Spaargeld));
    KoppelGridGetal(0, 0, kgOverigBezit, TVariabele(&p.OverigBezit));
    KoppelGridGetal(0, 0, kgSchulden, TVariabele(&p.Schulden));
    KoppelGridTekst(0, 0, kgMetPartner, TVariabele(&m_metPartner));
    KoppelGridGetal(0, 0, kgPercNaarPartner, TVariabele(&p.PercNaarPartner));
    KoppelGridGetal(0, 0, kgBedragNaarPartner, TVariabele(&p.BedragNaarPartner));
    KoppelGridGetal(0, 0, kgEindBelasting, TVariabele(&p.EindBelasting));
}

void TfPlanBox3::VoorVerversen()
{
    TTavDlgForm::VoorVerversen();
    TPlanBox3Invoer& p = PlanBox3();
    // Has to precede the calculation, which would otherwise work with the previous partner answer;
    // the other inputs reach the record through their bindings.
    p.MetPartner = m_metPartner.Tekst();
    BerekenPlanBox3(p);
}

// PlanBox3Opmaak supplies the captions and the switches for visible and enabled; apart from the
// per-row choices in kRegels, this method only applies them.
void TfPlanBox3::NaVerversen()
{
    TTavDlgForm::NaVerversen();
    const TPlanBox3Invoer& p = PlanBox3();
    const TPlanBox3Resultaat r = PlanBox3Resultaat(Box3Jaren(p.Jaar));
    const TPlanBox3Opmaak o = PlanBox3Opmaak(p, r);
    const bool perPersoon = o.PerPersoon;
    lblVoorlopig->setVisible(o.Voorlopig);
    Koppen[Huidig]->SetCaption(o.KopHuidig);
    Koppen[Spaarvariant]->SetCaption(o.KopSpaarvariant);
    Koppen[Rechtsherstel]->SetCaption(o.KopRechtsherstel);
    Regels[kBelastingHuidig].Caption->SetCaption(o.BelastingRegel);
    Regels[kBelastingSpaar].Caption->SetCaption(o.BelastingRegel);
    Regels[kRendSpaar].Caption->SetCaption(o.RendementSpaargeld);
    Regels[kRendOverig].Caption->SetCaption(o.RendementOverigBezit);
    Regels[kRendSchulden].Caption->SetCaption(o.RendementSchulden);
    for (std::size_t i = 0; i < Regels.size(); ++i) {
        const TRegelDef& d = kRegels[i];
        TRegel& regel = Regels[i];
        // The expression r.*d.totaal reads the field of r that the table row points to. The one
        // row without such a field prints RendementsPerc.
        if (d.totaal)
            regel.Totaal->SetCaption(Int64NaarTekstPunten(r.*d.totaal, 0));
        else
            regel.Totaal->SetCaption(RealNaarTekstKomma(0, 2, r.RendementsPerc) + QLatin1Char('%'));
        // With amounts per person, a row whose totaalMetPartner is false hides its total:
        // "Belastbaar inkomen" then shows two amounts, "Belastingteruggaaf" still three.
        regel.Totaal->setVisible(d.totaalMetPartner || !perPersoon);
        if (regel.Aangever) {
            regel.Aangever->SetCaption(Int64NaarTekstPunten(r.*d.aangever, 0));
            regel.Partner->SetCaption(Int64NaarTekstPunten(r.*d.partner, 0));
            regel.Aangever->setVisible(perPersoon);
            regel.Partner->setVisible(perPersoon);
        }
    }
    lblAangever->setVisible(perPersoon);
    lblPartner->setVisible(perPersoon);
    ebOptimaliseer->setVisible(perPersoon);
    lblPerc->setVisible(perPersoon);
    lblPerc->SetCaption(o.PercTekst);
    // This text stands in the amount's row, so it follows the amount cell and not the percentage
    // cell.
    lblPerc->setEnabled(o.BedragAan);
    lblPercNaarPartner->setEnabled(o.PercAan);
    kgPercNaarPartner->setEnabled(o.PercAan);
    lblBedragNaarPartner->setEnabled(o.BedragAan);
    kgBedragNaarPartner->setEnabled(o.BedragAan);
}

void TfPlanBox3::ebOphalenAangeverClick()
{
    try {
        HaalPlanBox3UitAangifte(PlanBox3());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("De gegevens konden niet uit de aangifte worden gehaald:\r\n") + FoutTekst(e));
    }
    // Runs after a failure as well, since the record may have been filled in part by then.
    StartLaden();
}

void TfPlanBox3::ebOptimaliseerClick()
{
    // When the input cannot be completed, the action stops before the cursor or the record is
    // touched.
    if (!RondInvoerAf()) return;
    TTavHoofdForm::ZetWachtCursorAan();
    try {
        // Catching the exception here lets the code below restore the cursor and reload after a
        // failure too.
        OptimaliseerPlanBox3(PlanBox3());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Optimaliseren mislukt:\r\n") + FoutTekst(e));
    }
    TTavHoofdForm::HerstelCursor();
    StartLaden();
}

void TfPlanBox3::KleurNaarSchema()
{
    const TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return;
    QPalette dialoog = palette(), paneel = pnlKnop->palette();
    uint32_t achter = 0, knop = 0;
    // Letters known to PlanBox3Kleuren supply both colours, S takes them from the default palette,
    // and any other letter leaves the form as it is. Only the Window role changes in the copied
    // palettes.
    if (PlanBox3Kleuren(hoofd->KleurLetter, achter, knop)) {
        dialoog.setColor(QPalette::Window, NaarKleur(achter));
        paneel.setColor(QPalette::Window, NaarKleur(knop));
    } else if (hoofd->KleurLetter == QLatin1Char('S')) {
        dialoog.setColor(QPalette::Window, QPalette().color(QPalette::Window));
        paneel.setColor(QPalette::Window, QPalette().color(QPalette::Dark));
    } else {
        return;
    }
    setPalette(dialoog);
    pnlKnop->setPalette(paneel);
}

// The dialog works on values of its own: the return's changed-state is kept
// as it was when the dialog opened.
void TfPlanBox3::showEvent(QShowEvent* e)
{
    // Read before the base class handles the event, so that nothing done there ends up in the kept
    // value.
    m_gewijzigd = AangifteGewijzigd();
    TTavDlgForm::showEvent(e);
    KleurNaarSchema();
    VerversVerzoek();
}

void TfPlanBox3::hideEvent(QHideEvent* e)
{
    TTavDlgForm::hideEvent(e);
    // Put back last, which also undoes a change made while the base class handles hiding.
    AangifteGewijzigd() = m_gewijzigd;
}

void ToonPlanBox3()
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return;
    try {
        TfPlanBox3* dialoog = nullptr;
        // No dialog is made here: the null pointer only tells DoeModaleDialoog which type is
        // wanted.
        hoofd->DoeModaleDialoog(dialoog, nullptr);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Rechtsherstel box 3:\r\n") + FoutTekst(e));
    }
}

void RegistreerPlanBox3()
{
    RegistreerActieWerk(QStringLiteral("axRechtsherstelBox3"), [](TTavHoofdForm*) { ToonPlanBox3(); });
}
