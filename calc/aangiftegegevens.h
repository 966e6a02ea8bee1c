#pragma once

// The calculation-side data services of the return: code totals by person
// and by owner letters, allocation and clearing of the card store, the
// initialisation of a new return's calculation data, the conversion of the
// fractional values to and from their stored integer form, the version stamp
// and two small texts. The pre-send check predicates are in
// controlepredicaten.h.

#include <QString>

#include <cstdint>
#include <functional>

// Total of code 1000..1800 for the declarant (0, letter "A"), the partner
// (1, "E") or both (2). Another selector raises "Foutieve waarde voor wie in
// cTotS"; a code outside 1000..1800 raises ERangeError.
int32_t cTotS(int wie, int code);

// Sum of the code's totals of every owner letter in `letters`, in the order
// A, C, B, E, G, F; 0 for a code outside 1001..1800.
int32_t TotaalCodeVoorLetters(const QString& letters, int code);

// The card store: 1600 zeroed slots, released, or all slots zeroed (next
// free slot 1).
void MaakKaarten();
void VrijKaarten();
void WisKaartenbak();

// Steps of other calculation units that the initialisation of a new return
// runs when they are registered (next-year indication and its parameters).
struct TAangifteInitDiensten {
    std::function<void()> initIndicatie;
    std::function<void()> initIndicatieParameters;
    // The filing side's copy of the current enterprise's annual accounts.
    std::function<void()> wisJaarstukBron;
};
TAangifteInitDiensten& AangifteInitDiensten();
void HerstelAangifteInitDiensten();

// Starts the calculation data of a new return: marks it initialised, clears
// the person records and the return's calculation data, clears the
// next-year indication, loads the fiscal parameters of the year, sets the
// next-year parameters and clears the calculation store.
void InitAangifteGegevens();

// Clears code totals (markers of code 1000 of "A" and "E" set to
// 2147483647), all inputs (input 6579 of both persons := 12), the side tables,
// the partner state, the ages behind the code totals, the fractional values
// (rent allowance, factors, childcare), the person result extract and the
// partner and variant data (the registered office lookup stays).
void WisAangifteRekengegevens();

// Around saving and loading: rent-allowance amounts (hundredths, inputs
// 6636..6645 per year slot), residence-country factors (inputs 6024/6025) and
// other-rate factors (6043/6044) as ten-thousandths, and the five childcare
// rows (hours in 6646.., hourly rate in hundredths in 6651.., kind of care
// in the general answers 11009..11013).
void ConverteerVoorOpslaan();
void ConverteerNaLaden();
// The stored integer of a fractional value: whole part of value x factor + 0.001.
int32_t NaarOpslagGetal(long double waarde, long double factor);

// Keeps the digits of the version text, pads them to three with "0" and
// stores the first three as a number in input 6129 of both persons, and in
// input 6215 of a person while that still holds -1.
void ZetProgrammaVersieNummer(const QString& versie);

// 0 empty, 1 "Huisgenoot", 2 "Echtgenoot"; other kinds empty.
QString PartnerSoortTekst(int partnerSoort);

// The date text has 8 characters and its characters 5..8 are the year text.
bool DatumInJaar(const QString& datum, const QString& jaar);

// Registers the calculation state's readers for the box table's owner-letter
// helpers and the "Totalen" window's recalculation and item reader.
void RegistreerAangifteDienstenBijDoostabel();
