/*
 * Shows the folder rows in a modal window, lets the user change them and writes them to the
 * settings on OK. The first show event runs Toon, which loads the settings into m_gebieden and
 * then sets m_klaar; until then ZetStaat does nothing. Later changes run through ZetRij, which
 * applies the rules in m_gebieden and redraws the rows, while ZetStaat decides which controls can
 * be used. Bewaar checks, writes and rereads the settings, and accept closes the window only when
 * that succeeds. Folder choice and folder search are replaceable functions, so the window can be
 * driven without its sub-dialogs.
 */
#include "shell/bapiopslaggebiedendialog.h"

#include "controls/dirdialog.h"
#include "controls/maakkeuzedialog.h"
#include "database/datamodule.h"
#include "database/verzendinfo.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/tavhoofdform.h"
#include "shell/zoekdirsform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// kop is the heading above a row, kiezer the caption given to the folder chooser. The table is
// indexed by TBapiRij, so a new row in the enum needs an entry at the same position here.
struct TRijTekst {
    const char* kop;
    const char* kiezer;
};
// In the order of TBapiRij.
constexpr TRijTekst kRijTeksten[kBapiRijen] = {
    {"Opslaggebied gegevens Zendvalk", "Opslaggebied Zendvalk"},
    {"Opslaggebied te verzenden bestanden", "Opslaggebied met RVX te verzenden bestanden"},
    {"Opslaggebied ontvangstbevestigingen Webservice", "Opslaggebied met RVX ontvangen bestanden"},
    {"Opslaggebied programmabestanden RVX", "Opslaggebied programmabestanden RVX"},
    {"Opslaggebied verzendbestanden Webservice", "Opslaggebied verzenden bestanden via Webservice"},
    {"Opslaggebied verzendverslagen Webservice", "Opslaggebied verzendverslagen tbv RVX"},
};
// The order in which the window lists the rows.
constexpr int kToonVolgorde[kBapiRijen] = {rijData, rijProg, rijUit, rijWeb, rijIn, rijVerslag};

// The fixed section name serves when there is no main form; reading and saving both go through
// this function, so they use the same section.
QString Sectie() { return HoofdForm() ? HoofdForm()->ProgrammaSectie() : QStringLiteral("Bswkvk9661"); }

QString OpmaakStijl(TLabelOpmaak opmaak)
{
    switch (opmaak) {
        case loAttentie: return QStringLiteral("color: #800000;");
        case loAlarm: return QStringLiteral("color: white; background-color: #c00000;");
        default: return QStringLiteral("color: #000080;");
    }
}

// Whether the setting of a row comes from the central file.
bool Centraal(int rij)
{
    const TRvxStaat& s = RvxStaat();
    switch (rij) {
        case rijData: return s.CentraalBapiDir;
        case rijUit: return s.CentraalUitDir;
        case rijIn: return s.CentraalInDir;
        case rijProg: return s.CentraalBapiDirProg;
        case rijWeb: return s.CentraalWebDir;
        // rijVerslag has no case of its own and is answered by the default, here and in
        // IngesteldeMap.
        default: return s.CentraalVerzendverslag;
    }
}

// The folder of a row as the settings hold it now.
QString IngesteldeMap(int rij)
{
    // Toon loads the rows from this, and KiesMap passes it to the chooser as the default, which is
    // therefore the stored folder and not an unsaved choice in the window.
    switch (rij) {
        case rijData: return GetBapiDir();
        case rijUit: return GetVerzendDir();
        case rijIn: return GetInDir();
        case rijProg: return GetBapiProgDir();
        case rijWeb: return GetWebVerzendDir();
        default: return GetVerzendVerslagBapiDir();
    }
}

}  // namespace

TfrmBapiOpslaggebieden::TfrmBapiOpslaggebieden(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmBapiOpslaggebieden"));
    setWindowTitle(QStringLiteral("Opslaggebieden Zendvalk"));
    auto* indeling = new QVBoxLayout(this);
    cbxOpstarten = new QCheckBox(QStringLiteral("Zendvalk kan worden gestart vanuit het huidige programma "), this);
    indeling->addWidget(cbxOpstarten);
    cbxRVXlocal = new QCheckBox(QStringLiteral("Uitsluitend voor huidige gebruiker (negeer  TarvonikNetwerk.ini)"), this);
    cbxUitDir = new QCheckBox(QStringLiteral("Apart opslaggebied voor te verzenden bestanden gebruiken"), this);
    cbxWebDir = new QCheckBox(QStringLiteral("Apart opslaggebied voor verzenden via Webservice gebruiken"), this);
    btnZoekProg = new QPushButton(QStringLiteral("Zoeken"), this);
    btnZoekData = new QPushButton(QStringLiteral("Zoeken"), this);
    auto* raster = new QGridLayout;
    int regel = 0;
    // The loop variable is the TBapiRij number, so Rijen stays indexed by the enum while the grid
    // follows kToonVolgorde. The separate check boxes are created before the loop because they are
    // placed just above the row they govern.
    for (int rij : kToonVolgorde) {
        TRij& r = Rijen[static_cast<size_t>(rij)];
        if (rij == rijData) raster->addWidget(cbxRVXlocal, regel++, 0, 1, 3);
        if (rij == rijUit) raster->addWidget(cbxUitDir, regel++, 0, 1, 3);
        if (rij == rijWeb) raster->addWidget(cbxWebDir, regel++, 0, 1, 3);
        r.Kop = new QLabel(QLatin1String(kRijTeksten[rij].kop), this);
        r.Kop->setStyleSheet(QStringLiteral("font-weight: bold;"));
        raster->addWidget(r.Kop, regel++, 0, 1, 3);
        r.Map = new QLabel(this);
        r.Map->setObjectName(QStringLiteral("LMap") + QString::number(rij));
        // regel is not raised yet: the folder label and the buttons next to it share one grid
        // line, and the increment follows after the last of them.
        raster->addWidget(r.Map, regel, 0);
        r.Wijzigen = new QPushButton(QStringLiteral("wijzigen..."), this);
        raster->addWidget(r.Wijzigen, regel, 1);
        if (rij == rijProg) raster->addWidget(btnZoekProg, regel, 2);
        if (rij == rijData) raster->addWidget(btnZoekData, regel, 2);
        ++regel;
        r.AlleGebruikers =
            new QCheckBox(QStringLiteral("Instellen voor alle gebruikers (opslaan in TarvonikNetwerk.ini)"), this);
        raster->addWidget(r.AlleGebruikers, regel++, 0, 1, 3);
        r.Waarschuwing = new QLabel(QStringLiteral("Dit opslaggebied is niet toegankelijk voor andere gebruikers"), this);
        r.Waarschuwing->setStyleSheet(OpmaakStijl(loAttentie));
        r.Waarschuwing->hide();
        raster->addWidget(r.Waarschuwing, regel++, 0, 1, 3);
        // rij is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(r.Wijzigen, &QPushButton::clicked, this, [this, rij] { KiesMap(rij); });
        // Ticking this box stores nothing yet; it only redraws the row, since the access warning
        // depends on it. Bewaar reads the box on OK.
        connect(r.AlleGebruikers, &QCheckBox::toggled, this, [this, rij] { ToonRij(rij); });
    }
    indeling->addLayout(raster);
    LGeenRechten = new QLabel(QStringLiteral("Geen rechten op TarvonikNetwerk.ini"), this);
    LGeenRechten->setStyleSheet(OpmaakStijl(loAttentie));
    LGeenRechten->hide();
    indeling->addWidget(LGeenRechten);
    LToelichting = new QLabel(this);
    indeling->addWidget(LToelichting);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto* btnHelp = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* k : {btnOK, btnAnnuleren, btnHelp}) knoppen->addWidget(k);
    indeling->addLayout(knoppen);

    connect(btnOK, &QPushButton::clicked, this, &TfrmBapiOpslaggebieden::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &TfrmBapiOpslaggebieden::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("OpslaggebiedenRVX"));
    });
    connect(btnZoekProg, &QPushButton::clicked, this, &TfrmBapiOpslaggebieden::ZoekProgramma);
    connect(btnZoekData, &QPushButton::clicked, this, &TfrmBapiOpslaggebieden::ZoekInstantie);
    connect(cbxUitDir, &QCheckBox::toggled, this, &TfrmBapiOpslaggebieden::UitDirGewijzigd);
    connect(cbxWebDir, &QCheckBox::toggled, this, &TfrmBapiOpslaggebieden::WebDirGewijzigd);
    // The local setting suppresses the warning of the data row and disables its all-users box, so
    // both the row and the control states are refreshed.
    connect(cbxRVXlocal, &QCheckBox::toggled, this, [this] {
        ToonRij(rijData);
        ZetStaat();
    });
    // Whether the module may be started helps decide if the data folder can be edited, see
    // ZetStaat.
    connect(cbxOpstarten, &QCheckBox::toggled, this, &TfrmBapiOpslaggebieden::ZetStaat);

    MapKiezer = [](const QString& caption, QString& map, const QString& standaard) {
        return VraagDir(caption, map, standaard);
    };
    // Mask and name arrive in the opposite order from the one VoegProgrammaToe takes. An accepted
    // search without a folder counts as cancelled, and map is then left as it was.
    MapZoeker = [this](const QString& caption, const QString& masker, const QString& naam, QString& map) {
        TfrmZoekDirs zoek(this);
        zoek.setWindowTitle(caption);
        zoek.VoegProgrammaToe(naam, masker);
        zoek.SetZoekMasker(masker);
        if (zoek.exec() != QDialog::Accepted || zoek.GetGekozenMap().isEmpty()) return false;
        map = zoek.GetGekozenMap();
        return true;
    };
}

// A changed tick fires toggled and so ZetStaat, which is harmless before the window is shown
// because m_klaar is still false.
void TfrmBapiOpslaggebieden::SetStartRVX(bool aan) { cbxOpstarten->setChecked(aan); }
bool TfrmBapiOpslaggebieden::GetStartRVX() const { return cbxOpstarten->isChecked(); }

void TfrmBapiOpslaggebieden::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window becomes visible again; loading a second time
    // would overwrite choices that are not yet saved.
    if (m_getoond) return;
    m_getoond = true;
    Toon();
}

void TfrmBapiOpslaggebieden::ZetRij(int rij, const QString& waarde)
{
    // The data and send folders have their own setters because other rows follow them; a plain
    // ZetMap would leave those rows behind.
    if (rij == rijData) m_gebieden.ZetRvxMap(waarde);
    else if (rij == rijUit) m_gebieden.ZetUitMap(waarde);
    else m_gebieden.ZetMap(rij, waarde);
    // All rows are redrawn, since a new data folder can also change the send, web-service,
    // received and report rows.
    for (int i = 0; i < kBapiRijen; ++i) ToonRij(i);
}

void TfrmBapiOpslaggebieden::ToonRij(int rij)
{
    TRij& r = Rijen[static_cast<size_t>(rij)];
    const TBapiMapWeergave& w = m_gebieden.Rijen[static_cast<size_t>(rij)];
    r.Map->setText(w.Label);
    r.Map->setStyleSheet(OpmaakStijl(w.Opmaak));
    // The warning needs three things together: the folder is meant for all users, it is usable,
    // and IsGebruikersMap reports it as a user's own folder.
    bool waarschuw = r.AlleGebruikers->isChecked() && !w.Waarde.isEmpty() && IsGebruikersMap(w.Waarde);
    if (rij == rijData) waarschuw = waarschuw && !cbxRVXlocal->isChecked();
    r.Waarschuwing->setVisible(waarschuw);
}

void TfrmBapiOpslaggebieden::Toon()
{
    try {
        m_gebieden.Wis();
        QString fout;
        if (!HaalRVXdirsUitINI(fout, Sectie()))
            FoutMelding(QStringLiteral("Fout bij ophalen opslaggebieden RVX\r\n") + fout);
        // Without a network settings folder both flags stay false; ZetStaat then hides the
        // all-users boxes and shows no message about missing rights.
        m_netBestaat = m_netSchrijfbaar = false;
        if (!GetNetwerkIniDir().isEmpty())
            ControleerTarvonikNetWerkINI(GetNetwerkIniDir() + QStringLiteral("TarvonikNetwerk.ini"), m_netBestaat,
                                         m_netSchrijfbaar);
        {
            // Without the blockers, setChecked would run UitDirGewijzigd and WebDirGewijzigd,
            // which replace folders by derived ones while the rows are still being loaded.
            const QSignalBlocker b1(cbxUitDir), b2(cbxWebDir), b3(cbxRVXlocal);
            cbxUitDir->setChecked(HeeftUitDir());
            cbxWebDir->setChecked(HeeftWebDir());
            cbxRVXlocal->setChecked(RvxStaat().LocalSettingsBapiDir);
        }
        // The handlers that normally copy these flags were blocked above, so they are copied here
        // by hand.
        m_gebieden.ApartUit = cbxUitDir->isChecked();
        m_gebieden.ApartWeb = cbxWebDir->isChecked();
        if (m_netBestaat)
            for (int rij = 0; rij < kBapiRijen; ++rij) {
                const QSignalBlocker b(Rijen[static_cast<size_t>(rij)].AlleGebruikers);
                Rijen[static_cast<size_t>(rij)].AlleGebruikers->setChecked(Centraal(rij));
            }
        for (int rij = 0; rij < kBapiRijen; ++rij) {
            // ZetMap is used and not ZetRij, so that every row shows its own stored folder.
            // Through ZetRij the data row would fill in or replace others along the way.
            m_gebieden.ZetMap(rij, IngesteldeMap(rij));
            ToonRij(rij);
        }
        // The comparison is made only with a live connection and a usable data folder; otherwise
        // there is nothing to compare and no message appears.
        TTavDataModule* dm = GetDataModule();
        if (dm && dm->IsVerbonden() && !m_gebieden.Map(rijData).isEmpty() &&
            !RvxOpslaggebiedBekend(*dm, m_gebieden.Map(rijData)))
            ToonMelding(QStringLiteral(
                            "Het opslaggebied gegevens Zendvalk zoals dit in \r\nhet instellingenbestand is opgeslagen is "
                            "niet teruggevonden bij de \r\ndoor RVX database gebruikte opslaggebieden.\r\n\r\nKlik hier "
                            "bij Opslaggebied gegevens Zendvalk \r\nop Wijzigen en kies een ander opslaggebied; \r\nOf open "
                            "RVX database, ga in het menu Instatantie naar \r\nHuidige instantie aanpassen en wijzig daar "
                            "het opslaggebied. "),
                        TMsgDlgType::mtWarning, mb::OK, 0);
        // From here on the check box handlers may change the control states; the call that follows
        // sets them for the first time.
        m_klaar = true;
        ZetStaat();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij tonen scherm Opslaggebieden RVX:\r\n") + FoutTekst(e));
    }
}

void TfrmBapiOpslaggebieden::ZetStaat()
{
    if (!m_klaar) return;
    const bool database = RvxStaat().UseRVXdatabase;
    // Everything is first opened up and then restricted below. This order matters: the block for
    // missing rights must come last, or the earlier lines would enable a locked button again.
    for (TRij& r : Rijen) {
        r.AlleGebruikers->setVisible(m_netBestaat);
        r.AlleGebruikers->setEnabled(true);
        r.Wijzigen->setEnabled(true);
    }
    Rijen[rijUit].Wijzigen->setEnabled(cbxUitDir->isChecked());
    Rijen[rijUit].Map->setEnabled(cbxUitDir->isChecked());
    Rijen[rijWeb].Wijzigen->setEnabled(cbxWebDir->isChecked());
    Rijen[rijWeb].Map->setEnabled(cbxWebDir->isChecked());
    // The data folder matters when the module may be started, or when the send folder is derived
    // from it. With starting off and a separate send folder on, it can be left alone and its
    // controls are disabled.
    const bool data = cbxOpstarten->isChecked() || !cbxUitDir->isChecked();
    Rijen[rijData].Wijzigen->setEnabled(data);
    Rijen[rijData].Map->setEnabled(data);
    btnZoekData->setEnabled(data);
    // Searching for an instance by its parameter file is offered only when no database is used;
    // with a database KiesMap lets the user pick from the known instances.
    btnZoekData->setVisible(!database);
    Rijen[rijData].AlleGebruikers->setEnabled(!cbxRVXlocal->isChecked());
    cbxUitDir->setEnabled(true);
    cbxWebDir->setEnabled(true);
    const bool geenRechten = m_netBestaat && !m_netSchrijfbaar;
    LGeenRechten->setVisible(geenRechten);
    if (geenRechten) {
        for (int rij = 0; rij < kBapiRijen; ++rij) {
            TRij& r = Rijen[static_cast<size_t>(rij)];
            r.AlleGebruikers->setEnabled(false);
            // A row that is set centrally cannot be changed when the central file cannot be
            // written. A row set locally keeps its button, because its folder can still be stored.
            if (Centraal(rij)) r.Wijzigen->setEnabled(false);
        }
        // Switching off the separate folder would also have to be written to the central file, so
        // the box is locked when the setting comes from there.
        if (RvxStaat().CentraalUitDir && HeeftUitDir()) cbxUitDir->setEnabled(false);
        if (RvxStaat().CentraalWebDir && HeeftWebDir()) cbxWebDir->setEnabled(false);
    }
}

void TfrmBapiOpslaggebieden::UitDirGewijzigd()
{
    // The flag is set before ZetRij, so that the rules already work with the new state. Ticking
    // the box keeps the folder shown; clearing it puts the send folder back at its standard place
    // under the data folder, if there is one.
    m_gebieden.ApartUit = cbxUitDir->isChecked();
    if (!cbxUitDir->isChecked() && !m_gebieden.Map(rijData).isEmpty())
        ZetRij(rijUit, StandaardUitMap(m_gebieden.Map(rijData)));
    ZetStaat();
}

void TfrmBapiOpslaggebieden::WebDirGewijzigd()
{
    // With this flag on, ZetUitMap no longer copies the send folder to the web-service row.
    m_gebieden.ApartWeb = cbxWebDir->isChecked();
    if (!cbxWebDir->isChecked()) ZetRij(rijWeb, GetVerzendDir());
    ZetStaat();
}

void TfrmBapiOpslaggebieden::KiesMap(int rij)
{
    try {
        // With a database the data folder belongs to an instance, so the user picks an instance
        // instead of a free folder.
        if (rij == rijData && RvxStaat().UseRVXdatabase) {
            KiesRvxInstantie();
            return;
        }
        const QString vorige = m_gebieden.Map(rij);
        QString map = vorige;
        // The chooser gets the current folder in map and returns the new one there. The test for
        // an empty function is needed because calling an empty std::function throws.
        if (!MapKiezer || !MapKiezer(QLatin1String(kRijTeksten[rij].kiezer), map, IngesteldeMap(rij))) return;
        if (!IsBruikbareMap(map, false)) {
            ToonMelding(QStringLiteral("Ongeldig opslaggebied:\r\n") + map, TMsgDlgType::mtWarning, mb::OK, 0);
            return;
        }
        // Checks that depend on the row come after the general one: the program file must be
        // present, and an exchange folder may not be a root.
        const QString fout = TBapiOpslaggebieden::KeurGekozenMap(rij, map, RvxProgrammaNaam());
        if (!fout.isEmpty()) {
            ToonMelding(fout, TMsgDlgType::mtWarning, mb::OK, 0);
            ZetRij(rij, vorige);
            return;
        }
        // Set only once the choice has passed the checks, so a cancelled or refused choice does
        // not make reject ask for confirmation.
        m_gewijzigd = true;
        ZetRij(rij, map);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ChangeDir:\r\n") + FoutTekst(e));
    }
}

void TfrmBapiOpslaggebieden::KiesRvxInstantie()
{
    try {
        TTavDataModule* dm = GetDataModule();
        // The exception is caught below and becomes a message; the rows stay as they were.
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        const QList<TTavRvxRec> instanties = ActieveRvxInstanties(*dm);
        // The list opens with an empty entry, so option n belongs to instance n - 1: option 2 is
        // instanties.at(1). Option 0 means that nothing was chosen.
        QStringList opties{QString()};
        const qint32 huidig = ZoekRvxOpslaggebied(*dm, m_gebieden.Map(rijData));
        int standaard = 0;
        for (const TTavRvxRec& rec : instanties) {
            // The size before the append is the index the new option will get. The first instance
            // finds size 1 and becomes option 1; without a match the empty entry stays
            // preselected.
            if (rec.ID == huidig) standaard = static_cast<int>(opties.size());
            opties << QString::number(rec.ID) + QStringLiteral("  ") + DisplayPath(rec.Opslaggebied);
        }
        TfrmMaakKeuze keuze(this);
        keuze.setWindowTitle(QStringLiteral("Wijzigen instantie RVX (database versie)"));
        keuze.Bereid(QStringLiteral("Om het opslaggebied van een instantie te wijzigen,\r\nopen Zendvalk,\r\nga naar "
                                    "Instantie -> aanpassen huidige instantie...,\r\nen wijzig het Opslaggebied gegevens. "),
                     QStringLiteral("Opslaggebied instantie:"), opties, standaard, false);
        const int index = keuze.Antwoord(keuze.exec());
        if (index <= 0) return;
        TTavRvxRec rec;
        // The chosen instance is fetched by its ID, and the folder comes from that record, not
        // from the option text, which holds DisplayPath's form for reading.
        HaalRvxRecord(*dm, instanties.at(index - 1).ID, rec);
        m_gewijzigd = true;
        ZetRij(rijData, rec.Opslaggebied);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in KiesRvxInstantie: \r\n") + FoutTekst(e));
    }
}

void TfrmBapiOpslaggebieden::ZoekProgramma()
{
    QString map;
    // The program file name is the search mask, the same name KeurGekozenMap looks for when the
    // folder is chosen by hand.
    if (!MapZoeker || !MapZoeker(QStringLiteral("Zoeken programmabestanden Zendvalk"), RvxProgrammaNaam(),
                                 QStringLiteral("Zendvalk"), map))
        return;
    m_gewijzigd = true;
    ZetRij(rijProg, map);
}

void TfrmBapiOpslaggebieden::ZoekInstantie()
{
    // The folder found holds the instance's parameters; the instance (the
    // data folder) is its parent.
    QString map;
    if (!MapZoeker || !MapZoeker(QStringLiteral("Zoeken instantie Zendvalk (Classic)"), QStringLiteral("Params.bpi"),
                                 QStringLiteral("Zendvalk"), map))
        return;
    QDir ouder(UNCPadZonderBackslash(map));
    // If the parameters are found in /data/zv/par, the data folder becomes /data/zv. ZetRij then
    // lets the standard folders follow it.
    ouder.cdUp();
    m_gewijzigd = true;
    ZetRij(rijData, ouder.path());
}

bool TfrmBapiOpslaggebieden::Bewaar()
{
    const bool classic = !RvxStaat().UseRVXdatabase;
    // This check runs before anything is written, so a missing required folder leaves the settings
    // untouched. The received folder is required only without a database.
    const QString fout = m_gebieden.ControleerVoorOk(cbxOpstarten->isChecked(), classic);
    if (!fout.isEmpty()) {
        ToonMelding(fout, TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    try {
        const bool geenRechten = m_netBestaat && !m_netSchrijfbaar;
        // False for a centrally set row when the central file cannot be written: the same rows
        // whose button ZetStaat disables. They are skipped, so one locked row does not stop the
        // others from being stored.
        auto schrijf = [&](int rij) { return !(geenRechten && Centraal(rij)); };
        auto alle = [&](int rij) { return Rijen[static_cast<size_t>(rij)].AlleGebruikers->isChecked(); };
        if (schrijf(rijData)) {
            // isVisible is also false while the window itself is hidden; the data folder then
            // takes the route through ZetBapiDir, even with the box ticked.
            if (cbxRVXlocal->isVisible() && cbxRVXlocal->isChecked()) {
                TTarvonikINI* ini = GeefIniBestand();
                WriteDirectory(*ini, QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), m_gebieden.Map(rijData));
                ini->WriteBool(QStringLiteral("Bapi"), QStringLiteral("LocalSettingsBapiDir"), true);
                VrijIniBestand(ini);
                // This route bypasses ZetBapiDir, so the state in memory is brought in line with
                // the written folder here.
                RvxStaat().BapiDir = m_gebieden.Map(rijData);
            } else {
                ZetBapiDir(m_gebieden.Map(rijData), alle(rijData));
                TTarvonikINI* ini = GeefIniBestand();
                // A local mark left from an earlier save would contradict the folder just stored
                // through ZetBapiDir, so it is removed.
                ini->DeleteKey(QStringLiteral("Bapi"), QStringLiteral("LocalSettingsBapiDir"));
                VrijIniBestand(ini);
            }
        }
        if (schrijf(rijProg)) ZetBapiProgDir(m_gebieden.Map(rijProg), alle(rijProg));
        // While the box is off an empty value is stored, not the derived folder on the screen, so
        // that folder is not recorded as a separate one. The web-service folder is handled the
        // same way.
        if (schrijf(rijUit)) ZetUitDir(cbxUitDir->isChecked() ? m_gebieden.Map(rijUit) : QString(), alle(rijUit));
        if (schrijf(rijWeb)) ZetWebDir(cbxWebDir->isChecked() ? m_gebieden.Map(rijWeb) : QString(), alle(rijWeb));
        if (schrijf(rijIn)) ZetInDir(m_gebieden.Map(rijIn), alle(rijIn));
        if (schrijf(rijVerslag)) ZetVerzendVerslagDir(m_gebieden.Map(rijVerslag), alle(rijVerslag));

        // A throw from here makes Bewaar return false and keeps the window open, but the settings
        // written above remain written.
        if (GetBapiDir().isEmpty()) throw ETavFout(QStringLiteral("Opslaggebied RVX niet aangegeven."));
        // mkpath also creates missing parent folders. "Status/" is appended directly, so this
        // relies on GetBapiDir ending in a slash.
        for (const QString& map : {GetVerzendDir(), GetBapiDir() + QStringLiteral("Status/")})
            if (!map.isEmpty() && !QFileInfo(map).isDir()) QDir().mkpath(map);
        // The main form does the writing when it exists; otherwise the settings file is opened
        // here and released again. Section and key are the same on both routes.
        if (TTavHoofdForm* hoofd = HoofdForm()) {
            hoofd->SchrijfIniBoolean(Sectie(), QStringLiteral("StartRVX"), cbxOpstarten->isChecked());
        } else {
            TTarvonikINI* ini = GeefIniBestand();
            ini->WriteBool(Sectie(), QStringLiteral("StartRVX"), cbxOpstarten->isChecked());
            VrijIniBestand(ini);
        }
        QString leesFout;
        // Reading the settings back makes the rest of the program work with what was really
        // stored; if that fails, the save counts as failed.
        if (!HaalRVXdirsUitINI(leesFout, Sectie())) throw ETavFout(leesFout);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return false;
    }
}

void TfrmBapiOpslaggebieden::accept()
{
    // The base accept closes the window, so it is called only after a successful save; otherwise
    // the user can correct the folders and try again.
    if (Bewaar()) QDialog::accept();
}

void TfrmBapiOpslaggebieden::reject()
{
    // m_gewijzigd is set by choosing or finding a folder, not by ticking a box. Escape and the
    // close button of a QDialog also arrive here, so they ask the same question as the cancel
    // button.
    if (m_gewijzigd &&
        ToonMelding(QStringLiteral("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    QDialog::reject();
}

void RegistreerBapiOpslaggebieden()
{
    // magStarten goes in as the initial tick and comes back changed only after OK; on cancel, or
    // without a display, the caller's value stays as it was.
    RvxDiensten().opslaggebiedenDialoog = [](bool& magStarten) {
        // Without a display nobody can answer the window.
        if (ZonderScherm()) return false;
        TfrmBapiOpslaggebieden dialoog(QApplication::activeWindow());
        dialoog.SetStartRVX(magStarten);
        if (dialoog.exec() != QDialog::Accepted) return false;
        magStarten = dialoog.GetStartRVX();
        return true;
    };
}
