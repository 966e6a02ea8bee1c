/*
 * Turns the screen names of answers into numbers at compile time and gives short accessors that
 * read and write answers by those numbers. The constants fall into two groups, answers of the
 * return and answers of a person, and each group goes with its own pair of accessors. A
 * static_assert over the constants stops the build when a name is not in the table.
 */
#pragma once

// Reading and writing the person-screen answers of the partner and variant
// steps by their screen names (the table is in berekeningsvarianten.h).

#include <initializer_list>

#include "calc/steps/berekeningsvarianten.h"
#include "returndoc/persoonrecords.h"

namespace variantantw {

constexpr int Nummer(std::string_view naam) { return SchermAntwoordNummer(naam); }
// Whether every name was found in the table (a name not in it gives 0).
constexpr bool AlleNummersGevonden(std::initializer_list<int> nummers)
{
    // The numbers are plain ints in which 0 stands for not found, so one zero is enough to fail
    // the whole list.
    for (int n : nummers)
        if (n == 0)
            return false;
    return true;
}

// Return answers.
constexpr int kERgvorigjaarPartner = Nummer("ERgvorigjaarPartner");
// The lookup uses the quoted text, not the constant's name; the two can differ in capitals, as
// here.
constexpr int kRgkinderenookvanpartner = Nummer("rgkinderenookvanpartner");
constexpr int kErgFiscaaljaar = Nummer("ErgFiscaaljaar");
constexpr int kErggehuwd = Nummer("erggehuwd");
constexpr int kERGPeriodeInschrijf = Nummer("ERGPeriodeInschrijf");
constexpr int kERGNotarisED = Nummer("ERGNotarisED");
constexpr int kClZelfdeMigratieDA = Nummer("ClZelfdeMigratieDA");
// Person answers.
constexpr int kClGetrouwdNEDperA = Nummer("ClGetrouwdNEDperA");
constexpr int kClZelfdeAdresNEdPerA = Nummer("ClZelfdeAdresNEdPerA");
constexpr int kClPartnersVerdeelNedA = Nummer("ClPartnersVerdeelNedA");
constexpr int kEUWoonland = Nummer("EUWoonland");
constexpr int kClMeerdan6MaandenNedA = Nummer("ClMeerdan6MaandenNedA");
constexpr int kErgGeslacht = Nummer("ErgGeslacht");
constexpr int kErgBiljet = Nummer("ErgBiljet");
constexpr int kErgGeenGEbDatumA = Nummer("ErgGeenGEbDatumA");
constexpr int kErgAangOnderh = Nummer("ErgAangOnderh");
constexpr int kRgNedBelastingAang = Nummer("RgNedBelastingAang");
constexpr int kRgWoondeInAang = Nummer("RgWoondeInAang");
constexpr int kRgGBRGIBCYP_EU_Aang = Nummer("rgGBRGIBCYP_EU_Aang");
constexpr int kRgBinBelPlichtAaang = Nummer("RgBinBelPlichtAaang");
constexpr int kRgMigratieA = Nummer("RgMigratieA");
// A new constant must also be added to the list below. Left out, a misspelled name would compile
// and quietly carry the number 0.
constexpr int kNederlandsInkomen = Nummer("NederlandsInkomen");

// Every name above is in the table.
static_assert(AlleNummersGevonden({kERgvorigjaarPartner, kRgkinderenookvanpartner, kErgFiscaaljaar, kErggehuwd,
                                  kERGPeriodeInschrijf, kERGNotarisED, kClZelfdeMigratieDA, kClGetrouwdNEDperA,
                                  kClZelfdeAdresNEdPerA, kClPartnersVerdeelNedA, kEUWoonland,
                                  kClMeerdan6MaandenNedA, kErgGeslacht, kErgBiljet, kErgGeenGEbDatumA,
                                  kErgAangOnderh, kRgNedBelastingAang, kRgWoondeInAang, kRgGBRGIBCYP_EU_Aang,
                                  kRgBinBelPlichtAaang, kRgMigratieA, kNederlandsInkomen}));

// Takes a number from the return group. Both groups are plain ints, so the compiler does not
// notice a person number passed here.
inline TAntwoordWaarde Antw(int nummer) { return AlgemeenAntwoordWaarde(nummer); }
inline void ZetAntw(int nummer, const QString& tekst) { ZetAlgemeenAntwoord(nummer, tekst); }
// Takes a number from the person group, with the person whose answer is meant.
inline TAntwoordWaarde PAntw(int persoon, int nummer) { return PersoonAntwoordWaarde(persoon, nummer); }
inline void ZetPAntw(int persoon, int nummer, const QString& tekst) { ZetPersoonAntwoord(persoon, nummer, tekst); }

}  // namespace variantantw
