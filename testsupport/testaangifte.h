#pragma once

// A return built for a test the way the user builds it: a new return, the
// person screen's fields and answers, box cards with amounts in their
// columns, and the full recalculation that loading a return runs. The
// builder writes no item of the calculation store: everything the engine
// computes comes from the pass.
//
//     ibtest::TTestAangifte a;
//     a.Aangever("01061980").Kaart("0110.00", 0, {{3, 30000}}).Herbereken();
//     EXPECT_EQ(Item(0, 0, 444), 30000);

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

class TKaart;

namespace ibtest {

class TTestAangifte {
public:
    // Starts the engine as the program's start-up does (box table, fiscal
    // parameters, every calculation step) and opens a new, empty return.
    TTestAangifte();
    // Forgets the return and the engine's registrations.
    ~TTestAangifte();
    TTestAangifte(const TTestAangifte&) = delete;
    TTestAangifte& operator=(const TTestAangifte&) = delete;

    // The declarant's birth date, "ddmmjjjj".
    TTestAangifte& Aangever(const QString& geboortedatum);
    // A partner with the birth date. The partner situation is the return
    // answer "erggehuwd": "1" married all year (the default), "2" married
    // part of the year, "3" living together; `adres` answers the period at
    // the same address ("a" to "d") and `voorwaarde` the partner conditions.
    TTestAangifte& Partner(const QString& geboortedatum, const QString& situatie = QStringLiteral("1"),
                           const QString& adres = QString(), const QString& voorwaarde = QString());
    // The person's date of death, "ddmmjjjj".
    TTestAangifte& Overleden(int persoon, const QString& datum);
    // The person's form kind: "p" resident (the default), "c" or "m" for a
    // non-resident or a person who moved in or out during the year.
    TTestAangifte& Biljet(int persoon, const QString& letter);
    // Any other answer of the person screen, by number.
    TTestAangifte& PersoonAntwoord(int persoon, int nummer, const QString& antwoord);
    TTestAangifte& AangifteAntwoord(int nummer, const QString& antwoord);
    TTestAangifte& PersoonVeld(int persoon, int nummer, const QString& tekst);
    // An input field of a return screen, such as the allocation screen's
    // amounts for the partner.
    TTestAangifte& Invoer(int persoon, int nummer, int32_t waarde);
    // A row (0..9) of the performance-grant page of the person: the level
    // letter ("M", "H" or "W"), the start year of the study year and the
    // first and last day of the period ("ddmmjjjj").
    TTestAangifte& Studierij(int persoon, int rij, char niveau, int32_t beginjaar, const QString& begin,
                             const QString& einde);
    // A filled card of the box for the person (0 declarant, 1 partner) with
    // amounts by column; `periode` is the card's period text where the box
    // has one ("0101-3112").
    TTestAangifte& Kaart(const QString& box, int persoon, std::initializer_list<std::pair<int, int32_t>> bedragen,
                         const QString& periode = QString());
    // A card the test filled field by field, as the box screen stores it.
    TTestAangifte& Kaart(const TKaart& kaart);
    // Loads the cards and recalculates the whole return.
    TTestAangifte& Herbereken();
};

// The return of the full-recalculation benchmark (declarant and partner,
// married all year: wages, a pension, an own home with its mortgage interest,
// savings), also recalculated by the recalculation dump test; not recalculated.
void BouwBenchmarkAangifte(TTestAangifte& a);

}  // namespace ibtest
