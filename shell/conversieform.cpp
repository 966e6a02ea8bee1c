/*
 * Builds the conversion dialog once, refits its rows to the mode, source and selection at every
 * program-made showing, and afterwards turns the choices into settings for the conversion routine.
 * Control runs from the constructor through FormShow to Start, which stores the document group and
 * the name-and-address choice and closes the window. ConverteerBestand comes after that, so it
 * reads the widgets of a closed dialog. While it runs, a file-wide pointer marks this dialog as
 * active, which lets the conversion come back to it with questions.
 */
#include "shell/conversieform.h"

#include "clients/conversie.h"
#include "clients/conversiebestand.h"
#include "controls/labelsform.h"
#include "controls/maakkeuzedialog.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/rechten.h"
#include "foundation/idstringlist.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "shell/documentgroepkeuze.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The dialog whose conversion is running.
TfrmConversie* s_actief = nullptr;

// FormShow reads this key and the checkbox handler writes it, both under HoofdSectie(), so the
// choice returns at the next showing.
const QString kNotitiesSleutel = QStringLiteral("NotitiesConverteren");

// Gives null when there is no main window, so callers test the result and fall back on a default.
TTavIniFile* Instellingen()
{
    TTavHoofdForm* hoofd = HoofdForm();
    return hoofd ? hoofd->GebruikersInstellingen() : nullptr;
}

// The settings section of the running program, with a fixed name as fallback when no main window
// exists.
QString HoofdSectie()
{
    TTavHoofdForm* hoofd = HoofdForm();
    return hoofd ? hoofd->ProgrammaSectie() : QStringLiteral("Bswkvk9661");
}

// The order of the tests matters: the module must exist and be connected before it is asked about
// its kind. A true result therefore also tells the caller that GetDataModule() is not null.
bool Beveiligd()
{
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() && IsBeveiligdeDatabase(*dm);
}

}  // namespace

// Creates every row, also those that will not apply; FormShow decides later which are visible. All
// widgets hang under the dialog, so Qt deletes them with it. The take-over levels are not made
// here, because they depend on the source of each run.
TfrmConversie::TfrmConversie(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmConversie"));
    setWindowTitle(QStringLiteral("Converteren"));
    auto* indeling = new QVBoxLayout(this);
    rgOvernemen = new QGroupBox(QStringLiteral("Overnemen"), this);
    rgOvernemen->setObjectName(QStringLiteral("rgOvernemen"));
    // The layout installs itself on the group box and stays empty here; FormShow reaches it again
    // through rgOvernemen->layout() to add the levels.
    new QVBoxLayout(rgOvernemen);
    Overnemen = new QButtonGroup(this);
    indeling->addWidget(rgOvernemen);

    rgOverschrijvenNAW =
        new QGroupBox(QStringLiteral(" Indien de NAW-gegevens al in de database aanwezig zijn "), this);
    rgOverschrijvenNAW->setObjectName(QStringLiteral("rgOverschrijvenNAW"));
    auto* naw = new QVBoxLayout(rgOverschrijvenNAW);
    OverschrijvenNAW = new QButtonGroup(this);
    const char* nawItems[] = {"Vragen indien NAW-gegevens afwijken", "NAW-gegevens in database overschrijven",
                              "NAW-gegevens in database behouden"};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(QString::fromUtf8(nawItems[i]), rgOverschrijvenNAW);
        naw->addWidget(knop);
        // The button id is the value Start hands to the conversion: 0 asks, 1 overwrites, 2 keeps.
        // Reordering the texts above changes what is stored.
        OverschrijvenNAW->addButton(knop, i);
    }
    // Set only at construction, so checkedId() never starts at -1 and a later choice survives into
    // the next showing of the same dialog.
    OverschrijvenNAW->button(0)->setChecked(true);
    indeling->addWidget(rgOverschrijvenNAW);

    cbNotitiesOvernemen = new QCheckBox(QStringLiteral("Notities uit vorig jaar overnemen"), this);
    cbNotitiesOvernemen->setObjectName(QStringLiteral("cbNotitiesOvernemen"));
    indeling->addWidget(cbNotitiesOvernemen);
    cbxOnderdrukFoutMeldingen = new QCheckBox(QStringLiteral("Onderdruk foutmeldingen (bij bulkconversie)"), this);
    cbxOnderdrukFoutMeldingen->setObjectName(QStringLiteral("cbxOnderdrukFoutMeldingen"));
    indeling->addWidget(cbxOnderdrukFoutMeldingen);

    auto* rijen = new QGridLayout;
    // A click on either folder label chooses the folder, as the button does.
    const auto mapLabel = [this](const QString& tekst, const char* naam) {
        auto* label = new TNewLabel(this);
        label->setText(tekst);
        label->setObjectName(QLatin1String(naam));
        label->setCursor(Qt::PointingHandCursor);
        label->OnClick = [this] { WijzigOpslag(); };
        return label;
    };
    LOpslaanin = mapLabel(QStringLiteral("Geconverteerde aangiften opslaan in:"), "LOpslaanin");
    lOpslag = mapLabel(QString(), "lOpslag");
    bbOpslag = new QPushButton(QStringLiteral("Wijzig opslaggebied..."), this);
    bbOpslag->setObjectName(QStringLiteral("bbOpslag"));
    // Without auto-default the Enter key keeps going to Start, even when this button has the
    // focus.
    bbOpslag->setAutoDefault(false);
    rijen->addWidget(LOpslaanin, 0, 0);
    rijen->addWidget(lOpslag, 0, 1);
    rijen->addWidget(bbOpslag, 0, 2);
    LOpslagtabel = new QLabel(QStringLiteral("Documentgroep"), this);
    cbxOpslagtabel = new QComboBox(this);
    cbxOpslagtabel->setObjectName(QStringLiteral("cbxOpslagtabel"));
    rijen->addWidget(LOpslagtabel, 1, 0);
    rijen->addWidget(cbxOpslagtabel, 1, 1, 1, 2);
    LKantoor = new QLabel(QStringLiteral("Nieuwe klanten onderbrengen bij kantoor"), this);
    cbxKantoor = new QComboBox(this);
    cbxKantoor->setObjectName(QStringLiteral("cbxKantoor"));
    rijen->addWidget(LKantoor, 2, 0);
    rijen->addWidget(cbxKantoor, 2, 1, 1, 2);
    indeling->addLayout(rijen);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbStart = new QPushButton(QStringLiteral("Start"), this);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setAutoDefault(false);
    knoppen->addWidget(bbStart);
    knoppen->addWidget(bbCancel);
    indeling->addLayout(knoppen);

    connect(bbStart, &QPushButton::clicked, this, &TfrmConversie::Start);
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbOpslag, &QPushButton::clicked, this, &TfrmConversie::WijzigOpslag);
    // The guard keeps changes made before the first FormShow out of the settings. Later showings
    // set the box with its signals blocked, so what gets written is a change made after that.
    connect(cbNotitiesOvernemen, &QCheckBox::toggled, this, [this](bool aan) {
        if (!m_geactiveerd) return;
        if (TTavIniFile* ini = Instellingen()) ini->WriteBool(HoofdSectie(), kNotitiesSleutel, aan);
    });
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They skip FormShow, so the choices already made in an open dialog are not reset.
void TfrmConversie::showEvent(QShowEvent* e)
{
    // One dialog may serve several runs (the database conversion keeps it):
    // its rows follow each run's selection and source.
    if (!e->spontaneous()) FormShow();
    TTavDlgForm::showEvent(e);
}

// Works out for each row whether it applies and fills it. It can run many times on one dialog, so
// lists are cleared before they are filled and the level buttons are replaced.
void TfrmConversie::FormShow()
{
    // No main window counts as database mode, the same rule ConverteerBestand applies to its
    // settings.
    const bool database = !HoofdForm() || HoofdForm()->GetDatabaseMode();
    TTavDataModule* dm = GetDataModule();
    // The office row only with more than one office to choose from.
    bool kantoren = false;
    if (!KantoorKeuzeOnderdrukt && dm && dm->IsVerbonden()) {
        try {
            VulKantorenLijst(*dm, false);
            const TIDstringlist& lijst = GetKantorenLijst(*dm);
            if (lijst.Count() > 1) {
                cbxKantoor->clear();
                for (int i = 0; i < lijst.Count(); ++i) cbxKantoor->addItem(lijst.Strings(i), lijst.GetID(i));
                // findData gives -1 when the current office is not in the list; the maximum turns
                // that into 0, the first office. The ID travels as item data, because
                // KiesKantoorEnGroep needs the number and not the name.
                cbxKantoor->setCurrentIndex(std::max(0, cbxKantoor->findData(HuidigKantoor().ID)));
                // Set last, so an exception halfway leaves the office row hidden after the
                // message.
                kantoren = true;
            }
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e), true);
        }
    }
    LKantoor->setVisible(kantoren);
    cbxKantoor->setVisible(kantoren);
    LOpslaanin->setVisible(!database);
    lOpslag->setVisible(!database);
    bbOpslag->setVisible(!database);
    rgOverschrijvenNAW->setVisible(database);
    // Beveiligd() has checked the module, which is why dm is used without a test in the block
    // below.
    const bool groepen = database && Beveiligd();
    if (groepen) {
        try {
            TTavAdoQuery query(cursorsoort::Vooruit);
            const QString programma = HoofdForm() ? HoofdForm()->Toepassing : QStringLiteral("Bswkvk9661");
            // The storage table in the user's row for this program is made current first, since
            // the list below is filled around GetOpslagtabel. A blank value leaves the current
            // group alone, and an error is reported but the list is still filled.
            if (SelectProgrammaGebruiker(*dm, query, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID), programma)) {
                TTavProgrammaGebruikerRec rij;
                LeesProgrammaGebruikerRec(*dm, query, rij, nullptr);
                if (!rij.OpslagTabel.trimmed().isEmpty()) ZetDocumentgroep(*dm, rij.OpslagTabel);
            }
        } catch (const std::exception& e) {
            Meld(FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        }
        VulDocumentgroepen(GetOpslagtabel(*dm));
    }
    LOpslagtabel->setVisible(groepen);
    cbxOpslagtabel->setVisible(groepen);
    cbxOnderdrukFoutMeldingen->setVisible(MeerdereGeselecteerd);
    // Source kind 0 is the only one that offers the notes checkbox; for other kinds it is hidden
    // and unchecked.
    const int bron = ConversieBron();
    cbNotitiesOvernemen->setVisible(bron == 0);
    TTavIniFile* ini = Instellingen();
    {
        // Set from the settings, not by the user: nothing is written back.
        const QSignalBlocker stil(cbNotitiesOvernemen);
        // Without a settings file or a stored value the box starts checked.
        cbNotitiesOvernemen->setChecked(bron == 0 && (!ini || ini->ReadBool(HoofdSectie(), kNotitiesSleutel, true)));
    }
    lOpslag->setText(DoelMap);
    // The levels of this kind of source.
    for (QRadioButton* knop : m_niveaus) delete knop;
    m_niveaus.clear();
    const TOvernemenKeuze keuze = OvernemenKeuze(bron);
    for (int i = 0; i < keuze.items.size(); ++i) {
        auto* knop = new QRadioButton(keuze.items.at(i), rgOvernemen);
        rgOvernemen->layout()->addWidget(knop);
        // The id is the position in this source's list, not the level itself; Niveau() translates
        // it. The third item, for example, gets id 2.
        Overnemen->addButton(knop, i);
        knop->setVisible(true);  // made while the dialog shows: shown now, before its size is set
        m_niveaus << knop;
    }
    // A default at or beyond the end of the list selects nothing, which also covers an empty list.
    if (keuze.standaard < m_niveaus.size()) m_niveaus.at(keuze.standaard)->setChecked(true);
    rgOvernemen->setVisible(!m_niveaus.isEmpty());
    // Comes after all visibility changes, so the window fits the rows of this run and not those of
    // the previous one.
    adjustSize();
    // From here on the combo box is the source for GekozenDocumentgroep and the notes checkbox
    // writes its setting. It is not reset when the dialog closes, because the conversion runs
    // after that.
    m_geactiveerd = true;
}

// With no level checked, checkedId() passes -1 to the translation.
int TfrmConversie::Niveau() const { return SoortConversieVanIndex(Overnemen->checkedId()); }

// A dialog that has never been shown has an empty combo box, so the data module's current group is
// used instead; without a module the result is empty.
QString TfrmConversie::GekozenDocumentgroep() const
{
    if (m_geactiveerd) return cbxOpslagtabel->currentText();
    TTavDataModule* dm = GetDataModule();
    return dm ? GetOpslagtabel(*dm) : QString();
}

void TfrmConversie::VulDocumentgroepen(const QString& groep)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    const TDocumentgroepKeuze keuze = DocumentgroepenVoorKeuze(*dm, groep);
    cbxOpslagtabel->clear();
    cbxOpslagtabel->addItems(keuze.Groepen);
    cbxOpslagtabel->setCurrentIndex(keuze.Index);
    if (!keuze.Fout.isEmpty()) Meld(keuze.Fout, TMsgDlgType::mtError, mb::OK);
}

// Asks only when the source document has a known group whose name differs from the chosen one,
// ignoring case. With chosen group A and source group B the choices are A (0) and B (1): answer 1
// returns B, any other answer keeps A.
QString TfrmConversie::BepaalDocumentgroep(const QString& bronDocumentID, const QString& gekozen)
{
    TTavDataModule* dm = GetDataModule();
    bool isGetal = false;
    const qint64 id = bronDocumentID.toLongLong(&isGetal);
    // A source ID that is not a number, or is 0, points to no database document whose group could
    // be compared.
    if (!dm || !isGetal || id == 0) return gekozen;
    const QString bron = GetDocumentgroepNaam(GetBlobtabelVanDocument(*dm, id));
    const QString kies = GetDocumentgroepNaam(gekozen);
    if (bron.isEmpty() || bron.compare(kies, Qt::CaseInsensitive) == 0) return gekozen;
    // The old value is put back instead of false, so a question inside another message does not
    // end the outer one's protection.
    const bool vorig = m_melding;
    m_melding = true;
    const int antwoord = MaakKeuzeIndex(
        QStringLiteral("De gekozen documentgroep (") + kies + QStringLiteral(") wijkt af van de documentgroep ") +
            QStringLiteral("\r\n") + QStringLiteral("waarin het te converteren document staat (") + bron + QStringLiteral("). "),
        QStringLiteral("Waarin wilt u het geconverteerde document plaatsen?"), {kies, bron}, -1, false);
    m_melding = vorig;
    return antwoord == 1 ? bron : gekozen;
}

// Runs while the dialog is still open, so plain isVisible() tells which rows were offered. A
// failure to set the group leaves the dialog open for another choice.
void TfrmConversie::Start()
{
    try {
        TTavDataModule* dm = GetDataModule();
        if (dm && Beveiligd() && cbxOpslagtabel->isVisible()) ZetDocumentgroep(*dm, cbxOpslagtabel->currentText());
    } catch (const std::exception& e) {
        Meld(FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return;
    }
    // When the row is hidden, the earlier stored choice stays as it is.
    if (rgOverschrijvenNAW->isVisible()) NawKeuzeBijConversie() = OverschrijvenNAW->checkedId();
    done(mr::OK);
}

void TfrmConversie::WijzigOpslag()
{
    // The main window's folder choice: the folder is stored as this year's
    // storage folder and becomes the folder the main window and the file
    // manager work in, so that the next open or save keeps it.
    TTavHoofdForm* hoofd = HoofdForm();
    // The choice starts from the current target and works on a copy, so a refused or cancelled
    // choice changes nothing.
    QString map = DoelMap;
    if (!hoofd || !hoofd->KiesOpslagMap(map, QStringLiteral("Dir_DitJaar"), QStringLiteral("Opslaggebied geconverteerde aangiften:")))
        return;
    DoelMap = ZonderSlash(map);
    HuidigeMap() = DoelMap;
    lOpslag->setText(DoelMap);
}

// Gathers the dialog's choices and calls the free function of the same name. It can be called once
// per selected return after a single showing, since it only reads the widgets.
bool TfrmConversie::ConverteerBestand(const QString& bronMap, const QString& doelMap, const QString& bronDocumentID,
                                      QString& resultaat, int& modus, int conversieBron, const QString& naam)
{
    TConversieKeuzes keuzes;
    keuzes.niveau = Niveau();
    // The conversion runs once the dialog has closed: a choice counts when
    // the dialog offered it.
    keuzes.notitiesOvernemen = cbNotitiesOvernemen->isVisibleTo(this) && cbNotitiesOvernemen->isChecked();
    keuzes.onderdrukFoutmeldingen = cbxOnderdrukFoutMeldingen->isVisibleTo(this) && cbxOnderdrukFoutMeldingen->isChecked();
    TTavHoofdForm* hoofd = HoofdForm();
    keuzes.databaseModus = !hoofd || hoofd->GetDatabaseMode();
    keuzes.extensie = hoofd ? hoofd->GeefExtensie() : QString();

    // While it runs, this dialog answers the conversion's questions.
    TfrmConversie* vorige = s_actief;
    // The previous dialog is remembered and restored, so a nested conversion hands the questions
    // back to the outer one.
    s_actief = this;
    // The leading :: selects the free function; without it the name would resolve to this method.
    const bool gelukt = ::ConverteerBestand(bronMap, doelMap, bronDocumentID, resultaat, modus, conversieBron, naam,
                                            keuzes, ConversieHoofdDiensten());
    s_actief = vorige;
    return gelukt;
}

TfrmConversie* TfrmConversie::Actief() { return s_actief; }

int TfrmConversie::VraagOverschrijven(const QString& vraag)
{
    return Meld(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel | mb::All);
}

// The office is loaded before the group is settled. The group step may still ask the user a
// question, through BepaalDocumentgroep.
void TfrmConversie::KiesKantoorEnGroep(const QString& documentID)
{
    // The conversion runs once the dialog has closed: the office row counts
    // when the dialog offered it. The chosen office becomes the current
    // office, which new clients are placed in.
    if (cbxKantoor->isVisibleTo(this)) LaadKantoor(cbxKantoor->currentData().toInt());
    if (TTavDataModule* dm = GetDataModule(); dm && Beveiligd())
        ZetDocumentgroep(*dm, BepaalDocumentgroep(documentID, GekozenDocumentgroep()));
}

// Every message of this dialog goes through here, so that event() can recognise the loss of
// activation it causes. The flag is restored to its old value, which keeps nested messages
// working.
int TfrmConversie::Meld(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    const bool vorig = m_melding;
    m_melding = true;
    const int antwoord = ToonMelding(melding, soort, knoppen, 0);
    m_melding = vorig;
    return antwoord;
}

// While an own message is up, deactivation goes straight to TTavBasisForm and passes over the
// handling in TTavDlgForm. Other events take the normal route.
bool TfrmConversie::event(QEvent* e)
{
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}
