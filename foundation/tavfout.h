#pragma once

// The program's exceptions. Each carries its Dutch message text; they are
// caught at the boundary of a user action and passed to the error routine.

#include <QByteArray>
#include <QString>
#include <exception>

class ETavFout : public std::exception {
public:
    explicit ETavFout(QString melding) : m_melding(std::move(melding)), m_utf8(m_melding.toUtf8()) {}
    const QString& Melding() const noexcept { return m_melding; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_melding;
    QByteArray m_utf8;
};

// The Dutch message of any exception the program catches: an ETavFout's
// own text (what() holds it as UTF-8), otherwise the library's text.
inline QString FoutTekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A whole-number sum, difference, product or conversion left the signed
// 32-bit range. The calculation relies on this reaching the user action.
class EIntOverflow : public ETavFout {
public:
    using ETavFout::ETavFout;
    EIntOverflow();
};

// An index (calculation item, input, array slot) or a converted value lies
// outside its range.
class ERangeError : public ETavFout {
public:
    using ETavFout::ETavFout;
    ERangeError();
};
