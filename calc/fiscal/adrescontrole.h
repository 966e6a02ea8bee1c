#pragma once

// The check of a name/address record as the return's address screens and the
// XBRL return keep it: seven texts of at most 255 characters, named after the
// elements under which the record is written.

#include <QString>

struct TAdresRecord {
    QString StraatPostbus;
    QString Huisnummer;
    QString HuisnrToevoeging;
    QString Postcode;
    QString Plaats;
    QString Land;
    QString Regio;
};

// Any field except Land is filled.
bool AdresIsIngevuld(const TAdresRecord& adres);

// Clears `melding`; for a Dutch address the postcode in the record is
// formatted ("1234 AB"). True for an address that is not filled, otherwise
// the outcome of ControleerAdresInhoud.
bool ControleerAdres(TAdresRecord& adres, QString& melding);

// ControleerAdresMetLand with the record's street, house number, addition,
// postcode, place and country.
bool ControleerAdresInhoud(const TAdresRecord& adres, QString& melding);
