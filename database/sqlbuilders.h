#pragma once

// SQL text builders: conditions, joiners, joins, field lists and literals.
// They return text and never touch the database. An empty input part gives
// an empty text and the joiners skip empty texts, so callers build an array
// of optional conditions and let the joiner drop those that do not apply.
//
// Values that a builder puts into the text as a quoted literal cannot change
// what a statement does: the executors of the data module turn every quoted
// literal into a bound parameter (see sqlparameters.h). That does not keep
// them from the server as text: PostgreSQL's driver sends bound values as
// escaped literals of an EXECUTE, and the server may log those, for example
// with a statement that fails. Secrets therefore never travel as values.
// Unquoted values are allowed only for program constants, literals and
// integer lists; anything else is refused.
//
// Helpers that take SQL text accept only the forms below, so that no text
// can add a second statement: names are checked as names, an ORDER BY takes
// names with ASC or DESC, a list for IN is integers, quoted literals or one
// whole sub-select, and a condition holds no ";" and no comment outside its
// quoted literals (IsVeiligeConditie).

#include "foundation/datums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>

// Join words of MaakJoin.
using JoinSoort = std::uint8_t;
namespace joinsoort {
constexpr JoinSoort Inner = 0, LeftOuter = 1, RightOuter = 2, FullOuter = 3;
}

// A set of byte values 0..255.
using TByteSet = std::bitset<256>;

// Conditions.
QString MaakWhere(const QString& conditie);
QString MaakIntConditie(const QString& veld, const QString& op, qint64 n);
QString MaakIntGelijk(const QString& veld, qint64 n);
// The key a list or lookup belongs to ("(veld = n)"), written also for 0:
// where MaakIntGelijk leaves a 0 out (no condition, every row), a key of 0
// must match no row, so that a list without its return or client stays
// empty and a join keeps its ON condition.
QString MaakSleutelGelijk(const QString& veld, qint64 n);
QString MaakIntOngelijk(const QString& veld, qint64 n);
QString MaakStrConditie(const QString& veld, const QString& op, const QString& waarde, bool quote);
QString MaakStrGelijk(const QString& veld, const QString& waarde, bool quote);
QString MaakStrOngelijk(const QString& veld, const QString& waarde, bool quote);
QString MaakDatumKleiner(const QString& veld, TDatumTijd datum);
QString MaakDatumGroter(const QString& veld, TDatumTijd datum);
QString MaakDatumGelijk(const QString& veld, const QString& ddmmyyyy);
QString MaakDatumVanaf(const QString& veld, const QString& ddmmyyyy);
QString MaakDatumTotEnMet(const QString& veld, const QString& ddmmyyyy);
QString MaakTussenConditie(const QString& veld, const QString& vanaf, const QString& totEnMet);
QString MaakBoolConditie(const QString& veld, bool waarde);
// A LIKE test: prefix match for a value shorter than 3 characters, substring
// match otherwise. The pattern escapes with a backslash on both engines
// (ESCAPE '\'; PostgreSQL does so by default, SQLite not at all), and the
// value's own backslashes are escaped, so that they match themselves; "%"
// and "_" in the value stay wildcards.
QString MaakLikeConditie(const QString& veld, const QString& waarde);
// The same match for a typed value that holds no pattern: "%" and "_" are
// escaped as well and match only themselves.
QString MaakLetterlijkeLikeConditie(const QString& veld, const QString& waarde);
QString MaakInConditie(const QString& veld, const QString& lijst);
QString MaakInConditieInts(const QString& veld, const QList<qint64>& waarden);
QString MaakNotInConditie(const QString& veld, const QString& lijst);
QString MaakFlagConditie(bool alleRijen);

// Joiners and clauses.
QString MaakConditieMetOperator(const QStringList& condities, const QString& op);
QString MaakAndConditie(const QStringList& condities);
QString MaakOrConditie(const QStringList& condities);
QString MaakJoin(const QString& links, JoinSoort soort, const QString& rechts, const QString& conditie);
// velden: names (optionally qualified) separated by commas, each optionally
// followed by ASC or DESC; raises ETavFout for any other text.
QString MaakOrderBy(const QString& velden);
QString MaakVeldenLijst(const QString& tabel, const QStringList& velden);
QString MaakVeldenLijst2(const QString& t1, const QStringList& v1, const QString& t2, const QStringList& v2);
QString MaakVeldenLijst3(const QString& t1, const QStringList& v1, const QString& t2, const QStringList& v2,
                         const QString& t3, const QStringList& v3);
QString MaakIntLijst(const QList<qint64>& waarden);
QString MaakSetLijst(const TByteSet& set);

// Values and literals. Date-times count days since 30-12-1899.
QString VerdubbelQuotes(const QString& tekst);
QString BoolLiteral(bool waarde);
QString DatumLiteral(TDatumTijd datum);
QString DatumLiteralUitTekst(const QString& ddmmyyyy);
QString DatumTijdLiteral(TDatumTijd moment);
QString SqlIntWaarde(bool schrijfNul, qint64 n);
// The text cut to maxLengte as a quoted literal, stored as typed (also with
// apostrophes at its ends); empty, for NULL, when the text is empty.
QString SqlTekstWaarde(const QString& tekst, int maxLengte);
QString SqlDatumTijdWaarde(TDatumTijd moment);
QString SqlDatumTijdUitTekst(const QString& tekst);
QString MaakIIF(const QString& conditie, const QString& alsWaar, const QString& alsOnwaar, const QString& naam);

// True for a text that may stand unquoted as a value: a (qualified) name or
// keyword, a number, one complete quoted literal (of any length), or a date
// literal.
bool IsVeiligeWaardeTekst(const QString& waarde);

// True for a condition (or set list) text that a helper may put into a
// statement: every quote closed, and no ";", "--" or "/*" outside its quoted
// literals and quoted names.
bool IsVeiligeConditie(const QString& conditie);
// Raises ETavFout ("<routine>: ongeldige conditie ...") for a text that
// IsVeiligeConditie refuses.
void EisVeiligeConditie(const QString& routine, const QString& conditie);

// True for a list that MaakInConditie accepts: integers or quoted literals
// separated by commas, or one whole SELECT (optionally in brackets) whose
// brackets all close within it, so that nothing follows the bracket that
// closes the IN.
bool IsVeiligeLijst(const QString& lijst);

// True when version text tekst is at least major.minor; reports a text
// without two numbers ("Foutief versienummer: ") and answers false.
bool VersieMinimaal(const QString& tekst, int major, int minor);
