#pragma once

// The box-2 sections of the report: the income from a substantial interest
// with the transfer between fiscal partners, the shares held, the assets
// made available to and the debts to the own company, the balance of the
// assets made available, and the box-2 income taxed abroad allocated
// between fiscal partners.

void SchrijfAanmerkelijkBelang(int sectie, int persoon);
// The partner mark names the shares or debts as the fiscal partner's.
void SchrijfAandelenAB(int persoon, bool partner);
// The person's substantial-interest companies as one table of values and
// debts at 1 January and 31 December.
void SchrijfAandelenABTabel(int persoon);
void SchrijfTerBeschikkingEigenBV(int persoon, bool partner);
void SchrijfBalansTerBeschikking(int persoon);
void SchrijfToerekeningBox2Elders(int persoonByte);
// The earlier substantial-interest losses of the person (input print).
void SchrijfVerliezenAB(int persoon);
