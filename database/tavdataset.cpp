/*
 * Runs SELECT statements through Qt SQL and offers the result as a row cursor, with single-row
 * editing in TTavAdoQuery. OpenSQL either loads the whole result into m_rijen and drops the query,
 * or, for the forward-only kind, keeps the query open and holds just one row in m_huidig.
 * Navigation moves m_pos or the live query, and Huidig picks the row that field reads see. Editing
 * works on a copy in m_buffer, with the touched names in m_gewijzigd; Post turns these into one
 * statement and puts the returned row back in memory. The state must therefore go from open to
 * Edit or Append, then ZetVeld, then Post or Cancel.
 */
#include "database/tavdataset.h"

#include "database/datamodule.h"
#include "database/sqldialect.h"
#include "database/sqluitvoering.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>
#include <QSqlField>

namespace {

QString ModuleVerbinding()
{
    const TTavDataModule* dm = GetDataModule();
    return dm ? dm->VerbindingsNaam() : QString();
}

}  // namespace

// ---- TTavDataSetBasis ----

TTavDataSetBasis::TTavDataSetBasis(QString verbindingsNaam, int soort)
    : m_verbindingsNaam(std::move(verbindingsNaam)), m_soort(soort)
{
}

TTavDataSetBasis::~TTavDataSetBasis() { Close(); }

// The false argument keeps Qt from opening a closed connection as a side effect of looking it up.
QSqlDatabase TTavDataSetBasis::Db() const { return QSqlDatabase::database(m_verbindingsNaam, false); }

// Every driver other than QPSQL counts as SQLite here.
int TTavDataSetBasis::ProviderSoort() const
{
    return Db().driverName() == QLatin1String("QPSQL") ? providersoort::PostgreSQL : providersoort::SQLite;
}

// On the data module's own connection the statement must go through the module, which looks after
// that connection's transaction; a connection of another name is used directly.
bool TTavDataSetBasis::VoerUit(QSqlQuery& query, const QString& sql, const QVariantList& waarden, QString& fout) const
{
    TTavDataModule* dm = GetDataModule();
    if (dm && dm->VerbindingsNaam() == m_verbindingsNaam)
        return dm->VoerQueryUit(query, sql, waarden, fout);
    return VoerUitOpVerbinding(Db(), query, sql, waarden, ProviderSoort(), false, fout);
}

bool TTavDataSetBasis::IsAlleenLezen() const
{
    return m_soort == cursorsoort::Statisch || m_soort == cursorsoort::Lezen || m_soort == cursorsoort::Vooruit;
}

// Closing first means that a failed open leaves the set inactive, without rows of the previous
// result. m_sql is stored before the run, so it then already holds the failed statement.
void TTavDataSetBasis::OpenSQL(const QString& sql)
{
    Close();
    m_sql = sql;
    if (!QSqlDatabase::contains(m_verbindingsNaam))
        throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    m_query = std::make_unique<QSqlQuery>(Db());
    m_query->setForwardOnly(true);
    QString fout;
    if (!VoerUit(*m_query, sql, m_waarden, fout)) {
        m_query.reset();
        throw ETavFout(fout);
    }
    // Taken from the executed query before a row is fetched, so the field names are known for an
    // empty result too and Append can build a row from them.
    m_velden = m_query->record();
    m_state = TDataSetState::dsBrowse;
    m_bof = true;
    if (IsVooruit()) {
        m_eof = !m_query->next();
        if (!m_eof)
            m_huidig = m_query->record();
    } else {
        LeesRijen();
    }
}

// Reads the query to its end and then releases it, so later edits and navigation work on memory
// and leave no open result on the connection.
void TTavDataSetBasis::LeesRijen()
{
    m_rijen.clear();
    while (m_query->next())
        m_rijen.push_back(m_query->record());
    m_query.reset();
    m_pos = 0;
    m_eof = m_rijen.empty();
}

// Keeps m_sql, m_waarden and m_velden. First relies on the first two to run a forward-only
// statement again.
void TTavDataSetBasis::Close()
{
    m_query.reset();
    m_rijen.clear();
    m_huidig = QSqlRecord();
    m_buffer = QSqlRecord();
    m_gewijzigd.clear();
    m_pos = 0;
    m_eof = m_bof = true;
    m_state = TDataSetState::dsInactive;
}

void TTavDataSetBasis::First()
{
    if (!Active())
        return;
    if (IsVooruit()) {
        // Still on the first row there is nothing to redo. The call is virtual, so a TTavDataSet
        // also logs the rerun.
        if (!m_bof)
            OpenSQL(m_sql);  // a forward-only result starts again by running its statement again
        return;
    }
    m_pos = 0;
    m_bof = true;
    m_eof = m_rijen.empty();
}

// On the last buffered row m_pos stays put and just m_eof is set. With 3 rows, m_pos goes 0, 1, 2,
// and the third call leaves 2 with m_eof true.
void TTavDataSetBasis::Next()
{
    if (!Active() || m_eof)
        return;
    m_bof = false;
    if (IsVooruit()) {
        m_eof = !m_query->next();
        m_huidig = m_eof ? QSqlRecord() : m_query->record();
        return;
    }
    if (m_pos + 1 < static_cast<qsizetype>(m_rijen.size()))
        ++m_pos;
    else
        m_eof = true;
}

void TTavDataSetBasis::Prior()
{
    if (!Active())
        return;
    if (IsVooruit())
        throw ETavFout(QStringLiteral("Bewerking niet toegestaan op een vooruit-lopende gegevensset"));
    m_eof = m_rijen.empty();
    if (m_pos > 0)
        --m_pos;
    else
        m_bof = true;
}

// A buffered set ends on its last row, but a forward-only set is read until EOF and has no current
// row afterwards.
void TTavDataSetBasis::Last()
{
    if (!Active())
        return;
    if (IsVooruit()) {
        while (!m_eof)
            Next();
        return;
    }
    m_eof = m_rijen.empty();
    m_pos = m_rijen.empty() ? 0 : static_cast<qsizetype>(m_rijen.size()) - 1;
    // With one row, the last row is also the first.
    m_bof = m_rijen.size() <= 1;
}

int TTavDataSetBasis::GetRecordCount() const
{
    if (IsVooruit())
        return m_eof ? 0 : 100;
    return static_cast<int>(m_rijen.size());
}

// The edit buffer goes first, which lets fields be read after Append even when the result has no
// rows. The reference points into the set's own storage, so don't hold it across navigation, Post,
// Delete or Close.
const QSqlRecord& TTavDataSetBasis::Huidig() const
{
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return m_buffer;
    if (!Active() || m_eof)
        throw ETavFout(QStringLiteral("Geen huidige rij in de gegevensset"));
    return IsVooruit() ? m_huidig : m_rijen[static_cast<size_t>(m_pos)];
}

bool TTavDataSetBasis::HeeftVeld(const QString& veld) const { return m_velden.indexOf(veld) >= 0; }

QVariant TTavDataSetBasis::Waarde(const QString& veld) const
{
    const QSqlRecord& r = Huidig();
    const int i = r.indexOf(veld);
    if (i < 0)
        throw ETavFout(QStringLiteral("Veld '") + veld + QStringLiteral("' niet gevonden"));
    return r.value(i);
}

bool TTavDataSetBasis::IsNull(const QString& veld) const { return Waarde(veld).isNull(); }

QStringList TTavDataSetBasis::VeldNamen() const
{
    QStringList namen;
    for (int i = 0; i < m_velden.count(); ++i)
        namen << m_velden.fieldName(i);
    return namen;
}

// ---- TTavDataSet ----

TTavDataSet::TTavDataSet(int soort, const QString& sql) : TTavDataSet(ModuleVerbinding(), soort, sql) {}

// Opening happens here and not in the base constructor, where the virtual call would not yet reach
// the logging override.
TTavDataSet::TTavDataSet(const QString& verbindingsNaam, int soort, const QString& sql)
    : TTavDataSetBasis(verbindingsNaam, soort)
{
    if (!sql.isEmpty())
        OpenSQL(sql);
}

void TTavDataSet::OpenSQL(const QString& sql)
{
    // The log belongs to the data module, so a set on another connection runs without writing to
    // it.
    if (TTavDataModule* dm = GetDataModule(); dm && dm->VerbindingsNaam() == m_verbindingsNaam) {
        dm->SchrijfDataModuleLog(LogKopRegel());
        dm->SchrijfDataModuleLog(sql);
    }
    TTavDataSetBasis::OpenSQL(sql);
}

// ---- TTavAdoQuery ----

TTavAdoQuery::TTavAdoQuery(int soort, const QString& sql) : TTavDataSetBasis(QString(), soort)
{
    // The base starts without a connection name, so attaching must precede the open. Errors from
    // the open itself are not caught here and reach the caller.
    VerbindQuery(*this, soort);
    if (!sql.isEmpty())
        OpenSQL(sql);
}

QString TTavAdoQuery::Tabel() const
{
    if (!m_tabel.isEmpty())
        return m_tabel;
    // Matches a plain name directly followed by the end, WHERE or ORDER. "SELECT * FROM klant
    // WHERE ID = 5" gives klant, while "SELECT * FROM a JOIN b ON ..." gives nothing, and such a
    // result can't be edited unless ZetTabel names the table.
    static const QRegularExpression patroon(
        QStringLiteral(R"(^\s*SELECT\s.+?\sFROM\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:$|WHERE\s|ORDER\s))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = patroon.match(m_sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void TTavAdoQuery::EisBewerkbaar() const
{
    if (!Active())
        throw ETavFout(QStringLiteral("Gegevensset is niet geopend"));
    if (IsAlleenLezen())
        throw ETavFout(QStringLiteral("Gegevens kunnen niet worden gewijzigd: de gegevensset is alleen-lezen"));
    if (Tabel().isEmpty())
        throw ETavFout(QStringLiteral("Gegevens kunnen niet worden gewijzigd: geen tabel met een ID-kolom"));
    // The key columns must be in the result, because SleutelConditie reads their values from the
    // row.
    for (const QString& k : SleutelVelden())
        if (m_velden.indexOf(k) < 0)
            throw ETavFout(QStringLiteral("Gegevens kunnen niet worden gewijzigd: geen tabel met een ID-kolom"));
}

// Appends the key values to waarden, so the caller must already have added the values of earlier
// markers; binding goes by position.
QString TTavAdoQuery::SleutelConditie(QVariantList& waarden) const
{
    const int soort = ProviderSoort();
    const QSqlRecord& rij = Huidig();
    QStringList delen;
    for (const QString& k : SleutelVelden()) {
        delen << QuoteIdentifier(k, soort) + QStringLiteral(" = ?");
        waarden << rij.value(k);
    }
    return QStringLiteral(" WHERE ") + delen.join(QStringLiteral(" AND "));
}

void TTavAdoQuery::Edit()
{
    EisBewerkbaar();
    // A second Edit keeps the changes made so far.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    m_buffer = Huidig();
    m_gewijzigd.clear();
    m_state = TDataSetState::dsEdit;
}

// Replaces a pending edit without writing it. The new row gets the result's fields, all null and
// none marked as set.
void TTavAdoQuery::Append()
{
    EisBewerkbaar();
    m_buffer = m_velden;
    m_buffer.clearValues();
    m_gewijzigd.clear();
    m_state = TDataSetState::dsInsert;
}

void TTavAdoQuery::ZetVeld(const QString& veld, const QVariant& waarde)
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw ETavFout(QStringLiteral("Gegevensset is niet in bewerk- of invoegmodus"));
    const int i = m_buffer.indexOf(veld);
    if (i < 0)
        throw ETavFout(QStringLiteral("Veld '") + veld + QStringLiteral("' niet gevonden"));
    m_buffer.setValue(i, waarde);
    // Stores the name as the record spells it, so setting one field under different casing marks
    // it once. A field set to null counts as set too and is written as NULL, whereas an untouched
    // field stays out of the statement.
    m_gewijzigd.insert(m_buffer.fieldName(i));
}

bool TTavAdoQuery::IsVeldGezet(const QString& veld) const
{
    const int i = m_buffer.indexOf(veld);
    return i >= 0 && m_gewijzigd.contains(m_buffer.fieldName(i));
}

void TTavAdoQuery::Post()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    const bool invoegen = m_state == TDataSetState::dsInsert;
    // An UPDATE needs at least one SET column. An insert without set fields does go on, using
    // DEFAULT VALUES.
    if (!invoegen && m_gewijzigd.isEmpty()) {
        Cancel();
        return;
    }
    const int soort = ProviderSoort();
    QStringList namen;
    QVariantList waarden;
    for (int i = 0; i < m_buffer.count(); ++i) {
        if (!m_gewijzigd.contains(m_buffer.fieldName(i)))
            continue;
        namen << QuoteIdentifier(m_buffer.fieldName(i), soort);
        waarden << m_buffer.value(i);
    }
    const QString tabel = QuoteIdentifier(Tabel(), soort);
    QString sql;
    if (invoegen) {
        if (namen.isEmpty())
            sql = QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" DEFAULT VALUES RETURNING *");
        else
            sql = QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" (") + namen.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                  QStringLiteral(") RETURNING *");
    } else {
        // The join supplies the markers between the names and the tail adds the last one: fields a
        // and b with key ID give SET a = ?, b = ? WHERE ID = ?, with values in the order a, b, ID.
        sql = QStringLiteral("UPDATE ") + tabel + QStringLiteral(" SET ") + namen.join(QStringLiteral(" = ?, ")) +
              QStringLiteral(" = ?");
        sql += SleutelConditie(waarden) + QStringLiteral(" RETURNING *");
    }
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    QString fout;
    if (!VoerUit(q, sql, waarden, fout))
        throw ETavFout(fout);
    // RETURNING * brings back the stored row, so an auto number or column default filled in by the
    // database is visible without reopening.
    QSqlRecord nieuw = q.next() ? q.record() : m_buffer;
    q.finish();
    if (invoegen) {
        // A new row goes at the end of the rows in memory, whatever ORDER BY the SELECT has, and
        // becomes the current one.
        m_rijen.push_back(nieuw);
        m_pos = static_cast<qsizetype>(m_rijen.size()) - 1;
    } else if (!IsVooruit()) {
        m_rijen[static_cast<size_t>(m_pos)] = nieuw;
    } else {
        m_huidig = nieuw;
    }
    m_eof = false;
    m_buffer = QSqlRecord();
    m_gewijzigd.clear();
    m_state = TDataSetState::dsBrowse;
}

void TTavAdoQuery::Cancel()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    m_buffer = QSqlRecord();
    m_gewijzigd.clear();
    m_state = TDataSetState::dsBrowse;
}

void TTavAdoQuery::Delete()
{
    EisBewerkbaar();
    // Leaves edit state first, so that Huidig gives the stored row and the key comes from there
    // instead of from the buffer.
    Cancel();
    const int soort = ProviderSoort();
    QVariantList sleutel;
    const QString sql = QStringLiteral("DELETE FROM ") + QuoteIdentifier(Tabel(), soort) + SleutelConditie(sleutel);
    QSqlQuery q(Db());
    QString fout;
    if (!VoerUit(q, sql, sleutel, fout))
        throw ETavFout(fout);
    // Erasing moves the next row into m_pos. With 3 rows, deleting at 1 makes the former third row
    // current; deleting at 2 sets m_eof and puts m_pos at 1.
    m_rijen.erase(m_rijen.begin() + m_pos);
    if (m_pos >= static_cast<qsizetype>(m_rijen.size())) {
        m_eof = true;
        m_pos = m_rijen.empty() ? 0 : static_cast<qsizetype>(m_rijen.size()) - 1;
    }
}

// ---- cursor kinds and attaching ----

void ZetCursorSoort(TTavDataSetBasis& data, int soort) { data.ZetCursorSoort(soort); }

void VerbindQuery(TTavAdoQuery& query, int soort)
{
    try {
        // A new connection name or cursor kind applies from the next open, so the old result is
        // dropped before either changes.
        query.Close();
        if (TTavDataModule* dm = GetDataModule())
            query.ZetVerbinding(dm->VerbindingsNaam());
        ZetCursorSoort(query, soort);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TTavAdoQuery - Fout bij verbinden met database: \r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}
