#pragma once

// The annuity calculator: for a mortgage repaid as a 30-year annuity (360
// monthly payments) the monthly payment and, for a chosen calendar year, the
// repayment required within that year, the repayment required up to its end
// and the debt that may remain at its end. The values live while the
// program runs; they use no data of the return.

#include <QString>

#include <array>
#include <cstdint>

struct TAnnuiteitWaarden {
    QString StartdatumHypotheek;  // "ddmmyyyy"
    int32_t Hypotheekschuld = 0;
    long double Rentepercentage = 0;
    int32_t Berekeningsjaar = 0;
    long double Annuiteit = 0;
    long double AflossingInJaar = 0;
    long double AflossingTmJaar = 0;
    long double MaxHypotheekschuld = 0;
    // Per month: debt at the start, interest, repayment, debt after the
    // month; row 0 holds only the loan as its debt after.
    std::array<std::array<long double, 4>, 361> Aflossingsschema{};
};

// The calculator's values of this run.
TAnnuiteitWaarden& AnnuiteitWaarden();

// Fills the results from the inputs. An empty start date becomes 01-01-2013
// and a start year before 2013 is moved to 2013 in the input itself.
void BerekenAnnuiteit(TAnnuiteitWaarden& w);

// The captions of the three year results.
struct TAnnuiteitKoppen {
    QString AflossingInJaar, AflossingTmJaar, MaxHypotheekschuld;
};
TAnnuiteitKoppen AnnuiteitKoppen(int32_t berekeningsjaar);
