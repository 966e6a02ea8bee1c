/*
 * Edits the data of one client: client, person, address and tax office in a single window. The
 * records live in m_werk: they are loaded when the window is first shown, put into the fields by
 * ToonRecords, read back by LeesRecords, then checked and stored. m_laden silences the change
 * handlers while the program fills the fields, and m_gewijzigd remembers that there is something
 * to store. A claim on the client is given back when the window closes or is hidden. The caller's
 * record is held by pointer, so it must stay alive until done() has run.
 */
#include "shell/nawgegevensdialog.h"

#include "calc/fiscal/leeftijden.h"
#include "controls/kolomwaarden.h"
#include "controls/resultatenwindow.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "foundation/datums.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/sofinummer.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"
#include "migration/klantsync.h"
#include "shell/openaangifte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kSectie = QStringLiteral("NAWgegevens");
const QString kInspectieSort = QStringLiteral("InspectieSort");

// The type letters of "Type klant", in the order of the box.
const char* const kTypeLetters[] = {"p", "d", "o"};
// In the order of the gender box, so that a row number converts both ways: row 1, "Man", is stored
// as "m" and row 2, "Vrouw", as "v".
const char* const kGeslachtLetters[] = {"", "m", "v"};

// "ddmmyyyy" shown as "dd-mm-yyyy", and back; other input is kept as typed.
QString DatumTonen(const QString& d)
{
    // Only the length is tested: "01071960" becomes "01-07-1960", while a shorter text such as
    // "1799" is shown unchanged.
    return d.size() == 8 ? d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4) : d;
}
// A typed date as stored, "ddmmyyyy": read as the grids' date columns read
// a date, so that "1-7-1960" is 1 July 1960. What they cannot read gives
// its digits, which the check before storing refuses.
QString DatumLezen(const QString& t)
{
    // The digits are the fallback. If "31-2-2020" cannot be read, the result is "3122020", and its
    // seven digits fail the length test in Controleer.
    QString cijfers;
    for (QChar c : t)
        if (c.isDigit()) cijfers += c;
    QString datum, fout;
    return LeesGetypteDatum(t, datum, fout) ? datum : cijfers;
}

int InspectieSortering()
{
    // Without an INI file, or without a stored value, the answer is 0, which leaves the sort box
    // unticked; 1 ticks it. done() writes the value back.
    TTarvonikINI* ini = GeefIniBestand();
    if (!ini) return 0;
    const int waarde = ini->ReadInteger(kSectie, kInspectieSort, 0);
    VrijIniBestand(ini);
    return waarde;
}

}  // namespace

// The owner must be a dialog or the main window; with another owner, or none, nothing opens and
// the result is 0. The address of rec reaches EersteKeerGetoond as an untyped start parameter,
// which is cast back there, so the type here and the cast there must stay the same.
int VoerNAWgegevensUit(QWidget* eigenaar, TNAWGegevensRec& rec)
{
    TdlgNAWgegevens* dialoog = nullptr;
    if (auto* dlg = qobject_cast<TTavDlgForm*>(eigenaar)) return dlg->DoeModaleDialoog(dialoog, &rec);
    if (auto* hoofd = qobject_cast<TTavHoofdForm*>(eigenaar)) return hoofd->DoeModaleDialoog(dialoog, &rec);
    return 0;
}

TdlgNAWgegevens::TdlgNAWgegevens(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgNAWgegevens"));
    setWindowTitle(QStringLiteral("Persoonlijke gegevens"));
    auto* indeling = new QVBoxLayout(this);
    // Two columns: the client and the person on the left, address,
    // contact data and tax office on the right.
    auto* kolommen = new QHBoxLayout;
    indeling->addLayout(kolommen);
    QGridLayout* raster = nullptr;
    int rij = 0;
    // Starts a new column. It replaces raster and resets rij, which regel uses by reference, so
    // the rows added after this call land in the newest column.
    auto kolom = [&] {
        raster = new QGridLayout;
        auto* kolomIndeling = new QVBoxLayout;
        kolomIndeling->addLayout(raster);
        kolomIndeling->addStretch();
        kolommen->addLayout(kolomIndeling);
        rij = 0;
    };
    kolom();
    // Adds one row: the label in the first grid column and the widgets side by side in the second.
    // The stretch at the end keeps the widgets together on the left.
    auto regel = [&](const QString& label, std::initializer_list<QWidget*> widgets) {
        raster->addWidget(new QLabel(label, this), rij, 0);
        auto* rijIndeling = new QHBoxLayout;
        for (QWidget* w : widgets) rijIndeling->addWidget(w);
        rijIndeling->addStretch();
        raster->addLayout(rijIndeling, rij, 1);
        ++rij;
    };
    auto label = [this](const QString& tekst, const char* naam) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(QLatin1String(naam));
        return l;
    };

    cmbKantoor = new QComboBox(this);
    cmbKantoor->setObjectName(QStringLiteral("cmbKantoor"));
    cmbTypeKlant = new QComboBox(this);
    cmbTypeKlant->setObjectName(QStringLiteral("cmbTypeKlant"));
    cmbTypeKlant->addItems({QStringLiteral("Particulier"), QStringLiteral("Dga of partner ondernemer"),
                            QStringLiteral("Ondernemer (met winst)")});
    lStatus = label(QStringLiteral("Huidige klant "), "lStatus");
    lDatumOk = label(QStringLiteral("Datum OK?"), "lDatumOk");
    lDatumOk->setStyleSheet(QStringLiteral("color: red"));
    cbxVerborgen = new QCheckBox(QStringLiteral("Verborgen persoon"), this);
    cbxVerborgen->setObjectName(QStringLiteral("cbxVerborgen"));
    cbxVerborgen->setToolTip(QStringLiteral("Klant verbergen in toevoegschermen Uitstel, VA en Toeslagen"));

    regel(QStringLiteral("Klantnummer"), {MaakVeld(QStringLiteral("Klantnummer"), 20), lStatus});
    regel(QStringLiteral("Kantoor"), {cmbKantoor});
    regel(QStringLiteral("Type klant"), {cmbTypeKlant});
    regel(QStringLiteral("Dienstverlening gestart"), {MaakDatum(QStringLiteral("DatumKlantSinds")), lDatumOk});
    regel(QStringLiteral("Volmacht ontvangen"), {MaakDatum(QStringLiteral("VolMachtOntvangen"))});
    regel(QStringLiteral("Dienstverlening beëindigd op"), {MaakDatum(QStringLiteral("DatumKlantTot")), cbxVerborgen});
    // The field called Voorvoegsels holds what the user sees as the initials.
    regel(QStringLiteral("Voorletters | tussenvoegsels"),
          {MaakVeld(QStringLiteral("Voorvoegsels"), 15), MaakVeld(QStringLiteral("Tussenvoegsels"), 15)});
    regel(QStringLiteral("Voornaam"), {MaakVeld(QStringLiteral("Voornaam"), 15)});
    regel(QStringLiteral("Achternaam "), {MaakVeld(QStringLiteral("Achternaam"), 35)});
    regel(QStringLiteral("Titel | achtervoegsels"),
          {MaakVeld(QStringLiteral("Titel"), 15), MaakVeld(QStringLiteral("Achtervoegsels"), 15)});

    QLineEdit* sofi = MaakVeld(QStringLiteral("SoFiNummer"), 9);
    // An empty or short number is accepted on purpose: Qt emits editingFinished only for input the
    // validator accepts, and BSNVerlaten depends on that signal to judge the number.
    sofi->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), sofi));
    bbWijzigSofi = new QPushButton(QStringLiteral("wijzig"), this);
    bbWijzigSofi->setObjectName(QStringLiteral("bbWijzigSofi"));
    // Buttons in a Qt dialog react to Enter by default. This is switched off for each button
    // except OK, so that Enter in a field does not start another action.
    bbWijzigSofi->setAutoDefault(false);
    lOnjuistSofi = label(QStringLiteral("Onjuist Sofi-nummer"), "lOnjuistSofi");
    lSofiAanwezig = label(QStringLiteral("BSN/Sofinummer is reeds aanwezig"), "lSofiAanwezig");
    for (QLabel* l : {lOnjuistSofi, lSofiAanwezig}) l->setStyleSheet(QStringLiteral("color: red"));
    regel(QStringLiteral("BSN/Sofinummer"), {sofi, bbWijzigSofi, lOnjuistSofi, lSofiAanwezig});
    lLeeftijd = label(QString(), "lLeeftijd");
    lInvullen = label(QStringLiteral(" << invullen "), "lInvullen");
    lInvullen->setStyleSheet(QStringLiteral("color: red"));
    regel(QStringLiteral("Geboortedatum"), {MaakDatum(QStringLiteral("GeboorteDatum")), lInvullen, lLeeftijd});
    regel(QStringLiteral("Overleden op"), {MaakDatum(QStringLiteral("DatumOverlijden"))});
    cmbGeslacht = new QComboBox(this);
    cmbGeslacht->setObjectName(QStringLiteral("cmbGeslacht"));
    cmbGeslacht->addItems({QString(), QStringLiteral("Man"), QStringLiteral("Vrouw")});
    regel(QStringLiteral("Geslacht"), {cmbGeslacht});
    kolom();

    QLineEdit* huisnr = MaakVeld(QStringLiteral("Huisnr"), 5);
    huisnr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), huisnr));
    regel(QStringLiteral("Straat | huisnummer | toev."),
          {MaakVeld(QStringLiteral("StraatPostbus"), 35), huisnr, MaakVeld(QStringLiteral("Huisnr2"), 10)});
    regel(QStringLiteral("Postcode | woonplaats"),
          {MaakVeld(QStringLiteral("Postcode"), 10), MaakVeld(QStringLiteral("Plaats"), 29)});
    regel(QStringLiteral("Land"), {MaakVeld(QStringLiteral("Land"), 50)});
    regel(QStringLiteral("Locatie"), {MaakVeld(QStringLiteral("Locatie"), 50)});
    bbLoskoppelen = new QPushButton(QStringLiteral("Adres loskoppelen"), this);
    bbLoskoppelen->setObjectName(QStringLiteral("bbLoskoppelen"));
    bbLoskoppelen->setAutoDefault(false);
    lZieHelp = label(QStringLiteral("Zie F1-Help"), "lZieHelp");
    regel(QString(), {bbLoskoppelen, lZieHelp});
    regel(QStringLiteral("Telefoonnummer thuis"), {MaakVeld(QStringLiteral("Telefoon"), 15)});
    regel(QStringLiteral("Telefoonnummer werk"), {MaakVeld(QStringLiteral("TelefoonWerk"), 15)});
    regel(QStringLiteral("Telefoon mobiel"), {MaakVeld(QStringLiteral("TelefoonMobiel"), 15)});
    regel(QStringLiteral("Faxnummer"), {MaakVeld(QStringLiteral("Fax"), 15)});
    regel(QStringLiteral("E-mailadres"), {MaakVeld(QStringLiteral("Email"), 50)});
    regel(QStringLiteral("Functie"), {MaakVeld(QStringLiteral("Functie"), 50)});
    regel(QStringLiteral("Afdeling"), {MaakVeld(QStringLiteral("Afdeling"), 50)});
    regel(QStringLiteral("Team/dossiernummer"), {MaakVeld(QStringLiteral("TeamDossierNr"), 12)});
    cmbInspectie = new QComboBox(this);
    cmbInspectie->setObjectName(QStringLiteral("cmbInspectie"));
    cmbInspectie->setMinimumWidth(260);
    // Sends the key presses of this box through eventFilter, which does the search by first
    // letter.
    cmbInspectie->installEventFilter(this);
    bbLijst = new QPushButton(QStringLiteral("Lijst"), this);
    bbLijst->setObjectName(QStringLiteral("bbLijst"));
    bbLijst->setToolTip(QStringLiteral("Toon de volledige lijst belastingkantoren"));
    bbLijst->setAutoDefault(false);
    regel(QStringLiteral("Belastingkantoor"), {cmbInspectie, bbLijst});
    cbxSorteer = new QCheckBox(QStringLiteral("Sorteer op nummer belastingkantoor"), this);
    cbxSorteer->setObjectName(QStringLiteral("cbxSorteer"));
    regel(QString(), {cbxSorteer});

    lGeenRechten = label(QStringLiteral(" Geen rechten om NAW-gegevens te wijzigen "), "lGeenRechten");
    lGeenRechten->setStyleSheet(QStringLiteral("color: red"));
    lGeenRechten->hide();
    indeling->addWidget(lGeenRechten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbOk = new QPushButton(QStringLiteral("&OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    bbAnnuleren->setAutoDefault(false);
    bbNawNaarVexilor = new QPushButton(QStringLiteral("NAW naar Vexilor"), this);
    bbNawNaarVexilor->setObjectName(QStringLiteral("bbNawNaarVexilor"));
    bbNawNaarVexilor->setToolTip(QStringLiteral("NAW van deze klant opslaan in Vexilor (synchroniseren)"));
    bbNawNaarVexilor->setAutoDefault(false);
    knoppen->addWidget(bbNawNaarVexilor);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    indeling->addLayout(knoppen);

    // The connections come after the fields are made, because Veld looks them up by name.
    connect(sofi, &QLineEdit::editingFinished, this, [this] { BSNVerlaten(); });
    connect(Veld(QStringLiteral("DatumKlantTot")), &QLineEdit::editingFinished, this, [this] { EindDatumVerlaten(); });
    connect(bbWijzigSofi, &QPushButton::clicked, this, [this] { WijzigSofi(); });
    connect(bbLoskoppelen, &QPushButton::clicked, this, [this] { Loskoppelen(); });
    connect(bbLijst, &QPushButton::clicked, this, [this] {
        QStringList regels;
        for (int i = 0; i < cmbInspectie->count(); ++i) regels << cmbInspectie->itemText(i);
        ToonResultaten(regels, QStringLiteral("Belastingkantoren"));
    });
    // toggled also fires when Initialiseer ticks the box, hence the m_laden test. The chosen
    // office is saved first, since VulInspecties empties the list and selects again by code.
    // Sorting does not count as a change to the client.
    connect(cbxSorteer, &QCheckBox::toggled, this, [this] {
        if (m_laden) return;
        m_werk.Klant.Inspectiecode = InspectiecodeUitRegel(cmbInspectie->currentText());
        VulInspecties();
    });
    // activated fires for a choice by the user and not for setCurrentIndex, so no m_laden test is
    // needed here.
    connect(cmbInspectie, qOverload<int>(&QComboBox::activated), this, [this] {
        m_werk.Klant.Inspectiecode = InspectiecodeUitRegel(cmbInspectie->currentText());
        Wijziging();
    });
    for (QComboBox* box : {cmbKantoor, cmbTypeKlant, cmbGeslacht})
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { Wijziging(); });
    // Unlike activated, toggled also fires when ToonRecords sets the box, so loading has to be
    // ruled out.
    connect(cbxVerborgen, &QCheckBox::toggled, this, [this] {
        if (!m_laden) Wijziging();
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(bbNawNaarVexilor, &QPushButton::clicked, this, [this] { NawNaarVexilor(); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { Annuleren(); });
}

// Makes a text field and files it in m_velden under its bare name; the "kg" prefix is only in the
// object name. ToonRecords and LeesRecords find the field by that bare name, so a rename must be
// made there too.
QLineEdit* TdlgNAWgegevens::MaakVeld(const QString& naam, int lengte)
{
    auto* veld = new QLineEdit(this);
    veld->setObjectName(QStringLiteral("kg") + naam);
    veld->setMaxLength(lengte);
    // Eight pixels per character, counted up to 30 characters: a length of 15 gives 120 pixels and
    // a length of 50 gives 240.
    veld->setMinimumWidth(qMin(lengte, 30) * 8);
    m_velden.insert(naam, veld);
    // textEdited fires for input by the user and not for setText, so filling the fields from the
    // records does not mark the client as changed.
    connect(veld, &QLineEdit::textEdited, this, [this] {
        Wijziging();
        Ververs();
    });
    return veld;
}

QLineEdit* TdlgNAWgegevens::MaakDatum(const QString& naam)
{
    QLineEdit* veld = MaakVeld(naam, 10);
    veld->setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
    // Limits the characters only, so that a half-typed date is possible. Whether the date exists
    // is checked in Controleer.
    veld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), veld));
    return veld;
}

void TdlgNAWgegevens::Wijziging()
{
    if (!m_laden) m_gewijzigd = true;
}

int TdlgNAWgegevens::Vraag(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    // While m_melding is set, event() treats the loss of activation differently. The previous
    // value is put back instead of false, so a message shown within another one does not clear the
    // flag too early.
    const bool vorig = m_melding;
    m_melding = true;
    const int antwoord = ToonMelding(tekst, soort, knoppen, 0);
    m_melding = vorig;
    return antwoord;
}

bool TdlgNAWgegevens::eventFilter(QObject* object, QEvent* e)
{
    // A letter typed in the tax-office box drops the list down on the first
    // office whose name starts with that letter or a later one.
    if (object == cmbInspectie && e->type() == QEvent::KeyPress) {
        const QString tekst = static_cast<QKeyEvent*>(e)->text();
        // Both cases of a letter are accepted. Digits and other keys go on to the normal handling
        // of the box.
        if (tekst.size() == 1 && tekst.at(0).toUpper() >= u'A' && tekst.at(0).toUpper() <= u'Z') {
            QStringList regels;
            for (int i = 0; i < cmbInspectie->count(); ++i) regels << cmbInspectie->itemText(i);
            const int regel = InspectieRegelVoorLetter(regels, tekst.at(0));
            // A negative row means that no office qualifies; the choice then stays as it is, but
            // the list still drops down.
            if (regel >= 0) cmbInspectie->setCurrentIndex(regel);
            cmbInspectie->showPopup();
            // The key ends here, otherwise the box would also run its own search on it.
            return true;
        }
    }
    return TTavDlgForm::eventFilter(object, e);
}

bool TdlgNAWgegevens::event(QEvent* e)
{
    // The window is deactivated by its own message. That event skips the handling in TTavDlgForm
    // and goes straight to the base form.
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}

void TdlgNAWgegevens::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TNAWGegevensRec*>(startParameter);
    // AangifteGewijzigd() gives access to a flag shared with the rest of the program. It is set
    // aside and cleared while this window is open; done() combines the old value with whether
    // anything was stored.
    m_vorigeAangifteGewijzigd = AangifteGewijzigd();
    AangifteGewijzigd() = false;
    // An error while loading is shown here and closes the window, so Initialiseer can simply
    // throw.
    try {
        Initialiseer();
    } catch (const std::exception& e) {
        Vraag(QStringLiteral("Fout bij initialiseren:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        Afsluiten();
    }
}

void TdlgNAWgegevens::Initialiseer()
{
    // Stays set until everything is filled. The early returns below leave it set, which keeps the
    // change handlers silent until the queued close.
    m_laden = true;
    bbLoskoppelen->hide();
    lZieHelp->hide();
    TTavDataModule* dm = GetDataModule();
    if (!m_rec || !dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    m_werk = {};
    QString houder;
    // An ID of 0 asks for a new client: nothing is looked up, and the question below is skipped as
    // well.
    TNAWLaden geladen =
        m_rec->KlantID != 0 ? LaadNAWKlant(*dm, m_rec->KlantID, m_werk, houder) : TNAWLaden::NietGevonden;
    // Another user holds the client: OK closes the window, Ignore edits the
    // client anyway, leaving that user's claim in place.
    if (geladen == TNAWLaden::InGebruik) {
        if (Vraag(KlantInGebruikMelding(*dm, m_rec->KlantID, houder), TMsgDlgType::mtWarning, mb::OK | mb::Ignore) !=
            mr::Ignore) {
            Afsluiten();
            return;
        }
        // The last argument loads the client in spite of the claim. The client may be gone by now,
        // so the result still passes through the test below.
        geladen = LaadNAWKlant(*dm, m_rec->KlantID, m_werk, houder, true);
    }
    if (geladen == TNAWLaden::NietGevonden) {
        if (m_rec->KlantID != 0 &&
            Vraag(QStringLiteral("Kon klant met ID = ") + QString::number(m_rec->KlantID) +
                      QStringLiteral(" niet vinden in de database") + QStringLiteral("\n\r") +
                      QStringLiteral("Wilt u een nieuwe klant aanmaken? "),
                  TMsgDlgType::mtConfirmation, mb::Yes | mb::No) != mr::Yes) {
            Afsluiten();
            return;
        }
        MaakNieuweNAWKlant(*dm, *m_rec, m_werk);
    }
    // A type that was filled in for the client counts as a change although the user typed nothing,
    // so Annuleren asks before it is lost.
    if (m_werk.TypeAangevuld) m_gewijzigd = true;
    VulKantorenLijst(*dm, false);
    cmbKantoor->clear();
    TIDstringlist& kantoren = GetKantorenLijst(*dm);
    // The office ID goes along as item data; ToonRecords selects by it and LeesRecords reads it
    // back, whatever the order of the list.
    for (int i = 0; i < kantoren.Count(); ++i) cmbKantoor->addItem(kantoren.Strings(i), kantoren.GetID(i));
    // Must come before ToonRecords, because VulInspecties reads this box to choose the order.
    cbxSorteer->setChecked(InspectieSortering() == 1);
    ToonRecords();
    if (m_werk.AdresFout) {
        // Hiding the button also stops Escape and the close box, because reject() looks at whether
        // it is visible.
        bbAnnuleren->hide();
        m_gewijzigd = true;
        Vraag(m_werk.AdresMelding, TMsgDlgType::mtWarning, mb::OK);
    }
    if (NAWAlleenLezen(*dm)) {
        bbOk->setEnabled(false);
        lGeenRechten->show();
    }
    // Ververs does nothing while m_laden is set, so the flag has to drop first.
    m_laden = false;
    Ververs();
    // The window opens on the initials, so that a name typed at once lands
    // there and not in the office list above it.
    Veld(QStringLiteral("Voorvoegsels"))->setFocus();
}

// Fills the tax office list again, in the chosen order, and selects the client's office by its
// code in m_werk. Take a new choice over into m_werk before calling this, or the old office comes
// back.
void TdlgNAWgegevens::VulInspecties()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    const bool opCode = cbxSorteer->isChecked();
    TIDstringlist lijst;
    const int regel = VulInspectieLijst(*dm, lijst, m_werk.Klant.Inspectiecode, opCode, QString());
    const bool vorig = m_laden;
    m_laden = true;
    cmbInspectie->clear();
    cmbInspectie->addItems(lijst.Teksten());
    // The row returned counts from 1: 3 selects index 2. With 0, meaning no row, the first office
    // is selected.
    cmbInspectie->setCurrentIndex(regel > 0 ? regel - 1 : 0);
    cmbInspectie->setToolTip(opCode ? QStringLiteral("Zoek op (spatiebalk+) cijfer") : QStringLiteral("Zoek op eerste letter"));
    // Put back rather than cleared, because ToonRecords calls this while it is still loading
    // itself.
    m_laden = vorig;
}

// Overwrites each field with the contents of m_werk. Input that LeesRecords has not yet taken over
// is lost, so callers that want to keep it must read it first.
void TdlgNAWgegevens::ToonRecords()
{
    const bool vorig = m_laden;
    m_laden = true;
    const TavKlantenRec& k = m_werk.Klant;
    const TavPersonenRec& p = m_werk.Persoon;
    const TTavAdresRec& a = m_werk.Adres;
    const QHash<QString, QString> teksten{
        {QStringLiteral("Klantnummer"), k.Klantnummer},
        {QStringLiteral("DatumKlantSinds"), DatumTonen(k.DatumKlantSinds)},
        {QStringLiteral("VolMachtOntvangen"), DatumTonen(k.VolMachtOntvangen)},
        {QStringLiteral("DatumKlantTot"), DatumTonen(k.DatumKlantTot)},
        {QStringLiteral("TeamDossierNr"), k.TeamDossierNr},
        {QStringLiteral("Voorvoegsels"), p.Voorvoegsels},
        {QStringLiteral("Tussenvoegsels"), p.Tussenvoegsels},
        {QStringLiteral("Voornaam"), p.Voornaam},
        {QStringLiteral("Achternaam"), p.Achternaam},
        {QStringLiteral("Titel"), p.Titel},
        {QStringLiteral("Achtervoegsels"), p.Achtervoegsels},
        {QStringLiteral("SoFiNummer"), p.SoFiNummer},
        {QStringLiteral("GeboorteDatum"), DatumTonen(p.GeboorteDatum)},
        {QStringLiteral("DatumOverlijden"), DatumTonen(p.DatumOverlijden)},
        {QStringLiteral("Telefoon"), p.Telefoon},
        {QStringLiteral("TelefoonWerk"), p.TelefoonWerk},
        {QStringLiteral("TelefoonMobiel"), p.TelefoonMobiel},
        {QStringLiteral("Fax"), p.Fax},
        {QStringLiteral("Email"), p.Email},
        {QStringLiteral("Functie"), p.Functie},
        {QStringLiteral("Afdeling"), p.Afdeling},
        {QStringLiteral("StraatPostbus"), a.StraatPostbus},
        {QStringLiteral("Huisnr"), a.Huisnr},
        {QStringLiteral("Huisnr2"), a.Huisnr2},
        {QStringLiteral("Postcode"), a.Postcode},
        {QStringLiteral("Plaats"), a.Plaats},
        {QStringLiteral("Land"), a.Land},
        {QStringLiteral("Locatie"), a.Locatie},
    };
    // Each key needs a field made by MaakVeld under exactly that name; for an unknown key value()
    // gives a null pointer.
    for (auto it = teksten.begin(); it != teksten.end(); ++it) m_velden.value(it.key())->setText(it.value());
    // A valid stored number changes only after "wijzig".
    const bool vast = !m_werk.NieuweKlant && IsGeldigBSN(p.SoFiNummer);
    Veld(QStringLiteral("SoFiNummer"))->setReadOnly(vast);
    bbWijzigSofi->setVisible(vast);
    // An unknown office gives -1, which leaves the box without a choice; LeesRecords then reads
    // its ID as 0.
    const int kantoor = cmbKantoor->findData(k.KantoorID);
    cmbKantoor->setCurrentIndex(kantoor);
    // A letter that is not in the table shows as the first row, and LeesRecords then reads it as
    // "p". Case matters here, unlike for the gender below.
    int type = 0;
    for (int i = 0; i < 3; ++i)
        if (k.TypeKlant == QLatin1String(kTypeLetters[i])) type = i;
    cmbTypeKlant->setCurrentIndex(type);
    int geslacht = 0;
    for (int i = 1; i < 3; ++i)
        if (p.Geslacht.compare(QLatin1String(kGeslachtLetters[i]), Qt::CaseInsensitive) == 0) geslacht = i;
    cmbGeslacht->setCurrentIndex(geslacht);
    cbxVerborgen->setChecked(m_werk.Jaar.VerborgenPersoon.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0);
    // When the year record carries a lock, the tick is shown but cannot be changed.
    cbxVerborgen->setEnabled(m_werk.Jaar.LockGebruikerID == 0);
    // AdresGebruik is the number of users of the address: with 2 the button to detach it appears,
    // with 1 there is nothing to detach.
    const bool gedeeld = m_werk.AdresGebruik > 1;
    bbLoskoppelen->setVisible(gedeeld);
    lZieHelp->setVisible(gedeeld);
    // The note may still refer to the client shown before.
    lSofiAanwezig->hide();
    VulInspecties();
    m_laden = vorig;
}

// Copies all fields into m_werk without judging them. An unreadable date arrives as its bare
// digits, so m_werk may hold invalid dates until Controleer has passed.
void TdlgNAWgegevens::LeesRecords()
{
    auto t = [this](const char* naam) { return m_velden.value(QLatin1String(naam))->text().trimmed(); };
    auto d = [this](const char* naam) { return DatumLezen(m_velden.value(QLatin1String(naam))->text()); };
    TavKlantenRec& k = m_werk.Klant;
    TavPersonenRec& p = m_werk.Persoon;
    TTavAdresRec& a = m_werk.Adres;
    k.Klantnummer = t("Klantnummer");
    k.DatumKlantSinds = d("DatumKlantSinds");
    k.VolMachtOntvangen = d("VolMachtOntvangen");
    k.DatumKlantTot = d("DatumKlantTot");
    k.TeamDossierNr = t("TeamDossierNr");
    // Without a choice the index is -1; qMax turns that into the first letter instead of reading
    // before the table.
    k.TypeKlant = QLatin1String(kTypeLetters[qMax(0, cmbTypeKlant->currentIndex())]);
    k.KantoorID = cmbKantoor->currentData().toInt();
    k.Inspectiecode = InspectiecodeUitRegel(cmbInspectie->currentText());
    p.Voorvoegsels = t("Voorvoegsels");
    p.Tussenvoegsels = t("Tussenvoegsels");
    p.Voornaam = t("Voornaam");
    p.Achternaam = t("Achternaam");
    p.Titel = t("Titel");
    p.Achtervoegsels = t("Achtervoegsels");
    p.SoFiNummer = t("SoFiNummer");
    p.GeboorteDatum = d("GeboorteDatum");
    p.DatumOverlijden = d("DatumOverlijden");
    p.Geslacht = QLatin1String(kGeslachtLetters[qMax(0, cmbGeslacht->currentIndex())]);
    p.Telefoon = t("Telefoon");
    p.TelefoonWerk = t("TelefoonWerk");
    p.TelefoonMobiel = t("TelefoonMobiel");
    p.Fax = t("Fax");
    p.Email = t("Email");
    p.Functie = t("Functie");
    p.Afdeling = t("Afdeling");
    a.StraatPostbus = t("StraatPostbus");
    a.Huisnr = t("Huisnr");
    a.Huisnr2 = t("Huisnr2");
    a.Postcode = t("Postcode");
    a.Plaats = t("Plaats");
    a.Land = t("Land");
    a.Locatie = t("Locatie");
    m_werk.Jaar.VerborgenPersoon = cbxVerborgen->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
}

// Recalculates the hints beside the fields from the text as typed, after each edit. It stores
// nothing in m_werk, so half-typed input does no harm.
void TdlgNAWgegevens::Ververs()
{
    if (m_laden) return;
    const QString bsn = Veld(QStringLiteral("SoFiNummer"))->text().trimmed();
    // An empty number is not reported as wrong.
    const bool fout = !bsn.isEmpty() && !IsGeldigBSN(bsn);
    lOnjuistSofi->setVisible(fout);
    // Only hides the note about a number already present. Showing it takes a database lookup,
    // which BSNVerlaten does when the field is left.
    if (bsn.isEmpty() || fout) lSofiAanwezig->hide();
    const QString geboren = DatumLezen(Veld(QStringLiteral("GeboorteDatum"))->text());
    lLeeftijd->setText(LeeftijdTekst(geboren));
    // The reminder appears only if the caller passed a person in the return and no birth date has
    // been entered.
    lInvullen->setVisible(geboren.isEmpty() && m_rec && m_rec->PersoonAangifte != 0);
    // A copy, so that the dates typed so far can be judged without touching the record being
    // edited.
    TavKlantenRec k = m_werk.Klant;
    k.DatumKlantSinds = DatumLezen(Veld(QStringLiteral("DatumKlantSinds"))->text());
    k.DatumKlantTot = DatumLezen(Veld(QStringLiteral("DatumKlantTot"))->text());
    lStatus->setText(NAWKlantStatus(k));
    lDatumOk->setVisible(NAWDatumVerdacht(k, Vandaag()));
}

void TdlgNAWgegevens::BSNVerlaten()
{
    QLineEdit* veld = Veld(QStringLiteral("SoFiNummer"));
    TTavDataModule* dm = GetDataModule();
    // A read-only number has not been released by "wijzig" and needs no check.
    if (m_laden || veld->isReadOnly() || !dm) return;
    try {
        const TBSNUitkomst uit = VerlaatBSN(*dm, m_werk, veld->text().trimmed());
        // Ververs shows the red label; the typed text stays for the user to correct.
        if (uit.soort == TBSNUitkomst::Ongeldig) return Ververs();
        // The number may come back in another form than typed. setText does not mark a change, so
        // that is taken from the outcome below.
        veld->setText(uit.bsn);
        if (uit.gewijzigd) m_gewijzigd = true;
        // The number belongs to another client. Yes turns this window over to that client and
        // passes its ID to the caller through m_rec; No keeps the current one and shows the note.
        // Both skip the warning further down.
        if (uit.soort == TBSNUitkomst::AlAanwezig) {
            if (Vraag(uit.vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No) == mr::Yes) {
                // Has its own catch, so that a failure to open the other client gets its own
                // message.
                try {
                    OpenAndereNAWKlant(*dm, m_werk, uit.andereKlant);
                    m_rec->KlantID = m_werk.Klant.ID;
                    ToonRecords();
                    Ververs();
                } catch (const std::exception& e) {
                    Vraag(QStringLiteral("Fout bij openen persoon:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
                }
            } else {
                lSofiAanwezig->show();
            }
            return;
        }
        lSofiAanwezig->hide();
        if (!uit.uitstelWaarschuwing.isEmpty()) Vraag(uit.uitstelWaarschuwing, TMsgDlgType::mtWarning, mb::OK);
    } catch (const std::exception& e) {
        Vraag(FoutTekst(e), TMsgDlgType::mtError, mb::OK);
    }
    Ververs();
}

void TdlgNAWgegevens::EindDatumVerlaten()
{
    // The warning is given once per window, also if the date is changed again later.
    if (m_laden || m_eindDatumGewaarschuwd) return;
    const QString tekst = NAWEindDatumWaarschuwing(DatumLezen(Veld(QStringLiteral("DatumKlantTot"))->text()), Vandaag());
    if (tekst.isEmpty()) return;
    // Set before the message appears, so that leaving the field again in the meantime cannot bring
    // up a second one.
    m_eindDatumGewaarschuwd = true;
    Vraag(tekst, TMsgDlgType::mtWarning, mb::OK);
}

void TdlgNAWgegevens::WijzigSofi()
{
    if (Vraag(QStringLiteral("Het wijzigen van BSN/Sofinummers kan soms problemen geven. \r\nWijzig geen BSN/Sofinummer "
                             "van personen waarvan de aangifte is \r\nuitgenomen. Let op bij het converteren van aangiften."),
              TMsgDlgType::mtWarning, mb::OK | mb::Cancel) != mr::OK)
        return;
    // From here BSNVerlaten checks the field again. The next ToonRecords locks it once more if the
    // number in m_werk is valid and the client is not new.
    Veld(QStringLiteral("SoFiNummer"))->setReadOnly(false);
    bbWijzigSofi->hide();
    Veld(QStringLiteral("SoFiNummer"))->setFocus();
}

void TdlgNAWgegevens::Loskoppelen()
{
    if (Vraag(QStringLiteral("Klik op OK om: \r\n- Het adres van de huidige klant niet langer te delen met één of meer "
                             "andere klanten;\r\n- Voor de huidige klant een nieuw, leeg adres(record) aan te maken. Vul "
                             "het adres daarna opnieuw in."),
              TMsgDlgType::mtInformation, mb::OK | mb::Cancel) != mr::OK)
        return;
    // The order matters: the typed input goes into m_werk first, then the address is detached, and
    // only then are the fields filled again. Without the first step ToonRecords would wipe unsaved
    // input in the other fields.
    LeesRecords();
    KoppelNAWAdresLos(m_werk);
    m_gewijzigd = true;
    ToonRecords();
    Ververs();
}

void TdlgNAWgegevens::Ok()
{
    if (!Bewaar()) return;
    // 1 reports a stored client; Annuleren and Afsluiten close with 2.
    done(1);
}

// Berg runs only when the check has passed. NawNaarVexilor calls the two halves separately,
// because it has questions to ask in between.
bool TdlgNAWgegevens::Bewaar() { return Controleer() && Berg(); }

// Reads the fields into m_werk and checks them there. Even when the answer is false, m_werk holds
// the new input, but nothing has been handed to BergNAWGegevens yet.
bool TdlgNAWgegevens::Controleer()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !m_rec) return false;
    LeesRecords();
    // A date that cannot be read is not stored as something else.
    for (const char* naam : {"DatumKlantSinds", "VolMachtOntvangen", "DatumKlantTot", "GeboorteDatum", "DatumOverlijden"}) {
        const QString d = DatumLezen(Veld(QLatin1String(naam))->text());
        // An empty date is allowed. Otherwise exactly eight digits are needed that also form an
        // existing date: "3122020" already fails on its length.
        if (!d.isEmpty() && (d.size() != 8 || !IsGeldigeDatum(d))) {
            Vraag(QStringLiteral("Ongeldige datum: ") + Veld(QLatin1String(naam))->text(), TMsgDlgType::mtWarning, mb::OK);
            Veld(QLatin1String(naam))->setFocus();
            return false;
        }
    }
    // Gives the check three ways to reach the user: a plain warning, a yes/no question, and a
    // warning that can be ignored. All three go through Vraag, so that m_melding is set while they
    // are open.
    const TNAWVragen vragen{
        [this](const QString& t) { Vraag(t, TMsgDlgType::mtWarning, mb::OK); },
        [this](const QString& t) { return Vraag(t, TMsgDlgType::mtConfirmation, mb::Yes | mb::No) == mr::Yes; },
        [this](const QString& t) {
            return Vraag(t, TMsgDlgType::mtWarning, mb::OK | mb::Ignore) == mr::Ignore;
        }};
    try {
        return ControleerNAW(*dm, *m_rec, m_werk, m_gewijzigd, vragen, Vandaag());
    } catch (const std::exception& e) {
        Vraag(QStringLiteral("Fout bij opslaan persoonsgegevens:\n\r") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return false;
    }
}

// Stores m_werk as it stands, without reading or checking the fields, so Controleer must have
// returned true first. An error is reported and gives false, which keeps the window open.
bool TdlgNAWgegevens::Berg()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !m_rec) return false;
    try {
        BergNAWGegevens(*dm, *m_rec, m_werk);
    } catch (const EBSNAlAanwezig& e) {
        // Another user saved a client with this number since the check:
        // told as the check tells it, the window stays open.
        Vraag(FoutTekst(e), TMsgDlgType::mtWarning, mb::OK);
        return false;
    } catch (const std::exception& e) {
        Vraag(QStringLiteral("Fout bij opslaan persoonsgegevens:\n\r") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return false;
    }
    // done() uses this to tell the rest of the program that the return has changed.
    m_opgeslagen = true;
    return true;
}

void TdlgNAWgegevens::NawNaarVexilor()
{
    // The client's data are checked as for OK, then the country, and only
    // data that pass both are offered for the sync.
    if (!m_rec || !RondGridInvoerAf() || !Controleer()) return;
    // The check gets a copy that it may rewrite. A changed country goes into the field and into
    // m_werk, since Berg stores m_werk and not the field, and it stays there even if an objection
    // follows.
    QString land = m_werk.Adres.Land;
    const QString bezwaar = LandBezwaarVoorSync(land);
    if (land != m_werk.Adres.Land) {
        Veld(QStringLiteral("Land"))->setText(land);
        m_werk.Adres.Land = land;
        Wijziging();
    }
    if (!bezwaar.isEmpty()) {
        Vraag(QStringLiteral("De gegevens zijn (nog) niet geschikt voor synchronisatie naar Vexilor:\n\r\n\r") + bezwaar,
              TMsgDlgType::mtWarning, mb::OK);
        return;
    }
    QString vraag = QStringLiteral("NAW van deze klant opslaan in Vexilor (synchroniseren).");
    if (m_gewijzigd)
        vraag += QStringLiteral("\r\nZojuist gemaakte wijzigingen worden\r\nook opgeslagen in de Tave4Dor database.");
    // Cancel stores nothing, and if storing fails there is no sync either: the local database
    // comes first.
    if (Vraag(vraag, TMsgDlgType::mtConfirmation, mb::OK | mb::Cancel) != mr::OK || !Berg()) return;
    // Everything is stored now, so Annuleren need not ask about changes. The window itself stays
    // open.
    m_gewijzigd = false;
    QString uitkomst;
    {
        voortgang::TBezig bezig(QStringLiteral("Synchroniseren met Vexilor"));
        // The sync gets only the client's ID and none of the input in this window, which is why
        // Berg has to come first.
        uitkomst = SynchroniseerKlant(m_rec->KlantID);
    }
    // An empty answer: the user cancelled the account login.
    if (uitkomst.startsWith(QLatin1String("Fout")))
        Vraag(uitkomst, TMsgDlgType::mtError, mb::OK);
    else if (!uitkomst.isEmpty())
        Vraag(uitkomst, TMsgDlgType::mtInformation, mb::OK);
}

void TdlgNAWgegevens::Annuleren()
{
    // Input still being edited is finished first; if that fails the window stays open.
    if (!RondGridInvoerAf()) return;
    if (m_gewijzigd && Vraag(QStringLiteral("U hebt gegevens gewijzigd. Wilt u dit venster sluiten\r\nzonder de "
                                            "gewijzigde gegevens op te slaan?"),
                             TMsgDlgType::mtConfirmation, mb::Yes | mb::No) != mr::Yes)
        return;
    done(2);
}

void TdlgNAWgegevens::reject()
{
    // After Afsluiten the question about changes is skipped, because the window is already on its
    // way out.
    if (m_afgesloten) return TTavDlgForm::reject();
    // Without "Annuleren" (a stored address that fails the check) the
    // window closes only through OK.
    if (!bbAnnuleren->isVisible()) return;
    Annuleren();
}

void TdlgNAWgegevens::Afsluiten()
{
    // Closes before the window was used: after a refused claim or an error.
    m_afgesloten = true;
    // Queued, because this is called while the window is still being shown; done() runs once that
    // handling has returned.
    QMetaObject::invokeMethod(this, [this] { done(2); }, Qt::QueuedConnection);
}

void TdlgNAWgegevens::GeefKlantVrij()
{
    TTavDataModule* dm = GetDataModule();
    // Reached from both done() and hideEvent(). Without a claim of its own the window has nothing
    // to give back.
    if (!dm || !m_werk.Geclaimd) return;
    try {
        GeefNAWKlantVrij(*dm, m_werk);
    } catch (const std::exception& e) {
        // A failure is only reported, so that it does not hold up the closing.
        Vraag(QStringLiteral("Kon record persoonsgegevens niet vrijgeven:\r\n") + FoutTekst(e), TMsgDlgType::mtError,
              mb::OK);
    }
}

void TdlgNAWgegevens::hideEvent(QHideEvent* e)
{
    // When the window system hides the window, for instance on minimising, the event is
    // spontaneous and the claim stays.
    TTavDlgForm::hideEvent(e);
    // Hidden by the program (the chain of dialogs released), not by the
    // window system: the window ends here, and so does its claim.
    if (!e->spontaneous()) GeefKlantVrij();
}

void TdlgNAWgegevens::done(int resultaat)
{
    TTavDataModule* dm = GetDataModule();
    GeefKlantVrij();
    if (m_rec) {
        // The old flag survives and a stored change sets it: true before and nothing stored stays
        // true, false before and stored becomes true.
        AangifteGewijzigd() = m_vorigeAangifteGewijzigd || m_opgeslagen;
        // Makes a second call skip this part, and makes Controleer and Berg refuse from now on.
        m_rec = nullptr;
        if (TTarvonikINI* ini = GeefIniBestand()) {
            // The sort order is kept however the window closes, also after Annuleren.
            ini->WriteInteger(kSectie, kInspectieSort, cbxSorteer->isChecked() ? 1 : 0);
            VrijIniBestand(ini);
        }
    }
    // Comes after the claim is released, which still needs the database.
    if (dm) dm->CloseAllQuerys();
    TTavDlgForm::done(resultaat);
}
