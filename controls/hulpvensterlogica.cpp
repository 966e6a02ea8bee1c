/*
 * Holds plain functions that keep no state: each works out a value for a window from its arguments
 * alone.
 */
#include "controls/hulpvensterlogica.h"

#include "foundation/datums.h"
#include "foundation/idstringlist.h"
#include "foundation/tekstfuncties.h"

#include <algorithm>
#include <cmath>

TVoortgangBereik VoortgangBereik(int minimum, int maximum)
{
    if (maximum <= 0) maximum = 1;
    if (maximum > 65534) maximum = 65534;
    if (minimum < 0) minimum = 0;
    if (minimum > 65533) minimum = 65533;
    TVoortgangBereik b;
    // Keeps the minimum below the maximum: 10 and 5 give the range 4 to 5.
    b.Minimum = minimum < maximum ? minimum : maximum - 1;
    b.Maximum = maximum;
    return b;
}

int VoortgangPositie(int positie, int huidige, int minimum, int maximum)
{
    // At the maximum the extra step is clamped away, so the bar stays full.
    if (positie == 0) positie = huidige + 1;
    return std::clamp(positie, minimum, maximum);
}

int VoortgangVensterBreedte(int breedte, int oudeLabelBreedte, int nieuweLabelBreedte)
{
    // The window grows or shrinks as much as its label: 300 with a label going from 100 to 20
    // would be 220, so it becomes 224.
    return std::max(224, breedte + nieuweLabelBreedte - oudeLabelBreedte);
}

QStringList ResultaatRegels(const QStringList& regels, const QString& kop1, const QString& kop2)
{
    QStringList uit;
    if (!kop1.isEmpty()) uit << kop1;
    if (!kop2.isEmpty()) uit << kop2;
    TTekenSet set = AfdrukbareTekens();
    // CR must survive the filter for the split to find it. LF does not, so "a\r\nb" gives "a" and
    // "b". The headers are neither filtered nor split.
    set.Voeg(13);
    for (const QString& regel : regels) uit << HoudTekens(regel, set).split(QLatin1Char('\r'));
    return uit;
}

QString GekopieerdMelding()
{
    return QStringLiteral(
        "De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \r\nplakken in een e-mail of ander "
        "tekstdocument (sneltoets: Ctrl+V)");
}

QStringList KeuzeOpties(const QStringList& opties)
{
    QStringList uit = opties;
    for (QString& optie : uit)
        if (optie.isEmpty()) optie = QStringLiteral("(niet gekozen)");
    return uit;
}

TTekenSet AfdrukbareTekens() { return TTekenSet::Bereik(32, 255); }

QStringList KeuzeOptiesUitTekst(const QString& tekst)
{
    QStringList lijst;
    SplitsInLijst(tekst, QLatin1Char('\r'), lijst, AfdrukbareTekens());
    return lijst;
}

int KeuzeVoorselectie(bool geforceerd, int standaard, int aantal)
{
    // Forced mode starts on the first option, so that KeuzeAntwoord has a selection to return even
    // without OK.
    if (geforceerd && standaard == -1) return aantal > 0 ? 0 : -1;
    return standaard;
}

int KeuzeAntwoord(bool ok, bool geforceerd, int geselecteerd) { return ok || geforceerd ? geselecteerd : -1; }

QDate DatumVanTekst(const QString& tekst)
{
    const TDatumTijd waarde = TekstNaarDatumTijd(tekst);
    // Day 0 is 30-12-1899 and floor drops the time of day: 2.5 gives 1-1-1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(waarde)));
}

QString DatumAlsTekst(const QDate& datum, int maxLengte)
{
    // A negative length must become 0, because left() returns the whole text for a negative count.
    return datum.toString(QStringLiteral("ddMMyyyy")).left(std::max(0, maxLengte));
}

// A month on and back need not return to the same day: 31 January becomes 28 or 29 February, then
// 28 or 29 January.
QDate MaandVerder(const QDate& datum) { return datum.addMonths(1); }

QDate MaandTerug(const QDate& datum) { return datum.addMonths(-1); }
