/*
 * Builds a window around the shared AfdrukInstellingen() and works on those settings directly,
 * without a copy of its own. The constructor makes and connects the controls; the first show loads
 * the settings. From then on two methods carry the values: NeemOver from controls to settings,
 * Ververs from settings to controls, after which Ververs also recalculates the engine and redraws
 * groups, examples and store. m_laden is true while controls are being filled and keeps their
 * signals from starting that round again. Closing, by whatever button, runs through done(), which
 * saves the settings.
 */
#include "print/afdrukinstellingendialog.h"

#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "foundation/tavinifile.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 2013;

// The range also limits what the dialog can store: QSpinBox clamps a value set from outside. With
// 6 to 24, a stored size of 30 shows as 24, and the next NeemOver writes 24 back.
QSpinBox* Grootte(QWidget* ouder, int min, int max)
{
    auto* s = new QSpinBox(ouder);
    s->setRange(min, max);
    return s;
}

// Gives each radio button its list index as id, and that id is what NeemOver stores in the
// settings. The order of the texts is therefore part of the stored format: with Geen, Dun, Vet a
// click on Vet stores 2. Add new choices at the end.
QButtonGroup* Keuzes(QGroupBox* groep, const QStringList& teksten)
{
    auto* knoppen = new QButtonGroup(groep);
    auto* lay = new QVBoxLayout(groep);
    for (int i = 0; i < teksten.size(); ++i) {
        auto* r = new QRadioButton(teksten[i], groep);
        knoppen->addButton(r, i);
        lay->addWidget(r);
    }
    lay->addStretch();
    return knoppen;
}

// A value without a button leaves the group as it was: button() then returns null. With nothing
// checked, checkedId() is -1, which NeemOver takes as a reason to keep the stored value.
void ZetKeuze(QButtonGroup* groep, int waarde)
{
    if (QAbstractButton* k = groep->button(waarde)) k->setChecked(true);
}

// The size is kept at 1 or more because QFont refuses a point size of zero or less.
QFont VoorbeeldFont(const QString& naam, int grootte, bool vet, bool cursief, bool onderstreept)
{
    QFont f(QtFamilie(naam));
    f.setPointSize(qMax(1, grootte));
    f.setBold(vet);
    f.setItalic(cursief);
    f.setUnderline(onderstreept);
    return f;
}

}  // namespace

TfrmPrIns::TfrmPrIns(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmPrIns"));
    setWindowTitle(QStringLiteral("Afdrukinstellingen"));
    // Copied before the first show, which may switch groups off in the shared Aangeboden; done()
    // puts this copy back. A caller therefore has to choose its groups before it constructs the
    // dialog: a choice made later is lost on closing.
    m_aangebodenVooraf = AfdrukInstellingenOpslag().Aangeboden;

    // Left: the fonts.
    auto* links = new QVBoxLayout;
    gbLettertype = new QGroupBox(QStringLiteral("Lettertype"), this);
    cmBxLettertype = new QComboBox(gbLettertype);
    (new QVBoxLayout(gbLettertype))->addWidget(cmBxLettertype);
    links->addWidget(gbLettertype);

    gbStandaard = new QGroupBox(QStringLiteral("Standaardtekst"), this);
    {
        auto* lay = new QHBoxLayout(gbStandaard);
        kgStandaardGrootte = Grootte(gbStandaard, 6, 16);
        lblStandaardVoorbeeld = new QLabel(gbStandaard);
        lay->addWidget(new QLabel(QStringLiteral("Grootte"), gbStandaard));
        lay->addWidget(kgStandaardGrootte);
        lay->addWidget(lblStandaardVoorbeeld, 1);
    }
    links->addWidget(gbStandaard);

    // Builds one heading group and adds it to the left column, so the order of the calls is the
    // order on screen. Row 0 of the grid holds the size and the three style boxes, row 1 the
    // example across all five columns; rows from 2 on are free for extras.
    auto maakKop = [&](TKopControls& k, const QString& titel) {
        k.groep = new QGroupBox(titel, this);
        auto* lay = new QGridLayout(k.groep);
        lay->setContentsMargins(6, 2, 6, 2);
        lay->setVerticalSpacing(2);
        k.grootte = Grootte(k.groep, 6, 24);
        k.vet = new QCheckBox(QStringLiteral("Vet"), k.groep);
        k.cursief = new QCheckBox(QStringLiteral("Cursief"), k.groep);
        k.onderstreept = new QCheckBox(QStringLiteral("Onderstreept"), k.groep);
        k.voorbeeld = new QLabel(k.groep);
        lay->addWidget(new QLabel(QStringLiteral("Grootte"), k.groep), 0, 0);
        lay->addWidget(k.grootte, 0, 1);
        lay->addWidget(k.vet, 0, 2);
        lay->addWidget(k.cursief, 0, 3);
        lay->addWidget(k.onderstreept, 0, 4);
        lay->addWidget(k.voorbeeld, 1, 0, 1, 5);
        links->addWidget(k.groep);
    };
    maakKop(Kop1, QStringLiteral("Kopjes boven vragen bijlage / rapport"));
    maakKop(Kop2, QStringLiteral("Kopjes boven vragen aangiftebiljet"));
    maakKop(SubKop, QStringLiteral("Kop hoofdonderdelen bijlage / rapport"));
    cbSubKopRechts = new QCheckBox(QStringLiteral("Rechts plaatsen"), SubKop.groep);
    cbSubKopKapitaal = new QCheckBox(QStringLiteral("Kapitaal"), SubKop.groep);
    {
        // The cast relies on maakKop having given the group a QGridLayout; another layout type
        // there would make it invalid. Both boxes go in row 2, below the example.
        auto* lay = static_cast<QGridLayout*>(SubKop.groep->layout());
        lay->addWidget(cbSubKopRechts, 2, 0, 1, 2);
        lay->addWidget(cbSubKopKapitaal, 2, 2, 1, 2);
    }
    maakKop(PaginaKop, QStringLiteral("Paginahoofd"));
    links->addStretch();

    // Right: rules, shading, currency and the general options.
    auto* rechts = new QGridLayout;
    gbLijnen = new QGroupBox(QStringLiteral("Lijnen"), this);
    ergLijnen = Keuzes(gbLijnen, {QStringLiteral("Geen"), QStringLiteral("Dun"), QStringLiteral("Vet")});
    gbAfln = new QGroupBox(QStringLiteral("Lijnen onder totalen"), this);
    ErgAfln = Keuzes(gbAfln, {QStringLiteral("Geen"), QStringLiteral("Dun"), QStringLiteral("Vet")});
    gbRaster = new QGroupBox(QStringLiteral("Raster op aangiftebiljet"), this);
    ergRaster = Keuzes(gbRaster, {QStringLiteral("Geen"), QStringLiteral("Licht"), QStringLiteral("Normaal"),
                                  QStringLiteral("Donker")});
    gbValuta = new QGroupBox(QStringLiteral("Valutateken"), this);
    ergValuta = Keuzes(gbValuta, {QStringLiteral("Niet"), QStringLiteral("Letter"), QStringLiteral("Symbool")});
    rechts->addWidget(gbLijnen, 0, 0);
    rechts->addWidget(gbAfln, 0, 1);
    rechts->addWidget(gbRaster, 1, 0);
    rechts->addWidget(gbValuta, 1, 1);

    gbAlgemeen = new QGroupBox(QStringLiteral("Algemeen"), this);
    {
        auto* lay = new QGridLayout(gbAlgemeen);
        cbNulAfdruk = new QCheckBox(QStringLiteral("Druk nul af"), gbAlgemeen);
        cbKantNaam = new QCheckBox(QStringLiteral("Kantoornaam boven rapport"), gbAlgemeen);
        cbNihilPrint = new QCheckBox(QStringLiteral("Tekst \"NIHIL\" afdrukken"), gbAlgemeen);
        kgLinkerM = Grootte(gbAlgemeen, 0, 15);
        kgBovenM = Grootte(gbAlgemeen, 0, 20);
        kgOnderM = Grootte(gbAlgemeen, 0, 20);
        lay->addWidget(cbNulAfdruk, 0, 0, 1, 2);
        lay->addWidget(cbKantNaam, 1, 0, 1, 2);
        lay->addWidget(cbNihilPrint, 2, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Linkermarge"), gbAlgemeen), 3, 0);
        lay->addWidget(kgLinkerM, 3, 1);
        lay->addWidget(new QLabel(QStringLiteral("Bovenmarge"), gbAlgemeen), 4, 0);
        lay->addWidget(kgBovenM, 4, 1);
        lay->addWidget(new QLabel(QStringLiteral("Ondermarge"), gbAlgemeen), 5, 0);
        lay->addWidget(kgOnderM, 5, 1);
    }
    rechts->addWidget(gbAlgemeen, 2, 0, 1, 2);

    gbRapportKoppen = new QGroupBox(QStringLiteral("Kopje boven rapport en Jaarrekening"), this);
    {
        auto* lay = new QVBoxLayout(gbRapportKoppen);
        edRKopIB = new QLineEdit(gbRapportKoppen);
        edRKopVB = new QLineEdit(gbRapportKoppen);
        // The same limit of 40 characters is applied again in NeemOver; change both together.
        edRKopIB->setMaxLength(40);
        edRKopVB->setMaxLength(40);
        lay->addWidget(edRKopIB);
        lay->addWidget(edRKopVB);
    }
    rechts->addWidget(gbRapportKoppen, 3, 0, 1, 2);

    auto* opslag = new QGroupBox(this);
    {
        auto* lay = new QVBoxLayout(opslag);
        cbOpslaanInDb = new QCheckBox(QStringLiteral("Afdrukinstellingen in de database opslaan"), opslag);
        lblOpslag = new QLabel(opslag);
        lblMap = new QLabel(opslag);
        lblMap->setWordWrap(true);
        btnOpslaggebied = new QPushButton(QStringLiteral("&Opslaggebied wijzigen..."), opslag);
        btnOphalen = new QPushButton(QStringLiteral("Ophalen uit ander bestand"), opslag);
        btnOphalen->setToolTip(QStringLiteral("Afdrukinstellingen in bestand openen"));
        auto* knoppen = new QHBoxLayout;
        knoppen->addWidget(btnOpslaggebied);
        knoppen->addWidget(btnOphalen);
        lay->addWidget(cbOpslaanInDb);
        lay->addWidget(lblOpslag);
        lay->addWidget(lblMap);
        lay->addLayout(knoppen);
    }
    rechts->addWidget(opslag, 4, 0, 1, 2);
    rechts->setRowStretch(5, 1);

    cbWysiwyg = new QCheckBox(QStringLiteral("De papierafmetingen van de printer gebruiken"), this);
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    auto* onder = new QHBoxLayout;
    onder->addWidget(cbWysiwyg);
    onder->addStretch();
    onder->addWidget(btnHelp);
    onder->addWidget(btnOK);

    auto* kolommen = new QHBoxLayout;
    // The two columns were made without a parent; adding them here, and kolommen to hoofd below,
    // hands them over to the window's layout.
    kolommen->addLayout(links, 1);
    kolommen->addLayout(rechts, 1);
    auto* hoofd = new QVBoxLayout(this);
    // The taller of the two columns sets the window's height: kept close, so
    // that the window fits a screen of 800 pixels high.
    hoofd->setContentsMargins(6, 6, 6, 6);
    rechts->setVerticalSpacing(2);
    links->setSpacing(2);
    hoofd->addLayout(kolommen);
    hoofd->addLayout(onder);

    // Every edit goes into the settings and is applied at once.
    auto gewijzigd = [this] {
        if (m_laden) return;
        NeemOver();
        Ververs();
    };
    for (QSpinBox* s : {kgStandaardGrootte, Kop1.grootte, Kop2.grootte, SubKop.grootte, PaginaKop.grootte, kgLinkerM,
                        kgBovenM, kgOnderM})
        connect(s, &QSpinBox::valueChanged, this, gewijzigd);
    for (QCheckBox* c : {cbWysiwyg, Kop1.vet, Kop1.cursief, Kop1.onderstreept, Kop2.vet, Kop2.cursief, Kop2.onderstreept,
                         SubKop.vet, SubKop.cursief, SubKop.onderstreept, PaginaKop.vet, PaginaKop.cursief,
                         PaginaKop.onderstreept, cbSubKopRechts, cbSubKopKapitaal, cbNulAfdruk, cbKantNaam, cbNihilPrint})
        connect(c, &QCheckBox::toggled, this, gewijzigd);
    // idClicked comes only from a click by the user, not from the setChecked in ZetKeuze.
    for (QButtonGroup* g : {ergLijnen, ErgAfln, ergRaster})
        connect(g, &QButtonGroup::idClicked, this, gewijzigd);
    // The question about the screen comes before the choice is stored. ValutaGewijzigd can work
    // that early because it reads the checked button and not the settings.
    connect(ergValuta, &QButtonGroup::idClicked, this, [this, gewijzigd] {
        if (m_laden) return;
        ValutaGewijzigd();
        gewijzigd();
    });
    connect(cmBxLettertype, &QComboBox::currentTextChanged, this, gewijzigd);
    // editingFinished and not textChanged: Ververs calls setText, which moves the cursor to the
    // end, and that would disturb typing after each character.
    for (QLineEdit* e : {edRKopIB, edRKopVB}) connect(e, &QLineEdit::editingFinished, this, gewijzigd);
    // Kept out of the general handler because this box is no print setting but chooses the store,
    // which means saving and reading again. NeemOver does not read it.
    connect(cbOpslaanInDb, &QCheckBox::clicked, this, [this] {
        if (!m_laden) OpslagInDatabaseGeklikt();
    });
    connect(btnOpslaggebied, &QPushButton::clicked, this, &TfrmPrIns::OpslaggebiedWijzigen);
    connect(btnOphalen, &QPushButton::clicked, this, &TfrmPrIns::OphalenUitAnderBestand);
    // accept() and reject() both end in done(), so Escape and the window's close button save the
    // settings just as OK does.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [] {
        // The help service is optional; without it the button does nothing.
        if (HelpDiensten().toonContext) HelpDiensten().toonContext(kHelpContext);
    });
    setProperty("helpOnderwerp", QStringLiteral("Opmaak_lettertypen"));
}

TfrmPrIns::~TfrmPrIns() = default;

// A show event also comes when a hidden window is shown again. m_getoond limits the loading to the
// first one, so that a later show does not read the settings again over the edits made so far.
void TfrmPrIns::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_getoond) return;
    m_getoond = true;
    EersteKeerGetoond();
}

// Loads the settings and the font list, and leaves the filling of the controls to Ververs. This
// waits for the first show and not the constructor, so that a dialog that is only constructed
// reads nothing and, by the test in done(), saves nothing.
void TfrmPrIns::EersteKeerGetoond()
{
    m_laden = true;
    WinPrinterLees();
    QStringList lijst = BeschikbareLettertypen();
    lijst.sort(Qt::CaseInsensitive);
    lijst.removeDuplicates();
    QString font = AfdrukInstellingen().HetFont;
    // In plain mode the font is not checked, since the condition stops at its first part. When the
    // check fails the dialog closes with m_laden still true; done() sees that and does not copy
    // the unfilled controls into the settings.
    if (!AfdrukStaat().EenvoudigAfdrukken && !ControleerLettertype(lijst, font)) {
        reject();
        return;
    }
    AfdrukInstellingen().HetFont = font;
    // Adding items to an empty combo box selects the first one and raises currentTextChanged.
    // Without m_laden that would replace HetFont by the first font of the list, before Ververs
    // selects the right one.
    cmBxLettertype->addItems(lijst);
    if (AfdrukStaat().EenvoudigAfdrukken) {
        // This is a reference to the shared record, so the groups are switched off for the whole
        // program until done() restores them. LijnOnderGetal is not changed here and keeps the
        // caller's choice.
        TAangebodenGroepen& a = AfdrukInstellingenOpslag().Aangeboden;
        a.Lettertype = a.Raster = a.LijnSoort = a.StandaardGr = false;
        a.Kop1 = a.Kop2 = a.SubKop = a.PaginaKop = false;
        setFixedWidth(348);
    }
    Ververs();
}

// Shows the settings in the controls and lets the rest of the window follow. It can be called at
// any time after a change to the settings; it sets m_laden itself and ends with false, which is
// also what opens the dialog for edits after the first load.
void TfrmPrIns::Ververs()
{
    // Has to precede the first setter. Otherwise the signal of, say, the first changed check box
    // would run NeemOver while the other controls still hold old values, and those would overwrite
    // the settings not yet shown.
    m_laden = true;
    const TAfdrukInstellingen& i = AfdrukInstellingen();
    cbWysiwyg->setChecked(i.Wysiwyg == 1);
    cbOpslaanInDb->setChecked(InstellingenInDatabase());
    cmBxLettertype->setCurrentText(i.HetFont);
    kgStandaardGrootte->setValue(i.StandaardGr);
    auto toonKop = [](TKopControls& k, const TKopInstelling& w) {
        k.grootte->setValue(w.Grootte);
        k.vet->setChecked(w.Vet != 0);
        k.cursief->setChecked(w.Cursief != 0);
        k.onderstreept->setChecked(w.Onderstreept != 0);
    };
    toonKop(Kop1, i.Kop1);
    toonKop(Kop2, i.Kop2);
    toonKop(SubKop, i.SubKop);
    toonKop(PaginaKop, i.PaginaKop);
    cbSubKopRechts->setChecked(i.SubKopRechts != 0);
    cbSubKopKapitaal->setChecked(i.SubKopKapitaal != 0);
    // There is no button for a negative LijnSoort, so it shows as the first choice, 0.
    ZetKeuze(ergLijnen, i.LijnSoort < 0 ? 0 : i.LijnSoort);
    ZetKeuze(ErgAfln, i.LijnOnderGetal);
    ZetKeuze(ergRaster, i.RasterZ);
    ZetKeuze(ergValuta, i.ValSymAfdruk);
    cbNulAfdruk->setChecked(i.NulAfdruk != 0);
    cbKantNaam->setChecked(i.KantNaamErboven != 0);
    cbNihilPrint->setChecked(i.Nihilprint != 0);
    kgLinkerM->setValue(i.LinkerM);
    kgBovenM->setValue(i.BovenM);
    kgOnderM->setValue(i.OnderM);
    edRKopIB->setText(i.RKopIB);
    edRKopVB->setText(i.RKopVB);
    // The engine follows the edited values at once.
    WinPrinterCalc();
    ToonGroepen();
    ToonVoorbeelden();
    ToonOpslag();
    m_laden = false;
}

// The counterpart of Ververs: a setting added to one has to be added to the other, or it is never
// shown or never stored. It reads all controls, also those of hidden groups, which hold the values
// Ververs last put there.
void TfrmPrIns::NeemOver()
{
    TAfdrukInstellingen& i = AfdrukInstellingen();
    i.Wysiwyg = cbWysiwyg->isChecked() ? 1 : 0;
    // An empty text means that the list has no fonts; the stored font name then stays.
    if (!cmBxLettertype->currentText().isEmpty()) i.HetFont = cmBxLettertype->currentText().left(40);
    i.StandaardGr = kgStandaardGrootte->value();
    auto neemKop = [](const TKopControls& k, TKopInstelling& w) {
        w.Grootte = k.grootte->value();
        w.Vet = k.vet->isChecked() ? 1 : 0;
        w.Cursief = k.cursief->isChecked() ? 1 : 0;
        w.Onderstreept = k.onderstreept->isChecked() ? 1 : 0;
    };
    neemKop(Kop1, i.Kop1);
    neemKop(Kop2, i.Kop2);
    neemKop(SubKop, i.SubKop);
    neemKop(PaginaKop, i.PaginaKop);
    i.SubKopRechts = cbSubKopRechts->isChecked() ? 1 : 0;
    i.SubKopKapitaal = cbSubKopKapitaal->isChecked() ? 1 : 0;
    // Without a checked button checkedId() is -1; the stored value then stays, for this group and
    // the three below.
    if (ergLijnen->checkedId() >= 0) i.LijnSoort = ergLijnen->checkedId();
    if (ErgAfln->checkedId() >= 0) i.LijnOnderGetal = ErgAfln->checkedId();
    if (ergRaster->checkedId() >= 0) i.RasterZ = ergRaster->checkedId();
    if (ergValuta->checkedId() >= 0) i.ValSymAfdruk = ergValuta->checkedId();
    i.NulAfdruk = cbNulAfdruk->isChecked() ? 1 : 0;
    i.KantNaamErboven = cbKantNaam->isChecked() ? 1 : 0;
    i.Nihilprint = cbNihilPrint->isChecked() ? 1 : 0;
    i.LinkerM = kgLinkerM->value();
    i.BovenM = kgBovenM->value();
    i.OnderM = kgOnderM->value();
    i.RKopIB = edRKopIB->text().left(40);
    i.RKopVB = edRKopVB->text().left(40);
}

// Runs on each Ververs, so a changed Aangeboden shows after the next edit. The margins are only
// disabled and stay visible, while the other groups and boxes disappear.
void TfrmPrIns::ToonGroepen()
{
    const TAangebodenGroepen& a = AfdrukInstellingenOpslag().Aangeboden;
    gbLettertype->setVisible(a.Lettertype);
    gbStandaard->setVisible(a.StandaardGr);
    Kop1.groep->setVisible(a.Kop1);
    Kop2.groep->setVisible(a.Kop2);
    SubKop.groep->setVisible(a.SubKop);
    PaginaKop.groep->setVisible(a.PaginaKop);
    gbLijnen->setVisible(a.LijnSoort);
    gbAfln->setVisible(a.LijnOnderGetal);
    gbRaster->setVisible(a.Raster);
    gbValuta->setVisible(a.Valuta);
    cbNulAfdruk->setVisible(a.Nul);
    cbKantNaam->setVisible(a.KantNaam);
    cbNihilPrint->setVisible(a.Nihil);
    kgLinkerM->setEnabled(a.LinkerM);
    kgBovenM->setEnabled(a.BovenM);
    kgOnderM->setEnabled(a.OnderM);
    gbRapportKoppen->setVisible(a.RapportKoppen);
}

// Draws from the settings and not from the controls, so it has to run after NeemOver to show a new
// edit.
void TfrmPrIns::ToonVoorbeelden()
{
    const TAfdrukInstellingen& i = AfdrukInstellingen();
    const QString voorbeeld = QStringLiteral("\"voorbeeld\" ");
    lblStandaardVoorbeeld->setText(voorbeeld);
    lblStandaardVoorbeeld->setFont(VoorbeeldFont(i.HetFont, i.StandaardGr, false, false, false));
    auto toon = [&](TKopControls& k, const TKopInstelling& w, const QString& tekst) {
        k.voorbeeld->setText(tekst);
        k.voorbeeld->setFont(VoorbeeldFont(i.HetFont, w.Grootte, w.Vet != 0, w.Cursief != 0, w.Onderstreept != 0));
    };
    toon(Kop1, i.Kop1, voorbeeld);
    toon(Kop2, i.Kop2, voorbeeld);
    // Without capitals the example is put in lower case, so that the effect of the Kapitaal box is
    // visible at once.
    toon(SubKop, i.SubKop, i.SubKopKapitaal != 0 ? voorbeeld.toUpper() : voorbeeld.toLower());
    toon(PaginaKop, i.PaginaKop, voorbeeld);
}

// Shows where the settings are kept: in the database, in a file for all users, in a usable folder,
// or in a folder that still has to be chosen. Each branch sets text, style and button state in
// full, because the same labels are used again after a change of store.
void TfrmPrIns::ToonOpslag()
{
    const TAfdrukInstellingenVensterDiensten& d = AfdrukInstellingenVensterDiensten();
    // The folder and its button mean nothing for the database. They are hidden here and shown
    // again below, since the user can switch back while the dialog is open.
    if (InstellingenInDatabase()) {
        lblOpslag->setText(QStringLiteral("Afdrukinstellingen"));
        lblMap->hide();
        btnOpslaggebied->hide();
        return;
    }
    const QString bestand = PrinterBestand();
    lblOpslag->setText(QStringLiteral("Bestand afdrukinstellingen (") + QFileInfo(bestand).fileName() + u')');
    lblMap->show();
    btnOpslaggebied->show();
    const QString map = QFileInfo(bestand).path();
    // The service is optional; without it the settings count as the user's own and the folder is
    // judged. When they hold for all users the folder cannot be changed here.
    if (d.mapVoorAlleGebruikers && d.mapVoorAlleGebruikers()) {
        lblMap->setText(QStringLiteral("Instelling geldt voor alle gebruikers"));
        lblMap->setStyleSheet(QString());
        btnOpslaggebied->setEnabled(false);
    } else if (IsBruikbareMap(map, false)) {
        lblMap->setText(DisplayPath(map));
        lblMap->setStyleSheet(QString());
        btnOpslaggebied->setEnabled(true);
    } else {
        lblMap->setText(QStringLiteral("Klik op Opslaggebied wijzigen om een opslaggebied te kiezen"));
        lblMap->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        btnOpslaggebied->setEnabled(true);
    }
}

// By the time this runs the box already has its new state, while the store is still the old one.
// NeemOver and the save use that old store; only then does the service switch, and reading again
// replaces the values in memory.
void TfrmPrIns::OpslagInDatabaseGeklikt()
{
    const TAfdrukInstellingenVensterDiensten& d = AfdrukInstellingenVensterDiensten();
    // Without the service no switch is possible; Ververs sets the box back to the store in use.
    if (!d.zetInDatabase) {
        Ververs();
        return;
    }
    NeemOver();
    // The settings go to the store being left, then come from the chosen
    // one (the file while the database has none yet).
    BewaarAfdrukInstellingen();
    d.zetInDatabase(cbOpslaanInDb->isChecked());
    WinPrinterLees();
    Ververs();
}

int TfrmPrIns::VraagBestaandBestand()
{
    QMessageBox vraag(QMessageBox::Question, QStringLiteral("Afdrukinstellingen"),
                      QStringLiteral("In het gekozen opslaggebied is een bestand met printerinstellingen aanwezig"),
                      QMessageBox::Cancel, this);
    vraag.setInformativeText(QStringLiteral("Wat wilt u met dit bestand doen?"));
    QPushButton* openen = vraag.addButton(QStringLiteral("Openen en deze printerinstellingen gebruiken"), QMessageBox::AcceptRole);
    QPushButton* overschrijven =
        vraag.addButton(QStringLiteral("Overschrijven met de huidige instellingen"), QMessageBox::DestructiveRole);
    vraag.exec();
    // The buttons are compared by pointer because the two added ones have no standard button code.
    // Escape counts as Cancel, the escape button of this box, and gives -1.
    if (vraag.clickedButton() == openen) return 0;
    if (vraag.clickedButton() == overschrijven) return 1;
    return -1;
}

// Saves to the current folder first, since opening a file found in the new folder replaces the
// values in memory. Then it asks for a folder, moves PrinterBestandMap there and settles what
// happens to a file already present.
void TfrmPrIns::OpslaggebiedWijzigen()
{
    NeemOver();
    BewaarAfdrukInstellingen();
    TAfdrukInstellingenOpslag& o = AfdrukInstellingenOpslag();
    const QString titel = QStringLiteral("Opslaggebied afdrukinstellingen");
    const QString vorige = o.PrinterBestandMap;
    QString map = QFileInfo(PrinterBestand()).path();
    const auto& d = AfdrukInstellingenVensterDiensten();
    if (d.kiesMap) {
        // The service gets the current folder in map and leaves the choice there; false means
        // cancelled.
        if (!d.kiesMap(map, titel)) return;
    } else {
        map = QFileDialog::getExistingDirectory(this, titel, map);
        if (map.isEmpty()) return;
    }
    // Compared as QDir and not as text, so that another spelling of the same existing folder, such
    // as one with a slash at the end, does not count as a move. Otherwise the user would be asked
    // about the file that was saved a moment ago.
    if (QDir(map) != QDir(QFileInfo(PrinterBestand()).path())) {
        // Set before the test below, because PrinterBestand() then gives the path in the new
        // folder. When there is no file yet nothing is written now; the next save, at the latest
        // the one in done(), goes to the new folder.
        o.PrinterBestandMap = map;
        if (QFileInfo::exists(PrinterBestand())) {
            switch (VraagBestaandBestand()) {
            case 0: WinPrinterLees(); break;
            case 1: BewaarAfdrukInstellingen(); break;
            // Cancelled: the old folder returns, and as the settings did not change the window
            // needs no Ververs.
            default: o.PrinterBestandMap = vorige; return;
            }
        }
    }
    Ververs();
}

QString TfrmPrIns::KiesInstellingenBestand()
{
    // The filter follows the extension of the program's own settings file: a name ending in .ini
    // gives *.ini.
    const QString extensie = QFileInfo(AfdrukInstellingenOpslag().PrinterBestandNaam).suffix();
    return QFileDialog::getOpenFileName(this, QStringLiteral("Afdrukinstellingen"), QDir::currentPath(),
                                        QStringLiteral("Afdrukinstellingen (*.%1)").arg(extensie));
}

// Reads the chosen file into the settings in memory; the store itself changes only at the next
// save, and the folder in use stays the same.
void TfrmPrIns::OphalenUitAnderBestand()
{
    const QString bestand = KiesInstellingenBestand();
    if (bestand.isEmpty() || !QFileInfo::exists(bestand)) return;
    try {
        TTavIniFile ini(bestand);
        LeesAfdrukInstellingen(ini);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij inlezen afdrukinstellingen:\r\n") + QString::fromUtf8(e.what()));
    }
    if (AfdrukInstellingenVensterDiensten().markeerGewijzigd) AfdrukInstellingenVensterDiensten().markeerGewijzigd();
    Ververs();
}

// Asks only when the new choice and the screen disagree. From Letter (1) to Symbool (2) with a
// sign on screen there is no question; to Niet (0) there is. With No the screen stays as it is,
// and the caller stores the choice for printing in either case.
void TfrmPrIns::ValutaGewijzigd()
{
    const auto& d = AfdrukInstellingenVensterDiensten();
    if (!d.schermToontValutateken || !d.zetGeenEuroTeken) return;
    const bool scherm = d.schermToontValutateken();
    const int keuze = ergValuta->checkedId();
    if (keuze == 0 && scherm) {
        if (ToonMelding(QStringLiteral("Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
            d.zetGeenEuroTeken(true);
    } else if (keuze > 0 && !scherm) {
        if (ToonMelding(QStringLiteral("Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
            d.zetGeenEuroTeken(false);
    }
}

void TfrmPrIns::done(int resultaat)
{
    // Only a dialog that was shown and completely filled may write; otherwise empty controls would
    // replace the settings. NeemOver is needed although edits are applied at once: a heading text
    // closed with Escape has not yet raised editingFinished.
    if (m_getoond && !m_laden) {
        NeemOver();
        BewaarAfdrukInstellingen();
    }
    // The groups the dialog switched off for plain mode are offered again.
    AfdrukInstellingenOpslag().Aangeboden = m_aangebodenVooraf;
    QDialog::done(resultaat);
}
