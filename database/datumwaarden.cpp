#include "database/datumwaarden.h"

#include "foundation/tavfout.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr double kMsPerDag = 86400000.0;
// Serial day numbers up to this one (the year 4637) are read as dates; a
// larger whole number is a date number or no date.
constexpr double kHoogsteDagnummer = 999999;

TDatumTijd Dagnummer(double d) { return d >= 1 && d <= kHoogsteDagnummer ? d : 0; }

// "ddmmyyyy" as the date it is, or 0.
TDatumTijd DatumOfNul(const QString& ddmmyyyy) { return IsGeldigeDatum(ddmmyyyy) ? TekstNaarDatumTijd(ddmmyyyy) : 0; }

// "yyyymmdd" as the date it is, or 0.
TDatumTijd JaarEerst(const QString& cijfers)
{
    return cijfers.size() == 8 ? DatumOfNul(cijfers.mid(6, 2) + cijfers.mid(4, 2) + cijfers.left(4)) : 0;
}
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
    return DatumOfNul(cijfers.rightJustified(8, QLatin1Char('0')));
}

TDatumTijd DatumUitAndereVorm(const QVariant& waarde)
{
    switch (waarde.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qint64 n = waarde.toLongLong();
        if (const TDatumTijd d = JaarEerst(QString::number(n)); d != 0)
            return d;
        return Dagnummer(static_cast<double>(n));
    }
    case QMetaType::Double: {
        const double d = waarde.toDouble();
        if (d == std::trunc(d) && d >= 10000101 && d <= 99991231)
            return JaarEerst(QString::number(static_cast<qint64>(d)));
        return Dagnummer(d);
    }
    case QMetaType::QString: {
        const QString t = waarde.toString().trimmed();
        static const QRegularExpression dagEerst(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
        if (const QRegularExpressionMatch m = dagEerst.match(t); m.hasMatch()) {
            return DatumOfNul(m.captured(1).rightJustified(2, QLatin1Char('0')) +
                              m.captured(2).rightJustified(2, QLatin1Char('0')) + m.captured(3));
        }
        static const QRegularExpression getal(QStringLiteral("^\\d{1,8}$"));
        if (!getal.match(t).hasMatch())
            return 0;
        if (const TDatumTijd d = JaarEerst(t); d != 0)
            return d;
        return t.size() <= 6 ? Dagnummer(t.toDouble()) : 0;
    }
    default:
        return 0;
    }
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
    if (const TDatumTijd bedoeld = DatumUitAndereVorm(waarde); bedoeld != 0)
        return bedoeld;
    throw ETavFout(QStringLiteral("Ongeldige typeconversie: veld '") + veld + QStringLiteral("' is geen datumveld"));
}
