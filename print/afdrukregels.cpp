/*
 * Builds print lines as Windows-1252 byte strings in which text sits in fields: an alignment code,
 * a field start, the text and a field end. The Maak routines return one field or a few; the
 * Schrijf routines join label, filling and fields into a line and hand it to VoegRegelToe. Columns
 * count from 1 and filling is measured in visible characters, because control codes take no room
 * on paper. Widths, signs and the plain or rich heading style come from the shared AfdrukStaat()
 * at the moment of the call, so those settings must stand before a line is built. DrukTekstregels
 * wraps free text to the line length.
 */
#include "print/afdrukregels.h"

#include "foundation/cp1252.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"

#include <cmath>

namespace {

// Opens a left field: the alignment code, then the field start. Whoever inserts it must also place
// a field end.
const QByteArray kLinksStart("\x02\x0E", 2);

// Codes that NormaliseerOpmaak copies to the front of a field; those of IsUitCode go behind it. A
// code missing from both lists stays where it is and is not repeated.
bool IsAanCode(char c)
{
    switch (c) {
    case 0x01: case 0x06: case 0x10: case 0x12: case 0x14: case 0x16: case 0x18: case 0x1D: case 0x1E: case 0x1F:
        return true;
    default:
        return false;
    }
}

bool IsUitCode(char c)
{
    switch (c) {
    case 0x11: case 0x13: case 0x15: case 0x17: case 0x19: case 0x1C:
        return true;
    default:
        return false;
    }
}

// The three extra bytes are the alignment code, the field start and the field end. The text goes
// in unchanged, so padding and cutting are up to the caller.
QByteArray Veld(char uitlijning, const QByteArray& tekst)
{
    QByteArray v;
    v.reserve(tekst.size() + 3);
    v += uitlijning;
    v += ac::VeldStart;
    v += tekst;
    v += ac::VeldEinde;
    return v;
}

// Windows-1252 has one byte per character, so after this conversion size() and left() count print
// positions for text without control codes.
QByteArray Latin(const QString& s) { return ib::NaarCp1252(s); }

// Pads the line with blanks up to the given number of visible characters.
void VulAanTot(QByteArray& regel, int zichtbaar) { regel += AfdrukSpaties(zichtbaar - ZichtbareLengte(regel)); }

// With kolom 40 and a Bedraglengte of 12 the label is filled to 39 positions, the first amount
// starts at 40 and, if that field is 12 wide, the second at 53 after one blank. A label longer
// than 39 is not cut and pushes the amounts to the right.
void SchrijfLabelBedragen(const QByteArray& label, int kolom, std::initializer_list<int64_t> bedragen)
{
    QByteArray regel = LinksUitlijnen(label, kolom - 1);
    bool eerste = true;
    for (int64_t b : bedragen) {
        if (!eerste) regel += ' ';
        regel += MaakBedragVeld(b);
        eerste = false;
    }
    VoegRegelToe(regel);
}

bool AllesNul(std::initializer_list<int64_t> bedragen)
{
    for (int64_t b : bedragen)
        if (b != 0) return false;
    return true;
}

// The first value may be longer than Bedraglengte, since MaakLabelWaarde then takes room from the
// label. The further values are cut to Bedraglengte, so only the first can hold a long text.
void SchrijfLabelWaarden(const QByteArray& label, const QByteArray& eerste, int kolom,
                         std::initializer_list<QByteArray> verder)
{
    QByteArray regel = MaakLabelWaarde(label, eerste, kolom);
    for (const QByteArray& w : verder) regel += ' ' + MaakRechtsVeld(w, AfdrukStaat().Bedraglengte);
    VoegRegelToe(regel);
}

// Column 0 marks an unused place and is skipped. The other columns must rise from left to right:
// the line is only ever filled up, so a column already passed gets its stripe directly behind the
// previous one.
void SchrijfStrepenOpKolommen(std::initializer_list<std::pair<int, char>> strepen)
{
    QByteArray regel;
    for (const auto& [kolom, teken] : strepen) {
        if (kolom == 0) continue;
        VulAanTot(regel, kolom - 1);
        regel += MaakTekenStreepVeld(teken, AfdrukStaat().Bedraglengte);
    }
    VoegRegelToe(regel);
}

void SchrijfTotaalStrepenOpKolommen(std::initializer_list<int> kolommen)
{
    QByteArray regel;
    for (int kolom : kolommen) {
        if (kolom == 0) continue;
        VulAanTot(regel, kolom - 1);
        regel += MaakTotaalStreepVeld();
    }
    VoegRegelToe(regel);
}

// A rich heading line: two spacers, the heading, one spacer; an empty text
// gives one empty line instead.
void SchrijfRijkeKop(const QByteArray& tekst, int niveau)
{
    if (tekst.isEmpty()) {
        VoegLegeRegelToe();
        return;
    }
    VoegTussenregelToe();
    VoegTussenregelToe();
    VoegRegelToe(MaakKopRegel(tekst, niveau));
    VoegTussenregelToe();
}

// The plain heading of level 2: the text in italics and a full-width rule.
void SchrijfEenvoudigeTussenKop(const QByteArray& tekst)
{
    // An empty text still gets the rule below it, under an empty line.
    if (tekst.isEmpty())
        VoegLegeRegelToe();
    else
        VoegRegelToe(ac::CursiefAan + Veld(ac::Links, tekst) + ac::CursiefUit);
    VoegRegelToe(MaakVulVeld(AfdrukStaat().LijnTeken, AfdrukStaat().Regellengte));
}

// Characters after which DrukTekstregels may break a line; the character itself stays at the end
// of the line it closes.
bool IsAfbreekTeken(char c) { return c == ' ' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';'; }

}  // namespace

// Use this instead of size() for text that may hold fields or font codes; those bytes would
// otherwise be counted as print positions.
int ZichtbareLengte(const QByteArray& tekst)
{
    int n = 0;
    for (char c : tekst)
        if (IsZichtbaar(c)) ++n;
    return n;
}

// Zero or a negative number gives an empty string. The callers rely on that: they subtract a
// length from a width without a check, and a text that is too long simply gets no filling.
QByteArray AfdrukSpaties(int n) { return n > 0 ? QByteArray(n, ' ') : QByteArray(); }

// Brings loose text into fields, because a line may arrive with none, some or only half of its
// field codes. Writing [ and ] for field start and end, abc becomes [abc] and a[b]c becomes
// [a][b][c], the added fields being left aligned. Visible text is never removed, except that an
// underscore turns into a blank and a field border.
QByteArray NormaliseerOpmaak(const QByteArray& regel)
{
    QByteArray r = regel;
    // Both flags are taken before anything is inserted. The step at the end of the line may add a
    // field start itself, and a later test would then take that one for a start that was already
    // in the line.
    const bool hadStart = r.contains(ac::VeldStart);
    const bool hadEinde = r.contains(ac::VeldEinde);

    // 1. The outer text. The end first, so that the positions at the front
    // stay valid.
    if (!hadEinde) {
        r += ac::VeldEinde;
    } else {
        const qsizetype laatsteEinde = r.lastIndexOf(ac::VeldEinde);
        qsizetype eersteZichtbaar = -1;
        for (qsizetype i = laatsteEinde + 1; i < r.size(); ++i)
            if (IsZichtbaar(r[i])) {
                eersteZichtbaar = i;
                break;
            }
        if (eersteZichtbaar >= 0) {
            // The start goes directly before the first visible character, so switching codes
            // between the last field and that text stay outside the new field.
            r.insert(eersteZichtbaar, kLinksStart);
            r += ac::VeldEinde;
        }
    }
    if (!hadStart) {
        r.prepend(kLinksStart);
    } else {
        const qsizetype eersteStart = r.indexOf(ac::VeldStart);
        qsizetype laatsteZichtbaar = -1;
        for (qsizetype i = 0; i < eersteStart; ++i)
            if (IsZichtbaar(r[i])) laatsteZichtbaar = i;
        if (laatsteZichtbaar >= 0) {
            // The end is inserted before the start is prepended; the other way round the position
            // found would have moved by two bytes.
            r.insert(laatsteZichtbaar + 1, ac::VeldEinde);
            r.prepend(kLinksStart);
        }
    }

    // 2. Visible text between two fields becomes a left field.
    qsizetype positie = r.size();
    // Works from the back to the front. Insertions fall behind einde, so the part of the line
    // still to be searched keeps its positions, and each turn continues from the field end just
    // found.
    while (positie > 0) {
        const qsizetype start = r.lastIndexOf(ac::VeldStart, positie - 1);
        if (start < 0) break;
        // A start at position 0 has nothing before it, and lastIndexOf would read -1 as a search
        // from the last character.
        const qsizetype einde = start > 0 ? r.lastIndexOf(ac::VeldEinde, start - 1) : -1;
        if (einde < 0) break;
        qsizetype eerste = -1, laatste = -1;
        for (qsizetype i = einde + 1; i < start; ++i)
            if (IsZichtbaar(r[i])) {
                if (eerste < 0) eerste = i;
                laatste = i;
            }
        if (eerste >= 0) {
            // Behind first, then in front, so that eerste is still right for the second insertion.
            r.insert(laatste + 1, ac::VeldEinde);
            r.insert(eerste, kLinksStart);
        }
        positie = einde;
    }

    // 3. An underscore ends a label: a blank, and the rest is a new left field.
    if (r.contains('_')) r.replace('_', QByteArray(" \x0F\x02\x0E", 4));

    // 4. Switching codes inside a field are repeated around it.
    QByteArray uit;
    uit.reserve(r.size() + 8);
    // The alignment code before a field start has already been copied by then, so the repeated on
    // codes land between it and the field start, and the off codes directly behind the field end.
    // The originals inside the field stay too.
    for (qsizetype i = 0; i < r.size();) {
        if (r[i] != ac::VeldStart) {
            uit += r[i++];
            continue;
        }
        qsizetype einde = r.indexOf(ac::VeldEinde, i + 1);
        // A field without an end runs to the last character of the line, which also makes the loop
        // finish.
        if (einde < 0) einde = r.size() - 1;
        QByteArray aan, af;
        for (qsizetype j = i + 1; j < einde; ++j) {
            if (IsAanCode(r[j])) aan += r[j];
            if (IsUitCode(r[j])) af += r[j];
        }
        uit += aan;
        uit += r.mid(i, einde - i + 1);
        uit += af;
        i = einde + 1;
    }
    return uit;
}

// Takes out the control codes after the conversion, so that a byte in entered data cannot work as
// a field border or a font switch in the line.
QByteArray AfdrukDataTekst(const QString& tekst)
{
    QByteArray uit = ib::NaarCp1252(tekst);
    uit.removeIf([](char c) { return !IsZichtbaar(c); });
    return uit;
}

// Exactly breedte bytes between the field codes: abc in 5 gets two blanks behind it, abcdefg in 5
// becomes abcde. It counts bytes, so the text must be free of control codes; a width of zero or
// less gives an empty field.
QByteArray MaakLinksVeld(const QByteArray& tekst, int breedte)
{
    QByteArray t = tekst.left(qMax(0, breedte));
    return Veld(ac::Links, t + AfdrukSpaties(breedte - t.size()));
}

// Fills on the left, but a text that is too long loses its end, not its beginning: 1234567 in 5
// becomes 12345. A caller that must keep the whole value widens the field first, as
// MaakLabelWaarde does.
QByteArray MaakRechtsVeld(const QByteArray& tekst, int breedte)
{
    QByteArray t = tekst.left(qMax(0, breedte));
    return Veld(ac::Rechts, AfdrukSpaties(breedte - t.size()) + t);
}

// Unlike MaakLinksVeld this counts visible characters and never cuts. Text that already holds a
// field gets its filling outside that field, because wrapping it again would put one field inside
// another.
QByteArray LinksUitlijnen(const QByteArray& tekst, int breedte)
{
    const QByteArray vul = AfdrukSpaties(breedte - ZichtbareLengte(tekst));
    if (tekst.contains(ac::VeldStart)) return tekst + vul;
    return Veld(ac::Links, tekst + vul);
}

QByteArray RechtsUitlijnen(const QByteArray& tekst, int breedte)
{
    const QByteArray vul = AfdrukSpaties(breedte - ZichtbareLengte(tekst));
    if (tekst.contains(ac::VeldStart)) return vul + tekst;
    return Veld(ac::Rechts, vul + tekst);
}

// An odd blank goes to the right: abc in 10 leaves 7 blanks, 3 in front and 4 behind.
QByteArray CentreerTekstInBreedte(const QByteArray& tekst, int breedte)
{
    const int vrij = qMax(0, breedte - ZichtbareLengte(tekst));
    const QByteArray t = AfdrukSpaties(vrij / 2) + tekst + AfdrukSpaties(vrij - vrij / 2);
    if (tekst.contains(ac::VeldStart)) return t;
    return Veld(ac::Midden, t);
}

// Centres on the whole line with blanks before the field and none behind it: 20 visible characters
// on a Regellengte of 80 are indented by 30. The field is only as wide as its text.
QByteArray CentreerTekst(const QByteArray& tekst)
{
    return AfdrukSpaties((AfdrukStaat().Regellengte - ZichtbareLengte(tekst)) / 2) + Veld(ac::Midden, tekst);
}

QByteArray MaakVulVeld(char teken, int breedte) { return Veld(ac::Vul, QByteArray(qMax(0, breedte), teken)); }

QByteArray MaakScheidingsLijn() { return MaakVulVeld(AfdrukStaat().LijnTeken, AfdrukStaat().Regellengte); }

// Two fields that together are breedte wide: for 12, the sign with a blank and then 10 dashes. The
// separate sign field keeps the sign out of the fill field.
QByteArray MaakTekenStreepVeld(char teken, int breedte)
{
    return Veld(ac::Links, QByteArray(1, teken) + ' ') + MaakVulVeld('-', breedte - 2);
}

QByteArray MaakPlusStreepVeld() { return MaakTekenStreepVeld('+', AfdrukStaat().Bedraglengte); }

QByteArray MaakTotaalStreepVeld()
{
    return MaakVulVeld(AfdrukStaat().TotaalStreepTeken, AfdrukStaat().Bedraglengte);
}

// The currency sign takes the place of the first blank and the second one keeps it apart from the
// digits, so the width does not change. An amount with fewer than two leading blanks is therefore
// printed without the sign.
QByteArray MaakValutaBedragVeld(int breedte, int64_t bedrag)
{
    const QByteArray tekst = Latin(Int64NaarTekstPunten(bedrag, breedte));
    if (!AfdrukStaat().ValutatekenAfdrukken || !tekst.startsWith("  ")) return Veld(ac::Rechts, tekst);
    return Veld(ac::Links, QByteArray(1, AfdrukStaat().AfdrukValutaTeken)) + Veld(ac::Rechts, tekst.mid(1));
}

// The blank field keeps the full width, so that amounts further along the line stay in their
// columns. A blank zero gets no currency sign either.
QByteArray MaakBedragVeldOpMaat(int breedte, int64_t bedrag)
{
    if (bedrag == 0 && AfdrukStaat().NulBlanco) return Veld(ac::Rechts, AfdrukSpaties(breedte));
    return MaakValutaBedragVeld(breedte, bedrag);
}

QByteArray MaakBedragVeld(int64_t bedrag) { return MaakBedragVeldOpMaat(AfdrukStaat().Bedraglengte, bedrag); }

// Only builds the shaded amount field; the caller still has to put it in a line and add that line.
QByteArray VoegBedragVeldToe(int64_t bedrag) { return MaakGearceerd(MaakBedragVeld(bedrag)); }

// Splits the number at the decimal sign, adds thousands separators only while there is room, and
// aligns the result to the right. For 1234567,89 in 12 with 2 decimals the fraction takes 3
// positions and 9 remain, so the 7 digits grow to 1.234.567 and the field is exactly full. A
// number that is too long is not cut and makes the line wider.
QByteArray MaakGetalVeld(int breedte, int decimalen, bool blancoBijNul, long double waarde)
{
    if (blancoBijNul && waarde == 0) return AfdrukSpaties(breedte);
    const QByteArray vast = Latin(RealNaarTekstSep(decimalen, DecimaalTeken(), waarde));
    const qsizetype komma = decimalen > 0 ? vast.indexOf(Latin(QString(DecimaalTeken()))) : -1;
    QByteArray geheel = komma >= 0 ? vast.left(komma) : vast;
    // The fraction includes the decimal sign, so at most nine decimals are kept.
    const QByteArray fractie = komma >= 0 ? vast.mid(komma).left(10) : QByteArray();
    int fractieRuimte = decimalen > 0 ? decimalen + 1 : 0;
    if (fractieRuimte > breedte) fractieRuimte = 0;
    const int ruimte = breedte - fractieRuimte;
    const char duizend = Latin(QString(DuizendTeken())).at(0);
    if (geheel.size() < ruimte) {
        const bool negatief = geheel.startsWith('-');
        // The size test with the minus sign prevents a separator directly behind it: -123 has four
        // characters but only three digits. The next test does the same for -123.456.
        if (geheel.size() > 3 && !(geheel.size() == 4 && negatief)) geheel.insert(geheel.size() - 3, duizend);
        if (geheel.size() < ruimte && geheel.size() > 7 && !(geheel.size() == 8 && negatief))
            geheel.insert(geheel.size() - 7, duizend);
    }
    const QByteArray getal = geheel + fractie;
    const TAfdrukStaat& s = AfdrukStaat();
    // Two positions must be free, one for the sign and one blank before the digits. The sign is a
    // field of one, so the number field is breedte - 1 wide.
    if (s.ValutatekenAfdrukken && getal.size() <= breedte - 2)
        return Veld(ac::Links, QByteArray(1, s.AfdrukValutaTeken)) +
               Veld(ac::Rechts, AfdrukSpaties(breedte - getal.size() - 1) + getal);
    return RechtsUitlijnen(getal, breedte);
}

// A value that is too long grows to the left, at the cost of the label's filling, and keeps its
// right edge. With kolom 40, a Bedraglengte of 12 and a value of 15, the label is filled to 36 and
// the value runs from 37 to 51, the same last column as a value of 12.
QByteArray MaakLabelWaarde(const QByteArray& label, const QByteArray& waarde, int kolom)
{
    const int bedraglengte = AfdrukStaat().Bedraglengte;
    const int teLang = qMax(0, static_cast<int>(waarde.size()) - bedraglengte);
    return LinksUitlijnen(label, kolom - 1 - teLang) + MaakRechtsVeld(waarde, bedraglengte + teLang);
}

QByteArray MaakGearceerdVeld(const QByteArray& tekst, int breedte)
{
    return MaakGearceerd(LinksUitlijnen(tekst.left(70), breedte)).left(70);
}

QByteArray MaakJaNeeVeld(bool vlag) { return MaakGearceerd(LinksUitlijnen(JaNeeTekst(vlag), AfdrukStaat().Bedraglengte)); }

QByteArray JaNeeTekst(bool vlag) { return vlag ? AfdrukStaat().JaTekst : AfdrukStaat().NeeTekst; }

// The font codes stand outside the field, and the line ends in the normal font so that the heading
// font does not run on into the next line. A level outside 1 to 5 gives normal text.
QByteArray MaakKopRegel(const QByteArray& tekst, int niveau)
{
    char font = ac::NormaalFont;
    switch (niveau) {
    case 1: font = ac::Kop1Font; break;
    case 2: font = ac::Kop2Font; break;
    case 3: font = ac::SubKopFont; break;
    case 4: font = ac::PaginaKopFont; break;
    case 5: font = ac::TitelFont; break;
    default: break;
    }
    return font + Veld(ac::Links, tekst) + ac::NormaalFont;
}

// Makes one column description for SchrijfKolomRegel, with both columns included: first column 40
// and width 12 give R40-51. Descriptions are joined without a separator.
QByteArray KolomSpecRechts(int eersteKolom, int breedte)
{
    return 'R' + QByteArray::number(eersteKolom) + '-' + QByteArray::number(eersteKolom + breedte - 1);
}

QByteArray KolomSpecLinks(int eersteKolom, int breedte)
{
    return 'L' + QByteArray::number(eersteKolom) + '-' + QByteArray::number(eersteKolom + breedte - 1);
}

QByteArray MaakGearceerd(const QByteArray& tekst) { return ac::ArceerAan + tekst + ac::ArceerUit; }

void VoegRegelToeAls(const QByteArray& tekst, bool vlag)
{
    if (vlag) VoegRegelToe(tekst);
}

// The indent is added after the normalising, so NormaliseerOpmaak does not see those blanks as
// part of the text.
void SchrijfOpKolom(int kolom, const QByteArray& tekst) { VoegRegelToe(AfdrukSpaties(kolom - 1) + NormaliseerOpmaak(tekst)); }

// Counts the bytes of the label, so a control code in it would pull the text to the left. Label
// and text are not put in a field here.
void SchrijfLabelTekst(const QByteArray& label, const QByteArray& tekst, int kolom)
{
    VoegRegelToe(label + AfdrukSpaties(kolom - 1 - label.size()) + tekst);
}

void SchrijfLabelTekstAls(const QByteArray& label, const QByteArray& tekst, int kolom, bool vlag)
{
    if (vlag) SchrijfLabelTekst(label, tekst, kolom);
}

// The widths are distances between starting columns, not field widths. With 20 and 15 the second
// text starts at column 20 and the third 14 positions further, at 34, provided the texts before
// them fit.
void SchrijfDrieVelden(const QByteArray& t1, const QByteArray& t2, const QByteArray& t3, int breedte1, int breedte2)
{
    VoegRegelToe(t1 + AfdrukSpaties(breedte1 - 1 - t1.size()) + t2 + AfdrukSpaties(breedte2 - 1 - t2.size()) + t3);
}

void SchrijfVijfVelden(const QByteArray& t1, const QByteArray& t2, const QByteArray& t3, const QByteArray& t4,
                       const QByteArray& t5, int breedte1, int breedte2, int breedte3, int breedte4)
{
    VoegRegelToe(t1 + AfdrukSpaties(breedte1 - 1 - t1.size()) + t2 + AfdrukSpaties(breedte2 - 1 - t2.size()) + t3 +
                 AfdrukSpaties(breedte3 - 1 - t3.size()) + t4 + AfdrukSpaties(breedte4 - 1 - t4.size()) + t5);
}

// Takes the cells, separated by ~, together with their column descriptions. Naam~100 with
// L1-20R25-36 gives a left field of 20, four blanks and a right field of 12. An empty cell ends
// the row and the cells before it are still written, but a missing or malformed description drops
// the whole line. A cell that is too long is not cut and shifts what follows.
void SchrijfKolomRegel(const QByteArray& cellen, const QByteArray& kolomSpec)
{
    QByteArray rest = cellen;
    qsizetype spec = 0;
    int vorigeLaatste = 0;
    QByteArray regel;
    // Reads at most six digits, which keeps the number within an int, and moves spec past them.
    // False when there is no digit at all.
    auto leesGetal = [&](int& getal) {
        const qsizetype begin = spec;
        getal = 0;
        while (spec < kolomSpec.size() && kolomSpec[spec] >= '0' && kolomSpec[spec] <= '9' && spec - begin < 6)
            getal = getal * 10 + (kolomSpec[spec++] - '0');
        return spec > begin;
    };
    while (!rest.isEmpty()) {
        QByteArray cel;
        const qsizetype tilde = rest.indexOf('~');
        if (tilde >= 0) {
            cel = rest.left(tilde);
            rest.remove(0, tilde + 1);
        } else {
            cel = rest;
            rest.clear();
        }
        if (cel.isEmpty()) break;

        if (spec >= kolomSpec.size()) return;
        const char letter = static_cast<char>(QChar::toUpper(static_cast<char16_t>(kolomSpec[spec++])));
        char uitlijning;
        switch (letter) {
        case 'L': uitlijning = ac::Links; break;
        case 'M': uitlijning = ac::Midden; break;
        case 'R': uitlijning = ac::Rechts; break;
        case 'U': uitlijning = ac::Vul; break;
        default: return;
        }
        int eerste = 0, laatste = 0;
        // The order of these tests does the reading: each one moves spec on to the next part of
        // the description.
        if (!leesGetal(eerste) || spec >= kolomSpec.size() || kolomSpec[spec++] != '-' || !leesGetal(laatste)) return;

        // Overlapping or adjoining columns get no blanks. After a cell that ended at 20, a cell
        // from 25 gets 25 - 20 - 1 = 4.
        if (eerste > vorigeLaatste + 1) regel += AfdrukSpaties(eerste - vorigeLaatste - 1);
        QByteArray aan, af, tekst;
        for (char c : cel) {
            // The switching codes are collected and placed around the field, so that they do not
            // count in the width. Another character stays only if it is visible; field codes
            // inside a cell thus disappear.
            if (c == 0x10 || c == 0x12 || c == 0x14 || c == 0x16 || c == 0x18)
                aan += c;
            else if (c == 0x11 || c == 0x13 || c == 0x15 || c == 0x17 || c == 0x19)
                af += c;
            else if (IsZichtbaar(c))
                tekst += c;
        }
        const int breedte = laatste - eerste + 1;
        QByteArray veld;
        switch (uitlijning) {
        case ac::Links: veld = tekst + AfdrukSpaties(breedte - tekst.size()); break;
        case ac::Rechts: veld = AfdrukSpaties(breedte - tekst.size()) + tekst; break;
        case ac::Midden: {
            veld = AfdrukSpaties(qMax(0, breedte - static_cast<int>(tekst.size())) / 2) + tekst;
            veld += AfdrukSpaties(breedte - veld.size());
            break;
        }
        // A fill cell repeats its first visible character over the whole width, or blanks when it
        // has none.
        default: veld = QByteArray(qMax(0, breedte), tekst.isEmpty() ? ' ' : tekst[0]); break;
        }
        regel += aan + Veld(uitlijning, veld) + af;
        vorigeLaatste = laatste;
    }
    VoegRegelToe(regel);
}

void SchrijfLabelWaarde(const QByteArray& label, const QByteArray& waarde, int kolom)
{
    VoegRegelToe(MaakLabelWaarde(label, waarde, kolom));
}

void SchrijfLabel2Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2)
{
    SchrijfLabelWaarden(label, w1, kolom, {w2});
}

void SchrijfLabel3Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3)
{
    SchrijfLabelWaarden(label, w1, kolom, {w2, w3});
}

void SchrijfLabel4Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3, const QByteArray& w4)
{
    SchrijfLabelWaarden(label, w1, kolom, {w2, w3, w4});
}

void SchrijfLabel5Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3, const QByteArray& w4, const QByteArray& w5)
{
    SchrijfLabelWaarden(label, w1, kolom, {w2, w3, w4, w5});
}

void SchrijfBedragOpKolom(int kolom, int64_t bedrag) { VoegRegelToe(AfdrukSpaties(kolom - 1) + MaakBedragVeld(bedrag)); }

void SchrijfLabelBedrag(const QByteArray& label, int kolom, int64_t bedrag) { SchrijfLabelBedragen(label, kolom, {bedrag}); }

void SchrijfLabel2Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2)
{
    SchrijfLabelBedragen(label, kolom, {b1, b2});
}

void SchrijfLabel3Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3)
{
    SchrijfLabelBedragen(label, kolom, {b1, b2, b3});
}

void SchrijfLabel4Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4)
{
    SchrijfLabelBedragen(label, kolom, {b1, b2, b3, b4});
}

void SchrijfLabel5Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4,
                           int64_t b5)
{
    SchrijfLabelBedragen(label, kolom, {b1, b2, b3, b4, b5});
}

void SchrijfLabelGetal(const QByteArray& label, int decimalen, int kolom, long double waarde)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + MaakGetalVeld(AfdrukStaat().Bedraglengte, decimalen, false, waarde));
}

void SchrijfLabelGetal2(const QByteArray& label, int kolom, long double waarde) { SchrijfLabelGetal(label, 2, kolom, waarde); }

namespace {
// A zero becomes the word of NulWoord(), also when NulBlanco would leave an ordinary amount field
// blank.
QByteArray BedragOfNihil(int64_t bedrag)
{
    if (bedrag != 0) return MaakBedragVeld(bedrag);
    return RechtsUitlijnen(Latin(NulWoord()), AfdrukStaat().Bedraglengte);
}
}  // namespace

void SchrijfLabelBedragOfNihil(const QByteArray& label, int kolom, int64_t bedrag)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + BedragOfNihil(bedrag));
}

void SchrijfLabel2BedragenOfNihil(const QByteArray& label, int kolom, int64_t b1, int64_t b2)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + BedragOfNihil(b1) + ' ' + BedragOfNihil(b2));
}

void SchrijfLabelBedragNietNul(const QByteArray& label, int kolom, int64_t bedrag)
{
    if (bedrag != 0) SchrijfLabelBedrag(label, kolom, bedrag);
}

// The line is left out only when both amounts are zero; with one of them filled, the zero is
// printed as well. The forms with three to five amounts follow the same rule.
void SchrijfLabel2BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2)
{
    if (!AllesNul({b1, b2})) SchrijfLabel2Bedragen(label, kolom, b1, b2);
}

void SchrijfLabel3BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3)
{
    if (!AllesNul({b1, b2, b3})) SchrijfLabel3Bedragen(label, kolom, b1, b2, b3);
}

void SchrijfLabel4BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4)
{
    if (!AllesNul({b1, b2, b3, b4})) SchrijfLabel4Bedragen(label, kolom, b1, b2, b3, b4);
}

void SchrijfLabel5BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4,
                                  int64_t b5)
{
    if (!AllesNul({b1, b2, b3, b4, b5})) SchrijfLabel5Bedragen(label, kolom, b1, b2, b3, b4, b5);
}

// Tests against a small margin instead of zero, so that the rounding remainder of a calculation
// does not produce a line.
void SchrijfLabelGetal2NietNul(const QByteArray& label, int kolom, long double waarde)
{
    if (std::fabs(waarde) >= 0.00001L) SchrijfLabelGetal2(label, kolom, waarde);
}

void SchrijfLabelGearceerdBedrag(const QByteArray& label, int kolom, int64_t bedrag)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + VoegBedragVeldToe(bedrag));
}

void SchrijfLabel2GearceerdeBedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + VoegBedragVeldToe(b1) + ' ' + VoegBedragVeldToe(b2));
}

void SchrijfLabel3GearceerdeBedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3)
{
    VoegRegelToe(LinksUitlijnen(label, kolom - 1) + VoegBedragVeldToe(b1) + ' ' + VoegBedragVeldToe(b2) + ' ' +
                 VoegBedragVeldToe(b3));
}

void SchrijfStreepOpKolom(int kolom, char teken)
{
    VoegRegelToe(AfdrukSpaties(kolom - 1) + MaakTekenStreepVeld(teken, AfdrukStaat().Bedraglengte));
}

void SchrijfPlusStreep(int kolom) { SchrijfStreepOpKolom(kolom, '+'); }
void SchrijfMinStreep(int kolom) { SchrijfStreepOpKolom(kolom, '-'); }

// A column 0 drops its stripe together with its sign; the forms for two and three columns below
// use that to fill the places they do not need.
void SchrijfStrepen(int k1, int k2, int k3, int k4, char t1, char t2, char t3, char t4)
{
    SchrijfStrepenOpKolommen({{k1, t1}, {k2, t2}, {k3, t3}, {k4, t4}});
}

void SchrijfPlusStrepen2(int k1, int k2) { SchrijfStrepen(k1, k2, 0, 0, '+', '+', '+', '+'); }
void SchrijfPlusStrepen3(int k1, int k2, int k3) { SchrijfStrepen(k1, k2, k3, 0, '+', '+', '+', '+'); }
void SchrijfPlusStrepen4(int k1, int k2, int k3, int k4) { SchrijfStrepen(k1, k2, k3, k4, '+', '+', '+', '+'); }
void SchrijfMinStrepen2(int k1, int k2) { SchrijfStrepen(k1, k2, 0, 0, '-', '-', '-', '-'); }
void SchrijfMinStrepen3(int k1, int k2, int k3) { SchrijfStrepen(k1, k2, k3, 0, '-', '-', '-', '-'); }
void SchrijfMinStrepen4(int k1, int k2, int k3, int k4) { SchrijfStrepen(k1, k2, k3, k4, '-', '-', '-', '-'); }

// Writes stripes, not texts: each character is the sign in front of the dashes at its column.
// Columns must rise and 0 skips a place.
void SchrijfTekstenOpKolommen(int k1, int k2, int k3, int k4, int k5, int k6, char t1, char t2, char t3, char t4,
                              char t5, char t6)
{
    SchrijfStrepenOpKolommen({{k1, t1}, {k2, t2}, {k3, t3}, {k4, t4}, {k5, t5}, {k6, t6}});
}

// Every stripe brings its own blank in front, hence kolom - 2: for kolom 40, 38 blanks and that
// one blank put the first stripe at 40. With a Bedraglengte of 12 the next starts at 53, under the
// second amount of SchrijfLabelBedragen. This needs a kolom of at least 2.
void SchrijfStreepRij(int kolom, int aantal, char teken)
{
    QByteArray regel = AfdrukSpaties(kolom - 2);
    for (int i = 0; i < aantal; ++i) regel += ' ' + MaakTekenStreepVeld(teken, AfdrukStaat().Bedraglengte);
    VoegRegelToe(regel);
}

void SchrijfTotaalStreep(int kolom) { VoegRegelToe(AfdrukSpaties(kolom - 1) + MaakTotaalStreepVeld()); }
void SchrijfTotaalStrepen2(int k1, int k2) { SchrijfTotaalStrepenOpKolommen({k1, k2}); }
void SchrijfTotaalStrepen3(int k1, int k2, int k3) { SchrijfTotaalStrepenOpKolommen({k1, k2, k3}); }
void SchrijfTotaalStrepen4(int k1, int k2, int k3, int k4) { SchrijfTotaalStrepenOpKolommen({k1, k2, k3, k4}); }

void SchrijfHoofdKop(const QByteArray& tekst)
{
    VoegLegeRegelToe();
    if (!AfdrukStaat().EenvoudigAfdrukken) {
        SchrijfRijkeKop(tekst, 1);
        return;
    }
    if (tekst.isEmpty())
        VoegLegeRegelToe();
    else
        VoegRegelToe(Veld(ac::Links, tekst));
    // The rule is as long as the visible text, unlike the full-width rule under a level 2 heading.
    VoegRegelToe(MaakVulVeld('-', ZichtbareLengte(tekst)));
}

void SchrijfTussenKop(const QByteArray& tekst)
{
    VoegLegeRegelToe();
    if (!AfdrukStaat().EenvoudigAfdrukken)
        SchrijfRijkeKop(tekst, 2);
    else
        SchrijfEenvoudigeTussenKop(tekst);
}

// Puts two heading lines together without spacers between them, which two separate heading calls
// would add. In the plain style only the second text is printed.
void SchrijfOnderdeelTitel(const QByteArray& eerste, const QByteArray& tweede)
{
    if (eerste.isEmpty()) {
        SchrijfTussenKop(tweede);
        return;
    }
    VoegLegeRegelToe();
    if (AfdrukStaat().EenvoudigAfdrukken) {
        // Calls the inner routine, not SchrijfTussenKop, because the empty line above the heading
        // has already been added.
        SchrijfEenvoudigeTussenKop(tweede);
        return;
    }
    VoegTussenregelToe();
    VoegTussenregelToe();
    VoegRegelToe(MaakKopRegel(eerste, 1));
    if (tweede.isEmpty())
        VoegLegeRegelToe();
    else
        VoegRegelToe(MaakKopRegel(tweede, 2));
    VoegTussenregelToe();
}

void SchrijfOnderdeelNaam(const QByteArray& tekst)
{
    WisRegelBuffer();
    VoegTussenregelToe();
    VoegTussenregelToe();
    VoegRegelToe(MaakKopRegel(tekst, 5));
    VoegTussenregelToe();
}

void SchrijfSubKop(const QByteArray& tekst)
{
    const TAfdrukStaat& s = AfdrukStaat();
    WisRegelBuffer();
    VoegLegeRegelToe();
    VoegLegeRegelToe();
    // The capitals are made on the Unicode text, because Hoofdletters does not work on
    // Windows-1252 bytes. This comes before the alignment, so that the filling is measured on the
    // text as printed.
    const QByteArray t = s.SubKopKapitaal ? ib::NaarCp1252(Hoofdletters(ib::VanCp1252(tekst))) : tekst;
    // The prefix ends in the alignment code and the field start follows below, so that in the rich
    // style the font code can stand between the two. On the right side, 20 characters on a
    // Regellengte of 80 get 60 blanks in front.
    const QByteArray prefix =
        s.SubKopRechts ? AfdrukSpaties(s.Regellengte - ZichtbareLengte(t)) + ac::Rechts : QByteArray(1, ac::Links);
    if (s.EenvoudigAfdrukken)
        VoegRegelToe(ac::VetAan + prefix + ac::VeldStart + t + ac::VeldEinde + ac::VetUit);
    else
        VoegRegelToe(prefix + ac::SubKopFont + ac::VeldStart + t + ac::VeldEinde + ac::NormaalFont);
}

// Splits texts at carriage returns and wraps them at Regellengte. The caller's list is changed:
// pieces after a carriage return are inserted as new entries and handled by later turns of the
// loop, which is why the size is read again each time.
void DrukTekstregels(QList<QByteArray>& teksten)
{
    const int n = AfdrukStaat().Regellengte;
    for (qsizetype i = 0; i < teksten.size(); ++i) {
        QByteArray t;
        for (char c : teksten[i])
            if (c == '\r' || IsZichtbaar(c)) t += c;
        while (t.endsWith(' ')) t.chop(1);
        // Goes from the last carriage return to the first and inserts every piece at the same
        // place, which keeps the order: for a, b and c first c is inserted, then b before it, and
        // a remains in t.
        for (qsizetype cr = t.lastIndexOf('\r'); cr >= 0; cr = t.lastIndexOf('\r')) {
            teksten.insert(i + 1, t.mid(cr + 1));
            t.truncate(cr);
        }
        // Looks back from the line length for a break character. With a length of 10, "een twee
        // drie" breaks after the blank at position 9 and leaves "drie"; without a break character
        // the text is cut at the full length. Regellengte must be at least 1, otherwise nothing is
        // taken off and the loop does not end.
        while (t.size() > n) {
            int breek = n;
            for (int p = n; p >= 2; --p)
                if (IsAfbreekTeken(t[p - 1])) {
                    breek = p;
                    break;
                }
            VoegRegelToe(t.left(breek));
            t.remove(0, breek);
        }
        // Also runs for an empty text, so a blank paragraph is passed on as an empty line.
        VoegRegelToe(t);
    }
    LeegRegelBuffer();
}
