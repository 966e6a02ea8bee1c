#pragma once

// The tax credits of one person and their split over the tax part and the
// premium parts (AOW, Anw, Wlz). The split fractions stay unrounded, except
// for the reduction and the maximum of the labour credit.

#include "foundation/checkedint.h"

#include <QString>

#include <cstdint>

// One credit with its parts (extended values).
struct THeffingskorting {
    long double Bedrag = 0;
    long double Belasting = 0;
    long double AOW = 0;
    long double Anw = 0;
    long double AOWAnw = 0;
    long double Wlz = 0;
    long double BedragMinBelasting = 0;
    // Copies of the parts; the credit distribution writes its prorated parts
    // back here, the print reads them.
    long double KopieAOW = 0;
    long double KopieAnw = 0;
    long double KopieWlz = 0;
    long double KopieBelasting = 0;
};

// Entries of the credit record.
namespace hk {
constexpr int Algemeen = 0;
constexpr int Arbeid = 1;
constexpr int Combinatie = 3;
constexpr int Ouderen = 7;
constexpr int AlleenstaandeOuderen = 8;
constexpr int JongGehandicapten = 9;
constexpr int GroeneBeleggingen = 10;
constexpr int Levensloop = 12;
constexpr int AfbouwAlgemeen = 13;
constexpr int Totalen = 14;
constexpr int AfbouwArbeid = 15;
constexpr int MaximumArbeid = 16;
}  // namespace hk

using THeffingskortingRecord = ib::BereikArray<THeffingskorting, 0, 16>;

// The single credits.
int32_t BerekenAlgemeneHeffingskorting(int32_t inkomen, int32_t& afbouw);
int32_t BerekenArbeidskorting(int32_t arbeidsinkomen, int32_t maximum, int32_t& afbouw);
int32_t MaximumArbeidskortingPercentage(long double& percentage);
int32_t MaximumArbeidskortingAOW(int32_t aowCode, int32_t maand);
int32_t BerekenCombinatiekorting(int32_t arbeidsinkomen, int32_t andereVoorwaarde);
int32_t BerekenOuderenkorting(int32_t inkomen);
int32_t BerekenLevensloopverlofkorting(int32_t opgenomen, int32_t eerderGenoten, int32_t deelnamejaren);
int32_t HeffingskortingGroeneBeleggingen(int32_t vrijgesteld);
int32_t Uitbetaling1333(int32_t bedrag);
// The credits used of the total credits `totaal`, whose tax part is
// `belastingdeel`: the tax part up to the tax in the levy `heffing`, the rest
// (the premium part) up to the premiums in it (`premies`); what finds no levy
// of its own is not used.
int32_t GebruikteHeffingskorting(int32_t totaal, int32_t belastingdeel, int32_t heffing, int32_t premies);
int32_t BeperkUitbetaling1333(int32_t bedrag, QStringView geboortedatum, int32_t& vlag);

// The arguments of BerekenHeffingskortingen.
struct THeffingskortingInvoer {
    bool Jonggehandicapt = false;
    bool AlleenstaandeOuder = false;
    bool Combinatiekorting = false;
    int32_t InkomenAlgemeen = 0;
    int32_t LevensloopJaren = 0;
    int32_t LevensloopGenoten = 0;
    int32_t LevensloopOpgenomen = 0;
    // Senior condition: the month in which pension age is reached; with a
    // pension-age code of 64 and this 0 no senior credit is given.
    int32_t OuderenVoorwaarde = 0;
    int32_t GroeneBeleggingen = 0;
    int32_t AOWCode = 0;
    int32_t InkomenOuderen = 0;
    int32_t CombinatieVoorwaarde = 0;
    int32_t Arbeidsinkomen = 0;
};

// Clears the record, fills the credits and splits them.
void BerekenHeffingskortingen(THeffingskortingRecord& record, const THeffingskortingInvoer& invoer);
void SplitsHeffingskortingen(THeffingskortingRecord& record);
// Scales the labour credit's copied parts up to `bedrag` and recomputes the
// total of the tax parts.
void BeperkHeffingskortingen(long double bedrag, THeffingskortingRecord& record);
