#pragma once

// What page 2010.00 shows of a substantial-interest row beside the fields
// the user types: whether the row goes into the send file, and the check of
// the company's RSIN with the eleven test.

#include <QString>

namespace ib {
class TRecordBytes;
}

// Empty, or digits (grouped with blanks or dots) that pass the eleven test.
bool IsGeldigeRsin(const QString& rsin);
// The row's send state: empty for a row without a company name (it is not
// sent), "Incorrect RSIN" when its RSIN fails the eleven test, otherwise
// "In verzending".
QString AandeelhoudingVerzendTekst(const ib::TRecordBytes& rij);
