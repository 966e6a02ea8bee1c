#pragma once

// The next-year indication: a compact tax calculation of the following year
// for declarant and partner, over the indication figures (per person 200
// values, 64 common values describing 16 divisible items, texts and
// answers) with the rules and parameters of that year. BerekenIndicatie runs
// its 22 steps in a fixed order; the recalculation of the return, the
// next-year screen and its print run it.

#include <cstdint>

void BerekenIndicatie();

// Divides divisible item `post` (500..515) between the partners by the
// declarant's percentage; returns the partner's share.
int32_t VerdeelIndicatiePost(int post);
// The person's share of a divisible item.
int32_t AandeelIndicatiePost(int persoon, int post);
inline int AnderePersoonIndicatie(int persoon) { return 1 - persoon; }

// The credits of a person in the indication year into the person's credits
// record; returns the total. `combinatie`: the combination credit may be
// given; `alleenstaand`: no fiscal partner.
int32_t BerekenKortingenPersoon(int persoon, bool combinatie, bool alleenstaand);

// The steps one by one, in their order (for the tests).
namespace indstap {
void LeeftijdenEnPeriodes();      // 1
void Winst();                     // 2
void Box1();                      // 3
void Lijfrenteruimte();           // 4
void EigenWoning();               // 5
void InkomenWerkEnWoning();       // 6
void VerdeelAanmerkelijkBelang(); // 7
void Box3Schulden();              // 8
void HeffingvrijVermogen();       // 9
void Box3();                      // 10
void DrempelInkomen();            // 11
void Zorgkosten();                // 12
void Studiekosten();              // 13
void Giften();                    // 14
void Percentages();               // 15
void VerdeelAftrekposten();       // 16
void Persoonsgebonden();          // 17
void Verrekening();               // 18
void Belasting();                 // 19
void Kortingen();                 // 20
void Resultaat();                 // 21
void BijdrageZvw();               // 22
}  // namespace indstap
