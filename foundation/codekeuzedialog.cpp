/*
 * Puts the code tables in front of the user: the table lookups supply the texts for a combo or a
 * modal list, and the text the user picks is looked up again to get its letter or task code.
 * KiesVerzendwijze follows that path through MaakKeuze, so the position in the filtered list is
 * used only to preselect a row. KiesBestand builds its filter with KiesBestandFilter and tests the
 * picked path with IsToegestaneKeuze afterwards.
 */
#include "foundation/codekeuzedialog.h"

#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/tekstfuncties.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

bool MaakKeuze(const QString& melding, const QStringList& lijst, bool verplicht, int positie, QString& gekozen,
               QWidget* ouder)
{
    QDialog dialoog(ouder);
    dialoog.setWindowTitle(melding);
    auto* indeling = new QVBoxLayout(&dialoog);
    indeling->addWidget(new QLabel(melding, &dialoog));
    auto* keuzes = new QListWidget(&dialoog);
    keuzes->setObjectName(QStringLiteral("keuzes"));
    keuzes->addItems(lijst);
    if (positie >= 0 && positie < lijst.size()) keuzes->setCurrentRow(positie);
    // Wide enough for the longest choice, without a horizontal scroll bar.
    keuzes->setMinimumWidth(keuzes->sizeHintForColumn(0) + 2 * keuzes->frameWidth() + 24);
    indeling->addWidget(keuzes);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialoog);
    indeling->addWidget(knoppen);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &dialoog, &QDialog::reject);
    QObject::connect(keuzes, &QListWidget::itemDoubleClicked, &dialoog, &QDialog::accept);
    // OK can be pressed while no row is current, for instance with an empty list; that counts as
    // cancelled, and gekozen keeps the caller's value.
    if (dialoog.exec() != QDialog::Accepted || !keuzes->currentItem()) return false;
    gekozen = keuzes->currentItem()->text();
    return !(verplicht && gekozen.isEmpty());
}

void VulAangifteMediumCombo(QComboBox* combo, const QString& letter, int& index)
{
    combo->clear();
    combo->addItems(VerzendwijzeNamen());
    // An empty or unknown letter gives -1, which leaves the combo without a selection instead of
    // on its empty first entry.
    index = VerzendwijzeIndex(letter);
    combo->setCurrentIndex(index);
}

void KiesVerzendwijze(const QString& huidig, const QString& uitgesloten, QString& gekozen, QWidget* ouder)
{
    // Set before the dialog runs, so that cancelling, or a name without a letter, leaves the
    // current medium chosen.
    gekozen = huidig.left(1);
    int positie = 0;
    const QStringList lijst = KeuzeVerzendwijzen(huidig, uitgesloten, positie);
    QString naam;
    if (MaakKeuze(QStringLiteral("Wijze van verzenden"), lijst, false, positie, naam, ouder)) {
        const QString letter = VerzendwijzeLetterBijNaam(naam);
        if (!letter.isEmpty()) gekozen = letter;
    }
}

void VulTakenCombo(QComboBox* combo, int taakCode, int& index, bool totVerzenden)
{
    combo->clear();
    // TakenLijst sets index while it builds the list, so the selection can only be made after this
    // call.
    combo->addItems(TakenLijst(taakCode, totVerzenden, index));
    combo->setCurrentIndex(index);
}

int TaakCodeUitCombo(const QComboBox* combo) { return TaakCodeUitTekst(combo->currentText()); }

QString KiesBestandFilter(const QString& vasteNaam, const QString& omschrijving, const QString& extensie)
{
    // The extension may come with or without its dot: ".xml" and "xml" both give "(*.xml)".
    const QString ext = extensie.startsWith(QLatin1Char('.')) ? extensie.mid(1) : extensie;
    if (!vasteNaam.isEmpty()) return omschrijving + QStringLiteral(" (") + vasteNaam + QStringLiteral(")");
    return omschrijving + QStringLiteral(" (*.") + ext + QStringLiteral(")");
}

bool IsToegestaneKeuze(const QString& pad, const QString& vasteNaam)
{
    // Only the file name is compared, ignoring case; the folder is free.
    if (vasteNaam.isEmpty() || Hoofdletters(QFileInfo(pad).fileName()) == Hoofdletters(vasteNaam)) return true;
    ErrorMessage(QStringLiteral("U kunt hier alleen het bestand ") + vasteNaam + QStringLiteral(" selecteren."),
                 TMsgDlgType::mtWarning, mb::OK, false, 0);
    return false;
}

QString KiesBestand(const QString& vasteNaam, const QString& omschrijving, const QString& extensie,
                    const QString& startMap, int helpContext, QWidget* ouder)
{
    QFileDialog dialoog(ouder, QString(), startMap, KiesBestandFilter(vasteNaam, omschrijving, extensie));
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    dialoog.setDefaultSuffix(extensie.startsWith(QLatin1Char('.')) ? extensie.mid(1) : extensie);
    dialoog.setOption(QFileDialog::ReadOnly, false);
    if (helpContext != 0) dialoog.setProperty("helpContext", helpContext);
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) return {};
    const QString pad = dialoog.selectedFiles().first();
    // A refused file gives the same empty text as a cancelled dialog, but the user has then
    // already seen the message.
    return IsToegestaneKeuze(pad, vasteNaam) ? pad : QString();
}
