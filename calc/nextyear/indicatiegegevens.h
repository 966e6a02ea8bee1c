#pragma once

// The figures of the next-year indication: per person 200 values, 64 common
// values, six texts, per person seven one-letter answers and three texts.
// They are filled from the return (VulIndicatieGegevens), edited on the
// next-year screen and stored in the next-year figures document. Cleared by
// InitIndicatie when a return is started and before they are filled.

#include <QString>

#include <array>
#include <cstdint>

namespace ind {
constexpr int AantalWaarden = 200;
constexpr int AantalGemeenschappelijk = 64;
constexpr int EerstePercentage = 48;  // common values 48..63: the declarant's percentage per divisible item
constexpr int AantalTeksten = 6;
constexpr int AantalAntwoorden = 7;
constexpr int AantalPersoonTeksten = 3;

// Texts.
constexpr int TekstGeboorteAangever = 0;
constexpr int TekstGeboortePartner = 1;
constexpr int TekstGeboorteJongsteKind = 2;
constexpr int TekstPartners = 3;

// Answers per person.
constexpr int AntwJonggehandicapt = 0;
constexpr int AntwZelfstandige = 1;
constexpr int AntwGeenZvw = 2;
constexpr int AntwNietVerzekerd = 3;
}  // namespace ind

struct TIndicatieGegevens {
    std::array<std::array<int32_t, ind::AantalWaarden>, 2> Waarden{};
    std::array<int32_t, ind::AantalGemeenschappelijk> Gemeenschappelijk{};
    std::array<QString, ind::AantalTeksten> Teksten;
    std::array<std::array<QString, ind::AantalAntwoorden>, 2> Antwoorden;
    std::array<std::array<QString, ind::AantalPersoonTeksten>, 2> PersoonTeksten;
    bool Partners = false;
    long double Box3Percentage = 0;

    // Value n (0..199) of person p, common value n (0..63); range checked.
    int32_t& Waarde(int persoon, int n);
    int32_t& Gemeen(int n);
};

TIndicatieGegevens& IndicatieGegevens();

// Clears everything; the 16 percentages and the declarant's value 91 become 100.
void InitIndicatie();
