/*
 * Composes INSERT, UPDATE and DELETE statements as text and passes them to the data module, which
 * is looked up anew for each call. The single-field updates run through one chain: the OpID forms
 * turn an id into a condition, the typed forms turn their value into SQL text, and UpdateTabel_
 * checks the parts and runs the result. VoerSQLuit answers with a bool and can show the error,
 * while VoerSQLuitAantal answers with a row count.
 */
#include "database/sqlexecutors.h"

#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>

namespace {

// Turns a missing data module into an exception, so that callers can use the reference without a
// null test.
TTavDataModule& Module()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm)
        throw ETavFout(QStringLiteral("Er is geen datamodule"));
    return *dm;
}

// Names are put into the statements unquoted, so this check keeps other SQL out of the places
// where a name stands. The routine argument only labels the error.
void EisNaam(const QString& routine, const QString& naam)
{
    if (!IsGeldigeIdentifier(naam))
        throw ETavFout(routine + QStringLiteral(": ongeldige naam \"") + naam + QLatin1Char('"'));
}

void EisWaarde(const QString& routine, const QString& waarde)
{
    if (!waarde.trimmed().isEmpty() && !IsVeiligeWaardeTekst(waarde))
        throw ETavFout(routine + QStringLiteral(": ongeldige waarde \"") + waarde + QLatin1Char('"'));
}

}  // namespace

bool VoerSQLuit(const QString& sql, bool toon) { return Module().ExecSQL(sql, toon); }

int VoerSQLuitMetParameters(const QString& sql, const QVariantList& parameters)
{
    return Module().ExecSQLAantal(sql, parameters);
}

// The count comes straight from the data module. VerwijderOpVeld treats a negative one as a
// failure; the updates hand it to their callers as it is.
int VoerSQLuitAantal(const QString& sql) { return VoerSQLuitMetParameters(sql, {}); }

bool InsertRecord(const QString& tabel, const QStringList& velden, const QStringList& waarden, bool toon)
{
    // Fields and values are paired by index, so the loop below relies on equal lengths: with fewer
    // values than fields it would read past the end of waarden.
    if (velden.size() != waarden.size())
        throw ETavFout(QStringLiteral("foutieve aanroep INSERT commando"));
    EisNaam(QStringLiteral("InsertRecord"), tabel);
    QStringList namen, teksten;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        // Drops the field together with its value, so that both lists stay in step: fields A, B, C
        // with values 1, empty and 'x' give (A,C) VALUES (1,'x').
        if (waarden[i].isEmpty())
            continue;
        EisNaam(QStringLiteral("InsertRecord"), velden[i]);
        EisWaarde(QStringLiteral("InsertRecord"), waarden[i]);
        namen << velden[i];
        teksten << waarden[i];
    }
    QString sql = QStringLiteral(" INSERT INTO ") + tabel;
    if (!namen.isEmpty())
        sql += QStringLiteral(" (") + namen.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
               teksten.join(QLatin1Char(',')) + QLatin1Char(')');
    return VoerSQLuit(sql, toon);
}

int VerwijderOpVeld(const QString& tabel, const QString& veld, qint64 n)
{
    // MaakIntGelijk writes no condition for 0, so without this test the DELETE would have no WHERE
    // and empty the table.
    if (n == 0)
        return 0;
    EisNaam(QStringLiteral("VerwijderOpVeld"), tabel);
    EisNaam(QStringLiteral("VerwijderOpVeld"), veld);
    const int aantal = VoerSQLuitAantal(QStringLiteral(" DELETE \r\n FROM ") + tabel + MaakWhere(MaakIntGelijk(veld, n)));
    if (aantal < 0)
        throw ETavFout(Module().LaatsteFout());
    return aantal;
}

bool UpdateTabelMetJoin(const QString& tabel, const QString& join, const QString& joinConditie,
                        const QString& setLijst, const QString& conditie, bool metJoin)
{
    TTavDataModule& dm = Module();
    // Runs before the checks, so a call that is refused below has already asked for the queries to
    // be closed.
    dm.CloseAllQuerys();
    EisNaam(QStringLiteral("UpdateTabel"), tabel);
    EisVeiligeConditie(QStringLiteral("UpdateTabel"), setLijst);
    EisVeiligeConditie(QStringLiteral("UpdateTabel"), conditie);
    // Checked only for a join, the one case in which joinConditie reaches the statement;
    // UpdateTabel passes it empty.
    if (metJoin)
        EisVeiligeConditie(QStringLiteral("UpdateTabel"), joinConditie);
    if (!metJoin)
        return VoerSQLuit(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET ") + setLijst + MaakWhere(conditie),
                          true);
    const int soort = dm.ProviderSoort();
    if (soort != providersoort::SQLite && soort != providersoort::PostgreSQL)
        return false;
    // Both engines join in an UPDATE through FROM with the other table and the
    // join condition in the WHERE clause.
    static const QRegularExpression patroon(
        QStringLiteral(R"(^\s*\(?\s*([A-Za-z_][A-Za-z0-9_]*)\s+(?:INNER\s+)?JOIN\s+([A-Za-z_][A-Za-z0-9_]*)\s*\)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only a plain or INNER join of two unqualified names matches; a LEFT JOIN raises. Moving the
    // ON condition to the WHERE keeps just the matching rows, which is what an inner join means.
    const auto m = patroon.match(join);
    if (!m.hasMatch())
        throw ETavFout(QStringLiteral("UpdateTabelMetJoin: ongeldige join \"") + join + QLatin1Char('"'));
    // Picks the side that is not the updated table, ignoring case: for "T1 INNER JOIN T2" and
    // tabel "t1" the FROM names T2.
    const QString ander = m.captured(1).compare(tabel, Qt::CaseInsensitive) == 0 ? m.captured(2) : m.captured(1);
    // The brackets hold an OR inside joinConditie together when conditie is added with AND. An
    // empty conditie is skipped by the joiner, and the join condition alone then limits the rows.
    return VoerSQLuit(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET ") + setLijst + QStringLiteral(" FROM ") +
                          ander + MaakWhere(MaakAndConditie({QLatin1Char('(') + joinConditie + QLatin1Char(')'), conditie})),
                      true);
}

bool UpdateTabel(const QString& tabel, const QString& setLijst, const QString& conditie)
{
    return UpdateTabelMetJoin(tabel, QString(), QString(), setLijst, conditie, false);
}

int UpdateTabel_(const QString& tabel, const QString& veld, const QString& waarde, const QString& conditie)
{
    if (conditie.isEmpty())
        throw ETavFout(QStringLiteral("_UpdateTabel: conditie niet gevuld"));
    EisNaam(QStringLiteral("_UpdateTabel"), tabel);
    EisNaam(QStringLiteral("_UpdateTabel"), veld);
    EisWaarde(QStringLiteral("_UpdateTabel"), waarde);
    EisVeiligeConditie(QStringLiteral("_UpdateTabel"), conditie);
    return VoerSQLuitAantal(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET ") + veld + QLatin1Char('=') +
                            waarde + MaakWhere(conditie));
}

int UpdateTabelStr(const QString& tabel, const QString& veld, const QString& tekst, const QString& conditie)
{
    // Doubling the quotes keeps an apostrophe inside the literal: it's becomes 'it''s'. An empty
    // text becomes '' and is written as an empty text, not as NULL; UpdateTabelNull is there for
    // that.
    return UpdateTabel_(tabel, veld, QLatin1Char('\'') + VerdubbelQuotes(tekst) + QLatin1Char('\''), conditie);
}

int UpdateTabelInt(const QString& tabel, const QString& veld, qint64 n, const QString& conditie, bool schrijfNul)
{
    return UpdateTabel_(tabel, veld, SqlIntWaarde(schrijfNul, n), conditie);
}

int UpdateTabelBool(const QString& tabel, const QString& veld, bool waarde, const QString& conditie)
{
    return UpdateTabel_(tabel, veld, BoolLiteral(waarde), conditie);
}

int UpdateTabelDatum(const QString& tabel, const QString& veld, const QString& conditie, TDatumTijd moment)
{
    return UpdateTabel_(tabel, veld, SqlDatumTijdWaarde(moment), conditie);
}

int UpdateTabelNull(const QString& tabel, const QString& veld, const QString& conditie)
{
    return UpdateTabel_(tabel, veld, QStringLiteral(" NULL "), conditie);
}

int UpdateTabelStrOpID(const QString& tabel, const QString& veld, const QString& tekst, qint64 id)
{
    // For id 0 the condition would come out empty and UpdateTabel_ would raise; the early 0 makes
    // it "no rows changed" instead. The other OpID forms do the same.
    return id == 0 ? 0 : UpdateTabelStr(tabel, veld, tekst, MaakIntGelijk(QStringLiteral("ID"), id));
}

int UpdateTabelIntOpID(const QString& tabel, const QString& veld, qint64 n, qint64 id)
{
    return id == 0 ? 0 : UpdateTabelInt(tabel, veld, n, MaakIntGelijk(QStringLiteral("ID"), id));
}

int UpdateTabelBoolOpID(const QString& tabel, const QString& veld, bool waarde, qint64 id)
{
    return id == 0 ? 0 : UpdateTabelBool(tabel, veld, waarde, MaakIntGelijk(QStringLiteral("ID"), id));
}

int UpdateTabelDatumOpID(const QString& tabel, const QString& veld, TDatumTijd moment, qint64 id)
{
    // Mind the argument order: UpdateTabelDatum takes the condition before the moment, unlike the
    // other typed forms.
    return id == 0 ? 0 : UpdateTabelDatum(tabel, veld, MaakIntGelijk(QStringLiteral("ID"), id), moment);
}

int UpdateForeignKey(const QString& tabel, const QString& veld, qint64 oudeKey, qint64 nieuweKey)
{
    if (tabel.isEmpty())
        throw ETavFout(QStringLiteral("UpdateForeignKey: tabelnaam is leeg"));
    if (veld.isEmpty())
        throw ETavFout(QStringLiteral("UpdateForeignKey: veldnaam is leeg"));
    // A 0 here would make MaakIntGelijk drop the condition, and every row would get the new key.
    if (oudeKey == 0)
        throw ETavFout(QStringLiteral("UpdateForeignKey: OudeKey  =  0"));
    if (nieuweKey == 0)
        throw ETavFout(QStringLiteral("UpdateForeignKey: NieuweKey =  0"));
    // Comes after the tests for 0, so two equal keys of 0 raise and do not return 0.
    if (oudeKey == nieuweKey)
        return 0;
    EisNaam(QStringLiteral("UpdateForeignKey"), tabel);
    EisNaam(QStringLiteral("UpdateForeignKey"), veld);
    // The same field is set and tested: moving key 5 to 9 sets veld to 9 in the rows where it was
    // 5.
    return VoerSQLuitAantal(QStringLiteral(" UPDATE ") + tabel + QStringLiteral(" SET ") + veld + QLatin1Char('=') +
                            QString::number(nieuweKey) + MaakWhere(MaakIntGelijk(veld, oudeKey)));
}
