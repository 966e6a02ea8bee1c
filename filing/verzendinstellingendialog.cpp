/*
 * Shows the send settings in check boxes and radio groups and writes them back on OK. The values
 * live in `m_rec`, with the assessment language apart in `m_taal`. Laad reads both and Ververs
 * copies them to the controls; a change by the user runs NeemOver, which copies the controls back
 * and calls Ververs again. On OK, done checks the record, puts the language into its flags and
 * writes it. The report folder and the database-only choice bypass the record and are stored at
 * the moment of change, so Annuleren does not take them back.
 */
#include "filing/verzendinstellingendialog.h"

#include "controls/dirdialog.h"
#include "database/datamodule.h"
#include "database/rechten.h"
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tarvonikini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace {

// Doubles as a marker: DirVerzendverslagClick compares the label text with it to tell that no
// folder is set, so the labels must show exactly this string.
const QString kGeenMap = QStringLiteral("(Opslaggebied niet opgegeven)");

QString MapTekst(const QString& map) { return map.isEmpty() ? kGeenMap : map; }

}  // namespace

// A button's id is its position in `items`, and the same position in `letters` gives its letter,
// so both lists need the same order and length. The buttons, layout and button group belong to
// `box`; deleting the TLetterGroep leaves them alive.
TLetterGroep::TLetterGroep(QGroupBox* box, const QStringList& items, const QStringList& letters, bool naast)
    : m_box(box), m_knoppen(new QButtonGroup(box)), m_letters(letters)
{
    QBoxLayout* laag = naast ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* knop = new QRadioButton(items[i], box);
        // The explicit id matters: without one QButtonGroup hands out negative ids, which Letter
        // would read as nothing chosen.
        m_knoppen->addButton(knop, i);
        laag->addWidget(knop);
    }
}

// With no button checked, checkedId gives -1 and the result is an empty string; NeemOver relies on
// that to leave the field alone.
QString TLetterGroep::Letter() const
{
    const int id = m_knoppen->checkedId();
    return id >= 0 && id < m_letters.size() ? m_letters[id] : QString();
}

// Checks the button of the letter by its position: with letters "w", "r" the letter "r" gives id
// 1, the second button. The comparison is case-sensitive. Checking a button from code does not
// emit idClicked, so this does not start NeemOver.
void TLetterGroep::ZetLetter(const QString& letter)
{
    const int id = m_letters.indexOf(letter);
    if (id >= 0) {
        m_knoppen->button(id)->setChecked(true);
        return;
    }
    // No item for the letter: nothing is chosen.
    m_knoppen->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch to
    // non-exclusive around this loop.
    for (QAbstractButton* knop : m_knoppen->buttons()) knop->setChecked(false);
    // Must be restored, or the user could check several buttons at once and Letter would no longer
    // be unique.
    m_knoppen->setExclusive(true);
}

// Builds the controls and connections but reads no settings; until Laad has run the controls do
// not show what is stored. The widgets get the dialog as parent and are destroyed with it, while
// the TLetterGroep objects are no widgets and are deleted in the destructor.
TdlgVerzendInstellingen::TdlgVerzendInstellingen(QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("dlgVerzendInstellingen"));
    setWindowTitle(QStringLiteral("Instellingen voor verzenden"));
    auto groep = [this](const QString& titel, const QStringList& items, const QStringList& letters) {
        return new TLetterGroep(new QGroupBox(titel, this), items, letters);
    };
    cbxVergrendel = new QCheckBox(QStringLiteral("Vergrendel de aangifte na het aanmaken van verzendbestand(en)"), this);
    cbxStatusWaarschuwingen =
        new QCheckBox(QStringLiteral("Waarschuwen als de taken invoeren of controleren niet zijn afgerond"), this);
    cbxMaakVerzendverslag = new QCheckBox(QStringLiteral("Maak verzendverslag"), this);
    cbxAlleenDatabase = new QCheckBox(QStringLiteral("Verzendverslag alleen in de database opslaan"), this);
    ergInzenden = groep(QStringLiteral("Wijze van inzenden"),
                        {QStringLiteral("Elektronisch (of Pdf voor uitgesloten biljetten)"),
                         QStringLiteral("Overschrijven op het uitgereikte biljet"),
                         QStringLiteral("Klant stuurt de aangifte zelf in")},
                        {QStringLiteral("e"), QStringLiteral("o"), QStringLiteral("k")});
    // Certificates, PIN and DigiD belong to earlier versions and are not offered.
    ergElektronisch = groep(QStringLiteral("Elektronisch inzenden via"),
                            {QStringLiteral("&Webservice"), QStringLiteral("Digipoo&rt")},
                            {QStringLiteral("w"), QStringLiteral("r")});
    ergBestandsformaat = groep(QStringLiteral("Bestandsformaat verzendverslag"),
                               {QStringLiteral("PDF"), QStringLiteral("RTF")}, {QStringLiteral("p"), QStringLiteral("r")});
    ergAanslagBerekening =
        groep(QStringLiteral("Aanslagberekening"),
              {QStringLiteral("Nederlands"), QStringLiteral("Engels "), QStringLiteral("Duits"), QStringLiteral("geen")},
              {QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("g")});
    ergWachtOpAkkoord = groep(QStringLiteral("Wacht op akkoord klant"),
                              {QStringLiteral("Volgens planning aangifte"), QStringLiteral("Altijd"), QStringLiteral("Nooit")},
                              {QStringLiteral("v"), QStringLiteral("a"), QStringLiteral("n")});
    ergHoeAkkoordKlant =
        groep(QStringLiteral("Akkoord klant via"),
              {QStringLiteral("Handtekening Service Provider"), QStringLiteral("E-mail"), QStringLiteral("Anders")},
              {QStringLiteral("h"), QStringLiteral("e"), QStringLiteral("a")});
    LKopVerzendverslag = new QLabel(QStringLiteral("Opslaggebied verzendverslag"), this);
    LDirVerzendverslag = new QLabel(this);
    sbDirVerzendverslag = new QPushButton(QStringLiteral("wijzigen..."), this);
    LKopVerzendbestand = new QLabel(QStringLiteral("Opslaggebied van de via webservice te verzenden bestanden"), this);
    LDirVerzendbestand = new QLabel(this);
    sbDirVerzendbestand = new QPushButton(QStringLiteral("wijzigen..."), this);
    auto* digid = new QLabel(QStringLiteral("Digid vanaf IB 2015 niet meer mogelijk."), this);
    auto* knoppen = new QDialogButtonBox(this);
    bbOK = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbAnnuleren = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);

    auto* links = new QVBoxLayout;
    links->addWidget(ergInzenden->Box());
    links->addWidget(ergElektronisch->Box());
    links->addWidget(digid);
    links->addWidget(LKopVerzendbestand);
    auto* webRij = new QHBoxLayout;
    webRij->addWidget(LDirVerzendbestand, 1);
    webRij->addWidget(sbDirVerzendbestand);
    links->addLayout(webRij);
    links->addWidget(ergWachtOpAkkoord->Box());
    links->addWidget(ergHoeAkkoordKlant->Box());
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(cbxMaakVerzendverslag);
    rechts->addWidget(ergBestandsformaat->Box());
    rechts->addWidget(ergAanslagBerekening->Box());
    rechts->addWidget(cbxAlleenDatabase);
    rechts->addWidget(LKopVerzendverslag);
    auto* verslagRij = new QHBoxLayout;
    verslagRij->addWidget(LDirVerzendverslag, 1);
    verslagRij->addWidget(sbDirVerzendverslag);
    rechts->addLayout(verslagRij);
    rechts->addStretch();
    auto* kolommen = new QHBoxLayout;
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(cbxVergrendel);
    laag->addWidget(cbxStatusWaarschuwingen);
    laag->addLayout(kolommen);
    laag->addWidget(knoppen);

    // Laad shows this box when the RVX database is in use; while it is hidden it has no say in
    // whether the report folder is visible.
    cbxAlleenDatabase->hide();
    // The signal toggled also fires when Ververs sets a box from code, which is why NeemOver tests
    // `m_bezig`.
    for (QCheckBox* c : {cbxVergrendel, cbxStatusWaarschuwingen, cbxMaakVerzendverslag})
        connect(c, &QCheckBox::toggled, this, [this] { NeemOver(); });
    // The signal idClicked comes from a click by the user and not from ZetLetter.
    for (TLetterGroep* g : {ergInzenden, ergElektronisch, ergBestandsformaat, ergAanslagBerekening, ergWachtOpAkkoord,
                            ergHoeAkkoordKlant})
        connect(g->Knoppen(), &QButtonGroup::idClicked, this, [this] { NeemOver(); });
    connect(cbxAlleenDatabase, &QCheckBox::toggled, this, [this] { AlleenDatabaseClick(); });
    connect(sbDirVerzendverslag, &QPushButton::clicked, this, [this] { DirVerzendverslagClick(); });
    connect(sbDirVerzendbestand, &QPushButton::clicked, this, [this] { DirVerzendbestandClick(); });
    // QDialog::accept and reject both end in the virtual done, so the check and the writing there
    // are reached from the OK button.
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // F1 opens the dialog's help topic from whichever control has the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Verzendinstellingen"));
    });
}

// Frees just the wrappers; their boxes and buttons are children of the dialog and go when the base
// class is destroyed.
TdlgVerzendInstellingen::~TdlgVerzendInstellingen()
{
    for (TLetterGroep* g : {ergInzenden, ergElektronisch, ergBestandsformaat, ergAanslagBerekening, ergWachtOpAkkoord,
                            ergHoeAkkoordKlant})
        delete g;
}

// Fills the record first and the controls after it. `m_geopend` stays false meanwhile, so that
// setting cbxAlleenDatabase below does not write the value just read back to the settings.
void TdlgVerzendInstellingen::Laad()
{
    m_geopend = false;
    cbxStatusWaarschuwingen->show();
    LeesVerzendInstellingen(m_rec);
    m_taal = AanslagTaalLetter(m_rec);
    QString verslagMap;
    try {
        // When this throws, `verslagMap` stays empty and the label shows the placeholder.
        verslagMap = GetVerzendVerslagDir();
    } catch (const std::exception&) {
        // Without a main window there is no stored folder to show.
    }
    LDirVerzendverslag->setText(MapTekst(verslagMap));
    if (RvxStaat().UseRVXdatabase) {
        cbxAlleenDatabase->show();
        cbxAlleenDatabase->setChecked(VerzendVerslagAlleenInDatabase());
    } else {
        // Emptied so that, if the folders cannot be read below, the placeholder appears instead of
        // a folder from an earlier Laad.
        LDirVerzendbestand->clear();
    }
    QString fout;
    if (HaalRVXdirsUitINI(fout)) LDirVerzendbestand->setText(MapTekst(GetWebVerzendDir()));
    else if (LDirVerzendbestand->text().isEmpty()) LDirVerzendbestand->setText(kGeenMap);
    // Needed here because AlleenDatabaseClick returns early while `m_geopend` is false, so the
    // check box set above has not yet adjusted the folder row.
    ZetVerslagMapZichtbaar();
    Ververs();
    m_geopend = true;
}

// Copies the whole set of controls, whichever one changed. The fields HoeBiljetPrint, HoeSpecPrint
// and HoeJaarstukkenprint have no control here and pass through `m_rec` as they were read.
void TdlgVerzendInstellingen::NeemOver()
{
    // Without this test the first box set by Ververs would copy controls that are not yet up to
    // date. On a first load with both flags 1, checking cbxVergrendel would read the still
    // unchecked cbxStatusWaarschuwingen and put 0 in StatusWaarschuwingen.
    if (m_bezig) return;
    m_rec.Vergrendelen = cbxVergrendel->isChecked() ? 1 : 0;
    m_rec.StatusWaarschuwingen = cbxStatusWaarschuwingen->isChecked() ? 1 : 0;
    m_rec.MetVerzendVerslag = cbxMaakVerzendverslag->isChecked() ? 1 : 0;
    const auto neem = [](TLetterGroep* g, QString& veld) {
        const QString letter = g->Letter();
        // A stored letter without a button shows as nothing chosen; keeping the field preserves
        // that letter, or an empty route, until the user picks an item.
        if (!letter.isEmpty()) veld = letter;
    };
    neem(ergInzenden, m_rec.HoeInzenden);
    neem(ergElektronisch, m_rec.HoeElektronisch);
    neem(ergBestandsformaat, m_rec.VVbestandsformaat);
    // The language stays a single letter while editing; the three flags in `m_rec` keep their old
    // values until done sets them.
    neem(ergAanslagBerekening, m_taal);
    neem(ergWachtOpAkkoord, m_rec.WachtOpAkkoord);
    neem(ergHoeAkkoordKlant, m_rec.HoeAkkoordKlant);
    Ververs();
}

// Copies the record to the controls and then adjusts the web service row. A flag counts as on just
// for the value 1.
void TdlgVerzendInstellingen::Ververs()
{
    m_bezig = true;
    cbxVergrendel->setChecked(m_rec.Vergrendelen == 1);
    cbxStatusWaarschuwingen->setChecked(m_rec.StatusWaarschuwingen == 1);
    cbxMaakVerzendverslag->setChecked(m_rec.MetVerzendVerslag == 1);
    ergInzenden->ZetLetter(m_rec.HoeInzenden);
    ergElektronisch->ZetLetter(m_rec.HoeElektronisch);
    ergBestandsformaat->ZetLetter(m_rec.VVbestandsformaat);
    ergAanslagBerekening->ZetLetter(m_taal);
    ergWachtOpAkkoord->ZetLetter(m_rec.WachtOpAkkoord);
    ergHoeAkkoordKlant->ZetLetter(m_rec.HoeAkkoordKlant);
    m_bezig = false;
    // The folder row for web service files applies when sending goes through "w" and the files are
    // not kept in the RVX database.
    const bool web = m_rec.HoeElektronisch == QLatin1String("w") && !RvxStaat().UseRVXdatabase;
    LKopVerzendbestand->setVisible(web);
    LDirVerzendbestand->setVisible(web);
    sbDirVerzendbestand->setVisible(web);
    // The order of the tests matters: the callback is called after it is known that a main window
    // exists and the callback is set. If either is lacking, changing the folder is allowed.
    const bool magSchrijven = !HoofdFormAanwezig() || !HoofdFormDiensten().magNetwerkIniWijzigen ||
                              HoofdFormDiensten().magNetwerkIniWijzigen();
    sbDirVerzendbestand->setEnabled(magSchrijven);
}

void TdlgVerzendInstellingen::ZetVerslagMapZichtbaar()
{
    // isVisibleTo tells whether the box would show once the dialog is open. Laad runs before the
    // dialog is on screen, when isVisible would still be false and the folder row would wrongly
    // stay.
    const bool zichtbaar = !(cbxAlleenDatabase->isVisibleTo(this) && cbxAlleenDatabase->isChecked());
    LKopVerzendverslag->setVisible(zichtbaar);
    LDirVerzendverslag->setVisible(zichtbaar);
    sbDirVerzendverslag->setVisible(zichtbaar);
}

void TdlgVerzendInstellingen::DirVerzendverslagClick()
{
    // The placeholder is turned back into an empty string, so that it is not offered as a folder
    // name.
    QString map = LDirVerzendverslag->text() == kGeenMap ? QString() : LDirVerzendverslag->text();
    if (!VraagDir(QStringLiteral("Opslaggebied verzendverslag"), map)) return;
    LDirVerzendverslag->setText(MapTekst(map));
    // Stored right away, apart from the record that OK writes.
    ZetVerzendVerslagMap(map);
}

void TdlgVerzendInstellingen::DirVerzendbestandClick()
{
    if (!KiesWebDir()) return;
    LDirVerzendbestand->setText(MapTekst(GetWebVerzendDir()));
}

void TdlgVerzendInstellingen::AlleenDatabaseClick()
{
    // Lets through changes made after Laad has finished; the setChecked in Laad also fires
    // toggled.
    if (!m_geopend) return;
    ZetVerslagMapZichtbaar();
    ZetVerzendVerslagAlleenInDatabase(cbxAlleenDatabase->isChecked());
}

// Closing by OK, Annuleren or Escape passes here; just OK leads to checking and writing.
void TdlgVerzendInstellingen::done(int resultaat)
{
    if (resultaat == QDialog::Accepted) {
        const QString fout = VerzendInstellingenFout(m_rec);
        if (!fout.isEmpty()) {
            ToonMelding(fout, TMsgDlgType::mtWarning, mb::OK, 0);
            // Returning without QDialog::done keeps the dialog open, with the choices intact for
            // the user to correct.
            return;
        }
        // Must precede the writing, or the record would go out with the language flags as they
        // were loaded.
        ZetAanslagTaal(m_rec, m_taal);
        SchrijfVerzendInstellingen(m_rec);
    }
    QDialog::done(resultaat);
}

bool ToonVerzendInstellingen(QWidget* ouder)
{
    TTavDataModule* dm = GetDataModule();
    if (dm && !IsLidRolVtoop(*dm)) {
        ToonMelding(QStringLiteral("U moet minimaal Vto Operator rechten hebben om deze instellingen te wijzigen."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
        return false;
    }
    TdlgVerzendInstellingen dialoog(ouder);
    // Has to come before exec, since the constructor leaves the controls unfilled.
    dialoog.Laad();
    return dialoog.exec() == QDialog::Accepted;
}
