#pragma once

// Box-3 legal-redress planning: for one year from 2017 to 2022 the box-3
// levy by the statutory method (fixed asset mix) against the levy by the
// savings variant (actual asset categories at their own flat yields), and
// the refund the redress gives, in total or per partner. With a partner the
// split of the base that leaves the lowest tax can be searched. The inputs
// live while the program runs; the results are the box-3 year records of the
// calculation engine.

#include <QString>

#include <cstdint>

struct TBox3Jaar;

struct TPlanBox3Invoer {
    int32_t Jaar = 2021;
    int32_t Spaargeld = 0;
    int32_t OverigBezit = 0;
    int32_t Schulden = 0;
    QString MetPartner;  // "j" or "n"
    long double PercNaarPartner = 0;
    int32_t BedragNaarPartner = 0;
    int32_t EindBelasting = 0;
};

// The planning's inputs of this run.
TPlanBox3Invoer& PlanBox3();
// The first show: figures, partner choice, percentage and amount cleared, year 2021.
void WisPlanBox3(TPlanBox3Invoer& p);

// The shown results of one year, named as the window shows them.
struct TPlanBox3Resultaat {
    int32_t BelastbaarVermogen = 0, NaHeffingvrij = 0, FictiefRendement = 0, Belasting = 0;
    int32_t NaHeffingvrijA = 0, FictiefRendementA = 0, BelastingA = 0;
    int32_t NaHeffingvrijP = 0, FictiefRendementP = 0, BelastingP = 0;
    int32_t RendementSpaargeld = 0, RendementOverigBezit = 0, SchuldenNaDrempel = 0, RendementSchulden = 0,
            ForfaitairRendement = 0;
    long double RendementsPerc = 0;
    int32_t SpaarInkomen = 0, SpaarBelasting = 0;
    int32_t SpaarInkomenA = 0, SpaarBelastingA = 0, SpaarInkomenP = 0, SpaarBelastingP = 0;
    int32_t Teruggaaf = 0, TeruggaafA = 0, TeruggaafP = 0;
    long double PercSpaargeld = 0, PercOverigBezit = 0, PercSchulden = 0;
};
TPlanBox3Resultaat PlanBox3Resultaat(const TBox3Jaar& jaar);

bool MetPartner(const TPlanBox3Invoer& p);
// Every year 2017..2022 is compared with the inputs; the chosen year's
// statutory tax less its refund is the tax left to pay.
void BerekenPlanBox3(TPlanBox3Invoer& p);
// The percentage to the partner (0.00 up to under 100 in steps of 0.01)
// that leaves the lowest tax; the lowest percentage wins among equals.
void OptimaliseerPlanBox3(TPlanBox3Invoer& p);
// Takes the figures of the open return: partners from its first period row,
// savings, other assets and debts of that row's section and block, and with
// a partner the partner's share of the savings-and-investments base.
void HaalPlanBox3UitAangifte(TPlanBox3Invoer& p);

// What the window shows beside the figures.
struct TPlanBox3Opmaak {
    bool Voorlopig = false;  // "voorlopige cijfers"
    QString KopHuidig, KopSpaarvariant, KopRechtsherstel;
    QString RendementSpaargeld, RendementOverigBezit, RendementSchulden;
    QString BelastingRegel;  // "Belasting 30%" or "Belasting 31%"
    bool PerPersoon = false;  // columns per partner, the optimiser shown
    QString PercTekst;        // "(= ...%)"
    bool PercAan = false;     // "Toebedeeld aan partner (%)" enabled
    bool BedragAan = false;   // "of bedrag" and the percentage text enabled
};
TPlanBox3Opmaak PlanBox3Opmaak(const TPlanBox3Invoer& p, const TPlanBox3Resultaat& r);

// The dialog's and its button panel's colours (0x00BBGGRR) for the main
// window's colour-scheme letter; false for a letter that leaves them as they
// are. "S" takes the system's colours and is left to the window.
bool PlanBox3Kleuren(QChar letter, uint32_t& dialoog, uint32_t& paneel);
