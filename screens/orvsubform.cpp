/*
 * Gives the screens of the return their shared frame: tab bars for person, period and enterprise,
 * two coloured edge strips, and the state of the main form's actions and hints. The current person
 * and period live in the main form; the bars show them and pass clicks back. A switch first needs
 * RondInvoerAf to succeed and then goes through WisselNaHerberekening, which recalculates,
 * switches and refreshes. The bars move along to the page being shown, so their parent is not
 * fixed. GaNaarNummer and ScrollPagina are separate helpers, for jumping by number and for
 * building a scrolling page.
 */
#include "screens/orvsubform.h"

#include "calc/steps/rekenvragen.h"
#include "controls/infobarform.h"
#include "controls/kleurschema.h"
#include "controls/labelsform.h"
#include "controls/tavheaderform.h"
#include "controls/schuifvlakform.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "returndoc/doostabel.h"
#include "returndoc/ondernemingen.h"
#include "screens/orvschermlogica.h"
#include "shell/orvhoofdform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int BalkBoven = 24;
constexpr int BalkHoogte = 30;
constexpr int BalkLinks = 24;
constexpr int StrookBreedte = 9;

QColor PaginaKleur()
{
    const TKleur k = KleurSchema().KleurVenster;
    return QColor(Rood(k), Groen(k), Blauw(k));
}

TTavHeader* MaakBalk(QWidget* ouder, const QString& naam)
{
    auto* balk = new TTavHeader(ouder);
    balk->setObjectName(naam);
    balk->SetTabSetOnly(true);
    balk->setFont(ouder->font());
    return balk;
}
}  // namespace

// ------------------------------------------------------------ TMarkeringStrook

TMarkeringStrook::TMarkeringStrook(QWidget* ouder) : QWidget(ouder)
{
    // Clicks fall through the strip to what lies beneath it, so it cannot block the edge of the
    // page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TMarkeringStrook::ZetKleur(const QColor& kleur)
{
    m_kleur = kleur;
    update();
}

void TMarkeringStrook::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(PaginaKleur(), 2));
    p.setBrush(m_kleur);
    // The rectangle is one pixel smaller on each side so that the pen, two wide, is not cut off at
    // the widget's edge.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// ------------------------------------------------------------------ TOrvSubForm

TOrvSubForm::TOrvSubForm(TTavHoofdForm* hoofd) : TTavSubForm(hoofd)
{
    const int breedte = hoofd && hoofd->FormulierPaneel() ? hoofd->FormulierPaneel()->width() : width();
    m_persoonBalk = MaakBalk(this, QStringLiteral("PersoonBalk"));
    m_persoonBalk->SetTabs({QStringLiteral("Aangever"), QStringLiteral("Echtgenoot")});
    m_persoonBalk->setGeometry(BalkLinks, BalkBoven, breedte / 2, BalkHoogte);
    m_persoonBalk->OnTabClick = [this](const QString& tab) { PersoonTabKlik(tab); };

    m_links = new TMarkeringStrook(this);
    m_links->lower();

    m_periodeBalk = MaakBalk(this, QStringLiteral("PeriodeBalk"));
    m_periodeBalk->SetTabs({PeriodeNaam(0), PeriodeNaam(2), PeriodeNaam(4)});
    m_periodeBalk->setGeometry(m_persoonBalk->width(), BalkBoven, std::max(0, breedte - m_persoonBalk->width()),
                               BalkHoogte);
    m_periodeBalk->OnTabClick = [this](const QString& tab) { PeriodeTabKlik(tab); };

    m_ondernemingBalk = MaakBalk(this, QStringLiteral("OndernemingBalk"));
    m_ondernemingBalk->setGeometry(BalkLinks, BalkBoven, std::max(0, breedte - 2 * BalkLinks), BalkHoogte);
    m_ondernemingBalk->OnTabClick = [this](const QString& tab) { OndernemingTabKlik(tab); };

    m_cBiljet = new TNewLabel(this);
    m_cBiljet->setObjectName(QStringLiteral("LCBiljet"));
    m_cBiljet->SetLabelOpmaak(loAttentie);
    m_cBiljet->SetCaption(QStringLiteral("Niet voor IB-deel C-biljet; zie Aanslagen/Wereldinkomen voor evt. PH-plicht"));
    m_cBiljet->move(m_persoonBalk->x(), m_persoonBalk->y() + m_persoonBalk->height() + 6);
    m_cBiljet->hide();

    m_rechts = new TMarkeringStrook(this);
    m_rechts->lower();

    m_persoonBalk->hide();
    m_periodeBalk->hide();
    m_ondernemingBalk->hide();
}

TOrvSubForm::~TOrvSubForm() = default;

// 24 + 30 + 6 = 60 pixels, the height at which page content clears the bars.
int TOrvSubForm::BovenMargeOnderBalken() { return BalkBoven + BalkHoogte + 6; }

// Gives null when the main form is of another kind; the callers here then use person 0 and period
// 0 or leave the step out.
TOrvHoofdForm* TOrvSubForm::OrvHoofd() const { return dynamic_cast<TOrvHoofdForm*>(Hoofd()); }

void TOrvSubForm::DoApplicationActivate()
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (hoofd && hoofd->Databasedocument && hoofd->DocumentID != 0) {
        // A failed refresh is reported and goes no further, so the base class still gets its
        // activation below.
        try {
            hoofd->VerversKlantGegevens();
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout in DoApplicationActivate: ") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
        }
    }
    TTavSubForm::DoApplicationActivate();
}

int TOrvSubForm::HuidigePersoon() const { return OrvHoofd() ? OrvHoofd()->HuidigePersoon() : 0; }

int TOrvSubForm::HuidigePeriode() const { return OrvHoofd() ? OrvHoofd()->HuidigePeriode() : 0; }

QWidget* TOrvSubForm::BalkOuder() const { return m_persoonBalk->parentWidget(); }

int TOrvSubForm::OuderBreedte() const { return BalkOuder() ? BalkOuder()->width() : width(); }

// ---------------------------------------------------------------- markers

void TOrvSubForm::ZetPersoonMarkering(int soort)
{
    // Person 0 needs no strip, and a value not listed here leaves the strip as it is.
    switch (soort) {
        case 0: m_links->hide(); return;
        case 1: m_links->ZetKleur(Qt::red); break;
        case 2: m_links->ZetKleur(Qt::blue); break;
        default: return;
    }
    m_links->setGeometry(0, 0, StrookBreedte, m_links->parentWidget()->height());
    m_links->show();
}

void TOrvSubForm::ZetPeriodeMarkering(int soort)
{
    switch (soort) {
        case 0: m_rechts->hide(); return;
        case 2: m_rechts->ZetKleur(Qt::magenta); break;
        case 4: m_rechts->ZetKleur(Qt::green); break;
        default: return;
    }
    QWidget* ouder = m_rechts->parentWidget();
    m_rechts->setGeometry(ouder->width() - StrookBreedte, 0, StrookBreedte, ouder->height());
    m_rechts->show();
}

// ------------------------------------------------------------------- bars

void TOrvSubForm::ToonPersoonTabs(bool tonen)
{
    m_persoonTabs = tonen;
    m_persoonBalk->setVisible(tonen);
    if (!tonen) {
        m_links->hide();
        return;
    }
    m_persoonBalk->SetTabIndex(HuidigePersoon() == 1 ? 1 : 0);
    ZetPersoonMarkering(HuidigePersoon());
}

void TOrvSubForm::ToonOndernemingTabs(bool tonen)
{
    // The wish is remembered even when the bar stays hidden because there are fewer than two
    // enterprises to choose between.
    m_ondernemingTabs = tonen;
    if (!tonen || Ondernemingen().Aantal() < 2) {
        m_ondernemingBalk->hide();
        return;
    }
    m_ondernemingBalk->SetTabs(OndernemingTabs());
    const int positie = HuidigeOndernemingPositie();
    if (positie >= 0 && positie < m_ondernemingBalk->Tabs().size()) m_ondernemingBalk->SetTabIndex(positie);
    m_ondernemingBalk->show();
    m_ondernemingBalk->raise();
}

void TOrvSubForm::GeenPeriodeBalk()
{
    // ZetPeriode returns at once when view 0 is already current, so this recalculates just when
    // another view was showing. The person bar then gets the full width, which
    // SetSchermBuitMogelijk halves when both bars show.
    ZetPeriode(0);
    m_periodeBalk->hide();
    m_rechts->hide();
    m_persoonBalk->resize(OuderBreedte(), BalkHoogte);
}

void TOrvSubForm::SetSchermBuitMogelijk(const QString& letters)
{
    m_cBiljet->hide();
    const int persoon = HuidigePersoon();
    if (letters.isEmpty() || !HeeftBuitenlandsePeriode(persoon)) {
        GeenPeriodeBalk();
        return;
    }
    const QStringList tabs = PeriodeTabs(letters, HeeftNlPeriode(persoon));
    // The person has a foreign period, but the box letters leave no view, as with a lone x. The
    // note is then shown under the person bar in place of period tabs.
    if (tabs.isEmpty()) {
        m_cBiljet->move(m_persoonBalk->x(), m_persoonBalk->y() + m_persoonBalk->height() + 6);
        m_cBiljet->show();
        GeenPeriodeBalk();
        return;
    }
    m_periodeBalk->SetTabs(tabs);
    // The current view may be missing from this box. With tabs for 2 and 4 and view 0 current, the
    // first tab, 2, is taken. The main form is set directly here, without the recalculation and
    // refresh that ZetPeriode would bring.
    if (!tabs.contains(PeriodeNaam(HuidigePeriode()))) {
        const int eerste = PeriodeVanNaam(tabs.first());
        if (eerste < 0) throw ETavFout(QStringLiteral("SetSchermBuitMogelijk: Kan BoB niet zetten"));
        if (OrvHoofd()) OrvHoofd()->ZetPeriodeWeergave(eerste);
        m_periodeBalk->SetTabIndex(0);
    }
    m_periodeBalk->SetActiveTab(PeriodeNaam(HuidigePeriode()));
    m_periodeBalk->show();
    m_periodeBalk->raise();
    ZetPeriodeMarkering(HuidigePeriode());
    // The person bar must be resized first, because the period bar starts where its width ends.
    m_persoonBalk->resize(OuderBreedte() / 2, BalkHoogte);
    m_periodeBalk->setGeometry(m_persoonBalk->width(), BalkBoven, std::max(0, OuderBreedte() - m_persoonBalk->width()),
                               BalkHoogte);
}

// ----------------------------------------------------------------- switches

void TOrvSubForm::WisselNaHerberekening(const std::function<void()>& wissel)
{
    // The calculation runs while the old person, period or enterprise is still current. The
    // refresh follows on success and on failure alike, so the screen is brought up to date even
    // when the switch broke off halfway; the exception then goes on to the caller.
    try {
        Hoofd()->Calchoofdform();
        wissel();
    } catch (...) {
        VerversVerzoek();
        throw;
    }
    VerversVerzoek();
}

void TOrvSubForm::ZetPersoon(int persoon)
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    // The order matters: RondInvoerAf comes last because it acts on pending input and can refuse,
    // so it is not called when a dialog is open or the person is already current.
    if (!hoofd || hoofd->ActieveDialoog() || persoon == hoofd->HuidigePersoon() || !RondInvoerAf()) return;
    WisselNaHerberekening([hoofd, persoon] { hoofd->ZetHuidigePersoon(persoon); });
}

void TOrvSubForm::ZetPeriode(int periode)
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (!hoofd || hoofd->ActieveDialoog() || periode == hoofd->HuidigePeriode() || !RondInvoerAf()) return;
    WisselNaHerberekening([hoofd, periode] { hoofd->ZetPeriodeWeergave(periode); });
}

void TOrvSubForm::KiesPeriode(int periode)
{
    // A choice by the user has to pass KanBinnBuit first; GeenPeriodeBalk calls ZetPeriode without
    // that check.
    if (KanBinnBuit(HuidigePersoon(), periode)) ZetPeriode(periode);
}

void TOrvSubForm::WisselPersoon()
{
    if (AangifteHeeftPartner()) ZetPersoon(HuidigePersoon() == 0 ? 1 : 0);
}

void TOrvSubForm::ToetsF4() { WisselPersoon(); }

void TOrvSubForm::ToetsF9()
{
    RondInvoerAf();
    const QString naam = GeefWeergaveNaam();
    if (naam == QLatin1String("Jaarstukken") || naam == QLatin1String("Investeringen")) {
        // The annual-accounts overview belongs to the annual-accounts screens.
        if (auto* actie = Hoofd()->findChild<QAction*>(QStringLiteral("axOverzichtJaarstukken"))) actie->trigger();
        return;
    }
    ToonBerekeningsresultaten();
}

void TOrvSubForm::PersoonTabKlik(const QString& tab)
{
    QCoreApplication::processEvents();
    const int index = m_persoonBalk->ZoekTab(tab);
    // With two persons a toggle is enough: a click on the other tab acts as F4, and one on the
    // current tab does nothing.
    if (index >= 0 && index != HuidigePersoon()) ToetsF4();
}

void TOrvSubForm::PeriodeTabKlik(const QString& tab)
{
    RondInvoerAf();
    QCoreApplication::processEvents();
    const int periode = PeriodeVanNaam(tab);
    if (periode >= 0) KiesPeriode(periode);
}

void TOrvSubForm::OndernemingTabKlik(const QString& tab)
{
    if (Hoofd()->ActieveDialoog() || !RondInvoerAf()) return;
    // tab may be captured by reference because WisselNaHerberekening runs the function before it
    // returns.
    WisselNaHerberekening([this, &tab] {
        TOndernemingen& lijst = Ondernemingen();
        if (lijst.Aantal() < 2) return;
        // The tabs carry shortened names, so the match is on the beginning of the name: with four
        // enterprises a tab holds at most 108 / 4 - 4 = 23 characters. The first enterprise that
        // fits is taken.
        for (int i = 0; i < lijst.Aantal(); ++i)
            if (lijst.Onderneming(i).Naam().startsWith(tab, Qt::CaseInsensitive)) {
                lijst.ZetHuidigeIndex(i);
                break;
            }
        if (OrvHoofd()) OrvHoofd()->VerversCaption();
    });
}

// ------------------------------------------------------------ page actions

void TOrvSubForm::ZetAangifteActies()
{
    QWidget* pagina = LaatsteControl();
    for (QWidget* w : std::initializer_list<QWidget*>{m_persoonBalk, m_periodeBalk, m_ondernemingBalk, m_links, m_rechts,
                                                      m_cBiljet})
        if (w->parentWidget() != pagina) {
            // setParent hides a widget, so its visibility is read beforehand and put back.
            // isVisibleTo tells whether it would show along with its parent, even while the page
            // itself is still hidden, where isVisible would give false.
            const bool zichtbaar = w->isVisibleTo(w->parentWidget());
            w->setParent(pagina);
            w->setVisible(zichtbaar);
        }
    // A widget given a new parent lands on top of its siblings, so the order is set again: strips
    // under the page's controls, bars above them.
    m_links->lower();
    m_rechts->lower();
    m_persoonBalk->raise();
    m_periodeBalk->raise();
    m_ondernemingBalk->raise();

    TAangifteActieInvoer invoer;
    invoer.aangifteBeschikbaar = AangifteBeschikbaar();
    invoer.heeftPartner = AangifteHeeftPartner();
    // Locking belongs to the return, not to the screen: the workflow screen
    // stays editable on a locked return, and its menu must still offer the unlock.
    invoer.vergrendeld = Hoofd()->AlleenLezen;
    invoer.dorlinAanwezig = Hoofd()->DorlinAanwezig();
    if (TOrvHoofdForm* orv = OrvHoofd()) {
        orv->StatusRegels.VolgAkkoordVlaggen();
        invoer.klantAkkoord = orv->StatusRegels.KlantAkkoordVlag;
        invoer.wachtOpKlant = orv->StatusRegels.WachtOpKlantVlag;
    }
    // Actions are found by object name, and one the main form does not have is skipped. A value of
    // -1 fails both tests and so leaves the action untouched.
    for (const TActieStand& stand : AangifteActies(invoer)) {
        auto* actie = Hoofd()->findChild<QAction*>(stand.naam);
        if (!actie) continue;
        if (stand.zichtbaar >= 0) actie->setVisible(stand.zichtbaar == 1);
        if (stand.aan >= 0) actie->setEnabled(stand.aan == 1);
    }
}

void TOrvSubForm::ZetPaginaActies()
{
    // The second tab names the partner kind; a return without a partner has
    // no second tab (an empty one would lead nowhere). A partner whose kind
    // the calculation has not set yet keeps the tab as it was.
    const QStringList oud = m_persoonBalk->Tabs();
    QStringList personen{oud.value(0, QStringLiteral("Aangever"))};
    QString soort = HuidigePartnerSoortTekst();
    if (soort.isEmpty() && AangifteHeeftPartner()) soort = oud.value(1, QStringLiteral("Echtgenoot"));
    if (!soort.isEmpty()) personen << soort;
    if (personen != oud) m_persoonBalk->SetTabs(personen);
    // Stricter than the tab text above: this needs a partner and also a period code above 0.
    const bool partner = AangifteHeeftPartner() && PartnerPeriodeCode() > 0;
    ZetZichtbaarOpTag(partner, MaakTagSet({1}), this);
    // The tree form is called by method name, so its type need not be known here. A renamed
    // ZetPartnerModus or a changed parameter would still compile and fail at run time.
    if (Hoofd()->BoomForm) QMetaObject::invokeMethod(Hoofd()->BoomForm, "ZetPartnerModus", Q_ARG(bool, partner));
    auto zet = [this](const char* naam, bool aan) {
        if (auto* actie = Hoofd()->findChild<QAction*>(QString::fromLatin1(naam))) actie->setEnabled(aan);
    };
    bool jaarstukken = false;
    // One enterprise with annual accounts is enough to allow printing them; without enterprises
    // the action stays off.
    for (int i = 0; i < Ondernemingen().Aantal(); ++i) jaarstukken = jaarstukken || HeeftJaarstuk(Ondernemingen().Onderneming(i));
    zet("axAfdrukkenJaarstukken", AangifteBeschikbaar() && jaarstukken);
    const bool open = Hoofd()->DocumentID != 0;
    zet("axAfdrukSamenvoegenAangever", open);
    zet("axEigenTekst", open);
    zet("axAfdrukSamenvoegenPartner", open && AangifteHeeftPartner());
    const QString naam = GeefWeergaveNaam();
    zet("axInhoudAangifte", naam == QLatin1String("Aangifte") || naam == QLatin1String("Jaarstukken"));
}

void TOrvSubForm::ZetInfoBalk()
{
    TTavHoofdForm* hoofd = Hoofd();
    if (auto* info = hoofd->findChild<QLabel*>(QStringLiteral("LInfoTekst"))) info->clear();
    TInfoBar* balk = hoofd->InfoBalk;
    // The four hints need four labels; a shorter bar keeps its labels as they are.
    if (!balk || balk->Aantal() < 4) return;
    const QString naam = GeefWeergaveNaam();
    const bool jaarstukken = naam == QLatin1String("Jaarstukken");
    // Each row ties a text to the action its click triggers, so the two must be changed together.
    // Two rows depend on the screen: the overview is Alt+F7 for Jaarstukken and Alt+F1 elsewhere,
    // and F11 is shown just for Jaarstukken and Aangifte.
    const struct {
        QString tekst;
        const char* actie;
        bool zichtbaar;
    } hints[] = {
        {QStringLiteral("F3 = zoeken"), "axZoeken", true},
        {jaarstukken ? QStringLiteral("Alt+F7 = overzicht") : QStringLiteral("Alt+F1 = overzicht"),
         jaarstukken ? "axOverzichtJaarstukken" : "axOverzichtAangifte", true},
        {QStringLiteral("F11 = alle rubrieken"), "axInhoudAangifte", jaarstukken || naam == QLatin1String("Aangifte")},
        {QStringLiteral("F7 = waarschuwingen"), "axWaarschuwingen", true},
    };
    for (int i = 0; i < 4; ++i) {
        TInfoLabel* label = balk->GetLabel(i);
        if (!label) continue;
        label->SetCaption(hints[i].tekst);
        label->SetFontKleur(KleurSchema().KleurLink);
        const QString actie = QLatin1String(hints[i].actie);
        // The click comes after this method has ended and the table above is gone, so the form
        // pointer and the action name are captured by value.
        label->OnClick = [hoofd, actie] {
            if (auto* a = hoofd->findChild<QAction*>(actie)) a->trigger();
        };
        label->setVisible(hints[i].zichtbaar);
    }
}

void TOrvSubForm::StartSubForm(int paginaNummer)
{
    // A one-time request: the flag is cleared below whether or not the old page is still valid, so
    // the next start uses the number it is given.
    if (HervatLaatstePagina && PaginaGeldig(HuidigePagina())) paginaNummer = HuidigePagina();
    HervatLaatstePagina = false;
    // The bars are switched off before the base class starts the screen. For screens other than
    // Aangifte the empty letters also hide the period bar and ask for view 0.
    ToonPersoonTabs(false);
    ToonOndernemingTabs(false);
    if (GeefWeergaveNaam() != QLatin1String("Aangifte")) SetSchermBuitMogelijk(QString());
    TTavSubForm::StartSubForm(paginaNummer);
    repaint();
    if (OrvHoofd()) OrvHoofd()->VerversCaption();
}

// ------------------------------------------------------------ jump by number

void GaNaarNummer(int nummer)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return;
    const TNummerDoel doel = NummerDoel(nummer);
    switch (doel.soort) {
        case TNummerDoel::Niets: return;
        case TNummerDoel::Overzicht:
            if (auto* actie = hoofd->findChild<QAction*>(QStringLiteral("axOverzichtAangifte"))) actie->trigger();
            return;
        case TNummerDoel::Scherm: {
            int pagina = doel.pagina;
            // A box code must be turned into a page index by the screen itself. For 10105 that is
            // the page of 0105.00 in Jaarstukken; for 20003 there is no code and page 3 is used as
            // it stands. Without the screen, -1 is passed on.
            if (!doel.doosCode.isEmpty()) {
                TTavSubForm* scherm = hoofd->GeefSubForm(doel.scherm);
                pagina = scherm ? scherm->PaginaIndex(doel.doosCode) : -1;
            }
            hoofd->ToonSubForm(doel.scherm, QString(), pagina);
            return;
        }
    }
}

QScrollArea* ScrollPagina(QStackedWidget* boek, const QString& naam)
{
    // The book owns the page and, through it, the scroll area, so the caller has nothing to
    // delete. The scroll area is returned, not the page; content belongs on the empty widget set
    // inside it.
    auto* pagina = new QWidget(boek);
    pagina->setObjectName(naam);
    pagina->setAutoFillBackground(true);
    auto* indeling = new QVBoxLayout(pagina);
    indeling->setContentsMargins(0, 0, 0, 0);
    auto* schuif = new TSchuifVlak(pagina);
    schuif->setFrameShape(QFrame::NoFrame);
    schuif->setWidgetResizable(true);
    indeling->addWidget(schuif);
    schuif->setWidget(new QWidget(schuif));
    boek->addWidget(pagina);
    return schuif;
}
