#pragma once

// The timing log of start-up and action steps: every line carries the time
// its step took, right-aligned in 8 positions and followed by two blanks;
// the last line is the step still running (closed by an empty step).

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

class TStartLog {
public:
    TStartLog();

    bool LogAan = true;
    QStringList LogLijst;

    // Adds a step; nothing while the log is off.
    void LogStap(const QString& tekst);
    // The clock in nanoseconds since an arbitrary start (tests set their own).
    void ZetKlok(std::function<qint64()> klok);
    void Herstart();

private:
    std::function<qint64()> m_klok;
    QElapsedTimer m_timer;
    qint64 m_vorige = 0;
};
