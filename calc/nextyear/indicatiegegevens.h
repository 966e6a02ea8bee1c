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

// Per person: the periods of the indication year (national insurances,
// health-insurance contribution, a third for the whole year), each
// "ddmm-ddmm" or empty, with their days on a 360-day basis.
struct TIndicatiePeriodes {
    std::array<QString, 3> Periode;
    bool NietVerzekerd = false;  // the first period is empty
    bool GeenZvw = false;        // the second period is empty
    int32_t Soort = 0;           // 2 when one of the flags is set, 1 when both
    std::array<int32_t, 3> Dagen{};
    int32_t DagenVoorAOW = 0;
};

// Per person the credits of the indication year.
struct TIndicatieKortingen {
    int32_t Algemeen = 0;
    int32_t Arbeid = 0;
    int32_t Combinatie = 0;
    int32_t Jonggehandicapt = 0;
    int32_t Ouderen = 0;
    int32_t AlleenstaandeOuderen = 0;
    int32_t GroeneBeleggingen = 0;
    // Spread over the insured days and split.
    int32_t Belasting = 0, AOW = 0, ANW = 0, WLZ = 0;
    int32_t Totaal = 0;
    int32_t Uitbetaalbaar = 0;  // payable parts of the general, labour and combination credits
};

struct TIndicatieGegevens {
    std::array<std::array<int32_t, ind::AantalWaarden>, 2> Waarden{};
    std::array<int32_t, ind::AantalGemeenschappelijk> Gemeenschappelijk{};
    std::array<QString, ind::AantalTeksten> Teksten;
    std::array<std::array<QString, ind::AantalAntwoorden>, 2> Antwoorden;
    std::array<std::array<QString, ind::AantalPersoonTeksten>, 2> PersoonTeksten;
    bool Partners = false;
    long double Box3Percentage = 0;

    // Derived by the indication steps.
    std::array<TIndicatiePeriodes, 2> Periodes;
    bool KindJonger12 = false, KindJonger16 = false, KindJonger6 = false, KindJonger18 = false;
    std::array<bool, 2> CombinatieMarkering{};
    std::array<bool, 2> Box3Herstel{};
    QString PensioenmaandTekst;  // "Pensioenmaand: " and a month, at most 40 characters
    int32_t GezamenlijkTeBetalen = 0;
    std::array<TIndicatieKortingen, 2> Kortingen;

    // Value n (0..199) of person p, common value n (0..63); range checked.
    int32_t& Waarde(int persoon, int n);
    int32_t& Gemeen(int n);
};

TIndicatieGegevens& IndicatieGegevens();

// Clears everything; the 16 percentages and the declarant's value 91 become 100.
void InitIndicatie();

// The indication has been filled from the return: the declarant's birth date
// is known, without which the ages and the credits that depend on them are
// not.
bool IndicatieIngevuld();
