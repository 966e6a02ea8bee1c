// The second Zvw page, the allowance-check and world-income pages of the
// assessments screen, the refresh rules of all pages, the buttons and the
// registration.

#include "calc/herberekening.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/wereldinkomen.h"
#include "calc/toeslagen.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "foundation/waardetypen.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslagform.h"
#include "screens/aanslaglogica.h"
#include "screens/orvschermlogica.h"
#include "shell/orvhoofdform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Gives a person's factor as text with two decimals and a comma: 0.8 becomes "0,80" and 1 becomes
// "1,00". The text is cut to five characters, so "12,50" still fits, but 100 would lose its last
// decimal and show as "100,0".
QString Woonlandfactor(int persoon)
{
    // Read again at each call and not kept: BouwZorg stores a callback to this function, so a
    // refresh shows the factor as it stands then.
    const long double f = RekenGegevens().Extended.Woonlandfactor(persoon, 0);
    // QString::number has a double version but none for long double, hence the cast. It writes a
    // point whatever the system's locale is, so the replacement by a comma is sure to find it.
    return QString::number(static_cast<double>(f), 'f', 2).replace(u'.', u',').left(5);
}

// An amount as text with two decimals, without euro sign or thousands separator: 1234.5 gives
// "1234,50". The rent allowance page uses it for figures kept as long double; whole amounts go
// through Figuur, which takes an int32_t.
QString Euro(long double bedrag) { return QString::number(static_cast<double>(bedrag), 'f', 2).replace(u'.', u','); }

// Shared by the coupling question on all four allowance pages, the partner questions on three of
// them and the question about a timely request. A change of text or order here changes all of
// them. Several other groups in this code list "Nee" first, so index 0 does not mean the same
// answer everywhere.
const QStringList kKoppelItems{QStringLiteral("Ja"), QStringLiteral("Nee")};

// The cast is not checked: the page must already have a QGridLayout as its own layout when a
// builder runs. With another kind of layout, or none, the calls made through this pointer would be
// invalid.
QGridLayout* Raster(QWidget* p) { return static_cast<QGridLayout*>(p->layout()); }

// Lets a control of the page's grid run from its column to the page's right
// edge, in its row and with its alignment: a wide choice or note then widens
// no column of captions or amounts under it.
void Overspan(QWidget* p, QWidget* w)
{
    QGridLayout* raster = Raster(p);
    // indexOf finds only what stands directly in this grid. A control that NaarVak has moved to a
    // box gives -1 and is left as it is, so Overspan has to come before such a move or not at all.
    const int i = raster->indexOf(w);
    if (i < 0) return;
    int rij = 0, kolom = 0, rijen = 0, kolommen = 0;
    raster->getItemPosition(i, &rij, &kolom, &rijen, &kolommen);
    // The alignment belongs to the layout item, and removeWidget deletes that item. It must
    // therefore be read before the removal, just like the position above.
    const Qt::Alignment uitlijning = raster->itemAt(i)->alignment();
    raster->removeWidget(w);
    // A column span of -1 lets the control run to the last column of the grid, also when columns
    // are added later. A control at row 1, column 2 of a four-column grid then covers columns 2
    // and 3.
    raster->addWidget(w, rij, kolom, rijen, -1, uitlijning);
}

// Moves a control from the page's grid into a box of its own.
void NaarVak(QWidget* p, QBoxLayout* vak, QWidget* w, Qt::Alignment uitlijning = {})
{
    // Taken out of the grid first, so that one layout places the control. Adding it to the box
    // also makes it a child of the box's widget. The refresh rules still find it by name or
    // property, since Qt's child search goes through all levels below the page.
    Raster(p)->removeWidget(w);
    vak->addWidget(w, 0, uitlijning);
}

// A little room between two blocks of rows.
void Ruimte(QWidget* p, int rij) { Raster(p)->setRowMinimumHeight(rij, 8); }
}  // namespace

// Sets text and room together, in the order text, measurement, minimum width. The room may shrink
// as well as grow here, unlike in GeefLabelsRuimte. What is remembered is the text and not the
// font: a font changed under the same text is not measured again here, and GeefLabelsRuimte covers
// that case.
void ZetTekstMetRuimte(TNewLabel* label, const QString& tekst)
{
    // The text last measured is kept on the label: an unchanged text keeps
    // its room without being measured again.
    static const char* const Gemeten = "gemetenTekst";
    const QVariant vorige = label->property(Gemeten);
    // Three conditions must hold before the work is skipped. Without isValid, a first call with an
    // empty text would count as already measured, because an unset property also reads as empty.
    // The comparison with text() catches a caption that was changed directly through SetCaption
    // after the last measurement.
    if (vorige.isValid() && vorige.toString() == tekst && label->text() == tekst) return;
    label->SetCaption(tekst);
    label->setProperty(Gemeten, tekst);
    // Measured after SetCaption, so the width is that of the new text in the label's present font.
    const int breedte = TekstMaat(*label).width();
    if (label->minimumWidth() != breedte) label->setMinimumWidth(breedte);
}

// A caption's room in the page's grid is its text's width; a caption set in
// a heading's font after it was made gets the room of that font.
void GeefLabelsRuimte(QWidget* p)
{
    // Wrapped labels are left out, since their width does not follow from the text on one line. A
    // minimum width of 0 marks a label that was never given a fitted room, and it stays that way.
    for (TNewLabel* l : p->findChildren<TNewLabel*>())
        if (!l->wordWrap() && l->minimumWidth() > 0) {
            const int breedte = TekstMaat(*l).width();
            // Raises only. An amount heading that was given at least kBedragBreedte keeps it: with
            // a text of 60 wide the minimum stays 90, with a text of 110 it becomes 110.
            if (breedte > l->minimumWidth()) l->setMinimumWidth(breedte);
        }
}

// ------------------------------------------------------------ Zvw, page 2

// The withheld Zvw contribution: a block per person, the partner's below
// the declarant's. The incomes with high and low withholding stand in the
// columns "Inkomen *" and "Bijdrage *", the excess withheld in "Te veel".
void TsubfrmAanslagen::BouwZvwVervolg(QWidget* p)
{
    // The long heading is made in column 0 and then stretched over the row. Left in its one cell,
    // its fitted width would widen the caption column and push the amounts of both blocks to the
    // right.
    TNewLabel* kop = Tekst(p, 0, 0, QStringLiteral("Inkomensafhankelijke bijdrage Zorgverzekeringswet in de loonheffing (2/2)"));
    kop->SetLabelOpmaak(loKleineKop);
    Overspan(p, kop);
    int rij = 1;
    for (int persoon = 0; persoon <= 1; ++persoon) {
        // Collects the controls of one person's block, so that at the end of the pass the
        // partner's can be marked together. A control added to the block but not to this list
        // would miss the partner mark.
        QList<QWidget*> blok;
        // The outer function takes rij by reference and so places the figure on the row being
        // built. The stored callback copies persoon and item, because it runs at later refreshes,
        // when this loop is long over.
        auto figuur = [&](int kolom, int item) {
            blok << Figuur(p, rij, kolom, [persoon, item] { return AanslagWaarde({TBron::Sectie0, item}, persoon); });
        };
        if (persoon == 1) {
            // The row counter runs on through both passes, so the partner's block starts where the
            // declarant's ended, after one row of spacing. Within a row rij stays unchanged until
            // its last control is placed; raising it earlier would spread one line over two rows.
            Ruimte(p, rij++);
            TNewLabel* partner = Tekst(p, rij++, 0, QStringLiteral("Partner"));
            partner->SetLabelOpmaak(loSubKop);
            blok << partner;
        }
        blok << Tekst(p, rij, 0, QStringLiteral("Druk Zvw-inhouding af bij aanslagberekening en brief?"));
        TTavRadioGroup* afdruk = PersoonGroep(p, rij, 1, {"Nee", "Ja (bij teveel)", "Altijd"}, persoon, 43);
        Overspan(p, afdruk);
        blok << afdruk;
        ++rij;
        // The part of the wage with low or no withholding and the
        // contribution withheld on it: two rows of one grid.
        auto* laag = new TKolomGrid(p);
        // Both persons' grids stand on the same page, so each needs an object name of its own.
        laag->setObjectName(persoon == 1 ? QStringLiteral("KgLaagE") : QStringLiteral("KgLaagA"));
        // One column and two rows without a heading row. That is why the captions beside this grid
        // are asked for with 0 heading rows, where the co-residents' grid in BouwHuur asks for 1.
        laag->ZetAfmetingen(1, 2, 1, 2);
        laag->SetKolomValidatie(0, valInt);
        laag->Kolom(0).SetMaxKars(10);
        VastFormaat(laag);
        Raster(p)->addWidget(laag, rij, 1, Qt::AlignLeft | Qt::AlignTop);
        // Row 0 is bound to field 6736 and row 1 to 6737. Person and row are copied into the
        // callback, which looks up the variable when the page binds and not while it is being
        // built.
        for (int r = 0; r < 2; ++r)
            m_cellen[aanslag::ZvwVervolg].push_back({laag, 0, r, [persoon, r] { return TVariabele(&Invoer(persoon, 6736 + r)); }});
        // Grid and captions share one grid row, so rij goes up in the second of the two calls. The
        // caption widget is collected too, which makes the partner's row captions follow the
        // partner's grid.
        blok << laag
             << RijCaptions(p, rij++, {QStringLiteral("Deel van loon met lage/geen inhouding "), QStringLiteral("Lage bijdrage hierop ingehouden ")}, 0);
        for (const auto& [kolom, kop] : {std::pair{1, "Inkomen *"}, std::pair{2, "Bijdrage *"}, std::pair{3, "Te veel"}}) {
            // Right-aligned over the amounts, which stand at the left of their column.
            TNewLabel* label = Tekst(p, rij, kolom, QString::fromUtf8(kop));
            label->SetLabelOpmaak(loKolomKop);
            // Two alignments work together: the text is right-aligned inside the label, and the
            // label itself stands at the left of its column. With at least the width of an amount,
            // the heading's right edge then lies above that of the figures.
            label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            Raster(p)->setAlignment(label, Qt::AlignLeft);
            // A short heading such as "Te veel" would otherwise be narrower than the amounts below
            // it, and its right edge would no longer match theirs.
            label->setMinimumWidth(std::max(label->minimumWidth(), kBedragBreedte));
            blok << label;
        }
        ++rij;
        blok << Tekst(p, rij, 0, QStringLiteral("Loon e.d. en winst als loon met hoge inhouding"));
        // The figure in column 1 leaves rij as it is; the input cell in column 2 closes the row.
        figuur(1, 724);
        blok << Cel(p, rij++, 2, [persoon] { return TVariabele(&Invoer(persoon, 6738)); },
                    persoon == 1 ? "KgHogeBijdrageE" : "KgHogeBijdrageA");
        blok << Tekst(p, rij, 0, QStringLiteral("Pensioen en andere bronnen met lage inhouding"));
        figuur(1, 725);
        figuur(2, 722);
        figuur(3, 728);
        ++rij;
        blok << Tekst(p, rij, 0, QStringLiteral("Reeds ontvangen voorschot i.v.m. te veel afgedragen Zvw"));
        figuur(3, 729);
        ++rij;
        blok << Tekst(p, rij, 0, QStringLiteral("Terug te ontvangen "));
        figuur(3, 731);
        ++rij;
        // The partner's block shows only with a partner.
        if (persoon == 1)
            for (QWidget* w : blok) w->setProperty("partnerKolom", true);
    }
    // Placed after the loop, below both blocks, and not in any list: the note stays visible when
    // the partner's block is not shown.
    Notitie(p, rij, QStringLiteral("* Het Zvw-inkomen rekenen we (soms) terug uit de (ingevulde) bijdrage, zie F1-Help voor uitleg."));
}

// ------------------------------------------------------- allowance checks

// An input cell of a person on an allowance page, its caption before it.
// A cell that the return fills when the checks are coupled with it (a test
// income, test assets) is greyed while coupled; the others (hours worked,
// allowance received) stay the user's own input.
void TsubfrmAanslagen::Toeslagpersoon(QWidget* p, int rij, int kolom, int persoon, const char* caption, int invoer,
                                      const char* naam, bool uitAangifte)
{
    // The mark tells whose caption this is. On the health-care page VerversToeslagen uses the
    // partner mark to grey the captions; the cells have marks of their own, so caption and input
    // can be switched separately.
    Tekst(p, rij, kolom, QString::fromUtf8(caption))->setProperty(persoon == 0 ? "toeslagAangever" : "toeslagPartner", true);
    // The cell takes the column right of the caption, so a call with column 2 uses columns 2 and
    // 3. The same field number serves both persons, and persoon chooses whose value is bound.
    TKolomGrid* cel = Cel(p, rij, kolom + 1, [persoon, invoer] { return &Invoer(persoon, invoer); }, naam);
    // VerversToeslagen finds cells by these exact property names. A cell without one is passed
    // over in its sweep over the inputs, which is how the hours and the received allowance stay
    // open for typing.
    if (uitAangifte) cel->setProperty(persoon == 0 ? "toeslagInvoerA" : "toeslagInvoerE", true);
}

// Builds the page from top to bottom with one running row counter. persoonBlok is used twice, with
// the declarant's own results and the partner question in between. All results are made here, also
// those that exclude one another; VerversToeslagen shows or hides them afterwards by their names.
void TsubfrmAanslagen::BouwZorg(QWidget* p)
{
    // The declarant's block above the partner's, each a column of caption
    // and input, so that the page keeps to the width of a small screen. The
    // column beside the inputs holds the joint results.
    Tekst(p, 0, 0, QStringLiteral("Controle zorgtoeslag ####"))->SetLabelOpmaak(loKleineKop);
    Tekst(p, 1, 0, QStringLiteral("Koppel toeslag(en) met aangifte?"));
    AlgemeenGroep(p, 1, 1, kKoppelItems, 18, "ERgKoppelZorg");
    Overspan(p, Tekst(p, 1, 2, QStringLiteral("Ja = gebruik cijfers en situatie  uit de aangifte ")));
    int rij = 2;
    // A person's inputs, from "Toetsingsinkomen" to "Toetsvermogen ####".
    auto persoonBlok = [&](int persoon) {
        // True for the partner. It picks the captions, the object names and the marks, while the
        // order of the rows is the same for both persons. The names must differ, as both blocks
        // are on one page.
        const bool e = persoon == 1;
        Toeslagpersoon(p, rij++, 0, persoon, e ? "Toetsingsinkomen partner" : "Toetsingsinkomen", 6615,
                       e ? "KgToetsInkE" : "KgToetsInkA");
        Toeslagpersoon(p, rij++, 0, persoon, "Maanden geen toeslag", 6619, e ? "KgMaandenE" : "KgMaandenA");
        const char* eigen = e ? "toeslagPartner" : "toeslagAangever";
        Tekst(p, rij, 0, QStringLiteral("Overleden?"))->setProperty(eigen, true);
        TTavRadioGroup* overleden = PersoonGroep(p, rij++, 1, {"Nee", "Ja"}, persoon, 104, e ? "ERgOverlE" : "ErgOverlA");
        // This group is not made through Toeslagpersoon, so it gets the same mark by hand. Without
        // it the question would stay open while the return fills the other answers.
        overleden->setProperty(e ? "toeslagInvoerE" : "toeslagInvoerA", true);
        Overspan(p, overleden);
        // The marker beside the insurance choice.
        Tekst(p, rij, 0, QStringLiteral("Verzekerd? "))->setProperty(eigen, true);
        // A small box holds the choice and its marker side by side. Both are first made in the
        // page's grid by the usual helpers, at the same cell, and then moved; the box itself takes
        // that cell afterwards.
        auto* verzekerd = new QWidget(p);
        auto* naast = new QHBoxLayout(verzekerd);
        naast->setContentsMargins(0, 0, 0, 0);
        NaarVak(p, naast, PersoonGroep(p, rij, 1, {"Ja", "Nee", "Verdragsgerechtigd"}, persoon, 88,
                                       e ? "ERgVerdragEcht" : "ErgVerdragAang"));
        TNewLabel* alarm = Tekst(p, rij, 1, QStringLiteral(" !! "), e ? "LAlarmE" : "LAlarmA");
        alarm->SetLabelOpmaak(loAlarm);
        NaarVak(p, naast, alarm);
        // Takes up the free space at the right, so that choice and marker stay together at the
        // left of a box that runs to the page's edge.
        naast->addStretch(1);
        Raster(p)->addWidget(verzekerd, rij++, 1, 1, -1);
        Tekst(p, rij, 0, QStringLiteral("Woonlandfactor"))->setProperty(eigen, true);
        TekstFiguur(p, rij++, 1, [persoon] { return Woonlandfactor(persoon); });
        // The last argument is false because the allowance received is the user's own figure: it
        // stays open for input when the check is coupled with the return.
        Toeslagpersoon(p, rij++, 0, persoon, "Zorgtoeslag ontvangen over ####  ", 6609, e ? "KgOntvangenE" : "KgOntvangenA",
                       false);
        Toeslagpersoon(p, rij++, 0, persoon, "Toetsvermogen ####", 6626, e ? "KgVermogenE" : "KgVermogenA");
    };
    persoonBlok(0);
    // The declarant's own results.
    Tekst(p, rij, 0, QStringLiteral("Berekende zorgtoeslag ####"), "LBerekendA");
    // Item 704 is the computed allowance and 706 the difference with what was received. Below, the
    // same two items are read for the partner, and from SamenSectie1 for both together.
    Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::Sectie0, 704}, 0); }, "ClZorgA");
    Tekst(p, rij, 0, QStringLiteral("Verschil ontvangen/berekende zorgtoeslag "), "LVerschilA");
    Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::Sectie0, 706}, 0); }, "ClVerschilA");
    Tekst(p, rij, 0, QStringLiteral("Maximaal toetsvermogen"), "LMaxVermogen");
    // False asks for the maximum of one person, true, further down, for the joint maximum.
    Figuur(p, rij++, 1, [] { return MaxToetsvermogen(false); }, "ClMaxVermogen");
    Ruimte(p, rij++);
    Tekst(p, rij, 0, QStringLiteral("Heeft u een partner?"), "LPartnerZorg");
    Overspan(p, AlgemeenGroep(p, rij++, 1, {"Nee", "Ja,  toeslagpartner", "Wel, maar niet voor toeslag"}, 4,
                              "ErgPartnerZorgtoeslag"));
    // Continues on the row after the partner question, because the block takes rij by reference.
    persoonBlok(1);
    // The partner's own results, and beside them those of both.
    Tekst(p, rij, 0, QStringLiteral("Berekende zorgtoeslag ####"))->setProperty("toeslagPartner", true);
    // The partner's own amount stands in column 1 and the joint amount in column 2 of the same
    // row; only the second call raises rij. VerversToeslagen decides with two separate flags which
    // of them is visible.
    Figuur(p, rij, 1, [] { return AanslagWaarde({TBron::Sectie0, 704}, 1); }, "ClZorgE");
    Figuur(p, rij++, 2, [] { return AanslagWaarde({TBron::SamenSectie1, 704}, 0); }, "ClZorgSamen");
    Tekst(p, rij, 0, QStringLiteral("Verschil ontvangen/berekende zorgtoeslag "))->setProperty("toeslagPartner", true);
    Figuur(p, rij, 1, [] { return AanslagWaarde({TBron::Sectie0, 706}, 1); }, "ClVerschilE");
    Figuur(p, rij++, 2, [] { return AanslagWaarde({TBron::SamenSectie1, 706}, 0); }, "ClVerschilSamen");
    Tekst(p, rij, 0, QStringLiteral("Max. gezamenlijk toetsverm."), "LMaxSamen");
    Figuur(p, rij++, 2, [] { return MaxToetsvermogen(true); }, "ClMaxSamen");
    Ruimte(p, rij++);
    Tekst(p, rij, 0, QStringLiteral("Zorgtoeslag #### tijdig aangevraagd?  "));
    Overspan(p, AlgemeenGroep(p, rij++, 1, kKoppelItems, 3, "ERgTijdigZorg"));
    Tekst(p, rij, 0, QStringLiteral("Druk berekening af op Aanslag? "));
    // The two printing questions use the same answer number, 47, with a different person index:
    // index 0 keeps whether to print, index 1 on whose assessment. The index of the second
    // question does not mean that the answer is about the partner.
    Overspan(p, PersoonGroep(p, rij++, 1, {"Nee", "Ja (bij verschil)", "Altijd"}, 0, 47, "ERgAfdrukzorg"));
    Tekst(p, rij, 0, QStringLiteral("Bij wie afdrukken?"));
    Overspan(p, PersoonGroep(p, rij++, 1, {"Aangever", "Partner"}, 1, 47, "ErgBijWieZOrg"));
    Tekst(p, rij, 0, QStringLiteral("Indicatie zorgtoeslag ###+ (bij  inkomen)"));
    Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::Aangever, 6617}, 0); });
    Tekst(p, rij, 0, QStringLiteral("Zie (F1-)help voor uitzonderingen "), "LUitzondering");
}

// Works with fixed row numbers instead of a running counter. The questions and results take rows 0
// to 11 in the left columns, the working figures rows 11 to 19 in columns 2 and 3, the help line
// row 20 and the co-residents' grid row 21. A new line has to fit into this division.
void TsubfrmAanslagen::BouwHuur(QWidget* p)
{
    Tekst(p, 0, 0, QStringLiteral("Controle huurtoeslag #### (indicatie) "))->SetLabelOpmaak(loKleineKop);
    Tekst(p, 1, 0, QStringLiteral("Koppel toeslag(en) met aangifte?"));
    AlgemeenGroep(p, 1, 1, kKoppelItems, 18, "ERgKoppelHuur");
    Tekst(p, 1, 2, QStringLiteral("Ja =gebruik cijfers en situatie  uit de aangifte"));
    Tekst(p, 2, 0, QStringLiteral("Uw geboortedatum"))->setProperty("toeslagAangever", true);
    // The birth dates are the user's input when the check is not coupled
    // (the ages follow from them); coupled, the return fills them.
    const auto geboortedatum = [this, p](int kolom, int persoon, const char* naam) {
        // Not made with Toeslagpersoon, since the date is a field of the person record and not one
        // of the Invoer values. The mark set below makes VerversToeslagen treat it like the other
        // coupled inputs.
        TKolomGrid* cel = Cel(p, 2, kolom, [persoon] { return TVariabele(&PersoonGegevens().Record(persoon).BindbaarVeld(10150)); },
                              naam, valDatumEE);
        cel->setProperty(persoon == 0 ? "toeslagInvoerA" : "toeslagInvoerE", true);
    };
    geboortedatum(1, 0, "KgGebDatumA");
    Tekst(p, 2, 2, QStringLiteral("Geboortedatum toeslagpartner"))->setProperty("toeslagPartner", true);
    geboortedatum(3, 1, "KgGebDatumE");
    // Both persons share a row: the declarant in columns 0 and 1, the partner in columns 2 and 3.
    Toeslagpersoon(p, 3, 0, 0, "Toetsingsinkomen", 6618, "KgToetsHuurA");
    Toeslagpersoon(p, 3, 2, 1, "Toetsingsinkomen", 6618, "KgToetsHuurE");
    Toeslagpersoon(p, 4, 0, 0, "Toetsvermogen ####", 6132, "KgVermHuurA");
    Toeslagpersoon(p, 4, 2, 1, "Toetsvermogen ####", 6132, "KgVermHuurE");
    Tekst(p, 5, 0, QStringLiteral("Heeft u een toeslagpartner?"), "LToeslagPartnerHuur");
    // Made before the rows above it; the row number 21 decides where it stands. It starts in
    // column 1 because its captions take column 0, and it spans the three columns to the right.
    AlgemeenGroep(p, 5, 1, kKoppelItems, 5, "rgToeslagPartnerJaNee");
    // The co-residents: birth date in the declarant's fields, "Kind j/n" in the partner's.
    TKolomGrid* medebewoners = MaakGrid(p, 21, 1,
                                        {QStringLiteral("Geboortedatum"), QStringLiteral("Toetsingsinkomen"),
                                         QStringLiteral("Kind j/n")},
                                        5, "kgMedebewoners", 3);
    medebewoners->SetKolomValidatie(0, valDatumEE);
    medebewoners->SetKolomValidatie(2, val1KarStr);
    medebewoners->Kolom(2).SetSpecStr(QStringLiteral("jnJN"));
    for (int k = 0; k < 3; ++k) medebewoners->SetKolomReadonly(k, false);
    VastFormaat(medebewoners);
    RijCaptions(p, 21,
                {QStringLiteral("Medebewoner 1"), QStringLiteral("Medebewoner 2"), QStringLiteral("Medebewoner 3"),
                 QStringLiteral("Medebewoner 4"), QStringLiteral("Medebewoner 5")},
                1);
    // One co-resident is spread over three places with the same offset r. The third, r = 2, has
    // the birth date in field 10034 of record 0, the income in input 6630 and the child answer in
    // field 10034 of record 1. The offsets must stay equal, or the columns of a row would belong
    // to different people.
    for (int r = 0; r < 5; ++r) {
        auto& cellen = m_cellen[aanslag::Huur];
        cellen.push_back({medebewoners, 0, r, [r] { return TVariabele(&PersoonGegevens().Record(0).BindbaarVeld(10032 + r)); }});
        cellen.push_back({medebewoners, 1, r, [r] { return TVariabele(&Invoer(0, 6628 + r)); }});
        cellen.push_back({medebewoners, 2, r, [r] { return TVariabele(&PersoonGegevens().Record(1).BindbaarVeld(10032 + r)); }});
    }
    Tekst(p, 6, 0, QStringLiteral("Hoeveel kale huur betaalt u per maand voor de woning?"));
    // Positions 0 and 1 of this array are what the user types, the bare rent and the service
    // costs. The working figures below read positions 2 and 4 to 9 of the same array, so a new
    // input must not take one of those.
    Cel(p, 6, 1, [] { return TVariabele(&RekenGegevens().Extended.Huurtoeslag(0, 0)); }, "KgKaleHuur", valPosExt);
    Tekst(p, 7, 0, QStringLiteral("Servicekosten per maand die meetellen (max. 4 x € 12)"));
    Cel(p, 7, 1, [] { return TVariabele(&RekenGegevens().Extended.Huurtoeslag(0, 1)); }, "KgServicekosten", valPosExt);
    Tekst(p, 8, 0, QStringLiteral("Druk uitkomst af op Aanslag? "));
    PersoonGroep(p, 8, 1, {"Nee", "Ja (bij recht)", "Altijd"}, 0, 56, "ergHTopAanslag");
    Tekst(p, 9, 0, QStringLiteral("Huurtoeslag/maand"));
    // Element 0 is the amount for the year of the return and element 1, two rows down, the
    // indication for the next year.
    TekstFiguur(p, 9, 1, [] { return Euro(ToeslagGegevens().HuurTotaal[0]); }, "LHuurtoeslag");
    Tekst(p, 10, 0, QStringLiteral("Volgend jaar indicatie"));
    TekstFiguur(p, 10, 1, [] { return Euro(ToeslagGegevens().HuurTotaal[1]); }, "LHuurtoeslagVolgend");
    // After the reform the allowance no longer follows the rent paid: the
    // norm rent for the household's age less its basic rent (the estimate's
    // room value).
    Tekst(p, 11, 0, QStringLiteral("Indicatie na hervorming"));
    TekstFiguur(p, 11, 1, [] { return Euro(ToeslagGegevens().Kamerwaarde); }, "LHuurtoeslagHervorming");
    // The working figures of the estimate: never shown to the user.
    struct TDetail {
        const char* caption;
        // A function instead of a number, because the lines read from different stores and have to
        // be read again at each refresh.
        std::function<QString()> waarde;
    };
    // The table itself is gone when this method ends. That does no harm: TekstFiguur receives each
    // function by value, and the functions capture nothing.
    const TDetail details[] = {
        {"Rekeninkomen:", [] { return QString::number(Invoer(0, 6613)); }},
        {"Rekeninkomen oud:", [] { return QString::number(Invoer(0, 6614)); }},
        {"Bhuur: ", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 2)); }},
        {"Tslag kortingsg: ", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 7)); }},
        {"Tslag aftoppingsg", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 8)); }},
        {"Tslag 50% g ", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 9)); }},
        {"Kortgr:", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 4)); }},
        {"Aftop/50% gr", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 5)); }},
        {"Maxgrs:", [] { return Euro(RekenGegevens().Extended.Huurtoeslag(0, 6)); }},
    };
    // Starts beside the row "Indicatie na hervorming", in other columns. The nine lines fill rows
    // 11 to 19 and leave rij at 20 for the help line. A tenth would move that line to row 21,
    // where the captions of the co-residents' grid stand in the same column.
    int rij = 11;
    for (const TDetail& d : details) {
        // Caption and figure get the same tag, so that the pair can be handled as one. A line with
        // the tag on one half would leave the other half behind.
        Tekst(p, rij, 2, QString::fromUtf8(d.caption))->setProperty("tag", 101);
        TekstFiguur(p, rij++, 3, d.waarde)->setProperty("tag", 101);
    }
    Tekst(p, rij, 0, QStringLiteral("Zie (F1-)help voor uitzonderingen "), "LUitzondering");
}

void TsubfrmAanslagen::BouwKinderopvang(QWidget* p)
{
    // The declarant's situation above the partner's, and the children's
    // grid at its own width below them: the page keeps to the width of a
    // small screen.
    TNewLabel* kop = Tekst(p, 0, 0, QStringLiteral("Controle kinderopvangtoeslag (KOT) #### (rekenhulp/indicatie)"));
    kop->SetLabelOpmaak(loKleineKop);
    Overspan(p, kop);
    Tekst(p, 1, 0, QStringLiteral("Koppel toeslag(en) met aangifte?"));
    AlgemeenGroep(p, 1, 1, kKoppelItems, 18, "ErgKoppelKind");
    Tekst(p, 2, 0, QStringLiteral("Situatie en inkomen"))->SetLabelOpmaak(loSubKop);
    int rij = 3;
    // A person's inputs: whether he worked, his test income and his hours.
    auto persoonBlok = [&](int persoon) {
        // True for the partner; it chooses captions, names and marks, as in the block of the
        // health-care page.
        const bool e = persoon == 1;
        Tekst(p, rij, 0, e ? QStringLiteral("Werkte uw partner?") : QStringLiteral("Werkte u? "))
            ->setProperty(e ? "toeslagPartner" : "toeslagAangever", true);
        TTavRadioGroup* werkte = PersoonGroep(p, rij++, 1, {"Ja", "Nee, wel KOT", "X"}, persoon, 4, e ? "ERgWerkteUwPartner" : "ERgWerkteU");
        werkte->setProperty(e ? "toeslagInvoerE" : "toeslagInvoerA", true);
        Overspan(p, werkte);
        Toeslagpersoon(p, rij++, 0, persoon, "Toetsingsinkomen", 6634, e ? "KgToetsKotE" : "KgToetsKotA");
        // The hours are not taken from the return, hence false. The row is not closed yet: the
        // hours per week come beside the cell in column 2.
        Toeslagpersoon(p, rij, 0, persoon, "Gewerkte uren per maand", 6635, e ? "KgUrenE" : "KgUrenA", false);
        // The label is kept per person as a member as well, so other code can reach it without a
        // search by name. Its text is worked out from the same field 6635 that the cell beside it
        // is bound to, and so follows the hours typed after a refresh.
        UrenPerWeek[static_cast<std::size_t>(persoon)] =
            TekstFiguur(p, rij++, 2, [persoon] { return UrenPerWeekTekst(Invoer(persoon, 6635)); },
                        e ? "LUrenPerWeekE" : "LUrenPerWeekA");
    };
    persoonBlok(0);
    Ruimte(p, rij++);
    Tekst(p, rij, 0, QStringLiteral("Heeft u een toeslagpartner"), "LToeslagPartnerKot");
    Overspan(p, AlgemeenGroep(p, rij++, 1, kKoppelItems, 7, "ErgPartnerKinderopvang"));
    persoonBlok(1);
    Tekst(p, rij++, 0, QStringLiteral("Bedragen en uren per maand"))->SetLabelOpmaak(loSubKop);
    // Made at this row only to be moved into a box further down, together with the joint amount.
    // The seven columns alternate between what the user fills in and what the estimate returns.
    TKolomGrid* kinderen = MaakGrid(p, rij, 0,
                                    {QStringLiteral("Uren"), QStringLiteral("="), QStringLiteral("Kosten/uur"), QStringLiteral("="),
                                     QStringLiteral("Totaal"), QStringLiteral("Opvang (B/D/G/H)"), QStringLiteral("Toeslag")},
                                    5, "KgKindertoeslagKind");
    kinderen->SetKolomValidatie(0, valPosExt);
    kinderen->SetKolomValidatie(1, valPosExt);
    kinderen->SetKolomValidatie(2, valPosExt);
    kinderen->SetKolomValidatie(3, valPosExt);
    // Hours and rates are read and shown with their cents: "8,00" is € 8,00 an hour.
    for (int k = 1; k <= 3; ++k) kinderen->Kolom(k).SetDecs(2);
    // The kind of care sets the maximum hourly rate and the hours that count.
    kinderen->SetKolomValidatie(5, val1KarStr);
    kinderen->Kolom(5).SetSpecStr(QStringLiteral("BbDdGgHh"));
    // Hours, hourly rate and kind of care are the three inputs. The other four columns are bound
    // to results of the estimate, and a value typed there would be one that the estimate itself
    // determines.
    kinderen->SetKolomReadonly(0, false);
    kinderen->SetKolomReadonly(2, false);
    kinderen->SetKolomReadonly(5, false);
    VastFormaat(kinderen);
    for (int r = 0; r < 5; ++r) {
        auto& cellen = m_cellen[aanslag::Kinderopvang];
        // Input and result of one child lie in different stores but share the index r. The columns
        // 0 and 2 come from the inputs in Extended, the columns 1, 3, 4 and 6 from the estimate in
        // ToeslagGegevens.
        cellen.push_back({kinderen, 0, r, [r] { return TVariabele(&RekenGegevens().Extended.Kinderopvang[r].Uren); }});
        cellen.push_back({kinderen, 1, r, [r] { return TVariabele(&ToeslagGegevens().Opvang[static_cast<std::size_t>(r)].VergoedeUren); }});
        cellen.push_back({kinderen, 2, r, [r] { return TVariabele(&RekenGegevens().Extended.Kinderopvang[r].Uurprijs); }});
        cellen.push_back({kinderen, 3, r, [r] { return TVariabele(&ToeslagGegevens().Opvang[static_cast<std::size_t>(r)].MaxUurprijs); }});
        cellen.push_back({kinderen, 4, r, [r] { return TVariabele(&ToeslagGegevens().Opvang[static_cast<std::size_t>(r)].Vergoed2021); }});
        // The kind of care is kept among the general answers, at offsets 8 to 12 for the five
        // children. Those offsets are taken, so no other question can use them.
        cellen.push_back({kinderen, 5, r, [r] { return TVariabele(&PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + 8 + r]); }});
        cellen.push_back({kinderen, 6, r, [r] { return TVariabele(&ToeslagGegevens().Opvang[static_cast<std::size_t>(r)].Toeslag2021); }});
    }
    // The joint amount stands under the grid's last column, "Toeslag": grid
    // and amount share a box as wide as the grid, the amount at its right.
    auto* vak = new QWidget(p);
    auto* onder = new QVBoxLayout(vak);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->setSpacing(2);
    // From here on the box manages the grid. The amount below is also first made in the page's
    // grid and then moved, so both are gone from this row before the box is placed in it.
    NaarVak(p, onder, kinderen, Qt::AlignLeft);
    NaarVak(p, onder, Figuur(p, rij, 0, [] { return Invoer(0, 6465); }, "ClToeslagSamen"), Qt::AlignRight);
    // The left alignment keeps the box at its own width, although it may run to the page's edge.
    // Stretched, the box would carry the right-aligned amount away from under the column
    // "Toeslag".
    Raster(p)->addWidget(vak, rij++, 0, 1, -1, Qt::AlignLeft | Qt::AlignTop);
    Tekst(p, rij++, 2, QStringLiteral("Jaarbedragen"))->SetLabelOpmaak(loKolomKop);
    Tekst(p, rij, 0, QStringLiteral("Totaal kinderopvangtoeslag #### per maand/jaar"));
    // Column 1 gives the amount per month (6467) and column 2 that per year (6710).
    Figuur(p, rij, 1, [] { return Invoer(0, 6467); });
    Figuur(p, rij++, 2, [] { return Invoer(0, 6710); });
    Tekst(p, rij, 0, QStringLiteral("Indicatie kinderopvangtoeslag ###+ per maand/jaar"));
    // Index 1 does not stand for the partner here: for these two fields it holds the indication
    // for the following year, as the caption says.
    Figuur(p, rij, 1, [] { return Invoer(1, 6467); });
    Figuur(p, rij++, 2, [] { return Invoer(1, 6710); });
    Notitie(p, rij, QStringLiteral("(Opvang: B=buitenschools/D=dagopvang/G=gastouder-dag/H=gastouder-bso)"));
}

// Uses fixed row numbers: inputs and results in rows 2 to 12 and the children's grid in rows 13
// and 14, although the grid is made halfway. The fields for income, assets and the partner
// question differ from those of the other allowance pages, so each check keeps its own input.
void TsubfrmAanslagen::BouwKindbudget(QWidget* p)
{
    Tekst(p, 0, 0, QStringLiteral("Controle kindgebonden budget #### (rekenhulp/indicatie)"))->SetLabelOpmaak(loKleineKop);
    Tekst(p, 1, 0, QStringLiteral("Koppel toeslag(en) met aangifte?"));
    AlgemeenGroep(p, 1, 1, kKoppelItems, 18, "ErgKoppelKGB");
    Toeslagpersoon(p, 2, 0, 0, "Toetsingsinkomen", 6625, "KgToetsKgbA");
    Toeslagpersoon(p, 2, 2, 1, "Toetsingsinkomen", 6625, "KgToetsKgbE");
    Toeslagpersoon(p, 3, 0, 0, "Toetsvermogen ####", 6627, "KgVermKgbA");
    Toeslagpersoon(p, 3, 2, 1, "Toetsvermogen ####", 6627, "KgVermKgbE");
    Tekst(p, 4, 0, QStringLiteral("Heeft u een toeslagpartner"), "LToeslagPartnerKgb");
    AlgemeenGroep(p, 4, 1, kKoppelItems, 23, "ErgPartnerKGB");
    // The children: initials in the partner's fields, birth dates in the declarant's.
    Tekst(p, 13, 0, QStringLiteral("Voorletters/geboortedata kinderen"));
    TKolomGrid* kinderen = MaakGrid(p, 14, 0, {QStringLiteral("Voorletters"), QStringLiteral("Geboortedatum")}, 8,
                                    "KgGebDatumKGB", 2);
    kinderen->SetKolomValidatie(0, valTekst);
    kinderen->Kolom(0).SetMaxKars(10);
    kinderen->SetKolomValidatie(1, valDatumEE);
    for (int k = 0; k < 2; ++k) kinderen->SetKolomReadonly(k, false);
    VastFormaat(kinderen);
    // A child is spread over two records under the same field number: for r = 2 the initials are
    // field 10006 of record 1 and the birth date is field 10006 of record 0. Neither has to do
    // with the partner as a person.
    for (int r = 0; r < 8; ++r) {
        auto& cellen = m_cellen[aanslag::Kindbudget];
        cellen.push_back({kinderen, 0, r, [r] { return TVariabele(&PersoonGegevens().Record(1).BindbaarVeld(10004 + r)); }});
        cellen.push_back({kinderen, 1, r, [r] { return TVariabele(&PersoonGegevens().Record(0).BindbaarVeld(10004 + r)); }});
    }
    Tekst(p, 5, 0, QStringLiteral("Berekend kindgebonden budget ####"));
    Figuur(p, 5, 1, [] { return Invoer(0, 6472); });
    Tekst(p, 6, 0, QStringLiteral("Ontvangen kindgebonden budget"));
    // Made with Cel and without a coupling mark: the amount received stays the user's own input,
    // also when the return fills the incomes and assets.
    Cel(p, 6, 1, [] { return &Invoer(0, 6699); }, "KgOntvangenKgb");
    Tekst(p, 7, 0, QStringLiteral("Verschil"));
    Figuur(p, 7, 1, [] { return Invoer(0, 6473); });
    Tekst(p, 8, 0, QStringLiteral("Druk berekening af op Aanslag? "));
    // As on the health-care page, one answer number serves two questions: 109 at index 0 for
    // whether to print, at index 1 for whose assessment it goes on.
    PersoonGroep(p, 8, 1, {"Nee", "Ja (bij verschil)", "Altijd"}, 0, 109, "ERgDrukKGBaf");
    Tekst(p, 9, 0, QStringLiteral("Bij wie afdrukken?"), "LBijWieKgb");
    PersoonGroep(p, 9, 1, {"Aangever", "Partner"}, 1, 109, "RgBijwieKGB");
    Tekst(p, 10, 0, QStringLiteral("Indicatieve berekening ###+"));
    // Index 1 of field 6472 is the indication for the next year, while index 0, in row 5, is the
    // amount for the year itself.
    Figuur(p, 10, 1, [] { return Invoer(1, 6472); });
    // The endings A and E of these two names stand for the two years and not for the two persons.
    // VerversToeslagen shows them by Leeftijdsprong[0] and Leeftijdsprong[1].
    Tekst(p, 11, 0, QStringLiteral("Door leeftijdsprong in #### wisselend maandbedrag (zie afdruk)"), "LLeeftijdsprongA");
    Tekst(p, 12, 0, QStringLiteral("Door leeftijdsprong in ###+ wisselend maandbedrag (zie afdruk) "), "LLeeftijdsprongE");
}

// ----------------------------------------------------------- world income

void TsubfrmAanslagen::BouwWereld(QWidget* p, int pagina)
{
    static const char* const koppen[4] = {"Wereld/premie-inkomen buitenlandse belastingplichtige 1/4",
                                          "Wereld/premie-inkomen buitenlandse belastingplichtige 2/4",
                                          "Wereld-inkomen buitenlandse belastingplichtige 3/4 (voordeel sparen en beleggen)",
                                          "Wereld/premie-inkomen buitenlandse belastingplichtige 4/4"};
    // The heading is found by the distance to Wereld1, so the four page numbers must be
    // consecutive and in this order. Another page number would read outside the array.
    Tekst(p, 0, 0, QString::fromUtf8(koppen[pagina - aanslag::Wereld1]))->SetLabelOpmaak(loKleineKop);
    const auto captions = WereldCaptions();
    // Holds a reference to the local list of captions. It may be used while the page is being
    // built, but not inside a callback that is stored for later.
    auto caption = [&captions](int i) { return QString::fromUtf8(captions[static_cast<std::size_t>(i)]); };
    const QStringList vierKolommen{QString(), QStringLiteral("Belast NLD"), QStringLiteral("Rest"), QStringLiteral("Wereld")};
    int rij = 1;
    // A grid of (caption index, store row) rows; the rest column editable when asked.
    auto wereldGrid = [&](const char* naam, std::initializer_list<std::pair<int, int>> rijen, bool restInvoer,
                          int kolommen = 4) {
        // Takes the first columns of the four headings. With 2 columns only the caption and
        // "Belast NLD" remain, and the loop below then binds one amount per row.
        QStringList kop = vierKolommen.mid(0, kolommen);
        TKolomGrid* grid = MaakGrid(p, rij++, 0, kop, static_cast<int>(rijen.size()), naam, 3);
        grid->SetKolomValidatie(0, valTekst);
        grid->Kolom(0).SetMaxKars(35);
        // A grid of two columns has no rest column, so it must not be addressed there.
        if (kolommen > 2) grid->SetKolomReadonly(2, !restInvoer);
        VastFormaat(grid);
        int r = 0;
        for (const auto& paar : rijen) {
            const int c = paar.first;
            const int store = paar.second;
            // SetCel counts the heading row, hence r + 1, while the binding below counts from the
            // first data row. A negative caption index stands for the fixed text; BouwWereld uses
            // it for the deduction row on the fourth page.
            grid->SetCel(0, r + 1, c < 0 ? QStringLiteral("Persoonsgebonden aftrek") : caption(c));
            // Column 0 is the caption, so grid column k reads amount column k - 1. The pair {27,
            // 42} shows caption 27 and binds grid columns 1, 2 and 3 to amount columns 0, 1 and 2
            // of store row 42, counted from wi::EersteRij.
            for (int k = 1; k < kolommen; ++k)
                m_cellen[static_cast<std::size_t>(pagina)].push_back(
                    {grid, k, r, [this, k, store] {
                         return TVariabele(&Wereldwaarde(HuidigePersoon(), k - 1, wi::EersteRij + store));
                     }});
            ++r;
        }
        return grid;
    };
    // The totals of the person and of both: Dutch amount, percentage text, world amount.
    auto totaalRij = [&](int c, int persoon, const char* naam) {
        Tekst(p, rij, 0, caption(c), naam);
        auto wie = [this, persoon] { return persoon < 0 ? HuidigePersoon() : persoon; };
        Figuur(p, rij, 1, [wie] { return WereldBedrag(wie(), wi::N, 34); });
        TekstFiguur(p, rij, 2, [wie] { return WereldinkomenGegevens().Teksten[static_cast<std::size_t>(wie())]; });
        Figuur(p, rij++, 3, [wie] { return WereldBedrag(wie(), wi::W, 34); });
    };
    switch (pagina) {
    case aanslag::Wereld1:
        // On this page caption index and store row happen to be equal for the thirteen rows. The
        // next grid, with {27, 42}, shows that this is no rule, so both numbers must be given.
        wereldGrid("KgWereldInkomen1", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9},
                                        {10, 10}, {11, 11}, {12, 12}},
                   true);
        wereldGrid("KgWereldTotalRest", {{27, 42}}, false);
        totaalRij(25, -1, "LWereldTotaal");
        totaalRij(26, 2, "LWereldPartner");
        Notitie(p, rij++, QStringLiteral("** Kolom rest n.v.t. bij loon/pensioen uit NLD "));
        break;
    case aanslag::Wereld2:
        // The order of the pairs is the order on the screen. Store row 13 comes last here, below
        // 15 and 16, with its own caption.
        wereldGrid("KgWereldInkomenX", {{15, 15}, {16, 16}, {13, 13}}, true);
        wereldGrid("KgWereldTotalRest2", {{14, 14}}, true);
        wereldGrid("KgWereldTotalRest2b", {{28, 41}}, false);
        wereldGrid("KgWereldinkomen2", {{17, 17}, {18, 18}, {29, 27}, {30, 28}}, false, 2);
        totaalRij(25, -1, "LWereldTotaal");
        totaalRij(26, 2, "LWereldPartner");
        Tekst(p, rij, 0,
              QStringLiteral("Nederlands inkomen bestond uitsluitend uit pensioen, lijfrente, e.d. \n"
                             "waarover in woonland geen inkomstenbelasting werd betaald"));
        PersoonGroep(p, rij++, 1, {"Ja", "Nee"}, -1, 71, "ErgUitsluitendUitkering");
        Notitie(p, rij++, QStringLiteral("** Zie volgend scherm voor berekening voordeel sparen voor 90%-regeling"));
        break;
    case aanslag::Wereld3: {
        // Raises the row counter, so that the two period labels below, at rij - 1, come in the row
        // directly above the grids.
        Notitie(p, rij++, QStringLiteral("Berekening is altijd per persoon "));
        const auto rijen = WereldBox3Rijen();
        const char* namen[3] = {"KgWereldBox3NP", "KgWereldBox3Bp", "KgWereldBox3Tot"};
        const char* rhNamen[3] = {"KGrendementRH1", "KGrendementRH2", "KGrendementRH3"};
        const char* kolomKoppen[3] = {"Belast in Nederland", "Buit.per.", "Wereld-\ninkomen"};
        QStringList rijCaptions;
        for (const TWereldRij& r : rijen) rijCaptions << QString::fromUtf8(r.Caption);
        RijCaptions(p, rij, rijCaptions, 1);
        Tekst(p, rij - 1, 1, QStringLiteral("Ned.per."), "LNedPer");
        Tekst(p, rij - 1, 2, QStringLiteral("Buit.per."), "LBuitPer");
        // The store rows of the four lines of the rechtsherstel block, in the order of the caption
        // text further down: bank accounts 62, other assets 63, debts 54 and computed yield 68.
        // They are not in ascending order, and sorting them would put amounts beside the wrong
        // caption.
        static constexpr int rhRijen[4] = {62, 63, 54, 68};
        // Three grids of one column stand side by side instead of one grid of three. This lets
        // VerversWereld hide a period completely, with its rechtsherstel grid below it, while the
        // total column stays.
        for (int k = 0; k < 3; ++k) {
            TKolomGrid* grid = MaakGrid(p, rij, 1 + k, {QString::fromUtf8(kolomKoppen[k])},
                                        static_cast<int>(rijen.size()), namen[k]);
            TKolomGrid* rh = MaakGrid(p, rij + 1, 1 + k, {QString()}, 4, rhNamen[k]);
            for (int r = 0; r < static_cast<int>(rijen.size()); ++r) {
                const int store = rijen[static_cast<std::size_t>(r)].Rij;
                m_cellen[aanslag::Wereld3].push_back({grid, 0, r, [this, k, store] {
                                                          // These grids have no caption column, so k is used
                                                          // as the amount column directly, without the
                                                          // subtraction of wereldGrid.
                                                          return TVariabele(&Wereldwaarde(HuidigePersoon(), k, wi::EersteRij + store));
                                                      }});
            }
            for (int r = 0; r < 4; ++r) {
                const int store = rhRijen[r];
                m_cellen[aanslag::Wereld3].push_back({rh, 0, r, [this, k, store] {
                                                          return TVariabele(&Wereldwaarde(HuidigePersoon(), k, wi::EersteRij + store));
                                                      }});
            }
        }
        Tekst(p, rij + 1, 0,
              QStringLiteral("Rechtsherstel: Bankrekeningen\nOverig bezit\nAftrekbare schulden \nBerekend rendement"));
        // Skips both rows of grids at once; inside the loop rij had to stay the same for the three
        // columns.
        rij += 2;
        Tekst(p, rij, 0, QStringLiteral("Negeren berekening Besluit rechtsherstel? (voor afdruk) "));
        PersoonGroep(p, rij++, 1, {"Nee", "Ja"}, 0, 93, "ErgWereldNegeerBesluit");
        break;
    }
    case aanslag::Wereld4: {
        TKolomGrid* grid = wereldGrid("KgWereldInkomen5", {{19, 21}, {20, 22}, {21, 23}, {22, 24}, {23, 25}}, true);
        // The designed heading of the world column (not a placeholder).
        grid->SetKolomKopRegel(3, QStringLiteral("Wereld"));
        struct TRij {
            const char* caption;
            int store;
            int kolom;
        };
        // Loose figures, each in the grid column of its kind: kolom is both the amount column that
        // is read and, plus one, the page column where it is shown.
        static constexpr TRij losse[] = {
            {"Wereldinkomen uit werk en woning (vóór persoonsgebonden aftrek)", 36, wi::W},
            {"Correctie drempelinkomen met  Inkomen Rest", 37, wi::B},
            {"Wereldverzamelinkomen", 40, wi::W},
            {"Premie-inkomen", 45, wi::W},
        };
        for (const TRij& l : losse) {
            Tekst(p, rij, 0, QString::fromUtf8(l.caption));
            // Copied to plain variables, which the stored callback then captures by value.
            const int store = l.store, kolom = l.kolom;
            Figuur(p, rij, kolom + 1, [this, store, kolom] { return WereldBedrag(HuidigePersoon(), kolom, store); });
            // The correction row has a second amount: besides the one in the rest column, also the
            // result in the world column.
            if (store == 37) Figuur(p, rij, 3, [this] { return WereldBedrag(HuidigePersoon(), wi::W, 37); });
            // The link text is the number that LHyperlinkClick hands to the main window to find
            // the screen in its table of contents. It must therefore match the number in the
            // visible text.
            if (store == 45) Tekst(p, rij, 4, QStringLiteral("Aangifte/4000.00 Premieplicht"))->SetHyperlink(QStringLiteral("4000.00"));
            ++rij;
        }
        Figuur(p, rij++, 3, [this] { return AanslagWaarde({TBron::Sectie0, 420}, HuidigePersoon()); });
        wereldGrid("KgWereldPGA", {{-1, 38}}, true);
        struct TInvoerRij {
            const char* caption;
            int invoer;
        };
        static constexpr TInvoerRij invoer[] = {
            {"Ingehouden loonheffing buitenlander (indien niet eerder ingevuld)", 6123},
            {"In kolom rest begrepen premies lijfrenten voor afname for (geen staking)", 6151},
            {"In kolom rest begrepen premies lijfrenten voor afname for (staking)", 6152},
        };
        for (const TInvoerRij& i : invoer) {
            Tekst(p, rij, 0, QString::fromUtf8(i.caption));
            // The field number is copied, while the person is asked for at binding. The three
            // inputs thus belong to whoever is on show.
            const int n = i.invoer;
            Cel(p, rij++, 1, [this, n] { return &Invoer(HuidigePersoon(), n); });
        }
        Notitie(p, rij++,
              QStringLiteral("Kolom Rest i.h.a. alleen invullen bij niet kwalificeren (t.b.v. drempelinkomen of  premie-inkomen) zie F1-help."));
        Notitie(p, rij++, QStringLiteral("** Kolom Rest n.v.t. bij terugontvangen pers.geb.aftrek en afkoop lijfrenten "));
        break;
    }
    default: break;
    }
}

// Lays out three grids below one another and fills only their fixed texts: the headings and the
// names in column 0. Row 0 is the heading row, which is why the names start at r + 1. The two
// allowance grids list the four allowances in the same order.
void TsubfrmAanslagen::BouwOverzicht(QWidget* p)
{
    Tekst(p, 0, 0, QStringLiteral("Overzicht Toeslagen (indien gekoppeld met aangifte)"))->SetLabelOpmaak(loKleineKop);
    TKolomGrid* inkomens = MaakGrid(p, 1, 0, {QString(), QStringLiteral("Toetsingsinkomen")}, 3, "KgToetsInkomens");
    TKolomGrid* toeslagen = MaakGrid(p, 2, 0,
                                     {QStringLiteral("Toeslagen ####"), QStringLiteral("Recht"), QStringLiteral("Voorschot"),
                                      QStringLiteral("Verschil")},
                                     4, "KgToeslagen");
    TKolomGrid* indicatie = MaakGrid(p, 3, 0, {QStringLiteral("Toeslagen ###+"), QStringLiteral("Indicatie")}, 4, "KgIndicatie");
    const QStringList personen{QStringLiteral("Aangever"), QStringLiteral("Partner"), QStringLiteral("Gezamenlijk")};
    const QStringList soorten{QStringLiteral("Zorgtoeslag"), QStringLiteral("Huurtoeslag"), QStringLiteral("Kinderopvangtoeslag"),
                              QStringLiteral("Kindgebonden budget")};
    inkomens->SetKolomValidatie(0, valTekst);
    toeslagen->SetKolomValidatie(0, valTekst);
    indicatie->SetKolomValidatie(0, valTekst);
    for (int r = 0; r < 3; ++r) inkomens->SetCel(0, r + 1, personen.at(r));
    for (int r = 0; r < 4; ++r) {
        toeslagen->SetCel(0, r + 1, soorten.at(r));
        indicatie->SetCel(0, r + 1, soorten.at(r));
    }
    for (TKolomGrid* g : {inkomens, toeslagen, indicatie}) {
        g->Kolom(0).SetMaxKars(20);
        // Sized last, after the names are filled in and the name column has its maximum length, so
        // that the size is worked out on the final contents.
        g->SetSizeGridGoed();
    }
}

// ------------------------------------------------------------- page rules

void TsubfrmAanslagen::VerversVerdeling()
{
    QWidget* p = Pagina(aanslag::Verdeling);
    // All rules are worked out beforehand in this one state; the rest of the method only applies
    // them to the controls.
    const TVerdelingStand s = BepaalVerdelingStand();
    ergFiscPartners->setEnabled(s.KeuzeAan);
    Aan(p, "LFiscPartners", s.KeuzeAan);
    const char a = AlgemeenAntwoordTeken(pr::EersteAlgemeenAntwoord + 34);
    // Setting the index can fire the same click event as a choice by the user. With the flag up,
    // ergFiscPartnersClick returns at once; otherwise showing the answer would record it again,
    // mark the return as changed and start a new load.
    m_toontKeuze = true;
    // The answer 'n' selects the first button and 'j' the second. Any other character, such as
    // that of a question not answered yet, selects none.
    ergFiscPartners->SetItemIndex(a == 'n' ? 0 : a == 'j' ? 1 : -1);
    m_toontKeuze = false;
    btnSysVerd->setEnabled(s.OptimaliseerAan);
    Zichtbaar(p, "LGeenPartnerschap", s.GeenPartnerschapZichtbaar);
    Zichtbaar(p, "clBelastingNiet1", s.GeenPartnerschapZichtbaar);
    Zichtbaar(p, "LWelPartnerschap", s.WelPartnerschapZichtbaar);
    Zichtbaar(p, "clBelastingWel1", s.WelPartnerschapZichtbaar);
    Zichtbaar(p, "LKwalificatie", s.KwalificatieZichtbaar);
    if (auto* kop = p->findChild<TNewLabel*>(QStringLiteral("LPartnerKop"))) kop->SetCaption(s.PartnerKop);
    const QString soort = HuidigePartnerSoortTekst();
    for (TKolomGrid* g : {kgVerdBox1, kgVerdPGA, kgVerdBox2}) {
        // Column 4 belongs to the partner and gets the current kind of partner as heading. That
        // text can differ in length, so the grid is sized again afterwards.
        g->SetKolomKopRegel(4, soort);
        g->SetSizeGridGoed();
    }
    // The covers: without a partner the partner columns and the box-2 grid
    // are out of sight; the box-2 grid also without a chosen partnership.
    for (TKolomGrid* g : {kgVerdBox1, kgVerdPGA}) {
        // Three of the five columns are shown without a partner. The grid keeps its five columns
        // in total, so the cells of the partner and their bindings remain.
        const int kolommen = s.Afdekking1 ? 3 : 5;
        // The dimensions are set only when the number of visible columns really changes, as this
        // method runs at every refresh of the page.
        if (g->Maten().KolomCountShow() != kolommen) g->ZetAfmetingen(5, g->RijCount(), kolommen, g->RijCount());
    }
    kgVerdBox2->setVisible(!s.Afdekking2);
    Zichtbaar(p, "ClGeringEcht", !s.Afdekking1);
}

void TsubfrmAanslagen::VerversBox3(int pagina)
{
    // The first row holds the grids of the assets page, the second those of the yield page, for
    // the same four columns. Qt's search by name is case-sensitive, so the uneven capitals must
    // stay equal to the object names given when the page was built.
    static const char* const namen[2][4] = {{"KgBezit1a", "KgBezit2a", "KgBEzit1E", "Kgbezit2E"},
                                            {"KgVOordeel1a", "KgVOordeel2a", "KgVOordeel1e", "KgVOordeel2e"}};
    QWidget* p = Pagina(pagina);
    for (int k = 0; k < 4; ++k) {
        const TBox3Kolom kolom = Box3Kolom(k);
        Zichtbaar(p, namen[pagina == aanslag::Bezittingen ? 0 : 1][k], kolom.Zichtbaar);
        // The number is filled in for %1, so column 2 gives "Rendement2", "Verschil2" and
        // "Percentage2". These must follow the grid of their column, or loose figures would remain
        // beside a hidden one.
        for (const char* naam : {"Rendement%1", "Verschil%1", "Percentage%1"})
            Zichtbaar(p, QString::fromLatin1(naam).arg(k).toLatin1().constData(), kolom.Zichtbaar);
        if (auto* kop = p->findChild<TNewLabel*>(QStringLiteral("LKop%1").arg(k))) {
            // The second line is added only when it has text; an empty one would leave a blank
            // line in the heading.
            kop->SetCaption(kolom.Kop1 + (kolom.Kop2.isEmpty() ? QString() : QStringLiteral("\n") + kolom.Kop2));
            kop->setVisible(kolom.Zichtbaar);
        }
    }
}

void TsubfrmAanslagen::VerversSparen()
{
    QWidget* p = Pagina(aanslag::Sparen);
    // One state decides on all groups below. Label and figure of a group get the same flag, so no
    // caption stands without its amount.
    const TSparenStand s = BepaalSparenStand();
    Zichtbaar(p, "KgVoordeelEcht", s.PartnerZichtbaar);
    for (const char* naam : {"LDeelGrondslag", "KgDeelGrondslagPartner", "LDivBel", "kgVerdDivBel"})
        Zichtbaar(p, naam, s.VerdelingZichtbaar);
    Zichtbaar(p, "LBuitenlPeriode", s.BuitenlandsDeelZichtbaar);
    Zichtbaar(p, "KgGrondslagPartnerBuit", s.BuitenlandsDeelZichtbaar);
    // The joint and divided yield base and green exemption: only where the
    // return has joint box-3 figures.
    for (const char* naam : {"LGezGrondslag", "ClGezRendementsGrondslag", "LGezVrijstellingGroen",
                             "ClGezVrijstellingGroenBeleggen", "LVerdeeldeGroen", "ClVerdeeldeVijrstellingGroenBeleggenAang",
                             "ClVerdeeldeVijrstellingGroenBeleggenEcht"})
        Zichtbaar(p, naam, s.GezamenlijkZichtbaar);
    for (const char* naam : {"LVerdeeldeGrondslag", "ClVerdeeldeRendementsGrondslagaang", "ClVerdeeldeRendementsGrondslagEcht"})
        Zichtbaar(p, naam, s.VerdeeldeGrondslagZichtbaar);
    // The partners' own division only where the calculation used it.
    Zichtbaar(p, "KgVerdeelRendementsgrondslag", s.GrondslagInvoerZichtbaar);
    Zichtbaar(p, "KgVerdeelVrijstellingGroenBeleggen", s.GroenInvoerZichtbaar);
    // The savings variant with debts does not apply to this year.
    for (const char* naam : {"LVerbeteringSchulden", "ergToepassenVerbeteringSchulden", "KgVOordeel1aRHDecVerbeterd"})
        Zichtbaar(p, naam, false);
}

void TsubfrmAanslagen::VerversInkomenTotAanslag(int pagina)
{
    QWidget* p = Pagina(pagina);
    // Does nothing when the page has no label of that name. This lets one method serve several
    // pages, which need not all have the partnership line.
    auto zetTekst = [p](const char* naam, const QString& tekst) {
        if (auto* l = p->findChild<TNewLabel*>(QString::fromLatin1(naam))) ZetTekstMetRuimte(l, tekst);
    };
    // The red partnership line shows only with something to say.
    const QString partnerschap = PartnerschapTekst();
    zetTekst("LPartnerschap", partnerschap);
    Zichtbaar(p, "LPartnerschap", !partnerschap.isEmpty());
    switch (pagina) {
    // The remark about the division is shown only once a fiscal partnership has been chosen.
    case aanslag::Inkomen: Zichtbaar(p, "LNaVerdeling", FiscaalGekozen()); break;
    case aanslag::Kortingen: {
        const TKortingStand s = BepaalKortingStand();
        Zichtbaar(p, "LBeperkt", s.BeperktZichtbaar);
        // The explanation is shared by both persons, so it shows as soon as one of them needs it.
        // The choices further down are per person and follow their own flag.
        Zichtbaar(p, "LKruisje", s.Kruisje[0] || s.Kruisje[1]);
        Zichtbaar(p, "LVerhoging", s.Verhoging[0] || s.Verhoging[1]);
        Zichtbaar(p, "RgEconomischeRuimteaang", s.Verhoging[0]);
        Zichtbaar(p, "RgEconomischeRuimteEcht", s.Verhoging[1]);
        Zichtbaar(p, "LStrengePartner", s.StrengeControle);
        Zichtbaar(p, "ERGstrengePartner", s.StrengeControle);
        zetTekst("LPremiedeelA", s.Premiedeel[0]);
        zetTekst("LPremiedeelE", s.Premiedeel[1]);
        Zichtbaar(p, "LPremiedeelA", s.PremiedeelZichtbaar[0]);
        Zichtbaar(p, "LPremiedeelE", s.PremiedeelZichtbaar[1]);
        Zichtbaar(p, "LPremiedeel", s.PremiedeelZichtbaar[0] || s.PremiedeelZichtbaar[1]);
        break;
    }
    case aanslag::Aanslag:
        zetTekst("LSterAang", AanslagKeuzeRegel(0));
        zetTekst("LSterEcht", AanslagKeuzeRegel(1));
        zetTekst("LGezMeth", GezamenlijkeMethodeTekst());
        // The partner's line gets its text above in any case and is then hidden without a partner,
        // so it is up to date when a partner is added.
        Zichtbaar(p, "LSterEcht", PartnerStatus() != 0);
        break;
    case aanslag::Zvw: {
        // The partner's figure counts only when there is a partner; the test on PartnerStatus
        // comes first, so a value left from an earlier partner does not light up the hint.
        const bool detail = AanslagWaarde({TBron::Sectie0, 759}, 0) != 0 ||
                            (PartnerStatus() != 0 && AanslagWaarde({TBron::Sectie0, 759}, 1) != 0);
        if (auto* l = p->findChild<TNewLabel*>(QStringLiteral("LDetail"))) l->SetLabelOpmaak(detail ? loSubKop : loInfo);
        break;
    }
    default: break;
    }
}

void TsubfrmAanslagen::VerversToeslagen(int pagina)
{
    QWidget* p = Pagina(pagina);
    const TToeslagStand s = BepaalToeslagStand();
    // Goes through all controls of the page and picks them by mark. A control without the property
    // gives an empty value, which reads as false, so it is left alone. A new coupled input needs
    // only the mark and no change here.
    for (QWidget* w : p->findChildren<QWidget*>()) {
        if (w->property("toeslagInvoerA").toBool()) w->setEnabled(s.AangeverInvoerAan);
        if (w->property("toeslagInvoerE").toBool()) w->setEnabled(s.PartnerInvoerAan);
    }
    // The names of four pages in one list, a question and its caption for each. On a given page
    // two of the eight belong to it.
    for (const char* naam : {"LToeslagPartnerHuur", "rgToeslagPartnerJaNee", "LToeslagPartnerKot", "ErgPartnerKinderopvang",
                             "LToeslagPartnerKgb", "ErgPartnerKGB", "LPartnerZorg", "ErgPartnerZorgtoeslag"})
        Aan(p, naam, s.PartnerInvoerAan);
    if (auto* l = p->findChild<TNewLabel*>(QStringLiteral("LUitzondering")))
        l->SetLabelOpmaak(s.UitzonderingAlarm ? loAlarm : loInfo);
    switch (pagina) {
    case aanslag::Zorg:
        // The joint results, the declarant's own and the partner's own each have a flag, so that
        // the page can change between a joint and a separate presentation.
        for (const char* naam : {"ClZorgSamen", "ClVerschilSamen", "LMaxSamen", "ClMaxSamen"}) Zichtbaar(p, naam, s.SamenZichtbaar);
        for (const char* naam : {"LBerekendA", "ClZorgA", "LVerschilA", "ClVerschilA", "LMaxVermogen", "ClMaxVermogen"})
            Zichtbaar(p, naam, s.AangeverZichtbaar);
        Zichtbaar(p, "ClZorgE", s.PartnerEigenZichtbaar);
        Zichtbaar(p, "ClVerschilE", s.PartnerEigenZichtbaar);
        // The partner's captions follow a flag of their own, separate from that of the inputs
        // handled at the top. The marked captions include those of results, which are no input at
        // all.
        for (QWidget* w : p->findChildren<QWidget*>())
            if (w->property("toeslagPartner").toBool()) w->setEnabled(s.PartnerCaptionsAan);
        Zichtbaar(p, "LAlarmA", s.Alarm[0]);
        Zichtbaar(p, "LAlarmE", s.Alarm[1]);
        break;
    case aanslag::Kindbudget:
        Zichtbaar(p, "LBijWieKgb", s.BijWieZichtbaar);
        Zichtbaar(p, "RgBijwieKGB", s.BijWieZichtbaar);
        // Index 0 is the year of the return and index 1 the following year, matching the texts of
        // the two lines.
        Zichtbaar(p, "LLeeftijdsprongA", s.Leeftijdsprong[0]);
        Zichtbaar(p, "LLeeftijdsprongE", s.Leeftijdsprong[1]);
        break;
    default: break;
    }
}

void TsubfrmAanslagen::VerversWereld(int pagina)
{
    QWidget* p = Pagina(pagina);
    const bool partner = PartnerStatus() != 0;
    if (pagina == aanslag::Wereld1 || pagina == aanslag::Wereld2)
        for (QWidget* w : p->findChildren<QWidget*>())
            if (w->objectName() == QLatin1String("LWereldPartner")) w->setVisible(partner);
    if (pagina == aanslag::Wereld3) {
        // Worked out for the person on show, as the periods inside and outside the Netherlands can
        // differ between the partners.
        const TWereld3Stand s = BepaalWereld3Stand(HuidigePersoon());
        // A period's main grid and its rechtsherstel grid are switched by the same flag. The grids
        // of the total are not touched here.
        Zichtbaar(p, "KgWereldBox3NP", s.NlPeriode);
        Zichtbaar(p, "KGrendementRH1", s.NlPeriode);
        Zichtbaar(p, "KgWereldBox3Bp", s.BuitPeriode);
        Zichtbaar(p, "KGrendementRH2", s.BuitPeriode);
        Zichtbaar(p, "LNedPer", s.Koppen);
        Zichtbaar(p, "LBuitPer", s.Koppen);
    }
}

// ------------------------------------------------------------- actions

void TsubfrmAanslagen::ergFiscPartnersClick()
{
    // Stops the event that VerversVerdeling itself causes when it shows the stored answer; only a
    // choice by the user goes on.
    if (m_toontKeuze) return;
    try {
        KiesFiscaalJaarpartnerschap(ergFiscPartners->ItemIndex());
        // Reached only when the choice was accepted: an ETavFout jumps past it to the message, and
        // the return is then not marked as changed here.
        Hoofd()->MarkeerAangifteGewijzigd();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    // Also runs after a failure. The button clicked may then differ from the stored answer, and
    // VerversVerdeling sets the group by that answer.
    StartLaden();
}

void TsubfrmAanslagen::btnSysVerdClick()
{
    try {
        // Must come before the dialog. When it throws, the dialog is not opened and the message is
        // shown instead.
        BereidVerdelingVoor();
        // The dialog is a function that is set elsewhere and may be empty; calling an empty one
        // would throw an exception that is not caught here.
        if (AanslagDialogen().Verdeling) AanslagDialogen().Verdeling();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    StartLaden();
}

void TsubfrmAanslagen::sbTerugzettenClick(bool bewaren)
{
    // The input in progress is finished first. If that fails the method stops before anything is
    // saved or put back, and no refresh follows.
    if (!RondInvoerAf()) return;
    try {
        // One handler for the two buttons: true saves the division, false puts the saved one back.
        // Only saving can ask the user something.
        if (bewaren)
            BewaarVerdeling([](const QString& vraag) {
                // The logic passes its question through this function and so needs no window of
                // its own. Any reply other than Yes, closing the message included, counts as a
                // refusal.
                return ToonMelding(vraag, TMsgDlgType::mtInformation, mb::Yes | mb::No, 0) == mr::Yes;
            });
        else
            HerstelVerdeling();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    VerversVerzoek();
}

void TsubfrmAanslagen::ebRechtsherstelClick()
{
    try {
        // Opened only when it has been set. The refresh below follows in each case, also after an
        // error message.
        if (AanslagDialogen().Rechtsherstel) AanslagDialogen().Rechtsherstel();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    VerversVerzoek();
}

// The link is the text set with SetHyperlink, such as "4000.00" on the last world-income page.
void TsubfrmAanslagen::LHyperlinkClick(const QString& link) { Hoofd()->GaNaarTocTekst(link); }

// ------------------------------------------------------- screen set-up

void TsubfrmAanslagen::ZetPaginaActies()
{
    // The base class goes first, so that the partner captions set below are the last word on these
    // labels.
    TOrvSubForm::ZetPaginaActies();
    const QString soort = HuidigePartnerSoortTekst();
    for (const char* naam : {"LHefecht", "lpartner", "lpartnerstring", "LEchtgenootZfW", "lpartnersring", "Lpartner142",
                             "Lechtgenoot144"})
        for (auto* label : findChildren<TNewLabel*>(QString::fromLatin1(naam))) label->SetCaption(soort);
}

void TsubfrmAanslagen::MarkeerZvwRegel(QWidget* pagina)
{
    // The line is recognised by its complete text, with the dash between the brackets. When the
    // caption is changed where the page is built, it must be changed here as well, or the line
    // loses its jump number without any message.
    for (auto* label : pagina->findChildren<TNewLabel*>())
        if (label->text() == QStringLiteral("Te betalen/terug te ontvangen (–) premie Zvw")) label->setProperty("tag", 20008);
}

void TsubfrmAanslagen::BouwToc()
{
    // Adds first the screen itself at level 1 and then its pages at level 2. The order of adding
    // is the order of the entries.
    TTocRec scherm;
    scherm.Titel = GeefWeergaveNaam().replace(u'_', u' ');
    scherm.Niveau = 1;
    // No page number: this entry stands for the screen as a whole.
    scherm.PaginaIndex = -1;
    TocRecords().VoegToe(scherm);
    const auto paginas = AanslagPaginas();
    for (int i = 0; i < static_cast<int>(paginas.size()); ++i) {
        const TAanslagPagina& pg = paginas[static_cast<std::size_t>(i)];
        // A page without a title gets no entry, but the counter goes on. If page 1 had none, the
        // entries would carry the numbers 0 and 2, so PaginaIndex remains the real page number and
        // not the position in the list.
        if (!pg.TocTitel) continue;
        TTocRec rec;
        rec.Titel = QString::fromUtf8(pg.TocTitel);
        rec.Trefwoorden = QString::fromUtf8(pg.Zoektekst);
        rec.Niveau = 2;
        rec.PaginaIndex = i;
        TocRecords().VoegToe(rec);
    }
}

void RegistreerAanslagScherm()
{
    // Registers a way to make the window and not a window: the function creates a new one for the
    // main form it is given each time it is called.
    RegistreerSectieScherm(QStringLiteral("Aanslagen"), [](TTavHoofdForm* hoofd) { return new TsubfrmAanslagen(hoofd); });
}
