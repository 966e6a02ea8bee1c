#pragma once

// Result sets of the client database. TTavDataSet is a read-only result of
// one SELECT; TTavAdoQuery reads too and edits single rows: Edit or Append,
// field setters, Post writes only the fields that were set (UPDATE ... WHERE
// ID = ? or INSERT ... RETURNING), Cancel drops the changes.
//
// Cursor kinds 0..4: 0 editable, 1 editable (lists), 2 and 3 read-only, 4
// read-only forward-only. A forward-only result never counts its rows: its
// record count is 0 at EOF and 100 otherwise, which no caller may use as a
// count. The other kinds hold their rows and count them.

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

namespace cursorsoort {
constexpr int Bewerkbaar = 0, Lijst = 1, Statisch = 2, Lezen = 3, Vooruit = 4;
}

class TTavDataSetBasis {
public:
    virtual ~TTavDataSetBasis();
    TTavDataSetBasis(const TTavDataSetBasis&) = delete;
    TTavDataSetBasis& operator=(const TTavDataSetBasis&) = delete;

    // Runs the SELECT and stands on its first row; raises ETavFout on a
    // database error.
    virtual void OpenSQL(const QString& sql);
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    const QString& SQL() const { return m_sql; }

    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Next();
    void Prior();
    void Last();
    virtual int GetRecordCount() const;
    int RecordCount() const { return GetRecordCount(); }

    int CursorSoort() const { return m_soort; }
    // Takes effect at the next open.
    void ZetCursorSoort(int soort) { m_soort = soort; }
    bool IsAlleenLezen() const;
    bool IsVooruit() const { return m_soort == cursorsoort::Vooruit; }

    // Fields of the current row (or of the row being edited). Field names
    // compare without case. Raises ETavFout for an unknown field or when
    // there is no current row.
    bool HeeftVeld(const QString& veld) const;
    QVariant Waarde(const QString& veld) const;
    bool IsNull(const QString& veld) const;
    QStringList VeldNamen() const;

    TDataSetState State() const { return m_state; }

    // The connection the next open runs on.
    void ZetVerbinding(const QString& verbindingsNaam) { m_verbindingsNaam = verbindingsNaam; }
    // The values bound to the "?" markers of the statements of the next opens.
    void ZetWaarden(QVariantList waarden) { m_waarden = std::move(waarden); }
    const QString& VerbindingsNaam() const { return m_verbindingsNaam; }

protected:
    TTavDataSetBasis(QString verbindingsNaam, int soort);
    QSqlDatabase Db() const;
    // Runs sql through the data module (savepoint inside a PostgreSQL
    // transaction) or directly on an own connection.
    bool VoerUit(QSqlQuery& query, const QString& sql, const QVariantList& waarden, QString& fout) const;
    int ProviderSoort() const;
    const QSqlRecord& Huidig() const;
    void LeesRijen();

    QString m_verbindingsNaam;
    int m_soort;
    QString m_sql;
    QVariantList m_waarden;
    std::unique_ptr<QSqlQuery> m_query;
    QSqlRecord m_velden;
    std::vector<QSqlRecord> m_rijen;
    qsizetype m_pos = 0;
    QSqlRecord m_huidig;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::dsInactive;
    QSqlRecord m_buffer;
    QSet<QString> m_gewijzigd;
};

class TTavDataSet : public TTavDataSetBasis {
public:
    // CreateSQL / CreateLeeg: on the data module's connection; runs sql when not empty.
    explicit TTavDataSet(int soort, const QString& sql = QString());
    // CreateMetCommando: on the named connection (an own connection of another thread).
    TTavDataSet(const QString& verbindingsNaam, int soort, const QString& sql);
    // Writes the log head line and the statement to the data-module log, then runs it.
    void OpenSQL(const QString& sql) override;
};

class TTavAdoQuery : public TTavDataSetBasis {
public:
    // CreateSQL / CreateLeeg: attached to the data module's connection; opens sql when not empty.
    explicit TTavAdoQuery(int soort, const QString& sql = QString());

    // The table that Post writes to; by default the single table after FROM.
    void ZetTabel(const QString& tabel) { m_tabel = tabel; }
    QString Tabel() const;
    // The columns that identify the row Post updates and Delete removes; by
    // default "ID". Tables keyed by other columns (a client's person row,
    // a sub-company) name theirs.
    void ZetSleutelVelden(const QStringList& velden) { m_sleutel = velden; }
    QStringList SleutelVelden() const { return m_sleutel.isEmpty() ? QStringList{QStringLiteral("ID")} : m_sleutel; }

    void Edit();
    void Append();
    // Sets a field of the row being edited (after Edit or Append).
    void ZetVeld(const QString& veld, const QVariant& waarde);
    void ZetNull(const QString& veld) { ZetVeld(veld, QVariant()); }
    // Writes the set fields; nothing when none was set. Raises ETavFout on a
    // database error and stays in edit state.
    void Post();
    void Cancel();
    // Deletes the current row.
    void Delete();
    bool IsVeldGezet(const QString& veld) const;

private:
    void EisBewerkbaar() const;
    // " WHERE k1 = ? AND k2 = ?" with the key values of the current row.
    QString SleutelConditie(QVariantList& waarden) const;
    QString m_tabel;
    QStringList m_sleutel;
};

// Applies a cursor kind to a data set.
void ZetCursorSoort(TTavDataSetBasis& data, int soort);

// Attaches a query to the data module's connection with the cursor kind;
// errors are shown and swallowed.
void VerbindQuery(TTavAdoQuery& query, int soort);
