/*
 * Runs the investment screen: an overview page, the enterprise's investments and four more list
 * pages, all made in the constructor. On each load KoppelVariabelen settles in m_persoon whose
 * figures are shown; headings, calculation and lists work from that field. VoorVerversen stores
 * the shares and recalculates, NaVerversen puts the totals in the labels, and ToonGegevens refills
 * the list of the page shown together with m_regels, which ties each list position to a record.
 * Opening a list entry uses that table, runs a modal dialog and loads the page again.
 */
#include "screens/subforminvest.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/rekenvariabelen.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslagform.h"
#include "screens/investdialog.h"
#include "screens/investeringslogica.h"
#include "screens/orvschermlogica.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"

#include <QGridLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The order fixes the page numbers. BouwLijstPagina, Lijst and the tests in KoppelVariabelen use
// the page index as the kind of investment, so the invsoort values have to stay equal to the
// positions here.
const char* const kPaginas[6] = {"Overzicht", "Investeringen", "Buitenvennootschappelijk_en_anders",
                                 "Voorgaand_jaar_(onderneming)", "Voorgaand_jaar_(persoonlijk)", "Desinvesteringen"};
// The persons' answer that switches the disinvestment thresholds off.
constexpr int AntwoordGeenDrempelDesinvestering = 12040;
// General fields of the annual accounts: the kind of enterprise, the first
// and last day of the financial year, the name and the partnership form.
constexpr int VeldSoort = 1, VeldBegin = 2, VeldEind = 3, VeldNaam = 4, VeldSamenwerking = 14;

TNewLabel* Label(QWidget* ouder, const QString& tekst, const QString& naam = {})
{
    return InvestLabel(ouder, tekst, naam.isEmpty() ? QByteArray() : naam.toLatin1());
}

TKolomGrid* Cel(QWidget* ouder, const char* naam, TvalType soort, int maxKars)
{
    return InvestCel(ouder, naam, soort, maxKars);
}

// Amounts as the other screens show them: with thousands points.
QString Getal(int64_t w) { return Int64NaarTekstPunten(w, 20).trimmed(); }
// Reads one total by person, part, code and column. Parts 0 and 1 fill the two blocks of the
// investments page; part 2 is asked with codes 105 and 119, for the overview and the sums.
int32_t Totaal(int p, int deel, int code, int kolom) { return Investeringstotalen().Cel(p, deel, code, kolom); }
int StaatVan(const TOnderneming* o) { return o ? o->KoppelStatus : ond::KoppelingGeen; }

}  // namespace

TsubFrmInvest::TsubFrmInvest(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Investeringen"));
    auto* indeling = new QVBoxLayout(this);
    auto* kop = new QHBoxLayout;
    LNaamOnderneming = Label(this, QString(), QStringLiteral("LNaamOnderneming"));
    LNaamOnderneming->SetLabelOpmaak(loSubKop);
    LJaarstukKoppelen = Label(this, QStringLiteral("Jaarstukken koppelen/aanmaken..."), QStringLiteral("LJaarstukKoppelen"));
    // Annual accounts are made or linked on the overview of the annual-accounts
    // screen, with its "Nieuw" and "Koppelen": the link goes there.
    LJaarstukKoppelen->SetHyperlink(QStringLiteral("Overzicht jaarstukken"));
    LJaarstukKoppelen->HotTrack = true;
    LJaarstukKoppelen->setCursor(Qt::PointingHandCursor);
    LJaarstukKoppelen->OnHyperlink = [this](const QString& link) { Hoofd()->GaNaarTocTekst(link); };
    NLInProc = Label(this, QString(), QStringLiteral("NLInProc"));
    kop->addWidget(LNaamOnderneming);
    kop->addWidget(NLInProc);
    kop->addStretch(1);
    kop->addWidget(LJaarstukKoppelen);
    // The link at the right end stays clear of the main window's page
    // buttons over the page's top right corner.
    kop->setContentsMargins(0, 0, kPaginaKnoppenRuimte, 0);
    indeling->addLayout(kop);
    SelectinvvjOnd = new QStackedWidget(this);
    SelectinvvjOnd->setObjectName(QStringLiteral("SelectinvvjOnd"));
    for (const char* naam : kPaginas) {
        auto* p = new QWidget(SelectinvvjOnd);
        p->setObjectName(QLatin1String(naam));
        SelectinvvjOnd->addWidget(p);
    }
    // The overview has to be made before the list pages: it creates both VOF notes, and
    // BouwLijstPagina takes the second one for its own page.
    BouwOverzicht(SelectinvvjOnd->widget(0));
    BouwInvesteringen(SelectinvvjOnd->widget(1));
    for (int pagina = 2; pagina <= 5; ++pagina) BouwLijstPagina(SelectinvvjOnd->widget(pagina), pagina);
    indeling->addWidget(SelectinvvjOnd, 1);
    ZetNotebook(SelectinvvjOnd);
}

// Column 0 holds the texts, column 1 the declarant and column 3 the partner; column 2 carries just
// the dashes between the two dates. The last cell of a row has rij++, which moves on to the next
// row.
void TsubFrmInvest::BouwOverzicht(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setVerticalSpacing(3);
    int rij = 0;
    r->addWidget(Label(p, QStringLiteral("Boekjaar ")), rij, 0);
    r->addWidget(KgBoekjaarBegin = Cel(p, "KgBoekjaarBegin", valDatumEE, 10), rij, 1);
    r->addWidget(Label(p, QStringLiteral("----")), rij, 2);
    r->addWidget(KgBoekjaarEind = Cel(p, "KgBoekjaarEind", valDatumEE, 10), rij++, 3);
    r->addWidget(Label(p, QStringLiteral("Aandeel in onderneming in procenten")), rij, 0);
    r->addWidget(KgAandeelOnA = Cel(p, "KgAandeelOnA", valPercExt, 6), rij, 1);
    r->addWidget(KgAandeelOnE = Cel(p, "KgAandeelOnE", valPercExt, 6), rij++, 3);
    LPersoonKop[0] = Label(p, QStringLiteral("Aangever"), QStringLiteral("LAangever"));
    LPersoonKop[1] = Label(p, QStringLiteral("Partner"), QStringLiteral("LPartner"));
    r->addWidget(LPersoonKop[0], rij, 1);
    r->addWidget(LPersoonKop[1], rij++, 3);
    // Each row pairs a caption and an object name with the address of the member array that
    // receives its two labels. A row added here is built by the loop below, but NaVerversen still
    // has to fill it.
    const struct {
        const char* label;
        const char* naam;
        std::array<TNewLabel*, 2>* labels;
    } regels[] = {
        {"Investeringsaftrek m.b.t. investeringen dit jaar ", "clOndInvAfditjaar", &clOndInvAfditjaar},
        {"Buitenvennootschappelijke investeringen hierin", "ClBuitenVennootschappelijk", &ClBuitenVennootschappelijk},
        {"Investeringsaftrek m.b.t. investeringen voorgaande jaren ", "ClOndInvafVorigjaar", &ClOndInvafVorigjaar},
        {"Investeringsaftrek eventuele andere ondernemingen  ", "clInvafAndereOnder", &clInvafAndereOnder},
        {"Niet aan onderneming gekoppelde investeringsaftrek oude jaren", "clInvAfoud", &clInvAfoud},
        {"Totale investeringsaftrek", "ClinvafTotaal", &ClinvafTotaal},
        {"Desinvesteringsbijtelling", "ClInvafDes", &ClInvafDes},
    };
    for (const auto& regel : regels) {
        r->addWidget(Label(p, QString::fromLatin1(regel.label)), rij, 0);
        for (int persoon = 0; persoon < 2; ++persoon) {
            // The partner's label gets a suffix: clInvAfoud for the declarant, clInvAfoud_E for
            // the partner.
            const QString naam = QLatin1String(regel.naam) + (persoon == 1 ? QStringLiteral("_E") : QString());
            (*regel.labels)[static_cast<std::size_t>(persoon)] = Label(p, QString(), naam);
            r->addWidget((*regel.labels)[static_cast<std::size_t>(persoon)], rij, persoon == 0 ? 1 : 3);
        }
        ++rij;
    }
    // The same note twice, as a widget can stand on one page at a time. The first goes in this
    // grid; the second has this page as its parent until the layout of its own page takes it over.
    for (int i = 0; i < 2; ++i) {
        LVofNotitie[static_cast<std::size_t>(i)] =
            Label(p, QStringLiteral("Vul BVO-investeringen in bij het tweede scherm van het jaarstuk van de VOF en niet hier. "),
                  QStringLiteral("LVofNotitie%1").arg(i + 1));
    }
    r->addWidget(LVofNotitie[0], rij++, 0, 1, 4);
    r->setRowStretch(rij, 1);
}

// Lays out two blocks of figures and the list. Each block has a heading row and four figure rows,
// so with the title on row 0 the first block takes rows 1 to 5, the second 6 to 10, the label 11
// and the list 12.
void TsubFrmInvest::BouwInvesteringen(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setVerticalSpacing(3);
    int rij = 0;
    r->addWidget(LTitelInvest = Label(p, QString(), QStringLiteral("LTitelInvest")), rij++, 0, 1, 6);
    const QStringList koppen{QStringLiteral("Investeringen"), QStringLiteral("Perc."), QStringLiteral("Dl ondernemer"),
                             QString(), QStringLiteral("Aft ondernemer")};
    const char* const rijen[4] = {"Investeringsaftrek", "Energie-aftrek", "Milieu-aftrek", "Totaal"};
    const char* const namen[4][5] = {{"clTotInvI", "clPercI", "ClOnd_ia", "clTotAfI", "clAftrekI"},
                                     {"clTotInvE", "clPercE", "ClOnd_ea", "clTotAfE", "clAftrekE"},
                                     {"clTotInvM", "clPercM", "ClOnd_Mi", "clTotAfM", "clAftrekM"},
                                     {"", "", "", "clTotAfTot", "clTotAftrek"}};
    for (int deel = 0; deel < 2; ++deel) {
        r->addWidget(Label(p, deel == 0 ? QStringLiteral("Ned.") : QStringLiteral("Car.")), rij, 0);
        for (int k = 0; k < 5; ++k) r->addWidget(Label(p, koppen[k]), rij, k + 1);
        ++rij;
        for (int i = 0; i < 4; ++i) {
            r->addWidget(Label(p, QString::fromLatin1(rijen[i])), rij, 0);
            for (int k = 0; k < 5; ++k) {
                // The total row has names for its last two columns. The first three still get a
                // label, without a name, so no pointer in Investeringscijfers stays unset. In the
                // second block clPercE becomes clPercE_ant.
                QString naam = QLatin1String(namen[i][k]);
                if (!naam.isEmpty() && deel == 1) naam += QStringLiteral("_ant");
                auto* l = Label(p, QString(), naam);
                Investeringscijfers[static_cast<std::size_t>(deel)][static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = l;
                r->addWidget(l, rij, k + 1);
            }
            ++rij;
        }
    }
    auto* selecteer = Label(p, QStringLiteral("Selecteer bedrijfsmiddel"));
    selecteer->setToolTip(QStringLiteral("Selecteer in onderstane lijst een bedrijfsmiddel om te bewerken.\n\rKies voor een "
                                         "nieuw bedrijfsmiddel een leeg vakje."));
    selecteer->setObjectName(QStringLiteral("LselectInvest"));
    selecteer->OnClick = [this] { ListBoxInvestClick(); };
    r->addWidget(selecteer, rij++, 0, 1, 6);
    ListBoxInvest = new QListWidget(p);
    ListBoxInvest->setObjectName(QStringLiteral("ListBoxInvest"));
    r->addWidget(ListBoxInvest, rij++, 0, 1, 6);
    connect(ListBoxInvest, &QListWidget::activated, this, [this] { ListBoxInvestClick(); });
}

// Makes pages 2 to 5, which share their lower half. The switch adds the labels of one kind, names
// the list and stores it in the member that Lijst returns for that page; the code after it places
// the label and the list under the rows already made.
void TsubFrmInvest::BouwLijstPagina(QWidget* p, int pagina)
{
    auto* r = new QGridLayout(p);
    r->setVerticalSpacing(3);
    int rij = 0;
    auto* lijst = new QListWidget(p);
    switch (pagina) {
    case invsoort::BVO:
        r->addWidget(LTitelBVO = Label(p, QString(), QStringLiteral("LTitelBVO")), rij++, 0, 1, 2);
        r->addWidget(LVofNotitie[1], rij++, 0, 1, 2);
        r->addWidget(LWisselPersoon = Label(p, QStringLiteral("Wissel tussen aangever/echtgenoot evt. met F4  "),
                                            QStringLiteral("LWisselPersoon")),
                     rij++, 0, 1, 2);
        lijst->setObjectName(QStringLiteral("ListBox1BVO"));
        ListBox1BVO = lijst;
        break;
    case invsoort::VoorgaandOnderneming:
        r->addWidget(Label(p, QStringLiteral("Totale aftrek dit boekjaar")), rij, 0);
        r->addWidget(ClAftrekVoorgaanDond = Label(p, QString(), QStringLiteral("ClAftrekVoorgaanDond")), rij++, 1);
        r->addWidget(Label(p, QStringLiteral("Aftrek volgend boekjaar")), rij, 0);
        r->addWidget(CLAftrekRestVoorgaandOnd = Label(p, QString(), QStringLiteral("CLAftrekRestVoorgaandOnd")), rij++, 1);
        lijst->setObjectName(QStringLiteral("ListboxvjOnd"));
        ListboxvjOnd = lijst;
        break;
    case invsoort::VoorgaandPersoon:
        r->addWidget(Label(p, QStringLiteral("Aftrek nog te claimen")), rij, 0);
        r->addWidget(ClNogTeclaim = Label(p, QString(), QStringLiteral("ClNogTeclaim")), rij++, 1);
        r->addWidget(Label(p, QStringLiteral("Totale aftrek dit boekjaar")), rij, 0);
        r->addWidget(clAftrDJ = Label(p, QString(), QStringLiteral("clAftrDJ")), rij++, 1);
        r->addWidget(Label(p, QStringLiteral("Aftrek volgend boekjaar")), rij, 0);
        r->addWidget(clAftrKJ = Label(p, QString(), QStringLiteral("clAftrKJ")), rij++, 1);
        lijst->setObjectName(QStringLiteral("ListBoxInvVJ"));
        ListBoxInvVJ = lijst;
        break;
    default:
        r->addWidget(LTitelDesinvest = Label(p, QString(), QStringLiteral("LTitelDesinvest")), rij++, 0, 1, 2);
        ERgDrempelsDES = new TTavRadioGroup(p);
        ERgDrempelsDES->setObjectName(QStringLiteral("ERgDrempelsDES"));
        ERgDrempelsDES->setTitle(QStringLiteral("Drempels desinvesteringen afzetten bij samenwerkingsverband (zie F1-Help) "));
        ERgDrempelsDES->SetItems({QStringLiteral("Nee"), QStringLiteral("Ja")});
        ERgDrempelsDES->ArrangeButtons(true);
        r->addWidget(ERgDrempelsDES, rij++, 0, 1, 2);
        r->addWidget(Label(p, QStringLiteral("Totale overdrachtsprijs")), rij, 0);
        r->addWidget(clTotOverDr = Label(p, QString(), QStringLiteral("clTotOverDr")), rij++, 1);
        r->addWidget(Label(p, QStringLiteral("Desinvesteringsbijtelling")), rij, 0);
        r->addWidget(clDesBijtel = Label(p, QString(), QStringLiteral("clDesBijtel")), rij++, 1);
        lijst->setObjectName(QStringLiteral("ListBoxdesinvest"));
        ListBoxdesinvest = lijst;
        break;
    }
    auto* selecteer = Label(p, QStringLiteral("Selecteer bedrijfsmiddel"));
    selecteer->setToolTip(QStringLiteral("Selecteer in onderstane lijst een bedrijfsmiddel om te bewerken.\n\rKies voor een "
                                         "nieuw bedrijfsmiddel een leeg vakje."));
    // A click on the label opens the list's selected entry, as Enter does.
    selecteer->setObjectName(QStringLiteral("Lselect") + lijst->objectName());
    selecteer->OnClick = [this] { ListBoxInvestClick(); };
    r->addWidget(selecteer, rij++, 0, 1, 2);
    r->addWidget(lijst, rij++, 0, 1, 2);
    connect(lijst, &QListWidget::activated, this, [this] { ListBoxInvestClick(); });
}

// Gives null for the overview page, which has no list; ToonGegevens and ListBoxInvestClick stop on
// that.
QListWidget* TsubFrmInvest::Lijst(int pagina) const
{
    switch (pagina) {
    case invsoort::Investeringen: return ListBoxInvest;
    case invsoort::BVO: return ListBox1BVO;
    case invsoort::VoorgaandOnderneming: return ListboxvjOnd;
    case invsoort::VoorgaandPersoon: return ListBoxInvVJ;
    case invsoort::Desinvesteringen: return ListBoxdesinvest;
    default: return nullptr;
    }
}

void TsubFrmInvest::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    const int pagina = HuidigePagina();
    TOnderneming* o = Ondernemingen().Huidige();
    const bool partner = AangifteHeeftPartner();
    // Settles whose figures the page shows. On the two personal pages, without an enterprise, or
    // with one owned by both (owner 2), the person tabs decide; without a partner it is person 0.
    // An enterprise of one person shows its owner and hides the tabs: with owner 1, page 1 shows
    // the partner even while the current person is 0. The headings, the bound answer and the
    // calculation below use m_persoon, so this comes first.
    const bool persoonsPagina = pagina == invsoort::VoorgaandPersoon || pagina == invsoort::Desinvesteringen;
    if (persoonsPagina || !o || o->Eigenaar() == 2) {
        m_persoon = partner ? HuidigePersoon() : 0;
        ToonPersoonTabs(partner);
    } else {
        m_persoon = o->Eigenaar() == 1 ? 1 : 0;
        ToonPersoonTabs(false);
    }
    ToonOndernemingTabs(pagina >= 0 && pagina <= 3);
    ZetKoppen();
    // The dates are bound as text inside the record of the annual accounts. Fields have equal size
    // and count from 1, so field 2 starts at VeldGrootte * 1, and 8 characters are used.
    // HeeftJaarstukOnderneming has to imply a current enterprise, as o is used here directly.
    if (pagina == invsoort::Overzicht && HeeftJaarstukOnderneming()) {
        ib::TRecordBytes* gegevens = &Jaarstukdata().Gegevens;
        KoppelGridTekst(0, 0, KgBoekjaarBegin, TVariabele::RecordTekst(gegevens, jsd::VeldGrootte * (VeldBegin - 1), 8));
        KoppelGridTekst(0, 0, KgBoekjaarEind, TVariabele::RecordTekst(gegevens, jsd::VeldGrootte * (VeldEind - 1), 8));
        // The shares are read into m_aandeel and the cells are bound to that copy. An entry
        // reaches the link record when VoorVerversen writes it back.
        m_aandeel[0] = LeesExtendedVeld(o->Link, olr::PercentageAangever);
        m_aandeel[1] = LeesExtendedVeld(o->Link, olr::PercentagePartner);
        KoppelGridGetal(0, 0, KgAandeelOnA, TVariabele(&m_aandeel[0]));
        KoppelGridGetal(0, 0, KgAandeelOnE, TVariabele(&m_aandeel[1]));
    }
    if (pagina == invsoort::Desinvesteringen)
        KoppelRadioGroepTekst(ERgDrempelsDES,
                              TVariabele(&PersoonGegevens().PersoonAntwoorden[m_persoon][AntwoordGeenDrempelDesinvestering]));
    // A standard exception from the calculation ends in a message, so the page still loads.
    // Without an enterprise this calculation is left out.
    try {
        if (o) BerekenInvesteringsaftrekPersoon(*o, m_persoon);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in berekening investeringsaftrek: ") + FoutTekst(e));
    }
}

void TsubFrmInvest::ZetKoppen()
{
    const QString naam = PersoonNaam(m_persoon);
    const bool jaarstuk = HeeftJaarstukOnderneming();
    const TJaarstukData& d = Jaarstukdata();
    LTitelBVO->SetCaption(QStringLiteral("Buitenvennootschappelijke en andere investeringen 2021 : ") + naam);
    LTitelDesinvest->SetCaption(QStringLiteral("Desinvesteringsbijtelling 2021 : ") + naam);
    LJaarstukKoppelen->setVisible(!jaarstuk);
    if (jaarstuk) {
        LNaamOnderneming->SetCaption(d.Veld(VeldNaam) + u' ');
        LTitelInvest->SetCaption(QStringLiteral("Investeringsaftrek 2021 : ") + naam + QStringLiteral("    ") + d.Veld(VeldNaam));
        const TOnderneming* o = Ondernemingen().Huidige();
        NLInProc->SetCaption(RealNaarTekstKomma(0, 2, AandeelPercentage(o->Link, m_persoon)).trimmed() + u'%');
        // For an enterprise of kind 1 the share is hidden here, its cells are disabled below and
        // VoorVerversen does not store it; the three tests belong together.
        NLInProc->setVisible(d.Veld(VeldSoort) != QLatin1String("1"));
    } else {
        LNaamOnderneming->SetCaption(QStringLiteral("(Nog geen jaarstukken aanwezig >>)"));
        LTitelInvest->SetCaption(QStringLiteral("Investeringsaftrek 2021 : ") + naam);
        NLInProc->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(KgBoekjaarBegin), static_cast<QWidget*>(KgBoekjaarEind)}) w->setEnabled(jaarstuk);
    const bool aandeel = jaarstuk && d.Veld(VeldSoort) != QLatin1String("1");
    KgAandeelOnA->setEnabled(aandeel);
    KgAandeelOnE->setEnabled(aandeel);
}

void TsubFrmInvest::VoorVerversen()
{
    const int pagina = HuidigePagina();
    try {
        TOnderneming* o = Ondernemingen().Huidige();
        // m_aandeel is filled on the overview page, so storing it from another page could put old
        // shares, or those of another enterprise, in the link record. The store precedes the
        // calculation, so the record holds the entry by the time that runs.
        if (pagina == invsoort::Overzicht && o && HeeftJaarstuk(*o) && Jaarstukdata().Veld(VeldSoort) != QLatin1String("1")) {
            ZetExtendedVeld(o->Link, olr::PercentageAangever, m_aandeel[0]);
            ZetExtendedVeld(o->Link, olr::PercentagePartner, m_aandeel[1]);
        }
        BerekenInvesteringsPagina(pagina, m_persoon);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in berekening investeringsaftrek: ") + FoutTekst(e));
    }
}

void TsubFrmInvest::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    const TOnderneming* o = Ondernemingen().Huidige();
    const bool partner = AangifteHeeftPartner();
    // Owner 0 is the declarant, 1 the partner and 2 both; without an enterprise the declarant is
    // taken.
    const int eigenaar = o ? o->Eigenaar() : 0;
    // Page 0: the persons' figures.
    for (int p = 0; p < 2; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool zichtbaar = p == 0 || partner;
        // The enterprise's rows show for its owner: with owner 1 just the partner's column has
        // them, with owner 2 both columns. The partner's column needs a partner in any case.
        const bool onderneming = zichtbaar && (eigenaar == p || eigenaar == 2);
        clOndInvAfditjaar[i]->SetCaption(Getal(Totaal(p, 2, 105, 12)));
        ClBuitenVennootschappelijk[i]->SetCaption(Getal(Totaal(p, 2, 119, 0)));
        ClOndInvafVorigjaar[i]->SetCaption(Getal(Totaal(p, 2, 105, 16)));
        for (TNewLabel* l : {clOndInvAfditjaar[i], ClBuitenVennootschappelijk[i], ClOndInvafVorigjaar[i]}) l->setVisible(onderneming);
        // These four figures go by person and not by enterprise, so their visibility depends on
        // the partner test and not on the owner.
        clInvafAndereOnder[i]->SetCaption(Getal(Invoer(p, 6210)));
        clInvAfoud[i]->SetCaption(Getal(Invoer(p, 6234)));
        ClinvafTotaal[i]->SetCaption(Getal(Invoer(p, 6247)));
        ClInvafDes[i]->SetCaption(Getal(Invoer(p, 6238)));
        for (TNewLabel* l : {clInvafAndereOnder[i], ClinvafTotaal[i], clInvAfoud[i], ClInvafDes[i], LPersoonKop[i]})
            l->setVisible(zichtbaar);
    }
    // Overrules the loop, which has just shown the heading of person 0: with one person there is
    // nothing to tell apart. It has to stay after the loop.
    LPersoonKop[0]->setVisible(partner);
    KgAandeelOnA->setVisible(eigenaar == 0 || eigenaar == 2);
    KgAandeelOnE->setVisible(partner && (eigenaar == 1 || eigenaar == 2));
    // Page 1: the screen person's small-scale, energy and environment figures.
    for (int deel = 0; deel < 2; ++deel) {
        auto& cijfers = Investeringscijfers[static_cast<std::size_t>(deel)];
        for (int i = 0; i < 3; ++i) {
            // Rows 0, 1 and 2 are codes 101, 102 and 103. The amounts come from columns 0, 4, 11
            // and 12 of the totals, with a percentage after the first; code 103 has that label
            // left empty.
            const int code = 101 + i;
            auto& rij = cijfers[static_cast<std::size_t>(i)];
            rij[0]->SetCaption(Getal(Totaal(m_persoon, deel, code, 0)));
            rij[1]->SetCaption(code == 103 ? QString()
                                           : RealNaarTekstKomma(0, 2, Investeringstotalen().Percentage(m_persoon, deel, code, 0)).trimmed());
            rij[2]->SetCaption(Getal(Totaal(m_persoon, deel, code, 4)));
            rij[3]->SetCaption(Getal(Totaal(m_persoon, deel, code, 11)));
            rij[4]->SetCaption(Getal(Totaal(m_persoon, deel, code, 12)));
        }
        // The total is read from part 2, code 105, and not added up here. It stands in the first
        // block; the total labels of the second are kept empty.
        cijfers[3][3]->SetCaption(deel == 0 ? Getal(Totaal(m_persoon, 2, 105, 11)) : QString());
        cijfers[3][4]->SetCaption(deel == 0 ? Getal(Totaal(m_persoon, 2, 105, 12)) : QString());
    }
    // The same cell as ClOndInvafVorigjaar on the overview, but for the person of this screen;
    // column 17 goes to the label for the next financial year.
    ClAftrekVoorgaanDond->SetCaption(Getal(Totaal(m_persoon, 2, 105, 16)));
    CLAftrekRestVoorgaandOnd->SetCaption(Getal(Totaal(m_persoon, 2, 105, 17)));
    ClNogTeclaim->SetCaption(Getal(Invoer(m_persoon, 6231)));
    // Fields 6234 and 6238 also appear on the overview, in clInvAfoud and ClInvafDes, so another
    // field number has to be changed in both places.
    clAftrDJ->SetCaption(Getal(Invoer(m_persoon, 6234)));
    clAftrKJ->SetCaption(Getal(Invoer(m_persoon, 6235)));
    clTotOverDr->SetCaption(Getal(Invoer(m_persoon, 6239)));
    clDesBijtel->SetCaption(Getal(Invoer(m_persoon, 6238)));
    const bool vof = HeeftJaarstukOnderneming() && Jaarstukdata().Veld(VeldSamenwerking) == QLatin1String("2");
    for (TNewLabel* l : LVofNotitie) l->setVisible(vof);
    // The hint to switch persons goes with the tabs, as WisselPersoon does nothing while they are
    // hidden.
    LWisselPersoon->setVisible(PersoonTabsGetoond());
    // The enterprise's lists are read-only while its annual accounts are
    // claimed by another user, read-only or not found.
    const int staat = StaatVan(o);
    const bool vergrendeld = IsAlleenLezen() || (staat >= 2 && staat <= 5);
    // The lock is a property and not a disabled list, so the entries can still be walked through;
    // ListBoxInvestClick reads it and then refuses to open one. The three lists in the next line
    // do not depend on the state of the enterprise.
    for (QListWidget* l : {ListBoxInvest, ListboxvjOnd}) l->setProperty("alleenLezen", vergrendeld);
    for (QListWidget* l : {ListBox1BVO, ListBoxInvVJ, ListBoxdesinvest}) l->setProperty("alleenLezen", IsAlleenLezen());
    if (OrvHoofd()) OrvHoofd()->VerversCaption();
}

void TsubFrmInvest::ToonGegevens()
{
    const int pagina = HuidigePagina();
    QListWidget* lijst = Lijst(pagina);
    if (!lijst) return;
    // Texts and record numbers come from one call and are stored together, so a position in the
    // list is the same position in m_regels for this page. Refilling one without the other would
    // open the wrong asset.
    const TInvesteringsLijst inhoud = MaakInvesteringsLijst(pagina, m_persoon);
    lijst->clear();
    lijst->addItems(inhoud.teksten);
    m_regels[static_cast<std::size_t>(pagina)] = inhoud.regels;
    if (lijst->count() > 0) lijst->setCurrentRow(0);
    lijst->setFocus();
}

void TsubFrmInvest::ListBoxInvestClick()
{
    // Input still in progress is finished first; when that fails, no dialog opens.
    if (!RondInvoerAf()) return;
    const int pagina = HuidigePagina();
    QListWidget* lijst = Lijst(pagina);
    if (!lijst || lijst->property("alleenLezen").toBool()) return;
    const int positie = lijst->currentRow();
    const std::vector<int>& regels = m_regels[static_cast<std::size_t>(pagina)];
    // currentRow is -1 when nothing is selected, and an empty list has no records either; in both
    // cases nothing opens.
    if (positie < 0 || positie >= static_cast<int>(regels.size())) return;
    // The record number is copied out of m_regels, which a later load refills. start lives on this
    // stack, so DoeModaleDialoog must not return before the dialog is done with it.
    TInvestStart start{pagina, regels[static_cast<std::size_t>(positie)]};
    try {
        Hoofd()->DoeModaleDialoog(Dialoog, &start);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in invoer investeringen: ") + FoutTekst(e));
    }
    // The page is loaded again after a failure as well, since the dialog may have changed
    // something before it; list and totals are then made anew.
    StartLaden();
}

void TsubFrmInvest::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = QStringLiteral("Investeringsaftrek"); }

QString TsubFrmInvest::AlmanakTrefwoord() const
{
    switch (HuidigePagina()) {
    case 1:
    case 2: return QStringLiteral("Investeringsaftrek_en_energieaftrek");
    case 3:
    case 4: return QStringLiteral("Investeringen_voorgaande_jaren");
    case 5: return QStringLiteral("Desinvesteringen");
    default: return QStringLiteral("Investeringsaftrek");
    }
}

bool TsubFrmInvest::PaginaGeldig(int index)
{
    // The base class decides first. Pages 1 to 3 also need an enterprise with annual accounts; the
    // overview and pages 4 and 5 do not, which is why KoppelVariabelen and NaVerversen allow for a
    // missing enterprise.
    if (!TOrvSubForm::PaginaGeldig(index)) return false;
    if (index >= 1 && index <= 3) return Ondernemingen().Aantal() > 0 && HeeftJaarstukOnderneming();
    return true;
}

void TsubFrmInvest::BouwToc()
{
    // Words per page, separated by tildes; the overview gets none here. They are set before the
    // base class builds the table of contents, so they are in place by then.
    ZetPaginaTekst(1, QStringLiteral("milieu~firmanten~kleinschaligheidsinvesteringsaftrek~energie~film~antillen~betaald~in "
                                     "gebruik nemen~percentage~aandeel ondernemer"));
    ZetPaginaTekst(2, QStringLiteral("milieu~buitenvennootschappelijk ondernemingsvermogen~kleinschaligheidsinvesteringsaftrek~"
                                     "energie~film~antillen~betaald~in gebruik nemen~percentage~aandeel ondernemer"));
    ZetPaginaTekst(3, QStringLiteral("investeringen voorgaande jaren~in gebruik nemen"));
    ZetPaginaTekst(4, QStringLiteral("investeringen voorgaande jaren~in gebruik nemen"));
    ZetPaginaTekst(5, QStringLiteral("overdrachtsprijs~desinvesteren~film"));
    TOrvSubForm::BouwToc();
}

void TsubFrmInvest::WisselPersoon()
{
    // While the tabs are hidden m_persoon follows the owner of the enterprise or is 0, so a switch
    // would not change the person shown.
    if (PersoonTabsGetoond()) TOrvSubForm::WisselPersoon();
}

void TsubFrmInvest::WisGegevens() { WisInvesteringstotalen(); }

void RegistreerInvesteringsScherm()
{
    // The section name equals the object name set in the constructor, and each call of the factory
    // makes a new screen.
    RegistreerSectieScherm(QStringLiteral("Investeringen"), [](TTavHoofdForm* hoofd) { return new TsubFrmInvest(hoofd); });
}
