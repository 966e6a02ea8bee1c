/*
 * Builds pieces of SQL text, such as conditions, joins, field lists and literals, in the dialect
 * of the current provider. An empty string means "no condition" or "no value": many builders
 * return it for empty input, the joiners skip it and MaakWhere then leaves out the keyword. Values
 * are quoted with their quotes doubled; unquoted values and IN lists are first reduced to a
 * skeleton without literals and matched against the permitted forms, and a refusal raises
 * ETavFout. Field names, operators and join parts go in as the caller gives them.
 */
#include "database/sqlbuilders.h"

#include "database/datumwaarden.h"
#include "database/sqldialect.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>

#include <optional>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Every provider other than SQLite counts as PostgreSQL here, whereas MaakIIF raises an error for
// a provider it does not know.
bool IsPostgres() { return HuidigeProviderSoort() != providersoort::SQLite; }

// The text with every quoted literal replaced by '' and every quoted name by
// "", read the way the executors read statements (sqlparameters.cpp): a
// doubled quote stays inside the literal, a name runs to the next double
// quote. Empty optional when a quote is not closed. The result is short
// whatever the length of the literals, so that the checks below can use
// patterns on it.
std::optional<QString> Skelet(const QString& tekst)
{
    // For example, a = 'it''s; x' AND "b;c" = 1 becomes a = '' AND "" = 1, so the semicolons
    // inside the quotes no longer count.
    QString uit;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return std::nullopt;
                if (tekst[j] == QLatin1Char('\'')) {
                    // Two quotes in a row are one quote within the literal; skipping both keeps
                    // the second from being taken for the end.
                    if (j + 1 < n && tekst[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            uit += QStringLiteral("''");
            // Leaves i on the closing quote; the step of the for loop moves past it.
            i = j;
        } else if (c == QLatin1Char('"')) {
            const qsizetype eind = tekst.indexOf(QLatin1Char('"'), i + 1);
            if (eind < 0)
                return std::nullopt;
            uit += QStringLiteral("\"\"");
            i = eind;
        } else {
            uit += c;
        }
    }
    return uit;
}

// No statement separator and no comment outside the literals of a skeleton.
bool IsSkeletZonderScheiding(const QString& skelet)
{
    // The literal in x = 'a;b--c' is already gone from the skeleton, so that text passes, while
    // x--1 is refused and x - -1 is not.
    return !skelet.contains(QLatin1Char(';')) && !skelet.contains(QStringLiteral("--")) &&
           !skelet.contains(QStringLiteral("/*"));
}

// Every bracket of the skeleton closes within it, and none closes more than
// was opened.
bool HeeftGeslotenHaakjes(const QString& skelet)
{
    int diepte = 0;
    for (QChar c : skelet) {
        // The depth is tested at each closing bracket and not just at the end: ")(" has equal
        // numbers of both but drops below zero at once.
        if (c == QLatin1Char('('))
            ++diepte;
        else if (c == QLatin1Char(')') && --diepte < 0)
            return false;
    }
    return diepte == 0;
}

bool IsSelect(const QString& skelet)
{
    // The blank after the word is required, so "SELECTED" and "SELECT(1)" do not match.
    static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s)"), QRegularExpression::CaseInsensitiveOption);
    return select.match(skelet).hasMatch();
}

}  // namespace

bool IsVeiligeWaardeTekst(const QString& waarde)
{
    // Permits one name with at most one qualifier, one number, one quoted literal, or a CAST of a
    // literal to DATE or TIMESTAMP. The CAST is spelled exactly as DatumVorm and DatumTijdLiteral
    // write it; changing it there without changing it here makes the date conditions fail. TRUE
    // and FALSE pass as names, an expression such as a + 1 does not.
    static const QRegularExpression patroon(QStringLiteral(
        R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?|-?[0-9]+(?:\.[0-9]+)?|'')"
        R"(|CAST\('' AS (?:DATE|TIMESTAMP)\))\s*$)"));
    const std::optional<QString> skelet = Skelet(waarde);
    return skelet && patroon.match(*skelet).hasMatch();
}

bool IsVeiligeConditie(const QString& conditie)
{
    const std::optional<QString> skelet = Skelet(conditie);
    // An unclosed quote gives no skeleton and is refused; an empty condition is accepted.
    return skelet && IsSkeletZonderScheiding(*skelet);
}

void EisVeiligeConditie(const QString& routine, const QString& conditie)
{
    // The caller passes its own name as routine, so that the error tells which function received
    // the condition.
    if (!IsVeiligeConditie(conditie))
        throw ETavFout(routine + QStringLiteral(": ongeldige conditie \"") + conditie + QLatin1Char('"'));
}

bool IsVeiligeLijst(const QString& lijst)
{
    // Whole numbers and literals may be mixed, as in 1,-2,'a'. A decimal such as 1.5 does not
    // match and is refused further on, since it is no SELECT either.
    static const QRegularExpression waarden(
        QStringLiteral(R"(^\s*(?:-?[0-9]+|'')(?:\s*,\s*(?:-?[0-9]+|''))*\s*$)"));
    const std::optional<QString> skelet = Skelet(lijst);
    if (!skelet)
        return false;
    if (waarden.match(*skelet).hasMatch())
        return true;
    // The list is placed between "IN (" and ")", so it may not close a bracket it did not open:
    // SELECT 1) OR (2 = 2 would end the IN early.
    if (!IsSkeletZonderScheiding(*skelet) || !HeeftGeslotenHaakjes(*skelet))
        return false;
    const QString s = skelet->trimmed();
    if (!s.startsWith(QLatin1Char('(')))
        return IsSelect(s);
    // One whole SELECT in brackets: the first bracket closes at the very end.
    int diepte = 0;
    // (SELECT 1) UNION (SELECT 2) is refused because its first bracket closes before the end.
    // ((SELECT 1)) is refused too, since what lies within the outer pair begins with a bracket.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('('))
            ++diepte;
        else if (s[i] == QLatin1Char(')') && --diepte == 0)
            return i == s.size() - 1 && IsSelect(s.mid(1, i - 1));
    }
    return false;
}

namespace {

void WeigerLijst(const QString& routine, const QString& lijst)
{
    // Raises an error for a refused list and does nothing for an accepted one. An empty list is
    // refused, so the callers deal with that case beforehand.
    if (!IsVeiligeLijst(lijst))
        throw ETavFout(routine + QStringLiteral(": ongeldige lijst \"") + lijst + QLatin1Char('"'));
}

QString Datum(const QString& jjjj, const QString& mm, const QString& dd)
{
    return VerdubbelQuotes(jjjj + QLatin1Char('-') + mm + QLatin1Char('-') + dd);
}

QString DatumVorm(const QString& jjjjmmdd)
{
    // Takes the digits by position: "20240305" gives 2024-03-05.
    const QString datum = Datum(jjjjmmdd.left(4), jjjjmmdd.mid(4, 2), jjjjmmdd.mid(6, 2));
    if (IsPostgres())
        return QStringLiteral("CAST('") + datum + QStringLiteral("' AS DATE)");
    // Text in this form sorts in order of time, and it has the same shape as what DatumTijdLiteral
    // writes for SQLite.
    return QLatin1Char('\'') + datum + QStringLiteral(" 00:00:00'");
}

}  // namespace

// ---- conditions ----

QString MaakWhere(const QString& conditie)
{
    return conditie.isEmpty() ? QString() : CRLF + QStringLiteral(" WHERE ") + conditie;
}

QString MaakIntConditie(const QString& veld, const QString& op, qint64 n)
{
    // Zero stands for "not filled in" and removes the condition. A comparison with zero itself
    // cannot be made this way; MaakFlagConditie writes its own.
    if (n == 0)
        return {};
    return QLatin1Char('(') + veld + QLatin1Char(' ') + op + QLatin1Char(' ') + QString::number(n) + QLatin1Char(')');
}

QString MaakIntGelijk(const QString& veld, qint64 n) { return MaakIntConditie(veld, QStringLiteral("="), n); }
QString MaakSleutelGelijk(const QString& veld, qint64 n)
{
    // Zero is kept here: for ID and 0 the result is (ID = 0), where MaakIntGelijk would return
    // nothing and so lift the restriction.
    return QLatin1Char('(') + veld + QStringLiteral(" = ") + QString::number(n) + QLatin1Char(')');
}
QString MaakIntOngelijk(const QString& veld, qint64 n) { return MaakIntConditie(veld, QStringLiteral("<>"), n); }

QString MaakStrConditie(const QString& veld, const QString& op, const QString& waarde, bool quote)
{
    if (waarde.isEmpty())
        return {};
    // With quote on, O'Brien becomes (Naam = 'O''Brien'). With quote off the value must already be
    // SQL and pass the check below.
    if (quote)
        return QLatin1Char('(') + veld + QLatin1Char(' ') + op + QStringLiteral(" '") + VerdubbelQuotes(waarde) +
               QStringLiteral("')");
    if (!IsVeiligeWaardeTekst(waarde))
        throw ETavFout(QStringLiteral("MaakStrConditie: ongeldige waarde zonder quotes \"") + waarde + QLatin1Char('"'));
    return QLatin1Char('(') + veld + QLatin1Char(' ') + op + QLatin1Char(' ') + waarde + QLatin1Char(')');
}

QString MaakStrGelijk(const QString& veld, const QString& waarde, bool quote)
{
    return MaakStrConditie(veld, QStringLiteral("="), waarde, quote);
}

QString MaakStrOngelijk(const QString& veld, const QString& waarde, bool quote)
{
    return MaakStrConditie(veld, QStringLiteral("<>"), waarde, quote);
}

QString MaakDatumKleiner(const QString& veld, TDatumTijd datum)
{
    // The literal brings its own quotes or CAST, hence quote is false; quoting it again would turn
    // it into plain text.
    return MaakStrConditie(veld, QStringLiteral("<"), DatumLiteral(datum), false);
}

QString MaakDatumGroter(const QString& veld, TDatumTijd datum)
{
    return MaakStrConditie(veld, QStringLiteral(">"), DatumLiteral(datum), false);
}

QString MaakDatumGelijk(const QString& veld, const QString& ddmmyyyy)
{
    // The test has to be made before the conversion: an empty text would become a literal holding
    // "--", which is no longer empty for MaakStrConditie.
    if (ddmmyyyy.isEmpty())
        return {};
    return MaakStrGelijk(veld, DatumLiteralUitTekst(ddmmyyyy), false);
}

QString MaakDatumVanaf(const QString& veld, const QString& ddmmyyyy)
{
    if (ddmmyyyy.isEmpty())
        return {};
    return QLatin1Char('(') + veld + QStringLiteral(" >= ") + DatumLiteralUitTekst(ddmmyyyy) + QLatin1Char(')');
}

QString MaakDatumTotEnMet(const QString& veld, const QString& ddmmyyyy)
{
    if (ddmmyyyy.isEmpty())
        return {};
    return QLatin1Char('(') + veld + QStringLiteral(" <= ") + DatumLiteralUitTekst(ddmmyyyy) + QLatin1Char(')');
}

QString MaakTussenConditie(const QString& veld, const QString& vanaf, const QString& totEnMet)
{
    // An open end drops out: with just vanaf filled in, the lower bound alone remains, and with
    // neither the result is empty.
    return MaakAndConditie({MaakDatumVanaf(veld, vanaf), MaakDatumTotEnMet(veld, totEnMet)});
}

QString MaakBoolConditie(const QString& veld, bool waarde)
{
    // The literal has text for false as well, so this condition does not fall away: false gives
    // (Actief = FALSE).
    return MaakStrGelijk(veld, BoolLiteral(waarde), false);
}

namespace {
QString LikeConditie(const QString& veld, const QString& waarde, bool letterlijk)
{
    if (waarde.isEmpty())
        return {};
    // Below three characters the match is at the start of the field: "ab" searches 'ab%', "abc"
    // searches '%abc%'. The length is that of the value before escaping.
    const QString voor = waarde.size() < 3 ? QString() : QStringLiteral("%");
    QString patroon = waarde;
    // Backslashes are doubled first; done later, this would also double those put before % and _.
    // With letterlijk, "50%" becomes '%50\%%'; without it, % and _ in the value keep working as
    // wildcards.
    patroon.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    if (letterlijk) {
        patroon.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        patroon.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    }
    return QLatin1Char('(') + veld + QStringLiteral(" LIKE '") + voor + VerdubbelQuotes(patroon) +
           QStringLiteral("%' ESCAPE '\\')");
}
}  // namespace

QString MaakLikeConditie(const QString& veld, const QString& waarde) { return LikeConditie(veld, waarde, false); }

QString MaakLetterlijkeLikeConditie(const QString& veld, const QString& waarde)
{
    return LikeConditie(veld, waarde, true);
}

QString MaakInConditie(const QString& veld, const QString& lijst)
{
    // Being in an empty list holds for no row. The text is not empty, so the joiners keep it and
    // an AND with it selects nothing.
    if (lijst.isEmpty())
        return QStringLiteral(" FALSE ");
    WeigerLijst(QStringLiteral("MaakInConditie"), lijst);
    return veld + QStringLiteral(" IN (") + lijst + QStringLiteral(") ") + CRLF;
}

QString MaakInConditieInts(const QString& veld, const QList<qint64>& waarden)
{
    // No values give an empty list text and thus the FALSE condition.
    return MaakInConditie(veld, MaakIntLijst(waarden));
}

QString MaakNotInConditie(const QString& veld, const QString& lijst)
{
    // The reverse of MaakInConditie: excluding nothing restricts nothing, so the condition is left
    // out.
    if (lijst.isEmpty())
        return {};
    WeigerLijst(QStringLiteral("MaakNotInConditie"), lijst);
    return QStringLiteral(" NOT (") + veld + QStringLiteral(" IN (") + lijst + QStringLiteral(")) ") + CRLF;
}

QString MaakFlagConditie(bool alleRijen)
{
    return alleRijen ? QString() : QStringLiteral("(Flag <> 0)");
}

// ---- joiners and clauses ----

QString MaakConditieMetOperator(const QStringList& condities, const QString& op)
{
    QString resultaat;
    bool samengevoegd = false;
    for (const QString& c : condities) {
        if (c.isEmpty())
            continue;
        // The first non-empty condition gets no operator before it, wherever it stands in the
        // list.
        if (resultaat.isEmpty()) {
            resultaat = c;
        } else {
            resultaat += QLatin1Char(' ') + op + QLatin1Char(' ') + c;
            samengevoegd = true;
        }
    }
    // A, empty and B joined with OR give (A OR B); a single condition is returned unchanged. The
    // brackets keep an OR group together when it is later joined with AND.
    return samengevoegd ? QLatin1Char('(') + resultaat + QLatin1Char(')') + CRLF : resultaat;
}

QString MaakAndConditie(const QStringList& condities) { return MaakConditieMetOperator(condities, QStringLiteral("AND")); }
QString MaakOrConditie(const QStringList& condities) { return MaakConditieMetOperator(condities, QStringLiteral("OR")); }

QString MaakJoin(const QString& links, JoinSoort soort, const QString& rechts, const QString& conditie)
{
    // Indexed by the value of soort, so the order of these words must follow that of the join
    // kinds; the check below stops a value past the last one before the array is read.
    static const char* const woorden[] = {" INNER JOIN ", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN "};
    if (soort > joinsoort::FullOuter)
        throw ERangeError();
    return QStringLiteral(" (") + links + QLatin1String(woorden[soort]) + rechts + QStringLiteral(" ON ") + conditie +
           QStringLiteral(") ") + CRLF;
}

QString MaakOrderBy(const QString& velden)
{
    if (velden.isEmpty())
        return {};
    // Each part is a name, optionally with a table before it and ASC or DESC after it. "Naam,
    // T.Datum DESC" passes; LOWER(Naam) and the empty part after a trailing comma are refused.
    static const QRegularExpression veld(
        QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?(?:\s+(?:ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& deel : velden.split(QLatin1Char(',')))
        if (!veld.match(deel).hasMatch())
            throw ETavFout(QStringLiteral("MaakOrderBy: ongeldige sortering \"") + velden + QLatin1Char('"'));
    return CRLF + QStringLiteral(" ORDER BY ") + velden;
}

QString MaakVeldenLijst(const QString& tabel, const QStringList& velden)
{
    QStringList delen;
    for (const QString& v : velden)
        delen << tabel + QLatin1Char('.') + v;
    return delen.join(QStringLiteral(", "));
}

QString MaakVeldenLijst2(const QString& t1, const QStringList& v1, const QString& t2, const QStringList& v2)
{
    QString lijst = MaakVeldenLijst(t1, v1);
    // The comma is added just when fields precede it, so an empty first list leaves no comma in
    // front.
    if (!lijst.isEmpty())
        lijst += QStringLiteral(", ");
    return lijst + MaakVeldenLijst(t2, v2);
}

QString MaakVeldenLijst3(const QString& t1, const QStringList& v1, const QString& t2, const QStringList& v2,
                         const QString& t3, const QStringList& v3)
{
    QString lijst = MaakVeldenLijst(t1, v1);
    if (!lijst.isEmpty())
        lijst += QStringLiteral(", ");
    return lijst + MaakVeldenLijst2(t2, v2, t3, v3);
}

QString MaakIntLijst(const QList<qint64>& waarden)
{
    QStringList delen;
    // Yields digits, minus signs and commas, such as 3,-1,7, which the number pattern of
    // IsVeiligeLijst accepts.
    for (qint64 w : waarden)
        delen << QString::number(w);
    return delen.join(QLatin1Char(','));
}

QString MaakSetLijst(const TByteSet& set)
{
    QStringList delen;
    // Members come out in ascending order: a set of 5 and 2 gives 2,5.
    for (int i = 0; i < 256; ++i)
        if (set.test(static_cast<size_t>(i)))
            delen << QString::number(i);
    return delen.join(QLatin1Char(','));
}

// ---- values and literals ----

QString VerdubbelQuotes(const QString& tekst)
{
    // Works on a copy, since replace changes the string in place. Apply it once per literal: a
    // second pass would double the quotes again.
    QString t = tekst;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString BoolLiteral(bool waarde) { return waarde ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// The time of day is dropped; two moments on one day give the same literal.
QString DatumLiteral(TDatumTijd datum) { return DatumVorm(DatumTijdNaarQDateTime(datum).toString(QStringLiteral("yyyyMMdd"))); }

// Needs a year of four digits and no separators: "05032024" is cut into 2024, 03 and 05 and gives
// 2024-03-05.
QString DatumLiteralUitTekst(const QString& ddmmyyyy)
{
    // ddmmyyyy rearranged to yyyymmdd, as the sortable date text does.
    return DatumVorm(ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2));
}

QString DatumTijdLiteral(TDatumTijd moment)
{
    // In this format nn stands for the minutes, because mm is the month.
    const QString tekst = VerdubbelQuotes(DatumTijdNaarTekst(QStringLiteral("yyyy-mm-dd hh:nn:ss"), moment));
    if (IsPostgres())
        return QStringLiteral(" CAST('") + tekst + QStringLiteral("' AS TIMESTAMP) ");
    return QStringLiteral(" '") + tekst + QStringLiteral("' ");
}

QString SqlIntWaarde(bool schrijfNul, qint64 n)
{
    // For zero the result is empty, or "0" when schrijfNul is set.
    return (n == 0 && !schrijfNul) ? QString() : QString::number(n);
}

QString SqlTekstWaarde(const QString& tekst, int maxLengte)
{
    // Cuts before the quotes are doubled, so the limit counts the characters of the value and
    // cannot split a doubled quote: d'Arcy with limit 5 gives 'd''Arc'. A negative limit counts as
    // 0, because left would return the whole text for it.
    const QString t = tekst.left(qMax(0, maxLengte));
    if (t.isEmpty())
        return {};
    return QLatin1Char('\'') + VerdubbelQuotes(t) + QLatin1Char('\'');
}

QString SqlDatumTijdWaarde(TDatumTijd moment)
{
    return IsNulDatumTijd(moment) ? QString() : DatumTijdLiteral(moment);
}

QString SqlDatumTijdUitTekst(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    // "ddmmyy[yy]" with an optional time "hhnn[ss]" after a blank.
    const qsizetype blank = tekst.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return SqlDatumTijdWaarde(TekstNaarDatumTijd(tekst));
    // "050324 0930" is split into date 050324 and time 0930; trimming allows for more than one
    // blank between them.
    return SqlDatumTijdWaarde(TekstNaarDatumTijd(tekst.left(blank), tekst.mid(blank + 1).trimmed()));
}

QString MaakIIF(const QString& conditie, const QString& alsWaar, const QString& alsOnwaar, const QString& naam)
{
    // Both forms produce one column named naam. The condition and the two values go in as SQL, so
    // texts must come with their quotes.
    switch (HuidigeProviderSoort()) {
    case providersoort::SQLite:
        return QStringLiteral(" IIF(") + conditie + QStringLiteral(", ") + alsWaar + QStringLiteral(", ") + alsOnwaar +
               QStringLiteral(") as ") + naam;
    case providersoort::PostgreSQL:
        return QStringLiteral(" CASE WHEN (") + conditie + QStringLiteral(") THEN ") + alsWaar + CRLF +
               QStringLiteral(" ELSE ") + alsOnwaar + QStringLiteral(" END as ") + naam;
    default:
        throw ETavFout(QStringLiteral("Providertype niet geimplementeerd in ConcatFields"));
    }
}

// ---- versions ----

bool VersieMinimaal(const QString& tekst, int major, int minor)
{
    // Drops letters and blanks: "PostgreSQL 16.2" leaves 16.2. A comma separates as well as a
    // point.
    QString schoon;
    for (QChar c : tekst)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'))
            schoon += c;
    const QStringList woorden = schoon.split(QRegularExpression(QStringLiteral("[.,]")));
    bool ok1 = false, ok2 = false;
    // Two numbers are needed: "16" alone counts as malformed, and in 3.45.1 the third part is
    // ignored.
    const int ma = woorden.size() >= 2 ? woorden[0].toInt(&ok1) : 0;
    const int mi = woorden.size() >= 2 ? woorden[1].toInt(&ok2) : 0;
    // A malformed version is reported and answers false, so the caller sees it as too low.
    if (!ok1 || !ok2) {
        ErrorMessage(QStringLiteral("Foutief versienummer: \"") + tekst + QLatin1Char('"'), TMsgDlgType::mtError, mb::OK,
                     false, 0);
        return false;
    }
    // The minor number counts just when the major numbers are equal: 17.0 meets a minimum of 16.4,
    // while 16.2 does not.
    if (ma != major)
        return ma > major;
    return mi >= minor;
}
