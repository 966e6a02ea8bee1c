/*
 * Times steps by writing the elapsed time in front of the previous line when the next step
 * arrives, since only then is the duration of that previous step known.
 */
#include "shell/startlog.h"

TStartLog::TStartLog()
{
    m_timer.start();
    m_klok = [this] { return m_timer.nsecsElapsed(); };
    LogLijst << QStringLiteral("TTavHoofdForm.create");
    m_vorige = m_klok();
}

void TStartLog::ZetKlok(std::function<qint64()> klok)
{
    m_klok = std::move(klok);
    m_vorige = m_klok();
}

void TStartLog::Herstart()
{
    LogLijst.clear();
    m_vorige = m_klok();
}

void TStartLog::LogStap(const QString& tekst)
{
    if (!LogAan) return;
    const qint64 nu = m_klok();
    // Rounds to the nearest millisecond: 1499999 ns gives 1 and 1500000 ns gives 2.
    const qint64 ms = (nu - m_vorige + 500000) / 1000000;
    LogLijst << tekst;
    if (LogLijst.size() >= 2) {
        QString& vorige = LogLijst[LogLijst.size() - 2];
        vorige = QString::number(ms).rightJustified(8, u' ') + QStringLiteral("  ") + vorige;
    }
    m_vorige = nu;
}
