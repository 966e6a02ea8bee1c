#pragma once

// Fiscal partnership and calculation variants. Before every recalculation
// the answers of the person screen decide how the two persons are computed:
// whether they are fiscal partners and for which part of the year, who files
// a C-form or an M-form, who qualifies as a foreign taxpayer, how many days
// each period covers and, from all that, the calculation section of each
// person (0 alone, 1 as fiscal partners, 2 as non-qualifying foreign
// taxpayer). The explanation texts for the screens and the print and the
// list of calculation variants are made on the way.
//
// The partner state read by every step (FiscalePartnerStatus,
// PartnerKeuzeStatus, Berekeningsvariant, the C/M and qualifying flags, the
// pension-age codes, the migration direction) is kept in RekenToestand(); the
// ages at 1 January in
// Codetotalen().Leeftijd; everything else here.

#include "foundation/checkedint.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class TRekenStappen;

// ---------------------------------------------------------------------------
// The answers of the person screen that these steps read and write, by their
// screen names. Return answers are 11001 + n, person answers 12001 + n.
// ---------------------------------------------------------------------------
struct TSchermAntwoord {
    std::string_view Naam;
    int Nummer;
};

inline constexpr std::array<TSchermAntwoord, 22> kSchermAntwoorden = {{
    // Return answers.
    {"ERgvorigjaarPartner", 11018},      // fiscal partners with this person last year
    {"rgkinderenookvanpartner", 11022},  // "j" same child, "g" no child, "a" other child
    {"ErgFiscaaljaar", 11035},           // choice for fiscal partnership for the whole year
    {"erggehuwd", 11036},                // partner situation "1".."4"
    {"ERGPeriodeInschrijf", 11037},      // period at the same address "a".."d"
    {"ERGNotarisED", 11038},             // one of the partner conditions met
    {"ClZelfdeMigratieDA", 11016},       // computed: same migration date
    // Person answers.
    {"ClGetrouwdNEDperA", 12001},        // computed: married in the Dutch period
    {"ClZelfdeAdresNEdPerA", 12002},     // computed: same address in the Dutch period
    {"ClPartnersVerdeelNedA", 12003},    // computed: partners for the allocation in the Dutch period
    {"EUWoonland", 12004},               // computed: lived in an EU/EEA country
    {"ClMeerdan6MaandenNedA", 12006},    // computed: partners more than six months in the Dutch period
    {"ErgGeslacht", 12007},              // "m" / "v"
    {"ErgBiljet", 12010},                // form letter chosen
    {"ErgGeenGEbDatumA", 12032},         // birth date only estimated
    {"ErgAangOnderh", 12069},            // supported by the parents more than six months
    {"RgNedBelastingAang", 12076},       // income or assets in the Netherlands
    {"RgWoondeInAang", 12077},           // lived in Belgium / Suriname / Aruba
    {"rgGBRGIBCYP_EU_Aang", 12078},      // GBR, GIB and CYP count as EU
    {"RgBinBelPlichtAaang", 12079},      // qualifying foreign taxpayer
    {"RgMigratieA", 12080},              // "i" immigration, "e" emigration
    {"NederlandsInkomen", 12081},        // computed: Dutch-income mark
}};

// The number of a screen name of the table; 0 for an unknown name.
constexpr int SchermAntwoordNummer(std::string_view naam)
{
    for (const TSchermAntwoord& a : kSchermAntwoorden)
        if (a.Naam == naam) return a.Nummer;
    return 0;
}

// Previous-year situation codes of the declarant, taken over from last year.
constexpr int AntwoordVorigJaarSituatie = 12101;
constexpr int AntwoordVorigJaarHuishouden = 12102;

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------
struct TBerekeningsvariantGegevens {
    bool SituatieCompleet = false;
    bool HeeftMigratiepersoon = false;
    int32_t OffsetEerstePeriode = 0;  // block offsets of the first and second period in time
    int32_t OffsetTweedePeriode = 0;
    int32_t GegevensNiveau = 0;       // 0..3
    int32_t PartnerSoort = 0;         // 0 none, 1 living together, 2 married
    uint32_t HuwelijkseSituatie = 0;  // erggehuwd: 1..4, 0 when not numeric
    QString WoonadresKeuze;           // ERGPeriodeInschrijf
    QString PartnervoorwaardenGelden; // "j", "n" or empty
    QString KopieNotaris;
    QString KopieVorigJaarPartner;
    bool HeelJaarMarkering = false;   // whole-year mark of the partner situation
    bool HeelJaarPartners = false;    // state = 2
    ib::BereikArray<bool, 0, 1> GeenHuishouding;
    bool NietPartner = false;
    bool PartnerGeldig = false;
    bool ToonPartnerGegevens = false;
    bool PartnerIsOudste = false;
    bool IsDeeljaarPartner = false;
    bool AnderKindPartner = false;
    bool ZelfdeMigratiedatum = false;
    bool GezamenlijkeVariantGeforceerd = false;
    ib::BereikArray<bool, 0, 1> GeenKwalMetNLInkomen;
    ib::BereikArray<QString, 0, 1> Geboortedatum;   // normalised
    ib::BereikArray<QString, 0, 1> JongsteKindOnder12;  // "j" / "n"
    // Whose child fields (initials 10037, birth date 10038) the person
    // claims: a partner who shares the declarant's child claims the
    // declarant's, a part-year partner with a child of his own his own.
    std::array<int, 2> KindVanPersoon{0, 1};
    ib::BereikArray<QString, 0, 1> Verdragsland;        // "j" / "n" / empty

    // Texts for screens and print.
    QString FiscaalPartnerschapTekst;
    QString SituatieTekst;
    QString JaarpartnerKeuzeTekst;
    QString MigratieTekst;
    QString AlleenCMTekst;
    QString TeBetalenTekst;
    ib::BereikArray<QString, 0, 1> KwalificatieTekst;
    ib::BereikArray<QString, 0, 1> ProrataTekst;      // at most 25
    ib::BereikArray<QString, 0, 1> EinddatumTekst;    // at most 25
    ib::BereikArray<QString, 0, 1> LeeftijdKindTekst;

    // The office index of a tax-office number (the tax-office table);
    // unregistered: 0 (unknown).
    std::function<int(int32_t kantoornummer)> ZoekBelastingkantoor;
};

TBerekeningsvariantGegevens& BerekeningsvariantGegevens();
// Back to the start state, the registered office lookup included (tests).
void ResetBerekeningsvariantGegevens();
// Clears what the partner and variant steps derived from the open return,
// so that a new or loaded return keeps nothing of the previous one; the
// office lookup that start-up registered stays.
void WisBerekeningsvariantGegevens();

// ---------------------------------------------------------------------------
// The steps, in the order BepaalBerekeningsvarianten runs them.
// ---------------------------------------------------------------------------
void BepaalBerekeningsvarianten();
void BepaalPartnersituatie();
void BepaalBiljetsoorten();
void BepaalJaarpartnerKeuze();
void BepaalRekensecties();
void BepaalVariantLijst();
void ZetSectieCodes();

// Parts of step 4.
void BepaalKwalificatie();
void BepaalMigratieperiodes();
void BepaalPeriodeDagen();
void BepaalBuitenlandsePartnercode();

// ---------------------------------------------------------------------------
// Queries and helpers
// ---------------------------------------------------------------------------
QString FiscaalPartnerschapTekst();
bool IsFiscaalPartner();
// The last recalculation could compute the return: the declarant's birth
// date is valid, the partner situation is answered far enough, and a fiscal
// partner has a valid birth date (the data level is 3).
bool BerekeningMogelijk();
bool FiscalePartnersGekozen();
bool FiscalePartnersHeelJaar(int persoon);
int HeeftWaardenFiscalePartnerSectie();
QString EinddatumTekst(int persoon);
int BelastingkantoorVanPersoon(int persoon);
int PeriodeRij(int offset);
int PeriodeOffset(int rijcode);
QString DagErna(const QString& datum);
QString DagErvoor(const QString& datum);

// The first eight characters; an estimated birth date on 1 January becomes
// 1 July of the birth year.
QString NormaliseerGeboortedatum(int persoon);
bool PartnerIsOudste(int32_t leeftijdAangever, int32_t leeftijdPartner, const QString& geboortedatumAangever,
                     const QString& geslachtAangever, const QString& geboortedatumPartner);
// A partner is present and both persons file an M-form and are computed in section 2.
bool BeideMBiljetSectie2(int persoon);
// Two periods "ddmm-ddmm" have six calendar months or more in common.
bool OverlapZesMaanden(const QString& p1, const QString& p2);

// Registers BepaalBerekeningsvarianten and the migration direction for the
// card routines.
void RegistreerBerekeningsvariantStappen(TRekenStappen& stappen);
