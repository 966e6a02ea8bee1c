#pragma once

// TICompDJ: the company part, cube "E", part name "IComp". One per enterprise
// with annual accounts; the assembly gives it the company serial number
// (the enterprise's position in Ondernemingen plus 1). Bouw makes that
// enterprise current and writes its annual accounts: identity, the
// entrepreneur's situation and share, a discontinuation, the questions of
// the accounts with their detail-row tuples, the fiscal balance sheet
// (current and previous year), the profit and loss account, fixed-asset
// details and three descriptions.
//
// The first writer that fails ends the part with false. An entrepreneur's
// situation or statement form that is not filled in raises ETavFout with
// its Dutch message and ends the whole build.

#include "xbrl/xbrlicust.h"

class TICompDJ : public TXBRL_ICust {
public:
    TICompDJ();

    bool Bouw() override;
    // Writes the whole part inside tuple `id` (0: none).
    bool SchrijfFeiten(int id);

    // Tuples of the collected detail rows (row 1..count).
    bool SchrijfWillekeurigeAfschrijving(int regel, int tupleId);
    bool SchrijfOnttrekkingInbreng(int regel, int tupleId);
    bool SchrijfVergoeding(int regel, int tupleId);
    bool SchrijfHerinvesteringsreserve(int regel, int tupleId);
    bool SchrijfOverigeVoorziening(int regel, int tupleId);
    bool SchrijfGarantievoorziening(int regel, int tupleId);
    // Tuples of the immovable-property records (1..50) of the accounts.
    bool SchrijfOnroerendOnttrekking(int nr, int tupleId);
    bool SchrijfOnroerendInbreng(int nr, int tupleId);

private:
    // The sections of the part, in writing order.
    bool SchrijfStaking();
    bool SchrijfVragen();
    bool SchrijfBalans();
    bool SchrijfWinstEnVerlies();
    bool SchrijfVasteActiva();
    bool SchrijfOmschrijvingen();
};
