/*
 * Creates, probes, changes and drops tables, columns, keys, indexes and rights on the data
 * module's connection, with separate paths for SQLite and PostgreSQL where their catalogues
 * differ. Probes read the catalogue afresh on each call through LeesRijen, and the operations that
 * add or drop columns, indexes and keys use them to see what is already there. Changes take one of
 * two routes: VoerDefinitieUit raises on an error, while dm.ExecSQL answers with a bool. Names go
 * into the statements unquoted, so they pass ControleerSchemaNaam first, and comparisons with
 * stored names ignore case or use lower case.
 */
#include "database/schemaoperaties.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/schemadefinitie.h"
#include "database/sqldialect.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>

namespace {

// TableExists treats a name that consists of this prefix alone as no name at all.
const QString kOpslagPrefix = QStringLiteral("TavB_");

bool IsSQLite(const TTavDataModule& dm) { return dm.ProviderSoort() == providersoort::SQLite; }

// Runs a read on the module's connection and hands back its rows; a database
// error raises ETavFout with the database's message.
std::vector<QSqlRecord> LeesRijen(TTavDataModule& dm, const QString& sql)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, {}, fout))
        throw ETavFout(fout);
    // The rows are copied out and the query ends with this function. Callers can therefore drop or
    // alter objects while they walk through the result; on SQLite a SELECT that is still open
    // would make such a DROP fail with a locked table.
    std::vector<QSqlRecord> rijen;
    while (query.next())
        rijen.push_back(query.record());
    return rijen;
}

// A text as a quoted SQL literal; the executor binds it as a parameter.
QString Literal(const QString& tekst)
{
    QString t = tekst;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Logs and executes a definition statement; errors raise.
void VoerDefinitieUit(TTavDataModule& dm, const QString& sql)
{
    // The statement is logged before it runs, so a failing one is in the log just ahead of its
    // error message.
    dm.SchrijfDataModuleLog(LogKopRegel());
    dm.SchrijfDataModuleLog(sql);
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, {}, fout)) {
        // The error is stored in the data module before the raise, so it can still be read there
        // after a caller has caught the exception.
        dm.ZetLaatsteFout(fout);
        dm.SchrijfDataModuleLog(fout);
        throw ETavFout(fout);
    }
}

// One index of a table under its stored name, which is the name DROP INDEX needs. The flag keeps
// DropAllIndex away from indexes that carry a key: both engines refuse to drop those with DROP
// INDEX.
struct TIndexInfo {
    QString fysiekeNaam;
    bool vanConstraint = false;  // belongs to a primary or unique key
};

// The indexes of a table as the database stores them.
std::vector<TIndexInfo> LeesIndexen(TTavDataModule& dm, const QString& tabel)
{
    ControleerSchemaNaam(tabel);
    std::vector<TIndexInfo> indexen;
    if (IsSQLite(dm)) {
        // origin "c": made by CREATE INDEX; "pk" and "u": made by a key.
        for (const QSqlRecord& r : LeesRijen(dm, QStringLiteral("PRAGMA index_list(") + tabel + QLatin1Char(')')))
            indexen.push_back({r.value(QStringLiteral("name")).toString(),
                               r.value(QStringLiteral("origin")).toString() != QLatin1String("c")});
    } else {
        // PostgreSQL folds unquoted names to lower case, hence the lower-case table name in the
        // comparison. The current schema is part of the condition because another schema may hold
        // a table of the same name. For a foreign key, conindid names the unique index it relies
        // on, so such an index counts as belonging to a key as well.
        const QString sql =
            QStringLiteral("SELECT i.relname AS naam, (ix.indisprimary OR EXISTS (SELECT 1 FROM pg_constraint c "
                           "WHERE c.conindid = ix.indexrelid)) AS vansleutel "
                           "FROM pg_index ix JOIN pg_class i ON i.oid = ix.indexrelid "
                           "JOIN pg_class t ON t.oid = ix.indrelid "
                           "JOIN pg_namespace n ON n.oid = t.relnamespace "
                           "WHERE n.nspname = pg_catalog.current_schema() AND t.relname = ") +
            Literal(tabel.toLower()) + QStringLiteral(" ORDER BY i.relname");
        for (const QSqlRecord& r : LeesRijen(dm, sql))
            indexen.push_back({r.value(0).toString(), r.value(1).toBool()});
    }
    return indexen;
}

// The stored name of the index of the table, empty when it does not exist.
QString ZoekFysiekeIndex(TTavDataModule& dm, const QString& index, const QString& tabel)
{
    // An index can be stored under its qualified name or, when made elsewhere, under the bare one.
    // The qualified name wins at once; the bare one is only remembered. If a table has both
    // "IX_KlantID" and "IX_KlantID__Aanslag", the second is returned whatever the order of the
    // list.
    const QString gekwalificeerd = FysiekeIndexNaam(index, tabel);
    QString gevonden;
    for (const TIndexInfo& info : LeesIndexen(dm, tabel)) {
        if (info.fysiekeNaam.compare(gekwalificeerd, Qt::CaseInsensitive) == 0)
            return info.fysiekeNaam;
        if (info.fysiekeNaam.compare(index, Qt::CaseInsensitive) == 0)
            gevonden = info.fysiekeNaam;
    }
    return gevonden;
}

// Drops an index by its stored name: errors shown on SQLite, logged only on
// PostgreSQL.
bool DropFysiekeIndex(TTavDataModule& dm, const QString& fysiekeNaam)
{
    // The stored name may come from another program. One that is not a plain identifier raises
    // here, and DropIndex and DropAllIndex turn that into a message and false.
    ControleerSchemaNaam(fysiekeNaam);
    return dm.ExecSQL(QStringLiteral("DROP INDEX ") + fysiekeNaam, IsSQLite(dm));
}

void EisServerCatalogus(const TTavDataModule& dm)
{
    // The functions that call this read pg_class and pg_constraint, which exist on PostgreSQL
    // only; with another provider they raise before any query runs.
    if (dm.ProviderSoort() != providersoort::PostgreSQL)
        throw ETavFout(QStringLiteral("Deze functie is alleen geschikt voor SQLserver en MSDE"));
}

// The constraint kind letter of the server catalogue; empty for kinds that
// have no constraint rows there.
QString ConstraintLetter(const QString& soort)
{
    static const std::map<QString, QString> letters = {
        {QStringLiteral("PK"), QStringLiteral("p")},
        {QStringLiteral("UQ"), QStringLiteral("u")},
        {QStringLiteral("F"), QStringLiteral("f")},
        {QStringLiteral("C"), QStringLiteral("c")},
    };
    // Spaces and case do not matter: " pk " gives "p". A kind outside the table gives an empty
    // text, which ConstraintNamen answers with an empty list.
    const auto it = letters.find(soort.trimmed().toUpper());
    return it == letters.end() ? QString() : it->second;
}

QStringList ConstraintNamen(TTavDataModule& dm, qint64 objectId, const QString& soort)
{
    const QString letter = ConstraintLetter(soort);
    // An unknown kind or object 0 (no such table) ends here without a query.
    if (letter.isEmpty() || objectId == 0)
        return {};
    QStringList namen;
    // The order by oid keeps the result the same from call to call, which matters to
    // GeefConstraintNaam because it takes the first name.
    for (const QSqlRecord& r : LeesRijen(dm, QStringLiteral(" SELECT  conname \r\n FROM  pg_constraint") +
                                                 QStringLiteral("\r\n WHERE (conrelid = ") +
                                                 QString::number(objectId) + QStringLiteral(") AND (contype = ") +
                                                 Literal(letter) + QStringLiteral(") ORDER BY oid")))
        namen << r.value(0).toString();
    return namen;
}

// The name of the first named foreign key on the column in the CREATE TABLE
// text of a SQLite table; empty when the key has no name there.
QString ZoekSQLiteForeignKeyNaam(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    // sqlite_master holds the CREATE TABLE text of each table. The name is compared in lower case
    // on both sides because the text keeps the spelling used at creation.
    const auto rijen = LeesRijen(dm, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                    "lower(name) = ") +
                                         Literal(tabel.toLower()));
    if (rijen.empty())
        return QString();
    // In "CONSTRAINT FK_AanslagKlantID FOREIGN KEY  (KlantID) REFERENCES Klant(ID)" the first
    // group is FK_AanslagKlantID and the second KlantID. The loose spacing is needed:
    // MaakForeignKey itself writes two spaces before the bracket.
    static const QRegularExpression patroon(
        QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+FOREIGN\\s+KEY\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = patroon.globalMatch(rijen.front().value(0).toString());
    while (it.hasNext()) {
        const auto m = it.next();
        // A key over several columns is found by each of them, so the column list is split and
        // trimmed first.
        for (const QString& k : m.captured(2).split(QLatin1Char(',')))
            if (k.trimmed().compare(kolom, Qt::CaseInsensitive) == 0)
                return m.captured(1);
    }
    return QString();
}

}  // namespace

void MaakTabel(TTavDataModule& dm, const QString& tabel, const QStringList& elementen)
{
    // Only the table name is checked here; the elements go into the statement as they are, so
    // their names must have been checked by whoever built them.
    ControleerSchemaNaam(tabel);
    VoerDefinitieUit(dm, MaakCreateTableTekst(tabel, elementen));
    // Text columns of both engines accept an empty text as well as NULL, so
    // nothing further is needed for a new table.
}

bool TableExists(TTavDataModule& dm, const QString& tabel)
{
    QString naam = tabel.trimmed();
    if (naam.startsWith(kOpslagPrefix, Qt::CaseInsensitive) && naam.size() == kOpslagPrefix.size())
        return false;
    if (naam.isEmpty())
        return false;
    try {
        // Both queries fetch all table names and the comparison is done below without regard to
        // case, because SQLite keeps the spelling of the CREATE statement and PostgreSQL the
        // folded one. On PostgreSQL information_schema lists only tables on which the login has
        // some right; others count as absent.
        const QString sql = IsSQLite(dm)
                                ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                                : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                 "table_schema = pg_catalog.current_schema() AND table_type = 'BASE TABLE'");
        for (const QSqlRecord& r : LeesRijen(dm, sql))
            if (r.value(0).toString().compare(naam, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    } catch (const ETavFout& e) {
        // A failed read is raised again with its origin, not answered with false, so a caller
        // cannot take a database error for a missing table.
        throw ETavFout(QStringLiteral("Fout in TableExists:\r\n") + e.Melding());
    }
}

bool VeldBestaat(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    // A name with spaces around it would never match a column and would look like a missing one,
    // so it raises instead.
    if (kolom != kolom.trimmed())
        throw ETavFout(QLatin1Char('"') + kolom + QStringLiteral("\" heeft spaties in de veldnaam"));
    ControleerSchemaNaam(tabel);
    // The column names come from the description of the result, not from its rows, so an empty
    // table works too. A table that does not exist raises, and so do VoegVeldToe and
    // VerwijderVeld, which start with this probe.
    const QString sql = QStringLiteral(" SELECT *\r\n FROM ") + tabel + QStringLiteral(" LIMIT 1");
    dm.SchrijfDataModuleLog(LogKopRegel());
    dm.SchrijfDataModuleLog(sql);
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, {}, fout))
        throw ETavFout(fout);
    // QSqlRecord looks a field name up without regard to case, so "KlantID" is found as
    // PostgreSQL's "klantid".
    return query.record().indexOf(kolom) >= 0;
}

bool VoegVeldToe(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& typeTekst)
{
    // True means that the column is there, whether it was added now or existed already; the type
    // of an existing column is not compared. False means that it is missing and the user is no
    // administrator. A failing ALTER TABLE raises.
    if (VeldBestaat(dm, tabel, kolom))
        return true;
    if (!IsSysteemBeheerder(dm))
        return false;
    ControleerSchemaNaam(kolom);
    // The type text follows the column name directly and needs its own leading space: "Jaar" with
    // " integer" gives "ADD Jaar integer". The table name was already checked by VeldBestaat.
    VoerDefinitieUit(dm, QStringLiteral("ALTER TABLE ") + tabel + QStringLiteral(" ADD ") + kolom + typeTekst);
    return true;
}

bool VerwijderVeld(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    // The mirror of VoegVeldToe: true means that the column is gone, including when it never
    // existed, and false that the user may not remove it.
    if (!VeldBestaat(dm, tabel, kolom))
        return true;
    if (!IsSysteemBeheerder(dm))
        return false;
    ControleerSchemaNaam(kolom);
    VoerDefinitieUit(dm, QStringLiteral("ALTER TABLE ") + tabel + QStringLiteral(" DROP ") + kolom);
    return true;
}

bool VoegForeignKeyToe(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen,
                       const QString& refTabel, const QStringList& refKolommen)
{
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(refTabel);
    for (const QString& k : kolommen + refKolommen)
        ControleerSchemaNaam(k);
    if (IsSQLite(dm)) {
        // The key can only be part of the table's CREATE TABLE: answer true
        // when it is there, otherwise report that it cannot be laid.
        bool aanwezig = !kolommen.isEmpty();
        const auto rijen = LeesRijen(dm, QStringLiteral("PRAGMA foreign_key_list(") + tabel + QLatin1Char(')'));
        for (qsizetype i = 0; i < kolommen.size() && aanwezig; ++i) {
            const QString ref = i < refKolommen.size() ? refKolommen[i] : QString();
            // Each referencing column must have a row with the same source column, table and
            // target column. A key declared without target columns has NULL in "to" and so does
            // not match "ID".
            aanwezig = std::any_of(rijen.begin(), rijen.end(), [&](const QSqlRecord& r) {
                return r.value(QStringLiteral("from")).toString().compare(kolommen[i], Qt::CaseInsensitive) == 0 &&
                       r.value(QStringLiteral("table")).toString().compare(refTabel, Qt::CaseInsensitive) == 0 &&
                       r.value(QStringLiteral("to")).toString().compare(ref, Qt::CaseInsensitive) == 0;
            });
        }
        if (aanwezig)
            return true;
        const QString melding = QStringLiteral("VoegForeignKeyToe: een foreign key kan in SQLite niet aan de "
                                               "bestaande tabel ") +
                                tabel + QStringLiteral(" worden toegevoegd");
        dm.ZetLaatsteFout(melding);
        FoutMelding(melding, true);
        return false;
    }
    // An existing key on a column is dropped first, because PostgreSQL refuses a second constraint
    // of the same name on a table. A key over two columns goes at the first of them; the lookup
    // for the second column then no longer finds it.
    for (const QString& kolom : kolommen) {
        QString naam;
        if (GetForeignKey(dm, tabel, kolom, naam))
            VerwijderConstraint(dm, tabel, naam);
    }
    return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ADD ") +
                          MaakForeignKey(tabel, kolommen, refTabel, refKolommen),
                      false);
}

bool VoegForeignKeyToe(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel)
{
    return VoegForeignKeyToe(dm, tabel, QStringList{kolom}, refTabel, QStringList{QStringLiteral("ID")});
}

bool HasIndex(TTavDataModule& dm, const QString& index, const QString& tabel)
{
    try {
        // False also follows a failed read, after a message; it does not prove that the index is
        // missing.
        return !ZoekFysiekeIndex(dm, index, tabel).isEmpty();
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in HasIndex: \r\n") + e.Melding());
        return false;
    }
}

bool MaakIndex(TTavDataModule& dm, const QStringList& kolommen, bool behoudBestaande, const QString& tabel)
{
    ControleerSchemaNaam(tabel);
    for (const QString& k : kolommen)
        ControleerSchemaNaam(k);
    // Columns KlantID and Jaar on table Aanslag give the index name IX_KlantIDJaar, stored as
    // IX_KlantIDJaar__Aanslag. An existing index is recognised by this name alone; its actual
    // columns are not read.
    const QString naam = MaakIndexNaam(kolommen);
    if (HasIndex(dm, naam, tabel)) {
        if (behoudBestaande)
            return true;
        // The result of the drop is not used: if the index is still there under its qualified
        // name, the CREATE INDEX below fails on that name and its result is what the caller gets.
        DropIndex(dm, naam, tabel);
    }
    return dm.ExecSQL(QStringLiteral("CREATE INDEX ") + FysiekeIndexNaam(naam, tabel) + QStringLiteral(" ON ") +
                          tabel + QStringLiteral(" (") + kolommen.join(QLatin1Char(',')) + QLatin1Char(')'),
                      false);
}

bool DropIndex(TTavDataModule& dm, const QString& index, const QString& tabel)
{
    try {
        const QString fysiek = ZoekFysiekeIndex(dm, index, tabel);
        // An index that does not exist counts as dropped, so repeating the call gives true again.
        if (fysiek.isEmpty())
            return true;
        return DropFysiekeIndex(dm, fysiek);
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in DropIndex: \r\n") + e.Melding());
        return false;
    }
}

bool DropAllIndex(TTavDataModule& dm, const QString& tabel)
{
    try {
        // Sorted by index name without regard to case, each name once.
        std::map<QString, QString> teVerwijderen;
        // Indexes of primary and unique keys are left out; those go with their constraint, through
        // VerwijderConstraint.
        for (const TIndexInfo& info : LeesIndexen(dm, tabel))
            if (!info.vanConstraint)
                teVerwijderen.emplace(LogischeIndexNaam(info.fysiekeNaam, tabel).toLower(), info.fysiekeNaam);
        // The first drop that fails ends the loop, and the indexes after it in name order are not
        // tried.
        for (const auto& [naam, fysiek] : teVerwijderen)
            if (!DropFysiekeIndex(dm, fysiek))
                return false;
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in DropAllIndex: \r\n") + e.Melding());
        return false;
    }
}

bool VerwijderTabel(TTavDataModule& dm, const QString& tabel)
{
    ControleerSchemaNaam(tabel);
    // There is no IF EXISTS, so a missing table is a database error like any other and shows up in
    // the result.
    return dm.ExecSQL(QStringLiteral(" DROP TABLE ") + tabel, false);
}

// Sets naam only when the answer is true; on false, also after a caught error, it keeps what the
// caller had in it. Test the result before using the name.
bool GetForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, QString& naam)
{
    try {
        ControleerSchemaNaam(tabel);
        if (IsSQLite(dm)) {
            const auto rijen = LeesRijen(dm, QStringLiteral("PRAGMA foreign_key_list(") + tabel + QLatin1Char(')'));
            const bool heeftSleutel = std::any_of(rijen.begin(), rijen.end(), [&](const QSqlRecord& r) {
                return r.value(QStringLiteral("from")).toString().compare(kolom, Qt::CaseInsensitive) == 0;
            });
            if (!heeftSleutel)
                return false;
            // SQLite keeps the key's name only in the table's CREATE text; a
            // key laid without a name is known by the program's name for it.
            naam = ZoekSQLiteForeignKeyNaam(dm, tabel, kolom);
            if (naam.isEmpty())
                naam = MaakForeignKeyNaam(tabel, QStringList{kolom});
            return true;
        }
        // conkey is the array of column numbers of the key, so a key over several columns is found
        // by any one of them. With more keys on the column, the one with the lowest oid is taken.
        const QString sql =
            QStringLiteral("SELECT c.conname FROM pg_constraint c "
                           "JOIN pg_class t ON t.oid = c.conrelid "
                           "JOIN pg_namespace n ON n.oid = t.relnamespace "
                           "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey) "
                           "WHERE c.contype = 'f' AND n.nspname = pg_catalog.current_schema() AND t.relname = ") +
            Literal(tabel.toLower()) + QStringLiteral(" AND a.attname = ") + Literal(kolom.toLower()) +
            QStringLiteral(" ORDER BY c.oid");
        const auto rijen = LeesRijen(dm, sql);
        if (rijen.empty())
            return false;
        naam = rijen.front().value(0).toString();
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in GetForeignKey: \r\n") + e.Melding());
        return false;
    }
}

// The value goes into the statement as SQL text, so a text default must arrive with its own
// quotes. Nothing is returned: the result of the ALTER TABLE is not passed on.
void ZetDefault(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& waarde)
{
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(kolom);
    if (IsSQLite(dm)) {
        // SQLite gives the default back as the text of its expression. Only an exactly equal text
        // counts as already set: "0" and "0.0" differ.
        for (const QSqlRecord& r : LeesRijen(dm, QStringLiteral("PRAGMA table_info(") + tabel + QLatin1Char(')')))
            if (r.value(QStringLiteral("name")).toString().compare(kolom, Qt::CaseInsensitive) == 0 &&
                r.value(QStringLiteral("dflt_value")).toString() == waarde)
                return;
    }
    dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ALTER COLUMN ") + kolom +
                   QStringLiteral(" SET DEFAULT ") + waarde,
               false);
}

void ZetDefaultInt(TTavDataModule& dm, const QString& tabel, const QString& kolom, int waarde)
{
    ZetDefault(dm, tabel, kolom, QString::number(waarde));
}

qint64 GeefObjectID(TTavDataModule& dm, const QString& naam)
{
    EisServerCatalogus(dm);
    // pg_class holds indexes, sequences and views besides tables, and their names are unique
    // together within a schema, so at most one row comes back. PostgreSQL gives no object the oid
    // 0, which makes 0 usable for "not found".
    const auto rijen = LeesRijen(dm, QStringLiteral("SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                                    "c.relnamespace WHERE n.nspname = pg_catalog.current_schema() AND "
                                                    "c.relname = ") +
                                         Literal(naam.trimmed().toLower()));
    return rijen.empty() ? 0 : rijen.front().value(0).toLongLong();
}

QString GeefConstraintNaam(TTavDataModule& dm, qint64 objectId, const QString& soort)
{
    EisServerCatalogus(dm);
    const QStringList namen = ConstraintNamen(dm, objectId, soort);
    return namen.isEmpty() ? QString() : namen.front();
}

QString GeefPrimaryKeyNaam(TTavDataModule& dm, const QString& tabel)
{
    const qint64 id = GeefObjectID(dm, tabel);
    // The name is read from the catalogue and not composed, since a key may have been made under
    // another name than "PK_" plus the table.
    return id == 0 ? QString() : GeefConstraintNaam(dm, id, QStringLiteral("PK"));
}

void GeefConstraintNamen(TTavDataModule& dm, const QString& tabel, const QString& soort, QStringList& lijst)
{
    // Emptied before the lookup, so that a missing table or an unknown kind does not leave names
    // of an earlier call in the list.
    lijst.clear();
    const qint64 id = GeefObjectID(dm, tabel);
    if (id != 0)
        lijst = ConstraintNamen(dm, id, soort);
}

bool VerwijderConstraint(TTavDataModule& dm, const QString& tabel, const QString& naam)
{
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(naam);
    // Without CASCADE, PostgreSQL refuses to drop a primary or unique key that a foreign key still
    // refers to; the referring keys have to go first.
    return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" DROP ") +
                          QStringLiteral(" CONSTRAINT ") + naam,
                      true);
}

bool RemovePrimaryKeys(TTavDataModule& dm, const QString& tabel)
{
    QString naam;
    // The name for SQLite is composed the way MaakPrimaryKey writes it, because the lookup by
    // object id is for PostgreSQL only.
    if (dm.ProviderSoort() == providersoort::SQLite)
        naam = QStringLiteral("PK_") + tabel;
    else if (dm.ProviderSoort() == providersoort::PostgreSQL)
        naam = GeefPrimaryKeyNaam(dm, tabel);
    else
        throw ETavFout(QStringLiteral("RemovePrimaryKeys: providerType niet geimplementeerd"));
    // Empty means that PostgreSQL has no such table or that the table has no primary key; no
    // statement is run then.
    if (naam.isEmpty())
        return false;
    return VerwijderConstraint(dm, tabel, naam);
}

QString QxUserRol()
{
    return QStringLiteral("qx_user");
}

bool GrantAanRol(TTavDataModule& dm, const QString& tabel, TTabelRechten rechten, const QString& rol)
{
    // A database without protection needs no rights: the answer is true, nothing is executed and
    // the names are not even checked.
    if (!IsBeveiligdeDatabase(dm))
        return true;
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(rol);
    return dm.ExecSQL(MaakGrantTekst(tabel, rechten, rol), true);
}

bool GrantAanQxUser(TTavDataModule& dm, const QString& tabel, TTabelRechten rechten)
{
    return GrantAanRol(dm, tabel, rechten, QxUserRol());
}
