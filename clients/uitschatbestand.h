#pragma once

// The extension and estimate file "UitSchat.21" of the office's client and
// extension program: a headerless sequence of fixed records of 43025 bytes,
// one per client, record number 1 first. This program opens it shared, reads
// records and searches them by personal number; every byte it does not read
// belongs to the other program.

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr int64_t UitSchatRecordGrootte = 43025;

// One record of the file with typed access to its slots. Texts are short
// strings (a length byte, then at most slot - 1 Latin-1 characters); integers
// are signed 32-bit little-endian.
class TUitSchatBestandRec {
public:
    TUitSchatBestandRec() : m_data(UitSchatRecordGrootte, '\0') {}
    explicit TUitSchatBestandRec(QByteArray data);
    const QByteArray& Data() const { return m_data; }
    // A slot of 0 bytes means the size is not fixed: read up to the length byte.
    QString Tekst(int offset, int slot = 0) const;
    int32_t Getal(int offset) const;
    void ZetTekst(int offset, int slot, const QString& tekst);
    void ZetGetal(int offset, int32_t waarde);

    // The search key: the personal number (fiscal number of a company).
    QString SofiNummer() const { return Tekst(1935, 10); }

private:
    QByteArray m_data;
};

// The folder of the file (setting "Dir_Uitstel" of section "Dorlin2022",
// "*" when unset) with the file name; empty while the folder is unset, so
// that no file is ever made in an unknown place.
QString UitSchatBestandsnaam();

// Opens the file: modes 0 and 1 without lock, mode 2 under the file's lock.
// A missing file in a set folder is created empty. 0 on success, otherwise a
// negative file error, the lock's result, or -1 for an unknown mode or an
// unset folder.
int OpenUitSchatBestand(int modus);
// Closes the file and in mode 2 releases the lock; 0 or a negative error.
int SluitUitSchatBestand(int modus);
int32_t UitSchatAantalRecords();
// Reads record nr (from 1) into the current record; false past the end.
bool LeesUitSchatRecord(int32_t nr);
const TUitSchatBestandRec& HuidigUitSchatRecord();

// Searches the open file for the personal number (compared as 9 digits): the
// record number, 0 when none matches or the number is empty (a record without
// a personal number never belongs to a person). The matching record stays the
// current record.
int32_t ZoekBSNInUitSchatBestand(const QString& sofiNummer);
// Opens the file in mode 0, searches it (ZoekBSNInUitSchatBestand) and closes
// it: the search result, -1 when the file cannot be opened.
int32_t ZoekInUitSchatBestand(const QString& sofiNummer);

// Clears the bridge's folder and office values; runs once at program start.
void WisKadGegevens();
