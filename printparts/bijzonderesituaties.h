#pragma once

// Sections of the "Specificaties" part and the report on special situations
// (separated private assets, deviating premium liability, Belgian
// employment and, in the report, the revision interest), the private use of
// business cars and the addition for living in a business building.

#include <QByteArray>
#include <QString>

#include <utility>

void SchrijfBijzondereSituaties(int sectie, int persoon);
void SchrijfRevisierente(int persoon);
// The input print's special premium liability (box 4000.00): the entered
// premium-income corrections, the three periods and the residence-country
// factor for the long-term care insurance; nothing without any of them.
void SchrijfPremieplichtInvoer(int persoon);
// The person byte's low 7 bits are the person.
void SchrijfPriveGebruikAuto(int persoonByte);
void SchrijfWonenInBedrijfspand(int persoonByte);

// Street, house number and addition; postcode, place and country: two
// lines, each trimmed.
std::pair<QString, QString> MaakAdresRegels(const QString& straat, const QString& huisnummer,
                                            const QString& toevoeging, const QString& postcode, const QString& plaats,
                                            const QString& land);
// Private kilometres followed by "km"; empty for zero or less.
QByteArray KmTekst(int64_t km);
// "  (<n>%)"; empty when the car's percentage is fixed.
QByteArray PercentageTekst(int64_t percentage, bool vast);
