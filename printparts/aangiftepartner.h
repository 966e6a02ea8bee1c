#pragma once

// The fiscal-partner questions of the printed return form: whether the
// person had a spouse or housemate, the marriage and address questions, the
// conditions of unmarried housemates, the joint request to count as
// partners for the whole year, and the identification of the fiscal
// partner. The answers come from the partner situation that the
// recalculation sets; only the choice of lines is made here.

// Form kind k (3 P .. 7 M) and person p (0, 1).
void SchrijfFiscaalPartnerschap(int biljet, int persoon);
void SchrijfFiscaalPartnerVervolg(int biljet, int persoon);
void SchrijfFiscalePartnerGegevens(int biljet, int persoon);
void SchrijfSamenwoonVoorwaarden();
void SchrijfPartnerNederlandsePeriode(int persoon);
void SchrijfHeelJaarFiscalePartners();
void SchrijfDeelJaarFiscalePartners();
void SchrijfGeenFiscalePartner();

// Registers the two partner sections with the return form.
void RegistreerAangiftePartnerSecties();
