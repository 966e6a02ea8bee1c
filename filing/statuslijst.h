#pragma once

// One list file of the communication module (".bpi": a plain sequence of
// 753-byte send-status records) in memory, guarded against the module and
// other workstations by a lock file beside it: the list path without its
// extension plus ".inf", five bytes: the in-use byte and a write counter
// (int32, little-endian). The lock is advisory: a lock written more than two
// hours ago counts as free, and the user may break it.

#include "filing/verzendstatusrec.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TTavDataModule;

namespace rvx {

class TStatuslijst {
public:
    // Read modes of ReadLijst.
    static constexpr int LezenVoorBijwerken = 1;  // takes the lock
    static constexpr int AlleenLezen = 2;

    TStatuslijst() = default;
    TStatuslijst(const TStatuslijst&) = delete;
    TStatuslijst& operator=(const TStatuslijst&) = delete;

    void SetFileNaam(const QString& naam);
    const QString& FileNaam() const { return m_fileNaam; }
    QString LockbestandNaam() const;
    bool GetHeeftRechten() const;

    int Count() const { return static_cast<int>(m_records.size()); }
    TVerzendStatusRec& Items(int i);
    // Appends a copy; an empty send medium becomes "n" with a PIN, else "e".
    void Voegtoe(const TVerzendStatusRec& rec);
    void Verwijder(int i);
    void Leegmaken();

    bool ReadLijst(int modus, bool stil);
    void SchrijfLijst();
    bool BestandsToegang();
    void BestandVrijgeven();
    void VerwijderBestanden();
    // Removes the records of the same return as the new one, last first; the
    // send file and report of an earlier run are deleted with them.
    bool VerwijderZelfdeAangifte(const TVerzendStatusRec& nieuw);

    bool InGebruik() const { return m_inGebruik != 0; }
    int32_t Teller() const { return m_teller; }
    bool Gewijzigd() const { return m_gewijzigd; }
    bool Lijstgelezen() const { return m_lijstgelezen; }
    int AantalLeeg() const { return m_aantalLeeg; }

private:
    // Free (false) or locked (true); the counter read.
    bool LeesLockbestand(int32_t& teller);
    void SchrijfLockbestand();
    bool ControleerRechten();
    void LeesBestand();

    QString m_fileNaam;
    bool m_heeftRechten = false;
    bool m_naamGezet = false;
    uint8_t m_inGebruik = 0;
    int32_t m_teller = 0;
    bool m_gewijzigd = false;
    bool m_bezig = false;
    bool m_lijstgelezen = false;
    int m_aantalLeeg = 0;
    std::vector<std::unique_ptr<TVerzendStatusRec>> m_records;
};

// Two records of the same return (message kind, numbers, year, period).
bool ZelfdeAangifte(const TVerzendStatusRec& nieuw, const TVerzendStatusRec& oud);

// Puts a record into the waiting list (and, for returns of the client
// database, its workflow line 6000); false after a reported failure.
bool StatusRecInStatusLijstZetten(TTavDataModule& dm, const TVerzendStatusRec& rec);
// Moves an approved send (its ".sts" file) into the waiting list.
bool StatusbestandNaarWachtlijst(TTavDataModule& dm, const QString& pad, QString& fout);

}  // namespace rvx
