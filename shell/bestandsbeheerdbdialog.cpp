/*
 * Shows the returns of the database in a grid and runs one operation on the rows the user picks:
 * delete, take out, release, print in series, open or convert. Opening the dialog stores the start
 * parameter, reads the settings and turns the search text into a filter; then Ververs rebuilds the
 * rows and the grid from that shared state, as it does again after a search, a filter, a sort or a
 * run. The base class holds the run itself: confirm once, process row by row, collect a result
 * line for each, refresh and show the lines. The derived dialogs supply the condition on the
 * documents, the forced settings, the confirmation and the work per return; the dialog for opening
 * replaces the run and hands its row to the caller.
 */
#include "shell/bestandsbeheerdbdialog.h"

#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documentenlijst.h"
#include "database/documentkoppelingen.h"
#include "database/modulestaat.h"
#include "database/prullenbak.h"
#include "database/rechten.h"
#include "foundation/helpdiensten.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "shell/bestandsbeheerfilters.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/instellingenbbdialog.h"
#include "shell/selectaangiftedialog.h"
#include "controls/kleurschema.h"
#include "controls/persoonlijkeinstellingen.h"
#include "database/sqlbuilders.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstuitvoer.h"
#include "database/klantenlijst.h"
#include "shell/serieafdrukdialog.h"
#include "shell/snelzoekendialog.h"
#include "print/afdrukkeuze.h"
#include "shell/openaangifte.h"
#include "shell/tavdbhoofdform.h"
#include "shell/conversieform.h"
#include "shell/orvhoofdform.h"
#include "clients/conversiebestand.h"
#include "foundation/datums.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// The main form that started the dialog, else the program's main form.
TTavDbHoofdForm& DbHoofd(QWidget* dialoog)
{
    // Starts at the dialog itself and goes up the parents, so the nearest main form above the
    // dialog is taken before the program's own main form is tried.
    for (QWidget* w = dialoog; w; w = w->parentWidget())
        if (auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(w)) return *hoofd;
    auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(HoofdForm());
    // Callers get a reference and need no null test. During a run the exception ends up as a
    // message or as the result line of the return.
    if (!hoofd) throw ETavFout(QStringLiteral("Geen hoofdvenster"));
    return *hoofd;
}

// The fields of a row of the list, in the order Ververs gives their values.
const QStringList& LijstVelden()
{
    // The position in this list is the contract with Ververs, which fills its values by position:
    // a field added here needs its value at the same place there. The columns refer to the fields
    // by name, so their own order is free.
    static const QStringList velden{QStringLiteral("Bestandsnaam"), QStringLiteral("Naam"),
                                    QStringLiteral("Sofi"),         QStringLiteral("Partner"),
                                    QStringLiteral("Klantnummer"),  QStringLiteral("Omschrijving"),
                                    QStringLiteral("Gewijzigd"),    QStringLiteral("Gebruikersnaam"),
                                    QStringLiteral("DatumConversie")};
    return velden;
}

// The columns before the user chose any.
std::vector<TDbKolom> BeginKolommen()
{
    const auto kolom = [](const char* veld, int breedte, const char* titel) {
        return TDbKolom{QLatin1String(veld), breedte, QLatin1String(titel), Qt::AlignLeft};
    };
    return {kolom("Bestandsnaam", 130, "Bestandsnaam"), kolom("Naam", 150, "Naam"),
            kolom("Sofi", 95, "Sofi"),                   kolom("Partner", 55, "Partner"),
            kolom("Klantnummer", 90, "Klantnummer"),     kolom("Omschrijving", 110, "Omschrijving"),
            kolom("Gewijzigd", 85, "Gewijzigd"),         kolom("Gebruikersnaam", 110, "Gebruikersnaam"),
            kolom("DatumConversie", 100, "Geconverteerd")};
}

// A date of the list as "dd-mm-jjjj"; empty without one.
QString LijstDatum(TDatumTijd datum) { return DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy"), datum); }

}  // namespace

TdlgBestandsbeheerDB::TdlgBestandsbeheerDB(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Kies aangifte"));
    resize(960, 440);
    auto* indeling = new QVBoxLayout(this);
    Lijst = new TTavDbGrid(this);
    Lijst->setObjectName(QStringLiteral("DBgridKlanten"));
    Lijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lijst->ZetGridKolommen(BeginKolommen());
    // "Beginwaarden" of the column chooser returns to these columns.
    Lijst->OnthoudBeginwaarden();
    // The model asks for colour and font by row number, and RijKleur and RijLettertype look that
    // number up in m_rijen. The grid and m_rijen must therefore hold the same rows in the same
    // order.
    Lijst->Model()->Voorgrond = [this](int r) { return RijKleur(r); };
    Lijst->Model()->Lettertype = [this](int r) { return RijLettertype(r); };
    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    LInstellingen = new QLabel(this);
    LInstellingen->setObjectName(QStringLiteral("LInstellingen"));
    Voortgang = new QProgressBar(this);
    Voortgang->hide();
    auto* knoppen = new QHBoxLayout;
    // Kept so that buttons made later, such as those of ToonAnnuleren and TdlgBBopen, can join the
    // same row.
    m_knoppen = knoppen;
    knoppen->addWidget(Voortgang, 1);
    knoppen->addStretch();
    bbOk = VoegKnopToe(knoppen, QStringLiteral("Ok"), "bbOk");
    bbStop = VoegKnopToe(knoppen, QStringLiteral("Stop"), "bbStop");
    bbStop->hide();
    bbTerug = VoegKnopToe(knoppen, QStringLiteral("Sluiten"), "bbTerug");
    bbSnelZoeken = VoegKnopToe(knoppen, QStringLiteral("Snel zoeken"), "bbSnelZoeken");
    bbSnelZoeken->setToolTip(QStringLiteral("Snel zoeken (F2)"));
    bbStopZoeken = VoegKnopToe(knoppen, QStringLiteral("Zoeken opheffen"), "bbStopZoeken");
    bbStopZoeken->setToolTip(QStringLiteral("Zoekvoorwaarden opheffen"));
    bbStopZoeken->hide();
    bbSelectie = VoegKnopToe(knoppen, QStringLiteral("Filteren..."), "bbSelectie");
    bbInstellingen = VoegKnopToe(knoppen, QStringLiteral("Instellingen"), "bbInstellingen");
    bbAfdrukken = VoegKnopToe(knoppen, QStringLiteral("Afdrukken"), "bbAfdrukken");
    bbHelp = VoegKnopToe(knoppen, QStringLiteral("Help"), "bbHelp");
    auto* status = new QHBoxLayout;
    status->addWidget(LStatus, 1);
    status->addWidget(LInstellingen);
    indeling->addWidget(Lijst, 1);
    indeling->addLayout(status);
    indeling->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, [this] { VerwerkSelectie(); });
    // The click just sets a flag. The loop in VerwerkSelectie lets events through between two
    // returns and tests the flag there.
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbTerug, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbSnelZoeken, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::SnelZoeken);
    connect(bbStopZoeken, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::StopZoeken);
    connect(bbSelectie, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::Selectie);
    connect(Lijst, &QAbstractItemView::doubleClicked, this, [this] { VerwerkSelectie(); });
    connect(bbInstellingen, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::Instellingen);
    connect(bbAfdrukken, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::Afdrukken);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(HelpOnderwerp);
    });
    // A click on a column heading sorts the list on that column's field.
    connect(Lijst, &TTavDbGrid::KolomTitelGeklikt, this, [this](int kolom) {
        // The number is a position among the columns the user has chosen, not in LijstVelden. The
        // field name is looked up and kept instead, so the sorting stays on the same field when
        // the columns are moved or hidden.
        if (kolom < 0 || kolom >= int(Lijst->Kolommen().size())) return;
        m_sorteerKolom = Lijst->Kolommen().at(size_t(kolom)).VeldNaam;
        Ververs();
    });
}

void TdlgBestandsbeheerDB::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        SnelZoeken();
        return;
    }
    // Only F12 itself asks for every return: Alt+F12 prints the dialog, as
    // in every dialog.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_F12 && mod == Qt::NoModifier && m_beheerder) {
        done(5);
        return;
    }
    if (e->key() == Qt::Key_F1) {
        bbHelp->click();
        return;
    }
    TTavDlgForm::keyPressEvent(e);
}

// Asks for a new search text, starting from the current one. The dialog works on a copy, so
// cancelling or an empty text leaves the search and the list as they are. A new text is stored in
// the start parameter, translated into m_zoek and applied by Ververs.
void TdlgBestandsbeheerDB::SnelZoeken()
{
    if (!m_param) return;
    TSnelZoekParameters zoek;
    zoek.soort = m_param->vraag.soort;
    zoek.tekst = m_param->vraag.tekst;
    zoek.zonderBestandsbeheer = true;
    TdlgSnelZoeken* dialoog = nullptr;
    const int resultaat = DoeModaleDialoog(dialoog, &zoek);
    if (resultaat != mr::OK || zoek.tekst.trimmed().isEmpty()) return;
    m_param->vraag.soort = zoek.soort;
    m_param->vraag.tekst = zoek.tekst;
    try {
        m_zoekt = VulSelectAangifteRec(m_zoek, zoek.soort, zoek.tekst);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return;
    }
    m_instellingenVanKracht = true;
    Ververs();
    // A single hit is handled at once, as if the user had selected it and pressed Ok; a dialog
    // that asks for confirmation still does so. Without hits the search is lifted again, so the
    // user is not left with an empty list.
    if (m_rijen.size() == 1) {
        Lijst->selectRow(0);
        VerwerkSelectie();
    } else if (m_rijen.isEmpty()) {
        ToonMelding(QStringLiteral("Geen bestanden gevonden."), TMsgDlgType::mtInformation, mb::OK, 0);
        StopZoeken();
    } else {
        Lijst->setFocus();
    }
}

// Clears the text in the start parameter as well, so the next quick search starts empty. m_zoek
// keeps its contents: with m_zoekt false the search no longer counts, but the filter dialog still
// gets them as its starting values.
void TdlgBestandsbeheerDB::StopZoeken()
{
    if (m_param) {
        m_param->vraag.soort.clear();
        m_param->vraag.tekst.clear();
    }
    m_zoekt = false;
    m_instellingenVanKracht = true;
    Ververs();
}

void TdlgBestandsbeheerDB::Selectie()
{
    // Both are reset before the dialog opens, and Ververs runs whatever the answer is. Cancelling
    // the filter dialog thus also lifts a search that was in force.
    m_instellingenVanKracht = true;
    m_zoekt = false;
    TdlgSelectAangifte* dialoog = nullptr;
    if (DoeModaleDialoog(dialoog, &m_zoek) == 1) {
        const TSelectAangifteRec& z = m_zoek;
        // TaakCode 100 stands for no condition on the code. With 100 and everything else empty
        // m_zoekt stays false and the plain list is shown; with 100 and just a Klantnummer filled
        // in it becomes true.
        m_zoekt = z.TaakCode != 100 || z.MediumGezet || !z.Bestandsnaam.isEmpty() || !z.GewijzigdVan.isEmpty() ||
                  !z.GewijzigdTot.isEmpty() || !z.Klantnummer.isEmpty() || !z.Achternaam.isEmpty() ||
                  !z.SofiNummer.isEmpty();
        // With a real filter the settings stay in force if the user asked for that with "j"; any
        // other value sets them aside for this search.
        if (m_zoekt) m_instellingenVanKracht = z.InstellingenHandhaven == QLatin1String("j");
    }
    Ververs();
}

// The dialog edits m_instellingen directly and the list follows at once. The values reach the
// settings file later, when done calls SchrijfInstellingen.
void TdlgBestandsbeheerDB::Instellingen()
{
    TdlgInstellingenBB* dialoog = nullptr;
    if (DoeModaleDialoog(dialoog, &m_instellingen) != 1) return;
    m_instellingenVanKracht = true;
    Ververs();
}

// Prints the rows now in the list, in their present order and whatever is selected, with fixed
// fields instead of the columns chosen in the grid. The widths add up to 107, after which the date
// follows.
void TdlgBestandsbeheerDB::Afdrukken()
{
    QStringList regels;
    for (const TBestandsbeheerRij& rij : m_rijen)
        regels << VeldTekst(rij.Bestandsnaam, 24) + VeldTekst(rij.Naam, 32) + VeldTekst(rij.Sofi, 13) +
                      VeldTekst(rij.Partner, 8) + VeldTekst(rij.Klantnummer, 12) + VeldTekst(rij.Omschrijving, 18) +
                      DatumNaarTekst(rij.DatumMutatie);
    // A failure is reported by the printing itself.
    PrintStrings(regels);
}

// Keeps three states of the settings: m_opgeslagen as read from the file, m_instellingen after the
// dialog forced its own values, and m_gestart as a copy of that starting point.
// SchrijfInstellingen needs all three to tell a forced value from a choice of the user.
void TdlgBestandsbeheerDB::LeesInstellingen()
{
    TInstellingenBBRec& rec = m_instellingen;
    if (TTavIniFile* ini = GebruikersInstellingen()) {
        const QString sectie = QStringLiteral("Bestandsbeheer");
        if (PersoonlijkeInstellingenDiensten().leesVensterPositie)
            PersoonlijkeInstellingenDiensten().leesVensterPositie(this, *ini, sectie);
        rec.AssOfAcc = ini->ReadInteger(sectie, QStringLiteral("AssOfAcc"), 0);
        rec.GeenConv = ini->ReadInteger(sectie, QStringLiteral("GeenConv"), 0);
        rec.GeenPartners = ini->ReadInteger(sectie, QStringLiteral("GeenPartners"), 0);
        rec.AchternaamEerst = ini->ReadInteger(sectie, QStringLiteral("AchternaamEerst"), 0);
        rec.KantoorID = ini->ReadInteger(sectie, QStringLiteral("KantoorID"), 0);
        Lijst->LeesKolomInstellingen(sectie, *ini);
    }
    // Both choices are shown unless the dialog's PasInstellingenAan, called below, turns them off;
    // that is why these lines come first.
    rec.ToonGeenConv = true;
    rec.ToonGeenPartners = true;
    m_opgeslagen = rec;
    PasInstellingenAan(rec);
    m_gestart = rec;
    // From here on done may write. Without this mark, closing before the settings were read would
    // overwrite the stored ones with starting values.
    m_instellingenGelezen = true;
}

void TdlgBestandsbeheerDB::SchrijfInstellingen()
{
    TTavIniFile* ini = GebruikersInstellingen();
    if (!ini || !m_instellingenGelezen) return;
    // A setting the dialog hides is not written; one it forces is written
    // only when the user changed it here, so the stored choice survives.
    const TInstellingenBBRec& rec = m_instellingen;
    const QString sectie = QStringLiteral("Bestandsbeheer");
    const auto schrijf = [&](const char* sleutel, int TInstellingenBBRec::*veld, bool getoond) {
        if (!getoond) return;
        // Example: the file holds KantoorID 7 and the dialog for releasing forces 0. Left alone,
        // the value equals m_gestart (0) and differs from m_opgeslagen (7), so nothing is written
        // and 7 survives. When the user picks 3, it differs from m_gestart and 3 is written.
        if (rec.*veld == m_gestart.*veld && m_gestart.*veld != m_opgeslagen.*veld) return;
        ini->WriteInteger(sectie, QLatin1String(sleutel), rec.*veld);
    };
    schrijf("AssOfAcc", &TInstellingenBBRec::AssOfAcc, true);
    schrijf("GeenConv", &TInstellingenBBRec::GeenConv, rec.ToonGeenConv);
    schrijf("GeenPartners", &TInstellingenBBRec::GeenPartners, rec.ToonGeenPartners);
    schrijf("AchternaamEerst", &TInstellingenBBRec::AchternaamEerst, true);
    schrijf("KantoorID", &TInstellingenBBRec::KantoorID, true);
    Lijst->SchrijfKolomInstellingen(sectie, *ini);
    if (PersoonlijkeInstellingenDiensten().schrijfVensterPositie)
        PersoonlijkeInstellingenDiensten().schrijfVensterPositie(this, *ini, sectie);
}

// Ok, cancel and the close box of a QDialog all pass through here, so this is the one place that
// saves. A failure to save is reported but does not keep the dialog open, and clearing
// m_instellingenGelezen prevents a second write when done is called again.
void TdlgBestandsbeheerDB::done(int resultaat)
{
    try {
        SchrijfInstellingen();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Instellingen bestandsbeheer niet bewaard: ") + FoutTekst(e));
    }
    m_instellingenGelezen = false;
    TTavDlgForm::done(resultaat);
}

// Gives this dialog its own colours and font when the section "Bestandsbeheer" names them. The two
// are independent: with just a font the current scheme is kept, and with just a colour letter the
// font of the main form is used. With neither, the pass is skipped.
void TdlgBestandsbeheerDB::showEvent(QShowEvent* e)
{
    if (TTavIniFile* ini = GebruikersInstellingen()) {
        const QString sectie = QStringLiteral("Bestandsbeheer");
        const QString letter = ini->ReadString(sectie, QStringLiteral("Kleur"), QString()).trimmed();
        const QString naam = ini->ReadString(sectie, QStringLiteral("Font"), QString()).trimmed();
        TTavHoofdForm* hoofd = HoofdForm();
        TKleurSchema schema = KleurSchema();
        // Of the stored text just the first character counts, in upper case, so "blauw" is looked
        // up as B. A letter VulSchermKleurSchema does not accept counts as no scheme of its own.
        const bool eigenSchema =
            !letter.isEmpty() && VulSchermKleurSchema(schema, letter.at(0).toUpper(), hoofd ? hoofd->Vergrendeling : 0);
        if (eigenSchema || !naam.isEmpty()) {
            // The pass over the controls reads the current scheme: the
            // section's stands in for it during the pass only.
            const TKleurSchema huidig = std::exchange(KleurSchema(), schema);
            // Puts the program's scheme back when the block ends, also when the pass raises. It
            // holds a reference to huidig, which is declared earlier and so outlives it.
            struct Terug {
                const TKleurSchema& s;
                ~Terug() { KleurSchema() = s; }
            } terug{huidig};
            PasKleurenEnFontToe(hoofd ? hoofd->Lettergrootte : 9,
                                naam.isEmpty() ? (hoofd ? hoofd->Lettertype : font().family()) : naam);
        }
    }
    TTavDlgForm::showEvent(e);
}

// The start parameter must be a TBestandsbeheerParam or null, and it must stay alive as long as
// the dialog, which reads it at each refresh and writes results into it. The order matters:
// parameter first, then the settings, the client list and the search, and Ververs last because it
// uses them all.
void TdlgBestandsbeheerDB::EersteKeerGetoond(void* startParameter)
{
    m_param = static_cast<TBestandsbeheerParam*>(startParameter);
    if (MetAlleAangiften()) {
        TTavDataModule* dm = GetDataModule();
        m_beheerder = dm && dm->IsVerbonden() && IsLidRolVtoop(*dm);
    }
    LeesInstellingen();
    // The personal client list is brought up to date before it narrows the list.
    if (m_param && m_param->vraag.autoFilter) {
        // Failure to update is reported and the list is read all the same, with the client list as
        // it stands.
        try {
            TTavDataModule* dm = GetDataModule();
            if (dm && dm->IsVerbonden() && !KlantenlijstActueel(*dm))
                BijwerkenKlantenlijst(*dm, m_param->vraag.gebruikerID);
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Klantenlijst niet bijgewerkt: ") + FoutTekst(e));
        }
    }
    m_zoek = TSelectAangifteRec{};
    m_zoekt = false;
    if (m_param) {
        try {
            // When the text cannot be translated, m_zoekt keeps the false set above, so the user
            // gets the message followed by the unfiltered list.
            m_zoekt = VulSelectAangifteRec(m_zoek, m_param->vraag.soort, m_param->vraag.tekst);
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
    }
    Ververs();
}

QString TdlgBestandsbeheerDB::SoortDocument() const
{
    return m_param ? m_param->vraag.soortDocument : QString();
}

// The base condition: documents of exactly the kind the caller asked for. Derived dialogs narrow
// it, widen it with related kinds or replace it; Ververs uses the result for the list.
QString TdlgBestandsbeheerDB::DocumentConditie() const
{
    return MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), SoortDocument(), true);
}

// Rebuilds everything on screen from the members: rows, grid, buttons and status texts. Code that
// changes a search, setting or sort column calls this afterwards and need not touch the controls
// itself.
void TdlgBestandsbeheerDB::Ververs()
{
    const TSnelZoekVraag basis = m_param ? m_param->vraag : TSnelZoekVraag{};
    TBestandsbeheerLijstVraag vraag;
    vraag.documentConditie = DocumentConditie();
    vraag.jaar = Jaar();
    vraag.blobFilter = basis.blobFilter;
    vraag.autoFilter = basis.autoFilter;
    vraag.gebruikerID = basis.gebruikerID;
    vraag.instellingen = m_instellingen;
    vraag.instellingenVanKracht = m_instellingenVanKracht;
    vraag.zoekt = m_zoekt;
    vraag.zoek = m_zoek;
    try {
        m_rijen = LeesBestandsbeheerLijst(vraag, m_sorteerKolom);
    } catch (const std::exception& e) {
        // Old rows are dropped when reading fails. The grid then becomes empty and Ok is disabled,
        // so no operation can run on rows that may be out of date.
        m_rijen.clear();
        FoutMelding(QStringLiteral("De lijst met aangiften kon niet worden gelezen: ") + FoutTekst(e));
    }
    // One value per field of LijstVelden; the grid shows the columns the user chose.
    std::vector<QVariantList> waarden;
    // Row r of the grid is made from m_rijen[r]. The colours, the fonts and VerwerkSelectie rely
    // on that, so rows must not be skipped or reordered here.
    waarden.reserve(size_t(m_rijen.size()));
    for (const TBestandsbeheerRij& rij : m_rijen)
        waarden.push_back({rij.Bestandsnaam, rij.Naam, rij.Sofi, rij.Partner, rij.Klantnummer, rij.Omschrijving,
                           LijstDatum(rij.DatumMutatie), rij.Gebruikersnaam, LijstDatum(rij.DatumConversie)});
    Lijst->Model()->ZetRijen(LijstVelden(), std::move(waarden));
    bbOk->setEnabled(!m_rijen.isEmpty());
    // With a search the status line names it; otherwise it counts the rows
    // and every return of the program in the database.
    bbStopZoeken->setVisible(m_zoekt);
    bbInstellingen->setEnabled(!m_zoekt);
    if (m_zoekt) {
        LStatus->setText(ZoekvoorwaardeTekst(m_zoek));
    } else {
        int totaal = 0;
        // The total is information only: when counting fails it stays 0 and the list remains
        // usable.
        try {
            totaal = TelAangiften(basis);
        } catch (const std::exception&) {
        }
        LStatus->setText(LijstStatusTekst(static_cast<int>(m_rijen.size()), totaal));
    }
    // The status text was set afresh just above, so the hint is put in front once and does not
    // pile up with each refresh.
    if (m_beheerder) LStatus->setText(QStringLiteral("F12 - alle aangiften   ") + LStatus->text());
    LInstellingen->setText(InstellingenStatusTekst(vraag));
}

// Held underlined, read-only italic; converted blue, flag 2 grey, flag 3 green.
QVariant TdlgBestandsbeheerDB::RijKleur(int r) const
{
    // The order of the tests is the priority: a converted return with flag 2 is blue, not grey. An
    // empty answer leaves the colour to the grid.
    if (r < 0 || r >= m_rijen.size()) return {};
    const TBestandsbeheerRij& rij = m_rijen.at(r);
    if (rij.DatumConversie != 0) return QColor(Qt::blue);
    if (rij.Flag == 2) return QColor(Qt::gray);
    if (rij.Flag == 3) return QColor(Qt::darkGreen);
    return {};
}

QVariant TdlgBestandsbeheerDB::RijLettertype(int r) const
{
    if (r < 0 || r >= m_rijen.size()) return {};
    const TBestandsbeheerRij& rij = m_rijen.at(r);
    if (!rij.Vergrendeld && !rij.AlleenLezen) return {};
    // Starts from the grid's own font, so family and size follow the user's choice and just
    // underline and italic are added. A return that is both held and read-only gets both.
    QFont letter = Lijst->font();
    letter.setUnderline(rij.Vergrendeld);
    letter.setItalic(rij.AlleenLezen);
    return letter;
}

QString TdlgBestandsbeheerDB::RegelBegin(const TBestandsbeheerRij& rij)
{
    return QStringLiteral("  ") + VeldTekst(rij.Bestandsnaam, 43);
}

// Runs the dialog's operation on the selected rows and answers the result lines. An empty answer
// means that nothing was selected, that the user declined or that the confirmation failed; in
// those cases no return has been touched.
QStringList TdlgBestandsbeheerDB::VerwerkSelectie()
{
    // Copies of the rows, not indexes: events are handled during the run, and a refresh would
    // replace m_rijen under the loop.
    QList<TBestandsbeheerRij> gekozen;
    for (const QModelIndex& index : Lijst->selectionModel()->selectedRows())
        if (index.row() < m_rijen.size()) gekozen << m_rijen.at(index.row());
    if (gekozen.isEmpty()) return {};
    try {
        if (!BevestigSelectie(gekozen)) return {};
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return {};
    }

    m_stop = false;
    const bool meer = gekozen.size() > 1;
    // While the run goes only Stop (and the progress) can be used; every
    // other button comes back as it was.
    QList<QPushButton*> verborgen;
    // Just the buttons that are visible now are remembered. One that a dialog hid on purpose, such
    // as Afdrukken in the series print, therefore does not appear after the run. The test is
    // relative to the dialog, so it also holds while the dialog itself is not on screen.
    for (QPushButton* knop : findChildren<QPushButton*>())
        if (knop != bbStop && knop->isVisibleTo(this)) {
            knop->setVisible(false);
            verborgen << knop;
        }
    bbStop->setVisible(meer);
    Voortgang->setVisible(meer);
    Voortgang->setRange(0, static_cast<int>(gekozen.size()));
    Voortgang->setValue(0);
    QStringList regels;
    for (const TBestandsbeheerRij& rij : gekozen) {
        // Lets a click on Stop arrive. The flag is tested between returns, so a return that was
        // begun is finished: with five chosen and Stop pressed during the third, three are done
        // and the last two get no result line.
        QApplication::processEvents();
        if (m_stop) break;
        try {
            regels << VerwerkAangifte(rij);
        } catch (const std::exception& e) {
            // One failing return does not end the run; its reason becomes its line and the next
            // return follows.
            regels << RegelBegin(rij) + QStringLiteral(" FOUT - ") + FoutTekst(e);
        }
        Voortgang->setValue(Voortgang->value() + 1);
    }
    m_stop = false;
    bbStop->hide();
    Voortgang->hide();
    // The buttons come back before Ververs, which then decides again whether the button that lifts
    // the search is visible. NaVerwerking is reached after Stop and after failures too.
    for (QPushButton* knop : verborgen) knop->setVisible(true);
    NaVerwerking();
    Ververs();
    ToonResultatenMetKop(regels, ResultaatTitel());
    return regels;
}

// Asks for one confirmation for the whole selection. With a folder pointer the window also offers
// a folder: the value passed in is the proposal, and it is replaced only when the user answers
// yes. Null leaves the folder choice out.
bool TdlgBestandsbeheerDB::VraagBevestiging(const QString& caption, const QString& kop, QString* map,
                                            const QString& help, const QString& vraag,
                                            const QList<TBestandsbeheerRij>& gekozen)
{
    // The window has the dialog as parent but is deleted here on return; Qt then takes it off the
    // parent's list, so it is not deleted twice.
    std::unique_ptr<TfrmBevestigKeuze> venster(MaakTavForm<TfrmBevestigKeuze>(this));
    venster->setWindowTitle(caption);
    venster->Lkop->setText(kop);
    venster->LVraag->setText(vraag);
    venster->ZetHelpOnderwerp(help);
    if (map) {
        venster->ZetMap(*map);
        venster->ToonMapKeuze(true);
    }
    QStringList regels;
    for (const TBestandsbeheerRij& rij : gekozen) regels << VeldTekst(rij.Bestandsnaam, 40) + rij.Naam;
    venster->TavMemo->setPlainText(regels.join(u'\n'));
    if (venster->exec() != mr::Yes) return false;
    if (map) *map = venster->Map();
    return true;
}

// ------------------------------------------------------------ recycle bin

TdlgBBverwijderen::TdlgBBverwijderen(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBverwijderen"));
    setWindowTitle(QStringLiteral("Verwijderen aangifte"));
    bbOk->setText(QStringLiteral("Verwijderen"));
    bbOk->setDefault(false);
    // Only the Delete key and the button act; a double click does nothing.
    disconnect(Lijst, &QAbstractItemView::doubleClicked, this, nullptr);
    // A key press goes to the grid when it has the focus, so the Delete key is caught there, in
    // eventFilter.
    Lijst->installEventFilter(this);
}

// Forces the value and hides its choice. The hidden choice also stops SchrijfInstellingen from
// writing it, so what the user stored for the other dialogs stays.
void TdlgBBverwijderen::PasInstellingenAan(TInstellingenBBRec& rec) const
{
    rec.GeenPartners = 1;
    rec.ToonGeenPartners = false;
}

bool TdlgBBverwijderen::eventFilter(QObject* object, QEvent* e)
{
    if (object == Lijst && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        if (bbOk->isEnabled()) VerwerkSelectie();
        // The key counts as handled even when Ok is disabled, so the grid does not act on it as
        // well.
        return true;
    }
    return TdlgBestandsbeheerDB::eventFilter(object, e);
}

bool TdlgBBverwijderen::BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen)
{
    return VraagBevestiging(QStringLiteral("Verwijderen aangiften"),
                            QStringLiteral("De volgende aangiften worden naar de prullenbak verplaatst:"), nullptr,
                            QStringLiteral("Prullenbak"),
                            QStringLiteral("Weet u zeker dat u deze aangiften wilt verwijderen?"), gekozen);
}

QString TdlgBBverwijderen::VerwerkAangifte(const TBestandsbeheerRij& rij)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    // With its next-year document and annual accounts; a return another
    // adviser has open stays where it is and its line names him.
    NaarPrullenbak(*dm, rij.ID, ModuleStaat(*dm).HuidigeGebruiker.ID);
    return RegelBegin(rij) + QStringLiteral("In prullenbak");
}

// ---------------------------------------------------------------- take out

TdlgBBuitnemen::TdlgBBuitnemen(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBuitnemen"));
    setWindowTitle(QStringLiteral("Uitnemen aangifte"));
    bbOk->setText(QStringLiteral("Uitnemen"));
    VoegLijstCommandoToe(QStringLiteral("Uitnemen aangiften"));
}

// Offers only returns that nobody holds at the moment of reading. One can be claimed between the
// reading of the list and the run, which is why VerwerkAangifte tests again.
QString TdlgBBuitnemen::DocumentConditie() const
{
    return MaakAndConditie(
        {TdlgBestandsbeheerDB::DocumentConditie(), QStringLiteral("TavDocumenten.LockGebruikerID IS NULL")});
}

void TdlgBBuitnemen::PasInstellingenAan(TInstellingenBBRec& rec) const
{
    rec.GeenPartners = 1;
    rec.GeenConv = 1;
    rec.ToonGeenPartners = false;
    rec.ToonGeenConv = false;
}

bool TdlgBBuitnemen::BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen)
{
    TTavHoofdForm* hoofd = &DbHoofd(this);
    // The settings are read just for the first run; later runs in the same dialog propose the
    // folder chosen before. The choice is saved after a yes, so declining changes nothing.
    if (Map.isEmpty()) Map = hoofd->LeesMap(hoofd->ProgrammaSectie(), QStringLiteral("Dir_Export"), HuidigeMap());
    if (!VraagBevestiging(QStringLiteral("Uitnemen aangiften"),
                          QStringLiteral("De volgende aangiften zijn geselecteerd om te uit te nemen:"), &Map,
                          QStringLiteral("Uitnemen_en_terugzetten_van_aangiften__database_"),
                          QStringLiteral("Opslaggebied uitgenomen aangiften"), gekozen))
        return false;
    hoofd->SchrijfIniMap(hoofd->ProgrammaSectie(), QStringLiteral("Dir_Export"), Map);
    return true;
}

QString TdlgBBuitnemen::VerwerkAangifte(const TBestandsbeheerRij& rij)
{
    TTavDbHoofdForm& hoofd = DbHoofd(this);
    // The return is read without questions; what keeps it from being taken
    // out becomes its result line.
    const bool stil = hoofd.StilleModus;
    hoofd.StilleModus = true;
    // Restores the silent mode on each way out: success, the early error lines and an exception.
    struct Herstel {
        TTavDbHoofdForm& h;
        bool stil;
        ~Herstel() { h.StilleModus = stil; }
    } herstel{hoofd, stil};
    hoofd.ResetAlles();
    if (!hoofd.LeesGegevens(rij.ID))
        return QStringLiteral("  FOUT - Kon document ") + rij.Bestandsnaam + QStringLiteral(" niet openen");
    if (hoofd.AlleenLezen) {
        static const char* redenen[] = {" is vergrendeld", " is al eerder uitgenomen", " is in-gebruik"};
        // The lock state picks the reason, and a value outside 0 to 2 falls back to the first. So
        // 1 gives " is al eerder uitgenomen" and 7 gives " is vergrendeld".
        const int reden = hoofd.Vergrendeling >= 0 && hoofd.Vergrendeling <= 2 ? hoofd.Vergrendeling : 0;
        const QString regel =
            QStringLiteral("  FOUT - Het document ") + rij.Bestandsnaam + QString::fromUtf8(redenen[reden]);
        hoofd.ResetAlles();
        return regel;
    }
    // The claim of the reading becomes the taking out. When the taking out
    // fails, the claims the reading took are given up again, so that the
    // return is free to open afterwards.
    try {
        hoofd.NeemDocumentUit(Map);
    } catch (...) {
        hoofd.BestandVrijgeven(rij.ID);
        hoofd.ResetAlles();
        throw;
    }
    hoofd.ResetAlles();
    return RegelBegin(rij) + QStringLiteral("Uitgenomen");
}

// ---------------------------------------------------------------- release

TdlgBBvrijgeven::TdlgBBvrijgeven(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBvrijgeven"));
    setWindowTitle(QStringLiteral("Vrijgeven aangiften"));
    bbOk->setText(QStringLiteral("Vrijgeven"));
    HelpOnderwerp = QStringLiteral("Vrijgeven_aangiften");
}

// Unlike the other dialogs, this one also lists the related documents that are held: for a kind X
// the kinds X, X-JS and X-VJ. The OR group must stay inside the AND, or documents nobody holds
// would be listed too.
QString TdlgBBvrijgeven::DocumentConditie() const
{
    const QString veld = QStringLiteral("TavDocumenten.SoortDocument");
    const QString soort = SoortDocument();
    return MaakAndConditie({MaakOrConditie({MaakStrGelijk(veld, soort, true),
                                            MaakStrGelijk(veld, soort + QStringLiteral("-JS"), true),
                                            MaakStrGelijk(veld, soort + QStringLiteral("-VJ"), true)}),
                            QStringLiteral("TavDocumenten.LockGebruikerID IS NOT NULL")});
}

// KantoorID, AssOfAcc and GeenConv start at 0 so that stored narrowing does not hide a held
// return. They remain visible choices; a stored value survives unless the user changes it here.
void TdlgBBvrijgeven::PasInstellingenAan(TInstellingenBBRec& rec) const
{
    rec.GeenPartners = 1;
    rec.ToonGeenPartners = false;
    rec.KantoorID = 0;
    rec.AssOfAcc = 0;
    rec.GeenConv = 0;
}

bool TdlgBBvrijgeven::BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen)
{
    return VraagBevestiging(QStringLiteral("Vrijgeven aangiften"), QStringLiteral("De volgende aangiften worden vrijgegeven:"),
                            nullptr, QStringLiteral("Aangifte_is_al_door_iemand_anders_in_gebruik"),
                            QStringLiteral("Weet u zeker dat u deze aangiften wilt vrijgeven?"), gekozen);
}

// Releases the document first and its sub-documents after that, so a refusal by the first step
// leaves the sub-documents alone. The first step reports by exception and the second by false with
// the text in LaatsteFout; both become a line that names the return.
QString TdlgBBvrijgeven::VerwerkAangifte(const TBestandsbeheerRij& rij)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    const QString fout = QStringLiteral("  Fout bij vrijgeven ") + rij.Bestandsnaam + QStringLiteral(": ");
    // The rights test and the release of the document itself; then its
    // sub-documents.
    try {
        GeefDocumentVrij(*dm, rij.ID);
    } catch (const ETavFout& e) {
        return fout + e.Melding();
    }
    if (!CheckInDocumentMetSubs(*dm, rij.ID)) return fout + dm->LaatsteFout();
    return RegelBegin(rij) + QStringLiteral("Vrijgegeven");
}

// ------------------------------------------------------------ series print

TdlgBBserieprint::TdlgBBserieprint(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBserieprint"));
    setWindowTitle(QStringLiteral("Afdrukken meerdere aangiften in serie"));
    // Ok leads to the print options; the list print is not offered here.
    bbOk->setText(QStringLiteral("Verder.."));
    bbAfdrukken->hide();
    ToonAnnuleren();
    VoegLijstCommandoToe(QStringLiteral("Serie afdrukken..."));
}

void TdlgBBserieprint::PasInstellingenAan(TInstellingenBBRec& rec) const
{
    rec.GeenPartners = 0;
    rec.GeenConv = 1;
    rec.ToonGeenPartners = false;
    rec.ToonGeenConv = false;
}

// The window with print options takes the place of the usual confirmation, so the selection itself
// is not shown again. The series is begun only after Ok; from then on VerwerkSelectie goes on to
// NaVerwerking, which ends it.
bool TdlgBBserieprint::BevestigSelectie(const QList<TBestandsbeheerRij>&)
{
    TdlgSerieAfdruk opties(this);
    if (opties.exec() != QDialog::Accepted) return false;
    m_keuze = opties.Keuze();
    BeginSerieAfdruk(m_keuze, DbHoofd(this).HuidigeVoorkeuren().Afdrukwijze);
    return true;
}

QString TdlgBBserieprint::VerwerkAangifte(const TBestandsbeheerRij& rij)
{
    TTavDbHoofdForm& hoofd = DbHoofd(this);
    hoofd.ResetAlles();
    if (!hoofd.LeesGegevens(rij.ID)) throw ETavFout(QStringLiteral("Kon aangifte niet openen"));
    // The return is released and put aside also when a part fails.
    struct Sluit {
        TTavDbHoofdForm& h;
        qint32 id;
        ~Sluit()
        {
            AangifteGewijzigd() = false;
            h.BestandVrijgeven(id);
            h.ResetAlles();
        }
    } sluit{hoofd, rij.ID};
    // The partner's row prints the partner's parts.
    const int persoon = rij.AangOfEcht == 1 ? 1 : 0;
    const QStringList gemaakt = DrukSerieAangifte(m_keuze, persoon);
    return RegelBegin(rij) + SerieAfdrukGedaan(m_keuze, persoon, gemaakt);
}

// Runs once per series, not per return, and closes what BeginSerieAfdruk began.
void TdlgBBserieprint::NaVerwerking()
{
    VerwijderTijdelijkRtf();
    OpenEditor(2);
    EindeSerieAfdruk();
}

// Adds the operation to the context menu of the grid, which Qt builds from the grid's own actions.
// It follows the same route as the Ok button and does nothing while that is disabled.
void TdlgBestandsbeheerDB::VoegLijstCommandoToe(const QString& tekst)
{
    auto* commando = new QAction(tekst, Lijst);
    commando->setObjectName(QStringLiteral("acVerwerk"));
    Lijst->addAction(commando);
    Lijst->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(commando, &QAction::triggered, this, [this] {
        if (bbOk->isEnabled()) VerwerkSelectie();
    });
}

// Puts Annuleren in place of Sluiten; both reject the dialog. The button goes to the end of the
// row, so a dialog with extra buttons calls this after adding them.
void TdlgBestandsbeheerDB::ToonAnnuleren()
{
    bbTerug->hide();
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbCancel"));
    m_knoppen->addWidget(bbAnnuleren);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

// ---------------------------------------------------------------- open

TdlgBBopen::TdlgBBopen(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBopen"));
    bbOk->setText(QStringLiteral("Openen"));
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    bbOverig = new QPushButton(QStringLiteral("overig"), this);
    bbOverig->setObjectName(QStringLiteral("bbOVerig"));
    m_knoppen->addWidget(bbOverig);
    ToonAnnuleren();
    connect(bbOverig, &QPushButton::clicked, this, [this] { done(4); });
}

// Replaces the run of the base class: no confirmation, progress or result lines. The id and flag
// of one row go into the start parameter and the dialog closes with OK, after which the caller can
// open the return.
QStringList TdlgBBopen::VerwerkSelectie()
{
    if (Rijen().isEmpty()) return {};
    int rij = Lijst->HuidigeRij();
    // Past the end of the list the last row counts.
    if (rij < 0 || rij >= Rijen().size()) rij = static_cast<int>(Rijen().size()) - 1;
    if (m_param) {
        m_param->DocumentID = Rijen().at(rij).ID;
        m_param->Flag = Rijen().at(rij).Flag;
    }
    done(mr::OK);
    return {};
}

// ---------------------------------------------------------- conversion

TdlgBBconversie::TdlgBBconversie(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBconversie"));
    setWindowTitle(QStringLiteral("Converteren uit Kalvor2021 database"));
    bbOk->setText(QStringLiteral("Converteren"));
    VoegLijstCommandoToe(QStringLiteral("Converteren..."));
    // Made once with the dialog and used again for each run: the choices made in BevestigSelectie
    // are still in it when VerwerkAangifte converts the returns one by one.
    m_conversie = MaakTavForm<TfrmConversie>(this);
    m_conversie->KantoorKeuzeOnderdrukt = true;
}

TdlgBBconversie::~TdlgBBconversie() = default;

// Replaces the base condition instead of narrowing it: the source is a fixed kind, whatever kind
// the caller's parameter names.
QString TdlgBBconversie::DocumentConditie() const
{
    return MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), QStringLiteral("Kalvor2021"), true);
}

void TdlgBBconversie::PasInstellingenAan(TInstellingenBBRec& rec) const
{
    rec.GeenPartners = 1;
    rec.GeenConv = 1;
    rec.ToonGeenPartners = false;
    rec.ToonGeenConv = false;
}

// Prepares the conversion window before showing it, since it has to know whether several returns
// were chosen. The main form may be of another type; the steps for the name and address choice are
// then skipped. The number of returns is kept for VerwerkAangifte, which sees one row at a time.
bool TdlgBBconversie::BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen)
{
    ConversieBron() = 0;
    auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
    if (hoofd) hoofd->WisNAWKeuze();
    m_conversie->MeerdereGeselecteerd = gekozen.size() > 1;
    if (m_conversie->exec() != mr::OK) return false;
    if (hoofd) hoofd->NAWAntwoord = NawKeuzeBijConversie();
    m_aantal = static_cast<int>(gekozen.size());
    return true;
}

QString TdlgBBconversie::VerwerkAangifte(const TBestandsbeheerRij& rij)
{
    QString resultaat;
    const bool geconverteerd = m_conversie->ConverteerBestand(QString(), QString(), QString::number(rij.ID), resultaat,
                                                              m_modus, 0, QString());
    TTavDbHoofdForm& hoofd = DbHoofd(this);
    // Done just for a successful conversion of a single return; after a series the caller's
    // parameter is left alone. The new id must be read before ResetAlles below clears the main
    // form.
    if (geconverteerd && m_aantal == 1 && m_param) {
        // The caller opens the single converted return.
        m_param->DocumentID = hoofd.DocumentID;
        m_param->Flag = 2;
    }
    AangifteGewijzigd() = false;
    hoofd.ResetAlles();
    return RegelBegin(rij) + resultaat;
}
