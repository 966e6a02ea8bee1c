#pragma once

// Block arithmetic of the calculation steps: summing the persons into the
// joint block, copying section 0 into the other sections, dividing a joint
// item between declarant and partner by a requested share, and the ratio and
// rounding helpers that every step shares.
//
// s/b/n is item n (1..1000) of block b (0..11) of section s (0..2) of the
// calculation store. Blocks come in groups of four: declarant, partner,
// joint, division; 0-3 whole year, 4-7 Dutch period and 8-11 foreign period
// of an M-form filer. Section 0 holds each person as entered and in block 3
// the requested division; section 1 the fiscal-partner computation with the
// applied division in block 3; section 2 the computation of a C- or M-form
// filer who is no qualifying non-resident. Indexes out of range raise
// ERangeError; integer sums are overflow-checked.

#include <cstdint>

// Summing and copying.
int TelPersonenOp(int n, bool metPartner);  // 0/2 := 0/0 (+ 0/1); returns n
int TelPartnersOp(int n);                   // 1/2 := 1/0 + 1/1; returns n
void TelBeideSectiesOp(int n, bool metPartner);
void KopieerPersonenNaarSectie1(int n);
void KopieerPersonenNaarSecties(int n);
void KopieerGezamenlijkNaarSectie1(int n);
void VulSectie1(int n);
void VulAlleSecties(int n);
void TelOpVolgensPartnerschap(int n);
void TelOpEnKopieerGezamenlijk(int n);
void WisItemOveral(int n);
void TelBlokkenOp(int s, int n);
void TelPeriodenOp(int s, int d, int n);
void ZetVlag(int s, int b, int n, bool aan);

// Division of a joint item between the persons (section 1).
int32_t BegrensVerschuiving(int32_t w, int32_t a, int32_t p);
void PasVerschuivingToeVanaf(int n, int g);
void PasVerschuivingToe(int n);
void VerdeelMetVerschuiving(int n);
int32_t BegrensVerschuivingMetTeken(int32_t w, int32_t a, int32_t p);
void VerdeelMetVerschuivingMetTeken(int n, int g);
int32_t BegrensDeel(int32_t w, int32_t t);
void VerdeelGezamenlijk(int n, int g);
void DeelNaarVerhouding(int n, long double x);
void HerverdeelNaarVerhouding(int n, long double x);

// Block helpers.
int GezamenlijkBlok(int b);
int PersoonInGroep(int b);
bool IsPartnerBlok(int b);
int BlokVoorVerhouding(int s, int b);
int AnderePersoonBerekening(int p);

// Ratio and rounding helpers.
long double BegrensdeVerhouding(int32_t a, int32_t b);
long double VerhoudingBegrensdReeel(long double a, long double b);
long double AandeelOfEen(int32_t a, int32_t b);
int32_t VermenigvuldigNietNegatief(int32_t a, long double x);
int32_t VerhoudingMaalNaarBoven(int32_t a, int32_t b, int32_t c);
int32_t DeelNaarBoven(int32_t a, int32_t b, int32_t c);
int32_t PeriodeDeelNaMinderen(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t PercentageBegrensd(int32_t a, int32_t b);
int32_t PercentageVanTotaal(int32_t a, int32_t b);
int32_t AfrondenMetMarge(long double x);
void KopieerPercentages(int p, int s, int bron, int g);
