/*
 * Writes a text log that opens in the constructor and opens again by itself when a line is written
 * after Sluit. Two flags steer it: m_open tells whether the file is held, and m_mislukt, once set,
 * turns later writes into nothing. SchrijfRegels cleans and splits a text and hands each piece to
 * SchrijfRegel; Toon closes the file before ToonLogBestand reads it back from disk, so that
 * buffered lines are included.
 */
#include "foundation/logfile.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/veiligschrijven.h"

#include <QFileInfo>

#include <unistd.h>

TLogFile::TLogFile(const QString& bestandsnaam, bool overschrijven)
    : m_bestandsnaam(bestandsnaam), m_overschrijven(overschrijven)
{
    Open();
}

TLogFile::~TLogFile()
{
    if (m_open) {
        m_bestand.close();
        m_open = false;
    }
}

void TLogFile::Open()
{
    if (m_mislukt || m_open) return;
    m_bestand.setFileName(m_bestandsnaam);
    // Never through a symbolic link, and a log holds error texts of the
    // database and the user's work: a new one is for its owner only; an
    // existing one keeps the rights it has.
    QString fout;
    const int fd = OpenVoorToevoegen(m_bestandsnaam, m_overschrijven, fout);
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds; when it fails the
    // descriptor is still ours and is closed below.
    if (fd >= 0 && m_bestand.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        m_open = true;
        // A later reopen (a write after Sluit) appends: the lines written so
        // far must not be lost.
        m_overschrijven = false;
    } else {
        if (fd >= 0) ::close(fd);
        m_mislukt = true;
    }
}

void TLogFile::SchrijfRegel(const QByteArray& regel)
{
    const QByteArray metEinde = regel + "\r\n";
    if (m_bestand.write(metEinde) != metEinde.size()) m_mislukt = true;
}

// Characters outside blank..tilde are dropped, not replaced: "Café" becomes "Caf", and tabs and
// carriage returns vanish. "a\r\n\r\n b" gives the lines "a" and "b", while a text of line feeds
// alone writes nothing, unlike an empty text.
void TLogFile::SchrijfRegels(const QString& tekst)
{
    if (m_mislukt) return;
    Open();
    if (m_mislukt) return;
    if (tekst.isEmpty()) {
        SchrijfRegel(QByteArray());
        return;
    }
    QByteArray schoon;
    schoon.reserve(tekst.size());
    for (QChar c : tekst) {
        const char16_t u = c.unicode();
        if ((u >= 32 && u <= 126) || u == '\n') schoon.append(static_cast<char>(u));
    }
    for (const QByteArray& stuk : schoon.split('\n')) {
        const QByteArray regel = stuk.trimmed();
        if (regel.isEmpty()) continue;
        SchrijfRegel(regel);
        if (m_mislukt) return;
    }
}

void TLogFile::Sluit()
{
    // A file that could not be opened ends here as well, since a failed Open leaves m_open false.
    if (!m_open)
        throw EInOutError(103, QStringLiteral("I/O-fout 103: bestand niet geopend (%1)").arg(m_bestandsnaam));
    m_open = false;
    // Writes are buffered, so a full disk may show only at this flush.
    const bool geschreven = !m_mislukt && m_bestand.flush();
    // Taken before close(), which resets the error text.
    const QString reden = m_bestand.errorString();
    m_bestand.close();
    // The error state is asked again after close(), because closing can fail too.
    if (!geschreven || m_bestand.error() != QFileDevice::NoError)
        throw EInOutError(101, QStringLiteral("I/O-fout bij schrijven van %1: %2").arg(m_bestandsnaam, reden));
}

void TLogFile::Toon()
{
    if (m_mislukt) return;
    try {
        Sluit();
    } catch (const ETavFout&) {
        m_mislukt = true;
        return;
    }
    ToonLogBestand(m_bestandsnaam);
}

void ToonLogBestand(const QString& bestandsnaam)
{
    QFile bestand(bestandsnaam);
    if (!bestand.exists() || !bestand.open(QIODevice::ReadOnly)) {
        ToonMelding(QStringLiteral("Logboekbestand (nog) niet aanwezig: ") + QStringLiteral("\r\n") + bestandsnaam,
                    TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    QStringList regels;
    while (!bestand.atEnd()) {
        QByteArray regel = bestand.readLine();
        while (regel.endsWith('\n') || regel.endsWith('\r')) regel.chop(1);
        regels.append(ib::VanCp1252(regel));
    }
    ToonResultatenMetKop(regels, bestandsnaam);
}
