/*
 * Asks for a search kind and text and closes with a result code that tells the caller what to do
 * next. The buttons, F2 and F12 end in done, which cleans up the text, can refuse to close, and
 * copies kind and text into the caller's TSnelZoekParameters. That struct arrives through
 * EersteKeerGetoond; without it nothing is handed back. The last chosen kind is kept in the
 * settings, the text is not. RegistreerSnelZoekenVenster wraps all this in a function for the main
 * window.
 */
#include "shell/snelzoekendialog.h"

#include "database/datamodule.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "shell/orvhoofdform.h"
#include "shell/snelzoeken.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSectie = QStringLiteral("OpenDirect");
const QString kSleutel = QStringLiteral("Zoekvoorwaarde");
constexpr int kBestandsbeheer = 4;
constexpr int kAlleBestanden = 5;
}  // namespace

TdlgSnelZoeken::TdlgSnelZoeken(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgSnelZoeken"));
    setWindowTitle(QStringLiteral("Snel zoeken"));
    auto* indeling = new QVBoxLayout(this);
    auto* rij = new QHBoxLayout;
    rij->addWidget(new QLabel(QStringLiteral("Selecteer op"), this));
    SelecteerOp = new QComboBox(this);
    SelecteerOp->setObjectName(QStringLiteral("SelecteerOp"));
    SelecteerOp->addItems({zoeksoort::Achternaam, zoeksoort::Bsn, zoeksoort::Bestandsnaam, zoeksoort::Klantnummer});
    rij->addWidget(SelecteerOp);
    rij->addStretch();
    indeling->addLayout(rij);
    auto* veld = new QHBoxLayout;
    LZoekTekst = new QLabel(this);
    LZoekTekst->setObjectName(QStringLiteral("LZoekTekst"));
    LZoekTekst->setMinimumWidth(100);
    ZoekTekst = new QLineEdit(this);
    ZoekTekst->setObjectName(QStringLiteral("ZoekTekst"));
    ZoekTekst->setMinimumWidth(220);
    veld->addWidget(LZoekTekst);
    veld->addWidget(ZoekTekst);
    indeling->addLayout(veld);
    LAlleBestanden = new QLabel(QStringLiteral("(F12 = alle bestanden)"), this);
    LAlleBestanden->setObjectName(QStringLiteral("LAlleBestanden"));
    indeling->addWidget(LAlleBestanden);
    auto* knoppen = new QHBoxLayout;
    bbBestandsbeheer = new QPushButton(QStringLiteral("Bestandsbeheer..."), this);
    bbBestandsbeheer->setObjectName(QStringLiteral("bbBestandsbeheer"));
    bbBestandsbeheer->setToolTip(QStringLiteral("Open document via bestandsbeheer"));
    bbBestandsbeheer->setAutoDefault(false);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    bbAnnuleren->setAutoDefault(false);
    knoppen->addWidget(bbBestandsbeheer);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    indeling->addLayout(knoppen);

    // The role is read once, while the dialog is built. Without a connection m_vtoop stays false,
    // which hides the F12 hint and leaves the key without its special meaning.
    if (TTavDataModule* dm = GetDataModule(); dm && dm->IsVerbonden()) m_vtoop = IsLidRolVtoop(*dm);
    LAlleBestanden->setVisible(m_vtoop);
    // A stored kind that is no longer in the list falls back to the first entry. The signal is
    // connected after this, so only later changes are written to the settings.
    SetZoekSoort(LeesInstelling(kSectie, kSleutel, zoeksoort::Achternaam));
    connect(SelecteerOp, &QComboBox::currentIndexChanged, this, [this] {
        SoortGekozen();
        SchrijfInstelling(kSectie, kSleutel, GetZoekSoort());
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbBestandsbeheer, &QPushButton::clicked, this, [this] { done(kBestandsbeheer); });
}

QString TdlgSnelZoeken::GetZoekTekst() const { return ZoekTekst->text(); }
void TdlgSnelZoeken::SetZoekTekst(const QString& tekst) { ZoekTekst->setText(tekst); }
QString TdlgSnelZoeken::GetZoekSoort() const { return SelecteerOp->currentText(); }

void TdlgSnelZoeken::SetZoekSoort(const QString& soort)
{
    const int index = SelecteerOp->findText(soort);
    // Blocks the change signal until the end of the method, so that a kind set by code is not
    // saved as the user's choice. The label is then no longer updated by the signal, hence the
    // direct call to SoortGekozen.
    const QSignalBlocker stil(SelecteerOp);
    SelecteerOp->setCurrentIndex(index < 0 ? 0 : index);
    SoortGekozen();
}

void TdlgSnelZoeken::SoortGekozen() { LZoekTekst->setText(GetZoekSoort()); }

void TdlgSnelZoeken::done(int resultaat)
{
    QString fout;
    const QString tekst = SnelZoekTekstBijSluiten(GetZoekSoort(), GetZoekTekst(), fout);
    // Returning without calling the base class is what keeps the dialog open; the parameters are
    // still untouched at this point.
    if (!fout.isEmpty()) {
        Waarschuw(fout);
        ZoekTekst->setFocus();
        return;
    }
    // Only OK needs a text; file management and all files can be chosen with an empty field. For a
    // personal number the text is already reduced to digits, so "abc" counts as empty too.
    if (resultaat == 1 && tekst.trimmed().isEmpty()) {
        // Enter on an empty search would close without opening anything.
        Waarschuw(QStringLiteral("Vul de zoektekst in: ") + GetZoekSoort() + u'.');
        ZoekTekst->setFocus();
        return;
    }
    ZoekTekst->setText(tekst);
    // Must happen before the base class ends the dialog, because the caller reads the struct once
    // the modal call returns.
    if (m_parameters) {
        m_parameters->soort = GetZoekSoort();
        m_parameters->tekst = tekst;
    }
    TTavDlgForm::done(resultaat);
}

void TdlgSnelZoeken::keyPressEvent(QKeyEvent* e)
{
    // F2 is consumed even when the button is hidden, so it never reaches the base class.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        if (!bbBestandsbeheer->isHidden()) done(kBestandsbeheer);
        return;
    }
    // For users without the role, F12 falls through to the base class like any other key.
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier && m_vtoop) {
        done(kAlleBestanden);
        return;
    }
    TTavDlgForm::keyPressEvent(e);
}

void TdlgSnelZoeken::EersteKeerGetoond(void* startParameter)
{
    // The cast is unchecked: the start parameter must be a TSnelZoekParameters or null. The dialog
    // only borrows it, so it must live until done has written to it.
    m_parameters = static_cast<TSnelZoekParameters*>(startParameter);
    if (!m_parameters) return;
    if (!m_parameters->caption.isEmpty()) setWindowTitle(m_parameters->caption);
    bbBestandsbeheer->setHidden(m_parameters->zonderBestandsbeheer);
    SetZoekTekst(m_parameters->tekst);
    ZoekTekst->selectAll();
    ZoekTekst->setFocus();
}

void RegistreerSnelZoekenVenster()
{
    RegistreerSnelZoekDialoog([](QWidget* eigenaar, const QString& caption, QString& soort, QString& tekst) {
        auto* hoofd = qobject_cast<TTavHoofdForm*>(eigenaar);
        // With another kind of owner the result is 0, and the caller's kind and text stay as they
        // were.
        if (!hoofd) return 0;
        // The struct lives on this stack frame for the whole modal call. zonderBestandsbeheer is
        // not given and stays false, so the file management button is offered.
        TSnelZoekParameters parameters{caption, soort, tekst};
        TdlgSnelZoeken* dialoog = nullptr;
        const int resultaat = hoofd->DoeModaleDialoog(dialoog, &parameters);
        soort = parameters.soort;
        tekst = parameters.tekst;
        return resultaat;
    });
}

bool TdlgSnelZoeken::event(QEvent* e)
{
    // The qualified call passes over TTavDlgForm's own handling for this one event; other events,
    // and a deactivation without a warning open, take the normal route.
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}

void TdlgSnelZoeken::Waarschuw(const QString& melding)
{
    // Restoring the earlier value instead of false keeps the flag set for an outer warning when a
    // second one is shown inside it.
    const bool vorig = m_melding;
    m_melding = true;
    ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
    m_melding = vorig;
}
