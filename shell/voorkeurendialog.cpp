/*
 * Builds the preferences dialog, fills it from the main window, previews choices and turns them
 * into a TVoorkeuren. RegistreerVoorkeuren ties it together: it runs the dialog, and only after OK
 * reads Keuzes, adds the window's place and size, and hands the record to the main window. The
 * controls are filled on the first show, and the flag Getoond stays false until that is done, so
 * that handlers can tell filling from a user's change. Radio groups are handled by item index,
 * which the voorkeurkeuze functions translate to and from stored values for news feed and colour.
 */
#include "shell/voorkeurendialog.h"

#include "foundation/tarvonikini.h"

#include "controls/kleurenfontform.h"
#include "controls/kleurschema.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "shell/voorkeuren.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 2020;

// The lowest byte of a TKleur is red, then green, then blue: 0x804020 gives red 32, green 64 and
// blue 128.
QColor AlsKleur(TKleur k) { return QColor(static_cast<int>(k & 0xFF), static_cast<int>((k >> 8) & 0xFF), static_cast<int>((k >> 16) & 0xFF)); }

// A group of radio buttons in a titled box; the buttons' ids are their indexes.
QGroupBox* Groep(QWidget* ouder, const char* naam, const QString& titel, const QStringList& items, QButtonGroup*& knoppen)
{
    // The box owns the layout, the radio buttons and the button group, so nothing here needs
    // deleting. The group itself comes back through the knoppen parameter.
    auto* groep = new QGroupBox(titel, ouder);
    groep->setObjectName(QLatin1String(naam));
    auto* lijst = new QVBoxLayout(groep);
    knoppen = new QButtonGroup(groep);
    for (int i = 0; i < items.size(); ++i) {
        auto* knop = new QRadioButton(items.at(i), groep);
        lijst->addWidget(knop);
        // The explicit id makes checkedId return the item's index. Without it Qt hands out
        // negative ids of its own, and the lookup in KiesItem would fail.
        knoppen->addButton(knop, i);
    }
    return groep;
}

// Checks one item, or clears the group when no button has that id, such as -1. Checking a button
// from code does not emit idClicked, so a caller that wants the colour applied must call
// rgKleurNwClick itself.
void KiesItem(QButtonGroup* knoppen, int item)
{
    if (QAbstractButton* knop = knoppen->button(item)) {
        knop->setChecked(true);
        return;
    }
    // No item: an exclusive group can only be cleared with exclusivity off.
    knoppen->setExclusive(false);
    for (QAbstractButton* knop : knoppen->buttons()) knop->setChecked(false);
    knoppen->setExclusive(true);
}

QCheckBox* Vakje(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* vakje = new QCheckBox(tekst, ouder);
    vakje->setObjectName(QLatin1String(naam));
    return vakje;
}

}  // namespace

TfrmInstellingen::TfrmInstellingen(TTavHoofdForm* hoofd, QWidget* eigenaar) : QDialog(eigenaar), m_hoofd(hoofd)
{
    setObjectName(QStringLiteral("frmInstellingen"));
    setWindowTitle(QStringLiteral("Voorkeuren"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* r = new QGridLayout(this);

    auto* links = new QVBoxLayout;
    cbxAutoOpslag = Vakje(this, "cbxAutoOpslag", QStringLiteral("Automatisch opslaan "));
    cbxOverstrikeMode = Vakje(this, "cbxOverstrikeMode", QStringLiteral("Selecteer inhoud veld bij binnenkomst"));
    cbxValutateken = Vakje(this, "cbxValutateken", QStringLiteral("Bedragen weergeven zonder € -teken"));
    cbxGebruikWord = Vakje(this, "cbxGebruikWord", QStringLiteral("Externe tekstverwerker gebruiken"));
    cbxMetPdf = Vakje(this, "cbxMetPdf", QStringLiteral("PDF printer installeren"));
    cbxLogTime = Vakje(this, "cbxLogTime", QStringLiteral("Opstarttijden registreren"));
    for (QCheckBox* v : {cbxAutoOpslag, cbxOverstrikeMode, cbxValutateken, cbxGebruikWord, cbxMetPdf, cbxLogTime})
        links->addWidget(v);
    // The order of the items is fixed by voorkeurkeuze::RssItem and RssModus, and it is not the
    // order of the modes: the second item stands for mode 2, the third for mode 1.
    rgRSS = Groep(this, "rgRSS", QStringLiteral("RSS Productservice bij opstarten"),
                  {QStringLiteral("Geen berichten"), QStringLiteral("Alleen berichten voor dit programma"),
                   QStringLiteral("Alle berichten")},
                  rss);
    links->addWidget(rgRSS);
    rgOpslag = Groep(this, "rgOpslag", QStringLiteral("Weergave opslaggebieden als"),
                     {QStringLiteral("Driveletter + pad"), QStringLiteral("UNC-pad")}, opslag);
    links->addWidget(rgOpslag);
    links->addStretch(1);
    r->addLayout(links, 0, 0);

    auto* rechts = new QVBoxLayout;
    // The items must stay in the order W, N, G, Z, S that voorkeurkeuze uses, since only the index
    // links a caption to its letter.
    rgKleurNw = Groep(this, "rgKleurNw", QStringLiteral("Kleur"),
                      {QStringLiteral("Wit"), QStringLiteral("Nevel"), QStringLiteral("Grijs"), QStringLiteral("Zwart"),
                       QStringLiteral("Systeem")},
                      kleur);
    rechts->addWidget(rgKleurNw);
    // Here the index itself is stored as Afdrukwijze, so moving an item would change the meaning
    // of settings already saved.
    rgAfdrukken = Groep(this, "rgAfdrukken", QStringLiteral("Afdrukken"),
                        {QStringLiteral("Normaal "), QStringLiteral("Via tekstverwerker"), QStringLiteral("Als kale ASCII-tekst")},
                        afdrukken);
    rechts->addWidget(rgAfdrukken);
    auto* grootte = new QHBoxLayout;
    LLettergrootte = new QLabel(QStringLiteral("Tekengrootte"), this);
    LLettergrootte->setObjectName(QStringLiteral("LLettergrootte"));
    TrackBarSize = new QSlider(Qt::Horizontal, this);
    TrackBarSize->setObjectName(QStringLiteral("TrackBarSize"));
    // A click beside the handle then moves the size by one point instead of Qt's default of ten.
    TrackBarSize->setPageStep(1);
    grootte->addWidget(LLettergrootte);
    grootte->addWidget(TrackBarSize, 1);
    rechts->addLayout(grootte);
    bbLettertype = new QPushButton(QStringLiteral("Lettertype..."), this);
    bbLettertype->setObjectName(QStringLiteral("bbLettertype"));
    rechts->addWidget(bbLettertype, 0, Qt::AlignLeft);
    auto* hints = new QHBoxLayout;
    cbxHint = Vakje(this, "cbxHint", QStringLiteral("Hints laten zien na"));
    cxSpinEdit1 = new QSpinBox(this);
    cxSpinEdit1->setObjectName(QStringLiteral("cxSpinEdit1"));
    cxSpinEdit1->setRange(0, 999);
    cxSpinEdit1->setSingleStep(100);
    cxSpinEdit1->setValue(100);
    hints->addWidget(cbxHint);
    hints->addWidget(cxSpinEdit1);
    hints->addWidget(new QLabel(QStringLiteral("ms"), this));
    hints->addStretch(1);
    rechts->addLayout(hints);
    rechts->addStretch(1);
    r->addLayout(rechts, 0, 1);

    auto* knoppen = new QHBoxLayout;
    bbStandaardwaarden = new QPushButton(QStringLiteral("Standaardwaarden"), this);
    bbStandaardwaarden->setObjectName(QStringLiteral("bbStandaardwaarden"));
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    knoppen->addWidget(bbStandaardwaarden);
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbHelp);
    r->addLayout(knoppen, 1, 0, 1, 2);

    // The signal toggled also fires when code changes the box, so bbStandaardwaardenClick keeps
    // the spin box in step without extra work. The colour group below uses idClicked, which reacts
    // to the user only.
    connect(cbxHint, &QCheckBox::toggled, this, [this] { cbxHintClick(); });
    connect(kleur, &QButtonGroup::idClicked, this, [this] { rgKleurNwClick(); });
    connect(TrackBarSize, &QSlider::valueChanged, this, [this] { TrackBarSizeChange(); });
    connect(bbLettertype, &QPushButton::clicked, this, [this] { bbLettertypeClick(); });
    connect(bbStandaardwaarden, &QPushButton::clicked, this, [this] { bbStandaardwaardenClick(); });
    connect(cbxLogTime, &QCheckBox::toggled, this, [this] { cbxLogTimeClick(); });
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    // Without a registered help function the button does nothing.
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonContext) HelpDiensten().toonContext(kHelpContext);
    });
}

int TfrmInstellingen::GeefRssModus() const { return voorkeurkeuze::RssModus(rss->checkedId()); }

void TfrmInstellingen::ZetRssKeuze(int modus) { KiesItem(rss, voorkeurkeuze::RssItem(modus)); }

void TfrmInstellingen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows keep what the user has chosen; only the first one reads the main window.
    if (Getoond) return;
    const TVoorkeuren& v = m_hoofd->HuidigeVoorkeuren();
    cbxHint->setChecked(v.Hints);
    // Set directly as well, because the box starts unchecked: when Hints is false nothing toggles,
    // and the spin box would stay enabled.
    cxSpinEdit1->setEnabled(cbxHint->isChecked());
    cxSpinEdit1->setValue(v.Hintpauze);
    cbxAutoOpslag->setChecked(m_hoofd->VoorkeurAutomatischOpslaan);
    cbxValutateken->setChecked(m_hoofd->EenvoudigValutaSymbool);
    cbxOverstrikeMode->setChecked(m_hoofd->Overschrijfmodus);
    ZetRssKeuze(v.RssModus);
    // The screen unit is the largest size offered: 1920 x 1080 gives 1920 / 95 = 20 and 1080 / 71
    // = 15, so 15. If the standard size already reaches the unit there is nothing to choose, and
    // label and slider are hidden.
    const int eenheid = SchermEenheid(m_hoofd->SchermMaten());
    const bool grootteZichtbaar = StandaardLettergrootte() < eenheid;
    LLettergrootte->setVisible(grootteZichtbaar);
    TrackBarSize->setVisible(grootteZichtbaar);
    // The range must come before the value, as a slider clamps its value to the range in force.
    TrackBarSize->setRange(StandaardLettergrootte(), std::max(StandaardLettergrootte(), eenheid));
    VoorbeeldGrootte = m_hoofd->Lettergrootte;
    TrackBarSize->setValue(m_hoofd->Lettergrootte);
    KiesItem(afdrukken, v.Afdrukwijze);
    cbxGebruikWord->setChecked(v.GebruikWord);
    // PDF files are written directly: there is no PDF printer to install.
    cbxMetPdf->setChecked(m_hoofd->GetMetPDF());
    // The hidden box still carries the current setting, which Keuzes reads back, so OK leaves it
    // unchanged.
    cbxMetPdf->setVisible(false);
    Lettertype = m_hoofd->Lettertype;
    const int kleurItem = voorkeurkeuze::KleurItem(m_hoofd->KleurLetter);
    KiesItem(kleur, kleurItem);
    // Skipped when the current letter is not in the group: rgKleurNwClick would then fall back to
    // S and replace the program's scheme merely by opening the dialog.
    if (kleurItem >= 0) rgKleurNwClick();
    KiesItem(opslag, voorkeurkeuze::PadItem(PadWeergave()));
    cbxLogTime->setVisible(false);
    // The timing log is a workstation's own switch: it lives in the local
    // settings only, never in the central file that all users share.
    if (m_hoofd->Instellingen().GetIniBestand().ReadBool(m_hoofd->ProgrammaSectie(), QStringLiteral("LogTime"), false)) {
        // Showing the stored value must not write it back through cbxLogTimeClick.
        const QSignalBlocker stil(cbxLogTime);
        cbxLogTime->setChecked(true);
        cbxLogTime->setVisible(true);
    }
    // From here on the slider and the timing box respond to changes.
    Getoond = true;
}

void TfrmInstellingen::keyPressEvent(QKeyEvent* e)
{
    // Shift+F5 shows the start-up timing box and clears the path choice, so
    // that paths are shown as they are.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::ShiftModifier) {
        cbxLogTime->setVisible(true);
        // The group's checkedId is -1 after this, and Keuzes passes that on as DisplayPathMode.
        KiesItem(opslag, -1);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmInstellingen::cbxHintClick() { cxSpinEdit1->setEnabled(cbxHint->isChecked()); }

void TfrmInstellingen::rgKleurNwClick()
{
    const QString letter = voorkeurkeuze::KleurLetter(kleur->checkedId());
    // This changes the scheme of the whole program, not just of the dialog. The palette below is
    // filled afterwards, so that it takes the colours of the new scheme.
    m_hoofd->ZetKleurSchema(letter.isEmpty() ? QLatin1Char('S') : letter.at(0));
    QPalette palet = palette();
    palet.setColor(QPalette::Window, AlsKleur(KleurSchema().KleurAchtergrond()));
    palet.setColor(QPalette::WindowText, AlsKleur(KleurSchema().KleurTekst));
    setPalette(palet);
    ToonVoorbeeld();
    TrackBarSize->update();
}

void TfrmInstellingen::ToonVoorbeeld()
{
    // A hidden slider may hold a clamped value, so the remembered size is used instead. With a
    // range of 9 to 9 and a current size of 10, the slider says 9 while VoorbeeldGrootte is still
    // 10.
    PasKleurenEnLettertypeToe(this, TrackBarSize->isVisible() ? TrackBarSize->value() : VoorbeeldGrootte, Lettertype);
}

void TfrmInstellingen::TrackBarSizeChange()
{
    // GrootteBezig drops a value change that arrives while the preview is being applied, so the
    // handler cannot run inside itself.
    if (!Getoond || GrootteBezig) return;
    GrootteBezig = true;
    const int positie = TrackBarSize->value();
    if (positie != VoorbeeldGrootte) {
        VoorbeeldGrootte = positie;
        ToonVoorbeeld();
    }
    GrootteBezig = false;
}

void TfrmInstellingen::bbLettertypeClick()
{
    bool ok = false;
    const QFont gekozen = QFontDialog::getFont(&ok, QFont(Lettertype, VoorbeeldGrootte), this, QStringLiteral("Lettertype"));
    if (!ok) return;
    // Only the family is taken over; a size picked in the font dialog is ignored, as the size
    // belongs to the slider. Keuzes applies the same limit of 255 characters.
    Lettertype = gekozen.family().left(255);
    ToonVoorbeeld();
}

// Puts the defaults in the controls, where they wait for OK; only the colour takes effect at once.
// The PDF and timing boxes are left as they are.
void TfrmInstellingen::bbStandaardwaardenClick()
{
    KiesItem(kleur, 0);
    rgKleurNwClick();
    cbxHint->setChecked(true);
    cxSpinEdit1->setValue(100);
    cbxAutoOpslag->setChecked(false);
    cbxValutateken->setChecked(false);
    cbxOverstrikeMode->setChecked(false);
    cbxGebruikWord->setChecked(false);
    KiesItem(afdrukken, 0);
    ZetRssKeuze(1);
    KiesItem(opslag, 0);
    Lettertype = QStringLiteral("Arial");
    if (TrackBarSize->isVisible()) TrackBarSize->setValue(9);
    // Needed even after the slider was set: if it already stood at 9 no change is signalled, and
    // the Arial font would not be previewed.
    ToonVoorbeeld();
}

void TfrmInstellingen::cbxLogTimeClick()
{
    // While the dialog is being filled a change is not the user's choice. After that each toggle
    // is written at once, whether the dialog ends with OK or not.
    if (!Getoond) return;
    m_hoofd->Instellingen().GetIniBestand().WriteBool(m_hoofd->ProgrammaSectie(), QStringLiteral("LogTime"),
                                                      cbxLogTime->isChecked());
}

TVoorkeuren TfrmInstellingen::Keuzes() const
{
    TVoorkeuren v;
    // A new record holds defaults such as a width of 1100. They are wiped, so that what the dialog
    // does not decide is zero or empty instead of looking like a choice.
    v.PosX = v.PosY = v.Breedte = v.Hoogte = v.FormGrootte = v.Hintpauze = v.Afdrukwijze = v.RssModus = 0;
    v.DisplayPathMode = 0;
    v.WindowsState.clear();
    v.Kleur.clear();
    v.Font.clear();
    v.Hints = cbxHint->isChecked();
    v.Hintpauze = cxSpinEdit1->value();
    v.AutomatischeOpslag = cbxAutoOpslag->isChecked();
    v.EenvoudigValutaSymbool = cbxValutateken->isChecked();
    v.Overstrikemode = cbxOverstrikeMode->isChecked();
    v.RssModus = GeefRssModus();
    v.DisplayPathMode = opslag->checkedId();
    v.GebruikWord = cbxGebruikWord->isChecked();
    v.MetPDF = cbxMetPdf->isChecked();
    // No checked item gives -1, which is stored as 0, the normal way of printing.
    v.Afdrukwijze = std::max(0, afdrukken->checkedId());
    v.Font = Lettertype.left(255);
    v.Kleur = voorkeurkeuze::KleurLetter(kleur->checkedId());
    // The action calls this after exec has returned, when the dialog is closed and isVisible would
    // be false for its children. isVisibleTo asks whether the slider would show along with the
    // dialog, so a chosen size of 12 is not replaced by the current scale.
    v.FormGrootte = TrackBarSize->isVisibleTo(const_cast<TfrmInstellingen*>(this)) ? TrackBarSize->value()
                                                                                   : m_hoofd->HuidigeSchaal;
    return v;
}

void RegistreerVoorkeuren()
{
    RegistreerActieWerk(QStringLiteral("axVoorkeuren"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        if (TTavSubForm* scherm = hoofd->ActieveSubForm()) {
            // When the page cannot finish its input, the dialog does not open.
            if (!scherm->RondInvoerAf()) return;
            scherm->VerversVerzoek();
        }
        TTavHoofdForm::VerwerkWachtendeBerichten();
        TfrmInstellingen dialoog(hoofd, hoofd);
        if (dialoog.exec() != QDialog::Accepted) return;
        // The dialog is closed by now but still exists until the end of this function, so its
        // controls can be read.
        TVoorkeuren v = dialoog.Keuzes();
        QWidget* venster = hoofd->window();
        const QRect rand = venster->geometry();
        // Must come before ZetVoorkeuren: Keuzes left position and size at 0, and this fills them
        // in from the window's present geometry and the chosen size.
        ZetVoorkeurVenster(v, hoofd->HuidigeSchaal,
                           {venster->isMaximized(), rand.left(), rand.top(), rand.width(), rand.height()},
                           hoofd->SchermMaten());
        hoofd->ZetVoorkeuren(v);
    });
}
