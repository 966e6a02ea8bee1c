#pragma once

// Postcodes, address completeness, e-mail addresses and licence plates.

#include <QString>

// "1234 AB": a digit 1-9, three digits, two upper-case letters (after keeping
// only 0-9 and A-Z; lower-case letters are dropped, not converted).
bool IsGeldigePostcode(const QString& tekst);
// Upper-cased and filtered; "1234 AB" when that is a valid postcode.
QString FormatteerPostcode(const QString& tekst);

// The country is empty or the Netherlands ("Nederland", "NL", "NLD", "NED").
bool IsNederland(const QString& land);

// Checks an address; `meldingen` gets every problem, each followed by line
// feed and carriage return. True when there is none.
bool ControleerAdresMetLand(const QString& straat, const QString& huisnummer, const QString& toevoeging,
                            QString& meldingen, const QString& land, const QString& plaats,
                            const QString& postcode);
bool ControleerAdresVelden(const QString& straat, const QString& huisnummer, const QString& toevoeging,
                           QString& meldingen, const QString& landcode, const QString& plaats,
                           const QString& postcode);

bool IsGeldigEmailadres(const QString& tekst);

// "12-ABC-3", "ABC-123", "AB-12-34"; a plate that does not have six letters
// and digits is left as it is.
void FormatteerKenteken(QString& kenteken);
