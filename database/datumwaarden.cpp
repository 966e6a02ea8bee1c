#include "database/datumwaarden.h"

#include "foundation/tavfout.h"

#include <cmath>

namespace {
constexpr double kMsPerDag = 86400000.0;
}

QDateTime NulDatumTijd() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC); }

QDateTime DatumTijdNaarQDateTime(TDatumTijd x)
{
    return NulDatumTijd().addMSecs(static_cast<qint64>(std::llround(x * kMsPerDag)));
}

TDatumTijd QDateTimeNaarDatumTijd(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0.0;
    const QDateTime lokaal(moment.date(), moment.time(), Qt::UTC);  // the wall-clock time, as stored
    return static_cast<double>(NulDatumTijd().msecsTo(lokaal)) / kMsPerDag;
}

bool IsNulDatumTijd(TDatumTijd x) { return std::fabs(x) <= 1e-8; }

TDatumTijd DatumUitDatumGetal(const QVariant& waarde)
{
    QString cijfers;
    switch (waarde.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        cijfers = QString::number(waarde.toLongLong());
        break;
    case QMetaType::Double: {
        const double d = waarde.toDouble();
        if (d != std::trunc(d) || d < 0 || d > 99999999)
            return 0;
        cijfers = QString::number(static_cast<qint64>(d));
        break;
    }
    case QMetaType::QString:
        cijfers = waarde.toString().trimmed();
        break;
    default:
        return 0;
    }
    if (cijfers.size() < 7 || cijfers.size() > 8)
        return 0;
    for (const QChar c : cijfers)
        if (!c.isDigit())
            return 0;
    cijfers = cijfers.rightJustified(8, QLatin1Char('0'));
    return IsGeldigeDatum(cijfers) ? TekstNaarDatumTijd(cijfers) : 0;
}

TDatumTijd VeldNaarDatumTijd(const QVariant& waarde, const QString& veld)
{
    if (waarde.isNull())
        return 0.0;
    switch (waarde.typeId()) {
    case QMetaType::QDateTime:
        return QDateTimeNaarDatumTijd(waarde.toDateTime());
    case QMetaType::QDate:
        return QDateTimeNaarDatumTijd(QDateTime(waarde.toDate(), QTime(0, 0)));
    case QMetaType::QString: {
        const QString t = waarde.toString().trimmed();
        QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!d.isValid())
            d = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (d.isValid())
            return QDateTimeNaarDatumTijd(d);
        break;
    }
    default:
        break;
    }
    if (const TDatumTijd bedoeld = DatumUitDatumGetal(waarde); bedoeld != 0)
        return bedoeld;
    throw ETavFout(QStringLiteral("Ongeldige typeconversie: veld '") + veld + QStringLiteral("' is geen datumveld"));
}
