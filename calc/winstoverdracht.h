#pragma once

// The steps that connect the return's calculation with figures kept outside
// the calculation store: the enterprises' annual accounts are added into the
// profit inputs of their owners (WisResultatenPerPersoon), the profit totals
// and the difference between capital comparison and profit and loss account
// are derived (BerekenVerschilKapitaalvergelijking), the profit warnings of
// the pre-send check are set (ControleerWinstgegevensPersoon), the
// household's capital comparison is computed (BerekenVermogensvergelijking)
// and this year's figures are copied into the next-year indication
// (VulIndicatieGegevens).

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class TOnderneming;
class TRekenStappen;

// Per person the profit warning flags 0..13 and the difference text.
struct TWinstGegevens {
    std::array<std::array<bool, 14>, 2> Vlaggen{};
    std::array<QString, 2> VerschilTekst;
    // The declarant's end-of-year own-home amount kept by the person-data
    // step: with the take-over flag the amount of the card ending on
    // 31 December, otherwise the amount of the other kind. Registered by the
    // package that keeps it; unregistered it gives 0.
    std::function<int32_t(bool overname)> Eindejaarbedrag;
};
TWinstGegevens& WinstGegevens();
void ResetWinstGegevens();

// The messages of the profit warnings (flags 1..13) and the box each one
// points to; the pre-send check reports them.
struct TWinstMelding {
    int Vlag;
    const char* Tekst;
    const char* Rubriek;
};
inline constexpr std::array<TWinstMelding, 10> kWinstMeldingen = {{
    {1, "Investeringsaftrek Nederland aangifte wijkt af van bijlage", ""},
    {2, "Investeringsaftrek Antillen aangifte wijkt af van bijlage", ""},
    {3, "Desinvesteringsaftrek aangifte wijkt af van bijlage", ""},
    {7, "Geen aansluiting kap.verg/resultatenrekening", "0805.00"},
    {8, "Geen Winst-aangifte gekozen/vastgesteld", ""},
    {9, "Activa/passiva einde jaar niet gelijk", ""},
    {10, "Activa/passiva begin jaar niet gelijk", ""},
    {11, "Negatief bedrag bij onttrekkingen in contanten", "0814.00"},
    {12, "Negatief bedrag bij onttrekkingen in natura", "0816.00"},
    {13, "Negatief bedrag bij andere onttrekkingen", "0814.50"},
}};

// Division of the enterprise's capital and result between the persons by the
// statement level of its link record: the capital shares in the link record,
// the profit shares in the share record, and what remains in figures 41-43.
void VerdeelOndernemingsresultaat(TOnderneming& onderneming);
// A person's share of the enterprise's capital (i 0 at the start, 1 at the
// end) and of its result (i 0 this year, 1 last year), as the division left them.
int32_t OndernemingKapitaalAandeel(const TOnderneming& onderneming, int persoon, int i);
int32_t OndernemingWinstaandeel(const TOnderneming& onderneming, int persoon, int i);
// The person's sums in the share record (capital at the start and the end,
// this year's profit share) and the person's two capital shares in the link record.
void TelResultaatregels(TOnderneming& onderneming, int persoon);
// Counts one enterprise of the kind for the person.
void TelOnderneming(int persoon, int soortCode, const QString& antwoord);

void WisResultatenPerPersoon();
void BerekenVerschilKapitaalvergelijking(int persoon);
// True when no flag is set.
bool ControleerWinstgegevensPersoon(int persoon);
void BerekenVermogensvergelijking();
// Clears the next-year indication and fills it with this year's figures;
// with the take-over flag the figures carried forward to next year.
void VulIndicatieGegevens(bool overname);

// The person answered that the fiscal balance at the start of the year
// deviates from last year's return ("j" in person answer 85): the fiscal
// start-of-year column of the balance is then sent with the return.
bool AfwijkendBeginvermogen(int persoon);

// Registers rows 3, 5 and 12 of the full recalculation.
void RegistreerWinstoverdrachtStappen(TRekenStappen& stappen);
