#include "printparts/koplabels.h"

TKoplabels& Koplabels()
{
    static TKoplabels labels;
    return labels;
}

void ZetNederlandseKoplabels()
{
    Koplabels().Blad = QStringLiteral("Blad: ");
    Koplabels().Burgerservicenummer = QStringLiteral("Burgerservicenummer");
}

void InitControlelijstAfdruk()
{
    ZetNederlandseKoplabels();
    Koplabels().ControlelijstKolommen = {31, 43, 55, 67, 75, 77};
}
