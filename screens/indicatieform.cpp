/*
 * Shows and edits a simplified estimate of next year's tax on a stack of pages. The constructor
 * builds the pages once through a builder that records, per page, which grid cell or label belongs
 * to which figure; the figures themselves live in the shared object behind I(). On a refresh
 * VoorVerversen limits the percentages and recalculates, KoppelVariabelen ties the inputs of the
 * current page to their figures, and NaVerversen fills the labels and shows or hides the partner's
 * controls. Page numbers index the recorded lists and the help topics, so the order of the
 * building blocks matters.
 */
#include "screens/indicatieform.h"

#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatieberekening.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/winstoverdracht.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "screens/aanslagform.h"
#include "screens/indicatielogica.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Shorthand for the one shared set of figures. Fetching it anew at each use means the bindings
// below hold no pointer into it between refreshes.
TIndicatieGegevens& I() { return IndicatieGegevens(); }
// Item n (1..200) of person p; common item n (0..63).
int32_t* A(int p, int n) { return &I().Waarde(p, n - 1); }
// Unlike A, this takes the index as it is: A(0, 33) reads Waarde(0, 32), while G(33) reads
// Gemeen(33). The same number in A and G means two different figures.
int32_t* G(int n) { return &I().Gemeen(n); }

// The object name is set only when one is given, so plain captions stay unnamed.
TNewLabel* Tekst(QWidget* ouder, const QString& tekst, const QString& naam = {})
{
    auto* l = new TNewLabel(ouder);
    if (!naam.isEmpty()) l->setObjectName(naam);
    l->SetCaption(tekst);
    return l;
}

// Translates the style name that comes with an age text into a label layout. A name that is not
// recognised, an empty one included, gives loInfo.
TLabelOpmaak Opmaak(const QString& stijl)
{
    if (stijl == QLatin1String("loAlarm")) return loAlarm;
    if (stijl == QLatin1String("loAttentie")) return loAttentie;
    return loInfo;
}

}  // namespace

// Lays out one page as rows of a caption and a column per person.
class TIndicatieBouwer {
public:
    // Adds the page to the stack and, in the same step, one empty binding list to m_grids and to
    // m_labels. That keeps page number and list index equal, also for a page that binds nothing.
    // Later calls write to back(), so one page must be finished before the next builder is made.
    TIndicatieBouwer(TsubfrmInd2003* s, const QString& naam) : m_s(s)
    {
        m_pagina = new QWidget(s->nbSchatting);
        m_pagina->setObjectName(naam);
        s->nbSchatting->addWidget(m_pagina);
        m_r = new QGridLayout(m_pagina);
        m_r->setHorizontalSpacing(12);
        m_r->setVerticalSpacing(3);
        s->m_grids.emplace_back();
        s->m_labels.emplace_back();
    }
    // Closes the page when the builder leaves its block, which is why every page is built in a
    // scope of its own. The note takes the next free row; the stretch on the empty row below it
    // and on column 3 absorbs spare space, so the rows stay together at the top left.
    ~TIndicatieBouwer()
    {
        auto* niet = Tekst(m_pagina, QStringLiteral("Niet in elektronische aangifte"), QStringLiteral("imNietVerzonden"));
        niet->setToolTip(QStringLiteral("Niet in elektronische aangifte"));
        m_r->addWidget(niet, m_rij++, 0, 1, 3);
        m_r->setRowStretch(m_rij, 1);
        m_r->setColumnStretch(3, 1);
    }
    QWidget* Pagina() const { return m_pagina; }
    int& Rij() { return m_rij; }
    QGridLayout* Layout() const { return m_r; }

    // Both headings share one row, since the row number goes up with the second widget. The
    // partner's heading joins m_partner, the list NaVerversen hides when there is no partner.
    void Kop(const QString& aangever, const QString& partner)
    {
        m_r->addWidget(Tekst(m_pagina, aangever), m_rij, 1);
        m_s->m_partner.push_back(Tekst(m_pagina, partner));
        m_r->addWidget(m_s->m_partner.back(), m_rij++, 2);
    }
    TNewLabel* Regel(const QString& tekst, const QString& naam = {})
    {
        auto* l = Tekst(m_pagina, tekst, naam);
        m_r->addWidget(l, m_rij++, 0, 1, 3);
        return l;
    }
    // Places the grid at the current row without moving on: it spans as many layout rows as it has
    // cells, and the captions the caller adds next advance the row. A caller that adds no caption
    // would put its next widget on top of the grid.
    TKolomGrid* Grid(int kolom, const QString& naam, int rijen, TvalType soort = valInt)
    {
        auto* grid = new TKolomGrid(m_pagina);
        grid->setObjectName(naam);
        grid->ZetAfmetingen(1, rijen, 1, rijen);
        grid->SetKolomValidatie(0, soort);
        // Three characters are enough for a percentage up to 100; dates and amounts get ten.
        grid->Kolom(0).SetMaxKars(soort == valDatum ? 10 : soort == valPosInt ? 3 : 10);
        VastFormaat(grid);
        m_r->addWidget(grid, m_rij, kolom, rijen, 1);
        return grid;
    }
    // Input rows bound to items of both persons (items per row).
    void Invoer(const QString& naamA, const QString& naamP, const QStringList& captions, const QList<int>& items,
                bool partner = true)
    {
        // The number of captions sets the number of rows, and caption i belongs to items[i], so
        // items needs at least as many entries. With partner false the second grid is left out,
        // and its bindings with it.
        const int rijen = static_cast<int>(captions.size());
        TKolomGrid* grids[2] = {Grid(1, naamA, rijen), partner ? Grid(2, naamP, rijen) : nullptr};
        for (int p = 0; p < 2; ++p) {
            if (!grids[p]) continue;
            if (p == 1) m_s->m_partner.push_back(grids[p]);
            for (int i = 0; i < rijen; ++i) {
                const int n = items[i];
                // Stores a function that looks up the address, not the address itself; p and n are
                // copied because the loop variables are gone by the time it is called.
                m_s->m_grids.back().push_back({grids[p], i, [p, n] { return A(p, n); }});
            }
        }
        // The captions come after the grids because they move the row on. With four captions
        // starting at row 1, both grids cover rows 1 to 4, the captions land on 1, 2, 3 and 4, and
        // the next free row is 5.
        for (const QString& c : captions) m_r->addWidget(Tekst(m_pagina, c), m_rij++, 0);
    }
    // One input bound to a single value.
    TKolomGrid* Enkel(const QString& caption, const QString& naam, std::function<int32_t*()> waarde,
                      TvalType soort = valInt)
    {
        // Grid and caption end up on the same row, after which the row moves on. Callers that want
        // something beside this input therefore use Rij() - 1.
        TKolomGrid* grid = Grid(1, naam, 1, soort);
        m_s->m_grids.back().push_back({grid, 0, std::move(waarde)});
        m_r->addWidget(Tekst(m_pagina, caption), m_rij++, 0);
        return grid;
    }
    // A result per person (partner label empty: only the declarant's).
    void Uitkomst(const QString& caption, const QString& naamA, const QString& naamP,
                  const std::function<int32_t*(int)>& waarde)
    {
        // An empty name means no label for that person, and no binding either. The captions and
        // labels stay on one row, which is closed at the end, so an empty caption still uses up a
        // row.
        m_r->addWidget(Tekst(m_pagina, caption), m_rij, 0);
        for (int p = 0; p < 2; ++p) {
            const QString& naam = p == 0 ? naamA : naamP;
            if (naam.isEmpty()) continue;
            auto* l = Tekst(m_pagina, QString(), naam);
            l->SetLabelOpmaak(loGetal);
            m_r->addWidget(l, m_rij, 1 + p);
            if (p == 1) m_s->m_partner.push_back(l);
            // The label starts out blank; NaVerversen calls the stored function and fills in the
            // amount when the page is shown.
            m_s->m_labels.back().push_back({l, [waarde, p] { return waarde(p); }});
        }
        ++m_rij;
    }
    // Without a partner name Uitkomst makes just the declarant's label, so the person argument can
    // be ignored.
    void UitkomstA(const QString& caption, const QString& naam, int item)
    {
        Uitkomst(caption, naam, {}, [item](int) { return A(0, item); });
    }
    void UitkomstG(const QString& caption, const QString& naam, int item)
    {
        Uitkomst(caption, naam, {}, [item](int) { return G(item); });
    }
    void UitkomstAP(const QString& caption, const QString& naamA, const QString& naamP, int item)
    {
        Uitkomst(caption, naamA, naamP, [item](int p) { return A(p, item); });
    }
    // The declarant's percentage of a divided item and the two shares, under
    // their own caption where they have one.
    void Deel(const QString& naam, std::function<int32_t*()> perc, const QString& naamA, const QString& naamP,
              const std::function<int32_t*(int)>& aandeel, const QString& kop = QString())
    {
        // Builds two rows, the percentage and the two shares, and adds all their widgets to
        // m_partner: with no partner there is nothing to divide, so the declarant's share
        // disappears as well.
        TKolomGrid* g = Enkel(QStringLiteral("Deel hiervan van de aangever (%)"), naam, std::move(perc), valPosInt);
        m_s->m_partner.push_back(g);
        // The caption just made is not returned by Enkel, so it is fetched back from the layout;
        // m_rij - 1 is the row that was just filled.
        m_s->m_partner.push_back(m_r->itemAtPosition(m_rij - 1, 0)->widget());
        Uitkomst(kop, naamA, naamP, aandeel);
        // Uitkomst has already put the partner's label in m_partner, so just the caption and the
        // declarant's label are added here. This relies on naamA being filled in, because
        // otherwise column 1 of this row is empty.
        m_s->m_partner.push_back(m_r->itemAtPosition(m_rij - 1, 0)->widget());
        m_s->m_partner.push_back(m_r->itemAtPosition(m_rij - 1, 1)->widget());
    }

private:
    TsubfrmInd2003* m_s;
    QWidget* m_pagina;
    QGridLayout* m_r;
    int m_rij = 0;
};

// Makes a radio group whose choice is kept as a short text: option i stands for waarden[i], so
// items and waarden must run in the same order. The function tekst gives the string to read and
// write. The caller still has to place the group in a layout and, for a partner's question, see to
// its hiding.
TTavRadioGroup* TsubfrmInd2003::Keuze(QWidget* ouder, const QString& naam, const QString& titel,
                                      const QStringList& items, std::function<QString&()> tekst,
                                      const QStringList& waarden)
{
    auto* groep = new TTavRadioGroup(ouder);
    groep->setObjectName(naam);
    groep->setTitle(titel);
    groep->SetItems(items);
    // Options too wide to stand beside each other on the page stand under
    // each other; beside each other each keeps room for its whole caption.
    // SetItems arranged them in a row as wide as their captions need.
    constexpr int MaxRijBreedte = 500;
    // Measured after SetItems, because the width follows from the captions. A group 520 wide is
    // stacked, one of exactly 500 stays in a row.
    if (groep->width() > MaxRijBreedte) groep->SetArrangement(baVertical);
    if (groep->Arrangement() == baVertical) groep->setMinimumSize(groep->size());
    else groep->setMinimumWidth(groep->width());
    // The handler remembers the index rather than a reference, since a later push_back can move
    // the elements of m_keuzes.
    const std::size_t index = m_keuzes.size();
    m_keuzes.push_back({groep, std::move(tekst), waarden});
    groep->OnDataModify = [this, index](TTavRadioGroup* g) {
        // NaVerversen switches this flag off while it sets the buttons from the figures. Without
        // it, showing a choice could count as a change and ask for another refresh in the middle
        // of the current one.
        if (!m_klikActief) return;
        const TKeuze& k = m_keuzes[index];
        const int i = g->ItemIndex();
        // No selection (-1), or an option without a matching value, leaves the stored text alone.
        if (i < 0 || i >= k.Waarden.size()) return;
        k.Tekst() = k.Waarden[i];
        AangifteGewijzigd() = true;
        VerversVerzoek();
    };
    return groep;
}

// Builds all pages up front; amounts and visibility follow on a refresh. The blocks run in page
// order: 0 is the situation, 1 personal income, 2 profit, 3 the joint items, 4 boxes 2 and 3, 5
// the rebates, 6 the tax and 7 the allowances. Inserting a page shifts the later numbers, and with
// them the table in WisHelpOnderwerp. The first page must stay 0, because KoppelVariabelen ties
// the dates to that number.
TsubfrmInd2003::TsubfrmInd2003(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Volgend_jaar_2022"));
    auto* indeling = new QVBoxLayout(this);
    nbSchatting = new QStackedWidget(this);
    nbSchatting->setObjectName(QStringLiteral("nbSchatting"));
    indeling->addWidget(nbSchatting);
    ZetNotebook(nbSchatting);
    const QString kolomA = QStringLiteral("aangever "), kolomP = QStringLiteral("partner ");

    {  // Situation.
        TIndicatieBouwer b(this, QStringLiteral("Situatie"));
        QWidget* pg = b.Pagina();
        // The three date inputs get no value function. The number bindings that Enkel records for
        // them are empty and must be cleared below, or binding this page would call an empty
        // std::function.
        kgDatGebaang = b.Enkel(QStringLiteral("Geboortedatum aangever"), QStringLiteral("kgDatGebaang"), nullptr, valDatum);
        // Puts the age beside the date: Enkel has already moved on, so the date's row is Rij() -
        // 1.
        b.Layout()->addWidget(LLeeftijdAang = Tekst(pg, QString(), QStringLiteral("LLeeftijdAang")), b.Rij() - 1, 2);
        // The answer is stored as "j" or "n", in the order of the two captions.
        ergGehuwd = Keuze(pg, QStringLiteral("ergGehuwd"), QString(),
                          {QStringLiteral("Getrouwd of samenwonend met een fiscale partner"),
                           QStringLiteral("Niet getrouwd of samenwonend met fiscale partner")},
                          [] () -> QString& { return I().Teksten[ind::TekstPartners]; },
                          {QStringLiteral("j"), QStringLiteral("n")});
        b.Layout()->addWidget(ergGehuwd, b.Rij()++, 0, 1, 3);
        kgDatGebEcht = b.Enkel(QStringLiteral("Geboortedatum partner"), QStringLiteral("kgDatGebEcht"), nullptr, valDatum);
        // The caption is fetched from the layout so that NaVerversen can switch it together with
        // the partner's date grid.
        LdatGebEcht = qobject_cast<TNewLabel*>(b.Layout()->itemAtPosition(b.Rij() - 1, 0)->widget());
        b.Layout()->addWidget(LLeeftijdEcht = Tekst(pg, QString(), QStringLiteral("LLeeftijdEcht")), b.Rij() - 1, 2);
        kgDatGebKind = b.Enkel(QStringLiteral("Geboortedatum jongste kind in het huishouden"),
                               QStringLiteral("kgDatGebKind"), nullptr, valDatum);
        b.Layout()->addWidget(LLeeftijdKind = Tekst(pg, QString(), QStringLiteral("LLeeftijdKind")), b.Rij() - 1, 2);
        // The dates are bound to their short texts, not to numbers.
        m_grids.back().clear();
        NlPensioenmaand = b.Regel(QString(), QStringLiteral("NlPensioenmaand"));
        // This button and the next one share VulGegevens and differ in the flag they pass.
        sbOvernemen = new QPushButton(QStringLiteral("Overnemen (eind)gegevens uit aangifte"), pg);
        sbOvernemen->setObjectName(QStringLiteral("sbOvernemen"));
        connect(sbOvernemen, &QPushButton::clicked, this, [this] { sbOvernemenGegevensClick(); });
        b.Layout()->addWidget(sbOvernemen, b.Rij()++, 0);
        SBKopieerAangifte = new QPushButton(QStringLiteral("Kopieer aangifte"), pg);
        SBKopieerAangifte->setObjectName(QStringLiteral("SBKopieerAangifte"));
        connect(SBKopieerAangifte, &QPushButton::clicked, this, [this] { SBKopieerAangifteClick(); });
        b.Layout()->addWidget(SBKopieerAangifte, b.Rij()++, 0);
        b.Regel(QStringLiteral("Vul op de volgende schermen de inkomsten in. Dit onderdeel kan niet worden verzonden. "));
        b.Regel(QStringLiteral("Dit onderdeel doet een vereenvoudigde berekening en is niet bedoeld voor C-biljetten e.d. "));
        b.Regel(QStringLiteral("Bij overnemen uit de aangifte gebruiken we zowel eindejaarsgegevens (box 3) en stallingen, "
                               "als jaarcijfers. "));
        b.Regel(QStringLiteral("Bij kopiëren van aangifte worden begincijfers (box 3) en jaarcijfers overgenomen"));
        b.Regel(QStringLiteral("Zie voor het sturen van een Va/Vt ###+ Dorlin ###+. "));
    }
    {  // Personal income and deductions.
        TIndicatieBouwer b(this, QStringLiteral("Persoonlijk"));
        b.Kop(kolomA, kolomP);
        b.Invoer(QStringLiteral("kgLoon"), QStringLiteral("kgLoonEcht"),
                 {QStringLiteral("Looninkomsten uit tegenwoordige arbeid"),
                  QStringLiteral("Pensioen en uitkeringen AOW, WAO, Anw, WW, bijstand"), QStringLiteral("Buitenlands loon"),
                  QStringLiteral("Buitenlands pensioen")},
                 {12, 13, 14, 15});
        b.Invoer(QStringLiteral("kgNietLoon"), QStringLiteral("kgNietLoonEcht"),
                 {QStringLiteral("Inkomsten uit werkzaamheden"),
                  QStringLiteral("Inkomsten uit ter beschikking stellen van vermogen (bruto)"),
                  QStringLiteral("Periodieke uitkeringen"), QStringLiteral("Overige inkomsten")},
                 {16, 17, 18, 19});
        b.UitkomstAP(QStringLiteral("Tbs vrijstelling"), QStringLiteral("ClTbsVrijA"), QStringLiteral("ClTbsVrijE"), 161);
        b.UitkomstAP(QStringLiteral("Hierin begrepen aftrek elders belast box 1"), QStringLiteral("ClEldersInbegrepenA"),
                     QStringLiteral("ClEldersInbegrepene"), 155);
        b.Invoer(QStringLiteral("Kgeldersbelastbox1A"), QStringLiteral("Kgeldersbelastbox1E"),
                 {QStringLiteral("Overige aftrek elders belast box 1")}, {156});
        b.Invoer(QStringLiteral("kgAf"), QStringLiteral("kgAfEcht"),
                 {QStringLiteral("Reisaftrek"), QStringLiteral("Aftrekbare premies lijfrente e.d."),
                  QStringLiteral("Verliezen uit voorgaande jaren")},
                 {22, 38, 54});
        // The item numbers follow the order of the captions, not their own: 78, 74 and 76 belong
        // to the first, second and third row.
        b.Invoer(QStringLiteral("KgJaarruimteA"), QStringLiteral("KgJaarruimteE"),
                 {QStringLiteral("Premieinkomen voor jaarruimteberekening"), QStringLiteral("Pensioenaangroei"),
                  QStringLiteral("For-toename")},
                 {78, 74, 76});
        b.UitkomstAP(QStringLiteral("Jaarruimte "), QStringLiteral("ClJaarruimteA"), QStringLiteral("ClJaarruimteE"), 77);
    }
    {  // Profit.
        TIndicatieBouwer b(this, QStringLiteral("Winst"));
        b.Kop(kolomA, kolomP);
        b.Invoer(QStringLiteral("KgWinstA"), QStringLiteral("KgwinstE"),
                 {QStringLiteral("Winst als ondernemer"),
                  QStringLiteral("Winst als medegerechtigde (dwz commanditair vennoot )")},
                 {1, 2});
        b.UitkomstAP(QStringLiteral("Fiscale winst"), QStringLiteral("ClFiscWinstA"), QStringLiteral("ClFiscWinstE"), 3);
        b.Invoer(QStringLiteral("KgOndAfA"), QStringLiteral("KgOndAfE"),
                 {QStringLiteral("Meewerkaftrek"), QStringLiteral("Aftrek speur- en ontwikkelingswerk"),
                  QStringLiteral("Stakingsaftrek"), QStringLiteral("Startersaftrek arbeidsongeschikheid"),
                  QStringLiteral("Doorgeschoven niet-gerealiseerde zelfstandigenaftrek")},
                 {5, 6, 7, 8, 9});
        // Explains the options 1, 2 and 3 of the groups beside it. It keeps the row open, so the
        // groups for both persons can be placed next to it.
        b.Layout()->addWidget(Tekst(b.Pagina(), QStringLiteral("1= Zelfstandigenaftrek \n2= Zelfstandigenaftrek + "
                                                               "startersaftrek\n3= Niet")),
                              b.Rij(), 0);
        // One group per person in columns 1 and 2. Keuze does not register the partner's group for
        // hiding, so that happens here. The row is closed once, after both.
        for (int p = 0; p < 2; ++p) {
            auto* g = Keuze(b.Pagina(), p ? QStringLiteral("rg_zelfstandigE") : QStringLiteral("rg_zelfstandiga"),
                            QString(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                            [p]() -> QString& { return I().Antwoorden[p][ind::AntwZelfstandige]; },
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            b.Layout()->addWidget(g, b.Rij(), 1 + p);
            if (p) m_partner.push_back(g);
        }
        ++b.Rij();
        b.UitkomstAP(QStringLiteral("Zelfstandigenaftrek"), QStringLiteral("ClZAa"), QStringLiteral("ClZaE"), 4);
        b.UitkomstAP(QStringLiteral("Door te schuiven niet-gerealiseerde zelfstandigenaftrek "),
                     QStringLiteral("ClNietGerZAA"), QStringLiteral("ClNietGErZAE"), 29);
        b.UitkomstAP(QStringLiteral("MKB-winstvrijstelling"), QStringLiteral("ClMkbA"), QStringLiteral("ClMkbE"), 31);
        b.UitkomstAP(QStringLiteral("Belastbare winst uit onderneming"), QStringLiteral("ClBelwinstA"),
                     QStringLiteral("ClBelwinstE"), 11);
        b.UitkomstAP(QStringLiteral("Zvw-inkomen"), QStringLiteral("ClzvwInkomenAang"), QStringLiteral("ClZvwInkomenEcht"), 134);
        b.UitkomstAP(QStringLiteral("Zvw-bijdrage"), QStringLiteral("ClZvwBijdrageAang"),
                     QStringLiteral("ClZvwBijdrageEcht"), 135);
    }
    {  // Joint: own home and personal deductions.
        // This page has no headings per person. What is entered here for the couple sits partly in
        // the declarant's items, A(0, n), and partly in the common items, G(n).
        TIndicatieBouwer b(this, QStringLiteral("Gezamenlijk"));
        b.Enkel(QStringLiteral("WOZ-waarde eigen woning (1-1-####)"), QStringLiteral("kgWOZ1999"), [] { return A(0, 32); });
        b.UitkomstA(QStringLiteral("Eigenwoningforfait"), QStringLiteral("clHWF"), 33);
        b.Enkel(QStringLiteral("Hypotheekrente e.d. voor eigen woning"), QStringLiteral("kgRente"), [] { return A(0, 34); });
        b.UitkomstA(QStringLiteral("Aftrek wegens geen of geringe eigenwoningschuld"), QStringLiteral("ClGeringeSchuld"), 84);
        // Common item 33, not the declarant's item 33 shown above as the notional rental value;
        // the two numbers are alike but the figures are not.
        b.UitkomstG(QStringLiteral("Inkomsten uit eerste eigen woning"), QStringLiteral("clInkWon"), 33);
        // Common item 49 holds the percentage, item 1 the declarant's share and item 17 the
        // partner's. Boxes 2 and 3 use the same spacing of 16: 9 and 25, then 10 and 26.
        b.Deel(QStringLiteral("kgPercWon"), [] { return G(49); }, QStringLiteral("clWonAang"), QStringLiteral("clWonEcht"),
               [](int p) { return G(p ? 17 : 1); });
        const QStringList leven = {QStringLiteral("Onderhoudsverplichtingen (alimentatie)"),
                                   QStringLiteral("Aftrekbare uitgaven tijdelijk verblijf thuis gehandicapten"),
                                   QStringLiteral("Restant persoonsgebonden aftrek vorig jaar")};
        // These are common items, in the order of the captions. Each function copies its number,
        // as the array ends with this block.
        const int levenItems[3] = {44, 37, 32};
        for (int i = 0; i < 3; ++i)
            b.Enkel(leven[i], QStringLiteral("kgLeven%1").arg(i + 1), [n = levenItems[i]] { return G(n); });
        b.Enkel(QStringLiteral("Genees/heel/reiskosten"), QStringLiteral("kgUit1"), [] { return A(0, 40); });
        b.Enkel(QStringLiteral("Rest spec.zorgkosten"), QStringLiteral("kgUit2"), [] { return A(0, 46); });
        b.UitkomstA(QStringLiteral("Verhoging"), QStringLiteral("ClVerhoging"), 39);
        b.UitkomstA(QStringLiteral("Drempel"), QStringLiteral("cBuitaftrekbaar"), 47);
        b.UitkomstG(QStringLiteral("Aftrekbare specifieke zorgkosten"), QStringLiteral("clBuitAf"), 36);
        b.Enkel(QStringLiteral("Scholingsuitgaven"), QStringLiteral("kgUit3"), [] { return A(0, 48); });
        b.UitkomstA(QStringLiteral("Drempel"), QStringLiteral("cscholingsaftrekbaar"), 45);
        b.UitkomstG(QStringLiteral("Aftrekbare scholingsuitgaven"), QStringLiteral("clSchoolAf"), 38);
        b.Enkel(QStringLiteral("Giften in de vorm van lijfrenten"), QStringLiteral("kgMon"), [] { return A(0, 50); });
        b.Enkel(QStringLiteral("Overige giften"), QStringLiteral("kgGift"), [] { return A(0, 51); });
        b.UitkomstA(QStringLiteral("Drempel"), QStringLiteral("coverigegiftenaftrek"), 49);
        b.UitkomstA(QStringLiteral("Aftrekbare giften"), QStringLiteral("clGiftAf"), 53);
        // This total has no item of its own among the figures; it points to a field of the form
        // that Bereken fills by adding item 55 of both persons.
        b.Uitkomst(QStringLiteral("Totaal persoonsgebonden aftrek"), QStringLiteral("clTot"), {},
                   [this](int) { return &m_totaalPersoonsgebonden; });
        // The percentage is stored with the declarant's items, while the shares are item 55 of
        // each person, which returns on the tax page as the deduction.
        b.Deel(QStringLiteral("kgPercAf"), [] { return A(0, 92); }, QStringLiteral("clGezAang"), QStringLiteral("clGezEcht"),
               [](int p) { return A(p, 55); });
    }
    {  // Box 2 and box 3.
        TIndicatieBouwer b(this, QStringLiteral("Box 2 / 3"));
        b.Kop(kolomA, kolomP);
        b.Enkel(QStringLiteral("Voordeel uit aanmerkelijk belang"), QStringLiteral("kgAB"), [] { return G(41); });
        b.Deel(QStringLiteral("kgPercAB"), [] { return G(57); }, QStringLiteral("clBox2Aang"), QStringLiteral("clBox2Echt"),
               [](int p) { return G(p ? 25 : 9); });
        b.Invoer(QStringLiteral("KgVerliesABAang"), QStringLiteral("KgVerliesAbPartner"),
                 {QStringLiteral("Te verrekenen verliezen box 2")}, {167});
        const QStringList box3 = {QStringLiteral("Bankrekeningen op 1 januari ###+"),
                                  QStringLiteral("Overige bezittingen op 1 januari ###+"),
                                  QStringLiteral("Schulden voor box 3: op 1 januari ###+")};
        // In the order of the captions: bank accounts are item 72, other possessions 71 and debts
        // 73. The first two also help decide whether the notice further down is shown.
        const int box3Items[3] = {72, 71, 73};
        for (int i = 0; i < 3; ++i)
            b.Enkel(box3[i], QStringLiteral("kgBox3_%1").arg(i + 1), [n = box3Items[i]] { return A(0, n); });
        b.UitkomstA(QStringLiteral("Rendementsgrondslag"), QStringLiteral("clGemRend"), 79);
        b.UitkomstA(QStringLiteral("Basisbedrag heffingvrij"), QStringLiteral("clBasisVrij"), 80);
        b.UitkomstG(QStringLiteral("Saldo grondslag"), QStringLiteral("clSaldoGrond"), 42);
        // Kept in a field because its visibility depends on the figures and is set again in
        // VoorVerversen.
        lblGeenInkbox3WelAangifte = b.Regel(QStringLiteral("U moet wel t.z.t. aangifte doen"),
                                            QStringLiteral("lblGeenInkbox3WelAangifte"));
        lblGeenInkbox3WelAangifte->SetLabelOpmaak(loAttentie);
        // The percentage row has its fixed caption, so the row with the shares gets the caption
        // given here.
        b.Deel(QStringLiteral("kgPErcBox3"), [] { return G(58); }, QStringLiteral("clGrondAang"),
               QStringLiteral("clGrondEcht"), [](int p) { return G(p ? 26 : 10); },
               QStringLiteral("Grondslag forfaitair rendement"));
        b.UitkomstAP(QStringLiteral("Voordeel uit sparen en beleggen (Wet)"), QStringLiteral("clRendAang"),
                     QStringLiteral("clRendEcht"), 181);
        b.UitkomstAP(QStringLiteral("Voordeel uit sparen en beleggen (Besluit met voorlopige cijfers ###+)"),
                     QStringLiteral("clRendAang_RH"), QStringLiteral("clRendEcht_RH"), 182);
        b.Enkel(QStringLiteral("Vrijgestelde groene beleggingen"), QStringLiteral("kgDurfAang"), [] { return G(35); });
        b.Enkel(QStringLiteral("Buitenlandse onroerende zaken in grondslag"), QStringLiteral("kGBUITENLANDSBEZIT"),
                [] { return G(40); });
        b.Enkel(QStringLiteral("Verrekenbare buitenlandse bronbelasting "), QStringLiteral("KgBuitBronBelastBox3"),
                [] { return G(47); });
    }
    {  // Levy rebates.
        TIndicatieBouwer b(this, QStringLiteral("Heffingskortingen"));
        b.Kop(kolomA, kolomP);
        using K = TIndicatieKortingen;
        // Takes a pointer to a field of TIndicatieKortingen, so that one function serves all
        // rebates. The field is looked up per person when the label is filled.
        const auto korting = [&](const QString& caption, const QString& a, const QString& e, int32_t K::*veld) {
            b.Uitkomst(caption, a, e, [veld](int p) { return &(I().Kortingen[static_cast<std::size_t>(p)].*veld); });
        };
        korting(QStringLiteral("Algemene heffingskorting"), QStringLiteral("clhefalgemeen"), QStringLiteral("clhefalgemeenE"),
                &K::Algemeen);
        korting(QStringLiteral("Arbeidskorting"), QStringLiteral("clhefarbeid"), QStringLiteral("clhefarbeidE"), &K::Arbeid);
        korting(QStringLiteral("Inkomensafhankelijke combinatiekorting"), QStringLiteral("claanvcombaang"),
                QStringLiteral("claanvcombecht"), &K::Combinatie);
        korting(QStringLiteral("Ouderenkorting"), QStringLiteral("clhef_ouder"), QStringLiteral("clhef_ouderE"), &K::Ouderen);
        korting(QStringLiteral("Alleenstaande ouderenkorting"), QStringLiteral("clhef_aanv_ouder"),
                QStringLiteral("clhef_aanv_ouderE"), &K::AlleenstaandeOuderen);
        korting(QStringLiteral("Jonggehandicaptenkorting"), QStringLiteral("clhef_jonggehand"),
                QStringLiteral("clhef_jonggehandE"), &K::Jonggehandicapt);
        korting(QStringLiteral("Korting groen beleggen"), QStringLiteral("clHKDurf"), QStringLiteral("clHKDurfE"),
                &K::GroeneBeleggingen);
        b.UitkomstAP(QStringLiteral("Af i.v.m. belastingtekort"), QStringLiteral("CLAFbeltekortA"),
                     QStringLiteral("ClAFBeltekortE"), 114);
        b.UitkomstAP(QStringLiteral("Bij dankzij voldoende belasting partner "), QStringLiteral("ClBij89A"),
                     QStringLiteral("ClBij89E"), 121);
        // The total comes from item 105 and is not added up here; the tax page shows the same
        // item.
        b.UitkomstAP(QStringLiteral("Totaal"), QStringLiteral("clhefTotaal"), QStringLiteral("clhefTotaalE"), 105);
        const QStringList jn = {QStringLiteral("j"), QStringLiteral("n")};
        const QStringList janee = {QStringLiteral("Ja"), QStringLiteral("Nee")};
        // The two persons' questions have the same captions; the partner's object names differ by
        // an added "E". The answer is stored as "j" or "n" in that person's own list.
        const auto vraag = [&](const QString& caption, const QString& naam, int antwoord, int p) {
            return Keuze(b.Pagina(), p ? naam + QLatin1Char('E') : naam, caption, janee,
                         [p, antwoord]() -> QString& { return I().Antwoorden[static_cast<std::size_t>(p)][static_cast<std::size_t>(antwoord)]; },
                         jn);
        };
        // The partner's questions share one container, which NaVerversen hides as a whole. That is
        // why they are not added to m_partner separately.
        epEcht = new QWidget(b.Pagina());
        epEcht->setObjectName(QStringLiteral("epEcht"));
        auto* echt = new QVBoxLayout(epEcht);
        echt->setContentsMargins(0, 0, 0, 0);
        auto* aang = new QVBoxLayout;
        // The declarant's questions go into a plain layout, the partner's into that of epEcht. The
        // first group of each person is kept in a field because it is enabled or disabled on every
        // refresh.
        for (int p = 0; p < 2; ++p) {
            QBoxLayout* kolom = p ? static_cast<QBoxLayout*>(echt) : aang;
            kolom->addWidget(rg_jongehandjanee[static_cast<std::size_t>(p)] =
                                 vraag(QStringLiteral("Jonggehandicapt?"), QStringLiteral("rg_jongehandjanee"),
                                       ind::AntwJonggehandicapt, p));
            kolom->addWidget(vraag(QStringLiteral("- vrijstelling premies AOW/Anw?"), QStringLiteral("rg_vrij_premie_janee"),
                                   ind::AntwNietVerzekerd, p));
            kolom->addWidget(vraag(QStringLiteral("- vrijstelling premies WLZ/Zvw?"), QStringLiteral("rghef_buit_belast"),
                                   ind::AntwGeenZvw, p));
        }
        // Both columns go on the same row; the row moves on with the second.
        b.Layout()->addLayout(aang, b.Rij(), 1);
        b.Layout()->addWidget(epEcht, b.Rij()++, 2);
        b.Invoer(QStringLiteral("kgHef_omschrijving"), QStringLiteral("kgHef_omschrijvingE"),
                 {QStringLiteral("- vermindering premies over")}, {25});
        b.Regel(QStringLiteral("Levensloopverlofkorting is vervallen"));
    }
    {  // Tax.
        TIndicatieBouwer b(this, QStringLiteral("Belasting"));
        b.Kop(QStringLiteral("Aangever "), QStringLiteral("Partner "));
        // Shortens the calls below, which all show one item for both persons. The items are
        // results of the calculation or inputs from earlier pages.
        const auto ap = [&](const QString& c, const QString& a, const QString& e, int n) { b.UitkomstAP(c, a, e, n); };
        ap(QStringLiteral("Inkomen werk en woning voor persoonsgeb. aftrek"), QStringLiteral("clInkWerk"),
           QStringLiteral("clinkWerkEcht"), 44);
        ap(QStringLiteral("Af: Persoonsgebonden aftrek"), QStringLiteral("clAf"), QStringLiteral("clAfEcht"), 55);
        // Item 54 is entered on the personal income page and merely shown here.
        ap(QStringLiteral("Af: Te verrekenen verliezen"), QStringLiteral("clVerlies"), QStringLiteral("clVerliesEcht"), 54);
        ap(QStringLiteral("Belastbaar inkomen uit werk en woning"), QStringLiteral("clBox1"), QStringLiteral("clbox1Echt"), 60);
        ap(QStringLiteral("Belasting en premie volksverzekeringen Box 1"), QStringLiteral("clBel1"),
           QStringLiteral("clBel1Echt"), 162);
        ap(QStringLiteral("Belasting i.v.m. grondslagverminderende posten "), QStringLiteral("clBelGVA"),
           QStringLiteral("clBelGVE"), 107);
        ap(QStringLiteral("Belastbaar inkomen uit aanmerkelijk belang"), QStringLiteral("clAB"), QStringLiteral("clABecht"), 70);
        ap(QStringLiteral("Belasting Box 2"), QStringLiteral("clBel2"), QStringLiteral("clBel2Echt"), 102);
        // Starts out empty; NaVerversen fills in the rate text.
        m_tariefBox2 = b.Regel(QString(), QStringLiteral("lbltariefBox2"));
        ap(QStringLiteral("Belastbaar inkomen uit sparen en beleggen"), QStringLiteral("clSpaar"),
           QStringLiteral("clSpaarEcht"), 89);
        ap(QStringLiteral("Belasting Box 3"), QStringLiteral("clBel3"), QStringLiteral("clBel3Echt"), 154);
        ap(QStringLiteral("Totale inkomstenbelasting en premieheffing"), QStringLiteral("clTotBel"),
           QStringLiteral("clTotBelecht"), 104);
        ap(QStringLiteral("Heffingskortingen"), QStringLiteral("clHefKort"), QStringLiteral("clHefKortEcht"), 105);
        b.Invoer(QStringLiteral("KgLoonhef"), QStringLiteral("KgELoonhef"),
                 {QStringLiteral("In te houden loonheffing (tegenwoordige arbeid)"),
                  QStringLiteral("In te houden loonheffing (vroegere arbeid)"),
                  QStringLiteral("In te houden dividendbelasting")},
                 {108, 124, 109});
        ap(QStringLiteral("Saldo"), QStringLiteral("CLSaldoUzelf"), QStringLiteral("CLSaldoPartner"), 110);
        // One amount for the couple, so it has a label in the declarant's column only and stays
        // visible without a partner.
        b.Uitkomst(QStringLiteral("Totaal verschuldigd voor verrekening voorheffingen"), QStringLiteral("clTotaalbelasting"),
                   {}, [](int) { return &I().GezamenlijkTeBetalen; });
        b.UitkomstA(QStringLiteral("Indicatie zorgtoeslag"), QStringLiteral("ClZorgtoeslagA"), 26);
        sbOptimalizeer = new QPushButton(QStringLiteral("Optimaliseer"), b.Pagina());
        sbOptimalizeer->setObjectName(QStringLiteral("sbOptimalizeer"));
        connect(sbOptimalizeer, &QPushButton::clicked, this, [this] { sbOptimalizeerClick(); });
        b.Layout()->addWidget(sbOptimalizeer, b.Rij()++, 0);
    }
    {  // Allowances.
        // Holds text and no inputs, so its binding lists stay empty.
        TIndicatieBouwer b(this, QStringLiteral("Toeslagen"));
        b.Regel(QStringLiteral("Toeslagen ###+"))->SetLabelOpmaak(loSubKop);
        b.Regel(QStringLiteral("Het aanvragen van toeslagen is mogelijk met Dorlin###+."));
    }
}

// What the user typed goes to the figures; a date changed elsewhere (taken
// over, read from file) is not overwritten but shown.
void TsubfrmInd2003::SchrijfDatums()
{
    // For each date three texts matter: what the input holds, what it held after the previous call
    // (m_gelezen) and what the figures hold. The dates occupy the first places of Teksten, in the
    // same order as in m_datums.
    for (std::size_t i = 0; i < m_datums.size(); ++i) {
        const QString getypt = m_datums[i].Tekst();
        // A difference from m_gelezen means the user typed. If input and m_gelezen both hold date
        // X while a file brought in Y, the test fails and Y is shown. If the user typed Z over X,
        // Z is stored, even when the figures changed as well.
        if (getypt != m_gelezen[i]) I().Teksten[i] = getypt;
        m_datums[i].Zet(I().Teksten[i]);
        // Remembers the text as the input now gives it, not the stored one. Should the two be
        // written differently, the next call does not mistake that for typing.
        m_gelezen[i] = m_datums[i].Tekst();
    }
}

// Binds the inputs of the current page only. The dates are brought up to date first, so that the
// grids are tied to their latest texts.
void TsubfrmInd2003::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    const int pagina = HuidigePagina();
    SchrijfDatums();
    if (pagina == 0) {
        KoppelGridTekst(0, 0, kgDatGebaang, TVariabele(&m_datums[ind::TekstGeboorteAangever]));
        KoppelGridTekst(0, 0, kgDatGebEcht, TVariabele(&m_datums[ind::TekstGeboortePartner]));
        KoppelGridTekst(0, 0, kgDatGebKind, TVariabele(&m_datums[ind::TekstGeboorteJongsteKind]));
    }
    // Skips the number bindings when there is no current page or it lies outside the recorded
    // lists.
    if (pagina < 0 || pagina >= static_cast<int>(m_grids.size())) return;
    for (const TGridBinding& b : m_grids[static_cast<std::size_t>(pagina)])
        KoppelGridGetal(0, b.Rij, b.Grid, TVariabele(b.Waarde()));
}

// The order matters: the calculation must see a date that was just typed, and the total can be
// added up only after item 55 of both persons has been calculated.
void TsubfrmInd2003::Bereken()
{
    SchrijfDatums();
    BerekenIndicatie();
    m_totaalPersoonsgebonden = ib::ChkAdd(*A(0, 55), *A(1, 55));
}

void TsubfrmInd2003::VoorVerversen()
{
    // The percentages are whole numbers from 0 to 100.
    for (int32_t* perc : {G(49), G(57), G(58), A(0, 92)}) *perc = std::clamp(*perc, 0, 100);
    // Runs after the limiting above, so a percentage of 130 counts as 100 in the calculation and a
    // negative one as 0.
    Bereken();
    // Must follow the calculation, because common item 42 is one of its results.
    lblGeenInkbox3WelAangifte->setVisible(
        IndicatieBox3AangifteNoot(*A(0, 72), *A(0, 71), I().Partners, *G(42)));
}

// Brings everything that is not an input grid in line with the figures: choices, amounts, ages,
// and what is visible or enabled.
void TsubfrmInd2003::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    ToonPersoonTabs(false);
    const bool partner = I().Partners;
    // Handlers stay off until all groups are set, as setting a group is not a choice by the user.
    // A stored text that matches no option, such as an empty one, gives index -1.
    m_klikActief = false;
    for (const TKeuze& k : m_keuzes) k.Groep->SetItemIndex(static_cast<int>(k.Waarden.indexOf(k.Tekst())));
    m_klikActief = true;
    // m_partner covers widgets of all pages, so changing the marital choice on the first page is
    // right for the other pages too.
    ZetZichtbaar(partner, QList<QWidget*>(m_partner.begin(), m_partner.end()));
    epEcht->setVisible(partner);

    // Only the labels of the current page are filled; the others wait until a refresh with their
    // page in front. The amount is formatted to a width of 20 and then trimmed, so that it follows
    // the euro sign directly.
    const int pagina = HuidigePagina();
    if (pagina >= 0 && pagina < static_cast<int>(m_labels.size()))
        for (const TLabelBinding& b : m_labels[static_cast<std::size_t>(pagina)])
            b.Label->SetCaption(QStringLiteral("€ ") + Int64NaarTekstPunten(*b.Waarde(), 20).trimmed());

    NlPensioenmaand->SetCaption(I().PensioenmaandTekst);
    ZetEditsAan(partner ? 1 : 0, {LdatGebEcht, kgDatGebEcht});
    // One lookup supplies both the wording and the style of an age, so the two cannot contradict
    // each other.
    const auto leeftijd = [](TNewLabel* label, const QString& datum) {
        const TIndicatieLeeftijd l = IndicatieLeeftijdTekst(datum);
        label->SetCaption(l.Tekst);
        label->SetLabelOpmaak(Opmaak(l.Stijl));
    };
    leeftijd(LLeeftijdAang, I().Teksten[ind::TekstGeboorteAangever]);
    // Without a partner the age is hidden and its old text is left as it was.
    LLeeftijdEcht->setVisible(partner);
    if (partner) leeftijd(LLeeftijdEcht, I().Teksten[ind::TekstGeboortePartner]);
    const QString kind = I().Teksten[ind::TekstGeboorteJongsteKind];
    // The youngest child's age is hidden as long as no birth date is filled in.
    LLeeftijdKind->setVisible(!kind.isEmpty());
    if (!kind.isEmpty()) leeftijd(LLeeftijdKind, kind);

    const bool aan = !IsAlleenLezen();
    // Item 81 must be below 64: 63 leaves the question open, 64 closes it. For the partner's
    // question there must also be a partner.
    rg_jongehandjanee[0]->setEnabled(aan && *A(0, 81) < 64);
    rg_jongehandjanee[1]->setEnabled(aan && partner && *A(1, 81) < 64);
    m_tariefBox2->SetCaption(TekstTariefBox2Volgjaar());
    // Needs an editable screen as well as a division that can be made.
    sbOptimalizeer->setEnabled(aan && IndicatieVerdelingMogelijk());
}

void TsubfrmInd2003::WisHelpOnderwerp()
{
    // One topic per page number. Pages 3 and 4 share a topic, and page 7 has no entry, so on that
    // page the topic is left as it stands.
    static const char* const onderwerpen[] = {"Situatie_volgend_jaar",    "Box_1_volgend_jaar",
                                              "Winst_volgend_jaar",       "Gezamenlijk_volgend_jaar",
                                              "Gezamenlijk_volgend_jaar", "Heffingsk_volgend_jaar",
                                              "Belasting_volgend_jaar"};
    const int pagina = HuidigePagina();
    if (pagina >= 0 && pagina < static_cast<int>(std::size(onderwerpen)))
        BindingStatus().HelpOnderwerp = QString::fromLatin1(onderwerpen[pagina]);
}

void TsubfrmInd2003::ZetAlleenLezen(bool alleenLezen)
{
    // A return that is read-only because it is locked keeps this screen editable.
    const TTavHoofdForm* hoofd = Hoofd();
    // Only a request to become read-only can be ignored here. Making the screen editable again
    // goes to the base class, as does any request when there is no main form.
    if (alleenLezen && hoofd && hoofd->Vergrendeling == 0) return;
    TOrvSubForm::ZetAlleenLezen(alleenLezen);
}

void TsubfrmInd2003::VulGegevens(bool overnemen)
{
    // Asks for confirmation only when there are figures to overwrite. Any answer but Yes, closing
    // the question included, leaves everything as it was.
    if (IndicatieHeeftGegevens()
        && ToonMelding(IndicatieOverschrijfVraag(overnemen), TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    // Comes before the filling, so that input still open is dealt with before the figures are
    // replaced.
    RondInvoerAf();
    try {
        // The return is marked as changed only when the filling succeeds. After an exception the
        // message appears first, and the refresh below runs in both cases.
        VulIndicatieGegevens(overnemen);
        AangifteGewijzigd() = true;
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    VerversVerzoek();
}

// True takes over figures from the return, false copies it; the flag also selects the wording of
// the confirmation.
void TsubfrmInd2003::sbOvernemenGegevensClick() { VulGegevens(true); }

void TsubfrmInd2003::SBKopieerAangifteClick() { VulGegevens(false); }

void TsubfrmInd2003::sbOptimalizeerClick()
{
    // Ignores a second click while an optimisation is still running.
    if (IndicatieOptimalisatieBezig()) return;
    RondInvoerAf();
    TTavHoofdForm::ZetWachtCursorAan();
    try {
        // Recalculates first, so that the search for a better division starts from the input as it
        // is now.
        Bereken();
        // The return counts as changed only if the optimisation reports true.
        if (OptimaliseerIndicatieVerdeling()) AangifteGewijzigd() = true;
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Stands after the catch, so the cursor is restored after an error as well.
    TTavHoofdForm::HerstelCursor();
    VerversVerzoek();
}

// Registers a function that creates the screen, so nothing is built until that function is called
// with a main form.
void RegistreerIndicatieScherm()
{
    RegistreerSectieScherm(QStringLiteral("Volgend jaar 2022"), [](TTavHoofdForm* hoofd) { return new TsubfrmInd2003(hoofd); });
}
