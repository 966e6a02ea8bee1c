/*
 * Converts values between the text a user enters, the stored form in a TWaardeRecord and the text
 * shown on screen, with the TvalType choosing the rules each time. On the way in,
 * ControleerWaardeTekst judges an entry by an error number and StringToType stores it. On the way
 * out, MaakTypeToStr gives a bare text and WaardeNaarTekst lays it out with separators, unit and
 * width. Dates and periods are stored mainly as digits, and the Normaliseer functions bring loose
 * input into one form. The remaining functions give character sets, lengths and currency
 * conversion.
 */
#include "foundation/waardetypen.h"

#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsCijfer(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Indexed by the TvalType value, so the order must follow that enumeration. A list that is too
// short compiles and is filled up with zeros.
constexpr std::array<int, AantalValTypes> kStandaardLengte = {1, 1, 40, 9, 6, 8,  4,  4,  9,  9,
                                                              9, 9, 9,  6, 9, 11, 11, 10, 10, 40};

TTekenSet TekstSet()
{
    TTekenSet s = TTekenSet::Bereik('0', '9');
    s.VoegBereik('a', 'z').VoegBereik('A', 'Z');
    // QByteArrayLiteral leaves out the closing zero, which a loop over a bare string literal would
    // add to the set.
    for (char c : QByteArrayLiteral(" -_+()*&!?,.\"':;<>/=%#$\\@~")) s.Voeg(static_cast<unsigned char>(c));
    return s;
}

TTekenSet Set(const char* tekens)
{
    TTekenSet s;
    for (const char* p = tekens; *p; ++p) s.Voeg(static_cast<unsigned char>(*p));
    return s;
}

// Splits at every character that is not a digit; empty parts are dropped, so
// the blanks of an editing mask (" 1/ 2/21") do not count as parts.
QStringList CijferDelen(const QString& tekst)
{
    QStringList delen;
    QString deel;
    for (QChar c : tekst) {
        if (IsCijfer(c)) {
            deel += c;
        } else if (!deel.isEmpty()) {
            delen << deel;
            deel.clear();
        }
    }
    if (!deel.isEmpty()) delen << deel;
    return delen;
}

QString Houd(const QString& tekst, const char* tekens)
{
    QString uit;
    // Character 0 is kept out because strchr also finds the closing zero of the list. Codes from
    // 128 are kept out because the cast to char could turn them into a listed one: U+012D would
    // become "-".
    for (QChar c : tekst)
        if (IsCijfer(c) ||
            (c.unicode() > 0 && c.unicode() < 128 && std::strchr(tekens, static_cast<char>(c.unicode()))))
            uit += c;
    return uit;
}

bool IsLeegMasker(const QString& getrimd)
{
    // What is left of the empty masks of WaardeNaarTekst after trimming; both date masks, with two
    // or four year blanks, end as the second text.
    return getrimd == QLatin1String("/  -  /") || getrimd == QLatin1String("/  /");
}

// An optional "-" followed by digits only. Gives false for anything else,
// also for a lone "-" or an empty text.
bool LeesHeelGetal(const QString& tekst, long double& waarde, bool& teGroot)
{
    teGroot = false;
    qsizetype i = 0;
    bool negatief = false;
    if (!tekst.isEmpty() && tekst[0] == QLatin1Char('-')) {
        negatief = true;
        i = 1;
    }
    if (i >= tekst.size()) return false;
    unsigned long long som = 0;
    for (; i < tekst.size(); ++i) {
        if (!IsCijfer(tekst[i])) return false;
        // Tested before multiplying: up to this limit som * 10 + 9 still fits. The loop goes on
        // after an overflow, so a letter further on still gives false. With teGroot set, waarde is
        // not the number in the text.
        if (som > (std::numeric_limits<unsigned long long>::max() - 9) / 10)
            teGroot = true;
        else
            som = som * 10 + (tekst[i].unicode() - '0');
    }
    waarde = negatief ? -static_cast<long double>(som) : static_cast<long double>(som);
    return true;
}

// An exception and an infinite or undefined result both count as unreadable. After an exception
// waarde keeps its old value, after the other it does not.
bool LeesExt(const QString& tekst, long double& waarde)
{
    try {
        waarde = TekstNaarReal(tekst);
        return std::isfinite(waarde);
    } catch (const std::exception&) {
        return false;
    }
}

QString ExtTekst(long double x, int decimalen) { return RealNaarTekstSep(decimalen, QLatin1Char(','), x); }

void MeldConversieFout(const QString& tekst) { FoutMelding(QStringLiteral("Conversiefout in StringToType: ") + tekst); }

}  // namespace

// These tests lean on the order of TvalType: a new type falls into a group by the place where it
// is inserted.
bool IsTekstType(TvalType t) { return t <= valJaarStr || t == valTekstMetAcc; }
bool IsIntType(TvalType t) { return t >= valJaarInt && t <= valInt; }
bool IsExtType(TvalType t) { return t == valPercExt || t == valPosExt || t == valExt; }
bool IsInt64Type(TvalType t) { return t == valPosInt64 || t == valInt64; }
bool IsVervallenType(TvalType t) { return (t >= valPercReal_ && t <= valReal_) || t == valPerc_; }

const QStringList& StatusHintTeksten()
{
    static const QStringList teksten = {QString(),
                                        QStringLiteral("Archief"),
                                        QStringLiteral("Ter informatie"),
                                        QStringLiteral("In orde"),
                                        QStringLiteral("Rubriek is niet ingevuld"),
                                        QStringLiteral("Rubriek is ingevuld"),
                                        QStringLiteral("Geconverteerde gegevens zijn nog niet op het scherm getoond"),
                                        QStringLiteral("Ongebruikelijke situatie"),
                                        QStringLiteral("Waarschuwing"),
                                        QStringLiteral("Fout"),
                                        QStringLiteral("Geen toegang tot deze pagina")};
    return teksten;
}

// The position in the list is the status number, from 0 (empty) to 10, so texts may not be
// reordered. The index is not checked here.
QString StatusHintTekst(int index) { return StatusHintTeksten().at(index); }

TTekenSet StandaardTekenSet(TvalType t)
{
    switch (t) {
        case val1KarStr:
            return TTekenSet::Bereik(0, 255);
        case valJN:
            return Set("JjNn ");
        case valTekst:
            return TekstSet();
        case valPeriode:
        case valDatum:
        case valDatumEE:
            return Set("0123456789\\ /-");
        case valJaarStr:
        case valJaarInt:
        case valPosInt:
        case valPosInt64:
            return Set("0123456789");
        case valInt:
        case valInt64:
            return Set("-0123456789");
        case valPercExt:
        case valExt:
            return Set("-0123456789.,");
        case valPosExt:
            return Set("0123456789.,");
        case valTekstMetAcc: {
            TTekenSet s = TekstSet();
            // The ranges skip 0xD7 and 0xF7, the multiplication and division signs that stand
            // between the accented letters.
            s.VoegBereik(0xC0, 0xD6).VoegBereik(0xD8, 0xF6).VoegBereik(0xF8, 0xFF);
            for (int c : {0x8A, 0x8E, 0x9A, 0x8C, 0x9C, 0x9E, 0x9F, 0xA1}) s.Voeg(c);
            return s;
        }
        default:
            // Types without a set of their own accept only a blank.
            return Set(" ");
    }
}

QString TekensUitSet(const TTekenSet& set)
{
    QString uit;
    for (int code = 0; code < 256; ++code)
        if (set.Bevat(code)) uit += QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>(code)));
    return uit;
}

// The first digit decides the century: "29" becomes 2029 and "30" becomes 1930. An empty year
// counts as 19.
QString EeuwVoorJaar(const QString& jaar)
{
    const QChar c = jaar.isEmpty() ? QChar() : jaar[0];
    return (c == u'0' || c == u'1' || c == u'2') ? QStringLiteral("20") : QStringLiteral("19");
}

QString VierCijferJaar(const QString& jaar)
{
    if (jaar.size() == 4) return jaar;
    if (jaar.size() == 2) return EeuwVoorJaar(jaar) + jaar;
    // A missing or one-digit year is not given a century but filled with zeros: "1" becomes
    // "0001", not 2001.
    return VulLinksNullen(jaar, 4).left(4);
}

bool NormaliseerDatumInvoer(QString& tekst, TvalType soort)
{
    // The length of the first digit group tells how the date was typed: "1/2/21", "0102 21",
    // "010221" and "01022021" all mean 1 February 2021. Digit groups beyond those needed are
    // ignored.
    const QStringList delen = CijferDelen(tekst);
    if (delen.isEmpty()) return false;
    QString eerste = delen[0];
    if (eerste.size() == 1) eerste.prepend(u'0');
    QString dag, maand, jaar;
    if (eerste.size() == 2) {
        QString tweede = delen.value(1);
        if (tweede.size() == 1) tweede.prepend(u'0');
        if (tweede.size() != 2) return false;
        dag = eerste;
        maand = tweede;
        jaar = VierCijferJaar(delen.value(2));
    } else if (eerste.size() == 4) {
        dag = eerste.left(2);
        maand = eerste.mid(2, 2);
        jaar = VierCijferJaar(delen.value(1));
    } else if (eerste.size() == 6) {
        dag = eerste.left(2);
        maand = eerste.mid(2, 2);
        jaar = VierCijferJaar(eerste.mid(4, 2));
    } else if (eerste.size() == 8) {
        dag = eerste.left(2);
        maand = eerste.mid(2, 2);
        jaar = eerste.mid(4, 4);
    } else {
        return false;
    }
    // Checked before tekst is assigned, so a refused entry stays as the user typed it.
    if (!IsGeldigeDatum(dag + maand + jaar)) return false;
    tekst = dag + u'/' + maand + u'/' + (soort == valDatum ? jaar.right(2) : jaar);
    return true;
}

bool NormaliseerPeriodeInvoer(QString& tekst, bool& omgekeerd)
{
    omgekeerd = false;
    const QStringList delen = CijferDelen(tekst);
    // Day and month of the start, then day and month of the end. Separators play no part:
    // "1/2-3/4", "0102 0304" and "01020304" all give 01/02-03/04.
    QString plaats[4];
    int gevuld = 0;
    for (qsizetype i = 0; i < delen.size() && gevuld < 4; ++i) {
        const QString& deel = delen[i];
        if (deel.size() == 1) {
            plaats[gevuld++] = u'0' + deel;
        } else if (deel.size() == 2) {
            plaats[gevuld++] = deel;
        } else if (deel.size() == 4 && gevuld < 3) {
            plaats[gevuld++] = deel.left(2);
            plaats[gevuld++] = deel.mid(2, 2);
        } else if (deel.size() == 8 && i == 0) {
            for (int k = 0; k < 4; ++k) plaats[gevuld++] = deel.mid(2 * k, 2);
        } else {
            return false;
        }
    }
    if (gevuld < 4) return false;
    // Year 96 is a leap year, so 29/02 is accepted.
    if (!IsGeldigeDatum(plaats[0] + plaats[1] + QStringLiteral("96")) ||
        !IsGeldigeDatum(plaats[2] + plaats[3] + QStringLiteral("96")))
        return false;
    // Month before day makes text order equal to calendar order: 01/03-28/02 compares "0301" with
    // "0228" and is reversed. A period of one day passes.
    if (plaats[1] + plaats[0] > plaats[3] + plaats[2]) {
        omgekeerd = true;
        return false;
    }
    tekst = plaats[0] + u'/' + plaats[1] + u'-' + plaats[2] + u'/' + plaats[3];
    return true;
}

QString PeriodeNaarOpslag(const QString& tekst)
{
    QStringList delen;
    QString deel;
    // The added blank closes the last group, which would otherwise not be stored.
    for (QChar c : tekst + u' ') {
        if (c == u' ' || c == u'-' || c == u'/' || c == u'\\') {
            if (!deel.isEmpty()) delen << deel;
            deel.clear();
        } else {
            deel += c;
        }
    }
    QString uit;
    for (const QString& d : std::as_const(delen)) {
        // A group of more than four characters cannot be day and month, so the digits are returned
        // without a dash. WaardeNaarTekst strips separators and shows both forms alike.
        if (d.size() > 4) return AlleenCijfers(tekst);
        // Three digits are split by the first one: "112" becomes 11/02 because a day can start
        // with 1, while "512" becomes 05/12.
        if (d.size() == 1)
            uit += u'0' + d;
        else if (d.size() == 3)
            uit += d[0].unicode() < '4' ? d.left(2) + u'0' + d.mid(2) : u'0' + d;
        else
            uit += d;
    }
    // Only a full set of eight digits gets the dash, so "1/1-31/12" is stored as "0101-3112".
    // Anything else is returned unchecked.
    if (uit.size() == 8 && AlleenCijfers(uit) == uit) return uit.left(4) + u'-' + uit.mid(4);
    return uit;
}

// Stores digits only: "1/2/21" becomes "010221" for valDatum and "01022021" for valDatumEE. An
// invalid date gives an empty text without a message; ControleerWaardeTekst is what reports it.
QString DatumNaarOpslag(const QString& tekst, TvalType soort)
{
    if (soort == valJaarStr) {
        const QString jaar = AlleenCijfers(TrimVolledig(tekst));
        return jaar.size() == 2 ? VierCijferJaar(jaar) : jaar;
    }
    QString t = tekst;
    if (!NormaliseerDatumInvoer(t, soort)) return {};
    return AlleenCijfers(t);
}

void StringToType(const QString& tekst, TvalType soort, int decimalen, TWaardeRecord& waarde)
{
    // Only the member that belongs to the type is filled below; the others keep what they held.
    waarde.Type = soort;
    const QString getrimd = TrimSpaties(tekst);
    switch (soort) {
        case val1KarStr:
        case valJN:
            // Stored in lower case; WaardeNaarTekst turns val1KarStr back into a capital.
            waarde.Tekst = getrimd.isEmpty() ? QString() : QString(KleineLetter(getrimd[0]));
            return;
        case valTekst:
        case valTekstMetAcc:
            waarde.Tekst = getrimd.left(255);
            return;
        case valPeriode:
            waarde.Tekst = PeriodeNaarOpslag(getrimd);
            return;
        case valDatum:
        case valDatumEE:
        case valJaarStr:
            waarde.Tekst = DatumNaarOpslag(getrimd, soort);
            return;
        // A type that is neither integer nor floating point passes both blocks below and leaves
        // with only its Type set.
        default:
            break;
    }
    if (IsIntType(soort) || IsInt64Type(soort)) {
        QString schoon = Houd(getrimd, "-");
        if (soort == valJaarInt && schoon.size() == 2) schoon = VierCijferJaar(schoon);
        long double x = 0;
        bool teGroot = false;
        const bool leeg = schoon.isEmpty() || schoon == QLatin1String("-");
        // The limit is the same on both sides of zero, so -2147483648 is refused too.
        const long double grens = IsIntType(soort) ? 2147483647.0L : 9223372036854775807.0L;
        const bool ok = leeg || (LeesHeelGetal(schoon, x, teGroot) && !teGroot && std::fabs(x) <= grens);
        if (!ok) MeldConversieFout(schoon);
        // After a conversion error 0 is stored, which also keeps the casts below within range.
        if (!ok || leeg) x = 0;
        if (IsIntType(soort))
            waarde.Int = static_cast<int32_t>(x);
        else
            waarde.Int64 = static_cast<int64_t>(x);
        return;
    }
    if (IsExtType(soort)) {
        // Thousands points fall away here: "1.234,567" is read as 1234,567 and with two decimals
        // stored as 1234,57.
        const QString schoon = Houd(getrimd, "-,");
        long double x = 0;
        if (!schoon.isEmpty() && schoon != QLatin1String("-")) {
            if (LeesExt(schoon, x)) {
                // Rounded to the given decimals as the text shows it.
                LeesExt(ExtTekst(x, decimalen), x);
            } else {
                MeldConversieFout(schoon);
                x = 0;
            }
        }
        waarde.Ext = x;
        return;
    }
}

QString MaakTypeToStr(const TWaardeRecord& waarde, int decimalen)
{
    const TvalType t = waarde.Type;
    if (IsTekstType(t)) return TrimSpaties(waarde.Tekst);
    // Zero becomes an empty text, the counterpart of StringToType, which stores an empty number as
    // 0. The two cannot be told apart afterwards.
    if (IsIntType(t)) return waarde.Int == 0 ? QString() : QString::number(waarde.Int);
    if (IsExtType(t)) return GelijkAan(waarde.Ext, 0) ? QString() : ExtTekst(waarde.Ext, decimalen);
    if (IsInt64Type(t)) return waarde.Int64 == 0 ? QString() : QString::number(waarde.Int64);
    DebugMelding(QStringLiteral("MaakTypeToStr: Type real niet meer ondersteund"));
    return {};
}

QString GetalNaarTekst(const QString& getal, int decimalen, TvalType soort, const QString& eenheid, bool metEenheid,
                       int breedte)
{
    QString s = getal.isEmpty() ? QStringLiteral("0") : getal;
    if (IsIntType(soort) || IsInt64Type(soort)) decimalen = 0;
    const qsizetype komma = s.indexOf(u',');
    if (decimalen == 0) {
        // Cuts, does not round: "12,99" without decimals becomes "12". Below, missing decimals are
        // filled up, but surplus ones stay.
        if (komma >= 0) s.truncate(komma);
    } else {
        if (komma < 0) s += u',';
        const qsizetype aanwezig = s.size() - s.indexOf(u',') - 1;
        if (aanwezig < decimalen) s += QString(decimalen - aanwezig, u'0');
    }
    if (soort != valJaarStr && soort != valJaarInt) {
        qsizetype p = s.indexOf(u',');
        if (p < 0) p = s.size();
        const qsizetype begin = s.startsWith(u'-') ? 1 : 0;
        // Points are set from the right for as long as the text is shorter than breedte:
        // "1234567,00" becomes "1.234.567,00" at 20, but "1234.567,00" at 11. Starting after a
        // minus sign keeps "-123" from becoming "-.123".
        for (qsizetype i = p - 3; i > begin && s.size() < breedte; i -= 3) s.insert(i, u'.');
    }
    if (soort == valPercExt) s += u'%';
    const int ruimte = breedte + 1;
    const bool eenheidToegestaan = metEenheid && soort != valJaarStr && soort != valJaarInt && soort != valPercExt;
    // The unit stands at the left edge and the number at the right, together breedte + 1 wide:
    // "m2" and "1.250" at breedte 9 get three blanks between them. A unit that does not fit is
    // left out.
    if (eenheidToegestaan && eenheid.size() + s.size() <= ruimte)
        return eenheid + s.rightJustified(ruimte - eenheid.size(), u' ');
    return s.rightJustified(ruimte, u' ');
}

QString WaardeNaarTekst(const QString& opgeslagen, bool toonLeeg, int decimalen, const QString& eenheid,
                        bool metEenheid, int breedte, TvalType soort)
{
    switch (soort) {
        case val1KarStr:
            return opgeslagen.isEmpty() ? QString() : QString(Hoofdletter(opgeslagen[0]));
        case valJN:
            return JaNeeOfLeeg(opgeslagen);
        case valTekst: {
            QString uit = breedte > 0 ? opgeslagen.left(breedte) : opgeslagen;
            // Matches the character set of valTekst, which holds no accented letters.
            for (QChar& c : uit) c = TekenZonderAccent(c);
            return uit;
        }
        case valTekstMetAcc:
            return breedte > 0 ? opgeslagen.left(breedte) : opgeslagen;
        case valPeriode: {
            if (opgeslagen.isEmpty()) return QStringLiteral("  /  -  /  ");
            const QString c = AlleenCijfers(opgeslagen);
            if (c.size() == 8) return c.left(2) + u'/' + c.mid(2, 2) + u'-' + c.mid(4, 2) + u'/' + c.mid(6, 2);
            return opgeslagen;
        }
        case valDatum:
        case valDatumEE: {
            if (opgeslagen.isEmpty())
                return soort == valDatum ? QStringLiteral("  /  /  ") : QStringLiteral("  /  /    ");
            if (opgeslagen.size() < 6) return opgeslagen;
            // Day and month take the first four positions, the year the rest. So "01022021" shows
            // as 01/02/21 for valDatum, and "010221" as 01/02/2021 for valDatumEE.
            QString jaar = opgeslagen.mid(4);
            if (soort == valDatum)
                jaar = jaar.right(2);
            else if (jaar.size() == 2)
                jaar = VierCijferJaar(jaar);
            return opgeslagen.left(2) + u'/' + opgeslagen.mid(2, 2) + u'/' + jaar;
        }
        default:
            // With toonLeeg an empty number goes on and is shown as zero, for instance "0,00" with
            // two decimals.
            if (opgeslagen.isEmpty() && !toonLeeg) return {};
            return GetalNaarTekst(opgeslagen, decimalen, soort, eenheid, metEenheid, breedte);
    }
}

// Gives 0 for an accepted entry. Otherwise 2 or 9 is a wrong date (valDatum, valDatumEE), 3 a
// wrong period, 6 a reversed one, 4 a negative number where none is allowed, 5 an unreadable
// number and 7 a 32-bit number that is too large.
int ControleerWaardeTekst(const QString& tekst, TvalType soort)
{
    const QString t = TrimSpaties(tekst);
    // An empty field or untouched mask counts as not filled in, not as an error.
    if (t.isEmpty() || IsLeegMasker(t)) return 0;
    switch (soort) {
        case valPeriode: {
            QString p = t;
            bool omgekeerd = false;
            if (NormaliseerPeriodeInvoer(p, omgekeerd)) return 0;
            return omgekeerd ? 6 : 3;
        }
        case valDatum:
        case valDatumEE: {
            QString d = t;
            if (NormaliseerDatumInvoer(d, soort)) return 0;
            return soort == valDatum ? 2 : 9;
        }
        default:
            break;
    }
    if (IsIntType(soort) || IsInt64Type(soort)) {
        if (t.contains(u',')) return 5;
        long double x = 0;
        bool teGroot = false;
        if (!LeesHeelGetal(t, x, teGroot)) return 5;
        if (IsIntType(soort)) {
            // Only 32-bit types report 7; a 64-bit number out of range gets 5, as if unreadable.
            if (teGroot || std::fabs(x) > 2147483647.0L) return 7;
        } else if (teGroot || x > 9223372036854775807.0L || x < -9223372036854775807.0L) {
            return 5;
        }
        if ((soort == valPosInt || soort == valPosInt64) && x < 0) return 4;
        return 0;
    }
    if (IsExtType(soort)) {
        long double x = 0;
        if (!LeesExt(t, x)) return 5;
        if (soort == valPosExt && x < 0) return 4;
        return 0;
    }
    return 0;
}

int StandaardLengte(int lengte, TvalType soort)
{
    // Only these types take a length from the caller; for the others the table decides, whatever
    // was passed.
    const bool eigen = soort == valTekst || soort == valDatum || (soort >= valPosInt && soort <= valTekstMetAcc);
    if (eigen && lengte != 0) return lengte;
    return kStandaardLengte.at(soort);
}

int WeergaveLengte(TvalType soort, bool metEenheid, const QString& eenheid, int decimalen, int breedte)
{
    const int w = breedte;
    const int u = metEenheid ? static_cast<int>(eenheid.size()) : 0;
    // The number of thousands points: 9 digits need 2, 6 digits need 1. For valPosExt with 9
    // digits, two decimals and no unit this gives 9 + 2 + 3 = 14, the size of "123.456.789,00".
    const int s = (w - 1) / 3;
    switch (soort) {
        case valJN:
            return w + 1;
        case valPosInt:
        case valInt:
        case valPosInt64:
        case valInt64:
            return w + u + s;
        case val1KarStr:
        case valTekst:
        case valPeriode:
        case valDatum:
        case valDatumEE:
        case valJaarStr:
        case valJaarInt:
        case valTekstMetAcc:
            return w;
        case valPercExt:
            return w + u + s + 1 + (decimalen > 0 ? decimalen + 1 : 0);
        case valPosExt:
        case valExt:
            return w + u + s + (decimalen > 0 ? decimalen + 1 : 0);
        default:
            return 10;
    }
}

int LaatsteTekenBuiten(const QString& tekst, const TTekenSet* toegestaan, TvalType soort)
{
    const TTekenSet set = toegestaan ? *toegestaan : StandaardTekenSet(soort);
    // Searches from the end and counts positions from 1, so 0 can mean that nothing was found:
    // "12a4" against digits gives 3.
    for (qsizetype i = tekst.size(); i > 0; --i)
        if (!set.Bevat(tekst[i - 1])) return static_cast<int>(i);
    return 0;
}

QString NormaliseerWaardeTekst(const QString& tekst, const TTekenSet* toegestaan, TvalType soort, int decimalen,
                               int lengte)
{
    if (tekst.isEmpty()) return {};
    const bool geheel = IsIntType(soort);
    if (geheel || IsExtType(soort)) {
        // The E is kept for exponents, so letters in front can leave one behind: "EUR 12,5"
        // becomes "E12,5", and the loop below removes that E.
        QString getal = Houd(tekst, "-Ee,");
        while (getal.startsWith(u'E') || getal.startsWith(u'e')) getal.remove(0, 1);
        long double x = 0;
        if (LeesExt(getal, x)) {
            if (!geheel) return ExtTekst(x, decimalen);
            const int32_t n = RondAf(x);
            // The overflow flag belongs to the RondAf call just above, so nothing may come between
            // them. A number that overflows is treated as plain text below.
            if (!OverloopVlag()) return QString::number(n);
        }
    }
    QString t = tekst;
    if (soort == valTekst)
        for (QChar& c : t) c = TekenZonderAccent(c);
    const TTekenSet set = toegestaan ? *toegestaan : StandaardTekenSet(soort);
    // lengte counts digits, so room is added for what else may stand in the text: valExt with
    // length 6 and two decimals gets 6 + 3 + 1 = 10, a date of 6 digits gets 8 for its slashes.
    int max = lengte;
    if (IsExtType(soort) && decimalen > 0) max += decimalen + 1;
    if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64) max += 1;
    if (soort == valPeriode || soort == valDatum || soort == valDatumEE) max += 2;
    // Filtered before cutting, so dropped characters do not use up the length. A negative length
    // is raised to 0, because left would then return the whole text.
    return HoudTekens(TrimVolledig(t), set).left(std::max(max, 0));
}

namespace {

QString ValutaOmrekening(const QString& tekst, int decimalen, long double factor)
{
    if (tekst.isEmpty()) return {};
    long double x = 0;
    if (!LeesExt(tekst, x)) {
        DebugMelding(QStringLiteral("Fout in Valutacoversie: ") + tekst);
        // An unreadable amount comes back unchanged, so the user's text is not lost.
        return tekst;
    }
    return ExtTekst(x * factor, decimalen);
}

}  // namespace

QString EuroNaarGuldenTekst(const QString& tekst, int decimalen)
{
    // The fixed rate of guilders to the euro: "100" with two decimals becomes "220,37".
    return ValutaOmrekening(tekst, decimalen, 2.20371L);
}

QString GuldenNaarEuroTekst(const QString& tekst, int decimalen)
{
    // The inverse of that rate, so that both directions multiply: "100" becomes "45,38".
    return ValutaOmrekening(tekst, decimalen, 0.45378021609013890212L);
}
