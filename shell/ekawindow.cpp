/*
 * Runs the modal window for one copy at a time and keeps the list behind it in step. OpenEKA
 * checks the user's right, fills the navigation list from the grid rows and loops over ToonEKA and
 * exec(). ToonEKA loads the record and its RTF into m_eka and m_rtf, which printing, PDF export
 * and the comparison window then use. What the user judged in the comparison window is stored by
 * BergStatus, before stepping to another copy and again on closing. The navigation list, the
 * source list pointer and the comparison window are shared through global accessor functions.
 */
#include "shell/ekawindow.h"

#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/verzendinfo.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstfuncties.h"
#include "print/rtfweergave.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/ekapdf.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/tavhoofdform.h"
#include "workflow/documentweergave.h"
#include "workflow/ekabewerkingen.h"
#include "workflow/ekacodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSleutelToelichting = QStringLiteral("ToelichtingNietPrinten");

// Null when there is no main frame, so callers test the result before they read or write a
// setting.
TTavIniFile* Instellingen()
{
    TTavHoofdForm* hoofd = HoofdForm();
    return hoofd ? hoofd->GebruikersInstellingen() : nullptr;
}

QString Sectie()
{
    TTavHoofdForm* hoofd = HoofdForm();
    return hoofd ? hoofd->ProgrammaSectie() : QString();
}

// Positions the source list on the copy.
void ZetLijstOp(TTavDbLijst* lijst, qint32 id)
{
    if (!lijst) return;
    lijst->GaNaarID(id);
    // The row must be selected before its position is remembered: running the query again
    // refreshes the rows, and HerstelPositie then goes back to the remembered one.
    lijst->OnthoudPositie();
    lijst->VoerQueryUit();
    QApplication::processEvents();
    lijst->HerstelPositie();
}

}  // namespace

QList<qint32>& EKANavigatieLijst()
{
    // Created on the first call and kept for the life of the program; callers get a reference and
    // change this one list.
    static QList<qint32> lijst;
    return lijst;
}

TTavDbLijst*& EKABronLijst()
{
    // Refers to a list owned elsewhere. OpenEKA sets it for the duration of its loop and clears it
    // afterwards; null means there is no list to follow.
    static TTavDbLijst* lijst = nullptr;
    return lijst;
}

TdlgShowEKA::TdlgShowEKA(TTavDataModule& dm, QWidget* eigenaar) : QDialog(eigenaar), m_dm(dm)
{
    setObjectName(QStringLiteral("dlgShowEKA"));
    setWindowTitle(QStringLiteral("Aanslaggegevens"));
    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    sbPrior = new QToolButton(this);
    sbPrior->setObjectName(QStringLiteral("sbPrior"));
    sbPrior->setArrowType(Qt::LeftArrow);
    sbPrior->setToolTip(QStringLiteral("Vorige aanslag"));
    sbNext = new QToolButton(this);
    sbNext->setObjectName(QStringLiteral("sbNext"));
    sbNext->setArrowType(Qt::RightArrow);
    sbNext->setToolTip(QStringLiteral("Volgende aanslag"));
    const auto knop = [this](const QString& tekst, const char* naam, const QString& hint) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(naam));
        k->setToolTip(hint);
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them.
        k->setAutoDefault(false);
        return k;
    };
    sbAanslag = knop(QStringLiteral("Aanslag"), "sbAanslag", QStringLiteral("Aanslag vergelijken"));
    sbXbrl = knop(QStringLiteral("xbrl"), "sbXbrl", QStringLiteral("Xbrl bestand tonen"));
    bbPrinterSetUP = knop(QStringLiteral("Printer..."), "bbPrinterSetUP", QStringLiteral("Printer instellingen"));
    cbGeenToelichting = new QCheckBox(QStringLiteral("Toelichting niet afdrukken"), this);
    cbGeenToelichting->setObjectName(QStringLiteral("cbGeenToelichting"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    btnPdf = knop(QStringLiteral("&Pdf-bestand"), "btnPdf", QStringLiteral("Huidig document als Pdf-bestand opslaan"));
    bbAfdrukken = knop(QStringLiteral("Afdrukken"), "bbAfdrukken", QStringLiteral("Afdrukken op de printer van deze EKA/SBA"));
    bbterug = knop(QStringLiteral("Sluiten"), "bbterug", QStringLiteral("Sluit venster"));
    bbHelp = knop(QStringLiteral("&Help"), "bbHelp", QStringLiteral("Hulp bij dit scherm"));
    for (QWidget* w : std::initializer_list<QWidget*>{sbPrior, sbNext, sbAanslag, sbXbrl, bbPrinterSetUP,
                                                      cbGeenToelichting, ProgressBar1, btnPdf, bbAfdrukken})
        boven->addWidget(w);
    boven->addStretch();
    boven->addWidget(bbterug);
    boven->addWidget(bbHelp);
    hoofd->addLayout(boven);
    Tekst = new QTextBrowser(this);
    Tekst->setObjectName(QStringLiteral("TavPanel1"));
    Tekst->setReadOnly(true);
    hoofd->addWidget(Tekst, 1);
    resize(820, 640);

    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Counts ticks, not work done: at 200 ms a tick the bar goes from 0 to 100 in 20 seconds,
        // and the tick after 100 starts again at 0.
        m_voortgang = m_voortgang + 1 > 100 ? 0 : m_voortgang + 1;
        ProgressBar1->setValue(m_voortgang);
    });
    connect(sbPrior, &QToolButton::clicked, this, [this] { Navigeer(false); });
    connect(sbNext, &QToolButton::clicked, this, [this] { Navigeer(true); });
    connect(bbterug, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbHelp, &QPushButton::clicked, this, &ToonAanslagVensterHelp);
    connect(bbAfdrukken, &QPushButton::clicked, this, &TdlgShowEKA::Afdrukken);
    connect(btnPdf, &QPushButton::clicked, this, &TdlgShowEKA::KiesPdf);
    connect(sbXbrl, &QPushButton::clicked, this, &TdlgShowEKA::ToonXbrl);
    connect(bbPrinterSetUP, &QPushButton::clicked, this, [] {
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->Printerinstellingen();
    });
    // Connected to clicked, which setChecked() does not emit, so restoring the box in exec() does
    // not write the setting back.
    connect(cbGeenToelichting, &QCheckBox::clicked, this, [](bool aan) {
        if (TTavIniFile* ini = Instellingen())
            ini->WriteString(Sectie(), kSleutelToelichting, aan ? QStringLiteral("j") : QStringLiteral("n"));
    });
    connect(sbAanslag, &QPushButton::clicked, this, [this] {
        TfrmAanslagVerg* verg = AanslagVergelijkingsVenster();
        // An id of 0 means that no copy has been asked for yet.
        if (!verg || m_id == 0) return;
        verg->ToonEKA(m_eka);
        verg->show();
        verg->raise();
    });

    // The comparison window is shared. One is made here only when none exists, and
    // m_eigenVergelijking remembers that this window must delete it. The pointer from new is not
    // kept, because the window is reached through AanslagVergelijkingsVenster() from then on.
    if (!AanslagVergelijkingsVenster()) {
        new TfrmAanslagVerg(m_dm, this);
        m_eigenVergelijking = true;
    }
    AanslagVergelijkingsVenster()->KopieVenster = this;
}

// KopieVenster is cleared first, since a comparison window made elsewhere outlives this one and
// would keep a dangling pointer. One made here is deleted; Qt then takes it out of the child list,
// so it is not deleted a second time.
TdlgShowEKA::~TdlgShowEKA()
{
    if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) {
        verg->KopieVenster = nullptr;
        if (m_eigenVergelijking) delete verg;
    }
}

// Loads the copy m_id, so the caller sets that first. A record that is not found gives a message
// and false; exceptions are caught here and shown as a warning.
bool TdlgShowEKA::LaadEKA()
{
    m_geladen = false;
    try {
        TTavEKARec eka;
        QByteArray stream;
        if (!GetEKA(m_dm, m_id, eka, &stream)) {
            FoutMelding(QStringLiteral("EkaRecord nr. %1  niet gevonden").arg(m_id));
            return false;
        }
        m_eka = eka;
        m_rtf = stream;
        m_geladen = true;
        TRtfDocument rtf = LeesRtf(stream);
        rtf.tekst->setDocumentMargin(8);
        Tekst->setDocument(rtf.tekst.release());
        // QTextEdit does not take ownership in setDocument(). As a child of Tekst the released
        // document is deleted when the next one replaces it, or together with the widget.
        Tekst->document()->setParent(Tekst);
        setWindowTitle(eka.Trefnaam + QStringLiteral(" - ") + AanslagSoortOmschrijving(eka.Aanslagsoort) + u' ' +
                       BelastingCodeOmschrijving(eka.BelastingCode).toLower().trimmed() + u' ' +
                       QString::number(eka.Belastingjaar));
        sbAanslag->setVisible(eka.BelastingSoort != 8);
        // Matches TeDrukkenRtf, which leaves the text of a service message whole whatever the box
        // says.
        cbGeenToelichting->setVisible(!eka.IsSBA);
        sbXbrl->setVisible(eka.OntvangstInfoID != 0);
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("Deze aanslag kan niet worden geopend: \n\r") + FoutTekst(e), TMsgDlgType::mtWarning,
                    mb::OK, 0);
    }
    return m_geladen;
}

void TdlgShowEKA::ToonEKA(qint32 id)
{
    // Asking for the copy already shown does not reload it, and the initial m_id of 0 makes
    // ToonEKA(0) do nothing on a new window.
    if (id == m_id) return;
    m_id = id;
    if (!LaadEKA()) return;
    // The comparison follows only after a successful load, because it is given the freshly filled
    // m_eka.
    if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) verg->ToonEKA(m_eka);
}

// Stores the judgement on the copy now in m_id and m_eka, so it has to run before either changes.
// Without a loaded copy or a comparison window there is nothing to store. A failure while storing
// the copy's status is shown and not passed on, so stepping or closing continues.
void TdlgShowEKA::BergStatus()
{
    TfrmAanslagVerg* verg = AanslagVergelijkingsVenster();
    if (!m_geladen || !verg) return;
    // A copy that is gone stores nothing, the comparison's assessment neither.
    if (!EKARijBestaat(m_dm, m_id)) {
        FoutMelding(QStringLiteral("EKA record niet gevonden"));
        return;
    }
    verg->Opslaan();
    try {
        // The box means "unread" while the argument is its opposite: a ticked box passes false.
        BergEKAStatus(m_dm, m_id, m_eka.KlantID, !verg->cbxOnGelezen->isChecked(), verg->HuidigeStatus());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij aanpassen EKA-record:\r\n") + FoutTekst(e));
    }
}

void TdlgShowEKA::Navigeer(bool vooruit)
{
    QList<qint32>& lijst = EKANavigatieLijst();
    if (lijst.isEmpty()) return;
    // Has to come before ToonEKA, which replaces the id and record that the status belongs to.
    BergStatus();
    const int index = VolgendeEKAIndex(static_cast<int>(lijst.indexOf(m_id)), static_cast<int>(lijst.size()), vooruit);
    ToonEKA(lijst.at(index));
    if (TTavDbLijst* bron = EKABronLijst()) bron->GaNaarID(m_id);
    if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) {
        const TAanslagVergelijking& v = verg->Frame->Vergelijking();
        // The same test as in exec(): the comparison is visible only when there is an assessment
        // or a calculation to compare with.
        verg->setVisible(v.Aanslag.ID != 0 || v.BerekendGevonden);
    }
}

QByteArray TdlgShowEKA::TeDrukkenRtf() const
{
    // Works on a copy, so m_rtf keeps the explanation and unticking the box brings it back in the
    // next print or PDF.
    QByteArray rtf = m_rtf;
    if (!m_eka.IsSBA && cbGeenToelichting->isChecked()) VerwijderToelichting(rtf);
    return rtf;
}

void TdlgShowEKA::Afdrukken()
{
    try {
        DrukRtfStreamAf(TeDrukkenRtf(), m_eka.Aanslagnummer);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
}

void TdlgShowEKA::PdfBestand(const QString& bestand)
{
    ZetBezig(true);
    QString fout;
    const QString pdf = VerwijderExtensie(bestand) + QStringLiteral(".pdf");
    const bool gelukt = BewaarEKAalsPdf(TeDrukkenRtf(), pdf, fout);
    // BewaarEKAalsPdf reports a failed conversion through its result and fout, so the buttons are
    // back before either message appears.
    ZetBezig(false);
    if (gelukt)
        ToonMelding(QStringLiteral("Opgeslagen in ") + pdf, TMsgDlgType::mtInformation, mb::OK, 0);
    else
        FoutMelding(fout);
}

void TdlgShowEKA::KiesPdf()
{
    const QString bestand = QFileDialog::getSaveFileName(this, QStringLiteral("Pdf-bestand"),
                                                         m_eka.Trefnaam + u'-' + m_eka.Aanslagnummer,
                                                         QStringLiteral("Pdf-bestand (*.pdf)"));
    // Cancelling the file dialog gives an empty name, and then nothing is written.
    if (!bestand.isEmpty()) PdfBestand(bestand);
}

void TdlgShowEKA::ToonXbrl()
{
    try {
        TTavOntvangstInfoRec info;
        // The receipt record tells in which table and under which id the file is stored; without
        // that record the method ends silently.
        if (!GetOntvangstInfo(m_dm, m_eka.OntvangstInfoID, info, nullptr)) return;
        ToonBlobDocument(m_dm, info.Blobtabel, info.OntvangenBestandID, QStringLiteral("Bestand ") + info.MailFile,
                         info.MailFile);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
}

// Swaps the two output buttons for the progress bar, so neither can be clicked while a file is
// being made. Processing events at the end lets the change appear before the caller goes on.
void TdlgShowEKA::ZetBezig(bool aan)
{
    if (aan) {
        m_voortgang = 0;
        m_timer->start();
    } else {
        m_timer->stop();
    }
    ProgressBar1->setVisible(aan);
    btnPdf->setVisible(!aan);
    bbAfdrukken->setVisible(!aan);
    QApplication::processEvents();
}

// Expects ToonEKA to have been called: without a loaded copy it returns Rejected and no window
// appears. OpenEKA calls it repeatedly on the same object, so settings, buttons and the saved
// change flag are set up anew each time.
int TdlgShowEKA::exec()
{
    if (TTavIniFile* ini = Instellingen())
        cbGeenToelichting->setChecked(ini->ReadString(Sectie(), kSleutelToelichting, QStringLiteral("n")) ==
                                      QLatin1String("j"));
    ZetBezig(false);
    m_vorigGewijzigd = AanslagVensterGewijzigd();
    // Zero stands for "no copy" and must not count as a step. The arrows appear from two copies
    // upwards.
    EKANavigatieLijst().removeAll(0);
    const bool meer = EKANavigatieLijst().size() > 1;
    sbPrior->setVisible(meer);
    sbNext->setVisible(meer);
    if (!m_geladen) return QDialog::Rejected;
    if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) {
        const TAanslagVergelijking& v = verg->Frame->Vergelijking();
        if (v.Aanslag.ID != 0 || v.BerekendGevonden) {
            verg->show();
            verg->raise();
        }
    }
    return QDialog::exec();
}

// Closing by button, Escape or the window frame ends here, which makes it the one place to store
// the last status. The comparison window is only hidden at that point, so BergStatus can still
// read its controls. The result goes back through exec() to the caller, which compares it with
// kNaarBezwaar.
void TdlgShowEKA::done(int resultaat)
{
    if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) verg->hide();
    AanslagVensterGewijzigd() = m_vorigGewijzigd;
    BergStatus();
    QDialog::done(resultaat);
}

void TdlgShowEKA::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example on restoring a minimised window;
    // only a show by the program itself reads the kept place.
    if (!e->spontaneous()) VensterPositieGebruiker(this, objectName(), true);
}

void TdlgShowEKA::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous()) VensterPositieGebruiker(this, objectName(), false);
    QDialog::hideEvent(e);
}

void TdlgShowEKA::keyPressEvent(QKeyEvent* e)
{
    if (AanslagVensterHelp(e)) return;
    switch (e->key()) {
    // Gives the same result as the "Sluiten" button, where QDialog by itself would reject.
    case Qt::Key_Escape: accept(); return;
    case Qt::Key_PageUp: Navigeer(false); return;
    case Qt::Key_PageDown: Navigeer(true); return;
    default: QDialog::keyPressEvent(e);
    }
}

void OpenEKA(TTavDbLijst& lijst, QWidget* eigenaar, qint32 id)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || lijst.RijAantal() == 0) return;
    try {
        if (id != 0)
            ZetLijstOp(&lijst, id);
        else
            id = static_cast<qint32>(lijst.GetHuidigID());
        QString melding;
        // A refusal can come without a text; then the window simply does not open.
        if (!RechtOpEKA(*dm, id, melding)) {
            if (!melding.isEmpty()) ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
            return;
        }
        QList<qint32>& navigatie = EKANavigatieLijst();
        navigatie.clear();
        // Read after ZetLijstOp, which runs the query again, so the order is that of the rows now
        // on screen. Rows without an id are left out.
        for (int rij = 0; rij < lijst.RijAantal(); ++rij) {
            const qint32 rijID = lijst.Waarde(rij, lijst.VeldID).toInt();
            if (rijID != 0) navigatie << rijID;
        }
        EKABronLijst() = &lijst;
        TdlgShowEKA venster(*dm, eigenaar);
        while (id != 0) {
            venster.ToonEKA(id);
            const int resultaat = venster.exec();
            // The user may have stepped on since the window opened, so the list and the objection
            // follow the copy shown last. Opened on 12 and closed on 15, the assessment is looked
            // up for 15.
            id = venster.GetoondeID();
            lijst.GaNaarID(id);
            TAanslagRec aanslag;
            if (resultaat != kNaarBezwaar || !GetAanslagOpEkaID(*dm, id, aanslag)) break;
            const qint32 nieuw = OpenBezwaarVanAanslag(aanslag.ID);
            lijst.GaNaarID(id);
            // Zero when the dialog gave no assessment or the assessment has no copy; both end the
            // loop.
            const qint32 kopie = nieuw != 0 ? GetEkaIDvanAanslag(*dm, nieuw) : 0;
            if (kopie == 0) break;
            // The query runs again so that a copy added meanwhile can be found in the list.
            ZetLijstOp(&lijst, kopie);
            id = kopie;
        }
        EKABronLijst() = nullptr;
    } catch (const std::exception& e) {
        // An exception skips the reset above, and the static pointer would then outlast this call.
        EKABronLijst() = nullptr;
        FoutMelding(FoutTekst(e));
    }
}

// Looks up the copy behind the assessment to choose the window. Returns 0 when the right is
// refused or the user closes without going on to objection; otherwise the result of
// OpenBezwaarVanAanslag.
qint32 ToonAanslagVanAangifte(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar)
{
    const qint32 ekaID = GetEkaIDvanAanslag(dm, aanslagID);
    int resultaat = 0;
    if (ekaID != 0) {
        QString melding;
        if (!RechtOpEKA(dm, ekaID, melding)) {
            if (!melding.isEmpty()) ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
            return 0;
        }
        // The copy alone: there is no list to step through.
        EKANavigatieLijst() = {ekaID};
        // With no source list, Navigeer leaves the grids elsewhere where they are.
        EKABronLijst() = nullptr;
        TdlgShowEKA venster(dm, eigenaar);
        venster.ToonEKA(ekaID);
        resultaat = venster.exec();
    } else {
        resultaat = ToonAanslagVergelijking(dm, aanslagID, eigenaar);
    }
    return resultaat == kNaarBezwaar ? OpenBezwaarVanAanslag(aanslagID) : 0;
}
