/*
 * Picks an enterprise for new annual accounts, makes it current, lets the dialog fill it and
 * undoes the choice on cancel. Every service may be unset and is tested before its call.
 */
#include "annualaccounts/nieuwejaarstukken.h"

TNieuweJaarstukkenDiensten& NieuweJaarstukkenDiensten()
{
    static TNieuweJaarstukkenDiensten diensten;
    return diensten;
}

bool VraagNieuweJaarstukken(TOnderneming& onderneming)
{
    const TNieuweJaarstukkenDiensten& d = NieuweJaarstukkenDiensten();
    if (!d.dialoog || !d.dialoog(onderneming)) return false;
    onderneming.KoppelStatus = ond::KoppelingGekoppeld;
    return true;
}

int NieuweJaarstukken()
{
    const TNieuweJaarstukkenDiensten& d = NieuweJaarstukkenDiensten();
    if (d.alleenLezen && d.alleenLezen()) return 0;
    // Input is committed while its own enterprise is still current, before the switch below.
    if (d.rondInvoerAf && !d.rondInvoerAf()) return 0;
    if (d.verwerkBerichten) d.verwerkBerichten();
    TOndernemingen& lijst = Ondernemingen();
    const int vorige = lijst.HuidigeIndex();

    int index = -1;
    // Stops at the first enterprise in state KoppelingGeen; index stays -1 when there is none, and
    // a new one is added.
    for (int i = 0; i < lijst.Aantal() && index < 0; ++i)
        if (lijst.Onderneming(i).KoppelStatus == ond::KoppelingGeen) index = i;
    const bool toegevoegd = index < 0;
    if (toegevoegd) {
        index = lijst.NieuweOnderneming();
        if (index < 0) return 0;
    } else if (!lijst.WisselOnderneming(index)) {
        return 0;
    }

    if (VraagNieuweJaarstukken(lijst.HuidigeOnderneming())) {
        if (d.herlaadPagina) d.herlaadPagina();
        // Runs after the state has become KoppelingGekoppeld, so the return is saved with the new
        // link.
        if (d.slaAangifteOp) d.slaAangifteOp();
        return 1;
    }

    if (toegevoegd) {
        lijst.VerwijderOnderneming(index);
    } else {
        lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGeen;
    }
    if (vorige >= 0 && vorige < lijst.Aantal()) lijst.WisselOnderneming(vorige);
    if (d.herlaadPagina) d.herlaadPagina();
    return 0;
}
