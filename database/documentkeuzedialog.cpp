/*
 * Supplies the file and group dialogs as callbacks, so that the document operations can ask the
 * user without depending on Qt widgets. RegistreerDocumentKeuzeDialogen has to run before a
 * document is stored: until then the callbacks are empty and StoreDocumentInDatabase returns
 * false.
 */
#include "database/documentkeuzedialog.h"

#include "database/documentkoppelingen.h"
#include "foundation/codekeuzedialog.h"

#include <QFileDialog>
#include <QFileInfo>

std::unique_ptr<QFileDialog> MaakBestandKiesDialoog(const QString& titel, const QString& filter,
                                                    const QString& startBestand)
{
    auto dialoog = std::make_unique<QFileDialog>(nullptr, titel);
    QStringList filters;
    const QStringList delen = filter.split(QLatin1Char('|'));
    // Names and patterns alternate, so "Tekst|*.pdf;*.rtf" becomes "Tekst (*.pdf *.rtf)", the form
    // Qt expects. A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < delen.size(); i += 2)
        filters << delen[i] + QStringLiteral(" (") + QString(delen[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    dialoog->setNameFilters(filters);
    if (!filters.isEmpty())
        dialoog->selectNameFilter(filters.first());
    dialoog->setFileMode(QFileDialog::ExistingFile);
    dialoog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!startBestand.isEmpty()) {
        dialoog->setDirectory(QFileInfo(startBestand).absolutePath());
        dialoog->selectFile(QFileInfo(startBestand).fileName());
    }
    return dialoog;
}

void RegistreerDocumentKeuzeDialogen()
{
    TDocumentKeuzeDiensten diensten;
    diensten.kiesBestand = [](const QString& titel, const QString& filter, const QString& startBestand) {
        auto dialoog = MaakBestandKiesDialoog(titel, filter, startBestand);
        // An empty path stands for a cancelled dialog; the caller tests for that.
        if (dialoog->exec() != QDialog::Accepted || dialoog->selectedFiles().isEmpty())
            return QString();
        return dialoog->selectedFiles().first();
    };
    diensten.kiesDocumentgroep = [](const QString&, const QString& vraag, const QStringList& namen, QString& gekozen) {
        // The title is not used; gekozen receives the chosen name, which the caller turns into a
        // table.
        return MaakKeuze(vraag, namen, true, 0, gekozen);
    };
    diensten.kiesOpslaanAls = [](const QString& voorstel) {
        return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Opslaan als"), voorstel);
    };
    RegistreerDocumentKeuzeDiensten(std::move(diensten));
}
