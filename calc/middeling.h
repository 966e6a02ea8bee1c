#pragma once

// Income averaging: a person's box-1 income of three consecutive years is
// averaged, tax and premium are recomputed on the average with each year's
// rates, and what was levied above the recomputed amount plus a threshold is
// given back. Periods start in 2016 up to 2020. The per-year figures live in
// one process-wide block (two rows of 30 values per year 2016..2022), which
// the next-year document stores; the results go into the person's inputs
// 6419..6430.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace md {
constexpr int EersteJaar = 2016;
constexpr int LaatsteJaar = 2022;
constexpr int AantalJaren = LaatsteJaar - EersteJaar + 1;  // 7
constexpr int AantalWaarden = 30;
constexpr int RijBytes = 2 * AantalWaarden * 4;  // 240: one year, both persons
constexpr int BlokBytes = AantalJaren * RijBytes;  // 1,680

// Values of a row (numbered from 1).
constexpr int Jaar = 1;
constexpr int Inkomen = 2;
constexpr int Geheven = 3;
constexpr int AftrekBuitenland = 4;
constexpr int BelastingGemiddeld = 5;
constexpr int PremieGemiddeld = 6;
constexpr int TotaalGemiddeld = 7;
constexpr int AOWCode = 8;
constexpr int EigenBelastingEnPremie = 9;
constexpr int AOWMaand = 10;
constexpr int PositieInTijdvak = 30;

constexpr int AntwoordTijdvak = 12075;  // the person's period letter "a".."e"
}  // namespace md

struct TMiddelingsblok {
    // [year - 2016][person][value - 1]
    std::array<std::array<std::array<int32_t, md::AantalWaarden>, 2>, md::AantalJaren> Rijen{};
    // Per person and possible first year: "j" when that period was chosen.
    std::array<std::array<QString, md::AantalJaren>, 2> Uitgevoerd;

    // Value n (1..30) of the person's row of a year (2016..2022); range checked.
    int32_t& Waarde(int jaar, int persoon, int n);
    QString& MiddelingUitgevoerd(int persoon, int eersteJaar);
};

// The one block; ResetMiddelingsblok (start-up, tests) zeroes it.
TMiddelingsblok& Middelingsblok();
void ResetMiddelingsblok();

// Rates and limits of an averaging year.
struct TMiddelingsjaar {
    long double TariefSchijf1 = 0, TariefSchijf2 = 0, TariefSchijf1Vanaf2020 = 0, TariefSchijf3 = 0, TopTarief = 0;
    long double AOW = 0, Anw = 0, Wlz = 0;
    int32_t GrensSchijf1 = 0;
    int32_t BreedteSchijf2 = 0;
    int32_t GrensVanaf2020 = 0;
    int32_t BreedteSchijf2Voor1946 = 0;
    int32_t GrensVanaf2020Voor1946 = 0;
    int32_t BreedteVolgende = 0;
    int32_t BreedteVolgendeVoor1946 = 0;
    int32_t Premiegrens = 0;
    int32_t PremiegrensVoor1946 = 0;
};
const TMiddelingsjaar& Middelingsjaar(int jaar);  // 2016..2022; range error otherwise

// Clears block and answers and writes each year into value 1 of both rows.
void InitMiddeling();

int32_t BelastingMiddelingsjaar(int32_t inkomen, int jaar, bool geborenVoor1946);
int32_t PremieMiddelingsjaar(int32_t inkomen, int jaar, bool geborenVoor1946, bool aowLeeftijd);

void ZetMiddelingstijdvak(int persoon);
void BerekenMiddeling(int persoon, int eersteJaar);
void BerekenMiddelingPersoon(int persoon);

QString MiddelingsbronTekst(int jaar);
QString NeemMiddelingsjaarOverUitAangifte(int persoon, int jaar);

// ---------------------------------------------------------------------------
// Stored assessments as a source of a year's figures. The client database
// lies beside the calculation, so the program registers the look-ups; every
// value reaches the database as a bound parameter.
// ---------------------------------------------------------------------------
struct TMiddelingAanslag {
    int32_t ID = 0;
    QString AanslagCode;    // kind of assessment
    QString Aanslagnummer;
    int32_t BelastbaarBedrag = 0;  // box-1 income
    int32_t Belasting = 0;         // levied box 1
    int32_t Tariefaanpassing = 0;  // the reduction of the levied figure
    int32_t AftrekEldersBlst = 0;  // reduction for foreign income
    QString Datum;                 // "ddmmyyyy"
};
struct TMiddelingDiensten {
    // GetAanslag: the assessment with that ID; false when there is none.
    std::function<bool(const QString& id, TMiddelingAanslag& aanslag)> getAanslag;
    // The client's income-tax assessments (tax kind 110) of a year, newest first.
    std::function<QList<TMiddelingAanslag>(int32_t klantID, int jaar)> aanslagenVanKlant;
    // The shared pick list: the index chosen, -1 when cancelled.
    std::function<int(const QString& titel, const QStringList& regels)> kiesUitLijst;
};
TMiddelingDiensten& MiddelingDiensten();
void ResetMiddelingDiensten();

QString NeemMiddelingsjaarOverUitAanslag(const QString& aanslagID, int persoon, int jaar);
// Lets the user choose the source of a year's figures; `melding` gets the
// message to show (empty on cancel).
void NeemMiddelingsgegevensOver(int persoon, int jaar, QString& melding);

// The averaging block's bytes in stored order (one 240-byte row per year).
QByteArray MiddelingsrijBytes(int jaar);
void ZetMiddelingsrijBytes(int jaar, const QByteArray& bytes);
