#pragma once

// Recording the client's answer to the sends that wait for approval, apart
// from the feedback window: the approval flag, date and send status of each
// person, the approval task and workflow line of each person's return, the
// person's send row in database mode; and what the main form does after an
// approval (handing the sends on) or a refusal (marking the send reports).

#include <QString>

#include <functional>

class TStatusRegels;
class TTavDataModule;

// The answer of the feedback window for every person whose medium is not
// "a" (the partner only with one), in one transaction per person. `datum`
// is "ddmmyyyy". Raises on failure.
void ZetKlantTerugkoppeling(TTavDataModule& dm, TStatusRegels& status, bool akkoord, const QString& opmerking,
                            const QString& datum);

// After an approval: per person, the module's approval in database mode or
// the send rebuilt from its send file; then, unless the module takes the
// sends from the database, every send is placed. The text to show (empty
// when there is nothing to tell).
// `maakOpnieuw` remakes a person's missing send file (after the user's Yes).
QString PlaatsNaAkkoord(TTavDataModule& dm, TStatusRegels& status, qint64 documentID, const QString& bestandsnaam,
                        const std::function<void(int persoon)>& maakOpnieuw);
