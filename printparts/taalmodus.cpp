/*
 * Keeps the language switch of the print content in one function-local static and changes it
 * together with the notation, yes/no texts and header labels.
 */
#include "printparts/taalmodus.h"

#include "foundation/cp1252.h"
#include "foundation/getallen.h"
#include "print/afdrukstaat.h"
#include "printparts/koplabels.h"

namespace {

bool& Engels()
{
    static bool engels = false;
    return engels;
}

}  // namespace

bool EngelsAfdrukken() { return Engels(); }

void ZetEngelsAan()
{
    Engels() = true;
    ZetTaalNotatie(false);
    AfdrukStaat().JaTekst = "Yes";
    AfdrukStaat().NeeTekst = "No";
    ZetEngelsKoplabels();
}

void ZetEngelsUit()
{
    Engels() = false;
    ZetTaalNotatie(true);
    // The trailing blank gives both Dutch answers three characters.
    AfdrukStaat().JaTekst = "Ja ";
    AfdrukStaat().NeeTekst = "Nee";
    ZetNederlandseKoplabels();
}

QByteArray KiesTaalTekst(const QString& nederlands, const QString& engels)
{
    if (Engels() && engels != QLatin1String("~~~")) return ib::NaarCp1252(engels);
    return ib::NaarCp1252(nederlands);
}
