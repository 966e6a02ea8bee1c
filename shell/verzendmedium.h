#pragma once

// The send medium of each person of the open return and what follows from
// it: the medium sets, the default medium, the name of the send file, the
// send record that goes with a send file, the message reference and run
// number of a new send, and the placing (or recording) of one person's send.
//
// Letters: "a" sent earlier, "d" electronic (Digipoort), "e" electronic with
// certificates, "g" nothing to send, "i" DigiD, "n" electronic with PIN,
// "p" paper, "q" over the pre-printed form, "v" electronic (another route),
// "w" web service, "z" the client sends it himself.

#include "database/verzendstatusrec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class TTavDataModule;
class TStatusRegels;

namespace medium {
inline constexpr const char* Elektronisch = "deinvw";      // the program's electronic set
inline constexpr const char* ViaModuleNaAkkoord = "denw";  // placed through the module after approval
inline constexpr const char* ElektronischModule = "denvw"; // electronic for the module
inline constexpr const char* Papier = "pq";
// The letter is set and one of the set.
bool In(const QString& letter, const char* set);
}  // namespace medium

// The person's medium letter (person answer "send medium").
QString VerzendMedium(int persoon);

// The medium an empty medium gets in the send dialog.
QString BepaalVerzendMediumCode(int persoon, const QString& standaardMedium, const QString& elektronischeRoute);
bool MediumInVerzendSet(int persoon);
// The declarant's medium, or with a partner the partner's, is in the set.
bool MediumVanAangifteIn(const char* set);
bool VerzendtViaCommunicatieModule();
bool IsVerzendMediumPOfQ();
// The module runs in database mode and the person's medium is electronic
// for the module.
bool MediumElektronisch(int persoon);
bool VerzendtElektronisch();

// The message reference as this program makes it: nine digits, a kind
// letter, the run number (two digits, three from run 100), "-21".
bool IsBerichtKenmerk(const QString& kenmerk);
// The full name of the person's send file; "*" without a reference, and also
// for a reference that is not one this program makes (a stored reference
// never leads outside the send folder).
QString VerzendBestandsnaam(int persoon);

// The reference of a new send: BSN (nine digits), kind letter ("Q" M form
// with profit, "M" M form, "W" profit return, else "-"), the run number with
// at least two digits, "-21".
QString MaakBerichtKenmerk(int persoon, const QString& bsn, int run);
// Chooses the next run number free for both persons (one shared number) and
// stores it with the references in the return. Raises "Runnummer > 999!".
void KiesRunnummers(TTavDataModule& dm);
// The persons that get a send file: not medium "a"; the partner only with a
// fiscal partner.
std::array<bool, 2> BepaalTeVerzenden();
// The warning when no person gets a send file.
QString MeldingNietsTeVerzenden(bool metPartner);

// What one send run keeps per person beside the return.
struct TVerzendGegevens {
    std::array<QStringList, 2> VerzendRecords;
    std::array<QByteArray, 2> AfdrukStromen;
    std::array<TVerzendStatusRec, 2> VerzendStatusRecs;
};
// Emptied with the open return.
TVerzendGegevens& VerzendGegevens();

// Fills the person's send record from the return (the record is cleared
// first). `bestandsnaam` is the open return's file name.
void VulVerzendStatusRec(int persoon, qint32 gebruikerID, const QString& bestandsnaam);
