#include "screens/zoekenintoc.h"

#include "returndoc/tcode.h"
#include "shell/toclijst.h"

QStringList ZoekWoorden(const QString& tekst)
{
    return tekst.trimmed().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool TocRecPast(const TTocRec& rec, const QStringList& woorden)
{
    for (const QString& woord : woorden)
        if (!rec.Titel.contains(woord, Qt::CaseInsensitive) && !rec.CodeTekst.contains(woord, Qt::CaseInsensitive) &&
            !rec.Trefwoorden.contains(woord, Qt::CaseInsensitive))
            return false;
    return true;
}

TZoekResultaat ZoekInToc(const TTocList& toc, const QString& tekst)
{
    TZoekResultaat resultaat;
    const QStringList woorden = ZoekWoorden(tekst);
    if (woorden.isEmpty()) return resultaat;
    for (int i = 0; i < toc.Count(); ++i) {
        const TTocRec* rec = toc.GetTocRec(i);
        if (!rec || !TocRecPast(*rec, woorden)) continue;
        resultaat.Gevonden.append(rec);
        resultaat.Regels.append(rec->CodeTekst.isEmpty() ? rec->Titel : rec->CodeTekst);
    }
    return resultaat;
}
