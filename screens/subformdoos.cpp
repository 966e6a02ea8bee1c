/*
 * Turns the notebook's page index into a row of the box table and shows that row, on the generic
 * page 0 or on a hand-built page named after the box code. ToonNotebookPagina copies the row into
 * one shared variable; binding, calculation, layout and page buttons read the box from there, so
 * it has to run before them. KoppelVariabelen then loads the box, VoorVerversen recalculates, and
 * NaVerversen sets texts, positions and marks. The marks are kept per table row and reach the
 * table of contents through indexes looked up when the screen is placed.
 */
#include "screens/subformdoos.h"

#include "annualaccounts/wbstream.h"
#include "calc/herberekening.h"
#include "calc/kaartenladen.h"
#include "calc/kaartroutines.h"
#include "calc/rekenvariabelen.h"
#include "controls/labelsform.h"
#include "controls/tavheaderform.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/varbinding.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "screens/doosform.h"
#include "screens/doosframeform.h"
#include "screens/specialepaginaform.h"
#include "screens/specialepaginatabel.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The explanation keeps this margin to the page's right edge and is never
// narrower than the minimum.
constexpr int kRechterMarge = 24;
constexpr int kMinUitlegBreedte = 200;

// The page types that no box uses.
bool IsVerreFunctie(int soort) { return soort == 113 || soort == 123 || soort == 129 || soort == 130; }

QString TypeNaam(uint8_t soort) { return QStringLiteral("val") + QString::number(soort); }
}  // namespace

// One row for the whole program, made on the first call and handed out by reference.
// ToonNotebookPagina assigns to it, so a reference kept across a page change shows the new box.
TCode& HuidigeDoosCode()
{
    static TCode code;
    return code;
}

TSubFrmDoos::TSubFrmDoos(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Aangifte"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    awbx = new QStackedWidget(this);
    awbx->setObjectName(QStringLiteral("awbx"));
    indeling->addWidget(awbx);
    auto* pagina = new QWidget(awbx);
    pagina->setObjectName(QStringLiteral("Doos"));
    pagina->setAutoFillBackground(true);
    awbx->addWidget(pagina);
    // The generic page was added first and keeps index 0; the special pages follow from 1. The
    // loop below, the fallback in ToonNotebookPagina and the focus test in ToonGegevens count on
    // that.
    VoegSpecialePaginasToe(awbx, this);
    for (int i = 1; i < awbx->count(); ++i)
        if (auto* speciaal = qobject_cast<TSpecialePagina*>(awbx->widget(i))) {
            speciaal->OnImporteerAanslagen = [this] { bbImportAangClick(); };
            speciaal->OnLink = [this](const QString& link) { LLooninkomstenClick(link); };
            speciaal->OnHelpOnderwerp = [](const QString& onderwerp) {
                if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(onderwerp);
            };
            // A hand-built page makes its controls when it is first shown.
            speciaal->OnInhoudGebouwd = [this](QWidget* pagina) { VoltooiLaatGebouwdDeel(pagina); };
        }
    ZetNotebook(awbx);

    LTitel = new TNewLabel(pagina);
    LTitel->setObjectName(QStringLiteral("LTitel"));
    LTitel->SetLabelOpmaak(loKleineKop);
    LTitel->move(24, 62);
    Lhelpcontext = new TNewLabel(pagina);
    Lhelpcontext->setObjectName(QStringLiteral("Lhelpcontext"));
    Lhelpcontext->hide();
    LConversieWaarschuwing = new TNewLabel(pagina);
    LConversieWaarschuwing->setObjectName(QStringLiteral("LConversieWaarschuwing"));
    LConversieWaarschuwing->SetLabelOpmaak(loAlarm);
    LConversieWaarschuwing->SetCaption(QStringLiteral("<< controleer geconverteerde gegevens  >> "));
    LConversieWaarschuwing->hide();
    imNietVerzonden = new QLabel(pagina);
    imNietVerzonden->setObjectName(QStringLiteral("imNietVerzonden"));
    imNietVerzonden->setToolTip(QStringLiteral("Niet in elektronische aangifte"));
    imNietVerzonden->setText(QStringLiteral("\u2709\u0338"));
    imNietVerzonden->hide();
    eeInfoTekst = new TTavEtiket(pagina);
    eeInfoTekst->setObjectName(QStringLiteral("eeInfoTekst"));
    eeInfoTekst->SetLabelOpmaak(loInfo);
    eeInfoTekst->move(24, 86);
    Doos = new TDoos(pagina);
    Doos->setObjectName(QStringLiteral("Doos"));
    // Both labels are children of the box, so their positions count from its top left corner and
    // they move with it. PlaatsDoosOnderUitleg places the remark in those coordinates.
    Ltoelichting = new TNewLabel(Doos);
    Ltoelichting->setObjectName(QStringLiteral("Ltoelichting"));
    Ltoelichting->hide();
    LOpmerking = new TNewLabel(Doos);
    LOpmerking->setObjectName(QStringLiteral("LOpmerking"));
    LOpmerking->hide();
    sbAutoFill = new QToolButton(pagina);
    sbAutoFill->setObjectName(QStringLiteral("sbAutoFill"));
    sbAutoFill->setText(QStringLiteral("AutoFill"));
    sbAutoFill->hide();
}

TSubFrmDoos::~TSubFrmDoos() = default;

// The leading colons pick the free function; without them the member's own name would hide it and
// the call would not compile.
QString TSubFrmDoos::BepaalKenmerk() const { return ::BepaalKenmerk(HuidigePersoon(), HuidigePeriode()); }

// ------------------------------------------------------------ pages and toc

void TSubFrmDoos::VulPaginaNamen()
{
    // Table rows count from 1 and notebook pages from 0, so row 5 is page 4. The same shift
    // returns in BouwToc, ToonNotebookPagina and ZoekTocIndexen.
    QStringList namen;
    const TDoostabel& tabel = Doostabel();
    for (int i = 1; i <= tabel.Aantal(); ++i) namen << tabel.Regel(i).KorteCode;
    ZetPaginaNamen(namen);
    m_overzichtPaginas.clear();
    for (const QString& code : OverzichtDoosCodes())
        if (const int regel = ZoekCodeIndex(code); regel > 0) m_overzichtPaginas << regel - 1;
}

void TSubFrmDoos::BouwToc()
{
    TTocRec scherm;
    scherm.Titel = QStringLiteral("Aangifte");
    scherm.PaginaIndex = -1;
    scherm.Niveau = 1;
    TocRecords().VoegToe(scherm);
    const TDoostabel& tabel = Doostabel();
    for (int i = 1; i <= tabel.Aantal(); ++i) {
        TTocRec rec;
        VulTocRec(tabel.Regel(i), i - 1, rec);
        TocRecords().VoegToe(rec);
    }
}

void TSubFrmDoos::Plaats(QWidget* host)
{
    TOrvSubForm::Plaats(host);
    ZoekTocIndexen();
}

// Slot i of the marks belongs to table row i + 1. The record is found by its text, so
// CodeOmschrijving has to give the text that the table of contents holds for the box.
void TSubFrmDoos::ZoekTocIndexen()
{
    const TDoostabel& tabel = Doostabel();
    for (std::size_t i = 0; i < m_markeringen.size(); ++i) {
        // A box without a record keeps index -1 and gets no marks at all
        // (not those of record 0).
        TDoosMarkering& m = m_markeringen.at(i);
        // Emptying the slot drops an index from an earlier search and also covers the slots beyond
        // the last table row, which are skipped next.
        m = TDoosMarkering{};
        const int regel = static_cast<int>(i) + 1;
        if (regel > tabel.Aantal()) continue;
        const QString tekst = CodeOmschrijving(tabel.Regel(regel));
        int index = -1;
        if (Hoofd()->TocNavigatie().ZoekTocRec(tekst, index))
            m.TocIndex = index;
        else
            DebugMelding(QStringLiteral("niet gevonden : Tocnr bij ") + tekst);
    }
}

void TSubFrmDoos::ToonNotebookPagina()
{
    HuidigeDoosCode() = Doostabel().Regel(HuidigePagina() + 1);
    const TCode& code = HuidigeDoosCode();
    int pagina = 0;
    // Page 0 stands for the generic page type, and also for a box whose code is no page's object
    // name. The loop runs to the end, so of two pages with the same name the last would win.
    if (code.SchermNummer != doos::SchermGeneriek)
        for (int i = 1; i < awbx->count(); ++i)
            if (awbx->widget(i)->objectName() == code.Code) pagina = i;
    // Bouw comes before the switch, so a hand-built page has its controls by the time it becomes
    // visible.
    if (auto* speciaal = qobject_cast<TSpecialePagina*>(awbx->widget(pagina))) speciaal->Bouw();
    awbx->setCurrentIndex(pagina);
}

// ------------------------------------------------------------------ loading

void TSubFrmDoos::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    const QString kenmerk = BepaalKenmerk();
    Doos->LaadCode(HuidigeDoosCode(), kenmerk);
    LConversieWaarschuwing->setVisible(Doos->ConversieGetoond());
    if (IsVerreFunctie(HuidigeDoosCode().SchermNummer))
        DebugMelding(QStringLiteral("Koppeling verre functie niet geimplementeerd!"));
    if (TSpecialePagina* speciaal = SpecialePagina(awbx, HuidigeDoosCode().Code)) speciaal->Koppel(HuidigePersoon());
}

void TSubFrmDoos::Bereken() { LaadKaartenEnHerbereken(); }

void TSubFrmDoos::VoorVerversen()
{
    const TCode& code = HuidigeDoosCode();
    // The capital comparison first brings the current enterprise's link
    // record up to date; without a current enterprise the list raises.
    if (code.SchermNummer == 127) NeemAangiftegegevensOver(Ondernemingen().HuidigeOnderneming());
    VoerPaginaStapUit(code.SchermNummer, HuidigePersoon());
    // The routine number is copied into a local, so the callback holds the value itself and not a
    // reference to the shared row, which changes with the page.
    const uint8_t routine = code.Routine;
    Doos->CalcDoosLokaal([routine] { BerekenKaart(routine); });
}

void TSubFrmDoos::ToonGegevens()
{
    if (awbx->currentIndex() == 0) ZetFocusDoel(Doos);
}

// Despite the name nothing is cleared: the help topic goes back to that of the box shown.
void TSubFrmDoos::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = HuidigeDoosCode().HelpOnderwerp; }

// Falls back on the full title when there is no short one. "Eigen woning" gives "Eigen_woning";
// the replacement works on a copy, so the row keeps its blanks.
QString TSubFrmDoos::AlmanakTrefwoord() const
{
    QString naam = HuidigeDoosCode().KorteTitel.isEmpty() ? HuidigeDoosCode().Titel : HuidigeDoosCode().KorteTitel;
    return naam.replace(u' ', u'_');
}

void TSubFrmDoos::WisGegevens() { Doos->Wis(); }

// Finishes a refresh. The remark's text and visibility are set before PlaatsDoosOnderUitleg, which
// makes room for a visible remark.
void TSubFrmDoos::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    QWidget* pagina = LaatsteControl();
    // Qt hides a widget when it gets another parent, so after a move the title needs the show()
    // below.
    for (QWidget* w : std::initializer_list<QWidget*>{LTitel, Lhelpcontext})
        if (w->parentWidget() != pagina) w->setParent(pagina);
    LTitel->show();
    const TCode& code = HuidigeDoosCode();
    LOpmerking->SetCaption(DoosOpmerking(code.Code, HuidigePersoon()));
    Lhelpcontext->hide();
    ToonPersoonTabs(IsOverzichtDoos(HuidigePagina()) ? false : PartnerGetoond());
    SetSchermBuitMogelijk(code.Letters);

    LOpmerking->setVisible(!LOpmerking->text().isEmpty());
    PlaatsDoosOnderUitleg();
    VoegPaginaWaarschuwingenToe();
    if (TSpecialePagina* speciaal = SpecialePagina(awbx, code.Code)) speciaal->NaVerversen(HuidigePersoon());
}

// Stacks title, explanation, warning and box by their real heights. With the title at y 62 and 20
// high, the explanation starts at 88; if that is 40 high, the box starts at 134. A visible warning
// 18 high goes to 132 and pushes the box to 156.
void TSubFrmDoos::PlaatsDoosOnderUitleg()
{
    // The explanation breaks its lines within the page; the box under it,
    // the remark under the box's grid or frame.
    eeInfoTekst->move(24, LTitel->y() + LTitel->height() + 6);
    // The width is set before the explanation's height is read, as the line breaks decide that
    // height. A page 800 wide leaves 800 - 24 - 24 = 752; one of 240 would leave 192 and gets the
    // minimum of 200, cutting into the margin.
    if (const QWidget* pagina = eeInfoTekst->parentWidget())
        eeInfoTekst->SetMaxBreedte(std::max(kMinUitlegBreedte, pagina->width() - eeInfoTekst->x() - kRechterMarge));
    LConversieWaarschuwing->move(eeInfoTekst->x(), eeInfoTekst->y() + eeInfoTekst->height() + 4);
    const int doosBoven = (LConversieWaarschuwing->isVisible() ? LConversieWaarschuwing->y() + LConversieWaarschuwing->height()
                                                                : eeInfoTekst->y() + eeInfoTekst->height()) +
                          6;
    Doos->SetBounds(14, doosBoven, Doos->width(), Doos->height());
    // A hand-built page starts its controls under the explanation too.
    if (auto* speciaal = qobject_cast<TSpecialePagina*>(eeInfoTekst->parentWidget())) speciaal->ZetBoven(doosBoven);
    // A card frame takes precedence over the grid. In the grid case bottom() is the last pixel row
    // inside the rectangle, hence the extra 1. With neither, the remark stays where it was.
    if (HuidigeDoosCode().Soort == doos::SoortKaartFrame && Doos->FrameDoos()) {
        LOpmerking->move(Doos->LeftMargin(), Doos->FrameDoos()->height() + 1);
    } else if (Doos->Grid()) {
        // Three times the font size the window is scaled to, in pixels.
        LOpmerking->move(Doos->LeftMargin(), Doos->Grid()->geometry().bottom() + 1 + 3 * Hoofd()->HuidigeSchaal);
    }
    // A remark at y 300 and 20 high makes a box of 310 high 322. The box is not shrunk here.
    if (LOpmerking->isVisible() && LOpmerking->y() + LOpmerking->height() > Doos->height())
        Doos->resize(Doos->width(), LOpmerking->y() + LOpmerking->height() + 2);
}

void TSubFrmDoos::resizeEvent(QResizeEvent* e)
{
    TOrvSubForm::resizeEvent(e);
    // Only once a box is shown: its explanation follows the new width.
    if (LTitel->isVisibleTo(this)) PlaatsDoosOnderUitleg();
}

// --------------------------------------------------------------------- start

void TSubFrmDoos::StartSubForm(int paginaNummer)
{
    // The card box gets its data source and labels first, then the return is calculated; the base
    // class starts last, with all that in place.
    sbAutoFill->hide();
    sbAutoFill->setEnabled(false);
    Doos->KoppelGegevens(&Kaartenbak(), [](const QString& code, TCode& regel) { HaalCodeRegel(code, regel); });
    Doos->ZetControls(LTitel, nullptr, eeInfoTekst, Ltoelichting);
    BerekenAangifte();
    // The person-choice set-up of the own-home box (ZetPersoonKeuzeDoos):
    // its country field only for a C- or M-form.
    ZetLocatieModusEigenWoning();
    VulDoosOverzichtLijst();
    TOrvSubForm::StartSubForm(paginaNummer);
}

void TSubFrmDoos::ZetPaginaActies()
{
    if (TOrvHoofdForm* hoofd = OrvHoofd(); hoofd && hoofd->TavHoofdFrame1)
        hoofd->TavHoofdFrame1->LInfoTekst->setText(AlmanakInfoTekst(HuidigeDoosCode().AlmanakVerwijzing));
    TOrvSubForm::ZetPaginaActies();
    const QString soort = HuidigePartnerSoortTekst();
    // A label that does not exist yet, as on a special page whose controls are still to be made,
    // is passed over.
    for (const char* naam : {"LPartner", "LEchtIB", "LechtLR", "LechtAB", "LechtBox3", "LEchtWinst", "LpartnerLoon",
                             "LpartnerVA", "LpartnerPGA"})
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(naam))) label->setText(soort);
    QWidget* pagina = LaatsteControl();
    if (imNietVerzonden->parentWidget() != pagina) imNietVerzonden->setParent(pagina);
    imNietVerzonden->move(std::max(0, pagina->width() - 40), 62);
    imNietVerzonden->setVisible(HuidigeDoosCode().InElektronischeAangifte == 0);
}

void TSubFrmDoos::WisselPersoon()
{
    TOrvSubForm::WisselPersoon();
    BepaalKenmerk();
}

void TSubFrmDoos::EscapeOpEerstePagina() { Hoofd()->GaNaarTocTekst(QStringLiteral("AltF1")); }

// ------------------------------------------------------------------ totals

int TSubFrmDoos::KoppelDoosCalcLbl(void* label, int item, uint8_t soort)
{
    // Another type is reported and answered with 0, and no label is bound; a bound label gives 1.
    if (soort != valJaarInt && soort != valPosInt && soort != valInt) {
        DebugMelding(QStringLiteral("KoppelDoosCalcLbl: rare validatie: ") + TypeNaam(soort));
        return 0;
    }
    if (item < rv::EersteCode || item > rv::LaatsteCode)
        throw ERangeError(QStringLiteral("KoppelDoosCalcLbl: item ") + QString::number(item) + QStringLiteral(" buiten bereik"));
    const int array = HuidigePersoon() + HuidigePeriode();
    // The label is bound to the total itself by address, not to a copy. The caller must pass a
    // pointer that was a TBindbaarControl before it became void, as the cast cannot check it.
    KoppelCalcLabel(static_cast<TBindbaarControl*>(label), TVariabele(&Codetotaal(array, item)));
    return 1;
}

// ------------------------------------------------------------ marks, overview

void TSubFrmDoos::VoegPaginaWaarschuwingenToe()
{
    BepaalDoosMarkeringen(m_markeringen);
    MeldMarkeringenAanToc();
}

// The marks are set, not raised to at least the box's value: nothing clears
// the table of contents' marks before a page-warning cycle, so a raised mark
// would stay after the box's data has gone.
void TSubFrmDoos::MeldMarkeringenAanToc()
{
    TTocList& toc = Hoofd()->TocNavigatie().Toc;
    bool gewijzigd = false;
    for (const TDoosMarkering& m : m_markeringen) {
        if (m.TocIndex < 0) continue;
        TTocRec* rec = toc.GetTocRec(m.TocIndex);
        if (!rec) continue;
        // The comparison has to come before the two assignments, which would leave no difference
        // to find. The flag gathers over all boxes, so the main form is told at most once per
        // round.
        gewijzigd = gewijzigd || rec->WaarschuwingAangever != m.Aangever || rec->WaarschuwingPartner != m.Partner;
        rec->WaarschuwingAangever = m.Aangever;
        rec->WaarschuwingPartner = m.Partner;
    }
    if (gewijzigd && Hoofd()->OnTocMarkeringenGewijzigd) Hoofd()->OnTocMarkeringenGewijzigd(0, 0);
}

void TSubFrmDoos::VulDoosOverzichtLijst()
{
    if (TOrvHoofdForm* hoofd = OrvHoofd()) hoofd->DoosOverzicht = DoosOverzichtLijst();
}

// ---------------------------------------------------------------- link labels

void TSubFrmDoos::LLooninkomstenClick(const QString& hyperlink) { Hoofd()->GaNaarTocTekst(hyperlink); }

void TSubFrmDoos::LinkAangeverClick(const QString& hyperlink)
{
    ZetPersoon(0);
    LLooninkomstenClick(hyperlink);
}

void TSubFrmDoos::LinkEchtgenootClick(const QString& hyperlink)
{
    ZetPersoon(1);
    LLooninkomstenClick(hyperlink);
}

// ------------------------------------------------------- page buttons

void TSubFrmDoos::bbImportAangClick()
{
    if (TOrvHoofdForm* hoofd = OrvHoofd())
        if (QAction* actie = hoofd->Actie(QStringLiteral("axAanslagenImporteren"))) actie->trigger();
}

QString AlmanakInfoTekst(const QString& verwijzing)
{
    // A reference of one null character counts as empty too. "12.3" gives "Almanak 12.3".
    if (verwijzing.isEmpty() || verwijzing == QString(QChar(0))) return {};
    return QStringLiteral("Almanak ") + verwijzing;
}

// -------------------------------------------------------------- registration

void RegistreerDoosScherm()
{
    RegistreerSectieScherm(QStringLiteral("Aangifte"), [](TTavHoofdForm* hoofd) { return new TSubFrmDoos(hoofd); });
}
