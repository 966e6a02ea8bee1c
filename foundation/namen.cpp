/*
 * Breaks a full name into its parts and puts parts together again. SplitsNaam turns a "surname,
 * first part" order around, cuts the text into words and hands them to SplitsWoorden, which deals
 * them out by their number and by the table of prefix words. The two joining functions at the end
 * stand apart from this and work on the texts alone. The only shared data is the constant table.
 */
#include "foundation/namen.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <array>
#include <exception>

namespace {

// The name prefix words, compared without case.
constexpr std::array<const char*, 71> kTussenvoegsels = {
    "af",   "aan",   "bij",   "de",    "den",  "der",     "d'",      "het",  "'t",  "in",   "onder", "op",
    "over", "'s",    "te",    "ten",   "ter",  "tot",     "uit",     "uijtten", "uijtden", "uijt", "van", "vanden",
    "ver",  "voor",  "al",    "am",    "auf",  "aus",     "ben",     "bin",  "da",  "dal",  "dalla", "della",
    "das",  "die",   "des",   "deca",  "degli", "dei",    "del",     "di",   "do",  "don",  "dos",   "du",
    "el",   "im",    "l'",    "la",    "las",  "le",      "les",     "lo",   "los", "tho",  "thoe",  "thor",
    "to",   "toe",   "und",   "unter", "vd",   "vom",     "von",     "vor",  "zu",  "zum",  "zur",
};

// Joins the words from van up to, but not including, tot, so that neighbouring ranges can share a
// bound.
QString Verbind(const QStringList& woorden, qsizetype van, qsizetype tot)
{
    return woorden.mid(van, tot - van).join(u' ');
}

// Expects at least one word and three empty outputs: a branch sets only the parts it finds.
void SplitsWoorden(const QStringList& woorden, QString& voornaam, QString& tussenvoegsel, QString& achternaam)
{
    const qsizetype n = woorden.size();
    if (n == 1) {
        achternaam = woorden[0];
        return;
    }
    // Of two words the last is the surname: "van Dijk" gives prefix "van", "Jan Dijk" gives first
    // part "Jan".
    if (n == 2) {
        (IsTussenvoegsel(woorden[0]) ? tussenvoegsel : voornaam) = woorden[0];
        achternaam = woorden[1];
        return;
    }
    // Prefix words between the first and the last word.
    qsizetype eerste = -1, eindRun = -1;
    // Only the first run of prefix words counts. "Jan van der Berg" has eerste 1 and eindRun 3,
    // giving "Jan", "van der" and "Berg". The bound n - 1 keeps the last word out of the run, so
    // that a surname remains.
    for (qsizetype i = 1; i < n - 1; ++i) {
        if (!IsTussenvoegsel(woorden[i])) continue;
        eerste = i;
        eindRun = i + 1;
        while (eindRun < n - 1 && IsTussenvoegsel(woorden[eindRun])) ++eindRun;
        break;
    }
    if (eerste >= 0) {
        voornaam = Verbind(woorden, 0, eerste);
        tussenvoegsel = Verbind(woorden, eerste, eindRun);
        achternaam = Verbind(woorden, eindRun, n);
        return;
    }
    // No prefix: initials after the first word join the first part until a
    // word that is no initial; that word and the rest form the surname.
    QStringList eersteDeel{woorden[0]}, achter;
    for (qsizetype i = 1; i < n - 1; ++i) {
        // Once achter holds a word, later initials stay in the surname: "J. P. Smit B. Jansen"
        // gives "J. P." and "Smit B. Jansen".
        if (achter.isEmpty() && IsVoorletter(woorden[i]))
            eersteDeel.append(woorden[i]);
        else
            achter.append(woorden[i]);
    }
    achter.append(woorden[n - 1]);
    voornaam = eersteDeel.join(u' ');
    achternaam = achter.join(u' ');
}

}  // namespace

// The name must be another object than the three outputs, because these are cleared before it is
// read.
void SplitsNaam(const QString& naam, QString& voornaam, QString& tussenvoegsel, int max, QString& achternaam)
{
    voornaam.clear();
    tussenvoegsel.clear();
    achternaam.clear();
    QString t = TrimVolledig(naam);
    if (t.isEmpty()) return;
    try {
        const qsizetype komma = t.indexOf(u',');
        // Only the first comma counts: "Berg, Jan van der" becomes "Jan van der Berg".
        if (komma >= 0) t = TrimVolledig(t.mid(komma + 1)) + u' ' + TrimVolledig(t.left(komma));
        QStringList woorden;
        SplitsInWoorden(t, woorden, TTekenSet{' '});
        if (woorden.isEmpty()) return;
        SplitsWoorden(woorden, voornaam, tussenvoegsel, achternaam);
        // A negative max counts as 0, since left() with a negative length returns the whole text.
        const qsizetype lengte = qMax(0, max);
        voornaam = TrimVolledig(voornaam).left(lengte);
        tussenvoegsel = TrimVolledig(tussenvoegsel).left(lengte);
        achternaam = TrimVolledig(achternaam);
    } catch (const std::exception& fout) {
        const auto* tav = dynamic_cast<const ETavFout*>(&fout);
        FoutMelding(QStringLiteral("SplitsNaam (") + naam + QStringLiteral("): ") +
                    (tav ? tav->Melding() : QString::fromUtf8(fout.what())));
        // Parts may be filled already when the exception comes, so they are emptied before the
        // whole name goes into the surname.
        voornaam.clear();
        tussenvoegsel.clear();
        achternaam = naam;
    }
}

void SplitsInWoorden(const QString& tekst, QStringList& lijst, const TTekenSet& scheiding)
{
    for (int n = 1;; ++n) {
        const QString woord = GeefWoord(n, tekst, scheiding);
        if (woord.isEmpty()) break;
        lijst.append(woord);
    }
}

bool IsTussenvoegsel(const QString& woord)
{
    const QString klein = KleineLetters(woord);
    for (const char* t : kTussenvoegsels)
        if (klein == QLatin1String(t)) return true;
    return false;
}

bool IsVoorletter(const QString& woord) { return woord.contains(u'.') || woord.size() == 1; }

QString SamengesteldeNaam(const QString& eerste, const QString& midden, const QString& laatste)
{
    // Each part is cut to 255 characters before joining, so the result has at most 767.
    const QString e = eerste.left(255), m = midden.left(255), l = laatste.left(255);
    return TrimSpaties(m.isEmpty() ? e + u' ' + l : e + u' ' + m + u' ' + l);
}

QString VoegNaamdelenSamen(const QString& a, const QString& b, const QString& c)
{
    return c.isEmpty() ? a + u' ' + b : a + u' ' + b + c;
}
