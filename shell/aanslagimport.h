#pragma once

// Taking the assessments that the client database holds for the declarant
// and the partner into the return's cards: provisional income-tax and
// health-insurance assessments become cards of "5000.10", "5001.00" or
// "5020.00", with the formatted assessment number as their text.

#include "database/aanslagen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TTavDataModule;

// The text with only its digits and the letters "H" and "W".
QString AanslagnummerCijfers(const QString& tekst);

// The stored, not deleted, assessments of the client and year of the four
// tax codes that the return takes (110, 125, 180, 190); computed ones are
// left out.
std::vector<TAanslagRec> LeesImportAanslagen(TTavDataModule& dm, qint32 klantID, qint32 jaar);

// One row of the import list: what it shows and what the import reads back.
struct TImportAanslag {
    QString Naam;
    QString Nummer;   // formatted
    QString Middel;   // abbreviation of the tax code
    QString Soort;    // description of the assessment kind
    QString Datum;    // "dd-mm-yyyy"
    qint32 Belastbaar = 0;
    qint32 Belasting = 0;
    qint32 Voorheffing = 0;
    qint32 Overig = 0;
    qint32 TeBetalen = 0;
    qint32 KlantID = 0;
};
// False for a tax code that the list does not show.
bool MaakImportAanslag(const QString& naam, const TAanslagRec& aanslag, TImportAanslag& rij);

// Whether the assessment number is on a card of the three codes already.
// Numbers of fewer than 8 digits never are.
bool AanslagAanwezig(const QString& nummer);

// The question asked when an assessment is on a card already: the answer is
// the chosen option (0 replace, 1 keep both, 2 skip) or -1 when cancelled.
using TKeuzeVraag = std::function<int(const QString& toelichting, const QString& vraag, const QString& opties)>;

// The card position for the assessment, made when needed; 0 to stop the
// import (skipped, cancelled, or the store is full: "De kaartenbak is vol").
int ZoekOfMaakAanslagKaart(const QString& letter, const QString& nummer, const QString& code, const TKeuzeVraag& vraag);

struct TImportResultaat {
    QString Code;     // the card code of the last row handled
    int Persoon = 0;  // 0 declarant, 1 partner
    QStringList Regels;
};
// Writes the rows into cards of the declarant (klant0) or the partner
// (klant1), in order; rows of other clients are skipped. Stops at the first
// row that gets no card.
void ImporteerAanslagen(const std::vector<TImportAanslag>& rijen, qint32 klant0, qint32 klant1,
                        const TKeuzeVraag& vraag, TImportResultaat& resultaat);
