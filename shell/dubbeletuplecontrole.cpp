/*
 * Runs the duplicate-tuple search for one person and turns its outcome into warnings of the check.
 */
#include "shell/dubbeletuplecontrole.h"

#include "filing/aangiftecontrole.h"
#include "xbrl/xbrldblorv.h"

#include <QString>

void ControleerDubbeleTuples(TAangifteControle& controle, int persoon)
{
    const auto& inVerzendSet = AangifteControleDiensten().mediumInVerzendSet;
    // The service may be unset, so it is tested before the call.
    if (!controle.ViaVerzenden() || !inVerzendSet || !inVerzendSet(persoon)) return;
    TXbrlDblORV check;
    if (!check.Controleer(persoon))
        controle.VoegWaarschuwingToe(2, QStringLiteral("XBRL dubbel controle is uitgeschakeld"), QStringLiteral("4000.00"),
                                     QString(), persoon);
    // Messages gathered before a failed search are still passed on.
    for (const TXbrlMelding& m : check.Meldingen)
        controle.VoegWaarschuwingToe(m.Soort == 0 ? 9 : 8, m.Tekst, QString(),
                                     QStringLiteral("Elektronische_aangifte_met_RVX"), persoon);
}
