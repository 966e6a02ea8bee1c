/*
 * Binds the section identifiers of the assessment print to the routines that write them. The
 * sections run when the print calls them, so the allowance answers are read at print time and not
 * at registration.
 */
#include "printparts/aanslagsecties.h"

#include "printparts/aanslagen.h"
#include "printparts/belastingenpremie.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"

namespace {

// The declarant's answers that decide the allowance sections.
constexpr int kAntwZorgtoeslag = 47;
constexpr int kAntwHuurtoeslag = 56;
constexpr int kAntwKindgebondenBudget = 109;

// The answer is read from the declarant, whichever person is being printed, so both persons'
// allowance sections follow the same choice.
QString AangeverAntwoord(int k) { return PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + k); }

}  // namespace

void RegistreerAanslagBerekeningSecties()
{
    using S = TAanslagSectie;
    RegistreerAanslagSectie(S::BelastingEnPremie, &SchrijfBelastingEnPremie);
    RegistreerAanslagSectie(S::OvergangsregelingDuitsland, &SchrijfOvergangsregelingDuitsland);
    RegistreerAanslagSectie(S::ZvwBijdrage, &SchrijfZvwBijdrage);
    RegistreerAanslagSectie(S::TotaalAanslagen, &SchrijfTotaalAanslagen);
    RegistreerAanslagSectie(S::TeVeelZvw, &SchrijfTeVeelZvw);
    // The registered signature takes two integers; this routine needs just the second, so the
    // lambda drops the first.
    RegistreerAanslagSectie(S::AanslagKaarten, [](int, int p) { SchrijfAanslagKaarten(p); });
    RegistreerAanslagSectie(S::Zorgtoeslag,
                            [](int, int p) { SchrijfZorgtoeslag(p, AangeverAntwoord(kAntwZorgtoeslag)); });
    RegistreerAanslagSectie(S::KindgebondenBudget, [](int, int p) {
        SchrijfKindgebondenBudget(p, AangeverAntwoord(kAntwKindgebondenBudget));
    });
    RegistreerAanslagSectie(S::Huurtoeslag,
                            [](int, int p) { SchrijfHuurtoeslag(p, AangeverAntwoord(kAntwHuurtoeslag)); });
}
