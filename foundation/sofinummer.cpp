/*
 * Normalises, formats and masks personal and related numbers, and tests them with weighted sums
 * modulo 11. Two different tests live here: ElfproefNummer compares the remainder over the first
 * eight digits with the ninth, while Elfproef9 adds the ninth digit to the sum and wants a
 * multiple of 11. A nine-digit number passes both only when its ninth digit is 0, so the two
 * cannot be exchanged.
 */
#include "foundation/sofinummer.h"

#include "foundation/tekstfuncties.h"

namespace {

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }
int Cijfer(QChar c) { return c.unicode() - u'0'; }

// d1 x 9 + d2 x 8 + ... + d8 x 2 of the first eight characters (all digits).
int GewogenSom8(const QString& negen)
{
    int som = 0;
    for (int i = 0; i < 8; ++i) som += Cijfer(negen[i]) * (9 - i);
    return som;
}

// The leading run of blanks, dots and digits.
qsizetype LengteNummerDeel(const QString& tekst)
{
    qsizetype n = 0;
    while (n < tekst.size() && (tekst[n] == u' ' || tekst[n] == u'.' || IsCijfer(tekst[n]))) ++n;
    return n;
}

QString AlleenLettersEnCijfers(const QString& tekst)
{
    QString r;
    for (QChar c : tekst)
        if (IsCijfer(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) r += c;
    return r;
}

}  // namespace

QString NormaliseerBSN(const QString& tekst)
{
    const QString cijfers = AlleenCijfers(tekst.left(15));
    if (cijfers.isEmpty()) return {};
    // "12.34" becomes "000001234"; a text without digits has already returned empty and is not
    // padded to zeros.
    return VulLinksNullen(cijfers, 9).left(15);
}

QString FormatteerBSN(const QString& tekst)
{
    const QString t = TrimSpaties(tekst.left(15));
    if (t.isEmpty()) return Spaties(11);
    const QString n = VulLinksNullen(t, 9);
    return n.left(4) + u' ' + n.mid(4, 2) + u' ' + n.mid(6, 3);
}

QString MaskeerBSN(const QString& tekst)
{
    const QString n = NormaliseerBSN(tekst);
    // An empty number or one of another length shows nine dots, the same width as a masked number,
    // and reveals no digits.
    if (n.size() != 9) return QString(9, u'.');
    return QString(6, u'.') + n.right(3);
}

QString BSNUitTekst(const QString& tekst) { return NormaliseerBSN(tekst.left(LengteNummerDeel(tekst))); }

QString MaakBSNVolgnummerTekst(const QString& tekst, int n, const QString& achtervoegsel)
{
    return NormaliseerBSN(tekst) + u'-' + IntNaarTekstNullen(n, 2) + u'-' + achtervoegsel;
}

QString VoegElfproefCijferToe(const QString& tekst)
{
    // The X is kept so that it holds the ninth place while padding. "12345678X" has the sum 156,
    // remainder 2, and gives "123456782"; an X among the first eight gives an empty result.
    const QString t = HoudTekens(tekst, TTekenSet::Bereik('0', '9').Voeg('X').Voeg('x'));
    if (t.isEmpty() || t == QStringLiteral("X") || t == QStringLiteral("x")) return {};
    const QString acht = VulLinksNullen(t, 9).left(8);
    for (QChar c : acht)
        if (!IsCijfer(c)) return {};
    const int rest = GewogenSom8(acht) % 11;
    // Remainder 10 does not fit in one digit, so no ninth digit exists for these eight.
    if (rest == 10) return {};
    return acht + QString::number(rest);
}

bool ElfproefNummer(const QString& tekst, int soort)
{
    QString n = AlleenCijfers(tekst.left(40));
    if (n.isEmpty()) return false;
    // Only 7, 8 or 9 digits are accepted; the zeros put the digits under their proper weights.
    if (n.size() == 8) n.prepend(u'0');
    if (n.size() == 7) n.prepend(QStringLiteral("00"));
    if (n.size() != 9) return false;
    const long long waarde = n.toLongLong();
    if (waarde <= 999999) return false;
    // Above 999999 the two kinds exclude each other: 10000000 to 799999999 is a BSN, and the
    // numbers below and above that range are fiscal numbers. epGeenBereik skips both checks.
    if (soort == epBSN && (waarde < 10000000 || waarde > 799999999)) return false;
    if (soort == epFiscaalNummer && !(waarde > 799999999 || (waarde >= 1000000 && waarde <= 9999999))) return false;
    // Remainder 10 equals no digit, so such a number fails.
    return GewogenSom8(n) % 11 == Cijfer(n[8]);
}

bool IsGeldigBSN(const QString& tekst) { return ElfproefNummer(tekst, epBSN); }

bool IsGeldigFiscaalNummer(const QString& tekst) { return ElfproefNummer(tekst, epFiscaalNummer); }

bool IsGeldigElfproefNummer(const QString& tekst) { return ElfproefNummer(tekst, epGeenBereik); }

QString FormatteerAanslagnummer(const QString& tekst)
{
    // Splits at the first character that is not a blank, dot or digit: "123456782H1001" gives the
    // number, the letter H and the tail "1001", and so "1234.56.782.H.10.01".
    const qsizetype lengte = LengteNummerDeel(tekst);
    const QString n = NormaliseerBSN(tekst.left(lengte));
    QString r = n.left(4) + u'.' + n.mid(4, 2) + u'.' + n.mid(6, 3);
    if (lengte >= tekst.size()) return r;

    const QChar letter = Hoofdletter(tekst[lengte]);
    r += u'.';
    r += letter;
    const QString rest = tekst.mid(lengte + 1);
    if (rest.isEmpty()) return r;

    const QString staart = AlleenLettersEnCijfers(rest);
    // Appends a dot and a piece of the tail; van counts from 1, and without aantal the piece runs
    // to the end.
    const auto stuk = [&](int van, int aantal = -1) { r += u'.' + staart.mid(van - 1, aantal); };
    if (staart.size() < 3) {
        stuk(1, 1);
        stuk(2, 1);
    } else if (letter == u'H' || letter == u'W') {
        stuk(1, 2);
        stuk(3, 2);
        if (staart.size() > 4) stuk(5);
    } else if (letter == u'T') {
        stuk(1, 2);
        stuk(3, 2);
        stuk(5, 3);
    } else {
        stuk(1, 2);
        stuk(3, 1);
        stuk(4, 2);
        stuk(6);
    }
    return r;
}

bool Elfproef9(const QString& tekst)
{
    if (tekst.size() < 9) return false;
    int som = 0;
    for (int i = 0; i < 9; ++i) {
        if (!IsCijfer(tekst[i])) return false;
        som += Cijfer(tekst[i]) * (9 - i);
    }
    return som % 11 == 0;
}

bool IsGeldigRekeningnummer(const QString& tekst)
{
    // Each pass drops one zero and keeps at most nine characters, so only a number without leading
    // zeros can reach the 10-digit case below.
    QString n = AlleenCijfers(tekst);
    while (n.startsWith(u'0')) n = n.mid(1, 9);
    const qsizetype l = n.size();
    // Lengths 3 to 7 and 10 pass on length alone; nine digits must also pass the 11-test, and
    // other lengths fail.
    if ((l >= 3 && l <= 7) || l == 10) return true;
    return l == 9 && Elfproef9(n);
}
