/*
 * Edits a note with an optional title, marking and deadline in a record owned by the caller. On
 * first show Initialiseer copies the record into the fields and keeps a pointer to it; Ok runs
 * Bevestig, which checks the input and writes it back through that pointer. Cancel leaves the
 * record untouched. The five markings are radio buttons whose position is translated to a stored
 * severity, and the chosen one also decides whether the deadline is shown.
 */
#include "shell/notitieform.h"

#include "database/datumwaarden.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/hoofdinstellingenform.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The index is the position of the radio button and the value is what the record stores: the third
// button, item 2, stands for severity 7. The order must match the button texts in the constructor.
constexpr int kSeverities[] = {0, 6, 7, 8, 9};
constexpr int kTitelLengte = 35;
const QString kSectie = QStringLiteral("NotitieScherm");

QString DatumTekst(TDatumTijd moment)
{
    if (moment == 0) return {};
    return DatumTijdNaarQDateTime(moment).date().toString(QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

int NotitieSeverity(int item) { return item >= 0 && item < 5 ? kSeverities[item] : 0; }

// The search starts at 1 because item 0 is also the answer for an unknown value: severity 8 gives
// item 3, severity 3 gives item 0.
int NotitieItem(int severity)
{
    for (int i = 1; i < 5; ++i)
        if (kSeverities[i] == severity) return i;
    return 0;
}

TfrmNotitie::TfrmNotitie(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmNotitie"));
    setWindowTitle(QStringLiteral("Aantekening"));
    auto* kolom = new QVBoxLayout(this);

    auto* titelRij = new QHBoxLayout;
    edTitel = new QLineEdit(this);
    edTitel->setObjectName(QStringLiteral("edTitel"));
    edTitel->setMaxLength(255);
    LDatumInvoer = new QLabel(this);
    LDatumWijziging = new QLabel(this);
    titelRij->addWidget(new QLabel(QStringLiteral("Titel"), this));
    titelRij->addWidget(edTitel, 1);
    kolom->addLayout(titelRij);
    auto* datums = new QHBoxLayout;
    datums->addWidget(LDatumInvoer);
    datums->addWidget(LDatumWijziging);
    datums->addStretch();
    kolom->addLayout(datums);

    mmNotitie = new QPlainTextEdit(this);
    mmNotitie->setObjectName(QStringLiteral("mmNotitie"));
    mmNotitie->setMinimumSize(360, 240);
    kolom->addWidget(mmNotitie, 1);

    rgStatus = new QGroupBox(QStringLiteral("Eigen markering"), this);
    rgStatus->setObjectName(QStringLiteral("rgStatus"));
    auto* groep = new QVBoxLayout(rgStatus);
    auto* keuzes = new QHBoxLayout;
    auto* snel = new QHBoxLayout;
    groep->addLayout(keuzes);
    groep->addLayout(snel);
    const char* teksten[] = {"(geen)", "Nog niet gereed", "Opmerking", "Waarschuwing", "Showstopper"};
    const char* knopNamen[] = {"sbGeen", "sbNietGereed", "sbOpmerking", "sbWaarschuwing", "sbShowstopper"};
    for (int i = 0; i < 5; ++i) {
        const QString tekst = QString::fromUtf8(teksten[i]);
        rbStatus[i] = new QRadioButton(tekst, rgStatus);
        keuzes->addWidget(rbStatus[i]);
        // Changing the choice toggles two buttons, one off and one on; only the one switched on is
        // handled.
        connect(rbStatus[i], &QRadioButton::toggled, this, [this](bool aan) {
            if (!aan) return;
            m_gewijzigd = true;
            ToonDeadline();
        });
        sbStatus[i] = new QToolButton(rgStatus);
        sbStatus[i]->setObjectName(QLatin1String(knopNamen[i]));
        sbStatus[i]->setText(tekst);
        sbStatus[i]->setToolTip(tekst);
        snel->addWidget(sbStatus[i]);
        QRadioButton* item = rbStatus[i];
        // The quick button only checks its radio button, so the change flag and the deadline
        // follow through the same toggled handler. The pointer is captured by value because the
        // loop moves on.
        connect(sbStatus[i], &QToolButton::clicked, item, [item] { item->setChecked(true); });
    }
    snel->addStretch();
    kolom->addWidget(rgStatus);

    auto* deadlineRij = new QHBoxLayout;
    LDeadline = new QLabel(QStringLiteral("Oplossen voor"), this);
    dtDeadline = new QDateEdit(this);
    dtDeadline->setObjectName(QStringLiteral("dtDeadline"));
    dtDeadline->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtDeadline->setCalendarPopup(true);
    deadlineRij->addWidget(LDeadline);
    deadlineRij->addWidget(dtDeadline);
    deadlineRij->addStretch();
    kolom->addLayout(deadlineRij);

    auto* knoppen = new QHBoxLayout;
    bbOk = new QPushButton(QStringLiteral("Ok"), this);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    kolom->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, [this] {
        // The dialog stays open when Bevestig refuses the input.
        if (Bevestig()) accept();
    });
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(mmNotitie, &QPlainTextEdit::textChanged, this, [this] { m_gewijzigd = true; });
}

void TfrmNotitie::EersteKeerGetoond(void* startParameter)
{
    // The start parameter is cast without a check of its type, so the caller must pass a
    // TNotitieDialoogRec.
    Initialiseer(static_cast<TNotitieDialoogRec*>(startParameter));
    VensterPositieGebruiker(this, kSectie, true);
}

void TfrmNotitie::hideEvent(QHideEvent* e)
{
    // A spontaneous hide comes from the window system, for example on minimising, and is not the
    // end of the dialog.
    if (!e->spontaneous()) VensterPositieGebruiker(this, kSectie, false);
    TTavDlgForm::hideEvent(e);
}

void TfrmNotitie::Initialiseer(TNotitieDialoogRec* rec)
{
    if (!rec) throw ETavFout(QStringLiteral("TfrmNotitie.initialiseer: aStructure niet gevuld"));
    // The record is not copied: it must stay alive until the dialog is finished, because Bevestig
    // writes into it.
    m_rec = rec;
    if (!rec->Titel.isEmpty()) setWindowTitle(rec->Titel);
    // The memo in the note colours, swapped on a dark window.
    QPalette kleuren = mmNotitie->palette();
    const QColor donkerblauw(0, 0, 128);
    const QColor lichtgeel(255, 255, 225);
    // A window colour with a lightness under 128, on a scale to 255, counts as dark.
    const bool donker = palette().color(QPalette::Window).lightness() < 128;
    kleuren.setColor(QPalette::Base, donker ? donkerblauw : lichtgeel);
    kleuren.setColor(QPalette::Text, donker ? lichtgeel : donkerblauw);
    mmNotitie->setPalette(kleuren);
    rgStatus->setVisible(rec->ToonMarkering);
    if (!rec->ToonMarkering) mmNotitie->setFixedHeight(240);
    edTitel->setVisible(rec->ToonTitel);
    // setText also clears the modified flag of the field, so that flag later reports only what the
    // user typed.
    edTitel->setText(rec->Titel);
    LDatumInvoer->setVisible(rec->ToonTitel && rec->DatumInvoer != 0);
    LDatumInvoer->setText(QStringLiteral("Datum invoer: ") + DatumTekst(rec->DatumInvoer));
    LDatumWijziging->setVisible(rec->ToonTitel && rec->DatumMutatie != 0);
    LDatumWijziging->setText(QStringLiteral("Datum wijziging: ") + DatumTekst(rec->DatumMutatie));
    const QDate deadline = QDate::fromString(rec->DatumDeadline, QStringLiteral("ddMMyyyy"));
    // An empty or unreadable deadline starts at today, since a date field cannot be blank.
    dtDeadline->setDate(deadline.isValid() ? deadline : QDate::currentDate());
    // A maximum of 0 or less means no limit.
    const QString tekst = rec->MaxTekstLengte > 0 ? rec->Tekst.left(rec->MaxTekstLengte) : rec->Tekst;
    mmNotitie->setPlainText(tekst);
    rbStatus[NotitieItem(rec->Severity)]->setChecked(true);
    // Must come after the fields are filled: setting the text and checking a radio button both
    // raise the change flag through their signals.
    m_gewijzigd = false;
    ToonDeadline();
}

int TfrmNotitie::GekozenSeverity() const
{
    for (int i = 0; i < 5; ++i)
        if (rbStatus[i]->isChecked()) return NotitieSeverity(i);
    return 0;
}

void TfrmNotitie::ToonDeadline()
{
    // The deadline needs a record that shows its title and a marking other than none. The test on
    // m_rec covers calls made before Initialiseer.
    const bool toon = m_rec && m_rec->ToonTitel && GekozenSeverity() != 0;
    LDeadline->setVisible(toon);
    dtDeadline->setVisible(toon);
}

bool TfrmNotitie::Bevestig()
{
    if (!m_rec) return true;
    // With the markings hidden, the stored severity is kept as it is, including a value that has
    // no button.
    const int severity = m_rec->ToonMarkering ? GekozenSeverity() : m_rec->Severity;
    QString tekst = mmNotitie->toPlainText();
    if (m_rec->MaxTekstLengte > 0) tekst = tekst.left(m_rec->MaxTekstLengte);
    // A marking needs a text to explain it; blanks and empty lines do not count.
    if (severity != 0 && tekst.trimmed().isEmpty()) {
        ToonMelding(QStringLiteral("Geef een omschrijving voor uw waarschuwing in de notitie "), TMsgDlgType::mtWarning,
                    mb::OK, 0);
        return false;
    }
    // Empty lines at the end are dropped.
    while (tekst.endsWith(u'\n') || tekst.endsWith(u'\r')) tekst.chop(1);
    m_rec->Severity = severity;
    m_rec->Tekst = tekst;
    // Without a marking the deadline is cleared, so a date left in the hidden field is not stored.
    m_rec->DatumDeadline = severity == 0 ? QString() : dtDeadline->date().toString(QStringLiteral("ddMMyyyy"));
    if (m_rec->ToonTitel) m_rec->Titel = edTitel->text();
    // A note without a title gets the first 35 characters of its text. This follows the trimming
    // of the end, so a note of only empty lines gives an empty title.
    if (m_rec->Titel.trimmed().isEmpty()) m_rec->Titel = tekst.left(kTitelLengte);
    if (severity != 0 && m_rec->Tekst.isEmpty()) m_rec->Tekst = m_rec->Titel;
    // The title field has no change handler of its own, so its modified flag is added here.
    m_rec->Gewijzigd = m_gewijzigd || edTitel->isModified();
    return true;
}
