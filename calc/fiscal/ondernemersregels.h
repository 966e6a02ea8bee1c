#pragma once

// Rule helpers for the profit of an enterprise: the entrepreneur's
// deductions, the SME profit exemption, the investment deductions (small-scale,
// energy, environment) with their qualifying tests, the check of the
// notification number of an investment and the tonnage regime for sea
// shipping. Whole euros in checked 32-bit integers; each rule keeps its own
// rounding addend.

#include <QString>

#include <cstdint>

// Entrepreneur's deductions.
int32_t BerekenDotatieFOR(int32_t winst);
int32_t Zelfstandigenaftrek(bool volledig);
int32_t Startersaftrek(int32_t aantal, const QString& antwoord, bool volledig);
int32_t StartersaftrekArbeidsongeschiktheid(int32_t winst, const QString& antwoord);
int32_t SenOAftrek(const QString& antwoord, int32_t ingevuld);
int32_t Stakingsaftrek(int32_t eerderGebruikt, int32_t stakingswinst);
int32_t BerekenMeewerkaftrek(int32_t urenPartner, int32_t winst);
int32_t MKBWinstvrijstelling(int32_t winstNaAftrek);
int32_t Twaalfprocent(int32_t bedrag);

// Investment deductions. Scheme 0 small-scale, 1 energy and environment.
bool TeltMeeVoorInvesteringsaftrek(int32_t regeling, int32_t bedrag, bool geforceerd);
bool BovenKIADrempel(int32_t totaal);
int32_t BerekenKIA2021(int32_t totaal);
int32_t BerekenKIA2020(int32_t totaal);
long double KIAPercentage2021(int32_t totaal);
long double KIAPercentage2020(int32_t totaal);
void MaximeerKIA(int32_t& bedrag);
long double EIAPercentage2021(bool vlag);
long double EIAPercentage2020(bool vlag);
long double MIAPercentage(const QString& categorie, bool vlag);
// False (valid) only for exactly 10 characters: `letter` ("E" energy, "M"
// environment) followed by nine digits.
bool MeldingsnummerOngeldig(const QString& nummer, const QString& letter);

// Tonnage regime.
int32_t AantalDagenPeriode2021(const QString& periode);
int32_t TonnageWinstPerDag(int32_t nettoTonnage, int32_t tariefBoven50000);
// Profit for the period in euros; `centenPerDag` the profit a day in cents.
int32_t StaffelBedragNaarDagen(const QString& soort, int32_t nettoTonnage, const QString& periode, int32_t& dagen,
                               int32_t& centenPerDag);
