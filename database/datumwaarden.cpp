#include "database/datumwaarden.h"

#include "foundation/tavfout.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr double kMsPerDag = 86400000.0;
// A stored value is taken as a date only in the years the program works
// with; any other reading of its digits is a coincidence.
constexpr int kVroegsteJaar = 1800;
constexpr int kLaatsteJaar = 2199;

bool IsAannemelijk(TDatumTijd d)
{
    const int jaar = DatumTijdNaarQDateTime(d).date().year();
    return jaar >= kVroegsteJaar && jaar <= kLaatsteJaar;
}

// Adds the date to the readings when it is one the program can hold and not
// already among them.
void VoegToe(QList<TDatumTijd>& lezingen, TDatumTijd d)
{
    if (d == 0 || !IsAannemelijk(d))
        return;
    for (const TDatumTijd l : lezingen)
        if (std::fabs(l - d) <= 1e-8)
            return;
    lezingen << d;
}

// "ddmmyy" or "ddmmyyyy" as the date it is, or 0.
TDatumTijd DatumOfNul(const QString& cijfers)
{
    if (!IsGeldigeDatum(cijfers))
        return 0;
    try {
        return TekstNaarDatumTijd(cijfers);
    } catch (const std::exception&) {
        return 0;
    }
}

// "yyyymmdd" as the date it is, or 0.
TDatumTijd JaarEerst(const QString& cijfers)
{
    return cijfers.size() == 8 ? DatumOfNul(cijfers.mid(6, 2) + cijfers.mid(4, 2) + cijfers.left(4)) : 0;
}

// The readings of a run of digits: "ddmmyyyy" (SQLite keeps 01062022 as
// 1062022), "yyyymmdd", "ddmmyy" (010622 as 10622) and a serial day number.
void LeesCijfers(QList<TDatumTijd>& lezingen, const QString& cijfers)
{
    if (cijfers.isEmpty() || cijfers.size() > 8)
        return;
    if (cijfers.size() >= 7) {
        VoegToe(lezingen, DatumOfNul(cijfers.rightJustified(8, QLatin1Char('0'))));
        VoegToe(lezingen, JaarEerst(cijfers));
    } else if (cijfers.size() >= 5) {
        VoegToe(lezingen, DatumOfNul(cijfers.rightJustified(6, QLatin1Char('0'))));
    }
    VoegToe(lezingen, cijfers.toDouble());
}

// Every plausible date the stored number or text can mean.
QList<TDatumTijd> Lezingen(const QVariant& waarde)
{
    QList<TDatumTijd> lezingen;
    switch (waarde.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (waarde.toLongLong() > 0)
            LeesCijfers(lezingen, QString::number(waarde.toLongLong()));
        break;
    case QMetaType::Double: {
        const double d = waarde.toDouble();
        if (d == std::trunc(d) && d > 0 && d <= 99999999)
            LeesCijfers(lezingen, QString::number(static_cast<qint64>(d)));
        else if (d > 0)
            VoegToe(lezingen, d);  // a serial day number with its time of day
        break;
    }
    case QMetaType::QString: {
        const QString t = waarde.toString().trimmed();
        static const QRegularExpression dagEerst(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
        if (const QRegularExpressionMatch m = dagEerst.match(t); m.hasMatch()) {
            VoegToe(lezingen, DatumOfNul(m.captured(1).rightJustified(2, QLatin1Char('0')) +
                                         m.captured(2).rightJustified(2, QLatin1Char('0')) + m.captured(3)));
            break;
        }
        static const QRegularExpression getal(QStringLiteral("^\\d{1,8}$"));
        if (getal.match(t).hasMatch())
            LeesCijfers(lezingen, t);
        break;
    }
    default:
        break;
    }
    return lezingen;
}
}  // namespace

QDateTime NulDatumTijd() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC); }

// The whole days count from 30-12-1899, back for a day before it; the
// fraction is the time of day counted forward from midnight on either side
// (-1.25 is 29-12-1899 06:00), as DatumTijdNaarTekst reads it.
QDateTime DatumTijdNaarQDateTime(TDatumTijd x)
{
    const double dagen = std::trunc(x);
    const qint64 ms = std::llround(std::fabs(x - dagen) * kMsPerDag);
    return NulDatumTijd().addDays(static_cast<qint64>(dagen)).addMSecs(ms);
}

TDatumTijd QDateTimeNaarDatumTijd(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0.0;
    const double dagen = static_cast<double>(NulDatumTijd().date().daysTo(moment.date()));
    const double tijd = moment.time().msecsSinceStartOfDay() / kMsPerDag;  // the wall-clock time, as stored
    return dagen < 0 ? dagen - tijd : dagen + tijd;
}

bool IsNulDatumTijd(TDatumTijd x) { return std::fabs(x) <= 1e-8; }

TDatumTijd DatumUitOpgeslagenVorm(const QVariant& waarde)
{
    const QList<TDatumTijd> lezingen = Lezingen(waarde);
    return lezingen.size() == 1 ? lezingen.first() : 0;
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
    if (const TDatumTijd bedoeld = DatumUitOpgeslagenVorm(waarde); bedoeld != 0)
        return bedoeld;
    throw ETavFout(QStringLiteral("Ongeldige typeconversie: veld '") + veld + QStringLiteral("' is geen datumveld"));
}
