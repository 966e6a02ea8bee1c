/*
 * Builds a dialog that edits one stored investment row at a time, on the one of five pages that
 * belongs to the row's kind. GaNaarRegel is where the row changes: it finishes the open input,
 * switches page and row and starts loading. KoppelVariabelen then ties the page's controls to the
 * record's bytes, VoorVerversen stores the helper values and calculates a preview, and NaVerversen
 * sets warnings, results and buttons from the record. The category and percentage go through
 * members, because their stored form differs from what the controls edit. These hooks do nothing
 * with a row until EersteKeerGetoond has set m_gereed.
 */
#include "screens/investdialog.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/varbinding.h"
#include "screens/aanslagform.h"
#include "screens/investeringslogica.h"
#include "screens/orvschermlogica.h"
#include "shell/orvhoofdform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// An amount with thousands points, as the other screens show amounts.
QString MetPunten(int32_t w) { return Int64NaarTekstPunten(w, 20).trimmed(); }

// The notebook's pages by row kind 1..5.
const char* const kPaginaNamen[5] = {"pag_inv", "Pag_BVO", "PagVoorgOnd", "Pag_Voorg", "Pag_des"};
const QStringList kJaNee{QStringLiteral("Ja"), QStringLiteral("Nee")};
const QStringList kNeeJa{QStringLiteral("Nee"), QStringLiteral("Ja")};
const QStringList kCategorieen{QStringLiteral("Cat I"), QStringLiteral("II"), QStringLiteral("III"),
                               QStringLiteral("Energie"), QStringLiteral("Geen")};

// Without a name an empty QByteArray is passed on, and InvestLabel then sets no object name.
TNewLabel* Label(QWidget* ouder, const QString& tekst, const char* naam = nullptr)
{
    return InvestLabel(ouder, tekst, naam ? QByteArray(naam) : QByteArray());
}

TKolomGrid* Cel(QWidget* ouder, const char* naam, TvalType soort, int maxKars)
{
    return InvestCel(ouder, naam, soort, maxKars);
}

TTavRadioGroup* Groep(QWidget* ouder, const char* naam, const QStringList& items)
{
    auto* g = new TTavRadioGroup(ouder);
    g->setObjectName(QLatin1String(naam));
    g->SetItems(items);
    g->ArrangeButtons(true);
    // The grid would squeeze the group to its own width; at the width it
    // took to fit, every caption stands whole beside its circle.
    g->setMinimumWidth(g->width());
    return g;
}

// One row of a page: the label, then the control.
struct TPagina {
    QGridLayout* rooster;
    int rij = 0;
    QWidget* p;
    // Moves rij on after placing the control, so a caller that wants something beside it uses rij
    // - 1. The label is returned for callers that later hide or disable it together with its
    // control.
    TNewLabel* Rij(const QString& label, QWidget* control, int kolommen = 1)
    {
        auto* l = Label(p, label);
        rooster->addWidget(l, rij, 0);
        rooster->addWidget(control, rij++, 1, 1, kolommen);
        return l;
    }
    // Takes the full width of three columns: label, control and the warning beside it.
    void Tekst(TNewLabel* l) { rooster->addWidget(l, rij++, 0, 1, 3); }
};

// The layout is created with the page as parent, which installs it there and makes the page its
// owner. The returned braces follow the order of TPagina's fields: rooster, rij, p.
TPagina Pagina(QWidget* p)
{
    auto* rooster = new QGridLayout(p);
    rooster->setVerticalSpacing(3);
    rooster->setHorizontalSpacing(10);
    return {rooster, 0, p};
}

// Gives the address of the stored row rather than a copy, so what is written through it, by a
// bound control or by SchrijfHulpwaarden, lands in the stored figures.
ib::TRecordBytes* Rij(int persoon, int regel) { return &InvesteringsRij(persoon, regel); }

// The controls of a page of earlier-year rows (of the enterprise or of the
// person), and their names on that page.
struct TVoorgaandVelden {
    // These are references to the dialog's own pointer members, so the assignments in
    // BouwVoorgaand fill the members themselves. The callers initialise them by position: a
    // changed field order here has to be followed in both brace lists.
    TNewLabel*& volgnummer;
    TKolomGrid *&omschrijving, *&aftrek, *&datum, *&betaald, *&eerder;
    TTavRadioGroup*& antillen;
    TCalcLabel *&ditJaar, *&volgend;
};

TCalcLabel* Uitkomst(QWidget* ouder, const char* naam)
{
    auto* l = new TCalcLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    return l;
}

// The nine names stand in the same order as the fields of TVoorgaandVelden, from the row number at
// 0 to next year's deduction at 8. Both pages share the layout and captions; only the controls,
// the names and the overseas question differ.
void BouwVoorgaand(QWidget* p, const TVoorgaandVelden& v, const std::array<const char*, 9>& naam,
                   const QString& antillenVraag)
{
    TPagina g = Pagina(p);
    g.Tekst(Label(p, QStringLiteral("Vul alleen investeringen uit voorgaande boekjaren in die nog niet in gebruik waren genomen.")));
    // The assignment inside the call stores the new control in the member and passes it on to the
    // grid in one go. The \"###\" stands until GaNaarRegel puts in the row's number.
    g.Rij(QStringLiteral("Volgnummer"), v.volgnummer = Label(p, QStringLiteral("###"), naam[0]));
    g.Rij(QStringLiteral("Omschrijving bedrijfsmiddel"), v.omschrijving = Cel(p, naam[1], valTekst, 21));
    g.Rij(QStringLiteral("Bedrag van de (energie-)investeringsaftrek"), v.aftrek = Cel(p, naam[2], valInt, 11));
    g.Rij(QStringLiteral("Datum ingebruikneming in dit boekjaar "), v.datum = Cel(p, naam[3], valDatumEE, 10));
    g.Rij(QStringLiteral("genomen, het bedrag dat hierop is betaald"), v.betaald = Cel(p, naam[4], valInt, 11));
    g.Rij(QStringLiteral("Aftrek in voorgaande boekjaren"), v.eerder = Cel(p, naam[5], valInt, 11));
    g.Rij(antillenVraag, v.antillen = Groep(p, naam[6], kNeeJa), 2);
    g.Rij(QStringLiteral("Aftrek dit boekjaar"), v.ditJaar = Uitkomst(p, naam[7]));
    g.Rij(QStringLiteral("Aftrek volgend boekjaar"), v.volgend = Uitkomst(p, naam[8]));
    g.Tekst(Label(p, QStringLiteral("De specificatie wordt niet meer verzonden. ")));
}

}  // namespace

TinvestDlg::TinvestDlg(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("investDlg"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Investeringsaftrek 2021"));
    auto* indeling = new QVBoxLayout(this);
    TavNb1 = new QStackedWidget(this);
    TavNb1->setObjectName(QStringLiteral("TavNb1"));
    // A page's index is its row kind less one. GaNaarRegel and LVolgnummer count the same way, so
    // the names, the build calls below and the numbering of the kinds have to stay in step.
    for (int i = 0; i < 5; ++i) {
        auto* p = new QWidget(TavNb1);
        p->setObjectName(QLatin1String(kPaginaNamen[i]));
        TavNb1->addWidget(p);
    }
    BouwInvesteringen(TavNb1->widget(0));
    BouwBVO(TavNb1->widget(1));
    BouwVoorgaandOnderneming(TavNb1->widget(2));
    BouwVoorgaandPersoon(TavNb1->widget(3));
    BouwDesinvesteringen(TavNb1->widget(4));
    // The notebook shows its fourth page until the dialog is set up.
    TavNb1->setCurrentIndex(3);
    indeling->addWidget(TavNb1);

    auto* paneel = new QHBoxLayout;
    spbVorige = new QPushButton(QStringLiteral("<< Vorige"), this);
    spbVorige->setObjectName(QStringLiteral("spbVorige"));
    spbVolgende = new QPushButton(QStringLiteral("Volgende >>"), this);
    spbVolgende->setObjectName(QStringLiteral("spbVolgende"));
    LEchtgenoot = Label(this, QString(), "LEchtgenoot");
    bbTerug = new QPushButton(QStringLiteral("Sluiten"), this);
    bbTerug->setObjectName(QStringLiteral("bbTerug"));
    bbTerug->setToolTip(QStringLiteral("Terug naar selectiescherm"));
    // In a Qt dialog an auto-default button can be pressed by Enter. Switched off, Enter in a
    // field does not turn the page or close the dialog.
    for (QPushButton* k : {spbVorige, spbVolgende, bbTerug}) k->setAutoDefault(false);
    paneel->addWidget(spbVorige);
    paneel->addWidget(spbVolgende);
    paneel->addWidget(LEchtgenoot);
    paneel->addStretch(1);
    paneel->addWidget(bbTerug);
    indeling->addLayout(paneel);

    connect(spbVolgende, &QPushButton::clicked, this, [this] { spbVolgendeClick(); });
    connect(spbVorige, &QPushButton::clicked, this, [this] { spbVorigeClick(); });
    connect(bbTerug, &QPushButton::clicked, this, [this] { bbTerugClick(); });
    // The keys call the same handlers as the buttons, but a shortcut does not look at whether the
    // button is enabled. The handlers therefore check for themselves whether there is another row
    // to go to.
    auto* volgende = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(volgende, &QShortcut::activated, this, [this] { spbVolgendeClick(); });
    auto* vorige = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(vorige, &QShortcut::activated, this, [this] { spbVorigeClick(); });
}

void TinvestDlg::BouwInvesteringen(QWidget* p)
{
    TPagina g = Pagina(p);
    g.Tekst(LInvesteringen = Label(p, QString(), "LInvesteringen"));
    g.Tekst(Leigenaandeel = Label(p, QString(), "Leigenaandeel"));
    g.Rij(QStringLiteral("Volgnummer"), LVolgnummer[0] = Label(p, QStringLiteral("###"), "LVolgnummer"));
    g.Rij(QStringLiteral("Omschrijving bedrijfsmiddel"), kgBedrijfsmiddel = Cel(p, "kgBedrijfsmiddel", valTekst, 21));
    g.Rij(QStringLiteral("Datum van investeren in boekjaar"), kgDatinvest = Cel(p, "kgDatinvest", valDatumEE, 10));
    // Rij has already counted on, so rij - 1 is the row of the date cell just added. The warning
    // goes in column 2, beside the control in column 1; the other warnings on this page are placed
    // the same way.
    g.rooster->addWidget(Lnietinboekjaar = Label(p, QStringLiteral("Niet in boekjaar"), "Lnietinboekjaar"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Totaal investeringsbedrag"), kgInvestBedrag = Cel(p, "kgInvestBedrag", valInt, 11));
    g.rooster->addWidget(LOnder1000 = Label(p, QString(), "LOnder1000"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Datum ingebruikneming in boekjaar"), kgDatIngebr = Cel(p, "kgDatIngebr", valDatumEE, 10));
    // The label is kept because NaVerversen enables and disables it along with its cell.
    NlBedrBetaald = g.Rij(QStringLiteral("Totaal dit boekjaar betaald"), kgBedrBetaald = Cel(p, "kgBedrBetaald", valInt, 11));
    g.Rij(QStringLiteral("Kleinschaligheidsinvesteringsaftrek"), erginvestering = Groep(p, "erginvestering", kJaNee), 2);
    g.Rij(QStringLiteral("Milieu- of energie-investering"), ergMilieu = Groep(p, "ergMilieu", kCategorieen), 2);
    NlMaximaalMia = g.Rij(QStringLiteral("Eventueel maximum waarvoor MIA/EA geldt"),
                          KgMaximaalMia = Cel(p, "KgMaximaalMia", valInt, 11));
    g.rooster->addWidget(LnOnder2500 = Label(p, QString(), "LnOnder2500"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Meldingsnummer milieu/energie: (M of E + 9 cijfers)"), KgMelding = Cel(p, "KgMelding", valTekst, 10));
    g.rooster->addWidget(LWarnMelding = Label(p, QStringLiteral(" << (zie help) "), "LWarnMelding"), g.rij - 1, 2);
    g.Rij(QString::fromUtf8("Invest. in Caraïbisch deel koninkrijk?"), ergAntillen = Groep(p, "ergAntillen", kNeeJa), 2);
    g.Tekst(Label(p, QStringLiteral("Vul alleen investeringen in het huidige boekjaar in.  KIA-specificatie wordt niet verzonden. ")));
    g.Tekst(Label(p, QStringLiteral("Specificatie per bedrijfsmiddel van milieu/energie-investeringen is verplicht. ")));
    // Makes the buttons count from 1 instead of 0, in line with the category numbers 1 to 5 that
    // SchrijfHulpwaarden accepts: \"Cat I\" is 1 and \"Geen\" is 5.
    ergMilieu->ZerobasedOffset = 1;
}

// Follows the page of BouwInvesteringen with controls of its own, and adds the kind of special
// investment and the share percentage. The controls cannot be shared, since rows of this kind are
// bound through the rr offsets and the ordinary investments through ir.
void TinvestDlg::BouwBVO(QWidget* p)
{
    TPagina g = Pagina(p);
    g.Tekst(LBuitenVenN = Label(p, QString(), "LBuitenVenN"));
    g.Rij(QStringLiteral("Volgnummer"), LVolgnummer[1] = Label(p, QStringLiteral("###"), "LVolgnummerBVO"));
    g.Rij(QStringLiteral("Omschrijving bedrijfsmiddel"), kgBedrijfsmiddelBVO = Cel(p, "kgBedrijfsmiddelBVO", valTekst, 21));
    g.Rij(QStringLiteral("Datum van investeren in boekjaar"), kgDatinvestBVO = Cel(p, "kgDatinvestBVO", valDatumEE, 10));
    g.rooster->addWidget(LnietinboekjaarBVO = Label(p, QStringLiteral("Niet in boekjaar"), "LnietinboekjaarBVO"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Totaal investeringsbedrag"), kgInvestBedragBVO = Cel(p, "kgInvestBedragBVO", valInt, 11));
    g.rooster->addWidget(LOnder1000BVO = Label(p, QString(), "LOnder1000BVO"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Datum ingebruikneming in boekjaar"), kgDatIngebrBVO = Cel(p, "kgDatIngebrBVO", valDatumEE, 10));
    g.Rij(QStringLiteral("In dit boekjaar betaald"), kgBedrBetaaldBVO = Cel(p, "kgBedrBetaaldBVO", valInt, 11));
    g.Rij(QStringLiteral("Soort bijzondere investering"),
          ErgBijzInvest = Groep(p, "ErgBijzInvest", {QStringLiteral("Buitenvenn. (aandeel 100%)"), QStringLiteral("Anders")}), 2);
    g.Rij(QStringLiteral("Aandeel in investering in % "), kgAandeel = Cel(p, "kgAandeel", valPosExt, 6));
    g.Rij(QStringLiteral("Kleinschaligheidsinvesteringsaftrek"), erginvesteringBVO = Groep(p, "erginvesteringBVO", kJaNee), 2);
    g.Rij(QStringLiteral("Milieu- of energie-investering"), ergMilieuBVO = Groep(p, "ergMilieuBVO", kCategorieen), 2);
    NlMaximaalMiaEaBVO = g.Rij(QStringLiteral("Eventueel maximum waarvoor MIA/EA geldt"),
                               KgMaximumMiaEaBVO = Cel(p, "KgMaximumMiaEaBVO", valInt, 11));
    g.rooster->addWidget(Nlonder2500BVO = Label(p, QString(), "Nlonder2500BVO"), g.rij - 1, 2);
    g.Rij(QStringLiteral("Meldingsnummer milieu/energie (M/E + 9 cijfers)"), kgMeldingBVO = Cel(p, "kgMeldingBVO", valTekst, 10));
    g.rooster->addWidget(LWarnMeldingBvo = Label(p, QStringLiteral(" << (zie help) "), "LWarnMeldingBvo"), g.rij - 1, 2);
    g.Rij(QString::fromUtf8("Invest. in Caraïbisch deel koninkrijk?"), ergAntillenBVO = Groep(p, "ergAntillenBVO", kNeeJa), 2);
    g.Tekst(Label(p, QStringLiteral("Vul alleen investeringen in het huidige boekjaar in.  KIA-specificatie wordt niet verzonden. ")));
    g.Tekst(Label(p, QStringLiteral("Specificatie per bedrijfsmiddel van milieu/energie-investeringen is verplicht. ")));
    ergMilieuBVO->ZerobasedOffset = 1;
}

// The enterprise's earlier-year rows use the ir record layout and the person's use rr, so the two
// pages look alike but KoppelVariabelen binds them separately.
void TinvestDlg::BouwVoorgaandOnderneming(QWidget* p)
{
    BouwVoorgaand(p,
                  {LVolgnummer[2], kgNaamVoorgaandOnd, KgAftrekVoorgOnd, kgDatInGebruikVoorgOnd, KgBetaaldVoorgOnd,
                   KgAftrekEerderVoorgOnd, ErgAntillenVoorgOnd, ClAfdrekBoekjaarVoorgOnd, ClAftrekVolgendVoorgOnd},
                  {"LVolgnummerVoorgOnd", "kgNaamVoorgaandOnd", "KgAftrekVoorgOnd", "kgDatInGebruikVoorgOnd",
                   "KgBetaaldVoorgOnd", "KgAftrekEerderVoorgOnd", "ErgAntillenVoorgOnd", "ClAfdrekBoekjaarVoorgOnd",
                   "ClAftrekVolgendVoorgOnd"},
                  QStringLiteral("Investering in Antillen/Aruba?"));
}

void TinvestDlg::BouwVoorgaandPersoon(QWidget* p)
{
    BouwVoorgaand(p,
                  {LVolgnummer[3], kgOmschVJ, kgBedrInvestVJ, kgDatIngebrVJ, kgBedrBetVJ, kgAftrekVgBj, ergAntillenVJ,
                   clAfDitJaar, clAfVolgJr},
                  {"LVolgnummerVJ", "kgOmschVJ", "kgBedrInvestVJ", "kgDatIngebrVJ", "kgBedrBetVJ", "kgAftrekVgBj",
                   "ergAntillenVJ", "clAfDitJaar", "clAfVolgJr"},
                  QStringLiteral("Investeringen in Antillen of Aruba? "));
}

void TinvestDlg::BouwDesinvesteringen(QWidget* p)
{
    TPagina g = Pagina(p);
    g.Tekst(Label(p, QStringLiteral("De gegevens worden ingevuld op het niveau van de belastingplichtige ")));
    g.Tekst(Label(p, QStringLiteral("Desinvestering moet binnen 5 jaar na aanvang investeringsjaar zijn gedaan ")));
    g.Rij(QStringLiteral("Volgnummer"), LVolgnummer[4] = Label(p, QStringLiteral("###"), "LVolgnummerDes"));
    g.Rij(QStringLiteral("Omschrijving bedrijfsmiddel"), kgOmschDes = Cel(p, "kgOmschDes", valTekst, 21));
    // Year and number of the original investment stand on one line. Both cells are made first; Rij
    // places the year in column 1, and the number is then added in column 2 of that same row.
    kgDatInvestDes = Cel(p, "kgDatInvestDes", valTekst, 4);
    kgvolgnummer = Cel(p, "kgvolgnummer", valPosInt, 3);
    g.Rij(QStringLiteral("Jaar * van investeren en volgnummer"), kgDatInvestDes);
    g.rooster->addWidget(kgvolgnummer, g.rij - 1, 2);
    g.Rij(QStringLiteral("Investeringsbedrag"), kgBedrInvDes = Cel(p, "kgBedrInvDes", valInt, 11));
    // Despite its name this cell takes an amount, not a date: the deduction applied earlier, bound
    // to rr::KIABerekend.
    g.Rij(QStringLiteral("Toegepaste (energie)investeringsaftrek"), kgDatIngebDes = Cel(p, "kgDatIngebDes", valInt, 11));
    g.Rij(QStringLiteral("Percentage (energie)investeringsaftrek"), kgPercInv = Cel(p, "kgPercInv", valExt, 6));
    g.Rij(QStringLiteral("Overdrachtsprijs"), kgOverdracht = Cel(p, "kgOverdracht", valInt, 11));
    g.Tekst(Label(p, QStringLiteral("Drempels kunnen bij een samenwerkingsverband worden uitgezet op het overzichtsscherm.")));
    // Runs when the year cell is left. If kanVerder is already false the check steps aside, so an
    // error text set before it is not replaced; otherwise a wrong year sets the text and keeps the
    // user in the cell.
    kgDatInvestDes->OnExitField = [](TKolomGrid* grid, const QString& tekst, bool& kanVerder) {
        const QString fout = DesinvesteringsJaarFout(tekst);
        if (!kanVerder || fout.isEmpty()) return;
        grid->FoutTekst = fout;
        kanVerder = false;
    };
    kgPercInv->OnExitField = [](TKolomGrid* grid, const QString& tekst, bool& kanVerder) {
        bool getal = false;
        const double w = QString(tekst).replace(u',', u'.').trimmed().toDouble(&getal);
        // An empty cell passes, and so do the limits -100 and 100 themselves. Text that is not a
        // number falls through to the same error as a percentage out of range.
        if (!kanVerder || tekst.trimmed().isEmpty() || (getal && w >= -100 && w <= 100)) return;
        grid->FoutTekst = QStringLiteral("Het percentage dient te liggen tussen -100 en 100");
        kanVerder = false;
    };
}

// The start parameter, if given, has to point to a TInvestStart; it is copied, and without it the
// defaults of that type apply. The person comes from the main form's current person, or 0 when the
// main form is of another type, and is settled by InvesteringsPersoon.
void TinvestDlg::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    TInvestStart start;
    if (startParameter) start = *static_cast<const TInvestStart*>(startParameter);
    const auto* hoofd = qobject_cast<TOrvHoofdForm*>(HoofdForm());
    m_persoon = InvesteringsPersoon(start.soort, hoofd ? hoofd->HuidigePersoon() : 0, false);
    // Set only now that the person is known, and before GaNaarRegel, because binding and
    // refreshing return early while it is false.
    m_gereed = true;
    LEchtgenoot->hide();
    // The partner's label appears for the two kinds kept per person, and only when person 1 is
    // being edited; for the other kinds it stays hidden.
    if ((start.soort == invsoort::VoorgaandPersoon || start.soort == invsoort::Desinvesteringen) && m_persoon == 1) {
        LEchtgenoot->SetCaption(HuidigePartnerSoortTekst());
        LEchtgenoot->show();
    }
    setWindowTitle(InvesteringsDialoogTitel(m_persoon));
    // A start row that does not belong to the requested kind is replaced by the first row of that
    // kind. If that range gives 0, the dialog opens on row 1.
    const int regel = SoortVanRegel(start.regel) == start.soort ? start.regel : RegelBereik(start.soort).eerste;
    GaNaarRegel(regel == 0 ? 1 : regel);
}

// The open input is finished before m_regel changes, while the controls are still bound to the old
// row; the other way round, a pending edit could be handled against the wrong row. When the input
// is refused, page and row stay as they are.
void TinvestDlg::GaNaarRegel(int regel)
{
    const bool ok = RondInvoerAf();
    if (ok) {
        const int soort = SoortVanRegel(regel);
        // A row number outside the known kinds gives 0 and would lead to page index -1, so the
        // current page and row are kept.
        if (soort != 0) {
            TavNb1->setCurrentIndex(soort - 1);
            m_regel = regel;
            LVolgnummer[static_cast<std::size_t>(soort - 1)]->SetCaption(QString::number(PaginaNummer(regel)));
        }
    }
    // Loading is started in either case, also when the input was refused or the row is unknown; it
    // then concerns the row that was already current.
    StartLaden();
}

// Fills the members that the category group and the percentage cells are bound to. An empty or
// non-numeric category text gives 0, meaning no choice. For the earlier-year kinds, which have
// neither value, both members keep what they had.
void TinvestDlg::LeesHulpwaarden()
{
    const ib::TRecordBytes& r = *Rij(m_persoon, m_regel);
    switch (SoortVanRegel(m_regel)) {
    case invsoort::Investeringen: m_categorie = r.Tekst(ir::Categorie, 3).toInt(); break;
    case invsoort::BVO:
        m_categorie = r.Tekst(rr::Categorie, 3).toInt();
        m_percentage = LeesExtendedVeld(r, rr::Aandeelpercentage);
        break;
    case invsoort::Desinvesteringen: m_percentage = LeesExtendedVeld(r, rr::MIAPercentage); break;
    default: break;
    }
}

// The counterpart of LeesHulpwaarden. It also puts the report number in capitals, so
// \"m123456789\" is stored as \"M123456789\" before the preview and the check in NaVerversen read
// it.
void TinvestDlg::SchrijfHulpwaarden()
{
    ib::TRecordBytes& r = *Rij(m_persoon, m_regel);
    // Only 1 to 5 become text. With m_categorie at 0 the text stays empty and the writes below are
    // skipped, so the category already in the record is left alone.
    const QString categorie = m_categorie >= 1 && m_categorie <= 5 ? QString::number(m_categorie) : QString();
    switch (SoortVanRegel(m_regel)) {
    case invsoort::Investeringen:
        if (!categorie.isEmpty()) r.ZetTekst(ir::Categorie, 3, categorie);
        r.ZetTekst(ir::Meldingsnummer, 10, r.Tekst(ir::Meldingsnummer, 10).toUpper());
        break;
    case invsoort::BVO:
        if (!categorie.isEmpty()) r.ZetTekst(rr::Categorie, 3, categorie);
        ZetExtendedVeld(r, rr::Aandeelpercentage, m_percentage);
        r.ZetTekst(rr::Meldingsnummer, 10, r.Tekst(rr::Meldingsnummer, 10).toUpper());
        break;
    case invsoort::Desinvesteringen: ZetExtendedVeld(r, rr::MIAPercentage, m_percentage); break;
    default: break;
    }
}

void TinvestDlg::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    if (!m_gereed) return;
    ib::TRecordBytes* r = Rij(m_persoon, m_regel);
    // The members have to hold this row's values before the controls are bound to them; otherwise
    // the page would start with the category or percentage of the row shown before.
    LeesHulpwaarden();
    auto tekst = [r](TKolomGrid* g, int offset, int capaciteit) {
        KoppelGridTekst(0, 0, g, TVariabele::RecordTekst(r, offset, capaciteit));
    };
    auto getal = [r](TKolomGrid* g, int offset) { KoppelGridGetal(0, 0, g, TVariabele::RecordInt32(r, offset)); };
    auto keuze = [r](TTavRadioGroup* g, int offset) { KoppelRadioGroepTekst(g, TVariabele::RecordTekst(r, offset, 1)); };
    switch (SoortVanRegel(m_regel)) {
    case invsoort::Investeringen:
        tekst(kgBedrijfsmiddel, ir::Omschrijving, 21);
        tekst(kgDatinvest, ir::DatumInvestering, 8);
        // The amounts of an ir row are reached through Element, with the same index 2 for binding
        // here and for reading in NaVerversen. If the two differed, the warnings and results would
        // be based on another amount than the one on screen.
        getal(kgInvestBedrag, ir::Element(ir::Bedrag, 2));
        tekst(kgDatIngebr, ir::DatumInGebruik, 8);
        getal(kgBedrBetaald, ir::Element(ir::Betaald, 2));
        keuze(erginvestering, ir::KIAGeclaimd);
        // Bound to the member, not to the record: a choice reaches the row only when VoorVerversen
        // calls SchrijfHulpwaarden.
        KoppelRadioGroep(ergMilieu, TVariabele(&m_categorie));
        getal(KgMaximaalMia, ir::Element(ir::Maximum, 2));
        tekst(KgMelding, ir::Meldingsnummer, 10);
        keuze(ergAntillen, ir::Caribisch);
        break;
    case invsoort::BVO:
        tekst(kgBedrijfsmiddelBVO, rr::Omschrijving, 21);
        tekst(kgDatinvestBVO, rr::Datum, 8);
        getal(kgInvestBedragBVO, rr::Bedrag);
        tekst(kgDatIngebrBVO, rr::DatumInGebruik, 8);
        getal(kgBedrBetaaldBVO, rr::Betaald);
        keuze(ErgBijzInvest, rr::BVOSoort);
        KoppelGridGetal(0, 0, kgAandeel, TVariabele(&m_percentage));
        keuze(erginvesteringBVO, rr::KIAGeclaimd);
        KoppelRadioGroep(ergMilieuBVO, TVariabele(&m_categorie));
        getal(KgMaximumMiaEaBVO, rr::Maximum);
        tekst(kgMeldingBVO, rr::Meldingsnummer, 10);
        keuze(ergAntillenBVO, rr::Caribisch);
        break;
    case invsoort::VoorgaandOnderneming:
        tekst(kgNaamVoorgaandOnd, ir::Omschrijving, 21);
        getal(KgAftrekVoorgOnd, ir::Element(ir::TotaalBerekend, 2));
        tekst(kgDatInGebruikVoorgOnd, ir::DatumInGebruik, 8);
        getal(KgBetaaldVoorgOnd, ir::Element(ir::Betaald, 2));
        getal(KgAftrekEerderVoorgOnd, ir::Element(ir::EerderAfgetrokken, 2));
        keuze(ErgAntillenVoorgOnd, ir::Caribisch);
        break;
    case invsoort::VoorgaandPersoon:
        tekst(kgOmschVJ, rr::Omschrijving, 21);
        // On this page the cell holds the deduction of the earlier year, not the invested amount,
        // as its caption in BouwVoorgaand shows; hence the calculated total.
        getal(kgBedrInvestVJ, rr::TotaalBerekend);
        tekst(kgDatIngebrVJ, rr::DatumInGebruik, 8);
        getal(kgBedrBetVJ, rr::Betaald);
        // An earlier-year row keeps the deduction already taken in the field that a disinvestment
        // row uses for its transfer price. What the field means therefore depends on the kind of
        // the row.
        getal(kgAftrekVgBj, rr::Overdrachtsprijs);
        keuze(ergAntillenVJ, rr::Caribisch);
        break;
    case invsoort::Desinvesteringen:
        tekst(kgOmschDes, rr::Omschrijving, 21);
        // A disinvestment keeps just a year here, so four characters are bound where the other
        // kinds bind the eight of a full date.
        tekst(kgDatInvestDes, rr::Datum, 4);
        // Bound by a literal offset where the neighbouring cells use a named rr field, so a change
        // in the record layout has to be followed here by hand.
        getal(kgvolgnummer, 131);
        getal(kgBedrInvDes, rr::Bedrag);
        getal(kgDatIngebDes, rr::KIABerekend);
        KoppelGridGetal(0, 0, kgPercInv, TVariabele(&m_percentage));
        getal(kgOverdracht, rr::Overdrachtsprijs);
        break;
    default: break;
    }
}

// The order matters: the choices on screen go into the record first, the preview is calculated
// from the record, and the members are then read back so that they show what the record holds
// afterwards.
void TinvestDlg::VoorVerversen()
{
    if (!m_gereed) return;
    SchrijfHulpwaarden();
    BerekenRegelVoorbeeld(m_persoon, m_regel);
    LeesHulpwaarden();
}

void TinvestDlg::NaVerversen()
{
    TTavDlgForm::NaVerversen();
    if (!m_gereed) return;
    const TRegelBereik b = RegelBereik(SoortVanRegel(m_regel));
    // The buttons follow the range of the current kind: on its last row Volgende is off, on its
    // first row Vorige is off.
    spbVolgende->setEnabled(m_regel < b.laatste);
    spbVorige->setEnabled(m_regel > b.eerste);
    const ib::TRecordBytes& r = *Rij(m_persoon, m_regel);
    // No choice, 0, is passed on as an empty text rather than as \"0\".
    const QString categorie = m_categorie >= 1 ? QString::number(m_categorie) : QString();
    const bool mea = IsMEACategorie(categorie);
    switch (SoortVanRegel(m_regel)) {
    case invsoort::Investeringen: {
        const int32_t bedrag = r.Int32(ir::Element(ir::Bedrag, 2));
        LOnder1000->SetCaption(OnderKIATekst());
        LOnder1000->setVisible(OnderMinimum(bedrag, MinimumInvesteringKIA()));
        LnOnder2500->SetCaption(OnderMEATekst(false));
        // The lower limit for the environment and energy deduction matters only when such a
        // category is chosen, so both conditions have to hold; the warning for the small-scale
        // deduction above looks at the amount alone.
        LnOnder2500->setVisible(OnderMinimum(bedrag, MinimumInvesteringMEA()) && mea);
        LInvesteringen->SetCaption(BoekjaarTekst(false));
        LWarnMelding->setVisible(MeldingsnummerFout(categorie, r.Tekst(ir::Meldingsnummer, 10)));
        KgMaximaalMia->setVisible(mea);
        NlMaximaalMia->setVisible(mea);
        Leigenaandeel->SetCaption(EigenAandeelTekst());
        // Once the asset is taken into use within the financial year, the amount paid can no
        // longer be entered. The cell is disabled, not cleared, so a figure entered before stays
        // in the record.
        const bool inGebruik = DatumInJaarstukBoekjaar(r.Tekst(ir::DatumInGebruik, 8));
        kgBedrBetaald->setEnabled(!inGebruik);
        NlBedrBetaald->setEnabled(!inGebruik);
        const QString datum = r.Tekst(ir::DatumInvestering, 8);
        // A date not yet filled in gives no warning; only a filled date outside the financial year
        // does.
        Lnietinboekjaar->setVisible(!datum.isEmpty() && !DatumInJaarstukBoekjaar(datum));
        break;
    }
    case invsoort::BVO: {
        const int32_t bedrag = r.Int32(rr::Bedrag);
        LOnder1000BVO->SetCaption(OnderKIATekst());
        LOnder1000BVO->setVisible(OnderMinimum(bedrag, MinimumInvesteringKIA()));
        Nlonder2500BVO->SetCaption(OnderMEATekst(true));
        Nlonder2500BVO->setVisible(OnderMinimum(bedrag, MinimumInvesteringMEA()) && mea);
        LBuitenVenN->SetCaption(BoekjaarTekst(true));
        LWarnMeldingBvo->setVisible(MeldingsnummerFout(categorie, r.Tekst(rr::Meldingsnummer, 10)));
        KgMaximumMiaEaBVO->setVisible(mea);
        NlMaximaalMiaEaBVO->setVisible(mea);
        const QString datum = r.Tekst(rr::Datum, 8);
        LnietinboekjaarBVO->setVisible(!datum.isEmpty() && !DatumInJaarstukBoekjaar(datum));
        break;
    }
    // The preview's results of the earlier-year rows.
    case invsoort::VoorgaandOnderneming:
        ClAfdrekBoekjaarVoorgOnd->SetCaption(MetPunten(r.Int32(ir::Element(ir::TotaalToegekend, 2))));
        ClAftrekVolgendVoorgOnd->SetCaption(MetPunten(r.Int32(ir::Element(ir::NietToegekend, 2))));
        break;
    case invsoort::VoorgaandPersoon:
        clAfDitJaar->SetCaption(MetPunten(r.Int32(rr::TotaalToegekend)));
        clAfVolgJr->SetCaption(MetPunten(r.Int32(rr::NietToegekend)));
        break;
    default: break;
    }
}

void TinvestDlg::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = QStringLiteral("Investeringsaftrek"); }

// The input is finished before the next row is looked up, so that the lookup comes after the last
// edit. Getting the current row back means there is nowhere to go, and nothing is reloaded.
void TinvestDlg::spbVolgendeClick()
{
    if (!RondInvoerAf()) return;
    const int volgende = VolgendeInvesteringsRegel(m_persoon, m_regel);
    if (volgende != m_regel) GaNaarRegel(volgende);
}

void TinvestDlg::spbVorigeClick()
{
    if (!RondInvoerAf()) return;
    const int vorige = VorigeInvesteringsRegel(m_regel);
    if (vorige != m_regel) GaNaarRegel(vorige);
}

// The dialog closes only when the open input is accepted; a refused cell keeps it open.
void TinvestDlg::bbTerugClick()
{
    if (RondInvoerAf()) done(mr::OK);
}

TNewLabel* InvestLabel(QWidget* ouder, const QString& tekst, const QByteArray& naam)
{
    auto* l = new TNewLabel(ouder);
    if (!naam.isEmpty()) l->setObjectName(QLatin1String(naam));
    l->SetCaption(tekst);
    return l;
}

// Makes a single input cell out of a column grid: one column, whose validation and maximum length
// are set on column 0. The parent widget owns the grid, so the caller does not delete it.
TKolomGrid* InvestCel(QWidget* ouder, const char* naam, TvalType soort, int maxKars)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(QLatin1String(naam));
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, soort);
    grid->Kolom(0).SetMaxKars(maxKars);
    VastFormaat(grid);
    return grid;
}
