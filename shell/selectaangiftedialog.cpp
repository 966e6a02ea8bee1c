/*
 * Builds and runs a modal form that edits one search record in place. EersteKeerGetoond receives
 * the caller's record and Toon copies it to the screen; nothing flows back until Ok has read both
 * date fields successfully. The clear button goes through Toon as well, with an empty record, so
 * it changes only the screen and can still be cancelled. The caller learns the outcome from the
 * result code and, after 1, from its own record.
 */
#include "shell/selectaangiftedialog.h"

#include "controls/kolomwaarden.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The parent given owns the field, so nobody deletes it by hand. The object name equals the member
// name, which lets the field be found by name. Datumveld builds on this and narrows the length
// afterwards.
QLineEdit* Tekstveld(QWidget* ouder, const char* naam)
{
    auto* veld = new QLineEdit(ouder);
    veld->setObjectName(QLatin1String(naam));
    veld->setMaxLength(255);
    return veld;
}

// The validator only limits which characters can be typed: "99-99-9999" and a half-typed "1-7"
// both get through. Whether the text is a date is decided in Ok.
QLineEdit* Datumveld(QWidget* ouder, const char* naam)
{
    QLineEdit* veld = Tekstveld(ouder, naam);
    veld->setMaxLength(10);
    veld->setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
    veld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), veld));
    return veld;
}

// Puts dashes in the record's eight-character date: "01072021" becomes "01-07-2021". A text of
// another length is returned unchanged, so an empty condition stays an empty field.
QString DatumTonen(const QString& d)
{
    return d.size() == 8 ? d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4) : d;
}

}  // namespace

TdlgSelectAangifte::TdlgSelectAangifte(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgSelectAangifte"));
    setWindowTitle(QStringLiteral("Zoeken van aangiften"));
    auto* indeling = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    kgNaam = Tekstveld(this, "kgNaam");
    kgKlant = Tekstveld(this, "kgKlant");
    kgSofi = Tekstveld(this, "kgSofi");
    kgBestandsnaam = Tekstveld(this, "kgBestandsnaam");
    kgStartWijz = Datumveld(this, "kgStartWijz");
    kgEindWijz = Datumveld(this, "kgEindWijz");
    form->addRow(QStringLiteral("Achternaam "), kgNaam);
    form->addRow(QStringLiteral("Klantnummer"), kgKlant);
    form->addRow(QStringLiteral("Sofinummer "), kgSofi);
    form->addRow(QStringLiteral("Bestandsnaam"), kgBestandsnaam);
    auto* datums = new QHBoxLayout;
    datums->addWidget(new QLabel(QStringLiteral("tussen"), this));
    datums->addWidget(kgStartWijz);
    datums->addWidget(new QLabel(QStringLiteral("en"), this));
    datums->addWidget(kgEindWijz);
    form->addRow(QStringLiteral("Gewijzigd"), datums);
    cmbHuidigeTaak = new QComboBox(this);
    cmbHuidigeTaak->setObjectName(QStringLiteral("cmbHuidigeTaak"));
    cmbAangifteMedium = new QComboBox(this);
    cmbAangifteMedium->setObjectName(QStringLiteral("cmbAangifteMedium"));
    form->addRow(QStringLiteral("Huidige taak"), cmbHuidigeTaak);
    form->addRow(QStringLiteral("Aangiftemedium"), cmbAangifteMedium);
    indeling->addLayout(form);

    auto* groep = new QGroupBox(QStringLiteral("Interpretatie zoekvoorwaarden"), this);
    groep->setObjectName(QStringLiteral("ergORofAND"));
    auto* groepIndeling = new QVBoxLayout(groep);
    rbAND = new QRadioButton(QStringLiteral("Aan ALLE zoekvoorwaarden voldoen (AND)"), groep);
    rbOR = new QRadioButton(QStringLiteral("Aan ÉÉN der zoekvoorwaarden voldoen (OR)"), groep);
    groepIndeling->addWidget(rbAND);
    groepIndeling->addWidget(rbOR);
    indeling->addWidget(groep);
    cbxInstellingen = new QCheckBox(QStringLiteral("Beperkingen uit het instellingenscherm handhaven"), this);
    cbxInstellingen->setObjectName(QStringLiteral("cbxInstellingen"));
    indeling->addWidget(cbxInstellingen);

    auto* knoppen = new QHBoxLayout;
    bbLeegmaken = new QPushButton(QStringLiteral("leegmaken"), this);
    bbLeegmaken->setObjectName(QStringLiteral("bbLeegmaken"));
    bbOk = new QPushButton(QStringLiteral("&OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    // Buttons in a QDialog are auto-default unless told otherwise. Switching that off for these
    // three leaves bbOk as the one that Enter presses from a text field.
    for (QPushButton* k : {bbLeegmaken, bbAnnuleren, bbHelp}) k->setAutoDefault(false);
    knoppen->addWidget(bbLeegmaken);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    knoppen->addWidget(bbHelp);
    indeling->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, [this] { Ok(); });
    // Result 2 differs from QDialog's own Rejected (0), so callers must compare with the number
    // and not treat each non-zero result as a confirmation.
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbLeegmaken, &QPushButton::clicked, this, [this] {
        TSelectAangifteRec leeg;
        // Toon ticks the box only for "j", so emptying this text makes sure it ends unticked,
        // whatever value a new record starts with.
        leeg.InstellingenHandhaven.clear();
        Toon(leeg);
        cmbHuidigeTaak->setCurrentIndex(0);
        cmbAangifteMedium->setCurrentIndex(0);
    });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Bestandsbeheer_database"));
    });
}

// Keeps the pointer and not a copy: the record must stay alive until the dialog is closed, because
// Ok writes through it. With a null parameter the fields show a default record and Ok has nowhere
// to store the input.
void TdlgSelectAangifte::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TSelectAangifteRec*>(startParameter);
    Toon(m_rec ? *m_rec : TSelectAangifteRec{});
}

void TdlgSelectAangifte::Toon(const TSelectAangifteRec& rec)
{
    kgNaam->setText(rec.Achternaam);
    kgKlant->setText(rec.Klantnummer);
    kgSofi->setText(rec.SofiNummer);
    kgBestandsnaam->setText(rec.Bestandsnaam);
    kgStartWijz->setText(DatumTonen(rec.GewijzigdVan));
    kgEindWijz->setText(DatumTonen(rec.GewijzigdTot));
    int index = 0;
    // After the call index tells whether the code was found; a negative value makes the first
    // entry current, so the combo does not stay without a selection. The medium combo below
    // follows the same pattern.
    VulTakenCombo(cmbHuidigeTaak, rec.TaakCode, index, true);
    if (index < 0) cmbHuidigeTaak->setCurrentIndex(0);
    // Medium counts only while MediumGezet is set. Without it an empty text is looked up, so a
    // leftover value in the record is not shown as a condition.
    VulAangifteMediumCombo(cmbAangifteMedium, rec.MediumGezet ? rec.Medium : QString(), index);
    if (index < 0) cmbAangifteMedium->setCurrentIndex(0);
    (rec.OfEnAnd == 1 ? rbOR : rbAND)->setChecked(true);
    // Any text other than exactly "j", the empty one included, shows as unticked; Ok writes back
    // "j" or "n".
    cbxInstellingen->setChecked(rec.InstellingenHandhaven == QLatin1String("j"));
}

// Both dates are read into locals before the record is touched. A mistake in the second date
// therefore leaves every field of the record as it was, not half updated.
void TdlgSelectAangifte::Ok()
{
    // The dates as the grids' date columns read them: "1-7-2021" is 1 July;
    // what is no date keeps the dialog open with a message naming the field.
    QString van, tot;
    // Each pair ties a field to the local that receives its date. The loop stops at the first
    // field that fails, so the user gets one message at a time and the cursor stands in the field
    // to correct.
    for (const auto& [veld, datum] : {std::pair{kgStartWijz, &van}, std::pair{kgEindWijz, &tot}}) {
        QString fout;
        if (!LeesGetypteDatum(veld->text(), *datum, fout)) {
            ToonMelding(QStringLiteral("Ongeldige datum bij \"Gewijzigd\": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
            veld->setFocus();
            return;
        }
    }
    if (m_rec) {
        TSelectAangifteRec& rec = *m_rec;
        rec.Achternaam = kgNaam->text().trimmed();
        rec.Klantnummer = kgKlant->text().trimmed();
        rec.SofiNummer = kgSofi->text().trimmed();
        rec.Bestandsnaam = kgBestandsnaam->text().trimmed();
        // Stores what LeesGetypteDatum delivered and not the typed text, which may have fewer
        // digits or other separators than DatumTonen expects on the next opening.
        rec.GewijzigdVan = van;
        rec.GewijzigdTot = tot;
        rec.TaakCode = TaakCodeUitCombo(cmbHuidigeTaak);
        // The medium is handed over as a position in the combo, not as text, so this depends on
        // the order in which VulAangifteMediumCombo added the entries.
        ZetSelectMedium(rec, cmbAangifteMedium->currentIndex());
        rec.OfEnAnd = rbOR->isChecked() ? 1 : 0;
        rec.InstellingenHandhaven = cbxInstellingen->isChecked() ? QStringLiteral("j") : QStringLiteral("n");
    }
    done(1);
}
