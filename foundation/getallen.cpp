/*
 * Turns numbers into text and text into numbers, and rounds reals to 32-bit whole numbers. The
 * notation comes from one shared TGetalStatus: its thousands and decimal signs serve the output,
 * its format settings the reading of reals. RondAf, KapAf and RondOmlaag clear the overflow flag
 * in that status on entry and set it when the value does not fit, so it must be read before the
 * next of these calls. VastTekst supplies the fixed notation, while LeesReal and ValInt do the
 * reading for reals and 32-bit numbers. Their callers differ in how bad text is reported: an
 * exception, a zero or a position.
 */
#include "foundation/getallen.h"

#include "foundation/checkedint.h"
#include "foundation/tekstfuncties.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr long double kMaxInt = 2147483647.0L;

// x in fixed notation with "." as decimal point, rounded half away from zero
// on its exact value (as the old run time's number output did).
QString VastTekst(long double x, int decimalen)
{
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimalen = std::clamp(decimalen, 0, 60);
    std::vector<char> buf(6000);
    // The 20 extra decimals make the digit after the last wanted one available for rounding by
    // hand. With at most 80 decimals, even the 4933 whole digits of the largest 80-bit long double
    // fit in the buffer.
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, decimalen + 20);
    std::string s(buf.data(), r.ptr);
    const bool negatief = !s.empty() && s[0] == '-';
    if (negatief) s.erase(0, 1);
    const auto punt = s.find('.');
    // The point is taken out so that a carry can run from the decimals into the whole part.
    // 9.96875 with one decimal gives "99" and next digit 6; the carry makes it "00", a 1 is put in
    // front, and the text becomes "10.0".
    std::string cijfers = s.substr(0, punt) + s.substr(punt + 1, decimalen);
    const bool omhoog = s[punt + 1 + decimalen] >= '5';
    if (omhoog) {
        int i = static_cast<int>(cijfers.size()) - 1;
        while (i >= 0 && cijfers[i] == '9') cijfers[i--] = '0';
        if (i >= 0)
            ++cijfers[i];
        else
            cijfers.insert(cijfers.begin(), '1');
    }
    // Counted after the rounding, because a carry may have added a digit in front.
    const std::size_t heel = cijfers.size() - decimalen;
    std::string uit = cijfers.substr(0, heel);
    if (decimalen > 0) uit += '.' + cijfers.substr(heel);
    // A value that rounds to zero loses its minus sign: -0.001 with two decimals gives "0.00".
    const bool nul = cijfers.find_first_not_of('0') == std::string::npos;
    if (negatief && !nul) uit.insert(uit.begin(), '-');
    return QString::fromLatin1(uit.data(), static_cast<qsizetype>(uit.size()));
}

QString RechtsUitgelijnd(const QString& tekst, int breedte) { return tekst.rightJustified(breedte, QLatin1Char(' ')); }

// Float conversion as the program's format settings read it: optional sign,
// digits with the given decimal sign, optional exponent; blanks around allowed.
bool LeesReal(const QString& tekst, QChar decimaal, long double& waarde)
{
    const QString t = tekst.trimmed();
    std::string ascii;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        // Only the minus is copied: std::from_chars does not accept a leading plus.
        if (t[i] == QLatin1Char('-')) ascii += '-';
        ++i;
    }
    int cijfers = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ascii += static_cast<char>(t[i++].unicode());
        ++cijfers;
    }
    if (i < n && t[i] == decimaal) {
        // The copy gets a point whatever decimal sign was read, since std::from_chars knows no
        // other.
        ascii += '.';
        ++i;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            ascii += static_cast<char>(t[i++].unicode());
            ++cijfers;
        }
    }
    // One digit on either side of the decimal sign is enough, so "5," and ",5" are accepted with a
    // decimal comma, but "," alone is not.
    if (cijfers == 0) return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ascii += static_cast<char>(t[i++].unicode());
        int expCijfers = 0;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            ascii += static_cast<char>(t[i++].unicode());
            ++expCijfers;
        }
        if (expCijfers == 0) return false;
    }
    // Thousands separators are not skipped: with a decimal comma "1.234,5" stops at the point and
    // is refused.
    if (i != n) return false;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), waarde);
    // A number outside the range of long double is refused here as well.
    return r.ec == std::errc{} && r.ptr == ascii.data() + ascii.size();
}

long double StrNaarReal(const QString& tekst)
{
    long double waarde = 0;
    // Uses the decimal sign of the format settings, not DecimaalTeken, so ZetTaalNotatie does not
    // change what is accepted here.
    if (!LeesReal(tekst, GetalStatus().Formaat.DecimaalScheidingsteken, waarde))
        throw EConversieFout(QStringLiteral("'%1' is geen geldige getalwaarde").arg(tekst));
    return waarde;
}

// Whole-number conversion: leading blanks, optional sign, then digits.
// Gives 0 on success, otherwise the 1-based position of the first character
// that spoils the number (the position after the end when digits are missing).
int ValInt(QStringView tekst, int32_t& waarde)
{
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n && tekst[i] == QLatin1Char(' ')) ++i;
    bool negatief = false;
    if (i < n && (tekst[i] == QLatin1Char('+') || tekst[i] == QLatin1Char('-'))) negatief = tekst[i++] == QLatin1Char('-');
    if (i >= n) {
        waarde = 0;
        return static_cast<int>(i) + 1;
    }
    long long som = 0;
    // The negative limit is one higher, so that -2147483648 can be read.
    const long long grens = negatief ? 2147483648LL : 2147483647LL;
    for (; i < n; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c < '0' || c > '9') break;
        som = som * 10 + (c - '0');
        // Stops at the digit that makes the number too large, and its position is reported:
        // "2147483648" gives 10. The sum is 64 bits wide, so it cannot overflow before this test.
        if (som > grens) break;
    }
    if (i < n) {
        waarde = 0;
        return static_cast<int>(i) + 1;
    }
    waarde = static_cast<int32_t>(negatief ? -som : som);
    return 0;
}

}  // namespace

TGetalStatus& GetalStatus()
{
    static TGetalStatus status;
    return status;
}

void HerstelGetalStatus() { GetalStatus() = TGetalStatus{}; }

bool OverloopVlag() { return GetalStatus().OverloopVlag; }
QChar DuizendTeken() { return GetalStatus().DuizendTeken; }
QChar DecimaalTeken() { return GetalStatus().DecimaalTeken; }
QString NulWoord() { return GetalStatus().NulWoord; }
// Longer words are cut to five characters, the length of "NIHIL".
void ZetNulWoord(const QString& woord) { GetalStatus().NulWoord = woord.left(5); }

void ZetTaalNotatie(bool nederlands)
{
    TGetalStatus& st = GetalStatus();
    // These signs serve the output only; the format settings used for reading reals stay as they
    // are.
    st.DuizendTeken = QLatin1Char(nederlands ? '.' : ',');
    st.DecimaalTeken = QLatin1Char(nederlands ? ',' : '.');
    st.NulWoord = nederlands ? QStringLiteral("NIHIL") : QStringLiteral("NIL");
}

TFormatInstellingen KopieerNotatieInstellingen() { return GetalStatus().Formaat; }

int32_t RondAf(long double x)
{
    GetalStatus().OverloopVlag = false;
    // Written as a negation so that NaN, for which each comparison is false, also counts as
    // overflow. The limit is the same on both sides, so -2147483648 is refused too.
    if (!(std::fabs(x) <= kMaxInt)) {
        GetalStatus().OverloopVlag = true;
        return 0;
    }
    const long double heel = std::trunc(x);
    const long double fractie = x - heel;
    auto r = static_cast<long long>(heel);
    if (x >= 0 && fractie >= 0.5L) ++r;
    // Exactly half goes up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, while -2.6 gives
    // -3.
    if (x < 0 && fractie < -0.5L) --r;
    return static_cast<int32_t>(r);
}

int32_t KapAf(long double x)
{
    GetalStatus().OverloopVlag = false;
    if (!(std::fabs(x) <= kMaxInt)) {
        GetalStatus().OverloopVlag = true;
        return 0;
    }
    const long double marge = 0.00000001L;
    // The margin works away from zero, so a value a hair short of a whole number counts as that
    // number: 2.999999999 gives 3, where plain truncation would give 2.
    const long double r = std::trunc(x >= 0 ? x + marge : x - marge);
    return static_cast<int32_t>(std::clamp(r, -kMaxInt - 1, kMaxInt));
}

// Rounds down: the largest whole number not above x + 0.00001, so that a
// whole negative number stays itself (-2.0 gives -2, -1.5 gives -2).
int32_t RondOmlaag(long double x)
{
    GetalStatus().OverloopVlag = false;
    if (!(std::fabs(x) <= kMaxInt)) {
        GetalStatus().OverloopVlag = true;
        return 0;
    }
    const long double r = std::floor(x + 0.00001L);
    return static_cast<int32_t>(std::clamp(r, -kMaxInt - 1, kMaxInt));
}

bool BinnenMarge(long double marge, long double a, long double b) { return std::fabs(b - a) <= marge; }

// The margin is absolute and does not grow with the size of the numbers. A NaN equals nothing,
// itself included.
bool GelijkAan(long double a, long double b) { return BinnenMarge(0.00000001L, a, b); }

long double Macht(long double grondtal, long double exponent)
{
    const bool heleExponent = exponent == std::trunc(exponent);
    // A negative base with a fractional exponent has no real result, so 0 is returned instead of
    // NaN.
    if (grondtal < 0 && !heleExponent) return 0;
    // No logarithm exists for these: give the plain power.
    if (grondtal <= 0) return std::pow(grondtal, exponent);
    // A positive base goes through the logarithm, so even a whole power can differ from the exact
    // value in its last digits.
    return std::exp(exponent * std::log(grondtal));
}

int32_t Grootste(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t Kleinste(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t NietNegatief(int32_t a) { return a > 0 ? a : 0; }
int32_t NegatiefDeel(int32_t a) { return Grootste(0, ib::ChkNeg(a)); }
double GrootsteReal(double a, double b) { return a > b ? a : b; }
double KleinsteReal(double a, double b) { return a < b ? a : b; }
// A NaN also gives 0, because the comparison fails.
long double NietNegatiefReal(long double x) { return x > 0 ? x : 0; }

QString IntNaarTekst(int32_t i) { return QString::number(i); }

QString RealNaarTekstKomma(int breedte, int decimalen, long double x)
{
    QString s = RechtsUitgelijnd(VastTekst(x, decimalen), breedte);
    const qsizetype punt = s.indexOf(QLatin1Char('.'));
    if (punt >= 0) s[punt] = QLatin1Char(',');
    // At most 15 characters remain, counted from the left after the padding.
    return s.left(15);
}

// At most 18 significant digits: decimals beyond them are written as zeros,
// and a number with more than 18 whole digits in exponent form.
QString RealNaarTekstSep(int decimalen, QChar sep, long double x)
{
    decimalen = std::clamp(decimalen, 0, 18);
    QString s;
    // The number of digits before the point: 1234.5 has a logarithm of about 3.09, which gives 4.
    // Zero is kept out because it has no logarithm.
    const int heleCijfers =
        x != 0 && std::isfinite(x) ? static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1 : 0;
    if (heleCijfers > 18) {
        char buf[64];
        // One digit before the point and 17 after it make the 18 significant digits.
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 17);
        s = QString::fromLatin1(buf, r.ptr - buf);
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
    } else if (heleCijfers + decimalen > 18) {
        // With 16 whole digits and 4 decimals only 2 decimals are real; the other 2 are added as
        // zeros.
        const int geldig = 18 - heleCijfers;
        s = VastTekst(x, geldig);
        // VastTekst writes no point without decimals, so it is added here before the zeros.
        if (geldig == 0) s += QLatin1Char('.');
        s += QString(decimalen - geldig, QLatin1Char('0'));
    } else {
        s = VastTekst(x, decimalen);
    }
    const qsizetype punt = s.indexOf(QLatin1Char('.'));
    if (punt >= 0) s[punt] = sep;
    return s;
}

QString RealNaarTekstAlgemeen(long double x)
{
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 14);
    std::string s(buf, r.ptr);
    const auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mantisse = s.substr(0, e);
        std::string exp = s.substr(e + 1);
        std::string teken;
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            if (exp[0] == '-') teken = "-";
            exp.erase(0, 1);
        }
        // Strips the leading zeros of the exponent but keeps at least one digit: "1e-07" becomes
        // "1E-7" and "1e+20" becomes "1E20".
        exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
        s = mantisse + "E" + teken + exp;
    }
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

namespace {

// Thousands separators of IntNaarTekstPunten and Int64NaarTekstPunten: two,
// or three for the 64-bit form, each only while the text stays short enough;
// then blanks in front up to the width. The amount columns of the screens and
// the calculation's texts make many of these, so the text is put together in
// a buffer and allocated once.
QString TekstPunten(long long getal, int breedte, bool drieScheidingen)
{
    // The longest text, a minus, 19 digits and three separators, takes 23 places.
    char16_t s[32];
    qsizetype l = 0;
    const bool negatief = getal < 0;
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // in long long.
    unsigned long long u = negatief ? 0ULL - static_cast<unsigned long long>(getal) : static_cast<unsigned long long>(getal);
    char16_t cijfers[20];
    int n = 0;
    do {
        cijfers[n++] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negatief) s[l++] = u'-';
    while (n > 0) s[l++] = cijfers[--n];

    const char16_t scheiding = DuizendTeken().unicode();
    const auto voegIn = [&](qsizetype positie) {
        std::memmove(s + positie + 1, s + positie, static_cast<std::size_t>(l - positie) * sizeof(char16_t));
        s[positie] = scheiding;
        ++l;
    };
    const qsizetype l1 = l;
    // 1234567 with width 10 first becomes "1234.567" and then "1.234.567", with one blank in
    // front. With width 8 the second separator is left out. The tests on negatief prevent a
    // separator right after the minus, as in "-.123".
    if (l1 < breedte && l1 > 3 && !(l1 == 4 && negatief)) voegIn(l1 - 3);
    const qsizetype l2 = l;
    if (l2 < breedte && l2 > 7 && !(l2 == 8 && negatief)) {
        voegIn(l2 - 7);
        // The width is not tested again for the third separator, so the text can become one
        // character longer than breedte: 1234567890 with width 12 gives 13 characters.
        if (drieScheidingen && l2 > 10 && !(l2 == 11 && negatief)) voegIn(l - 11);
    }

    const qsizetype voor = std::max<qsizetype>(0, breedte - l);
    // The characters start uninitialized, so the blanks and the copied text together must fill
    // exactly voor + l places.
    QString tekst(voor + l, Qt::Uninitialized);
    char16_t* uit = reinterpret_cast<char16_t*>(tekst.data());
    std::fill_n(uit, voor, u' ');
    std::copy_n(s, l, uit + voor);
    return tekst;
}

}  // namespace

// Two separators at most, so 1234567890 with enough width reads "1234.567.890".
QString IntNaarTekstPunten(int32_t i, int breedte) { return TekstPunten(i, breedte, false); }

QString Int64NaarTekstPunten(int64_t i, int breedte) { return TekstPunten(i, breedte, true); }

QString RealNaarTekstPunten(int breedte, int decimalen, long double x)
{
    QString s = RechtsUitgelijnd(VastTekst(x, decimalen), breedte).left(79);
    qsizetype p = s.indexOf(QLatin1Char('.'));
    if (p >= 0)
        s[p] = DecimaalTeken();
    else
        p = s.size();
    const long double abs = std::fabs(x);
    // Each separator takes the place of a leading blank, so the width stays the same while there
    // are blanks left; after that the text grows. The result is the separator's final position,
    // from which the next one is counted. 1234.5 with width 10 and two decimals becomes "
    // 1.234,50" in Dutch notation.
    auto voegIn = [&s](qsizetype positie) {
        if (positie < 1) return positie;
        s.insert(positie, DuizendTeken());
        if (s.startsWith(QLatin1Char(' '))) {
            s.remove(0, 1);
            --positie;
        }
        return positie;
    };
    if (abs > 999.999999L) {
        const qsizetype eerste = voegIn(p - 3);
        if (abs > 999999.99999L) voegIn(eerste - 3);
    }
    return s;
}

QString ZetDuizendtallen(const QString& tekst)
{
    if (tekst.size() <= 3) return tekst;
    const qsizetype punt = tekst.indexOf(QLatin1Char('.'));
    QString heel = punt >= 0 ? tekst.left(punt) : tekst;
    QString resultaat;
    if (punt >= 0) resultaat = DecimaalTeken() + tekst.mid(punt + 1, 255);
    auto isCijfer = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    while (!heel.isEmpty()) {
        // Four digits at the end are required, so that a separator has a digit in front of it:
        // "-123456" splits off "456", after which "-123" fails the test and goes in front whole,
        // giving "-123.456" in Dutch notation.
        const bool vierCijfers = heel.size() >= 4 && std::all_of(heel.end() - 4, heel.end(), isCijfer);
        if (!vierCijfers) {
            resultaat.prepend(heel);
            break;
        }
        resultaat.prepend(DuizendTeken() + heel.right(3));
        heel.chop(3);
    }
    return resultaat;
}

QString BedragTekst10(int32_t i) { return i == 0 ? QString(10, QLatin1Char(' ')) : IntNaarTekstPunten(i, 10); }

bool TekstNaarIntOk(QStringView tekst, int32_t& waarde)
{
    // Without the control characters and blanks around it.
    qsizetype begin = 0, eind = tekst.size();
    while (begin < eind && tekst[begin].unicode() <= 32) ++begin;
    while (eind > begin && tekst[eind - 1].unicode() <= 32) --eind;
    int32_t w = 0;
    const int fout = ValInt(tekst.mid(begin, eind - begin), w);
    // On failure waarde holds the position of the error within the trimmed text, not a number: "
    // 12x" gives 3. Callers must test the result before using it.
    waarde = fout == 0 ? w : fout;
    return fout == 0;
}

int32_t TekstNaarInt(const QString& tekst)
{
    int32_t w = 0;
    // Only leading blanks are accepted here: " 12" gives 12, but "12 " gives 0, unlike in
    // TekstNaarIntOk.
    return ValInt(tekst, w) == 0 ? w : 0;
}

long double TekstNaarReal(const QString& tekst) { return StrNaarReal(TrimVolledig(tekst)); }

long double LeesGetal(const QString& tekst)
{
    // The last comma or point counts as the decimal sign, whatever the notation, and everything
    // else except digits and minus signs is dropped. "EUR 1.234,50" gives 1234.5, but "1.234"
    // gives 1.234.
    const qsizetype sep = std::max(tekst.lastIndexOf(QLatin1Char(',')), tekst.lastIndexOf(QLatin1Char('.')));
    auto houd = [](const QString& t, bool metMin) {
        QString uit;
        for (QChar c : t)
            if ((c.unicode() >= '0' && c.unicode() <= '9') || (metMin && c == QLatin1Char('-'))) uit += c;
        return uit;
    };
    QString getal;
    if (sep < 0) {
        getal = houd(tekst, true);
        if (getal.isEmpty()) return 0;
    } else {
        QString heel = houd(tekst.left(sep), true);
        QString fractie = houd(tekst.mid(sep + 1), false);
        if (heel.isEmpty()) heel = QStringLiteral("0");
        if (heel == QLatin1String("-")) heel = QStringLiteral("-0");
        if (fractie.isEmpty()) fractie = QStringLiteral("0");
        // Joined with the sign from the format settings, because StrNaarReal accepts no other.
        getal = heel + GetalStatus().Formaat.DecimaalScheidingsteken + fractie;
    }
    // A minus after the first place, as in "12-5", gives 0 instead of an exception.
    if (getal.lastIndexOf(QLatin1Char('-')) > 0) return 0;
    return StrNaarReal(getal);
}

int64_t TekstNaarInt64(const QString& tekst)
{
    const QString t = TrimVolledig(tekst);
    int64_t som = 0;
    bool cijfer = false;
    for (QChar c : t) {
        // Reads only up to the first comma or point, so "1.234" gives 1. Other characters that are
        // not digits are skipped: "12 345" gives 12345.
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) break;
        if (c.unicode() < '0' || c.unicode() > '9') continue;
        cijfer = true;
        // The sum is built without its sign, so the lowest 64-bit value raises EIntOverflow too.
        if (__builtin_mul_overflow(som, int64_t{10}, &som) || __builtin_add_overflow(som, c.unicode() - '0', &som))
            throw EIntOverflow();
    }
    if (!cijfer) return 0;
    // The minus counts only as the first character of the trimmed text.
    return t.startsWith(QLatin1Char('-')) ? -som : som;
}
