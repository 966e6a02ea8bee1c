#pragma once

// The capitalised value of a usufruct ("vruchtgebruik") or of a periodic
// payment ("uitkering"), by the fixed factor tables of the gift and
// inheritance valuation: lifelong on one life, on the longest living of two
// persons, until the first of two dies, or independent of any life, and
// optionally for a limited number of years. All amounts are whole euros in
// checked 32-bit arithmetic; an overflow raises EIntOverflow.

#include <QString>

#include <array>
#include <cstdint>

namespace kapitalisatie {

// The highest age of each row of the temporary life table, and its 13
// columns: the percentage of one year's amount for each year in the 5-year
// bands 1-5 .. 56-60 of the duration and, last, for each year beyond 60.
struct TTijdelijkRij {
    int32_t totLeeftijd;
    std::array<int32_t, 13> procent;
};
extern const std::array<TTijdelijkRij, 17> TijdelijkLevenTabel;
extern const std::array<int32_t, 13> TijdelijkVastTabel;

}  // namespace kapitalisatie

// The annual yield of a usufruct: 4 % of the full-ownership value.
int32_t JaarlijksVruchtgebruik(int32_t waarde);
// The factor of a life-dependent payment by age (below 0 as 0, above 120 as 120).
int32_t LevensFactor(int32_t leeftijd);
// Lifelong on one life; a woman ("v") counts five years younger.
int32_t WaardeEenLeven(int32_t bedrag, int32_t leeftijd, const QString& geslacht);
// Lifelong on two lives: the longest living counts the lower age less 10,
// until the first death the higher age plus 5.
int32_t WaardeTweeLevens(int32_t bedrag, int32_t leeftijd, int32_t leeftijdAnder, bool langstlevende);
// The percentage of one year's amount for a temporary life-dependent payment.
int32_t PercentageTijdelijkLeven(int32_t leeftijd, int32_t jaren);
int32_t WaardeTijdelijkLeven(int32_t bedrag, int32_t leeftijd, int32_t jaren, const QString& geslacht);
int32_t WaardeTijdelijkTweeLevens(int32_t bedrag, int32_t leeftijd, int32_t leeftijdAnder, int32_t jaren,
                                  bool langstlevende);
// The percentage for a temporary payment independent of life.
int32_t PercentageTijdelijkVast(int32_t jaren);
int32_t WaardeTijdelijkVast(int32_t bedrag, int32_t jaren);
// The value of the dialog: kind 0 independent of life, 1 one life, 2 two
// lives, any other 0. A usufruct first takes its annual yield of the amount.
int32_t WaardeVruchtgebruik(int32_t bedrag, int32_t soort, int32_t jaren, const QString& geslacht, bool vruchtgebruik,
                            bool langstlevende, int32_t leeftijdAnder, int32_t leeftijd);
