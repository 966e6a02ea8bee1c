/*
 * Shows the alert list of assessment copies and the dialog with its settings, and ties both to
 * main-window actions. The list builds its SQL from its two check boxes and the static TEKAwarning
 * settings, styles rows by read mark, status and date, and hands selected rows to the shared
 * operations, with Controls() as the widgets to hide meanwhile. The settings dialog loads the same
 * TEKAwarning values, saves them and has them reloaded; its result 1 makes the list query again.
 * The registered actions pause the frame's alert timer while their dialog is open.
 */
#include "shell/ekaalertdialog.h"
#include "shell/statusregels.h"

#include "controls/kleurenfontform.h"
#include "shell/ekawindow.h"
#include "controls/kleurschema.h"
#include "controls/tavdblijstform.h"
#include "controls/tavimages.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "foundation/varbinding.h"
#include "shell/hoofdacties.h"
#include "shell/hoofdinstellingen.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/klantengebruikerdialog.h"
#include "shell/tavhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "workflow/ekaalertlijst.h"
#include "workflow/ekacodes.h"
#include "workflow/ekawaarschuwing.h"

#include <QAction>
#include <QPixmap>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kLijstSectie = QStringLiteral("dlgEKAalert");

// F1 and the help buttons: the dialog's topic goes to the form's help.
void ToonHelpOnderwerp(TTavDlgForm* venster, const QString& onderwerp)
{
    // The topic must be set before the help opens. The qualified call names the base version on
    // purpose: the dialogs' own ToonHelp calls this function, so a virtual call would come back
    // here without end.
    BindingStatus().HelpOnderwerp = onderwerp;
    venster->TTavDlgForm::ToonHelp();
}

TDatumTijd Nu() { return QDateTimeNaarDatumTijd(QDateTime::currentDateTime()); }

// The two settings files, as the alert reads them.
TTavIniFile* GebruikerIni()
{
    // The service is a hook that may not be set; null then means there are no user settings.
    return EkaAlertDiensten().gebruikerInstellingen ? EkaAlertDiensten().gebruikerInstellingen() : nullptr;
}
TTavIniFile* NetwerkIni()
{
    // Null when there is no main form or its hook is unset. The settings dialog then leaves the
    // choice for all users hidden.
    return HoofdFormAanwezig() && HoofdFormDiensten().netwerkIni ? HoofdFormDiensten().netwerkIni() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ the list

TdlgEKAalert::TdlgEKAalert(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgEKAalert"));
    setWindowTitle(QStringLiteral("Nieuwe EKA's/SBA's"));
    resize(900, 480);
    auto* indeling = new QVBoxLayout(this);
    dbGridNieuweEKAs = new TTavDbLijst(this);
    auto* l = dbGridNieuweEKAs;
    l->setObjectName(QStringLiteral("dbGridNieuweEKAs"));
    l->Caption = windowTitle();
    l->IniSection = kLijstSectie;
    l->VeldID = QStringLiteral("ID");
    l->VeldTypeKlant = QStringLiteral("TypeKlant");
    l->VeldKlantNaam = QStringLiteral("Naam");
    // The queries are started by this dialog itself: at first showing, after a toggled check box,
    // after opening a copy and after saved settings.
    l->GeenAutoQuery = true;
    ZetEKALijstKolommen(*l, 200, {{QStringLiteral("TypeKlant"), 60, Qt::AlignRight, QStringLiteral("Type klant"), true}});
    l->OnSetVeldNaam = [](QString& veld) { veld = EkaLijstSorteerVeld(veld); };
    l->OnBerekenVelden = [](TDbRij& rij) { BerekenEKAVelden(rij); };
    // Runs when the list needs its SQL, so each query uses the check boxes as they stand at that
    // moment. The boxes are created further down; that works because the first query waits for
    // EersteKeerGetoond. Without a data module the text is left unchanged.
    l->OnSetSQLStr = [this](QString& sql) {
        TTavDataModule* dm = GetDataModule();
        if (!dm) return;
        TEkaAlertLijstKeuze keuze;
        keuze.InclusiefBeoordeeld = cbxIncArchief->isChecked();
        keuze.OuderDanZesWeken = cbxVerlopen->isChecked();
        sql = EkaAlertLijstSQL(keuze, TEKAwarning::GetWelkeEKAs(), AutoFilterActief(), TEKAwarning::GetBeconNr(),
                               static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID), Nu(),
                               dbGridNieuweEKAs->SQLwaarden);
    };
    l->OnAfterSQL = [this] {
        LAantalEKAs->setText(QStringLiteral("Aantal EKA's/SBA's: ") + QString::number(dbGridNieuweEKAs->RijAantal()));
    };
    // An empty value leaves the font to the list; a copy not yet read gets the list's own font in
    // bold.
    l->Model()->Lettertype = [this](int rij) -> QVariant {
        if (dbGridNieuweEKAs->Waarde(rij, QStringLiteral("Gelezen")).toBool()) return {};
        QFont f = dbGridNieuweEKAs->font();
        f.setBold(true);
        return f;
    };
    // The colour follows from the status, the date of the assessment, the current time and the
    // number of warning days. A row without a valid date keeps the default colour. Since the
    // current time is taken at each call, a row can change colour without a new query.
    l->Model()->Voorgrond = [this](int rij) -> QVariant {
        const QDateTime dag = dbGridNieuweEKAs->Waarde(rij, QStringLiteral("Dagtekening")).toDateTime();
        if (!dag.isValid()) return {};
        const TKleurSchema& schema = KleurSchema();
        switch (EkaAlertRijKleur(dbGridNieuweEKAs->Waarde(rij, QStringLiteral("Status")).toInt(),
                                 QDateTimeNaarDatumTijd(dag), Nu(), TEKAwarning::GetDagenTermijn())) {
        case TEkaRijKleur::Grijs: return NaarQKleur(schema.KleurGrijsTekst);
        case TEkaRijKleur::Alarm: return NaarQKleur(schema.KleurAlarm());
        case TEkaRijKleur::Tekst: break;
        }
        return NaarQKleur(schema.KleurTekst);
    };
    // The status column shows the status's picture in place of its letter;
    // the letter stays in the row for printing.
    const auto tekst = l->Model()->OpmaakTekst;
    l->Model()->OpmaakTekst = [tekst](const TDbKolom& k, const QVariant& v) {
        return k.VeldNaam == QLatin1String("StatusPic") ? QString() : tekst(k, v);
    };
    // Wrapped in the same way, but here the earlier hook may be empty. The column number is
    // checked against the current columns before it is used as an index; a number outside them
    // goes to the earlier hook or gives no picture.
    const auto beeld = l->Model()->Afbeelding;
    l->Model()->Afbeelding = [this, beeld](int rij, int kolom) -> QVariant {
        const std::vector<TDbKolom>& kolommen = dbGridNieuweEKAs->Kolommen();
        if (kolom < 0 || kolom >= int(kolommen.size()) || kolommen[size_t(kolom)].VeldNaam != QLatin1String("StatusPic"))
            return beeld ? beeld(rij, kolom) : QVariant();
        const int status = dbGridNieuweEKAs->Waarde(rij, QStringLiteral("Status")).toInt();
        return QPixmap::fromImage(dmTavImages().imlEkaStatussen.Beeld(AanslagStatusIndex(status)));
    };
    // Deleting by key takes the same path as the other operations, with its question for two or
    // more rows.
    l->OnDelPress = [this] { VerwijderGeselecteerdeEKAs(*dbGridNieuweEKAs, Controls()); };
    // Enter or a double-click opens the current copy with the list's copies to step through.
    l->OnDblClick = [this] {
        // Control returns here once OpenEKA is done; the query then picks up what changed in the
        // copies, such as a read mark or status.
        OpenEKA(*dbGridNieuweEKAs, this, 0);
        dbGridNieuweEKAs->VoerQueryUit();
    };

    // The list's popup menu: printing and the status submenu. Their actions
    // live on the dialog too, so that their keys work without the menu.
    auto* afdrukken = new QAction(QStringLiteral("Afdrukken geselecteerde EKA's/SBA's "), this);
    afdrukken->setObjectName(QStringLiteral("acAfdrukken"));
    afdrukken->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(afdrukken, &QAction::triggered, this, [this] { DrukGeselecteerdeEKAsAf(*dbGridNieuweEKAs, Controls()); });
    // Adding the action to the dialog makes Ctrl+Alt+P work while the popup menu is closed.
    addAction(afdrukken);
    auto* statusMenu = new QMenu(QStringLiteral("Status geselecteerde EKA's/SBA's wijzigen"), this);
    statusMenu->setObjectName(QStringLiteral("mStatus"));
    // Menu texts with the status codes they set: choosing "Wijkt af" passes 5 to
    // WijzigStatusGeselecteerdeEKAs for the selected rows.
    const std::pair<const char*, int> statussen[] = {
        {"Te beoordelen", 1}, {"Komt overeen", 3}, {"Wijkt af", 5}, {"Afgehandeld", 20}, {"Gearchiveerd", 999}};
    for (const auto& [tekst, status] : statussen) {
        // A plain copy, because before C++20 a lambda cannot capture a structured binding. It is
        // captured by value, since the loop is long over when the menu item is chosen.
        const int s = status;
        statusMenu->addAction(QString::fromUtf8(tekst), this,
                              [this, s] { WijzigStatusGeselecteerdeEKAs(*dbGridNieuweEKAs, Controls(), s); });
    }
    statusMenu->addSeparator();
    statusMenu->addAction(QStringLiteral("Markeren als gelezen"), this,
                          [this] { MarkeerGeselecteerdeEKAs(*dbGridNieuweEKAs, Controls(), true); });
    statusMenu->addAction(QStringLiteral("Markeren als ongelezen"), this,
                          [this] { MarkeerGeselecteerdeEKAs(*dbGridNieuweEKAs, Controls(), false); });
    // The menu is filled through this hook with the same two objects each time; the dialog owns
    // them, so they outlive the menu passed in.
    l->OnVulMenu = [afdrukken, statusMenu](QMenu& menu) {
        menu.addAction(afdrukken);
        menu.addMenu(statusMenu);
    };
    indeling->addWidget(l);

    auto* onder = new QHBoxLayout;
    LAantalEKAs = new QLabel(this);
    LAantalEKAs->setObjectName(QStringLiteral("LAantalEKAs"));
    onder->addWidget(LAantalEKAs);
    cbxIncArchief = new QCheckBox(QStringLiteral("Inclusief beoordeelde EKA's/SBA's"), this);
    cbxIncArchief->setObjectName(QStringLiteral("cbxIncArchief"));
    cbxVerlopen = new QCheckBox(QStringLiteral("Toon EKA's/SBA's ouder dan 6 weken"), this);
    cbxVerlopen->setObjectName(QStringLiteral("cbxVerlopen"));
    onder->addWidget(cbxIncArchief);
    onder->addWidget(cbxVerlopen);
    onder->addStretch();
    bbInstellingen = VoegKnopToe(onder, QStringLiteral("Instellingen"), "bbInstellingen");
    bbTerug = VoegKnopToe(onder, QStringLiteral("&Sluiten"), "bbTerug");
    bbHelp = VoegKnopToe(onder, QStringLiteral("&Help"), "bbHelp");
    indeling->addLayout(onder);

    connect(cbxIncArchief, &QCheckBox::toggled, this, [this] { dbGridNieuweEKAs->VoerQueryUit(); });
    connect(cbxVerlopen, &QCheckBox::toggled, this, [this] { dbGridNieuweEKAs->VoerQueryUit(); });
    // Result 2 closes without a change; the settings dialog uses 1 for saved and 2 for cancelled.
    connect(bbTerug, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbHelp, &QPushButton::clicked, this, &TdlgEKAalert::ToonHelp);
    connect(bbInstellingen, &QPushButton::clicked, this, [this] {
        TdlgInstellingenEKAAlert* instellingen = nullptr;
        // Saved settings may alter both the selection in the SQL and the number of days behind the
        // row colours, so the list is queried again. After a cancel it stays as it is.
        if (DoeModaleDialoogZonderData(instellingen) == 1) dbGridNieuweEKAs->VoerQueryUit();
    });
}

void TdlgEKAalert::ToonHelp() { ToonHelpOnderwerp(this, QStringLiteral("EkaAlert")); }

QList<QWidget*> TdlgEKAalert::Controls() const
{
    // The widgets Verwerk hides while it works through the rows. The list and its count label are
    // not among them and stay visible.
    return {bbTerug, bbInstellingen, bbHelp, cbxIncArchief, cbxVerlopen};
}

void TdlgEKAalert::EersteKeerGetoond(void*)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (hoofd && !hoofd->DorlinAanwezig()) {
        // Closing is put off to the next turn of the event loop, so that this first-show handling
        // has returned before the dialog ends. Without a main form the test is skipped and the
        // list loads.
        QTimer::singleShot(0, this, [this] { done(2); });
        return;
    }
    // The list is initialised first, then queried; the constructor has set the hooks and columns
    // both steps build on.
    dbGridNieuweEKAs->Initialiseer();
    dbGridNieuweEKAs->VoerQueryUit();
}

// -------------------------------------------------------------- the settings

TdlgInstellingenEKAAlert::TdlgInstellingenEKAAlert(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgInstellingenEKAAlert"));
    setWindowTitle(QStringLiteral("Instellingen SBA Alert"));
    auto* indeling = new QVBoxLayout(this);
    cbxGlobalAlert = new QCheckBox(QStringLiteral("SBA alert instellen voor alle gebruikers op alle programma's "), this);
    cbxGlobalAlert->setObjectName(QStringLiteral("cbxGlobalAlert"));
    // Stays hidden until EersteKeerGetoond finds the network settings file, where the choice for
    // all users is kept.
    cbxGlobalAlert->hide();
    indeling->addWidget(cbxGlobalAlert);
    cbxNieuweEKA = new QCheckBox(QStringLiteral("Waarschuwen bij nieuwe SBA's "), this);
    cbxNieuweEKA->setObjectName(QStringLiteral("cbxNieuweEKA"));
    cbxTermijn = new QCheckBox(QStringLiteral("Waarschuwen bij verlopen bezwaartermijn"), this);
    cbxTermijn->setObjectName(QStringLiteral("cbxTermijn"));
    indeling->addWidget(cbxNieuweEKA);
    indeling->addWidget(cbxTermijn);
    auto* dagen = new QHBoxLayout;
    dagen->addWidget(new QLabel(QStringLiteral("Alarmeren"), this));
    edDagen = new QLineEdit(QStringLiteral("0"), this);
    edDagen->setObjectName(QStringLiteral("edDagen"));
    edDagen->setMaxLength(2);
    // Accepts at most two digits, and also an empty field. Opslaan passes the text on as it is
    // typed, apart from surrounding spaces.
    edDagen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edDagen));
    edDagen->setMaximumWidth(40);
    auto* updown = new QSpinBox(this);
    updown->setRange(0, 99);
    updown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    updown->setMaximumWidth(18);
    // The line edit holds the value that is saved; the narrow spin box writes its number into it
    // at each change.
    connect(updown, &QSpinBox::valueChanged, edDagen, [this](int w) { edDagen->setText(QString::number(w)); });
    dagen->addWidget(edDagen);
    dagen->addWidget(updown);
    dagen->addWidget(new QLabel(QStringLiteral("dagen voor verlopen bezwaartermijn"), this));
    dagen->addStretch();
    indeling->addLayout(dagen);
    cbxShowBijStart = new QCheckBox(QStringLiteral("SBA's tonen bij opstarten programma"), this);
    cbxShowBijStart->setObjectName(QStringLiteral("cbxShowBijStart"));
    indeling->addWidget(cbxShowBijStart);
    auto* groep = new QGroupBox(QStringLiteral(" Alleen SBA's voor "), this);
    groep->setObjectName(QStringLiteral("rgSelectEKA"));
    groep->setLayout(new QVBoxLayout);
    rgSelectEKA = groep;
    m_groep = new QButtonGroup(this);
    indeling->addWidget(groep);
    auto* klanten = new QHBoxLayout;
    bbKlanten = VoegKnopToe(klanten, QStringLiteral("Persoonlijke klantenlijst aanpassen..."), "bbKlanten");
    klanten->addStretch();
    indeling->addLayout(klanten);
    LGeenRechten = new QLabel(this);
    LGeenRechten->setObjectName(QStringLiteral("LGeenRechten"));
    LGeenRechten->setStyleSheet(QStringLiteral("color: #800000"));
    LGeenRechten->hide();
    indeling->addWidget(LGeenRechten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbOK = VoegKnopToe(knoppen, QStringLiteral("OK"), "bbOK");
    bbOK->setDefault(true);
    bbAnnuleren = VoegKnopToe(knoppen, QStringLiteral("Annuleren"), "bbAnnuleren");
    auto* help = VoegKnopToe(knoppen, QStringLiteral("&Help"), "bbHelp");
    indeling->addLayout(knoppen);
    connect(bbOK, &QPushButton::clicked, this, &TdlgInstellingenEKAAlert::Opslaan);
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(help, &QPushButton::clicked, this, &TdlgInstellingenEKAAlert::ToonHelp);
    connect(bbKlanten, &QPushButton::clicked, this, [this] {
        TTavDataModule* dm = GetDataModule();
        if (!dm) return;
        try {
            ToonPersoonlijkeKlantenlijst(*dm, IngelogdeGebruikerID(*dm), this);
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
    });
    // Connected to clicked, which does not fire for setChecked; that is why EersteKeerGetoond
    // calls ZetZichtbaarheid itself after loading the boxes.
    connect(cbxNieuweEKA, &QCheckBox::clicked, this, &TdlgInstellingenEKAAlert::ZetZichtbaarheid);
    connect(cbxTermijn, &QCheckBox::clicked, this, &TdlgInstellingenEKAAlert::ZetZichtbaarheid);
}

void TdlgInstellingenEKAAlert::ToonHelp() { ToonHelpOnderwerp(this, QStringLiteral("Instellingen_EKA_alert")); }

// Rebuilds the radio buttons. The index of an item becomes its button id, and Opslaan reads that
// id back as WelkeEKAs, so the order of the items decides what is stored.
void TdlgInstellingenEKAAlert::VulKeuzes(const QStringList& items, int gekozen)
{
    // A deleted button leaves its group and layout by itself, so the ids can be given out again
    // from 0.
    for (QRadioButton* r : Keuzes) delete r;
    Keuzes.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), rgSelectEKA);
        rgSelectEKA->layout()->addWidget(r);
        m_groep->addButton(r, i);
        Keuzes << r;
    }
    // A stored choice beyond the end falls back to the first item: 3 with two items selects item
    // 0. The list must hold at least one item and gekozen must not be negative, since the button
    // found is used directly.
    Keuzes.value(gekozen < items.size() ? gekozen : 0)->setChecked(true);
}

void TdlgInstellingenEKAAlert::ZetZichtbaarheid()
{
    // Showing at start-up has a meaning only with at least one of the two warnings on. Hiding the
    // box does not clear it, so its value is still saved.
    cbxShowBijStart->setVisible(cbxNieuweEKA->isChecked() || cbxTermijn->isChecked());
}

void TdlgInstellingenEKAAlert::EersteKeerGetoond(void*)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (hoofd && !hoofd->DorlinAanwezig()) {
        QTimer::singleShot(0, this, [this] { done(2); });
        return;
    }
    TTavDataModule* dm = GetDataModule();
    if (TTavIniFile* netwerk = NetwerkIni()) {
        cbxGlobalAlert->show();
        // The section's presence in the network file is what marks the settings as shared by all
        // users. This box is set before VulKeuzes runs, because the selection items depend on it.
        cbxGlobalAlert->setChecked(netwerk->SectionExists(QStringLiteral("EkaAlert")));
        bool bestaat = false, schrijfbaar = false;
        ControleerTarvonikNetWerkINI(netwerk->FileName(), bestaat, schrijfbaar);
        // Only a system administrator can change the shared choice, and only when the file can be
        // written.
        cbxGlobalAlert->setEnabled(dm && IsSysteemBeheerder(*dm) && schrijfbaar);
    }
    const bool beheerder = dm && IsSysteemBeheerder(*dm);
    VulKeuzes(EkaSelectieItems(cbxGlobalAlert->isChecked(), TEKAwarning::GetBeconNr(), beheerder),
              TEKAwarning::GetWelkeEKAs());
    rgSelectEKA->setEnabled(!AutoFilterActief());
    // The filter (set by the office or asked by password) decides the user's
    // list, so the user has nothing to adjust.
    bbKlanten->setVisible(!AutoFilterActief());
    // One label serves all messages, so a later call replaces an earlier text; the checks below
    // run from the mildest to the one that locks the most.
    const auto geenRechten = [this](const QString& tekst) {
        LGeenRechten->setText(tekst);
        LGeenRechten->show();
    };
    // This alone is only a notice: it disables nothing.
    if (TEKAwarning::GetBeconNr().isEmpty())
        geenRechten(QStringLiteral("Voor het huidige kantoor is geen BECON-nummer opgegeven"));
    if (!TEKAwarning::HeeftEKArechten()) {
        // Stays empty without a data module or when the office is not in the list; the message
        // then ends without a name.
        QString kantoor;
        if (dm) {
            const qint32 id = ModuleStaat(*dm).HuidigeGebruiker.KantoorID;
            const TIDstringlist& kantoren = GetKantorenLijst(*dm);
            const int i = kantoren.IndexVanID(id);
            if (i >= 0) kantoor = kantoren.Strings(i);
        }
        geenRechten(QStringLiteral("Geen rechten op SBA's van kantoor ") + kantoor);
        bbOK->setEnabled(false);
        rgSelectEKA->setEnabled(false);
        bbKlanten->setEnabled(false);
    }
    // Shared settings that this user may not change: the warning boxes are locked too. When no
    // network file was found the box is unchecked, so this case cannot arise.
    if (cbxGlobalAlert->isChecked() && !cbxGlobalAlert->isEnabled()) {
        for (QCheckBox* c : {cbxNieuweEKA, cbxTermijn, cbxShowBijStart}) c->setEnabled(false);
        geenRechten(QStringLiteral("U heeft geen rechten om deze instellingen te wijzigen"));
        bbOK->setEnabled(false);
        rgSelectEKA->setEnabled(false);
        bbKlanten->setEnabled(false);
    }
    // The values are loaded after the locking, so a user without rights still sees the settings in
    // force.
    cbxNieuweEKA->setChecked(TEKAwarning::GetNieuweEKAs());
    cbxTermijn->setChecked(TEKAwarning::GetTermijnbewaking());
    cbxShowBijStart->setChecked(TEKAwarning::GetShowEKAbijStart());
    edDagen->setText(QString::number(TEKAwarning::GetDagenTermijn()));
    ZetZichtbaarheid();
}

void TdlgInstellingenEKAAlert::Opslaan()
{
    TEkaAlertKeuzes k;
    k.VoorIedereen = cbxGlobalAlert->isChecked();
    k.NieuweEKAs = cbxNieuweEKA->isChecked();
    k.Termijnbewaking = cbxTermijn->isChecked();
    k.ShowEKAbijStart = cbxShowBijStart->isChecked();
    k.DagenTermijn = edDagen->text().trimmed();
    // The group gives -1 when no button is checked; that is stored as 0, the first item.
    k.WelkeEKAs = std::max(0, m_groep->checkedId());
    try {
        BergEkaAlertKeuzes(k, GebruikerIni(), NetwerkIni());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan instellingen EKA-alert:\r\n") + FoutTekst(e));
        // After a failed save the dialog stays open with the entered values, and nothing is
        // reloaded.
        return;
    }
    // The static settings are refreshed before the dialog closes, because the list reads them in
    // the query that follows result 1.
    TEKAwarning::HerlaadInstellingen();
    TTavDataModule* dm = GetDataModule();
    // Choice 0 with a warning switched on brings the user's client list up to date if it is not;
    // with both warnings off, or another choice, that work is skipped.
    if ((k.NieuweEKAs || k.Termijnbewaking) && k.WelkeEKAs == 0 && dm && !KlantenlijstActueel(*dm))
        BijwerkenKlantenlijst(*dm, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
    done(1);
}

namespace {

// The main frame's alert timer stands still while an alert dialog is open,
// and runs again when it closes (when it ran before).
class TEkaTimerPauze {
public:
    // The main form must not be null; both actions test it first. A main form without a frame is
    // accepted, and the pause then does nothing.
    explicit TEkaTimerPauze(TTavHoofdForm* hoofd) : m_frame(hoofd->findChild<TTavHoofdFrame*>())
    {
        // Remembers whether the timer ran, so that one already stopped is not started at the end.
        m_liep = m_frame && m_frame->EkaTimer.isActive();
        if (m_liep) m_frame->EkaTimer.stop();
    }
    ~TEkaTimerPauze()
    {
        if (m_liep && m_frame) m_frame->EkaTimer.start();
    }
    // Not copyable: the end of a copy would start the timer while the dialog is still open.
    TEkaTimerPauze(const TEkaTimerPauze&) = delete;
    TEkaTimerPauze& operator=(const TEkaTimerPauze&) = delete;

private:
    // Becomes null by itself if the frame is destroyed while the dialog is open, which the
    // destructor tests.
    QPointer<TTavHoofdFrame> m_frame;
    bool m_liep = false;
};

}  // namespace

// Binds the two action names to their work; the dialogs are created only when an action is carried
// out.
void RegistreerEkaAlert()
{
    RegistreerActieWerk(QStringLiteral("axEKAalert"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        // The user sees the list: the alert buttons go out until the next
        // check finds something new.
        NieuweEKAsGevonden = false;
        TermijnEKAsGevonden = false;
        // Must be a named object: it lives until the modal call below has returned, while an
        // unnamed temporary would restart the timer at once.
        const TEkaTimerPauze pauze(hoofd);
        TdlgEKAalert* lijst = nullptr;
        hoofd->DoeModaleDialoog(lijst, nullptr);
    });
    RegistreerActieWerk(QStringLiteral("axEkaAlertInst"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        // The same pause, but the two found flags keep their value, since opening the settings
        // does not show the user the copies.
        const TEkaTimerPauze pauze(hoofd);
        TdlgInstellingenEKAAlert* instellingen = nullptr;
        hoofd->DoeModaleDialoog(instellingen, nullptr);
    });
}
