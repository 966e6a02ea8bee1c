#pragma once

// The calculation of the expected assessments of one person in Dutch
// (print part 9, "Aanslagen"): the taxable income of box 1, box 2 and box 3,
// the combined income, and after it the tax and premiums, the Zvw
// contribution, the totals and the allowances. Every section reads the
// results of the last calculation in place and recalculates nothing.
//
// The sections after the combined income are registered here by the units
// that print them; SchrijfAanslagen calls each in its order and under the
// condition of the order, and the section decides for itself what it
// prints. A section without a registered routine prints nothing.

#include <QByteArray>

#include <cstdint>
#include <functional>

// The content routine of part 9, which the print control runs for its
// current person: the calculation section of that person and the sections
// in their order.
void SchrijfAanslagen();

// The income sections of calculation section s and person p (0, 1).
void SchrijfBox1Berekening(int sectie, int persoon);
void SchrijfBox2Berekening(int sectie, int persoon);
void SchrijfBox3Berekening(int sectie, int persoon);
// Labels through KiesTaalTekst: also the combined income of the English part.
void SchrijfVerzamelinkomen(int sectie, int persoon);

// An addition or subtraction rule at the column, only when the value is
// not zero.
void PlusStreepAls(int kolom, int32_t waarde);
void MinStreepAls(int kolom, int32_t waarde);

// The sections after the combined income, in the order of the print.
enum class TAanslagSectie : uint8_t {
    BelastingEnPremie,           // tax and premiums with their sub-sections
    OvergangsregelingDuitsland,  // C or M form and inputs 6012 + 6013 of 15,000 or more
    Compensatieregelingen,       // as that print decides
    ZvwBijdrage,
    TotaalAanslagen,  // at least two assessments
    TeVeelZvw,        // answer 43
    AanslagKaarten,   // answer 94 is "j"
    Zorgtoeslag,
    KindgebondenBudget,
    Huurtoeslag,
    Aantal
};
constexpr int kAantalAanslagSecties = static_cast<int>(TAanslagSectie::Aantal);

using TAanslagRoutine = std::function<void(int sectie, int persoon)>;
void RegistreerAanslagSectie(TAanslagSectie sectie, TAanslagRoutine routine);
void HerstelAanslagSecties();  // none registered (tests)

// Whether the order calls the section for calculation section s and person p.
bool AanslagSectieAan(TAanslagSectie sectie, int sectieNr, int persoon);
