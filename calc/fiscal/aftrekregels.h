#pragma once

// Rule helpers for the personal deductions and additions of box 1 and box 3:
// travel by public transport, the private use of a company car, the notional
// value of an own dwelling and of living in business premises, the value of a
// let dwelling, specific health-care costs and weekend care, study costs and
// study finance, gifts, the annual and reserve room for annuity premiums and
// three general set-off helpers. Whole euros in checked 32-bit integers;
// each rule keeps its own rounding addend.

#include <QString>

#include <cstdint>

// ---------------------------------------------------------------------------
// Travel by public transport
// ---------------------------------------------------------------------------
// Deduction for a one-way distance in km, travel days a week and a period
// "ddmm-ddmm" of 2021; `dagenPeriode` gets the days of the period,
// `reisdagen` the travel days (only for 91 km or more on at most 3 days).
int32_t BerekenReisaftrek(int32_t afstand, int32_t dagenPerWeek, const QString& periode, int32_t& dagenPeriode,
                          int32_t& reisdagen);
void MaximeerReisaftrek(int32_t& bedrag);
int32_t MaximumDagen(const QString& periode1, const QString& periode2);

// ---------------------------------------------------------------------------
// Company car
// ---------------------------------------------------------------------------
int32_t BijtellingNulEmissieAuto(int32_t jaarToelating, int32_t cataloguswaarde, int32_t& meerwaarde);
int32_t BijtellingPercentage(int32_t variant, const QString& soort);

// ---------------------------------------------------------------------------
// Own dwelling and business premises
// ---------------------------------------------------------------------------
int32_t WoningforfaitTabel2021(int32_t waarde, int32_t dagen);
int32_t WoningforfaitTabelB2021(int32_t waarde, int32_t dagen);
int32_t WoningforfaitTabel2020(int32_t waarde, int32_t dagen);
int32_t WoningforfaitVast2021(int32_t waarde, const QString& periode);
int32_t TachtigProcent(int32_t bedrag);

// ---------------------------------------------------------------------------
// Let dwelling in box 3
// ---------------------------------------------------------------------------
// The percentage of the value of a let dwelling by its rent (per mille of the
// value); with `vlag` "j" the rent is fixed at 3.5% of the value.
int32_t LeegwaardeRatio(int32_t jaarhuur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur);
int32_t WaardeVerhuurdeWoning(int32_t jaarhuur, int32_t waarde, const QString& vlag, int32_t& gebruikteHuur);
int32_t AfgebouwdBedrag1345(int32_t bedrag);

// ---------------------------------------------------------------------------
// Specific health-care costs and weekend care
// ---------------------------------------------------------------------------
int32_t BerekenDrempelZorgkosten(int32_t drempelinkomen, int32_t personen);
int32_t InkomensKlasse(int32_t inkomen);
int32_t DrempelGezinshulp(int32_t inkomen);
int32_t VerhogingZorgkosten(int32_t kosten, int32_t drempelinkomen, int32_t aowCode, int32_t& soort);
int32_t DagenMaalDagbedrag(int32_t dagen);
int32_t KilometersMaalTarief(int32_t kilometers);

// ---------------------------------------------------------------------------
// Study costs and study finance
// ---------------------------------------------------------------------------
int32_t AftrekScholingsuitgaven(int32_t kosten, bool gemaximeerd, int32_t& nietAftrekbaar);
QString OpleidingsNiveau(const QString& antwoord);
int32_t AantalMaandenTussen(const QString& van, const QString& tot);
int32_t StudiejaarGrens(int32_t beginjaar, const QString& begindatum, const QString& einddatum, const QString& niveau);

struct TStudieRecord {
    QString Niveau;  // level letter: "m" MBO, "h" HBO, "w" WO
    int32_t Beginjaar = 0;
    QString Begindatum;  // "ddmmyyyy"
    QString Einddatum;
    // Results.
    int32_t Maanden = 0;
    QString Jaartekst;
    int32_t Soort = 0;  // 1/2 start or end outside the school year, 3 up to 2009, 4 from 2015
    int32_t Bedrag = 0;
};
void BepaalStudiefinancieringsjaren(TStudieRecord& studie);
void WisStudieRecord(TStudieRecord& studie);

// ---------------------------------------------------------------------------
// Gifts
// ---------------------------------------------------------------------------
int32_t DrempelGiften(int32_t inkomen);
int32_t MaximumGiften(int32_t inkomen);
int32_t VerhogingCultureleGiften(int32_t giften, int32_t alGebruikt, int32_t personen);

// ---------------------------------------------------------------------------
// Annual and reserve room for annuity premiums
// ---------------------------------------------------------------------------
int32_t Premiegrondslag2021(int32_t inkomen);
int32_t DeelDoorJaardeler(int32_t bedrag, int32_t jaar);
int32_t BerekenJaarruimte2021(int32_t aowCode, int32_t inkomen, int32_t omTeRekenen, int32_t dotatieFOR,
                              int32_t factorA, int32_t& omgerekend, int32_t& totaleVermindering,
                              int32_t& brutoRuimte, int32_t& factorADeel);

// The figures of the annual room of an earlier year as entered.
struct TJaarruimteInvoer {
    int32_t Inkomen = 0;
    int32_t FactorA = 0;
    int32_t OmTeRekenen = 0;
    int32_t DotatieFOR = 0;
    int32_t OverigeVermindering = 0;
    int32_t EerderBenut = 0;
    int32_t IngevoerdeRuimte = 0;  // entered room that replaces the computed one when positive
};
// The annual room of an earlier year as computed, and its use.
struct TJaarruimteJaar {
    int32_t Premiegrondslag = 0;
    int32_t BrutoRuimte = 0;
    int32_t FactorADeel = 0;
    int32_t Omgerekend = 0;
    int32_t TotaleVermindering = 0;
    int32_t Ruimte = 0;
    int32_t Onbenut = 0;
    int32_t OvergebrachteRuimte = 0;  // the room carried forward
    int32_t Benut = 0;
    int32_t Restruimte = 0;
};
// For a year of 2000..2021 (range error otherwise).
void BerekenJaarruimteJaar(TJaarruimteJaar& jaar, const TJaarruimteInvoer& invoer, int32_t jaartal);
int32_t BenutRuimte(TJaarruimteJaar& jaar, int32_t bedrag);
int32_t BerekenReserveringsruimte(const QString& geboortedatum, int32_t onbenutteJaarruimten,
                                  int32_t premiegrondslag, int32_t& vlag);

// ---------------------------------------------------------------------------
// Set-off helpers
// ---------------------------------------------------------------------------
int32_t Verreken(int32_t bedrag, int32_t beschikbaar, int32_t& rest);
// d = max(0, a - b): gives max(0, min(ruimte, d) - e), `overschot` max(0, d - ruimte).
int32_t BeperkTotRuimte(int32_t a, int32_t b, int32_t ruimte, int32_t e, int32_t& overschot);
int32_t EvenredigVerschil(int32_t a, int32_t b, int32_t c);
