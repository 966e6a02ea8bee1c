#pragma once

// The recipients of alimony paid by each person: two records per person with
// the name, address, date of birth, country and personal number that the
// return form prints and the filing writes. A record is used while its use
// mark is filled. The screens of the deductions fill them.

#include <QString>

struct TAlimentatieOntvanger {
    QString Voorletters, Tussenvoegsel, Achternaam;
    QString Straat, Huisnummer, Toevoeging, Postcode, Plaats;
    QString Geboortedatum;  // "ddmmyyyy"
    QString Landcode;
    QString BSN;
    QString Gebruik;  // empty when the record is not used
};

// Record i (0..1) of person p (0..1); ERangeError outside.
TAlimentatieOntvanger& AlimentatieOntvanger(int p, int i);
// Every record empty (a new return, tests).
void ResetAlimentatieOntvangers();
