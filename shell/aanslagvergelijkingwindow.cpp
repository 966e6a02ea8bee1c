/*
 * Shows a tax assessment beside the computed one and lets the user edit, judge and store it. A
 * TFrameAanslagen1 holds the comparison data; its typed fields are written into that record on
 * each edit and the totals are worked out again. Two dialogs wrap the frame: TdlgShowAanslag for
 * an assessment typed by hand, TfrmAanslagVerg for one that may come with an electronic copy. Free
 * functions build the status group, objection page and buttons for both. They share one changed
 * flag. In both, data must be loaded into the comparison before KoppelVelden brings it to the
 * fields, and NeemVeldenOver must run before storing.
 */
#include "shell/aanslagvergelijkingwindow.h"

#include "controls/kolomwaarden.h"
#include "controls/maskerinvoerform.h"
#include "database/bezwaarmigratie.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "shell/aanslagafdrukwindow.h"
#include "shell/ekawindow.h"
#include "shell/hoofdinstellingenform.h"
#include "workflow/ekacodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Built on first use and kept for the run, so that each amount is formatted the Dutch way whatever
// the locale of the machine.
const QLocale& Nl()
{
    static const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    return nl;
}

// Shows cents when the amount has them and whole euros otherwise: 1234.5 becomes "1.234,50" and
// 1234 becomes "1.234". The margin of 0.0001 keeps the small error of a binary fraction from
// adding ",00" to a whole amount.
QString BedragTekst(long double waarde)
{
    const double d = static_cast<double>(waarde);
    return Nl().toString(d, 'f', std::fabs(d - std::round(d)) > 0.0001 ? 2 : 0);
}

// An amount as a cell of the grids' amount columns reads it: thousands
// points, a decimal comma, a currency sign; a box-1 amount keeps two
// decimals, the others are rounded to whole euros. False, with the grid's
// message in `fout`, for a text that is no amount; empty is 0.
bool LeesBedrag(const QString& tekst, bool ext, long double& waarde, QString& fout)
{
    TColObject kolom;
    kolom.SetValidatie(ext ? valExt : valInt);
    if (ext) kolom.SetDecs(2);
    kolom.SetMaxKars(10);
    TWaardeRecord w;
    // LeesAlsCel returns 0 for a text it accepts. On any other result `waarde` is left untouched,
    // so callers must test the return value before using it.
    if (LeesAlsCel(tekst, kolom, w, fout) != 0) return false;
    waarde = ext ? w.Ext : w.Int;
    return true;
}

// A right-aligned label for an outcome that the user cannot edit. The object name is the member's
// name, by which the widget can be found with findChild.
QLabel* Waarde(QWidget* ouder, const char* naam)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

// `lengte` is the greatest number of characters the field takes. Whether the text makes sense is
// checked later, by LeesBedrag for amounts and by IsGeldigeDatum for the date.
QLineEdit* Invoer(QWidget* ouder, const char* naam, int lengte)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    e->setMaxLength(lengte);
    return e;
}

// Each entry is one line of the explanation on the cover; the frame joins them with line breaks,
// so the wrapping is fixed here and does not follow the width of the window.
const QStringList kNietGevonden{QStringLiteral("De berekende aanslag is niet "), QStringLiteral("gevonden in de database. Open "),
                                QStringLiteral("de desbetreffende aangifte in "), QStringLiteral("Kalvor Database of in "),
                                QStringLiteral("Stradon Database, en kies"), QStringLiteral("daar in het menu Extra voor "),
                                QStringLiteral("'afmelden uitstel' ")};

// `d` is the window itself, as both dialogs pass *this. The labels made here therefore become its
// own members, and VulBezwaarLabels can fill them later without searching.
QWidget* MaakBezwaarPagina(QWidget* ouder, TAanslagVensterDelen& d)
{
    auto* pagina = new QWidget(ouder);
    pagina->setObjectName(QStringLiteral("tsBezwaar"));
    auto* g = new QGridLayout(pagina);
    // Takes the label pointer by reference, so one call both places a row and sets the member of
    // `d`.
    const auto rij = [&](int r, const QString& tekst, QLabel*& waarde, const char* naam) {
        g->addWidget(new QLabel(tekst, pagina), r, 0);
        waarde = new QLabel(pagina);
        waarde->setObjectName(QLatin1String(naam));
        g->addWidget(waarde, r, 1);
    };
    rij(0, QStringLiteral("Indienen vóór "), d.LIndienenVoor, "LIndienenVoor");
    rij(1, QStringLiteral("Pro forma op"), d.LProFormaOp, "LProFormaOp");
    rij(2, QStringLiteral("Ingediend op"), d.LIngediendOp, "LIngediendOp");
    d.LInBezwaar = new QLabel(pagina);
    d.LInBezwaar->setObjectName(QStringLiteral("LInBezwaar"));
    g->addWidget(d.LInBezwaar, 3, 0, 1, 2);
    rij(4, QStringLiteral("Medewerker"), d.LNaamGebr, "LNaamGebr");
    g->setRowStretch(5, 1);
    return pagina;
}

// Fills the objection page from the assessment's return; what was read.
TBezwaarPagina VulBezwaarLabels(TTavDataModule& dm, const TAanslagVensterDelen& d)
{
    // Starts as an empty page. When reading fails, the error is shown and the labels are still set
    // from this empty page, so that nothing of an assessment shown earlier stays in them.
    TBezwaarPagina p;
    try {
        p = LeesBezwaarPagina(dm, d.Frame->Vergelijking().Aanslag);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    d.LIndienenVoor->setText(p.IndienenVoor);
    d.LIndienenVoor->setStyleSheet(p.Aandacht ? QStringLiteral("color: red; font-weight: bold;") : QString());
    d.LProFormaOp->setText(p.ProFormaOp);
    d.LIngediendOp->setText(p.IngediendOp);
    d.LInBezwaar->setText(p.Fase);
    d.LNaamGebr->setText(p.Medewerker);
    return p;
}

QPushButton* Knop(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QLatin1String(naam));
    // Push buttons in a QDialog are auto-default, which would let Enter in an amount field press
    // one of them. With this off, Enter just finishes the field.
    k->setAutoDefault(false);
    return k;
}

// Prints the computed assessment in computed-only mode, otherwise the
// assessment under review (a new one prints the client's assessments).
void Afdrukken(TAanslagVergelijking& v, QWidget* eigenaar)
{
    TfrmAanslagSchermAf scherm(v.AlleenBerekend ? v.Berekend : v.Aanslag, eigenaar);
    scherm.exec();
}

// The caption of an assessment shown without its copy.
QString AanslagTitel(const TAanslagVergelijking& v)
{
    return (v.AlleenBerekend ? QStringLiteral("Berekende aanslag ") : QStringLiteral("Aanslag ")) +
           MiddelcodeAfkorting(v.SoortBelasting()) + u' ' + QString::number(v.Jaar());
}

// The status group: one radio item per status, and the objection page.
void MaakStatusGroep(QDialog* venster, const QStringList& items, TAanslagVensterDelen& d)
{
    d.gbStatusEKA = new QGroupBox(QStringLiteral("Status"), venster);
    d.gbStatusEKA->setObjectName(QStringLiteral("gbStatusEKA"));
    auto* gb = new QVBoxLayout(d.gbStatusEKA);
    d.paginas = new QStackedWidget(d.gbStatusEKA);
    auto* status = new QWidget(d.paginas);
    status->setObjectName(QStringLiteral("tsStatus"));
    auto* sl = new QVBoxLayout(status);
    d.rgStatus = new QButtonGroup(venster);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], status);
        d.rgStatus->addButton(r, i);
        sl->addWidget(r);
    }
    sl->addStretch();
    d.paginas->addWidget(status);
    d.paginas->addWidget(MaakBezwaarPagina(d.paginas, d));
    gb->addWidget(d.paginas);
}

// The row of buttons; "Sluiten" closes and "Afdrukken" prints the frame's assessment.
void MaakKnoppen(QDialog* venster, QVBoxLayout* hoofd, TAanslagVensterDelen& d)
{
    auto* knoppen = new QHBoxLayout;
    d.btnVorige = Knop(venster, QStringLiteral("Vorige"), "btnVorige");
    d.btnVolgende = Knop(venster, QStringLiteral("Volgende"), "btnVolgende");
    d.btnAfdrukken = Knop(venster, QStringLiteral("Afdrukken"), "btnAfdrukken");
    d.btnBezwaar = Knop(venster, QStringLiteral("Bezwaar en beroep"), "btnBezwaar");
    d.bbSluiten = Knop(venster, QStringLiteral("Sluiten"), "bbSluiten");
    for (QPushButton* k : {d.btnVorige, d.btnVolgende, d.btnAfdrukken, d.btnBezwaar}) knoppen->addWidget(k);
    knoppen->addStretch();
    knoppen->addWidget(d.bbSluiten);
    hoofd->addLayout(knoppen);
    QObject::connect(d.bbSluiten, &QPushButton::clicked, venster, &QDialog::accept);
    // The pointer is copied into the handler below, so `d.Frame` must exist before MaakKnoppen is
    // called; both constructors create the frame first. The comparison itself is looked up at the
    // click, so the print shows its state at that moment.
    TFrameAanslagen1* frame = d.Frame;
    QObject::connect(d.btnAfdrukken, &QPushButton::clicked, venster,
                     [frame, venster] { Afdrukken(frame->Vergelijking(), venster); });
}

}  // namespace

// One flag for all assessment windows, returned by reference so that callers assign to it. Edits
// by the user set it and storing clears it. Since it is shared, a window that opens on top of
// another must put the old value back, as TdlgShowAanslag does.
bool& AanslagVensterGewijzigd()
{
    static bool gewijzigd = false;
    return gewijzigd;
}

void ToonAanslagVensterHelp()
{
    if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("SchermEKA"));
}

// Returns true when the key was F1, which tells the caller to stop handling it. That also holds
// when no help service is installed and nothing appears.
bool AanslagVensterHelp(const QKeyEvent* e)
{
    if (e->key() != Qt::Key_F1) return false;
    ToonAanslagVensterHelp();
    return true;
}

// The hooks through which the rest of the program supplies its services to these windows. An unset
// hook is an empty function and must be tested before the call, as OpenBezwaarVanAanslag does.
TAanslagVensterDiensten& AanslagVensterDiensten()
{
    static TAanslagVensterDiensten diensten;
    return diensten;
}

// Passes the assessment on to the installed objection service and returns what that returns.
// Without one, the user gets a message and the result is 0.
qint32 OpenBezwaarVanAanslag(qint32 aanslagID)
{
    if (AanslagVensterDiensten().openBezwaarEnBeroep) return AanslagVensterDiensten().openBezwaarEnBeroep(aanslagID, 0);
    ToonMelding(QStringLiteral("Bezwaar en beroep kan in deze versie niet worden geopend."), TMsgDlgType::mtInformation,
                mb::OK, 0);
    return 0;
}

// The comparison window that exists now, or null. The constructor of TfrmAanslagVerg fills it and
// the window's destroyed signal empties it again, so callers need not clear it themselves.
TfrmAanslagVerg*& AanslagVergelijkingsVenster()
{
    static TfrmAanslagVerg* venster = nullptr;
    return venster;
}

// ------------------------------------------------------------------ frame

TFrameAanslagen1::TFrameAanslagen1(TTavDataModule& dm, QWidget* eigenaar) : QWidget(eigenaar), m_v(dm)
{
    setObjectName(QStringLiteral("FrameAanslagen1"));
    auto* rij = new QHBoxLayout(this);
    // One amount row: a caption and up to two fields; income-tax rows hide
    // for the other taxes.
    struct TRij {
        const char* label;
        bool alleenIB;
        QWidget* eerste;
        QWidget* tweede;
    };
    // Lays out rows from `r` downward, one per entry: six entries from row 3 fill rows 3 to 8.
    // Just the caption of an income-tax row is added to m_alleenIB here; its value widgets have to
    // be added separately, or they would stay visible beside a hidden caption.
    const auto vul = [this](QGridLayout* g, int r, std::initializer_list<TRij> rijen) {
        for (const TRij& x : rijen) {
            auto* l = new QLabel(QString::fromUtf8(x.label), g->parentWidget());
            g->addWidget(l, r, 0);
            if (x.eerste) g->addWidget(x.eerste, r, 1);
            if (x.tweede) g->addWidget(x.tweede, r, 2);
            if (x.alleenIB) m_alleenIB << l;
            ++r;
        }
    };

    m_berekendKant = new QWidget(this);
    auto* b = new QGridLayout(m_berekendKant);
    lblBerekend = new QLabel(m_berekendKant);
    lblBerekend->setStyleSheet(QStringLiteral("font-weight: bold;"));
    b->addWidget(lblBerekend, 0, 0, 1, 3);
    clAansl_ORVDatum = Waarde(m_berekendKant, "clAansl_ORVDatum");
    b->addWidget(new QLabel(QStringLiteral("Bedrag"), m_berekendKant), 2, 1);
    b->addWidget(new QLabel(QStringLiteral("Belasting"), m_berekendKant), 2, 2);
    clBelInk_ORV_Box1 = Waarde(m_berekendKant, "clBelInk_ORV_Box1");
    cl_IBOrv_Box1 = Waarde(m_berekendKant, "cl_IBOrv_Box1");
    clBelInk_ORV_Box2 = Waarde(m_berekendKant, "clBelInk_ORV_Box2");
    cl_IBOrv_Box2 = Waarde(m_berekendKant, "cl_IBOrv_Box2");
    clBelInk_ORV_Box3 = Waarde(m_berekendKant, "clBelInk_ORV_Box3");
    cl_IBOrv_Box3 = Waarde(m_berekendKant, "cl_IBOrv_Box3");
    clAansl_ORVBiTot = Waarde(m_berekendKant, "clAansl_ORVBiTot");
    cl_IBOrv_SubTotIB = Waarde(m_berekendKant, "cl_IBOrv_SubTotIB");
    clAansl_ORVHK = Waarde(m_berekendKant, "clAansl_ORVHK");
    clAansl_ORVBetaald = Waarde(m_berekendKant, "clAansl_ORVBetaald");
    clAansl_ORVIbTot = Waarde(m_berekendKant, "clAansl_ORVIbTot");
    vul(b, 1, {{"Datum", false, nullptr, clAansl_ORVDatum}});
    vul(b, 3,
        {{"Box 1", false, clBelInk_ORV_Box1, cl_IBOrv_Box1},
         {"Box 2", true, clBelInk_ORV_Box2, cl_IBOrv_Box2},
         {"Box 3", true, clBelInk_ORV_Box3, cl_IBOrv_Box3},
         {"Totaal", true, clAansl_ORVBiTot, cl_IBOrv_SubTotIB},
         {"Heffingskortingen", true, nullptr, clAansl_ORVHK},
         {"Betaald", false, nullptr, clAansl_ORVBetaald}});
    vul(b, 11, {{"Te betalen", false, nullptr, clAansl_ORVIbTot}});
    b->setRowStretch(12, 1);
    // The value widgets of the four rows marked as income tax above. A new row of that kind needs
    // its widgets in this list as well.
    m_alleenIB << clBelInk_ORV_Box2 << cl_IBOrv_Box2 << clBelInk_ORV_Box3 << cl_IBOrv_Box3 << clAansl_ORVHK
               << clAansl_ORVBiTot << cl_IBOrv_SubTotIB;

    // The cover over a missing computed assessment.
    pRolLuik = new QWidget(m_berekendKant);
    pRolLuik->setObjectName(QStringLiteral("pRolLuik"));
    pRolLuik->setAutoFillBackground(true);
    auto* luik = new QVBoxLayout(pRolLuik);
    lblNotFound = new QLabel(QStringLiteral("Berekende aanslag niet gevonden"), pRolLuik);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->setStyleSheet(QStringLiteral("font-weight: bold;"));
    eeNotFound = new QLabel(kNietGevonden.join(u'\n'), pRolLuik);
    eeNotFound->setObjectName(QStringLiteral("eeNotFound"));
    luik->addWidget(lblNotFound);
    luik->addWidget(eeNotFound);
    luik->addStretch();
    // The cover lies over the same grid cells as the amounts, rows 0 to 12. It hides them because
    // it is created after them, and so stacks on top, and because it fills its own background. A
    // widget added to this side later would show through on top of it.
    b->addWidget(pRolLuik, 0, 0, 13, 3);
    rij->addWidget(m_berekendKant);

    m_aanslagKant = new QWidget(this);
    auto* a = new QGridLayout(m_aanslagKant);
    lblAanslag = new QLabel(m_aanslagKant);
    lblAanslag->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblNieuweAanslag = new QLabel(QStringLiteral("Nieuwe aanslag"), m_aanslagKant);
    lblNieuweAanslag->setObjectName(QStringLiteral("lblNieuweAanslag"));
    a->addWidget(lblAanslag, 0, 0, 1, 2);
    a->addWidget(lblNieuweAanslag, 0, 2);
    kgAanslagNummer = Invoer(m_aanslagKant, "kgAanslagNummer", 16);
    kgJaarAanslag = Invoer(m_aanslagKant, "kgJaarAanslag", 4);
    kgEKAdatum = Invoer(m_aanslagKant, "kgEKAdatum", 8);
    // Digits optional in every place, so that leaving the field with too
    // few digits reaches the date check below.
    kgEKAdatum->setInputMask(QStringLiteral("00000000;_"));
    ZetMaskerCursorBijKlik(kgEKAdatum);
    kgIbEkaOms = Invoer(m_aanslagKant, "kgIbEkaOms", 27);
    lblOmsF9 = new QLabel(m_aanslagKant);
    lblOmsF9->setObjectName(QStringLiteral("lblOmsF9"));
    a->addWidget(new QLabel(QStringLiteral("Aanslagnummer"), m_aanslagKant), 1, 0);
    a->addWidget(kgAanslagNummer, 1, 1, 1, 2);
    a->addWidget(lblOmsF9, 3, 0);
    a->addWidget(kgIbEkaOms, 3, 1, 1, 2);
    kgBedrag = Invoer(m_aanslagKant, "kgBedrag", 10);
    kgBelasting = Invoer(m_aanslagKant, "kgBelasting", 10);
    kgBedrag2 = Invoer(m_aanslagKant, "kgBedrag2", 10);
    kgBelasting2 = Invoer(m_aanslagKant, "kgBelasting2", 10);
    kgBedrag3 = Invoer(m_aanslagKant, "kgBedrag3", 10);
    kgBelasting3 = Invoer(m_aanslagKant, "kgBelasting3", 10);
    kgIbEkaHK = Invoer(m_aanslagKant, "kgIbEkaHK", 10);
    kgBetaald = Invoer(m_aanslagKant, "kgBetaald", 10);
    kgHeffingsrente = Invoer(m_aanslagKant, "kgHeffingsrente", 10);
    kgBoetes = Invoer(m_aanslagKant, "kgBoetes", 10);
    clAansl_IbEkaBiTot = Waarde(m_aanslagKant, "clAansl_IbEkaBiTot");
    cl_IBEka_SubTotIB = Waarde(m_aanslagKant, "cl_IBEka_SubTotIB");
    clAansl_IbEkaIbTot = Waarde(m_aanslagKant, "clAansl_IbEkaIbTot");
    vul(a, 2, {{"Jaar / datum", false, kgJaarAanslag, kgEKAdatum}});
    vul(a, 4,
        {{"Box 1", false, kgBedrag, kgBelasting},
         {"Box 2", true, kgBedrag2, kgBelasting2},
         {"Box 3", true, kgBedrag3, kgBelasting3},
         {"Totaal", true, clAansl_IbEkaBiTot, cl_IBEka_SubTotIB},
         {"Heffingskortingen", true, nullptr, kgIbEkaHK},
         {"Betaald", false, nullptr, kgBetaald},
         {"Heffingsrente", false, nullptr, kgHeffingsrente},
         {"Boetes", false, nullptr, kgBoetes},
         {"Te betalen", false, nullptr, clAansl_IbEkaIbTot}});
    a->setRowStretch(13, 1);
    m_alleenIB << kgBedrag2 << kgBelasting2 << kgBedrag3 << kgBelasting3 << kgIbEkaHK << clAansl_IbEkaBiTot
               << cl_IBEka_SubTotIB;
    pRolluikAanslag = new QWidget(m_aanslagKant);
    pRolluikAanslag->setObjectName(QStringLiteral("pRolluikAanslag"));
    pRolluikAanslag->setAutoFillBackground(true);
    a->addWidget(pRolluikAanslag, 0, 0, 14, 3);
    pRolluikAanslag->hide();
    rij->addWidget(m_aanslagKant);

    // The list belongs to no layout, so it can float over the fields; ToonAanslagSoorten gives it
    // its place and size each time it opens.
    lbxAanslagSoorten = new QListWidget(this);
    lbxAanslagSoorten->setObjectName(QStringLiteral("lbxAanslagSoorten"));
    lbxAanslagSoorten->hide();
    // The filter lets the frame see keys, double clicks and loss of focus of these widgets without
    // subclassing them. A QLabel has no clicked signal, so the click on the caption comes in this
    // way too.
    lbxAanslagSoorten->installEventFilter(this);
    kgIbEkaOms->installEventFilter(this);
    lblOmsF9->installEventFilter(this);
    connect(lbxAanslagSoorten, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        kgIbEkaOms->setText(item->text());
        lbxAanslagSoorten->hide();
        AanslagVensterGewijzigd() = true;
    });

    using A = TAanslagRec;
    // Ties each amount field to its place in the record. Exactly one of the two member pointers is
    // set: the first for the box 1 amounts, which keep cents, the second for whole euros.
    // KoppelVelden, NeemVeldenOver and BedragVerlaten use the second whenever the first is null,
    // so an entry with neither would dereference a null member pointer.
    m_bedragen = {{kgBedrag, QStringLiteral("Box 1, bedrag"), &A::BelastbaarBedragExt, nullptr},
                  {kgBelasting, QStringLiteral("Box 1, belasting"), &A::BelastingExt, nullptr},
                  {kgBedrag2, QStringLiteral("Box 2, bedrag"), nullptr, &A::Belastbaar2},
                  {kgBelasting2, QStringLiteral("Box 2, belasting"), nullptr, &A::Belasting2},
                  {kgBedrag3, QStringLiteral("Box 3, bedrag"), nullptr, &A::Belastbaar3},
                  {kgBelasting3, QStringLiteral("Box 3, belasting"), nullptr, &A::Belasting3},
                  {kgIbEkaHK, QStringLiteral("Heffingskortingen"), nullptr, &A::HeffingsKortingen},
                  {kgBetaald, QStringLiteral("Betaald"), nullptr, &A::Betaald},
                  {kgHeffingsrente, QStringLiteral("Heffingsrente"), nullptr, &A::HeffingsRente},
                  {kgBoetes, QStringLiteral("Boetes"), nullptr, &A::Boetes}};
    for (const TBedragVeld& b : m_bedragen)
        connect(b.Veld, &QLineEdit::editingFinished, this, [this, b] { BedragVerlaten(b); });
    // A date that does not exist is refused when the field is left; the
    // date the assessment had comes back.
    connect(kgEKAdatum, &QLineEdit::editingFinished, this, [this] {
        // An empty date is accepted, as is a field that is read-only or being loaded. Otherwise
        // eight digits that form an existing date are needed: "01032021" passes, while "31022021"
        // and "0103" bring the warning.
        const QString datum = kgEKAdatum->text().trimmed();
        if (m_laden || kgEKAdatum->isReadOnly() || datum.isEmpty() || (datum.size() == 8 && IsGeldigeDatum(datum))) return;
        ToonMelding(QStringLiteral("Datum: U heeft een niet-bestaande datum of de datum onjuist ingevoerd: ") + datum +
                        QStringLiteral("\r\nVoer de datum in als ddmmjjjj, bv. 01032021."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        kgEKAdatum->setText(TAanslagVergelijking::ToonDatum(m_v.Datum()));
    });

    // Runs after all input fields have been made, as findChildren finds just those that exist now.
    // textEdited comes from typing and not from setText, so filling the fields from code does not
    // mark the assessment as changed.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (m_laden) return;
            AanslagVensterGewijzigd() = true;
            // The record must be updated before Ververs, which works out the totals from the
            // record and not from the fields. Ververs writes to labels alone, so the cursor in the
            // field being typed in stays where it is.
            NeemVeldenOver();
            Ververs();
        });
}

// F9 or a double click in the description, or a click on its caption, opens the list of assessment
// kinds; Enter in that list takes the chosen one. Returning true ends the handling of the event
// there.
bool TFrameAanslagen1::eventFilter(QObject* object, QEvent* event)
{
    if (object == kgIbEkaOms && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        ToonAanslagSoorten();
        return true;
    }
    if (object == kgIbEkaOms && event->type() == QEvent::MouseButtonDblClick) {
        ToonAanslagSoorten();
        return true;
    }
    if (object == lblOmsF9 && event->type() == QEvent::MouseButtonRelease) {
        ToonAanslagSoorten();
        return true;
    }
    if (object == lbxAanslagSoorten) {
        if (event->type() == QEvent::KeyPress) {
            const int toets = static_cast<QKeyEvent*>(event)->key();
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
                if (QListWidgetItem* item = lbxAanslagSoorten->currentItem()) {
                    kgIbEkaOms->setText(item->text());
                    // setText does not emit textEdited, so the usual path through NeemVeldenOver
                    // does not run; the record and the changed flag are set by hand.
                    Vergelijking().Aanslag.Omschrijving = item->text();
                    AanslagVensterGewijzigd() = true;
                }
                lbxAanslagSoorten->hide();
                return true;
            }
            // Escape must stop here: passed on, it would reach the dialog, which closes on that
            // key.
            if (toets == Qt::Key_Escape) {
                lbxAanslagSoorten->hide();
                return true;
            }
        }
        // A click elsewhere closes the list without a choice. The event is not consumed, so the
        // list still handles its own loss of focus.
        if (event->type() == QEvent::FocusOut) lbxAanslagSoorten->hide();
    }
    return QWidget::eventFilter(object, event);
}

// Does nothing when the description cannot be chosen for this assessment. When the kinds cannot be
// read, the error is shown and the list stays closed.
void TFrameAanslagen1::ToonAanslagSoorten()
{
    if (!m_v.OmschrijvingKiesbaar()) return;
    QStringList soorten;
    try {
        soorten = m_v.AanslagSoorten();
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return;
    }
    lbxAanslagSoorten->clear();
    lbxAanslagSoorten->addItems(soorten);
    lbxAanslagSoorten->setCurrentRow(m_v.HuidigeAanslagSoort(soorten));
    // The list opens directly below the description field, in the frame's coordinates, and runs
    // down to the bottom edge of the frame. The sample text for the width has 27 characters, as
    // many as the field takes.
    const QPoint plek = kgIbEkaOms->mapTo(this, QPoint(0, kgIbEkaOms->height()));
    const int breedte = fontMetrics().horizontalAdvance(QStringLiteral("W.27 1e Navorderingsaanslag")) + 120;
    lbxAanslagSoorten->setGeometry(plek.x(), plek.y(), breedte, height() - plek.y());
    lbxAanslagSoorten->show();
    lbxAanslagSoorten->raise();
    // Focus goes to the list so that Enter and Escape reach it, and so that leaving it produces
    // the FocusOut that closes it.
    lbxAanslagSoorten->setFocus();
}

// Copies the record to the fields; NeemVeldenOver is the way back. Call it after each load of the
// comparison, because captions, read-only state and totals are renewed here as well. While m_laden
// is set, the handlers of the fields do nothing, so a half-filled screen cannot be written back
// over the record.
void TFrameAanslagen1::KoppelVelden()
{
    m_laden = true;
    const TAanslagRec& a = m_v.Aanslag;
    kgAanslagNummer->setText(a.Aanslagnummer);
    // Year 0 means that no year is set and shows as an empty field. Reading that empty field back
    // gives 0 again, since toInt returns 0 for it.
    kgJaarAanslag->setText(m_v.Jaar() != 0 ? QString::number(m_v.Jaar()) : QString());
    kgEKAdatum->setText(TAanslagVergelijking::ToonDatum(m_v.Datum()));
    kgIbEkaOms->setText(a.Omschrijving);
    for (const TBedragVeld& b : m_bedragen) b.Veld->setText(BedragTekst(b.Ext ? a.*b.Ext : a.*b.Heel));
    m_laden = false;
    ZetOpschriften();
    Ververs();
}

// Copies the fields to the record, both at each keystroke and before storing. It must therefore
// cope with half-typed input: a date or amount that cannot be read yet leaves the old value in the
// record.
void TFrameAanslagen1::NeemVeldenOver()
{
    TAanslagRec& a = m_v.Aanslag;
    a.Aanslagnummer = kgAanslagNummer->text().trimmed();
    if (!kgJaarAanslag->isReadOnly()) m_v.SetJaar(kgJaarAanslag->text().toInt());
    const QString datum = kgEKAdatum->text().trimmed();
    // Only a date of all eight places: while it is typed, "290220" is no
    // date of 2020 yet.
    if (datum.size() == 8 && IsGeldigeDatum(datum)) m_v.SetDatum(TekstNaarDatumTijd(datum));
    a.Omschrijving = kgIbEkaOms->text();
    // A field that holds no amount (yet) leaves the amount it had; leaving
    // the field says so.
    for (const TBedragVeld& b : m_bedragen) {
        long double waarde = 0;
        QString fout;
        if (!LeesBedrag(b.Veld->text(), b.Ext != nullptr, waarde, fout)) continue;
        if (b.Ext) a.*b.Ext = waarde;
        else a.*b.Heel = static_cast<qint32>(waarde);
    }
    // The box 1 amounts are also kept in whole euros, derived here so that the two forms agree.
    // Halves round away from zero: 1234.50 gives 1235 and -1234.50 gives -1235.
    a.BelastbaarBedrag = static_cast<qint32>(std::llround(a.BelastbaarBedragExt));
    a.Belasting = static_cast<qint32>(std::llround(a.BelastingExt));
}

// Reports an unreadable amount when the user leaves the field, a moment at which NeemVeldenOver
// has already skipped it silently. The field is then rewritten in the standard form, so "1234,5"
// in a box 1 field becomes "1.234,50"; an unreadable text makes way for the amount still in the
// record.
void TFrameAanslagen1::BedragVerlaten(const TBedragVeld& b)
{
    if (m_laden) return;
    long double waarde = 0;
    QString fout;
    const bool gelezen = LeesBedrag(b.Veld->text(), b.Ext != nullptr, waarde, fout);
    if (!gelezen) ToonMelding(b.Naam + QStringLiteral(": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
    // The amount as read, or the one that stays, as the field shows it.
    const TAanslagRec& a = m_v.Aanslag;
    m_laden = true;
    b.Veld->setText(BedragTekst(gelezen ? waarde : b.Ext ? a.*b.Ext : a.*b.Heel));
    m_laden = false;
}

// Renews what follows from the record: the description's caption, the computed side and the totals
// of both sides. It leaves the input fields alone, so it can run during typing.
void TFrameAanslagen1::Ververs()
{
    const bool kiesbaar = m_v.OmschrijvingKiesbaar();
    lblOmsF9->setText(m_v.OmschrijvingLabel());
    lblOmsF9->setStyleSheet(kiesbaar ? QStringLiteral("color: blue;") : QString());
    lblOmsF9->setCursor(kiesbaar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const TAanslagRec& b = m_v.Berekend;
    clAansl_ORVDatum->setText(DatumMetScheidingsteken(TAanslagVergelijking::ToonDatum(m_v.BerekendDatum), u'-'));
    clBelInk_ORV_Box1->setText(BedragTekst(b.BelastbaarBedragExt));
    cl_IBOrv_Box1->setText(BedragTekst(b.BelastingExt));
    clBelInk_ORV_Box2->setText(BedragTekst(b.Belastbaar2));
    cl_IBOrv_Box2->setText(BedragTekst(b.Belasting2));
    clBelInk_ORV_Box3->setText(BedragTekst(b.Belastbaar3));
    cl_IBOrv_Box3->setText(BedragTekst(b.Belasting3));
    clAansl_ORVHK->setText(BedragTekst(b.HeffingsKortingen));
    clAansl_ORVBetaald->setText(BedragTekst(b.Betaald));
    const TAanslagVergelijking::TTotalen tb = m_v.BerekendTotaal();
    clAansl_ORVBiTot->setText(BedragTekst(tb.Belastbaar));
    cl_IBOrv_SubTotIB->setText(BedragTekst(tb.Belasting));
    clAansl_ORVIbTot->setText(BedragTekst(tb.Netto));
    // These totals come from the edited record, so they follow each change as soon as
    // NeemVeldenOver has taken it over.
    const TAanslagVergelijking::TTotalen ta = m_v.AanslagTotaal();
    clAansl_IbEkaBiTot->setText(BedragTekst(ta.Belastbaar));
    cl_IBEka_SubTotIB->setText(BedragTekst(ta.Belasting));
    clAansl_IbEkaIbTot->setText(BedragTekst(ta.Netto));
}

// Sets what depends on the kind of assessment rather than on its amounts. It runs once per load,
// from KoppelVelden, and not at each keystroke.
void TFrameAanslagen1::ZetOpschriften()
{
    lblNieuweAanslag->setVisible(m_v.Aanslag.ID == 0);
    kgAanslagNummer->setReadOnly(m_v.VanEKA);
    kgEKAdatum->setReadOnly(m_v.VanEKA);
    // A year that is already known is locked. Testing this at load time matters: done during
    // typing, the field could lock after the first digit, when the year is no longer 0.
    kgJaarAanslag->setReadOnly(m_v.VanEKA || m_v.Jaar() != 0);
    // m_alleenIB holds captions and values from both sides, so a row disappears as a whole for the
    // other taxes.
    for (QWidget* w : m_alleenIB) w->setVisible(m_v.IsIB);
    lblAanslag->setText(m_v.AanslagKop());
    lblBerekend->setText(m_v.BerekendKop());
    pRolLuik->setVisible(!m_v.BerekendGevonden);
    // The cover itself goes by whether a computed assessment was found; the explanation on it has
    // its own condition, so the cover can also be blank.
    lblNotFound->setVisible(m_v.ToonNietGevondenUitleg());
    eeNotFound->setVisible(m_v.ToonNietGevondenUitleg());
    pRolluikAanslag->setVisible(m_v.AlleenBerekend);
    m_aanslagKant->setVisible(!m_v.AlleenBerekend);
}

// ---------------------------------------------------- hand-typed assessment

TdlgShowAanslag::TdlgShowAanslag(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar)
    : QDialog(eigenaar), m_dm(dm), m_vorigGewijzigd(AanslagVensterGewijzigd())
{
    setObjectName(QStringLiteral("dlgShowAanslag"));
    setWindowTitle(QStringLiteral("Aanslag"));
    // The value of the flag was saved in m_vorigGewijzigd before this line; the destructor puts it
    // back for the window underneath.
    AanslagVensterGewijzigd() = false;
    auto* hoofd = new QVBoxLayout(this);
    auto* midden = new QHBoxLayout;
    MaakStatusGroep(this, {QStringLiteral("Nog te beoordelen"), QStringLiteral("Komt overeen"), QStringLiteral("Wijkt af"),
                           QStringLiteral("Afgehandeld"), QStringLiteral("Gearchiveerd")},
                    *this);
    // idClicked comes from a click by the user and not from setChecked, so ZetStatus can select an
    // item without marking the assessment as changed.
    connect(rgStatus, &QButtonGroup::idClicked, this, [this](int id) {
        m_status = HandAanslagStatus(id);
        AanslagVensterGewijzigd() = true;
    });
    midden->addWidget(gbStatusEKA);
    Frame = new TFrameAanslagen1(dm, this);
    midden->addWidget(Frame, 1);
    hoofd->addLayout(midden);
    MaakKnoppen(this, hoofd, *this);
    btnBezwaar->setEnabled(false);
    // Both step buttons just store pending changes here; this dialog shows a single assessment
    // from opening to closing.
    connect(btnVorige, &QPushButton::clicked, this, &TdlgShowAanslag::Bewaar);
    connect(btnVolgende, &QPushButton::clicked, this, &TdlgShowAanslag::Bewaar);

    TAanslagVergelijking& v = Frame->Vergelijking();
    try {
        v.SetAanslagID(aanslagID);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // When no assessment was loaded its ID is 0, and the window then shows the computed assessment
    // alone, without the status group.
    v.SetAlleenBerekend(v.Aanslag.ID == 0);
    setWindowTitle(AanslagTitel(v));
    if (v.AlleenBerekend) {
        m_status = 0;
        gbStatusEKA->hide();
    } else {
        const TBezwaarPagina pagina = VulBezwaarLabels(dm, *this);
        int s = v.Aanslag.WijktAf;
        // With an objection present, the status derived from it replaces the stored one, except
        // for a stored 999, which is kept.
        if (pagina.HeeftBezwaar && s != 999) s = pagina.AfgeleideStatus;
        ZetStatus(s);
    }
    // Comes after the mode has been set, since the visibility of both sides depends on it. The
    // flag is cleared once more below, so that the window opens as unchanged.
    Frame->KoppelVelden();
    AanslagVensterGewijzigd() = false;
}

TdlgShowAanslag::~TdlgShowAanslag() { AanslagVensterGewijzigd() = m_vorigGewijzigd; }

// The checked radio item counts while the status page is in front. On the objection page, or with
// no item checked, the status set last is returned, so a status without a radio item of its own is
// stored back as it was.
int TdlgShowAanslag::HuidigeStatus() const
{
    if (paginas->currentIndex() == 0 && rgStatus->checkedId() >= 0) return HandAanslagStatus(rgStatus->checkedId());
    return m_status;
}

// A status without a radio item has a negative index and checks nothing, but stays in m_status for
// HuidigeStatus. Statuses 7 and 10 bring the objection page to the front, any other the radio
// items.
void TdlgShowAanslag::ZetStatus(int status)
{
    m_status = status;
    const int index = HandAanslagStatusIndex(status);
    if (index >= 0) rgStatus->button(index)->setChecked(true);
    paginas->setCurrentIndex(status == 7 || status == 10 ? 1 : 0);
}

// Stores when something has changed. The fields go into the record first, then the record is
// stored with the current status. The flag is cleared after that succeeds, so after an error the
// next call tries again.
void TdlgShowAanslag::Bewaar()
{
    if (!AanslagVensterGewijzigd()) return;
    try {
        Frame->NeemVeldenOver();
        Frame->Vergelijking().SlaEKAOpInTavAanslagen(HuidigeStatus());
        AanslagVensterGewijzigd() = false;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan aanslag:\r\n") + FoutTekst(e));
    }
}

// The close button and Escape arrive here through accept, and the window's own close button
// through reject, so each of these ways out stores pending changes first.
void TdlgShowAanslag::done(int resultaat)
{
    Bewaar();
    QDialog::done(resultaat);
}

void TdlgShowAanslag::keyPressEvent(QKeyEvent* e)
{
    if (AanslagVensterHelp(e)) return;
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
        Bewaar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ------------------------------------------------------- comparison window

namespace {
// One letter per radio item, in the order of the items passed to MaakStatusGroep: button 3,
// "Opnieuw indienen", is "o". The click handler goes from id to letter and ZetStatusLetter from
// letter to id, so both lists must keep the same order and length.
const QString kLetters = QStringLiteral("nkwoag");
}

TfrmAanslagVerg::TfrmAanslagVerg(TTavDataModule& dm, QWidget* eigenaar) : QDialog(eigenaar), m_dm(dm)
{
    setObjectName(QStringLiteral("frmAanslagVerg"));
    setWindowTitle(QStringLiteral("Aanslag vergelijken"));
    auto* hoofd = new QVBoxLayout(this);
    auto* midden = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    MaakStatusGroep(this,
                    {QStringLiteral("Nog te beoordelen"), QStringLiteral("Komt overeen"), QStringLiteral("Wijkt af"),
                     QStringLiteral("Opnieuw indienen"), QStringLiteral("Afgehandeld"), QStringLiteral("Gearchiveerd")},
                    *this);
    connect(rgStatus, &QButtonGroup::idClicked, this, [this](int id) {
        m_letter = kLetters.mid(id, 1);
        AanslagVensterGewijzigd() = true;
    });
    links->addWidget(gbStatusEKA);
    auto* kopie = new QGridLayout;
    const auto kopieRij = [&](int r, const QString& tekst, QLabel*& waarde, const char* naam) {
        kopie->addWidget(new QLabel(tekst, this), r, 0);
        waarde = new QLabel(this);
        waarde->setObjectName(QLatin1String(naam));
        kopie->addWidget(waarde, r, 1);
    };
    kopieRij(0, QStringLiteral("Periode"), LAanslagperiode, "LAanslagperiode");
    kopieRij(1, QStringLiteral("Bestelnummer"), LBestelnummer, "LBestelnummer");
    kopieRij(2, QStringLiteral("Beconnummer"), LBeconnummer, "LBeconnummer");
    kopieRij(3, QStringLiteral("Belastingnummer"), LBelastingnummer, "LBelastingnummer");
    links->addLayout(kopie);
    cbxOnGelezen = new QCheckBox(QStringLiteral("Markeren als ongelezen"), this);
    cbxOnGelezen->setObjectName(QStringLiteral("cbxOnGelezen"));
    links->addWidget(cbxOnGelezen);
    midden->addLayout(links);
    Frame = new TFrameAanslagen1(dm, this);
    midden->addWidget(Frame, 1);
    hoofd->addLayout(midden);
    emToelichting = new QPlainTextEdit(this);
    emToelichting->setObjectName(QStringLiteral("emToelichting"));
    emToelichting->setMaximumHeight(70);
    connect(emToelichting, &QPlainTextEdit::textChanged, this, [this] {
        const QString tekst = emToelichting->toPlainText();
        // Cuts the text to 255 characters. Setting it emits textChanged again; that inner call
        // finds 255 characters, skips the cut and stores the text, so the recursion ends after one
        // step.
        if (tekst.size() > 255) emToelichting->setPlainText(tekst.left(255));
        Frame->Vergelijking().Aanslag.Toelichting = emToelichting->toPlainText();
    });
    hoofd->addWidget(emToelichting);
    MaakKnoppen(this, hoofd, *this);
    connect(btnBezwaar, &QPushButton::clicked, this, &TfrmAanslagVerg::BezwaarEnBeroep);
    // Stores pending changes before moving on, because the next assessment replaces the record in
    // the frame. Without a copy window there is no series to step through and the buttons do no
    // more than store.
    const auto stap = [this](bool vooruit) {
        if (AanslagVensterGewijzigd()) {
            Opslaan();
            AanslagVensterGewijzigd() = false;
        }
        if (KopieVenster) KopieVenster->Navigeer(vooruit);
    };
    // The handlers take a copy of `stap`, as the local lambda is gone once the constructor
    // returns.
    connect(btnVorige, &QPushButton::clicked, this, [stap] { stap(false); });
    connect(btnVolgende, &QPushButton::clicked, this, [stap] { stap(true); });
    // Registers this window as the open one, which ToonAanslagVergelijking reuses. The destroyed
    // signal undoes it, also for a window that lives on the stack.
    AanslagVergelijkingsVenster() = this;
    connect(this, &QObject::destroyed, [] { AanslagVergelijkingsVenster() = nullptr; });
}

// Checks the radio item for the letter and picks the page. m_letter has to be set first, because
// HuidigeStatus derives the status from it.
void TfrmAanslagVerg::ZetStatusLetter(const QString& letter)
{
    m_letter = letter.toLower();
    const qsizetype index = kLetters.indexOf(m_letter);
    // indexOf finds an empty string at position 0, so without the second test an empty letter
    // would check the first item.
    if (index >= 0 && !m_letter.isEmpty()) rgStatus->button(static_cast<int>(index))->setChecked(true);
    const int status = HuidigeStatus();
    paginas->setCurrentIndex(status == 7 || status == 9 || status == 10 || status == 15 || status == 17 ? 1 : 0);
}

int TfrmAanslagVerg::HuidigeStatus() const { return StatusVanLetter(m_letter); }

// Works from WijktAf in the record, so that must hold the right status before the call; ToonEKA
// puts the status of the copy there first.
void TfrmAanslagVerg::VulBezwaarPagina()
{
    VulBezwaarLabels(m_dm, *this);
    ZetStatusLetter(AanslagStatusLetter(Frame->Vergelijking().Aanslag.WijktAf));
}

void TfrmAanslagVerg::Toon()
{
    TAanslagVergelijking& v = Frame->Vergelijking();
    cbxOnGelezen->setChecked(false);
    // With signals on, setting the text would run the textChanged handler, which writes to the
    // record and may cut the text. Blocking them leaves the loaded record as it is.
    emToelichting->blockSignals(true);
    emToelichting->setPlainText(v.Aanslag.Toelichting);
    emToelichting->blockSignals(false);
    Frame->KoppelVelden();
}

// Shows a stored assessment by its id. One that refers to an electronic copy which can be read
// goes on to ToonEKA; any other is loaded directly, without copy details. An id for which nothing
// is loaded ends in the computed-only view.
void TfrmAanslagVerg::ToonAanslag(qint32 id)
{
    // Asking again for the assessment already shown changes nothing, so text being edited is not
    // overwritten by a reload.
    if (id == m_aanslagID) return;
    m_aanslagID = id;
    TAanslagVergelijking& v = Frame->Vergelijking();
    try {
        TAanslagRec rij;
        TTavEKARec eka;
        if (GetAanslag(m_dm, id, rij) && rij.EkaID != 0 && GetEKA(m_dm, rij.EkaID, eka, nullptr)) {
            ToonEKA(eka);
            return;
        }
        v.SetAanslagID(id);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    v.SetAlleenBerekend(v.Aanslag.ID == 0);
    setWindowTitle(AanslagTitel(v));
    const bool alleen = v.AlleenBerekend;
    // The window is reused for one assessment after another, so visibility is set in both
    // directions: a normal assessment after a computed-only one brings the widgets back.
    for (QWidget* w : std::initializer_list<QWidget*>{gbStatusEKA, LAanslagperiode, LBestelnummer, LBeconnummer,
                                                      LBelastingnummer, cbxOnGelezen, emToelichting})
        w->setVisible(!alleen);
    if (alleen) {
        m_letter.clear();
    } else {
        VulBezwaarPagina();
        // An assessment without a copy has no such details; clearing removes those of the copy
        // shown before.
        for (QLabel* l : {LAanslagperiode, LBestelnummer, LBeconnummer, LBelastingnummer}) l->clear();
    }
    Toon();
}

// Fills the window from an electronic copy: first the comparison for its client, year and id, then
// the details the copy itself supplies.
void TfrmAanslagVerg::ToonEKA(const TTavEKARec& eka)
{
    // A copy window that shows another copy is asked to switch first, and this call ends there.
    // The filling below runs when the copy window already shows this copy or when there is none,
    // so the two windows do not show different ones.
    if (KopieVenster && KopieVenster->GetoondeID() != eka.ID) {
        KopieVenster->ToonEKA(eka.ID);
        return;
    }
    TAanslagVergelijking& v = Frame->Vergelijking();
    try {
        v.SetKlantID(eka.KlantID);
        v.SetJaar(eka.Belastingjaar);
        v.SetEkaID(eka.ID);
        v.Vul_AanslagRec_CALC();
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Takes the id of the record found for the copy, so that a later ToonAanslag for the same id
    // sees that it is already on screen.
    m_aanslagID = v.Aanslag.ID;
    // These values come from the copy and overrule what was loaded, so they must be set after
    // Vul_AanslagRec_CALC and before VulBezwaarPagina and Toon bring the record to the screen.
    v.Aanslag.AanslagCode = eka.Aanslagsoort;
    v.Aanslag.EkaID = eka.ID;
    v.Aanslag.Aanslagnummer = eka.Aanslagnummer;
    v.Aanslag.WijktAf = eka.Status;
    v.SetDatum(eka.Dagtekening);
    v.SetAlleenBerekend(false);
    LAanslagperiode->setText(eka.Aanslagperiode);
    LBestelnummer->setText(QString::number(eka.Bestelnummer));
    LBeconnummer->setText(eka.BECONnr);
    LBelastingnummer->setText(FormatteerBSN(eka.FiNummer));
    for (QWidget* w : std::initializer_list<QWidget*>{gbStatusEKA, LAanslagperiode, LBestelnummer, LBeconnummer,
                                                      LBelastingnummer, cbxOnGelezen, emToelichting})
        w->show();
    // Compared in capitals, so "vi" counts as well. VI and VZ are named by their own code; other
    // copies take the name of the tax, in small letters to fit in the title.
    const QString code = eka.BelastingCode.toUpper();
    const QString middel = code == u"VI" || code == u"VZ" ? BelastingCodeOmschrijving(eka.BelastingCode)
                                                          : BelastingmiddelNaam(eka.BelastingSoort).trimmed().toLower();
    setWindowTitle(eka.Trefnaam + QStringLiteral(" - ") + AanslagSoortOmschrijving(eka.Aanslagsoort) + u' ' + middel +
                   u' ' + QString::number(eka.Belastingjaar));
    VulBezwaarPagina();
    Toon();
}

// Stores regardless of the changed flag; callers that want to skip an unchanged assessment test
// the flag themselves. An error is shown here and not passed on.
void TfrmAanslagVerg::Opslaan()
{
    try {
        Frame->NeemVeldenOver();
        Frame->Vergelijking().SlaEKAOpInTavAanslagen(HuidigeStatus());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan aanslag:\r\n") + FoutTekst(e));
    }
}

// Stores the assessment and leads to objection and appeal by one of three ways: through the copy
// window, through the result of this modal window, or by opening it directly.
void TfrmAanslagVerg::BezwaarEnBeroep()
{
    TAanslagVergelijking& v = Frame->Vergelijking();
    // A new assessment without any data needs a confirmation; any answer but Yes stops here. After
    // Yes the remark is put straight into the record, where it stays until storing, as
    // NeemVeldenOver does not touch the remark.
    if (v.Aanslag.ID == 0 && !v.HeeftGegevens()) {
        if (ToonMelding(QStringLiteral("In deze aanslag zijn nog geen gegevens ingevuld.\r\nWilt u toch in bezwaar gaan?."),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return;
        v.Aanslag.Toelichting = QStringLiteral("In Bezwaar");
        AanslagVensterGewijzigd() = true;
    }
    // With a copy window, that one is closed with kNaarBezwaar, so its caller learns where to go
    // next. Storing comes first because this path does not go through this window's own done.
    if (KopieVenster) {
        Opslaan();
        KopieVenster->done(kNaarBezwaar);
        return;
    }
    // Started with exec, the window hands kNaarBezwaar to whoever runs it; done takes care of the
    // storing.
    if (isModal()) {
        done(kNaarBezwaar);
        return;
    }
    Opslaan();
    // Read after storing, so that an id assigned by the storing is the one passed on.
    const qint32 id = v.Aanslag.ID;
    hide();
    OpenBezwaarVanAanslag(id);
}

// In the computed-only view there is nothing to store, so that one just closes.
void TfrmAanslagVerg::done(int resultaat)
{
    // Every close stores, also the one that leads to objection and appeal:
    // that dialog reads the assessment as stored.
    if (!Frame->Vergelijking().AlleenBerekend) {
        Opslaan();
        AanslagVensterGewijzigd() = false;
    }
    QDialog::done(resultaat);
}

// Escape goes through reject to done, so it stores like any other way of closing and does not
// throw changes away. The page keys step through the copies when there is a copy window; otherwise
// they keep their usual meaning.
void TfrmAanslagVerg::keyPressEvent(QKeyEvent* e)
{
    if (AanslagVensterHelp(e)) return;
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if ((e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) && KopieVenster) {
        KopieVenster->Navigeer(e->key() == Qt::Key_PageDown);
        return;
    }
    QDialog::keyPressEvent(e);
}

// A spontaneous event comes from the window system, for instance when a minimised window returns;
// the stored place is then not applied again, so the window stays where it is. PlaatsOpScherm runs
// last, to correct a stored place that no longer fits the screen.
void TfrmAanslagVerg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The place the user left it, except for a computed assessment alone.
    if (!e->spontaneous() && !Frame->Vergelijking().AlleenBerekend) VensterPositieGebruiker(this, objectName(), true);
    PlaatsOpScherm();
}

// Saves the place when the program hides the window, under the same conditions as showEvent reads
// it. A minimised window sends a spontaneous event and does not count.
void TfrmAanslagVerg::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous() && !Frame->Vergelijking().AlleenBerekend) VensterPositieGebruiker(this, objectName(), false);
    QDialog::hideEvent(e);
}

void TfrmAanslagVerg::PlaatsOpScherm()
{
    // Centred over its owner, a window as tall as this one stands on a small
    // screen with its title bar above the top: it keeps its whole frame in
    // the screen's free area and is no larger than that area.
    const QRect werk = VensterRuimte(this);
    QRect plek = geometry();
    // The size is first cut to the free area and then raised to the minimum size, so the minimum
    // wins on a screen that is too small for it.
    plek.setSize(plek.size().boundedTo(werk.size()).expandedTo(minimumSize()));
    // right() is the last column inside the rectangle, hence the + 1. With a free area from 0 to
    // 1919 and a window 800 wide at 1300, the left edge moves to 1120. The outer max wins when the
    // window is wider than the area, which keeps its left edge in view; the next line does the
    // same for the top.
    plek.moveLeft(std::max(werk.left(), std::min(plek.left(), werk.right() + 1 - plek.width())));
    plek.moveTop(std::max(werk.top(), std::min(plek.top(), werk.bottom() + 1 - plek.height())));
    if (plek != geometry()) setGeometry(plek);
}

// Uses the comparison window that is already there and returns 1 at once, without waiting for the
// user. Otherwise it runs a new window modally and returns its result, which is kNaarBezwaar when
// the user chose objection and appeal; the caller then has to open that.
int ToonAanslagVergelijking(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar)
{
    if (TfrmAanslagVerg* venster = AanslagVergelijkingsVenster()) {
        venster->ToonAanslag(aanslagID);
        venster->show();
        return 1;
    }
    TfrmAanslagVerg venster(dm, eigenaar);
    venster.ToonAanslag(aanslagID);
    return venster.exec();
}
