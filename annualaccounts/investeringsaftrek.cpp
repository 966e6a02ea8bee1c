#include "annualaccounts/investeringsaftrek.h"

TInvesteringsaftrekBerekening& InvesteringsaftrekBerekening()
{
    static TInvesteringsaftrekBerekening berekening;
    return berekening;
}

void BerekenInvesteringsaftrekPersoon(TOnderneming& onderneming, int persoon)
{
    if (InvesteringsaftrekBerekening()) InvesteringsaftrekBerekening()(onderneming, persoon);
}
