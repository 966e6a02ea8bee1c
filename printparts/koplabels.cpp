/*
 * Keeps one shared set of page-header labels for the whole program and switches its language.
 * ZetBladLabel fixes the output kind of that moment in the label text, so after a change of
 * UitvoerSoort a label set has to be chosen again before header lines are built.
 */
#include "printparts/koplabels.h"

#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"

TKoplabels& Koplabels()
{
    static TKoplabels labels;
    return labels;
}

void ZetBladLabel(const QString& tekst)
{
    TKoplabels& k = Koplabels();
    const QByteArray label = AfdrukDataTekst(tekst);
    if (AfdrukStaat().UitvoerSoort == TUitvoerSoort::Rtf) {
        // The page number is a field of the RTF document: the marker stands
        // behind the label, outside its field.
        k.BladLabelLengte = static_cast<int>(label.size());
        k.BladLabel = RechtsUitlijnen(label, k.BladLabelLengte) + "###";
        // With "Blad: " this gives 6 + 3 = 9, the same width as the branch below finds for "Blad:
        // ###", so code that lays out header lines needs no separate case for RTF.
        k.BladLabelLengte += 3;
        return;
    }
    const QByteArray metMarker = label + "###";
    k.BladLabelLengte = static_cast<int>(metMarker.size());
    k.BladLabel = RechtsUitlijnen(metMarker, k.BladLabelLengte);
}

void ZetNummerLabel(const QString& tekst) { Koplabels().NummerLabel = tekst; }

void ZetNederlandseKoplabels()
{
    ZetBladLabel(QStringLiteral("Blad: "));
    ZetNummerLabel(QStringLiteral("Burgerservicenummer"));
}

void ZetEngelsKoplabels()
{
    ZetBladLabel(QStringLiteral("Page: "));
    ZetNummerLabel(QStringLiteral("Fiscal number"));
}

void ZetDuitsKoplabels()
{
    ZetBladLabel(QStringLiteral("Seite: "));
    ZetNummerLabel(QStringLiteral("Bürgerservicenummer"));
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
