/*
 * Adds up to two kind 7 warnings to the running check. It returns early unless block 0 was
 * calculated in section 1 and that section holds values, so the items compared below are read only
 * after this guard.
 */
#include "filing/optimalisatiecontrole.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "filing/aangiftecontrole.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

namespace {

constexpr int kFiscalePartnerSectie = 1;

// Items 656 and 657 of the fiscal-partner section (the amounts the
// assessment threshold is compared with) for a person's block.
bool OpAanslaggrens(int blok)
{
    // The match has to be exact: a difference just above or below the threshold gives no warning.
    return Item(kFiscalePartnerSectie, blok, 656) - Item(kFiscalePartnerSectie, blok, 657) == Aanslaggrens();
}

}  // namespace

void ControleerOptimalisatie(TAangifteControle& controle)
{
    if (RekenToestand().Berekeningsvariant[0] != kFiscalePartnerSectie || HeeftWaardenFiscalePartnerSectie() == 0)
        return;
    if (AlgemeenAntwoord(aantw::J_OptimalisatieUitgevoerd).isEmpty())
        controle.VoegWaarschuwingToe(7, QStringLiteral("Geen automatische optimalisatie uitgevoerd"),
                                     QStringLiteral("\\Aanslagen\\Verdeling box 1 en 2"), QString(), 0);
    // One block on the threshold is enough, and both together still give a single warning.
    if (OpAanslaggrens(0) || OpAanslaggrens(1))
        controle.VoegWaarschuwingToe(7, QStringLiteral("Precies tot aanslaggrens geoptimaliseerd"),
                                     QStringLiteral("\\Aanslagen\\Aanslagen"), QString(), 0);
}
