/*
 * Builds an XML document as lines in memory and writes it to disk only when no error was reported.
 * Maak resets the state, adds the declaration and calls VulInhoud for the contents. The typed
 * writers turn a number or flag into text for SchrijfElement, which converts it with
 * NormaliseerWaarde, checks it with ControleerWaarde and appends the line. The stacks of open tags
 * and of their line indexes move together; they give the indentation, the place of an error and
 * the test for an empty group. Bad values are thrown as ETavFout and collected per element or
 * group, so one run can report several.
 */
#include "foundation/xmlbasis.h"

#include "foundation/belastingjaar.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/xmltools.h"
#include "foundation/veiligschrijven.h"

#include <QDateTime>

#include <cmath>

namespace {

QString VastZonderDecimalen(long double x)
{
    // Fixed notation without decimals: the value rounded to a whole number,
    // halves away from zero.
    const long double r = std::round(x);
    // The limit lies just below the largest 64-bit integer (about 9.22e18), beyond which the cast
    // is undefined. Going through an integer also turns -0.4 into "0" instead of "-0".
    if (std::fabs(r) < 9.0e18L) return QString::number(static_cast<long long>(r));
    return QString::number(static_cast<double>(r), 'f', 0);
}

// Throws instead of returning a default, so that a text that is no number is reported with its
// element by SchrijfElement.
int StrikteInt(const QString& tekst)
{
    int32_t w = 0;
    if (!TekstNaarIntOk(tekst, w)) throw ETavFout(QStringLiteral("'%1' is geen geldige integerwaarde").arg(tekst));
    return w;
}

// The terminating zero ends the loop, so code 0 never matches and an empty list allows nothing.
// The cast keeps characters above 127 from comparing as negative numbers.
bool Tussen(int code, const char* tekens)
{
    for (const char* t = tekens; *t; ++t)
        if (code == static_cast<unsigned char>(*t)) return true;
    return false;
}

TDatumTijd Nu()
{
    const QDateTime nu = QDateTime::currentDateTime();
    // Days since 30 December 1899 with the time as a fraction of a day: 18:00 on 31 December 1899
    // gives 1.75. The divisor is the number of milliseconds in a day.
    return QDate(1899, 12, 30).daysTo(nu.date()) + nu.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

// Date results still pass through NormaliseerWaarde, which expects eight characters with the day
// first. The date-time and time texts are already in their final form and pass it unchanged.
QString TXMLstrings::RealWaardeTekst(uint32_t type, long double x)
{
    switch (type) {
    case xmltype::Decimal: return QString::number(static_cast<double>(x), 'g', 14);
    case xmltype::DateTime: return DatumTijdNaarTekst(QStringLiteral("yyyy-mm-dd'T'hh:nn:ss"), static_cast<double>(x));
    case xmltype::Time: return DatumTijdNaarTekst(QStringLiteral("hh:nn:ss"), static_cast<double>(x));
    case xmltype::Date:
    case xmltype::DateNulToegestaan: return DatumNaarTekst(static_cast<double>(x));
    default: return VastZonderDecimalen(x);
    }
}

QString TXMLstrings::IntWaardeTekst(int64_t waarde, uint32_t) { return QString::number(waarde); }

// Turns a stored value into its XML form and throws ETavFout when it does not fit the type. Types
// without a case come back unchanged and are judged by ControleerWaarde alone.
QString TXMLstrings::NormaliseerWaarde(const QString& waarde, uint32_t type)
{
    // Reorders day, month, year: "31122023" becomes "2023-12-31".
    auto jjjjmmdd = [](const QString& d) { return d.mid(4, 4) + QLatin1Char('-') + d.mid(2, 2) + QLatin1Char('-') + d.left(2); };
    switch (type) {
    case xmltype::Boolean:
        if (waarde == QLatin1String("1") || waarde == QLatin1String("j")) return QStringLiteral("true");
        if (waarde == QLatin1String("0") || waarde == QLatin1String("n")) return QStringLiteral("false");
        // Other texts only get lower case, so "TRUE" passes the later check and "ja" is refused
        // there.
        return KleineLetters(waarde);
    case xmltype::DateNulToegestaan:
        // Day and month may both be zero for this type: "00001950" becomes "1950-00-00" without a
        // calendar check. Any other value must be a valid date, as in the next case.
        if (waarde.size() == 8 && waarde.startsWith(QLatin1String("0000"))) return jjjjmmdd(waarde);
        [[fallthrough]];
    case xmltype::Date:
        if (waarde.size() == 8 && IsGeldigeDatum(waarde)) return jjjjmmdd(waarde);
        throw ETavFout(QStringLiteral("Foutieve datum: ") + waarde);
    case xmltype::GYearMonth:
        if (waarde.size() == 8 && IsGeldigeDatum(waarde)) return waarde.mid(4, 4) + QLatin1Char('-') + waarde.mid(2, 2);
        throw ETavFout(QStringLiteral("Foutieve datum: ") + waarde);
    case xmltype::GYear:
        if (waarde.size() == 4) return waarde;
        throw ETavFout(QStringLiteral("Foutief jaartal: ") + waarde);
    case xmltype::GMonthDay:
        // The day and month are checked within the tax year, so whether "2902" is accepted depends
        // on that year. When valid it becomes "--02-29".
        if (waarde.size() == 4 && IsGeldigeDatum(waarde + Belastingjaar().JaarTekst))
            return QStringLiteral("--") + waarde.mid(2, 2) + QLatin1Char('-') + waarde.left(2);
        throw ETavFout(QStringLiteral("Foutieve maand/dag: ") + waarde);
    case xmltype::GDay: {
        const int n = StrikteInt(waarde);
        if (n < 32) return QStringLiteral("---") + TweeCijfers(n);
        throw ETavFout(QStringLiteral("Foutieve dag: ") + waarde);
    }
    case xmltype::GMonth: {
        const int n = StrikteInt(waarde);
        if (n < 13) return QStringLiteral("--") + TweeCijfers(n);
        throw ETavFout(QStringLiteral("Foutieve maand: ") + waarde);
    }
    default: return waarde;
    }
}

// Gives the length and the allowed characters of a type. The length is a maximum, sign and
// separators included, unless exact is set; then it must match precisely.
void TXMLstrings::TypeGrenzen(uint32_t type, int& lengte, std::function<bool(int)>& toegestaan, bool& exact)
{
    exact = false;
    // The returned function keeps only the pointer to the extra characters. That works because the
    // callers below pass string literals, which outlive this call; a temporary buffer would not.
    const auto cijfersEn = [](const char* extra) {
        return [extra](int c) { return (c >= '0' && c <= '9') || Tussen(c, extra); };
    };
    switch (type) {
    case xmltype::Decimal: lengte = 20; toegestaan = cijfersEn("-."); break;
    case xmltype::DateTime: lengte = 19; exact = true; toegestaan = cijfersEn("-:T"); break;
    case xmltype::Time: lengte = 8; exact = true; toegestaan = cijfersEn(":"); break;
    case xmltype::Date:
    case xmltype::DateNulToegestaan: lengte = 10; exact = true; toegestaan = cijfersEn("-"); break;
    case xmltype::GYearMonth:
    case xmltype::GMonthDay: lengte = 7; exact = true; toegestaan = cijfersEn("-"); break;
    case xmltype::GYear: lengte = 4; exact = true; toegestaan = cijfersEn(""); break;
    case xmltype::GDay: lengte = 5; exact = true; toegestaan = cijfersEn("-"); break;
    case xmltype::GMonth: lengte = 4; exact = true; toegestaan = cijfersEn("-"); break;
    case xmltype::Integer: lengte = 13; toegestaan = cijfersEn("-"); break;
    case xmltype::NonNegativeInteger: lengte = 13; toegestaan = cijfersEn(""); break;
    default:
        // Strings, and types a subclass did not handle: printable Windows-1252 text.
        lengte = 65535;
        toegestaan = [](int c) { return c >= 32 && c <= 255; };
        break;
    }
}

// Expects the XML form, so it must run after NormaliseerWaarde: "31122023" has eight characters
// and would fail the exact length of 10 for a date.
void TXMLstrings::ControleerWaarde(const QString& waarde, uint32_t type)
{
    // Booleans are settled here because TypeGrenzen has no case for them and would treat them as
    // free text.
    if (type == xmltype::Boolean) {
        if (waarde != QLatin1String("false") && waarde != QLatin1String("true"))
            throw ETavFout(waarde + QStringLiteral(": Foutieve boolean waarde"));
        return;
    }
    int lengte = 0;
    bool exact = false;
    std::function<bool(int)> toegestaan;
    TypeGrenzen(type, lengte, toegestaan, exact);
    if (exact && waarde.size() != lengte)
        throw ETavFout(waarde + QStringLiteral(": Lengte moet %1 posities zijn").arg(lengte));
    if (!exact && waarde.size() > lengte)
        throw ETavFout(waarde + QStringLiteral(": Lengte mag maximaal %1 posities zijn").arg(lengte));
    for (const QChar c : waarde) {
        // A negative code is refused by each of the sets in TypeGrenzen; the message then shows
        // the Unicode number instead.
        const int code = TekenCode(c);
        if (!toegestaan(code))
            throw ETavFout(waarde + QStringLiteral(": bevat illegaal teken (") + c + QStringLiteral(") ASCII #") +
                           QString::number(code < 0 ? int(c.unicode()) : code));
    }
}

// Depends on the number of open tags: two spaces with none open, four with one. BeginTag asks for
// it before pushing its tag and EindeTag after popping, which lines up both tags of a group.
QString TXMLstrings::Inspringing() const { return Inspringen ? Spaties(2 * int(m_openTags.size()) + 2) : QString(); }

void TXMLstrings::BeginTag(const QString& naam, const TXMLAttributen& attributen)
{
    QString regel = Inspringing() + QLatin1Char('<') + naam;
    for (const auto& [sleutel, waarde] : attributen)
        regel += QLatin1Char(' ') + sleutel + QStringLiteral("=\"") + XMLEscape(waarde, true) + QLatin1Char('"');
    OpenGroep(regel + QLatin1Char('>'), naam);
}

void TXMLstrings::OpenGroep(const QString& regel, const QString& naam)
{
    m_regels << regel;
    m_openTags << naam;
    // Taken after the line was added, so it is the index of the opening line itself. EindeTag
    // compares it with the last line to see whether the group stayed empty.
    m_openRegels << m_regels.size() - 1;
}

void TXMLstrings::Leeg()
{
    m_regels.clear();
    m_openTags.clear();
    m_openRegels.clear();
    m_fouten.clear();
    m_foutenGevonden = false;
}

bool TXMLstrings::EindeTag(const QString& naam)
{
    // Both stacks are popped even when the names differ, and an empty stack gives an empty name
    // and index -1, so a surplus call does not fail.
    const QString tag = m_openTags.isEmpty() ? QString() : m_openTags.takeLast();
    const qsizetype openRegel = m_openRegels.isEmpty() ? -1 : m_openRegels.takeLast();
    if (tag != naam)
        m_fouten << QStringLiteral("EindeTag (") + naam + QStringLiteral(") komt niet overeen met BeginTag (") + tag +
                        QLatin1Char(')');
    // A group that received no line is removed again, with or without attributes.
    if (!m_regels.isEmpty() && openRegel == m_regels.size() - 1) {
        // The parent's opening line is now the last one again, so a parent holding nothing but
        // empty groups disappears too when it is closed.
        m_regels.removeLast();
        return false;
    }
    m_regels << Inspringing() + SluitTagTekst(naam);
    return true;
}

bool TXMLstrings::SchrijfGroep(const QString& naam, const TXMLAttributen& attributen,
                               const std::function<void()>& schrijver)
{
    BeginTag(naam, attributen);
    try {
        schrijver();
    } catch (const ETavFout& e) {
        // Reported before EindeTag, while the group is still on the stack, so the error shows the
        // group it belongs to. The group is then closed normally and the next one can be written.
        MeldFout(e.Melding());
    }
    return EindeTag(naam);
}

// Writes the open tags as an indented trail, then the element if given, the message and an empty
// line. With two tags open they are indented by 0 and 2 spaces and the element by 4. Setting the
// flag makes Maak refuse to write the file.
void TXMLstrings::MeldFout(const QString& melding, const QString& element, const QString& waarde)
{
    m_foutenGevonden = true;
    for (int i = 0; i < m_openTags.size(); ++i) m_fouten << Spaties(2 * i) + OpenTagTekst(m_openTags[i]);
    if (!element.isEmpty() || !waarde.isEmpty())
        m_fouten << Spaties(2 * int(m_openTags.size())) + OpenTagTekst(element) + waarde + SluitTagTekst(element);
    m_fouten << QStringLiteral("FOUT - ") + melding << QString();
}

QString TXMLstrings::TagPad() const
{
    // The path starts with two slashes, as in "//a/b"; with no open tag it is a single "/".
    QString pad = QStringLiteral("/");
    for (const QString& tag : m_openTags) pad += QLatin1Char('/') + tag;
    return pad;
}

// A filled value is converted, checked and written. An empty one is an error when required, an
// empty tag when schrijfLeeg is set, and otherwise leaves no line. Errors are handled here, so the
// caller continues with its next element.
void TXMLstrings::SchrijfElement(const QString& naam, const QString& waarde, bool schrijfLeeg, bool verplicht,
                                 uint32_t type)
{
    QString w = waarde;
    try {
        if (!w.isEmpty()) {
            // Accents go first, so the check and the written line both see the unaccented text.
            if (Encoding == 1)
                for (QChar& c : w) c = TekenZonderAccent(c);
            QString schoon;
            for (const QChar c : w)
                if (c.unicode() >= 32) schoon += c;
            // If the conversion throws, w still holds the text as it came in, and that is what the
            // error shows. If the check throws, it shows the converted text.
            w = NormaliseerWaarde(schoon, type);
            ControleerWaarde(w, type);
            // The tags are added after the check, so the length limit counts only the characters
            // of the value.
            QString regel = ElementRegel(naam, w);
            if (Encoding == 0) regel = Latin1Tekenverwijzingen(regel);
            m_regels << Inspringing() + regel;
        } else if (verplicht) {
            throw ETavFout(QStringLiteral("Verplicht veld niet ingevuld"));
        } else if (schrijfLeeg) {
            m_regels << Inspringing() + LegeTagTekst(naam);
        }
    } catch (const ETavFout& e) {
        MeldFout(e.Melding(), naam, w);
    }
}

void TXMLstrings::SchrijfTekstVeld(const QString& naam, const QString& tekst, bool verplicht, uint32_t type)
{
    SchrijfElement(naam, tekst, false, verplicht, type);
}

void TXMLstrings::SchrijfIntVeld(const QString& naam, int64_t waarde, bool schrijfLeeg, bool verplicht, uint32_t type)
{
    // Zero counts as not filled in unless the field is required; then "0" is written.
    SchrijfElement(naam, waarde == 0 && !verplicht ? QString() : IntWaardeTekst(waarde, type), schrijfLeeg, verplicht,
                   type);
}

void TXMLstrings::SchrijfInt(const QString& naam, int64_t waarde, bool verplicht, uint32_t type)
{
    SchrijfIntVeld(naam, waarde, false, verplicht, type);
}

void TXMLstrings::SchrijfRealVeld(const QString& naam, uint32_t type, bool schrijfLeeg, bool verplicht, long double x)
{
    // Amounts up to 0.00001 either side of zero count as empty, which absorbs rounding remainders
    // of calculations. A required field is written even then.
    const bool leeg = std::fabs(x) <= 0.00001L && !verplicht;
    SchrijfElement(naam, leeg ? QString() : RealWaardeTekst(type, x), schrijfLeeg, verplicht, type);
}

void TXMLstrings::SchrijfReal(const QString& naam, uint32_t type, bool verplicht, long double x)
{
    SchrijfRealVeld(naam, type, false, verplicht, x);
}

void TXMLstrings::SchrijfBoolVeld(const QString& naam, bool vlag, bool schrijfLeeg, bool verplicht, uint32_t type)
{
    QString tekst;
    // As a number, false is written as "0" even when not required. As a word, an optional false
    // stays empty and follows schrijfLeeg. With the Boolean type, NormaliseerWaarde turns "1" and
    // "0" into words after all.
    if (!BooleansAlsWoorden)
        tekst = IntWaardeTekst(vlag ? 1 : 0, type);
    else if (vlag)
        tekst = QStringLiteral("true");
    else if (verplicht)
        tekst = QStringLiteral("false");
    SchrijfElement(naam, tekst, schrijfLeeg, verplicht, type);
}

void TXMLstrings::SchrijfBool(const QString& naam, bool vlag, bool verplicht, uint32_t type)
{
    SchrijfBoolVeld(naam, vlag, false, verplicht, type);
}

bool TXMLstrings::Maak(const QString& bestandsnaam)
{
    try {
        // An earlier run that ended in an exception can leave tags open; they would shift the
        // indentation and count as unclosed in this run.
        m_regels.clear();
        m_openTags.clear();
        m_openRegels.clear();
        m_foutenGevonden = false;
        m_bouwTijd = Nu();
        if (Encoding == 0)
            m_regels << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        else if (Encoding == 1)
            m_regels << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        VulInhoud();
        // Must come before the flag is tested, because MeldFout sets that flag and so stops a
        // document with an open tag from being written.
        if (!m_openTags.isEmpty()) MeldFout(QStringLiteral("Niet afgesloten TAG"));
        if (m_foutenGevonden) {
            if (ToonFouten) ToonResultatenMetKop(m_fouten, QStringLiteral("Fouten bij aanmaken XML-bestand"));
            return false;
        }
        // Without a file name the result is still true and the lines stay available in memory.
        if (!bestandsnaam.isEmpty()) {
            const QString tekst = m_regels.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            // The bytes must match the encoding named in the declaration. Any value other than 0
            // or 1 gives Windows-1252 without a declaration.
            const QByteArray bytes = Encoding == 0   ? tekst.toLatin1()
                                     : Encoding == 1 ? tekst.toUtf8()
                                                     : ib::NaarCp1252(tekst);
            QString fout;
            if (!SchrijfBestandVeilig(bestandsnaam, bytes, TBestandsToegang::Prive, fout)) throw ETavFout(fout);
        }
        return true;
    } catch (const std::exception& e) {
        // Exceptions that reach this point, a failed write included, are shown regardless of
        // ToonFouten, which governs only the list of collected errors.
        ErrorMessage(QStringLiteral("Fout bij maken XML-bestand:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}
