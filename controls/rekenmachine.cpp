/*
 * Calculates on texts with a decimal comma, one key at a time. VerwerkToets sorts the keys: digits
 * reach operand A or B through VoegToe, operators go to ZetOperator, which has Bereken finish what
 * is pending before it stores the new operator. Bereken decides on the order of work and VoerUit
 * does one step, after which the result stands in A. ToonGetal derives the display from the
 * current operand and turns an error code into its text. Entry, memory, percent and currency
 * conversion all share A, B, the pending operator and the new-number flag, so the order in which
 * these are set matters.
 */
#include "controls/rekenmachine.h"

#include "controls/decimaal.h"
#include "foundation/checkedint.h"

#include <cstdint>
#include <optional>

namespace {
constexpr int Koers = 220371;  // guilders per euro in hundred-thousandths
constexpr int64_t Grens = 2147483647;
constexpr QChar Backspace = u'\b';

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

// Fails on an empty text, on a lone minus sign and on a number outside 32 bits; RekenTekst then
// reports Onbekend.
bool LeesInt32(const QString& tekst, int32_t& waarde)
{
    bool ok = false;
    waarde = tekst.toInt(&ok);
    return ok;
}

// Only a text with a comma loses its trailing zeros, so 100 stays 100, while 12,500 becomes 12,5
// and 3,00 becomes 3.
QString Opgeschoond(QString s)
{
    if (!s.contains(u',')) return s;
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u',')) s.chop(1);
    return s;
}
}  // namespace

QString& RekenmachineUitkomst()
{
    // Lives until the program ends and is shared by all calculators; the next paste overwrites it.
    static QString uitkomst;
    return uitkomst;
}

QString TRekenmachineLogica::KoersTekst()
{
    // The comma goes before the last five digits: 000000220371 becomes 0000002,20371 and, without
    // the leading zeros, 2,20371.
    QString t = QStringLiteral("000000") + QString::number(Koers);
    t.insert(t.size() - 5, u',');
    while (t.startsWith(u'0')) t.remove(0, 1);
    return t;
}

TRekenmachineLogica::TRekenmachineLogica() { WisAlles(); }

void TRekenmachineLogica::Beep()
{
    if (Piep) Piep();
}

void TRekenmachineLogica::SetWetenschappelijk(bool aan)
{
    // The calculation must be cleared here: a sum that scientific mode has set aside would not be
    // completed in simple mode, where Bereken goes straight to VoerUit.
    wetenschappelijk_ = aan;
    WisAlles();
}

void TRekenmachineLogica::ToetsIngedrukt(QChar toets)
{
    const QChar t = toets.toUpper();
    if (t == u'E')
        GuldenNaarEuro();
    else if (t == u'F' || t == u'G')
        EuroNaarGulden();
    else
        VerwerkToets(t);
}

void TRekenmachineLogica::VerwerkToets(QChar toets)
{
    // A digit or comma after a finished result starts a new calculation. After an operator the
    // flag is off, because ZetOperator clears it, and the digit goes to B instead.
    if ((IsCijfer(toets) || toets == u',' || toets == u'.') && nieuwGetal_) {
        WisAlles();
        nieuwGetal_ = false;
    }
    // Bereken reads this to learn whether a multiplication or division triggered it. It must be
    // empty for "=", so that 2+3*4= completes the sum instead of waiting for another factor.
    laatsteOperator_ = QChar();
    switch (toets.unicode()) {
        case '\b':
        case 'B':
            VoegToe(Backspace);
            break;
        case 0x1b:
            sluiten_ = TSluiten::Annuleren;
            break;
        case '%':
            ZetOperator(u'%');
            knopNeer_ = QChar();
            break;
        case '+':
        case '-':
        case '*':
        case '/':
            laatsteOperator_ = toets;
            ZetOperator(toets);
            break;
        case ':':
        case '\\':
            laatsteOperator_ = u'/';
            ZetOperator(u'/');
            break;
        case 'X':
        case 'x':
            laatsteOperator_ = u'*';
            ZetOperator(u'*');
            break;
        case ',':
        case '.':
            KommaToets();
            break;
        case '0':
            NulToets();
            break;
        case '=':
            Bereken();
            // With "=" pending, VoerUit leaves A as it is, so a second "=" changes nothing and a
            // following operator continues with the result.
            wachtend_ = u'=';
            nieuwGetal_ = true;
            knopNeer_ = QChar();
            break;
        case 'C':
            WisAlles();
            break;
        case 'D':
            WisGetal();
            break;
        case 'H':
        case 'L':
            // VoerUit chooses rounding by the pending operator, so the key is stored there first.
            wachtend_ = toets;
            VoerUit();
            nieuwGetal_ = true;
            knopNeer_ = QChar();
            break;
        case 'P':
            Plak();
            break;
        default:
            if ((toets >= u'1' && toets <= u'9') || toets == u'M') VoegToe(toets);
            break;
    }
}

void TRekenmachineLogica::VoegToe(QChar toets)
{
    QString& op = Huidig();
    if (toets == Backspace) {
        // A result in A can have more decimals than the display shows. Without this cut the key
        // would remove a decimal that the user cannot see.
        op = op.left(10);
        if (nieuwGetal_ && op.contains(u','))
            while (op.endsWith(u'0')) op.chop(1);
        op.chop(1);
        // An operand never stays empty or a bare minus sign after backspace, since neither can be
        // read as a number.
        if (op.isEmpty() || op == QStringLiteral("-")) op = QStringLiteral("0");
        nieuwGetal_ = false;
    } else if (toets == u'M') {
        if (op.startsWith(u'-')) {
            op.remove(0, 1);
        } else {
            nieuwGetal_ = false;
            op.prepend(u'-');
        }
    } else {
        // At most nine characters besides the minus sign, the comma included. A whole number typed
        // this way stays at or below 999999999 and so fits in 32 bits.
        if (!nieuwGetal_ && (op.size() > 9 || (op.size() == 9 && !op.startsWith(u'-')))) {
            Beep();
            return;
        }
        // A leading zero gives way to the first digit: 0 then 5 gives 5, and -0 then 5 gives -5.
        // Before a comma the zero stays, as in 0,5.
        if (toets != u',') {
            if (op == QStringLiteral("0")) op.clear();
            if (op == QStringLiteral("-0")) op = QStringLiteral("-");
        }
        op += toets;
    }
    ToonGetal();
}

void TRekenmachineLogica::NulToets()
{
    const QString& op = Huidig();
    if ((!op.isEmpty() && !op.startsWith(u'-')) || (op.size() > 1 && op.startsWith(u'-')) || huidigIsB_)
        VoegToe(u'0');
}

void TRekenmachineLogica::KommaToets()
{
    QString& op = Huidig();
    if (op.contains(u',')) {
        Beep();
        return;
    }
    // A comma typed first gets a zero before it, so the operand reads 0, and not just a comma.
    if (op.isEmpty() || op == QStringLiteral("-")) op += u'0';
    VoegToe(u',');
}

// Resets the calculation and its error, but leaves the memory, the mode, the paste target and the
// closing state alone. The new-number flag ends up on, so VerwerkToets has to switch it off again
// after calling this for a digit.
void TRekenmachineLogica::WisAlles()
{
    uitgesteld_ = false;
    knopNeer_ = QChar();
    fout_ = Geen;
    integerModus_ = false;
    nieuwGetal_ = true;
    b_ = QStringLiteral("0");
    a_ = QStringLiteral("0");
    huidigIsB_ = false;
    display_ = QStringLiteral("0");
    wachtend_ = u'+';
}

void TRekenmachineLogica::WisGetal()
{
    Huidig() = QStringLiteral("0");
    if (!huidigIsB_) {
        ToonGetal();
    } else {
        // B is cleared but A stays in view until a digit is typed.
        huidigIsB_ = false;
        ToonGetal();
        huidigIsB_ = true;
    }
}

void TRekenmachineLogica::ZetOperator(QChar toets)
{
    laatsteOperator_ = QChar();
    nieuwGetal_ = false;
    if (!huidigIsB_) b_ = QStringLiteral("0");
    knopNeer_ = toets == u'%' ? QChar() : toets;
    // A B of "0" counts as nothing typed yet, so a second operator only replaces the pending one:
    // 5 + * 3 multiplies.
    if (huidigIsB_ && b_ != QStringLiteral("0")) {
        if (toets == u'%') {
            // For a product the percentage divides afterwards: 50 * 10 % gives 500, then 500 / 100
            // = 5.
            if (wachtend_ == u'*') {
                Bereken();
                wachtend_ = u'/';
                b_ = QStringLiteral("100");
                Bereken();
            } else if (wachtend_ == u'/') {
                // For a quotient it multiplies afterwards: 50 / 200 % gives 0,25, then 0,25 * 100
                // = 25.
                Bereken();
                wachtend_ = u'*';
                b_ = QStringLiteral("100");
                Bereken();
            } else if (wachtend_ == u'+' || wachtend_ == u'-') {
                // A plus or minus B percent of A.
                const QChar eerder = wachtend_;
                // Bereken overwrites A, so the base is kept for the last step. 200 + 10 % runs as
                // 200 * 10 = 2000, 2000 / 100 = 20 and 200 + 20 = 220.
                const QString basis = a_;
                wachtend_ = u'*';
                Bereken();
                wachtend_ = u'/';
                b_ = QStringLiteral("100");
                Bereken();
                wachtend_ = eerder;
                b_ = a_;
                a_ = basis;
                Bereken();
            }
            nieuwGetal_ = true;
            return;
        }
        laatsteOperator_ = toets;
        Bereken();
        b_ = QStringLiteral("0");
    }
    wachtend_ = toets;
    huidigIsB_ = true;
}

// Simple mode runs each step at once. Scientific mode can set one sum aside: in 2+3*4= the "*"
// stores 2, 3 and "+", and "=" then works out 3 * 4 = 12 and 2 + 12 = 14.
void TRekenmachineLogica::Bereken()
{
    if (!wetenschappelijk_) {
        VoerUit();
        return;
    }
    if (!uitgesteld_) {
        const bool somWacht = wachtend_ == u'+' || wachtend_ == u'-';
        const bool product = laatsteOperator_ == u'*' || laatsteOperator_ == u'/';
        if (somWacht && product) {
            // Put the sum aside until the product is known.
            s1_ = a_;
            s2_ = b_;
            apartOperator_ = wachtend_;
            uitgesteld_ = true;
            b_ = QStringLiteral("0");
            return;
        }
        VoerUit();
        return;
    }
    a_ = s2_;
    VoerUit();
    if (laatsteOperator_ == u'*' || laatsteOperator_ == u'/') {
        // Another factor follows, so the sum keeps waiting: in 2+3*4*5 the second "*" stores 12 as
        // the product so far and shows the 4 just typed.
        s2_ = a_;
        display_ = b_;
        a_ = s2_;
        return;
    }
    b_ = a_;
    wachtend_ = apartOperator_;
    a_ = s1_;
    VoerUit();
    uitgesteld_ = false;
}

void TRekenmachineLogica::VoerUit()
{
    // Decides which arithmetic RekenTekst uses and which length test ToonGetal applies, so it has
    // to be set before both.
    integerModus_ = !a_.contains(u',') && !b_.contains(u',');
    if (wachtend_ == u'+' || wachtend_ == u'-' || wachtend_ == u'*' || wachtend_ == u'/')
        a_ = RekenTekst(a_, b_, wachtend_);
    else if (wachtend_ == u'H' || wachtend_ == u'L')
        a_ = RondTekstAf(a_, wachtend_);
    huidigIsB_ = false;
    ToonGetal();
    // Zeros are stripped after ToonGetal has cut the text: 123456789,55 is cut to "123456789," and
    // then loses its bare comma. A itself keeps the decimals that are not shown.
    display_ = Opgeschoond(display_);
}

// Returns operand A unchanged on every error and leaves the reason in fout_. Whole operands that
// divide with a remainder, such as 7 / 2, fall through to the decimal part and give 3,5.
QString TRekenmachineLogica::RekenTekst(const QString& a, const QString& b, QChar op)
{
    fout_ = Geen;
    if (integerModus_) {
        int32_t x = 0, y = 0;
        if (!LeesInt32(a, x) || !LeesInt32(b, y)) {
            fout_ = Onbekend;
            return a;
        }
        if (op == u'/' && y == 0) {
            fout_ = DelingDoorNul;
            return a;
        }
        // The test on -1 must come before the remainder, because the lowest 32-bit number % -1
        // overflows. Division by -1 leaves no remainder anyway.
        if (op == u'/' && y != -1 && x % y != 0) {
            integerModus_ = false;  // a remainder: the division is done with decimals
        } else {
            const int64_t lx = x, ly = y;
            // Worked out in 64 bits first, so that a product such as 100000 * 100000 becomes
            // TeGroot here and does not reach the checked 32-bit calls.
            const int64_t r = op == u'+' ? lx + ly : op == u'-' ? lx - ly : op == u'*' ? lx * ly : lx / ly;
            if (r > Grens || r < -Grens) {
                fout_ = TeGroot;
                return a;
            }
            int32_t uit = 0;
            if (op == u'+')
                uit = ib::ChkAdd(x, y);
            else if (op == u'-')
                uit = ib::ChkSub(x, y);
            else if (op == u'*')
                uit = ib::ChkMul(x, y);
            else
                uit = ib::ChkDiv(x, y);
            return QString::number(uit);
        }
    }
    const std::optional<TDecimaal> x = TDecimaal::Lees(a), y = TDecimaal::Lees(b);
    if (!x || !y) {
        fout_ = Onbekend;
        return a;
    }
    if (op == u'/' && y->IsNul()) {
        fout_ = DelingDoorNul;
        return a;
    }
    const TDecimaal r = op == u'+' ? *x + *y : op == u'-' ? *x - *y : op == u'*' ? *x * *y : *x / *y;
    if (r.AbsGroterDan(TDecimaal::Geheel(Grens))) {
        fout_ = TeGroot;
        return a;
    }
    return r.Tekst();
}

QString TRekenmachineLogica::RondTekstAf(const QString& a, QChar op)
{
    if (integerModus_) return a;
    const std::optional<TDecimaal> x = TDecimaal::Lees(a);
    if (!x) {
        fout_ = Onbekend;
        return a;
    }
    // H rounds up to the next whole number (also for negative amounts and
    // for fractions below 0,0001), L cuts the decimals off.
    const TDecimaal r = op == u'H' ? x->NaarBoven() : x->Afgekapt();
    if (r.AbsGroterDan(TDecimaal::Geheel(Grens))) {
        fout_ = TeGroot;
        return a;
    }
    return r.Tekst();
}

void TRekenmachineLogica::ToonGetal()
{
    QString t = Huidig();
    const bool negatief = t.startsWith(u'-');
    if (negatief) t.remove(0, 1);
    // Stricter than the limit in RekenTekst: the whole result 1000000000 is below 2147483647, but
    // its ten digits are refused here. With decimals the digits before the comma are counted
    // instead.
    if (integerModus_ && t.size() > 9) fout_ = TeGroot;
    if (!integerModus_ && t.indexOf(u',') >= 10) fout_ = TeGroot;
    switch (fout_) {
        case Onbekend:
            display_ = QStringLiteral("Fout onbekend");
            return;
        case TeGroot:
            display_ = QStringLiteral("Getal te groot");
            return;
        case DelingDoorNul:
            display_ = QStringLiteral("Deling door nul");
            return;
        default:
            break;
    }
    t = t.left(10);
    if (negatief) t.prepend(u'-');
    display_ = t;
}

void TRekenmachineLogica::GeheugenWissen()
{
    mrAan_ = false;
    geheugen_.clear();
}

void TRekenmachineLogica::GeheugenBewaren()
{
    // Zero is not stored; it only makes MR unavailable. Any other value is stored as displayed,
    // not with the further decimals of A.
    if (display_ == QStringLiteral("0")) {
        mrAan_ = false;
        return;
    }
    geheugen_ = display_;
    mrAan_ = true;
    nieuwGetal_ = true;
}

void TRekenmachineLogica::GeheugenOphalen()
{
    if (geheugen_.isEmpty()) return;
    const qsizetype lengte = display_.size();
    // Backspaces empty the current operand and also switch off the new-number flag. The replayed
    // digits therefore do not clear the calculation, and 5 + MR keeps its 5 and its plus.
    for (qsizetype i = 0; i < lengte; ++i) VerwerkToets(Backspace);
    const bool negatief = geheugen_.startsWith(u'-');
    for (QChar c : negatief ? geheugen_.mid(1) : geheugen_) VerwerkToets(c);
    // The sign comes last because M works on the operand as a whole.
    if (negatief) VerwerkToets(u'M');
    nieuwGetal_ = true;
}

void TRekenmachineLogica::GeheugenOptellen()
{
    if (display_ == QStringLiteral("0")) return;
    // The addition borrows A, B and the pending operator so that it runs through VoerUit with the
    // usual limits and errors. They are put back afterwards, together with the display and the
    // error code.
    const QString a = a_, b = b_, display = display_;
    const QChar wachtend = wachtend_;
    const int fout = fout_;
    a_ = geheugen_.isEmpty() ? QStringLiteral("0") : geheugen_;
    b_ = display_;
    wachtend_ = u'+';
    VoerUit();
    // A failed addition (an error text on display) leaves the memory as it was.
    if (fout_ == Geen) {
        geheugen_ = display_;
        mrAan_ = true;
    }
    nieuwGetal_ = true;
    a_ = a;
    b_ = b;
    wachtend_ = wachtend;
    display_ = display;
    fout_ = fout;
}

void TRekenmachineLogica::Euro(QChar op)
{
    // The operator key first finishes a pending step and makes the current value A. The rate then
    // takes the place of a typed B: 10 euros give 10 * 2,20371 = 22,0371.
    VerwerkToets(op);
    b_ = KoersTekst();
    Bereken();
    nieuwGetal_ = true;
    knopNeer_ = QChar();
}

void TRekenmachineLogica::GuldenNaarEuro() { Euro(u'/'); }

void TRekenmachineLogica::EuroNaarGulden() { Euro(u'*'); }

void TRekenmachineLogica::Plak()
{
    // An operator button still down means an unfinished calculation; "=" has already released it,
    // so a finished result is not calculated again.
    if (!knopNeer_.isNull()) Bereken();
    nieuwGetal_ = true;
    knopNeer_ = QChar();
    // Set before the error test, so the window closes on an error too, but the earlier result then
    // stays in place. A result of 0 is stored without a call to PlakUitkomst.
    sluiten_ = TSluiten::Ok;
    if (fout_ != Geen) return;
    RekenmachineUitkomst() = display_;
    if (display_ != QStringLiteral("0") && plakDoel_ && PlakUitkomst) PlakUitkomst();
}

void TRekenmachineLogica::ZetStartWaarde(QChar toets, const QString& tekst)
{
    if (toets.isNull()) return;
    huidigIsB_ = false;
    QString t = tekst.trimmed();
    if (t.isEmpty() || t == QStringLiteral("-")) t = QStringLiteral("0");
    // The text is not checked here; one that cannot be read shows up as an error at the first
    // calculation.
    a_ = t.left(255);
    ToonGetal();
    QChar op = toets;
    if (op == u'X' || op == u'x') op = u'*';
    if (op == u':' || op == u'\\') op = u'/';
    // Leaves B as the current operand with the new-number flag off. A cell with 12 and the key ":"
    // therefore goes on with 4 and "=" to give 3.
    ZetOperator(op);
}
