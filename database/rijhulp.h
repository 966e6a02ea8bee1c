#pragma once

// Small helpers of the table operations: one unit of work in a (nested)
// transaction, posting a row that is cancelled when filling it fails, the
// change stamps of a row, and reading whole-number and date columns.

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/tavdataset.h"

#include <QDateTime>

namespace rijhulp {

// Runs `werk` in a transaction: committed when it returns, rolled back (and
// raised again) when it throws.
template <typename Werk>
void InTransactie(TTavDataModule& dm, Werk werk)
{
    dm.StartTransactie();
    try {
        werk();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
    dm.CommitTransactie();
}

// Fills and posts the row; a failure cancels it and raises again.
template <typename Vul>
void SchrijfRij(TTavAdoQuery& query, Vul vul)
{
    try {
        vul();
        query.Post();
    } catch (...) {
        query.Cancel();
        throw;
    }
}

// Writes the change stamps: DatumMutatie always, DatumInvoer for a new row.
inline void ZetStempels(TTavAdoQuery& query, bool nieuw)
{
    const QDateTime nu = DatumTijdNaarQDateTime(QDateTimeNaarDatumTijd(QDateTime::currentDateTime()));
    query.ZetVeld(QStringLiteral("DatumMutatie"), nu);
    if (nieuw)
        query.ZetVeld(QStringLiteral("DatumInvoer"), nu);
}

// A date-time column; NULL gives 0.
inline TDatumTijd DatumTijd(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.isNull() ? 0 : VeldNaarDatumTijd(w, veld);
}

// The text as it is bound: a null text binds as NULL, this one as ''.
inline QString NietNull(const QString& tekst) { return tekst.isNull() ? QStringLiteral("") : tekst; }

inline qint32 Int(const TTavDataSetBasis& data, const QString& veld)
{
    return static_cast<qint32>(GetIntVeld(data, veld));
}

// Readers by a literal column name, as the row operations use them.
inline qint32 Int(const TTavDataSetBasis& data, const char* veld) { return Int(data, QLatin1String(veld)); }
inline TDatumTijd Datum(const TTavDataSetBasis& data, const char* veld) { return DatumTijd(data, QLatin1String(veld)); }
// A short text column: NULL gives an empty text, at most 255 characters.
inline QString Tekst(const TTavDataSetBasis& data, const char* veld)
{
    const QVariant w = data.Waarde(QLatin1String(veld));
    return w.isNull() ? QString() : w.toString().left(255);
}
inline bool Bool(const TTavDataSetBasis& data, const char* veld)
{
    const QVariant w = data.Waarde(QLatin1String(veld));
    return !w.isNull() && w.toBool();
}

}  // namespace rijhulp
