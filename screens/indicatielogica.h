#pragma once

// The rules of the next-year indication screen that need no window: the note
// that a return is still due for box 3, whether there is anything to divide
// between the partners, the age texts of the situation page, whether taking
// over the return would overwrite figures, and the search for the partners'
// shares that give the lowest total tax of the indication.

#include "calc/nextyear/indicatieberekening.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The shares (declarant's percentage) the search varies, fastest first:
// box 2, box 3, own home, personal deductions.
namespace indverdeling {
constexpr int Box2 = 0;
constexpr int Box3 = 1;
constexpr int Woning = 2;
constexpr int Persoonsgebonden = 3;
constexpr int AantalAandelen = 4;
}  // namespace indverdeling

using TIndicatieAandelen = std::array<int32_t, indverdeling::AantalAandelen>;

// The candidate percentages, in the order they are tried.
const std::array<int32_t, 11>& IndicatieKandidaatAandelen();

// "U moet wel t.z.t. aangifte doen": the bank balances and other assets on
// 1 January exceed 31747 (63494 with a partner) while the box-3 base after
// the tax-free amount is 0.
bool IndicatieBox3AangifteNoot(int32_t bankrekeningen, int32_t overigeBezittingen, bool partner,
                               int32_t saldoGrondslag);

// The age text of a date of birth on the situation page and its label style.
struct TIndicatieLeeftijd {
    QString Tekst;
    QString Stijl;  // "loAlarm", "loAttentie" or "loInfo"
};
TIndicatieLeeftijd IndicatieLeeftijdTekst(QStringView geboortedatum);

// Over the global indication figures. --------------------------------------

// Something to divide between the partners: the joint box-2, box-3 or
// own-home amount, or either person's personal deductions, is not 0.
bool IndicatieVerdelingMogelijk();
// The indication already holds figures that taking over or copying the
// return would overwrite.
bool IndicatieHeeftGegevens();
// The warning asked before taking over (`overnemen`) or copying the return.
QString IndicatieOverschrijfVraag(bool overnemen);

TIndicatieAandelen HuidigeIndicatieAandelen();
void ZetIndicatieAandelen(const TIndicatieAandelen& aandelen);

struct TIndicatieZoekUitkomst {
    TIndicatieAandelen Aandelen{};
    int32_t Totaal = 0;
    int Berekeningen = 0;  // candidate calculations
};
// Every combination of the candidate percentages over the shares whose
// amount is not empty (an empty item keeps index 0, 100 per cent), the
// box-2 share varying fastest. A candidate is kept only when its total is
// strictly below the best so far, so a tie keeps the earlier one and no
// improvement keeps `huidig`.
TIndicatieZoekUitkomst ZoekIndicatieVerdeling(const TIndicatieAandelen& huidig, int32_t huidigTotaal,
                                              const std::array<bool, indverdeling::AantalAandelen>& leeg,
                                              const std::function<int32_t(const TIndicatieAandelen&)>& bereken);

// The search over the global figures, `bereken` being the indication
// calculation; the best shares are left in the figures. When a calculation
// fails the shares as they were are put back and the error passed on.
// Refused (false) while a search is running.
bool OptimaliseerIndicatieVerdeling(const std::function<void()>& bereken = BerekenIndicatie);
bool IndicatieOptimalisatieBezig();
