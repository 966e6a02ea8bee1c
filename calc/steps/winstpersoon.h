#pragma once

// The per-person profit steps of the main pass: the profit period, the
// subtotals and input totals of the enterprise figures, the old-age reserve
// allocation and its release, the entrepreneur's deductions with the
// self-employed deduction not yet realised in earlier years, the small-business
// profit exemption and the partner remuneration; and the smaller steps of the
// main pass beside them: the ten-times-average levy, the annuity-premium items
// and the wage items.

#include <QString>

#include <cstdint>

class TRekenStappen;

// The self-employed deduction not realised in the years 2012..2020: nine rows
// per person, stored in the return's side table of that name.
struct TNietBenutteAftrekRij {
    int32_t Bedrag = 0;
    int32_t Benut = 0;
    int32_t Rest = 0;
    int32_t Jaar = 0;
};
constexpr int NietBenutteAftrekRijen = 9;
TNietBenutteAftrekRij NietBenutteAftrek(int persoon, int rij);
void ZetNietBenutteAftrek(int persoon, int rij, const TNietBenutteAftrekRij& waarde);

// The explanation texts of a person (profit in the accounts; ten-times-average
// levy). Cleared with the store.
QString WinstToelichting(int persoon);
QString TienmaalGemiddeldeToelichting(int persoon);

void BerekenWinstPersoon(int persoon);
void BepaalWinstDagen(int persoon);
void BerekenInvoerTotalen(int persoon);
void BerekenWinstSubtotalen(int persoon);
void BerekenWinstUitOnderneming(int persoon);
void BerekenOndernemersaftrek(int persoon);
void BerekenOverschotTienmaalGemiddelde(int persoon);
// The person's fifty relation rows: marks, excess amounts and their totals.
void VerwerkRelatieRijen(int persoon);
void BoekLijfrenteItems();
void BerekenLoonItems();

void RegistreerWinstPersoonStappen(TRekenStappen& stappen);
