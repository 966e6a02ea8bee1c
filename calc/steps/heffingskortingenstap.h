#pragma once

// The tax credits of each person in the calculation: computed into a credit
// record (heffingskortingen.h), the general credit lowered for income that
// is exempt in the Netherlands, every credit written into its item prorated
// by the person's periods of tax and premium liability, the premium part and
// the AOW part of each credit kept in the person's blocks p+4 and p+8, the
// payable parts for the transfer to the partner, and the credits used
// against the tax due.
//
// s/p/n below is item n of block p of section s of the calculation store.

#include "calc/fiscal/heffingskortingen.h"

#include <cstdint>

class TRekenStappen;

// Fills a credit record from the person's items; `t` lowers the income for
// the general credit.
void VulKortingRecord(THeffingskortingRecord& record, int s, int p, int32_t t);

// Writes credit `code` (100 + row) of `record` into item n of person p in
// section s: `dagen` the 360-day count of the tax part, `uitbetaling` lifts
// the cap at the credit, `wisseling` the period switch and `premie` the
// premium answer (0 liable all year, 1 not liable, other: by periods).
void VerdeelKorting(THeffingskortingRecord& record, int s, int p, int n, int code, int32_t dagen, bool uitbetaling,
                    int32_t wisseling, int32_t premie);

void BerekenHeffingskortingenPersoon(int s, int p);
void BerekenHeffingskortingenStap();

// The premiums due of person p in section s, against which the premium part
// of the credits is set.
int32_t PremiesVoorKortingen(int s, int p);

// The record of the last computation per section (0..2) and person (0..1).
THeffingskortingRecord& Kortingtabel(int s, int p);

// The world-income table of the person: value of column 0..2, row 101..170.
int32_t WereldinkomenWaarde(int p, int kolom, int rij);

// Registers BerekenHeffingskortingenStap and BerekenHeffingskortingenPersoon,
// and the clearing of Kortingtabel with the work arrays.
void RegistreerHeffingskortingenStappen(TRekenStappen& stappen);
