#pragma once

// The tax step of the expected assessments (print part 9, "Aanslagen"): the
// tax and national-insurance premiums per bracket and per box with their
// reductions, the levy rebates, the tax due, the prepayments and the
// balance, followed by the explanatory sections (the increase of the levy
// rebate for the least-earning partner, preserved income, the compensation
// for specific medical costs, the rate adjustment of base-reducing items,
// the expiring substantial-interest loss, the deviating rate, the premium
// parts of the levy rebates, the deviating premium duty) and the box-3
// relief and comparison sections. Every section reads the results of the
// last calculation and writes nothing back.

#include <QByteArray>

#include <cstdint>

// The whole step for calculation section s and person p (0, 1).
void SchrijfBelastingEnPremie(int sectie, int persoon);
void SchrijfHeffingskortingenEnSaldo(int sectie, int persoon);
// "Terug te ontvangen" with minus the amount and a total rule at column 55,
// when the amount is negative; nothing otherwise.
void SchrijfTerugTeOntvangen(int32_t bedrag);

void SchrijfVerhogingMinstverdienende(int sectie, int persoon);
// " (13,33% van € <item n>)".
QByteArray KortingsaandeelTekst(int sectie, int persoon, int item);
void SchrijfConserverendeAanslag(int sectie, int persoon);
void SchrijfVerzilveringsregeling(int sectie, int persoon);
void SchrijfTariefsaanpassing(int sectie, int persoon);
void SchrijfAflopendVerliesAB(int sectie, int persoon);
void SchrijfAfwijkendTarief(int sectie, int persoon);
void SchrijfPremiedelenArtikel89a(int sectie, int persoon);
void SchrijfPremieplicht(int sectie, int persoon);

// The box-3 yield of the person is compared with the actual yield and the
// savings variant: not a C- or M-form filer, actual box-3 income of either
// person, a box-3 income, and the declarant's answer 92 "j".
bool SpaarvariantMarkering(int sectie, int persoon);
