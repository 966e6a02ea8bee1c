#pragma once

// The allowance formulas that the allowance steps call: the rules of 2021
// (health care, childcare, basic rent, child budget) and the next-year rules
// of 2022. They live with the fiscal rules of their year; the package that
// builds them registers them here at start-up, so that the allowance steps
// do not depend on where they are built. A formula that is not registered
// gives 0 (no allowance) and leaves its outputs at 0.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// Outputs of the health-care formulas.
struct TZorgtoeslagUit {
    bool VermogenBoven = false;         // the asset test failed
    int32_t ToeslagVoorToets = 0;       // allowance before the asset test
    int32_t Normpremie = 0;
    int32_t Deeldoor = 0;               // divisor of the couple's allowance
    std::array<int32_t, 2> Standaardpremie{};
};

// Outputs of the childcare reimbursement.
struct TOpvangUit {
    long double Uurprijs = 0;  // the hourly rate that counts
    long double Uren = 0;      // the compensated hours
    int32_t Kosten = 0;        // the costs of care per month
};

// Arguments and outputs of the 2022 rent-allowance parts.
struct THuurDelenIn {
    int32_t Leden = 0;           // household members besides the declarant
    int32_t Inkomen = 0;
    long double Huur = 0;        // rent including service costs
    int32_t LeeftijdAangever = 0;
    int32_t LeeftijdPartner = 0;
    bool MetPartner = false;
    bool Ouderen = false;
    bool MetKind = false;
    int32_t VermogenBovenGrens = 0;
};
struct THuurDelenUit {
    long double Basishuur = 0;
    long double DeelA = 0, DeelB = 0, DeelC = 0;
    long double Totaal = 0;      // per month
    int32_t Jaarbedrag = 0;      // per year
    long double MaximaleHuur = 0;
};

struct TToeslagRegels {
    // 2021.
    std::function<int32_t(int32_t inkomen, int32_t maanden, int32_t vermogenBoven, const QString& verzekerd,
                          long double aandeel, TZorgtoeslagUit& uit)>
        zorgtoeslagAlleenstaande;
    std::function<int32_t(int32_t inkomen, int32_t maanden, int32_t vermogenBoven, const QString& verzekerd1,
                          const QString& verzekerd2, long double aandeel1, long double aandeel2, TZorgtoeslagUit& uit)>
        zorgtoeslagMetPartner;
    std::function<int32_t(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang,
                          TOpvangUit& uit)>
        vergoedeUrenKinderopvang;
    std::function<int32_t(int tabel, int32_t inkomen, bool eersteKind)> percentageKinderopvangtoeslag;
    std::function<long double(int32_t huishouden, int32_t inkomen, int32_t leeftijd)> berekenBasishuur;
    std::function<int32_t(int32_t inkomen, int32_t vermogen, int32_t onder12, int32_t alleenstaand, int32_t van16tot17,
                          int32_t van12tot15, std::array<int32_t, 5>& uit)>
        berekenKindgebondenBudgetBedrag;

    // 2022.
    std::function<int32_t(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang)>
        maximaleOpvangkosten;
    std::function<int32_t(int32_t inkomen, int32_t vermogen, int32_t onder12, std::array<int32_t, 5>& uit,
                          int32_t alleenstaand, int32_t van16tot17, int32_t van12tot15)>
        kindgebondenBudgetBedrag;
    std::function<int32_t(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie, long double factor,
                          const QString& verzekerd)>
        zorgtoeslagFormuleAlleen;
    std::function<int32_t(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie, long double factor1,
                          long double factor2, const QString& verzekerd1, const QString& verzekerd2)>
        zorgtoeslagFormulePartners;
    std::function<void(const THuurDelenIn& in, THuurDelenUit& uit)> berekenHuurtoeslagDelen;
    std::function<long double(int32_t huishouden, int32_t inkomen, int32_t leeftijd)> basishuurHuurtoeslag;
};

// The registered formulas; each package fills in its own members at start-up.
TToeslagRegels& ToeslagRegels();
void ResetToeslagRegels();
