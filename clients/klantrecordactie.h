#pragma once

// Turns the current record of the extension and estimate file into the
// client database: the client with its person or company and address, and
// the client's row of the tax year.

#include <cstdint>

class TTavDataModule;

// What the record is used for.
namespace uitschatsoort {
constexpr int Uitstel = 0, Schatting = 1, Beide = 2, Overig = 3;
}

// Imports the current record (HuidigUitSchatRecord) in one transaction.
// 1 on success, 0 after a failure the user saw. status: 0 nothing existing
// was touched, 1 an existing client was stored again, plus 2 when the
// client's year row already existed.
int KlantRecordActie(TTavDataModule& dm, bool zonderJaarRij, bool overschrijven, int soort, uint8_t& status);

// Set when the user chose to stop importing (Abort or No); the calling loop
// reads and clears it.
bool& UitSchatImportGestopt();
