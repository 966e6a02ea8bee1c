/*
 * Fills, changes and words the search record that narrows the list of returns, and gives the
 * status lines shown with it. A quick search starts in VulSelectAangifteRec, which resets the
 * whole record before it sets one field, while ZetSelectMedium touches only the medium and leaves
 * the other conditions standing. ZoekvoorwaardeTekst reads the same record back as one readable
 * line.
 */
#include "shell/bestandsbeheerfilters.h"

#include "foundation/codetabellen.h"
#include "foundation/tavfout.h"

#include <QStringList>

namespace {

// A date of the record ("ddmmyyyy") as dd-mm-yyyy.
QString DatumTekst(const QString& datum)
{
    // A text that is not eight characters long passes unchanged, so an unset date stays empty and
    // ZoekvoorwaardeTekst can still test for it; "05032021" gives "05-03-2021".
    return datum.size() == 8 ? datum.left(2) + QLatin1Char('-') + datum.mid(2, 2) + QLatin1Char('-') + datum.mid(4) : datum;
}

}  // namespace

bool VulSelectAangifteRec(TSelectAangifteRec& rec, const QString& soort, const QString& tekst)
{
    rec = TSelectAangifteRec{};
    // A fresh record carries "j" here, so the reset above is not enough to leave this answer
    // empty.
    rec.InstellingenHandhaven.clear();
    // The record is already reset at this point, so a false answer leaves no trace of the previous
    // search. An unknown kind with an empty text also ends here, without the exception.
    if (soort.isEmpty() || tekst.isEmpty()) return false;
    if (soort == QLatin1String("Achternaam"))
        rec.Achternaam = tekst;
    else if (soort == QLatin1String("BSN/Sofinr"))
        rec.SofiNummer = tekst;
    else if (soort == QLatin1String("Bestandsnaam"))
        rec.Bestandsnaam = tekst;
    else if (soort == QLatin1String("Klantnummer"))
        rec.Klantnummer = tekst;
    else
        throw ETavFout(QStringLiteral("Foutieve zoekvoorwaarde in VulSelectAangifteRec"));
    return true;
}

QString ZoekvoorwaardeTekst(const TSelectAangifteRec& rec)
{
    QStringList delen;
    if (rec.TaakCode != 100) delen << QStringLiteral("HuidigeTaak=") + QString::number(rec.TaakCode);
    if (rec.MediumGezet) delen << QStringLiteral("aangiftemedium=") + VerzendwijzeNaam(rec.Medium);
    if (!rec.Bestandsnaam.isEmpty()) delen << QStringLiteral("bestandsnaam=") + rec.Bestandsnaam;
    if (!rec.Klantnummer.isEmpty()) delen << QStringLiteral("klantnummer=") + rec.Klantnummer;
    if (!rec.Achternaam.isEmpty()) delen << QStringLiteral("achternaam=") + rec.Achternaam;
    if (!rec.SofiNummer.isEmpty()) delen << QStringLiteral("sofinummer=") + rec.SofiNummer;
    const QString van = DatumTekst(rec.GewijzigdVan), tot = DatumTekst(rec.GewijzigdTot);
    // The two dates form a single part of the line: both give a range, one alone gives an open
    // end.
    if (!van.isEmpty() && !tot.isEmpty())
        delen << QStringLiteral("gewijzigd tussen ") + van + QStringLiteral(" en ") + tot;
    else if (!van.isEmpty())
        delen << QStringLiteral("gewijzigd na ") + van;
    else if (!tot.isEmpty())
        delen << QStringLiteral("gewijzigd voor ") + tot;
    return QStringLiteral("Zoekvoorwaarde: ") + delen.join(rec.OfEnAnd == 1 ? QStringLiteral(" OF ") : QStringLiteral(" EN "));
}

QString LijstStatusTekst(int records, int totaal)
{
    return QStringLiteral(" Records: ") + QString::number(records) + QStringLiteral("    ") +
           QStringLiteral(" Totaal aantal aangiften: ") + QString::number(totaal);
}

void ZetSelectMedium(TSelectAangifteRec& rec, int index)
{
    // Index 0 and -1 (nothing chosen) both mean no medium. Letter and flag change together,
    // because the readers look at MediumGezet and not at whether the letter is empty.
    if (index <= 0 || index >= VerzendwijzeNamen().size()) {
        rec.Medium.clear();
        rec.MediumGezet = false;
        return;
    }
    rec.Medium = VerzendwijzeLetter(index);
    rec.MediumGezet = true;
}
