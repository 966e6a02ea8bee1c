#pragma once

// The return-form sections of income that another country may tax: the
// relief for double taxation with its tables of foreign income, the income
// the Netherlands may not tax (C and M forms), employment in Belgium and the
// treaty with Germany.

#include <QByteArray>

// Calculation section, form kind and person.
void SchrijfDubbeleBelasting(int sectie, int biljet, int persoon);
void SchrijfVrijgesteldeInkomsten(int sectie, int biljet, int persoon);
void SchrijfLoondienstBelgie(int sectie, int biljet, int persoon);
void SchrijfVerdragDuitsland(int sectie, int biljet, int persoon);
// The two lower-rate rows of the person after the question of the letter.
void SchrijfVerlaagdTarief(int persoon, char letter);

// A rate as two decimals with the notation's decimal sign, right-aligned in
// 8 positions and followed by "%"; empty for a rate of 0.
QByteArray PercentageVeldTekst(long double tarief);

void RegistreerAangifteBuitenlandSecties();
