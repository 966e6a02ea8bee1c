#include "shell/bestandsbeheerdbdialog.h"

#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documentenlijst.h"
#include "database/documentkoppelingen.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "shell/bestandsbeheerfilters.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/serieafdrukdialog.h"
#include "shell/snelzoekendialog.h"
#include "print/afdrukkeuze.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "shell/tavdbhoofdform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The main form that started the dialog, else the program's main form.
TTavDbHoofdForm& DbHoofd(QWidget* dialoog)
{
    for (QWidget* w = dialoog; w; w = w->parentWidget())
        if (auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(w)) return *hoofd;
    auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(HoofdForm());
    if (!hoofd) throw ETavFout(QStringLiteral("Geen hoofdvenster"));
    return *hoofd;
}

}  // namespace

TdlgBestandsbeheerDB::TdlgBestandsbeheerDB(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Kies aangifte"));
    resize(680, 440);
    auto* indeling = new QVBoxLayout(this);
    Lijst = new QTableWidget(0, 3, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels(
        {QStringLiteral("Bestandsnaam"), QStringLiteral("Omschrijving"), QStringLiteral("Gewijzigd")});
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->verticalHeader()->hide();
    Lijst->horizontalHeader()->setStretchLastSection(true);
    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    Voortgang = new QProgressBar(this);
    Voortgang->hide();
    auto* knoppen = new QHBoxLayout;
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
    indeling->addWidget(Lijst, 1);
    indeling->addWidget(LStatus);
    indeling->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, [this] { VerwerkSelectie(); });
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbTerug, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbSnelZoeken, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::SnelZoeken);
    connect(bbStopZoeken, &QPushButton::clicked, this, &TdlgBestandsbeheerDB::StopZoeken);
}

void TdlgBestandsbeheerDB::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        SnelZoeken();
        return;
    }
    TTavDlgForm::keyPressEvent(e);
}

void TdlgBestandsbeheerDB::SnelZoeken()
{
    if (!m_param) return;
    TSnelZoekParameters zoek;
    zoek.soort = m_param->vraag.soort;
    zoek.tekst = m_param->vraag.tekst;
    TdlgSnelZoeken* dialoog = nullptr;
    const int resultaat = DoeModaleDialoog(dialoog, &zoek);
    if (resultaat != mr::OK || zoek.tekst.trimmed().isEmpty()) return;
    m_param->vraag.soort = zoek.soort;
    m_param->vraag.tekst = zoek.tekst;
    Ververs();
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

void TdlgBestandsbeheerDB::StopZoeken()
{
    if (!m_param) return;
    m_param->vraag.soort.clear();
    m_param->vraag.tekst.clear();
    Ververs();
}

void TdlgBestandsbeheerDB::EersteKeerGetoond(void* startParameter)
{
    m_param = static_cast<TBestandsbeheerParam*>(startParameter);
    Ververs();
}

void TdlgBestandsbeheerDB::Ververs()
{
    TSnelZoekVraag vraag = m_param ? m_param->vraag : TSnelZoekVraag{};
    vraag.alleenVrij = AlleenVrij();
    PasVraagAan(vraag);
    m_rijen = ActieveAangiften(vraag);
    Lijst->clearSelection();
    Lijst->setRowCount(static_cast<int>(m_rijen.size()));
    for (int r = 0; r < m_rijen.size(); ++r) {
        const TAangifteDocumentRij& rij = m_rijen.at(r);
        Lijst->setItem(r, 0, new QTableWidgetItem(rij.Bestandsnaam));
        Lijst->setItem(r, 1, new QTableWidgetItem(rij.Omschrijving));
        Lijst->setItem(r, 2, new QTableWidgetItem(DatumNaarTekst(rij.DatumMutatie)));
        // Held underlined, read-only italic; converted blue, flag 2 grey, flag 3 green.
        const QColor kleur = rij.Geconverteerd ? QColor(Qt::blue)
                             : rij.Flag == 2   ? QColor(Qt::gray)
                             : rij.Flag == 3   ? QColor(Qt::darkGreen)
                                               : Lijst->palette().color(QPalette::Text);
        for (int k = 0; k < Lijst->columnCount(); ++k) {
            QTableWidgetItem* cel = Lijst->item(r, k);
            QFont letter = cel->font();
            letter.setUnderline(rij.Vergrendeld);
            letter.setItalic(rij.AlleenLezen);
            cel->setFont(letter);
            cel->setForeground(kleur);
        }
    }
    Lijst->resizeColumnToContents(0);
    bbOk->setEnabled(!m_rijen.isEmpty());
    // With a search the status line names it; otherwise it counts the rows
    // and every return of the program in the database.
    TSelectAangifteRec zoek;
    const bool zoekt = VulSelectAangifteRec(zoek, vraag.soort, vraag.tekst);
    bbStopZoeken->setVisible(zoekt);
    if (zoekt)
        LStatus->setText(ZoekvoorwaardeTekst(zoek));
    else
        LStatus->setText(LijstStatusTekst(static_cast<int>(m_rijen.size()), TelAangiften(vraag)));
}

QString TdlgBestandsbeheerDB::RegelBegin(const TAangifteDocumentRij& rij)
{
    return QStringLiteral("  ") + VeldTekst(rij.Bestandsnaam, 43);
}

QStringList TdlgBestandsbeheerDB::VerwerkSelectie()
{
    QList<TAangifteDocumentRij> gekozen;
    for (const QModelIndex& index : Lijst->selectionModel()->selectedRows())
        if (index.row() < m_rijen.size()) gekozen << m_rijen.at(index.row());
    if (gekozen.isEmpty() || !BevestigSelectie(gekozen)) return {};

    m_stop = false;
    const bool meer = gekozen.size() > 1;
    for (QPushButton* knop : {bbOk, bbTerug}) knop->setVisible(false);
    bbStop->setVisible(meer);
    Voortgang->setVisible(meer);
    Voortgang->setRange(0, static_cast<int>(gekozen.size()));
    Voortgang->setValue(0);
    QStringList regels;
    for (const TAangifteDocumentRij& rij : gekozen) {
        QApplication::processEvents();
        if (m_stop) break;
        try {
            regels << VerwerkAangifte(rij);
        } catch (const std::exception& e) {
            regels << RegelBegin(rij) + QStringLiteral(" FOUT - ") + FoutTekst(e);
        }
        Voortgang->setValue(Voortgang->value() + 1);
    }
    m_stop = false;
    bbStop->hide();
    Voortgang->hide();
    for (QPushButton* knop : {bbOk, bbTerug}) knop->setVisible(true);
    NaVerwerking();
    Ververs();
    ToonResultatenMetKop(regels, ResultaatTitel());
    return regels;
}

bool TdlgBestandsbeheerDB::VraagBevestiging(const QString& caption, const QString& kop, QString* map,
                                            const QString& help, const QString& vraag,
                                            const QList<TAangifteDocumentRij>& gekozen)
{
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
    for (const TAangifteDocumentRij& rij : gekozen) regels << VeldTekst(rij.Bestandsnaam, 40) + rij.Omschrijving;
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
    Lijst->installEventFilter(this);
}

bool TdlgBBverwijderen::eventFilter(QObject* object, QEvent* e)
{
    if (object == Lijst && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        if (bbOk->isEnabled()) VerwerkSelectie();
        return true;
    }
    return TdlgBestandsbeheerDB::eventFilter(object, e);
}

bool TdlgBBverwijderen::BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen)
{
    return VraagBevestiging(QStringLiteral("Verwijderen aangiften"),
                            QStringLiteral("De volgende aangiften worden naar de prullenbak verplaatst:"), nullptr,
                            QStringLiteral("Prullenbak"),
                            QStringLiteral("Weet u zeker dat u deze aangiften wilt verwijderen?"), gekozen);
}

QString TdlgBBverwijderen::VerwerkAangifte(const TAangifteDocumentRij& rij)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    ZetDocumentFlag(*dm, rij.ID, 0);
    return RegelBegin(rij) + QStringLiteral("In prullenbak");
}

// ---------------------------------------------------------------- take out

TdlgBBuitnemen::TdlgBBuitnemen(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBuitnemen"));
    setWindowTitle(QStringLiteral("Uitnemen aangifte"));
    bbOk->setText(QStringLiteral("Uitnemen"));
}

bool TdlgBBuitnemen::BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen)
{
    TTavHoofdForm* hoofd = &DbHoofd(this);
    if (Map.isEmpty()) Map = hoofd->LeesMap(hoofd->ProgrammaSectie(), QStringLiteral("Dir_Export"), HuidigeMap());
    if (!VraagBevestiging(QStringLiteral("Uitnemen aangiften"),
                          QStringLiteral("De volgende aangiften zijn geselecteerd om te uit te nemen:"), &Map,
                          QStringLiteral("Uitnemen_en_terugzetten_van_aangiften__database_"),
                          QStringLiteral("Opslaggebied uitgenomen aangiften"), gekozen))
        return false;
    hoofd->SchrijfIniMap(hoofd->ProgrammaSectie(), QStringLiteral("Dir_Export"), Map);
    return true;
}

QString TdlgBBuitnemen::VerwerkAangifte(const TAangifteDocumentRij& rij)
{
    TTavDbHoofdForm& hoofd = DbHoofd(this);
    // The return is read without questions; what keeps it from being taken
    // out becomes its result line.
    const bool stil = hoofd.StilleModus;
    hoofd.StilleModus = true;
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
        const int reden = hoofd.Vergrendeling >= 0 && hoofd.Vergrendeling <= 2 ? hoofd.Vergrendeling : 0;
        const QString regel =
            QStringLiteral("  FOUT - Het document ") + rij.Bestandsnaam + QString::fromUtf8(redenen[reden]);
        hoofd.ResetAlles();
        return regel;
    }
    // The claim of the reading becomes the taking out.
    hoofd.NeemDocumentUit(Map);
    hoofd.ResetAlles();
    return RegelBegin(rij) + QStringLiteral("Uitgenomen");
}

// ---------------------------------------------------------------- release

TdlgBBvrijgeven::TdlgBBvrijgeven(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBvrijgeven"));
    setWindowTitle(QStringLiteral("Vrijgeven aangiften"));
    bbOk->setText(QStringLiteral("Vrijgeven"));
}

void TdlgBBvrijgeven::EersteKeerGetoond(void* startParameter)
{
    TTavDataModule* dm = GetDataModule();
    m_beheerder = dm && dm->IsVerbonden() && IsLidRolVtoop(*dm);
    TdlgBestandsbeheerDB::EersteKeerGetoond(startParameter);
    if (m_beheerder) LStatus->setText(QStringLiteral("F12 - alle aangiften   ") + LStatus->text());
}

void TdlgBBvrijgeven::PasVraagAan(TSnelZoekVraag& vraag) const
{
    vraag.alleenGeclaimd = true;
    vraag.metBijbehorend = true;
}

bool TdlgBBvrijgeven::BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen)
{
    return VraagBevestiging(QStringLiteral("Vrijgeven aangiften"), QStringLiteral("De volgende aangiften worden vrijgegeven:"),
                            nullptr, QStringLiteral("Aangifte_is_al_door_iemand_anders_in_gebruik"),
                            QStringLiteral("Weet u zeker dat u deze aangiften wilt vrijgeven?"), gekozen);
}

QString TdlgBBvrijgeven::VerwerkAangifte(const TAangifteDocumentRij& rij)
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

void TdlgBBvrijgeven::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12 && m_beheerder) {
        done(5);
        return;
    }
    TdlgBestandsbeheerDB::keyPressEvent(e);
}

// ------------------------------------------------------------ series print

TdlgBBserieprint::TdlgBBserieprint(QWidget* eigenaar) : TdlgBestandsbeheerDB(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBserieprint"));
    setWindowTitle(QStringLiteral("Serie afdrukken"));
    bbOk->setText(QStringLiteral("Afdrukken"));
}

bool TdlgBBserieprint::BevestigSelectie(const QList<TAangifteDocumentRij>&)
{
    TdlgSerieAfdruk opties(this);
    if (opties.exec() != QDialog::Accepted) return false;
    const TSerieAfdrukKeuze keuze = opties.Keuze();
    m_onderdelen = keuze.Onderdelen;
    m_datum = keuze.Datum;
    m_plaats = keuze.Plaats;
    m_sjablonen = keuze.Sjablonen;
    ZetTijdelijkRtfBestand();
    WinRtf().WisDocumenten();
    WinRtf().SetNaarBestand(false);
    return true;
}

QString TdlgBBserieprint::VerwerkAangifte(const TAangifteDocumentRij& rij)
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
    if (InSet(m_onderdelen, onderdeel::Aangifte)) {
        ZetPersoonVeld(0, 10029, m_datum);
        ZetPersoonVeld(0, 10030, m_plaats);
    }
    for (int deel = 0; deel <= 26; ++deel)
        if (InSet(m_onderdelen, deel)) MaakEditorDocument(0, deel);
    for (const QString& sjabloon : m_sjablonen) DrukBrief(0, sjabloon);
    return RegelBegin(rij) + QStringLiteral("Afgedrukt");
}

void TdlgBBserieprint::NaVerwerking()
{
    VerwijderTijdelijkRtf();
    OpenEditor(2);
}
