#pragma once

// Append-only text log with CR LF line ends. Failures while opening or
// writing are never reported: they make the object inert. Only Sluit passes
// a failure on, which is how a log that could not be written surfaces.

#include "foundation/tavfout.h"

#include <QFile>
#include <QString>

// An input/output failure of a file, with the run-time's error number
// (103: file not open).
class EInOutError : public ETavFout {
public:
    EInOutError(int code, const QString& melding) : ETavFout(melding), m_code(code) {}
    int Code() const noexcept { return m_code; }

private:
    int m_code;
};

class TLogFile {
public:
    // Stores the name and opens the file at once: created new when
    // overschrijven is set or the file does not exist, otherwise appended to.
    // A file it creates is readable and writable by its owner only (0600).
    TLogFile(const QString& bestandsnaam, bool overschrijven);
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Appends the text as lines: only blank..tilde and line feeds are kept,
    // pieces are trimmed and empty pieces skipped; an empty text writes one
    // empty line.
    void SchrijfRegels(const QString& tekst);

    // Closes the file; raises EInOutError when it is not open or when
    // buffered lines cannot be written.
    void Sluit();

    // Closes the file and shows its content (ToonLogBestand).
    void Toon();

    const QString& Bestandsnaam() const { return m_bestandsnaam; }
    bool IsOpen() const { return m_open; }
    bool IsMislukt() const { return m_mislukt; }

private:
    void Open();
    void SchrijfRegel(const QByteArray& regel);

    QFile m_bestand;
    QString m_bestandsnaam;
    bool m_overschrijven;
    bool m_open = false;
    bool m_mislukt = false;
};

// Shows a text file in the results window with the file name as its header;
// a missing file gives an information message.
void ToonLogBestand(const QString& bestandsnaam);
