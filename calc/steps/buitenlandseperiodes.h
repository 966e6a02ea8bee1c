#pragma once

// Foreign periods of C-form and M-form persons: dividing amounts over the
// Dutch period (block p+4) and the foreign period (block p+8), the
// non-discrimination rule (item 691) for deductions of the foreign period,
// the intermediate step group of the main pass (savings and investments
// posting, the shareable box-2 amount, the single values of the return), and
// the getters print, XBRL and the checks use to read a value for a person
// and period.

#include <QString>

#include <cstdint>

class TRekenStappen;

// The value of `item` the print and checks show for person 0..1 and period
// kind 0 (whole year), 4 (Dutch) or 8 (foreign), by the section, person and
// block the variant choice names for that period.
int32_t RekenwaardePeriode(int persoon, int item, int periodeSoort);

bool BuitenlandsePersoonSoort3(int persoon);
bool PartnerBuitenlandsePeriode(int persoon);
// The other person's country of residence that differs from all of this
// person's own; "NLD" when none and the other is no candidate.
QString AfwijkendeLandenPartner(int persoon);
// The person's B/F cards count.
bool HeeftBFKaarten(int persoon);
bool KaartLetterToegestaan(const QString& letter);

void SplitsNaarPeriodes(int sectie, int persoon, int item, int invoer);
void SplitsNaarVerhouding(int sectie, int blok, int item, int verhoudingItem);
// trunc(amount x ratio + 0.01), for a negative amount - 0.01.
int32_t RondVerhouding(int32_t bedrag, long double x);
// The deductible part of a foreign-period deduction under the
// non-discrimination kind (item 691 of section 2).
int32_t AftrekBuitenlandsePeriode(int persoon, int item, int32_t waarde);
void VerdeelNaarPeriodes(int item);
void VerdeelGezamenlijkNaarVerhouding(int item);

// The ratio of each person's foreign-income row (its first two amounts),
// kept for the non-discrimination rule.
long double BuitenlandVerhouding(int persoon);
void VerhoudingBuitenland();
// Item 650 of both persons in every section := the declarant's weeks of tax
// interest (input 6124).
void ZetAlgemeneWaarde();

void BepaalPeriodeMaanden();
void BepaalBox2Deel();
void BoekSparenEnBeleggen();
void BerekenABEindtotalen();
// The intermediate step group of the main pass.
// The divisions the return asks for, into block 3 of section 0 from the
// declarant's inputs: 279, 277, 583, 270 and 243.
void BepaalAlgemeneItems();
void VoerTussenstappenUit();

void RegistreerBuitenlandsePeriodeStappen(TRekenStappen& stappen);
