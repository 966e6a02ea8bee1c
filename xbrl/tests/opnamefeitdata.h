/*
 * Turns each overridden call into one line of text and appends it to Oproepen, so the list keeps
 * the order of the calls. The condition is not acted on: a call with cond false is recorded too,
 * with the flags as 1 or 0. Each override ends in Noteer, which answers Antwoord whatever was
 * passed.
 */
#pragma once

// Fact data of the income-tax taxonomy whose writers record every call, so
// that the fact writers by concept id can be checked for what they forward.

#include "xbrl/burgcustom.h"

#include <QStringList>

class TOpnameFeitData : public TBurg_Custom {
public:
    QStringList Oproepen;
    bool Antwoord = true;  // what every writer answers

    bool Push(int id, const QString& data) override { return Noteer(QStringLiteral("Push %1 [%2]").arg(id).arg(data)); }
    bool Pull(int id) override { return Noteer(QStringLiteral("Pull %1").arg(id)); }
    bool WriteInt(bool cond, int id, int64_t w, bool force) override { return Noteer(Getal("WriteInt", cond, id, w, force)); }
    bool WriteIntVJ(bool cond, int id, int64_t w, bool force) override { return Noteer(Getal("WriteIntVJ", cond, id, w, force)); }
    bool WriteDec(bool cond, int id, long double w, bool force) override
    {
        // The value is narrowed to double and printed with six significant digits: 1234567 is
        // recorded as 1.23457e+06, so an expected line must use that form.
        return Noteer(QStringLiteral("WriteDec %1 %2 %3 %4").arg(cond).arg(id).arg(double(w)).arg(force));
    }
    bool WritePerc(bool cond, int id, long double w, bool force) override
    {
        return Noteer(QStringLiteral("WritePerc %1 %2 %3 %4").arg(cond).arg(id).arg(double(w)).arg(force));
    }
    bool WriteDate(const QString& w, bool cond, int id) override
    {
        return Noteer(QStringLiteral("WriteDate [%1] %2 %3").arg(w).arg(cond).arg(id));
    }
    bool WriteJN(const QString& w, bool cond, int id, bool force) override
    {
        return Noteer(QStringLiteral("WriteJN [%1] %2 %3 %4").arg(w).arg(cond).arg(id).arg(force));
    }
    bool WriteStr(const QString& w, bool cond, int id, bool force) override
    {
        return Noteer(QStringLiteral("WriteStr [%1] %2 %3 %4").arg(w).arg(cond).arg(id).arg(force));
    }

private:
    bool Noteer(const QString& s)
    {
        // Recorded before answering, so a call answered with false leaves its line as well.
        Oproepen << s;
        return Antwoord;
    }
    static QString Getal(const char* op, bool cond, int id, int64_t w, bool force)
    {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(op)).arg(cond).arg(id).arg(w).arg(force);
    }
};
