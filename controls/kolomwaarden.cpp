/*
 * Turns typed text into checked cell values and into display text, guided by the kind, lengths,
 * decimals and bounds held in a TColObject. Input is cleaned by StripString, tested by
 * ControleerTekst and only then converted by StringToType; LeesAlsCel runs these steps in one
 * call. CelWeergave starts from the edit form, brings dates, periods and short years to their
 * stored form and formats that for the screen. The kind must be set before lengths, decimals,
 * allowed characters and bounds, because their setters drop or replace what the current kind does
 * not take, and a later SetValidatie may clear them.
 */
#include "controls/kolomwaarden.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Kinds that have a lower and upper bound. The range tests rely on the declaration order of
// TvalType, so a new value placed inside a range joins the group unasked.
bool IsGrensSoort(TvalType t)
{
    return (t >= valJaarStr && t <= valInt) || t == valPercExt || (t >= valPosExt && t <= valInt64);
}

// Differs from IsGrensSoort in leaving out valJaarStr: that year is kept as text, yet it does have
// bounds.
bool IsRekenSoort(TvalType t)
{
    return (t >= valJaarInt && t <= valInt) || t == valPercExt || (t >= valPosExt && t <= valInt64);
}

// Kinds whose length comes from StandaardLengte alone: SetMaxKars stores 0 for them and
// KolomLengte ignores any own length.
bool ZonderEigenLengte(TvalType t)
{
    return t == val1KarStr || t == valJN || t == valPeriode || t == valDatumEE || t == valJaarStr || t == valJaarInt;
}

// The largest number of n digits: 3 gives 999, and 0 or less gives 0.
long double Negens(int n)
{
    long double x = 0;
    for (int i = 0; i < n; ++i) x = x * 10 + 9;
    return x;
}

// Whole number with "." between groups of three.
QString HeelMetPunten(long double x)
{
    const long long n = std::llround(x);
    QString s = QString::number(n < 0 ? -n : n);
    // Working from the right keeps the positions still to be handled valid: 1234567 becomes
    // 1234.567 and then 1.234.567. The sign is added afterwards, so it is not counted as a digit.
    for (qsizetype i = s.size() - 3; i > 0; i -= 3) s.insert(i, u'.');
    return n < 0 ? u'-' + s : s;
}

// Reads a number with a comma or a point as decimal sign; x is left untouched on failure. Grouping
// points are not understood: "1.234,5" turns into "1.234.5" and fails, so they have to be removed
// beforehand.
bool LeesGetal(const QString& tekst, long double& x)
{
    QString t = tekst.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok) x = d;
    return ok;
}

// Adds one to the last digit of a digit string (with carry).
QString TelEenOp(QString cijfers)
{
    for (qsizetype i = cijfers.size() - 1; i >= 0; --i) {
        if (cijfers[i] == u'9') {
            cijfers[i] = u'0';
        } else {
            cijfers[i] = QChar(cijfers[i].unicode() + 1);
            return cijfers;
        }
    }
    // Reached only when every digit was a 9, or there were none: "99" becomes "100", one digit
    // longer, which SchoonGetal allows for when it splits the result.
    return u'1' + cijfers;
}
}  // namespace

// Hands out a reference to one shared string. Assigning to it changes the sign of every column
// with vdNormaal, and through GetValutaStr also the width that TekenKars computes.
QString& SchermValutaTeken()
{
    static QString teken = QStringLiteral("\u20AC");
    return teken;
}

int TColObject::KolomLengte() const
{
    if (maxKars_ != 0 && !ZonderEigenLengte(validatie_)) return maxKars_;
    return StandaardLengte(0, validatie_);
}

// The number of characters that may be typed; maxIntik_ is 0 when no longer input was asked for,
// and the column length then applies.
int TColObject::InvoerLengte() const { return std::max(KolomLengte(), maxIntik_); }

QString TColObject::GetValutaStr() const
{
    switch (ValutaDisp) {
        case vdNormaal:
            return SchermValutaTeken();
        case vdSpeciaal:
            return valutaStr_;
        default:
            return {};
    }
}

// Width in characters of the widest formatted value, counting digits, currency sign, grouping
// points and decimals with their comma. A valPosExt column of length 7 with 2 decimals and a
// one-character sign needs 7 + 1 + 3 + 2 = 13, as in €1.234.567,89. A long heading can widen the
// result further.
int TColObject::TekenKars() const
{
    const int l = KolomLengte();
    const int c = static_cast<int>(GetValutaStr().size());
    // Grouping points needed for l digits: 3 digits need none, 4 need one and 7 need two.
    const int s = (l - 1) / 3;
    const int extra = decs_ > 0 ? decs_ + 1 : 0;
    int weergave = l;
    switch (validatie_) {
        case valJN:
            weergave = l + 1;
            break;
        case valPosInt:
        case valInt:
        case valPosInt64:
        case valInt64:
            weergave = l + c + s;
            break;
        case valPercExt:
            weergave = l + c + extra + s + 1;
            break;
        case valPosExt:
        case valExt:
            weergave = l + c + extra + s;
            break;
        default:
            weergave = IsVervallenType(validatie_) ? 10 : l;
    }
    return std::max(weergave, static_cast<int>(KopRegel.size()) - 1);
}

int TColObject::OpmaakLengte() const { return std::max(TekenKars(), InvoerLengte()); }

QString TColObject::KopTekst() const
{
    const QString kop = KopRegel.trimmed();
    // Pads on the left so that the heading ends at the right edge of the numbers: "Bedrag" with a
    // TekenKars of 13 gets 8 spaces in front. Text that is already wider is not cut.
    if (validatie_ >= valPosInt && validatie_ <= valInt64) return kop.rightJustified(TekenKars() + 1, u' ');
    return kop;
}

// An own character list replaces the standard set of the kind entirely; it does not add to it.
TTekenSet TColObject::Toegestaan() const
{
    if (!specStr_.isEmpty()) {
        TTekenSet set;
        for (QChar c : specStr_) set.Voeg(c.unicode());
        return set;
    }
    if (validatie_ == val1KarStr) return TTekenSet();
    return StandaardTekenSet(validatie_);
}

bool TColObject::IsRekenKolom() const { return IsRekenSoort(validatie_); }

void TColObject::SetValidatie(TvalType soort)
{
    if (soort == validatie_) return;
    if (soort > valJaarStr && soort != valTekstMetAcc) specStr_.clear();
    // Decides whether the own length survives the change of kind: it does within the text group
    // (1) or within the number group (2). Group 0 kinds never pass a length on. This must run
    // while validatie_ still holds the old kind.
    auto groep = [](TvalType t) {
        if (t == valTekst || t == valDatum || t == valTekstMetAcc) return 1;
        if (t == valPosInt || t == valInt || t == valPercExt || (t >= valPosExt && t <= valInt64)) return 2;
        return 0;
    };
    if (groep(validatie_) == 0 || groep(validatie_) != groep(soort)) maxKars_ = 0;
    if (soort != valTekst && soort != valTekstMetAcc) maxIntik_ = 0;
    if (soort != valPercExt && soort != valPosExt && soort != valExt) decs_ = 0;
    if (!IsRekenSoort(soort)) {
        minStr_.clear();
        maxStr_.clear();
        MinWaarde = 0;
        MaxWaarde = 0;
        valutaStr_.clear();
        ValutaDisp = vdGeen;
        DisplayNul = false;
    }
    validatie_ = soort;
    // The default bounds depend on the new kind and length, so they can only be worked out after
    // both are settled. A change to valJaarStr has its bounds cleared above and gets 1890 and 2090
    // here.
    if (minStr_.isEmpty()) SetMinValueStr({});
    if (maxStr_.isEmpty()) SetMaxValueStr({});
    if (KolomLengte() >= maxIntik_) maxIntik_ = 0;
}

void TColObject::SetDecs(int d)
{
    // Kinds without decimals get 0, whatever is asked; the others are held between 0 and 18.
    decs_ = (validatie_ == valPercExt || validatie_ == valPosExt || validatie_ == valExt) ? std::clamp(d, 0, 18) : 0;
}

void TColObject::SetMaxKars(int n)
{
    if (ZonderEigenLengte(validatie_)) n = 0;
    if (n == maxKars_) return;
    maxKars_ = n;
    // Default bounds follow the length, so both are worked out again: a valPosInt column going
    // from length 3 to 5 moves its upper bound from 999 to 99999. A bound given as text is read
    // again from that text.
    SetMinValueStr(minStr_);
    SetMaxValueStr(maxStr_);
    if (KolomLengte() >= maxIntik_) maxIntik_ = 0;
}

void TColObject::SetMaxIntikLengte(int n)
{
    // Typing more than the column length is possible only in the two text kinds; a value that
    // would not exceed the column length is stored as 0.
    maxIntik_ = ((validatie_ == valTekst || validatie_ == valTekstMetAcc) && n > KolomLengte()) ? n : 0;
}

void TColObject::SetSpecStr(const QString& s)
{
    // Accepts a list for the same kinds for which SetValidatie keeps one; for other kinds the list
    // is emptied.
    specStr_ = (validatie_ <= valJaarStr || validatie_ == valTekstMetAcc) ? s : QString();
}

void TColObject::SetMinValueStr(const QString& s) { ZetGrens(false, s); }
void TColObject::SetMaxValueStr(const QString& s) { ZetGrens(true, s); }

// Sets one bound from text. An empty text selects the default for the kind, an unreadable text
// leaves the old bound standing, and kinds without bounds ignore the call.
void TColObject::ZetGrens(bool boven, const QString& s)
{
    if (!IsGrensSoort(validatie_)) return;
    const QString t = s.trimmed();
    const int l = KolomLengte();
    // At most 18 nines are used, which still fits a signed 64-bit integer.
    const long double negens = Negens(std::min(l, 18));
    long double standaard = 0;
    switch (validatie_) {
        case valJaarStr:
        case valJaarInt:
            standaard = boven ? 2090 : 1890;
            break;
        case valPercExt:
            standaard = boven ? 100 : 0;
            break;
        case valPosInt:
        case valPosExt:
        case valPosInt64:
            standaard = boven ? negens : 0;
            break;
        default:
            standaard = boven ? negens : -negens;
    }
    long double waarde = standaard;
    if (!t.isEmpty() && !LeesGetal(t, waarde)) return;
    // Keeps the bound within what the kind can hold. A valPosInt column of length 12 has
    // 999999999999 as default and ends at 2147483647. Only the number is limited; the text is kept
    // as given for a later recalculation.
    switch (validatie_) {
        case valJaarStr:
        case valJaarInt:
            waarde = boven ? std::min(waarde, 2090.0L) : std::max(waarde, 1890.0L);
            break;
        case valPosInt:
            waarde = boven ? std::min(waarde, 2147483647.0L) : std::max(waarde, 0.0L);
            break;
        case valInt:
            waarde = boven ? std::min(waarde, 2147483647.0L) : std::max(waarde, -2147483647.0L);
            break;
        case valPosExt:
            if (!boven) waarde = std::max(waarde, 0.0L);
            break;
        case valPosInt64:
            waarde = boven ? std::min(waarde, 9223372036854775807.0L) : std::max(waarde, 0.0L);
            break;
        case valInt64:
            waarde = boven ? std::min(waarde, 9223372036854775807.0L) : std::max(waarde, -9223372036854775807.0L);
            break;
        default:
            break;
    }
    (boven ? maxStr_ : minStr_) = t;
    (boven ? MaxWaarde : MinWaarde) = waarde;
}

QString CelMelding(int code)
{
    // The code is the index into this list, so the order is fixed by the codes that the checks
    // return. Code 0 and codes outside the list give an empty text.
    static const std::array<QString, 11> meldingen = {
        QString(),
        QStringLiteral("U heeft een of meer onacceptabele karakters ingevoerd."),
        QStringLiteral("U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\nVoer dd/mm/jj formaat in bv.: "
                       "01/05/95 voor 1 mei 1995."),
        QStringLiteral("U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\nVoer dd/mm-dd/mm formaat in "
                       "bv.: 01/03-10/05 voor \r\n1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)"),
        QStringLiteral("U mag hier alleen positieve getallen invoeren."),
        QStringLiteral("U heeft het getal niet juist ingevoerd."),
        QStringLiteral("De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n(Ctrl+J geeft u direct 01/01-31/12)"),
        QStringLiteral("Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB."),
        QStringLiteral("Het getal moet vallen binnen het bereik: "),
        QStringLiteral("U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\nVoer dd/mm/jjjj formaat in bv.: "
                       "01/05/1995 voor 1 mei 1995."),
        QStringLiteral("Voldoet niet aan extra validatie"),
    };
    return code >= 0 && code < static_cast<int>(meldingen.size()) ? meldingen[code] : QString();
}

// Reduces a typed or formatted number to plain digits with a decimal comma. "€ 1.234,567" with 2
// decimals becomes "1234,57". Anything that does not fit a number is kept at the end of the
// result, so that ControleerTekst still gets to see it.
QString SchoonGetal(const QString& tekst, int decimalen)
{
    QString s = tekst;
    // Skips at most three leading characters, enough for a short currency sign; longer foreign
    // text stays and ends up in the rest.
    for (int i = 0; i < 3 && !s.isEmpty(); ++i) {
        const QChar c = s[0];
        if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c.isDigit()) break;
        s.remove(0, 1);
    }
    QString heel, fractie, rest;
    bool komma = false, negatief = false, cijferGezien = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u' ' || c == u'%' || c == u'.') continue;
        if (c == u',') {
            if (komma) {
                rest = s.mid(i);
                break;
            }
            komma = true;
            continue;
        }
        // A minus counts wherever it stands, so "5-" becomes "-5". A second one ends the number
        // and starts the rest.
        if (c == u'-') {
            if (negatief) {
                rest = s.mid(i);
                break;
            }
            negatief = true;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            if (komma) {
                // Zeros before the first other digit are dropped: "007" becomes "7". After that
                // digit they count.
                fractie += c;
            } else if (c != u'0' || cijferGezien) {
                heel += c;
                cijferGezien = true;
            }
            continue;
        }
        rest = s.mid(i);
        break;
    }
    if (fractie.size() > decimalen) {
        // The decimals beyond the allowed ones are rounded away, half away
        // from zero, as the stored value is.
        const bool omhoog = rest.isEmpty() && fractie[decimalen] >= u'5';
        fractie.truncate(decimalen);
        if (omhoog) {
            // Whole part and decimals are raised as one digit string, so a carry can cross the
            // comma. With 2 decimals, "9,995" gives "999", then "1000", which splits into "10" and
            // "00".
            const QString opgeteld = TelEenOp(heel + fractie);
            heel = opgeteld.left(opgeteld.size() - decimalen);
            fractie = opgeteld.right(decimalen);
        }
    }
    QString uit = heel;
    if (komma && !fractie.isEmpty()) uit += u',' + fractie;
    // Puts a zero before a bare comma, so ",5" becomes "0,5".
    if (uit.startsWith(u',') || (komma && heel.isEmpty() && !fractie.isEmpty())) uit = u'0' + uit;
    if (komma && heel.isEmpty() && fractie.isEmpty() && decimalen == 0 && rest.isEmpty()) uit.clear();
    uit += rest;
    if (negatief && !uit.isEmpty()) uit = u'-' + uit;
    return uit;
}

// Brings typed text to the edit form of the column's kind without judging it. Control characters
// inside the text vanish and what surrounds them is joined; a kind not named here gets its text
// back unchanged, not even trimmed.
QString StripString(const QString& tekst, const TColObject& kolom)
{
    QString t;
    for (QChar c : tekst.trimmed())
        if (c.unicode() >= 32) t += c;
    switch (kolom.Validatie()) {
        case val1KarStr:
        case valJN:
            return t.isEmpty() ? QString() : QString(t[0].toUpper());
        case valTekst: {
            // valTekst is cut to OpmaakLengte and loses its accents, while valTekstMetAcc is cut
            // the same way but keeps them.
            QString uit = t.left(kolom.OpmaakLengte());
            for (QChar& c : uit) c = TekenZonderAccent(c);
            return uit;
        }
        case valPeriode:
            // What is left of an unfilled input mask after trimming counts as empty, here and for
            // the dates below.
            return t == QStringLiteral("/  -  /") ? QString() : t;
        case valDatum:
        case valDatumEE:
            return t == QStringLiteral("/  /") ? QString() : t;
        case valJaarStr:
        case valJaarInt:
        case valPosInt:
        case valInt:
        case valPosInt64:
        case valInt64:
            return SchoonGetal(t, 0);
        case valPercExt:
        case valPosExt:
        case valExt:
            return SchoonGetal(t, kolom.Decs());
        case valTekstMetAcc:
            return t.left(kolom.OpmaakLengte());
        default:
            return tekst;
    }
}

// Returns 0 or the code of the first check that fails, with foutTekst filled to match. An empty
// text is accepted for every kind, so a required entry has to be enforced by the caller. The
// characters are tested first, then the form, then the bounds, which are themselves allowed
// values.
int ControleerTekst(const QString& tekst, const TColObject& kolom, QString& foutTekst)
{
    foutTekst.clear();
    if (tekst.isEmpty()) return 0;
    const TvalType soort = kolom.Validatie();
    QString detail;
    const TTekenSet set = kolom.Toegestaan();
    int code = 0;
    // The position counts from 1, hence the p - 1 below; 0 or less means that no character has to
    // be refused.
    if (const int p = LaatsteTekenBuiten(tekst, &set, soort); p > 0) {
        code = 1;
        detail = QStringLiteral("Verwijder het \"") + tekst[p - 1] + QStringLiteral("\" teken uit \"") + tekst +
                 QStringLiteral("\"");
    } else {
        code = ControleerWaardeTekst(tekst, soort);
    }
    if (code == 0 && IsGrensSoort(soort)) {
        QString t = tekst;
        // A two-digit year is completed only for this comparison: "95" is tested as 1995 against
        // 1890 and 2090, and the text itself stays "95".
        if ((soort == valJaarStr || soort == valJaarInt) && t.size() == 2) t = QStringLiteral("19") + t;
        long double x = 0;
        if (!LeesGetal(t, x) || x < kolom.MinWaarde || x > kolom.MaxWaarde) {
            code = 8;
            detail = HeelMetPunten(kolom.MinWaarde) + QStringLiteral(" .. ") + HeelMetPunten(kolom.MaxWaarde);
        }
    }
    if (code != 0) foutTekst = CelMelding(code) + QStringLiteral("\r\n") + detail;
    return code;
}

QString CelWeergave(const QString& editVorm, const TColObject& kolom)
{
    const TvalType soort = kolom.Validatie();
    // WaardeNaarTekst is given the stored form, so periods, dates and two-digit years are
    // converted first; other kinds pass their edit form on as it is.
    QString opgeslagen = editVorm;
    if (soort == valPeriode && !editVorm.isEmpty()) opgeslagen = PeriodeNaarOpslag(editVorm);
    if ((soort == valDatum || soort == valDatumEE) && !editVorm.isEmpty()) opgeslagen = DatumNaarOpslag(editVorm, soort);
    if (soort == valJaarStr || soort == valJaarInt) {
        if (editVorm.size() == 2) opgeslagen = VierCijferJaar(editVorm);
    }
    if (IsVervallenType(soort)) return {};
    return WaardeNaarTekst(opgeslagen, kolom.DisplayNul, kolom.Decs(), kolom.GetValutaStr(), kolom.ValutaDisp != vdGeen,
                           kolom.OpmaakLengte(), soort);
}

// Checks a text from outside the cell editor by the rules of a column. Returns 0 or a message
// code; waarde is written only on success.
int LeesAlsCel(const QString& tekst, const TColObject& kolom, TWaardeRecord& waarde, QString& foutTekst)
{
    foutTekst.clear();
    const QString getrimd = tekst.trimmed();
    // Has to come before StripString, which would drop the control character and join two values:
    // "12" and "34" on separate lines would become 1234. A line end at the outside is already
    // trimmed off and does no harm.
    for (const QChar c : getrimd)
        if (c.unicode() < 32) {
            foutTekst = CelMelding(1) + QStringLiteral("\r\nVul één waarde in, zonder regelovergang of tab.");
            return 1;
        }
    const QString edit = StripString(getrimd, kolom);
    // Cleaning can leave nothing of a wrong text: "abc" loses its three letters, and
    // ControleerTekst would then accept it as an empty cell. The message shows the text as it was
    // entered.
    if (kolom.IsRekenKolom() && !getrimd.isEmpty() && !std::any_of(edit.begin(), edit.end(), [](QChar c) { return c.isDigit(); })) {
        foutTekst = CelMelding(5) + QStringLiteral("\r\n") + getrimd;
        return 5;
    }
    if (const int code = ControleerTekst(edit, kolom, foutTekst); code != 0) return code;
    StringToType(edit, kolom.Validatie(), kolom.Decs(), waarde);
    return 0;
}

bool LeesGetypteDatum(const QString& tekst, QString& datum, QString& foutTekst)
{
    datum.clear();
    foutTekst.clear();
    // A text without any digit, such as an empty mask, counts as no date: the result is true with
    // datum empty, so a caller must look at datum as well.
    if (std::none_of(tekst.begin(), tekst.end(), [](QChar c) { return c.isDigit(); })) return true;
    // A temporary valDatumEE column gives a loose date field the same checks as a grid cell.
    TColObject kolom;
    kolom.SetValidatie(valDatumEE);
    TWaardeRecord w;
    if (LeesAlsCel(tekst, kolom, w, foutTekst) != 0) return false;
    datum = w.Tekst;
    return true;
}

// Tells whether a value of one kind may go into a column of another. Each family takes its general
// kind besides its own: a valPosInt column takes a valInt value, but a valInt column refuses a
// valPosInt one. Bounds are not looked at here.
bool KolomNeemtWaarde(TvalType kolomSoort, TvalType waardeSoort)
{
    switch (kolomSoort) {
        case val1KarStr:
        case valJN:
            return waardeSoort == val1KarStr || waardeSoort == kolomSoort;
        case valTekst:
        case valPeriode:
        case valDatum:
        case valDatumEE:
        case valJaarStr:
        case valTekstMetAcc:
            return waardeSoort == valTekst || waardeSoort == valTekstMetAcc || waardeSoort == kolomSoort;
        case valJaarInt:
        case valPosInt:
        case valInt:
            return waardeSoort == valInt || waardeSoort == kolomSoort;
        case valPercExt:
        case valPosExt:
        case valExt:
            return waardeSoort == valExt || waardeSoort == kolomSoort;
        case valPosInt64:
        case valInt64:
            return waardeSoort == valInt64 || waardeSoort == kolomSoort;
        default:
            return waardeSoort == kolomSoort;
    }
}

int GeefItemNummer(TNummerStyle stijl, int kolom, int datarij, int kolomCount, int itemOffset, int startNummer)
{
    // With nsHorz the numbers run along the rows: data row 2, 5 columns, offset 100 and column 3
    // give 2 * 5 + 100 + 3 = 113, and startNummer plays no part. Otherwise they run down the rows
    // and the column has no influence. The sum is made in 64 bits so that a result beyond int is
    // noticed and thrown before the cast.
    long long n = stijl == TNummerStyle::nsHorz
                      ? static_cast<long long>(datarij) * kolomCount + itemOffset + kolom
                      : static_cast<long long>(startNummer) + itemOffset + datarij;
    if (n > 2147483647LL || n < -2147483648LL) throw std::overflow_error("Integer overflow");
    return static_cast<int>(n);
}

// Keeps tabs and line ends because they separate the fields and rows of a pasted block; other
// control and unprintable characters are left out. The result can be empty.
QString PlakbareTekst(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst)
        if (c == u'\t' || c == u'\n' || c == u'\r' || (c.isPrint() && c.unicode() >= 32 && c.unicode() != 0x7f))
            uit += c;
    return uit;
}
