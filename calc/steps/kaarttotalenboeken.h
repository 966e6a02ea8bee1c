#pragma once

// Posting the card totals and single calculation inputs into the items of the
// calculation store, in the section and block that fit the person's form
// kind: resident, C-form (non-resident) or M-form (migration, with a Dutch
// and a foreign period). BoekKaarttotalen is the main pass's posting step;
// the other steps post their own items with the same routines.
//
// Code-total arrays of person p (0 declarant, 1 partner), found by their
// letters (KaartSoortIndex): the own cards ("A" or "E": the whole year, or
// the foreign period of an M-form filer), the cards typed on the tab for
// qualifying ("B"/"F"), the cards typed on the Dutch-period tab of an M-form
// filer ("C"/"G"), and array p + 6, written here with the amount that was
// posted.

#include <cstdint>
#include <initializer_list>

// Posting kinds.
namespace boek {
constexpr int Alles = 0;        // own cards and, per form kind, the extra cards
constexpr int Extra = 1;        // only the cards for qualifying of a C- or M-form filer
constexpr int Periode = 2;      // only the Dutch-period cards of an M-form filer
constexpr int AlsInwoner = 4;   // own cards, whatever the form kind
}  // namespace boek

// Clears the item everywhere, posts the numbers for the declarant and (with a
// fiscal partner) the partner, and forms the joint blocks in every section.
// With sumPeriodes an M-form person's whole-year block becomes the sum of
// both period blocks.
void BoekCodesInItem(int item, std::initializer_list<int> codes, int soort, bool sumPeriodes);
void BoekCodeInItem(int item, int code, int soort);

// Posts only the person's own cards, into the periods asked for.
void BoekEigenKaartInItem(int item, int code, bool inBuitenlandsePeriode, bool inNederlandsePeriode);

// Posts a calculation input (for an M-form filer the Dutch-period input into
// the Dutch block); with overslaan a C-form filer gets nothing and an M-form
// filer nothing in the foreign period.
void BoekInvoerInItem(int item, int invoer, int invoerNederlandsePeriode, bool overslaan = false);
void BoekInvoerInItemMetTotaal(int item, int invoer, int invoerNederlandsePeriode, bool overslaan = false);

// Item of block 3, section 0 := the declarant's input.
void ZetAlgemeenItem(int item, int invoer);
// Blocks 0 and 1 of section 2 := those of section 0.
void KopieerNaarSectie2(int item);
// Blocks 0..9 of every section at least 0, then the joint blocks.
void MaakItemNietNegatief(int item);
// The value for an M-form filer, otherwise 0.
int32_t AlleenBijMBiljet(int persoon, int32_t waarde);
// For posting kind 2 and an M-form filer: whether the person's item differs
// between section 0 and section 2.
bool WijktAfInMVariant(int persoon, int soort, int item);

// The main pass's posting step.
void BoekKaarttotalen();

// The earlier losses of box 1 (inputs 6711..6719) into the loss table and
// input 6193, then items 401 and 678 of the person.
void VulVerliesjaren(int persoon);
void BoekVerliezen(int persoon);

// Registers the posting steps of the main pass in the step registry.
class TRekenStappen;
void RegistreerKaarttotalenStappen(TRekenStappen& stappen);
