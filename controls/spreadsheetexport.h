#pragma once

// Writes a list as a spreadsheet (.xlsx): one heading row and one row per
// record. Texts are always written as texts (a value that begins with "="
// never becomes a formula), whole and decimal numbers as numbers, dates as
// dates. The file is written beside its target and renamed into place.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A text longer than a cell holds (32,767 characters) is written cut to
// that length, and `opmerking` then says how many were cut and where the
// first is; a 0 character in a text is left out.
// False with the reason in `fout` when the file could not be written.
bool SchrijfSpreadsheet(const QString& pad, const QString& werkblad, const QStringList& koppen,
                        const std::vector<QVariantList>& rijen, QString& fout, QString* opmerking = nullptr);
