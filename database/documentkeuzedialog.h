#pragma once

// The dialogs that storing and showing documents ask the user through: the
// file-open dialog, the choice of a document group and "Opslaan als".

#include <QString>

#include <memory>

class QFileDialog;

// The file-open dialog of a title and a filter of the form
// "Name|*.a;*.b|Name|*.c": existing files only, the first filter selected,
// startBestand (when given) preselected in its folder.
std::unique_ptr<QFileDialog> MaakBestandKiesDialoog(const QString& titel, const QString& filter,
                                                    const QString& startBestand);

// Registers the dialogs with the document operations (start-up).
void RegistreerDocumentKeuzeDialogen();
