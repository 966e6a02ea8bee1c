#pragma once

// The tax rules of the following year (2022) for the next-year indication,
// and the formulas of the 2022 allowances and annuity rooms. The parameters
// of the year are set once by InitIndicatieParameters (start of a return and
// the partner step); the rules are small formulas over whole euros, each with
// its own rounding written as ChkTrunc(x + addend). A result that does not
// fit 32 bits raises ERangeError.

#include <QString>

#include <cstdint>

// ---------------------------------------------------------------------------
// Parameters of 2022
// ---------------------------------------------------------------------------
struct TIndicatieParameters {
    int32_t Zelfstandigenaftrek = 0;
    int32_t Startersaftrek = 0;
    int32_t MaximumReisaftrek = 0;
    int32_t FranchiseLijfrente = 0;
    int32_t MaximumPremiegrondslag = 0;
    int32_t MinimumDrempelZorgkosten = 0;
    int32_t InkomensgrensZorgkosten = 0;
    int32_t VerhogingZorgkosten = 0;        // percent
    int32_t VerhogingZorgkostenOuder = 0;   // percent
    int32_t InkomensgrensVerhoging = 0;
    int32_t DrempelStudiekosten = 0;
    int32_t MinimumDrempelGiften = 0;
    int32_t EersteSchijfgrens = 0;
    int32_t EersteSchijfgrensOuder = 0;  // older than 75
    int32_t BreedteTweedeSchijf = 0;
    int32_t BreedteTweedeSchijfOuder = 0;
    int32_t HeffingvrijVermogen = 0;
    int32_t HeffingvrijVermogenSamen = 0;
    int32_t Schuldendrempel = 0;
    int32_t SchuldendrempelSamen = 0;
    int32_t AlgemeneHeffingskorting = 0;
    int32_t ArbeidskortingGrens1 = 0, ArbeidskortingGrens2 = 0, ArbeidskortingStap1 = 0;
    int32_t ArbeidskortingGrens3 = 0, ArbeidskortingMaximum = 0;
    int32_t CombinatiekortingGrens = 0;
    long double CombinatiekortingPercentage = 0;
    int32_t CombinatiekortingMaximum = 0;
    int32_t Jonggehandicaptenkorting = 0;
    int32_t OuderenkortingGrens = 0;
    int32_t Ouderenkorting = 0;
    int32_t AlleenstaandeOuderenkorting = 0;
    // Notional rental value: upper limits and rates in hundredths of a percent.
    int32_t ForfaitGrens[5] = {};
    int32_t ForfaitTarief[5] = {};
};

// The one instance; ResetIndicatieParameters (tests) clears it.
TIndicatieParameters& IndicatieParameters();
void ResetIndicatieParameters();
void InitIndicatieParameters();

// ---------------------------------------------------------------------------
// Entrepreneur, deductions, box 3 (results in whole euros)
// ---------------------------------------------------------------------------
int32_t ZelfstandigenaftrekVolgjaar(bool onder65);
int32_t StartersaftrekVolgjaar(bool vanToepassing, const QString& antwoord, bool onder65);
int32_t MKBWinstvrijstellingVolgjaar(int32_t winst);
int32_t TerbeschikkingsvrijstellingVolgjaar(int32_t inkomen);
int32_t BegrensReisaftrek(int32_t bedrag);
int32_t AftrekGeenOfGeringeSchuld(int32_t overschot);
int32_t EigenwoningforfaitVolgjaar(int32_t waarde, int32_t dagen);
int32_t SchuldendrempelVolgjaar(int32_t schulden, bool tweePersonen);
int32_t HeffingVrijVermogenVolgjaar(bool tweePersonen);
// The bracket figures behind the benefit of box 3 of 2022: the base in each
// bracket, the savings and investments of the first two brackets, and the
// five yields (savings 1, investments 1, savings 2, investments 2, bracket 3).
struct TBox3SchijvenVolgjaar {
    int32_t Deel[3] = {};
    int32_t Sparen1 = 0, Beleggen1 = 0, Sparen2 = 0, Beleggen2 = 0;
    int32_t Rendement[5] = {};
};
int32_t VoordeelBox3Volgjaar(int32_t grondslag, TBox3SchijvenVolgjaar* schijven = nullptr);
int32_t DrempelStudiekosten();
int32_t VerhogingZorgkostenVolgjaar(int32_t kosten, int32_t drempelinkomen, int32_t personen, int32_t leeftijdPartner,
                                    int32_t leeftijd);
int32_t DrempelZorgkosten(int32_t inkomen, int32_t personen);
int32_t AftrekbareGiften(int32_t inkomen, int32_t giften, int32_t& drempel);

// ---------------------------------------------------------------------------
// Tax, premiums and contribution
// ---------------------------------------------------------------------------
int32_t EersteSchijfgrensVolgjaar(int32_t leeftijd);
int32_t BovengrensTweedeSchijf();
int32_t BelastingBox1Volgjaar(int32_t inkomen, int32_t leeftijd);
int32_t Tariefsaanpassing(int32_t inkomen, int32_t posten, int32_t& b, int32_t& c);
int32_t BelastingBox2Volgjaar(int32_t inkomen);
int32_t BelastingBox3Volgjaar(int32_t inkomen);
int32_t PremieVolksverzekeringenVolgjaar(int32_t inkomen, long double aowFractie);

// The premiums of a person whose insurance or state-pension age changes in
// the year: the income up to the first bracket limit, each premium applied to
// the part that belongs to its own insured days (360-day basis).
struct TPremieDagen {
    int32_t AOW = 360;
    int32_t ANW = 360;
    int32_t WLZ = 360;
};
struct TPremies {
    int32_t AOW = 0, ANW = 0, WLZ = 0;
    int32_t Totaal() const;
};
TPremies PremiesMetPeriodes(int32_t inkomen, int32_t leeftijd, const TPremieDagen& dagen);

int32_t MaximumBijdrageinkomenZvwVolgjaar();
int32_t BijdrageZvwVolgjaar(int32_t inkomen);

// ---------------------------------------------------------------------------
// Credits
// ---------------------------------------------------------------------------
int32_t AlgemeneHeffingskortingVolgjaar(int32_t inkomen);
int32_t ArbeidskortingVolgjaar(int32_t inkomen, int32_t maximum);
int32_t CombinatiekortingVolgjaar(int32_t inkomen, int32_t overig);
int32_t OuderenkortingVolgjaar(int32_t inkomen);
// `geboortedatum` "ddmmyyyy".
int32_t UitbetaalbaarDeelKorting(int32_t korting, const QString& geboortedatum, bool volledigVoor1963);

// A credit split into its tax and premium parts in the proportion of the
// rates of the first bracket; the parts add up to the credit.
struct TKortingDelen {
    int32_t Belasting = 0, AOW = 0, ANW = 0, WLZ = 0;
};
TKortingDelen VerdeelKortingen(int32_t korting, bool aowLeeftijd);

// ---------------------------------------------------------------------------
// Annuity rooms
// ---------------------------------------------------------------------------
int32_t PremiegrondslagVolgjaar(int32_t inkomen);
int32_t JaarruimteVolgjaar(int32_t leeftijd, int32_t premiegrondslag, int32_t pensioenaangroei, int32_t overig);
// The same, also giving the gross room, the pension-accrual part and the
// total reduction (accrual part + other) for the print.
int32_t JaarruimteVolgjaar(int32_t leeftijd, int32_t premiegrondslag, int32_t pensioenaangroei, int32_t overig,
                           int32_t& bruto, int32_t& aangroeiDeel, int32_t& vermindering);
// 17% of the base rounded up, limited to `maximum` and to the legal cap (the
// higher cap within ten years of the state-pension age).
int32_t ReserveringsruimteLijfrente(const QString& geboortedatum, int32_t maximum, int32_t grondslag);

QString TekstFactorJaarruimte();
QString TekstFactorPensioenaangroei();
QString TekstPercentageTariefsaanpassing();
QString TekstTariefBox2Volgjaar();

// ---------------------------------------------------------------------------
// Allowances of 2022
// ---------------------------------------------------------------------------
constexpr int32_t ZorgtoeslagStandaardpremieVolgjaar = 1749;
constexpr int32_t ZorgtoeslagDrempelVolgjaar = 22356;
constexpr int32_t ZorgtoeslagVermogensgrensVolgjaar = 88273;

// norm = threshold x rate on threshold / 100 + income above x rate above / 100
// (truncated); result = premium - norm rounded half up, 0 below 24.
int32_t ToeslagNaNormpremie(int32_t standaardpremie, int32_t inkomen, int32_t drempel, int32_t& normpremie,
                            long double percentageBoven, long double percentageDrempel);
int32_t ZorgtoeslagFormuleAlleen(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                 long double factor, const QString& letter);
int32_t ZorgtoeslagFormulePartners(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                   long double factor1, long double factor2, const QString& letter1,
                                   const QString& letter2);
struct TZorgtoeslagIndicatie {
    int32_t Aangever = 0;  // the declarant alone
    int32_t Partner = 0;   // the partner alone
    int32_t Samen = 0;     // both together
    int32_t Normpremie = 0;
};
TZorgtoeslagIndicatie ZorgtoeslagIndicatie(int32_t inkomen1, int32_t inkomen2, int32_t vermogen1, int32_t vermogen2);
int32_t VermogensgrensIndicatie(bool partners);

struct TKindgebondenBudget {
    int32_t Basis = 0;       // the amount for the number of children
    int32_t Verhoging = 0;   // older children and single parent
    int32_t Vermindering = 0;
    // The parts of the increase.
    int32_t AlleenstaandeOuder = 0;
    int32_t Kinderen16en17 = 0;
    int32_t Kinderen12tot16 = 0;
};
int32_t KindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t kinderenTot12, TKindgebondenBudget& uit,
                                 bool alleenstaand, int32_t kinderen16en17, int32_t kinderen12tot16);

// Whole euros of the reimbursable costs of one kind of care.
int32_t MaximaleOpvangkosten(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang);

// Rent allowance (amounts per month with cents).
long double BasishuurHuurtoeslag(int32_t huishouden, int32_t inkomen, int32_t leeftijd);
long double DeelBoven(long double grens, long double bodem, long double huur);
struct THuurtoeslagInvoer {
    int32_t Huishouden = 1;  // number of persons
    int32_t Inkomen = 0;
    long double Huur = 0;    // per month
    int32_t Leeftijd1 = 0;
    int32_t Leeftijd2 = 0;
    bool MetPartner = false;
    bool AndereReden = false;  // a young household that still counts the higher rents
    int32_t BijzondereMarkering = 0;
    int32_t Uitsluiting = 0;
};
struct THuurtoeslagDelen {
    long double Basishuur = 0;
    long double A = 0, B = 0, C = 0;
    long double Maand = 0;
    int32_t Jaar = 0;
};
THuurtoeslagDelen BerekenHuurtoeslagDelen(const THuurtoeslagInvoer& invoer);
