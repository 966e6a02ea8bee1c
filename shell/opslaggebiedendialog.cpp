/*
 * Lets the user change the program's folders and puts the choices into use after OK. Vul fills the
 * rows from the network file and the folder variables, KiesOpslaggebied changes just a row's copy
 * in m_kopie, and Bewaar writes the copies through the pointers in m_bron.mappen and into the
 * settings. ToonOpslaggebieden aims those pointers at the main window's own variables, so after
 * exec it reads the new folders there and passes them on to the print parts and the RTF writer.
 */
#include "shell/opslaggebiedendialog.h"

#include "controls/dirdialog.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/winrtf.h"
#include "shell/hoofdinstellingen.h"
#include "shell/orvhoofdform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgOpslaggebieden::TdlgOpslaggebieden(TOpslaggebiedenBron bron, QWidget* eigenaar)
    : QDialog(eigenaar), m_bron(std::move(bron))
{
    setWindowTitle(QStringLiteral("Opslaggebieden"));
    auto* laag = new QVBoxLayout(this);
    auto* rooster = new QGridLayout;
    for (int i = 0; i < opslagrij::Aantal; ++i) {
        const TOpslagRij& rij = OpslagRijen()[static_cast<size_t>(i)];
        Caption[i] = new QLabel(QString::fromUtf8(rij.Caption), this);
        Label[i] = new QLabel(this);
        Label[i]->setFrameShape(QFrame::StyledPanel);
        Wijzigen[i] = new QPushButton(QStringLiteral("wijzigen..."), this);
        AlleGebruikers[i] = new QCheckBox(QStringLiteral("Instellen voor alle gebruikers"), this);
        rooster->addWidget(Caption[i], 2 * i, 0, 1, 3);
        rooster->addWidget(Label[i], 2 * i + 1, 0);
        rooster->addWidget(Wijzigen[i], 2 * i + 1, 1);
        rooster->addWidget(AlleGebruikers[i], 2 * i + 1, 2);
        rooster->setColumnStretch(0, 1);
        // The index is captured by value, so the button keeps its own row after the loop ends.
        connect(Wijzigen[i], &QPushButton::clicked, this, [this, i] { KiesOpslaggebied(i); });
    }
    laag->addLayout(rooster);
    lWaarschuwing = new QLabel(QStringLiteral("Geen schrijfrechten op TarvonikNetwerk.ini"), this);
    laag->addWidget(lWaarschuwing);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbHelp = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* k : {bbOk, bbAnnuleren, bbHelp}) knoppen->addWidget(k);
    laag->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, [this] { Bewaar(); });
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Opslaggebieden"));
    });
    // The default chooser. It can be replaced after construction, and an empty function makes
    // KiesOpslaggebied return without a change.
    vraagDir = [](const QString& caption, QString& map) { return VraagDir(caption, map); };
    Vul();
}

void TdlgOpslaggebieden::Vul()
{
    THoofdInstellingen& inst = *m_bron.instellingen;
    TTavIniFile* netwerk = inst.NetwerkIni();
    m_netwerkBestaat = netwerk != nullptr;
    m_netwerkSchrijfbaar = m_netwerkBestaat && inst.NetwerkIniSchrijfbaar;
    lWaarschuwing->setVisible(m_netwerkBestaat && !m_netwerkSchrijfbaar);
    // The print-settings folder as the user's own settings hold it (empty when not set).
    if (QString* afdruk = m_bron.mappen[opslagrij::Afdruk])
        *afdruk = inst.GetIniBestand().ReadString(m_bron.sectie, QStringLiteral("Afdrukinstellingen"), QString());
    for (int i = 0; i < opslagrij::Aantal; ++i) {
        m_kopie[i] = m_bron.mappen[i] ? NaarUNCPad(*m_bron.mappen[i]) : QString();
        // An empty folder means "not set" and must stay empty, whatever NaarUNCPad makes of an
        // empty path.
        if (m_bron.mappen[i] && m_bron.mappen[i]->isEmpty()) m_kopie[i].clear();
        AlleGebruikers[i]->setVisible(m_netwerkBestaat);
        Label[i]->setText(DisplayPath(m_kopie[i]));
        // Without a network file the box stays unticked. That keeps the change button enabled
        // below and makes Bewaar store the folder for this user.
        if (m_netwerkBestaat) {
            AlleGebruikers[i]->setChecked(netwerk->ValueExists(m_bron.sectie, QString::fromLatin1(OpslagRijen()[i].Sleutel)));
            AlleGebruikers[i]->setEnabled(m_netwerkSchrijfbaar);
        }
        // A folder set for all users stays as it is for a user who may not write the central file.
        Wijzigen[i]->setEnabled(m_netwerkSchrijfbaar || !AlleGebruikers[i]->isChecked());
    }
    // The office row is hidden, not disabled, so Bewaar still handles it as long as its button is
    // enabled.
    if (m_bron.databaseModus)
        for (QWidget* w : {static_cast<QWidget*>(Caption[opslagrij::Kantoor]), static_cast<QWidget*>(Label[opslagrij::Kantoor]),
                           static_cast<QWidget*>(Wijzigen[opslagrij::Kantoor]),
                           static_cast<QWidget*>(AlleGebruikers[opslagrij::Kantoor])})
            w->setVisible(false);
}

void TdlgOpslaggebieden::KiesOpslaggebied(int rij)
{
    // The chooser works on a local string, so cancelling leaves the row's copy as it was.
    QString map = m_kopie[rij];
    if (!vraagDir || !vraagDir(QString::fromUtf8(OpslagRijen()[rij].KiesCaption), map)) return;
    m_kopie[rij] = NaarUNCPad(map);
    Label[rij]->setText(DisplayPath(m_kopie[rij]));
}

void TdlgOpslaggebieden::Bewaar()
{
    for (int rij : OpslagVolgorde()) {
        // The button's state doubles as the permission to store. For example, with Dir_Brieven in
        // a network file that may not be written, the letters row is skipped and neither the
        // variable nor the settings change.
        if (!Wijzigen[rij]->isEnabled()) continue;
        if (m_bron.mappen[rij]) *m_bron.mappen[rij] = m_kopie[rij];
        BewaarOpslaggebied(*m_bron.instellingen, m_bron.sectie, QString::fromLatin1(OpslagRijen()[rij].Sleutel),
                           m_kopie[rij], AlleGebruikers[rij]->isChecked());
    }
    accept();
}

void TdlgOpslaggebieden::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        bbHelp->click();
        return;
    }
    if (e->key() == Qt::Key_F12) {
        // F12 is used up here with or without Alt, so it does not reach QDialog; only Alt+F12
        // prints the screen.
        if (e->modifiers() & Qt::AltModifier) DrukSchermAf(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

void ToonOpslaggebieden(TOrvHoofdForm& hoofd)
{
    TOpslaggebiedenBron bron;
    bron.instellingen = &hoofd.Instellingen();
    bron.sectie = hoofd.ProgrammaSectie();
    // The pointers must follow the opslagrij indices: the fourth (index 3, Afdruk) is the print
    // settings' folder, which lives outside the main window. A swapped pair would store one folder
    // under the other's key.
    bron.mappen = {&hoofd.KantoorMap, &hoofd.BrievenMap, &hoofd.TekstenMap, &AfdrukInstellingenOpslag().PrinterBestandMap,
                   &hoofd.VerzendverslagMap, &hoofd.DigiDMap};
    bron.databaseModus = hoofd.GetDatabaseMode();
    TdlgOpslaggebieden dialoog(bron, &hoofd);
    if (dialoog.exec() != QDialog::Accepted) return;
    // The print parts and the RTF writer follow the new folders.
    TOnderdeelStaat& afdruk = OnderdeelStaat();
    // An empty folder leaves the print parts on the folder they already had.
    if (!hoofd.BrievenMap.isEmpty()) afdruk.BrievenMap = hoofd.BrievenMap;
    if (!hoofd.TekstenMap.isEmpty()) afdruk.TekstenMap = hoofd.TekstenMap;
    // The variable already holds the new folder; the call is needed to hand it on to the print
    // parts and the send files.
    hoofd.ZetVerzendverslagMap(hoofd.VerzendverslagMap);
    hoofd.AfdrukinstellingenMap = AfdrukInstellingenOpslag().PrinterBestandMap;
    WinRtf().SetOpslagMap(MetSlash(hoofd.TekstenMap) + QStringLiteral("tijdelijke bestanden/"));
}
