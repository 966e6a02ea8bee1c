/*
 * Lets the user choose an enterprise, a person and parts of the annual accounts, and sends them to
 * the printer, the preview, files or the editor. Showing the dialog loads the shared choice and
 * the report options into the controls, and NeemOver copies them back after a change. An output
 * first passes through Selecteer, which refreshes that shared state, works out the person and
 * selects the parts. The enterprise radio buttons have the index in the enterprise list as their
 * id, so the checked id leads straight to the enterprise. Hiding the dialog restores the
 * enterprise remembered at showing and writes the report settings.
 */
#include "shell/afdrukjaarstukkendialog.h"

#include "annualaccounts/ondernemingsrecord.h"
#include "controls/resultatenwindow.h"
#include "filing/rapportageinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukuitvoer.h"
#include "print/jaarstukafdruk.h"
#include "print/orvschermafwindow.h"
#include "returndoc/ondernemingen.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TAfdrukDialoogDiensten& D() { return AfdrukDialoogDiensten(); }
// Without a registered service the method is 0, which also leaves EenvoudigAfdrukken off in the
// constructor.
int AfdrukMethode() { return D().afdrukMethode ? D().afdrukMethode() : 0; }

// Goes through the registered service when there is one, otherwise straight to the list. An index
// outside the list, such as -1 or 3 in a list of three, changes nothing, so hideEvent can hand
// over its remembered index unchecked.
void WisselOnderneming(int index)
{
    if (index < 0 || index >= Ondernemingen().Aantal()) return;
    if (OnderdeelDiensten().wisselOnderneming)
        OnderdeelDiensten().wisselOnderneming(index);
    else
        Ondernemingen().ZetHuidigeIndex(index);
}

// The cursor shows the hourglass until the guard ends, also after an error.
struct TZandloper {
    // Qt stacks override cursors: this push needs exactly one pop, and a copy of the guard would
    // pop twice.
    TZandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TZandloper() { QApplication::restoreOverrideCursor(); }
};

// The id of a radio button is its position in `items`, so the ids can be stored as option values:
// "Model F" is 2 in TypeKnoppen and "partner" is 1 in VoorWieKnoppen. The button group comes back
// through `knoppen` and is owned by the box.
QGroupBox* RadioGroep(QWidget* ouder, const QString& titel, const QStringList& items, QButtonGroup*& knoppen)
{
    auto* box = new QGroupBox(titel, ouder);
    auto* laag = new QVBoxLayout(box);
    knoppen = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), box);
        knoppen->addButton(r, i);
        laag->addWidget(r);
    }
    return box;
}

}  // namespace

TfrmAfdrukJaarstukken::TfrmAfdrukJaarstukken(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmAfdrukJaarstukken"));
    setWindowTitle(QStringLiteral("Afdrukken jaarstukken"));
    if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->SetOpslagPrinter();
    AfdrukStaat().EenvoudigAfdrukken = AfdrukMethode() == 2;
    WinPrinterLees();

    const auto vakje = [this](const char* tekst, const char* naam) {
        auto* c = new QCheckBox(QString::fromUtf8(tekst), this);
        c->setObjectName(QLatin1String(naam));
        return c;
    };
    cbxBalans = vakje("Jaarstukken: Aangifte (verzendgegevens)", "cbxBalans");
    cbxBalansinvoer = vakje("Jaarstukken: Invoer en controle", "cbxBalansinvoer");
    CBXbtw = vakje("BTW-berekening", "CBXbtw");
    CbxJaarstukClassiek = vakje("Jaarstukken: Comm+Fiscaal", "CbxJaarstukClassiek");
    CbxBalanscompact = vakje("Jaarstukken: Commercieel rapport", "CbxBalanscompact");
    CbxMetvoorblad = vakje("Apart voorblad", "CbxMetvoorblad");
    CbxMetFor = vakje("Vermelding oudedagsreserve", "CbxMetFor");
    CbxMetSpecs = vakje("Inclusief specificaties ", "CbxMetSpecs");
    CkBxBtw = vakje("Inclusief BTW-berekening", "CkBxBtw");
    ErgTypeAfdruk = RadioGroep(this, QStringLiteral("Afdruk resultatenrekening volgens"),
                               {QStringLiteral("Bel.dienst"), QStringLiteral("Model E"), QStringLiteral("Model F")},
                               TypeKnoppen);
    ergVoorWie = RadioGroep(this, QStringLiteral("Afdruk voor"), {QStringLiteral("aangever"), QStringLiteral("partner")},
                            VoorWieKnoppen);
    // The box gets an empty layout here; VulOndernemingen adds the radio buttons to it at each
    // showing.
    rgOndernemingen = new QGroupBox(QStringLiteral("Onderneming"), this);
    new QVBoxLayout(rgOndernemingen);
    OndernemingKnoppen = new QButtonGroup(rgOndernemingen);
    LPartner = new QLabel(QStringLiteral(" >> Partner << "), this);
    LPartner->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    links->addWidget(rgOndernemingen);
    links->addWidget(ergVoorWie);
    links->addWidget(LPartner);
    for (QCheckBox* c : {cbxBalans, cbxBalansinvoer, CBXbtw, CbxJaarstukClassiek, CbxBalanscompact}) links->addWidget(c);
    auto* rapport = new QGroupBox(QStringLiteral("Instellingen Jaarstuk comm. rapport"), this);
    auto* r = new QVBoxLayout(rapport);
    for (QCheckBox* c : {CbxMetvoorblad, CbxMetFor, CbxMetSpecs, CkBxBtw}) r->addWidget(c);
    r->addWidget(ErgTypeAfdruk);
    links->addWidget(rapport);
    links->addStretch();

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    const auto knop = [this, knoppen](const char* tekst, const char* naam, auto werk) {
        auto* k = new QPushButton(QString::fromUtf8(tekst), this);
        k->setObjectName(QLatin1String(naam));
        // A push button in a QDialog is an auto-default button, so without this Enter could start
        // an output such as printing.
        k->setAutoDefault(false);
        knoppen->addWidget(k);
        connect(k, &QPushButton::clicked, this, werk);
        return k;
    };
    sbPrinter = knop("start &printen             ", "sbPrinter", [this] { Printen(); });
    sbVoorbeeld = knop("voorbeeld op &scherm", "sbVoorbeeld", [this] { Voorbeeld(); });
    sbEditor = knop("afdruk naar &editor", "sbEditor", [this] { Editor(); });
    sbBestand = knop("maak rtf-bestand", "sbBestand", [this] { Bestanden(false); });
    sbPdf = knop("maak .pdf-&bestanden", "sbPdf", [this] { Bestanden(true); });
    // The printer settings are read again afterwards, because the settings screen may have changed
    // what the constructor read.
    sbOpMaak = knop("&afdrukinstellingen ", "sbOpMaak", [] {
        if (D().afdrukInstellingen) D().afdrukInstellingen();
        WinPrinterLees();
    });
    sbPrinterInst = knop("printer &instellingen    ", "sbPrinterInst", [] {
        if (D().printerInstellingen) D().printerInstellingen();
    });
    knoppen->addStretch();
    sbHelp = knop("&help", "sbHelp", [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Jaarstukken_Afdrukken"));
    });
    bbTerug = knop("&Sluiten", "bbTerug", [this] { accept(); });
    sbPdf->setEnabled(KanPdfPrinten());
    // Whether these services exist is looked at once, here, so they must be registered before the
    // dialog is made.
    sbOpMaak->setEnabled(static_cast<bool>(D().afdrukInstellingen));
    sbPrinterInst->setEnabled(static_cast<bool>(D().printerInstellingen));

    // toggled also fires when the code calls setChecked, unlike idClicked below, which needs a
    // click by the user. That is why showEvent has to hold back NeemOver with m_laden, and why it
    // calls KiesOnderneming itself.
    for (QCheckBox* c : {cbxBalans, cbxBalansinvoer, CBXbtw, CbxJaarstukClassiek, CbxBalanscompact, CbxMetvoorblad,
                         CbxMetFor, CbxMetSpecs, CkBxBtw})
        connect(c, &QCheckBox::toggled, this, [this] { NeemOver(); });
    connect(TypeKnoppen, &QButtonGroup::idClicked, this, [this] { NeemOver(); });
    connect(VoorWieKnoppen, &QButtonGroup::idClicked, this, [this] {
        // NeemOver must come first: BepaalPersoon reads VoorWie from the shared choice, not from
        // the radio buttons.
        NeemOver();
        BepaalPersoon();
    });
    connect(OndernemingKnoppen, &QButtonGroup::idClicked, this, [this] { KiesOnderneming(); });
}

TfrmAfdrukJaarstukken::~TfrmAfdrukJaarstukken() = default;

void TfrmAfdrukJaarstukken::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Kept before the list is filled: VulOndernemingen checks the button of this enterprise, and
    // hideEvent makes it current again.
    m_vorigeOnderneming = Ondernemingen().HuidigeIndex();
    // While this is set NeemOver does nothing. Otherwise the first setChecked would copy the boxes
    // not yet loaded into the shared choice: with Aangifte and Invoer both stored as true,
    // checking cbxBalans would store Invoer as false, and the next line would then load that
    // false.
    m_laden = true;
    const TJaarstukAfdrukKeuze& k = JaarstukAfdrukKeuze();
    cbxBalans->setChecked(k.Aangifte);
    cbxBalansinvoer->setChecked(k.Invoer);
    CBXbtw->setChecked(k.Btw);
    CbxJaarstukClassiek->setChecked(k.Classiek);
    CbxBalanscompact->setChecked(k.Compact);
    // A stored value other than 1 counts as 0, so button() finds an existing button.
    VoorWieKnoppen->button(k.VoorWie == 1 ? 1 : 0)->setChecked(true);
    LeesRapportageOpties();
    const TRapportageOpties& o = RapportageOpties();
    CbxMetvoorblad->setChecked(o.MetVoorblad == 1);
    CbxMetFor->setChecked(o.MetFor == 1);
    CbxMetSpecs->setChecked(o.MetSpecs == 1);
    CkBxBtw->setChecked(o.MetBtw == 1);
    // A stored form without a button, such as 5, gives nullptr and leaves the group as it was.
    if (QAbstractButton* b = TypeKnoppen->button(o.WelkeVorm)) b->setChecked(true);
    m_laden = false;
    VulOndernemingen();
    KiesOnderneming();
}

void TfrmAfdrukJaarstukken::hideEvent(QHideEvent* e)
{
    WisselOnderneming(m_vorigeOnderneming);
    SchrijfRapportageInstellingen();
    QDialog::hideEvent(e);
}

// Rebuilds the radio buttons from the current list, leaving out enterprises without annual
// accounts. Deleting a button also takes it out of its button group and layout.
void TfrmAfdrukJaarstukken::VulOndernemingen()
{
    for (QRadioButton* r : m_ondernemingen) delete r;
    m_ondernemingen.clear();
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        auto* r = new QRadioButton(OndernemingNaam(o), rgOndernemingen);
        // The id is the index in the full list, not the position on screen: when the second of
        // three enterprises is left out, the ids are 0 and 2.
        OndernemingKnoppen->addButton(r, i);
        rgOndernemingen->layout()->addWidget(r);
        m_ondernemingen.push_back(r);
        if (i == m_vorigeOnderneming) r->setChecked(true);
    }
    // The enterprise that was current may have been left out; then the first one shown is checked.
    // With no enterprise at all checkedId stays -1, which the callers test.
    if (!m_ondernemingen.empty() && !OndernemingKnoppen->checkedButton()) m_ondernemingen.front()->setChecked(true);
    // Room for 18 pixels per button plus 24 for the frame and title: three enterprises give 78.
    rgOndernemingen->setMinimumHeight(18 * static_cast<int>(m_ondernemingen.size()) + 24);
}

void TfrmAfdrukJaarstukken::BepaalPersoon()
{
    const int index = OndernemingKnoppen->checkedId();
    // m_persoon keeps its earlier value here; Selecteer stops on the same condition, so that value
    // is not used for output.
    if (index < 0) return;
    m_persoon = BepaalJaarstukPersoon(index, JaarstukAfdrukKeuze().VoorWie);
    LPartner->setVisible(m_persoon == 1);
}

void TfrmAfdrukJaarstukken::KiesOnderneming()
{
    const int index = OndernemingKnoppen->checkedId();
    // The choice between the two persons is offered only for owner value 2. For another owner
    // VoorWie is still passed to BepaalJaarstukPersoon, which settles the person.
    const bool beide = index >= 0 && Ondernemingen().Onderneming(index).Eigenaar() == 2;
    ergVoorWie->setVisible(beide);
    BepaalPersoon();
    // BepaalPersoon returned early in this case and left the label as it was.
    if (index < 0) LPartner->setVisible(false);
}

void TfrmAfdrukJaarstukken::NeemOver()
{
    if (m_laden) return;
    TJaarstukAfdrukKeuze& k = JaarstukAfdrukKeuze();
    k.Aangifte = cbxBalans->isChecked();
    k.Invoer = cbxBalansinvoer->isChecked();
    k.Btw = CBXbtw->isChecked();
    k.Classiek = CbxJaarstukClassiek->isChecked();
    k.Compact = CbxBalanscompact->isChecked();
    // checkedId is -1 when no button is checked; that becomes 0, here and for WelkeVorm below.
    k.VoorWie = VoorWieKnoppen->checkedId() == 1 ? 1 : 0;
    TRapportageOpties& o = RapportageOpties();
    o.MetVoorblad = CbxMetvoorblad->isChecked() ? 1 : 0;
    o.MetFor = CbxMetFor->isChecked() ? 1 : 0;
    o.MetSpecs = CbxMetSpecs->isChecked() ? 1 : 0;
    o.MetBtw = CkBxBtw->isChecked() ? 1 : 0;
    o.WelkeVorm = std::max(0, TypeKnoppen->checkedId());
}

// The gate before each output: false means that nothing may be produced. The controls are copied
// and the person is worked out again, so the selection does not depend on which signals ran
// before. `werkwoord` is handed on to the selection as the name of the output.
bool TfrmAfdrukJaarstukken::Selecteer(const QString& werkwoord)
{
    NeemOver();
    BepaalPersoon();
    if (OndernemingKnoppen->checkedId() < 0) return false;
    return SelecteerJaarstukOnderdelen(JaarstukAfdrukKeuze(), m_persoon, werkwoord);
}

void TfrmAfdrukJaarstukken::Printen()
{
    if (!Selecteer(QStringLiteral("afdrukken"))) return;
    // The method is asked for at the click, not remembered from the constructor.
    DrukJaarstukOnderdelenAf(m_persoon, AfdrukMethode());
}

void TfrmAfdrukJaarstukken::Voorbeeld()
{
    if (!Selecteer(QStringLiteral("het afdrukvoorbeeld"))) return;
    // The preview opens only when its preparation reports success.
    if (BereidVoorbeeldVoor(AfdrukMethode())) ToonVoorbeeld();
}

void TfrmAfdrukJaarstukken::ToonVoorbeeld()
{
    TfrmOrvSchermAf venster(this);
    venster.exec();
}

void TfrmAfdrukJaarstukken::Bestanden(bool pdf)
{
    if (!Selecteer(QStringLiteral("afdruk naar bestand"))) return;
    const QStringList regels = BestandenOverzicht(MaakJaarstukBestanden(m_persoon, pdf));
    // An empty overview opens no window.
    if (!regels.isEmpty()) ToonBestanden(regels);
}

void TfrmAfdrukJaarstukken::ToonBestanden(const QStringList& regels)
{
    ToonResultatenMetKop(regels, windowTitle(), QStringLiteral("Aangemaakte editorbestanden"), QString());
}

void TfrmAfdrukJaarstukken::Editor()
{
    if (!Selecteer(QStringLiteral("Editor"))) return;
    {
        // The block ends the hourglass before the editor opens; without it the wait cursor would
        // stay on during OpenEditor.
        TZandloper zandloper;
        MaakEditorDocumenten(OnderdeelStaat().GekozenOnderdelen);
    }
    OpenEditor(0);
}
