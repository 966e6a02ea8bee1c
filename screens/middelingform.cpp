/*
 * Builds and runs the screen that averages box 1 income over three consecutive years for the
 * current person. The constructor lays out the controls, and KoppelVariabelen ties the input grids
 * to the stored figures of the chosen years. Around a refresh, VoorVerversen recalculates and sets
 * the warnings, while NaVerversen fills the labels and opens or closes each year's controls. The
 * click handlers write to the same stored figures and then ask for a reload or refresh. Jaar1 to
 * Jaar3 hold the period that these steps share, and KlikActief keeps handlers from storing
 * anything while the screen itself is filling its controls.
 */
#include "screens/middelingform.h"

#include "calc/middeling.h"
#include "calc/rekenvariabelen.h"
#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/aanslagform.h"
#include "screens/middelinglogica.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a one-cell grid for a single input. Text may run to 40 characters in the given width,
// other values to 10 characters in the standard size, so `breedte` counts for text only.
TKolomGrid* Cel(QWidget* ouder, const QString& naam, TvalType soort = valInt, int breedte = 0)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(naam);
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, soort);
    grid->Kolom(0).SetMaxKars(soort == valTekst ? 40 : 10);
    if (soort == valTekst) grid->setFixedSize(breedte, 24);
    else VastFormaat(grid);
    return grid;
}

// A label without a name keeps an empty object name, which suits fixed captions that are not
// looked up later.
TNewLabel* Label(QWidget* ouder, const QString& tekst, const QString& naam = {})
{
    auto* l = new TNewLabel(ouder);
    if (!naam.isEmpty()) l->setObjectName(naam);
    l->SetCaption(tekst);
    return l;
}

// Returns a reference into the shared averaging block, so it serves for reading, for assigning and
// for taking the address that a grid is bound to.
int32_t& Waarde(int jaar, int persoon, int n) { return Middelingsblok().Waarde(jaar, persoon, n); }

}  // namespace

TSubFrmMiddeling::TSubFrmMiddeling(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Middeling_IB"));
    auto* indeling = new QVBoxLayout(this);
    m_boek = new QStackedWidget(this);
    auto* pagina = new QWidget(m_boek);
    pagina->setObjectName(QStringLiteral("Middeling"));
    m_boek->addWidget(pagina);
    indeling->addWidget(m_boek);
    ZetNotebook(m_boek);

    // `rij` is the next free grid row and is raised as the page is built, so the order of the
    // statements below is the order on screen. Columns 1 to 3 hold the years and column 4 the
    // total.
    auto* r = new QGridLayout(pagina);
    r->setHorizontalSpacing(12);
    r->setVerticalSpacing(3);
    int rij = 0;
    LMidTitel = Label(pagina, QStringLiteral("Middeling : "), QStringLiteral("LMidTitel"));
    LMidTitel->SetLabelOpmaak(loSubKop);
    r->addWidget(LMidTitel, rij++, 0, 1, 4);
    ergPeriodeMiddeling = new TTavRadioGroup(pagina);
    ergPeriodeMiddeling->setObjectName(QStringLiteral("ergPeriodeMiddeling"));
    ergPeriodeMiddeling->setTitle(QStringLiteral("Periode"));
    // The group reports its changes here, also those made while it is being filled; the handler
    // itself checks KlikActief.
    ergPeriodeMiddeling->OnDataModify = [this](TTavRadioGroup*) { ergPeriodeMiddelingClick(); };
    r->addWidget(ergPeriodeMiddeling, rij++, 0, 1, 4);

    auto* kopImage = Label(pagina, QString());
    r->addWidget(kopImage, rij, 0);
    for (int j = 0; j < 3; ++j)
        r->addWidget(clJaar[static_cast<std::size_t>(j)] = Label(pagina, QString(), QStringLiteral("clJaar%1").arg(j + 1)),
                     rij, j + 1);
    r->addWidget(Label(pagina, QStringLiteral("Totaal")), rij++, 4);

    // Places the caption and three input cells but leaves `rij` where it is, because the caller
    // still has to add the total in column 4 of the same row and moves on with that call.
    const auto jaarRij = [&](const QString& caption, std::array<TKolomGrid*, 3>& grids, const QString& naam) {
        r->addWidget(Label(pagina, caption), rij, 0);
        for (int j = 0; j < 3; ++j)
            r->addWidget(grids[static_cast<std::size_t>(j)] = Cel(pagina, naam.arg(j + 1)), rij, j + 1);
    };
    jaarRij(QStringLiteral("Belastbaar inkomen box 1"), kgInkomen, QStringLiteral("kgBel_InkomenBox1Jaar%1"));
    r->addWidget(clInkomenTot = Label(pagina, QString(), QStringLiteral("clBel_InkomenBox1Tot")), rij++, 4);
    jaarRij(QStringLiteral("Geheven IB/PH box 1"), kgGeheven, QStringLiteral("kgBel_GehevenBox1Jaar%1"));
    r->addWidget(clGehevenTot = Label(pagina, QString(), QStringLiteral("clBel_GehevenBox1Tot")), rij++, 4);
    // The longest caption of its column breaks its lines rather than running under the buttons.
    TNewLabel* berekening = Label(pagina, QStringLiteral("Berekening van de belasting en premie uit belastbaar inkomen"));
    berekening->setWordWrap(true);
    r->addWidget(berekening, rij, 0);
    for (int j = 0; j < 3; ++j) {
        auto* knop = new QPushButton(QStringLiteral("IB/PH"), pagina);
        knop->setObjectName(QStringLiteral("sbGehevenBelasting%1").arg(j + 1));
        knop->setToolTip(QStringLiteral("Berekening van de belasting en premie uit belastbaar inkomen"));
        // The button keeps its position 0 to 2 and not a calendar year. The year is worked out
        // from Jaar1 at the click, so the same button stays right after another period is chosen.
        connect(knop, &QPushButton::clicked, this, [this, j] { sbIBPH1Click(j); });
        sbGehevenBelasting[static_cast<std::size_t>(j)] = knop;
        r->addWidget(knop, rij, j + 1);
    }
    ++rij;
    jaarRij(QStringLiteral("Aftrek i.v.m. buitenlands\ninkomen box 1"), kgAftrekBuitInk, QStringLiteral("kgAftrekBuitInk_jaar%1"));
    r->addWidget(clAftrekTot = Label(pagina, QString(), QStringLiteral("clAftrekBuitInk_totaal")), rij++, 4);

    // Unlike jaarRij this helper also makes the total and moves to the next row itself. The total
    // is passed as a reference to the pointer, so the member is set here for NaVerversen to fill.
    const auto labelRij = [&](const QString& caption, std::array<TNewLabel*, 3>& labels, const QString& naam,
                              TNewLabel*& totaal, const QString& totaalNaam) {
        r->addWidget(Label(pagina, caption), rij, 0);
        for (int j = 0; j < 3; ++j)
            r->addWidget(labels[static_cast<std::size_t>(j)] = Label(pagina, QString(), naam.arg(j + 1)), rij, j + 1);
        r->addWidget(totaal = Label(pagina, QString(), totaalNaam), rij, 4);
        ++rij;
    };
    // This row holds the recalculated tax per year and has no total. Its caption is a member
    // because VoorVerversen changes its style when a year needs attention.
    TavEtiket2 = Label(pagina, QStringLiteral("[herrekend ivm midd]"), QStringLiteral("TavEtiket2"));
    r->addWidget(TavEtiket2, rij, 0);
    for (int j = 0; j < 3; ++j)
        r->addWidget(ClHerrekend[static_cast<std::size_t>(j)] = Label(pagina, QString(), QStringLiteral("ClHerrekend%1").arg(j + 1)),
                     rij, j + 1);
    ++rij;
    labelRij(QStringLiteral("Inkomstenbelasting"), clInkomBel, QStringLiteral("clE_InkomBelJaar%1"), clInkomBelTot,
             QStringLiteral("clE_InkomBelTot"));
    labelRij(QStringLiteral("Premie"), clPremie, QStringLiteral("clE_PremieJaar%1"), clPremieTot,
             QStringLiteral("clE_PremieTot"));
    labelRij(QStringLiteral("Herrekend"), clHerrekend, QStringLiteral("clE_HerrekendJaar%1"), clHerrekendTot,
             QStringLiteral("clE_HerrekendTot"));

    auto* groep = new QWidget(pagina);
    groep->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QHBoxLayout(groep);
    g->addWidget(Label(groep, QStringLiteral("Overnemen uit aanslagen")));
    for (int j = 0; j < 3; ++j) {
        auto* knop = new QPushButton(groep);
        knop->setObjectName(QStringLiteral("sbJaar%1").arg(j + 1));
        // As with the IB/PH buttons only the position is captured; the year shown on the button is
        // set in NaVerversen.
        connect(knop, &QPushButton::clicked, this, [this, j] { sbHaalUitAangifte1Click(j); });
        sbJaar[static_cast<std::size_t>(j)] = knop;
        g->addWidget(knop);
    }
    r->addWidget(groep, rij++, 0, 1, 5);

    // The caption spans the three columns before the amount, so the results line up under the
    // third year.
    const auto totaal = [&](const QString& caption, TNewLabel*& label, const QString& naam) {
        r->addWidget(Label(pagina, caption), rij, 0, 1, 3);
        r->addWidget(label = Label(pagina, QString(), naam), rij++, 3);
    };
    totaal(QStringLiteral("Gemiddeld inkomen box 1 "), clGemBelSom, QStringLiteral("clE_GemBelSom"));
    // The refund is what was levied minus the averaged tax and the threshold.
    totaal(QStringLiteral("Geheven belasting"), clGeheven, QStringLiteral("clGeheven"));
    totaal(QStringLiteral("Na herrekening"), clNaHerrekening, QStringLiteral("clHerrekend"));
    totaal(QStringLiteral("Drempel"), clDrempel, QStringLiteral("clDrempel"));
    totaal(QStringLiteral("Teruggaaf"), clTeruggaaf, QStringLiteral("clE_Teruggaaf"));
    LTerugNaarElders = Label(pagina, QStringLiteral("Teruggaaf na verrekening aftrek elders belast "), QStringLiteral("LTerugNaarElders"));
    r->addWidget(LTerugNaarElders, rij, 0, 1, 3);
    r->addWidget(clTerugNaElders = Label(pagina, QString(), QStringLiteral("clTerugNaElders")), rij++, 3);

    NLWOrdt65 = Label(pagina,
                      QStringLiteral("De belastingplichtige bereikt de pensioenleeftijd in deze 3 jaar; herreken de geheven "
                                     "belasting/premie "),
                      QStringLiteral("NLWOrdt65"));
    r->addWidget(NLWOrdt65, rij++, 0, 1, 5);
    Loverleden = Label(pagina, QString(), QStringLiteral("Loverleden"));
    r->addWidget(Loverleden, rij++, 0, 1, 5);
    cbxMiddelingUitgevoerd = new TTavCheckBox(QString(), pagina);
    cbxMiddelingUitgevoerd->setObjectName(QStringLiteral("cbxMiddelingUitgevoerd"));
    r->addWidget(cbxMiddelingUitgevoerd, rij++, 0, 1, 5);
    // The choice "j" is kept per person and first year of the period.
    connect(cbxMiddelingUitgevoerd, &QCheckBox::clicked, this, [this](bool aan) {
        // A click during loading or refreshing must not be stored, as it would mark the return as
        // changed without an action of the user.
        if (!KlikActief) return;
        Middelingsblok().MiddelingUitgevoerd(HuidigePersoon(), Jaar1) = aan ? QStringLiteral("j") : QString();
        AangifteGewijzigd() = true;
        StartLaden();
    });
    LMiddelingUitgevoerd = Label(pagina, QString(), QStringLiteral("LMiddelingUitgevoerd"));
    r->addWidget(LMiddelingUitgevoerd, rij++, 0, 1, 5);
    r->addWidget(Label(pagina, QStringLiteral("Eigen omschrijving")), rij, 0);
    KgMidOmsch = Cel(pagina, QStringLiteral("KgMidOmsch"), valTekst, 300);
    r->addWidget(KgMidOmsch, rij++, 1, 1, 3);
    auto* nietVerzonden = Label(pagina, QStringLiteral("Niet in elektronische aangifte"), QStringLiteral("imNietVerzonden"));
    nietVerzonden->setToolTip(QStringLiteral("Niet in elektronische aangifte"));
    r->addWidget(nietVerzonden, rij++, 0, 1, 5);
    // The empty row below the last control and the unused column 5 take up the spare space, which
    // keeps the controls together at the top left.
    r->setRowStretch(rij, 1);
    r->setColumnStretch(5, 1);
}

// Sets the three years from field 6428 of the current person. The upper limit is two below the
// last year of the block, since Jaar3 must still fall inside it. A value out of range, such as 0
// when nothing is filled in, gives the default period 2019-2021.
void TSubFrmMiddeling::LeesJaren()
{
    Jaar1 = Invoer(HuidigePersoon(), 6428);
    if (Jaar1 < md::EersteJaar || Jaar1 > md::LaatsteJaar - 2) Jaar1 = MiddelingEersteJaar(QString());
    Jaar2 = Jaar1 + 1;
    Jaar3 = Jaar1 + 2;
}

void TSubFrmMiddeling::StartSubForm(int paginaNummer)
{
    // Filling the radio group and starting the page can set off change events, so the handlers are
    // switched off first.
    KlikActief = false;
    ergPeriodeMiddeling->SetItems(MiddelingPeriodeItems());
    ergPeriodeMiddeling->ArrangeButtons(true);
    // The destructor turns the handlers on again on each way out, also when the base class throws;
    // otherwise the screen would stay deaf to clicks.
    struct Aan {
        bool& k;
        ~Aan() { k = true; }
    } aan{KlikActief};
    TOrvSubForm::StartSubForm(paginaNummer);
}

void TSubFrmMiddeling::KoppelVariabelen()
{
    // The period is set for this person before the years are read, and the years must be known
    // before the grids below are bound to them.
    const int p = HuidigePersoon();
    ZetMiddelingstijdvak(p);
    LeesJaren();
    TOrvSubForm::KoppelVariabelen();
    // The bindings below take addresses inside these areas, so nothing may be bound before both
    // have been created. The binding of the base class has then already been done.
    if (!RekenvariabelenAangemaakt() || !PersoonGegevens().RecordsAangemaakt()) return;
    KoppelRadioGroepTekst(ergPeriodeMiddeling,
                          TVariabele(&PersoonGegevens().PersoonAntwoorden[p][md::AntwoordTijdvak]));
    // The grids are bound to the addresses of these particular years. After a change of period
    // they would still point at the old years until this method has run again.
    const int jaren[3] = {Jaar1, Jaar2, Jaar3};
    for (std::size_t j = 0; j < 3; ++j) {
        KoppelGridGetal(0, 0, kgInkomen[j], TVariabele(&Waarde(jaren[j], p, md::Inkomen)));
        KoppelGridGetal(0, 0, kgGeheven[j], TVariabele(&Waarde(jaren[j], p, md::Geheven)));
        KoppelGridGetal(0, 0, kgAftrekBuitInk[j], TVariabele(&Waarde(jaren[j], p, md::AftrekBuitenland)));
    }
    KoppelGridTekst(0, 0, KgMidOmsch, TVariabele(&PersoonGegevens().Record(p).BindbaarVeld(pveld::p_OmschMid)));
}

void TSubFrmMiddeling::VoorVerversen()
{
    const int p = HuidigePersoon();
    // Recalculates before the years and figures are read, so that the warnings here and the labels
    // in NaVerversen show the new results.
    BerekenMiddelingPersoon(p);
    LeesJaren();
    const int jaren[3] = {Jaar1, Jaar2, Jaar3};
    // One year with code 64 is enough to show the note about reaching pension age.
    bool aow = false;
    for (int jaar : jaren) aow = aow || Waarde(jaar, p, md::AOWCode) == 64;
    NLWOrdt65->setVisible(aow);
    NLWOrdt65->SetLabelOpmaak(loInfo);
    // The styles go back to normal before the early return, otherwise a warning from an earlier
    // refresh or another person would remain visible.
    TavEtiket2->SetLabelOpmaak(loNormaal);
    for (TNewLabel* l : ClHerrekend) l->SetLabelOpmaak(loGetal);
    if (!aow) return;
    // Each year is tested by itself: levied 5000 against recalculated 5011 differs by 11 and is
    // marked, against 5010 it is not. One marked year also marks the note and the caption of the
    // row.
    for (std::size_t j = 0; j < 3; ++j)
        if (MiddelingAttentie(Waarde(jaren[j], p, md::Geheven), Waarde(jaren[j], p, md::EigenBelastingEnPremie))) {
            NLWOrdt65->SetLabelOpmaak(loAttentie);
            TavEtiket2->SetLabelOpmaak(loAttentie);
            ClHerrekend[j]->SetLabelOpmaak(loAttentie);
        }
}

void TSubFrmMiddeling::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    // The tabs to switch between persons are only of use when there is a fiscal partner.
    ToonPersoonTabs(RekenToestand().FiscalePartnerStatus != 0);
    const int p = HuidigePersoon();
    const int jaren[3] = {Jaar1, Jaar2, Jaar3};
    const auto getal = [](int32_t w) { return QString::number(w); };
    for (std::size_t j = 0; j < 3; ++j) {
        const int jaar = jaren[j];
        clJaar[j]->SetCaption(QString::number(jaar));
        sbJaar[j]->setText(QString::number(jaar));
        ClHerrekend[j]->SetCaption(getal(Waarde(jaar, p, md::EigenBelastingEnPremie)));
        clInkomBel[j]->SetCaption(getal(Waarde(jaar, p, md::BelastingGemiddeld)));
        clPremie[j]->SetCaption(getal(Waarde(jaar, p, md::PremieGemiddeld)));
        clHerrekend[j]->SetCaption(getal(Waarde(jaar, p, md::TotaalGemiddeld)));
    }
    // The totals are taken from the calculated fields and not added up here. Fields 6423 and 6427
    // each appear twice, as a column total and again in the list of results.
    clInkomenTot->SetCaption(getal(Invoer(p, 6422)));
    clGehevenTot->SetCaption(getal(Invoer(p, 6423)));
    clAftrekTot->SetCaption(getal(Invoer(p, 6424)));
    clInkomBelTot->SetCaption(getal(Invoer(p, 6425)));
    clPremieTot->SetCaption(getal(Invoer(p, 6426)));
    clHerrekendTot->SetCaption(getal(Invoer(p, 6427)));
    clGemBelSom->SetCaption(getal(Invoer(p, 6420)));
    clGeheven->SetCaption(getal(Invoer(p, 6423)));
    clNaHerrekening->SetCaption(getal(Invoer(p, 6427)));
    clDrempel->SetCaption(getal(Invoer(p, 6419)));
    clTeruggaaf->SetCaption(getal(Invoer(p, 6421)));
    clTerugNaElders->SetCaption(getal(Invoer(p, 6430)));
    // The refund after foreign deduction is shown only when both the total deduction and the total
    // levied tax are above zero.
    const bool elders = Invoer(p, 6424) > 0 && Invoer(p, 6423) > 0;
    LTerugNaarElders->setVisible(elders);
    clTerugNaElders->setVisible(elders);

    const bool overleden = OverledenIn2021(p) || Item(0, p, 674) == 5;
    // The markers tell for each year whether it already belongs to a recorded averaging; together
    // with the death they decide what may still be used.
    std::array<int32_t, 3> markers{};
    for (std::size_t j = 0; j < 3; ++j) markers[j] = Waarde(jaren[j], p, md::PositieInTijdvak);
    const TMiddelingIndeling d = BepaalMiddelingIndeling(Jaar1, markers, overleden);
    Loverleden->SetCaption(d.OverledenTekst);
    Loverleden->setVisible(!d.OverledenTekst.isEmpty());
    cbxMiddelingUitgevoerd->setText(d.CheckBoxCaption);
    // In Qt setChecked does not send `clicked`, so showing the stored choice does not write it
    // back.
    cbxMiddelingUitgevoerd->setChecked(Middelingsblok().MiddelingUitgevoerd(p, Jaar1) == QLatin1String("j"));
    cbxMiddelingUitgevoerd->setVisible(d.CheckBoxZichtbaar);
    cbxMiddelingUitgevoerd->setEnabled(d.CheckBoxAan && !IsAlleenLezen());
    LMiddelingUitgevoerd->SetCaption(d.LabelTekst);
    LMiddelingUitgevoerd->setVisible(d.LabelZichtbaar);
    for (std::size_t j = 0; j < 3; ++j) {
        // A year is open only when the layout allows it and the screen is not read-only.
        const bool aan = d.JaarAan[j] && !IsAlleenLezen();
        // The grids become inactive (shown greyed as read-only), the
        // buttons disabled; with a death in the year the year buttons
        // follow the inputs too.
        ZetControlsEnabled(aan, {kgInkomen[j], kgGeheven[j], sbGehevenBelasting[j], kgAftrekBuitInk[j], sbJaar[j]});
    }
}

// Puts this screen's own help topic in place instead of leaving the topic empty.
void TSubFrmMiddeling::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = QStringLiteral("Middeling"); }

void TSubFrmMiddeling::VerversVerzoek()
{
    // A refresh sets the controls from the stored values, so the handlers are off while it runs
    // and come on again through the destructor, also after an exception.
    KlikActief = false;
    struct Aan {
        bool& k;
        ~Aan() { k = true; }
    } aan{KlikActief};
    TOrvSubForm::VerversVerzoek();
}

void TSubFrmMiddeling::ZetAlleenLezen(bool alleenLezen)
{
    // A return that is read-only because it is locked keeps this screen editable.
    const TTavHoofdForm* hoofd = Hoofd();
    if (alleenLezen && hoofd && hoofd->Vergrendeling == 0) return;
    TOrvSubForm::ZetAlleenLezen(alleenLezen);
}

// The notebook has a single page, so there is no choice to make from the page number.
void TSubFrmMiddeling::ToonNotebookPagina() { m_boek->setCurrentIndex(0); }

void TSubFrmMiddeling::ZetPaginaActies()
{
    TOrvSubForm::ZetPaginaActies();
    LMidTitel->SetCaption(QStringLiteral("Middeling : ") + PersoonNaam(HuidigePersoon()));
}

void TSubFrmMiddeling::ergPeriodeMiddelingClick()
{
    // Ignores changes that come from filling the group. Without this check, loading a return would
    // store an answer and start another load.
    if (!KlikActief) return;
    const int index = ergPeriodeMiddeling->ItemIndex();
    // The index is -1 when nothing is chosen. The valid positions 0 to 4 match the letters of
    // MiddelingPeriodeItems, so position 1 is stored as "b", the period 2017-2019.
    if (index < 0 || index > 4) return;
    ZetPersoonAntwoord(HuidigePersoon(), md::AntwoordTijdvak, QString(QChar(u'a' + index)));
    AangifteGewijzigd() = true;
    // A new period means other years behind the grids, so the screen is loaded again and not just
    // refreshed.
    StartLaden();
}

// Takes over the recalculated tax and premium of one year as the levied amount. `jaar` is the
// position in the period: with Jaar1 2019 a value of 2 means 2021.
void TSubFrmMiddeling::sbIBPH1Click(int jaar)
{
    // The active field is completed first; if that fails nothing is changed, so the user can
    // correct the entry.
    if (!RondInvoerAf()) return;
    try {
        const int j = Jaar1 + jaar;
        const int p = HuidigePersoon();
        Waarde(j, p, md::Geheven) = Waarde(j, p, md::EigenBelastingEnPremie);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // The refresh also runs after a reported error, so the screen shows what is actually stored.
    VerversVerzoek();
}

// Fills one year of the period from the assessments and then recalculates the person. The
// recalculation is skipped when taking over the figures throws.
void TSubFrmMiddeling::sbHaalUitAangifte1Click(int jaar)
{
    if (!RondInvoerAf()) return;
    // Declared outside the try block because the message is shown only after the refresh, when the
    // new figures are already visible behind it.
    QString melding;
    try {
        const int p = HuidigePersoon();
        NeemMiddelingsgegevensOver(p, Jaar1 + jaar, melding);
        BerekenMiddelingPersoon(p);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    VerversVerzoek();
    if (!melding.isEmpty()) ToonMelding(melding, TMsgDlgType::mtInformation, mb::OK, 0);
}

// Links the section name to a function that creates the screen for a given main window;
// registering does not create a screen yet.
void RegistreerMiddelingScherm()
{
    RegistreerSectieScherm(QStringLiteral("Middeling IB"), [](TTavHoofdForm* hoofd) { return new TSubFrmMiddeling(hoofd); });
}
