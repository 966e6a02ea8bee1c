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

namespace {

// A code without its leading zeros: "0400.00" and "400.00" are one code.
QString ZonderVoorloopnullen(QString code)
{
    while (code.size() > 1 && code.at(0) == u'0' && code.at(1).isDigit()) code.remove(0, 1);
    return code;
}

// The box code of a record without its leading zeros: the reference a box
// keeps, else the first word of its second text when that starts with a
// digit; empty for other records.
QString BoxCode(const TTocRec& rec)
{
    QString code = rec.Verwijzing.trimmed();
    if (code.isEmpty() && !rec.CodeTekst.isEmpty() && rec.CodeTekst.at(0).isDigit())
        code = rec.CodeTekst.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return ZonderVoorloopnullen(code).toLower();
}

// How well a matching record answers the text (`gezocht`, its words joined
// without leading zeros): 0 its box code is the text, 1 every word stands in
// its box code or its title, 2 a word is found only in its keywords (or
// second text).
int Rang(const TTocRec& rec, const QStringList& woorden, const QString& gezocht)
{
    const QString code = BoxCode(rec);
    if (!code.isEmpty() && gezocht == code) return 0;
    for (const QString& woord : woorden)
        if (!code.contains(woord) && !rec.Titel.contains(woord, Qt::CaseInsensitive)) return 2;
    return 1;
}

}  // namespace

TZoekResultaat ZoekInToc(const TTocList& toc, const QString& tekst)
{
    TZoekResultaat resultaat;
    const QStringList woorden = ZoekWoorden(tekst);
    if (woorden.isEmpty()) return resultaat;
    // The matches in the order of the contents, those whose box code or
    // title answers the text first, so that Enter opens the page meant.
    const QString gezocht = ZonderVoorloopnullen(woorden.join(QLatin1Char(' ')));
    QList<const TTocRec*> rangen[3];
    for (int i = 0; i < toc.Count(); ++i) {
        const TTocRec* rec = toc.GetTocRec(i);
        if (!rec || !TocRecPast(*rec, woorden)) continue;
        rangen[Rang(*rec, woorden, gezocht)].append(rec);
    }
    for (const QList<const TTocRec*>& rang : rangen)
        for (const TTocRec* rec : rang) {
            resultaat.Gevonden.append(rec);
            resultaat.Regels.append(rec->CodeTekst.isEmpty() ? rec->Titel : rec->CodeTekst);
        }
    return resultaat;
}
