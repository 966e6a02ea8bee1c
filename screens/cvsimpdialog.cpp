/*
 * Runs the import dialog for a bookkeeping export: the caller's supplier fills m_import with
 * codes, a chosen file is read into it, and OK passes it to the caller's receiver. ZetKoppelingen
 * must come before Voeruit, which does nothing without both callbacks. The list on screen and the
 * printed list are both drawn from m_import, so sorting and hiding empty codes affect them alike.
 * Errors thrown by the caller's callbacks are held in m_fout while the dialog closes and raised
 * again from Voeruit.
 */
#include "screens/cvsimpdialog.h"

#include "controls/resultatenwindow.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kMapSleutel = QStringLiteral("XMLImportDir");

// Gives the folder of the last import, or an empty text when there is no ini file, no program
// section or no usable folder. The folder is checked on each call because it may have vanished
// since it was stored.
QString ImportMap()
{
    TTarvonikINI* ini = GeefIniBestand();
    const QString map = ini && !ini->Constanten.ProgrammaSectie.isEmpty()
                            ? ReadDirectory(*ini, ini->Constanten.ProgrammaSectie, kMapSleutel)
                            : QString();
    // Released before the check below; map holds its own copy of the text.
    VrijIniBestand(ini);
    return IsBruikbareMap(map, false) ? map : QString();
}

// Counterpart of ImportMap under the same section and key. Without an ini file or section the
// folder is silently not remembered.
void BewaarImportMap(const QString& map)
{
    TTarvonikINI* ini = GeefIniBestand();
    if (ini && !ini->Constanten.ProgrammaSectie.isEmpty())
        WriteDirectory(*ini, ini->Constanten.ProgrammaSectie, kMapSleutel, map);
    VrijIniBestand(ini);
}

}  // namespace

TCVSImpDlg::TCVSImpDlg(QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("CVSImpDlg"));
    setWindowTitle(QStringLiteral("Importeren jaarstukken vanuit extern bestand"));
    auto* indeling = new QVBoxLayout(this);

    auto* overnemen = new QGroupBox(QStringLiteral("Overnemen"), this);
    auto* overnemenIndeling = new QVBoxLayout(overnemen);
    rbBeide = new QRadioButton(QStringLiteral("Eindsaldo en beginsaldo"), overnemen);
    rbEind = new QRadioButton(QStringLiteral("Alleen het eindsaldo"), overnemen);
    // The ids carry meaning: BeideSaldi tests for 0. Neither button is checked at the start, so
    // checkedId gives -1 until the user chooses, and BBokClick insists on that choice.
    rgBeginSaldi = new QButtonGroup(this);
    rgBeginSaldi->addButton(rbBeide, 0);
    rgBeginSaldi->addButton(rbEind, 1);
    overnemenIndeling->addWidget(rbBeide);
    overnemenIndeling->addWidget(rbEind);
    overnemenIndeling->addWidget(
        new QLabel(QStringLiteral("Bij \"Eindsaldo en beginsaldo\" worden de al aanwezige bedragen verwijderd."), overnemen));
    indeling->addWidget(overnemen);

    lvWinst = new QTreeWidget(this);
    lvWinst->setObjectName(QStringLiteral("lvWinst"));
    lvWinst->setRootIsDecorated(false);
    lvWinst->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Omschrijving"), QStringLiteral("Eindsaldo"),
                              QStringLiteral("Beginsaldo")});
    // A header emits sectionClicked only when its sections are clickable.
    lvWinst->header()->setSectionsClickable(true);
    // Sorts m_import rather than the widget and then rebuilds the list, so a printed list follows
    // the same order.
    connect(lvWinst->header(), &QHeaderView::sectionClicked, this, [this](int kolom) {
        m_import.Sorteer(kolom);
        ToonCodes();
    });
    indeling->addWidget(lvWinst, 1);

    auto* rij = new QHBoxLayout;
    cbHideEmpty = new QCheckBox(QStringLiteral("Verberg lege rubrieken"), this);
    connect(cbHideEmpty, &QCheckBox::toggled, this, [this] { ToonCodes(); });
    bbWaarschuwing = new QPushButton(QStringLiteral("Fouten..."), this);
    // Push buttons in a QDialog are auto-default, so Enter could press one. It is switched off for
    // every button except BBok.
    bbWaarschuwing->setAutoDefault(false);
    bbWaarschuwing->hide();
    connect(bbWaarschuwing, &QPushButton::clicked, this, &TCVSImpDlg::ToonFouten);
    rij->addWidget(cbHideEmpty);
    rij->addStretch();
    rij->addWidget(bbWaarschuwing);
    indeling->addLayout(rij);

    auto* bron = new QGroupBox(QStringLiteral("Importeren uit"), this);
    auto* bronIndeling = new QHBoxLayout(bron);
    LBestand = new QLabel(bron);
    LBestand->setObjectName(QStringLiteral("LBestand"));
    bbOpenen = new QPushButton(QStringLiteral("Bladeren..."), bron);
    bbOpenen->setAutoDefault(false);
    // Passes false because a file was already asked for before the dialog appeared; cancelling
    // here is no reason to end the import.
    connect(bbOpenen, &QPushButton::clicked, this, [this] { KiesBestand(false); });
    bronIndeling->addWidget(LBestand, 1);
    bronIndeling->addWidget(bbOpenen);
    indeling->addWidget(bron);

    auto* knoppen = new QHBoxLayout;
    bbAfdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    bbAfdrukken->setAutoDefault(false);
    connect(bbAfdrukken, &QPushButton::clicked, this, &TCVSImpDlg::bbAfdrukClick);
    BBok = new QPushButton(QStringLiteral("OK"), this);
    // Stays disabled until LeesBestand has read a file that yields at least one code.
    BBok->setEnabled(false);
    connect(BBok, &QPushButton::clicked, this, &TCVSImpDlg::BBokClick);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setAutoDefault(false);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    knoppen->addWidget(bbAfdrukken);
    knoppen->addStretch();
    knoppen->addWidget(BBok);
    knoppen->addWidget(bbCancel);
    indeling->addLayout(knoppen);

    m_import.bevestigAnderJaar = [](const QString& vraag) {
        // Only the answer Abort refuses; another result counts as consent.
        return ToonMelding(vraag, TMsgDlgType::mtWarning, mb::OK | mb::Abort, 0) != mr::Abort;
    };
    KiesBestandDialoog = [this](const QString& map) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importbestand kiezen"), map,
                                            QStringLiteral("Exportbestanden (*.txt *.csv *.xml);;Alle bestanden (*)"));
    };
    KiesUitvoerBestand = [this](const QString& voorstel) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Lijst opslaan"), voorstel,
                                            QStringLiteral("Tekstbestanden (*.txt)"));
    };
    resize(640, 520);
}

void TCVSImpDlg::ZetKoppelingen(TOntvanger ontvanger, TCodeLeverancier leverancier)
{
    m_ontvanger = std::move(ontvanger);
    m_leverancier = std::move(leverancier);
}

bool TCVSImpDlg::BeideSaldi() const { return rgBeginSaldi->checkedId() == 0; }

QString TCVSImpDlg::Bestandsnaam() const { return m_bestand; }

// The order matters: the codes are supplied before a file is read, and the first file is chosen
// before the dialog is shown. The result is false without callbacks, after a cancelled first
// choice and after Cancel.
bool TCVSImpDlg::Voeruit()
{
    if (!m_leverancier || !m_ontvanger) return false;
    m_leverancier(m_import);
    m_import.Sorteer(0);
    ToonCodes();
    // A cancelled first choice of a file ends the import.
    if (!KiesBestand(true)) return false;
    const bool ok = exec() == QDialog::Accepted;
    // Set by BBokClick when a callback threw. Raising it here, after exec has returned, keeps the
    // exception from passing through Qt's event loop.
    if (!m_fout.isEmpty()) throw ETavFout(m_fout);
    return ok;
}

// The result says whether the import goes on, not whether the file was readable; the outcome of
// LeesBestand is deliberately not passed on.
bool TCVSImpDlg::KiesBestand(bool eerste)
{
    bbWaarschuwing->hide();
    m_import.Fouten.clear();
    const QString pad = KiesBestandDialoog ? KiesBestandDialoog(ImportMap()) : QString();
    // A cancel gives false the first time and true later, when the file read before stays in
    // place.
    if (pad.isEmpty()) return !eerste;
    // Stored before reading, so the next choice starts in this folder even when the file turns out
    // unreadable.
    BewaarImportMap(QFileInfo(pad).absolutePath());
    // A file that cannot be read is reported; the dialog stays for another choice.
    LeesBestand(pad);
    return true;
}

// A readable file may still have faults: they are shown, but its codes are listed and can be
// accepted. An unreadable file leaves no file name and a disabled OK button.
bool TCVSImpDlg::LeesBestand(const QString& pad)
{
    m_bestand = pad;
    LBestand->setText(pad);
    // Cleared before reading, because the failure path does not refill the list and the previous
    // file's rows would otherwise remain.
    lvWinst->clear();
    m_import.WisCodes();
    if (m_import.LeesBestand(pad)) {
        if (!m_import.Fouten.isEmpty()) {
            bbWaarschuwing->show();
            ToonFouten();
        }
        m_import.Sorteer(0);
        ToonCodes();
        BBok->setEnabled(m_import.AantalCodes() > 0);
        return true;
    }
    QString melding = QStringLiteral("Bestand \"") + pad + QStringLiteral("\" is niet goed leesbaar.");
    const qsizetype fouten = m_import.Fouten.size();
    // The fault quoted in the message is cut to a line: a fault quotes the
    // line of the file it is about, which may be as long as the file.
    const QString eerste = fouten > 0 ? ImportFoutAlsRegel(m_import.Fouten.first()) : QString();
    if (fouten == 1) melding += QStringLiteral(" Foutmelding:") + eerste;
    // Many faults do not fit in a message: it gives their number and the
    // first, the window after it (which scrolls) the first of them all.
    else if (fouten > 1)
        melding += QStringLiteral(" Er zijn %1 fouten gevonden. De eerste:\r\n").arg(fouten) + eerste +
                   QStringLiteral("\r\nDe fouten staan in het venster dat hierna getoond wordt.");
    ToonMelding(melding, TMsgDlgType::mtError, mb::OK, 0);
    // A single fault is already quoted in the message, so the window and its button appear only
    // from two faults on.
    if (fouten > 1) {
        bbWaarschuwing->show();
        ToonFouten();
    }
    LBestand->clear();
    // Bestandsnaam then returns an empty text instead of the name of a refused file.
    m_bestand.clear();
    BBok->setEnabled(false);
    return false;
}

void TCVSImpDlg::ToonFouten()
{
    ToonResultatenMetKop(GetoondeImportFouten(m_import.Fouten), windowTitle(), QStringLiteral("Fouten aangetroffen in importbestand"),
                         QString());
}

QString ImportFoutAlsRegel(const QString& fout)
{
    constexpr qsizetype kRegel = 120;
    const QString regel = fout.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // The dots mark any loss of text, by length or by dropped lines. A single line of 120
    // characters stays as it is, one of 121 becomes 120 plus "...", and "abc\r\ndef" becomes
    // "abc...".
    return regel.size() > kRegel || regel.size() < fout.size() ? regel.left(kRegel) + QStringLiteral("...") : regel;
}

QStringList GetoondeImportFouten(const QStringList& fouten)
{
    constexpr qsizetype kGetoond = 100;
    if (fouten.size() <= kGetoond) return fouten;
    QStringList eerste = fouten.mid(0, kGetoond);
    // With 250 faults the result has 101 lines, the last one reporting 150 more and 250 in total.
    // Exactly 100 faults are returned without such a line.
    eerste << QStringLiteral("... en nog %1 fouten (%2 in totaal).").arg(fouten.size() - kGetoond).arg(fouten.size());
    return eerste;
}

// Rebuilds the whole list in the present order of m_import; it runs again after each sort, each
// successful read and each toggle of the filter.
void TCVSImpDlg::ToonCodes()
{
    lvWinst->clear();
    // Each item is owned by lvWinst through its parent argument, so the clear above deletes it.
    // The code pointers are used only within this loop.
    for (const TWinstMap* code : m_import.Codes(cbHideEmpty->isChecked()))
        new QTreeWidgetItem(lvWinst, {code->ImportCode, code->Titel, ImportBedragTekst(code->EindTotaal),
                                      ImportBedragTekst(code->VorigTotaal)});
}

void TCVSImpDlg::bbAfdrukClick()
{
    // The list goes to a file the user chooses, proposed in the user's data folder.
    const QString voorstel = QDir(GeefGebruikersDataMap()).filePath(QStringLiteral("CVS codes.txt"));
    const QString pad = KiesUitvoerBestand ? KiesUitvoerBestand(voorstel) : QString();
    if (pad.isEmpty()) return;
    QString fout;
    // Uses the same filter as ToonCodes, so the file holds the codes the user has chosen to see.
    if (!SchrijfImportCodes(pad, ImportCodeRegels(m_import.Codes(cbHideEmpty->isChecked())), fout)) {
        ToonMelding(QStringLiteral("Bestand ") + pad + QStringLiteral(" kan niet worden geschreven: ") + fout,
                    TMsgDlgType::mtError, mb::OK, 0);
        return;
    }
    ToonMelding(QStringLiteral("Bestandsnaam is ") + QDir::toNativeSeparators(pad), TMsgDlgType::mtInformation, mb::OK, 0);
}

void TCVSImpDlg::BBokClick()
{
    // Has to come first: without a choice BeideSaldi would give false, and the import would pass
    // for one of the closing balance only.
    if (rgBeginSaldi->checkedId() < 0) {
        ToonMelding(QStringLiteral("U moet aangeven wat u wilt overnemen: \r\nalleen het eindsaldo of \r\n"
                                   "zowel het eind- als het beginsaldo. "),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    if (!BeideSaldi()) m_import.AlleenEindsaldo();
    // An error of the caller ends the dialog and is raised again by Voeruit.
    try {
        if (Bevestiging && !Bevestiging(BeideSaldi())) return;
        // Runs while the dialog is still open; accept follows only when the receiver returns
        // without an error.
        m_ontvanger(BeideSaldi(), m_import);
    } catch (const std::exception& e) {
        // Only the text is kept, so the caller receives an ETavFout whatever type was thrown.
        m_fout = FoutTekst(e);
        reject();
        return;
    }
    accept();
}
