#pragma once

// Which returns stand at which send stage. In database mode the overview
// shows the stage of the user's display mode, which the program and the
// communication module share per user and module instance; in classic mode
// it shows the waiting list.

#include <QString>
#include <QStringList>

#include <cstdint>

class TTavDataModule;

// The send status and title of a display mode (5, 10, 30, 40; any other is
// the ready-to-send stage).
int32_t VerzendStatusVanDisplayMode(int32_t modus);
QString TitelVanDisplayMode(int32_t modus);
// The display group of a send status: 10 gives 5; 20..60 give 10; 100..140
// give 20; 150..160 give 30; any other 40.
int32_t DisplayGroepVanStatus(int32_t status);

// The logged-in user's row; true when one with an instance exists. Never raises.
bool GetRvxDisplayMode(TTavDataModule& dm, int32_t& modus, int32_t& instantie);
// Nothing for instance 0; otherwise stored, with up to three attempts.
void SetRvxDisplayMode(TTavDataModule& dm, int32_t modus, int32_t instantie);

// The overview's title and lines (header, rule and one line per send).
void VerzendOverzichtRegels(TTavDataModule& dm, QString& titel, QStringList& regels);
// Shows them in the results window.
void ToonVerzendOverzicht(TTavDataModule& dm);
