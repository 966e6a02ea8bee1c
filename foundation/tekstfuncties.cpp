/*
 * Works on texts without keeping state between calls: the text functions take their input
 * unchanged and return a new text, number or answer. Character sets and accent removal both go
 * through TekenCode, which turns a character into its Windows-1252 code. Case is changed for a to
 * z only, and the searches without regard to case build on that through KleineLetters. The
 * normalised comparisons first reduce both texts with NormaliseerTekst. The later functions escape
 * texts, take file names and paths apart, and split and compare version texts.
 */
#include "foundation/tekstfuncties.h"

#include "foundation/cp1252.h"
#include "foundation/getallen.h"

#include <climits>
#include <cstdint>

// ---------------------------------------------------------------------------
// Character sets and codes
// ---------------------------------------------------------------------------

TTekenSet::TTekenSet(std::initializer_list<char> tekens)
{
    // A plain char may be signed, so a code above 127 could arrive negative and be ignored by
    // Voeg; the cast keeps it in 128 to 255.
    for (char t : tekens) Voeg(static_cast<unsigned char>(t));
}

TTekenSet TTekenSet::Bereik(int van, int tot) { return TTekenSet().VoegBereik(van, tot); }

TTekenSet& TTekenSet::Voeg(int code)
{
    // A code outside 0 to 255 is ignored, and so is the -1 that TekenCode gives for a character
    // outside Windows-1252.
    if (code >= 0 && code < 256) m_codes.set(code);
    return *this;
}

TTekenSet& TTekenSet::VoegBereik(int van, int tot)
{
    // Both ends belong to the range; when van is greater than tot nothing is added.
    for (int c = van; c <= tot; ++c) Voeg(c);
    return *this;
}

TTekenSet& TTekenSet::Voeg(const TTekenSet& ander)
{
    m_codes |= ander.m_codes;
    return *this;
}

bool TTekenSet::Bevat(QChar c) const { return Bevat(TekenCode(c)); }

// Gives the Windows-1252 code, or -1 when the character has none. The euro sign, U+20AC, becomes
// 128, so the code is not the same as the Unicode value.
int TekenCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) return u;
    if (!ib::IsCp1252Teken(c)) return -1;
    return static_cast<unsigned char>(ib::NaarCp1252(QString(c)).at(0));
}

namespace {

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsKleineLetter(QChar c) { return c >= u'a' && c <= u'z'; }
bool IsHoofdletter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsSeparator(QChar c) { return c == u'\\' || c == u':' || c == u'/'; }
bool IsMapScheiding(QChar c) { return c == u'\\' || c == u'/'; }

// Accent map by Windows-1252 code; 0 means "?".
constexpr char kZonderAccent[128] = {
    // 128..159
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 0, 0, 'Z', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 's', 0, 0, 0, 'z', 'Y',
    // 160..191
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 192..223
    'A', 'A', 'A', 'A', 'A', 'A', 0, 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    'D', 'N', 'O', 'O', 'O', 'O', 'O', 0, 'O', 'U', 'U', 'U', 'U', 'Y', 'd', 's',
    // 224..255
    'a', 'a', 'a', 'a', 'a', 'a', 0, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    0, 'n', 'o', 'o', 'o', 'o', 'o', 0, 'o', 'u', 'u', 'u', 'u', 'y', 0, 'y',
};

// A count of 0 or less gives an empty text. The padding functions rely on it: a text already
// longer than n asks for a negative count and comes back whole.
QString Herhaal(QChar c, int n) { return n > 0 ? QString(n, c) : QString(); }

QString VervangTeken(QString tekst, QChar van, QChar naar)
{
    tekst.replace(van, naar);
    return tekst;
}

}  // namespace

QChar TekenZonderAccent(QChar c)
{
    const int code = TekenCode(c);
    if (code >= 0 && code < 128) return c;
    if (code < 0) return u'?';
    // The table starts at code 128. For é, code 233, entry 105 holds 'e'; for æ, code 230, entry
    // 102 is 0 and the answer is "?".
    const char r = kZonderAccent[code - 128];
    return r ? QChar(r) : QChar(u'?');
}

QString VerwijderAccenten(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit) {
        if (c.unicode() < 128) continue;
        const QChar plat = TekenZonderAccent(c);
        // A "?" means that there is no plain letter, and then the character itself stays: "café €"
        // becomes "cafe €".
        if (plat != u'?') c = plat;
    }
    return uit;
}

// ---------------------------------------------------------------------------
// Padding and fixed-width fields
// ---------------------------------------------------------------------------

QString VulRechts(const QString& tekst, QChar teken, int n) { return tekst + Herhaal(teken, n - tekst.size()); }

QString VulLinks(const QString& tekst, QChar teken, int n) { return Herhaal(teken, n - tekst.size()) + tekst; }

QString VulLinksNullen(const QString& tekst, int n) { return VulLinks(tekst, u'0', n); }

// For example 7 with n = 3 gives "007"; a number with more digits than n is not cut.
QString IntNaarTekstNullen(int i, int n) { return VulLinks(QString::number(i), u'0', n); }

QString VulLinksSpaties(const QString& tekst, int n) { return VulLinks(tekst, u' ', n); }

QString VulRechtsSpaties(const QString& tekst, int n) { return VulRechts(tekst, u' ', n); }

// The width is held between 0 and 255, but a longer text keeps its full length, unlike in
// MaakVasteLengte.
QString VulAanMetSpaties(const QString& tekst, int n) { return VulRechtsSpaties(tekst, qBound(0, n, 255)); }

QString MaakVasteLengte(const QString& tekst, int n)
{
    // After this bound the result has exactly n characters, cut or filled up with blanks.
    n = qBound(0, n, 255);
    return tekst.size() > n ? tekst.left(n) : VulRechtsSpaties(tekst, n);
}

// Only the low byte of n counts: 40 stays 40, but 256 becomes 0 and gives an empty text. The
// trimming comes first, so that leading blanks do not use up the length.
QString TrimEnKort(const QString& tekst, int n) { return TrimVolledig(tekst).left(n & 0xFF); }

QString VeldTekst(const QString& tekst, int n)
{
    if (n <= 0) return {};
    // The result is one character shorter than n: "abc" with n = 6 is filled to six characters and
    // cut to five, "abc" and two blanks. With n = 1 nothing is left.
    return VulRechtsSpaties(tekst, n).left(n - 1);
}

QString HerhaalTeken(QChar teken, int n) { return Herhaal(teken, n); }

QString Spaties(int n) { return Herhaal(u' ', n); }

QString InvulStreep(int n) { return n > 0 ? Spaties(n - 1) + u'_' : QString(); }

QString MetSpatie(const QString& tekst) { return tekst.isEmpty() ? QString() : tekst + u' '; }

// ---------------------------------------------------------------------------
// Case
// ---------------------------------------------------------------------------

QChar KleineLetter(QChar c) { return IsHoofdletter(c) ? QChar(c.unicode() + 32) : c; }

// The two cases lie 32 apart in ASCII. Accented letters do not change, and a text keeps its length
// and positions, which VerwijderDeeltekst needs.
QChar Hoofdletter(QChar c) { return IsKleineLetter(c) ? QChar(c.unicode() - 32) : c; }

QString Hoofdletters(const QString& tekst)
{
    QString r = tekst;
    for (QChar& c : r) c = Hoofdletter(c);
    return r;
}

QString KleineLetters(const QString& tekst)
{
    QString r = tekst;
    for (QChar& c : r) c = KleineLetter(c);
    return r;
}

QString EersteHoofdletter(const QString& tekst)
{
    QString r = tekst;
    if (!r.isEmpty()) r[0] = Hoofdletter(r[0]);
    return r;
}

// ---------------------------------------------------------------------------
// Trimming and removal
// ---------------------------------------------------------------------------

QString TrimRechts(const QString& tekst)
{
    // Only the blank itself is removed; a tab or line end stays, and TrimVolledig is the one that
    // takes those too.
    qsizetype n = tekst.size();
    while (n > 0 && tekst[n - 1] == u' ') --n;
    return tekst.left(n);
}

QString TrimLinks(const QString& tekst)
{
    qsizetype i = 0;
    while (i < tekst.size() && tekst[i] == u' ') ++i;
    return tekst.mid(i);
}

QString TrimSpaties(const QString& tekst) { return TrimLinks(TrimRechts(tekst)); }

QString TrimVolledig(const QString& tekst)
{
    // Everything up to code 32 goes, control characters included. In a text of blanks alone the
    // first loop brings begin up to eind, the second stops at once, and the result is empty.
    qsizetype begin = 0, eind = tekst.size();
    while (begin < eind && tekst[begin].unicode() <= 32) ++begin;
    while (eind > begin && tekst[eind - 1].unicode() <= 32) --eind;
    return tekst.mid(begin, eind - begin);
}

QString VerwijderNullenRechts(const QString& tekst)
{
    // Works on the characters and not on a number: "2.50" becomes "2.5", but "100" becomes "1" and
    // "0" becomes empty.
    qsizetype n = tekst.size();
    while (n > 0 && tekst[n - 1] == u'0') --n;
    return tekst.left(n);
}

QString VerwijderTeken(const QString& tekst, QChar teken)
{
    QString r = tekst;
    r.remove(teken);
    return r;
}

QString VerwijderPunten(const QString& tekst) { return VerwijderTeken(tekst, u'.'); }

QString VerwijderUnderscores(const QString& tekst) { return VerwijderTeken(tekst, u'_'); }

QString UnderscoreNaarSpatie(const QString& tekst) { return VervangTeken(tekst, u'_', u' '); }

QString SpatieNaarUnderscore(const QString& tekst) { return VervangTeken(tekst, u' ', u'_'); }

QString VerwijderAccolades(const QString& tekst)
{
    QString r = TrimVolledig(tekst);
    if (r.startsWith(u'{')) r.remove(0, 1);
    // The closing brace goes only when the first one found is also the last character: "{a}" gives
    // "a", while "{a}b}" gives "a}b}".
    const qsizetype sluit = r.indexOf(u'}');
    if (sluit >= 0 && sluit == r.size() - 1) r.chop(1);
    return r;
}

QString VerwijderDeeltekst(const QString& deel, const QString& tekst)
{
    if (deel.isEmpty()) return tekst;
    // The position found in the lower-case copy also holds in the original, because KleineLetters
    // changes no lengths. Only the first occurrence is removed.
    const qsizetype p = KleineLetters(tekst).indexOf(KleineLetters(deel));
    if (p < 0) return tekst;
    QString r = tekst;
    r.remove(p, deel.size());
    return r;
}

// ---------------------------------------------------------------------------
// Character sets
// ---------------------------------------------------------------------------

QString HoudTekens(const QString& tekst, const TTekenSet& set)
{
    QString r;
    r.reserve(tekst.size());
    for (QChar c : tekst)
        if (set.Bevat(c)) r += c;
    return r;
}

bool AlleTekensIn(const QString& tekst, const TTekenSet& set)
{
    // An empty text gives false, although no character in it falls outside the set.
    if (tekst.isEmpty()) return false;
    for (QChar c : tekst)
        if (!set.Bevat(c)) return false;
    return true;
}

QString AlleenCijfers(const QString& tekst)
{
    QString r;
    for (QChar c : tekst)
        if (IsCijfer(c)) r += c;
    return r;
}

QString CodeerTekens(const QString& tekst, const TTekenSet& set)
{
    // Characters outside this set are dropped before the set of the caller is looked at, so asking
    // for an accented letter to be encoded has no effect.
    static const TTekenSet toegestaan = TTekenSet::Bereik(32, 126).Voeg(10).Voeg(13);
    QString r;
    for (QChar c : tekst) {
        if (!toegestaan.Bevat(c)) continue;
        if (set.Bevat(c))
            r += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            r += c;
    }
    return r;
}

// ---------------------------------------------------------------------------
// Searching
// ---------------------------------------------------------------------------

int PositieVan(const QString& deel, const QString& tekst)
{
    // Positions count from 1, so "cd" in "abcd" gives 3. Not found is -1 here, but 0 in
    // LaatstePositie; callers cannot swap the two without changing their test.
    if (deel.isEmpty()) return -1;
    const qsizetype p = tekst.indexOf(deel);
    return p < 0 ? -1 : static_cast<int>(p) + 1;
}

int LaatstePositie(const QString& deel, const QString& tekst)
{
    if (deel.isEmpty() || tekst.isEmpty() || deel.size() > tekst.size()) return 0;
    const qsizetype p = tekst.lastIndexOf(deel);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

bool KomtVoorIn(const QString& naald, const QString& hooiberg)
{
    // Blanks around both texts do not count, and a text of blanks alone is found nowhere.
    const QString n = KleineLetters(TrimSpaties(naald));
    const QString h = KleineLetters(TrimSpaties(hooiberg));
    if (n.isEmpty() || h.isEmpty()) return false;
    return h.contains(n);
}

bool EindigtOp(const QString& tekst, const QString& staart)
{
    if (staart.size() > tekst.size()) return false;
    // Case does not count for a to z, and an empty staart fits every text.
    return KleineLetters(tekst.right(staart.size())) == KleineLetters(staart);
}

QString GeefWoord(int n, const QString& tekst, const TTekenSet& scheiding)
{
    if (n <= 0) return {};
    int nummer = 0;
    qsizetype i = 0;
    // Each round skips a run of separators and then takes one word, so separators in a row make no
    // empty words: with ";" as separator the second word of "a;;b" is "b". Words count from 1; a
    // number past the last one gives an empty text.
    while (i < tekst.size()) {
        while (i < tekst.size() && scheiding.Bevat(tekst[i])) ++i;
        if (i >= tekst.size()) break;
        const qsizetype begin = i;
        while (i < tekst.size() && !scheiding.Bevat(tekst[i])) ++i;
        if (++nummer == n) return tekst.mid(begin, i - begin);
    }
    return {};
}

// ---------------------------------------------------------------------------
// Normalised comparison
// ---------------------------------------------------------------------------

QString NormaliseerTekst(const QString& tekst)
{
    QString r;
    r.reserve(tekst.size());
    for (QChar c : tekst) {
        // A character without a plain letter becomes "?" here, and the test below drops it along
        // with blanks and punctuation. "Café-Bar 2" becomes "cafebar2".
        const QChar k = KleineLetter(TekenZonderAccent(c));
        if (IsKleineLetter(k) || IsHoofdletter(k) || IsCijfer(k)) r += k;
    }
    return r;
}

bool ZelfdeGenormaliseerd(const QString& a, const QString& b)
{
    // Two texts without a letter or digit both reduce to nothing and count as equal.
    return KleineLetters(NormaliseerTekst(a)) == KleineLetters(NormaliseerTekst(b));
}

bool KomtVoorInGenormaliseerd(const QString& naald, const QString& hooiberg)
{
    return KomtVoorIn(NormaliseerTekst(naald), NormaliseerTekst(hooiberg));
}

int TekstAfstand(const QString& a, const QString& b)
{
    const QString A = NormaliseerTekst(a);
    // B with two blanks in front and six characters 0 behind; 1-based below.
    const QString B = QStringLiteral("  ") + NormaliseerTekst(b) + QString(6, QChar(0));
    const int lengteB = static_cast<int>(B.size()) - 8;
    const int m = static_cast<int>(qMin<qsizetype>(A.size(), lengteB));
    // The difference in length counts from the start, so an extra letter costs twice: here and at
    // the mismatch below. "Jansen" and "Janssen" start at 1 and end at 2.
    int afstand = qAbs(static_cast<int>(A.size()) - lengteB);
    // The blanks and 0 characters around B equal nothing in A, which holds letters and digits
    // only. The bounds are tested because s can move the position past either end.
    const auto gelijk = [&](int k, int positie) {
        return positie >= 1 && positie <= B.size() && A[k - 1] == B[positie - 1];
    };
    // The shift between A and B; 2 skips the two blanks in front. In "jansen" against "janssen"
    // the fifth letter, e, meets the second s; one place further there is an e, so s becomes 3 and
    // the rest lines up again.
    int s = 2;
    for (int k = 1; k <= m; ++k) {
        if (gelijk(k, k + s)) continue;
        ++afstand;
        // Looks one place back, then one ahead. If neither fits, the letter counts as replaced and
        // s stays: "bakker" and "bekker" differ by 1.
        if (gelijk(k, k + s - 1))
            --s;
        else if (gelijk(k, k + s + 1))
            ++s;
    }
    // Above half the shorter length the texts count as unrelated: with six letters 3 is still a
    // distance and 4 gives INT_MAX. Two empty texts give 0; one empty text gives INT_MAX.
    return afstand > m / 2 ? INT_MAX : afstand;
}

// ---------------------------------------------------------------------------
// Yes/no and flags
// ---------------------------------------------------------------------------

bool NaarBoolean(int i) { return i != 0; }

bool Niet(bool vlag) { return !vlag; }

// Only the first character counts, without trimming, so a blank in front makes the answer no.
bool IsJa(const QString& tekst) { return !tekst.isEmpty() && (tekst[0] == u'j' || tekst[0] == u'J'); }

QString JaOfNee(const QString& tekst) { return IsJa(tekst) ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

QString JaNeeOfLeeg(const QString& tekst)
{
    // Differs from JaOfNee for a text that starts with neither letter: that stays empty here and
    // does not become "Nee".
    if (IsJa(tekst)) return QStringLiteral("Ja");
    if (!tekst.isEmpty() && (tekst[0] == u'n' || tekst[0] == u'N')) return QStringLiteral("Nee");
    return {};
}

bool IsGevuld(const QString& tekst) { return !tekst.isEmpty(); }

int AantalWaar(bool f1, bool f2, bool f3, bool f4, bool f5) { return int(f1) + f2 + f3 + f4 + f5; }

int AantalNietNul(std::initializer_list<int> waarden)
{
    int n = 0;
    for (int w : waarden)
        if (w != 0) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Escaping
// ---------------------------------------------------------------------------

QString UrlCodeerTeken(QChar c)
{
    // The percent sign is in the list itself, so a text that was already encoded is encoded once
    // more: "a%20" becomes "a%2520".
    static const QString tekens = QStringLiteral(" !\"#$%&'()*+,/:;=?@[]");
    if (tekens.contains(c))
        return u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    return QString(c);
}

QString UrlCodeer(const QString& tekst)
{
    QString r;
    for (QChar c : tekst) r += UrlCodeerTeken(c);
    return r;
}

QString ProcentCodeer(const QString& tekst)
{
    // The four ranges are the printable ASCII characters that are neither letter nor digit. "a-b"
    // becomes "a%2Db" and a line feed "%0A"; CodeerTekens drops characters above 126.
    static const TTekenSet set =
        TTekenSet::Bereik(32, 47).VoegBereik(58, 64).VoegBereik(91, 96).VoegBereik(123, 126).Voeg(10).Voeg(13);
    return CodeerTekens(tekst, set);
}

QString XMLCodeer(const QString& tekst)
{
    QString r;
    r.reserve(tekst.size());
    // Each character is replaced once on its way to a new text, so that the "&" of an entity just
    // added is not escaped again. An entity already in the input is: "&lt;" becomes "&amp;lt;".
    for (QChar c : tekst) {
        switch (c.unicode()) {
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'\'': r += QStringLiteral("&apos;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        default: r += c;
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// File names and paths
// ---------------------------------------------------------------------------

QString GeefExtensie(const QString& naam)
{
    // Searched from the end and stopped at a separator, so that a point in a directory name is no
    // extension: "C:\map.x\brief" gives an empty text, and so does a name ending in a point.
    for (qsizetype i = naam.size() - 1; i >= 0; --i) {
        const QChar c = naam[i];
        if (c == u'.') return i < naam.size() - 1 ? naam.mid(i + 1, 255) : QString();
        if (IsSeparator(c)) return {};
    }
    return {};
}

QString VerwijderExtensie(const QString& naam)
{
    // Only the last extension goes: "brief.tar.gz" becomes "brief.tar". A point before the last
    // slash or backslash is left alone.
    for (qsizetype i = naam.size() - 1; i >= 0; --i) {
        const QChar c = naam[i];
        if (c == u'.') return naam.left(i);
        if (IsMapScheiding(c)) break;
    }
    return naam;
}

namespace {
QString MetPunt(const QString& extensie)
{
    return extensie.startsWith(u'.') ? extensie : u'.' + extensie;
}
}  // namespace

QString VoegExtensieToe(const QString& naam, const QString& extensie)
{
    if (extensie.isEmpty()) return naam;
    const QString ext = MetPunt(extensie);
    // Compared without regard to case: "BRIEF.TXT" with "txt" stays as it is. MetPunt lets the
    // caller give the extension with or without its point.
    return EindigtOp(naam, ext) ? naam : naam + ext;
}

QString VerwijderExtensieAls(const QString& naam, const QString& extensie)
{
    const QString ext = KleineLetters(MetPunt(extensie));
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt < 0) return naam;
    // The last point may lie in a directory name: "map.txt\brief" with "txt" passes this test, but
    // VerwijderExtensie then stops at the backslash and returns the name whole. Only the start is
    // compared, so "doc" also takes off ".docx".
    return KleineLetters(naam.mid(punt)).startsWith(ext) ? VerwijderExtensie(naam) : naam;
}

QString GeefPad(const QString& naam)
{
    // The separator stays with the path, a colon included: "C:brief" gives "C:", and
    // GeefBestandsnaam gives the "brief" behind it.
    for (qsizetype i = naam.size() - 1; i >= 0; --i)
        if (IsSeparator(naam[i])) return naam.left(i + 1);
    return {};
}

QString GeefBestandsnaam(const QString& naam)
{
    for (qsizetype i = naam.size() - 1; i >= 0; --i)
        if (IsSeparator(naam[i])) return naam.mid(i + 1, 255);
    return naam.left(255);
}

QString MetBackslash(const QString& pad)
{
    if (pad.isEmpty()) return pad;
    // A path written with "/" (this platform's own form) keeps that separator.
    const QChar scheiding = pad.contains(u'/') && !pad.contains(u'\\') ? u'/' : u'\\';
    QString r = pad;
    // A path without a leading separator or a drive gets one in front as well: "map" becomes
    // "\map\". "C:" comes back unchanged, because the colon counts as a separator at the end.
    if (!IsMapScheiding(r[0]) && !r.contains(u':')) r.prepend(scheiding);
    if (!IsSeparator(r.back())) r += scheiding;
    return r;
}

QString StationMetBackslash(const QString& pad)
{
    // A bare drive "C:" or a bare network share "\\server\share".
    const bool station = pad.size() == 2 && pad[1] == u':';
    bool share = false;
    if (pad.startsWith(QStringLiteral("\\\\"))) {
        // Exactly two filled parts make a bare share. "\\server\share\" splits into a third, empty
        // part, so that no second backslash is added.
        const QStringList delen = pad.mid(2).split(u'\\');
        share = delen.size() == 2 && !delen[0].isEmpty() && !delen[1].isEmpty();
    }
    return station || share ? pad + u'\\' : pad;
}

QString ZonderBackslash(const QString& pad)
{
    return !pad.isEmpty() && IsMapScheiding(pad.back()) ? pad.left(pad.size() - 1) : pad;
}

bool IsGeldigPad(const QString& pad)
{
    if (pad.isEmpty()) return false;
    // The search starts at the second character, so that the double backslash in front of a
    // network path is allowed.
    for (const QString& dubbel : {QStringLiteral("\\\\"), QStringLiteral("//")})
        if (pad.indexOf(dubbel, 1) > 0) return false;
    // The last colon has to be the second character, as in "C:\map".
    const qsizetype dubbelpunt = pad.lastIndexOf(u':');
    if (dubbelpunt >= 0 && dubbelpunt != 1) return false;
    // The ranges leave out the control characters, the double quote, "*", "<", ">", "?", "|" and
    // code 127.
    static const TTekenSet toegestaan = TTekenSet::Bereik(32, 33)
                                            .VoegBereik(35, 41)
                                            .VoegBereik(43, 46)
                                            .Voeg('/')  // this platform's separator
                                            .VoegBereik(48, 59)
                                            .Voeg(61)
                                            .VoegBereik(64, 123)
                                            .VoegBereik(125, 126)
                                            .VoegBereik(128, 255);
    return AlleTekensIn(pad, toegestaan);
}

QString DubbelpuntAlsGevuld(const QString& tekst) { return tekst.isEmpty() ? QString() : QStringLiteral(":"); }

// ---------------------------------------------------------------------------
// Version texts
// ---------------------------------------------------------------------------

QString NormaliseerVersie(const QString& tekst)
{
    QString schoon;
    for (QChar c : tekst)
        if (c == u'.' || IsCijfer(c)) schoon += c;
    if (schoon.isEmpty()) return {};
    // Starts with one empty part, so that back() has something to add to even when the text starts
    // with a point.
    QStringList delen{QString()};
    for (QChar c : schoon) {
        if (c == u'.') {
            if (delen.size() == 3) break;
            delen.append(QString());
        } else {
            delen.back() += c;
        }
    }
    for (QString& d : delen)
        if (d.isEmpty()) d = QStringLiteral("0");
    return delen.join(u'.');
}

long double VersieNaarGetal(const QString& tekst)
{
    QString cijfers;
    bool punt = false;
    for (QChar c : tekst) {
        if (IsCijfer(c)) {
            // Only the first point is kept and later digits close up: "2.1.4" becomes 2.14, the
            // form that VersieGetalTekst takes apart again.
            cijfers += c;
        } else if (c == u'.' && !punt) {
            punt = true;
            cijfers += u'.';
        }
    }
    if (AlleenCijfers(cijfers).isEmpty()) return 0;
    if (cijfers.startsWith(u'.')) cijfers.prepend(u'0');
    return cijfers.toDouble();
}

namespace {
// A part of a version text as a whole number; 0 when it is none.
int VersieDeel(const QString& tekst)
{
    int32_t waarde = 0;
    return TekstNaarIntOk(tekst, waarde) ? waarde : 0;
}
}  // namespace

TVersie SplitsVersie(const QString& tekst)
{
    TVersie v;
    QString rest = tekst;
    for (int i = 0; i < 4 && !rest.isEmpty(); ++i) {
        const qsizetype punt = rest.indexOf(u'.');
        if (i < 3 && punt >= 0) {
            v.deel[i] = VersieDeel(rest.left(punt));
            rest = rest.mid(punt + 1);
        } else {
            v.deel[i] = VersieDeel(AlleenCijfers(rest));
            rest.clear();
        }
    }
    return v;
}

int VergelijkVersies(const QString& a, const QString& b)
{
    const TVersie va = SplitsVersie(a), vb = SplitsVersie(b);
    // Compared as numbers from left to right, and the first difference decides: "1.10" is higher
    // than "1.9", since 10 > 9.
    for (int i = 0; i < 4; ++i) {
        if (va.deel[i] < vb.deel[i]) return -1;
        if (va.deel[i] > vb.deel[i]) return 1;
    }
    return 0;
}

QString VersieGetalTekst(long double x)
{
    // Two decimals stand for two version parts: 2.14 gives "2.1.4". A last 0 is dropped, so 2.10
    // gives "2.1" and 3 gives "3.0".
    QString t = QString::number(static_cast<double>(x), 'f', 2);
    if (t.endsWith(u'0')) return t.left(t.size() - 1);
    return t.left(t.size() - 1) + u'.' + t.back();
}
