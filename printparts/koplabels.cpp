#include "printparts/koplabels.h"

#include "foundation/getallen.h"
#include "print/afdrukstaat.h"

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
    // The print engine's standard columns and line width.
    TAfdrukStaat& s = AfdrukStaat();
    s.Kolom = {0, 31, 43, 55, 67, 75};
    s.Regellengte = 77;
}

void ZetEngelsAan()
{
    AfdrukStaat().JaTekst = "Yes";
    AfdrukStaat().NeeTekst = "No";
    ZetTaalNotatie(false);
}

void ZetEngelsUit()
{
    AfdrukStaat().JaTekst = "Ja ";
    AfdrukStaat().NeeTekst = "Nee";
    ZetTaalNotatie(true);
}
