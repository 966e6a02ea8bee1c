/*
 * Changes keys, nullability, types, defaults and columns of existing tables on both providers. On
 * PostgreSQL a change is an ALTER TABLE; on SQLite HerbouwTabel makes the table anew from its
 * definition in the table catalogue and copies the rows. The SQLite branches therefore use the
 * asked key, type or default to see whether work is needed, while the catalogue decides what the
 * rebuilt table looks like. Herbouw stands between the operations and HerbouwTabel and turns its
 * ETavFout into a reported failure and false. A rebuild must start outside a transaction, because
 * it switches foreign key enforcement and runs a transaction of its own.
 */
#include "database/schemawijziging.h"

#include "database/datamodule.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/sqldialect.h"
#include "database/tabelaanmaak.h"
#include "database/tabelcatalogus.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <vector>

namespace {

bool IsSQLite(const TTavDataModule& dm) { return dm.ProviderSoort() == providersoort::SQLite; }

// Copies the whole result before returning, so no cursor stays open. That matters on SQLite, where
// an unfinished SELECT can make a following DROP TABLE fail as locked. A failing query raises
// ETavFout but does not set LaatsteFout, unlike Voer.
std::vector<QSqlRecord> Lees(TTavDataModule& dm, const QString& sql, const QVariantList& waarden = {})
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, waarden, fout))
        throw ETavFout(fout);
    std::vector<QSqlRecord> rijen;
    while (query.next())
        rijen.push_back(query.record());
    return rijen;
}

// Logs and executes a statement; errors raise with the database's message.
void Voer(TTavDataModule& dm, const QString& sql)
{
    dm.SchrijfDataModuleLog(sql);
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, {}, fout)) {
        dm.ZetLaatsteFout(fout);
        dm.SchrijfDataModuleLog(fout);
        throw ETavFout(fout);
    }
}

// Ignores case because SQLite treats identifiers that way and PostgreSQL stores unquoted ones in
// lower case, so a stored name may differ in case from the catalogue's.
bool Gelijk(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool BevatNaam(const QStringList& lijst, const QString& naam)
{
    return std::any_of(lijst.begin(), lijst.end(), [&](const QString& n) { return Gelijk(n, naam); });
}

struct TSqliteKolom {
    QString naam;
    QString type;
    // The default as SQL text, so a text default includes its quotes; empty when the column has
    // none.
    QString standaard;
};

std::vector<TSqliteKolom> SqliteKolommen(TTavDataModule& dm, const QString& tabel)
{
    std::vector<TSqliteKolom> kolommen;
    for (const QSqlRecord& r : Lees(dm, QStringLiteral("PRAGMA table_info(") + tabel + QLatin1Char(')')))
        kolommen.push_back({r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("type")).toString(),
                            r.value(QStringLiteral("dflt_value")).toString()});
    return kolommen;
}

// Runs the rebuild when the dialect is SQLite; reports a failure as the
// operation's own and answers false.
bool Herbouw(TTavDataModule& dm, const QString& routine, const QString& tabel, const QStringList& zonder = {})
{
    try {
        HerbouwTabel(dm, tabel, zonder);
        return true;
    } catch (const ETavFout& e) {
        // Set here because errors raised by HerbouwTabel itself or by Lees have not been stored
        // yet; only Voer does that.
        dm.ZetLaatsteFout(e.Melding());
        FoutMelding(routine + QStringLiteral(": ") + tabel + QStringLiteral("\r\n") + e.Melding(), true);
        return false;
    }
}

}  // namespace

// Rebuilds with the columns the table has now, minus zonderKolommen. A catalogue column that the
// table lacks is not added, and a column dropped earlier does not come back. Apart from the
// indexes and keys of the catalogue nothing is laid on the new table, so an index made outside the
// catalogue is gone afterwards.
void HerbouwTabel(TTavDataModule& dm, const QString& tabel, const QStringList& zonderKolommen)
{
    if (!IsSQLite(dm))
        throw ETavFout(QStringLiteral("HerbouwTabel: alleen voor SQLite"));
    ControleerSchemaNaam(tabel);
    if (dm.InTransactie())
        throw ETavFout(QStringLiteral("HerbouwTabel: ") + tabel +
                       QStringLiteral(" kan niet binnen een transactie worden herbouwd"));
    const TTabelDef* def = ZoekTabelDef(tabel);
    if (def == nullptr)
        throw ETavFout(QStringLiteral("HerbouwTabel: ") + tabel + QStringLiteral(" staat niet in de tabelcatalogus"));

    const std::vector<TSqliteKolom> huidig = SqliteKolommen(dm, tabel);
    if (huidig.empty())
        throw ETavFout(QStringLiteral("HerbouwTabel: tabel ") + tabel + QStringLiteral(" bestaat niet"));
    QStringList aanwezig;
    for (const TSqliteKolom& k : huidig)
        if (!BevatNaam(zonderKolommen, k.naam))
            aanwezig << k.naam;

    // The catalogue's layout, limited to what the table has.
    std::vector<TTabelKolomDef> kolommen;
    for (const TTabelKolomDef& k : def->kolommen)
        if (BevatNaam(aanwezig, QLatin1String(k.naam)))
            kolommen.push_back(k);
    std::vector<TConstraintDef> constraints;
    for (const TConstraintDef& c : def->constraints) {
        const QStringList cols = KolomLijst(c.kolommen);
        // A key is kept only whole: if a key covers A and B and B is being removed, the key goes
        // too instead of shrinking to A. A foreign key also needs its referenced table to exist at
        // this moment.
        if (std::all_of(cols.begin(), cols.end(), [&](const QString& n) { return BevatNaam(aanwezig, n); }) &&
            (c.soort != TConstraintSoort::ForeignKey || TableExists(dm, QLatin1String(c.refTabel))))
            constraints.push_back(c);
    }
    const TTabelDef nieuw{def->naam, kolommen, constraints, {}, def->rechten};
    QStringList elementen = CatalogusElementen(dm, nieuw, tabel);
    // Columns the catalogue does not know keep their declared type.
    qsizetype positie = static_cast<qsizetype>(kolommen.size());
    for (const TSqliteKolom& k : huidig) {
        if (!BevatNaam(aanwezig, k.naam) ||
            std::any_of(kolommen.begin(), kolommen.end(),
                        [&](const TTabelKolomDef& d) { return Gelijk(QLatin1String(d.naam), k.naam); }))
            continue;
        // The name comes from the database and goes unquoted into the statements below, so a name
        // that is no plain identifier stops the rebuild before anything has changed.
        ControleerSchemaNaam(k.naam);
        QString type = k.type;
        // Keeps a type such as VARCHAR(20) intact and strips characters that do not belong in a
        // type name. Only the type is carried over: a NOT NULL or default on such a column is
        // lost.
        type.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9(), ]")));
        // SQLite wants column definitions before table constraints, so these go right behind the
        // catalogue's columns. With 4 catalogue columns, two unknown ones land at positions 4 and
        // 5 and the constraints move up.
        elementen.insert(positie++, k.naam + QLatin1Char(' ') + type + QStringLiteral(" NULL"));
    }

    const QString tijdelijk = tabel + QStringLiteral("_herbouw");
    const QString lijst = aanwezig.join(QLatin1Char(','));
    dm.SchrijfDataModuleLog(LogKopRegel());
    // Must come before StartTransactie, since the switch has no effect once a transaction is open.
    Voer(dm, QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        dm.StartTransactie();
        try {
            Voer(dm, QStringLiteral("DROP TABLE IF EXISTS ") + tijdelijk);
            Voer(dm, MaakCreateTableTekst(tijdelijk, elementen));
            // Names the columns on both sides because the new table follows the catalogue's order,
            // not the old one. A row that breaks the new layout, such as a NULL in a column that
            // is now NOT NULL, makes the copy fail and the old table stays.
            Voer(dm, QStringLiteral("INSERT INTO ") + tijdelijk + QStringLiteral(" (") + lijst +
                         QStringLiteral(") SELECT ") + lijst + QStringLiteral(" FROM ") + tabel);
            Voer(dm, QStringLiteral("DROP TABLE ") + tabel);
            Voer(dm, QStringLiteral("ALTER TABLE ") + tijdelijk + QStringLiteral(" RENAME TO ") + tabel);
            // Enforcement is off during the copy, so references from this table's rows are checked
            // here. Throwing inside the transaction lets the rollback bring the old table back.
            const auto fouten = Lees(dm, QStringLiteral("PRAGMA foreign_key_check(") + tabel + QLatin1Char(')'));
            if (!fouten.empty())
                throw ETavFout(QStringLiteral("HerbouwTabel: ") + QString::number(fouten.size()) +
                               QStringLiteral(" rij(en) van ") + tabel +
                               QStringLiteral(" verwijzen naar een rij die niet bestaat"));
            // Waits until the old table is gone, because SQLite index names are unique per
            // database and the old indexes held theirs until the DROP TABLE. An index with a
            // column that is no longer present is skipped.
            for (const char* index : def->indexen) {
                const QStringList cols = KolomLijst(index);
                if (std::all_of(cols.begin(), cols.end(), [&](const QString& n) { return BevatNaam(aanwezig, n); }))
                    Voer(dm, QStringLiteral("CREATE INDEX ") + FysiekeIndexNaam(MaakIndexNaam(cols), tabel) +
                                 QStringLiteral(" ON ") + tabel + QStringLiteral(" (") + cols.join(QLatin1Char(',')) +
                                 QLatin1Char(')'));
            }
        } catch (...) {
            dm.RollbackTransactie();
            throw;
        }
        dm.CommitTransactie();
    } catch (...) {
        // Uses ExecSQL with its answer ignored, because Voer would throw on a failure and replace
        // the error being passed on.
        dm.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"), false);
        throw;
    }
    Voer(dm, QStringLiteral("PRAGMA foreign_keys = ON"));
}

// Looks for a key from exactly this column to exactly that one; a key to another table or column
// does not count. A SQLite key declared without a referenced column has no "to" value and so does
// not match.
bool HeeftForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel,
                     const QString& refKolom)
{
    ControleerSchemaNaam(tabel);
    if (IsSQLite(dm)) {
        for (const QSqlRecord& r : Lees(dm, QStringLiteral("PRAGMA foreign_key_list(") + tabel + QLatin1Char(')')))
            if (Gelijk(r.value(QStringLiteral("from")).toString(), kolom) &&
                Gelijk(r.value(QStringLiteral("table")).toString(), refTabel) &&
                Gelijk(r.value(QStringLiteral("to")).toString(), refKolom))
                return true;
        return false;
    }
    // Compares the first column pair of each key. The names are lowered because attname is matched
    // exactly, and to_regclass gives NULL for a missing table, which yields no rows and thus
    // false.
    return !Lees(dm,
                 QStringLiteral(
                     "SELECT 1 FROM pg_constraint c "
                     "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
                     "JOIN pg_attribute r ON r.attrelid = c.confrelid AND r.attnum = c.confkey[1] "
                     "WHERE c.contype = 'f' AND c.conrelid = pg_catalog.to_regclass(?) AND c.confrelid = pg_catalog.to_regclass(?) "
                     "AND a.attname = ? AND r.attname = ?"),
                 {tabel.toLower(), refTabel.toLower(), kolom.toLower(), refKolom.toLower()})
                .empty();
}

// Does nothing on SQLite, where a key can only disappear through a rebuild. Elsewhere it drops the
// one key that GetForeignKey names; having none is no error.
void DropForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    if (IsSQLite(dm))
        return;
    QString naam;
    if (GetForeignKey(dm, tabel, kolom, naam))
        VerwijderConstraint(dm, tabel, naam);
}

bool LegForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel,
                   const QString& refKolom)
{
    try {
        if (HeeftForeignKey(dm, tabel, kolom, refTabel, refKolom))
            return true;
        if (!IsSQLite(dm))
            return VoegForeignKeyToe(dm, tabel, QStringList{kolom}, refTabel, QStringList{refKolom});
        if (!Herbouw(dm, QStringLiteral("LegForeignKey"), tabel))
            return false;
        // The rebuild lays the catalogue's keys, not the asked one, so success is judged by
        // looking again. A key that the catalogue lacks, or whose referenced table is missing,
        // answers false here.
        return HeeftForeignKey(dm, tabel, kolom, refTabel, refKolom);
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("LegForeignKey: ") + e.Melding(), true);
        return false;
    }
}

// On SQLite nietNull only decides whether a rebuild is needed; the catalogue sets the nullability.
// On PostgreSQL the statement is always sent, and SET NOT NULL fails while the column still holds
// NULLs.
bool ZetKolomNietNull(TTavDataModule& dm, const QString& tabel, const QString& kolom, bool nietNull)
{
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(kolom);
    if (!IsSQLite(dm))
        return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ALTER COLUMN ") + kolom +
                              (nietNull ? QStringLiteral(" SET NOT NULL") : QStringLiteral(" DROP NOT NULL")),
                          true);
    for (const QSqlRecord& r : Lees(dm, QStringLiteral("PRAGMA table_info(") + tabel + QLatin1Char(')')))
        if (Gelijk(r.value(QStringLiteral("name")).toString(), kolom) &&
            r.value(QStringLiteral("notnull")).toBool() == nietNull)
            return true;
    return Herbouw(dm, QStringLiteral("ZetKolomNietNull"), tabel);
}

// On PostgreSQL the cast fails as a whole on a text such as '12a', and NOT NULL is dropped only
// after the type change succeeded. A SQLite rebuild to an integer column turns '12' into 12 but
// keeps '12a' as text.
bool WijzigKolomNaarInteger(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    ControleerSchemaNaam(tabel);
    ControleerSchemaNaam(kolom);
    if (!IsSQLite(dm))
        return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ALTER COLUMN ") + kolom +
                              QStringLiteral(" TYPE integer USING ") + kolom + QStringLiteral("::integer"),
                          true) &&
               ZetKolomNietNull(dm, tabel, kolom, false);
    // Follows SQLite's own affinity rule: a declared type containing INT, such as BIGINT, is an
    // integer column already.
    for (const TSqliteKolom& k : SqliteKolommen(dm, tabel))
        if (Gelijk(k.naam, kolom) && k.type.contains(QLatin1String("INT"), Qt::CaseInsensitive))
            return true;
    return Herbouw(dm, QStringLiteral("WijzigKolomType"), tabel);
}

bool LegUniqueKey(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen)
{
    ControleerSchemaNaam(tabel);
    if (!IsSQLite(dm)) {
        QStringList namen;
        GeefConstraintNamen(dm, tabel, QStringLiteral("UQ"), namen);
        // The name alone decides here; the columns of the existing key are not compared.
        if (BevatNaam(namen, QStringLiteral("UQ_") + tabel))
            return true;
        return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ADD ") +
                              MaakUnique(tabel, kolommen),
                          false);
    }
    for (const QSqlRecord& r : Lees(dm, QStringLiteral("PRAGMA index_list(") + tabel + QLatin1Char(')'))) {
        // Origin "u" marks an index that belongs to a UNIQUE constraint; those of CREATE INDEX
        // ("c") and of the primary key ("pk") do not count.
        if (r.value(QStringLiteral("origin")).toString() != QLatin1String("u"))
            continue;
        QStringList cols;
        for (const QSqlRecord& c : Lees(dm, QStringLiteral("PRAGMA index_info(\"") +
                                                r.value(QStringLiteral("name")).toString().remove(QLatin1Char('"')) +
                                                QStringLiteral("\")")))
            cols << c.value(QStringLiteral("name")).toString();
        // Column order matters: a key on A,B matches a,b but not B,A.
        if (cols.join(QLatin1Char(',')).compare(kolommen.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0)
            return true;
    }
    return Herbouw(dm, QStringLiteral("LegUniqueKey"), tabel);
}

// Gives the columns in key order, not table order; empty when the table has no primary key or does
// not exist.
QStringList PrimaryKeyKolommen(TTavDataModule& dm, const QString& tabel)
{
    ControleerSchemaNaam(tabel);
    QStringList kolommen;
    if (IsSQLite(dm)) {
        std::vector<std::pair<int, QString>> delen;
        // The pk field is 0 outside the key and otherwise the 1-based place in it. With A at 2 and
        // B at 1 the sort below gives B,A.
        for (const QSqlRecord& r : Lees(dm, QStringLiteral("PRAGMA table_info(") + tabel + QLatin1Char(')')))
            if (const int pk = r.value(QStringLiteral("pk")).toInt(); pk > 0)
                delen.emplace_back(pk, r.value(QStringLiteral("name")).toString());
        std::sort(delen.begin(), delen.end());
        for (const auto& d : delen)
            kolommen << d.second;
        return kolommen;
    }
    // ANY finds the key's columns without their order, so array_position puts them back in the
    // order of indkey.
    for (const QSqlRecord& r :
         Lees(dm,
              QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
                             "a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = pg_catalog.to_regclass(?) "
                             "ORDER BY pg_catalog.array_position(i.indkey::int2[], a.attnum)"),
              {tabel.toLower()}))
        kolommen << r.value(0).toString();
    return kolommen;
}

// The same columns in another order count as a different key. Query errors and bad names raise
// from PrimaryKeyKolommen instead of answering false.
bool LegPrimaryKey(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen)
{
    const QStringList huidig = PrimaryKeyKolommen(dm, tabel);
    if (huidig.join(QLatin1Char(',')).compare(kolommen.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0)
        return true;
    if (IsSQLite(dm))
        return Herbouw(dm, QStringLiteral("LegPrimaryKey"), tabel);
    // A table can have one primary key, so the old one must go before the ADD. If that drop fails,
    // the ADD fails too and gives the answer.
    if (!huidig.isEmpty())
        RemovePrimaryKeys(dm, tabel);
    return dm.ExecSQL(QStringLiteral(" ALTER TABLE ") + tabel + QStringLiteral(" ADD ") +
                          MaakPrimaryKey(tabel, kolommen),
                      true);
}

bool DropColumn(TTavDataModule& dm, const QString& tabel, const QString& kolom)
{
    if (!VeldBestaat(dm, tabel, kolom))
        return true;
    // SQLite's own DROP COLUMN refuses a column used in a key or index; the rebuild leaves those
    // keys and indexes out along with it. A table outside the catalogue cannot be rebuilt and
    // takes the plain route below.
    if (IsSQLite(dm) && ZoekTabelDef(tabel) != nullptr)
        return Herbouw(dm, QStringLiteral("DropColumn"), tabel, {kolom});
    DropForeignKey(dm, tabel, kolom);
    try {
        return VerwijderVeld(dm, tabel, kolom);
    } catch (const ETavFout& e) {
        FoutMelding(e.Melding());
        return false;
    }
}

// On SQLite it answers true without touching the keys, which are part of the CREATE TABLE there.
// Elsewhere it stops at the first failure, and constraints already dropped stay dropped.
bool DropUniqueConstraints(TTavDataModule& dm, const QString& tabel)
{
    if (IsSQLite(dm))
        return true;
    try {
        QStringList namen;
        GeefConstraintNamen(dm, tabel, QStringLiteral("UQ"), namen);
        for (const QString& naam : namen)
            if (!VerwijderConstraint(dm, tabel, naam))
                return false;
        return true;
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("DropUniqueConstraints: ") + e.Melding());
        return false;
    }
}

void ZetKolomDefault(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& waarde)
{
    if (!IsSQLite(dm)) {
        ZetDefault(dm, tabel, kolom, waarde);
        return;
    }
    // Compares the SQL texts exactly, so 0 and '0' differ and lead to a rebuild, which then takes
    // the default from the catalogue rather than from waarde. The caller gets no result; a failure
    // is only reported by Herbouw.
    for (const TSqliteKolom& k : SqliteKolommen(dm, tabel))
        if (Gelijk(k.naam, kolom) && k.standaard == waarde)
            return;
    Herbouw(dm, QStringLiteral("ZetDefault"), tabel);
}
