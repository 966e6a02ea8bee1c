/*
 * Edits the filter fields of a document-list record through one form, and converts dates between
 * the record's eight digits and the dashed text of the masked cells. EersteKeerGetoond fills the
 * combos from the database before it selects the record's values in them; that order matters,
 * since a value can be selected only once it is in the list. Sluiten first validates all four
 * dates and only then writes to the record, so a refused date leaves the record untouched. The
 * record belongs to the caller and must outlive the dialog.
 */
#include "shell/selectdocumentendialog.h"

#include "controls/kolomwaarden.h"
#include "controls/maskerinvoerform.h"
#include "foundation/errormessage.h"
#include "database/datamodule.h"
#include "foundation/helpdiensten.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The reason for a failure is dropped here, so a caller cannot tell an empty cell from a wrong
// date by the result. Sluiten therefore calls LeesGetypteDatum itself first, to be able to show
// the message.
QString DatumCelNaarTekst(const QString& cel)
{
    QString datum, fout;
    return LeesGetypteDatum(cel, datum, fout) ? datum : QString();
}

// "01072021" becomes "01-07-2021", which fits the cell's input mask. Any other length gives an
// empty text, so an incomplete date in the record shows as an empty cell.
QString TekstNaarDatumCel(const QString& ddmmyyyy)
{
    if (ddmmyyyy.size() != 8)
        return {};
    return ddmmyyyy.left(2) + QLatin1Char('-') + ddmmyyyy.mid(2, 2) + QLatin1Char('-') + ddmmyyyy.mid(4);
}

namespace {
QLineEdit* DatumCel(QWidget* ouder, const char* naam)
{
    auto* cel = new QLineEdit(ouder);
    cel->setObjectName(QLatin1String(naam));
    // Digits optional in every place: a date typed with fewer digits
    // ("1-7-2021") is read as the date it is.
    cel->setInputMask(QStringLiteral("00-00-0000;_"));
    ZetMaskerCursorBijKlik(cel);
    cel->setFixedWidth(110);
    return cel;
}
}  // namespace

// Only builds the widgets. The combos stay empty here because their entries come from the
// database, which is consulted when the dialog is first shown.
TdlgSelectDocumenten::TdlgSelectDocumenten(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgSelectDocumenten"));
    setWindowTitle(QStringLiteral("Zoek documenten"));
    auto* indeling = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    Bestandsnaam = new QLineEdit(this);
    Bestandsnaam->setObjectName(QStringLiteral("Bestandsnaam"));
    Bestandsnaam->setMaxLength(50);
    Omschrijving = new QLineEdit(this);
    Omschrijving->setObjectName(QStringLiteral("Omschrijving"));
    Omschrijving->setMaxLength(50);
    GewijzigdVan = DatumCel(this, "GewijzigdVan");
    GewijzigdTot = DatumCel(this, "GewijzigdTot");
    AangemaaktVan = DatumCel(this, "AangemaaktVan");
    AangemaaktTot = DatumCel(this, "AangemaaktTot");
    Gebruiker = new QComboBox(this);
    Gebruiker->setObjectName(QStringLiteral("Gebruiker"));
    Soort = new QComboBox(this);
    Soort->setObjectName(QStringLiteral("Soort"));
    LSoort = new QLabel(QStringLiteral("Soort document"), this);
    // Lays two cells out as one "tussen ... en ..." row. The stretch at the end keeps the
    // fixed-width cells together on the left when the dialog is widened.
    auto tussen = [this](QLineEdit* van, QLineEdit* tot) {
        auto* rij = new QHBoxLayout;
        rij->addWidget(new QLabel(QStringLiteral("tussen"), this));
        rij->addWidget(van);
        rij->addWidget(new QLabel(QStringLiteral("en"), this));
        rij->addWidget(tot);
        rij->addStretch();
        return rij;
    };
    velden->addRow(QStringLiteral("Bestandsnaam"), Bestandsnaam);
    velden->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    velden->addRow(QStringLiteral("Gewijzigd"), tussen(GewijzigdVan, GewijzigdTot));
    velden->addRow(QStringLiteral("Aangemaakt"), tussen(AangemaaktVan, AangemaaktTot));
    velden->addRow(QStringLiteral("Gebruiker"), Gebruiker);
    velden->addRow(LSoort, Soort);
    indeling->addLayout(velden);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto* bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbSluiten->setObjectName(QStringLiteral("bbSluiten"));
    auto* bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    knoppen->addWidget(bbSluiten);
    knoppen->addWidget(bbHelp);
    indeling->addLayout(knoppen);
    connect(bbSluiten, &QPushButton::clicked, this, &TdlgSelectDocumenten::Sluiten);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        if (m_rec && HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_rec->HelpOnderwerp);
    });
}

// Runs with the address of the caller's record, which is kept for Sluiten. Without a record the
// combos are not filled and the fields stay empty; the dialog can still be closed.
void TdlgSelectDocumenten::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TOpenDocumentRec*>(startParameter);
    if (!m_rec)
        return;
    // The dialog also works without a database connection: the combos then have no entries, while
    // the text and date conditions remain usable.
    if (TTavDataModule* dm = GetDataModule(); dm && dm->IsVerbonden()) {
        QStringList lijst;
        dm->VulKeuzeLijst(lijst, QStringLiteral("TavGebruikers"), {}, {QStringLiteral("Gebruikersnaam")});
        Gebruiker->addItems(lijst);
        dm->VulKeuzeLijst(lijst, QStringLiteral("TavSoortDocumenten"), {}, {QStringLiteral("Code")});
        Soort->addItems(lijst);
    }
    // With VasteSoorten the caller has fixed the document kinds, so label and combo disappear
    // together. Sluiten tests the same flag and leaves FilterSoort alone, because a hidden combo
    // must not overwrite it.
    Soort->setVisible(!m_rec->VasteSoorten);
    LSoort->setVisible(!m_rec->VasteSoorten);
    Bestandsnaam->setText(m_rec->FilterBestandsnaam);
    Omschrijving->setText(m_rec->FilterOmschrijving);
    GewijzigdVan->setText(TekstNaarDatumCel(m_rec->GewijzigdVan));
    GewijzigdTot->setText(TekstNaarDatumCel(m_rec->GewijzigdTot));
    AangemaaktVan->setText(TekstNaarDatumCel(m_rec->AangemaaktVan));
    AangemaaktTot->setText(TekstNaarDatumCel(m_rec->AangemaaktTot));
    // findText gives -1 for a name that is not in the list; std::max turns that into 0, so the
    // first entry is chosen instead of none. The kind below is treated alike.
    Gebruiker->setCurrentIndex(std::max(0, Gebruiker->findText(m_rec->FilterGebruiker)));
    Soort->setCurrentIndex(std::max(0, Soort->findText(m_rec->FilterSoort)));
}

// Works in two passes, checking and then storing. If "Aangemaakt (tot)" is wrong, even the file
// name typed above it has not reached the record yet. Without a record there is nothing to check
// or store and the dialog closes with result 1.
void TdlgSelectDocumenten::Sluiten()
{
    if (m_rec) {
        // Every date is read before any is taken; what is no date keeps the
        // dialog open, with a message naming the field.
        const std::pair<QLineEdit*, const char*> velden[] = {{GewijzigdVan, "Gewijzigd (van)"},
                                                             {GewijzigdTot, "Gewijzigd (tot)"},
                                                             {AangemaaktVan, "Aangemaakt (van)"},
                                                             {AangemaaktTot, "Aangemaakt (tot)"}};
        for (const auto& [veld, naam] : velden) {
            QString datum, fout;
            // Qt leaves the mask's separators in text(), so an empty cell arrives here as "--" and
            // not as an empty string. LeesGetypteDatum has to accept that as "no date", or the
            // dialog could not be closed with an unused date condition.
            if (LeesGetypteDatum(veld->text(), datum, fout))
                continue;
            ToonMelding(QLatin1String(naam) + QStringLiteral(": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
            veld->setFocus();
            return;
        }
        // The file name and description are stored exactly as typed, spaces included, whereas the
        // user and kind taken from the combos are trimmed.
        m_rec->FilterBestandsnaam = Bestandsnaam->text();
        m_rec->FilterOmschrijving = Omschrijving->text();
        // Reads the cells a second time. The loop above has already accepted these same texts, so
        // the conversion cannot fail here.
        m_rec->GewijzigdVan = DatumCelNaarTekst(GewijzigdVan->text());
        m_rec->GewijzigdTot = DatumCelNaarTekst(GewijzigdTot->text());
        m_rec->AangemaaktVan = DatumCelNaarTekst(AangemaaktVan->text());
        m_rec->AangemaaktTot = DatumCelNaarTekst(AangemaaktTot->text());
        m_rec->FilterGebruiker = Gebruiker->currentText().trimmed();
        if (!m_rec->VasteSoorten)
            m_rec->FilterSoort = Soort->currentText().trimmed();
    }
    done(1);
}
