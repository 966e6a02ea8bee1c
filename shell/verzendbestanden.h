#pragma once

// Turning the open return into one send file per person: a fresh run number
// and message reference shared by both persons, the XBRL instance, the send
// file on disk where the module does not take it from the database, the
// send report, the send record and the status lines. A failure while
// building withdraws the new sends and restores the previous run numbers
// and references.

#include <QString>

#include <array>
#include <functional>

class TStatusRegels;
class TTavDataModule;

struct TVerzendbestandenDiensten {
    // Prints the person's send report into the stream and names its file;
    // the file is also written unless only the stream is wanted.
    std::function<void(int persoon, QByteArray& stroom, QString& bestandsnaam, bool alleenStroom)> drukVerzendverslag;
    // The open return's file name (for the send record).
    std::function<QString()> bestandsnaam;
};

class TVerzendbestanden {
public:
    TVerzendbestanden(TTavDataModule& dm, TStatusRegels& status, TVerzendbestandenDiensten diensten)
        : m_dm(dm), m_status(status), m_diensten(std::move(diensten))
    {
    }
    // Send reports only in the database (set per run by the caller).
    bool VerslagAlleenInDatabase = false;

    void MaakVerzendbestandPersoon(int persoon);
    // The send files of the chosen persons (BepaalTeVerzenden).
    void MaakVerzendbestanden(const std::array<bool, 2>& kies);

private:
    TTavDataModule& m_dm;
    TStatusRegels& m_status;
    TVerzendbestandenDiensten m_diensten;
};

// The notice that a changed return sent after the assessment counts as a
// request for reduction.
QString MeldWijzigingNaAanslagTekst();

// The text shown when the send files wait for the client's approval.
QString VerzendResultaatTekst(const std::array<bool, 2>& kies, bool verslag, bool alleenInDatabase,
                              const QString& verslagMap, bool viaModule);

// The warning when the installed communication module (version `versie`, 0
// when absent) is older than the send files need; empty otherwise.
QString ZendvalkTeOudMelding(long double versie);
