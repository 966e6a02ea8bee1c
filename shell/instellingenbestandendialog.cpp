/*
 * Shows which settings files are in use and lets an administrator choose or create the central
 * file, move the local file to another profile folder and connect the other programs. The click
 * handlers for these choices only change fields such as GekozenCentraal, NieuwCentraal and
 * GekozenCsidl, and WerkKnoppenBij redraws the controls from them; files are written when OK runs
 * bbOkClick and PasToe. Updating the old settings file is the exception and happens at once. The
 * registered action opens the dialog after a role check and ends the program when the changes call
 * for a restart.
 */
#include "shell/instellingenbestandendialog.h"

#include "controls/dirdialog.h"
#include "controls/maakkeuzedialog.h"
#include "controls/resultatenwindow.h"
#include "controls/voortgangwindow.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/rechten.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"
#include "shell/hoofdacties.h"
#include "shell/hoofdinstellingen.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/instellingenbestanden.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNetwerkNaam = QStringLiteral("TarvonikNetwerk.ini");

QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Auto-default is switched off for every button made here, so Enter goes to the one that is made
// default explicitly, bbOk.
QPushButton* Knop(const QString& tekst, const QString& naam, const QString& hint, QWidget* ouder)
{
    auto* knop = new QPushButton(tekst, ouder);
    knop->setObjectName(naam);
    if (!hint.isEmpty()) knop->setToolTip(hint);
    knop->setAutoDefault(false);
    return knop;
}

QLabel* Label(const QString& tekst, const QString& naam, QWidget* ouder)
{
    auto* label = new QLabel(tekst, ouder);
    label->setObjectName(naam);
    return label;
}

// An empty name must stay empty: the absolute path of an empty QFileInfo would not be a folder
// that belongs to the file.
QString MapVan(const QString& bestand)
{
    return bestand.isEmpty() ? QString() : QFileInfo(bestand).absolutePath();
}

QString Weergave(const QString& pad) { return DisplayPath(pad); }

// The display form of the local file in a special folder.
QString LokaalInMap(int nummer)
{
    // PasToe uses this same name as the real target of the move, so it must remain a usable path
    // and not just a text to show.
    return QDir(GeefSpecialeMap(nummer)).filePath(QStringLiteral("Tarvonik/Instellingen/TarvonikLokaal.ini"));
}

}  // namespace

// Builds the controls, then takes the starting values. The main window is borrowed and may be
// null; beheerder is fixed for the life of the dialog and decides, through MagWijzigen, whether
// anything can be changed.
TdlgIniInstellingen::TdlgIniInstellingen(TTavHoofdForm* hoofd, bool beheerder, QWidget* eigenaar)
    : QDialog(eigenaar), m_hoofd(hoofd), Instellingen(nullptr), m_beheerder(beheerder)
{
    setObjectName(QStringLiteral("dlgIniInstellingen"));
    setWindowTitle(QStringLiteral("Instellingenbestanden"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont lettertype(QStringLiteral("Arial"));
    lettertype.setPointSize(9);
    setFont(lettertype);
    resize(746, 431);

    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(Label(QStringLiteral("Instelling in het centrale instellingenbestand hebben voorrang"),
                              QStringLiteral("LNetwerkinfo"), this));
    indeling->addWidget(
        Label(QStringLiteral("Als een instelling niet gevonden wordt in A, wordt hij opgezocht in B en eventueel in C"),
              QStringLiteral("NewLabel3"), this));

    auto* gbD = new QGroupBox(QStringLiteral(" D - Centraal instellingenbestand (TarvonikNetwerk.ini) "), this);
    gbD->setObjectName(QStringLiteral("gbTarvonikNetwerk"));
    auto* d = new QGridLayout(gbD);
    LIniCentraal = Label(QString(), QStringLiteral("LIniCentraal"), gbD);
    sbCentraalINI = Knop(QStringLiteral("wijzigen..."), QStringLiteral("sbCentraalINI"),
                         QStringLiteral("Selecteer het te gebruiken  TarvonikNetwerk.ini instellingenbestand"), gbD);
    LGeenRechten = Label(QStringLiteral("Geen schrijfrechten op TarvonikNetwerk.ini"), QStringLiteral("LGeenRechten"), gbD);
    LGeenRechten->setStyleSheet(QStringLiteral("color: red"));
    sbNieuw = Knop(QStringLiteral("nieuw..."), QStringLiteral("sbNieuw"),
                   QStringLiteral("Kopieer TarvonikNetwerk.ini naar een andere map (wordt aktief bij klikken op OK)"), gbD);
    LNieuwINInetwerk = Label(QStringLiteral("Nieuw centraal instellingenbestand "), QStringLiteral("LNieuwINInetwerk"), gbD);
    cbxXS4All = new QCheckBox(QStringLiteral("Verbind alle Vexilor desktop programma's met deze TarvonikNetwerk.ini "), gbD);
    cbxXS4All->setObjectName(QStringLiteral("cbxXS4All"));
    LinfProgDir = Label(QStringLiteral("De Vexilor desktop programma's zijn geinstalleerd onder:"),
                        QStringLiteral("LinfProgDir"), gbD);
    LprogDir = Label(QString(), QStringLiteral("LprogDir"), gbD);
    sbWijzigProgDir = Knop(QStringLiteral("wijzigen..."), QStringLiteral("sbWijzigProgDir"),
                           QStringLiteral("Kies een andere hoofdmap waaronder de Vexilor desktop programma's staan "
                                          "(wordt aktief bij klikken op OK)"),
                           gbD);
    d->addWidget(LNieuwINInetwerk, 0, 0);
    d->addWidget(LIniCentraal, 0, 1);
    d->addWidget(sbCentraalINI, 0, 2);
    d->addWidget(sbNieuw, 0, 3);
    d->addWidget(LGeenRechten, 1, 1);
    d->addWidget(cbxXS4All, 2, 0, 1, 4);
    d->addWidget(LinfProgDir, 3, 0);
    d->addWidget(LprogDir, 3, 1);
    d->addWidget(sbWijzigProgDir, 3, 2);
    d->setColumnStretch(1, 1);
    indeling->addWidget(gbD);

    auto* gbA = new QGroupBox(QStringLiteral(" A - Lokaal instellingenbestand voor huidige gebruiker "), this);
    gbA->setObjectName(QStringLiteral("gbLokaleIni"));
    auto* a = new QHBoxLayout(gbA);
    lblLokaalIni = Label(QString(), QStringLiteral("lblLokaalIni"), gbA);
    lblLokaalINIAlleenLezen = Label(QStringLiteral("Alleen lezen"), QStringLiteral("lblLokaalINIAlleenLezen"), gbA);
    sbWijzigIniLokaal = Knop(QStringLiteral("wijzigen..."), QStringLiteral("sbWijzigIniLokaal"),
                             QStringLiteral("Stel gebruik van Lokaal of Zwervend profiel in (geldt voor ALLE gebruikers)"),
                             gbA);
    a->addWidget(lblLokaalIni);
    a->addSpacing(20);
    a->addWidget(lblLokaalINIAlleenLezen);
    a->addStretch(1);
    a->addWidget(sbWijzigIniLokaal);
    indeling->addWidget(gbA);

    auto* gbB = new QGroupBox(QStringLiteral(" B - Lokaal instellingenbestand voor alle gebruikers "), this);
    gbB->setObjectName(QStringLiteral("gbAllUsersIni"));
    auto* b = new QHBoxLayout(gbB);
    lblINiAdmin = Label(QString(), QStringLiteral("lblINiAdmin"), gbB);
    b->addWidget(lblINiAdmin);
    indeling->addWidget(gbB);

    auto* gbC = new QGroupBox(QStringLiteral(" C - Aanwezige instellingenbestanden ten behoeve van oudere Tarvonik software"),
                              this);
    gbC->setObjectName(QStringLiteral("gbOudeInis"));
    auto* c = new QHBoxLayout(gbC);
    eeIniOld = Label(QString(), QStringLiteral("eeIniOld"), gbC);
    sbIniOldBijwerken = Knop(QStringLiteral("Bijwerken..."), QStringLiteral("sbIniOldBijwerken"),
                             QStringLiteral("Vul het oude instellingenbestand met de waarden uit het profielbestand"), gbC);
    c->addWidget(eeIniOld, 1);
    c->addWidget(sbIniOldBijwerken);
    indeling->addWidget(gbC);
    indeling->addStretch(1);

    auto* onder = new QHBoxLayout;
    LLogin = Label(QStringLiteral(">> Login als DB-admin <<"), QStringLiteral("LLogin"), this);
    bbOk = Knop(QStringLiteral("OK"), QStringLiteral("bbOk"), QString(), this);
    bbOk->setDefault(true);
    bbCancel = Knop(QStringLiteral("Annuleren"), QStringLiteral("bbCancel"), QString(), this);
    bbHelp = Knop(QStringLiteral("&Help"), QStringLiteral("bbHelp"), QString(), this);
    onder->addWidget(LLogin);
    onder->addStretch(1);
    onder->addWidget(bbOk);
    onder->addWidget(bbCancel);
    onder->addWidget(bbHelp);
    indeling->addLayout(onder);

    connect(sbCentraalINI, &QPushButton::clicked, this, [this] { sbCentraalINIClick(); });
    connect(sbNieuw, &QPushButton::clicked, this, [this] { sbNieuwClick(); });
    connect(sbWijzigIniLokaal, &QPushButton::clicked, this, [this] { sbWijzigIniLokaalClick(); });
    connect(sbWijzigProgDir, &QPushButton::clicked, this, [this] { sbWijzigProgDirClick(); });
    connect(sbIniOldBijwerken, &QPushButton::clicked, this, [this] { sbIniOldBijwerkenClick(); });
    // The clicked signal comes from the user only, so the setChecked in FormShow does not trigger
    // it; FormShow calls WerkKnoppenBij itself.
    connect(cbxXS4All, &QCheckBox::clicked, this, [this] { WerkKnoppenBij(); });
    connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        // The help service is a replaceable function that may be unset, in which case the button
        // does nothing.
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Instellingenbestanden"));
    });

    // Create.
    NieuwCentraal = false;
    // Starts at the setting in force, so that PasToe sees a difference only after the user has
    // picked another folder.
    GekozenCsidl = CSIDLInstelling();
    // The main window's own settings object is preferred, so that changes reach the running
    // program. Without one the dialog makes and owns its own, which means Instellingen is not null
    // from here on.
    Instellingen = m_hoofd ? m_hoofd->Instellingen().Inibestand() : nullptr;
    if (!Instellingen) {
        m_eigenInstellingen = std::make_unique<TTarvonikINI>();
        Instellingen = m_eigenInstellingen.get();
    }
    ToonBestanden();
    // The name is taken over unchecked; FormShow clears it when the file turns out not to exist.
    HuidigCentraal = Instellingen->NetwerkIniNaam();
}

TdlgIniInstellingen::~TdlgIniInstellingen() = default;

// Fills the groups A, B and C from what is found on disk. It runs once, from the constructor; the
// central file in group D is left to FormShow and WerkKnoppenBij.
void TdlgIniInstellingen::ToonBestanden()
{
    sbIniOldBijwerken->setVisible(false);
    const TIniInformatie info = GeefIniInformatie(*Instellingen);

    if (info.adminIni.isEmpty()) {
        lblINiAdmin->setText(QStringLiteral("Niet aanwezig"));
    } else {
        QString tekst = Weergave(info.adminIni);
        if (!KanSchrijvenInIni(info.adminIni)) tekst += QStringLiteral(" (alleen lezen)");
        lblINiAdmin->setText(tekst);
    }

    if (!info.legacyIni.isEmpty()) {
        sbIniOldBijwerken->setVisible(true);
        // A bare "Tarvonik.ini" has no folder to show, so it is displayed as it is; other names go
        // through Weergave.
        QString regel = info.legacyIni.compare(QStringLiteral("Tarvonik.ini"), Qt::CaseInsensitive) == 0
                            ? info.legacyIni
                            : Weergave(info.legacyIni);
        const bool schrijfbaar = KanSchrijvenInIni(info.legacyIni);
        if (!schrijfbaar) regel += QStringLiteral(" (alleen lezen)");
        // The update button appears as soon as an old file is found, but works only when that file
        // can be written.
        sbIniOldBijwerken->setEnabled(schrijfbaar);
        eeIniOld->setText(regel);
    } else {
        eeIniOld->setText(QStringLiteral("Niet aanwezig"));
    }
    eeIniOld->adjustSize();

    lblLokaalINIAlleenLezen->setVisible(false);
    const QString lokaal = Instellingen->FileName();
    if (!lokaal.isEmpty()) {
        lblLokaalIni->setText(Weergave(lokaal));
        // A local file that does not exist yet is not called read-only, hence the test on
        // existence first.
        if (QFileInfo::exists(lokaal) && !KanSchrijvenInIni(lokaal)) lblLokaalINIAlleenLezen->setVisible(true);
    } else {
        lblLokaalIni->setText(QStringLiteral("Niet aanwezig"));
    }
}

// Changing needs three things at once: an administrator, an existing and writable settings file
// for all users, and a central file that is writable or does not exist yet. With a central file
// that exists but is read-only the first condition is !true || false, so the answer is no, even
// for an administrator.
bool TdlgIniInstellingen::MagWijzigen() const
{
    const TIniInformatie info = GeefIniInformatie(*Instellingen);
    return (!CentraalBestaat || CentraalSchrijfbaar) && !info.adminIni.isEmpty() &&
           KanSchrijvenInIni(info.adminIni) && m_beheerder;
}

// Derives the state of the controls from the fields, so call it after each change to
// CentraalBestaat, CentraalSchrijfbaar, NieuwCentraal or GekozenCentraal. It changes none of those
// fields itself.
void TdlgIniInstellingen::WerkKnoppenBij()
{
    // A file still to be created counts as well, so its name and the box for connecting the
    // programs show before it is on disk.
    const bool zichtbaar = CentraalBestaat || NieuwCentraal;
    ZetZichtbaar(zichtbaar, {LIniCentraal, sbCentraalINI, cbxXS4All});
    LGeenRechten->setVisible(CentraalBestaat && !CentraalSchrijfbaar);
    LNieuwINInetwerk->setVisible(NieuwCentraal);
    LIniCentraal->setText(Weergave(GekozenCentraal) + (NieuwCentraal ? QStringLiteral(" (Nieuw aan te maken)") : QString()));
    const bool mag = MagWijzigen();
    for (QWidget* w : {static_cast<QWidget*>(cbxXS4All), static_cast<QWidget*>(sbCentraalINI),
                       static_cast<QWidget*>(sbNieuw), static_cast<QWidget*>(sbWijzigIniLokaal)})
        w->setEnabled(mag);
    LLogin->setVisible(!m_beheerder);
    // The programs folder matters only when all programs are to be connected, so its row follows
    // the check box as well as the permission.
    ZetZichtbaar(mag && cbxXS4All->isChecked(), {LinfProgDir, LprogDir, sbWijzigProgDir});
}

void TdlgIniInstellingen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow then would throw away the choices made so far.
    if (!e->spontaneous()) FormShow();
}

// Sets the dialog to the situation on disk at each showing. The order matters: the central file is
// checked first, because the buttons are derived from the outcome.
void TdlgIniInstellingen::FormShow()
{
    CentraalBestaat = CentraalSchrijfbaar = false;
    cbxXS4All->setChecked(false);
    if (!HuidigCentraal.isEmpty()) {
        ControleerTarvonikNetWerkINI(HuidigCentraal, CentraalBestaat, CentraalSchrijfbaar);
        // From here an empty HuidigCentraal means that no usable central file is in force; PasToe
        // and bbOkClick rely on that.
        if (!CentraalBestaat) HuidigCentraal.clear();
    }
    GekozenCentraal = HuidigCentraal.isEmpty() ? QString() : NaarUNCPad(HuidigCentraal);
    const QString netwerk = Instellingen->NetwerkIniNaam();
    // A new central file is offered only when the settings name none or name one that is missing.
    // This asks the settings again, since HuidigCentraal may just have been cleared.
    sbNieuw->setVisible(netwerk.isEmpty() || !QFileInfo::exists(netwerk));
    WerkKnoppenBij();
    QDir boven(QCoreApplication::applicationDirPath());
    // The programs are taken to be side by side under one folder, so the parent of this program's
    // folder is the start: "/opt/vexilor/ib2021" gives "/opt/vexilor".
    boven.cdUp();
    ProgrammaHoofdmap = NaarUNCPad(boven.absolutePath());
    while (ProgrammaHoofdmap.size() > 1 && ProgrammaHoofdmap.endsWith(u'/')) ProgrammaHoofdmap.chop(1);
    LprogDir->setText(Weergave(ProgrammaHoofdmap));
}

// F1 and F12 end here and do not reach QDialog. F12 prints only with Alt as the sole modifier;
// with any other combination the key is swallowed without effect.
void TdlgIniInstellingen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        bbHelp->click();
        return;
    }
    if (e->key() == Qt::Key_F12) {
        if (e->modifiers() == Qt::AltModifier) DrukSchermAf(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TdlgIniInstellingen::sbCentraalINIClick()
{
    const QString bestand = KiesBestand(kNetwerkNaam, QStringLiteral("Centraal instellingenbestand"),
                                        QStringLiteral(".ini"), MapVan(GekozenCentraal), 0, this);
    // An empty name means that no file was chosen, and the earlier choice stays.
    if (bestand.isEmpty()) return;
    if (QFileInfo::exists(bestand))
        KiesCentraal(bestand);
    else
        ToonMelding(QStringLiteral("Bestand niet gevonden:\r\n") + bestand, TMsgDlgType::mtError, mb::OK, 0);
}

// Takes over a central file as the choice, after telling the user which database it gives access
// to. The return value is true only when that access is in order: a file accepted with Ignore is
// chosen all the same but gives false. Nothing is written yet.
bool TdlgIniInstellingen::KiesCentraal(const QString& bestand)
{
    bool bestaat = false;
    bool schrijfbaar = false;
    ControleerTarvonikNetWerkINI(bestand, bestaat, schrijfbaar);
    bool antwoord = false;
    if (bestaat) {
        QString omschrijving;
        if (CheckConstrInfo(bestand, omschrijving)) {
            ToonMelding(QStringLiteral("Het gekozen instellingenbestand\r\n") + bestand + kCrLf + kCrLf +
                            QStringLiteral("bevat de toegang tot de volgende database:") + kCrLf + kCrLf + omschrijving,
                        TMsgDlgType::mtInformation, mb::OK, 0);
            antwoord = true;
        } else if (ToonMelding(QStringLiteral("Het gekozen instellingenbestand \r\n") + bestand + kCrLf + kCrLf +
                                   QStringLiteral("bevat geen correcte toegang tot een database:") + kCrLf + kCrLf +
                                   omschrijving,
                               TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) != mr::Ignore) {
            // Leaves before any field is touched, so the previous choice stays complete.
            return false;
        }
    }
    CentraalBestaat = bestaat;
    CentraalSchrijfbaar = schrijfbaar;
    GekozenCentraal = NaarUNCPad(bestand);
    // Choosing an existing file cancels an earlier request for a new one; otherwise OK would build
    // a new file over the chosen one.
    NieuwCentraal = false;
    WerkKnoppenBij();
    return antwoord;
}

// Asks for a folder until it gives a usable target: one without a central file, one whose file may
// be replaced, or one whose file is taken into use. Leaving the folder question ends the handler
// with all fields unchanged.
void TdlgIniInstellingen::sbNieuwClick()
{
    QString map = MapVan(GekozenCentraal);
    const QString standaard = QDir(ProgrammaHoofdmap.isEmpty() ? QDir::rootPath() : QDir(ProgrammaHoofdmap).rootPath())
                                  .filePath(QStringLiteral("Tarvonik/Data"));
    QString kandidaat;
    for (;;) {
        if (!VraagDir(QStringLiteral("Opslaggebied nieuw centraal instellingenbestand"), map, standaard)) return;
        kandidaat = QDir(map).filePath(kNetwerkNaam);
        if (!QFileInfo::exists(kandidaat)) break;
        QString omschrijving;
        // Called for the description alone; whether the access is correct makes no difference to
        // the question that follows.
        CheckConstrInfo(kandidaat, omschrijving);
        const int keuze = MaakKeuzeUitTekst(
            QStringLiteral("In het gekozen opslaggebied is al een centraal instellingenbestand aanwezig:\r\n") +
                kandidaat + kCrLf + kCrLf + omschrijving,
            QStringLiteral("Wat wilt u doen?"),
            QStringLiteral("De instellingen in dit inibestand gaan gebruiken\r\n"
                           "Het aanwezige inibestand vervangen door een nieuw inibestand\r\n"
                           "Ander opslaggebied kiezen"),
            false);
        if (keuze == 0) {
            KiesCentraal(kandidaat);
            return;
        }
        // Replacing only marks the file: MaakCentraal overwrites it on OK, so
        // that Annuleren leaves every workstation its central settings.
        if (keuze == 1) break;
        // Answer 2 goes round the loop for another folder, which starts at the one just picked. An
        // answer outside 0 to 2 stops without a change.
        if (keuze != 2) return;
    }
    GekozenCentraal = NaarUNCPad(kandidaat);
    // These values describe a file still to be made, also when one is about to be replaced. They
    // let MagWijzigen pass its test on the central file and keep the read-only warning hidden.
    CentraalBestaat = false;
    CentraalSchrijfbaar = true;
    NieuwCentraal = true;
    WerkKnoppenBij();
}

// Chooses the kind of profile folder for the local file. Only GekozenCsidl and the label change
// here; PasToe stores the number in the central file and moves the local file.
void TdlgIniInstellingen::sbWijzigIniLokaalClick()
{
    if (!m_beheerder) return;
    if (ToonMelding(QStringLiteral("Hiermee wordt het opslaggebied lokaal instellingenbestand voor ALLE gebruikers "
                                   "gewijzigd.\r\n\r\nDit geldt vanaf de volgende jaargang en versies:\r\nKalvor2009 "
                                   "versie 1.7.1, Stradon2009 versie 1.4 en Dorlin2009 versie 1.5  .\r\n(Eerdere "
                                   "jaargangen detecteren deze wijziging niet).\r\n\r\nWeet u zeker dat u dit "
                                   "opslaggebied wil wijzigen?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    const int keuze = MaakKeuzeUitTekst(
        QStringLiteral("Kies de systeemfolder waarin het het lokale instellingenbestand TarvonikLokaal.ini \r\nen de "
                       "helpbestanden moeten worden geplaatst. Standaard wordt Lokaal profiel gebruikt."),
        QStringLiteral("Positie lokale instellingenbestand"),
        QStringLiteral("Lokaal profiel        [user profile]\\Local Settings\\Application Data\r\n"
                       "Zwervend profiel    [user profile]\\Application Data\r\n"
                       "Mijn documenten  [Homedrive]\\My Documents"),
        false);
    switch (keuze) {
    case 0: GekozenCsidl = csidl::LokaleAppData; break;
    case 1: GekozenCsidl = csidl::RoamingAppData; break;
    case 2: GekozenCsidl = csidl::Documenten; break;
    // No valid answer returns to the setting in force, and so also drops a folder picked earlier
    // in this dialog.
    default: GekozenCsidl = CSIDLInstelling(); break;
    }
    lblLokaalIni->setText(Weergave(LokaalInMap(GekozenCsidl)));
}

void TdlgIniInstellingen::sbWijzigProgDirClick()
{
    // VraagDir works on a copy, so ProgrammaHoofdmap changes only after a confirmed choice.
    QString map = ProgrammaHoofdmap;
    if (!VraagDir(QStringLiteral("Opslaggebied Vexilor desktop programma's"), map, ProgrammaHoofdmap)) return;
    ProgrammaHoofdmap = NaarUNCPad(map);
    LprogDir->setText(Weergave(ProgrammaHoofdmap));
}

// Copies all settings with a progress window and reports the number of values or the error, so
// nothing derived from std::exception leaves this method.
void TdlgIniInstellingen::KopieerNaar(TTavIniFile& bron, TTavIniFile& doel)
{
    try {
        QStringList secties;
        // The sections are read here only to size the progress bar. KopieerInstellingen reads them
        // again and calls back once per section, so 12 sections give 12 steps.
        bron.ReadSections(secties);
        InitVoortgang(QStringLiteral("Bijwerken inibestand.."), static_cast<int>(secties.size()), false);
        int aantal = 0;
        try {
            aantal = KopieerInstellingen(bron, doel, [] { StapVoortgang(0); });
        } catch (...) {
            // The progress window has to go before the outer handler shows its message, whatever
            // type of exception it was.
            EindeVoortgang();
            throw;
        }
        EindeVoortgang();
        ToonMelding(QStringLiteral("Het instellingenbestand ") + doel.FileName() + QStringLiteral(" is bijgewerkt. (") +
                        QString::number(aantal) + QStringLiteral(" instellingen)"),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken  ") + doel.FileName() + QStringLiteral(":") + kCrLf + Tekst(e));
    }
}

void TdlgIniInstellingen::sbIniOldBijwerkenClick()
{
    // Without an old settings file the pointer is null and nothing happens.
    if (TTavIniFile* legacy = Instellingen->LegacyIni()) KopieerNaar(*Instellingen, *legacy);
}

// Builds the chosen central file. The callback receives the temporary name, not GekozenCentraal,
// so the database access is in the file before it takes its final name. After a failure the flags
// stay as they were and PasToe stops.
bool TdlgIniInstellingen::MaakCentraal()
{
    try {
        MaakCentraalBestand(*Instellingen, GekozenCentraal, [](const QString& bestand) {
            // The connection settings without any password.
            if (TTavDataModule* dm = GetDataModule()) dm->ConStrInfo().WriteConStr(constrdoel::Bestand, bestand);
        });
        // The file now exists and was just written, which the checks in PasToe that follow depend
        // on.
        CentraalBestaat = CentraalSchrijfbaar = true;
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij aanmaken ") + GekozenCentraal + kCrLf + Tekst(e));
        return false;
    }
}

// Carries out the choices in a fixed order: create the central file if asked, check it, name it in
// the settings, then store the profile folder and move the local file. False means that the dialog
// should stay open. Steps done before a failure are not undone. herstart tells whether the running
// program still works with settings that no longer hold.
bool TdlgIniInstellingen::PasToe(bool& herstart)
{
    herstart = false;
    try {
        if (GekozenCentraal.isEmpty()) {
            ToonMelding(QStringLiteral("U heeft nog geen centraal inibestand gekozen"), TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        if (NieuwCentraal) {
            if (!MaakCentraal()) return false;
            // Creating the first central file does not by itself call for a restart; replacing or
            // leaving one that was in force does.
            herstart = !HuidigCentraal.isEmpty();
        } else {
            // An existing file counts as a change only when it differs from the one in force by
            // more than case or trailing separators.
            herstart = !ZelfdeCentraal(GekozenCentraal, HuidigCentraal);
        }
        // Comes after the creation step, so a new file passes here as well. A chosen file may have
        // disappeared since it was picked.
        if (!QFileInfo::exists(GekozenCentraal)) {
            ToonMelding(QStringLiteral("Het opgegeven centrale instellingenbestand is niet gevonden: \r\n") +
                            GekozenCentraal,
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        if (!CentraalSchrijfbaar) {
            ToonMelding(QStringLiteral("U heeft geen schrijfrechten op: \r\n") + GekozenCentraal,
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        Instellingen->ZetNetwerkIniNaam(GekozenCentraal);
        if (herstart) {
            // Once the new name is in the settings it becomes the current one, so a second press
            // on OK after a later failure compares against it.
            HuidigCentraal = GekozenCentraal;
            LIniCentraal->setText(Weergave(GekozenCentraal));
            if (m_hoofd) m_hoofd->Instellingen().MaakNetwerkIni(GekozenCentraal);
        }
        // A change of central file also gets here, because the new file must carry the folder
        // number as well, even when the user left the folder alone.
        if (GekozenCsidl != CSIDLInstelling() || herstart) {
            {
                // The inner block closes the central file before the local file is dealt with.
                TTavIniFile centraal(GekozenCentraal);
                centraal.WriteInteger(QStringLiteral("Algemeen"), QStringLiteral("CSIDL"), GekozenCsidl);
            }
            const QString oudLokaal = LokaleIniNaam();
            const QString nieuwLokaal = LokaalInMap(GekozenCsidl);
            // A change of folder alone also needs a restart, since the running program has the old
            // local file in use.
            herstart = true;
            // With equal names there is nothing to move, and moving would end in deleting the file
            // itself.
            if (oudLokaal.compare(nieuwLokaal, Qt::CaseInsensitive) != 0) {
                // A failed move is reported but does not turn the result into false: the central
                // file and the folder number have been written by then. A copy that fails leaves
                // the old local file in place.
                try {
                    QDir().mkpath(QFileInfo(nieuwLokaal).absolutePath());
                    VerplaatsLokaleInstellingen(oudLokaal, nieuwLokaal);
                } catch (const std::exception& e) {
                    FoutMelding(QStringLiteral("Fout bij overnemen gegevens naar nieuw lokaal instellingenbestand:\r\n") +
                                Tekst(e));
                }
            }
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij wijzigen opslaggebieden: \r\n") + Tekst(e));
        return false;
    }
}

// Writes the central name into the settings files of the programs under the folder and into the
// existing files of this program, then shows one line per file. Errors in a single file arrive as
// such lines; the handler here is for a failure in gathering the list.
void TdlgIniInstellingen::KoppelAlleProgrammas(const QString& centraal, const QString& programmaMap)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList resultaten;
    int aantal = 0;
    try {
        const TIniInformatie info = GeefIniInformatie(*Instellingen);
        // The four names are the program's own file, the local file, the one for all users and the
        // old one. They may be empty or missing, because TeKoppelenBestanden drops those.
        const QStringList bestanden =
            TeKoppelenBestanden(programmaMap, {ProgrammaIniNaam(), Instellingen->FileName(), info.adminIni, info.legacyIni},
                                ProgrammaNamen(*Instellingen));
        aantal = KoppelBestanden(bestanden, centraal, resultaten);
        // The wait cursor is taken off on both paths before a message opens, so the user does not
        // get a busy pointer over it.
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ToonMelding(QStringLiteral("Fout bij bijwerken inibestanden:\r\n") + Tekst(e) + kCrLf + QString::number(aantal) +
                        QStringLiteral(" inibestanden zijn aangepast:"),
                    TMsgDlgType::mtError, mb::OK, 0);
        return;
    }
    // No lines means that each file already named this central file, or that there were no files
    // at all.
    if (resultaten.isEmpty())
        ToonMelding(QStringLiteral("Geen instellingenbestanden bijgewerkt"), TMsgDlgType::mtInformation, mb::OK, 0);
    else
        ToonResultaten(resultaten, QStringLiteral("Bijgewerkte instellingenbestanden"));
}

// Applies everything and closes, or keeps the dialog open when PasToe refuses, so that the user
// can correct the choice.
void TdlgIniInstellingen::bbOkClick()
{
    try {
        // Names an existing central file in the program's own settings even when nothing else
        // changed. A file still to be created fails the test on existence and is named further
        // down, after PasToe has made it.
        if (!GekozenCentraal.isEmpty() && QFileInfo::exists(GekozenCentraal))
            ZetCentraalInBestand(ProgrammaIniNaam(), GekozenCentraal, nullptr);
        if (HuidigCentraal.isEmpty() && !NieuwCentraal) {
            accept();
            return;
        }
        bool herstart = false;
        if (!PasToe(herstart)) return;
        // When none of these holds, the write at the top has already done the work. Repeating it
        // for the same name is harmless: ZetCentraalInBestand stops when the value is equal.
        if (herstart || NieuwCentraal || cbxXS4All->isChecked()) {
            // The box is hidden when there is no central file, and a hidden tick must not start
            // the connecting.
            if (cbxXS4All->isVisible() && cbxXS4All->isChecked())
                KoppelAlleProgrammas(GekozenCentraal, ProgrammaHoofdmap);
            else
                ZetCentraalInBestand(ProgrammaIniNaam(), GekozenCentraal, nullptr);
        }
        // Set just before closing, because the caller reads Herstart() after exec(); a cancelled
        // dialog does not get here.
        m_herstart = herstart;
        accept();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in bbOkClick: \r\n") + Tekst(e));
    }
}

// Couples the dialog to its menu action. The order is role check, saving the open return, dialog,
// and then either closing the program or going back to the return.
void RegistreerInstellingenbestanden()
{
    RegistreerActieWerk(QStringLiteral("axInstellingenbestanden"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        TTavDataModule* dm = GetDataModule();
        // Without a data module there is no role to check; the dialog then opens with beheerder
        // false, so MagWijzigen keeps the changing buttons disabled.
        if (dm && !IsLidRolVtoop(*dm)) {
            ToonMelding(QStringLiteral("Voor het wijzigen van de instellingenbestanden \r\nheeft u minimaal "
                                       "VTO-operator rechten nodig (de rol qx_vtoop). "),
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return;
        }
        // Remembered before the save question, so that the same return can be read again
        // afterwards.
        const int document = hoofd->DocumentID;
        // Refusing or failing to save stops here, since the dialog may end with the program
        // closing.
        if (!hoofd->VraagOpslaan()) return;
        // The result is copied out because the dialog is destroyed at the end of the block, before
        // events are processed and the main window may close.
        bool herstart = false;
        {
            TdlgIniInstellingen dialoog(hoofd, dm && IsSysteemBeheerder(*dm), hoofd);
            dialoog.exec();
            herstart = dialoog.Herstart();
        }
        QCoreApplication::processEvents();
        if (herstart) {
            // The settings in force changed under the running program: end it
            // through the main window's orderly close.
            ToonMelding(QStringLiteral("Na een verandering van het centrale of lokale instellingenbestand\r\nwordt het "
                                       "programma afgesloten."),
                        TMsgDlgType::mtInformation, mb::OK, 0);
            // If the window does not close, the application itself is told to quit, so that it
            // does not carry on with the old settings.
            if (!hoofd->window()->close()) QCoreApplication::quit();
            return;
        }
        // Reads the return again only if one was open, with an ID above 0, and the main window is
        // not closing.
        if (!hoofd->Afsluiten() && document > 0) hoofd->LeesGegevens(document);
    });
}
